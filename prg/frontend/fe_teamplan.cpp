// The pre-match team plan: the controller snapshot taken on the controller
// screen, whether a fixed player's level or side changed since, and the
// session that runs the team-plan screens from the front end.
#include <cstdlib>

#include "prg/data/option_data.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/uitex.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "shell/shell_modes.h"

namespace {

// Runs the team-plan screens from the front end and decides when they are needed.
// feControllerSnapshot stores the controller rows, feControllerCheckChange latches a relevant
// difference and feNeedsTeamPlan reads and clears that latch. feTeamPlanSession and feVsTeamPlan
// are step machines called until they answer 1: they release the menu, switch to the team-plan
// module, run the session, apply it, and bring the menu module back. Their steps live in s_check
// and s_vsStep, which feTeamPlanReset zeroes.
enum : int32_t {
    ROWS = FE_CONTROLLER_ROWS,
    SLOT_TEAM_PLAN = 4,
    MODULE_TEAM_PLAN = 5,
    MODULE_MENU = 3,
    BACKGROUND_MATCH = 5,
    AREA_MATCH = 10,
    AREA_MENU = 11,
    MATCH_STATE_SHORT_LOAD = 3,
    KIND_MATCH = 0,
    KIND_OTHER = 2,
    KIND_TRAINING_MODE = 3,
    KIND_TRAINING = 4,
    FLAG_PLAIN = 0x10,
    FLAG_HANDED_OVER = 0x30,
    NO_PICTURE = -1,
};

// levels and sides are the snapshot, changed is the latch of the comparison, and step belongs to
// feTeamPlanSession. humanOnSide is set in that session's first step and cleared in its last.
struct TeamPlanCheck {
    uint8_t levels[ROWS];
    int8_t sides[ROWS];
    uint8_t changed;
    int32_t humanOnSide;
    uint8_t step;
    int32_t handedOver;   // the main menu's team-plan flag
};
TeamPlanCheck s_check;
int32_t s_vsStep;   // the pre-match menu's team-plan row

// The sign of side tells the two teams apart, so the magnitude alone shows whether the controller
// belongs to a player on either.
bool onSide(const ControllerRow &r) { return std::abs(r.side) == FE_SIDE_PLAYER; }

bool fixedPlayerOnSide()
{
    for (const ControllerRow &r : g_feControllers.rows)
        if (r.level == 0 && onSide(r))
            return true;
    return false;
}

// The system mode decides first; matchType counts only outside the match and training modes, where
// a training match gives 4 and the rest give 2.
int32_t sessionKind()
{
    int32_t mode = sysModeGet(0);
    if (mode == SYS_MODE_MATCH)
        return KIND_MATCH;
    if (mode == SYS_MODE_TRAINING)
        return KIND_TRAINING_MODE;
    return gameSettings.matchType == FE_MATCH_TYPE_TRAINING ? KIND_TRAINING : KIND_OTHER;
}

// The background picture when its texture is in, else none.
int32_t sessionPicture()
{
    int32_t picture = feBackgroundPicture();
    return picture && uiTexFind(uint32_t(picture)) ? picture : NO_PICTURE;
}

// Each controller's player keeps the position his slot chose in the plan.
void positionsBack()
{
    for (int32_t slot = 0; slot < MT_PAD_SLOTS; slot++) {
        // Slot and port number different profiles: slot 2 on port 1 copies the position copy of
        // profile 2 into the position of profile 1. A port out of range or a missing profile skips
        // the slot.
        uint8_t port = mtPadSlots[slot].port;
        const uint8_t *from = optUserProfile(slot);
        uint8_t *to = port < MT_PAD_PORTS ? optUserProfile(port) : nullptr;
        if (from && to)
            to[FE_PROFILE_POSITION] = from[FE_PROFILE_POSITION_COPY];
    }
}

}  // namespace

void feControllerSnapshot()
{
    for (int32_t k = 0; k < ROWS; k++) {
        s_check.levels[k] = g_feControllers.rows[k].level;
        s_check.sides[k] = g_feControllers.rows[k].side;
    }
}

void feControllerCheckChange()
{
    // Once latched, the change stays until feNeedsTeamPlan takes it, even if the row goes back to
    // its old state.
    if (s_check.changed)
        return;
    for (int32_t k = 0; k < ROWS; k++) {
        const ControllerRow &r = g_feControllers.rows[k];
        // Judged by the row as it is now: going from level 2 to level 0 on a side counts, going
        // from level 0 to level 2 does not.
        if (r.level == 0 && onSide(r) && (s_check.levels[k] != 0 || s_check.sides[k] != r.side))
            s_check.changed = 1;
    }
}

// Clears the latch whatever the answer, so a second call answers 0 until another change is found.
// A change whose player has since left his side answers 0 too.
int32_t feNeedsTeamPlan()
{
    int32_t need = s_check.changed && fixedPlayerOnSide() ? 1 : 0;
    s_check.changed = 0;
    return need;
}

