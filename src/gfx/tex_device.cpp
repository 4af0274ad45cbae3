// Device textures from texture images: the choice of device format, the
// unswizzle into linear rows, the enlargement to powers of two and the
// conversion of every source kind into the chosen device format.
//
// The unswizzle runs at the image's stored size, before the enlargement:
// the console layouts are defined on the stored width and height, so
// unswizzling a padded copy would scramble any image whose sides are not
// powers of two.  Every stored level of a swizzled image is unswizzled at
// its own size.  An enlarged image uploads level 0 only.
#include "gd/gd.h"
#include "gfx/tex_local.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Device format candidates per source kind, in order of preference.
struct TexFormatCandidate {
    GdFormat f[4];
};
const TexFormatCandidate texCandidates[TEX_KIND_COUNT] = {
    {{GD_FMT_A8R8G8B8, GD_FMT_A4R4G4B4, GD_FMT_A1R5G5B5}},                    // 32-bit
    {{GD_FMT_A1R5G5B5, GD_FMT_A8R8G8B8}},                                     // 16-bit
    {{GD_FMT_A8R8G8B8, GD_FMT_A4R4G4B4, GD_FMT_A1R5G5B5}},                    // 8-bit
    {{GD_FMT_A8R8G8B8, GD_FMT_A4R4G4B4, GD_FMT_A1R5G5B5}},                    // 4-bit
    {{GD_FMT_DXT1, GD_FMT_A8R8G8B8, GD_FMT_A4R4G4B4, GD_FMT_A1R5G5B5}},
    {{GD_FMT_DXT3, GD_FMT_A8R8G8B8, GD_FMT_A4R4G4B4, GD_FMT_A1R5G5B5}},
    {{GD_FMT_DXT5, GD_FMT_A8R8G8B8, GD_FMT_A4R4G4B4, GD_FMT_A1R5G5B5}},
    {{GD_FMT_A8R8G8B8, GD_FMT_A4R4G4B4, GD_FMT_A1R5G5B5}},                    // A8R8G8B8
    {{GD_FMT_A1R5G5B5, GD_FMT_A8R8G8B8}},
    {{GD_FMT_A4R4G4B4, GD_FMT_A8R8G8B8}},
    {{GD_FMT_R5G6B5, GD_FMT_A8R8G8B8}},
};

// Console colour (R lowest, alpha 0-128) as device A8R8G8B8.  Every device
// format is written from this widened alpha, so an opaque console texel stays
// opaque in A4R4G4B4 too (nibble 15; the top bits of 128 would give 8).
inline uint32_t texConsoleToArgb(uint32_t c)
{
    uint32_t a = std::min<uint32_t>(2 * (c >> 24), 255);
    return a << 24 | (c & 0xff) << 16 | (c & 0xff00) | (c >> 16 & 0xff);
}

inline uint32_t texExpand5(uint32_t x) { return (x << 3) | (x >> 2); }
inline uint32_t texExpand6(uint32_t x) { return (x << 2) | (x >> 4); }
inline uint32_t texExpand4(uint32_t x) { return x * 17; }

inline uint32_t texRd16(const uint8_t *p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8; }

// Consecutive bits a partial-alpha console palette or pixel run: alpha other than 0 and 128.
bool texConsoleAlphaPartial(const uint8_t *colours, uint32_t n)
{
    for (uint32_t i = 0; i < n; i++)
        if (colours[i * 4 + 3] & 0x7f)
            return true;
    return false;
}

