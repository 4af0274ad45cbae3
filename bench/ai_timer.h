// The team AI's service entries (the team step, the behaviour dispatcher and
// the ball holder's plan step) wrapped with a timer, for the benchmarks that
// give the AI's share of a match frame.  Wrap once the match is set up (the
// set-up installs the real entries) and unwrap after the match.
#pragma once

#include <chrono>
#include <cstdint>

#include "prg/match/services/svc_actors.h"

inline double          g_benchAiSeconds;
inline uint64_t        g_benchAiTeamSteps;   // team steps run: one a match update
inline MtTeamAiService g_benchAiReal;

template <typename F> void benchAiTimed(F f)
{
    auto t0 = std::chrono::steady_clock::now();
    f();
    g_benchAiSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline void benchAiWrap()
{
    static MtTeamAiService wrapped;
    g_benchAiReal = mtTeamAi;
    wrapped = g_benchAiReal;
    wrapped.teamStep = [] { benchAiTimed([] { g_benchAiReal.teamStep(); }); };
    wrapped.behaviourDispatch = [](PlayerObject *p, int32_t flag) {
        benchAiTimed([p, flag] { g_benchAiReal.behaviourDispatch(p, flag); });
    };
    wrapped.onBallPlanStep = [](PlayerObject *p) { benchAiTimed([p] { g_benchAiReal.onBallPlanStep(p); }); };
    g_benchAiSeconds = 0.0;
    mtTeamAiServiceSet(&wrapped);
}

// Only the team steps counted, no clock read: for the frame rate itself.
inline void benchAiCountOnly()
{
    static MtTeamAiService counted;
    g_benchAiReal = mtTeamAi;
    counted = g_benchAiReal;
    counted.teamStep = [] {
        g_benchAiTeamSteps += 1;
        g_benchAiReal.teamStep();
    };
    g_benchAiTeamSteps = 0;
    mtTeamAiServiceSet(&counted);
}

inline void benchAiUnwrap() { mtTeamAiServiceSet(&g_benchAiReal); }
