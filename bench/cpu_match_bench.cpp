// A seeded computer-v-computer match in play, 18,000 frames, as the runner's
// --matches plays it (cpu_match.h).  "frames_per_s" is the frame rate
// reached and "goal_ratio" its ratio to the goal of 36,000 frames/s;
// "updates_per_frame" the match updates run a frame (restarts run many);
// "ai_us_per_frame" is the time of the AI's team step and its dispatches
// (the behaviour dispatcher and the ball holder's step, timed around the
// actor update's service entries) per frame, measured on a second run of
// the same match so that the timer stays out of the frame rate, and
// "ai_share" that time as a share of 27.8 microseconds.
// BM_ShapeAndChaserRows times the team step's shape rows (the shape and the
// cover line, on every second frame) and chaser rows (the chaser update and
// the near-ball pair, one side per frame) on a match 600 frames in, and
// gives each row's cost per frame as a share of the same 27.8 microseconds.
// BM_OnBallDecisions times, on the same match 600 frames in, one look-ahead
// grading (cpuGradePassOptions) of the ball holder and one plan-0 decision
// of his, each as a share of 27.8 microseconds.
// BM_MarkingRows times the four marking rows of the 20-frame table (flank
// runners at 0; tactic and zonal marking at 5, the zonal pass forced to run
// in full; press slot and reinforcement at 10; marked-by and goal cover at
// 15) on a match 600 frames in, each as a share of 27.8 microseconds on the
// frame where it runs; "worst_share" is the largest.  BM_AttackRunRows does
// the same for the 60-frame rows 1 to 7 of the side in possession.
// BM_PlanHandlers plays the same 18,000 frames with every plan handler of
// the ball holder timed, and gives the mean time of one run of each plan
// that ran ("planN_us"), the heaviest plan's code ("heaviest_plan") and its
// mean time as a share of 27.8 microseconds ("heaviest_share").
// BM_EveryPlan runs each of the sixteen plan handlers, entered afresh, on
// the ball holder of the same match 600 frames in (his plan words, the AI
// scratch and the random seed restored before every run), because the
// match itself reaches only the plans its holders' play leads to; it gives
// "planN_us" for every plan and the heaviest as in BM_PlanHandlers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

#include "prg/ai/ai_scratch.h"
#include "prg/ai/onball/onball.h"
#include "prg/ai/team/att_slots.h"
#include "prg/ai/team/marking.h"
#include "prg/ai/team/nearest.h"
#include "prg/ai/team/team.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/cpu_match.h"
#include "bench/ai_timer.h"

