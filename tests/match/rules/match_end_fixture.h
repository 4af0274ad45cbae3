// The match-end tests' fixture: a stand-in match at 60 frames a second with
// extra time and a shoot-out on, and a fresh shoot-out record.
#pragma once

#include <gtest/gtest.h>

#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"

class MatchEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(standinMatchStart(7, 60, 0, fixture()), 1);
        mtShootout = ShootoutState{};
    }
    static StandinSetupOptions fixture()
    {
        StandinSetupOptions fx = standinSetupDefaults();
        fx.extraTimeOn = 1;
        fx.shootoutOn = 1;
        return fx;
    }
    // The same match started again through the runner's set-up with its
    // motion catalogue, for a test that loads a motion set.
    static void startWithMotions()
    {
        RunnerSetup opt;
        opt.seed = 7;
        opt.motions = 1;
        opt.fixture = fixture();
        ASSERT_TRUE(runnerSetup(opt));
        mtShootout = ShootoutState{};
    }
    static void shootoutGoals(int a, int b)
    {
        matchStats.team[0].word[5] = int16_t(a);
        matchStats.team[1].word[5] = int16_t(b);
    }
};
