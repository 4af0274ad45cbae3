// Head look-at of the actors.  The geometry comes from the model layer
// through the model service; trigonometry stays in this file and nothing
// here feeds back into the match.
#include "prg/match/present/look_at.h"

#include <cmath>

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"

// Turns the heads and eyes of live, unculled actors toward a target, one step per call of
// mtLookAtFrame. For each actor lookFade updates the blend weight from the requested mode,
// lookTarget picks a point, lookAim turns it into limited yaw and pitch, and lookPose sends the
// head rotation and eye value to the model service. Progress between frames (kinds, weight,
// angles) is kept in the actor's MotionInstance, while mtLookAt holds the switches and the step
// size they share. mtLookAtInit must run first, as it fills the kind 3 rotation and the eye limit.
LookAtControl mtLookAt;

static const float PI = 3.14159265f;
static const float DEG = PI / 180.0f;
static const uint8_t FULL_WEIGHT = 80;

struct LookLimits {
    float yaw, pitchMax, speed;   // degrees, degrees, easing speed
};

// Kinds 1 and 7 aim at the ball through lookTarget's default case, so these limits are what sets
// them apart; kind 1 gets no upward pitch at all. The lower pitch limit, -30 degrees, is shared
// and sits in lookAim.
static LookLimits limitsOf(uint8_t kind)
{
    if (kind == 1)
        return {60.0f, 0.0f, 0.4f};
    if (kind == 7)
        return {60.0f, 20.0f, 0.5f};
    return {40.0f, 10.0f, 0.3f};
}

void mtLookAtInit()
{
    mtLookAt.lookAtOn = 0;
    mtLookAt.cameraLook = 0;
    // A 10 degree turn about z. Its first column (cos, sin, 0) is what aheadTarget takes as
    // forward, so kind 3 looks 10 degrees above the head's own axis.
    float c = std::cos(10.0f * DEG), s = std::sin(10.0f * DEG);
    const float rot[9] = {c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f};
    for (int32_t i = 0; i < 9; i++)
        mtLookAt.kind3Rot[i] = rot[i];
    mtLookAt.eyeLimit = std::cos(140.0f * DEG);
}

void mtModelNodeOverrideBind(int32_t actor) { mtMdl.overrideBind(actor); }

void mtAllModelNodeOverrideBind()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        mtModelNodeOverrideBind(a);
}

// Switching on also requests a snap, so the first frame takes full weight and final angles instead
// of fading. A step of 8 against a full weight of 80 makes later fades last ten frames. Both
// directions clear cameraLook, so mtCameraLookSet has to come after this call; the value is used
// only while look-at is off.
void mtLookAtEnable(int32_t on)
{
    mtLookAt.lookAtOn = on;
    mtLookAt.cameraLook = 0;
    if (on) {
        mtLookAt.lookAtRun = 1;
        mtLookAt.lookAtSnap = 1;
        mtLookAt.lookAtStep = 8;
    }
}

void mtCameraLookSet(int32_t value) { mtLookAt.cameraLook = value; }

// Only the value 1 suppresses: lookFade then treats the requested mode as 0, so a running look
// fades out instead of stopping at once.
void mtLookSuppressAll(uint8_t value)
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        motPlayers[a].motion->lookAux2 = value;
}

// The pending kind wins while fading in or holding. During a fade-out it is 0, and lookKind keeps
// the old target until the weight is gone.
uint8_t mtLookTargetKind(const MotionInstance *mi) { return mi->lookPendingKind ? mi->lookPendingKind : mi->lookKind; }

