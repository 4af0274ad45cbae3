// State 11: the chosen receiver of a pass or a long ball runs to meet it.
// He reacts, picks a meet point on the ball's line (MatchState passTarget),
// runs there with a locomotion mode chosen every few frames, steps onto the
// line as the ball arrives and hands over to a first touch, a shot (14), a
// kick (5), a ball-control state (1, 3) or a recovery (24).
#include <cmath>

#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/ball/boards.h"
#include "prg/match/present/look.h"
#include "prg/match/people/pads.h"
#include "prg/match/state_duel/meet_views.h"
#include "prg/match/state_duel/st_loose.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion_record.h"

using namespace meet;

namespace {

// The readings every sub-state uses, taken at the start of the frame.
struct Frame {
    int32_t aB;   // the player's ball angle
    int32_t aM;   // direction to the meet point
    int32_t dM;   // distance to the meet point
    int32_t dB;   // distance to the ball one frame ahead
};

// The product is cut to eight bits because callers keep it in byte timers, so a result above 255
// wraps: a rate of 30 with k = 10 gives 300, which is stored as 44.
int32_t frameRateTimes(int32_t k) { return (gameSettings.frameRate * k) & 0xff; }
// Sub-states 17 and 18 give up the run and enter ACT_ST_SETTLE as soon as this turns false.
bool passOrFlight() { return ballObject.contactKind == 1 || ballObject.contactKind == 6; }
int32_t predDir(int32_t k) { return ballObject.predDirection[predIx(k)]; }
int32_t angleToPredK(const PlayerObject *p, int32_t k)
{
    return mtAngleTo(p->posX, p->posZ, ballObject.predX[predIx(k)], ballObject.predZ[predIx(k)]) & 0xffff;
}
int32_t angleTo(const PlayerObject *p, float x, float z) { return mtAngleTo(p->posX, p->posZ, x, z) & 0xffff; }

// One step of locomotion mode m at speed S, facing face.
void moveStep(PlayerObject *p, const Frame &f, int32_t m, int32_t S, int32_t face, int32_t k, int32_t D)
{
    uint16_t d = static_cast<uint16_t>(D), fc = static_cast<uint16_t>(face);
    switch (m) {
    // Mode 9 replaces the caller's speed and then runs exactly as mode 0, so an S passed with it
    // has no effect.
    case 9:
        S = actMeetSpeedForSlowBall(p);
        [[fallthrough]];
    case 0:
        // The run call takes no coordinates, so the meet point is written to the ball's shared
        // scratch position first. Sub-states 21 and 22 do the same before their own calls.
        ballObject.scratch.posX = meetX();
        ballObject.scratch.posZ = meetZ();
        actRunToBallPoint(p, S, 1, k);
        break;
    case 1:
        // A non-zero answer from the turn check uses up the frame's movement, and the step is
        // skipped. This mode ignores face and k, and looks at the ball.
        if (!actRunTurnIfNeeded(p, D, S))
            motMovePlayerLimited(p, d, static_cast<uint16_t>(f.aB), S, f.dM);
        break;
    case 3:
        // Modes 3 and 5 steer by f.aM rather than by D, so a caller that wants another direction
        // has to change the Frame it passes, as sub20 does with its copy.
        if (!actRunTurnIfNeeded(p, f.aM, S))
            actRunStepFast(p, f.aM, face, S, f.dM);
        break;
    case 4:
        // The evade step comes first, then the turn, then the plain run step; the first of them to
        // report that it acted ends the movement for this frame.
        if (!actMeetEvadeStep(p, f.aB, f.aM, f.dM) && !actRunTurnIfNeeded(p, D, S))
            actRunStep(p, D, face, S, f.dM);
        break;
    case 5:
        actMeetPointRefresh(p);
        actTurningRunStep(p, f.aM, f.aB, S, f.dM);
        break;
    case 7:   // the wide run steps as 2, always facing the ball
        if (!actRunTurnIfNeeded(p, D, S))
            motMovePlayer(p, d, static_cast<uint16_t>(f.aB), S, f.dM);
        break;
    default:   // 2
        if (!actRunTurnIfNeeded(p, D, S))
            motMovePlayer(p, d, fc, S, f.dM);
        break;
    }
}

// The reaction wait of a receiver: frames before he sets off.
void reactionWait(PlayerObject *p, const Frame &f)
{
    // A higher touchCount shortens the wait. A count of 3 starts the sum at -3, and a player
    // facing 110 away from the ball then adds mtRandom(3) + 2, since 110 >> 5 is 3.
    int32_t t = imin(-matchState.touchCount, 8);
    int32_t diff = d8(f.aB, p->facing);
    if (diff >= 104)
        t += mtRandom(diff >> 5) + 2;
    else if (diff > 47)
        t += mtRandom(diff >> 5);
    // The same reading sets both how often the wait is cut and by how much: 80 passes the percent
    // roll at 80 and takes off mtRandom(4).
    int32_t a = rcv::sk(p, 6, 0, 0);
    if (mtRandomPercent(static_cast<int16_t>(a)))
        t -= mtRandom(a / 20);
    // A low reading lengthens the wait: 59 adds mtRandom(2), while anything from 80 to 99 adds
    // mtRandom(0).
    t += mtRandom((99 - rcv::sk(p, 1, 14, 50)) / 20);
    // A wait that wrapped below zero is no wait.
    if (t < 0 || t > 127)
        t = 0;
    // sub1 holds the player while this timer is non-zero, unless touchCount reaches 4 first.
    actionTimer(p) = static_cast<uint8_t>(actFramesForSpeed(t));
}

// Both ways into the state, sub0 and sub16, start from here, so a value left by an earlier action
// cannot leak into the new run.
void resetEntry(PlayerObject *p)
{
    actReleaseAfterTouch(p);
    p->act.power = 0;
    // Sub-states 3, 4 and 22 test actPending before a strike, a dash or a free run, so an old
    // entry left here would block those exits.
    p->actPending = ACT_NO_STATE;
    actTargetAheadClamped(p);
    actBallWatchMove(p);
    runEnd(p) = 0;
    hasPad(p) = static_cast<uint8_t>(mtPlayerHasPad(p));
    // A zero modeTimer makes the next running sub-state choose a locomotion mode at once instead
    // of keeping the old moveMode.
    p->modeTimer = 0;
    lookMode(p) = 5;
}

// Moves the player from sub-state 3 to the chase of sub-state 4. The stored reach plan is dropped
// because sub3 builds it with other arguments (10, 224) than sub4 does (0, 64); with none to load,
// sub4 makes its own.
void goNow(PlayerObject *p)
{
    chaseTimer(p) = 4;
    actionTimer(p) = 16;
    p->modeTimer = 0;
    actClearReachPlan(p);
    p->actSub = 4;
}

// The set-piece run kinds 3 and 4 hand the ball to the kick state.
bool kickHandOver(PlayerObject *p)
{
    // True means that the player has left this state and the caller must stop; false means that
    // the ball is still 768 or more away and the run goes on.
    runEnd(p) = 1;
    if (ballObject.contactKind != 1) {
        stb::enter(p, ACT_ST_SETTLE, 0);
        return true;
    }
    if (p->ballDistSq >= 768u * 768u)
        return false;
    // The kinds are crossed: run kind 3 gives kick kind 3 + 1 = 4, and run kind 4 gives 3 + 0 = 3.
    kick::kind(p) = static_cast<uint8_t>(3 + (runKind(p) == 3));
    kick::flags(p) |= 1;
    actionTimer(p) = static_cast<uint8_t>(frameRateTimes(2));
    p->act.power = 0;
    stb::enter(p, ACT_ST_KICK, 1);
    return true;
}

// ---------------------------------------------------------------------------

void sub0(PlayerObject *p, const Frame &f)
{
    resetEntry(p);
    reactionWait(p, f);
    p->actSub = 1;
}

void sub1(PlayerObject *p, const Frame &f)
{
    int32_t bd = ballObject.direction;
    // A player at speed 0x400 or less may first step out of the way. If he does, the rest of the
    // reaction wait is dropped and the meet point is sought from a position further ahead of him.
    if (p->speed < 0x401 && actMeetEvadeStep(p, f.aB, f.aM, f.dM)) {
        if (runKind(p) == 1)
            runKind(p) = 0;
        meetFromFlight(p, bd, bd + 0x8000, aheadX(p, 16), aheadZ(p, 16), 0);
        p->actSub = 2;
        return;
    }
    actBallWatchMove(p);
    // The wait ends when the timer is zero or touchCount has reached 4, whichever comes first;
    // until then he just watches the ball.
    if (actionTimer(p) != 0 && matchState.touchCount < 4)
        return;
    // aL is measured to the old meet point, before meetFromFlight picks again, while targetFacing
    // is measured after it. Swapping these lines would change what both angles mean.
    int32_t aL = mtAngleTo(aheadX(p, 8), aheadZ(p, 8), meetX(), meetZ()) & 0xffff;
    meetFromFlight(p, bd, aL, aheadX(p, 4), aheadZ(p, 4), 0);
    p->targetFacing = static_cast<uint16_t>(mtAngleTo(aheadX(p, 1), aheadZ(p, 1), meetX(), meetZ()));
    int32_t k = runKind(p);
    p->actSub = 2;
    // Run kinds 2 to 4 were set for a purpose and go to sub-state 2 as they are; the choice below
    // would overwrite them with 0 or 1.
    if (k >= 2 && k <= 4)
        return;
    int32_t t = p->tiredness, dist = distToMeet(p);
    // A turn counts as extra speed: a heading 64 away from the meet direction adds 256 to the
    // speed needed.
    int32_t v = speedOver(dist, arrival(), 6) + 4 * d8(p->heading, aL);
    int32_t dd = imin(d8(aL, predDir(arrival())), 223);
    bool nearLine = std::fabs(std::fabs(meetZ()) - std::fabs(ballObject.posZ)) < 128.0f;
    // He leaves here with his run kind unchanged only if the run needs little speed (under 4800 at
    // tiredness 48), the meet point lies at |Z| 8217 or more, and its |Z| differs from the ball's
    // by at least 128.
    if (!(v >= (448 - t) * 12 || std::fabs(meetZ()) < 8217.0f || nearLine))
        return;
    // The square is taken in 64 bits, as a 32-bit one would overflow above a distance of 46340.
    // The limits below are squares too: 0x10000 is 256, 0x51000 is 576, 0x40000 is 512 and 0x90000
    // is 768.
    int64_t dsq = static_cast<int64_t>(dist) * dist;
    int32_t tf = p->targetFacing;
    bool why = (dsq > 0x51000 && v > tired(p, 5888)) || (dsq > 0x10000 && k == 1 && d8(aL, p->aimDir) <= 32) ||
               (d8(tf, bd) <= 96 && d8(tf, p->aimDir) <= 36 && dsq > 0xffff);
    // Run kind 1 needs a demanding run. With tiredness 20 and dd = 10 the limit is (300 * 3 + 10)
    // * 4 = 3640, and since dd is not above 16 the meet point must also be more than 512 away.
    if (((320 - t) * 3 + dd) * 4 <= v && dd > 7 && (dsq > 0x40000 || dd > 16) && why) {
        // The meet point is moved back by 0x60 when he will face 0x1800 (33.75 degrees) or more
        // off the ball's course, and by twice that when he faces closer to it; both are scaled by
        // his height.
        meetBack(tf, actScaleByHeight(p, d16(tf, bd) >= 0x1800 ? 0x60 : 0xc0));
        runKind(p) = 1;
        p->act.dribbleDir = static_cast<uint16_t>(tf);
        p->modeTimer = 0;
        p->actSub = 3;
        return;
    }
    // A run that did not qualify as kind 1 becomes kind 0. Beyond 768 it goes through the approach
    // of sub-state 3; a shorter one stays in sub-state 2, set above.
    runKind(p) = 0;
    if (dsq > 0x90000) {
        p->act.dribbleDir = static_cast<uint16_t>(tf);
        p->modeTimer = 0;
        p->actSub = 3;
    }
}

// Sub-state 2's arrival test: the stop distance of the playing clip, halved
// for the run behind the line.
bool sub2Arrived(PlayerObject *p, int32_t dM)
{
    // The value is used as a distance, not an angle: a clip that gives 80 stops an ordinary run at
    // 80 and a run of kind 1 at 40.
    int32_t stop = actMotionAngleTolerance(p);
    if (runKind(p) == 1)
        stop /= 2;
    return actArrivedAtTarget(p, dM, stop) != 0;
}

// Sub-state 2's verdict on a player it counts as arrived: with the ball
// running the way he means to face and lying ahead of him (now or 9 frames
// on) he goes for it (sub-state 4), else he waits for it (sub-state 32).
void sub2ArrivedExit(PlayerObject *p, const Frame &f)
{
    int32_t bd = ballObject.direction;
    // The ball 9 frames on is prediction entry 8 (entry 0 is one frame on).
    if (d8(p->targetFacing, bd) <= 48 &&
        (d8(f.aB, p->targetFacing) <= 48 || d8(angleToPredK(p, 8), p->targetFacing) <= 48)) {
        // The timers match those of goNow, but modeTimer and the stored reach plan are left alone,
        // so sub4 may go on with the mode and the plan it finds.
        chaseTimer(p) = 4;
        actionTimer(p) = 16;
        p->actSub = 4;
    } else {
        p->actSub = 32;
    }
}

// Returns true when the frame stops here.
bool sub2(PlayerObject *p, const Frame &f)
{
    // An arrived player makes no step here; the new sub-state acts from the next frame. Returning
    // false still lets the caller run its shared work at the end of the frame.
    if (sub2Arrived(p, f.dM)) {
        sub2ArrivedExit(p, f);
        return false;
    }
    runEnd(p) = 0;
    if (runKind(p) == 1) {
        lookMode(p) = 0;
    } else {
        lookMode(p) = 5;
        // Other kinds take the body's present direction as their target, while kind 1 keeps the
        // facing chosen when the run was planned.
        p->targetFacing = p->facing;
    }
    int32_t S = speedOver(f.dM, arrival(), runKind(p) == 1 ? 2 : 6);
    // The mode is kept until modeTimer runs out, so that small changes in angle or speed do not
    // switch the gait from frame to frame.
    if (p->modeTimer == 0) {
        p->modeTimer = 4;
        moveMode(p) = static_cast<uint16_t>(actMeetModeForRun(p, d8(f.aB, f.aM), d8(p->facing, f.aM), S, f.dM));
    }
    // He is already lined up, yet would need over 0x400 more than his top speed, so he cannot be
    // at the meet point in time. He gives it up for the chase of sub-state 4, still taking this
    // frame's step below.
    if (d8(p->heading, f.aM) <= 16 && d8(p->facing, f.aM) <= 16 && S > p->topSpeed + 0x400) {
        actionTimer(p) = static_cast<uint8_t>(frameRateTimes(10));
        p->actSub = 4;
    }
    moveStep(p, f, moveMode(p), imax(S, 0xe00), f.aB, 1, f.aM);
    if (actMeetFirstTouchTry(p, f.aB))
        return true;
    int32_t k = runKind(p);
    if (k == 3 || k == 4) {
        if (kickHandOver(p))
            return true;
    } else if (actionTimer(p) == 0 && actMeetGoNow(p)) {
        actionTimer(p) = 16;
        p->actSub = 4;
    }
    // The strike choice is reached only if the turn check did nothing, and is barred for kinds 2
    // to 4, which have their own endings.
    if (!actReceiveTurnCheck(p, f.aB, f.dB) && !(k >= 2 && k <= 4))
        actChooseFirstTimeStrike(p, f.aB, 1);
    return false;
}

bool sub3(PlayerObject *p, const Frame &f)
{
    int32_t bd = ballObject.direction;
    lookMode(p) = d8(p->heading, bd) > 64 ? 7 : 5;
    if (runKind(p) != 1)
        p->targetFacing = p->facing;
    // Each slow frame with this input held draws the meet point back by 64. The readings in f were
    // taken earlier, so this frame's step still heads for the old point.
    if (human(p) && (p->inputHeld & 0x2000) && p->speed < tired(p, 0x1100)) {
        meetBack(bd, 64);
        actMeetPointRefresh(p);
    }
    int32_t frames = arrival(), reserve = 8;
    // Kind 1 plans with less reserve than the 8 of other runs. Near the attacked goal and facing
    // his aim, an arrival of 20 is planned as 24 frames with reserve 1; otherwise it is 20 with
    // reserve 3.
    if (runKind(p) == 1) {
        bool close = d8(p->targetFacing, p->aimDir) <= 32 && actDistSqToAttackedGoal(p) < 4096u * 4096u;
        reserve = close ? 1 : 3;
        if (close)
            frames += 4;
    }
    needSpeed(p) = speedOver(f.dM, frames, reserve);
    int32_t S = actAdjustChaseAllowance(p, needSpeed(p));
    runDir(p) = static_cast<uint16_t>(f.aM);
    int32_t D = d8(p->facing, f.aM) > 31 ? f.aM : runDir(p);
    if (f.dM < 1024 && d8(p->facing, D) >= 96)
        S = imin(S, tired(p, 6400));
    if (p->modeTimer == 0) {
        p->modeTimer = 8;
        moveMode(p) = static_cast<uint16_t>(actMeetModeForApproach(p, f.dM, S, f.aB, f.aM));
    }
    // This cap comes after the mode choice on purpose of order: the mode is picked from the speed
    // the run asks for, the step is made at the speed he may use.
    S = imin(S, tired(p, 6912));
    // Kind 1 keeps its body near the run direction, turned at most 0x3000 (67.5 degrees) toward
    // the ball; other kinds face the ball fully.
    int32_t face = runKind(p) == 1 ? mtAngleTurnToward(f.aB, f.aM, 0x3000) & 0xffff : f.aB;
    int32_t m = moveMode(p);
    int32_t Sm = S;
    // Modes other than 0 get a lowest speed, 0xa00 for mode 2 and 0x800 for the rest, so a run
    // with plenty of time does not slow to a crawl.
    if (m != 0) {
        Sm = imax(S, m == 2 ? 0xa00 : 0x800);
        if (m == 2 && p->speed >= tired(p, 6400) && S > p->speed)
            Sm = S;
    }
    moveStep(p, f, m, Sm, face, 1, D);
    // Within 48 he counts as there. Unless the ball comes almost straight at him, the point slides
    // 32 further along the ball's course; for a ball that does, the run kind falls back to 0.
    if (f.dM < 48) {
        if (d8(f.aB, bd) <= 120)
            meetSet(meetX() + static_cast<float>(mtCosMul(bd, 32)), meetZ() + static_cast<float>(mtSinMul(bd, 32)));
        else
            runKind(p) = 0;
        // Setting modeTimer makes sub2 keep the present moveMode for a while instead of choosing a
        // new one on arrival.
        p->modeTimer = 8;
        p->actSub = 2;
        return false;
    }
    // A plan is built only when none can be loaded, then stored, so that following frames reuse
    // it.
    if (actLoadReachPlan(p, p) == 0) {
        actBallReachFrame(p, p, S, 10, 224, -256);
        actStoreReachPlan(p);
    }
    float rx = actReachX(), rz = actReachZ();
    int32_t aR = angleTo(p, rx, rz), dR = distTo(p, rx, rz);
    int32_t tf = p->targetFacing;
    bool race = arrival() == 1 || actMeetGoNow(p);
    // Short of the direct reasons, he may race for the ball only if the reach point, the ball and
    // his body all agree with the target facing, the ball is not head-on and the reach point is at
    // least 224 away.
    if (!race && d8(aR, tf) <= 80 && d8(f.aB, bd) <= 112 && d8(p->facing, tf) <= 32 && d8(f.aB, tf) <= 48 &&
        dR >= 224) {
        // The test of arrival() must stay first, because the right-hand side divides by it.
        bool quick = arrival() > 0 && p->topSpeed + 0x200 < static_cast<int32_t>(static_cast<float>(needSpeed(p)) *
                                                                                    gameSettings.speedDivisor) /
                                                              arrival();
        float ballToMeet = mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, meetX(), meetZ()));
        float ballToReach = mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, rx, rz));
        // The second reason to race: he runs fast, and the meet point is at least 192 nearer to
        // the ball than the point he can reach.
        race = quick || (d8(tf, face) <= 48 && p->speed >= tired(p, 5888) && ballToMeet + 192.0f <= ballToReach);
    }
    if (race) {
        goNow(p);
        return false;
    }
    // A pending action, or a body still turned away early in a long flight, rules out the strike.
    // The turn check then runs, as it also does when the strike choice declines.
    bool noTouch = p->actPending != ACT_NO_STATE ||
                   (matchState.touchCount < 32 && d8(p->facing, tf) > 32 && arrival() > 40);
    if (noTouch || !actChooseFirstTimeStrike(p, f.aB, 1))
        actReceiveTurnCheck(p, f.aB, f.dB);
    return false;
}

