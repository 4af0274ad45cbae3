// Textures made by screens: from pixels, scaled copies, duplicates and
// conversions; reading pixels and palettes back.
#include <cstring>

#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "gfx/tex.h"

// Bits per texel of a kind (0 for none).
static uint32_t uiKindBits(int32_t kind)
{
    // The 0 for unknown kinds doubles as the validity test in uiTexCreateFromPixels.
    switch (kind) {
    case 1: return 4;
    case 2: return 8;
    case 3: return 16;
    case 4: return 32;
    default: return 0;
    }
}

// Rounds a side up to a power of two, starting at 2: 1 gives 2, 100 gives 128 and 128 stays.
// Doubling stops once TEX_MAX_SIDE is reached, so callers check the size against that limit first.
static int32_t uiPow2AtLeast(int32_t n)
{
    int32_t p = 2;
    while (p < n && p < (int32_t)TEX_MAX_SIDE)
        p <<= 1;
    return p;
}

static uint32_t uiRowBytes(int32_t kind, int32_t w)
{
    // Rounds up to whole bytes: five 4-bit texels are 20 bits and take 3 bytes.
    return (uint32_t)(((uint64_t)w * uiKindBits(kind) + 7) / 8);
}

// Registers a new image or frees it: the caller's reference or null.
static UiTexRef *uiTexAdopt(Texture *t)
{
    if (!t)
        return nullptr;
    // uiTexAdd returns null both for a number already registered and for a failed allocation. In
    // either case nothing took the image over, so it is freed here.
    UiTexRef *r = uiTexAdd(t);
    if (!r)
        memFree(t);
    return r;
}

UiTexRef *uiTexCreateFromPixels(uint32_t id, int32_t kind, const UiTexSize *size, const void *pixels,
                                const void *palette)
{
    // The null test on size must stay ahead of the reads of its fields. Kinds below 1 are already
    // refused by uiKindBits, so kind <= 2 means exactly the two palette kinds.
    if (!size || !pixels || !uiKindBits(kind) || uiTexFind(id) || size->w <= 0 || size->h <= 0 ||
        size->w > (int16_t)TEX_MAX_SIDE || size->h > (int16_t)TEX_MAX_SIDE || (kind <= 2 && !palette))
        return nullptr;
    int32_t W = uiPow2AtLeast(size->w), H = uiPow2AtLeast(size->h);
    // A 100 by 30 image of kind 1 becomes 128 by 32, with 64-byte rows in the buffer and 50-byte
    // rows in the source. The differing row lengths are why the copy goes row by row.
    uint32_t dstRow = uiRowBytes(kind, W), srcRow = uiRowBytes(kind, size->w);
    // Zeroed memory gives the padding right of and below the image texel value 0.
    uint8_t *buf = static_cast<uint8_t *>(memCalloc(dstRow, (uint32_t)H));
    if (!buf)
        return nullptr;
    for (int32_t y = 0; y < size->h; y++)
        memcpy(buf + (size_t)y * dstRow, static_cast<const uint8_t *>(pixels) + (size_t)y * srcRow, srcRow);
    Texture *t = gfxTexImageCreate(nullptr, id, kind, W, H);
    if (t) {
        // The swap covers the padded buffer and has to happen before the pixels are handed to the
        // texture.
        if (kind == 1)
            uiTexSwapNibbles(H, W, kind, buf);
        gfxTexSetPixels(t, buf);
        if (kind <= 2) {
            gfxTexSetPalette(t, palette);
            // Converts the palette held by the texture, so it must follow gfxTexSetPalette.
            uiTexPaletteToDevice(reinterpret_cast<uint32_t *>(gfxTexImagePalette(t)), kind);
        }
    }
    // Also reached when no texture was created; uiTexAdopt then passes the null on.
    memFree(buf);
    return uiTexAdopt(t);
}

// Nearest neighbour: the source row and column of each target texel, the
// steps accumulated in floats.
template <typename Px>
static void uiScaleNearest(Px *dst, int32_t dstStride, const Px *src, const int16_t source[2], const int16_t target[2])
{
    // Shrinking 100 columns to 40 gives a step of 2.5, so targets 0, 1, 2 and 3 read columns 0, 2,
    // 5 and 7.
    float sx = (float)source[0] / (float)target[0], sy = (float)source[1] / (float)target[1];
    float fy = 0.0f;
    for (int32_t y = 0; y < target[1]; y++, fy += sy) {
        int32_t ry = (int32_t)fy;
        float fx = 0.0f;
        // dstStride is the padded texture width in texels, while source rows are taken as packed,
        // source[0] texels each.
        for (int32_t x = 0; x < target[0]; x++, fx += sx)
            dst[(size_t)y * dstStride + x] = src[(size_t)ry * source[0] + (int32_t)fx];
    }
}

static bool uiScaleArgsOk(const int16_t target[2], const void *pixels, uint32_t id, const int16_t source[2])
{
    // The target may not exceed the source on either side, so the scaling step is at least 1.
    return target && source && pixels && !uiTexFind(id) && target[0] > 0 && target[1] > 0 &&
           target[0] <= source[0] && target[1] <= source[1] && target[0] <= (int16_t)TEX_MAX_SIDE &&
           target[1] <= (int16_t)TEX_MAX_SIDE;
}

