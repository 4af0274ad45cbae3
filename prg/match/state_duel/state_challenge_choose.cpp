// The challenge chooser: whether a defender near the ball can challenge the
// opponent who has it (or, with the ball loose, the opposing player nearest
// to it), and which challenge: a block in front of the owner, a body or
// turning block into the ball's line, a sliding tackle, a lunge from a full
// run, a standing tackle, a run-in or shoulder run, or a chase behind the
// opponent.  Every one enters the challenge state.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "prg/match/state/st_ball.h"
#include "prg/match/state_duel/st_challenge.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/points.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace stb;

namespace {

// Borrowed pointer: the player's smart pointer keeps ownership, so the result must not be deleted
// or kept beyond the player's motion.
MotionInstance *mo(PlayerObject *p) { return p->motion.get(); }
int32_t sideIx(const PlayerObject *p) { return p->side & 1; }
// The clamp matters because the result indexes predX, predY and predZ with no further check. The
// highest index handed out is BALL_PRED_FRAMES - 1, however slowly the game speed stretches the
// count.
int32_t F(int32_t n) { return std::clamp(actFramesForSpeed(n), 0, BALL_PRED_FRAMES - 1); }
int32_t clampK(int32_t k) { return std::clamp(k, 0, BALL_PRED_FRAMES - 1); }
// The difference wraps to 16 bits, so this asks whether a lies from zero up to half a turn past b,
// across the zero angle too. With a = 0x1000 and b = 0xF000 the difference is 0x2000 and the
// result 1; swapped it is 0xE000 and the result 0. Equal angles give 1.
int32_t mirrorOf(int32_t a, int32_t b) { return static_cast<uint16_t>(a - b) <= 0x8000 ? 1 : 0; }
int32_t footOf(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 7) >> 21) & 1u); }
float px(int32_t k) { return ballObject.predX[k]; }
float pz(int32_t k) { return ballObject.predZ[k]; }
int64_t dsqI(float ax, float az, float bx, float bz) { return mtDistSq(tI(ax), tI(az), tI(bx), tI(bz)); }

// What every test of the chooser reads about the challenger and his target.
struct Scene {
    PlayerObject *p;
    PlayerObject *opp;
    // Heights grow negative upward, so shin and knee are negative marks, and a predY smaller than
    // a mark means the ball is above it.
    int32_t t, ability, shin, knee;
    float   rate;
    int32_t angB0, angOpp, ang10;
    // Squared distances: dOpp between the two players, dP0 and dO0 from challenger and opponent to
    // prediction 0. dOK, opponent to prediction k10, stays 0 until slideAndOn has passed its
    // facing test.
    int64_t dOpp, dP0, dO0, dOK;
    bool    oppBusy;
    // The contact angle of the latest test that measured one. blockOwner writes it even when it
    // refuses, intoBallLine may overwrite it, and lunge takes its mirror from it, so the order of
    // the tests affects the lunge.
    int32_t lastCP;
    int32_t k10, angK, fdiff;
};

int32_t tiredOf(const Scene &c, int32_t base) { return base - 12 * c.t; }
bool owned() { return matchState.ballOwnerId != 0; }

// The contact point of a motion; returns its distance to the ball at k.
float contactTo(const Scene &c, uint16_t motion, int32_t half, int32_t dir, int32_t mirror, int32_t k)
{
    // The point comes back through matchState, not as a return value. contactAngle and closeEnough
    // read the same fields, so they must run after this call and before the next motion or bone is
    // measured.
    mtMotionContactPoint(c.p, motion, half, static_cast<uint16_t>(dir), mirror);
    return std::sqrt(mtDistSqF(matchState.contactPointX, matchState.contactPointZ, px(k), pz(k)));
}
int32_t contactAngle(int32_t k)
{
    return mtAngleTo(matchState.contactPointX, matchState.contactPointZ, px(k), pz(k));
}
// The speed that covers d over the motion's run to its frame 10.
// The challenge motions play at a rate that grows with tackling skill.
float rateOf(const Scene &c, uint16_t motion) { return c.rate * motGetClipRate(motion); }
int32_t speedOverRun(const Scene &c, float d, uint16_t motion)
{
    // The run is measured at the skill-scaled rate, so a different rate changes the speed asked
    // for. With speedDivisor 1, a distance of 300 over a run of 100 gives 76800 / 100 = 768. A run
    // of zero is treated as 1 to keep the division valid.
    int32_t run = motDistanceToFrame(c.p, motion, 0.0f, 10.0f, rateOf(c, motion));
    return tI(d * 256.0f * gameSettings.speedDivisor) / std::max(run, 1);
}
int32_t speedOverFrames(float d, int32_t frames)
{
    // Callers pass k + 1 because prediction index 0 is already one frame ahead: index 10 leaves 11
    // frames to cover the distance.
    return tI(d * gameSettings.speedDivisor) / std::max(frames, 1);
}