// Steps 1-4: the kind asked for, the snap and the fade.  0: the step ends
// (returning 0) here.
static int32_t lookFade(MotionInstance *mi, int32_t snap)
{
    uint8_t k = mi->lookAux2 == 1 ? 0 : mi->lookMode;
    if (snap) {
        mi->lookKind = mi->lookPendingKind = k;
        mi->lookWeight = k != 0 ? FULL_WEIGHT : 0;
    } else {
        // With the step stopped, weight and angles stay as they are; mtLookAtFrame still poses the
        // actor from them if the weight is not 0.
        if (!mtLookAt.lookAtRun || mtLookAt.lookAtStep == 0)
            return 0;
        bool move = true;
        if (mi->lookKind == 0 && mi->lookPendingKind == 0 && k == 0) {
            move = false;
        } else if (mi->lookKind != 0 && mi->lookPendingKind != 0 && k != 0) {
            // A held look changes target without a fade: the weight stays, and the easing in
            // lookAim carries the head across.
            mi->lookPendingKind = k;
            move = false;
        } else if (mi->lookKind == 0) {
            // The kind is latched when the fade-in starts. If the request drops to 0 midway, the
            // weight still climbs to full before the fade-out begins.
            if (mi->lookPendingKind == 0)
                mi->lookPendingKind = k;
        } else if (mi->lookPendingKind != 0) {
            // Moving the pending kind into lookKind marks a fade-out. New requests are then
            // ignored until the weight reaches 0 and both kinds are clear.
            mi->lookKind = mi->lookPendingKind;
            mi->lookPendingKind = 0;
        }
        if (move) {
            uint32_t step = mtLookAt.lookAtStep;
            if (mi->lookPendingKind == 0) {
                // Comparing before subtracting keeps the unsigned byte from wrapping when the step
                // is larger than what is left.
                if (mi->lookWeight <= step) {
                    mi->lookWeight = 0;
                    mi->lookKind = 0;
                } else {
                    mi->lookWeight = uint8_t(mi->lookWeight - step);
                }
            } else if (mi->lookWeight + step >= FULL_WEIGHT) {
                mi->lookWeight = FULL_WEIGHT;
                mi->lookKind = mi->lookPendingKind;
            } else {
                mi->lookWeight = uint8_t(mi->lookWeight + step);
            }
        }
    }
    if (mi->lookWeight == 0) {
        mi->lookYaw = mi->lookPitch = mi->eyeAngle = mi->eyeValue = 0.0f;
        return 0;
    }
    return 1;
}

// v in the frame whose rows are rot.
static void toFrame(const float rot[9], const float v[3], float out[3])
{
    for (int32_t r = 0; r < 3; r++)
        out[r] = rot[r * 3] * v[0] + rot[r * 3 + 1] * v[1] + rot[r * 3 + 2] * v[2];
}

static float ease(float a, float t, float speed, float s)
{
    float r = std::fabs(t - a) * 0.38197187f;
    if (r > 1.0f)
        r = 1.0f;
    float r2 = r * r;
    float f = (0.05f * r2 + speed * (1.0f - r2)) * s;
    if (f > 1.0f)
        f = 1.0f;
    return f * t + (1.0f - f) * a;
}

// Steps 6-10: the angles toward the target.
static int32_t lookAim(MotionInstance *mi, int32_t snap, const LookGeometry *g)
{
    const LookLimits lim = limitsOf(mtLookTargetKind(mi));
    float d[3] = {g->target[0] - g->headPos[0], g->target[1] - g->headPos[1], g->target[2] - g->headPos[2]};
    float v[3];
    toFrame(g->headRot, d, v);
    float Y = std::atan2(v[2], v[0]);
    float P = std::atan2(v[1], std::sqrt(v[0] * v[0] + v[2] * v[2]));

    float pMin = -30.0f * DEG, pMax = lim.pitchMax * DEG, yLim = lim.yaw * DEG;
    bool pitchOut = std::fabs(P) > 80.0f * DEG;
    float p = P < -80.0f * DEG ? pMin : P > 80.0f * DEG ? pMax : (P < pMin ? pMin : (P > pMax ? pMax : P));
    bool yawOut = std::fabs(Y) > 140.0f * DEG;
    float y = yawOut ? (Y < 0.0f ? -yLim : yLim) : (Y < -yLim ? -yLim : (Y > yLim ? yLim : Y));
    if (snap) {
        mi->lookYaw = y;
        mi->lookPitch = p;
        return 1;
    }
    float s = float(mtLookAt.lookAtStep) / 8.0f;
    if (!(pitchOut && P * mi->lookPitch < 0.0f))
        mi->lookPitch = ease(mi->lookPitch, p, lim.speed, s);
    // A target behind the head that crosses to the other side would swing the head all the way
    // round, so the yaw is held. At yaw -40, a target at 150 degrees changes nothing; returning 0
    // also makes lookPose keep the eye angle.
    if (yawOut && Y * mi->lookYaw < 0.0f)
        return 0;
    mi->lookYaw = ease(mi->lookYaw, y, lim.speed, s);
    return 1;
}

