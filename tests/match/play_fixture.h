// A match set up as the runner starts it, stopped in phase 1 with the
// players bound to their records: for the goal-line, whistle, offside and
// kick-off tests.
#pragma once

#include <gtest/gtest.h>

#include "prg/match/ball/ball.h"
#include "prg/match/rules/clock.h"
#include "prg/match/ball/kick.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "tools/match_standin/setup.h"
#include "tools/match_standin/standin.h"
#include "prg/motion/actor.h"

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override { start(60); }

    // Records bound, first half's clock set, phase 1 with nothing pending,
    // nobody owning the ball and no toucher.
    void start(int32_t fps)
    {
        ASSERT_EQ(standinMatchStart(1, fps, 0, standinSetupDefaults()), 1);
        mtMatchPlayersInit();
        gameSettings.currentPeriod = 0;
        mtPeriodStart();
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        matchState.pendingStop = 0x7fff;
        matchState.offsideWindow = 0x7fff;
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
        for (uint8_t &t : matchState.lastTouchers)
            t = 255;
        ballObject.rollDivisor = gameSettings.rollDivisorBase;
        ballResetToCentre();
        ballContactHistoryClear();
    }

    // The ball moved this frame from (x0, y0, z0) to (x1, y1, z1).
    static void ballMove(float x0, float y0, float z0, float x1, float y1, float z1)
    {
        BallObject &b = ballObject;
        b.prevPosX = x0;
        b.prevPosY = y0;
        b.prevPosZ = z0;
        b.posX = x1;
        b.posY = y1;
        b.posZ = z1;
    }

    // Toucher ids newest first.
    static void touchers(std::initializer_list<uint8_t> ids)
    {
        int i = 0;
        for (uint8_t id : ids)
            matchState.lastTouchers[i++] = id;
        matchState.ballRefPlayerId = matchState.lastTouchers[0];
    }

    static uint8_t phase() { return mtPhaseGet(MT_LEVEL_PHASE); }
};
