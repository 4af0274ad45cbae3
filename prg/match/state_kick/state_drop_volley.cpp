// The volley on a dropping ball (state 34): the planner has started a
// kicking motion with its body direction, foot, contact frame, run and jump;
// the handler lifts the player along the jump, keeps his course on the ball,
// strikes at the contact, brings him down and tests his balance.  Beside it:
// the lift of the strike, the balance test after a strike that other states
// share, the late run for a loose ball, and the turn back toward the ball
// (sub-state 128).
#include "prg/match/core/actors_ball.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/sound.h"
#include "prg/match/present/look.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/match/act/act_body.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace ftp;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
int32_t rs(int32_t n) { return mtRandomSigned(n); }
bool pct(int32_t v) { return mtRandomPercent(static_cast<int16_t>(v)) != 0; }

void enter(PlayerObject *p, int32_t st, int32_t sub) { stb::enter(p, st, sub); }

// These motion ids hand the player's movement to motDriveActor, both while he falls and after he
// lands. An id added here therefore changes both phases at once.
bool drivenMotion(int32_t m)
{
    return (m >= 123 && m <= 128) || m == 134 || m == 145 || (m >= 151 && m <= 153) || m == 496 || m == 498 ||
           m == 943;
}

// The strike's speed before the motion's rules.
int32_t strikeSpeed(PlayerObject *p, int32_t D, int32_t Lf, int32_t d)
{
    MotionInstance *mi = p->motion.get();
    int32_t K = ab(p, 4, 7, 50);
    // The start value lies between 19969 and 20992. From K = 70 up a bonus of 10 to just under 20
    // times K is added, so K = 80 gives 800 to 1599.
    int32_t G = 20992 - rnd(1024);
    if (K >= 70)
        G += rnd(10 * K) + 10 * K;
    // A strike made off the exact key frame loses a tenth, and the random cut below then takes up
    // to an eighth of what is left.
    if (motIsAtKeyFrame(mi) == 0)
        G -= G / 10;
    G -= rnd(G / 8);
    // A high Vb() helps only when the kick turns away from Db() by 48 or more: 18432 adds (18432 -
    // 14336) / 4 = 1024. A low one always costs: 8192 takes off (10240 - 8192) / 2 = 1024.
    if (Vb() > 14336 && d8(D, Db()) >= 48)
        G += (Vb() - 14336) / 4;
    else if (Vb() < 10240)
        G -= (10240 - Vb()) / 2;
    int32_t m = mid(p);
    if ((d < 16 || (d < 33 && d8(p->facing, p->heading) < 17)) && p->speed > 3072) {
        // Striking along the run carries the run into the kick: a speed of 4000 adds 2048 + 2800 =
        // 4848.
        G += 2048 + p->speed * 7 / 10;
    } else if (d > 64 && m != 123 && m != 135) {
        // The loss for striking across the run grows with the angle. With A = 49 and a speed up to
        // 4352, M is 16 to 25, and d = 80 is multiplied as 49 to 80. As d is above 64 here, d -
        // rnd(32) stays positive and the term can only slow the kick.
        int32_t A = ab(p, 3, 21, 30);
        int32_t M = p->speed <= 4352 ? rnd((99 - A) / 5) + 16 : rnd((99 - A) / 2) + 32;
        G -= (d - rnd(32)) * M;
    }
    // The distance is squared, so 65536 means a chaser within 256 units.
    if (p->bumped != 0 || actDistSqToOpponentChaser(p) < 65536u)
        G = G * (rnd(ab(p, 0, 18, 50)) + 900) / 1000;
    if (Lf >= 5) {
        // J is the gap between the ball's predicted height and cY(). With K = 84 the random part
        // is zero, so a gap of 30 costs 2 * 30 * 12 / 3 = 240.
        int32_t J = iabs(tI(cY() - ballObject.predY[0]));
        G -= 2 * J * (12 + rnd((99 - K) / 15)) / 3;
        int32_t q = 16 - rnd(ab(p, 3, 21, 30) / 10);
        G = tI(static_cast<float>(G) - static_cast<float>(q) * (vy() / 188.0f + static_cast<float>(Lf)) * 2.0f / 3.0f);
    }
    if (Lf > 24 && p->speed < 6912 - Tt(p) && rnd(2) == 0 && pct(p->getUpSkill) &&
        (Lf > 48 || actDistSqToOpposingKeeper(p) < 0x40000u || rnd(4) == 0))
        G += ((-2820 - 188 * rs(4)) / 12) * (Lf - 16);
    // The order matters: the cap comes first, then the floor, then a last random cut of up to an
    // eighth. The returned speed can therefore end below the floor of about 14336, but never above
    // the cap.
    G = imin(G, d <= 48 ? 31744 : 25600);
    G = imax(G, 14336 - rnd(1024));
    G -= rnd(G / 8);
    return G;
}

