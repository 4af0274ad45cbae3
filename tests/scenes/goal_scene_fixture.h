// Shared steps of the goal-scene tests: ticking the match to a phase and
// running the stand-in goal script's commands.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "tools/match_standin/script_goal.h"
#include "tools/match_standin/standin.h"

// Ticks the match (with the HUD stand-in polled) until it plays the phase,
// at most `frames` frames; true once it does.
inline bool goalSceneTickUntil(uint8_t wanted, int frames)
{
    for (int f = 0; f < frames; f++) {
        mtMatchTick();
        standinHudPoll();
        if (mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == wanted)
            return true;
    }
    return false;
}

// Runs one command of the goal script (place, ball, owner, kick, ...).
inline void goalSceneCommand(const char *name, std::vector<int32_t> args)
{
    const StandinScriptCommand *c = standinGoalCommandFind(name);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->run(args.data(), static_cast<int32_t>(args.size())), 1);
}
