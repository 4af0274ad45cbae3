// The controller set-up: one row per controller port 0-7 with its side
// code, moved left (home) or right (away) by its own controller, with a
// level and a switch for each human player and a stored profile; and the
// assignment that turns the eight side codes into the match's eight pad
// slots, the side managers and the human-sides byte.  The screen is panel
// 1; the career, training and network set-up assign directly.  Also the
// checks that decide whether a pre-match team plan is offered.  Main
// thread only; one instance.
#pragma once

#include <cstdint>

struct UiSprite;
struct UiSpriteAttach;

enum : int8_t {
    FE_SIDE_NONE = 0,            // a connected controller on no side
    FE_SIDE_PLAYER = 1,          // -1 home, +1 away
    FE_SIDE_NO_PORT = 2,         // a slot on the side without a controller port
    FE_SIDE_MANAGER = 3,         // runs the side's team, takes no pad slot
    FE_SIDE_UNPLUGGED = 10,      // the port is not connected
    FE_SIDE_UNPLUGGED_KEPT = 11, // -11 / +11: not connected, kept on a side
};

enum : int32_t {
    FE_CONTROLLER_ROWS = 8,
    FE_PROFILE_NAME = 46,
    FE_LEVEL_MAX = 9,
    FE_PROFILE_LOAD = 3,         // the profile choice that means "load"
    // Bytes of a user profile.
    FE_PROFILE_LEVEL = 0,
    FE_PROFILE_SWITCH = 1,
    FE_PROFILE_NAME_AT = 2,
    FE_PROFILE_CHOICE = 48,
    FE_PROFILE_POSITION = 49,
    FE_PROFILE_POSITION_COPY = 50,
    // The screen's refresh bits.
    FE_CTRL_REDRAW_ICONS = 1,
    FE_CTRL_REDRAW_TEXTS = 2,
    FE_CTRL_REDRAW_CURSOR = 4,
    FE_CTRL_REDRAW_NAMES = 8,
};

struct ControllerRow {
    uint8_t edit;                // 1 while the row's profile choice is open
    int8_t side;
    uint8_t level;               // 0-9; 0 keeps one line-up position
    uint8_t profileChoice;       // 0 none, 1 stored, 2, 3 load
    char name[FE_PROFILE_NAME];
    uint8_t switchOn;
};

struct FeControllerSetup {
    ControllerRow rows[FE_CONTROLLER_ROWS];
    int8_t savedSides[FE_CONTROLLER_ROWS];    // the codes the screen restores on cancel
    int8_t appliedSides[FE_CONTROLLER_ROWS];  // the codes last assigned
    uint8_t savedChoice[FE_CONTROLLER_ROWS];  // an open profile choice's value before it
    uint8_t selected;                         // controller 0's row
    uint32_t connectedMask;
    uint8_t wasConnected[FE_CONTROLLER_ROWS];
    uint32_t redraw;
    int32_t profileLoaded[FE_CONTROLLER_ROWS];
    int32_t sideLock;                         // 1: left and right no longer move controllers
    int32_t levelFloor;                       // 1: levels run 1-9
};
extern FeControllerSetup g_feControllers;

// ---------------------------------------------------------------------------
// The assignment (fe_ctrl_assign.cpp)

// Applies the eight codes; returns the last one.
int32_t feAssignControllers(const int8_t sides[FE_CONTROLLER_ROWS]);
// The rows' codes assigned, the choices stored in the profiles and the
// menus' two controllers chosen.
void feApplyControllerChoices();
// The controller of the lowest pad slot of side 0 or 1 (2 for either) or
// the side's manager when its port is lower; 255 when none (0 in training).
int32_t feFirstControllerOfSide(int32_t side);
void feSlotsFromProfiles();
void feFixPlayerPosition(int32_t port);
int32_t feSideHasHuman(int32_t side);
int32_t feProfileChoiceIsLoad(int32_t port);
void feSetProfileLoaded(int32_t port, int32_t value);
int32_t feProfileLoaded(int32_t port);
void feSideLockSet(int32_t value);
int32_t feSideLockGet();
void feLevelFloorSet(int32_t value);
int32_t feLevelFloorGet();
// The words of the profile-loaded table and the two after it, as the
// match's command list sets them before the player screens: 0-7 a port's
// profile-loaded word, 8 the side lock, 9 the level floor.
enum : int32_t { FE_FLAG_SIDE_LOCK = 8, FE_FLAG_LEVEL_FLOOR = 9 };
void fePlayerScreenFlagSet(int32_t flag, int32_t value);
// Level, profile choice, switch and name of every row from its profile.
void feLoadProfiles();
void feSaveSideCodes();
// Port 0 (and port 1 with twoSides) on the sides, the others on none,
// applied at once: the main menu's quick matches.
void fePadSetupDefaults(int32_t twoSides);
// The front end's start: row 0 the home player, the others on none.
void feControllerRowsInit();

// ---------------------------------------------------------------------------
// The rows' input (fe_ctrl_input.cpp)

// Left and right of controller `controller` on `row`.
void feSideCodeInput(int32_t controller, int32_t row);
// Level and switch buttons on a player's row.
void feRowOptionInput(int32_t controller, int32_t row);
// The profile choice of a row: 1 while it is open (it takes the input).
int32_t feProfileChoiceInput(int32_t controller, int32_t row);
// A port's row follows its connection: unplugged shows 10, plugged in
// again takes its assigned code back.
void feRowConnectState(int32_t row);
// The connection as the screen opens: the port's state taken as it is.
void feRowConnectRefresh(int32_t row);
// The competitions' and training's limits on the codes.
void feNormaliseSides(int32_t row, int8_t previous);
void feNormaliseTrainingSides(int32_t row, int8_t previous);
// The controller whose decide and cancel end the screen.
int32_t feControllerOwner();
// One frame of the screen's input: 2 done, 1 back, else 0.
int32_t feControllerScreenInput();

// ---------------------------------------------------------------------------
// The screen (fe_ctrl_screen.cpp)

// The screen's runner: 0 while it runs, then 1 back or 2 done.
int32_t feRunControllerScreen();
void feControllerScreenReset();   // tests

// ---------------------------------------------------------------------------
// Team-plan checks and the pre-match session (fe_teamplan.cpp)

void feControllerSnapshot();
void feControllerCheckChange();
int32_t feNeedsTeamPlan();
void feUpdateHumanOnSide();
int32_t feHumanOnSide();
void feClearHumanOnSide();
// One frame of the team-plan session; 1 once it has ended.
int32_t feTeamPlanSession();
// The pre-match menu's team-plan row, one step a frame, 1 once done: a
// kind-2 session between two covers, then applyLineups (the line-up
// scene's players take the edited line-ups).
int32_t feVsTeamPlan(void (*applyLineups)());
// The team-plan flag of the main menu's flows: the session is handed over.
void feTeamPlanFlagSet(int32_t on);
void feTeamPlanReset();   // tests
