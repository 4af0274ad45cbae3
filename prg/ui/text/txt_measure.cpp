// Measuring plain strings without a text object: widest line, height,
// line count and the text of line k.
#include <cfloat>
#include <cstring>

#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/text/txt_object.h"

namespace {

// Finds line breaks, widest line and height for a string that has no text object of its own. A
// caller fills a Measure through measureInit, then sets maxWidth and wantLine itself, and measure
// picks the walk by language: measureNoSpaces decodes item by item, measureWrapped borrows the
// layout pass. Results come back in the same struct, with start and end left at -1 when the wanted
// line was not reached. The single-glyph queries skip all this and decode just the first item of
// their string.
struct Measure {
    const char *s;
    int32_t font;                // the real font
    float scaleX, scaleY;
    float maxWidth;
    int32_t wantLine;            // -1: all lines
    // Results.
    float widest, height;
    int32_t lines;
    int32_t start, end;          // bytes of the wanted line
};

// The scale is looked up with the font number as given, because m->font holds the resolved font
// and no longer tells which alias was asked for. maxWidth and wantLine stay unset here.
bool measureInit(Measure *m, const char *s, int32_t font)
{
    if (!s || !uiFontIsLoaded(font))
        return false;
    m->s = s;
    m->font = uiFontResolve(font);
    FontAlias *a = uiFontResolveAlias(font);
    bool scaled = a && a->kind == FONT_ALIAS_SCALED;
    m->scaleX = scaled ? a->scaleX : 1.0f;
    m->scaleY = scaled ? a->scaleY : 1.0f;
    m->widest = m->height = 0.0f;
    m->lines = 0;
    m->start = m->end = -1;
    return true;
}

float advanceOf(int32_t font, uint32_t key)
{
    const FontGlyph *g = uiFontGlyphOrFallback(uiFontGet(font), key);
    return g ? g->advance : 0.0f;
}

// Method N rules: any two characters may be split.
void measureNoSpaces(Measure *m)
{
    float lh = uiFontGetLineHeight(m->font) * m->scaleY;
    float ls = 0.0f, x = 0.0f;
    uint32_t prev = 0;
    int32_t line = 0;
    m->start = m->wantLine == 0 ? 0 : -1;
    uiTextDecodeReset();
    const char *p = m->s;
    for (;;) {
        const TextDecodeState *st = uiTextDecode(p);
        int32_t at = int32_t(p - m->s);
        bool newLine = false;
        if (st->isGlyph) {
            float w = advanceOf(m->font, st->key) * m->scaleX;
            // The x > 0 test keeps a character wider than the limit on its line instead of
            // breaking before it without end. With maxWidth 100, x 90, a 12 wide character and no
            // spacing, 102 exceeds 100: 90 is recorded as a width and the next line starts at 12.
            if (w + ls + x > m->maxWidth && x > 0.0f) {
                newLine = true;
                if (x > m->widest)
                    m->widest = x;
                x = w;   // the character begins the next line
            } else {
                if (uiIsLatinLetter(prev) && uiIsLatinLetter(st->key)) {
                    const char pair[3] = {char(prev), char(st->key), 0};
                    x += uiKernPair(m->font, pair);
                }
                x += w + ls;
            }
            prev = st->key;
        } else if (st->kind == TXT_END) {
            break;
        } else if (st->kind == TXT_NEWLINE) {
            newLine = true;
        } else if (st->kind == TXT_TAB) {
            x += st->tabArgument;
        } else if (st->kind == TXT_SPACING) {
            ls = st->spacing;
        }
        if (newLine) {
            // The line before this item (a newline belongs to its line).
            bool nl = !st->isGlyph;
            m->lines++;
            m->height += lh;
            if (line == m->wantLine)
                m->end = nl ? at + st->srcLength : at;
            line++;
            if (line == m->wantLine)
                m->start = nl ? at + st->srcLength : at;
            if (nl)
                x = 0.0f;
            prev = 0;
        }
        // Checked after each item, so a newline may clear x without losing the width of the line
        // it closes.
        if (x > m->widest)
            m->widest = x;
        p += st->srcLength;
    }
    // The last line has no break to count it, so it is added here; an empty string therefore
    // measures as one line.
    m->lines++;
    m->height += lh;
    if (line == m->wantLine)
        m->end = int32_t(p - m->s);
}

// Other languages: lay the string out in a temporary text of the real font.
void measureWrapped(Measure *m)
{
    UiText *t = uiTextNew(0, m->font, nullptr, m->s, nullptr);
    if (!t)
        return;
    uiTextSetBox(t, m->maxWidth, FLT_MAX);
    uiGlyphClipInit();
    // The layout results are those of the last layout run, so they are read straight after it,
    // before another text can be laid out.
    uiWrapLayoutForce(t);
    m->widest = uiLayoutWidest();
    m->height = uiLayoutHeight();
    m->lines = uiLayoutLines();
    int32_t a, b;
    if (m->wantLine >= 0 && uiWrapLineBounds(m->wantLine, &a, &b)) {
        m->start = a;
        m->end = b;
    }
    uiTextDestroy(t);
}

void measure(Measure *m)
{
    if (uiLanguageGet() == UI_LANG_NO_SPACES)
        measureNoSpaces(m);
    else
        measureWrapped(m);
}

}  // namespace

