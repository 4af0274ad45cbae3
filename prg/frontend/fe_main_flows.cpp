// The main menu's match flows (screens 5 and 6), the load of a stored team
// picked on the team select, and the window shown for the entries whose
// screens are still to come.  Each flow waits for the screen it runs to
// answer 1 (back) or 2 (forward) and keeps its own step.
#include "prg/frontend/fe_main_menu.h"

#include "prg/data/db_records.h"
#include "prg/data/gamedb.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_question.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/text/msg_bank.h"
#include "fs/loader.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    // The controller set-up's own message file.
    MSG_FILE_CONTROLLERS = 18,
    MATCH_CONTROLLERS = 0,
    MATCH_TEAM = 1,
    MATCH_STORED_TEAM = 2,
    MATCH_KITS = 4,
    MATCH_SETTINGS = 5,
    MATCH_PLAN_CHECK = 6,
    MATCH_PLAN = 7,
    QUICK_DEFAULTS = 0,
    QUICK_TEAM = 1,
    QUICK_STORED_TEAM = 2,
    QUICK_KITS = 4,
    QUICK_SETTINGS = 5,
    QUICK_ONE_PLAYER = 1,
    NOT_YET_OPEN = 0,
    NOT_YET_SHOWN = 1,
    // The controller set-up's texts load first; it runs once they are in.
    CONTROLLERS_TEXTS = 0,
    CONTROLLERS_LOADING = 1,
    CONTROLLERS_RUN = 2,
    // The load of a picked stored team.
    LOAD_MAKE_ROOM = 0,
    LOAD_START = 1,
    LOAD_RUN = 2,
    LOAD_BANK_BACK = 3,
    LOAD_BIND = 4,
    LOAD_ANSWER = 5,
};
constexpr uint32_t kNotYetMsg = 0x690009;
constexpr float kNotYetDepth = 1000.0f;

struct Flows {
    int32_t match;
    int32_t matchControllers;
    int32_t quick;
    int32_t notYet;
    int32_t load;          // feLoadPickedTeam's step
    int32_t loadRefused;   // the save system refused its start
    int32_t notYetOwed;    // a mode still to come sent the player back
};
Flows s_flows;

// Back to the mode-select panel, which reopens on the sub-list.
void toMenu(int32_t *step)
{
    *step = 0;
    feMainMenuReset();
}

void finish(int32_t *step)
{
    *step = 0;
    g_feMainMenu.screen = FE_MENU_FINISHED;
}

// The team select forward: a stored team loads first.
int32_t afterTeamSelect(int32_t stored, int32_t kits) { return g_feSaveOp ? stored : kits; }

void matchControllers(int32_t &step)
{
    int32_t r = g_feMenuScreens.controllers(&s_flows.matchControllers);
    if (r == 0)
        return;
    if (r == 1) {
        toMenu(&step);
        return;
    }
    g_fePanelResult = 2;
    step = MATCH_TEAM;
}

// The window over the uncovered screen: 1 once it is closed.
int32_t notYetWindow()
{
    int32_t &step = s_flows.notYet;
    // The screen before left the screen covered for the one that would come.
    if (step == NOT_YET_OPEN && !uiUncoverScreen())
        return 0;
    if (step == NOT_YET_OPEN) {
        feQuestionOpen(kNotYetMsg, 0, 0, 0, kNotYetDepth);
        step = NOT_YET_SHOWN;
        return 0;
    }
    if (feQuestionStep(g_feInput.controller, FE_QUESTION_UP_DOWN) == FE_QUESTION_OPEN)
        return 0;
    step = NOT_YET_OPEN;
    return 1;
}

void matchSettings(int32_t &step)
{
    int32_t r = g_feMenuScreens.settings();
    if (r == 1)
        step = MATCH_KITS;
    else if (r == 2 && gameSettings.matchType == FE_MATCH_TYPE_SHOOTOUT)
        step = MATCH_PLAN_CHECK;
    else if (r == 2)
        finish(&step);
}

void matchPlanCheck(int32_t &step)
{
    if (!g_feMenuScreens.needsTeamPlan()) {
        sndStop(FE_STREAM_MENU);
        finish(&step);
        return;
    }
    uiScreenHeaderDestroy();
    feIconSlotsFree();
    feTeamPlanFlagSet(1);
    step = MATCH_PLAN;
}

void matchPlan(int32_t &step)
{
    if (g_feMenuScreens.teamPlan() != 1)
        return;
    sndStop(FE_STREAM_MENU);
    feTeamPlanFlagSet(0);
    finish(&step);
    feApplyControllerChoices();
}

}  // namespace

const FeMenuScreens kRealScreens = {feMenuControllers, feRunTeamSelect, feLoadPickedTeam, feRunKitPanel,
                                   feRunSettingsPanel, feNeedsTeamPlan, feTeamPlanSession};
FeMenuScreens g_feMenuScreens = kRealScreens;

int32_t feMenuMatchFlow()
{
    int32_t &step = s_flows.match;
    int32_t r = 0;
    switch (step) {
    case MATCH_CONTROLLERS:
        matchControllers(step);
        return 0;
    case MATCH_TEAM:
        r = g_feMenuScreens.teamSelect();
        if (r == 1)
            step = MATCH_CONTROLLERS;
        else if (r == 2)
            step = afterTeamSelect(MATCH_STORED_TEAM, MATCH_KITS);
        return 0;
    case MATCH_STORED_TEAM:
        r = g_feMenuScreens.storedTeam();
        if (r == 1)
            step = MATCH_TEAM;
        else if (r == 2)
            step = MATCH_KITS;
        return 0;
    case MATCH_KITS:
        r = g_feMenuScreens.kits();
        if (r == 1)
            step = MATCH_TEAM;
        else if (r == 2)
            step = MATCH_SETTINGS;
        return 0;
    case MATCH_SETTINGS:
        matchSettings(step);
        return 0;
    case MATCH_PLAN_CHECK:
        matchPlanCheck(step);
        return 0;
    case MATCH_PLAN:
        matchPlan(step);
        return 0;
    default:
        step = MATCH_CONTROLLERS;
        return 0;
    }
}

