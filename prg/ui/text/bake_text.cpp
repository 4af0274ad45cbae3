// Baked text textures.
#include "prg/ui/text/bake_text.h"

#include <cstring>

#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/sprite/uitex.h"
#include "fs/datablock.h"
#include "core/heap.h"
#include "gfx/tex.h"

// Turns a string into a texture that can be drawn as one image, and keeps every baked text in a
// linked list with its own texture id. uiTextBakeTexture drives the work: it takes a record and
// id, measures and places the glyphs, rasters them into a power-of-two texture, works out the
// corner coordinates and registers the image. A failure at any step undoes the earlier ones and
// returns null. The registry, the letter spacing and the inflate buffer are static and shared by
// all bakes, so two bakes must not run at once.
struct UiBakeRegistry {
    UiBakedText *first, *last;
    int32_t nextId;
    // Indexed by id minus UI_BAKE_FIRST_ID; 1 while a record holds the id.
    uint8_t used[UI_BAKE_ID_COUNT];
};
static UiBakeRegistry s_reg;
// Stays in force for all later bakes until it is set again.
static int32_t s_letterSpacing;

// One placed character of a bake.
struct UiBakeGlyph {
    uint32_t key;
    const FontGlyph *glyph;      // null: nothing to draw
    int32_t x, y;
};

// Working data of one bake. It must start zeroed, since measuring appends at count and only ever
// raises width.
struct UiBakeJob {
    const UiFont *font;
    bool fourBit;
    UiBakeGlyph *glyphs;
    int32_t count;
    int32_t width, height;       // pixels, rows
};

// Forgets the records without freeing them, so baked texts still alive drop out of the list and
// their ids count as unused.
void uiBakedTextInit()
{
    s_reg = UiBakeRegistry{};
    s_reg.nextId = UI_BAKE_FIRST_ID;
}

void uiFontSetLetterSpacing(int32_t pixels) { s_letterSpacing = pixels; }

// Computes b / a rounded to n decimals in integers: n 5, a 64, b 51 gives 5100032 / 64 = 79688, so
// 0.79688. n may be at most 9, as a larger power of ten does not fit scale.
float uiRoundedRatio(int32_t n, uint32_t a, uint32_t b)
{
    if (a == 0)
        return 0.0f;
    uint32_t scale = 1;
    for (int32_t i = 0; i < n; i++)
        scale *= 10;
    uint64_t c = ((uint64_t)b * scale + a / 2) / a;
    return (float)c / (float)scale;
}

int32_t uiBakedTextCount()
{
    int32_t n = 0;
    for (UiBakedText *b = s_reg.first; b; b = b->next)
        n++;
    return n;
}

// ---------------------------------------------------------------------------
// Records and ids

UiBakedText *uiBakedTextNew()
{
    if (s_reg.nextId < UI_BAKE_FIRST_ID || s_reg.nextId >= UI_BAKE_FIRST_ID + UI_BAKE_ID_COUNT)
        s_reg.nextId = UI_BAKE_FIRST_ID;
    // One round over the ids at most: with all of them in use the bake is refused.
    int32_t id = -1;
    for (int32_t i = 0; i < UI_BAKE_ID_COUNT; i++) {
        // The search starts after the last id given out and wraps, so a freed id is not reused at
        // once. An id still known to the texture registry is skipped too, since a texture can
        // outlive its baked text.
        int32_t candidate = UI_BAKE_FIRST_ID + (s_reg.nextId - UI_BAKE_FIRST_ID + i) % UI_BAKE_ID_COUNT;
        if (!s_reg.used[candidate - UI_BAKE_FIRST_ID] && !uiTexFind((uint32_t)candidate)) {
            id = candidate;
            break;
        }
    }
    if (id < 0)
        return nullptr;
    UiBakedText *b = static_cast<UiBakedText *>(memCallocIn(memGetCurrentArea(), 1, sizeof(UiBakedText)));
    if (!b)
        return nullptr;
    // The id is claimed only once the record exists, so a failed allocation costs none.
    s_reg.used[id - UI_BAKE_FIRST_ID] = 1;
    s_reg.nextId = id + 1;
    b->id = id;
    b->prev = s_reg.last;
    if (s_reg.last)
        s_reg.last->next = b;
    else
        s_reg.first = b;
    s_reg.last = b;
    return b;
}

// On success the reference takes over the image. On failure texRef stays null and the record still
// owns it, which is how uiBakedTextFree chooses what to release.
UiTexRef *uiBakedTextRegister(UiBakedText *b)
{
    if (!b || !b->image)
        return nullptr;
    b->texRef = uiTexAdd(b->image);
    return b->texRef;
}

