// The shell with this folder's modules in its hook tables, as the game
// program wires them: the first frame starts the pads, the display and the
// chat entry; later frames read the pads; F10 and text reach the chat.
#include "input_fixture.h"
#include "input/chat.h"
#include "shell/dispmode.h"
#include "shell/shell_frame.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

namespace {

class ShellWiring : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        sysModeHandlersReset();
        sysModesReset();
        sysFrameReset();
        g_sysShell = SysShellState{};
        SysStartupSteps &s = g_sysStartupSteps;
        SysFrameServices &f = g_sysFrameServices;
        s.padInit = padInit;
        s.padSetButtonHook = [](SysPadButtonHook hook) { padSetButtonHook(hook); };
        s.displayModesInit = sysDisplayModesInit;
        s.displayApply = sysDisplayApply;
        s.chatInit = sysChatInit;
        s.chatRelease = sysChatRelease;
        f.padService = padServiceAll;
        f.chatOverlayDraw = sysChatDraw;
        f.chatOverlayOn = sysChatOverlayIsOn;
        f.chatOverlayOff = sysChatOverlayOff;
        f.toggleFullScreen = sysToggleFullScreen;
        f.chatEntryToggle = sysChatEntryToggle;
        f.chatText = sysChatText;
        f.chatKeymapChanged = sysChatCodePage;
    }
    void TearDown() override
    {
        sysHooksReset();
        InputTest::TearDown();
    }
    static void key(PlatKey k, bool alt)
    {
        PlatEvent ev{};
        ev.kind = PLAT_EV_SYSKEY;
        ev.key = k;
        ev.alt = alt;
        platFakePushEvent(ev);
    }
};

TEST_F(ShellWiring, PadsDisplayAndChatRunInTheFrame)
{
    static int32_t s_transport = 1;
    g_sysFrameServices.netTransportActive = [] { return s_transport; };
    ASSERT_TRUE(platWindowCreate(640, 480, "test"));
    ASSERT_EQ(sysLoopPass(), 1);   // start-up
    // Headless: no display modes, so the common sizes; settings ask for
    // 800 x 600 full screen.
    EXPECT_EQ(sysDisplayModeCount(), 4);
    EXPECT_TRUE(m_plat->fullScreen);
    EXPECT_FALSE(m_plat->textInputOn);

    platInputFakeKey(DIK_RIGHT, true);
    for (int i = 0; i < 6; i++)
        sysLoopPass();
    EXPECT_TRUE(padTestHeld(0, PAD_RIGHT));

    // Alt+Return leaves full screen; F10 opens the entry once the overlay is on.
    key(PLAT_KEY_RETURN, true);
    key(PLAT_KEY_F10, false);
    sysLoopPass();
    EXPECT_FALSE(m_plat->fullScreen);
    EXPECT_FALSE(sysChatView().entryOpen);
    sysChatOverlaySet(1);
    key(PLAT_KEY_F10, false);
    PlatEvent text{};
    text.kind = PLAT_EV_TEXT;
    std::snprintf(text.text, sizeof text.text, "gg");
    platFakePushEvent(text);
    sysLoopPass();
    EXPECT_TRUE(sysChatView().entryOpen);
    EXPECT_EQ(sysChatView().inputLength, 2);
    EXPECT_EQ(padGetHeld(0), 0u);   // the pads hear nothing meanwhile

    // The transport stops: the overlay goes, the pads come back.
    s_transport = 0;
    sysLoopPass();
    EXPECT_FALSE(sysChatView().on);
    sysLoopPass();
    EXPECT_TRUE(padTestHeld(0, PAD_RIGHT));
    s_transport = 1;
}

}  // namespace
