// UI pictures through the OpenGL device, read back and compared.
#include <algorithm>
#include <cstdlib>

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "gd/gl.h"
#include "gfx/gfx.h"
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

// Quads of one texture and one colour are drawn in one call and come out
// as drawn one at a time, to the bit: the same group drawn again with its
// quads on two textures of the same pixels, taken in turn, draws each quad
// on its own.  The quads overlap, blend, scale their texels and stand at
// odd places; a quad of another colour and one of 64 pixels both ways
// break the runs.
TEST_F(UiPicture, QuadsOfOneTextureInOneDrawLookAsEachDrawnAlone)
{
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        size_t x = (i / 4) % 32, y = (i / 4) / 32;
        pixels[i] = uint8_t(x * 8);
        pixels[i + 1] = uint8_t(y * 8);
        pixels[i + 2] = uint8_t((x ^ y) * 8);
        pixels[i + 3] = uint8_t(96 + (x + y) * 2);
    }
    UiTexSize size{0, 0, 32, 32};
    UiTexRef *twins[2] = {uiTexCreateFromPixels(21710, 4, &size, pixels.data(), nullptr),
                          uiTexCreateFromPixels(21711, 4, &size, pixels.data(), nullptr)};
    ASSERT_NE(twins[0], nullptr);
    ASSERT_NE(twins[1], nullptr);
    const uint8_t tint[4] = {250, 230, 200, 200}, other[4] = {120, 255, 120, 255};
    struct Quad {
        float x, y, w, h;
        bool other;
    };
    const Quad quads[] = {
        {-200.5f, -150.0f, 24, 24, false}, {-190.25f, -140.0f, 40, 13, false}, {-170.0f, -145.5f, 9, 31, false},
        {-60.0f, -40.0f, 64, 64, false},   {-40.0f, -30.0f, 20, 20, false},    {-30.75f, -20.0f, 20, 20, true},
        {-20.0f, -10.25f, 33, 17, false},  {10.0f, 10.0f, 7, 7, false},        {12.5f, 12.5f, 7, 7, false},
        {100.0f, 60.0f, 90, 12, false},    {110.0f, 55.0f, 12, 90, false},
    };
    struct Drawn {
        std::vector<uint8_t> px;
        uint32_t draws;
    } drawn[2];
    for (int alone = 0; alone < 2; alone++) {
        UiGroup *g = uiGroupCreate();
        g->kind = UI_GROUP_TEXTURED;
        int32_t n = 0;
        for (const Quad &d : quads) {
            UiQuad *q = uiGroupAddQuad(g);
            uiQuadSetRect(q, d.x, d.y, d.w, d.h);
            uiQuadSetTexture(q, twins[alone ? n++ % 2 : 0]);
            uiQuadSetUvRect(q, 4, 2, 22, 27);
            uiQuadSetColor(q, d.other ? other : tint);
        }
        uint32_t before = gdGlStats(gfxGetDevice()).draws;
        renderFrame();
        drawn[alone] = {px, gdGlStats(gfxGetDevice()).draws - before};
        uiGroupDestroy(g);
    }
    EXPECT_TRUE(drawn[0].px == drawn[1].px);
    // Alone: one draw a quad; in runs: {0-2}, {3}, {4}, {5}, {6-10}.
    EXPECT_EQ(drawn[1].draws - drawn[0].draws, uint32_t(std::size(quads)) - 5);
}

