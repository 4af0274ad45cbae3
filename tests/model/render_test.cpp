// A headless frame of the formation: 22 kitted players, the referee and
// the ball on the drawn pitch, against a picture a person has looked at.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/r3d.h"
#include "formation_scene.h"
#include "prg/model/mdl_draw.h"
#include "prg/model/mdl_image.h"
#include "prg/model/mdl_mesh.h"
#include "model_fixture.h"
#include "prg/motion/actor.h"
#include "tests/support/testkit.h"

namespace {

class Render : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tkGlStart(W, H, nullptr)); }
    void TearDown() override
    {
        formationSceneRelease();
        tkGlStop();
    }

    // One frame's picture; the triangles the model renderer drew in it.
    static uint32_t frame(std::vector<uint8_t> *px)
    {
        gfxSetClearColor(118, 164, 216, 0);
        gfxPresentFrame();
        formationSceneDraw();
        uint32_t triangles = gfxModelStats.triangles;
        gfxPresentFrame();
        uint32_t w = 0, h = 0;
        EXPECT_EQ(gfxGetDevice()->readPixels(nullptr, px, &w, &h), GD_OK);
        return triangles;
    }
    // How many pixels two pictures differ in.
    static uint32_t changed(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
    {
        uint32_t n = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }

    static constexpr uint32_t W = 360, H = 240;
};

// The match set-up stand-in: the venue, the 23 actors in formation with
// their kits and varied skin and hair, the ball at the centre circle.
TEST_F(Render, FormationOnThePitch)
{
    const char *failed = formationSceneBuild(W, H);
    ASSERT_EQ(failed, nullptr) << failed;
    gfxSetClearColor(118, 164, 216, 0);
    gfxPresentFrame();
    uint32_t drawCalls = formationSceneDraw();
    GdDevice *dev = gfxGetDevice();
    gfxPresentFrame();
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(dev->readPixels(nullptr, &px, &w, &h), GD_OK);

    EXPECT_EQ(mdlDrawStats()->actors, 23u);
    EXPECT_EQ(mdlDrawStats()->balls, 1u);
    EXPECT_GE(drawCalls, 25u);
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        const ModelObject *m = mdlObject(a);
        EXPECT_EQ(m->culled, 0) << a;
        EXPECT_TRUE(m->screenX > 0 && m->screenX < W && m->screenY > 0 && m->screenY < H) << a;
    }
    EXPECT_TRUE(tkGoldenCompare("model", "formation", px, w, h, 2, w * h / 200));
}

// The foul and injury scenes' extras are seen: the referee's card, an
// element of his model, appears only while switched on; the stretcher, a
// prop whose mesh is a model image, is drawn where its instance stands; a
// bearer's extra model is drawn where his pose puts him.
TEST_F(Render, CardElementAndStretcherPropAreDrawn)
{
    const char *failed = formationSceneBuild(W, H);
    ASSERT_EQ(failed, nullptr) << failed;
    std::vector<uint8_t> plain, card, hiddenAgain, stretcher;
    uint32_t base = frame(&plain);
    EXPECT_EQ(mdlDrawStats()->props, 0u);
    // The referee's card is one box (12 triangles) of his model, drawn only
    // while its element is switched on.
    ModelObject *ref = mdlObject(0);
    mdlSetElementFlags(ref, MDL_ELEMENT_YELLOW_R, MDL_ELEMENT_SHOWN);
    EXPECT_EQ(frame(&card), base + 12u);
    mdlSetElementFlags(ref, MDL_ELEMENT_YELLOW_R, MDL_ELEMENT_HIDDEN);
    EXPECT_EQ(frame(&hiddenAgain), base);
    EXPECT_EQ(changed(plain, hiddenAgain), 0u) << "a hidden card leaves the picture as it was";
    // Every element of every actor on: they reach the picture.
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        for (int32_t e : {1, 2, 3, 4, 9, 10})
            mdlSetElementFlags(mdlObject(a), e, MDL_ELEMENT_SHOWN);
    EXPECT_EQ(frame(&card), base + 23u * 6u * 12u);
    EXPECT_GT(changed(plain, card), 0u);
    for (uint32_t a = 0; a < MOT_ACTOR_COUNT; a++)
        for (int32_t e : {1, 2, 3, 4, 9, 10})
            mdlSetElementFlags(mdlObject(a), e, MDL_ELEMENT_HIDDEN);

    std::vector<uint8_t> image = mdlStretcherImage();
    ModelInstance *in = mdlCreateInstance(1, 1, 0, 1, 1);
    ASSERT_NE(in, nullptr);
    mdlSetMeshData(in, 0, image.data());
    mdlSetMeshBytes(in, 0, uint32_t(image.size()));
    mdlAddToDrawList(in, 1);
    mdlSetInstancePositionXYZ(in, 0.0f, 0.0f, 0.0f);
    frame(&stretcher);
    EXPECT_EQ(mdlDrawStats()->props, 0u) << "not drawn before it is enabled";
    in->drawEnable = 1;
    frame(&stretcher);
    EXPECT_EQ(mdlDrawStats()->props, 1u);
    EXPECT_GT(changed(plain, stretcher), 0u) << "the stretcher is drawn";
    mdlDestroyInstance(in);
    frame(&stretcher);
    EXPECT_EQ(mdlDrawStats()->props, 0u);

    // A stretcher bearer, an extra person model posed from his scene
    // record's place and heading, is drawn beside the actors.
    std::vector<uint8_t> bearer;
    EXPECT_EQ(mdlDrawStats()->extras, 0u);
    ModelObject *m = mdlCreateObjectAt(24, MDL_KIND_EXTRA);
    ASSERT_NE(m, nullptr);
    mdlBuildInstance(m);
    const float at[3] = {motPlayers[0].posX + 300.0f, 0.0f, motPlayers[0].posZ};
    mdlExtraModelPose(m, 1434, 0.0f, 0xc000, at);
    frame(&bearer);
    EXPECT_EQ(mdlDrawStats()->extras, 1u);
    EXPECT_EQ(mdlDrawStats()->actors, 23u);
    EXPECT_GT(changed(plain, bearer), 0u) << "the bearer is drawn";
    mdlSetVisible(m, 0);
    frame(&bearer);
    EXPECT_EQ(mdlDrawStats()->extras, 0u);
    mdlDestroy(m);
}