int32_t feMenuQuickMatchFlow()
{
    int32_t &step = s_flows.quick;
    int32_t r = 0;
    switch (step) {
    case QUICK_DEFAULTS:
        fePadSetupDefaults(g_feMainMenu.subItem != QUICK_ONE_PLAYER ? 1 : 0);
        g_fePanelResult = 2;
        step = QUICK_TEAM;
        return 0;
    case QUICK_TEAM:
        r = g_feMenuScreens.teamSelect();
        if (r == 1)
            toMenu(&step);
        else if (r == 2)
            step = afterTeamSelect(QUICK_STORED_TEAM, QUICK_KITS);
        return 0;
    case QUICK_STORED_TEAM:
        r = g_feMenuScreens.storedTeam();
        if (r == 1)
            step = QUICK_TEAM;
        else if (r == 2)
            step = QUICK_KITS;
        return 0;
    case QUICK_KITS:
        r = g_feMenuScreens.kits();
        if (r == 1) {
            step = QUICK_TEAM;
        } else if (r == 2) {
            sndStop(FE_STREAM_MENU);
            step = QUICK_SETTINGS;
        }
        return 0;
    default:
        // The match settings as the panel would leave them, unseen.
        feMatchSettingsLoad();
        feMatchSettingsApply();
        finish(&step);
        return 0;
    }
}

// The load of a stored team picked on the team select, one step a frame:
// the menu motion bank makes room for the save screens and comes back
// after them.  A stored team on the away side is set aside for the load
// and put back when nothing replaces it.  A save start the system refuses,
// and any end but a load (a damaged or older save too), count as nothing
// loaded: waiting on them would hold the flow for ever.
int32_t feLoadPickedTeam()
{
    int32_t &step = s_flows.load;
    bool frontEnd = sysModeGet(0) == SYS_MODE_SELECT;
    switch (step) {
    case LOAD_MAKE_ROOM:
        if (frontEnd && g_feServiceHooks.menuResourceStep(3) == 0)
            return 0;
        if (matchSetup.teamId[1] == DB_USER_TEAM_B)
            dbReleaseSecondUserTeam();
        feSetHelpBarKind(FE_HELP_HIDE);
        savScreenKeepResources(1);
        feUnbindMenuButtons();
        step = LOAD_START;
        return 0;
    case LOAD_START:
        // The save screens pick the slot themselves.
        s_flows.loadRefused = savOpStart(g_feSaveOp, 0) ? 0 : 1;
        step = LOAD_RUN;
        return 0;
    case LOAD_RUN:
        if (s_flows.loadRefused || savOpRun() == 1)
            step = LOAD_BANK_BACK;
        return 0;
    case LOAD_BANK_BACK:
        if (frontEnd)
            g_feServiceHooks.menuResourceStep(2);
        step = LOAD_BIND;
        return 0;
    case LOAD_BIND:
        feBindMenuButtons();
        step = LOAD_ANSWER;
        return 0;
    default:
        break;
    }
    step = LOAD_MAKE_ROOM;
    int32_t loaded = !s_flows.loadRefused && savGetResult() == SAV_RESULT_LOADED;
    g_feSaveOp = 0;
    g_feMainMenu.loadKind = 0;
    if (!loaded) {
        if (matchSetup.teamId[1] == DB_USER_TEAM_B)
            dbApplySecondUserTeam();
        return 1;
    }
    feChooseKits();
    // A side moved off its first kit by a clash needs its kit records again.
    for (int32_t side = 0; side < 2; side++)
        if (gameSettings.kitChoice[side] & 1)
            uiKitSetupTeam(side);
    if (gameSettings.matchType != FE_MATCH_TYPE_TRAINING)
        g_feSetupHooks.lineupScenesSetup();
    return 2;
}

int32_t feMenuControllers(int32_t *phase)
{
    auto file = frontLangMsgFile(MSG_FILE_CONTROLLERS);
    if (*phase == CONTROLLERS_TEXTS) {
        uiMsgLoadCur(file);
        *phase = CONTROLLERS_LOADING;
        return 0;
    }
    if (*phase == CONTROLLERS_LOADING) {
        if (fsLoadAllIdle())
            *phase = CONTROLLERS_RUN;
        return 0;
    }
    int32_t r = feRunControllerScreen();
    if (r == 0)
        return 0;
    uiMsgUnload(file);
    *phase = CONTROLLERS_TEXTS;
    return r;
}

int32_t feMenuNotYet()
{
    int32_t step = 0;
    if (notYetWindow())
        toMenu(&step);
    return 0;
}

int32_t feMenuNotYetPanel() { return notYetWindow(); }

void feMenuNotYetMode()
{
    s_flows.notYetOwed = 1;
    sysModeSet(0, SYS_MODE_SELECT);
}

int32_t feMenuNotYetOwedStep()
{
    if (s_flows.notYetOwed && notYetWindow())
        s_flows.notYetOwed = 0;
    return s_flows.notYetOwed;
}

void feMenuScreensReset() { g_feMenuScreens = kRealScreens; }

void feMainMenuFlowsReset()
{
    s_flows = Flows{};
    feCompFlowsReset();
    feQuestionClose();
}
