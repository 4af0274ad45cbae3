// Menu windows: content layout, the open / close transitions and the
// highlight, with the code-made test font (letters 8 wide, line height 16),
// and the open window drawn against a golden picture.
#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/widget/menu_window.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "tools/mkdata/ui/gen_atlas.h"
#include "tests/ui/ui_picture.h"

namespace {

UiMenuContent threeRows()
{
    UiMenuContent c = {};
    c.entries[0] = {1, "Menu", 0};
    c.entries[9] = {1, "One", 0};
    c.entries[10] = {1, "Two", 0};
    c.entries[11] = {1, "Three", 0};
    return c;
}

class MenuWin : public ::testing::Test {
protected:
    UiMenuWindow *w = nullptr;
    void SetUp() override
    {
        textfix::setUpFonts();
        w = uiMenuWinCreate();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override { uiMenuWinDestroy(w); }
    bool shownTextsVisible(int32_t row)
    {
        return uiTextGetVisible(w->sets[w->selector & 1].rows[row].text) != 0;
    }
};

// Effect 1: a 40 x 40 box at the target's centre grows to the target over
// three updates; the texts stay hidden until the fourth update ends the
// transition in state 3.  Closing runs the same way back to state 7.
TEST_F(MenuWin, OpenGrowsFromTheCentreAndShowsTextsOnTheFourthUpdate)
{
    UiMenuContent c = threeRows();
    UiRect *t = uiMenuWinSetContent(w, &c);
    ASSERT_NE(t, nullptr);
    float lh = w->sets[1].rows[0].h;
    EXPECT_GT(lh, 0.0f);
    // Widest line "Three" (5 x 8), four lines, style-0 border 20, centred.
    const UiRect want = {-20 - 20, -2 * lh - 20, 40 + 40, 4 * lh + 40};
    EXPECT_FLOAT_EQ(t->x, want.x);
    EXPECT_FLOAT_EQ(t->y, want.y);
    EXPECT_FLOAT_EQ(t->w, want.w);
    EXPECT_FLOAT_EQ(t->h, want.h);
    uiMenuWinOpen(w);
    EXPECT_EQ(uiMenuWinGetState(w), UI_MENU_OPENING);
    EXPECT_FLOAT_EQ(w->current.w, 40.0f);
    EXPECT_FLOAT_EQ(w->current.x, want.x + want.w / 2 - 20);
    for (int i = 1; i <= 3; i++) {
        uiMenuWinUpdate(w);
        EXPECT_EQ(w->current.w == want.w && w->current.h == want.h, i == 3) << "update " << i;
        EXPECT_FALSE(shownTextsVisible(0)) << "update " << i;
        EXPECT_EQ(uiMenuWinGetState(w), UI_MENU_OPENING);
    }
    uiMenuWinUpdate(w);
    EXPECT_EQ(uiMenuWinGetState(w), UI_MENU_OPEN);
    EXPECT_TRUE(shownTextsVisible(2));
    EXPECT_STREQ(uiTextGetString(w->sets[w->selector & 1].rows[2].text), "Three");

    uiMenuWinClose(w);
    EXPECT_EQ(uiMenuWinGetState(w), UI_MENU_CLOSING);
    for (int i = 0; i < 4; i++)
        uiMenuWinUpdate(w);
    EXPECT_EQ(uiMenuWinGetState(w), UI_MENU_CLOSED_AFTER);
    EXPECT_FLOAT_EQ(w->current.w, 40.0f);
    EXPECT_EQ(w->flags & UI_MENU_SHOWN, 0u);
    // Opening again is accepted from state 7.
    uiMenuWinOpen(w);
    EXPECT_EQ(uiMenuWinGetState(w), UI_MENU_OPENING);
}

// Lines that take no room, a missing message that still takes one, and the
// calls that must change nothing.
TEST_F(MenuWin, EmptyLinesMissingMessagesAndIgnoredCalls)
{
    UiMenuContent c = {};
    c.entries[0] = {0, nullptr, 0};                   // empty title
    c.entries[9] = {2, nullptr, uiMsgId(0x7777, 1)};  // not loaded: " "
    c.entries[10] = {1, "Wide line", 0};
    UiRect *t = uiMenuWinSetContent(w, &c);
    const UiMenuTextSet &s = w->sets[1];
    EXPECT_EQ(s.title.h, 0.0f);
    EXPECT_EQ(s.title.w, 0.0f);
    EXPECT_STREQ(uiTextGetString(s.rows[0].text), " ");
    EXPECT_GT(s.rows[0].h, 0.0f);
    EXPECT_FLOAT_EQ(s.content.h, s.rows[0].h + s.rows[1].h);
    EXPECT_FLOAT_EQ(s.content.w, s.rows[1].w);
    EXPECT_FLOAT_EQ(t->h, s.content.h + 40);

    // Close on a never-opened window, and null windows, change nothing.
    uiMenuWinClose(w);
    EXPECT_EQ(uiMenuWinGetState(w), UI_MENU_CLOSED);
    uiMenuWinClose(nullptr);
    uiMenuWinUpdate(nullptr);
    EXPECT_EQ(uiMenuWinGetState(nullptr), 0);
    EXPECT_EQ(uiMenuWinSetContent(nullptr, &c), nullptr);
    EXPECT_EQ(uiMenuWinSetContent(w, nullptr), nullptr);

    uiMenuWinOpen(w);
    for (int i = 0; i < 4; i++)
        uiMenuWinUpdate(w);
    uiMenuWinSelectRow(w, 1);
    uiMenuWinSelectRow(w, 10);
    EXPECT_EQ(w->cursorRow, 1);
    uint8_t col[4];
    uiTextGetColor(w->sets[w->selector & 1].rows[1].text, col);
    EXPECT_EQ(col[0], 255);   // the highlighted row turns white over the black default
    uiMenuWinSelectRow(w, 0);
    uiTextGetColor(w->sets[w->selector & 1].rows[1].text, col);
    EXPECT_EQ(col[0], 0);
    // A second close while closing is ignored: the transition keeps its frames.
    uiMenuWinClose(w);
    uiMenuWinUpdate(w);
    float left = w->framesLeft;
    uiMenuWinClose(w);
    EXPECT_EQ(w->framesLeft, left);
}

// Window rectangles by style: style 7 fills the limit whatever the content;
// styles 5/9/10 take the limit's width; style 1 hugs the top-left corner.
TEST_F(MenuWin, StylesPlaceAndSizeTheFrame)
{
    UiMenuContent c = threeRows();
    struct Case {
        int32_t style;
        float x, w;
        bool fillsLimit;
    } cases[] = {{7, -240, 480, true}, {5, -240, 480, false}, {1, -240, 80, false}, {0, -40, 80, false}};
    for (const Case &k : cases) {
        uiMenuWinSetStyle(w, k.style);
        UiRect t = *uiMenuWinSetContent(w, &c);
        EXPECT_FLOAT_EQ(t.x, k.x) << "style " << k.style;
        EXPECT_FLOAT_EQ(t.w, k.w) << "style " << k.style;
        EXPECT_EQ(t.y == -208 && t.h == 416, k.fillsLimit) << "style " << k.style;
    }
    uiMenuWinSetStyle(w, 12);
    EXPECT_EQ(w->style, 0);
}

TEST(MenuWinEffect, EffectRectanglesOfTheTarget)
{
    const UiRect T = {0, 0, 200, 100};
    const float b[2] = {20, 20};
    struct Case {
        int32_t n;
        UiRect r;
    } cases[] = {{1, {80, 30, 40, 40}},  {12, {80, 30, 40, 40}}, {3, {0, 60, 40, 40}},  {5, {160, 60, 40, 40}},
                 {7, {0, 30, 200, 40}},  {8, {0, 60, 200, 40}},  {10, {80, 0, 40, 100}}, {11, {160, 0, 40, 100}},
                 {0, {1, 2, 3, 4}}};
    for (const Case &k : cases) {
        // Kind 0 keeps the previous rectangle, raised to the border.
        UiRect r = uiMenuEffectRect(k.n, T, b, UiRect{1, 2, 3, 4});
        if (k.n == 0)
            EXPECT_TRUE(r.x == 1 && r.y == 2 && r.w == 20 && r.h == 20);
        else
            EXPECT_TRUE(r.x == k.r.x && r.y == k.r.y && r.w == k.r.w && r.h == k.r.h) << "effect " << k.n;
    }
}

class MenuWinPicture : public UiPictureTest {
protected:
    void SetUp() override
    {
        UiPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        uiLanguageSet(0);
        uiFontAliasesClear();
        uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
        uiFontInstallDefaultAliases();
        textfix::attachFont(UI_FONT_WKM, textfix::font23());
        std::vector<uint8_t> pack = uiTestTexPack({{"wind", uiTestImage(20000, 256, 256, atlas::windPixels())}});
        const char *why = nullptr;
        ASSERT_NE(uiTexPackRegister(0x30000, pack.data(), (uint32_t)pack.size(), memGetCurrentArea(), &why), nullptr)
            << why;
        uiFrameKitInit();
    }
};

// The open window with three rows and the cursor on the middle row.
TEST_F(MenuWinPicture, OpenWindowWithCursorRow)
{
    UiMenuWindow *w = uiMenuWinCreate();
    ASSERT_NE(w, nullptr);
    UiMenuContent c = threeRows();
    c.titleSpacing = 8;
    uiMenuWinSetContent(w, &c);
    uiMenuWinOpen(w);
    for (int i = 0; i < 4; i++)
        uiMenuWinUpdate(w);
    ASSERT_EQ(uiMenuWinGetState(w), UI_MENU_OPEN);
    uiMenuWinSelectRow(w, 1);
    uiMenuWinShowCursor(w, 1);
    uiMenuWinUpdate(w);
    // The pulse colour varies with time: the golden picture uses a fixed one.
    const uint8_t green[4] = {143, 255, 143, 192};
    uiQuadSetColor(w->cursorQuad, green);
    renderFrame();
    int32_t box[4];
    drawnBounds(box);
    EXPECT_EQ(box[0], 256 + int32_t(w->current.x));
    EXPECT_EQ(box[2], 256 + int32_t(w->current.x + w->current.w));
    expectGolden("menu_window_open");
    uiMenuWinDestroy(w);
}

}  // namespace
