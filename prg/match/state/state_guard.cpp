// Action state 26: a defender guarding his goal line beside a post at a
// corner.  He walks back to his place on the line, turns to the ball and
// waits; a ball coming through the goal mouth close to him gets a blocking
// motion timed to meet it on the line.  State 29: an attacker's short run
// toward the corner of the goal line he attacks, on the far side from the
// pass's meet point.
#include <cmath>
#include <cstdlib>

#include "prg/match/ball/body.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/points.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state/st_setpiece.h"
#include "prg/motion/locomotion.h"
#include "prg/match/core/act_states.h"

using namespace stb;

namespace {

// Keeps a defender at a place on his goal line and starts a block when the predicted ball path
// crosses that line near him. actStateGuardPost works out the place afresh each frame from
// scratchB, which holds its signed z. Sub-state 0 walks there, 1 and 3 wait, 2 plays the block,
// and 4 hurries a motion along before waiting. waitFrames links them: at 0 it ends a wait, but in
// sub-state 2 it holds the block back until it is 0. The attacker's run at the end is a separate
// state that shares only the small helpers.
int32_t gSign(const PlayerObject *p) { return p->side ? -1 : 1; }
// Scales a height given for a 183 cm player and negates it, since up is negative: for 170 cm, 384
// becomes -356.
int32_t gHeight(const PlayerObject *p, int32_t k) { return -(actHeightCm(p) * k / 183); }
bool gPlayOn() { return mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY; }
void toPlay(PlayerObject *p) { enter(p, ACT_ST_RUN_TO_TARGET, 0); }

// His place on the line: beside the post, a little into the pitch outside it.
void guardPlace(const PlayerObject *p, float *x, float *z)
{
    float s = float(gSign(p));
    *z = float(p->act.scratchB);
    *x = -13433.0f * s;
    float az = std::fabs(*z);
    // Outside 939 he is moved into the pitch by the excess, up to 128. For side 0, z 1000 gives x
    // -13433 + 61 = -13372.
    if (az > 939.0f)
        *x += (az - 939.0f < 128.0f ? az - 939.0f : 128.0f) * s;
}

void returnToPlace(PlayerObject *p, int32_t A, float px, float pz)
{
    motStepForward(p->motion.get());
    int32_t D = tI(std::sqrt(float(distSqTo(p, px, pz))));
    // The walk also ends early when the ball moves well away from aimDir or the keeper has it. He
    // then waits half a second from wherever he stands.
    if (d8(ballObject.direction, p->aimDir) >= 80 || D < 160 || matchState.keeperHoldsBall) {
        p->actSub = 1;
        p->waitFrames = uint8_t(gameSettings.frameRate / 2);
        return;
    }
    int32_t dir = angleTo(p, px, pz);
    int32_t v = tI(float(D) * gameSettings.speedDivisor);
    if (D < 512) {
        // The last 512 units are stepped facing the ball. The full run is kept for long distances
        // with the ball far off, and needs the reach point set first.
        actRunStep(p, dir, A, v, D);
    } else if (D >= 1024 && p->ballDistSq > 1536u * 1536u) {
        actReachPointSet(px, 0.0f, pz);
        actRunToBallPoint(p, p->topSpeed, 1, 0);
    } else {
        motMovePlayerLimited(p, uint16_t(dir), uint16_t(A), v, D);
    }
}

// Sub-state 2; true when he was sent for the loose ball (the frame ends).
bool blocking(PlayerObject *p)
{
    // blockTrigger may set a short delay. Until it has run out the clip is not advanced, though
    // the caller still moves him.
    if (p->waitFrames != 0)
        return false;
    if (actGoForLooseBallLate(p))
        return true;
    p->ballTouchState = 0;
    MotionInstance *mi = p->motion.get();
    motStepForward(mi);
    if (mi->motionId == 580 && pastKeyFrame(p)) {
        p->turnStep = uint16_t(actTurnPerFrame(p, 90));
        p->facing = uint16_t(p->facing - sense(p) * int16_t(p->turnStep));
    }
    motApplyMotionSpeed(p);
    // Leaving the state here does not skip the body hit below, so the ball can still strike him on
    // the last frame.
    if (finished(p)) {
        motBlendTo(mi, MOT_ID_REST, 0.0f, 8);
        p->speed = 0;
        enter(p, mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL ? ACT_ST_CELEBRATION : ACT_ST_RUN_TO_TARGET, 0);
    }
    // The three draws are taken in this order on every build: as call
    // arguments their order would be left to the compiler.
    int32_t dir = p->facing + mtRandomSigned(0x1800);
    int32_t lift = mtRandomSigned(4);
    lift -= mtRandom(tI(std::fabs(ballObject.vertSpeed)) / 188);
    ballBodyHit(p, BODY_SET_ALL, dir, 0, lift, 0);
    return false;
}

void spedUp(PlayerObject *p)
{
    MotionInstance *mi = p->motion.get();
    if (gPlayOn()) {
        float clip = motGetClipRate(mi->motionId);
        // The rate is reset from the clip each frame, so the factors below do not multiply up. The
        // first frame in play jumps to the sync end at 1.5 and blends over the jump; later frames
        // run at 1.3.
        mi->rate = clip;
        float w = motRecTime(mi->record.syncEnd);
        if (mi->time < w) {
            mi->time = w;
            mi->rate = clip * 1.5f;
            motBlendSelf(mi, 4);
        } else {
            mi->rate = clip * 1.3f;
        }
    }
    motStepForward(mi);
    if (!gPlayOn())
        motLoopCycle(mi);
    motApplyMotionSpeed(p);
    if (motIsAtFrame(mi, 60.0f)) {
        motChainNext(mi);
        motBlendSelf(mi, 8);
        p->speed = 0;
        p->actSub = 1;
    }
}

// The guard step of sub-states 1 and 3; true when he left the state.
bool guardStep(PlayerObject *p, int32_t A)
{
    bool timed = p->actSub == 3;
    // ballAngle points from him to the ball, so 112 or more means it is coming almost straight at
    // him. A ball above about head height extends the timed wait, and one near the ground ends it
    // at once. At 183 cm the limits are -496 and -96.
    if (timed && d8(ballObject.direction, p->ballAngle) >= 112) {
        if (ballObject.posY < float(gHeight(p, 544) + 48))
            p->waitFrames = uint8_t(p->waitFrames + 1);
        else if (ballObject.posY >= float(gHeight(p, 96)))
            p->waitFrames = 0;
    }
    bool far = std::fabs(ballObject.predX[0]) >= 13305.0f;
    if (p->waitFrames == 0) {
        toPlay(p);
        return true;
    }
    motStepForward(p->motion.get());
    int32_t face;
    if (ballObject.contactKind == 3)
        face = p->aimDir;
    else if (far)
        face = p->ballAngle;
    else
        face = d8(A, ballObject.direction) <= 103 ? p->aimDir : p->ballAngle;
    // With the ball near a goal line he turns at once and the brake step is not called. Otherwise
    // he has to finish braking first.
    if (far || actBrakeStep(p, 0))
        actTurnToFace(p, face);
    int32_t ph = mtPhaseGet(MT_LEVEL_PHASE);
    if (!timed && (ph == MT_PHASE_FOUL || ph == MT_PHASE_GOAL || ph == MT_PHASE_GOAL_KICK ||
                   ph == MT_PHASE_PERIOD_END || ph == MT_PHASE_OFFSIDE)) {
        toPlay(p);
        return true;
    }
    if (p->cpuCapable == 0) {
        enter(p, ACT_ST_FREE_RUN, 0);
        return true;
    }
    bool owned = matchState.ballOwnerId != 0 && matchState.ballOwnerId != p->id;
    // Ownership is tested only in the untimed wait, so the same owner does not restart the 60
    // frames again and again. Two guards on one side do restart them each frame.
    if ((!timed && owned) || actCountSideInState(p->side, ACT_ST_GUARD_POST) >= 2) {
        p->waitFrames = 60;
        p->actSub = 3;
    } else if (ballObject.contactKind == 3 || ballObject.contactKind == 4) {
        // The count is a byte, so three seconds fit only up to a frame rate of 85; 50 gives 150.
        p->waitFrames = uint8_t(3 * gameSettings.frameRate);
    } else {
        if (p->ballDistSq >= 8192u * 8192u || matchState.keeperHoldsBall) {
            toPlay(p);
            return true;
        }
        // This repeats each frame, so the wait of the player in focus shrinks fast: 25, 18, 13, 9,
        // 6, 4, 3, 2, 1, 0 from this step alone. That is why zero is tested again below.
        if (matchState.padFocusId[p->side ? 1 : 0][0] == p->id)
            p->waitFrames = uint8_t(p->waitFrames * 3 / 4);
        if (std::fabs(ballObject.posX) > 9241.0f && (gameSettings.matchFrame & 1))
            p->waitFrames = uint8_t(p->waitFrames + 1);
        if (p->waitFrames == 0) {
            toPlay(p);
            return true;
        }
    }
    if (d8(ballObject.direction, p->aimDir) <= 79) {
        const PlayerObject *k = actPlayerById(p->side ? 12 : 1);
        // With his keeper within about 939 of the goal line he stands wide at 811, otherwise he
        // covers nearer the middle at 313, on the same side of the goal. A change restarts the
        // walk, and the limit of 79 keeps the 80 test in returnToPlace from ending it at once.
        int32_t mag = k->posX * float(gSign(p)) < -12526.33f ? 811 : 313;
        int32_t place = p->act.scratchB < 0 ? -mag : mag;
        if (place != p->act.scratchB) {
            p->act.scratchB = place;
            p->actSub = 0;
        }
    }
    return false;
}

// The block motion for a ball at height y (negative up) passing n across.
uint16_t blockMotion(const PlayerObject *p, float y, float N)
{
    if (y < float(gHeight(p, 384)))
        return N > 111.0f ? 580 : 579;
    if (y < float(gHeight(p, 256)))
        return N < 96.0f ? 578 : 6;
    if (y < float(gHeight(p, 128)))
        return N <= 95.0f ? 583 : N < 256.0f ? 584 : 7;
    return N <= 95.0f ? 583 : N <= 191.0f ? 666 : N < 304.0f ? 665 : 7;
}

// The block trigger of sub-states 1, 3 and 4; true when he left the state.
bool blockTrigger(PlayerObject *p)
{
    int32_t n = actFramesForSpeed(24);
    // The ball must have travelled for a while since the touch, longer when it is fast: a speed of
    // 12288 asks for 7 frames before conversion to the frame rate.
    if (matchState.touchCount < actFramesForSpeed(ballObject.speed / 6144 + 5) || !gPlayOn())
        return false;
    int32_t ni = ballPredIndex(n);
    float line = std::fabs(p->posX) - 16.0f;
    if (!(std::fabs(ballObject.predX[ni]) > line && std::fabs(ballObject.predZ[ni]) < 1051.0f &&
          ballObject.predY[ni] > -736.0f))
        return false;
    if (std::fabs(p->posZ - ballObject.predZ[ni]) >= 504.0f || d8(p->facing, p->aimDir) > 16) {
        toPlay(p);
        return true;
    }
    int32_t g = 0;
    for (int32_t i = 0; i <= n; i++)
        if (std::fabs(ballObject.predX[ballPredIndex(i)]) >= line) {
            // Takes the last predicted frame before the ball reaches his line: if it first does so
            // at 7, g is 6. The check at n above guarantees that the loop finds one.
            g = i > 0 ? i - 1 : 0;
            break;
        }
    int32_t gi = ballPredIndex(g);
    float bx = ballObject.predX[gi], by = ballObject.predY[gi], bz = ballObject.predZ[gi];
    // How far across the ball passes him, to its fraction: the block's
    // reach bands are compared with the distance as it is.
    float N = std::fabs(p->posZ - bz);
    int32_t M = angleTo(p, bx, bz);
    int32_t side = int16_t(uint16_t(M - p->facing)) > 0 ? 1 : 0;
    uint16_t Q = blockMotion(p, by, N);
    int32_t U = 2 * int32_t(motGetClip(Q)->keyFrame);
    int32_t turn = 0;
    if (Q == 7) {
        float best = 1e30f;
        for (int32_t u = U; u <= U + 8; u += 2) {
            mtMotionContactPoint(p, Q, u, p->facing, side);
            // The contact point comes back through matchState, so it has to be read before another
            // call overwrites it.
            float diff = std::fabs(matchState.contactPointY - by);
            if (diff > best)
                break;
            best = diff;
            U = u;
        }
    } else if (Q == 580) {
        turn = actClipTurnPerFrame(580, 90);
    }
    // Too early: he keeps waiting until the clip's contact frame matches the ball's arrival. With
    // U at 10 he waits at g 14 and starts at g 11.
    if (U < g - 1)
        return false;
    MotionInstance *mi = p->motion.get();
    motStart(mi, Q, 0.0f);
    motBlendSelf(mi, 6);
    mi->mirror = uint8_t(Q == 6 || Q == 7 ? side : side ^ 1);
    p->waitFrames = 0;
    p->act.contactFrameEnd = uint8_t(U);
    p->actSub = 2;
    p->ballTouchState = 3;
    int32_t ms = mi->mirror ? -1 : 1;
    int32_t W = p->aimDir + (Q == 580 ? -1 : 1) * U * turn * ms;
    // Spreads the turn to W evenly over the frames before contact: 1000 units over 20 frames is 50
    // each. Motion 580 switches to its own turn after the key frame.
    p->turnStep = uint16_t(U != 0 ? int16_t(uint16_t(W - p->facing)) / U : 0);
    mtMotionContactPoint(p, Q, U, uint16_t(W), mi->mirror);
    int32_t travel = motDistanceToFrame(p, Q, 0.0f, float(U), mi->rate);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    // The whole distance to the ball, fraction included, sets the speed.
    float dist = std::sqrt((bx - cx) * (bx - cx) + (bz - cz) * (bz - cz));
    int32_t limit = mi->record.baseSpeed + 1024;
    // Scales the clip's own travel so that the contact point meets the ball at frame U, capped a
    // little above the base speed. A clip that does not travel takes the cap, which also avoids
    // dividing by zero.
    int32_t speed = travel != 0 ? tI(dist * gameSettings.speedDivisor * 256.0f / float(travel)) : limit;
    p->motionSpeed = speed < limit ? speed : limit;
    int32_t h = mtAngleTo(cx, cz, bx, bz);
    if (d8(h, p->facing) > 63)
        h = p->facing + (int16_t(uint16_t(h - p->facing)) > 0 ? 0x4000 : -0x4000);
    p->heading = uint16_t(h);
    bool hLeft = int16_t(uint16_t(p->heading - p->facing)) > 0, bLeft = int16_t(uint16_t(M - p->facing)) > 0;
    // If the contact point would have to move to one side while the ball is on the other, he goes
    // along W instead, after a delay of six and at reduced speed.
    if (hLeft != bLeft) {
        p->heading = uint16_t(W);
        p->waitFrames = 6;
        p->motionSpeed = mi->record.baseSpeed - 1536;
    }
    return false;
}

}  // namespace

