// The receiver's first touch: the owner the action check hands on knocks the
// ball on, owns it with the touch count at -4 and runs on; an opponent's
// chaser within 256 units makes the touch 20-39% harder (plus 0x400) and
// turns it by at most 0xc00.
#include <cstdlib>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/state_duel/meet_views.h"
#include "prg/match/state_duel/st_receive.h"

namespace {

class Meet : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
    }

    // A computer receiver standing in the pass receiver's sub-state 32 at
    // (-2000, 7000), facing +x in the standing clip, his meet point at
    // (meetX, 7000), the flight counted at 100 frames and no go-now test due.
    static PlayerObject *waitingReceiver(float meetX)
    {
        PlayerObject *p = placeActor(9, -2000.0f, 7000.0f, 0, 0, 540);
        p->cpuCapable = 1;
        p->actState = ACT_ST_MEET_PASS;
        p->actSub = 32;
        p->actPending = ACT_NO_STATE;
        p->tiredness = 0;
        p->aimDir = 0;
        p->ballAngle = 0;
        p->targetFacing = 0;
        meet::runKind(p) = 0;
        meet::actionTimer(p) = 200;   // no go-now test
        meet::chaseTimer(p) = 0;
        meet::meetSet(meetX, 7000.0f);
        meet::arrivalSet(100);
        return p;
    }

    // A computer receiver running at 3000 along +x behind the line (sub-state
    // 3, locomotion mode `mode`) toward his meet point 3000 ahead, the pass
    // crossing his run from 3000 to his +z side: no race for the ball yet.
    PlayerObject *runningBehindTheLine(uint16_t mode)
    {
        PlayerObject *p = placeActor(9, 2000.0f, -7000.0f, 0, 3000, MOT_ID_RUN_CYCLE);
        p->cpuCapable = 1;
        p->topSpeed = p->runSpeed = 6400;
        p->actState = ACT_ST_MEET_PASS;
        p->actSub = 3;
        p->actPending = ACT_NO_STATE;
        p->tiredness = 0;
        meet::runKind(p) = 0;
        meet::moveMode(p) = mode;
        meet::meetSet(5000.0f, -7000.0f);
        meet::arrivalSet(100);
        ballPointAt(2000.0f, -4000.0f);
        ballObject.direction = 0xc000;
        ballObject.speed = 6000;
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 10;
        matchState.touchCount = 0;
        return p;
    }

    struct Touch {
        int32_t speed, dir;
        float   y, vert;
    };

    // A receiver running along +x owns a slow ball just ahead of him; the
    // opponents' chaser stands gap units away.  The ball's predicted height
    // is next for the next frame and later for every frame after it; it runs
    // along ballDir at ballSpeed.  The same draws each time.
    Touch firstTouch(float gap, float next = -28.0f, float later = -28.0f, uint16_t ballDir = 0, int32_t ballSpeed = 1000)
    {
        PlayerObject *p = actor(9);
        p->posX = 0.0f, p->posY = 0.0f, p->posZ = 0.0f;
        p->velX = p->velY = p->velZ = 0.0f;
        p->facing = p->heading = 0;
        p->speed = 3000;
        p->tiredness = 0;
        p->actState = ACT_ST_MEET_PASS;
        p->actSub = 0;
        p->actPending = ACT_NO_STATE;
        p->act.receiveEnd = 0;
        PlayerObject *o = actor(20);
        o->posX = 0.0f, o->posZ = gap;
        o->actState = ACT_ST_FREE_RUN;
        matchState.padFocusId[o->side ? 1 : 0][0] = o->id;
        matchState.padFocusId[o->side ? 1 : 0][1] = o->id;
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = 60.0f;
            ballObject.predY[k] = k == 0 ? next : later;
            ballObject.predZ[k] = 0.0f;
            ballObject.predVert[k] = 0;
        }
        ballObject.posX = 60.0f, ballObject.posY = -28.0f, ballObject.posZ = 0.0f;
        ballObject.direction = ballDir;
        ballObject.speed = ballSpeed;
        ballObject.vertSpeed = 0.0f;
        matchState.lastTouchers[0] = p->id;
        matchState.ballOwnerId = p->id;
        matchState.touchCount = 30;
        mtRandomSeedSet(12345);
        actReceiveTouchKick(p);
        EXPECT_EQ(matchState.ballOwnerId, p->id);
        EXPECT_EQ(matchState.touchCount, -4);
        EXPECT_EQ(ballObject.contactKind, 5);
        EXPECT_TRUE(p->actState == ACT_ST_FREE_RUN || p->actState == ACT_ST_STAND) << int(p->actState);
        return {ballObject.speed, ballObject.direction, ballObject.posY, ballObject.vertSpeed};
    }
};

}  // namespace

TEST_F(Meet, FirstTouchOwnsAndPressureHardensIt)
{
    Touch free = firstTouch(5000.0f);
    Touch pressed = firstTouch(240.0f);   // pressed, but beyond the kick pace's own 224
    ASSERT_GT(free.speed, 0);
    EXPECT_GE(pressed.speed, free.speed * 120 / 100 + 0x400 - 1);
    EXPECT_LE(pressed.speed, free.speed * 139 / 100 + 0x400 + 1);
    int32_t turn = std::abs(static_cast<int16_t>(pressed.dir - free.dir));
    EXPECT_LE(turn, 0xc00);
}

