// The dribble turn choice on the catalogue clips with hand-made ball paths,
// and the interception, challenge and want-the-ball decisions.
#include "tests/match/actor_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/move/act_turn.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/clock.h"
#include "prg/data/db_records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_actors.h"
#include "prg/motion/motion_record.h"
#include "prg/match/state/st_ball.h"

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
        mtFlowServiceSet(nullptr);
        for (uint32_t &w : words)
            w = 0;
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
        p->actState = ACT_ST_DRIBBLE;
        p->actSub = 16;
        p->actPending = ACT_NO_STATE;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        matchState.padFocusId[0][0] = p->id;
        ballObject.contactKind = 5;
        ballObject.touchLock = 0;
        rolling(60.0f, 0.0f, speed);
        return p;
    }
    // The dribbler turned to `face` (256ths of a turn) and running that way;
    // the opposing chaser far away; ability word 2 gives A1 from `a1Raw`.
    PlayerObject *turnedDribbler(int32_t face, int32_t speed, uint32_t a1Raw)
    {
        words[2] = a1Raw << 21;
        flow.abilityWord = [](const PlayerObject *, int32_t w) { return words[w]; };
        mtFlowServiceSet(&flow);
        PlayerObject *p = dribbler(speed);
        p->facing = p->heading = static_cast<uint16_t>(face * 256);
        float c = std::cos(static_cast<float>(face) * 6.2831853f / 256.0f);
        float s = -std::sin(static_cast<float>(face) * 6.2831853f / 256.0f);
        p->velX = c * static_cast<float>(speed) / gameSettings.speedDivisor;
        p->velZ = s * static_cast<float>(speed) / gameSettings.speedDivisor;
        matchState.padFocusId[1][0] = 20;
        return p;
    }
    // A ball lying still `ahead` units along the player's facing.
    static void lyingAhead(const PlayerObject *p, float ahead)
    {
        rolling(0.0f, 0.0f, 0);
        float a = static_cast<float>(p->facing) * 6.2831853f / 65536.0f;
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            ballObject.predX[f] = std::cos(a) * ahead;
            ballObject.predZ[f] = -std::sin(a) * ahead;
        }
        ballObject.direction = p->facing;
    }
    static uint32_t words[13];
    MtFlowService flow = {};
};

uint32_t ActTurn::words[13];

// The turn to receive heads for the ball F(10) frames ahead (entry F(10) - 1)
// when that direction lies within 0x1600 of his facing; each entry of the
// path lies at its own angle, so a frame too far shows in the heading.
TEST_F(ActTurn, TurnToReceiveHeadsForTheBallTenFramesAhead)
{
    PlayerObject *p = placeActor(7, 0.0f, 0.0f, 0, 0);
    p->ballAngle = 0;
    ballPointAt(1000.0f, 0.0f);
    ballObject.speed = 2048;
    for (int i = 0; i < BALL_PRED_FRAMES; i++)
        ballObject.predZ[i] = 30.0f * float(i);
    actTurnToReceive(p);
    int32_t e = actFramesForSpeed(10) - 1;
    EXPECT_EQ(p->heading, static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 1000.0f, 30.0f * float(e))));
    EXPECT_EQ(p->motion->motionId, MOT_ID_ACCELERATE_ONTO_BALL);
}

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
        {"quarter turn, ball out of reach", 1, 2048, 180.0f, 0, 16},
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


// Just after a kind-5 contact of an owned ball (touch count below 4) a held
// decision is dropped unless his own side touched last; an empty toucher
// history (255) counts as not his side.
TEST_F(ActTurn, WantsBallDropsItsHoldAfterAKind5ContactUnlessHisSideTouched)
{
    PlayerObject *p = actor(6);
    p->velX = p->velZ = 0.0f;
    rolling(0.0f, 0.0f, 2048);
    struct Row {
        const char *name;
        uint8_t lastToucher;
        int32_t want;
        uint8_t holdAfter;
    };
    const Row rows[] = {
        {"an opponent touched last", 15, 0, 0},
        {"a team-mate touched last", 7, 1, 64},
        {"nobody in the history", 255, 0, 0},
    };
    for (const Row &r : rows) {
        matchState.ballOwnerId = 15;
        ballObject.contactKind = 5;
        matchState.touchCount = 3;
        matchState.lastTouchers[0] = r.lastToucher;
        p->holdCount = 64;
        EXPECT_EQ(actWantsBall(p), r.want) << r.name;
        EXPECT_EQ(p->holdCount, r.holdAfter) << r.name;
    }
}


// Near his AI target a player holds it only when strictly within 64 units;
// a last toucher of a kind-11 ball who is neither late nor facing it still
// goes on to the reaction delay (a quick reaction takes the target).
TEST_F(ActTurn, WantsBallHoldsOnlyInsideItsTargetAndLetsAKind11ToucherReact)
{
    words[2] = 100u << 14;   // reaction 100
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return words[w]; };
    mtFlowServiceSet(&flow);
    struct Row {
        const char *name;
        float targetOff;
        int lastIsHe, kind;
        int16_t touchCount;
        int32_t want;
        uint8_t holdAfter;
        bool targetIsQ;
    };
    const Row rows[] = {
        {"63 units from the target holds it", 63.0f, 1, 1, 30, 1, 64, false},
        {"64 units does not", 64.0f, 1, 1, 30, 1, 0, true},
        {"a kind-11 last toucher reacts", 3000.0f, 1, 11, 9, 1, 0, true},
        {"but not inside 8 frames", 3000.0f, 1, 11, 7, 0, 0, false},
    };
    for (const Row &r : rows) {
        PlayerObject *p = actor(6);
        p->posX = -2000.0f;
        p->posZ = 0.0f;
        p->velX = p->velZ = 0.0f;
        p->speed = 0;
        p->tiredness = 0;
        p->cpuCapable = 0;
        p->ballAngle = 0;
        p->facing = p->heading = 0x4000;   // a quarter turn off the ball
        p->ballDistSq = 2000 * 2000;
        p->targetX = -2000.0f + r.targetOff;
        p->targetZ = 0.0f;
        p->holdCount = 0;
        rolling(0.0f, 0.0f, 2048);
        ballObject.contactKind = static_cast<uint16_t>(r.kind);
        matchState.ballOwnerId = 0;
        matchState.keeperHoldsBall = 0;
        matchState.lastTouchers[0] = r.lastIsHe ? p->id : 15;
        matchState.touchCount = r.touchCount;
        EXPECT_EQ(actWantsBall(p), r.want) << r.name;
        EXPECT_EQ(p->holdCount, r.holdAfter) << r.name;
        EXPECT_EQ(p->targetX == -2000.0f, r.targetIsQ) << r.name;
    }
}