// The lift has to be worked out before the speed, which loses power with it. actState34Lift is
// also more than a query: for motions 123, 135 and 148 it may move the ball to the contact height.
// The motion's own rules then reshape direction, speed and lift before ballKick.
void dropStrike(PlayerObject *p)
{
    int32_t D = actKickDirSpread(p, p->act.dribbleDir, 0);
    int32_t Lf = actState34Lift(p, D);
    int32_t d = d8(D, p->heading);
    int32_t G = strikeSpeed(p, D, Lf, d);
    int32_t K = ab(p, 4, 7, 50);
    int32_t m = mid(p);
    int32_t dd = d8(D, Db());
    // This takes off up to 2048 at dd = 0, nothing at dd = 32, and adds up to 960 at dd = 47.
    auto otherRule = [&]() {
        if (dd < 48)
            G += (dd - 32) * 64;
    };
    // The lambdas hold G, Lf and dd by reference, so they use the values current at the call. Here
    // the angle term is always a loss: -1536 at dd = 0 and -784 at dd = 47, before the random
    // part.
    auto rule153 = [&]() {
        G = imin(actKickSpeedByBall(p, G, Lf, 14336, 12288), 23552);
        if (dd < 48)
            G += (dd - 96) * 16 - rnd(512);
    };
    auto rule129 = [&]() {
        G = imin(actKickSpeedByBall(p, G, Lf, 10240, 12288), 20480);
        otherRule();
    };
    if (m == 123 || m == 135 || m == 148) {
        // These motions send the ball backward: the direction starts opposite the facing and may
        // swing at most 10240 toward the wanted one.
        D = toward(p->facing + 0x8000, D, 10240);
        G = imin(G * 9 / 10, 22784);
        // The kick may exceed Vb() only by a margin, which halves above 16384: 12000 allows 20192,
        // while 17000 allows 21096.
        G = imin(G, Vb() + 8192);
        if (Vb() > 16384)
            G = imin(G, Vb() + 4096);
        Lf = m == 135 ? Lf - 16 : imax(Lf, 12);
        // A lower K trades speed for height: K = 59 gives r from 0 to 3, and each step costs 96 to
        // 143 of speed and adds one to the lift.
        int32_t r = rnd((99 - K) / 10);
        G -= r * (rnd(48) + 96);
        Lf += r;
    } else if (m == 124) {
        int32_t c = p->motion->mirror ? p->facing + 0x5000 : p->facing - 0x5000;
        D = toward(c, D, 3072);
        dd = d8(D, Db());
        rule153();
    } else if (m == 153) {
        rule153();
    } else if (m == 127) {
        G = G * (rnd(11) + 80) / 100;
        if (dd < 48)
            G += (dd - 96) * 16 - rnd(512);
    } else if (m == 134) {
        G = G * 97 / 100;
        rule129();
    } else if (m == 129) {
        rule129();
    } else if (m == 152) {
        G = imax(imin(actKickSpeedByBall(p, G, Lf, 10240, 12288), 26624), 16384);
    } else if (m == 498) {
        G = imin(actKickSpeedByBall(p, G * 95 / 100, Lf, 10240, 12288), 20480);
        if (dd < 48)
            G += (dd - 32) * 64;
    } else {
        otherRule();
    }
    D = actKickDirTowardBall(p, actKickDirByMotion(p, D));
    // The cast wraps the difference into a full turn, so the side is right across zero: facing
    // 0x1000 and D 0xF000 give 0x2000, hence 1.
    ballObject.curveSide = static_cast<uint8_t>(static_cast<uint16_t>(p->facing - D) <= 0x8000 ? 1 : 0);
    ballObject.curveCount = static_cast<uint16_t>(160 - rnd(48));
    // The spin is always zero or negative and grows with the speed: G = 24000 gives -1000 to
    // -3047.
    ballObject.spin = -rnd(2048) - G / 24;
    ballKick(p, D & 0xffff, G, Lf, 0);
    p->targetFacing = static_cast<uint16_t>(D);
    ballObject.state = BALL_TOUCHED;
    mtEffectCue(2);
    actShotAftermath(p, 0);
}

