// The save choice on built ball paths, and the outcome at contact.
#include "tests/keeper/keeper_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "prg/match/ball/boards.h"
#include "prg/match/record/highlight.h"
#include "prg/match/core/act_states.h"
#include "prg/keeper/gk_local.h"

using KeeperSave = KeeperMatch;

// A shot from in front of the keeper that reaches his goal line in
// `frames` frames at height y, crossing the line at z.
static void shotOnLine(int frames, float y, float z, float speedPerFrame = 120.0f)
{
    BallPath p;
    p.x = -13465.0f + speedPerFrame * static_cast<float>(frames);
    p.y = y;
    p.z = z;
    p.vx = -speedPerFrame;
    p.speed = static_cast<int32_t>(speedPerFrame * 256.0f);
    ballPathSet(p);
}

// A chest-high shot at 40 a frame straight at a keeper standing at x -13250:
// it reaches him at the 12-frame horizon the save is laid out for.  (One
// that has passed him by then asks a save facing his own goal, which the
// strike plan refuses for a keeper facing the pitch.)
static void chestHighShotAtHim() { shotOnLine(18, -330.0f, 0.0f, 40.0f); }

static bool inGoalMouth(const PlayerObject *k)
{
    return std::fabs(k->keeper.meetZ) <= 1067.0f && k->keeper.meetX <= -12000.0f && k->keeper.meetY <= 0.0f;
}

TEST_F(KeeperSave, ChestHighShotAtHimOrBesideHimEntersASave)
{
    PlayerObject *k = keeper();
    k->posX = -13250.0f;
    ballPathTouch(40, 5, 0, 20);
    chestHighShotAtHim();
    refresh(k);
    ASSERT_EQ(k->keeper.mayUseHands, 1);
    EXPECT_EQ(gkDecide(k), 1);
    EXPECT_EQ(k->actState, 135);
    bool tableMotion = false;
    for (const auto &row : GK_SAVE_MOTIONS)
        for (uint16_t m : row)
            tableMotion = tableMotion || m == k->keeper.diveMotion;
    EXPECT_TRUE(tableMotion) << k->keeper.diveMotion;
    EXPECT_TRUE(inGoalMouth(k)) << k->keeper.meetX << " " << k->keeper.meetY << " " << k->keeper.meetZ;

    // The same shot beside him is a dive toward the crossing point; the dive
    // state picks its own motion.
    SetUp();
    k->posX = -13250.0f;
    ballPathTouch(40, 5, 0, 20);
    shotOnLine(10, -330.0f, 300.0f, 96.0f);
    refresh(k);
    EXPECT_EQ(gkDecide(k), 1);
    EXPECT_EQ(k->actState, 138);
    EXPECT_TRUE(inGoalMouth(k)) << k->keeper.meetX << " " << k->keeper.meetY << " " << k->keeper.meetZ;
    EXPECT_EQ(k->keeper.meetZ, 300.0f);
}

