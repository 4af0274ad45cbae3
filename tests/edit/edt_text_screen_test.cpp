// The text entry as its callers run it: the frames of edtTextInput with the
// bindings of the typing controller, the keyboard screen on mkdata's
// layouts (labels, field, key colours) and the help bar's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/heap.h"
#include "edt_fixture.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/col_colour.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/info_window.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "snd/snd.h"
#include "tests/support/testkit.h"
#include "tests/support/testkit_ui.h"

namespace {

enum : int32_t { PORT = 2, PRESSED = 0 };

class TextEntryRun : public TextEntryTest {
protected:
    // Frames of the entry until it answers (at most 10); its answer.
    int32_t run(int32_t kind, const char *defaultText = "Default")
    {
        for (int32_t n = 0; n < 10; n++)
            if (int32_t r = edtTextInput(kind, PORT, buf, defaultText))
                return r;
        return 0;
    }
    void startRunning(int32_t kind, const char *text)
    {
        std::strcpy(buf, text);
        for (int32_t n = 0; n < 3; n++)
            ASSERT_EQ(edtTextInput(kind, PORT, buf, "Default"), 0);
        ASSERT_EQ(g_edtTextState, EDT_TEXT_RUNNING);
    }
};

TEST_F(TextEntryRun, TypingControllersButtonsConfirmOrCancel)
{
    startRunning(8, "Ann");
    uiBindingDispatch(0, 5, PRESSED);       // another controller: nothing
    EXPECT_STREQ(buf, "Ann");
    uiBindingDispatch(PORT, 5, PRESSED);    // the key under the cursor: A
    EXPECT_STREQ(buf, "AnnA");
    uiBindingDispatch(PORT, 14, PRESSED);
    uiBindingDispatch(PORT, 5, PRESSED);    // after the finish: ignored
    EXPECT_EQ(run(8), EDT_TEXT_DONE);
    EXPECT_STREQ(buf, "AnnA");
    for (int32_t b : g_edtText.bindings)
        EXPECT_EQ(b, -1);
    uiBindingDispatch(PORT, 5, PRESSED);    // unbound
    EXPECT_STREQ(buf, "AnnA");
    // A second entry starts afresh; cancel gives the text back.
    startRunning(8, "Bo");
    uiBindingDispatch(PORT, 5, PRESSED);
    uiBindingDispatch(PORT, 1, 1);          // down, by auto-repeat: row 1
    EXPECT_EQ(g_edtText.row, 1);
    for (int32_t k = 0; k < 5; k++)         // three deletes, to the quit key, quit
        uiBindingDispatch(PORT, 6, PRESSED);
    EXPECT_EQ(run(8), EDT_TEXT_QUIT);
    EXPECT_STREQ(buf, "Bo");
}

int32_t s_below;
int32_t belowHandler(int32_t, int32_t, int32_t, int32_t)
{
    s_below++;
    return UI_BIND_CONSUME;
}

// Each bound button of the typing controller, in its event mode, from the
// middle of the grid: where the cursor and the caret go and the cue; the
// screens below see none of them.
TEST_F(TextEntryRun, EachBoundButtonMovesWhereItsNameSays)
{
    struct Case {
        int32_t button, mode, column, row, caret;
        uint32_t cue;
    };
    const Case cases[] = {
        {0, 1, 3, 2, 3, SD_INPUT_01},  {1, 1, 3, 4, 3, SD_INPUT_01},  {3, 1, 2, 3, 3, SD_INPUT_01},
        {2, 1, 4, 3, 3, SD_INPUT_01},  {17, 1, 2, 2, 3, SD_INPUT_01}, {16, 1, 4, 2, 3, SD_INPUT_01},
        {19, 1, 2, 4, 3, SD_INPUT_01}, {18, 1, 4, 4, 3, SD_INPUT_01}, {7, 1, 3, 3, 2, SD_INPUT_01},
        {8, 1, 3, 3, 3, SD_ERROR},     {11, 0, 3, 3, 3, 0},
    };
    s_below = 0;
    for (int32_t b : {0, 1, 2, 3, 5, 6, 7, 8, 11, 14, 16, 17, 18, 19})
        for (int32_t mode : {0, 1})
            uiBindButton(PORT, b, mode, belowHandler);
    startRunning(8, "Ann");
    for (const Case &c : cases) {
        g_edtText.column = 3;
        g_edtText.row = 3;
        g_edtText.caret = 3;
        EXPECT_EQ(cueOf([&] { uiBindingDispatch(PORT, c.button, c.mode); }), c.cue) << c.button;
        EXPECT_EQ(g_edtText.column, c.column) << c.button;
        EXPECT_EQ(g_edtText.row, c.row) << c.button;
        EXPECT_EQ(g_edtText.caret, c.caret) << c.button;
    }
    uiBindingDispatch(PORT, 5, PRESSED);   // row 3, column 3: "c"
    EXPECT_STREQ(buf, "Annc");
    uiBindingDispatch(PORT, 6, PRESSED);
    EXPECT_STREQ(buf, "Ann");
    uiBindingDispatch(PORT, 14, PRESSED);
    EXPECT_EQ(g_edtTextState, EDT_TEXT_CONFIRMED);
    EXPECT_EQ(s_below, 0);
}

TEST_F(TextEntryRun, AnUnknownKindEndsAtOnceAndLeavesTheText)
{
    std::strcpy(buf, "Ann");
    EXPECT_EQ(run(15), EDT_TEXT_QUIT);
    EXPECT_STREQ(buf, "Ann");
    EXPECT_EQ(g_edtTextState, EDT_TEXT_BEGIN);
}

class TextEntryScreen : public TextEntryTest {
protected:
    void SetUp() override
    {
        TextEntryTest::SetUp();
        if (!tkUiDataSetFonts())
            GTEST_SKIP() << "no data set (build the data target)";
        edtTestRegisterLayouts();
    }
    static UiText *text(int32_t n) { return uiSpriteAttachGetText(edtTextScreenText(n)); }
    static std::string colourOf(int32_t n)
    {
        uint8_t c[4] = {};
        uiTextGetColor(text(n), c);
        return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]);
    }
};

