// Text objects: creation, setters, glyph lists, colours and drawing.
#include "prg/ui/text/txt_object.h"

#include <cfloat>
#include <cstring>

#include "gd/gd.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/glyph_cache.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/core/ui_system.h"
#include "gfx/gfx.h"
#include "core/heap.h"
#include "gfx/tex.h"

namespace {

// Keeps each text in two matching forms: an expanded private copy of its string and a linked list
// with one node per glyph, in string order. Creating a text, or changing its string or outline,
// rebuilds the list; the other setters store a value and, where needed, set dirty bits. Each frame
// the update hook refreshes a visible text, layout first and colours second, and queues its draw
// entry, which calls uiTextDraw. The passes over a string share one decoder, so each resets it
// before starting. The culling window is shared too and is set by uiGlyphClipInit.
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kBlack[4] = {0, 0, 0, 255};

float fontScaleX(const UiText *t)
{
    return t->alias && t->alias->kind == FONT_ALIAS_SCALED ? t->alias->scaleX : 1.0f;
}

float fontScaleY(const UiText *t)
{
    return t->alias && t->alias->kind == FONT_ALIAS_SCALED ? t->alias->scaleY : 1.0f;
}

// Halves 0-255 to the 0-128 range. 255 is a special case because the shift would give 127, the
// same as for 254, and full intensity would never be reached.
uint8_t toDevice(uint8_t c)
{
    return c == 255 ? 128 : uint8_t(c >> 1);
}

// out must hold eight bytes: the first colour, then the second, in the form uiGlyphAcquire is
// given.
uint8_t outlineColours(const UiText *t, uint8_t *out)
{
    std::memcpy(out, t->outlineColour1, 4);
    std::memcpy(out + 4, t->outlineColour2, 4);
    return t->outlineStyle;
}

void markDirty(UiText *t, uint8_t bits)
{
    t->dirty |= bits;
}

// Unlike uiTextNew, which takes a null string as empty, this refuses one. With hook false, nothing
// in this file refreshes or queues the text by itself; the caller has to do both.
UiText *createWith(int32_t font, const UiTextPos *pos, const char *s, int32_t style, const uint8_t *colours,
                   bool hook)
{
    if (!s)
        return nullptr;
    UiText *t = uiTextNew(style, font, pos, s, colours);
    if (!t)
        return nullptr;
    t->layer = 0;
    t->drawEntry = uiDrawEntryNew();
    uiDrawEntrySet(t->drawEntry, t, uiTextDraw);
    if (hook) {
        t->updateHook = uiUpdateHookAdd(t, uiTextUpdateHook);
        t->dirty = TXT_DIRTY_ALL;
    }
    return t;
}

}  // namespace

// --- creation ---------------------------------------------------------------------

UiText *uiTextNew(int32_t style, int32_t font, const UiTextPos *pos, const char *s, const uint8_t *colours)
{
    UiFont *slot = uiFontGet(font);
    if (!slot || !slot->data)
        return nullptr;
    // Outline styles need a font with a 16 entry palette; with any other font, or a style out of
    // range, the text quietly becomes plain.
    if (uiFontPaletteSize(slot) != 16 || style < 0 || style >= GLYPH_STYLES)
        style = GLYPH_STYLE_PLAIN;
    // The zeroed memory matters: the empty glyph list, the clear dirty bits, zero spacing and the
    // null draw entry and hook all come from it.
    UiText *t = static_cast<UiText *>(memCalloc(1, sizeof(UiText)));
    if (!t)
        return nullptr;
    t->font = slot;
    t->alias = uiFontResolveAlias(font);
    t->fontGiven = font;
    t->fontIndex = slot->index;
    t->outlineStyle = uint8_t(style);
    std::memcpy(t->outlineColour1, colours ? colours : kWhite, 4);
    // colours, when given, is eight bytes: the first outline colour followed by the second.
    std::memcpy(t->outlineColour2, colours ? colours + 4 : kBlack, 4);
    t->x = pos ? pos->x : 0.0f;
    t->y = pos ? pos->y : 0.0f;
    t->depth = pos ? pos->depth : 0.0f;
    t->scaleX = fontScaleX(t);
    t->scaleY = fontScaleY(t);
    // Needs font and alias set already, for the minimum size. The box is still 0 by 0 here, so
    // this call also marks the layout dirty.
    uiTextSetBox(t, FLT_MAX, FLT_MAX);
    t->visible = 1;
    std::memcpy(t->colour, kWhite, 4);
    t->fade = 1.0f;
    // The copy must exist before uiTextBuildGlyphs, which walks t->string. If it fails, the struct
    // is the one thing allocated so far, so freeing it is enough.
    t->string = uiTextCopyString(s ? s : "", t);
    if (!t->string) {
        memFree(t);
        return nullptr;
    }
    uiTextBuildGlyphs(t);
    return t;
}

