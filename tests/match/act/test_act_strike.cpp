// The strike choosers and starters on hand-placed players and balls: the
// first-time strike decision's refusals and what a start leaves behind, the
// strike chooser's once-per-handler mark and its distance and height limits,
// the overhead strike's class table and its step-down, the follow-through
// hand-overs of the chooser after kicks, and the shot motion's quick and
// placed shots, the placed shot's strike at its planned contact frame and
// the shooter's, the passer's and the crosser's turn into their aim up to
// the contact, the medium pass's course correction up to its key frame, and
// the contact plan spread over the clip's travel to its contact.
#include <algorithm>
#include <cmath>
#include <ostream>

#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/strike/act_trick.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/core_states.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/state_kick/st_shot.h"
#include "prg/motion/motion_record.h"

namespace {

class ActStrike : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        for (auto &o : actPadMatchOptions)
            o = PadMatchOptions{};
        ballPath(0.0f, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.dispatchScratch = 0;
        matchState.keeperHoldsBall = 0;
        matchState.ballHolderId = 0;
        matchState.ballOwnerId = 0;
        matchState.curDirBits = 0;
        matchState.sideDefending[0] = matchState.sideDefending[1] = 0;
    }
    void TearDown() override
    {
        ActorTest::TearDown();
        for (int id = 0; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = actor(id);
            p->velX = p->velY = p->velZ = 0.0f;
            p->speed = p->motionSpeed = 0;
        }
    }
    // A ball at (x, y, z) moving (vx, vy, vz) a frame on every predicted frame.
    static void ballPath(float x, float y, float z, float vx, float vy, float vz)
    {
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            float k = static_cast<float>(f + 1);
            ballObject.predX[f] = x + vx * k;
            ballObject.predY[f] = std::fmin(-28.0f, y + vy * k);
            ballObject.predZ[f] = z + vz * k;
            ballObject.predVert[f] = static_cast<int32_t>(vy * 188.0f / 2.0f);
        }
        int32_t sp = static_cast<int32_t>(std::sqrt(vx * vx + vz * vz) * 213.0f);
        for (int f = 0; f < BALL_PRED_FRAMES; f++)
            ballObject.predSpeed[f] = sp;
        ballObject.posX = x;
        ballObject.posY = y;
        ballObject.posZ = z;
        ballObject.speed = sp;
        ballObject.direction = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, vx, vz));
        ballObject.vertSpeed = vy * 188.0f / 2.0f;
    }
    // A steered striker at 3000 whose follow-through clip (744) has just
    // played out, in the strike state's follow-through sub-state.
    static PlayerObject *followThroughEnded()
    {
        PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 3000);
        p->cpuCapable = 0;
        p->actState = ACT_ST_STRIKE;
        p->actSub = 8;
        MotionInstance *mi = p->motion.get();
        motStart(mi, 744, 0.0f);
        while (!motIsFinished(mi))
            motStepForward(mi);
        return p;
    }
    static PlayerObject *runner(int id, float x, float z, uint16_t facing, int32_t speed)
    {
        PlayerObject *p = actor(id);
        p->posX = x;
        p->posZ = z;
        p->velX = p->velZ = 0.0f;
        p->cpuCapable = 2;
        p->facing = p->heading = p->targetFacing = facing;
        p->speed = p->motionSpeed = speed;
        p->tiredness = 0;
        p->inputHeld = p->inputPressed = 0;
        p->actState = ACT_ST_FREE_RUN;
        p->actSub = 0;
        p->actPending = ACT_NO_STATE;
        p->ballAngle = static_cast<uint16_t>(mtAngleTo(x, z, ballObject.posX, ballObject.posZ));
        p->motion->motionId = MOT_ID_RUN_WITH_BALL;
        return p;
    }
    // A shooter in his run-up at (10000, 0) facing +x at the given speed,
    // in the shooting state with a plain shot style.
    static PlayerObject *shooter(int32_t speed)
    {
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, speed);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = static_cast<float>(speed) / 256.0f;
        p->actState = ACT_ST_SHOOT;
        p->act.shotStyle = 0;
        return p;
    }
};

// The decision's refusals leave the player as he was.
TEST_F(ActStrike, TheFirstTimeStrikeIsRefusedForAHoldingKeeperAButtonOrAFreshTouch)
{
    struct Case {
        const char *name;
        int keeperHolds, pressed, notOnBall, touchCount;
    } cases[] = {
        {"keeper holding the ball", 1, 0, 0, 100},
        {"a button pressed this frame", 0, 0x10, 0, 100},
        {"22 frames after the last touch, his team off the ball", 0, 0, 1, 22},
    };
    for (const Case &c : cases) {
        ballPath(300.0f, -28.0f, -600.0f, 0.0f, 0.0f, 30.0f);
        PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 5000);
        matchState.touchCount = static_cast<int16_t>(c.touchCount);
        matchState.sideDefending[0] = static_cast<uint8_t>(c.notOnBall);
        matchState.keeperHoldsBall = static_cast<uint8_t>(c.keeperHolds);
        matchState.ballHolderId = c.keeperHolds ? p->id : 0;
        p->inputPressed = static_cast<uint32_t>(c.pressed);
        matchState.dispatchScratch = 0;
        int32_t r = c.keeperHolds ? actTryFirstTimeStrike(p) : actChooseFirstTimeStrike(p, p->ballAngle, 0);
        EXPECT_EQ(r, 0) << c.name;
        EXPECT_EQ(p->actState, 1) << c.name;
    }
}

TEST_F(ActStrike, TheStrikeChooserAnswersOncePerHandlerAndLeavesFarOrHighBalls)
{
    // A second call in the same handler run gives 0 without a look.
    ballPath(400.0f, -28.0f, 0.0f, -20.0f, 0.0f, 0.0f);
    PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 4000);
    actTryRunStrike(p, p->ballAngle);
    EXPECT_NE(matchState.dispatchScratch & 1u, 0u);
    p->actState = ACT_ST_FREE_RUN;
    EXPECT_EQ(actTryRunStrike(p, p->ballAngle), 0);
    EXPECT_EQ(p->actState, 1);

    struct Case {
        const char *name;
        float x, y, vx;
    } cases[] = {
        {"1280 off at point 8", 1300.0f, -28.0f, 0.0f},
        {"above full height + 512", 200.0f, -800.0f, 0.0f},
    };
    for (const Case &c : cases) {
        ballPath(c.x, c.y, 0.0f, c.vx, 0.0f, 0.0f);
        PlayerObject *q = runner(10, 0.0f, 0.0f, 0, 4000);
        matchState.dispatchScratch = 0;
        EXPECT_EQ(actTryRunStrike(q, q->ballAngle), 0) << c.name;
        EXPECT_EQ(q->actState, 1) << c.name;
    }
}

// The running volley from a ground or lofted kick is judged on the ball's
// height where he will meet it: a ball rising from the ground now to above
// 96 at the contact is taken in the kick states as on a free run, and a
// shooter never takes it.
TEST_F(ActStrike, ARunningVolleyFromAKickNeedsTheBallHighAtTheContact)
{
    actorTestBodiesOf183();
    struct Row {
        uint8_t state;
        int32_t started;
    } rows[] = {{ACT_ST_FREE_RUN, 1}, {ACT_ST_KICK, 1}, {ACT_ST_LOFT, 1}, {ACT_ST_SHOOT, 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "state " << int(r.state));
        ballPath(150.0f, -40.0f, 0.0f, 0.0f, -25.0f, 0.0f);
        ASSERT_GT(ballObject.predY[0], -96.0f) << "low now";
        PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 5000);
        p->velX = 5000.0f / 256.0f;
        p->aimDir = 0;
        p->topSpeed = 7000;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->actState = r.state;
        mtRandomSeedSet(7);
        EXPECT_EQ(actStartRunningVolley(p, 767), r.started);
        if (r.started) {
            EXPECT_EQ(p->actState, ACT_ST_STRIKE);
            EXPECT_EQ(p->actSub, 160);
            EXPECT_EQ(p->motion->motionId, 767);
        }
    }
}

// The running volley's bounds take the ball's place and the player's depth
// to their fraction: the kick's point 1024 on must stay within 8729 across
// (8729.5 is beyond), and a player deeper than 9241 in his own half (9241.5)
// tries no running volley.
TEST_F(ActStrike, TheRunningVolleysBoundsReadThePlacesToTheirFraction)
{
    actorTestBodiesOf183();
    struct Row {
        const char *name;
        float x, z;
        bool viaTry;   // through the gates of the try, else the start alone
        int32_t started;
    } rows[] = {
        {"the kick's point on the touchline", 0.0f, 8729.0f, false, 1},
        {"half a unit beyond it", 0.0f, 8729.5f, false, 0},
        {"at 9241 deep", -9241.0f, 0.0f, true, 1},
        {"half a unit deeper", -9241.5f, 0.0f, true, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ballPath(r.x + 150.0f, -40.0f, r.z, 0.0f, -25.0f, 0.0f);
        PlayerObject *p = runner(10, r.x, r.z, 0, 5000);
        p->velX = 5000.0f / 256.0f;
        p->aimDir = 0;
        p->topSpeed = 7000;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        matchState.touchCount = 40;
        mtRandomSeedSet(7);
        EXPECT_EQ(r.viaTry ? actTryRunningVolley(p, 0) : actStartRunningVolley(p, 767), r.started);
        EXPECT_EQ(p->actState, r.started ? ACT_ST_STRIKE : ACT_ST_FREE_RUN);
    }
}

// The ground-strike chooser reads the ball's vertical speed to its fraction:
// for a reference straight back along the ball's way, a low ball rising
// faster than 752 (vy below -752) takes 775, so -752.5 does and -752 does not.
TEST_F(ActStrike, TheGroundStrikeChooserReadsTheRiseToItsFraction)
{
    actorTestBodiesOf183();
    for (float vy : {-752.0f, -752.5f}) {
        SCOPED_TRACE(testing::Message() << "vy " << vy);
        ballPath(300.0f, -28.0f, 0.0f, 20.0f, 0.0f, 0.0f);
        ballObject.vertSpeed = vy;
        PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 3000);
        p->heading = 0x4000;            // not running along his facing
        p->actPending = ACT_ST_KICK;    // no turning shot with a state pending
        int32_t m = actChooseGroundStrike(p, 0, 0, 0x8000, 8, 0x20000, 0);
        if (vy < -752.0f)
            EXPECT_EQ(m, 775);
        else
            EXPECT_TRUE(m == 779 || m == 772) << m;
    }
}

// A ball driven past a player who looks up its path: the deflection is
// fitted (the fit leaves its plan speed behind, started or not) while his
// facing is within 48 of where the ball comes from, and not tried beyond.
TEST_F(ActStrike, ADeflectionIsTriedOnlyFacingTheComingBall)
{
    actorTestBodiesOf183();
    struct Row {
        int32_t facingOff;
        bool tried;
    } rows[] = {{0, true}, {48 * 256, true}, {49 * 256, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "facing off " << r.facingOff);
        ballPath(-200.0f, -28.0f, 240.0f, 30.0f, 0.0f, 0.0f);
        PlayerObject *p = runner(10, 0.0f, 0.0f, static_cast<uint16_t>(0x8000 - r.facingOff), 0);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        matchState.planSpeed = -1;
        actStartDeflection(p);
        EXPECT_EQ(matchState.planSpeed != -1, r.tried);
    }
}