// The touch meets the ball at its height one frame ahead (the first
// prediction entry): the height there sets where the ball is struck and
// whether the owner's touch keeps it low; later entries play no part.
TEST_F(Meet, FirstTouchReadsTheBallOneFrameAhead)
{
    const struct {
        const char *what;
        float       next, later;
    } rows[] = {
        {"low next frame, high after", -28.0f, -400.0f},
        {"high next frame, low after", -400.0f, -28.0f},
    };
    for (const auto &r : rows) {
        Touch mixed = firstTouch(5000.0f, r.next, r.later);
        Touch same = firstTouch(5000.0f, r.next, r.next);
        EXPECT_EQ(mixed.y, r.next) << r.what;
        EXPECT_EQ(mixed.speed, same.speed) << r.what;
        EXPECT_EQ(mixed.dir, same.dir) << r.what;
        EXPECT_EQ(mixed.vert, same.vert) << r.what;
    }
}

// A touch played within a quarter turn of the ball's course, the quarter
// turn itself included, keeps most of the ball's pace; beyond it, only the
// run's own pace.
TEST_F(Meet, FirstTouchKeepsTheBallsPaceOnlyWithinAQuarterTurnOfItsCourse)
{
    const struct {
        uint16_t ballDir;
        bool     keeps;
    } rows[] = {{0x4000, true}, {0x4001, false}, {0xc000, true}, {0xbfff, false}};
    for (const auto &r : rows) {
        Touch t = firstTouch(5000.0f, -28.0f, -28.0f, r.ballDir, 30000);
        EXPECT_EQ(t.speed > 20000, r.keeps) << std::hex << r.ballDir << " " << std::dec << t.speed;
    }
}

// A receiver whose turn clip 191 counts as arrival wherever he is, but whose
// meet point lies far off, is handed from the run (sub-state 2) to the pass
// receiver (32) and back; the pass receiver brakes him out of the clip, and
// the run then takes him toward the point, with either control.  He stays on
// the pass instead of gliding on in the clip or giving it up.
TEST_F(Meet, ATurnClipFarFromTheMeetPointIsBrakedOutAndHeRunsThere)
{
    for (uint8_t cpu : {1, 0}) {
        PlayerObject *p = placeActor(9, 0.0f, -3100.0f, 0, 6304, 191);
        p->cpuCapable = cpu;
        p->topSpeed = p->runSpeed = 6400;
        p->actState = ACT_ST_MEET_PASS;
        p->actSub = 2;
        p->actPending = ACT_NO_STATE;
        p->tiredness = 0;
        meet::runKind(p) = 0;
        meet::actionTimer(p) = 200;   // no go-now while he turns
        meet::meetSet(0.0f, 3000.0f);
        meet::arrivalSet(100);
        ballPointAt(-3000.0f, -3000.0f);
        ballObject.contactKind = 1;   // still a pass, from a team-mate
        matchState.lastTouchers[0] = 10;
        ballObject.direction = 0x8000;   // against his facing: sub-state 32, not 4
        p->targetFacing = 0;
        const int32_t clip = static_cast<int32_t>(motFrameCount(MOT_ID_TURN_IN_PLACE));
        bool bothSubs[2] = {false, false};
        for (int k = 0; k < 2 * clip && p->actState == ACT_ST_MEET_PASS; k++) {
            if (p->actSub == 2 || p->actSub == 32)
                bothSubs[p->actSub == 32] = true;
            actStateMeetPass(p);
        }
        EXPECT_TRUE(bothSubs[0] && bothSubs[1]) << int(cpu);
        ASSERT_EQ(p->actState, ACT_ST_MEET_PASS) << int(cpu);
        EXPECT_NE(p->motion->motionId, MOT_ID_TURN_IN_PLACE) << int(cpu);
        EXPECT_LT(meet::distToMeet(p), 6100 - 200) << int(cpu);
    }
}

// A receiver running behind the line (run kind 1) whose brake step has put
// him in the turn clip 191, which counts as arrival wherever he is, turns
// toward his run while the ball lies behind him.  The turn clip is played
// out and brakes him: the turning run clip started over it would have the
// brake step start the turn again every frame, and he would glide on at full
// speed in its first frame for good.
TEST_F(Meet, ATurnClipInThePassReceiversRunIsPlayedOutNotRestarted)
{
    PlayerObject *p = placeActor(9, 0.0f, -3100.0f, 0, 8512, MOT_ID_TURN_IN_PLACE);
    p->cpuCapable = 1;
    p->topSpeed = p->runSpeed = 6400;
    p->actState = ACT_ST_MEET_PASS;
    p->actSub = 32;
    p->actPending = ACT_NO_STATE;
    p->tiredness = 0;
    p->targetFacing = 0;
    p->ballAngle = 0x8000;   // the ball behind him
    meet::runKind(p) = 1;
    meet::actionTimer(p) = 200;   // no go-now test
    meet::meetSet(6000.0f, -3100.0f);
    meet::arrivalSet(100);
    ballPointAt(-3000.0f, -3100.0f);
    ballObject.direction = 0;   // along his run: he turns toward it
    ballObject.contactKind = 1;
    matchState.lastTouchers[0] = 10;
    const int32_t clip = static_cast<int32_t>(motFrameCount(MOT_ID_TURN_IN_PLACE));
    for (int k = 0; k < 2 * clip && p->actState == ACT_ST_MEET_PASS && p->actSub == 32; k++) {
        p->ballAngle = 0x8000;
        actStateMeetPass(p);
    }
    EXPECT_NE(p->motion->motionId, MOT_ID_TURN_IN_PLACE);
    EXPECT_LT(p->speed, 8512);
}