// A level in linear rows as device A8R8G8B8 values, for every kind but DXT.
void texDecodeLevel(TexKind k, const uint8_t *src, uint32_t pitch, uint32_t w, uint32_t h, const uint32_t *lut,
                    uint32_t *out)
{
    for (uint32_t y = 0; y < h; y++) {
        const uint8_t *row = src + (size_t)y * pitch;
        uint32_t *o = out + (size_t)y * w;
        for (uint32_t x = 0; x < w; x++) {
            uint32_t v;
            switch (k) {
            case TEX_KIND_32: v = texConsoleToArgb(texRd32(row + 4 * x)); break;
            case TEX_KIND_16: {
                uint32_t s = texRd16(row + 2 * x);
                v = (s & 0x8000 ? 0xff000000u : 0) | texExpand5(s & 31) << 16 | texExpand5(s >> 5 & 31) << 8 |
                    texExpand5(s >> 10 & 31);
                break;
            }
            case TEX_KIND_8: v = lut[row[x]]; break;
            case TEX_KIND_4: v = lut[(row[x >> 1] >> ((x & 1) * 4)) & 15]; break;
            case TEX_KIND_ARGB8: v = texRd32(row + 4 * x); break;
            case TEX_KIND_ARGB1555: {
                uint32_t s = texRd16(row + 2 * x);
                v = (s & 0x8000 ? 0xff000000u : 0) | texExpand5(s >> 10 & 31) << 16 | texExpand5(s >> 5 & 31) << 8 |
                    texExpand5(s & 31);
                break;
            }
            case TEX_KIND_ARGB4444: {
                uint32_t s = texRd16(row + 2 * x);
                v = texExpand4(s >> 12) << 24 | texExpand4(s >> 8 & 15) << 16 | texExpand4(s >> 4 & 15) << 8 |
                    texExpand4(s & 15);
                break;
            }
            case TEX_KIND_RGB565: {
                uint32_t s = texRd16(row + 2 * x);
                v = 0xff000000u | texExpand5(s >> 11) << 16 | texExpand6(s >> 5 & 63) << 8 | texExpand5(s & 31);
                break;
            }
            default: v = 0; break;
            }
            o[x] = v;
        }
    }
}

// One 4 x 4 block of a DXT level into A8R8G8B8.
void texDecodeDxtBlock(TexKind k, const uint8_t *b, uint32_t out[16])
{
    const uint8_t *cb = k == TEX_KIND_DXT1 ? b : b + 8;
    uint32_t c0 = texRd16(cb), c1 = texRd16(cb + 2), bits = texRd32(cb + 4);
    uint32_t r[4], g[4], bl[4], a[4] = {255, 255, 255, 255};
    r[0] = texExpand5(c0 >> 11), g[0] = texExpand6(c0 >> 5 & 63), bl[0] = texExpand5(c0 & 31);
    r[1] = texExpand5(c1 >> 11), g[1] = texExpand6(c1 >> 5 & 63), bl[1] = texExpand5(c1 & 31);
    if (k != TEX_KIND_DXT1 || c0 > c1) {
        r[2] = (2 * r[0] + r[1]) / 3, g[2] = (2 * g[0] + g[1]) / 3, bl[2] = (2 * bl[0] + bl[1]) / 3;
        r[3] = (r[0] + 2 * r[1]) / 3, g[3] = (g[0] + 2 * g[1]) / 3, bl[3] = (bl[0] + 2 * bl[1]) / 3;
    } else {
        r[2] = (r[0] + r[1]) / 2, g[2] = (g[0] + g[1]) / 2, bl[2] = (bl[0] + bl[1]) / 2;
        r[3] = g[3] = bl[3] = a[3] = 0;
    }
    uint32_t alpha[16];
    for (int i = 0; i < 16; i++)
        alpha[i] = 255;
    if (k == TEX_KIND_DXT3) {
        for (int i = 0; i < 16; i++)
            alpha[i] = texExpand4((b[i / 2] >> ((i & 1) * 4)) & 15);
    } else if (k == TEX_KIND_DXT5) {
        uint32_t a0 = b[0], a1 = b[1], t[8] = {a0, a1};
        for (int i = 2; i < 8; i++)
            t[i] = a0 > a1  ? ((8 - i) * a0 + (i - 1) * a1) / 7
                   : i < 6  ? ((6 - i) * a0 + (i - 1) * a1) / 5
                   : i == 6 ? 0
                            : 255;
        uint64_t ab = 0;
        for (int i = 0; i < 6; i++)
            ab |= (uint64_t)b[2 + i] << (8 * i);
        for (int i = 0; i < 16; i++)
            alpha[i] = t[ab >> (3 * i) & 7];
    }
    for (int i = 0; i < 16; i++) {
        uint32_t s = bits >> (2 * i) & 3;
        uint32_t al = k == TEX_KIND_DXT1 ? a[s] : alpha[i];
        out[i] = al << 24 | r[s] << 16 | g[s] << 8 | bl[s];
    }
}

