// Copies and conversions of registered images between the four console
// pixel formats.  Indexed results get their palettes by exact colour: an
// image with more distinct colours than the palette holds is refused.
#include "core/heap.h"
#include "gfx/tex_local.h"

#include <algorithm>
#include <cstring>

namespace {

// Level-0 texel x, y of a console image, as stored (index or colour).
uint32_t texGet(const Texture *t, int32_t x, int32_t y)
{
    const uint8_t *px = gfxTexImageData(t);
    uint32_t pitch = texPitch(texKindOf(t), t->width);
    const uint8_t *row = px + (size_t)y * pitch;
    switch (t->format) {
    case TEX_FMT_32: return texRd32(row + 4 * x);
    case TEX_FMT_16: return (uint32_t)row[2 * x] | (uint32_t)row[2 * x + 1] << 8;
    case TEX_FMT_8: return row[x];
    default: return (uint32_t)(row[x >> 1] >> ((x & 1) * 4)) & 15;
    }
}

void texPut(Texture *t, int32_t x, int32_t y, uint32_t v)
{
    uint8_t *row = gfxTexImageData(t) + (size_t)y * texPitch(texKindOf(t), t->width);
    switch (t->format) {
    case TEX_FMT_32: texWr32(row + 4 * x, v); break;
    case TEX_FMT_16: row[2 * x] = (uint8_t)v, row[2 * x + 1] = (uint8_t)(v >> 8); break;
    case TEX_FMT_8: row[x] = (uint8_t)v; break;
    default: row[x >> 1] = (uint8_t)((row[x >> 1] & ~(15 << ((x & 1) * 4))) | (v & 15) << ((x & 1) * 4)); break;
    }
}

// 16-bit texel as a console colour: 5-bit value x 8, alpha 128 or 0.
uint32_t tex16To32(uint32_t s)
{
    return (s & 31) << 3 | (s >> 5 & 31) << 11 | (s >> 10 & 31) << 19 | (s & 0x8000 ? 128u << 24 : 0);
}

// Console colour as a 16-bit texel: the top five bits, bit 15 when alpha is not 0.
uint32_t tex32To16(uint32_t c)
{
    return (c >> 3 & 31) | (c >> 11 & 31) << 5 | (c >> 19 & 31) << 10 | ((c >> 24) ? 0x8000u : 0);
}

// The colour of a texel of a console image (indexed: by logical palette entry).
uint32_t texColourAt(const Texture *t, int32_t x, int32_t y)
{
    uint32_t v = texGet(t, x, y);
    switch (t->format) {
    case TEX_FMT_16: return tex16To32(v);
    case TEX_FMT_8: case TEX_FMT_4: {
        const uint32_t *e = gfxTexPaletteEntry((Texture *)t, (int32_t)v);
        return e ? *e : 0;
    }
    default: return v;
    }
}

Texture *texNewLike(const Texture *src, uint32_t number, int32_t type)
{
    return gfxTexImageBuild(nullptr, number, type, src->width, src->height, 0);
}

// Every texel's colour looked up in a palette made of the colours met so
// far, in row order; null (and nothing left allocated) when a colour more
// than the palette holds is met.
Texture *texQuantise(const Texture *src, uint32_t number, int32_t type)
{
    Texture *dst = texNewLike(src, number, type);
    if (!dst)
        return nullptr;
    uint32_t limit = type == TEX_TYPE_4 ? 16 : 256, used = 0, pal[256];
    for (int32_t y = 0; y < src->height; y++)
        for (int32_t x = 0; x < src->width; x++) {
            uint32_t c = texColourAt(src, x, y), i = 0;
            while (i < used && pal[i] != c)
                i++;
            if (i == used) {
                if (used == limit) {
                    memFree(dst);
                    return nullptr;
                }
                pal[used++] = c;
            }
            texPut(dst, x, y, i);
        }
    uint8_t *p = gfxTexImagePalette(dst);
    for (uint32_t i = 0; i < used; i++)
        texWr32(p + 4 * (type == TEX_TYPE_8 ? gfxTexPaletteSwizzle((uint8_t)i) : i), pal[i]);
    return dst;
}

bool texConvertible(const Texture *t)
{
    return t && !t->directType && gfxTexTypeOfFormat(t->format) && gfxTexImageData(t) &&
           t->width <= TEX_MAX_SIDE && t->height <= TEX_MAX_SIDE;
}

} // namespace

