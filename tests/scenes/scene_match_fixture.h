// A match of the runner's set-up played on to the first frame of play, for
// the scene tests that start their scene from a running match.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "prg/match/core/match.h"
#include "tools/match_runner/runner_setup.h"

inline void sceneMatchInPlay(uint32_t seed)
{
    RunnerSetup setup;
    setup.seed = seed;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    // Play, not the loading scene, whose step shares the phase byte.
    auto inPlay = [] {
        return mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY;
    };
    for (int f = 0; f < 600 && !inPlay(); f++)
        mtMatchTick();
    ASSERT_TRUE(inPlay());
}