UiText *uiTextCreate(int32_t font, const UiTextPos *pos, const char *s)
{
    return createWith(font, pos, s, GLYPH_STYLE_PLAIN, nullptr, true);
}

// Starts with just the layout bit, set through uiTextSetBox. The glyphs already have their colours
// from uiTextBuildGlyphs.
UiText *uiTextCreateManual(int32_t font, const UiTextPos *pos, const char *s)
{
    return createWith(font, pos, s, GLYPH_STYLE_PLAIN, nullptr, false);
}

UiText *uiTextCreateOutlined(int32_t font, const UiTextPos *pos, const char *s, int32_t style,
                             const uint8_t *colours)
{
    return createWith(font, pos, s, style, colours, true);
}

UiText *uiTextCreateOutlinedManual(int32_t font, const UiTextPos *pos, const char *s, int32_t style,
                                   const uint8_t *colours)
{
    UiText *t = createWith(font, pos, s, style, colours, false);
    if (t)
        t->dirty = TXT_DIRTY_ALL;
    return t;
}

// What the text owns is released while its pointers can still be read, and the struct goes last.
// Null is accepted.
void uiTextDestroy(UiText *t)
{
    if (!t)
        return;
    // A text destroyed between its update and the flush leaves no entry behind.
    uiDrawEntryUnqueue(t->drawEntry);
    memFree(t->drawEntry);
    uiUpdateHookRemove(t->updateHook);
    uiTextFreeGlyphs(t);
    memFree(t->string);
    memFree(t);
}

// --- setters ----------------------------------------------------------------------

void uiTextSetString(UiText *t, const char *s)
{
    // The comparison is with the expanded copy, so a string holding substitution codes can differ
    // from its own copy and be rebuilt although the caller passed the same text again.
    if (!t || !s || (t->string && std::strcmp(t->string, s) == 0))
        return;
    // The new copy is made before the old string is freed. A failed allocation then leaves the
    // text as it was, and s may point into the current string, as in passing uiTextGetString(t) +
    // 1.
    char *copy = uiTextCopyString(s, t);
    if (!copy)
        return;
    uiTextFreeGlyphs(t);
    memFree(t->string);
    t->string = copy;
    uiTextBuildGlyphs(t);
    // The new nodes have no corners yet, so they need a layout before they can be drawn.
    t->dirty = TXT_DIRTY_ALL;
}

void uiTextSetPos(UiText *t, float x, float y)
{
    if (!t || (t->x == x && t->y == y))
        return;
    t->x = x;
    t->y = y;
    markDirty(t, TXT_DIRTY_LAYOUT);
}