TEST_F(ActStrike, TheOverheadClassTableAndItsStepDown)
{
    // A low close ball: class 10 (motion 695); very high and far: no strike.
    for (int H = 0; H <= 2; H++)
        for (int K = 0; K <= 6; K++)
            EXPECT_EQ(actOverheadMotionClass(H, K), 10) << H << " " << K;
    for (int H = 13; H <= 14; H++)
        for (int K = 7; K <= 16; K++)
            EXPECT_EQ(actOverheadMotionClass(H, K), K == 7 ? 3 : -1) << H << " " << K;
    EXPECT_EQ(actOverheadMotionClass(15, 0), -1);
    EXPECT_EQ(actOverheadMotionClass(0, -1), -1);
    // Too slow for the run: a simpler motion, never a refusal where one exists.
    struct Step {
        int m, aimOffBall, aimOffBallAngle, ballSpeed, next;
    } steps[] = {
        {793, 0, 0, 0, 791}, {791, 40, 0, 6000, 780}, {791, 20, 0, 6000, 771}, {790, 0, 0, 0, 788},
        {788, 0, 47, 0, 736}, {788, 0, 48, 0, 0},   {785, 0, 0, 0, 783},      {783, 0, 0, 0, 695},
        {786, 0, 0, 0, 0},
    };
    for (const Step &s : steps)
        EXPECT_EQ(actOverheadStepDown(s.m, s.aimOffBall, s.aimOffBallAngle, s.ballSpeed), s.next) << s.m;

    // The speed that steps down: S, the speed bringing the contact point of
    // 793 to a ball hanging 240 ahead in 8 frames, does not depend on the
    // run.  Up to S + 2560 the strike stays; above it, it steps down once,
    // to 791 with 791's own S, and stays there even when the run is too
    // fast for 791 as well (a further step would give 771 here).  A strike
    // without a simpler motion is refused.
    ballPath(240.0f, -500.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 0);
    const int32_t n = 8;
    int32_t S793 = 0, S791 = 0, S = 0;
    ASSERT_EQ(actOverheadSlowStep(p, 793, 0, 0, n, 20, 0, 6000, &S793), 793);
    ASSERT_GT(S793, 0);
    p->speed = S793 + 2561;
    ASSERT_EQ(actOverheadSlowStep(p, 793, 0, 0, n, 20, 0, 6000, &S791), 791);
    ASSERT_NE(S791, S793);
    struct Slow {
        int32_t m, speed, next, S;
    } slow[] = {
        {793, S793 + 2560, 793, S793},
        {793, S793 + 2561, 791, S791},
        {793, std::max(S793, S791) + 2561, 791, S791},
        {786, 20000, 0, -1},
    };
    for (const Slow &r : slow) {
        p->speed = r.speed;
        EXPECT_EQ(actOverheadSlowStep(p, r.m, 0, 0, n, 20, 0, 6000, &S), r.next) << r.m << " at " << r.speed;
        if (r.S >= 0) {
            EXPECT_EQ(S, r.S) << r.m << " at " << r.speed;
        }
    }
}

// The follow-through of state 14 hands back to running at the motion's own
// time: 741 above 32, 745 at 33, 693 at 24, 746 above 38, 750 at 34, 756
// above 34.
TEST_F(ActStrike, TheFollowThroughHandsOverAtItsMotionsTime)
{
    struct Case {
        uint16_t motion;
        float before, at;
        uint8_t after;  // 756 with the stick at rest stands
    } cases[] = {{741, 32.0f, 32.5f, 1}, {745, 32.5f, 33.0f, 1}, {693, 23.5f, 24.0f, 1},
                 {746, 38.0f, 38.5f, 1}, {750, 33.5f, 34.0f, 1}, {756, 34.0f, 34.5f, 0}};
    for (const Case &c : cases) {
        for (int pass = 0; pass < 2; pass++) {
            PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 3000);
            p->cpuCapable = 0;
            p->actState = ACT_ST_STRIKE;
            p->actSub = 8;
            motStart(p->motion.get(), c.motion, pass ? c.at : c.before);
            EXPECT_EQ(actChooseNextAction(p, 10), 1);
            EXPECT_EQ(p->actState, pass ? c.after : 14) << c.motion << " at " << (pass ? c.at : c.before);
        }
    }
}

// Once any other follow-through has ended, its follow-on clip starts, on
// the other foot when bit 0 of the ended clip's record flags asks for it.
TEST_F(ActStrike, AnEndedFollowThroughChainsItsFollowOnOnTheFootItsRecordNames)
{
    struct Case {
        uint8_t flags, mirror, mirrorAfter;
    } cases[] = {{0x1, 0, 1}, {0x1, 1, 0}, {0x0, 0, 0}, {0x2, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int{c.flags} << " " << int{c.mirror});
        PlayerObject *p = followThroughEnded();
        MotionInstance *mi = p->motion.get();
        mi->record.followId = MOT_ID_RUN_WITH_BALL;
        mi->record.followPhase = 0;
        mi->record.recordFlags = c.flags;
        mi->mirror = c.mirror;
        EXPECT_EQ(actChooseNextAction(p, 10), 1);
        EXPECT_EQ(mi->motionId, MOT_ID_RUN_WITH_BALL);
        EXPECT_EQ(mi->mirror, c.mirrorAfter);
    }
}

// With nothing pending after an ended follow-through he dashes after a ball
// more than 312 units off that runs faster than he does; otherwise he runs.
TEST_F(ActStrike, AnEndedFollowThroughDashesOnlyAfterAFarBallRunningAway)
{
    struct Case {
        float ballX;
        int32_t ballSpeed;
        uint8_t state, sub;
    } cases[] = {{400.0f, 3001, ACT_ST_DASH, 2}, {400.0f, 3000, ACT_ST_FREE_RUN, 18},
                 {300.0f, 5000, ACT_ST_FREE_RUN, 18}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ballX << " " << c.ballSpeed);
        PlayerObject *p = followThroughEnded();
        ballTestPlace(c.ballX, 0.0f);
        ballObject.speed = c.ballSpeed;
        EXPECT_EQ(actChooseNextAction(p, 10), 1);
        EXPECT_EQ(p->actState, c.state);
        EXPECT_EQ(p->actSub, c.sub);
    }
}

// A loose-ball chaser who is not his side's nearest leaves the ball to the
// nearest when the nearest's own stored plan reaches it earlier than his.
TEST_F(ActStrike, ALooseBallChaserLeavesItToTheNearestWhoseOwnPlanIsEarlier)
{
    struct Case {
        uint16_t nearestFrame, hisSharedFrame;
        uint8_t stateAfter;
    } cases[] = {{10, 30, ACT_ST_RUN_TO_TARGET}, {25, 5, ACT_ST_LOOSE_BALL}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nearestFrame << " " << c.hisSharedFrame);
        actReachPlansReset();
        PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 3000), *N = actor(9);
        N->posX = 400.0f;
        N->posZ = 0.0f;
        p->cpuCapable = 2;
        p->actState = ACT_ST_LOOSE_BALL;
        p->act.chaseFlag = 1;
        p->ballAngle = ballObject.direction;
        matchState.padFocusId[0][0] = N->id;
        matchState.padFocusId[0][1] = p->id;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 40;
        ReachPlan *mine = actReachPlanOf(p), *his = actReachPlanOf(N);
        mine->claim = his->claim = 0;
        mine->stamp = his->stamp = static_cast<int32_t>(gameSettings.matchFrame);
        mine->ownFrame = 20;
        mine->sharedFrame = c.hisSharedFrame;
        his->sharedFrame = c.nearestFrame;
        actChooseNextAction(p, 17);
        EXPECT_EQ(p->actState, c.stateAfter);
    }
    actReachPlansReset();
}

// The hand-over to the nearest is looked at only when the chaser runs with
// the ball (48/256), the opposing chaser is more than 2048 units away or his
// own goal more than 4608; and it needs the nearest's plan fresh (10 frames
// for a team-mate's read) and strictly earlier than his own.
TEST_F(ActStrike, ALooseBallHandOverNeedsTheChaseGateAndAFreshStrictlyEarlierPlan)
{
    struct Case {
        const char *name;
        int32_t ballOff;        // 256ths between his ballAngle and the ball's direction
        float oppGap, goalGap;  // the opposing chaser ahead of him; his own goal behind him
        uint16_t nearestFrame;
        int32_t nearestAge;
        uint8_t stateAfter;
    } cases[] = {
        {"all three gates shut", 49, 2048.0f, 4608.0f, 10, 0, ACT_ST_LOOSE_BALL},
        {"with the ball's run", 48, 2048.0f, 4608.0f, 10, 0, ACT_ST_RUN_TO_TARGET},
        {"the opposing chaser far", 49, 2049.0f, 4608.0f, 10, 0, ACT_ST_RUN_TO_TARGET},
        {"his own goal far", 49, 2048.0f, 4609.0f, 10, 0, ACT_ST_RUN_TO_TARGET},
        {"the same frame as his", 0, 3000.0f, 6000.0f, 20, 0, ACT_ST_LOOSE_BALL},
        {"the nearest's plan 10 frames old", 0, 3000.0f, 6000.0f, 10, 10, ACT_ST_RUN_TO_TARGET},
        {"the nearest's plan 11 frames old", 0, 3000.0f, 6000.0f, 10, 11, ACT_ST_LOOSE_BALL},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        actReachPlansReset();
        float x = -13465.0f + c.goalGap;
        PlayerObject *p = runner(10, x, 0.0f, 0, 3000), *N = actor(9), *O = actor(15);
        N->posX = 400.0f;
        N->posZ = 0.0f;
        O->posX = x + c.oppGap;
        O->posZ = 0.0f;
        p->cpuCapable = 2;
        p->actState = ACT_ST_LOOSE_BALL;
        p->act.chaseFlag = 1;
        p->ballAngle = static_cast<uint16_t>(ballObject.direction + c.ballOff * 256);
        matchState.padFocusId[0][0] = N->id;
        matchState.padFocusId[0][1] = p->id;
        matchState.padFocusId[1][0] = O->id;
        matchState.ballOwnerId = 0;
        matchState.touchCount = 40;
        ReachPlan *mine = actReachPlanOf(p), *his = actReachPlanOf(N);
        int32_t now = static_cast<int32_t>(gameSettings.matchFrame);
        mine->claim = his->claim = 0;
        mine->stamp = now;
        his->stamp = now - c.nearestAge;
        mine->ownFrame = mine->sharedFrame = 20;
        his->sharedFrame = static_cast<uint16_t>(c.nearestFrame + c.nearestAge);
        actChooseNextAction(p, 17);
        EXPECT_EQ(p->actState, c.stateAfter);
    }
    actReachPlansReset();
}

TEST_F(ActStrike, EndContextsStoreAKickAndContext18SetsAStateButGoesOn)
{
    // Contexts 21 and 22: a kick button only becomes the pending state.
    for (int ctx : {21, 22}) {
        PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 0);
        p->cpuCapable = 0;
        p->actState = ACT_ST_STRIKE;
        matchState.ballOwnerId = p->id;
        p->inputPressed = ACT_IN_KICK;
        EXPECT_EQ(actChooseNextAction(p, ctx), 1);
        EXPECT_EQ(p->actState, 14) << ctx;
        EXPECT_EQ(p->actPending, 5) << ctx;
    }
    // Context 18: another player takes the ball; he drops to state 1 and the
    // caller still finishes its step.
    PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 0);
    p->actState = ACT_ST_LOOSE_BALL;
    matchState.padFocusId[0][0] = p->id;
    matchState.ballOwnerId = 5;
    EXPECT_EQ(actChooseNextAction(p, 18), 0);
    EXPECT_EQ(p->actState, 1);
}

// Context 7: a pass request while the one-two waits (chainStage 2) becomes
// the chained kick 6.
TEST_F(ActStrike, APassRequestInTheOneTwoBecomesTheChainedKick)
{
    PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 0);
    p->cpuCapable = 0;
    p->actState = ACT_ST_MEET_PASS;
    p->act.chainStage = 2;
    p->act.touchStarted = 1;
    p->inputPressed = ACT_IN_PASS;
    actChooseNextAction(p, 7);
    EXPECT_EQ(p->actPending, 6);
    EXPECT_EQ(p->act.chainStage, 4);
}

