// The ball object and the ball state step.
//
// Integer divisions truncate toward zero and float-to-integer conversions
// truncate; float arithmetic is single precision in the order written, since
// the truncations decide the integer speeds.  The step is the same code for
// the real ball and the prediction, so the predicted path is exact.
#include "prg/match/ball/ball.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "prg/match/services/ball_svc.h"
#include "prg/match/ball/boards.h"
#include "prg/match/core/frame_rate.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/kick.h"
#include "prg/match/record/match_random.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/motion/pose.h"

BallObject ballObject;

static constexpr float BALL_GROUND = -28.0f;
static constexpr float BALL_TWO_PI = 6.28318530717958647692f;

static int32_t trunc32(float v) { return static_cast<int32_t>(v); }

static int32_t imin(int32_t a, int32_t b) { return a < b ? a : b; }

int32_t ballPredIndex(int32_t k) { return k < 0 ? 0 : k >= BALL_PRED_FRAMES ? BALL_PRED_FRAMES - 1 : k; }

void ballFieldsLoad(BallFields &f)
{
    const BallObject &b = ballObject;
    f.spin = b.spin;
    f.speed = b.speed;
    f.vertSpeed = b.vertSpeed;
    f.curveCount = b.curveCount;
    f.curveSide = b.curveSide;
    f.state = b.state;
    f.direction = b.direction;
    f.spare = 0;
    f.posX = b.posX;
    f.posY = b.posY;
    f.posZ = b.posZ;
}

void ballFieldsStore(const BallFields &f)
{
    BallObject &b = ballObject;
    b.spin = f.spin;
    b.speed = f.speed;
    b.vertSpeed = f.vertSpeed;
    b.curveCount = f.curveCount;
    b.curveSide = f.curveSide;
    b.state = f.state;
    b.direction = f.direction;
    b.posX = f.posX;
    b.posY = f.posY;
    b.posZ = f.posZ;
}

void ballResetToCentre() { ballRestAt(0.0f, 0.0f); }

void ballRestAt(float x, float z)
{
    BallObject &b = ballObject;
    b.active = 1;
    b.posX = b.scratch.posX = x;
    b.posY = b.scratch.posY = BALL_GROUND;
    b.posZ = b.scratch.posZ = z;
    b.speed = 0;
    b.velX = b.vertSpeed = b.velZ = 0.0f;
    b.state = BALL_REST;
    for (int32_t k = 0; k < BALL_PRED_FRAMES; k++) {
        b.predX[k] = b.posX;
        b.predY[k] = b.posY;
        b.predZ[k] = b.posZ;
        b.predSpeed[k] = b.speed;
    }
    if (mtNet.isActive())
        mtBallSvc.netBallTrackSet(b.posX, b.posY, b.posZ);
}

// ---------------------------------------------------------------------------
// Model spin (drawing only).

// Angle16 to radians, wrapped to a half turn either side.
static float angleRadians(int32_t a)
{
    float t = static_cast<float>(a) / 65536.0f;
    t -= std::floor(t);
    if (t > 0.5f)
        t -= 1.0f;
    return t * BALL_TWO_PI;
}

void ballModelSpin(uint8_t model, int32_t tilt, int32_t direction, int32_t roll)
{
    // Axis (0, 0, 1) turned by the tilt about x, then by -direction about y.
    float a = angleRadians(tilt);
    float d = angleRadians(-direction);
    float ax = 0.0f, ay = -std::sin(a), az = std::cos(a);
    float bx = ax * std::cos(d) + az * std::sin(d);
    float bz = -ax * std::sin(d) + az * std::cos(d);
    float half = static_cast<float>(roll) / 10240.0f * 0.5f;
    float s = std::sin(half);
    const float q[4] = {bx * s, ay * s, bz * s, std::cos(half)};
    MotQuat r = motQuatMul(MotQuat{q[0], q[1], q[2], q[3]},
                           MotQuat{ballOrientation[0], ballOrientation[1], ballOrientation[2], ballOrientation[3]});
    float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    if (len > 0.0f) {
        ballOrientation[0] = r.x / len;
        ballOrientation[1] = r.y / len;
        ballOrientation[2] = r.z / len;
        ballOrientation[3] = r.w / len;
    }
    mtBallSvc.modelRotate(model, q);
}

