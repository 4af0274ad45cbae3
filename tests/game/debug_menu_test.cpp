// The debug menu's hand-overs: a ready direct game goes to the entrance's
// debug entry (which bakes the HUD's labels before the ceremony), the SHOW
// entry waits for a ceremony show and then hands over its settings, and the
// NETWORK entry's first choice enters the session.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/gfx.h"
#include "input/pad.h"
#include "prg/entrance/entrance.h"
#include "prg/game/debug_menu.h"
#include "prg/matchflow/mf_debug_game.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/net/net_bringup.h"
#include "prg/net/net_transport.h"
#include "shell/shell_modes.h"

namespace {

constexpr uint32_t kDecide = 0x20000, kBack = 0x40000;

void frame(uint32_t pressed, uint32_t repeat = 0)
{
    PadState &p = *const_cast<PadState *>(padState(0));
    p.pressed = pressed;
    p.repeat = repeat;
    gameDebugMenu();
    p.pressed = p.repeat = 0;
}

class DebugMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        gameDebugMenuReset();
        netBringUpReset();
        g_gameDebugMenuHooks = GameDebugMenuHooks{};
        sysModeSet(0, SYS_MODE_DEBUG_MENU);
        frame(0);   // the launcher's settings at their first values
    }
    void TearDown() override
    {
        sysModeHandlerSet(SYS_MODE_HIGHLIGHTS, nullptr);
        g_gameDebugMenuHooks = GameDebugMenuHooks{};
        gameDebugMenuReset();
    }
    void choose(int32_t entry)
    {
        for (int32_t i = 0; i < entry; i++)
            frame(PAD_DOWN);
        frame(kDecide);
        ASSERT_EQ(g_gameDebugMenu.active, entry);
    }
};

// The title leaves the screen black; the menu fades it in, so the screens
// drawn under the fade (the address entry) show.
TEST_F(DebugMenu, FadesTheScreenIn)
{
    gfxFadeReset();
    gfxFade(1, 255);
    for (int32_t i = 0; i < 4; i++)
        gfxFadeStep();
    ASSERT_FALSE(gfxOverlayIsClear());
    for (int32_t i = 0; i < 40 && !gfxOverlayIsClear(); i++) {
        frame(0);
        gfxFadeStep();
    }
    EXPECT_TRUE(gfxOverlayIsClear());
    gfxFadeReset();
}

TEST_F(DebugMenu, ReadyGameGoesToTheEntrancesDebugEntry)
{
    choose(GAME_DEBUG_GAME);
    g_mflDebugGame.launchState = MFL_DEBUG_LAUNCH_READY;
    frame(0);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_ENTRANCE);
    EXPECT_EQ(sysModeGet(1), 11);
    EXPECT_EQ(g_mflDebugGame.launchState, 0);
    EXPECT_EQ(g_gameDebugMenu.active, GAME_DEBUG_NONE);
}

// The debug entry prepares the match once, then runs the HUD load record
// (which bakes the squads' and the stadium's labels the panels show) until
// it is done, and only then starts the ceremony.
TEST_F(DebugMenu, EntrancesDebugEntryBuildsTheHudLabelsBeforeTheCeremony)
{
    static int32_t inits, steps;
    inits = steps = 0;
    static const MflHudLoaders kCounting = {
        [] { return ++inits; }, [] { return ++steps >= 3 ? 1 : 0; }, [] {}, [] { return 1; }, [] { return 1; }};
    const MflHudLoaders *was = mflHudLoaders();
    mflHudLoadersInstall(&kCounting);
    sysModeSet(0, SYS_MODE_ENTRANCE);
    sysModeSet(1, 12);
    std::vector<int32_t> states;
    for (int32_t i = 0; i < 3; i++) {
        scnEntrance();
        states.push_back(sysModeGet(1));
    }
    mflHudLoadersInstall(was);
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(states, (std::vector<int32_t>{12, 12, 0}));

    // An entry left while the record still loads: the next entry prepares
    // the match and starts the record again.
    inits = steps = 0;
    mflHudLoadersInstall(&kCounting);
    sysModeSet(1, 12);
    scnEntrance();
    sysModeSet(1, 11);
    scnEntrance();
    sysModeSet(1, 12);   // as once the debug module is active
    for (int32_t i = 0; i < 8 && sysModeGet(1) != 0; i++)
        scnEntrance();
    mflHudLoadersInstall(was);
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(sysModeGet(1), 0);
}

TEST_F(DebugMenu, ShowWaitsForItsModeThenHandsOverKindAndSource)
{
    static int32_t kind, source;
    kind = source = -1;
    g_gameDebugMenuHooks.showSettingsSet = [](int32_t k, int32_t s) {
        kind = k;
        source = s;
    };
    choose(GAME_DEBUG_SHOW);
    frame(PAD_LEFT);                  // kind 0 -> the career's
    frame(PAD_DOWN);
    frame(PAD_RIGHT);                 // team source 1
    frame(kDecide);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_DEBUG_MENU);
    EXPECT_EQ(kind, -1);
    sysModeHandlerSet(SYS_MODE_HIGHLIGHTS, [] {});
    frame(kDecide);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_HIGHLIGHTS);
    EXPECT_EQ(kind, 255);
    EXPECT_EQ(source, 1);
}

TEST_F(DebugMenu, NetworkEntersTheSessionOrLeavesOnBack)
{
    choose(GAME_DEBUG_NETWORK);
    frame(kBack);
    EXPECT_EQ(g_gameDebugMenu.active, GAME_DEBUG_NONE);
    frame(kDecide);
    frame(0, kDecide);
    frame(0);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_NETWORK);
    EXPECT_EQ(g_gameDebugMenu.active, GAME_DEBUG_NONE);
}

// CONNECT (the third choice) runs the bring-up frame by frame, and back at
// its server/client choice leaves the entry.
TEST_F(DebugMenu, ConnectRunsTheBringUpUntilBack)
{
    choose(GAME_DEBUG_NETWORK);
    frame(0, PAD_DOWN);
    frame(0, PAD_DOWN);
    frame(0, kDecide);
    frame(0);
    ASSERT_EQ(g_gameDebugMenu.bringUpRunning, 1);
    frame(0, PAD_DOWN);
    EXPECT_EQ(netStation()->lan.bringUp.choice, NET_BRINGUP_CLIENT);
    EXPECT_EQ(g_gameDebugMenu.active, GAME_DEBUG_NETWORK);
    frame(kBack);
    EXPECT_EQ(g_gameDebugMenu.active, GAME_DEBUG_NONE);
    EXPECT_EQ(g_gameDebugMenu.bringUpRunning, 0);
    EXPECT_EQ(sysModeGet(0), SYS_MODE_DEBUG_MENU);
}

}  // namespace