// The box is never smaller than one scaled cell by one scaled line: with a cell width of 24 and a
// scale of 0.5, a width of 5 becomes 12. Comparing after the clamp keeps repeated requests for a
// too small box from marking the text dirty each time.
void uiTextSetBox(UiText *t, float width, float height)
{
    if (!t)
        return;
    const FontHeader *h = t->font->data.get();
    float minW = h ? h->cellWidth * fontScaleX(t) : 0.0f;
    float minH = h ? h->lineHeight * fontScaleY(t) : 0.0f;
    width = width < minW ? minW : width;
    height = height < minH ? minH : height;
    if (t->boxWidth == width && t->boxHeight == height)
        return;
    t->boxWidth = width;
    t->boxHeight = height;
    markDirty(t, TXT_DIRTY_LAYOUT);
}

// Needs no dirty bit. Both update functions skip a hidden text without clearing its bits, so
// changes made meanwhile are applied once it is shown.
void uiTextSetVisible(UiText *t, uint8_t visible)
{
    if (t)
        t->visible = visible;
}

void uiTextSetColor(UiText *t, const uint8_t *rgba)
{
    if (!t || !rgba || std::memcmp(t->colour, rgba, 4) == 0)
        return;
    std::memcpy(t->colour, rgba, 4);
    markDirty(t, TXT_DIRTY_COLOUR);
}

void uiTextSetAlpha(UiText *t, uint8_t alpha)
{
    if (!t || t->colour[3] == alpha)
        return;
    t->colour[3] = alpha;
    markDirty(t, TXT_DIRTY_COLOUR);
}

// Kept apart from the colour's alpha so that it also scales alphas set by colour codes inside the
// string.
void uiTextSetFade(UiText *t, float fade)
{
    if (!t)
        return;
    fade = fade < 0.0f ? 0.0f : fade > 1.0f ? 1.0f : fade;
    if (t->fade == fade)
        return;
    t->fade = fade;
    markDirty(t, TXT_DIRTY_COLOUR);
}

// Replaces the whole value, so a plain alignment passed here also drops TXT_ALIGN_FIT.
void uiTextSetAlignH(UiText *t, uint8_t align)
{
    if (!t || t->alignH == align)
        return;
    t->alignH = align;
    markDirty(t, TXT_DIRTY_LAYOUT);
}

void uiTextSetAlignV(UiText *t, uint8_t align)
{
    if (!t || t->alignV == align)
        return;
    t->alignV = align;
    markDirty(t, TXT_DIRTY_LAYOUT);
}

// The fit flag sits above the alignment value: right alignment 2 becomes 0x12, and clearing the
// flag gives 2 again.
void uiTextSetFitWidth(UiText *t)
{
    if (t)
        uiTextSetAlignH(t, uint8_t(t->alignH | TXT_ALIGN_FIT));
}

void uiTextClearFitWidth(UiText *t)
{
    if (t)
        uiTextSetAlignH(t, uint8_t(t->alignH & ~TXT_ALIGN_FIT));
}

void uiTextSetSpacing(UiText *t, const float *spacing)
{
    if (!t || !spacing || (t->letterSpacing == spacing[0] && t->lineSpacing == spacing[1]))
        return;
    t->letterSpacing = spacing[0];
    t->lineSpacing = spacing[1];
    markDirty(t, TXT_DIRTY_LAYOUT);
}

// uiTextDraw takes the depth from each glyph's device corners and not from this field, so the
// layout is marked dirty.
void uiTextSetDepth(UiText *t, float depth)
{
    if (!t || t->depth == depth)
        return;
    t->depth = depth;
    markDirty(t, TXT_DIRTY_LAYOUT);
}

// Read when the hook queues the text, so a change takes effect at the next update without a dirty
// bit.
void uiTextSetLayer(UiText *t, uint8_t layer)
{
    if (t)
        t->layer = layer;
}

