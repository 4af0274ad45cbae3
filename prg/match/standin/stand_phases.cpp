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
#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/match_small.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/people.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/rules/shootout.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_sound.h"
#include "prg/match/rules/rules.h"
#include "prg/match/standin/stand_states.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

void mtStandTopState(PlayerObject *player)
{
    mtStandNote(MT_FAMILY_PHASES, "phsTopState", player);
    player->speed = 0;
}

// A goal that ends the match (in extra time under the golden-goal rule, or
// in a match type where every extra-time goal does): as the replay's end
// does, the players stay where the replay found them, each waits a second
// and up to one more and stands, and walks off; the ball rests where it
// lies; the period ends at once.
static void goalEndsMatch()
{
    int32_t fps = gameSettings.frameRate;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        PlayerObject *p = &motPlayers[id];
        p->waitFrames = uint8_t(fps + mtRandom(fps));
        motBlendTo(p->motion.get(), MOT_ID_STAND, 0.0f, 10);
        p->actState = ACT_ST_PERIOD_END;
        p->actSub = 0;
    }
    ballRestAt(ballObject.posX, ballObject.posZ);
    mtSnd.replayEnded();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    mtReqHudVisible(0);
    mtReqPlayerMarkers(0);
}

// The replay (phase 11) without the replay system: the begin keeps the
// highlight its kind asks for; after a goal scene the goal counts, the
// teams and the ball are placed for the kick-off at once (or, when the goal
// ends the match, the period ends) and the replay's end is marked for the
// commentary; after a
// restart's replay (kind 1 offside, 2 goal kick, 3 corner, 4 foul) two
// seconds pass and the restart its kind names goes on.
void mtStandReplayPhase()
{
    uint8_t kind = rplKindGet();
    // A replay disarms the recorder (a restart's kick arms it again).
    matchState.stoppageHold = 0;
    if (kind < 1 || kind > 4) {
        if (kind == 0)
            mtHighlightReplayBegin(0);
        mtKickoffSideAfterGoal();
        if (mtGoldenGoalPeriod()) {
            goalEndsMatch();
            return;
        }
        mtKickoffPlaceAll();
        ballResetToCentre();
        // As a replay's end does: the goal commentary waits for the mark.
        mtSnd.replayEnded();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
        return;
    }
    if (mtPhaseGet(MT_LEVEL_STEP) == 0) {
        mtHighlightReplayBegin(kind);
        matchState.stoppageFrames = 0;
        mtPhaseSet(MT_LEVEL_STEP, 1);
        return;
    }
    matchState.stoppageFrames += 1;
    if (matchState.stoppageFrames < 2 * int32_t(gameSettings.frameRate))
        return;
    matchState.stoppageFrames = 0;
    rplKindSet(0);
    // The foul replay's end follows the foul scene up: a player carried off
    // goes to his wait beside the pitch (otherwise he stays where the
    // stretcher left him, in its pose, until a restart's hand-over).
    if (kind == 4 && matchHandlers.foulReplayFollowUp)
        matchHandlers.foulReplayFollowUp();
    static const uint8_t phaseOf[5] = {0, MT_PHASE_OFFSIDE, MT_PHASE_GOAL_KICK, MT_PHASE_CORNER, MT_PHASE_FREE_KICK};
    static const uint8_t stepOf[5] = {0, 2, 5, 3, 0};
    uint8_t phase = kind == 4 && mtFoulInOffenderArea() ? uint8_t(MT_PHASE_PENALTY) : phaseOf[kind];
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

// A goal without the phases subsystem: the goal counts; three seconds later
// the teams and the ball are placed for the kick-off.
static void standGoalPhase()
{
    if (mtPhaseGet(MT_LEVEL_STEP) == 0) {
        mtKickoffSideAfterGoal();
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
