// The kicking states' shared routines on hand-placed players: the break,
// body-contact and feint checks, the kick-flight solvers, the pair value,
// the run verdict and the scene motion tests.
#include <cmath>

#include "tests/match/actor_fixture.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/ball/predict.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/records.h"
#include "prg/match/state/st_ball.h"
#include "prg/match/state_kick/st_kick.h"
#include "prg/motion/motion_record.h"
#include "prg/motion/pose.h"

namespace {

// The 7-bit abilities at bits 0, 7, 14 and 21 at 100 (the random terms of
// the lift vanish), the strong foot the right one.
uint32_t kickTopAbility(const PlayerObject *, int32_t w)
{
    return w == 7 ? 0u : 100u | 100u << 7 | 100u << 14 | 100u << 21;
}

class KickShared : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        MtFlowService flow = mtFlow;
        flow.abilityWord = kickTopAbility;
        mtFlowServiceSet(&flow);
    }
    static void play(PlayerObject *p, uint16_t m, float t)
    {
        motStart(p->motion.get(), m, 0.0f);
        p->motion->time = t;
    }
};

TEST_F(KickShared, MayBreakToBallNeedsTheCommittedPartOverAndALooseOrHeldBall)
{
    PlayerObject *p = actor(5);
    play(p, 225, 0.0f);
    struct Case {
        uint8_t  commitEnd;
        float    time;
        uint16_t contactKind;
        uint8_t  keeperHolds, holder;
        int32_t  want;
    };
    const Case cases[] = {
        {0, 40.0f, 0, 0, 0, 0},     // no committed part: never
        {0, 40.0f, 0, 1, 12, 0},    // not even with the keeper holding
        {10, 19.0f, 0, 0, 0, 0},    // still committed
        {10, 20.0f, 0, 0, 0, 1},    // over, loose ball
        {10, 20.0f, 5, 0, 0, 1},
        {10, 20.0f, 11, 0, 0, 1},
        {10, 20.0f, 15, 0, 0, 1},
        {10, 20.0f, 1, 0, 0, 0},    // a pass on its way
        {10, 20.0f, 1, 1, 12, 1},   // the keeper holds it: any contact kind
        {10, 20.0f, 1, 1, 1, 1},
        {10, 20.0f, 1, 1, 5, 0},    // the holder himself
        {10, 20.0f, 1, 1, 7, 0},    // an outfield holder is no keeper
    };
    for (const Case &c : cases) {
        // He wants the ball: a decision held from an earlier frame, well
        // after the last touch.
        p->holdCount = 1;
        matchState.touchCount = 10;
        p->motion->record.recoverAt = c.commitEnd;
        p->motion->time = c.time;
        ballObject.contactKind = c.contactKind;
        matchState.keeperHoldsBall = c.keeperHolds;
        matchState.ballHolderId = c.holder;
        EXPECT_EQ(actMayBreakToBall(p), c.want) << int(c.commitEnd) << " " << c.time << " " << c.contactKind << " "
                                                << int(c.holder);
    }
}

