// Team-plan texts: the text options of the text language, measuring and
// baking texts that must fit narrow cells, and word wrapping with the
// rules of spaced languages and of languages written without spaces.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/heap.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_object.h"

namespace {

enum : int32_t {
    LANG_NO_SPACE = 5,
    LANG_SMALL_FONT = 6,
    WINDOW = 9,           // bytes of text a character is read from
    CAPTION_BYTES = 128,
    KNOWN_LENGTHS = 3,    // the break moves back over at most this many characters
};

struct TextOptions {
    int32_t noSpace;
    int32_t font;
    char caption1[CAPTION_BYTES], caption2[CAPTION_BYTES];
};
// Until tpTextSetup has run, texts wrap by the rules of spaced languages in the wide font, and
// both captions are empty.
TextOptions s_text = {0, TP_FONT_WIDE, {}, {}};

// The byte length and advance of the character at s (0 at the end).
int32_t glyphAt(int32_t font, const char *s, int32_t *advance)
{
    // The window is zero-filled and copying stops at the end of the text, so the width lookup sees
    // a terminated string and nothing past the text is read.
    char window[WINDOW + 1] = {};
    for (int32_t i = 0; i < WINDOW && s[i]; i++)
        window[i] = s[i];
    uint8_t adv = 0;
    int32_t n = window[0] ? uiStrGlyphWidth(font, window, &adv) : 0;
    *advance = adv;
    return n;
}

bool isOneOf(const char *s, int32_t len, const char *const *set, size_t count)
{
    // Lengths are compared first, so a multi-byte mark matches only as a whole character.
    for (size_t i = 0; i < count; i++)
        if (int32_t(std::strlen(set[i])) == len && std::memcmp(s, set[i], size_t(len)) == 0)
            return true;
    return false;
}

// The marks a line of a no-space language never starts with, and those it
// never ends with.
const char *const kClosing[] = {")", "]", "}", ">", ",", ".", "?", "!", "」", "』", "】", "）", "｝", "〕",
                                "］", "｣", "〉", "》", "≫", "＞", "、", "。", "？", "！", "，", "．", "､", "｡"};
const char *const kOpening[] = {"(", "[", "{", "<", "「", "『", "【", "（", "｛", "〔", "［", "｢", "〈", "《", "≪", "＜"};
// The fixed counts catch a lost comma, which would silently join two neighbouring strings into
// one.
static_assert(sizeof kClosing / sizeof kClosing[0] == 28);
static_assert(sizeof kOpening / sizeof kOpening[0] == 16);

bool closingAt(int32_t font, const char *s)
{
    int32_t adv;
    int32_t n = glyphAt(font, s, &adv);
    return n > 0 && isOneOf(s, n, kClosing, std::size(kClosing));
}

bool isOpenBracket(char c) { return c == '(' || c == '['; }
bool isBreakAfter(char c) { return c == '-' || c == '/' || c == ')' || c == ']'; }
bool keepsBreak(char c) { return c == ')' || c == ']' || c == '.' || c == ','; }

}  // namespace

void tpTextSetup(int32_t language)
{
    // Language 5 wraps without spaces and uses the small font; language 6 uses the small font but
    // still wraps at spaces.
    s_text.noSpace = language == LANG_NO_SPACE;
    s_text.font = language == LANG_NO_SPACE || language == LANG_SMALL_FONT ? TP_FONT_SMALL : TP_FONT_WIDE;
    auto join = [](char *out, uint32_t a, uint32_t b) {
        const char *x = tpMsgText(a), *y = tpMsgText(b);
        // A text that is not found becomes an empty string, since a null must not reach %s. Longer
        // results are cut to 127 bytes and the terminator.
        std::snprintf(out, CAPTION_BYTES, "%s %s", x ? x : "", y ? y : "");
    };
    join(s_text.caption1, 0x670014, 0x670015);
    join(s_text.caption2, 0x670016, 0x670017);
}

