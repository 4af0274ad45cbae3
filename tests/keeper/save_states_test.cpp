// The save states frame by frame: the catching save's reach and scoop, the
// punch's refusal and its ball back from the line, the dive's lay-out, the
// landing with the ball and the get-up after a goal.
#include "tests/keeper/keeper_fixture.h"

#include <algorithm>
#include <cmath>

#include "prg/match/ball/points.h"
#include "prg/motion/motion.h"
#include "prg/motion/pose.h"
#include "prg/match/core/act_states.h"

using SaveStates = KeeperMatch;

namespace {

// The ball still at (x, y, z): every entry of its path there.
void ballAt(float x, float y, float z, int32_t speed = 0x2000, uint16_t direction = 0x8000)
{
    ballPathAt(x, y, z, speed);
    ballObject.direction = direction;
    ballObject.prevDirection = direction;
}

// Starts motion m so that the next step lands on its key frame, and returns
// where the hands will be then (the hand point of that frame).
void handsAtNextKeyFrame(PlayerObject *k, uint16_t m, float out[3])
{
    MotionInstance *mi = k->motion.get();
    motStart(mi, m, 0.0f);
    mi->time = motRecTime(mi->record.keyFrame) - mi->rate;
    mi->prevTime = mi->time - mi->rate;
    MotionInstance saved = *mi;
    motStepForward(mi);
    mtMotionContactPoint(k, m, static_cast<int32_t>(mi->time), k->facing, mi->mirror);
    *mi = saved;
    out[0] = matchState.contactPointX;
    out[1] = matchState.contactPointY;
    out[2] = matchState.contactPointZ;
}

// Starts motion m so that the next step passes clip time t.
void startJustBefore(PlayerObject *k, uint16_t m, float t)
{
    MotionInstance *mi = k->motion.get();
    motStart(mi, m, 0.0f);
    mi->time = t - mi->rate;
    mi->prevTime = mi->time - mi->rate;
}

// A keeper about to lay out the dive toward the crossing point (state 138,
// sub-state 0) to his unmirrored side, no parry marked yet.
void diveAtLayOut(PlayerObject *k, uint8_t reactFrames)
{
    k->actState = ACT_ST_GK_DIVE_TO_LINE;
    k->actSub = 0;
    k->keeper.diveSide = 0;
    k->keeper.reactFrames = reactFrames;
    k->keeper.throwTarget = 0;
}

// A keeper standing still in state 135, sub-state 1, on motion m.
void catchingSave(PlayerObject *k, uint16_t m)
{
    k->actState = ACT_ST_GK_CATCH;
    k->actSub = 1;
    k->keeper.diveMotion = m;
    k->targetFacing = k->facing;
    k->turnStep = 0;
    k->velY = 0.0f;
    ballPathTouch(40, 5, 0, 20);
}

}  // namespace

// Motion 910 reaches the ball only within 96 of the hands, the others within
// 160; a scoop gives him the ball at once with the touch counter at 16, and
// after time 26 he lets it go again.
TEST_F(SaveStates, CatchingSaveReachAndScoop)
{
    struct Case {
        uint16_t motion;
        float off;
        bool reached;
    } cases[] = {{910, 90.0f, true}, {910, 120.0f, false}, {380, 120.0f, true},
                 {380, 165.0f, false}, {374, 150.0f, true}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        catchingSave(k, c.motion);
        float h[3];
        handsAtNextKeyFrame(k, c.motion, h);
        ballAt(h[0], h[1], h[2] + c.off);
        matchState.touchCount = 40;
        gkState135(k);
        EXPECT_EQ(k->actSub, 2) << c.motion;   // the key frame passed either way
        bool touched = matchState.lastTouchers[0] == k->id;
        EXPECT_EQ(touched, c.reached) << c.motion << " at " << c.off;
        if (c.motion == 374) {
            EXPECT_EQ(matchState.ballHolderId, k->id);
            EXPECT_EQ(matchState.touchCount, 16);
            for (int i = 0; i < 200 && k->motion->time <= 26.0f; i++)
                gkState135(k);
            gkState135(k);
            EXPECT_NE(matchState.ballHolderId, k->id) << "the scoop is let go after time 26";
        }
    }
}

// A loose ball just touched (count below 5) sends the keeper after it and
// the rest of his frame waits; where nobody is sent (out of play, or a
// keeper told to stay) the frame goes on, so that the frame passing the key
// frame still plays it: skipped, he would never reach it again and would
// rise for good in a finished clip.
TEST_F(SaveStates, ALooseBallThatSendsNobodyLeavesTheKeyFrameToPlay)
{
    struct Case {
        const char *what;
        uint8_t phase;
        uint8_t stay;
        uint8_t state, sub;
    } cases[] = {{"sent after it", MT_PHASE_IN_PLAY, 0, ACT_ST_GK_READY, 0},
                 {"told to stay", MT_PHASE_IN_PLAY, 5, ACT_ST_GK_CATCH, 2},
                 {"out of play", MT_PHASE_GOAL, 0, ACT_ST_GK_CATCH, 2}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        catchingSave(k, 380);
        float h[3];
        handsAtNextKeyFrame(k, 380, h);
        ballAt(h[0], h[1], h[2] + 1000.0f);   // out of his reach
        matchState.ballOwnerId = 0;
        matchState.touchCount = 3;
        k->stayFrames = c.stay;
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        gkState135(k);
        EXPECT_EQ(k->actState, c.state) << c.what;
        EXPECT_EQ(k->actSub, c.sub) << c.what;
    }
}