int32_t mtLookStep(MotionInstance *mi, int32_t snapByte, const LookGeometry *g)
{
    int32_t snap = mtLookAt.lookAtSnap || snapByte == 1;
    if (!lookFade(mi, snap))
        return 0;
    return lookAim(mi, snap, g);
}

// The weight byte becomes a curve that differs by direction: at weight 40 a fade-in gives 0.75 and
// a fade-out 0.25. Both reach 1 at full weight, so changing direction there causes no jump.
float mtLookFade(const MotionInstance *mi)
{
    if (mi->lookWeight == FULL_WEIGHT)
        return 1.0f;
    float d = float(mi->lookWeight) * 0.0125f;
    return mi->lookPendingKind ? 1.0f - (1.0f - d) * (1.0f - d) : d * d;
}

// Order is x, y, z, w, and the product applies b first, then a. The local result lets out be the
// same array as an input.
static void quatMul(const float a[4], const float b[4], float out[4])
{
    float r[4] = {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
                  a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
                  a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
                  a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
    for (int32_t i = 0; i < 4; i++)
        out[i] = r[i];
}

static void quatAxis(int32_t axis, float angle, float out[4])
{
    out[0] = out[1] = out[2] = 0.0f;
    out[axis] = std::sin(angle * 0.5f);
    out[3] = std::cos(angle * 0.5f);
}

// About x by the tilt, then about z by the pitch, then about y by -yaw.
void mtLookRotation(const MotionInstance *mi, float quat[4])
{
    float qx[4], qz[4], qy[4], t[4];
    // The tilt grows with both angles: pitch 10 and yaw 40 degrees give 10 * 40 / 90, about 4.4
    // degrees.
    quatAxis(0, mi->lookPitch * mi->lookYaw * 2.0f / PI, qx);
    quatAxis(2, mi->lookPitch, qz);
    quatAxis(1, -mi->lookYaw, qy);
    quatMul(qz, qx, t);
    quatMul(qy, t, quat);
}

static void quatToRows(const float q[4], float m[9])
{
    float x = q[0], y = q[1], z = q[2], w = q[3];
    const float r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),
                        2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),
                        2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y)};
    for (int32_t i = 0; i < 9; i++)
        m[i] = r[i];
}

