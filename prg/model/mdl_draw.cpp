// Drawing of the actors, the ball and the venue through the model
// renderer.  Nothing here writes a value the match reads.
#include "prg/model/mdl_draw.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "prg/model/mdl_image.h"
#include "prg/model/mdl_local.h"
#include "prg/model/mdl_tex.h"
#include "prg/model/mdl_work.h"
#include "prg/motion/actor.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"

namespace {

struct DrawState {
    const void *playerImage = nullptr, *ballImage = nullptr, *shadowImage = nullptr;
    uint32_t playerBytes = 0, ballBytes = 0, shadowBytes = 0;
    MdlWork actors[23];
    uint8_t actorMade[23] = {};
    MdlWork extras[MDL_OBJECT_COUNT - 23];
    uint8_t extraMade[MDL_OBJECT_COUNT - 23] = {};
    // The image each extra's record was made for: the body image, or the
    // prop mesh of an extra that wears one.
    const void *extraImage[MDL_OBJECT_COUNT - 23] = {};
    MdlWork ball, shadow;
    // The venue's meshes, by their index in the scene layer's list, made
    // for the list of one generation.
    MdlWork venue[OBJ_VENUE_MESHES];
    uint8_t venueMade[OBJ_VENUE_MESHES] = {};
    uint32_t venueGeneration = 0;
    // The venue's meshes after the pitch wait for this frame's actors.
    bool venueAfterPitch = false;
    // Prop instances whose mesh is a model image, by instance index, with
    // the image each record was made for.
    MdlWork props[MDL_INSTANCE_COUNT];
    uint8_t propMade[MDL_INSTANCE_COUNT] = {};
    const void *propImage[MDL_INSTANCE_COUNT] = {};
    uint8_t ballMade = 0, shadowMade = 0;
    uint32_t ballTex = 0, shadowTex = 0;
    MdlDrawStats stats{};
};

DrawState *s_draw;

DrawState &ds()
{
    if (!s_draw)
        s_draw = new DrawState;
    return *s_draw;
}

void release(MdlWork *w, uint8_t *made)
{
    if (*made)
        mdlReleaseImage(w);
    *made = 0;
}

bool make(MdlWork *w, uint8_t *made, const void *image, uint32_t bytes)
{
    // A record made before the device existed is made again.
    if (*made && (w->work.ready & 1))
        return true;
    release(w, made);
    if (!image)
        return false;
    int32_t r = mdlInstantiateImage(image, bytes, w);
    *made = r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE;
    return r == MDL_IMG_OK;
}

// A good image, whether or not a device exists yet to build its data.
bool imageGood(const void *image, uint32_t bytes)
{
    MdlWork probe;
    int32_t r = mdlInstantiateImage(image, bytes, &probe);
    if (r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE)
        mdlReleaseImage(&probe);
    return r == MDL_IMG_OK || r == MDL_IMG_NO_DEVICE;
}

bool passesOn() { return mdlSys.drawOn && gfxGetDevice(); }

const GdMatrix kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// Scene props on a draw list whose mesh is a model image (the stretcher):
// drawn where the instance matrix puts them while enabled; an instance with
// a callback (the trophy room's) is drawn by it.  A mesh that is
// not a good image is left undrawn.
void drawProps(DrawState &d)
{
    for (uint32_t i = 0; i < MDL_INSTANCE_COUNT; i++) {
        ModelInstance &in = mdlSys.instances[i];
        // An instance with a draw callback draws its own models.
        if (in.live && in.callback && in.drawList >= 0 && in.drawEnable) {
            in.callback(&in);
            d.stats.props++;
            continue;
        }
        const void *image = in.live ? in.meshData[0] : nullptr;
        if (d.propImage[i] != image) {
            release(&d.props[i], &d.propMade[i]);
            d.propImage[i] = image;
        }
        if (!image || in.drawList < 0 || !in.drawEnable || !in.meshBytes[0] || &in == mdlSys.ball ||
            &in == mdlSys.ballShadow)
            continue;
        if (!make(&d.props[i], &d.propMade[i], image, in.meshBytes[0]))
            continue;
        if (in.texReplaceId)
            mdlWorkSetTexture(&d.props[i], in.texReplaceId, in.texReplaceNumber);
        gfxDrawModelList(image, &d.props[i].work, &in.matrix);
        d.stats.props++;
    }
}

// A prop mesh is made at its own scale in model space, so it is placed as
// the scene props place one that follows an actor: turned about y from the
// facing (a quarter turn on, negated, into (-pi, pi]), at the model's
// position.  The body's pitch-to-model matrix would shrink it five times.
void propExtraMatrix(const ModelObject *m, GdMatrix *out)
{
    const float kPi = 3.1415927f, kTwoPi = 6.2831855f;
    float f = -(float(m->angle) * kTwoPi / 65536.0f + kPi / 2.0f) / kTwoPi;
    f -= std::trunc(f);
    if (f > 0.5f)
        f -= 1.0f;
    else if (f <= -0.5f)
        f += 1.0f;
    gfxMatrixRotationY(out, f * kTwoPi);
    out->m[3][0] = m->pos[0];
    out->m[3][1] = m->pos[1];
    out->m[3][2] = m->pos[2];
}

// An extra that wears a prop mesh (a ceremony actor carrying the trophy)
// draws that mesh, rigid, where its pose put the model; true when the
// object is such an extra, drawn or not.
bool drawPropExtra(DrawState &d, uint32_t e, const ModelObject *m)
{
    uint32_t bytes = 0;
    const void *image = mdlObjectMesh(m, &bytes);
    if (!image)
        return false;
    if (d.extraImage[e] != image) {
        release(&d.extras[e], &d.extraMade[e]);
        d.extraImage[e] = image;
    }
    if (!make(&d.extras[e], &d.extraMade[e], image, bytes))
        return true;
    GdMatrix place;
    propExtraMatrix(m, &place);
    gfxDrawModelList(image, &d.extras[e].work, &place);
    d.stats.extras++;
    return true;
}

}  // namespace

