// The restart behaviours: 1 the general restart (corners, and everybody
// after the restart placement), 2 the free kick, 3 the throw-in, 4 the goal
// kick, 5 the penalty shoot-out and 6 the penalty kick.  Each re-runs its
// restart's target routine on the player's turns while the restart lasts
// and ends itself when the restart is over.
#include <cmath>

#include "prg/ai/ai_local.h"
#include "prg/ai/counts.h"
#include "prg/ai/restart/restart.h"
#include "prg/ai/team/team.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/ai_support.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"

// Moves players around during set pieces, one handler call per player. Apart from the throw-in, a
// handler acts only on the player's own turn; what must survive between turns sits in his aiStep
// and aiWork, with step 0 as the entry state. Target routines leave a point in the shared scratch
// pair behind tx() and tz(), later code adjusts that point, and aiMoveTargetRestart takes the
// result, so the order of these calls matters. Ending is always tied to the match phase, and for
// the restart and the free kick also to restartOver.
static float &tx() { return aiScratch.scratchTargetX; }
static float &tz() { return aiScratch.scratchTargetZ; }
static uint8_t phaseNow() { return mtPhaseGet(MT_LEVEL_PHASE); }
// The behaviour frame's turn test: once every 22 frames (the restart
// positioning inside keeps its own, slower turn during a restart).
static bool myTurn(const PlayerObject *p) { return aiSkipThisFrame(p) == 0; }

// The restart is over once no kicked ball has a published landing point,
// or the ball or the player is near the halfway line.
static bool restartOver(const PlayerObject *p)
{
    return matchState.landingPubX == 0x7fff || aiAbsTrunc(ballObject.posX) < 6732.5f ||
           aiAbsTrunc(p->posX) < 6732.5f;
}

// Stops at zero, so a timer that has run out stays out until it is set again. It counts the
// player's turns, not frames: a timer of 6 lasts about 132 frames.
static void lowerWork(PlayerObject *p, int32_t k)
{
    if (p->aiWork[k] != 0)
        p->aiWork[k] -= 1;
}

// ---------------------------------------------------------------------------
// Behaviour 1.

static bool mateAtFarPost(const PlayerObject *p)
{
    int32_t first = aiFirstIdOfSide(aiSide(p));
    for (int32_t id = first; id < first + 11; id++) {
        // Step 5 doubles as the claim on the far post. restartSort sets it at once, so a team-mate
        // sorted later sees it and does not go there too.
        const PlayerObject *q = &motPlayers[id];
        if (id != p->id && aiMotionLive(q) && q->aiBehaviour == 1 && q->aiStep == 5)
            return true;
    }
    return false;
}

// Step 1 of a defender: whether he drops back (7) or covers the far post
// (5), by his team's attitude.
static void restartSort(PlayerObject *p)
{
    int32_t c = actPositionClassOrTactic(p, 1);
    bool back = false;
    // Higher attitudes send fewer men back. With class 1 and outfield 24, attitude 1 drops him (24
    // <= 26), attitude 2 does not (24 > 21), and attitude 3 drops class 0 only. A man no rule
    // picks stays in step 1 and is sorted again next turn.
    switch (aiTeamAttitude(aiTeam(p))) {
    case 0:
        if (p->outfield >= 22 && !mateAtFarPost(p)) {
            p->aiStep = 5;
            p->aiWork[2] = 6;
            return;
        }
        back = true;
        break;
    case 1: back = c == 0 || (c == 1 && p->outfield <= 26); break;
    case 2: back = c == 0 || (c == 1 && p->outfield <= 21); break;
    case 3: back = c == 0; break;
    default: break;
    }
    if (back) {
        p->aiStep = 7;
        p->aiWork[2] = 6;
    }
}

