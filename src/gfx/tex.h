// Textures: the image format, the registry of device textures by number,
// palettes, texel conversions and image editing.
//
// A Texture is a console-style image in one block: a 64-byte header, an
// optional palette and the pixel levels.  Images that come from outside (a
// loaded pack, a data block) must pass gfxTexImageCheck against the bytes
// actually present before anything reads them; images built in memory with
// gfxTexImageBuild are consistent by construction.  The registry only points
// at images: whoever registers an image keeps it alive until it releases it.
// Main thread only.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

struct GdTexture;

enum : uint32_t { TEX_MAGIC = 0x29857294, TEX_VERSION = 1 };

// Pixel format codes (header byte +25).
enum : uint8_t {
    TEX_FMT_32 = 0,     // RGBA8, R lowest, alpha 0-128
    TEX_FMT_16 = 2,     // R bits 0-4, G 5-9, B 10-14, alpha bit 15
    TEX_FMT_8 = 19,     // 8-bit index, 256-entry palette in stored order
    TEX_FMT_4 = 20,     // 4-bit index (left texel low nibble), 16-entry linear palette
};

// Builder type codes.
enum : int32_t { TEX_TYPE_4 = 1, TEX_TYPE_8 = 2, TEX_TYPE_16 = 3, TEX_TYPE_32 = 4 };

// Direct format types (header byte +60); 0 = the console format of +25.
enum : uint8_t {
    TEX_DIRECT_NONE = 0, TEX_DIRECT_DXT1 = 1, TEX_DIRECT_DXT3 = 3, TEX_DIRECT_DXT5 = 5,
    TEX_DIRECT_A8R8G8B8 = 6, TEX_DIRECT_A1R5G5B5 = 8, TEX_DIRECT_A4R4G4B4 = 9, TEX_DIRECT_R5G6B5 = 10,
};

// Header byte +61.
enum : uint8_t { TEX_FLAG_MORTON = 0x01, TEX_FLAG_DXT_ALPHA = 0x04 };

// Stored layouts (header byte +45) other than "linear" (= the format code).
enum : uint8_t { TEX_LAYOUT_BLOCKS = 0, TEX_LAYOUT_PAGES16 = 2 };

// Largest side an image may declare; larger headers are refused.
enum : uint32_t { TEX_MAX_SIDE = 4096, TEX_MAX_EXTRA_LEVELS = 6 };

struct Texture {
    uint32_t magic;
    uint32_t version;
    uint32_t size;            // header + palette + level-0 pixel bytes
    uint32_t number;          // registry key
    uint16_t pixelOffset;     // 0 = no pixels
    uint16_t paletteOffset;   // 0 = no palette
    uint16_t width, height;
    uint8_t  bufferWidth;     // in 64-texel units
    uint8_t  format;
    uint8_t  log2Width, log2Height;
    uint8_t  hasPalette;
    uint8_t  paletteFormat;
    uint8_t  paletteBlockW, paletteBlockH;
    uint32_t pixelUnits;      // level-0 pixel bytes / 16
    uint32_t paletteUnits;    // palette bytes / 16
    uint16_t width2, height2;
    uint8_t  bufferWidth2;
    uint8_t  layout;          // = format when linear
    uint16_t levelInfo;       // bits 12-15 extra levels, 0-11 footprint in 8 KB pages
    uint16_t levelBlocks[6];  // footprint before extra level 1..6, in 256-byte blocks
    uint8_t  directType;
    uint8_t  flags;
    uint8_t  zero[2];
};
static_assert(sizeof(Texture) == 64);

// ---------------------------------------------------------------------------
// Images (tex_format.cpp, tex_image.cpp)

Texture *gfxTexImageBuild(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height,
                          int32_t extraLevels);
Texture *gfxTexImageCreate(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height);
Texture *gfxTexImageCreate2(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height);
Texture *gfxTexImageCreateMips(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height,
                               int32_t extraLevels);
