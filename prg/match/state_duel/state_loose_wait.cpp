// Going for a loose ball (action state 27), after the run: waiting at the
// reach point, closing in on a ball that crosses his path, meeting it on its
// line, the reaction to a kick by his own side, stepping out of the ball's
// line, re-planning after arriving, chasing a ball that has passed him, and
// the lunge.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "prg/match/move/act_loco.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/predict.h"
#include "prg/match/state_duel/st_loose_state.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stl;

namespace {

// Wraps an angle into 16 bits, where a full turn is 65536, so sums may run past either end: 0xF000
// + 0x4000 becomes 0x3000.
uint16_t u16(int32_t a) { return static_cast<uint16_t>(a); }

// Brakes, then turns on the spot toward a once standing.
void brakeTurn(PlayerObject *p, int32_t a)
{
    if (actBrakeStep(p, 0))
        actTurnInPlace(p, a, 1);
}

// Sideways distance of the line through the ball's predicted point k along
// its predicted direction from the point (x, z).
int32_t lineOffset(int32_t k, float x, float z)
{
    // A cross product of the offset with the ball's direction, made positive, so the side is lost.
    // With direction 0 and an offset of (300, 50) the result is 50. k indexes the tables
    // unchecked, so callers pass 0 or a value from predIx.
    int32_t dir = ballObject.predDirection[k];
    int32_t dx = tI(x - ballObject.predX[k]), dz = tI(z - ballObject.predZ[k]);
    return std::abs(mtSinMul(dir, dx) - mtCosMul(dir, dz));
}

// A frame past the end reads the last predicted entry and a negative one the first, so a long plan
// cannot index outside the tables.
int32_t predIx(int32_t n) { return std::clamp(n, 0, BALL_PRED_FRAMES - 1); }

// The perpendicular of the ball's direction on the side of face.
int32_t sidePerp(int32_t face)
{
    uint16_t bd = ballObject.direction;
    // The signed 16-bit difference gives the side even across the wrap. With bd 0xF000 and face
    // 0x1000 it is +0x2000, so the result is 0xF000 + 0x4000, wrapped to 0x3000.
    int16_t side = static_cast<int16_t>(u16(face - bd));
    return u16(bd + (side >= 0 ? 0x4000 : -0x4000));
}

// Moves him n units along the direction a.
void nudge(PlayerObject *p, int32_t a, int32_t n)
{
    p->posX += static_cast<float>(mtCosMul(a, n));
    p->posZ += static_cast<float>(mtSinMul(a, n));
}

// The reaction delay counts only while the ball is loose; with an owner this is false, whatever
// actReactionReady gives.
bool notReacting(PlayerObject *p) { return loose() && !actReactionReady(p); }

}  // namespace