TEST_F(KickShared, BodyContactCountsCloseInFrontAndTheKickerReactsByMotion)
{
    PlayerObject *p = actor(5), *o = actor(16);
    // Everyone else far away: o is the nearest opponent.
    for (int id = 12; id < MOT_ACTOR_COUNT; id++)
        if (id != o->id)
            actor(id)->posX = -13000.0f;
    p->posX = 0.0f;
    p->posZ = 0.0f;
    struct Case {
        uint16_t motion;
        float    offset;    // opponent's distance from the bone point, in front of him
        int32_t  want;
        uint8_t  kickerState;
    };
    const Case cases[] = {
        {225, 20.0f, 1, 16},    // closer than 32: counts in front, the kicker stumbles
        {225, 31.0f, 1, 16},
        {225, 32.0f, 0, 7},     // from 32 on (1024 squared) in front: no contact
        {225, 50.0f, 0, 7},
        {577, 50.0f, 1, 7},     // a slide counts in front and leaves the slider alone
        {674, 50.0f, 1, 16},    // a poke tackle still puts the tackler into state 16
        {225, 200.0f, 0, 7},    // out of reach
    };
    for (const Case &c : cases) {
        p->actState = ACT_ST_RUN_TO_TARGET;
        p->motion->mirror = 0;
        play(p, c.motion, 14.0f);
        motUpdatePose(p);
        ASSERT_EQ(mtPlayerBonePosition(p, 7), 1);
        // The opponent faces the bone point, offset whole units away along +x
        // (the distance is taken between whole coordinates).
        float bx = float(int32_t(matchState.contactPointX)), bz = float(int32_t(matchState.contactPointZ));
        o->posX = bx + c.offset;
        o->posZ = bz;
        o->facing = 0x8000;
        o->actState = ACT_ST_RUN_TO_TARGET;
        EXPECT_EQ(actKickBodyContact(p), c.want) << c.motion << " " << c.offset;
        EXPECT_EQ(p->actState, c.kickerState) << c.motion << " " << c.offset;
    }
    // Motions 210 and 247 reach nobody up to motion time 12.
    for (uint16_t m : {210, 247})
        for (float t : {12.0f, 12.5f}) {
            p->actState = ACT_ST_RUN_TO_TARGET;
            p->motion->mirror = 0;
            play(p, m, t);
            motUpdatePose(p);
            ASSERT_EQ(mtPlayerBonePosition(p, 7), 1);
            o->posX = float(int32_t(matchState.contactPointX)) + 20.0f;
            o->posZ = float(int32_t(matchState.contactPointZ));
            o->facing = 0x8000;
            o->actState = ACT_ST_RUN_TO_TARGET;
            EXPECT_EQ(actKickBodyContact(p), t > 12.0f ? 1 : 0) << m << " " << t;
        }
    // A knocked opponent is left alone.
    play(p, 225, 14.0f);
    p->actState = ACT_ST_RUN_TO_TARGET;
    o->actState = ACT_ST_KNOCKED;
    EXPECT_EQ(actKickBodyContact(p), 0);
}

TEST_F(KickShared, FeintCheckOnAFreshKickPressStoresTheFramesLeftAtMostEight)
{
    PlayerObject *p = actor(5);
    struct Case {
        float   time;
        int32_t contactFrame;
        uint8_t frames;
    };
    const Case cases[] = {{4.0f, 10, 6}, {0.0f, 16, 8}, {12.0f, 10, 8}, {10.0f, 10, 0}};
    for (const Case &c : cases) {
        play(p, 225, c.time);
        p->actState = ACT_ST_KICK;
        p->inputPressed = 0;
        EXPECT_EQ(actKickFeintCheck(p, c.contactFrame), 0);
        EXPECT_EQ(p->actState, 5);
        p->inputPressed = 0x20;
        EXPECT_EQ(actKickFeintCheck(p, c.contactFrame), 1);
        EXPECT_EQ(p->actState, 64);
        EXPECT_EQ(p->actSub, 0);
        EXPECT_EQ(p->act.trickFrames, c.frames) << c.time << " " << c.contactFrame;
        EXPECT_EQ(stb::mid(p), 847);
    }
    // The feint's foot: the side of the stick's octant once the facing is 14/256
    // of a turn or more off it, else the player's own foot.
    matchState.curDirBits = 2;   // the stick pointing at angle 0
    const uint8_t ownFoot = uint8_t((actAbilityWord(p, 7) >> 21) & 1);
    struct Foot {
        uint16_t facing;
        uint8_t  foot;
    };
    const Foot feet[] = {{14 * 256, 1}, {uint16_t(-14 * 256), 0}, {13 * 256, ownFoot}, {uint16_t(-13 * 256), ownFoot}};
    for (const Foot &f : feet) {
        play(p, 225, 4.0f);
        p->actState = ACT_ST_KICK;
        p->facing = p->heading = f.facing;
        p->inputPressed = 0x20;
        ASSERT_EQ(actKickFeintCheck(p, 10), 1);
        EXPECT_EQ(p->act.trickSide, f.foot) << f.facing;
    }
    matchState.curDirBits = 0;
}

// The working ball flown from the origin at speed v with lift L: does it
// pass distance with at least arrival left?
bool kickCarries(int32_t v, int32_t lift, int32_t distance, int32_t arrival)
{
    BallFields &s = ballObject.scratch;
    s = BallFields{};
    s.posY = -28.0f;
    s.speed = v;
    s.vertSpeed = static_cast<float>(lift * -188);
    s.state = BALL_FLIGHT;
    while (s.posX < distance && s.speed > arrival && s.speed > 128)
        ballPredictFrames(4);
    return s.posX >= distance && s.speed >= arrival;
}

