// The match engine's calls into the player actions, answered by the built
// actions once their table is installed: the set-piece taker's shot, cross
// and pass reach the strikes and the choosers, and a hard ball that knocks a
// player down gives him the fall of a tackle from the ball's side.
#include "tests/match/actor_fixture.h"

#include "prg/match/act/act.h"
#include "prg/match/act/act_services.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/services/svc_actors.h"

namespace {

class ActServices : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        mtRandomSeedSet(12345);
    }

    // A computer taker of side 0 at (x, z), facing f, in the taker's state.
    static PlayerObject *taker(float x, float z, uint16_t f)
    {
        PlayerObject *t = actor(10);
        standAt(t, x, z, f);
        t->padSlot = MOT_NO_PAD;
        t->cpuCapable = 1;
        t->speed = 4096;
        t->actState = ACT_ST_SET_PIECE_TAKER;
        t->actSub = 8;
        t->match.kickPower = 8;
        t->match.aimPointX = 6400;
        return t;
    }
};

}  // namespace

// A direct free kick 20 m out is struck by the shot strike: the ball leaves
// rising toward the aim at a shot's speed (the quiet stand-in kicked it flat
// at 64 x the power).
TEST_F(ActServices, SetPieceShotIsStruckByTheShotStrike)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    ballTestPlace(11000.0f, 0.0f, 0.0f);
    PlayerObject *t = taker(10900.0f, 0.0f, 0);
    int32_t aim = mtAngleTo(11000.0f, 0.0f, 13465.0f, 300.0f);
    mtActions.shotKick(t, 256, aim, 0);
    EXPECT_GE(ballObject.speed, 8192);
    EXPECT_LE(ballObject.speed, 0xb000);
    EXPECT_LT(ballObject.vertSpeed, -10.0f * 188.0f + 1.0f) << "lift of at least 10";
    EXPECT_LE(mtAngleDiff8(ballObject.direction, aim), 16);
    EXPECT_EQ(t->act.shotStartSpeed, 6400) << "the run speed handed over";
}

// A computer corner taker's lofted ball goes to the receiver the cross-target
// chooser names: he is the kick's receiver, the cross strike's aftermath
// sends him after it, and the ball rises as a cross toward his target point.
TEST_F(ActServices, CornerCrossGoesToTheChosenReceiverWithTheCrossStrike)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
    ballTestPlace(13400.0f, 8650.0f, 0.0f);
    PlayerObject *t = taker(13500.0f, 8750.0f, 0xa000);
    // An attacker alone at the near edge of the box, in front of the taker.
    PlayerObject *m = actor(9);
    standAt(m, 11500.0f, 1000.0f, 0x4000);
    t->act.shotStartSpeed = 0x7fffffff;   // left by an earlier action
    uint8_t r = mtActions.crossReceiverChoose(t);
    t->match.receiverId = r;
    ASSERT_NE(r, 0) << "the nearest attacker in front qualifies";
    EXPECT_EQ(t->act.passReceiver, r);
    EXPECT_EQ(t->act.shotStartSpeed, t->speed) << "the chooser weighs his run speed now";
    float tx = t->act.passTargetX, tz = t->act.passTargetZ;
    EXPECT_LE(tx, 12953.0f) << "never deeper than the depth limit";
    mtActions.crossKick(t);
    EXPECT_EQ(ballObject.contactKind, 3);
    EXPECT_GE(ballObject.speed, 10240);
    EXPECT_LE(ballObject.speed, 40960);
    EXPECT_LT(ballObject.vertSpeed, 0.0f);
    int32_t toTarget = mtAngleTo(13400.0f, 8650.0f, tx, tz);
    EXPECT_LE(mtAngleDiff8(ballObject.direction, toTarget), 32);
    EXPECT_EQ(actor(r)->actState, 27) << "the receiver goes after the cross";
}

// A computer taker's short pass: the receiver of the set piece is the pass
// choice's, which finds the pass kind and the target beside him.
TEST_F(ActServices, SetPiecePassChoiceTakesTheTakersReceiver)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    ballTestPlace(-3000.0f, 0.0f, 0.0f);
    PlayerObject *t = taker(-3100.0f, 0.0f, 0);
    PlayerObject *m = actor(9);
    standAt(m, 0.0f, 600.0f, 0);
    t->match.receiverId = 9;
    t->act.passReceiver = 0;
    t->act.passTargetX = -99999.0f;
    EXPECT_EQ(mtActions.passReceiverChoose(t, 0), 9);
    EXPECT_EQ(t->act.passReceiver, 9);
    EXPECT_EQ(t->act.power, 8);
    EXPECT_NE(t->act.kickKind, 3) << "a receiver was taken";
    EXPECT_NEAR(t->act.passTargetX, m->posX, 2560.0f);
}

// A hard ball that knocks a player down gives him the fall of a tackle from
// where it struck: from in front backward, from the side sideways (mirrored
// toward the ball: 1 with the ball on the positive side of his facing, -z
// for a player facing +x), from behind forward.
TEST_F(ActServices, BallFallFollowsTheSideItStruckFrom)
{
    struct Case {
        float   bx, bz;   // the ball beside a player at the origin facing +x
        uint8_t sub;
        int     mirror;   // -1: not checked
    } cases[] = {
        {60.0f, 0.0f, 137, -1},  {0.0f, 60.0f, 136, 0}, {0.0f, -60.0f, 136, 1},
        {-60.0f, 0.0f, 139, -1}, {-50.0f, 30.0f, 139, -1},
    };
    for (const Case &c : cases) {
        PlayerObject *p = placeActor(4, 0.0f, 0.0f, 0, 1024, 0);
        p->actState = ACT_ST_RUN_TO_TARGET;
        ballTestPlace(c.bx, c.bz);
        mtActions.fall(p);
        EXPECT_EQ(p->actState, 20) << c.bx << "," << c.bz;
        EXPECT_EQ(p->actSub, c.sub) << c.bx << "," << c.bz;
        if (c.mirror >= 0) {
            EXPECT_EQ(p->motion->mirror, c.mirror) << c.bx << "," << c.bz;
        }
    }
}
