// The command list's option screens and player pages over screens that
// finish at once: the screen's font is released
// only when the command loaded it, a changed controller assignment moves
// the list to another opener, the pages hand the list back, and the
// shoot-out's wait for its motion bank.
#include <cstring>

#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_internal.h"
#include "prg/motion/motion_writer.h"
#include "prg/ui/text/font_table.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"

namespace {

class ScreensTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);
        mtPadSlots[0].port = 2;
        mtPadSlots[0].team = 1;
        mtPadSlots[0].actor = 13;
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 2;
        ASSERT_EQ(mflCmdListOpen(), 1);
        cues();
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        tkRecordingStop();
    }
};

TEST_F(ScreensTest, TheSoundScreenMovesTheListToAControllerThatStillPlays)
{
    // The controller set-up on the screen took port 2 off its side; port 5
    // now plays side 1.
    mflOptionScreen1Open(2, 0, 0, -1);
    ASSERT_NE(mflFrontEndScreen(), nullptr);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008000"});
    bool fontBefore = uiFontIsLoaded(27) != 0;
    mtPadSlots[0].port = 5;
    frames(4);
    EXPECT_EQ(mflFrontEndScreen(), nullptr);
    EXPECT_EQ(gameSettings.pauseOpener, 5);
    EXPECT_EQ(uiFontIsLoaded(27) != 0, fontBefore);
    ASSERT_NE(mflCmdList(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);
}

TEST_F(ScreensTest, TheControllerScreenKeepsTheOpenerAndAnotherRowWaits)
{
    mflOptionScreen2Open(2, 0, 0, -1);
    ASSERT_NE(mflFrontEndScreen(), nullptr);
    cues();
    // While it runs another screen is refused.
    mflPlayerPagesOpen(2, 0, 0, -1);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
    EXPECT_EQ(mflPlayerPages(), nullptr);
    mtPadSlots[0].port = 5;
    frames(4);
    EXPECT_EQ(mflFrontEndScreen(), nullptr);
    EXPECT_EQ(gameSettings.pauseOpener, 2);
}

TEST_F(ScreensTest, PlayerPagesHandTheListBackAndRenewTheOpener)
{
    mflPlayerPagesOpen(2, 0, 0, -1);
    ASSERT_NE(mflPlayerPages(), nullptr);
    EXPECT_EQ(mflPlayerPages()->padSlot, 0);
    EXPECT_EQ(mflSubMenu, mflPlayerPages());
    // The pages showed the match again: a two-frame camera hold.
    mflPlayerPagesShowMatch(1);
    EXPECT_EQ(mflPause.cameraHold, 1);
    mtPadSlots[0].port = 255;
    mtPadSlots[0].team = 255;
    frames(1);
    EXPECT_NE(mflPlayerPages(), nullptr);
    frames(4);
    EXPECT_EQ(mflPause.cameraHold, 0);
    EXPECT_EQ(mflPlayerPages(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);
    // Nobody drives a side now: controller 0 opens the menus.
    EXPECT_EQ(gameSettings.pauseOpener, 0);
}

// The pages run the front end's player screens once a frame until they
// answer that they have closed; only then is the list handed back.
TEST_F(ScreensTest, PlayerPagesRunTheFrontEndsScreensUntilTheyClose)
{
    static int32_t s_calls;
    s_calls = 0;
    mflPlayerScreensOf = [] { return ++s_calls == 3 ? 1 : 0; };
    mflPlayerPagesOpen(2, 0, 0, -1);
    ASSERT_NE(mflPlayerPages(), nullptr);
    bool openAfterTwo = false;
    for (int32_t n = 0; n < 10 && mflPlayerPages(); n++) {
        openAfterTwo = openAfterTwo || s_calls == 2;
        frames(1);
    }
    EXPECT_TRUE(openAfterTwo);
    EXPECT_EQ(s_calls, 3);
    EXPECT_EQ(mflPlayerPages(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);
    mflPlayerScreensOf = nullptr;
}

// Over the shoot-out's menu the wait holds until motion bank 3 is in and
// asks for it once; the other menus, and a loaded bank, do not wait.
TEST_F(ScreensTest, TheShootoutWaitsForMotionBankThreeAndAsksOnce)
{
    static int32_t asks;
    asks = 0;
    motTableResetForTests();
    motSetBankReader([](uint32_t, const uint8_t **, size_t *, void *) { return ++asks, false; }, nullptr);
    gameSettings.matchType = 0;
    EXPECT_EQ(mflPlayerPagesMotionWait(), 1);
    gameSettings.matchType = 7;   // the shoot-out game
    for (int32_t n = 0; n < 3; n++)
        EXPECT_EQ(mflPlayerPagesMotionWait(), 0) << n;
    EXPECT_EQ(asks, 1);
    std::vector<uint8_t> bank = motFileWrite({motClipRest(1208, 4)}, {});
    char err[160] = "";
    ASSERT_EQ(motBankInstall(3, bank.data(), bank.size(), err, sizeof err), 0) << err;
    EXPECT_EQ(mflPlayerPagesMotionWait(), 1);
    EXPECT_EQ(asks, 1);
    gameSettings.matchType = 0;
    motSetBankReader(nullptr, nullptr);
    motTableResetForTests();
}

}  // namespace
