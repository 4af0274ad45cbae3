// Text layout: word wrapping (method W) for languages written with spaces,
// line filling (method N) for the language without them, alignment,
// fit-width squeezing, spacing, kerning, culling and the screen transform.
#include <cfloat>
#include <cmath>
#include <cstring>

#include "prg/ui/text/font_table.h"
#include "prg/ui/text/glyph_cache.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/text/txt_object.h"
#include "core/heap.h"

namespace {

enum : uint8_t { TOK_CONTROL = 0, TOK_WORD = 1, TOK_SPACE = 2 };
enum : uint8_t { SEG_RUN = 0, SEG_SPACE = 1, SEG_NEWLINE = 2 };
// A token marked LINE_START opens a line; LINE_DROPPED marks a space run swallowed by a line
// break.
enum : uint8_t { LINE_START = 1, LINE_DROPPED = 2 };
enum : int32_t { MAX_LINE_BOUNDS = 256 };

// A stretch of equal characters (a word or a space run) or one control. first and last are null
// when no glyph nodes belong to it. For controls, kind holds a code from controlKind, and width is
// non-zero for tabs alone.
struct TextToken {
    int32_t start, end;          // byte offsets in the string
    GlyphNode *first, *last;
    float spacing, lineSpacing;
    float width;
    uint8_t type, kind, lineStart;
};

// The unit that line breaking moves as a whole: lines break between segments, not inside one. A
// dropped segment lies between two lines and belongs to neither.
struct WrapSegment {
    int32_t first, last;         // token indexes
    float width;
    uint8_t type;
    uint8_t dropped;
};

// width sums the line's segments, less a trailing space run once breakLines is done. wordWidth and
// spaceCount serve justified lines.
struct WrapLine {
    int32_t firstSeg, lastSeg;
    float width, wordWidth;
    int32_t spaceCount;
};

// Both methods write here, and a later layout of another text replaces the values, so they must be
// read before that. lineStart has one entry more than MAX_LINE_BOUNDS for the end of the last
// recorded line.
struct Results {
    float widest, height;
    int32_t lines;
    int32_t lineStart[MAX_LINE_BOUNDS + 1];
    int32_t boundCount;
} results;

// Keys have the decoder's form, the character's bytes big-endian. The size must match the list:
// entries left over would be 0 and match key 0.
const uint32_t kNoLineStart[24] = {
    '!', ')', ',', '.', '?',
    0xE38081, 0xE38082,                                       // 、 。
    0xE38183, 0xE38185, 0xE38187, 0xE381A3, 0xE38283, 0xE38285, 0xE38287,   // ぃ ぅ ぇ っ ゃ ゅ ょ
    0xE3829B, 0xE3829C,                                       // ゛ ゜
    0xE382A3, 0xE382A5, 0xE382A7, 0xE382A9, 0xE383A3, 0xE383A5, 0xE383A7,   // ィ ゥ ェ ォ ャ ュ ョ
    0xE383BC,                                                 // ー
};

bool noLineStart(uint32_t key)
{
    for (uint32_t k : kNoLineStart)
        if (k == key)
            return true;
    return false;
}

bool outlined(const UiText *t)
{
    return t->outlineStyle != 0;
}

// t->font must be set; a font without data gives height 0.
float lineHeightOf(const UiText *t)
{
    const FontHeader *h = t->font->data.get();
    return (h ? h->lineHeight : 0) * t->scaleY;
}

float advanceOf(const GlyphNode *n)
{
    return n->cell ? n->cell->advance : 0.0f;
}

// A prev of 0 stands for no character before this one. The result goes onto the pen as it is,
// without scaleX.
float kernBefore(const UiText *t, uint32_t prev, uint32_t key)
{
    if (!uiIsLatinLetter(prev) || !uiIsLatinLetter(key))
        return 0.0f;
    const char pair[3] = {char(prev), char(key), 0};
    return uiKernPair(t->fontIndex, pair);
}

// Places a glyph's quad at (x, y) with its cell's size times the scale.
void placeQuad(const UiText *t, GlyphNode *n, float x, float y, bool space)
{
    float w, h;
    if (space) {
        // A space takes its advance as width, so its quad covers the gap it makes in the line.
        w = advanceOf(n) * t->scaleX;
        h = (n->cell ? n->cell->height : 0) * t->scaleY;
    } else {
        w = uiGlyphCellWidth(n->cell) * t->scaleX;
        h = uiGlyphCellHeight(n->cell) * t->scaleY;
    }
    const float r[4] = {x, y, w, h};
    uiGlyphSetCorners(n, r);
}

// The squeeze scales the shifted position, not just the glyph, so a whole line shrinks towards x
// 0: dx 10 and corner 30 at squeeze 0.5 give 20. Heights are not squeezed.
void moveNode(GlyphNode *n, float dx, float squeeze, float top)
{
    for (int i = 0; i < 4; i++) {
        n->corners[i][0] = (dx + n->corners[i][0]) * squeeze;
        n->corners[i][1] = top + n->corners[i][1];
    }
}

// Culling and the screen transform of every placed glyph.
void finishGlyphs(UiText *t, GlyphNode *from, GlyphNode *to)
{
    const float offset[4] = {t->x, t->y, t->depth, 0.0f};
    for (GlyphNode *n = from; n; n = n->next) {
        // Glyphs the layout did not mark visible are skipped here, so the visible flags must be
        // set before this runs. A null `to` goes on to the end of the list.
        if (n->visible && uiGlyphInClip(n, offset))
            uiTransformVerts(n->device, n->corners, offset, 4);
        else
            n->visible = 0;
        if (n == to)
            break;
    }
}

// --- method W -----------------------------------------------------------------------

struct Wrap {
    TextToken *tokens = nullptr;
    WrapSegment *segs = nullptr;
    WrapLine *lines = nullptr;
    int32_t tokenCount = 0, segCount = 0, lineCount = 0;
};

// The end counts as an item too: "ab" gives 3. An item makes at most one token, a token at most
// one segment and a segment at most one line, so this count is large enough for all three arrays
// of Wrap.
int32_t countItems(const char *s)
{
    int32_t n = 1;
    uiTextDecodeReset();
    for (const char *p = s;; n++) {
        const TextDecodeState *st = uiTextDecode(p);
        if (!st->isGlyph && st->kind == TXT_END)
            break;
        p += st->srcLength;
    }
    return n;
}

void wrapFree(Wrap *w)
{
    memFree(w->tokens);
    memFree(w->segs);
    memFree(w->lines);
    *w = Wrap{};
}

uint8_t controlKind(uint32_t kind)
{
    switch (kind) {
    case TXT_NEWLINE: return 1;
    case TXT_TAB: return 2;
    case TXT_SPACING: return 5;
    case TXT_LINESPACING: return 6;
    // Colours, fonts, substitutions and the end get 9, which no later step acts on; they take no
    // width.
    default: return 9;
    }
}

// Step 1: tokens, with each word's and space run's glyphs placed from pen 0.
void buildTokens(UiText *t, Wrap *w)
{
    float ls = t->letterSpacing;
    GlyphNode *node = t->first;
    TextToken *cur = nullptr;
    float pen = 0.0f;
    uint32_t prevKey = 0;
    bool lastWasNewline = false;
    uiTextDecodeReset();
    for (const char *p = t->string;;) {
        const TextDecodeState *st = uiTextDecode(p);
        int32_t at = int32_t(p - t->string);
        if (st->isGlyph) {
            uint8_t type = st->key == 0x20 ? TOK_SPACE : TOK_WORD;
            // A change between word and space, or a control, starts a new token. Its pen and
            // kerning start afresh, so glyph positions are relative to the token until placeLines
            // shifts them.
            if (!cur || cur->type != type) {
                cur = &w->tokens[w->tokenCount++];
                *cur = TextToken{};
                cur->type = type;
                cur->start = at;
                pen = 0.0f;
                prevKey = 0;
            }
            // Nodes are used up one per character, in step with the string. When they run out,
            // further characters still extend the token's byte range but add no width.
            if (node) {
                if (type == TOK_WORD)
                    pen += kernBefore(t, prevKey, st->key);
                placeQuad(t, node, pen, 0.0f, type == TOK_SPACE);
                pen += (advanceOf(node) + ls) * t->scaleX;
                if (!cur->first)
                    cur->first = node;
                cur->last = node;
                node = node->next;
            }
            prevKey = st->key;
            cur->width = pen;
            cur->end = at + st->srcLength;
            lastWasNewline = false;
        } else {
            cur = nullptr;
            // The end makes a token just after a newline, so "ab\n" has two lines. If another item
            // follows the newline, that item already opens the last line.
            if (st->kind == TXT_END && !lastWasNewline)
                break;
            TextToken &k = w->tokens[w->tokenCount++];
            k = TextToken{};
            k.type = TOK_CONTROL;
            k.kind = controlKind(st->kind);
            k.start = at;
            k.end = at + st->srcLength;
            if (st->kind == TXT_TAB)
                k.width = st->tabArgument;
            else if (st->kind == TXT_SPACING)
                ls = k.spacing = st->spacing;
            else if (st->kind == TXT_LINESPACING)
                k.lineSpacing = st->lineSpacing;
            if (st->kind == TXT_END)
                break;   // the empty last line after a final newline
            lastWasNewline = st->kind == TXT_NEWLINE;
        }
        p += st->srcLength;
    }
}

// Step 2: segments alternate between runs of tokens that are neither space
// runs nor newlines, and single space-run or newline tokens.
void buildSegments(Wrap *w)
{
    WrapSegment *cur = nullptr;
    for (int32_t i = 0; i < w->tokenCount; i++) {
        const TextToken &k = w->tokens[i];
        uint8_t type = k.type == TOK_SPACE ? SEG_SPACE : (k.type == TOK_CONTROL && k.kind == 1) ? SEG_NEWLINE : SEG_RUN;
        // A control inside a word does not allow a break: "ab", a colour and "cd" are three tokens
        // but one run. Space runs and newlines close their segment at once.
        if (type != SEG_RUN || !cur || cur->type != SEG_RUN) {
            cur = &w->segs[w->segCount++];
            *cur = WrapSegment{i, i, 0.0f, type, 0};
        }
        cur->last = i;
        cur->width += k.width;
        if (type != SEG_RUN)
            cur = nullptr;
    }
}

// Step 3: lines.
void breakLines(const UiText *t, Wrap *w)
{
    bool fit = t->alignH & TXT_ALIGN_FIT;
    bool prevNewline = false, pendingBreak = false;
    WrapLine *line = nullptr;
    for (int32_t s = 0; s < w->segCount; s++) {
        WrapSegment &seg = w->segs[s];
        bool need = false;
        if (line) {
            // With TXT_ALIGN_FIT lines end at newlines alone and are squeezed later. Otherwise a
            // segment that would pass the box width starts a new line; one wider than the box gets
            // a line to itself and sticks out.
            need = prevNewline || pendingBreak || (!fit && line->width + seg.width > t->boxWidth);
            // Spaces at a break would indent the next line, so they are left out of both lines.
            // This also drops spaces right after a newline, but not those at the start of the
            // text, where no line is open yet.
            if (need && seg.type == SEG_SPACE && !pendingBreak) {
                seg.dropped = 1;
                w->tokens[seg.first].lineStart = LINE_DROPPED;
                pendingBreak = true;   // the break moves to the next segment
                prevNewline = false;
                continue;
            }
        }
        if (!line || need) {
            line = &w->lines[w->lineCount++];
            *line = WrapLine{s, s, 0.0f, 0.0f, 0};
            w->tokens[seg.first].lineStart = LINE_START;
            pendingBreak = false;
        }
        line->lastSeg = s;
        line->width += seg.width;
        if (seg.type == SEG_RUN && w->tokens[seg.first].type == TOK_WORD)
            line->wordWidth += seg.width;
        if (seg.type == SEG_SPACE)
            line->spaceCount++;
        prevNewline = seg.type == SEG_NEWLINE;
    }
    // Taken before the trimming below, so a trailing space run that still fitted counts in the
    // widest line.
    results.widest = 0.0f;
    for (int32_t i = 0; i < w->lineCount; i++)
        if (w->lines[i].width > results.widest)
            results.widest = w->lines[i].width;
    // Trailing spaces must not shift centred or right-aligned lines. In a box of 100, a word of
    // 60, a space of 5 and a word of 50 break before the second word; the first line goes from
    // width 65 to 60 and from one space to none.
    for (int32_t i = 0; i < w->lineCount; i++) {
        WrapLine &l = w->lines[i];
        const WrapSegment &last = w->segs[l.lastSeg];
        if (last.type == SEG_SPACE && !last.dropped) {
            l.width -= last.width;
            l.spaceCount--;
        }
    }
}

// Step 4: places every line.
void placeLines(UiText *t, Wrap *w)
{
    float lh = lineHeightOf(t);
    float advance = lh + t->lineSpacing;
    // Uses the text's own line spacing; a line-spacing control met below changes the step between
    // lines, not this total.
    float total = float(w->lineCount) * advance;
    float y0 = t->alignV == TXT_VALIGN_CENTRE ? (t->boxHeight - total) * 0.5f
               : t->alignV == TXT_VALIGN_BOTTOM ? t->boxHeight - total : 0.0f;
    if (outlined(t))
        y0 -= 2.0f;
    float yOffset = y0;
    // Lines start on a whole unit, while yOffset keeps the fraction for the height. Three lines of
    // 20 centred in a box of 100 start at 20 and give height 80 - 20 = 60.
    float top = std::floor(y0);
    uint8_t align = t->alignH & 0x0F;
    bool fit = t->alignH & TXT_ALIGN_FIT;
    results.boundCount = 0;
    for (int32_t i = 0; i < w->lineCount; i++) {
        WrapLine &l = w->lines[i];
        if (i > 0)
            top += advance;
        // Lines past the 256th are still placed but get no bounds of their own; the last recorded
        // line then reaches to the end of the text.
        if (results.boundCount < MAX_LINE_BOUNDS)
            results.lineStart[results.boundCount++] = w->tokens[w->segs[l.firstSeg].first].start;
        // A gap below 0 means that spaces keep their own width; this also covers words wider than
        // the box. With box 200, word width 150 and 5 spaces the gap is 10. A fitted line that is
        // not too wide is aligned like any other.
        float squeeze = 1.0f, x = 0.0f, gap = -1.0f;
        if (fit && t->boxWidth < l.width && l.width > 0.0f)
            squeeze = t->boxWidth / l.width;
        else if (align == TXT_ALIGN_CENTRE)
            x = (t->boxWidth - l.width) * 0.5f;
        else if (align == TXT_ALIGN_RIGHT)
            x = t->boxWidth - l.width;
        else if (align == TXT_ALIGN_JUSTIFY && l.spaceCount > 0)
            gap = (t->boxWidth - l.wordWidth) / float(l.spaceCount);
        if (outlined(t))
            x -= 2.0f;
        x = std::floor(x);
        for (int32_t s = l.firstSeg; s <= l.lastSeg; s++) {
            const WrapSegment &seg = w->segs[s];
            for (int32_t k = seg.first; k <= seg.last; k++) {
                TextToken &tok = w->tokens[k];
                if (tok.type == TOK_CONTROL) {
                    if (tok.kind == 2)
                        x += tok.width;
                    else if (tok.kind == 6)
                        advance = lh + tok.lineSpacing;
                    continue;
                }
                for (GlyphNode *n = tok.first; n; n = n == tok.last ? nullptr : n->next) {
                    moveNode(n, x, squeeze, top);
                    // Dropped spaces are not reached by this loop, so they stay hidden when
                    // uiTextLayout has cleared the flags.
                    n->visible = 1;
                }
                // x moves on in unsqueezed widths, as moveNode applies the squeeze to the sum.
                x += tok.type == TOK_SPACE && gap >= 0.0f ? gap : tok.width;
            }
        }
    }
    // The end of the last line: the end of its last token.
    if (w->lineCount && w->tokenCount)
        results.lineStart[results.boundCount] = w->tokens[w->tokenCount - 1].end;
    results.lines = w->lineCount;
    results.height = w->lineCount ? top + advance - yOffset : 0.0f;
}

// If an allocation fails, nothing is placed and the results keep their former values. The arrays
// need no clearing, as the steps reset each entry when they take it.
void wrapRun(UiText *t)
{
    Wrap w;
    int32_t items = countItems(t->string);
    w.tokens = static_cast<TextToken *>(memAlloc(uint32_t(items) * sizeof(TextToken)));
    w.segs = static_cast<WrapSegment *>(memAlloc(uint32_t(items) * sizeof(WrapSegment)));
    w.lines = static_cast<WrapLine *>(memAlloc(uint32_t(items) * sizeof(WrapLine)));
    if (w.tokens && w.segs && w.lines) {
        buildTokens(t, &w);
        buildSegments(&w);
        breakLines(t, &w);
        placeLines(t, &w);
        finishGlyphs(t, t->first, nullptr);
    }
    wrapFree(&w);
}

// --- method N -----------------------------------------------------------------------

struct Flow {
    UiText *t;
    float top, widest;
    int32_t lines;
};

// The glyphs already stand at their line's y, so they move in x alone. TXT_ALIGN_JUSTIFY has no
// case here and leaves the line at the left. A blank line passes null nodes and does nothing.
void flowAlignLine(Flow *f, GlyphNode *first, GlyphNode *last, float width)
{
    UiText *t = f->t;
    uint8_t align = t->alignH & 0x0F;
    float squeeze = 1.0f, dx = 0.0f;
    if ((t->alignH & TXT_ALIGN_FIT) && t->boxWidth < width && width > 0.0f)
        squeeze = t->boxWidth / width;
    else if (align == TXT_ALIGN_CENTRE)
        dx = (t->boxWidth - width) * 0.5f;
    else if (align == TXT_ALIGN_RIGHT)
        dx = t->boxWidth - width;
    if (outlined(t))
        dx -= 2.0f;
    dx = std::floor(dx);
    for (GlyphNode *n = first; n; n = n == last ? nullptr : n->next)
        moveNode(n, dx, squeeze, 0.0f);
}

// Fills one line per outer pass and decides before each glyph whether it still fits. Lines are
// aligned in x as they end, but in y after the loop, when their number is known.
void flowRun(UiText *t)
{
    Flow f = {t, 0.0f, 0.0f, 0};
    bool fit = t->alignH & TXT_ALIGN_FIT;
    float ls = t->letterSpacing, lineSp = t->lineSpacing, lh = lineHeightOf(t);
    GlyphNode *node = t->first;
    const char *p = t->string;
    bool done = false;
    results.boundCount = 0;
    uiTextDecodeReset();
    while (!done) {
        // pen is where the next quad goes; width is the same sum without kerning and serves
        // breaking and alignment.
        float pen = 0.0f, width = 0.0f;
        GlyphNode *lineFirst = nullptr, *lineLast = nullptr;
        uint32_t prevKey = 0;
        if (results.boundCount < MAX_LINE_BOUNDS)
            results.lineStart[results.boundCount++] = int32_t(p - t->string);
        for (;;) {
            const TextDecodeState *st = uiTextDecode(p);
            if (!st->isGlyph) {
                if (st->kind == TXT_END) {
                    done = true;
                    break;
                }
                // Stepping past the item first makes a newline belong to the line it ends. A
                // newline at the end of the text still opens one more, empty line.
                p += st->srcLength;
                if (st->kind == TXT_NEWLINE)
                    break;
                if (st->kind == TXT_TAB) {
                    pen += st->tabArgument;
                    width += st->tabArgument;
                } else if (st->kind == TXT_SPACING) {
                    ls = st->spacing;
                } else if (st->kind == TXT_LINESPACING) {
                    lineSp = st->lineSpacing;
                }
                continue;
            }
            if (!node)
                break;
            float adv = advanceOf(node);
            const char *next = p + st->srcLength;
            bool nextIsChar = uint8_t(next[0]) >= 0x20;
            // The first glyph of a line is placed even if it is wider than the box; otherwise the
            // line would break without moving on and the loop would not end.
            bool empty = lineFirst == nullptr;
            if (!fit && !empty) {
                GlyphNode *nn = node->next;
                // When the next character may not start a line, this glyph must fit together with
                // it or both move down. At width 70 in a box of 100, two advances of 20 make 110,
                // so the line ends here although this glyph alone would fit. A control in between
                // turns the rule off.
                if (nn && nextIsChar && noLineStart(nn->key) &&
                    (advanceOf(nn) + adv + 2.0f * ls) * t->scaleX + width > t->boxWidth)
                    break;
                if ((adv + ls) * t->scaleX + width > t->boxWidth)
                    break;
            }
            pen += kernBefore(t, prevKey, st->key);
            placeQuad(t, node, pen, f.top, st->key == 0x20);
            node->visible = 1;
            pen += (adv + ls) * t->scaleX;
            width += (adv + ls) * t->scaleX;
            prevKey = st->key;
            lineFirst = lineFirst ? lineFirst : node;
            lineLast = node;
            node = node->next;
            p = next;
        }
        if (width > f.widest)
            f.widest = width;
        flowAlignLine(&f, lineFirst, lineLast, width);
        f.lines++;
        // A line-spacing control takes effect from the line after the one it stands in.
        f.top += lh + lineSp;
        // The missing node ended the line without moving p, so another pass would stop at the same
        // character forever.
        if (!node && uint8_t(p[0]) >= 0x20)
            done = true;   // characters without nodes: nothing more to place
    }
    results.lineStart[results.boundCount] = int32_t(p - t->string);
    // Vertical alignment.
    float total = float(f.lines) * (lh + lineSp);
    float dy = t->alignV == TXT_VALIGN_CENTRE ? (t->boxHeight - total) * 0.5f
               : t->alignV == TXT_VALIGN_BOTTOM ? t->boxHeight - total : 0.0f;
    if (outlined(t))
        dy -= 2.0f;
    // Must come before finishGlyphs, which builds the device vertices from the corners.
    dy = std::floor(dy);
    for (GlyphNode *n = t->first; n; n = n->next)
        for (int i = 0; i < 4; i++)
            n->corners[i][1] += dy;
    results.widest = f.widest;
    results.height = total;
    results.lines = f.lines;
    finishGlyphs(t, t->first, nullptr);
}

}  // namespace

