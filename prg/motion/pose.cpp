// Skeleton, pose sampling, mirroring, blending and forward kinematics.
#include "prg/motion/pose.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "prg/motion/motion.h"
#include "prg/motion/motion_internal.h"

// Joint offsets for a 183 cm body: hips 250 above the ground, shoulders at
// 370, head joint at 430 and the head point 48 above it.
const MotBoneDef motSkeleton[MOT_SKEL_BONES] = {
    /* 0 hips       */ {1, {0, -250, 0}},
    /* 1 root       */ {-1, {0, 0, 0}},
    /* 2 thigh L    */ {0, {-24, 0, 0}},
    /* 3 thigh R    */ {0, {24, 0, 0}},
    /* 4 shin L     */ {2, {0, 120, 0}},
    /* 5 shin R     */ {3, {0, 120, 0}},
    /* 6 foot L     */ {4, {0, 112, 0}},
    /* 7 foot R     */ {5, {0, 112, 0}},
    /* 8 chest      */ {9, {0, -70, 0}},
    /* 9 spine      */ {0, {0, -50, 0}},
    /* 10 neck      */ {8, {0, -40, 0}},
    /* 11 arm L     */ {8, {-40, 10, 0}},
    /* 12 arm R     */ {8, {40, 10, 0}},
    /* 13 forearm L */ {11, {0, 70, 0}},
    /* 14 forearm R */ {12, {0, 70, 0}},
    /* 15 head top  */ {16, {0, -48, 0}},
    /* 16 head      */ {10, {0, -20, 0}},
    /* 17 hand L    */ {13, {0, 62, 0}},
    /* 18 hand R    */ {14, {0, 62, 0}},
};

const uint8_t motBoneOrder[MOT_SKEL_BONES] = {1, 0, 2, 3, 4, 5, 6, 7, 9, 8, 10, 16, 15, 11, 12, 13, 14, 17, 18};

MotActorPose motActorPoses[MOT_INSTANCE_COUNT];

namespace {

// Left/right partners (a bone on the centre line is its own).
const uint8_t kMirrorOf[MOT_SKEL_BONES] = {0, 1, 3, 2, 5, 4, 7, 6, 8, 9, 10, 12, 11, 14, 13, 15, 16, 18, 17};

const double kPi = 3.14159265358979323846;

MotQuat normalise(MotQuat q)
{
    float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!(n > 1e-12f))
        return {0, 0, 0, 1};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

MotQuat nlerp(const MotQuat &a, MotQuat b, float w)
{
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0f)
        b = {-b.x, -b.y, -b.z, -b.w};
    float u = 1.0f - w;
    return normalise({a.x * u + b.x * w, a.y * u + b.y * w, a.z * u + b.z * w, a.w * u + b.w * w});
}

}  // namespace

// sin by reduction to [-pi/4, pi/4] and Taylor series: plain arithmetic, so
// the same on every machine (no library or FMA differences).
double motSinD(double x)
{
    double q = std::floor(x / (kPi / 2.0) + 0.5);
    double r = x - q * (kPi / 2.0);
    long   k = long(q) & 3;
    double r2 = r * r;
    double s =
        r *
        (1.0 - r2 / 6.0 *
                   (1.0 - r2 / 20.0 * (1.0 - r2 / 42.0 * (1.0 - r2 / 72.0 * (1.0 - r2 / 110.0 * (1.0 - r2 / 156.0))))));
    double c =
        1.0 -
        r2 / 2.0 * (1.0 - r2 / 12.0 * (1.0 - r2 / 30.0 * (1.0 - r2 / 56.0 * (1.0 - r2 / 90.0 * (1.0 - r2 / 132.0)))));
    switch (k) {
    case 0: return s;
    case 1: return c;
    case 2: return -s;
    default: return -c;
    }
}

double motCosD(double x) { return motSinD(x + kPi / 2.0); }

float motSin16(uint16_t a)
{
    static float table[65536];
    static bool ready = false;
    if (!ready) {
        for (int i = 0; i < 65536; i++)
            table[i] = float(motSinD(double(i) * (2.0 * kPi / 65536.0)));
        ready = true;
    }
    return table[a];
}

float motCos16(uint16_t a) { return motSin16(uint16_t(a + 16384)); }

MotQuat motQuatAxisAngle(float ax, float ay, float az, double rad)
{
    double s = motSinD(rad * 0.5);
    return normalise({float(ax * s), float(ay * s), float(az * s), float(motCosD(rad * 0.5))});
}