// A standing receiver 73 from the meet point in a clip with the stop
// distance 80 is counted arrived by the run (sub-state 2) but stays in the
// pass receiver (32) rather than being handed back and forth.  Kept there,
// he still gets the run's verdict on an arrived player: a ball rolling on
// ahead of him the way he faces is gone for at once (sub-state 4, chase
// timer 4, wait 16); a ball coming at him is waited for in 32.
TEST_F(Meet, AStandingReceiverKeptWaitingStillGoesForABallRunningOnAhead)
{
    const struct {
        const char *what;
        uint16_t    ballDir;
        uint16_t    sub;
        uint8_t     chase, wait;
    } rows[] = {
        {"the ball runs on ahead of him", 0, 4, 4, 16},
        {"the ball comes at him", 0x8000, 32, 0, 200},
    };
    for (const auto &r : rows) {
        PlayerObject *p = waitingReceiver(-1927.0f);
        ballPointAt(-1600.0f, 7000.0f);
        ballObject.direction = r.ballDir;
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 10;
        matchState.touchCount = 0;
        actStateMeetPass(p);
        ASSERT_EQ(p->actState, 11) << r.what;
        EXPECT_EQ(p->actSub, r.sub) << r.what;
        EXPECT_EQ(meet::chaseTimer(p), r.chase) << r.what;
        EXPECT_EQ(meet::actionTimer(p), r.wait) << r.what;
    }
}

// The receiver keeps the two countdowns in the bytes every other state and
// the dispatcher's services read: going for the ball sets the chase count
// the run steps ease off by (kickFollowFrames), leaving the chase
// coordination's block (stayFrames) alone; the second receiver's entry
// clears that block and leaves the chase count alone.
TEST_F(Meet, TheReceiversCountdownsAreTheOnesTheRunStepsAndTheChaseRead)
{
    const struct {
        const char *what;
        uint16_t    sub;
        uint8_t     follow, stay;
    } rows[] = {
        {"goes for the ball", 32, 4, 7},
        {"second receiver's entry", 16, 7, 0},
    };
    for (const auto &r : rows) {
        PlayerObject *p = waitingReceiver(-1927.0f);
        p->actSub = r.sub;
        p->kickFollowFrames = 7;
        p->stayFrames = 7;
        ballPointAt(-1600.0f, 7000.0f);
        ballObject.direction = 0;
        ballObject.speed = 2000;
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 10;
        matchState.touchCount = 0;
        actStateMeetPass(p);
        ASSERT_EQ(p->actState, 11) << r.what;
        EXPECT_EQ(p->kickFollowFrames, r.follow) << r.what;
        EXPECT_EQ(p->stayFrames, r.stay) << r.what;
    }
}

// A waiting receiver (sub-state 32) whose ball has struck him and rolls on
// away from him goes for it (sub-state 4): a ball that is no longer a pass
// has arrived, whatever the frames the flight toward his meet point counted.
// While it is still the pass he waits.
TEST_F(Meet, AWaitingReceiverGoesForTheBallOnceItIsNoLongerAPass)
{
    const struct {
        uint16_t kind;
        uint16_t sub;
    } rows[] = {{1, 32}, {11, 4}, {0, 4}, {5, 4}};   // a pass waits; a ball that is not a pass or a flight goes
    for (const auto &r : rows) {
        PlayerObject *p = waitingReceiver(-1990.0f);
        ballPointAt(-1700.0f, 7000.0f);
        ballObject.direction = 0;   // away from him
        ballObject.speed = 2000;
        ballObject.contactKind = r.kind;
        matchState.lastTouchers[0] = r.kind == 1 ? 10 : p->id;
        matchState.touchCount = 0;
        actStateMeetPass(p);
        ASSERT_EQ(p->actState, 11) << r.kind;
        EXPECT_EQ(p->actSub, r.sub) << r.kind;
    }
}

