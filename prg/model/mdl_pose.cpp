// Pose matrices of the actors' models from the motion system's poses.
//
// A bone matrix takes a point in the bone's frame to the body frame (the
// motion system's track frame: x right, y down, z backward, PitchUnits for
// the 183 cm body).  The world matrix places the body on the pitch by the
// actor's facing and position and converts to model space.  So a bone's
// pose matrix is bone x world, and a skinned point's palette is the inverse
// rest matrix times the pose matrix, the world matrix itself at rest.
#include <cstring>

#include "prg/model/mdl_local.h"
#include "prg/motion/actor.h"
#include "prg/motion/pose.h"

namespace {

void boneMatrix(const MotQuat &q, const float joint[3], float scale, GdMatrix *out)
{
    static const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int r = 0; r < 3; r++) {
        float v[3];
        motQuatRotate(q, axes[r], v);
        out->m[r][0] = v[0] * scale;
        out->m[r][1] = v[1] * scale;
        out->m[r][2] = v[2] * scale;
        out->m[r][3] = 0.0f;
    }
    out->m[3][0] = joint[0] * scale;
    out->m[3][1] = joint[1] * scale;
    out->m[3][2] = joint[2] * scale;
    out->m[3][3] = 1.0f;
}

// Body frame to model space for a facing and a pitch position (the same
// placement as the motion system's body points).
void worldMatrix(uint16_t facing, float px, float py, float pz, GdMatrix *out)
{
    float s = motSin16(facing), c = motCos16(facing);
    GdMatrix place = {{{s, 0, c, 0}, {0, 1, 0, 0}, {-c, 0, s, 0}, {px, py, pz, 1}}};
    GdMatrix toModel = {{{-0.2f, 0, 0, 0}, {0, 0.2f, 0, 0}, {0, 0, 0.2f, 0}, {0, 0, 0, 1}}};
    gfxMatrixMultiply(out, &place, &toModel);
}

// The head look-at's turn: the neck bent about its x axis, the head turned
// by q after its animated rotation; the head and the head top follow.
void turnHead(const float q[4], float neckBend, const MotPose &pose, MotQuat rot[MDL_BONES],
              float joint[MDL_BONES][3])
{
    const MotQuat bend = motQuatAxisAngle(1.0f, 0.0f, 0.0f, neckBend);
    const int8_t chest = motSkeleton[MOT_BONE_NECK].parent;
    rot[MOT_BONE_NECK] = motQuatMul(rot[chest], motQuatMul(pose.rot[MOT_BONE_NECK], bend));
    const MotQuat turn = {q[0], q[1], q[2], q[3]};
    rot[MOT_BONE_HEAD] = motQuatMul(rot[MOT_BONE_NECK], motQuatMul(pose.rot[MOT_BONE_HEAD], turn));
    rot[MOT_BONE_HEAD_TOP] = motQuatMul(rot[MOT_BONE_HEAD], pose.rot[MOT_BONE_HEAD_TOP]);
    for (uint8_t b : {uint8_t(MOT_BONE_HEAD), uint8_t(MOT_BONE_HEAD_TOP)}) {
        const int8_t parent = motSkeleton[b].parent;
        float off[3];
        motQuatRotate(rot[parent], motSkeleton[b].off, off);
        for (int k = 0; k < 3; k++)
            joint[b][k] = joint[parent][k] + off[k];
    }
}

// Pose matrices from bone rotations and joints (track frame) at the body's
// scale, through the world matrix.
void bonesPlace(ModelObject *m, const MotQuat rot[MDL_BONES], const float joint[MDL_BONES][3])
{
    float scale = m->bodyScale / (183.0f * 0.005441f);
    for (uint32_t b = 0; b < MDL_BONES; b++) {
        GdMatrix bone;
        boneMatrix(rot[b], joint[b], scale, &bone);
        gfxMatrixMultiply(&m->poseMatrix[b], &bone, &m->world);
    }
}

// The actor's pose matrices from his motion's pose, the head turned when
// turn is given.
void actorPose(ModelObject *m, const PlayerObject *p, const float *turn, float neckBend)
{
    const MotActorPose &ap = motActorPoses[m->motionIndex];
    worldMatrix(p->facing, p->posX, p->posY, p->posZ, &m->world);
    const float pitch[3] = {p->posX, p->posY, p->posZ};
    mdlPitchToModel(pitch, m->pos);
    m->angle = p->facing;
    MotQuat rot[MDL_BONES];
    float joint[MDL_BONES][3];
    std::memcpy(rot, ap.world, sizeof rot);
    std::memcpy(joint, ap.bone, sizeof joint);
    if (turn)
        turnHead(turn, neckBend, ap.pose, rot, joint);
    bonesPlace(m, rot, joint);
}

