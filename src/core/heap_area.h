// Heap area header and the per-area allocator underneath the area calls.
//
// Each area's header holds a boundary-tag allocator in the manner of the
// public-domain dlmalloc 2.7 (bins, fast bins, unsorted chunks, top chunk),
// laid out with 4-byte words so that its 96 bin heads fit the 928 bytes:
// chunk sizes are multiples of 16, user blocks are 16-byte aligned (chunk
// starts 8 bytes past a 16-byte boundary), and an area hands its whole range
// to the allocator at the first allocation and never grows again.
#pragma once

#include <cstdint>

#include "core/heap.h"
#include "core/ptr32.h"

// A chunk: the previous chunk's size (valid while that one is free), this
// chunk's size with bit 0 = previous chunk in use and bit 1 = mapped (never
// set); free chunks keep their bin links in the first two user words.
struct HeapChunk {
    uint32_t prevSize;
    uint32_t size;
    Ptr32<HeapChunk> fd;
    Ptr32<HeapChunk> bk;
};
static_assert(sizeof(HeapChunk) == 16);

enum : uint32_t {
    HEAP_NFASTBINS = 11,
    HEAP_NBINS = 96,
    HEAP_BINMAP_WORDS = 3,
};

struct HeapArea {
    Ptr32<uint8_t> start;  // first byte after the header
    Ptr32<uint8_t> end;    // one past the last byte
    Ptr32<uint8_t> brk;    // 0 until the first growth, then end
    uint32_t openLimit;
    uint32_t liveCount;
    uint32_t allocCount;
    // allocator state
    uint32_t maxFast;  // largest fast chunk | bit 0 any chunk freed | bit 1 fast chunks exist
    Ptr32<HeapChunk> fastbins[HEAP_NFASTBINS];
    Ptr32<HeapChunk> top;
    Ptr32<HeapChunk> lastRemainder;
    Ptr32<HeapChunk> bins[HEAP_NBINS * 2];
    uint32_t binmap[HEAP_BINMAP_WORDS];
    uint32_t trimThreshold;
    uint32_t topPad;
    uint32_t mmapThreshold;
    uint32_t nMmaps;
    uint32_t nMmapsMax;
    uint32_t maxNMmaps;
    uint32_t pageSize;
    uint32_t morecoreProperties;
    uint32_t mmappedMem;
    uint32_t sbrkedMem;
    uint32_t maxSbrkedMem;
    uint32_t maxMmappedMem;
    uint32_t maxTotalMem;
    uint8_t reserved[16];
};
static_assert(sizeof(HeapArea) == MEM_AREA_HEADER_SIZE);

// The area header in slot n (0-15), or null.
HeapArea *memAreaHeader(int32_t n);

// The allocator of one area.  Results are user blocks or null; nothing here
// touches the live and allocation counts (the area layer keeps them).
void memAreaInitState(HeapArea *area);
void *memAreaMalloc(HeapArea *area, uint32_t n);
void *memAreaCalloc(HeapArea *area, uint32_t count, uint32_t size);
void *memAreaMemalign(HeapArea *area, uint32_t alignment, uint32_t n);
void memAreaFreeBlock(HeapArea *area, void *block);
// The area's whole range once, at the first request; 0 bytes returns the
// break; anything later fails (returns 0).
uint32_t memAreaMoreCore(HeapArea *area, uint32_t increment);
// Cheap checks that a block could be a live block of the area: aligned,
// inside the grown range below the top, a sane size, and not on a bin.
bool memAreaBlockLooksLive(HeapArea *area, const void *block);
// Bytes the caller may use in a live block (its chunk size - 4).
uint32_t memBlockUsableSize(const void *block);

// Walks every chunk of an area and checks the boundary tags and bins:
// chunk sizes add up to the range from the first chunk to the end, each
// free chunk's size is repeated in its successor, free chunks are never
// adjacent, every binned chunk lies in the right bin.  Returns null when all
// holds, else a short description of the first fault.
struct HeapWalk {
    uint32_t chunks;
    uint32_t inUse;      // chunks in use, including fast-bin chunks
    uint32_t fastFree;   // chunks sitting in fast bins
    uint32_t binFree;    // free chunks in bins
    uint32_t topSize;
};
const char *memAreaWalk(int32_t n, HeapWalk *out);