// Only the near test and the area edges are varied: the ball's point 12
// frames on is moved straight out from the keeper.
TEST_F(KeeperSave, NearTestAndAreaEdges)
{
    PlayerObject *k = keeper();
    ballPathTouch(40, 5, 0, 20);
    int32_t n = actFramesForSpeed(12);

    // Exactly 768 away at frame n: no save, the keeper is left as he was.
    BallPath p;
    p.x = k->posX + 768.0f + 5.0f * static_cast<float>(n + 1);
    p.y = -330.0f;
    p.vx = -5.0f;
    p.speed = 0x6000;
    ballPathSet(p);
    ASSERT_EQ(mtDistSqF(k->posX, k->posZ, ballObject.predX[n], ballObject.predZ[n]), 768.0f * 768.0f);
    refresh(k);
    EXPECT_EQ(gkPredictCrossing(k), 0);
    EXPECT_EQ(k->actState, 130);

    // The crossing point at |x| 9304 / 9305 and |z| 5160 / 5161, the ball
    // resting there and the keeper 300 in front of it: past the area test
    // the choice reaches the save facing, which writes targetFacing.
    struct Edge {
        float x, z;
        bool considered;
    } edges[] = {{-9305.0f, 0.0f, true}, {-9304.0f, 0.0f, false}, {-11000.0f, 5160.0f, true},
                 {-11000.0f, 5161.0f, false}};
    for (const Edge &e : edges) {
        k->posX = e.x + 300.0f;
        k->posZ = e.z;
        BallPath q;
        q.x = e.x;
        q.z = e.z;
        q.y = -330.0f;
        q.speed = 0x1000;
        ballPathSet(q);
        ballObject.direction = 0x8000;
        ballPathTouch(1, 5, 0, 20);
        matchState.ballOwnerId = 20;
        matchState.sideDefending[0] = 0;
        refresh(k);
        k->keeper.stateCount = 0;
        k->kickFollowFrames = 1;
        k->actState = ACT_ST_GK_READY;
        k->targetFacing = 0x1234;
        gkPredictCrossing(k);
        bool passed = k->targetFacing != 0x1234;
        EXPECT_EQ(passed, e.considered) << e.x << " " << e.z;
    }
}

TEST_F(KeeperSave, OwnTouchWaitsUntilAfterT19)
{
    PlayerObject *k = keeper();
    k->posX = -13250.0f;
    int32_t t19 = gkReactThreshold(k, 19);
    chestHighShotAtHim();
    ballPathTouch(static_cast<int16_t>(t19), 11, 0, 1);
    refresh(k);
    EXPECT_EQ(gkPredictCrossing(k), 0) << "at T(19) itself";
    EXPECT_EQ(k->actState, 130);
    ASSERT_LT(t19, 40);
    ballPathTouch(40, 11, 0, 1);
    EXPECT_EQ(gkPredictCrossing(k), 1) << "the same ball well after his touch";
}

// ---------------------------------------------------------------------------
// Catching and parrying.

TEST_F(KeeperSave, PenaltyKickIsAlwaysParried)
{
    PlayerObject *k = keeper();
    k->actState = ACT_ST_GK_CATCH;
    k->motion->motionId = 374;
    shotOnLine(1, -300.0f, 0.0f, 8.0f);
    for (int i = 0; i < 50; i++) {
        ballPathTouch(40, 9, 0, 20);
        EXPECT_EQ(gkCatchFails(k), 1);
    }
}

