// Texts in sprite text slots, and child sprites in boxes, following their
// sprite.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/core/ui_system.h"

using namespace textfix;

namespace {

// Cell 0 has text slots 1 (plain, colour 3), 2 (outlined, colour 0) and 3
// (message 0x00650001, 100 pixels wide) and box 7; cell 1 has none of them.
const char *kLayout = R"(
font wkm
cell x=2 y=4 z=1
  slot id=1 font=0 rect=10,20,100,16 z=5 flags=0x19 colour=3
  slot id=2 font=0 rect=0,40,100,16 outline=2 colour=0
  slot id=3 font=0 rect=0,60,100,16 msg=0x00650001
  box id=7 rect=30,30,20,20 z=2
cell
  box id=8 rect=0,0,8,8
anim
  frame cell=0 dur=1
  frame cell=1 dur=1
anim
  frame cell=1 dur=1
)";

const uint8_t kSlotColours[4][4] = {{0, 0, 0, 255}, {255, 255, 255, 255}, {9, 9, 9, 255}, {200, 100, 50, 255}};

struct SlotTest : ::testing::Test {
    UiLayout *layout = nullptr;
    UiSprite *sprite = nullptr;
    void SetUp() override
    {
        setUpFonts();
        uiTextSetSlotColors(4, kSlotColours);
        layout = uiTestRegister(0x10030, uiTestCompile(kLayout));
        ASSERT_NE(layout, nullptr);
        sprite = uiSpriteCreate(layout);
        uiSpriteSetAnim(sprite, 0);
        uiSpriteSetPlayState(sprite, 0);
        uiSpriteSetVisible(sprite, 1);
        const float pos[4] = {100, 50, 10, 0};
        uiSpriteSetPos(sprite, pos);
    }
    // One update of the sprite (its attachments with it) and the flushes
    // that empty the queues it filled.
    void frame()
    {
        uiSpriteUpdate(sprite, 1);
        uiDrawQueueFlush0();
        uiDrawQueueFlush1();
        uiDrawQueueFlush2();
        uiDrawQueueFlush3();
    }
    void TearDown() override
    {
        uiSpriteDestroy(sprite);
        uiTextSetSlotColors(0, nullptr);
        for (int i = 0; i < 2; i++)
            uiMsgUnload(0x30001);
    }
};

TEST_F(SlotTest, TextFollowsItsSlotAndGoesWithIt)
{
    UiSpriteAttach *a = uiSpriteAttachText(sprite, 1, "AB");
    ASSERT_NE(a, nullptr);
    UiText *t = uiSpriteAttachGetText(a);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->alignH, TXT_ALIGN_CENTRE | TXT_ALIGN_FIT);   // flags 0x19: centre, fit, vertical 1
    EXPECT_EQ(t->alignV, TXT_VALIGN_CENTRE);
    EXPECT_EQ(t->colour[0], 200);                             // UI colour 3
    EXPECT_FLOAT_EQ(t->boxWidth, 100.0f);
    frame();
    // (slot + cell) / 16 + sprite: 10 + 2 + 100, 20 + 4 + 50; depth 5 + 1 + 10.
    EXPECT_FLOAT_EQ(t->x, 112.0f);
    EXPECT_FLOAT_EQ(t->y, 74.0f);
    EXPECT_FLOAT_EQ(t->depth, 16.0f);
    const float moved[4] = {0, 0, 10, 0};
    uiSpriteSetPos(sprite, moved);
    frame();
    EXPECT_FLOAT_EQ(t->x, 12.0f);
    // A frame without the slot destroys the text; going back does not bring it back.
    EXPECT_EQ(sprite->attachCount, 1);
    uiSpriteGoToFrame(sprite, 1);
    EXPECT_EQ(sprite->attachCount, 0);
    uiSpriteGoToFrame(sprite, 0);
    EXPECT_EQ(sprite->attachCount, 0);
    EXPECT_EQ(uiSpriteAttachText(sprite, 9, "x"), nullptr);   // no slot 9
    EXPECT_EQ(uiSpriteAttachText(nullptr, 1, "x"), nullptr);
}