// The rise moves him by velY each frame but looks for the ball only from clip time 12 on. The
// strike may come before the contact frame, yet the change to the fall waits for that frame and
// happens even if the ball was missed.
void dropRise(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    actTurnFacing(p, static_cast<int16_t>(p->turnStep));
    p->posY += p->velY / div();
    if (mi->time < 12.0f)
        return;
    int32_t at = contactIdx(p);
    if (p->speed < 2048 && mi->time < static_cast<float>(framesW(p)))
        actCorrectContactCourse(p, framesW(p));
    mtMotionContactPoint(p, mi->motionId, tI(mi->time), p->facing, mi->mirror);
    // Besides the contact frame, a strike is allowed when the ball is within 96 and would be
    // farther off next frame, which catches the moment of closest approach.
    int32_t a = actContactDistNow(p), b = actContactDistNext(p);
    bool passes = motIsAtFrame(mi, static_cast<float>(at)) != 0;
    if ((passes || (a < 96 && a < b)) && actBallContactTest(p, 1, 1) != 0)
        dropStrike(p);
    if (passes) {
        actLandingVelocity(p);
        p->actSub = 2;
    }
}

void dropFall(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    int32_t m = mid(p);
    if (drivenMotion(m))
        motDriveActor(p);
    else if (m == 122)
        actTurnFacing(p, static_cast<int16_t>(p->turnStep));
    else if (m == 141)
        p->facing = static_cast<uint16_t>(mi->mirror ? p->facing - p->turnStep : p->facing + p->turnStep);
    p->posY -= p->velY;
    p->speed = p->speed * 98 / 100;
    // The landing is timed by the clip's syncStart, not by the height reached, so posY is set to
    // exactly 0 to put him on the ground. In this frame the speed loses both cuts: 4000 becomes
    // 3920, then 3528.
    if (tI(mi->time) >= tI(motRecTime(mi->record.syncStart))) {
        p->posY = 0.0f;
        p->speed = p->motionSpeed = p->speed * 9 / 10;
        p->actSub = 3;
    }
}

void dropLanded(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    mtPlayerMotionFlagSet(p->id, 1);
    motSetSpeedPercent(mi, rs(20));
    // This is called every frame after the landing, but it decides only at one frame of the clip.
    // It can start another motion, so the motion id is read after it.
    actStrikeBalanceCheck(p);
    int32_t m = mid(p);
    if (drivenMotion(m)) {
        motDriveActor(p);
        actLateLooseBallRun(p);
    } else if (m == 129 || m == 141 || m == 144 || m == 516) {
        motApplyMotionSpeed(p);
    } else {
        // The cut repeats each frame: 3000 becomes 2700, then 2430.
        p->speed = p->speed * 9 / 10;
    }
    actSettleAfterMotion(p);
    if (matchState.lastTouchers[0] != p->id && isMate(p))
        actChaseCoordinate(p);
}