MotQuat motQuatMul(const MotQuat &a, const MotQuat &b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void motQuatRotate(const MotQuat &q, const float v[3], float out[3])
{
    // v' = v + 2w(u x v) + 2 u x (u x v)
    float ux = q.x, uy = q.y, uz = q.z;
    float tx = 2.0f * (uy * v[2] - uz * v[1]);
    float ty = 2.0f * (uz * v[0] - ux * v[2]);
    float tz = 2.0f * (ux * v[1] - uy * v[0]);
    out[0] = v[0] + q.w * tx + (uy * tz - uz * ty);
    out[1] = v[1] + q.w * ty + (uz * tx - ux * tz);
    out[2] = v[2] + q.w * tz + (ux * ty - uy * tx);
}

void motBoneContactLocal(int bone, float out[3])
{
    out[0] = out[1] = out[2] = 0.0f;
    switch (bone) {
    case MOT_BONE_FOOT_L:
    case MOT_BONE_FOOT_R:
        out[1] = 8.0f;     // toward the sole
        out[2] = -14.0f;   // toward the toes
        break;
    case MOT_BONE_HEAD:
        out[1] = -48.0f;   // (0, -0.3, 0) x 160
        break;
    case MOT_BONE_HAND_L:
    case MOT_BONE_HAND_R:
        out[1] = 12.0f;
        break;
    default:
        break;
    }
}

void motRestPose(MotPose *out)
{
    out->root[0] = out->root[1] = out->root[2] = 0.0f;
    for (MotQuat &q : out->rot)
        q = {0, 0, 0, 1};
}

void motKeyToPose(const MotFileKey &k, MotPose *out)
{
    for (int i = 0; i < 3; i++)
        out->root[i] = float(k.root[i]);
    for (int b = 0; b < MOT_SKEL_BONES; b++)
        out->rot[b] = normalise({k.rot[b][0] / 32767.0f, k.rot[b][1] / 32767.0f,
                                 k.rot[b][2] / 32767.0f, k.rot[b][3] / 32767.0f});
}

static int16_t quant(float v, float scale)
{
    float s = std::round(v * scale);
    if (s > 32767.0f)
        s = 32767.0f;
    if (s < -32767.0f)
        s = -32767.0f;
    return int16_t(s);
}

void motPoseToKey(const MotPose &p, MotFileKey *out)
{
    std::memset(out, 0, sizeof *out);
    for (int i = 0; i < 3; i++)
        out->root[i] = quant(p.root[i], 1.0f);
    for (int b = 0; b < MOT_SKEL_BONES; b++) {
        MotQuat q = normalise(p.rot[b]);
        out->rot[b][0] = quant(q.x, 32767.0f);
        out->rot[b][1] = quant(q.y, 32767.0f);
        out->rot[b][2] = quant(q.z, 32767.0f);
        out->rot[b][3] = quant(q.w, 32767.0f);
    }
}

void motSampleKeys(const MotFileKey *keys, uint32_t keyCount, uint8_t keyStep, float time, MotPose *out)
{
    if (!keys || keyCount == 0 || keyStep == 0) {
        motRestPose(out);
        return;
    }
    float k = time / float(keyStep);
    if (!(k > 0.0f))
        k = 0.0f;
    uint32_t i = uint32_t(k);
    if (i >= keyCount - 1) {
        motKeyToPose(keys[keyCount - 1], out);
        return;
    }
    float w = k - float(i);
    MotFileKey a, b;   // copies: keys may sit at any 2-byte offset
    std::memcpy(&a, &keys[i], sizeof a);
    std::memcpy(&b, &keys[i + 1], sizeof b);
    MotPose pa, pb;
    motKeyToPose(a, &pa);
    motKeyToPose(b, &pb);
    motBlendPoses(pa, pb, w, out);
}

void motSampleClipPose(uint16_t id, float time, int mirror, MotPose *out)
{
    const MotFileClip *c = motClipOf(id);
    if (!c) {
        motRestPose(out);
    } else {
        const uint8_t *base = motBankBytes(c);
        motSampleKeys(reinterpret_cast<const MotFileKey *>(base + c->keyOffset), c->keyCount, c->keyStep, time, out);
    }
    if (mirror)
        motMirrorPose(out);
}

// Reflection in the body's centre plane: swap the sides, negate x of the
// root and the rotations' y and z parts.
void motMirrorPose(MotPose *p)
{
    MotPose src = *p;
    p->root[0] = -src.root[0];
    for (int b = 0; b < MOT_SKEL_BONES; b++) {
        const MotQuat &q = src.rot[kMirrorOf[b]];
        p->rot[b] = {q.x, -q.y, -q.z, q.w};
    }
}

void motBlendPoses(const MotPose &a, const MotPose &b, float w, MotPose *out)
{
    MotPose r;
    for (int i = 0; i < 3; i++)
        r.root[i] = a.root[i] + (b.root[i] - a.root[i]) * w;
    for (int i = 0; i < MOT_SKEL_BONES; i++)
        r.rot[i] = nlerp(a.rot[i], b.rot[i], w);
    *out = r;
}

void motPoseBones(const MotPose &p, float pos[MOT_SKEL_BONES][3], MotQuat *rots)
{
    MotQuat world[MOT_SKEL_BONES];
    for (uint8_t b : motBoneOrder) {
        const MotBoneDef &d = motSkeleton[b];
        if (d.parent < 0) {
            world[b] = p.rot[b];
            for (int i = 0; i < 3; i++)
                pos[b][i] = p.root[i] + d.off[i];
        } else {
            float o[3];
            motQuatRotate(world[d.parent], d.off, o);
            for (int i = 0; i < 3; i++)
                pos[b][i] = pos[d.parent][i] + o[i];
            world[b] = motQuatMul(world[d.parent], p.rot[b]);
        }
    }
    if (rots)
        std::memcpy(rots, world, sizeof world);
}

void motPoseBonePoint(const MotPose &p, int bone, const float local[3], float out[3])
{
    float pos[MOT_SKEL_BONES][3];
    MotQuat world[MOT_SKEL_BONES];
    motPoseBones(p, pos, world);
    float o[3];
    motQuatRotate(world[bone], local, o);
    for (int i = 0; i < 3; i++)
        out[i] = pos[bone][i] + o[i];
}

static MotPosePair s_pairs[MOT_INSTANCE_COUNT];

// The playback fields of an instance, from its mirror up to its look
// state, and the time before its last step: what any motion step or start
// changes.  The look-at writes its own fields every drawn frame; they do not
// count.
static bool samePlayback(const MotionInstance &a, const MotionInstance &b)
{
    const size_t from = offsetof(MotionInstance, mirror), to = offsetof(MotionInstance, lookMode);
    return std::memcmp(reinterpret_cast<const uint8_t *>(&a) + from, reinterpret_cast<const uint8_t *>(&b) + from,
                       to - from) == 0 &&
           a.prevTime == b.prevTime;
}

static bool sameSample(const MotPoseSample &a, const MotPoseSample &b)
{
    return a.motionId == b.motionId && a.mirror == b.mirror && a.time == b.time;
}

void motPosePairSet(int instance, const MotPoseSample &from, const MotPoseSample &to, float weight)
{
    if (instance < 0 || instance >= MOT_INSTANCE_COUNT)
        return;
    MotPosePair &p = s_pairs[instance];
    p.from = from;
    p.to = to;
    p.weight = weight;
    p.set = 1;
    p.owner = motInstances[instance];
}

void motPosePairClear(int instance)
{
    if (instance >= 0 && instance < MOT_INSTANCE_COUNT)
        s_pairs[instance].set = 0;
}

void motPosePairClearAll()
{
    for (MotPosePair &p : s_pairs)
        p.set = 0;
}

const MotPosePair *motPosePairOf(int instance)
{
    if (instance < 0 || instance >= MOT_INSTANCE_COUNT)
        return nullptr;
    const MotPosePair &p = s_pairs[instance];
    if (!p.set || !samePlayback(p.owner, motInstances[instance]))
        return nullptr;
    return &p;
}

static MotPoseKey poseKey(int instance)
{
    const MotionInstance *mi = &motInstances[instance];
    MotPoseKey k{};
    k.motionId = mi->motionId;
    k.mirror = mi->mirror;
    k.time = mi->time;
    k.fading = mi->fading && mi->fadeWeight < 1.0f ? 1 : 0;
    if (k.fading) {
        k.fadeMotionId = mi->fadeMotionId;
        k.fadeMirror = mi->fadeMirror;
        k.fadeTime = mi->fadeTime;
        k.fadeWeight = mi->fadeWeight;
    }
    if (const MotPosePair *p = motPosePairOf(instance)) {
        k.paired = 1;
        k.pairFrom = p->from;
        k.pairTo = p->to;
        k.pairWeight = p->weight;
    }
    k.valid = 1;
    return k;
}

static bool sameKey(const MotPoseKey &a, const MotPoseKey &b)
{
    return a.valid && b.valid && a.motionId == b.motionId && a.mirror == b.mirror && a.time == b.time &&
           a.fading == b.fading && a.fadeMotionId == b.fadeMotionId && a.fadeMirror == b.fadeMirror &&
           a.fadeTime == b.fadeTime && a.fadeWeight == b.fadeWeight && a.paired == b.paired &&
           (!a.paired || (sameSample(a.pairFrom, b.pairFrom) && sameSample(a.pairTo, b.pairTo) &&
                          a.pairWeight == b.pairWeight));
}

void motUpdateInstancePose(int instance)
{
    if (instance < 0 || instance >= MOT_INSTANCE_COUNT)
        return;
    const MotionInstance *mi = &motInstances[instance];
    MotActorPose *ap = &motActorPoses[instance];
    ap->key = poseKey(instance);
    if (const MotPosePair *pair = motPosePairOf(instance)) {
        motSampleClipPose(pair->from.motionId, pair->from.time, pair->from.mirror, &ap->pose);
        if (!sameSample(pair->from, pair->to)) {
            MotPose to;
            motSampleClipPose(pair->to.motionId, pair->to.time, pair->to.mirror, &to);
            motBlendPoses(ap->pose, to, pair->weight, &ap->pose);
        }
    } else {
        motSampleClipPose(mi->motionId, mi->time, mi->mirror, &ap->pose);
    }
    if (mi->fading && mi->fadeWeight < 1.0f) {
        MotPose from;
        motSampleClipPose(mi->fadeMotionId, mi->fadeTime, mi->fadeMirror, &from);
        motBlendPoses(from, ap->pose, mi->fadeWeight, &ap->pose);
    }
    motPoseBones(ap->pose, ap->bone, ap->world);
}

void motUpdatePose(const PlayerObject *p) { motUpdateInstancePose(p->motion.index); }

void motRefreshPose(const PlayerObject *p)
{
    int instance = p->motion.index;
    if (instance >= MOT_INSTANCE_COUNT)
        return;
    if (!sameKey(motActorPoses[instance].key, poseKey(instance)))
        motUpdateInstancePose(instance);
}

void motPlaceOffset(float px, float py, float pz, uint16_t facing, int mirror, const float off[3],
                    float scale, float out[3])
{
    float fx = motCos16(facing), fz = -motSin16(facing);   // forward
    float rx = motSin16(facing), rz = motCos16(facing);    // right
    float lx = (mirror ? -off[0] : off[0]) * scale;
    float fwd = -off[2] * scale;
    out[0] = px + lx * rx + fwd * fx;
    out[1] = py + off[1] * scale;
    out[2] = pz + lx * rz + fwd * fz;
}

void motBoneWorld(const PlayerObject *p, int bone, const float *local, float out[3])
{
    motBoneWorldScaled(p, bone, local, 1.0f, out);
}

void motBoneWorldScaled(const PlayerObject *p, int bone, const float *local, float scale, float out[3])
{
    if (bone < 0 || bone >= MOT_SKEL_BONES) {
        out[0] = p->posX, out[1] = p->posY, out[2] = p->posZ;
        return;
    }
    const MotActorPose *ap = &motActorPoses[p->motion.index];
    float pt[3] = {ap->bone[bone][0], ap->bone[bone][1], ap->bone[bone][2]};
    if (local) {
        float o[3];
        motQuatRotate(ap->world[bone], local, o);
        for (int i = 0; i < 3; i++)
            pt[i] += o[i];
    }
    // The pose is already mirrored by the sampling.
    motPlaceOffset(p->posX, p->posY, p->posZ, p->facing, 0, pt, scale, out);
}

uint8_t motBoneCheck;

void motSetBoneCheck(int on) { motBoneCheck = on ? 1 : 0; }

void motPoseInit()
{
    motSin16(0);   // builds the sine table now rather than mid-match
    motPosePairClearAll();
    for (MotActorPose &ap : motActorPoses) {
        motRestPose(&ap.pose);
        motPoseBones(ap.pose, ap.bone, ap.world);
        ap.key = MotPoseKey{};
    }
}

int motNodeBone(int node)
{
    if (node >= 0 && node < MOT_SKEL_BONES)
        return node;
    return node == MOT_NODE_HEAD_OVERRIDE ? MOT_BONE_HEAD : -1;
}

void motBodyPoint(const PlayerObject *p, int bone, const float localModel[3], float out[3])
{
    float local[3] = {localModel[0] * 160.0f, localModel[1] * 160.0f, localModel[2] * 160.0f};
    motBoneWorld(p, motNodeBone(bone), local, out);
}