// The first-time kick (state 10) and the pass (state 8) hand their side-foot,
// turn-and-kick, back and long kicks to the contact starters: each branch
// starts its starter's own motion in its own sub-state.  The back kick asks
// with the range of a kick far from goal (motion 519); the manual back pass
// asks with its gauge's range: short at gauge 0 (960), long when full (519).
// A long pass with the ball half a quarter turn off its aim turns into it
// with the cross's distance chooser (standing: motion 9, sub-state 4); a
// ball nearer the aim leaves it to the long-kick starter (246, sub-state 3).
// A first-time kicker whose kick is more than an eighth of a turn off the
// ball's line takes the same chooser's turning kick (9, sub-state 3).
TEST_F(ActStrike, FirstTimeKicksAndPassesStartTheContactStartersMotions)
{
    actorTestBodiesOf183();   // the ball placed for the contact points of a 183 cm body
    struct Case {
        const char *name;
        bool pass;
        uint16_t facing;
        int32_t speed;
        float ballAhead, ballSide, ballVx, ballVz;   // in the frame of his facing
        float oppX, oppZ;                            // the nearest opponent, relative to him
        uint16_t passTurn;
        uint8_t power;
        uint16_t sub, motion;
    } cases[] = {
        {"side-foot", false, 0, 3000, 40.0f, 30.0f, 10.0f, 0.0f, 400.0f, 0.0f, 0, 0, 6, 674},
        {"turn and kick", false, 0x6000, 0, 40.0f, -20.0f, 0.0f, 0.0f, 10400.0f, -1800.0f, 0, 0, 5, 268},
        {"back kick, far from goal", false, 0x4000, 3000, 20.0f, 0.0f, 15.0f, -10.0f, 10400.0f, -1800.0f, 0, 0, 4,
         519},
        {"long kick", false, 0, 0, 20.0f, -150.0f, 0.0f, 10.0f, 10400.0f, -1800.0f, 0, 0, 17, 246},
        {"turning kick", false, 0x3000, 0, 20.0f, -20.0f, 0.0f, 0.0f, 10400.0f, -1800.0f, 0, 0, 3, 9},
        {"back pass, gauge 0", true, 0, 3000, 10.0f, -40.0f, 15.0f, 5.0f, 400.0f, 0.0f, 0x5000, 0, 7, 960},
        {"back pass, full gauge", true, 0, 3000, 10.0f, -40.0f, 15.0f, 5.0f, 400.0f, 0.0f, 0x5000, 16, 7, 519},
        {"long pass", true, 0, 0, 20.0f, -10.0f, 0.0f, 0.0f, 10400.0f, -1800.0f, 0, 8, 3, 246},
        {"long pass turning to the ball", true, 0, 0, 20.0f, -20.0f, 0.0f, 0.0f, 10400.0f, -1800.0f, 0, 8, 4, 9},
    };
    const float px = -2000.0f;
    for (const Case &c : cases) {
        auto rot = [&](float a, float s, float *x, float *z) {
            *x = static_cast<float>(mtCosMul(c.facing, 1024)) / 1024.0f * a -
                 static_cast<float>(mtSinMul(c.facing, 1024)) / 1024.0f * s;
            *z = static_cast<float>(mtSinMul(c.facing, 1024)) / 1024.0f * a +
                 static_cast<float>(mtCosMul(c.facing, 1024)) / 1024.0f * s;
        };
        float bx, bz, vx, vz;
        rot(c.ballAhead, c.ballSide, &bx, &bz);
        rot(c.ballVx, c.ballVz, &vx, &vz);
        ballPath(px + bx, -28.0f, bz, vx, 0.0f, vz);
        runner(15, px + c.oppX, c.oppZ, 0x8000, 0)->actState = ACT_ST_RUN_TO_TARGET;
        PlayerObject *p = runner(10, px, 0.0f, c.facing, c.speed);
        p->velX = static_cast<float>(mtCosMul(c.facing, c.speed)) / 256.0f;
        p->velZ = static_cast<float>(mtSinMul(c.facing, c.speed)) / 256.0f;
        p->aimDir = 0;
        p->topSpeed = 7000;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        mtRandomSeedSet(7);
        matchState.strikeDone = 0;
        if (c.pass) {
            p->cpuCapable = 0;
            p->actState = ACT_ST_PASS;
            p->actSub = 2;
            p->act.kickKind = 4;
            p->act.power = c.power;
            p->act.passAim = static_cast<uint16_t>(c.facing + c.passTurn);
            actPassChooseMotion(p);
        } else {
            p->actState = ACT_ST_FIRST_TIME;
            p->actSub = 1;
            p->act.ftStartSpeed = c.speed;
            p->act.ftClearBehind = 0;
            EXPECT_EQ(actFirstTimeChooseMotion(p), 1) << c.name;
        }
        EXPECT_EQ(p->actSub, c.sub) << c.name;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.name;
    }
}

// The stumble asks the next-action chooser at the end of an action: the
// kick button of a stumbling player is kept as his pending kick, he plays
// his stumble out, and the kick state follows it.
TEST_F(ActStrike, AStumblingPlayersKickButtonIsStoredAsPending)
{
    PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 3000);
    p->cpuCapable = 0;
    p->actState = ACT_ST_STUMBLE;
    p->actSub = 2;
    motStart(p->motion.get(), MOT_ID_STUMBLE_SIDE, 1.0f);
    matchState.ballOwnerId = p->id;
    p->inputPressed = ACT_IN_KICK;
    actStateStumble(p);
    EXPECT_EQ(p->actState, 18);
    EXPECT_EQ(p->actPending, ACT_ST_KICK);
    p->inputPressed = 0;
    for (int frame = 0; p->actState == ACT_ST_STUMBLE && frame < 200; frame++)
        actStateStumble(p);
    EXPECT_EQ(p->actState, ACT_ST_KICK);
}