namespace {

const uint32_t FRAMES = 18000;
const double   GOAL_FRAMES_PER_S = 36000.0;
const double   AI_BUDGET_US = 27.8;

using Clock = std::chrono::steady_clock;

// The seeded match of every case; false (the case skipped) when the set-up
// fails.
bool matchStarted(benchmark::State &state)
{
    if (runnerCpuMatchStart(1, 60))
        return true;
    state.SkipWithError("the match set-up failed");
    return false;
}

void BM_CpuMatch(benchmark::State &state)
{
    double seconds = 0.0;
    uint64_t frames = 0, updates = 0;
    static CpuMatchReport report;
    for (auto _ : state) {
        state.PauseTiming();
        if (!matchStarted(state))
            return;
        benchAiCountOnly();
        state.ResumeTiming();
        auto t0 = Clock::now();
        runnerCpuMatchPlay(FRAMES, &report, nullptr, nullptr);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        frames += FRAMES;
        updates += g_benchAiTeamSteps;
        benchAiUnwrap();
        benchmark::DoNotOptimize(gameSettings.matchFrame);
    }
    // A second match with the AI's entries timed: the timer's two clock
    // reads a call (about 19 calls a frame) cost a tenth of a frame on a
    // virtual machine's clock, so they are kept out of the frame rate.
    double aiUs = 0.0;
    if (matchStarted(state)) {
        benchAiWrap();
        auto t0 = Clock::now();
        runnerCpuMatchPlay(FRAMES, &report, nullptr, nullptr);
        double all = std::chrono::duration<double>(Clock::now() - t0).count();
        benchAiUnwrap();
        aiUs = all > 0.0 ? g_benchAiSeconds * 1e6 / static_cast<double>(FRAMES) : 0.0;
    }
    double fps = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
    state.counters["frames_per_s"] = fps;
    state.counters["goal_ratio"] = fps / GOAL_FRAMES_PER_S;
    // Match updates a frame: a restart walks its players to their places
    // behind the faded screen by running up to 255 updates in one frame, so
    // the frame rate follows how many restarts the stretch holds.
    state.counters["updates_per_frame"] = frames ? static_cast<double>(updates) / static_cast<double>(frames) : 0.0;
    state.counters["ai_us_per_frame"] = aiUs;
    state.counters["ai_share"] = aiUs / AI_BUDGET_US;
}

void BM_ShapeAndChaserRows(benchmark::State &state)
{
    static CpuMatchReport report;
    if (!runnerCpuMatchStart(1, 60)) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    runnerCpuMatchPlay(600, &report, nullptr, nullptr);
    double shape = 0.0, chase = 0.0;
    uint64_t rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        aiTeamShapeUpdate();
        aiShapeTracker();
        auto t1 = Clock::now();
        aiChaserUpdate(2);
        aiNearBallUpdate(2);
        aiChaserUpdate(13);
        aiNearBallUpdate(13);
        auto t2 = Clock::now();
        shape += std::chrono::duration<double>(t1 - t0).count();
        chase += std::chrono::duration<double>(t2 - t1).count();
        rounds++;
        benchmark::DoNotOptimize(matchState.padFocusId);
    }
    // A round is two frames of the timetable: the shape rows once, the
    // chaser rows once per side.
    double shapeUs = rounds ? shape * 1e6 / static_cast<double>(2 * rounds) : 0.0;
    double chaseUs = rounds ? chase * 1e6 / static_cast<double>(2 * rounds) : 0.0;
    state.counters["shape_us_per_frame"] = shapeUs;
    state.counters["shape_share"] = shapeUs / AI_BUDGET_US;
    state.counters["chaser_us_per_frame"] = chaseUs;
    state.counters["chaser_share"] = chaseUs / AI_BUDGET_US;
}

// The ball holder of the seeded match 600 frames in (player 10 when nobody
// holds the ball); null (the case skipped) when the set-up fails.
PlayerObject *holderAt600(benchmark::State &state)
{
    static CpuMatchReport report;
    if (!matchStarted(state))
        return nullptr;
    runnerCpuMatchPlay(600, &report, nullptr, nullptr);
    uint8_t id = matchState.ballOwnerId >= 1 && matchState.ballOwnerId <= 22 ? matchState.ballOwnerId : 10;
    return &motPlayers[id];
}

void BM_OnBallDecisions(benchmark::State &state)
{
    PlayerObject *p = holderAt600(state);
    if (!p)
        return;
    int32_t work[6];
    for (int i = 0; i < 6; i++)
        work[i] = p->aiWork[i];
    double grade = 0.0, choose = 0.0;
    uint64_t rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        cpuGradePassOptions(p);
        auto t1 = Clock::now();
        cpuPlanChoose(p);
        auto t2 = Clock::now();
        grade += std::chrono::duration<double>(t1 - t0).count();
        choose += std::chrono::duration<double>(t2 - t1).count();
        rounds++;
        // The next round decides from the same plan words.
        for (int i = 0; i < 6; i++)
            p->aiWork[i] = work[i];
        benchmark::DoNotOptimize(p->aiWork);
    }
    double gradeUs = rounds ? grade * 1e6 / static_cast<double>(rounds) : 0.0;
    double chooseUs = rounds ? choose * 1e6 / static_cast<double>(rounds) : 0.0;
    state.counters["grade_us"] = gradeUs;
    state.counters["grade_share"] = gradeUs / AI_BUDGET_US;
    state.counters["plan0_us"] = chooseUs;
    state.counters["plan0_share"] = chooseUs / AI_BUDGET_US;
}

