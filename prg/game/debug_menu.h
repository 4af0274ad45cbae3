// The game's debug menu (mode 100), reached with the --debug-menu switch in
// place of the front end: GAME starts a match directly from its settings,
// SHOW plays the ceremony show of a chosen competition kind, NETWORK enters
// the network session or makes this PC a host or client without the
// network screens.  Pad 0 drives it: up and down choose, decide enters,
// back (the cancel bit) leaves an entry while it only waits for a choice.
#pragma once

#include <cstdint>

enum : int32_t {
    GAME_DEBUG_NONE = -1,    // on the menu itself
    GAME_DEBUG_GAME = 0,
    GAME_DEBUG_SHOW = 1,
    GAME_DEBUG_NETWORK = 2,
    GAME_DEBUG_ENTRIES = 3,
    // The show's rows: the competition kind, the team-source flag.
    GAME_DEBUG_SHOW_KIND = 0,
    GAME_DEBUG_SHOW_SOURCE = 1,
    GAME_DEBUG_SHOW_KINDS = 32,    // kinds 0-30, then the career's (255)
};

struct GameDebugMenu {
    int32_t cursor;          // the entry the menu points at
    int32_t active;          // the entry running, GAME_DEBUG_NONE for none
    int32_t showRow;         // 0-1
    int32_t showKind;        // 0-31, the last meaning 255
    int32_t showSource;      // 0-1
    int32_t bringUpRunning;  // the NETWORK entry runs network_select
};
extern GameDebugMenu g_gameDebugMenu;

// What the menu hands on to subsystems: the ceremony show's kind and
// team-source flag before mode 13 is entered (null: the show keeps its own).
struct GameDebugMenuHooks {
    void (*showSettingsSet)(int32_t kind, int32_t teamSource);
};
extern GameDebugMenuHooks g_gameDebugMenuHooks;

// Mode 100's handler, once per frame.
void gameDebugMenu();
// Draws the menu while mode 100 runs; after the frame's jobs.
void gameDebugMenuDraw();
// The menu at its start (the tests).
void gameDebugMenuReset();
// The show kind of a row value: 0-30, then 255.
int32_t gameDebugShowKindOf(int32_t row);
// The debug game's member records: the controller rows named "game_direct",
// port 0 at home unless bit 0 of the assignment, port 1 away with bit 1,
// then assigned.
void gameDebugMembersApply(int32_t assignment);