// A sure-handed keeper takes a catch into his hands unless the ball comes
// hot (above 0x6000) off the other side's boot, loose and at most 16 frames
// after the touch; either way the catch slows him to nine tenths.
TEST_F(SaveStates, CatchRefusesOnlyAHotFreshShot)
{
    struct Case {
        int32_t speed;
        uint8_t otherSideKicked;
        int16_t touch;
        bool held;
    } cases[] = {{0x6800, 1, 16, false}, {0x6800, 1, 17, true}, {0x6000, 1, 10, true}, {0x6800, 0, 10, true}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        setAbility(k, 12, 0, 100);   // no fumble
        catchingSave(k, 380);
        k->speed = 1000;
        float h[3];
        handsAtNextKeyFrame(k, 380, h);
        ballAt(h[0], h[1], h[2], c.speed);
        matchState.touchCount = c.touch;
        matchState.sideDefending[k->team & 1] = c.otherSideKicked;
        gkState135(k);
        EXPECT_EQ(k->actSub, 2);
        EXPECT_EQ(matchState.ballHolderId == k->id, c.held) << c.speed << " " << int(c.otherSideKicked) << " " << c.touch;
        EXPECT_EQ(k->speed, 900) << c.speed << " " << int(c.otherSideKicked) << " " << c.touch;
    }
}

// A body block sends the ball off at an eighth of its speed plus 0x3000
// (0x2400 for 912), within 0x800 of 0x1400 off his heading to the side the
// motion is not mirrored to, and restarts the touch count.
TEST_F(SaveStates, BodyBlockPushesTheBallAway)
{
    for (uint16_t m : {910, 911, 912}) {
        for (uint8_t mirror : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "motion " << m << " mirror " << int(mirror));
            SetUp();
            PlayerObject *k = keeper();
            catchingSave(k, m);
            float h[3];
            handsAtNextKeyFrame(k, m, h);
            MotionInstance *mi = k->motion.get();
            mi->mirror = mirror;
            mtMotionContactPoint(k, m, static_cast<int32_t>(mi->time + mi->rate), k->facing, mirror);
            ballAt(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ, 0x4000);
            gkState135(k);
            ASSERT_EQ(matchState.lastTouchers[0], k->id);
            EXPECT_EQ(matchState.touchCount, 0);
            EXPECT_EQ(ballObject.speed, 0x4000 / 8 + (m == 912 ? 0x2400 : 0x3000));
            int32_t aim = k->facing - (mirror ? -1 : 1) * 0x1400;
            EXPECT_LE(mtAngleDiff(ballObject.direction, aim & 0xffff), 0x800);
        }
    }
}

// A catch that holds the ball ends, at the motion's end, in the holding state.
TEST_F(SaveStates, HeldCatchChainsIntoHolding)
{
    PlayerObject *k = keeper();
    catchingSave(k, 380);
    float h[3];
    handsAtNextKeyFrame(k, 380, h);
    ballAt(h[0], h[1], h[2], 0x800);
    gkState135(k);
    ASSERT_EQ(matchState.ballHolderId, k->id);
    for (int i = 0; i < 300 && k->actState == ACT_ST_GK_CATCH; i++)
        gkState135(k);
    EXPECT_EQ(k->actState, 129);
    EXPECT_EQ(k->actSub, 0);
}

// The punch is given up when the ball does not come at the keeper (more than
// 63/256 of a turn between its direction and the way to its 12-frame point).
TEST_F(SaveStates, PunchRefusedAboveSixtyThree)
{
    for (int32_t off : {63, 64}) {
        SetUp();
        PlayerObject *k = keeper();
        k->actState = ACT_ST_GK_PUNCH_HIGH;
        k->actSub = 0;
        k->keeper.diveMotion = 409;
        // Every path entry lies straight ahead of him (angle 0).
        ballAt(-12000.0f, -500.0f, 0.0f, 0x3000, static_cast<uint16_t>(off * 256));
        ballPathTouch(40, 5, 0, 20);
        gkState159(k);
        if (off > 63) {
            // Refused: the punch never starts; what he plays instead is his
            // stance's own business (a step back toward his point).
            EXPECT_EQ(k->actSub, 0);
            EXPECT_NE(k->motion->motionId, 409);
            EXPECT_EQ(k->bumped, 3);
        } else {
            EXPECT_EQ(k->actSub, 1);
            EXPECT_EQ(k->motion->motionId, 409);
            EXPECT_LE(k->velY, 0.0f);
            EXPECT_GE(k->velY, -1024.0f);
        }
    }
}

