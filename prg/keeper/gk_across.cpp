// Moving across for a ball that passes in front of the keeper inside his
// area (a cross, or a shot going across the goal): a quick side step, a
// throw across (147), or a meeting point for the reaction save (137).
#include <cmath>

#include "prg/keeper/gk_local.h"
#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/match/core/act_states.h"

using namespace gk;

// Decides whether the keeper goes for a ball crossing in front of him, and starts the matching
// action. gkTryMeetPassingBall runs a chain of refusals on the predicted ball and on where the
// keeper's present velocity will take him. It writes to the keeper only once a way of meeting the
// ball is chosen, so a return of 0 leaves him to other actions. Angles are 16-bit and wrap round.
static uint16_t a16(int32_t a) { return static_cast<uint16_t>(a & 0xffff); }
// Answers 1 when a lies 0 to 0x8000 ahead of b, counted round the circle: 0x0100 against 0xFF00
// differs by 0x0200 and gives 1, while the swapped pair gives 0.
static uint8_t sideOf(int32_t a, int32_t b) { return static_cast<uint8_t>(static_cast<uint16_t>(a - b) <= 0x8000); }

// Looks for the first step from 2 to 15 at which the line from the moving keeper to the ball's
// next point agrees with the ball's line to the goal centre or with its direction of travel. The
// answer 16 means that none was found.
int32_t gkFramesToPass(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    float gx = -13465.0f * static_cast<float>(sideSign(k));
    int32_t b = mtAngleTo(ballObject.posX, ballObject.posZ, gx, 0.0f);
    for (int32_t i = 2; i <= 15; i++) {
        // Beyond the goal line there is nothing more to look for, so the search ends with this
        // step.
        if (std::fabs(px(i)) > 13465.0f)
            return i;
        float fi = static_cast<float>(i);
        int32_t e = mtAngleTo(k->posX + fi * k->velX, k->posZ + fi * k->velZ, px(i + 1), pz(i + 1));
        if (ad(b, e) <= 64 || ad(ballDir(), e) < 64)
            return i;
    }
    return 16;
}

// The reaction window and the heights at which the ball is out of reach.
static bool meetWindowOk(PlayerObject *k, int32_t m)
{
    int32_t n = F(12);
    int32_t H = actScaleByHeight(k, -512);
    // A ball faster than 0x5000 that also passes the height test gets a later time limit, by 2 * n
    // instead of n.
    if (py(0) < static_cast<float>(H) && ballSpeed() > 0x5000) {
        if (!(tc() < T(k, 23) + 2 * n))
            return false;
    } else if (!(tc() < T(k, 23) + n)) {
        return false;
    }
    // The keeper does not go for a ball he was the last to touch.
    if (lastToucher() == k->id)
        return false;
    float ym = py(m);
    if (py(0) < -240.0f && ym < -880.0f)
        return false;
    if (ballSpeed() < 0x3000 && py(0) < -496.0f && ym < -624.0f)
        return false;
    if (ad(k->keeper.faceAngle, k->aimDir) > 64 || ad(k->facing, k->keeper.faceAngle) >= 64 ||
        ad(ballDir(), k->aimDir) <= 56)
        return false;
    return !(tc() >= 16 && ym < static_cast<float>(Y(k, 832, 180)));
}

// The quick side step across: a dive across (147) when running fast, else
// the step motions 413 or 412 into the reaction save's step (137, 32).
static int32_t quickStep(PlayerObject *k)
{
    MotionInstance *mi = k->motion.get();
    k->motionSpeed = k->speed;
    uint8_t side = sideOf(k->heading, k->keeper.faceAngle);
    // Speed picks one of three ways: above the first limit the throw across, below the second the
    // slow step, and between them the fast step, which also turns him to face the ball.
    if (k->speed > tired(k, 6400)) {
        k->keeper.diveSide = side;
        enter(k, ACT_ST_GK_SIDE_STEP, 0);
    } else {
        mi->mirror = side;
        if (k->speed < tired(k, 4352)) {
            motStart(mi, MOT_ID_GK_STEP_ACROSS_SLOW, 0.0f);
            enter(k, ACT_ST_GK_REACTION_SAVE, 32);
            // Leaves before the blend at the end, which only the other two ways get.
            return 1;
        }
        motStart(mi, MOT_ID_GK_STEP_ACROSS_FAST, 0.0f);
        k->facing = k->ballAngle;
        enter(k, ACT_ST_GK_REACTION_SAVE, 32);
    }
    motBlendSelf(mi, 6);
    return 1;
}