// Common last step of every challenge. It arms the contact step: with pending at 1 the contact
// step does its work, and with clean at 0 the foul check is still open. The id stored here is what
// the contact step later resolves to the opponent.
void enterChallenge(const Scene &c, uint8_t targetId, int32_t sub)
{
    PlayerObject *p = c.p;
    p->ballTouchState = 0;
    p->act.challengeTarget = targetId;
    chPending(p) = 1;
    chClean(p) = 0;
    enter(p, ACT_ST_CHALLENGE, sub);
}

bool closeEnough(const Scene &c, int32_t kk)
{
    const PlayerObject *p = c.p;
    float bx = px(kk), bz = pz(kk);
    // Either of two reaches is enough: his body after four steps of velocity within 256 of the
    // ball, or the last measured contact point after two steps within 128. A man 300 away moving
    // 12 a frame straight at the ball passes, since 300 - 48 = 252.
    if (mtDistSqF(p->posX + 4.0f * p->velX, p->posZ + 4.0f * p->velZ, bx, bz) <= 256.0f * 256.0f)
        return true;
    return mtDistSqF(matchState.contactPointX + 2.0f * p->velX, matchState.contactPointZ + 2.0f * p->velZ, bx, bz) <=
           128.0f * 128.0f;
}

// C1: the block in front of the owner.
bool blockOwner(Scene &c)
{
    PlayerObject *p = c.p, *o = c.opp;
    int32_t k = clampK(actMotionFrames(10.0f, rateOf(c, 657)));
    // He squares up not on the line from the owner to the ball but 0x1800 to one side of it, the
    // side following the mirror he is playing now.
    int32_t angOB = mtAngleTo(o->posX, o->posZ, px(k), pz(k)) + (mo(p)->mirror ? 0x1800 : -0x1800);
    int32_t mirrorA = mirrorOf(p->facing, o->facing);
    float d = contactTo(c, 657, 10, angOB, mirrorA, k);
    int32_t angCP = contactAngle(k);
    c.lastCP = angCP;
    int32_t need = speedOverFrames(d, k + 1);
    // The speed needed must lie within 2560 of his present speed, so the block asks for no sudden
    // jump. The 16384 is a margin on squared distances: with the challenger 300 from the ball
    // (90000) the owner must be nearer than about 326.
    if (!(owned() && d8(angOB, o->facing) <= 48 && mid(o) != 709 && need < tiredOf(c, 5888) &&
          o->speed < tiredOf(c, 4864) && distSqTo(o, px(0), pz(0)) <= 288u * 288u && ballObject.predSpeed[k] < 4096 &&
          c.dO0 < c.dP0 + 16384 && std::abs(p->speed - need) <= 2560 && d8(p->facing, angOB) <= 64 &&
          d8(angCP, p->heading) <= 20 && d8(angCP, c.angOpp) >= 16))
        return false;
    motTurnInPlace(p);
    // The mirror is set before the cross-fade, which starts from the
    // mirrored clip (likewise below).
    mo(p)->mirror = static_cast<uint8_t>(mirrorA);
    start(p, 657, 0.0f, 6);
    p->targetFacing = static_cast<uint16_t>(angOB);
    // Part of the turn is made at once and the remainder is spread over k - 4 frames by turnStep
    // below, which therefore has to be computed after both facings are set. A remainder of 3072
    // with k at 10 gives 512 a frame.
    p->facing = turn(p->facing, angOB, 0x2000);
    p->heading = static_cast<uint16_t>(angCP);
    p->speed = need;
    chVariant(p) = 0;
    mo(p)->rate = rateOf(c, 657);
    p->turnStep = static_cast<uint16_t>(d16(p->targetFacing, p->facing) / std::max(k - 4, 1));
    enterChallenge(c, matchState.ballOwnerId, 96);
    return true;
}

