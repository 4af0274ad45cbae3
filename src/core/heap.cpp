// Numbered heap areas over the start-up block.
#include <sys/mman.h>

#include <cstring>

#include "core/fatal.h"
#include "core/heap.h"
#include "core/heap_area.h"

// The start-up block's record: base, cursor, used bytes, end, spare.
struct HeapBlock {
    Ptr32<uint8_t> base;
    Ptr32<uint8_t> cursor;
    uint32_t used;
    Ptr32<uint8_t> end;
    uint32_t spare;
};
// Five 4-byte fields: addresses are kept in 32 bits, which is why the block has to lie below 4 GB.
static_assert(sizeof(HeapBlock) == 20);

struct HeapRegion {
    Ptr32<uint8_t> base;
    uint32_t size;
};
static_assert(sizeof(HeapRegion) == 8);

enum : uint32_t {
    HEAP_PAGE = 4096,
    // Areas 10 and 12 of k_layout together: 0x15a000 + 0x0fd000 = 0x257000. From offset 0x0e0b000
    // that ends at 0x1062000, exactly where area 11 begins.
    VENUE_AREA10_SIZE = 0x257000,
    // Has to match area 10's row in k_layout, since memLeaveVenueLoadLayout restores the region
    // from it.
    AREA10_SIZE = 0x15a000,
    // The replay ring follows the block in the same low mapping: its head
    // ends a page of its own, so the frames start on a page boundary.
    REPLAY_STORAGE_BYTES = HEAP_PAGE + ((MEM_REPLAY_FRAME_BYTES + HEAP_PAGE - 1) & ~(HEAP_PAGE - 1)),
    LOW_MAPPING_BYTES = MEM_HEAP_BLOCK_SIZE + REPLAY_STORAGE_BYTES,
};

static HeapBlock s_block;
static HeapArea *s_slots[MEM_AREA_SLOTS];
static HeapRegion s_regions[MEM_REGION_COUNT];
static int32_t s_current = MEMMAN_TEMP;
static int32_t s_anySlots;  // slots searched by the any-area allocator
// Top of a stack of saved limits; the marks are themselves heap blocks, linked through previous.
static HeapMark *s_markTop;
static int32_t s_markDepth;
static uint8_t *s_lowMapping;
static uint8_t *s_replayStorage;
static MemLoadHooks s_hooks;

