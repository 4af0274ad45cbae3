// Action state 2: the dribble.  The carrier plays one dribble motion after
// another; each has one contact frame at which he touches the ball ahead
// with a small kick, and between touches the ball rolls on in ball state 4
// while he runs after it.  This file holds the frame of the state, the
// touch procedure every move shares, the checks that can end the state, the
// end of a dribble motion, the run touches and the two side-step feints.
// The special moves and the first touches are in their own files.
//
// Times: the motion's frame counter counts game frames since its start and
// is what contactFrame (touchFrame) is compared with; the motion time t
// counts half-frames of the clip, so a clip's key frame lies at 2 x key.
#include "prg/match/ball/kick.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_dribble.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace stb {

void touchStrike(PlayerObject *p, const Touch &t)
{
    ballObject.posY = t.ground ? -28.0f : ballObject.predY[0];
    int32_t v, lift = t.lift;
    if (t.plain) {
        v = t.speed;
    } else {
        lift = actDribbleTouchComp(t.speed, p, t.lift);
        v = t.adjustFirst ? matchState.planSpeed : actKickSpeedAdjust(p, t.dir, matchState.planSpeed);
    }
    ballKickSpin(p, t.dir, v, lift);
    matchState.ballOwnerId = p->id;
    if (t.setState)
        ballObject.state = 4;
}

void touchSettle(const Touch &t)
{
    if (t.spin != kKeepSpin)
        ballObject.spin = t.spin;
    if (t.hold >= 0)
        ballObject.touchLock = static_cast<uint8_t>(t.hold);
    matchState.touchCount = static_cast<int16_t>(t.age);
}

void touchKick(PlayerObject *p, const Touch &t)
{
    touchStrike(p, t);
    touchSettle(t);
}

int32_t afterContactChecks(PlayerObject *p)
{
    motApplyMotionSpeed(p);
    if (!owns(p))
        p->ballTouchState = 3;
    return actChallengeByNearest(p);
}

}  // namespace stb

