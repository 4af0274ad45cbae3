// Renderer settings: projections, coordinate conversions and state words.
#include "gfx_fixture.h"

#include <cmath>

namespace {

// Sends a point through a matrix as a row vector with w = 1 and divides by the resulting w, as the
// device does after the vertex stage. The point must not give w = 0, as one in the eye plane of a
// perspective matrix would.
void project(const GdMatrix *m, float x, float y, float z, float out[3])
{
    float v[4] = {x, y, z, 1}, r[4];
    gfxVec4Transform(r, v, m);
    out[0] = r[0] / r[3];
    out[1] = r[1] / r[3];
    out[2] = r[2] / r[3];
}

}  // namespace

// Depth runs backwards here: the near plane maps to 65535 and the far plane to 1. For the first
// point x is 512 * 2 * 10 / 100 + 2048 = 2150.4 and y is 1024 - 61.44 = 962.56.
TEST_F(GfxTest, BuildProjectionMapsNearAndFar)
{
    GdMatrix m;
    gfxBuildProjection(&m, 512.0f, 2.0f, 3.0f, 2048.0f, 1024.0f, 1.0f, 65535.0f, 100.0f, 5000.0f);
    float p[3];
    project(&m, 10.0f, -4.0f, 100.0f, p);
    EXPECT_NEAR(p[0], 512.0f * 2 * 10 / 100 + 2048, 1e-2);
    EXPECT_NEAR(p[1], 512.0f * 3 * -4 / 100 + 1024, 1e-2);
    EXPECT_NEAR(p[2], 65535.0f, 0.5f);
    project(&m, 0, 0, 5000.0f, p);
    EXPECT_NEAR(p[2], 1.0f, 0.01f);
}

// The setters keep what they are given, and the limits are applied when the matrix is built. No
// device is needed for this, so the test does not start one.
TEST_F(GfxTest, ClipDistancesAreValidatedAtRebuild)
{
    float p[3];
    gfxSetNearClip(0);
    gfxSetFarClip(5000.0f);
    project(gfxGetProjectionMatrix(), 0, 0, 1.0f, p);
    EXPECT_NEAR(p[2], 0.0f, 1e-5) << "near 0 is taken as 1";
    gfxSetNearClip(50.0f);
    gfxSetFarClip(50.0f);
    // Near and far are both 50, so the matrix uses 51 as its far plane and z = 51 lands on depth
    // 1. The getter still reports the 50 that was set.
    project(gfxGetProjectionMatrix(), 0, 0, 51.0f, p);
    EXPECT_NEAR(p[2], 1.0f, 1e-4) << "far below near + 1 becomes near + 1";
    EXPECT_FLOAT_EQ(gfxGetFarClip(), 50.0f);
}

// Input coordinates are in sixteenths of a unit around a centre of 2048, and a 512 by 448 area is
// stretched over the render size. At 1024 by 896 that is a factor of 2 on both axes.
TEST_F(GfxTest, ScreenCoordinates)
{
    start();
    gfxSetRenderSize(1024, 896);
    EXPECT_FLOAT_EQ(gfxScreenX((2048 - 256) * 16.0f), 0.0f);
    EXPECT_FLOAT_EQ(gfxScreenX((2048 + 256) * 16.0f), 1024.0f);
    // 4 sixteenths are 0.25 units and become 0.5 pixels, which stays. 3 sixteenths become 0.375
    // pixels and snap to 0.
    EXPECT_FLOAT_EQ(gfxScreenX((2048 - 256) * 16.0f + 4.0f), 0.5f) << "a fraction of 0.5 is kept";
    EXPECT_FLOAT_EQ(gfxScreenX((2048 - 256) * 16.0f + 3.0f), 0.0f) << "below 0.5 snaps down";
    EXPECT_FLOAT_EQ(gfxScreenY((2048 + 224) * 16.0f), 896.0f);
    EXPECT_FLOAT_EQ(gfxScreenDepth(1), 1.0f);
    // Depth input is held to 1..65535 and turned round: 0 counts as 1 and gives the far value 1.0,
    // and 70000 counts as 65535.
    EXPECT_FLOAT_EQ(gfxScreenDepth(0), 1.0f);
    EXPECT_NEAR(gfxScreenDepth(65535), 0.0f, 1e-4);
    EXPECT_NEAR(gfxScreenDepth(70000), gfxScreenDepth(65535), 0);
}

