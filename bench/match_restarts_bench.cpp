// The restarts' share of whole matches: acting matches, one team on both
// sides, from seed 1 on (TL_BENCH_MATCHES of them, 200 by default).
//
// BM_MatchRestarts: per restart kind, "frames_KIND" counts the match frames
// simulated per restart of that kind (the walks behind the faded screen
// included) and "share_KIND" the share of the matches' displayed frames
// spent in its phase; "displayed_per_s" is the displayed frames played per
// second over all matches and "goal_ratio" its ratio to 36,000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tools/match_runner/match_table.h"

namespace {

void BM_MatchRestarts(benchmark::State &state)
{
    const char *env = std::getenv("TL_BENCH_MATCHES");
    uint32_t matches = env && std::atoi(env) > 0 ? uint32_t(std::atoi(env)) : 200;
    uint64_t restarts[MT_TABLE_KINDS] = {}, simulated[MT_TABLE_KINDS] = {}, shown[MT_TABLE_KINDS] = {};
    uint64_t displayed = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        for (uint32_t k = 0; k < matches; k++) {
            static MatchTableRow row;
            auto t0 = std::chrono::steady_clock::now();
            if (!runnerTableMatch(1 + k, 60, 0, 3000, &row) || row.stalled) {
                state.SkipWithError("a match did not reach its final whistle");
                return;
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            displayed += row.frames;
            for (int i = 0; i < MT_TABLE_KINDS; i++) {
                uint8_t ph = kMatchTableKindPhases[i] == 255 ? 0 : kMatchTableKindPhases[i];
                restarts[i] += uint64_t(row.restarts[0][i] + row.restarts[1][i]);
                simulated[i] += row.restartFrames[ph];
                shown[i] += row.phaseFrames[ph];
            }
        }
    }
    for (int i = 0; i < MT_TABLE_KINDS; i++) {
        std::string name = kMatchTableKindNames[i];
        for (char &c : name)
            c = c == ' ' || c == '-' ? '_' : c;
        state.counters["frames_" + name] = restarts[i] ? double(simulated[i]) / double(restarts[i]) : 0.0;
        state.counters["share_" + name] = displayed ? double(shown[i]) / double(displayed) : 0.0;
    }
    double perS = seconds > 0.0 ? double(displayed) / seconds : 0.0;
    state.counters["displayed_per_s"] = perS;
    state.counters["goal_ratio"] = perS / 36000.0;
}

}  // namespace

BENCHMARK(BM_MatchRestarts)->Unit(benchmark::kSecond)->Iterations(1);
