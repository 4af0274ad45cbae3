// Layout files and layout packs.
//
// A layout file describes the pictures of one screen element: the textures
// it uses (by resource name), cells of textured triangle-strip parts with
// boxes and text slots, animations that step through cells, and the fonts
// its text slots use.  Its pointer slots are 32-bit offsets from the start
// of the file until the layout is registered: then every offset, count and
// index has been checked against the file and the slots hold addresses.
// Main thread only.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

struct UiSprite;
struct UiTexRef;
struct LoadCallbackRecord;

enum : int32_t {
    UI_PART_MAX_VERTS = 16,   // a part's strip is built in a buffer of this many vertices
};

template <typename T>
struct UiLayTable {
    uint32_t count;
    Ptr32<Ptr32<T>> items;    // count slots
};
static_assert(sizeof(UiLayTable<char>) == 8);

struct UiLayPart;
struct UiLaySlot;
struct UiLayBox;
struct UiLayCell;
struct UiLayAnim;

struct UiLayRoot {
    Ptr32<UiLayTable<char>> textures;     // texture names
    Ptr32<UiLayTable<UiLayCell>> cells;
    Ptr32<UiLayTable<UiLayAnim>> anims;
    Ptr32<UiLayTable<char>> fonts;        // 3-letter font names
};
static_assert(sizeof(UiLayRoot) == 16);

struct UiLayCell {
    uint8_t partCount;
    uint8_t slotCount;
    uint8_t boxCount;
    uint8_t unused;
    int16_t x, y;              // 1/16 pixel
    int16_t z, w;
    Ptr32<Ptr32<UiLayPart>> parts;
    Ptr32<UiLaySlot> slots;
    Ptr32<UiLayBox> boxes;
};
static_assert(sizeof(UiLayCell) == 24);

struct UiLayPart {
    uint8_t unused;
    uint8_t cull;              // hidden when every triangle faces away
    uint8_t hasColours;        // per-vertex colours present
    uint8_t texIndex;          // into the texture-name table
    uint16_t vertexCount;
    uint8_t colour[4];         // device form 0-128
    int16_t x, y, z;           // x, y in 1/16 pixel
    Ptr32<int16_t> verts;      // three int16 per vertex
    Ptr32<uint16_t> uvs;       // two uint16 per vertex, 1/4096 of the texture
    Ptr32<uint8_t> colours;    // four bytes per vertex when hasColours
};
static_assert(sizeof(UiLayPart) == 28);

struct UiLayBox {
    uint8_t unused[2];
    uint16_t id;
    int16_t x, y, z, w, h;     // x, y, w, h in 1/16 pixel
};
static_assert(sizeof(UiLayBox) == 14);

struct UiLaySlot {
    uint8_t unused0;
    uint8_t font;              // into the font-name table
    uint8_t flags;             // bits 0-2 horizontal alignment, 3 fit width, 4-5 vertical
    uint8_t unused3;
    int16_t x, y, z, w, h;
    uint8_t outline;
    uint8_t colour;
    uint16_t id;
    uint8_t unused18[2];
    int32_t msg;
};
static_assert(sizeof(UiLaySlot) == 24);

struct UiLayFrame {
    uint16_t cell;
    uint16_t duration;         // updates
};
static_assert(sizeof(UiLayFrame) == 4);

struct UiLayAnim {
    uint16_t frameCount;
    uint8_t mode;              // 1 = play once
    uint8_t texListCount;
    Ptr32<UiLayFrame> frames;
    Ptr32<int16_t> texList;    // texture indices refreshed before drawing
};
static_assert(sizeof(UiLayAnim) == 12);

struct UiLayTexture {
    uint32_t id;
    UiTexRef *texture;
};

struct UiLayout {
    UiLayout *prev, *next;
    uint32_t id;
    UiLayRoot *data;           // relocated image (owned)
    uint32_t size;
    UiLayTable<UiLayCell> *cells;
    UiLayTexture *textures;    // per texture name; null when none
    uint32_t textureCount;
    int32_t *fonts;            // per font name; null when none
    int32_t spriteCount;
    UiSprite *firstSprite, *lastSprite;
    uint8_t inPack;
};

struct UiLayoutPack {
    UiLayoutPack *prev, *next;
    uint32_t id;
    uint32_t count;
    UiLayout **layouts;
};

// --- checking and relocation ---------------------------------------------------------
// Checks a layout image of `bytes` bytes in offset form: null when sound,
// else the reason it is refused.
const char *uiLayoutCheck(const void *data, uint32_t bytes);
// Checks, then turns every offset into an address in place: 1 when done.
// A refused image, or one relocated already, is left unchanged (0).
int32_t uiLayoutRelocate(void *data, uint32_t bytes);

// --- layouts ----------------------------------------------------------------------
int32_t uiLayoutLoad(uint32_t id, const int32_t areas[2], UiLayout **found);
int32_t uiLayoutLoadCur(uint32_t id, UiLayout **found);
void uiLayoutLoadDone(LoadCallbackRecord *rec);
// Adopts data (heap block of `bytes` bytes, below 4 GB) as layout id.  Null
// when the id is registered already or the image is refused (*why then
// names the reason); the caller keeps the data in both cases.
UiLayout *uiLayoutRegister(uint32_t id, void *data, uint32_t bytes, int32_t area, const char **why = nullptr);
UiLayout *uiLayoutFind(uint32_t id);
void uiLayoutUnload(uint32_t id);
void uiLayoutFree(UiLayout *layout);
void uiLayoutDestroySprites(UiLayout *layout);
void uiLayoutAddSprite(UiLayout *layout, UiSprite *sprite);
void uiLayoutRemoveSprite(UiLayout *layout, UiSprite *sprite);
UiLayAnim *uiLayoutGetAnim(const UiLayout *layout, int32_t n);
int32_t uiLayoutGetAnimCount(const UiLayout *layout);
UiLayFrame *uiLayoutGetFrame(const UiLayout *layout, int32_t anim, int32_t frame);
UiLayCell *uiLayoutGetCell(const UiLayout *layout, int32_t n);
UiTexRef *uiLayoutGetTexture(const UiLayout *layout, int32_t index);
uint32_t uiLayoutTextureId(const UiLayout *layout, int32_t index);
int32_t uiLayoutBindTextures(UiLayout *layout);
void uiLayoutRebindAll();
void uiLayoutListClear();

// --- layout packs ------------------------------------------------------------------
int32_t uiLayoutPackLoad(uint32_t id, const int32_t areas[2]);
int32_t uiLayoutPackLoadCur(uint32_t id);
void uiLayoutPackLoadDone(LoadCallbackRecord *rec);
// Registers every member of a pack file as layout (i << 24) | (id & 0xffffff).
// The whole pack is refused (null, *why) when its table, a member block or
// a member layout is damaged; the caller keeps the file.
UiLayoutPack *uiLayoutPackRegister(uint32_t id, void *data, uint32_t bytes, int32_t area, const char **why = nullptr);
UiLayoutPack *uiLayoutPackFind(uint32_t id);
void uiLayoutPackUnload(uint32_t id);
// Forgets the pack list (a new run of the toolkit over re-created areas).
void uiLayoutPackListClear();
