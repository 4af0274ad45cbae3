// A headless frame of the formation: 22 kitted players, the referee and
// the ball on the drawn pitch, against a picture a person has looked at.
#include <gtest/gtest.h>

#include "formation_scene.h"
#include "prg/model/mdl_draw.h"
#include "model_fixture.h"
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

}  // namespace
