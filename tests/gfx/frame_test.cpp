// Frame targets, their phases and the render layers.
#include "gfx_fixture.h"

#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Quad {
    uint32_t fvf;
    float x, y, z;
    uint32_t colour;
    uint32_t magFilter;
    uint32_t blend;
};

// Captures the first vertex of every pre-transformed draw.
std::vector<Quad> *g_quads;
RecordingDevice *g_dev;

GdResult captureQuads(const GdCallRec &c)
{
    if (c.call == GD_CALL_DRAWPRIMITIVEUP && (c.a[3] & GD_FVF_XYZRHW) && g_quads) {
        float v[4];
        uint32_t colour;
        memcpy(v, c.p[0], 16);
        memcpy(&colour, (const uint8_t *)c.p[0] + 16, 4);
        g_quads->push_back({c.a[3], v[0], v[1], v[2], colour, g_dev->tss[0][GD_TSS_MAGFILTER],
                             g_dev->rs[GD_RS_ALPHABLENDENABLE]});
    }
    return GD_PROCEED;
}

int g_secondPasses;
RenderTarget *g_boundInSecondPass;
void testSecondPass(uint32_t)
{
    g_secondPasses++;
    gfxFrameTargetUnbind();
    g_boundInSecondPass = gfxCurrentRenderTarget();
}

}  // namespace

class GfxFrameTest : public GfxTest {
protected:
    std::vector<Quad> quads;
    void SetUp() override
    {
        GfxTest::SetUp();
        g_quads = &quads;
        g_dev = dev;
        dev->answer = captureQuads;
    }
    void TearDown() override
    {
        g_quads = nullptr;
        GfxTest::TearDown();
    }
};

// Out of video memory: the size halves until it fits, and the requested
// size reads back as the size that fitted.
TEST_F(GfxFrameTest, TargetSizeHalvesOnOutOfMemory)
{
    gfxSetFrameTargetSize(2048, 1024);
    dev->answer = [](const GdCallRec &c) -> GdResult {
        bool big = (uint64_t)c.a[0] * c.a[1] > 512 * 256;
        if ((c.call == GD_CALL_CREATEDEPTHSTENCILSURFACE || c.call == GD_CALL_CREATETEXTURE) && big)
            return GD_ERR_OUTOFVIDEOMEMORY;
        return GD_PROCEED;
    };
    start();
    std::vector<std::pair<uint32_t, uint32_t>> tried;
    for (const GdCallRec &c : dev->calls(GD_CALL_CREATEDEPTHSTENCILSURFACE))
        tried.emplace_back(c.a[0], c.a[1]);
    std::vector<std::pair<uint32_t, uint32_t>> want = {{2048, 1024}, {1024, 1024}, {1024, 512}, {512, 512}, {512, 256}};
    EXPECT_EQ(tried, want);
    EXPECT_EQ(gfxFrameTargetWidth(), 512u);
    EXPECT_EQ(gfxFrameTargetHeight(), 256u);
    EXPECT_EQ(gfxFrameState(), 1);
    gfxPresentFrame();   // no new size request: nothing is re-made
    EXPECT_EQ(dev->count(GD_CALL_CREATEDEPTHSTENCILSURFACE), 5u);
}

TEST_F(GfxFrameTest, WithoutTargetsTheFrameGoesToTheBackBuffer)
{
    gfxSetFrameTargetSize(512, 512);
    dev->answer = [](const GdCallRec &c) -> GdResult {
        return c.call == GD_CALL_CREATEDEPTHSTENCILSURFACE ? GD_ERR_OUTOFVIDEOMEMORY : GD_PROCEED;
    };
    start();
    EXPECT_EQ(dev->count(GD_CALL_CREATEDEPTHSTENCILSURFACE), 3u);   // 512x512, 512x256, 256x256
    EXPECT_EQ(gfxFrameState(), 0);
    EXPECT_EQ(gfxCurrentFrameTarget(), nullptr);
    gfxSetClearColor(1, 2, 3, 0);
    gfxPresentFrame();
    EXPECT_EQ(dev->colour, dev->backBuffer);
    EXPECT_EQ(dev->calls(GD_CALL_CLEAR).back().a[1], 0xFF010203u);
}

