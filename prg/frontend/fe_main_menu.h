// The main menu, front-end state 2: the mode-select panel (panel 0, a
// carousel of nine items with their sub-lists), the match type the chosen
// entry gives, and the set-up flows that lead from it to a match or to
// another front-end state.  Its variables are g_feMainMenu (fe_mode.h).
// Every screen and flow is a step machine called once a frame that keeps
// its own step.  Main thread only.
#pragma once

#include <cstdint>

#include "prg/frontend/fe_services.h"

// Main-menu screens.
enum : int32_t {
    FE_MENU_PANEL = 0,
    FE_MENU_CHOOSE = 1,
    FE_MENU_FINISHED = 3,      // the front end starts the match
    FE_MENU_LOAD = 4,
    FE_MENU_MATCH = 5,
    FE_MENU_QUICK_MATCH = 6,
    FE_MENU_CUP = 7,
    FE_MENU_LEAGUE = 8,
    FE_MENU_CAREER = 9,
    FE_MENU_TRAINING = 10,
    FE_MENU_SUB_SCREEN = 11,
    FE_MENU_NETWORK_A = 12,
    FE_MENU_NETWORK_B = 13,
};

// The carousel's items.
enum : int32_t {
    FE_ITEM_MATCH = 0,
    FE_ITEM_CAREER = 1,
    FE_ITEM_LEAGUE = 2,
    FE_ITEM_CUP = 3,
    FE_ITEM_EDIT = 4,
    FE_ITEM_OPTIONS = 5,
    FE_ITEM_TRAINING = 6,
    FE_ITEM_NETWORK = 7,
    FE_ITEM_QUIT = 8,
    FE_ITEMS = 9,
};

// Panel 0's level word (state word 4).
enum : int32_t {
    FE_LEVEL_CAROUSEL = 0,
    FE_LEVEL_SUB_LIST = 1,
    FE_LEVEL_CHILD_LIST = 2,
    FE_LEVEL_QUIT = 100,
    FE_LEVEL_OFFLINE = 200,
    FE_LEVEL_MODEM = 300,
};

// ---------------------------------------------------------------------------
// The menu (fe_main_menu.cpp)

// One frame of the main menu: 2 when the match is to start, else 0.
int32_t feMainMenu();
// Screen 0: runs panel 0; a confirmed entry writes screen 1 into *screen
// and answers 2.
int32_t feMainMenuPanelStep(int32_t *screen);
void feMainMenuSetMatchType();
void feMainMenuNextScreen();
int32_t feMainMenuItemAtExit();
// Frames without input on the carousel that start the attract cycle:
// three minutes at the frame rate.
int32_t feMainMenuIdleLimit();

// ---------------------------------------------------------------------------
// The flows (fe_main_flows.cpp)

// Screen 5, the full match: controllers, team, kits, settings.
int32_t feMenuMatchFlow();
// Screen 6, the quick matches: team and kits on default controllers.
int32_t feMenuQuickMatchFlow();
// The stored team picked on the team select: 0 while the save screens
// run, 1 when nothing was loaded, 2 once loaded.
int32_t feLoadPickedTeam();
// The window that tells the player a screen is still to come; it brings
// the menu back when closed.  Always 0.
int32_t feMenuNotYet();
// The same window in place of a screen of a flow: 0 while it is open, then
// 1 (back).
int32_t feMenuNotYetPanel();
// The handler of a mode whose subsystem is still to come (edit mode, the
// career, training): back to the front end, whose main menu shows the
// same window before the mode-select panel opens again.
void feMenuNotYetMode();
// That window, one frame: 1 while it is owed or open, 0 once closed.
int32_t feMenuNotYetOwedStep();
// The controller set-up of the flows with its own texts loaded first: 0
// while it runs, then 1 back or 2 forward.  *phase is the caller's.
int32_t feMenuControllers(int32_t *phase);
void feMainMenuFlowsReset();   // tests

// The screens the flows run, each 0 while it runs, then 1 back or 2
// forward (the team-plan check answers whether a plan is needed, the
// session 1 once it ends).  The real screens; tests script their own.
struct FeMenuScreens {
    int32_t (*controllers)(int32_t *phase);
    int32_t (*teamSelect)();
    int32_t (*storedTeam)();
    int32_t (*kits)();
    int32_t (*settings)();
    int32_t (*needsTeamPlan)();
    int32_t (*teamPlan)();
};
extern FeMenuScreens g_feMenuScreens;
void feMenuScreensReset();   // tests

// ---------------------------------------------------------------------------
// The competition, training and load flows (fe_comp_flows.cpp)

// Screen 4: the load screen of the chosen load entry.
int32_t feMenuLoadFlow();
// Screens 7-10: cup, league, career and training set-up.
int32_t feMenuCupFlow();
int32_t feMenuLeagueFlow();
int32_t feMenuCareerFlow();
int32_t feMenuTrainingFlow();
void feCompFlowsReset();   // tests

// ---------------------------------------------------------------------------
// Panel 0, the mode-select panel (fe_mode_panel.cpp, fe_mode_carousel.cpp)

int32_t feModePanelLevel();
// The last sub-index of an item (the training list's from unlock flag 0).
int32_t feModeLastSubIndex(int32_t item);
// The item sprite's frame (tests and the screen's checks): -1 without one.
int32_t feModeItemFrame(int32_t item);
int32_t feModeSettled();
int32_t feModeIntroCounter();
int32_t feModeTitleShown();
int32_t feModeSubListShown();
void feModePanelReset();   // tests