TEST_F(KeeperSave, WetPitchCutsTheHoldingMarginBy30Percent)
{
    PlayerObject *k = keeper();
    k->actState = ACT_ST_GK_CATCH;
    k->motion->motionId = 374;
    setAbility(k, 7, 14, 127);      // reaction ability 100: no early fumble
    setAbility(k, 12, 0, 127);      // catch ability: no fumble roll
    k->posX = -11000.0f;            // away from the line
    // v = 256 x 50 + 32 x 100 + 6144 + draw(4000): 22144 .. 26143 dry,
    // 15500 .. 18300 wet.
    auto held = [&](int32_t speed, uint32_t wet) {
        ballPitchFlags = wet;
        mtRandomSeedSet(777);
        BallPath p;
        p.x = -11000.0f;
        p.y = -300.0f;
        p.speed = speed;
        ballPathSet(p);
        ballPathTouch(50, 5, 0, 20);
        return gkCatchFails(k) == 0;
    };
    EXPECT_TRUE(held(15000, 0));
    EXPECT_TRUE(held(15000, 1));
    EXPECT_TRUE(held(20000, 0));
    EXPECT_FALSE(held(20000, 1));
    EXPECT_FALSE(held(27000, 0));
    // Same draws either way: the fastest ball held wet is exactly 7/10 of
    // the fastest held dry.
    auto fastestHeld = [&](uint32_t wet) {
        int32_t lo = 0, hi = 40000;
        while (lo < hi) {
            int32_t mid = (lo + hi + 1) / 2;
            if (held(mid, wet))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };
    int32_t dry = fastestHeld(0);
    EXPECT_GT(dry, 20000);
    EXPECT_EQ(fastestHeld(1), dry * 7 / 10);
    ballPitchFlags = 0;
}

TEST_F(KeeperSave, SeededBatteryRepeatsItsHoldParrySequence)
{
    auto battery = [&]() {
        std::string seq;
        mtRandomSeedSet(4242);
        PlayerObject *k = keeper();
        setAbility(k, 12, 0, 60);
        setAbility(k, 7, 14, 127);
        for (int i = 0; i < 200; i++) {
            k->actState = ACT_ST_GK_CATCH;
            k->motion->motionId = static_cast<uint16_t>(i % 5 == 0 ? 914 : 374);
            k->posX = -13000.0f;
            matchState.ballHolderId = 0;
            matchState.ballOwnerId = 0;
            mtHighlights.shotStart = 0;
            shotOnLine(1, -300.0f, 0.0f, 40.0f + static_cast<float>(i % 7) * 10.0f);
            ballPathTouch(static_cast<int16_t>(40 + i % 40), 5, 0, 20);
            matchState.contactPointY = -600.0f;
            gkCatchOrParry(k, k->facing, ballObject.speed, 0);
            bool heldIt = matchState.ballHolderId == 1;
            seq += heldIt ? 'H' : 'P';
            if (!heldIt && mtHighlights.shotStart) {
                int v = mtHighlights.shotPriority;
                EXPECT_TRUE((v >= 27 && v <= 40) || v == 70) << v;
            }
        }
        return seq;
    };
    std::string a = battery();
    std::string b = battery();
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find('H'), std::string::npos);
    EXPECT_NE(a.find('P'), std::string::npos);
}

TEST_F(KeeperSave, ParryRatingValues)
{
    PlayerObject *k = keeper();
    k->actState = ACT_ST_GK_CATCH;
    k->motion->motionId = 374;
    struct Case {
        int32_t speed;
        uint8_t origin;
        uint16_t motion;
        int want;
    } cases[] = {{16385, 0, 374, 27}, {0x4000 + 1536 * 5, 0, 374, 32}, {0x4000 + 1536 * 5, 8, 374, 40},
                 {0x4000 + 1536 * 14, 0, 374, 40}, {20000, 0, 914, 70}, {20000, 0, 713, 70}};
    for (const Case &c : cases) {
        mtHighlights.shotStart = 0;
        ballObject.speed = c.speed;
        matchState.kickOrigin = c.origin;
        k->motion->motionId = c.motion;
        gkParryRating(k);
        EXPECT_EQ(mtHighlights.shotStart, 1);
        EXPECT_EQ(mtHighlights.shotPriority, c.want) << c.speed << " " << int(c.origin) << " " << c.motion;
    }
    mtHighlights.shotStart = 0;
    ballObject.speed = 16384;
    gkParryRating(k);
    EXPECT_EQ(mtHighlights.shotStart, 0) << "not faster than 16384";
}

// The parried ball's ground position: the point where the hands met it,
// or halfway to his hand point when he moves within 64/256 of a turn of the
// direction from the ball to that hand point.  The direction is measured
// from the ball, not from the contact point: here the two lie on opposite
// sides of the hand point.
TEST_F(KeeperSave, ParriedBallMovesHalfwayToTheHandWhenHeMovesFromTheBallTowardIt)
{
    PlayerObject *k = keeper();
    k->posX = -12000.0f;
    k->posZ = 0.0f;
    k->motion->motionId = 374;
    gk::handPoint(k);
    const float hx = matchState.contactPointX, hz = matchState.contactPointZ;
    struct Case {
        float ballDx;   // the ball at the hand point minus this x offset
        bool  halfway;
    } const cases[] = {{200.0f, true}, {-200.0f, false}};
    for (const Case &c : cases) {
        ballPathAt(hx - c.ballDx, -200.0f, hz, 8000);
        gk::handPoint(k);
        // The contact point on the other side of the hand point.
        gkMatch.contactX = hx + c.ballDx;
        gkMatch.contactZ = hz;
        gkMatch.contactY = -200.0f;
        k->heading = 0;   // toward +x
        gkParryBall(k);
        const float wantX = c.halfway ? (hx + c.ballDx + hx) * 0.5f : hx + c.ballDx;
        EXPECT_FLOAT_EQ(ballObject.posX, wantX) << c.ballDx;
        EXPECT_FLOAT_EQ(ballObject.posZ, hz) << c.ballDx;
    }
}

