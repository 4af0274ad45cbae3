// The dribble turn choice on the catalogue clips with hand-made ball paths,
// and the interception, challenge and want-the-ball decisions.
#include "actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/act/act_kick.h"
#include "prg/match/ball.h"
#include "prg/match/geometry.h"

namespace {

class ActTurn : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        matchState.touchCount = 100;
        matchState.curDirBits = 0;
        matchState.dispatchScratch = 0;
    }
    void TearDown() override
    {
        matchState.curDirBits = 0;
        for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = actor(id);
            p->velX = p->velY = p->velZ = 0.0f;
            p->speed = p->motionSpeed = 0;
        }
    }
    // A ball rolling from (x, z) along angle 0 at `speed` (per frame
    // v = speed / speedDivisor), on the ground.
    static void rolling(float x, float z, int32_t speed)
    {
        float v = static_cast<float>(speed) / gameSettings.speedDivisor;
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            ballObject.predX[f] = x + v * static_cast<float>(f + 1);
            ballObject.predY[f] = -28.0f;
            ballObject.predZ[f] = z;
            ballObject.predSpeed[f] = speed;
            ballObject.predVert[f] = 0;
        }
        ballObject.posX = x;
        ballObject.posY = -28.0f;
        ballObject.posZ = z;
        ballObject.speed = speed;
        ballObject.direction = 0;
        ballObject.vertSpeed = 0.0f;
    }
    // The dribbler: actor 10 at the centre, facing and running along 0,
    // owner, last toucher and his side's nearest to the ball.
    static PlayerObject *dribbler(int32_t speed)
    {
        PlayerObject *p = actor(10);
        p->posX = p->posZ = 0.0f;
        p->facing = p->heading = 0;
        p->speed = p->motionSpeed = speed;
        p->velX = static_cast<float>(speed) / gameSettings.speedDivisor;
        p->velZ = 0.0f;
        p->tiredness = 0;
        p->runSpeed = 5500;
        p->topSpeed = 8000;
        p->cpuCapable = 0;
        p->inputHeld = p->inputPressed = 0;
        p->actState = 2;
        p->actSub = 16;
        p->actPending = ACT_NO_STATE;
        motStart(p->motion.get(), 847, 0.0f);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        matchState.padFocusId[0][0] = p->id;
        ballObject.contactKind = 5;
        ballObject.touchLock = 0;
        rolling(60.0f, 0.0f, speed);
        return p;
    }
};

// Requests that start nothing leave the player as he was.
TEST_F(ActTurn, RequestsThatStartNothing)
{
    struct Row {
        const char *name;
        uint32_t dirBits;       // 2 = angle 0 (the facing)
        uint16_t facing;
        uint32_t held;
        uint16_t motion;
        uint16_t pending;
    };
    const Row rows[] = {
        {"no stick and no goal turn", 0, 0, 0, 847, ACT_NO_STATE},
        {"turn of 13/256", 2, 13 * 256, 0, 847, ACT_NO_STATE},
        {"turn of 0", 2, 0, 0, 847, ACT_NO_STATE},
        {"goal turn already facing the goal sector", 0, 0, ACT_IN_MOD_B, 847, ACT_NO_STATE},
        {"motion 114 playing", 1, 0, 0, 114, ACT_NO_STATE},
        {"a state is pending", 1, 0, 0, 847, 5},
    };
    for (const Row &r : rows) {
        PlayerObject *p = dribbler(0);
        rolling(60.0f, 0.0f, 0);
        p->facing = p->heading = r.facing;
        p->inputHeld = r.held;
        p->actPending = r.pending;
        motStart(p->motion.get(), r.motion, 0.0f);
        matchState.curDirBits = r.dirBits;
        EXPECT_EQ(actChooseDribbleTurn(p), 0) << r.name;
        EXPECT_EQ(p->actSub, 16) << r.name;
        EXPECT_EQ(p->motion->motionId, r.motion) << r.name;
    }
}

// A stick flicked 90 or 180 degrees away from the run with the ball at his
// feet starts the touch of its family; a ball beyond the touch's reach
// starts nothing.
TEST_F(ActTurn, StickTurnsStartTheTouchOfTheirFamily)
{
    struct Row {
        const char *name;
        uint32_t dirBits;
        int32_t speed;
        float ballAhead;
        uint16_t motion;   // 0: nothing starts
        uint16_t sub;
    };
    const Row rows[] = {
        {"quarter turn standing: the quick touch", 1, 0, 30.0f, 633, 208},
        {"quarter turn jogging: the quick touch", 1, 2048, 30.0f, 633, 208},
        {"quarter turn, ball out of reach", 1, 2048, 90.0f, 0, 16},
        {"reverse standing: the drag-back 637", 8, 0, 30.0f, 637, 89},
        {"reverse, ball out of reach", 8, 0, 120.0f, 0, 16},
    };
    for (const Row &r : rows) {
        PlayerObject *p = dribbler(r.speed);
        rolling(r.ballAhead, 0.0f, r.speed);
        matchState.curDirBits = r.dirBits;
        EXPECT_EQ(actChooseDribbleTurn(p), r.motion ? 1 : 0) << r.name;
        EXPECT_EQ(p->actSub, r.sub) << r.name;
        if (!r.motion)
            continue;
        EXPECT_EQ(p->actState, 2) << r.name;
        EXPECT_EQ(p->motion->motionId, r.motion) << r.name;
        EXPECT_GT(p->act.touchFrame, 0) << r.name;
        EXPECT_GT(p->motion->rate, 0.0f) << r.name;
        EXPECT_EQ(p->act.wantDir, mtPadDirAngle(r.dirBits)) << r.name;
    }
}

// The interception answer is cached for the player whose step runs; the
// owner always goes for it.
TEST_F(ActTurn, InterceptionIsCachedPerStep)
{
    PlayerObject *p = dribbler(0);
    EXPECT_EQ(actShouldIntercept(p), 1);
    matchState.ballOwnerId = 0;
    EXPECT_EQ(actShouldIntercept(p), 1) << "the second call repeats the first answer";
    matchState.dispatchScratch = 0;
    matchState.touchCount = 0;
    EXPECT_EQ(actShouldIntercept(p), 0) << "a fresh step decides again";
    matchState.ballOwnerId = p->id;
    EXPECT_EQ(actShouldIntercept(p), 0) << "cached no";
}

TEST_F(ActTurn, WantsBallHoldsItsDecision)
{
    PlayerObject *p = actor(6);
    p->posX = -2000.0f;
    p->posZ = 0.0f;
    p->velX = p->velZ = 0.0f;
    p->targetX = p->targetZ = 5000.0f;
    rolling(0.0f, 0.0f, 2048);
    matchState.ballOwnerId = 0;
    matchState.lastTouchers[0] = 15;
    struct Row {
        const char *name;
        int16_t touchCount;
        uint8_t hold;
        int32_t want;
        uint8_t holdAfter;
    };
    const Row rows[] = {
        {"touch count 2 clears the hold", 2, 64, 0, 0},
        {"a held decision stays", 30, 10, 1, 10},
        {"touch count 80 takes the target", 80, 0, 1, 0},
    };
    for (const Row &r : rows) {
        matchState.touchCount = r.touchCount;
        p->holdCount = r.hold;
        EXPECT_EQ(actWantsBall(p), r.want) << r.name;
        EXPECT_EQ(p->holdCount, r.holdAfter) << r.name;
    }
}

}  // namespace
