// Frame step: first pass order, catch-up of presents, frame-rate routines.
#include <algorithm>
#include <cstring>
#include <deque>

#include "shell_fixture.h"

namespace {

// Drives sysFrameStep with scripted tick counts and checks which frames are presented, in what
// order the services run and when the frame-rate routine changes. The globals are the script:
// SetUp hooks the functions below into g_sysGfxHooks and g_sysFrameServices, so a test sets a
// global and the next step sees it. Results come back through the trace, which run() clears before
// its frames, so names read after it belong to that run alone. SetUp leaves frameStepState at 1; a
// test of the first pass must put it back to 0.
std::deque<uint32_t> g_ticks;
int32_t g_overlay;
uint32_t g_interval;
uint8_t g_matchSetup[64];

// Answers 1 once the queue is empty, the value that gives a plain presented frame, so a test
// scripts only the ticks that matter and may run more frames than it lists.
uint32_t scriptedTicks()
{
    if (g_ticks.empty())
        return 1;
    uint32_t n = g_ticks.front();
    g_ticks.pop_front();
    return n;
}
int32_t scriptedOverlay() { return g_overlay; }
uint32_t scriptedInterval() { return g_interval; }
// Hands out the array itself, so a byte the frame step clears is seen by the test.
uint8_t *scriptedMatchSetup() { return g_matchSetup; }

class FrameTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, so the assignments below have the last word on the hooks
        // they touch.
        ShellTest::SetUp();
        g_ticks.clear();
        g_overlay = 0;
        g_interval = 1;
        std::fill(std::begin(g_matchSetup), std::end(g_matchSetup), 0);
        g_sysGfxHooks.getElapsedTicks = scriptedTicks;
        g_sysGfxHooks.getScreenOverlay = scriptedOverlay;
        g_sysGfxHooks.getFrameInterval = scriptedInterval;
        g_sysFrameServices.matchSetup = scriptedMatchSetup;
        // A running game in a mode with no work of its own.
        sysModeHandlerSet(SYS_MODE_SELECT, [] {});
        sysModeSet(0, SYS_MODE_SELECT);
        // With 1 here the step goes straight to the frame body; 0 would make it run the start-up
        // pass.
        g_sysShell.frameStepState = 1;
        g_sysGfxHooks.setRunning();
        // Comes last, so nothing traced during set-up counts towards a test's first frame.
        sysTraceClear();
    }

    // Runs n frames; 'P' for each presented frame, 'S' for each skipped one.
    std::string run(int n)
    {
        sysTraceClear();
        for (int i = 0; i < n; i++)
            sysFrameStep();
        std::string out;
        // Other names are passed over, so a frame that traces neither present makes the string
        // shorter than n.
        for (const std::string &name : traceNames()) {
            if (name == "gfxPresentFrame")
                out += 'P';
            else if (name == "gfxPresentSkipped")
                out += 'S';
        }
        return out;
    }
};

TEST_F(FrameTest, CatchUpSkipsAtMostTwoPresents)
{
    // Ticks the limiter reports when the frame step asks for them.
    struct Case {
        std::deque<uint32_t> ticks;
        const char *frames;
    } cases[] = {
        {{1, 1, 1}, "PPP"},
        {{0, 1, 1}, "PPP"},
        {{2, 1, 1}, "SPPP"},   // 2 ticks: the next frame skips, the one after presents
        {{3, 1}, "SSPP"},
        {{5, 1, 1}, "SSPPP"},  // 5 ticks: exactly two skips, not four
        {{2, 2, 1}, "SPSPP"},
    };
    for (const Case &c : cases) {
        sysFrameReset();
        // Set again after the reset, so the step does not take the first-pass branch.
        g_sysShell.frameStepState = 1;
        g_ticks = c.ticks;
        // The pattern's length is also the number of frames to run. In the last row each 2 costs
        // one skip and is then paid off by a present, S P and S P, and the 1 gives the closing P.
        EXPECT_EQ(run(int(std::strlen(c.frames))), c.frames) << "first ticks " << c.ticks.front();
        EXPECT_EQ(sysCatchUpCount(), 0);
    }
}