TEST_F(KickShared, SpeedForDistanceIsTheFirstStepThatCarriesTheBall)
{
    PlayerObject *p = actor(5);
    play(p, 225, 0.0f);
    ballObject.vertSpeed = 0.0f;
    struct Case {
        int32_t distance, arrival;
    };
    const Case cases[] = {{1000, 0x800}, {2047, 0x1000}, {4096, 0x2000}, {8192, 0x1c0 * 16 + 8192}, {12000, 0x3000}};
    for (const Case &c : cases) {
        int32_t v = actKickSpeedForDistance(p, c.distance, c.arrival, 0);
        ASSERT_NE(v, kKickNoSpeed) << c.distance;
        EXPECT_EQ((v - c.arrival - 256) % 2048, 0);
        int32_t lift = actKickLiftForDistance(p, c.distance, 0x180);
        EXPECT_TRUE(kickCarries(v, lift, c.distance, c.arrival)) << c.distance;
        if (v > c.arrival + 256) {
            EXPECT_FALSE(kickCarries(v - 2048, lift, c.distance, c.arrival)) << c.distance;
        }
    }
    // Nothing below 0xff00 carries the ball across three pitches.
    EXPECT_EQ(actKickSpeedForDistance(p, 80000, 0x2000, 0), kKickNoSpeed);
}

TEST_F(KickShared, LiftIsTwoBelow2048AndCappedByTheMotion)
{
    PlayerObject *p = actor(5);
    ballObject.vertSpeed = 0.0f;
    play(p, 225, 0.0f);
    for (int32_t d : {0, 1, 0x7ff})
        EXPECT_EQ(actKickLiftForDistance(p, d, 0x180), 2) << d;
    struct Case {
        uint16_t motion;
        int32_t  cap;
    };
    // A very long kick: the motion's cap; 242 lifts a short one to 64.
    for (const Case &c : {Case{225, 28}, Case{216, 24}, Case{220, 22}}) {
        play(p, c.motion, 0.0f);
        EXPECT_EQ(actKickLiftForDistance(p, 60000, 0x180), c.cap) << c.motion;
    }
    play(p, 242, 0.0f);
    EXPECT_EQ(actKickLiftForDistance(p, 3000, 0x180), 64);
    // A ball already rising fast keeps its own lift, whatever the distance.
    ballObject.vertSpeed = 7520.0f;
    EXPECT_EQ(actKickLiftForDistance(p, 100, 0x180), -20);
}

TEST_F(KickShared, FlightSimulationStopsAtTheTouchlineWhileTheBallIsInPlay)
{
    ballTestPlace(0.0f, 8000.0f);
    ballObject.state = BALL_ROLL;
    // Straight at the near touchline (+z is 0xC000), fast and low, no receiver.
    actKickSimulateFlight(0xC000, 0xC000, 0x6000, 0, 20000, 0.0f, 0, 0);
    EXPECT_GE(std::fabs(ballObject.scratch.posZ), 8473.0f);
    EXPECT_LT(std::fabs(ballObject.scratch.posZ), 8473.0f + 0x6000 / gameSettings.speedDivisor + 1.0f);
    EXPECT_GT(ballObject.kindCountdown, 1);
    // Toward the goal line from inside: stops past 13337.
    ballTestPlace(12000.0f, 0.0f);
    ballObject.state = BALL_ROLL;
    actKickSimulateFlight(0, 0, 0x6000, 30000, 0, 0.0f, 0, 0);
    EXPECT_GT(ballObject.scratch.posX, 13337.0f);
    EXPECT_LT(ballObject.scratch.posX, 13337.0f + 0x6000 / gameSettings.speedDivisor + 1.0f);
}

