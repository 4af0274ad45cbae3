// The keeper tests' match: the runner's set-up with the keeper installed,
// play in phase 1, the home keeper (actor 1, own goal at x -13440) standing
// on his line facing the pitch, and ability words the tests set per actor.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "prg/match/act/act.h"
#include "prg/match/ball/ball.h"
#include "prg/keeper/keeper.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/actor.h"
#include "tests/support/ball_path.h"
#include "tools/match_runner/runner_setup.h"

// The keeper's record words as the reader numbers them: 1-12 (the record's
// word n is entry n + 1).
inline uint32_t g_keeperTestWords[23][13];

// The ball at (x, y, z) with `speed`, its whole path held at that point.
inline void ballPathAt(float x, float y, float z, int32_t speed)
{
    BallPath p;
    p.x = x;
    p.y = y;
    p.z = z;
    p.speed = speed;
    ballPathSet(p);
}
// The same at the contact point the last motion contact set.
inline void ballPathAtContactPoint(int32_t speed)
{
    ballPathAt(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ, speed);
}

class KeeperMatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        mtPhaseSet(MT_LEVEL_STEP, 0);
        std::memset(g_keeperTestWords, 0, sizeof g_keeperTestWords);
        MtFlowService flow = mtFlow;
        flow.abilityWord = [](const PlayerObject *p, int32_t w) { return g_keeperTestWords[p->id % 23][w]; };
        mtFlowServiceSet(&flow);
        gkMatchReset();
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
        matchState.pendingStop = 0x7fff;
        gameSettings.matchType = 1;
        mtRandomSeedSet(12345);
        PlayerObject *k = keeper();
        k->posX = -13000.0f;
        k->posZ = 0.0f;
        k->posY = 0.0f;
        k->velX = k->velZ = 0.0f;
        k->speed = 0;
        k->facing = 0;
        k->heading = 0;
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        setHeight(k, 183);
    }
    static PlayerObject *keeper() { return &motPlayers[1]; }
    static PlayerObject *player(int id) { return &motPlayers[id]; }
    // Height field of ability word 11: height - 148 in bits 26-31.
    static void setHeight(const PlayerObject *p, int cm)
    {
        uint32_t &w = g_keeperTestWords[p->id][11];
        w = (w & 0x03ffffffu) | (static_cast<uint32_t>(cm - 148) << 26);
    }
    // A 7-bit ability field.
    static void setAbility(const PlayerObject *p, int word, int shift, uint32_t v)
    {
        uint32_t &w = g_keeperTestWords[p->id][word];
        w = (w & ~(0x7fu << shift)) | (v << shift);
    }
    // The caches the control step keeps, as it keeps them.
    static void refresh(PlayerObject *k)
    {
        k->keeper.stateWork =
            static_cast<int32_t>(mtSqrt(mtDistSqF(k->posX, k->posZ, ballObject.predX[0], ballObject.predZ[0])));
        k->ballAngle = static_cast<uint16_t>(mtAngleTo(k->posX, k->posZ, ballObject.posX, ballObject.posZ));
        k->keeper.faceAngle = k->ballAngle;
        k->keeper.mayUseHands = static_cast<uint8_t>(gkMayUseHands(k, 1));
        k->keeper.stateCount = static_cast<uint8_t>(gkShotOnGoal(k));
    }
};