// A human meeting the ball on its line (sub-state 22) takes it under control
// (state 3, sub-state 2) when he catches up with it running on ahead of him,
// slower than he is, and its point 9 frames ahead (entry 8) strictly within
// 640 of him; a ball coming at him he still meets there.
TEST_F(Meet, AHumanOnTheLineTakesABallRunningOnAheadOfHim)
{
    const struct {
        const char *what;
        uint16_t    ballDir;
        float       x8, x9;   // the ball's points 9 and 10 frames ahead
        uint8_t     state;
    } rows[] = {
        {"the ball runs on ahead of him", 0, 400.0f, 400.0f, ACT_ST_DASH},
        {"the ball comes at him", 0x8000, 400.0f, 400.0f, ACT_ST_MEET_PASS},
        {"9 frames ahead at 640", 0, 640.0f, 400.0f, ACT_ST_MEET_PASS},
        {"9 frames ahead at 639, 10 frames ahead at 700", 0, 639.0f, 700.0f, ACT_ST_DASH},
    };
    for (const auto &r : rows) {
        PlayerObject *p = placeActor(9, 0.0f, 0.0f, 0, 3000, MOT_ID_RUN_CYCLE);
        p->cpuCapable = 0;
        p->topSpeed = p->runSpeed = 6400;
        p->actState = ACT_ST_MEET_PASS;
        p->actSub = 22;
        p->actPending = ACT_NO_STATE;
        p->tiredness = 0;
        p->inputHeld = 0;
        p->aimDir = 0;
        p->targetFacing = 0x4000;   // off the ball's line: no latch of the reach point
        meet::runKind(p) = 5;
        meet::actionTimer(p) = 200;
        ballPointAt(400.0f, 0.0f);
        ballObject.predX[8] = r.x8;
        ballObject.predX[9] = r.x9;
        ballObject.direction = r.ballDir;
        ballObject.speed = 2000;
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 10;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 40;
        meet::arrivalSet(10);
        actStateMeetPass(p);
        EXPECT_EQ(p->actState, r.state) << r.what;
    }
}

// The second receiver's final aim (sub-state 17) and run on (18) give up a
// ball that is no longer a pass or a flight (contact kinds 1 and 6): he goes
// to the recovery state 24.  With the pass still running he stays on it.
TEST_F(Meet, TheSecondReceiverDropsABallThatIsNoLongerAPass)
{
    const struct {
        uint16_t sub, kind;
        uint8_t  state;
    } rows[] = {
        {17, 1, ACT_ST_MEET_PASS}, {17, 6, ACT_ST_MEET_PASS}, {17, 5, ACT_ST_SETTLE},
        {18, 1, ACT_ST_MEET_PASS}, {18, 6, ACT_ST_MEET_PASS}, {18, 5, ACT_ST_SETTLE},
    };
    for (const auto &r : rows) {
        PlayerObject *p = waitingReceiver(-1000.0f);
        p->topSpeed = p->runSpeed = 6400;
        p->actSub = r.sub;
        meet::actionTimer(p) = 200;   // sub-state 18 runs on
        ballPointAt(3000.0f, 7000.0f);
        ballObject.direction = 0x8000;
        ballObject.speed = 4000;
        ballObject.contactKind = r.kind;
        matchState.lastTouchers[0] = 10;
        matchState.ballOwnerId = 0;
        actStateMeetPass(p);
        EXPECT_EQ(p->actState, r.state) << r.sub << " " << r.kind;
    }
}

// The frame counts of the meeting's decisions.  The run toward a slowing
// ball aims at the first predicted frame whose speed is 0x2400 or less (the
// last, 223, for a ball that never slows so far).  The frames until the ball
// passes the meet point are counted while the ball still runs toward it, at
// most the old count + 16; a count of 0 or 1 is kept.
TEST_F(Meet, TheSlowBallFrameAndTheArrivalTrimCountAsTheBallRuns)
{
    PlayerObject *p = placeActor(9, 0.0f, 500.0f, 0, 0);
    for (int i = 0; i < BALL_PRED_FRAMES; i++) {
        ballObject.predX[i] = 100.0f * static_cast<float>(i);
        ballObject.predZ[i] = 0.0f;
        ballObject.predSpeed[i] = static_cast<int16_t>(i < 9 ? 0x3000 : i == 9 ? 0x2401 : 0x2400);
    }
    auto speedAt = [&](int k) {
        float d = mtSqrt(mtDistSqF(p->posX, p->posZ, ballObject.predX[k], ballObject.predZ[k]));
        return static_cast<int32_t>(d * gameSettings.speedDivisor / static_cast<float>(k));
    };
    EXPECT_EQ(actMeetSpeedForSlowBall(p), speedAt(10));
    for (int i = 0; i < BALL_PRED_FRAMES; i++)
        ballObject.predSpeed[i] = 0x3000;
    EXPECT_EQ(actMeetSpeedForSlowBall(p), speedAt(223));

    ballObject.direction = 0;
    ballObject.contactKind = 1;
    meet::meetSet(5050.0f, 0.0f);   // passed after predicted frame 50
    const struct {
        int32_t before, after;
    } rows[] = {{0, 0}, {1, 1}, {20, 36}, {40, 51}};
    for (const auto &r : rows) {
        meet::arrivalSet(r.before);
        actMeetTrimArrival(p);
        EXPECT_EQ(meet::arrival(), r.after) << r.before;
    }
}