void BM_MarkingRows(benchmark::State &state)
{
    static CpuMatchReport report;
    if (!runnerCpuMatchStart(1, 60)) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    runnerCpuMatchPlay(600, &report, nullptr, nullptr);
    double row[4] = {};
    uint64_t rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        aiFlankRunnerMarking();
        auto t1 = Clock::now();
        aiScratch.markSkipCount = 3;   // the fourth run in situation 2: the full pass
        aiTacticMarking();
        aiZonalMarking();
        auto t2 = Clock::now();
        aiPressSlotUpdate();
        aiReinforceMarking();
        auto t3 = Clock::now();
        aiMarkedByRefresh();
        aiGoalCoverSlotUpdate();
        auto t4 = Clock::now();
        row[0] += std::chrono::duration<double>(t1 - t0).count();
        row[1] += std::chrono::duration<double>(t2 - t1).count();
        row[2] += std::chrono::duration<double>(t3 - t2).count();
        row[3] += std::chrono::duration<double>(t4 - t3).count();
        rounds++;
        benchmark::DoNotOptimize(aiScratch.freeMarkers);
    }
    static const char *names[4] = {"row0_share", "row5_share", "row10_share", "row15_share"};
    double worst = 0.0;
    for (int k = 0; k < 4; k++) {
        double us = rounds ? row[k] * 1e6 / static_cast<double>(rounds) : 0.0;
        state.counters[names[k]] = us / AI_BUDGET_US;
        worst = us / AI_BUDGET_US > worst ? us / AI_BUDGET_US : worst;
    }
    state.counters["worst_share"] = worst;
}

// The 60-frame rows of the side in possession (1 anchor and cover, 2 the
// midfield run, 3 the support runners, 4 the outlet, 5 the second press,
// joining backs, task slots and forward run, 6 the deep run, 7 the sector and
// late runs), each timed on the frame where it runs.
void BM_AttackRunRows(benchmark::State &state)
{
    static CpuMatchReport report;
    if (!runnerCpuMatchStart(1, 60)) {
        state.SkipWithError("the match set-up failed");
        return;
    }
    runnerCpuMatchPlay(600, &report, nullptr, nullptr);
    typedef void (*Row)();
    static const Row rows[7][4] = {
        {aiAnchorCoverUpdate, nullptr, nullptr, nullptr},
        {aiCarryRunSlotUpdate, nullptr, nullptr, nullptr},
        {aiSupportRunnersUpdate, nullptr, nullptr, nullptr},
        {aiOutletSlotUpdate, nullptr, nullptr, nullptr},
        {aiSecondPressSlotUpdate, aiJoinSlotsUpdate, aiTaskSlotsUpdate, aiForwardRunSlotUpdate},
        {aiDeepRunSlotUpdate, nullptr, nullptr, nullptr},
        {aiSectorRunsUpdate, aiLateRunSlotUpdate, nullptr, nullptr},
    };
    double spent[7] = {};
    uint64_t rounds = 0;
    for (auto _ : state) {
        for (int k = 0; k < 7; k++) {
            auto t0 = Clock::now();
            for (Row r : rows[k])
                if (r)
                    r();
            spent[k] += std::chrono::duration<double>(Clock::now() - t0).count();
        }
        rounds++;
        benchmark::DoNotOptimize(aiScratch.roleSlot17);
    }
    static const char *names[7] = {"row1_share", "row2_share", "row3_share", "row4_share",
                                   "row5_share", "row6_share", "row7_share"};
    double worst = 0.0;
    for (int k = 0; k < 7; k++) {
        double share = rounds ? spent[k] * 1e6 / static_cast<double>(rounds) / AI_BUDGET_US : 0.0;
        state.counters[names[k]] = share;
        worst = share > worst ? share : worst;
    }
    state.counters["worst_share"] = worst;
}

