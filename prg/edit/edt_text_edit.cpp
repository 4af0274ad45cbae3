// The text entry's editing rules: the cursor over the special keys and the
// grid, the caret, typing, deleting, the special keys, back and finish.
// Every refused input plays the error cue and changes nothing.
#include <cstring>

#include "core/textconv.h"
#include "prg/edit/edt_pending.h"
#include "prg/edit/edt_text_local.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_object.h"
#include "snd/snd.h"

// Applies the keys and buttons of the text entry to one shared record, g_edtText, and signals the
// end through g_edtTextState. edtTextInputBegin has to run first: it stores the caller's text
// pointer, the limits and the grid that the other functions work on. A key press goes from the
// cursor's cell to edtTextSpecialKey in column 0, or to edtTextInsert in the grid. The caret
// counts characters, so edtTextByteOf turns it into a byte offset before the text is changed.
TextEntry g_edtText;
int32_t g_edtTextState;

namespace {

enum : int32_t {
    GLYPH_WINDOW = 8,   // bytes of text a character is read from
};

// Dereferences the table entry unchecked, so g_edtText.kind must be in range; flag and
// edtTextAccepted test that first.
const EdtTextKind &kindOf() { return *edtTextKind(g_edtText.kind); }
bool flag(uint8_t f) { return edtTextKind(g_edtText.kind) && (kindOf().flags & f); }

// Cuts the text to at most `limit` bytes, before the character the limit
// falls in.
void cutAt(char *text, int32_t limit)
{
    if (limit < 0 || int32_t(std::strlen(text)) <= limit)
        return;
    // UTF-8 continuation bytes start with the bits 10. For "aé" (61 C3 A9) and a limit of 2, byte
    // 2 is A9, so the limit drops to 1 and "a" remains.
    while (limit > 0 && (uint8_t(text[limit]) & 0xc0) == 0x80)
        limit--;
    text[limit] = 0;
}

void removeChar(char *text, int32_t n)
{
    int32_t from = edtTextByteOf(text, n), to = edtTextByteOf(text, n + 1);
    // The extra byte carries the terminator along. With n at the text's end both offsets are equal
    // and nothing changes.
    std::memmove(text + from, text + to, std::strlen(text + to) + 1);
}

void playConfirm()
{
    if (!flag(EDT_KIND_SILENT_CONFIRM))
        sndPlay(SD_DECIDE);
}

void switchKeyboard(int32_t keyboard)
{
    TextEntry &e = g_edtText;
    e.keyboard = keyboard;
    // Must precede edtTextGridFill, which fills no row past gridRows. The column count stays the
    // kind's own, so a kind may only offer switches between keyboards of equal width.
    e.gridRows = edtTextKeyboardRows(keyboard);
    edtTextGridFill();
    e.column = 1;
    e.row = 0;
    sndPlay(SD_DECIDE);
}

}  // namespace

int32_t edtTextByteOf(const char *text, int32_t n)
{
    int32_t at = 0;
    // Each pass steps over one lead byte and its continuation bytes; the terminator ends both
    // loops. "aé" with n = 2 gives 3.
    for (; text[at] && n > 0; n--)
        do
            at++;
        while ((uint8_t(text[at]) & 0xc0) == 0x80);
    return at;
}

float edtTextPixelWidth(int32_t font, const char *text)
{
    float width = 0;
    for (const char *s = text; s && *s;) {
        // The next few bytes of the text, cut on purpose and always ended.
        char window[GLYPH_WINDOW + 1] = {};
        std::memcpy(window, s, strnlen(s, GLYPH_WINDOW));
        uint8_t advance = 0;
        int32_t n = uiStrGlyphWidth(font, window, &advance);
        // A glyph that consumes no bytes would loop forever, so measuring stops there with the
        // width so far.
        if (n <= 0)
            break;
        width += advance;
        if (s[n])
            width += uiKernPair(font, window);
        s += n;
    }
    return width;
}

int32_t edtTextAccepted()
{
    const char *t = g_edtText.text;
    if (!t || !edtTextKind(g_edtText.kind))
        return 0;
    switch (kindOf().accept) {
    case EDT_ACCEPT_NON_SPACE: return t[std::strspn(t, " ")] != 0;
    case EDT_ACCEPT_THREE_BYTES: return std::strlen(t) == 3;
    default: return 1;
    }
}

void edtTextCopyLimited(char *dst, const char *src)
{
    int32_t max = g_edtText.maxBytes;
    // maxBytes counts the terminator, and dst must have room for all of it. A null source leaves
    // dst empty.
    std::memset(dst, 0, size_t(max));
    if (!src)
        return;
    std::strncpy(dst, src, size_t(max - 1));
    cutAt(dst, max - 1);
}