namespace stl {

// ---------------------------------------------------------------------------
// Sub-state 3: waiting at the point.

void sub3(PlayerObject *p, int32_t A, int32_t)
{
    uint16_t bd = ballObject.direction;
    p->ballTouchState = 1;
    float px = static_cast<float>(keptX(p)), pz = static_cast<float>(keptZ(p));
    int32_t D = dist(p, px, pz);
    int32_t R = angleTo(p, px, pz);
    // Distances are compared squared, which saves a root. With no opponent within 224 he may stop
    // on any of three grounds: he has arrived, the ball is due within 16 frames and comes almost
    // straight at him, or he is moving faster than 512 with his heading more than 63/256 off the
    // point.
    if (oppDistSq(p) > 224u * 224u) {
        if (actArrivedAtTarget(p, D, 80) || (subTimer(p) <= 16 && d8(bd, A) > 111) ||
            (p->speed > 512 && d8(R, p->heading) > 63))
            brakeTurn(p, A);
        else
            actRunStep(p, R, A, paceOver(D, 1), D);
    } else {
        // With an opponent this near there is no braking branch; he keeps stepping around the
        // point.
        actTurningRunStep(p, R, A, paceOver(D, 1), D);
    }
    // This can put the opposing chaser's plan into the shared reach point, which Q and qd then
    // measure. His own point stays in px and pz and is written back before the next action is
    // chosen.
    actLoadReachPlan(p, actOpposingChaser(p));
    int32_t Q = angleTo(p, actReachX(), actReachZ());
    int32_t qd = dist(p, actReachX(), actReachZ());
    if (actBallPlayChoice(p, A))
        return;
    bool lastLow = matchState.lastTouchers[0] == p->id && lowAt(0, hk(p, 432));
    // Waiting ends when the ball has an owner, when he touched it last and it is low, or when the
    // ball is running away from him and the loaded point lies more than 320 off in that same
    // direction. There is no return here, so the rest of the frame still runs.
    if (!loose() || lastLow || (d8(Q, bd) <= 32 && d8(Q, A) <= 32 && qd > 320)) {
        reachHeight(p) = hk(p, 384);
        p->actSub = 2;
    }
    actCallOffTeammates(p, 1);
    actChaseLateSwitch(p, A, D);
    pointSet(px, pz);
    if (!actChooseNextAction(p, 17)) {
        p->targetFacing = p->facing;
        actTryFirstTimeStrike(p);
    }
}

// ---------------------------------------------------------------------------
// Sub-states 32-34: closing in on the ball's path.

namespace {

// Step 4: the point of the close-in.
void closeInPlan(PlayerObject *p)
{
    // The kept point and frame are read first, because the search below overwrites the shared
    // point and the end of this function overwrites the kept one.
    float ox = static_cast<float>(keptX(p)), oz = static_cast<float>(keptZ(p));
    int32_t oldF = subTimer(p);
    // A stored plan that loads is used as it is; the search runs only when there is none to load.
    if (!actLoadReachPlan(p, p)) {
        bool otherKick = matchState.sideDefending[p->team & 1] != 0;
        int32_t kind = (otherKick || closePhase(p) != 0) ? 32 : 6;
        actBallReachFrame(p, p, p->topSpeed, kind, 192, -reachHeight(p));
        // Once touchCount passes 23, a new search may not bring the meeting frame forward. With an
        // old frame of 40 and a new one of 35, the old point and 40 are put back, which keeps his
        // target from jumping.
        if (matchState.touchCount > 23 && ballObject.reachFrame < oldF && keptH(p) != kNoHeight) {
            pointSet(ox, oz);
            ballObject.reachFrame = static_cast<uint8_t>(oldF);
        }
    }
    float fx = actReachX(), fz = actReachZ();
    float bx = ballObject.posX, bz = ballObject.posZ;
    int32_t fromBall = mtAngleTo(bx, bz, ox, oz);
    // kNoHeight marks that nothing has been kept yet, so on a first plan the old point cannot win.
    bool onLine = keptH(p) != kNoHeight && d8(fromBall, ballObject.direction) <= 48;
    // The old point is preferred if it lies within 128 of the new one, or within 384 and nearer to
    // the ball. Small shifts between plans therefore do not move the target.
    float apart = mtDistSqF(ox, oz, fx, fz);
    if (onLine && (apart < 128.0f * 128.0f ||
                   (apart < 384.0f * 384.0f && mtDistSqF(ox, oz, bx, bz) < mtDistSqF(fx, fz, bx, bz))))
        pointSet(ox, oz);
    keep(p, actReachX(), actReachZ());
    // The kept height is written after the tests above have read the old one, and the plan is
    // stored last so that it holds the point finally chosen.
    keptH(p) = std::abs(ballObject.reachHeight);
    subTimer(p) = ballObject.reachFrame;
    actSetTargetClamped(p, actReachX(), actReachZ());
    actStoreReachPlan(p);
}

// Step 7.1: the close-in phase and the locomotion choice; may bend R, D, V.
void closeInPhase(PlayerObject *p, int32_t &R, int32_t &D, int32_t &V, int32_t w, int32_t s, int32_t lineTurn,
                  int32_t l)
{
    int32_t t = p->tiredness;
    int32_t P2 = ballObject.predDirection[predIx(actBounceFrame())];
    uint16_t &ph = closePhase(p);
    // The code after the phase tests asks only whether c is zero. Zero allows the run along the
    // ball's line; each other value holds it back.
    int32_t c = 1;
    // Leaving phase 0 needs every condition in the bracket at once. Tiredness lowers the speed
    // limit: at t = 50 it is 4608 - 600 = 4008. Phase 3 skips the block, so c stays 1.
    if (ph != 3 && (ph != 0 || (d8(p->targetFacing, P2) <= 24 && d8(R, P2) <= 24 && V > 4608 - 12 * t &&
                                ballObject.speed > 4096 && lineTurn <= 8192))) {
        // The first frame goes to phase 1 whatever l is. Later frames move to 2 or 3 as his
        // heading comes nearer the ball's direction; phase 2 can still become 3, but 3 is not left
        // here.
        if (ph == 0)
            ph = 1;
        else if (l <= 6144)
            ph = 3;
        else if (l <= 10240)
            ph = 2;
        // The offset allowed grows with the heading error: l = 5120 adds 20, so s may be up to
        // 340.
        if (l / 256 + 320 >= s || (s < 384 && l > 0x4800)) {
            if (ph == 3)
                c = 2;
            else if (ph == 2)
                c = s > 224 ? 3 : ballObject.speed < p->speed ? 4 : 0;
            else
                c = 0;
        } else if (ph >= 2 && l <= 0x3800 && p->speed < ballObject.speed) {
            c = 5;
        } else if (ph < 2 || lineTurn > 0x3000 || l > 6144) {
            c = 0;
        } else {
            c = 6;
        }
    }
    // The waits are set before the next test on purpose: a pending action or a non-zero c makes
    // waitFrames non-zero, and the run along the ball's line then waits until it is back at zero.
    if (pending(p) && l <= 6144)
        p->waitFrames = 8;
    if (c != 0 && p->waitFrames == 0)
        p->waitFrames = 32;
    if (c == 0 && p->waitFrames == 0) {
        R = ballObject.predDirection[1];
        // This call also moves the shared reach point to the frame it returns. D and V are
        // recomputed only if that frame is later than w; otherwise they still belong to the
        // earlier point.
        int32_t F = actBallAheadFrame(p);
        if (w < F) {
            D = dist(p, actReachX(), actReachZ());
            V = paceOver(D, F) + s / 10;
        }
        // With his heading more than 10240 (about 56 degrees) off the ball he stays slower than
        // it: a ball at 5000 limits him to 4000.
        if (l > 10240)
            V = std::min(V, ballObject.speed * 80 / 100);
    } else if (s <= 512 && (lineTurn > 0x3fff || l > 0x2fff || distSqToPred(p, 0) < 512u * 512u)) {
        // The bend toward the ball's course widens with his distance from the line: s = 300 gives
        // an amount of 2348.
        R = turn(R, ballObject.predDirection[1], s + 2048);
    }
}

}  // namespace

void sub32(PlayerObject *p, int32_t A, int32_t autoRun)
{
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    if (actLastTouchNotOwnSide(p) == 0 && ballObject.contactKind == 2)
        watching(p) = 0;
    bool fast = p->speed > 6400 - 12 * t || (ballObject.speed >= 6400 - 12 * t && d8(A, bd) <= 63);
    p->ballTouchState = fast ? 2 : 1;
    // Returning here leaves the stored plan, the kept point and the phase untouched until he
    // reacts.
    if (notReacting(p)) {
        actBallWatchMove(p);
        actChooseNextAction(p, 17);
        return;
    }
    p->targetFacing = p->facing;
    // The wanted contact height is lowest when he runs square to the ball's course and highest
    // when he runs along it either way: a difference of 64 gives 60 * 4 = 240, and 0 or 128 gives
    // 124 * 4 = 496, before hk.
    int32_t H = hk(p, (std::abs(d8(p->heading, bd) - 64) + 60) * 4);
    // Changes under 32 are ignored, so the plan height does not flicker. Heights are kept positive
    // but world Y is negative upward, hence the minus sign. closeInPlan searches at this height,
    // so it has to be settled first.
    if (std::abs(reachHeight(p) - H) < 32)
        matchState.contactPointY = static_cast<float>(-reachHeight(p));
    else
        reachHeight(p) = H;
    closeInPlan(p);
    float px = actReachX(), pz = actReachZ();
    int32_t lineAngle = d16(angleTo(p, px, pz), bd);
    int32_t w = subTimer(p) - 1;
    // Running at an angle to the ball's course costs up to 8 extra frames. A lineAngle of 40 adds
    // 6, and from 48 on the cap applies.
    if (lineAngle > 16)
        w += std::min((lineAngle - 16) / 4, 8);
    // At least one frame keeps the pace calculation from working with zero. The stored frame is
    // one byte, hence the limit of 255, while w itself stays unclipped.
    w = std::max(w, 1);
    ballObject.reachFrame = static_cast<uint8_t>(std::min(w, 255));
    if (fwd(p, p->posX) < 4096) {
        // The call can move him to another action state, in which case nothing further here may
        // act on him.
        actTryIntercept(p, 1);
        if (p->actState != ACT_ST_LOOSE_BALL)
            return;
        // A shorter interception run switches to the run and this frame
        // goes on with the contact tests.
        if (ballObject.reachFrame < w) {
            actStoreReachPlan(p);
            p->actSub = 8;
            subTimer(p) = ballObject.reachFrame;
        }
    }
    // The order matters: the first call that returns non-zero ends the frame, and the later ones
    // are not tried.
    if (actChooseNextAction(p, 17) || actBallPlayChoice(p, A) || actTryFirstTimeStrike(p))
        return;
    int32_t wi = predIx(w);
    // The offset is taken from the line at the planned meeting frame, not from the ball's present
    // line.
    int32_t s = lineOffset(wi, p->posX, p->posZ);
    if (s < 128 && actChaseTryLunge(p, p->targetFacing))
        return;
    // The close-in run.
    int32_t R = angleTo(p, px, pz);
    int32_t D = dist(p, px, pz);
    // For a slow ball falling steeply at the meeting frame he aims 160 short, so 500 becomes 340.
    // Distances of 160 or less stay as they are, which keeps D above zero.
    if (ballObject.predSpeed[wi] <= 4096 && ballObject.predVert[wi] >= 3009 && D > 160)
        D -= 160;
    int32_t lineTurn = d16(R, bd);
    int32_t l = d16(A, p->heading);
    int32_t V = paceOver(D, w) + s / 10;
    // R, D and V go in by reference and may come back changed, so the target point is built again
    // from them below.
    closeInPhase(p, R, D, V, w, s, lineTurn, l);
    px = p->posX + static_cast<float>(mtCosMul(R, D));
    pz = p->posZ + static_cast<float>(mtSinMul(R, D));
    pointSet(px, pz);
    int32_t N = sidePerp(p->targetFacing);
    // The nudges shift his position by 3 units without changing his run. A positive one goes to
    // the side of the ball's course that he faces, a negative one to the other side.
    if (s < 240 && p->speed < ballObject.speed && d8(A, R) > 40)
        nudge(p, N, 3);
    else if (s > 272 || (closePhase(p) == 3 && s > 8) ||
             (lineTurn > 4095 && ballObject.speed < p->topSpeed + 2048 && d8(A, p->heading) <= 40) ||
             (lineTurn > 128 && d8(A, N) <= 32))
        nudge(p, N, -3);
    if (p->speed < ballObject.speed && V > 6144 - 12 * t)
        p->targetFacing = turn(p->targetFacing, R, 6144);
    int32_t tf = p->targetFacing;
    bool lowBall = ballObject.predY[0] > -160.0f && std::fabs(ballObject.vertSpeed) < 3760.0f;
    // This overrides the pace worked out above when he is far off, or when he already faces along
    // the ball's course and it is low or still over 1024 away.
    if (D > 2048 || (d8(p->facing, tf) <= 32 && d8(bd, tf) <= 32 && (D > 1024 || lowBall)))
        V = p->topSpeed;
    // A near ball that will still be high in ten frames sets the pace instead, even over top speed
    // from the line above: a ball at 6000 gives 6300.
    if (p->ballDistSq < 320u * 320u && !lowAt(10, hk(p, 96)) && d8(tf, bd) <= 16)
        V = ballObject.speed * 105 / 100;
    // The gait is chosen again only when the timer has run out, so he does not switch between
    // gaits every frame.
    if (p->modeTimer == 0) {
        p->modeTimer = 8;
        actCloseInMoveMode(p, D, V, tf, R, lineTurn, autoRun);
    }
    // This comes after the timed choice so that it can replace it in any frame.
    if (d8(p->heading, bd) <= 16 && actBallAtChestSoon(p))
        p->runGait = 4;
    if (D <= 119 && actArrivedAtTarget(p, D, 80)) {
        brakeTurn(p, A);
    } else {
        // While he has not arrived he moves at 2048 or more, even if the pace to the point works
        // out lower.
        int32_t v = std::max(V, 2048);
        int32_t m = p->runGait;
        if (m == 0)
            actRunToBallPoint(p, v, 1, 4);
        else if (m == 4 && p->speed > 6912 - 12 * t && D > 512)
            modeStep(p, 2, R, tf, v, D, autoRun, 4);
        else if (m == 1 || m == 3 || m == 4)
            modeStep(p, m, R, tf, v, D, autoRun, 4);
        else if (!actRunTurnIfNeeded(p, R, v))
            motMovePlayer(p, u16(R), turn(tf, R, 0x3000), v, D);
    }
    // The kept point is the bent one, and closeInPlan compares the next plan against it.
    keep(p, px, pz);
    // The projection starts from his own z, not the ball's. At z = 8000 with the ball heading
    // straight along z it gives 8768, past 8729, so he drops the close-in; at an angle with a sine
    // of 0.9 it gives 8691 and he goes on.
    float ahead = p->posZ + static_cast<float>(mtSinMul(bd, 768));
    if (std::fabs(p->posZ) > 7705.0f && std::fabs(ahead) > 8729.0f) {
        p->stayFrames = gameSettings.frameRate;
        // The exit test takes a plain distance, so the root is drawn here. Teammates are called
        // off only when it returns 0 and the close-in continues.
        p->actSub = 2;
    } else if (!actCloseInExit(p, tf, R, V, D, tI(mtSqrt(static_cast<float>(p->ballDistSq))))) {
        actCallOffTeammates(p, 1);
    }
}

// ---------------------------------------------------------------------------
// Sub-state 40: meeting the ball on its line.

// The way onto the ball's line: a bonus to the line offset s when he is set
// to meet it, and the run T bent along the ball's direction bd when the ball
// is on its line or he is quick.
void aimAlongBallLine(PlayerObject *p, int32_t A, uint16_t bd, bool onLine, int32_t t, uint16_t m, int32_t &s,
                      int32_t &T)
{
    // At most one bonus applies, and s is a reference, so the caller's later correction sees it
    // too. An offset of 150 becomes 182, which is past the 160 limit for the inward nudge in
    // correctAcrossBallLine.
    if ((m == MOT_ID_GOAL_STAND_RUN || m == 291 || m == 294 || m == MOT_ID_SIDE_RUN || m == 435) &&
        p->ballDistSq < 287u * 287u)
        s += 32;
    else if (lowAt(8, hk(p, 96)) && d8(T, A) <= 48 && ballObject.speed < p->topSpeed)
        s += 48;
    if (onLine || p->speed > 4352 - 12 * t) {
        int32_t diff = d16(T, bd);
        // A falling ball has a positive vertical speed; a rolling one (0)
        // does not fall.
        if (diff <= 4096 && ballObject.vertSpeed > 0.0f && lowAt(0, hk(p, 336))) {
            // Two thirds of the remaining angle is taken out at once: from a difference of 3000, a
            // turn of 2000 leaves 1000. Phase 2 then sends correctAcrossBallLine into its outer
            // branch.
            T = turn(T, bd, diff * 2 / 3);
            closePhase(p) = 2;
        } else if (s < d8(A, p->heading) + 320) {
            // Far from the line, or with a low ball ahead on its course, he only leans toward the
            // ball's direction; otherwise he runs parallel to it.
            if (s > 256 || (lowAt(8, hk(p, 64)) && d8(A, bd) <= 40))
                T = turn(T, bd, 2048);
            else
                T = ballObject.predDirection[1];
        }
    }
}

// The run to the line: a brake turn on arrival, else the step of the gait.
void runToBallLine(PlayerObject *p, int32_t A, int32_t t, int32_t T, int32_t V, int32_t D, int32_t face)
{
    // Braking needs a low wanted pace as well as nearness, so a fast run carries on through the
    // point.
    if (V < 4352 - 12 * t && D < 64 && actArrivedAtTarget(p, D, 40)) {
        brakeTurn(p, A);
    } else if (!actRunTurnIfNeeded(p, T, V)) {
        int32_t mode = p->runGait;
        if (mode == 4) {
            actRunStep(p, T, face, V, D);
        } else if (mode == 6) {
            actStepMove(p, T, face);
            // Y is negative upward, so this asks for a ball no higher than 256. The step has
            // already been made, and sub-state 98 begins with the next frame.
            if (ballObject.predY[0] >= -256.0f && d8(p->facing, face) <= 32)
                p->actSub = 98;
        } else if (mode == 0) {
            actRunToBallPoint(p, V, 1, 4);
        } else {
            motMovePlayer(p, u16(T), u16(face), V, D);
        }
    }
}

// Step 7: the phase and the sideways correction.
void correctAcrossBallLine(PlayerObject *p, int32_t A, uint16_t bd, int32_t t, int32_t s, int32_t T, int32_t face)
{
    bool slowerBall = ballObject.speed < 7424 - 12 * t && p->speed < 6400 - 12 * t && d8(A, bd) <= 48;
    // Leaving phase 0 here turns off the inward nudge below within the same frame.
    if (d8(A, bd) <= 16 || (s > 127 && slowerBall))
        closePhase(p) = 1;
    int32_t N = sidePerp(face);
    // In phase 0 he is drawn toward the side he faces while s is under 160. From there up to 192
    // he is pushed the other way only if the ball stays low over the next 20 frames, and that push
    // also sets phase 1.
    if (s <= 192 && closePhase(p) == 0) {
        if (p->speed > 2048 && s < 160) {
            nudge(p, N, 3);
        } else if ((s > 175 || lowAt(4, hk(p, 96))) && d16(T, bd) > 144 && p->speed > 2048 &&
                   ballObject.posY > static_cast<float>(-hk(p, 232)) && lowAt(10, hk(p, 232)) &&
                   lowAt(20, hk(p, 232)) && d8(face, p->targetFacing) <= 32) {
            nudge(p, N, -3);
            closePhase(p) = 1;
        }
    } else if (p->speed > 2048 && d8(A, bd) > 7) {
        nudge(p, N, -3);
    }
}

bool onBallLine(int32_t A, uint16_t bd)
{
    return d8(A, bd) <= 24 || d8(A, u16(bd + 0x8000)) <= 12;
}

// Step 8: the next action or a strike, else a stop square to a slow ball or
// the free run when he stands on the ball's line: behind it along its course
// (24/256) or on the line itself either way, the ball coming at him (12/256).
void afterMeetingBallLine(PlayerObject *p, int32_t A, uint16_t bd, int32_t t, uint16_t m, int32_t face)
{
    if (actChooseNextAction(p, 17) || actTryFirstTimeStrike(p) || actBallPlayChoice(p, A))
        return;
    bool slow = ballObject.speed < 4096 || (ballObject.speed < 6400 - 12 * t && ballObject.speed < p->speed);
    if (slow && d8(face, u16(bd + 0x4000)) > 79 && d8(face, u16(bd - 0x4000)) > 79) {
        p->stayFrames = gameSettings.frameRate;
        p->actSub = 98;
    } else if (p->cpuCapable == 0 && !pending(p) && m != MOT_ID_RUN_ONTO_BALL && onBallLine(A, bd) &&
               lowAt(0, 256) && lowAt(10, 256) && lowAt(20, 256)) {
        enter(p, ACT_ST_FREE_RUN, 18);
    }
    actCallOffTeammates(p, 1);
}

void sub40(PlayerObject *p, int32_t A, int32_t)
{
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    if (actLastTouchNotOwnSide(p) == 0 && ballObject.contactKind == 2)
        watching(p) = 0;
    p->ballTouchState = 6;
    // The search both returns the frame and sets the shared point read just below. It returns at
    // most 223, so the cast to a byte loses nothing.
    int32_t F = actBallAheadFrame(p);
    subTimer(p) = static_cast<uint8_t>(F);
    int32_t fi = predIx(F);
    // Despite its name this says only that the ball will still be faster than 4096 at the meeting
    // frame; it tells nothing of where he stands.
    bool onLine = ballObject.predSpeed[fi] > 4096;
    float px = actReachX(), pz = actReachZ();
    if (!onLine) {
        const PlayerObject *o = actOpposingChaser(p);
        // For a slow ball the target is pulled back by 192. If he is slow and an opponent is
        // within 2048, it moves to the opponent's side of the ball, between the two; otherwise it
        // stops short on his own side.
        int32_t a = (p->speed < 4352 - 12 * t && oppDistSq(p) < 2048u * 2048u)
                        ? mtAngleTo(o->posX, o->posZ, p->posX, p->posZ)
                        : A;
        px -= static_cast<float>(mtCosMul(a, 192));
        pz -= static_cast<float>(mtSinMul(a, 192));
    }
    int32_t D = dist(p, px, pz);
    // He plans to be there 8 frames early, so F = 20 is paced over 12. From 8 down the difference
    // would be zero or negative, so D itself is used.
    int32_t V = F <= 8 ? D : paceOver(D, F - 8);
    if (subTimer(p) > 0)
        subTimer(p) -= 1;
    p->targetFacing = p->facing;
    // This uses the ball's present line, index 0, unlike the close-in, which uses the line at the
    // meeting frame.
    int32_t s = lineOffset(0, p->posX, p->posZ);
    // The motion is read before the run, which may start another one, so the bonus test and the
    // final step judge the same motion.
    uint16_t m = mid(p);
    int32_t T = angleTo(p, px, pz);
    aimAlongBallLine(p, A, bd, onLine, t, m, s, T);
    if (onLine) {
        // For a fast ball the early arrival is given up. With F = 20 and a speed of 6144 the least
        // is 3 + 20 = 23, so the pace is spread over 23 frames, not 12.
        int32_t least = std::min(ballObject.speed / 2048, 8) + actBallAheadFrame(p);
        if (subTimer(p) < least) {
            subTimer(p) = static_cast<uint8_t>(std::min(least, 255));
            V = paceOver(D, subTimer(p));
        }
    }
    if (p->modeTimer == 0) {
        p->modeTimer = 8;
        // Gait 6 begins below a pace of 1536 but is kept up to 2048, so a pace near the limit does
        // not flip it back and forth.
        p->runGait = (V > 6912 - 12 * t && D > 512) ? 0 : (V < 1536 || (V < 2048 && p->runGait == 6)) ? 6 : 2;
    }
    // The side step replaces the gait just chosen and holds it for 16 frames, twice the usual
    // time.
    if (actSideStepTest(p, T, A, D)) {
        p->runGait = 5;
        p->modeTimer = 16;
    }
    actSetTargetClamped(p, p->posX + static_cast<float>(mtCosMul(T, 1024)),
                        p->posZ + static_cast<float>(mtSinMul(T, 1024)));
    int32_t face = turn(p->facing, T, 8192);
    runToBallLine(p, A, t, T, V, D, face);
    // The run can move him to another state, so that is checked before the lunge is tried.
    if (p->actState != ACT_ST_LOOSE_BALL || actChaseTryLunge(p, face))
        return;
    correctAcrossBallLine(p, A, bd, t, s, T, face);
    afterMeetingBallLine(p, A, bd, t, m, face);
}

// ---------------------------------------------------------------------------
// Sub-states 48 and 49: a kick by his own side.

void sub48(PlayerObject *p, int32_t A, int32_t)
{
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    p->actPending = ACT_NO_STATE;
    p->kickStateByte = 0;
    p->act.scratchByteE = 0;
    p->waitFrames = static_cast<uint8_t>(2 * gameSettings.frameRate);
    if (matchState.sideDefending[p->team & 1]) {
        p->ballTouchState = 1;
        p->actSub = 49;
    } else {
        actPlanReachAtHeight(p, -544);
        float px = actReachX();
        bool shot = ballObject.contactKind == 4 && d8(bd, p->aimDir) <= 64 && matchState.touchCount <= 48;
        // The point must lie at least 1024 further toward the goal he attacks than he does, with
        // the ball's course not nearly straight at him. He then goes after it rather than getting
        // out of its way.
        bool clearOut = d8(A, bd) <= 95 && fwd(p, px) - fwd(p, p->posX) >= 1024;
        if (shot && !clearOut) {
            p->ballTouchState = 3;
            if (d8(A, bd) >= 96) {
                // The angle from ball to man tells which side of the course he is on, so the step
                // leads further out on that side. With bd 0 and an angle of 0x0800 he goes toward
                // 0x4000, facing back along the course.
                int32_t N = sidePerp(mtAngleTo(ballObject.posX, ballObject.posZ, p->posX, p->posZ));
                actRunStep(p, N, u16(bd + 0x8000), 6400 - 12 * t, 512);
            } else {
                brakeTurn(p, A);
            }
            // Making his own position the reach point means the clamped target below holds him
            // here, not at the planned point.
            pointSet(p->posX, p->posZ);
            // The pause has a random part: r = 0 gives 26 frames and r = 5 gives 36. actSub is not
            // changed in this branch.
            int32_t r = mtRandom(actAbility(p, 2, 14, 50) / 10 + 4);
            p->waitFrames = static_cast<uint8_t>(2 * (13 + r));
        } else {
            p->actSub = 49;
            p->ballTouchState = 2;
            p->targetX = p->posX;
            p->targetZ = p->posZ;
            pointSet(p->posX, p->posZ);
        }
    }
    actSetTargetClamped(p, actReachX(), actReachZ());
    actChooseNextAction(p, 18);
}

namespace {

bool inStates(uint8_t s, std::initializer_list<uint8_t> list)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

// Step 2's hand-over of a ball his side's nearest player is better placed to
// take.
void nearestTakesOver(PlayerObject *p, int32_t A)
{
    PlayerObject *n = actPlayerById(matchState.padFocusId[p->side & 1][0]);
    float x = actReachX(), z = actReachZ();
    // Being near the ball helps only if the point is also within 1536, because the test below asks
    // for that in either case.
    bool close = distSqTo(p, x, z) < 1024u * 1024u || distSqToPred(p, 0) < 512u * 512u;
    bool published = matchState.landingPubX != 0x7fff;
    if (matchState.touchCount > 31 && !published && close && distSqTo(p, x, z) < 1536u * 1536u) {
        if (n == p || p->ballDistSq < n->ballDistSq) {
            // The pad moves to this player only if the focused one is in a state outside the list.
            // If n is already p, nothing needs to change.
            if (n != p && !inStates(n->actState,
                                    {ACT_ST_STAND, ACT_ST_FREE_RUN, ACT_ST_PRESS, ACT_ST_COVER, ACT_ST_LOOSE_BALL})) {
                mtPadSwitchPlayer(p, 5);
                if (n->cpuCapable != 0 && n->actState != ACT_ST_SETTLE && !actIgnoresBallHit(n))
                    enter(n, ACT_ST_SETTLE, 0);
            }
        }
    }
    // Loading n's plan replaces the shared point, so both distances at the end are measured to n's
    // point. The load must stay ahead of them in this chain.
    if (n != p && p->waitFrames == 0 && d8(A, p->facing) > 31 && actLoadReachPlan(n, n) &&
        !inStates(n->actState, {ACT_ST_STAND, ACT_ST_FREE_RUN, ACT_ST_KNOCKED, ACT_ST_DOWN, ACT_ST_STUMBLE,
                                ACT_ST_TACKLED, ACT_ST_SETTLE, ACT_ST_DROP_VOLLEY, ACT_ST_RUN_ON_SHOT}) &&
        distSqTo(n, actReachX(), actReachZ()) < distSqTo(p, actReachX(), actReachZ()))
        enter(p, ACT_ST_SETTLE, 0);
}

void runOrBrake(PlayerObject *p, int32_t A, int32_t autoRun)
{
    float x = actReachX(), z = actReachZ();
    int32_t D = dist(p, x, z);
    // The point comes from the shared plan, so a plan must have been loaded or made before the
    // call.
    if (actArrivedAtTarget(p, D, 80))
        brakeTurn(p, A);
    else
        actRunToBallPoint(p, p->topSpeed, autoRun, 0);
}

// The contest test (and in his own half the interception test) on a fresh
// plan, then both plan copies.
void planWithTests(PlayerObject *p, bool intercept)
{
    // The point is saved because the tests below may change the shared plan. His own stored plan
    // takes what they leave, while the shared copy gets the values from before them.
    float rx = actReachX(), ry = actReachY(), rz = actReachZ();
    uint8_t rF = ballObject.reachFrame;
    actContestOpponentReach(p);
    if (intercept)
        actTryIntercept(p, 1);
    actStoreReachPlan(p);
    actSetSharedReachPoint(p, rx, ry, rz, rF);
}

// Standing beyond x 13209 toward the goal he attacks: back to his controlled
// run.
void deepToFreeRun(PlayerObject *p)
{
    if (fwd(p, p->posX) > 13209)
        enter(p, ACT_ST_FREE_RUN, 0);
}

}  // namespace

void sub49(PlayerObject *p, int32_t A, int32_t autoRun)
{
    p->ballTouchState = 2;
    if (notReacting(p)) {
        actPlanReachIfStale(p);
        actBallWatchMove(p);
        // The watching move can change his state, and then he must not be moved on again.
        if (p->actState == ACT_ST_LOOSE_BALL)
            deepToFreeRun(p);
        return;
    }
    // With the ball in the half he attacks, he follows his plan and may yield to his nearest
    // teammate. In his own half he also tests for an interception but does not yield this way.
    if (fwd(p, ballObject.posX) > 0) {
        if (!actLoadReachPlan(p, p)) {
            actPlanBallReach(p, -544, 1);
            planWithTests(p, false);
        }
        if (subTimer(p) > 0)
            subTimer(p) -= 1;
        // The offset is applied before the run reads the shared point.
        actChaseAimOffset(p);
        int32_t ar = autoRun ? actChaseKeepAutoRun(p) : 0;
        runOrBrake(p, A, ar);
        if (p->actState != ACT_ST_LOOSE_BALL)
            return;
        nearestTakesOver(p, A);
        if (p->actState != ACT_ST_LOOSE_BALL)
            return;
    } else {
        if (!actLoadReachPlan(p, p)) {
            const PlayerObject *o = actOpposingChaser(p);
            int32_t mine = actBallReachFrameCached(p);
            bool against = d8(p->ballAngle, ballObject.direction) > 95;
            // If a fast ball comes at him from within 2048 and the opponent would reach it first,
            // he plans with the speed he has now rather than through the usual planner.
            if (ballObject.speed > 0x3000 && p->ballDistSq < 2048u * 2048u && against &&
                actBallReachFrameCached(const_cast<PlayerObject *>(o)) < mine)
                actBallReachFrame(p, p, p->speed, 1, 256, -544);
            else
                actPlanBallReach(p, -544, 1);
            planWithTests(p, true);
        }
        runOrBrake(p, A, autoRun);
        if (p->actState != ACT_ST_LOOSE_BALL || actBallPlayChoice(p, A))
            return;
    }
    if (actChooseNextAction(p, 18))
        return;
    float x = actReachX(), z = actReachZ();
    // He has reached the point but the ball is still over 256 away, so he waits. Sub-state 3
    // steers by the kept point, which is why it is set here.
    if (p->actState == ACT_ST_LOOSE_BALL && distSqTo(p, x, z) < 80u * 80u && distSqToPred(p, 0) > 256u * 256u) {
        keep(p, x, z);
        chaseKind(p) = 0;
        p->targetFacing = static_cast<uint16_t>(A);
        p->actSub = 3;
    }
    actCallOffTeammates(p, 1);
    // The chase coordination runs with the opposing chaser's plan loaded; his own has been used by
    // now.
    actLoadReachPlan(p, actOpposingChaser(p));
    // If he is not to chase, the ball's depth decides: beyond 6732.5 into his own half he presses,
    // elsewhere he settles.
    if (!actChaseCoordinate(p))
        enter(p, static_cast<float>(sgn(p)) * ballObject.posX > -6732.5f ? ACT_ST_SETTLE : ACT_ST_PRESS, 0);
    p->targetFacing = p->facing;
    if (!actTryFirstTimeStrike(p))
        deepToFreeRun(p);
}

// ---------------------------------------------------------------------------
// Sub-state 64: stepping out of the ball's line.

void sub64(PlayerObject *p, int32_t A, int32_t)
{
    actChaseAtHeadHeight(p);
    actChaseSideStep(p, A);
}

// ---------------------------------------------------------------------------
// Sub-state 96: re-planning after arriving.

void sub96(PlayerObject *p, int32_t A, int32_t)
{
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    p->ballTouchState = 1;
    int32_t turnAllow = actChaseTurnAllowance(p, d8(p->heading, bd));
    actChaseRefreshPlan(p, p->topSpeed * 95 / 100, reachKind(p), turnAllow);
    if (p->actState != ACT_ST_LOOSE_BALL || notReacting(p)) {
        actBallWatchMove(p);
        actChooseNextAction(p, 17);
        return;
    }
    float ox = static_cast<float>(keptX(p)), oz = static_cast<float>(keptZ(p));
    // When the ball at frame 10 falls faster than it travels and is coming at him, the target
    // moves 192 further along its course, toward his side.
    if (ballObject.predVert[10] > ballObject.predSpeed[10] && d8(A, bd) > 111) {
        ox += static_cast<float>(mtCosMul(bd, 192));
        oz += static_cast<float>(mtSinMul(bd, 192));
    }
    float fx = actReachX(), fz = actReachZ();
    float moved = mtDistSqF(ox, oz, fx, fz);
    // The new point replaces the kept one if it is over 96 away, or over 32 with more than 31
    // frames left. A shift of 50 is taken at 40 frames but ignored at 20.
    if (moved > 96.0f * 96.0f || (moved > 32.0f * 32.0f && subTimer(p) > 31))
        ox = fx, oz = fz;
    if (actBallPlayChoice(p, A))
        return;
    if (subTimer(p) > 0)
        subTimer(p) -= 1;
    // At least one frame, so the pace below is not worked out over zero.
    int32_t frames = std::max<int32_t>(subTimer(p), 1);
    int32_t D = dist(p, ox, oz);
    int32_t R = angleTo(p, ox, oz);
    // High ball given up.
    int32_t kh = keptH(p);
    if (d8(p->targetFacing, bd) > 123 && int64_t(kh) - 48 < reachHeight(p) && kh != kNoHeight && D < 192 &&
        ballObject.predVert[predIx(subTimer(p))] > 0 && !inAttackArea(p) &&
        actNearestOpponentDistSq(p) >= 1024u * 1024u) {
        watching(p) = 0;
        // The new height is 48 under the kept one but not below 72: 300 becomes 252 and 100
        // becomes 72. No opponent is within 1024 here, so the minimum applied next is also 72 and
        // does not undo it.
        reachHeight(p) = static_cast<int32_t>(std::max<int64_t>(int64_t(kh) - 48, 72));
        ballPredictUntil(48 - std::clamp(kh, 0, kNoHeight), 0);
        actStoreReachPlan(p);
    }
    // With an opponent within 640 he insists on a higher contact; left alone he may let the ball
    // drop.
    int32_t least = actNearestOpponentDistSq(p) < 640u * 640u ? hk(p, 384) : 72;
    reachHeight(p) = std::max(reachHeight(p), least);
    // Mode.
    int32_t m;
    // Being in line needs both: the point along the ball's course and the ball in the same
    // direction as the point.
    bool offLine = d8(R, bd) > 32 || d8(R, A) > 32;
    if (offLine) {
        // Below, m counts only as zero or not: zero keeps him at the point, anything else sends
        // him back to the run.
        if (p->speed > 511)
            m = 0;
        else if (frames <= 32 || D < 193)
            m = !lowAt(0, 384) ? 0 : d8(A, bd) <= 32 ? 4 : ballObject.speed > 2047 ? 0 : 3;
        else
            m = 2;
    } else {
        m = hk(p, 320) >= kh ? 1 : 0;
    }
    bool slowLow = D < 256 && lowAt(0, hk(p, 384)) && ballObject.speed < 2048;
    // The lambda captures by reference, so it uses the target, direction and distance as they
    // stand when it is called.
    auto back = [&]() {
        backToRun(p);
        p->runGait = 4;
        p->modeTimer = 8;
        keep(p, ox, oz);
        actRunStep(p, R, A, std::min(paceOver(D, 1), 3584), D);
        actChooseNextAction(p, 17);
    };
    // A slow, low ball close to the target outranks the mode, so he stays even when m is not zero.
    if (slowLow) {
        if (d8(A, bd) <= 64)
            p->targetFacing = bd;
    } else if (m != 0) {
        back();
        return;
    }
    int32_t tf = p->targetFacing;
    // He holds the point if he faces away from the ball's course, while touchCount is under 56, or
    // if he is near with frames left. If none of these is true, he returns to the run at the end.
    if (d8(tf, bd) > 64 || matchState.touchCount < 56 || (frames > 2 && D < 385)) {
        int32_t V = paceOver(D, frames);
        if (matchState.touchCount <= 56)
            V = std::min(V, 4352 - 12 * t);
        if (oppDistSq(p) > 256u * 256u) {
            p->runGait = 4;
            int32_t margin = (d8(tf, bd) <= 112 && kh < 256) ? 40 : 80;
            bool arrived;
            if (V <= 1024 && D > 64)
                arrived = false;
            else if (p->speed < 513 || d8(R, p->heading) <= 64)
                arrived = actArrivedAtTarget(p, D, margin) != 0;
            else
                arrived = D < margin;
            if (arrived)
                brakeTurn(p, A);
            else
                actRunStep(p, R, tf, V, D);
        } else {
            p->runGait = 5;
            actTurningRunStep(p, R, tf, V, D);
        }
        actCallOffTeammates(p, 1);
        // The opponent's plan is loaded only after his own movement is done, since it can replace
        // the shared point.
        actLoadReachPlan(p, actOpposingChaser(p));
        actChaseLateSwitch(p, tf, D);
        if (!actChooseNextAction(p, 17))
            actTryFirstTimeStrike(p);
        return;
    }
    back();
}

// ---------------------------------------------------------------------------
// Sub-state 98: chasing a ball that has passed.

void sub98(PlayerObject *p, int32_t A, int32_t)
{
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    p->ballTouchState = d8(p->facing, bd) <= 79 ? 2 : 1;
    if (matchState.keeperHoldsBall && holds(p)) {
        actKeeperHoldStep(p, 1);
        actChooseNextAction(p, 20);
        return;
    }
    if (notReacting(p)) {
        actBallWatchMove(p);
        actChooseNextAction(p, 20);
        return;
    }
    int32_t turnAllow = actChaseTurnAllowance(p, d8(p->heading, bd));
    // The stored plan is used only when the ball is more than 256 away. Nearer than that the load
    // is not even tried, and each frame searches anew.
    if (!(p->ballDistSq > 256u * 256u && actLoadReachPlan(p, p))) {
        actBallReachFrame(p, p, p->topSpeed * 95 / 100, 0, turnAllow, -hk(p, 420));
        // The point is saved before the tests, and his own plan and the shared copy are stored
        // before the state check, so both are up to date even if he leaves this state.
        float rx = actReachX(), ry = actReachY(), rz = actReachZ();
        uint8_t rF = ballObject.reachFrame;
        actTryIntercept(p, 1);
        actContestOpponentReach(p);
        actStoreReachPlan(p);
        actSetSharedReachPoint(p, rx, ry, rz, rF);
        if (p->actState != ACT_ST_LOOSE_BALL)
            return;
    }
    float px = actReachX(), pz = actReachZ();
    keep(p, px, pz);
    int32_t R = angleTo(p, px, pz);
    int32_t D = dist(p, px, pz);
    bool low = lowAt(0, 384);
    // A small margin makes him run on to the point behind a moving ball: 2 for a low one, 8 for a
    // high one nearly on course. Otherwise stopping within 32 will do.
    int32_t margin = ((d8(R, bd) <= 48 || owns(p)) && low) ? 2 : (d8(R, bd) <= 32 && !low) ? 8 : 32;
    if (actArrivedAtTarget(p, D, margin)) {
        if (oppDistSq(p) < 384u * 384u)
            actTurningRunStep(p, R, A, paceOver(D, 1), D);
        else
            brakeTurn(p, A);
    } else {
        if (p->modeTimer == 0) {
            p->modeTimer = 8;
            p->runGait = (actBallAtChestSoon(p) || D < 128 || (D < 256 && d8(R, A) > 39)) ? 4 : 0;
        }
        if (actSideStepTest(p, R, A, D)) {
            p->runGait = 5;
            p->modeTimer = 16;
        }
        if (p->runGait == 4)
            actRunStep(p, R, A, paceOver(D, 1), D);
        else if (p->runGait == 5)
            actTurningRunStep(p, R, A, 6400 - 12 * t, D);
        else
            actRunToBallPoint(p, p->topSpeed, 1, 0);
    }
    if (actChooseNextAction(p, 20))
        return;
    if (p->actState == ACT_ST_LOOSE_BALL && p->outfield != 0) {
        // The looked-up player is read only after loose() has ruled out a ball without an owner.
        const PlayerObject *o = actPlayerById(matchState.ballOwnerId);
        if (!loose() && (o->side & 1) != (p->side & 1)) {
            enter(p, ACT_ST_FREE_RUN, 0);
        } else if (!lowAt(0, 256) && p->stayFrames == 0 && d8(bd, p->facing) <= 32 && d8(bd, R) <= 16) {
            actClearReachPlan(p);
            chaseKind(p) = 2;
            reachHeight(p) = hk(p, 320);
            p->actSub = 2;
        } else if (!actChaseCoordinate(p)) {
            enter(p, ACT_ST_FREE_RUN, 0);
        }
    }
    actGoalFrameCollide(p);
    actCallOffTeammates(p, 1);
}

// ---------------------------------------------------------------------------
// Sub-state 160: the lunge.

void sub160(PlayerObject *p, int32_t, int32_t)
{
    motApplyMotionSpeed(p);
    if (finished(p)) {
        motChainNextBlend(p->motion.get());
        actChaseAtHeadHeight(p);
        actStoreReachPlan(p);
        p->ballTouchState = 1;
        // Goes back to the sub-state that actChaseTryLunge saved. Until the motion finishes,
        // actSub stays 160 unless a call changes it.
        p->actSub = p->act.chaseEntry;
    } else {
        actChaseAtHeadHeight(p);
    }
    actChooseNextAction(p, 21);
}

}  // namespace stl

