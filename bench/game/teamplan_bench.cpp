// One team-plan session frame in the real game against one frame of the
// title screen: the game (its own wiring, start-up, frame loop and frame
// limiter) headless at 800x600 through the real OpenGL device over the
// build's data set, driven by keys as a player drives it: start on the
// title, then decide through the main menu's match set-up (the match item,
// "Match", the controller set-up as it stands, both teams, the kits and the
// settings) to the team plan the pre-match scene opens before kick-off.
// Side 1 has a port only with a second pad, so the benchmark puts side 1's
// command menu up beside side 0's: both sides' panels are drawn.
//   title_ms      CPU milliseconds of the whole process per title frame
//   teamplan_ms   the same per team-plan frame (the screen state)
//   ratio         teamplan_ms / title_ms
// FRAMES frames of each.  The shell keeps process-wide state: one
// iteration, one case per process.
#include <benchmark/benchmark.h>
#include <time.h>

#include "game_install.h"
#include "prg/frontend/fe_mode.h"
#include "prg/teamplan/screen/tps_local.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"
#include "tests/game/game_keys.h"
#include "tests/game/screen_tally.h"

namespace {

enum { FRAMES = 300, MAX_FRAMES = 12000, TAP = 16 };

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}


// Taps a key every TAP frames (4 frames down) while `want` names one.
struct Tapper {
    int32_t frame = 0;
    SDL_Scancode held = SDL_SCANCODE_UNKNOWN;
    void step(SDL_Scancode want)
    {
        int32_t at = frame++ % TAP;
        if (at == 0 && want != SDL_SCANCODE_UNKNOWN) {
            held = want;
            gameKeyPush(held, true);
        } else if (at == 4 && held != SDL_SCANCODE_UNKNOWN) {
            gameKeyPush(held, false);
            held = SDL_SCANCODE_UNKNOWN;
        }
    }
};

void BM_TeamPlanFrame(benchmark::State &state)
{
    std::string dir = benchGameStart(state);
    if (dir.empty())
        return;
    double titleMs = 0, planMs = 0;
    int32_t planFrames = 0, menuFrames = 0;
    Tapper keys;
    screenTallyStart();
    for (auto _ : state) {
        for (int32_t frame = 0; frame < MAX_FRAMES && planFrames < FRAMES; frame++) {
            bool titleDone = screenTally(SCREEN_TITLE).frames >= FRAMES;
            int32_t mode = sysModeGet(0);
            SDL_Scancode want = SDL_SCANCODE_UNKNOWN;
            if (titleDone && mode == SYS_MODE_ATTRACT)
                want = SDL_SCANCODE_RETURN;
            if (mode == SYS_MODE_SELECT && (menuFrames > 60 || ++menuFrames > 60))
                want = SDL_SCANCODE_RETURN;
            // Before kick-off the team plan's help comes first: decide closes it.
            if (mode == SYS_MODE_PRE_MATCH)
                want = SDL_SCANCODE_RETURN;
            if (g_tpSession.state != TP_STATE_SCREENS)
                keys.step(want);
            if (g_tpSession.state == TP_STATE_SCREENS && planFrames == 0) {
                tpMenuShow(&g_teamPlans[1].menu, 1);
                tpScreenSet(&g_teamPlans[1], 1);
            }
            bool measured = g_tpSession.state == TP_STATE_SCREENS;
            double before = cpuMs();
            if (!sysLoopPass())
                break;
            if (measured) {
                planMs += cpuMs() - before;
                planFrames++;
            }
        }
    }
    screenTallyStop();
    const ScreenTally &title = screenTally(SCREEN_TITLE);
    titleMs = title.frames ? title.cpuMs / double(title.frames) : 0;
    double perPlan = planFrames ? planMs / planFrames : 0;
    state.counters["title_ms"] = titleMs;
    state.counters["teamplan_ms"] = perPlan;
    state.counters["teamplan_frames"] = planFrames;
    state.counters["ratio"] = titleMs > 0 ? perPlan / titleMs : 0;
    if (planFrames < FRAMES || title.frames < FRAMES)
        benchGameFail(state, "the title or the team plan was not reached for long enough");
    benchGameEnd(dir);
}
BENCHMARK(BM_TeamPlanFrame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