// The pace of a first touch, from the receiver's run and the arriving ball
// (a receiver who touched it last: no random part).  He runs at 3000, below
// the floor 0x1100; the ball at 6400 adds 6400 / 64 - 512; running with it,
// slower than it, adds a quarter of its speed; a fresh loose ball adds
// 128 a frame below 48.
TEST_F(Meet, TheFirstTouchPaceAddsUpFromTheRunAndTheBall)
{
    const struct {
        const char *what;
        uint16_t    ballDir;
        int16_t     touchAge;
        int32_t     speed;
    } rows[] = {
        {"coming at him", 0x8000, 60, 4352 + 100 - 512},
        {"running with him", 0, 60, 4352 + 100 - 512 + 1600},
        {"running with him, loose for 40 frames", 0, 40, 4352 + 1024 + 100 - 512 + 1600},
    };
    for (const auto &r : rows) {
        PlayerObject *p = placeActor(9, 0.0f, 0.0f, 0, 3000);
        p->tiredness = 0;
        ballObject.direction = r.ballDir;
        ballObject.speed = 6400;
        ballObject.vertSpeed = 0.0f;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = p->id;
        matchState.touchCount = r.touchAge;
        EXPECT_EQ(actBallMeetSpeed(p), r.speed) << r.what;
    }
}

// The run behind the line (sub-state 3) in the plain run to the meet point
// keeps the receiver's face on the ball, even a ball faster than he is: his
// face is not held within 0x1800 of his run, as it is in the later runs onto
// the ball.
TEST_F(Meet, TheRunBehindTheLineFacesTheBallFasterThanHim)
{
    PlayerObject *p = runningBehindTheLine(0);
    for (int k = 0; k < 4; k++) {
        p->modeTimer = 8;   // the plain run throughout
        p->ballAngle = 0x4000;
        actStateMeetPass(p);
        ASSERT_EQ(p->actState, ACT_ST_MEET_PASS) << k;
        ASSERT_EQ(p->actSub, 3) << k;
    }
    EXPECT_GT(std::abs(static_cast<int16_t>(p->facing)), 0x2800) << p->facing;
}

// The wide run (mode 7) faces the ball itself, also on the run behind the
// line, where the turning run (mode 2) faces at most 0x3000 off the point.
TEST_F(Meet, TheWideRunFacesTheBallWhereTheTurningRunFacesBetween)
{
    const struct {
        uint16_t mode;
        uint16_t facing;
    } rows[] = {{7, 0x4000}, {2, 0x3000}};   // the ball at 0x4000, the point at 0
    for (const auto &r : rows) {
        PlayerObject *p = runningBehindTheLine(r.mode);
        meet::runKind(p) = 1;
        for (int k = 0; k < 8; k++) {
            p->modeTimer = 8;   // the mode stays as set
            p->ballAngle = 0x4000;
            actStateMeetPass(p);
            ASSERT_EQ(p->actState, ACT_ST_MEET_PASS) << r.mode << " " << k;
            ASSERT_EQ(p->actSub, 3) << r.mode << " " << k;
        }
        EXPECT_EQ(p->facing, r.facing) << r.mode;
    }
}

// The second receiver's run on (sub-state 18) becomes the run behind the line
// (sub-state 3, run kind 1, mode 2) once he is within 128 of the meet point.
TEST_F(Meet, TheRunOnTurnsIntoTheRunBehindTheLineWithin128)
{
    // Strictly within: 128 away he runs on.
    const struct {
        float    gap;
        uint16_t sub;
    } rows[] = {{127.0f, 3}, {128.0f, 18}, {129.0f, 18}};
    for (const auto &r : rows) {
        PlayerObject *p = waitingReceiver(-2000.0f + r.gap);
        p->topSpeed = p->runSpeed = 6400;
        p->actSub = 18;
        meet::moveMode(p) = 4;
        ballPointAt(3000.0f, 7000.0f);
        ballObject.direction = 0x8000;
        ballObject.speed = 4000;
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 10;
        actStateMeetPass(p);
        ASSERT_EQ(p->actState, ACT_ST_MEET_PASS) << r.gap;
        EXPECT_EQ(p->actSub, r.sub) << r.gap;
        if (r.sub == 3) {
            EXPECT_EQ(meet::runKind(p), 1);
            EXPECT_EQ(meet::moveMode(p), 2);
        }
    }
}

// The locomotion mode of the run to the meet point: the plain run when fast
// and far; close in, the run step (4), or the limited run (1) when fast and
// lined up; anything else the turning run (2), also for the run behind the
// line already in mode 2.
TEST_F(Meet, TheRunModeFollowsSpeedAndDistance)
{
    const struct {
        int32_t  speed, dist, diffBall, diffFacing;
        int32_t  kind, mode;
        int32_t  want;
    } rows[] = {
        {0x1d00, 0x201, 0, 0, 0, 0, 0},   {0x1d00, 0x200, 0, 0, 0, 0, 1},
        {0x1cff, 0x201, 0, 0, 0, 0, 1},   {0x1300, 0x201, 0, 0, 0, 0, 4},
        {0x1cff, 0x301, 0, 0, 0, 0, 2},   {0x1cff, 0x201, 0, 0, 1, 2, 2},
        {0x1cff, 0x201, 0x40, 0x80, 0, 4, 4}, {0x1900, 0x201, 0x28, 0x80, 0, 0, 1},
        {0x1900, 0x201, 0x29, 0x80, 0, 0, 4},
    };
    PlayerObject *p = placeActor(9, 0.0f, 0.0f, 0, 0);
    p->tiredness = 0;
    for (const auto &r : rows) {
        meet::runKind(p) = r.kind;
        meet::moveMode(p) = static_cast<uint16_t>(r.mode);
        EXPECT_EQ(actMeetModeForRun(p, r.diffBall, r.diffFacing, r.speed, r.dist), r.want)
            << std::hex << r.speed << " " << r.dist << " " << r.kind << " " << r.mode;
    }
}