char *uiStrGetLine(const char *s, char *buffer, uint32_t bufferSize, int32_t font, int32_t line, uint16_t maxWidth)
{
    Measure m;
    if (!buffer || bufferSize == 0 || line < 0 || !measureInit(&m, s, font))
        return nullptr;
    m.maxWidth = maxWidth;
    m.wantLine = line;
    measure(&m);
    int32_t len = int32_t(std::strlen(s));
    // start is still -1 when the string has fewer lines than asked for. A start equal to len is
    // accepted and gives an empty string, as for the line after a final newline.
    if (m.start < 0 || m.start > len)
        return nullptr;
    int32_t end = m.end < m.start ? m.start : m.end > len ? len : m.end;
    uint32_t n = uint32_t(end - m.start);
    // A longer line is cut to leave room for the terminator: a 10 byte line in an 8 byte buffer
    // yields 7 bytes and the zero.
    if (n >= bufferSize)
        n = bufferSize - 1;
    std::memcpy(buffer, s + m.start, n);
    buffer[n] = 0;
    return buffer;
}

int32_t uiStrCountLines(const char *s, int32_t font, uint16_t maxWidth)
{
    Measure m;
    if (!measureInit(&m, s, font))
        return 0;
    m.maxWidth = maxWidth;
    m.wantLine = -1;
    measure(&m);
    return m.lines;
}

float uiStrWidth(const char *s, int32_t font)
{
    Measure m;
    if (!measureInit(&m, s, font))
        return 0.0f;
    m.maxWidth = FLT_MAX;
    m.wantLine = -1;
    measure(&m);
    return m.widest;
}

float uiStrHeight(const char *s, int32_t font, float maxWidth)
{
    Measure m;
    if (!measureInit(&m, s, font))
        return 0.0f;
    m.maxWidth = maxWidth;
    m.wantLine = -1;
    measure(&m);
    return m.height;
}

namespace {

int32_t glyphMetric(int32_t font, const char *s, uint8_t *out, bool height)
{
    if (out)
        *out = 0;
    if (!s)
        return 0;
    uiTextDecodeReset();
    const TextDecodeState *st = uiTextDecode(s);
    int32_t len = st->srcLength;
    uint32_t key = st->isGlyph ? st->key : 0;
    // A substitution is measured by the first glyph of its replacement text, but len stays the
    // length of the code in s, so a caller can step through s by the return value. That length is
    // returned even when no metric is found and *out stays 0.
    if (!st->isGlyph && st->kind == TXT_SUBST && st->substitute && st->substitute[0]) {
        const char *sub = st->substitute;
        uiTextDecodeReset();
        const TextDecodeState *s2 = uiTextDecode(sub);
        key = s2->isGlyph ? s2->key : 0;
    }
    if (!key || !uiFontIsLoaded(font))
        return len;
    const FontGlyph *g = uiFontGlyphOrFallback(uiFontGet(font), key);
    if (g && out)
        *out = height ? g->height : g->advance;
    return len;
}

}  // namespace

int32_t uiStrGlyphWidth(int32_t font, const char *s, uint8_t *out)
{
    return glyphMetric(font, s, out, false);
}

int32_t uiStrGlyphHeight(int32_t font, const char *s, uint8_t *out)
{
    return glyphMetric(font, s, out, true);
}
