// The shared text decoder: characters, controls and escape items.
#include "prg/ui/text/txt_decode.h"

#include <cstring>

#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_charflags.h"

namespace {

// Each decoding call writes into this one object and returns its address, so the next call
// overwrites an item the caller still holds; uiTextDecodeSave makes a separate copy. Colour, font
// and spacing keep their last values until a reset, as an item writes just its own fields.
TextDecodeState state;
int32_t language;

// The item at p ends the string: used when its declared bytes meet a NUL.
const TextDecodeState *endHere()
{
    state.isGlyph = 0;
    state.kind = TXT_END;
    state.srcLength = 1;
    state.outLength = 1;
    return &state;
}

// 1 when bytes p[from..n-1] are all non-zero.
bool whole(const char *p, uint32_t from, uint32_t n)
{
    for (uint32_t i = from; i < n; i++)
        if (p[i] == 0)
            return false;
    return true;
}

void escColour(const char *arg, TextDecodeState *st);
void escFont(const char *arg, TextDecodeState *st);
void escSpacing(const char *arg, TextDecodeState *st);

struct EscapeEntry {
    char letter;
    uint8_t argBytes;
    int32_t slot;   // substitution slot, -1 for the others
    void (*handler)(const char *arg, TextDecodeState *st);
};

// A slot of 0-4 sends the item to uiEscSubst and needs no handler; slot -1 must have one, since
// uiEscDispatch calls it untested. argBytes must equal what the handler reads and adds to
// srcLength.
const EscapeEntry kEscapes[8] = {
    {'j', 1, 0, nullptr}, {'k', 1, 1, nullptr}, {'l', 1, 2, nullptr}, {'n', 1, 3, nullptr},
    {'o', 1, 4, nullptr}, {'c', 8, -1, escColour}, {'m', 3, -1, escFont}, {'w', 2, -1, escSpacing},
};

void escColour(const char *arg, TextDecodeState *st)
{
    // srcLength is already 2 here, for the control byte and the letter, so a colour escape takes
    // 10 bytes in all.
    st->srcLength += 8;
    st->kind = TXT_COLOUR;
    st->outLength = st->srcLength;
    st->red = uiHexByte(arg);
    st->green = uiHexByte(arg + 2);
    st->blue = uiHexByte(arg + 4);
    st->alpha = uiHexByte(arg + 6);
    st->colourSet = 1;
}

void escFont(const char *arg, TextDecodeState *st)
{
    st->srcLength += 3;
    st->kind = TXT_FONT;
    st->outLength = st->srcLength;
    // The three letters run straight on into the text, so they are copied out to gain a
    // terminating zero.
    char name[4] = {arg[0], arg[1], arg[2], 0};
    st->font = uint8_t(uiFontIndexByName(name));
}

void escSpacing(const char *arg, TextDecodeState *st)
{
    st->srcLength += 2;
    st->kind = TXT_SPACING;
    st->outLength = st->srcLength;
    // The byte is taken as signed: "fe" is 254 and becomes -2.
    st->spacing = int8_t(uiHexByte(arg));
}

}  // namespace

// Substitution results and slot callbacks live in txt_escape.cpp.
void uiEscSubst(int32_t slot, const char *arg, TextDecodeState *st);

uint32_t uiTextCharLength(uint8_t b)
{
    if (!(b & 0x80))
        return 1;
    uint32_t len = 2;
    uint32_t mask = 0x80;
    // Tests one more leading bit per pass: for 0xE3 the masks 0xC0 and 0xE0 match and 0xF0 does
    // not, so the length is 3. A byte 0x80-0xBF fails at once and keeps length 2.
    for (int n = 6; n >= 2; n--) {
        mask |= 1u << n;
        if ((b & mask) != mask)
            break;
        len = 8 - uint32_t(n);   // leading one bits
    }
    return len;
}

uint8_t uiHexByte(const char *two)
{
    auto nib = [](char c) -> uint8_t {
        if (c >= '0' && c <= '9')
            return uint8_t(c - '0');
        if (c >= 'a' && c <= 'f')
            return uint8_t(c - 'a' + 10);
        // Other characters count as 0, so "7g" gives 0x70.
        return 0;
    };
    return uint8_t(nib(two[0]) << 4 | nib(two[1]));
}

const TextDecodeState *uiTextDecodeChar(const char *p)
{
    uint32_t len = uiTextCharLength(uint8_t(p[0]));
    if (!whole(p, 1, len))
        return endHere();
    uint32_t key = 0;
    for (uint32_t i = 0; i < len; i++)
        key = key << 8 | uint8_t(p[i]);
    // kind keeps the value of the last control, so callers must test isGlyph before they look at
    // kind.
    state.isGlyph = 1;
    state.key = key;
    state.srcLength = uint8_t(len);
    state.outLength = uint8_t(len);
    return &state;
}

void uiEscDispatch(const char *letter, TextDecodeState *st)
{
    st->srcLength += 1;
    st->outLength = st->srcLength;
    for (const EscapeEntry &e : kEscapes) {
        if (e.letter != letter[0])
            continue;
        if (!whole(letter, 1, 1u + e.argBytes)) {
            endHere();
            return;
        }
        if (e.slot >= 0)
            uiEscSubst(e.slot, letter + 1, st);
        else
            e.handler(letter + 1, st);
        return;
    }
    st->kind = TXT_OTHER;   // a letter the table lacks: a two-byte item without effect
}

const TextDecodeState *uiTextDecodeControl(const char *p)
{
    state.isGlyph = 0;
    state.srcLength = 1;
    state.outLength = 1;
    switch (uint8_t(p[0])) {
    case 0:
        state.kind = TXT_END;
        break;
    case TXT_CTRL_NEWLINE:
        state.kind = TXT_NEWLINE;
        break;
    case TXT_CTRL_TAB:
        // A zero argument cannot be told from the end of the text, so a tab moves by -128 to 127
        // but not by 0.
        if (p[1] == 0)
            return endHere();
        state.kind = TXT_TAB;
        state.srcLength = state.outLength = 2;
        state.tabArgument = int8_t(p[1]);
        break;
    case TXT_CTRL_ESCAPE:
        if (p[1] == 0)
            return endHere();
        uiEscDispatch(p + 1, &state);
        break;
    default:
        state.kind = TXT_OTHER;
        break;
    }
    return &state;
}

const TextDecodeState *uiTextDecode(const char *p)
{
    // Where char is signed, lead bytes from 0x80 up would be negative without the cast and be
    // taken for controls.
    if (uint8_t(p[0]) < 0x20)
        return uiTextDecodeControl(p);
    return uiTextDecodeChar(p);
}

void uiTextDecodeReset(void)
{
    std::memset(&state, 0, sizeof state);
}

TextDecodeState *uiTextDecodeSave(TextDecodeState *dst)
{
    // The copy shares the substitute pointer, not its text, so a later escape that refills the
    // joined-buttons buffer changes what an earlier copy shows.
    if (!dst || dst == &state)
        return nullptr;
    *dst = state;
    return dst;
}

const TextDecodeState *uiTextDecodeState(void)
{
    return &state;
}

void uiLanguageSet(int32_t lang)
{
    language = lang;
    uiTextDecodeReset();
    uiEscReset();
    uiFontTableClear();
    uiCharFlagsReset();
}

int32_t uiLanguageGet(void)
{
    return language;
}