void texDecodeDxtLevel(TexKind k, const uint8_t *src, uint32_t w, uint32_t h, uint32_t *out)
{
    uint32_t bw = (w + 3) / 4, bh = (h + 3) / 4, bs = k == TEX_KIND_DXT1 ? 8 : 16, px[16];
    for (uint32_t by = 0; by < bh; by++)
        for (uint32_t bx = 0; bx < bw; bx++) {
            texDecodeDxtBlock(k, src + ((size_t)by * bw + bx) * bs, px);
            for (uint32_t i = 0; i < 16; i++) {
                uint32_t x = bx * 4 + (i & 3), y = by * 4 + i / 4;
                if (x < w && y < h)
                    out[(size_t)y * w + x] = px[i];
            }
        }
}

// A8R8G8B8 values into a locked level of the device format.
void texEncodeLevel(GdFormat f, const uint32_t *argb, uint32_t w, uint32_t h, uint8_t *dst, int32_t pitch)
{
    for (uint32_t y = 0; y < h; y++) {
        uint8_t *row = dst + (std::ptrdiff_t)y * pitch;
        const uint32_t *s = argb + (size_t)y * w;
        for (uint32_t x = 0; x < w; x++) {
            uint32_t c = s[x], a = c >> 24, r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255, v;
            switch (f) {
            case GD_FMT_A8R8G8B8: texWr32(row + 4 * x, c); continue;
            case GD_FMT_A1R5G5B5: v = (a >= 128 ? 0x8000u : 0) | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3); break;
            case GD_FMT_A4R4G4B4: v = (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | (b >> 4); break;
            case GD_FMT_R5G6B5: v = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3); break;
            default: v = 0; break;
            }
            row[2 * x] = (uint8_t)v;
            row[2 * x + 1] = (uint8_t)(v >> 8);
        }
    }
}

// A device-format question the way the engine asks it: a managed texture of
// that format, usage 0.
bool texFormatUsable(GdDevice *dev, uint32_t adapter, GdFormat f)
{
    return !gdFailed(dev->checkDeviceFormat(GD_DEVTYPE_HAL, (GdFormat)adapter, 0, GD_RTYPE_TEXTURE, f));
}

bool texPow2(uint32_t v) { return v && !(v & (v - 1)); }
uint32_t texNextPow2(uint32_t v)
{
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Level l of the image as linear rows: swizzled levels are unswizzled into
// `scratch` at their own size.
const uint8_t *texLinearLevel(const Texture *img, TexKind k, const uint8_t *pixels, uint32_t level, uint32_t w,
                              uint32_t h, std::vector<uint8_t> &scratch)
{
    const uint8_t *src = pixels + texLevelOffset(img, level);
    TexStorage s = texStorageOf(img, k);
    if (s == TEX_STORE_LINEAR)
        return src;
    uint32_t extent = (uint32_t)std::min<uint64_t>(texLevelExtent(img, k, level), 0xffffffffu);
    scratch.assign((size_t)texLinearBytes(k, w, h), 0);
    if (s == TEX_STORE_BLOCKS)
        gfxTexUnswizzleBlocks(scratch.data(), img->format, img->layout, src, (int32_t)w, (int32_t)h, extent);
    else
        gfxTexUnswizzleMorton((int32_t)w, (int32_t)h, 1, scratch.data(), src, texMortonFormat(k), extent);
    return scratch.data();
}

} // namespace

