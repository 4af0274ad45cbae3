// Editing texture images in memory: palettes by logical index, colour
// arrays, pixel levels, reads, pastes, shrinking and mip levels.  Every
// change to a registered image is marked in the registry so that the device
// texture is rebuilt before the next draw.
//
// Every texel access is bounded by the image's own size and stored levels:
// rectangles, pastes and shrinks outside an image touch nothing there.
#include "gfx/tex_local.h"

#include <algorithm>
#include <cstring>

namespace {

// The directType test matters because an image of a direct type ignores its format byte, so a
// matching byte there does not mean palette indices. Null gives false, so callers can pass an
// unchecked image.
bool texIndexed(const Texture *t) { return t && !t->directType && (t->format == TEX_FMT_8 || t->format == TEX_FMT_4); }

bool texConsole(const Texture *t)
{
    return t && !t->directType &&
           (t->format == TEX_FMT_32 || t->format == TEX_FMT_16 || t->format == TEX_FMT_8 || t->format == TEX_FMT_4);
}

// One stored level of a console image.
struct TexLevel {
    uint8_t *data;
    int32_t  w, h, format;
    uint32_t pitch;

    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint32_t get(int32_t x, int32_t y) const
    {
        const uint8_t *row = data + (size_t)y * pitch;
        switch (format) {
        case TEX_FMT_32: return texRd32(row + 4 * x);
        case TEX_FMT_16: return (uint32_t)row[2 * x] | (uint32_t)row[2 * x + 1] << 8;
        case TEX_FMT_8: return row[x];
        default: return (uint32_t)(row[x >> 1] >> ((x & 1) * 4)) & 15;
        }
    }
    // Const because the view itself stays the same while the pixels it points to change.
    void put(int32_t x, int32_t y, uint32_t v) const
    {
        uint8_t *row = data + (size_t)y * pitch;
        switch (format) {
        case TEX_FMT_32: texWr32(row + 4 * x, v); break;
        case TEX_FMT_16: row[2 * x] = (uint8_t)v, row[2 * x + 1] = (uint8_t)(v >> 8); break;
        case TEX_FMT_8: row[x] = (uint8_t)v; break;
        // Two texels share a byte, the even x in the low four bits, so the neighbour's half is
        // kept. Writing 5 at x = 3 into a byte 0xA7 gives 0x57.
        default: {
            int s = (x & 1) * 4;
            row[x >> 1] = (uint8_t)((row[x >> 1] & ~(15 << s)) | (v & 15) << s);
            break;
        }
        }
    }
};

// Counts level 0 as well, so valid level numbers run from 0 to one less than this.
uint32_t texLevelCount(const Texture *t) { return std::min<uint32_t>(gfxTexExtraLevels(t), TEX_MAX_EXTRA_LEVELS) + 1; }

// Fills *out with level l, or returns false for a non-console image, missing pixels, a level past
// the stored ones or a zero side. On false *out may be partly written and must not be used.
bool texLevelOf(const Texture *t, uint32_t l, TexLevel *out)
{
    uint8_t *px = gfxTexImageData(t);
    if (!texConsole(t) || !px || l >= texLevelCount(t))
        return false;
    TexKind k = texKindOf(t);
    // A side halves per level but stops at 1: a 64 x 16 image has level 5 at 2 x 1.
    out->w = std::max(1, t->width >> l);
    out->h = std::max(1, t->height >> l);
    if (!t->width || !t->height)
        return false;
    out->format = t->format;
    out->pitch = texPitch(k, (uint32_t)out->w);
    out->data = px + texLevelOffset(t, l);
    return true;
}

// Bytes of level l by the quarter rule.
uint32_t texQuarterBytes(const Texture *t, uint32_t l) { return gfxTexPixelBytes(t) >> (2 * l); }

// Channel 0 is the lowest byte and 3 the alpha: channel 1 of 0x80402010 is 0x20.
inline uint32_t texChan(uint32_t c, int i) { return c >> (8 * i) & 255; }

// The palette loops below run to their end even for a null image, each entry being skipped, and
// then call this; hence the null test.
void texMarkPalette(const Texture *t)
{
    if (t)
        gfxTexMarkPaletteDirty(t->number);
}
void texMarkPixels(const Texture *t)
{
    if (t)
        gfxTexMarkReload(t->number);
}

} // namespace

