// Motion content: clips posed by code on the game's skeleton.
//
// Every clip is made from its archetype (a pose script with its timing and
// record facts) and the catalogue row of its id, then checked against that
// row before it may be written.  Contact tracks are read back from the
// stored (quantised) keys with the game's own sampling and forward
// kinematics, so a track says where the bone really is.  The specs of the
// ids, the banks and the files are in gen_motion_content_specs.cpp.
#include "tools/mkdata/motion/gen_motion_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include "prg/match/act/act_plan_list.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_files.h"
#include "prg/motion/pose.h"
#include "tools/mkdata/motion/gen_motion_content_local.h"

namespace {

const double kDeg = 3.14159265358979323846 / 180.0;

// Timing and record facts of an archetype; fractions are of the clip length.
struct ArchDef {
    int      frames;      // default length
    bool     loops;       // loop bit when no caller says otherwise
    float    winStart, winEnd;
    float    key;         // key frame (0 = none)
    float    recover;     // end of the committed part (0 = none)
    uint16_t baseSpeed;
    uint8_t  kind;
    uint8_t  contactBone; // 0 = no track
    uint8_t  dispSpeed;   // speed byte of the plain part (cycles use 255)
};

const ArchDef kArch[MA_COUNT] = {
    /* STAND   */ {60, true, 0.0f, 0.5f, 0.0f, 0.0f, 0, MOT_KIND_STAND, MOT_BONE_FOOT_R, 0},
    /* WALK    */ {32, true, 0.0f, 1.0f, 0.25f, 0.0f, 1792, MOT_KIND_STAND, MOT_BONE_FOOT_R, 255},
    /* JOG     */ {28, true, 0.0f, 1.0f, 0.25f, 0.0f, 4352, MOT_KIND_RUN, MOT_BONE_FOOT_R, 255},
    /* RUN     */ {24, true, 0.0f, 1.0f, 0.25f, 0.0f, 6400, MOT_KIND_RUN_FAST, MOT_BONE_FOOT_R, 255},
    /* SPRINT  */ {22, true, 0.0f, 1.0f, 0.25f, 0.0f, 8448, MOT_KIND_SPRINT, MOT_BONE_FOOT_R, 255},
    /* STEP    */ {24, true, 0.0f, 1.0f, 0.25f, 0.0f, 2304, MOT_KIND_STEP, MOT_BONE_FOOT_R, 255},
    /* TURN    */ {20, false, 0.1f, 0.4f, 0.3f, 0.4f, 1024, MOT_KIND_RUN, MOT_BONE_FOOT_R, 96},
    /* START   */ {16, false, 0.1f, 0.4f, 0.25f, 0.4f, 3072, MOT_KIND_RUN_FAST, MOT_BONE_FOOT_R, 160},
    /* KICK    */ {36, false, 0.22f, 0.39f, 0.31f, 0.42f, 2048, MOT_KIND_STRIKE, MOT_BONE_FOOT_R, 96},
    /* VOLLEY  */ {40, false, 0.22f, 0.4f, 0.3f, 0.45f, 1536, MOT_KIND_VOLLEY, MOT_BONE_FOOT_R, 80},
    /* HEADER  */ {36, false, 0.17f, 0.39f, 0.28f, 0.44f, 1024, MOT_KIND_HEADER, MOT_BONE_HEAD, 64},
    /* RECEIVE */ {30, false, 0.17f, 0.33f, 0.23f, 0.4f, 2560, MOT_KIND_STRIKE, MOT_BONE_FOOT_R, 96},
    /* TACKLE  */ {40, false, 0.15f, 0.5f, 0.3f, 0.75f, 4096, MOT_KIND_TACKLE, MOT_BONE_FOOT_R, 128},
    /* SLIDE   */ {48, false, 0.12f, 0.42f, 0.25f, 0.62f, 4096, MOT_KIND_SLIDE, MOT_BONE_FOOT_R, 200},
    /* FALL    */ {60, false, 0.0f, 0.0f, 0.0f, 0.83f, 0, MOT_KIND_FALL, MOT_BONE_HEAD, 48},
    /* DIVE    */ {48, false, 0.08f, 0.46f, 0.25f, 0.83f, 6400, MOT_KIND_DIVE, MOT_BONE_HAND_R, 200},
    /* HANDS   */ {36, false, 0.17f, 0.39f, 0.33f, 0.67f, 1024, MOT_KIND_STRIKE, MOT_BONE_HAND_R, 48},
    /* THROW   */ {48, false, 0.2f, 0.42f, 0.5f, 0.75f, 0, MOT_KIND_STRIKE, MOT_BONE_HAND_R, 32},
    /* SCENE   */ {120, false, 0.0f, 0.5f, 0.5f, 0.0f, 0, MOT_KIND_STAND, 0, 64},
    /* GENERIC */ {60, false, 0.0f, 0.5f, 0.5f, 0.0f, 0, MOT_KIND_STAND, 0, 64},
    // Half-rate band clips: the speed is halved in play, so 8704 keeps a
    // runner near 4352 and 2048 walks at 1024.
    /* S_RUN   */ {24, false, 0.1f, 0.6f, 0.0f, 0.0f, 8704, MOT_KIND_RUN_FAST, 0, 255},
    /* S_WALK  */ {40, false, 0.15f, 0.6f, 0.0f, 0.0f, 2048, MOT_KIND_STAND, 0, 255},
    /* S_STOP  */ {32, false, 0.0f, 0.5f, 0.0f, 0.0f, 8704, MOT_KIND_STAND, 0, 255},
    // The running header carries the player at his full pace up to the
    // contact (a plan from the clip's travel meets the ball from a run-up,
    // not only when it drops onto his head) and on through the landing.
    // Aerial, but not kind 6: that kind is capped at a walking pace by the
    // contact plan, which the run-up of a jump never is.
    /* HJUMP   */ {36, false, 0.17f, 0.39f, 0.28f, 0.5f, 4352, MOT_KIND_JUMP, MOT_BONE_HEAD, 255},
    /* POSE    */ {120, true, 0.0f, 0.5f, 0.0f, 0.0f, 0, MOT_KIND_STAND, 0, 0},
};

bool isCycle(MotArch a) { return a >= MA_WALK && a <= MA_STEP; }

// Clips whose contact point is where they meet the ball: the kicks, volleys,
// headers, traps and dribble touches, and the set-piece kicks, whose runs
// are planned from the contact point at time 0.  Tackles and slides keep the
// moving foot (a tackle's contact is read ahead of the clip time), the
// keeper's hands carry the ball along their path, and the overhead strikes
// (783-791 but the volley 789) swing their foot through the two-frame
// window in which they are tested (their start plans from the body, not
// the foot).
bool holdsContact(const MotClipSpec &spec)
{
    if (spec.arch == MA_VOLLEY && spec.id >= 783 && spec.id <= 791 && spec.id != 784 && spec.id != 789)
        return false;
    return spec.holdContact || spec.arch == MA_KICK || spec.arch == MA_VOLLEY || spec.arch == MA_HEADER ||
           spec.arch == MA_RECEIVE || spec.arch == MA_HEAD_JUMP;
}

float smooth(float x)
{
    x = x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
    return x * x * (3.0f - 2.0f * x);
}

// Piecewise-linear curve through (u, value) points, u ascending.
float curve(float u, std::initializer_list<std::pair<float, float>> pts)
{
    auto it = pts.begin();
    if (u <= it->first)
        return it->second;
    auto prev = *it;
    for (++it; it != pts.end(); ++it) {
        if (u <= it->first) {
            float w = (u - prev.first) / (it->first - prev.first);
            return prev.second + (it->second - prev.second) * smooth(w);
        }
        prev = *it;
    }
    return prev.second;
}

// Limb rotations.  A limb hangs along +y (down); swinging it forward
// (toward -z) is a negative turn about x.  Raising an arm sideways turns it
// about z.
MotQuat swingFwd(float deg) { return motQuatAxisAngle(1, 0, 0, -deg * kDeg); }
MotQuat sideways(float deg) { return motQuatAxisAngle(0, 0, 1, deg * kDeg); }
MotQuat yaw(float deg) { return motQuatAxisAngle(0, 1, 0, deg * kDeg); }
// Upper-body lean forward: the spine points up (-y), so forward is +x turn.
MotQuat lean(float deg) { return motQuatAxisAngle(1, 0, 0, deg * kDeg); }

void leg(MotPose *p, bool right, float thigh, float knee)
{
    p->rot[right ? MOT_BONE_THIGH_R : MOT_BONE_THIGH_L] = swingFwd(thigh);
    p->rot[right ? MOT_BONE_SHIN_R : MOT_BONE_SHIN_L] = swingFwd(-knee);
}

void arm(MotPose *p, bool right, float fwd, float out, float elbow)
{
    MotQuat side = sideways(right ? -out : out);
    p->rot[right ? MOT_BONE_ARM_R : MOT_BONE_ARM_L] = motQuatMul(side, swingFwd(fwd));
    p->rot[right ? MOT_BONE_FOREARM_R : MOT_BONE_FOREARM_L] = swingFwd(elbow);
}

// Solves the right leg so the foot's contact point reaches `target` (track
// frame) with the rest of the pose as given: a fixed descent over the two
// joint angles, the same on every run.  A raised reach (a ball above the
// ground) weighs the height most and starts from the best of a coarse grid.
void reachRightFoot(MotPose *p, const float target[3], bool raised, float *thighOut, float *kneeOut)
{
    float contact[3];
    motBoneContactLocal(MOT_BONE_FOOT_R, contact);
    auto err = [&](float a, float b) {
        MotPose q = *p;
        leg(&q, true, a, b);
        float pt[3];
        motPoseBonePoint(q, MOT_BONE_FOOT_R, contact, pt);
        float dy = pt[1] - target[1], dz = pt[2] - target[2];
        // The height is what the planners hold against the ball's: for a
        // raised foot it weighs most where both cannot be met.
        return dy * dy + (raised ? 0.25f : 1.0f) * dz * dz;
    };
    // A raised foot starts from the best of a coarse grid of the two angles,
    // so that it is not left in the bent-knee solution of a low one.
    float a = 20.0f, b = 20.0f;
    float e = err(a, b);
    for (float ga = -60.0f; raised && ga <= 200.0f; ga += 10.0f)
        for (float gb = 0.0f; gb <= 140.0f; gb += 10.0f) {
            float ge = err(ga, gb);
            if (ge < e)
                a = ga, b = gb, e = ge;
        }
    float step = raised ? 8.0f : 16.0f;
    for (int it = 0; it < 200 && step > 0.01f; it++) {
        bool moved = false;
        const float da[4] = {step, -step, 0, 0}, db[4] = {0, 0, step, -step};
        for (int k = 0; k < 4; k++) {
            float na = a + da[k], nb = std::clamp(b + db[k], 0.0f, 140.0f);
            float ne = err(na, nb);
            if (ne < e) {
                a = na, b = nb, e = ne;
                moved = true;
            }
        }
        if (!moved)
            step *= 0.5f;
    }
    *thighOut = a;
    *kneeOut = b;
}

struct Timing {
    float F;       // frames
    float K;       // key (contact) frame
    float s, e;    // sync window (clip frames)
    // The height (contact-track y, negative up) at which a foot strike
    // meets the ball at the key frame; 0 keeps the archetype's own.
    float reachY = 0.0f;
    bool swingThrough = false;   // the strike accelerates into the contact
    MotPoseKind pose = MP_STAND;
};

// Speed byte of a planned clip at clip time t: the planned speed is the
// player's run speed, so the clip carries him at nearly all of it up to the
// contact (easing from a full step to 7/8 of one as he plants his foot), then
// slows to the archetype's own pace through the follow-through.
float plannedStep(float t, const Timing &tm, float own)
{
    const float kPlant = 223.0f;
    if (t < tm.K)
        return 255.0f - (255.0f - kPlant) * smooth(t / tm.K);
    float rest = tm.F - tm.K;
    float u = rest > 0.0f ? (t - tm.K) / rest : 1.0f;
    return kPlant + (std::min(own, kPlant) - kPlant) * smooth(u);
}

// The running header's jump, 0 on the ground and 1 at the contact: he takes
// off a little before half-way to the key frame and lands as long after it
// as he rose before it.
float headJump(float t, const Timing &tm)
{
    float up = tm.K * 0.45f;
    float down = std::min(tm.K + (tm.K - up), tm.F * 0.9f);
    return curve(t, {{0, 0}, {up, 0}, {tm.K, 1}, {down, 0}, {tm.F, 0}});
}

// Height of the hips above the ground (contact-track y of the hip joints).
const float kHipY = -250.0f;

// How far a foot strike's body rises for a contact at height y: half the
// height above the hips, nothing for a ball at or below them.
float strikeRise(float y) { return y < kHipY ? (kHipY - y) * 0.5f : 0.0f; }

// Lowers the body until the right foot's sole stands on the ground again
// (a bent-legged pose would float otherwise).
void plantFeet(MotPose *p)
{
    float local[3], pt[3];
    motBoneContactLocal(MOT_BONE_FOOT_R, local);
    motPoseBonePoint(*p, MOT_BONE_FOOT_R, local, pt);
    MotPose rest;
    motRestPose(&rest);
    float ground[3];
    motPoseBonePoint(rest, MOT_BONE_FOOT_R, local, ground);
    p->root[1] += ground[1] - pt[1];
}

// A held stance: `breath` (degrees) sways the upper body.  Standing players
// fold their arms, hold them behind the back or let them hang, by the seed;
// the crouching front row rests its hands on its knees; the huddle leans in
// with its arms over the neighbours' shoulders.
void posePose(MotPoseKind kind, float breath, uint32_t seed, MotPose *p)
{
    switch (kind) {
    case MP_CROUCH:
        leg(p, true, 75.0f, 115.0f);
        leg(p, false, 70.0f, 110.0f);
        arm(p, true, 55.0f, 12.0f, 35.0f);
        arm(p, false, 55.0f, 12.0f, 35.0f);
        p->rot[MOT_BONE_SPINE] = lean(25.0f + breath);
        plantFeet(p);
        break;
    case MP_HUDDLE:
        leg(p, true, 12.0f, 18.0f);
        leg(p, false, 8.0f, 14.0f);
        arm(p, true, 35.0f, 75.0f, 25.0f);
        arm(p, false, 35.0f, 75.0f, 25.0f);
        p->rot[MOT_BONE_SPINE] = lean(30.0f + breath);
        p->rot[MOT_BONE_NECK] = lean(-15.0f);
        plantFeet(p);
        break;
    default: {
        int hands = int(hash32(seed * 5u + 1u) % 3u);
        float fwd = hands == 0 ? 45.0f : hands == 1 ? -25.0f : 3.0f;
        float elbow = hands == 0 ? 115.0f : hands == 1 ? 45.0f : 8.0f;
        arm(p, true, fwd, hands == 0 ? 20.0f : 8.0f, elbow);
        arm(p, false, fwd, hands == 0 ? 20.0f : 8.0f, elbow);
        leg(p, true, 2.0f, 3.0f);
        leg(p, false, -2.0f, 3.0f);
        p->rot[MOT_BONE_SPINE] = lean(1.0f + breath);
        break;
    }
    }
}

// The pose of an archetype at clip frame t.
void archPose(MotArch a, float t, const Timing &tm, uint32_t seed, MotPose *p)
{
    motRestPose(p);
    float u = tm.F > 0 ? t / tm.F : 0.0f;
    float var = 0.85f + 0.3f * float(hash32(seed) % 1000) / 1000.0f;
    float ph = float(2.0 * 3.14159265358979323846) * u;
    switch (a) {
    case MA_STAND:
    case MA_GENERIC: {
        float sway = std::sin(ph) * 3.0f * var;
        p->rot[MOT_BONE_SPINE] = lean(2.0f + sway);
        arm(p, false, 5.0f, 8.0f, 10.0f);
        arm(p, true, 5.0f, 8.0f, 10.0f);
        leg(p, true, 4.0f, 4.0f);
        leg(p, false, -2.0f, 4.0f);
        break;
    }
    case MA_WALK:
    case MA_JOG:
    case MA_RUN:
    case MA_SPRINT:
    case MA_SCENE_RUN:
    case MA_START: {
        float amp = a == MA_WALK ? 25.0f : a == MA_JOG ? 35.0f : a == MA_RUN || a == MA_SCENE_RUN ? 45.0f : 55.0f;
        if (a == MA_START)
            amp = 40.0f * smooth(u * 2.0f);
        amp *= var;
        float sw = std::sin(ph);
        leg(p, true, amp * sw, amp * 0.9f * std::max(0.0f, -std::cos(ph)) + 8.0f);
        leg(p, false, -amp * sw, amp * 0.9f * std::max(0.0f, std::cos(ph)) + 8.0f);
        arm(p, true, -amp * 0.7f * sw, 10.0f, 30.0f + amp * 0.5f);
        arm(p, false, amp * 0.7f * sw, 10.0f, 30.0f + amp * 0.5f);
        p->rot[MOT_BONE_SPINE] = lean(amp * 0.25f);
        p->root[1] = float(std::fabs(std::cos(ph)) * amp * 0.25f);
        break;
    }
    case MA_STEP: {
        float sw = std::sin(ph) * 18.0f * var;
        p->rot[MOT_BONE_THIGH_R] = sideways(-std::max(0.0f, sw));
        p->rot[MOT_BONE_THIGH_L] = sideways(std::max(0.0f, -sw));
        leg(p, true, 10.0f, 15.0f + std::fabs(sw));
        leg(p, false, 10.0f, 15.0f + std::fabs(sw));
        p->rot[MOT_BONE_THIGH_R] = motQuatMul(sideways(-std::max(0.0f, sw)), swingFwd(10.0f));
        p->rot[MOT_BONE_THIGH_L] = motQuatMul(sideways(std::max(0.0f, -sw)), swingFwd(10.0f));
        arm(p, true, 20.0f, 20.0f, 40.0f);
        arm(p, false, 20.0f, 20.0f, 40.0f);
        p->root[1] = 20.0f;
        break;
    }
    case MA_TURN: {
        float w = std::sin(ph * 0.5f);
        p->rot[MOT_BONE_CHEST] = yaw(25.0f * w * var);
        leg(p, true, 15.0f * w, 20.0f * w);
        leg(p, false, -10.0f * w, 10.0f);
        arm(p, true, 10.0f, 25.0f * w, 30.0f);
        arm(p, false, 10.0f, 25.0f * w, 30.0f);
        break;
    }
    case MA_KICK:
    case MA_VOLLEY:
    case MA_RECEIVE:
    case MA_TACKLE:
    case MA_SLIDE: {
        // Back swing, strike at the key frame, follow through, recover.
        float fwd = a == MA_VOLLEY ? -70.0f : a == MA_TACKLE ? -100.0f : a == MA_SLIDE ? -120.0f
                  : a == MA_RECEIVE ? -40.0f : -60.0f;
        float hgt = a == MA_VOLLEY ? -120.0f : a == MA_SLIDE ? -20.0f : a == MA_TACKLE ? -24.0f : -28.0f;
        if (tm.reachY != 0.0f)
            hgt = tm.reachY;
        // A ball met above the hips is met in a jump: the body rises by half
        // the height above the hips at the contact and the leg reaches the rest.
        float rise = strikeRise(hgt);
        if (a == MA_SLIDE)
            p->root[1] = 150.0f * curve(t, {{0, 0}, {tm.K * 0.7f, 1}, {tm.F * 0.8f, 1}, {tm.F, 0}});
        p->root[1] -= rise * headJump(t, tm);
        p->rot[MOT_BONE_SPINE] = lean(a == MA_SLIDE ? -25.0f * (p->root[1] / 150.0f) : 8.0f);
        arm(p, false, 20.0f, 45.0f * var, 30.0f);
        arm(p, true, -10.0f, 30.0f, 20.0f);
        leg(p, false, 0.0f, 10.0f);
        // The leg solution depends only on the key pose of the archetype and
        // its reach: solved once for each.
        static std::map<std::tuple<int, float, float>, std::pair<float, float>> solved;
        auto key = std::make_tuple(int(a), hgt, fwd);
        auto it = solved.find(key);
        if (it == solved.end()) {
            MotPose k = *p;
            k.root[1] = a == MA_SLIDE ? 150.0f : -rise;
            if (a == MA_SLIDE)
                k.rot[MOT_BONE_SPINE] = lean(-25.0f);
            float target[3] = {24.0f, hgt, fwd};
            std::pair<float, float> leg2;
            reachRightFoot(&k, target, tm.reachY != 0.0f, &leg2.first, &leg2.second);
            it = solved.emplace(key, leg2).first;
        }
        float ka = it->second.first, kb = it->second.second;
        float back = a == MA_RECEIVE ? -10.0f : -35.0f;
        // A kick's follow-through folds the knee as the thigh swings on, so
        // the foot comes back under the body instead of reaching farther
        // ahead than it met the ball: a kicker running on behind his own
        // pass would otherwise catch it with his swinging foot once the
        // ball's touch lock has run out.
        float thFollow = a == MA_KICK ? ka + 10.0f : ka + 25.0f;
        float knFollow = a == MA_KICK ? kb + 35.0f : 10.0f;
        float th = curve(t, {{0, 0}, {tm.K * 0.45f, back}, {tm.K, ka}, {tm.K + 8, thFollow}, {tm.F, 0}});
        float kn = curve(t, {{0, 0}, {tm.K * 0.45f, 75.0f}, {tm.K, kb}, {tm.K + 8, knFollow}, {tm.F, 0}});
        // A swing through the ball keeps the foot back and speeds up into
        // the contact (eased in, not out): an eased swing stops beside the
        // ball's line for the last frames before the contact, and the
        // match's body test meets the ball against the leg there first.
        if (tm.swingThrough && t > tm.K * 0.45f && t < tm.K) {
            float w = (t - tm.K * 0.45f) / (tm.K * 0.55f);
            float in = w * w * w;
            th = back + (ka - back) * in;
            kn = 75.0f + (kb - 75.0f) * in;
        }
        leg(p, true, th, kn);
        break;
    }
    case MA_HEADER: {
        float j = curve(t, {{0, 0}, {tm.s, 0}, {tm.K, 1}, {tm.e, 0}, {tm.F, 0}});
        p->root[1] = -60.0f * j * var;
        p->rot[MOT_BONE_SPINE] = lean(curve(t, {{0, 0}, {tm.K * 0.7f, -15.0f}, {tm.K, 20.0f}, {tm.F, 0}}));
        leg(p, true, -10.0f * j, 40.0f * j);
        leg(p, false, 10.0f * j, 30.0f * j);
        arm(p, true, 30.0f, 40.0f * j, 40.0f);
        arm(p, false, 30.0f, 40.0f * j, 40.0f);
        break;
    }
    case MA_HEAD_JUMP: {
        // Strides into the take-off, knees tucked in the air, the back
        // arched and snapped forward into the ball; the height of the jump
        // is the clip's own (headJump, headLift).
        float j = headJump(t, tm);
        float run = 1.0f - j;
        float sw = std::sin(ph * 2.0f) * 35.0f * var * run;
        leg(p, true, sw + 25.0f * j, 20.0f + 50.0f * j);
        leg(p, false, -sw + 35.0f * j, 20.0f + 60.0f * j);
        arm(p, true, 40.0f + 50.0f * j, 30.0f, 40.0f);
        arm(p, false, 40.0f + 50.0f * j, 30.0f, 40.0f);
        p->rot[MOT_BONE_SPINE] = lean(curve(t, {{0, 10.0f}, {tm.K * 0.7f, -15.0f}, {tm.K, 20.0f}, {tm.F, 8.0f}}));
        break;
    }
    case MA_DIVE: {
        float d = curve(t, {{0, 0}, {tm.K, 1}, {tm.F * 0.8f, 1}, {tm.F, 0.2f}});
        float air = curve(t, {{0, 0}, {tm.s, 0}, {tm.K, 1}, {tm.e, 0}, {tm.F, 0}});
        p->root[0] = 200.0f * d * var;
        p->root[1] = 180.0f * d - 40.0f * air;
        p->rot[MOT_BONE_HIPS] = sideways(-75.0f * d);
        arm(p, true, 20.0f, 150.0f * d, 5.0f);
        arm(p, false, 20.0f, 130.0f * d, 5.0f);
        leg(p, true, 10.0f * d, 20.0f * d);
        leg(p, false, -5.0f * d, 30.0f * d);
        break;
    }
    case MA_HANDS: {
        float r = curve(t, {{0, 0}, {tm.K, 1}, {tm.F * 0.8f, 0.6f}, {tm.F, 0}});
        arm(p, true, 80.0f * r, 10.0f, 40.0f * r);
        arm(p, false, 80.0f * r, 10.0f, 40.0f * r);
        p->rot[MOT_BONE_SPINE] = lean(15.0f * r);
        leg(p, true, 10.0f * r, 25.0f * r);
        leg(p, false, 10.0f * r, 25.0f * r);
        p->root[1] = 20.0f * r;
        break;
    }
    case MA_THROW: {
        float up = curve(t, {{0, 0}, {tm.K * 0.6f, 1}, {tm.K, 0.6f}, {tm.F, 0}});
        float fw = curve(t, {{0, 0}, {tm.K * 0.6f, -20.0f}, {tm.K, 30.0f}, {tm.F, 0}});
        arm(p, true, 170.0f * up + fw, 5.0f, 20.0f);
        arm(p, false, 170.0f * up + fw, 5.0f, 20.0f);
        p->rot[MOT_BONE_SPINE] = lean(-10.0f * up + 0.4f * fw);
        break;
    }
    case MA_FALL: {
        // Down by 30% of the clip, lying until 70%, up again at the end.
        float down = curve(t, {{0, 0}, {tm.F * 0.3f, 1}, {tm.F * 0.7f, 1}, {tm.F, 0}});
        p->root[1] = 215.0f * down;
        p->rot[MOT_BONE_HIPS] = lean(-85.0f * down);
        leg(p, true, 85.0f * down, 10.0f * down);
        leg(p, false, 75.0f * down, 25.0f * down);
        arm(p, true, -30.0f * down, 40.0f * down, 20.0f);
        arm(p, false, -30.0f * down, 40.0f * down, 20.0f);
        break;
    }
    case MA_POSE:
        posePose(tm.pose, std::sin(ph) * 1.5f * var, seed, p);
        break;
    case MA_SCENE:
    case MA_SCENE_WALK:
    case MA_SCENE_STOP: {
        int gesture = int(hash32(seed * 7u + 3u) % 4u);
        float g = std::sin(ph * (1.0f + float(gesture))) ;
        float raise = gesture == 0 ? 150.0f : gesture == 1 ? 60.0f : gesture == 2 ? 20.0f : 100.0f;
        arm(p, true, 20.0f, raise * (0.5f + 0.5f * g) * var, 30.0f);
        arm(p, false, 20.0f, (gesture == 3 ? 10.0f : raise) * (0.5f - 0.5f * g) * var, 30.0f);
        p->rot[MOT_BONE_SPINE] = lean(5.0f * g);
        p->rot[MOT_BONE_CHEST] = yaw(10.0f * g);
        leg(p, true, 8.0f * g, 10.0f);
        leg(p, false, -8.0f * g, 10.0f);
        break;
    }
    default:
        break;
    }
}

// The backward walk in front of a pose clip: two strides of the walk played
// in reverse, settling into the pose over the walk's last 16 frames.
void walkInto(const MotClipSpec &spec, float t, const Timing &tm, MotPose *p)
{
    enum { SETTLE = 16 };
    float left = float(spec.walkIn) - t;
    Timing stride = tm;
    stride.F = float(spec.walkIn) / 2.0f;
    MotPose w;
    archPose(MA_WALK, std::fmod(left, stride.F), stride, spec.seed ? spec.seed : spec.id, &w);
    motBlendPoses(*p, w, smooth(left / float(SETTLE)), p);
}

int keyStepFor(int frames) { return frames <= 64 ? 2 : frames <= 256 ? 4 : 8; }

uint16_t followOf(uint16_t f) { return f == MC_FOLLOW_REST ? MOT_ID_STAND : f; }

}  // namespace

