// Flag banks: packed files of small indexed images (team emblems, national
// flags, overlays and colour-layer maps) in three rows, each row with its own
// palette.  A bank is loaded when a screen asks for it; any image of it can
// become a texture, and new flags are composed from an overlay and a
// colour-layer map in a team's colours into a small per-bank cache of 16-bit
// textures.  Flag groups draw bank images as textured quads.
//
// A loaded bank is checked completely before its offsets become addresses:
// every table, palette and image stream lies inside the block, the rows are
// sorted, and the cell fits its texture.  Main thread only.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

struct UiTexRef;
struct UiAreaPair;
struct UiDrawEntry;
struct UiUpdateHook;
struct LoadCallbackRecord;
struct TeamNameRow;

// --- the bank file ---------------------------------------------------------------------
// All offsets are from the block start; relocation turns them into addresses
// (0 stays none).
struct FlagBankEntry {
    uint16_t id;
    uint16_t packedBytes;      // length of the zlib stream
    Ptr32<uint8_t> data;       // inflates to the header's imageBytes
};
static_assert(sizeof(FlagBankEntry) == 8);

struct FlagBankRow {
    uint16_t count;
    uint16_t reserved;
    Ptr32<uint32_t> palette;   // 256 RGBA, alpha 0-128, stored order
    Ptr32<FlagBankEntry> entries;
};
static_assert(sizeof(FlagBankRow) == 12);

struct FlagBankHeader {
    uint32_t imageBytes;       // what each image's stream inflates to
    uint8_t cellW, cellH;      // image size in texels
    uint8_t texW, texH;        // texture size (at least the cell)
    Ptr32<FlagBankRow> rows;   // three rows
};
static_assert(sizeof(FlagBankHeader) == 12);

enum : int32_t {
    FLAG_ROWS = 3,
    FLAG_ROW_IMAGES = 0,       // plain images
    FLAG_ROW_OVERLAYS = 1,     // overlays of compositions
    FLAG_ROW_LAYERS = 2,       // colour-layer maps: 0 no layer, n colour n
    FLAG_ROW_CACHE = 3,        // composed textures (texture ids only)
    FLAG_PALETTE_BYTES = 1024,
    FLAG_BANK_COUNT = 3,
    FLAG_TEX_BASE = 27000,
    FLAG_TEX_BANK_STEP = 550,
    FLAG_CACHE_SLOTS_UI = 64,  // asked for by the UI start-up
    FLAG_CACHE_SLOTS = 96,     // what the emblem system sets up
    FLAG_NATION_ROWS = 282,
};

// File ids and names of the two banks with files.
enum : uint32_t { FLAG_FILE_SMALL = 0x1012f, FLAG_FILE_LARGE = 0x10130 };
#define FLAG_NAME_SMALL "flag_160f"
#define FLAG_NAME_LARGE "flag_4030"

// Checks a bank file of `bytes` bytes (offsets not yet relocated): 0 when
// sound, else a short reason.
const char *uiFlagBankCheck(const void *block, uint32_t bytes);

// --- the bank table --------------------------------------------------------------------
struct UiFlagBankDef {
    int32_t fileId;            // -1: no file
    const char *name;
};

struct UiFlagBank {
    FlagBankHeader *block;     // null while not loaded
    float uv[4][3];            // (0,0) (cu,0) (0,cv) (cu,cv), each (u, v, 1)
    int16_t corners[4][2];     // texel corners of the cell
    uint32_t size;             // block bytes
    uint8_t cellW, cellH, texW, texH;
    uint8_t pending;           // a load is queued
    uint8_t failed;            // the last load was refused
};

// The table the start-up installs: bank 0 none, 1 flag_160f, 2 flag_4030.
const UiFlagBankDef *uiFlagBankDefaultTable();

void uiFlagBankInit(int32_t count, const UiFlagBankDef *table);
void uiFlagBankSetTexBases();
void uiNationTableSet(int32_t count, const TeamNameRow *table);
const TeamNameRow *uiNationTable(int32_t *count);
void uiNationTableSetCounts(int32_t a, int32_t b, int32_t c);
void uiFlagCacheInit(int32_t slotsPerBank);
int32_t uiFlagCacheSlots();
// The start-up step of the UI toolkit: clears the bank state and the flag
// texture list, then the table, the nation table, the row sizes and 64
// cache slots per bank.
void uiFlagBanksStartup(const TeamNameRow *nations, int32_t nationCount);
// Frees every flag texture, the cache flags and the bank table (banks that
// are still loaded are freed too).
void uiFlagBanksShutdown();

// The bank's slot when loaded; otherwise queues its load into the areas
// (null: the current area) and returns null.
UiFlagBank *uiFlagBankLoad(int32_t bank, const UiAreaPair *areas);
UiFlagBank *uiFlagBankLoadCur(int32_t bank);
void uiFlagBankLoadDone(LoadCallbackRecord *rec);
// Installs a block already in memory (heap, below 4 GB) as the bank's data,
// as the load completion does: checked, then relocated.  1 when taken; a
// refused block is left to the caller.
int32_t uiFlagBankAttach(int32_t bank, void *block, uint32_t bytes);
int32_t uiFlagBankIsLoaded(int32_t bank);
int32_t uiFlagBankFailed(int32_t bank);   // 1 when the last load was refused
UiFlagBank *uiFlagBankGet(int32_t bank);
UiFlagBank *uiFlagBankSlot(int32_t bank);
uint32_t uiFlagBankGetSize(int32_t bank);
void *uiFlagBankGetData(int32_t bank);
int32_t uiFlagBankCount();
const FlagBankEntry *uiFlagBankFindEntry(int32_t bank, int32_t id, int32_t row);
// 1 when the bank moved; refused (0) for a null or unaligned address, a
// bank that is not loaded, or a distance below 16 bytes.
int32_t uiFlagBankMove(int32_t bank, void *to);
// Moves the bank and frees its old block (only when the move happened).
int32_t uiFlagBankMoveTo(int32_t bank, void *to);
int32_t uiFlagBankMoveToArea(int32_t bank, int32_t area);
void uiFlagBankUnload(int32_t bank);
void uiFlagBankRelocate(UiFlagBank *slot);
void uiFlagBankUnrelocate(UiFlagBank *slot);

