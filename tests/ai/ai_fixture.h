// The AI tests' match: the runner's set-up (two generated teams at their
// kick-off places, the AI installed and reset), every actor shown, play in
// the match scene, and helpers that place a player and refresh the caches
// the AI reads.
#pragma once

#include <gtest/gtest.h>

#include "prg/ai/ai.h"
#include "prg/ai/ai_scratch.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"

class AiMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        setPhase(MT_PHASE_IN_PLAY);
        gameSettings.matchFrame = 0;
        aiCallsClear();
    }
    static void setPhase(uint8_t phase, uint8_t step = 0)
    {
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, phase);
        mtPhaseSet(MT_LEVEL_STEP, step);
    }
    static PlayerObject *player(int id) { return &motPlayers[id]; }
    // A player standing at (x, z) with that point as his target, in state 7.
    static void place(int id, float x, float z)
    {
        PlayerObject *p = player(id);
        p->posX = p->targetX = x;
        p->posZ = p->targetZ = z;
        p->velX = p->velZ = 0.0f;
        p->actState = ACT_ST_RUN_TO_TARGET;
    }
    // The ball at rest at (x, z), predicted to stay there.
    static void setBall(float x, float z)
    {
        ballObject.posX = x;
        ballObject.posZ = z;
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = x;
            ballObject.predZ[k] = z;
            ballObject.predY[k] = 0.0f;
        }
    }
    // The ball's own predicted path as the play's reference point: no
    // published landing point and no restart contact.
    static void referenceOnBallPath()
    {
        matchState.landingPubX = matchState.landingPubZ = 0x7fff;
        ballObject.contactKind = 0;
    }
    // Every actor's distances and angles to the others and the ball.
    static void perceive()
    {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            mtActions.perceptionRefresh(&motPlayers[id], 1);
    }
};