TEST_F(SlotTest, OutlinedSlotOnABlackEntryGetsAWhiteOutline)
{
    UiText *t = uiSpriteAttachGetText(uiSpriteAttachText(sprite, 2, "A"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->outlineStyle, 2);
    EXPECT_EQ(t->outlineColour1[0], 0);
    EXPECT_EQ(t->outlineColour2[0], 255);
    uiTextSetSlotColors(0, nullptr);
    UiText *d = uiSpriteAttachGetText(uiSpriteAttachText(sprite, 2, "A"));
    EXPECT_EQ(d->outlineColour1[0], 255);   // no table: white on black
    EXPECT_EQ(d->outlineColour2[0], 0);
}

// The slot's message is 144 pixels wide in a 100-pixel slot: its first
// shorter alternative is shown, however wide, and no further one.
TEST_F(SlotTest, MessageSlotsTakeTheFirstShorterAlternative)
{
    std::string wide(18, 'A');
    auto file = msgFile({groupData(0x65, {{1, 2, wide}, {2, 3, std::string(15, 'B')}, {3, 0, "C"},
                                          {4, 5, "short"}})},
                        {false});
    const MsgBank *bank = uiMsgParseFile(0x30001, file.data(), uint32_t(file.size()), memGetCurrentArea());
    UiText *t = uiSpriteAttachGetText(uiSpriteAttachMsgText(sprite, bank, 3));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::string(uiTextGetString(t)), std::string(15, 'B'));   // 120 pixels: still shown
    EXPECT_EQ(uiSpriteAttachMsgText(sprite, nullptr, 3), nullptr);
    EXPECT_EQ(uiSpriteAttachMsgText(sprite, bank, 1), nullptr);   // slot 1 names no message
}

TEST_F(SlotTest, ChildSpriteFollowsItsBox)
{
    UiSpriteAttach *a = uiSpriteAttachSprite(sprite, layout, 7);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(uiSpriteAttachGetKind(a), UI_ATTACH_SPRITE);
    UiSprite *child = static_cast<UiSprite *>(a->object);
    float p[4];
    uiSpriteGetPos(child, p);
    EXPECT_FLOAT_EQ(p[0], 132.0f);   // 30 + 2 + 100
    EXPECT_FLOAT_EQ(p[1], 84.0f);    // 30 + 4 + 50
    EXPECT_FLOAT_EQ(p[2], 13.0f);    // 2 + 1 + 10
    const float moved[4] = {0, 0, 0, 0};
    uiSpriteSetPos(sprite, moved);
    frame();
    uiSpriteGetPos(child, p);
    EXPECT_FLOAT_EQ(p[0], 32.0f);
    EXPECT_EQ(uiSpriteAttachSprite(sprite, layout, 8), nullptr);   // box of the other cell
    uiSpriteGoToFrame(sprite, 1);
    EXPECT_EQ(sprite->attachCount, 0);
    EXPECT_EQ(uiSpriteAttachGetKind(nullptr), UI_ATTACH_NONE);
}

TEST_F(SlotTest, SlotQueries)
{
    float r[4];
    ASSERT_NE(uiSpriteGetSlotRect(sprite, 1, r), nullptr);
    EXPECT_FLOAT_EQ(r[0], 10.0f);
    EXPECT_FLOAT_EQ(r[2], 100.0f);
    EXPECT_EQ(uiSpriteGetSlotRect(sprite, 9, r), nullptr);
    EXPECT_EQ(uiSpriteGetSlotTextId(sprite, 3), 0x00650001);
    EXPECT_EQ(uiSpriteGetSlotTextId(sprite, 9), -1);
    EXPECT_EQ(uiSpriteGetSlotFont(sprite, 1), 23);
    EXPECT_EQ(uiSpriteGetSlotAlign(sprite, 1), 1);
    uiSpriteGoToFrame(sprite, 1);
    EXPECT_EQ(uiSpriteGetSlotAlign(sprite, 1), 4);
    EXPECT_EQ(uiSpriteGetSlotFont(sprite, 1), 0);
}

}  // namespace
