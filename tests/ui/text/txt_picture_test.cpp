// Texts in the fonts mkdata makes: the data set's font and message files
// load through the game's readers, and font 23 draws on the OpenGL device
// (compared with golden pictures).  These tests read the data set of the
// build (the `data` target); without it they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/text/txt_object.h"
#include "fs/datablock.h"
#include "core/heap.h"
#include "gfx/gfx.h"
#include "gfx/tex.h"
#include "gd/gl.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"
#include "tests/ui/ui_picture.h"

namespace {

class TextPicture : public UiPictureTest {
protected:
    virtual int32_t language() const { return 0; }
    void SetUp() override
    {
        UiPictureTest::SetUp();
        if (HasFatalFailure())
            return;
        tkUiFontsStart(language());
        if (!tkUiFontFromDataSet(UI_FONT_WKM) || !tkUiFontFromDataSet(UI_FONT_WKB))
            GTEST_SKIP() << "no data set in " << tkDataSetPath("") << " (build the data target)";
    }
};

// Every font file and message file of the data set passes the readers'
// checks whole: no font is refused, no group is dropped.
TEST_F(TextPicture, DataSetFontsAndMessagesLoad)
{
    for (int32_t f = 1; f < UI_FONT_COUNT; f++) {
        uiFontFree(f);
        EXPECT_TRUE(tkUiFontFromDataSet(f)) << "font " << f;
        EXPECT_EQ(uiFontGetLineHeight(f) > 0, true);
    }
    struct {
        const char *archive;
        uint32_t index;
    } files[] = {{"E_TEXT.AFS", 1}, {"E_TEXT.AFS", 2}, {"E_TEXT.AFS", 3}, {"E_TEXT.AFS", 113},
                 {"S_TEXT.AFS", 1},  {"S_TEXT.AFS", 2}, {"S_TEXT.AFS", 3}, {"S_TEXT.AFS", 113},
                 {"J_TEXT.AFS", 1}};
    for (auto &m : files) {
        uint32_t size = 0;
        void *block = tkDataSetEntry(m.archive, m.index, &size);
        ASSERT_NE(block, nullptr) << m.archive << " " << m.index;
        MsgBank *b = uiMsgParseFile(0x39000 + m.index, block, size, memGetCurrentArea());
        memFree(block);
        ASSERT_GT(b->groupCount, 0);
        for (int32_t g = 0; g < b->groupCount; g++)
            EXPECT_NE(b->groups[g], nullptr) << m.archive << " group " << g;
        uiMsgUnload(0x39000 + m.index);
    }
    // The status panel's texts are entries 0 of their groups.
    uint32_t size = 0;
    void *block = tkDataSetEntry("E_TEXT.AFS", 113, &size);
    ASSERT_NE(block, nullptr);
    MsgBank *status = uiMsgParseFile(0x39000, block, size, memGetCurrentArea());
    memFree(block);
    ASSERT_NE(status, nullptr);
    EXPECT_STREQ(uiMsgBankGetText(status, 0x670000), "%d");
    EXPECT_STREQ(uiMsgBankGetText(status, 0x1F90000), "Attention");
    uiMsgUnload(0x39000);
    // The button pictures come through font 23's fallback.
    EXPECT_EQ(uiFontIndexWithGlyph(23, 0xEE8080), 25);
    EXPECT_NE(uiFontFindGlyph(uiFontGet(23), 0xE38182), nullptr);   // あ
}

// The team-select name of the team kept in a save slot (team 209) is a text
// of message file 17 in each language the front end has, never empty.
TEST_F(TextPicture, UserTeamNameInBothFrontEndLanguages)
{
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        uint32_t size = 0;
        void *block = tkDataSetEntry(archive, 87, &size);
        ASSERT_NE(block, nullptr) << archive;
        MsgBank *b = uiMsgParseFile(0x39057, block, size, memGetCurrentArea());
        memFree(block);
        ASSERT_NE(b, nullptr) << archive;
        const char *name = uiMsgBankGetText(b, 0x12c0043);
        EXPECT_TRUE(name && *name) << archive;
        uiMsgUnload(0x39057);
    }
}