uint8_t motArchContactBone(MotArch a) { return kArch[a].contactBone; }

// ---------------------------------------------------------------------------
// Reach of the keeper's save clips.  The save choice picks a clip by the
// height its hands reach at clip frame 12, column by column of its save
// table (a punch, then low to high), so these clips reach their own height
// there: the whole body is lifted or lowered toward it over the first 12
// frames.  Heights are contact-track y values (negative up).

namespace {

const float kReachFrame = 12.0f;

struct SaveReach {
    uint16_t id;
    int16_t  y;
};
const SaveReach kSaveReach[] = {
    {365, -600}, {378, -60},  {379, -60},  {380, -180}, {381, -180}, {386, -300}, {387, -300},
    {384, -420}, {385, -420}, {382, -540}, {383, -540}, {388, -60},  {389, -180}, {392, -300},
    {391, -420}, {390, -540}, {374, -300}, {376, -300}, {375, -420}, {377, -420}, {911, -200},
    {912, -350}, {910, -500}, {505, -60},  {510, -120}, {512, -200}, {511, -280}, {506, -360},
    {509, -440},
};

// The root lift that brings the clip's contact point to its reach height at
// frame 12; 0 for other clips.
float reachLift(const MotClipSpec &spec, const Timing &tm)
{
    const ArchDef &d = kArch[spec.arch];
    for (const SaveReach &r : kSaveReach) {
        if (r.id != spec.id || !d.contactBone)
            continue;
        MotPose p;
        archPose(spec.arch, kReachFrame, tm, spec.seed ? spec.seed : spec.id, &p);
        float local[3], pt[3];
        motBoneContactLocal(d.contactBone, local);
        motPoseBonePoint(p, d.contactBone, local, pt);
        return float(r.y) - pt[1];
    }
    return 0.0f;
}

// Reach of the running headers: the heights (contact-track y) at which the
// head meets the ball at the key frame, reached by the jump.  The header
// chooser takes 17 or 16 by the ball's height (17 the higher), and 497 for
// a ball lower than 15's; the reception lets 763 and 764 take a ball up to
// level 528, above the standing head, and their strike lifts a ball met
// higher than level 488 by its own rule.
struct HeadReach {
    uint16_t id;
    int16_t  y;
};
const HeadReach kHeadReach[] = {
    {16, -410}, {17, -525}, {15, -475}, {497, -420}, {18, -480},
    {763, -510}, {764, -510}, {765, -500}, {457, -490},
};

// The lift at the top of the jump that brings the head to its reach height.
float headLift(const MotClipSpec &spec, const Timing &tm)
{
    if (spec.arch != MA_HEAD_JUMP)
        return 0.0f;
    for (const HeadReach &r : kHeadReach) {
        if (r.id != spec.id)
            continue;
        MotPose p;
        archPose(spec.arch, tm.K, tm, spec.seed ? spec.seed : spec.id, &p);
        float local[3], pt[3];
        motBoneContactLocal(MOT_BONE_HEAD, local);
        motPoseBonePoint(p, MOT_BONE_HEAD, local, pt);
        return float(r.y) - pt[1];
    }
    return 0.0f;
}

}  // namespace