static void cornerPartner(PlayerObject *p, float s)
{
    float bz = rsSgn(ballObject.posZ);
    // His own position is the default target, so he stands still in state 50, the pause between
    // the two runs.
    float x = p->posX, z = p->posZ;
    switch (p->aiWork[4]) {
    case 48:
    case 49:
        x = s * 10137.0f;
        z = 4096.0f * bz;
        // 65536 is 256 squared. Arriving starts the pause; state 51 below needs both arrival and
        // an expired timer, so its timer covers the run out as well as the wait there.
        if (mtDistSqF(p->posX, p->posZ, x, z) < 65536.0f) {
            p->aiWork[4] = 50;
            p->aiWork[2] = 6 + mtRandom(10);
        }
        break;
    case 50:
        if (p->aiWork[2] == 0) {
            p->aiWork[4] = 51;
            p->aiWork[2] = 6 + mtRandom(10);
        }
        break;
    case 51:
        x = s * 10649.0f;
        z = 6184.0f * bz;
        if (mtDistSqF(p->posX, p->posZ, x, z) < 65536.0f && p->aiWork[2] == 0)
            p->aiWork[4] = 49;
        break;
    default: break;
    }
    aiMoveTargetRestart(p, x, z);
}

// zSign 1 gives the post on the ball's side, -1 the other one. With the ball at (13000, -8000) the
// points are (13369, -803) and (13369, 803). The target is written straight to the player, not
// through the scratch pair.
static void postDefender(PlayerObject *p, float zSign)
{
    p->aiPartnerId = 0;
    p->targetX = 13369.0f * rsSgn(ballObject.posX);
    p->targetZ = 803.0f * zSign * rsSgn(ballObject.posZ);
}

static void bhvRestart(PlayerObject *p)
{
    if (!myTurn(p))
        return;
    lowerWork(p, 2);
    float s = aiScratch.sideSignScratch;
    AiScratch &a = aiScratch;
    if (p->aiStep == 0) {
        p->aiStep = 1;
        p->aiWork[0] = p->aiWork[1] = p->aiWork[2] = 0;
    }
    switch (p->aiStep) {
    case 1:
        // The named roles are tested before the general placement, and steps 2, 3 and 4 never
        // change step again, so a man given one keeps it until the behaviour ends. He starts
        // moving on his next turn.
        if (p->id == matchState.secondActorId) {
            p->aiStep = 2;
            p->aiWork[4] = 48;
            return;
        }
        if (p->id == a.cornerEdgeDefenderId) {
            p->aiStep = 3;
            return;
        }
        if (p->id == a.cornerPostDefenderId) {
            p->aiStep = 4;
            return;
        }
        aiRestartPlace(p);
        if (aiOutOfPossession(p) == 1) {
            restartSort(p);
            if (p->aiStep == 5)
                return;
        }
        break;
    case 2: cornerPartner(p, s); break;
    case 3: {
        const PlayerObject *m = aiPlayerOr1(matchState.secondActorId);
        // The gap to the partner shrinks as he nears x 13465. With s = 1 and the partner at
        // (10649, 6184) it is 768 + 2816 / 8 = 1120, which gives the point (9529, 5672).
        float x = m->posX - s * (768.0f + (13465.0f - std::fabs(m->posX)) / 8.0f);
        float z = m->posZ - 512.0f * rsSgn(m->posZ);
        aiMoveTarget(p, x, z);
        break;
    }
    case 4: postDefender(p, 1.0f); break;
    case 5:
        postDefender(p, -1.0f);
        // Under attitude 0 the far post is held without a time limit. Under any other he is sorted
        // afresh once his 6 turns are up.
        if (p->aiWork[2] == 0 && aiTeamAttitude(aiTeam(p)) != 0)
            p->aiStep = 1;
        break;
    case 7:
        aiSetPieceTarget(p);
        // Both lines rework the point aiSetPieceTarget has just left in the scratch pair: x is
        // blended with his own side's defence line, and z is drawn in to two thirds, 6000 becoming
        // 4000.
        tx() = aiLerpTenth(tx(), matchState.defenceLineX[aiSide(p)], 6.0f);
        tz() = tz() * 2.0f / 3.0f;
        if (p->aiWork[2] == 0) {
            p->aiStep = 1;
            p->aiWork[2] = 2;
        }
        aiMoveTargetRestart(p, tx(), tz());
        break;
    default: break;
    }
    if (phaseNow() == MT_PHASE_CORNER)
        return;
    if (p->id == a.cornerPostDefenderId && p->ai.aiWaitCount != 0)
        return;
    if (p->id == a.cornerTallId) {
        aiSetBehaviour(p, 15);
        // The slot is filled before behaviour 15 is called, so the player is already registered
        // when it first runs. The direct call lets it act on this same turn.
        a.roleSlot15[aiSide(p)] = p->id;
        aiBehaviourTable[15](p);
        return;
    }
    if (restartOver(p))
        aiBehaviourEnd(p);
}