int32_t tpTextWrapNoSpace() { return s_text.noSpace; }
int32_t tpTextFont() { return s_text.font; }
const char *tpCaptionJoined1() { return s_text.caption1; }
const char *tpCaptionJoined2() { return s_text.caption2; }

void tpTextFontScale(int32_t font, float out[2])
{
    const FontAlias *a = uiFontResolveAlias(font);
    bool scaled = a && a->kind == FONT_ALIAS_SCALED;
    out[0] = scaled ? a->scaleX : 1.0f;
    out[1] = scaled ? a->scaleY : 1.0f;
}

// Measures only up to the first newline, in advances before any font scaling, and returns the
// number of characters. With a null argument the width is left unwritten, so callers should preset
// it.
int32_t tpTextWidth(int32_t font, const char *text, int32_t *width)
{
    if (!text || !width)
        return 0;
    int32_t sum = 0, count = 0;
    for (const char *p = text; *p && *p != '\n';) {
        int32_t adv;
        int32_t n = glyphAt(font, p, &adv);
        if (n <= 0)
            break;
        sum += adv;
        count++;
        p += n;
    }
    *width = sum;
    return count;
}

UiBakedText *tpTextBake(int32_t font, int32_t maxWidth, int32_t maxHeight, const char *text, int32_t tightest)
{
    int32_t width = 0;
    int32_t chars = tpTextWidth(font, text, &width);
    int32_t spacing = 0;
    if (chars > 0 && width > maxWidth) {
        int32_t least = tightest > 0 ? 0 : tightest;
        // The division rounds down and the extra 1 makes up for it: a text 130 wide in a cell of
        // 100 with 20 characters gets -1 - 30 / 20 = -2, which takes off 40. With a tightest of -1
        // it stops at -1, and a positive tightest counts as 0, meaning no tightening.
        spacing = -1 - (width - maxWidth) / chars;
        if (spacing < least)
            spacing = least;
    }
    uiFontSetLetterSpacing(spacing);
    UiBakedText *b = uiTextBakeTexture(font, maxWidth, maxHeight, text);
    // The spacing is a setting of the font code and not of this text, so it is reset or later
    // texts would be tightened too.
    uiFontSetLetterSpacing(0);
    return b;
}

UiBakedText *tpTextBakeWrapped(int32_t font, int32_t width, int32_t maxHeight, const char *text)
{
    if (!text)
        return nullptr;
    if (width == 0)
        return uiTextBakeTexture(font, 0, maxHeight, text);
    // One byte more per line covers the newline or terminator each line ends with: "abc def"
    // broken after the space needs 7 + 2 = 9.
    uint32_t bytes = uint32_t(std::strlen(text)) + uint32_t(tpTextLineCount(font, text, width));
    char *buffer = static_cast<char *>(memAlloc(bytes));
    if (!buffer)
        return nullptr;
    tpTextWrap(font, buffer, text, int32_t(bytes), width);
    UiBakedText *b = uiTextBakeTexture(font, 0, maxHeight, buffer);
    memFree(buffer);
    return b;
}