TEST_F(TextEntryScreen, ShowsTheKeysTheFieldAndTheCursorsColours)
{
    begin(1, "Ann");
    edtTextInputScreen(1);
    ASSERT_NE(text(12), nullptr);
    EXPECT_STREQ(uiTextGetString(text(12)), "A");
    EXPECT_STREQ(uiTextGetString(text(12 + 30)), "a");
    EXPECT_STREQ(uiTextGetString(text(11)), "Ann");
    EXPECT_TRUE(uiTextGetVisible(text(11)));
    uint8_t cursor[4];
    uiGetColor(3, cursor);
    const std::string under = std::to_string(cursor[0]) + "," + std::to_string(cursor[1]) + "," + std::to_string(cursor[2]);
    EXPECT_EQ(colourOf(12), under);          // under the cursor
    EXPECT_EQ(colourOf(13), "0,0,0");
    EXPECT_EQ(colourOf(12 + 30), "128,128,128");   // the call-name kind takes A to Z only
    EXPECT_EQ(text(4), nullptr);             // four special keys
    // Moving the cursor to the special column recolours; a switch relabels.
    edtTextInputScreen(0);
    begin(8, "");
    edtTextInputScreen(1);
    EXPECT_FALSE(uiTextGetVisible(text(11)));   // empty: hidden
    ASSERT_TRUE(pressSpecial(9));
    edtTextInputScreen(1);
    EXPECT_STREQ(uiTextGetString(text(12)), "¡");
    EXPECT_EQ(colourOf(12), under);
    g_edtText.column = 0;
    g_edtText.row = 3;
    edtTextInputScreen(1);
    EXPECT_EQ(colourOf(3), under);
    EXPECT_EQ(colourOf(12), "0,0,0");
    edtTextInputScreen(0);
    EXPECT_EQ(edtTextScreenText(12), nullptr);
}

// With the fonts, the box width stops typing before the bytes run out.
TEST_F(TextEntryScreen, TypingStopsAtTheKindsBoxWidth)
{
    struct Case {
        int32_t kind;
        const char *key;
        float box;
    };
    for (const Case &c : {Case{8, "W", 159.0f}, Case{13, "M", 300.0f}}) {
        begin(c.kind, "");
        int32_t typed = 0;
        while (typed < 60 && cueOf([&] { press(c.key); }) == SD_INPUT_02)
            typed++;
        const std::string wider = std::string(buf) + c.key;
        EXPECT_LE(edtTextPixelWidth(23, buf), c.box) << c.kind;
        EXPECT_GT(edtTextPixelWidth(23, wider.c_str()), c.box) << c.kind;
        EXPECT_LT(int32_t(wider.size()), g_edtText.maxBytes) << c.kind;   // the width stopped it
        EXPECT_GT(typed, 5) << c.kind;
    }
}

// The caret: in the field's ink, after the characters before it, held for
// 16 frames after each move, then shown on half of each 64-frame period;
// the call-name kind has none.
TEST_F(TextEntryScreen, TheCaretFollowsTheTextAndBlinks)
{
    begin(8, "Ann");
    g_edtText.caret = 0;
    edtTextInputScreen(1);
    UiText *caret = edtTextScreenCaret();
    ASSERT_NE(caret, nullptr);
    uint8_t ink[4], field[4];
    uiTextGetColor(caret, ink);
    uiGetColor(2, field);
    EXPECT_EQ(std::vector<uint8_t>(ink, ink + 3), std::vector<uint8_t>(field, field + 3));
    float atStart[4], atEnd[4];
    uiTextGetRect(caret, atStart);
    g_edtText.caret = 3;
    int32_t shown = 0;
    for (int32_t n = 0; n < 16; n++) {
        edtTextInputScreen(1);
        shown += uiTextGetVisible(caret);
    }
    EXPECT_EQ(shown, 16);   // held after the move
    uiTextGetRect(caret, atEnd);
    EXPECT_FLOAT_EQ(atEnd[0] - atStart[0], edtTextPixelWidth(23, "Ann"));
    EXPECT_GT(atEnd[0] - atStart[0], 10.0f);
    shown = 0;
    int32_t changes = 0;
    for (int32_t n = 0; n < 128; n++) {
        uint8_t before = uiTextGetVisible(caret);
        edtTextInputScreen(1);
        shown += uiTextGetVisible(caret);
        changes += uiTextGetVisible(caret) != before;
    }
    EXPECT_EQ(shown, 64);
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 4);   // two blinks a 64-frame period at most
    edtTextInputScreen(0);
    EXPECT_EQ(edtTextScreenCaret(), nullptr);
    begin(1, "Ann");
    edtTextInputScreen(1);
    EXPECT_EQ(edtTextScreenCaret(), nullptr);
}