// A rival of the chaser is left alone only strictly within his reach of
// the chaser: 512 units for a loose-ball chase on an opponent's kick, 768
// (then he settles) for a first-time meeting of a ball along his line.
TEST_F(ActTurn, RivalChaseReleaseReachesAreStrict)
{
    struct Row {
        const char *name;
        uint8_t state, contactBy;
        float apart;
        uint8_t stateAfter, subAfter;
    };
    const Row rows[] = {
        {"loose-ball chase 511 from the chaser: kept", ACT_ST_LOOSE_BALL, 48, 511.0f, ACT_ST_LOOSE_BALL, 3},
        {"loose-ball chase 512: sent back", ACT_ST_LOOSE_BALL, 48, 512.0f, ACT_ST_SETTLE, 16},
        {"high ball 767: settles", ACT_ST_HIGH_BALL, 0, 767.0f, ACT_ST_SETTLE, 0},
        {"high ball 768: kept", ACT_ST_HIGH_BALL, 0, 768.0f, ACT_ST_HIGH_BALL, 1},
    };
    for (const Row &r : rows) {
        rolling(2000.0f, 0.0f, 2048);
        matchState.ballOwnerId = 0;
        PlayerObject *C = actor(9), *P = actor(10);
        C->posX = 0.0f;
        C->posZ = 0.0f;
        C->speed = 4000;
        C->actState = ACT_ST_LOOSE_BALL;
        P->posX = 0.0f;
        P->posZ = r.apart;
        P->cpuCapable = 2;
        P->ballAngle = ballObject.direction;
        P->actState = r.state;
        P->actSub = r.state == ACT_ST_LOOSE_BALL ? 3 : 1;
        P->act.contactBy = r.contactBy;
        actRivalChaseRelease(C, P, 0x200000, 0x100000);
        EXPECT_EQ(P->actState, r.stateAfter) << r.name;
        EXPECT_EQ(P->actSub, r.subAfter) << r.name;
    }
}

// A rival close to the chaser on a high ball: a chaser slower than 1024
// releases nobody, one at 1024 settles him; when the rival is nearer to the
// ball than the chaser (a < b) and within 288 of him he takes the chase
// over (state 7) instead, but not when a = b.
TEST_F(ActTurn, RivalChaseReleaseNeedsAChaserAtSpeedAndHandsOverToANearerRival)
{
    struct Row {
        int32_t speed;
        uint32_t a, b;
        float apart;
        uint8_t stateAfter;
    } rows[] = {
        {1023, 0x200000, 0x100000, 600.0f, ACT_ST_HIGH_BALL},
        {1024, 0x200000, 0x100000, 600.0f, ACT_ST_SETTLE},
        {4000, 0x100000, 0x200000, 288.0f, ACT_ST_RUN_TO_TARGET},
        {4000, 0x200000, 0x200000, 288.0f, ACT_ST_SETTLE},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.speed << " " << r.a << " " << r.b);
        rolling(2000.0f, 0.0f, 2048);
        matchState.ballOwnerId = 0;
        PlayerObject *C = actor(9), *P = actor(10);
        C->posX = C->posZ = 0.0f;
        C->speed = r.speed;
        C->actState = ACT_ST_LOOSE_BALL;
        P->posX = 0.0f;
        P->posZ = r.apart;
        P->cpuCapable = 2;
        P->ballAngle = ballObject.direction;
        P->actState = ACT_ST_HIGH_BALL;
        P->actSub = 1;
        actRivalChaseRelease(C, P, r.a, r.b);
        EXPECT_EQ(P->actState, r.stateAfter);
    }
}

// A rival running to his target hands the test to his side's second man,
// whose own state is then judged by the later steps only: a second man on
// a clearance run (40) close to the chaser still settles.
TEST_F(ActTurn, RivalChaseReleaseJudgesTheSecondManOfARunningRivalByTheLaterSteps)
{
    rolling(2000.0f, 0.0f, 2048);
    matchState.ballOwnerId = 0;
    PlayerObject *C = actor(9), *P = actor(10), *Q = actor(11);
    C->posX = C->posZ = 0.0f;
    C->speed = 4000;
    C->actState = ACT_ST_LOOSE_BALL;
    P->actState = ACT_ST_RUN_TO_TARGET;
    Q->posX = 0.0f;
    Q->posZ = 600.0f;
    Q->cpuCapable = 2;
    Q->ballAngle = ballObject.direction;
    Q->actState = ACT_ST_RUN_ON_CLEAR;
    Q->actSub = 1;
    matchState.padFocusId[P->side ? 1 : 0][1] = Q->id;
    actRivalChaseRelease(C, P, 0x200000, 0x100000);
    EXPECT_EQ(Q->actState, ACT_ST_SETTLE);
    EXPECT_EQ(Q->actSub, 0);
}

// A free rival who is not deep in his own half (9241 toward his goal,
// within 5160 of the middle, while the ball has a landing point) is sent
// back: half a second's stay and 16 frames' wait. A covering rival stays
// when he is one of his side's group nearest the ball. Both sides mirror.
TEST_F(ActTurn, RivalChaseReleaseSendsBackAFreeRivalUnlessDeepInHisHalfOrNearTheBall)
{
    struct Row {
        int rival, chaser;
        float x, z;
        uint8_t state;
        bool nearGroup, sentBack;
    } rows[] = {
        {10, 20, -9241.0f, 600.0f, ACT_ST_LOOSE_BALL, false, false},
        {10, 20, -9240.0f, 600.0f, ACT_ST_LOOSE_BALL, false, true},
        {10, 20, -9241.0f, 5161.0f, ACT_ST_LOOSE_BALL, false, true},
        {10, 20, -9241.0f, 5160.5f, ACT_ST_LOOSE_BALL, false, true},
        {21, 9, 9241.0f, -600.0f, ACT_ST_LOOSE_BALL, false, false},
        {21, 9, 9240.0f, -600.0f, ACT_ST_LOOSE_BALL, false, true},
        {10, 20, -3000.0f, 600.0f, ACT_ST_COVER, false, true},
        {10, 20, -3000.0f, 600.0f, ACT_ST_COVER, true, false},
        {21, 9, 3000.0f, -600.0f, ACT_ST_COVER, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.rival << " at " << r.x << ", " << r.z << " state " << int(r.state)
                                        << (r.nearGroup ? " near the ball" : ""));
        rolling(2000.0f, 0.0f, 2048);
        matchState.ballOwnerId = 0;
        matchState.landingX = 0;
        PlayerObject *C = actor(r.chaser), *P = actor(r.rival);
        for (auto &g : matchState.nearBallGroup)
            g[0] = g[1] = 0;
        matchState.nearBallGroup[P->side ? 1 : 0][1] = r.nearGroup ? P->id : 0;
        C->posX = C->posZ = 0.0f;
        C->speed = 4000;
        C->actState = ACT_ST_LOOSE_BALL;
        P->posX = r.x;
        P->posZ = r.z;
        P->cpuCapable = 2;
        P->actState = r.state;
        P->actSub = 3;
        P->act.contactBy = 0;
        P->stayFrames = P->waitFrames = 0;
        actRivalChaseRelease(C, P, 0x200000, 0x100000);
        EXPECT_EQ(P->actState, r.sentBack ? uint8_t(ACT_ST_SETTLE) : r.state);
        EXPECT_EQ(P->actSub, r.sentBack ? 16 : 3);
        EXPECT_EQ(P->stayFrames, r.sentBack ? gameSettings.frameRate / 2 : 0);
        EXPECT_EQ(P->waitFrames, r.sentBack ? 16 : 0);
    }
}