// Returns where the next line starts, or null when the rest fits on this one. It also returns null
// when even the first character is too wide, as a break there would never advance.
const char *tpTextNextLine(int32_t font, const char *text, int32_t width)
{
    if (!text)
        return nullptr;
    float scale[2];
    tpTextFontScale(font, scale);
    const char *candidate = nullptr, *brk = nullptr, *p = text;
    int32_t lengths[KNOWN_LENGTHS] = {};   // [0] the character just before p
    int32_t lineWidth = 0;
    char prev = 0;
    while (*p) {
        int32_t adv;
        int32_t n = glyphAt(font, p, &adv);
        if (n <= 0)
            break;
        char c = *p;
        if (c == '\n')
            return p + 1;
        // A break after a space is noted before the width test, so a space that itself overflows
        // stays at the end of its line. An opening bracket is moved to the next line with what it
        // encloses, unless it starts the line or follows another bracket.
        if (c == ' ')
            candidate = p + 1;
        else if (isOpenBracket(c) && p != text && !isOpenBracket(prev))
            candidate = p;
        lineWidth += adv;
        if (float(lineWidth) * scale[0] > float(width)) {
            brk = p;
            break;
        }
        // Noted only after the character has been found to fit. In "a)." no break is allowed
        // between the bracket and the full stop.
        if (isBreakAfter(c) && !keepsBreak(p[n]))
            candidate = p + n;
        // Characters differ in byte length and cannot be stepped over backwards, so the last three
        // lengths are remembered for moving the break back.
        lengths[2] = lengths[1];
        lengths[1] = lengths[0];
        lengths[0] = n;
        prev = n == 1 ? c : 0;
        p += n;
    }
    if (!brk || brk == text)
        return nullptr;
    // A word longer than the line has no candidate and is cut where it overflows.
    if (!s_text.noSpace)
        return candidate ? candidate : brk;
    const char *at = brk;
    int32_t k = 0;
    // If the next line would start with "。", the character before it moves down as well. k runs on
    // into the second loop, so both together move at most three characters, and a length of 0
    // stops them at the start of the line.
    while (k < KNOWN_LENGTHS && lengths[k] && closingAt(font, at))
        at -= lengths[k++];
    while (k < KNOWN_LENGTHS && lengths[k] && isOneOf(at - lengths[k], lengths[k], kOpening, std::size(kOpening)))
        at -= lengths[k++];
    // A line moved back to nothing would never end: it keeps its break.
    return at > text ? at : brk;
}

int32_t tpTextLineCount(int32_t font, const char *text, int32_t width)
{
    if (!text)
        return 0;
    // An empty text still counts as one line.
    int32_t lines = 1;
    for (const char *p = tpTextNextLine(font, text, width); p; p = tpTextNextLine(font, p, width))
        lines++;
    return lines;
}

int32_t tpTextGetLine(int32_t font, char *buffer, const char *text, int32_t line, int32_t capacity, int32_t width)
{
    if (!buffer || capacity <= 0)
        return 0;
    if (capacity == 1) {
        buffer[0] = 0;
        return 1;
    }
    const char *start = text;
    for (int32_t i = 0; start && i < line; i++)
        start = tpTextNextLine(font, start, width);
    const char *end = start ? tpTextNextLine(font, start, width) : nullptr;
    int32_t len = start ? int32_t(end ? end - start : std::strlen(start)) : 0;
    // The newline is left out because tpTextWrap puts in its own separator.
    if (len > 0 && start[len - 1] == '\n')
        len--;
    if (len <= 0) {
        // An empty line, or one past the last, becomes a single space with its terminator; the
        // capacity is at least 2 here.
        std::memcpy(buffer, " ", 2);
        return 2;
    }
    if (len > capacity - 1)
        len = capacity - 1;
    std::memcpy(buffer, start, size_t(len));
    buffer[len] = 0;
    // The count includes the terminator.
    return len + 1;
}

int32_t tpTextWrap(int32_t font, char *buffer, const char *text, int32_t capacity, int32_t width)
{
    if (!buffer || !text || capacity <= 0)
        return 0;
    int32_t lines = tpTextLineCount(font, text, width), total = 0;
    for (int32_t n = 0; n < lines && total < capacity; n++) {
        int32_t r = tpTextGetLine(font, buffer + total, text, n, capacity - total, width);
        if (r <= 0)
            break;
        total += r;
        // The newline replaces the terminator just written: after "abc" r is 4 and buffer[3]
        // changes. Once the buffer is full this is skipped, so the terminator stays.
        if (n + 1 < lines && total < capacity)
            buffer[total - 1] = '\n';
    }
    return total;
}
