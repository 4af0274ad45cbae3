// The ball holder's button choice, the pass receiver search, taking the ball
// at the contact point, the loose-ball pursuit, the kick workers and the
// strike-ball state's frame on hand-placed players and balls.
#include <cmath>

#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/points.h"
#include "prg/match/ball/predict.h"
#include "prg/match/move/act_reach.h"
#include "prg/ai/team/nearest.h"

namespace {

int32_t s_inArea;   // the penalty-area answer of the test's computer AI service
int32_t testInArea(const PlayerObject *, int32_t) { return s_inArea; }
// A skilled passer: pass skill and kick power near the top of their scales.
uint32_t testSkilled(const PlayerObject *, int32_t w)
{
    return w == 3 ? 99u << 21 : w == 4 ? 99u : 0u;
}

class ActChoice : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        MtCpuAiService cpu = mtCpuAi;
        cpu.inPenaltyAreaOf = testInArea;
        mtCpuAiServiceSet(&cpu);
        s_inArea = 0;
        for (auto &o : actPadMatchOptions)
            o = PadMatchOptions{};
        still(0.0f, -28.0f, 0.0f);
        matchState.touchCount = 100;
    }
    void TearDown() override
    {
        for (auto &o : actPadMatchOptions)
            o = PadMatchOptions{};
        // The actor records outlive the test: leave nobody moving.
        for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = actor(id);
            p->velX = p->velY = p->velZ = 0.0f;
            p->speed = p->motionSpeed = 0;
        }
    }
    // A ball standing at (x, y, z) on every predicted frame.
    static void still(float x, float y, float z)
    {
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            ballObject.predX[f] = x;
            ballObject.predY[f] = y;
            ballObject.predZ[f] = z;
            ballObject.predSpeed[f] = 0;
            ballObject.predVert[f] = 0;
        }
        ballObject.posX = x;
        ballObject.posY = y;
        ballObject.posZ = z;
        ballObject.speed = 0;
        ballObject.vertSpeed = 0.0f;
    }
    static PlayerObject *human(int id, float x, float z)
    {
        PlayerObject *p = actor(id);
        p->posX = x;
        p->posZ = z;
        p->velX = p->velZ = 0.0f;
        p->cpuCapable = 0;
        p->padSlot = 0;
        p->facing = p->heading = 0;
        p->speed = 0;
        p->tiredness = 0;
        p->inputHeld = p->inputPressed = 0;
        p->actState = ACT_ST_FREE_RUN;
        return p;
    }
};

TEST_F(ActChoice, ButtonTable)
{
    struct Row {
        const char *name;
        uint32_t held, pressed;
        int32_t mayPlay;
        float x;          // player and ball x (side 0 attacks +x)
        uint8_t option1;
        bool cpu, owner;
        int32_t want;
    };
    const Row rows[] = {
        {"block beats a pressed shot", 0x8000, 0x40, 1, 0, 0, false, false, 255},
        {"pressed shot, attacking half", 0, 0x40, 1, 0, 0, false, false, 4},
        {"pressed shot, own half", 0, 0x40, 1, -2000, 0, false, false, 10},
        {"dash and B block the shot", 0x6000, 0x40, 1, 0, 0, false, true, 3},
        {"dash and B turn 0x200 into 255", 0x6200, 0x40, 1, 0, 0, false, false, 255},
        {"0x200 alone presses", 0x200, 0, 1, 0, 0, false, false, 15},
        {"pass outside the cross zone", 0, 0x10, 1, 0, 0, false, false, 8},
        {"pass in the cross zone", 0, 0x10, 1, 9300, 0, false, false, 9},
        {"pass half a unit into the cross zone", 0, 0x10, 1, 9241.5f, 0, false, false, 9},
        {"pass with ball and holder exactly at 9241", 0, 0x10, 1, 9241, 0, false, false, 8},
        {"pressed shot, half a unit into his own half", 0, 0x40, 1, -0.5f, 0, false, false, 10},
        {"option byte 1 at 3 passes", 0, 0x10, 1, 9300, 3, false, false, 8},
        {"option byte 1 at 4 passes", 0, 0x10, 1, 9300, 4, false, false, 8},
        {"a computer holder without contactBy crosses", 0, 0x10, 1, 0, 3, true, false, 9},
        {"nothing pressed", 0, 0, 1, 0, 0, false, false, 255},
    };
    for (const Row &r : rows) {
        PlayerObject *p = human(5, r.x, 0.0f);
        still(r.x, -28.0f, 0.0f);
        if (r.cpu) {
            p->cpuCapable = 1;
            p->padSlot = 8;
            p->act.contactBy = 0;
        }
        actPadMatchOptions[0].option[1] = r.option1;
        matchState.ballOwnerId = r.owner ? p->id : 0;
        p->inputHeld = r.held;
        p->inputPressed = r.pressed;
        EXPECT_EQ(actButtonActionChoice(p, r.mayPlay), r.want) << r.name;
        EXPECT_EQ(p->inputHeld, r.held) << r.name << ": the held word is restored";
    }
}

// The loft button with the ball gives 6, except for a loose ball of contact
// kind 1 last touched by the other side (or nobody): then the pass button
// decides, and with none pressed nothing is asked for.
TEST_F(ActChoice, LoftButtonLeavesALooseKindOneBallOfTheOtherSide)
{
    struct Row {
        uint16_t kind;
        uint8_t lastToucher, owner;
        int32_t want;
    };
    const Row rows[] = {{1, 255, 0, 255}, {1, 15, 0, 255}, {3, 255, 0, 6}, {1, 6, 0, 6}, {1, 255, 5, 6}};
    for (const Row &r : rows) {
        PlayerObject *p = human(5, 0.0f, 0.0f);
        still(0.0f, -28.0f, 0.0f);
        ballObject.contactKind = r.kind;
        matchState.lastTouchers[0] = r.lastToucher;
        matchState.ballOwnerId = r.owner;
        p->inputPressed = ACT_IN_LOFT;
        EXPECT_EQ(actButtonActionChoice(p, 1), r.want)
            << "kind " << r.kind << " last " << int(r.lastToucher) << " owner " << int(r.owner);
    }
    matchState.ballOwnerId = 0;
    matchState.lastTouchers[0] = 255;
}

// A computer player with nothing pressed takes the shot gate only when the
// shot test says shoot: a loose ball at his feet near the goal he attacks,
// nobody of his side nearer to it, facing and aiming at the goal.
TEST_F(ActChoice, ComputerShotGateFollowsTheShotTest)
{
    struct Row {
        const char *name;
        float x;          // player and ball x (side 0 attacks +x)
        uint8_t owner;    // ballOwnerId
        bool mateNearer;  // a team-mate stands nearer the ball
        int32_t want;
    };
    const Row rows[] = {
        {"loose ball near the goal: shoot", 11500, 0, false, 4},
        {"the ball has an owner", 11500, 14, false, 255},
        {"short of the shooting line", 9000, 0, false, 255},
        {"a team-mate is nearer the ball", 11500, 0, true, 255},
    };
    const uint8_t focus = matchState.padFocusId[0][0];
    for (const Row &r : rows) {
        PlayerObject *p = human(5, r.x, 0.0f);
        p->cpuCapable = 1;
        p->padSlot = 8;
        still(r.x, -28.0f, 0.0f);
        PlayerObject *mate = human(6, r.x - 3000.0f, 0.0f);
        human(12, 13000.0f, 0.0f);   // the opposing keeper on his line
        if (r.mateNearer)
            mate->posX = r.x;
        p->posX = r.mateNearer ? r.x - 200.0f : r.x;
        matchState.padFocusId[0][0] = static_cast<uint8_t>((r.mateNearer ? mate : p)->id);
        matchState.landingPubX = 0x7fff;
        matchState.ballOwnerId = r.owner;
        int32_t toGoal = mtAngleTo(ballObject.posX, ballObject.posZ, 13465.0f, 0.0f);
        p->ballAngle = p->aimDir = p->facing = static_cast<uint16_t>(toGoal);
        EXPECT_EQ(actButtonActionChoice(p, 1), r.want) << r.name;
    }
    matchState.ballOwnerId = 0;
    matchState.padFocusId[0][0] = focus;
}

TEST_F(ActChoice, HighBallPassButtonWithoutTheBall)
{
    PlayerObject *p = human(5, -10000.0f, 0.0f);
    still(-9000.0f, -1000.0f, 0.0f);
    p->inputPressed = 0x10;
    s_inArea = 1;
    EXPECT_EQ(actButtonActionChoice(p, 0), 10);
    EXPECT_EQ(p->actState, 1);
    s_inArea = 0;
    EXPECT_EQ(actButtonActionChoice(p, 0), 42);
    EXPECT_EQ(p->actState, 42);
    EXPECT_EQ(p->actSub, 0);
    // Beyond 3072 the high ball goes on to the held requests.
    p->actState = ACT_ST_FREE_RUN;
    still(-5000.0f, -1000.0f, 0.0f);
    EXPECT_EQ(actButtonActionChoice(p, 0), 255);
    EXPECT_EQ(p->actState, 1);
    // Half a unit above head reach is a high ball: the ball's height is not
    // truncated before it meets the limit.
    int32_t head = -160 * actHeightCm(p) / 180;
    still(-9000.0f, static_cast<float>(head) - 0.5f, 0.0f);
    EXPECT_EQ(actButtonActionChoice(p, 0), 42);
    // So is a low ball rising half a unit faster than 6016; at 6016 it is
    // low, and a pass press without the ball asks for nothing.
    for (float vs : {6016.0f, 6016.5f, -6016.5f}) {
        p->actState = ACT_ST_FREE_RUN;
        still(-9000.0f, -28.0f, 0.0f);
        ballObject.vertSpeed = vs;
        EXPECT_EQ(actButtonActionChoice(p, 0), vs == 6016.0f ? 255 : 42) << vs;
    }
}

// A human on the ball asks the stick requests only with option byte 4
// clear or the ball nearer than 640 (squared distance below 409600): with
// option bytes 2 and 4 set his deflected stick then asks for a pass (8).
TEST_F(ActChoice, StickRequestsOfAHumanOnTheBallEndAt640)
{
    struct Row {
        uint8_t o4;
        uint32_t ballDistSq;
        uint32_t pressed;
        int32_t want;
    } rows[] = {
        {1, 409599, 0, 8}, {1, 409600, 0, 255}, {0, 409600, 0x4000000u, 8}, {0, 409600, 0, 255},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.o4) << " " << r.ballDistSq << " " << r.pressed);
        actPadMatchOptions[0].option[2] = 1;
        actPadMatchOptions[0].option[4] = r.o4;
        PlayerObject *a = human(2, -8000.0f, 0.0f);
        still(-7950.0f, -28.0f, 0.0f);
        matchState.ballOwnerId = a->id;
        a->stickLevel = r.o4 ? 5 : 0;
        a->ballDistSq = r.ballDistSq;
        a->inputPressed = r.pressed;
        EXPECT_EQ(actButtonActionChoice(a, 1), r.want);
    }
    actPadMatchOptions[0].option[2] = actPadMatchOptions[0].option[4] = 0;
    matchState.ballOwnerId = 0;
}

