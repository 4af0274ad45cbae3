// Running on to a first-time contact (states 38, 39 and 40): the player runs
// on toward a ball that comes down or arrives too far away or too low for a
// high-ball contact, keeps looking for a first-time contact while he runs,
// plays the contact motion and follows through.  38 plays it on (usually a
// pass), 40 clears it near his own goal, 39 shoots first time from a
// reception.
#include "prg/match/ball/kick.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/present/sound.h"
#include "prg/match/present/look.h"
#include "prg/match/state_kick/st_first.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace ftp;

namespace {

int32_t rnd(int32_t n) { return mtRandom(n); }
int32_t rs(int32_t n) { return mtRandomSigned(n); }
bool pct(int32_t v) { return mtRandomPercent(static_cast<int16_t>(v)) != 0; }

int32_t fps() { return gameSettings.frameRate; }
// Motions 137 to 139 leave the ground: runOnContact moves posY by hand while one plays, and
// runOnFollow sets him back to height 0 when it ends.
bool airMotion(int32_t m) { return m >= 137 && m <= 139; }
// Heights are negative upwards, so subtracting 48 more puts this point 48 units above -hd(p, 419).
int32_t headH(const PlayerObject *p) { return -hd(p, 419) - 48; }

void enter(PlayerObject *p, int32_t st, int32_t sub) { stb::enter(p, st, sub); }

// The frames until the ball comes down to height h (at least 1, so that a
// ball already below it asks for the run of one frame) and the run speed
// that reaches the point where it does.
int32_t comeDown(const PlayerObject *p, int32_t h, int32_t *F)
{
    *F = imax(ballPredictUntil(h, 0), 1);
    // ballPredictUntil leaves the predicted ball in scratch, so the prediction has to run before
    // this position is read.
    const BallFields &s = ballObject.scratch;
    int32_t d = tI(mtSqrt(mtDistSqF(p->posX, p->posZ, s.posX, s.posZ)));
    // The distance per frame is scaled by div() to compare with topSpeed: 600 units in 12 frames
    // gives 50 * div(). F is at least 1, which also keeps this from dividing by zero.
    return tI(static_cast<float>(d) * div() / static_cast<float>(*F));
}

// Sets up the words the later sub-states rely on. Sub-state 16 keeps the receiver its caller
// chose; otherwise 255 stands for no receiver.
void runOnEntry(PlayerObject *p, bool keepReceiver)
{
    if (!keepReceiver)
        receiver(p) = 255;
    p->ballTouchState = 1;
    actClearReachPlan(p);
    // Measured once on entry and kept: runOnTry hands over to the kick state only while this is 1.
    // The squared limit is a distance of 2048.
    int32_t toward = dsqBall(p, 6) < 4194304u &&
                             d8(angTo(p, ballObject.posX, ballObject.posZ), Db()) >= 96
                         ? 1
                         : 0;
    towardW(p) = toward;
    // Arms the one-time marking that runOnFollow does once he is the ball's last toucher.
    afterKick(p) = 1;
    waitW(p) = 0;
    p->actSub = 1;
}

// 1 when the frame ended with him in another state or running on.
bool runOnWait(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    mtPlayerMotionFlagSet(p->id, 1);
    motStepForward(mi);
    uint8_t st = p->actState;
    PlayerObject *mate = mateOf(p);
    // On a restart's first touch with a partner beside him, he drops into a free run unless he is
    // deep in front of his own goal (mx at or below -9241 and posZ within 5160) or has id 1 or 12.
    if (matchState.touchCount == 1 && mate != p && p->id != 1 && p->id != 12 &&
        (mx(p) > -9241.0f || iabs(tI(p->posZ)) > 5160)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return true;
    }
    int32_t a0 = angleP(p, 0);
    // The calls from here on may change his state themselves, so a nonzero result must end the
    // frame at once. Their order is their priority.
    if (st == ACT_ST_RUN_ON_CLEAR && actBallPlayChoice(p, a0) != 0)
        return true;
    if (dsqBall(p, 8) <= 262144u && actStartBodyChallenge(p, 0) != 0)
        return true;
    uint32_t c2 = actDistSqToOpponentChaser(p);
    // State 39 always qualifies for a one-touch strike. The other two need the area before their
    // own goal plus either a chaser within 1024 units or a ball direction within 80 of a0.
    bool strike = st == ACT_ST_RUN_ON_SHOT ||
                  (mx(p) < -9241.0f && iabs(tI(p->posZ)) < 5160 && (c2 < 1048576u || d8(a0, Db()) <= 80));
    if (strike && actReadyForBall(p) != 0 && actTryState33(p) != 0) {
        enter(p, ACT_ST_ONE_TOUCH, 0);
        return true;
    }
    if (st == ACT_ST_RUN_ON_CLEAR &&
        (d8(p->facing, p->aimDir) <= 96 || (c2 < 1048576u && actDistSqToOwnGoal(p) < 9437184u)) && actTryHeader(p) != 0)
        return true;
    // Counts only the frames that get past the exits above. At a frame rate of 60 he gives up
    // after more than 240 of them.
    waitW(p) += 1;
    if (actFirstTimeGiveUp(p) != 0 || waitW(p) > 4 * fps()) {
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return true;
    }
    // mateOf may return the player himself, hence the first test. Within 256 units of a partner he
    // gives way, so the two do not run for the same ball.
    if (mate != p && dsqP(p, mate) < 65536u) {
        actCallOffTeammates(mate, 0);
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return true;
    }
    int32_t Hc = headH(p);
    matchState.contactPointY = static_cast<float>(Hc);
    int32_t F;
    int32_t v = comeDown(p, Hc, &F);
    const BallFields &s = ballObject.scratch;
    // The ball is still more than 64 units above the contact height and will not be within 128 of
    // it in time. He only runs on this frame; state and sub-state stay as they are, so the search
    // resumes next frame.
    if (pY(10) < static_cast<float>(Hc - 64) &&
        iabs(tI(pY(actFramesForSpeed(10)) + static_cast<float>(hd(p, 419)))) >= 128) {
        matchState.contactPointY = static_cast<float>(Hc);
        actRunToReachPoint(p, 0.0f, 0.0f, 0);
        actTargetAheadClamped(p);
        return true;
    }
    // The ball comes down within 16 frames at a point he would need more than his top speed to
    // reach, so he goes to the kick state instead of waiting for it.
    if (st == ACT_ST_RUN_ON && (p->cpuCapable == 0 || receiver(p) != 255) && d8(p->ballAngle, Db()) >= 96 && F <= 16 &&
        d8(p->ballAngle, angTo(p, s.posX, s.posZ)) <= 32 && v > p->topSpeed) {
        enter(p, ACT_ST_KICK, 0);
        return true;
    }
    // The point is out of reach even with 512 to spare over top speed, and he is already running
    // fast along the ball's path. A high ball with an opponent within 1024 units is excepted, so
    // he stays to contest it.
    if (!(mtCpuAi.opponentWithin(p, 1024) != 0 && ballObject.posY <= -256.0f) && (F > 16 || v > 10240) &&
        v > p->topSpeed + 512 && p->speed >= 6400 - Tt(p) && d8(p->heading, Db()) <= 24) {
        if (st == ACT_ST_RUN_ON_CLEAR) {
            kindB(p) = 1;
            enter(p, ACT_ST_FIRST_TIME, 16);
        } else {
            actClearReachPlan(p);
            enter(p, ACT_ST_LOOSE_BALL, 98);
        }
        // The run is planned after the state change because the branch above clears any earlier
        // reach plan.
        matchState.contactPointY = static_cast<float>(Hc);
        actRunToReachPoint(p, 0.0f, 0.0f, 0);
        return true;
    }
    return false;
}

void runOnTry(PlayerObject *p)
{
    // Saved first because the calls below can change actState, while the later choices depend on
    // the state he came from.
    uint8_t st = p->actState;
    receiver(p) = static_cast<uint8_t>(st == ACT_ST_RUN_ON_CLEAR ? 0 : actPickFirstTimeReceiver(p));
    int32_t aim = actFirstTimeAim(p);
    // At a fast run the aim is held to 0x4800 from his facing, about 101 degrees where 0x10000 is
    // a full turn.
    if (p->speed >= 6400 - Tt(p))
        aim = toward(p->facing, aim, 0x4800);
    aim = actClearanceAim(p, aim) & 0xffff;
    // Within 2048 units of his own goal, running fast and facing away from aimDir, he has the aim
    // reversed. The mask wraps it: 0xc000 becomes 0x14000 and then 0x4000.
    if (d8(aim, p->facing) >= 32 && p->speed > 5888 - Tt(p) && iabs(tI(p->posZ)) < 2344 && d8(aim, Db()) <= 32 &&
        actDistSqToOwnGoal(p) <= 4194304u && d8(p->facing, p->aimDir) >= 80)
        aim = (aim + 0x8000) & 0xffff;
    aimW(p) = aim;
    if (actTryFirstTimeContact(p, aim, 0) != 0)
        return;
    if (ownsBall(p)) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    matchState.contactPointY = static_cast<float>(-hd(p, 419) - 64);
    actRunToReachPoint(p, 0.0f, 0.0f, 0);
    // Scales with his height: a value of 180 gives 32 - 320 = -288, and 170 gives 32 - 302 = -270.
    int32_t Hh = 32 - hgt(p) * 320 / 180;
    // The ball will still be above that height, so he may take it down first. actPending then
    // names the action that follows the touch; if no touch starts, he stays in this state and
    // tries again next frame.
    if (pY(actFramesForSpeed(7)) < static_cast<float>(Hh)) {
        if (pY(actFramesForSpeed(10)) > static_cast<float>(-hd(p, 419)) &&
            actStartFirstTouch(p, p->ballAngle, d8(p->ballAngle, Db())) != 0)
            p->actPending = static_cast<uint16_t>(st == ACT_ST_RUN_ON        ? ACT_ST_KICK
                                                  : st == ACT_ST_RUN_ON_SHOT ? ACT_ST_SHOOT
                                                                             : ACT_ST_FIRST_TIME);
        return;
    }
    PlayerObject *mate = mateOf(p);
    const BallFields &s = ballObject.scratch;
    // He leaves the ball to the partner when the partner is nearer to the predicted point or
    // within 512 units of him, though he himself is within 128 units of it.
    if (vy() > 0.0f && mate != p && dsqPt(p, s.posX, s.posZ) < 16384u &&
        (dsqPt(mate, s.posX, s.posZ) < dsqPt(p, s.posX, s.posZ) || dsqP(p, mate) < 262144u)) {
        // framesW and runW carry his own position into the loose-ball state here; in runOnContact
        // framesW is a frame number instead.
        framesW(p) = tI(p->posX);
        runW(p) = tI(p->posZ);
        waitFoot(p) = 0;
        enter(p, ACT_ST_LOOSE_BALL, 3);
        return;
    }
    if (st == ACT_ST_RUN_ON_CLEAR) {
        kindB(p) = 1;
        enter(p, ACT_ST_FIRST_TIME, 16);
        return;
    }
    if ((p->cpuCapable == 0 || receiver(p) != 255) && pY(actFramesForSpeed(6)) > static_cast<float>(-hd(p, 368)) &&
        d8(Db(), p->ballAngle) >= 96 && actBallBlocked(p, 0) == 0 && towardW(p) == 1) {
        actClearReachPlan(p);
        enter(p, ACT_ST_KICK, 0);
        return;
    }
    // One second of frames, stored in a byte, so the frame rate has to stay at 255 or below.
    p->stayFrames = static_cast<uint8_t>(fps());
    enter(p, ACT_ST_COVER, 0);
}

// The first-time shot of state 39.
void runOnShot(PlayerObject *p)
{
    int32_t dir = actKickDirSpread(p, p->act.dribbleDir, 0);
    int32_t a = ab(p, 4, 7, 50);
    // Each draw is its own statement: the order of the draws (and of the
    // kick level's own draws) must be the same on every build.
    int32_t sp = 25600 - rnd((99 - a) * 25);
    sp += rnd(1024);
    // Shooting across his run costs speed. Straight ahead keeps sp; a difference of 64 gives
    // 320/384, so 25600 becomes 21333.
    int32_t V = sp * 320 / (d8(p->heading, dir) + 320);
    int32_t Lf = rnd((99 - a) / 4);
    Lf += actCpuKickLevel(p) - 6;
    Lf += rnd(8);
    if (distW(p) == 2048) {
        Lf += rnd(32);
        // For example 24000 becomes 21000 - 4512 = 16488.
        V = V * 224 / 256 - 4512;
    }
    float c = cY(), y0 = ballObject.predY[0];
    float dy = c - y0;
    // A height gap over 8 tilts the shot by a third or a quarter of it: a gap of 24 adds 8 or 6.
    // The limits below then force it down to -12 or less, or up to 20 or more.
    if (iabs(tI(dy)) > 8)
        Lf = tI(dy / static_cast<float>(4 - rnd(2)) + static_cast<float>(Lf));
    if (c + 8.0f < y0)
        Lf = imin(Lf, -12);
    else if (c - 8.0f > y0)
        Lf = imax(Lf, 20);
    Lf = imin(Lf, 72);
    int32_t D = actKickDirByMotion(p, dir);
    int32_t m = mid(p);
    int32_t v = p->speed;
    // Motion 359 gets 3072 more speed and then shares the limits of 160, so this must come before
    // the chain. actKickDirByMotion has already run with the real motion.
    if (m == 359) {
        V += 0xc00;
        m = 160;
    }
    if (m == 170) {
        V = imin(imin(V, 0x4000), Vb() + 0x3000);
        if (ballObject.posY > c)
            ballObject.posY = c;
        // The lift is kept within the shot's bound of 72.
        Lf = imin(imax(Lf + 4, 22), 72);
    } else if (m >= 174 && m <= 176) {
        Lf = imin(Lf, 36);
        V = actKickSpeedByBall(p, imin(V, 0x5000), Lf, 0x2400, 0x2000);
    } else if (m >= 161 && m <= 163) {
        Lf = imin(Lf, 36);
        V = actKickSpeedByBall(p, imin(V, 0x5000) + v, Lf, v / 2 + 0x2800, 0x2000);
    } else if (m >= 177 && m <= 179) {
        Lf = imin(Lf, 36);
        // Here the limit against Vb() applies to the result of actKickSpeedByBall, not to the
        // speed passed in.
        V = imin(actKickSpeedByBall(p, imin(V, 0x4000), Lf, 0x2800, 0x2000), Vb() + 0x2000);
    } else if (m == 160 || m == 167) {
        V = imin(V, 0x5c00 - rnd((99 - a) * 25));
        Lf = c < y0 ? imin(Lf, 4) : imin(Lf, 32);
    } else if (m == 158 || m == 159 || m == 165 || m == 166) {
        V = actKickSpeedByBall(p, imin(V, 0x6400) + v / 4, Lf, v / 2 + 0x3000, 0x400);
    } else {
        // The speed is held between 12288 and 20480 before the ball's own movement is counted in.
        V = actKickSpeedByBall(p, imax(imin(V, 0x5000), 0x3000), Lf, 0x2800, 0x2000);
        Lf = c - 16.0f < y0 ? imin(Lf, 8) : imin(Lf, 48);
    }
    // Some hard shots trade speed for lift: with rs(4) at 0 the factor is -94, so a lift of 40
    // costs 3760. The tests stop at the first failure, so reordering them changes how many random
    // numbers are drawn.
    if ((Lf > 48 || actDistSqToOpposingKeeper(p) < 262144u || (Lf > 16 && rnd(3) == 0)) && V > 20480 &&
        rnd(3) == 0 && pct(p->getUpSkill - 10))
        V += Lf * ((-8 - rs(4)) * 188 / 16);
    ballObject.spin = -1024 - rnd(512);
    ballObject.curveCount = static_cast<uint16_t>(192 - rnd(48));
    ballObject.curveSide = static_cast<uint8_t>(L(p->facing, D));
    ballKick(p, D & 0xffff, V, Lf, 0);
    ballObject.state = BALL_TOUCHED;
    actShotAftermath(p, 0);
    mtEffectCue(2);
}

void runOnContact(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    mtPlayerMotionFlagSet(p->id, 0);
    motStepForward(mi);
    actPlanReachAtHeight(p, -640);
    actTurnFacing(p, static_cast<int16_t>(p->turnStep));
    int32_t m = mid(p);
    if (airMotion(m))
        p->posY += p->velY / div();
    // Comes after the turn and the height step, so the contact point uses this frame's facing; the
    // distances read next depend on it.
    mtMotionContactPoint(p, mi->motionId, tI(mi->time + 0.5f), p->facing, mi->mirror);
    int32_t dn = actContactDistNow(p), dx = actContactDistNext(p);
    // The planned frame moves him on to the follow-through, but the contact test below still runs
    // this frame as his last chance here.
    if (mi->frameNo >= framesW(p)) {
        p->actSub = 4;
        p->waitFrames = 8;
        p->motionSpeed = p->speed;
        if (airMotion(m))
            actLandingVelocity(p);
    }
    uint32_t c2 = actDistSqToOpponentChaser(p);
    // Strikes on the planned frame, at the closest approach (within 96 units and about to move
    // away), or early, within 32 units, when a chaser is within 288.
    bool due = mi->frameNo == framesW(p) || (dn < 96 && dn < dx) || (c2 < 82944u && dn < 32);
    if (due && actBallContactTest(p, 1, 1) != 0) {
        if (p->actState == ACT_ST_RUN_ON_SHOT)
            runOnShot(p);
        else
            actFirstTimeKick(p);
        if (airMotion(m))
            actLandingVelocity(p);
        p->targetFacing = static_cast<uint16_t>(Db());
        if (isMate(p))
            actCallOffTeammates(p, 0);
    }
}

void runOnFollow(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (matchState.lastTouchers[0] == p->id && afterKick(p) != 0)
        actFirstTimeKickMarks(p);
    motStepForward(mi);
    actPlanReachAtHeight(p, -640);
    uint8_t st = p->actState;
    uint16_t sub = p->actSub;
    actBodyContactCheck(p);
    // The body contact may have put him in another state or sub-state, whose motion the switch
    // below must not drive.
    if (p->actState != st || p->actSub != sub)
        return;
    int32_t m = mid(p);
    switch (m) {
    case 158: case 162: case 167: case 168: case 170: case 172: case 173: case 177: case 359: case 800:
    case 869: case 870: case 871:
        motDriveActor(p);
        actLateLooseBallRun(p);
        actSettleAfterMotion(p);
        break;
    case 159: case 160: case 163:
        motApplyMotionSpeed(p);
        // Unlike the group above, he settles only if no late run for the loose ball has begun.
        if (actLateLooseBallRun(p) == 0)
            actSettleAfterMotion(p);
        break;
    case 161: case 176: case 179:
        motDriveActor(p);
        if (actLateLooseBallRun(p) == 0)
            actSettleAfterMotion(p);
        break;
    case 137: case 138: case 139:
        motDriveActor(p);
        actSettleAfterMotion(p);
        // Up to the record's syncEnd he counts as airborne and loses 2 percent of his speed each
        // frame, so 5000 becomes 4900; after it he is put back on the ground.
        if (mi->time < motRecTime(mi->record.syncEnd)) {
            p->posY -= p->velY;
            p->speed = p->speed * 98 / 100;
        } else {
            p->posY = 0.0f;
        }
        break;
    case 175:
        p->turnStep = static_cast<uint16_t>(actTurnPerFrame(p, 45));
        actTurnFacing(p, static_cast<int16_t>(p->turnStep));
        motApplyMotionSpeed(p);
        actSettleAfterMotion(p);
        break;
    case 766:
        actTurnFacing(p, static_cast<int16_t>(p->turnStep));
        actSettleAfterMotion(p);
        if (mi->time >= 14.0f)
            motReduceSpeed(p, 1024);
        break;
    default:
        actTurnFacing(p, static_cast<int16_t>(p->turnStep));
        motApplyMotionSpeed(p);
        actSettleAfterMotion(p);
        break;
    }
    if (isMate(p))
        actChaseCoordinate(p);
}

}  // namespace