void actStateGuardPost(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    p->ballTouchState = 3;
    int32_t A = angleToPred(p, 0);
    float px, pz;
    guardPlace(p, &px, &pz);
    switch (p->actSub) {
    case 0: returnToPlace(p, A, px, pz); break;
    case 1:
    case 3:
        if (!guardStep(p, A))
            blockTrigger(p);
        break;
    case 2:
        // He is already in another state for the loose ball, so the move and goal frame steps are
        // left out.
        if (blocking(p))
            return;
        break;
    case 4:
        spedUp(p);
        blockTrigger(p);
        break;
    default: toPlay(p); break;
    }
    mtPlayerMoveStep(p);
    actGoalFrameCollide(p);
}

void actStateRunToCornerFlag(PlayerObject *p)
{
    mtPlayerMotionFlagSet(p->id, 1);
    p->ballTouchState = 2;
    motStepForward(p->motion.get());
    float z = static_cast<float>(matchState.passTargetZ) < p->posZ ? 8729.0f : -8729.0f;
    actReachPointSet(13465.0f * float(gSign(p)), 0.0f, z);
    actRunToBallPoint(p, p->topSpeed, 0, 0);
    mtPlayerMoveStep(p);
    // His target follows him, so on leaving he is not drawn back to an older one. He leaves 128
    // units short of the goal line, or sooner if the ball is not free.
    p->targetX = p->posX;
    p->targetZ = p->posZ;
    if (actBallNotFree(p) || p->posX * float(gSign(p)) >= 13337.0f)
        toPlay(p);
}
