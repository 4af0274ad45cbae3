// The keeper's figures at their edges: each row of a table sits on one side
// of a distance, width, line or ability level that his rules name.
#include "tests/keeper/keeper_fixture.h"

#include <cmath>

#include "prg/data/team_sheet.h"
#include "prg/keeper/gk_local.h"
#include "prg/match/core/act_states.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/motion/motion.h"

using KeeperBounds = KeeperMatch;

// The decision looks at the ball only within 12 metres: a keeper with the
// ball in his hands plays it on below 3072 and leaves it at 3072.
TEST_F(KeeperBounds, DecisionActsOnlyWithinTwelveMetres)
{
    struct Row {
        int32_t work;
        bool played;
    } rows[] = {{3071, true}, {3072, false}};
    for (const Row &r : rows) {
        PlayerObject *k = keeper();
        k->actState = ACT_ST_GK_READY;
        k->inputHeld = 0;
        BallPath p;
        p.x = -12900.0f;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 1);
        matchState.ballHolderId = k->id;
        matchState.ballOwnerId = 0;
        ballObject.contactSkip = 0;
        k->keeper.stateWork = r.work;
        k->keeper.mayUseHands = 1;
        gkDecide(k);
        EXPECT_EQ(ballObject.contactSkip == 12, r.played) << "distance " << r.work;
    }
}

// A slow ball aimed straight at the goal counts as a shot while it would
// cross the line less than 1152 from the centre.
TEST_F(KeeperBounds, ShotWidthAtTheGoalLine)
{
    PlayerObject *k = keeper();
    k->aimDir = 0;
    struct Row {
        float z;
        int32_t want;
    } rows[] = {{1151.0f, 1}, {1152.0f, 0}, {-1151.0f, 1}, {-1152.0f, 0}};
    for (const Row &r : rows) {
        BallPath p;
        p.x = -10000.0f;
        p.z = r.z;
        p.vx = -1.0f;
        ballPathSet(p);
        ballObject.curveCount = 0;
        ballPathTouch(64, 5, 0, 20);
        EXPECT_EQ(gkShotOnGoal(k), r.want) << "crossing at z " << r.z;
    }
}

// The race to a loose ball by its rows: his chase running wins; a fast ball
// (over 8191) farther than 0xffff from his point loses to an attacker whose
// point in front of the line the ball reaches 0x10000 sooner, and to one
// standing within 640 of the ball's point 8 frames on; otherwise he wins by
// 1024 (256 in the claim zone) or only in the rush; any other ball goes to
// the nearer point or the shorter race.
TEST_F(KeeperBounds, RaceToTheLooseBallRows)
{
    PlayerObject *k = keeper(), *A = player(20);
    struct Row {
        int chase;
        int64_t b;
        int32_t speed;
        float pointX;   // the attacker's point (the ball's scratch point)
        int64_t d;
        bool nearPath;  // the attacker within 640 of entry 8
        int flag;
        int64_t a, c;
        uint8_t state;
        int want;
    } rows[] = {
        {1, 0x20000, 9000, -13000.0f, 0, false, 0, 100, 0, ACT_ST_GK_READY, 1},
        {0, 0x20000, 9000, -13000.0f, 0, false, 0, 0, 5000, ACT_ST_GK_READY, 0},
        {0, 0x20000, 9000, -13500.0f, 0, false, 0, 0, 1025, ACT_ST_GK_READY, 1},
        {0, 0x20000, 9000, -13500.0f, 0, false, 0, 0, 1024, ACT_ST_GK_READY, 0},
        {0, 0x20000, 9000, -13500.0f, 0, false, 0, 0, 1024, ACT_ST_GK_RUSH, 1},
        {0, 0x20000, 9000, -13500.0f, 0, true, 0, 0, 5000, ACT_ST_GK_READY, 0},
        {0, 0x20000, 9000, -13500.0f, 0, true, 1, 0, 257, ACT_ST_GK_READY, 1},
        {0, 0x20000, 9000, -13500.0f, 0, false, 1, 0, 256, ACT_ST_GK_READY, 0},
        {0, 0x20000, 8191, -13000.0f, 0x20001, false, 0, 5, 4, ACT_ST_GK_READY, 1},
        {0, 0x20000, 8191, -13000.0f, 0x20000, false, 0, 5, 4, ACT_ST_GK_READY, 0},
        {0, 0xffff, 9000, -13000.0f, 0, false, 0, 4, 5, ACT_ST_GK_READY, 1},
    };
    for (const Row &r : rows) {
        ballPathAt(-10000.0f, -28.0f, 0.0f, r.speed);
        ballObject.scratch.posX = r.pointX;
        ballObject.scratch.posZ = 0.0f;
        A->posX = r.nearPath ? -10000.0f + 639.0f : 0.0f;
        A->posZ = 0.0f;
        k->kickFollowFrames = static_cast<uint8_t>(r.chase);
        k->actState = r.state;
        k->motion->motionId = MOT_ID_STAND;
        EXPECT_EQ(gkKeeperWinsRace(k, A, r.a, r.b, r.c, r.d, r.flag), r.want)
            << "b " << r.b << " speed " << r.speed << " d " << r.d << " a " << r.a << " c " << r.c << " flag "
            << r.flag << " state " << int(r.state);
    }
    k->kickFollowFrames = 0;
}