bool sub4(PlayerObject *p, const Frame &f)
{
    int32_t bd = ballObject.direction, t = p->tiredness;
    lookMode(p) = d8(p->facing, f.aB) > 16 ? 5 : 2;
    runEnd(p) = 0;
    int32_t S = actChaseRunSpeed(p, d8(f.aB, bd));
    if (actLoadReachPlan(p, p) == 0) {
        actBallReachFrame(p, p, S, 0, 64, -256);
        actStoreReachPlan(p);
    }
    float sx = ballObject.scratch.posX, sz = ballObject.scratch.posZ;
    // With no owner and the scratch point within 32 he stops and turns to the ball instead of
    // running past it, and the frame ends here.
    if (matchState.ballOwnerId == 0 && actArrivedAtTarget(p, distTo(p, sx, sz), 32)) {
        if (actBrakeStep(p, 0))
            actTurnInPlace(p, f.aB, 1);
        actChooseFirstTimeStrike(p, f.aB, 1);
        return true;
    }
    float rx = actReachX(), rz = actReachZ();
    int32_t aR = angleTo(p, rx, rz);
    // A reach point far off in the ball's own direction is pulled 160 back toward the player: one
    // 400 away is met at 240.
    if (d8(aR, bd) <= 48 && distTo(p, rx, rz) > 256) {
        rx += static_cast<float>(mtCosMul(aR + 0x8000, 160));
        rz += static_cast<float>(mtSinMul(aR + 0x8000, 160));
    }
    meetSet(rx, rz);
    actMeetTrimArrival(p);
    // Distance and angle are read again after the trim, since f and the earlier aR belong to the
    // point before it.
    int32_t dR = distToMeet(p);
    aR = angleToMeet(p);
    if (p->modeTimer == 0) {
        p->modeTimer = 8;
        // Close in with the ball to one side he uses the evading run step (4). Early on, or with
        // the ball not running away from him, he moves facing it (2) unless input 0x1000 is held;
        // otherwise he simply runs (0).
        if (dR < 256 && d8(aR, f.aB) > 40)
            moveMode(p) = 4;
        else if (matchState.touchCount < 8 || d8(aR, bd) > 96 || d8(f.aB, bd) > 96)
            moveMode(p) = (p->inputHeld & 0x1000) ? 0 : 2;
        else
            moveMode(p) = 0;
    }
    S = d8(p->facing, bd) <= 112 || (arrival() > 16 && f.dB > 512) ? tired(p, 6400) : (448 - t) * 12;
    if (moveMode(p) == 0) {
        // When the wanted direction is 32 to 96 away from the steering direction he moves facing
        // the ball, turned at most 0x2000 from the line to the meet point; a nearly straight or
        // nearly reversed course uses the ordinary run.
        int32_t off = d8(aR, p->act.steerDir);
        if (off >= 32 && off <= 96)
            motMovePlayer(p, static_cast<uint16_t>(mtAngleTurnToward(p->act.steerDir, aR, 0x2000)),
                          static_cast<uint16_t>(f.aB), S, dR);
        else
            actRunToBallPoint(p, p->topSpeed, 1, 0);
    } else if (moveMode(p) == 4) {
        actRunStep(p, aR, f.aB, S, dR);
    } else {
        motMovePlayer(p, static_cast<uint16_t>(aR), static_cast<uint16_t>(f.aB), S, dR);
    }
    ballObject.scratch.posX = meetX();
    ballObject.scratch.posZ = meetZ();
    if (human(p) && !actChaseCoordinate(p)) {
        stb::enter(p, ACT_ST_SETTLE, 0);
        return true;
    }
    // A fast ball coming almost straight at him with no opponent within 384 need not be chased, so
    // he goes back to meeting it in sub-state 2.
    if (actionTimer(p) == 0 && arrival() >= 2 && arrival() <= 32 && !actMeetGoNow(p) && ballObject.speed >= 0x2000 &&
        d8(f.aB, bd) >= 120 && actDistSqToOpponentChaser(p) > 384u * 384u) {
        // A stick held toward the ball keeps the chase going while the ball is far enough off: at
        // speed 0x2000 the limit is 8192 / 32 + 224 = 480.
        bool held = stb::stick() && f.dB > ballObject.speed / 32 + 224 && d8(mtPlayerFacingOctant(p), f.aB) <= 48;
        if (!held) {
            meetFromFlight(p, bd, bd + 0x8000, p->posX, p->posZ, 0);
            runKind(p) = 0;
            actionTimer(p) = 16;
            p->actSub = 2;
        }
    }
    p->targetFacing = p->facing;
    // The ball runs away along his line of sight, within 768 and 32 frames, and the stick is idle,
    // so the dash state takes over.
    if (d8(f.aB, bd) <= 16 && !stb::stick() && p->actPending == ACT_NO_STATE && arrival() <= 32 &&
        p->ballDistSq < 0x90000u) {
        stb::enter(p, ACT_ST_DASH, 2);
        return true;
    }
    if (stb::owns(p) && p->actPending == ACT_NO_STATE) {
        if (d8(f.aB, p->heading) <= 56) {
            stb::enter(p, ACT_ST_FREE_RUN, 18);
        } else {
            actionTimer(p) = static_cast<uint8_t>(3 + mtRandom(3));
            stb::enter(p, ACT_ST_STRIKE, 64);
        }
        return true;
    }
    actChooseFirstTimeStrike(p, f.aB, 1);
    return false;
}