// Swaps bits 3 and 4 of the index, so entries 8-15 trade places with 16-23 and the rest stay: 10
// becomes 18, and 18 becomes 10. Being its own inverse, it maps logical to stored order and back
// alike.
uint8_t gfxTexPaletteSwizzle(uint8_t i) { return (uint8_t)((i & 0xe7) | (i & 8) << 1 | (i & 16) >> 1); }

int32_t gfxTexTypeOfFormat(int32_t format)
{
    switch (format) {
    case TEX_FMT_4: return TEX_TYPE_4;
    case TEX_FMT_8: return TEX_TYPE_8;
    case TEX_FMT_16: return TEX_TYPE_16;
    case TEX_FMT_32: return TEX_TYPE_32;
    // 0 stands for a format with no type; the conversions refuse such an image.
    default: return 0;
    }
}

// Size of level 0 alone; smaller levels are derived from it by texQuarterBytes.
uint32_t gfxTexPixelBytes(const Texture *t)
{
    if (!t)
        return 0;
    uint32_t w = t->width, h = t->height;
    // Direct types store their own texels whatever the format byte says.
    if (t->directType) {
        TexKind k = texKindOf(t);
        return k == TEX_KIND_NONE ? 0 : (uint32_t)texLinearBytes(k, w, h);
    }
    switch (t->format) {
    case TEX_FMT_32: return 4 * w * h;
    case TEX_FMT_16: return 2 * w * h;
    case TEX_FMT_8: return w * h;
    // Two texels to a byte: 64 x 32 texels take 1024 bytes.
    case TEX_FMT_4: return w / 2 * h;
    default: return 0;
    }
}

// 256 or 16 entries of four bytes. Goes by the format byte and does not look at directType, so
// callers that write a palette first check that the image is indexed.
uint32_t gfxTexPaletteBytes(const Texture *t)
{
    return !t ? 0 : t->format == TEX_FMT_8 ? 1024 : t->format == TEX_FMT_4 ? 64 : 0;
}

// Takes a logical index and hides the stored order of 8-bit palettes from callers. An index out of
// range, or an image without a usable palette, gives null, which the loops below rely on to skip
// entries. The pointer leads into the image, so whoever writes through it must also mark the
// palette.
uint32_t *gfxTexPaletteEntry(Texture *t, int32_t index)
{
    uint8_t *pal = gfxTexImagePalette(t);
    if (!texIndexed(t) || !pal || index < 0)
        return nullptr;
    if (t->format == TEX_FMT_8)
        return index < 256 ? (uint32_t *)(pal + 4 * gfxTexPaletteSwizzle((uint8_t)index)) : nullptr;
    return index < 16 ? (uint32_t *)(pal + 4 * index) : nullptr;
}

// ---------------------------------------------------------------------------
// Pixels and palettes as wholes

void gfxTexSetMipPixels(Texture *t, int32_t level, const void *src)
{
    uint8_t *px = gfxTexImageData(t);
    if (!px || !src || level < 0)
        return;
    const uint8_t *s = (const uint8_t *)src;
    for (uint32_t l = (uint32_t)level; l < texLevelCount(t); l++) {
        uint32_t n = texQuarterBytes(t, l);
        memcpy(px + texLevelOffset(t, l), s, n);
        s += n;
    }
    texMarkPixels(t);
}

void gfxTexSetPixels(Texture *t, const void *src) { gfxTexSetMipPixels(t, 0, src); }