// C2: into the ball's line; 1 entered, 0 go on with the slide.
bool intoBallLine(Scene &c)
{
    PlayerObject *p = c.p, *o = c.opp;
    // How far the ball's bearing swings between prediction 0 and the one ten frames on. A small
    // swing means the ball is not crossing him, and then there is no line to step into.
    int32_t dAB = d8(c.angB0, c.ang10);
    if (!(dAB >= 24 && dAB <= 120 && owned() && d8(c.angB0, ballObject.direction) >= 64 &&
          d8(p->facing, o->facing) >= 64 && ballObject.speed > 4096 && p->speed <= tiredOf(c, 6528)))
        return false;
    int32_t kk = c.oppBusy ? F(4 + mtRandom(7)) : F(10);
    int32_t mirrorB = mirrorOf(c.ang10, c.angB0);
    // A slow challenger facing well away from both the ball's run and its coming place tries the
    // body block first. If that is out of reach, control goes on to the turning block below with
    // lastCP already replaced.
    if (p->speed < tiredOf(c, 3840) && d8(p->facing, ballObject.direction) >= 96 && d8(p->facing, c.ang10) >= 56) {
        float d = contactTo(c, MOT_ID_BODY_BLOCK, kk, c.ang10, mirrorB, kk);
        int32_t angCP = contactAngle(kk);
        c.lastCP = angCP;
        int32_t need = speedOverFrames(d, kk + 1);
        if (closeEnough(c, kk)) {
            motTurnInPlace(p);
            start(p, 660, 0.0f, 0);
            mo(p)->mirror = static_cast<uint8_t>(mirrorB);
            p->targetFacing = static_cast<uint16_t>(c.ang10);
            p->turnStep = static_cast<uint16_t>(d16(p->facing, c.ang10) / std::max(lengthOf(p) - 2, 1));
            p->act.dribbleDir = static_cast<uint16_t>(angCP);
            // Braking takes off at most 2560, does not go below need and does not speed him up.
            // With need at 3000, a speed of 6000 becomes 3440, 5000 becomes 3000 and 2500 stays.
            if (p->speed > need + 2560)
                p->speed -= 2560;
            else if (p->speed > need)
                p->speed = need;
            chVariant(p) = 2;
            enterChallenge(c, c.opp->id, 65);
            return true;
        }
    }
    if (d8(p->facing, c.angB0) > 56)
        return false;
    // He turns side-on, a quarter turn off the bearing of the coming ball, back toward the side it
    // comes from: mirrorB is 1 when ang10 lies past angB0, and then the quarter is subtracted.
    int32_t aim = mirrorB == 0 ? c.ang10 + 0x4000 : c.ang10 - 0x4000;
    float d = contactTo(c, 665, kk, aim, mirrorB, kk);
    int32_t angCP = contactAngle(kk);
    c.lastCP = angCP;
    int32_t need = speedOverRun(c, d, 665);
    if (need >= tiredOf(c, 6400) || !closeEnough(c, kk))
        return false;
    motTurnInPlace(p);
    mo(p)->mirror = static_cast<uint8_t>(mirrorB);
    start(p, 665, 0.0f, 4);
    // The percent draw stands first so that it is made even when touchCount is too low; swapping
    // the two would shift the later random results. Without the quick outcome the clip runs at 0.7
    // of the rate start gave it.
    bool quick = mtRandomPercent(static_cast<int16_t>(c.ability - 20)) && matchState.touchCount > 12;
    if (!quick)
        mo(p)->rate *= 0.7f;
    p->act.dribbleDir = static_cast<uint16_t>(angCP);
    p->heading = static_cast<uint16_t>(angCP);
    p->facing = static_cast<uint16_t>(aim);
    p->targetFacing = static_cast<uint16_t>(aim);
    // The cap and the motion speed take the full need at once, while his own speed is eased toward
    // it: 6000 with need 4000 becomes 4464.
    chSpeedCap(p) = need;
    if (p->speed > need + 1536)
        p->speed -= 1536;
    else if (p->speed > need)
        p->speed = need;
    p->motionSpeed = need;
    chVariant(p) = 2;
    enterChallenge(c, c.opp->id, 64);
    return true;
}

