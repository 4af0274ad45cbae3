// The training ball placement on the runner's match: the valid area, the
// warning on a step off it, and the confirm that starts the drill's kick.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/geometry.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/core/training_flags.h"
#include "prg/match/restart/restart.h"
#include "prg/motion/motion_ids_move.h"
#include "prg/training/training_play.h"
#include "tests/match/restart/restart_phases_fixture.h"
#include "tools/match_standin/standin.h"

namespace {

// Training kind 0's free kick (variant 1) with its fixed taker.
void drillFreeKickFixedTaker()
{
    gameSettings.matchType = 5;
    mtTrainingKindSet(0);
    mtTrainingVariantSet(1);
    gameSettings.trainingFixedTaker = 1;
}

// The drill's taker 6 aiming along 0x4000 with player 9 his second, the
// ball at (ballX, 0).
PlayerObject *drillTakerWithTheBallAt(float ballX)
{
    PlayerObject *taker = &motPlayers[6];
    taker->aimDir = 0x4000;
    matchState.secondActorId = 9;
    ballObject.posX = ballX;
    ballObject.posZ = 0.0f;
    return taker;
}

}  // namespace

// Training placement: the valid area excludes the box in front of the
// attacked goal; a step off the area keeps the last valid point and plays
// the warning; confirming in the area gives the penalty only in kind 0
// variant 2.
TEST_F(RestartPhases, TrainingPlacementAreaWarningAndConfirm)
{
    struct Spot {
        int32_t x, z, valid;
    };
    const Spot spots[] = {{11000, 1000, 0}, {11000, 3000, 1}, {13433, 0, 0}, {13369, 8633, 1},
                          {-12057, 0, 1},   {-12058, 0, 0},  {0, 8634, 0},   {10649, 0, 1},
                          {10650, 0, 0},    {10650, 2344, 1}};
    for (const Spot &s : spots)
        EXPECT_EQ(mtPhase13ValidSpot(s.x, s.z), s.valid) << s.x << " " << s.z;

    gameSettings.matchType = 5;
    mtTrainingKindSet(0);
    mtTrainingVariantSet(2);
    phase(MT_PHASE_TRAINING, 1);
    ballObject.posX = 13369.0f;
    ballObject.posZ = 6000.0f;
    for (auto &port : matchPadInput)
        port.held = 0;
    matchPadInput[0].held = 2;   // right: x + 64
    standin.logOn = true;
    standin.log.clear();
    for (int frame = 0; frame < 40 && matchState.placeWarning == 0; frame++)
        mtPhase13();
    EXPECT_EQ(ballObject.posX, 13369.0f);
    EXPECT_EQ(matchState.placeWarning, 2);
    EXPECT_EQ(matchState.stoppageFrames, int32_t(gameSettings.frameRate / 6));
    EXPECT_GE(standinCount("snd.slot 1"), 1);
    standin.logOn = false;

    for (uint32_t variant : {2u, 1u}) {
        mtTrainingVariantSet(variant);
        phase(MT_PHASE_TRAINING, 2);
        ballObject.posX = 11000.0f;
        ballObject.posZ = 3000.0f;
        for (int frame = 0; frame < 40 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_TRAINING; frame++)
            mtPhase13();
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), variant == 2 ? MT_PHASE_PENALTY : MT_PHASE_FREE_KICK) << variant;
        EXPECT_EQ(matchState.placedBallX, 11000);
    }
    gameSettings.matchType = 0;
}