// The look-ahead of the move across: the frame the ball is past the line,
// the frame it has gone by him across the goal, 16 when it keeps coming at
// him.
TEST_F(KeeperSave, FramesToPassTheKeeper)
{
    PlayerObject *k = keeper();
    k->posZ = 0.0f;
    struct Case {
        float keeperX, x, z, vx, vz;
        int32_t want;
    } cases[] = {
        {-13600.0f, -12800.0f, 2000.0f, -100.0f, 0.0f, 6},   // x[6] is the first beyond 13465
        {-13000.0f, -12000.0f, -1000.0f, 0.0f, 100.0f, 9},   // z[10] is the first past his line to it
        {-13000.0f, -8000.0f, 0.0f, -50.0f, 0.0f, 16},       // straight at him
    };
    for (const Case &c : cases) {
        k->posX = c.keeperX;
        BallPath p;
        p.x = c.x;
        p.z = c.z;
        p.vx = c.vx;
        p.vz = c.vz;
        ballPathSet(p);
        EXPECT_EQ(gkFramesToPass(k), c.want) << "from " << c.x << " " << c.z;
    }
}

// A low ball passing across in front of him within reach: he sets the
// meeting point at its 11-frame position for the reaction save; never for a
// ball he touched last.
TEST_F(KeeperSave, BallPassingAcrossSetsTheMeetingPoint)
{
    PlayerObject *k = keeper();
    struct Case {
        uint8_t last;
        int32_t want;
    } cases[] = {{20, 1}, {1, 0}};
    for (const Case &c : cases) {
        k->posX = -12400.0f;
        k->posZ = 0.0f;
        k->facing = k->heading = k->aimDir = 0;
        k->speed = 0;
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        BallPath p;
        p.x = -12000.0f;
        p.y = -100.0f;
        p.z = -300.0f;
        p.vz = 50.0f;
        ballPathSet(p);
        ballPathTouch(10, 5, 0, c.last);
        refresh(k);
        int m = actFramesForSpeed(11);
        EXPECT_EQ(gkTryMeetPassingBall(k), c.want) << "last toucher " << int(c.last);
        if (c.want) {
            EXPECT_EQ(k->actState, ACT_ST_GK_REACTION_SAVE);
            EXPECT_EQ(k->actSub, 0);
            EXPECT_EQ(k->keeper.meetX, std::trunc(ballObject.predX[m]));
            EXPECT_EQ(k->keeper.meetZ, std::trunc(ballObject.predZ[m]));
            EXPECT_EQ(k->keeper.meetY, -100.0f);
        } else {
            EXPECT_EQ(k->actState, ACT_ST_GK_READY);
        }
    }
}

