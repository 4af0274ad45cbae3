// Model instances of props and the ball, and their draw lists.
#include <cmath>
#include <cstring>

#include "prg/model/mdl_local.h"

namespace {

// Keeps a fixed pool of model instances in mdlSys and the state of the ball among them. A prop is
// created from the pool, given its images and mesh data slot by slot, placed through its matrix
// and put on a draw list; destroying it frees its place. The ball and its shadow are two such
// instances, named by mdlSetBallInstances. Turns of the ball gather in a quaternion, which
// mdlBallModelJob writes into the ball's matrix before it sets the shadow beneath. The setters
// ignore a null instance or a slot outside the counts given at creation.
bool slotOk(const ModelInstance *in, int32_t slot, uint8_t count)
{
    return in && slot >= 0 && slot < count && slot < 4;
}

}  // namespace

// Frees every instance at once, so pointers handed out before must not be used afterwards. The
// ball's orientation goes back to the identity (0, 0, 0, 1).
void mdlInstancesReset()
{
    std::memset(mdlSys.instances, 0, sizeof mdlSys.instances);
    mdlSys.ball = mdlSys.ballShadow = nullptr;
    mdlSys.ballShadowHidden = 0;
    mdlSys.ballQuat[0] = mdlSys.ballQuat[1] = mdlSys.ballQuat[2] = 0.0f;
    mdlSys.ballQuat[3] = 1.0f;
}

// Takes the first free record of the pool. The answer is null when a count is out of range or the
// pool is full, so callers must check it.
ModelInstance *mdlCreateInstance(int32_t skeletons, int32_t meshes, int32_t morphs, int32_t textureSlots,
                                 int32_t materialSlots)
{
    if (skeletons < 0 || meshes < 0 || morphs < 0 || textureSlots < 0 || materialSlots < 0 || skeletons > 4 ||
        meshes > 4 || morphs > 16 || textureSlots > 4 || materialSlots > 4)
        return nullptr;
    for (ModelInstance &in : mdlSys.instances) {
        if (in.live)
            continue;
        // Clears what an earlier user left. This also leaves drawEnable at 0, so the instance has
        // to be switched on separately.
        std::memset(&in, 0, sizeof in);
        in.live = 1;
        // List 0 is a real list, so -1 stands for none.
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
    // The ball pointers are dropped first, or the ball job would go on writing into a record that
    // may soon belong to another prop.
    if (mdlSys.ball == in)
        mdlSys.ball = nullptr;
    if (mdlSys.ballShadow == in)
        mdlSys.ballShadow = nullptr;
    std::memset(in, 0, sizeof *in);
}

// Like the other image and data setters, this stores the pointer without copying, so the data must
// outlive its use by the instance.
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
    // Shares the slot count of the first material set.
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

void mdlSetMeshBytes(ModelInstance *in, int32_t slot, uint32_t bytes)
{
    if (slotOk(in, slot, in ? in->meshes : 0))
        in->meshBytes[slot] = bytes;
}

void mdlSetTextureSlotData(ModelInstance *in, int32_t slot, const void *data)
{
    if (slotOk(in, slot, in ? in->textureSlots : 0))
        in->slotData[slot] = data;
}

// An instance is on one list at a time: adding it to another moves it, and a list number out of
// range leaves it where it was.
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
    // Row 3 of the matrix holds the translation, so the rotation or scale in the upper rows stays.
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
    // Saved before the product below overwrites the whole matrix. The upper rows are replaced as
    // well, so a scale set earlier is lost.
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
    // Starts again from the identity, which drops rotation and translation; set the position after
    // the scale, not before.
    gfxMatrixIdentity(&in->matrix);
    in->matrix.m[0][0] = x;
    in->matrix.m[1][1] = y;
    in->matrix.m[2][2] = z;
}