// The quick shot 213 never plays a ball straight ahead; the placed shot is
// refused when a point of the next 16 frames is contested.
TEST_F(ActStrike, NoQuickShotAtABallStraightAheadNoPlacedShotWhenContested)
{
    for (float ahead : {120.0f, 250.0f, 400.0f})
        for (int speed : {0, 3000, 5000}) {
            ballPath(ahead, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            PlayerObject *p = runner(10, 0.0f, 0.0f, 0, speed);
            p->actState = ACT_ST_SHOOT;
            EXPECT_EQ(actShotQuick(p, 0, 0, 6000), 0) << ahead << " " << speed;
            EXPECT_EQ(p->actSub, 0);
        }
    ballPath(300.0f, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 4000);
    p->actState = ACT_ST_SHOOT;
    PlayerObject *o = runner(15, 320.0f, 0.0f, 32768, 0);
    o->actState = ACT_ST_RUN_TO_TARGET;
    EXPECT_EQ(actShotPlaced(p, 0, 0, 0, 0, 6000, 1), 0);
    EXPECT_EQ(p->actSub, 0);
}

// The placed shot looks at every point of the ball's next 16 motion frames:
// an opponent who can reach only its last points (the ball rolls toward
// him) refuses it as one at the first point does; out of reach it starts.
TEST_F(ActStrike, APlacedShotIsRefusedWhenALatePointIsContested)
{
    struct Case {
        const char *name;
        float oppX, oppZ;
        int32_t started;
    } cases[] = {
        {"nobody near the path", 14000.0f, 6000.0f, 1},
        {"an opponent at the last points", 10400.0f, 120.0f, 0},
        {"an opponent at the first point", 10160.0f, 100.0f, 0},
    };
    for (const Case &c : cases) {
        ballPath(10140.0f, -28.0f, 0.0f, 8.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.ballOwnerId = 0;
        PlayerObject *p = shooter(4000);
        PlayerObject *o = runner(15, c.oppX, c.oppZ, 32768, 0);
        o->actState = ACT_ST_RUN_TO_TARGET;
        p->ballDistSq = 140 * 140;
        o->ballDistSq = static_cast<int32_t>((c.oppX - 10140.0f) * (c.oppX - 10140.0f) + c.oppZ * c.oppZ);
        float M = actContactRate(p);
        int contested = 0, firstContested = -1;
        for (int f = 0; f <= 16; f++)
            if (actBallPointContested(p, actMotionFrames(static_cast<float>(f), M), 224u * 224u)) {
                contested++;
                firstContested = firstContested < 0 ? f : firstContested;
            }
        if (c.started) {
            EXPECT_EQ(contested, 0) << c.name;
        } else if (c.oppX > 10300.0f) {
            EXPECT_GE(firstContested, 8) << c.name << ": only the late points";
        } else {
            EXPECT_EQ(firstContested, 0) << c.name;
        }
        EXPECT_EQ(actShotPlaced(p, 0, 0, 0, 0, 4000, 1), c.started) << c.name;
        EXPECT_EQ(p->actSub, c.started ? 33 : 0) << c.name;
        o->posX = 14000.0f;
        o->posZ = 6000.0f;
    }
}

// A placed shot strikes the ball at the contact frame its starter planned,
// whatever frame the last dribble touch left behind: the shooter's touch
// frame is stale on purpose (the frame of an earlier touch, or one the clip
// passes before the ball is at his foot).
TEST_F(ActStrike, APlacedShotStrikesAtItsPlannedContactFrame)
{
    struct Case {
        float ahead;
        int32_t speed;
    } cases[] = {{140.0f, 2000}, {240.0f, 4000}};
    for (const Case &c : cases)
        for (int32_t staleTouch : {0, 5, 200}) {
            ballPath(10000.0f + c.ahead, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            matchState.touchCount = 100;
            matchState.ballOwnerId = 0;
            PlayerObject *p = shooter(c.speed);
            p->act.touchFrame = staleTouch;
            ASSERT_EQ(actShotPlaced(p, 0, 0, 0, 0, c.speed, 1), 1) << c.ahead << " " << staleTouch;
            ASSERT_EQ(p->actSub, 33) << c.ahead << " " << staleTouch;
            int32_t planned = p->act.contactFrameEnd;
            int32_t struckAt = -1;
            for (int f = 0; f < 40 && struckAt < 0; f++) {
                actStateShoot(p);
                if (ballObject.speed > 0)
                    struckAt = p->motion->frameNo;
            }
            EXPECT_GE(struckAt, planned) << c.ahead << " " << staleTouch;
            EXPECT_LE(struckAt, planned + 1) << c.ahead << " " << staleTouch;
        }
}


// Far from goal a placed shot off a ball he does not own is tried when the
// ball runs across his facing, not when it merely lies off it (the ball is
// kept below the motions' contact height, so that test never lets it by).
TEST_F(ActStrike, FarOutAPlacedShotNeedsTheBallRunningAcrossHim)
{
    static const struct {
        const char *name;
        float side, vz;
        int32_t started;
    } rows[] = {
        {"ahead, running across", 0.0f, 3.0f, 1},
        {"off his facing, running along it", 80.0f, 0.0f, 0},
    };
    for (const auto &r : rows) {
        mtRandomSeedSet(7);
        ballPath(6200.0f, -28.0f, r.side, 0.0f, 0.0f, r.vz);
        for (float &y : ballObject.predY)
            y = -16.0f;
        matchState.touchCount = 100;
        matchState.ballOwnerId = 0;
        PlayerObject *p = shooter(3000);
        p->posX = 6000.0f;
        p->ballAngle = static_cast<uint16_t>(mtAngleTo(6000.0f, 0.0f, 6200.0f, r.side));
        ballObject.direction = static_cast<uint16_t>(r.vz != 0.0f ? 0x4000 : 0);
        EXPECT_EQ(actShotPlaced(p, 0, 0, 0, 0, 3000, 1), r.started) << r.name;
    }
}

// A kick that would leave the ball over a touchline turns toward the
// nearer direction along the pitch: by the whole step when the point 896
// along it is past |z| 8729, by half the step when only the point 1280 along
// is; a shot turns toward the facing 0x4800 round (mirrored: the other way)
// by 0x4000 or 0x1000, and counts a point exactly on the line as past it.
TEST_F(ActStrike, KicksAndShotsNearATouchlineTurnBackAlongThePitch)
{
    static const struct {
        const char *name;
        float z;
        uint16_t dir;
        uint16_t kick, shot, shotMirrored;
    } rows[] = {
        {"896 along is past the line", -8000.0f, 0x4000, 0x3000, 0x0000, 0x3800},
        {"only 1280 along is past it", -7600.0f, 0x4000, 0x3800, 0x3000, 0x3800},
        {"896 along ends on the line", -7833.0f, 0x4000, 0x3800, 0x3000, 0x3800},
        {"768 along ends on the line", -7961.0f, 0x4000, 0x3000, 0x0000, 0x3800},
        {"both inside", -7000.0f, 0x4000, 0x4000, 0x4000, 0x4000},
        {"leaning back toward his own end", -8000.0f, 0x4800, 0x5800, 0x0800, 0x3800},
        {"the other touchline", 8000.0f, 0xc000, 0xd000, 0xc800, 0x0000},
    };
    for (const auto &r : rows) {
        ballPath(0.0f, -28.0f, r.z, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(actKeepKickInField(r.dir, 0x1000), r.kick) << r.name;
        PlayerObject *p = runner(4, 0.0f, r.z, 0x8000, 0);
        for (int mirror : {0, 1}) {
            p->motion->mirror = static_cast<uint8_t>(mirror);
            EXPECT_EQ(actKeepShotInField(p, r.dir), mirror ? r.shotMirrored : r.shot) << r.name << " " << mirror;
        }
    }
}

// A turning shot (motion 212, sub-state 24: the aim 100 degrees and more off
// the ball line) turns the shooter into his aim by the per-frame turn its
// start set, so the contact point, placed by the facing, is on the ball at
// the key frame and the ball is struck.  Without the turn he kept his run's
// facing, the foot passed the ball and no turning shot ever struck.
TEST_F(ActStrike, ATurningShotTurnsIntoItsAimAndStrikesAtTheKeyFrame)
{
    struct Case {
        float ahead, side;
        int32_t aim;
    } cases[] = {{150.0f, 0.0f, 0x4800}, {150.0f, 0.0f, -0x4800}, {200.0f, -60.0f, 0x5800}, {100.0f, 120.0f, -0x5C00}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ahead << " " << c.side << " " << c.aim);
        ballPath(10000.0f + c.ahead, -28.0f, c.side, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        PlayerObject *p = shooter(3000);
        matchState.ballOwnerId = p->id;
        int32_t line = mtAngleTo(10000.0f, 0.0f, 10000.0f + c.ahead, c.side);
        ASSERT_EQ(actTryHighContactB(p, c.aim, line, 0, 6000, 0x4000000, 1), 1);
        ASSERT_EQ(p->motion->motionId, 212);
        p->actSub = 24;
        const uint16_t aim = p->targetFacing;
        ASSERT_GT(mtAngleDiff8(p->facing, aim), 16);
        int32_t struckAt = -1;
        for (int f = 0; f < 30 && struckAt < 0 && p->actState == ACT_ST_SHOOT; f++) {
            actStateShoot(p);
            if (ballObject.speed > 0)
                struckAt = f;
        }
        ASSERT_GE(struckAt, 0);
        EXPECT_GE(p->motion->time, static_cast<float>(2 * p->motion->record.keyFrame));
        EXPECT_LE(mtAngleDiff(p->facing, aim), static_cast<int32_t>(p->turnStep));
    }
}

// The straight run kick of sub-state 29 (a styled shot at a ball a little
// off the facing) starts with no per-frame turn of its own: the shooter keeps
// his facing up to the contact, whatever turn an earlier motion left, and
// strikes.  A choice that starts nothing leaves the turn of the approach the
// run-up goes on with.
TEST_F(ActStrike, AStraightRunKickShotIgnoresATurnAnEarlierMotionLeft)
{
    struct Case {
        float side;
        int32_t speed;
        int started;
        uint16_t motion;
    } cases[] = {{40.0f, 3000, 1, 609}, {-40.0f, 3000, 1, 609}, {70.0f, 6000, 1, 13}, {0.0f, 6000, 0, 847}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.speed);
        mtRandomSeedSet(7);
        ballPath(10150.0f, -28.0f, c.side, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, c.speed);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = static_cast<float>(c.speed) / 256.0f;
        p->actState = ACT_ST_SHOOT;
        p->actSub = 2;
        p->act.shotStyle = 1;
        p->act.shotFlag = 0;
        p->turnStep = 0x400;
        ASSERT_EQ(actShotChooseMotion(p), c.started);
        ASSERT_EQ(p->motion->motionId, c.motion);
        if (!c.started) {
            EXPECT_EQ(p->turnStep, 0x400);
            continue;
        }
        ASSERT_EQ(p->actSub, 29);
        ASSERT_NE(p->targetFacing, p->facing);
        EXPECT_EQ(p->turnStep, 0);
        int32_t struckAt = -1;
        for (int f = 0; f < 30 && struckAt < 0 && p->actState == ACT_ST_SHOOT; f++) {
            actStateShoot(p);
            EXPECT_EQ(p->facing, 0) << "frame " << f;
            if (ballObject.speed > 0)
                struckAt = f;
        }
        EXPECT_GE(struckAt, 0);
    }
}

// The straight run kick picks its clip by pace: a runner below
// 5376 - 12 x tiredness gets the slow kick 609, anyone at that pace or above
// the running kicks 13 or 14.
TEST_F(ActStrike, StraightRunContactPicksTheSlowKickBelowItsPace)
{
    struct Case {
        int32_t speed;
        uint8_t tiredness;
        bool slow;
    } cases[] = {{5375, 0, true}, {5376, 0, false}, {5364, 1, false}, {5363, 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " tired " << int(c.tiredness));
        mtRandomSeedSet(7);
        ballPath(10150.0f, -28.0f, 40.0f, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.ballOwnerId = 0;
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, c.speed);
        p->tiredness = c.tiredness;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = static_cast<float>(c.speed) / 256.0f;
        p->actState = ACT_ST_PASS;
        int32_t dir = mtAngleTo(10000.0f, 0.0f, 10150.0f, 40.0f) & 0xffff;
        ASSERT_EQ(actStartRunContact(p, dir, 0, 12000), 1);
        if (c.slow)
            EXPECT_EQ(p->motion->motionId, 609);
        else
            EXPECT_TRUE(p->motion->motionId == MOT_ID_PAD_SHORT_PASS || p->motion->motionId == 14) << p->motion->motionId;
    }
}

// A placed shot whose contact aim lies off the facing (motion 261 aimed
// between the goal and the ball line, 256 along a ball line off the facing)
// turns the shooter into that aim by its per-frame turn: at its planned
// contact frame he faces it, short only by the division's remainder, and
// the ball is struck.
TEST_F(ActStrike, APlacedShotOffTheFacingTurnsIntoItsAimByTheContact)
{
    struct Case {
        int32_t aim;
        float side;
        int mirror, useFoot;
        uint16_t motion;
    } cases[] = {
        {0x2000, 0.0f, 0, 0, 261},   {-0x2000, -30.0f, 0, 1, 261},
        {0x1400, 30.0f, 1, 0, 256},  {0x2800, -30.0f, 1, 0, 256},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.aim << " " << c.side << " " << c.mirror << " " << c.useFoot);
        mtRandomSeedSet(7);
        ballPath(10200.0f, -28.0f, c.side, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.ballOwnerId = 0;
        PlayerObject *p = shooter(3000);
        int32_t line = mtAngleTo(10000.0f, 0.0f, 10200.0f, c.side);
        ASSERT_EQ(actShotPlaced(p, c.mirror, c.aim & 0xffff, line, 0, 3000, c.useFoot), 1);
        ASSERT_EQ(p->motion->motionId, c.motion);
        ASSERT_EQ(p->actSub, 33);
        const uint16_t aim = p->targetFacing;
        ASSERT_GT(mtAngleDiff(p->facing, aim), 1024);
        int32_t struckAt = -1;
        for (int f = 0; f < 40 && struckAt < 0 && p->actState == ACT_ST_SHOOT; f++) {
            actStateShoot(p);
            if (ballObject.speed > 0)
                struckAt = p->motion->frameNo;
        }
        ASSERT_GE(struckAt, 0);
        EXPECT_LE(struckAt, p->act.contactFrameEnd + 1);
        EXPECT_LT(mtAngleDiff(p->facing, aim), static_cast<int32_t>(p->act.contactFrameEnd));
    }
}

// The wide turning shot 231 (a high ball some 80 to 100 degrees off the aim
// near goal) starts its clip two frames on from its planned start, so the
// key frame comes before the frames its turn was spread over have passed;
// the contact course still brings the ball to the foot and it is struck at
// the key frame.
TEST_F(ActStrike, AWideTurningShotMovedOnTwoFramesStillStrikes)
{
    actorTestBodiesOf183();   // the ball heights are a 183 cm body's
    struct Case {
        uint16_t facing;
        float ahead, y;
        int32_t speed;
    } cases[] = {{0x3c00, 100.0f, -120.0f, 4000}, {0xc400, 80.0f, -105.0f, 4000}, {0x4000, 80.0f, -120.0f, 3000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.ahead << " " << c.y << " " << c.speed);
        mtRandomSeedSet(7);
        ballPath(11000.0f + static_cast<float>(mtCosMul(c.facing, static_cast<int32_t>(c.ahead))), c.y,
                 static_cast<float>(mtSinMul(c.facing, static_cast<int32_t>(c.ahead))), 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.ballOwnerId = 0;
        PlayerObject *p = runner(4, 11000.0f, 0.0f, c.facing, c.speed);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = static_cast<float>(mtCosMul(c.facing, c.speed)) / 256.0f;
        p->velZ = static_cast<float>(mtSinMul(c.facing, c.speed)) / 256.0f;
        p->actState = ACT_ST_SHOOT;
        p->actSub = 2;
        p->act.shotStyle = 0;
        p->act.shotFlag = 0;
        ASSERT_EQ(actShotChooseMotion(p), 1);
        ASSERT_EQ(p->motion->motionId, 231);
        ASSERT_EQ(p->actSub, 24);
        ASSERT_EQ(p->motion->time, 12.0f);   // start frame 10, moved on by 2
        // Aimed 7462 off the ball line: the line to the still ball, or his
        // facing where that lies nearer the aim.
        int32_t line = mtAngleTo(11000.0f, 0.0f, ballObject.predX[0], ballObject.predZ[0]) & 0xffff;
        EXPECT_TRUE(mtAngleDiff(p->targetFacing, line) == 7462 || mtAngleDiff(p->targetFacing, c.facing) == 7462)
            << p->targetFacing;
        matchState.ballOwnerId = p->id;
        const float key = static_cast<float>(2 * p->motion->record.keyFrame);
        float from = 0.0f, to = 0.0f;   // the clip span of the striking frame
        bool struck = false;
        for (int f = 0; f < 30 && !struck && p->actState == ACT_ST_SHOOT; f++) {
            from = p->motion->time;
            to = from + p->motion->rate;
            actStateShoot(p);
            struck = ballObject.speed > 0;
        }
        ASSERT_TRUE(struck);
        EXPECT_LT(from, key);
        EXPECT_GE(to, key);
    }
}

// A ball crossing 85 units ahead of a slow runner is struck first time: the
// start leaves him facing his aim with no turn left and below 95% of his top
// speed, the dash strike too; the same ball with a button pressed or in a
// holding keeper's hands starts nothing.  While his team is off the ball the
// strike waits until 23 frames after the last touch (the dash held, so that
// the calm-touch refusal for a team off the ball does not apply).
TEST_F(ActStrike, AFirstTimeStrikeStartsFacingItsAimBelowTopSpeed)
{
    actorTestBodiesOf183();   // the crossing ball is placed for a 183 cm body's foot
    struct Case {
        const char *name;
        int state, dash, top, pressed, keeperHolds, notOnBall, touchCount;
        int started, sub;
        uint16_t motion;
    } cases[] = {
        {"plain", 1, 0, 7000, 0, 0, 0, 100, 1, 128, 460},
        {"dash strike", 11, 1, 7000, 0, 0, 0, 100, 1, 131, 782},
        {"button pressed", 1, 0, 7000, 0x10, 0, 0, 100, 0, 0, 0},
        {"keeper holding", 1, 0, 7000, 0, 1, 0, 100, 0, 0, 0},
        {"team off the ball, 22 frames after the touch", 1, 1, 7000, 0, 0, 1, 22, 0, 0, 0},
        {"team off the ball, 23 frames after the touch", 1, 1, 7000, 0, 0, 1, 23, 1, 128, 460},
        {"team on the ball, 22 frames after the touch", 1, 1, 7000, 0, 0, 0, 22, 1, 128, 460},
    };
    for (const Case &c : cases) {
        ballPath(60.0f, -28.0f, -340.0f, 0.0f, 0.0f, 40.0f);   // at (60, -60) six frames on
        PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 1500);
        p->velX = 1500.0f / 256.0f;
        p->topSpeed = c.top;
        p->actState = c.state;
        p->inputHeld = c.dash ? static_cast<uint32_t>(ACT_IN_DASH) : 0u;
        p->inputPressed = static_cast<uint32_t>(c.pressed);
        matchState.sideDefending[p->team & 1] = static_cast<uint8_t>(c.notOnBall);
        matchState.touchCount = static_cast<int16_t>(c.touchCount);
        matchState.keeperHoldsBall = static_cast<uint8_t>(c.keeperHolds);
        matchState.ballHolderId = c.keeperHolds ? p->id : 0;
        matchState.dispatchScratch = 0;
        int32_t r = c.keeperHolds ? actTryFirstTimeStrike(p) : actChooseFirstTimeStrike(p, p->ballAngle, 0);
        EXPECT_EQ(r, c.started) << c.name;
        if (!c.started) {
            EXPECT_EQ(p->actState, c.state) << c.name;
            continue;
        }
        EXPECT_EQ(p->actState, 14) << c.name;
        EXPECT_EQ(p->actSub, c.sub) << c.name;
        if (c.motion) {
            EXPECT_EQ(p->motion->motionId, c.motion) << c.name;
        }
        EXPECT_LE(p->speed, p->topSpeed * 95 / 100) << c.name;
        EXPECT_EQ(p->facing, p->targetFacing) << c.name;
        EXPECT_EQ(p->turnStep, 0) << c.name;
    }
}

// A shot aimed 0x7000 or more off the ball line (the shooter faces away
// from the goal he attacks) tries the turn-and-kick 268 first; the same shot
// with the ball too far for it starts nothing of the turning or line shots.
TEST_F(ActStrike, AShotAimedBackOverTheBallTurnsAndKicksFirst)
{
    struct Case {
        int id;
        float x;
        uint16_t facing;
        int32_t ahead, speed, sub;
        uint16_t motion;
    } cases[] = {
        {4, -9000.0f, 0x8000, 60, 0, 27, 268},   {4, 9000.0f, 0x8000, 60, 2000, 27, 268},
        {14, 9000.0f, 0, 60, 4000, 27, 268},     {14, -9000.0f, 0, 200, 2000, 0, 847},
        {4, -9000.0f, 0x8000, 120, 4000, 0, 847},
    };
    for (const Case &c : cases) {
        ballPath(c.x + static_cast<float>(mtCosMul(c.facing, c.ahead)), -28.0f,
                 static_cast<float>(mtSinMul(c.facing, c.ahead)), 0.0f, 0.0f, 0.0f);
        PlayerObject *p = runner(c.id, c.x, 0.0f, c.facing, c.speed);
        p->velX = static_cast<float>(mtCosMul(c.facing, c.speed)) / 256.0f;
        p->actState = ACT_ST_SHOOT;
        p->act.shotStyle = 0;
        EXPECT_EQ(actShotChooseMotion(p), c.sub ? 1 : 0) << c.id << " " << c.ahead;
        EXPECT_GE(p->act.shotTurn, 0x7000) << c.id << " " << c.ahead;
        EXPECT_EQ(p->actSub, c.sub) << c.id << " " << c.ahead;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.id << " " << c.ahead;
    }
}

}  // namespace

namespace {

// The flick kick is planned under 90 % of its clip's base speed: a player
// jogging onto his own ball a stride ahead starts it at a speed below that
// cap; with the ball far ahead the plan asks for more and nothing starts.
// Only the start is checked: the clip's fixed travel carries the foot past
// a ball this close (the meeting from a run is the runner test's).
TEST_F(ActStrike, TheFlickKickStartsOnABallAStrideAhead)
{
    const int32_t cap = static_cast<int32_t>(motGetClip(MOT_ID_FLICK_KICK)->baseSpeed) * 90 / 100;
    ASSERT_GT(cap, 0);
    for (int32_t ahead : {60, 300}) {
        ballPath(static_cast<float>(ahead), -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        PlayerObject *p = runner(9, 0.0f, 0.0f, 0, 2048);
        p->velX = 8.0f;
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        bool near = ahead == 60;
        EXPECT_EQ(actTrickFlickStart(p), near ? 1 : 0) << ahead;
        EXPECT_EQ(p->motion->motionId, near ? 608 : 847) << ahead;
        if (near) {
            EXPECT_LE(p->speed, cap);
        }
    }
}

}  // namespace

// The pass and cross motions, and the first-time turning kick (motions 9 and
// 10, contact at the key frame), turn the player into the aim their start
// chose by the per-frame turn it set, on every frame up to the contact (frame
// 16, 18 or 10, or the clip's key frame: a clip whose key frame is 20 tells
// the two apart) and not after it; before, the passer, the crosser and the
// turning kicker kept their run's facing while the contact point was placed
// by the aim.  A turn too
// wide to finish by the contact shows both ends.  The short pass (6) and the
// crosser's straight run kick (8) are started with no per-frame turn of their
// own: they keep the facing, whatever turn an earlier motion left.
TEST_F(ActStrike, PassAndCrossMotionsTurnIntoTheAimUpToTheContact)
{
    struct Case {
        uint8_t state, sub;
        uint16_t clip;
        float contact;
        bool turns;
    } cases[] = {
        {8, 3, 10, 16.0f, true},   {8, 4, 10, 16.0f, true},   {8, 5, 519, 20.0f, true}, {8, 6, 10, 16.0f, false},
        {8, 7, 10, 18.0f, true},   {8, 9, 10, 16.0f, true},   {8, 10, 10, 10.0f, true}, {9, 3, 10, 16.0f, true},
        {9, 4, 519, 20.0f, true},  {9, 5, 519, 20.0f, true},  {9, 8, 10, 16.0f, false}, {9, 9, 519, 20.0f, true},
        {9, 11, 519, 20.0f, true}, {9, 12, 10, 16.0f, true},  {9, 13, 10, 10.0f, true}, {10, 3, 10, 16.0f, true},
        {10, 3, 9, 16.0f, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " sub-state " << int(c.sub));
        ballPath(0.0f, -28.0f, 6000.0f, 0.0f, 0.0f, 0.0f);   // far from him: nothing is struck
        PlayerObject *p = runner(4, 0.0f, 0.0f, 0, 0);
        motStart(p->motion.get(), c.clip, 0.0f);
        ASSERT_EQ(2.0f * static_cast<float>(p->motion->record.keyFrame), c.clip == 10 ? 16.0f : c.contact);
        p->actState = c.state;
        p->actSub = c.sub;
        p->targetFacing = 0x4000;
        p->turnStep = 0x200;   // 32 frames to turn: more than any contact leaves
        // The first-time kicker holds the far ball as his own, or his course
        // correction sends him after it loose.
        matchState.ballOwnerId = c.state == 10 ? p->id : 0;
        uint16_t atContact = 0;
        int frames = 0;
        for (; p->actState == c.state && p->motion->time < c.contact + 3.0f; frames++) {
            uint16_t before = p->facing;
            float t = p->motion->time;
            if (c.state == 8)
                actStatePass(p);
            else if (c.state == 9)
                actStateCross(p);
            else
                actStateFirstTime(p);
            if (p->actState != c.state)
                break;   // released after the motion (the loose-ball chase sets his facing)
            if (!c.turns)
                EXPECT_EQ(p->facing, 0) << "frame " << frames;
            else if (t < c.contact)
                EXPECT_EQ(static_cast<uint16_t>(p->facing - before), 0x200) << "frame " << frames;
            else
                EXPECT_EQ(p->facing, atContact) << "frame " << frames << ": a turn after the contact";
            if (t < c.contact)
                atContact = p->facing;
        }
        EXPECT_GE(frames, static_cast<int>(c.contact)) << "left the state at frame " << frames;
    }
    matchState.ballOwnerId = 0;
}

// The medium pass started by the turning run-contact starter at a ball ahead
// and a little to the side, aimed well off his run: the passer turns by the
// turn the start set, reaches the contact direction by the clip's key frame
// (short only by the division's remainder) and turns no further.  The short
// pass, started by the straight run-contact starter, keeps his facing: the
// turn an earlier motion left is not played.
TEST_F(ActStrike, RunContactStartsTurnThePasserOnlyByTheirOwnTurn)
{
    struct Case {
        bool turning;
        float ahead, side;
        int32_t speed;
        int32_t aim;   // from the direction to the ball
    } cases[] = {{true, 100.0f, 0.0f, 3000, 0x2800},   {true, 100.0f, 0.0f, 3000, -0x2800},
                 {true, 100.0f, -40.0f, 0, 0x4000},    {false, 150.0f, 40.0f, 3000, 0},
                 {false, 150.0f, -40.0f, 3000, 0},     {false, 150.0f, 70.0f, 6000, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.turning ? "turning " : "straight ") << c.side << " " << c.speed << " "
                                        << c.aim);
        mtRandomSeedSet(7);
        ballPath(10000.0f + c.ahead, -28.0f, c.side, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.lastTouchers[0] = 0;
        matchState.ballOwnerId = 0;
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, c.speed);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = static_cast<float>(c.speed) / 256.0f;
        p->actState = ACT_ST_PASS;
        p->turnStep = 0x400;   // left by an earlier motion
        int32_t dir = mtAngleTo(10000.0f, 0.0f, 10000.0f + c.ahead, c.side) & 0xffff;
        int32_t started = c.turning ? actStartRunContactTurn(p, dir, (dir + c.aim) & 0xffff, 0, 6000)
                                    : actStartRunContact(p, dir, c.side < 0.0f ? 1 : 0, 6000);
        ASSERT_EQ(started, 1);
        p->actSub = c.turning ? 5 : 6;
        const uint16_t aim = p->targetFacing, start = p->facing, step = p->turnStep;
        const float key = 2.0f * static_cast<float>(p->motion->record.keyFrame);
        if (c.turning) {
            ASSERT_GT(mtAngleDiff(start, aim), 4 * static_cast<int32_t>(step));
        }
        ASSERT_NE(aim, start);
        for (int f = 0; f < 30 && p->actState == ACT_ST_PASS && p->actSub == (c.turning ? 5 : 6); f++) {
            float t = p->motion->time;
            actStatePass(p);
            if (!c.turning) {
                EXPECT_EQ(p->facing, start) << "frame " << f;
            } else if (t >= key) {
                EXPECT_LE(mtAngleDiff(p->facing, aim), static_cast<int32_t>(step)) << "frame " << f;
            }
        }
        if (c.turning) {
            EXPECT_LE(mtAngleDiff(p->facing, aim), static_cast<int32_t>(step));
        }
    }
}
// The medium pass corrects its course toward the ball only up to its clip's
// key frame, the contact (20 for this clip), not to twice that: a ball
// running across his path keeps turning his run before the contact and not
// after it.
TEST_F(ActStrike, AMediumPassCorrectsItsCourseOnlyUpToTheKeyFrame)
{
    mtRandomSeedSet(7);
    ballPath(11000.0f, -28.0f, 300.0f, -20.0f, 0.0f, -30.0f);
    PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 3000);
    motStart(p->motion.get(), 519, 0.0f);
    ASSERT_EQ(2 * p->motion->record.keyFrame, 20u);
    p->velX = 3000.0f / 256.0f;
    p->actState = ACT_ST_PASS;
    p->actSub = 5;
    p->turnStep = 0;
    int before = 0, after = 0;
    for (int f = 0; f < 40 && p->actState == ACT_ST_PASS && p->actSub == 5; f++) {
        float t = p->motion->time;
        uint16_t h = p->heading;
        actStatePass(p);
        (t < 20.0f ? before : after) += h != p->heading ? 1 : 0;
    }
    EXPECT_GT(before, 0);
    EXPECT_EQ(after, 0);
}

// Whether a player may take the ball: not while another owns it or he is
// turning; not beyond 512 of the ball's point of frame 10; his own ball yes;
// a free ball only while it moves away from his facing's octant.
TEST_F(ActStrike, BallReceiveCodeByOwnerDistanceAndTheBallsWay)
{
    const struct Row {
        uint8_t owner, turning;
        float gap;
        uint16_t ballDir;
        int32_t want;
    } rows[] = {
        {14, 0, 300.0f, 0x4000, 128}, {0, 2, 300.0f, 0x4000, 128}, {0, 0, 512.0f, 0x4000, 128},
        {0, 0, 513.0f, 0x4000, 255},  {5, 0, 300.0f, 0, 128},      {0, 0, 300.0f, 48 * 256, 255},
        {0, 0, 300.0f, 49 * 256, 128},
    };
    for (const Row &r : rows) {
        PlayerObject *p = placeActor(5, 0.0f, 0.0f, 0, 3000);
        p->turningFrames = r.turning;
        matchState.ballOwnerId = r.owner;
        matchState.curDirBits = 0;
        for (int k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = r.gap;
            ballObject.predZ[k] = 0.0f;
            ballObject.predY[k] = 0.0f;
        }
        ballObject.speed = 6000;
        ballObject.direction = r.ballDir;
        EXPECT_EQ(actBallReceiveCode(p), r.want) << "owner " << int(r.owner) << " gap " << r.gap << " dir "
                                                  << r.ballDir;
    }
}

// The contact plan spreads the run over the clip's own travel up to its
// contact, wherever the clip starts and however soon the ball is met: a ball
// 150 units off, met two to six frames on, never asks for more than the
// runner's top speed.  (Measured to the prediction frame instead, a clip
// already at or past that frame travels nothing, and the plan asks for
// millions.)
TEST_F(ActStrike, TheContactPlanSpreadsTheRunOverTheClipsTravelToItsContact)
{
    const struct Row {
        uint16_t motion;
        float time;
        int32_t n;
    } rows[] = {{226, 0.0f, 2}, {226, 4.0f, 4}, {451, 4.0f, 6}, {677, 0.0f, 6}, {451, 2.0f, 2}};
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "motion " << r.motion << " from " << r.time << " frame " << r.n);
        PlayerObject *p = runner(5, 0.0f, 0.0f, 0, 3000);
        p->topSpeed = 7542;
        ballPath(150.0f, -28.0f, 40.0f, -2.0f, 0.0f, 1.5f);
        actPlanContactRun(p, r.motion, 0, 0, r.time, r.n, 1.0f);
        EXPECT_GT(matchState.planSpeed, 0);
        EXPECT_LE(matchState.planSpeed, p->topSpeed);
        EXPECT_EQ(matchState.planHeading,
                  static_cast<uint16_t>(mtAngleTo(matchState.contactPointX, matchState.contactPointZ,
                                                  ballObject.predX[r.n], ballObject.predZ[r.n])));
    }
}