uint32_t gfxTexImageSizeMips(int32_t type, int32_t width, int32_t height, int32_t extraLevels);
uint32_t gfxTexImageSize(int32_t type, int32_t width, int32_t height);
// gfxTexImageBuild into a caller's buffer only (no allocation): null when
// the buffer is missing or the type, size or level count is refused.  The
// data tools write image files with it.
Texture *gfxTexImageBuildHeader(void *buffer, uint32_t number, int32_t type, int32_t width, int32_t height,
                                int32_t extraLevels);
// Offset of level l from the pixel data: level 0 at 0, each next one after
// 16 x P bytes, P starting at +32 and becoming ceil(P / 4).
uint64_t texLevelOffset(const Texture *t, uint32_t level);
uint32_t texLevelUnits(const Texture *t, uint32_t level);
void    *gfxTexImageAlloc(int32_t type, int32_t width, int32_t height, int32_t extraLevels);
void    *gfxTexImageAllocLevel0(int32_t type, int32_t width, int32_t height);
int32_t  gfxTexGsBlocks(int32_t format, int32_t width, int32_t height);

uint8_t *gfxTexImageData(const Texture *t);
uint8_t *gfxTexDataOrNull(const Texture *t);
uint8_t *gfxTexImagePalette(const Texture *t);
uint8_t *gfxTexPaletteOrNull(const Texture *t);
int32_t  gfxTexWidth(const Texture *t);
int32_t  gfxTexHeight(const Texture *t);
int32_t  gfxTexFormat(const Texture *t);
int32_t  gfxTexLog2Width(const Texture *t);
int32_t  gfxTexLog2Height(const Texture *t);
uint32_t gfxTexNumber(const Texture *t);
uint32_t gfxTexExtraLevels(const Texture *t);   // bits 12-15 of +46

// Outside input: checks an image of `bytes` bytes before use.  Every offset,
// size, palette and stored pixel level the device upload reads must lie
// inside the block.  TEX_CHECK_OK or the reason; gfxTexCheckText names it.
enum TexCheck : int32_t {
    TEX_CHECK_OK = 0,
    TEX_CHECK_SHORT,          // fewer than 64 bytes
    TEX_CHECK_MAGIC,
    TEX_CHECK_VERSION,
    TEX_CHECK_FORMAT,         // no source kind the device can take
    TEX_CHECK_SIDE,           // a side above TEX_MAX_SIDE, or a DXT side that is not a power of two
    TEX_CHECK_SIZE,           // the size field runs past the block
    TEX_CHECK_PALETTE,        // indexed image without an aligned palette inside the block
    TEX_CHECK_PIXELS,         // a stored level runs past the block
    TEX_CHECK_LEVELS,         // more extra levels than the format allows
};
int32_t gfxTexImageCheck(const void *image, uint32_t bytes);
const char *gfxTexCheckText(int32_t code);

// ---------------------------------------------------------------------------
// Registry (tex_registry.cpp)

struct TextureEntry {
    uint32_t   number;
    uint32_t   refs;            // wider than 16 bits: a wrapped count would free a live entry
    GdTexture *device;
    uint32_t   paletteNumber;   // always 0: no device palettes
    uint8_t    partialAlpha;
    uint8_t    built;
    uint8_t    unregistered;
    const Texture *image;
    const uint8_t *pixels;
    const uint8_t *palette;
    TextureEntry *prev, *next;  // update queue
    uint8_t    pending;         // bit 0 rebuild, bit 1 palette changed
};

enum : uint8_t { TEX_PENDING_RELOAD = 1, TEX_PENDING_PALETTE = 2 };

// One-word holder of an entry reference; zero-initialise, then
// gfxTexRefInit (or any setter) makes it point at the null entry.
struct TextureRef {
    TextureEntry *entry;
};

