// The time ratio of two sides doing the same work, measured so that the
// order cannot flatter either: a side run right after the other meets the
// caches, the branch history and the clock speed the other left, and one
// run apart keeps its own.  Each benchmark iteration times A then B and B
// then A; after them, as many passes of A in one block and of B in another.
// The ratio reported under the name is the worst (highest) of the three;
// the three themselves follow as <name>_a_first, <name>_b_first and
// <name>_apart.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

struct PairedTimes {
    std::chrono::steady_clock::duration a{}, b{};
    double ratio() const
    {
        return std::chrono::duration<double>(a).count() / std::chrono::duration<double>(b).count();
    }
};

// Times one pass; false when the pass did less than asked (the pass has
// skipped the benchmark with the reason).
template <typename Pass>
bool benchTimePass(Pass pass, std::chrono::steady_clock::duration *sum)
{
    auto t0 = std::chrono::steady_clock::now();
    bool ok = pass();
    *sum += std::chrono::steady_clock::now() - t0;
    return ok;
}

// Runs the three orders and reports the ratio A over B; false when a pass
// failed.  Each side runs 3 x the iterations in all.
template <typename A, typename B>
bool benchPairedRatio(benchmark::State &state, const char *name, A a, B b)
{
    PairedTimes aFirst, bFirst, apart;
    for (auto _ : state) {
        if (!benchTimePass(a, &aFirst.a) || !benchTimePass(b, &aFirst.b) || !benchTimePass(b, &bFirst.b) ||
            !benchTimePass(a, &bFirst.a))
            return false;
    }
    for (int64_t i = 0; i < state.iterations(); i++)
        if (!benchTimePass(a, &apart.a))
            return false;
    for (int64_t i = 0; i < state.iterations(); i++)
        if (!benchTimePass(b, &apart.b))
            return false;
    const double ratios[3] = {aFirst.ratio(), bFirst.ratio(), apart.ratio()};
    const std::string n = name;
    state.counters[n] = *std::max_element(ratios, ratios + 3);
    state.counters[n + "_a_first"] = ratios[0];
    state.counters[n + "_b_first"] = ratios[1];
    state.counters[n + "_apart"] = ratios[2];
    return true;
}