class TextEntryHelp : public TextEntryTest {
protected:
    void SetUp() override
    {
        TextEntryTest::SetUp();
        uint32_t size = 0;
        void *block = tkDataSetEntry("E_TEXT.AFS", 2, &size);
        if (!block)
            GTEST_SKIP() << "no data set (build the data target)";
        ASSERT_NE(uiMsgParseFile(0x30002, block, size, memGetCurrentArea()), nullptr);
        memFree(block);
    }
    void TearDown() override
    {
        uiMsgUnload(0x30002);
        TextEntryTest::TearDown();
    }
    static std::string slotText(int32_t button)
    {
        const UiHelpSlot *s = uiHelpBarGetSlot(uiHelpBarSlotOf(button));
        return s && s->text ? s->text : "";
    }
};

TEST_F(TextEntryHelp, BarFollowsTheTextAndTheKind)
{
    struct Case {
        int32_t kind;
        const char *text;
        bool del, finish;
    };
    const Case cases[] = {
        {8, "Ann", true, true}, {8, "", false, false}, {8, "  ", true, false}, {9, "", false, true},
    };
    for (const Case &c : cases) {
        begin(c.kind, c.text);
        edtTextInputHelpBar();
        EXPECT_EQ(slotText(5), "Select") << c.kind << " '" << c.text << "'";
        EXPECT_EQ(slotText(6), c.del ? "Delete" : "") << c.kind << " '" << c.text << "'";
        EXPECT_EQ(!slotText(15).empty(), c.finish) << c.kind << " '" << c.text << "'";
        EXPECT_EQ(slotText(11), "");
    }
    begin(1, "Ann");
    edtTextInputHelpBar();
    EXPECT_EQ(slotText(5), "Select");
    EXPECT_EQ(slotText(6), "");
    EXPECT_EQ(slotText(15), "");
}

// An open information window leaves only "back" on the bar, whatever the
// text; the bar comes back once it closes.
TEST_F(TextEntryHelp, AnInformationWindowLeavesOnlyBack)
{
    begin(8, "Ann");
    edtTextInputHelpBar();
    ASSERT_EQ(slotText(6), "Delete");
    const UiMenuContentEntry line = {1, "Note", 0};
    const UiMenuContentEntry *lines[] = {&line};
    const UiInfoText info = {lines, 1};
    uiInfoWinOpenEx(&info, 0);
    ASSERT_TRUE(uiInfoWinIsOpen());
    edtTextInputHelpBar();
    EXPECT_EQ(slotText(5), "");
    EXPECT_EQ(slotText(15), "");
    EXPECT_EQ(slotText(6), "Back");
    for (int32_t n = 0; n < 20 && uiInfoWinIsOpen(); n++) {
        if (uiInfoWinPhase() == UI_INFO_OPEN)
            uiBindingDispatch(0, 6, PRESSED);
        uiTaskRunFrame();
    }
    ASSERT_FALSE(uiInfoWinIsOpen());
    edtTextInputHelpBar();
    EXPECT_EQ(slotText(5), "Select");
    EXPECT_EQ(slotText(6), "Delete");
    EXPECT_EQ(slotText(15), "Final");
}

// Every label of a special key and every help-bar caption has a text in
// each installed text language.
TEST(TextEntryTexts, LabelsAndCaptionsResolveInEveryInstalledLanguage)
{
    tkHeapFresh();
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        uint32_t size = 0;
        void *block = tkDataSetEntry(archive, 2, &size);
        if (!block)
            GTEST_SKIP() << "no data set (build the data target)";
        ASSERT_NE(uiMsgParseFile(0x30002, block, size, memGetCurrentArea()), nullptr) << archive;
        memFree(block);
        for (int32_t action = 0; action <= 16; action++)
            if (uint32_t id = edtTextKeyLabelMsg(action)) {
                const char *t = uiMsgGetText(MsgId(id));
                EXPECT_TRUE(t && *t) << archive << std::hex << " 0x" << id;
            }
        for (uint32_t id : {0x006c0023u, 0x006c0041u, 0x006c001du, 0x002f0006u, 0x006c0029u}) {
            const char *t = uiMsgGetText(MsgId(id));
            EXPECT_TRUE(t && *t) << archive << std::hex << " 0x" << id;
        }
        uiMsgUnload(0x30002);
    }
}

}  // namespace
