// The pre-match menu: before kick-off the line-up scene (mode 5) runs it
// once a frame.  Its rows: kick off, team plan, store the team plan in the
// competition, the short-loading option, the controller set-up, the
// controller settings, the sound options and leaving the match.  The
// runner decides whether the team plan comes first, then runs the menu
// until the player kicks off or leaves.  Main thread only.
#pragma once

#include <cstdint>

enum : int32_t {
    FE_VS_ROWS = 8,
    FE_VS_KICK_OFF = 0,
    FE_VS_TEAM_PLAN = 1,
    FE_VS_STORE_PLAN = 2,
    FE_VS_SHORT_LOADING = 3,
    FE_VS_CONTROLLERS = 4,
    FE_VS_CONTROLLER_SETTINGS = 5,
    FE_VS_SOUND = 6,
    FE_VS_LEAVE = 7,
    // Sub-steps of the menu's input.
    FE_VS_SUB_MENU = 0,
    FE_VS_SUB_ACTION = 1,
    FE_VS_SUB_LEAVE = 2,
    // How long the stored plan's message stays.
    FE_VS_STORED_FRAMES = 120,
};

// The runner (fe_prematch_menu.cpp): 2 while it runs, 0 once the player
// kicked off, 1 once the player left the match.
int32_t fePreMatchMenu();

// The menu screen.
void feVsMenuCreate();
void feVsMenuUpdate();
// One frame of input: 0 while open, 2 kick off, 1 leave.
int32_t feVsMenuRun();
// One step of the closing a call: 1 when done.
int32_t feVsMenuClose();
void feVsPickControllers();

// The menu's state for the screen and the tests.
struct FeVsMenu {
    uint8_t list[2 + FE_VS_ROWS];   // cursor, count, a disabled flag per row
    uint8_t noHuman;                // no side has a human player
    int32_t subStep;
    int32_t answer;                 // the last answer of the input
    int32_t closeStep;
    int32_t built;                  // the screen is built
    uint32_t redraw;                // bit 0 rows and cursor, bit 1 option text
};
extern FeVsMenu g_feVsMenu;

// The screen's services (fe_prematch_screen.cpp).
void feVsScreenBuild();
void feVsScreenDestroy();
void feVsScreenUpdate();
void feVsOptionText();
void feVsCursorPulse();
// 1 when the rows were written before their texts were loaded and the
// texts are in now (it writes them again).
int32_t feVsScreenTextsArrived();
// The place of a menu row in the row list: without the store-plan row the
// rows below it move up one place.
int32_t feVsRowPlace(int32_t row);
// The screen's texts: 0 the option's value, 1 and 2 the team names, 3 the
// competition's title, 4-11 the rows by place (tests).
// Its sprites: 0 and 1 the cursor bars, 2 the header strip, 3 the team
// panel, 4 the row list, 5 the emblem frame (tests).
struct UiSpriteAttach;
struct UiSprite;
UiSpriteAttach *feVsScreenText(int32_t i);
UiSprite *feVsScreenSprite(int32_t i);
void feVsShortLoadToggle();
void feVsHumanFlagRefresh();
// One step of the cursor row's action a frame: 1 when it has finished.
int32_t feVsRowAction();
// The store-plan question: 1 when closed.
int32_t feStorePlanWindow();
// The leave question: 0 while open, 1 yes, 2 no or cancel.
int32_t feLeaveMatchWindow();
// The competition's texture pack: 0 loads it into the current area, 1
// releases it.
void feCompetitionTexturePack(int32_t release);
// The competition's music: stop 0 starts it, else stops it.
void feCompetitionMusic(int32_t stop);
int32_t feVsStoredFramesLeft();   // tests
void feVsMenuReset();             // tests
void feVsQuestionsForget();       // the questions closed with the screen
