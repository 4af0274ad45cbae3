// Mode stack, dispatcher and the shell's own modes (with stand-in screens).
#include "shell_fixture.h"

namespace {

using Modes = ShellTest;

TEST_F(Modes, SettingALevelClearsOnlyDeeperLevels)
{
    // Flattens the stack to state, counter pairs from the outermost level inwards, so one
    // comparison covers all levels.
    auto stack = [] {
        std::vector<int32_t> v;
        for (const ModeLevel &l : g_sysFrameState.modes.level) {
            v.push_back(l.state);
            v.push_back(l.counter);
        }
        return v;
    };
    auto fill = [] {
        g_sysFrameState.modes = ModeStack{{{5, 50}, {6, 60}, {7, 70}}};
    };
    fill();
    sysModeSet(1, 9);
    // Level 0 keeps 5, 50; level 1 takes the new state with its counter at 0; level 2 is wiped.
    EXPECT_EQ(stack(), (std::vector<int32_t>{5, 50, 9, 0, 0, 0}));
    fill();
    sysModeSet(2, 9);
    EXPECT_EQ(stack(), (std::vector<int32_t>{5, 50, 6, 60, 9, 0}));
    fill();
    sysModeSet(0, 9);
    EXPECT_EQ(stack(), (std::vector<int32_t>{9, 0, 0, 0, 0, 0}));
    fill();
    sysModeNext(1);
    // sysModeNext adds one to the state, 6 to 7, and otherwise acts like a set: the counter
    // restarts and the deeper level is cleared.
    EXPECT_EQ(stack(), (std::vector<int32_t>{5, 50, 7, 0, 0, 0}));
    sysModeStackClear();
    EXPECT_EQ(stack(), (std::vector<int32_t>(6, 0)));
}

// Indexed by mode number. It is a global because the handlers are lambdas without captures.
int g_calls[16];

TEST_F(Modes, NewModeRunsNextFrameWithCountersAtOne)
{
    std::fill(std::begin(g_calls), std::end(g_calls), 0);
    sysModeHandlerSet(5, [] {
        g_calls[5]++;
        // Level 0 must be set first: setting it clears the deeper levels, so the other order would
        // lose the 2 on level 1.
        sysModeSet(0, 6);
        sysModeSet(1, 2);
    });
    sysModeHandlerSet(6, [] {
        g_calls[6]++;
        EXPECT_EQ(sysModeCounter(0), 1);
        EXPECT_EQ(sysModeCounter(1), 1);
        EXPECT_EQ(sysModeCounter(2), 1);
        EXPECT_EQ(sysModeGet(1), 2);
    });
    sysModeSet(0, 5);
    sysModeDispatch();
    EXPECT_EQ(g_calls[5], 1);
    // The handler of mode 5 changed the mode, but the dispatch that ran it does not go on to the
    // new handler.
    EXPECT_EQ(g_calls[6], 0);
    sysModeDispatch();
    EXPECT_EQ(g_calls[6], 1);
    // The counters go up after the handler has run: mode 6 was set with 0, saw 1 in its first call
    // and stands at 2 now.
    EXPECT_EQ(sysModeCounter(0), 2);
}

TEST_F(Modes, UnhandledModeIsFatalInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "release builds go back to mode select";
#endif
    for (int32_t mode : {7, 100, -1}) {
        sysModeSet(0, mode);
        try {
            sysModeDispatch();
            // Not FAIL, which would leave the test at the first bad mode and hide the results for
            // the others.
            ADD_FAILURE() << "mode " << mode << " idled";
        } catch (const FatalCalled &f) {
            EXPECT_EQ(f.code, 0);
            EXPECT_EQ(std::string(f.what()), "Fatal error has occured. (mode " + std::to_string(mode) + ")");
        }
    }
}

// Dispatches until n screens of the attract cycle have started; M movie,
// T title, D demonstration.
std::string attractPattern(size_t n)
{
    std::string out;
    // The frame limit ends the loop if the cycle stalls; the short string then fails the caller's
    // comparison.
    for (int frame = 0; frame < 1000 && out.size() < n; frame++) {
        // Cleared before each dispatch, so no screen start is counted twice.
        sysTraceClear();
        sysModeDispatch();
        for (int32_t i = 0; i < sysTraceCount(); i++) {
            std::string name = sysTraceAt(i)->name;
            if (name == "sysMoviePlay")
                out += 'M';
            else if (name == "sysTitleStart")
                out += 'T';
            else if (name == "sysAttractDemos")
                out += 'D';
        }
    }
    return out;
}

TEST_F(Modes, AttractCycleOfTwelvePasses)
{
    sysModeSet(0, SYS_MODE_ATTRACT);
    // Two rounds of twelve. Each round is "MTDTDT" twice, so the movie plays on passes 0 and 6 and
    // a title fills each odd pass.
    EXPECT_EQ(attractPattern(24), "MTDTDTMTDTDTMTDTDTMTDTDT");
    EXPECT_EQ(sysModeGet(0), SYS_MODE_ATTRACT);
}

TEST_F(Modes, ButtonOnTitleEntersModeSelectAndRestartsTheCycle)
{
    sysModeHandlerSet(SYS_MODE_SELECT, [] {});
    // Any title shown from now on reports a press at once.
    g_sysModeServices.titleResult = [] { return int32_t(1); };
    sysModeSet(0, SYS_MODE_ATTRACT);
    int frames = 0;
    sysTraceClear();
    // The limit keeps a title that ignores the press from hanging the test; the ASSERT below then
    // reports it.
    while (sysModeGet(0) != SYS_MODE_SELECT && frames++ < 100)
        sysModeDispatch();
    ASSERT_EQ(sysModeGet(0), SYS_MODE_SELECT);
    EXPECT_EQ(sysAttractStepCounter(), 0);
    std::vector<std::string> names = traceNames();
    // The movie of pass 0 plays first, the title of pass 1 takes the press.
    EXPECT_NE(std::find(names.begin(), names.end(), "sysMoviePlay"), names.end());
    EXPECT_EQ(names.back(), "uiLoadingEnd");
    // Slot 9 is switched off before the loading display ends, and nothing is traced after that.
    EXPECT_EQ(names[names.size() - 2], "sysSlotDeactivate");
    EXPECT_EQ(sysTraceAt(sysTraceCount() - 2)->arg, 9);
}

// The debug menu's mode has the one slot past mode 15; its neighbours have
// none, so a handler set for them is dropped.
TEST_F(Modes, DebugMenuModeHasItsOwnSlot)
{
    // Static, so the lambdas can use it without a capture, and therefore set to 0 by hand on
    // entry.
    static int32_t calls;
    calls = 0;
    // These handlers add 100 instead of 1, so one that was stored and run by mistake would stand
    // out in the final count of 2.
    for (int32_t mode : {16, 99, 101})
        sysModeHandlerSet(mode, [] { calls += 100; });
    sysModeHandlerSet(SYS_MODE_DEBUG_MENU, [] { calls++; });
    for (int32_t mode : {16, 99, 101})
        EXPECT_EQ(sysModeHandlerGet(mode), nullptr) << mode;
    EXPECT_EQ(sysModeHandlerGet(SYS_MODE_COUNT - 1), nullptr);
    sysModeSet(0, SYS_MODE_DEBUG_MENU);
    sysModeDispatch();
    sysModeDispatch();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(sysModeCounter(0), 2);
}

TEST_F(Modes, TitleStartHandsOverToTheModeAskedFor)
{
    sysModeHandlerSet(SYS_MODE_DEBUG_MENU, [] {});
    // Set before the attract cycle starts, so the title's press leads here instead of to mode
    // select.
    sysTitleStartModeSet(SYS_MODE_DEBUG_MENU);
    g_sysModeServices.titleResult = [] { return int32_t(1); };
    sysModeSet(0, SYS_MODE_ATTRACT);
    for (int frames = 0; sysModeGet(0) == SYS_MODE_ATTRACT && frames < 100; frames++)
        sysModeDispatch();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_DEBUG_MENU);
    // The requested mode lasts until a reset, which puts back mode select.
    sysModesReset();
    EXPECT_EQ(sysTitleStartMode(), SYS_MODE_SELECT);
}