// The meet point moved back along targetFacing turned toward the ball.
void meetBackTowardBall(PlayerObject *p, const Frame &f)
{
    int32_t tf = p->targetFacing;
    int32_t diff = d16(tf, ballObject.scratch.direction);
    // The closer the target facing is to the ball's scratch direction, the more the line is turned
    // toward the ball: a difference of 0x800 gives a turn of 0x1000, and 0x1800 or more gives
    // none.
    int32_t turn = diff < 0x1800 ? 0x1800 - diff : 0;
    meetBack(mtAngleTurnToward(f.aB, tf, turn), actScaleByHeight(p, 0x80));
}

void sub16(PlayerObject *p, const Frame &f)
{
    resetEntry(p);
    // lineLatched is only ever set in sub22 and retargetTimer in sub20, so a new run has to clear
    // both here.
    lineLatched(p) = 0;
    retargetTimer(p) = 0;
    int32_t t = p->tiredness;
    if (ballObject.contactKind == 6)
        moveMode(p) = p->speed < (320 - t) * 12 ? 4 : 2;
    lookMode(p) = 3;
    runKind(p) = 1;
    int32_t pd = predDir(arrival());
    int32_t mode = d8(f.aM, pd) <= 24 && d8(p->aimDir, pd) <= 24 ? 1 : 3;
    meetFromFlight(p, ballObject.direction, f.aM, p->posX, p->posZ, mode);
    int32_t aM = angleToMeet(p);
    p->targetFacing = static_cast<uint16_t>(aM);
    p->act.dribbleDir = static_cast<uint16_t>(aM);
    // A run that needs no great speed takes the ordinary entry through sub-state 0. It keeps run
    // kind 1, which sub1 may confirm or drop.
    if (speedOver(distToMeet(p), arrival(), 0) <= tired(p, 0x1100)) {
        p->actSub = 0;
        return;
    }
    // A getUpSkill of 70 passes the roll at 50 percent; contact kind 6 counts as eager whatever
    // the roll.
    bool eager = mtRandomPercent(static_cast<int16_t>(p->getUpSkill - 20)) || ballObject.contactKind == 6;
    // Already aligned and at speed, he skips the sub-states 17 to 19 and starts directly in the
    // run of sub-state 20.
    if (eager && d8(p->facing, aM) <= 32 && d8(p->heading, aM) <= 32 && p->speed >= tired(p, 5888)) {
        actionTimer(p) = 0;
        meetBackTowardBall(p, f);
        p->actSub = 20;
        return;
    }
    // Tiredness is added in full here: a touchCount of 2 and a tiredness of 10, with the ball in
    // front of him, give 1 - 2 + 10 = 9.
    int32_t w = 1 - matchState.touchCount;
    int32_t diff = d8(f.aB, p->facing);
    if (diff >= 104)
        w += mtRandom(diff >> 3) + 2;
    else if (diff > 47)
        w += mtRandom(diff >> 4);
    w += t;
    w = imin(w, actFramesForSpeed(32));
    // Either roll cancels the wait altogether. The mask keeps the second chance at 63 percent or
    // below.
    if (w < 0 || w > 127 || mtRandomPercent(static_cast<int16_t>(p->getUpSkill - 30)) ||
        mtRandomPercent(static_cast<int16_t>((rcv::word(p, 6) >> 1) & 0x3f)))
        w = 0;
    actionTimer(p) = static_cast<uint8_t>(w);
    p->actSub = 17;
}