// The frames a flight solver simulates are the ball's own count-down: the
// ball step lowers them by one a frame while the kicked ball is a pass, so
// a receiver reading them sees the frames left, and a ball that stops being
// a pass has arrived (1).
TEST_F(KickShared, TheFlightSolversFrameCountIsTheBallsCountDown)
{
    ballTestPlace(-3000.0f, 0.0f);
    ballObject.state = BALL_ROLL;
    ballObject.kindCountdown = 1;
    actKickSimulateFlight(0, 0, 0x3000, 0, 0, 0.0f, 0, 0);
    int32_t n = ballObject.kindCountdown;
    ASSERT_GT(n, 3);
    ballObject.contactKind = 1;
    ballUpdate();
    ballUpdate();
    EXPECT_EQ(ballObject.kindCountdown, n - 2);
    ballObject.contactKind = 0;
    ballUpdate();
    EXPECT_EQ(ballObject.kindCountdown, 1);
}

TEST_F(KickShared, PairValueIsZeroForOnePlayerAndAcrossTheTeams)
{
    PlayerObject *a = actor(5), *b = actor(6), *o = actor(16);
    EXPECT_EQ(actTeammatePairValue(a, a), 0);
    EXPECT_EQ(actTeammatePairValue(a, o), 0);
    EXPECT_EQ(actTeammatePairValue(o, a), 0);
    int32_t v = actTeammatePairValue(a, b);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 99);
    EXPECT_EQ(actTeammatePairValue(b, a), v);
}

TEST_F(KickShared, RunVerdictByUrgencyMarkingAndDistances)
{
    PlayerObject *p = actor(5);
    p->posZ = 0.0f;
    ballTestPlace(0.0f, 0.0f);
    const uint32_t kFar = 80000000u, kMid = 4000000u, kNear = 0x20000u;
    struct Case {
        uint32_t input;
        uint8_t  urgency, mark, owner;
        int32_t  turn;
        uint32_t q, d;
        int32_t  mode, want;
    };
    const Case cases[] = {
        {0x2000, 0, 0, 0, 0, 0, 0, 1, 4},         // the dash bit wins
        {0x2000, 6, 1, 5, 0, kFar, kFar, 3, 4},
        {0, 1, 0, 5, 0, kMid, kMid, 1, 0},        // low urgency, nobody marked: the run may end
        {0, 2, 0, 5, 0, kMid, kFar, 3, 0},        // urgency 2 ends the run only far from the ball
        {0, 2, 0, 5, 0, kMid, kMid, 3, 1},        // ... else keeps it
        {0, 2, 0, 5, 0, kMid, 61000000u, 3, 0},   // d x 5 / 4 is far
        {0, 2, 0, 5, 0, kMid, 61000000u, 0, 1},   // mode 0 takes d as it stands
        {0, 1, 1, 5, 0, kFar, kMid, 1, 3},        // marking, far from his target: run on
        {0, 1, 1, 5, 0, kMid, kMid, 1, 2},        // marking within 2048 in mode 1: stop
        {0, 4, 0, 0, 0, kMid, kNear, 1, 1},       // a loose ball close by: keep
        {0, 4, 0, 5, 0, kMid, kNear, 1, 3},       // owned: run
        {0, 4, 0, 5, 0x1800, 0x80000, kMid, 3, 2},// close to the target and turning: stop
        {0, 3, 0, 5, 0, kFar, kMid, 3, 2},        // urgency 3 near: stop
        {0, 4, 0, 0, 0, kMid, 0x23fff, 1, 1},     // a loose ball just inside 384: keep
        {0, 4, 0, 0, 0, kMid, 0x24000, 1, 3},     // ... at 384 it is not close by
        {0, 4, 1, 5, 0, kMid, kMid, 2, 2},        // marking within 2048 in mode 2: stop
        {0, 4, 1, 5, 0, kMid, kMid, 3, 3},        // ... not in mode 3
    };
    for (const Case &c : cases) {
        p->inputHeld = c.input;
        p->aiRunMode = c.urgency;
        p->act.aiAssign = c.mark;
        matchState.ballOwnerId = c.owner;
        EXPECT_EQ(actRunTargetVerdict(p, 0, 0, c.turn, c.q, c.d, c.mode), c.want)
            << int(c.urgency) << " " << int(c.mark) << " " << c.q << " " << c.d << " mode " << c.mode;
    }
}

