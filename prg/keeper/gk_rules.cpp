// The keeper's yes/no tests: may he take the ball in his hands, is the ball
// a shot at his goal, may anyone play it, do his hands reach it this frame;
// and the rule that keeps a keeper holding the ball inside his area.
#include "prg/ai/zones.h"
#include "prg/keeper/gk_local.h"
#include <cmath>

#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace gk {

int32_t reactionAbility(const PlayerObject *k) { return actAbility(k, 7, 14, 20); }
int32_t keeperAbility(const PlayerObject *k) { return actAbility(k, 1, 11, 20); }
int32_t catchAbility(const PlayerObject *k) { return static_cast<int32_t>(actAbilityWord(k, 12) & 0x7f); }
int32_t jumpAbility(const PlayerObject *k) { return actAbility(k, 5, 0, 50); }

void contactPoint(const PlayerObject *k, uint16_t motion, int32_t half, int32_t facing, int32_t mirror)
{
    mtMotionContactPoint(k, motion, half, static_cast<uint16_t>(facing), mirror);
}

// The distance is flat, x and z only. It reads the contact point left in matchState, so
// contactPoint must have run for the right player first.
float contactDist(float x, float z)
{
    return mtSqrt(mtDistSqF(matchState.contactPointX, matchState.contactPointZ, x, z));
}

// The opposing side's nearest player to the ball (the second nearest while
// the nearest is in state 16), moved on n frames at his velocity, to entry n.
int64_t opponentDistSqAt(const PlayerObject *k, int32_t n)
{
    const PlayerObject *o = opp(k);
    if (o->actState == ACT_ST_KNOCKED)
        o = nearest(k->side ^ 1, 1);
    // The move is a straight line at this frame's velocity, measured against the ball's predicted
    // place at the same n, so both sides of the distance belong to one moment.
    float f = static_cast<float>(n);
    float ox = o->posX + f * o->velX, oz = o->posZ + f * o->velZ;
    return mtDistSq(trunc(ox), trunc(oz), trunc(px(n)), trunc(pz(n)));
}

}  // namespace gk

int32_t gkHeightCm(const PlayerObject *keeper) { return actHeightCm(keeper); }

int32_t gkReactThreshold(const PlayerObject *keeper, int32_t b)
{
    // Ability lowers the threshold in whole steps of 20: an ability of 79 takes 3 off b, 80 takes
    // 4.
    return actFramesForSpeed(b - reactionAbility(keeper) / 20);
}

// The contact kind before the current one, and the one before that.
static int32_t prevKind(int32_t i) { return ballObject.contactKindHistory[i]; }

// The tests run in order and the first that matches decides, so moving one changes the answer for
// balls that fit several. With checkArea zero the position of the ball is not looked at.
int32_t gkMayUseHands(PlayerObject *keeper, int32_t checkArea)
{
    uint8_t last = lastToucher();
    if (last == 255)
        return 0;
    int32_t ph = phase();
    if (gameSettings.matchType == 7 || ph == MT_PHASE_SHOOTOUT)
        return ballObject.contactKind == 9 && tc() <= 64 ? 1 : 0;
    if (keeper->id == gkMatch.excludedPlayer) {
        if (ph == MT_PHASE_IN_PLAY && matchState.pendingStop != 0x7fff)
            return 0;
        if (ph == MT_PHASE_FOUL)
            return 0;
    }
    if (checkArea) {
        if (!cpuOwnBoxDanger(keeper))
            return 0;
        // The side sign folds both ends onto negative x, so one comparison serves either keeper.
        // The ball is judged at prediction entry 8, not where it is now.
        float s = static_cast<float>(sideSign(keeper));
        if (!(s * px(8) <= -9241.0f && iabs(trunc(pz(8))) <= 5160))
            return 0;
    }
    int32_t kind = ballObject.contactKind;
    int32_t prev = prevKind(0);
    bool mine = last == keeper->id;
    if (kind == 11 && prev == 0 && prevKind(1) == 11)
        return 1;
    // Only the previous kinds 8, 11, 15 and 16 settle it here; with another one the ball falls
    // through to the tests below.
    if (owner() == keeper->id || kind == 13) {
        if (prev == 8 || prev == 11 || prev == 15)
            return 1;
        if (prev == 16)
            return 0;
    }
    if (kind == 8 || kind == 15 || kind == 14 || (kind == 11 && prev == 5) ||
        (!mine && ballSpeed() > 4096 && kind == 5) || (kind == 5 && prev == 4) || kind == 11)
        return mine ? 0 : 1;
    if (owner() != 0) {
        if (actLastTouchNotOwnSide(keeper) == 1)
            return 1;
        if (owner() != keeper->id)
            return 0;
    }
    uint8_t rel = last;
    // When he touched it last himself, the toucher before him is judged instead; with no usable
    // entry there the answer is no.
    if (mine) {
        rel = matchState.lastTouchers[1];
        if (rel == 255 || rel == 0)
            return 0;
    }
    return actPlayerById(rel)->side != keeper->side ? 1 : 0;
}

