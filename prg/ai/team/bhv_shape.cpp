// The behaviours that keep computer-run players in their places between
// special tasks: 7 while a keeper holds the ball, 8 the attacking place,
// 12 the ball holder, 14 the chaser of the side in possession, 38 a
// defender stepping up to the opponents' front man and 52 back to the
// middle of his own goal line.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/ai_pending.h"
#include "prg/ai/team/chase.h"
#include "prg/ai/team/team.h"
#include "prg/ai/zones.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/act/act.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_ai_support.h"

// Turns a computer player's current behaviour number into a movement target. A handler, reached
// through aiBehaviourTable, builds a place in the shared scratch target, adjusts it through tx()
// and tz(), and passes it on with submit(). The scratch is not kept per player, so a handler must
// build and submit within one call. Steps and timers do persist, in the player's aiStep and
// aiWork, and step 0 triggers a handler's setup where it has one. Multiplying by aiSign makes
// larger x mean nearer the opponents' goal for either side.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static void countDown(int32_t *w)
{
    if (*w)
        *w -= 1;
}
static void submit(PlayerObject *p) { aiMoveTarget(p, tx(), tz()); }

// ---------------------------------------------------------------------------
// Behaviour 7: while a goalkeeper holds the ball.

static void keeperHoldsDefending(PlayerObject *p, float s)
{
    aiDefendingPlace(p, 0);
    uint8_t f = p->outfield;
    if (f <= 9)
        tx() -= s * 3072.0f;
    else
        tx() = aiLerpTenth(tx(), matchState.defenceLineX[aiSide(p)], 1.0f) - s * 1024.0f;
    if (p->aiWork[1] != 0)
        return;
    // The gap c, how far he may trail the ball, shrinks as outfield rises. With outfield 22 and s
    // * ball x at 4000, g is 2464: a player at 2000 gets step 3, one at 3000 gets step 2.
    float c = f >= 22 ? 1536.0f : f >= 15 ? 4096.0f : f >= 10 ? 8192.0f : 13465.0f;
    float g = s * ballObject.posX - c;
    p->aiStep = g > s * p->posX ? 3 : 2;
    if (p->ballDistSq < 4194304u || std::fabs(p->posZ - tz()) > 4364.5f)
        p->aiStep = 2;
    if (!matchState.keeperHoldsBall)
        p->aiStep = 6;
    p->aiWork[1] = 4;
}

static void keeperHoldsAttacking(PlayerObject *p, float s)
{
    aiAttackingPlace(p, 0);
    int32_t side = aiSide(p);
    if (p->outfield > 9)
        tx() = aiLerpTenth(tx(), matchState.shapeFrontX[side], 1.0f) + s * 2048.0f;
    float l = matchState.defenceLineX[1 - side];
    // Keeps him 512 short of the opponents' defence line. With s = -1 and l = -8000, a target of
    // -7900 gives 7900 > 7488 and is pulled back to -7488.
    if (s * tx() > s * l - 512.0f)
        tx() = l - s * 512.0f;
    if (p->aiWork[1] != 0)
        return;
    p->aiWork[1] = 4;
    int32_t cls = mtAiSup.positionClassOrTactic(p, 0);
    float k = cls == 0 ? 4.0f : cls == 1 ? 2.0f : 1.0f;
    // Measured against the player's own targetX, not the scratch target just built. Class 2 is put
    // back to step 4 by the next test, so its tolerance has no effect.
    p->aiStep = std::fabs(p->posX - p->targetX) < k * 2048.0f ? 5 : 4;
    if (p->ballDistSq < 4194304u || cls == 2 || std::fabs(p->posZ - tz()) > 4364.5f)
        p->aiStep = 4;
    if (!matchState.keeperHoldsBall)
        p->aiStep = 6;
}

