// Texture images and texture packs for the data set.  The header comes from
// the game's own builder, so the tool and the game agree on every field.
#include "tools/mkdata/art/teximage_write.h"

#include "fs/datablock_pack.h"
#include "gfx/tex.h"

#include <cstring>
#include <map>

namespace {

bool mkPow2(int32_t v) { return v > 0 && !(v & (v - 1)); }

// Writes little-endian whatever the host; the four bytes must already exist in v.
void mkPut32(std::vector<uint8_t> &v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; i++)
        v[at + (size_t)i] = (uint8_t)(x >> (8 * i));
}

// The stored bytes of one level in the asked layout.
std::vector<uint8_t> mkStoreLevel(const MkTexImageDesc &d, const uint8_t *lin, int32_t w, int32_t h)
{
    switch (d.layout) {
    case MK_TEX_BLOCKS:
        // Any type but 8-bit falls to the 32-bit pages, which is right only because mkTexImage
        // admits this layout for indexed types alone.
        return d.type == TEX_TYPE_8 ? mkTexSwizzleBlocks8(lin, w, h) : mkTexSwizzlePages32(lin, w, h);
    case MK_TEX_PAGES16: return mkTexSwizzlePages16(lin, w, h);
    case MK_TEX_MORTON:
        return mkTexSwizzleMorton(lin, w, h, d.type == TEX_TYPE_32 ? 4 : d.type == TEX_TYPE_16 ? 2 : 1);
    default: return std::vector<uint8_t>(lin, lin + mkTexLevelBytes(d.type, w, h));
    }
}

bool mkFail(std::string *why, const char *text)
{
    // The reason is optional, and the constant false lets callers fail in one return statement.
    if (why)
        *why = text;
    return false;
}

} // namespace

uint32_t mkTexColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    // Halving alone would turn 255 into 127 and never reach the console's full 128.
    uint32_t ca = a == 255 ? 128 : a / 2;
    return (uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16 | ca << 24;
}

uint32_t mkTexLevelBytes(int32_t type, int32_t w, int32_t h)
{
    switch (type) {
    // Rows are padded to whole bytes before multiplying: 7 x 3 takes 4 * 3 = 12 bytes, not 11.
    case TEX_TYPE_4: return (uint32_t)((w + 1) / 2 * h);
    case TEX_TYPE_8: return (uint32_t)(w * h);
    case TEX_TYPE_16: return (uint32_t)(2 * w * h);
    case TEX_TYPE_32: return (uint32_t)(4 * w * h);
    default: return 0;
    }
}