// After the lay-out the punch runs its motion and turns; from the motion's
// time 5 on it rises toward the ball (sub-state 2).
TEST_F(SaveStates, PunchRisesFromMotionTimeFive)
{
    for (float before : {0.25f, 0.0f}) {
        SetUp();
        PlayerObject *k = keeper();
        k->actState = ACT_ST_GK_PUNCH_HIGH;
        k->actSub = 1;
        k->turnStep = 0;
        MotionInstance *mi = k->motion.get();
        motStart(mi, 409, 0.0f);
        mi->time = 5.0f - mi->rate - before;
        ballAt(-12000.0f, -500.0f, 0.0f, 0x3000, 0x8000);
        ballPathTouch(40, 5, 0, 20);
        gkState159(k);
        EXPECT_EQ(k->actSub, before > 0.0f ? 1 : 2) << "time " << mi->time;
    }
}

// At the punch's key frame a keeper within 263 of his goal line (|x| 13177
// or more) always sends the ball back the way it came; farther out the draw
// sends it on one time in three.
TEST_F(SaveStates, PunchNearTheLineGoesBack)
{
    int forward = 0;
    for (float x : {-13200.0f, -13178.0f, -13170.0f, -12600.0f}) {
        int on = 0;
        for (int seed = 1; seed <= 24; seed++) {
            SetUp();
            mtRandomSeedSet(static_cast<uint32_t>(seed));
            PlayerObject *k = keeper();
            k->posX = x;
            k->actState = ACT_ST_GK_PUNCH_HIGH;
            k->actSub = 2;
            k->turnStep = 0;
            k->targetFacing = k->facing;
            k->velY = 0.0f;
            float h[3];
            handsAtNextKeyFrame(k, 409, h);
            // A ball coming along -x: "back" is +x (direction 0).
            ballAt(h[0], h[1], h[2], 0x3000, 0x8000);
            ballPathTouch(40, 5, 0, 20);
            gkState159(k);
            ASSERT_EQ(k->actSub, 3);
            ASSERT_EQ(matchState.lastTouchers[0], k->id) << seed;
            int32_t off = mtAngleDiff(ballObject.direction, 0);
            if (x < -13177.0f)
                EXPECT_LE(off, 0x3400) << "x " << x << " seed " << seed;
            else
                on += off > 0x3400;
        }
        if (x >= -13177.0f) {
            EXPECT_GT(on, 0) << "x " << x << ": away from the line some punches go on";
            EXPECT_LT(on, 12) << "x " << x << ": only one in three goes on";
        }
        forward += on;
    }
    EXPECT_GT(forward, 0) << "away from the line some punches go on";
}

// The dive: inside the reaction time he waits in sub-state 0; a meet point
// off the ball's 12-frame point forces the parry motions.
TEST_F(SaveStates, DiveWaitsThenLaysOutAParry)
{
    PlayerObject *k = keeper();
    diveAtLayOut(k, 5);
    int32_t n = actFramesForSpeed(12);
    BallPath p;
    p.x = -11000.0f;
    p.y = -300.0f;
    p.z = -300.0f;
    p.vx = -120.0f;
    p.speed = 120 * 256;
    ballPathSet(p);
    k->keeper.meetX = ballObject.predX[n] - 200.0f;
    k->keeper.meetY = -300.0f;
    k->keeper.meetZ = -300.0f;
    ballPathTouch(2, 5, 0, 20);
    gkState138(k);
    EXPECT_EQ(k->actSub, 0) << "still inside the reaction time";
    EXPECT_EQ(k->keeper.throwTarget, 1) << "a fast ball is marked for the parry";

    ballPathTouch(60, 5, 0, 20);
    gkState138(k);
    EXPECT_EQ(k->actSub, 1);
    uint16_t m = k->motion->motionId;
    EXPECT_TRUE(m == 916 || m == 917 || m == 920 || m == 921 || m == 923) << m;
    EXPECT_EQ(k->targetFacing, k->facing) << "a wide aim turns him at once";

    // Still inside the reaction time on the first frame after the touch, he
    // goes back to the ready stance.
    SetUp();
    k = keeper();
    k->actState = ACT_ST_GK_DIVE_TO_LINE;
    k->actSub = 0;
    k->keeper.reactFrames = 5;
    ballPathSet(p);
    ballPathTouch(1, 5, 0, 20);
    gkState138(k);
    EXPECT_EQ(k->actState, 130);
}

// A loose ball he touched last, rolling slowly away in front of him, is
// taken at once: the speed it needs of him lies within his reach speed.
// One far to his side is not, nor one more than 80 above the ground, nor
// one 96/256 of a turn or more off his facing (90 still is).
TEST_F(SaveStates, LooseBallInFrontOfHimIsPickedUpAtOnce)
{
    const struct {
        float z;
        int32_t caught;
        float y = 0.0f;
        uint16_t facing = 0;
    } rows[] = {{0.0f, 1},          {3000.0f, 0},          {0.0f, 1, -80.0f}, {0.0f, 0, -81.0f},
                {0.0f, 1, 0.0f, 90 * 256}, {0.0f, 0, 0.0f, 96 * 256}};
    for (const auto &row : rows) {
        SetUp();
        PlayerObject *k = keeper();
        k->facing = row.facing;
        BallPath p;
        p.x = -12700.0f;
        p.y = row.y;
        p.z = row.z;
        p.vx = 4.0f;
        p.speed = 4 * 256;
        ballPathSet(p);
        ballObject.direction = ballObject.prevDirection = 0;
        ballPathTouch(60, 11, 0, k->id);
        refresh(k);
        EXPECT_EQ(gkCatchNow(k), row.caught) << row.z << " high " << row.y << " facing " << row.facing;
    }
}