bool actorPosed(const ModelObject *m)
{
    return m->live && m->state == MDL_STATE_READY && m->shown && m->motionIndex < MOT_INSTANCE_COUNT;
}

}  // namespace

void mdlPitchToModel(const float p[3], float out[3])
{
    out[0] = p[0] * -0.2f;
    out[1] = p[1] * 0.2f;
    out[2] = p[2] * 0.2f;
}

void mdlModelToPitch(const float m[3], float out[3])
{
    out[0] = m[0] * -5.0f;
    out[1] = m[1] * 5.0f;
    out[2] = m[2] * 5.0f;
}

void mdlRestMatrices(GdMatrix out[MDL_BONES])
{
    MotPose rest;
    motRestPose(&rest);
    float pos[MDL_BONES][3];
    MotQuat rot[MDL_BONES];
    motPoseBones(rest, pos, rot);
    for (uint32_t b = 0; b < MDL_BONES; b++)
        boneMatrix(rot[b], pos[b], 1.0f, &out[b]);
}

void mdlBonePitchPosition(const ModelObject *m, int32_t bone, float out[3])
{
    if (bone < 0 || bone >= static_cast<int32_t>(MDL_BONES)) {
        out[0] = out[1] = out[2] = 0.0f;
        return;
    }
    const float t[3] = {m->poseMatrix[bone].m[3][0], m->poseMatrix[bone].m[3][1], m->poseMatrix[bone].m[3][2]};
    mdlModelToPitch(t, out);
}

// The 23 actors: pose matrices from their motion (up to date for this
// frame), the world matrix, the position and angle.  The pose is drawn at
// the body's scale; the body points of the match keep the standard body.
// While the override is enabled its record turns the head; the head look-at
// turns it afterwards for the frame (mdlActorHeadTurn).
void mdlActorBoneJob()
{
    if (!mdlSys.updateOn)
        return;
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        ModelObject *m = &mdlSys.objects[a];
        if (!actorPosed(m))
            continue;
        motUpdatePose(&motPlayers[a]);
        actorPose(m, &motPlayers[a], m->headOverrideOn ? m->headOverride : nullptr, 0.0f);
    }
}

void mdlExtraModelPose(ModelObject *m, uint16_t motionId, float time, uint16_t facing, const float pitch[3])
{
    if (!m || !m->live || m->state != MDL_STATE_READY)
        return;
    MotPose pose;
    motSampleClipPose(motionId, time, 0, &pose);
    float joint[MDL_BONES][3];
    MotQuat rot[MDL_BONES];
    motPoseBones(pose, joint, rot);
    worldMatrix(facing, pitch[0], pitch[1], pitch[2], &m->world);
    mdlPitchToModel(pitch, m->pos);
    m->angle = facing;
    bonesPlace(m, rot, joint);
}

void mdlActorHeadTurn(ModelObject *m, const float q[4], float neckBend)
{
    if (!m || !m->headOverrideOn || !actorPosed(m) || m->actor >= MOT_ACTOR_COUNT)
        return;
    actorPose(m, &motPlayers[m->actor], q, neckBend);
}

void mdlActorAnimatedBone(const ModelObject *m, int32_t bone, GdMatrix *out)
{
    const MotActorPose &ap = motActorPoses[m->motionIndex < MOT_INSTANCE_COUNT ? m->motionIndex : 0];
    uint32_t b = bone >= 0 && bone < int32_t(MDL_BONES) ? uint32_t(bone) : 0;
    GdMatrix local;
    boneMatrix(ap.world[b], ap.bone[b], m->bodyScale / (183.0f * 0.005441f), &local);
    gfxMatrixMultiply(out, &local, &m->world);
}

// The actors' height values: the highest bone of the pose (pitch y).
void mdlActorHeightJob()
{
    if (!mdlSys.updateOn)
        return;
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        ModelObject *m = &mdlSys.objects[a];
        if (!m->live || m->state != MDL_STATE_READY)
            continue;
        float top = 0.0f;
        for (uint32_t b = 0; b < MDL_BONES; b++) {
            float y = m->poseMatrix[b].m[3][1] * 5.0f;
            if (y < top)
                top = y;
        }
        m->topY = top;
    }
}
