// Inside the text entry: the kinds' table, the keyboards, the editing
// rules and the button handlers (shared by its files and its tests).
#pragma once

#include <cstdint>

#include "prg/edit/edt_text.h"

enum : int32_t {
    EDT_TEXT_MAX_ACTIONS = 9,
    EDT_TEXT_KEYBOARDS = 10,
    // When a kind takes a text as finished.
    EDT_ACCEPT_ALWAYS = 0,
    EDT_ACCEPT_NON_SPACE = 1,     // not empty, one byte at least other than a space
    EDT_ACCEPT_THREE_BYTES = 2,
    // Kind flags.
    EDT_KIND_ROW7_VARIANT = 1,    // keyboard 5's row 7 without the middle dot
    EDT_KIND_BLANK_REFUSED = 2,
    EDT_KIND_SILENT_CONFIRM = 4,
    EDT_KIND_LETTER_RESULT = 8,   // a letter key answers a result instead of typing
    EDT_KIND_LETTERING = 16,      // measured as kit lettering, not in the kind's font
    // Special-key actions.
    EDT_ACT_FINISH = 0,
    EDT_ACT_QUIT = 1,
    EDT_ACT_KATAKANA = 2,
    EDT_ACT_HIRAGANA = 3,
    EDT_ACT_SYMBOLS = 6,
    EDT_ACT_LATIN = 7,
    EDT_ACT_ACCENTED = 9,
    EDT_ACT_CARET_LEFT = 10,
    EDT_ACT_CARET_RIGHT = 11,
    EDT_ACT_DELETE = 12,
    EDT_ACT_DEFAULT = 13,
    EDT_ACT_LIST = 14,
    EDT_ACT_CAPITALS5 = 15,
    EDT_ACT_SMALL5 = 16,
    EDT_TEXT_LETTERING_LIMIT = 230,
    EDT_TEXT_LETTER_KEYS = 26,    // A to Z on keyboard 5
    EDT_TEXT_QUIT_ROW = 1,
};

struct EdtTextKind {
    int8_t keyboard;
    int8_t maxBytes;
    int8_t font;
    int8_t accept;
    int16_t boxWidth;
    int8_t maxChars;              // 0: no limit of characters
    int8_t columns;
    int8_t actionCount;
    int8_t actions[EDT_TEXT_MAX_ACTIONS];
    uint8_t flags;
    int8_t layoutFrame;           // frame of the screen's many-frame animations
};

const EdtTextKind *edtTextKind(int32_t kind);   // null out of range
// Rows of a keyboard type (0 for a type that has no keyboard).
int32_t edtTextKeyboardRows(int32_t keyboard);
// The keyboard a switching action selects, or -1.
int32_t edtTextActionKeyboard(int32_t action);

// Editing.
// Byte offset of character n of a UTF-8 text (its length past its end).
int32_t edtTextByteOf(const char *text, int32_t n);
float edtTextPixelWidth(int32_t font, const char *text);
int32_t edtTextAccepted();
int32_t edtTextInsert(const char *key, char *text);
int32_t edtTextDelete();
void edtTextCopyLimited(char *dst, const char *src);
void edtTextSpecialKey(int32_t action);
void edtTextPressKey();
void edtTextBack();
void edtTextFinish();
void edtTextCaretMove(int32_t step);
void edtTextColumnMove(int32_t step);
void edtTextRowMove(int32_t step);
int32_t edtTextRowsOf(int32_t column);
// The grid key under the cursor (-1 on the special column).
int32_t edtTextKeyIndex();
// 1 when a kind-1 entry takes the grid key at index k.
int32_t edtTextKeyUsable(int32_t k);

// The keyboard screen's text of table entry n (0-112), null when none.
struct UiSpriteAttach;
UiSpriteAttach *edtTextScreenText(int32_t n);
// The keyboard screen's caret, null until it is drawn.
struct UiText;
UiText *edtTextScreenCaret();
