// Strike routines shared by the strike-ball state, the strike starters and
// the kick states: the ball launch at the contact frame (with its miskick),
// the corrections that keep a kick inside the touchlines, the pending-kick
// shortcut, the end of a strike, and yes/no tests on the ball and player.
#include <cmath>
#include <initializer_list>

#include "prg/match/act/act_body.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/codes.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/core/match_queries.h"
#include "prg/match/record/match_random.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"

namespace {

int32_t tI(float v) { return static_cast<int32_t>(v); }
// Angle offsets are multiplied by this sign, so one set of constants serves both a motion and its
// mirrored form.
int32_t sNorm(const PlayerObject *p) { return p->motion->mirror ? -1 : 1; }
// The point 896 (or 1280) along dir from the ball's next point lies beyond |z| 8729.
bool beyondTouchline(int32_t dir, int32_t reach, bool atOrBeyond)
{
    // Only the z part of the reach matters here; dir 0 and dir 0x8000 run along the touchline and
    // add nothing to z.
    int32_t z = tI(ballObject.predZ[0]) + mtSinMul(dir, reach);
    if (z < 0) z = -z;
    return atOrBeyond ? z >= 8729 : z > 8729;
}

} // namespace

// The steps depend on their order: the miskick settles dir, speed and lift, ballKickSpin gets the
// results, and the ownership, curve and spin fields are written afterwards. A lift above liftLimit
// counts as a miskick only from 32 up, so lift 30 with limit 10 is still struck as asked.
void actLaunchBall(PlayerObject *p, int32_t dir, int32_t speed, int32_t lift, int32_t liftLimit)
{
    // Taken before the kick call, so that curveSide below compares the ball's direction on entry
    // with the new one.
    uint16_t f = ballObject.direction;
    int32_t tuning = 72 + mtRandom(16);
    bool miskick = lift > liftLimit && lift >= 32;
    if (miskick) {
        dir += mtRandomSigned(10240);
        int32_t tc = matchState.touchCount;
        // With touchCount 50 the ball must be slower than (50 + 288) * 64 = 21632 to get this
        // milder form. Lift 40 over limit 20 is then cut to 20, and the lost 20 becomes 20 * 188 /
        // 2 = 1880 of extra speed.
        if (tc > 40 && ballObject.speed < (tc + 288) * 64) {
            speed += (lift - liftLimit) * 188 / 2;
            lift = liftLimit;
        } else {
            // The harsher form keeps a random percentage of the lift. Lift 40 with a draw of 30
            // keeps 50 percent, so nl is 20 and speed gains 1880. If the sign then flips, nl is
            // -20 and the gain grows to 60 * 188 / 2 = 5640, which is why the flip must come
            // before the speed sum.
            int32_t nl = lift * (20 + mtRandom(60)) / 100;
            if (ballObject.vertSpeed > 0.0f && mtRandom(3) == 0)
                nl = -nl;
            speed += (lift - nl) * 188 / 2;
            lift = nl;
            tuning = 50 + mtRandom(16);
        }
    }
    // The random deviation can push dir below 0 or past 0xffff; wrapping it keeps both the kick
    // and the curve test on a 16-bit angle.
    dir = static_cast<uint16_t>(dir);
    ballKickSpin(p, dir, speed, lift < -48 ? -48 : lift);
    matchState.ballOwnerId = p->id;
    // This overrides the ownership set just above: an outfield miskick leaves the ball with no
    // owner and a lower touchCount. For other players a miskick still changes the ball's path, but
    // they stay owner and get the normal contact kind.
    if (miskick && p->outfield) {
        matchState.ballOwnerId = 0;
        ballObject.contactKind = 11;
        matchState.touchCount = static_cast<int16_t>(-8 - mtRandom(4));
    } else {
        ballObject.contactKind = 5;
        matchState.touchCount = -4;
    }
    // The difference wraps at 16 bits, so it tells the side of the turn: from 0x3000 to 0x1000
    // gives 0x2000 and side 1, while 0x3000 to 0x5000 gives 0xE000 and side 0. An exact half turn
    // counts as side 1.
    ballObject.curveSide = static_cast<uint8_t>(static_cast<uint16_t>(f - dir) <= 32768 ? 1 : 0);
    ballObject.curveCount = static_cast<uint16_t>(tuning);
    ballObject.state = 4;
    ballObject.posY = ballObject.predY[0];
    p->motionSpeed = p->speed;
    actMarkKick();
    // The spin depends on the motion being played at contact, so the launch must run before that
    // motion is replaced.
    uint16_t m = p->motion->motionId;
    int32_t spin;
    if (m == 575 || m == 689)
        spin = -1536 - 7 * actAbility(p, 2, 21, 40);
    else if (m == MOT_ID_STRIKE_ALONG_RUN || m == 730 || m == 736)
        spin = -3072 - mtRandom(1024);
    else if (m == 761)
        spin = -5120 - mtRandom(2048);
    else
        spin = -2048 - mtRandom(1024);
    // A kick slower than the ball's predicted speed makes the spin more negative by a 24th of the
    // gap: predicted 9600 against 4800 adds -200. Kicks at 2048 or less are left out.
    if (speed > 2048 && speed < ballObject.predSpeed[0])
        spin += (ballObject.predSpeed[0] - speed) / -24;
    ballObject.spin = spin;
    ballObject.touchLock = 4;
    p->ballTouchState = 0;
}