// ---------------------------------------------------------------------------

bool motBuildClip(const MotClipSpec &spec, MotClipSource *out, std::string *err)
{
    const ArchDef &d = kArch[spec.arch];
    bool loops = spec.end == MC_LOOP ? true : (spec.end == MC_END || spec.end == MC_ENDLOOP) ? false : d.loops;

    int frames = spec.frames > 0 ? spec.frames : d.frames;
    frames = std::max(frames, spec.maxFrame + 8);
    if (spec.contactAt >= 0)
        frames = std::max(frames, spec.contactAt + 10);
    frames = (frames + 1) & ~1;   // even: whole two-frame samples
    const int cycles = spec.cycles > 1 && isCycle(spec.arch) ? spec.cycles : 1;
    // A clip of several cycles holds one stride more after them, so the
    // window (the second stride) ends inside the clip.
    const int strides = cycles > 1 ? cycles + 1 : 1;
    if (cycles > 1)
        frames = (frames + 2 * cycles - 1) / (2 * cycles) * 2 * strides;   // whole two-frame strides

    float F = float(frames);
    // Key byte: where callers state the contact, exactly there.
    int keyByte = spec.contactAt >= 0 ? spec.contactAt / 2 : int(d.key * F / 2.0f);
    int s = int(d.winStart * F / 2.0f), e = int(d.winEnd * F / 2.0f);
    if (cycles > 1) {
        // The window is the second stride: the frames before it stay
        // reachable while one loop stays one stride long; the key falls
        // inside it.
        s = frames / (2 * strides);
        e = 2 * s;
        if (spec.contactAt < 0)
            keyByte = s + int(d.key * F / float(strides) / 2.0f);
    }
    if (spec.end == MC_ENDLOOP || (spec.end == MC_LOOP && !isCycle(spec.arch) && e <= s)) {
        s = int(F * 0.15f / 2.0f);
        e = int(F * 0.6f / 2.0f);   // a tail after the window
    }
    if (spec.end == MC_ENDLOOP && 2 * e >= frames)
        e = frames / 2 - 2;
    // Stops and turns are started at the end of their window (time 2 x e):
    // that time must lie inside the clip.
    if (2 * e >= frames)
        e = frames / 2 - 1;
    if (keyByte > 0 && s > keyByte)
        s = keyByte;
    if (e < s)
        e = s;
    int rec = d.recover > 0.0f ? std::max(int(d.recover * F / 2.0f), keyByte + 1) : 0;
    if (2 * rec >= frames)
        rec = frames / 2 - 1;

    MotClipSource c;
    c.id = spec.id;
    c.frameCount = uint32_t(frames);
    c.keyStep = uint8_t(keyStepFor(frames));
    c.baseRate = 1.0f;
    c.modelScale = 0.125f;
    MotionRecord &r = c.record;
    r.flags = uint8_t((loops ? MOT_FLAG_LOOP : 0) | (d.contactBone << MOT_FLAG_TRACK_SHIFT));
    r.syncStart = uint8_t(std::min(s, 255));
    r.syncEnd = uint8_t(std::min(e, 255));
    r.recoverAt = uint8_t(std::min(rec, 255));
    r.keyFrame = uint16_t(keyByte);
    uint16_t speed = spec.baseSpeed ? spec.baseSpeed : d.baseSpeed;
    if (spec.id >= MOT_ID_HALF_FIRST && spec.id <= MOT_ID_HALF_LAST)
        speed = uint16_t(std::min(15360, (speed + 255) & ~255));
    r.baseSpeed = speed;
    r.followId = followOf(spec.follow);
    r.followPhase = 0;
    r.recordFlags = 0;
    uint8_t kind = spec.kind >= 0 ? uint8_t(spec.kind) : d.kind;
    r.kindFlags = uint8_t(kind << 1);
    if (spec.id >= MOT_ID_HALF_FIRST && spec.id <= MOT_ID_HALF_LAST)
        r.kindFlags |= MOT_KIND_HALF_RATE;
    r.frameCopy = uint16_t(frames);

    Timing tm = {F, float(2 * keyByte), float(2 * s), float(2 * e), float(spec.reachY), spec.swingThrough, spec.pose};
    if (tm.K <= 0.0f)
        tm.K = F * 0.5f;
    uint32_t keys = (uint32_t(frames) + c.keyStep - 1) / c.keyStep + 1;
    c.keys.resize(keys);
    float lift = reachLift(spec, tm);
    float jump = headLift(spec, tm);
    // The pose repeats once per stride.
    Timing poseTm = tm;
    poseTm.F = F / float(strides);
    for (uint32_t k = 0; k < keys; k++) {
        float t = std::min(F, float(k * c.keyStep));
        MotPose p;
        // A looping clip's last key is its first, so the wrap is seamless.
        archPose(spec.arch, loops && t >= F ? 0.0f : t, poseTm, spec.seed ? spec.seed : spec.id, &p);
        p.root[1] += lift * std::min(1.0f, t / kReachFrame);
        if (jump != 0.0f)
            p.root[1] += jump * headJump(t, tm);
        if (t < float(spec.walkIn))
            walkInto(spec, t, poseTm, &p);
        motPoseToKey(p, &c.keys[k]);
    }

    uint32_t samples = uint32_t(frames / 2 + 1);
    if (d.contactBone) {
        float local[3];
        motBoneContactLocal(d.contactBone, local);
        c.track.resize(samples * 3);
        for (uint32_t i = 0; i < samples; i++) {
            MotPose p;
            motSampleKeys(c.keys.data(), keys, c.keyStep, float(2 * i), &p);
            float pt[3];
            motPoseBonePoint(p, d.contactBone, local, pt);
            for (int j = 0; j < 3; j++)
                c.track[i * 3 + j] = int16_t(std::lround(pt[j]));
        }
        // A clip that meets the ball states one contact point for its whole
        // length: where its foot or head meets the ball at the key frame.
        // The run toward the ball is planned from the clip's contact point at
        // time 0 (and its height there is held against the ball's height at
        // the contact), while the strike tests the point at the key frame;
        // with the moving foot sampled instead, a kick planned onto the ball
        // swings past it.  The set-piece kicks place the taker by the same
        // point at any frame of the clip.
        for (uint32_t i = 0; holdsContact(spec) && keyByte > 0 && i < samples; i++)
            for (int j = 0; j < 3; j++)
                c.track[i * 3 + j] = c.track[uint32_t(keyByte) * 3 + j];
    }
    c.disp.resize(samples * 2);
    for (uint32_t i = 0; i < samples; i++) {
        float t = float(2 * i);
        uint8_t dir = 0;
        // The back-pedal 284 and the back walk 816 step backward: every
        // player of 816 (the cycle start's back walk, the run's and the
        // stop's turn away) backs with his heading opposite his facing.
        if (spec.id == 284 || spec.id == 816)
            dir = 128;
        else if (spec.arch == MA_STEP)
            dir = 64;
        float v = d.dispSpeed;
        // A running header takes off instead of planting a foot: it keeps
        // the full pace of the plan up to the contact and through the
        // landing.
        if (spec.planned && !isCycle(spec.arch) && spec.arch != MA_HEAD_JUMP)
            v = plannedStep(t, tm, d.dispSpeed);
        else if (spec.arch == MA_START)
            v = 255.0f * smooth(t / F * 2.0f);
        else if (spec.arch == MA_FALL)
            v = 128.0f * (1.0f - smooth(t / (F * 0.3f)));
        else if (spec.arch == MA_SCENE_STOP)
            v = 255.0f * (1.0f - smooth(t / F));
        else if (spec.runStep)
            v = t < float(spec.runInFrames) ? 255.0f : float(spec.runStep);
        else if (!isCycle(spec.arch) && tm.K > 0.0f && t < tm.K)
            v = std::min(255.0f, v + 64.0f * t / tm.K);
        if (spec.holdContact || t > spec.travelPart * F)
            v = 0.0f;
        c.disp[2 * i] = dir;
        c.disp[2 * i + 1] = uint8_t(std::clamp(v, 0.0f, float(spec.speedCap)));
    }

    if (!motCheckClip(spec, c, err))
        return false;
    *out = std::move(c);
    return true;
}