// The falling-ball branch is taken for a ball above 128 that the nearest
// attacker, within 768 and turned more than 71 from its line, would meet,
// and for any ball 480 or more high or moving up or down at 9024 or more.
TEST_F(KeeperBounds, BallDropsBelowReachRows)
{
    PlayerObject *k = keeper(), *o = player(20);
    matchState.padFocusId[1][0] = o->id;
    struct Row {
        float y, vert;
        int32_t turn;   // the attacker's ball angle off the ball's line (1/256)
        float dist;     // the attacker's distance from the keeper
        int want;
    } rows[] = {
        {-200.0f, 0.0f, 72, 700.0f, 1},  {-200.0f, 0.0f, 71, 700.0f, 0},  {-200.0f, 0.0f, 72, 768.0f, 0},
        {-128.0f, 0.0f, 72, 700.0f, 0},  {-480.0f, 0.0f, 0, 5000.0f, 1},  {-479.0f, 0.0f, 0, 5000.0f, 0},
        {-300.0f, 9024.0f, 0, 5000.0f, 1}, {-300.0f, -9023.0f, 0, 5000.0f, 0},
    };
    for (const Row &r : rows) {
        ballPathAt(-11000.0f, r.y, 0.0f, 3000);
        ballObject.direction = 0;
        ballObject.vertSpeed = r.vert;
        o->ballAngle = static_cast<uint16_t>(r.turn * 256);
        o->posX = k->posX + r.dist;
        o->posZ = k->posZ;
        EXPECT_EQ(gkDropsBelowReach(k), r.want)
            << "y " << r.y << " vert " << r.vert << " turn " << r.turn << " dist " << r.dist;
    }
}

// A keeper carrying the ball is held inside his area: his hand point goes
// no farther than the line at 9369 from the centre (on either side's end)
// nor than 5160 across, and his speed drops a tenth when he presses on.
TEST_F(KeeperBounds, HeldBallStopsAtTheAreaLine)
{
    struct Row {
        int id;          // keeper 1 defends the -x end, keeper 12 the +x end
        bool across;     // the line across (z) rather than the end line (x)
        float zSide;     // which touchline side for a line across
        float beyond, back;
        int32_t speed;
    } rows[] = {
        {1, false, 1.0f, 50.0f, 50.0f, 900},   {1, false, 1.0f, -50.0f, 0.0f, 1000},
        {12, false, 1.0f, 50.0f, 50.0f, 900},  {12, false, 1.0f, -50.0f, 0.0f, 1000},
        {1, true, 1.0f, 50.0f, 50.0f, 900},    {1, true, -1.0f, 50.0f, 50.0f, 900},
        {1, true, 1.0f, -50.0f, 0.0f, 1000},
    };
    for (const Row &r : rows) {
        PlayerObject *k = player(r.id);
        float s = k->side ? -1.0f : 1.0f;
        k->actState = ACT_ST_GK_HOLD;
        matchState.ballHolderId = k->id;
        ballObject.state = BALL_HANDS;
        k->velX = k->velZ = 0.0f;
        k->facing = k->heading = k->aimDir;
        k->posX = -11000.0f * s;
        k->posZ = 0.0f;
        gk::handPoint(k);
        float offX = matchState.contactPointX - k->posX, offZ = matchState.contactPointZ - k->posZ;
        if (r.across)
            k->posZ = r.zSide * (5160.0f + r.beyond) - offZ;
        else
            k->posX = s * (-9369.0f + r.beyond) - offX;
        k->speed = 1000;
        float x0 = k->posX, z0 = k->posZ;
        gkKeepBallInArea(k);
        float back = r.across ? r.zSide * (z0 - k->posZ) : s * (x0 - k->posX);
        EXPECT_NEAR(back, r.back, 0.05f) << "keeper " << r.id << (r.across ? " across " : " end ") << r.beyond;
        EXPECT_EQ(k->speed, r.speed) << "keeper " << r.id << (r.across ? " across " : " end ") << r.beyond;
    }
}

