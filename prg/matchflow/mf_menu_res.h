// The in-match menu resources (the menu texture pack, layout and texts)
// and the table through which the match's loading and teardown reach them
// with the menu tasks and the break task.  The game installs the real
// entries (mflMenuLoadersInstall); without them the stand-ins of
// mf_pending.cpp answer, and the match's play state carries each period's
// end on without the break menu (the runner's matches and their tests,
// which have no 2D content).
#pragma once

#include <cstdint>

enum : int32_t { MFL_MENU_TEXPACK = 34, MFL_MENU_MSG_FILE = 11 };

void mflMenuResourcesLoad();
void mflMenuResourcesRelease();

struct MflMenuLoaders {
    void (*resourcesLoad)();
    void (*resourcesRelease)();
    void (*tasksStart)(int32_t mode);
    void (*tasksStop)();
    void (*breakTaskCreate)();
    void (*breakTaskDestroy)();
};
const MflMenuLoaders *mflMenuLoadersReal();
const MflMenuLoaders *mflMenuLoadersPending();
void mflMenuLoadersInstall(const MflMenuLoaders *loaders);   // null: the stand-ins
const MflMenuLoaders *mflMenuLoaders();
