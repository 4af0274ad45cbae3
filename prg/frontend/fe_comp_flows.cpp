// The main menu's load screen (screen 4) and its competition and training
// set-up flows (screens 7-10).  Each flow waits for the screen it runs to
// answer 1 (back) or 2 (forward), keeps its own step and starts again from
// its first step whenever it leaves.  The settings panels, the draw, the
// club maker and the training mode's calls come through g_feSetupHooks.
#include "prg/frontend/fe_main_menu.h"

#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/front.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_tactics.h"
#include "prg/teamplan/teamplan.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/sprite/uitex.h"
#include "core/modslot.h"
#include "fs/loader.h"

namespace {

enum : int32_t {
    MATCH_TYPE_LEAGUE = 1,
    MATCH_TYPE_CUP = 2,
    CUP_LOAD_TO_COMPETITION = 1,   // the cup's sub-items 1 and 2 load
    CUP_LOAD_TO_SETTINGS = 2,
    PANEL_RESULT_DRAW_CANCELLED = -1,   // the panel result byte's 255
    // League and career.
    COMP_INIT = 0,
    COMP_CONTROLLERS = 1,
    COMP_SETTINGS = 2,
    COMP_NEXT = 3,   // the league's draw, the career's club maker
    START_NEW_CLUB = 2,
    // The career's club maker and what it needs loaded.
    CLUB_PICTURE = 20169,
    CLUB_TEXTURE = 29701,
    CLUB_AREA = 5,
    CLUB_SLOT = 8,
    CLUB_MODULE_FIRST = 24,
    CLUB_MODULE_MAKER = 23,
    CLUB_COPY = 0,
    CLUB_RELEASE = 1,
    CLUB_MAKER = 2,
    // Training.
    TRN_CHOOSE = 0,
    TRN_LOAD = 1,
    TRN_CONTROLLERS = 2,
    TRN_TEAM = 3,
    TRN_STORED_TEAM = 4,
    TRN_SETTINGS = 6,
    TRN_SKIP_SETTINGS = 7,
    TRN_PLAN_CHECK = 8,
    TRN_PLAN = 9,
    TRN_START = 10,
    TRN_SUB_FREE = 0,
    TRN_SUB_DRILLS = 1,
    TRN_SUB_SET_PLAYS = 2,
    TRN_SUB_EXTRA = 3,   // only with unlock flag 0
    TRN_TEAM_CHOSEN = 289,
    TRN_CHILD_LOAD = 1,
    TRN_LOAD_SET_PLAYS = 8,
    TRN_LOAD_EXTRA = 9,
    CONTROLLER_ROW_HOME = -1,
};

struct CompFlows {
    int32_t loadStarted;
    int32_t cupSettings, cupDraw;   // the two cup flags
    int32_t cupStarted;
    int32_t league, career, club, training;
    int32_t controllers;   // the controller set-up's own phase
    UiTexRef *clubTexture;
};
CompFlows s_comp;

FeMainMenu &menu() { return g_feMainMenu; }
const FeSetupHooks &hooks() { return g_feSetupHooks; }

void toMenu(int32_t *step)
{
    *step = 0;
    feMainMenuReset();
}

void toCompetition(int32_t *step)
{
    *step = 0;
    feSetModeState(FE_STATE_COMPETITION);
}

// Controller 0 on the home side and every other controller on none, one
// human side: the competitions and training are set up for one player.
void onePlayerRows()
{
    for (ControllerRow &row : g_feControllers.rows)
        row.side = 0;
    g_feControllers.rows[0].side = CONTROLLER_ROW_HOME;
    matchState.humanSides = 1;
}

// ---------------------------------------------------------------------------
// The load screen

void loadDone(int32_t result)
{
    FeMainMenu &m = menu();
    uint32_t type = gameSettings.matchType;
    if (result == SAV_RESULT_NONE) {
        if (type == FE_MATCH_TYPE_TRAINING) {
            hooks().trainingPopSubMode();
            // The training flow asked for the load; it starts again too.
            s_comp.training = TRN_CHOOSE;
        }
        m.loadKind = 0;
        feMainMenuReset();
        return;
    }
    if (result != SAV_RESULT_LOADED)
        return;   // the load screen opens again
    if (type == FE_MATCH_TYPE_CAREER || type == MATCH_TYPE_LEAGUE)
        feSetModeState(FE_STATE_COMPETITION);
    else if (type == MATCH_TYPE_CUP && m.subItem == CUP_LOAD_TO_COMPETITION)
        feSetModeState(FE_STATE_COMPETITION);
    else if (type == MATCH_TYPE_CUP && m.subItem == CUP_LOAD_TO_SETTINGS)
        m.screen = FE_MENU_CUP;
    else if (type == FE_MATCH_TYPE_TRAINING)
        m.screen = FE_MENU_TRAINING;
}

// ---------------------------------------------------------------------------
// League and career

int32_t controllers() { return g_feMenuScreens.controllers(&s_comp.controllers); }

// Steps 0 and 1 of the league and the career: a fresh work record and
// the controller set-up; 1 once it has gone forward.
int32_t compStart(int32_t &step)
{
    if (step == COMP_INIT) {
        hooks().competitionSetupReset();
        onePlayerRows();
        step = COMP_CONTROLLERS;
        return 0;
    }
    int32_t r = controllers();
    if (r == 1)
        toMenu(&step);
    else if (r == 2)
        step = COMP_SETTINGS;
    return 0;
}

// The career's new club: its picture copied where the club maker reads
// it, the edit mode's modules in, then the maker until it is done.
void clubMaker(int32_t &step)
{
    int32_t &club = s_comp.club;
    if (club == CLUB_COPY) {
        s_comp.clubTexture = uiTexDuplicateIn(CLUB_PICTURE, CLUB_TEXTURE, CLUB_AREA);
        sysSlotClear(CLUB_SLOT);
        sysModuleActivate(CLUB_MODULE_FIRST);
        club = CLUB_RELEASE;
        return;
    }
    if (club == CLUB_RELEASE) {
        // The release keeps what the edit mode's type asks for.
        gameSettings.matchType = FE_MATCH_TYPE_EDIT;
        if (!feCommonRelease() || !fsLoadAllIdle())
            return;
        gameSettings.matchType = FE_MATCH_TYPE_CAREER;
        sysModuleActivate(CLUB_MODULE_MAKER);
        club = CLUB_MAKER;
        return;
    }
    if (hooks().clubMaker() != 1)
        return;
    if (s_comp.clubTexture)
        uiTexRelease(s_comp.clubTexture);
    s_comp.clubTexture = nullptr;
    club = CLUB_COPY;
    toCompetition(&step);
}

// ---------------------------------------------------------------------------
// Training

bool trainingHasExtra() { return feModeLastSubIndex(FE_ITEM_TRAINING) > TRN_SUB_EXTRA + 1; }
// The extra entry's sub-item, or -1 without unlock flag 0.
int32_t trainingExtra() { return trainingHasExtra() ? int32_t(TRN_SUB_EXTRA) : -1; }
// The entry after the extra one (the first of the two match entries).
int32_t trainingMatchEntry() { return trainingHasExtra() ? TRN_SUB_EXTRA + 1 : TRN_SUB_EXTRA; }
bool trainingPushesAtStart(int32_t sub) { return sub == TRN_SUB_SET_PLAYS || sub == trainingExtra(); }

void trainingChoose(int32_t &step)
{
    FeMainMenu &m = menu();
    int32_t sub = m.subItem;
    if (sub == TRN_SUB_FREE || sub == TRN_SUB_DRILLS) {
        step = TRN_CONTROLLERS;
    } else if (trainingPushesAtStart(sub)) {
        int32_t load = m.child == TRN_CHILD_LOAD;
        hooks().trainingPushSubMode(2, sub == TRN_SUB_SET_PLAYS ? 0 : 1, 0, load);
        if (load)
            m.loadKind = sub == TRN_SUB_SET_PLAYS ? TRN_LOAD_SET_PLAYS : TRN_LOAD_EXTRA;
        step = load ? TRN_LOAD : TRN_CONTROLLERS;
    } else {
        feSetupTeamSet(0, 0);
        feSetupTeamSet(1, 0);
        step = TRN_START;
    }
    if (sub == TRN_SUB_DRILLS || trainingPushesAtStart(sub)) {
        feSideLockSet(1);
        feLevelFloorSet(1);
    }
    onePlayerRows();
}

void trainingControllers(int32_t &step)
{
    int32_t r = controllers();
    int32_t sub = menu().subItem;
    if (r == 1) {
        if (trainingPushesAtStart(sub))
            hooks().trainingPopSubMode();
        toMenu(&step);
    } else if (r == 2) {
        step = sub == TRN_SUB_FREE ? TRN_TEAM : TRN_SKIP_SETTINGS;
    }
}

void trainingPlanCheck(int32_t &step)
{
    if (!g_feMenuScreens.needsTeamPlan()) {
        step = TRN_START;
        return;
    }
    feIconSlotsFree();
    uiScreenHeaderDestroy();
    feTeamPlanFlagSet(1);
    mflBuildMatchSquads();
    mflRollPlayerConditions();
    mflTeamTacticsFromDb(0, matchSetup.teamId[0]);
    mflTeamTacticsFromDb(1, matchSetup.teamId[1]);
    tpPlanAppliedClear();
    step = TRN_PLAN;
}

// The chosen entry's conditions and sub-mode, then the match starts.
void trainingStart(int32_t &step)
{
    hooks().trainingConditions();
    uiScreenHeaderDestroy();
    int32_t sub = menu().subItem, first = trainingMatchEntry();
    if (sub == TRN_SUB_DRILLS)
        hooks().trainingPushSubMode(3, 0, 0, 0);
    else if (sub == first)
        hooks().trainingPushSubMode(4, 0, 0, 0);
    else if (sub == first + 1)
        hooks().trainingPushSubMode(1, 0, 0, 0);
    step = TRN_CHOOSE;
    menu().screen = FE_MENU_FINISHED;
}

}  // namespace