int32_t gkTryMeetPassingBall(PlayerObject *keeper)
{
    PlayerObject *k = keeper;
    int32_t m = F(11);
    if (!meetWindowOk(k, m))
        return 0;
    int32_t s = sideSign(k);
    float xm = px(m), ym = py(m), zm = pz(m);
    int32_t xi = trunc(xm), zi = trunc(zm);
    // The meeting point has to be near a goal: x 9305 is 4160 short of the line at 13465 and still
    // passes, 9304 does not.
    if (iabs(zi) > 5160 || iabs(xi) < 9305)
        return 0;
    // Multiplying by the side's sign lets one set of limits serve both ends of the pitch.
    float sxm = static_cast<float>(s) * xm;
    if (ym < static_cast<float>(Y(k, 640, 180)) && sxm >= -13401.0f && ballSpeed() < 0x2c00)
        return 0;
    // Refuses only when the ball is already past the goal line and will also be more than 191
    // units past it at the meeting time.
    if (!(static_cast<float>(s) * px(0) >= -13465.0f || sxm > -13657.0f))
        return 0;
    float d = static_cast<float>(gkFramesToPass(k)), mf = static_cast<float>(m);
    float pdx = k->posX + d * k->velX, pdz = k->posZ + d * k->velZ;
    float pmx = k->posX + mf * k->velX, pmz = k->posZ + mf * k->velZ;
    // Distances from where the keeper will be when the ball passes: dD to the meeting point, dE to
    // the ball's place one step later.
    int64_t dD = mtDistSq(trunc(pdx), trunc(pdz), xi, zi);
    int64_t dE = mtDistSq(trunc(pdx), trunc(pdz), trunc(px(m + 1)), trunc(pz(m + 1)));
    int32_t angB = mtAngleTo(k->posX, k->posZ, xm, zm);
    int32_t aB = ad(angB, ballDir());
    if (aB >= 64 || (dD > Q(k, 512, 180) && aB >= 48) || ad(k->keeper.faceAngle, ballDir()) <= 40 ||
        (ad(k->facing, k->heading) <= 32 && ad(k->facing, ballDir()) <= 24))
        return 0;
    if ((tc() >= T(k, 19) + 2 && dD > Q(k, 448, 183)) || dD > Q(k, 640, 183))
        return 0;
    int32_t c = ad(ballDir(), k->heading);
    uint16_t mot = motionOf(k);
    if (c >= 24 && c <= 104 && dD > Q(k, 256, 183) && mot != MOT_ID_GK_PENALTY_REACTION &&
        mot != MOT_ID_STAND_BRAKING_TARGET && k->keeper.stateWork > 384 && ad(angB, k->heading) >= 80 &&
        k->speed > 1536)
        return quickStep(k);
    bool rising = ballObject.vertSpeed > 0.0f;
    if ((rising || tc() > 24) && ym < static_cast<float>(Y(k, 704, 180)))
        return 0;
    // 0x40000 is 512 squared, so a meeting point 512 or more from the keeper's present place is
    // refused.
    if (distSqTo(k, xm, zm) >= 0x40000)
        return 0;
    // The ball comes nearer to him one step later, so meeting it now is accepted only if that
    // later point passes the height test.
    if (dD > dE && !(py(m + 1) < static_cast<float>(Y(k, 832, 180))))
        return 0;
    int32_t a = ad(k->keeper.faceAngle, ballDir());
    // The second way into the throw across: it needs only half of the tired(k, 6400) speed that
    // quickStep asks for, but much tighter angles.
    if (py(18) >= -592.0f && a >= 32 && a <= 80 && dD > 0x40000 && py(0) > -384.0f && k->speed >= tired(k, 6400) / 2 &&
        ad(k->facing, k->heading) <= 32 && ad(angB, k->heading) >= 80 && c < 96) {
        k->keeper.diveSide = sideOf(k->heading, k->keeper.faceAngle);
        enter(k, ACT_ST_GK_SIDE_STEP, 0);
        return 1;
    }
    int32_t back = ballDir() + 0x8000;
    // The facing to aim for lies between looking straight back along the ball's path and
    // faceAngle, turned by half their difference.
    int32_t F2 = a16(mtAngleTurnToward(back, k->keeper.faceAngle, mtAngleDiff(back, k->keeper.faceAngle) / 2));
    // The limit falls with tiredness, from 5760 at 0 to 4680 at 100. Above it he is running too
    // fast to turn that far.
    if (k->speed > (57600 - 108 * k->tiredness) / 10 && ad(k->facing, F2) >= 96)
        return 0;
    k->targetFacing = a16(F2);
    k->bumped = 0;
    k->keeper.diveSide = sideOf(angB, mtAngleTo(pmx, pmz, px(0), pz(0)));
    k->velY = 0.0f;
    // The meeting point, heading and delay are all filled in before the state is entered at step
    // 0, while quickStep enters the same state at 32 with its motion already started.
    k->keeper.meetX = static_cast<float>(xi);
    k->keeper.meetY = static_cast<float>(trunc(ym));
    k->keeper.meetZ = static_cast<float>(zi);
    k->keeper.targetHeading = a16(mtAngleTo(k->posX, k->posZ, xm, zm));
    k->keeper.reactFrames = static_cast<uint8_t>(gkReactionDelay(k));
    enter(k, ACT_ST_GK_REACTION_SAVE, 0);
    return 1;
}