// The kick button without the ball asks for the high-ball state 36 at a
// loose ball above head reach that is near now or at prediction frame 32; a
// human more than 1024 from a ball still below his jump reach asks for
// nothing.  Held dash then asks for state 3 while his side has the ball or
// from the sixteenth touch on.
TEST_F(ActChoice, KickAndDashButtonsWithoutTheBall)
{
    PlayerObject *probe = human(5, 0.0f, 0.0f);
    const float head = static_cast<float>(-160 * actHeightCm(probe) / 180);
    const float jump = static_cast<float>(-384 * actHeightCm(probe) / 183);
    struct Row {
        const char *name;
        uint32_t held, pressed;
        float x, x32, y;      // the ball now and at prediction frame 32; player at 0
        bool cpu;
        uint32_t ballDistSq;
        uint8_t owner, last, touches, state;
        int32_t want;
    };
    const Row rows[] = {
        {"high loose ball near", 0, 0x20, 1000, 1000, jump - 10, false, 0, 0, 255, 100, 1, 36},
        {"far now, near at frame 32", 0, 0x20, 3072, 1000, jump - 10, false, 0, 0, 255, 100, 1, 36},
        {"far now and at frame 32", 0, 0x20, 3072, 3072, jump - 10, false, 0, 0, 255, 100, 1, 255},
        {"at head reach", 0, 0x20, 1000, 1000, head, false, 0, 0, 255, 100, 1, 255},
        {"the ball has an owner", 0, 0x20, 1000, 1000, jump - 10, false, 0, 20, 20, 100, 1, 255},
        {"human far, ball below his jump", 0, 0x20, 1000, 1000, jump + 1, false, 1048577, 0, 255, 100, 1, 255},
        {"human at 1024, ball below his jump", 0, 0x20, 1000, 1000, jump + 1, false, 1048576, 0, 255, 100, 1, 36},
        {"human far, ball at his jump", 0, 0x20, 1000, 1000, jump, false, 1048577, 0, 255, 100, 1, 36},
        {"computer far, ball below his jump", 0, 0x20, 1000, 1000, jump + 1, true, 1048577, 0, 255, 100, 1, 36},
        {"dash, the other side owns", 0x2000, 0, 0, 0, -28, false, 0, 20, 20, 0, 1, 3},
        {"dash, his side touched last", 0x2000, 0, 0, 0, -28, false, 0, 0, 6, 0, 1, 3},
        {"dash, the sixteenth touch", 0x2000, 0, 0, 0, -28, false, 0, 0, 20, 16, 1, 3},
        {"dash, the fifteenth touch", 0x2000, 0, 0, 0, -28, false, 0, 0, 20, 15, 1, 255},
        {"dash while dashing", 0x2000, 0, 0, 0, -28, false, 0, 20, 20, 100, 3, 255},
    };
    for (const Row &r : rows) {
        PlayerObject *p = human(5, 0.0f, 0.0f);
        still(r.x, r.y, 0.0f);
        ballObject.predX[32] = r.x32;
        if (r.cpu) {
            p->cpuCapable = 1;
            p->padSlot = 8;
        }
        p->ballDistSq = r.ballDistSq;
        p->actState = r.state;
        p->inputHeld = r.held;
        p->inputPressed = r.pressed;
        matchState.ballOwnerId = r.owner;
        matchState.lastTouchers[0] = r.last;
        matchState.touchCount = r.touches;
        EXPECT_EQ(actButtonActionChoice(p, 0), r.want) << r.name;
        EXPECT_EQ(p->actState, r.want == 36 ? 36 : r.state) << r.name;
    }
    matchState.ballOwnerId = 0;
    matchState.lastTouchers[0] = 255;
    matchState.touchCount = 100;
}

// The tackle button without the ball at a low ball: state 13 within 2048
// of the ball (1024 after contact kinds 10, 11 and 15) while it is loose or
// the other side touched it last; else nothing.
TEST_F(ActChoice, TackleButtonAtALowBallByDistanceAndContactKind)
{
    struct Row {
        float x;
        uint16_t kind;
        uint8_t owner, last;
        int32_t want;
    };
    const Row rows[] = {
        {2048, 0, 0, 255, 13},  {2049, 0, 0, 255, 255}, {1024, 10, 0, 255, 13}, {1025, 10, 0, 255, 255},
        {1025, 11, 0, 255, 255}, {1025, 15, 0, 255, 255}, {1025, 12, 0, 255, 13}, {1000, 0, 20, 20, 13},
        {1000, 0, 6, 6, 255},
    };
    for (const Row &r : rows) {
        PlayerObject *p = human(5, 0.0f, 0.0f);
        still(r.x, -28.0f, 0.0f);
        ballObject.contactKind = r.kind;
        matchState.ballOwnerId = r.owner;
        matchState.lastTouchers[0] = r.last;
        p->inputPressed = ACT_IN_SLIDE;
        EXPECT_EQ(actButtonActionChoice(p, 0), r.want) << r.x << " kind " << r.kind << " owner " << int(r.owner);
        EXPECT_EQ(p->actState, r.want == 13 ? ACT_ST_SLIDE : ACT_ST_FREE_RUN) << r.x << " kind " << r.kind;
    }
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 0;
    matchState.lastTouchers[0] = 255;
}

TEST_F(ActChoice, PassReceiverRangeFollowsTheGauge)
{
    PlayerObject *a = human(2, -8000.0f, 0.0f);
    still(-8000.0f, -28.0f, 0.0f);
    PlayerObject *near = human(3, -5500.0f, 300.0f);
    PlayerObject *far = human(4, 8300.0f, 0.0f);
    near->actState = far->actState = ACT_ST_RUN_TO_TARGET;
    struct Row {
        uint8_t power, option1;
        uint8_t want;
    } rows[] = {{0, 0, 3}, {1, 0, 3}, {16, 0, 4}, {0, 1, 0}, {16, 4, 0}};
    for (const Row &r : rows) {
        a->act.power = r.power;
        actPadMatchOptions[0].option[1] = r.option1;
        EXPECT_EQ(actPassChooseReceiver(a, 0), r.want) << "power " << int(r.power) << " option " << int(r.option1);
    }
}

// While the gauge charges, a ball running out wide (beyond 8729 at frame 32)
// with the attack direction across him sends a passer past 4096 on the wing
// to the cross and anyone else to the first-time kick; both lines are
// compared unrounded, so half a unit past them counts.
TEST_F(ActChoice, ChargingPassOnAWideBallComparesUnroundedLines)
{
    struct Row {
        float   x, z32;
        uint8_t state;
    } rows[] = {{4096.5f, 8729.5f, ACT_ST_CROSS},
                {4096.0f, 8729.5f, ACT_ST_FIRST_TIME},
                {4096.5f, 8729.0f, ACT_ST_PASS}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "x " << r.x << " z at frame 32 " << r.z32);
        PlayerObject *a = human(2, r.x, 0.0f);
        a->aimDir = 0x4000;   // 64/256 off his facing
        still(r.x + 50.0f, -28.0f, 0.0f);
        ballObject.predZ[32] = r.z32;
        matchState.ballOwnerId = a->id;
        a->actState = ACT_ST_PASS;
        a->actSub = 1;
        a->act.power = 2;
        a->inputHeld = 0x10;
        actStatePass(a);
        EXPECT_EQ(a->actState, r.state);
    }
}

// A human's unaimed pass with no receiver (option byte 1 at 1 searches
// none), across the attack direction and out over the touchline: from past
// 4096 on the wing there is no pass (255), from 4096 itself he passes the
// ball along his direction.
TEST_F(ActChoice, UnaimedPassOverTheTouchlineFromTheWingIsNoPass)
{
    for (float x : {4096.5f, 4096.0f}) {
        SCOPED_TRACE(testing::Message() << "x " << x);
        PlayerObject *a = human(2, x, 0.0f);
        a->facing = a->heading = 0x4000;
        a->aimDir = 0;
        a->act.passDefaultDir = 0x4000;
        a->act.power = 10;   // range 11008
        a->act.kickKind = 0;
        a->act.passReceiver = 0;
        actPadMatchOptions[0].option[1] = 1;
        still(x + 50.0f, -28.0f, 0.0f);
        actPassChooseMotion(a);
        EXPECT_EQ(a->act.passReceiver, x > 4096.0f ? 255 : 0);
        EXPECT_EQ(a->act.kickKind == 4, x <= 4096.0f);
    }
}

// A fresh pass starts the gauge at 2 and each frame with the pass button
// held adds 1 (nothing else happens in those frames): fourteen fill it.
TEST_F(ActChoice, HoldingThePassButtonFillsTheGauge)
{
    PlayerObject *a = human(2, -8000.0f, 0.0f);
    still(-7950.0f, -28.0f, 0.0f);
    matchState.ballOwnerId = a->id;
    a->actState = ACT_ST_PASS;
    a->actSub = 0;
    a->inputHeld = 0x10;
    for (int frame = 1; frame <= 14; frame++) {
        a->inputPressed = frame == 1 ? 0x10 : 0;
        actStatePass(a);
        ASSERT_EQ(a->actState, 8) << frame;
        ASSERT_EQ(a->actSub, 1) << frame;
        EXPECT_EQ(a->act.power, 2 + frame) << frame;
    }
}

// A fresh pass takes the stick aim (kind 4, along the stick while it is
// deflected) when option byte 2 is on: byte 4 on asks for a deflected
// stick, byte 4 off for input bit 0x4000000. Byte 0 plays no part.
TEST_F(ActChoice, FreshPassTakesTheStickAimByOptionBytesTwoAndFour)
{
    struct Row {
        uint8_t o0, o2, o4;
        uint8_t stickLevel;
        bool    bit;
        bool    aimed;
    } rows[] = {
        {0, 1, 1, 5, false, true},  {0, 1, 1, 0, true, false}, {0, 1, 0, 0, true, true},
        {0, 1, 0, 5, false, false}, {1, 0, 0, 5, true, false}, {1, 0, 1, 5, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "bytes " << int(r.o0) << int(r.o2) << int(r.o4) << " stick "
                                        << int(r.stickLevel) << " bit " << r.bit);
        actPadMatchOptions[0].option[0] = r.o0;
        actPadMatchOptions[0].option[2] = r.o2;
        actPadMatchOptions[0].option[4] = r.o4;
        PlayerObject *a = human(2, -8000.0f, 0.0f);
        still(-7950.0f, -28.0f, 0.0f);
        matchState.ballOwnerId = a->id;
        a->stickLevel = r.stickLevel;
        a->stickAngle = 0x3000;
        a->actState = ACT_ST_PASS;
        a->actSub = 0;
        a->inputHeld = 0x10 | (r.bit ? 0x4000000u : 0u);
        a->inputPressed = 0x10;
        actStatePass(a);
        ASSERT_EQ(a->actState, ACT_ST_PASS);
        EXPECT_EQ(a->act.kickKind == 4, r.aimed);
        if (r.aimed) {
            EXPECT_EQ(a->act.passAim, r.stickLevel ? 0x3000 : 0);
        }
    }
    matchState.ballOwnerId = 0;
}

// Four frames of the pass button (gauge 6, range 7424) pick the team-mate
// about that far ahead, and the kick leaves toward his lead point within
// the direction error (2492 - 20 x pass skill) and the swerve of the lift.
TEST_F(ActChoice, TheGaugeRangeFindsTheReceiverAndTheBallGoesToHisLeadPoint)
{
    PlayerObject *a = human(2, -8000.0f, 0.0f);
    PlayerObject *b = human(3, -800.0f, 300.0f);
    b->actState = ACT_ST_RUN_TO_TARGET;
    still(-7950.0f, -28.0f, 0.0f);
    matchState.ballOwnerId = a->id;
    a->act.power = 6;
    ASSERT_EQ(actPassChooseReceiver(a, 0), b->id);
    a->act.passReceiver = b->id;
    uint16_t toLead = static_cast<uint16_t>(
        mtAngleTo(ballObject.predX[0], ballObject.predZ[0], a->act.passTargetX,
                  a->act.kickKind == 2 ? a->act.passTargetZ : b->posZ));
    EXPECT_GT(a->act.passTargetX, b->posX) << "the lead is ahead of him";
    actPassKick(a);
    EXPECT_GE(ballObject.speed, 10240);
    int32_t lift = static_cast<int32_t>(-ballObject.vertSpeed / 188.0f);
    int32_t swerve = ballObject.curveCount ? 2 * lift * 959 / ballObject.curveCount : 0;
    int32_t error = 2492 - 20 * actAbility(a, 3, 21, 40);
    EXPECT_LE(mtAngleDiff(ballObject.direction, toLead), error + swerve + 1)
        << "kind " << int(a->act.kickKind) << " lift " << lift << " tuning " << ballObject.curveCount;
}