UiTexRef *uiTexCreateScaled8(const int16_t target[2], const uint8_t *pixels, const uint32_t *palette, uint32_t id,
                             const int16_t source[2])
{
    if (!uiScaleArgsOk(target, pixels, id, source) || !palette)
        return nullptr;
    int32_t W = uiPow2AtLeast(target[0]), H = uiPow2AtLeast(target[1]);
    Texture *t = gfxTexImageCreate(nullptr, id, TEX_TYPE_8, W, H);
    if (!t)
        return nullptr;
    uiScaleNearest(gfxTexImageData(t), W, pixels, source, target);
    // The caller's palette is const, so alpha is halved in a local copy. Entry order is left alone
    // here, unlike in uiTexPaletteToDevice.
    uint32_t pal[256];
    for (int i = 0; i < 256; i++) {
        uint32_t a = palette[i] >> 24;
        pal[i] = (palette[i] & 0xffffff) | (a == 255 ? 128u : a >> 1) << 24;
    }
    gfxTexSetPaletteLinear(t, pal);
    return uiTexAdopt(t);
}

UiTexRef *uiTexCreateScaled16(const int16_t target[2], const uint16_t *pixels, uint32_t id, const int16_t source[2])
{
    if (!uiScaleArgsOk(target, pixels, id, source))
        return nullptr;
    int32_t W = uiPow2AtLeast(target[0]), H = uiPow2AtLeast(target[1]);
    Texture *t = gfxTexImageCreate(nullptr, id, TEX_TYPE_16, W, H);
    if (!t)
        return nullptr;
    // The data is viewed as 16-bit texels, so the stride W counts texels, not bytes.
    uiScaleNearest(reinterpret_cast<uint16_t *>(gfxTexImageData(t)), W, pixels, source, target);
    return uiTexAdopt(t);
}

UiTexRef *uiTexCreateShrunk(int32_t kind, const void *pixels, uint32_t, const void *palette, uint32_t id,
                            const int16_t source[2], const int16_t target[2])
{
    // The two scalers take their arguments in a different order from this function, target before
    // source. Kinds other than 2 and 3 give null.
    if (kind == 2)
        return uiTexCreateScaled8(target, static_cast<const uint8_t *>(pixels),
                                  static_cast<const uint32_t *>(palette), id, source);
    if (kind == 3)
        return uiTexCreateScaled16(target, static_cast<const uint16_t *>(pixels), id, source);
    return nullptr;
}

UiTexRef *uiTexDuplicate(uint32_t a, uint32_t b)
{
    // Checking both ids first avoids cloning an image that could not be registered.
    if (!uiTexFind(a) || uiTexFind(b))
        return nullptr;
    return uiTexAdopt(gfxTexClone(a, b));
}

UiTexRef *uiTexDuplicateIn(uint32_t a, uint32_t b, int32_t area)
{
    int32_t current = memGetCurrentArea();
    if (!memAreaExists(area))
        return uiTexDuplicate(a, b);
    // The area stays switched while the clone and its reference are made, and is restored whether
    // or not that succeeds. An area that does not exist falls back to the current one.
    memSetCurrentArea(area);
    UiTexRef *r = uiTexDuplicate(a, b);
    memSetCurrentArea(current);
    return r;
}

UiTexRef *uiTexCreateFromImage(uint32_t id, uint32_t source, int32_t kind)
{
    if (uiTexFind(id))
        return nullptr;
    return uiTexAdopt(gfxTexConvert(source, id, kind));
}

void *uiTexReadPixels(const UiTexRef *ref, void *out, const UiTexSize *rect)
{
    if (!ref || !ref->texture || !out || !rect)
        return nullptr;
    const Texture *t = ref->texture;
    const uint8_t *data = gfxTexDataOrNull(t);
    int32_t kind = uiTexDepthCode(ref);
    if (!data || !kind)
        return nullptr;
    int32_t tw = t->width, th = t->height;
    uint32_t total = uiTexByteSize(ref);
    // A rectangle covering the whole texture is copied straight into out, which must then hold
    // uiTexByteSize bytes. Any other goes through a temporary full copy.
    bool whole = rect->x == 0 && rect->y == 0 && rect->w == tw && rect->h == th;
    uint8_t *copy = whole ? static_cast<uint8_t *>(out) : static_cast<uint8_t *>(memAlloc(total));
    if (!copy)
        return nullptr;
    memcpy(copy, data, total);
    // Undoes the swap made at creation, on the copy only, so the texture keeps its device order.
    if (kind == 1)
        uiTexSwapNibbles(th, tw, 1, copy);
    if (whole)
        return out;
    auto clamp = [](int32_t v, int32_t hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    // Both edges are clamped, not the width: x -4 with w 10 gives columns 0 to 6, so the rows
    // written are 6 texels long, not 10.
    int32_t x0 = clamp(rect->x, tw), x1 = clamp(rect->x + rect->w, tw);
    int32_t y0 = clamp(rect->y, th), y1 = clamp(rect->y + rect->h, th);
    uint32_t bits = uiKindBits(kind), row = (uint32_t)tw * bits / 8;
    // In a 16-bit texture 64 wide, x0 = 3 gives 128-byte rows and a start offset of 6 bytes.
    uint32_t from = (uint32_t)x0 * bits / 8, bytes = (uint32_t)(x1 - x0) * bits / 8;
    uint8_t *o = static_cast<uint8_t *>(out);
    for (int32_t y = y0; y < y1; y++, o += bytes)
        memcpy(o, copy + (size_t)y * row + from, bytes);
    memFree(copy);
    return out;
}

void *uiTexReadPalette(const UiTexRef *ref, void *out)
{
    // The size is 0 for formats without a palette, which makes the call return null. Otherwise out
    // must hold 64 or 1024 bytes.
    uint32_t n = uiTexPaletteSize(ref);
    const uint8_t *pal = ref && ref->texture ? gfxTexPaletteOrNull(ref->texture) : nullptr;
    if (!n || !pal || !out)
        return nullptr;
    memcpy(out, pal, n);
    // Conversion happens in out, so the texture's own palette stays in device form.
    uiTexPaletteFromDevice(static_cast<uint32_t *>(out), uiTexPaletteKind(ref));
    return out;
}
