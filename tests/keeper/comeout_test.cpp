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

// An attacker about to shoot from straight in front, the keeper between him
// and the goal with the attacker turned away from him: within the near
// distance D = (P / 2 + 100) x ((256 - saveChance) x 3 + reachSpeed / 16) / 100
// the keeper sets himself for the shot; one unit farther he holds his ground.
TEST_F(ComeOut, KeeperInLineGoesAtTheShooterOnlyWithinTheNearDistance)
{
    PlayerObject *k = keeper(), *o = player(14);
    for (int32_t extra : {0, 1}) {
        SetUp();
        BallPath p;
        p.x = -11000.0f;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, static_cast<uint8_t>(o->id));
        o->posX = -10900.0f;
        o->posZ = 0.0f;
        o->facing = 0;
        o->ballDist = 100;
        motStart(o->motion.get(), 210, 0.0f);   // a shot in its strike window
        o->motion->time = 2.0f * static_cast<float>(motGetClip(210)->keyFrame) - 1.0f;
        k->posX = -11900.0f;
        k->posZ = 0.0f;
        player(5)->posX = 0.0f;
        player(5)->posZ = 5000.0f;
        matchState.padFocusId[0][0] = 5;
        matchState.padFocusId[1][0] = o->id;
        refresh(k);
        k->keeper.mayUseHands = 1;
        int32_t P = actAbility(k, 6, 0, 40);   // positioning
        int32_t D = (P / 2 + 100) * ((256 - k->keeper.saveChance) * 3 + k->keeper.reachSpeed / 16) / 100;
        ASSERT_GT(D, 512);
        k->keeper.stateWork = D + extra;
        EXPECT_EQ(gkTryComeOut(k, 0), extra == 0 ? 1 : 0) << "distance D + " << extra;
    }
}