// A flick off a fast run with the lowest flick level (-6 to -4 by its
// formula) is lifted at the floor of 15.
TEST_F(ActChoice, AFlickKickOffAFastRunIsLiftedAtLeastFifteen)
{
    PlayerObject *a = human(2, -8000.0f, 0.0f);
    still(-7950.0f, -28.0f, 0.0f);
    matchState.ballOwnerId = a->id;
    a->act.kickKind = 8;
    a->act.flickLevel = 1;
    a->act.passReceiver = 255;
    a->speed = a->motionSpeed = 4000;
    actPassKick(a);
    EXPECT_EQ(static_cast<int32_t>(-ballObject.vertSpeed / 188.0f), 15);
    EXPECT_EQ(ballObject.state, 1) << "a flick leaves in flight";
}

// A human's pass without a manual aim goes where he wants it: the analog
// stick while it is deflected (straight ahead to 3 here), else the direction
// bits (45 degrees to 4).
TEST_F(ActChoice, PassWithoutAnAimLooksForTheReceiverAlongTheStick)
{
    slot(0, 0, 0, 0);
    mtPadSlots[0].actor = 2;
    human(3, 5632.0f, 0.0f)->actState = ACT_ST_RUN_TO_TARGET;
    human(4, 3982.0f, -3982.0f)->actState = ACT_ST_RUN_TO_TARGET;
    matchState.curDirBits = 3;   // 0x2000
    for (uint8_t stick : {100, 0}) {
        PlayerObject *a = human(2, 0.0f, 0.0f);
        a->aimDir = 0;
        a->act.power = 4;   // range 5632
        a->act.kickKind = 0;
        matchPadInput[0].buttons[8] = stick;
        ASSERT_EQ(mtPlayerAimAngle(a), stick ? 0x0000 : 0x2000);
        a->actSub = 2;
        actPassChooseMotion(a);
        EXPECT_EQ(a->act.passReceiver, stick ? 3 : 4) << "stick " << int(stick);
    }
    matchPadInput[0].buttons[8] = 0;
    matchState.curDirBits = 0;
    mtPadSlots[0].actor = MT_NO_ACTOR;
}

// A lead pass to a receiver on the run across the passer's attack
// direction (t about 60/256) leads him 1536 on, unless he stands past 7705
// toward the goal: half a unit past it already is.
TEST_F(ActChoice, LeadPassStopsLeadingPast7705UnroundedX)
{
    struct Row {
        float rx;
        float targetX;
    } rows[] = {{7704.5f, 9240.0f}, {7705.5f, 7705.0f}};
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        actor(id)->posX = -9000.0f;
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "receiver x " << r.rx);
        PlayerObject *a = human(2, r.rx - 600.0f, -5600.0f);
        PlayerObject *b = human(3, r.rx, 0.0f);
        b->actState = ACT_ST_RUN_TO_TARGET;
        a->aimDir = b->facing = 0;
        a->facing = static_cast<uint16_t>(mtAngleTo(a->posX, a->posZ, b->posX, b->posZ));
        a->act.power = 4;   // range 5632, the receiver 5632 away
        still(a->posX, -28.0f, a->posZ);
        ASSERT_EQ(actPassChooseReceiver(a, a->facing), b->id);
        EXPECT_EQ(a->act.kickKind, 1);
        EXPECT_EQ(a->act.passTargetX, r.targetX);
    }
}

// A human's receiver search straight ahead with the gauge at 2 (range
// 3840): a candidate more than 1792 off the range is skipped; with the
// attack direction a quarter turn off (t = 64) the lofted lead pass (kind 2)
// reaches to (96 - t) x 128 = 4096, and a candidate within 2560 of the ball
// is sent for it (state 27, sub-state 64) instead of being chosen.
TEST_F(ActChoice, ReceiverChoiceByRangeKindAndNearness)
{
    struct Row {
        float    x;
        uint16_t aimDir;
        uint8_t  want, kind, state;
    } rows[] = {{5632.0f, 0, 3, 2, ACT_ST_RUN_TO_TARGET},      {5633.0f, 0, 0, 3, ACT_ST_RUN_TO_TARGET},
                {4095.0f, 0x4000, 3, 2, ACT_ST_RUN_TO_TARGET}, {4096.0f, 0x4000, 3, 1, ACT_ST_RUN_TO_TARGET},
                {2560.0f, 0x4000, 0, 3, ACT_ST_LOOSE_BALL},    {2561.0f, 0x4000, 3, 2, ACT_ST_RUN_TO_TARGET}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "x " << r.x << " aimDir " << r.aimDir);
        for (int id = 1; id <= MOT_SIDE0_LAST; id++)
            actor(id)->posX = -9000.0f;
        PlayerObject *a = human(2, 0.0f, 0.0f);
        a->aimDir = r.aimDir;
        a->act.power = 2;
        PlayerObject *b = human(3, r.x, 0.0f);
        b->actState = ACT_ST_RUN_TO_TARGET;
        b->actSub = 0;
        EXPECT_EQ(actPassChooseReceiver(a, 0), r.want);
        EXPECT_EQ(a->act.kickKind, r.kind);
        EXPECT_EQ(b->actState, r.state);
        EXPECT_EQ(b->actSub, r.state == ACT_ST_LOOSE_BALL ? 64 : 0);
    }
}

TEST_F(ActChoice, EqualScoresGoToTheLowerId)
{
    PlayerObject *a = human(2, -8000.0f, 0.0f);
    still(-8000.0f, -28.0f, 0.0f);
    human(6, -4000.0f, 400.0f)->actState = ACT_ST_RUN_TO_TARGET;
    human(4, -4000.0f, -400.0f)->actState = ACT_ST_RUN_TO_TARGET;
    a->act.power = 2;   // range 3840: both 4020 away
    EXPECT_EQ(actPassChooseReceiver(a, 0), 4);
}

TEST_F(ActChoice, PassLeavesTheFootTowardTheAim)
{
    PlayerObject *a = human(2, 0.0f, 0.0f);
    human(3, 2500.0f, 300.0f)->actState = ACT_ST_RUN_TO_TARGET;
    human(4, 2500.0f, -2500.0f)->actState = ACT_ST_RUN_TO_TARGET;
    matchState.ballOwnerId = a->id;
    matchState.lastTouchers[0] = a->id;
    a->act.kickKind = 4;
    a->act.power = 6;
    a->act.passAim = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 2500.0f, 300.0f));
    a->act.passReceiver = 0;
    actPassKick(a);
    EXPECT_EQ(matchState.kickOrigin, 21);
    EXPECT_EQ(ballObject.state, BALL_TOUCHED);
    EXPECT_LT(matchState.touchCount, 0);
    EXPECT_GE(ballObject.speed, 10240);
    EXPECT_LE(ballObject.speed, 40960);
    // The direction error of a pass is at most 2492 - 20 x passSkill either side.
    EXPECT_LE(mtAngleDiff(ballObject.direction, a->act.passAim), 2492 + 6144);
}

// The lift the pass kick hands the kick-speed search (left in kickLift)
// shows the range and the loft it asked for: with 0x4000 held the contact
// quality is 0, so a long lead pass (range 14336 in play) lifts 62..66 and
// never takes the lofted variant (33..37 for this passer); a full-gauge
// manual pass asks for range 14336 (lift 54..57, 59..62 at 16384) and a
// driven set-piece kick for 16384 (79..80, 72..73 at 14336).
TEST_F(ActChoice, PassKickRangeAndLoft)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = testSkilled;
    mtFlowServiceSet(&flow);
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++) {   // the opponents stand behind the passer
        actor(id)->posX = -13000.0f;
        actor(id)->posZ = static_cast<float>(400 * (id - 17));
    }
    struct Row {
        const char *name;
        uint8_t kind;
        uint32_t held;
        int32_t lo, hi;
    };
    const Row rows[] = {
        // The speed solver settles on the lift asked or one more.
        {"lead pass with 0x4000 held", 1, ACT_IN_MOD_B, 62, 67},
        {"manual pass at full gauge", 4, ACT_IN_MOD_B, 54, 58},
        {"driven set-piece kick", 5, ACT_IN_MOD_B, 79, 81},
    };
    for (const Row &r : rows) {
        for (int i = 0; i < 20; i++) {
            PlayerObject *a = human(2, -8000.0f, 0.0f);
            PlayerObject *b = human(3, 8000.0f, 0.0f);
            still(-7950.0f, -28.0f, 0.0f);
            a->inputHeld = r.held;
            a->act.kickKind = r.kind;
            a->act.power = 16;
            a->act.passAim = 0;
            a->act.passTargetX = b->posX;
            a->act.passTargetZ = 0.0f;
            a->act.passReceiver = r.kind == 1 ? b->id : 0;
            actPassKick(a);
            EXPECT_GE(matchState.kickLift, r.lo) << r.name;
            EXPECT_LE(matchState.kickLift, r.hi) << r.name;
        }
    }
    // Without 0x4000 the same lead pass is lofted now and then.
    int lofted = 0;
    for (int i = 0; i < 40; i++) {
        PlayerObject *a = human(2, -8000.0f, 0.0f);
        PlayerObject *b = human(3, 8000.0f, 0.0f);
        still(-7950.0f, -28.0f, 0.0f);
        a->act.kickKind = 1;
        a->act.power = 16;
        a->act.passTargetX = b->posX;
        a->act.passReceiver = b->id;
        actPassKick(a);
        lofted += matchState.kickLift <= 37;
    }
    EXPECT_GT(lofted, 0);
}

// A pass to a mate's feet searches for no range under 3584: a mate 1000
// or 3584 away gets the same kick from the same draws, one at 4500 another.
TEST_F(ActChoice, PassToAMateSearchesNoRangeUnder3584)
{
    const struct Row { float dist; bool same; } rows[] = {{3584.0f, true}, {1000.0f, true}, {4500.0f, false}};
    int32_t speed0 = 0, lift0 = 0;
    for (const Row &r : rows) {
        PlayerObject *a = human(2, -8000.0f, 0.0f);
        PlayerObject *b = human(3, -7950.0f + r.dist, 0.0f);
        still(-7950.0f, -28.0f, 0.0f);
        a->inputHeld = ACT_IN_MOD_B;
        a->act.kickKind = 1;
        a->act.power = 12;
        a->act.passAim = 0;
        a->act.passTargetX = b->posX;
        a->act.passTargetZ = 0.0f;
        a->act.passReceiver = b->id;
        mtRandomSeedSet(2468);
        actPassKick(a);
        if (r.dist == 3584.0f) {
            speed0 = ballObject.speed;
            lift0 = matchState.kickLift;
        }
        EXPECT_EQ(ballObject.speed == speed0 && matchState.kickLift == lift0, r.same) << "mate at " << r.dist;
    }
}