void sub17(PlayerObject *p, const Frame &f)
{
    lookMode(p) = 3;
    actBallWatchMove(p);
    p->targetFacing = static_cast<uint16_t>(f.aM);
    meetBackTowardBall(p, f);
    int32_t t = p->tiredness;
    // This sub-state lasts one frame and sets the timer that sub18 runs on. Tiredness 20 and a
    // getUpSkill of 80 give 10 - mtRandom(4) + 4.
    int32_t w = t / 2 - mtRandom(p->getUpSkill / 20) + 4;
    uint8_t last = matchState.lastTouchers[0];
    // The last toucher's number is checked against the array bounds before it indexes motPlayers.
    // A player running one way and facing another waits longer with a poorly matched teammate: a
    // pair value of 48 adds (99 - 49) / 10 = 5.
    if (d8(p->facing, p->heading) >= 80 && last >= 1 && last < MOT_ACTOR_COUNT)
        w += (99 - (actTeammatePairValue(p, &motPlayers[last]) + 1)) / 10;
    // The lower bound is applied last, so a negative sum becomes 0 and does not wrap in the byte.
    actionTimer(p) = static_cast<uint8_t>(imax(imin(w, actFramesForSpeed(32)), 0));
    moveMode(p) = speedOver(distToMeet(p), arrival(), 0) < (320 - t) * 12 ? 4 : 2;
    p->actSub = 18;
    if (!passOrFlight())
        stb::enter(p, ACT_ST_SETTLE, 0);
}