// Two probes grade the correction. With the ball at z 7700 and dir 0x4000, 896 ahead is 8596 and
// passes, but 1280 ahead is 8980, so dir turns by at most half of step. From z 8000 the near probe
// already fails and the full step applies. The turn is capped, so a steep kick is bent, not made
// parallel to the line.
int32_t actKeepKickInField(int32_t dir, int32_t step)
{
    // Picks whichever x direction is closer to dir, so the correction does not reverse the kick's
    // run along the pitch. At exactly 0x4000 away the choice is 0.
    int32_t along = mtAngleDiff(dir, 0) <= 0x4000 ? 0 : 0x8000;
    if (beyondTouchline(dir, 896, false))
        return static_cast<uint16_t>(mtAngleTurnToward(along, dir, step));
    if (beyondTouchline(dir, 1280, false))
        return static_cast<uint16_t>(mtAngleTurnToward(along, dir, step / 2));
    return dir;
}

int32_t actKeepShotInField(const PlayerObject *p, int32_t dir)
{
    // Unlike actKeepKickInField, the turn goes toward a direction 0x4800 to one side of the
    // player's facing, chosen by the motion's mirror, and a probe landing exactly on 8729 already
    // counts as out.
    int32_t to = static_cast<uint16_t>(p->facing + sNorm(p) * 0x4800);
    if (beyondTouchline(dir, 768, true))
        return static_cast<uint16_t>(mtAngleTurnToward(to, dir, 0x4000));
    if (beyondTouchline(dir, 1280, true))
        return static_cast<uint16_t>(mtAngleTurnToward(to, dir, 0x1000));
    return dir;
}

// Acts only while the pending state is ACT_ST_LOFT and then moves it to ACT_ST_SETTLE, so one
// pending loft yields one kick. A 0 result means nothing was touched and the caller still has the
// contact to handle.
int32_t actStrikePendingKick(PlayerObject *p, int32_t dir)
{
    if (p->actPending != ACT_ST_LOFT)
        return 0;
    // Speed and lift are both worked out from the ball's present motion, before ballKickSpin is
    // called. A ball at 12000 with a draw of 5 leaves at 70 percent, 8400; one at 8000 would give
    // 5600 and is raised to 6144.
    int32_t v = (65 + mtRandom(15)) * ballObject.speed / 100;
    if (v < 6144)
        v = 6144;
    // The ball's vertical speed is partly turned back: with a draw of 10, a vertSpeed of 3760
    // gives 8 - 10 = -2, and -3760 gives 18.
    int32_t lift = 8 - tI(static_cast<float>(40 + mtRandom(20)) * ballObject.vertSpeed / 18800.0f);
    ballKickSpin(p, dir, v, lift);
    matchState.touchCount = -2;
    actSendBallChasers(p, 2, 0);
    actOffsideMarkOnPass(p);
    p->actPending = ACT_ST_SETTLE;
    p->ballTouchState = 0;
    return 1;
}

