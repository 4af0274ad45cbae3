// Motion update and pose sampling of the 23 match actors for one frame: the
// locomotion step, the clip step and the skeleton pose of every actor.  The
// "frame_share" counter is the share of a 16.7 ms frame it takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "prg/motion/locomotion.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_writer.h"
#include "prg/motion/pose.h"

namespace {

// A clip whose keys turn every bone, so sampling does real work.
MotClipSource benchClip(uint16_t id, uint32_t frames, bool loop, uint16_t speed, uint8_t kind)
{
    MotClipSource s = motClipRest(id, frames);
    for (size_t k = 0; k < s.keys.size(); k++) {
        MotPose p;
        motRestPose(&p);
        for (int b = 0; b < MOT_SKEL_BONES; b++)
            p.rot[b] = motQuatAxisAngle(1, 0, 0, 0.3 * motSinD(0.4 * double(k) + b));
        motPoseToKey(p, &s.keys[k]);
    }
    s.record.flags = loop ? MOT_FLAG_LOOP : 0;
    s.record.syncEnd = uint8_t(frames / 2);
    s.record.baseSpeed = speed;
    s.record.kindFlags = uint8_t(kind << 1);
    return s;
}

void setUp()
{
    std::vector<MotClipSource> bank0 = {
        benchClip(0, 60, true, 0, 0), benchClip(2, 24, true, 6400, 2), benchClip(19, 22, true, 8448, 3),
        benchClip(284, 24, true, 2304, 11), benchClip(288, 24, true, 2304, 11), benchClip(540, 60, true, 0, 0),
    };
    std::vector<MotClipSource> bank1 = {benchClip(600, 28, true, 4352, 1), benchClip(808, 32, true, 1792, 0)};
    std::vector<uint8_t> f0 = motFileWrite(bank0, {}), f1 = motFileWrite(bank1, {});
    motBankInstall(0, f0.data(), f0.size(), nullptr, 0);
    motBankInstall(1, f1.data(), f1.size(), nullptr, 0);
    motActorsCreate();
    for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
        motInstances[i].live = 1;
        motStart(&motInstances[i], MOT_ID_STAND, 0.0f);
        motPlayers[i].posX = float(i * 300);
    }
}

void BM_MotionFrame23(benchmark::State &state)
{
    setUp();
    uint32_t frame = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < MOT_ACTOR_COUNT; i++) {
            PlayerObject *p = &motPlayers[i];
            uint16_t dir = uint16_t(frame * 97 + uint32_t(i) * 2851);
            motMovePlayer(p, dir, dir, 6400, int32_t((frame + uint32_t(i) * 13) % 400) * 10);
            motStepForward(p->motion.get());
            motUpdatePose(p);
        }
        motSeparatePlayers();
        benchmark::DoNotOptimize(motActorPoses[5].bone[7][1]);
        frame++;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations())
        state.counters["frame_share"] = secs / double(state.iterations()) / 0.0167;
}
BENCHMARK(BM_MotionFrame23);

}  // namespace