// The course correction of an unplanned contact motion: toward a ball within
// 16/256 of the heading the speed becomes what carries the contact point
// there in time, never above the speed it had nor (from above 1024) more
// than 1024 below it, and the heading turns by at most 256; a ball further
// off leaves the course alone.
TEST_F(ActStrike, CourseCorrectionKeepsTheSpeedWithinItsBandAndTurnsAtMost256)
{
    const struct Row {
        const char *name;
        int32_t s0;
        float ahead, side;   // the ball from the contact point
        int32_t want;        // -1: the speed that carries the contact there
        int32_t heading;     // the turn toward the ball
    } rows[] = {
        {"ball at the foot: 1024 below", 5000, 0.0f, 0.0f, 3976, 0},
        {"slow runner: no floor", 1000, 0.0f, 0.0f, 0, 0},
        {"far ball: kept", 5000, 100000.0f, 0.0f, 5000, 0},
        {"in between", 5000, 0.0f, 0.0f, -1, 0},
        {"a little off: turns 256", 5000, 100000.0f, 4000.0f, 5000, 256},
        {"far off: left alone", 5000, 0.0f, 400.0f, 5000, 0},
    };
    const int32_t half = 16;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        PlayerObject *p = runner(5, 0.0f, 0.0f, 0, r.s0);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        ASSERT_EQ(actUsesContactPlan(MOT_ID_RUN_WITH_BALL), 0);
        matchState.lastTouchers[0] = static_cast<uint8_t>(p->id);
        mtMotionContactPoint(p, MOT_ID_RUN_WITH_BALL, half, p->targetFacing, p->motion->mirror);
        int32_t n = std::clamp(actFramesUntilMotionTime(p, static_cast<float>(half)), 0, 223);
        float ahead = r.ahead;
        int32_t want = r.want;
        if (want < 0) {
            ahead = std::floor(4500.0f * static_cast<float>(n + 1) / gameSettings.speedDivisor);
            want = static_cast<int32_t>(ahead * gameSettings.speedDivisor / static_cast<float>(n + 1));
            ASSERT_GT(want, 3976);
            ASSERT_LT(want, 5000);
        }
        ballPath(matchState.contactPointX + ahead, -28.0f, matchState.contactPointZ + r.side, 0.0f, 0.0f, 0.0f);
        // The turn goes the ball's way.
        int16_t toBall = static_cast<int16_t>(mtAngleTo(matchState.contactPointX, matchState.contactPointZ,
                                                        ballObject.predX[n], ballObject.predZ[n]));
        uint16_t heading = static_cast<uint16_t>(toBall < 0 ? -r.heading : r.heading);
        actCorrectContactCourse(p, half);
        EXPECT_EQ(p->speed, want);
        EXPECT_EQ(p->heading, heading);
    }
}

