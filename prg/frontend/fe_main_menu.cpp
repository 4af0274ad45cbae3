// The main menu's dispatcher, screen 0 (the mode-select panel with its idle
// count) and screen 1 (the match type and the flow the chosen entry gives).
#include "prg/frontend/fe_main_menu.h"

#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_setup.h"
#include "prg/match/core/records.h"
#include "shell/shell_frame.h"
#include "shell/shell_main.h"
#include "snd/snd.h"

namespace {

// The STEP_ values drive screen 0 through panelStep: create, opening, run, then edit, confirmed or
// the two idle steps. Each of these routes ends by setting STEP_CREATE again, so the next visit
// builds the panel anew. PANEL_OPEN is an answer of fePanelOpening, while PANEL_QUIT and
// PANEL_CONFIRMED are answers of fePanelRun, so the two values of 2 are never compared with each
// other.
enum : int32_t {
    IDLE_SECONDS = 180,
    PANEL = FE_PANEL_MODE_SELECT,
    LEVEL_WORD = 4,
    STEP_CREATE = 0,
    STEP_OPENING = 1,
    STEP_RUN = 2,
    STEP_EDIT = 3,
    STEP_CONFIRMED = 4,
    STEP_IDLE_CLOSE = 5,
    STEP_IDLE_EXIT = 6,
    PANEL_OPEN = 2,
    PANEL_QUIT = 1,
    PANEL_CONFIRMED = 2,
    QUICK_MATCH_FIRST = 1,
    QUICK_MATCH_LAST = 2,
    SHOOTOUT_SUB_ITEM = 3,
    CAREER_NEW = 0,
};

FeMainMenu &menu() { return g_feMainMenu; }

void matchType(uint32_t type) { gameSettings.matchType = type; }

// Controller 0 gave a direction or an action code this frame.
bool controllerZeroActive()
{
    return g_feInput.listMove[0] != 0 || g_feInput.dirPress[0] != 0 || g_feInput.action[0] != 0;
}

// The idle count, only on the carousel's own level.
void idleCount()
{
    FeMainMenu &m = menu();
    // Only unbroken idle frames add up: one input on controller 0, or a frame on a sub-list, puts
    // the count back to 0. Input on the other controllers does not hold the attract cycle off.
    if (g_fePanels[PANEL].state[LEVEL_WORD] == FE_LEVEL_CAROUSEL && !controllerZeroActive())
        m.idleFrames++;
    else
        m.idleFrames = 0;
    // Once the limit is reached the step leaves STEP_RUN, so input during the closing no longer
    // stops the exit.
    if (m.idleFrames >= feMainMenuIdleLimit()) {
        matchType(0);
        sndStop(FE_STREAM_MENU);
        m.panelStep = STEP_IDLE_CLOSE;
    }
}

// An opened entry, a quit and an idle frame exclude each other here: the idle count moves only
// when the panel reports neither of the first two. The panel is still updated in all three cases,
// even on the frame that changes the step.
void runStep()
{
    FeMainMenu &m = menu();
    int32_t r = fePanelRun(PANEL);
    if (r == PANEL_QUIT) {
        sysRequestQuit(0);
    } else if (r == PANEL_CONFIRMED) {
        m.idleFrames = 0;
        m.specialEntry = m.item == FE_ITEM_EDIT ? 0 : 1;
        m.panelStep = m.item == FE_ITEM_EDIT ? STEP_EDIT : STEP_CONFIRMED;
    } else {
        idleCount();
    }
    fePanelUpdate(PANEL);
}

// An unset hook counts as answer 0, so a network screen without a flow simply does nothing that
// frame.
int32_t runHook(int32_t (*hook)()) { return hook ? hook() : 0; }

}  // namespace

int32_t feMainMenuIdleLimit()
{
    // Counted in frames, so the wait stays three minutes at either rate: 180 * 60 = 10800 frames
    // in rate mode 0, 180 * 50 = 9000 otherwise.
    int32_t rate = sysGetFrameRateMode() == 0 ? 60 : 50;
    return IDLE_SECONDS * rate;
}

int32_t feMainMenuItemAtExit() { return menu().itemAtExit; }

int32_t feMainMenuPanelStep(int32_t *screen)
{
    FeMainMenu &m = menu();
    // Copied on every call, so the value left after the closing is the item the panel closed on;
    // feMainMenuNextScreen tests this copy, not item.
    m.itemAtExit = m.item;
    switch (m.panelStep) {
    case STEP_CREATE:
        g_feSetupHooks.competitionBit10Clear();
        feSetupTeamSet(0, 0);
        feSetupTeamSet(1, 0);
        fePanelCreate(PANEL);
        fePanelUpdate(PANEL);
        m.panelStep = STEP_OPENING;
        return 0;
    case STEP_OPENING:
        if (fePanelOpening(PANEL) == PANEL_OPEN) {
            m.idleFrames = 0;
            m.panelStep = STEP_RUN;
        }
        return 0;
    case STEP_RUN:
        runStep();
        return 0;
    case STEP_EDIT:
        matchType(FE_MATCH_TYPE_EDIT);
        if (fePanelClosing(PANEL) == 1) {
            // The step goes back to the start before the state changes, so the panel is created
            // again when the main menu next runs.
            m.panelStep = STEP_CREATE;
            feSetModeState(FE_STATE_EDIT);
        }
        return 0;
    case STEP_CONFIRMED:
        if (fePanelClosing(PANEL) != 1)
            return 0;
        // A caller may pass null and rely on the answer 2 alone.
        if (screen)
            *screen = FE_MENU_CHOOSE;
        m.panelStep = STEP_CREATE;
        return 2;
    case STEP_IDLE_CLOSE:
        if (fePanelClosing(PANEL) == 1)
            m.panelStep = STEP_IDLE_EXIT;
        return 0;
    // Reached from STEP_IDLE_EXIT, once the panel has closed. The attract type replaces the 0 that
    // idleCount set when the closing began.
    default:
        m.idleFrames = 0;
        matchType(FE_MATCH_TYPE_ATTRACT);
        m.panelStep = STEP_CREATE;
        feSetModeState(FE_STATE_ATTRACT);
        return 0;
    }
}