void feUpdateHumanOnSide() { s_check.humanOnSide = fixedPlayerOnSide() ? 1 : 0; }
int32_t feHumanOnSide() { return s_check.humanOnSide; }
void feClearHumanOnSide() { s_check.humanOnSide = 0; }
// Nonzero makes feTeamPlanSession pass FLAG_HANDED_OVER. The flag outlives the session and stays
// until it is set again or feTeamPlanReset runs.
void feTeamPlanFlagSet(int32_t on) { s_check.handedOver = on; }

int32_t feTeamPlanSession()
{
    switch (s_check.step) {
    case 0:
        feUnbindMenuButtons();
        sysSlotClear(SLOT_TEAM_PLAN);
        feUpdateHumanOnSide();
        feSetHelpBarKind(FE_HELP_DESTROY);
        s_check.step = 1;
        return 0;
    case 1: {
        // The match area is used only in match mode with the match flow in state 3; otherwise the
        // resources go to the menu's area.
        bool inMatch = sysModeGet(0) == SYS_MODE_MATCH && mflMatchMainState() == MATCH_STATE_SHORT_LOAD;
        const int32_t areas[2] = {inMatch ? AREA_MATCH : AREA_MENU, inMatch ? AREA_MATCH : AREA_MENU};
        tpLoadUiResources(areas);
        s_check.step = 2;
        return 0;
    }
    case 2:
        sysModuleActivate(MODULE_TEAM_PLAN);
        s_check.step = 3;
        return 0;
    case 3:
        s_check.step = 4;
        return 0;
    case 4:
        if (!fsLoadAllIdle())
            return 0;
        // The kind sits in the low bits and the flag above it: a training match with the flag
        // handed over gives 4 | 0x30 = 0x34, a plain match 0x10.
        tpSessionBegin(uint32_t(sessionKind() | (s_check.handedOver ? FLAG_HANDED_OVER : FLAG_PLAIN)),
                       sessionPicture());
        s_check.step = 5;
        return 0;
    case 5:
        if (!tpSessionRun())
            return 0;
        tpApplyAndClose();
        sysSlotClear(SLOT_TEAM_PLAN);
        s_check.step = 6;
        return 0;
    case 6:
        sysModuleActivate(MODULE_MENU);
        s_check.step = 7;
        return 0;
    case 7:
        if (fsLoadAllIdle())
            s_check.step = 8;
        return 0;
    default:
        feClearHumanOnSide();
        feBindMenuButtons();
        // Comes after tpApplyAndClose, so the positions copied are those the plan ended with.
        positionsBack();
        s_check.step = 0;
        return 1;
    }
}

// The pre-match menu's team plan: a whole session of kind 2 over the
// line-up scene, after which the scene's players take the edited line-ups.
int32_t feVsTeamPlan(void (*applyLineups)())
{
    switch (s_vsStep) {
    case 0:
        // Polled until the cover is up, so the line-up screen is taken down behind it.
        if (!uiCoverScreen(feBackgroundPicture()))
            return 0;
        feUnbindMenuButtons();
        feTicker(0);   // the screen's help line goes with it
        feVsScreenDestroy();
        feSetHelpBarKind(FE_HELP_DESTROY);
        feBackgroundSet(BACKGROUND_MATCH);
        sysSlotClear(SLOT_TEAM_PLAN);
        s_vsStep = 1;
        return 0;
    case 1: {
        const int32_t areas[2] = {AREA_MENU, AREA_MENU};
        tpLoadUiResources(areas);
        s_vsStep = 2;
        return 0;
    }
    case 2:
        sysModuleActivate(MODULE_TEAM_PLAN);
        s_vsStep = 3;
        return 0;
    case 3:
        // The HUD loader is stepped only on calls that find the file loads idle, and the session
        // waits for both.
        if (!fsLoadAllIdle() || !mflHudLoaders()->loadStep())
            return 0;
        tpSessionBegin(KIND_OTHER, sessionPicture());
        s_vsStep = 4;
        return 0;
    case 4:
        if (!tpSessionRun())
            return 0;
        tpApplyAndClose();
        sysSlotClear(SLOT_TEAM_PLAN);
        s_vsStep = 5;
        return 0;
    case 5:
        sysModuleActivate(MODULE_MENU);
        s_vsStep = 6;
        return 0;
    case 6:
        if (!fsLoadAllIdle())
            return 0;
        // The line-ups are applied before the screen is rebuilt, so the rebuilt screen comes after
        // the edit. A null callback is allowed.
        if (applyLineups)
            applyLineups();
        feVsScreenBuild();
        feTicker(1);
        feBindMenuButtons();
        s_vsStep = 7;
        return 0;
    // The buttons are already bound here; only the cover still has to go.
    default:
        if (!uiUncoverScreen())
            return 0;
        s_vsStep = 0;
        return 1;
    }
}

void feTeamPlanReset()
{
    s_check = TeamPlanCheck{};
    s_vsStep = 0;
}