UiText *uiTextSetOutline(UiText *t, int32_t style, const uint8_t *colours)
{
    // The text is returned just when its outline really changed; null means either a refused call
    // or nothing to do. Null colours are accepted with style 0 and keep the stored ones.
    if (!t || (style != 0 && !colours))
        return nullptr;
    if (uiFontPaletteSize(t->font) != 16 || style < 0 || style >= GLYPH_STYLES)
        style = GLYPH_STYLE_PLAIN;
    if (style == t->outlineStyle &&
        (!colours || (std::memcmp(t->outlineColour1, colours, 4) == 0 &&
                      std::memcmp(t->outlineColour2, colours + 4, 4) == 0)))
        return nullptr;
    // Cells are acquired for a given style and colours, so the old ones are released and the list
    // is built again after the new values are stored.
    uiTextFreeGlyphs(t);
    t->outlineStyle = uint8_t(style);
    if (colours) {
        std::memcpy(t->outlineColour1, colours, 4);
        std::memcpy(t->outlineColour2, colours + 4, 4);
    }
    uiTextBuildGlyphs(t);
    t->dirty = TXT_DIRTY_ALL;
    return t;
}

// --- getters ----------------------------------------------------------------------

void uiTextGetRect(const UiText *t, float *out)
{
    if (!t || !out)
        return;
    out[0] = t->x;
    out[1] = t->y;
    // This is the box as clamped by uiTextSetBox, and FLT_MAX on both sides until a size is set.
    out[2] = t->boxWidth;
    out[3] = t->boxHeight;
}

uint8_t uiTextGetVisible(const UiText *t)
{
    return t ? t->visible : 0;
}

void uiTextGetColor(const UiText *t, uint8_t *out)
{
    if (t && out)
        std::memcpy(out, t->colour, 4);
}

void uiTextGetSpacing(const UiText *t, float *out)
{
    if (!t || !out)
        return;
    out[0] = t->letterSpacing;
    out[1] = t->lineSpacing;
}

const char *uiTextGetString(const UiText *t)
{
    return t ? t->string : nullptr;
}

int32_t uiTextGetOutline(const UiText *t)
{
    return t ? t->outlineStyle : 3;
}

// --- per frame ----------------------------------------------------------------------

void uiTextRefresh(UiText *t)
{
    // TXT_DIRTY_ALL contains both bits, so it runs both passes.
    if (t->dirty & TXT_DIRTY_LAYOUT)
        uiTextLayout(t);
    if (t->dirty & TXT_DIRTY_COLOUR)
        uiTextApplyColours(t);
    t->hasGlyphs = t->glyphCount != 0;
    t->dirty = 0;
}

void uiTextUpdateHook(void *object)
{
    UiText *t = static_cast<UiText *>(object);
    // Leaves before the refresh, so a hidden or empty text keeps its dirty bits for later.
    if (!t || !t->visible || t->glyphCount == 0)
        return;
    uiTextRefresh(t);
    if (t->hasGlyphs)
        uiDrawEntryQueue(t->drawEntry, t->layer, t->depth);
}

// Refreshes without queueing; drawing is left to the caller.
void uiTextUpdate(UiText *t)
{
    if (t && t->visible)
        uiTextRefresh(t);
}

