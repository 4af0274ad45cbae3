// Texture images: the header builder, the size and footprint rules, the
// header accessors and the check of images that come from outside.
// Nothing here allocates (tex_image.cpp holds the heap side), so the tools
// and the fuzz target use it as it is.
#include "gfx/tex_local.h"

#include <algorithm>
#include <cstring>

namespace {

// Palette blocks are measured in 4-byte entries: 8 x 2 x 4 = 64 bytes for the 4-bit type and 16 x
// 16 x 4 = 1024 for the 8-bit one.
struct TexTypeInfo {
    uint8_t  format;
    uint8_t  hasPalette;
    uint8_t  paletteBlockW, paletteBlockH;
    uint32_t paletteBytes;
};

// Indexed by the type value itself, so row 0 only fills the slot below the first type. Callers
// range-check the type before indexing.
const TexTypeInfo texTypes[5] = {
    {0, 0, 0, 0, 0},
    {TEX_FMT_4, 1, 8, 2, 64},
    {TEX_FMT_8, 1, 16, 16, 1024},
    {TEX_FMT_16, 0, 0, 0, 0},
    {TEX_FMT_32, 0, 0, 0, 0},
};

bool texTypeOk(int32_t type) { return type >= TEX_TYPE_4 && type <= TEX_TYPE_32; }

uint32_t texLevel0Bytes(int32_t type, uint32_t w, uint32_t h)
{
    switch (type) {
    case TEX_TYPE_4: return w * h / 2;
    case TEX_TYPE_8: return w * h;
    case TEX_TYPE_16: return 2 * w * h;
    case TEX_TYPE_32: return 4 * w * h;
    default: return 0;
    }
}

// Base-2 logarithm rounded up: 256 gives 8 and 257 gives 9. The count starts at 1, so a side of 1
// gives 1, and only a side of 0 gives 0.
uint8_t texLog2(uint32_t side)
{
    if (!side)
        return 0;
    uint8_t c = 1;
    while ((side - 1) >> c)
        c++;
    return c;
}

// Footprint table rows: width, height, blocks.
struct TexGsRow {
    uint16_t w, h, blocks;
};
// In all four tables the rows grow from small to large and each has twice the blocks of the one
// before. The lookup depends on that order, because it takes the first row that fits.
const TexGsRow texGs32[6] = {{8, 8, 1}, {16, 8, 2}, {16, 16, 4}, {32, 16, 8}, {32, 32, 16}, {64, 32, 32}};
const TexGsRow texGs16[6] = {{16, 8, 1}, {16, 16, 2}, {32, 16, 4}, {32, 32, 8}, {64, 32, 16}, {64, 64, 32}};
const TexGsRow texGs8[6] = {{16, 16, 1}, {32, 16, 2}, {32, 32, 4}, {64, 32, 8}, {64, 64, 16}, {128, 64, 32}};
const TexGsRow texGs4[6] = {{32, 16, 1}, {32, 32, 2}, {64, 32, 4}, {64, 64, 8}, {128, 64, 16}, {128, 128, 32}};

const TexGsRow *texGsTable(int32_t format)
{
    switch (format) {
    case 0: case 1: return texGs32;
    case 2: case 10: return texGs16;
    case 19: return texGs8;
    case 20: return texGs4;
    default: return nullptr;
    }
}

// Zero gives 0. The sum is 32-bit, so a must stay at least b - 1 below the top of the range or it
// wraps.
uint32_t texCeilDiv(uint32_t a, uint32_t b) { return (a + b - 1) / b; }

} // namespace