TEST_F(KickShared, SceneEndWindowOnlyInsideTheGoalLinesOrNearTheAxis)
{
    PlayerObject *p = actor(1);
    int32_t n = static_cast<int32_t>(motFrameCount(334));
    struct Case {
        float x, z, time;
        int32_t want;
    };
    const Case cases[] = {
        {13000.0f, 3000.0f, float(n - 4), 1}, {13000.0f, 3000.0f, float(n - 5), 0},
        {13600.0f, 3000.0f, float(n - 4), 0}, {13600.0f, 671.0f, float(n - 4), 1},
        {13465.0f, 3000.0f, float(n - 4), 1}, {13466.0f, 3000.0f, float(n - 4), 0},
        {-13600.0f, -672.0f, float(n - 1), 0},
    };
    for (const Case &c : cases) {
        play(p, 334, c.time);
        p->posX = c.x;
        p->posZ = c.z;
        EXPECT_EQ(actSceneMotionNearEnd(p), c.want) << c.x << " " << c.z << " " << c.time;
    }
    play(p, 337, float(motFrameCount(337)));
    p->posX = 0.0f;
    EXPECT_EQ(actSceneMotionNearEnd(p), 0);
    // Idle and moving lists, and a moving motion ending into the stand.
    for (uint16_t m : {0, 318, 437, 540}) {
        play(p, m, 0.0f);
        EXPECT_EQ(actSceneMotionIsIdle(p), 1) << m;
        EXPECT_EQ(actSceneMotionIsMoving(p), 0) << m;
    }
    play(p, MOT_ID_STAND_UP, float(motFrameCount(MOT_ID_STAND_UP)));
    int32_t ended = 0;
    for (int i = 0; i < 4 && !ended; i++)
        ended = actSceneStepToStand(p);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stb::mid(p), 540);
}

// "Wide" is a whole-unit z distance from the ball above 5819.33: at 5819 the
// run of urgency 2 is kept, at 5820 it may end.
TEST_F(KickShared, RunVerdictCallsAPlayerWideBeyond5819Units)
{
    PlayerObject *p = actor(5);
    ballTestPlace(0.0f, 0.0f);
    p->inputHeld = 0;
    p->aiRunMode = 2;
    p->act.aiAssign = 0;
    matchState.ballOwnerId = 5;
    for (float z : {5819.0f, 5820.0f}) {
        p->posZ = z;
        EXPECT_EQ(actRunTargetVerdict(p, 0, 0, 0, 4000000u, 4000000u, 3), z < 5819.5f ? 1 : 0) << z;
    }
}

// A keeper still in a moving scene motion gives up the look control; an
// outfield player keeps his.
TEST_F(KickShared, SceneStepClearsTheLookControlOfAKeeperOnly)
{
    for (uint8_t outfield : {0, 3}) {
        PlayerObject *p = actor(5);
        p->outfield = outfield;
        motStart(p->motion.get(), MOT_ID_STAND_UP, 0.0f);
        mtPlayerMotionFlagSet(p->id, 1);
        EXPECT_EQ(actSceneStepToStand(p), 0);
        EXPECT_EQ(mtPlayerMotionFlagGet(p->id), outfield == 0 ? 0 : 1) << int(outfield);
    }
}

}  // namespace

// The feint turns him toward the ball 8 frames on, prediction entry 7 (entry
// 0 is one frame on), by at most 4096.
TEST_F(KickShared, TheFeintTurnsTowardTheBallEightFramesOnAtEntrySeven)
{
    PlayerObject *p = actor(5);
    play(p, 225, 4.0f);
    p->posX = p->posZ = 0.0f;
    p->facing = p->heading = 0;
    p->actState = ACT_ST_KICK;
    p->inputPressed = 0x20;
    ballTestPlace(300.0f, 0.0f);
    ballObject.predX[7] = 0.0f;
    ballObject.predZ[7] = 300.0f;    // a quarter turn to one side
    ballObject.predX[8] = 0.0f;
    ballObject.predZ[8] = -300.0f;   // and to the other
    ASSERT_EQ(actKickFeintCheck(p, 10), 1);
    const uint16_t want = uint16_t(mtAngleTurnToward(uint16_t(mtAngleTo(0.0f, 0.0f, 0.0f, 300.0f)), 0, 4096));
    EXPECT_EQ(p->facing, want);
    EXPECT_EQ(p->heading, want);
}