// The drill's free kick: the partner stands 3072 from the ball, turned 45
// degrees off the line to goal, away from the taker's direction of play in
// his own part of the pitch and toward it deep in the other half.
TEST_F(RestartPhases, TrainingFreeKickPartnerStandsOffTheBall)
{
    drillFreeKickFixedTaker();
    // The side of the taker's direction of play (0x4000) across the pitch.
    float playSide = mtSinMul(0x4000, 1000) > 0 ? 1.0f : -1.0f;
    struct Row {
        float ballX;
        float zSign;
    };
    for (const Row &row : {Row{0.0f, -playSide}, Row{9500.0f, playSide}}) {
        PlayerObject *taker = drillTakerWithTheBallAt(row.ballX);
        mtPhase13TakerHook(taker);
        const PlayerObject &p = motPlayers[9];
        EXPECT_EQ(matchState.drillPartnerId, 9);
        EXPECT_EQ(matchState.secondActorId, 9);
        EXPECT_NEAR(std::hypot(p.posX - row.ballX, p.posZ), 3072.0f, 2.0f) << row.ballX;
        EXPECT_NEAR(std::fabs(p.posZ), std::fabs(p.posX - row.ballX), 2.0f) << "45 degrees off the line to goal";
        EXPECT_EQ(p.posZ > 0.0f ? 1.0f : -1.0f, row.zSign) << row.ballX;
    }
    gameSettings.trainingFixedTaker = 0;
    gameSettings.matchType = 0;
}

// The cursor's pad is the first controller slot on a port: the slot is
// given player 1 and his pad is read through it, his control kind held at
// the pad only for the read; he keeps the slot's port.
TEST_F(RestartPhases, TrainingPlacementReadsThePadThroughPlayerOne)
{
    gameSettings.matchType = 5;
    mtTrainingKindSet(0);
    mtTrainingVariantSet(2);
    for (PadSlot &s : mtPadSlots)
        s.port = MT_PAD_CPU_PORT;
    mtPadSlots[3].port = 2;
    for (auto &port : matchPadInput)
        port.held = 0;
    matchPadInput[2].held = 8;   // left: x - 64
    PlayerObject *p = &motPlayers[1];
    p->cpuCapable = 1;
    p->padSlot = MT_PAD_CPU_PORT;
    phase(MT_PHASE_TRAINING, 1);
    ballObject.posX = 0.0f;
    ballObject.posZ = 0.0f;
    for (int frame = 0; frame < 40 && ballObject.posX == 0.0f; frame++)
        mtPhase13();
    EXPECT_EQ(ballObject.posX, -64.0f);
    EXPECT_EQ(mtPadSlots[3].actor, 1);
    EXPECT_EQ(p->padSlot, 2);
    EXPECT_EQ(p->cpuCapable, 1);
    gameSettings.matchType = 0;
}

// Around the drill's free kick: the keeper of side 1 stands in goal at
// (13337, 0) in his standing-in-goal motion; everyone else but the taker and
// the partner waits on the bench line, facing along -z, whether the drill
// lists him or not.
TEST_F(RestartPhases, TrainingFreeKickKeeperInGoalAndTheRestOnTheBench)
{
    drillFreeKickFixedTaker();
    PlayerObject *taker = drillTakerWithTheBallAt(2000.0f);
    mtDrillMaskSet(0, 0xffffffffu);
    mtDrillMaskSet(1, 1u);   // side 1 plays only its keeper
    mtPhase13TakerHook(taker);
    const PlayerObject &k = motPlayers[12];
    ASSERT_NE(mtPlayerTakesPart(&motPlayers[12]), 0);
    EXPECT_EQ(k.posX, 13337.0f);
    EXPECT_EQ(k.posZ, 0.0f);
    EXPECT_EQ(k.motion->motionId, MOT_ID_GOAL_STAND_RUN);
    for (int id : {2, 11, 13, 22}) {
        const PlayerObject &q = motPlayers[id];
        EXPECT_EQ(q.actState, ACT_ST_OFF_PITCH) << id;
        EXPECT_EQ(q.facing, 0x4000) << id;
    }
    EXPECT_NE(motPlayers[6].actState, ACT_ST_OFF_PITCH);
    EXPECT_NE(motPlayers[9].actState, ACT_ST_OFF_PITCH);
    gameSettings.trainingFixedTaker = 0;
    gameSettings.matchType = 0;
}