Texture *gfxTexDuplicate(const Texture *src, uint32_t number)
{
    if (!texConvertible(src))
        return nullptr;
    Texture *dst = texNewLike(src, number, gfxTexTypeOfFormat(src->format));
    if (!dst)
        return nullptr;
    uint32_t rows = src->height, pitch = texPitch(texKindOf(src), src->width);
    memcpy(gfxTexImageData(dst), gfxTexImageData(src), (size_t)rows * pitch);
    if (gfxTexImagePalette(src) && gfxTexPaletteBytes(src))
        memcpy(gfxTexImagePalette(dst), gfxTexImagePalette(src), gfxTexPaletteBytes(src));
    return dst;
}

Texture *gfxTexClone(uint32_t a, uint32_t b)
{
    const Texture *src = gfxTexGetSource(a);
    if (a == b || !src || gfxTexGetSource(b))
        return nullptr;
    // Header, palette and level 0: as far as the furthest of the three reaches.
    uint32_t n = std::max<uint32_t>(src->size, sizeof(Texture));
    if (src->paletteOffset)
        n = std::max<uint32_t>(n, src->paletteOffset + gfxTexPaletteBytes(src));
    if (src->pixelOffset && src->pixelOffset < src->size)
        n = std::max<uint32_t>(n, src->pixelOffset + (uint32_t)texLinearBytes(texKindOf(src), src->width, src->height));
    Texture *t = (Texture *)memAlignedAllocIn(memGetCurrentArea(), 16, n);
    if (!t)
        return nullptr;
    memcpy(t, src, n);
    t->number = b;
    t->directType = 0;
    t->flags = 0;
    // Only level 0 was copied: the copy declares no extra levels.
    t->levelInfo &= 0x0fff;
    return t;
}

Texture *gfxTexConvert(uint32_t source, uint32_t number, int32_t type)
{
    const Texture *src = gfxTexGetSource(source);
    if (!src || gfxTexGetSource(number) || !texConvertible(src) || type < TEX_TYPE_4 || type > TEX_TYPE_32)
        return nullptr;
    int32_t s = gfxTexTypeOfFormat(src->format);
    if (s == type)
        return gfxTexDuplicate(src, number);
    if (s == TEX_TYPE_8 && type == TEX_TYPE_4) {
        bool narrow = true;
        for (int32_t y = 0; y < src->height && narrow; y++)
            for (int32_t x = 0; x < src->width && narrow; x++)
                narrow = texGet(src, x, y) < 16;
        if (!narrow) {
            // Through 32-bit colour, then quantised.
            Texture *wide = texNewLike(src, number, TEX_TYPE_32);
            if (!wide)
                return nullptr;
            for (int32_t y = 0; y < src->height; y++)
                for (int32_t x = 0; x < src->width; x++)
                    texPut(wide, x, y, texColourAt(src, x, y));
            Texture *r = texQuantise(wide, number, TEX_TYPE_4);
            memFree(wide);
            return r;
        }
    }
    if ((s == TEX_TYPE_16 || s == TEX_TYPE_32) && (type == TEX_TYPE_4 || type == TEX_TYPE_8))
        return texQuantise(src, number, type);

    Texture *dst = texNewLike(src, number, type);
    if (!dst)
        return nullptr;
    for (int32_t y = 0; y < src->height; y++)
        for (int32_t x = 0; x < src->width; x++) {
            uint32_t v;
            if (type == TEX_TYPE_4 || type == TEX_TYPE_8)
                v = texGet(src, x, y);   // indices widened or narrowed as they are
            else if (type == TEX_TYPE_16)
                v = tex32To16(texColourAt(src, x, y));
            else
                v = texColourAt(src, x, y);
            texPut(dst, x, y, v);
        }
    if (type == TEX_TYPE_8 || type == TEX_TYPE_4)
        for (int32_t i = 0; i < 16; i++) {
            const uint32_t *e = gfxTexPaletteEntry((Texture *)src, i);
            if (uint32_t *d = gfxTexPaletteEntry(dst, i))
                *d = e ? *e : 0;
        }
    return dst;
}