static void bhvKeeperHolds(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    p->aiWork[0] += 1;
    countDown(&p->aiWork[1]);
    float s = aiSign(p);
    if (p->aiStep == 0) {
        p->aiWork[0] = p->aiWork[1] = 0;
        p->aiStep = aiOutOfPossession(p) == 0 ? 4 : 2;
    }
    if (matchState.ballOwnerId == p->id || p->actState == ACT_ST_MEET_PASS)
        p->aiStep = 6;
    if (p->aiStep == 2 || p->aiStep == 3)
        keeperHoldsDefending(p, s);
    else if (p->aiStep == 4 || p->aiStep == 5)
        keeperHoldsAttacking(p, s);
    if (p->aiStep == 6) {
        // The target is copied before the behaviour ends and handed on afterwards, so he keeps his
        // existing course instead of the place built this turn.
        float x = p->targetX, z = p->targetZ;
        aiBehaviourEnd(p);
        aiMoveTarget(p, x, z);
        return;
    }
    submit(p);
}

// ---------------------------------------------------------------------------
// Behaviour 8: the attacking place.

int32_t aiForwardMayStay(PlayerObject *p)
{
    float s = aiSign(p);
    if (s * p->posX <= 7961.0f || std::fabs(p->posZ) >= 4392.0f)
        return 0;
    // The flag skips the draw altogether. Without it, if flag 31 gives 0 and aiS gives 40, n is 42
    // and draws below 25 pass.
    if (!aiF(p, 4, 29)) {
        int32_t n = 50 + 5 * aiF(p, 4, 31) - aiS(p, 5, 0, 40) / 5;
        if (mtRandom(n) >= 25)
            return 0;
    }
    return cpuPlayInAttackBand1(p) && matchState.ballOwnerId == 0;
}

static void bhvAttackPlace(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    countDown(&p->aiWork[0]);
    int32_t side = aiSide(p);
    // With the ball lost, a player who is nearest to it or who may not stay gives up this
    // behaviour. Only one who may stay and is not nearest falls through to the attacking place.
    if (aiUrgeAttack(p) == 0 && aiOutOfPossession(p)) {
        bool nearest = aiNearestToBall(side) == p->id;
        if (nearest)
            aiBehaviourEnd(p);
        if (!aiForwardMayStay(p)) {
            aiBehaviourEnd(p);
            aiBendTargetAtSpeed(p);
            return;
        }
        if (nearest) {
            aiBendTargetAtSpeed(p);
            return;
        }
    }
    aiAttackingPlace(p, 0);
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[0] = 4;
        p->aiWork[1] = 0;
    }
    float s = aiSign(p);
    if (gameSettings.matchType != 5) {
        float line = aiPredictedLastLine(1 - side, 50);
        if (s * line < s * tx())
            tx() = line;
    }
    float bx = ballObject.posX, bz = ballObject.posZ;
    // He is outside a wide ball while his target lies inside it, so the direct way would cross the
    // ball's line. For s = 1, ball (6000, 5500), player (5000, 6000) and target z 3000, he is sent
    // to (4208, 6268): behind the ball and still outside it.
    if (cpuPlayDepthBand(p->id) == 4 && (p->posZ >= 0.0f) == (bz >= 0.0f) && std::fabs(bz) > 5160.0f &&
        std::fabs(p->posZ) > std::fabs(bz) && std::fabs(tz()) < std::fabs(bz) && s * p->posX + 1280.0f > s * bx) {
        tx() = bx - s * 1792.0f;
        tz() = bz + (bz >= 0.0f ? 768.0f : -768.0f);
    }
    uint8_t mate = static_cast<uint8_t>(p->aiWork[1]);
    p->aiWork[1] = aiKeepApart(p, 1280.0f, &mate);
    submit(p);
}

// ---------------------------------------------------------------------------
// Behaviour 12: the ball holder.