// Does nothing until the motion has finished, so it can be called on each frame of a strike. The
// next state is then picked in order: a waiting pending state, a chase after a ball running away,
// and last the choice by owner and last toucher.
void actStrikeEnd(PlayerObject *p)
{
    MotionInstance *m = p->motion.get();
    if (!motIsFinished(m))
        return;
    // Read before the motion is chained on, because the mirror choice further down needs the phase
    // of the strike that just ended.
    float phase = motGetPhase(m);
    motChainNext(m);
    motBlendSelf(m, 4);
    if (p->actPending != ACT_NO_STATE) {
        actResumePendingState(p);
        return;
    }
    // 147456 is 384 squared. The chase needs both conditions: a ball farther than 384 that the
    // player is already matching for speed falls through to the owner test.
    uint32_t d = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(ballObject.posX), tI(ballObject.posZ)));
    if (d > 147456u && p->speed < ballObject.speed) {
        motStart(m, MOT_ID_STRIKE_END, 0.0f);
        if (phase > 5000.0f)
            m->mirror ^= 1;
        p->actState = ACT_ST_DASH;
        p->actSub = 2;
        return;
    }
    if (matchState.ballOwnerId == p->id) {
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 18;
    } else {
        p->actState = matchState.lastTouchers[0] == p->id ? ACT_ST_FREE_RUN : ACT_ST_SETTLE;
        p->actSub = 0;
    }
}

int32_t actAimIntoOwnGoal(const PlayerObject *p, int32_t dir, float x, float z, int32_t dist)
{
    // Multiplying x by the side sign folds both ends into one test, with the own goal line at
    // -13465. For a player with side set, a projected x of 13500 becomes -13500 and passes; z must
    // lie strictly within 939 of the centre.
    int32_t px = tI(x) + mtCosMul(dir, dist), pz = tI(z) + mtSinMul(dir, dist);
    int32_t s = p->side ? -1 : 1;
    return px * s <= -13465 && pz < 939 && pz > -939 ? 1 : 0;
}

int32_t actBallOutOfReach(const PlayerObject *p)
{
    const BallObject &b = ballObject;
    // Height is negative upward, so this means higher than 768 at all three sampled frames,
    // whatever the distance.
    if (b.predY[0] < -768.0f && b.predY[10] < -768.0f && b.predY[18] < -768.0f)
        return 1;
    // One sample nearer than 768 (589824 is 768 squared) is enough to be in reach. Height is not
    // looked at again, so a sample that is too high still counts here if another one was lower.
    for (int k : {0, 18, 10})
        if (static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(b.predX[k]), tI(b.predZ[k]))) <= 589823u)
            return 0;
    return 1;
}

int32_t actSlowOrTurning(const PlayerObject *p)
{
    return p->speed < 1536 || (p->motion->motionId == 319 && mtAngleDiff8(p->facing, p->heading) >= 32) ? 1 : 0;
}

int32_t actRunningAligned(const PlayerObject *p)
{
    // Tiredness lowers the bar: at 50 the speed needed is above 4864 - 600 = 4264.
    return p->speed > 4864 - 12 * p->tiredness && mtAngleDiff8(p->facing, p->heading) <= 32 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Choosers by contact height: the candidate whose contact height at
// half-frame 0 lies nearest the ball's predicted height; the first of equals.

namespace {

float contactHeight(PlayerObject *p, uint16_t m)
{
    // The result arrives through the shared matchState.contactPointY, which the next query
    // overwrites, so it is handed back by value and callers can compare several motions.
    mtMotionContactHeight(p, m, 0);
    return matchState.contactPointY;
}

uint32_t distSqToPred(const PlayerObject *p, int32_t n)
{
    const BallObject &b = ballObject;
    // The index is used as it is, with no clamping, so n must be a valid prediction frame. The
    // unsigned result matches the unsigned limits it is compared with.
    return static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(b.predX[n]), tI(b.predZ[n])));
}