int32_t  TexAdd(const Texture *image);
int32_t  gfxTexRelease(const Texture *image);
const Texture *gfxTexGetSource(uint32_t number);
GdTexture *gfxTexGetDeviceTexture(uint32_t number);
uint32_t gfxTexGetPaletteNumber(uint32_t number);
GdTexture *gfxTexWithPalette(uint32_t image, uint32_t palette);
int32_t  gfxTexBind(uint32_t image, uint32_t palette);
void     gfxTexMarkReload(uint32_t number);
void     gfxTexMarkPaletteDirty(uint32_t number);
void     gfxTexFlushUpdates();
void     gfxTexRefInit(TextureRef *ref);
int32_t  gfxTexRefSetNumber(TextureRef *ref, uint32_t number);
void     gfxTexRefAssign(TextureRef *dst, const TextureRef *src);
void     gfxTexRefRelease(TextureRef *ref);
void     gfxTexRegistryInit();
void     gfxTexRegistryShutdown();
// The has-partial-alpha flag of a number (0 when not built).
int32_t  gfxTexHasPartialAlpha(uint32_t number);
// For tests and diagnostics: references held on a number's entry (0 when it
// has none), entries alive, and combined textures cached.
uint32_t gfxTexRefCount(uint32_t number);
uint32_t gfxTexEntryCount();
uint32_t gfxTexComboCount();

enum : uint32_t { TEX_COMBO_SLOTS = 256 };

// Builds the device texture of an image (the palette: the image's own or
// another image's for a combined texture).  Null when the image, its format
// or the device refuse; *partialAlpha receives the flag.
GdTexture *gfxTexCreateDeviceTexture(const Texture *image, const uint8_t *pixels, const uint8_t *palette,
                                     uint8_t *partialAlpha);

// ---------------------------------------------------------------------------
// Device palette numbers (tex_palnum.cpp)

uint32_t gfxPaletteNumberAlloc();
void     gfxPaletteNumberFree(uint32_t n);
void     gfxPaletteNumbersReset();   // forgets every number (start of a run, tests)

// ---------------------------------------------------------------------------
// Unswizzling (tex_unswizzle.cpp).  Destinations are linear rows of width x
// bytes per texel (4-bit: two per byte, even x low).  srcBytes bounds every
// read: texels whose source lies past it stay zero.

void gfxTexUnswizzleBlocks(uint8_t *dst, int32_t format, int32_t layout, const uint8_t *src, int32_t width,
                           int32_t height, uint32_t srcBytes);
void gfxTexUnswizzleMorton(int32_t width, int32_t height, int32_t depth, uint8_t *dst, const uint8_t *src,
                           int32_t format, uint32_t srcBytes);
// Bytes of swizzled source that a level of that size reads at most.
uint32_t gfxTexSwizzledBytes(int32_t format, int32_t layout, int32_t morton, int32_t width, int32_t height);

// ---------------------------------------------------------------------------
// Packs, palettes, conversions and editing (tex_pack.cpp, tex_edit.cpp,
// tex_convert.cpp)

// A loaded pack as the registry sees it: a count, then that many image slots.
struct TexImageTable {
    uint32_t count;
    // followed by count Ptr32<Texture> slots
    Ptr32<Texture> *slots() { return reinterpret_cast<Ptr32<Texture> *>(this + 1); }
    const Ptr32<Texture> *slots() const { return reinterpret_cast<const Ptr32<Texture> *>(this + 1); }
};
static_assert(sizeof(TexImageTable) == 4);

int32_t gfxTexPackAdd(const TexImageTable *pack);
void    gfxTexPackRelease(const TexImageTable *pack);

// The texture pack file (byte 0 count; +4 name-table offset or 0; +8 offset
// of the table of texture offsets; each texture a 32-byte data block header
// and an image).  Checked accessors: 0 and the parts, or -1 when the file or
// the item runs outside `bytes`.
int32_t gfxTexPackFileCount(const void *file, uint32_t bytes);
int32_t gfxTexPackFileItem(const void *file, uint32_t bytes, int32_t index, const void **block, uint32_t *blockBytes);
const char *gfxTexPackFileName(const void *file, uint32_t bytes, int32_t index);   // null when none

