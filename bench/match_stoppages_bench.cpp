// Whole matches with their stoppages for people: acting matches, one team on
// both sides, from seed 1 on (TL_BENCH_MATCHES of them, 200 by default).
//
// BM_MatchStoppages: "displayed_per_s" is the displayed frames played per
// second over all matches and "goal_ratio" its ratio to 36,000; the frames
// of the foul scene (phase 6), the substitution scene (17) and the injury
// stops (15, 16) are counted apart ("scene_frames" per match, "scene_share"
// of the displayed frames), beside the cautions, sendings-off, injuries and
// substitutions per match.
#include "bench/restart_bench.h"

namespace {

void BM_MatchStoppages(benchmark::State &state)
{
    uint64_t displayed = 0, scene = 0;
    uint64_t cautions = 0, sendingsOff = 0, injuries = 0, subs = 0;
    uint32_t matches = benchTableMatches(state, &displayed, [&](const MatchTableRow &row) {
        for (uint8_t ph : {MT_PHASE_FOUL, MT_PHASE_SUBSTITUTION, MT_PHASE_INJURY, MT_PHASE_AFTER_FOUL})
            scene += row.phaseFrames[ph];
        for (int t = 0; t < 2; t++) {
            cautions += uint64_t(row.cautions[t]);
            sendingsOff += uint64_t(row.sendingsOff[t]);
            injuries += uint64_t(row.injuries[t]);
            subs += uint64_t(row.subs[t]);
        }
    });
    double n = matches ? double(matches) : 1.0;
    state.counters["scene_frames"] = double(scene) / n;
    state.counters["scene_share"] = displayed ? double(scene) / double(displayed) : 0.0;
    state.counters["cautions"] = double(cautions) / n;
    state.counters["sendings_off"] = double(sendingsOff) / n;
    state.counters["injuries"] = double(injuries) / n;
    state.counters["substitutions"] = double(subs) / n;
}

}  // namespace

BENCHMARK(BM_MatchStoppages)->Unit(benchmark::kSecond)->Iterations(1);