// Whether a player may play the arriving ball now: kinds 12 and 6 always;
// otherwise the frames since the touch must pass the ball's pace, later
// still (and never with the opposing chaser on the ball) after an
// opponent's touch, unless that chaser faces away or the player, slow,
// faces the ball.
TEST_F(ActTurn, ReadyForBallWaitsOnTheTouchByPaceAndTheOpposingChaser)
{
    struct Row {
        const char *name;
        int oppTouched;
        uint16_t kind;
        int16_t T;
        int32_t speed;
        uint16_t oppFacing;
        float oppX;
        int32_t want;
    };
    const Row rows[] = {
        {"kind 12 at once", 0, 12, 0, 6000, 0, 6000.0f, 1},
        {"own touch: T 10 is not past 8192 / 4096 + 8", 0, 3, 10, 6000, 0, 6000.0f, 0},
        {"own touch, kind 1: T 11", 0, 1, 11, 6000, 0, 6000.0f, 1},
        {"own touch, kind 10 before 16", 0, 10, 15, 6000, 0, 6000.0f, 0},
        {"own touch, kind 10 at 16", 0, 10, 16, 6000, 0, 6000.0f, 1},
        {"own touch, kind 3 at 16", 0, 3, 16, 6000, 0, 6000.0f, 0},
        {"own touch, kind 3 at 17", 0, 3, 17, 6000, 0, 6000.0f, 1},
        {"opponent's touch, his chaser facing away", 1, 3, 11, 6000, 0x8000, 2100.0f, 1},
        {"opponent's touch, his chaser on the ball", 1, 3, 40, 6000, 0, 2100.0f, 0},
        {"opponent's touch: T 14 is not past 2 + 12", 1, 3, 14, 6000, 0, 6000.0f, 0},
        {"opponent's touch: T 14, slow and facing the ball", 1, 3, 14, 2000, 0, 6000.0f, 0},
        {"opponent's touch: T 15, running", 1, 3, 15, 6000, 0, 6000.0f, 0},
        {"opponent's touch: T 15, slow and facing the ball", 1, 3, 15, 2000, 0, 6000.0f, 1},
        {"opponent's touch: T 17", 1, 3, 17, 6000, 0, 6000.0f, 1},
    };
    for (const Row &r : rows) {
        rolling(2000.0f, 0.0f, 8192);
        ballObject.contactKind = r.kind;
        PlayerObject *p = actor(6), *o = actor(15);
        p->posX = p->posZ = 0.0f;
        p->facing = p->ballAngle = 0;
        p->speed = r.speed;
        p->tiredness = 0;
        o->posX = r.oppX;
        o->posZ = 0.0f;
        o->facing = r.oppFacing;
        matchState.padFocusId[1][0] = o->id;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = r.oppTouched ? o->id : 5;
        matchState.touchCount = r.T;
        EXPECT_EQ(actReadyForBall(p), r.want) << r.name;
    }
}


// A side forces the play when it trails late: by two after minute 20 or by
// one after minute 30, from level 2 and only after the first period; from
// level 5 after minute 30 whatever the score.
TEST_F(ActTurn, TrailingLateByScoreMinuteLevelAndPeriod)
{
    struct Row {
        const char *name;
        uint8_t level, period, minute;
        int16_t own, other;
        int32_t want;
    };
    const Row rows[] = {
        {"two down after 20", 2, 1, 21, 0, 2, 1},
        {"two down at 20", 2, 1, 20, 0, 2, 0},
        {"two down at level 1", 1, 1, 50, 0, 2, 0},
        {"two down in the first period", 2, 0, 40, 0, 2, 0},
        {"three down", 4, 1, 80, 0, 3, 0},
        {"one down after 30", 2, 1, 31, 1, 2, 1},
        {"one down at 30", 2, 1, 30, 1, 2, 0},
        {"one up", 4, 1, 80, 2, 1, 0},
        {"level 5 after 30, level and first period", 5, 0, 31, 1, 1, 1},
        {"level 5 at 30", 5, 0, 30, 1, 1, 0},
        {"two down after 20, ends swapped", 2, 1, 21, 0, 2, 1},
        {"two up after 20, ends swapped", 2, 1, 21, 2, 0, 0},
    };
    uint8_t level = matchSetup.cpuLevel, period = gameSettings.currentPeriod;
    const MatchStats stats = matchStats;
    PlayerObject *p = actor(6);
    uint8_t team = p->team;
    for (const Row &r : rows) {
        // The score is the team's: after the ends swap player 6 (side 0)
        // plays for team 1, and `own` is then team 1's score.
        bool swapped = std::strstr(r.name, "ends swapped") != nullptr;
        p->team = static_cast<uint8_t>(swapped ? 1 : 0);
        matchSetup.cpuLevel = r.level;
        gameSettings.currentPeriod = r.period;
        gameSettings.periodStartMinute = r.minute;   // no time gone in the period
        gameSettings.periodLengthFrames = matchState.periodFramesLeft = 1000;
        matchState.clockStopped = 0;
        matchStats.team[0].word[0] = swapped ? r.other : r.own;
        matchStats.team[1].word[0] = swapped ? r.own : r.other;
        ASSERT_EQ(mtMatchMinute(), r.minute) << r.name;
        EXPECT_EQ(actTrailingLate(p), r.want) << r.name;
    }
    p->team = team;
    matchSetup.cpuLevel = level;
    gameSettings.currentPeriod = period;
    matchStats = stats;
}

// Closing in on the ball: a player near the ball's point ten frames on
// (below 384 units with an owner, below 512 otherwise) unless an owned ball
// is on his line to the goal, nearer the point than the chaser and the owner,
// or with the ball's later point deep in his half; never on a fresh touch or
// with his side's chaser on the ball or beside him.
TEST_F(ActTurn, ShouldCloseBallByTheBallsPointsAndTheChaser)
{
    struct Row {
        const char *name;
        bool owned;
        uint8_t keeperHolds, state;
        int16_t T;
        int32_t u;          // 256ths between his ballAngle and the ball's goal angle
        float bx, bz;       // the ball, still
        float px, nx, wx;   // offsets along x from the ball: he, his chaser, the owner
        int32_t want;
    };
    const Row rows[] = {
        {"owned: 383 from the point, on his goal line", true, 0, 7, 100, 32, 0, 0, 383, -2000, 0, 1},
        {"owned: 384, on his goal line", true, 0, 7, 100, 32, 0, 0, 384, -2000, 0, 0},
        {"owned: 511, off the line", true, 0, 7, 100, 33, 0, 0, 511, -2000, 0, 1},
        {"owned: 512, off the line", true, 0, 7, 100, 33, 0, 0, 512, -2000, 0, 0},
        {"owned, holding back: 80 off", true, 0, ACT_ST_HOLD_BACK, 100, 80, 0, 0, 500, -2000, 0, 0},
        {"owned, holding back: 81 off", true, 0, ACT_ST_HOLD_BACK, 100, 81, 0, 0, 500, -2000, 0, 1},
        {"owned, other state: 80 off", true, 0, 7, 100, 80, 0, 0, 500, -2000, 0, 1},
        {"owned: nearer than chaser and owner", true, 0, 7, 100, 0, 0, 0, 700, -800, -900, 1},
        {"owned: nearer, but a keeper holds it", true, 1, 7, 100, 0, 0, 0, 700, -800, -900, 0},
        {"owned: the later point deep", true, 0, 7, 100, 100, -9242, 0, 2000, -3000, 0, 1},
        {"owned: the later point at -9241", true, 0, 7, 100, 100, -9241, 0, 2000, -3000, 0, 0},
        {"owned: deep but wide", true, 0, 7, 100, 100, -9242, 3624, 2000, -3000, 0, 0},
        {"owned: deep, inside the width", true, 0, 7, 100, 100, -9242, -3623, 2000, -3000, 0, 1},
        {"loose: 16 frames after the touch", false, 0, 7, 16, 0, 0, 0, 100, -2000, 0, 0},
        {"loose: 17 frames", false, 0, 7, 17, 0, 0, 0, 100, -2000, 0, 1},
        {"loose: 511 from the point", false, 0, 7, 100, 0, 0, 0, 511, -2000, 0, 1},
        {"loose: 512", false, 0, 7, 100, 0, 0, 0, 512, -2000, 0, 0},
        {"loose: the chaser 512 from the ball", false, 0, 7, 100, 0, 0, 0, 100, -512, 0, 0},
        {"loose: the chaser 513 from the ball", false, 0, 7, 100, 0, 0, 0, 100, -513, 0, 1},
        {"loose: 512 from the chaser", false, 0, 7, 100, 0, -9600, 0, 1000, 1512, 0, 0},
        {"loose: 513 from the chaser", false, 0, 7, 100, 0, -9600, 0, 1000, 1513, 0, 1},
        {"loose: the later point at -9498", false, 0, 7, 100, 0, -9498, 0, 2000, -3000, 0, 1},
        {"loose: the later point at -9497", false, 0, 7, 100, 0, -9497, 0, 2000, -3000, 0, 0},
    };
    PlayerObject *p = actor(6), *N = actor(7), *W = actor(15);
    for (const Row &r : rows) {
        ballPointAt(r.bx, r.bz);
        standAt(p, r.bx + r.px, r.bz, 0);
        standAt(N, r.bx + r.nx, r.bz, 0);
        standAt(W, r.bx + r.wx, r.bz, 0);
        p->actState = r.state;
        p->ballAngle = 0;
        ballObject.goalAngle = static_cast<uint16_t>(r.u * 256);
        matchState.padFocusId[0][0] = N->id;
        matchState.padFocusId[0][1] = p->id;   // not left to others
        matchState.ballOwnerId = r.owned ? W->id : 0;
        matchState.lastTouchers[0] = r.owned ? W->id : uint8_t{MT_NO_ACTOR};
        matchState.keeperHoldsBall = r.keeperHolds;
        matchState.touchCount = r.T;
        EXPECT_EQ(actShouldCloseBall(p), r.want) << r.name;
    }
    matchState.keeperHoldsBall = 0;
}

