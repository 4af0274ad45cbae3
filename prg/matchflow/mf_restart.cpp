// The match restart and the team sheets' reset (see mf_restart.h).
#include "prg/matchflow/mf_restart.h"

#include <cstring>

#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/data/gamedb.h"
#include "prg/data/db_records.h"
#include "prg/data/fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/match.h"
#include "prg/match/core/preplay.h"
#include "prg/match/core/records.h"
#include "prg/match/people/looks.h"
#include "prg/match/present/trail.h"
#include "prg/match/record/stats.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_emblem_page.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/matchflow/mf_models.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_team_change.h"
#include "prg/venue/venue.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/scene/scene.h"
#include "prg/sound/sound.h"

// Runs the match restart as a set of step counters that a caller advances by calling
// mflMatchRestartStep until it returns 1. That function switches the scene off, tears it down
// through mflRestartUnloadStep, prepares the match with prepareAgain, then loads resources,
// holding its step while the file loader is busy. Whether the venue survives depends on the
// fixture's conditions being equal before and after they are rolled again. s_venueReload carries
// that decision from prepareAgain to step 3, which finishes the reload. The hooks are optional and
// are skipped when null.
uint8_t mflRestartVenueFlag;

namespace {

enum : int32_t { TEAM_PLAN_MODULE_SLOT = 4, LOADING_MODULE = 3, USER_TEAM_A = 289, USER_TEAM_B = 290 };
enum : int32_t { CONDITIONS = 5, PLAN_IMPORT_LINEUP = 2, SUBS = 7 };
// The venue's team data are reloaded into heap area 11, which the break
// menu has given back by now; the area goes once the objects hold them.
enum : int32_t { VENUE_RELOAD_AREA = 11, VENUE_DEFAULT_AREA = 0 };

// s_thirdStep belongs to unload step 3: 0 while the HUD resources are being released, 1 once the
// emblem page's turn has come.
int32_t s_step, s_unloadStep, s_thirdStep;

// The fixture's conditions the venue depends on: stadium, time of day,
// weather and both supporter levels.
void conditions(uint8_t out[CONDITIONS])
{
    out[0] = matchSetup.stadium;
    out[1] = matchSetup.timeOfDay;
    out[2] = matchSetup.weather;
    out[3] = matchSetup.supporterLevel[0];
    out[4] = matchSetup.supporterLevel[1];
}
uint8_t s_venueReload;
uint8_t s_conditions[CONDITIONS];

// Step 1 of the reduced teardown: what the scene showed leaves, the venue,
// motion banks 1 and 2 and the menu resources stay.
void unloadScene()
{
    mflSceneEnd();
    mflModelsOff();
    mtPlayerModelsRemove();
    mtKitTexturesRelease();
    ballModelFree();
    motFreeBank(3);
    mtSetPeriod(0);
    mflPlayersShownClear();
    // Bank 3 was freed above, so the players are put on the rest motion before anything steps them
    // again.
    for (PlayerObject &p : motPlayers)
        motStart(p.motion.get(), MOT_ID_REST, 0.0f);
}

bool teamsUnchanged()
{
    // Compared side by side, so the same two teams with their sides swapped count as changed.
    return matchSetup.teamId[0] == mflBreak.teams[0] && matchSetup.teamId[1] == mflBreak.teams[1];
}

bool userTeamPlays()
{
    for (uint16_t t : matchSetup.teamId)
        if (t == USER_TEAM_A || t == USER_TEAM_B)
            return true;
    return false;
}

// Step 2 once the reduced teardown is done: the sheets, the statistics, the
// conditions and what becomes of the venue.
void prepareAgain()
{
    // After a team change the match is prepared in full and the stored plans come last. Otherwise
    // the sheets are reset first, so the hook already finds empty substitution lists.
    if (mflTeamChangeDone()) {
        if (mflPrepareMatchOf)
            mflPrepareMatchOf();
        mflApplyStoredPlans();
    } else {
        mflRestartSheetsReset();
        if (mflPrepareMatchAgainOf)
            mflPrepareMatchAgainOf();
    }
    mtStatsStop();
    mtStatsStart();
    sndAmbienceEnd();
    sndCommentarySessionEnd();
    trailEnd();
    // The snapshot has to come before the roll. In a shoot-out, or without the roll hook, nothing
    // is rolled in between, so the two sets match and the venue stays.
    uint8_t before[CONDITIONS];
    conditions(before);
    if (gameSettings.matchType != MFL_GAME_SHOOTOUT && mflConditionsRollOf)
        mflConditionsRollOf();
    conditions(s_conditions);
    if (std::memcmp(before, s_conditions, CONDITIONS) == 0) {
        mflVenueKept = 1;
        // A kept venue still holds the old teams' data, so new teams need a reload; teams 289 and
        // 290 force one even when they are unchanged. The heap area has to exist and be selected
        // before the reload starts, and step 3 gives it back.
        if (!teamsUnchanged() || userTeamPlays()) {
            if (!memAreaExists(VENUE_RELOAD_AREA))
                memAreaCreateClosed(VENUE_RELOAD_AREA);
            scnVenueSetLoadHeapArea(VENUE_RELOAD_AREA);
            scnVenueSetupTeams();
            scnVenueReload();
            s_venueReload = 1;
        } else {
            objCreateDefaultSet();
        }
    } else {
        scnVenueEnd();
        mflVenueKept = 0;
    }
    // Set on both paths; mflVenueKept is what tells a kept venue from an ended one.
    mflRestartVenueFlag = 1;
}

}  // namespace

