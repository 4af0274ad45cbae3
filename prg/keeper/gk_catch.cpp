// The moment the keeper's hands meet the ball: held or parried, with the
// parried ball's direction, lift and speed, and the save record; and the
// quick pick-up of a ball rolling to him.
#include <cmath>

#include "prg/match/services/ball_svc.h"
#include "prg/match/ball/body.h"
#include "prg/match/ball/boards.h"
#include "prg/match/record/highlight.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

static bool parryMotion(uint16_t m) { return m >= 914 && m <= 923; }
static bool handSideMirror(const PlayerObject *k) { return k->motion->mirror != 0; }

// gkCatchFails chooses the path. A held ball ends in gkTakeBallInHands; a parried one gets its
// direction, speed and lift here, is sent off by ballRebound, and gkParryBall then places it and
// writes the match state.
void gkCatchOrParry(PlayerObject *keeper, int32_t dir, int32_t speed, int32_t lift)
{
    PlayerObject *k = keeper;
    uint16_t m = motionOf(k);
    // Done ahead of the catch test, and larger for a faster rebound: speed 8192 takes off 8 + 2 =
    // 10.
    if (speed > 4096)
        matchState.touchCount = static_cast<int16_t>(tc() - (speed / 1024 + 2));
    if (gkCatchFails(k) == 0) {
        gkTakeBallInHands(k);
        return;
    }
    if (parryMotion(m)) {
        int64_t s = static_cast<int64_t>(speed);
        // The multiplication and shift divide by 4352, so the result is s * s / 4352 plus a random
        // part: 4352 stays 4352, 8704 becomes 17408 and slower balls lose speed. The product needs
        // 64 bits.
        speed = static_cast<int32_t>((s * s * 0x78787879LL) >> 43) + mtRandom(2048);
        lift = lift < -80 ? -80 : lift > 80 ? 80 : lift;
    }
    int32_t d = gkParryDirection(k, dir, 1);
    // Reached with a negative speed just outside the parry motions, whose squared speed can't be
    // negative. The direction d must be known by now, because the correction grows with its angle
    // from his facing.
    if (speed < 0 && mtRandomPercent(static_cast<int16_t>(k->keeper.saveChance - 10))) {
        speed += 40 * ad(k->facing, d) - mtRandom(1024) - 5120;
        lift += (ballSpeed() + iabs(trunc(ballObject.vertSpeed)) - speed) / 3008;
    } else {
        lift += gkParryLift();
    }
    if (ad(k->facing, k->aimDir) >= 96 && ad(k->facing, ballDir()) < 32 && ad(k->facing, d) < 48)
        speed = -3072;
    if (m >= 914 && m <= 917 && lift < 16)
        lift += mtRandom(16 - lift);
    int32_t cap = trunc(ballObject.posY - reachY());
    if (lift > cap)
        lift = cap;
    // These two minimums come after the cap and may raise the lift above it again, so the order of
    // the steps matters.
    if ((m == 393 || m == 398 || m == 914 || m == 917) && lift < 24)
        lift = 24;
    if ((m == 395 || m == 397 || m == 915 || m == 916) && lift < 16)
        lift = 16;
    ballRebound(k, d, lift, speed);
    ballObject.touchLock = 1;   // the parrying keeper is not met by the ball again at once
    gkParryBall(k);
    // While this is nonzero, ballBodyHitMargin gives the last handler a fixed margin before it
    // looks at his state or motion.
    ballObject.contactSkip = 8;
}

void gkCatchOrParryEntry(PlayerObject *keeper, int32_t dir, int32_t speed, int32_t lift)
{
    gkCatchOrParry(keeper, dir, speed, lift);
}