void gfxTexSetPalette(Texture *t, const void *src)
{
    uint8_t *pal = gfxTexImagePalette(t);
    if (!pal || !src || !texIndexed(t))
        return;
    // Bytes go in as they are, so an 8-bit source must already be in stored order;
    // gfxTexSetPaletteLinear takes logical order instead.
    memmove(pal, src, gfxTexPaletteBytes(t));
    texMarkPalette(t);
}

void gfxTexCopyImage(Texture *dst, const Texture *src)
{
    if (!texConsole(dst) || !texConsole(src) || dst->format != src->format || dst->width != src->width ||
        dst->height != src->height)
        return;
    // Levels the source lacks keep their old pixels in the destination.
    uint32_t levels = std::min(texLevelCount(dst), texLevelCount(src));
    for (uint32_t l = 0; l < levels; l++) {
        TexLevel d, s;
        // Equal format and size give both levels the same pitch and height, so one move covers the
        // whole level.
        if (texLevelOf(dst, l, &d) && texLevelOf(src, l, &s))
            memmove(d.data, s.data, (size_t)d.pitch * d.h);
    }
    texMarkPixels(dst);
    if (texIndexed(dst) && gfxTexImagePalette(dst) && gfxTexImagePalette(src)) {
        memmove(gfxTexImagePalette(dst), gfxTexImagePalette(src), gfxTexPaletteBytes(dst));
        texMarkPalette(dst);
    }
}

// The source advances by whole levels for every format, so a copy from
// level n always reads level n: left at level 0, a 16- or 32-bit copy would
// put level 0's rows, of the wrong size and picture, into the smaller level.
void gfxTexCopyLevels(Texture *dst, const Texture *src, int32_t dstLevel, int32_t srcLevel)
{
    if (!texConsole(dst) || !texConsole(src) || dst->format != src->format || dstLevel < 0 || srcLevel < 0)
        return;
    for (uint32_t dl = (uint32_t)dstLevel, sl = (uint32_t)srcLevel; dl < texLevelCount(dst) && sl < texLevelCount(src);
         dl++, sl++) {
        TexLevel d, s;
        if (!texLevelOf(dst, dl, &d) || !texLevelOf(src, sl, &s))
            break;
        // Rows of the smaller of the two levels.
        int32_t rows = std::min(d.h, s.h);
        uint32_t bytes = std::min(d.pitch, s.pitch);
        for (int32_t y = 0; y < rows; y++)
            memmove(d.data + (size_t)y * d.pitch, s.data + (size_t)y * s.pitch, bytes);
    }
    texMarkPixels(dst);
    if (texIndexed(dst) && gfxTexImagePalette(dst) && gfxTexImagePalette(src)) {
        memmove(gfxTexImagePalette(dst), gfxTexImagePalette(src), gfxTexPaletteBytes(dst));
        texMarkPalette(dst);
    }
}

void gfxTexCopyFromLevel(Texture *dst, const Texture *src, int32_t srcLevel)
{
    gfxTexCopyLevels(dst, src, 0, srcLevel);
}

// The buffer must have room for gfxTexPixelBytes(t); extra levels are not read.
void *gfxTexReadPixels(const Texture *t, void *buffer)
{
    const uint8_t *px = gfxTexImageData(t);
    if (!px || !buffer)
        return nullptr;
    memcpy(buffer, px, gfxTexPixelBytes(t));
    return buffer;
}