// Whether the dive turns him at once is measured from his heading to the
// plain side aim, not to the aim less the turn allowance (which lies about
// ten units further round, against the mirror side).
TEST_F(SaveStates, DiveTurnsAtOnceByTheSideAim)
{
    const struct {
        int32_t offset;   // heading minus the side aim, 1/256 turns
        bool atOnce;
    } rows[] = {{-28, false}, {36, true}, {-40, true}, {20, false}, {33, true}, {-33, true}, {32, false}};
    for (const auto &row : rows) {
        SetUp();
        PlayerObject *k = keeper();
        diveAtLayOut(k, 0);
        int32_t n = actFramesForSpeed(12);
        BallPath p;
        p.x = k->posX + 300.0f;
        p.y = -200.0f;
        p.z = k->posZ + 600.0f;
        p.vx = -8.0f;
        p.speed = 8 * 256;
        ballPathSet(p);
        k->keeper.meetX = std::trunc(ballObject.predX[n]);
        k->keeper.meetY = -200.0f;
        k->keeper.meetZ = ballObject.predZ[n];
        int32_t aim = mtAngleTo(k->posX, k->posZ, k->keeper.meetX, k->keeper.meetZ) + 0x4000;
        k->facing = static_cast<uint16_t>(aim + row.offset * 256);
        ballPathTouch(60, 5, 0, 20);
        gkState138(k);
        ASSERT_EQ(k->actSub, 1) << row.offset;
        EXPECT_EQ(k->turnStep == 0 && k->facing == k->targetFacing, row.atOnce) << row.offset;
    }
}

// A catching dive whose contact frame passes without the ball in the hands
// switches to its follow-on motion; a parry motion keeps running.
TEST_F(SaveStates, DiveMissSwitchesToItsFollowOn)
{
    struct Case {
        uint16_t motion, after;
    } cases[] = {{394, 415}, {396, 713}, {407, 427}, {917, 917}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        k->actState = ACT_ST_GK_DIVE_TO_LINE;
        k->actSub = 2;
        k->keeper.throwTarget = 0;
        k->velY = 0.0f;
        startJustBefore(k, c.motion, 12.0f);
        ballAt(0.0f, -28.0f, 3000.0f, 0);   // far from his hands
        ballPathTouch(60, 5, 0, 20);
        gkState138(k);
        EXPECT_EQ(k->actSub, 3) << c.motion;
        EXPECT_EQ(k->motion->motionId, c.after) << c.motion;
    }
}

// Landing with the ball in sub-states 64, 128, 132 and 133 always ends in the
// holding state with motion 356 at its last frame.
TEST_F(SaveStates, LandingWithTheBallEndsHolding)
{
    struct Case {
        uint16_t sub, motion;
    } cases[] = {{64, 552}, {128, 552}, {132, 553}, {133, 554}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        motStart(k->motion.get(), c.motion, 0.0f);
        k->actState = ACT_ST_GK_LAND;
        k->actSub = c.sub;
        k->turnStep = 509;
        k->speed = 2000;
        ballAt(k->posX + 40.0f, -100.0f, 0.0f, 0);
        ballPathTouch(40, 5, 0, 20);
        gkTakeBallInHands(k);
        for (int i = 0; i < 400 && k->actState == ACT_ST_GK_LAND; i++)
            gkState132(k);
        EXPECT_EQ(k->actState, 129) << c.sub;
        EXPECT_EQ(k->motion->motionId, 356) << c.sub;
        EXPECT_EQ(k->motion->time, static_cast<float>(motFrameCount(MOT_ID_GK_HOLD_BALL))) << c.sub;
        EXPECT_EQ(matchState.ballHolderId, k->id) << c.sub;
    }
}

// The landing's speed, frame by frame: 94 % without the ball, 90 % with it;
// the landing that turns with the ball turns only up to time 16 and from
// time 68 walks on at 768 along his facing.
TEST_F(SaveStates, LandingSlowsByItsSubState)
{
    struct Case {
        uint16_t sub, motion;
        bool holding;
        int32_t percent;
    } cases[] = {{0, 559, false, 94}, {64, 552, true, 90}, {128, 552, true, 90}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        MotionInstance *mi = k->motion.get();
        motStart(mi, c.motion, 0.0f);
        mi->mirror = 0;
        k->actState = ACT_ST_GK_LAND;
        k->actSub = c.sub;
        k->turnStep = 509;
        k->speed = 3000;
        k->facing = 0x1000;
        ballAt(c.holding ? k->posX + 40.0f : 0.0f, c.holding ? -100.0f : -28.0f, 0.0f, 0);
        ballPathTouch(c.holding ? 40 : 200, 5, 0, 20);
        if (c.holding)
            gkTakeBallInHands(k);
        int turned = 0, walked = 0;
        for (int i = 0; i < 400; i++) {
            int32_t speed = k->speed;
            uint16_t facing = k->facing;
            gkState132(k);
            if (k->actState != ACT_ST_GK_LAND)
                break;
            float t = mi->time;
            if (c.sub == 128 && t > 68.0f) {
                EXPECT_EQ(k->speed, 768) << "time " << t;
                EXPECT_EQ(k->heading, k->facing) << "time " << t;
                walked++;
            } else {
                EXPECT_EQ(k->speed, speed * c.percent / 100) << c.sub << " time " << t;
            }
            if (c.sub == 128) {
                bool turns = t <= 16.0f;
                EXPECT_EQ(k->facing, turns ? static_cast<uint16_t>(facing - 509) : facing) << "time " << t;
                turned += turns;
            }
        }
        if (c.sub == 128) {
            EXPECT_GT(turned, 0);
            EXPECT_GT(walked, 0);
        }
    }
}