// Motion id 0 stands for none: passed as skip or penalised it switches that option off, and it is
// the result when no candidate is left. The list itself must therefore not contain 0.
uint16_t nearestByHeight(PlayerObject *p, int32_t w, std::initializer_list<uint16_t> list, uint16_t skip,
                         uint16_t penalised)
{
    float y = ballObject.predY[w];
    uint16_t best = 0;
    float bestD = 0.0f;
    for (uint16_t m : list) {
        if (m == skip)
            continue;
        // The penalty makes a motion win only by a clear margin: a penalised one 10 off scores 42
        // and loses to another that is 40 off.
        float d = std::fabs(contactHeight(p, m) - y) + (m == penalised ? 32.0f : 0.0f);
        if (best == 0 || d < bestD) {
            best = m;
            bestD = d;
        }
    }
    return best;
}

} // namespace

int32_t actChooseVolleyByHeight(PlayerObject *p, int32_t w)
{
    // Motion 760 is open only to players whose ability value here is at least 80. List order
    // matters below, since it settles equal scores.
    uint16_t skip = actAbility(p, 5, 14, 40) <= 79 ? 760 : 0;
    return nearestByHeight(p, w, {763, 772, 726, 760, 732, 731, 689}, skip, 763);
}

int32_t actChooseLowVolleyByHeight(PlayerObject *p, int32_t w)
{
    return nearestByHeight(p, w, {710, 767, 770, 758}, 0, 0);
}

int32_t actCloserHeightMotion(PlayerObject *p, float y, int32_t m1, int32_t m2)
{
    float d1 = std::fabs(contactHeight(p, static_cast<uint16_t>(m1)) - y);
    float d2 = std::fabs(contactHeight(p, static_cast<uint16_t>(m2)) - y);
    // A tie keeps m1, so callers should pass the preferred motion first.
    return d2 < d1 ? m2 : m1;
}

int32_t actChooseBodyStrike(PlayerObject *p, int32_t w)
{
    // Motions 714 and 720 stand for their groups: the closer contact height picks the group, with
    // ties going to 720, and the distance picks the variant. The limits are 192 and 288 squared
    // plus one, so at distance 200 (40000) the middle variant, 714 or 720, is used.
    float h714 = contactHeight(p, 714), h720 = contactHeight(p, 720);
    float y = ballObject.predY[w];
    uint32_t d = distSqToPred(p, w);
    if (std::fabs(h714 - y) < std::fabs(h720 - y))
        return d >= 82945u ? 715 : d < 36865u ? 716 : 714;
    // Larger y is lower, so this is a ball more than 32 below the contact height of 720; it has
    // just two variants, split at 192.
    if (y > h720 + 32.0f)
        return d < 36865u ? 719 : 717;
    return d >= 82945u ? 721 : d < 36865u ? 722 : 720;
}

// ---------------------------------------------------------------------------
// Yes/no tests on the ball and the player.

namespace {

int32_t angleToPred(const PlayerObject *p, int32_t n)
{
    return mtAngleTo(p->posX, p->posZ, ballObject.predX[n], ballObject.predZ[n]);
}

// The record of a player id byte; nobody (255) reads player 1.  Any other
// id outside the players gives none.
const PlayerObject *playerOrFirst(uint8_t id)
{
    if (id == MT_NO_ACTOR)
        return &motPlayers[1];
    // Callers must check for null, which an id such as 0 or 23 produces.
    return id >= 1 && id <= 22 ? &motPlayers[id] : nullptr;
}

// A player within window of a and nearer than d.
bool inTheWay(const PlayerObject *p, const PlayerObject *o, int32_t a, uint32_t d)
{
    // The distance test is strict: a player exactly as far away as the ball does not block it.
    return mtAngleDiff8(mtAngleTo(p->posX, p->posZ, o->posX, o->posZ), a) <= 40 &&
           static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(o->posX), tI(o->posZ))) < d;
}

} // namespace

