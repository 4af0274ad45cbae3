// The training rows of the command list: the settings page's match time
// wrapping (by one, or by ten with button 11 held), the level's limits,
// back restoring every value; the variant page closing without a restart
// when the variant stays; the two flag commands refused without a replay
// frame; the drill commands: the first choice at once, the second after a
// question, the restart after a fade.
#include <cstring>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/record/replay_ring.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_commands.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_training_pages.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"

namespace {

enum : int32_t { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3, DECIDE = 5, BACK = 6, HELD_BUTTON = 11, REPEAT = 1, HELD = 2 };

class TrainingPagesTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);
        before_ = optData();
        std::memset(&options_, 0, sizeof options_);
        optDataBind(&options_);
        mtPadSlots[0].port = 0;
        mtPadSlots[0].team = 0;
        mtPadSlots[0].actor = 1;
        gameSettings.matchType = 5;   // the free training match: the level row shows
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        options_.s.training.matchSeconds = 600;
        optGameOptions()[1] = 3;
        ASSERT_EQ(mflCmdListOpen(), 1);
        cues();
    }
    void TearDown() override
    {
        if (mflTrnSettings()) {
            press(0, BACK);
            frames(2);
        }
        MenuTest::TearDown();
        optDataBind(before_);
        tkRecordingStop();
    }
    static void openSettingsAt(int32_t row)
    {
        mflTrnSettingsOpen(0, 0, 0, -1);
        ASSERT_NE(mflTrnSettings(), nullptr);
        EXPECT_EQ(mflTrnSettings()->firstRow, 0);
        for (int32_t i = 0; i < row; i++)
            press(0, DOWN, REPEAT);
        cues();
    }
    // The list again for another training kind.
    static void reopen(uint32_t trainingKind)
    {
        mflCmdListClose(-1);
        gameSettings.trainingKind = trainingKind;
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        ASSERT_EQ(mflCmdListOpen(), 1);
        cues();
    }
    static int32_t listResult() { return mflCmdList() ? mflCmdList()->result : -1; }
    OptionData *before_ = nullptr;
    OptionData options_;
};

TEST_F(TrainingPagesTest, TheMatchTimeWrapsByOneOrByTenWithButtonElevenHeld)
{
    openSettingsAt(4);
    struct Step {
        bool held;
        int32_t dir;
        uint16_t expect;
    } const steps[] = {
        {false, 1, 1}, {false, -1, 600}, {true, 1, 10}, {false, -1, 9}, {true, -1, 599}, {true, 1, 9},
    };
    for (const Step &s : steps) {
        if (s.held)
            press(0, HELD_BUTTON, HELD);
        frames(1);   // the held mark becomes last frame's
        press(0, s.dir > 0 ? RIGHT : LEFT, REPEAT);
        EXPECT_EQ(options_.s.training.matchSeconds, s.expect);
        EXPECT_EQ(gameSettings.trainingTime, s.expect);
    }
    EXPECT_STREQ(mflMenuTextGet(&mflTrnSettings()->slots[7 + 4]), "  9");   // "%3d"
    // 1 + 10 = 11.
    options_.s.training.matchSeconds = 1;
    press(0, HELD_BUTTON, HELD);
    frames(1);
    press(0, RIGHT, REPEAT);
    EXPECT_EQ(options_.s.training.matchSeconds, 11);
}

