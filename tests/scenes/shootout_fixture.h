// The shoot-out scene tests' match: the runner's set-up with its motions,
// every actor shown, play in the shoot-out phase.
#pragma once

#include <gtest/gtest.h>

#include "prg/match/core/match.h"
#include "tools/match_runner/runner_setup.h"

inline void shootoutTestMatch()
{
    RunnerSetup setup;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
}
