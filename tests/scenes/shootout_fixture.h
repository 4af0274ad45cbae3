// The shoot-out scene tests' match: the runner's set-up with its motions,
// every actor shown, play in the shoot-out phase; and the closing line's
// start on it.
#pragma once

#include <gtest/gtest.h>

#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/shootout.h"
#include "prg/scenes/phases.h"
#include "prg/scenes/scene_records.h"
#include "tools/match_runner/runner_setup.h"

inline void shootoutTestMatch()
{
    RunnerSetup setup;
    setup.motions = 1;
    ASSERT_TRUE(runnerSetup(setup));
    runnerActorsShow();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
}

// The same match at step `step` of the shoot-out scene, with the closing
// line starting at id 5, taker 18 against keeper 1, and every actor's scene
// work cleared.
inline void shootoutLineMatch(uint8_t step)
{
    shootoutTestMatch();
    if (::testing::Test::HasFatalFailure())
        return;
    mtPhaseSet(MT_LEVEL_STEP, step);
    mtShootout.sceneByte1[0] = 0;
    mtShootout.takerId = 18;
    mtShootout.keeperId = 1;
    matchState.kickerId = 18;
    for (uint8_t id = 1; id <= 22; id++)
        *phsActorGet(id)->work = SceneActorWork{};
}