void dropTurnBack(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    mtPlayerMotionFlagSet(p->id, 1);
    motDriveActor(p);
    actChargePower(p);
    actPadRumble(p, p->act.power);
    // Owning the ball is not enough: the turn must also have played to time 16 before he leaves
    // it.
    if (ownsBall(p) && mi->time >= 16.0f) {
        if (mi->motionId == MOT_ID_TURN_BACK_TO_BALL_B)
            mi->mirror = static_cast<uint8_t>(mi->mirror ^ 1);
        // He turns at most 4096 toward the ball here. If 0x2000 was missing, 0x1000 remains, which
        // is 16 in d8 units and under 23, so he accelerates onto the ball instead of starting the
        // receiving turn.
        p->facing = toward(p->facing, p->ballAngle, 4096);
        if (d8(p->facing, p->ballAngle) < 23) {
            motStart(mi, MOT_ID_ACCELERATE_ONTO_BALL, 3.0f);
        } else {
            mi->mirror = static_cast<uint8_t>(static_cast<uint16_t>(p->facing - p->ballAngle) <= 0x8000 ? 1 : 0);
            motStart(mi, MOT_ID_TURN_TO_RECEIVE, 3.0f);
        }
        p->motionDir = p->ballAngle;
        p->heading = p->facing;
        // A state waiting in actPending goes before the default one, here and at the end of the
        // clip.
        if (p->actPending != ACT_NO_STATE)
            actResumePendingState(p);
        else
            enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (motIsFinished(mi)) {
        motStart(mi, MOT_ID_REST, 0.0f);
        if (p->actPending != ACT_NO_STATE)
            actResumePendingState(p);
        else
            enter(p, ACT_ST_STAND, 0);
    }
    actChooseNextAction(p, 22);
}

}  // namespace

void actState34(PlayerObject *p)
{
    actPlanReachAtHeight(p, -640);
    // The clip advances before the sub-state runs, so the frame tests below see this frame's time.
    // The move step comes last and uses the speed and facing they set.
    motStepForward(p->motion.get());
    switch (p->actSub) {
    case 0:
        // The first call falls through into the rise, so no frame is lost on the setup.
        p->actSub = 1;
        [[fallthrough]];
    case 1:
        dropRise(p);
        break;
    case 2:
        dropFall(p);
        break;
    case 3:
        dropLanded(p);
        break;
    case 128:
        dropTurnBack(p);
        break;
    default:
        break;
    }
    mtPlayerMoveStep(p);
}