// An extra wearing a prop mesh (the ceremony's trophy) is drawn as a prop
// instance of that mesh is, at the same place and turn: at the mesh's own
// scale, not shrunk or mirrored by the body's pitch-to-model matrix.
TEST_F(Render, APropMeshedExtraDrawsItsMeshAsAPropInstance)
{
    const char *failed = formationSceneBuild(W, H);
    ASSERT_EQ(failed, nullptr) << failed;
    std::vector<uint8_t> trophy = mdlShowTrophyImage(0);
    // Off the grass, as the show stands its extra in some shots.
    const float at[3] = {motPlayers[0].posX + 300.0f, -40.3f, motPlayers[0].posZ};
    // Close on the spot, from about four metres.
    const float eye[3] = {at[0], -500.0f, at[2] + 900.0f};
    const float target[3] = {at[0], -100.0f, at[2]};
    formationSceneLook(eye, target, W, H);
    std::vector<uint8_t> plain, asProp, asExtra;
    frame(&plain);

    // Facing 0x4000 turns a prop that follows an actor half a turn.
    ModelInstance *in = mdlCreateInstance(1, 1, 0, 1, 1);
    ASSERT_NE(in, nullptr);
    mdlSetMeshData(in, 0, trophy.data());
    mdlSetMeshBytes(in, 0, uint32_t(trophy.size()));
    mdlAddToDrawList(in, 1);
    mdlSetInstancePosition(in, at);
    mdlSetInstanceAngles(in, 0.0f, 3.1415927f, 0.0f);
    in->drawEnable = 1;
    frame(&asProp);
    mdlDestroyInstance(in);
    const uint32_t area = changed(plain, asProp);
    EXPECT_GT(area, 150u) << "the trophy covers a fair patch of the picture";

    ModelObject *m = mdlCreateObjectAt(24, MDL_KIND_EXTRA);
    ASSERT_NE(m, nullptr);
    mdlSetObjectMesh(m, trophy.data(), uint32_t(trophy.size()));
    mdlBuildInstance(m);
    mdlExtraModelPose(m, 1434, 0.0f, 0x4000, at);
    frame(&asExtra);
    EXPECT_EQ(mdlDrawStats()->extras, 1u);
    EXPECT_NEAR(double(changed(plain, asExtra)), double(area), area / 50.0);
    EXPECT_LE(changed(asProp, asExtra), area / 50) << "the same trophy in the same place";
    mdlSetObjectMesh(m, nullptr, 0);
    mdlDestroy(m);
}

// A scene that keeps the ball's shadow hidden draws the ball without it,
// and the shadow comes back with the switch.
TEST_F(Render, AHiddenBallShadowIsLeftOutOfTheBallsDraw)
{
    const char *failed = formationSceneBuild(W, H);
    ASSERT_EQ(failed, nullptr) << failed;
    auto triangles = [] {
        gfxPresentFrame();
        formationSceneDraw();
        uint32_t n = gfxModelStats.triangles;
        gfxPresentFrame();
        return n;
    };
    uint32_t shown = triangles();
    mdlSetBallShadowHidden(1);
    uint32_t hidden = triangles();
    EXPECT_EQ(mdlDrawStats()->balls, 1u) << "the ball itself is drawn";
    EXPECT_LT(hidden, shown);
    mdlSetBallShadowHidden(0);
    EXPECT_EQ(triangles(), shown);
}

}  // namespace