// A footprint comes from whole table rows, not from area: 8 x 16 in format 0 skips the 16 x 8 row
// and costs the 4 blocks of 16 x 16. An unknown format or a negative side costs 0, but a zero side
// still matches the first row and costs 1.
int32_t gfxTexGsBlocks(int32_t format, int32_t width, int32_t height)
{
    const TexGsRow *t = texGsTable(format);
    if (!t || width < 0 || height < 0)
        return 0;
    for (int i = 0; i < 6; i++)
        if (t[i].w >= width && t[i].h >= height)
            return t[i].blocks;
    // Beyond the last row the image is tiled with that row's rectangle, 32 blocks apiece. For
    // format 0, 100 x 100 needs 4 down and 2 across, so 8 * 32 = 256 blocks.
    return (int32_t)(texCeilDiv((uint32_t)height, t[5].h) * texCeilDiv((uint32_t)width, t[5].w) * 32);
}

uint32_t gfxTexImageSizeMips(int32_t type, int32_t width, int32_t height, int32_t extraLevels)
{
    // These tests come before the table lookup and the unsigned casts below. A result of 0 means
    // refused; accepted arguments give at least 64, even with a zero side.
    if (!texTypeOk(type) || width < 0 || height < 0 || width > (int32_t)TEX_MAX_SIDE ||
        height > (int32_t)TEX_MAX_SIDE || extraLevels < 0 || extraLevels > (int32_t)TEX_MAX_EXTRA_LEVELS)
        return 0;
    // Levels are counted in 16-byte units, each a quarter of the one before.
    uint32_t units = texCeilDiv(texLevel0Bytes(type, (uint32_t)width, (uint32_t)height), 16), total = 0;
    // An 8-bit 20 x 10 image has 200 bytes, so 13 units. One extra level adds 4 more, and the
    // total is 64 + 1024 + 17 * 16 = 1360.
    for (int32_t l = 0; l <= extraLevels; l++) {
        total += units * 16;
        units = texCeilDiv(units, 4);
    }
    return 64 + texTypes[type].paletteBytes + total;
}

uint32_t gfxTexImageSize(int32_t type, int32_t width, int32_t height)
{
    return gfxTexImageSizeMips(type, width, height, 0);
}

Texture *gfxTexImageBuildHeader(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height,
                                int32_t extraLevels)
{
    // The size function doubles as the argument check. The buffer's own length is unknown here, so
    // the caller must provide as many bytes as that function returns. Only the header is written;
    // palette and pixels keep what they held.
    if (!buffer || !gfxTexImageSizeMips(type, width, height, extraLevels))
        return nullptr;
    const TexTypeInfo &ti = texTypes[type];
    uint32_t w = (uint32_t)width, h = (uint32_t)height;
    uint32_t level0 = texLevel0Bytes(type, w, h);
    Texture *t = (Texture *)buffer;
    memset(t, 0, sizeof *t);
    t->magic = TEX_MAGIC;
    t->version = TEX_VERSION;
    // Counts level 0 unrounded and leaves out the extra levels, so it can be smaller than the
    // allocation: 1288 against 1360 for an 8-bit 20 x 10 image with one extra level.
    t->size = 64 + ti.paletteBytes + level0;
    t->number = number;
    t->pixelOffset = (uint16_t)(64 + ti.paletteBytes);
    // Set for every type. Without a palette both offsets are 64, so a non-null palette pointer
    // does not prove that a palette exists; hasPalette tells.
    t->paletteOffset = 64;
    t->width = t->width2 = (uint16_t)w;
    t->height = t->height2 = (uint16_t)h;
    // In units of 64 pixels. Palette types round up to 128 first and so always get an even number:
    // width 130 gives 4 for them and 3 for the others.
    t->bufferWidth = (uint8_t)(ti.hasPalette ? 2 * texCeilDiv(w, 128) : texCeilDiv(w, 64));
    t->format = ti.format;
    t->log2Width = texLog2(w);
    t->log2Height = texLog2(h);
    t->hasPalette = ti.hasPalette;
    t->paletteBlockW = ti.paletteBlockW;
    t->paletteBlockH = ti.paletteBlockH;
    // Rounded up, so that a small image's extra levels never overlap level 0.
    t->pixelUnits = texCeilDiv(level0, 16);
    t->paletteUnits = ti.paletteBytes / 16;
    t->bufferWidth2 = (uint8_t)(t->bufferWidth + (w % 64 ? 1 : 0));
    t->layout = ti.format;
    uint32_t blocks = 0, lw = w, lh = h;
    for (int32_t l = 0; l <= extraLevels; l++) {
        // Stored before the level's own blocks are added, so the entry is where level l starts.
        // For 32-bit 64 x 32, level 1 starts at block 32.
        if (l > 0)
            t->levelBlocks[l - 1] = (uint16_t)blocks;
        blocks += (uint32_t)gfxTexGsBlocks(ti.format, (int32_t)lw, (int32_t)lh);
        lw = texCeilDiv(lw, 2);
        lh = texCeilDiv(lh, 2);
    }
    // The top 4 bits hold the extra levels, which gfxTexExtraLevels reads back, and the low 12 the
    // total in groups of 32 blocks. The mask keeps a large total out of the level count. One extra
    // level and 40 blocks give 0x1002.
    t->levelInfo = (uint16_t)((uint32_t)extraLevels << 12 | (((blocks + 31) / 32) & 0xfff));
    return t;
}

