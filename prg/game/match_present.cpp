// The match's presentation services on the game's renderer and model layer.
#include "prg/game/match_present.h"

#include <cmath>

#include "gfx/r3d.h"
#include "gfx/tex.h"
#include "prg/match/services/svc_gfx.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/pose.h"

// The strips the match hands over (trail, offside line) hold 40 vertices.
enum : uint32_t { MATCH_PRIM_VERTICES = 40 };

void gameMatchPrimDraw(const MtPrimRecord *rec)
{
    // Triangle strips only: n triangles read n + 2 vertices.
    if (!rec || !rec->vertices || (rec->kind & 0xcf) != (PRIM_TRIANGLES | PRIM_STRIP) ||
        uint32_t(rec->triangles) + 2u > MATCH_PRIM_VERTICES)
        return;
    PrimVertex v[MATCH_PRIM_VERTICES];
    uint32_t n = uint32_t(rec->triangles) + 2u;
    for (uint32_t i = 0; i < n; i++) {
        const MtPrimVertex &s = rec->vertices[i];
        v[i] = PrimVertex{s.x, s.y, s.z, s.colour[0], s.colour[1], s.colour[2], s.colour[3], 0.0f, 0.0f};
    }
    PrimRecord r{uint8_t(rec->kind), 0, rec->triangles, {}, v, nullptr};
    for (int k = 0; k < 4; k++)
        r.colour[k] = rec->constColour[k];
    primBegin();
    primResetState();
    if (rec->blend31001)
        primSetTest31001();
    primSetTransform(2);
    primApplyState();
    primDraw(&r);
}

static ModelObject *posedActor(int32_t actor)
{
    if (actor < 0 || actor >= MOT_ACTOR_COUNT)
        return nullptr;
    ModelObject *m = mdlActorModel(&motPlayers[actor]);
    return m && m->state == MDL_STATE_READY && m->shown && m->motionIndex < MOT_INSTANCE_COUNT ? m : nullptr;
}

// The bone frame is x right, y down, z backward; the look-at's head frame
// is forward, up, side (forward x up).  In model space (x mirrored) the
// rows are the images of -z, -y and -x.
int32_t gameMatchHeadGet(int32_t actor, float pos[3], float rot[9])
{
    const ModelObject *m = posedActor(actor);
    if (!m)
        return 0;
    GdMatrix h;
    mdlActorAnimatedBone(m, MOT_BONE_HEAD, &h);
    static const int32_t from[3] = {2, 1, 0};
    for (int32_t r = 0; r < 3; r++) {
        const float *a = h.m[from[r]];
        float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        for (int32_t c = 0; c < 3; c++)
            rot[r * 3 + c] = len > 0.0f ? -a[c] / len : 0.0f;
        pos[r] = h.m[3][r];
    }
    return 1;
}

// The slerp from no turn to q by e: the axis kept, the angle scaled.
static void turnPart(const float q[4], float e, float out[4])
{
    float w = q[3] < -1.0f ? -1.0f : (q[3] > 1.0f ? 1.0f : q[3]);
    float half = std::acos(w) * e;
    float s = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    float k = s > 0.0f ? std::sin(half) / s : 0.0f;
    for (int32_t i = 0; i < 3; i++)
        out[i] = q[i] * k;
    out[3] = std::cos(half);
}

void gameMatchOverrideBind(int32_t actor)
{
    if (actor < 0 || actor >= MOT_ACTOR_COUNT)
        return;
    if (ModelObject *m = mdlActorModel(&motPlayers[actor]))
        mdlSetPartFlag(m, MOT_NODE_HEAD_OVERRIDE, m->state == MDL_STATE_READY);
}

void gameMatchHeadOverrideSet(int32_t actor, const float quat[4], float neckTurn, float e)
{
    ModelObject *m = posedActor(actor);
    if (!m)
        return;
    // A full look (e from 0.9999 up) takes the turns as they are; a weaker
    // one slerps them from the animated pose by e.
    float t[4] = {quat[0], quat[1], quat[2], quat[3]};
    float neck = neckTurn;
    if (e < 0.9999f) {
        turnPart(quat, e, t);
        neck = neckTurn * e;
    }
    // Head frame axes to bone axes: forward -z, up -y, side -x.
    const float q[4] = {-t[2], -t[1], -t[0], t[3]};
    // The neck turns about the side axis (bone -x).
    mdlActorHeadTurn(m, q, -neck);
}

// The body frame (x right, y down, z backward) seen so that a bone facing
// the body's way has its back axis at (-1, 0, 0): (x, y, z) -> (-z, y, -x).
int32_t gameMatchBoneMatrix(int32_t actor, int32_t bone, float rot[9])
{
    const ModelObject *m = posedActor(actor);
    if (!m || bone < 0 || bone >= MOT_SKEL_BONES)
        return 0;
    const MotQuat &q = motActorPoses[m->motionIndex].world[bone];
    for (int32_t c = 0; c < 3; c++) {
        float axis[3] = {c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f}, a[3];
        motQuatRotate(q, axis, a);
        rot[c] = -a[2];
        rot[3 + c] = a[1];
        rot[6 + c] = -a[0];
    }
    return 1;
}

int32_t gameMatchBallPoint(float out[3])
{
    const ModelInstance *b = mdlBallInstance();
    if (!b)
        return 0;
    for (int32_t i = 0; i < 3; i++)
        out[i] = b->matrix.m[3][i];
    return 1;
}

const void *gameMatchBallTexture() { return gfxTexGetSource(140); }
