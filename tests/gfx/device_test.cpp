// Device creation, format fall-backs, reset and mode changes.
#include "gfx_fixture.h"

namespace {

// These globals outlive a single test, so a test that reads them calls resetCounts() first;
// otherwise it would also see the calls an earlier test caused.
int g_before, g_after, g_modes, g_lastWindowed, g_raises;
void countBefore(uint32_t) { g_before++; }
void countAfter(uint32_t) { g_after++; }
void countMode(uint32_t, int32_t windowed) { g_modes++; g_lastWindowed = windowed; }
void countRaise(void *) { g_raises++; }

// g_lastWindowed starts at -1, which is neither windowed (1) nor full screen (0), so a later 1
// proves that countMode ran.
void resetCounts() { g_before = g_after = g_modes = g_raises = 0; g_lastWindowed = -1; }

}  // namespace

TEST_F(GfxTest, FormatWithAndWithoutAlpha)
{
    // bits is the alpha width asked for, and it must match exactly: X1R5G5B5 with 1 bit gives
    // A1R5G5B5, but with 2 bits gives GD_FMT_UNKNOWN. Asking R5G6B5 for 0 bits gives the format
    // itself back.
    struct { GdFormat in; uint32_t bits; GdFormat out; } cases[] = {
        {GD_FMT_X8R8G8B8, 8, GD_FMT_A8R8G8B8}, {GD_FMT_X1R5G5B5, 1, GD_FMT_A1R5G5B5},
        {GD_FMT_X1R5G5B5, 2, GD_FMT_UNKNOWN}, {GD_FMT_X4R4G4B4, 4, GD_FMT_A4R4G4B4},
        {GD_FMT_X4R4G4B4, 5, GD_FMT_UNKNOWN}, {GD_FMT_R5G6B5, 0, GD_FMT_R5G6B5},
        {GD_FMT_R5G6B5, 1, GD_FMT_UNKNOWN},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gfxFormatWithAlpha(c.in, c.bits), c.out) << c.in << " " << c.bits;
    EXPECT_EQ(gfxFormatWithoutAlpha(GD_FMT_A1R5G5B5), GD_FMT_X1R5G5B5);
    // A format that has no alpha maps to itself, which the adapter format check in the next test
    // needs for its R5G6B5 row.
    EXPECT_EQ(gfxFormatWithoutAlpha(GD_FMT_R5G6B5), GD_FMT_R5G6B5);
}

// The windowed back buffer follows the desktop, preferring the alpha form
// that stands earlier in the candidate list.
TEST_F(GfxTest, WindowedFormatFollowsDesktop)
{
    // Each row refuses one back buffer format; GD_FMT_UNKNOWN stands for no refusal. In the second
    // row the desktop is X1R5G5B5 and its alpha form is refused, so the plain form is chosen.
    struct { GdFormat desktop; GdFormat refused; GdFormat want; } cases[] = {
        {GD_FMT_X1R5G5B5, GD_FMT_UNKNOWN, GD_FMT_A1R5G5B5},
        {GD_FMT_X1R5G5B5, GD_FMT_A1R5G5B5, GD_FMT_X1R5G5B5},
        {GD_FMT_R5G6B5, GD_FMT_UNKNOWN, GD_FMT_R5G6B5},
        {GD_FMT_X8R8G8B8, GD_FMT_UNKNOWN, GD_FMT_A8R8G8B8},
    };
    for (const auto &c : cases) {
        // The fixture is taken down and set up by hand so that each row starts a device afresh.
        // The desktop format and the refusals have to be in place before start(), which chooses
        // the format from them.
        TearDown();
        SetUp();
        dev->desktop.format = c.desktop;
        dev->refusedBackBuffers = {c.refused};
        start();
        EXPECT_EQ(gfxGetPresentParams()->backBufferFormat, c.want) << c.desktop;
        EXPECT_EQ(dev->params.windowed, 1);
        EXPECT_EQ(gfxGetAdapterFormat(), gfxFormatWithoutAlpha(c.want));
    }
}