uint8_t *gfxTexImageData(const Texture *t)
{
    // Offsets count from the start of the header, so an image stays valid when its whole block is
    // copied elsewhere.
    return t && t->pixelOffset ? (uint8_t *)t + t->pixelOffset : nullptr;
}
uint8_t *gfxTexDataOrNull(const Texture *t) { return gfxTexImageData(t); }
uint8_t *gfxTexImagePalette(const Texture *t)
{
    return t && t->paletteOffset ? (uint8_t *)t + t->paletteOffset : nullptr;
}
uint8_t *gfxTexPaletteOrNull(const Texture *t) { return gfxTexImagePalette(t); }
// Unlike the pointer getters above, the plain field getters do not accept null.
int32_t gfxTexWidth(const Texture *t) { return t->width; }
int32_t gfxTexHeight(const Texture *t) { return t->height; }
int32_t gfxTexFormat(const Texture *t) { return t->format; }
int32_t gfxTexLog2Width(const Texture *t) { return t->log2Width; }
int32_t gfxTexLog2Height(const Texture *t) { return t->log2Height; }
uint32_t gfxTexNumber(const Texture *t) { return t->number; }
uint32_t gfxTexExtraLevels(const Texture *t) { return (uint32_t)t->levelInfo >> 12; }

// ---------------------------------------------------------------------------
// Source kinds and level geometry

TexKind texKindOf(const Texture *t)
{
    // A direct type overrides the format field, which is read only when no direct type is set.
    switch (t->directType) {
    case TEX_DIRECT_NONE:
        switch (t->format) {
        case TEX_FMT_32: return TEX_KIND_32;
        case TEX_FMT_16: return TEX_KIND_16;
        case TEX_FMT_8: return TEX_KIND_8;
        case TEX_FMT_4: return TEX_KIND_4;
        default: return TEX_KIND_NONE;
        }
    case TEX_DIRECT_DXT1: return TEX_KIND_DXT1;
    case TEX_DIRECT_DXT3: return TEX_KIND_DXT3;
    case TEX_DIRECT_DXT5: return TEX_KIND_DXT5;
    case TEX_DIRECT_A8R8G8B8: return TEX_KIND_ARGB8;
    case TEX_DIRECT_A1R5G5B5: return TEX_KIND_ARGB1555;
    case TEX_DIRECT_A4R4G4B4: return TEX_KIND_ARGB4444;
    case TEX_DIRECT_R5G6B5: return TEX_KIND_RGB565;
    default: return TEX_KIND_NONE;
    }
}

bool texKindIsDxt(TexKind k) { return k == TEX_KIND_DXT1 || k == TEX_KIND_DXT3 || k == TEX_KIND_DXT5; }

