// A posed skinned model, lit and fogged, drawn through the OpenGL device
// with generated vertex shaders, against its golden PNG.
#include "gl_picture.h"
#include "gfx/tex.h"
#include "testmodel_work.h"

namespace {

class ModelPicture : public GlPicture {
protected:
    ModelPicture()
    {
        pw = 160;
        ph = 120;
    }
    void SetUp() override
    {
        GlPicture::SetUp();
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
    }
    void TearDown() override
    {
        gfxSpecularLookupsRelease();
        gfxVsCacheClear();
        GlPicture::TearDown();
    }
};

TEST_F(ModelPicture, PosedSkinnedModelLitAndFogged)
{
    gfxSetAmbientColor(0.3f, 0.3f, 0.3f);
    gfxSetFogColor(110, 120, 140);
    gfxSetFogIntensity(255);   // full fog: the range as given
    gfxSetFogRange(3.0f, 9.0f);
    const float sun[3] = {0.5f, -0.6f, 0.6f}, sunColour[4] = {0.85f, 0.8f, 0.7f, 1};
    gfxLightSetType(0, LIGHT_DIRECTIONAL);
    gfxLightSetDirection(0, sun);
    gfxLightSetColor(0, sunColour);
    const float down[3] = {0, -1, 0}, sky[4] = {0.25f, 0.3f, 0.4f, 1};
    gfxLightSetType(1, LIGHT_HEMISPHERE);
    gfxLightSetDirection(1, down);
    gfxLightSetColor(1, sky);
    const float ground[4] = {0.1f, 0.15f, 0.05f, 1};
    memcpy(gfxLightBlock()->slots[1].colour2, ground, 16);
    gfxModelFrameSetup();

    // An 8 x 8 kit texture: light and dark stripes (console alpha 128 = opaque).
    gfxTexRegistryInit();
    std::vector<uint8_t> buf(gfxTexImageSize(TEX_TYPE_32, 8, 8));
    Texture *kit = gfxTexImageBuild(buf.data(), 4321, TEX_TYPE_32, 8, 8, 0);
    ASSERT_NE(kit, nullptr);
    uint8_t *texel = gfxTexImageData(kit);
    for (int i = 0; i < 64; i++) {
        bool stripe = (i % 8) / 2 % 2;
        const uint8_t c[4] = {(uint8_t)(stripe ? 255 : 120), (uint8_t)(stripe ? 255 : 130),
                              (uint8_t)(stripe ? 255 : 160), 128};
        memcpy(texel + 4 * i, c, 4);
    }
    ASSERT_EQ(TexAdd(kit), 0);

    TestModel near, far;
    ASSERT_TRUE(near.make(4321));
    ASSERT_TRUE(far.make(4321));
    near.bend(2, -1.9f);   // left arm raised
    near.bend(3, 0.5f);
    near.bend(5, 0.35f);   // right leg kicking out
    GdMatrix w, t;
    gfxMatrixRotationY(&w, 0.5f);
    gfxMatrixIdentity(&t);
    t.m[3][0] = -0.4f;
    t.m[3][1] = -0.9f;
    t.m[3][2] = 1.7f;
    gfxMatrixMultiply(&w, &w, &t);
    gfxDrawModelList(near.image.data(), &near.work, &w);
    // A second model further away, deeper in the fog.
    gfxMatrixRotationY(&w, -0.4f);
    t.m[3][0] = 1.3f;
    t.m[3][1] = -0.9f;
    t.m[3][2] = 7.0f;
    gfxMatrixMultiply(&w, &w, &t);
    gfxDrawModelList(far.image.data(), &far.work, &w);
    EXPECT_EQ(gfxModelStats.drawCalls, 12u);
    compare("skinned_model");
    gfxTexRelease(kit);
    gfxTexRegistryShutdown();
}

}  // namespace
