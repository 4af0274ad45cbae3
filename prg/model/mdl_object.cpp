// Model objects: the pool, kinds and states, looks and body shapes,
// visibility and level of detail.
#include <cstring>

#include "prg/model/mdl_local.h"
#include "prg/model/mdl_tex.h"
#include "prg/motion/actor.h"
#include "prg/motion/pose.h"

// Keeps a fixed pool of model objects in the shared mdlSys and moves each through its states. The
// first MOT_ACTOR_COUNT slots belong to the actors, slot equal to actor index, and the rest are
// handed out as extras. A created extra is marked wanted; the per-frame prep job then builds it,
// calls the build hook and refreshes its kind. Looks, body shape, element switches and level of
// detail are plain fields set in between. Element words and worn meshes live in arrays beside the
// pool, indexed by the object's slot, so pointers are range-checked before use.
MdlSystem mdlSys;

namespace {

constexpr float BODY_SCALE_PER_CM = 0.005441f;

// Actor 255 means the object belongs to no actor, which is what lets mdlDestroy free its slot
// later. The height and weight must be set before mdlApplyBodyShape, which reads them.
void clearObject(ModelObject *m, uint8_t actor)
{
    std::memset(m, 0, sizeof *m);
    m->actor = actor;
    m->motionIndex = 255;
    m->shown = 1;
    m->look.height = 183;
    m->look.weight = 78;
    m->ballQuat[3] = 1.0f;
    mdlApplyBodyShape(m);
    mdlRestMatrices(m->restMatrix);
    gfxMatrixIdentity(&m->world);
    for (GdMatrix &p : m->poseMatrix)
        gfxMatrixIdentity(&p);
    for (float &s : m->clipScale)
        s = 0.125f;   // contact offsets x 8 x scale: the tracks are stored at 1/8
}

float clampf(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// The element words of an object, by its slot; null for a record that is
// not one of the layer's objects.
static uint32_t *elementWords(const ModelObject *m)
{
    // The slot comes from pointer subtraction below, which only means something for a pointer into
    // the pool.
    if (!m || m < mdlSys.objects || m >= mdlSys.objects + MDL_OBJECT_COUNT)
        return nullptr;
    return mdlSys.elementFlags[m - mdlSys.objects];
}

void mdlStartup()
{
    // This also clears buildHook, so the drawing side has to set its hook after this call.
    std::memset(&mdlSys, 0, sizeof mdlSys);
    mdlSys.updateOn = mdlSys.drawOn = 1;
    mdlSys.nearLimit = 0.0f;
    for (uint32_t i = 0; i < MDL_OBJECT_COUNT; i++)
        clearObject(&mdlSys.objects[i], 255);
    mdlInstancesReset();
}

void mdlShutdown()
{
    // Must come before the wipe below, since it finds its objects by their live flags.
    mdlDestroyAll();
    mdlInstancesReset();
    std::memset(mdlSys.objects, 0, sizeof mdlSys.objects);
}

void mdlEnable(int32_t on) { mdlSys.updateOn = mdlSys.drawOn = on != 0; }
// Stops or resumes the building alone; drawOn keeps its value, whereas mdlEnable changes both.
void mdlEnableUpdate(int32_t on) { mdlSys.updateOn = on != 0; }
int32_t mdlUpdateEnabled() { return mdlSys.updateOn; }
int32_t mdlDrawEnabled() { return mdlSys.drawOn; }

// Reads and writes each actor's motion, so the motion records must be bound first. The slot number
// is stored in both the player and the motion so either can find the model. The state stays at the
// zero left by clearObject; wanting the model is a separate step.
void mdlCreateActorModels()
{
    for (uint8_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        ModelObject *m = &mdlSys.objects[a];
        clearObject(m, a);
        m->live = 1;
        m->modelType = MDL_TYPE_SKINNED;
        m->kind = a == 0 ? MDL_KIND_ACTOR0 : (a == 1 || a == 12) ? MDL_KIND_KEEPER : MDL_KIND_OUTFIELD;
        m->motionIndex = motPlayers[a].motion.index;
        m->poseCount = MDL_BONES;
        motPlayers[a].modelSlot = a;
        motPlayers[a].motion->modelSlot = a;
    }
}

ModelObject *mdlObject(uint32_t slot) { return slot < MDL_OBJECT_COUNT ? &mdlSys.objects[slot] : nullptr; }

ModelObject *mdlActorModel(const PlayerObject *p)
{
    // A slot number outside the pool gives null here, the same as an object that is not live.
    ModelObject *m = mdlObject(p->modelSlot);
    return m && m->live ? m : nullptr;
}

ModelObject *mdlCreateObject(uint8_t kind)
{
    // Starts past the actors' slots, so an extra never takes one; null when every extra slot is
    // live.
    for (uint32_t i = MOT_ACTOR_COUNT; i < MDL_OBJECT_COUNT; i++)
        if (!mdlSys.objects[i].live)
            return mdlCreateObjectAt(i, kind);
    return nullptr;
}

// Takes the slot whether or not it is live; mdlCreateObject is the one that looks for a free slot.
// The element words and mesh lie outside the object, so clearObject does not reach them and they
// are reset separately.
ModelObject *mdlCreateObjectAt(uint32_t slot, uint8_t kind)
{
    if (slot < MOT_ACTOR_COUNT || slot >= MDL_OBJECT_COUNT)
        return nullptr;
    ModelObject *m = &mdlSys.objects[slot];
    clearObject(m, 255);
    std::memset(mdlSys.elementFlags[slot], 0, sizeof mdlSys.elementFlags[slot]);
    mdlSetObjectMesh(m, nullptr, 0);
    m->live = 1;
    m->modelType = MDL_TYPE_SKINNED;
    m->kind = kind < MDL_KIND_MAX ? kind : static_cast<uint8_t>(MDL_KIND_EXTRA);
    m->state = MDL_STATE_WANTED;
    m->poseCount = MDL_BONES;
    return m;
}

// The device data goes with the instance; an actor's object stays listed so
// the next set-up can build it again.
void mdlDestroy(ModelObject *m)
{
    if (!m)
        return;
    m->state = MDL_STATE_NONE;
    m->instance.raw = 0;
    // A model built again starts with its elements as its image has them.
    if (uint32_t *w = elementWords(m))
        std::memset(w, 0, MDL_ELEMENTS * sizeof *w);
    mdlSetObjectMesh(m, nullptr, 0);
    // An extra's slot becomes free for mdlCreateObject, while an actor's object stays live without
    // a state to build from.
    if (m->actor == 255)
        m->live = 0;
}

void mdlSetObjectMesh(ModelObject *m, const void *image, uint32_t bytes)
{
    // Only the extras wear a mesh: the actors' objects always draw as people.
    if (!m || m < mdlSys.objects + MOT_ACTOR_COUNT || m >= mdlSys.objects + MDL_OBJECT_COUNT)
        return;
    uint32_t i = uint32_t(m - mdlSys.objects);
    // Only the pointer is kept, so the image must stay in memory until it is replaced or the
    // object destroyed. A null image or a zero size both mean no mesh.
    mdlSys.objectMesh[i] = image && bytes ? image : nullptr;
    mdlSys.objectMeshBytes[i] = image && bytes ? bytes : 0;
}

const void *mdlObjectMesh(const ModelObject *m, uint32_t *bytes)
{
    const void *image = nullptr;
    if (m && m >= mdlSys.objects && m < mdlSys.objects + MDL_OBJECT_COUNT)
        image = mdlSys.objectMesh[m - mdlSys.objects];
    if (bytes)
        *bytes = image ? mdlSys.objectMeshBytes[m - mdlSys.objects] : 0;
    return image;
}

void mdlDestroyAll()
{
    for (ModelObject &m : mdlSys.objects)
        if (m.live)
            mdlDestroy(&m);
}

void mdlSetKind(ModelObject *m, uint8_t kind)
{
    if (m && kind < MDL_KIND_MAX)
        m->kind = kind;
}

// Copies the record, then spreads it into the look. The body scales do not change until
// mdlApplyBodyShape runs again.
void mdlSetAppearance(ModelObject *m, const void *appearance36)
{
    if (!m || !appearance36)
        return;
    std::memcpy(&m->appearance, appearance36, sizeof m->appearance);
    const MdlAppearance &a = m->appearance;
    m->look.team = a.team;
    m->look.kitIndex = a.kitIndex;
    m->look.height = a.height;
    m->look.weight = a.weight;
    m->look.headVariant = a.headVariant;
    m->look.faceId = a.faceId;
    m->look.shades[0] = a.skinShade & 15;
    m->look.shades[1] = a.hairShade & 15;
    std::memcpy(m->look.colour, a.colour, 3);
    std::memcpy(m->look.headParts, a.headParts, sizeof a.headParts);
    std::memcpy(m->look.expressions, a.expressions, sizeof a.expressions);
}

// The usual weight band of a height: 0.45 h - 10 to 0.55 h - 8 kg, heights
// taken within 148-211 cm.
float mdlBodyCurveA(int32_t heightCm)
{
    float h = clampf(static_cast<float>(heightCm), 148.0f, 211.0f);
    return 0.45f * h - 10.0f;
}

float mdlBodyCurveB(int32_t heightCm)
{
    float h = clampf(static_cast<float>(heightCm), 148.0f, 211.0f);
    return 0.55f * h - 8.0f;
}

// Overall scale from the height; the torso grows wider or narrower with the
// weight's place in the band of the height (at most 12% either way).
void mdlApplyBodyShape(ModelObject *m)
{
    if (!m)
        return;
    int32_t h = m->look.height ? m->look.height : 183;
    if (h < 148)
        h = 148;
    // The height has a floor of 148 but no ceiling here; only the weight band stops at 211.
    m->bodyScale = static_cast<float>(h) * BODY_SCALE_PER_CM;
    float a = mdlBodyCurveA(h), b = mdlBodyCurveB(h);
    float mid = (a + b) * 0.5f;
    // For 183 cm and 78 kg the band is 72.35 to 92.65 with its middle at 82.5, so the width is 1 -
    // 4.5 / 20.3 * 0.24, about 0.947. The band's ends give exactly 12% either way, and weights
    // beyond them are clamped. The band is at least 16.8 kg wide, so the division never meets
    // zero.
    float width = clampf(1.0f + (static_cast<float>(m->look.weight) - mid) / (b - a) * 0.24f, 0.88f, 1.12f);
    for (uint32_t bone = 0; bone < MDL_BONES; bone++) {
        bool torso = bone == MOT_BONE_HIPS || bone == MOT_BONE_SPINE || bone == MOT_BONE_CHEST;
        m->scaleVec[bone][0] = torso ? width : 1.0f;
        m->scaleVec[bone][1] = 1.0f;
        m->scaleVec[bone][2] = torso ? width : 1.0f;
        m->scaleVec[bone][3] = m->bodyScale / 8.0f;
    }
}

void mdlApplyAllBodyShapes()
{
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        mdlApplyBodyShape(&mdlSys.objects[a]);
}

// Returns 0 for an object without a state. The state is already ready when the hook runs, and
// calling this on a ready object runs the hook again.
int32_t mdlBuildInstance(ModelObject *m)
{
    if (!m || !m->live || m->state == MDL_STATE_NONE)
        return 0;
    m->state = MDL_STATE_READY;
    if (mdlSys.buildHook)
        mdlSys.buildHook(m);
    return 1;
}

// A model built here also takes its kit (the atlas its kind wears): a model
// wanted after the kits were handed out (the referee at the match's load)
// would otherwise draw without one.
void mdlBuildAllInstances()
{
    for (ModelObject &m : mdlSys.objects)
        if (m.live && m.state == MDL_STATE_WANTED) {
            mdlBuildInstance(&m);
            mdlRefreshKind(&m);
        }
}

int32_t mdlAllInstancesBuilt()
{
    // Only wanted objects hold this back; destroyed ones do not count.
    for (const ModelObject &m : mdlSys.objects)
        if (m.live && m.state == MDL_STATE_WANTED)
            return 0;
    return 1;
}

void mdlSetElementFlags(ModelObject *m, int32_t element, uint32_t flags)
{
    uint32_t *w = elementWords(m);
    if (w && element >= 0 && element < int32_t(MDL_ELEMENTS))
        w[element] = flags;
}

uint32_t mdlElementFlags(const ModelObject *m, int32_t element)
{
    const uint32_t *w = elementWords(m);
    return w && element >= 0 && element < int32_t(MDL_ELEMENTS) ? w[element] : 0u;
}

int32_t mdlElementShown(const ModelObject *m, int32_t element)
{
    uint32_t f = mdlElementFlags(m, element);
    // The body shows unless hidden; the extra parts only when switched on.
    return element == 0 ? f != MDL_ELEMENT_HIDDEN : f == MDL_ELEMENT_SHOWN;
}

void mdlSetVisible(ModelObject *m, int32_t shown)
{
    if (m)
        m->shown = shown != 0;
}

// Lasts only until the next mdlUpdateLod unless mdlLockLod is on.
void mdlSetLod(ModelObject *m, int32_t level)
{
    if (m && level >= 0 && level < static_cast<int32_t>(MDL_LOD_MAX))
        m->lod = static_cast<uint8_t>(level);
}

void mdlLockLod(ModelObject *m, int32_t on)
{
    if (m)
        m->lodLock = on != 0;
}

// The depths must rise, because mdlUpdateLod stops at the first one not reached. Entries past
// MDL_LOD_MAX are dropped, and a null table or negative count leaves level 0 only.
void mdlSetLodTable(ModelObject *m, const float *depths, int32_t count)
{
    if (!m)
        return;
    if (count < 0 || !depths)
        count = 0;
    if (count > static_cast<int32_t>(MDL_LOD_MAX))
        count = MDL_LOD_MAX;
    m->lodCount = static_cast<uint8_t>(count);
    for (int32_t i = 0; i < count; i++)
        m->lodDepth[i] = depths[i];
}

int32_t mdlUpdateLod(ModelObject *m)
{
    // An object nearer than the limit returns 0 and keeps its old level.
    if (!m || m->depth < mdlSys.nearLimit)
        return 0;
    if (!m->lodLock) {
        uint8_t level = 0;
        // With depths 100 and 300, a depth of 250 gives level 1 and exactly 300 gives level 2.
        while (level < m->lodCount && m->depth >= m->lodDepth[level])
            level++;
        m->lod = level;
    }
    return 1;
}

void mdlResetCulling(ModelObject *m)
{
    if (!m)
        return;
    m->culled = 0;
    m->newlyShown = 1;
}

void mdlResetAllCulling()
{
    for (ModelObject &m : mdlSys.objects)
        if (m.live)
            mdlResetCulling(&m);
}

// Hands out the object's own four floats for the caller to write in place; other nodes have no
// record.
float *mdlPartParamRecord(ModelObject *m, int32_t node)
{
    return m && node == MOT_NODE_HEAD_OVERRIDE ? m->headOverride : nullptr;
}

void mdlSetPartFlag(ModelObject *m, int32_t node, int32_t flag)
{
    if (!m || node != MOT_NODE_HEAD_OVERRIDE)
        return;
    // Only switching from off to on resets the values to the identity, so repeating the call keeps
    // what was written. Values written before switching on are lost.
    if (flag && !m->headOverrideOn) {
        m->headOverride[0] = m->headOverride[1] = m->headOverride[2] = 0.0f;
        m->headOverride[3] = 1.0f;
    }
    m->headOverrideOn = flag != 0;
}

void mdlSetExpressionSet(ModelObject *m, int32_t n)
{
    if (m && n >= 0 && n < 256)
        m->expressionSet = static_cast<uint8_t>(n);
}

void mdlSetExpressionIndex(ModelObject *m, int32_t n)
{
    // Unlike the set, the index is taken only by a built model.
    if (m && m->state == MDL_STATE_READY && n >= 0 && n < 256)
        m->expressionIndex = static_cast<uint8_t>(n);
}

void mdlApplyExpression(ModelObject *) {}
void mdlApplyAllExpressions() {}

void mdlResetActorExpressions()
{
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        if (mdlSys.objects[a].state == MDL_STATE_READY)
            mdlSys.objects[a].expressionIndex = 0;
}

void mdlMarkMorphChannel(int32_t, int32_t) {}
void mdlResetAllMorphs() {}

void mdlSetTexture1050Stage(ModelObject *m, uint32_t texture)
{
    if (m)
        m->numberTexture = texture;
}

void mdlMatchModelPrepJob()
{
    // While updates are off, wanted models stay wanted and mdlAllInstancesBuilt keeps returning 0.
    if (!mdlSys.updateOn)
        return;
    mdlBuildAllInstances();
}

// Per-model effect parts: the condition marks need no work per frame.
void mdlEffectsJob() {}
