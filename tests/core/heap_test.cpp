// Heap areas: the block layout, the any-area rules, saved states and the
// load layouts.
#include "core/heap.h"
#include "core/heap_area.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <vector>

namespace {

// One low mapping shared by the tests, with room to place the block at any
// offset inside its first page.
uint8_t *lowPage()
{
    // Built once on first use and then shared by the tests for the life of the process. Bytes left
    // by one layout are still in the mapping when the next one is made, so a layout cannot count
    // on zeroed memory.
    static uint8_t *page = [] {
        // The extra 0x1000 bytes let the block start at any offset below one page and still end
        // inside the mapping. MAP_32BIT keeps the addresses low enough to fit in 32 bits.
        void *p = mmap(nullptr, MEM_HEAP_BLOCK_SIZE + 0x1000, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
        // Turns MAP_FAILED, which is not null, into null so that callers need a single check.
        return p == MAP_FAILED ? nullptr : static_cast<uint8_t *>(p);
    }();
    return page;
}

// A fresh heap over the shared mapping at base = page + offset, laid out.
uint8_t *freshHeap(uint32_t offset)
{
    // Adds the offset without testing the page, so a test must assert that lowPage() is not null
    // before calling this.
    uint8_t *base = lowPage() + offset;
    // The attach comes first because the layout is built over the block that it sets.
    memStaticHeapAttach(base);
    memAreaLayoutInit();
    return base;
}

// Start of area n: the header when the area exists, otherwise the bare region base. For a created
// area the layout test therefore checks that the header sits exactly at the start of its region.
uint8_t *regionStart(int32_t n)
{
    if (HeapArea *a = memAreaHeader(n))
        return reinterpret_cast<uint8_t *>(a);
    return static_cast<uint8_t *>(memRegionBase(n));
}

// Expected placement of one area. The offset counts from the page-aligned origin, not from the
// block's base.
struct Row {
    int32_t area;
    uint32_t offset;
    uint32_t size;
    // A closed area exists but has limit 0, so it gets nothing from requests that name no area.
    int created;  // 0 no, 1 closed, 2 open and current
};
// Rows follow address order, not area number, and leave no gaps: area 2 ends at 0x2cb000, where 13
// begins, and 13 ends at 0x2cb000 + 0x480000 = 0x74b000, where 3 begins. Changing one size moves
// every later offset, and area 1 after them. The last row ends at 0x1162000 + 0x27d000 =
// 0x13df000, the start of area 1.
const Row k_rows[] = {
    {2, 0x0000000, 0x2cb000, 1},  {13, 0x02cb000, 0x480000, 1}, {3, 0x074b000, 0x01f000, 1},
    {4, 0x076a000, 0x016000, 1},  {5, 0x0780000, 0x316000, 1},  {6, 0x0a96000, 0x21a000, 0},
    {8, 0x0cb0000, 0x019000, 0},  {9, 0x0cc9000, 0x142000, 0},  {10, 0x0e0b000, 0x15a000, 0},
    {12, 0x0f65000, 0x0fd000, 1}, {11, 0x1062000, 0x100000, 0}, {7, 0x1162000, 0x27d000, 0},
};

}  // namespace

// Every area's base and size for bases 0, 128 and 256 bytes short of a page
// boundary plus one at a boundary (the origin is then a full page in).
TEST(HeapLayout, AreasMatchTheTableForSeveralBases)
{
    ASSERT_NE(lowPage(), nullptr);
    for (uint32_t offset : {0x000u, 0x100u, 0xe00u, 0xf00u}) {
        SCOPED_TRACE(offset);
        uint8_t *base = freshHeap(offset);
        // The same origin is expected for all four bases. Even offset 0, already on a page
        // boundary, moves up a full page, so there are always some bytes between the base and the
        // first region.
        uint8_t *origin = lowPage() + 0x1000;
        for (const Row &row : k_rows) {
            SCOPED_TRACE(row.area);
            EXPECT_EQ(regionStart(row.area), origin + row.offset);
            EXPECT_EQ(memRegionSize(row.area), row.size);
            EXPECT_EQ(memAreaExists(row.area), row.created != 0);
            if (row.created) {
                EXPECT_EQ(memAreaGetLimit(row.area), 0u);
            }
        }
        EXPECT_EQ(regionStart(1), origin + 0x13df000);
        // Area 1 takes what is left, so it alone pays for the alignment gap. With offset 0xf00 the
        // gap is 0x100 and the size 0xc3ff00; with offset 0 the gap is 0x1000 and the size
        // 0xc3f000.
        EXPECT_EQ(memRegionSize(1), 0xc40000u - static_cast<uint32_t>(origin - base));
        EXPECT_EQ(regionStart(1) + memRegionSize(1), base + MEM_HEAP_BLOCK_SIZE);
        EXPECT_EQ(memGetCurrentArea(), MEMMAN_TEMP);
        EXPECT_EQ(memAreaGetLimit(1), memAreaFreeSize(1));
        // An empty area loses its header and 16 more bytes to bookkeeping; the rest counts as
        // free.
        EXPECT_EQ(memAreaFreeSize(1), memRegionSize(1) - MEM_AREA_HEADER_SIZE - 16);
        EXPECT_FALSE(memAreaExists(0));
        EXPECT_EQ(memRegionSize(0), 0u);
        EXPECT_FALSE(memAreaExists(14));
        EXPECT_EQ(memRegionSize(14), 0u);
        // Area 10 has not been created here, yet its number comes back: the lookup goes by region,
        // not by whether an area exists. The base itself lies in the gap before the first region
        // and belongs to none.
        EXPECT_EQ(memAreaOfPointer(origin + 0x0e0b000), 10);
        EXPECT_EQ(memAreaOfPointer(base), MEM_AREA_NONE);
    }
}

namespace {

int32_t areaOf(const void *p) { return memAreaOfPointer(p); }

// One rule as a name and a captureless function. The runner lays out a new heap before each, so
// cases may leave blocks, limits and saved states behind.
struct AnyAreaCase {
    const char *name;
    void (*run)();
};

const AnyAreaCase k_anyAreaCases[] = {
    {"lowest open area wins over the current one",
     [] {
         // Area 5 becomes current while area 1 keeps its open limit, unlike memSwitchArea, which
         // closes the area being left.
         memSetCurrentArea(5);
         void *p = memAlloc(100);
         EXPECT_EQ(areaOf(p), 1);
         EXPECT_EQ(memAreaLiveCount(1), 1u);
         EXPECT_EQ(memAreaAllocCount(1), 1u);
     }},
    {"switching closes the previous area; explicit requests still reach it",
     [] {
         memAreaCreateClosed(7);
         memSwitchArea(7);
         EXPECT_EQ(memAreaGetLimit(1), 0u);
         EXPECT_EQ(memGetCurrentArea(), 7);
         EXPECT_EQ(areaOf(memAlloc(100)), 7);
         // A limit governs only requests that name no area, so closed area 1 still serves this
         // one.
         EXPECT_EQ(areaOf(memAllocIn(1, 100)), 1);
     }},
    {"a request equal to the open limit is admitted, one byte more is not",
     [] {
         memSetCurrentArea(5);
         // With area 1 closed, area 2 is the lowest open one, and whatever it refuses lands in
         // current area 5.
         memAreaSetLimit(1, 0);
         memAreaSetLimit(2, 1000);
         EXPECT_EQ(areaOf(memAlloc(1000)), 2);
         EXPECT_EQ(areaOf(memAlloc(1001)), 5);
         // 10 x 100 = 1000 is admitted and 7 x 143 = 1001 is not, so the product is what gets
         // compared. The limit applies to each request and is not a budget: area 2 takes 1000
         // bytes three times in this case.
         EXPECT_EQ(areaOf(memCalloc(10, 100)), 2);
         EXPECT_EQ(areaOf(memCalloc(7, 143)), 5);
         // The limit is compared with the requested size; room needed for the 64-byte alignment
         // does not count against it.
         EXPECT_EQ(areaOf(memAlignedAlloc(64, 1000)), 2);
         EXPECT_EQ(areaOf(memAlignedAlloc(64, 1001)), 5);
     }},
    {"a limit is clamped to the whole free size",
     [] {
         memAreaSetLimit(3, 0xffffffffu);
         EXPECT_EQ(memAreaGetLimit(3), memAreaFreeSize(3));
         memAreaSetLimit(9, 50);  // absent: nothing happens
         EXPECT_EQ(memAreaGetLimit(9), 0u);
     }},
    {"destroying the current area makes area 1 current and open",
     [] {
         memSwitchArea(5);
         EXPECT_EQ(memAreaGetLimit(1), 0u);
         EXPECT_NE(memAreaDestroy(5), nullptr);
         EXPECT_EQ(memGetCurrentArea(), 1);
         EXPECT_EQ(memAreaGetLimit(1), memAreaFreeSize(1));
         // Area 5 is already gone and 0 is no area; both answer null.
         EXPECT_EQ(memAreaDestroy(5), nullptr);
         EXPECT_EQ(memAreaDestroy(0), nullptr);
     }},
    {"popping an empty stack does nothing",
     [] {
         memSwitchArea(3);
         memPopAreaState();
         EXPECT_EQ(memGetCurrentArea(), 3);
         EXPECT_EQ(memAreaGetLimit(1), 0u);
         EXPECT_EQ(memAreaStateDepth(), 0);
     }},
    {"a saved state restores limits and the current area; its mark lives in area 1",
     [] {
         memAreaSetLimit(2, 5000);
         // Each push puts one mark block into area 1, which explains the live count of two below.
         ASSERT_EQ(memPushAreaState(), 1);
         ASSERT_EQ(memPushAreaState(), 1);
         EXPECT_EQ(memAreaLiveCount(1), 2u);
         memSwitchArea(3);
         memAreaSetLimit(2, 0);
         memPopAreaState();
         memPopAreaState();
         EXPECT_EQ(memGetCurrentArea(), 1);
         EXPECT_EQ(memAreaGetLimit(2), 5000u);
         EXPECT_EQ(memAreaGetLimit(3), 0u);
         // Both marks are freed by now, so the restored limit has to equal the free size of the
         // emptied area.
         EXPECT_EQ(memAreaGetLimit(1), memAreaFreeSize(1));
         EXPECT_EQ(memAreaLiveCount(1), 0u);
     }},
    {"a pop skips areas destroyed meanwhile and keeps the current one when the saved is gone",
     [] {
         memSwitchArea(5);
         ASSERT_EQ(memPushAreaState(), 1);  // the mark still goes to area 1
         // Area 1 becomes current and open here, and the switch to 3 closes it again. The pop
         // finds saved area 5 missing, so 3 stays current.
         memAreaDestroy(5);
         memSwitchArea(3);
         memPopAreaState();
         EXPECT_FALSE(memAreaExists(5));
         EXPECT_EQ(memGetCurrentArea(), 3);
         EXPECT_EQ(memAreaGetLimit(1), 0u);
     }},
    {"explicit requests fall back to the current area",
     [] {
         memSetCurrentArea(5);
         EXPECT_EQ(areaOf(memAllocIn(9, 64)), 5);          // area 9 does not exist
         // Area 4's whole region is 0x16000 bytes, less than the 0x20000 requested.
         EXPECT_EQ(areaOf(memAllocIn(4, 0x20000)), 5);     // area 4 is too small
         EXPECT_EQ(areaOf(memAllocIn(-3, 64)), 5);
     }},
    {"making an absent area current changes nothing",
     [] {
         EXPECT_EQ(memSetCurrentArea(9), nullptr);
         EXPECT_EQ(memSetCurrentArea(16), nullptr);
         EXPECT_EQ(memGetCurrentArea(), 1);
     }},
    {"count x size that overflows 32 bits yields null everywhere",
     [] {
         // The true product is 0x100010000, which cut to 32 bits is 0x10000. Without an overflow
         // check this would succeed with a block far too small.
         EXPECT_EQ(memCalloc(0x10000, 0x10001), nullptr);
         EXPECT_EQ(memCalloc(0x80000000u, 2), nullptr);  // wraps to 0 in 32 bits
         EXPECT_EQ(memCallocIn(1, 0x80000000u, 2), nullptr);
         // No multiplication here: the size is 32 bytes short of 4 GB, so adding overhead or
         // rounding must not wrap it to a small number.
         EXPECT_EQ(memAlloc(0xffffffe0u), nullptr);
         EXPECT_EQ(memAreaLiveCount(1), 0u);
     }},
    {"a destroyed area's block is dropped by the checked free, not fed to its successor",
     [] {
         void *old = memAllocIn(5, 200);
         ASSERT_EQ(areaOf(old), 5);
         memAreaDestroy(5);
         memAreaCreate(5);
         void *fresh = memAllocIn(5, 200);
         // A re-created area starts empty, so the same request gets the same address. From here on
         // the old pointer and the new one cannot be told apart.
         EXPECT_EQ(fresh, old);
         memFreeChecked(old);  // area 5 exists again: this frees the new block
         EXPECT_EQ(memAreaLiveCount(5), 0u);
         void *again = memAllocIn(5, 200);
         memAreaDestroy(5);
         memFreeChecked(again);  // area gone: dropped silently
         EXPECT_FALSE(memAreaExists(5));
     }},
    {"free of null or of a foreign address does nothing",
     [] {
         void *p = memAlloc(32);
         int onStack = 0;
         memFree(nullptr);
         memFreeChecked(nullptr);
         memFree(&onStack);
         memFree(static_cast<uint8_t *>(p) + 4);  // not a block start
         EXPECT_EQ(memAreaLiveCount(1), 1u);
         memFree(p);
         EXPECT_EQ(memAreaLiveCount(1), 0u);
         void *big = memAlloc(300);
         // This small block stays live, so the final count of one shows that the second free of
         // big took nothing more off the count.
         memAlloc(16);
         memFree(big);
         memFree(big);  // already on a bin: ignored
         EXPECT_EQ(memAreaLiveCount(1), 1u);
     }},
};

}  // namespace

// Runs each case on its own layout, then walks every area that still exists. The walk must return
// null even after the cases that free foreign, stale or already freed pointers.
TEST(HeapAreas, AnyAreaRules)
{
    ASSERT_NE(lowPage(), nullptr);
    for (const AnyAreaCase &c : k_anyAreaCases) {
        SCOPED_TRACE(c.name);
        freshHeap(0x100);
        c.run();
        for (int32_t n = 1; n < MEM_AREA_SLOTS; n++)
            if (memAreaExists(n)) {
                EXPECT_EQ(memAreaWalk(n, nullptr), nullptr) << "area " << n;
            }
    }
}

namespace {
// Kept at namespace scope because the hooks are plain function pointers, and a lambda converts to
// one only when it captures nothing.
std::vector<int> g_hookCalls;
}

TEST(HeapAreas, VenueAndDataLoadLayouts)
{
    ASSERT_NE(lowPage(), nullptr);
    freshHeap(0);
    g_hookCalls.clear();
    MemLoadHooks hooks = {};
    // Adding 100 or 200 to the argument lets one list record both which hook ran and with what
    // number.
    hooks.motFreeBank = [](int32_t bank) { g_hookCalls.push_back(100 + bank); };
    hooks.motGetBankFile = [](int32_t) -> void * { return &g_hookCalls; };
    hooks.scnVenueSetLoadHeapArea = [](int32_t area) { g_hookCalls.push_back(200 + area); };
    memSetLoadHooks(&hooks);

    uint8_t *area10 = static_cast<uint8_t *>(memRegionBase(10));
    uint8_t *area5Block = static_cast<uint8_t *>(memAllocIn(5, 64));
    ASSERT_EQ(memEnterVenueLoadLayout(), 1);
    EXPECT_TRUE(memAreaExists(10));
    EXPECT_EQ(memAreaGetLimit(10), 0u);
    // Area 10 grows over its neighbour: 0x15a000 + 0x0fd000 = 0x257000. The two regions are
    // adjacent, so area 12 has to be gone while this layout is in force.
    EXPECT_EQ(memRegionSize(10), 0x257000u);
    EXPECT_FALSE(memAreaExists(12));
    EXPECT_TRUE(memAreaExists(5));
    EXPECT_EQ(memAreaLiveCount(5), 0u);  // re-created: the old block is gone
    EXPECT_EQ(memAreaFreeSize(10), 0x257000u - MEM_AREA_HEADER_SIZE - 16);
    // The enlarged area reaches to the end of area 12's region.
    void *big = memAllocIn(10, 0x200000);
    // 0x200000 bytes exceed area 10's usual 0x15a000, so only the enlarged region can hold them.
    // The owner is checked because an explicit request that fails falls back to the current area
    // and could still return a block.
    EXPECT_EQ(memAreaOfPointer(big), 10);
    EXPECT_EQ(memEnterVenueLoadLayout(), 0);  // refused while area 10 exists

    ASSERT_EQ(memLeaveVenueLoadLayout(), 1);
    EXPECT_FALSE(memAreaExists(10));
    EXPECT_EQ(memRegionSize(10), 0x15a000u);
    // Only the size of region 10 changes between the layouts; its base is the one noted before
    // entering.
    EXPECT_EQ(memRegionBase(10), area10);
    EXPECT_TRUE(memAreaExists(12));
    EXPECT_EQ(memAreaGetLimit(12), 0u);
    EXPECT_EQ(memLeaveVenueLoadLayout(), 0);
    // Two enters and two leaves give just three entries: bank 3 freed, load area set to 10, then
    // set back to 0.
    EXPECT_EQ(g_hookCalls, (std::vector<int>{103, 210, 200}));
    (void)area5Block;

    g_hookCalls.clear();
    memDataLoadAreaBegin();
    EXPECT_TRUE(memAreaExists(7));
    EXPECT_EQ(memAreaGetLimit(7), 0u);
    EXPECT_EQ(memAreaStateDepth(), 1);
    memDataLoadAreaBegin();  // area 7 exists: no second mark
    EXPECT_EQ(memAreaStateDepth(), 1);
    memDataLoadAreaEnd();
    EXPECT_FALSE(memAreaExists(7));
    EXPECT_EQ(memAreaStateDepth(), 0);
    // Bank 1 is freed twice over the two begins and the single end, although only one begin saved
    // a state.
    EXPECT_EQ(g_hookCalls, (std::vector<int>{101, 101}));
    memSetLoadHooks(nullptr);
}

// Area 15 borrows the replay ring's storage: it is no region, yet a checked
// free finds it by its header's range.
TEST(HeapAreas, ReplayAreaOutsideTheRegions)
{
    memStaticHeapInit();
    memAreaLayoutInit();
    uint8_t *storage = static_cast<uint8_t *>(memReplayFrameStorage());
    ASSERT_NE(storage, nullptr);
    // The end of the storage must not pass 4 GB, so that every address in it fits in 32 bits.
    EXPECT_LE(reinterpret_cast<uintptr_t>(storage) + MEM_REPLAY_FRAME_BYTES, 0x100000000ull);
    memArea15Create();
    ASSERT_TRUE(memAreaExists(MEM_AREA_REPLAY));
    EXPECT_EQ(memAreaGetLimit(MEM_AREA_REPLAY), 0u);
    uint8_t *header = reinterpret_cast<uint8_t *>(memAreaHeader(MEM_AREA_REPLAY));
    // The header sits on a page boundary inside storage that need not be aligned itself, so the
    // area is smaller than the storage: 62 pages, 253952 bytes, less the header and 16 bytes.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(header) % 4096, 0u);
    EXPECT_GE(header, storage);
    EXPECT_LE(header + MEM_AREA_HEADER_SIZE + 16 + memAreaFreeSize(MEM_AREA_REPLAY),
              storage + MEM_REPLAY_FRAME_BYTES);
    EXPECT_EQ(memAreaFreeSize(MEM_AREA_REPLAY), 62u * 4096 - MEM_AREA_HEADER_SIZE - 16);

    void *p = memAllocIn(MEM_AREA_REPLAY, 1000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memAreaOfPointer(p), MEM_AREA_NONE);
    EXPECT_EQ(memAreaLiveCount(MEM_AREA_REPLAY), 1u);
    memFreeChecked(p);
    EXPECT_EQ(memAreaLiveCount(MEM_AREA_REPLAY), 0u);
    memReleaseArea15();
    EXPECT_FALSE(memAreaExists(MEM_AREA_REPLAY));
}