void *gfxTexReadRect(const Texture *t, void *buffer, int16_t *rect)
{
    if (!rect)
        return gfxTexReadPixels(t, buffer);
    TexLevel lv;
    if (!buffer || !texLevelOf(t, 0, &lv))
        return nullptr;
    // Two 4-bit texels share a byte, so x is rounded down and the width up to even values. The
    // result is written back to the caller's rect: x 5, width 3 becomes x 4, width 4.
    if (t->format == TEX_FMT_4) {
        rect[0] = (int16_t)(rect[0] & ~1);
        rect[2] = (int16_t)((rect[2] + 1) & ~1);
    }
    int32_t x = rect[0], w = rect[2], y0 = rect[1], y1 = rect[3];
    if (w <= 0)
        return buffer;
    // Byte columns: 4-bit texels are read in pairs.
    uint32_t bpt = t->format == TEX_FMT_32 ? 4 : t->format == TEX_FMT_16 ? 2 : 1;
    // From here columns count units of bpt bytes: whole texels, or pairs of texels in a 4-bit
    // image. Columns outside the row are skipped and leave their place in the buffer unchanged.
    int32_t bx = x, bw = w, rowBytes = (int32_t)lv.pitch / (int32_t)bpt;
    if (t->format == TEX_FMT_4)
        bx = x / 2, bw = w / 2;
    uint8_t *out = (uint8_t *)buffer;
    for (int32_t i = std::max(0, y0); i < std::min(y1, lv.h); i++)
        for (int32_t j = 0; j < bw; j++)
            if (bx + j >= 0 && bx + j < rowBytes)
                memcpy(out + ((size_t)i * bw + j) * bpt, lv.data + (size_t)i * lv.pitch + (size_t)(bx + j) * bpt, bpt);
    return buffer;
}

// ---------------------------------------------------------------------------
// Palette entries

void gfxTexCopyPaletteEntries(Texture *dst, int32_t dstStart, const Texture *src, int32_t srcStart, int32_t count)
{
    for (int32_t i = 0; i < count; i++) {
        uint32_t *d = gfxTexPaletteEntry(dst, dstStart + i), *s = gfxTexPaletteEntry((Texture *)src, srcStart + i);
        if (d && s)
            *d = *s;
    }
    texMarkPalette(dst);
}

// Mixes all four channels, alpha included: a = 0 gives p and a = b gives q. With 100 in p, 200 in
// q, a = 1 and b = 4 the result is (200 + 3 * 100) / 4 = 125.
void gfxTexPaletteLerp(Texture *dst, const Texture *p, const Texture *q, int32_t a, int32_t b, int32_t start,
                       int32_t count)
{
    // b is the divisor below.
    if (b == 0)
        return;
    for (int32_t i = start; i < start + count; i++) {
        uint32_t *d = gfxTexPaletteEntry(dst, i), *pp = gfxTexPaletteEntry((Texture *)p, i),
                 *qq = gfxTexPaletteEntry((Texture *)q, i);
        if (!d || !pp || !qq)
            continue;
        // Both colours are read before the write, so dst may be p or q itself.
        uint32_t pv = *pp, qv = *qq, v = 0;
        for (int c = 0; c < 4; c++) {
            // With b positive and a between 0 and b the result stays within 0-255; outside that
            // range the mask keeps just the low eight bits.
            int64_t ch = ((int64_t)a * texChan(qv, c) + (int64_t)(b - a) * texChan(pv, c)) / b;
            v |= (uint32_t)(ch & 255) << (8 * c);
        }
        *d = v;
    }
    texMarkPalette(dst);
}

// 255 in a channel of colour leaves that channel as it is, 0 clears it, and 128 times 128 gives
// 64. Alpha is scaled too, so a colour with zero alpha makes the entries transparent.
void gfxTexPaletteModulate(Texture *dst, const Texture *src, uint32_t colour, int32_t start, int32_t count)
{
    for (int32_t i = start; i < start + count; i++) {
        uint32_t *d = gfxTexPaletteEntry(dst, i), *s = gfxTexPaletteEntry((Texture *)src, i);
        if (!d || !s)
            continue;
        uint32_t sv = *s, v = 0;
        for (int c = 0; c < 4; c++)
            v |= (texChan(sv, c) * texChan(colour, c) / 255) << (8 * c);
        *d = v;
    }
    texMarkPalette(dst);
}