// C4: the lunge from a full run; -1 go on with the standing tackle.
int32_t lunge(Scene &c)
{
    PlayerObject *p = c.p, *o = c.opp;
    // Only a man too slow, or just fast enough but too far from the opponent, gets -1 and goes on
    // to the standing tackle. Past this gate a failed test returns 0 and ends the whole choice.
    if (!(p->speed > tiredOf(c, 6400) && (p->speed >= tiredOf(c, 6912) || c.dOpp <= 336 * 336)))
        return -1;
    // The sign folds both sides onto one, so a single x limit serves for either direction of play.
    float s = p->side & 1 ? -1.0f : 1.0f;
    uint16_t motion = (c.dOK > 256 * 256 && c.dOK < 384 * 384 && s * o->posX < -8985.0f && c.fdiff >= 18205 &&
                       c.fdiff <= 29127)
                          ? 648
                          : 649;
    // 648 is not restarted on top of itself; 649 takes its place.
    if (mid(p) == motion)
        motion = 649;
    int32_t kk = F(10);
    int32_t mirrorD = mirrorOf(c.angOpp, c.lastCP);
    float d = contactTo(c, motion, 10, c.angK, mirrorD, kk);
    int32_t need = speedOverFrames(d, kk + 1);
    if (need > std::min(actTurnSpeedLimit(p, c.angK, p->heading, p->speed, 64), p->topSpeed - 512))
        return 0;
    int32_t aimT = turn(p->facing, angleToPred(p, kk), 0x800);
    // Called for its side effect: the aim has been limited since the first measurement, so the
    // shared contact point must be taken again before contactAngle reads it. The speed needed
    // still comes from the first measurement.
    contactTo(c, motion, 10, aimT, mirrorD, kk);
    int32_t angCP = contactAngle(kk);
    // Skill widens the change of heading he may make: at ability 80 the limit is 400 + 1536 =
    // 1936. A ball above the knee mark also rules the lunge out.
    if (d16(p->heading, angCP) >= 5 * c.ability + 0x600 || ballObject.predY[kk] < static_cast<float>(c.knee))
        return 0;
    // The lunge's mirror is set first: the turn on the spot below turns in
    // the lunge's own sense, and the cross-fade starts from the mirrored clip.
    mo(p)->mirror = static_cast<uint8_t>(mirrorD);
    p->targetFacing = static_cast<uint16_t>(aimT);
    p->act.dribbleDir = static_cast<uint16_t>(angCP);
    p->heading = static_cast<uint16_t>(angCP);
    motTurnInPlace(p);
    start(p, motion, 0.0f, 6);
    // Speed moves toward need in bounded steps, 1024 down and 1536 up. With need 7000, 8100
    // becomes 7076 and 7500 becomes 7000; with need 8500, 6500 becomes 8036.
    if (p->speed > need + 1024)
        p->speed -= 1024;
    else if (p->speed < need - 1536)
        p->speed += 1536;
    else
        p->speed = need;
    p->turnStep = static_cast<uint16_t>(d16(p->facing, aimT) / std::max(kk, 1));
    chVariant(p) = 0;
    mo(p)->rate = motGetClipRate(motion);
    int32_t sub = 0;
    if (motion == 648) {
        mo(p)->mirror ^= 1;
        sub = 18;
    }
    enterChallenge(c, o->id, sub);
    return 1;
}