namespace shotChance {
int32_t pressure = 0, marked = 0;
int32_t opponentPressure(const PlayerObject *, int32_t, int32_t, uint32_t) { return pressure; }
int32_t opponentWithin(PlayerObject *, int32_t) { return marked; }
}  // namespace shotChance

// A computer player's shot at a loose ball in the last 3968 units: his own
// chaser's ball, the ball on his way to goal, and then, away from the
// keeper, a ball close to the centre line on his aim, or one not too wide
// that he takes on the run facing the goal.  Under pressure far out he
// shoots only with a man on him.
TEST_F(ActTurn, ShotChanceByDistanceLineAndPressure)
{
    struct Row {
        const char *name;
        float px, gap, bz;   // he stands at (px, bz), `gap` short of the ball along x
        int32_t ballOff;     // 256ths between his ballAngle and the ball's line to the goal
        int32_t aimOff, faceOff;
        int32_t speed;
        float velX;
        int32_t extra;       // 1 owner, 2 landing published, 3 chaser nearer, 4 chaser farther,
                             // 5 keeper 767 away, 6 range bit, 7 keeper 768 away
        int32_t pressure, marked;
        int32_t want;
    };
    const Row rows[] = {
        {"on the line", 10900, 100, 0, 0, 0, 0, 3000, 0, 0, 0, 0, 1},
        {"an owner", 10900, 100, 0, 0, 0, 0, 3000, 0, 1, 0, 0, 0},
        {"a landing point", 10900, 100, 0, 0, 0, 0, 3000, 0, 2, 0, 0, 0},
        {"at 9496", 9496, 100, 0, 0, 0, 0, 3000, 0, 0, 0, 0, 0},
        {"at 9497", 9497, 100, 0, 0, 0, 0, 3000, 0, 0, 0, 0, 1},
        {"his chaser nearer", 10900, 100, 0, 0, 0, 0, 3000, 0, 3, 0, 0, 0},
        {"his chaser farther", 10900, 100, 0, 0, 0, 0, 3000, 0, 4, 0, 0, 1},
        {"ball 95 off, running", 10900, 100, 0, 95, 0, 0, 3000, 0, 0, 0, 0, 1},
        {"ball 96 off", 10900, 100, 0, 96, 0, 0, 3000, 0, 0, 0, 0, 0},
        {"ball 33 off, standing", 10900, 100, 0, 33, 0, 0, 0, 0, 0, 0, 0, 0},
        {"ball 32 off, standing", 10900, 100, 0, 32, 0, 0, 0, 0, 0, 0, 0, 1},
        {"aim 49 off, standing", 10900, 100, 0, 0, 49, 0, 0, 0, 0, 0, 0, 0},
        {"aim 48 off, standing", 10900, 100, 0, 0, 48, 0, 0, 0, 0, 0, 0, 1},
        {"z 1405, standing", 10900, 100, 1405, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"z 1406, standing", 10900, 100, 1406, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"z 1405.5, standing", 10900, 100, 1405.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"z 1406, running", 10900, 100, 1406, 0, 0, 0, 3000, 0, 0, 0, 0, 1},
        {"z 2345, running", 10900, 100, 2345, 0, 0, 0, 3000, 0, 0, 0, 0, 0},
        {"z 2345, the keeper 767 away", 10900, 100, 2345, 0, 0, 0, 0, 0, 5, 0, 0, 1},
        {"z 2345, the keeper 768 away", 10900, 100, 2345, 0, 0, 0, 0, 0, 7, 0, 0, 0},
        {"z 940, facing 49 off the goal", 10900, 100, 940, 0, 0, 49, 3000, 0, 0, 0, 0, 0},
        {"z 939, facing 49 off the goal", 10900, 100, 939, 0, 0, 49, 3000, 0, 0, 0, 0, 1},
        {"z 939.5, facing 49 off the goal", 10900, 100, 939.5f, 0, 0, 49, 3000, 0, 0, 0, 0, 0},
        {"1100 away, still", 9900, 1100, 0, 0, 0, 0, 3000, 0, 0, 0, 0, 1},
        {"1100 away, running off", 9900, 1100, 0, 0, 0, 0, 3000, -10.0f, 0, 0, 0, 0},
        {"x 10265, 32 off the goal angle", 10265, 100, 0, 0, 49, 32, 3000, 0, 0, 0, 0, 0},
        {"x 10266, 32 off the goal angle", 10266, 100, 0, 0, 49, 32, 3000, 0, 0, 0, 0, 1},
        {"x 10265.5, 32 off the goal angle", 10265.5f, 100, 0, 0, 49, 32, 3000, 0, 0, 0, 0, 1},
        {"under pressure 2305 from goal", 11160, 100, 0, 0, 0, 0, 3000, 0, 0, 1, 0, 0},
        {"under pressure 2304 from goal", 11161, 100, 0, 0, 0, 0, 3000, 0, 0, 1, 0, 1},
        {"under pressure, marked", 11160, 100, 0, 0, 0, 0, 3000, 0, 0, 1, 1, 1},
        {"under pressure 2559, range bit", 10906, 100, 0, 0, 0, 0, 3000, 0, 6, 1, 0, 1},
        {"under pressure 2561, range bit", 10904, 100, 0, 0, 0, 0, 3000, 0, 6, 1, 0, 0},
    };
    MtCpuAiService cpu = {};
    cpu.opponentPressure = shotChance::opponentPressure;
    cpu.opponentWithin = shotChance::opponentWithin;
    mtCpuAiServiceSet(&cpu);
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return words[w]; };
    mtFlowServiceSet(&flow);
    PlayerObject *p = actor(10), *N = actor(9), *K = actor(12);
    for (const Row &r : rows) {
        words[8] = r.extra == 6 ? 4u : 0u;
        shotChance::pressure = r.pressure;
        shotChance::marked = r.marked;
        float bx = r.px + r.gap;
        ballPointAt(bx, r.bz);
        int32_t C = mtAngleTo(bx, r.bz, 13465.0f, 0.0f);
        int32_t toGoal = mtAngleTo(r.px, r.bz, 13465.0f, 0.0f);
        standAt(p, r.px, r.bz, static_cast<uint16_t>(toGoal + r.faceOff * 256));
        ballObject.sideGoalAngle[0] = static_cast<uint16_t>(toGoal);
        p->ballAngle = static_cast<uint16_t>(C + r.ballOff * 256);
        p->aimDir = static_cast<uint16_t>(C + r.aimOff * 256);
        p->speed = r.speed;
        p->velX = r.velX;
        p->velZ = 0.0f;
        standAt(K, r.extra == 5 ? r.px + 767.0f : r.extra == 7 ? r.px + 768.0f : 12600.0f, r.bz, 0x8000);
        standAt(N, r.extra == 3 ? bx + 50.0f : bx + 400.0f, r.bz, 0);
        matchState.padFocusId[0][0] = r.extra == 3 || r.extra == 4 ? N->id : p->id;
        matchState.ballOwnerId = r.extra == 1 ? 15 : 0;
        matchState.landingPubX = r.extra == 2 ? 100 : 0x7fff;
        EXPECT_EQ(actShotChance(p), r.want) << r.name;
    }
    matchState.landingPubX = 0x7fff;
    words[8] = 0;
    mtCpuAiServiceSet(nullptr);
}