// ---------------------------------------------------------------------------
// The routines.

int32_t actChaseTryLunge(PlayerObject *player, int32_t faceDir)
{
    PlayerObject *p = player;
    uint16_t bd = ballObject.direction;
    // The lunge is for a ball catching him up from behind: its course is within 16/256 of his
    // heading, it is no slower than he is, and the wanted facing is at least 96/256 away from that
    // heading.
    if (d8(p->facing, p->heading) > 15 || ballObject.speed < p->speed || d8(faceDir, p->heading) < 96 ||
        d8(bd, p->heading) > 16)
        return 0;
    int32_t n = actFramesForSpeed(12);
    int32_t k = predIx(n);
    // His position is carried forward in a straight line at his present velocity, then compared
    // with the ball at the same frame; it must be within 176 and low enough.
    float x = p->posX + static_cast<float>(n) * p->velX, z = p->posZ + static_cast<float>(n) * p->velZ;
    if (mtDistSqF(x, z, ballObject.predX[k], ballObject.predZ[k]) >= 176.0f * 176.0f || !lowAt(k, hk(p, 448)))
        return 0;
    motStart(p->motion.get(), MOT_ID_LOOSE_BALL_LUNGE, 0.0f);
    p->motion->rate *= 1.2f;
    p->speed = p->speed * 95 / 100;
    p->motionSpeed = p->speed;
    // The side follows from the wrapped difference: with bd 0x1000, a faceDir of 0x9800 gives
    // 0x7800 and mirrors, while 0x8000 gives 0x9000 and does not.
    p->motion->mirror = static_cast<uint16_t>(bd - faceDir) <= 0x8000 ? 1 : 0;
    // The sub-state must be saved before 160 replaces it, because sub160 returns to it.
    p->act.chaseEntry = static_cast<uint8_t>(p->actSub);
    p->ballTouchState = 3;
    p->actSub = 160;
    return 1;
}

