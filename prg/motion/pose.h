// Skeleton and poses: the one rig every clip, contact track and body point
// uses.
//
// Pose frame ("track frame"): x to the body's right, y down (negative is
// up, as on the pitch), z backward (the body faces -z).  Origin on the
// ground under the hips.  Units are PitchUnits (1/256 m) for a standard body
// of 183 cm.  placing by facing f (Angle16): forward F = (cos f, -sin f) and
// right R = (sin f, cos f) in pitch (x, z); a mirrored clip negates x.
//
// Bones: 1 root (ground), 0 hips, 9 spine, 8 chest, 10 neck, 16 head,
// 15 head top; 2/3 thighs, 4/5 shins, 6/7 feet (left/right: 7 is the
// kicking foot, 6 the one used when mirrored); 11/12 upper arms,
// 13/14 forearms, 17/18 hands.  Node 102 (the head's override transform)
// is bone 16.
#pragma once

#include <cstdint>

#include "prg/motion/actor.h"
#include "prg/motion/motion_file.h"

enum : uint8_t {
    MOT_BONE_HIPS = 0, MOT_BONE_ROOT = 1,
    MOT_BONE_THIGH_L = 2, MOT_BONE_THIGH_R = 3,
    MOT_BONE_SHIN_L = 4, MOT_BONE_SHIN_R = 5,
    MOT_BONE_FOOT_L = 6, MOT_BONE_FOOT_R = 7,
    MOT_BONE_CHEST = 8, MOT_BONE_SPINE = 9, MOT_BONE_NECK = 10,
    MOT_BONE_ARM_L = 11, MOT_BONE_ARM_R = 12,
    MOT_BONE_FOREARM_L = 13, MOT_BONE_FOREARM_R = 14,
    MOT_BONE_HEAD_TOP = 15, MOT_BONE_HEAD = 16,
    MOT_BONE_HAND_L = 17, MOT_BONE_HAND_R = 18,
};
enum : uint16_t { MOT_NODE_HEAD_OVERRIDE = 102 };

struct MotQuat {
    float x, y, z, w;
};

struct MotPose {
    float   root[3];                 // root offset from the actor's place (track frame)
    MotQuat rot[MOT_SKEL_BONES];     // rotation of each bone relative to its parent
};

struct MotBoneDef {
    int8_t parent;                   // -1 for the root
    float  off[3];                   // joint offset in the parent's frame
};
extern const MotBoneDef motSkeleton[MOT_SKEL_BONES];
// Bones in an order where every parent comes before its children.
extern const uint8_t motBoneOrder[MOT_SKEL_BONES];
// The bone's contact point in its own frame (foot sole, head, palm).
void  motBoneContactLocal(int bone, float out[3]);

// Deterministic sine and cosine (same result on every machine).
double motSinD(double rad);
double motCosD(double rad);
float  motSin16(uint16_t angle);
float  motCos16(uint16_t angle);

MotQuat motQuatAxisAngle(float ax, float ay, float az, double rad);
MotQuat motQuatMul(const MotQuat &a, const MotQuat &b);
void    motQuatRotate(const MotQuat &q, const float v[3], float out[3]);

void motRestPose(MotPose *out);
void motKeyToPose(const MotFileKey &k, MotPose *out);
void motPoseToKey(const MotPose &p, MotFileKey *out);
// Pose of a key block at a clip time (linear between keys, rotations
// normalised).
void motSampleKeys(const MotFileKey *keys, uint32_t keyCount, uint8_t keyStep, float time, MotPose *out);
// Pose of a loaded clip; the rest pose when the id has no clip.
void motSampleClipPose(uint16_t id, float time, int mirror, MotPose *out);
void motMirrorPose(MotPose *p);
void motBlendPoses(const MotPose &a, const MotPose &b, float w, MotPose *out);
// Bone joint positions (track frame) by forward kinematics; rots optional.
void motPoseBones(const MotPose &p, float pos[MOT_SKEL_BONES][3], MotQuat *rots = nullptr);
// A point given in a bone's frame, in the track frame.
void motPoseBonePoint(const MotPose &p, int bone, const float local[3], float out[3]);

// One recorded pose: a clip at a time, mirrored or not.
struct MotPoseSample {
    uint16_t motionId;
    uint8_t  mirror;
    float    time;
};

// Per-actor pose cache.
// The playback state a pose was sampled for: a pose whose key matches the
// instance is current.
struct MotPoseKey {
    uint16_t motionId, fadeMotionId;
    uint8_t  mirror, fadeMirror, fading, valid;
    float    time, fadeTime, fadeWeight;
    uint8_t  paired;
    MotPoseSample pairFrom, pairTo;
    float    pairWeight;
};

struct MotActorPose {
    MotPose pose;
    float   bone[MOT_SKEL_BONES][3];   // joint positions, track frame
    MotQuat world[MOT_SKEL_BONES];     // bone rotations, track frame
    MotPoseKey key;
};
extern MotActorPose motActorPoses[MOT_INSTANCE_COUNT];

// A replay between two recorded frames poses an actor from two recorded
// poses: `from` blended toward `to` by `weight` takes the place of the
// instance's own clip (its cross-fade still blends over the result).  The
// pair holds only while the instance stays as it was when the pair was set:
// once anything moves the instance on (play resuming, a new motion), the
// instance's own clip is posed again.
struct MotPosePair {
    MotPoseSample  from, to;
    float          weight;
    uint8_t        set;
    MotionInstance owner;   // the instance as the pair was set for it
};
void motPosePairSet(int instance, const MotPoseSample &from, const MotPoseSample &to, float weight);
void motPosePairClear(int instance);
void motPosePairClearAll();
// The pair that applies to the instance now, null when none does.
const MotPosePair *motPosePairOf(int instance);

// Brings an actor's pose up to date: samples the clip (and the cross-fade)
// at the instance's time and runs the skeleton.
void motUpdatePose(const PlayerObject *p);
void motUpdateInstancePose(int instance);
// The same, only when the instance has moved on since its pose was sampled.
// The match snapshot does not hold the pose: readers of bone positions in
// the simulation take it through here so a restored match sees the same
// bones.
void motRefreshPose(const PlayerObject *p);
// A bone's contact point (local = null: the joint) placed in the pitch for
// the actor's position, facing and mirror, from the last motUpdatePose.
void motBoneWorld(const PlayerObject *p, int bone, const float *local, float out[3]);
// The same for a body scaled by scale about the actor's position (the
// skeleton is laid out for scale 1).
void motBoneWorldScaled(const PlayerObject *p, int bone, const float *local, float scale, float out[3]);
// A track-frame offset placed in the pitch.
void motPlaceOffset(float px, float py, float pz, uint16_t facing, int mirror, const float off[3],
                    float scale, float out[3]);

// The skeleton bone of a model node: bones 0-18 are themselves, node 102
// (the head's override transform) is the head bone; -1 for anything else.
int  motNodeBone(int node);
// A body point given in model bone units (x 160 = PitchUnits) in a bone's
// frame, placed in the pitch from the last motUpdatePose.
void motBodyPoint(const PlayerObject *p, int bone, const float localModel[3], float out[3]);