// The driven set-piece kick at full gauge (0x4000 held) searches range
// 16384: it asks lift 20 + 22937 / 384 + a draw of 2 (79 or 80), and the
// search over that range settles one above, so no draw lifts it under 80
// (a range of 16000 would ask 78).
TEST_F(ActChoice, DrivenSetPieceKickSearchesRange16384)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = testSkilled;
    mtFlowServiceSet(&flow);
    for (int id = MOT_SIDE1_FIRST; id < MOT_ACTOR_COUNT; id++) {   // the opponents stand behind the passer
        actor(id)->posX = -13000.0f;
        actor(id)->posZ = static_cast<float>(400 * (id - 17));
    }
    int asked79 = 0;
    for (uint32_t seed = 1; seed <= 8; seed++) {
        PlayerObject *a = human(2, -8000.0f, 0.0f);
        human(3, 8000.0f, 0.0f);
        still(-7950.0f, -28.0f, 0.0f);
        a->inputHeld = ACT_IN_MOD_B;
        a->act.kickKind = 5;
        a->act.power = 16;
        a->act.passTargetZ = 0.0f;
        a->act.passReceiver = 0;
        mtRandomSeedSet(seed);
        actPassKick(a);
        EXPECT_GE(matchState.kickLift, 80) << "seed " << seed;
        EXPECT_LE(matchState.kickLift, 81) << "seed " << seed;
        asked79 += matchState.kickLift == 80;
    }
    EXPECT_GT(asked79, 0);
}

// The kick-speed search flies the ball with the pass's own spin: whatever
// spin an earlier search left in the prediction scratch, the same draws
// give the same kick, for each kind that searches.
TEST_F(ActChoice, PassKickSearchesTheSpeedWithItsOwnSpin)
{
    for (uint8_t kind : {1, 2, 4, 5}) {
        int32_t speed[2] = {0, 0};
        for (int k = 0; k < 2; k++) {
            PlayerObject *a = human(2, -8000.0f, 0.0f);
            PlayerObject *b = human(3, 2000.0f, 0.0f);
            still(-7950.0f, -28.0f, 0.0f);
            a->act.kickKind = kind;
            a->act.power = 12;
            a->act.passAim = 0;
            a->act.passTargetX = b->posX;
            a->act.passTargetZ = 0.0f;
            a->act.passReceiver = kind == 1 ? b->id : 0;
            ballObject.scratch.spin = k == 0 ? 0 : -12000;
            mtRandomSeedSet(4321);
            actPassKick(a);
            speed[k] = ballObject.speed;
        }
        EXPECT_EQ(speed[0], speed[1]) << "kind " << int(kind);
    }
}

// A pass sends its receiver for the ball, except in the training drill
// (kind 0, variant 1) that stops the pass kick once the ball has left.
TEST_F(ActChoice, PassSendsTheReceiverOutsideTheStoppingDrill)
{
    const GameSettings saved = gameSettings;
    for (bool drill : {false, true}) {
        gameSettings.matchType = drill ? 5 : 1;
        gameSettings.trainingKind = 0;
        gameSettings.trainingVariant = 1;
        PlayerObject *a = human(2, -8000.0f, 0.0f);
        PlayerObject *b = human(3, -4000.0f, 0.0f);
        b->actState = ACT_ST_RUN_TO_TARGET;
        still(-7950.0f, -28.0f, 0.0f);
        a->act.kickKind = 0;
        a->act.power = 6;
        a->act.passReceiver = b->id;
        actPassKick(a);
        EXPECT_GE(ballObject.speed, 10240) << drill;
        EXPECT_EQ(b->actState, drill ? 7 : 27) << drill;
    }
    gameSettings = saved;
}

// The kick error grows with the amount and shrinks with the kicker's
// control: e = (k * a / 200 * 5) / 10 with k = (198 - control) / 2, and the
// spread is e plus one draw of e.
uint32_t s_control;
uint32_t testControl(const PlayerObject *, int32_t w) { return w == 5 ? s_control << 14 : 0u; }

TEST_F(ActChoice, KickSpreadFollowsControlAndAmount)
{
    MtFlowService flow = mtFlow;
    flow.abilityWord = testControl;
    mtFlowServiceSet(&flow);
    PlayerObject *p = human(5, 0.0f, 0.0f);
    const struct {
        uint32_t control;
        int32_t  a, e;
    } rows[] = {
        {0, 1000, 247},    // k 99
        {100, 1000, 122},  // control 100 scales to 100: k 49
        {100, 40, 4},
        {0, 0, 0},
    };
    for (const auto &r : rows) {
        s_control = r.control;
        for (uint32_t seed : {1u, 77u, 4321u}) {
            mtRandomSeedSet(seed);
            int32_t got = actKickSpread(p, r.a);
            mtRandomSeedSet(seed);
            EXPECT_EQ(got, r.e + mtRandom(r.e)) << r.control << " a " << r.a << " seed " << seed;
        }
    }
}

// The kick's extra speed: a random 3072-5119 under a near opponent unless
// the kicker touched the ball last; none for an owned ball, a kind 10, 11 or
// 15 contact, a dribbler or a team that did not play the ball last; else by
// the two held buttons.
TEST_F(ActChoice, KickBonusSpeedByPressureBallAndButtons)
{
    PlayerObject *p = human(5, 0.0f, 0.0f);
    PlayerObject *o = human(15, 0.0f, 0.0f);
    matchState.padFocusId[1][0] = 15;
    struct Row {
        const char *name;
        float opponentX;
        bool lastToucher;
        uint8_t owner;
        uint16_t kind;
        uint8_t state, notOnBall;
        uint32_t held;
        int32_t want;   // -1: 3072 + mtRandom(2048)
    };
    const uint32_t both = ACT_IN_MOD_B | ACT_IN_DASH;
    const Row rows[] = {
        {"opponent 255 away", 255.0f, false, 5, 10, ACT_ST_DRIBBLE, 1, 0, -1},
        {"opponent 256 away", 256.0f, false, 0, 0, ACT_ST_FREE_RUN, 0, both, 3072},
        {"near opponent, last toucher", 100.0f, true, 0, 0, ACT_ST_FREE_RUN, 0, ACT_IN_MOD_B, 2048},
        {"an owned ball", 1000.0f, false, 5, 0, ACT_ST_FREE_RUN, 0, both, 0},
        {"contact kind 10", 1000.0f, false, 0, 10, ACT_ST_FREE_RUN, 0, both, 0},
        {"contact kind 11", 1000.0f, false, 0, 11, ACT_ST_FREE_RUN, 0, both, 0},
        {"contact kind 15", 1000.0f, false, 0, 15, ACT_ST_FREE_RUN, 0, both, 0},
        {"contact kind 12", 1000.0f, false, 0, 12, ACT_ST_FREE_RUN, 0, both, 3072},
        {"a dribbler", 1000.0f, false, 0, 0, ACT_ST_DRIBBLE, 0, both, 0},
        {"the other team played last", 1000.0f, false, 0, 0, ACT_ST_FREE_RUN, 1, both, 0},
        {"dash button alone", 1000.0f, false, 0, 0, ACT_ST_FREE_RUN, 0, ACT_IN_DASH, 2048},
        {"no button", 1000.0f, false, 0, 0, ACT_ST_FREE_RUN, 0, 0, 0},
    };
    for (const Row &r : rows) {
        o->posX = r.opponentX;
        matchState.lastTouchers[0] = r.lastToucher ? 5 : 15;
        matchState.ballOwnerId = r.owner;
        ballObject.contactKind = r.kind;
        p->actState = r.state;
        matchState.sideDefending[p->team & 1] = r.notOnBall;
        p->inputHeld = r.held;
        mtRandomSeedSet(77);
        int32_t got = actKickBonusSpeed(p);
        mtRandomSeedSet(77);
        EXPECT_EQ(got, r.want < 0 ? 3072 + mtRandom(2048) : r.want) << r.name;
    }
    matchState.ballOwnerId = 0;
    matchState.sideDefending[0] = matchState.sideDefending[1] = 0;
    ballObject.contactKind = 0;
}

// A kick whose window sits off to one side of the facing (222's lies 6144
// to his right) mirrors the window with the motion: the clamp leaves the
// ball on opposite sides of the facing for a mirrored and a plain kick.
TEST_F(ActChoice, ClampedKickWindowFollowsTheMirror)
{
    PlayerObject *p = human(5, 0.0f, 0.0f);
    const int32_t F = 0x1000;
    const struct {
        uint8_t mirror;
        int32_t dir, want;
    } rows[] = {
        {0, F + 0x4000, F},
        {1, F + 0x4000, F + 0x3000},
        {0, F - 0x4000, F - 0x3000},
        {1, F - 0x4000, F},
    };
    for (const auto &r : rows) {
        motStart(p->motion.get(), 222, 0.0f);
        p->motion->mirror = r.mirror;
        p->facing = F;
        EXPECT_EQ(actClampKickDirection(p, r.dir), static_cast<uint16_t>(r.want))
            << "mirror " << int{r.mirror} << " dir " << r.dir;
    }
}

TEST_F(ActChoice, KickWorkerBounds)
{
    PlayerObject *p = human(5, 0.0f, 0.0f);
    motStart(p->motion.get(), 9, 0.0f);
    EXPECT_EQ(actMinKickSpeed(p, 100), 22528);
    motStart(p->motion.get(), 210, 0.0f);
    EXPECT_EQ(actMinKickSpeed(p, 100), 17408);
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    EXPECT_EQ(actMinKickSpeed(p, 20000), 20000);
    EXPECT_EQ(actMinKickSpeed(p, 100), 12288);

    // The pending-kick shortcut never kicks slower than 6144.
    p->actPending = ACT_ST_LOFT;
    ballObject.speed = 0;
    EXPECT_EQ(actStrikePendingKick(p, 0), 1);
    EXPECT_GE(ballObject.speed, 6144);
    EXPECT_EQ(p->actPending, 24);
    p->actPending = ACT_ST_KICK;
    EXPECT_EQ(actStrikePendingKick(p, 0), 0);

    // A miskicked launch on a dropping ball never lifts below -48.
    for (int i = 0; i < 40; i++) {
        still(0.0f, -28.0f, 0.0f);
        ballObject.vertSpeed = 400.0f;
        actLaunchBall(p, 0, 20000, 90, 10);
        EXPECT_LE(ballObject.vertSpeed, 48.0f * 188.0f + 1.0f);
    }

    // Curve amounts stay within 429..947.
    for (int i = 0; i < 200; i++) {
        int32_t c = actCurveAmount(p);
        EXPECT_GE(c, 429);
        EXPECT_LE(c, 947);
    }
}

// Only a lift of 32 or more over its limit miskicks, and only an outfield
// player's miskick leaves the ball loose with the miskick contact.
TEST_F(ActChoice, AMiskickLeavesTheBallLooseOnlyOffAnOutfieldPlayer)
{
    struct Row {
        const char *name;
        uint8_t outfield;
        int32_t lift, liftLimit;
        bool loose;
    } rows[] = {
        {"outfield miskick", 5, 90, 10, true},
        {"keeper miskick", 0, 90, 10, false},
        {"lift below 32", 5, 31, 10, false},
        {"lift at its limit", 5, 90, 90, false},
    };
    PlayerObject *p = human(5, 0.0f, 0.0f);
    for (const Row &r : rows) {
        still(0.0f, -28.0f, 0.0f);
        p->outfield = r.outfield;
        matchState.touchCount = 0;
        matchState.ballOwnerId = 0;
        actLaunchBall(p, 0, 20000, r.lift, r.liftLimit);
        if (r.loose) {
            EXPECT_EQ(matchState.ballOwnerId, 0) << r.name;
            EXPECT_EQ(ballObject.contactKind, 11) << r.name;
            EXPECT_LE(matchState.touchCount, -8) << r.name;
            EXPECT_GE(matchState.touchCount, -11) << r.name;
        } else {
            EXPECT_EQ(matchState.ballOwnerId, p->id) << r.name;
            EXPECT_EQ(ballObject.contactKind, 5) << r.name;
            EXPECT_EQ(matchState.touchCount, -4) << r.name;
        }
    }
}