TEST_F(GfxTest, TestWordReachesTheDevice)
{
    start();
    struct {
        // As the cases use it, bit 0 enables the alpha test, bits 1 to 3 pick its function, bits 4
        // to 11 hold the reference and bits 12 and 13 the fail mode. Bit 16 enables the depth test
        // and bits 17 and 18 pick its function.
        uint64_t word;
        // The reference is doubled and capped: 0x40 becomes 128, 0x7F becomes 254 and 0x80 becomes
        // 255 rather than 256. Since larger source depths map to smaller device depths, depth
        // functions 2 and 3 arrive as less-or-equal and less.
        uint32_t alphaTest, zWrite, func, ref, stencilMask, zEnable, zFunc;
    } cases[] = {
        {0x00000, 0, 1, 0, 0, 0xFFFFFFFF, 0, 0},
        {0x01001, 0, 0, 0, 0, 0, 0, 0},                                // never + keep colour: no depth
        {0x03001, 0, 0, 0, 0, 0, 0, 0},                                // fail mode 3 likewise
        {0x02001, 1, 1, GD_CMP_NEVER, 0, 0xFFFFFFFF, 0, 0},            // never, fail mode 2: a real test
        {0x0040B | 0x10000, 1, 1, GD_CMP_GREATEREQUAL, 128, 0xFFFFFFFF, 1, GD_CMP_NEVER},
        {0x0080D | 0x30000, 1, 1, GD_CMP_GREATER, 255, 0xFFFFFFFF, 1, GD_CMP_ALWAYS},
        {0x007F5 | 0x50000, 1, 1, GD_CMP_LESS, 254, 0xFFFFFFFF, 1, GD_CMP_LESSEQUAL},
        {0x00003 | 0x70000, 1, 1, GD_CMP_ALWAYS, 0, 0xFFFFFFFF, 1, GD_CMP_LESS},
    };
    for (const auto &c : cases) {
        // These states are cleared before each word, so an expected 0 in a row with its test off
        // also shows that nothing was written. Without this the previous row's values would
        // remain.
        dev->rs[GD_RS_ALPHAFUNC] = dev->rs[GD_RS_ALPHAREF] = dev->rs[GD_RS_ZFUNC] = 0;
        gfxApplyTestWord(c.word);
        EXPECT_EQ(dev->rs[GD_RS_ALPHATESTENABLE], c.alphaTest) << std::hex << c.word;
        EXPECT_EQ(dev->rs[GD_RS_ZWRITEENABLE], c.zWrite) << std::hex << c.word;
        EXPECT_EQ(dev->rs[GD_RS_ALPHAFUNC], c.func) << std::hex << c.word;
        EXPECT_EQ(dev->rs[GD_RS_ALPHAREF], c.ref) << std::hex << c.word;
        EXPECT_EQ(dev->rs[GD_RS_STENCILWRITEMASK], c.stencilMask) << std::hex << c.word;
        EXPECT_EQ(dev->rs[GD_RS_ZENABLE], c.zEnable) << std::hex << c.word;
        EXPECT_EQ(dev->rs[GD_RS_ZFUNC], c.zFunc) << std::hex << c.word;
    }
}

