// The debug menu's hand-overs: a ready direct game goes to the entrance's
// debug entry, the SHOW entry waits for a ceremony show and then hands over
// its settings, and the NETWORK entry's first choice enters the session.
#include <gtest/gtest.h>

#include "input/pad.h"
#include "prg/game/debug_menu.h"
#include "prg/matchflow/mf_debug_game.h"
#include "prg/net/net_bringup.h"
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

}  // namespace