TEST_F(ActChoice, ClearanceStaysWithinItsSpeeds)
{
    PlayerObject *p = human(5, -12000.0f, 0.0f);
    motStart(p->motion.get(), 10, 16.0f);
    for (int i = 0; i < 30; i++) {
        still(-11950.0f, -28.0f, 0.0f);
        p->act.ftKickDir = 0;
        p->act.ftStartFacing = 0;
        p->act.ftStartSpeed = 0;
        p->act.ftClearBehind = i & 1;
        p->act.ftKickTuning = 256;
        p->speed = i * 300;
        actClearanceKick(p);
        EXPECT_GE(ballObject.speed, 10240);
        EXPECT_LE(ballObject.speed, 40960);
    }
}

TEST_F(ActChoice, PositionClasses)
{
    PlayerObject *p = actor(5);
    const uint8_t want[10] = {1, 0, 0, 1, 2, 2, 2, 1, 0, 1};
    for (uint8_t code = 0; code < 10; code++) {
        p->positionCode = code;
        EXPECT_EQ(actPositionClass(p), want[code]) << int(code);
    }
    p->positionCode = 1;
    p->tacticRole = 3;
    EXPECT_EQ(actPositionClassOrTactic(p, 0x100), 0) << "only the low byte selects the tactic";
    EXPECT_EQ(actPositionClassOrTactic(p, 1), 1);
    p->tacticRole = 2;
    EXPECT_EQ(actPositionClassOrTactic(p, 1), 2);
    p->tacticSettings[4] = 7;
    EXPECT_EQ(actPlayerFlagSet(p, 0x104), 1);
    EXPECT_EQ(actPlayerFlagSet(p, 5), 0);
    EXPECT_EQ(actPlayerFlagSet(p, 40), 0) << "an entry past the nine bytes reads as clear";
}

TEST_F(ActChoice, TakingTheBallAtTheContactPoint)
{
    // Actor 9: the touch poses his body, and the pose outlives the test.
    PlayerObject *p = human(9, 0.0f, 0.0f);
    struct Row {
        const char *name;
        uint16_t motion;
        float dx, dy;
        bool opponentNearer;
        int32_t want;
        uint8_t chaser = 15;   // the other side's nearest to the ball
        float dz = 0.0f;
    };
    const Row rows[] = {
        {"Q equal to 2304 accepted", 0, 48.0f, 0.0f, false, 1},
        {"just beyond 2304", 0, 49.0f, 0.0f, false, 0},
        {"2305 beyond 2304", 0, 48.0f, 0.0f, false, 0, 15, 1.0f},
        {"wide motion reaches 4356", 256, 66.0f, 0.0f, false, 1},
        {"wide motion beyond 4356", 256, 67.0f, 0.0f, false, 0},
        {"wide motion, 4357 beyond 4356", 256, 66.0f, 0.0f, false, 0, 15, 1.0f},
        {"an opponent nearer: 1600", 256, 41.0f, 0.0f, true, 0},
        {"an opponent nearer: 40 taken", 256, 40.0f, 0.0f, true, 1},
        {"nearer, but not his side's chaser: 4356", 256, 41.0f, 0.0f, true, 1, 16},
        {"the chaser nearer, another opponent away: 1600", 256, 41.0f, 0.0f, false, 0, 16},
        {"contactY - 128 passes", 0, 0.0f, -128.0f, false, 1},
        {"higher is refused", 0, 0.0f, -129.0f, false, 0},
    };
    for (const Row &r : rows) {
        motStart(p->motion.get(), r.motion, 0.0f);
        mtMotionContactPoint(p, r.motion, 0, p->facing, 0);
        float cx = matchState.contactPointX, cy = matchState.contactPointY, cz = matchState.contactPointZ;
        still(cx + r.dx, cy + r.dy, cz + r.dz);
        PlayerObject *o = actor(15);
        o->posX = r.opponentNearer ? cx + r.dx : 5000.0f;
        o->posZ = r.opponentNearer ? cz : 5000.0f;
        PlayerObject *o2 = actor(16);
        o2->posX = r.chaser == 16 && !r.opponentNearer ? cx + r.dx : 5000.0f;
        o2->posZ = r.chaser == 16 && !r.opponentNearer ? cz : -5000.0f;
        matchState.padFocusId[1][0] = r.chaser;
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
        EXPECT_EQ(actBallAtContactPoint(p, 0), r.want) << r.name;
    }
}

// Beyond the goal line's x the take narrows to 1600; the ball's x counts
// with its fraction, so a ball 13465.5 out is beyond it.
TEST_F(ActChoice, TakingTheBallNarrowsBeyondTheGoalLinesX)
{
    PlayerObject *p = human(9, 0.0f, 0.0f);
    const struct {
        float ballX;
        int32_t want;
    } rows[] = {{13465.0f, 1}, {13465.5f, 0}, {-13465.5f, 0}};
    PlayerObject *o = actor(15);
    o->posX = o->posZ = 5000.0f;
    matchState.padFocusId[1][0] = 15;
    for (const auto &r : rows) {
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->posX = 0.0f;
        mtMotionContactPoint(p, MOT_ID_REST, 0, p->facing, 0);
        // The ball 41.25 along x from the contact point: Q above 1600, within 2304.
        float off = matchState.contactPointX + 41.25f;
        p->posX = r.ballX - off;
        mtMotionContactPoint(p, MOT_ID_REST, 0, p->facing, 0);
        still(r.ballX, matchState.contactPointY, matchState.contactPointZ);
        matchState.ballOwnerId = 0;
        matchState.ballHolderId = 0;
        EXPECT_EQ(actBallAtContactPoint(p, 0), r.want) << "ball x " << r.ballX;
    }
}

// A keeper sent after a loose ball steps toward his approach point, which
// the keeper's positioning writes over the ball's point, unless his input
// holds bit 0x800; then he steps toward the ball's point.
TEST_F(ActChoice, KeeperGoesTowardHisApproachPoint)
{
    MtKeeperService gk = mtKeeper;
    gk.positionTarget = [](PlayerObject *, int32_t, int32_t) { actReachPointSet(-8000.0f, 0.0f, 6000.0f); };
    mtKeeperServiceSet(&gk);
    for (bool held : {false, true}) {
        PlayerObject *k = actor(1);
        k->posX = -12000.0f;
        k->posZ = 0.0f;
        k->outfield = 0;
        k->stayFrames = 0;
        k->inputHeld = held ? 0x800 : 0;
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        actReachPointSet(-6000.0f, 0.0f, 0.0f);
        EXPECT_EQ(actGoForLooseBall(k), 1) << held;
        EXPECT_EQ(k->actState, ACT_ST_GK_READY) << held;
        float x = held ? -6000.0f : -8000.0f, z = held ? 0.0f : 6000.0f;
        EXPECT_EQ(k->act.steerDir, uint16_t(mtAngleTo(-12000.0f, 0.0f, x, z))) << held;
    }
    mtKeeperServiceSet(nullptr);
}

TEST_F(ActChoice, LooseBallPursuit)
{
    PlayerObject *p = human(5, 0.0f, 0.0f);
    still(800.0f, -28.0f, 0.0f);
    p->outfield = 3;
    matchState.ballOwnerId = 0;
    EXPECT_EQ(actGoForLooseBall(p), 1);
    EXPECT_EQ(p->actState, 27);
    matchState.ballOwnerId = 15;
    matchState.lastTouchers[0] = 15;
    EXPECT_EQ(actGoForLooseBall(p), 1);
    EXPECT_EQ(p->actState, 15);

    // The late pursuit waits for the committed part and needs a recoverAt.
    p->actState = ACT_ST_STRIKE;
    motStart(p->motion.get(), MOT_ID_STRIKE_ALONG_RUN, 0.0f);
    p->motion->record.recoverAt = 0;
    p->motion->time = 40.0f;
    EXPECT_EQ(actGoForLooseBallLate(p), 0);
    p->motion->record.recoverAt = 10;
    p->motion->time = 20.0f;
    EXPECT_EQ(actGoForLooseBallLate(p), 0);
    EXPECT_EQ(p->actState, 14);
    p->motion->time = 20.5f;
    EXPECT_EQ(actGoForLooseBallLate(p), 1);
}

TEST_F(ActChoice, UnlistedStrikeSubStatesOnlyPlayTheMotion)
{
    for (uint16_t sub : {9, 22, 100}) {
        PlayerObject *p = human(5, 0.0f, 0.0f);
        still(3000.0f, -28.0f, 0.0f);
        motStart(p->motion.get(), MOT_ID_STRIKE_ALONG_RUN, 0.0f);
        p->actState = ACT_ST_STRIKE;
        p->actSub = sub;
        p->actPending = ACT_NO_STATE;
        float t0 = p->motion->time;
        actStateStrikeBall(p);
        EXPECT_EQ(p->actState, 14) << sub;
        EXPECT_EQ(p->actSub, sub);
        EXPECT_GT(p->motion->time, t0) << "the motion plays";
        EXPECT_EQ(ballObject.speed, 0) << "no strike";
    }
}

TEST_F(ActChoice, FirstTimeKickEndsWhenTheBallLeavesTheField)
{
    PlayerObject *p = human(5, 13000.0f, 0.0f);
    p->outfield = 3;
    still(13800.0f, -28.0f, 0.0f);
    p->actState = ACT_ST_FIRST_TIME;
    p->actSub = 0;
    actStateFirstTime(p);
    EXPECT_EQ(p->actState, 24);
    EXPECT_EQ(p->actSub, 0);
}

// The first-time kicks correct their course only before the clip's key
// frame (20 here), not up to twice it: with the ball off the field, a course
// check sends the kicker after the loose ball, so he leaves the kick before
// the key frame and plays it on after it.  The
// volley asks for the next ball play only after its clip's recover time (30
// here), seen through the chaser search the forward player's choice runs.
int32_t s_chaserSearches;
void countChaserSearch(int32_t side, float, float, int32_t)
{
    s_chaserSearches++;
    matchState.sideChasers[side][0] = 23;   // nobody: the choice stops there
}

