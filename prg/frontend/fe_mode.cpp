// Mode 4: start-up, the state dispatcher, the init and the intro.
#include "prg/frontend/fe_mode.h"

#include "prg/frontend/fe_kits.h"

#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/scr_loading.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

// Two step machines are nested here. feModeMain readies the mode and then calls feModeStep once a
// call, which runs the handler of s_state: init, intro, main menu, then match start or a hand-over
// state. Handlers move on by writing s_state, which takes effect on the next call, and a nonzero
// answer ends the mode's run. The menu's record is shared with the main menu and its flows, and
// the intro sets its screen before the menu first runs.
FeMainMenu g_feMainMenu;

namespace {

enum : int32_t {
    MODULE_MODE = 20,
    MODULE_INIT = 3,
    SLOT_4 = 4,
    SLOT_5 = 5,
    SLOT_6 = 6,
    // In the main menu's own numbering, screen 11 is FE_MENU_SUB_SCREEN and item 5 is
    // FE_ITEM_OPTIONS, so these must change together with fe_main_menu.h.
    RETURN_SCREEN = 11,       // the extras screen of the main menu
    RETURN_ITEM = 5,
    RETURN_SUB_ITEM = 4,
};

uint8_t s_modeStep;
// Kept when a run of the mode ends: feModeMain rewinds only its own step, not the state.
uint16_t s_state;
int32_t s_introStep;
int32_t s_returnFlag;

int32_t mainMenuStandin() { return 0; }
void noCall() {}
void noPlan(int32_t, uint16_t) {}
uint8_t *noRecord() { return nullptr; }
void noLights(int32_t) {}
int32_t notReady() { return 0; }
int32_t nothingToSave() { return 1; }

// The states' handlers; each answers 1 when the front end handed over.
int32_t stateInit() { feModeInit(); return 0; }
int32_t stateIntro() { feModeIntro(); return 0; }

int32_t stateMainMenu()
{
    // Only 2 leaves the menu; any other answer keeps this state for the next frame.
    if (g_feModeHooks.mainMenu() == 2)
        s_state = FE_STATE_MATCH_START;
    return 0;
}

}  // namespace

// fe_handover.cpp
int32_t feHandOverStep(uint16_t state);
void feHandOverReset();

FeModeHooks g_feModeHooks;

void feModeHooksReset()
{
    // The list is positional, so its order has to follow the fields of FeModeHooks.
    g_feModeHooks = FeModeHooks{mainMenuStandin, fePrepareMatch, noCall,   noPlan,   noRecord,
                                noRecord,        noLights,       notReady, nothingToSave};
}

void feModeMain()
{
    // One step a call: with the loader already idle, the first feModeStep comes on the fourth
    // call.
    switch (s_modeStep) {
    case 0:
        sysSlotClear(SLOT_6);
        sysSlotClear(SLOT_5);
        sndPlay(FE_CUE_MODE_START);
        s_modeStep = 1;
        return;
    case 1:
        sysModuleActivate(MODULE_MODE);
        s_modeStep = 2;
        return;
    case 2:
        if (fsLoadAllIdle())
            s_modeStep = 3;
        return;
    default:
        // After a hand-over the next call starts from step 0, with the slots cleared and the start
        // cue played again.
        if (feModeStep())
            s_modeStep = 0;
        return;
    }
}

int32_t feModeStep()
{
    int32_t done = 0;
    switch (s_state) {
    case FE_STATE_INIT: done = stateInit(); break;
    case FE_STATE_INTRO: done = stateIntro(); break;
    case FE_STATE_MAIN_MENU: done = stateMainMenu(); break;
    case FE_STATE_MATCH_START: done = feModeStartMatch(); break;
    case FE_STATE_COMPETITION:
    case FE_STATE_EDIT:
    case FE_STATE_ATTRACT:
    case FE_STATE_NETWORK:
    case FE_STATE_ENDING: done = feHandOverStep(s_state); break;
    default: break;   // no such state: nothing runs, the tables still clear
    }
    // Pad events are dropped after the handler has seen them, so one press does not act again on
    // the next frame. On a hand-over they are left in place.
    if (!done)
        feClearPadEvents();
    return done;
}