// --- flag textures ---------------------------------------------------------------------
struct UiFlagTex {
    UiFlagTex *prev, *next;
    UiFlagBank *bank;
    const FlagBankEntry *entry;   // rows 0-2
    int32_t bankIndex;
    int32_t id;                   // image id, or the cache slot (row 3)
    UiTexRef *tex;
    uint8_t row;
    uint8_t keep;
    uint32_t uses;
};

int32_t uiFlagTexId(int32_t bank, int32_t n, int32_t row);
UiFlagTex *uiFlagBankMakeTexture(int32_t bank, int32_t id, int32_t row);
UiFlagTex *uiFlagTexFind(int32_t bank, int32_t id, int32_t row);
void uiFlagTexUse(UiFlagTex *t);
void uiFlagTexUnuse(UiFlagTex *t);
const float (*uiFlagTexUv(const UiFlagTex *t))[3];
const int16_t (*uiFlagTexCorners(const UiFlagTex *t))[2];
void uiFlagFree(UiFlagTex *t);
// The sweep of the UI update pass: frees every flag texture that no item
// uses and no composition keeps.
void uiFlagTexturesRelease();
int32_t uiFlagTexCount();   // records alive (tests)

// --- compositions ----------------------------------------------------------------------
// Colours are RGBA (R lowest); a layer texel n takes colours[n - 1] and a
// texel above `colourCount` counts as no layer.  Each returns the cache slot
// (drawn by uiFlagTexId(bank, slot, FLAG_ROW_CACHE)) or -1.
int32_t uiFlagMakeFromBank(int32_t bank, int32_t overlayId, int32_t layerId, const uint32_t *colours,
                           int32_t colourCount);
int32_t uiFlagMakeFromTexture(int32_t bank, uint32_t textureKey, int32_t layerId, const uint32_t *colours,
                              int32_t colourCount);
// Overlay from the caller: cellW x cellH indices and 256 logical RGBA
// colours with alpha 0-255.
int32_t uiFlagMakeWithColors(int32_t bank, const uint8_t *indices, const uint32_t *rgba256, int32_t layerId,
                             const uint32_t *colours, int32_t colourCount, int32_t cellW, int32_t cellH);
void uiFlagRelease(int32_t bank, int32_t slot);
void uiFlagCacheFreeSlot(int32_t bank, int32_t slot);
int32_t uiFlagCacheSlotInUse(int32_t bank, int32_t slot);

// The composition itself, on caller buffers: W x H 16-bit texels out.
// overlay: w x h indices with the logical palette (alpha 0-128); layer: lw x
// lh map or null.
void uiFlagCompose(uint16_t *out, int32_t W, int32_t H, const uint8_t *overlay, const uint32_t *palette, int32_t w,
                   int32_t h, const uint8_t *layer, int32_t lw, int32_t lh, const uint32_t *colours,
                   int32_t colourCount);

// --- flag groups -------------------------------------------------------------------------
struct UiFlagItem {
    UiFlagItem *prev, *next;
    int32_t bank, id, row;
    UiFlagTex *tex;
    float pos[4];
    float corners[4][4];        // the cell's texel corners
    uint32_t colour;            // RGBA 0-255 as given (drawing)
    uint32_t colourHalf;        // 0-128 form
    float scale[4];
    float rotation[4];
    float screen[4][4];         // transformed corners (filled by the update)
    uint8_t visible;
    uint8_t cull;
    uint8_t hidden;             // hidden this frame
    uint8_t dirty;
};

struct UiFlagGroup {
    UiFlagItem *first, *last;
    float offset[4];
    int32_t count;
    uint8_t visible;
    uint8_t dirty;
    UiUpdateHook *hook;
    UiDrawEntry *draw;
};

// The group's per-frame update and draw belong to the widget callbacks; the
// widget code installs them here.  Until then a visible group with items is
// queued in draw queue 0 and draws nothing.
typedef void (*UiFlagGroupFn)(void *group);
void uiFlagGroupSetCallbacks(UiFlagGroupFn update, UiFlagGroupFn draw);

UiFlagItem *uiFlagItemNew(int32_t bank, int32_t id, int32_t row);
void uiFlagItemFree(UiFlagItem *item);
UiFlagGroup *uiFlagGroupCreate();
void uiFlagGroupDestroy(UiFlagGroup *g);
UiFlagItem *uiFlagGroupAdd(UiFlagGroup *g, int32_t bank, int32_t id, int32_t row);
UiFlagItem *uiFlagGroupRemove(UiFlagGroup *g, UiFlagItem *item);
void uiFlagGroupClear(UiFlagGroup *g);
void uiFlagGroupSetVisible(UiFlagGroup *g, int32_t value);
void uiFlagGroupSetOffset(UiFlagGroup *g, const float offset[4]);
void uiFlagItemSetVisible(UiFlagItem *item, int32_t value);
void uiFlagItemSetPos(UiFlagItem *item, const float pos[4]);
void uiFlagItemSetScale(UiFlagItem *item, const float scale[4]);
void uiFlagItemSetColor(UiFlagItem *item, uint32_t rgba);