// The lateral distance of the ball's course at half the arrival from the
// player, and whether the run may take the ball's line.
int32_t lateral(const PlayerObject *p)
{
    // This is the cross product of the ball's offset and its unit direction, which gives the
    // player's distance from the line through the ball. For direction 0 and a ball 300 away in X
    // and 50 in Z, the result is 50.
    int32_t pd = predDir(arrival() / 2);
    float dx = ballObject.posX - p->posX, dz = ballObject.posZ - p->posZ;
    float s = static_cast<float>(mtSinMul(pd, 4096)) / 4096.0f, c = static_cast<float>(mtCosMul(pd, 4096)) / 4096.0f;
    return iabs(tI(dx * s - dz * c));
}

bool lineConditions(const PlayerObject *p, const Frame &f, int32_t lat, int32_t spread)
{
    // He must face and aim along the ball's course, be within 256 of its line and run at a slight
    // angle to it: at least 0x200 (2.8 degrees) and at most spread, so a run already on the line
    // does not qualify.
    int32_t pd = predDir(arrival() / 2), bd = ballObject.direction;
    int32_t off = d16(bd, f.aM);
    return d8(p->targetFacing, pd) <= 16 && d8(p->aimDir, pd) <= 16 && lat < 256 && d8(p->aimDir, f.aM) >= 8 &&
           off >= 0x200 && off <= spread && ballObject.speed > 0x1000;
}

void sideStep(PlayerObject *p, int32_t units, bool toward)
{
    // The position itself is shifted, on top of whatever the locomotion step did; speed, heading
    // and facing stay as they are.
    int32_t a = towardLine(p);
    int32_t dir = toward ? a : a + 0x8000;
    p->posX += static_cast<float>(mtCosMul(dir, units));
    p->posZ += static_cast<float>(mtSinMul(dir, units));
}

bool sub18(PlayerObject *p, const Frame &f)
{
    runDir(p) = p->targetFacing;
    // With no arrival time left the top speed stands in, which also avoids a division by zero.
    int32_t S = arrival() > 0 ? tI(static_cast<float>(f.dM) * gameSettings.speedDivisor) / arrival() : p->topSpeed;
    int32_t face = ballObject.speed > p->topSpeed ? mtAngleTurnToward(p->targetFacing, f.aB, 0x3200) & 0xffff : f.aB;
    moveStep(p, f, moveMode(p) == 4 ? 4 : 2, S, face, 4, f.aM);
    int32_t lat = lateral(p);
    // Kind 5 holds once it is taken: the first half of the test then passes without asking for the
    // line conditions again.
    if (runKind(p) == 5 || lineConditions(p, f, lat, 0x2000)) {
        runKind(p) = 5;
        if (lat < 160)
            sideStep(p, 4, true);
    }
    if (f.dM < 128) {
        runKind(p) = 1;
        moveMode(p) = 2;
        p->actSub = 3;
    } else if (actionTimer(p) == 0) {
        int32_t wet = ballPitchWet();
        // A wetter pitch and a tired player make clip 825 likelier: with wet 0 and tiredness 8 the
        // bound is (48 - 8) * 8 = 320, with wet 2 it is (16 - 8) * 8 = 64.
        if (mtRandom(((3 - wet) * 16 - p->tiredness) * 8) == 0 && d8(p->heading, p->facing) <= 24) {
            stb::start(p, 825, 0.0f, 4);
            p->actSub = 19;
        } else {
            // The mark 255 forces sub20 to build a new reach plan even if an old one could still
            // be loaded.
            replanMark(p) = 255;
            p->actSub = 20;
        }
    }
    if (!passOrFlight()) {
        stb::enter(p, ACT_ST_SETTLE, 0);
        return true;
    }
    actChooseFirstTimeStrike(p, mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ) & 0xffff, 1);
    return false;
}