// The run speed toward a contact: a fast player at a ball at rest and a
// player in a special motion of action type 26 or 27 keep their own speed
// (the latter plus the plan's 512); only the ordinary run is capped at the
// top speed and raised to 5376 less the tiredness.
TEST_F(ActStrike, TheContactRunSpeedBoundsOnlyTheOrdinaryRun)
{
    // A restart pack with the run-ups of action types 26 and 27: a corner
    // pack maps both.  The style-0 free-kick pack (48) no longer does, now
    // that each free-kick pack holds only its taker style's own clips and
    // no style's taker runs up with 26.
    actorTestSetPackInstall(46);
    const uint16_t special26 = motSpecialMotionFor(26), special27 = motSpecialMotionFor(27);
    ASSERT_NE(special26, MOT_ID_NONE);
    ASSERT_NE(special27, MOT_ID_NONE);
    const struct Row {
        const char *name;
        uint16_t motion;
        int32_t speed;
        float ballY, ballVy, ballVx;
        int32_t add;    // the ball-height term; -1 for a ball at rest
        bool bounded;   // capped at the top speed and raised to 5376
    } rows[] = {
        {"ball at rest, fast player", MOT_ID_RUN_WITH_BALL, 8000, -28.0f, 0.0f, 0.0f, -1, false},
        {"special 26, slow", special26, 1000, -28.0f, 0.0f, 10.0f, 0, false},
        {"special 27, slow", special27, 1000, -28.0f, 0.0f, 10.0f, 0, false},
        {"low ball, slow: raised", MOT_ID_RUN_WITH_BALL, 1000, -28.0f, 0.0f, 10.0f, 1536, true},
        {"low ball", MOT_ID_RUN_WITH_BALL, 4000, -28.0f, 0.0f, 10.0f, 1536, true},
        {"low ball dropping fast", MOT_ID_RUN_WITH_BALL, 4000, -28.0f, 40.0f, 10.0f, 1024, true},
        {"high ball", MOT_ID_RUN_WITH_BALL, 4000, -200.0f, 40.0f, 10.0f, 1536, true},
        {"fast: capped", MOT_ID_RUN_WITH_BALL, 6500, -28.0f, 0.0f, 10.0f, 1536, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ballPath(0.0f, r.ballY, 0.0f, r.ballVx, 0.0f, 0.0f);
        ballObject.vertSpeed = r.ballVy * 188.0f / 2.0f;
        PlayerObject *p = runner(5, -400.0f, 0.0f, 0, r.speed);
        p->topSpeed = 7000;
        motStart(p->motion.get(), r.motion, 0.0f);
        int32_t want = r.speed;
        if (r.add >= 0)
            want += r.add + (actUsesContactPlan(r.motion) ? 512 : 0);
        if (r.bounded)
            want = std::max(std::min(want, 7000), 5376);
        EXPECT_EQ(actContactRunSpeed(p), want);
    }
}

// A high contact whose running kick does not fit falls back to a kick that
// turns the aim from the ball line by t x (its turn) / 96, t being how far
// the facing is off the aim in 1/256 turns: motion 267 turns 10920 per
// 96/256, so an aim a quarter turn off turns the kick about 60 degrees.
TEST_F(ActStrike, HighContactFallbackTurnsTheAimByTheFacingsDifferenceInTurns)
{
    struct Case {
        float ahead, side;
        int32_t aimOff;
    } cases[] = {{120.0f, -200.0f, 0x4000}, {120.0f, -100.0f, 0x4000}, {120.0f, -100.0f, 0x6000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.aimOff);
        ballPath(10000.0f + c.ahead, -28.0f, c.side, 0.0f, 0.0f, 10.0f);
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 3000);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = 3000.0f / 256.0f;
        int32_t line = mtAngleTo(10000.0f, 0.0f, 10000.0f + c.ahead, c.side) & 0xffff;
        int32_t A = (line + c.aimOff) & 0xffff;
        ASSERT_EQ(actTryHighContactA(p, A, line, 0, 6000, 0x4000000, 1), 1);
        ASSERT_EQ(p->motion->motionId, 267);
        int32_t t = mtAngleDiff8(p->facing, A);
        EXPECT_EQ(mtAngleDiff(p->targetFacing, line), t * 10920 / 96);
    }
}

// Neither high contact is tried when the ball line lies within 52/256 of
// the aim.  A: the scene that falls back to motion 267 a quarter turn off is
// refused 52/256 off and taken again 53/256 off.  B: a still ball that its
// first motion (247) meets from either side is refused the same way.
TEST_F(ActStrike, AHighContactIsRefusedWhenTheBallLineIsWithin52OfTheAim)
{
    using Starter = int32_t (*)(PlayerObject *, int32_t, int32_t, int32_t, int32_t, int64_t, int32_t);
    struct Case {
        Starter starter;
        float vz;
        int32_t f, aimOff, result;
    } cases[] = {
        {actTryHighContactA, 10.0f, 1, 52, 0}, {actTryHighContactA, 10.0f, 1, 53, 1},
        {actTryHighContactA, 10.0f, 1, -52, 0}, {actTryHighContactB, 0.0f, 0, 52, 0},
        {actTryHighContactB, 0.0f, 0, 53, 1},  {actTryHighContactB, 0.0f, 0, -52, 0},
        {actTryHighContactB, 0.0f, 0, -53, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.starter == actTryHighContactA ? "A " : "B ") << c.aimOff);
        ballPath(10120.0f, -28.0f, -100.0f, 0.0f, 0.0f, c.vz);
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 3000);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = 3000.0f / 256.0f;
        int32_t line = mtAngleTo(10000.0f, 0.0f, 10120.0f, -100.0f) & 0xffff;
        EXPECT_EQ(c.starter(p, (line + c.aimOff * 256) & 0xffff, line, 0, 6000, 0x4000000, c.f), c.result);
    }
}

// A low contact started while the special mover (281) plays turns the
// facing by its fix first (0x3800 unmirrored); from any other motion the
// facing is kept.
TEST_F(ActStrike, ALowContactStartedFromTheSpecialMoverFixesItsFacingFirst)
{
    struct Case {
        uint16_t playing;
        float ahead;
        int32_t aimOff, mirror;
        uint16_t facingAfter;
    } cases[] = {
        {MOT_ID_SPECIAL_MOVER, 100.0f, 0, 0, 0x3800},
        {MOT_ID_SPECIAL_MOVER, 150.0f, 0x3000, 0, 0x3800},
        {MOT_ID_RUN_WITH_BALL, 150.0f, 0x3000, 0, 0},
        // A left-footed player's mirrored touch: the new mirror is in place
        // before the fix reads it.
        {MOT_ID_SPECIAL_MOVER, 100.0f, 0, 1, 51200},
    };
    static MtFlowService leftFooted{};
    leftFooted.abilityWord = [](const PlayerObject *, int32_t w) { return w == 7 ? 1u << 21 : 0u; };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.playing << " " << c.ahead << " " << c.mirror);
        mtFlowServiceSet(c.mirror ? &leftFooted : nullptr);
        ballPath(10000.0f + c.ahead, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 3000);
        motStart(p->motion.get(), c.playing, 0.0f);
        p->motion->mirror = 0;
        p->velX = 3000.0f / 256.0f;
        ASSERT_EQ(actTryLowContact(p, c.aimOff & 0xffff, 0, c.mirror, 6000, 0x400000), 1);
        EXPECT_EQ(p->motion->mirror, c.mirror);
        EXPECT_EQ(p->facing, c.facingAfter);
    }
    mtFlowServiceSet(nullptr);
}

// The other high contact splits a high ball the way the first does: when
// its running kick (959 with the foot flag, else 247) fits, the ball goes
// to the reversing header 231, its aim turned from the ball line by
// t x 7462 / 96 with t in 1/256 turns (a 16-bit t threw the aim off the
// ball), and a start frame whose header aim lies over 48/256 off the ball
// is skipped; when the kick does not fit, the header is never the fallback:
// 244 takes the ball, turned by its own rate, or nothing starts.
TEST_F(ActStrike, TheOtherHighContactsHeaderTurnsTheAimByTheFacingsDifferenceInTurns)
{
    struct Case {
        float ahead, side, vz;
        int32_t aimOff, f;
        int32_t viewOff;  // the ball seen this far off the header's aim (0: on the line)
        int32_t motion;   // 0: nothing starts
    } cases[] = {
        // The kick fits: the header, on either side and from 247 too.
        {100.0f, 50.0f, 0.0f, 0x5000, 1, 0, 231},
        {100.0f, -50.0f, 0.0f, -0x5000, 1, 0, 231},
        {100.0f, 25.0f, 0.0f, 0x4000, 1, 0, 231},
        {60.0f, -75.0f, 5.0f, 0x4000, 0, 0, 231},
        // The same header with the ball seen 48/256 off its aim is taken;
        // 49/256 off, every start frame is skipped, the ball is not handed
        // to 244.
        {100.0f, 50.0f, 0.0f, 0x5000, 1, 48 * 256 + 255, 231},
        {100.0f, 50.0f, 0.0f, 0x5000, 1, 49 * 256, 0},
        // The kick does not fit: 244, or no start where 244 cannot meet it
        // (the last four scenes went to the header when it was read as a
        // fallback of the kick).
        {100.0f, -50.0f, 0.0f, 0x4000, 0, 0, 244},
        {100.0f, -50.0f, 0.0f, 0x5000, 1, 0, 244},
        {100.0f, -100.0f, 0.0f, 0x4000, 0, 0, 0},
        {100.0f, -100.0f, 0.0f, 0x6000, 1, 0, 0},
        {100.0f, 100.0f, 0.0f, 0x5000, 0, 0, 0},
        {100.0f, -100.0f, 5.0f, 0x3800, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ahead << " " << c.side << " " << c.aimOff << " f " << c.f << " view "
                                        << c.viewOff);
        ballPath(10000.0f + c.ahead, -120.0f, c.side, 0.0f, 0.0f, c.vz);
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 3000);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = 3000.0f / 256.0f;
        int32_t line = mtAngleTo(10000.0f, 0.0f, 10000.0f + c.ahead, c.side) & 0xffff;
        int32_t A = (line + c.aimOff) & 0xffff;
        int32_t t = mtAngleDiff8(p->facing, A);
        // The aim turns from the ball line toward the side the aim lies on.
        int32_t sign = c.aimOff > 0 ? 1 : -1;
        int32_t headerAim = line + sign * (t * 7462 / 96);
        if (c.viewOff)
            p->ballAngle = static_cast<uint16_t>(headerAim - sign * c.viewOff);
        int32_t got = actTryHighContactB(p, A, line, 0, 6000, 0x4000000, c.f);
        EXPECT_EQ(got, c.motion ? 1 : 0);
        if (!c.motion || got != 1)
            continue;
        EXPECT_EQ(p->motion->motionId, c.motion);
        int32_t want = c.motion == 231 ? headerAim : line + sign * actMotionTurnRate(244, 18, 135);
        EXPECT_EQ(p->targetFacing, want & 0xffff);
    }
}