TEST_F(GfxTest, DepthFormatIsFirstAcceptedCandidate)
{
    // With only D24S8 refused, the next choice still has stencil bits. The second half refuses the
    // three stencil formats, so the choice drops to D24X8 and gfxHasStencil() turns 0.
    dev->refusedFormats = {{GD_USAGE_DEPTHSTENCIL, GD_FMT_D24S8}};
    start();
    EXPECT_EQ(dev->params.autoDepthStencilFormat, GD_FMT_D24X4S4);
    EXPECT_EQ(gfxHasStencil(), 1);
    TearDown();
    SetUp();
    dev->refusedFormats = {{GD_USAGE_DEPTHSTENCIL, GD_FMT_D24S8}, {GD_USAGE_DEPTHSTENCIL, GD_FMT_D24X4S4},
                           {GD_USAGE_DEPTHSTENCIL, GD_FMT_D15S1}};
    start();
    EXPECT_EQ(dev->params.autoDepthStencilFormat, GD_FMT_D24X8);
    EXPECT_EQ(gfxHasStencil(), 0);
}

TEST_F(GfxTest, NoFullScreenFormatRefusesFullScreen)
{
    dev->answer = [](const GdCallRec &c) -> GdResult {
        // a[3] is the windowed flag of the check, so only full-screen formats are refused and the
        // device still starts in a window.
        return c.call == GD_CALL_CHECKDEVICETYPE && c.a[3] == 0 ? GD_ERR_NOTAVAILABLE : GD_PROCEED;
    };
    start();
    EXPECT_EQ(gfxFullScreenPossible(), 0);
    EXPECT_EQ(gfxGetFullScreenFormat(), GD_FMT_X8R8G8B8);
    // A result of 1 means the request was refused; the device stays windowed.
    EXPECT_EQ(gfxChooseFullScreen(1), 1);
    EXPECT_EQ(gfxIsFullScreen(), 0);
}

TEST_F(GfxTest, NoWindowedRenderingForcesFullScreen)
{
    // Clearing caps2 takes away the windowed rendering capability, and it must happen before
    // start() reads the caps.
    dev->caps[0].caps2 = 0;
    start();
    EXPECT_EQ(gfxWindowedPossible(), 0);
    EXPECT_EQ(gfxIsFullScreen(), 1);
    EXPECT_EQ(dev->params.windowed, 0);
    EXPECT_EQ(gfxChooseFullScreen(0), 1);
}

TEST_F(GfxTest, FallsBackToReferenceDevice)
{
    // The HAL refuses every back buffer; the reference device takes over.
    dev->answer = [](const GdCallRec &c) -> GdResult {
        return c.call == GD_CALL_CHECKDEVICETYPE && c.a[0] == GD_DEVTYPE_HAL ? GD_ERR_NOTAVAILABLE : GD_PROCEED;
    };
    start();
    EXPECT_EQ(gfxGetDeviceType(), GD_DEVTYPE_REF);
    auto created = dev->calls(GD_CALL_CREATEDEVICE);
    // One creation call shows that the HAL was ruled out by the format checks, before any attempt
    // to create a device on it.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].a[0], GD_DEVTYPE_REF);
    EXPECT_EQ(created[0].a[1], GD_CREATE_SOFTWARE_VERTEXPROCESSING);
}

TEST_F(GfxTest, CreationRetriesWindowedThenFullScreen)
{
    // Two failures use up both windowed attempts, so the third call is the first that can succeed.
    dev->failNext(GD_CALL_CREATEDEVICE, GD_ERR_NOTAVAILABLE, 2);
    start();
    auto created = dev->calls(GD_CALL_CREATEDEVICE);
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[0].a[2], 1u);   // windowed
    EXPECT_EQ(created[1].a[2], 1u);   // unchanged
    EXPECT_EQ(created[2].a[2], 0u);   // then full screen with refresh 0
    EXPECT_EQ(created[2].a[3], 0u);
    EXPECT_EQ(created[0].a[1], GD_CREATE_MIXED_VERTEXPROCESSING);
}