void sub19(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    // The clip sets his speed while it plays; at its end the run cycle starts at a later phase and
    // sub20 is told to plan anew.
    if (motIsFinished(mi)) {
        motStartAtPhase(mi, MOT_ID_RUN_CYCLE, 1000);
        replanMark(p) = 255;
        p->actSub = 20;
    } else {
        motApplyMotionSpeed(p);
    }
}

void sub24(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    actTurnFacing(p, 256);
    if (motIsFinished(mi)) {
        motStart(mi, MOT_ID_RUN_CYCLE, 1.0f);
        runEnd(p) = 0;
        p->actSub = 21;
    } else {
        motApplyMotionSpeed(p);
    }
}

bool inField(const Frame &f, float limitX)
{
    float x = std::fabs(static_cast<float>(matchState.passTargetX));
    float sz = meetZ() + static_cast<float>(mtSinMul(f.aM, 0x600));
    // The point is out only if both limits are passed: a Z beyond 8729, looked at 0x600 further
    // along the run, still counts as in while |X| is within limitX.
    return !(x > limitX && std::fabs(sz) >= 8729.0f);
}

bool sub20(PlayerObject *p, const Frame &f)
{
    lookMode(p) = 5;
    actStaminaAdd(p, -300);
    // This reads the old meet point. The second call near the end has a wider limit and sees the
    // point as moved in between.
    bool field = inField(f, 7193.0f);
    needSpeed(p) = speedOver(f.dM, arrival(), 2);
    int32_t predSpeedAtArrival = ballObject.predSpeed[predIx(arrival())];
    if (p->modeTimer == 0) {
        p->modeTimer = 8;
        if (needSpeed(p) > tired(p, 0x1a00) && d8(p->facing, p->heading) <= 32)
            moveMode(p) = runKind(p) == 5 ? 9 : 0;
        else
            moveMode(p) = runKind(p) == 5 && p->topSpeed + 0x400 < predSpeedAtArrival ? 9 : 2;
    }
    float rx = actReachX(), rz = actReachZ();
    meetSet(rx, rz);
    int32_t lat = lateral(p);
    int32_t bd = ballObject.direction;
    // While retargetTimer runs, after a point outside the field, he is not drawn onto the ball's
    // line.
    if (retargetTimer(p) == 0 && field && d8(bd, p->aimDir) <= 48 && d8(bd, p->targetFacing) <= 32) {
        bool latch = lineConditions(p, f, lat, 0x2000);
        if (latch || lat < 96) {
            if (latch)
                runKind(p) = 5;
            // The point steps onto the line by the lateral offset, at most
            // 0x800 at a time.
            int32_t step = lat > 288 ? imin(lat, 0x800) : lat;
            int32_t a = towardLine(p);
            meetSet(meetX() + static_cast<float>(mtCosMul(a, step)), meetZ() + static_cast<float>(mtSinMul(a, step)));
        }
        // Below 120 he slides 4 toward the line and from 120 to 159 he slides 3. From 160 to 192
        // he is left alone, and beyond that he slides 3 away, so he settles on one side instead of
        // swinging across.
        if (lat < 120)
            sideStep(p, 4, true);
        else if (lat < 160)
            sideStep(p, 3, true);
        else if (lat > 192)
            sideStep(p, 3, false);
    }
    // The meet point has moved since f was read, so the step gets a copy with the direction and
    // distance measured again.
    Frame g = f;
    g.aM = angleToMeet(p);
    g.dM = distToMeet(p);
    moveStep(p, g, moveMode(p), needSpeed(p), f.aB, 4, g.aM);
    if (!field && g.dM < 256) {
        retargetTimer(p) = static_cast<uint8_t>(gameSettings.frameRate);
        p->actSub = 2;
        return false;
    }
    if (lat < 80 && actReceiveTurnCheck(p, f.aB, f.dB))
        return true;
    if (replanMark(p) == 255 || actLoadReachPlan(p, p) == 0) {
        actBallReachFrame(p, p, p->topSpeed, 10, 192, -256);
        actStoreReachPlan(p);
        replanMark(p) = 0;
    }
    rx = actReachX();
    rz = actReachZ();
    int32_t aR = angleTo(p, rx, rz);
    float beyond = mtSqrt(mtDistSqF(rx, rz, meetX(), meetZ()));
    // k records why the final run may start, and 0 means not yet. After this only two questions
    // matter: whether it is 0 and whether it is 1.
    int32_t k = 0;
    if (d8(f.aB, aR) <= 32 && d8(p->facing, aR) <= 16) {
        k = 1;
    } else if (arrival() <= 32) {
        bool fast = p->speed >= tired(p, 6400);
        if (arrival() < 3)
            k = 2;
        else if (mtDistSqF(ballObject.posX, ballObject.posZ, rx, rz) < 128.0f * 128.0f &&
                 d8(p->targetFacing, f.aB) <= 48)
            k = 3;
        else if (fast && beyond >= 224.0f)
            k = 4;
        else if (fast && beyond >= 64.0f && arrival() <= 16)
            k = 5;
    }
    if (inField(f, 7961.0f)) {
        // A player who is lined up, or is not on the ball's line, goes to the direct run of
        // sub-state 21; a kind 5 run goes on along the line in sub-state 22.
        if (matchState.touchCount > 15 && k != 0) {
            chaseTimer(p) = 8;
            if (k == 1 || runKind(p) != 5) {
                moveMode(p) = 9;
                p->actSub = 21;
            } else {
                p->actSub = 22;
            }
        }
    } else {
        retargetTimer(p) = static_cast<uint8_t>(gameSettings.frameRate);
    }
    actChooseFirstTimeStrike(p, f.aB, 1);
    return false;
}

