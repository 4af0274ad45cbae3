// The allocator inside an area: chunk sizes, alignment, zeroing, the single
// growth, and a randomised run checked by the heap walker after every step.
#include "core/heap.h"
#include "core/heap_area.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class HeapAlloc : public ::testing::Test {
protected:
    void SetUp() override
    {
        memStaticHeapInit();
        memAreaLayoutInit();
    }
};

uintptr_t addr(const void *p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

TEST_F(HeapAlloc, ZeroSizeGivesTheSmallestChunk)
{
    uint8_t *a = static_cast<uint8_t *>(memAllocIn(3, 0));
    uint8_t *b = static_cast<uint8_t *>(memAllocIn(3, 12));
    uint8_t *c = static_cast<uint8_t *>(memAllocIn(3, 13));
    uint8_t *d = static_cast<uint8_t *>(memAllocIn(3, 1));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(addr(a) % 16, 0u);
    EXPECT_EQ(memBlockUsableSize(a), 12u);
    EXPECT_EQ(b - a, 16);  // 12 bytes still fit a 16-byte chunk
    EXPECT_EQ(c - b, 16);
    EXPECT_EQ(d - c, 32);  // 13 bytes need 32
    EXPECT_EQ(memAreaLiveCount(3), 4u);
    EXPECT_EQ(memAreaWalk(3, nullptr), nullptr);
}

// The area grows once, to its whole range: the top chunk starts at the first
// page boundary past the header (moved 8 bytes so the block is aligned) and
// keeps a minimum chunk at its end.
TEST_F(HeapAlloc, FirstGrowthTakesTheWholeAreaOnce)
{
    HeapArea *area = memAreaHeader(4);
    uint32_t s = memRegionSize(4);
    uint8_t *base = reinterpret_cast<uint8_t *>(area);
    uint32_t largest = s - 4096 - 8 - 16 - 8 - 4;  // top start, its minimum, 16-byte rounding, size word
    EXPECT_LE(largest, s - MEM_AREA_HEADER_SIZE - (4096 - MEM_AREA_HEADER_SIZE) - 16);
    EXPECT_EQ(memAreaMalloc(area, largest + 1), nullptr);
    EXPECT_EQ(memAreaMoreCore(area, 0), reinterpret_cast<uintptr_t>(base + s)) << "the break moved";
    uint8_t *p = static_cast<uint8_t *>(memAreaMalloc(area, largest));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p, base + 4096 + 16);
    EXPECT_EQ(memAreaMalloc(area, 0), nullptr) << "no second growth";
    memAreaFreeBlock(area, p);
    EXPECT_EQ(memAreaMalloc(area, largest), p);
    EXPECT_EQ(memAreaWalk(4, nullptr), nullptr);
}

TEST_F(HeapAlloc, FreeingTheOnlyBlockReusesItsAddress)
{
    for (uint32_t n : {0u, 64u, 65u, 300u, 5000u, 200000u}) {
        SCOPED_TRACE(n);
        memAreaDestroy(5);
        memAreaCreate(5);
        void *p = memAllocIn(5, n);
        ASSERT_NE(p, nullptr);
        memFree(p);
        EXPECT_EQ(memAllocIn(5, n), p);
        HeapWalk w;
        EXPECT_EQ(memAreaWalk(5, &w), nullptr);
    }
}

TEST_F(HeapAlloc, AlignedBlocks)
{
    struct Case {
        uint32_t asked, expected;
    } cases[] = {{0, 16},  {8, 16},    {16, 16},     {32, 32},          {48, 64},
                 {64, 64}, {100, 128}, {4096, 4096}, {0x10000, 0x10000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked);
        memAllocIn(5, 24);  // put the top off any large boundary
        void *p = memAlignedAllocIn(5, c.asked, 200);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(addr(p) % c.expected, 0u);
        EXPECT_GE(memBlockUsableSize(p), 200u);
        EXPECT_LT(memBlockUsableSize(p), 200u + 16 + 16);  // excess given back
        EXPECT_EQ(memAreaWalk(5, nullptr), nullptr);
    }
    EXPECT_EQ(memAreaMemalign(memAreaHeader(5), 0x80000001u, 16), nullptr);
}

