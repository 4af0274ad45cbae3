// Locomotion and the run to a target: a player runs to his target and
// stands there at either frame rate, and the edge cases of the stop, turn,
// arrival and goal-frame rules.

#include "actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_loco.h"
#include "prg/match/geometry.h"
#include "prg/motion/motion.h"

namespace {

class ActLoco : public ActorTest {
protected:
    PlayerObject *runner(float tx, float tz, uint16_t facing)
    {
        PlayerObject *p = actor(5);
        p->posX = 0.0f;
        p->posZ = 0.0f;
        p->facing = p->heading = facing;
        p->speed = 0;
        p->targetX = tx;
        p->targetZ = tz;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->actSub = 0;
        p->act.runSpeedGoal = 6400;
        motStart(p->motion.get(), 540, 0.0f);
        return p;
    }
    // Frames until the player stands still at his target, or -1.
    int runUntilStanding(PlayerObject *p, int limit)
    {
        for (int f = 0; f < limit; f++) {
            gameSettings.matchFrame++;
            p->ballAngle = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 0.0f, 3000.0f));
            mtActionStateDispatch(p);
            uint16_t m = p->motion->motionId;
            if (p->speed == 0 && (m == 0 || m == 540) &&
                mtDistSqF(p->posX, p->posZ, p->targetX, p->targetZ) < 256.0f * 256.0f && f > 10)
                return f;
        }
        return -1;
    }
};

TEST_F(ActLoco, RunsToTheTargetAndStandsAtEitherFrameRate)
{
    for (int rate : {60, 50}) {
        gameSettings.frameRate = static_cast<uint8_t>(rate);
        gameSettings.speedDivisor = rate == 60 ? 256.0f : 256.0f * 60.0f / 50.0f;
        float perFrame = 6400.0f / gameSettings.speedDivisor;
        int limit = static_cast<int>(3000.0f / perFrame) + 60;
        // Ahead of him, and behind him.
        for (float tx : {3000.0f, -3000.0f}) {
            PlayerObject *p = runner(tx, 0.0f, 0);
            EXPECT_GE(runUntilStanding(p, limit + (tx < 0 ? 60 : 0)), 0) << rate << " Hz to " << tx;
        }
    }
    // Told to look behind while he runs on, the run step pivots.
    PlayerObject *p = actor(5);
    motStart(p->motion.get(), 292, 0.0f);
    p->speed = 5000;
    p->facing = p->heading = 0;
    actRunStep(p, 0, 0x8000, 6400, 2048);
    EXPECT_EQ(p->motion->motionId, 184);
    EXPECT_EQ(p->act.turnFacing, 0x8000);
}

TEST_F(ActLoco, EdgeCasesOfTheStopTurnAndArrivalRules)
{
    PlayerObject *p = actor(5);
    // A standing player asked to turn only slows.
    motStart(p->motion.get(), 0, 0.0f);
    p->speed = 3000;
    p->facing = p->heading = 0;
    actTurnToFace(p, 0x8000);
    EXPECT_EQ(p->motion->motionId, 0);
    EXPECT_EQ(p->speed, 3000 - 1024);

    // Turns on the spot: 0x3000 no motion, 0x3001 motion 795, 0x6000 motion 885.
    const struct {
        int32_t turn;
        int32_t started;
        uint16_t motion;
    } turns[] = {{0x3000, 0, 0}, {0x3001, 1, 795}, {0x6000, 1, 885}};
    for (const auto &c : turns) {
        motStart(p->motion.get(), 0, 0.0f);
        p->facing = 0;
        p->speed = 0;
        matchState.ballOwnerId = 3;
        EXPECT_EQ(actTurnInPlace(p, c.turn, 0), c.started) << c.turn;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.turn;
    }
    matchState.ballOwnerId = 0;

    // Arrival at exactly the stopping distance does not stop.
    motStart(p->motion.get(), 292, 0.0f);
    p->turningFrames = 0;
    p->speed = 1600;
    EXPECT_EQ(actArrivedAtTarget(p, 1600 / 80 + 40, 40), 0);
    EXPECT_EQ(actArrivedAtTarget(p, 1600 / 80 + 39, 40), 1);

    // A sprinter told to face behind turns with 191.
    motStart(p->motion.get(), 19, 0.0f);
    p->speed = 6000;
    p->facing = p->heading = 0;
    actTurnToFace(p, 0x8000);
    EXPECT_EQ(p->motion->motionId, 191);

    // No backward motion above (76800 - 144t) / 10.
    motStart(p->motion.get(), 292, 0.0f);
    p->tiredness = 0;
    p->speed = 7700;
    actRunStep(p, 0x8000, 0, 6400, 2048);
    EXPECT_NE(p->motion->motionId, 312);
    EXPECT_NE(p->motion->motionId, 184);
}

TEST_F(ActLoco, GoalFramePushesPointsOutAndSlowsAtThePost)
{
    PlayerObject *p = actor(5);
    motStart(p->motion.get(), 0, 0.0f);
    // At the post at +951 the speed drops to 6/10.
    p->posX = 13470.0f;
    p->posZ = 951.0f;
    p->speed = 5000;
    p->heading = 0x8000;
    actGoalFrameCollide(p);
    EXPECT_EQ(p->speed, 3000);
    // The side netting: a point on the post line at -951 moving toward +z goes to -992.
    p->posX = 13600.0f;
    p->posZ = -951.0f;
    p->velZ = 1.0f;
    p->facing = 0x4000;
    p->aimDir = 0;
    actGoalFrameCollide(p);
    EXPECT_FLOAT_EQ(p->posZ, -992.0f);
}

}  // namespace
