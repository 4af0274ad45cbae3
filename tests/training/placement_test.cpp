// The training ball placement on the runner's match: the valid area, the
// warning on a step off it, and the confirm that starts the drill's kick.
#include <gtest/gtest.h>

#include "prg/match/ball/ball.h"
#include "prg/match/people/pads.h"
#include "prg/match/core/training_flags.h"
#include "prg/training/training_play.h"
#include "tests/match/restart/restart_phases_fixture.h"
#include "tools/match_standin/standin.h"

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