TEST_F(GfxFrameTest, FadeOverlayAlpha)
{
    start();
    gfxOverlaySetColor(0, 0, 10, 20, 30);
    // A cover at full strength (from alpha 255 up) is drawn without blending.
    struct { float level; bool drawn; uint32_t colour; uint32_t blend; } cases[] = {
        {128.0f, false, 0, 0},         {127.4f, true, 0x020A141E, 1}, {64.0f, true, 0x800A141E, 1},
        {1.0f, true, 0xFE0A141E, 1},   {0.4f, true, 0xFF0A141E, 0},   {0.0f, true, 0xFF0A141E, 0},
    };
    for (const auto &c : cases) {
        quads.clear();
        gfxOverlaySetLevel(c.level);
        gfxFramePasses();
        std::vector<Quad> fades;
        for (const Quad &q : quads)
            if (q.fvf == (GD_FVF_XYZRHW | GD_FVF_DIFFUSE))
                fades.push_back(q);
        ASSERT_EQ(fades.size(), c.drawn ? 1u : 0u) << c.level;
        if (c.drawn) {
            EXPECT_EQ(fades[0].colour, c.colour) << c.level;
            EXPECT_EQ(fades[0].blend, c.blend) << c.level;
        }
    }
}

// Target 0 is copied only while a layer reads it (here the screen
// overlay); a dropped frame keeps it as the last shown frame left it, and a
// reader turning on after copies were left out gets the frame itself before
// it draws, never an old picture.
TEST_F(GfxFrameTest, AfterimageTargetCopiedOnlyWhileRead)
{
    start();
    std::vector<const char *> events;
    dev->answer = [&events](const GdCallRec &c) -> GdResult {
        auto *s = (const GdSurface *)c.p[0];
        if (c.call == GD_CALL_SETRENDERTARGET && s && s->texture && s->texture == gfxAfterimageTexture())
            events.push_back("copy");
        if (c.call == GD_CALL_DRAWPRIMITIVEUP && g_dev->textures[0] == gfxAfterimageTexture())
            events.push_back("read");
        return GD_PROCEED;
    };
    gfxPresentFrame();
    gfxPresentFrame();
    EXPECT_TRUE(events.empty()) << "nothing reads target 0";

    gfxSetScreenOverlay(0.5f);
    gfxPresentFrame();
    std::vector<const char *> first = {"copy", "read", "copy"};
    EXPECT_EQ(events, first) << "the stale target is refreshed before the overlay reads it";

    events.clear();
    gfxPresentFrame();
    std::vector<const char *> next = {"read", "copy"};
    EXPECT_EQ(events, next);

    events.clear();
    gfxSkipPresent();
    gfxPresentFrame();
    std::vector<const char *> dropped = {"read"};
    EXPECT_EQ(events, dropped) << "a dropped frame does not replace the last shown one";
    events.clear();
    gfxPresentFrame();
    EXPECT_EQ(events, next);

    // Turned on in a dropped frame after copies were left out: that frame's
    // picture is never drawn, so target 0 waits for the next shown frame's.
    gfxSetScreenOverlay(0);
    gfxPresentFrame();
    gfxPresentFrame();
    events.clear();
    gfxSkipPresent();
    gfxSetScreenOverlay(0.5f);
    gfxPresentFrame();
    EXPECT_EQ(events, dropped) << "a dropped frame's blank picture is not copied";
    events.clear();
    gfxPresentFrame();
    EXPECT_EQ(events, first);
    gfxSetScreenOverlay(0);
    dev->answer = nullptr;
}