// Font 23 plain and outlined (white body, black outline); the outline's
// pixels carry palette entry 8, the outline colour.
TEST_F(TextPicture, HelloWorldPlainAndOutlined)
{
    const uint8_t colours[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    UiTextPos plainAt = {-100, -40, 0}, outlinedAt = {-100, 0, 0};
    UiText *plain = uiTextCreate(23, &plainAt, "Hello, Wörld");
    UiText *outlined = uiTextCreateOutlined(23, &outlinedAt, "Hello, Wörld", 2, colours);
    ASSERT_TRUE(plain && outlined);
    renderFrame();
    expectGolden("txt_hello");
    // Black pixels (the outline colour) around the outlined text only.
    auto blackIn = [&](uint32_t y0, uint32_t y1) {
        int n = 0;
        for (uint32_t y = y0; y < y1; y++)
            for (uint32_t x = 140; x < 300; x++) {
                UiRgba c = at(x, y);
                n += c.r == 0 && c.g == 0 && c.b == 0;
            }
        return n;
    };
    EXPECT_EQ(blackIn(184, 200), 0);   // the plain line: rows 184-199
    EXPECT_GT(blackIn(222, 240), 50);  // the outlined line, 2 pixels up and left
    uiTextDestroy(plain);
    uiTextDestroy(outlined);
}

// A button picture from the fallback font, a colour escape, centred and
// right-aligned lines in a box.
TEST_F(TextPicture, ButtonPicturesColoursAndAlignment)
{
    UiTextPos at = {-150, -60, 0};
    UiText *t = uiTextCreate(23, &at, "Press \x11jd to continue.\n\x11" "cffd040ffGold\x11" "cffffffff and white");
    ASSERT_NE(t, nullptr);
    uiTextSetBox(t, 300, 40);
    uiTextSetAlignH(t, TXT_ALIGN_CENTRE);
    UiTextPos at2 = {-150, 0, 0};
    UiText *r = uiTextCreate(23, &at2, "Kick-off time: 90 minutes");
    uiTextSetBox(r, 300, 16);
    uiTextSetAlignH(r, TXT_ALIGN_RIGHT);
    renderFrame();
    expectGolden("txt_buttons");
    uiTextDestroy(t);
    uiTextDestroy(r);
}

// Glyphs of one colour on one cache texture go to the device in one draw
// (the pictures above, drawn that way, still match their goldens); a colour
// change starts a new draw, and so does every 32nd glyph (a run's room).
TEST_F(TextPicture, GlyphsOfOneColourAndTextureShareADraw)
{
    const struct {
        const char *text;
        uint32_t    draws;
    } cases[] = {
        {"Hello, Wörld", 1},
        {"White\x11" "cffd040ffgold\x11" "cffffffff white", 3},
        {"abcdefghijklmnopqrstuvwxyzabcdefghij", 2},
    };
    uint32_t start = gdGlStats(gfxGetDevice()).draws;
    renderFrame();
    const uint32_t frameDraws = gdGlStats(gfxGetDevice()).draws - start;   // the frame's own copy
    for (const auto &c : cases) {
        UiTextPos at = {-200, -60, 0};
        UiText *t = uiTextCreate(23, &at, c.text);
        ASSERT_NE(t, nullptr);
        uint32_t before = gdGlStats(gfxGetDevice()).draws;
        renderFrame();
        EXPECT_EQ(gdGlStats(gfxGetDevice()).draws - before - frameDraws, c.draws) << c.text;
        uiTextDestroy(t);
    }
}

class TextPictureNoSpaces : public TextPicture {
protected:
    int32_t language() const override { return UI_LANG_NO_SPACES; }
};

// The language without word spaces breaks between characters and keeps
// "。" off the start of a line.
TEST_F(TextPictureNoSpaces, JapaneseWrapsBetweenCharacters)
{
    UiTextPos at = {-60, -40, 0};
    UiText *t = uiTextCreate(23, &at, "読み込み中です。しばらくお待ちください。");
    ASSERT_NE(t, nullptr);
    uiTextSetBox(t, 120, 80);
    renderFrame();
    EXPECT_GE(uiTextGetHeight(t), 32.0f);
    expectGolden("txt_japanese");
    uiTextDestroy(t);
}

}  // namespace
