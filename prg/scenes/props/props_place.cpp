// Placing and animating scene props: a prop follows an actor, an extra
// scene model or a fixed placement frame by frame, shown only while its
// target's model is; its own motion runs on the target's clock.  Also the
// celebration props' attachment, frame step and corner placement, and the
// centroid of the shown actors.
#include "prg/scenes/props/props.h"

#include <cmath>
#include <cstring>

#include "gfx/gfx.h"
#include "prg/scenes/phases.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"

namespace {

const float kPi = 3.1415927f;
const float kTwoPi = 6.2831855f;

// The prop state the model instance has no room for (by instance index).
struct PropState {
    const PhsPropMotion *motion;
    float time, rate;
    float offset[4];
    GdMatrix base;          // the instance's matrix before its first placement
};
PropState s_state[MDL_INSTANCE_COUNT];

PropState *stateOf(const ModelInstance *in)
{
    const ModelInstance *first = mdlInstance(0);
    if (!in || in < first || in >= first + MDL_INSTANCE_COUNT)
        return nullptr;
    return &s_state[in - first];
}

// Into (-pi, pi]: the fraction of a / 2 pi, less 1 when above one half.
float wrapAngle(float a)
{
    float f = a / kTwoPi;
    f -= std::trunc(f);
    if (f > 0.5f)
        f -= 1.0f;
    else if (f <= -0.5f)
        f += 1.0f;
    return f * kTwoPi;
}

float headingAngle(uint16_t heading) { return float(heading) * kTwoPi / 65536.0f + kPi / 2.0f; }

// A target's place, heading and model: actors 0-22, extra scene models
// from 23, none for a free placement (255).
struct Target {
    const ModelObject *model;
    float pos[3];
    uint16_t heading;
    bool free;
    bool shown;
};

Target targetOf(int32_t target)
{
    Target t{};
    if (target == 255) {
        t.free = true;
    } else if (target < MOT_ACTOR_COUNT) {
        const PlayerObject &p = motPlayers[target];
        t.model = mdlActorModel(&p);
        t.pos[0] = p.posX, t.pos[1] = p.posY, t.pos[2] = p.posZ;
        t.heading = p.facing;
        t.shown = t.model && t.model->shown;
    } else if (const PhsExtraActor *r = phsExtraActorGet(target - MOT_ACTOR_COUNT)) {
        const ModelObject *m = mdlObject(24u + uint32_t(target - MOT_ACTOR_COUNT));
        t.model = m && m->live ? m : nullptr;
        t.pos[0] = r->posX, t.pos[1] = r->posY, t.pos[2] = r->posZ;
        t.heading = r->heading;
        // An extra scene model with no model object built stands in the
        // scene while its record is active.
        t.shown = t.model ? t.model->shown != 0 : r->active != 0;
    }
    return t;
}

void instanceSet(ModelInstance *in, float angle, const float offset[3])
{
    mdlSetInstanceAngles(in, 0.0f, angle, 0.0f);
    in->matrix.m[3][0] = offset[0];
    in->matrix.m[3][1] = offset[1];
    in->matrix.m[3][2] = offset[2];
}

}  // namespace

// ---------------------------------------------------------------------------
// Prop motions.

int32_t phsPropMotionAttach(ModelInstance *in, uint32_t motionIndex, const void *clock)
{
    (void)clock;   // the prop's time runs by its own rate, started with the target's motion
    PropState *s = stateOf(in);
    const PhsPropMotion *m = motionIndex <= PHS_PROP_MOTIONS ? phsPropMotionEntry(motionIndex) : nullptr;
    if (!s || !m)
        return 0;
    s->motion = m;
    s->time = 0.0f;
    s->rate = m->baseRate;
    return 1;
}

void phsPropMotionRateSet(ModelInstance *in, float rate)
{
    if (PropState *s = stateOf(in))
        s->rate = rate;
}

void phsPropMotionStep(ModelInstance *in, int32_t loop)
{
    PropState *s = stateOf(in);
    if (!s || !s->motion)
        return;
    float end = float(s->motion->frames);
    s->time += s->rate;
    if (s->time >= end)
        s->time = loop ? 0.0f : end;
}

float phsPropMotionTime(const ModelInstance *in)
{
    const PropState *s = stateOf(in);
    return s ? s->time : 0.0f;
}

// ---------------------------------------------------------------------------
// Placing.