// A dropped frame is never shown: it composes nothing onto the back buffer,
// through the final blit layer or without it, and the next frame composes
// again.  A scaled blit leaves borders the next one may not cover, so a
// dropped frame still draws it.
TEST_F(GfxFrameTest, DroppedFrameComposesNothing)
{
    start();
    GdTexture *frame = nullptr;
    int composes = 0;
    dev->answer = [&](const GdCallRec &c) -> GdResult {
        if (c.call == GD_CALL_DRAWPRIMITIVEUP && frame && g_dev->textures[0] == frame)
            composes++;
        return GD_PROCEED;
    };
    struct Case {
        uint8_t blitLayer;
        float scale;
        bool dropped;
        int composes;
    } cases[] = {
        {1, 1.0f, false, 1}, {1, 1.0f, true, 0}, {1, 0.5f, true, 1}, {1, 1.0f, false, 1},
        {0, 1.0f, false, 1}, {0, 1.0f, true, 0}, {0, 1.0f, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.blitLayer) << " " << c.scale << " " << c.dropped);
        gfxLayerTable[3]->wanted = c.blitLayer;
        gfxSetScreenScale(c.scale, c.scale);
        gfxPresentFrame();   // the layer's wish takes effect at the next frame's begin
        if (c.dropped)
            gfxSkipPresent();
        frame = gfxCurrentFrameTexture();
        composes = 0;
        gfxPresentFrame();
        EXPECT_EQ(composes, c.composes);
    }
    frame = nullptr;
    gfxSetScreenScale(1.0f, 1.0f);
    gfxLayerTable[3]->wanted = 1;
    dev->answer = nullptr;
}