// Step 5 of the pose: the eye angle toward the target in the turned head.
static void lookEye(MotionInstance *mi, int32_t full, const LookGeometry *g)
{
    float q[4], rot[9], d[3], v[3], w[3];
    mtLookRotation(mi, q);
    quatToRows(q, rot);
    for (int32_t i = 0; i < 3; i++)
        d[i] = g->target[i] - g->headPos[i];
    toFrame(g->headRot, d, v);
    // into the turned frame: the transpose of the look rotation
    for (int32_t r = 0; r < 3; r++)
        w[r] = rot[r] * v[0] + rot[3 + r] * v[1] + rot[6 + r] * v[2];
    float len = std::sqrt(w[0] * w[0] + w[2] * w[2]);
    // A target straight above or below has no sideways direction, so the division below must be
    // skipped.
    if (len == 0.0f) {
        if (full)
            mi->eyeAngle = 0.0f;
        return;
    }
    float u = w[0] / len, side = w[2] < 0.0f ? -1.0f : 1.0f;
    float a;
    if (u <= 0.0f) {
        // Past 140 degrees from the turned head the eye keeps its angle, so it does not flip sides
        // as the target passes behind. A full update still takes the 45 degree limit.
        if (!full && !(u > mtLookAt.eyeLimit))
            return;
        a = side * 45.0f * DEG;
    } else if (u >= 1.0f) {
        a = 0.0f;
    } else {
        a = std::acos(u);
        a = side * (a < 45.0f * DEG ? a : 45.0f * DEG);
    }
    if (full) {
        mi->eyeAngle = a;
    } else {
        float b = float(mtLookAt.lookAtStep) / 16.0f;
        if (b > 1.0f)
            b = 1.0f;
        mi->eyeAngle = (1.0f - b) * mi->eyeAngle + b * a;
    }
}

static void lookPose(int32_t actor, MotionInstance *mi, int32_t result, int32_t full, const LookGeometry *g)
{
    float c = mtLookFade(mi);
    float e = (1.0f - float(mi->lookAux1) / 255.0f) * c;
    // A weakened-away look leaves the animated head; the eyes still follow.
    if (e >= 0.0001f) {
        float neck = 0.0f;
        if (actor != 0 && mtMdl.lodGet(actor) < 2 && mi->lookPitch < 0.0f) {
            // The neck bends along with a downward look only: it reaches its full -10 degrees at
            // pitch -30, and pitch -15 gives -5.
            float b = -mi->lookPitch * 6.0f / PI;
            neck = (b < 1.0f ? b : 1.0f) * -10.0f * DEG;
        }
        float q[4];
        mtLookRotation(mi, q);
        mtMdl.headOverrideSet(actor, q, neck, e);
    }
    if (result == 1)
        lookEye(mi, full, g);
    // Scales 45 degrees to 1, so the value stays within -1 to 1. It uses the fade c and not e, so
    // lookAux1 weakens the head but not the eyes.
    mi->eyeValue = c * mi->eyeAngle * 1.2732395f;
    mtMdl.eyeSet(actor, mi->eyeValue);
}

static void ballTarget(float out[3])
{
    if (!mtMdl.ballPoint(out))
        out[0] = out[1] = out[2] = 0.0f;
}

// A bad id or an actor that is not live falls back to the ball, while a failed head query gives
// the origin.
static void actorTarget(int32_t a, float out[3])
{
    if (a < 0 || a >= MOT_ACTOR_COUNT || !motPlayers[a].motion->live) {
        ballTarget(out);
        return;
    }
    float rot[9];
    if (!mtMdl.headGet(a, out, rot)) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    out[1] -= 0.3f;
}

static void aheadTarget(const LookGeometry *g, const float turn[9], float out[3])
{
    // the head's forward axis turned, 100 units out
    float f[3] = {turn[0], turn[3], turn[6]};
    for (int32_t i = 0; i < 3; i++)
        out[i] = g->headPos[i] + 100.0f * (g->headRot[i] * f[0] + g->headRot[3 + i] * f[1] + g->headRot[6 + i] * f[2]);
}