namespace {

uint32_t footWords[13];

// A curled shot along the ball line with a turn of 4609 to 8703 to the aim
// and no room for the run kick 216 plays 235 on the shot side's own foot,
// and 237 on the strong foot only when the foot is free (the ball lying
// still ahead), the ball's side is not his foot and the turn is 6143 or
// less.
TEST_F(ActStrike, ACurledLineShotTakesTheStrongFootOnlyWhenFreeOnAModestTurn)
{
    struct Case {
        float z;          // the shooter's side offset from the goal's line
        uint32_t foot;    // the footedness flag
        bool wideTurn;    // the turn to the aim exceeds 6143
        uint16_t motion;
        uint8_t mirror;
    } cases[] = {
        {-1500.0f, 1, false, 235, 1},   // the ball on his foot's side
        {-1500.0f, 0, false, 237, 0},   // off it: the strong foot
        {2000.0f, 1, true, 235, 0},     // off it, but the turn is wide
        {2000.0f, 0, true, 235, 0},
    };
    MtFlowService flow = {};
    flow.abilityWord = [](const PlayerObject *, int32_t w) { return footWords[w]; };
    mtFlowServiceSet(&flow);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " foot " << c.foot);
        footWords[7] = c.foot << 21;
        mtRandomSeedSet(7);
        ballPath(11060.0f, -28.0f, c.z, 0.0f, 0.0f, 0.0f);
        PlayerObject *p = runner(4, 11000.0f, c.z, 0, 3000);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = 3000.0f / 256.0f;
        p->actState = ACT_ST_SHOOT;
        p->actSub = 2;
        p->act.shotStyle = 0;
        p->act.shotFlag = 1;
        ASSERT_EQ(actShotChooseMotion(p), 1);
        EXPECT_GT(p->act.shotTurn, 4608);
        EXPECT_LT(p->act.shotTurn, 8704);
        EXPECT_EQ(p->act.shotTurn > 6143, c.wideTurn);
        EXPECT_EQ(p->motion->motionId, c.motion);
        EXPECT_EQ(p->motion->mirror, c.mirror);
        EXPECT_EQ(p->actSub, 18);
    }
}

}  // namespace
namespace {

// The quick shot 213 is tried when the ball's present position lies more
// than 16/256 off the facing even while its predicted points lie straight
// ahead: the ball rolls in from the side onto the line 120 ahead.  With the
// ball straight ahead now, its point at contact must lie more than 6/256
// off.
TEST_F(ActStrike, AQuickShotIsTriedOnABallNowOffTheFacing)
{
    struct Case {
        float side;   // the ball's present position (90, side); 24/256 off at 60, 13/256 at 30
        float pred;   // its predicted points (120, pred); 7/256 off at 22, 6/256 at 19
        int32_t started;
    } cases[] = {{60.0f, 0.0f, 1}, {-60.0f, 0.0f, 1}, {30.0f, 0.0f, 0}, {0.0f, 0.0f, 0},
                 {0.0f, 22.0f, 1}, {0.0f, 19.0f, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " pred " << c.pred);
        ballPath(120.0f, -28.0f, c.pred, 0.0f, 0.0f, 0.0f);
        ballObject.posX = 90.0f;
        ballObject.posZ = c.side;
        PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 2000);
        p->velX = 2000.0f / 256.0f;
        p->actState = ACT_ST_SHOOT;
        EXPECT_EQ(actShotQuick(p, 0, 0, 6000), c.started);
        EXPECT_EQ(p->actSub, c.started ? 18 : 0);
        EXPECT_EQ(p->motion->motionId, c.started ? 213 : MOT_ID_RUN_WITH_BALL);
    }
}

}  // namespace
namespace {

// A placed shot along the line of a still ball 100 ahead of a fast runner
// finds no fit for 260 and takes the short 265 instead (a turn of at most
// 0x1000), mirrored by the side of the ball from his facing.
TEST_F(ActStrike, APlacedShotWithoutAFitFallsBackToTheShortPlacedKick)
{
    struct Case {
        float side;
        int32_t speed;
    } cases[] = {{0.0f, 6000}, {-40.0f, 6000}, {40.0f, 6000}, {-40.0f, 4000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.speed);
        ballPath(10100.0f, -28.0f, c.side, 0.0f, 0.0f, 0.0f);
        matchState.ballOwnerId = 0;
        PlayerObject *p = shooter(c.speed);
        int32_t line = mtAngleTo(10000.0f, 0.0f, 10100.0f, c.side) & 0xffff;
        p->ballAngle = static_cast<uint16_t>(line);
        ASSERT_EQ(actShotPlaced(p, 1, 0, line, 0, c.speed, 1), 1);
        EXPECT_EQ(p->motion->motionId, 265);
        EXPECT_EQ(p->motion->mirror, static_cast<uint16_t>(line - p->facing) <= 0x8000 ? 1 : 0);
        EXPECT_EQ(p->targetFacing, 0);   // the aim turned toward his facing by at most 0x800
        EXPECT_EQ(p->actSub, 33);
    }
}

// One shot choice from a fixed random state: what it started and how many
// draws it made.
struct ShotOutcome {
    int32_t result, sub, motion;
    uint32_t seed;
    bool operator==(const ShotOutcome &o) const
    {
        return result == o.result && sub == o.sub && motion == o.motion && seed == o.seed;
    }
};
std::ostream &operator<<(std::ostream &os, const ShotOutcome &o)
{
    return os << "{" << o.result << " sub " << o.sub << " motion " << o.motion << " seed " << o.seed << "}";
}

// The shot's range is taken to the opposing keeper instead of the goal when
// he is nearer and within 2048, that is less than 2048 away: with him
// exactly 2048 behind, the shooter chooses as with him 2049 behind, at 2047
// as with the keeper's range.
TEST_F(ActStrike, TheShotRangeTakesTheKeeperOnlyWithinLessThan2048)
{
    // A shooter 5465 from the goal, the keeper `behind` units behind him.
    auto shot = [this](float behind) {
        mtRandomSeedSet(11);
        ballPath(8150.0f, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.ballOwnerId = 0;
        PlayerObject *k = actor(12);
        k->posX = 8000.0f - behind;
        k->posZ = 0.0f;
        PlayerObject *p = shooter(3000);
        p->posX = 8000.0f;
        p->aimDir = 0x8000;   // no free-line aim, which would curl the shot
        p->cpuCapable = 0;    // his kick level is his gauge, not read from the keeper's distance
        p->act.power = 4;
        p->actSub = 2;
        p->act.shotFlag = 0;
        ShotOutcome o{};
        o.result = actShotChooseMotion(p);
        o.sub = p->actSub;
        o.motion = p->motion->motionId;
        o.seed = mtRandomSeedGet();
        return o;
    };
    const ShotOutcome away = shot(2049.0f), near = shot(2047.0f);
    EXPECT_NE(near, away) << "the fixture does not tell the two ranges apart";
    EXPECT_EQ(shot(2048.0f), away);
}

// A wide turning shot (101 degrees between the aim and a low ball line)
// is given up when the owner has no opposing chaser within 512, that is
// none less than 512 away, and the ball at frame 18 is lower than 64 (a
// 183 cm body's): at exactly 64 it is not; otherwise he goes on to the
// turning shots.
TEST_F(ActStrike, AWideTurningShotIsGivenUpWithoutAChaserWithin512)
{
    actorTestBodiesOf183();
    struct Row {
        float behind;   // the chaser behind the shooter
        bool owner;
        float y;        // the ball's height on its path
        bool shoots;
        uint16_t facing = 0x4800;
        int32_t turnFrom = 0x4400, turnTo = 0x5C00;   // the turn N the row stands for
    } rows[] = {
        {511.0f, true, -28.0f, true},   {512.0f, true, -28.0f, false},  {513.0f, true, -28.0f, false},
        {3000.0f, false, -28.0f, true}, {3000.0f, true, -63.5f, false}, {3000.0f, true, -64.0f, true},
        {3000.0f, true, -64.5f, true},
        // A turn a little below 0x4400 is not a wide shot; one a little above is.
        {3000.0f, true, -28.0f, true, 0x43c0, 0x4300, 0x4400},
        {3000.0f, true, -28.0f, false, 0x4400, 0x4400, 0x4600},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.behind << " owner " << r.owner << " y " << r.y << " facing " << r.facing);
        mtRandomSeedSet(11);
        const uint16_t facing = r.facing;
        float a = static_cast<float>(facing) * 6.2831853f / 65536.0f;
        ballPath(8000.0f + std::cos(a) * 150.0f, -28.0f, -std::sin(a) * 150.0f, 0.0f, 0.0f, 0.0f);
        for (int f = 0; f < BALL_PRED_FRAMES; f++)
            ballObject.predY[f] = r.y;
        matchState.touchCount = 100;
        PlayerObject *c = actor(15);
        c->posX = 8000.0f - r.behind;
        c->posZ = 0.0f;
        c->actState = ACT_ST_FREE_RUN;
        matchState.padFocusId[1][0] = c->id;
        PlayerObject *p = shooter(3000);
        p->posX = 8000.0f;
        p->facing = p->heading = p->targetFacing = facing;
        p->aimDir = 0x8000;   // no free-line aim, which would curl the shot
        p->cpuCapable = 0;
        p->act.power = 4;
        p->actSub = 2;
        p->act.shotFlag = 0;
        matchState.ballOwnerId = r.owner ? p->id : 0;
        ASSERT_EQ(actShotChooseMotion(p), r.shoots ? 1 : 0);
        ASSERT_GE(p->act.shotTurn, r.turnFrom);
        ASSERT_LT(p->act.shotTurn, r.turnTo);
        if (r.shoots) {
            EXPECT_NE(p->motion->motionId, MOT_ID_RUN_WITH_BALL);
        } else {
            EXPECT_EQ(p->motion->motionId, MOT_ID_RUN_WITH_BALL);
        }
    }
}

// A first-time shot along the ball line plays the pressed clip 259 when an
// opposing chaser is within 512 of the shooter, that is less than 512 away.
TEST_F(ActStrike, AFirstTimeShotUnderAChaserWithin512TakesThePressedClip)
{
    for (float behind : {511.0f, 512.0f, 513.0f}) {
        SCOPED_TRACE(behind);
        mtRandomSeedSet(11);
        ballPath(8100.0f, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.ballOwnerId = 0;
        PlayerObject *c = actor(15);
        c->posX = 8000.0f - behind;
        c->posZ = 0.0f;
        c->actState = ACT_ST_FREE_RUN;
        matchState.padFocusId[1][0] = c->id;
        PlayerObject *p = shooter(3000);
        p->posX = 8000.0f;
        p->aimDir = 0x8000;   // no free-line aim, which would curl the shot
        p->cpuCapable = 0;
        p->act.power = 8;     // a full kick: 249, not the soft 251
        p->actSub = 2;
        p->act.shotFlag = 0;
        ASSERT_EQ(actShotChooseMotion(p), 1);
        EXPECT_EQ(p->motion->motionId, behind < 512.0f ? 259 : 249);
        EXPECT_EQ(p->actSub, 17);
    }
}

}  // namespace

// A low contact whose running kick does not fit plays, for a turn above 39
// (in 1/256 turns), 469 near the goal or 576 farther out, and 900 for any
// goal distance with a turn of 24 to 39.
TEST_F(ActStrike, ALowContactWithoutTheRunningFitPicksByTheTurnThenTheGoalDistance)
{
    struct Case {
        int32_t D, aim;
        float ahead, side;
        int32_t speed;
        uint16_t motion;
    } cases[] = {
        {0x400000, 0x1800, 100.0f, -60.0f, 1000, 900},
        {0x1000000, 0x1800, 100.0f, -60.0f, 1000, 900},
        {0x400000, 0x3000, 60.0f, -120.0f, 3000, 469},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.D << " " << c.aim);
        ballPath(10000.0f + c.ahead, -28.0f, c.side, 0.0f, 0.0f, 0.0f);
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, c.speed);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->motion->mirror = 0;
        p->velX = static_cast<float>(c.speed) / 256.0f;
        ASSERT_EQ(actTryLowContact(p, c.aim, 0, 0, 6000, c.D), 1);
        EXPECT_EQ(p->motion->motionId, c.motion);
    }
}

// The angled run-contact starter for a kick off the other foot (mirror 1,
// foot flag 0) with weak-foot value 0 on a small turn: the ball owner gets
// none of its own motions (only the low contact could start), anybody else
// gets one.
TEST_F(ActStrike, AngledRunContactOffTheWeakFootIsRefusedToTheOwner)
{
    for (bool owner : {false, true}) {
        mtRandomSeedSet(7);
        ballPath(10060.0f, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.lastTouchers[0] = 0;
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 0);
        matchState.ballOwnerId = owner ? p->id : 0;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->actState = ACT_ST_PASS;
        int32_t r = actStartRunContactAngled(p, 0, 0x0800, 0x0800, 1, 6000, 0x400000);
        EXPECT_EQ(r == 1, !owner) << "owner " << owner << " result " << r;
    }
    matchState.ballOwnerId = 0;
}