// ---------------------------------------------------------------------------
// Behaviour 2.

// The chance of the onside run: ability word 5 bits 0-6 and two flags.
static int32_t onsideRunChance(const PlayerObject *p)
{
    return mtAbilityScale(aiA(p, 5, 0), 40) / 20 + 4 * aiF(p, 8, 19) + 2 * aiF(p, 4, 30);
}

static void freeKickAttack(PlayerObject *p, int32_t K, float L, float s)
{
    aiFreeKickTarget(p, K);
    float &X = tx();
    switch (p->aiWork[0]) {
    case 0:
        // The draw stands first, so it is made on every turn in state 0, even when the other two
        // tests fail. Moving it would change the sequence of random numbers.
        if (mtRandomPercent(static_cast<int16_t>(onsideRunChance(p))) && p->aiWork[4] == 253 &&
            std::fabs(p->posX - L) < 1024.0f) {
            p->aiWork[0] = 16;
            p->aiWork[1] = 16;
        }
        break;
    // States 16 and 17 make a check-back and a burst. With s = 1 and L = 9000 he drops towards
    // 7976, then runs at 10024 and is done past 9512. Each leg also ends after 16 turns, so a
    // blocked man is not stuck in it.
    case 16:
        X = L - s * 1024.0f;
        if (std::fabs(p->posX - X) < 512.0f || p->aiWork[1] == 0) {
            p->aiWork[0] = 17;
            p->aiWork[1] = 16;
        }
        break;
    case 17:
        X = L + s * 1024.0f;
        if (s * p->posX > s * L + 512.0f || p->aiWork[1] == 0) {
            p->aiWork[0] = 0;
            p->aiWork[1] = 16;
        }
        break;
    default: p->aiWork[0] = 0; break;
    }
    X = rsLimit(X, 12057.0f);
    // The remembered mate goes through a local byte because aiKeepApart may change it; the copy
    // back keeps the choice for the next turn.
    uint8_t mate = static_cast<uint8_t>(p->aiWork[2]);
    aiKeepApart(p, 1280.0f, &mate);
    p->aiWork[2] = mate;
}

// The point is kept on a circle around the ball and out of the taker's way.
void aiFreeKickCircle(const PlayerObject *p)
{
    float bx = ballObject.posX, bz = ballObject.posZ;
    float &X = tx(), &Z = tz();
    int32_t d = static_cast<int32_t>(std::sqrt(mtDistSqF(bx, bz, p->posX, p->posZ)));
    int32_t a = mtAngleTo(bx, bz, p->posX, p->posZ);
    if (d < 2984) {
        int32_t b = mtAngleTurnToward(mtAngleTo(bx, bz, X, Z), a, 8192);
        // 8904256 is 2984 squared, the same limit as the test on d. Radius 2856 keeps him inside
        // it, so he goes on circling; 3368 takes him out once his target is outside too and lies
        // in nearly his own direction.
        int32_t r = mtDistSqF(bx, bz, X, Z) > 8904256.0f && mtAngleDiff8(a, b) < 48 ? 3368 : 2856;
        X = bx + static_cast<float>(mtCosMul(b, r));
        Z = bz + static_cast<float>(mtSinMul(b, r));
    }
    const PlayerObject *k = aiPlayerOr1(matchState.kickerId);
    // This comes last because it overrides the circle: within 1024 of the kicker he is sent 1024
    // away from him, along his own bearing from the ball.
    if (mtDistSqF(p->posX, p->posZ, k->posX, k->posZ) < 1048576.0f) {
        X = k->posX + static_cast<float>(mtCosMul(a, 1024));
        Z = k->posZ + static_cast<float>(mtSinMul(a, 1024));
    }
}