// The locomotion mode of the run behind the line (run kind 1): the plain run
// when fast and far, the run step after a sharp change of heading, and
// within 0x17f (outside mode 4) the turning run; farther out the run step
// when his run is well off the ball or a slow run meets a ball coming back.
TEST_F(Meet, TheApproachModeBehindTheLineFollowsDistanceSpeedAndTurn)
{
    const struct {
        int32_t dist, speed, ballAngle, ballDir, mode, lastHeading;
        int32_t want;
    } rows[] = {
        {0x201, 0x1d00, 0, 0, 2, 0, 0},
        {0x100, 3000, 0, 0, 2, 0x3000, 4},
        {0x180, 3000, 0x4000, 0x4000, 2, 0, 4},
        {0x17f, 3000, 0x4000, 0x4000, 2, 0, 2},
        {0x17f, 3000, 0x4000, 0x4000, 4, 0, 4},
        {0x180, 0xe00, 0x4000, 0x4000, 2, 0, 2},
        {0x180, 0x10ff, 0, 0x8000, 0, 0, 4},
        {0x180, 0x1100, 0, 0x8000, 0, 0, 2},
    };
    PlayerObject *p = placeActor(9, 0.0f, 0.0f, 0, 0);
    p->tiredness = 0;
    p->ballDistSq = 4000u * 4000u;
    matchState.touchCount = 100;
    meet::runKind(p) = 1;
    meet::runDir(p) = 0;
    for (const auto &r : rows) {
        ballObject.direction = static_cast<uint16_t>(r.ballDir);
        meet::moveMode(p) = static_cast<uint16_t>(r.mode);
        p->act.steerDir = static_cast<uint16_t>(r.lastHeading);
        EXPECT_EQ(actMeetModeForApproach(p, r.dist, r.speed, r.ballAngle, 0), r.want)
            << std::hex << r.dist << " " << r.speed << " " << r.ballAngle << " " << r.mode;
    }
}

// Fast and far, a receiver not on the run behind the line who faces well away
// from the ball takes the fast turn (3) only with the ball strictly within
// 256 of him; otherwise the plain run (0).
TEST_F(Meet, TheFastApproachTurnsOnlyForABallStrictlyWithin256)
{
    const struct {
        uint32_t gap;
        int32_t  want;
    } rows[] = {{255, 3}, {256, 0}, {400, 0}};
    PlayerObject *p = placeActor(9, 0.0f, 0.0f, 0, 0);
    p->tiredness = 0;
    matchState.touchCount = 100;
    meet::runKind(p) = 0;
    meet::moveMode(p) = 2;
    for (const auto &r : rows) {
        p->ballDistSq = r.gap * r.gap;
        EXPECT_EQ(actMeetModeForApproach(p, 0x201, 0x1d00, 0x8000, 0), r.want) << r.gap;
    }
}

// A receiver holding the stop button (0x2000 without 0x1000, no stick) as
// the ball rolls at him: standing square to it he plays the stop-and-turn
// 842 (state 14, sub-state 132, facing back along the ball), also with the
// ball's line 100 to his side; a body turned 30/256 away takes the side trap
// 673 (sub-state 130) instead.
TEST_F(Meet, TheHeldStopButtonStopsAndTurnsOnlyWhenSquareToTheBall)
{
    const struct {
        uint16_t offFacing;
        float lineShift;
        uint16_t wantMotion, wantSub;
    } rows[] = {{0, 0.0f, MOT_ID_KNOCK_REACH, 132},
                {0, 100.0f, MOT_ID_KNOCK_REACH, 132},
                {30 * 256, 0.0f, MOT_ID_CONTACT_PASS, 130}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.offFacing << " " << r.lineShift);
        const uint16_t back = 0x8000;   // the ball runs along +x toward him
        PlayerObject *p = placeActor(9, 0.0f, 0.0f, static_cast<uint16_t>(back + r.offFacing), 0, 540);
        p->cpuCapable = 0;
        p->actState = ACT_ST_MEET_PASS;
        p->actSub = 2;
        p->inputHeld = 0x2000;
        matchState.curDirBits = 0;
        meet::runKind(p) = 0;
        mtMotionContactPoint(p, 689, 0, back, 0);
        float cx = matchState.contactPointX, cz = matchState.contactPointZ + r.lineShift;
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = cx;
            ballObject.predY[k] = -28.0f;
            ballObject.predZ[k] = cz;
        }
        ballObject.posX = cx;
        ballObject.posZ = cz;
        ballObject.direction = 0;
        ballObject.speed = 0x1000;
        ballObject.contactKind = 1;
        meet::arrivalSet(20);
        p->ballAngle = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, cx, cz));
        ASSERT_EQ(actMeetFirstTouchTry(p, p->ballAngle), 1);
        EXPECT_EQ(p->actState, ACT_ST_STRIKE);
        EXPECT_EQ(p->actSub, r.wantSub);
        EXPECT_EQ(p->motion->motionId, r.wantMotion);
        if (r.wantMotion == MOT_ID_KNOCK_REACH) {
            EXPECT_EQ(p->facing, back);
        }
    }
}