// Inserts at the caret but doesn't move it; the caller does. The result is built and measured in a
// copy, so a refusal leaves the text as it was.
int32_t edtTextInsert(const char *key, char *text)
{
    TextEntry &e = g_edtText;
    if (!key || !*key || !text)
        return 0;
    const EdtTextKind &k = kindOf();
    int32_t len = int32_t(std::strlen(text)), keyLen = int32_t(std::strlen(key));
    // A kind with maxChars is limited by characters, the others by bytes including the terminator:
    // with maxBytes 24, a three-byte key fits after 20 bytes (23) but not after 21 (24).
    if (k.maxChars ? sysUtf8CharCount(text) >= k.maxChars : len + keyLen >= e.maxBytes)
        return 0;
    char copy[EDT_TEXT_MAX_BYTES + EDT_TEXT_KEY_BYTES + 1] = {};
    int32_t at = edtTextByteOf(text, e.caret);
    std::memcpy(copy, text, size_t(at));
    std::memcpy(copy + at, key, size_t(keyLen));
    std::memcpy(copy + at + keyLen, text + at, size_t(len - at));
    cutAt(copy, e.maxBytes - 1);
    if (k.flags & EDT_KIND_LETTERING ? mdlLetteringWidth(e.font, copy) > EDT_TEXT_LETTERING_LIMIT
                                     : edtTextPixelWidth(e.font, copy) > float(e.boxWidth))
        return 0;
    std::memcpy(text, copy, std::strlen(copy) + 1);
    return 1;
}

int32_t edtTextDelete()
{
    TextEntry &e = g_edtText;
    if (!e.text || !e.text[0])
        return 0;
    // Removes the character before the caret, or the first one when the caret is at the start:
    // "abc" with caret 2 becomes "ac" with caret 1, with caret 0 it becomes "bc".
    if (e.caret > 0)
        removeChar(e.text, --e.caret);
    else
        removeChar(e.text, 0);
    return 1;
}

int32_t edtTextRowsOf(int32_t column)
{
    return column == 0 ? edtTextSpecialKeyCount(g_edtText.kind) : g_edtText.gridRows;
}

int32_t edtTextKeyIndex()
{
    const TextEntry &e = g_edtText;
    // Column 0 holds the special keys, so grid columns count from 1: column 3 of row 2 is key 22.
    return e.column > 0 ? e.row * EDT_TEXT_GRID_COLUMNS + e.column - 1 : -1;
}

int32_t edtTextKeyUsable(int32_t k) { return !flag(EDT_KIND_LETTER_RESULT) || (k >= 0 && k < EDT_TEXT_LETTER_KEYS); }

// The row wraps to the rows of the cursor's column.
void edtTextRowMove(int32_t step)
{
    TextEntry &e = g_edtText;
    int32_t rows = edtTextRowsOf(e.column);
    e.row += step;
    if (e.row >= rows)
        e.row = 0;
    else if (e.row < 0)
        e.row = rows > 0 ? rows - 1 : 0;
}

void edtTextColumnMove(int32_t step)
{
    TextEntry &e = g_edtText;
    int32_t columns = e.columnCount + 1;
    // The special column joins the cycle. The second modulo handles negative steps: from column 0
    // with 10 grid columns, -1 gives (-1 + 11) % 11 = 10.
    e.column = ((e.column + step) % columns + columns) % columns;
    // A zero step only brings the row back in range, as the new column may have fewer rows; a row
    // past its end becomes 0.
    edtTextRowMove(0);
}

void edtTextCaretMove(int32_t step)
{
    TextEntry &e = g_edtText;
    if (flag(EDT_KIND_LETTER_RESULT))
        return;
    bool can = step < 0 ? e.caret > 0 : e.caret < sysUtf8CharCount(e.text);
    if (can)
        e.caret += step < 0 ? -1 : 1;
    sndPlay(can ? SD_INPUT_01 : SD_ERROR);
}