TEST_F(FrameTest, NoSkipWhileOverlayShownOrIntervalTwo)
{
    // Without the overlay, 5 ticks would give "SSP"; any nonzero script value here stands for a
    // shown overlay.
    g_overlay = 64;
    g_ticks = {5, 5, 5};
    EXPECT_EQ(run(3), "PPP");

    // A pending catch-up run is dropped when a mode sets interval 2.
    g_overlay = 0;
    g_ticks = {5};
    EXPECT_EQ(run(1), "S");
    // The count is capped at 2 for 5 ticks, so at interval 1 the next two frames would be "SP".
    EXPECT_EQ(sysCatchUpCount(), 2);
    g_interval = 2;
    EXPECT_EQ(run(2), "PP");
    EXPECT_EQ(sysCatchUpCount(), 0);
}

TEST_F(FrameTest, FrameBodyOrderAndStateUpdate)
{
    run(1);
    std::vector<std::string> names = traceNames();
    std::vector<std::string> want = {"netPump", "sysCriExecServer", "padService", "uiTaskRunFrame",
                                     "gfxFrameRenderStates", "sysFrameJobsRun",
                                     "sysChatOverlayDraw", "sysLoadService", "gfxPresentFrame"};
    // Compares the whole list, so an extra traced call fails the test just as a wrong order does.
    EXPECT_EQ(names, want);
    EXPECT_EQ(g_sysFrameState.frameCounter, 1);
    EXPECT_EQ(g_sysFrameState.virtualWidth, 512);
    EXPECT_EQ(g_sysFrameState.virtualHeight, 448);
    // The last entry is the present; its argument tells it from the recovery present of a lost
    // device, which passes 0.
    EXPECT_EQ(sysTraceAt(sysTraceCount() - 1)->arg, 0x106);
}

void frameLoadInitTraced() { sysTrace("frameLoadInit"); }
void frameLoadResetTraced() { sysTrace("frameLoadReset"); }
void frameLoadUpdateTraced() { sysTrace("frameLoadUpdate"); }

TEST_F(FrameTest, FrameLoadIsClearedBeforeTheDispatcherAndDerivedBeforeThePresent)
{
    g_sysFrameServices.frameLoadInit = frameLoadInitTraced;
    g_sysFrameServices.frameLoadReset = frameLoadResetTraced;
    g_sysFrameServices.frameLoadUpdate = frameLoadUpdateTraced;
    // Replaces the silent handler from SetUp, so the trace shows where the dispatcher runs between
    // the reset and the update.
    sysModeHandlerSet(SYS_MODE_SELECT, [] { sysTrace("modeHandler"); });
    run(1);
    std::vector<std::string> want = {"netPump", "sysCriExecServer", "padService", "uiTaskRunFrame",
                                     "frameLoadReset", "modeHandler", "gfxFrameRenderStates", "sysFrameJobsRun",
                                     "sysChatOverlayDraw", "sysLoadService", "frameLoadUpdate", "gfxPresentFrame"};
    EXPECT_EQ(traceNames(), want);

    // The counters are set once, by the first pass.
    g_sysShell.frameStepState = 0;
    g_sysGfxHooks.clearRunning();
    sysTraceClear();
    sysFrameStep();
    std::vector<std::string> names = traceNames();
    // The ordinary frame above traced no frameLoadInit, so one entry here ties it to the first
    // pass.
    EXPECT_EQ(std::count(names.begin(), names.end(), "frameLoadInit"), 1);
}

TEST_F(FrameTest, NotRunningOrLostDeviceSleepsAndDoesNothingElse)
{
    g_sysGfxHooks.clearRunning();
    sysTraceClear();
    sysFrameStep();
    // sleptMs adds up over the test: 500 for this step, then 1000 after the second one.
    EXPECT_EQ(m_fake->sleptMs, 500u);
    EXPECT_EQ(traceNames(), std::vector<std::string>{});

    g_sysGfxHooks.setRunning();
    g_sysGfxHooks.deviceUsable = [] { return int32_t(0); };
    sysTraceClear();
    sysFrameStep();
    EXPECT_EQ(m_fake->sleptMs, 1000u);
    // Only the recovery present with argument 0.
    ASSERT_EQ(traceNames(), std::vector<std::string>{"gfxPresentFrame"});
    EXPECT_EQ(sysTraceAt(0)->arg, 0);
    // A dispatch would have raised the counter, so 0 shows that neither step reached the mode
    // handler.
    EXPECT_EQ(g_sysFrameState.modes.level[0].counter, 0);
}

