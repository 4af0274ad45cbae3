// The front end as mode 4: its start-up, the state machine that runs the
// intro, the main menu and the hand-overs to the other modes, the common
// screen set it keeps from the intro to the next hand-over, and the start
// of a match.  Every other mode comes back by setting mode 4, which
// re-enters at state 0.  Main thread only; one instance.
#pragma once

#include <cstdint>

enum FeState : uint16_t {
    FE_STATE_INIT = 0,
    FE_STATE_INTRO = 1,
    FE_STATE_MAIN_MENU = 2,
    FE_STATE_COMPETITION = 3,   // hand-over to mode 7
    FE_STATE_EDIT = 4,          // mode 6
    FE_STATE_ATTRACT = 5,       // mode 3
    FE_STATE_NETWORK = 6,       // mode 15
    FE_STATE_MATCH_START = 7,   // a match mode
    FE_STATE_ENDING = 8,        // mode 13
};

// Cues of the mode.
enum : uint32_t {
    FE_CUE_MODE_START = 0x82000014,
    FE_STREAM_MENU = 0x9a040404,
    FE_STREAM_ENDING_STOP = 0x9a040408,
    FE_STREAM_INTRO = 0x9a04052c,
};

// Where a match of the ordinary types goes: the pre-match scene's mode 5
// loads the match behind its screen.
enum : int32_t { FE_MATCH_ENTRY_MODE = 5 };

// Match types (GameSettings) the front end tells apart.
enum : uint32_t {
    FE_MATCH_TYPE_CAREER = 4,
    FE_MATCH_TYPE_TRAINING = 5,
    FE_MATCH_TYPE_OPTIONS = 6,
    FE_MATCH_TYPE_SHOOTOUT = 7,
    FE_MATCH_TYPE_REPLAY = 10,
    FE_MATCH_TYPE_EDIT = 12,
    FE_MATCH_TYPE_ATTRACT = 255,
};

// The main menu's variables, which its screens own (the front end resets
// the screen and sets the special entry); fe_main_menu.h runs them.
struct FeMainMenu {
    int32_t screen;        // 0-13, what feMainMenu dispatches on
    int32_t item;          // chosen item of the carousel, 0-8
    int32_t subItem;       // chosen sub-item
    int32_t child;         // chosen entry of the child list
    int32_t specialEntry;  // 1: the panel reopens on the chosen item's sub-list
    int32_t childCount;    // entries of the open child list
    int32_t itemAtExit;    // the chosen item as the panel last ran
    int32_t loadRequested; // 1: the chosen sub-item is a load entry
    int32_t loadKind;      // the save kind the load screen opens, 0 none
    int32_t idleFrames;    // frames without input on the carousel
    int32_t panelStep;     // step of the mode-select panel's screen
};
extern FeMainMenu g_feMainMenu;

// What the front end needs from subsystems that are not in the tree yet;
// feModeHooksReset puts back stand-ins that do nothing (the main menu's
// answers 0, the career record is absent).
struct FeModeHooks {
    int32_t (*mainMenu)();                  // one frame of the main menu: 2 starts the match
    // The match records of the chosen fixture: fePrepareMatch, and what the
    // game's match engine sets up around it.
    void (*prepareMatch)();
    void (*venueApplySettings)();
    void (*teamPlanApply)(int32_t side, uint16_t team);   // the team's stored plan, kind 2
    uint8_t *(*careerWork)();               // the competition record (the game: always there)
    uint8_t *(*careerFlow)();               // its flow section, null when absent
    void (*lightSetApply)(int32_t set);
    int32_t (*saveReady)();                 // the save system's ready flag
    int32_t (*optionSaveStep)();            // saves the option file if it changed; 1 when done
};
extern FeModeHooks g_feModeHooks;
void feModeHooksReset();

// Mode 4's handler, once per frame.
void feModeMain();
// One frame of the current state; 1 when the front end handed over.
int32_t feModeStep();
void feSetModeState(uint16_t state);
uint16_t feModeState();
void feModeInit();
void feModeIntro();
int32_t feModeStartMatch();
void feAttractHandover();
void feMainMenuReset();
// The main-menu return flag: set by the trophy room before it asks for the
// ending's highlights, cleared by the extras screen.
void feMainMenuReturnSet(int32_t on);
int32_t feMainMenuReturnGet();
// Every variable of the mode back to its start (tests).
void feModeReset();

// The common screen set: call the load once per frame until it answers 1;
// the release answers 1 at once.
int32_t feCommonLoad();
int32_t feCommonRelease();
int32_t feCommonLoaded();
void feCommonReset();   // tests

// Resource steps 0-10; 1 when done or not applicable, 0 while a release
// must wait for a load it could not cancel.
int32_t feMenuResourceStep(int32_t n);
int32_t feMenuResourceFlag(int32_t group);   // groups 0-4 (tests)
// The menu pack, its messages and layouts that the common release keeps for
// the pre-match screen of a match left from the first entry: unloaded by the
// pre-match scene's start (nothing while the front end still holds them).
void feMenuPackRelease();