int32_t feMenuLoadFlow()
{
    if (!s_comp.loadStarted) {
        g_feSaveOp = menu().loadKind;
        s_comp.loadStarted = 1;
    }
    if (!feSaveStep())
        return 0;
    s_comp.loadStarted = 0;
    menu().loadRequested = 0;
    int32_t result = feSaveResult();
    // The team select reads the word as its own stored-team load.
    g_feSaveOp = 0;
    loadDone(result);
    return 0;
}

int32_t feMenuCupFlow()
{
    CompFlows &c = s_comp;
    if (!c.cupStarted) {
        c.cupStarted = 1;
        c.cupDraw = 0;
        c.cupSettings = 1;
    }
    int32_t r = 0;
    if (c.cupSettings) {
        r = hooks().cupSettingsPanel();
        if (r == 1) {
            toMenu(&c.cupStarted);
        } else if (r == 2) {
            c.cupSettings = 0;
            c.cupDraw = 1;
        }
        return 0;
    }
    if (c.cupDraw) {
        r = hooks().drawPanel();
        if (r == 1) {
            g_fePanelResult = PANEL_RESULT_DRAW_CANCELLED;
            c.cupSettings = 1;
            c.cupDraw = 0;
        } else if (r == 2) {
            c.cupSettings = c.cupDraw = 0;
            toCompetition(&c.cupStarted);
        }
    }
    return 0;
}