TEST_F(GfxTest, SetupFlagsForceBehaviourAndSecondSetupIsRefused)
{
    DeviceConfig cfg{nullptr, 0, {0, 0}, 8 | 16};
    ASSERT_EQ(gfxDeviceSetup(&cfg), 0);
    EXPECT_EQ(gfxDeviceSetup(&cfg), 1);
    ASSERT_EQ(gfxDeviceStart(), 0);
    EXPECT_EQ(dev->calls(GD_CALL_CREATEDEVICE)[0].a[1], GD_CREATE_SOFTWARE_VERTEXPROCESSING);
    // The repeated start reports success but creates nothing, so the creation count below stays at
    // 1.
    EXPECT_EQ(gfxDeviceStart(), 0);   // once per process
    EXPECT_EQ(dev->count(GD_CALL_CREATEDEVICE), 1u);
}

// A lost device waits until it can be reset; the reset runs the
// before-reset list once however many attempts fail, the after-reset list
// once on success.
TEST_F(GfxTest, LostDeviceRecoversThroughReset)
{
    start();
    resetCounts();
    gfxAddBeforeResetCallback(countBefore, 0);
    gfxAddAfterResetCallback(countAfter, 0);
    // In this state the device cannot be reset yet, so the present must not try.
    dev->coop = GD_ERR_DEVICELOST;
    gfxPresentFrame();
    EXPECT_EQ(dev->count(GD_CALL_RESET), 0u);
    EXPECT_EQ(gfxDeviceUsable(), 0);

    dev->coop = GD_ERR_DEVICENOTRESET;
    // All six failures are spent in one present. With fewer, a later attempt in that same present
    // would succeed and g_after would not be 0.
    dev->failNext(GD_CALL_RESET, GD_ERR_INVALIDCALL, 6);   // three attempts of two resets
    dev->clearLog();
    gfxPresentFrame();
    EXPECT_EQ(dev->count(GD_CALL_RESET), 6u);
    EXPECT_EQ(g_before, 1);
    EXPECT_EQ(g_after, 0);
    EXPECT_EQ(gfxGetPresentParams()->fullScreenRefreshRate, (uint32_t)GD_PRESENT_RATE_UNLIMITED);

    // No failures are left, so this reset succeeds. g_before stays at 1 because its list already
    // ran for the failed present.
    gfxPresentFrame();
    EXPECT_EQ(g_before, 1);
    EXPECT_EQ(g_after, 1);
    EXPECT_EQ(gfxDeviceUsable(), 1);
    EXPECT_EQ(gfxFrameState(), 1) << "targets re-made and a frame begun";
    EXPECT_TRUE(gfxDynBuffersReady());
}

TEST_F(GfxTest, ResolutionChangeResetsOnlyWhenTheSizeDiffers)
{
    start();
    resetCounts();
    gfxAddModeChangeCallback(countMode, 0);
    // 640 x 480 is the size already in use, so neither request leads to a reset or a mode
    // callback.
    gfxSetResolution(640, 480);
    gfxSetResolution(640, 480);
    gfxPresentFrame();
    EXPECT_EQ(dev->count(GD_CALL_RESET), 0u);
    gfxSetResolution(800, 600);
    gfxPresentFrame();
    auto resets = dev->calls(GD_CALL_RESET);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].a[0], 800u);
    EXPECT_EQ(resets[0].a[1], 600u);
    EXPECT_EQ(g_modes, 1);
    EXPECT_EQ(g_lastWindowed, 1);
    EXPECT_EQ(gfxBackBufferWidth(), 800u);
}

