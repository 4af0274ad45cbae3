/*
 * Sets up and draws a test scene of the venue's pitch, the actors in formation and a ball with its
 * shadow. formationSceneBuild resets the renderer, makes the models and images and sets a first
 * camera; it returns null, or a text naming the step that failed. After that formationSceneLook
 * may move the camera, and formationSceneDraw runs the model jobs and draws one frame. The images
 * live in file-level vectors, which must stay unchanged until formationSceneRelease lets go of
 * them.
 */
#include "formation_scene.h"

#include <cmath>
#include <vector>

#include "model_fixture.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_tex.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue_sets.h"
#include "core/heap.h"
#include "gfx/r3d.h"
#include "gfx/tex.h"

namespace {

// Model-space camera matrices (left-handed look-at, perspective) for a
// pitch-space eye and target.
void cameraMatrices(const float eyeP[3], const float targetP[3], float fov, float aspect, GdMatrix *view,
                    GdMatrix *proj)
{
    float eye[3], target[3];
    mdlPitchToModel(eyeP, eye);
    mdlPitchToModel(targetP, target);
    // z is the viewing direction. Eye and target must differ, or there is no length to divide by.
    float z[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    float zl = std::sqrt(z[0] * z[0] + z[1] * z[1] + z[2] * z[2]);
    for (float &v : z)
        v /= zl;
    // Height runs towards negative y, so up is -y. The view may not run straight along it, since
    // the cross product below would then have no length.
    const float up[3] = {0, -1, 0};
    float x[3] = {up[1] * z[2] - up[2] * z[1], up[2] * z[0] - up[0] * z[2], up[0] * z[1] - up[1] * z[0]};
    float xl = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
    for (float &v : x)
        v /= xl;
    // This needs no scaling: z and x already have unit length and stand at right angles.
    float y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    auto dot = [](const float *a, const float *b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    *view = {{{x[0], y[0], z[0], 0}, {x[1], y[1], z[1], 0}, {x[2], y[2], z[2], 0},
              {-dot(x, eye), -dot(y, eye), -dot(z, eye), 1}}};
    // The fov is the vertical angle in radians. Depth comes out as 0 at distance 10 and 1 at
    // distance 12000.
    float n = 10.0f, f = 12000.0f, ys = 1.0f / std::tan(fov * 0.5f), xs = ys / aspect;
    *proj = {{{xs, 0, 0, 0}, {0, ys, 0, 0}, {0, 0, f / (f - n), 1}, {0, 0, -n * f / (f - n), 0}}};
}

// The model images and the ball's texture image: the renderer keeps
// pointers into them while it draws.
std::vector<uint8_t> s_player, s_ball, s_shadow, s_venue;
std::vector<uint64_t> s_ballStore;

void makeBallTexture()
{
    std::vector<uint8_t> rgba(32 * 32 * 4);
    const uint8_t panel[3] = {20, 20, 24};
    mdlBallTexture(panel, rgba.data());
    // The size is in bytes and the store in 64-bit words; the four extra words cover the remainder
    // the division drops.
    s_ballStore.assign(gfxTexImageSize(TEX_TYPE_32, 32, 32) / 8 + 4, 0);
    Texture *t = gfxTexImageCreate(s_ballStore.data(), MDL_TEXID_BALL, TEX_TYPE_32, 32, 32);
    uint8_t *px = gfxTexImageData(t);
    for (int i = 0; i < 32 * 32; i++) {
        px[4 * i] = rgba[4 * i], px[4 * i + 1] = rgba[4 * i + 1], px[4 * i + 2] = rgba[4 * i + 2];
        // Alpha is halved to a scale that ends at 128: 255 gives 127 + 1 = 128, 254 gives 127, 0
        // stays 0.
        px[4 * i + 3] = static_cast<uint8_t>(rgba[4 * i + 3] / 2 + (rgba[4 * i + 3] == 255));
    }
    TexAdd(t);
}

}  // namespace

const char *formationSceneBuild(uint32_t w, uint32_t h)
{
    memStaticHeapInit();
    memAreaLayoutInit();
    gfxVsCacheClear();
    gfxRenderCapsInit();
    gfxLightsReset();
    gfxResetTestWords();
    gfxModelRendererInit();
    gfxModelTexturesReset();
    gfxModelSetTexOps(nullptr);
    gfxModelSetFade(0, 128);
    gfxModelForgetPose();
    gfxListPassMode0();
    gfxTexRegistryInit();

    objReset();
    objEnable(1);
    objCreateDefaultSet();
    if (objVenueInstallDefault() != SCN_OK)
        return "venue not installed";
    mdlStartup();
    testFormation();
    mdlCreateActorModels();
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        ModelObject *m = mdlObject(a);
        m->state = MDL_STATE_WANTED;
        m->look.team = a >= 12;
        // 5 and 7 share no factor with 16, so sixteen actors in a row get sixteen different
        // values: actor 3 has shades 15 and 5.
        m->look.shades[0] = static_cast<uint8_t>((a * 5) % 16);
        m->look.shades[1] = static_cast<uint8_t>((a * 7) % 16);
    }
    mdlMatchModelPrepJob();
    mdlAcquireAllKitTextures();
    mdlMatchImagesBuild();

    s_player = mdlPlayerImage();
    s_ball = mdlBallImage();
    s_shadow = mdlShadowImage();
    s_venue = vsetBuild(VSET_KIND_COMMON, {{VSET_MESH, VSET_ROLE_PITCH, 0, 0, mdlPitchImage()}});
    if (mdlDrawSetPlayerImage(s_player.data(), uint32_t(s_player.size())) != 0)
        return "player image refused";
    if (mdlDrawSetBallImages(s_ball.data(), uint32_t(s_ball.size()), s_shadow.data(), uint32_t(s_shadow.size())) != 0)
        return "ball images refused";
    ObjVenueSources src{};
    src.sets[0] = reinterpret_cast<const VsetHeader *>(s_venue.data());
    src.setBytes[0] = uint32_t(s_venue.size());
    // Success is 1 here, while the two image setters above return 0 for it.
    if (objVenueBuild(&src) != 1)
        return "venue set refused";
    makeBallTexture();
    mdlDrawSetBallTextures(MDL_TEXID_BALL, MDL_TEXID_SHADOW);
    ModelInstance *ball = mdlCreateInstance(0, 0, 0, 1, 2), *shadow = mdlCreateInstance(0, 0, 0, 1, 0);
    mdlSetBallInstances(ball, shadow);
    mdlSetBallVisible(1);
    mdlSetInstancePositionXYZ(ball, -400, -28, 250);

    const float eye[3] = {0, -7500, 16000}, target[3] = {0, 0, -600};
    formationSceneLook(eye, target, w, h);
    mdlApplyLightPreset(3, 0, 0, 0);
    return nullptr;
}

void formationSceneLook(const float eye[3], const float target[3], uint32_t w, uint32_t h)
{
    // Pitch to model space is a scale of 0.2 with x mirrored: the ball at (-400, -28, 250) lands
    // at (80, -5.6, 50).
    GdMatrix view, proj, pitchToModel = {{{-0.2f, 0, 0, 0}, {0, 0.2f, 0, 0}, {0, 0, 0.2f, 0}, {0, 0, 0, 1}}};
    cameraMatrices(eye, target, 1.0f, float(w) / float(h), &view, &proj);
    GdMatrix vp, pitchVp;
    gfxMatrixMultiply(&vp, &view, &proj);
    gfxMatrixMultiply(&pitchVp, &pitchToModel, &vp);
    // This view takes pitch positions, so its matrix includes the conversion; the drawing view
    // below works in model space. The 10 repeats the near distance in cameraMatrices.
    mdlSetView(&pitchVp, float(w), float(h), 10.0f);
    mdlDrawSetView(&view, &proj);
}

uint32_t formationSceneDraw()
{
    mdlActorBoneJob();
    mdlActorHeightJob();
    mdlProjectJob();
    mdlBallModelJob();
    // The counters start from zero here, so the returned number covers this frame alone.
    gfxModelStatsReset();
    GdDevice *dev = gfxGetDevice();
    dev->setRenderState(GD_RS_ZENABLE, 1);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    gfxModelFrameSetup();
    objDrawPass1();
    mdlDrawPass0Job();
    objDrawPass2();
    return gfxModelStats.drawCalls;
}

void formationSceneRelease()
{
    mdlDrawRelease();
    mdlMatchImagesRelease();
    mdlReleaseKitAndFaceTextures();
    objVenueDataRelease();
    // The registry holds the ball texture that lies in s_ballStore, so it shuts down before the
    // store is cleared.
    gfxTexRegistryShutdown();
    gfxSpecularLookupsRelease();
    gfxVsCacheClear();
    gfxSetCustomProjection(nullptr);
    s_player.clear();
    s_ball.clear();
    s_shadow.clear();
    s_venue.clear();
    s_ballStore.clear();
}
