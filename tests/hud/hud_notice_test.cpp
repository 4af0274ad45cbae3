// The notices and the shoot-out score panel: a frame beyond the five-frame
// notice's shows nothing where the ten-frame one shows it, each hides the
// other, the message panel's time and fade (and that it stays gone); the
// shoot-out marks' rows, a long shoot-out starting the rows again, a stop
// and a new mark settling the blinking one.
#include <algorithm>
#include <cstring>

#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "tests/hud/hud_fixture.h"
#include "tests/ui/font_fixture.h"

namespace {

class HudNotice : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        registerHudLayouts();
        startWithoutBanner();
        frames(1);
    }
    static bool visible(int32_t ten)
    {
        UiSprite *sp = hudNoticeSprite(ten);
        return sp && uiSpriteGetVisible(sp);
    }
    static bool markShown(int32_t i)
    {
        UiQuad *q = hudShootoutPanelMark(i);
        return q && q->visible;
    }
};

TEST_F(HudNotice, FramesBeyondANoticeEndItAndEachHidesTheOther)
{
    mtReqNotice(7);   // the five-frame notice has frames 0-4
    frames(2);
    EXPECT_FALSE(visible(0));
    mtReqAddedTime(7);   // the ten-frame one has 0-9
    frames(2);
    EXPECT_TRUE(visible(1));
    EXPECT_EQ(uiSpriteGetFrame(hudNoticeSprite(1)), 7);
    mtReqNotice(3);
    frames(1);
    EXPECT_TRUE(visible(0));
    EXPECT_EQ(uiSpriteGetFrame(hudNoticeSprite(0)), 3);
    EXPECT_TRUE(hudSlot12SpriteAtFrame(3));
    EXPECT_FALSE(visible(1));
    // Fades in over 8 steps, stays 180 frames, fades out over 16.
    frames(6);
    EXPECT_EQ(hudNoticeAlpha(0), 255);
    frames(180);
    EXPECT_LT(hudNoticeAlpha(0), 255);
    frames(16);
    EXPECT_EQ(hudNoticeAlpha(0), 0);
    EXPECT_FALSE(visible(0));
    // Kept: it stays until hidden.
    mtReqNotice(1);
    mtReqNoticeClose();
    frames(300);
    EXPECT_TRUE(visible(0));
    mtReqAddedTime(2);
    frames(1);
    EXPECT_FALSE(visible(0));
}

// The fade-out takes 16 steps; a settling panel hides only the five-frame
// notice (the ten-frame one stays up).
TEST_F(HudNotice, NoticesFadeOutOverSixteenStepsAndOnlyTheFiveFrameOneSettles)
{
    mtReqNotice(2);
    frames(10);
    ASSERT_EQ(hudNoticeAlpha(0), 255);
    hudSettleStart();
    frames(1);
    EXPECT_FALSE(visible(0));
    frames(3);
    EXPECT_TRUE(visible(0));
    mtReqAddedTime(4);
    frames(10);
    ASSERT_TRUE(visible(1));
    hudSettleStart();
    frames(1);
    EXPECT_TRUE(visible(1));
    int32_t fading = 0;
    for (int32_t f = 0; f < 400 && hudNoticeAlpha(1) != 0; f++) {
        frames(1);
        fading += hudNoticeAlpha(1) < 255;
    }
    EXPECT_EQ(fading, 15);   // 16 tween steps: the first is the value it starts at
}

TEST_F(HudNotice, MessagePanelShowsItsMessageThenFadesAndStaysGone)
{
    using textfix::Entry;
    auto file = textfix::msgFile({textfix::groupData(0x0b, {Entry{0x1d, 0, "WW"}, Entry{0x3d, 0, "WWW"}})}, {true});
    void *block = uiTestHeapCopy(file);
    ASSERT_NE(uiMsgParseFile(uiLangMsgFile(11), block, uint32_t(file.size()), memGetCurrentArea()), nullptr);
    memFree(block);
    mtReqChargeGauge(1);   // value 1: message 1
    frames(1);
    ASSERT_EQ(hudMessagePanelCurrent(), 1);
    ASSERT_NE(hudMessagePanelText(), nullptr);
    EXPECT_STREQ(uiTextGetString(hudMessagePanelText()), "WWW");
    frames(7);
    EXPECT_EQ(hudMessagePanelAlpha(), 255);   // 32 a frame up to the opacity
    frames(171);   // 180 frames up in all
    EXPECT_EQ(hudMessagePanelAlpha(), 255);
    std::vector<int32_t> fade;
    for (int32_t f = 0; f < 9; f++) {
        frames(1);
        fade.push_back(hudMessagePanelAlpha());
    }
    EXPECT_EQ(fade, (std::vector<int32_t>{255, 223, 191, 159, 127, 95, 63, 31, 0}));
    frames(2);
    EXPECT_EQ(hudMessagePanelCurrent(), 2);
    frames(20);
    EXPECT_EQ(hudMessagePanelCurrent(), 2);   // not built again
    // Value 3 (and 0) hide at once.
    mtReqChargeGauge(2);
    frames(3);
    EXPECT_EQ(hudMessagePanelCurrent(), 0);
    mtReqChargeEnd(0);
    frames(10);
    EXPECT_EQ(hudMessagePanelCurrent(), 2);
    uiMsgUnload(uiLangMsgFile(11));
}

// Kicks alternate between the rows; the eleventh starts again at row 0,
// column 0.
TEST_F(HudNotice, ShootoutMarksFillTheRowsAndALongShootoutStartsAgain)
{
    mtReqShootoutPanel(1);
    frames(1);
    EXPECT_TRUE(hudShootoutPanelShownApplied());
    const int32_t order[10] = {0, 5, 1, 6, 2, 7, 3, 8, 4, 9};
    for (int32_t k = 0; k < 10; k++) {
        mtReqShootoutSide(k & 1);
        frames(1);
        EXPECT_EQ(hudShootoutPanelCurrent(), order[k]) << k;
        EXPECT_EQ(hudShootoutPanelCount(), k + 1);
        // The mark before it lit at once when this one came.
        if (k > 0) {
            EXPECT_TRUE(markShown(order[k - 1])) << k;
        }
    }
    mtReqShootoutSide(1);
    frames(1);
    EXPECT_EQ(hudShootoutPanelCount(), 1);
    EXPECT_EQ(hudShootoutPanelCurrent(), 0);
    for (int32_t i = 1; i < 10; i++)
        EXPECT_FALSE(markShown(i)) << i;
    // A stop during the blink leaves the mark lit at once.
    frames(20);
    mtReqShootoutEnd();
    frames(1);
    EXPECT_EQ(hudShootoutPanelCurrent(), -1);
    EXPECT_TRUE(markShown(0));
    // Left alone, a mark blinks three seconds and stays lit.
    mtReqShootoutSide(0);
    std::vector<bool> lit;
    for (int32_t f = 0; f < 200; f++) {
        frames(1);
        lit.push_back(markShown(5));
    }
    EXPECT_TRUE(std::find(lit.begin(), lit.begin() + 180, false) != lit.begin() + 180);
    // On and off every 20 frames of the 180: lit when the frames left are a
    // multiple of 40.
    int32_t changes = 0;
    for (size_t f = 1; f < lit.size(); f++)
        changes += lit[f] != lit[f - 1];
    EXPECT_EQ(changes, 9);
    EXPECT_TRUE(lit.back());
    EXPECT_EQ(hudShootoutPanelCurrent(), -1);
}

}  // namespace