uint32_t texPitch(TexKind k, uint32_t w)
{
    switch (k) {
    case TEX_KIND_32: case TEX_KIND_ARGB8: return 4 * w;
    case TEX_KIND_16: case TEX_KIND_ARGB1555: case TEX_KIND_ARGB4444: case TEX_KIND_RGB565: return 2 * w;
    case TEX_KIND_8: return w;
    // An odd width still takes a whole last byte: 5 texels need 3 bytes.
    case TEX_KIND_4: return (w + 1) / 2;
    default: return 0;
    }
}

uint64_t texLinearBytes(TexKind k, uint32_t w, uint32_t h)
{
    // DXT sides round up to whole 4 x 4 blocks: 10 x 6 in DXT1 is 3 * 2 * 8 = 48 bytes. The
    // product is widened to 64 bits before it can wrap.
    if (texKindIsDxt(k))
        return (uint64_t)texCeilDiv(w, 4) * texCeilDiv(h, 4) * (k == TEX_KIND_DXT1 ? 8 : 16);
    return (uint64_t)texPitch(k, w) * h;
}

int32_t texMortonFormat(TexKind k)
{
    switch (k) {
    case TEX_KIND_32: case TEX_KIND_ARGB8: return TEX_FMT_32;
    case TEX_KIND_16: case TEX_KIND_ARGB1555: case TEX_KIND_ARGB4444: case TEX_KIND_RGB565: return TEX_FMT_16;
    case TEX_KIND_8: return TEX_FMT_8;
    default: return -1;
    }
}

// Morton order is defined for 4-, 2- and 1-byte texels; the flag on 4-bit
// and DXT images has no conversion, so their texels are taken as stored.
TexStorage texStorageOf(const Texture *t, TexKind k)
{
    // The block layouts win over the Morton flag when an 8-bit image has both.
    if ((k == TEX_KIND_8 || k == TEX_KIND_4) && (t->layout == TEX_LAYOUT_BLOCKS || t->layout == TEX_LAYOUT_PAGES16))
        return TEX_STORE_BLOCKS;
    if ((t->flags & TEX_FLAG_MORTON) && texMortonFormat(k) >= 0)
        return TEX_STORE_MORTON;
    return TEX_STORE_LINEAR;
}

uint32_t texLevelUnits(const Texture *t, uint32_t level)
{
    uint32_t p = t->pixelUnits;
    // Yields the same rounded-up quarters as the size function, 13, 4, 1, but without adding
    // before the division. A header read from outside may hold any 32-bit count, and this form
    // cannot wrap.
    for (uint32_t l = 0; l < level; l++)
        p = p / 4 + (p % 4 ? 1 : 0);
    return p;
}

uint64_t texLevelOffset(const Texture *t, uint32_t level)
{
    uint64_t off = 0;
    for (uint32_t l = 0; l < level; l++)
        off += 16 * (uint64_t)texLevelUnits(t, l);
    return off;
}

uint64_t texLevelExtent(const Texture *t, TexKind k, uint32_t level)
{
    // Halving rounds down here and stops at 1, so a narrow image keeps one texel across in its
    // last levels.
    uint32_t w = std::max(1u, (uint32_t)t->width >> level), h = std::max(1u, (uint32_t)t->height >> level);
    uint64_t need = texLinearBytes(k, w, h);
    TexStorage s = texStorageOf(t, k);
    if (s != TEX_STORE_LINEAR)
        need = std::max<uint64_t>(need, gfxTexSwizzledBytes(s == TEX_STORE_MORTON ? texMortonFormat(k) : t->format,
                                                            t->layout, s == TEX_STORE_MORTON, (int32_t)w, (int32_t)h));
    // The header's own level size counts too, even where the texels need less.
    return std::max<uint64_t>(need, 16 * (uint64_t)texLevelUnits(t, level));
}

// ---------------------------------------------------------------------------
// The check of outside images