// Drops the upper 32 bits, so the result is only meaningful for addresses below 4 GB.
static inline uint32_t addr32(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
static inline uint8_t *ptrOf(uint32_t a) { return reinterpret_cast<uint8_t *>(static_cast<uintptr_t>(a)); }

// The heap lock around every allocator call: the game allocates on the main
// thread only, so it does nothing.
static inline void heapLock(void) {}
static inline void heapUnlock(void) {}

HeapArea *memAreaHeader(int32_t n)
{
    return n >= 0 && n < MEM_AREA_SLOTS ? s_slots[n] : nullptr;
}

static uint32_t wholeFreeSize(const HeapArea *a)
{
    // Depends on the bounds alone: blocks already allocated do not lower it. It serves as the
    // limit of a fully open area.
    return addr32(a->end.get()) - addr32(a->start.get()) - 16;
}

// ---- the block -------------------------------------------------------------

static bool below4G(const void *p, uint64_t bytes)
{
    return reinterpret_cast<uintptr_t>(p) + bytes <= 0x100000000ull;
}

// Maps the block and the replay storage below 4 GB: MAP_32BIT where the
// kernel has it, else hint addresses checked after the call.
static uint8_t *mapLow(uint64_t bytes)
{
    const int prot = PROT_READ | PROT_WRITE;
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS;
#ifdef MAP_32BIT
    void *p = mmap(nullptr, bytes, prot, flags | MAP_32BIT, -1, 0);
    if (p != MAP_FAILED) {
        if (below4G(p, bytes))
            return static_cast<uint8_t *>(p);
        // Given back before the next attempt, so a mapping that landed too high does not stay
        // behind.
        munmap(p, bytes);
    }
#endif
    static const uintptr_t hints[] = {0x40000000u, 0x10000000u, 0x80000000u, 0x20000000u, 0xa0000000u, 0x60000000u};
    for (uintptr_t hint : hints) {
        // Without MAP_FIXED the hint is only a wish: the kernel may choose another address, but it
        // does not replace an existing mapping.
        void *q = mmap(reinterpret_cast<void *>(hint), bytes, prot, flags, -1, 0);
        if (q == MAP_FAILED)
            continue;
        if (below4G(q, bytes))
            return static_cast<uint8_t *>(q);
        munmap(q, bytes);
    }
    return nullptr;
}

// Forgets the areas, regions and saved marks without touching the block, which the callers hand
// over zeroed. Afterwards no area exists until the regions are set and areas created again; the
// load hooks stay.
static void heapResetState(uint8_t *base)
{
    s_block.base.set(base);
    s_block.cursor.set(base);
    s_block.used = 0;
    s_block.end.set(base + MEM_HEAP_BLOCK_SIZE);
    s_block.spare = 0;
    std::memset(s_slots, 0, sizeof s_slots);
    std::memset(s_regions, 0, sizeof s_regions);
    s_current = MEMMAN_TEMP;
    s_markTop = nullptr;
    s_markDepth = 0;
}

void memStaticHeapInit(void)
{
    if (!s_lowMapping) {
        // A fresh anonymous mapping is zero-filled already; clearing it again
        // would only touch every page of the block.
        s_lowMapping = mapLow(LOW_MAPPING_BYTES);
        if (!s_lowMapping)
            sysFatalError(0, "cannot map the heap block below 4 GB");
        // The page skipped here holds the ring's head, which ends where the frames start;
        // memReplayRingImage steps back over it.
        s_replayStorage = s_lowMapping + MEM_HEAP_BLOCK_SIZE + HEAP_PAGE;
    } else {
        // The replay ring's storage after the block is the ring's record,
        // not heap: a fresh heap leaves it as it is.
        std::memset(s_lowMapping, 0, MEM_HEAP_BLOCK_SIZE);
    }
    heapResetState(s_lowMapping);
    memAreaCount();
}

// Uses a block supplied by the caller, who must provide MEM_HEAP_BLOCK_SIZE bytes; their content
// is wiped. Replay storage is not set up here, so it stays null unless memStaticHeapInit has
// mapped it.
void memStaticHeapAttach(void *block)
{
    uint8_t *base = static_cast<uint8_t *>(block);
    if (!base || !below4G(base, MEM_HEAP_BLOCK_SIZE))
        sysFatalError(0, "heap block must lie below 4 GB");
    std::memset(base, 0, MEM_HEAP_BLOCK_SIZE);
    heapResetState(base);
    memAreaCount();
}

void memAreaCount(void) { s_anySlots = MEM_AREA_SLOTS; }

void *memReplayFrameStorage(void) { return s_replayStorage; }
void *memReplayRingImage(void) { return s_replayStorage ? s_replayStorage - MEM_REPLAY_HEAD_BYTES : nullptr; }

// ---- regions ---------------------------------------------------------------

// Area, offset from the layout origin and size, in address order; area 1
// takes the rest of the block.
struct LayoutRow {
    uint8_t area;
    uint32_t offset;
    uint32_t size;
};
// The rows leave no gaps: area 2 ends at 0x2cb000, where 13 starts, and area 7 ends at 0x1162000 +
// 0x27d000 = 0x13df000, the start of area 1. A changed size therefore shifts each later offset and
// k_area1Offset.
static const LayoutRow k_layout[] = {
    {2, 0x0000000, 0x2cb000},  {13, 0x02cb000, 0x480000}, {3, 0x074b000, 0x01f000},
    {4, 0x076a000, 0x016000},  {5, 0x0780000, 0x316000},  {6, 0x0a96000, 0x21a000},
    {8, 0x0cb0000, 0x019000},  {9, 0x0cc9000, 0x142000},  {10, 0x0e0b000, 0x15a000},
    {12, 0x0f65000, 0x0fd000}, {11, 0x1062000, 0x100000}, {7, 0x1162000, 0x27d000},
};
static const uint32_t k_area1Offset = 0x13df000;

void memAreaLayoutInit(void)
{
    uint32_t base = addr32(s_block.base.get());
    // Rounds base + 0x80 up to a page, so at least 128 bytes stay free in front: a base of
    // 0x40000000 gives 0x40001000.
    uint32_t origin = (base + 0x107f) & ~(HEAP_PAGE - 1);
    // Size 0 means memAreaCreate(0) below makes nothing, so a request naming area 0 falls through
    // to the current area in allocExplicit.
    s_regions[0] = {Ptr32<uint8_t>::from(ptrOf(origin)), 0};
    for (const LayoutRow &row : k_layout)
        s_regions[row.area] = {Ptr32<uint8_t>::from(ptrOf(origin + row.offset)), row.size};
    uint32_t area1 = origin + k_area1Offset;
    s_regions[1] = {Ptr32<uint8_t>::from(ptrOf(area1)), addr32(s_block.end.get()) - area1};

    memAreaCreate(0);
    memAreaCreate(1);
    // These areas exist with limit 0: allocAny passes over them for requests of one byte or more,
    // while allocInArea does not look at the limit, so naming the area still reaches it. Regions
    // such as 7 and 10 get no area until a load asks for one.
    static const int32_t closed[] = {2, 3, 4, 5, 12, 13};
    for (int32_t n : closed)
        memAreaCreateClosed(n);
    memSetCurrentArea(MEMMAN_TEMP);
}

void memRegionTableSet(const HeapRegionBounds *rows)
{
    // The row's end is exclusive; equal base and end give size 0, a region in which no area can be
    // created.
    for (int32_t i = 0; i < MEM_REGION_COUNT; i++)
        s_regions[i] = {Ptr32<uint8_t>::from(ptrOf(rows[i].base)), rows[i].end - rows[i].base};
}

// Changes the record only. A live area keeps its old bounds until it is destroyed and created
// again.
void memRegionSet(int32_t n, void *base, uint32_t size)
{
    if (n >= 0 && n < MEM_REGION_COUNT)
        s_regions[n] = {Ptr32<uint8_t>::from(static_cast<uint8_t *>(base)), size};
}

void *memRegionBase(int32_t n)
{
    // Gives the region out as plain memory only while no heap area occupies it.
    if (n < 0 || n >= MEM_REGION_COUNT || s_slots[n] || s_regions[n].size == 0)
        return nullptr;
    return s_regions[n].base.get();
}

uint32_t memRegionSize(int32_t n)
{
    return n >= 0 && n < MEM_REGION_COUNT ? s_regions[n].size : 0;
}

int32_t memAreaOfPointer(const void *p)
{
    uint64_t a = reinterpret_cast<uintptr_t>(p);
    // Looks at regions, not live areas, so a pointer into a destroyed area still gets its number,
    // which memFreeChecked relies on. Where regions overlap the lowest number wins: with area 10
    // enlarged, an address in region 12 answers 10.
    for (int32_t i = 0; i < MEM_REGION_COUNT; i++) {
        uint64_t base = s_regions[i].base.raw;
        if (a >= base && a < base + s_regions[i].size)
            return i;
    }
    return MEM_AREA_NONE;
}

// ---- areas -----------------------------------------------------------------

HeapArea *memAreaInit(int32_t n, void *base, void *end)
{
    if (n < 0 || n >= MEM_AREA_SLOTS || !base || !end)
        return nullptr;
    // Header plus 16 bytes is the least that keeps wholeFreeSize from wrapping below zero; exactly
    // that much gives a limit of 0.
    if (addr32(end) < addr32(base) || addr32(end) - addr32(base) < MEM_AREA_HEADER_SIZE + 16)
        return nullptr;
    // The header lives at the start of the memory it manages, so creating an area overwrites what
    // was there.
    HeapArea *a = static_cast<HeapArea *>(base);
    std::memset(a, 0, sizeof *a);
    a->start.set(static_cast<uint8_t *>(base) + MEM_AREA_HEADER_SIZE);
    a->end.set(static_cast<uint8_t *>(end));
    a->brk.raw = 0;
    a->openLimit = wholeFreeSize(a);
    s_slots[n] = a;
    return a;
}

// Drops the whole area at once, without freeing its blocks one by one. It does not move s_current;
// memAreaDestroy does that.
HeapArea *memAreaRemove(int32_t n)
{
    HeapArea *a = memAreaHeader(n);
    if (!a)
        return nullptr;
    a->start.raw = 0;
    a->end.raw = 0;
    a->brk.raw = 0;
    s_slots[n] = nullptr;
    return a;
}

HeapArea *memAreaCreate(int32_t n)
{
    if (n < 0 || n >= MEM_REGION_COUNT || s_regions[n].size == 0)
        return nullptr;
    uint8_t *base = s_regions[n].base.get();
    return memAreaInit(n, base, base + s_regions[n].size);
}

HeapArea *memAreaCreateClosed(int32_t n)
{
    HeapArea *a = memAreaCreate(n);
    if (a)
        a->openLimit = 0;
    return a;
}

HeapArea *memAreaDestroy(int32_t n)
{
    if (n < 0 || n >= MEM_REGION_COUNT || s_regions[n].size == 0 || !s_slots[n])
        return nullptr;
    HeapArea *a = memAreaRemove(n);
    // The current area must not name an empty slot, or allocations without a usable area would
    // have no fallback. If MEMMAN_TEMP itself is destroyed they fail until it is created again.
    if (s_current == n) {
        s_current = MEMMAN_TEMP;
        memAreaOpen(MEMMAN_TEMP);
    }
    return a;
}

int32_t memAreaExists(int32_t n) { return memAreaHeader(n) != nullptr; }

// Also opens the area fully, whatever limit it had. A missing area changes nothing and gives null.
HeapArea *memSetCurrentArea(int32_t n)
{
    HeapArea *a = memAreaHeader(n);
    if (!a)
        return nullptr;
    s_current = n;
    a->openLimit = wholeFreeSize(a);
    return a;
}

int32_t memGetCurrentArea(void) { return s_current; }

void memAreaSetLimit(int32_t n, uint32_t limit)
{
    if (HeapArea *a = memAreaHeader(n)) {
        // Clamped to the area's span, so an oversized limit simply means fully open.
        uint32_t whole = wholeFreeSize(a);
        a->openLimit = limit < whole ? limit : whole;
    }
}

uint32_t memAreaGetLimit(int32_t n)
{
    HeapArea *a = memAreaHeader(n);
    // 0 stands for both a closed and a missing area; callers that care ask memAreaExists as well.
    return a ? a->openLimit : 0;
}

void memAreaOpen(int32_t n)
{
    if (HeapArea *a = memAreaHeader(n))
        a->openLimit = wholeFreeSize(a);
}

uint32_t memAreaLiveCount(int32_t n)
{
    HeapArea *a = memAreaHeader(n);
    return a ? a->liveCount : 0;
}

uint32_t memAreaAllocCount(int32_t n)
{
    HeapArea *a = memAreaHeader(n);
    // Counts successful allocations and is not lowered by frees, unlike liveCount.
    return a ? a->allocCount : 0;
}

uint32_t memAreaFreeSize(int32_t n)
{
    HeapArea *a = memAreaHeader(n);
    return a ? wholeFreeSize(a) : 0;
}

void memSwitchArea(int32_t n)
{
    // Closing comes first, so switching to the area already current leaves it open. If n does not
    // exist, the old area stays current but closed.
    memAreaSetLimit(s_current, 0);
    memAreaOpen(n);
    memSetCurrentArea(n);
}

// ---- allocation ------------------------------------------------------------

enum AllocKind { ALLOC_PLAIN, ALLOC_ZEROED, ALLOC_ALIGNED };

struct AllocRequest {
    AllocKind kind;
    uint32_t alignment;
    uint32_t count;
    uint32_t size;  // bytes per item (count is 1 except for zeroed requests)
};

static void *allocInArea(int32_t n, const AllocRequest &r)
{
    HeapArea *a = memAreaHeader(n);
    if (!a)
        return nullptr;
    heapLock();
    void *m = nullptr;
    switch (r.kind) {
    case ALLOC_PLAIN: m = memAreaMalloc(a, r.size); break;
    case ALLOC_ZEROED: m = memAreaCalloc(a, r.count, r.size); break;
    case ALLOC_ALIGNED: m = memAreaMemalign(a, r.alignment, r.size); break;
    }
    heapUnlock();
    // Only a successful allocation is counted, matching the decrement in memFreeRaw.
    if (m) {
        a->liveCount++;
        a->allocCount++;
    }
    return m;
}

static void *allocExplicit(int32_t area, const AllocRequest &r)
{
    // The block may end up in another area than the one named, first because it is missing, below
    // because it is full. Freeing finds the area by address, so callers need not know.
    if (!memAreaExists(area))
        area = s_current;
    void *m = allocInArea(area, r);
    if (!m && area != s_current)
        m = allocInArea(s_current, r);
    return m;
}

static void *allocAny(uint64_t bytes, const AllocRequest &r)
{
    // A product that does not fit 32 bits can never be satisfied; it must not
    // wrap into a small request.
    if (bytes > 0xffffffffu)
        return nullptr;
    for (int32_t i = 1; i < s_anySlots; i++) {
        // The current area is left for last and tried whatever its limit.
        if (i == s_current || !s_slots[i])
            continue;
        // The limit caps a single request, not the total: with 0x1000, requests of 0x1000 bytes
        // keep being tried here while 0x1001 is passed over. A full area can therefore still fail,
        // and the search goes on.
        if (s_slots[i]->openLimit >= bytes)
            if (void *m = allocInArea(i, r))
                return m;
    }
    return allocExplicit(s_current, r);
}

static AllocRequest plainRequest(uint32_t n) { return {ALLOC_PLAIN, 0, 1, n}; }
static AllocRequest zeroedRequest(uint32_t count, uint32_t size) { return {ALLOC_ZEROED, 0, count, size}; }
static AllocRequest alignedRequest(uint32_t alignment, uint32_t size) { return {ALLOC_ALIGNED, alignment, 1, size}; }

void *memAlloc(uint32_t n) { return allocAny(n, plainRequest(n)); }

void *memCalloc(uint32_t count, uint32_t size)
{
    // Multiplied in 64 bits: 0x10000 items of 0x10000 bytes give 0x100000000, which allocAny
    // refuses, where 32 bits would wrap to 0.
    return allocAny(static_cast<uint64_t>(count) * size, zeroedRequest(count, size));
}

void *memAlignedAlloc(uint32_t alignment, uint32_t size) { return allocAny(size, alignedRequest(alignment, size)); }

void *memAllocIn(int32_t area, uint32_t n) { return allocExplicit(area, plainRequest(n)); }

void *memCallocIn(int32_t area, uint32_t count, uint32_t size)
{
    if (static_cast<uint64_t>(count) * size > 0xffffffffu)
        return nullptr;
    return allocExplicit(area, zeroedRequest(count, size));
}

void *memAlignedAllocIn(int32_t area, uint32_t alignment, uint32_t size)
{
    return allocExplicit(area, alignedRequest(alignment, size));
}

// The area whose range holds the block: first slot with start <= p <= end.
static int32_t areaHolding(const void *p)
{
    uint32_t a = addr32(p);
    // Without this, 0x140001000 would be cut to 0x40001000 and could match an area it does not
    // belong to.
    if (reinterpret_cast<uintptr_t>(p) > 0xffffffffu)
        return -1;
    for (int32_t i = 0; i < MEM_AREA_SLOTS; i++) {
        HeapArea *h = s_slots[i];
        if (h && addr32(h->start.get()) <= a && a <= addr32(h->end.get()))
            return i;
    }
    return -1;
}

void memFreeRaw(void *block)
{
    int32_t n = areaHolding(block);
    if (n < 0)
        return;  // outside every area
    HeapArea *a = s_slots[n];
    // A pointer that cannot be a live block (misaligned, the top, a chunk
    // already on a bin) is not taken back: feeding it to the bins would
    // corrupt the area.
    if (!memAreaBlockLooksLive(a, block))
        return;
    heapLock();
    memAreaFreeBlock(a, block);
    heapUnlock();
    // Guarded so the unsigned count cannot wrap below zero.
    if (a->liveCount)
        a->liveCount--;
}

void memFree(void *block)
{
    if (block)
        memFreeRaw(block);
}

void memFreeChecked(void *block)
{
    if (!block)
        return;
    int32_t n = memAreaOfPointer(block);
    // MEM_AREA_NONE goes on to memFree, since an area made by memAreaInit need not lie in a
    // region.
    if (n != MEM_AREA_NONE && !s_slots[n])
        return;  // its area was destroyed: the block went with it
    memFree(block);
}

void *memAllocRaw(int32_t area, uint32_t n) { return memAllocIn(area, n); }
void *memCallocRaw(int32_t area, uint32_t count, uint32_t size) { return memCallocIn(area, count, size); }
void *memAlignedRaw(int32_t area, uint32_t alignment, uint32_t size)
{
    return memAlignedAllocIn(area, alignment, size);
}
void *memAllocAny(uint32_t n) { return memAlloc(n); }
void *memCallocAny(uint32_t count, uint32_t size) { return memCalloc(count, size); }
void *memAlignedAny(uint32_t alignment, uint32_t size) { return memAlignedAlloc(alignment, size); }

// ---- saved states ----------------------------------------------------------

int32_t memPushAreaState(void)
{
    // On failure nothing is pushed, so a later pop would take an older mark.
    HeapMark *mark = static_cast<HeapMark *>(memCallocIn(MEMMAN_TEMP, 1, sizeof(HeapMark)));
    if (!mark)
        return 0;
    // Areas 1..13 go to limits[0..12]; a missing area is recorded as 0.
    for (int32_t i = 1; i <= 13; i++)
        mark->limits[i - 1] = memAreaGetLimit(i);
    mark->current = static_cast<uint8_t>(s_current);
    mark->previous.set(s_markTop);
    s_markTop = mark;
    s_markDepth++;
    return 1;
}

void memPopAreaState(void)
{
    HeapMark *mark = s_markTop;
    if (!mark)
        return;
    // An area created since the push was recorded as 0 and is closed here; one destroyed since is
    // skipped.
    for (int32_t i = 1; i <= 13; i++)
        memAreaSetLimit(i, mark->limits[i - 1]);
    // Comes after the limits because it opens the saved current area fully, overriding its
    // recorded limit.
    memSetCurrentArea(mark->current);
    // Read before the mark is freed, as the allocator may reuse its bytes.
    s_markTop = mark->previous.get();
    s_markDepth--;
    memFree(mark);
}

int32_t memAreaStateDepth(void) { return s_markDepth; }

// ---- layouts of particular loads ---------------------------------------------

void memSetLoadHooks(const MemLoadHooks *hooks) { s_hooks = hooks ? *hooks : MemLoadHooks{}; }

int32_t memEnterVenueLoadLayout(void)
{
    // Area 10 enlarged over a live area 12 would overlap it: refuse.
    if (memAreaExists(10))
        return 0;
    // Destroying and creating area 5 again empties it; pointers into it are dead from here on.
    memAreaDestroy(5);
    memAreaCreateClosed(5);
    // Called while area 12 still exists, so a block the hook frees there still finds its area.
    if (s_hooks.motFreeBank)
        s_hooks.motFreeBank(3);
    memAreaDestroy(12);
    memRegionSet(10, s_regions[10].base.get(), VENUE_AREA10_SIZE);
    memAreaCreateClosed(10);
    if (s_hooks.scnVenueSetLoadHeapArea)
        s_hooks.scnVenueSetLoadHeapArea(10);
    return 1;
}

int32_t memLeaveVenueLoadLayout(void)
{
    if (!memAreaExists(10))
        return 0;
    // Area 10 has to go before area 12 returns, because the enlarged one covers its range. Region
    // 10 shrinks back to end at 0x0f65000, area 12's start, and stays without an area; area 5 is
    // left alone.
    memAreaDestroy(10);
    memRegionSet(10, s_regions[10].base.get(), AREA10_SIZE);
    memAreaCreateClosed(12);
    if (s_hooks.scnVenueSetLoadHeapArea)
        s_hooks.scnVenueSetLoadHeapArea(0);
    return 1;
}

void memDataLoadAreaBegin(void)
{
    if (s_hooks.motGetBankFile && s_hooks.motGetBankFile(1) && s_hooks.motFreeBank)
        s_hooks.motFreeBank(1);
    // Pushed before area 7 is made, so the mark holds the state without it. If area 7 already
    // exists, a second call neither pushes nor creates.
    if (!memAreaExists(7)) {
        memPushAreaState();
        memAreaCreateClosed(7);
    }
}

void memDataLoadAreaEnd(void)
{
    // Acts only while area 7 is still closed; once opened, it and the mark are left in place.
    // Marks pushed after memDataLoadAreaBegin must be popped first, since this pops the top one.
    if (memAreaExists(7) && memAreaGetLimit(7) == 0) {
        memPopAreaState();
        memAreaDestroy(7);
    }
}

void memArea15Create(void)
{
    if (!s_replayStorage)
        return;
    uint32_t start = addr32(s_replayStorage);
    // Start rounds up and end rounds down, so the area stays inside the frame bytes; a partial
    // last page is left out. Its header overwrites the beginning of the frame storage.
    uint32_t lo = (start + HEAP_PAGE - 1) & ~(HEAP_PAGE - 1);
    uint32_t hi = (start + MEM_REPLAY_FRAME_BYTES) & ~(HEAP_PAGE - 1);
    // memAreaInit leaves the area open, so it is closed at once to keep memAlloc from placing
    // blocks there.
    if (memAreaInit(MEM_AREA_REPLAY, ptrOf(lo), ptrOf(hi)))
        memAreaSetLimit(MEM_AREA_REPLAY, 0);
}

void memReleaseArea15(void)
{
    // Only the area goes: the storage stays mapped for the ring.
    if (memAreaExists(MEM_AREA_REPLAY))
        memAreaRemove(MEM_AREA_REPLAY);
}