int32_t mdlDrawSetPlayerImage(const void *image, uint32_t bytes)
{
    DrawState &d = ds();
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        release(&d.actors[a], &d.actorMade[a]);
    for (uint32_t i = 0; i < MDL_OBJECT_COUNT - 23; i++)
        release(&d.extras[i], &d.extraMade[i]);
    bool ok = image && imageGood(image, bytes);
    d.playerImage = ok ? image : nullptr;
    d.playerBytes = ok ? bytes : 0;
    return ok ? 0 : -1;
}

int32_t mdlDrawSetBallImages(const void *ball, uint32_t ballBytes, const void *shadow, uint32_t shadowBytes)
{
    DrawState &d = ds();
    release(&d.ball, &d.ballMade);
    release(&d.shadow, &d.shadowMade);
    bool ok = ball && shadow && imageGood(ball, ballBytes) && imageGood(shadow, shadowBytes);
    d.ballImage = ok ? ball : nullptr, d.ballBytes = ok ? ballBytes : 0;
    d.shadowImage = ok ? shadow : nullptr, d.shadowBytes = ok ? shadowBytes : 0;
    return ok ? 0 : -1;
}

void mdlDrawRelease()
{
    if (!s_draw)
        return;
    DrawState &d = ds();
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        release(&d.actors[a], &d.actorMade[a]);
    release(&d.ball, &d.ballMade);
    release(&d.shadow, &d.shadowMade);
    for (uint32_t i = 0; i < OBJ_VENUE_MESHES; i++)
        release(&d.venue[i], &d.venueMade[i]);
    for (uint32_t i = 0; i < MDL_INSTANCE_COUNT; i++)
        release(&d.props[i], &d.propMade[i]);
    for (uint32_t i = 0; i < MDL_OBJECT_COUNT - 23; i++)
        release(&d.extras[i], &d.extraMade[i]);
    delete s_draw;
    s_draw = nullptr;
}

void mdlDrawSetBallTextures(uint32_t ball, uint32_t shadow)
{
    ds().ballTex = ball;
    ds().shadowTex = shadow;
}