TEST_F(Modes, BootRunsToTheAttractCycle)
{
    std::vector<int32_t> modes;
    for (int frame = 0; frame < 20; frame++) {
        // Adds a mode only when it differs from the last one, so a mode that lasts several frames
        // appears once per visit.
        if (modes.empty() || modes.back() != sysModeGet(0))
            modes.push_back(sysModeGet(0));
        sysModeDispatch();
    }
    EXPECT_EQ(modes, (std::vector<int32_t>{0, 1, 2, 3, 12, 3}));

    // The trace is not cleared during the boot, so the keys of all its frames are gathered in
    // order. A key is the three UTF-8 bytes packed into one number: U+E018 is EE 80 98, so
    // 0xEE8098.
    std::vector<uint32_t> keys;
    for (int32_t i = 0; i < sysTraceCount(); i++)
        if (std::string(sysTraceAt(i)->name) == "uiCharFlagsSet")
            keys.push_back(uint32_t(sysTraceAt(i)->arg));
    // First code point of each icon range as its UTF-8 glyph key.
    EXPECT_EQ(keys, (std::vector<uint32_t>{0xEE8080, 0xEE8098, 0xEE81BB, 0xEE8280, 0xEE8289, 0xEE8290}));
}

TEST_F(Modes, BootWaitsForItsLoads)
{
    static int32_t idle, bankLeft;
    idle = 0;
    bankLeft = 2;
    g_sysModeServices.loadAllIdle = [] { return idle; };
    // Returns 2, then 1, then 0. A nonzero result means the bank still loads, so the boot may go
    // on only after the 0.
    g_sysModeServices.bootBankStep = [] { return bankLeft > 0 ? bankLeft-- : int32_t(0); };
    // With the loads not idle, the boot gets as far as step 5 on level 1 and stays there.
    for (int i = 0; i < 5; i++)
        sysModeDispatch();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_BOOT);
    EXPECT_EQ(sysModeGet(1), 5);
    idle = 1;
    sysModeDispatch();   // fonts locked; the bank still loads
    sysModeDispatch();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_BOOT);
    sysModeDispatch();
    EXPECT_EQ(sysModeGet(0), SYS_MODE_LANGUAGE);
}

}  // namespace