TEST_F(GfxTest, EnteringFullScreenForcesForegroundTwice)
{
    GdWindowOps ops{};
    ops.raise = countRaise;
    gfxSetWindowOps(&ops);
    start();
    // Zeroed after start(), so that only raises caused by the switch to full screen are counted.
    resetCounts();
    gfxChooseFullScreen(1);
    gfxPresentFrame();
    EXPECT_EQ(gfxIsFullScreen(), 1);
    EXPECT_EQ(dev->params.windowed, 0);
    EXPECT_EQ(g_raises, 1);   // the present that switched
    gfxPresentFrame();
    gfxPresentFrame();
    EXPECT_EQ(g_raises, 2);
    EXPECT_EQ(gfxForegroundRetries(), 0u);
}

TEST_F(GfxTest, FailedModeChangeKeepsSizeAndRetries)
{
    start();
    // Six failures cover one present's three attempts of two resets. The first present therefore
    // fails and the second succeeds.
    dev->failNext(GD_CALL_RESET, GD_ERR_INVALIDCALL, 6);
    gfxSetResolution(800, 600);
    gfxPresentFrame();
    // The old size is back in the parameters, but the request stays pending: the next present
    // applies 800 without another gfxSetResolution().
    EXPECT_EQ(gfxGetPresentParams()->backBufferWidth, 640u);
    gfxPresentFrame();
    EXPECT_EQ(gfxGetPresentParams()->backBufferWidth, 800u);
    EXPECT_EQ(dev->params.backBufferWidth, 800u);
}

TEST_F(GfxTest, WindowRequestsAndPlacement)
{
    uint8_t id[16] = {1};
    gfxWindowRequestsClear();
    // One request more than the queue holds: 258 are offered and 257 are kept.
    for (int i = 0; i < 258; i++)
        gfxQueueWindowRequest(id, "pad", 0);
    EXPECT_EQ(gfxWindowRequestCount(), 257u);
    gfxWindowRequestsClear();

    GdWindowOps ops{};
    ops.screenSize = [](int32_t *w, int32_t *h) { *w = 1024; *h = 768; };
    gfxSetWindowOps(&ops);
    // The screen is 1024 wide. At x 900 a 200 wide window would end at 1100, so it moves to 1024 -
    // 200 = 824. A 1280 wide window cannot fit, and its left edge is held at 0 instead of going to
    // -256.
    struct { int32_t x, w, want; } cases[] = {{100, 1280, 0}, {-5, 200, 0}, {900, 200, 824}, {100, 200, 100}};
    for (const auto &c : cases) {
        int32_t x = c.x, y = 10;
        gfxClampWindowPos(&x, &y, c.w, 100);
        EXPECT_EQ(x, c.want) << c.x << " " << c.w;
        EXPECT_EQ(y, 10);
    }
}

TEST_F(GfxTest, DefaultStatesAndClear)
{
    start();
    EXPECT_EQ(dev->rs[GD_RS_ZFUNC], GD_CMP_LESSEQUAL);
    EXPECT_EQ(dev->rs[GD_RS_CULLMODE], GD_CULL_NONE);
    EXPECT_EQ(dev->rs[GD_RS_COLORWRITEENABLE], 15u);
    // Later stages are checked as well, since the defaults must reach more than stage 0.
    EXPECT_EQ(dev->tss[3][GD_TSS_ADDRESSW], GD_TADDRESS_WRAP);
    EXPECT_EQ(dev->tss[2][GD_TSS_MAXANISOTROPY], 1u);
    gfxSetClearColor(10, 20, 30, 0);
    dev->clearLog();
    gfxClearTarget();
    auto clears = dev->calls(GD_CALL_CLEAR);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].a[0], (uint32_t)(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER | GD_CLEAR_STENCIL));
    // 10, 20 and 30 become the bytes 0A, 14 and 1E; the top byte is FF although the fourth
    // argument was 0.
    EXPECT_EQ(clears[0].a[1], 0xFF0A141Eu);
    EXPECT_EQ(dev->rs[GD_RS_STENCILPASS], GD_STENCILOP_ZERO);
}