TEST_F(ActChoice, FirstTimeKicksCheckTheirCourseOnlyBeforeTheKeyFrame)
{
    struct Row {
        uint16_t sub;
        float    time;   // the clip time after the step's drive
        bool     leaves;
    } rows[] = {{2, 16.0f, true},  {2, 24.0f, false}, {2, 28.0f, false}, {3, 16.0f, true}, {3, 24.0f, false},
                {3, 28.0f, false}, {6, 16.0f, true},  {6, 24.0f, false}, {6, 28.0f, false}};
    for (const Row &r : rows) {
        PlayerObject *p = human(5, 13000.0f, 0.0f);
        p->outfield = 3;
        still(13800.0f, -28.0f, 0.0f);
        matchState.ballOwnerId = 0;
        motStart(p->motion.get(), 519, 0.0f);
        p->motion->record.keyFrame = 10;
        p->motion->record.recoverAt = 15;
        p->motion->rate = 1.0f;
        p->motion->time = r.time - 1.0f;
        p->actState = ACT_ST_FIRST_TIME;
        p->actSub = r.sub;
        actStateFirstTime(p);
        EXPECT_EQ(p->actState != ACT_ST_FIRST_TIME, r.leaves) << "sub " << r.sub << " time " << r.time;
    }

    MtTeamAiService ai = mtTeamAi;
    ai.nearestTwoToPoint = countChaserSearch;
    mtTeamAiServiceSet(&ai);
    for (float time : {24.0f, 30.0f, 32.0f, 40.0f, 60.0f}) {
        PlayerObject *p = human(5, 2000.0f, 0.0f);
        p->outfield = 3;
        still(9000.0f, -28.0f, 0.0f);
        ballObject.contactKind = 0;
        matchState.ballOwnerId = 0;
        motStart(p->motion.get(), 519, 0.0f);
        p->motion->record.keyFrame = 10;
        p->motion->record.recoverAt = 15;
        p->motion->rate = 1.0f;
        p->motion->time = time - 1.0f;
        p->actState = ACT_ST_FIRST_TIME;
        p->actSub = 7;
        s_chaserSearches = 0;
        actStateFirstTime(p);
        EXPECT_EQ(s_chaserSearches > 0, time > 30.0f) << "time " << time;
    }
    mtTeamAiServiceSet(nullptr);
}

TEST_F(ActChoice, EmergencyClearanceAimsBehindTheGoalLine)
{
    // Under the quiet lane search and the team AI's chaser search (the free
    // lane looks for players placed on the line, not for the kicker's wider
    // lane opponents, so the kicker beside the line does not turn it).
    MtTeamAiService ai = {};
    ai.findChasers = [](int32_t side, float x, float z, int32_t dir, int32_t tol, uint32_t lim) {
        aiFindChasers(side, x, z, dir, tol, lim);
    };
    for (int withAi = 0; withAi < 2; withAi++)
    for (float z : {-900.0f, -200.0f, 0.0f, 300.0f, 1200.0f}) {
        mtTeamAiServiceSet(withAi ? &ai : nullptr);
        PlayerObject *p = human(5, -12000.0f, z);
        p->outfield = 3;
        p->facing = 0x8000;   // toward his own goal
        p->actState = ACT_ST_FIRST_TIME;
        p->act.ftStartSpeed = 6400;
        p->act.ftClearBehind = 0;
        still(-11900.0f, -28.0f, 1200.0f);
        matchState.ballOwnerId = 0;
        matchState.touchCount = 10;
        PlayerObject *o = actor(20);   // the opposing chaser close by
        o->posX = -11800.0f;
        o->posZ = z;
        o->actState = ACT_ST_LOOSE_BALL;
        matchState.padFocusId[1][0] = o->id;
        uint16_t g = actFirstTimeKickDir(p);
        ASSERT_EQ(p->act.ftClearBehind, 1) << z;
        // The line from the player along g crosses x = -15513 with |z| of 1536 or more.
        float dx = -15513.0f - p->posX;
        float t = dx / static_cast<float>(mtCosMul(g, 65536)) * 65536.0f;
        float zc = p->posZ + t * static_cast<float>(mtSinMul(g, 65536)) / 65536.0f;
        EXPECT_GE(std::abs(zc), 1536.0f - 64.0f) << z << " ai " << withAi;
    }
    mtTeamAiServiceSet(nullptr);
}

// The emergency clearance behind the goal line takes a fast start (5888),
// a fresh touch (48 frames at most) and his aim turned 104/256 or more from
// his facing; one step short of any of them it is not chosen.
TEST_F(ActChoice, EmergencyClearanceOnlyAtItsSpeedTouchAndTurnEdges)
{
    struct Row {
        int32_t B, startSpeed;
        int16_t touchCount;
        int32_t want;
    };
    const Row rows[] = {
        {128, 6400, 10, 1}, {104, 6400, 10, 1}, {103, 6400, 10, 0},
        {128, 5888, 48, 1}, {128, 5887, 10, 0}, {128, 6400, 49, 0},
    };
    for (const Row &r : rows) {
        PlayerObject *p = human(5, -12000.0f, 300.0f);
        p->outfield = 3;
        p->facing = 0x8000;   // toward his own goal
        p->aimDir = static_cast<uint16_t>(p->facing + r.B * 256 + (r.B < 128 ? 128 : 0));
        p->actState = ACT_ST_FIRST_TIME;
        p->act.ftStartSpeed = r.startSpeed;
        p->act.ftClearBehind = 0;
        still(-11900.0f, -28.0f, 1200.0f);
        matchState.ballOwnerId = 0;
        matchState.touchCount = r.touchCount;
        PlayerObject *o = actor(20);   // the opposing chaser close by
        o->posX = -11800.0f;
        o->posZ = 300.0f;
        o->actState = ACT_ST_LOOSE_BALL;
        matchState.padFocusId[1][0] = o->id;
        ASSERT_EQ(mtAngleDiff8(p->facing, p->aimDir), r.B);
        actFirstTimeKickDir(p);
        EXPECT_EQ(p->act.ftClearBehind, r.want) << r.B << " " << r.startSpeed << " " << r.touchCount;
    }
}

// The lane test: the other side's first chaser in the player's aim and ball
// direction meets the ball's point of frame 12 within 768 units, moved 12
// frames along his velocity.
TEST_F(ActChoice, OpponentCutsTheLaneWithin768OfTheBallTwelveFramesOn)
{
    struct Row {
        float qx, qz, qvx;     // the chaser's place and x velocity
        int32_t aimOff, ballOff;   // the player's aim and ball angle off the line to him
        int32_t want;
    } rows[] = {
        {2300.0f, 0.0f, 0.0f, 0, 0, 1},
        {2300.0f, 700.0f, 0.0f, 0, 0, 1},         // 761 from the ball's point
        {2300.0f, 720.0f, 0.0f, 0, 0, 0},         // 780 from it
        {2300.0f, 0.0f, 40.0f, 0, 0, 0},          // runs 480 past it in 12 frames
        {1000.0f, 0.0f, 50.0f, 0, 0, 1},          // runs onto it
        {2300.0f, 0.0f, 0.0f, 32 * 256, 16 * 256, 1},    // the aim 32/256 off him
        {2300.0f, 0.0f, 0.0f, 33 * 256, 17 * 256, 0},    // 33/256 off (16 off the ball's angle)
        {2300.0f, 0.0f, 0.0f, 17 * 256, 33 * 256, 0},    // the ball's angle 33/256 off him
        {2300.0f, 0.0f, 0.0f, 17 * 256, -17 * 256, 0},   // each 17 off him, 34 apart
    };
    PlayerObject *p = human(5, 0.0f, 0.0f);
    PlayerObject *q = human(20, 0.0f, 0.0f);
    still(2000.0f, -28.0f, 0.0f);
    matchState.padFocusId[1][0] = q->id;
    for (const Row &r : rows) {
        q->posX = r.qx;
        q->posZ = r.qz;
        q->velX = r.qvx;
        int32_t d = mtAngleTo(p->posX, p->posZ, q->posX, q->posZ);
        p->aimDir = static_cast<uint16_t>(d + r.aimOff);
        p->ballAngle = static_cast<uint16_t>(d + r.ballOff);
        EXPECT_EQ(actOpponentCutsLane(p), r.want) << r.qx << " " << r.qz << " " << r.qvx << " " << r.aimOff << " "
                                                  << r.ballOff;
    }
}

// With the lane cut, a kicker within 256 of his own goal line (strictly)
// whose aim is near his facing clears toward the touchline from nine tenths
// of his x; on the 256 line itself he clears from his own x moved by a draw.
TEST_F(ActChoice, AClearanceFromNearTheOwnGoalLineStartsAtNineTenthsOfHisX)
{
    for (float x : {-13210.0f, -13209.0f}) {
        int outside = 0;
        for (uint32_t seed = 1; seed <= 8; seed++) {
            PlayerObject *p = human(5, x, 300.0f);
            PlayerObject *q = human(20, x + 2300.0f, 300.0f);
            p->outfield = 3;
            p->actState = ACT_ST_FIRST_TIME;
            p->act.ftStartSpeed = 0;
            p->act.ftClearBehind = 0;
            still(x + 2000.0f, -28.0f, 300.0f);
            matchState.ballOwnerId = 0;
            matchState.padFocusId[1][0] = q->id;
            p->facing = p->aimDir = p->ballAngle = 0;
            ASSERT_EQ(actOpponentCutsLane(p), 1);
            mtRandomSeedSet(seed);
            uint16_t g = actFirstTimeKickDir(p);
            // From 0.9 x the touchline point lies between these two angles.
            uint16_t lo = static_cast<uint16_t>(mtAngleTo(x, 300.0f, 0.9f * x, 8217.0f - 1023.0f));
            uint16_t hi = static_cast<uint16_t>(mtAngleTo(x, 300.0f, 0.9f * x, 8217.0f));
            bool between = mtAngleDiff(g, lo) + mtAngleDiff(g, hi) <= mtAngleDiff(lo, hi) + 2;
            outside += between ? 0 : 1;
        }
        if (x < -13209.0f) {
            EXPECT_EQ(outside, 0) << "x " << x;
        } else {
            EXPECT_GT(outside, 0) << "x " << x;
        }
    }
}

// The first-time direction clears toward the touchline when the other
// side's chaser cuts the lane; with the lane open a kicker near the middle
// plays on toward the goal.
TEST_F(ActChoice, AFirstTimeKickClearsWideOnlyWhenTheLaneIsCut)
{
    for (bool cut : {true, false}) {
        for (int draw = 0; draw < 8; draw++) {
            PlayerObject *p = human(5, 0.0f, 300.0f);
            PlayerObject *q = human(20, 2300.0f, cut ? 300.0f : 3000.0f);
            p->outfield = 3;
            p->actState = ACT_ST_FIRST_TIME;
            p->act.ftStartSpeed = 0;
            p->act.ftClearBehind = 0;
            still(2000.0f, -28.0f, 300.0f);
            matchState.ballOwnerId = 0;
            matchState.padFocusId[1][0] = q->id;
            uint16_t toQ = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, 2300.0f, 300.0f));
            p->facing = p->aimDir = p->ballAngle = toQ;
            ASSERT_EQ(actOpponentCutsLane(p), cut ? 1 : 0);
            uint16_t g = actFirstTimeKickDir(p);
            // Wide: more than 50 degrees off the line up the pitch.
            bool wide = std::abs(mtAngleDiff(g, 0)) > 0x2400;
            EXPECT_EQ(wide, cut) << "cut " << cut << " draw " << draw << " g " << g;
        }
    }
}

// A waiting first-time kicker offers the ball to the header tries (which
// clear his pass receiver) only when it will be above 208 at frame 6.
TEST_F(ActChoice, AFirstTimeKickerTriesAHeaderOnlyForABallAbove208AtFrameSix)
{
    for (float y6 : {-208.0f, -209.0f}) {
        PlayerObject *p = human(5, 0.0f, 0.0f);
        p->outfield = 3;
        p->actState = ACT_ST_FIRST_TIME;
        p->actSub = 0;
        still(3000.0f, -28.0f, 0.0f);
        ballObject.predY[6] = y6;
        matchState.ballOwnerId = 0;
        p->act.passReceiver = 7;
        actStateFirstTime(p);
        EXPECT_EQ(p->act.passReceiver, y6 < -208.0f ? 0 : 7) << y6;
    }
}