// The tests run from the simplest obstacle to the hardest, and their order decides the result. The
// other team's first player is checked before the high-ball exit, so he can block even a high
// ball, while the mate and the opposing focus player are ignored for one.
int32_t actBallBlocked(PlayerObject *p, int32_t mode)
{
    const BallObject &b = ballObject;
    int32_t a = angleToPred(p, 2);
    uint32_t d = distSqToPred(p, 2);
    int32_t mySide = p->side ? 1 : 0;
    const PlayerObject *K = &motPlayers[mtOtherTeamFirstId(p->id)];
    if (inTheWay(p, K, a, d))
        return 1;
    if (b.predY[0] < -576.0f && b.predY[5] < -576.0f && distSqToPred(p, 10) < 256u * 256u)
        return 0;
    // Takes the side's other focus player; if p holds neither slot, slot 0 is used.
    uint8_t mate = matchState.padFocusId[mySide][0] == p->id ? matchState.padFocusId[mySide][1]
                                                              : matchState.padFocusId[mySide][0];
    // Nobody (255) is read as player 1, as every reader of such an id does.
    const PlayerObject *M = playerOrFirst(mate);
    if (M && inTheWay(p, M, a, d))
        return 1;
    const PlayerObject *C = playerOrFirst(matchState.padFocusId[mySide ^ 1][0]);
    if (!C)
        return 0;
    int32_t c = mtAngleTo(p->posX, p->posZ, C->posX, C->posZ);
    uint32_t F = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), tI(C->posX), tI(C->posZ)));
    if (mtAngleDiff8(c, a) > 32)
        return 0;
    uint32_t c4 = static_cast<uint32_t>(mtDistSq(tI(C->posX), tI(C->posZ), tI(b.predX[4]), tI(b.predZ[4])));
    if (c4 < 288u * 288u && mtAngleDiff8(C->facing, p->ballAngle) <= 32)
        return 1;
    uint32_t c2 = static_cast<uint32_t>(mtDistSq(tI(C->posX), tI(C->posZ), tI(b.predX[2]), tI(b.predZ[2])));
    // Mode 1 drops the ball-direction condition, leaving only an opponent at least as near as the
    // ball. With p 300 from the ball, the opponent 400 from p and 200 from the ball, mode 1 gives
    // 0, while other modes give 1 if the ball's direction is less than 96 from a.
    bool toward = (mode != 1 && mtAngleDiff8(b.direction, a) < 96) || d >= F;
    return toward && (c2 < d || F < d) ? 1 : 0;
}

int32_t actCanReturnBall(PlayerObject *p, int32_t want, int32_t aim, int32_t turn, int32_t w)
{
    const BallObject &b = ballObject;
    // A player in full, straight run with the ball nearly ahead is refused first, whatever want
    // and aim are.
    if (p->speed > 5888 - 12 * p->tiredness && mtAngleDiff8(p->facing, p->heading) <= 32 &&
        mtAngleDiff8(angleToPred(p, w), mtPlayerFacingOctant(p)) <= 24)
        return 0;
    // Adding 0x8000 reverses the ball's direction, so a small turn that would send it almost
    // straight back the way it came is refused.
    if (turn < 0x1800 && mtAngleDiff(aim, b.direction + 0x8000) <= 0x1800)
        return 0;
    return mtAngleDiff8(p->facing, b.direction) >= 64 && mtAngleDiff8(want, b.direction) >= 96 && b.speed > 4096
               ? 1
               : 0;
}