int32_t feMenuLeagueFlow()
{
    int32_t &step = s_comp.league;
    int32_t r = 0;
    if (step <= COMP_CONTROLLERS)
        return compStart(step);
    if (step == COMP_SETTINGS) {
        r = hooks().leagueSettingsPanel();
        if (r == 1)
            step = COMP_CONTROLLERS;
        else if (r == 2)
            step = COMP_NEXT;
        return 0;
    }
    r = hooks().drawPanel();
    if (r == 1)
        step = COMP_SETTINGS;
    else if (r == 2)
        toCompetition(&step);
    return 0;
}

int32_t feMenuCareerFlow()
{
    int32_t &step = s_comp.career;
    if (step <= COMP_CONTROLLERS)
        return compStart(step);
    if (step == COMP_NEXT) {
        clubMaker(step);
        return 0;
    }
    int32_t r = hooks().careerSettingsPanel();
    if (r == 1) {
        step = COMP_CONTROLLERS;
    } else if (r == 2) {
        uiScreenHeaderDestroy();
        if (hooks().careerStartChoice() == START_NEW_CLUB)
            step = COMP_NEXT;
        else
            toCompetition(&step);
    }
    return 0;
}

int32_t feMenuTrainingFlow()
{
    int32_t &step = s_comp.training;
    int32_t r = 0;
    switch (step) {
    case TRN_CHOOSE:
        trainingChoose(step);
        return 0;
    case TRN_LOAD:
        menu().screen = FE_MENU_LOAD;
        step = TRN_CONTROLLERS;
        return 0;
    case TRN_CONTROLLERS:
        trainingControllers(step);
        return 0;
    case TRN_TEAM:
        r = g_feMenuScreens.teamSelect();
        if (r == 1)
            step = TRN_CONTROLLERS;
        else if (r == 2)
            step = g_feSaveOp ? TRN_STORED_TEAM : TRN_SETTINGS;
        return 0;
    case TRN_STORED_TEAM:
        r = g_feMenuScreens.storedTeam();
        if (r == 1) {
            step = TRN_TEAM;
        } else if (r == 2) {
            feSetupTeamSet(0, TRN_TEAM_CHOSEN);
            feSetupTeamSet(1, TRN_TEAM_CHOSEN);
            step = TRN_SETTINGS;
        }
        return 0;
    case TRN_SETTINGS:
        r = hooks().trainingSettingsPanel();
        if (r == 1)
            step = TRN_TEAM;
        else if (r == 2)
            step = TRN_PLAN_CHECK;
        return 0;
    case TRN_SKIP_SETTINGS:
        step = TRN_START;
        return 0;
    case TRN_PLAN_CHECK:
        trainingPlanCheck(step);
        return 0;
    case TRN_PLAN:
        if (g_feMenuScreens.teamPlan() != 1)
            return 0;
        feApplyControllerChoices();
        feTeamPlanFlagSet(0);
        step = TRN_START;
        return 0;
    default:
        trainingStart(step);
        return 0;
    }
}

void feCompFlowsReset()
{
    if (s_comp.clubTexture)
        uiTexRelease(s_comp.clubTexture);
    s_comp = CompFlows{};
}