// C5: the standing tackle.
int32_t standingTackle(Scene &c)
{
    PlayerObject *p = c.p, *o = c.opp;
    int32_t aim = c.angK;
    uint16_t motion;
    bool straight = d8(p->facing, p->heading) <= 32;
    // The motion is picked by distance, skill, pace and chance, and the aim goes with it: 642 and
    // 647 take a limited turn toward the ball, while 661 and 646 keep the full bearing. The later
    // draws are made only when the earlier branches fail.
    if (c.dOK > 256 * 256 && c.dOK < 512 * 512 && mtRandomPercent(static_cast<int16_t>(c.ability))) {
        motion = straight ? 642 : 661;
        if (straight)
            aim = turn(p->facing, c.angK, 0x2800);
    } else if (p->speed < 2048 || !straight) {
        motion = 661;
    } else if (mtRandom(100) < 60) {
        motion = 642;
        aim = turn(p->facing, c.angK, 0x2800);
    } else if (d8(p->facing, c.angK) <= 15) {
        motion = 646;
    } else {
        motion = 647;
        aim = turn(p->facing, c.angK, 0x1400);
    }
    int32_t kk = F(10);
    // Gives up when he is much nearer the coming ball than the opponent. At 300 against 600 the
    // test is 90000 + 262144 < 360000, so no tackle starts.
    if (static_cast<int64_t>(distSqToPred(p, kk)) + 512 * 512 < static_cast<int64_t>(distSqToPred(o, kk)))
        return 0;
    // Soon after a touch the tackle aims at an earlier prediction: touchCount 8 gives 10 - 12 / 4
    // = 7. Right after a challenge has won the ball the count is -8, which gives 3.
    if (matchState.touchCount < 20)
        kk = F(10 - (20 - matchState.touchCount) / 4);
    if (ballObject.predY[kk] < static_cast<float>(c.shin))
        return 0;
    int32_t mirrorE = actMotionMirrorCloser(p, motion, 10, static_cast<uint16_t>(aim), kk);
    if (motion == 642 && static_cast<int32_t>(matchState.contactDistSq) < 40)
        mirrorE = mirrorOf(aim, c.angB0);
    float dC = contactTo(c, motion, 10, aim, mirrorE, kk);
    // Copied because the shared contact point is lost at the next measurement, and the heading
    // below must use this one.
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    int32_t late = 0;
    // If the opponent, carried on at his present velocity, will still be 224 or more from the
    // contact point, the tackle reaches 40 units further and is marked late. The mark later
    // changes the direction in which a won ball leaves 642.
    if (motion == 642 && o->speed < tiredOf(c, 6784)) {
        float ox = o->posX + static_cast<float>(kk) * o->velX, oz = o->posZ + static_cast<float>(kk) * o->velZ;
        if (mtDistSqF(ox, oz, cx, cz) >= 224.0f * 224.0f) {
            dC += 40.0f;
            late = 1;
        }
    }
    int32_t need = speedOverRun(c, dC, motion);
    if (motion != 661 && d8(aim, p->heading) >= 80)
        return 0;
    int32_t lim = actTurnSpeedLimit(p, aim, p->heading, std::max(p->speed + 2048, 2 * c.ability + 2048), 64);
    if (need > std::min(lim, tiredOf(c, 7424)))
        return 0;
    if (p->speed > 2048 && d8(angleToPred(p, kk), p->heading) >= 48)
        return 0;
    int32_t angCP = mtAngleTo(cx, cz, px(kk), pz(kk));
    int32_t heading;
    // A small correction goes straight to the contact angle. A larger one is limited while he is
    // running, but a slow man may swing to the aim at once.
    if (d8(angCP, p->heading) <= 31)
        heading = angCP;
    else
        heading = p->speed > 2048 ? turn(p->heading, aim, 0x2000) : aim;
    motTurnToward(p, static_cast<uint16_t>(aim));
    start(p, motion, 0.0f, 0);
    mo(p)->rate = actFramesToContactPer(p, kk);
    mo(p)->mirror = static_cast<uint8_t>(mirrorE);
    p->targetFacing = static_cast<uint16_t>(aim);
    // Unlike the lunge he is set fully on his aim here, which is why turnStep is zero.
    p->facing = static_cast<uint16_t>(aim);
    p->motionSpeed = need;
    if (actUsesContactPlan(motion))
        motApplyMotionSpeed(p);
    motBlendSelf(mo(p), 4);
    p->heading = static_cast<uint16_t>(heading);
    p->turnStep = 0;
    chVariant(p) = 0;
    chLate(p) = late;
    enterChallenge(c, o->id, 36);
    return 1;
}