// A chain of refusals, where passing one test only leads to the next; the last line gives the
// final condition. No state is changed, so it can be asked freely.
int32_t actTurnShotAllowed(PlayerObject *p, int32_t dir, int32_t want)
{
    const BallObject &b = ballObject;
    int32_t t = 12 * p->tiredness;
    if (b.speed > 10240 && mtAngleDiff8(b.direction, p->heading) >= 48)
        return 0;
    int32_t s = p->side ? -1 : 1;
    // The side sign puts this point at the end opposite the one actAimIntoOwnGoal tests. Within
    // 4608 of it (21233664 is the square), in the central strip and already facing aimDir, the
    // turn is refused.
    uint32_t g = static_cast<uint32_t>(mtDistSq(tI(p->posX), tI(p->posZ), s * 13465, 0));
    if (g <= 21233664u && std::fabs(p->posZ) < 2344.0f && mtAngleDiff8(p->facing, p->aimDir) <= 32)
        return 0;
    if (p->actPending != ACT_NO_STATE)
        return 0;
    if (p->speed < 5888 - t &&
        ((b.speed > 10240 && mtAngleDiff8(b.direction, dir) >= 48) || mtAngleDiff8(p->facing, dir) >= 32))
        return 0;
    // An owner needs a speed of at least 3072, other players 2048; at 2500 the owner is refused
    // and another player goes on.
    bool owner = matchState.ballOwnerId == p->id;
    if ((owner && p->speed < 3072) || p->speed < 2048)
        return 0;
    if (mtAngleDiff8(want, b.direction) <= 16)
        return 0;
    if (std::abs(tI(p->posZ) + mtSinMul(dir, 1536)) >= 8729)
        return 0;
    if (mtAngleDiff8(p->facing, want) <= 16 && b.speed < 4096 && distSqToPred(p, 0) < 288u * 288u)
        return 0;
    // A raw want angle of at most 16 with the facing along the ball refuses
    // the turn as well.
    if (want <= 16 && mtAngleDiff8(p->facing, b.direction) <= 16)
        return 0;
    return mtAngleDiff8(b.direction, p->facing) < 96 ? 1 : 0;
}

