// Edit mode's text entry: one on-screen keyboard for every text field of
// the game.  A caller names a text kind (0-14), passes the buffer to edit
// and a default text, and calls edtTextInput once per frame until it
// answers confirmed (1) or cancelled (2); a cancel puts the text back as it
// was.  Callers that draw their own keyboard screen use the lower-level
// operations below and watch the entry state.  One entry runs at a time;
// main thread only.
#pragma once

#include <cstdint>

enum : int32_t {
    EDT_TEXT_KINDS = 15,
    EDT_TEXT_KEYS = 100,          // 10 x 10 keys of the grid, row-major
    EDT_TEXT_KEY_BYTES = 4,       // a UTF-8 character and a zero
    EDT_TEXT_GRID_COLUMNS = 10,
    EDT_TEXT_BINDINGS = 14,
    EDT_TEXT_MAX_BYTES = 61,      // the largest limit of any kind
    // Entry states.
    EDT_TEXT_BEGIN = 0,
    EDT_TEXT_LOADING = 1,
    EDT_TEXT_BINDING = 2,
    EDT_TEXT_RUNNING = 3,
    EDT_TEXT_CONFIRMED = 4,
    EDT_TEXT_CANCELLED = 5,
    // What edtTextInput answers.
    EDT_TEXT_RUN = 0,
    EDT_TEXT_DONE = 1,
    EDT_TEXT_QUIT = 2,
    // Results of kind 1 (the call-name page).
    EDT_TEXT_RESULT_FINISH = 1,
    EDT_TEXT_RESULT_QUIT = 2,
    EDT_TEXT_RESULT_LIST = 3,
    EDT_TEXT_RESULT_DEFAULT = 4,
    EDT_TEXT_RESULT_LETTER = 5,
    // Layouts: the keyboard screen and the key cursor.
    EDT_TEXT_LAYOUT = 0x1011f,
    EDT_TEXT_CURSOR_LAYOUT = 0x10114,
};

struct TextEntry {
    int32_t kind;
    int32_t keyboard;             // keyboard type 0-9
    int32_t port;                 // the controller that types
    int32_t maxBytes;             // buffer bytes, the terminator included
    char *text;                   // the caller's buffer, UTF-8
    char *backup;                 // may be null
    const char *defaultText;
    int32_t font;
    int32_t boxWidth;             // pixels
    int32_t column;               // 0 the special keys, 1 to columnCount the grid
    int32_t columnCount;
    int32_t row;
    int32_t gridRows;
    int32_t caret;                // in characters; 0 before the first one
    int32_t result;               // kind 1 only
    int32_t bindings[EDT_TEXT_BINDINGS];   // -1 unbound
    char keys[EDT_TEXT_KEYS][EDT_TEXT_KEY_BYTES];
};

extern TextEntry g_edtText;
extern int32_t g_edtTextState;

// One frame of the whole entry: 0 running, 1 confirmed, 2 cancelled.
int32_t edtTextInput(int32_t kind, int32_t port, char *text, const char *defaultText);

// The lower-level operations.
void edtTextInputBegin(int32_t kind, int32_t port, char *text, char *backup, const char *defaultText);
void edtTextInputBindKeys();
void edtTextInputUnbindKeys();
void edtTextInputScreen(int32_t on);
void edtTextInputHelpBar();
void edtTextInputEnd();
void edtTextGridFill();
void edtTextCaretDraw();
void edtTextCaretFree();
void edtTextKeyCursorDraw();
void edtTextKeyCursorFree();
uint32_t edtTextKeyLabelMsg(int32_t action);
int32_t edtTextSpecialKeyCount(int32_t kind);
int32_t edtTextSpecialKeyAction(int32_t kind, int32_t index);   // -1 out of range
// A 16-byte copy of the text with "_" shown as a space.
void edtTextUnderscoreToSpace(const char *text, char out[16]);

// The render-state pair that edit pages drawing keyboards over 3D
// previews bracket their depths with.
void edtBlendBracketCreate();
void edtBlendBracketFree();