namespace {

// The scenes' light sets: the warm-up under each crowd set's sky (a clear
// afternoon, a grey day, floodlights at dusk, a bright white haze), each
// with its fog and its clear colour.
const ScnLight kSceneLights[MDL_SCENE_LIGHT_SETS] = {
    {{96, 150, 210}, 40, {170, 190, 215}, 0, 9000, 30000, {0.3f, 0.8f, 0.5f}, {1.0f, 0.96f, 0.88f},
     {0.42f, 0.42f, 0.46f}, 0.9f},
    {{120, 128, 138}, 70, {150, 156, 164}, 0, 6000, 24000, {0.2f, 0.9f, 0.4f}, {0.78f, 0.80f, 0.84f},
     {0.50f, 0.50f, 0.52f}, 0.5f},
    {{28, 34, 62}, 55, {40, 46, 80}, 0, 8000, 28000, {-0.2f, 0.9f, 0.3f}, {0.95f, 0.95f, 1.0f},
     {0.30f, 0.30f, 0.36f}, 0.8f},
    {{235, 235, 235}, 90, {225, 225, 230}, 0, 5000, 20000, {0.1f, 0.95f, 0.3f}, {1.0f, 1.0f, 1.0f},
     {0.60f, 0.60f, 0.60f}, 0.4f},
};

// The current scene light set; null while the venue's light is current.
const ScnLight *s_sceneLight;

void applyLight(const ScnLight *l);

}  // namespace

void mdlApplyLightPreset(int32_t stadium, int32_t weather, int32_t timeOfDay, int32_t)
{
    objVenueSelect(stadium, timeOfDay, weather);
    mdlApplyDefaultLights();
}

void mdlApplyLightSetGroup3(int32_t n)
{
    if (n < 0 || n >= MDL_SCENE_LIGHT_SETS)
        return;
    s_sceneLight = &kSceneLights[n];
    applyLight(s_sceneLight);
}

const ScnLight *mdlSceneLight() { return s_sceneLight; }

void mdlApplyDefaultLights()
{
    s_sceneLight = nullptr;
    applyLight(objVenueLight());
}

namespace {

void applyLight(const ScnLight *l)
{
    gfxLightsReset();
    static const ScnLight fallback = {{0, 0, 0}, 0, {0, 0, 0}, 0, 0, 0, {0.3f, 0.8f, 0.5f}, {1, 1, 1},
                                      {0.4f, 0.4f, 0.4f}, 0.9f};
    if (!l)
        l = &fallback;
    gfxLightSetType(0, LIGHT_DIRECTIONAL);
    gfxLightSetDirection(0, l->sunDir);
    const float colour[4] = {l->sunColour[0], l->sunColour[1], l->sunColour[2], 1.0f};
    gfxLightSetColor(0, colour);
    gfxSetAmbientColor(l->ambient[0], l->ambient[1], l->ambient[2]);
    gfxLightsMarkDirty();
}

}  // namespace

void mdlReleaseLights()
{
    s_sceneLight = nullptr;
    gfxLightsReset();
}

void mdlDrawSetView(const GdMatrix *view, const GdMatrix *projection)
{
    gfxSetViewMatrix(view);
    gfxSetCustomProjection(projection);
}

namespace {
void drawVenueAfterPitch(DrawState &d);
}