void actChaseSideStep(PlayerObject *player, int32_t faceDir)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    p->ballTouchState = 3;
    if (p->cpuCapable == 0) {
        actBallWatchMove(p);
        enter(p, ACT_ST_FREE_RUN, 0);
        return;
    }
    if (std::fabs(p->posZ) > 8729.0f || std::fabs(p->posX) > 13465.0f) {
        actBallWatchMove(p);
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    // He stays only if the ball is within 1024, has an owner, or its course is more than 80/256
    // off faceDir. When none of these is true he leaves.
    if (!(p->ballDistSq < 1024u * 1024u || !loose() || d8(bd, faceDir) > 80)) {
        actBallWatchMove(p);
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    // The side is judged from where he will be in 4 frames, so a man about to cross the line is
    // sent on and not back.
    float ax = p->posX + 4.0f * p->velX, az = p->posZ + 4.0f * p->velZ;
    int32_t L = mtAngleTo(ax, az, ballObject.predX[0], ballObject.predZ[0]);
    int32_t line, offset;
    if (!loose()) {
        if (owns(p)) {
            actBallWatchMove(p);
            enter(p, ACT_ST_FREE_RUN, 0);
            return;
        }
        // For an owned ball the owner's heading serves as the line. The offset is zero, so the
        // distance tests below cannot end the step.
        line = actPlayerById(matchState.ballOwnerId)->heading;
        p->waitFrames = 0;
        offset = 0;
    } else {
        line = bd;
        offset = lineOffset(0, p->posX, p->posZ);
    }
    // Away from the line on the side he stands (the ball's point lies across
    // the line from him); with the ball's point behind along the line, the
    // perpendicular nearer his heading.
    int32_t side = static_cast<int16_t>(u16(L - line)) >= 0 ? -1 : 1;
    // With the ball's point almost straight back along the line, the sign of L would flip on tiny
    // changes, so his heading decides.
    if (d8(L, line) >= 120)
        side = static_cast<int16_t>(u16(p->heading - line)) >= 0 ? 1 : -1;
    int32_t stepDir = u16(line + side * 0x4000);
    // He is clear beyond 640, or beyond 384 once he has slowed to 1024, so he does not start
    // stepping again after a stop.
    if (std::fabs(p->posX) > 13337.0f || offset > 640 || (p->speed <= 1024 && offset > 384)) {
        float tx = p->targetX, tz = p->targetZ;
        // If his stored target is still over 1024 away and well off the ball's direction, he goes
        // on running to a point 16 frames ahead instead of braking.
        if (matchState.touchCount >= 8 && distSqTo(p, tx, tz) > 1024u * 1024u && d8(angleTo(p, tx, tz), L) > 64) {
            float fx = p->posX + 16.0f * p->velX, fz = p->posZ + 16.0f * p->velZ;
            actSetTargetClamped(p, fx, fz);
            actRunStep(p, angleTo(p, fx, fz), L, 6400 - 12 * t, dist(p, fx, fz));
            enter(p, ACT_ST_RUN_TO_TARGET, 0);
            return;
        }
        brakeTurn(p, L);
    } else {
        actRunStep(p, stepDir, L, 6400 - 12 * t, 512);
    }
    if (loose()) {
        uint16_t k = ballObject.contactKind;
        if (k == 0 || (k >= 5 && k != 8))
            enter(p, ACT_ST_RUN_TO_TARGET, 0);
        return;
    }
    uint8_t os = actPlayerById(matchState.ballOwnerId)->actState;
    if (os == ACT_ST_STAND || os == ACT_ST_FREE_RUN || os == ACT_ST_DASH ||
        (os == ACT_ST_MEET_PASS && actBounceFrame() < 32))
        enter(p, ACT_ST_RUN_TO_TARGET, 0);
}

int32_t actBallAheadFrame(PlayerObject *player)
{
    PlayerObject *p = player;
    // The limit of 223 keeps the result within a byte. If no frame fits, the loop ends on this
    // index and the last point is used.
    int32_t last = std::min(223, BALL_PRED_FRAMES - 1);
    int32_t i = 0;
    for (; i < last; i++) {
        int32_t a = angleTo(p, ballObject.predX[i], ballObject.predZ[i]);
        // Takes the first frame at which the ball, seen from him, lies ahead along its own course,
        // so it has gone past him. A falling ball must also be under 160.
        if (d8(a, ballObject.direction) < 40 && (ballObject.predVert[i] <= 0 || lowAt(i, 160)))
            break;
    }
    pointSet(ballObject.predX[i], ballObject.predZ[i]);
    return i;
}

int32_t actCloseInExit(PlayerObject *player, int32_t faceDir, int32_t runDir, int32_t speed, int32_t dist,
                       int32_t ballDist)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    // Returns 1 when he leaves the close-in and 0 to stay. With the ball 640 or more away and both
    // paces low, closing in gains nothing.
    if (ballDist >= 640 && speed < 3328 - 12 * t && p->speed < 4352 - 12 * t) {
        actClearReachPlan(p);
        p->modeTimer = 0;
        backToRun(p);
        return 1;
    }
    // Checking now and 8 frames on also catches a ball that is low at present but rising.
    bool high = !lowAt(0, hk(p, 384)) || !lowAt(8, hk(p, 384));
    if (ballObject.speed < p->topSpeed + 512 && (speed < 4864 - 12 * t || high)) {
        bool meet = (d8(p->facing, faceDir) <= 48 && d8(faceDir, bd) <= 48 && speed < 5376 - 12 * t) ||
                    (d8(p->facing, faceDir) >= 32 && d8(runDir, bd) <= 32 && speed < 6400 - 12 * t);
        if (ballDist < 384 || speed < 4352 - 12 * t || (dist < 896 && meet)) {
            waitForBall(p);
            return 1;
        }
    }
    // The interception is tried only near the attacked goal with more than 80 frames left. If it
    // succeeds, the tests below are skipped and he goes straight back to the run.
    bool intercept = actDistSqToAttackedGoal(p) < 4096u * 4096u && subTimer(p) > 80 && actTryIntercept(p, 0);
    if (!intercept) {
        if (d8(faceDir, bd) >= 48 && matchState.touchCount > 48 && closePhase(p) == 0 && subTimer(p) >= 64 &&
            keptH(p) < hk(p, 384) && speed < 5632 - 12 * t) {
            actClearReachPlan(p);
            backToRun(p);
            return 1;
        }
        // Inside the limits, any one of these conditions is enough to go on closing in; he gives
        // up only when they all fail.
        if (dist >= 80 && std::fabs(p->posX) < 13465.0f && std::fabs(p->posZ) < 8729.0f) {
            if (d8(bd, faceDir) <= 95 || dist >= 256 || matchState.touchCount < 25 || keptH(p) >= hk(p, 384) ||
                subTimer(p) <= 40 || speed >= 4352 - 12 * t)
                return 0;
        }
    }
    actClearReachPlan(p);
    backToRun(p);
    return 1;
}