// Each channel stops at 0 instead of borrowing from the next one. Alpha is subtracted as well; a
// colour with zero alpha leaves it alone.
void gfxTexPaletteSubtract(Texture *dst, const Texture *src, uint32_t colour, int32_t start, int32_t count)
{
    for (int32_t i = start; i < start + count; i++) {
        uint32_t *d = gfxTexPaletteEntry(dst, i), *s = gfxTexPaletteEntry((Texture *)src, i);
        if (!d || !s)
            continue;
        uint32_t sv = *s, v = 0;
        for (int c = 0; c < 4; c++) {
            uint32_t a = texChan(sv, c), b = texChan(colour, c);
            v |= (a > b ? a - b : 0) << (8 * c);
        }
        *d = v;
    }
    texMarkPalette(dst);
}

void gfxTexPaletteFill(Texture *t, uint32_t colour, int32_t start, int32_t count)
{
    for (int32_t i = start; i < start + count; i++)
        if (uint32_t *d = gfxTexPaletteEntry(t, i))
            *d = colour;
    texMarkPalette(t);
}

// The destination keeps its red, green and blue; just the top byte comes from the source.
void gfxTexPaletteCopyAlpha(Texture *dst, const Texture *src, int32_t start, int32_t count)
{
    for (int32_t i = start; i < start + count; i++) {
        uint32_t *d = gfxTexPaletteEntry(dst, i), *s = gfxTexPaletteEntry((Texture *)src, i);
        if (d && s)
            *d = (*d & 0x00ffffffu) | (*s & 0xff000000u);
    }
    texMarkPalette(dst);
}

// Gives the palette in logical order. The buffer needs 1024 bytes for an 8-bit image and 64 for a
// 4-bit one, whose palette is stored in logical order already.
void *gfxTexGetPaletteLinear(const Texture *t, void *buffer)
{
    const uint8_t *pal = gfxTexImagePalette(t);
    if (!texIndexed(t) || !pal || !buffer)
        return nullptr;
    if (t->format == TEX_FMT_4)
        memcpy(buffer, pal, 64);
    else
        gfxTexPaletteConvert(TEX_TYPE_8, pal, buffer);
    return buffer;
}

const void *gfxTexSetPaletteLinear(Texture *t, const void *src)
{
    uint8_t *pal = gfxTexImagePalette(t);
    if (!texIndexed(t) || !pal || !src || src == pal)
        return nullptr;
    if (t->format == TEX_FMT_4)
        memmove(pal, src, 64);
    else
        gfxTexPaletteConvert(TEX_TYPE_8, src, pal);
    return src;
}

// Switches an 8-bit palette between stored and logical order in place; a second call restores it.
void gfxTexSwizzlePalette(Texture *t)
{
    uint8_t *pal = gfxTexImagePalette(t);
    if (!pal || !t || t->directType || t->format != TEX_FMT_8)
        return;
    uint8_t tmp[1024];
    gfxTexPaletteConvert(TEX_TYPE_8, pal, tmp);
    memcpy(pal, tmp, sizeof tmp);
}

// Reorders through a copy, so source and destination may be the same.
void gfxTexPaletteConvert(int32_t type, const void *src, void *dst)
{
    if (!src || !dst)
        return;
    if (type == TEX_TYPE_4) {
        memmove(dst, src, 64);
    } else if (type == TEX_TYPE_8) {
        uint8_t tmp[1024];
        for (int i = 0; i < 256; i++)
            memcpy(tmp + 4 * gfxTexPaletteSwizzle((uint8_t)i), (const uint8_t *)src + 4 * i, 4);
        memcpy(dst, tmp, sizeof tmp);
    }
}

// ---------------------------------------------------------------------------
// Colour arrays

void gfxColorScaleAlpha(uint32_t *c, int32_t n, int32_t a)
{
    for (int32_t i = 0; c && i < n; i++)
        c[i] = (c[i] & 0x00ffffffu) | (uint32_t)(((int64_t)(c[i] >> 24) * a / 256) & 255) << 24;
}