bool sub21(PlayerObject *p, const Frame &f)
{
    // A moveMode of 255 asks for a new plan even when one is stored; it is reset to 0 so that the
    // request counts once.
    if (actLoadReachPlan(p, p) == 0 || moveMode(p) == 255) {
        moveMode(p) = 0;
        actBallReachFrame(p, p, p->topSpeed, 10, 96, -256);
        actStoreReachPlan(p);
    }
    float rx = actReachX(), rz = actReachZ();
    int32_t lat = lateral(p);
    // The angle allowed here is 0x3000, wider than the 0x2000 of sub18 and sub20. On a match he
    // changes to sub-state 22 before this frame's run call.
    if (lineConditions(p, f, lat, 0x3000)) {
        meetSet(rx, rz);
        p->actSub = 22;
        return false;
    }
    meetSet(rx, rz);
    actMeetTrimArrival(p);
    // The run is given the reach point itself, while the shared meet point may have been changed
    // by the trim above.
    ballObject.scratch.posX = rx;
    ballObject.scratch.posZ = rz;
    actRunToBallPoint(p, p->topSpeed, 1, 4);
    p->targetFacing = p->facing;
    if (human(p) && !actChaseCoordinate(p)) {
        stb::enter(p, ACT_ST_SETTLE, 0);
        return true;
    }
    actChooseFirstTimeStrike(p, f.aB, 1);
    return false;
}

bool sub22(PlayerObject *p, const Frame &f)
{
    int32_t bd = ballObject.direction;
    if (actLoadReachPlan(p, p) == 0) {
        if (p->inputHeld & 0x2000)
            actPlanBallReach(p, actScaleByHeight(p, -420), 1);
        else {
            // The plan assumes 95 percent of top speed, which leaves him something in hand: 6000
            // is planned as 5700.
            actBallReachFrame(p, p, p->topSpeed * 95 / 100, 6, 192, -256);
            actStoreReachPlan(p);
        }
    }
    float rx = actReachX(), rz = actReachZ();
    int32_t aR = angleTo(p, rx, rz);
    // With the ball and reach point dead ahead and the reach point almost on his aim, the timer
    // holds off the line following below, which needs it at zero.
    if (d8(f.aB, p->facing) <= 12 && d8(aR, p->facing) <= 12 && rcv::onLeft(p->heading, p->aimDir) !=
        rcv::onLeft(f.aB, p->aimDir) && d8(p->aimDir, aR) <= 5)
        actionTimer(p) = 12;
    int32_t lat = lateral(p);
    int32_t toBall = mtAngleTo(p->posX, p->posZ, ballObject.posX, ballObject.posZ) & 0xffff;
    if (actionTimer(p) == 0 && d8(p->targetFacing, bd) <= 20 && ballObject.speed > 0x1000) {
        // Once set, this stays set for the rest of the run, and from then on he corrects his line
        // far less.
        if (d16(bd, toBall) <= 0x2800)
            lineLatched(p) = 1;
        int32_t dir = bd;
        // Far from the line he aims halfway between the ball's course and the direction to the
        // ball: a course of 0 with the ball at 0x2000 gives 0x1000. When latched, the course is
        // bent by just 4 units.
        if (lat > 320)
            dir = mtAngleTurnToward(toBall, bd, d16(bd, toBall) / 2);
        else if (lineLatched(p))
            dir = mtAngleTurnToward(toBall, bd, 4);
        float d = mtSqrt(mtDistSqF(ballObject.posX, ballObject.posZ, rx, rz));
        int32_t dist = imin(imax(tI(d), 512), 1024);
        rx = ballObject.posX + static_cast<float>(mtCosMul(dir, dist));
        rz = ballObject.posZ + static_cast<float>(mtSinMul(dir, dist));
    }
    // Below 96 he slides toward the line, and from 96 to 128 away from it. After the latch he is
    // nudged only when within 16.
    if ((lat <= 128 && !lineLatched(p)) || lat <= 16)
        sideStep(p, 3, lat < 96);
    meetSet(rx, rz);
    actMeetTrimArrival(p);
    if (p->modeTimer == 0) {
        p->modeTimer = 8;
        moveMode(p) = d16(aR, bd) >= 0x400 && d16(bd, toBall) >= 0x2000 && ballObject.speed <= p->topSpeed ? 2 : 0;
    }
    if (actChooseFirstTimeStrike(p, f.aB, 1))
        return true;
    if (moveMode(p) == 2) {
        // The share of the ball's speed drops one percent per 0x999 of angle: a difference of 4914
        // gives 93 percent, so a ball at 6000 asks for 5580. The floor keeps him running behind a
        // slow ball.
        int32_t S = imax((95 - d16(aR, bd) / 0x999) * ballObject.speed / 100, tired(p, 0x1100));
        motMovePlayer(p, static_cast<uint16_t>(angleToMeet(p)), static_cast<uint16_t>(f.aB), S, distToMeet(p));
    } else {
        ballObject.scratch.posX = meetX();
        ballObject.scratch.posZ = meetZ();
        actRunToBallPoint(p, actMeetSpeedForSlowBall(p), 1, 4);
    }
    p->targetFacing = p->facing;
    // A human catching up with a ball that runs on ahead of him, slower than
    // he is, takes it under control.
    if (human(p) && p->actPending == ACT_NO_STATE && d16(bd, toBall) <= 0x1800 &&
        ballObject.speed < p->speed && ballObject.posY > -160.0f && iabs(tI(ballObject.vertSpeed)) < 0xeb0 &&
        arrival() <= 32 &&
        mtDistSqF(p->posX, p->posZ, ballObject.predX[8], ballObject.predZ[8]) < 640.0f * 640.0f) {
        stb::enter(p, ACT_ST_DASH, 2);
        return true;
    }
    return false;
}

// The turn and brake clips 114, 191, 208 and 829 count as arrival at any
// distance; sub-state 32 brakes a player out of them.
bool arrivalClip(const PlayerObject *p)
{
    uint16_t m = p->motion->motionId;
    return m == 114 || m == MOT_ID_TURN_IN_PLACE || m == MOT_ID_BRAKING_TURN || m == 829;
}