// Also accepts a half-built record, one without an image or reference. The comparisons with first
// and last keep the list ends intact for a record that is no longer linked.
void uiBakedTextFree(UiBakedText *b)
{
    if (!b)
        return;
    if (b->prev)
        b->prev->next = b->next;
    else if (s_reg.first == b)
        s_reg.first = b->next;
    if (b->next)
        b->next->prev = b->prev;
    else if (s_reg.last == b)
        s_reg.last = b->prev;
    if (b->id >= UI_BAKE_FIRST_ID && b->id < UI_BAKE_FIRST_ID + UI_BAKE_ID_COUNT)
        s_reg.used[b->id - UI_BAKE_FIRST_ID] = 0;
    if (b->texRef)
        uiTexRelease(b->texRef);   // frees the image with the last reference
    else
        memFree(b->image);
    memFree(b);
}

UiTexRef *uiBakedTextGetTexture(const UiBakedText *b) { return b ? b->texRef : nullptr; }
uint32_t uiBakedTextGetTexId(const UiBakedText *b) { return b && b->texRef ? uiTexGetId(b->texRef) : 0; }

// ---------------------------------------------------------------------------
// Baking

static bool uiBakeMeasure(UiBakeJob *job, const char *s)
{
    uint32_t bytes = (uint32_t)strlen(s);
    // Each pass of the loop below moves on by at least one byte and adds at most one glyph, so the
    // byte count is enough room.
    job->glyphs = static_cast<UiBakeGlyph *>(memAlloc((bytes + 1) * sizeof(UiBakeGlyph)));
    if (!job->glyphs)
        return false;
    const FontGlyph *space = uiFontFindGlyph(job->font, 0x20);
    int32_t lineHeight = job->font->data->lineHeight;
    int32_t pen = 0, lineTop = 0;
    uiTextDecodeReset();
    for (const char *p = s;;) {
        const TextDecodeState *st = uiTextDecode(p);
        if (st->isGlyph) {
            // Only the font itself counts: a character that only a fallback
            // font holds is baked as this font's space.
            const FontGlyph *g = uiFontFindGlyph(job->font, st->key);
            if (!g)
                g = space;
            // Spacing goes before the glyph, the first one included: spacing 2 puts it at x 2. A
            // negative spacing is skipped where it would bring the pen to 0 or below, so no glyph
            // is pushed off the left edge.
            if (pen + s_letterSpacing > 0)
                pen += s_letterSpacing;
            job->glyphs[job->count++] = UiBakeGlyph{st->key, g, pen, lineTop};
            pen += g ? g->advance : 0;
        } else if (st->kind == TXT_TAB) {
            pen += st->tabArgument;
        } else if (st->kind == TXT_NEWLINE || st->kind == TXT_END) {
            // The end of the text closes a line just as a newline does, so an empty string still
            // gets one line of height, with width 0.
            if (pen > job->width)
                job->width = pen;
            pen = 0;
            lineTop += lineHeight;
            job->height = lineTop;
            if (st->kind == TXT_END)
                break;
        }
        p += st->srcLength ? st->srcLength : 1;
    }
    return true;
}

// The result is at least 2; 51 gives 64. v must not exceed 0x80000000, or p would wrap to 0 and
// the loop would not end.
static uint32_t uiPow2AtLeast(uint32_t v)
{
    uint32_t p = 2;
    while (p < v)
        p <<= 1;
    return p;
}

// tw is the row length in bytes, which for 4-bit textures is half the pixel width. A glyph that is
// empty, too big for the scratch buffer or fails to inflate is left out and the rest are still
// drawn.
static void uiBakeRaster(const UiBakeJob *job, uint8_t *pixels, uint32_t tw, uint32_t th)
{
    static uint8_t scratch[256 * 256];
    for (int32_t i = 0; i < job->count; i++) {
        const UiBakeGlyph &bg = job->glyphs[i];
        const FontGlyph *g = bg.glyph;
        if (!g || !g->zsize)
            continue;
        uint32_t n = (uint32_t)g->bytesPerRow * g->rows;
        const uint8_t *src = uiFontGlyphBitmap(job->font, g);
        if (!src || n > sizeof scratch || !fsInflateTo(src, scratch, g->zsize, n))
            continue;
        for (int32_t row = 0; row < g->rows; row++) {
            uint32_t y = (uint32_t)(bg.y + row);
            if (bg.y + row < 0 || y >= th)
                continue;
            uint8_t *dst = pixels + (size_t)y * tw;
            const uint8_t *line = scratch + (size_t)row * g->bytesPerRow;
            if (!job->fourBit) {
                for (int32_t b = 0; b < g->bytesPerRow; b++) {
                    int32_t x = bg.x + b;
                    // Pixels are merged with OR and zeros skipped, so a glyph overlapping its
                    // neighbour through negative spacing does not erase it.
                    if (x >= 0 && (uint32_t)x < tw && line[b])
                        dst[x] |= line[b];
                }
                continue;
            }
            // Stops at the advance so padding in the last byte is not drawn: advance 7 with 4
            // bytes per row draws 7 pixels, not 8.
            int32_t span = g->advance < g->bytesPerRow * 2 ? g->advance : g->bytesPerRow * 2;
            for (int32_t px = 0; px < span; px++) {
                uint8_t v = (uint8_t)((px & 1) ? line[px >> 1] & 0x0F : line[px >> 1] >> 4);
                int32_t x = bg.x + px;
                if (!v || x < 0 || (uint32_t)(x >> 1) >= tw)
                    continue;
                // The nibble order flips: the font keeps the left pixel in the high half, the
                // texture in the low half. Value 12 at x 5 becomes 0xC0 in byte 2.
                dst[x >> 1] |= (uint8_t)((x & 1) ? v << 4 : v);
            }
        }
    }
}