// C8: the chance test of the closing challenges.
bool closingChance(const Scene &c)
{
    PlayerObject *p = c.p, *o = c.opp;
    int32_t cf = 0;
    float gx = -13465.0f * (p->side & 1 ? -1.0f : 1.0f);
    int32_t toGoal = mtAngleTo(ballObject.posX, ballObject.posZ, gx, 0.0f);
    // Two separate reasons open a closing challenge: a ball running away from the goal computed
    // above, or an opponent who is neither in one of the listed motions, nor challenging, nor
    // outrunning a moving challenger. The caller sees just yes or no.
    if (matchState.bounceCount <= 1 && d8(ballObject.direction, toGoal) >= 96) {
        cf = 1;
    } else {
        uint16_t m = mid(o);
        bool slowing = m == 60 || m == 64 || m == 77 || m == 78 || m == 82 || m == 83;
        if (!(slowing || o->actState == ACT_ST_CHALLENGE || (p->speed >= 2048 && o->speed > tiredOf(c, 3840))))
            cf = 2;
    }
    if (cf != 0 && d8(p->facing, c.ang10) >= 48)
        cf = 0;
    return matchState.touchCount >= 8 && !c.oppBusy && c.dOpp <= 320 * 320 && cf != 0;
}

// C6: the run-in or the shoulder run.
int32_t runIn(Scene &c)
{
    PlayerObject *p = c.p, *o = c.opp;
    if (p->speed > 2048 && (d8(p->facing, c.ang10) >= 40 || d8(c.ang10, p->heading) >= 48))
        return 0;
    int32_t k = F(10);
    float d = contactTo(c, 508, 10, c.ang10, footOf(p), k);
    int32_t need = speedOverRun(c, d, 508);
    int32_t angCP = contactAngle(k);
    // When both run the same way the opponent's pace is discounted, and the 2048 limit keeps need
    // from going negative.
    if (d8(p->facing, o->facing) <= 32 && need >= 2048)
        need -= 2048;
    int32_t cap = d8(c.ang10, p->heading) >= 80 ? 512 : actTurnSpeedLimit(p, c.ang10, p->heading, 4096, 64);
    if (mid(o) == 114)
        cap = tiredOf(c, 6400);
    if (need > cap || p->speed >= need + 1536 || (p->speed >= 1536 && d8(angCP, p->heading) > 32))
        return 0;
    mo(p)->mirror = static_cast<uint8_t>(footOf(p));
    motTurnInPlace(p);
    // Speed rises by at most 2048 and is cut to need if above it: 1000 with need 4000 gives 3048,
    // and 4000 with need 3000 gives 3000.
    p->speed = std::min(p->speed + 2048, need);
    p->motionSpeed = p->speed;
    if (actUsesContactPlan(508))
        motApplyMotionSpeed(p);
    p->targetFacing = static_cast<uint16_t>(c.ang10);
    p->turnStep = static_cast<uint16_t>(d16(p->facing, c.ang10) / std::max(F(10), 1));
    chVariant(p) = 0;
    int32_t thr = o->speed < 2048 ? 20 : 40;
    int32_t sub;
    // Kept across start and written back after it, so both branches play on the foot chosen above.
    uint8_t mirror = mo(p)->mirror;
    if (mid(o) != 114 && d8(c.ang10, c.angOpp) <= 32 && o->speed > tiredOf(c, 6400) / 2 &&
        d8(c.ang10, ballObject.direction) <= thr) {
        start(p, 662, 0.0f, 0);
        p->moveStep = 0;
        p->waitFrames = 16;
        chSubTimer(p) = 8;
        sub = 80;
    } else {
        start(p, 508, 0.0f, 0);
        // Replaces the step worked out before the branch; the 662 branch keeps the earlier one.
        p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, c.ang10, F(10)));
        p->heading = static_cast<uint16_t>(angCP);
        sub = 32;
    }
    mo(p)->mirror = mirror;
    motBlendSelf(mo(p), 4);
    enterChallenge(c, o->id, sub);
    return 1;
}