void mdlDrawPass0Job()
{
    DrawState &d = ds();
    d.stats.actors = 0;
    d.stats.props = 0;
    d.stats.extras = 0;
    if (!passesOn())
        return;
    for (uint32_t a = 0; a < MDL_OBJECT_COUNT; a++) {
        ModelObject *m = &mdlSys.objects[a];
        if (!m->live || m->state != MDL_STATE_READY || !m->shown || m->culled)
            continue;
        // Past the 23 actors: the scenes' extra person models (posed by
        // mdlExtraModelPose), with the same body image.
        bool extra = a >= 23;
        if (extra && drawPropExtra(d, a - 23, m))
            continue;
        MdlWork &w = extra ? d.extras[a - 23] : d.actors[a];
        if (extra && d.extraImage[a - 23] != d.playerImage) {
            release(&w, &d.extraMade[a - 23]);
            d.extraImage[a - 23] = d.playerImage;
        }
        if (!make(&w, extra ? &d.extraMade[a - 23] : &d.actorMade[a], d.playerImage, d.playerBytes))
            continue;
        GdMatrix *pose = gfxModelPoseMatrices(&w.work);
        uint32_t bones = static_cast<uint32_t>(w.pose.size());
        for (uint32_t b = 0; b < bones && b < MDL_BONES; b++)
            pose[b] = m->poseMatrix[b];
        mdlWorkSetTexture(&w, MDL_TEXID_KIT, mdlKitTexture(m));
        // Element 0 is the body; the others as the model's switches say.
        for (size_t e = 1; e < w.partVisible.size(); e++)
            w.partVisible[e] = mdlElementShown(m, int32_t(e)) ? 255 : 0;
        gfxDrawModelList(w.image, &w.work, &kIdentity);
        if (extra)
            d.stats.extras++;
        else
            d.stats.actors++;
    }
    drawVenueAfterPitch(d);
    drawProps(d);
}

// Shadows: our content draws none.
void mdlDrawPass12Job() {}

namespace {

void drawVenueMesh(DrawState &d, uint32_t i, const ObjVenueMesh &m)
{
    if (m.role == VSET_ROLE_FLAGS && !objKindActive(OBJ_KIND_FLAGS))
        return;
    bool fresh = !d.venueMade[i];
    if (!make(&d.venue[i], &d.venueMade[i], m.image, m.bytes))
        return;
    mdlVenuePrepare(&d.venue[i], m, fresh);
    gfxDrawModelList(m.image, &d.venue[i].work, &kIdentity);
    d.stats.venue++;
}

const ObjVenueMesh *venueMeshes(uint32_t *count, uint32_t *lastPitch)
{
    const ObjVenueMesh *meshes = objVenueMeshes(count);
    *count = *count < OBJ_VENUE_MESHES ? *count : OBJ_VENUE_MESHES;
    *lastPitch = *count;   // none
    for (uint32_t i = 0; i < *count; i++)
        if (meshes[i].role == VSET_ROLE_PITCH)
            *lastPitch = i;
    return meshes;
}

// The venue up to its (last) pitch, whose see-through nets blend over
// what is drawn before them.  The meshes after the pitch are opaque and
// wait for the actors (drawVenueAfterPitch).
void drawVenueToPitch(DrawState &d)
{
    uint32_t count = 0, lastPitch = 0;
    const ObjVenueMesh *meshes = venueMeshes(&count, &lastPitch);
    uint32_t end = lastPitch < count ? lastPitch + 1 : count;
    for (uint32_t i = 0; i < end; i++)
        drawVenueMesh(d, i, meshes[i]);
    d.venueAfterPitch = lastPitch < count && end < count;
}

// The rest of the venue, once the actors are drawn: they stand in front
// of the boards, stands and crowd, so the depth test drops the pixels of
// those they hide before these are shaded (a close shot of a player filled
// them twice).  The boards come first, for the stand pixels they hide in
// turn.  Everything drawn here is opaque and still follows the pitch with
// its nets, so the order changes no pixel.  A venue rebuilt since the
// pitch was drawn waits for the next frame (its meshes' records are made
// there).
void drawVenueAfterPitch(DrawState &d)
{
    if (!d.venueAfterPitch)
        return;
    d.venueAfterPitch = false;
    if (d.venueGeneration != objVenueGeneration())
        return;
    uint32_t count = 0, lastPitch = 0;
    const ObjVenueMesh *meshes = venueMeshes(&count, &lastPitch);
    for (int boards = 1; boards >= 0; boards--)
        for (uint32_t i = lastPitch + 1; i < count; i++)
            if ((meshes[i].role == VSET_ROLE_BANNER) == (boards != 0))
                drawVenueMesh(d, i, meshes[i]);
}

}  // namespace

