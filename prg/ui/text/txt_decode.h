// The one decoder of UI text strings.
//
// Strings are bytes in a UTF-8-style encoding (1-6 bytes per character from
// the lead byte; the glyph key is the character's bytes big-endian) plus
// controls: 0 end, 10 newline, 9 tab (one signed argument byte) and 17, an
// escape letter with its argument: j k l n o substitute a button picture or
// stick name, c sets a colour (8 hex digits RRGGBBAA), m a font (3 letters),
// w the letter spacing (2 hex digits, signed).  Every consumer walks a
// string with uiTextDecode and advances by srcLength until kind 0.
//
// Strings are cut by byte counts elsewhere, so an item whose declared
// length meets the terminating NUL ends the string there: nothing is ever
// read past the NUL.  Control bytes other than 0, 9, 10 and 17, and escape
// letters outside the table, are items without effect (kind 9).
#pragma once

#include <cstdint>

enum : uint32_t {
    TXT_END = 0,
    TXT_NEWLINE = 1,
    TXT_TAB = 2,
    TXT_COLOUR = 3,
    TXT_FONT = 4,
    TXT_SPACING = 5,
    TXT_LINESPACING = 6,
    TXT_SUBST = 8,
    TXT_OTHER = 9,
};

enum : uint8_t { TXT_CTRL_TAB = 0x09, TXT_CTRL_NEWLINE = 0x0A, TXT_CTRL_ESCAPE = 0x11 };

struct TextDecodeState {
    uint32_t isGlyph;            // 1 after a character, 0 after a control
    uint32_t kind;               // control kind (TXT_*)
    uint32_t key;                // glyph key of the last character
    uint8_t srcLength;           // bytes of the item in the string
    uint8_t outLength;           // bytes it produces (the substitute's length for kind 8)
    uint8_t colourSet;           // a colour escape was met since the reset
    const char *substitute;      // kind 8: the substituted string
    int8_t tabArgument;
    int8_t spacing;
    int8_t lineSpacing;
    uint8_t red, green, blue, alpha;
    uint8_t font;
};

// Decoding (into the one shared state, which is returned).
const TextDecodeState *uiTextDecode(const char *p);
const TextDecodeState *uiTextDecodeChar(const char *p);
const TextDecodeState *uiTextDecodeControl(const char *p);
void uiTextDecodeReset(void);
TextDecodeState *uiTextDecodeSave(TextDecodeState *dst);
const TextDecodeState *uiTextDecodeState(void);
// Length of a character from its lead byte (1-6).
uint32_t uiTextCharLength(uint8_t lead);
uint8_t uiHexByte(const char *two);

// Escapes.
typedef void (*UiEscCallback)(const char *arg, TextDecodeState *st);
void uiEscDispatch(const char *letter, TextDecodeState *st);
void uiEscSetCallback(int32_t slot, UiEscCallback cb);
void uiEscSetResult(const char *s, int32_t length);
void uiEscReset(void);
// The {length, string} of a button-glyph entry 0-19 (17-19 in the text
// language); null string for other entries.
const char *uiEscGetString(int32_t entry, int32_t *length);
// Installs the five substitution callbacks (j k l n o).
void uiEscInstallDefaults(void);

// The controller configuration that escapes l and n read: the game sets the
// user slot and gives a reader of that slot's 12 action bytes (null or a
// reader returning null: those escapes substitute nothing).
typedef const uint8_t *(*UiPadConfigReader)(int32_t userSlot);
void uiEscSetPadConfigReader(UiPadConfigReader reader);
void uiEscSetPadConfig(int32_t userSlot);
int32_t uiEscGetPadConfig(void);

// The UI kit's text language (5 = no word spaces).
enum : int32_t { UI_LANG_NO_SPACES = 5, UI_LANG_COUNT = 9 };
void uiLanguageSet(int32_t language);
int32_t uiLanguageGet(void);
