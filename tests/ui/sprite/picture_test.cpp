// UI pictures through the OpenGL device, read back and compared.
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tests/ui/ui_fixture.h"
#include "tests/ui/ui_picture.h"

namespace {

class UiPicture : public UiPictureTest {
protected:
    UiLayout *square = nullptr;

    void SetUp() override
    {
        UiPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        std::vector<uint8_t> pack = uiTestTexPack({{"demo_tex", uiTestImage(21600, 32, 32, texDemoPixels())}});
        const char *why = nullptr;
        ASSERT_NE(uiTexPackRegister(0x10023, pack.data(), (uint32_t)pack.size(), memGetCurrentArea(), &why), nullptr)
            << why;
        square = uiTestRegister(0x10020, uiTestCompile(uiTestDataText("demo_square.lay")));
        ASSERT_NE(square, nullptr);
    }

    UiSprite *shown(float x, float y, float z)
    {
        UiSprite *s = uiSpriteCreate(square);
        float pos[4] = {x, y, z, 0};
        uiSpriteSetPos(s, pos);
        uiSpriteSetVisible(s, 1);
        return s;
    }
};

// The tool-made square at position (0, 0) covers pixels 240-271 x 208-239:
// centred on (256, 224), the texture's rim on its edges.
TEST_F(UiPicture, SquareAtTheOriginIsCentredExactly)
{
    shown(0, 0, 0);
    renderFrame();
    int32_t box[4];
    drawnBounds(box);
    EXPECT_EQ(box[0], 240);
    EXPECT_EQ(box[1], 208);
    EXPECT_EQ(box[2], 272);
    EXPECT_EQ(box[3], 240);
    struct { uint32_t x, y; UiRgba want; } probes[] = {
        {240, 208, {255, 255, 255, 255}},   // rim corner
        {244, 212, {220, 40, 40, 255}},     // top-left quadrant
        {268, 212, {40, 200, 60, 255}},     // top-right
        {244, 236, {40, 80, 230, 255}},     // bottom-left
        {268, 236, {240, 200, 40, 255}},    // bottom-right
    };
    for (const auto &p : probes) {
        UiRgba c = at(p.x, p.y);
        EXPECT_EQ(c.r, p.want.r) << p.x << "," << p.y;
        EXPECT_EQ(c.g, p.want.g) << p.x << "," << p.y;
        EXPECT_EQ(c.b, p.want.b) << p.x << "," << p.y;
    }
    expectGolden("square_centre");
}

// Within a queue the larger depth draws first, so the nearer (smaller z)
// square ends on top; the sprite colour tints a whole sprite.
TEST_F(UiPicture, OverlapFollowsDepthOrder)
{
    UiSprite *far = shown(-8, -8, 20);
    UiSprite *near = shown(8, 8, 10);
    const uint8_t red[4] = {255, 0, 0, 255}, blue[4] = {0, 0, 255, 255};
    uiSpriteSetColorMode(far, 1);
    uiSpriteSetColor(far, red);
    uiSpriteSetColorMode(near, 1);
    uiSpriteSetColor(near, blue);
    renderFrame();
    UiRgba mid = at(256, 224);   // inside both squares: the near one's blue tint
    EXPECT_EQ(mid.r, 0);
    EXPECT_GT(mid.b, 0);
    UiRgba farOnly = at(236, 204);
    EXPECT_GT(farOnly.r, 0);
    EXPECT_EQ(farOnly.b, 0);
    expectGolden("depth_order");
}

}  // namespace