TEST_F(GfxTest, ClampWordAndBlendCharacters)
{
    start();
    // The low two bits address U and the next two V. Zero wraps, and the other values used here
    // clamp: 8 puts 2 in the V field, 0xF puts 3 in both.
    struct { uint64_t word; uint32_t u, v; } clamps[] = {
        {0, GD_TADDRESS_WRAP, GD_TADDRESS_WRAP}, {1, GD_TADDRESS_CLAMP, GD_TADDRESS_WRAP},
        {8, GD_TADDRESS_WRAP, GD_TADDRESS_CLAMP}, {0xF, GD_TADDRESS_CLAMP, GD_TADDRESS_CLAMP},
    };
    for (const auto &c : clamps) {
        gfxApplyClampWord(c.word);
        EXPECT_EQ(dev->tss[0][GD_TSS_ADDRESSU], c.u) << c.word;
        EXPECT_EQ(dev->tss[0][GD_TSS_ADDRESSV], c.v) << c.word;
    }
    // A star turns blending off and leaves the destination factor alone. H adds to the target, D
    // blends by source alpha, and a character with no mode of its own, such as x, behaves like D.
    struct { int ch; uint32_t on, dest; } blends[] = {
        {'*', 0, 0}, {'H', 1, GD_BLEND_ONE}, {'D', 1, GD_BLEND_INVSRCALPHA}, {'x', 1, GD_BLEND_INVSRCALPHA},
    };
    for (const auto &b : blends) {
        dev->rs[GD_RS_DESTBLEND] = 0;
        gfxSetBlendMode(b.ch);
        EXPECT_EQ(dev->rs[GD_RS_ALPHABLENDENABLE], b.on) << (char)b.ch;
        EXPECT_EQ(dev->rs[GD_RS_DESTBLEND], b.dest) << (char)b.ch;
        if (b.on) {
            EXPECT_EQ(dev->rs[GD_RS_SRCBLEND], GD_BLEND_SRCALPHA);
        }
    }
}

// Each frame starts from the same states whatever the last frame left.
TEST_F(GfxTest, FrameStartsFromItsFixedStates)
{
    start();
    // Both passes start from spoiled states, and the second one turns dithering off again. A state
    // the frame start forgot to write would keep its spoiled value and fail below.
    for (int32_t dither : {1, 0}) {
        for (GdRenderState r : {GD_RS_ALPHATESTENABLE, GD_RS_ALPHABLENDENABLE, GD_RS_LIGHTING, GD_RS_SPECULARENABLE,
                                GD_RS_AMBIENT})
            dev->rs[r] = 0x55;
        dev->rs[GD_RS_ZENABLE] = 0;
        dev->rs[GD_RS_CULLMODE] = GD_CULL_CCW;
        dev->tss[0][GD_TSS_COLOROP] = dev->tss[0][GD_TSS_ALPHAOP] = GD_TOP_MODULATE;
        gfxFrameRenderStates(dither);
        EXPECT_EQ(dev->rs[GD_RS_DITHERENABLE], (uint32_t)dither);
        for (GdRenderState r : {GD_RS_ALPHATESTENABLE, GD_RS_ALPHABLENDENABLE, GD_RS_LIGHTING, GD_RS_SPECULARENABLE,
                                GD_RS_AMBIENT})
            EXPECT_EQ(dev->rs[r], 0u) << r;
        EXPECT_EQ(dev->rs[GD_RS_ZENABLE], 1u);
        EXPECT_EQ(dev->rs[GD_RS_CULLMODE], (uint32_t)GD_CULL_NONE);
        EXPECT_EQ(dev->tss[0][GD_TSS_COLOROP], (uint32_t)GD_TOP_DISABLE);
        EXPECT_EQ(dev->tss[0][GD_TSS_ALPHAOP], (uint32_t)GD_TOP_DISABLE);
        EXPECT_EQ(dev->tss[0][GD_TSS_MIPMAPLODBIAS], 0xC0400000u) << "-3.0 as float bits";
    }
}