TEST_F(HeapAlloc, ZeroedBlocksAreClearOnDirtyMemory)
{
    uint8_t *dirty = static_cast<uint8_t *>(memAllocIn(3, 200));
    std::memset(dirty, 0xab, memBlockUsableSize(dirty));
    uint8_t *small = static_cast<uint8_t *>(memAllocIn(3, 40));
    std::memset(small, 0xcd, memBlockUsableSize(small));
    memAllocIn(3, 16);  // keeps the freed chunks away from the top
    memFree(dirty);
    memFree(small);
    for (auto [count, size] : {std::pair<uint32_t, uint32_t>{50, 4}, {1, 33}, {0, 7}}) {
        uint8_t *z = static_cast<uint8_t *>(memCallocIn(3, count, size));
        ASSERT_NE(z, nullptr);
        uint32_t usable = memBlockUsableSize(z);
        EXPECT_EQ(std::count(z, z + usable, 0), static_cast<long>(usable));
    }
    EXPECT_EQ(memAreaWalk(3, nullptr), nullptr);
}

TEST_F(HeapAlloc, OversizedRequestsFail)
{
    HeapArea *area = memAreaHeader(1);
    EXPECT_EQ(memAreaMalloc(area, 0xffffffe0u), nullptr);
    EXPECT_EQ(memAreaMalloc(area, 0xffffffffu), nullptr);
    EXPECT_EQ(memAreaCalloc(area, 0x10000, 0x10000), nullptr);
    EXPECT_EQ(memAreaMemalign(area, 64, 0xffffffd0u), nullptr);
    EXPECT_NE(memAreaMalloc(area, 100), nullptr);
}

namespace {

struct Live {
    uint8_t *p;
    uint32_t n;
    uint8_t fill;
    int32_t area;
};

uint32_t g_rng = 12345;
uint32_t nextRand()
{
    g_rng ^= g_rng << 13;
    g_rng ^= g_rng >> 17;
    g_rng ^= g_rng << 5;
    return g_rng;
}

uint32_t randomSize()
{
    switch (nextRand() % 8) {
    case 0: return nextRand() % 17;
    case 1:
    case 2:
    case 3: return nextRand() % 81;
    case 4:
    case 5: return 80 + nextRand() % 500;
    case 6: return 500 + nextRand() % 8000;
    default: return 8000 + nextRand() % 90000;
    }
}

// Blocks are filled with one byte each, checked with memcmp against a
// reference run of that byte (fast even in unoptimised builds).
bool filledWith(const uint8_t *p, uint32_t n, uint8_t fill)
{
    static uint8_t reference[128 * 1024];
    std::memset(reference, fill, n < sizeof reference ? n : sizeof reference);
    for (uint32_t done = 0; done < n; done += sizeof reference) {
        uint32_t len = std::min<uint32_t>(n - done, sizeof reference);
        if (std::memcmp(p + done, reference, len) != 0)
            return false;
    }
    return true;
}

bool patternIntact(const Live &b) { return filledWith(b.p, b.n, b.fill); }

}  // namespace