// The same ball with the keeper running wide of it, away from the meeting
// point: a quick side step whose form follows his speed (the slow step 413,
// the fast one 412 that faces the ball, a throw across 147 when faster
// still); a slower run is no step and he waits for the meeting point.
TEST_F(KeeperSave, RunningWideOfAPassingBallStepsAcrossBySpeed)
{
    PlayerObject *k = keeper();
    struct Case {
        int32_t speed;
        uint8_t state;
        uint16_t sub;
        uint16_t motion;   // 0: not checked
    } cases[] = {
        {1536, ACT_ST_GK_REACTION_SAVE, 0, 0},
        {1537, ACT_ST_GK_REACTION_SAVE, 32, MOT_ID_GK_STEP_ACROSS_SLOW},
        {4351, ACT_ST_GK_REACTION_SAVE, 32, MOT_ID_GK_STEP_ACROSS_SLOW},
        {4352, ACT_ST_GK_REACTION_SAVE, 32, MOT_ID_GK_STEP_ACROSS_FAST},
        {6400, ACT_ST_GK_REACTION_SAVE, 32, MOT_ID_GK_STEP_ACROSS_FAST},
        {6401, ACT_ST_GK_SIDE_STEP, 0, 0},
    };
    for (const Case &c : cases) {
        k->posX = -12400.0f;
        k->posZ = 0.0f;
        k->facing = k->aimDir = 0;
        k->heading = 0x6800;   // 81 from the meeting point, 40 from the ball's line
        k->velX = k->velZ = 0.0f;
        k->speed = c.speed;
        k->tiredness = 0;
        k->actState = ACT_ST_GK_READY;
        k->actSub = 0;
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        BallPath p;
        p.x = -12000.0f;
        p.y = -100.0f;
        p.z = -300.0f;
        p.vz = 50.0f;
        ballPathSet(p);
        ballPathTouch(10, 5, 0, 20);
        refresh(k);
        EXPECT_EQ(gkTryMeetPassingBall(k), 1) << "speed " << c.speed;
        EXPECT_EQ(k->actState, c.state) << "speed " << c.speed;
        EXPECT_EQ(k->actSub, c.sub) << "speed " << c.speed;
        if (c.motion != 0) {
            EXPECT_EQ(k->motion->motionId, c.motion) << "speed " << c.speed;
        }
        if (c.motion == MOT_ID_GK_STEP_ACROSS_FAST) {
            EXPECT_EQ(k->facing, k->ballAngle) << "speed " << c.speed;
        }
    }
}

// The hands kind of a save with nobody near: a ball slower than 0x5800 is
// never a hard shot; up to 0x8800 it is one only within 40 frames.
TEST_F(KeeperSave, SaveKindByBallSpeed)
{
    PlayerObject *k = keeper();
    for (int id = 2; id < MOT_ACTOR_COUNT; id++) {
        player(id)->posX = 0.0f;
        player(id)->posZ = id < 12 ? 6000.0f : -6000.0f;
    }
    k->targetFacing = 0x4000;   // not on his save line
    k->keeper.faceAngle = 0x8000;
    struct Case {
        int32_t speed;
        int16_t touch;
        int32_t want;
    } cases[] = {{0x57ff, 10, 0}, {0x5800, 10, 1}, {0x8800, 41, 0}, {0x8801, 41, 1}, {0x8800, 40, 1}};
    for (const Case &c : cases) {
        shotOnLine(20, -300.0f, 0.0f);
        ballObject.speed = c.speed;
        ballPathTouch(c.touch, 5, 0, 20);
        EXPECT_EQ(gkSaveKind(k, 0x10000), c.want) << "speed " << c.speed << " touch " << c.touch;
    }
}

// A ball wide of his line of sight early in the reaction: the middle dive
// keeps a keeper in his stance (130) or rush (157) without a change and
// with the decision taken; in any other state it leaves the choice open.
TEST_F(KeeperSave, MiddleDiveHoldsTheStanceOfAnEarlyWideBall)
{
    PlayerObject *k = keeper();
    int32_t t = gkReactThreshold(k, 14);
    ASSERT_LT(t, gkReactThreshold(k, 18));
    GkCrossing c{};
    c.aB = 80;
    c.absFx = 13500;
    c.dB = 0x30000;
    c.Rb = 0x40000;
    struct Case {
        uint8_t state;
        int32_t want;
    } cases[] = {{ACT_ST_GK_READY, 1}, {ACT_ST_GK_RUSH, 1}, {ACT_ST_GK_RECOVER, 0}};
    for (const Case &cs : cases) {
        shotOnLine(20, -300.0f, 0.0f);
        ballPathTouch(static_cast<int16_t>(t), 5, 0, 20);
        k->actState = cs.state;
        k->actSub = 3;
        k->keeper.faceAngle = k->facing;
        EXPECT_EQ(gkTryDiveMid(k, c), cs.want) << "state " << int(cs.state);
        EXPECT_EQ(k->actState, cs.state);
        EXPECT_EQ(k->actSub, 3);
    }
}