TEST_F(GfxTest, PresetsSetTheirStages)
{
    start();
    // Preset 3 takes another path when the texture factor is unusable, so the table below holds
    // under this condition.
    ASSERT_EQ(gfxTextureFactorUsable(), 1);
    struct { int n; uint32_t op, arg1; } cases[] = {
        {3, GD_TOP_SELECTARG1, GD_TA_TFACTOR}, {4, GD_TOP_MODULATE, GD_TA_TEXTURE},
        {5, GD_TOP_SELECTARG1, GD_TA_CURRENT}, {6, GD_TOP_MODULATE, GD_TA_TEXTURE},
    };
    for (const auto &c : cases) {
        gfxRenderPreset(c.n);
        EXPECT_EQ(dev->tss[0][GD_TSS_COLOROP], c.op) << c.n;
        EXPECT_EQ(dev->tss[0][GD_TSS_ALPHAOP], c.op) << c.n;
        EXPECT_EQ(dev->tss[0][GD_TSS_COLORARG1], c.arg1) << c.n;
        // A disabled second stage ends the texture cascade, so nothing left there by an earlier
        // draw can alter the result.
        EXPECT_EQ(dev->tss[1][GD_TSS_COLOROP], GD_TOP_DISABLE) << c.n;
    }
    // Still looks at the last preset of the table, 6, which multiplies the texture by the vertex
    // colour.
    EXPECT_EQ(dev->tss[0][GD_TSS_COLORARG2], GD_TA_DIFFUSE);
    gfxRenderPreset(0);
    EXPECT_EQ(dev->rs[GD_RS_ALPHAFUNC], GD_CMP_NOTEQUAL);
    EXPECT_EQ(dev->tss[0][GD_TSS_ADDRESSU], GD_TADDRESS_CLAMP);
    // The log is emptied first, so it proves that a number without a preset makes no device calls.
    dev->clearLog();
    gfxRenderPreset(7);
    EXPECT_TRUE(dev->log.empty());

    // Without a usable texture factor, the flat-colour preset falls back to vertex colour.
    TearDown();
    // The first device is already deleted and its settings gone. This creates a new one, which the
    // framework's own tear-down will release at the end of the test.
    SetUp();
    // Start is where the device validates the texture factor, so the failure has to be armed
    // before it.
    dev->failNext(GD_CALL_VALIDATEDEVICE, GD_ERR_NOTAVAILABLE);
    start();
    EXPECT_EQ(gfxTextureFactorUsable(), 0);
    gfxRenderPreset(3);
    EXPECT_EQ(dev->tss[0][GD_TSS_COLOROP], GD_TOP_DISABLE);
}

// A partial scissor keeps primitives where the full viewport puts them.
TEST_F(GfxTest, ScissorRetargetsTheProjection)
{
    start();
    gfxSetRenderSize(512, 448);
    // Scissor corners are inclusive: 0 to 511 covers the full 512 pixels and needs no custom
    // projection, while 100 to 299 is 200 pixels wide.
    gfxSetScissor(0, 0, 511, 447);
    EXPECT_EQ(gfxCustomProjectionOn(), 0);
    size_t viewports = dev->count(GD_CALL_SETVIEWPORT);
    gfxSetScissor(100, 50, 299, 249);
    gfxSetScissor(100, 50, 299, 249);
    EXPECT_EQ(dev->count(GD_CALL_SETVIEWPORT), viewports + 1) << "the same rectangle applies once";
    EXPECT_EQ(gfxCustomProjectionOn(), 1);
    EXPECT_EQ(dev->viewport.x, 100u);
    EXPECT_EQ(dev->viewport.width, 200u);
    // The right edge 5 lies left of the left edge 10. The call is dropped whole and the previous
    // rectangle stays in force.
    gfxSetScissor(10, 10, 5, 20);   // empty: ignored
    EXPECT_EQ(dev->viewport.x, 100u);

    // Pixel of a camera point through the full viewport, and through the scissor's.
    gfxSetViewportSize(512, 448);
    gfxSetViewportRect(0, 0, 512.0f, 448.0f);
    const float pt[3] = {300.0f, -120.0f, 2000.0f};
    float full[3], cut[3];
    // The partial scissor is still active from above, so the full one has to be set again before
    // the reference position is taken.
    gfxSetScissor(0, 0, 511, 447);
    project(gfxGetProjectionMatrix(), pt[0], pt[1], pt[2], full);
    // Projected coordinates run from -1 to 1 with y pointing up, while pixels count from the top,
    // hence the flipped sign for y.
    float fx = (full[0] + 1) * 0.5f * 512.0f, fy = (1 - full[1]) * 0.5f * 448.0f;
    gfxSetScissor(100, 50, 299, 249);
    project(gfxGetProjectionMatrix(), pt[0], pt[1], pt[2], cut);
    // The same mapping through the small viewport, with its own origin and size. With an unchanged
    // projection a point at pixel 256 of 512 would land at 100 + 100 = 200; the adjusted matrix
    // has to bring it back to 256.
    float cx = 100 + (cut[0] + 1) * 0.5f * 200.0f, cy = 50 + (1 - cut[1]) * 0.5f * 200.0f;
    EXPECT_NEAR(cx, fx, 0.01f);
    EXPECT_NEAR(cy, fy, 0.01f);
    // The adjustment may change x and y but not depth, or primitives drawn under different
    // scissors would sort wrongly against each other.
    EXPECT_NEAR(cut[2], full[2], 1e-5);
}