TEST_F(TrainingPagesTest, TheLevelStopsAtItsLimitWithoutACueAndBackRestoresEverything)
{
    openSettingsAt(0);
    press(0, RIGHT, REPEAT);
    EXPECT_EQ(optGameOptions()[1], 4);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008003"});
    press(0, RIGHT, REPEAT);
    EXPECT_EQ(optGameOptions()[1], 4);
    EXPECT_TRUE(cues().empty());
    // Every other row changed once.
    for (int32_t row = 1; row < 6; row++) {
        press(0, DOWN, REPEAT);
        press(0, RIGHT, REPEAT);
    }
    EXPECT_EQ(options_.s.training.setting[0], 1);
    EXPECT_EQ(options_.s.training.setting[2], 1);
    EXPECT_EQ(options_.s.training.matchSeconds, 1);
    EXPECT_EQ(options_.s.training.setting4, 1);
    cues();
    press(0, BACK);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008001"});
    EXPECT_EQ(optGameOptions()[1], 3);
    EXPECT_EQ(options_.s.training.setting[0], 0);
    EXPECT_EQ(options_.s.training.setting[1], 0);
    EXPECT_EQ(options_.s.training.setting[2], 0);
    EXPECT_EQ(options_.s.training.matchSeconds, 600);
    EXPECT_EQ(options_.s.training.setting4, 0);
    frames(2);
    EXPECT_EQ(mflTrnSettings(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);
}

// The list's cursor rests while a page is open and plays again after.
TEST_F(TrainingPagesTest, TheListCursorRestsWhileAPageIsOpen)
{
    const MflMenuHandler opens[] = {mflTrnSettingsOpen, mflTrnVariantOpen};
    for (MflMenuHandler open : opens) {
        const UiSprite *cursor = mflCmdList()->sprites.sprites[19];
        open(0, 0, 0, -1);
        ASSERT_NE(mflSubMenu, nullptr);
        EXPECT_EQ(uiSpriteGetPlayState(cursor), 0);
        press(0, BACK);
        frames(2);
        EXPECT_EQ(mflSubMenu, nullptr);
        EXPECT_EQ(uiSpriteGetPlayState(cursor), UI_SPRITE_PLAYING);
    }
}

TEST_F(TrainingPagesTest, TheVariantPageClosesWithoutARestartWhenTheVariantStays)
{
    gameSettings.trainingVariant = 2;
    mflTrnVariantOpen(0, 0, 0, -1);
    ASSERT_NE(mflTrnVariant(), nullptr);
    press(0, UP, REPEAT);
    EXPECT_EQ(mflTrnVariant()->current, 1);
    press(0, DOWN, REPEAT);
    press(0, DOWN, REPEAT);
    press(0, DOWN, REPEAT);
    press(0, DOWN, REPEAT);   // 4 wraps to 0
    EXPECT_EQ(mflTrnVariant()->current, 0);
    press(0, UP, REPEAT);
    press(0, UP, REPEAT);
    press(0, UP, REPEAT);     // back to 2
    press(0, DECIDE);
    frames(2);
    EXPECT_EQ(mflTrnVariant(), nullptr);
    ASSERT_NE(mflCmdList(), nullptr);
    EXPECT_EQ(mflCmdList()->result, 0);   // the list stays
}

TEST_F(TrainingPagesTest, TheFlagCommandsAreRefusedWithoutAReplayFrame)
{
    EXPECT_EQ(mflTrnFlagCmdAvailable(), 0);
    EXPECT_EQ(mflTrnFlagCmd(0, 0, 0, -1), 1);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
    EXPECT_EQ(mflTrnMatchFlagCmd(0, 0, 0, -1), 1);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
    EXPECT_EQ(mflCmdList()->result, 0);
    // The settings page is refused in the one-variant kind with a variant on.
    gameSettings.trainingVariant = 1;
    EXPECT_EQ(mflTrnSettingsAvailable(), 0);
}

TEST_F(TrainingPagesTest, TheFirstDrillChoiceClosesTheListAtOnce)
{
    for (uint32_t trainingKind : {1u, 5u, 4u, 3u}) {   // menu kinds 5, 8, 6, 9
        reopen(trainingKind);
        EXPECT_EQ(mflTrainingChoice1(0, 5, 0, -1), 3);
        EXPECT_EQ(cues(), std::vector<std::string>{"8c008000"}) << trainingKind;
        EXPECT_EQ(listResult(), 1) << trainingKind;
    }
}

TEST_F(TrainingPagesTest, TheSecondChoiceAsksFirstAndNoLeavesTheListOpen)
{
    reopen(5);
    EXPECT_EQ(mflTrainingEndOpen(0, 5, 0, -1), 1);   // not in this kind
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
    mflTrainingChoice2Open(0, 5, 0, -1);
    ASSERT_NE(mflConfirmCurrent(), nullptr);
    press(0, DECIDE);                                // "no"
    EXPECT_TRUE(cues().empty());                     // the answers have no cue
    frames(40);
    EXPECT_EQ(mflConfirmCurrent(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);
    EXPECT_EQ(listResult(), 0);
    cues();
    mflTrainingChoice2Open(0, 5, 0, -1);
    press(0, UP, REPEAT);
    press(0, DECIDE);                                // "yes"
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008002"});
    frames(40);
    EXPECT_EQ(mflConfirmCurrent(), nullptr);
    EXPECT_NE(listResult(), 0);   // ending, or already closed by the pause flow
    // The end of the training asks the same question in its own kinds.
    reopen(4);
    EXPECT_EQ(mflTrainingChoice2Open(0, 5, 0, -1), 1);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008005"});
    mflTrainingEndOpen(0, 5, 0, -1);
    ASSERT_NE(mflConfirmCurrent(), nullptr);
    press(0, UP, REPEAT);
    press(0, DECIDE);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008002"});
    frames(40);
    EXPECT_NE(listResult(), 0);
}

TEST_F(TrainingPagesTest, AnotherVariantRestartsTheSituationAndClosesTheList)
{
    gameSettings.trainingVariant = 0;
    // Back after a move restarts nothing: the list stays.
    mflTrnVariantOpen(0, 0, 0, -1);
    press(0, DOWN, REPEAT);
    press(0, BACK);
    frames(2);
    EXPECT_EQ(mflTrnVariant(), nullptr);
    EXPECT_EQ(listResult(), 0);
    mflTrnVariantOpen(0, 0, 0, -1);
    ASSERT_NE(mflTrnVariant(), nullptr);
    press(0, DOWN, REPEAT);
    press(0, DECIDE);
    frames(2);
    EXPECT_EQ(mflTrnVariant(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);
    EXPECT_NE(listResult(), 0);
}

TEST_F(TrainingPagesTest, TheSettingsRowsByMenuKindAndTrainingVariant)
{
    // With a variant only the first row is open: up and down do nothing.
    gameSettings.trainingVariant = 2;
    reopen(0);
    mflTrnSettingsOpen(0, 0, 0, -1);
    ASSERT_NE(mflTrnSettings(), nullptr);
    EXPECT_EQ(mflTrnSettings()->rowCount, 1);
    cues();
    press(0, DOWN, REPEAT);
    EXPECT_EQ(mflTrnSettings()->cursor, 0);
    EXPECT_TRUE(cues().empty());
    press(0, BACK);
    frames(2);
    // Outside the free training the level row is not shown: the first row
    // is setting 0.
    gameSettings.trainingVariant = 0;
    reopen(1);
    mflTrnSettingsOpen(0, 0, 0, -1);
    ASSERT_NE(mflTrnSettings(), nullptr);
    EXPECT_EQ(mflTrnSettings()->firstRow, 1);
    EXPECT_EQ(mflTrnSettings()->rowCount, 5);
    press(0, RIGHT, REPEAT);
    EXPECT_EQ(options_.s.training.setting[0], 1);
    EXPECT_EQ(optGameOptions()[1], 3);
}

TEST_F(TrainingPagesTest, TheRestartFadesOutThenClearsThePauseAndClosesTheList)
{
    gfxFadeReset();
    rplRingReset(rplRing());
    rplRing()->frame[4].ball[0] = 0;   // a recorded frame
    EXPECT_EQ(mflTrainingRestartOpen(0, 5, 0, -1), 3);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008000"});
    uiTaskRunFrame();
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_OPEN);   // still fading
    int32_t n = 0;
    for (; n < 32 && listResult() == 0; n++) {
        gfxFadeStep();
        uiTaskRunFrame();
    }
    EXPECT_GE(n, 8);   // 32 a frame: eight frames to black
    EXPECT_EQ(listResult(), 1);
    EXPECT_NE(rplRing()->frame[4].ball[0], 0);   // the ring emptied
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
    EXPECT_EQ(mflSubMenu, nullptr);
}

}  // namespace