uint32_t gfxTexPixelBytes(const Texture *t);
uint32_t gfxTexPaletteBytes(const Texture *t);
uint32_t *gfxTexPaletteEntry(Texture *t, int32_t index);
int32_t  gfxTexTypeOfFormat(int32_t format);
uint8_t  gfxTexPaletteSwizzle(uint8_t i);   // logical <-> stored 8-bit palette slot

void gfxTexSetMipPixels(Texture *t, int32_t level, const void *src);
void gfxTexSetPixels(Texture *t, const void *src);
void gfxTexSetPalette(Texture *t, const void *src);
void gfxTexCopyImage(Texture *dst, const Texture *src);
void gfxTexCopyLevels(Texture *dst, const Texture *src, int32_t dstLevel, int32_t srcLevel);
void gfxTexCopyFromLevel(Texture *dst, const Texture *src, int32_t srcLevel);
void *gfxTexReadPixels(const Texture *t, void *buffer);
// rect {x, y0, w, y1}; x and w of 4-bit images are made even, in rect too.
void *gfxTexReadRect(const Texture *t, void *buffer, int16_t *rect);
Texture *gfxTexClone(uint32_t a, uint32_t b);
Texture *gfxTexDuplicate(const Texture *src, uint32_t number);
Texture *gfxTexConvert(uint32_t source, uint32_t number, int32_t type);

void gfxTexCopyPaletteEntries(Texture *dst, int32_t dstStart, const Texture *src, int32_t srcStart, int32_t count);
void gfxTexPaletteLerp(Texture *dst, const Texture *p, const Texture *q, int32_t a, int32_t b, int32_t start,
                       int32_t count);
void gfxTexPaletteModulate(Texture *dst, const Texture *src, uint32_t colour, int32_t start, int32_t count);
void gfxTexPaletteSubtract(Texture *dst, const Texture *src, uint32_t colour, int32_t start, int32_t count);
void gfxTexPaletteFill(Texture *t, uint32_t colour, int32_t start, int32_t count);
void gfxTexPaletteCopyAlpha(Texture *dst, const Texture *src, int32_t start, int32_t count);
void *gfxTexGetPaletteLinear(const Texture *t, void *buffer);
const void *gfxTexSetPaletteLinear(Texture *t, const void *src);
void gfxTexSwizzlePalette(Texture *t);
void gfxTexPaletteConvert(int32_t type, const void *src, void *dst);

void gfxColorScaleAlpha(uint32_t *colours, int32_t n, int32_t a);
void gfxColorScaleAlphaCopy(uint32_t *dst, const uint32_t *src, int32_t start, int32_t n, int32_t a);
void gfxColorScaleRgb(uint32_t *colours, int32_t n, int32_t r, int32_t g, int32_t b);
void gfxColorAddRgb(uint32_t *colours, int32_t n, int32_t r, int32_t g, int32_t b);

// Source rectangle of the pastes: x, y, w, h; a negative w mirrors.
struct TexRect {
    int16_t x, y, w, h;
};
static_assert(sizeof(TexRect) == 8);
enum : int32_t { TEX_NO_KEY = -1 };

void gfxTexBlitKeyed(Texture *dst, const Texture *src, int32_t key, int32_t dx, int32_t dy, const TexRect *rect);
void gfxTexBlit(Texture *dst, const Texture *src, int32_t dx, int32_t dy, const TexRect *rect);
void gfxTexBlitIndexed(Texture *dst, const Texture *src, int32_t x, int32_t y, int32_t indexOffset);
int32_t gfxTexShrinkCopy(Texture *dst, const Texture *src);   // 0 done, -1 refused
void gfxTexBuildMips(Texture *t);