// Glyphs that follow one another with the same texture and colour go to
// the device in one call, as a triangle list of the very triangles their
// strips make, in their order: the software renderer's cost is mostly per
// draw for cells this small.  A run stops at a glyph with a side of
// GLYPH_RUN_SIDE pixels or more (the device cuts large rectangles into
// pieces, which a list would not match), and a run of one is its strip.
namespace {

enum { GLYPH_RUN_MAX = 32 };
constexpr float GLYPH_RUN_SIDE = 64.0f;

// The field order must match the vertex format set in uiTextDraw: four floats of transformed
// position, then one pair of texture coordinates, 24 bytes without padding.
struct GlyphVertex {
    float x, y, z, rhw, u, v;
};
static_assert(sizeof(GlyphVertex) == 24);

// Holds glyphs * 6 vertices that all use the same texture and factor. open is false once a glyph
// too large for sharing was added, which makes the next glyph start a new run.
struct GlyphRun {
    GlyphVertex v[GLYPH_RUN_MAX * 6];
    int32_t     glyphs;
    uint32_t    texture;
    uint32_t    factor;
    bool        open;
};

// Takes the bounding box, so the order of the corners does not matter. Both sides must be strictly
// below the limit: 63.5 by 20 fits, 64 by 20 does not.
bool glyphFitsRun(const GlyphVertex v[4])
{
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (int32_t i = 1; i < 4; i++) {
        x0 = v[i].x < x0 ? v[i].x : x0;
        x1 = v[i].x > x1 ? v[i].x : x1;
        y0 = v[i].y < y0 ? v[i].y : y0;
        y1 = v[i].y > y1 ? v[i].y : y1;
    }
    return x1 - x0 < GLYPH_RUN_SIDE && y1 - y0 < GLYPH_RUN_SIDE;
}

void glyphRunFlush(GdDevice *dev, GlyphRun *run)
{
    if (run->glyphs == 1) {
        // A stored glyph has strip corners 0 1 2 2 1 3, so the fourth strip vertex is found at
        // index 5.
        const GlyphVertex strip[4] = {run->v[0], run->v[1], run->v[2], run->v[5]};
        dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, strip, sizeof strip[0]);
    } else if (run->glyphs > 1) {
        // Two triangles per glyph: 3 glyphs are 6 triangles from 18 vertices.
        dev->drawPrimitiveUP(GD_PT_TRIANGLELIST, (uint32_t)run->glyphs * 2, run->v, sizeof run->v[0]);
    }
    run->glyphs = 0;
    run->open = false;
}

// The strip v0 v1 v2 v3 is the triangles (v0, v1, v2) and (v2, v1, v3).
void glyphRunAdd(GlyphRun *run, const GlyphVertex v[4])
{
    // There is no bounds check here; the caller must flush before the run holds more than
    // GLYPH_RUN_MAX glyphs.
    GlyphVertex *out = run->v + run->glyphs * 6;
    const int32_t order[6] = {0, 1, 2, 2, 1, 3};
    for (int32_t i = 0; i < 6; i++)
        out[i] = v[order[i]];
    run->glyphs++;
    run->open = glyphFitsRun(v);
}

}  // namespace

void uiTextDraw(void *object)
{
    UiText *t = static_cast<UiText *>(object);
    GdDevice *dev = gfxGetDevice();
    if (!t || !dev)
        return;
    gfxRenderPreset(0);
    gfxRenderPreset(4);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_TEX1);
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    static GlyphRun run;
    // The run is static and keeps its old contents between calls. Clearing the count is enough, as
    // the other fields are read only when it is above zero.
    run.glyphs = 0;
    for (GlyphNode *n = t->first; n; n = n->next) {
        // Drops spaces, fully transparent glyphs, glyphs outside the culling window and those
        // without a cell. A skipped glyph does not end the run, so letters on both sides of a
        // space can share one call.
        if (n->colour[3] == 0 || n->key == 32 || !n->visible || !n->cell)
            continue;
        uint32_t number = gfxTexNumber(n->cell->texture);
        const uint8_t *c = n->colour;
        // Packed as alpha, red, green, blue from the top byte down: the RGBA colour 255, 128, 0,
        // 64 becomes 0x40FF8000.
        uint32_t factor = uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
        float pw = float(gfxTexWidth(n->cell->texture)), ph = float(gfxTexHeight(n->cell->texture));
        GlyphVertex v[4];
        for (int i = 0; i < 4; i++) {
            v[i].x = gfxScreenX(float(n->device[i].x));
            v[i].y = gfxScreenY(float(n->device[i].y));
            v[i].z = gfxScreenDepth(float(n->device[i].depth));
            v[i].rhw = 1.0f;
            v[i].u = uiGlyphCellU(n->cell, i) / pw;
            v[i].v = uiGlyphCellV(n->cell, i) / ph;
        }
        bool joins = run.glyphs > 0 && run.open && run.glyphs < GLYPH_RUN_MAX && run.texture == number &&
                     run.factor == factor && glyphFitsRun(v);
        if (!joins) {
            // The waiting glyphs must go out before the factor and texture change, or they would
            // be drawn with the new glyph's state.
            glyphRunFlush(dev, &run);
            dev->setRenderState(GD_RS_TEXTUREFACTOR, factor);
            dev->setTexture(0, gfxTexGetDeviceTexture(number));
            run.texture = number;
            run.factor = factor;
        }
        glyphRunAdd(&run, v);
    }
    // The last run has no following glyph to push it out.
    glyphRunFlush(dev, &run);
}