// A held press request (0x200) at a loose ball enters the press on the
// seventh request in a row: the count gains 2 a request and loses 1 a call,
// so 8 is reached on call 7 (state 1 at once when he touched the ball last;
// state 3 needs a count above 7, the same call).  A dash request in state 1
// is entered only at full running speed.
TEST_F(ActTurn, NextActionCountsThePressRequestAndDashesAtFullSpeed)
{
    struct Row {
        const char *name;
        int32_t context;
        bool lastIsHe;
        uint32_t held;
        int32_t speed;
        int32_t calls;      // calls made; the last one is checked
        uint8_t stateAfter;
    };
    const Row rows[] = {
        {"state 1: the sixth request waits", 1, false, 0x200, 0, 6, ACT_ST_FREE_RUN},
        {"state 1: the seventh presses", 1, false, 0x200, 0, 7, ACT_ST_PRESS},
        {"state 1: the last toucher presses at once", 1, true, 0x200, 0, 1, ACT_ST_PRESS},
        {"state 3: the sixth request waits", 4, false, 0x200, 0, 6, ACT_ST_DASH},
        {"state 3: the seventh presses", 4, false, 0x200, 0, 7, ACT_ST_PRESS},
        {"state 3: no last-toucher shortcut", 4, true, 0x200, 0, 1, ACT_ST_DASH},
        {"state 1: a dash below full speed", 1, false, ACT_IN_DASH, 4351, 1, ACT_ST_FREE_RUN},
        {"state 1: a dash at full speed", 1, false, ACT_IN_DASH, 4352, 1, ACT_ST_DASH},
    };
    PlayerObject *p = actor(6), *o = actor(15);
    for (const Row &r : rows) {
        rolling(6000.0f, 3000.0f, 0);
        standAt(p, 0.0f, 0.0f, 0);
        standAt(o, 6000.0f, 3100.0f, 0x8000);
        p->speed = r.speed;
        p->tiredness = 0;
        p->cpuCapable = 0;
        p->inputHeld = r.held;
        p->inputPressed = 0;
        p->act.wantDir = 0;
        p->act.shotMemoryFrames = 0;
        p->actState = r.context == 1 ? ACT_ST_FREE_RUN : ACT_ST_DASH;
        p->actSub = 0;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = r.lastIsHe ? p->id : o->id;
        matchState.touchCount = 40;
        matchState.padFocusId[1][0] = o->id;
        int32_t took = 0;
        for (int32_t i = 0; i < r.calls; i++) {
            matchState.dispatchScratch = 4;   // the interception already answered 0 this step
            took = actChooseNextAction(p, r.context);
        }
        EXPECT_EQ(p->actState, r.stateAfter) << r.name;
        EXPECT_EQ(took, (r.stateAfter == ACT_ST_PRESS || (r.stateAfter == ACT_ST_DASH && r.context == 1)) ? 1 : 0)
            << r.name;
    }
}

// A side touch turns the body straight to the touch direction (the angle to
// the ball at the touch frame); motion 68 always pushes the ball back
// (-1024 plus the push beyond the cap), the others push 0 for the owner plus
// that overspeed term.
TEST_F(ActTurn, SideTouchesFaceTheTouchDirection)
{
    struct Row {
        const char *name;
        int32_t face;      // 256ths; the stick points along 0
        int32_t speed;
        float ahead, side; // the ball rolls along 0 from (ahead, side) at `speed`
        uint16_t motion;
        uint16_t sub;
        int32_t push;
    };
    const Row rows[] = {
        // The touch clips state their contact point where the foot meets
        // the ball (40 ahead of the body); the ball lies that far beyond it.
        {"71 group", 24, 4352, 65.0f, -20.0f, 71, 16, 0},
        {"71 group past the cap", 24, 4352, 85.0f, -20.0f, 71, 16, 54},
        {"72: the slower touch", 24, 2560, 85.0f, -20.0f, 72, 16, 0},
        {"67 group", -16, 2560, 105.0f, 20.0f, 67, 8, 0},
        {"67 group past the cap", -16, 4352, 86.0f, 20.0f, 67, 8, 25},
        {"68 pushes back", -16, 2560, 65.0f, 20.0f, 68, 8, -1024},
        {"68 pushes back, turned the other way", 16, 2560, 65.0f, 20.0f, 68, 8, -1024},
    };
    words[11] = ACT_TEST_WORD11_183CM;   // the clips' 40 ahead is a 183 cm body's
    for (const Row &r : rows) {
        auto chaser = matchState.padFocusId[1][0];   // the fixture's chaser, near: pressure level 4
        PlayerObject *p = turnedDribbler(r.face, r.speed, 0);
        matchState.padFocusId[1][0] = chaser;
        rolling(r.ahead, r.side, r.speed);
        matchState.curDirBits = 2;
        ASSERT_EQ(actChooseDribbleTurn(p), 1) << r.name;
        EXPECT_EQ(p->motion->motionId, r.motion) << r.name;
        EXPECT_EQ(p->actSub, r.sub) << r.name;
        EXPECT_EQ(p->act.touchPush, r.push) << r.name;
        int32_t k = ballPredIndex(actMotionFrames(8.0f, motTimeStep));
        EXPECT_EQ(p->facing, mtAngleTo(0.0f, 0.0f, ballObject.predX[k], ballObject.predZ[k])) << r.name;
        EXPECT_NE(p->facing, static_cast<uint16_t>(r.face * 256)) << r.name;
    }
}

namespace runOnSearch {
int32_t k = 0;        // the ball's 12-frame point
int32_t atBall = 0;   // searches of the opposing side there
void (*real)(int32_t, float, float, int32_t) = nullptr;
void spy(int32_t side, float x, float z, int32_t mode)
{
    if (side == 1 && x == ballObject.predX[k] && z == ballObject.predZ[k])
        atBall++;
    real(side, x, z, mode);
}
}  // namespace runOnSearch