// A sprite's parts of four corners on one texture and colour are drawn in
// one call and look as drawn one at a time: the same parts on two
// textures of the same pixels, taken in turn, draw each on its own.  A
// part of another colour and a strip of six corners break the runs.
TEST_F(UiPicture, SpritePartsInOneDrawLookAsEachDrawnAlone)
{
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        size_t x = (i / 4) % 32, y = (i / 4) / 32;
        pixels[i] = uint8_t(255 - x * 8);
        pixels[i + 1] = uint8_t(y * 8);
        pixels[i + 2] = uint8_t((x * y) & 255);
        pixels[i + 3] = uint8_t(255 - (x + y) * 3);
    }
    std::vector<uint8_t> pack = uiTestTexPack({{"twin_a", uiTestImage(21720, 32, 32, pixels)},
                                               {"twin_b", uiTestImage(21721, 32, 32, pixels)}});
    const char *why = nullptr;
    ASSERT_NE(uiTexPackRegister(0x10024, pack.data(), (uint32_t)pack.size(), memGetCurrentArea(), &why), nullptr)
        << why;
    // The parts, each with its texture index marked T.
    const std::string parts[] = {
        "part tex=T rect=-100,-80,30,20 uv=0.1,0.2,0.7,0.9",
        "part tex=T rect=-85.5,-70,18,40 uv=0,0,1,1",
        "part tex=T rect=-60,-75.25,50,9 uv=0.3,0.1,0.6,0.5",
        "part tex=T rect=-50,-60,20,20 colour=200,200,255,254",
        "part tex=T rect=-30,-50,25,25 uv=0.5,0.5,1,1",
        "strip tex=T verts=-10,-10,0,0;10,-10,1,0;-10,10,0,0.5;10,10,1,0.5;-10,30,0,1;10,30,1,1",
        "part tex=T rect=20,20,12,12",
        "part tex=T rect=26,26,12,12 uv=0.25,0.25,0.75,0.75",
    };
    struct Drawn {
        std::vector<uint8_t> px;
        uint32_t draws;
    } drawn[2];
    for (int alone = 0; alone < 2; alone++) {
        std::string text = "texture twin_a\ntexture twin_b\ncell\n";
        int32_t n = 0;
        for (std::string part : parts) {
            part.replace(part.find('T'), 1, std::to_string(alone ? n++ % 2 : 0));
            text += "  " + part + "\n";
        }
        text += "anim tex=0\n  frame cell=0 dur=1\n";
        UiLayout *lay = uiTestRegister(0x10030 + alone, uiTestCompile(text), &why);
        ASSERT_NE(lay, nullptr) << why;
        UiSprite *sprite = uiSpriteCreate(lay);
        float pos[4] = {0, 0, 0, 0};
        uiSpriteSetPos(sprite, pos);
        uiSpriteSetVisible(sprite, 1);
        uint32_t before = gdGlStats(gfxGetDevice()).draws;
        renderFrame();
        drawn[alone] = {px, gdGlStats(gfxGetDevice()).draws - before};
        uiSpriteDestroy(sprite);
    }
    EXPECT_TRUE(drawn[0].px == drawn[1].px);
    // Alone: one draw a part; in runs: {0-2}, {3}, {4}, the strip, {6-7}.
    EXPECT_EQ(drawn[1].draws - drawn[0].draws, uint32_t(std::size(parts)) - 5);
}

// 32x32 texels of a pattern that differs with salt, with odd values and
// some opaque texels among see-through ones.
std::vector<uint8_t> saltedPixels(uint8_t salt)
{
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        size_t x = (i / 4) % 32, y = (i / 4) / 32;
        pixels[i] = uint8_t(x * 8 + salt);
        pixels[i + 1] = uint8_t(y * 8 ^ salt);
        pixels[i + 2] = uint8_t((x + y) * 4 + salt * 3);
        pixels[i + 3] = uint8_t(128 + ((x * y + salt) & 127));
    }
    return pixels;
}

// The largest difference of one byte between two pictures.
int largestStep(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    int step = a.size() == b.size() ? 0 : 256;
    for (size_t i = 0; i < std::min(a.size(), b.size()); i++)
        step = std::max(step, std::abs(int(a[i]) - int(b[i])));
    return step;
}

// The software renderer fills a run's triangles and a lone quad's strip on
// paths that may round a blended texel apart: up to 2 steps of 255.
constexpr int kRunStepMax = 2;

