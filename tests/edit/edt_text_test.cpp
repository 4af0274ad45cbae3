// The text entry's rules: the kinds' tables and keyboards, typing at the
// caret, deleting, the limits of each kind, cancel restoring the text,
// confirm and its acceptance rules, keyboard switches, the cursor's wrap
// and the call-name kind's results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edt_fixture.h"
#include "snd/snd.h"

namespace {

// Expected values for seven of the kinds. The actions are listed in special-key order, so a key
// that moves within its column fails here as surely as a missing one.
TEST(TextEntryTables, KindsGiveKeyboardLimitsAndSpecialKeys)
{
    struct Case {
        int32_t kind, keyboard, maxBytes, font, boxWidth, columns;
        std::vector<int32_t> actions;
    };
    const Case cases[] = {
        {0, 5, 46, 23, 159, 10, {0, 1, 7, 9, 6, 10, 11, 12, 13}},
        {1, 5, 46, 23, 159, 10, {0, 1, 14, 13}},
        {4, 0, 49, 23, 208, 10, {0, 1, 2, 7, 3, 10, 11, 12, 13}},
        {6, 6, 4, 23, 159, 10, {0, 1, 10, 11, 12, 13}},
        {11, 5, 16, 23, 159, 10, {0, 1, 10, 11, 12}},
        {12, 8, 37, 10, 128, 5, {0, 1, 15, 16, 10, 11, 12}},
        {14, 5, 46, 23, 159, 10, {0, 1, 7, 9, 6, 10, 11, 12}},
    };
    for (const Case &c : cases) {
        const EdtTextKind *k = edtTextKind(c.kind);
        // Both checks here are ASSERTs because the lines after them depend on the result: k is
        // dereferenced next, and the count must match before the actions are compared one by one.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->keyboard, c.keyboard) << c.kind;
        EXPECT_EQ(k->maxBytes, c.maxBytes) << c.kind;
        EXPECT_EQ(k->font, c.font) << c.kind;
        EXPECT_EQ(k->boxWidth, c.boxWidth) << c.kind;
        EXPECT_EQ(k->columns, c.columns) << c.kind;
        ASSERT_EQ(edtTextSpecialKeyCount(c.kind), int32_t(c.actions.size())) << c.kind;
        for (size_t i = 0; i < c.actions.size(); i++)
            EXPECT_EQ(edtTextSpecialKeyAction(c.kind, int32_t(i)), c.actions[i]) << c.kind << " " << i;
    }
    EXPECT_EQ(edtTextKind(15), nullptr);
    // Kind 1 has four special keys at indices 0 to 3, so index 4 is the first one past the end and
    // answers -1.
    EXPECT_EQ(edtTextSpecialKeyAction(1, 4), -1);
    EXPECT_EQ(edtTextKeyLabelMsg(12), 0x006c0041u);
    EXPECT_EQ(edtTextKeyLabelMsg(16), 0x00290021u);
    // An action without a label answers 0, which callers can test before they look up a message.
    EXPECT_EQ(edtTextKeyLabelMsg(4), 0u);
}

TEST(TextEntryTables, UnderscoresShowAsSpacesInASixteenByteCopy)
{
    char out[16];
    edtTextUnderscoreToSpace("A_B__C", out);
    EXPECT_STREQ(out, "A B  C");
    // Twenty letters go in and fifteen come out: the sixteenth byte of the copy is kept for the
    // terminator, which the std::string built below relies on.
    edtTextUnderscoreToSpace("ABCDEFGHIJKLMNOPQRST", out);
    EXPECT_EQ(std::string(out), "ABCDEFGHIJKLMNO");
}

class TextEntry : public TextEntryTest {};

// Keys of the grids, after a switch where the kind starts elsewhere.
TEST_F(TextEntry, GridsHoldTheirKeyboards)
{
    // switchTo is the action of a special key to press first; -1 stays on the keyboard the kind
    // starts with.
    struct Case {
        int32_t kind, switchTo, row, column;
        const char *key;
    };
    const Case cases[] = {
        {5, -1, 7, 4, "・"},  {11, -1, 7, 4, "'"},   {11, -1, 7, 9, " "},   // no middle dot for addresses
        {5, -1, 2, 6, " "},   {3, -1, 9, 4, "ン"},   {3, -1, 7, 1, " "},
        {6, -1, 2, 7, "_"},   {6, -1, 3, 0, " "},    // past the grid's three rows
        {12, -1, 5, 0, "Z"},  {12, -1, 5, 2, "_"},   {12, -1, 6, 0, "0"},  {12, -1, 8, 4, " "},
        {12, -1, 8, 9, " "},  {12, 16, 0, 0, "a"},   // keyboard 9
        {8, 6, 1, 5, "\\"},   {8, 6, 1, 6, "～"},    {8, 6, 0, 0, " "},    // symbols
        {8, 9, 3, 3, "Œ"},    {8, 9, 7, 9, "ý"},     {3, 3, 9, 5, "ー"},   // accented, hiragana
    };
    for (const Case &c : cases) {
        begin(c.kind, "");
        if (c.switchTo >= 0) {
            ASSERT_TRUE(pressSpecial(c.switchTo)) << c.kind;
        }
        // The key table is flat with ten cells to a row, whatever the kind's column count. Kind 12
        // shows five columns, yet its row 5, column 0 is cell 50, and its cell 89 (row 8, column
        // 9) lies outside the shown columns and holds a blank.
        EXPECT_STREQ(g_edtText.keys[c.row * 10 + c.column], c.key) << c.kind << " " << c.row << "," << c.column;
    }
}

TEST_F(TextEntry, TypingInsertsAtTheCaret)
{
    // A new entry starts with the caret behind the last character, so the first key appends.
    begin(8, "Ann");
    EXPECT_EQ(g_edtText.caret, 3);
    EXPECT_EQ(cueOf([] { press("B"); }), SD_INPUT_02);
    EXPECT_STREQ(buf, "AnnB");
    EXPECT_EQ(g_edtText.caret, 4);
    // Two steps left take the caret from 4 to 2, between the two n's. The keyboard switch below
    // must leave it there, or the accented letters would land elsewhere.
    edtTextCaretMove(-1);
    EXPECT_EQ(cueOf([] { edtTextCaretMove(-1); }), SD_INPUT_01);
    ASSERT_TRUE(pressSpecial(9));   // accented keys: two bytes each
    press("ñ");
    EXPECT_STREQ(buf, "Anñ" "nB");
    // The caret counts characters, not bytes: the two-byte letter moves it from 2 to 3.
    EXPECT_EQ(g_edtText.caret, 3);
    press("é");
    EXPECT_STREQ(buf, "Anñé" "nB");
    // The caret stops at both ends.
    g_edtText.caret = 0;
    EXPECT_EQ(cueOf([] { edtTextCaretMove(-1); }), SD_ERROR);
    // The text now has six characters in eight bytes, so 6 is already the right-hand end.
    g_edtText.caret = 6;
    EXPECT_EQ(cueOf([] { edtTextCaretMove(1); }), SD_ERROR);
    EXPECT_EQ(g_edtText.caret, 6);
}

TEST_F(TextEntry, DeleteTakesTheCharacterBeforeTheCaretOrTheFirst)
{
    // caret is the position set before the delete, caretAfter the one expected after it. At 0
    // there is nothing before the caret, so the first character goes and the caret stays; an
    // accented letter must lose both its bytes at once.
    struct Case {
        const char *text;
        int32_t caret;
        const char *left;
        int32_t caretAfter;
    };
    const Case cases[] = {
        {"Ann", 3, "An", 2}, {"Ann", 0, "nn", 0}, {"Añb", 2, "Ab", 1}, {"ñb", 0, "b", 0}, {"A", 1, "", 0},
    };
    for (const Case &c : cases) {
        begin(8, c.text);
        // Set after begin, which has put the caret at the end of the text.
        g_edtText.caret = c.caret;
        EXPECT_EQ(cueOf([] { pressSpecial(12); }), SD_DECIDE) << c.text;
        EXPECT_STREQ(buf, c.left) << c.text;
        EXPECT_EQ(g_edtText.caret, c.caretAfter) << c.text;
    }
    // Relies on the last row of the table, which leaves the text empty; a row added after it must
    // do the same.
    EXPECT_EQ(cueOf([] { pressSpecial(12); }), SD_ERROR);   // nothing left
}

// Without fonts every text measures 0 wide: only the counts limit here.
TEST_F(TextEntry, EachKindRefusesPastItsLimit)
{
    struct Case {
        int32_t kind;
        std::string text;
        const char *key;
        bool taken;
    };
    // The rows come in pairs around each limit. Kind 12, for example, takes its twelfth letter and
    // refuses the thirteenth, although its table entry allows 37 bytes.
    const Case cases[] = {
        {0, std::string(14, 'a'), "b", true},
        {0, std::string(15, 'a'), "b", false},   // the 16th character, with bytes to spare
        {8, std::string(15, 'a'), "b", true},
        {5, std::string(22, 'a'), "b", true},
        {5, std::string(23, 'a'), "b", false},   // bytes and key would reach the maximum
        {6, "AB", "C", true},
        {6, "ABC", "D", false},
        {6, "AB", " ", false},                   // blank keys refused
        {12, std::string(11, 'A'), "B", true},
        {12, std::string(12, 'A'), "B", false},
    };
    for (const Case &c : cases) {
        begin(c.kind, c.text.c_str());
        // press answers false when no key shows the character, so a key missing from the grid is
        // told apart from one that is refused. A failed ASSERT leaves just the lambda; the checks
        // below still run.
        uint32_t cue = cueOf([&] { ASSERT_TRUE(press(c.key)) << c.kind; });
        EXPECT_EQ(cue, c.taken ? SD_INPUT_02 : SD_ERROR) << c.kind << " " << c.text;
        EXPECT_EQ(std::string(buf), c.taken ? c.text + c.key : c.text) << c.kind;
    }
}

TEST_F(TextEntry, CancelRestoresTheTextTheEntryStartedWith)
{
    // The quit key.
    begin(8, "Ann");
    press("X");
    EXPECT_EQ(cueOf([] { pressSpecial(1); }), SD_DECIDE);
    EXPECT_STREQ(buf, "Ann");
    EXPECT_EQ(g_edtTextState, EDT_TEXT_CANCELLED);
    // Back: deletes while there is text, then goes to the quit key, then quits.
    begin(8, "Ann");
    // One press for each letter of "Ann". The cue is the cancel one, unlike the delete key's,
    // though both remove a character.
    for (int32_t k = 0; k < 3; k++)
        EXPECT_EQ(cueOf([] { edtTextBack(); }), SD_CANCEL);
    EXPECT_STREQ(buf, "");
    // With the text empty, the fourth press moves the cursor to column 0, row 1 and leaves the
    // entry open; the fifth quits and brings back the whole text.
    edtTextBack();
    EXPECT_EQ(g_edtText.column, 0);
    EXPECT_EQ(g_edtText.row, 1);
    EXPECT_EQ(g_edtTextState, EDT_TEXT_BEGIN);
    EXPECT_EQ(cueOf([] { edtTextBack(); }), SD_CANCEL);
    EXPECT_EQ(g_edtTextState, EDT_TEXT_CANCELLED);
    EXPECT_STREQ(buf, "Ann");
}

TEST_F(TextEntry, FinishConfirmsOnlyAcceptedTexts)
{
    struct Case {
        int32_t kind;
        const char *text;
        bool accepted;
    };
    // Kind 8 wants at least one character that is not a space, and kind 6 refuses two letters but
    // takes three. Kinds 2 and 9 accept an empty text, kind 13 does not.
    const Case cases[] = {
        {8, "Ann", true}, {8, "  ", false}, {8, "", false}, {8, " a", true}, {6, "AB", false},
        {6, "ABC", true}, {9, "", true},    {13, "", false}, {2, "", true},
    };
    for (const Case &c : cases) {
        begin(c.kind, c.text);
        // The two ways to finish differ on a refused text: edtTextFinish stays silent, while the
        // finish key below plays the error cue.
        EXPECT_EQ(cueOf([] { edtTextFinish(); }), c.accepted ? SD_DECIDE : 0u) << c.kind << " '" << c.text << "'";
        EXPECT_EQ(g_edtTextState, c.accepted ? EDT_TEXT_CONFIRMED : EDT_TEXT_BEGIN) << c.kind;
        // Begun again because the call above may already have confirmed the entry.
        begin(c.kind, c.text);
        EXPECT_EQ(cueOf([] { pressSpecial(0); }), c.accepted ? SD_DECIDE : SD_ERROR) << c.kind;
        EXPECT_EQ(g_edtTextState, c.accepted ? EDT_TEXT_CONFIRMED : EDT_TEXT_BEGIN) << c.kind;
    }
    begin(14, "");   // confirms without a cue
    EXPECT_EQ(cueOf([] { pressSpecial(0); }), 0u);
    EXPECT_EQ(g_edtTextState, EDT_TEXT_CONFIRMED);
}

TEST_F(TextEntry, SwitchesAndTheDefaultMoveTheCursor)
{
    begin(8, "Ann", "Player 1");
    ASSERT_TRUE(pressSpecial(9));
    EXPECT_EQ(g_edtText.keyboard, 7);
    EXPECT_EQ(g_edtText.gridRows, 9);
    // Column 0 is the special column, so column 1, row 0 is the grid's first key. A switch sends
    // the cursor there from the special key just pressed.
    EXPECT_EQ(g_edtText.column, 1);
    EXPECT_EQ(g_edtText.row, 0);
    ASSERT_TRUE(pressSpecial(6));
    EXPECT_EQ(g_edtText.gridRows, 5);
    EXPECT_EQ(cueOf([] { pressSpecial(13); }), SD_DECIDE);
    EXPECT_STREQ(buf, "Player 1");
    // The default replaces the text, and the caret goes behind its eight characters.
    EXPECT_EQ(g_edtText.caret, 8);
    EXPECT_EQ(g_edtText.column, 0);
    EXPECT_EQ(g_edtText.row, 0);
}

TEST_F(TextEntry, TheCursorWrapsAndKeepsToTheColumnsRows)
{
    begin(5, "");   // six special keys, nine rows of keys
    g_edtText.column = 0;
    edtTextColumnMove(-1);
    // Ten grid columns and the special column make positions 0 to 10, so one step left of 0 is 10.
    EXPECT_EQ(g_edtText.column, 10);
    g_edtText.row = 8;
    edtTextColumnMove(1);   // to the special column, which has no row 8
    EXPECT_EQ(g_edtText.column, 0);
    EXPECT_EQ(g_edtText.row, 0);
    edtTextRowMove(-1);
    // Rows wrap by the height of the current column: six special keys give rows 0 to 5 here, not
    // the grid's nine.
    EXPECT_EQ(g_edtText.row, 5);
    edtTextRowMove(1);
    EXPECT_EQ(g_edtText.row, 0);
    begin(12, "");   // five columns
    // With five grid columns, 5 is the last position, and one step right wraps to the special
    // column.
    g_edtText.column = 5;
    edtTextColumnMove(1);
    EXPECT_EQ(g_edtText.column, 0);
}

TEST_F(TextEntry, CallNameKindAnswersResultsInsteadOfTyping)
{
    begin(1, "Ann");
    EXPECT_EQ(cueOf([] { press("C"); }), SD_DECIDE);
    // The letter key ends the entry with a result and leaves the text alone.
    EXPECT_EQ(g_edtText.result, EDT_TEXT_RESULT_LETTER);
    EXPECT_EQ(g_edtTextState, EDT_TEXT_CONFIRMED);
    EXPECT_STREQ(buf, "Ann");
    begin(1, "Ann");
    EXPECT_EQ(cueOf([] { press("c"); }), SD_ERROR);   // only A to Z
    EXPECT_EQ(g_edtTextState, EDT_TEXT_BEGIN);
    int32_t caret = g_edtText.caret;
    // No cue at all, where other kinds move the caret or play the error cue at an end.
    EXPECT_EQ(cueOf([] { edtTextCaretMove(-1); }), 0u);
    EXPECT_EQ(g_edtText.caret, caret);
    edtTextBack();   // never deletes: to the quit key first
    EXPECT_STREQ(buf, "Ann");
    edtTextBack();
    EXPECT_EQ(g_edtText.result, EDT_TEXT_RESULT_QUIT);
    EXPECT_EQ(g_edtTextState, EDT_TEXT_CANCELLED);
    struct Case {
        int32_t action, result;
    };
    // A fresh entry for each action, since a result ends the one before. Action 13 reports its
    // result without putting the default into the text, as it does for kind 8.
    for (Case c : {Case{0, EDT_TEXT_RESULT_FINISH}, Case{13, EDT_TEXT_RESULT_DEFAULT}, Case{14, EDT_TEXT_RESULT_LIST}}) {
        begin(1, "Ann");
        ASSERT_TRUE(pressSpecial(c.action));
        EXPECT_EQ(g_edtText.result, c.result) << c.action;
        EXPECT_STREQ(buf, "Ann");
    }
}

}  // namespace
