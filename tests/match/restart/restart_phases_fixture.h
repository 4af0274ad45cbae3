// The restart phase tests' fixture: the runner's match of seed 3 with its
// motion packs, in play at 60 frames a second with no offside window or
// pending stop, and the helpers that set a phase, load a taker's pack and
// line up the defenders.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "prg/match/core/match.h"
#include "prg/match/present/fade.h"
#include "prg/match/restart/restart.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"

class RestartPhases : public ::testing::Test {
protected:
    void SetUp() override { start(60); }

    static void start(int fps)
    {
        RunnerSetup opt;
        opt.seed = 3;
        opt.fps = fps;
        opt.motions = 1;
        ASSERT_TRUE(runnerSetup(opt));
        runnerActorsShow();
        matchState.offsideWindow = 0x7fff;
        matchState.pendingStop = 0x7fff;
        matchState.periodFramesLeft = 600u * 60u;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    }
    static PlayerObject *actor(int id) { return &motPlayers[id]; }
    static void phase(uint8_t ph, uint8_t step)
    {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        mtPhaseSet(MT_LEVEL_STEP, step);
    }
    static uint8_t step() { return mtPhaseGet(MT_LEVEL_STEP); }
    // The taker's pack in motion bank 4, as the taker preparation loads it.
    static void packFor(PlayerObject *t)
    {
        uint32_t file = mtRestartTakerMotionSet(t);
        if (file)
            mtTakerMotionsLoad(file);
        ASSERT_TRUE(mtTakerMotionsLoaded());
    }
    // Keeper 12's goal kick from (13000, 500) with his pack loaded, style 0,
    // run through its set-up to step 1: he waits at the ball.
    static PlayerObject *goalKickKeeperAtTheBall()
    {
        PlayerObject *k = actor(12);
        matchState.kickerId = 12;
        matchState.stoppageX = 13000.0f;
        matchState.stoppageZ = 500.0f;
        phase(MT_PHASE_GOAL_KICK, 0);
        mtPhaseGoalKick();
        packFor(k);
        k->match.goalKickStyle = 0;
        phase(MT_PHASE_GOAL_KICK, 1);
        mtPhaseGoalKick();
        return k;
    }
    // The fade in done and 200 stoppage frames left: a keeper at the ball
    // may decide.
    static void fadedInWithStoppageLeft()
    {
        matchFade.started = 1;
        matchFade.direction = 0;
        matchFade.level = 0;
        matchState.stoppageFrames = 200;
    }
    // Side 1's players all at x = 0 except those given; side 0 passes.
    static void defenders(std::initializer_list<std::pair<int, float>> at)
    {
        for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++)
            actor(id)->posX = 0.0f;
        for (auto &e : at)
            actor(e.first)->posX = e.second;
    }
};
