// The ready stance's test for stepping out toward an attacker.
#include "tests/keeper/keeper_fixture.h"

#include "prg/match/core/act_states.h"

using KeeperStance = KeeperMatch;

// He steps out only within 5120 of his goal's centre (6144 in the block
// step), and then when the ball is more than 13465 from him, or when a
// team-mate owns it and it is more than 4096 from him.
TEST_F(KeeperStance, ComeOutToAttackerByGoalDistanceAndBallDistance)
{
    const struct {
        int32_t mode;
        float keeperX;
        int32_t stateWork;
        bool mateOwns;
        int32_t out;
    } rows[] = {
        {0, -13000.0f, 13466, false, 1}, {0, -13000.0f, 13465, false, 0}, {0, -8165.0f, 13466, false, 0},
        {1, -8165.0f, 13466, false, 1},  {1, -7165.0f, 13466, false, 0},  {0, -13000.0f, 4097, true, 1},
        {0, -13000.0f, 4096, true, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
            motPlayers[id].posX = 0.0f;
            motPlayers[id].posZ = id < 12 ? 8000.0f : -8000.0f;
        }
        PlayerObject *k = keeper();
        k->posX = r.keeperX;
        ballPathAt(0.0f, -28.0f, 0.0f, 0);
        ballPathTouch(40, 5, 0, 4);
        matchState.ballOwnerId = r.mateOwns ? 4 : 0;
        k->keeper.stateWork = r.stateWork;
        EXPECT_EQ(gkComeOutToAttacker(r.mode, 2000, k), r.out)
            << "mode " << r.mode << " x " << r.keeperX << " work " << r.stateWork << " owner " << r.mateOwns;
    }
}
