// The score and clock panel: its frame table, the caps at 99, the added
// time of the first two periods only, the swapped ends of the odd periods,
// texts written only on a change, and the settle countdown hiding it.
#include <cstring>

#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_score.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/stats.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "tests/hud/hud_fixture.h"
#include "tests/ui/font_fixture.h"

namespace {

class HudScore : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        registerScoreLayout();
        hudReset();
        // The opening banner would cover the panel for its first seconds.
        hudUnregisterSlot(HUD_SLOT_OPENING_BANNER);
        hudShowAll(1);
        mtReqScoreClockA();
        mtReqScoreClockB();
    }
    static std::string text(int32_t k)
    {
        UiText *t = hudScoreClockText(k);
        return t ? uiTextGetString(t) : "(none)";
    }
    static bool visible(int32_t k)
    {
        UiText *t = hudScoreClockText(k);
        return t && uiTextGetVisible(t);
    }
    static UiSprite *panel() { return hudScoreClockSprite(); }
};

TEST_F(HudScore, FrameTableOverScoreAndClockStates)
{
    const int32_t frames[3][3] = {{8, 4, 5}, {6, 0, 1}, {7, 2, 3}};   // [c][s]
    for (int32_t c = 0; c < 3; c++)
        for (int32_t s = 0; s < 3; s++)
            EXPECT_EQ(hudScoreClockFrameFor(s, c), frames[c][s]) << s << c;
    EXPECT_EQ(hudScoreClockFrameFor(3, 0), 8);
}