void (*mflPrepareMatchOf)();
void (*mflPrepareMatchAgainOf)();
void (*mflConditionsRollOf)();
void (*mflRestartResourcesLoadOf)(int32_t);
void (*mflShootoutKitsLoadOf)();

void mflRestartStepsReset()
{
    s_step = 0;
    s_unloadStep = 0;
    s_thirdStep = 0;
}

int32_t mflRestartStep() { return s_step; }

// Performs at most one stage a call. The counter stays at 3 when it returns 1, so it has to be put
// back to 0 before another teardown, as step 1 of the restart does.
int32_t mflRestartUnloadStep()
{
    switch (s_unloadStep) {
    case 0:
        s_unloadStep = 1;
        mtPhaseSet(MT_LEVEL_STEP, 0);
        return 0;
    case 1:
        // The scene is unloaded only after the commentary reports its end; until then the call
        // repeats this stage.
        if (!mflCommentaryEndStep())
            return 0;
        unloadScene();
        s_unloadStep = 2;
        return 0;
    case 2:
        s_thirdStep = 0;
        mflEmblemLoaders()->pageReleaseReset();
        s_unloadStep = 3;
        return 0;
    case 3:
        if (s_thirdStep == 0) {
            if (mflHudLoaders()->resourcesRelease())
                s_thirdStep = 1;
            return 0;
        }
        // The page release is stepped first, and the loader is asked only once that reports done;
        // both must hold in the same call.
        if (!mflEmblemLoaders()->pageReleaseStep() || !fsLoadAllIdle())
            return 0;
        return 1;
    default:
        s_unloadStep = 0;
        return 0;
    }
}

int32_t mflMatchRestartStep()
{
    switch (s_step) {
    case 0:
        mdlEnable(0);
        objEnable(0);
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_INTRO);
        sysSlotDeactivate(TEAM_PLAN_MODULE_SLOT);
        sysModuleActivate(LOADING_MODULE);
        s_step = 1;
        return 0;
    case 1:
        if (!fsLoadAllIdle())
            return 0;
        // Cleared for this run: a reload flag left from an earlier restart would make step 3
        // destroy a heap area that this run never created.
        s_unloadStep = 0;
        s_venueReload = 0;
        s_step = 2;
        return 0;
    case 2: {
        // The teardown runs with the teams of the break's start.
        uint16_t now[2] = {matchSetup.teamId[0], matchSetup.teamId[1]};
        // The teardown takes several calls, so the swap is made and undone within each one.
        // Between calls, and in prepareAgain, matchSetup therefore holds the current teams, which
        // teamsUnchanged relies on.
        matchSetup.teamId[0] = mflBreak.teams[0];
        matchSetup.teamId[1] = mflBreak.teams[1];
        int32_t done = mflRestartUnloadStep();
        matchSetup.teamId[0] = now[0];
        matchSetup.teamId[1] = now[1];
        if (!done)
            return 0;
        prepareAgain();
        s_step = 3;
        return 0;
    }
    case 3:
        if (!fsLoadAllIdle())
            return 0;
        // The objects are refreshed only when the loader is idle, and the area goes after that,
        // since the loaded data lie in it. Later venue loads then use area 0 again.
        if (s_venueReload) {
            scnVenueRefreshObjects();
            memAreaDestroy(VENUE_RELOAD_AREA);
            scnVenueSetLoadHeapArea(VENUE_DEFAULT_AREA);
        }
        s_step = 4;
        return 0;
    case 4:
        if (mflRestartResourcesLoadOf)
            mflRestartResourcesLoadOf(gameSettings.matchType == MFL_GAME_SHOOTOUT);
        // The hook receives 1 for a shoot-out and 0 otherwise; step 5 waits for what it loads.
        s_step = 5;
        return 0;
    case 5:
        if (!fsLoadAllIdle())
            return 0;
        if (gameSettings.matchType == MFL_GAME_SHOOTOUT && mflShootoutKitsLoadOf)
            mflShootoutKitsLoadOf();
        s_step = 6;
        gameSettings.currentPeriod = 0;
        return 1;
    // Further calls keep answering 1 until mflRestartStepsReset puts the counter back to 0.
    case 6:
        gameSettings.currentPeriod = 0;
        return 1;
    default:
        s_step = 0;
        return 0;
    }
}

void mflRestartSheetsReset()
{
    for (int32_t side = 0; side < 2; side++) {
        TeamSheet &sh = g_teamSheet[side];
        // 255 in all four fields marks an empty substitution entry.
        for (int32_t k = 0; k < SUBS; k++)
            sh.subs[k] = TeamSubEntry{255, 255, 255, 255};
        matchState.subsPending[side] = 0;
        matchState.subsMade[side] = 0;
        // Read before the import and written back after it, so the imported plan cannot change the
        // active slot. A side without a stored plan still has its substitutions cleared.
        uint8_t active = g_teamTactics[side].activeSlot;
        if (const TeamPlanRecord *plan = dbTeamPlanRecord(matchSetup.teamId[side]))
            dbTeamPlanImport(side, &plan->body, PLAN_IMPORT_LINEUP);
        g_teamTactics[side].activeSlot = active;
    }
}