// A run-on touch asks the blocked test (a search of the opposing side's
// nearest pair at the ball's point, which stays behind in the pair) only
// once it has measured a touch: a ball too high to touch at the contact
// frame ends the choice before any search.
TEST_F(ActTurn, RunOnTouchesSearchForABlockerOnlyForAMeasuredTouch)
{
    struct Row {
        const char *name;
        float high;        // predicted y past the 12-frame point
        int32_t searches;
    };
    const Row rows[] = {
        {"ball low: the touch is measured", -28.0f, 1},
        {"ball above the 192 mark at the contact frame", -400.0f, 0},
    };
    words[11] = ACT_TEST_WORD11_183CM;
    runOnSearch::real = mtTeamAi.nearestTwoToPoint;
    mtTeamAi.nearestTwoToPoint = runOnSearch::spy;
    for (const Row &r : rows) {
        // A stick turn of 50/256 at pace: past the quick turn, short of the
        // drag-backs and cuts, so the run-on touches decide.
        PlayerObject *p = turnedDribbler(-50, 5000, 0);
        words[10] = 80u << 17;   // skilled enough for the blocked test
        // The ball rolls on ahead of him at his pace, each frame's point
        // its own.
        lyingAhead(p, 80.0f);
        float a = static_cast<float>(p->facing) * 6.2831853f / 65536.0f;
        float v = 5000.0f / gameSettings.speedDivisor;
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            ballObject.predX[f] = std::cos(a) * (80.0f + v * static_cast<float>(f + 1));
            ballObject.predZ[f] = -std::sin(a) * (80.0f + v * static_cast<float>(f + 1));
        }
        p->ballAngle = p->facing;
        runOnSearch::k = ballPredIndex(actMotionFrames(12.0f, motTimeStep));
        for (int f = runOnSearch::k + 1; f < BALL_PRED_FRAMES; f++)
            ballObject.predY[f] = r.high;
        matchState.curDirBits = 2;
        runOnSearch::atBall = 0;
        actChooseDribbleTurn(p);
        EXPECT_EQ(runOnSearch::atBall, r.searches) << r.name;
    }
    mtTeamAi.nearestTwoToPoint = runOnSearch::real;
}

// The computer's turn toward the goal (no stick, the goal-turn bit) starts
// its first touch by pace: 211 above 6592 - 12 x tiredness, else 955 for an
// A1 value below 81 and 486 from 81.
TEST_F(ActTurn, GoalTurnPicksItsFirstTouchByPace)
{
    struct Row {
        const char *name;
        int32_t speed;
        uint8_t tiredness;
        uint32_t a1Raw;   // 88 scales to 80, 89 to 81
        uint16_t motion;
    };
    const Row rows[] = {
        {"just above the pace", 6593, 0, 89, 211},
        {"at the pace, A1 81", 6592, 0, 89, 486},
        {"at the pace, A1 80", 6592, 0, 88, 955},
        {"tiredness lowers the pace", 6500, 8, 88, 211},
        {"slow, A1 80", 4352, 0, 88, 955},
        {"slow, A1 81", 4352, 0, 89, 486},
    };
    for (const Row &r : rows) {
        PlayerObject *p = turnedDribbler(-48, r.speed, r.a1Raw);
        p->tiredness = r.tiredness;
        p->cpuCapable = 1;
        p->inputHeld = ACT_IN_MOD_B;
        lyingAhead(p, 80.0f);
        ASSERT_EQ(actChooseDribbleTurn(p), 1) << r.name;
        EXPECT_EQ(p->motion->motionId, r.motion) << r.name;
        EXPECT_EQ(p->actSub, 50) << r.name;
    }
}

// The step touch 59 (a sharp stick turn at pace by a skilled owner) does not
// accept a touch that needs him to slow by more than 4096: he slows by 1024
// and the touch is aimed at later frames with later clip starts (frames 12
// from clip 2, then 10 from clip 4) while he would still slow by 2560 or
// more; after both it is given up.
TEST_F(ActTurn, StepTouchRetriesLaterFrames)
{
    struct Row {
        const char *name;
        int32_t speed;
        float ahead;
        int32_t started;
        float clip;       // the step touch's clip start
        float frames;     // its contact frame count, in clip frames
        int32_t speedAfter;  // when nothing starts
    };
    const Row rows[] = {
        // Distances along the facing, from a body whose step-touch foot
        // meets the ball 40 ahead along the touch direction.
        {"no slow-down needed: clip 0 at 14", 5600, 126.0f, 1, 0.0f, 14.0f, 0},
        {"first retry: clip 2 at 12", 8000, 220.0f, 1, 2.0f, 12.0f, 0},
        {"second retry: clip 4 at 10", 6400, 115.0f, 1, 4.0f, 10.0f, 0},
        {"both retries too slow", 7200, 115.0f, 0, 0.0f, 0.0f, 6176},
    };
    for (const Row &r : rows) {
        PlayerObject *p = turnedDribbler(96, r.speed, 76);   // A1 60: no step-overs, no pressure level
        p->topSpeed = 9000;
        lyingAhead(p, r.ahead);
        matchState.curDirBits = 2;
        ASSERT_EQ(actChooseDribbleTurn(p), r.started) << r.name;
        if (!r.started) {
            EXPECT_EQ(p->actSub, 16) << r.name;
            EXPECT_EQ(p->speed, r.speedAfter) << r.name;
            continue;
        }
        EXPECT_EQ(p->motion->motionId, 59) << r.name;
        EXPECT_EQ(p->actSub, 69) << r.name;
        EXPECT_EQ(p->motion->time, r.clip) << r.name;
        EXPECT_EQ(p->act.touchFrame, actMotionFrames(r.frames, motTimeStep)) << r.name;
        EXPECT_LE(r.speed - p->speed, r.clip > 0.0f ? 1024 + 2559 : 4095) << r.name;
    }
}


// The second man's run at a free high ball (state 37): with his side's
// nearest already running at it and an opponent close to that man (B = 0)
// he goes only in the frame in which the touch count is exactly 16; with
// the nearest not yet running (B = 1) at any count.  A computer player needs
// level 2 or more.
TEST_F(ActTurn, SecondChallengeWaitsForTouchCount16)
{
    static MtCpuAiService cpu = {};
    cpu.opponentWithin = [](PlayerObject *, int32_t) { return 1; };
    mtCpuAiServiceSet(&cpu);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    uint8_t level = matchSetup.cpuLevel;
    struct Row {
        const char *name;
        uint8_t nearestState;
        int16_t touchCount;
        uint8_t level;
        int32_t fires;
    };
    const Row rows[] = {
        {"B 0 at 15", 37, 15, 2, 0},  {"B 0 at 16", 37, 16, 2, 1}, {"B 0 at 17", 37, 17, 2, 0},
        {"B 1 at 15", 7, 15, 2, 1},   {"level 1 computer", 7, 15, 1, 0},
    };
    for (const Row &r : rows) {
        PlayerObject *p = actor(6), *N = actor(7), *opp = actor(15);
        p->posX = -11000.0f;
        p->posZ = 0.0f;
        N->posX = -10900.0f;
        N->posZ = 0.0f;
        opp->posX = -10500.0f;
        opp->posZ = 0.0f;
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->cpuCapable = 1;
        p->playerDistSq[N->id] = 10000;
        N->actState = r.nearestState;
        matchState.padFocusId[0][0] = N->id;
        matchState.padFocusId[0][1] = p->id;
        matchState.padFocusId[1][0] = opp->id;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = opp->id;
        matchState.touchCount = r.touchCount;
        matchSetup.cpuLevel = r.level;
        rolling(-10000.0f, 0.0f, 2048);
        ballObject.contactKind = 3;
        ballObject.predY[0] = -300.0f;
        EXPECT_EQ(actTrySecondChallenge(p), r.fires) << r.name;
        EXPECT_EQ(p->actState, r.fires ? 37 : 7) << r.name;
    }
    matchSetup.cpuLevel = level;
    mtCpuAiServiceSet(nullptr);
}