TEST_F(FrameTest, ApplyIntervalFlagGivesIntervalTwoOnce)
{
    // Byte 30 is the request flag. The frame that applies it also clears it, so the second run
    // sends no new interval request.
    g_matchSetup[30] = 1;
    g_matchSetup[27] = 0;
    sysTraceClear();
    run(1);
    EXPECT_EQ(g_matchSetup[30], 0);
    EXPECT_EQ(sysFrameRateChosenInterval(), 2u);
    EXPECT_EQ(g_sysGfxHooks.getFrameIntervalRequest(), 2u);
    run(1);
    int requests = 0;
    for (const std::string &n : traceNames())
        requests += n == "gfxSetFrameIntervalRequest";
    EXPECT_EQ(requests, 0);
}

TEST_F(FrameTest, AlternateRoutineFallsBackOutsideItsModes)
{
    sysFrameRateControlSet(1);
    EXPECT_EQ(sysFrameRateRoutine(), 1);
    run(1);   // mode select is not one of 9, 12, 13
    EXPECT_EQ(sysFrameRateRoutine(), 0);

    sysModeHandlerSet(SYS_MODE_ENTRANCE, [] {});
    sysModeSet(0, SYS_MODE_ENTRANCE);
    // The frame above dropped the routine to 0, so it is chosen again now that the mode allows it.
    sysFrameRateControlSet(1);
    g_matchSetup[30] = 1;   // waits while routine 1 holds
    run(2);
    EXPECT_EQ(sysFrameRateRoutine(), 1);
    EXPECT_EQ(g_matchSetup[30], 1);
    g_matchSetup[27] = 1;   // a condition ends: back to 0, which applies the flag
    run(2);
    EXPECT_EQ(sysFrameRateRoutine(), 0);
    EXPECT_EQ(g_matchSetup[30], 0);
}

TEST_F(FrameTest, FirstPassStartsUpThenShowsWindow)
{
    g_sysShell.frameStepState = 0;
    g_sysGfxHooks.clearRunning();
    sysTraceClear();
    sysFrameStep();
    std::vector<std::string> names = traceNames();
    // Gives the position of a name in the trace, or names.size() when it was not traced. The same
    // position works for sysTraceAt, which is how the port argument is read below.
    auto at = [&](const char *n) {
        return std::find(names.begin(), names.end(), n) - names.begin();
    };
    EXPECT_EQ(at("gfxSetWindowCursor"), 0);
    EXPECT_LT(at("gfxSetWindowCursor"), at("gfxSetRefreshRate"));
    EXPECT_LT(at("sysChatInit"), at("sysDisplayApply"));
    EXPECT_LT(at("sysDisplayApply"), at("netSetGamePort"));
    EXPECT_LT(at("netSetGamePort"), at("gfxSetRunning"));
    EXPECT_TRUE(m_fake->windowShown);
    EXPECT_EQ(g_sysShell.frameStepState, 1);
    // No settings file: the defaults, port 5739, and full screen refused
    // because the display lists no mode.
    EXPECT_EQ(sysTraceAt(int32_t(at("netSetGamePort")))->arg, 5739);
    EXPECT_FALSE(m_fake->fullScreen);
}

TEST_F(FrameTest, FailedDeviceSetupIsFatalInit)
{
    g_sysShell.frameStepState = 0;
    // A nonzero result from deviceSetup counts as failure.
    g_sysGfxHooks.deviceSetup = [](const SysDeviceConfig *) { return int32_t(1); };
    // The fatal handler throws FatalCalled here instead of ending the process, so reaching FAIL
    // means the step returned normally.
    try {
        sysFrameStep();
        FAIL() << "no fatal error";
    } catch (const FatalCalled &f) {
        EXPECT_EQ(f.code, 1);
        // Compared letter for letter, so a change to the program's wording must be made here too.
        EXPECT_STREQ(f.what(), "Can't initialized Direct3D. (init)");
    }
    // The window is shown late in the first pass, so a failed device set-up leaves it hidden.
    EXPECT_FALSE(m_fake->windowShown);
}

}  // namespace