// Each plan handler behind a timing wrapper of its own code.
CpuPlanFn g_plans[CPU_PLANS];
double    g_planSeconds[CPU_PLANS];
uint64_t  g_planRuns[CPU_PLANS];
template <int N> void timedPlan(PlayerObject *p)
{
    auto t0 = Clock::now();
    g_plans[N](p);
    g_planSeconds[N] += std::chrono::duration<double>(Clock::now() - t0).count();
    g_planRuns[N] += 1;
}
template <int... N> void wrapPlans(std::integer_sequence<int, N...>) { ((cpuPlanTable[N] = timedPlan<N>), ...); }

// The mean time of one run of each plan that ran, and the heaviest plan.
void planCounters(benchmark::State &state, const double *seconds, const uint64_t *runs)
{
    int heaviest = 0;
    double worst = 0.0;
    for (int k = 0; k < CPU_PLANS; k++) {
        if (!runs[k])
            continue;
        double us = seconds[k] * 1e6 / static_cast<double>(runs[k]);
        state.counters["plan" + std::to_string(k) + "_us"] = us;
        if (us > worst) {
            worst = us;
            heaviest = k;
        }
    }
    state.counters["heaviest_plan"] = heaviest;
    state.counters["heaviest_share"] = worst / AI_BUDGET_US;
}

void BM_PlanHandlers(benchmark::State &state)
{
    static CpuMatchReport report;
    for (auto _ : state) {
        state.PauseTiming();
        if (!matchStarted(state))
            return;
        for (int k = 0; k < CPU_PLANS; k++)
            g_plans[k] = cpuPlanTable[k];
        wrapPlans(std::make_integer_sequence<int, CPU_PLANS>{});
        state.ResumeTiming();
        runnerCpuMatchPlay(FRAMES, &report, nullptr, nullptr);
        for (int k = 0; k < CPU_PLANS; k++)
            cpuPlanTable[k] = g_plans[k];
        benchmark::DoNotOptimize(gameSettings.matchFrame);
    }
    planCounters(state, g_planSeconds, g_planRuns);
}

void BM_EveryPlan(benchmark::State &state)
{
    static AiScratch scratch;
    PlayerObject *p = holderAt600(state);
    if (!p)
        return;
    int32_t work[6];
    for (int i = 0; i < 6; i++)
        work[i] = p->aiWork[i];
    uint32_t held = p->inputHeld, pressed = p->inputPressed, seed = matchRandomSeed;
    scratch = aiScratch;
    double seconds[CPU_PLANS] = {};
    uint64_t rounds = 0;
    for (auto _ : state) {
        for (int k = 0; k < CPU_PLANS; k++) {
            for (int i = 0; i < 6; i++)
                p->aiWork[i] = work[i];
            p->aiWork[0] = k;
            p->aiWork[1] = 0;
            p->inputHeld = held;
            p->inputPressed = pressed;
            matchRandomSeed = seed;
            aiScratch = scratch;
            auto t0 = Clock::now();
            cpuPlanTable[k](p);
            seconds[k] += std::chrono::duration<double>(Clock::now() - t0).count();
            benchmark::DoNotOptimize(p->aiWork);
        }
        rounds++;
    }
    uint64_t runs[CPU_PLANS];
    for (uint64_t &r : runs)
        r = rounds;
    planCounters(state, seconds, runs);
}

}  // namespace

BENCHMARK(BM_EveryPlan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanHandlers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CpuMatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapeAndChaserRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OnBallDecisions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarkingRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AttackRunRows)->Unit(benchmark::kMicrosecond);