TEST_F(HudScore, ShowsScoresAndClockCappedAt99)
{
    matchStats.team[0].word[0] = 2;
    matchStats.team[1].word[0] = 120;
    gameSettings.matchFrame = 0;
    frames(1);
    EXPECT_EQ(hudScoreClockScoreState(), 1);
    EXPECT_EQ(hudScoreClockClockState(), 1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(uiSpriteGetVisible(panel()));
    EXPECT_EQ(uiSpriteGetFrame(panel()), 0);
    EXPECT_EQ(text(HUD_SC_TEXT_LEFT), "2");
    EXPECT_EQ(text(HUD_SC_TEXT_RIGHT), "99");
    EXPECT_TRUE(visible(HUD_SC_TEXT_MINUTES));
    EXPECT_FALSE(visible(HUD_SC_TEXT_ADDED));
    EXPECT_EQ(text(HUD_SC_TEXT_MINUTES), "00");
    EXPECT_EQ(text(HUD_SC_TEXT_SECONDS), "00");
}

// Time up in periods 0 and 1: the added-time variants; in 2 and 3 the
// clock keeps its frame.
TEST_F(HudScore, AddedTimeOnlyInTheFirstTwoPeriods)
{
    struct {
        uint8_t period;
        int32_t frame, clock;
        bool addedLabel;
    } cases[] = {{0, 2, 2, true}, {1, 3, 2, true}, {2, 0, 1, false}, {3, 1, 1, false}};
    for (const auto &c : cases) {
        gameSettings.currentPeriod = c.period;
        gameSettings.endsSwapped = c.period & 1;
        matchState.periodFramesLeft = 0;
        frames(1);
        EXPECT_EQ(hudScoreClockClockState(), c.clock) << int(c.period);
        EXPECT_EQ(uiSpriteGetFrame(panel()), c.frame) << int(c.period);
        EXPECT_EQ(visible(HUD_SC_TEXT_ADDED), c.addedLabel) << int(c.period);
        EXPECT_EQ(visible(HUD_SC_TEXT_MINUTES), !c.addedLabel) << int(c.period);
        matchState.periodFramesLeft = 1000;
        frames(1);
    }
    // Score hidden: the clock-only added-time frame.
    hudScoreClockOptionA(0);
    gameSettings.currentPeriod = 0;
    gameSettings.endsSwapped = 0;
    matchState.periodFramesLeft = 0;
    frames(1);
    EXPECT_EQ(uiSpriteGetFrame(panel()), 7);
    // The clock hidden straight from added time takes its label along.
    hudScoreClockOptionB(0);
    frames(1);
    EXPECT_FALSE(uiSpriteGetVisible(panel()));
    EXPECT_FALSE(visible(HUD_SC_TEXT_ADDED));
}

TEST_F(HudScore, OddPeriodsShowTheSecondTeamOnTheLeft)
{
    matchStats.team[0].word[0] = 1;
    matchStats.team[1].word[0] = 3;
    gameSettings.currentPeriod = 1;
    gameSettings.endsSwapped = 1;
    frames(1);
    EXPECT_EQ(hudScoreClockScoreState(), 2);
    EXPECT_EQ(uiSpriteGetFrame(panel()), 1);
    EXPECT_EQ(text(HUD_SC_TEXT_LEFT), "3");
    EXPECT_EQ(text(HUD_SC_TEXT_RIGHT), "1");
    // The left quad takes the second team's texture: (side 1, kind 1) = 3.
    std::vector<int32_t> textures;
    for (const HudCall &c : calls)
        if (c.name == "hudMatchTeamTextureApply")
            textures.push_back(c.a);
    EXPECT_EQ(textures, (std::vector<int32_t>{3, 2}));
}

// The period label of each period in the language's texts; the panel's
// texts take the HUD's opacity at the next step.
TEST_F(HudScore, PeriodLabelsAndOpacity)
{
    using textfix::Entry;
    auto file = textfix::msgFile({textfix::groupData(0x0a, {Entry{0x11, 0, "ET1"}, Entry{0x12, 0, "1ST"},
                                                            Entry{0x13, 0, "ET2"}, Entry{0x14, 0, "2ND"}})},
                                 {true});
    void *block = uiTestHeapCopy(file);
    ASSERT_NE(uiMsgParseFile(uiLangMsgFile(10), block, uint32_t(file.size()), memGetCurrentArea()), nullptr);
    memFree(block);
    const char *const labels[4] = {"1ST", "2ND", "ET1", "ET2"};
    for (uint8_t p = 0; p < 4; p++) {
        gameSettings.currentPeriod = p;
        frames(1);
        EXPECT_EQ(text(HUD_SC_TEXT_PERIOD), labels[p]) << int(p);
        EXPECT_EQ(hudScoreClockText(HUD_SC_TEXT_LEFT)->colour[3], 255) << int(p);
    }
    uiMsgUnload(uiLangMsgFile(10));
}

TEST_F(HudScore, TextsChangeOnlyWithTheirValuesOrAnInvalidate)
{
    matchStats.team[0].word[0] = 4;
    frames(1);
    UiText *left = hudScoreClockText(HUD_SC_TEXT_LEFT);
    uiTextSetString(left, "x");
    frames(1);
    EXPECT_EQ(text(HUD_SC_TEXT_LEFT), "x");
    hudScoreClockInvalidate();
    frames(1);
    EXPECT_EQ(text(HUD_SC_TEXT_LEFT), "4");
}

TEST_F(HudScore, HiddenWhileSettlingAndWithoutTheOptions)
{
    frames(1);
    EXPECT_TRUE(uiSpriteGetVisible(panel()));
    hudSettleStart();
    frames(1);
    EXPECT_FALSE(uiSpriteGetVisible(panel()));
    EXPECT_FALSE(visible(HUD_SC_TEXT_LEFT));
    frames(2);
    EXPECT_TRUE(uiSpriteGetVisible(panel()));
    // A request without the HUD option leaves its half off.
    gameSettings.hudOptionBits[0] &= uint8_t(~(1u << HUD_OPT_SCORE));
    mtReqScoreClockA();
    frames(1);
    EXPECT_EQ(hudScoreClockScoreState(), 0);
    EXPECT_EQ(uiSpriteGetFrame(panel()), 6);
    EXPECT_FALSE(visible(HUD_SC_TEXT_LEFT));
    // Re-applying the options: the clock half from bit 3, the score half
    // from bit 4.
    gameSettings.hudOptionBits[0] = uint8_t(1u << HUD_OPT_SCORE);
    hudApplyOptionFlags();
    frames(1);
    EXPECT_EQ(hudScoreClockScoreState(), 1);
    EXPECT_EQ(hudScoreClockClockState(), 0);
}

}  // namespace
