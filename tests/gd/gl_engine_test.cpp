// The engine on the OpenGL device: clears, fades, covers, dropped frames,
// the present and the composed frame against its golden picture.
#include "tests/gd/gl_fixture.h"

namespace {

class GlEngineTest : public ::testing::Test {
protected:
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;

    void TearDown() override { tkGlStop(); }

    // Starts the engine with a back buffer and frame targets of one size.
    void start(uint32_t bw, uint32_t bh)
    {
        ASSERT_TRUE(tkGlStart(bw, bh, nullptr));
        gfxPresentFrame();
        ASSERT_EQ(gfxBackBufferWidth(), bw);
    }
    void read() { ASSERT_TRUE(tkReadBack(&px, &w, &h)); }
    Rgba at(uint32_t x, uint32_t y) const
    {
        const uint8_t *p = &px[((size_t)y * w + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    }
};

TEST_F(GlEngineTest, ClearColourReachesTheWindowPicture)
{
    start(64, 48);
    gfxSetClearColor(10, 20, 30, 0);
    gfxPresentFrame();   // the frame begun with the old colour
    gfxPresentFrame();
    read();
    EXPECT_EQ(at(0, 0).r, 10);
    EXPECT_EQ(at(63, 47).g, 20);
    EXPECT_EQ(at(31, 20).b, 30);
}

TEST_F(GlEngineTest, FadeMidpointIsGrey)
{
    start(64, 48);
    gfxSetClearColor(255, 255, 255, 0);
    gfxPresentFrame();
    gfxFade(1, 128);
    gfxFadeStep();   // level 128 of 255: overlay 63.75, drawn with alpha 128
    gfxFramePasses();
    gfxPresentFrame();
    read();
    for (auto [x, y] : {std::pair{0u, 0u}, {63u, 47u}, {20u, 30u}}) {
        Rgba c = at(x, y);
        EXPECT_NEAR(c.r, 127, 1);
        EXPECT_NEAR(c.g, 127, 1);
        EXPECT_NEAR(c.b, 127, 1);
    }
}

// A cover at full strength, drawn opaque, leaves its colour exactly at
// every pixel of the window picture, edges included.
TEST_F(GlEngineTest, FullCoverIsItsColourEverywhere)
{
    start(64, 48);
    gfxSetClearColor(200, 100, 50, 0);
    gfxPresentFrame();
    gfxOverlaySetColor(0, 0, 10, 20, 30);
    gfxOverlaySetLevel(0);
    gfxFramePasses();
    gfxPresentFrame();
    read();
    uint32_t off = 0;
    for (uint32_t y = 0; y < h; y++)
        for (uint32_t x = 0; x < w; x++) {
            Rgba c = at(x, y);
            off += c.r != 10 || c.g != 20 || c.b != 30 || c.a != 255;
        }
    EXPECT_EQ(off, 0u);
    gfxOverlayInit();
}

// A dropped frame is never seen: nothing is drawn into its frame target and
// nothing is composed, while a picture made for later frames in another
// target is drawn.  The next frame draws and shows as any other.
TEST_F(GlEngineTest, DroppedFrameLeavesOutOnlyItsOwnPicture)
{
    start(64, 48);
    GdDevice *dev = gfxGetDevice();
    gfxSetClearColor(0, 0, 0, 0);
    gfxPresentFrame();   // the next frame begins black
    gfxSetClearColor(200, 100, 50, 0);
    gfxPresentFrame();   // shows black; the next frame begins with the clear colour
    gfxOverlaySetColor(0, 0, 10, 20, 30);
    gfxOverlaySetLevel(0);
    auto firstPixel = [&](GdSurface *s) {
        std::vector<uint8_t> p;
        uint32_t pw = 0, ph = 0;
        EXPECT_EQ(dev->readPixels(s, &p, &pw, &ph), GD_OK);
        return p.size() >= 4 ? Rgba{p[0], p[1], p[2], p[3]} : Rgba{};
    };
    for (bool dropped : {true, false}) {
        SCOPED_TRACE(dropped);
        if (dropped)
            gfxSkipPresent();
        GdTexture *later = nullptr;
        ASSERT_EQ(dev->createTexture(16, 16, 1, GD_USAGE_RENDERTARGET, GD_FMT_A8R8G8B8, GD_POOL_DEFAULT, &later),
                  GD_OK);
        GdSurface *laterLevel = nullptr, *colour = nullptr, *depth = nullptr;
        ASSERT_EQ(dev->getSurfaceLevel(later, 0, &laterLevel), GD_OK);
        dev->getRenderTarget(&colour);
        dev->getDepthStencilSurface(&depth);
        dev->setRenderTarget(laterLevel, nullptr);
        dev->clear(GD_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
        gfxDrawScreenQuad(nullptr, 1.0f, 1.0f, 0xFF00FF00, 0);
        EXPECT_EQ(firstPixel(laterLevel).g, 255) << "the picture for later is drawn";
        dev->setRenderTarget(colour, depth);
        gdRelease(colour);
        gdRelease(depth);
        gdRelease(laterLevel);
        gdRelease(later);

        gfxFramePasses();   // the full cover over the frame
        GdSurface *frame = nullptr;
        ASSERT_EQ(dev->getSurfaceLevel(gfxCurrentFrameTexture(), 0, &frame), GD_OK);
        EXPECT_EQ(firstPixel(frame).r, dropped ? 200 : 10);
        gdRelease(frame);
        gfxPresentFrame();
        read();
        EXPECT_EQ(at(5, 5).r, dropped ? 0 : 10) << "the window keeps the last shown frame";
    }
    gfxOverlayInit();
}

// The present shows the back buffer in the window texel for texel, row 0
// at the top (the window's rows run bottom up).
TEST_F(GlEngineTest, PresentShowsTheBackBufferInTheWindow)
{
    start(64, 64);
    GdDevice *dev = gfxGetDevice();
    gfxRenderPreset(5);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    struct { float x, y, z, rhw; uint32_t c; } g[4] = {
        {-0.5f, -0.5f, 0, 1, 0xFF000000}, {63.5f, -0.5f, 0, 1, 0xFFFF0000},
        {-0.5f, 63.5f, 0, 1, 0xFF00FF80}, {63.5f, 63.5f, 0, 1, 0xFFFFFFFF}};
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, g, sizeof g[0]);
    gfxPresentFrame();
    read();
    ASSERT_EQ(w, 64u);
    // The window is read from its back colour buffer after the swap, which
    // the offscreen driver keeps as it was drawn; a swap on a real display
    // may leave it undefined.
    int ww = 0, wh = 0;
    std::vector<uint8_t> window = windowPicture(&ww, &wh);
    ASSERT_EQ(ww, 64);
    ASSERT_EQ(wh, 64);
    int wrong = 0;
    for (size_t i = 0; i < 64 * 64; i++)
        wrong += memcmp(&window[i * 4], &px[i * 4], 3) != 0;
    EXPECT_EQ(wrong, 0);
    EXPECT_NE(at(5, 5).g, at(5, 60).g) << "rows differ";
}

// A colour scale of one (the default brightness) composes the frame as no
// scale does, the smoothed copy of a frame target of another size too; a
// scale a step above one, in every channel or in any one alone, still lifts it.
TEST_F(GlEngineTest, ScaleOfOneComposesTheFrameAsItIs)
{
    start(64, 48);
    GdDevice *dev = gfxGetDevice();
    auto compose = [&] {
        gfxPresentFrame();
        gfxRenderPreset(5);
        dev->setRenderState(GD_RS_ZENABLE, 0);
        float rw = (float)gfxRenderWidth() - 0.5f, rh = (float)gfxRenderHeight() - 0.5f;
        struct { float x, y, z, rhw; uint32_t c; } g[4] = {
            {-0.5f, -0.5f, 0, 1, 0xFF000000}, {rw, -0.5f, 0, 1, 0xFFFF8000},
            {-0.5f, rh, 0, 1, 0xFF00FFFF}, {rw, rh, 0, 1, 0xFFFFFFFF}};
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
        dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, g, sizeof g[0]);
        gfxPresentFrame();
        read();
        return px;
    };
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        if (smooth)
            gfxSetFrameTargetSize(96, 40);
        gfxColorCorrectionInit();
        std::vector<uint8_t> plain = compose();
        gfxSetColorScale(1.0f, 1.0f, 1.0f);
        EXPECT_TRUE(compose() == plain);
        // A step above one in every channel, then in each channel alone:
        // a grey scale of one is the only one drawn as the plain copy, so
        // each lifts the channel it raises and lowers none.
        const float up = 129.0f / 128.0f;
        struct Lift {
            float r, g, b;
            int channel;   // the byte of a pixel that must rise somewhere; -1 any
        } lifts[] = {{up, up, up, -1}, {up, 1.0f, 1.0f, 0}, {1.0f, up, 1.0f, 1}, {1.0f, 1.0f, up, 2}};
        for (const Lift &l : lifts) {
            SCOPED_TRACE(l.channel);
            gfxSetColorScale(l.r, l.g, l.b);
            std::vector<uint8_t> lifted = compose();
            ASSERT_EQ(lifted.size(), plain.size());
            int higher = 0, lower = 0;
            for (size_t i = 0; i < plain.size(); i++) {
                if (l.channel < 0 || (int)(i % 4) == l.channel)
                    higher += lifted[i] > plain[i];
                lower += lifted[i] < plain[i];
            }
            EXPECT_GT(higher, 0);
            EXPECT_EQ(lower, 0);
        }
    }
    gfxColorCorrectionInit();
}

// A frame drawn into the frame target, composed with the colour scale,
// against the golden picture.
TEST_F(GlEngineTest, ComposedFrameMatchesGolden)
{
    start(160, 120);
    GdDevice *dev = gfxGetDevice();
    gfxSetColorScale(1.25f, 1.0f, 0.5f);
    gfxSetClearColor(40, 60, 80, 0);
    gfxPresentFrame();

    // A gradient quad and a checker-textured quad, in render pixels.
    gfxRenderPreset(5);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    struct { float x, y, z, rhw; uint32_t c; } g[4] = {
        {9.5f, 9.5f, 0, 1, 0xFFFF0000}, {89.5f, 9.5f, 0, 1, 0xFF00FF00},
        {9.5f, 69.5f, 0, 1, 0xFF0000FF}, {89.5f, 69.5f, 0, 1, 0xFFFFFFFF}};
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, g, sizeof g[0]);
    GdTexture *tex = nullptr;
    ASSERT_EQ(dev->createTexture(4, 4, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &tex), GD_OK);
    GdLockedRect lr;
    dev->lockRect(tex, 0, &lr, 0);
    for (uint32_t y = 0; y < 4; y++)
        for (uint32_t x = 0; x < 4; x++)
            ((uint32_t *)((uint8_t *)lr.bits + y * lr.pitch))[x] = ((x + y) & 1) ? 0xFFF0C020 : 0xFF2040E0;
    dev->unlockRect(tex, 0);
    gfxRenderPreset(6);
    dev->setTexture(0, tex);
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
    TlVertex q[4] = {{99.5f, 49.5f, 0, 1, 0xFFFFFFFF, 0, 0}, {147.5f, 49.5f, 0, 1, 0xFFFFFFFF, 1, 0},
                     {99.5f, 109.5f, 0, 1, 0xFFFFFFFF, 0, 1}, {147.5f, 109.5f, 0, 1, 0xFFFFFFFF, 1, 1}};
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]);
    dev->setTexture(0, nullptr);
    gdRelease(tex);
    gfxPresentFrame();
    read();

    // The background: (40, 60, 80) scaled by (1.25, 1.0, 0.5).
    Rgba bg = at(2, 2);
    EXPECT_NEAR(bg.r, 50, 1);
    EXPECT_NEAR(bg.g, 60, 1);
    EXPECT_NEAR(bg.b, 40, 1);

    EXPECT_TRUE(tkGoldenCompare("gfx", "compose_tint", px, w, h, 2));
}

}  // namespace