static void bhvFreeKick(PlayerObject *p)
{
    if (!myTurn(p))
        return;
    lowerWork(p, 1);
    float s = aiScratch.sideSignScratch;
    int32_t K = aiSide(aiPlayerOr1(matchState.secondActorId));
    float L = matchState.defenceLineX[1 - aiSide(p)];
    if (p->aiStep == 0) {
        p->aiWork[1] = p->aiWork[2] = 0;
        // The side is decided once, on entry; a later change of possession does not move him to
        // the other step.
        p->aiStep = aiOutOfPossession(p) == 0 ? 1 : 2;
    }
    if (p->aiStep == 1) {
        freeKickAttack(p, K, L, s);
    } else {
        aiFreeKickTarget(p, K);
        uint8_t mate = static_cast<uint8_t>(p->aiWork[2]);
        aiKeepApart(p, 768.0f, &mate);
        p->aiWork[2] = mate;
    }
    aiFreeKickCircle(p);
    aiMoveTargetRestart(p, tx(), tz());
    if (phaseNow() != MT_PHASE_FREE_KICK && restartOver(p))
        aiBehaviourEnd(p);
}

// ---------------------------------------------------------------------------
// Behaviours 3-6.

static void bhvThrowIn(PlayerObject *p)
{
    aiThrowInPlace(p);
    // With no turn test above, the end of the phase is noticed on the first call after it.
    if (phaseNow() != MT_PHASE_THROW_IN) {
        aiScratch.throwTakerMark = 0;
        aiBehaviourEnd(p);
    }
}

static void bhvGoalKick(PlayerObject *p)
{
    if (!myTurn(p))
        return;
    if (phaseNow() == MT_PHASE_GOAL_KICK) {
        aiRestartPlace(p);
        return;
    }
    // The goal kick lingers after its phase: counting from step 0, he is released on the fourth
    // turn.
    p->aiStep += 1;
    if (p->aiStep > 3)
        aiBehaviourEnd(p);
}

static void bhvShootout(PlayerObject *p)
{
    if (!myTurn(p))
        return;
    // The id spreads the work: a player gets a new target on at most one frame in 440, and only if
    // it is also his turn.
    if (gameSettings.matchFrame % 440 == p->id)
        aiPenaltyTarget(p);
    if (phaseNow() != MT_PHASE_SHOOTOUT)
        aiBehaviourEnd(p);
}

static void bhvPenalty(PlayerObject *p)
{
    if (!myTurn(p))
        return;
    aiPenaltyTarget(p);
    if (phaseNow() != MT_PHASE_PENALTY)
        aiBehaviourEnd(p);
}

// bhvRestart calls entry 15 directly, so that entry must be filled as well before a corner ends.
void aiRestartBehavioursInstall()
{
    aiBehaviourTable[1] = bhvRestart;
    aiBehaviourTable[2] = bhvFreeKick;
    aiBehaviourTable[3] = bhvThrowIn;
    aiBehaviourTable[4] = bhvGoalKick;
    aiBehaviourTable[5] = bhvShootout;
    aiBehaviourTable[6] = bhvPenalty;
}