void objDrawPass1()
{
    DrawState &d = ds();
    d.stats.venue = 0;
    d.venueAfterPitch = false;
    if (!objEnabled() || !passesOn())
        return;
    if (d.venueGeneration != objVenueGeneration()) {
        for (uint32_t i = 0; i < OBJ_VENUE_MESHES; i++)
            release(&d.venue[i], &d.venueMade[i]);
        d.venueGeneration = objVenueGeneration();
    }
    drawVenueToPitch(d);
}

void objDrawPass2()
{
    DrawState &d = ds();
    // A frame whose actor pass did not run still draws all of its venue,
    // before the ball and its see-through shadow; so does one whose models
    // were switched off after its pitch was drawn (a UI task between the
    // two passes may do it).
    if (gfxGetDevice())
        drawVenueAfterPitch(d);
    d.stats.balls = 0;
    if (!objEnabled() || !passesOn() || !mdlSys.ball || !mdlSys.ball->drawEnable)
        return;
    bool shadow = mdlSys.ballShadow && !mdlSys.ballShadowHidden;
    if (shadow && make(&d.shadow, &d.shadowMade, d.shadowImage, d.shadowBytes)) {
        mdlWorkSetTexture(&d.shadow, MDL_TEXID_SHADOW, d.shadowTex);
        gfxDrawModelList(d.shadowImage, &d.shadow.work, &mdlSys.ballShadow->matrix);
    }
    if (make(&d.ball, &d.ballMade, d.ballImage, d.ballBytes)) {
        mdlWorkSetTexture(&d.ball, MDL_TEXID_BALL, d.ballTex);
        gfxDrawModelList(d.ballImage, &d.ball.work, &mdlSys.ball->matrix);
        d.stats.balls = 1;
    }
}

// The simulated net of a goal, drawn as lines along two edges of each of
// its quads, when the match has handed it over and asked for it.
void objDrawPass3()
{
    DrawState &d = ds();
    d.stats.clothLines = 0;
    if (!objEnabled() || !passesOn() || !objKindActive(OBJ_KIND_GOAL_NETS))
        return;
    for (int g = 0; g < 2; g++) {
        const ObjGoalNetCloth *c = objGoalNetCloth(g);
        if (!c->clothSet || !c->drawCloth || !c->prepared)
            continue;
        const uint8_t *verts = static_cast<const uint8_t *>(c->vertices);
        const uint8_t *quads = static_cast<const uint8_t *>(c->quads);
        std::vector<PrimVertex> lines;
        lines.reserve(c->quadCount * 4);
        for (uint32_t q = 0; q < c->quadCount; q++) {
            uint16_t idx[3];
            for (int k = 0; k < 3; k++)
                std::memcpy(&idx[k], quads + q * 16 + 4 * (k == 2 ? 3 : k), 2);
            if (idx[0] >= c->vertexCount || idx[1] >= c->vertexCount || idx[2] >= c->vertexCount)
                continue;
            const uint16_t pairs[2][2] = {{idx[0], idx[1]}, {idx[0], idx[2]}};
            for (const auto &pr : pairs)
                for (uint16_t v : pr) {
                    float p[3];
                    std::memcpy(p, verts + 36u * v, 12);
                    PrimVertex pv{p[0] * c->scaleX, p[1] * 0.2f, p[2] * c->scaleZ, 235, 235, 235, 255, 0, 0};
                    lines.push_back(pv);
                }
        }
        if (lines.empty())
            continue;
        PrimRecord r{};
        r.flags = PRIM_LINES | PRIM_COLOURS;
        r.count = static_cast<uint16_t>(lines.size() / 2);
        r.vertices = lines.data();
        primResetState();
        primDraw(&r);
        d.stats.clothLines += r.count;
    }
}

const MdlDrawStats *mdlDrawStats() { return &ds().stats; }

void mdlFrameSetupHook() { gfxModelFrameSetup(); }
void mdlLoadCommonTextures() { mdlMatchImagesBuild(); }