// Landing without the ball: each landing motion gets him up into its own
// state, a quarter turn to the hand side first; the turning landing keeps
// its run to time 22 and then slows by 5 % a frame.
TEST_F(SaveStates, LandingWithoutTheBallGetsUpByItsMotion)
{
    struct Case {
        uint16_t sub, motion;
        uint8_t state;
        uint16_t next;
    } cases[] = {{0, 559, 131, 564}, {0, 562, 158, 570}, {4, 560, 131, 564}, {4, 563, 158, 570}, {8, 561, 131, 564}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        ballAt(0.0f, -28.0f, 0.0f, 0);
        ballPathTouch(200, 5, 0, 20);
        MotionInstance *mi = k->motion.get();
        motStart(mi, c.motion, 0.0f);
        mi->mirror = 0;
        k->actState = ACT_ST_GK_LAND;
        k->actSub = c.sub;
        k->turnStep = c.sub == 8 ? 455 : 0;
        k->speed = c.sub == 8 ? 1100 : 0;
        int frames = 0;
        for (; frames < 400 && k->actState == ACT_ST_GK_LAND; frames++) {
            float before = mi->time;
            int32_t speed = k->speed;
            gkState132(k);
            if (c.sub == 8 && k->actState == ACT_ST_GK_LAND) {
                int32_t want = speed * 95 / 100;
                if (mi->time < 22.0f)
                    want = std::max(want, 1024);
                EXPECT_EQ(k->speed, want) << "time " << before;
            }
        }
        EXPECT_EQ(k->actState, c.state) << c.motion;
        EXPECT_EQ(k->actSub, 0) << c.motion;
        EXPECT_EQ(mi->motionId, c.next) << c.motion;
    }
}

// A keeper getting up after a goal goes into the goal scene; in play he
// takes the ready stance.
TEST_F(SaveStates, RisingAfterAGoalEntersTheGoalScene)
{
    for (int32_t ph : {MT_PHASE_GOAL, MT_PHASE_IN_PLAY}) {
        SetUp();
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        PlayerObject *k = keeper();
        ballAt(0.0f, -28.0f, 0.0f, 0);
        ballPathTouch(200, 5, 0, 20);
        motStart(k->motion.get(), MOT_ID_GET_UP_FROM_FALL, 0.0f);
        k->actState = ACT_ST_GK_RECOVER;
        k->actSub = 4;
        for (int i = 0; i < 400 && k->actState == ACT_ST_GK_RECOVER; i++)
            gkState131(k);
        EXPECT_EQ(k->actState, ph == MT_PHASE_GOAL ? 51 : 130) << ph;
    }
}

// With the ball out of play he waits in one of three idle motions: mostly
// lying on (569); a good positional keeper now and then gets up (565);
// otherwise he kneels (568), holding its frame 100 for up to three seconds.
TEST_F(SaveStates, DeadBallWaitPicksAnIdleMotionAndHoldsTheKneel)
{
    ASSERT_GT(motFrameCount(MOT_ID_RECOVER_MOVING), 101u);
    for (uint32_t positioning : {0u, 127u}) {
        int counts[3] = {0, 0, 0};
        SetUp();
        setAbility(keeper(), 6, 0, positioning);
        for (int i = 0; i < 200; i++) {
            matchState.pendingStop = 0;
            PlayerObject *k = keeper();
            ballAt(0.0f, -28.0f, 0.0f, 0);
            ballPathTouch(200, 5, 0, 20);
            k->actState = ACT_ST_GK_RECOVER;
            k->actSub = 0;
            gkState131(k);
            MotionInstance *mi = k->motion.get();
            uint16_t m = mi->motionId;
            ASSERT_TRUE(m == MOT_ID_RECOVER_FROM_LYING || m == MOT_ID_GET_UP_SLOW || m == MOT_ID_RECOVER_MOVING)
                << m;
            counts[m == MOT_ID_RECOVER_FROM_LYING ? 0 : m == MOT_ID_GET_UP_SLOW ? 1 : 2]++;
            if (m != MOT_ID_RECOVER_MOVING)
                continue;
            int32_t hold = k->keeper.holdStill;
            EXPECT_LE(hold, 3 * gameSettings.frameRate);
            int held = 0;
            for (int f = 0; f < 1000 && k->actState == ACT_ST_GK_RECOVER; f++) {
                float before = mi->time;
                gkState131(k);
                if (k->actState == ACT_ST_GK_RECOVER && mi->time == before) {
                    held++;
                    EXPECT_GE(before, 100.0f);
                    EXPECT_LT(before, 100.0f + 2.0f * mi->rate);
                }
            }
            EXPECT_EQ(held, hold) << "try " << i;
        }
        EXPECT_GT(counts[0], 120) << positioning << " " << counts[1] << " " << counts[2];
        EXPECT_LT(counts[0], 180) << positioning;
        EXPECT_GT(counts[2], 0) << positioning;
        if (positioning == 0)
            EXPECT_EQ(counts[1], 0);
        else
            EXPECT_GT(counts[1], 0);
    }
}