// --- glyph list ----------------------------------------------------------------------

char *uiTextCopyString(const char *s, UiText *)
{
    // Works in two passes, the first adding up the output length and the second copying. Both must
    // walk the string alike, which is why the decoder is reset before each. The caller owns the
    // result and frees it with memFree.
    if (!s)
        return nullptr;
    uint32_t len = 0;
    uiTextDecodeReset();
    for (const char *p = s;;) {
        const TextDecodeState *st = uiTextDecode(p);
        if (!st->isGlyph && st->kind == TXT_END)
            break;
        len += st->outLength;
        p += st->srcLength;
    }
    char *out = static_cast<char *>(memAlloc(len + 1));
    if (!out)
        return nullptr;
    uint32_t o = 0;
    uiTextDecodeReset();
    for (const char *p = s;;) {
        const TextDecodeState *st = uiTextDecode(p);
        if (!st->isGlyph && st->kind == TXT_END)
            break;
        // Just substitution codes are replaced by their text. Colour, font and other codes are
        // copied as they stand, because the later passes decode them again from the copy.
        const char *src = !st->isGlyph && st->kind == TXT_SUBST ? st->substitute : p;
        std::memcpy(out + o, src, st->outLength);
        o += st->outLength;
        p += st->srcLength;
    }
    out[o] = 0;
    return out;
}

void uiGlyphSetColor(GlyphNode *n, const uint8_t *rgba)
{
    // Characters marked as having their own colours are drawn with white, which leaves their
    // picture unchanged, and take just the alpha, so they still fade with the text.
    if (n->charFlags & TXT_CHAR_OWN_COLOURS) {
        n->colour[0] = n->colour[1] = n->colour[2] = 255;
        n->colour[3] = rgba[3];
    } else {
        std::memcpy(n->colour, rgba, 4);
    }
    for (int i = 0; i < 4; i++)
        n->deviceColour[i] = toDevice(n->colour[i]);
    n->q = 1.0f;
}

GlyphNode *uiTextAddGlyph(int32_t font, UiText *t, UiFont *, uint32_t key, const uint8_t *rgba)
{
    GlyphNode *n = static_cast<GlyphNode *>(memCalloc(1, sizeof(GlyphNode)));
    if (!n)
        return nullptr;
    n->key = key;
    n->charFlags = uiCharFlagsGet(font, key);
    uiGlyphSetColor(n, rgba);
    uint8_t colours[8];
    int32_t style = outlineColours(t, colours);
    // The node is kept even when no cell could be had. uiTextApplyColours pairs nodes with the
    // string's glyphs by position, so a missing node would shift the colours of all that follow.
    n->cell = uiGlyphAcquire(font, key, style, colours);
    (t->last ? t->last->next : t->first) = n;
    t->last = n;
    t->glyphCount++;
    return n;
}