// Returns 1 for a parry and 0 for a catch. Contact kind 9, the parry motions, a wide contact and a
// fumble settle it before the ball's speed is weighed against what he can hold.
int32_t gkCatchFails(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    uint16_t m = motionOf(k);
    if (ballObject.contactKind == 9 || parryMotion(m))
        return 1;
    // 576 is 24 squared: in these motions a contact more than 24 off, to either side, can't be
    // held.
    if ((m == 393 || m == 395 || m == 399 || m == 401 || m == 405) &&
        static_cast<int64_t>(gkMatch.contactDistance) * gkMatch.contactDistance > 576)
        return 1;
    if (gkFumbleRoll(k))
        return 1;
    int32_t q = reactionAbility(k);
    if (tc() < 35 - q / 20 && ballSpeed() >= 0x3000)
        return 1;
    int32_t e = tc();
    if (owner() != 0)
        e += 16 + mtRandom(32);
    if (ballObject.contactKind == 4 && e > 80)
        e = 80;
    // The fastest ball he can hold. With e 40 and q 80 it is 10240 + 2560 + 6144 = 18944 plus the
    // random part. The cuts below multiply: 18944 becomes 17049 near his own line after a failed
    // draw, and 11934 if the pitch is wet as well.
    int32_t v = 256 * e + 32 * q + 6144 + mtRandom(40 * q);
    if (!mtRandomPercent(static_cast<int16_t>(q - 40)) &&
        static_cast<float>(sideSign(k)) * ballObject.posX <= -13440.0f + 192.0f)
        v = v * 9 / 10;
    if (ballPitchWet())
        v = v * 7 / 10;
    if (ballSpeed() <= v)
        return 0;
    // Too fast to hold: the contact point becomes the ball's point 0, and gkParryBall places the
    // ball from it. The earlier returns of 1 leave the contact point as it was.
    gkMatch.contactX = px(0);
    gkMatch.contactY = py(0);
    gkMatch.contactZ = pz(0);
    return 1;
}

void gkTakeBallInHands(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    // Read before the holder is overwritten below. A keeper who already has the ball gets no new
    // save marker, count reset or camera cue.
    bool fresh = holder() != k->id;
    if (fresh) {
        int32_t sp = ballSpeed();
        if (ballObject.contactKind == 4 && (sp >= 22529 || tc() < 80)) {
            // A faster ball and a lower tc() raise the priority: speed 25600 with tc() 48 gives 2
            // + 2 + 2 = 6.
            int32_t v = 2;
            if (sp > 0x5800)
                v += (sp - 0x5800) / 1536;
            if (tc() < 80)
                v += (80 - tc()) / 16;
            mtHighlights.keeperSaveMarker = 1;
            mtHighlights.keeperPriority = static_cast<uint8_t>(v);
        } else {
            mtHighlights.keeperSaveMarker = 0;
        }
    }
    ballTouchRecord(k->id);
    if (fresh) {
        matchState.touchCount = 0;
        mtBallSvc.cameraCueTimerSet(60);
        mtBallSvc.cameraCueSet(16);
    }
    matchState.ballOwnerId = k->id;
    matchState.ballHolderId = k->id;
    matchState.catchingKeeper = k->id;
    // The keeper's own side gets 0 and the other side 1; gkParryBall writes the two the other way
    // round.
    matchState.sideDefending[k->team & 1] = 0;
    matchState.sideDefending[(k->team & 1) ^ 1] = 1;
    gkMatch.ballEventKind = 0;
    uint16_t m = motionOf(k);
    bool low = m == 378 || m == 380 || m == MOT_ID_GK_TAKE_IN_HANDS || m == 399 || m == MOT_ID_GK_TRAP_WITH_FEET ||
               m == MOT_ID_GK_LONG_SLIDE || m == MOT_ID_GK_LAND_HOLDING || m == MOT_ID_GK_DROP_ON_BALL;
    ballObject.handFrames = low ? 0 : 7;
    ballObject.posX = px(0);
    ballObject.posY = py(0);
    ballObject.posZ = pz(0);
    ballObject.state = BALL_HANDS;
    k->keeper.holdFrames = 0;
    matchState.touchRepeat = 0;
}

