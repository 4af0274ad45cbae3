// The headless match runner's loop in-process, as match_runner plays it
// with the recording stand-ins and the HUD poller.
//
// BM_MatchRunnerLoop: 18,000 displayed frames from the scenes before play
// into the match.  "frames_per_s" is the frame rate reached; "goal_ratio"
// its ratio to the goal of 36,000 frames/s.
//
// BM_IdleMatch: a whole idle match (both halves, the break between them) to
// its final whistle.  "displayed_per_s" counts displayed frames,
// "simulated_per_s" scene ticks; "goal_ratio" is the displayed rate against
// 36,000.  "predict_share" and "update_share" are the parts of a frame
// spent in the ball's 224-frame prediction and in the actors' update,
// measured by timing each alone on the state the match ended in.
//
// BM_DribblingHuman: the runner's loop of BM_MatchRunnerLoop with a human on
// side 0: controller port 0 drives the side's slot (switching to the player
// nearest the ball) with the stick held toward the goal he attacks, so his
// player runs free, dribbles and runs with the ball when it comes to him.
// "frames_per_s" and "goal_ratio" as above.
//
// BM_StatsStep: the statistics step of every frame of an idle match.  After
// each frame the step runs once more on a copy of the statistics, which are
// then put back, so the match plays on unchanged.  "ns_per_frame" is its
// mean cost, "frame_share" its part of a displayed frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "prg/match/core/actors.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/ball/predict.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/match/record/stats.h"
#include "prg/matchflow/mf_break.h"

namespace {

const uint32_t FRAMES = 18000;
const double GOAL_FRAMES_PER_S = 36000.0;

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

void BM_MatchRunnerLoop(benchmark::State &state)
{
    double seconds = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!standinMatchStart(1, 60, 0, standinSetupDefaults())) {
            state.SkipWithError("the match set-up failed");
            return;
        }
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (uint32_t f = 0; f < FRAMES; f++) {
            mtMatchTick();
            standinHudPoll();
        }
        seconds += since(t0);
        frames += FRAMES;
        benchmark::DoNotOptimize(gameSettings.matchFrame);
    }
    double fps = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    state.counters["frames_per_s"] = fps;
    state.counters["goal_ratio"] = fps / GOAL_FRAMES_PER_S;
}

void BM_DribblingHuman(benchmark::State &state)
{
    double seconds = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!standinMatchStart(1, 60, 0, standinSetupDefaults())) {
            state.SkipWithError("the match set-up failed");
            return;
        }
        PadSlot &slot = mtPadSlots[0];
        slot.port = 0;
        slot.team = 0;
        slot.actor = 10;
        slot.switchStyle = 1;
        slot.idBase = mtTeamFirstId(0);
        state.ResumeTiming();
        auto t0 = Clock::now();
        for (uint32_t f = 0; f < FRAMES; f++) {
            mtPadPorts[0].held = 0x2;
            mtPadPorts[0].pressed = 0;
            mtMatchTick();
            standinHudPoll();
        }
        seconds += since(t0);
        frames += FRAMES;
        mtPadPorts[0] = MatchPadInput{};
        benchmark::DoNotOptimize(gameSettings.matchFrame);
    }
    double fps = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    state.counters["frames_per_s"] = fps;
    state.counters["goal_ratio"] = fps / GOAL_FRAMES_PER_S;
}

// Seconds per call of fn, over n calls.
template <typename Fn>
double perCall(Fn fn, int n)
{
    auto t0 = Clock::now();
    for (int i = 0; i < n; i++)
        fn();
    return since(t0) / n;
}

void BM_IdleMatch(benchmark::State &state)
{
    double seconds = 0.0;
    uint64_t displayed = 0, simulated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!standinMatchStart(1, 60, 0, standinSetupDefaults())) {
            state.SkipWithError("the match set-up failed");
            return;
        }
        state.ResumeTiming();
        auto t0 = Clock::now();
        uint32_t frames = 0;
        for (bool goesOn = true; goesOn && frames < 200000; frames++) {
            mtMatchTick();
            standinHudPoll();
            if (gameSettings.matchEnded)
                goesOn = mflBreakWithoutMenu() != 0;
        }
        seconds += since(t0);
        displayed += frames;
        simulated += gameSettings.matchFrame;
    }
    double perFrame = displayed ? seconds / static_cast<double>(displayed) : 0.0;
    double predict = perCall([] { ballPredictPath(224); }, 2000);
    double update = perCall([] { mtMatchUpdate(); }, 2000);
    state.counters["displayed_per_s"] = perFrame > 0.0 ? 1.0 / perFrame : 0.0;
    state.counters["simulated_per_s"] = seconds > 0.0 ? static_cast<double>(simulated) / seconds : 0.0;
    state.counters["goal_ratio"] = perFrame > 0.0 ? 1.0 / perFrame / GOAL_FRAMES_PER_S : 0.0;
    state.counters["predict_share"] = perFrame > 0.0 ? predict / perFrame : 0.0;
    state.counters["update_share"] = perFrame > 0.0 ? update / perFrame : 0.0;
}

void BM_StatsStep(benchmark::State &state)
{
    static MatchStats saved;
    double stepSeconds = 0.0, matchSeconds = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        if (!standinMatchStart(1, 60, 0, standinSetupDefaults())) {
            state.SkipWithError("the match set-up failed");
            return;
        }
        for (bool goesOn = true; goesOn && frames < 200000; frames++) {
            auto t0 = Clock::now();
            mtMatchTick();
            standinHudPoll();
            matchSeconds += since(t0);
            std::memcpy(&saved, &matchStats, sizeof saved);
            t0 = Clock::now();
            mtStatsStep();
            stepSeconds += since(t0);
            std::memcpy(&matchStats, &saved, sizeof saved);
            if (gameSettings.matchEnded)
                goesOn = mflBreakWithoutMenu() != 0;
        }
        benchmark::DoNotOptimize(matchStats.hdr.eventCount);
    }
    state.counters["ns_per_frame"] = frames ? stepSeconds * 1e9 / static_cast<double>(frames) : 0.0;
    state.counters["frame_share"] = matchSeconds > 0.0 ? stepSeconds / matchSeconds : 0.0;
}

}  // namespace

BENCHMARK(BM_MatchRunnerLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DribblingHuman)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatsStep)->Unit(benchmark::kMillisecond)->Iterations(1);
