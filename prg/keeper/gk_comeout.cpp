// Coming out for the ball: whether a keeper standing in his own area leaves
// his position for the ball (the run-out, 145), spreads himself toward an
// attacker about to shoot (147), dives at his feet (141), sets himself for
// the one-on-one (137) or hands over to the run state 65.  It works on the
// ball's predicted position m frames ahead and on the opposing player
// nearest the ball.
#include <cmath>

#include "prg/ai/zones.h"
#include "prg/match/strike/act_kick.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/ball/points.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

namespace {

// Wraps a sum or difference of angles back into 16 bits, so -0x3000 becomes 0xD000.
uint16_t a16(int32_t a) { return static_cast<uint16_t>(a & 0xffff); }
// Gives 1 when a lies from 0 to 0x8000 ahead of b around the circle, 0 otherwise. Equal angles
// give 1; 0x1000 against 0x2000 wraps to 0xF000 and gives 0.
uint8_t sideOf(int32_t a, int32_t b) { return static_cast<uint8_t>(static_cast<uint16_t>(a - b) <= 0x8000); }

// CASE_ENTERED means a new state has already been entered, so the run must be skipped and success
// reported. CASE_RUN promises that M, A, mirror, Q and N are ready for the common part.
enum CaseResult { CASE_FAIL, CASE_ENTERED, CASE_RUN };

// The speed that brings the contact point to (x, z) in m frames: the
// distance times the speed divisor, truncated once, over m (the distance
// keeps its fraction, unlike the save runs' speeds).
int32_t runNeed(float x, float z, int32_t m)
{
    // m must not be zero. With a distance of 100.6, a divisor of 16 and m 18, 1609.6 is cut to
    // 1609 and the result is 89.
    return static_cast<int32_t>(contactDist(x, z) * gameSettings.speedDivisor) / m;
}

// The values the steps share.
struct ComeOut {
    int32_t p, m, s;
    float xm, ym, zm;
    // Squared distances: dK from the keeper to the ball's point at frame m, dOpp from the opposing
    // chaser. Thresholds compared with them are squares too, 0x24000 being 384 squared.
    int64_t dK;
    uint32_t dOpp;
    int32_t g, A, T;
    PlayerObject *opp;
    // Q makes the run give up when the needed speed is above the cap, instead of shifting the
    // meeting point. N skips the hand and timing tests and opens the way to oneOnOne.
    bool Q = false, N = false;
    uint16_t M = 0;
    uint8_t mirror = 0;
    uint16_t moveDir0 = 0;   // his move direction before this try
    uint8_t mirror0 = 0;
};

bool entryTests(PlayerObject *k, ComeOut &c)
{
    if (phase() != MT_PHASE_IN_PLAY || holder() == k->id || !cpuInPenaltyAreaOf(k, k->side ^ 1))
        return false;
    // With the opposing chaser more than 4096 away, there must be a reason to go: a ball reaching
    // the goal line's depth by frame 48 that gkBallToOwnKeeper accepts, or a fast ball along his
    // facing while stateCount is 1.
    if (c.dOpp > 16777216u && !(std::fabs(px(48)) >= 13465.0f && gkBallToOwnKeeper(k))) {
        if (!(k->keeper.stateCount == 1 && ad(ballDir(), k->facing) < 48 && ballSpeed() >= 0x1800))
            return false;
    }
    if (motionOf(k) == MOT_ID_SETTLE_TO_STAND && !(k->motion->time >= 40.0f && c.p == 0))
        return false;
    if (owner() == k->id)
        return false;
    int32_t azm = iabs(trunc(c.zm));
    if ((gkMatch.ballEventKind != 0 && azm < 1003) || azm >= 5160)
        return false;
    // Multiplying by the side sign puts his own goal at negative x for both teams, so one set of
    // limits serves either end.
    float sxm = static_cast<float>(c.s) * c.xm;
    if (lastToucher() != k->id && ad(k->keeper.faceAngle, k->aimDir) <= 64 && sxm < -13529.0f)
        return false;
    // Behind the line only between the posts: the width of the ball as it is.
    if ((sxm < -13529.0f && std::fabs(c.zm) > 1003.0f) || sxm < -13721.0f)
        return false;
    PlayerObject *mt = mate(k);
    // Leaves the ball to a team-mate who is nearer to it, provided the keeper is more than 320
    // away from it, the mate is not sliding, knocked or settling, and he stands roughly along
    // faceAngle.
    if (c.dK > distSqTo(mt, c.xm, c.zm) && c.dK > 0x19000 && mt->actState != ACT_ST_SLIDE &&
        mt->actState != ACT_ST_KNOCKED && mt->actState != ACT_ST_SETTLE && k->keeper.stateWork >= 1024 &&
        ad(k->keeper.faceAngle, mtAngleTo(k->posX, k->posZ, mt->posX, mt->posZ)) <= 32)
        return false;
    return true;
}

bool targetDirection(PlayerObject *k, ComeOut &c)
{
    int32_t A = mtAngleTo(k->posX, k->posZ, c.xm, c.zm);
    int32_t fa = k->keeper.faceAngle;
    // With stateWork under 1024 and his body already near faceAngle, he keeps to that direction
    // rather than turning 32 or more away toward the ball.
    if (ad(fa, A) >= 32 && k->keeper.stateWork < 1024 && ad(k->facing, fa) <= 32)
        A = fa;
    int32_t spd = k->speed;
    // At speed the direction starts from his present heading and is turned toward the ball, so a
    // running keeper is not asked for a sharp change of course.
    if (spd > tired(k, 4352) && ad(k->heading, A) <= 48)
        A = a16(mtAngleTurnToward(k->heading, A, 0x2000));
    // The threat is kept in c.T because attackerCase reads it again: zero there selects the plain
    // run at the ball.
    c.T = gkShotThreat(c.opp, c.g < 16 ? 1 : 0);
    if (c.T == 0 && ballSpeed() > 0x2000 && ad(k->aimDir, ballDir()) >= 96 && ad(fa, A) > 32)
        return false;
    if (ad(k->facing, A) > 48)
        A = a16(mtAngleTurnToward(A, k->facing, 0x1000));
    c.A = A;
    if (spd > tired(k, 6400) && ad(k->heading, A) > 32)
        return false;
    if (ad(A, fa) >= 80)
        return false;
    // The low flag: the ball low enough at frame m to be met on the ground.
    float low = owner() != 0 && actLastTouchNotOwnSide(k) == 1 && ballSpeed() > 0x1000 ? -256.0f : -192.0f;
    return c.ym >= low;
}

// The quiet case: his own side touched last and the attacker is away.
CaseResult quietCase(PlayerObject *k, ComeOut &c)
{
    if (c.opp->actState == ACT_ST_DRIBBLE && mtRandomPercent(k->keeper.saveChance) &&
        ad(c.opp->targetFacing, ballDir()) > 16)
        return CASE_FAIL;
    // The distance he can cover in m frames, with 16 a frame added when he is slow and 128 of
    // slack. Speed 160, divisor 16 and m 10 give 26 a frame and a reach of 388.
    int32_t r = k->speed / gameSettings.speedDivisor + (k->speed <= tired(k, 6400) ? 16 : 0);
    int64_t reach = static_cast<int64_t>(r) * c.m + 128;
    if (c.dK > reach * reach)
        return CASE_FAIL;
    k->keeper.meetX = c.xm;
    k->keeper.meetZ = c.zm;
    if (k->speed >= tired(k, 4352) && c.dK >= 0x24000) {
        c.M = static_cast<uint16_t>(actCloserHeightMotion(k, c.ym, MOT_ID_GK_DROP_ON_BALL, MOT_ID_GK_QUIET_RUN_OUT));
    } else {
        // A loose fast ball moving within 96 of his run direction is refused here. The branch
        // above has no such test, but runOut repeats it if the quiet run-out motion was chosen.
        if (owner() == 0 && ballSpeed() > 0x2000 && ad(ballDir(), c.A) <= 96)
            return CASE_FAIL;
        c.M = static_cast<uint16_t>(actCloserHeightMotion(k, c.ym, MOT_ID_GK_LAND_HOLDING, MOT_ID_GK_QUIET_RUN_OUT));
    }
    c.mirror = sideOf(ballDir(), k->keeper.faceAngle);
    c.Q = true;
    c.N = false;
    return CASE_RUN;
}

// Chooses among three answers to a nearby attacker: a run at the ball when the angles line up or
// there is no threat, a side step or committed advance beyond distance D, and a long slide or
// spread inside it. M is picked first and holds unless the slide replaces it.
CaseResult attackerCase(PlayerObject *k, ComeOut &c)
{
    if (owner() == 0 && tc() <= T(k, 25))
        return CASE_FAIL;
    bool fast = k->speed >= tired(k, 4352) && c.dK >= 0x24000;
    c.M = static_cast<uint16_t>(actCloserHeightMotion(k, c.ym, fast ? MOT_ID_GK_DROP_ON_BALL : MOT_ID_GK_LAND_HOLDING,
                                                         MOT_ID_GK_QUIET_RUN_OUT));
    int32_t G = static_cast<int32_t>(actAngleToAttackedGoal(c.opp));
    int32_t fa = k->keeper.faceAngle;
    int32_t P = actAbility(k, 6, 0, 40);
    if ((((owner() == 0 || k->keeper.stateWork >= 1024) && ad(fa, G) < 48)) || c.T == 0) {
        c.Q = true;
        c.N = false;
        // Stays back when the attacker is within 512 of the ball and stateWork is too large. With
        // P at 40 the limit is 720.
        if (k->keeper.stateWork > 2 * P + 640 && !actIsSprinting(k) &&
            mtDistSqF(c.opp->posX, c.opp->posZ, px(0), pz(0)) <= static_cast<float>(0x40000))
            return CASE_FAIL;
        // The meeting point pushed on by eight frames of his own run.
        float ahead = static_cast<float>(c.s) * (c.xm + 8.0f * k->velX);
        if (ahead > -9241.0f && k->speed >= tired(k, 4352) && distSqTo(k, px(10), pz(10)) <= 0x40000) {
            enter(k, ACT_ST_KEEPER_FIRST_TIME, 0);
            return CASE_ENTERED;
        }
        // The radius shrinks as saveChance rises: 56 with a reachSpeed of 4800 gives 600 + 300 =
        // 900. If another player owns the ball it drops to 540.
        int32_t Rc = (256 - k->keeper.saveChance) * 3 + k->keeper.reachSpeed / 16;
        if (owner() != 0 && owner() != k->id)
            Rc = Rc * 6 / 10;
        if (c.dK > static_cast<int64_t>(Rc) * Rc)
            return CASE_FAIL;
        k->keeper.meetX = c.xm;
        k->keeper.meetZ = c.zm;
        c.mirror = ad(fa, ballDir()) < 64 ? sideOf(fa, c.A) : sideOf(ballDir(), fa);
        return CASE_RUN;
    }
    c.Q = false;
    // The same radius scaled up by ability: P of 40 makes it 120 percent, so 900 becomes 1080.
    int32_t D = (P / 2 + 100) * ((256 - k->keeper.saveChance) * 3 + k->keeper.reachSpeed / 16) / 100;
    if (k->keeper.stateWork > D) {
        int32_t own = static_cast<int32_t>(actBallAngleToOwnGoal(k));
        if (c.ym > -192.0f && ad(fa, G) <= 112 && k->keeper.stateWork < 1024 && ad(G, k->aimDir) >= 112) {
            k->keeper.reactFrames = 0;
            // He steps from faceAngle toward the ball's line to his own goal. The meeting point is
            // just a mark 2048 out in that direction, not a place where the ball will be.
            k->targetFacing = a16(mtAngleTurnToward(fa, own, 0x4000));
            k->keeper.diveSide = sideOf(k->targetFacing, k->aimDir);
            k->keeper.meetX = k->posX + static_cast<float>(mtCosMul(k->targetFacing, 2048));
            k->keeper.meetY = 0.0f;
            k->keeper.meetZ = k->posZ + static_cast<float>(mtSinMul(k->targetFacing, 2048));
            k->keeper.diveMotion = 445;
            k->bumped = 0;
            enter(k, ACT_ST_GK_SIDE_STEP, 128);
            return CASE_ENTERED;
        }
        // For an attacker nearly in line, the allowed distance grows with the keeper's speed and
        // with the attacker's turn away from faceAngle. Speed 3200 and a difference of 10 give 200
        // + 512 + 80 = 792.
        if (c.g < 12 && k->keeper.stateWork >= k->speed / 16 + 512 + 8 * ad(c.opp->facing, fa))
            return CASE_FAIL;
        if (!gkCommitTest(c.opp, k, c.g))
            return CASE_FAIL;
        c.A = fa;
        c.mirror = sideOf(k->aimDir, fa);
        c.N = true;
        return CASE_RUN;
    }
    // Already running fast along faceAngle with the ball travelling well across or against him, he
    // slides. N stays false, so the hand and timing tests still apply to the slide.
    if (ad(k->heading, fa) <= 32 && ad(k->heading, ballDir()) >= 80 && ad(k->facing, k->heading) <= 32 &&
        k->speed > tired(k, 6400)) {
        c.M = MOT_ID_GK_LONG_SLIDE;
        k->keeper.meetX = c.xm;
        k->keeper.meetZ = c.zm;
        c.mirror = sideOf(c.A, k->aimDir);
        c.N = false;
        return CASE_RUN;
    }
    c.A = fa;
    c.N = true;
    c.mirror = ad(k->aimDir, k->facing) <= 32 ? sideOf(k->aimDir, fa) : sideOf(fa, k->heading);
    return CASE_RUN;
}

// Undoes the mirror and heading that gkTryComeOut writes just before handing over to runOut or
// oneOnOne, for a refusal made after that point.
void restore(PlayerObject *k, const ComeOut &c)
{
    k->motion->mirror = c.mirror0;
    k->heading = c.moveDir0;
}

int32_t runOut(PlayerObject *k, ComeOut &c, int32_t need, int32_t cap)
{
    if ((c.M == MOT_ID_GK_LAND_HOLDING || c.M == MOT_ID_GK_QUIET_RUN_OUT) && owner() == 0 && ballSpeed() > 0x2000 &&
        ad(ballDir(), c.A) <= 96) {
        restore(k, c);
        return 0;
    }
    k->bumped = 3;
    k->speed = actMinInt(need, cap);
    k->keeper.diveMotion = c.M;
    k->keeper.throwTarget = 0;
    k->posY = 0.0f;
    k->velY = 0.0f;
    if (c.M == MOT_ID_GK_QUIET_RUN_OUT) {
        mtMotionContactHeight(k, MOT_ID_GK_QUIET_RUN_OUT, 18);
        // Spreads the gap between ball and contact height over 18 frames: a ball at -192 and a
        // contact at -120 give -4 a frame. The contact height has to be worked out for this motion
        // first.
        k->velY = (c.ym - matchState.contactPointY) / 18.0f;
    }
    MotionInstance *mi = k->motion.get();
    // Starting at frame p matches m, which was counted as F(18 - p): the later the start, the
    // fewer frames are left to reach the ball.
    motStart(mi, c.M, static_cast<float>(c.p));
    motBlendSelf(mi, 8);
    enter(k, ACT_ST_GK_RUN_OUT, 0);
    return 1;
}

// The shot set: the one-on-one motion R of the reaction save.
int32_t shotSet(PlayerObject *k, ComeOut &c)
{
    int32_t w = k->keeper.stateWork;
    uint16_t R;
    // A ball high at frame 8 and high now, or nearly so at close range on a lucky draw, is faced
    // only if actBallBlocked agrees; otherwise the try is dropped.
    if (py(8) <= -480.0f && (py(0) <= -480.0f || (py(0) <= -336.0f && w < 512 && mtRandom(5) == 0))) {
        if (!actBallBlocked(k, 0)) {
            restore(k, c);
            return 0;
        }
        R = 352;
    } else {
        // k->heading already holds the new run direction here, while S below looks at moveDir0,
        // the direction he had before the try.
        bool fast = k->speed > 3072 && ad(k->facing, k->heading) <= 32 && ad(k->heading, k->ballAngle) <= 32;
        bool handsOpp = c.opp->actState == ACT_ST_SHOOT && c.opp->keeper.mayUseHands;
        bool S = c.g <= 12 && (k->speed <= tired(k, 4352) || ad(c.moveDir0, k->targetFacing) < 48);
        if (py(0) <= -160.0f || handsOpp) {
            if (py(8) <= -320.0f)
                R = 352;
            else if (w < 768 && mtRandom(3) != 0)
                R = 332;
            else if (S && !handsOpp)
                R = fast ? 954 : 354;
            else
                R = 355;
        } else if (mtRandom(3) == 0 && (mtRandom(4) == 0 || w >= 768)) {
            R = S ? (fast ? 954 : 354) : 355;
        } else if (fast) {
            R = mtRandom(4) != 0 && mtRandomPercent(static_cast<int16_t>(reactionAbility(k) - 30)) ? 980 : 902;
        } else {
            R = 353;
        }
    }
    MotionInstance *mi = k->motion.get();
    motStart(mi, R, 0.0f);
    int32_t fa = k->keeper.faceAngle;
    if (R == 954) {
        mi->mirror = sideOf(c.opp->facing, fa);
    } else if (ad(fa, k->aimDir) < 16 && mtRandom(2) == 0) {
        mi->mirror = mtRandom(3) != 0 ? sideOf(c.opp->facing, fa) : static_cast<uint8_t>(mtRandom(2));
    } else {
        mi->mirror = mtRandom(3) != 0 ? sideOf(fa, k->aimDir) : sideOf(fa, c.opp->facing);
    }
    motBlendSelf(mi, 8);
    k->bumped = 0;
    // He sets himself instead of running, so the run direction is replaced by his earlier one.
    k->heading = c.moveDir0;
    // Motion 355 snaps his body to targetFacing at once and enters the save with 48 instead of 8.
    if (R == 355) {
        k->facing = k->targetFacing;
        enter(k, ACT_ST_GK_REACTION_SAVE, 48);
    } else {
        enter(k, ACT_ST_GK_REACTION_SAVE, 8);
    }
    return 1;
}

int32_t oneOnOne(PlayerObject *k, ComeOut &c)
{
    if (gkFootDiveTest(k, c.g, c.m)) {
        k->keeper.reactFrames = 0;
        // The dive direction starts from the line to the attacker and is turned toward the ball's
        // line to his own goal, so that he falls across the path to it.
        int32_t Fd = a16(mtAngleTurnToward(mtAngleTo(k->posX, k->posZ, c.opp->posX, c.opp->posZ),
                                           static_cast<int32_t>(actBallAngleToOwnGoal(k)), 0x4000));
        k->keeper.diveSide = sideOf(Fd, k->aimDir);
        k->keeper.meetX = k->posX + static_cast<float>(mtCosMul(Fd, 2048));
        k->keeper.meetY = py(4);
        k->keeper.meetZ = k->posZ + static_cast<float>(mtSinMul(Fd, 2048));
        k->heading = c.moveDir0;
        k->bumped = 0;
        k->keeper.throwTarget = 1;
        k->keeper.diveMotion = 918;
        // The body faces a quarter turn from the dive direction, to the side given by diveSide, so
        // he goes down sideways. The sum can leave 16 bits, hence the wrap.
        k->targetFacing = a16(k->keeper.diveSide == 1 ? Fd - 0x4000 : Fd + 0x4000);
        k->keeper.holdFrames = c.dK < 0x64000 ? 1 : 0;
        enter(k, ACT_ST_GK_DIVE_AT_FEET, 0);
        return 1;
    }
    if (c.g >= 40)
        return 0;
    int32_t w = k->keeper.stateWork;
    // Normally needs stateWork up to 1536 and g up to 24. The exception is a fast keeper with g up
    // to 8 and stateWork up to 2048, who goes on when the draw is 0: 1800 with g 6 can pass.
    if ((w > 1536 || c.g > 24) && (c.g > 8 || k->speed <= tired(k, 4864) || w > 2048 || mtRandom(2) != 0)) {
        restore(k, c);
        return 0;
    }
    return shotSet(k, c);
}

}  // namespace