// A computer keeper standing with the ball in the first half lets it go
// after 4 seconds from a positioning ability of 70 (raw 82), else after 6.
TEST_F(KeeperBounds, HoldTimeByPositioningAbility)
{
    struct Row {
        uint32_t raw;
        int32_t seconds;
    } rows[] = {{82, 4}, {81, 6}};
    for (const Row &r : rows) {
        SetUp();
        g_teamTactics[0].keeperQuickRelease = 0;
        gameSettings.currentPeriod = 0;
        PlayerObject *k = keeper();
        setAbility(k, 6, 0, r.raw);
        k->posX = -10400.0f;   // between the carry lines: he waits
        k->facing = k->heading = k->aimDir;
        k->actState = ACT_ST_GK_HOLD;
        k->actSub = 2;
        k->keeper.holdFrames = 0;
        k->keeper.holdStill = 0;
        k->cpuCapable = 1;
        matchState.ballHolderId = k->id;
        matchState.ballOwnerId = k->id;
        ballObject.state = BALL_HANDS;
        for (int n = 0; n < 2000 && (k->actState == ACT_ST_GK_HOLD || k->actState == ACT_ST_GK_PAUSE); n++) {
            if (k->keeper.reactFrames > 0)
                k->keeper.reactFrames -= 1;
            if (k->actState == ACT_ST_GK_HOLD)
                gkState129(k);
            else
                gkState151(k);
        }
        EXPECT_EQ(k->actState, ACT_ST_GK_KICK_OUT) << "raw ability " << r.raw;
        EXPECT_EQ(k->keeper.holdFrames, r.seconds * gameSettings.frameRate + 1) << "raw ability " << r.raw;
    }
}

// The stand radius: a quarter of his distance to the ball up to 3072 when
// an opponent touched last, a third up to 5120 when his own side did, and
// 1024 when he faces away from the play against an opponent's ball.
TEST_F(KeeperBounds, StandRadiusBySideOfTheLastTouch)
{
    PlayerObject *k = keeper();
    k->aimDir = 0;
    struct Row {
        uint8_t toucher;
        int32_t work;
        uint16_t face;
        int32_t want;
    } rows[] = {
        {14, 8000, 0, 2000},  {14, 16000, 0, 3072}, {5, 8000, 0, 2666},
        {5, 30000, 0, 5120},  {14, 2000, 0, 1024},  {14, 8000, 40 * 256, 1024},
    };
    for (const Row &r : rows) {
        ballPathTouch(40, 5, 0, r.toucher);
        k->keeper.stateWork = r.work;
        k->keeper.faceAngle = r.face;
        EXPECT_EQ(gkStandRadius(k), r.want) << "toucher " << int(r.toucher) << " distance " << r.work;
    }
}

// Without reaction ability the hands hold a ball up to 256 per touch frame
// plus 6144: at 50 frames exactly 18944.
TEST_F(KeeperBounds, HoldingMarginWithoutReaction)
{
    PlayerObject *k = keeper();
    k->actState = ACT_ST_GK_CATCH;
    k->motion->motionId = 374;
    setAbility(k, 7, 14, 0);     // reaction ability 0: no draw in the margin
    setAbility(k, 12, 0, 127);   // catch ability: no fumble roll
    k->posX = -11000.0f;
    struct Row {
        int32_t speed;
        int32_t fails;
    } rows[] = {{18944, 0}, {18945, 1}};
    for (const Row &r : rows) {
        BallPath p;
        p.x = -11000.0f;
        p.y = -300.0f;
        p.speed = r.speed;
        ballPathSet(p);
        ballPathTouch(50, 5, 0, 20);
        EXPECT_EQ(gkCatchFails(k), r.fails) << "speed " << r.speed;
    }
}

// The body test's margins of the running states: wider for a free run or
// a dash, narrower for a knocked player.
TEST_F(KeeperBounds, BodyMarginOfTheRunningStates)
{
    PlayerObject *p = player(5);
    p->motion->motionId = 0;
    p->motion->record.kindFlags = 0;
    matchState.lastHandler = 255;
    ballObject.contactSkip = 0;
    ballPathTouch(40, 5, 0, 20);
    struct Row {
        uint8_t state;
        int32_t want;
    } rows[] = {{ACT_ST_FREE_RUN, 8}, {ACT_ST_DASH, 8}, {ACT_ST_KNOCKED, -12}, {ACT_ST_CHALLENGE, 12}};
    for (const Row &r : rows) {
        p->actState = r.state;
        EXPECT_EQ(ballBodyHitMargin(p, 24), r.want) << "state " << int(r.state);
    }
}