// The body turns toward the move direction by a step that depends on the
// motion playing.  A turn or brake clip is played out by the brake step
// first: the turning run clip started over it would have the aligned
// player's brake step start the turn again, every frame, and he would glide
// on at full speed, arrived by the clip at any distance, for good.
void turnToMove(PlayerObject *p, const Frame &f)
{
    MotionInstance *mi = p->motion.get();
    int32_t bd = ballObject.direction;
    // Off the ball's course with time in hand, he holds his facing if the ball is no further round
    // than the target facing; otherwise he turns to the ball.
    int32_t want = d8(p->targetFacing, bd) <= 48 || arrival() < 15 ? p->targetFacing
                   : d8(p->facing, f.aB) <= d8(p->facing, p->targetFacing) ? p->facing : f.aB;
    if (arrivalClip(p)) {
        if (actBrakeStep(p, 0))
            actTurnInPlace(p, want, 1);
        return;
    }
    uint16_t m = mi->motionId;
    int32_t step;
    // The turn per frame depends on the clip: 45 degrees here, 33.75 for the pivot and strafe
    // group, and 22.5 for the rest.
    if (m == 0 || m == MOT_ID_STEP_AWAY || m == MOT_ID_GOAL_STAND_RUN || m == MOT_ID_BRAKE_NO_JOG_OUT) {
        step = 0x2000;
    } else if (m == MOT_ID_RUN_PIVOT || m == 201 || m == MOT_ID_STRAFE_TURN || m == 203 || m == 205 || m == 961) {
        step = 0x1800;
    } else {
        step = 0x1000;
        if (m != MOT_ID_SPECIAL_MOVER) {
            motStart(mi, MOT_ID_SPECIAL_MOVER, 14.0f);
            motBlendSelf(mi, 6);
            p->motionSpeed = p->speed;
        } else if (motIsFinished(mi)) {
            // A finished clip is set back to 20, not to its start, so the turning motion goes on
            // without its opening part.
            mi->time = 20.0f;
        }
    }
    p->facing = static_cast<uint16_t>(mtAngleTurnToward(want, p->facing, step));
    // The standing turn is called only once the facing has reached the wanted angle and he is no
    // longer moving.
    if (d8(p->facing, want) == 0 && actIsStanding(p))
        actTurnInPlace(p, want, 1);
}

// A player farther than 64 from the meet point whom sub-state 2 still counts
// as arrived (a standing player in a clip with the stop distance 80, say 73
// away) would be handed between sub-states 2 and 32 every frame with neither
// moving him, while the ball runs into him.  He stays here and stands and
// turns to the ball as within 64; once he stands in a clip that sub-state 2
// runs him from, it takes him onto the meet point.  A player in a turn or
// brake clip is handed back and braked out of it.  A moving player is handed on
// as written: sub-state 2's stop distance grows with his speed, so he is
// counted arrived farther out, and he closes in while handed back and forth.
bool handedStraightBack(PlayerObject *p, const Frame &f)
{
    return p->speed == 0 && !arrivalClip(p) && sub2Arrived(p, f.dM);
}

bool sub32(PlayerObject *p, const Frame &f)
{
    actCallOffTeammates(p, 0);
    runEnd(p) = 2;
    // Sub-state 32 holds a player out to 96; past that he runs again in sub-state 2.
    if (!actArrivedAtTarget(p, f.dM, 96)) {
        p->actSub = 2;
        return false;
    }
    int32_t k = runKind(p);
    if (k == 1) {
        // The distance one frame ahead must be smaller than the present one, so this strike needs
        // a ball that is within 64 and still closing in.
        if (human(p) && (p->inputHeld & 0x2000) && p->ballDistSq < 64u * 64u &&
            f.dB < tI(mtSqrt(static_cast<float>(p->ballDistSq)))) {
            motTurnInPlace(p);
            stb::start(p, 673, 0.0f, 4);
            p->motion->mirror = static_cast<uint8_t>(rcv::onLeft(f.aB, p->facing) ? 0 : 1);
            lookMode(p) = 0;
            stb::enter(p, ACT_ST_STRIKE, 130);
            return true;
        }
        runEnd(p) = 0;
        if (arrival() > 17 && actionTimer(p) == 0 && actMeetGoNow(p)) {
            actClearReachPlan(p);
            actionTimer(p) = 16;
            p->actSub = 4;
            return false;
        }
        turnToMove(p, f);
        lookMode(p) = d8(p->facing, f.aB) <= 32 ? 5 : 0;
        if (!actMeetFirstTouchTry(p, f.aB))
            actChooseFirstTimeStrike(p, f.aB, 1);
    } else if (k == 3 || k == 4) {
        if (p->ballDistSq < 768u * 768u) {
            if (kickHandOver(p))
                return true;
        } else {
            if (actBrakeStep(p, 0))
                actTurnInPlace(p, f.aB, 1);
            // kickHandOver makes this test itself but is not called at this distance, so a pass
            // that has ended must be caught here too.
            if (ballObject.contactKind != 1) {
                stb::enter(p, ACT_ST_SETTLE, 0);
                return true;
            }
        }
    } else {
        lookMode(p) = 1;
        bool keptHere = false;
        if (!actMeetEvadeStep(p, f.aB, f.aM, f.dM)) {
            keptHere = f.dM > 64 && handedStraightBack(p, f);
            if (f.dM > 64 && !keptHere)
                p->actSub = 2;
            // He stands and turns to the ball wherever he is: a player handed
            // back to sub-state 2 from a turn or brake clip is braked out of
            // it here, as sub-state 2 counts such a clip as arrival and steps
            // nobody in it.
            if (actBrakeStep(p, 0))
                actTurnInPlace(p, f.aB, 1);
        }
        p->targetFacing = d8(p->facing, p->aimDir) <= 32 ? p->aimDir : p->facing;
        // Kept here in place of sub-state 2, he still gets its verdict on an
        // arrived player: a ball running on ahead of him is gone for now.
        if (keptHere)
            sub2ArrivedExit(p, f);
        if (actionTimer(p) == 0 && actMeetGoNow(p)) {
            actClearReachPlan(p);
            actionTimer(p) = 16;
            p->actSub = 4;
        }
        if (actMeetFirstTouchTry(p, f.aB))
            return true;
    }
    // Once he holds the ball, the value 2 set at the top no longer applies and is taken back.
    if (matchState.ballHolderId == p->id)
        runEnd(p) = 0;
    return false;
}

}  // namespace

// Each call handles one frame: readings, one sub-state, shared work, move step. The switch is
// passed once, so a change of actSub takes effect in the next frame.
void actStateMeetPass(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 7);
    Frame f;
    // These readings are not refreshed when a sub-state moves the meet point; one that needs the
    // new values measures them again.
    f.aB = p->ballAngle;
    f.aM = angleToMeet(p);
    f.dM = distToMeet(p);
    f.dB = ballDistNext(p);
    actStaminaAdd(p, -200);
    motStepForward(p->motion.get());
    bool stop = false;
    switch (p->actSub) {
    case 0: sub0(p, f); break;
    case 1: sub1(p, f); break;
    case 2: stop = sub2(p, f); break;
    case 3: stop = sub3(p, f); break;
    case 4: stop = sub4(p, f); break;
    case 16: sub16(p, f); break;
    case 17: sub17(p, f); break;
    case 18: stop = sub18(p, f); break;
    case 19: sub19(p); break;
    case 20: stop = sub20(p, f); break;
    case 21: stop = sub21(p, f); break;
    case 22: stop = sub22(p, f); break;
    case 24: sub24(p); break;
    case 32: stop = sub32(p, f); break;
    default: break;
    }
    // A sub-state that stopped, or a player who left the state, ends the
    // frame with the move step only.
    if (!stop && p->actState == ACT_ST_MEET_PASS) {
        actPlanReachIfStale(p);
        actChargePower(p);
        actPadRumble(p, p->act.power);
        actChooseNextAction(p, 7);
    }
    mtPlayerMoveStep(p);
}