// A computer player's press at a bumped ball holder comes down to one
// percent draw whose chance is divided by 20 at levels 0 and 1 and again
// for an outfield code of 9 or less (8-bit arithmetic).  The answer must
// match the draw of that chance over many seeds.
TEST_F(ActTurn, PressChanceByLevelAndPosition)
{
    words[6] = 100;   // finishing 100
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return words[w]; };
    mtFlowServiceSet(&flow);
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    uint8_t level = matchSetup.cpuLevel;
    PlayerObject *p = actor(6), *N = actor(7), *O = actor(15);
    // The pressing style is the active tactics slot's, left by the tests
    // before: the chance starts at finishing + 50 (style 0), 5 (style 2) or
    // finishing + 10.
    uint8_t style = mtActiveStrategy(p->team & 1).attack;
    int32_t col = style == 0 ? 0 : style == 2 ? 1 : 2;
    struct Row {
        uint8_t level, outfield;
        int16_t chance[3];
    };
    const Row rows[] = {
        {3, 10, {150, 5, 110}}, {4, 10, {200, 55, 160}}, {1, 10, {7, 0, 5}}, {0, 10, {7, 0, 5}},
        {2, 9, {7, 0, 5}},      {4, 9, {10, 2, 8}},      {1, 9, {0, 0, 0}},
    };
    for (const Row &r : rows) {
        matchSetup.cpuLevel = r.level;
        int32_t fired = 0;
        for (uint32_t seed = 1; seed <= 400; seed++) {
            p->actState = ACT_ST_RUN_TO_TARGET;
            p->cpuCapable = 1;
            p->stayFrames = 0;
            p->outfield = r.outfield;
            p->ballAngle = 0;
            N->ballAngle = 0x8000;
            O->posX = p->posX + 500.0f;
            O->posZ = p->posZ;
            O->bumped = 1;
            O->aiBehaviour = 0;
            matchState.padFocusId[0][0] = N->id;
            matchState.padFocusId[0][1] = p->id;
            matchState.ballOwnerId = O->id;
            matchState.lastTouchers[0] = O->id;
            matchState.pressGate = 8;
            mtRandomSeedSet(seed);
            int32_t want = mtRandomPercent(r.chance[col]);
            mtRandomSeedSet(seed);
            ASSERT_EQ(actDecideChallenge(p), want) << "level " << int{r.level} << " outfield " << int{r.outfield}
                                                   << " seed " << seed;
            fired += want;
        }
        EXPECT_EQ(fired > 0, r.chance[col] > 0);
    }
    matchSetup.cpuLevel = level;
    matchState.pressGate = 0;
}

// A player of the near-ball group who is not his side's second focus
// player joins the press at an owned ball (sub-state 0), and asked again while
// he presses he stays as he is: his state count is not counted on.
TEST_F(ActTurn, NearBallGroupJoinsThePressWithoutCountingOn)
{
    mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    PlayerObject *p = actor(6), *O = actor(15);
    p->actState = ACT_ST_RUN_TO_TARGET;
    p->actSub = 3;
    p->act.stateCount = 5;
    matchState.padFocusId[0][0] = 7;
    matchState.padFocusId[0][1] = 8;
    matchState.nearBallGroup[0][0] = p->id;
    matchState.ballOwnerId = O->id;
    matchState.lastTouchers[0] = O->id;
    matchState.keeperHoldsBall = 0;
    EXPECT_EQ(actDecideChallenge(p), 1);
    EXPECT_EQ(p->actState, 67);
    EXPECT_EQ(p->actSub, 0);
    p->actSub = 2;
    for (int frame = 0; frame < 3; frame++)
        EXPECT_EQ(actDecideChallenge(p), 1);
    EXPECT_EQ(p->actSub, 2);
    EXPECT_EQ(p->act.stateCount, 5);
    matchState.nearBallGroup[0][0] = 0;
}

}  // namespace

// The reverse on the spot (motion 35 for a full reverse) accepts a travel
// speed up to top speed + 512, less 128 for each point of tiredness (not the
// 12 of the run speeds). A fast runner behind a loose ball is refused the
// turn once tiredness lowers the cap below the speed the touch needs.
TEST_F(ActTurn, ReverseOnTheSpotCapFallsBy128PerTiredness)
{
    auto reverse = [](int32_t topSpeed, uint8_t tiredness) {
        PlayerObject *p = dribbler(7000);
        p->topSpeed = topSpeed;
        p->tiredness = tiredness;
        rolling(120.0f, 0.0f, 4096);
        matchState.ballOwnerId = 0;
        matchState.padFocusId[1][0] = 20;
        matchState.curDirBits = 8;
        return actChooseDribbleTurn(p);
    };
    ASSERT_EQ(reverse(8000, 0), 1);
    PlayerObject *p = actor(10);
    ASSERT_EQ(p->actSub, 96);
    ASSERT_EQ(p->motion->motionId, 35);
    const int32_t T = p->motionSpeed;   // the travel speed this touch needs
    for (uint8_t t : {0, 1, 2, 5}) {
        for (int32_t under : {0, 1}) {
            int32_t top = T - 512 + 128 * t - under;
            EXPECT_EQ(reverse(top, t), under ? 0 : 1) << "tiredness " << int(t) << " top " << top;
            EXPECT_EQ(p->actSub, under ? 16 : 96) << "tiredness " << int(t) << " top " << top;
            if (!under) {
                EXPECT_EQ(p->motionSpeed, T) << "tiredness " << int(t);
            }
        }
    }
}

namespace {

// The running side touch plays 37 when the touch goes to the side of his
// foot (mirrored to that side) and 36 off the other foot (mirrored away).
TEST_F(ActTurn, RunningSideTouchTakesItsMotionFromTheFoot)
{
    struct Row {
        int32_t face;    // the stick points along 0: face 16 turns right, 240 left
        uint32_t foot;
        uint16_t motion, sub;
        uint8_t mirror;
    };
    const Row rows[] = {
        {16, 0, 37, 25, 0},
        {16, 1, 36, 24, 1},
        {240, 0, 36, 24, 0},
        {240, 1, 37, 25, 1},
    };
    for (const Row &r : rows) {
        PlayerObject *p = turnedDribbler(r.face, 6800, 60);
        words[7] = r.foot << 21;
        lyingAhead(p, 40.0f);
        float a = static_cast<float>(p->facing) * 6.2831853f / 65536.0f;
        float v = 6800.0f / gameSettings.speedDivisor;
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            ballObject.predX[f] = std::cos(a) * (40.0f + v * static_cast<float>(f + 1));
            ballObject.predZ[f] = -std::sin(a) * (40.0f + v * static_cast<float>(f + 1));
        }
        matchState.curDirBits = 2;
        ASSERT_EQ(actStartRunningSideTouch(p), 1) << r.face << " foot " << r.foot;
        EXPECT_EQ(p->motion->motionId, r.motion) << r.face << " foot " << r.foot;
        EXPECT_EQ(p->actSub, r.sub) << r.face << " foot " << r.foot;
        EXPECT_EQ(p->motion->mirror, r.mirror) << r.face << " foot " << r.foot;
    }
}

// The bounce touch: a touch needing about the present pace is capped at
// 108/100 of the run speed; one needing much less (more than 2048 below the
// pace) is taken without the cap; one more than 4096 below it is refused.
TEST_F(ActTurn, BounceTouchCapsItsPaceAtTheRunSpeed)
{
    auto bounce = [this](int32_t speed, int32_t runSpeed) {
        PlayerObject *p = turnedDribbler(0, speed, 60);
        p->runSpeed = runSpeed;
        lyingAhead(p, 320.0f);
        for (int f = 0; f < BALL_PRED_FRAMES; f++)
            ballObject.predY[f] = -100.0f;   // between the two heights of the touch
        int32_t r = actStartBounceTouch(p, 0, 0, motTimeStep, 0);
        return r ? p->motionSpeed : -1;
    };
    int32_t T = bounce(4000, 20000);
    ASSERT_GT(T, 2048);
    ASSERT_LE(T, 4000 + 2048);
    int32_t least = (T * 100 + 107) / 108;   // the least run speed whose cap reaches T
    EXPECT_EQ(bounce(4000, least), T);
    EXPECT_EQ(bounce(4000, least - 1), -1);
    EXPECT_EQ(bounce(T + 2049, 1000), T) << "far below the pace the cap is not asked";
    EXPECT_EQ(bounce(T + 4097, 1000), -1) << "more than 4096 below the pace";
}

