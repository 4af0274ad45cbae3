// Small tests several states share: the partnership value of two
// team-mates, the verdict the run-to-target state asks for while a player
// runs to his AI target, and the motion tests the set-piece and
// celebration scenes step their actors with.
#include <cmath>

#include "prg/data/db_logic.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/match/present/look.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion_record.h"

using namespace stb;

int32_t actTeammatePairValue(const PlayerObject *a, const PlayerObject *b)
{
    if (a->team > 1 || a->team != b->team || a == b)
        return 0;
    // The match set-up's pair table holds the database pair value of the two
    // squad members, capped at 99.
    int32_t v = dbPlayerPairValue(a->dbPlayerId, b->dbPlayerId);
    return v > 99 ? 99 : (v < 0 ? 0 : v);
}

// ---------------------------------------------------------------------------
// The run verdict.

namespace {

struct RunView {
    const PlayerObject *p;
    bool nearBall(int32_t d) const { return matchState.ballOwnerId == 0 && d < 0x24000; }
    bool farOrWide(int32_t d) const
    {
        return d > 76195440 || static_cast<float>(std::abs(tI(p->posZ) - tI(ballObject.posZ))) > 5819.33f;
    }
    // Turn test: may the run be cut short?
    bool t0(int32_t d, int32_t mode) const
    {
        if (p->act.aiAssign != 0)
            return false;
        if (p->aiRunMode <= 1)
            return true;
        if (p->aiRunMode > 2 || mode > 3)
            return false;
        return farOrWide(d);
    }
    // Keep test: keep running.
    bool t1(int32_t q, int32_t d, int32_t mode) const
    {
        if (nearBall(d))
            return true;
        if (p->act.aiAssign != 0 && q > 1024 * 1024)
            return false;
        if (p->aiRunMode <= 2)
            return true;
        if (p->aiRunMode > 3 || mode > 3)
            return false;
        return farOrWide(d);
    }
    // Stop test: settle and watch the ball.
    bool t2(int32_t turn, int32_t q, int32_t d, int32_t mode) const
    {
        if (q < 0x90000 && turn >= 0x1800)
            return true;
        if (nearBall(d) || p->aiRunMode == 3)
            return true;
        if ((mode == 1 || mode == 2) && p->act.aiAssign != 0 && q < 2048 * 2048)
            return true;
        return p->aiRunMode == 2;
    }
};

// v x num / den on signed 32-bit values (the product wraps as it would in 32 bits).
int32_t scale32(int32_t v, uint32_t num, int32_t den)
{
    return static_cast<int32_t>(static_cast<uint32_t>(v) * num) / den;
}

}  // namespace

int32_t actRunTargetVerdict(PlayerObject *player, int32_t, int32_t, int32_t turn, uint32_t targetDistSq,
                            uint32_t ballDistSq, int32_t mode)
{
    if (player->inputHeld & ACT_IN_DASH)
        return 4;
    RunView v{player};
    int32_t q = static_cast<int32_t>(targetDistSq), d = static_cast<int32_t>(ballDistSq);
    if (v.t0(mode == 0 ? d : scale32(d, 5, 4), mode))
        return 0;
    if (mode == 1)
        return v.t1(q, d, mode) ? 1 : (v.t2(turn, q, d, mode) ? 2 : 3);
    int32_t q45 = scale32(q, 4, 5);
    if (v.t1(q45, d, mode))
        return 1;
    return v.t2(turn, mode == 2 ? q45 : q, d, mode) ? 2 : 3;
}

// The name the run-to-target state calls the verdict by.
int32_t actRunGaitChoice(PlayerObject *player, int32_t targetAngle, int32_t lookDiff, int32_t facingDiff,
                         uint32_t distSq, uint32_t ballDistSq, int32_t mode)
{
    return actRunTargetVerdict(player, targetAngle, lookDiff, facingDiff, distSq, ballDistSq, mode);
}

// ---------------------------------------------------------------------------
// Scene motions.

namespace {

bool movingSceneMotion(uint16_t m)
{
    return m == MOT_ID_STAND_UP || m == MOT_ID_RECOVER_MOVING || m == MOT_ID_RECOVER_FROM_LYING ||
        m == MOT_ID_RECOVER_MOVING_ALT || m == MOT_ID_LAND_AFTER_SIDE_VOLLEY;
}

bool settlingSceneMotion(uint16_t m)
{
    switch (m) {
    case 541: case MOT_ID_SETTLE_TO_STAND: case 559: case 560: case 561: case MOT_ID_GET_UP_FROM_FALL: case 566:
    case 567: case MOT_ID_GK_TURNING_RUN_STEP: case MOT_ID_SETTLE_TO_STAND_B:
        return true;
    default:
        return false;
    }
}

bool saveEndMotion(uint16_t m)
{
    return (m >= 334 && m <= 336) || (m >= 338 && m <= 340) || (m >= 414 && m <= 427) || (m >= 914 && m <= 923);
}

// Inside the goal lines, or near the pitch's long axis.
bool onSceneGround(const PlayerObject *p) { return std::fabs(p->posX) <= 13465.0f || std::fabs(p->posZ) < 672.0f; }

void blendToStand(PlayerObject *p) { motBlendToFlip(p->motion.get(), MOT_ID_STAND, 0.0f, 8); }

}  // namespace

int32_t actSceneMotionIsIdle(const PlayerObject *player)
{
    uint16_t m = mid(player);
    return m == 0 || m == MOT_ID_KEEPER_STAND || m == MOT_ID_STAND_BRAKING_TARGET || m == MOT_ID_STAND ? 1 : 0;
}

int32_t actSceneMotionIsMoving(const PlayerObject *player) { return movingSceneMotion(mid(player)) ? 1 : 0; }

int32_t actSceneMotionNearEnd(const PlayerObject *player)
{
    uint16_t m = mid(player);
    const MotionInstance *mi = player->motion.get();
    if (saveEndMotion(m))
        return onSceneGround(player) && mi->time >= static_cast<float>(lengthOf(player) - 4) ? 1 : 0;
    if (m == 924)
        return onSceneGround(player) && motIsAtFrame(mi, 34.0f) ? 1 : 0;
    if (m >= 1434 && motSpecialActionOf(m) == 53)
        return motIsAtFrame(mi, 20.0f) ? 1 : 0;
    return 0;
}

int32_t actSceneStepToStand(PlayerObject *player)
{
    uint16_t m = mid(player);
    if (movingSceneMotion(m)) {
        motStepForward(player->motion.get());
        motApplyMotionSpeed(player);
        if (finished(player)) {
            blendToStand(player);
            return 1;
        }
        if (player->outfield == 0)
            mtPlayerMotionFlagSet(player->id, 0);
        return 0;
    }
    if (settlingSceneMotion(m))
        blendToStand(player);
    return 0;
}

// The names the goal and dead-ball scenes call the keeper's tests by.
int32_t actKeeperStandTest(PlayerObject *player) { return actSceneMotionNearEnd(player); }
int32_t actKeeperCatchTest(PlayerObject *player) { return actSceneMotionIsMoving(player); }