// Taking the ball: the shot's striker moves to the second toucher; a keeper
// who already holds the ball keeps the touch counter and sends no camera cue.
TEST_F(KeeperSave, TakingTheBallRecordsTheTouchOnce)
{
    PlayerObject *k = keeper();
    shotOnLine(5, -300.0f, 0.0f);
    ballPathTouch(30, 5, 0, 20);
    gkTakeBallInHands(k);
    EXPECT_EQ(matchState.lastTouchers[0], 1);
    EXPECT_EQ(matchState.lastTouchers[1], 20);
    EXPECT_EQ(matchState.touchCount, 0);
    EXPECT_EQ(ballObject.state, BALL_HANDS);
    matchState.touchCount = 12;
    gkTakeBallInHands(k);
    EXPECT_EQ(matchState.touchCount, 12);
}

// Taking a shot (contact kind 4) that was fast or fresh marks a keeper save
// for the highlights, rated 2 plus the speed above 22528 in steps of 1536
// plus the freshness below 80 frames in steps of 16; anything else clears
// the mark, and a keeper who already holds the ball leaves it alone.
TEST_F(KeeperSave, TakingAShotMarksTheSaveForTheHighlights)
{
    struct Case {
        int16_t  touch;
        uint16_t kind;
        float    perFrame;   // speed / 256
        uint8_t  marker, priority;
    } cases[] = {
        {100, 4, 88.0f, 0, 0},                  // 22528: not above
        {100, 4, 94.0f, 1, 2 + 1536 / 1536},    // 24064
        {100, 4, 100.0f, 1, 2 + 3072 / 1536},   // 25600
        {40, 4, 40.0f, 1, 2 + 40 / 16},         // fresh, slow
        {79, 4, 40.0f, 1, 2},                   // (80 - 79) / 16 = 0
        {80, 4, 40.0f, 0, 0},
        {40, 4, 100.0f, 1, 2 + 2 + 2},
        {40, 5, 100.0f, 0, 0},                  // not a shot
    };
    PlayerObject *k = keeper();
    for (const Case &c : cases) {
        matchState.ballHolderId = 0;
        matchState.ballOwnerId = 0;
        mtHighlights.keeperSaveMarker = 9;
        mtHighlights.keeperPriority = 0;
        shotOnLine(5, -300.0f, 0.0f, c.perFrame);
        ballPathTouch(c.touch, c.kind, 0, 20);
        gkTakeBallInHands(k);
        EXPECT_EQ(mtHighlights.keeperSaveMarker, c.marker) << c.touch << " " << c.kind << " " << c.perFrame;
        if (c.marker) {
            EXPECT_EQ(mtHighlights.keeperPriority, c.priority) << c.touch << " " << c.perFrame;
        }
    }
    mtHighlights.keeperSaveMarker = 9;
    gkTakeBallInHands(k);
    EXPECT_EQ(mtHighlights.keeperSaveMarker, 9) << "already holding";
}