float ballOrientation[4] = {0.0f, 0.0f, 0.0f, 1.0f};

void ballOrientationReset()
{
    static const float identity[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    ballOrientationSet(identity);
}

void ballOrientationSet(const float q[4])
{
    for (int k = 0; k < 4; k++)
        ballOrientation[k] = q[k];
    mtBallSvc.modelOrientationSet(q);
}

// Swerve tilt t and its axis tilt a shared by flight and roll.
static void spinTilt(const BallFields &f, int32_t *tilt, int32_t *t)
{
    *t = 0;
    *tilt = 0;
    if (f.curveCount == 0)
        return;
    *t = 240000 / f.curveCount;
    *tilt = f.spin != 0 ? imin(2 * *t, 15000) : 15000;
    if (f.curveSide == 0)
        *tilt = -*tilt;
}

static void modelSpinFlight(const BallFields &f)
{
    int32_t a, t;
    spinTilt(f, &a, &t);
    int32_t r;
    if (f.curveCount != 0) {
        float s = static_cast<float>(f.spin), tt = static_cast<float>(t);
        r = f.spin != 0 ? trunc32(std::sqrt(s * s + tt * tt)) : t;
    } else {
        r = std::abs(f.spin);
    }
    if (f.spin > 0) {
        a = -a;
        r = -r;
    }
    ballModelSpin(ballObject.model, a, f.direction, r);
}

static void modelSpinRoll(const BallFields &f)
{
    int32_t a, t;
    spinTilt(f, &a, &t);
    int32_t r = f.spin == 0 && f.curveCount != 0 ? t : f.spin;
    if (f.spin > 0)
        a = -a;
    ballModelSpin(ballObject.model, a, f.direction, -r);
}

// ---------------------------------------------------------------------------
// The step.

struct StepCtx {
    int32_t predicting;
    int32_t n;      // frames covered
    float   h;      // frame factor of movement (n, or n / pace on a network client)
};

static void noLanding()
{
    matchState.landingX = BALL_NO_LANDING;
}

static void advance(BallFields &f, const StepCtx &c)
{
    float div = gameSettings.speedDivisor;
    f.posX += static_cast<float>(mtCosMul(f.direction, f.speed)) / div * c.h;
    f.posZ += static_cast<float>(mtSinMul(f.direction, f.speed)) / div * c.h;
}

// Bounce: grip, lost speed, rebound, swerve kick and the spin exchange.
static void bounce(BallFields &f, const StepCtx &c)
{
    if (!c.predicting) {
        matchState.landingX = BALL_NO_LANDING;
        matchState.landingPubX = BALL_NO_LANDING;
    }
    // Grip.  At vertSpeed -1 the quotient divides by zero: a moving ball
    // then takes the full grip of any large quotient, a still one none.
    float q = std::fabs(f.vertSpeed + 1.0f);
    int32_t e;
    if (q == 0.0f) {
        e = f.speed > 0 ? 28 : 0;
    } else {
        float ratio = static_cast<float>(f.speed) / q;
        e = ratio >= 14.0f ? 28 : imin(2 * trunc32(ratio), 28);
    }
    if (ballPitchWet())
        e += 2;

    int32_t s0 = f.speed;
    f.speed -= (40 - e) * f.speed / 256;
    if (f.vertSpeed > 6016.0f) {
        int32_t r = trunc32(static_cast<float>(trunc32(f.vertSpeed - 6016.0f)) * 0.8f);
        r = imin(r, 4 * f.speed / 10);
        f.speed -= r;
    }
    if (f.vertSpeed < 9024.0f)
        f.vertSpeed = -f.vertSpeed * 152.0f / 256.0f;
    else
        f.vertSpeed = -(f.vertSpeed - 9024.0f) * 184.0f / 256.0f - 5358.0f;
    f.posY = BALL_GROUND;

    if (f.curveCount != 0) {
        int32_t k = 0xc000 / f.curveCount;
        int32_t u = f.speed <= 16384 ? static_cast<int32_t>(static_cast<int64_t>(20480 - f.speed) * k / 6144)
                                     : k / ((f.speed - 12288) / 4096);
        u = imin(u, 0xc000);
        f.direction = static_cast<uint16_t>(f.curveSide ? f.direction + u : f.direction - u);
        // Saturates: a wrap to a small divisor would swerve hard.
        f.curveCount = static_cast<uint16_t>(f.curveCount > 0xffff - 64 ? 0xffff : f.curveCount + 64);
    }

    int32_t half = f.speed / 2;
    int64_t m = (static_cast<int64_t>(half) - f.spin) / 8;
    int64_t t = (68 - e) / 2 * m * m / 512 / 28;
    if (f.spin >= half)
        f.speed = static_cast<int32_t>(f.speed + t);
    else
        f.speed = static_cast<int32_t>(f.speed - t);

    f.vertSpeed -= static_cast<float>(48 * (static_cast<int64_t>(s0) - f.speed) / 256);
    int64_t spinNew = 8 * static_cast<int64_t>(f.spin) / 10 + (f.speed / 2) / 2 + 1024;
    f.spin = static_cast<int32_t>(spinNew < f.speed / 2 ? spinNew : f.speed / 2);
    if (!c.predicting)
        mtBallSvc.cameraCueSet(0);
    if (f.speed < 0) {
        f.direction = static_cast<uint16_t>(f.direction + 0x8000);
        f.speed = -7 * f.speed / 10;
        f.spin = -4 * f.spin / 10;
    }
    if (f.vertSpeed > -1128.0f) {
        f.vertSpeed = 0.0f;
        f.state = BALL_ROLL;
    }
}

static void gravityAndLift(BallFields &f, const StepCtx &c)
{
    // A lift is a vertical speed in steps of 188; the factor back is the
    // written 0.005319149, not 1 / 188: at single precision the two truncate
    // differently (lift 4 gives g 3 here, 4 with a true division).
    int32_t g = std::abs(trunc32(f.vertSpeed * 0.005319149f));
    if (g < 2)
        g = 2;
    float sp = static_cast<float>(f.speed);
    float lift = static_cast<float>(f.spin) * sp / gameSettings.ballLiftDivisor * sp / 24576.0f;
    int32_t fall = static_cast<int32_t>(65536LL * g / (360LL * g - 360));
    f.vertSpeed += (lift + static_cast<float>(fall)) * static_cast<float>(c.n);
}

static void airDrag(BallFields &f, const StepCtx &c)
{
    float sp = static_cast<float>(f.speed);
    int32_t S = trunc32(std::sqrt(sp * sp + f.vertSpeed * f.vertSpeed));
    float div = gameSettings.ballDragDivisor;
    float n = static_cast<float>(c.n);
    if (f.speed > 14336) {
        float v = static_cast<float>((S - 14336) / 3 + 14336);
        f.speed = trunc32(sp - v * sp / div * n);
    } else {
        f.speed = trunc32(sp - static_cast<float>(S) * sp / div * n);
        if (f.speed < 0)
            f.speed = 0;
    }
    f.vertSpeed -= static_cast<float>(S) / div * f.vertSpeed * c.h;
}

static void stepFlight(BallFields &f, const StepCtx &c)
{
    if (f.curveCount != 0) {
        int64_t d = static_cast<int64_t>(c.n) * f.speed * 2048 / (static_cast<int64_t>(f.curveCount) * 28672);
        f.direction = static_cast<uint16_t>(f.curveSide ? f.direction + d : f.direction - d);
    }
    advance(f, c);
    f.posY += f.vertSpeed / gameSettings.speedDivisor * c.h;
    if (!c.predicting)
        modelSpinFlight(f);
    bool lands = (f.vertSpeed > 0.0f && f.posY >= BALL_GROUND - c.h * f.vertSpeed / 1024.0f) || f.posY > BALL_GROUND;
    if (lands)
        bounce(f, c);
    else
        gravityAndLift(f, c);
    airDrag(f, c);
}

static void stepRoll(BallFields &f, const StepCtx &c)
{
    for (int32_t i = 0; i < c.n; i++) {
        f.speed = trunc32(static_cast<float>(f.speed) - static_cast<float>(f.speed - f.spin) * 0.010416667f);
        f.spin += f.speed / 16 + 512;
    }
    advance(f, c);
    if (!c.predicting) {
        modelSpinRoll(f);
        if (f.curveCount != 0 && f.curveCount != 0xffff)
            f.curveCount += 1;
        f.vertSpeed = 0.0f;
        f.posY = f.speed > 6144 ? BALL_GROUND - static_cast<float>(mtRandom(10)) : BALL_GROUND;
        noLanding();
    } else {
        f.posY = BALL_GROUND;
        f.curveCount = 0;
    }

    float sp = static_cast<float>(f.speed);
    float roll = mtRollDivisor();
    if (f.speed > 16384) {
        f.speed = trunc32(sp - sp / roll * c.h);
    } else {
        float d = roll - sp / 288.0f;
        if (d < 2.0f)
            f.speed = trunc32(sp - c.h * sp * 0.5f);
        else
            f.speed = trunc32(sp - sp * c.h / d);
    }
    int32_t v = f.speed <= 14336 ? f.speed : (f.speed - 14336) / 3 + 14336;
    float vf = static_cast<float>(v);
    f.speed = trunc32(static_cast<float>(f.speed) - vf * vf / gameSettings.ballDragDivisor * c.h);
    if (f.spin > f.speed)
        f.spin = f.speed;
    if (f.speed < 256)
        f.state = BALL_REST;
}

// ---------------------------------------------------------------------------
// Reuse of predicted steps.  These two functions must follow the step: the
// key names every outside value a predicting step reads (see advance,
// bounce, gravityAndLift, airDrag, stepRoll), the comparison every field.

static uint32_t floatBits(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

bool ballPredictStepKey(const BallFields &f, BallStepKey *key)
{
    if (f.state == BALL_HANDS || mtNet.isActive())
        return false;
    key->speedDivisor = floatBits(gameSettings.speedDivisor);
    key->liftDivisor = floatBits(gameSettings.ballLiftDivisor);
    key->dragDivisor = floatBits(gameSettings.ballDragDivisor);
    key->rollDivisor = floatBits(mtRollDivisor());
    key->wet = ballPitchWet();
    return true;
}

bool ballStepKeysEqual(const BallStepKey &a, const BallStepKey &b)
{
    return a.speedDivisor == b.speedDivisor && a.liftDivisor == b.liftDivisor && a.dragDivisor == b.dragDivisor &&
           a.rollDivisor == b.rollDivisor && a.wet == b.wet;
}

bool ballPredictStepSame(const BallFields &a, const BallFields &b)
{
    // Floats by their bits: 0 and -0 move the same but are different bits.
    bool rest = a.spin == b.spin && a.speed == b.speed && floatBits(a.vertSpeed) == floatBits(b.vertSpeed) &&
                a.curveSide == b.curveSide && a.state == b.state && a.direction == b.direction &&
                a.spare == b.spare && floatBits(a.posX) == floatBits(b.posX) &&
                floatBits(a.posZ) == floatBits(b.posZ);
    if (!rest)
        return false;
    // A predicting roll sets the height and the swerve before reading either,
    // so the real ball's random hop and swerve count do not matter to it.
    if (a.state == BALL_ROLL)
        return true;
    return a.curveCount == b.curveCount && floatBits(a.posY) == floatBits(b.posY);
}

// 255 (nobody) reads as actor 1; so does an id past the actors.
static PlayerObject *actorOr1(uint8_t id)
{
    return &motPlayers[id < MOT_ACTOR_COUNT ? id : 1];
}

// The hand point of the holder's motion, blended with the faded-out clip
// while a catch or a throw motion cross-fades.
static void handPoint(const PlayerObject *holder, float out[3])
{
    const MotionInstance *mi = holder->motion.get();
    mtMotionHandPoint(holder, mi->motionId, mi->time, holder->facing, mi->mirror);
    out[0] = matchState.contactPointX;
    out[1] = matchState.contactPointY;
    out[2] = matchState.contactPointZ;
    if (mi->fading && (mi->motionId == 429 || mi->motionId == MOT_ID_GK_KICK)) {
        mtMotionContactPoint(holder, mi->fadeMotionId, trunc32(mi->fadeTime), mi->fadeFacing, mi->fadeMirror);
        float w = 2.0f * mi->fadeWeight;
        float fw = w < 1.0f ? w : 1.0f;
        out[0] = fw * out[0] + (1.0f - fw) * matchState.contactPointX;
        out[1] = fw * out[1] + (1.0f - fw) * matchState.contactPointY;
        out[2] = fw * out[2] + (1.0f - fw) * matchState.contactPointZ;
        matchState.contactPointX = out[0];
        matchState.contactPointY = out[1];
        matchState.contactPointZ = out[2];
    }
}

static void stepHands(BallFields &f, PlayerObject *holder)
{
    int team = holder->team & 1;
    matchState.sideDefending[team] = 0;
    matchState.sideDefending[team ^ 1] = 1;
    f.direction = holder->facing;
    f.speed = holder->speed;
    f.vertSpeed = 0.0f;
    f.spin = 0;
    ballContactKindSet(0);
    matchState.ballOwnerId = matchState.ballHolderId;
    matchState.ballRefPlayerId = matchState.ballOwnerId;
    mtBallSvc.cameraCueSet(0);
    matchState.landingX = BALL_NO_LANDING;
    matchState.landingPubX = BALL_NO_LANDING;

    float p[3];
    handPoint(holder, p);
    uint16_t motion = holder->motion->motionId;
    if (motion == 0 || motion == 114 || motion == 709 || motion == MOT_ID_TRICK_CARRY) {
        f.posY = BALL_GROUND;
        return;
    }
    uint8_t hf = ballObject.handFrames;
    if (hf <= 6) {
        float k = static_cast<float>(7 - hf);
        f.posX = (k * f.posX + p[0]) / (k + 1.0f);
        f.posY = (k * f.posY + p[1]) / (k + 1.0f);
        f.posZ = (k * f.posZ + p[2]) / (k + 1.0f);
    } else {
        f.posX = p[0];
        f.posY = p[1];
        f.posZ = p[2];
    }
    if (hf < 32)
        ballObject.handFrames = static_cast<uint8_t>(hf + 1);
}

void ballStateStep(int32_t predicting, BallFields &f, PlayerObject *holder, int32_t subSteps)
{
    StepCtx c;
    c.predicting = predicting;
    c.n = subSteps > 0 ? subSteps : 1;
    c.h = static_cast<float>(c.n);
    bool netClient = mtNet.isActive() && !mtNet.isHost() && !mtBallSvc.netPaused();
    if (netClient) {
        c.h = static_cast<float>(c.n) / mtBallSvc.netPaceFactor();
        if (f.state == BALL_HANDS && !holder) {
            uint8_t last = matchState.lastTouchers[0];
            holder = actorOr1(last);
            // The owner is the holder found, so an empty history names actor
            // 1 rather than 255, which the contact pass reads as no owner.
            if (predicting && matchState.ballOwnerId == 0)
                matchState.ballOwnerId = holder->id;
        }
    }

    switch (f.state) {
    case BALL_FLIGHT:
        stepFlight(f, c);
        break;
    case BALL_ROLL:
        stepRoll(f, c);
        break;
    case BALL_HANDS:
        if (predicting) {
            // The predicted ball leaves the hands rolling.
            f.state = BALL_ROLL;
            f.direction = actorOr1(matchState.ballOwnerId)->heading;
            stepRoll(f, c);
        } else if (holder) {
            stepHands(f, holder);
        }
        // A real ball in the hands with no holder is left where it is: the
        // callers keep state 3 only while a keeper holds it.
        break;
    case BALL_TOUCHED:
        if (!predicting && ballObject.predSpeed[0] != 0)
            ballModelSpin(ballObject.model, 0, f.direction, -f.spin);
        f.state = f.vertSpeed == 0.0f && f.posY >= -36.0f ? BALL_ROLL : BALL_FLIGHT;
        break;
    default:
        f.speed = 0;
        f.vertSpeed = 0.0f;
        f.posY = BALL_GROUND;
        break;
    }
}

void ballStep(int32_t predicting, BallFields &f, PlayerObject *holder, int32_t subSteps)
{
    ballStateStep(predicting, f, holder, subSteps);
}

void ballStepReal(PlayerObject *holder, int32_t subSteps)
{
    BallFields f;
    ballFieldsLoad(f);
    ballStep(0, f, holder, subSteps);
    ballFieldsStore(f);
}
