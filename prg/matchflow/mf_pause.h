// The pause flow: the pause buttons of the controllers, the tasks that
// watch for a pause press, a lost controller and the network pause, the
// in-play pause step that opens the match command list over the frozen
// scene and resumes play when it closes, the menu kind that picks the
// list's rows, and the hiding of the scene around full-screen menus.
//
// pauseState (GameSettings.paused) goes 0 -> 1 (pause button, pad loss,
// network pause, break start) -> 2 (the command list closes) -> 0 (play
// resumes); the break menu's continue takes it from 1 to 0 directly.
#pragma once

#include <cstdint>

struct UiLayout;
struct UiTask;

enum : uint8_t {
    MFL_MENU_KIND_NONE = 255,     // the menu resources are not loaded
    MFL_MENU_ORDINARY = 0,
    MFL_MENU_LEAGUE = 1,
    MFL_MENU_CUP = 2,
    MFL_MENU_SHOOTOUT = 3,
    MFL_MENU_FREE_TRAINING = 4,
    MFL_MENU_TRAINING_12 = 5,
    MFL_MENU_TRAINING_4 = 6,
    MFL_MENU_FREE_TRAINING_1 = 7,
    MFL_MENU_TRAINING_5 = 8,
    MFL_MENU_TRAINING_3 = 9,
    MFL_MENU_NETWORK = 10,
};

enum : uint8_t { MFL_PAUSE_RUNNING = 0, MFL_PAUSE_OPEN = 1, MFL_PAUSE_CLOSING = 2 };
enum : int32_t { MFL_PAUSE_BUTTON = 14, MFL_MENU_LAYOUT = 0x1015E, MFL_MATCH_MODULE = 17, MFL_MATCH_MODULE_SLOT = 6 };

struct MflPauseFlow {
    uint8_t menuKind[2] = {MFL_MENU_KIND_NONE, MFL_MENU_KIND_NONE};   // the second copy is the command list's
    uint8_t menuStartedMode = 0;  // the mode of mflMenuTasksStart, 0 stopped
    int16_t pauseStep = 0;        // of mflPauseMenuRun, 0-2
    uint8_t padLossLatch = 0;     // a used controller was missing last frame
    uint8_t modelUpdateFlag = 0;  // model animation runs while the list is open
    uint8_t applyPending = 0;
    uint8_t cameraKindCopy = 0, cameraSwingCopy = 0, cameraFollowCopy = 0, cameraChanged = 0;
    uint8_t netPauseFlag = 0, peerPaused = 0, netPauseBusy = 0, netListOpen = 0;
    uint8_t competitionClass1 = 0;
    uint8_t menuPending = 0;      // a restart chosen in the break's root list
    uint8_t cameraHold = 0;       // the camera waits a moment after the player pages showed the match
    uint16_t portsInUse = 0;      // bit of each pad port that steers a player
    uint32_t savedPortMask = 0;   // the pad port mask when a pause or loss began
    uint32_t frameCount = 0;      // frames spent in mflPauseMenuRun
    int32_t pauseBindings[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    UiTask *rootTask = nullptr, *netTask = nullptr, *padLossTask = nullptr;
    UiLayout *menuLayout = nullptr;
};
extern MflPauseFlow mflPause;

// Pad port order (controller n -> bit of portsInUse) and its inverse.
extern const uint8_t kMflPortOrder[8];
extern const uint8_t kMflPortOrderInverse[8];

void    mflMenuTasksStart(int32_t mode);
void    mflMenuTasksStop();
int32_t mflPauseButtonsBind();
uint16_t mflPortsInUseUpdate();
int32_t mflControllerSlotOf(int32_t controller);
int32_t mflControllersInUseCount();
int32_t mflHumanControllerCount();
int32_t mflSideController(int32_t side);
int32_t mflControllerSideOf(int32_t controller);
void    mflPausePressed(int32_t port);
// The pause state byte (GameSettings.paused), as the network pause sets it.
void    mflPauseStateSet(int32_t value);
int32_t mflPadLossTask(void *work);
// The lost ports widened to every used port of a device that is gone.
uint32_t mflPadLossPorts(uint32_t inUse, uint32_t lost, uint32_t saved);
int32_t mflMenuRootTask(void *work);
void    mflPauseMenuRun();
uint8_t mflMenuKind();
int32_t mflPhaseIfMatchModule(int32_t level);
// save: a byte the HUD's slot 1 state is kept in while the menu is open.
void    mflMenuSceneHide(int32_t open, uint8_t *save);
// 1 while the match flow's break task runs its menu (a pause then waits).
int32_t mflBreakRunning();