// C7: the chase behind the opponent or the turn to chase him.
int32_t chaseBehind(Scene &c)
{
    PlayerObject *p = c.p, *o = c.opp;
    int32_t e = d8(p->facing, c.angOpp);
    if (!(p->speed >= 1024 && !(o->speed < 2560 && p->speed > 4096) && c.dO0 <= 512 * 512 && c.dOpp <= 312 * 312 &&
          d8(p->facing, o->facing) <= 51 && d8(c.angOpp, p->facing) <= 65 &&
          (p->speed <= tiredOf(c, 4352) || d8(c.ang10, p->facing) <= 39) && d8(angleToPred(p, 8), p->heading) <= 15 &&
          e > 40))
        return 0;
    chHoldAim(p) = 1;
    p->targetFacing = p->facing;
    // The limits are applied in order and later ones win; the tired floor of 6400 comes last and
    // overrides even the top-speed limit. Untired, within 256, opponent at 5000, himself at 6500:
    // 6024, raised to 7524, cut to 6536.
    int32_t cap = o->speed + 1024;
    if (cap < p->speed + 1024)
        cap = p->speed + 1024;
    if (c.dOpp < 256 * 256 && o->speed < tiredOf(c, 6400) && cap > o->speed + 1536)
        cap = o->speed + 1536;
    if (cap > p->topSpeed - 1300 + 8 * c.ability)
        cap = p->topSpeed - 1300 + 8 * c.ability;
    if (cap < tiredOf(c, 6400))
        cap = tiredOf(c, 6400);
    chSpeedCap(p) = cap;
    uint8_t mirror = static_cast<uint8_t>(mirrorOf(c.ang10, c.angOpp));
    int32_t sub;
    if (e >= 96 && c.dOpp > 272 * 272) {
        start(p, 45, 0.0f, 0);
        mo(p)->mirror = mirror ^ 1;
        sub = 202;
    } else {
        start(p, 655, 0.0f, 0);
        mo(p)->mirror = mirror;
        mo(p)->rate *= 1.3f;
        sub = 8;
    }
    motBlendSelf(mo(p), 6);
    chVariant(p) = 0;
    enterChallenge(c, o->id, sub);
    return 1;
}

// C3: the sliding tackle, and on to the lunge, the standing tackle or the
// closing challenges.
int32_t slideAndOn(Scene &c)
{
    PlayerObject *p = c.p, *o = c.opp;
    // No challenge if he is clearly nearer the ball than the opponent: 200 against 330 gives 40000
    // + 65536 < 108900 and stops here.
    if ((p->speed > 2048 && d8(p->facing, p->heading) >= 48) || c.dP0 + 256 * 256 < c.dO0)
        return 0;
    // lunge and standingTackle read these fields without computing them, so they must be filled
    // before either is called.
    c.k10 = F(10);
    c.angK = angleToPred(p, c.k10);
    c.fdiff = d16(p->facing, o->facing);
    bool facingOn = d8(p->facing, c.angB0) <= 64 && !c.oppBusy &&
                    (c.fdiff >= 0x3000 || (c.fdiff >= 0x2000 && c.dOpp > 336 * 336)) &&
                    d16(p->facing, c.angK) < 0x3000;
    // The closing challenges exclude each other: when the chance test passes and the run-in then
    // refuses, the chase is not tried.
    if (!facingOn)
        return closingChance(c) ? runIn(c) : chaseBehind(c);
    c.dOK = dsqI(o->posX, o->posZ, px(c.k10), pz(c.k10));
    if (p->speed >= tiredOf(c, 4352) && ballObject.speed > 4096 && c.dOK > 480 * 480 &&
        ballObject.predY[c.k10] > static_cast<float>(c.shin) && d8(c.angB0, ballObject.direction) >= 96 &&
        d8(p->heading, ballObject.direction) >= 96) {
        int32_t ahead = mtAngleTo(p->posX, p->posZ, o->posX + 8.0f * o->velX, o->posZ + 8.0f * o->velZ);
        int32_t mirrorC = mirrorOf(c.angOpp, ahead);
        int32_t aim = mirrorC ? c.angK + 0x0fa4 : c.angK - 0x0fa4;
        // Once the slide's conditions hold it is this or nothing: a contact that does not fit
        // returns 0 without trying the lunge or the standing tackle.
        if (!actContactMotionFits(p, MOT_ID_SLIDING_TACKLE, static_cast<uint16_t>(aim), p->speed, mirrorC, 0, c.k10, 10,
                                  motGetClipRate(MOT_ID_SLIDING_TACKLE), 0))
            return 0;
        mo(p)->mirror = static_cast<uint8_t>(mirrorC);
        p->targetFacing = static_cast<uint16_t>(aim);
        start(p, 687, 0.0f, 4);
        actApplyContactPlan(p);
        p->turnStep = static_cast<uint16_t>(d16(p->facing, aim) / std::max(c.k10, 1));
        chVariant(p) = 0;
        enterChallenge(c, o->id, 40);
        return 1;
    }
    int32_t r = lunge(c);
    if (r >= 0)
        return r;
    return standingTackle(c);
}