// t must not be null. Clearing the flags first keeps hidden whatever the layout does not reach;
// uiWrapLayout and uiWrapLayoutForce do not do this themselves.
void uiTextLayout(UiText *t)
{
    uiGlyphClipInit();
    for (GlyphNode *n = t->first; n; n = n->next)
        n->visible = 0;
    if (uiLanguageGet() == UI_LANG_NO_SPACES) {
        if (t->font && t->font->data)
            flowRun(t);
    } else {
        uiWrapLayout(t);
    }
}

void uiWrapLayout(UiText *t)
{
    if (t && t->glyphCount)
        wrapRun(t);
}

// Also runs for a text without glyphs, so its lines are counted and bounded though they have no
// glyph widths. An empty string gives 0 lines.
void uiWrapLayoutForce(UiText *t)
{
    if (t)
        wrapRun(t);
}

// The byte range is half-open and ends where the next line starts, so it takes in the newline or
// the spaces dropped at the break. Either pointer may be null; a line without bounds returns 0 and
// writes nothing.
int32_t uiWrapLineBounds(int32_t line, int32_t *start, int32_t *end)
{
    if (line < 0 || line >= results.lines || line >= results.boundCount)
        return 0;
    if (start)
        *start = results.lineStart[line];
    if (end)
        *end = results.lineStart[line + 1];
    return 1;
}

float uiLayoutWidest(void)
{
    return results.widest;
}

float uiLayoutHeight(void)
{
    return results.height;
}

int32_t uiLayoutLines(void)
{
    return results.lines;
}

// Runs a whole layout, which moves the glyphs and replaces the shared results. To get width and
// height from one run, call uiTextLayout and then uiLayoutWidest and uiLayoutHeight.
float uiTextGetWidth(UiText *t)
{
    if (!t)
        return 0.0f;
    uiTextLayout(t);
    return results.widest;
}

float uiTextGetHeight(UiText *t)
{
    if (!t)
        return 0.0f;
    uiTextLayout(t);
    return results.height;
}