// The turning run-contact starter with the aim on the other side of his foot
// and the side-foot clip (978) not fitting: a turn under 16/256 falls back to
// the straight clip 965 at his foot, 16/256 or more to 967 on the aim's side.
TEST_F(ActStrike, TurningRunContactFallsBackToTheStraightClipUnder16)
{
    const struct {
        int32_t  aim;   // from the direction to the ball
        uint16_t motion;
        uint8_t  mirror;
    } cases[] = {{-0x0f00, 965, 0}, {-0x1000, 967, 1}};
    for (const auto &c : cases) {
        mtRandomSeedSet(7);
        ballPath(10060.0f, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = 100;
        matchState.lastTouchers[0] = 0;
        matchState.ballOwnerId = 0;
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 0);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->actState = ACT_ST_PASS;
        ASSERT_EQ(actStartRunContactTurn(p, 0, c.aim & 0xffff, 0, 6000), 1) << c.aim;
        EXPECT_EQ(p->motion->motionId, c.motion) << c.aim;
        EXPECT_EQ(p->motion->mirror, c.mirror) << c.aim;
    }
}

// The running strike of a player with the ball at his feet: refused while
// fewer than 17 touches have been played since the restart and while both
// modifier buttons are held; otherwise the slower strike (53) starts at the
// strike state's running sub-state.
TEST_F(ActStrike, TheRunningStrikeWaitsFor17TouchesAndNotBothModifiers)
{
    const struct {
        int32_t  touches;
        uint32_t held;
        int32_t  started;
    } cases[] = {
        {16, 0, 0},
        {17, 0, 1},
        {100, 0, 1},
        {100, ACT_IN_DASH, 1},
        {100, ACT_IN_DASH | ACT_IN_MOD_B, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.touches << " held " << c.held);
        ballPath(10038.0f, -28.0f, 18.0f, 0.0f, 0.0f, 0.0f);
        matchState.touchCount = c.touches;
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 2000);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->velX = 2000.0f / 256.0f;
        p->topSpeed = 7000;
        p->inputHeld = c.held;
        PlayerObject *o = runner(15, 4000.0f, 3000.0f, 32768, 0);
        matchState.ballOwnerId = p->id;
        matchState.lastTouchers[0] = p->id;
        matchState.padFocusId[p->side][0] = p->id;
        matchState.padFocusId[o->side][0] = o->id;
        p->ballDistSq = 38 * 38 + 18 * 18;
        o->ballDistSq = 0x7fffffff;
        EXPECT_EQ(actTryRunningStrike(p, 0), c.started);
        if (c.started) {
            EXPECT_EQ(p->motion->motionId, 53);
            EXPECT_EQ(p->actState, ACT_ST_STRIKE);
            EXPECT_EQ(p->actSub, 112);
        } else {
            EXPECT_EQ(p->motion->motionId, MOT_ID_RUN_WITH_BALL);
        }
    }
    matchState.ballOwnerId = 0;
}

// With the running fit and his own foot kept, each turn band has a near and
// a far kick, split at the goal distance 0xc40000 (near below it).
TEST_F(ActStrike, ALowContactWithTheRunningFitTakesTheNearKickBelow0xc40000)
{
    const struct {
        int64_t  D;
        int32_t  aim;
        uint16_t motion;
    } cases[] = {
        {0xc3ffff, 0, 521},      {0xc40000, 0, 865},
        {0xc3ffff, 0x2000, 952}, {0xc40000, 0x2000, 862},
        {0xc3ffff, 0x3000, 465}, {0xc40000, 0x3000, 502},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.D << " " << c.aim);
        ballPath(10100.0f, -28.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        PlayerObject *p = runner(4, 10000.0f, 0.0f, 0, 3000);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->motion->mirror = 0;
        p->velX = 3000.0f / 256.0f;
        ASSERT_EQ(actTryLowContact(p, c.aim, 0, 0, 6000, c.D), 1);
        EXPECT_EQ(p->motion->motionId, c.motion);
    }
}

namespace {

// A loose-ball chaser who has no kick to make stays on a loose ball deep in
// his own half (the ball's next point or his own x, signed by his side,
// below -9241, and |z| below 5160); elsewhere he goes back to running with
// the follow-on countdown set.  The x are taken as they are: a fraction of a
// unit beyond -9241 already counts.
TEST_F(ActStrike, ALooseBallChaserDeepInHisOwnHalfStaysOnIt)
{
    struct Row {
        int id;              // 10 plays on side 0 (own goal at -x), 16 on side 1
        float x, z;          // his position
        float ballX;         // the ball's x (its next point too)
        bool stays;
    };
    const Row rows[] = {
        {10, -9241.0f, 0.0f, 0.0f, false},     {10, -9241.5f, 0.0f, 0.0f, true},
        {10, 0.0f, 0.0f, -9241.0f, false},     {10, 0.0f, 0.0f, -9241.5f, true},
        {10, -9241.5f, 5160.0f, 0.0f, false},  {10, -9241.5f, -5159.5f, 0.0f, true},
        {16, 9241.5f, 0.0f, 0.0f, true},       {16, 0.0f, 0.0f, 9241.0f, false},
        {16, 0.0f, 0.0f, 9241.5f, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.id << " at " << r.x << ", " << r.z << " ball " << r.ballX);
        ballTestPlace(r.ballX, 0.0f);
        PlayerObject *p = runner(r.id, r.x, r.z, 0, 0);
        p->actState = ACT_ST_LOOSE_BALL;
        p->act.chaseFlag = 0;
        p->turningFrames = 0;
        p->kickFollowFrames = 0;
        int own = p->side ? 1 : 0;
        matchState.padFocusId[own][0] = p->id;
        matchState.ballOwnerId = 0;
        matchState.lastTouchers[0] = 255;
        matchState.touchCount = 0;   // a ball just touched: the free-ball wait does not hold him
        EXPECT_EQ(actChooseNextAction(p, 17), r.stays ? 0 : 1);
        EXPECT_EQ(p->actState, r.stays ? ACT_ST_LOOSE_BALL : ACT_ST_FREE_RUN);
        EXPECT_EQ(p->kickFollowFrames, r.stays ? 0 : 8);
    }
}

}  // namespace

// On his own goal line (|z| at most 963, his x signed by his side below
// -12953) the strike on the run aims where the player means to clear to
// (`aimDir`) instead of back along the ball: a runner meeting a ball rolling
// at him turns his touch toward the clearance.  His x is taken as it is: a
// fraction of a unit beyond -12953 already counts.
TEST_F(ActStrike, AStrikeOnTheOwnGoalLineAimsAtTheClearance)
{
    actorTestBodiesOf183();
    struct Row {
        int id;          // 10 plays on side 0 (own goal at -x), 16 on side 1
        float x, z;
        bool cleared;    // the aim turned toward aimDir
    };
    const Row rows[] = {
        {10, -12953.5f, 0.0f, true},
        {10, -12953.0f, 0.0f, false},
        {10, -12953.5f, 963.5f, false},
        {16, 12953.5f, 0.0f, true},
        {16, 12953.0f, 0.0f, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.id << " at " << r.x << ", " << r.z);
        float s = r.id == 10 ? 1.0f : -1.0f;   // toward the pitch
        uint16_t face = r.id == 10 ? 0 : 0x8000;
        ballPath(r.x + s * 250.0f, -28.0f, r.z, -s * 30.0f, 0.0f, 0.0f);
        PlayerObject *p = runner(r.id, r.x, r.z, face, 0);
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->aimDir = static_cast<uint16_t>(face + 0x4000);   // a quarter turn to his left
        int own = p->side ? 1 : 0, other = 1 - own;
        PlayerObject *opp = actor(r.id == 10 ? 20 : 5);
        opp->posX = 5000.0f * s;
        opp->posZ = 0.0f;
        matchState.lastTouchers[0] = opp->id;
        matchState.padFocusId[own][0] = p->id;
        matchState.padFocusId[other][0] = opp->id;
        matchState.dispatchScratch = 0;
        ASSERT_EQ(actTryRunStrike(p, p->ballAngle), 1);
        int32_t toward = static_cast<int16_t>(p->targetFacing - face);   // + toward aimDir
        if (r.cleared) {
            EXPECT_GT(toward, 0x1000) << p->targetFacing;
            EXPECT_LE(toward, 0x4000) << p->targetFacing;
        } else {
            EXPECT_EQ(p->targetFacing, face);
        }
    }
}

namespace {

// An owner pressed by the opposing chaser (within 256 units) stops his
// follow-through and stands once its motion reaches the stand time: 14 for
// the 732 group, the clip's frame count less 12 for 773, 22 for the others.
TEST_F(ActStrike, APressedOwnerStandsAtTheFollowThroughsStandTime)
{
    struct Row {
        uint16_t motion;
        float before, at;   // motion times; -1: from the clip's frame count less 12
    };
    const Row rows[] = {{732, 13.5f, 14.0f}, {784, 13.5f, 14.0f}, {773, -0.5f, 0.0f}, {740, 21.5f, 22.0f}};
    for (const Row &r : rows) {
        for (int pass = 0; pass < 2; pass++) {
            float t = pass ? r.at : r.before;
            if (r.motion == 773)
                t += static_cast<float>(motFrameCount(773)) - 12.0f;
            SCOPED_TRACE(testing::Message() << r.motion << " at " << t);
            PlayerObject *p = runner(10, 0.0f, 0.0f, 0, 3000);
            PlayerObject *opp = actor(20);
            opp->posX = 200.0f;
            opp->posZ = 0.0f;
            matchState.padFocusId[1][0] = opp->id;
            matchState.ballOwnerId = p->id;
            p->actState = ACT_ST_STRIKE;
            p->actSub = 8;
            motStart(p->motion.get(), r.motion, t);
            EXPECT_EQ(actChooseNextAction(p, 6), pass ? 1 : 0);
            EXPECT_EQ(p->actState, pass ? ACT_ST_STAND : ACT_ST_STRIKE);
            EXPECT_EQ(p->actSub, pass ? 2 : 8);
        }
    }
}

}  // namespace

// A player in a kick state meeting a ball at his feet is offered only the
// standing volley, fitted at the motion table's own time step whatever clip
// he plays: a half-rate clip under him plans neither a slower run nor a
// start that the full rate refuses.  The volley's travel is counted at that
// rate only for a clip driven at the planned speed, so the fixture drives
// 792 so for the test.
TEST_F(ActStrike, AKickStatesStandingVolleyIsFittedAtTheTablesTimeStep)
{
    motSetSpeedDriven([](uint16_t id) -> int32_t { return id == 792 || actUsesContactPlan(id); });
    ASSERT_EQ(motGetClipRate(MOT_ID_RUN_WITH_BALL), motTimeStep);
    ASSERT_EQ(motGetClipRate(MOT_ID_HALF_FIRST), motTimeStep * 0.5f);
    struct Row {
        float off;       // the ball beyond the volley's contact point, along +x
        bool starts;     // at the full rate
    };
    const Row rows[] = {{4.0f, true}, {16.0f, true}, {24.0f, true}, {28.0f, false}, {36.0f, false}};
    for (const Row &r : rows) {
        int32_t speed[2] = {-1, -1};
        for (int k = 0; k < 2; k++) {
            uint16_t clip = k ? MOT_ID_HALF_FIRST : MOT_ID_RUN_WITH_BALL;
            SCOPED_TRACE(testing::Message() << "ball " << r.off << " beyond, clip " << clip);
            ballPath(100.0f, -80.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            PlayerObject *p = runner(10, 0.0f, 0.0f, 0x8000, 0);
            motStart(p->motion.get(), clip, 0.0f);
            p->actState = ACT_ST_KICK;
            mtMotionContactPoint(p, 789, 6, 0x8000, 0);
            ballPath(matchState.contactPointX + r.off, -80.0f, matchState.contactPointZ, 0.0f, 0.0f, 0.0f);
            p->ballAngle = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, ballObject.posX, ballObject.posZ));
            matchState.lastTouchers[0] = 255;
            matchState.dispatchScratch = 0;
            EXPECT_EQ(actTryRunStrike(p, p->ballAngle), r.starts ? 1 : 0);
            EXPECT_EQ(p->motion->motionId, r.starts ? 792 : clip);
            speed[k] = p->speed;
            if (r.starts) {
                EXPECT_EQ(p->actSub, 19);
                EXPECT_GT(p->speed, 0);
            }
        }
        EXPECT_EQ(speed[1], speed[0]) << "ball " << r.off << " beyond";
    }
    motSetSpeedDriven(actUsesContactPlan);
}