// 10,000 random operations over two areas.  The areas are small enough that
// both fill up, so failure paths, fall-backs to the current area, merging and
// consolidation all run.
TEST_F(HeapAlloc, RandomisedRunKeepsTheHeapConsistent)
{
    const int32_t areas[] = {3, 9};
    memAreaCreateClosed(9);
    std::vector<Live> live;
    uint32_t liveIn[MEM_AREA_SLOTS] = {};
    uint32_t counter = 0;
    for (int step = 0; step < 10000; step++) {
        if (nextRand() % 20 < 11 || live.empty()) {
            int32_t area = areas[nextRand() % 2];
            uint32_t n = randomSize();
            uint8_t *p = nullptr;
            switch (nextRand() % 3) {
            case 0: p = static_cast<uint8_t *>(memAllocIn(area, n)); break;
            case 1: {
                static const uint32_t aligns[] = {16, 32, 48, 64, 256, 4096};
                uint32_t a = aligns[nextRand() % 6];
                p = static_cast<uint8_t *>(memAlignedAllocIn(area, a, n));
                if (p) {
                    uint32_t expect = (a & (a - 1)) ? 64 : a;
                    ASSERT_EQ(addr(p) % expect, 0u) << "step " << step;
                }
                break;
            }
            default: {
                uint32_t count = 1 + nextRand() % 8;
                n /= count;
                p = static_cast<uint8_t *>(memCallocIn(area, count, n));
                n *= count;
                ASSERT_TRUE(!p || filledWith(p, n, 0)) << "step " << step;
                break;
            }
            }
            if (p) {
                ASSERT_EQ(addr(p) % 16, 0u);
                ASSERT_GE(memBlockUsableSize(p), n);
                // Only a new block can overlap: check it against every live one.
                uint8_t *end = p + memBlockUsableSize(p);
                for (const Live &o : live)
                    ASSERT_TRUE(end <= o.p - 4 || o.p + memBlockUsableSize(o.p) <= p - 4)
                        << "blocks overlap at step " << step;
                Live b = {p, n, static_cast<uint8_t>(1 + counter++ % 255), memAreaOfPointer(p)};
                ASSERT_LT(b.area, MEM_AREA_SLOTS);
                std::memset(p, b.fill, n);
                live.push_back(b);
                liveIn[b.area]++;
            }
        } else {
            size_t i = nextRand() % live.size();
            ASSERT_TRUE(patternIntact(live[i])) << "step " << step;
            memFree(live[i].p);
            liveIn[live[i].area]--;
            live[i] = live.back();
            live.pop_back();
        }

        for (int32_t a : {1, 3, 9}) {
            HeapWalk w;
            const char *err = memAreaWalk(a, &w);
            ASSERT_EQ(err, nullptr) << "area " << a << " step " << step;
            ASSERT_EQ(memAreaLiveCount(a), liveIn[a]) << "area " << a << " step " << step;
            ASSERT_EQ(w.inUse - w.fastFree, liveIn[a]) << "area " << a << " step " << step;
        }
        for (size_t i = 0; step % 250 == 0 && i < live.size(); i++)
            ASSERT_TRUE(patternIntact(live[i])) << "step " << step;
    }
    for (const Live &b : live)
        EXPECT_TRUE(patternIntact(b));
}

// The walker is what the randomised run relies on: it must see a damaged
// boundary tag and a free chunk dropped from its bin.
TEST_F(HeapAlloc, WalkerSeesDamagedTags)
{
    uint8_t *a = static_cast<uint8_t *>(memAllocIn(3, 100));
    uint8_t *b = static_cast<uint8_t *>(memAllocIn(3, 300));
    memAllocIn(3, 100);
    memFree(b);
    ASSERT_EQ(memAreaWalk(3, nullptr), nullptr);

    HeapChunk *chunkA = reinterpret_cast<HeapChunk *>(a - 8);
    uint32_t saved = chunkA->size;
    chunkA->size += 16;
    EXPECT_NE(memAreaWalk(3, nullptr), nullptr);
    chunkA->size = saved;

    HeapChunk *chunkB = reinterpret_cast<HeapChunk *>(b - 8);
    Ptr32<HeapChunk> fd = chunkB->fd;
    chunkB->fd.get()->bk = chunkB->bk;  // unlink b by hand
    chunkB->bk.get()->fd = fd;
    EXPECT_NE(memAreaWalk(3, nullptr), nullptr);
}