void gfxColorScaleAlphaCopy(uint32_t *dst, const uint32_t *src, int32_t start, int32_t n, int32_t a)
{
    // Source and destination share the index i. A negative start is clipped without moving the
    // end: start -2 with n 5 handles entries 0 to 2.
    for (int32_t i = std::max(0, start); dst && src && i < start + n; i++)
        dst[i] = (src[i] & 0x00ffffffu) | (uint32_t)(((int64_t)(src[i] >> 24) * a / 256) & 255) << 24;
}

// Results above 255 are held at 255 rather than spilling into the next channel.
void gfxColorScaleRgb(uint32_t *c, int32_t n, int32_t r, int32_t g, int32_t b)
{
    const int32_t f[3] = {r, g, b};
    for (int32_t i = 0; c && i < n; i++) {
        uint32_t v = c[i] & 0xff000000u;
        // Here 128 means unchanged: 200 scaled by 192 gives 300, held at 255. A negative factor
        // gives 0.
        for (int ch = 0; ch < 3; ch++)
            v |= (uint32_t)std::clamp<int64_t>((int64_t)texChan(c[i], ch) * f[ch] / 128, 0, 255) << (8 * ch);
        c[i] = v;
    }
}

// Negative amounts darken: 10 plus -20 is held at 0. Alpha is kept.
void gfxColorAddRgb(uint32_t *c, int32_t n, int32_t r, int32_t g, int32_t b)
{
    const int32_t f[3] = {r, g, b};
    for (int32_t i = 0; c && i < n; i++) {
        uint32_t v = c[i] & 0xff000000u;
        for (int ch = 0; ch < 3; ch++)
            v |= (uint32_t)std::clamp<int64_t>((int64_t)texChan(c[i], ch) + f[ch], 0, 255) << (8 * ch);
        c[i] = v;
    }
}

// ---------------------------------------------------------------------------
// Pastes, shrink and mips

// Pastes are per texel in texel coordinates for both indexed formats, so a
// mirrored 4-bit paste mirrors single texels, not texel pairs, and an odd x
// or width lands where asked.  Counting 4-bit positions in whole bytes would
// mirror pairs with their nibbles in the old order: a scrambled picture.
void gfxTexBlitKeyed(Texture *dst, const Texture *src, int32_t key, int32_t dx, int32_t dy, const TexRect *rect)
{
    if (!texIndexed(dst) || !texIndexed(src) || dst->format != src->format || !rect)
        return;
    int32_t x = rect->x, y = rect->y, w = rect->w, h = rect->h;
    uint32_t levels = std::min(texLevelCount(src), texLevelCount(dst));
    for (uint32_t l = 0; l < levels; l++) {
        TexLevel d, s;
        if (!texLevelOf(dst, l, &d) || !texLevelOf(src, l, &s))
            break;
        int32_t aw = w < 0 ? -w : w;
        for (int32_t i = 0; i < h; i++)
            for (int32_t j = 0; j < aw; j++) {
                // A negative width mirrors, and dx is then the column just right of the picture:
                // with w = -4 and dx = 10, source columns x to x + 3 land on 9, 8, 7 and 6.
                int32_t tx = w < 0 ? dx - 1 - j : dx + j, ty = dy + i;
                if (!s.inside(x + j, y + i) || !d.inside(tx, ty))
                    continue;
                uint32_t v = s.get(x + j, y + i);
                // The key is compared with the palette index, not the colour; a negative key lets
                // every texel through.
                if (key >= 0 && v == (uint32_t)key)
                    continue;
                d.put(tx, ty, v);
            }
        // Position and size halve with each level. Division rounds towards zero, so a mirrored
        // width keeps its sign until it reaches 0, from where nothing more is drawn: -4, -2, -1,
        // 0.
        x /= 2, y /= 2, w /= 2, h /= 2, dx /= 2, dy /= 2;
    }
    texMarkPixels(dst);
}