GdTexture *texDeviceTextureBuild(GdDevice *dev, uint32_t adapter, const Texture *img, const uint8_t *pixels,
                                 const uint8_t *palette, uint8_t *partialAlpha)
{
    if (!img || !dev)
        return nullptr;
    TexKind k = texKindOf(img);
    if (k == TEX_KIND_NONE || img->width > TEX_MAX_SIDE || img->height > TEX_MAX_SIDE)
        return nullptr;
    uint32_t w = img->width, h = img->height, extra = std::min<uint32_t>(gfxTexExtraLevels(img), TEX_MAX_EXTRA_LEVELS);
    bool indexed = k == TEX_KIND_8 || k == TEX_KIND_4;
    if (indexed && !palette)
        return nullptr;

    // The 256- or 16-entry colour table of an indexed image, in logical order.
    uint32_t lut[256] = {};
    uint8_t partial = 0;
    if (k == TEX_KIND_8) {
        for (uint32_t i = 0; i < 256; i++)
            lut[i] = texConsoleToArgb(texRd32(palette + 4 * gfxTexPaletteSwizzle((uint8_t)i)));
        partial = texConsoleAlphaPartial(palette, 256);
    } else if (k == TEX_KIND_4) {
        for (uint32_t i = 0; i < 16; i++)
            lut[i] = texConsoleToArgb(texRd32(palette + 4 * i));
        partial = texConsoleAlphaPartial(palette, 16);
    } else if (k == TEX_KIND_DXT3 || k == TEX_KIND_DXT5) {
        partial = (img->flags & TEX_FLAG_DXT_ALPHA) ? 1 : 0;
    } else if (k == TEX_KIND_ARGB4444) {
        partial = 1;
    }

    // Level 0 in linear rows at the stored size.
    bool hasPixels = pixels && w && h;
    std::vector<uint8_t> level0, scratch;
    const uint8_t *src0 = hasPixels ? texLinearLevel(img, k, pixels, 0, w, h, level0) : nullptr;
    if (src0 && k == TEX_KIND_32)
        partial = texConsoleAlphaPartial(src0, w * h);
    if (src0 && k == TEX_KIND_ARGB8)
        for (uint32_t i = 0; i < w * h && !partial; i++)
            partial = src0[4 * i + 3] != 0 && src0[4 * i + 3] != 255;
    if (partialAlpha)
        *partialAlpha = partial;

    // Powers of two: the stored picture in the top-left corner of a zeroed copy.
    uint32_t pitch = texPitch(k, w), levels = extra + 1;
    if (!texPow2(w) || !texPow2(h)) {
        if (texKindIsDxt(k))
            return nullptr;
        uint32_t pw = texNextPow2(w), ph = texNextPow2(h), ppitch = texPitch(k, pw);
        if (src0) {
            std::vector<uint8_t> big((size_t)ppitch * ph, 0);
            for (uint32_t y = 0; y < h; y++)
                memcpy(big.data() + (size_t)y * ppitch, src0 + (size_t)y * pitch, pitch);
            level0.swap(big);
            src0 = level0.data();
        }
        w = pw, h = ph, pitch = ppitch, levels = 1;
    }
    uint32_t lmin = std::min(w, h), bits = 0;
    while (lmin >> bits)
        bits++;
    if (lmin < (1u << levels))
        levels = bits;

    GdFormat chosen = GD_FMT_UNKNOWN;
    for (GdFormat f : texCandidates[k].f)
        if (f != GD_FMT_UNKNOWN && texFormatUsable(dev, adapter, f)) {
            chosen = f;
            break;
        }
    if (chosen == GD_FMT_UNKNOWN || !src0)
        return nullptr;

    GdTexture *tex = nullptr;
    if (gdFailed(dev->createTexture(w, h, levels, 0, chosen, GD_POOL_MANAGED, &tex)) || !tex)
        return nullptr;
    std::vector<uint32_t> argb;
    for (uint32_t l = 0; l < levels; l++) {
        uint32_t lw = std::max(1u, w >> l), lh = std::max(1u, h >> l);
        const uint8_t *src = l == 0 ? src0 : texLinearLevel(img, k, pixels, l, lw, lh, scratch);
        GdLockedRect lr;
        if (gdFailed(dev->lockRect(tex, l, &lr, 0)) || !lr.bits) {
            gdRelease(tex);
            return nullptr;
        }
        if (chosen == texCandidates[k].f[0] && texKindIsDxt(k)) {
            memcpy(lr.bits, src, (size_t)texLinearBytes(k, lw, lh));
        } else {
            argb.assign((size_t)lw * lh, 0);
            if (texKindIsDxt(k))
                texDecodeDxtLevel(k, src, lw, lh, argb.data());
            else
                texDecodeLevel(k, src, texPitch(k, lw), lw, lh, lut, argb.data());
            texEncodeLevel(chosen, argb.data(), lw, lh, (uint8_t *)lr.bits, lr.pitch);
        }
        dev->unlockRect(tex, l);
    }
    return tex;
}