// Returns 1 when a new state was entered and 0 when he stays. The order is entry tests, direction,
// case choice, speed and contact, then the final action. p is the start frame of the run motion
// and must leave m above zero, since the needed speed is divided by it.
int32_t gkTryComeOut(PlayerObject *keeper, int32_t p)
{
    PlayerObject *k = keeper;
    ComeOut c;
    c.p = p;
    c.m = F(18 - p);
    c.s = sideSign(k);
    c.xm = px(c.m);
    c.ym = py(c.m);
    c.zm = pz(c.m);
    c.dK = distSqTo(k, c.xm, c.zm);
    c.dOpp = actDistSqToOpponentChaser(k);
    c.opp = opp(k);
    // Small when the keeper, seen from the attacker, lies in the direction of the ball's line to
    // goal, that is, when he already covers it.
    c.g = ad(mtAngleTo(c.opp->posX, c.opp->posZ, k->posX, k->posZ), static_cast<int32_t>(actBallAngleToOwnGoal(k)));
    c.moveDir0 = k->heading;
    c.mirror0 = k->motion->mirror;
    if (!entryTests(k, c) || !targetDirection(k, c))
        return 0;
    bool quiet = actLastTouchNotOwnSide(k) == 0 &&
                 mtDistSqF(c.opp->posX, c.opp->posZ, ballObject.posX, ballObject.posZ) >= static_cast<float>(0x24000);
    CaseResult r = quiet ? quietCase(k, c) : attackerCase(k, c);
    if (r != CASE_RUN)
        return r == CASE_ENTERED ? 1 : 0;

    // The run, common to all cases.
    MotionInstance *mi = k->motion.get();
    // Must come before aC and the needed speed, which are measured from the contact point of the
    // chosen motion, not from his feet.
    contactPoint(k, c.M, F(18), c.A, c.mirror);
    int32_t aC = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, c.xm, c.zm);
    int32_t need = runNeed(c.xm, c.zm, c.m);
    int32_t top = actMinInt(k->speed + 1024 + 2 * keeperAbility(k), k->keeper.reachSpeed);
    // The turn toward aC can lower the top speed, but never below 3072. Speed 2000 with ability 50
    // allows 3124; a turn limit of 2500 is lifted back to 3072.
    int32_t cap = actMaxInt(actTurnSpeedLimit(k, aC, k->heading, top, 64), 3072);
    if (need > cap) {
        if (c.Q)
            return 0;
        float gx = static_cast<float>(c.s) * -13465.0f;
        int32_t toGoal = mtAngleTo(c.xm, c.zm, gx, 0.0f);
        // The excess over reachSpeed, turned into distance, shifts the meeting point along the
        // line to the goal centre. A need of 5000 against 4600 with m 18 and divisor 16 moves it
        // 450, and the need is then worked out afresh.
        int32_t move = (need - k->keeper.reachSpeed) * c.m / gameSettings.speedDivisor;
        c.xm += static_cast<float>(mtCosMul(toGoal, move));
        c.zm += static_cast<float>(mtSinMul(toGoal, move));
        need = runNeed(c.xm, c.zm, c.m);
    }
    if (c.Q) {
        if (c.dOpp > 1048576u && c.M != MOT_ID_GK_LAND_HOLDING && c.M != MOT_ID_GK_QUIET_RUN_OUT &&
            std::fabs(px(10)) < 13465.0f && owner() == 0) {
            // Gives up on a loose ball when the opposing chaser is too far off to press: an
            // opponent speed of 4000 sets the limit at 500 + 1024 = 1524.
            int64_t lim = c.opp->speed / 8 + 1024;
            if (c.dOpp > lim * lim)
                return 0;
        }
        if (k->speed > tired(k, 4352) && ad(k->heading, c.A) >= 64)
            return 0;
    }
    if (!c.N) {
        if (k->keeper.mayUseHands == 0)
            return 0;
        if ((owner() == 0 || lastToucher() == k->id) && tc() < T(k, 27))
            return 0;
        // The meeting point must lie within 4032 of the goal line's depth of 13465.
        if (static_cast<float>(c.s) * c.xm > -9433.0f)
            return 0;
        if (need > k->speed + 2560 && c.M != MOT_ID_GK_LONG_SLIDE)
            return 0;
        if (matchState.landingPubX != 0x7fff &&
            actNearestOpponentDistSqAt(k, static_cast<float>(matchState.landingPubX),
                                       static_cast<float>(matchState.landingPubZ)) < c.dK)
            return 0;
        PlayerObject *o = owner() != 0 && owner() != k->id ? actPlayerById(owner()) : nullptr;
        // stateWork is squared as a distance: these refusals count when the ball's owner is closer
        // to it than that.
        if (o && mtDistSqF(o->posX, o->posZ, ballObject.posX, ballObject.posZ) <
                     static_cast<float>(k->keeper.stateWork) * static_cast<float>(k->keeper.stateWork)) {
            if (actLastTouchNotOwnSide(k) == 0)
                return 0;
            if (ad(o->facing, ballDir()) <= 32 && ad(k->keeper.faceAngle, ballDir()) <= 32)
                return 0;
        }
        // He can shed at most 4096 of speed. At 7000 with a need of 2000 he runs at 2904, arriving
        // early, which is refused for a loose ball.
        if (ad(k->heading, aC) <= 64 && need + 4096 < k->speed) {
            if (owner() == 0)
                return 0;
            need = k->speed - 4096;
        }
    }
    mi->mirror = c.mirror;
    k->targetFacing = a16(mtAngleTurnToward(c.A, k->keeper.faceAngle, 0x3000));
    k->heading = a16(aC);
    // A fast keeper facing his old direction starts from aC but is bent back toward that
    // direction, which softens the turn.
    if (c.M != MOT_ID_GK_LAND_HOLDING && k->speed >= tired(k, 4864) && need >= tired(k, 4864) &&
        ad(k->facing, c.moveDir0) <= 32)
        k->heading = a16(mtAngleTurnToward(aC, c.moveDir0, 0x2000));
    // Without N the answer is always the run. With N he runs if the ball in 8 frames is still 640
    // or more away and above the height limit; otherwise it becomes the one-on-one.
    if ((distSqTo(k, px(8), pz(8)) >= 0x64000 && py(8) < static_cast<float>(Y(k, 144, 183))) || !c.N)
        return runOut(k, c, need, cap);
    return oneOnOne(k, c);
}