// A parry leaves the ball's touch lock and release mark set, so the ball
// is not met again by the hands that just turned it away.
TEST_F(KeeperSave, ParrySetsTheTouchLockAndTheReleaseMark)
{
    PlayerObject *k = keeper();
    k->actState = ACT_ST_GK_CATCH;
    k->motion->motionId = 914;   // a parry motion: never held
    k->posX = -13000.0f;
    matchState.ballHolderId = 0;
    matchState.ballOwnerId = 0;
    shotOnLine(1, -300.0f, 0.0f, 60.0f);
    ballPathTouch(40, 5, 0, 20);
    matchState.contactPointY = -600.0f;
    ballObject.touchLock = 0;
    ballObject.contactSkip = 0;
    gkCatchOrParry(k, k->facing, ballObject.speed, 0);
    ASSERT_NE(matchState.ballHolderId, 1) << "a parry motion never holds";
    EXPECT_EQ(ballObject.touchLock, 1);
    EXPECT_EQ(ballObject.contactSkip, 8);
}

// A standing keeper (speed at most 1024) whose save needs less than 1024 is
// accepted with the motion's mirror flag untouched; up to 4352 (less 12 a
// point of tiredness) he is accepted with the flag set to the one asked
// for; beyond, refused.  Entry 10 lies d straight off the contact point:
// the needed speed is trunc(d) x the speed divisor / 11.
TEST_F(KeeperSave, StandingKeepersSaveNeedsBelow1024ToKeepTheMirror)
{
    PlayerObject *k = keeper();
    const float div = gameSettings.speedDivisor;
    const struct { int need; int reaches, mirror; } rows[] = {
        {1000, 1, 0}, {1024, 1, 1}, {4352, 1, 1}, {4400, 0, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "needed " << r.need);
        k->keeper.diveMotion = 365;
        k->targetFacing = k->facing = k->heading = 0;
        k->speed = 1024;
        k->tiredness = 0;
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        k->motion->mirror = 0;
        mtMotionContactPoint(k, 365, 12, 0, 1);
        float d = std::ceil(static_cast<float>(r.need) * 11.0f / div);
        ballPathAt(matchState.contactPointX, matchState.contactPointY, matchState.contactPointZ - d, 0x2000);
        ballPathTouch(20, 5, 0, 14);
        ASSERT_EQ(static_cast<int32_t>(std::trunc(d) * div) / 11 >= r.need, true);
        EXPECT_EQ(gkSaveMotionReaches(k, 10, 1), r.reaches);
        EXPECT_EQ(k->motion->mirror, r.mirror);
    }
}

// A running keeper whose only facing try (his target facing is the
// reverse of the ball's direction already) lies more than 32 off his move
// direction is refused when the turn word lies more than 63 from the ball's
// direction; within 32 the turn word does not matter.
TEST_F(KeeperSave, RunningKeeperFarOffHisRunNeedsTheTurnWordWithin63OfTheBall)
{
    PlayerObject *k = keeper();
    const struct { int a, off; int reaches; } rows[] = {
        {36, 60, 1}, {36, 66, 0}, {36, -60, 1}, {36, -66, 0}, {30, 66, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "run " << r.a << " ball " << r.off);
        int32_t a = r.a * 256;
        uint16_t ball = static_cast<uint16_t>(a + r.off * 256);
        uint16_t f = static_cast<uint16_t>(ball + 0x8000);
        k->keeper.diveMotion = 365;
        k->targetFacing = k->facing = f;
        k->heading = 0;
        k->speed = 2000;
        k->tiredness = 0;
        k->keeper.faceAngle = ball;
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        k->motion->mirror = 0;
        mtMotionContactPoint(k, 365, 12, f, 1);
        double rad = static_cast<double>(a) * 2.0 * M_PI / 65536.0;
        ballPathAt(matchState.contactPointX + static_cast<float>(100.0 * std::cos(rad)), matchState.contactPointY,
                   matchState.contactPointZ - static_cast<float>(100.0 * std::sin(rad)), 0x2000);
        ballObject.direction = ball;
        ballPathTouch(20, 5, 0, 14);
        EXPECT_EQ(gkSaveMotionReaches(k, 10, 1), r.reaches);
        EXPECT_NEAR(mtAngleDiff8(gkMatch.turnWord, 0), r.a, 1);
        EXPECT_EQ(k->motion->mirror, r.reaches);
    }
}