void feSetModeState(uint16_t state) { s_state = state; }
uint16_t feModeState() { return s_state; }

void feModeInit()
{
    // The init keeps its step in mode word 2 instead of a static, and sets the word back to 0 when
    // it ends so that a later init starts from the top.
    switch (sysModeGet(2)) {
    case 0:
        sysSlotClear(SLOT_4);
        sysSlotClear(SLOT_5);
        sysModeSet(2, 1);
        return;
    case 1:
        sysModuleActivate(MODULE_INIT);
        sysModeSet(2, 2);
        return;
    default:
        // The binding and the resets below wait until the loads are in; until then each call
        // returns with the step unchanged.
        if (!fsLoadAllIdle())
            return;
        feBindMenuButtons();
        fePanelStateReset();
        feControllerRowsInit();
        sysModeSet(1, 0);
        sysModeSet(2, 0);
        s_state = FE_STATE_INTRO;
        return;
    }
}

// Back from the trophy room's highlights (the return flag), or from a
// replay's playback (match type 10): straight to the extras screen.
static void introEnter()
{
    // The flag is only read here; it stays set until feMainMenuReturnSet or feModeReset changes
    // it. On the flag's path the match type becomes the options type, while a replay without the
    // flag keeps its own.
    if (s_returnFlag == 1 || gameSettings.matchType == FE_MATCH_TYPE_REPLAY) {
        g_feMainMenu.screen = RETURN_SCREEN;
        if (s_returnFlag == 1)
            gameSettings.matchType = FE_MATCH_TYPE_OPTIONS;
        g_feMainMenu.item = RETURN_ITEM;
        g_feMainMenu.subItem = RETURN_SUB_ITEM;
        g_feMainMenu.specialEntry = 1;
    } else {
        g_feMainMenu.specialEntry = 0;
        sndPlay(FE_STREAM_MENU);
    }
    feMenuResourceStep(0);
    feMenuResourceStep(2);
    s_state = FE_STATE_MAIN_MENU;
    // Rewound so that the next entry into the intro state runs all its steps.
    s_introStep = 0;
}

void feModeIntro()
{
    switch (s_introStep) {
    case 0:
        // Cleared first, so the menu opens on the mode-select panel unless introEnter picks the
        // extras screen later.
        g_feMainMenu.screen = 0;
        s_introStep = 1;
        return;
    case 1:
        if (feCommonLoad())
            s_introStep = 2;
        return;
    case 2:
        // The order matters: the loading screen is asked to end only once the loader is idle, and
        // not at all on a return or after a replay.
        if (fsLoadAllIdle() && (gameSettings.matchType == FE_MATCH_TYPE_REPLAY || s_returnFlag ||
                                uiLoadingEndNoCover(0) == 1))
            s_introStep = 3;
        return;
    case 3:
        // The intro stream has to run out before introEnter can start the menu stream.
        if (sndStreamIdle(FE_STREAM_INTRO))
            s_introStep = 4;
        return;
    default:
        introEnter();
        return;
    }
}

void feMainMenuReset()
{
    // Does nothing while mode word 0 holds another mode, so a flow that calls this from elsewhere
    // leaves the menu's screen alone.
    if (sysModeGet(0) == SYS_MODE_SELECT)
        feMainMenuSetScreen(0, 0);
}

void feMainMenuReturnSet(int32_t on) { s_returnFlag = on; }
int32_t feMainMenuReturnGet() { return s_returnFlag; }

// Also resets the hand-over, common, resource and language parts, but leaves g_feModeHooks as it
// is; feModeHooksReset covers that.
void feModeReset()
{
    s_modeStep = 0;
    s_state = FE_STATE_INIT;
    s_introStep = 0;
    s_returnFlag = 0;
    g_feMainMenu = FeMainMenu{};
    feHandOverReset();
    feCommonReset();
    feResourceReset();
    feLanguageSetUpReset();
}
