// Area allocator against glibc malloc on the same mixed pattern of
// allocations and frees.  The "area_over_malloc" counter is the time ratio
// (below 1 means the area allocator is faster).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/heap.h"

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

template <typename Alloc, typename Free>
void runPattern(Alloc alloc, Free release)
{
    void *slots[512] = {};
    for (const Op &op : pattern()) {
        if (op.alloc) {
            slots[op.slot] = alloc(op.size);
            benchmark::DoNotOptimize(slots[op.slot]);
        } else {
            release(slots[op.slot]);
        }
    }
}

void areaPattern() { runPattern([](uint32_t n) { return memAllocIn(MEMMAN_TEMP, n); }, memFree); }
void mallocPattern() { runPattern([](uint32_t n) { return std::malloc(n); }, std::free); }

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
        areaPattern();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pattern().size()));
}
BENCHMARK(BM_AreaAllocator);

void BM_GlibcMalloc(benchmark::State &state)
{
    for (auto _ : state)
        mallocPattern();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pattern().size()));
}
BENCHMARK(BM_GlibcMalloc);

void BM_AreaVsMalloc(benchmark::State &state)
{
    setUpHeap();
    using Clock = std::chrono::steady_clock;
    Clock::duration area{}, libc{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        areaPattern();
        auto t1 = Clock::now();
        mallocPattern();
        auto t2 = Clock::now();
        area += t1 - t0;
        libc += t2 - t1;
    }
    state.counters["area_over_malloc"] =
        std::chrono::duration<double>(area).count() / std::chrono::duration<double>(libc).count();
}
BENCHMARK(BM_AreaVsMalloc);

}  // namespace
