// The match-end tests' fixture: a stand-in match at 60 frames a second with
// extra time and a shoot-out on, and a fresh shoot-out record.
#pragma once

#include <gtest/gtest.h>

#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"

class MatchEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandinSetupOptions fx = standinSetupDefaults();
        fx.extraTimeOn = 1;
        fx.shootoutOn = 1;
        ASSERT_EQ(standinMatchStart(7, 60, 0, fx), 1);
        mtShootout = ShootoutState{};
    }
    static void shootoutGoals(int a, int b)
    {
        matchStats.team[0].word[5] = int16_t(a);
        matchStats.team[1].word[5] = int16_t(b);
    }
};