static void uiBakeFreeGlyphs(UiBakeJob *job)
{
    memFree(job->glyphs);
    job->glyphs = nullptr;
    job->count = 0;
}

// Texture image of the measured text; false when it would be larger than
// a texture may be.
static bool uiBakeMakeTexture(UiBakedText *b, const UiBakeJob *job)
{
    // A 4-bit text 101 pixels wide needs 51 bytes, so tw is 64 and the texture 128 pixels wide.
    uint32_t bytesW = job->fourBit ? (uint32_t)(job->width + 1) >> 1 : (uint32_t)job->width;
    uint32_t tw = uiPow2AtLeast(bytesW), th = uiPow2AtLeast((uint32_t)job->height);
    uint32_t pixelW = job->fourBit ? tw * 2 : tw;
    if (pixelW > TEX_MAX_SIDE || th > TEX_MAX_SIDE)
        return false;
    int32_t type = job->fourBit ? UI_BAKE_4BIT : UI_BAKE_8BIT;
    Texture *t = gfxTexImageCreate(nullptr, (uint32_t)b->id, type, (int32_t)pixelW, (int32_t)th);
    uint8_t *pixels = static_cast<uint8_t *>(memCalloc(tw, th));
    if (!t || !pixels) {
        memFree(t);
        memFree(pixels);
        return false;
    }
    gfxTexSetPalette(t, uiFontPalette(job->font));
    uiBakeRaster(job, pixels, tw, th);
    gfxTexSetPixels(t, pixels);
    memFree(pixels);
    // Set only after everything has succeeded; on the failure paths above, the record holds no
    // image that could be freed twice.
    b->image = t;
    b->format = (uint8_t)type;
    b->contentWidth = (uint16_t)bytesW;
    b->contentHeight = (uint16_t)job->height;
    b->pixelWidth = (uint16_t)(job->fourBit ? bytesW * 2 : bytesW);
    b->pixelHeight = b->contentHeight;
    b->textureWidth = (uint16_t)tw;
    b->textureHeight = (uint16_t)th;
    return true;
}

// Both sizes in each ratio are in the same unit, so the result holds for 4-bit textures too. uv
// and rect list the corners in the same order: top left, top right, bottom left, bottom right.
static void uiBakeLayout(UiBakedText *b)
{
    float u = uiRoundedRatio(5, b->textureWidth, b->contentWidth);
    float v = uiRoundedRatio(5, b->textureHeight, b->contentHeight);
    const float uv[4][3] = {{0, 0, 1}, {u, 0, 1}, {0, v, 1}, {u, v, 1}};
    memcpy(b->uv, uv, sizeof uv);
    const uint16_t rect[4][2] = {
        {0, 0}, {b->contentWidth, 0}, {0, b->contentHeight}, {b->contentWidth, b->contentHeight}};
    memcpy(b->rect, rect, sizeof rect);
}

UiBakedText *uiTextBakeTexture(int32_t font, int32_t maxWidth, int32_t maxHeight, const char *s)
{
    (void)maxWidth;
    (void)maxHeight;
    if (!s || !uiFontIsLoaded(font))
        return nullptr;
    UiBakeJob job{};
    job.font = uiFontGet(font);
    if (!job.font || !job.font->data)
        return nullptr;
    // The palette size decides the format: 16 entries make a 4-bit texture, any other size an
    // 8-bit one.
    job.fourBit = uiFontPaletteSize(job.font) == 16;
    UiBakedText *b = uiBakedTextNew();
    if (!b)
        return nullptr;
    if (!uiBakeMeasure(&job, s) || !uiBakeMakeTexture(b, &job)) {
        uiBakeFreeGlyphs(&job);
        uiBakedTextFree(b);
        return nullptr;
    }
    // Glyph positions are needed only for the raster, so they go before layout and registration.
    uiBakeFreeGlyphs(&job);
    uiBakeLayout(b);
    if (!uiBakedTextRegister(b)) {
        uiBakedTextFree(b);
        return nullptr;
    }
    return b;
}