// With the ball in play the get-up follows the turn to the ball's point 38
// frames on: below 9216 he stands up (564, or the slower 565 without the
// come-out bit, or when he faces more than 32 off his watch direction with
// the ball farther than 1536; an owned ball an opponent touched last, his
// watch direction strictly within 48 of the ball's goal angle, counts as near); up to
// 20479 the turning get-up 567, beyond it 566, mirrored toward the ball.
TEST_F(SaveStates, GetUpInPlayFollowsTheTurnToTheBall)
{
    struct Case {
        int32_t turn;      // his facing less the angle to the ball
        bool comeOut;
        int32_t watchOff;  // watch direction less facing
        float dist;        // to the ball
        int32_t goalOff;   // ball's goal angle less watch direction; -1: ball not owned
        uint16_t motion, sub;
        int mirror;        // -1: not checked
    } cases[] = {
        {9215, true, 0, 1000.0f, -1, 564, 4, -1},
        {9215, false, 0, 1000.0f, -1, 565, 8, -1},
        {100, true, 33 * 256, 2000.0f, -1, 565, 8, -1},
        {100, true, 32 * 256 + 255, 2000.0f, -1, 564, 4, -1},
        {100, true, 33 * 256, 1000.0f, -1, 564, 4, -1},
        {100, true, 33 * 256, 2000.0f, 47 * 256 + 255, 564, 4, -1},
        {100, true, 33 * 256, 2000.0f, 48 * 256, 565, 8, -1},
        {9216, true, 0, 1000.0f, -1, 567, 128, 1},
        {-9216, true, 0, 1000.0f, -1, 567, 128, 0},
        {20479, true, 0, 1000.0f, -1, 567, 128, 1},
        {20480, true, 0, 1000.0f, -1, 566, 161, 1},
        {-20480, false, 0, 1000.0f, -1, 566, 161, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        ballAt(k->posX + c.dist, -28.0f, 0.0f, 0x400);
        ballObject.scratch.posX = ballObject.posX;
        ballObject.scratch.posZ = ballObject.posZ;
        int32_t ae = mtAngleTo(k->posX, k->posZ, ballObject.predX[38], ballObject.predZ[38]);
        k->facing = static_cast<uint16_t>(ae + c.turn);
        k->keeper.faceAngle = static_cast<uint16_t>(k->facing + c.watchOff);
        k->inputHeld = c.comeOut ? 0x800 : 0;
        if (c.goalOff >= 0) {
            uint8_t other = 2;
            while (motPlayers[other].side == k->side)
                other++;
            matchState.ballOwnerId = other;
            matchState.lastTouchers[0] = other;
            ballObject.goalAngle = static_cast<uint16_t>(k->keeper.faceAngle + c.goalOff);
        }
        k->actState = ACT_ST_GK_RECOVER;
        k->actSub = 0;
        gkState131(k);
        MotionInstance *mi = k->motion.get();
        EXPECT_EQ(mi->motionId, c.motion) << c.turn << " " << c.watchOff << " " << c.dist << " " << c.goalOff;
        EXPECT_EQ(k->actSub, c.sub) << c.turn;
        EXPECT_EQ(k->targetFacing, static_cast<uint16_t>(ae)) << c.turn;
        int32_t ag = c.turn < 0 ? -c.turn : c.turn;
        EXPECT_EQ(k->turnStep, ag / (static_cast<int32_t>(motFrameCount(c.motion)) - 2)) << c.turn;
        if (c.mirror >= 0) {
            EXPECT_EQ(mi->mirror, c.mirror) << c.turn;
        }
    }
}

// gkTryGather acts only inside the 10 frames from its time and only while
// the come-out bit is held.
// A keeper landed in his getting-up clip at the given time, the ball
// rolling slowly 200 units ahead; the come-out bit held or not.
static PlayerObject *landedBesideTheBall(float time, bool comeOut)
{
    PlayerObject *k = &motPlayers[1];   // the fixture's keeper
    k->keeper.stateCount = 1;
    k->ballAngle = 0;
    ballAt(k->posX + 200.0f, -20.0f, 0.0f, 0x400);
    ballPathTouch(60, 5, 0, 20);
    motStart(k->motion.get(), MOT_ID_GET_UP_FROM_FALL, 0.0f);
    k->motion->time = time;
    k->inputHeld = comeOut ? 0x800 : 0;
    k->actState = ACT_ST_GK_LAND;
    k->actSub = 136;
    return k;
}

TEST_F(SaveStates, GatherOnlyInItsWindowWithTheComeOutBit)
{
    struct Case {
        float time;
        bool comeOut, acts;
    } cases[] = {{13.0f, true, false}, {14.0f, true, true}, {23.0f, true, true}, {24.0f, true, false},
                 {16.0f, false, false}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = landedBesideTheBall(c.time, c.comeOut);
        EXPECT_EQ(gkTryGather(k, k->facing, 14, 4), c.acts ? 1 : 0) << c.time << " " << c.comeOut;
        EXPECT_EQ(k->actState, c.acts ? 131 : 132) << c.time;
        if (c.acts) {
            EXPECT_EQ(k->actSub, 64);
            EXPECT_EQ(k->motion->motionId, 926);
        }
    }
}

// How far the gather turns from the angle he is given to his ball angle
// picks its form: up to 32 the straight gather (926, turned at most 0x1800
// toward the ball), up to 72 the turning one (927 from time 20), up to 96
// the wide one (988 from the given frame); beyond 96 none.
TEST_F(SaveStates, GatherFormFollowsTheTurnToTheBall)
{
    struct Case {
        int32_t d;   // in 1/256 of a turn
        uint16_t motion;
        uint16_t sub;
        float start;
    } cases[] = {{32, 926, 64, 4.0f}, {33, 927, 80, 20.0f}, {72, 927, 80, 20.0f},
                 {73, 988, 80, 4.0f}, {96, 988, 80, 4.0f},  {97, 0, 0, 0.0f}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = landedBesideTheBall(16.0f, true);
        int32_t angle = c.d * 256;
        EXPECT_EQ(gkTryGather(k, angle, 14, 4), c.motion ? 1 : 0) << c.d;
        if (!c.motion) {
            EXPECT_EQ(k->actState, ACT_ST_GK_LAND) << c.d;
            continue;
        }
        EXPECT_EQ(k->actState, ACT_ST_GK_RECOVER) << c.d;
        EXPECT_EQ(k->actSub, c.sub) << c.d;
        EXPECT_EQ(k->motion->motionId, c.motion) << c.d;
        EXPECT_EQ(k->motion->time, c.start) << c.d;
        if (c.sub == 64) {
            EXPECT_EQ(k->facing, angle - 0x1800) << c.d;
        } else {
            EXPECT_EQ(k->facing, angle) << c.d;
        }
    }
}

// The straight gather (sub-state 64) turns him by at most 512 a frame toward
// the ball's point when the come-out bit is held and it lies within 23 of
// his watch direction, else toward the watch direction; from time 20 a
// facing still more than 39 off that aim gives the gather up.
TEST_F(SaveStates, StraightGatherAimsAtTheBallOnlyNearTheWatchDirection)
{
    struct Case {
        bool comeOut;
        int32_t ballOff;  // angle to the ball less the watch direction
        int32_t faceOff;  // facing less the watch direction
        float time;
        int32_t turned;   // facing after the frame less before
        uint8_t state;
    } cases[] = {
        {true, 23 * 256 + 255, 0, 10.0f, 512, ACT_ST_GK_RECOVER},
        {true, 24 * 256, 0, 10.0f, 0, ACT_ST_GK_RECOVER},
        {false, 10 * 256, 0, 10.0f, 0, ACT_ST_GK_RECOVER},
        {false, 0, 41 * 256 + 255, 20.0f, -512, ACT_ST_GK_RECOVER},
        {false, 0, 42 * 256, 20.0f, -512, ACT_ST_GK_READY},
        {false, 0, 42 * 256, 18.0f, -512, ACT_ST_GK_RECOVER},
    };
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        k->keeper.faceAngle = 0x4000;
        int32_t toBall = k->keeper.faceAngle + c.ballOff;
        float bx = k->posX + 3000.0f * std::cos(toBall * 3.14159265f / 32768.0f);
        float bz = k->posZ + 3000.0f * std::sin(toBall * 3.14159265f / 32768.0f);
        ballAt(bx, -28.0f, bz, 0x400);
        ballObject.scratch.posX = bx;
        ballObject.scratch.posZ = bz;
        int32_t real = mtAngleTo(k->posX, k->posZ, bx, bz);
        k->keeper.faceAngle = static_cast<uint16_t>(real - c.ballOff);
        k->facing = static_cast<uint16_t>(k->keeper.faceAngle + c.faceOff);
        k->inputHeld = c.comeOut ? 0x800 : 0;
        MotionInstance *mi = k->motion.get();
        startJustBefore(k, MOT_ID_SETTLE_TO_STAND_B, c.time + 0.5f);
        mi->time = c.time - mi->rate;
        k->actState = ACT_ST_GK_RECOVER;
        k->actSub = 64;
        uint16_t before = k->facing;
        gkState131(k);
        EXPECT_EQ(static_cast<int16_t>(k->facing - before), c.turned) << c.ballOff << " " << c.faceOff;
        EXPECT_EQ(k->actState, c.state) << c.ballOff << " " << c.faceOff << " at " << c.time;
    }
}