// The record may be a free one; look at its live field before using it.
ModelInstance *mdlInstance(uint32_t n) { return n < MDL_INSTANCE_COUNT ? &mdlSys.instances[n] : nullptr; }

void mdlSetBallInstances(ModelInstance *ball, ModelInstance *shadow)
{
    mdlSys.ball = ball;
    mdlSys.ballShadow = shadow;
}

// Switches the ball alone; its shadow follows at the next mdlBallModelJob.
void mdlSetBallVisible(int32_t on)
{
    if (mdlSys.ball)
        mdlSys.ball->drawEnable = on != 0;
}

void mdlSetBallShadowHidden(int32_t hidden) { mdlSys.ballShadowHidden = hidden != 0; }
int32_t mdlBallShadowHidden() { return mdlSys.ballShadowHidden; }

// Quaternions are stored x, y, z, w. From the identity the product is q itself, so the first turn
// after a reset gives q brought to unit length.
void mdlModelRotate(uint8_t, const float q[4])
{
    const float *b = mdlSys.ballQuat;
    // q applied after the present orientation (Hamilton product q * b).
    float r[4] = {q[3] * b[0] + q[0] * b[3] + q[1] * b[2] - q[2] * b[1],
                  q[3] * b[1] - q[0] * b[2] + q[1] * b[3] + q[2] * b[0],
                  q[3] * b[2] + q[0] * b[1] - q[1] * b[0] + q[2] * b[3],
                  q[3] * b[3] - q[0] * b[0] - q[1] * b[1] - q[2] * b[2]};
    float len = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2] + r[3] * r[3]);
    // Written this way round so that a NaN length is refused too; the old orientation then stays.
    // Dividing by the length keeps rounding errors from building up over many turns.
    if (!(len > 0.0f))
        return;
    for (int k = 0; k < 4; k++)
        mdlSys.ballQuat[k] = r[k] / len;
}

// Points at the live state, so the values change with later turns; copy them to keep an
// orientation.
const float *mdlBallOrientation() { return mdlSys.ballQuat; }
// Taken as given, without normalising. The matrix in mdlBallModelJob is a pure rotation only for a
// unit quaternion, so pass one.
void mdlBallOrientationSet(const float q[4])
{
    for (int k = 0; k < 4; k++)
        mdlSys.ballQuat[k] = q[k];
}
const ModelInstance *mdlBallInstance() { return mdlSys.ball; }

// The ball turned by its orientation; the shadow lies on the grass under
// it, shown with it unless a scene keeps it hidden.
void mdlBallModelJob()
{
    // Both instances are needed; with either missing, or updates off, the matrices keep their last
    // values.
    if (!mdlSys.updateOn || !mdlSys.ball || !mdlSys.ballShadow)
        return;
    // A quarter turn about y is (0, 0.707, 0, 0.707): the first row becomes (0, 0, -1), so the x
    // axis turns to -z.
    const float x = mdlSys.ballQuat[0], y = mdlSys.ballQuat[1], z = mdlSys.ballQuat[2], w = mdlSys.ballQuat[3];
    // Rows are the images of the axes (row vectors).
    const float rows[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                              {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                              {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
    // Writes just the 3 x 3 part, so the position set through mdlSetInstancePosition stays, while
    // any scale on the ball is replaced.
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            mdlSys.ball->matrix.m[r][c] = rows[r][c];
    ModelInstance *s = mdlSys.ballShadow;
    s->matrix.m[3][0] = mdlSys.ball->matrix.m[3][0];
    // The shadow takes the ball's x and z but stays at height 0, however high the ball flies.
    s->matrix.m[3][1] = 0.0f;
    s->matrix.m[3][2] = mdlSys.ball->matrix.m[3][2];
    // Set anew on each run, so a drawEnable written to the shadow elsewhere does not last; use
    // mdlSetBallShadowHidden to keep it off.
    s->drawEnable = mdlSys.ball->drawEnable && !mdlSys.ballShadowHidden;
}