// The first-time direction clears wide toward the touchline when the ball
// will be 1152 or more off the centre line deep in his own half with his
// aim turned 88 or more from his facing; 1151 off, it goes on toward goal.
TEST_F(ActChoice, AFirstTimeKickDeepInHisHalfClearsWideFromABall1152OffTheMiddle)
{
    for (float zb : {1151.0f, 1152.0f}) {
        PlayerObject *p = human(5, -9000.0f, 1000.0f);
        p->outfield = 3;
        p->actState = ACT_ST_FIRST_TIME;
        p->act.ftStartSpeed = 0;
        p->act.ftClearBehind = 0;
        still(-8800.0f, -28.0f, zb);
        matchState.ballOwnerId = 0;
        matchState.padFocusId[1][0] = human(20, 9000.0f, -6000.0f)->id;
        p->facing = static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, -7000.0f, 8729.0f));
        p->aimDir = p->ballAngle = static_cast<uint16_t>(p->facing - 96 * 256);
        uint16_t g = actFirstTimeKickDir(p);
        bool wide = std::abs(mtAngleDiff(g, 0)) > 0x2400;
        EXPECT_EQ(wide, zb >= 1152.0f) << zb << " g " << g;
    }
}

TEST_F(ActChoice, ShotAimAndKickLevel)
{
    PlayerObject *p = human(5, 9000.0f, 300.0f);
    p->cpuCapable = 1;
    p->padSlot = 8;
    still(9100.0f, -28.0f, 300.0f);
    for (int f = 0; f < BALL_PRED_FRAMES; f++)
        ballObject.predX[f] = 9100.0f + 10.0f * static_cast<float>(f);

    // In state 251 the aim is the straight angle to the ball at frame 4 and
    // the free-line mark stays as it was.
    p->actState = ACT_ST_SHOOT_LOOSE;
    p->act.shotFlag = 77;
    EXPECT_EQ(actShotAim(p), static_cast<uint16_t>(mtAngleTo(p->posX, p->posZ, ballObject.predX[4], 300.0f)));
    EXPECT_EQ(p->act.shotFlag, 77);
    EXPECT_EQ(actCpuKickLevel(p), 16);

    // Facing the goal (no curled first try) with the reference direction
    // turned away (no free-line tries): style 1 aims at the centre two
    // times in three.
    p->actState = ACT_ST_SHOOT;
    p->facing = static_cast<uint16_t>(mtAngleTo(ballObject.predX[6], ballObject.predZ[6], 13433.0f, 0.0f));
    p->aimDir = static_cast<uint16_t>(p->facing + 0x8000);
    p->act.shotStyle = 1;
    int centre = 0;
    const int draws = 600;
    for (int i = 0; i < draws; i++) {
        actShotAim(p);
        centre += p->act.shotTargetZ == 0;
    }
    EXPECT_GT(centre, draws * 55 / 100);
    EXPECT_LT(centre, draws * 78 / 100);

    // A shot level never exceeds 14; a free-kick level is always 7 to 10.
    for (int i = 0; i < 300; i++) {
        p->posX = static_cast<float>(-12000 + 80 * i);
        ballObject.posX = p->posX + 100.0f;
        p->actState = ACT_ST_SHOOT;
        EXPECT_LE(actCpuKickLevel(p), 14);
        p->actState = ACT_ST_SET_PIECE_TAKER;
        p->act.freeKickMode = i & 2;
        ballObject.curveCount = static_cast<uint16_t>(i % 130);
        int32_t fk = actCpuKickLevel(p);
        EXPECT_GE(fk, 7);
        EXPECT_LE(fk, 10);
        p->actState = ACT_ST_HEADER;
        EXPECT_LE(actCpuKickLevel(p), 16);
    }

    // The free-kick level's flight-tuning bands take one draw (57-104) or
    // two (above 104, 49-56) after the base draw: the match's random
    // sequence moves on by that many.
    struct Band {
        uint16_t tuning;
        int draws;
    } bands[] = {{105, 2}, {104, 1}, {57, 1}, {56, 2}, {49, 2}};
    p->actState = ACT_ST_SET_PIECE_TAKER;
    p->act.freeKickMode = 0;
    p->posX = 0.0f;
    ballObject.posX = 100.0f;
    for (const Band &b : bands) {
        ballObject.curveCount = b.tuning;
        mtRandomSeedSet(4321);
        actCpuKickLevel(p);
        uint32_t after = mtRandomSeedGet();
        mtRandomSeedSet(4321);
        for (int i = 0; i < b.draws; i++)
            mtRandom(2);
        EXPECT_EQ(after, mtRandomSeedGet()) << "tuning " << b.tuning;
    }
}

TEST_F(ActChoice, WaitingPlayerKicksAtTheContactFrameTowardHisAim)
{
    PlayerObject *p = human(5, -5000.0f, 0.0f);
    p->outfield = 3;
    p->actState = ACT_ST_FIRST_TIME;
    p->actSub = 17;
    p->act.ftKickDir = 0x1000;
    p->act.ftKickTuning = 256;
    p->act.ftStartFacing = 0;
    MotionInstance *m = p->motion.get();
    motStart(m, 10, 15.25f);
    m->rate = 1.0f;
    mtMotionContactPoint(p, 10, 16, p->facing, 0);
    still(matchState.contactPointX, -28.0f, matchState.contactPointZ);
    matchState.ballOwnerId = 0;
    matchState.ballHolderId = 0;
    ballObject.touchLock = 0;
    ballObject.contactKind = 0;
    actStateFirstTime(p);
    EXPECT_GE(ballObject.speed, 10240) << "the ball left his foot at frame 16";
    EXPECT_LE(mtAngleDiff(ballObject.direction, 0x1000), 0x2000) << ballObject.direction;
}

// A first-time volley (states 10 and 65, sub-state 7) that missed the
// ball, with no play for it and nobody to challenge, ends once its clip has
// finished: the volley clips do not loop, so waiting on would leave the
// player standing in the clip's last frame.  While the clip still plays he
// stays in the volley.
TEST_F(ActChoice, AMissedFirstTimeVolleyEndsWhenItsClipHasFinished)
{
    const struct {
        uint8_t  state;
        uint16_t motion;
    } rows[] = {{ACT_ST_FIRST_TIME, 678}, {ACT_ST_FIRST_TIME, 677}, {65, 451}};
    for (const auto &r : rows) {
        const uint16_t motion = r.motion;
        PlayerObject *p = human(5, -5000.0f, 0.0f);
        p->outfield = 3;
        p->actState = r.state;
        p->actSub = 7;
        // A team-mate has the ball far off and another is nearer to it:
        // there is no play for him.
        PlayerObject *mate = human(6, 3000.0f, 2000.0f);
        human(7, 2800.0f, 2000.0f);
        still(3030.0f, -28.0f, 2000.0f);
        matchState.ballOwnerId = mate->id;
        matchState.ballHolderId = 0;
        matchState.lastTouchers[0] = mate->id;
        MotionInstance *m = p->motion.get();
        motStart(m, motion, 0.0f);
        m->rate = 1.0f;
        m->time = motRecTime(m->record.recoverAt) * 2.0f + 1.0f;
        actStateFirstTime(p);
        EXPECT_EQ(p->actState, r.state) << motion << ": the clip still plays";
        EXPECT_EQ(p->actSub, 7);
        for (int i = 0; i < 200 && p->actState == r.state; i++)
            actStateFirstTime(p);
        EXPECT_EQ(p->actState, ACT_ST_SETTLE) << motion << " sub " << p->actSub;
    }
}

// A first-time side-foot kick (states 10 and 65, sub-state 6) lists no exit
// after its strike: past the contact, with the ball gone elsewhere, he stays
// while the clip plays and runs on once it has ended, as the controlled
// player (state 1) or under the team AI (state 7), instead of standing in
// the clip's last frame for good.
TEST_F(ActChoice, AFirstTimeSideFootKickEndsWithItsClip)
{
    const struct {
        uint8_t  state;
        uint16_t motion;
        uint8_t  cpu;
        uint8_t  want;
    } rows[] = {{ACT_ST_FIRST_TIME, 863, 0, 1}, {ACT_ST_FIRST_TIME, 863, 2, 7}, {65, 863, 2, 7}, {65, 863, 0, 1}};
    for (const auto &r : rows) {
        PlayerObject *p = human(5, -5000.0f, 0.0f);
        p->outfield = 3;
        p->cpuCapable = r.cpu;
        p->actState = r.state;
        p->actSub = 6;
        PlayerObject *mate = human(6, 3000.0f, 2000.0f);
        still(3030.0f, -28.0f, 2000.0f);
        matchState.ballOwnerId = mate->id;
        matchState.ballHolderId = 0;
        matchState.lastTouchers[0] = mate->id;
        MotionInstance *m = p->motion.get();
        motStart(m, r.motion, 0.0f);
        m->rate = 1.0f;
        m->time = motRecTime(m->record.keyFrame) + 1.0f;
        actStateFirstTime(p);
        EXPECT_EQ(p->actState, r.state) << int(r.state) << ": the clip still plays";
        EXPECT_EQ(p->actSub, 6);
        int frames = 0;
        for (; frames < 200 && p->actState == r.state; frames++)
            actStateFirstTime(p);
        EXPECT_EQ(p->actState, r.want) << int(r.state) << " cpu " << int(r.cpu) << " sub " << p->actSub;
        EXPECT_EQ(p->actSub, 0);
        EXPECT_TRUE(motIsFinished(m) || p->motion->motionId != r.motion) << "left before the clip ended";
    }
}

// The short pass (state 8, sub-state 6) that missed the ball ends with its
// clip, as the other passes do.
TEST_F(ActChoice, AMissedShortPassEndsWithItsClip)
{
    PlayerObject *p = human(5, -5000.0f, 0.0f);
    p->outfield = 3;
    p->actState = ACT_ST_PASS;
    p->actSub = 6;
    PlayerObject *mate = human(6, 3000.0f, 2000.0f);
    still(3030.0f, -28.0f, 2000.0f);
    matchState.ballOwnerId = mate->id;
    matchState.ballHolderId = 0;
    MotionInstance *m = p->motion.get();
    motStart(m, MOT_ID_PAD_SHORT_PASS, 20.0f);
    m->rate = 1.0f;
    actStatePass(p);
    EXPECT_EQ(p->actState, ACT_ST_PASS) << "the clip still plays";
    for (int i = 0; i < 200 && p->actState == ACT_ST_PASS; i++)
        actStatePass(p);
    EXPECT_EQ(p->actState, ACT_ST_SETTLE) << "sub " << p->actSub;
}

// Entering the pass (sub-state 8) and the first-time kick (sub-state 16)
// clears the reach mark a run toward the ball left behind, so it does not
// outlive the run into the kick.  (The run-gait countdown is cleared too,
// but the entry frame's own step starts it again at once.)
TEST_F(ActChoice, KickEntriesClearTheRunCountdowns)
{
    struct Entry {
        const char *name;
        uint8_t state, sub;
        void (*handler)(PlayerObject *);
    } entries[] = {{"pass", ACT_ST_PASS, 8, actStatePass}, {"first time", 10, 16, actStateFirstTime}};
    for (const Entry &e : entries) {
        PlayerObject *p = human(5, -5000.0f, 0.0f);
        p->outfield = 3;
        still(-4900.0f, -28.0f, 0.0f);
        p->actState = e.state;
        p->actSub = e.sub;
        p->act.reachMark = 77;
        e.handler(p);
        EXPECT_EQ(p->act.reachMark, 0) << e.name;
    }
}