// Checks the description, stores every level in its layout, then patches the built header and lays
// out header, palette and levels. *out is first touched after the last check, so a failure leaves
// it as it was.
bool mkTexImage(const MkTexImageDesc &d, std::vector<uint8_t> *out, std::string *why)
{
    if (d.type < TEX_TYPE_4 || d.type > TEX_TYPE_32)
        return mkFail(why, "unknown texture type");
    if (d.width < 1 || d.height < 1 || d.width > (int32_t)TEX_MAX_SIDE || d.height > (int32_t)TEX_MAX_SIDE)
        return mkFail(why, "texture side out of range");
    if (d.extraLevels < 0 || d.extraLevels > (int32_t)TEX_MAX_EXTRA_LEVELS)
        return mkFail(why, "too many extra levels");
    // The count must match exactly, so 16-bit and 32-bit images must come with an empty palette.
    size_t palEntries = d.type == TEX_TYPE_4 ? 16 : d.type == TEX_TYPE_8 ? 256 : 0;
    if (d.palette.size() != palEntries)
        return mkFail(why, "palette has the wrong number of entries");
    bool layoutOk = d.layout == MK_TEX_LINEAR || (d.layout == MK_TEX_BLOCKS && palEntries) ||
                    (d.layout == MK_TEX_PAGES16 && d.type == TEX_TYPE_4) ||
                    (d.layout == MK_TEX_MORTON && d.type != TEX_TYPE_4);
    if (!layoutOk)
        return mkFail(why, "layout not defined for this type");
    if (d.layout != MK_TEX_LINEAR && d.extraLevels && (!mkPow2(d.width) || !mkPow2(d.height)))
        return mkFail(why, "swizzled extra levels need power-of-two sides");

    // The stored levels.
    std::vector<std::vector<uint8_t>> levels;
    // at walks the linear input level by level. A 16-bit 8 x 2 image with two extra levels has
    // sides 8 x 2, 4 x 1 and 2 x 1, so it needs exactly 32 + 8 + 4 = 44 bytes.
    size_t at = 0;
    for (int32_t l = 0; l <= d.extraLevels; l++) {
        int32_t w = std::max(1, d.width >> l), h = std::max(1, d.height >> l);
        uint32_t n = mkTexLevelBytes(d.type, w, h);
        // Must come before the level is stored, because the swizzlers read the input without
        // knowing its length.
        if (at + n > d.pixels.size())
            return mkFail(why, "fewer pixel bytes than the levels need");
        levels.push_back(mkStoreLevel(d, d.pixels.data() + at, w, h));
        at += n;
    }
    if (at != d.pixels.size())
        return mkFail(why, "more pixel bytes than the levels need");

    Texture hdr;
    if (!gfxTexImageBuildHeader(&hdr, d.number, d.type, d.width, d.height, d.extraLevels))
        return mkFail(why, "header refused");
    // Swizzled data can differ in length from the linear level, so both size fields are set again
    // from the stored bytes. They cover level 0 only: 20 stored bytes give pixelUnits 2 and size
    // 84 plus the palette.
    uint32_t pal = (uint32_t)palEntries * 4, stored0 = (uint32_t)levels[0].size();
    hdr.pixelUnits = (stored0 + 15) / 16;
    hdr.size = 64 + pal + stored0;
    if (d.layout == MK_TEX_BLOCKS)
        hdr.layout = TEX_LAYOUT_BLOCKS;
    else if (d.layout == MK_TEX_PAGES16)
        hdr.layout = TEX_LAYOUT_PAGES16;
    else if (d.layout == MK_TEX_MORTON)
        hdr.flags |= TEX_FLAG_MORTON;
    // Each level must end before the next one's place by the size rule.
    for (int32_t l = 0; l < d.extraLevels; l++)
        if (levels[(size_t)l].size() > 16 * (uint64_t)texLevelUnits(&hdr, (uint32_t)l))
            return mkFail(why, "levels do not follow the quarter-size rule");
    // end counts from the start of the pixels and is rounded up to 16 bytes. With end 20, an 8-bit
    // image totals 64 + 1024 + 32 = 1120 bytes.
    uint64_t end = texLevelOffset(&hdr, (uint32_t)d.extraLevels) + levels.back().size();
    size_t total = (size_t)(64 + pal + ((end + 15) & ~15ull));
    if (total > 0xffffffu)
        return mkFail(why, "image too large");

    // Zero fill covers the gaps between levels and the padding at the end.
    out->assign(total, 0);
    memcpy(out->data(), &hdr, sizeof hdr);
    // A 256-colour palette goes through the game's converter from logical to stored order; a
    // 16-colour one is written as it is, and for direct colour the loop runs zero times.
    if (d.type == TEX_TYPE_8) {
        std::vector<uint8_t> logical(1024);
        for (size_t i = 0; i < 256; i++)
            mkPut32(logical, 4 * i, d.palette[i]);
        gfxTexPaletteConvert(TEX_TYPE_8, logical.data(), out->data() + 64);
    } else {
        for (size_t i = 0; i < palEntries; i++)
            mkPut32(*out, 64 + 4 * i, d.palette[i]);
    }
    // The buffer was sized with the pixels starting at 64 + pal, so the builder's pixelOffset has
    // to agree with that.
    for (int32_t l = 0; l <= d.extraLevels; l++)
        memcpy(out->data() + hdr.pixelOffset + texLevelOffset(&hdr, (uint32_t)l), levels[(size_t)l].data(),
               levels[(size_t)l].size());
    return true;
}