void edtTextSpecialKey(int32_t action)
{
    TextEntry &e = g_edtText;
    bool letters = flag(EDT_KIND_LETTER_RESULT);
    switch (action) {
    case EDT_ACT_FINISH:
        if (!edtTextAccepted()) {
            sndPlay(SD_ERROR);
            return;
        }
        playConfirm();
        g_edtTextState = EDT_TEXT_CONFIRMED;
        if (letters)
            e.result = EDT_TEXT_RESULT_FINISH;
        return;
    case EDT_ACT_QUIT:
        // The letter kind answers through result and its text isn't edited, so only the other
        // kinds restore the backup.
        if (letters)
            e.result = EDT_TEXT_RESULT_QUIT;
        else if (e.backup)
            edtTextCopyLimited(e.text, e.backup);
        g_edtTextState = EDT_TEXT_CANCELLED;
        sndPlay(SD_DECIDE);
        return;
    case EDT_ACT_CARET_LEFT: edtTextCaretMove(-1); return;
    case EDT_ACT_CARET_RIGHT: edtTextCaretMove(1); return;
    case EDT_ACT_DELETE: sndPlay(edtTextDelete() ? SD_DECIDE : SD_ERROR); return;
    case EDT_ACT_DEFAULT:
        // For the letter kind the default and list keys set a result without ending the entry;
        // g_edtTextState stays as it is.
        if (letters) {
            e.result = EDT_TEXT_RESULT_DEFAULT;
        } else {
            edtTextCopyLimited(e.text, e.defaultText);
            e.caret = sysUtf8CharCount(e.text);
        }
        e.column = 0;
        e.row = 0;
        sndPlay(SD_DECIDE);
        return;
    case EDT_ACT_LIST:
        e.result = EDT_TEXT_RESULT_LIST;
        e.row = 0;
        sndPlay(SD_DECIDE);
        return;
    default:
        // Action -1, given for a cell without a special key, selects no keyboard and so does
        // nothing.
        if (edtTextActionKeyboard(action) >= 0)
            switchKeyboard(edtTextActionKeyboard(action));
        return;
    }
}

void edtTextPressKey()
{
    TextEntry &e = g_edtText;
    if (e.column == 0) {
        edtTextSpecialKey(edtTextSpecialKeyAction(e.kind, e.row));
        return;
    }
    int32_t k = edtTextKeyIndex();
    if (k < 0 || k >= EDT_TEXT_KEYS)
        return;
    if (flag(EDT_KIND_LETTER_RESULT)) {
        if (!edtTextKeyUsable(k)) {
            sndPlay(SD_ERROR);
            return;
        }
        e.result = EDT_TEXT_RESULT_LETTER;
        g_edtTextState = EDT_TEXT_CONFIRMED;
        sndPlay(SD_DECIDE);
        return;
    }
    // Empty grid cells hold a space, so this also refuses the unlabelled keys.
    if (flag(EDT_KIND_BLANK_REFUSED) && std::strcmp(e.keys[k], " ") == 0) {
        sndPlay(SD_ERROR);
        return;
    }
    if (!edtTextInsert(e.keys[k], e.text)) {
        sndPlay(SD_ERROR);
        return;
    }
    e.caret++;
    sndPlay(SD_INPUT_02);
}

// Deletes while there is text, then moves the cursor to the quit key, then cancels. With "ab" and
// the cursor in the grid, the fourth press quits and brings the backup back.
void edtTextBack()
{
    TextEntry &e = g_edtText;
    bool letters = flag(EDT_KIND_LETTER_RESULT);
    if (!letters && e.text && e.text[0]) {
        edtTextDelete();
    } else if (e.column == 0 && e.row == EDT_TEXT_QUIT_ROW) {
        if (letters)
            e.result = EDT_TEXT_RESULT_QUIT;
        else if (e.backup)
            edtTextCopyLimited(e.text, e.backup);
        g_edtTextState = EDT_TEXT_CANCELLED;
    } else {
        e.column = 0;
        e.row = EDT_TEXT_QUIT_ROW;
    }
    sndPlay(SD_CANCEL);
}

// Unlike the finish special key, an unaccepted text is ignored without a cue, and result isn't
// touched.
void edtTextFinish()
{
    if (!edtTextAccepted())
        return;
    g_edtTextState = EDT_TEXT_CONFIRMED;
    playConfirm();
}

void edtTextInputBegin(int32_t kind, int32_t port, char *text, char *backup, const char *defaultText)
{
    TextEntry &e = g_edtText;
    const EdtTextKind *k = edtTextKind(kind);
    if (!k || !text) {
        g_edtTextState = EDT_TEXT_CANCELLED;   // nothing to edit: ends at once
        return;
    }
    e.kind = kind;
    // Set before the backup is made, because edtTextCopyLimited takes its limit from here.
    e.maxBytes = k->maxBytes;
    // Kind 1 is the letter kind, whose quit paths don't read the backup.
    if (kind != 1 && backup)
        edtTextCopyLimited(backup, text);
    // The caret starts after the text's last character for every kind, so
    // it never points past an earlier entry's text.
    e.caret = sysUtf8CharCount(text);
    e.keyboard = k->keyboard;
    e.port = port;
    // Only the pointers are kept, so the caller's buffers must outlive the entry.
    e.text = text;
    e.backup = backup;
    e.defaultText = defaultText;
    e.font = k->font;
    e.boxWidth = k->boxWidth;
    e.column = 1;
    e.row = 0;
    e.columnCount = k->columns;
    e.gridRows = edtTextKeyboardRows(e.keyboard);
    e.result = 0;
    // Marks the slots as unbound, so ending before the buttons are bound releases nothing.
    for (int32_t &b : e.bindings)
        b = -1;
    edtTextGridFill();
    g_edtTextState = EDT_TEXT_BEGIN;
}
