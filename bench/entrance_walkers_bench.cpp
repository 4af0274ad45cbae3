// One frame of the ceremony's walkers in a 30 Hz cut: 22 players shown in
// two tight rows, walking, each frame the clip step, the walk script, the
// avoidance of every walker and the move.  The "frame_share" counter is
// the share of a 33.3 ms frame (the game runs every second display frame
// in such a cut) it takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "prg/entrance/ent_local.h"
#include "prg/entrance/ent_work.h"
#include "prg/model/model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "prg/motion/motion_writer.h"

namespace {

constexpr double FRAME_30HZ = 1.0 / 30.0;

void setUp()
{
    MotClipSource walk = motClipRest(MOT_ID_WALK, 32);
    walk.record.flags = MOT_FLAG_LOOP;
    walk.record.syncEnd = 16;
    std::vector<uint8_t> bank = motFileWrite({motClipRest(MOT_ID_STAND, 60), walk}, {});
    motBankInstall(1, bank.data(), bank.size(), nullptr, 0);
    motActorsCreate();
    mdlStartup();
    mdlCreateActorModels();
    entWork = EntranceWork{};
    entWork.flags = ENT_F_HALF_RATE;
    for (int32_t id = 1; id <= 22; id++) {
        PlayerObject &p = motPlayers[id];
        motStart(p.motion.get(), MOT_ID_WALK, float(id));
        if (ModelObject *m = mdlActorModel(&p))
            m->shown = 1;
    }
}

// Rows 150 units apart, closer than the avoidance's 192: every walker has
// neighbours to keep away from.  Put back every few frames so that the
// walkers never leave each other.
void rowsPlace()
{
    for (int32_t id = 1; id <= 22; id++) {
        PlayerObject &p = motPlayers[id];
        p.posX = float((id - 1) % 11) * 150.0f - 750.0f;
        p.posZ = id <= 11 ? 4364.5f : 4514.5f;
        p.heading = 0x4000;
        p.targetX = p.posX, p.targetZ = 0.0f;
    }
}

void BM_EntranceWalkers22(benchmark::State &state)
{
    enum : uint32_t { ROWS_AGAIN = 64 };
    setUp();
    uint32_t frame = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (frame++ % ROWS_AGAIN == 0)
            rowsPlace();
        scnActorsMotionStep();
        scnActorsWalkScript();
        for (int32_t id = 1; id <= 22; id++)
            scnWalkAvoid(id);
        scnActorsMove();
        benchmark::DoNotOptimize(motPlayers[7].posX);
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (state.iterations())
        state.counters["frame_share"] = secs / double(state.iterations()) / FRAME_30HZ;
    // The walkers did walk: the walk script's speed of one of them.
    state.counters["speed"] = motPlayers[7].speed;
}
BENCHMARK(BM_EntranceWalkers22);

}  // namespace