// A font code changes the font for the glyphs after it, not for the text itself. If a node cannot
// be allocated the build stops, and the text keeps the glyphs made so far.
void uiTextBuildGlyphs(UiText *t)
{
    int32_t font = t->fontIndex;
    uiTextDecodeReset();
    for (const char *p = t->string; p;) {
        const TextDecodeState *st = uiTextDecode(p);
        if (st->isGlyph) {
            uint8_t rgba[4] = {st->red, st->green, st->blue, st->alpha};
            if (!uiTextAddGlyph(font, t, uiFontGet(font), st->key, st->colourSet ? rgba : t->colour))
                break;
        } else if (st->kind == TXT_END) {
            break;
        } else if (st->kind == TXT_FONT) {
            font = uiFontResolve(st->font);
        }
        p += st->srcLength;
    }
}

void uiTextFreeGlyphs(UiText *t)
{
    for (GlyphNode *n = t->first, *next; n; n = next) {
        // Read before the node is freed, since the loop steps on from it.
        next = n->next;
        uiGlyphReleaseNode(n->cell);
        memFree(n);
    }
    t->first = t->last = nullptr;
    t->glyphCount = 0;
}

// Walks the string and the node list in step, moving to the next node at each glyph. It ends with
// whichever runs out first, so a list cut short by a failed allocation is handled.
void uiTextApplyColours(UiText *t)
{
    uint8_t cur[4];
    std::memcpy(cur, t->colour, 4);
    GlyphNode *n = t->first;
    uiTextDecodeReset();
    for (const char *p = t->string; p && n;) {
        const TextDecodeState *st = uiTextDecode(p);
        if (st->isGlyph) {
            // The fade is applied to a copy and cur keeps the unfaded alpha, so it does not build
            // up from glyph to glyph. Alpha 200 with fade 0.5 gives 100.
            uint8_t c[4] = {cur[0], cur[1], cur[2], uint8_t(int32_t(float(cur[3]) * t->fade))};
            uiGlyphSetColor(n, c);
            n = n->next;
        } else if (st->kind == TXT_END) {
            break;
        } else if (st->kind == TXT_COLOUR) {
            cur[0] = st->red;
            cur[1] = st->green;
            cur[2] = st->blue;
            cur[3] = st->alpha;
        }
        p += st->srcLength;
    }
}

// r is x, y, width, height: 10, 20, 8, 16 gives the corners (10, 20), (18, 20), (10, 36) and (18,
// 36).
void uiGlyphSetCorners(GlyphNode *n, const float *r)
{
    const float xs[4] = {r[0], r[0] + r[2], r[0], r[0] + r[2]};
    const float ys[4] = {r[1], r[1], r[1] + r[3], r[1] + r[3]};
    for (int i = 0; i < 4; i++) {
        n->corners[i][0] = xs[i];
        n->corners[i][1] = ys[i];
        n->corners[i][2] = 0.0f;
        n->corners[i][3] = 1.0f;
    }
}

namespace {
// Window tested by uiGlyphInClip. All four are zero until uiGlyphClipInit has run, so that must
// come before any culling.
float clipX0, clipX1, clipY0, clipY1;
}

// The origin is the screen centre, with 256 by 224 standing in for a centre still at zero, which
// gives x from -320 to 256 and y from -288 to 224. The extra 64 at the left and top is there
// because the test uses a glyph's top left corner: one that starts off screen can still reach into
// view.
void uiGlyphClipInit(void)
{
    float cx = g_uiScreen.centreX ? g_uiScreen.centreX : 256.0f;
    float cy = g_uiScreen.centreY ? g_uiScreen.centreY : 224.0f;
    clipX0 = -cx - 64.0f;
    clipX1 = cx;
    clipY0 = -cy - 64.0f;
    clipY1 = cy;
}

// offset is added to the first corner to place it on the screen. The limits are inclusive, and the
// glyph's size is not looked at.
int32_t uiGlyphInClip(const GlyphNode *n, const float *offset)
{
    float x = n->corners[0][0] + offset[0], y = n->corners[0][1] + offset[1];
    return x >= clipX0 && x <= clipX1 && y >= clipY0 && y <= clipY1;
}
