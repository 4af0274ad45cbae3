// The camera per drawn frame, on the runner's match with the director.
//
// BM_CameraFrame: the director's routine of mode 3 (the standard camera's
// free follow of a moving ball) and the view set-up's frame step (matrices,
// commit, near limit).  BM_CameraSettle: one settle, the hundred follow
// steps a new camera starts from.  BM_ReplayRecordFrame: one recorded frame
// of the 23 actors and the ball.  BM_ReplayDeltaEncode: a full ring turned
// to the playback form and back (the count is per conversion).
// BM_MatchCameraUpdate: the match camera's frame step on a preset with the
// follow lag and a shake, the focus moving.  BM_EventCameraChooser: a frame
// of the featured-player camera (mode 20) choosing a new shot every frame
// (the preset orders, the suitability walk, the shot's set-up, then the
// match camera's step); BM_EventCameraShot: a frame of its running shot
// (the adjustment before the frame, the range step, the end test).
// "us_per_frame" is the cost of one call and "frame_share" its share of the
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "prg/camera/cam_director.h"
#include "prg/camera/cam_event.h"
#include "prg/camera/cam_match.h"
#include "prg/camera/cam_view.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/present/camera.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_ring.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameUs = 16700.0;

bool setUp()
{
    RunnerSetup opt;
    opt.seed = 4;
    opt.fps = 60;
    opt.motions = 1;
    opt.director = 1;
    if (!runnerSetup(opt))
        return false;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtCameraModeSet(MT_CAM_MODE_STANDARD);
    return true;
}

void report(benchmark::State &state, double secs, uint64_t calls)
{
    if (!calls)
        return;
    double us = secs * 1e6 / static_cast<double>(calls);
    state.counters["us_per_frame"] = us;
    state.counters["frame_share"] = us / kFrameUs;
}

void BM_CameraFrame(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        ballObject.posX = float(int32_t(frames % 4000) * 5 - 10000);
        auto t0 = Clock::now();
        camUpdate();
        camFrameUpdate();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames++;
    }
    report(state, secs, frames);
}
BENCHMARK(BM_CameraFrame)->Unit(benchmark::kMicrosecond);

void BM_CameraSettle(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    double secs = 0.0;
    uint64_t calls = 0;
    for (auto _ : state) {
        ballObject.posX = float(int32_t(calls % 2) * 8000 - 4000);
        auto t0 = Clock::now();
        camSettle();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        calls++;
    }
    report(state, secs, calls);
}
BENCHMARK(BM_CameraSettle)->Unit(benchmark::kMicrosecond);

void moveEveryone(uint64_t n)
{
    for (PlayerObject &p : motPlayers)
        p.posX = float(int32_t((n + p.id * 13) % 4000) * 3 - 6000);
    ballObject.posX = float(int32_t(n % 4000) * 5 - 10000);
}

void BM_ReplayRecordFrame(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        moveEveryone(frames);
        matchState.stoppageHold = 1;
        auto t0 = Clock::now();
        rplRecordFrame();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames++;
    }
    report(state, secs, frames);
}
BENCHMARK(BM_ReplayRecordFrame)->Unit(benchmark::kMicrosecond);

void BM_ReplayDeltaEncode(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    for (uint64_t f = 0; f < RPL_FRAMES; f++) {
        moveEveryone(f);
        matchState.stoppageHold = 1;
        rplRecordFrame();
    }
    double secs = 0.0;
    uint64_t calls = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        rplDeltaEncode(0);
        rplDeltaEncode(1);
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        calls += 2;
    }
    report(state, secs, calls);
}
BENCHMARK(BM_ReplayDeltaEncode)->Unit(benchmark::kMicrosecond);

void BM_MatchCameraUpdate(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    camMatchReset();
    camMatchStartPreset(6);
    camMatchSetFocus(CAM_FOCUS_BALL);
    camMatchSetLag(1.0f);
    camMatchShake(500.0f);
    camMatchSetRange(3000.0f);
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        ballObject.posX = float(int32_t(frames % 4000) * 5 - 10000);
        ballObject.posY = -300.0f;
        auto t0 = Clock::now();
        camMatchUpdate();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames++;
    }
    report(state, secs, frames);
}
BENCHMARK(BM_MatchCameraUpdate)->Unit(benchmark::kMicrosecond);

// The featured player walks across the pitch while the camera follows him.
void eventCamera(benchmark::State &state, bool chooseEveryFrame)
{
    if (!setUp()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    matchState.kickerId = 9;
    mtCameraModeSet(MT_CAM_MODE_EVENT_FEATURE);
    camUpdate();
    double secs = 0.0;
    uint64_t frames = 0;
    for (auto _ : state) {
        PlayerObject &p = motPlayers[9];
        p.posX = float(int32_t(frames % 4000) * 6 - 12000);
        p.posZ = float(int32_t(frames % 1700) * 10 - 8500);
        if (chooseEveryFrame)
            camState.subState = 1;
        auto t0 = Clock::now();
        camUpdate();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames++;
    }
    report(state, secs, frames);
}

void BM_EventCameraChooser(benchmark::State &state) { eventCamera(state, true); }
BENCHMARK(BM_EventCameraChooser)->Unit(benchmark::kMicrosecond);

void BM_EventCameraShot(benchmark::State &state) { eventCamera(state, false); }
BENCHMARK(BM_EventCameraShot)->Unit(benchmark::kMicrosecond);

}  // namespace
