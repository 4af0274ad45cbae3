// The goal line: goals, own goals and assists, goal kicks, corners and
// throw-ins with their takers and added time.
#include "tests/match/play_fixture.h"

#include <algorithm>

#include "prg/match/core/actors_ball.h"
#include "prg/match/present/flags.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/ball/kick.h"
#include "prg/match/ball/predict.h"
#include "prg/match/core/steps.h"
#include "prg/match/record/stats.h"

namespace {

class GoalLine : public PlayFixture {};

// Side 0 (ids 1-11) attacks +x, side 1 (12-22) attacks -x.
enum : uint8_t { ATTACKER = 10, MATE = 9, DEFENDER = 15, DEFENDER2 = 16, KEEPER1 = 12 };

}  // namespace

TEST_F(GoalLine, CrossingPointInTheMouth)
{
    struct Case {
        float x, y, z;
        int32_t mouth;
    } cases[] = {
        {13465.0f, -28.0f, 939.0f, 1},   {-13465.0f, -28.0f, -939.9f, 1}, {13465.0f, -28.0f, 940.0f, 0},
        {13465.0f, -624.9f, 0.0f, 1},    {13465.0f, -625.0f, 0.0f, 0},    {13464.9f, -28.0f, 0.0f, 0},
    };
    for (const Case &c : cases) {
        ballObject.outX = c.x;
        ballObject.outY = c.y;
        ballObject.outZ = c.z;
        EXPECT_EQ(ballCrossedGoalMouth(), c.mouth) << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(GoalLine, GoalOrGoalKickByTheCrossingPoint)
{
    // A ball through |z| 939 always meets the post first (its centre is 12
    // from the post, whose test radius is 40): the mouth test above holds
    // the exact edges, these paths stay clear of the frame.
    struct Case {
        float z0, z1, y;
        uint8_t phase;
        uint8_t kicker;
    } cases[] = {
        {0.0f, 0.0f, -28.0f, MT_PHASE_GOAL, ATTACKER},
        {-300.0f, -700.0f, -500.0f, MT_PHASE_GOAL, ATTACKER},
        {3000.0f, 3000.0f, -28.0f, MT_PHASE_GOAL_KICK, 12},
        {0.0f, 0.0f, -700.0f, MT_PHASE_GOAL_KICK, 12},
    };
    for (const Case &c : cases) {
        start(60);
        touchers({ATTACKER});
        matchState.lastHandler = 255;
        ballMove(13400.0f, c.y, c.z0, 13500.0f, c.y, c.z1);
        mtGoalLineOutcome();
        EXPECT_EQ(phase(), c.phase) << c.z1 << " " << c.y;
        EXPECT_EQ(matchState.kickerId, c.kicker) << c.z1;
        // The goal kick's keeper takes charge of the ball; a scorer does not.
        EXPECT_EQ(matchState.lastHandler, c.phase == MT_PHASE_GOAL ? 255 : c.kicker) << c.z1;
        EXPECT_GE(ballObject.outX, 13465.0f);
        EXPECT_LT(ballObject.outX, 13466.0f);
    }
}

TEST_F(GoalLine, BeyondThePlaneButNotFullyBeyondIsUndecided)
{
    touchers({ATTACKER});
    ballMove(13400.0f, -28.0f, 2000.0f, 13480.0f, -28.0f, 2000.0f);
    mtGoalLineOutcome();
    EXPECT_EQ(phase(), MT_PHASE_IN_PLAY);
    EXPECT_EQ(ballObject.beyondLine, 1);
    EXPECT_EQ(ballObject.crossedThisFrame, 1);
    // The point is recorded once per excursion: a ball that crossed wide is
    // a goal kick even when it then runs on behind the goal mouth.
    ballMove(13480.0f, -28.0f, 2000.0f, 13600.0f, -28.0f, 0.0f);
    mtGoalLineOutcome();
    EXPECT_EQ(ballObject.crossedThisFrame, 0);
    EXPECT_EQ(phase(), MT_PHASE_GOAL_KICK);

    // Fully beyond means past 13490.
    for (float x : {13490.0f, 13490.9f, 13491.0f}) {
        start(60);
        touchers({ATTACKER});
        ballMove(13400.0f, -28.0f, 2000.0f, x, -28.0f, 2000.0f);
        mtGoalLineOutcome();
        EXPECT_EQ(phase(), x >= 13491.0f ? MT_PHASE_GOAL_KICK : MT_PHASE_IN_PLAY) << x;
    }
}

TEST_F(GoalLine, TouchlineExitNearTheCornerIsAGoalLineExit)
{
    struct Case {
        float x;
        uint8_t toucher;
        uint8_t phase;
        uint8_t kicker;
        int16_t added;   // added frames at 60 Hz
        uint8_t second;  // a goal kick's second actor
    } cases[] = {
        {13489.0f, DEFENDER, MT_PHASE_CORNER, 1, 70, 0},
        {13489.0f, ATTACKER, MT_PHASE_GOAL_KICK, 12, 0, ATTACKER},
        // Nobody touched it since the history was cleared: actor 1 stands
        // in as the side that put it out, but nobody is the second actor.
        {13489.0f, 255, MT_PHASE_GOAL_KICK, 12, 0, 255},
        {13488.0f, ATTACKER, MT_PHASE_THROW_IN, 0, 60, 0},
        {-5000.0f, DEFENDER, MT_PHASE_THROW_IN, 0, 60, 0},
    };
    for (const Case &c : cases) {
        start(60);
        matchState.padFocusId[0][0] = 7;
        matchState.padFocusId[0][1] = 8;
        matchState.padFocusId[1][0] = 20;
        matchState.padFocusId[1][1] = 21;
        touchers({c.toucher});
        int16_t before = matchState.addedTimeFrames;
        ballMove(c.x, -28.0f, 8760.0f, c.x, -28.0f, 8800.0f);
        mtGoalLineOutcome();
        EXPECT_EQ(phase(), c.phase) << c.x;
        uint8_t thrower = c.toucher == DEFENDER ? 7 : 20;
        EXPECT_EQ(matchState.kickerId, c.kicker ? c.kicker : thrower) << c.x;
        EXPECT_EQ(matchState.addedTimeFrames - before, c.added) << c.x;
        EXPECT_EQ(matchState.stoppageZ, 8800.0f);
        // A goal kick's second actor: the last toucher who attacked that end.
        if (c.phase == MT_PHASE_GOAL_KICK) {
            EXPECT_EQ(matchState.secondActorId, c.second) << int(c.toucher);
        }
    }
    // The last case was a throw-in: the HUD was told so.
    EXPECT_EQ(matchFlags.outOfPlayKind, 0u);
}

TEST_F(GoalLine, NothingWhileAThrowInBallOrAFoulOrAnOffsideIsPending)
{
    for (int which = 0; which < 3; which++) {
        start(60);
        touchers({ATTACKER});
        if (which == 0)
            ballObject.contactKind = 6;
        else if (which == 1)
            matchState.pendingStop = 3;
        else
            matchState.offsideWindow = 10;
        if (which == 0)   // a thrown ball on its way in from the thrower's hands
            ballMove(0.0f, -28.0f, 9113.0f, 0.0f, -28.0f, 9000.0f);
        else
            ballMove(0.0f, -28.0f, 8700.0f, 0.0f, -28.0f, 8800.0f);
        mtGoalLineOutcome();
        EXPECT_EQ(phase(), MT_PHASE_IN_PLAY) << which;
    }
    // A thrown ball that heads out over a touchline again is out: a throw-in.
    for (float z : {8800.0f, -8800.0f}) {
        start(60);
        touchers({ATTACKER});
        ballObject.contactKind = 6;
        ballMove(0.0f, -28.0f, z < 0 ? -8700.0f : 8700.0f, 0.0f, -28.0f, z);
        mtGoalLineOutcome();
        EXPECT_EQ(phase(), MT_PHASE_THROW_IN) << z;
    }
    // A foul pending when the ball goes over the goal line: no restart here,
    // the foul is told the ball is out.
    start(60);
    touchers({ATTACKER});
    matchState.pendingStop = 3;
    ballMove(13400.0f, -28.0f, 3000.0f, 13500.0f, -28.0f, 3000.0f);
    mtGoalLineOutcome();
    EXPECT_EQ(phase(), MT_PHASE_IN_PLAY);
    EXPECT_EQ(matchState.pendingStop, 0);
}

TEST_F(GoalLine, AddedTimeOfAThrowInAndACornerAtBothRates)
{
    struct Case {
        int32_t fps;
        int16_t throwIn, corner;
    } cases[] = {{60, 60, 70}, {50, 34, 40}};
    for (const Case &c : cases) {
        start(c.fps);
        touchers({DEFENDER});
        int16_t before = matchState.addedTimeFrames;
        ballMove(0.0f, -28.0f, 8700.0f, 0.0f, -28.0f, 8800.0f);
        mtGoalLineOutcome();
        EXPECT_EQ(matchState.addedTimeFrames - before, c.throwIn) << c.fps;
        start(c.fps);
        touchers({DEFENDER});
        before = matchState.addedTimeFrames;
        ballMove(13400.0f, -28.0f, 3000.0f, 13500.0f, -28.0f, 3000.0f);
        mtGoalLineOutcome();
        EXPECT_EQ(phase(), MT_PHASE_CORNER);
        EXPECT_EQ(matchState.addedTimeFrames - before, c.corner) << c.fps;
    }
}

TEST_F(GoalLine, OwnGoalsByContactKind)
{
    struct Case {
        uint8_t toucher, previous;
        uint16_t kind, history0, history1;
        int32_t postKind;
        uint8_t ownGoal, scorer;
    } cases[] = {
        // A keeper pushing the ball in: kind 5 is his own goal; a save
        // (kind 4) gives it to the attacker who shot.
        {KEEPER1, ATTACKER, 5, 255, 255, 0, 1, KEEPER1},
        {KEEPER1, ATTACKER, 4, 255, 255, 0, 0, ATTACKER},
        {KEEPER1, DEFENDER, 4, 255, 255, 0, 1, KEEPER1},
        // The keeper's other excused kinds are 6, 7 and those above 8.
        {KEEPER1, ATTACKER, 6, 255, 255, 0, 0, ATTACKER},
        {KEEPER1, ATTACKER, 7, 255, 255, 0, 0, ATTACKER},
        {KEEPER1, ATTACKER, 8, 255, 255, 0, 1, KEEPER1},
        {KEEPER1, ATTACKER, 9, 255, 255, 0, 0, ATTACKER},
        // A defender's deflection of a save, a post after a save, a kind 14.
        {DEFENDER, ATTACKER, 11, 4, 255, 0, 0, ATTACKER},
        {DEFENDER, ATTACKER, 13, 11, 4, 0, 0, ATTACKER},
        {DEFENDER, ATTACKER, 13, 2, 255, 4, 0, ATTACKER},
        {DEFENDER, ATTACKER, 14, 0, 0, 0, 0, ATTACKER},
        // A defender's own touch or a deflection of an open shot.
        {DEFENDER, ATTACKER, 11, 1, 255, 0, 1, DEFENDER},
        {DEFENDER, ATTACKER, 1, 255, 255, 0, 1, DEFENDER},
        // The previous toucher was a team-mate: still his own goal.
        {DEFENDER, DEFENDER2, 14, 0, 0, 0, 1, DEFENDER},
        // Nobody before him: his own goal, not actor 1's goal.
        {DEFENDER, 255, 14, 0, 0, 0, 1, DEFENDER},
        {KEEPER1, 255, 4, 255, 255, 0, 1, KEEPER1},
    };
    for (const Case &c : cases) {
        start(60);
        touchers({c.toucher, c.previous});
        ballObject.contactKind = c.kind;
        ballObject.contactKindHistory[0] = c.history0;
        ballObject.contactKindHistory[1] = c.history1;
        matchState.postKind = c.postKind;
        ballMove(13400.0f, -28.0f, 0.0f, 13500.0f, -28.0f, 0.0f);
        mtGoalLineOutcome();
        EXPECT_EQ(phase(), MT_PHASE_GOAL);
        EXPECT_EQ(matchState.ownGoal, c.ownGoal) << int(c.toucher) << " kind " << c.kind;
        EXPECT_EQ(matchState.kickerId, c.scorer) << int(c.toucher) << " kind " << c.kind;
    }
}

TEST_F(GoalLine, FreeKickStraightIntoTheGoalIsAGoalKick)
{
    touchers({ATTACKER});
    matchState.setPieceFlagCopy = 1;
    ballMove(13400.0f, -200.0f, 100.0f, 13500.0f, -200.0f, 100.0f);
    mtGoalLineOutcome();
    EXPECT_EQ(phase(), MT_PHASE_GOAL_KICK);
    EXPECT_EQ(matchState.stoppageX, 13465.0f);
    EXPECT_EQ(matchState.stoppageZ, 100.0f);
    EXPECT_EQ(matchState.kickerId, 12);
    // A second touch clears the copy: then it is a goal.
    start(60);
    matchState.setPieceFlagCopy = 1;
    ballTouchRecord(MATE);
    matchState.ballRefPlayerId = MATE;
    ballMove(13400.0f, -200.0f, 100.0f, 13500.0f, -200.0f, 100.0f);
    mtGoalLineOutcome();
    EXPECT_EQ(phase(), MT_PHASE_GOAL);
    EXPECT_EQ(matchState.kickerId, MATE);
}

TEST_F(GoalLine, Assists)
{
    struct Case {
        uint8_t t0, t1, t2;
        uint16_t kind, history0;
        uint8_t owner;
        uint8_t assist;
        int16_t runFrames = 0;   // frames of the last run with the ball
    } cases[] = {
        {ATTACKER, MATE, 255, 0, 255, 0, MATE},
        {ATTACKER, ATTACKER, MATE, 0, 255, 0, 255},       // his own touch before
        {ATTACKER, DEFENDER, MATE, 0, 255, 0, 255},       // the other side's touch
        {ATTACKER, DEFENDER, MATE, 11, 0, 0, MATE},       // a deflection: the touch before it
        {ATTACKER, MATE, 255, 1, 255, 0, 255},            // a kind that withdraws the assist
        {ATTACKER, MATE, 255, 0, 255, ATTACKER, 255},     // dribbled in
        {ATTACKER, 255, 255, 0, 255, 0, 255},             // straight from a restart: nobody before him
        {ATTACKER, DEFENDER, 255, 11, 0, 0, 255},         // a deflection with nobody before it
        {ATTACKER, MATE, 255, 0, 255, 0, MATE, 59},       // a short run: still his mate's assist
        {ATTACKER, MATE, 255, 0, 255, 0, 255, 60},        // a run of a second: his own goal alone
    };
    for (const Case &c : cases) {
        start(60);
        touchers({c.t0, c.t1, c.t2});
        ballObject.contactKind = c.kind;
        ballObject.contactKindHistory[0] = c.history0;
        matchState.ballOwnerId = c.owner;
        matchStats.hdr.lastRunFrames = c.runFrames;
        ballMove(13400.0f, -28.0f, 0.0f, 13500.0f, -28.0f, 0.0f);
        mtGoalLineOutcome();
        EXPECT_EQ(phase(), MT_PHASE_GOAL);
        EXPECT_EQ(mtGoalPresentation.assistId, c.assist) << int(c.t1) << " kind " << c.kind << " run " << c.runFrames;
        if (c.owner) {
            EXPECT_EQ(matchState.kickOrigin, 17);
        }
    }

    // The goal's contact kind withdraws the assist (grade 1) or keeps it
    // (grade 0; grade 2 for kind 8 after kind 3 under a deflection).
    const struct {
        uint16_t kind, history0, history1;
        bool kept;
    } grades[] = {
        {2, 255, 255, false}, {3, 255, 255, false}, {5, 255, 255, false}, {8, 255, 255, false},
        {15, 255, 255, false}, {4, 255, 255, true}, {9, 255, 255, true}, {11, 5, 255, false},
        {11, 4, 255, true}, {13, 1, 255, false}, {13, 8, 3, true}, {13, 8, 0, false},
        {14, 11, 255, false}, {14, 4, 255, true},
    };
    for (const auto &c : grades) {
        start(60);
        touchers({ATTACKER, MATE});
        ballObject.contactKind = c.kind;
        ballObject.contactKindHistory[0] = c.history0;
        ballObject.contactKindHistory[1] = c.history1;
        ballMove(13400.0f, -28.0f, 0.0f, 13500.0f, -28.0f, 0.0f);
        mtGoalLineOutcome();
        ASSERT_EQ(phase(), MT_PHASE_GOAL);
        EXPECT_EQ(mtGoalPresentation.assistId, c.kept ? MATE : 255)
            << "kind " << c.kind << " after " << c.history0 << ", " << c.history1;
    }
}

TEST_F(GoalLine, DeflectionDoesNotCountAsTheLastTouch)
{
    matchState.padFocusId[0][0] = 7;
    matchState.padFocusId[1][0] = 20;
    touchers({DEFENDER, ATTACKER});
    matchState.deflectTimer = 5;
    matchState.deflectId = DEFENDER;
    ballMove(0.0f, -28.0f, 8700.0f, 0.0f, -28.0f, 8800.0f);
    mtGoalLineOutcome();
    EXPECT_EQ(matchState.deflectTimer, 0);
    EXPECT_EQ(matchState.lastTouchers[1], DEFENDER);
    EXPECT_EQ(matchState.lastTouchers[0], 7);
    EXPECT_EQ(matchState.ballRefPlayerId, 7);
    // The ball is now side 0's last: side 1 throws in.
    EXPECT_EQ(phase(), MT_PHASE_THROW_IN);
    EXPECT_EQ(matchState.kickerId, 20);
}

TEST_F(GoalLine, GoldenGoalAndTheLatch)
{
    gameSettings.currentPeriod = 2;
    matchSetup.goalRuleExtraTime = 1;
    touchers({ATTACKER});
    ballMove(-13400.0f, -28.0f, 0.0f, -13500.0f, -28.0f, 0.0f);
    mtGoalLineOutcome();
    EXPECT_EQ(phase(), MT_PHASE_GOAL);
    EXPECT_EQ(matchState.ownGoal, 1);   // side 0 scored into the goal it defends
    EXPECT_EQ(matchState.goldenGoalFlag, 1);
    // The frame's tail latches the ball in the goal mouth.
    EXPECT_EQ(mtGoalMouthCrossed(), 1);
}

TEST_F(GoalLine, SuspendedBallStillMeetsTheBoards)
{
    // An offside call pending: the goal line decides nothing, but the ball
    // still comes back off the boards instead of leaving the ground.
    matchState.offsideWindow = 1000;
    touchers({ATTACKER});
    ballObject.posZ = 8000.0f;
    ballObject.direction = 0xC000;   // toward +z
    ballObject.speed = 20000;
    ballObject.state = BALL_ROLL;
    float farthest = 0.0f;
    for (int f = 0; f < 200; f++) {
        ballUpdate();
        farthest = std::max(farthest, ballObject.posZ);
    }
    EXPECT_EQ(phase(), MT_PHASE_IN_PLAY);
    EXPECT_GT(farthest, 8754.0f);
    EXPECT_LT(farthest, 10500.0f);
    EXPECT_LT(ballObject.posZ, farthest);
}

// The ball step keeps the goal angle for the reference player's side and,
// from the same predicted point in the same step, the angle toward the goal
// each side attacks; with no toucher and no holder all three are kept.  A
// set piece that makes a player of the other side the reference between two
// steps leaves the kept angles right for both sides.
TEST_F(GoalLine, BallStepKeepsTheGoalAngleTowardEachSidesGoal)
{
    const struct {
        uint8_t toucher;
        int side;   // -1: no reference, the angles are kept
    } cases[] = {{ATTACKER, 0}, {DEFENDER, 1}, {255, -1}};
    for (const auto &c : cases) {
        start(60);
        touchers({c.toucher});
        ballObject.posX = 3000.0f;
        ballObject.posZ = 2000.0f;
        ballObject.direction = 0x3000;
        ballObject.speed = 9000;
        ballObject.state = BALL_ROLL;
        ballPredictPath(BALL_PRED_FRAMES);
        float px = ballObject.predX[0], pz = ballObject.predZ[0];
        ballObject.goalAngle = 0x1234;
        ballObject.sideGoalAngle[0] = 0x5678;
        ballObject.sideGoalAngle[1] = 0x9abc;
        ballUpdate();
        uint16_t want[2] = {static_cast<uint16_t>(mtAngleTo(px, pz, 13465.0f, 0.0f)),
                            static_cast<uint16_t>(mtAngleTo(px, pz, -13465.0f, 0.0f))};
        if (c.side < 0) {
            EXPECT_EQ(ballObject.goalAngle, 0x1234);
            EXPECT_EQ(mtBallGoalAngleFor(0), 0x5678);
            EXPECT_EQ(mtBallGoalAngleFor(1), 0x9abc);
            continue;
        }
        EXPECT_EQ(ballObject.goalAngle, want[c.side]) << int(c.toucher);
        EXPECT_EQ(mtBallGoalAngleFor(c.side), want[c.side]) << int(c.toucher);
        EXPECT_EQ(mtBallGoalAngleFor(1 - c.side), want[1 - c.side]) << int(c.toucher);
        EXPECT_GT(mtAngleDiff8(want[0], want[1]), 32) << int(c.toucher);   // two different goals

        // A set piece hands the ball to a player of the other side: until
        // the next step the stored angle is still the old toucher's, while
        // each side reads the angle toward the goal it attacks.
        uint8_t taker = c.side ? MATE : DEFENDER2;
        ballTouchRecord(taker);
        matchState.ballRefPlayerId = taker;
        EXPECT_EQ(ballObject.goalAngle, want[c.side]) << int(c.toucher);
        EXPECT_EQ(mtBallGoalAngleFor(1 - c.side), want[1 - c.side]) << int(c.toucher);
        EXPECT_EQ(mtBallGoalAngleFor(c.side), want[c.side]) << int(c.toucher);
        px = ballObject.predX[0];
        pz = ballObject.predZ[0];
        ballUpdate();
        uint16_t next = static_cast<uint16_t>(mtAngleTo(px, pz, c.side ? 13465.0f : -13465.0f, 0.0f));
        EXPECT_EQ(ballObject.goalAngle, next) << int(c.toucher);
        EXPECT_EQ(mtBallGoalAngleFor(1 - c.side), next) << int(c.toucher);
    }
}

// The arrival count-down runs down one a frame while the ball is on a pass
// or a cross (contact kinds 1 and 2) and rests at 1 otherwise.
TEST_F(GoalLine, KindCountdownRunsOnlyOnAPassOrACross)
{
    const struct {
        uint16_t count, kind, want;
    } cases[] = {{5, 1, 4}, {5, 2, 4}, {2, 2, 1}, {1, 1, 1}, {0, 2, 1}, {5, 0, 1}, {5, 3, 1}, {5, 11, 1}};
    for (const auto &c : cases) {
        start(60);
        touchers({ATTACKER});
        ballObject.contactKind = c.kind;
        ballObject.kindCountdown = c.count;
        ballUpdate();
        EXPECT_EQ(ballObject.kindCountdown, c.want) << c.count << " kind " << c.kind;
    }
}

// The holder keeps the ball in his hands (no contact pass, no goal-line
// decision) while he plays in goal and has touched it at most three times
// in a row, or while it is above his knee.
TEST_F(GoalLine, KeeperHoldsTheBallByHisTouchesOrItsHeight)
{
    const struct {
        uint8_t holder, repeat;
        float y;
        uint8_t want;
    } cases[] = {
        {1, 3, 0.0f, 1},      // on the ground, third touch
        {1, 4, 0.0f, 0},      // on the ground, fourth touch
        {1, 4, -200.0f, 1},   // above his knee
        {12, 0, 0.0f, 1},
        {5, 0, -200.0f, 0},   // an outfield player holds nothing
    };
    for (const auto &c : cases) {
        start(60);
        touchers({c.holder});
        ASSERT_EQ(motPlayers[c.holder].outfield == 0, c.holder == 1 || c.holder == 12);
        matchState.ballHolderId = c.holder;
        matchState.touchRepeat = c.repeat;
        ballObject.posY = c.y;
        ballUpdate();
        EXPECT_EQ(matchState.keeperHoldsBall, c.want) << int(c.holder) << " repeat " << int(c.repeat) << " y " << c.y;
    }
}
