// Stand-in for the team AI services of the actor update.  The behaviours
// write no input (the computer players stand still on their input words),
// a behaviour change is the match's own, and the nearest-two search is
// plain geometry.
#include "prg/match/actors.h"
#include "prg/match/ai_support.h"
#include "prg/match/geometry.h"
#include "prg/match/records.h"
#include "prg/match/svc_actors.h"
#include "prg/motion/actor.h"

static void standTeamStep() {}
static void standDispatch(PlayerObject *, int32_t) {}
static void standPlanStep(PlayerObject *) {}
// The two shown players of the side nearest the point, by plain geometry.
static void standNearestTwo(int32_t side, float x, float z, int32_t)
{
    uint8_t *out = matchState.sideChasers[side ? 1 : 0];
    out[0] = out[1] = MT_NO_ACTOR;
    float d0 = 0.0f, d1 = 0.0f;
    uint8_t first = side ? 12 : 1;
    for (int k = 0; k < 11; k++) {
        const PlayerObject *p = &motPlayers[first + k];
        if (!mtActorShown(p) || p->actState == 255)
            continue;
        float d = mtDistSqF(p->posX, p->posZ, x, z);
        if (out[0] == MT_NO_ACTOR || d < d0) {
            out[1] = out[0];
            d1 = d0;
            out[0] = p->id;
            d0 = d;
        } else if (out[1] == MT_NO_ACTOR || d < d1) {
            out[1] = p->id;
            d1 = d;
        }
    }
}

static int32_t standAiLevel() { return 0; }

static const MtTeamAiService s_quiet = {standTeamStep, standDispatch, aiBehaviourChange, standPlanStep, standNearestTwo,
                                        standAiLevel};
MtTeamAiService mtTeamAi = s_quiet;

void mtTeamAiServiceSet(const MtTeamAiService *svc)
{
    MtTeamAiService mine = svc ? *svc : s_quiet;
    if (!mine.teamStep) mine.teamStep = s_quiet.teamStep;
    if (!mine.behaviourDispatch) mine.behaviourDispatch = s_quiet.behaviourDispatch;
    if (!mine.behaviourChange) mine.behaviourChange = s_quiet.behaviourChange;
    if (!mine.onBallPlanStep) mine.onBallPlanStep = s_quiet.onBallPlanStep;
    if (!mine.nearestTwoToPoint) mine.nearestTwoToPoint = s_quiet.nearestTwoToPoint;
    if (!mine.aiLevel) mine.aiLevel = s_quiet.aiLevel;
    mtTeamAi = mine;
}