bool gatesPass(const Scene &c)
{
    PlayerObject *p = c.p;
    if (ballObject.contactKind == 11 || !actLastTouchNotOwnSide(p))
        return false;
    if (!owned() && d8(c.opp->facing, c.angB0) <= 48 && actBallBlocked(p, 0))
        return false;
    if (actIgnoresBallHit(c.opp))
        return false;
    uint16_t m = mid(p);
    if (m == 586 || m == 589)
        return false;
    // Within the first counts after a touch, a fast challenger not yet facing the ball has to
    // wait.
    if (matchState.touchCount <= 4 && d8(p->facing, c.angB0) >= 24 && p->speed > tiredOf(c, 6400))
        return false;
    return c.dP0 + 512 * 512 >= c.dO0;
}

}  // namespace

int32_t actTryChallenge(PlayerObject *p)
{
    // A challenge goes for the ball: where nobody may take it (the quiet
    // contact pass of the runner's idle mode) nobody starts one, so no
    // tackle on the player nearest the ball and no foul comes of it.
    if (!ballContactTakesAllowed(p))
        return 0;
    Scene c{};
    c.p = p;
    uint8_t owner = matchState.ballOwnerId;
    // With nobody on the ball the opponent is taken from the other side's first focus slot, so
    // tests that need a real owner must ask owned() themselves.
    c.opp = actPlayerById(owner != 0 ? owner : matchState.padFocusId[sideIx(p) ^ 1][0]);
    PlayerObject *o = c.opp;
    c.t = p->tiredness;
    c.ability = actAbility(p, 1, 11, 20);
    int32_t h = actHeightCm(p);
    // A man of 183 gets marks of -64 and -96, one of 170 gets -59 and -89.
    c.shin = -(h * 64) / 183;
    c.knee = -(h * 96) / 183;
    // Ability 50 plays the clips at 1.0 and ability 80 at 1.06.
    c.rate = static_cast<float>(900 + 2 * c.ability) / 1000.0f;
    c.angB0 = angleToPred(p, 0);
    c.angOpp = angleTo(p, o->posX, o->posZ);
    c.ang10 = angleToPred(p, F(10));
    c.dOpp = dsqI(p->posX, p->posZ, o->posX, o->posZ);
    c.dP0 = dsqI(p->posX, p->posZ, px(0), pz(0));
    c.dO0 = dsqI(o->posX, o->posZ, px(0), pz(0));
    uint16_t om = mid(o);
    c.oppBusy = om == 89 || om == 102 || om == 115 || om == 360 || om == 581;
    if (!gatesPass(c))
        return 0;
    // The tests run from most to least specific and the first that enters the state ends the
    // search. Later ones rely on fields the earlier ones left in the scene, so the order is part
    // of the result.
    if (blockOwner(c))
        return 1;
    if (intoBallLine(c))
        return 1;
    return slideAndOn(c);
}
