// Shoulder duels: two players running for the same ball lean into each
// other.  The duel step starts a barge, a lean, the answer to a lean or a
// swerve against the opposing chaser and plays those motions; every duel
// frame pushes.  Also the chaser catching a ball player from behind, and the
// run directions away from a near opponent.
#include <algorithm>

#include "prg/match/act/act.h"
#include "prg/match/act/act_body.h"
#include "prg/match/act/act_body_inl.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/core/actors.h"
#include "prg/match/services/ai_needs.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_record.h"

namespace {

// A step function looks up the opposing chaser, limits speed and acceleration, and dispatches on
// the motion being played: running duel motions continue, and any other motion goes to the entry
// test. A result of 1 means that the duel has handled the frame, 0 that the caller carries on with
// normal running. The push connects the two players by draining speed from the one and getUpSkill
// from the other, and a barge ends in a fall once that reserve is zero. The functions at the end
// stand apart from this step and share only the choice of opponent.
MotionInstance *duMi(PlayerObject *p) { return p->motion.get(); }
// Tiredness lowers a speed threshold by 12 per point: duT(p, 4352) at tiredness 50 is 3752.
int32_t duT(const PlayerObject *p, int32_t n) { return n - 12 * p->tiredness; }
uint16_t duTurn(int32_t from, int32_t to, int32_t step)
{
    return static_cast<uint16_t>(mtAngleTurnToward(to, from, step));
}
// The opposing chaser: the other side's first entry nearest to the ball.
PlayerObject *duChaser(const PlayerObject *p) { return actPlayerById(matchState.padFocusId[p->side ? 0 : 1][0]); }
// The flag is kept per team (the kick writes it by team); sides swap ends at
// half time while teams keep their flags.
bool duOtherPlayedLast(const PlayerObject *p) { return matchState.sideDefending[p->team & 1] == 1; }
bool duDone(const PlayerObject *p) { return motIsFinished(p->motion.get()) != 0; }

// A duel motion started with its 1.3 rate, the player's speed as its own,
// and the first push.
void duStart(PlayerObject *p, uint16_t motion, int32_t blend)
{
    motStart(duMi(p), motion, 0.0f);
    motBlendSelf(duMi(p), blend);
    // The factor multiplies the rate present after motStart, so it has to come after the start.
    // Callers still apply the clip speed and the push themselves.
    duMi(p)->rate *= 1.3f;
    p->motionSpeed = p->speed;
}

// Both angles are set from the turned facing, so a heading that differed from the facing is lost
// here.
void duFaceToward(PlayerObject *p, int32_t a, int32_t step) { p->facing = p->heading = duTurn(p->facing, a, step); }

// Motions 44 and 47: the barge.
int32_t duBarge(PlayerObject *p, int32_t a, int32_t b, int32_t D, uint32_t M)
{
    actStaminaAdd(p, -300);
    motApproachMotionSpeed(p, b, D);
    motApplyClipSpeed(p);
    // More than 40 units off the aim the player turns by only 64 a frame; closer to it he gets 160
    // plus an ability share.
    int32_t T = bdy::d8(a, p->facing) > 40 ? 64 : actAbility(p, 1, 11, 20) + 160;
    PlayerObject *q = actPlayerById(p->act.duelPartner);
    // If the partner owns the ball, is slower, and runs ahead in the same direction within 224,
    // the aim moves by 3072 (about 17 degrees), its side given by the mirror.
    if (matchState.ballOwnerId == q->id && bdy::d8(q->heading, a) <= 32 &&
        bdy::d8(q->heading, bdy::angleTo(p, q)) <= 64 && bdy::distSq(p, q) < 0xC400u && q->speed < p->speed)
        a += duMi(p)->mirror ? -3072 : 3072;
    duFaceToward(p, a, T);
    int32_t e;
    if (bdy::d8(a, p->facing) > 47 || duDone(p)) {
        e = 1;
    } else {
        int32_t x = bdy::d8(p->facing, bdy::angleTo(p, q));
        // Any non-zero e ends the barge: 1 for turned away or finished, 2 for a partner almost
        // directly behind, 3 for one more than 288 away.
        e = x < 115 ? (M <= 0x14400u ? 0 : 3) : 2;
    }
    // The barge is held for at least 8 time units, whatever e says. The phase carries over with an
    // offset of 3000 out of 10000, so 8500 becomes 1500.
    if (p->motion->time >= 8.0f && e != 0) {
        motStartAtPhase(duMi(p), MOT_ID_RUN_WITH_BALL, (motGetPhase(duMi(p)) + 3000) % 10000);
        motBlendSelf(duMi(p), 8);
        return 0;
    }
    actShoulderPush(p);
    // The reserve tested here is this player's own, which the opponent's pushes wear down. At zero
    // he falls, and the foul is judged with the partner as the offender.
    if (p->getUpSkill != 0) {
        actSlideTackleContact(p, q);
    } else {
        actNoteContactVictim(p);
        p->actState = ACT_ST_KNOCKED;
        p->actSub = 0;
        ActFoul f = actJudgeFoul(q, p);
        if (f.severity != 0)
            actRecordFoul(q, p, f.kind, f.severity);
    }
    return 1;
}

// Motion 45: the lean.
int32_t duLean(PlayerObject *p, PlayerObject *h, int32_t a, int32_t b, int32_t D, uint32_t M)
{
    motApproachSpeed(p, b, D);
    actStaminaAdd(p, -300);
    int32_t hp = bdy::angleTo(h, p);
    int32_t x = bdy::d8(h->facing, hp);
    // The lean turns into a barge when both face nearly the same way, the opponent is on the
    // matching side, and he has this player within 89 units of his facing, or 73 when they are
    // more than 224 apart.
    if (bdy::d8(h->facing, p->facing) <= 24 && bdy::side(hp, h->facing) != duMi(p)->mirror &&
        x < (M <= 0xC400u ? 89 : 73)) {
        motStartAtPhase(duMi(p), MOT_ID_BARGE_RUN, 0);
        motBlendSelf(duMi(p), 6);
        p->act.duelPartner = h->id;
        return 1;
    }
    if (actSlideTackleContact(p, h))
        return 1;
    if (bdy::d8(h->heading, bdy::angleTo(p, h)) <= 64 && bdy::d8(h->heading, a) <= 32 && M < 0xC400u &&
        h->speed < p->speed)
        a += duMi(p)->mirror ? -3072 : 3072;
    bool large = bdy::d8(a, p->heading) > 48;
    bool offFacing = bdy::d8(a, p->facing) >= 33;
    // The step is smaller when the aim is far away: with heading and facing both far off it is
    // 256, with both close it is 832.
    int32_t step = large ? (offFacing ? 256 : 416) : (offFacing ? 512 : 832);
    duFaceToward(p, a, step);
    // After time 10 a lean whose facing is still 32 or more off the aim breaks into the last
    // strides, but with a heading over 48 off only if the opponent is beyond 256. A knocked
    // opponent ends it at once.
    if ((p->motion->time > 10.0f && bdy::d8(a, p->facing) >= 32 && (!large || M > 0x10000u)) ||
        h->actState == ACT_ST_KNOCKED) {
        motStartAtPhase(duMi(p), MOT_ID_LAST_STRIDES, (motGetPhase(duMi(p)) + 7000) % 10000);
        motBlendSelf(duMi(p), 8);
        return 0;
    }
    if (duDone(p)) {
        motChainNext(duMi(p));
        return 0;
    }
    actShoulderPush(p);
    return 1;
}

// The entry test: a barge, a lean, the answer to a lean or a swerve.
int32_t duEntry(PlayerObject *p, PlayerObject *h, int32_t a, uint32_t M)
{
    // The cheap exclusions come first: play must be running, no keeper may hold the ball, the
    // opponent must be nearer than 512, and the heading must be within 39 of the aim.
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_IN_PLAY || matchState.keeperHoldsBall || M > 0x3FFFFu ||
        bdy::d8(p->heading, a) > 39)
        return 0;
    int32_t W = bdy::angleTo(p, h);
    int32_t X = bdy::d8(p->facing, W);
    // The opponent's heading counts only from a distance of 384 upwards; nearer than that the 0
    // lets him pass the direction test.
    int32_t Y8 = M > 0x23FFFu ? bdy::d8(p->facing, h->heading) : 0;
    int32_t Z8 = bdy::d8(p->facing, p->heading);
    int32_t k8 = ballPredIndex(7);   // the ball 8 frames ahead
    bool ahead = bdy::d8(p->heading, bdy::angleTo(p, ballObject.predX[k8], ballObject.predZ[k8])) <= 32 ||
                 bdy::d8(p->heading, bdy::angleTo(p, h->posX + 8.0f * h->velX, h->posZ + 8.0f * h->velZ)) <= 32;
    if (p->speed > 2047 && bdy::d8(p->heading, a) <= 32 && Y8 <= 32 && Z8 <= 32 && ahead) {
        // The reach of a barge grows with the heading difference and the speed advantage. A
        // difference of 10 and an advantage of 512 give 10 + 2 + 272 = 284. It is squared in 64
        // bits to compare with M.
        int32_t R = bdy::d8(p->heading, h->heading) + (p->speed - h->speed) / 256 + 272;
        if (X < 96 && Z8 <= 12 && static_cast<int64_t>(M) < static_cast<int64_t>(R) * R) {
            duMi(p)->mirror = static_cast<uint8_t>(bdy::side(W, p->facing));
            // The random draws stand last, so they are made only when the other conditions hold.
            // Moving them forward would change how many numbers are drawn.
            if (duOtherPlayedLast(p) && !actIgnoresBallHit(p) && p->actSub != 2 &&
                !mtRandomPercent(static_cast<int16_t>(actAbility(p, 1, 18, 50) + 10)) && mtRandom(6) == 0) {
                uint8_t mirror = static_cast<uint8_t>(bdy::side(p->facing, W));
                // 825 needs an opponent more than 72 units to the side and a one-in-three draw;
                // otherwise the knock stumble is played, its mirror flipped for a side opponent
                // facing much the same way.
                uint16_t m = X > 72 && mtRandom(3) == 0 ? 825 : MOT_ID_KNOCK_STUMBLE;
                if (m == MOT_ID_KNOCK_STUMBLE && X >= 64 && bdy::d8(h->facing, p->facing) <= 56)
                    mirror ^= 1;
                motStart(duMi(p), m, 0.0f);
                duMi(p)->mirror = mirror;
                p->actState = ACT_ST_KNOCKED;
                p->actSub = 6;
                motBlendSelf(duMi(p), 4);
                return 1;
            }
            duStart(p, X < 56 ? 47 : MOT_ID_BARGE_RUN, 4);
            p->act.duelPartner = h->id;
            motApplyClipSpeed(p);
            actShoulderPush(p);
            duFaceToward(p, a, 1024);
            return 1;
        }
        R = (p->speed - h->speed) / 256 + 208;
        // At equal speeds the lean reaches 208. R must not be negative, because its square would
        // turn a speed deficit back into a positive reach.
        if (X < 32 && duOtherPlayedLast(p) && h->speed >= duT(p, 4352) && R >= 0 &&
            static_cast<int64_t>(M) <= static_cast<int64_t>(R) * R) {
            int32_t leanSide = bdy::side(W, p->facing);
            int32_t bone = leanSide ? 12 : 11;
            mtPlayerBonePosition(h, bone);
            // The lean aims at a point 64 out from one of two bones of the opponent, a quarter
            // turn from his facing. The bone lookup leaves its position in the shared contact
            // point, so that must be read before another call overwrites it.
            int32_t out = bone == 12 ? h->facing - 0x4000 : h->facing + 0x4000;
            float px = matchState.contactPointX + static_cast<float>(mtCosMul(out, 64));
            float pz = matchState.contactPointZ + static_cast<float>(mtSinMul(out, 64));
            int32_t A = bdy::angleTo(p, px, pz);
            // If the point lies on the other side from the opponent himself, the lean is dropped,
            // unless both angles are at most 16.
            if ((X > 16 || Y8 > 16) && bdy::side(A, p->facing) != leanSide)
                return 0;
            duStart(p, 45, 4);
            duMi(p)->mirror = static_cast<uint8_t>(leanSide);
            duFaceToward(p, A, 512);
            motApplyClipSpeed(p);
            actShoulderPush(p);
            return 1;
        }
        // The answer to a lean needs an opponent who is playing motion 45 himself, within 256 and
        // clearly to the side.
        if (X >= 32 && X <= 112 && M <= 0x10000u && h->motion->motionId == 45) {
            duMi(p)->mirror = static_cast<uint8_t>(bdy::side(W, p->facing));
            duStart(p, 46, 4);
            motApplyClipSpeed(p);
            actShoulderPush(p);
            duFaceToward(p, a, 1024);
            return 1;
        }
    }
    int32_t fa = bdy::d8(p->facing, a);
    // The swerve is for a slow player with an opponent 224 to 384 away almost in front of him,
    // whose aim lies 56 to 96 units off on that same side.
    if (M >= 0xC400u && M <= 0x24000u && X <= 48 && fa >= 56 && fa <= 96 && p->speed < duT(p, 4352) &&
        !(p->speed > 1023 && bdy::d8(a, p->heading) > 32) && bdy::side(a, p->facing) == bdy::side(W, p->facing)) {
        float hx = h->posX + 16.0f * h->velX, hz = h->posZ + 16.0f * h->velZ;
        // It starts only if in 16 frames the opponent will still be within 384 but at least 80
        // units off the facing, which leaves the way ahead open.
        if (bdy::distSq(p, hx, hz) <= 0x23FFFu && bdy::d8(p->facing, bdy::angleTo(p, hx, hz)) >= 80) {
            p->act.turnHeading = static_cast<uint16_t>(a);
            motStart(duMi(p), MOT_ID_CUT_IN, 6.0f);
            motBlendSelf(duMi(p), 8);
            // The lower bound of 1 keeps the division below valid for a very short motion. The
            // step carries no direction; the mirror supplies that when the motion is played.
            int32_t frames = std::max(static_cast<int32_t>(motFrameCount(MOT_ID_CUT_IN)) - 2, 1);
            p->turnStep = static_cast<uint16_t>(mtAngleDiff(p->facing, a) / frames);
            duMi(p)->mirror = static_cast<uint8_t>(bdy::side(a, p->facing));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int32_t actShoulderDuelStep(PlayerObject *p, int32_t a, int32_t b)
{
    a &= 0xffff;
    if (p->turningFrames)
        return 0;
    PlayerObject *h = duChaser(p);
    // Without a live opposing motion there is nobody to duel with, so the current motion is
    // blended and normal running takes over.
    if (!h->motion->live) {
        motBlendSelf(duMi(p), 8);
        return 0;
    }
    uint32_t M = bdy::distSq(p, h);
    int32_t t = p->tiredness;
    // The ball owner's limit is the top speed less 425 plus three per ability point: a value of 40
    // leaves him 305 below it.
    int32_t E = matchState.ballOwnerId == p->id ? p->topSpeed + 3 * actAbility(p, 3, 0, 40) - 425 : p->topSpeed;
    // The lower bound is applied last, so it wins even where it is higher than E.
    b = std::max(std::min(b, E), 6400 - 12 * t);
    int32_t D = p->speed < 6400 - 12 * t ? t + 32 : p->accelRate - actAbility(p, 2, 7, 50) / 10 + 40;
    if (duOtherPlayedLast(p) && ballObject.contactKind == 5 && matchState.touchCount <= 16)
        D *= 2;
    switch (p->motion->motionId) {
    case MOT_ID_BARGE_RUN:
    case 47:
        return duBarge(p, a, b, D, M);
    case 45:
        return duLean(p, h, a, b, D, M);
    case 46:
        actStaminaAdd(p, -300);
        motApproachMotionSpeed(p, b, D);
        motApplyClipSpeed(p);
        // A player who wants the ball turns towards the aim by 512 a frame; otherwise he turns by
        // 32 and all but keeps his line.
        duFaceToward(p, a, actWantsBall(p) ? 512 : 32);
        if (duDone(p)) {
            motStartAtPhase(duMi(p), MOT_ID_RUN_WITH_BALL, 0);
            return 0;
        }
        actShoulderPush(p);
        return 1;
    case MOT_ID_CUT_IN:
        actStaminaAdd(p, -300);
        p->facing = static_cast<uint16_t>(p->facing - (duMi(p)->mirror ? -1 : 1) * p->turnStep);
        motApplyMotionSpeed(p);
        // The stored heading is last frame's aim. If the new aim has moved by 32 units or more the
        // cut is broken off; smaller changes are taken over and the turn rate is worked out again.
        if (bdy::d8(p->act.turnHeading, a) >= 32) {
            motChainNext(duMi(p));
            motBlendSelf(duMi(p), 8);
            return 0;
        }
        p->act.turnHeading = static_cast<uint16_t>(a);
        actTurnRateToAngle(p, a);
        if (duDone(p)) {
            motChainNext(duMi(p));
            return 0;
        }
        return 1;
    default:
        return duEntry(p, h, a, M);
    }
}

void actShoulderPush(PlayerObject *p)
{
    PlayerObject *h = duChaser(p);
    // Beyond 208 the push has no effect, even while a duel motion is still playing.
    if (bdy::distSq(p, h) > 0xA900u)
        return;
    int32_t d = p->bodyStrength - h->bodyStrength;
    // The stronger player pays half the difference in speed and takes a quarter of it from the
    // opponent's reserve: a lead of 20 costs 10 speed and removes 5. The weaker one loses the full
    // 20 and removes only 1. The clamps matter for the unsigned reserve, which would otherwise
    // wrap.
    if (d > 0) {
        p->speed = std::max(p->speed - d / 2, 0);
        h->getUpSkill = static_cast<uint8_t>(std::max(h->getUpSkill - d / 4, 0));
    } else {
        p->speed = std::max(p->speed + d, 0);
        if (h->getUpSkill != 0)
            h->getUpSkill -= 1;
    }
}

// The motion started at the end belongs to the opposing chaser, not to p, who is the player being
// caught. The exits before that point leave the chaser's motion untouched.
void actChallengeFromBehind(PlayerObject *p)
{
    uint16_t m = p->motion->motionId;
    if (((m >= 727 && m <= 729) || (m >= 733 && m <= 735)) && p->motion->frameNo > 10)
        return;
    PlayerObject *h = duChaser(p);
    if (h->speed == 0)
        return;
    static const uint8_t kindStates[] = {ACT_ST_STAND,  ACT_ST_KICK,      ACT_ST_LOFT,   ACT_ST_FIRST_TIME,
                                         ACT_ST_STRIKE, ACT_ST_PRESS,     ACT_ST_SETTLE, ACT_ST_LOOSE_BALL,
                                         ACT_ST_HIGH_BALL, ACT_ST_RUN_ON, ACT_ST_HEADER};
    int32_t hk = motRecKind(h->motion->record);
    // The listed states block the challenge only while the chaser's motion is of a kind other than
    // 0 to 2 or 11, so a chaser merely moving in such a state can still be used.
    for (uint8_t s : kindStates)
        if (h->actState == s && !(hk <= 2 || hk == 11))
            return;
    if (actIsBusy(h) || h->actState == ACT_ST_CHALLENGE)
        return;
    int32_t g = bdy::angleTo(h, p);
    // The chaser has to be behind: he faces p, both face the same way, and the ball lies in line
    // beyond. The permitted gap grows with his speed, and 6400 gives 6400 / 128 + 224 = 274.
    if (bdy::d8(h->facing, g) > 32 || bdy::d8(p->facing, g) > 32 ||
        bdy::d8(mtAngleTo(h->posX, h->posZ, ballObject.posX, ballObject.posZ), g) > 24 ||
        bdy::d8(p->facing, h->facing) > 32 ||
        mtSqrt(static_cast<float>(bdy::distSq(h, p))) > static_cast<float>(h->speed / 128 + 224))
        return;
    // A standing player in motion 114 with no reserve left may fall instead, more often when his
    // body strength is low. The reserve is then refilled and no challenge starts.
    if (p->actState == ACT_ST_STAND && m == 114 && p->getUpSkill == 0 &&
        !mtRandomPercent(static_cast<int16_t>(p->bodyStrength))) {
        actRecordContactFrom(p, h);
        p->actState = ACT_ST_KNOCKED;
        p->actSub = 0;
        p->getUpSkill = static_cast<uint8_t>(actGetUpValue(p));
        return;
    }
    // A challenge costs 30 of the reserve and stops at zero: 100 becomes 70, and 20 becomes 0.
    p->getUpSkill = static_cast<uint8_t>(std::max(p->getUpSkill - 30, 0));
    motStart(duMi(h), MOT_ID_JOCKEY_STEP, 4.0f);
    motBlendSelf(duMi(h), 6);
    h->ballTouchState = 0;
    h->act.kickKind = 0;
    h->turnStep = 0;
    h->act.duelPartner = p->id;
    h->act.contactMotion = 1;
    h->act.word4 = 0;
    h->targetFacing = static_cast<uint16_t>(g);
    h->moveStep = 0;
    h->waitFrames = 16;
    h->act.kickFlags = 8;
    h->actState = ACT_ST_CHALLENGE;
    h->actSub = 80;
}

int32_t actEvadeAngle(const PlayerObject *p, int32_t dflt, uint32_t limitSq)
{
    int32_t other = p->side ? 0 : 1;
    const PlayerObject *q = actPlayerById(matchState.padFocusId[other][0]);
    // A knocked first opponent is no threat to run from, so the second entry takes his place.
    if (q->actState == ACT_ST_KNOCKED)
        q = actPlayerById(matchState.padFocusId[other][1]);
    if (!q->motion->live || bdy::distSq(p, q) >= limitSq)
        return dflt;
    int32_t r = bdy::angleTo(q, p);
    if (matchState.ballOwnerId == p->id)
        return r;
    // A player without the ball runs straight away unless the opponent is fast, within 512 and
    // facing roughly against him.
    if (bdy::d8(p->facing, q->facing) < 96 || q->speed <= 4352 - 12 * p->tiredness || bdy::distSq(p, q) > 512u * 512u)
        return r;
    int32_t g = bdy::angleTo(p, q->posX + 8.0f * q->velX, q->posZ + 8.0f * q->velZ);
    // In that case the direction is turned by 0x6000 (135 degrees), the side chosen by where the
    // opponent will be in 8 frames relative to the ball.
    return (bdy::side(g, p->ballAngle) ? r + 0x6000 : r - 0x6000) & 0xffff;
}

int32_t actEvadeNearestAngle(const PlayerObject *p, int32_t dflt, uint32_t limitSq)
{
    int32_t other = p->side ? 0 : 1;
    // The ranking is refreshed around the player himself before it is read, so this can pick a
    // different opponent from the ball-based focus list used above.
    mtTeamAi.nearestTwoToPoint(other, p->posX, p->posZ, 1);
    const PlayerObject *q = actPlayerById(matchState.sideChasers[other][0]);
    if (bdy::distSq(p, q) >= limitSq)
        return dflt;
    if (matchState.ballOwnerId == p->id)
        return bdy::angleTo(q, p);
    // Without the ball the result is the direction from the opponent to the ball, not away from
    // him.
    return mtAngleTo(q->posX, q->posZ, ballObject.posX, ballObject.posZ) & 0xffff;
}

// The AI's name for the run away from the nearest opponent.
int32_t actAwayFromNearestOpponent(const PlayerObject *p, int32_t angle, uint32_t limitSq)
{
    return actEvadeNearestAngle(p, angle, limitSq);
}