bool motCheckClip(const MotClipSpec &spec, const MotClipSource &c, std::string *err)
{
    const MotionRecord &r = c.record;
    float F = float(c.frameCount);
    if (c.id != spec.id)
        return fail(err, spec.id, "id differs from its spec");
    if (spec.maxFrame >= 0 && !(F > float(spec.maxFrame)))
        return fail(err, spec.id, "clip not longer than the largest frame callers use");
    if (motRecTime(r.keyFrame) >= F)
        return fail(err, spec.id, "key frame not inside the clip");
    if (r.keyFrame && r.keyFrame < r.syncStart)
        return fail(err, spec.id, "key frame before the window start");
    if (spec.contactAt >= 0 && int(2 * r.keyFrame) != spec.contactAt && int(2 * r.keyFrame) + 1 != spec.contactAt)
        return fail(err, spec.id, "key frame is not the stated contact frame");
    bool loops = motRecLoops(r);
    if ((spec.end == MC_END || spec.end == MC_ENDLOOP) && loops)
        return fail(err, spec.id, "a clip whose end is waited for loops");
    if (spec.end == MC_LOOP && !loops)
        return fail(err, spec.id, "a clip left running does not loop");
    if ((spec.end == MC_LOOP || spec.end == MC_ENDLOOP) && !(r.syncEnd > r.syncStart))
        return fail(err, spec.id, "a cycled clip has no sync window");
    if (spec.end == MC_ENDLOOP && !(motRecTime(r.syncEnd) < F))
        return fail(err, spec.id, "a cycled clip waited for has no tail after its window");
    if (motRecTime(r.syncEnd) > F || motRecTime(r.recoverAt) >= F)
        return fail(err, spec.id, "window or commit end outside the clip");
    if (r.followId != followOf(spec.follow))
        return fail(err, spec.id, "follow-on differs from the catalogue");
    bool half = spec.id >= MOT_ID_HALF_FIRST && spec.id <= MOT_ID_HALF_LAST;
    if (motRecHalfRate(r) != half)
        return fail(err, spec.id, "half-rate bit outside 1007-1433 or missing inside it");
    if (spec.kind >= 0 && motRecKind(r) != spec.kind)
        return fail(err, spec.id, "kind differs from the one callers test");
    if (spec.id >= 1007 && spec.id <= 1398 && (r.baseSpeed % 256 || r.baseSpeed > 15360))
        return fail(err, spec.id, "band speed not a multiple of 256 up to 15360");
    uint32_t samples = c.frameCount / 2 + 1;
    if (!c.track.empty() && c.track.size() != 3 && c.track.size() != 3 * samples)
        return fail(err, spec.id, "contact track length");
    if (!c.disp.empty() && c.disp.size() != 2 * samples)
        return fail(err, spec.id, "displacement length");
    return true;
}