void feMainMenuSetMatchType()
{
    FeMainMenu &m = menu();
    switch (m.item) {
    case FE_ITEM_MATCH: matchType(m.subItem == SHOOTOUT_SUB_ITEM ? uint32_t(FE_MATCH_TYPE_SHOOTOUT) : 0u); break;
    case FE_ITEM_CAREER: matchType(FE_MATCH_TYPE_CAREER); break;
    case FE_ITEM_LEAGUE: matchType(1); break;
    case FE_ITEM_CUP: matchType(2); break;
    case FE_ITEM_OPTIONS:
        matchType(FE_MATCH_TYPE_OPTIONS);
        // Options picks its screen here, so feMainMenuNextScreen, called straight after, returns
        // at its first test.
        m.screen = FE_MENU_SUB_SCREEN;
        break;
    case FE_ITEM_TRAINING: matchType(FE_MATCH_TYPE_TRAINING); break;
    default: break;   // edit, network and quit keep the type
    }
}

// The tests run from the most to the least specific: a requested load wins over the match type
// just set, and only entries that pass the load, network and quit tests are routed by type.
void feMainMenuNextScreen()
{
    FeMainMenu &m = menu();
    if (m.screen != FE_MENU_CHOOSE)
        return;
    if (m.loadRequested == 1) {
        m.screen = FE_MENU_LOAD;
        return;
    }
    // Network leaves the match type as an earlier choice set it, so it has to be told by item
    // before the switch on the type.
    if (m.itemAtExit == FE_ITEM_NETWORK) {
        if (m.subItem == 0)
            m.screen = FE_MENU_NETWORK_A;
        else if (m.subItem == 1)
            m.screen = FE_MENU_NETWORK_B;
        return;
    }
    if (m.itemAtExit == FE_ITEM_QUIT)
        return;
    switch (gameSettings.matchType) {
    case 0:
    case FE_MATCH_TYPE_SHOOTOUT:
        // Sub-items 1 and 2 go to the quick match; 0 and the shoot-out's 3 take the full flow.
        m.screen = m.subItem >= QUICK_MATCH_FIRST && m.subItem <= QUICK_MATCH_LAST ? FE_MENU_QUICK_MATCH : FE_MENU_MATCH;
        return;
    case 1: m.screen = FE_MENU_LEAGUE; return;
    case 2: m.screen = FE_MENU_CUP; return;
    case FE_MATCH_TYPE_CAREER:
        if (m.subItem == CAREER_NEW)
            m.screen = FE_MENU_CAREER;
        return;
    case FE_MATCH_TYPE_TRAINING: m.screen = FE_MENU_TRAINING; return;
    default: return;
    }
}

int32_t feMainMenu()
{
    FeMainMenu &m = menu();
    const FeSetupHooks &h = g_feSetupHooks;
    switch (m.screen) {
    case FE_MENU_PANEL:
        // Back from a mode still to come: its window first, then the panel.
        if (feMenuNotYetOwedStep())
            return 0;
        // The answer 2 is dropped because the panel step has already written screen 1, which runs
        // on the next call.
        feMainMenuPanelStep(&m.screen);
        return 0;
    case FE_MENU_CHOOSE:
        // The type must be set first, since feMainMenuNextScreen chooses the flow from it.
        feMainMenuSetMatchType();
        feMainMenuNextScreen();
        return 0;
    // The flows end by writing this screen instead of answering 2 themselves; that is why their
    // answers are ignored below.
    case FE_MENU_FINISHED: return 2;
    case FE_MENU_LOAD: feMenuLoadFlow(); return 0;
    case FE_MENU_MATCH: feMenuMatchFlow(); return 0;
    case FE_MENU_QUICK_MATCH: feMenuQuickMatchFlow(); return 0;
    case FE_MENU_CUP: feMenuCupFlow(); return 0;
    case FE_MENU_LEAGUE: feMenuLeagueFlow(); return 0;
    case FE_MENU_CAREER: feMenuCareerFlow(); return 0;
    case FE_MENU_TRAINING: feMenuTrainingFlow(); return 0;
    case FE_MENU_SUB_SCREEN: return feMenuSubScreen();
    case FE_MENU_NETWORK_A: runHook(h.menuNetworkFlowA); return 0;
    case FE_MENU_NETWORK_B: runHook(h.menuNetworkFlowB); return 0;
    default: return 0;   // screen 2 has no handler
    }
}
