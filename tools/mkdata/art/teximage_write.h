// Texture images and texture packs for the data set (and test fixtures):
// console images in every format and stored layout the game reads, and the
// pack file that holds several of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Stored layouts the writer can make.
enum MkTexLayout : int32_t {
    MK_TEX_LINEAR,     // rows as they are
    MK_TEX_BLOCKS,     // 8-bit 16 x 16 blocks, or 4-bit on 32-bit pages
    MK_TEX_PAGES16,    // 4-bit on 16-bit pages
    MK_TEX_MORTON,     // 32-, 16- and 8-bit texels in Morton order
};

struct MkTexImageDesc {
    uint32_t number = 0;
    int32_t  type = 4;             // 1 4-bit, 2 8-bit, 3 16-bit, 4 32-bit
    int32_t  width = 0, height = 0;
    int32_t  extraLevels = 0;      // stored after level 0, each half the size
    // Linear rows of level 0, then of each extra level, in the type's texel
    // format (4-bit: two per byte, left texel in the low nibble).
    std::vector<uint8_t>  pixels;
    // Console colours (R lowest, alpha 0-128) in logical order: 16 or 256.
    std::vector<uint32_t> palette;
    MkTexLayout layout = MK_TEX_LINEAR;
};

// A console colour from 8-bit RGBA: alpha 255 becomes 128, others halve.
uint32_t mkTexColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Bytes of one linear level of the type.
uint32_t mkTexLevelBytes(int32_t type, int32_t width, int32_t height);

// Builds the image; false with a reason when the description does not fit.
bool mkTexImage(const MkTexImageDesc &d, std::vector<uint8_t> *out, std::string *why);

// An image from RGBA8 rows (alpha 0-255): 32-bit and 16-bit directly,
// indexed types with a palette of the picture's own colours (false when it
// has more than the type holds).
bool mkTexImageFromRgba(uint32_t number, int32_t type, int32_t width, int32_t height, const uint8_t *rgba,
                        std::vector<uint8_t> *out, std::string *why);

struct MkTexPackItem {
    std::string          name;    // empty names everywhere: the pack has no name table
    std::vector<uint8_t> image;
};

// The texture pack file: byte 0 count, +4 name-table offset (0 = no names),
// +8 texture-table offset, each texture a data block (zlib when asked).
bool mkTexPack(const std::vector<MkTexPackItem> &items, bool zlib, std::vector<uint8_t> *out, std::string *why);

// Reference swizzlers: linear rows into the stored layouts the game
// unswizzles.  Each result is as long as the layout reads for that size.
std::vector<uint8_t> mkTexSwizzleBlocks8(const uint8_t *linear, int32_t width, int32_t height);
std::vector<uint8_t> mkTexSwizzlePages32(const uint8_t *linear, int32_t width, int32_t height);
std::vector<uint8_t> mkTexSwizzlePages16(const uint8_t *linear, int32_t width, int32_t height);
std::vector<uint8_t> mkTexSwizzleMorton(const uint8_t *linear, int32_t width, int32_t height, int32_t texelBytes);