// The direction turned toward `target` by k/256 of their difference.
static int32_t turnShare(int32_t from, int32_t target, int32_t k)
{
    // The cast to 16 bits takes the shorter way round: from 0xF000 to 0x1000 the difference is
    // 0x2000, not -0xE000. The sum can leave the 16-bit range, so the caller masks it.
    int32_t diff = static_cast<int16_t>(static_cast<uint16_t>(target - from));
    return from + diff * k / 256;
}

// The mirror flips the sign of each sideways turn. A contact more than 44 off deflects the ball
// from its own course; a closer one starts from his target facing and may end in gkParryAway.
int32_t gkParryDirection(PlayerObject *keeper, int32_t t, int32_t withContact)
{
    PlayerObject *k = keeper;
    bool mir = handSideMirror(k);
    int32_t e = mir ? k->targetFacing + t : k->targetFacing - t;
    int32_t back = ballDir() + 0x8000;
    if (withContact && gkMatch.contactDistance > 44) {
        // The farther off the contact, the more the ball turns toward e: at 64 the share is 144 +
        // 10, plus the random part, out of 256.
        int32_t share = 144 + (gkMatch.contactDistance - 44) / 2 + mtRandom(16);
        int32_t d = turnShare(ballDir(), e, share);
        int32_t hand = mir ? k->facing + 0x4000 : k->facing - 0x4000;
        d = mtAngleTurnToward(hand & 0xffff, d & 0xffff, 0x3400);
        return mtAngleTurnToward(d & 0xffff, back & 0xffff, 0x7200) & 0xffff;
    }
    int32_t f = mtAngleTurnToward(e & 0xffff, back & 0xffff, 0x6800);
    int32_t r = reactionAbility(k);
    int32_t sc = k->keeper.saveChance;
    int32_t turn;
    // The better outcome spreads less. At ball speed 16384 both turns start from 2048, but this
    // one adds 64 * mtRandom(16) and the other adds mtRandom(2048).
    if ((tc() >= F(51 - r / 20) && mtRandomPercent(static_cast<int16_t>(sc + 10))) ||
        mtRandomPercent(static_cast<int16_t>(sc - 20)))
        turn = (16 + mtRandom(16)) * ballSpeed() / 256 + 1024;
    else
        turn = mtRandom(2048) + ballSpeed() / 16 + 1024;
    f = (mir ? f + turn : f - turn) & 0xffff;
    if (!mtRandomPercent(static_cast<int16_t>(r - 10))) {
        // After a failed draw an early or slow ball keeps the plain direction; with r at 80 slow
        // means below 25376. In the other cases gkParryAway has the last word.
        if (tc() < F(35 - r / 20) || tc() < F(31 - r / 20) || ballSpeed() < 10 * r + 0x6000)
            return f;
    }
    return gkParryAway(k, f) & 0xffff;
}

int32_t gkParryLift()
{
    const BallObject &b = ballObject;
    int32_t vs = trunc(b.vertSpeed);
    // The sign is turned here and turned back when c is formed: vertSpeed 3760 gives lift -20, and
    // c then starts from 20.
    int32_t lift = vs / -188;
    int32_t sp = b.speed;
    bool high = b.posY < -368.0f;
    bool fastFall = vs < -3008;
    int32_t c;
    if (fastFall && high) {
        if (sp < 20481)
            c = mtRandomSigned(lift / 4) - lift;
        else
            c = lift * (80 + mtRandom(120)) / -100;
    } else {
        c = mtRandom(lift / 2) - lift;
        if (iabs(c) < 24 && high && !fastFall) {
            c += mtRandomSigned(sp / 384);
        } else {
            // Pushes c farther from zero on either side; the clamp at the end keeps it within 64.
            int32_t away = mtRandom(sp / 768);
            c = c < 0 ? c - away : c + away;
        }
    }
    return c < -64 ? -64 : c > 64 ? 64 : c;
}