void gfxTexBlit(Texture *dst, const Texture *src, int32_t dx, int32_t dy, const TexRect *rect)
{
    gfxTexBlitKeyed(dst, src, TEX_NO_KEY, dx, dy, rect);
}

// With an offset the result is masked to the destination's texel width, so
// a 4-bit destination never spills into the neighbouring texel.
void gfxTexBlitIndexed(Texture *dst, const Texture *src, int32_t x, int32_t y, int32_t indexOffset)
{
    if (!texIndexed(dst) || !texIndexed(src))
        return;
    uint32_t levels = std::min(texLevelCount(src), texLevelCount(dst));
    uint32_t mask = dst->format == TEX_FMT_4 ? 15 : 255;
    for (uint32_t l = 0; l < levels; l++) {
        TexLevel d, s;
        if (!texLevelOf(dst, l, &d) || !texLevelOf(src, l, &s))
            break;
        for (int32_t i = 0; i < s.h; i++)
            for (int32_t j = 0; j < s.w; j++) {
                if (!d.inside(x + j, y + i))
                    continue;
                uint32_t v = s.get(j, i);
                if (indexOffset >= 0) {
                    // Transparency is judged by the source palette before the offset is added:
                    // alpha 0, or no entry at all, skips the texel.
                    const uint32_t *e = gfxTexPaletteEntry((Texture *)src, (int32_t)v);
                    if (!e || (*e >> 24) == 0)
                        continue;
                    // Index 5 with offset 32 becomes 37 in an 8-bit destination; with offset 14
                    // into a 4-bit one, 19 wraps to 3.
                    v = (v + (uint32_t)indexOffset) & mask;
                }
                d.put(x + j, y + i, v & mask);
            }
        x /= 2, y /= 2;
    }
    texMarkPixels(dst);
}

// Picks single texels rather than averaging, which also suits indexed images, where a mean of two
// indices is no meaningful colour. Returns 0 on success and -1 when the images do not match or the
// source is narrower.
int32_t gfxTexShrinkCopy(Texture *dst, const Texture *src)
{
    TexLevel d, s;
    if (!texConsole(dst) || !texConsole(src) || dst->format != src->format || !texLevelOf(dst, 0, &d) ||
        !texLevelOf(src, 0, &s))
        return -1;
    // The whole-number ratio of the widths serves both axes. From 256 to 64 wide r is 4, and texel
    // (3, 2) is read from (2 + 12, 8) = (14, 8).
    int32_t r = s.w / d.w;
    if (r <= 0)
        return -1;
    for (int32_t y = 0; y < d.h; y++)
        for (int32_t x = 0; x < d.w; x++)
            if (s.inside(r / 2 + r * x, r * y))
                d.put(x, y, s.get(r / 2 + r * x, r * y));
    texMarkPixels(dst);
    return 0;
}

// Each level is sampled straight from level 0, so the order of levels does not matter and no loss
// builds up from one to the next.
void gfxTexBuildMips(Texture *t)
{
    TexLevel base;
    if (!texLevelOf(t, 0, &base))
        return;
    for (uint32_t i = 1; i < texLevelCount(t); i++) {
        TexLevel lv;
        if (!texLevelOf(t, i, &lv))
            break;
        // Same sampling pattern as gfxTexShrinkCopy with a ratio of 2 to the power i: at level 2,
        // texel (3, 1) is read from (14, 4).
        int32_t step = 1 << i, half = 1 << (i - 1);
        for (int32_t y = 0; y < lv.h; y++)
            for (int32_t x = 0; x < lv.w; x++)
                if (base.inside(half + step * x, step * y))
                    lv.put(x, y, base.get(half + step * x, step * y));
    }
    texMarkPixels(t);
}