// Once, right after a first-time kick: the chasers are sent after the ball
// and the pass is marked for offside.
void actFirstTimeKickMarks(PlayerObject *p)
{
    // Cleared first, so runOnFollow does not repeat the marking on later frames.
    afterKick(p) = 0;
    actSendBallChasers(p, 1, 1);
    uint8_t r = receiver(p);
    // Only a receiver who is the side's first pad focus is marked with the landing point;
    // otherwise the general marking is used.
    if (r == matchState.padFocusId[p->side & 1][0])
        mtOffsidePass(p, r, static_cast<float>(matchState.landingX), static_cast<float>(matchState.landingZ));
    else
        mtOffsideMarkOnPass(p);
}

void actStateRunOnContact(PlayerObject *p)
{
    switch (p->actSub) {
    case 0:
    case 16:
        // The argument is read before runOnEntry sets actSub to 1. The fall-through lets him look
        // for a contact in the very frame he enters.
        runOnEntry(p, p->actSub == 16);
        [[fallthrough]];
    case 1:
        if (!runOnWait(p))
            runOnTry(p);
        break;
    // Sub-state 2 tries the contact directly, without the exits and the time limit of runOnWait.
    case 2:
        runOnTry(p);
        break;
    case 3:
        runOnContact(p);
        break;
    case 4:
        runOnFollow(p);
        break;
    default:
        break;
    }
    // Runs after every sub-state, even when the frame has just put him in another state, so he
    // still moves this frame.
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}