int32_t actSideStrikeOk(PlayerObject *p, int32_t aim)
{
    const BallObject &b = ballObject;
    // Side strikes need facing and heading to differ by more than 16, at a speed below a limit
    // that falls with tiredness.
    if (p->speed >= 6400 - 12 * p->tiredness || mtAngleDiff8(p->facing, p->heading) <= 16)
        return 0;
    uint16_t m = p->motion->motionId;
    if (m == MOT_ID_STAND_SHORT || m == 846)
        return 1;
    // A ball crossing the run qualifies by itself, limits included; failing that, the aim must
    // cross the ball's direction, limits excluded.
    int32_t h = mtAngleDiff8(p->heading, b.direction);
    if (h >= 32 && h <= 96)
        return 1;
    int32_t a = mtAngleDiff8(aim, b.direction);
    return a > 32 && a < 112 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Starting a strike, its aim in play and the follow-up touch.

int32_t actStrikeStart(int32_t aim, int32_t frame, PlayerObject *p, int32_t motion, int32_t aim2, int32_t startOffset,
                       int32_t mirror, int32_t refSpeed)
{
    // Sets up motion, aim and state first, then lets the motion id choose the sub-state. The last
    // branch may still replace the motion and aim, so the turn step and blend are left to the end.
    MotionInstance *mi = p->motion.get();
    float start = static_cast<float>(10 - startOffset);
    uint16_t m = static_cast<uint16_t>(motion);
    motStart(mi, m, start);
    mi->rate = actFramesToContactPer(p, frame);
    mi->mirror = static_cast<uint8_t>(mirror ? 1 : 0);
    p->targetFacing = static_cast<uint16_t>(aim);
    actAimContactAtBall(p, static_cast<uint16_t>(aim), 0, frame, 0);
    actSetPendingAfterTouch(p);
    p->actState = ACT_ST_STRIKE;
    p->act.runSpeedGoal = std::abs(refSpeed - p->speed);
    if (mtCodeIn(m, {MOT_ID_STRIKE_ALONG_RUN, MOT_ID_TRAP_TURN, 740, 741, 747, 748})) {
        p->actSub = 8;
    } else if ((m >= 717 && m <= 722) || m == 724) {
        p->actSub = 160;
    } else if (m == 733 || m == 734) {
        p->actSub = 18;
    } else if (m == 744 || m == 754) {
        p->actSub = 16;
    } else if (m == 742) {
        // The running strike carries on in the run-with-the-ball state, its
        // kick bonus cleared unless a waiting body contact holds that word.
        if (!actContactPending(p))
            p->act.kickBonus = 0;
        // Replaces the strike state set above and leaves early, so turnStep, the blend and touch
        // state 3 are not applied. Speed and heading come from the plan in matchState, which must
        // be filled in beforehand; aim2 is used only here.
        p->actState = ACT_ST_DRIBBLE;
        p->actSub = 210;
        p->act.wantDir = static_cast<uint16_t>(aim2);
        p->motionSpeed = p->speed = matchState.planSpeed;
        p->heading = matchState.planHeading;
        p->targetFacing = static_cast<uint16_t>(aim);
        p->ballTouchState = 0;
        p->act.contactState = frame;
        return 1;
    } else {
        int32_t e = mtAngleDiff8(aim, p->heading);
        if (p->speed <= 4352 - 12 * p->tiredness || e > 48) {
            p->actSub = 16;
            if ((m == 489 || m == 689) && p->speed > 2560 && e >= 96) {
                // Saved before motStart and put back after it, so the replacement keeps the timing
                // worked out for the contact at frame.
                float t = mi->time, rate = mi->rate;
                uint8_t mir = mi->mirror;
                motStart(mi, MOT_ID_TRAP, t);
                mi->rate = rate;
                mi->mirror = mir;
            }
        } else {
            // At speed the strike may leave the heading by at most 2048: heading 0x2000 with aim
            // 0x4000 gives 0x2800. Motion and aim both change here, so the contact is aimed a
            // second time below.
            aim = mtAngleTurnToward(aim, p->heading, 2048) & 0xffff;
            int32_t toBall = mtAngleDiff8(aim, ballObject.direction);
            // Unlike 690 above, the plain kick keeps only the start frame:
            // it plays at its own base rate.
            motStart(mi, toBall <= 32 || toBall >= 96 ? MOT_ID_TRAP_TURN : MOT_ID_STRIKE_ALONG_RUN, mi->time);
            p->actSub = 8;
            p->targetFacing = static_cast<uint16_t>(aim);
            actAimContactAtBall(p, static_cast<uint16_t>(aim), 0, frame, 0);
        }
    }
    // Must follow the branches, because aim may have been narrowed to the heading.
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, static_cast<uint16_t>(aim), frame));
    motBlendSelf(mi, 3);
    p->ballTouchState = 3;
    return 1;
}

// Finds a wanted direction T0, then limits it to what the current motion can do: the result is
// `from` turned toward T0 by at most `step`. Motions 730, 762 and 777 ignore T0.
int32_t actStrikeAim(PlayerObject *p)
{
    int32_t s = sNorm(p);
    int32_t side = p->side ? -1 : 1;
    int32_t T0;
    if (side * tI(p->posX) <= -13081 && std::fabs(p->posZ) < 1056.0f) {
        T0 = p->aimDir;
    } else {
        int32_t Y = mtPlayerFacing(p);
        // The evade angle is pulled back toward the facing by up to 0x3000: one 0x5000 away ends
        // 0x2000 away, and one within 0x3000 becomes the facing itself.
        T0 = mtAngleTurnToward(Y, actEvadeAngle(p, Y, 589824), 0x3000);
    }
    int32_t f = p->facing;
    int32_t D = mtAngleDiff(p->facing, p->heading);
    uint16_t m = p->motion->motionId;
    int32_t from, step;
    if (mtCodeIn(m, {727, 728, 734, 764})) {
        // With D 0x2000, D / 8 is 0x400, so an unmirrored motion is centred on f - 0x2400 with
        // 0x1400 either way, from f - 0x3800 to f - 0x1000.
        from = f - s * (D / 8 + 0x2000);
        step = D / 8 + 0x1000;
    } else if (m == 729 || m == 735) {
        from = f + s * 0x1400;
        step = 0x800;
    } else if (m == 730 || m == 762) {
        return p->facing;
    } else if (m == 732) {
        from = f - s * 0x800;
        step = 0x1000;
    } else if (m == 733) {
        from = f - s * 0x2800;
        step = 0x2000;
    } else if (m == 759 || m == 774) {
        from = f + s * 0x2800;
        step = 0x1000;
    } else if (m == 773 || m == 776) {
        from = f - s * 0x2000;
        step = 0x1800;
    } else if (m == 777) {
        return mtAngleTurnToward(p->heading, f, 0x1800) & 0xffff;
    } else {
        from = f;
        step = 0x1800;
    }
    return mtAngleTurnToward(T0, from & 0xffff, step) & 0xffff;
}

