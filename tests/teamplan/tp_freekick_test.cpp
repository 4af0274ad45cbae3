// A whole runner match whose side starts from a stored plan naming its
// set-piece taker: a free kick won near the opponents' goal is taken by him.
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/rules/foul.h"
#include "prg/motion/actor.h"
#include "tests/teamplan/tp_fixture.h"
#include "tools/match_runner/runner_setup.h"

namespace {

bool tickUntil(uint8_t phase, int minStep, int frames)
{
    for (int f = 0; f < frames; f++) {
        mtMatchTick();
        if (mtPhaseGet(MT_LEVEL_SCENE) == MT_SCENE_MATCH && mtPhaseGet(MT_LEVEL_PHASE) == phase &&
            mtPhaseGet(MT_LEVEL_STEP) >= minStep)
            return true;
    }
    return false;
}

uint8_t actorOfSlot(int team, uint8_t slot)
{
    for (uint8_t id = 1; id < 23; id++)
        if (motPlayers[id].team == team && motPlayers[id].squadSlot == slot)
            return id;
    return 255;
}

TEST(TeamPlanMatch, FreeKickIsTakenByThePlansTaker)
{
    tpTestDataBind();
    RunnerSetup setup;
    setup.seed = 5;
    setup.motions = 1;
    // Two different starters in turn: each time the stored plan names him
    // for every set-piece kind.
    for (int position : {6, 9}) {
        TeamPlanRecord *stored = dbTeamPlanRecord(setup.fixture.team[0]);
        ASSERT_NE(stored, nullptr);
        uint8_t taker = stored->body.lineup[position];
        std::memset(stored->body.takers, taker, sizeof stored->body.takers);
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        ASSERT_EQ(g_teamSheet[0].setPieceTakers[0], taker);
        ASSERT_TRUE(tickUntil(MT_PHASE_IN_PLAY, 0, 600));

        uint8_t victim = actorOfSlot(0, g_teamSheet[0].lineup[2]);
        uint8_t offender = actorOfSlot(1, g_teamSheet[1].lineup[3]);
        ASSERT_NE(victim, 255);
        ASSERT_NE(offender, 255);
        float x = motPlayers[victim].side ? -9000.0f : 9000.0f;
        motPlayers[offender].posX = x;
        motPlayers[offender].posZ = 0.0f;
        motPlayers[victim].posX = x + 300.0f;
        motPlayers[victim].posZ = 0.0f;
        mtFoulRecord(offender, victim, 2, 0, x, 0.0f, 1);
        ASSERT_TRUE(tickUntil(MT_PHASE_FREE_KICK, 1, 4000)) << position;
        EXPECT_EQ(matchState.kickerId, actorOfSlot(0, taker)) << position;
        EXPECT_EQ(motPlayers[matchState.kickerId].squadSlot, taker) << position;
    }
    optDataBind(nullptr);
}

}  // namespace
