// UI texture references, resource names and texture packs.
//
// The toolkit refers to textures by resource id.  Layout files name their
// textures; names become ids through the static name tables compiled into
// the program and one dynamic table filled by texture packs and built-in
// names.  Each texture the UI registers is held by one reference-counted
// UiTexRef on top of the graphics engine's registry; its texture number is
// its resource id.  Main thread only.
#pragma once

#include <cstdint>

struct Texture;

enum : uint32_t {
    UI_RES_DYNAMIC_SLOTS = 256,
    UI_RES_BUILTIN = 0x80000000u,   // bit of a dynamic slot's id: never removed
    UI_RES_STATIC_FIRST = 20000,
    UI_RES_STATIC_COUNT = 344,
};

struct UiTexRef {
    UiTexRef *prev, *next;
    uint64_t number;         // device number as last refreshed
    Texture *texture;        // the image; its texture number is the resource id
    uint32_t refs;           // wider than a byte: many holders never wrap it to 0
    uint8_t keep;            // 1: the texture stays registered when the last reference goes
};

struct UiResNameEntry {
    uint32_t id;
    const char *name;        // null ends a static table
};

struct UiResNameSlot {
    uint32_t id;             // bit 31: built-in
    char *name;              // private copy; null = free slot
};

struct UiTexPack {
    UiTexPack *prev, *next;
    uint32_t key;            // the pack's file id
    int32_t *ids;
    uint8_t count;
};

// The program's static table (ids 20000-20343) and the built-in names.
const UiResNameEntry *uiResNameStaticTable();
const UiResNameEntry *uiResNameBuiltinTable();   // ends with id 0

// --- texture references ---------------------------------------------------------
void uiTexRegistryInit();
UiTexRef *uiTexFind(uint32_t id);
// A new reference (count 1), or null when the number is registered already:
// that reference gains a count and the caller frees its image.
UiTexRef *uiTexAdd(Texture *image);
int32_t uiTexRelease(UiTexRef *ref);
uint32_t uiTexGetId(const UiTexRef *ref);
uint16_t uiTexGetWidth(const UiTexRef *ref);
uint16_t uiTexGetHeight(const UiTexRef *ref);
int32_t uiTexDepthCode(const UiTexRef *ref);
int32_t uiTexPaletteKind(const UiTexRef *ref);
uint32_t uiTexPaletteSize(const UiTexRef *ref);
uint32_t uiTexDataSize(const UiTexRef *ref, const int16_t size[4]);
uint32_t uiTexByteSize(const UiTexRef *ref);
uint32_t uiTexRefCount();   // references alive (tests)

// --- palettes ---------------------------------------------------------------------
void uiTexSwapNibbles(int32_t rows, int32_t width, int32_t kind, uint8_t *data);
void uiTexPaletteToDevice(uint32_t *palette, int32_t kind);
void uiTexPaletteFromDevice(uint32_t *palette, int32_t kind);

// --- resource names ----------------------------------------------------------------
void uiResNameInit();
void uiResNameSetCapacity(uint32_t n);
void uiResNameAddTable(const UiResNameEntry *table);
int32_t uiResNameAdd(uint32_t id, const char *name);
void uiResNameRemove(uint32_t id);
UiResNameSlot *uiResNameMarkBuiltin(uint32_t id);
UiResNameSlot *uiResNameFindById(uint32_t id);
UiResNameSlot *uiResNameFindDynamic(const char *name);
const UiResNameEntry *uiResNameFindStatic(const char *name);
uint32_t uiResNameToId(const char *name);

// --- texture packs ---------------------------------------------------------------------
struct LoadCallbackRecord;
struct UiAreaPair {
    int32_t a, b;
};
int32_t uiTexPackLoad(uint32_t fileId, const UiAreaPair *areas);
int32_t uiTexPackLoadCur(uint32_t fileId);
int32_t uiTexPackLoadEx(uint32_t fileId, const int32_t areas[3]);
void uiTexPackLoadDone(LoadCallbackRecord *rec);
// Registers a loaded pack file of `bytes` bytes (the file is not kept).
// Null, with the reason in *why when given, for a file whose table, offsets
// or images do not fit inside it: nothing is registered then.
UiTexPack *uiTexPackRegister(uint32_t fileId, const void *file, uint32_t bytes, int32_t area, const char **why);
UiTexPack *uiTexPackFind(uint32_t fileId);
void uiTexPackUnload(uint32_t fileId);
void uiTexPackFree(UiTexPack *pack);

// --- UV selection -------------------------------------------------------------------
int32_t uiUvRectSet(uint32_t id, const float rect[4]);
UiTexRef *uiUvRectTexture();
const float *uiUvRectGet();   // 12 floats: (u, v, unused) for TL, TR, BL, BR

// --- textures made by screens ------------------------------------------------------
// Each registers the new texture with uiTexAdd and returns its reference;
// null when the id is registered already or an argument is missing.
// Kinds: 1 4-bit, 2 8-bit (both with a palette), 3 16-bit, 4 32-bit.
struct UiTexSize {
    int16_t x, y, w, h;
};
UiTexRef *uiTexCreateFromPixels(uint32_t id, int32_t kind, const UiTexSize *size, const void *pixels,
                                const void *palette);
// A scaled-down copy (kind 2 or 3); the source must be at least the target.
UiTexRef *uiTexCreateShrunk(int32_t kind, const void *pixels, uint32_t unused, const void *palette, uint32_t id,
                            const int16_t source[2], const int16_t target[2]);
UiTexRef *uiTexCreateScaled8(const int16_t target[2], const uint8_t *pixels, const uint32_t *palette, uint32_t id,
                             const int16_t source[2]);
UiTexRef *uiTexCreateScaled16(const int16_t target[2], const uint16_t *pixels, uint32_t id, const int16_t source[2]);
UiTexRef *uiTexDuplicate(uint32_t a, uint32_t b);
UiTexRef *uiTexDuplicateIn(uint32_t a, uint32_t b, int32_t area);
// Registered texture `source` converted to `kind` under number id.
UiTexRef *uiTexCreateFromImage(uint32_t id, uint32_t source, int32_t kind);
// Pixels of a rectangle {x, y, w, h}, clamped to the texture, rows packed.
void *uiTexReadPixels(const UiTexRef *ref, void *out, const UiTexSize *rect);
void *uiTexReadPalette(const UiTexRef *ref, void *out);