// The lift starts from a base B set by goal distance, K-like ability and height, then bends with
// k, the gap between cY() and the ball's predicted height. It draws random numbers and can move
// the ball, so calling it twice gives different results. The result is capped at 48 but has no
// common lower limit.
int32_t actState34Lift(PlayerObject *p, int32_t dir)
{
    int32_t A = ab(p, 4, 7, 50);
    int32_t r1 = rnd((99 - A) / 3);
    int32_t g = tI(mtSqrt(static_cast<float>(actDistSqToAttackedGoal(p))));
    // Without the random parts, a goal distance of 1024 gives -(1024 / 128) - 4 = -12 and a
    // distance of 7680 gives 10, so close strikes are kept down.
    int32_t B;
    if (g <= 2048)
        B = -((2048 - g) / (128 - rnd((99 - A) / 5))) - 4;
    else
        B = g / (768 - rnd(99 - A));
    B += r1 + rnd(8);
    int32_t h = hgt(p);
    // Above 180 the height lowers the lift: 192 takes off 2 to 4.
    if (h > 180)
        B -= (h - 180) / (rnd(3) + 3);
    float c = cY(), y0 = ballObject.predY[0];
    int32_t k = tI(c - y0);
    int32_t m = mid(p);
    if (m == 123 || m == 135 || m == 148) {
        // Heights grow downward, so this raises a ball that lies below the contact height up to
        // it. These motions then return a lift of 24 to 48 at once, whatever the gap.
        if (ballObject.posY > c)
            ballObject.posY = c;
        return imin(imax(B, 24), 48);
    }
    int32_t T;
    bool done = false;
    if (m == 129 || m == 152) {
        T = y0 < c ? imax(B, 8) : rnd(16) - 24;
        done = true;
    } else {
        T = 0;
        // A gap of -4 or below always takes this branch. From -3 to 0 it takes a getUpSkill roll,
        // and a bumped player must pass a second one at 40 points less. Failing leaves done false,
        // and the higher lifts further down apply.
        if (k <= 0 && (k <= -4 || (pct(p->getUpSkill) && (p->bumped == 0 || pct(p->getUpSkill - 40))))) {
            done = true;
            if (k >= -8) {
                T = B + 4 + rnd(8);
            } else if (k < -24 || pct(p->getUpSkill - 40)) {
                T = B - 28 + rnd(12);
                if (T > -16 && g < 2048 && p->bumped == 0 &&
                    mtCpuAi.opponentPressure(p, mtBallGoalAngleFor(p->side), 32, 0x40000) != 0)
                    T += g / 128 - rnd(8) - 16;
            } else {
                int32_t bit = static_cast<int32_t>(actAbilityWord(p, 5) >> 31);
                T = pct(p->getUpSkill + 10 * bit - 40) ? B - rnd(12) : B + 4 + rnd(8);
            }
        }
    }
    if (!done) {
        if (k >= 36 || (k >= 20 && !pct(p->getUpSkill - 80)))
            T = B + 15 + rnd(32);
        else if (k < 16 || pct(A))
            T = B + 16 + rnd(16);
        else
            T = k < 24 ? B + k + rnd(2 * k) : B + 2 * k + rnd(2 * k);
    }
    // A quarter of the height gap is added to the aim, so k = 20 raises it by about 5.
    int32_t a = tI((c - y0) * 0.25f + static_cast<float>(T));
    int32_t Lf;
    // The gap limits the aim. From k = 24 up the lift is 24 to 47 regardless of it. From -9 to -24
    // it may not exceed half the gap, so k = -20 turns an aim of 3 into -10.
    if (k >= 24)
        Lf = 24 + rnd(24);
    else if (k < -24)
        Lf = a > -32 ? -32 - rnd(16) : imin(a, k / 2);
    else if (k <= -9)
        Lf = imin(a, k / 2);
    else
        Lf = a;
    if (iabs(k) <= 8) {
        // When the ball already moves near the kick direction with a large vy(), the lift follows
        // that instead: vy() = 3760 gives -10 to -16.
        if (d8(Db(), dir) <= 32 && iabs(tI(vy())) > 3008)
            Lf = tI(static_cast<float>(rnd(4) + 5) * vy() / -1880.0f);
        else if (Lf > 16)
            Lf = 16 + rs(8);
        else if (Lf < -16)
            Lf = -16 + rs(8);
    }
    return imin(Lf, 48);
}

// ---------------------------------------------------------------------------
// The balance test after a strike.

