// Stand-ins for the match phases subsystem and its neighbours: the top states
// not built yet (their players stand still), the phases whose handlers are
// not built yet (the slot phases that run the runner's phase stand-in), and the replay
// phase (11): it keeps the highlight its replay kind asks for, after a goal
// scene it counts the goal and places the teams for the kick-off, after a
// restart's replay it returns to the restart.
#include <cmath>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/record/highlight.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/rules/rules.h"
#include "prg/match/standin/stand_states.h"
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

// A foul whose spot lies in the offender's penalty area (the one the fouled
// player attacks): it leads to a penalty.
static bool foulInOffenderArea()
{
    const PlayerObject *v = &motPlayers[mtPlayerIdOr1(matchState.secondActorId)];
    int32_t area = mtInPenaltyArea(matchState.stoppageX, matchState.stoppageZ);
    return area != 0 && area == (v->side ? -1 : 1);
}

// The importance of a near miss's clip (the goal-kick replay): the
// ball's speed as it went out in steps of 768, plus 30 after a cross, 20
// after a kick-off or 10, at most 40; at least 30 when it went out low and
// close to the middle of the goal, at most 29 when high or wide.  The
// replay's contact byte is the ball's contact kind as it crossed the line
// (lastOutKind, kept by the goal line when the restart was decided): a
// cross (3) or a kick-off (12) that runs out untouched keeps its kind.
static uint8_t nearMissPriority()
{
    const BallObject &b = ballObject;
    int32_t p = b.outSpeed / 768 + (b.lastOutKind == 3 ? 30 : b.lastOutKind == 12 ? 20 : 10);
    if (p > 40)
        p = 40;
    float y = matchState.stoppageY, z = std::fabs(matchState.stoppageZ);
    if (y > -880.0f && z < 1195.0f && p < 30)
        p = 30;
    if ((y < -1648.0f || z > 2987.0f) && p > 29)
        p = 29;
    return uint8_t(p);
}

// The importance of a foul's clip: 55 when the foul earned a card (card
// value 1 or 2); else 35 when the ball lies within 5160 of the middle and
// beyond 9241 toward the offender's own goal; else 10.
static uint8_t foulPriority()
{
    const PlayerObject *off = &motPlayers[mtPlayerIdOr1(matchState.kickerId)];
    float along = off->side ? -ballObject.posX : ballObject.posX;
    if (matchState.foulKind == 1 || matchState.foulKind == 2)
        return 55;
    return std::fabs(ballObject.posZ) < 5160.0f && along < -9241.0f ? 35 : 10;
}

// What the replay keeps of the play it is about to show, as the replay
// system's begin does: the goal (kind 0) with its scorer, a near miss
// before a goal kick (2) and a corner (3) when the restart asked for it,
// and a foul (4).
static void replayBeginHighlight(uint8_t kind)
{
    switch (kind) {
    case 0: mtHighlightRecord(rplRing(), matchState.kickerId, 90, 0); break;
    case 2:
        if (matchState.nearMiss)
            mtHighlightRecord(rplRing(), MT_NO_ACTOR, nearMissPriority(), 1);
        break;
    case 3:
        if (matchState.nearMiss)
            mtHighlightRecord(rplRing(), MT_NO_ACTOR, 20, 2);
        break;
    case 4: mtHighlightRecord(rplRing(), MT_NO_ACTOR, foulPriority(), 6); break;
    default: break;
    }
}

// The replay (phase 11) without the replay system: the begin keeps the
// highlight its kind asks for; after a goal scene the goal counts and the
// teams and the ball are placed for the kick-off at once; after a
// restart's replay (kind 1 offside, 2 goal kick, 3 corner, 4 foul) two
// seconds pass and the restart its kind names goes on.
void mtStandReplayPhase()
{
    uint8_t kind = rplKindGet();
    // A replay disarms the recorder (a restart's kick arms it again).
    matchState.stoppageHold = 0;
    if (kind < 1 || kind > 4) {
        if (kind == 0)
            replayBeginHighlight(0);
        goalCount();
        mtKickoffPlaceAll();
        ballResetToCentre();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
        return;
    }
    if (mtPhaseGet(MT_LEVEL_STEP) == 0) {
        replayBeginHighlight(kind);
        matchState.stoppageFrames = 0;
        mtPhaseSet(MT_LEVEL_STEP, 1);
        return;
    }
    matchState.stoppageFrames += 1;
    if (matchState.stoppageFrames < 2 * int32_t(gameSettings.frameRate))
        return;
    matchState.stoppageFrames = 0;
    rplKindSet(0);
    static const uint8_t phaseOf[5] = {0, MT_PHASE_OFFSIDE, MT_PHASE_GOAL_KICK, MT_PHASE_CORNER, MT_PHASE_FREE_KICK};
    static const uint8_t stepOf[5] = {0, 2, 5, 3, 0};
    uint8_t phase = kind == 4 && foulInOffenderArea() ? uint8_t(MT_PHASE_PENALTY) : phaseOf[kind];
    mtPhaseSet(MT_LEVEL_PHASE, phase);
    mtPhaseSet(MT_LEVEL_STEP, stepOf[kind]);
}

// A slot phase whose handler is not built yet: it notes the call and runs
// what an empty slot ran (the runner's phase stand-in, or nothing).
static void standSlotPhase()
{
    mtStandCalls.calls[MT_FAMILY_PHASES] += 1;
    mtStandCalls.lastName = "phsPhase";
    mtPhaseStandInRun();
}

// The shoot-out run-up's camera cue without the camera director: the run-up
// is cued at once (the taker waits on the cue; his own state then aims,
// runs up and strikes, and the keeper dives).
void mtStandShootoutShotCue()
{
    if (mtPhaseGet(MT_LEVEL_STEP) == 5 && mtCam.shotCueGet() == 0)
        mtCam.shotCueSet(1);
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

void mtStandPhaseSlotsInstall()
{
    mtPhaseSlotSet(MT_PHASE_GOAL, standGoalPhase);
    mtPhaseSlotSet(MT_PHASE_PERIOD_END, mtPhasePeriodEnd);
    mtPhaseSlotSet(MT_PHASE_FOUL, mtPhaseFoul);
    mtPhaseSlotSet(MT_PHASE_SUBSTITUTION, mtPhaseSubstitution);
}

MtPhaseFn mtStandPhaseFor(int phase)
{
    if (phase == MT_PHASE_PERIOD_END)
        return mtPhasePeriodEnd;
    // The engine's own foul and substitution phases.
    if (phase == MT_PHASE_FOUL)
        return mtPhaseFoul;
    if (phase == MT_PHASE_SUBSTITUTION)
        return mtPhaseSubstitution;
    return standSlotPhase;
}