bool mkTexImageFromRgba(uint32_t number, int32_t type, int32_t w, int32_t h, const uint8_t *rgba,
                        std::vector<uint8_t> *out, std::string *why)
{
    MkTexImageDesc d;
    d.number = number;
    d.type = type;
    d.width = w;
    d.height = h;
    d.pixels.assign(mkTexLevelBytes(type, w, h), 0);
    // Maps each console colour to its palette index, in order of first appearance. Unused palette
    // entries stay 0, since mkTexImage wants the full 16 or 256.
    std::map<uint32_t, uint32_t> index;
    size_t limit = type == TEX_TYPE_4 ? 16 : 256;
    if (type == TEX_TYPE_4 || type == TEX_TYPE_8)
        d.palette.assign(limit, 0);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++) {
            const uint8_t *p = rgba + ((size_t)y * (size_t)w + (size_t)x) * 4;
            // Colours are compared after conversion, so pixels differing only in alpha 2 and 3
            // share one entry.
            uint32_t c = mkTexColour(p[0], p[1], p[2], p[3]);
            size_t i = (size_t)y * (size_t)w + (size_t)x;
            if (type == TEX_TYPE_32) {
                mkPut32(d.pixels, 4 * i, c);
            } else if (type == TEX_TYPE_16) {
                // Five bits per channel with red lowest, and the top bit set for any alpha but 0.
                // The colour 255, 128, 8 at alpha 255 becomes 0x861f, stored as 1f 86.
                uint32_t v = (uint32_t)(p[0] >> 3) | (uint32_t)(p[1] >> 3) << 5 | (uint32_t)(p[2] >> 3) << 10 |
                             (p[3] ? 0x8000u : 0);
                d.pixels[2 * i] = (uint8_t)v;
                d.pixels[2 * i + 1] = (uint8_t)(v >> 8);
            } else {
                auto it = index.find(c);
                if (it == index.end()) {
                    // Tested only for a new colour, so a picture with exactly limit colours still
                    // passes.
                    if (index.size() == limit)
                        return mkFail(why, "more colours than the palette holds");
                    // The size is read before the insertion, so the first colour gets index 0.
                    it = index.emplace(c, (uint32_t)index.size()).first;
                    d.palette[it->second] = c;
                }
                if (type == TEX_TYPE_8)
                    d.pixels[i] = (uint8_t)it->second;
                else
                    d.pixels[(size_t)y * (size_t)((w + 1) / 2) + (size_t)(x / 2)] |=
                        (uint8_t)(it->second << ((x % 2) * 4));
            }
        }
    return mkTexImage(d, out, why);
}

bool mkTexPack(const std::vector<MkTexPackItem> &items, bool zlib, std::vector<uint8_t> *out, std::string *why)
{
    // The count is stored in a single byte.
    if (items.size() > 255)
        return mkFail(why, "a texture pack holds at most 255 textures");
    // One named item is enough to give the pack a name table; unnamed items then get an empty
    // string.
    bool names = false;
    for (const MkTexPackItem &it : items)
        names |= !it.name.empty();
    // Two named textures put the name table at 12, the texture table at 20 and the first string at
    // 28. Without names the texture table moves up to 12.
    size_t n = items.size(), nameTable = names ? 12 : 0, texTable = 12 + (names ? 4 * n : 0);
    // Builds directly in *out, so a failed block leaves a partial pack there.
    std::vector<uint8_t> &f = *out;
    f.assign(texTable + 4 * n, 0);
    f[0] = (uint8_t)n;
    mkPut32(f, 4, (uint32_t)nameTable);
    mkPut32(f, 8, (uint32_t)texTable);
    if (names)
        for (size_t i = 0; i < n; i++) {
            // The offset is taken before the string is appended, so it points at its first
            // character.
            mkPut32(f, nameTable + 4 * i, (uint32_t)f.size());
            f.insert(f.end(), items[i].name.begin(), items[i].name.end());
            f.push_back(0);
        }
    for (size_t i = 0; i < n; i++) {
        // Each block starts on a 16-byte boundary: a size of 37 grows to 48. The table entry below
        // is written after this padding and so points at the block itself.
        f.resize((f.size() + 15) & ~(size_t)15, 0);
        std::vector<uint8_t> block;
        if (!fsBlockPack(items[i].image.data(), items[i].image.size(), zlib, false, nullptr, &block))
            return mkFail(why, "texture could not be packed");
        mkPut32(f, texTable + 4 * i, (uint32_t)f.size());
        f.insert(f.end(), block.begin(), block.end());
    }
    return true;
}