static void bhvBallHolder(PlayerObject *p)
{
    int32_t side = aiSide(p);
    p->aiPartnerId = 0;
    p->aiRunMode = 4;
    aiScratch.holderSpecialRequest[side] = 0;
    if (p->aiStep != 1) {
        cpuPlanSet(p, 0);
        p->aiWork[2] = p->aiWork[3] = p->aiWork[4] = 0;
        aiScratch.holdCounter[side] = 0;
        p->aiStep = 1;
        cpuDirOrderSet(255);
        actPerceptionRefresh(p, 1);
        // Sampled once when he takes up the role, not on later turns. Behaviour 28 reads it when
        // deciding how far to push towards the last line.
        cpuSides.holderUnpressed[side] = cpuCountOpponentsInLane(p, p->attackGoalAngle) == 0 ? 1 : 0;
        aiScratch.trickFrames[side] = 0;
        cpuGradePassOptions(p);
    }
    if (cpuHasBall(p)) {
        cpuPlanDispatch(p);
        p->aiRunMode = 4;
    } else {
        aiBehaviourEnd(p);
    }
}

// ---------------------------------------------------------------------------
// Behaviour 14: the chaser of the side in possession.

static void bhvChaser(PlayerObject *p)
{
    aiChaseFrameStart(p);
    aiBallChase(p);
    float s = aiSign(p);
    // Applies to a shot under way with the ball loose, more than 4608 from goal and facing well
    // away from it. The bit is added after aiBallChase, so the chase cannot overwrite it.
    if (p->actState == ACT_ST_SHOOT && matchState.ballOwnerId == 0 &&
        mtAngleDiff8(p->facing, p->attackGoalAngle) > 64 &&
        mtDistSqF(p->posX, p->posZ, s * 13465.0f, 0.0f) > 21233664.0f) {
        p->inputHeld |= 0x4000;
        p->inputPressed |= 0x4000;
    }
    if (!actIsNearBallGroup(p) || mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY)
        aiBehaviourEnd(p);
}

// ---------------------------------------------------------------------------
// Behaviour 38: stepping up to the opponents' front man.

static bool hasStrategyCode(int32_t team, uint8_t code)
{
    for (uint8_t c : aiScratch.teamStrategyCodes[team & 1])
        if (c == code)
            return true;
    return false;
}

static void bhvStepUp(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    bool f = hasStrategyCode(aiTeam(p), 10);
    countDown(&p->aiWork[0]);
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[0] = 2;
    }
    if (p->aiStep != 1)
        return;
    float s = aiSign(p), e = matchState.shapeFrontX[1 - aiSide(p)];
    // True while the front man is ahead of him or less than 1024 behind. For s = 1 and e = -6000,
    // a defender at -5500 is sent to -5232, leaving the front man behind him; one at -4500 takes
    // his defending place instead.
    if (s * e + 1024.0f > s * p->posX) {
        tx() = e + s * 768.0f;
        tz() = p->posZ;
        // Side 1 compares its facing with the half turn it attacks along.
        if (std::fabs(p->posX - tx()) > 1280.0f && mtAngleDiff8(p->facing, p->aimDir) <= 32 && p->aiRunMode < 4)
            p->aiRunMode = 4;
    } else {
        aiDefendingPlace(p, 0);
    }
    // Without strategy code 10 he steps up only until the short timer runs out, and the ending
    // turn submits no target. With the code, this handler never ends the behaviour itself.
    if (p->aiWork[0] == 0 && !f) {
        aiBehaviourEnd(p);
        return;
    }
    submit(p);
}

// ---------------------------------------------------------------------------
// Behaviour 52: back to the middle of his own goal line.

static void bhvGoalLine(PlayerObject *p)
{
    if (aiSkipThisFrame(p))
        return;
    tx() = -aiSign(p) * 13465.0f;
    tz() = 0.0f;
    if (aiBehaviourEndTest(p, 52) == 1)
        aiBehaviourEnd(p);
    else
        submit(p);
}

void aiShapeBehavioursInstall()
{
    aiBehaviourTable[7] = bhvKeeperHolds;
    aiBehaviourTable[8] = bhvAttackPlace;
    aiBehaviourTable[12] = bhvBallHolder;
    aiBehaviourTable[14] = bhvChaser;
    aiBehaviourTable[38] = bhvStepUp;
    aiBehaviourTable[52] = bhvGoalLine;
}