static void lookTarget(int32_t actor, const MotionInstance *mi, LookGeometry *g)
{
    uint8_t kind = mtLookTargetKind(mi);
    int32_t k = matchState.kickerId;
    switch (kind) {
    case 2:
        if (mi->lookActor == 31) {
            // A spot at the far end of the scene, given in model space.
            g->target[0] = motPlayers[actor].side == 0 ? 2897.8f : -2897.8f;
            g->target[1] = 51.2f;
            g->target[2] = 0.0f;
        } else {
            actorTarget(mi->lookActor, g->target);
        }
        return;
    case 3:
        aheadTarget(g, mtLookAt.kind3Rot, g->target);
        return;
    case 4:
        actorTarget(k, g->target);
        return;
    case 5:
        if (motPlayers[0].motion->live) {
            actorTarget(0, g->target);
            return;
        }
        // An actor cannot look at himself, so the kicker takes the second actor. An id above 22
        // becomes actor 0, who is not live on this path, so actorTarget ends at the ball.
        if (k == actor)
            k = matchState.secondActorId;
        actorTarget(k > 22 ? 0 : k, g->target);
        return;
    case 6: {
        float az = float(mi->lookPointZ) * (PI / 32768.0f), ay = float(mi->lookPointX) * (PI / 32768.0f);
        float qz[4], qy[4], q[4], turn[9];
        quatAxis(2, az, qz);
        quatAxis(1, ay, qy);
        quatMul(qy, qz, q);
        quatToRows(q, turn);
        aheadTarget(g, turn, g->target);
        return;
    }
    default:
        ballTarget(g->target);
    }
}

// Handles only the first live, unculled actor whose head can be read; the return at the end of the
// body stops the loop. The eye follows the horizontal angle between head and view direction,
// limited to 45 degrees.
static void cameraFacing()
{
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        MotionInstance *mi = motPlayers[a].motion.get();
        LookGeometry g;
        if (!mi->live || mtFlow.actorCulled(&motPlayers[a]) || !mtMdl.headGet(a, g.headPos, g.headRot))
            continue;
        float eye[3], dir[3];
        mtFlow.viewEyeTarget(eye, dir);
        for (int32_t i = 0; i < 3; i++)
            dir[i] -= eye[i];
        float fx = g.headRot[0], fz = g.headRot[2];
        float fl = std::sqrt(fx * fx + fz * fz), dl = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
        mi->eyeValue = 0.0f;
        if (fl > 0.0f && dl > 0.0f) {
            float d = (fx * dir[0] + fz * dir[2]) / (fl * dl);
            if (std::fabs(d) < 0.9999f) {
                float ang = std::acos(d);
                ang = ang < 45.0f * DEG ? ang : 45.0f * DEG;
                if (fx * dir[2] - fz * dir[0] < 0.0f)
                    ang = -ang;
                mi->eyeValue = ang * 1.2732395f;
            }
        }
        mtMdl.eyeSet(a, mi->eyeValue);
        return;
    }
}

void mtLookAtFrame()
{
    if (!mtLookAt.lookAtOn) {
        for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++)
            if (motPlayers[a].motion->live && !mtFlow.actorCulled(&motPlayers[a])) {
                motPlayers[a].motion->eyeValue = 0.0f;
                mtMdl.eyeSet(a, 0.0f);
            }
        if (mtLookAt.cameraLook)
            cameraFacing();
        return;
    }
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        MotionInstance *mi = motPlayers[a].motion.get();
        if (!mi->live || mtFlow.actorCulled(&motPlayers[a]))
            continue;
        int32_t snap = mtLookAt.lookAtSnap || mtMdl.snapGet(a) == 1;
        LookGeometry g{};
        int32_t result = 0;
        if (lookFade(mi, snap)) {
            if (!mtMdl.headGet(a, g.headPos, g.headRot)) {
                // Without a head pose the identity rotation stands in, since an all-zero one would
                // turn every direction into a zero vector.
                g.headRot[0] = g.headRot[4] = g.headRot[8] = 1.0f;
            }
            lookTarget(a, mi, &g);
            result = lookAim(mi, snap, &g);
        }
        // Tested apart from the fade result: a stopped step returns 0 but may leave weight, and
        // the held pose must still be sent. The result then stays 0, so lookEye never reads the
        // unfilled geometry.
        if (mi->lookWeight)
            lookPose(a, mi, result, snap, &g);
    }
    // Cleared after the loop so that one request reaches each actor processed this frame.
    mtLookAt.lookAtSnap = 0;
}
