// Area allocator against glibc malloc on the same mixed pattern of
// allocations and frees.  The "area_over_malloc" counter is the time ratio
// (below 1 means the area allocator is faster), the worst of the orders it
// is measured in (paired_ratio.h).
//
// Both sides do the same work: every allocation of the pattern succeeds and
// every block is freed, counted on each side and compared.  glibc by default
// hands memory back to the kernel when a large free leaves the top of its
// heap free (trim) and asks for it again at the next large allocation; the
// area allocator never does either, so the malloc side is set up like the
// area's fixed heap: no trimming and a large top pad, so it too works from
// memory it already holds and the ratio times allocation, not the kernel.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/heap.h"
#include "paired_ratio.h"

namespace {

struct Op {
    bool alloc;
    uint32_t slot;
    uint32_t size;
};

// A fixed mix: mostly small blocks (texts, nodes), some medium, a few large;
// about 60 % allocations while fewer than 512 blocks are live.
const std::vector<Op> &pattern()
{
    static std::vector<Op> ops = [] {
        std::vector<Op> v;
        std::vector<uint32_t> live, freeSlots;
        for (uint32_t i = 0; i < 512; i++)
            freeSlots.push_back(511 - i);
        uint32_t x = 2463534242u;
        auto next = [&] {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            return x;
        };
        for (int i = 0; i < 8192; i++) {
            bool alloc = !freeSlots.empty() && (live.empty() || next() % 10 < 6);
            if (alloc) {
                uint32_t r = next() % 100;
                uint32_t size = r < 70 ? 8 + next() % 120 : r < 95 ? 128 + next() % 1900 : 2048 + next() % 30000;
                uint32_t slot = freeSlots.back();
                freeSlots.pop_back();
                live.push_back(slot);
                v.push_back({true, slot, size});
            } else {
                uint32_t k = next() % live.size();
                uint32_t slot = live[k];
                live[k] = live.back();
                live.pop_back();
                freeSlots.push_back(slot);
                v.push_back({false, slot, 0});
            }
        }
        for (uint32_t slot : live)
            v.push_back({false, slot, 0});
        return v;
    }();
    return ops;
}

// Allocations that succeeded and blocks freed in one pass of the pattern.
struct OpCount {
    int64_t allocs = 0, frees = 0;
};

template <typename Alloc, typename Free>
OpCount runPattern(Alloc alloc, Free release)
{
    void *slots[512] = {};
    OpCount n;
    for (const Op &op : pattern()) {
        if (op.alloc) {
            slots[op.slot] = alloc(op.size);
            benchmark::DoNotOptimize(slots[op.slot]);
            n.allocs += slots[op.slot] != nullptr;
        } else if (slots[op.slot]) {
            release(slots[op.slot]);
            slots[op.slot] = nullptr;
            n.frees++;
        }
    }
    return n;
}

OpCount areaPattern() { return runPattern([](uint32_t n) { return memAllocIn(MEMMAN_TEMP, n); }, memFree); }
OpCount mallocPattern() { return runPattern([](uint32_t n) { return std::malloc(n); }, std::free); }

// The pattern's own count of allocations: both sides must reach it.
int64_t patternAllocs()
{
    int64_t n = 0;
    for (const Op &op : pattern())
        n += op.alloc;
    return n;
}

// glibc as a fixed heap: never trims, grows in large steps.  The same as
// running with MALLOC_TRIM_THRESHOLD_ and MALLOC_TOP_PAD_ set.
void setUpMalloc()
{
    static bool ready = [] {
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_TOP_PAD, 64 << 20);
        return true;
    }();
    (void)ready;
}

// Fails the benchmark when a side did less work than the pattern asks.
bool sameWork(benchmark::State &state, const OpCount &n, const char *side)
{
    if (n.allocs == patternAllocs() && n.frees == n.allocs)
        return true;
    state.SkipWithError(side);
    return false;
}

void setUpHeap()
{
    static bool ready = [] {
        memStaticHeapInit();
        memAreaLayoutInit();
        return true;
    }();
    (void)ready;
}

void BM_AreaAllocator(benchmark::State &state)
{
    setUpHeap();
    for (auto _ : state)
        if (!sameWork(state, areaPattern(), "area allocator failed an allocation"))
            break;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pattern().size()));
}
BENCHMARK(BM_AreaAllocator);

void BM_GlibcMalloc(benchmark::State &state)
{
    setUpMalloc();
    for (auto _ : state)
        if (!sameWork(state, mallocPattern(), "malloc failed an allocation"))
            break;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pattern().size()));
}
BENCHMARK(BM_GlibcMalloc);

// area_over_malloc: both sides run the same 8192-operation pattern (every
// allocation, then every free, counted); malloc without trimming; timed in
// both orders and apart (paired_ratio.h), the worst ratio reported.
void BM_AreaVsMalloc(benchmark::State &state)
{
    setUpHeap();
    setUpMalloc();
    auto area = [&] { return sameWork(state, areaPattern(), "area allocator failed an allocation"); };
    auto libc = [&] { return sameWork(state, mallocPattern(), "malloc failed an allocation"); };
    if (benchPairedRatio(state, "area_over_malloc", area, libc))
        state.counters["ops_per_side"] = double(2 * patternAllocs());
}
BENCHMARK(BM_AreaVsMalloc);

}  // namespace