// The strike tests' bare distances are strict ("within 256" is a squared
// distance below 256 x 256): the blocked test's high ball comes down within
// 256 of him at frame 10 and its chaser stands within 288 of the ball's
// point at frame 4; the turn shot's still ball lies within 288 of him.
TEST_F(ActChoice, StrikeTestsTakeTheirDistancesStrictly)
{
    enum Case { HIGH_BALL_DOWN, CHASER_AT_BALL, STILL_BALL_CLOSE };
    struct Row {
        Case what;
        float dist;
        int32_t answer;
    } rows[] = {{HIGH_BALL_DOWN, 255.0f, 0},   {HIGH_BALL_DOWN, 256.0f, 1}, {CHASER_AT_BALL, 287.0f, 1},
                {CHASER_AT_BALL, 288.0f, 0},   {STILL_BALL_CLOSE, 287.0f, 0}, {STILL_BALL_CLOSE, 288.0f, 1}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "case " << r.what << " at " << r.dist);
        PlayerObject *p = human(5, 0.0f, 0.0f);
        for (int id : {12, 9, 20})
            standAt(actor(id), -5000.0f, 4000.0f, 0);   // keeper, mate and chaser out of the way
        matchState.padFocusId[0][0] = 5;
        matchState.padFocusId[0][1] = 9;
        matchState.padFocusId[1][0] = 20;
        still(600.0f, -28.0f, 0.0f);
        if (r.what == HIGH_BALL_DOWN) {
            // High now and in 5 frames, down beside him at frame 10; his
            // team-mate stands between him and the ball's frame-2 point.
            ballObject.predY[0] = ballObject.predY[5] = -600.0f;
            ballObject.predX[10] = r.dist;
            standAt(actor(9), 300.0f, 0.0f, 0);
            EXPECT_EQ(actBallBlocked(p, 0), r.answer);
        } else if (r.what == CHASER_AT_BALL) {
            // The chaser beyond the ball's frame-4 point, facing the way he
            // looks at the ball, farther off than the frame-2 point.
            ballObject.predX[4] = 1000.0f;
            standAt(actor(20), 1000.0f + r.dist, 0.0f, 0);
            p->ballAngle = 0;
            EXPECT_EQ(actBallBlocked(p, 1), r.answer);
        } else {
            // A fast runner across the still ball's line, wanting to go on
            // the way he faces.
            p->facing = p->heading = 0x4000;
            p->speed = 6000;
            still(0.0f, -28.0f, r.dist);
            EXPECT_EQ(actTurnShotAllowed(p, 0x4000, 0x4000), r.answer);
        }
    }
}

// The blocked test reads a nobody (255) as player 1: with no second
// nearest team-mate, player 1 standing between him and the ball blocks;
// with no opposing chaser, player 1 is judged as that chaser.
TEST_F(ActChoice, BlockedTestReadsNobodyAsPlayerOne)
{
    struct Row {
        const char *name;
        uint8_t mate, chaser;
        int32_t answer;
    } rows[] = {{"no second team-mate", 255, 20, 1},
                {"no opposing chaser", 9, 255, 1},
                {"both there, both aside", 9, 20, 0}};
    for (const Row &r : rows) {
        PlayerObject *p = human(5, 0.0f, 0.0f);
        for (int id : {12, 9, 20})
            standAt(actor(id), -5000.0f, 4000.0f, 0);
        standAt(actor(1), 300.0f, 0.0f, 0);   // between him and the ball, facing as he looks
        p->ballAngle = 0;
        matchState.padFocusId[0][0] = 5;
        matchState.padFocusId[0][1] = r.mate;
        matchState.padFocusId[1][0] = r.chaser;
        still(600.0f, -28.0f, 0.0f);
        if (r.mate != 255 && r.chaser != 255)
            standAt(actor(1), -12600.0f, 0.0f, 0);
        EXPECT_EQ(actBallBlocked(p, 1), r.answer) << r.name;
    }
}

// A strike started at pace close to his heading becomes the plain
// first-time kick (693, or 695 along or against the ball's line): it keeps
// the start frame and plays at its own base rate, where the 690 that
// replaces a sharply turned 489 keeps the rate planned for the contact.
TEST_F(ActChoice, StrikeStartsThePlainKickAtItsOwnRate)
{
    struct Row {
        uint16_t motion;
        uint16_t aim;     // the heading is 0
        uint16_t ballDir;
        int32_t speed;
        uint16_t plays;
        bool ownRate;
    } rows[] = {{731, 0x0400, 0, 6000, 695, true},
                {731, 0x2800, 0x4000, 6000, 693, true},
                {489, 0x7000, 0, 3000, 690, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "motion " << r.motion << " aim " << r.aim);
        PlayerObject *p = human(5, 0.0f, 0.0f);
        p->speed = r.speed;
        still(300.0f, -28.0f, 0.0f);
        ballObject.direction = r.ballDir;
        ASSERT_EQ(actStrikeStart(r.aim, 12, p, r.motion, 0, 2, 0, 0), 1);
        const MotionInstance *m = p->motion.get();
        ASSERT_EQ(m->motionId, r.plays);
        EXPECT_EQ(m->time, 8.0f);
        float own = motGetClipRate(r.plays) > 0.0f ? motGetClipRate(r.plays) : motTimeStep;
        EXPECT_EQ(m->rate == own, r.ownRate) << m->rate;
    }
}

// A strike's end as its clip finishes: a ball farther than 384 that runs
// faster than he does sends him after it (motion 55, state 3 sub-state 2);
// otherwise the owner runs on with it (1/18), the last toucher runs (1/0)
// and anybody else settles (24/0).
TEST_F(ActChoice, StrikeEndChasesAFasterBallOrRunsOnBySituation)
{
    struct Row {
        const char *name;
        float ballX;
        int32_t speed, ballSpeed;
        uint8_t owner, last;
        uint8_t state;
        uint16_t sub;
    } rows[] = {{"far ball faster than him", 385.0f, 2000, 3000, 0, 5, ACT_ST_DASH, 2},
                {"far ball slower than him", 385.0f, 3000, 2000, 0, 5, ACT_ST_FREE_RUN, 0},
                {"ball at 384", 384.0f, 2000, 3000, 0, 16, ACT_ST_SETTLE, 0},
                {"his own ball", 100.0f, 2000, 3000, 5, 5, ACT_ST_FREE_RUN, 18}};
    for (const Row &r : rows) {
        PlayerObject *p = human(5, 0.0f, 0.0f);
        p->actState = ACT_ST_STRIKE;
        p->actSub = 16;
        p->actPending = ACT_NO_STATE;
        p->speed = r.speed;
        still(r.ballX, -28.0f, 0.0f);
        ballObject.speed = r.ballSpeed;
        matchState.ballOwnerId = r.owner;
        matchState.lastTouchers[0] = r.last;
        p->motion->frameNo = MOT_FRAME_ENDED;
        actStrikeEnd(p);
        EXPECT_EQ(p->actState, r.state) << r.name;
        EXPECT_EQ(p->actSub, r.sub) << r.name;
        if (r.state == ACT_ST_DASH) {
            EXPECT_EQ(p->motion->motionId, MOT_ID_STRIKE_END) << r.name;
        }
    }
}

TEST_F(ActChoice, StrikeStartAndTouchLift)
{
    PlayerObject *p = human(5, 0.0f, 0.0f);
    still(60.0f, -28.0f, 0.0f);
    EXPECT_EQ(actStrikeStart(0, 8, p, 742, 0x400, 0, 0, 0), 1);
    EXPECT_EQ(p->actState, 2) << "motion 742 runs on in the run with the ball";
    EXPECT_EQ(p->actSub, 210);
    EXPECT_EQ(p->act.wantDir, 0x400);
    EXPECT_EQ(actStrikeStart(0, 8, p, 747, 0, 0, 0, 0), 1);
    EXPECT_EQ(p->actState, 14);
    EXPECT_EQ(p->actSub, 8);
    EXPECT_EQ(p->ballTouchState, 3);

    // A dribble touch lifts within -24..24, except a rising ball on the
    // bounce-touch motions, which keeps part of its rise.
    motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    for (int i = 0; i < 100; i++) {
        ballObject.vertSpeed = static_cast<float>(-9000 + 180 * i);
        ballObject.predY[0] = static_cast<float>(-20 * i);
        int32_t l = actTouchLift(p);
        EXPECT_GE(l, -24);
        EXPECT_LE(l, 24);
    }
    int32_t v = actPickVolleyMotion(p, 4);
    EXPECT_TRUE(v == 674 || v == 678 || v == 677) << v;
}

// A first-time kicker (state 10) in his own penalty area with an opponent
// close meets a ball arriving at knee height with the one-touch strike
// (state 33, a kicking motion of 116 to 121); outside the area the strike
// is not tried from here.
TEST_F(ActChoice, FirstTimeKickerInTheOwnAreaStrikesTheArrivingBallOneTouch)
{
    const struct {
        float x;
        bool  strikes;
    } rows[] = {{-10000.0f, true}, {-7000.0f, false}};
    for (const auto &r : rows) {
        PlayerObject *p = human(5, r.x, 0.0f);
        p->outfield = 3;
        p->cpuCapable = 2;
        p->padSlot = MOT_NO_PAD;
        p->actState = ACT_ST_FIRST_TIME;
        p->actSub = 0;
        p->speed = 2000;
        p->topSpeed = 7000;
        p->runSpeed = 6000;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        PlayerObject *o = human(16, r.x - 900.0f, 300.0f);
        o->cpuCapable = 2;
        matchState.padFocusId[1][0] = 16;
        matchState.padFocusId[0][0] = 5;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 40;
        matchState.lastTouchers[0] = 16;
        ballObject.posX = r.x + 300.0f;
        ballObject.posY = -140.0f;
        ballObject.posZ = 0.0f;
        ballObject.speed = 3000;
        ballObject.direction = 0x8000;
        ballObject.vertSpeed = 0.0f;
        ballObject.state = BALL_FLIGHT;
        ballObject.contactKind = 1;
        ballPredictPath(BALL_PRED_FRAMES);
        actStateFirstTime(p);
        EXPECT_EQ(p->actState == ACT_ST_ONE_TOUCH, r.strikes) << r.x << " state " << int(p->actState);
        if (r.strikes) {
            EXPECT_GE(p->motion->motionId, 116);
            EXPECT_LE(p->motion->motionId, 121);
        }
    }
}

} // namespace

namespace {

// A human runner in state 1 under a high loose ball deep in the half he
// attacks goes up for it (sub-state 32).  The depth is his x as it is, signed
// by his side: a fraction of a unit beyond 9241 already counts.
TEST_F(ActChoice, RunnerUnderAHighLooseBallDeepInTheAttackedHalfGoesUpForIt)
{
    struct Row {
        int id;       // 5 plays on side 0 (attacking +x), 16 on side 1
        float x, z;
        bool up;
    };
    const Row rows[] = {
        {5, 9241.0f, 0.0f, false},   {5, 9241.5f, 0.0f, true},     {5, 9400.0f, 5159.5f, true},
        {5, 9400.0f, -5160.0f, false}, {16, -9241.5f, 0.0f, true}, {16, -9241.0f, 0.0f, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.id << " x " << r.x << " z " << r.z);
        PlayerObject *p = human(r.id, r.x, r.z);
        still(r.x, -400.0f, r.z);
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = 255;
        matchState.curDirBits = 0;
        ballObject.contactKind = 0;
        p->actSub = 0;
        p->runGaitFrames = 1;   // otherwise he would brake and return 0
        p->act.wantDir = 0;
        p->act.shotMemoryFrames = 0;
        int32_t took = actChooseNextAction(p, 1);
        EXPECT_EQ(took, r.up ? 1 : 0);
        EXPECT_EQ(p->actSub, r.up ? 32 : 0);
    }
}

}  // namespace
