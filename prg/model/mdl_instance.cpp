// Model instances of props and the ball, and their draw lists.
#include <cmath>
#include <cstring>

#include "prg/model/mdl_local.h"

namespace {

bool slotOk(const ModelInstance *in, int32_t slot, uint8_t count)
{
    return in && slot >= 0 && slot < count && slot < 4;
}

}  // namespace

void mdlInstancesReset()
{
    std::memset(mdlSys.instances, 0, sizeof mdlSys.instances);
    mdlSys.ball = mdlSys.ballShadow = nullptr;
}

ModelInstance *mdlCreateInstance(int32_t skeletons, int32_t meshes, int32_t morphs, int32_t textureSlots,
                                 int32_t materialSlots)
{
    if (skeletons < 0 || meshes < 0 || morphs < 0 || textureSlots < 0 || materialSlots < 0 || skeletons > 4 ||
        meshes > 4 || morphs > 16 || textureSlots > 4 || materialSlots > 4)
        return nullptr;
    for (ModelInstance &in : mdlSys.instances) {
        if (in.live)
            continue;
        std::memset(&in, 0, sizeof in);
        in.live = 1;
        in.drawList = -1;
        in.skeletons = static_cast<uint8_t>(skeletons);
        in.meshes = static_cast<uint8_t>(meshes);
        in.morphs = static_cast<uint8_t>(morphs);
        in.textureSlots = static_cast<uint8_t>(textureSlots);
        in.materialSlots = static_cast<uint8_t>(materialSlots);
        gfxMatrixIdentity(&in.matrix);
        return &in;
    }
    return nullptr;
}

void mdlDestroyInstance(ModelInstance *in)
{
    if (!in)
        return;
    if (mdlSys.ball == in)
        mdlSys.ball = nullptr;
    if (mdlSys.ballShadow == in)
        mdlSys.ballShadow = nullptr;
    std::memset(in, 0, sizeof *in);
}

void mdlSetTextureImage(ModelInstance *in, int32_t slot, const void *image)
{
    if (slotOk(in, slot, in ? in->textureSlots : 0))
        in->texture[slot] = image;
}

void mdlSetMaterialImage(ModelInstance *in, int32_t slot, const void *image)
{
    if (slotOk(in, slot, in ? in->materialSlots : 0))
        in->material[slot] = image;
}

void mdlSetMaterialImageB(ModelInstance *in, int32_t slot, const void *image)
{
    if (slotOk(in, slot, in ? in->materialSlots : 0))
        in->materialB[slot] = image;
}

void mdlSetImageTexture2(ModelInstance *in, uint32_t modeA, uint32_t modeB)
{
    if (!in)
        return;
    in->texModes[0] = modeA;
    in->texModes[1] = modeB;
}

void mdlSetMeshData(ModelInstance *in, int32_t slot, const void *data)
{
    if (slotOk(in, slot, in ? in->meshes : 0))
        in->meshData[slot] = data;
}

void mdlSetTextureSlotData(ModelInstance *in, int32_t slot, const void *data)
{
    if (slotOk(in, slot, in ? in->textureSlots : 0))
        in->slotData[slot] = data;
}

void mdlAddToDrawList(ModelInstance *in, int32_t list)
{
    if (in && list >= 0 && list < static_cast<int32_t>(MDL_DRAW_LISTS))
        in->drawList = static_cast<int8_t>(list);
}

void mdlRemoveFromDrawList(ModelInstance *in)
{
    if (in)
        in->drawList = -1;
}

void mdlSetInstanceCallback(ModelInstance *in, void (*fn)(ModelInstance *))
{
    if (in)
        in->callback = fn;
}

void mdlSetInstancePosition(ModelInstance *in, const float pitch[3])
{
    if (!in)
        return;
    float m[3];
    mdlPitchToModel(pitch, m);
    in->matrix.m[3][0] = m[0];
    in->matrix.m[3][1] = m[1];
    in->matrix.m[3][2] = m[2];
}

void mdlSetInstancePositionXYZ(ModelInstance *in, float x, float y, float z)
{
    const float p[3] = {x, y, z};
    mdlSetInstancePosition(in, p);
}

// Rotation about x, then y, then z (radians); the translation is kept.
void mdlSetInstanceAngles(ModelInstance *in, float ax, float ay, float az)
{
    if (!in)
        return;
    GdMatrix rx, ry, rz, t;
    gfxMatrixRotationX(&rx, ax);
    gfxMatrixRotationY(&ry, ay);
    gfxMatrixRotationZ(&rz, az);
    gfxMatrixMultiply(&t, &rx, &ry);
    float keep[3] = {in->matrix.m[3][0], in->matrix.m[3][1], in->matrix.m[3][2]};
    gfxMatrixMultiply(&in->matrix, &t, &rz);
    in->matrix.m[3][0] = keep[0];
    in->matrix.m[3][1] = keep[1];
    in->matrix.m[3][2] = keep[2];
}

void mdlSetInstanceScale(ModelInstance *in, const float s[3]) { mdlSetInstanceScaleXYZ(in, s[0], s[1], s[2]); }

void mdlSetInstanceScaleXYZ(ModelInstance *in, float x, float y, float z)
{
    if (!in)
        return;
    gfxMatrixIdentity(&in->matrix);
    in->matrix.m[0][0] = x;
    in->matrix.m[1][1] = y;
    in->matrix.m[2][2] = z;
}

ModelInstance *mdlInstance(uint32_t n) { return n < MDL_INSTANCE_COUNT ? &mdlSys.instances[n] : nullptr; }

void mdlSetBallInstances(ModelInstance *ball, ModelInstance *shadow)
{
    mdlSys.ball = ball;
    mdlSys.ballShadow = shadow;
}

void mdlSetBallVisible(int32_t on)
{
    if (mdlSys.ball)
        mdlSys.ball->drawEnable = on != 0;
}

// The shadow lies on the grass under the ball, shown with it.
void mdlBallModelJob()
{
    if (!mdlSys.updateOn || !mdlSys.ball || !mdlSys.ballShadow)
        return;
    ModelInstance *s = mdlSys.ballShadow;
    s->matrix.m[3][0] = mdlSys.ball->matrix.m[3][0];
    s->matrix.m[3][1] = 0.0f;
    s->matrix.m[3][2] = mdlSys.ball->matrix.m[3][2];
    s->drawEnable = mdlSys.ball->drawEnable;
}