// The turning get-ups break into the rush (157) with the come-out bit held:
// 567 from time 22, 566 from time 35; earlier, or without the bit, they play on.
TEST_F(SaveStates, TurningGetUpsRushOnlyFromTheirTimeWithTheComeOutBit)
{
    struct Case {
        uint16_t sub, motion;
        float time;   // after this frame's step
        bool comeOut;
        uint8_t state;
    } const cases[] = {
        {128, 567, 22.0f, true, ACT_ST_GK_RUSH},    {128, 567, 21.9f, true, ACT_ST_GK_RECOVER},
        {128, 567, 22.0f, false, ACT_ST_GK_RECOVER}, {161, 566, 35.0f, true, ACT_ST_GK_RUSH},
        {161, 566, 34.9f, true, ACT_ST_GK_RECOVER},  {161, 566, 35.0f, false, ACT_ST_GK_RECOVER},
    };
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        ballAt(k->posX + 3000.0f, -28.0f, 0.0f, 0x400);
        k->inputHeld = c.comeOut ? 0x800 : 0;
        k->turnStep = 0;
        MotionInstance *mi = k->motion.get();
        motStart(mi, c.motion, 10.0f);
        MotionInstance probe = *mi;   // one step's length at the running frame rate
        motStepForward(&probe);
        float stepLen = probe.time - mi->time;
        mi->time = c.time - stepLen;
        mi->prevTime = mi->time - stepLen;
        k->actState = ACT_ST_GK_RECOVER;
        k->actSub = c.sub;
        gkState131(k);
        EXPECT_EQ(k->actState, c.state) << c.sub << " at " << c.time << " " << c.comeOut;
    }
}