// How a receiver leaves when no touch is made (the run's end mark): 2 sends
// him on, standing when he stands (state 0) and running on otherwise (state
// 1, sub-state 18); 3 and 1 leave him where he is.
TEST_F(Meet, TheReceiverLeavesByHisRunsEndWithoutATouch)
{
    const struct {
        uint8_t  end;
        int32_t  speed;
        uint8_t  state;
        uint16_t sub;
    } rows[] = {
        {2, 0, ACT_ST_STAND, 0}, {2, 3000, ACT_ST_FREE_RUN, 18},
        {3, 3000, ACT_ST_MEET_PASS, 32}, {1, 0, ACT_ST_MEET_PASS, 32},
    };
    for (const auto &r : rows) {
        PlayerObject *p = waitingReceiver(-1000.0f);
        p->speed = r.speed;
        p->act.receiveEnd = r.end;
        matchState.ballOwnerId = p->id;
        actReceiveTouchKick(p);
        EXPECT_EQ(p->actState, r.state) << int(r.end) << " " << r.speed;
        EXPECT_EQ(p->actSub, r.sub) << int(r.end) << " " << r.speed;
    }
}

// The pass receiver's action check reads the mark his run's end leaves in
// the shared state byte.  Waiting at the meet point (sub-state 32, mark 2) he
// is not dropped for a ball a team-mate touched that is no longer a pass; on
// the run behind the line (mark 0) he is.  Running to hand the ball to the kick
// still out of reach (sub-state 2, run kind 3, mark 1) he is not dropped for
// a pass an opponent touched last either; waiting (mark 2) he is.
TEST_F(Meet, TheActionCheckDropsTheReceiverByHisRunsEndMark)
{
    const struct {
        uint16_t sub;
        int32_t  runKind;
        uint16_t ballKind;
        uint8_t  toucher;
        uint8_t  mark, state;
    } rows[] = {
        {32, 0, 5, 10, 2, ACT_ST_MEET_PASS},
        {32, 1, 5, 10, 0, ACT_ST_SETTLE},
        {2, 3, 1, 20, 1, ACT_ST_MEET_PASS},
        {32, 0, 1, 20, 2, ACT_ST_SETTLE},
    };
    for (const auto &r : rows) {
        PlayerObject *p = waitingReceiver(r.sub == 32 ? -1990.0f : -1000.0f);
        p->actSub = r.sub;
        meet::runKind(p) = r.runKind;
        ballPointAt(1500.0f, 7000.0f);   // far off, coming at him
        p->ballDistSq = 3500u * 3500u;
        ballObject.direction = 0x8000;
        ballObject.speed = 2000;
        ballObject.contactKind = r.ballKind;
        matchState.lastTouchers[0] = r.toucher;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 20;
        actStateMeetPass(p);
        EXPECT_EQ(meet::runEnd(p), r.mark) << r.sub << " " << r.runKind;
        EXPECT_EQ(p->actState, r.state) << r.sub << " " << r.runKind;
    }
}

// The sideways run (mode 5) is the turning run step: a receiver who must
// face the ball square across his run to the meet point turns to face it
// (clip 196) at his pace, where a plain step would jog on faster.
TEST_F(Meet, TheSidewaysRunTakesTheTurningRunStep)
{
    PlayerObject *p = runningBehindTheLine(5);
    p->modeTimer = 8;
    p->ballAngle = 0x4000;
    actStateMeetPass(p);
    ASSERT_EQ(p->actState, ACT_ST_MEET_PASS);
    EXPECT_EQ(p->motion->motionId, 196);
    EXPECT_EQ(p->speed, 3000);
}

// A receiver steps onto the ball's line square across its course, whichever
// side of it he stands and however far up the line the ball is, not toward
// the ball itself.
TEST_F(Meet, TheStepOntoTheBallsLineIsSquareAcrossItsCourse)
{
    const struct {
        float    ballX, ballZ;
        uint16_t course, want;
    } rows[] = {
        {3000.0f, 500.0f, 0x0000, 0xc000},    // course along +x, its line on his +z side
        {3000.0f, -500.0f, 0x0000, 0x4000},   // on his -z side
        {-4000.0f, 500.0f, 0x8000, 0xc000},   // coming back along -x
        {500.0f, 6000.0f, 0x4000, 0x0000},    // coming at him along -z, its line on his +x side
    };
    PlayerObject *p = placeActor(9, 0.0f, 0.0f, 0, 0);
    meet::arrivalSet(40);
    ballObject.contactKind = 1;
    for (const auto &r : rows) {
        ballObject.posX = r.ballX, ballObject.posZ = r.ballZ;
        for (int k = 0; k < BALL_PRED_FRAMES; k++)
            ballObject.predDirection[k] = r.course;
        EXPECT_EQ(meet::towardLine(p), r.want) << r.ballX << " " << r.ballZ << " " << r.course;
    }
}

