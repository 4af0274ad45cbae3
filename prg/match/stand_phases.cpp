// Stand-ins for the match phases subsystem and its neighbours: the top states
// not built yet (their players stand still), the phases whose handlers are
// not built yet (the end of a period (10), the injury stops (15, 16) and
// the slot phases that run the runner's phase stand-in), and the replay
// phase (11) that follows a goal scene: it counts the goal and places the
// teams for the kick-off.
#include "prg/match/ball.h"
#include "prg/match/kickoff.h"
#include "prg/match/match.h"
#include "prg/match/rules.h"
#include "prg/match/stand_states.h"
#include "prg/motion/actor.h"

void mtStandTopState(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_PHASES, "phsTopState", player);
    player->speed = 0;
}

// The goal counts for the side that attacks the goal it went into: the
// scorer's, or the other side after an own goal.  The statistics count it
// (in the frame the goal was given); here the conceding side gets the ball.
static void goalCount()
{
    uint8_t id = matchState.kickerId;
    const PlayerObject *scorer = &motPlayers[id >= 1 && id < MOT_ACTOR_COUNT ? id : 1];
    int32_t team = (scorer->team & 1) ^ (matchState.ownGoal ? 1 : 0);
    // The conceding side kicks off.
    int32_t concedingSide = (team ^ 1) ^ (gameSettings.endsSwapped & 1);
    matchState.ballHolderId = static_cast<uint8_t>(concedingSide ? 22 : 11);
}

// The replay after a goal scene: the goal counts; the teams and the ball are
// placed for the kick-off at once (no replay is shown).
void mtStandReplayPhase()
{
    goalCount();
    mtKickoffPlaceAll();
    ballResetToCentre();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
}

// A slot phase whose handler is not built yet: it notes the call and runs
// what an empty slot ran (the runner's phase stand-in, or nothing).
static void standSlotPhase()
{
    mtStandCalls.calls[MT_FAMILY_PHASES] += 1;
    mtStandCalls.lastName = "phsPhase";
    mtPhaseStandInRun();
}

// End of a period: two seconds after the whistle the match flow's break
// takes over (GameSettings.matchEnded).
static void mtPhasePeriodEnd()
{
    if (mtPhaseGet(MT_LEVEL_STEP) == 0) {
        matchState.stoppageFrames = 0;
        mtPhaseSet(MT_LEVEL_STEP, 1);
        return;
    }
    if (gameSettings.matchEnded)
        return;
    matchState.stoppageFrames += 1;
    if (matchState.stoppageFrames >= 2 * gameSettings.frameRate)
        gameSettings.matchEnded = 1;
}

// A goal without the phases subsystem: the goal counts; three seconds later
// the teams and the ball are placed for the kick-off.
static void standGoalPhase()
{
    if (mtPhaseGet(MT_LEVEL_STEP) == 0) {
        goalCount();
        matchState.stoppageFrames = 0;
        mtPhaseSet(MT_LEVEL_STEP, 1);
        return;
    }
    matchState.stoppageFrames += 1;
    if (matchState.stoppageFrames < 3 * gameSettings.frameRate)
        return;
    mtKickoffPlaceAll();
    ballResetToCentre();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
}

// Injury stop (15) and the stop after a foul with an injury (16): no scene
// yet; the pending restart resumes at its step after the injury check.
static void phsPhaseInjury()
{
    static const uint8_t phaseOf[] = {MT_PHASE_FREE_KICK, MT_PHASE_THROW_IN, MT_PHASE_CORNER, MT_PHASE_PENALTY,
                                      MT_PHASE_OFFSIDE,   MT_PHASE_GOAL_KICK, MT_PHASE_KICKOFF};
    uint8_t k = matchState.pendingRestart;
    mtPhaseSet(MT_LEVEL_PHASE, k < sizeof phaseOf ? phaseOf[k] : uint8_t(MT_PHASE_THROW_IN));
    mtPhaseSet(MT_LEVEL_STEP, 3);
}

void mtStandPhaseSlotsInstall()
{
    mtPhaseSlotSet(MT_PHASE_INJURY, phsPhaseInjury);
    mtPhaseSlotSet(MT_PHASE_AFTER_FOUL, phsPhaseInjury);
    mtPhaseSlotSet(MT_PHASE_GOAL, standGoalPhase);
    mtPhaseSlotSet(MT_PHASE_PERIOD_END, mtPhasePeriodEnd);
}

MtPhaseFn mtStandPhaseFor(int phase)
{
    if (phase == MT_PHASE_PERIOD_END)
        return mtPhasePeriodEnd;
    if (phase == MT_PHASE_INJURY || phase == MT_PHASE_AFTER_FOUL)
        return phsPhaseInjury;
    return standSlotPhase;
}