// A frame promised to hold its key's picture outside the press-start strip
// has its target's draws limited once that target drew a whole frame of the
// key; each change keeps the next frames of each target whole until it drew
// one again.  Keys are given one frame ahead (they come before the present
// that begins their frame); "during" runs in frame "at" of them.
TEST_F(GfxFrameTest, HeldPictureGoesWithEveryChange)
{
    start();
    auto frame = [&](uint64_t key) {
        if (key)
            gfxFrameHoldNext(key, 128, 360, 383, 380);
        gfxPresentFrame();
        return gfxFrameHeld() != 0;
    };
    auto settle = [&](uint64_t key) {
        for (int i = 0; i < 4 && !frame(key); i++) {
        }
        return gfxFrameHeld() != 0;
    };
    struct Case {
        const char *name;
        void (*before)();
        void (*during)();
        size_t at;
        std::vector<uint64_t> keys;
        std::vector<bool> held;
    } cases[] = {
        {"the same key", [] {}, [] {}, 0, {1, 1}, {true, true}},
        {"a frame without a key", [] {}, [] {}, 0, {0, 1, 1, 1}, {false, true, false, true}},
        {"another key", [] {}, [] {}, 0, {2, 2, 2}, {false, false, true}},
        {"a fade running", [] { gfxFade(1, 8); }, [] {}, 0, {1, 1}, {false, false}},
        {"the fade overlay drawn", [] { gfxOverlaySetLevel(64.0f); }, [] { gfxOverlaySetLevel(128.0f); }, 1,
         {1, 1, 1, 1}, {false, false, false, true}},
        {"a resize", [] { gfxSetFrameTargetSize(512, 256); }, [] {}, 0, {1, 1, 1}, {false, false, true}},
        {"a device reset", [] { gfxFrameTargetsOnLost(0); gfxFrameTargetsOnReset(0); }, [] {}, 0, {1, 1, 1},
         {false, false, true}},
        {"a dropped whole frame", [] {}, [] { gfxSkipPresent(); }, 0, {2, 2, 2, 2}, {false, false, false, true}},
        {"a dropped held frame", [] {}, [] { gfxSkipPresent(); }, 0, {1, 1, 1}, {true, true, true}},
        {"a layer on the frame", [] { gfxLayerTable[0]->wanted = 1; }, [] { gfxLayerTable[0]->wanted = 0; }, 0,
         {1, 1, 1, 1, 1}, {false, false, false, false, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(settle(1));
        c.before();
        for (size_t i = 0; i < c.keys.size(); i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(frame(c.keys[i]), c.held[i]);
            if (i == c.at)
                c.during();
        }
        gfxFadeCancel();
    }
    // Held: the frame's own target is limited to the strip and 2 pixels
    // around it in the 512 x 256 target.
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(dev->limitTexture, gfxCurrentFrameTexture());
    EXPECT_EQ(dev->limitRect.left, 126);
    EXPECT_EQ(dev->limitRect.top, 203);
    EXPECT_EQ(dev->limitRect.right, 386);
    EXPECT_EQ(dev->limitRect.bottom, 220);
    frame(0);
    EXPECT_EQ(dev->limitTexture, nullptr);
}

// A still picture goes to the window once per frame target: after that the
// window shows it, and its frames draw, copy and present nothing.  keys[i]
// is frame i's request (with STRIP: a held frame with a changing strip);
// during(), in frame at, and undo(), in the frame after, change the
// conditions.
TEST_F(GfxFrameTest, StillPictureIsPresentedOnce)
{
    start();
    enum : uint64_t { STRIP = 1 << 8 };
    auto ask = [](uint64_t k) {
        if (k & STRIP)
            gfxFrameHoldNext(k & ~uint64_t(STRIP), 128, 360, 383, 380);
        else if (k)
            gfxFrameStillNext(k);
    };
    struct Case {
        const char *name;
        void (*during)();
        void (*undo)();
        size_t at;
        std::vector<uint64_t> keys;
        std::vector<bool> presented;
    } cases[] = {
        {"the same key", [] {}, [] {}, 0, {1, 1, 1, 1, 1}, {true, true, false, false, false}},
        {"a frame without a key", [] {}, [] {}, 0, {1, 1, 1, 0, 1, 1, 1}, {true, true, false, true, true, true, false}},
        {"another key", [] {}, [] {}, 0, {1, 1, 1, 2, 2, 2, 2}, {true, true, false, true, true, false, false}},
        {"a strip drawn before", [] {}, [] {}, 0, {STRIP | 1, 1, 1, 1, 1}, {true, true, true, false, false}},
        {"the window exposed", [] { gfxWindowExposed(); }, [] {}, 2, {1, 1, 1, 1, 1}, {true, true, true, false, false}},
        {"the fade overlay drawn", [] { gfxOverlaySetLevel(64.0f); }, [] { gfxOverlaySetLevel(128.0f); }, 2,
         {1, 1, 1, 1, 1, 1}, {true, true, true, true, true, false}},
        {"a dropped frame", [] { gfxSkipPresent(); }, [] {}, 2, {1, 1, 1, 1, 1}, {true, true, false, true, false}},
        {"no frame interval", [] { gfxSetFrameInterval(0); }, [] {}, 0, {1, 1, 1, 1, 1}, {true, true, true, true, true}},
        // The present finds the loss; the reset, and the window's size put
        // back at the next present, bring new targets drawn whole.
        {"the device lost", [] { g_dev->coop = GD_ERR_DEVICENOTRESET; }, [] {}, 2, {1, 1, 1, 1, 1, 1, 1, 1},
         {true, true, true, true, true, true, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        gfxPresentFrame();
        ask(c.keys[0]);
        gfxPresentFrame();   // frame 0 begins
        for (size_t i = 0; i < c.keys.size(); i++) {
            SCOPED_TRACE(i);
            if (i + 1 < c.keys.size())
                ask(c.keys[i + 1]);
            if (i == c.at)
                c.during();
            if (i == c.at + 1)
                c.undo();
            size_t presents = dev->count(GD_CALL_PRESENT), copies = quads.size();
            GdRect limit = dev->limitRect;
            bool limited = dev->limitTexture && dev->limitTexture == gfxCurrentFrameTexture();
            bool dropped = gfxPresentSkipped() != 0;
            int64_t t0 = FakeClock::now;
            gfxPresentFrame();
            bool presented = dev->count(GD_CALL_PRESENT) > presents;
            EXPECT_EQ(presented, c.presented[i]);
            if (!presented) {
                EXPECT_TRUE(limited && limit.right <= limit.left) << "a frame not presented draws nothing";
            }
            if (!presented && !dropped) {
                EXPECT_EQ(quads.size(), copies) << "nor copies its target to the window";
                EXPECT_GE(FakeClock::now - t0, FakeClock::freq / 60) << "and is paced all the same";
            }
        }
        gfxSetFrameInterval(1);
    }
}

// With two second-pass layers the first unbind moves to the other target;
// the last one returns to the back buffer.
TEST_F(GfxFrameTest, TwoSecondPassesSwitchTargets)
{
    start();
    g_secondPasses = 0;
    gfxLayerTable[0]->secondPass = testSecondPass;
    gfxLayerTable[0]->frameBegin = nullptr;
    gfxLayerTable[0]->compose = nullptr;
    gfxLayerTable[0]->wanted = 1;
    gfxPresentFrame();   // the layer becomes active at this frame begin
    RenderTarget *drawing = gfxCurrentFrameTarget();
    gfxFramePasses();
    EXPECT_EQ(gfxFramePassCount(), 2);
    gfxFrameEnd();
    EXPECT_EQ(g_secondPasses, 1);
    ASSERT_NE(g_boundInSecondPass, nullptr);
    EXPECT_NE(g_boundInSecondPass, drawing);
    EXPECT_EQ(gfxCurrentRenderTarget(), nullptr);
    EXPECT_EQ(dev->colour, dev->backBuffer);
}

TEST_F(GfxFrameTest, BlitFilterAndOffset)
{
    gfxSetFrameTargetSize(640, 480);   // the back buffer's size: exact copy
    start();
    quads.clear();
    gfxPresentFrame();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.back().magFilter, GD_TEXF_POINT);
    EXPECT_FLOAT_EQ(quads.back().x, -0.5f);

    gfxSetResolution(1024, 768);
    gfxSetScreenOffset(16, 0);
    gfxPresentFrame();   // applies the new back buffer
    quads.clear();
    gfxPresentFrame();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.back().magFilter, GD_TEXF_LINEAR);
    EXPECT_FLOAT_EQ(quads.back().x, 31.5f) << "16 virtual pixels are 32 render pixels";
}

TEST_F(GfxFrameTest, DepthBlurLevels)
{
    start();
    ASSERT_EQ(gfxDepthBlurReady(), 1);
    EXPECT_NE(gfxDepthBlurTarget(0), nullptr);
    EXPECT_EQ(gfxDepthBlurTarget(0)->width, 512u);
    EXPECT_EQ(gfxDepthBlurTarget(2)->width, 256u);

    // Out-of-range levels change nothing; one level draws nothing.
    gfxDepthBlurReset();
    EXPECT_EQ(gfxDepthBlurSetLevel(3, 100.0f), 3);
    EXPECT_EQ(gfxDepthBlurSetLevel(-5, 100.0f), -5);
    EXPECT_EQ(gfxDepthBlurHigh(), 0);
    EXPECT_EQ(gfxDepthBlurSetLevel(0, 3000.0f), 4);
    quads.clear();
    gfxDepthBlurFlush();
    EXPECT_TRUE(quads.empty());

    // Far levels -2 and -1 at the same depth: only the inner one is drawn;
    // the outermost near level is always drawn.
    gfxSetNearClip(32.0f);
    gfxSetFarClip(13000.0f);
    gfxDepthBlurSetLevel(0, 3000.0f);
    gfxDepthBlurSetLevel(-1, 6000.0f);
    gfxDepthBlurSetLevel(-2, 6000.0f);
    gfxDepthBlurSetLevel(1, 1000.0f);
    quads.clear();
    dev->clearLog();
    gfxDepthBlurFlush();
    std::set<float> depths;
    for (const Quad &q : quads)
        if (q.z != 0)
            depths.insert(q.z);
    EXPECT_EQ(depths.size(), 2u);
    auto zfuncs = dev->calls(GD_CALL_SETRENDERSTATE);
    std::vector<uint32_t> funcs;
    for (const auto &c : zfuncs)
        if (c.a[0] == GD_RS_ZFUNC)
            funcs.push_back(c.a[1]);
    EXPECT_EQ(funcs, (std::vector<uint32_t>{GD_CMP_GREATEREQUAL, GD_CMP_LESSEQUAL}));
    EXPECT_EQ(gfxDepthBlurLow(), 13) << "flush resets the levels";
}

TEST_F(GfxFrameTest, ColourScaleUsesModulate2x)
{
    gfxSetFrameTargetSize(640, 480);
    start();
    gfxSetColorScale(1.5f, 0.5f, 3.0f);
    dev->clearLog();
    gfxPresentFrame();
    bool factor = false;
    for (const auto &c : dev->calls(GD_CALL_SETRENDERSTATE))
        factor = factor || (c.a[0] == GD_RS_TEXTUREFACTOR && c.a[1] == 0xFFC040FFu);
    EXPECT_TRUE(factor);
    bool mod2x = false;
    for (const auto &c : dev->calls(GD_CALL_SETTEXTURESTAGESTATE))
        mod2x = mod2x || (c.a[0] == 0 && c.a[1] == GD_TSS_COLOROP && c.a[2] == GD_TOP_MODULATE2X);
    EXPECT_TRUE(mod2x);
}
