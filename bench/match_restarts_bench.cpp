// The restarts' share of whole matches: acting matches, one team on both
// sides, from seed 1 on (TL_BENCH_MATCHES of them, 200 by default).
//
// BM_MatchRestarts: per restart kind, "frames_KIND" counts the match frames
// simulated per restart of that kind (the walks behind the faded screen
// included) and "share_KIND" the share of the matches' displayed frames
// spent in its phase; "displayed_per_s" is the displayed frames played per
// second over all matches and "goal_ratio" its ratio to 36,000.
#include <string>

#include "bench/restart_bench.h"

namespace {

void BM_MatchRestarts(benchmark::State &state)
{
    uint64_t restarts[MT_TABLE_KINDS] = {}, simulated[MT_TABLE_KINDS] = {}, shown[MT_TABLE_KINDS] = {};
    uint64_t displayed = 0;
    benchTableMatches(state, &displayed, [&](const MatchTableRow &row) {
        for (int i = 0; i < MT_TABLE_KINDS; i++) {
            uint8_t ph = kMatchTableKindPhases[i] == 255 ? 0 : kMatchTableKindPhases[i];
            restarts[i] += uint64_t(row.restarts[0][i] + row.restarts[1][i]);
            simulated[i] += row.restartFrames[ph];
            shown[i] += row.phaseFrames[ph];
        }
    });
    for (int i = 0; i < MT_TABLE_KINDS; i++) {
        std::string name = kMatchTableKindNames[i];
        for (char &c : name)
            c = c == ' ' || c == '-' ? '_' : c;
        state.counters["frames_" + name] = restarts[i] ? double(simulated[i]) / double(restarts[i]) : 0.0;
        state.counters["share_" + name] = displayed ? double(shown[i]) / double(displayed) : 0.0;
    }
}

}  // namespace

BENCHMARK(BM_MatchRestarts)->Unit(benchmark::kSecond)->Iterations(1);
