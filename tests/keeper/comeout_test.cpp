// Coming out for the ball: a keeper standing in his area runs out at a
// still ball his team-mate left there.
#include "tests/keeper/keeper_fixture.h"

#include "prg/keeper/gk_local.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/motion.h"

class ComeOut : public KeeperMatch {
protected:
    // A still ball at (bx, bz) last touched by a team-mate long ago, the
    // keeper at (kx, kz) standing with his hands free, the nearest attacker
    // 1500 from the ball and nearer the keeper than 4096.
    void place(float kx, float kz, float bx, float bz, uint16_t facing = 0)
    {
        SetUp();
        PlayerObject *k = keeper(), *m = player(5), *o = player(14);
        k->posX = kx;
        k->posZ = kz;
        k->facing = k->heading = facing;
        ballPathAt(bx, 0.0f, bz, 0);
        ballPathTouch(100, 5, 0, static_cast<uint8_t>(m->id));
        m->posX = 0.0f;
        m->posZ = 5000.0f;
        o->posX = bx + 1200.0f;
        o->posZ = bz + 900.0f;
        o->actState = ACT_ST_RUN_TO_TARGET;
        matchState.padFocusId[0][0] = m->id;
        matchState.padFocusId[1][0] = o->id;
        refresh(k);
        k->keeper.mayUseHands = 1;
    }
};

// The run-out's speed is the distance from the motion's contact point to
// the ball, times the speed divisor, truncated once, over the horizon: the
// fraction of the distance counts.
TEST_F(ComeOut, RunSpeedTakesTheDistanceWithItsFraction)
{
    PlayerObject *k = keeper();
    const int32_t m = actFramesForSpeed(18);
    int fractionMatters = 0;
    for (int i = 0; i < 16; i++) {
        place(-11990.0f + 0.37f * i, 30.0f + 0.11f * i, -11760.0f, 0.0f);
        ASSERT_EQ(gkTryComeOut(k, 0), 1) << "row " << i;
        ASSERT_EQ(k->actState, ACT_ST_GK_RUN_OUT) << "row " << i;
        // The run is laid out along the direction to the ball.
        int32_t a = mtAngleTo(k->posX, k->posZ, ballObject.predX[m], ballObject.predZ[m]);
        gk::contactPoint(k, static_cast<uint16_t>(k->keeper.diveMotion), m, a, k->motion->mirror);
        float d = gk::contactDist(ballObject.predX[m], ballObject.predZ[m]);
        int32_t need = static_cast<int32_t>(d * gameSettings.speedDivisor) / m;
        EXPECT_EQ(k->speed, need) << "row " << i << " distance " << d;
        fractionMatters += need != gk::neededSpeed(d, m);
    }
    EXPECT_GT(fractionMatters, 0) << "no row where the distance's fraction moves the speed";
}

// A ball predicted behind the goal line: beyond side-signed x -13529 only
// between the posts (|z| at most 1003, measured without truncation), and
// beyond -13721 not at all.
TEST_F(ComeOut, BallBehindTheLineOnlyBetweenThePosts)
{
    PlayerObject *k = keeper();
    struct Row {
        float x, z;
        bool out;
    } rows[] = {
        {-13600.0f, 1003.0f, true},  {-13600.0f, 1003.5f, false}, {-13600.0f, 1004.0f, false},
        {-13500.0f, 1003.5f, true},  {-13700.0f, 0.0f, true},     {-13730.0f, 0.0f, false},
    };
    for (const Row &r : rows) {
        place(r.x + 200.0f, r.z, r.x, r.z, 32768);
        EXPECT_EQ(gkTryComeOut(k, 0) == 1, r.out) << "ball at " << r.x << ", " << r.z;
    }
}