namespace {

uint8_t mirrorTo(const PlayerObject *p) { return static_cast<uint16_t>(p->heading - p->facing) <= 0x8000 ? 1 : 0; }

// A knock motion from the given frame at a random speed within n percent,
// his own speed kept, and the knocked state's sub-state.
void knockStart(PlayerObject *p, uint16_t m, float frame, int32_t n, int32_t sub)
{
    MotionInstance *mi = p->motion.get();
    motStart(mi, m, frame);
    motSetSpeedPercent(mi, rs(n));
    motBlendSelf(mi, 8);
    p->motionSpeed = p->speed;
    enter(p, ACT_ST_KNOCKED, sub);
}

// The small-turn reactions.
int32_t smallTurn(PlayerObject *p, int32_t m)
{
    // The result is not a plain "did he fall": 0 is also returned after knockStart has put him in
    // the knocked state, so a caller must look at actState to know.
    MotionInstance *mi = p->motion.get();
    bool slow = (ballObject.contactKind == 8 && !isMate(p)) || (p->speed < 3072 && (p->bumped == 0 || rnd(3) != 0));
    if (slow) {
        if (d8(p->facing, p->heading) <= 32 && rnd(3) == 0 && p->speed > 2048 && p->bumped != 0) {
            motStart(mi, MOT_ID_HEAD_ON_BUMP, 8.0f);
            motBlendSelf(mi, 8);
            mi->rate *= 1.2f;
            p->motionSpeed = p->speed;
            enter(p, ACT_ST_KNOCKED, 32);
            return 1;
        }
        if (rnd(3) == 0) {
            motStart(mi, MOT_ID_KNOCKED_AIRBORNE_END, 0.0f);
            motBlendSelf(mi, 8);
            p->heading = p->facing;
            p->motionSpeed = p->speed;
            enter(p, ACT_ST_KNOCKED, 5);
            return 1;
        }
        if (m == 123 || m == 135 || m == 148 || m == 153)
            return 0;
        if (rnd(2) != 0 && (p->speed <= 1536 || rnd(3) == 0)) {
            // At a speed up to 1536 an unbumped player gets away here one time in two, a bumped
            // one only one time in six, since two of three such escapes are refused.
            if (!(p->bumped != 0 && rnd(3) != 0))
                return 0;
        }
        if (m == 124)
            p->facing = p->heading;
        knockStart(p, 825, 2.0f, 5, 6);
        return 0;
    }
    if (p->actState != ACT_ST_CHALLENGE &&
        (m == 123 || m == 124 || m == 135 || m == 148 || rnd(3) == 0 || d8(p->facing, p->heading) >= 48)) {
        knockStart(p, MOT_ID_KNOCKED_AIRBORNE_END, 0.0f, 8, 5);
        return 1;
    }
    if (p->bumped == 0) {
        // An unbumped player who reaches this point runs at 3072 or more, so his chance of this
        // knock is 1/4 + 3/4 * 1/2, or five in eight.
        if (rnd(4) == 0 || (p->speed > 2048 && rnd(2) != 0)) {
            knockStart(p, 825, 0.0f, 8, 6);
            return 0;
        }
    }
    if (rnd(2) != 0) {
        knockStart(p, MOT_ID_KNOCK_STAGGER, 0.0f, 8, 4);
        return 0;
    }
    p->motionSpeed = p->speed;
    if (rnd(3) == 0 && p->bumped != 0 && mx(p) >= 9241.0f)
        enter(p, ACT_ST_TACKLED, 16);
    else
        enter(p, ACT_ST_KNOCKED, 0);
    return 1;
}

}  // namespace