// The turning gather (sub-state 80) ending without the come-out bit leaves
// him in the ready stance, stepping back to his stand point (stance mode 3)
// only when he faces strictly within 32 of his target and stands more than
// 512 off it.
TEST_F(SaveStates, TurningGatherEndsSteppingBackOnlyFacingTheTargetAndAwayFromTheSpot)
{
    struct Case {
        int32_t faceOff;  // target less facing
        float away;       // from the stand point
        uint8_t mode;
    } const cases[] = {{31 * 256 + 255, 600.0f, 3}, {32 * 256, 600.0f, 0}, {0, 512.0f, 0}, {0, 513.0f, 3}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        ballAt(k->posX + 3000.0f, -28.0f, 0.0f, 0x400);
        k->inputHeld = 0;
        k->turnStep = 0;
        k->facing = 0x1000;
        k->targetFacing = static_cast<uint16_t>(k->facing + c.faceOff);
        k->keeper.standX = k->posX;
        k->keeper.standZ = k->posZ + c.away;
        MotionInstance *mi = k->motion.get();
        motStart(mi, 927, 0.0f);
        mi->time = static_cast<float>(motFrameCount(927)) - mi->rate;
        mi->prevTime = mi->time - mi->rate;
        k->actState = ACT_ST_GK_RECOVER;
        k->actSub = 80;
        gkState131(k);
        EXPECT_EQ(k->actState, ACT_ST_GK_READY) << c.faceOff << " " << c.away;
        EXPECT_EQ(k->keeper.stanceMode, c.mode) << c.faceOff << " " << c.away;
    }
}

// A ball that meets the reacting or diving keeper's body keeps the lock the
// body test gives it; the touch clears only its release mark.
TEST_F(SaveStates, BodyTouchClearsTheReleaseMarkOnly)
{
    struct Case {
        uint8_t state;
        void (*step)(PlayerObject *);
    } cases[] = {{137, gkState137}, {141, gkState141}};
    for (const Case &c : cases) {
        SetUp();
        PlayerObject *k = keeper();
        k->actState = c.state;
        k->actSub = 99;   // no motion step of its own: the frame end alone
        // The ball on his hips (body point 0, the root bone).
        motUpdatePose(k);
        ASSERT_TRUE(mtPlayerBonePosition(k, 0));
        ballAt(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ, 0x3000, 0x8000);
        ballPathTouch(40, 5, 0, 20);
        ballObject.touchLock = 0;
        ballObject.contactSkip = 5;
        c.step(k);
        ASSERT_EQ(matchState.lastTouchers[0], k->id) << "state " << int(c.state) << ": the body met the ball";
        EXPECT_NE(ballObject.touchLock, 0) << "state " << int(c.state);
        EXPECT_EQ(ballObject.contactSkip, 0) << "state " << int(c.state);
    }
}

// The side landing with the ball ahead (sub-state 139) can break off into a
// gather while its motion still plays: at time 18 with the come-out bit
// held, facing 88/256 off the ball (too far off to trap it), he gathers at
// 40/256 to his hand side of his facing (the turning gather).  In the frame
// the landing motion ends he only takes the ready stance.
TEST_F(SaveStates, SideLandingAheadGathersOnlyWhileItsMotionPlays)
{
    for (bool atEnd : {false, true}) {
        SetUp();
        PlayerObject *k = landedBesideTheBall(18.0f, true);
        MotionInstance *mi = k->motion.get();
        motStart(mi, 557, 0.0f);
        mi->mirror = 0;
        mi->time = atEnd ? static_cast<float>(motFrameCount(557)) : 18.0f;
        k->actSub = 139;
        k->facing = 0x5800;
        gkState132(k);
        if (atEnd) {
            EXPECT_EQ(k->actState, ACT_ST_GK_READY);
        } else {
            EXPECT_EQ(k->actState, ACT_ST_GK_RECOVER);
            EXPECT_EQ(k->actSub, 80);
            EXPECT_EQ(mi->motionId, 927);
        }
    }
}
