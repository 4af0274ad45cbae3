// Whole runner matches whose side starts from a stored plan naming a
// different taker for each set-piece kind: corners, the penalty and free
// kicks near and far are taken by the plan's takers, also when an earlier
// restart's taker is still on the pitch.
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/goalline.h"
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

enum Restart { FREE_KICK, PENALTY, CORNER };

// A foul by team 1's player on team 0's at `x` units toward the goal team 0
// attacks (z 0).
void foulAt(float x)
{
    uint8_t victim = actorOfSlot(0, g_teamSheet[0].lineup[2]);
    uint8_t offender = actorOfSlot(1, g_teamSheet[1].lineup[3]);
    ASSERT_NE(victim, 255);
    ASSERT_NE(offender, 255);
    float sx = motPlayers[victim].side ? -x : x;
    motPlayers[offender].posX = sx;
    motPlayers[offender].posZ = 0.0f;
    motPlayers[victim].posX = sx + (sx > 0 ? -300.0f : 300.0f);
    motPlayers[victim].posZ = 0.0f;
    mtFoulRecord(offender, victim, 2, 0, sx, 0.0f, 1);
}

// The ball over the goal line team 0 attacks, last played by team 1.
void cornerAt(float z)
{
    uint8_t defender = actorOfSlot(1, g_teamSheet[1].lineup[3]);
    ASSERT_NE(defender, 255);
    float sx = motPlayers[defender].side ? 13600.0f : -13600.0f;
    ballObject.posX = sx;
    ballObject.posZ = z;
    matchState.ballRefPlayerId = defender;
    mtGoalLineOutOfPlay();
}

TEST(TeamPlanMatch, RestartsAreTakenByThePlansTakers)
{
    tpTestDataBind();
    RunnerSetup setup;
    setup.seed = 5;
    setup.motions = 1;
    // Line-up positions of the plan's takers: left corner, right corner,
    // far free kick, near free kick, penalty.
    const int takerPositions[5] = {5, 6, 7, 9, 10};
    struct Case {
        Restart restart;
        float   where;       // foul distance toward the goal, or the corner's z
        uint8_t phase;
        int     takerKind;   // whose player takes it
        bool    afterCorner; // a left corner is taken first and play resumes
    };
    const Case cases[] = {
        {CORNER, -3000.0f, MT_PHASE_CORNER, 0, false},
        {CORNER, 3000.0f, MT_PHASE_CORNER, 1, false},
        {PENALTY, 12000.0f, MT_PHASE_PENALTY, 4, false},
        // 4465 and 9000 units from the point 13465 beyond the centre.
        {FREE_KICK, 9000.0f, MT_PHASE_FREE_KICK, 3, false},
        {FREE_KICK, 4465.0f, MT_PHASE_FREE_KICK, 2, false},
        // The corner's taker is not remembered past his corner.
        {FREE_KICK, 9000.0f, MT_PHASE_FREE_KICK, 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.restart << " " << c.where << " after a corner " << c.afterCorner);
        TeamPlanRecord *stored = dbTeamPlanRecord(setup.fixture.team[0]);
        ASSERT_NE(stored, nullptr);
        for (int k = 0; k < 5; k++)
            stored->body.takers[k] = stored->body.lineup[takerPositions[k]];
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        // The sheet holds the same takers in its own order.
        for (int k = 0; k < 5; k++)
            ASSERT_EQ(g_teamSheet[0].setPieceTakers[dbSheetTakerIndex(k)], stored->body.takers[k]) << k;
        ASSERT_TRUE(tickUntil(MT_PHASE_IN_PLAY, 0, 600));
        // Team 0 attacks +x in the first half: left and right by z alone.
        ASSERT_EQ(motPlayers[actorOfSlot(0, stored->body.takers[0])].side, 0);
        if (c.afterCorner) {
            cornerAt(-3000.0f);
            ASSERT_TRUE(tickUntil(MT_PHASE_CORNER, 1, 4000));
            ASSERT_EQ(motPlayers[matchState.kickerId].squadSlot, stored->body.takers[0]);
            ASSERT_TRUE(tickUntil(MT_PHASE_IN_PLAY, 0, 4000));
        }
        if (c.restart == CORNER)
            cornerAt(c.where);
        else
            foulAt(c.where);
        ASSERT_TRUE(tickUntil(c.phase, 1, 4000));
        uint8_t taker = stored->body.takers[c.takerKind];
        EXPECT_EQ(matchState.kickerId, actorOfSlot(0, taker));
        EXPECT_EQ(motPlayers[matchState.kickerId].squadSlot, taker);
    }
    optDataBind(nullptr);
}

}  // namespace