// A run that ends where the texture changes is drawn with its own texture,
// not the next one's: quads on texture A, then on texture B of other
// pixels, look as each drawn alone (on twins of A and B taken in turn).  A
// run stops at its limit, and a quad with a corner of another colour
// stands alone.
TEST_F(UiPicture, QuadRunsKeepTheirTextureUpToTheirLimit)
{
    UiTexSize size{0, 0, 32, 32};
    std::vector<uint8_t> a = saltedPixels(0), b = saltedPixels(77);
    UiTexRef *tex[2][2] = {{uiTexCreateFromPixels(21730, 4, &size, a.data(), nullptr),
                            uiTexCreateFromPixels(21731, 4, &size, a.data(), nullptr)},
                           {uiTexCreateFromPixels(21732, 4, &size, b.data(), nullptr),
                            uiTexCreateFromPixels(21733, 4, &size, b.data(), nullptr)}};
    for (auto &twins : tex)
        for (UiTexRef *t : twins)
            ASSERT_NE(t, nullptr);
    const uint8_t tint[4] = {240, 250, 220, 230}, corner[4] = {90, 200, 255, 230};
    enum { QUADS = 42, ON_B = 38, CORNERED = 33 };
    struct Drawn {
        std::vector<uint8_t> px;
        uint32_t draws;
    } drawn[2];
    for (int alone = 0; alone < 2; alone++) {
        UiGroup *g = uiGroupCreate();
        g->kind = UI_GROUP_TEXTURED | UI_GROUP_VERTEX_COLOURS;
        for (int32_t i = 0; i < QUADS; i++) {
            UiQuad *q = uiGroupAddQuad(g);
            uiQuadSetRect(q, -230.0f + (float)(i % 7) * 50.5f, -180.0f + (float)(i / 7) * 45.25f, 40, 30);
            uiQuadSetTexture(q, tex[i >= ON_B][alone ? i % 2 : 0]);
            uiQuadSetUvRect(q, 3, 1, 25, 29);
            uiQuadSetColor(q, tint);
            if (i == CORNERED)
                uiQuadSetVertexColor(q, 3, corner);
        }
        uint32_t before = gdGlStats(gfxGetDevice()).draws;
        renderFrame();
        drawn[alone] = {px, gdGlStats(gfxGetDevice()).draws - before};
        uiGroupDestroy(g);
    }
    EXPECT_LE(largestStep(drawn[0].px, drawn[1].px), kRunStepMax);
    // Alone: one draw a quad; in runs: {0-31}, {32}, {33}, {34-37}, {38-41}.
    EXPECT_EQ(drawn[1].draws - drawn[0].draws, uint32_t(QUADS) - 5);
}

// The same for a sprite's parts: the run before a change of texture is
// drawn with its own.
TEST_F(UiPicture, SpritePartRunsKeepTheirTexture)
{
    std::vector<uint8_t> pack = uiTestTexPack({{"run_a0", uiTestImage(21740, 32, 32, saltedPixels(5))},
                                               {"run_a1", uiTestImage(21741, 32, 32, saltedPixels(5))},
                                               {"run_b0", uiTestImage(21742, 32, 32, saltedPixels(160))},
                                               {"run_b1", uiTestImage(21743, 32, 32, saltedPixels(160))}});
    const char *why = nullptr;
    ASSERT_NE(uiTexPackRegister(0x10025, pack.data(), (uint32_t)pack.size(), memGetCurrentArea(), &why), nullptr)
        << why;
    enum { PARTS = 7, ON_B = 4 };
    std::vector<uint8_t> inRuns;
    for (int alone = 0; alone < 2; alone++) {
        std::string text = "texture run_a0\ntexture run_a1\ntexture run_b0\ntexture run_b1\ncell\n";
        for (int32_t i = 0; i < PARTS; i++)
            text += "  part tex=" + std::to_string((i >= ON_B) * 2 + (alone ? i % 2 : 0)) + " rect=" +
                    std::to_string(-150 + i * 37) + ",-20,30,24 uv=0.1,0.05,0.9,0.95\n";
        text += "anim tex=0\n  frame cell=0 dur=1\n";
        UiLayout *lay = uiTestRegister(0x10032 + alone, uiTestCompile(text), &why);
        ASSERT_NE(lay, nullptr) << why;
        UiSprite *sprite = uiSpriteCreate(lay);
        float pos[4] = {0, 0, 0, 0};
        uiSpriteSetPos(sprite, pos);
        uiSpriteSetVisible(sprite, 1);
        renderFrame();
        uiSpriteDestroy(sprite);
        if (!alone)
            inRuns = px;
    }
    EXPECT_LE(largestStep(inRuns, px), kRunStepMax);
}

}  // namespace