namespace {

int32_t feintSkill(const PlayerObject *p) { return static_cast<int32_t>((actAbilityWord(p, 10) >> 17) & 127u); }
bool atContact(const PlayerObject *p) { return p->motion->frameNo == p->act.touchFrame; }
bool pastContact(const PlayerObject *p) { return p->motion->frameNo > p->act.touchFrame; }
bool beforeContact(const PlayerObject *p) { return p->motion->frameNo < p->act.touchFrame; }
int32_t stickDiff(const PlayerObject *p) { return d16(stickAngle(p), p->facing); }
bool slowVariant(uint16_t m) { return m == 75 || m == 76; }
// The angle from the ball to the point n units ahead of the player along a.
int32_t aheadOfPlayer(const PlayerObject *p, int32_t a, int32_t n)
{
    float x = p->posX + static_cast<float>(mtCosMul(a, n));
    float z = p->posZ + static_cast<float>(mtSinMul(a, n));
    return mtAngleTo(ballObject.posX, ballObject.posZ, x, z);
}
int32_t framesLeft(const PlayerObject *p, int32_t t) { return actFramesAtMotionRate(p, lengthOf(p) - t - 2); }
// The facing's turn spread over n frames (n at least 1: a clip at its end
// leaves no frames to spread over).
uint16_t spread(const PlayerObject *p, int32_t n)
{
    return static_cast<uint16_t>(d16(p->facing, p->targetFacing) / (n < 1 ? 1 : n));
}
void enterPending(PlayerObject *p) { actResumePendingState(p); }
int32_t chooser(PlayerObject *p) { return actChooseDribbleTurn(p); }

// ---------------------------------------------------------------------------
// Run touches 0 and 4: the run motions, 631 and 632 breaking off into running.

void subRun(PlayerObject *p)
{
    uint16_t m = mid(p);
    actTurnFacing(p, p->turnStep);
    if (pastContact(p)) {
        motApplyMotionSpeed(p);
        if (!owns(p))
            p->ballTouchState = 3;
    }
    if (atContact(p) && actBallAtContactPoint(p, 2)) {
        int32_t C = ctl(p), D = drb(p);
        int32_t S = 5 * (D - C) + (p->speed + p->runSpeed) / 2 + 1408 + kickBonus(p);
        // The held second dash lengthens the touch unless the block bit is held.
        if (kickBonus(p) == 0 && !(p->inputHeld & ACT_IN_BLOCK) && (p->inputHeld & ACT_IN_MOD_B))
            S += 2048;
        if (m == 632)
            S += ballObject.predY[0] < static_cast<float>(mark(p, 64)) ? -1024 : 1024;
        S += 512 * p->act.touchPresses;
        Touch tc{S, aheadOfPlayer(p, p->targetFacing, 576), actTouchLift(p)};
        tc.spin = -1536 - 7 * C;
        tc.age = -p->act.touchPresses;
        touchKick(p, tc);
        if (m == 632)
            p->targetFacing = static_cast<uint16_t>(p->targetFacing + 3072 * sense(p));
        actTurnRateToAngle(p, p->targetFacing);
    }
    if (actChooseNextAction(p, 3))
        return;
    if (owns(p) && aligned(p) && pending(p) && timeAtMost(p, 4)) {
        runRestart(p, 5712);
        enterPending(p);
    } else if ((m == 632 && timeFrom(p, 28)) || (m == 631 && timeFrom(p, 22))) {
        p->heading = p->facing = p->targetFacing;
        actEndIntoRun(p, m == 631 ? 6000 : 6500);
        p->speed = p->runSpeed * 7 / 10;
    } else if (finished(p)) {
        actDribbleMotionEnd(p);
        p->heading = p->facing;
    }
}

// ---------------------------------------------------------------------------
// Run touches 8 and 16: the ordinary running touches.

// The turn-back (motion 66) started d frames into it toward dribbleDirAlt.
void startTurnBack(PlayerObject *p, int32_t d)
{
    int32_t n = actFramesForSpeed(14) - d;
    start(p, 66, static_cast<float>(d), 4);
    p->targetFacing = static_cast<uint16_t>(p->act.dribbleDirAlt - 4097 * sense(p));
    p->motion->mirror ^= 1;
    p->turnStep = spread(p, n);
    actAimContactAtBall(p, p->targetFacing, 0, n, 0);
    p->actSub = 160;
}

// The late turn: 1 to 6 frames after the contact the turn-back still meets
// the ball when the ball is near enough the line of the run.
bool lateTurn(PlayerObject *p)
{
    int32_t d = p->motion->frameNo - p->act.touchFrame;
    if (!owns(p) || d < 1 || d > 6 || slowVariant(mid(p)) || p->act.turnRequest == 0)
        return false;
    int32_t s = sense(p);
    mtMotionContactPoint(p, 66, 0, static_cast<uint16_t>(p->act.dribbleDirAlt - 8192 * s), p->motion->mirror ^ 1);
    // The ball where the turn-back's contact (clip frame 14, started d
    // frames in) meets it.
    int32_t k = ballPredIndex(14 - d);
    float bx = ballObject.predX[k], bz = ballObject.predZ[k];
    int32_t a = mtAngleTo(matchState.contactPointX, matchState.contactPointZ, bx, bz);
    // The speed it needs, from the distance with its fraction.
    float dist = mtSqrt(mtDistSqF(matchState.contactPointX, matchState.contactPointZ, bx, bz));
    float need = dist * 256.0f / static_cast<float>(15 - d);
    if (d16(a, p->heading) > 8192 || need >= static_cast<float>(p->speed + 2048) ||
        need >= static_cast<float>(p->runSpeed + 512))
        return false;
    startTurnBack(p, d);
    return true;
}

// The run touch of sub-state 8 at its contact frame.
void touch8(PlayerObject *p, int32_t t)
{
    uint16_t m = mid(p);
    int32_t C = ctl(p), D = drb(p);
    p->targetFacing = p->act.dribbleDir;
    int32_t S = 5 * (D - C) + 2432 +
                (p->motionSpeed > p->runSpeed ? p->runSpeed : (3 * p->runSpeed + p->speed) / 4);
    bool turnAsked = p->act.turnRequest != 0 && !slowVariant(m);
    if (p->act.turnRequest == 0 && !slowVariant(m))
        S += actPressureKickExtra(p) + p->act.touchPresses * (m == 67 ? 512 : 256);
    else
        S = S * 9 / 10;
    if (m == 68)
        S = S * 95 / 100;
    else if (m == 76)
        S = S * 80 / 100;
    S += actKickBonusSpeed(p) + kickBonus(p);
    int32_t L;
    mtMotionContactPoint(p, m, tI(p->motion->time), p->facing, p->motion->mirror);
    if (ballObject.predY[0] < matchState.contactPointY - 32.0f && ballObject.speed < 4096) {
        L = 8 + mtRandom(4);
    } else {
        L = actTouchLift(p);
        if (L > 0)
            S -= L * 376 / 3;
    }
    Touch tc{S, p->targetFacing, L};
    tc.spin = -2048 - 7 * C;
    touchKick(p, tc);
    ballPredictPath(24);
    p->turnStep = spread(p, framesLeft(p, t));
    if (turnAsked)
        startTurnBack(p, 0);
    if (p->act.touchPresses != 0 && !pending(p))
        p->actPending = ACT_ST_DASH;
}

// The rules after the touch shared by 8 and 16; `wide` gives sub-state 16's
// windows.
void runTouchTail(PlayerObject *p, int32_t t, bool wide)
{
    if (actChooseNextAction(p, 3))
        return;
    int32_t a = stickDiff(p);
    if (!pending(p) && t <= 4 && a > 12288 && a < 20480 && chooser(p))
        return;
    // 16 writes its break-off and late feint on the motion time itself, 8 on t.
    if (p->act.looseBallChase != 0 && (wide ? timeAbove(p, 12) : t > 12)) {
        p->facing = p->heading = turn(ballObject.direction, p->facing, 3072);
        motStartAtPhase(p->motion.get(), MOT_ID_RUN_ONTO_BALL, 5000);
        motBlendSelf(p->motion.get(), 6);
        enter(p, ACT_ST_FREE_RUN, 19);
        return;
    }
    if (owns(p) && !pending(p) && a >= 8192 && feintSkill(p) >= 90 && (wide ? timeAbove(p, 18) : t > 16)) {
        if (chooser(p)) {
            if (wide)
                motBlendSelf(p->motion.get(), 8);
            return;
        }
    }
    if (t <= 4 && matchState.touchCount <= 4 && ballObject.contactKind == 11) {
        actGoForLooseBall(p);
        return;
    }
    // The pending state is entered by the owner of a ball slower than his
    // top speed running along his line to it; 16 opens its own window.
    int32_t key = keyT(p);
    bool slow = slowVariant(mid(p));
    bool mayEnter = pending(p) && ballObject.speed < p->topSpeed && owns(p) &&
                    d16(ballObject.direction, p->ballAngle) <= 4096;
    if (!wide && mayEnter && ((t > key + 8 && !slow) || t <= 4)) {
        motChainNextBlend(p->motion.get());
        enterPending(p);
        return;
    }
    if (wide && mayEnter && (t > key + 8 || t <= key - 4)) {
        motChainNext(p->motion.get());
        motBlendSelf(p->motion.get(), 6);
        enterPending(p);
        return;
    }
    if (finished(p)) {
        p->heading = p->facing;
        actDribbleMotionEnd(p);
    }
}

void sub8(PlayerObject *p, int32_t t)
{
    actTurnFacing(p, p->turnStep);
    actNoteSideStick(p);
    // The feint is tried up to the touch, not on its frame: there the touch
    // itself plays.
    if (beforeContact(p) && actDribbleSideStepLeft(p))
        return;
    // A turn-back started at the touch or late does not end the frame: the
    // checks after it still run on this frame's t.
    if (atContact(p) && actBallAtContactPoint(p, 2))
        touch8(p, t);
    if (pastContact(p) && !finished(p) && afterContactChecks(p))
        return;
    lateTurn(p);
    runTouchTail(p, t, false);
}

void sub16(PlayerObject *p, int32_t t)
{
    actTurnFacing(p, p->turnStep);
    if (beforeContact(p) && actDribbleSideStepRight(p))
        return;
    if (atContact(p)) {
        if (actBallAtContactPoint(p, 2)) {
            int32_t C = ctl(p), D = drb(p);
            // Both extras draw from the match random channel: one statement
            // each keeps the draws in this order in every build.
            int32_t S = 5 * (D - C) + p->runSpeed + 2048 + actPressureKickExtra(p);
            S += p->act.touchPresses * (mid(p) == 71 ? 512 : 256) + actKickBonusSpeed(p) + kickBonus(p);
            p->targetFacing = p->act.dribbleDir;
            Touch tc{S, p->targetFacing, actTouchLift(p)};
            tc.spin = -2048 - 7 * C;
            touchKick(p, tc);
            if (p->act.touchPresses != 0 && !pending(p))
                p->actPending = ACT_ST_DASH;
        }
        actTurnRateToAngle(p, p->targetFacing);
        p->turnStep = static_cast<uint16_t>(p->turnStep * 18 / 16);
    }
    if (pastContact(p) && afterContactChecks(p))
        return;
    runTouchTail(p, t, true);
}

// ---------------------------------------------------------------------------
// Run touches 128, 136, 144, 152 and the turn-back 160.

// dribbleDir of 136 and 152: facing turned toward it by a quarter turn at
// most, kept in targetFacing; the angle difference (in 1/256) goes back into
// dribbleDir after the touch.
int32_t wideTouchDir(PlayerObject *p, int32_t *S, int32_t cut)
{
    int32_t dir = turn(p->facing, p->act.dribbleDir, 16384);
    p->targetFacing = static_cast<uint16_t>(dir);
    if (d16(dir, p->facing) >= 8192)
        *S -= cut;
    return dir;
}

// The touch of the wide moves (128-160) at the contact: its speed by the
// dribbling and control skills, its direction and the turn after it.
void kickOtherMoveTouch(PlayerObject *p, uint16_t sub, int32_t t, int32_t C, int32_t D, int32_t s, int32_t mix)
{
    int32_t S = 0, dir = p->targetFacing;
    Touch tc{0, 0, 0};
    switch (sub) {
    case 128:
        S = 5 * (D - C) + 4992 + actPressureKickExtra(p);  // draws first
        S += actKickBonusSpeed(p) + 512 * p->act.touchPresses;
        tc.hold = 4;
        break;
    case 136:
        S = 5 * (D - C) + 2432 + (p->motionSpeed >= p->runSpeed ? p->runSpeed : mix) + actPressureKickExtra(p) +
            512 * (p->act.touchPresses + 5);
        dir = wideTouchDir(p, &S, 2560);
        tc.spin = -2048 - 7 * C;
        break;
    case 144:
        S = 5 * (D - C) + 3712 + actPressureKickExtra(p);  // draws first
        S += 512 * p->act.touchPresses + actKickBonusSpeed(p);
        tc.hold = 4;
        break;
    case 152:
        S = 5 * (D - C) + 2048 + (p->speed >= p->runSpeed ? p->runSpeed : (p->speed + p->runSpeed) / 2) +
            actPressureKickExtra(p) + 512 * (p->act.touchPresses + 3);
        dir = wideTouchDir(p, &S, 2048);
        tc.spin = -2048 - 7 * C;
        break;
    default:  // 160
        S = (5 * (D - C) + 2432 + (p->speed >= p->runSpeed ? p->runSpeed : mix) + actPressureKickExtra(p) +
             512 * (p->act.touchPresses + 1)) * 9 / 10;
        dir = static_cast<uint16_t>(p->targetFacing + 4608 * s);
        p->targetFacing = static_cast<uint16_t>(dir);
        tc.spin = -1536 - 7 * C;
        break;
    }
    // The lift is drawn after the speed's extras: both take the match's
    // random channel, and the speed comes first.
    tc.lift = actTouchLift(p);
    tc.speed = S;
    tc.dir = dir;
    touchKick(p, tc);
    if (sub == 136 || sub == 152) {
        p->act.dribbleDir = static_cast<uint16_t>(d8(dir, p->facing));
        if (sub == 136)
            ballPredictPath(24);
        actTurnRateToAngle(p, p->targetFacing);
    } else if (sub == 144) {
        p->turnStep = spread(p, framesLeft(p, t)) * 12 / 10;
    } else if (sub == 160) {
        p->turnStep = 409;
    }
}

// The checks after the touch of 128, 144 and 160: the challenges, the next
// action and the move's end.  true when the frame is over.
bool finishOtherMove(PlayerObject *p, uint16_t sub, int32_t t)
{
    switch (sub) {
    case 128:
        if (pastContact(p)) {
            if (!owns(p))
                p->ballTouchState = 3;
            motApplyMotionSpeed(p);
            if (timeFrom(p, 10))
                actDribbleKick(p, p->facing);
            if (actChallengeByNearest(p))
                return true;
        }
        if (actChooseNextAction(p, 3))
            return true;
        if (finished(p)) {
            actDribbleKick(p, p->facing);
            motChainNext(p->motion.get());
            p->dribbleExitTimer = 8;
            if (pending(p))
                enterPending(p);
            else
                enter(p, ACT_ST_FREE_RUN, 18);
        }
        return true;
    case 144:
        if (pastContact(p)) {
            motApplyMotionSpeed(p);
            if (!owns(p))
                p->ballTouchState = 3;
            if (timeFrom(p, 14))
                actDribbleKick(p, ballObject.direction);
            if (actChallengeByNearest(p))
                return true;
        }
        if (actChooseNextAction(p, 3))
            return true;
        // The pending state goes in only before the touch, not at its frame.
        if (owns(p) && aligned(p) && pending(p) && p->motion->frameNo < p->act.touchFrame) {
            motStartAtPhase(p->motion.get(), MOT_ID_RUN_ONTO_BALL, 9282);
            enterPending(p);
            return true;
        }
        if (!pending(p) && t >= 17 && chooser(p))
            return true;
        if (finished(p)) {
            actDribbleKick(p, ballObject.direction);
            actDribbleMotionEnd(p);
        }
        return true;
    case 160:
        if (t > 14) {
            if (!owns(p))
                p->ballTouchState = 3;
            motApplyMotionSpeed(p);
            if (actChallengeByNearest(p))
                return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void subOther(PlayerObject *p, int32_t t)
{
    uint16_t sub = p->actSub;
    int32_t C = ctl(p), D = drb(p), s = sense(p);
    int32_t mix = (3 * p->runSpeed + p->speed) / 4;
    if (sub == 136 && timeAbove(p, 34) && owns(p))
        p->targetFacing = static_cast<uint16_t>(angleToPred(p, 7));   // the ball 8 frames on
    if (sub != 160 || !(t > 14 && t < 20))
        actTurnFacing(p, p->turnStep);
    if ((sub == 136 || sub == 152) && pastContact(p) && afterContactChecks(p))
        return;
    bool contact = sub == 160 ? motIsAtFrame(p->motion.get(), 14.0f) != 0 : atContact(p);
    if (contact) {
        bool hit = actBallAtContactPoint(p, 2) != 0;
        if (hit)
            kickOtherMoveTouch(p, sub, t, C, D, s, mix);
        if (sub == 128) {
            p->targetFacing = static_cast<uint16_t>(p->targetFacing - 1024 * s);
            actTurnRateToAngle(p, p->targetFacing);
        }
    }
    if (finishOtherMove(p, sub, t))
        return;
    if (actChooseNextAction(p, 3))
        return;
    if (finished(p))
        actDribbleMotionEnd(p);
}

// ---------------------------------------------------------------------------
// Side-steps.

int32_t sideStep(PlayerObject *p, int32_t way)
{
    uint16_t m = mid(p);
    if (way < 0 ? (m == 66 || m == 358 || m == 526 || m == 864) : (m == 525 || m == 796))
        return 0;
    if (feintSkill(p) < 70 || pending(p) || (way < 0 && p->act.turnRequest != 0))
        return 0;
    if (!stick() || d16(p->heading, ballObject.direction) >= 4096)
        return 0;
    if (!owns(p) && matchState.touchCount <= 8)
        return 0;
    int32_t s = sense(p);
    if (d16(stickAngle(p), p->act.dribbleDir + way * 16384 * s) > 8192)
        return 0;
    uint32_t w6 = actAbilityWord(p, 7);
    bool footed = ((w6 >> 22) & 1u) != 0 || ((w6 >> 26) & 7u) > 2;
    uint16_t step = way < 0 ? (footed ? 358 : 526) : (footed ? 796 : 525);
    const MotionRecord *rec = motGetClip(step);
    int32_t len = static_cast<int32_t>(motFrameCount(step));
    int32_t w = static_cast<int32_t>(rec->keyFrame) * 45 * 364 / (len > 0 ? len : 1);
    uint16_t n = static_cast<uint16_t>(p->act.dribbleDir + way * s * (w + 8192));
    mtMotionContactPoint(p, step, 0, n, p->motion->mirror);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    MotionInstance *mi = p->motion.get();
    float now = mi->time;
    float left = 2.0f * static_cast<float>(rec->keyFrame) - now;
    // Frames until the new clip's key frame at the present rate; at or past
    // it (or with no key frame) there is nothing to time the step to.
    int32_t k = mi->rate > 0.0f ? tI(left / mi->rate) : 0;
    if (k <= 0)
        return 0;
    int32_t i = ballPredIndex(k);
    float bx = ballObject.predX[i], bz = ballObject.predZ[i];
    int32_t v = tI(mtSqrt(mtDistSqF(cx, cz, bx, bz)) * gameSettings.speedDivisor / static_cast<float>(k + 1));
    if (p->runSpeed < v)
        return 0;
    motStartAtTime(mi, step, now);
    mi->rate = left / static_cast<float>(k);
    p->targetFacing = n;
    p->facing = static_cast<uint16_t>(p->act.dribbleDir + way * 8192 * s);
    p->turnStep = static_cast<uint16_t>(actHeadingDiffDiv(p, n, k));
    p->act.touchFrame = k;
    p->act.dribbleDir = n;
    p->heading = static_cast<uint16_t>(mtAngleTo(cx, cz, bx, bz));
    p->speed = v;
    matchState.touchCount = 0;
    return 1;
}

}  // namespace

int32_t actDribbleSideStepLeft(PlayerObject *player) { return sideStep(player, -1); }
int32_t actDribbleSideStepRight(PlayerObject *player) { return sideStep(player, 1); }

int32_t actDribbleTouchComp(int32_t speed, PlayerObject *player, int32_t lift)
{
    matchState.planSpeed = speed;
    if (owns(player))
        return lift;
    int32_t e = ballObject.speed - speed;
    if (matchState.touchCount >= 40 || ballObject.speed < 12288)
        e -= 4096;
    if (e > 0) {
        speed += actElevationSpread(player, e, 8);
        lift += actElevationSpread(player, e / 188, 8);
    }
    matchState.planSpeed = speed;
    return lift;
}

void actDribbleMotionEnd(PlayerObject *player)
{
    PlayerObject *p = player;
    int32_t phase = motGetPhase(p->motion.get());
    if (pending(p)) {
        actResumePendingState(p);
    } else if (mid(p) == 0) {
        enter(p, ACT_ST_STAND, 0);
    } else if (p->speed > p->runSpeed - 256 && p->act.touchPresses != 0) {
        if (phase > 5000)
            p->motion->mirror ^= 1;
        motStart(p->motion.get(), MOT_ID_STRIKE_END, 0.0f);
        enter(p, ACT_ST_DASH, 2);
    } else {
        enter(p, ACT_ST_FREE_RUN, 19);
    }
}

void actStateDribble(PlayerObject *player)
{
    PlayerObject *p = player;
    mtPlayerMotionFlagSet(p->id, 1);
    p->motion->actionMark = 1;   // the motion is driven by the state
    bool early = !owns(p) && p->motion->frameNo < p->act.touchFrame && matchState.touchCount <= 16;
    actStaminaAdd(p, -300);
    actChargePower(p);
    actPadRumble(p, p->act.power);
    if (!pastContact(p) && stick()) {
        if (!(p->inputHeld & ACT_IN_BLOCK) && (p->inputPressed & (ACT_IN_DASH | ACT_IN_MOD_B)))
            p->act.touchPresses = static_cast<uint8_t>(p->act.touchPresses + 1);
        if (p->act.touchPresses > 8)
            p->act.touchPresses = 8;
    }
    motStepForward(p->motion.get());
    int32_t t = tm(p);
    switch (p->actSub) {
    case 0: case 4:
        subRun(p);
        break;
    case 8:
        sub8(p, t);
        break;
    case 16:
        sub16(p, t);
        break;
    case 128: case 136: case 144: case 152: case 160:
        subOther(p, t);
        break;
    default:
        actDribbleMoveBody(p, t, early);
        break;
    }
    mtPlayerMoveStep(p);
    if (!owns(p) && matchState.touchCount <= 8 && (actLastTouchNotOwnSide(p) || ballObject.contactKind != 1))
        p->ballTouchState = 3;
    actCallOffTeammates(p, 0);
    // The reach point: the ball 8 frames on, prediction entry 7.
    actReachPointSet(ballObject.predX[7], actReachY(), ballObject.predZ[7]);
    actTargetAheadClamped(p);
    ballObject.reachFrame = 16;
    actStoreReachPlan(p);
    actGoalFrameCollide(p);
}