int32_t actStrikeFollowUp(PlayerObject *p)
{
    const BallObject &b = ballObject;
    int32_t n = actMotionFrames(6.0f, actContactRate(p));
    // Keeps n inside the prediction arrays, which it indexes below.
    if (n > BALL_PRED_FRAMES - 1)
        n = BALL_PRED_FRAMES - 1;
    bool owner = matchState.ballOwnerId == p->id;
    bool ownerless = matchState.ballOwnerId == 0 || matchState.ballOwnerId > 22;
    if (owner && mtAngleDiff8(p->facing, b.direction) >= 32)
        return 0;
    if (matchState.keeperHoldsBall && matchState.ballHolderId == p->id)
        return 0;
    // The height limit scales with the player: at 183 cm the ball must be lower than 96 above the
    // ground level of y 0.
    if (b.predY[n] <= static_cast<float>(-(96 * actHeightCm(p) / 183)))
        return 0;
    if (ownerless && p->speed < b.speed)
        return 0;
    uint32_t d0 = distSqToPred(p, 0);
    int32_t a = mtAngleDiff8(p->ballAngle, p->facing);
    // The allowed distance grows with the ball's angle off the facing: up to 23 the squared
    // distance must be under 640, from 24 to 32 under 4096, from 33 to 55 under 9216, and beyond
    // 55 any distance passes.
    if (d0 >= 640 && a <= 55 && (a <= 32 || d0 >= 9216) && (a <= 23 || d0 >= 4096))
        return 0;
    int32_t mirror = static_cast<uint16_t>(p->ballAngle - p->facing) <= 0x8000 ? 1 : 0;
    mtMotionContactPoint(p, MOT_ID_TRAP_SHORT, 0, p->facing, mirror);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    int32_t c = mtAngleTo(cx, cz, b.predX[n], b.predZ[n]);
    if (mtAngleDiff8(c, p->facing) >= 48 || mtAngleDiff8(c, p->heading) >= (ownerless ? 8 : 24))
        return 0;
    float dist = mtSqrt(static_cast<float>(mtDistSq(tI(cx), tI(cz), tI(b.predX[n]), tI(b.predZ[n]))));
    // Speed needed to bring the contact point to the ball in n + 1 frames: a distance of 120 with
    // n = 5 is 20 per frame, times the speed divisor.
    int32_t need = tI(dist * gameSettings.speedDivisor / static_cast<float>(n + 1));
    if (need > 6400 - 12 * p->tiredness)
        return 0;
    // All refusals lie above this point, so a 0 result leaves the player's motion and state as
    // they were.
    MotionInstance *mi = p->motion.get();
    motStart(mi, MOT_ID_TRAP_SHORT, 0.0f);
    mi->rate = actFramesToContactPer(p, n);
    mi->mirror = static_cast<uint8_t>(mirror);
    actAimContactAtBall(p, p->facing, 0, n, 0);
    motBlendSelf(mi, 3);
    p->ballTouchState = 0;
    p->act.shotMemoryFrames = 0;
    actSetPendingAfterTouch(p);
    p->actState = ACT_ST_STRIKE;
    p->actSub = 48;
    return 1;
}