void phsPropAttach(PhsPropSlot *slot, uint32_t motionIndex, int32_t target, const uint8_t *boneMap,
                   const PhsPropPlacement *placement, float angle, int32_t loop)
{
    ModelInstance *in = slot->instance;
    PropState *s = stateOf(in);
    if (!s)
        return;
    Target t = targetOf(target);
    float a = angle;
    float off[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (placement) {
        a = wrapAngle(a + placement->angle);
        off[0] += placement->x, off[1] += placement->y, off[2] += placement->z, off[3] += placement->w;
        if (t.model)
            off[1] += (float(t.model->look.height) - 183.0f) * -2.56f * 0.2f;
    } else if (!t.free) {
        off[0] -= 0.2f * t.pos[0];
        off[1] += 0.2f * t.pos[1];
        off[2] += 0.2f * t.pos[2];
        a = wrapAngle(a - headingAngle(t.heading));
    }
    std::memcpy(s->offset, off, sizeof off);
    // Shown only while the target's model is.
    if (!t.free && !t.shown) {
        in->drawEnable = 0;
        return;
    }
    in->drawEnable = 1;
    instanceSet(in, a, off);
    if (slot->useCount == 0) {
        if (motionIndex != 255)
            phsPropMotionAttach(in, motionIndex, t.free ? nullptr : t.model);
        // A free prop keeps a small bone scale; one that follows an actor
        // takes his bones by the map (255: the bone's own pose), which our
        // one-bone sprites have nothing to take.
        uint32_t bones = slot->boneScale ? phsPropSkeletonBones(slot->skeletonKind) : 0u;
        (void)boneMap;
        for (uint32_t b = 0; t.free && b < bones; b++)
            slot->boneScale[4 * b + 3] = 0.125f;
    } else {
        phsPropMotionStep(in, loop);
    }
    slot->useCount += 1;
}

void phsPropPlace(PhsPropSlot *slot, const float placement[8], const PlayerObject *actor, const ModelObject *model)
{
    ModelInstance *in = slot->instance;
    PropState *st = stateOf(in);
    if (!st)
        return;
    // The rotations go onto the matrix the instance had before it was first
    // placed (its scale), not onto the last frame's, which already holds them.
    if (slot->useCount == 0) {
        st->base = in->matrix;
        st->base.m[3][0] = st->base.m[3][1] = st->base.m[3][2] = 0.0f;
    }
    float pos[3] = {placement[0], placement[1], placement[2]};
    float ax = wrapAngle(placement[4]), ay = placement[5], az = wrapAngle(placement[6]);
    if (model) {
        ay = wrapAngle(ay + float(model->angle) * kTwoPi / 65536.0f);
        for (int32_t i = 0; i < 3; i++)
            pos[i] += model->pos[i];
    } else if (actor) {
        ay = wrapAngle(ay - headingAngle(actor->facing));
        pos[0] -= 0.2f * actor->posX;
        pos[1] += 0.2f * actor->posY;
        pos[2] += 0.2f * actor->posZ;
    } else {
        ay = wrapAngle(ay);
    }
    GdMatrix rx, rz, ry, t, base;
    gfxMatrixRotationX(&rx, ax);
    gfxMatrixRotationZ(&rz, az);
    gfxMatrixRotationY(&ry, ay);
    gfxMatrixMultiply(&t, &st->base, &rx);
    gfxMatrixMultiply(&base, &t, &rz);
    gfxMatrixMultiply(&in->matrix, &base, &ry);
    in->matrix.m[3][0] = pos[0];
    in->matrix.m[3][1] = pos[1];
    in->matrix.m[3][2] = pos[2];
    std::memcpy(slot->translation, pos, sizeof pos);
    slot->translation[3] = 1.0f;
    mdlSetTextureSlotData(in, 0, &in->matrix);
    if (slot->useCount++ == 0)
        in->drawEnable = 1;
}

void phsActorsCentroid(float out[2], int32_t first, int32_t last)
{
    float x = 0.0f, z = 0.0f;
    int32_t n = 0;
    for (int32_t id = first; id <= last && id < MOT_ACTOR_COUNT; id++) {
        const ModelObject *m = mdlActorModel(&motPlayers[id]);
        if (!m || !m->shown)
            continue;
        x += motPlayers[id].posX;
        z += motPlayers[id].posZ;
        n += 1;
    }
    out[0] = n ? x / float(n) : 0.0f;
    out[1] = n ? z / float(n) : 0.0f;
}

// ---------------------------------------------------------------------------
// The celebration's props.

void phsCelebPropPlaceCorner(int32_t actor)
{
    const PlayerObject &p = motPlayers[actor];
    float X = p.targetX < 0.0f ? -10098.75f : 10098.75f;
    float Z = 8985.0f;
    uint32_t A = 0xC000;
    if (p.targetZ < 0.0f) {
        Z = -8985.0f;
        A = 0x4000;
    }
    PhsPropPlacement pl{};
    pl.x = -0.2f * X;
    pl.z = 0.2f * Z;
    pl.angle = wrapAngle(-(float(A) * kTwoPi / 65536.0f + kPi / 2.0f));
    phsPropAttach(&phsCelebPropSlots()[0], 0, 255, nullptr, &pl, 0.0f, 0);
}

// Sets 0 and 1 are worn by the actor: dressed in his side's kit textures at
// the start (set 0 in the basic form), and given a word of his model's
// parameters every frame it is kept.
void phsCelebPropAttach(uint32_t set, uint32_t n, int32_t actor)
{
    const PhsPropDescriptor *d = phsCelebPropDescriptor(set);
    if (!d || n >= d->count)
        return;
    const PhsPropEntry &e = d->entries[n];
    PhsPropSlot *slot = &phsCelebPropSlots()[n];
    phsPropCreate(slot, e.meshIndex, e.skeletonKind, e.flags, e.scale);
    slot->useCount = 0;
    if (set == 2) {
        phsCelebPropPlaceCorner(actor);
        return;
    }
    const ModelObject *model = mdlActorModel(&motPlayers[actor]);
    if (set == 0)
        phsPropTeamTexturesBasic(&phsCelebPropSlots()[0], model);
    else
        phsPropTeamTextures(&phsCelebPropSlots()[0], model);
    phsPropAttach(slot, 1, actor, nullptr, nullptr, 0.0f, 1);
}

void phsCelebPropStep(int32_t set, int32_t actor)
{
    if (set < 0 || set > 2)
        return;
    if (set == 2) {
        phsCelebPropPlaceCorner(actor);
        return;
    }
    phsPropAttach(&phsCelebPropSlots()[0], 1, actor, nullptr, nullptr, 0.0f, 1);
    phsPropCopyParam(&phsCelebPropSlots()[0], mdlActorModel(&motPlayers[actor]));
}