// The run on's step onto the line, seen through the frame: the same frame
// latched (run kind 5) and unlatched differs by the 4-unit step alone, and
// with the ball far back up its course that step goes square across the
// course, not toward the ball.
TEST_F(Meet, TheRunOnStepsSquareOntoTheLineNotTowardTheBall)
{
    auto frameAt = [this](uint8_t kind) {
        PlayerObject *p = placeActor(9, 0.0f, 0.0f, 0, 3000, MOT_ID_RUN_CYCLE);
        p->cpuCapable = 1;
        p->topSpeed = p->runSpeed = 6400;
        p->actState = ACT_ST_MEET_PASS;
        p->actSub = 18;
        p->actPending = ACT_NO_STATE;
        p->tiredness = 0;
        p->targetFacing = 0;
        meet::runKind(p) = kind;
        meet::moveMode(p) = 2;
        meet::actionTimer(p) = 5;
        meet::meetSet(2000.0f, 0.0f);
        meet::arrivalSet(40);
        ballPointAt(-3000.0f, 100.0f);   // its course along +x at z 100, on his +z side
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = -3000.0f + 40.0f * static_cast<float>(k + 1);
            ballObject.predDirection[k] = 0;
        }
        ballObject.direction = 0;
        ballObject.speed = 0x0c00;   // too slow for the line conditions to latch
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 10;
        matchState.touchCount = 0;
        mtRandomSeedSet(77);
        actStateMeetPass(p);
        return std::pair<float, float>(p->posX, p->posZ);
    };
    auto [x1, z1] = frameAt(1);
    auto [x5, z5] = frameAt(5);
    EXPECT_NEAR(x5 - x1, 0.0f, 0.5f);
    EXPECT_NEAR(z5 - z1, 4.0f, 0.5f);
}

// The evade step is the same turning run step: running on across his marker
// while facing away from him, the receiver turns to face that way at his
// pace (clip 196) rather than jogging on.
TEST_F(Meet, TheEvadeStepTakesTheTurningRunStep)
{
    PlayerObject *p = placeActor(9, 2000.0f, -7000.0f, 0xc000, 3000, MOT_ID_RUN_CYCLE);
    p->cpuCapable = 1;
    p->topSpeed = p->runSpeed = 6400;
    p->tiredness = 0;
    for (int id = 1; id < 23; id++)
        if (id != 9 && motPlayers[id].side != p->side)
            placeActor(id, -9000.0f, 6000.0f, 0, 0);
    PlayerObject *o = &motPlayers[p->side ? 5 : 16];
    ASSERT_NE(o->side, p->side);
    placeActor(o->id, 2200.0f, -7000.0f, 0x8000, 2000);
    meet::meetSet(2000.0f, -4000.0f);
    ASSERT_EQ(actMeetEvadeStep(p, 0x8000, 0xc000, 3000), 1);
    EXPECT_EQ(meet::moveMode(p), 5);
    EXPECT_EQ(p->motion->motionId, 196);
    EXPECT_EQ(p->speed, 3000);
}

// Arrived at the meet point, he goes for the ball (sub-state 4) only when the
// ball runs within 48/256 of the way he means to face, 48 included, and
// waits for it (sub-state 32) otherwise.
TEST_F(Meet, AnArrivedReceiverGoesForABallRunningWithin48OfHisFacing)
{
    for (int32_t off : {48, 49}) {
        PlayerObject *p = waitingReceiver(-2000.0f);
        p->actSub = 2;
        ballPointAt(3000.0f, 7000.0f);
        ballObject.direction = static_cast<uint16_t>(off * 256);
        ballObject.speed = 4000;
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 10;
        actStateMeetPass(p);
        ASSERT_EQ(p->actState, ACT_ST_MEET_PASS) << off;
        EXPECT_EQ(p->actSub, off <= 48 ? 4 : 32) << off;
    }
}

// With the ball itself behind him, the arrived receiver still goes for it
// when the ball 9 frames on lies within 48/256 of his facing: that is
// prediction entry 8 (entry 0 is one frame on), not entry 9.
TEST_F(Meet, AnArrivedReceiverJudgesTheBallNineFramesOnAtEntryEight)
{
    struct Case {
        float    x8, x9;   // where entries 8 and 9 lie along his line
        uint16_t sub;
    };
    for (Case c : {Case{3000.0f, -6000.0f, 4}, Case{-6000.0f, 3000.0f, 32}}) {
        PlayerObject *p = waitingReceiver(-2000.0f);
        p->actSub = 2;
        p->ballAngle = 0x8000;   // the ball now lies behind him
        ballPointAt(3000.0f, 7000.0f);
        ballObject.predX[8] = c.x8;
        ballObject.predX[9] = c.x9;
        ballObject.direction = 0;
        ballObject.speed = 4000;
        ballObject.contactKind = 1;
        matchState.lastTouchers[0] = 10;
        actStateMeetPass(p);
        ASSERT_EQ(p->actState, ACT_ST_MEET_PASS) << c.x8;
        EXPECT_EQ(p->actSub, c.sub) << c.x8;
    }
}