int32_t gkShotOnGoal(PlayerObject *keeper)
{
    int32_t dir = ballDir();
    int32_t c = static_cast<int16_t>(ballObject.curveCount);
    // A curving ball has its direction bent before the straight-line test, and the bend shrinks as
    // the count grows: a count of 48 gives 1024 angle units, 96 gives 512. The zero check also
    // guards the division.
    if (c != 0)
        dir = ballObject.curveSide ? dir + 0xc000 / c : dir - 0xc000 / c;
    int32_t e = ad(dir, keeper->aimDir + 0x8000);
    if (e >= 61)
        return 0;
    float s = static_cast<float>(sideSign(keeper));
    float goalX = -13465.0f * s;
    // Sine over cosine is the sideways travel per unit of x; times the x distance left to the goal
    // line, it gives the z shift at the crossing.
    float offset = (goalX - ballObject.posX) / static_cast<float>(mtCosMul(dir, 0x3000) + 1) *
                   static_cast<float>(mtSinMul(dir, 0x3000));
    int32_t crossZ = iabs(trunc(ballObject.posZ + offset));
    // The accepted half width grows with the angle off his aim and for a recent touch: e of 30 and
    // tc() of 40 give 1152 + 120 + 160 = 1432.
    int32_t half = 1152 + 4 * e;
    if (tc() < 64)
        half += 4 * (80 - tc());
    if (crossZ >= half)
        return 0;
    if (tc() <= 8)
        return 1;
    // The scan stops at the last entry of the path.
    for (int32_t i = 16; i < BALL_PRED_FRAMES; i += 4) {
        // The first sampled entry past the line decides. Height is negative upward, so a y below
        // -816 is too high.
        if (std::fabs(ballObject.predX[i]) > 13497.0f) {
            if (ballObject.predY[i] < -816.0f || std::fabs(ballObject.predZ[i]) > 971.0f)
                return 0;
            return 1;
        }
    }
    // A path that never passes the line within the prediction still counts as a shot, on the
    // straight-line test alone.
    return 1;
}

int32_t gkBallPlayable(PlayerObject *player)
{
    if (matchState.pendingStop != 0x7fff)
        return 0;
    int32_t ph = phase();
    if (ph == MT_PHASE_IN_PLAY) {
        uint16_t m = motionOf(player);
        bool barred = (m >= 880 && m <= 883) || (m >= 896 && m <= 898);
        return iabs(trunc(px(0))) <= 13529 && !barred ? 1 : 0;
    }
    if (ph == MT_PHASE_GOAL)
        return player->id == matchState.kickerId ? 1 : 0;
    return 0;
}

int32_t gkBallToOwnKeeper(PlayerObject *keeper)
{
    if (!keeper->keeper.mayUseHands || matchState.lastHandler == 255)
        return 0;
    const PlayerObject *h = actPlayerById(matchState.lastHandler);
    return keeper->id == mtTeamFirstId(h->team) ? 1 : 0;
}

void gk::handPoint(const PlayerObject *k)
{
    const MotionInstance *mi = k->motion.get();
    // This overwrites the shared contact point, so the velocity below has to be added after it. In
    // those states the hands are taken one frame further on.
    contactPoint(k, mi->motionId, trunc(mi->time), k->facing, mi->mirror);
    if (k->actState == ACT_ST_GK_CATCH ||
        (k->actState >= ACT_ST_GK_DIVE_AT_FEET && k->actState <= ACT_ST_GK_DIVE_CAPPED)) {
        matchState.contactPointX += k->velX;
        matchState.contactPointZ += k->velZ;
    }
}

// A point inside the goal: beyond the crossing plane, in the goal mouth the
// goal line and the net use (|z| at most 939, up to 624 high).
static bool insideGoal(float x, float y, float z)
{
    return std::fabs(x) > 13465.0f && std::fabs(z) <= 939.0f && y >= -624.0f;
}

static bool holdsBall(const PlayerObject *k) { return holder() == k->id && ballObject.state == BALL_HANDS; }

