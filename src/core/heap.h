// Numbered heap areas.
//
// All dynamic memory of the game comes from one block taken at start-up and
// divided into numbered areas, each a self-contained allocator over a fixed
// address range.  An allocation either names its area (memAllocIn and its
// twins) or lets the any-area search choose (memAlloc and its twins): the
// search takes the first existing area, in slot order and skipping the
// current one, whose open limit admits the request, else the current area.
// Areas are emptied as a whole by destroying and re-creating them.
//
// The block lies below 4 GB, so every block address fits a Ptr32 slot.
// Main thread only.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

enum : int32_t {
    MEMMAN_TEMP = 1,        // the temporary, default area
    MEM_AREA_SLOTS = 16,    // slots 0-15
    MEM_REGION_COUNT = 14,  // regions of areas 0-13
    MEM_AREA_REPLAY = 15,   // borrowed from the replay ring's frame storage
    MEM_AREA_NONE = 0xff,   // memAreaOfPointer: no region holds the address
};

constexpr uint32_t MEM_HEAP_BLOCK_SIZE = 0x201f000;   // the start-up block
constexpr uint32_t MEM_AREA_HEADER_SIZE = 928;
constexpr uint32_t MEM_REPLAY_FRAME_BYTES = 300 * 852; // storage under area 15
constexpr uint32_t MEM_REPLAY_HEAD_BYTES = 4;          // the ring's head, just before the frames

struct HeapArea;  // 928-byte area header (heap_area.h has the layout)

// Saved open limits of areas 1-13 and the current area; 64 bytes of area 1.
struct HeapMark {
    uint32_t limits[13];
    uint8_t current;
    uint8_t pad[3];
    Ptr32<HeapMark> previous;
    uint8_t spare[4];
};
static_assert(sizeof(HeapMark) == 64);

// {base, end} of one region, as memRegionTableSet takes them.
struct HeapRegionBounds {
    uint32_t base;
    uint32_t end;
};
static_assert(sizeof(HeapRegionBounds) == 8);

// --- allocation ---------------------------------------------------------
// Any-area search; null when nothing fits.  count x size that overflows 32
// bits yields null.
void *memAlloc(uint32_t n);
void *memCalloc(uint32_t count, uint32_t size);
void *memAlignedAlloc(uint32_t alignment, uint32_t size);
// In the named area (the current one when it does not exist); a failure in a
// non-current area is retried in the current area.
void *memAllocIn(int32_t area, uint32_t n);
void *memCallocIn(int32_t area, uint32_t count, uint32_t size);
void *memAlignedAllocIn(int32_t area, uint32_t alignment, uint32_t size);
// Null does nothing; a block outside every area is ignored.
void memFree(void *block);
// As memFree, but a block inside a region 0-13 whose area no longer exists
// is dropped silently.
void memFreeChecked(void *block);

// The same cores under the names other subsystems call them by.
void *memAllocRaw(int32_t area, uint32_t n);
void *memCallocRaw(int32_t area, uint32_t count, uint32_t size);
void *memAlignedRaw(int32_t area, uint32_t alignment, uint32_t size);
void memFreeRaw(void *block);
void *memAllocAny(uint32_t n);
void *memCallocAny(uint32_t count, uint32_t size);
void *memAlignedAny(uint32_t alignment, uint32_t size);

// --- the block and the layout --------------------------------------------
// Maps the start-up block below 4 GB (fatal error when that is impossible),
// clears it and resets every area slot, then memAreaCount.
void memStaticHeapInit(void);
// As memStaticHeapInit over a caller's block of MEM_HEAP_BLOCK_SIZE bytes
// below 4 GB (tests use it to place the block at a chosen base).
void memStaticHeapAttach(void *block);
void memAreaCount(void);
// Fills the region table, creates area 1 open and current and areas 2, 3,
// 4, 5, 12 and 13 closed.
void memAreaLayoutInit(void);
void memRegionTableSet(const HeapRegionBounds *rows);  // 14 rows
void memRegionSet(int32_t n, void *base, uint32_t size);
void *memRegionBase(int32_t n);     // null when n is bad, the area exists or the region is empty
uint32_t memRegionSize(int32_t n);  // 0 when n is not 0-13
int32_t memAreaOfPointer(const void *p);  // first region 0-13 holding p, else MEM_AREA_NONE

// --- areas ---------------------------------------------------------------
HeapArea *memAreaInit(int32_t n, void *base, void *end);
HeapArea *memAreaRemove(int32_t n);
HeapArea *memAreaCreate(int32_t n);
HeapArea *memAreaCreateClosed(int32_t n);
HeapArea *memAreaDestroy(int32_t n);  // null when nothing was destroyed
int32_t memAreaExists(int32_t n);
// Makes n current and opens it fully; null (and no change) when n does not exist.
HeapArea *memSetCurrentArea(int32_t n);
int32_t memGetCurrentArea(void);
void memAreaSetLimit(int32_t n, uint32_t limit);
uint32_t memAreaGetLimit(int32_t n);
void memAreaOpen(int32_t n);
uint32_t memAreaLiveCount(int32_t n);
uint32_t memAreaAllocCount(int32_t n);
uint32_t memAreaFreeSize(int32_t n);  // the whole free size, end - start - 16; 0 when absent
// Closes the current area, opens n and makes it current.
void memSwitchArea(int32_t n);
// Saved states; return 0 when the mark cannot be allocated (nothing pushed).
int32_t memPushAreaState(void);
void memPopAreaState(void);
int32_t memAreaStateDepth(void);

// --- layouts of particular loads ------------------------------------------
// Area 10 enlarged over area 12 for venue loading; refused (0) while area 10 exists.
int32_t memEnterVenueLoadLayout(void);
int32_t memLeaveVenueLoadLayout(void);
void memDataLoadAreaBegin(void);
void memDataLoadAreaEnd(void);
// Area 15 over the replay ring's frame storage, closed.
void memArea15Create(void);
void memReleaseArea15(void);
// The replay ring's frame storage (MEM_REPLAY_FRAME_BYTES, below 4 GB),
// mapped with the block by memStaticHeapInit; null before it.
void *memReplayFrameStorage(void);
// The whole ring image: its head, then the frames (null before the mapping).
void *memReplayRingImage(void);

// Services of other subsystems that the load layouts call; unset entries do
// nothing (motGetBankFile then reads as "not loaded").
struct MemLoadHooks {
    void (*motFreeBank)(int32_t bank);
    void *(*motGetBankFile)(int32_t bank);
    void (*scnVenueSetLoadHeapArea)(int32_t area);
};
void memSetLoadHooks(const MemLoadHooks *hooks);