void actCloseInMoveMode(PlayerObject *player, int32_t dist, int32_t speed, int32_t faceDir, int32_t runDir,
                        int32_t lineTurn, int32_t autoRun)
{
    PlayerObject *p = player;
    int32_t t = p->tiredness;
    uint16_t bd = ballObject.direction;
    int32_t arrive = ballObject.predSpeed[predIx(actBounceFrame())];
    if (chaseKind(p) == 0 && speed > 6400 - 12 * t && d8(bd, p->aimDir) <= 24 && arrive > 0x3000) {
        p->runGait = 0;
        reachKind(p) = 1;
        return;
    }
    if (dist > 2048) {
        reachKind(p) = 1;
        p->runGait = 0;
        return;
    }
    uint16_t ph = closePhase(p);
    if (ph != 3 || speed <= 6400 - 12 * t) {
        // The allowed distance shrinks as the pace rises: up to 1408 at 6400 or less, but only 512
        // between 6400 and 6912, before tiredness is taken off.
        bool nearSlow = speed <= 6912 - 12 * t && dist <= 1408 && (speed <= 6400 - 12 * t || dist <= 512);
        bool nearTop = speed < p->topSpeed && dist <= 1152 && (d8(bd, p->aimDir) > 32 || arrive <= 6400 - 12 * t);
        if (nearSlow || nearTop) {
            // Once a close-in phase is running the gait is fixed at 2; actChaseMoveMode is asked
            // only in phase 0 at a moderate pace.
            if (speed > 4608 - 12 * t || ph != 0)
                p->runGait = 2;
            else
                p->runGait = static_cast<uint16_t>(actChaseMoveMode(p, dist, speed, faceDir, runDir, autoRun));
            return;
        }
        if (speed < 6400 - 12 * t && lineTurn > 4095 && ph != 0 && ballObject.speed < p->topSpeed) {
            p->runGait = 2;
            return;
        }
    }
    // The case left over, which includes phase 3 at a high pace, since the block above is skipped
    // for it.
    p->runGait = 0;
}