int32_t gfxTexImageCheck(const void *image, uint32_t bytes)
{
    // The length must be known to cover a header before the copy below reads one. The copy also
    // makes the checks independent of the image's alignment.
    if (!image || bytes < sizeof(Texture))
        return TEX_CHECK_SHORT;
    Texture t;
    memcpy(&t, image, sizeof t);
    if (t.magic != TEX_MAGIC)
        return TEX_CHECK_MAGIC;
    if (t.version != TEX_VERSION)
        return TEX_CHECK_VERSION;
    TexKind k = texKindOf(&t);
    if (k == TEX_KIND_NONE)
        return TEX_CHECK_FORMAT;
    if (t.width > TEX_MAX_SIDE || t.height > TEX_MAX_SIDE)
        return TEX_CHECK_SIDE;
    // A side with more than one bit set is refused: 12 & 11 is 8, while 16 & 15 is 0. Zero passes
    // here and ends at the no-pixels exit below.
    if (texKindIsDxt(k) && ((t.width & (t.width - 1)) || (t.height & (t.height - 1))))
        return TEX_CHECK_SIDE;
    if (t.size > bytes)
        return TEX_CHECK_SIZE;
    if (gfxTexExtraLevels(&t) > TEX_MAX_EXTRA_LEVELS)
        return TEX_CHECK_LEVELS;
    if (t.paletteOffset) {
        uint32_t need = k == TEX_KIND_8 ? 1024 : k == TEX_KIND_4 ? 64 : 0;
        // A stored offset must clear the header and be 4-byte aligned even for kinds without a
        // palette, whose need is 0. The 64-bit sum cannot wrap.
        if (t.paletteOffset < sizeof(Texture) || t.paletteOffset % 4 || (uint64_t)t.paletteOffset + need > bytes)
            return TEX_CHECK_PALETTE;
    } else if (k == TEX_KIND_8 || k == TEX_KIND_4) {
        return TEX_CHECK_PALETTE;
    }
    // No pixels is allowed: such an image gets no device texture.  An offset
    // at or past the size field still has its levels checked, because the
    // editing operations address pixels by the offset alone.
    if (!t.pixelOffset || !t.width || !t.height)
        return TEX_CHECK_OK;
    // Must precede the subtraction below, which would wrap for an offset past the end.
    if (t.pixelOffset < sizeof(Texture) || t.pixelOffset > bytes)
        return TEX_CHECK_PIXELS;
    // Cheap bound first, so a forged size never makes the layout walk long.
    uint64_t room = bytes - t.pixelOffset;
    if (texLinearBytes(k, t.width, t.height) > room)
        return TEX_CHECK_PIXELS;
    // An 8 x 8 DXT1 image with 2 pixel units and one extra level needs 48 bytes: 32 for level 0,
    // then a 16-byte unit for level 1, although its texels fill only 8.
    for (uint32_t l = 0; l <= gfxTexExtraLevels(&t); l++)
        if (texLevelOffset(&t, l) + texLevelExtent(&t, k, l) > room)
            return TEX_CHECK_PIXELS;
    return TEX_CHECK_OK;
}

const char *gfxTexCheckText(int32_t code)
{
    switch (code) {
    case TEX_CHECK_OK: return "texture image is sound";
    case TEX_CHECK_SHORT: return "texture image shorter than its 64-byte header";
    case TEX_CHECK_MAGIC: return "texture image has a wrong magic number";
    case TEX_CHECK_VERSION: return "texture image has an unknown version";
    case TEX_CHECK_FORMAT: return "texture image has an unknown pixel format";
    case TEX_CHECK_SIDE: return "texture image has a side the device cannot take";
    case TEX_CHECK_SIZE: return "texture image size runs past its block";
    case TEX_CHECK_PALETTE: return "texture image palette is missing or runs past its block";
    case TEX_CHECK_PIXELS: return "texture image pixel levels run past its block";
    case TEX_CHECK_LEVELS: return "texture image declares too many mip levels";
    default: return "texture image check failed";
    }
}