// A fit keeper of full penalty-reading ability reacts after 2 or 4 frames
// (the quick draw or not), never after any other count.
TEST_F(KeeperBounds, ReactionDelayOfAFitKeeper)
{
    PlayerObject *k = keeper();
    MatchPlayerRecord *rec = mtPlayerRecordOf(k);
    ASSERT_NE(rec, nullptr);
    rec->condition = 0;
    setAbility(k, 2, 14, 100);
    bool slow = false;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        mtRandomSeedSet(seed);
        int32_t d = gkReactionDelay(k);
        EXPECT_TRUE(d == actFramesForSpeed(2) || d == actFramesForSpeed(4)) << "seed " << seed << " delay " << d;
        slow = slow || d == actFramesForSpeed(4);
    }
    EXPECT_TRUE(slow);
}

// A team-mate is called off the ball only within 1280 of the keeper, even
// when the keeper insists.
TEST_F(KeeperBounds, CallOffReachesOnlyTeamMatesNearHim)
{
    struct Row {
        float gap;
        bool calledOff;
    } rows[] = {{1279.0f, true}, {1281.0f, false}};
    for (const Row &r : rows) {
        SetUp();
        PlayerObject *k = keeper(), *m = player(5), *far = player(6), *y = player(14);
        BallPath p;
        p.x = k->posX + 100.0f;
        ballPathSet(p);
        ballPathTouch(40, 5, 0, 5);
        m->posX = k->posX + r.gap;
        m->posZ = 0.0f;
        m->actState = ACT_ST_FREE_RUN;
        m->motion->record.kindFlags = 0;
        far->posX = 0.0f;
        far->posZ = 5000.0f;
        far->actState = ACT_ST_FREE_RUN;
        y->posX = 5000.0f;
        y->posZ = 0.0f;
        matchState.padFocusId[0][0] = m->id;
        matchState.padFocusId[0][1] = far->id;
        matchState.padFocusId[1][0] = y->id;
        k->keeper.stateWork = 100;
        gkCallOff(k, m, 1);
        EXPECT_EQ(m->actState == ACT_ST_SETTLE, r.calledOff) << "team-mate " << r.gap << " away";
    }
}

// The ready keeper holds his ground inside his area (x below -9241) against
// an opponent's ball just struck; a step outside it he moves to his target.
TEST_F(KeeperBounds, HoldsHisGroundOnlyInsideTheArea)
{
    struct Row {
        float x;
        int32_t mode;
    } rows[] = {{-9242.0f, 2}, {-9240.0f, 1}};
    for (const Row &r : rows) {
        SetUp();
        PlayerObject *k = keeper();
        k->aimDir = 0;
        k->posX = r.x;
        k->posZ = 0.0f;
        BallPath p;
        p.x = -4000.0f;
        p.z = 1500.0f;
        p.vx = -2.0f;
        ballPathSet(p);
        ballPathTouch(2, 5, 0, 14);
        refresh(k);
        k->keeper.stateCount = 0;
        k->keeper.standX = k->posX;
        k->keeper.standZ = k->posZ;
        k->keeper.stanceMode = 2;
        gkState130(k);
        EXPECT_EQ(k->keeper.stanceMode, r.mode) << "keeper at x " << r.x;
    }
}

// A rush 400 short of its target ends on a frame of the eight-frame beat
// once the ball was touched more than 24 frames ago, not before.
TEST_F(KeeperBounds, RushEndsAfterTwentyFourTouchFrames)
{
    struct Row {
        int16_t touch;
        bool ends;
    } rows[] = {{24, false}, {25, true}};
    for (const Row &r : rows) {
        SetUp();
        PlayerObject *k = keeper();
        BallPath p;
        p.x = 0.0f;
        p.z = 3000.0f;
        ballPathSet(p);
        ballPathTouch(r.touch, 5, 0, 14);
        float tx = k->posX + 400.0f;
        ballObject.scratch.posX = tx;
        ballObject.scratch.posZ = 0.0f;
        k->keeper.standX = tx;
        k->keeper.standZ = 0.0f;
        k->keeper.stateCountdown = 0;
        k->inputHeld = 0;
        gameSettings.matchFrame = 16;
        gk::enter(k, ACT_ST_GK_RUSH, 1);
        gkState157(k);
        EXPECT_EQ(k->actState != ACT_ST_GK_RUSH, r.ends) << "touched " << r.touch << " frames ago";
    }
}