void gkParryBall(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    BallObject &b = ballObject;
    float cy = gkMatch.contactY;
    float mid = (reachY() + cy) * 0.5f;
    bool falling = b.vertSpeed > 0.0f;
    bool rising = b.vertSpeed < 0.0f;
    // Heights are negative upward. If the midpoint lies against the ball's vertical travel, the
    // ball's own height replaces the reach height in the average.
    if ((falling && mid < b.posY) || (rising && mid > b.posY))
        mid = (b.posY + cy) * 0.5f;
    handPoint(k);
    float hx = matchState.contactPointX, hz = matchState.contactPointZ;
    float gx = gkMatch.contactX, gz = gkMatch.contactZ;
    // Halfway to the hand point when he moves the way from the ball to it.
    if (ad(k->heading, mtAngleTo(b.posX, b.posZ, hx, hz)) < 64) {
        gx = (gx + hx) * 0.5f;
        gz = (gz + hz) * 0.5f;
    }
    b.posX = gx;
    b.posY = mid;
    b.posZ = gz;
    b.spin = mtRandomSigned(128);
    b.state = BALL_TOUCHED;
    b.curveSide = static_cast<uint16_t>(b.prevDirection - b.direction) <= 0x8000 ? 1 : 0;
    b.curveCount = static_cast<uint16_t>(40 + mtRandom(32));
    // Runs after the new position, spin and curve are stored, because the landing point is read
    // from its scratch result just below.
    ballPredictUntil(0, 1);
    matchState.landingX = trunc(b.scratch.posX);
    matchState.landingZ = trunc(b.scratch.posZ);
    mtBallSvc.cameraCueSet(8);
    matchState.touchCount = -2;
    ballContactKindSet(11);
    matchState.sideDefending[k->team & 1] = 1;
    matchState.sideDefending[(k->team & 1) ^ 1] = 0;
}

void gkParryRating(PlayerObject *keeper)
{
    if (keeper->actState < 128 || ballSpeed() <= 16384)
        return;
    uint16_t m = motionOf(keeper);
    mtHighlights.shotStart = 1;
    int32_t v = 27;
    if (matchState.kickOrigin == 8)
        v += 10;
    v += (ballSpeed() - 0x4000) / 1536;
    if (v > 40)
        v = 40;
    // Set after the limit of 40, so these motions rate 70 whatever the speed. Elsewhere speed
    // 25600 gives 27 + 6 = 33, and kickOrigin 8 would make that 43, cut to 40.
    if ((m >= 393 && m <= 407) || (m >= 414 && m <= 427) || m == 713 || parryMotion(m))
        v = 70;
    mtHighlights.shotPriority = static_cast<uint8_t>(v);
}

// The quick pick-up's side conditions: nobody else takes the ball first.
static bool pickUpBlocked(PlayerObject *k, int32_t t)
{
    // Multiplying by the side sign puts his own goal at negative x, so one set of limits serves
    // both keepers.
    float s = static_cast<float>(sideSign(k));
    bool mine = lastToucher() == k->id;
    if (ballSpeed() > 4096 && owner() == 0 && tc() < 8)
        return true;
    if (ballObject.contactKind != 11 && actDistSqToOpponentChaser(k) > 0x240000)
        return true;
    if (tc() >= 16 && s * ballObject.posX < -13497.0f)
        return true;
    PlayerObject *m = mate(k);
    if (m != k && !actIgnoresBallHit(m) && distSqTo(m, px(t), pz(t)) < distSqTo(k, px(t), pz(t)))
        return true;
    if (owner() != 0 && owner() != k->id)
        return true;
    int32_t a = ad(k->facing, ballDir());
    if (!mine && (a >= 80 || (ballSpeed() > 4096 && a >= 32 && k->keeper.stateCount)))
        return true;
    if (py(t) < -80.0f || gkMatch.ballEventKind != 0 || std::fabs(pz(t)) >= 5160.0f || s * px(t) > -9369.0f)
        return true;
    if (!mine && s * px(t + 2) < -13465.0f)
        return true;
    PlayerObject *o = opp(k);
    // An opponent within 256 of the meeting point blocks when he is nearer to it than the keeper.
    // A keeper who touched the ball last is allowed 0x4000 more in squared distance, and a slide
    // past time 16 doesn't count.
    if (distSqTo(o, px(t), pz(t)) < 0x10000 &&
        distSqTo(k, px(t), pz(t)) > distSqTo(o, px(t), pz(t)) + (mine ? 0x4000 : 0)) {
        bool falling = (o->actState == ACT_ST_SLIDE || o->actState == ACT_ST_SLIDE_AT_CHASER ||
                        o->actState == ACT_ST_SLIDE_REACH) &&
                       o->motion->time > 16.0f;
        if (!falling)
            return true;
    }
    return false;
}