// The verdict falls at a single frame of the strike clip, and every other call returns 0. The
// angle between facing and heading, overridden for some motions, sends him to the small-turn
// reactions, a side reaction below 96, or a front tackle or spin from 96 up.
int32_t actStrikeBalanceCheck(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    int32_t m = mid(p);
    int32_t b = d8(p->facing, p->heading);
    // This is the deciding frame: a syncStart of 10 gives 21, and a few motions have a fixed one.
    int32_t c = 2 * static_cast<int32_t>(mi->record.syncStart) + 1;
    if (m == 136 || m == 164)
        c = 20;
    else if (m == 155)
        c = 22;
    else if (m == 145 || m == 156 || m == 157)
        c = 25;
    if (m == 124)
        b = d8(mi->mirror ? p->facing + 0x4000 : p->facing - 0x4000, p->heading);
    if (m == 141 && d8(p->heading, mi->mirror ? p->facing - 0x5000 : p->facing + 0x5000) <= 48)
        return 0;
    if (motIsAtFrame(mi, static_cast<float>(c)) == 0)
        return 0;
    bool newest = matchState.lastTouchers[0] == p->id;
    // The roll is made once here and used further down. For a fast runner who was not the last to
    // touch the ball it drops by 50 points, so a bodyStrength of 70 leaves 20 percent.
    int32_t fall = pct(runW(p) > 4352 && !newest ? p->bodyStrength - 50 : p->bodyStrength) ? 1 : 0;
    bool large = false;
    // Some motions replace the measured angle or the fall roll. The large flag keeps them from the
    // small-turn path whatever the angle.
    switch (m) {
    case 124: case 128: case 129:
        b = 128;
        large = true;
        break;
    case 141:
        p->bumped = 1;
        fall = 1;
        break;
    case 144: case 145: case 516:
        if (p->bumped == 0 && pct(ab(p, 0, 18, 50)))
            return 0;
        break;
    case 148:
        b = 128, fall = 0, large = true;
        break;
    case 150:
        b = 64, fall = 0, large = true;
        break;
    case 151: case 152:
        b = 64, large = true;
        break;
    case 147: case 149:
        return smallTurn(p, m);
    default:
        break;
    }
    if (!large && b < 48)
        return smallTurn(p, m);
    // This is the way to stay up, and it gets rarer with the angle: b = 60 blocks it 30 percent of
    // the time. Even when open, it frees only a slow player, or an unbumped one half the time.
    if (m != 141 && !pct(b / 2) && (p->bumped == 0 || pct(p->bodyStrength)) && (runW(p) <= 4352 || newest)) {
        if (p->speed <= 1024)
            return 0;
        if (p->bumped == 0 && rnd(2) != 0)
            return 0;
    }
    if (b < 96) {
        if (pct(p->bodyStrength)) {
            uint8_t mir = mirrorTo(p);
            mi->mirror = m == 126 ? static_cast<uint8_t>(mir ^ 1) : mir;
            motStart(mi, MOT_ID_TACKLED_FROM_SIDE, 6.0f);
            motBlendSelf(mi, 10);
            mi->rate *= 1.1f;
            // The ability scales the rate around the 1.1 above: a value of 80 gives 80 / 5 + 90 =
            // 106 percent, about 1.17 in all.
            mi->rate = mi->rate * static_cast<float>(ab(p, 0, 4, 20) / 5 + 90) / 100.0f;
            p->motionSpeed = p->speed;
            enter(p, ACT_ST_TACKLED, 136);
            return 1;
        }
        if (fall == 0)
            return 0;
        uint8_t mir = mirrorTo(p);
        mi->mirror = m == 126 ? static_cast<uint8_t>(mir ^ 1) : mir;
        motStart(mi, MOT_ID_KNOCK_TURN, 0.0f);
        motBlendSelf(mi, 8);
        p->motionSpeed = p->speed;
        enter(p, ACT_ST_KNOCKED, 9);
        return 1;
    }
    if (pct(p->bodyStrength) && (newest || runW(p) <= 2048 || rnd(2) == 0)) {
        actTackledFromFront(p);
        return 1;
    }
    if (fall == 0)
        return 0;
    if (m == 124)
        p->facing = static_cast<uint16_t>(mi->mirror ? p->facing + 0x4000 : p->facing - 0x4000);
    motStart(mi, MOT_ID_KNOCK_SPIN, 0.0f);
    motBlendSelf(mi, 8);
    p->speed = p->motionSpeed = 3840;
    // The step spreads half a turn over the clip less two frames: a length of 34 gives 32768 / 32
    // = 1024 a frame. The lower limit of 1 prevents a division by zero on very short clips.
    p->turnStep = static_cast<uint16_t>(32768 / imax(stb::lengthOf(p) - 2, 1));
    enter(p, ACT_ST_KNOCKED, 10);
    return 1;
}

int32_t actLateLooseBallRun(PlayerObject *p)
{
    // Contact kinds 4 and 8 rule the run out before actGoForLooseBallLate is asked.
    if (ballObject.contactKind == 4 || ballObject.contactKind == 8)
        return 0;
    return actGoForLooseBallLate(p);
}