// Besides the answer it leaves results behind: contactDistance is written on a near miss too,
// while contactX, contactY and contactZ change only on a reach.
int32_t gkHandsReachBall(PlayerObject *keeper, int32_t radius)
{
    if (phase() != MT_PHASE_GOAL) {
        int32_t ev = gkMatch.ballEventKind;
        if (!(ev == 0 || ev == 4 || ev == 5) && std::fabs(px(0)) >= 13465.0f && std::fabs(pz(0)) < 1067.0f)
            return 0;
    }
    if (holdsBall(keeper))
        return 0;
    // A ball he has just let go cannot be taken again until tc() passes 8.
    if (owner() != keeper->id && lastToucher() == keeper->id && tc() <= 8)
        return 0;
    handPoint(keeper);
    if (insideGoal(px(0), py(0), pz(0)))
        return 0;
    uint16_t m = motionOf(keeper);
    int32_t dy = iabs(trunc(matchState.contactPointY - py(0)));
    // These motions forgive a small height gap: 150 counts as 0, while 192 stays whole and enters
    // the distance.
    if ((m == 399 || m == 404 || m == MOT_ID_GK_QUIET_RUN_OUT || m == MOT_ID_GK_TRAP_WITH_FEET || m == 918 ||
         m == 921 || m == MOT_ID_GK_LONG_SLIDE || m == MOT_ID_GK_LAND_HOLDING || m == MOT_ID_GK_DROP_ON_BALL) &&
        dy < 192)
        dy = 0;
    if (m == 884)
        radius = 32;
    float d = mtDistSqF(matchState.contactPointX, matchState.contactPointZ, px(0), pz(0)) +
              static_cast<float>(dy) * static_cast<float>(dy);
    gkMatch.contactDistance = static_cast<int32_t>(mtSqrt(d));
    // Squares are compared, and a distance equal to the radius misses. The product is a 32-bit
    // integer, so radius must stay at or below 46340.
    if (d >= static_cast<float>(radius * radius))
        return 0;
    gkMatch.contactX = px(0);
    gkMatch.contactY = py(0);
    gkMatch.contactZ = pz(0);
    return 1;
}

static void slow(PlayerObject *k) { k->speed = k->speed * 9 / 10; }

void gkKeepBallInArea(PlayerObject *keeper)
{
    actGoalFrameCollide(keeper);
    int32_t ph = phase();
    if (!holdsBall(keeper) || ph == MT_PHASE_THROW_IN || ph == MT_PHASE_CORNER || ph == MT_PHASE_GOAL ||
        ph == MT_PHASE_GOAL_KICK || ph == MT_PHASE_PERIOD_END || ph == MT_PHASE_OFFSIDE)
        return;
    // The hands are tested against the limits but the body is moved, by the same overshoot, which
    // brings the hands back to the line.
    handPoint(keeper);
    float hx = matchState.contactPointX, hz = matchState.contactPointZ;
    if (gameSettings.matchType == 7 || ph == MT_PHASE_SHOOTOUT) {
        if (hx > -9241.0f)
            keeper->posX -= hx + 9241.0f;
    } else if (keeper->side == 0) {
        // With the hands at -9300 he is moved 69 units toward his goal, to -9369.
        if (hx > -9369.0f) {
            slow(keeper);
            keeper->posX -= hx + 9369.0f;
        }
    } else if (hx < 9369.0f) {
        slow(keeper);
        keeper->posX += 9369.0f - hx;
    }
    // This is tested apart from x, so leaving over a corner slows him twice: a speed of 1000
    // becomes 900, then 810.
    if (hz > 5160.0f) {
        slow(keeper);
        keeper->posZ -= hz - 5160.0f;
    } else if (hz < -5160.0f) {
        slow(keeper);
        keeper->posZ -= hz + 5160.0f;
    }
    // hx is still the value from before the shifts above. Here the ball is put on the goal line as
    // well as the body being pulled back.
    if (hx >= 13465.0f || hx <= -13465.0f) {
        float line = hx > 0 ? 13465.0f : -13465.0f;
        keeper->posX -= hx - line;
        ballObject.posX = line;
        slow(keeper);
    }
}

// The time limits are strict: motion 541 at exactly 34 no longer counts as early.
int32_t gkEarlyInMotion(const PlayerObject *keeper)
{
    const MotionInstance *mi = keeper->motion.get();
    if (mi->motionId == 541 && mi->time < 34.0f)
        return 1;
    if (mi->motionId == MOT_ID_GK_TURNING_RUN_STEP && mi->time < 16.0f)
        return 1;
    return 0;
}

int32_t gkMotionWindowEnd(const PlayerObject *player) { return 2 * player->motion->record.syncEnd; }