// The ball-strike turns take a fast loose ball only while it rises or falls
// at most 376 a frame, the vertical speed as it is: 376.5 is already too
// much.  Entering them averages the choice's playback rate with the base.
TEST_F(ActTurn, BallStrikeTurnsTakeALooseBallRisingAtMost376)
{
    for (float vs : {376.0f, -376.0f, 376.5f, -376.5f, 377.0f}) {
        SCOPED_TRACE(vs);
        PlayerObject *p = dribbler(3000);
        rolling(300.0f, 0.0f, 9000);
        ballObject.vertSpeed = vs;
        matchState.ballOwnerId = 0;
        dtn::Turn t{};
        t.p = p;
        t.h = actHeightCm(p);
        t.stick = true;
        t.d = 0;
        t.U = 60;            // the facing turned away; d lies along the ball
        p->facing = p->heading = 60 * 256;
        t.C = 262144;
        t.base = motTimeStep;
        t.e = motTimeStep * 2.0f;
        t.cap = 6000;
        dtn::pressureAndStrikeTurns(t);
        bool entered = t.e != motTimeStep * 2.0f;
        EXPECT_EQ(entered, std::fabs(vs) <= 376.0f);
    }
}

}  // namespace

// The quick turn (motion 634) of a quarter turn off the foot on the turn's
// side: the body turns toward the stick by at most 2366 and the touch is
// measured with the opposite mirror to the one it starts with.  The motion
// then drives the run itself, so the measured run speed shows only in
// whether the touch is accepted: for a player slower than 2048 a ball just
// inside the reach of one foot and beyond that of the other starts the turn
// or nothing.
TEST_F(ActTurn, QuickTurnTurnsTheBodyAtMost2366AndMeasuresWithTheOtherMirror)
{
    words[11] = ACT_TEST_WORD11_183CM;
    for (uint32_t dirBits : {1u, 4u}) {
        PlayerObject *p = turnedDribbler(0, 2048, 0);
        rolling(30.0f, 0.0f, 2048);
        matchState.curDirBits = dirBits;
        int32_t d = mtPadDirAngle(dirBits);
        int32_t Z = static_cast<uint16_t>(d - p->facing) <= 0x8000 ? 1 : 0;
        words[7] = static_cast<uint32_t>(Z) << 21;   // the foot on the turn's side
        int32_t n = actMotionFrames(8.0f, motTimeStep);
        uint16_t A = static_cast<uint16_t>(mtAngleTurnToward(d, p->facing, 2366));
        uint32_t step = actHeadingDiffDiv(p, A, n);
        ASSERT_EQ(actChooseDribbleTurn(p), 1) << dirBits;
        EXPECT_EQ(p->motion->motionId, 634) << dirBits;
        EXPECT_EQ(p->actSub, 213) << dirBits;
        EXPECT_EQ(p->motion->mirror, Z) << dirBits;
        EXPECT_EQ(p->turnStep, static_cast<uint16_t>(step)) << dirBits;
        EXPECT_EQ(p->act.touchFrame, n) << dirBits;
        EXPECT_EQ(p->targetFacing, static_cast<uint16_t>(d)) << dirBits;
        EXPECT_EQ(p->act.wantDir, static_cast<uint16_t>(d)) << dirBits;
        EXPECT_EQ(p->act.dribbleDir, 4 * 64) << dirBits;
    }

    // The run speed to the ball at the touch frame from the contact point
    // of 634 with body angle A and mirror m, for the ball `ahead` units on.
    const int32_t slow = 1500;
    auto runSpeedTo = [&](PlayerObject *p, int32_t d, float ahead, float side, int32_t m) {
        rolling(ahead, side, slow);
        int32_t n = actMotionFrames(8.0f, motTimeStep);
        int32_t k = ballPredIndex(n);
        mtMotionContactPoint(p, 634, 0, static_cast<uint16_t>(mtAngleTurnToward(d, p->facing, 2366)), m);
        int64_t sq = mtDistSq(static_cast<int32_t>(matchState.contactPointX),
                              static_cast<int32_t>(matchState.contactPointZ),
                              static_cast<int32_t>(ballObject.predX[k]), static_cast<int32_t>(ballObject.predZ[k]));
        int32_t D = static_cast<int32_t>(mtSqrt(static_cast<float>(sq)));
        return static_cast<int32_t>(static_cast<float>(D) * gameSettings.speedDivisor / static_cast<float>(n + 1));
    };
    const int32_t limit = std::min(3072, slow + 1024);
    for (uint32_t dirBits : {1u, 4u}) {
        for (bool otherFoot : {true, false}) {
            PlayerObject *p = turnedDribbler(0, slow, 0);
            matchState.curDirBits = dirBits;
            int32_t d = mtPadDirAngle(dirBits);
            int32_t Z = static_cast<uint16_t>(d - p->facing) <= 0x8000 ? 1 : 0;
            words[7] = static_cast<uint32_t>(Z) << 21;
            // A ball the measuring mirror (1 - Z when otherFoot) reaches and
            // the other does not.
            int32_t reach = otherFoot ? 1 - Z : Z, miss = 1 - reach;
            float ahead = -1.0f, side = 0.0f;
            for (float a = 0.0f; a < 120.0f && ahead < 0.0f; a += 1.0f)
                for (float s = -40.0f; s <= 40.0f && ahead < 0.0f; s += 2.0f)
                    if (runSpeedTo(p, d, a, s, reach) < limit && runSpeedTo(p, d, a, s, miss) >= limit) {
                        ahead = a;
                        side = s;
                    }
            ASSERT_GE(ahead, 0.0f) << dirBits << " " << otherFoot;
            rolling(ahead, side, slow);
            EXPECT_EQ(actChooseDribbleTurn(p), otherFoot ? 1 : 0) << dirBits << " at " << ahead << ", " << side;
            EXPECT_EQ(p->motion->motionId, otherFoot ? 634 : MOT_ID_RUN_WITH_BALL)
                << dirBits << " at " << ahead << ", " << side;
        }
    }
}

// The drag-back family is left out for a turn of 100 to 103 when the ball
// has an owner (below 100 always, from 104 never): a loose ball lying at the
// feet of a standing player is dragged back at such a turn, an owned one not.
TEST_F(ActTurn, DragBackForATurnJustUnder104OnlyOnALooseBall)
{
    struct Row {
        int32_t turn;   // 256ths from the facing to the stick
        bool loose;
        bool dragBack;
    };
    const Row rows[] = {
        {99, true, false}, {100, true, true}, {103, true, true}, {103, false, false}, {104, false, true},
    };
    for (const Row &r : rows) {
        PlayerObject *p = turnedDribbler(128 - r.turn, 0, 0);
        lyingAhead(p, 30.0f);
        if (r.loose)
            matchState.ballOwnerId = 0;
        matchState.curDirBits = 8;   // the stick along 128/256
        actChooseDribbleTurn(p);
        EXPECT_EQ(p->motion->motionId == 637, r.dragBack) << r.turn << (r.loose ? " loose" : " owned");
    }
}