// A keeper running out at a loose ball just inside his area hands over to the
// feet when eight frames of his own run carry the meeting point past the
// area's edge (x -9241); standing, the same ball is his to come out for.
TEST_F(KeeperBounds, ComeOutHandsOverWhenHisRunCarriesPastTheAreaEdge)
{
    struct Row {
        float velX;
        bool feet;
    } rows[] = {
        {20.0f, true},
        {0.0f, false},
        // Either side of the edge: 8 x 7.5 carries -9300 to -9240, 8 x 7 only to -9244.
        {7.5f, true},
        {7.0f, false},
    };
    for (const Row &r : rows) {
        SetUp();
        PlayerObject *k = keeper(), *m = player(5), *o = player(14);
        k->posX = -9700.0f;
        k->posZ = 0.0f;
        k->speed = 5000;
        k->velX = r.velX;
        BallPath p;
        p.x = -9300.0f;
        ballPathSet(p);
        ballPathTouch(100, 5, 0, static_cast<uint8_t>(o->id));
        m->posX = 0.0f;
        m->posZ = 5000.0f;
        o->posX = -8300.0f;
        o->posZ = 0.0f;
        o->ballDist = 1000;
        matchState.padFocusId[0][0] = m->id;
        matchState.padFocusId[1][0] = o->id;
        refresh(k);
        gkTryComeOut(k, 0);
        EXPECT_EQ(k->actState == ACT_ST_KEEPER_FIRST_TIME, r.feet) << "keeper's velX " << r.velX;
    }
}

// The spread narrows to the post's angle + 2 only for a ball running
// strictly inside the angle of his faceAngle: the aim's angle from the ball
// equal to faceAngle's keeps the spread 48.
TEST_F(KeeperBounds, DiveSpreadNarrowsOnlyStrictlyInsideTheFaceAngle)
{
    PlayerObject *k = keeper();
    const struct { int32_t extra; bool narrowed; } rows[] = {{0, false}, {1, true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "faceAngle's spread over the aim's " << r.extra);
        ballPathAt(-13000.0f, -300.0f, -3000.0f, 0x2000);
        ballObject.direction = static_cast<uint16_t>(k->aimDir);
        int32_t post = mtAngleTo(ballObject.predX[10], ballObject.predZ[10], -13465.0f, 971.0f);
        int32_t e = gk::ad(ballObject.direction, post);
        ASSERT_NE(e + 2, 48);
        k->keeper.faceAngle = static_cast<uint16_t>(ballObject.direction + (e + r.extra) * 256 + 128);
        ASSERT_EQ(gk::ad(k->keeper.faceAngle, ballObject.direction), e + r.extra);
        mtRandomSeedSet(5);
        EXPECT_EQ(gkDiveFacing(k, 0, 10), r.narrowed ? e + 2 : 48);
    }
}

// The dive's aim toward the far post never lies more than 0x4800 from the
// angle toward the far touchline point, whether the keeper keeps it (a good
// draw on a fast ball soon after the touch) or turns it on toward that
// angle; an aim within 0x4800 is kept as it is.
TEST_F(KeeperBounds, DiveAimStaysWithin0x4800OfTheTouchlinePoint)
{
    PlayerObject *k = keeper();
    const struct { float z; bool clamped; } rows[] = {{3000.0f, true}, {-3000.0f, false}};
    for (const auto &r : rows) {
        for (int mirrored : {0, 1}) {
            for (int fast : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "z " << r.z << " mirrored " << mirrored << " fast " << fast);
                ballPathAt(-13000.0f, -300.0f, mirrored ? -r.z : r.z, fast ? 0x7000 : 0x2000);
                ballPathTouch(5, 5, 0, 14);
                k->keeper.saveChance = 127;
                float s = mirrored ? -1.0f : 1.0f;
                int32_t lo = mtAngleTo(k->posX, k->posZ, 0.8f * k->posX, s * 8729.0f);
                int32_t post = mtAngleTo(ballObject.predX[10], ballObject.predZ[10], -13465.0f, s * 971.0f);
                ASSERT_EQ(mtAngleDiff(post, lo) > 0x4800, r.clamped);
                mtRandomSeedSet(5);
                gkDiveFacing(k, mirrored, 10);
                int32_t aim = k->act.scratchAngleA;
                EXPECT_LE(mtAngleDiff(aim, lo), 0x4800);
                if (fast) {
                    EXPECT_EQ(mtAngleDiff(aim, lo), r.clamped ? 0x4800 : mtAngleDiff(post, lo));
                    // On the post's side of the touchline angle.
                    EXPECT_EQ(static_cast<int16_t>(static_cast<uint16_t>(aim - lo)) > 0,
                              static_cast<int16_t>(static_cast<uint16_t>(post - lo)) > 0);
                }
            }
        }
    }
}