// The refusals run first and this function writes the keeper's own fields after the last of them,
// so a 0 leaves his motion, facing and speed unchanged here.
int32_t gkCatchNow(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    int32_t t = F(F(12));
    if (pickUpBlocked(k, t))
        return 0;
    float s = static_cast<float>(sideSign(k));
    int32_t I = mtAngleTo(k->posX, k->posZ, px(t), pz(t));
    if (std::fabs(px(t)) > 13465.0f) {
        // When the ball will be past the line, he refuses if his path to it runs within 32 of the
        // direction to the post on that side.
        float postZ = pz(t) < 0.0f ? -939.0f : 939.0f;
        if (ad(I, mtAngleTo(k->posX, k->posZ, -13465.0f * s, postZ)) <= 32)
            return 0;
    }
    // The facing tests take the head's direction while he is set for a shot;
    // the mirror and the last aim test keep to his heading.
    int32_t face = k->facing;
    if (motionOf(k) == MOT_ID_GK_SET_FOR_SHOT && mtPlayerBonePosition(k, 16))
        face = mtAngleTo(k->posX, k->posZ, matchState.contactPointX, matchState.contactPointZ);
    if (ad(face, I) >= 96)
        return 0;
    uint16_t motion = 364;
    int32_t mirror = k->motion->mirror;
    if (ad(face, I) >= 32) {
        motion = 363;
        mirror = static_cast<uint16_t>(I - k->facing) <= 0x8000 ? 1 : 0;
    }
    // Overwrites the contact point that the head's position may have been read from, so face has
    // to be settled before this call. The speed and the heading P below use the new point.
    contactPoint(k, motion, F(6), face, mirror);
    int32_t v = neededSpeed(contactDist(px(t), pz(t)), t + 1);
    if (v > k->keeper.reachSpeed - 256 || v < k->speed - 2560)
        return 0;
    int32_t ka = keeperAbility(k);
    if (motionOf(k) == MOT_ID_SETTLE_TO_STAND_B) {
        if (v > tired(k, 6400) && v >= k->speed + 2 * ka + 1024)
            return 0;
    } else if (v > 7168 && v >= k->speed + 2 * ka + 3072) {
        // With speed 5000 and ability 70 the second limit is 8212, so a needed speed of 8000 still
        // passes although it is above 7168.
        return 0;
    }
    int32_t P = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(t), pz(t));
    if (k->speed > 1024 && motion != 364 && ad(k->heading, P) >= 96)
        return 0;
    if (!(gkBallToOwnKeeper(k) || k->speed <= 1024) && ad(P, k->facing) >= 16)
        return 0;
    k->facing = static_cast<uint16_t>(face);
    k->keeper.throwTarget = 0;
    k->bumped = 0;
    k->posY = 0.0f;
    k->motion->mirror = static_cast<uint8_t>(mirror);
    k->targetFacing = static_cast<uint16_t>(I);
    k->heading = static_cast<uint16_t>(P);
    k->speed = v;
    motTurnToward(k, static_cast<uint16_t>(I));
    k->keeper.diveMotion = motion;
    enter(k, ACT_ST_GK_PICK_UP);
    return 1;
}
