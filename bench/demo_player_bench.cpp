// The replay demo player per shown frame and per clip.
//
// BM_DemoFrame: one frame of an attract clip as the player shows it: the
// cursor's advance by 6 eighths, the pose of the 23 actors and the ball
// from the ring, the goal net's step and the attract demo camera with its
// zoom step; "frame_share" is its share of the 16.7 ms frame.
// BM_DemoClipTake / BM_PlainClipRead: a clip file read, copied into the
// ring and checked, against the plain read of the same 255604 bytes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "prg/camera/demo_camera.h"
#include "prg/match/ball/goal_net.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/camera.h"
#include "prg/match/record/replay_ring.h"
#include "tools/match_runner/cpu_match.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameUs = 16700.0;

// A computer match recorded into the ring for 300 frames, in the playback
// form; the clip spans the ring.
bool recordClip()
{
    if (!runnerCpuMatchStart(3, 60))
        return false;
    rplClearBuffer();
    matchState.stoppageHold = 1;
    static CpuMatchReport report;
    runnerCpuMatchPlay(RPL_FRAMES, &report, nullptr, nullptr);
    rplDeltaEncode(0);
    rplCursor.clipStart = rplNext(rplCursor.lastRecorded);
    rplCursor.clipEnd = rplCursor.lastRecorded;
    return true;
}

void BM_DemoFrame(benchmark::State &state)
{
    if (!recordClip()) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    mtCameraModeSet(MT_CAM_MODE_ATTRACT_DEMO);
    double secs = 0.0;
    uint64_t calls = 0;
    for (auto _ : state) {
        if (calls % 350 == 0) {
            rplSeekFrame(rplCursor.clipStart);
            camDemoCameraReset();
            camDemoCameraSetup(0, 0);
        }
        auto t0 = Clock::now();
        rplAdvance(6, 0, 0);
        rplApplyFrame(rplRing());
        ballNetClothUpdate();
        camDemoCameraUpdate();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        calls++;
    }
    double us = secs * 1e6 / double(calls ? calls : 1);
    state.counters["us_per_frame"] = us;
    state.counters["frame_share"] = us / kFrameUs;
}
BENCHMARK(BM_DemoFrame);

const char *clipFile()
{
    static std::string path;
    if (path.empty()) {
        path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/tl_demo_clip_bench.bin";
        std::vector<uint8_t> bytes(RPL_IMAGE_BYTES);
        rplRingReset(reinterpret_cast<ReplayRing *>(bytes.data()));
        if (FILE *f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    return path.c_str();
}

size_t readClip(uint8_t *buffer)
{
    FILE *f = std::fopen(clipFile(), "rb");
    if (!f)
        return 0;
    size_t n = std::fread(buffer, 1, RPL_IMAGE_BYTES, f);
    std::fclose(f);
    return n;
}

void BM_DemoClipTake(benchmark::State &state)
{
    std::vector<uint8_t> buffer(RPL_IMAGE_BYTES);
    for (auto _ : state) {
        if (readClip(buffer.data()) != RPL_IMAGE_BYTES) {
            state.SkipWithError("the clip file could not be read");
            return;
        }
        std::memcpy(static_cast<void *>(rplRing()), buffer.data(), RPL_IMAGE_BYTES);
        benchmark::DoNotOptimize(rplImageCheck(rplRing()));
    }
}
BENCHMARK(BM_DemoClipTake);

void BM_PlainClipRead(benchmark::State &state)
{
    std::vector<uint8_t> buffer(RPL_IMAGE_BYTES);
    for (auto _ : state)
        benchmark::DoNotOptimize(readClip(buffer.data()));
}
BENCHMARK(BM_PlainClipRead);

}  // namespace
