// Perception, reach plans and the ball-reach search on hand-made ball paths.
#include <cmath>
#include <functional>

#include "prg/motion/actor.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/act/act.h"
#include "prg/match/move/act_loco.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/strike/act_kick.h"
#include "prg/match/core/geometry.h"
#include "prg/match/ball/points.h"
#include "prg/motion/motion_record.h"

namespace {

class ActReach : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        actServicesInstall();
        matchState.touchCount = 100;
        for (auto &row : matchState.reachPlans)
            for (ReachPlan &r : row)
                r = ReachPlan{255, 255, 0, {}, {}, 0, 0, 0};
    }
    // The prediction: point(f) gives x, y, z; every frame has speed w and
    // direction dir.
    static void path(const std::function<void(int, float &, float &, float &)> &point, int32_t w, uint16_t dir)
    {
        for (int f = 0; f < BALL_PRED_FRAMES; f++) {
            point(f, ballObject.predX[f], ballObject.predY[f], ballObject.predZ[f]);
            ballObject.predSpeed[f] = w;
            ballObject.predDirection[f] = dir;
            ballObject.predVert[f] = 0;
        }
        ballObject.posX = ballObject.predX[0];
        ballObject.posZ = ballObject.predZ[0];
    }
    static PlayerObject *standAt(int id, float x, float z)
    {
        PlayerObject *p = actor(id);
        p->posX = x;
        p->posZ = z;
        p->tiredness = 0;
        p->speed = 0;
        return p;
    }
};

// Brute force: the first frame whose point lies within len x f + extra of
// the player, with the ball no higher than the limit.
int32_t firstReachable(const PlayerObject *p, int32_t len, int32_t extra, int32_t limit)
{
    for (int f = 0; f < BALL_PRED_FRAMES; f++) {
        int64_t dsq = mtDistSq(int32_t(p->posX), int32_t(p->posZ), int32_t(ballObject.predX[f]),
                               int32_t(ballObject.predZ[f]));
        int64_t j = extra + int64_t(len) * f;
        if (int32_t(ballObject.predY[f]) >= limit && dsq <= j * j)
            return f;
    }
    return -1;
}

TEST_F(ActReach, KindZeroTakesTheFirstReachableFrame)
{
    struct Row {
        const char *name;
        std::function<void(int, float &, float &, float &)> point;
        int32_t speed, extra;
    };
    const Row rows[] = {
        {"straight at him",
         [](int f, float &x, float &y, float &z) {
             x = 500.0f - 5.0f * f;
             y = -28.0f;
             z = 0.0f;
         },
         5376, 0},
        {"across him",
         [](int f, float &x, float &y, float &z) {
             x = -300.0f + 4.0f * f;
             y = -28.0f;
             z = 300.0f;
         },
         6400, 32},
        {"high first",
         [](int f, float &x, float &y, float &z) {
             x = 200.0f;
             y = f < 30 ? -2000.0f : -28.0f;
             z = 0.0f;
         },
         5376, 96},
        {"rolling away slowly",
         [](int f, float &x, float &y, float &z) {
             x = 250.0f + 2.0f * f;
             y = -28.0f;
             z = 0.0f;
         },
         7000, 16},
    };
    for (const Row &r : rows) {
        PlayerObject *p = standAt(5, 0.0f, 0.0f);
        p->ballDistSq = 0;   // stride 1 from the first frame
        path(r.point, 1000, 0x8000);
        int32_t len = int32_t(float(r.speed) / gameSettings.speedDivisor);
        int32_t limit = actAbility(p, 2, 14, 50) - 867;
        int32_t want = firstReachable(p, len, r.extra, limit);
        ASSERT_GT(want, 0) << r.name;
        actBallReachFrame(p, p, r.speed, 0, r.extra, -420);
        EXPECT_EQ(ballObject.reachFrame, want) << r.name;
        EXPECT_EQ(actReachX(), ballObject.predX[want]) << r.name;
        EXPECT_EQ(ballObject.reachHeight, 0) << r.name << ": kind 0 returns before the height is noted";
    }
}

TEST_F(ActReach, BallLeavingThePitchGivesTheArrivalFrame)
{
    PlayerObject *p = standAt(5, 12000.0f, 0.0f);
    p->ballDistSq = 1000 * 1000;
    path([](int f, float &x, float &y, float &z) { x = 13000.0f + 30.0f * f; y = -28.0f; z = 0.0f; }, 6000, 0);
    int32_t got = actBallReachFrame(p, p, 5376, 0, 0, -420);
    int32_t f = ballObject.reachSearchFrame;
    ASSERT_GE(ballObject.predX[f], 13465.0f);
    int32_t dist = int32_t(mtSqrt(float(mtDistSq(12000, 0, int32_t(ballObject.predX[f]), 0))));
    EXPECT_EQ(got, dist / 21);
    EXPECT_EQ(ballObject.reachFrame, got);
    EXPECT_LT(got, 223);
    // A point on the goal line itself is out: the search ends at once.
    path([](int, float &x, float &y, float &z) { x = 13465.0f; y = -28.0f; z = 0.0f; }, 6000, 0);
    ballObject.posX = 13000.0f;
    EXPECT_EQ(actBallReachFrame(p, p, 5376, 0, 0, -420), 1465 / 21);
    EXPECT_EQ(ballObject.reachSearchFrame, 0);
}

TEST_F(ActReach, UnreachableBallEndsAt223WithTheFirstLowFrame)
{
    PlayerObject *p = standAt(5, 0.0f, 0.0f);
    p->ballDistSq = 0;
    path([](int f, float &x, float &y, float &z) { x = 600.0f + 50.0f * f; y = f < 2 ? -2000.0f : -28.0f; z = 0.0f; },
         12800, 0);
    int32_t got = actBallReachFrame(p, p, 5376, 0, 0, -420);
    EXPECT_EQ(ballObject.reachFrame, 223);
    EXPECT_EQ(got, 2);   // frames 0 and 2 are examined (stride 2), 0 is high
}

TEST_F(ActReach, LatchedKindTwoReadsNothingPastTheLastEntry)
{
    // Reachable first at frame 222 by the stride; the ball 16 frames on is
    // the last entry, low, so the latched kind-2 rule refuses it.  Read past
    // the end, the word after the last entry (the path's z, far above the
    // contact height) would accept it.
    PlayerObject *p = standAt(5, 0.0f, -5000.0f);
    p->ballDistSq = 4410 * 4410;
    actReachPlanOf(p)->reachLatch = 1;
    matchState.contactPointY = -100.0f;
    path([](int, float &x, float &y, float &z) { x = 4410.0f; y = -28.0f; z = -5000.0f; }, 10000, 0x8000);
    actBallReachFrame(p, p, 5376, 2, 0, -1000);
    EXPECT_EQ(ballObject.reachFrame, 223);
}

// A ball running straight at a player who stands still (latched: he is
// within 3072 of the ball): within reach from the first frame but coming at
// him, it is taken only when it is slow for the distance, the squared
// distance below (speed / 256)².  At 25600 that is a point nearer than 100;
// at 100 or beyond the search runs to its end.
TEST_F(ActReach, ABallComingAtHimIsTakenOnlyWhenSlowForTheDistance)
{
    struct Row {
        float   dist;
        bool    taken;
    };
    const Row rows[] = {{99.0f, true}, {100.0f, false}, {150.0f, false}};
    for (const Row &r : rows) {
        PlayerObject *p = standAt(5, 0.0f, 0.0f);
        p->ballDistSq = 0;   // stride 1
        float d = r.dist;
        path([d](int, float &x, float &y, float &z) { x = d; y = -28.0f; z = 0.0f; }, 25600, 0x8000);
        int32_t got = actBallReachFrame(p, p, 5376, 1, 200, -420);
        EXPECT_EQ(got, r.taken ? 0 : 1) << r.dist;
        EXPECT_EQ(ballObject.reachFrame, r.taken ? 1 : 223) << r.dist;
        EXPECT_EQ(ballObject.reachHeight, -28) << r.dist;
    }
}

// A slow ball coming at him above his head line (-384 scaled by his
// height): unlatched, the search skips it (the first frame is still noted
// as the result); at the line itself, or in the latched mode, it is taken.
TEST_F(ActReach, UnlatchedSkipsABallComingAtHimOverHisHead)
{
    struct Row {
        bool    latched;
        int32_t above;   // units above the line
        bool    taken;
    };
    const Row rows[] = {{false, 1, false}, {false, 0, true}, {true, 1, true}};
    for (const Row &r : rows) {
        PlayerObject *p = standAt(5, 0.0f, 0.0f);
        actReachPlanOf(p)->reachLatch = r.latched ? 1 : 255;
        float y = static_cast<float>(actScaleByHeight(p, -384) - r.above);
        path([y](int, float &x, float &py, float &z) { x = 50.0f; py = y; z = 0.0f; }, 25600, 0x8000);
        // Nothing latches the search by itself: far from the ball by his
        // perception (the stride still drops to 1 at the first frame), the
        // ball dropping, running along his attack, no touch counted yet.
        p->ballDistSq = 4000u * 4000u;
        ballObject.vertSpeed = -4000.0f;
        ballObject.direction = p->aimDir;
        matchState.touchCount = 0;
        int32_t got = actBallReachFrame(p, p, 5376, 1, 200, -1000);
        EXPECT_EQ(got, r.taken ? 0 : 1) << r.latched << " " << y;
        EXPECT_EQ(ballObject.reachFrame, r.taken ? 1 : 223) << r.latched << " " << y;
    }
}

TEST_F(ActReach, PlanAgeLimitsAndAgedFrames)
{
    PlayerObject *owner = standAt(5, 0.0f, 0.0f);
    PlayerObject *mate = actor(6);
    PlayerObject *other = actor(15);
    actReachPointSet(10.0f, -28.0f, 20.0f);
    ballObject.reachFrame = 30;
    gameSettings.matchFrame = 100;
    actStoreReachPlan(owner);
    struct Row {
        float ballX;
        PlayerObject *asker;
        uint32_t frame;
        int32_t fresh, reach;
    };
    const Row rows[] = {
        {1000.0f, owner, 104, 1, 26}, {1000.0f, owner, 106, 1, 24}, {1000.0f, owner, 107, 0, 23},
        {500.0f, owner, 104, 0, 26},  {500.0f, mate, 110, 1, 20},
        {500.0f, other, 110, 1, 20},  {500.0f, other, 111, 0, 19},
    };
    for (const Row &r : rows) {
        ballTestPlace(r.ballX, 0.0f);
        gameSettings.matchFrame = r.frame;
        EXPECT_EQ(actLoadReachPlan(owner, r.asker), r.fresh) << r.ballX << " " << r.frame;
        EXPECT_EQ(ballObject.reachFrame, r.reach);
    }
    // Frame 5 read 9 frames later gives 1; a word above 223 gives 223.
    ballObject.reachFrame = 5;
    gameSettings.matchFrame = 200;
    actStoreReachPlan(owner);
    gameSettings.matchFrame = 209;
    EXPECT_EQ(actLoadReachPlan(owner, mate), 1);
    EXPECT_EQ(ballObject.reachFrame, 1);
    actReachPlanOf(owner)->sharedFrame = 240;
    EXPECT_EQ(actLoadReachPlan(owner, mate), 1);
    EXPECT_EQ(ballObject.reachFrame, 223);
    // The shared point does not renew the stamp; a cleared plan is stale
    // but still gives its point.
    gameSettings.matchFrame = 215;
    actSetSharedReachPoint(owner, 7.0f, -28.0f, 8.0f, 50);
    EXPECT_EQ(actLoadReachPlan(owner, mate), 0);
    EXPECT_EQ(actReachX(), 7.0f);
    EXPECT_EQ(ballObject.reachFrame, 35);
    gameSettings.matchFrame = 210;
    actClearReachPlan(owner);
    EXPECT_EQ(actLoadReachPlan(owner, mate), 0);
    EXPECT_EQ(actReachZ(), 8.0f);
}

// The ball owner's own plan ages out after 3 frames however far the ball
// is; a stamp renews only his own frame; a stale plan ages the shared frame
// even for its owner.
TEST_F(ActReach, OwnerLimitStampAndStaleFrames)
{
    PlayerObject *owner = standAt(5, 0.0f, 0.0f);
    PlayerObject *mate = actor(6);
    ballTestPlace(1000.0f, 0.0f);
    actReachPointSet(10.0f, -28.0f, 20.0f);
    ballObject.reachFrame = 30;
    gameSettings.matchFrame = 100;
    actStoreReachPlan(owner);
    matchState.ballOwnerId = owner->id;
    gameSettings.matchFrame = 104;
    EXPECT_EQ(actLoadReachPlan(owner, owner), 0);
    EXPECT_EQ(actLoadReachPlan(owner, mate), 1);
    matchState.ballOwnerId = MT_NO_ACTOR;
    EXPECT_EQ(actLoadReachPlan(owner, owner), 1);

    ballObject.reachFrame = 50;
    gameSettings.matchFrame = 120;
    actStampReachPlan(owner);
    struct Row {
        PlayerObject *asker;
        uint32_t frame;
        int32_t fresh, reach;
    };
    const Row rows[] = {
        {owner, 121, 1, 49}, {mate, 121, 1, 29}, {owner, 130, 0, 20}, {mate, 131, 0, 19},
    };
    for (const Row &r : rows) {
        gameSettings.matchFrame = r.frame;
        EXPECT_EQ(actLoadReachPlan(owner, r.asker), r.fresh) << r.frame;
        EXPECT_EQ(ballObject.reachFrame, r.reach) << r.frame;
    }
}

TEST_F(ActReach, PerceptionListsAfterThirtyTwoFrames)
{
    actor(17)->motion->live = 0;
    ballTestPlace(300.0f, -200.0f);
    for (uint32_t frame = 0; frame < 32; frame++) {
        gameSettings.matchFrame = frame;
        mtMatchUpdate();
    }
    for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
        const PlayerObject *p = actor(id);
        if (!p->motion->live)
            continue;
        for (int s = 0; s < 2; s++) {
            int n = 0;
            while (n < 11 && p->nearList[s][n] != MT_NO_ACTOR) {
                uint8_t q = p->nearList[s][n];
                EXPECT_NE(q, 17) << id;
                EXPECT_NE(q, id);
                if (n > 0) {
                    EXPECT_LE(p->playerDistSq[p->nearList[s][n - 1]], p->playerDistSq[q]) << id;
                }
                n++;
            }
            int own = p->side == s;
            int want = own ? 10 : 11;
            if (s == actor(17)->side)
                want -= 1;
            EXPECT_EQ(n, want) << id << " side " << s;
        }
    }
}

// A side of twelve (the shoot-out keeper put on side 0) still fills at most
// the eleven entries, nearest first: a nearer twelfth player displaces the
// farthest, a farther one is left out.
// Players at equal distances keep the order of the visit (lower id first),
// in either side's list.
TEST_F(ActReach, EqualDistancesKeepTheVisitOrder)
{
    PlayerObject *p = actor(6);
    p->posX = p->posZ = 0.0f;
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        if (id != 6) {
            actor(id)->posX = float(1000 + 100 * id);
            actor(id)->posZ = 5000.0f;
        }
    // 9 and 3 (side 0), 20 and 14 (side 1) at 500 in four directions
    actor(9)->posX = 500.0f, actor(9)->posZ = 0.0f;
    actor(3)->posX = 0.0f, actor(3)->posZ = 500.0f;
    actor(20)->posX = -500.0f, actor(20)->posZ = 0.0f;
    actor(14)->posX = 0.0f, actor(14)->posZ = -500.0f;
    actPerceptionRefresh(p, 1);
    EXPECT_EQ(p->nearList[0][0], 3);
    EXPECT_EQ(p->nearList[0][1], 9);
    EXPECT_EQ(p->nearList[1][0], 14);
    EXPECT_EQ(p->nearList[1][1], 20);
}

TEST_F(ActReach, TwelveOnASideKeepsTheElevenNearest)
{
    struct Row {
        const char *name;
        float keeperX;  // the moved keeper's distance from the watcher
        bool listed;
    };
    const Row rows[] = {{"keeper nearest", 100.0f, true}, {"keeper farthest", 9000.0f, false}};
    for (const Row &r : rows) {
        PlayerObject *w = standAt(13, 0.0f, 0.0f);
        for (int id = 1; id <= MOT_SIDE0_LAST; id++)
            standAt(id, 500.0f * id, 0.0f);
        PlayerObject *k = standAt(12, r.keeperX, 0.0f);
        k->side = 0;
        actPerceptionRefresh(w, 1);
        const uint8_t *list = w->nearList[0];
        bool found = false;
        for (int i = 0; i < 11; i++) {
            ASSERT_NE(list[i], MT_NO_ACTOR) << r.name << " " << i;
            if (i > 0) {
                EXPECT_LE(w->playerDistSq[list[i - 1]], w->playerDistSq[list[i]]) << r.name;
            }
            found = found || list[i] == 12;
        }
        EXPECT_EQ(found, r.listed) << r.name;
        EXPECT_EQ(list[0], r.listed ? 12 : 1) << r.name;
        EXPECT_EQ(list[10], r.listed ? 10 : 11) << r.name;
        k->side = 1;
    }
}

// The scheduled refresh (mode 0) measures the ball every call, the goals
// only for the side's first chaser off his frame of 32, and rebuilds the
// lists on that frame alone; a player whose motion is not live is left out
// and keeps his old entry.
TEST_F(ActReach, ScheduledRefreshRebuildsTheListsOnItsFrameOfThirtyTwo)
{
    struct Row {
        uint32_t frame;
        uint8_t firstChaser;
        bool goals, lists;
    } rows[] = {{5 + 8, 9, false, false}, {5 + 16, 9, false, false}, {5 + 8, 5, true, false}, {5 + 32, 9, true, true}};
    for (const Row &r : rows) {
        PlayerObject *p = standAt(5, -2000.0f, 1000.0f);
        ballTestPlace(0.0f, 0.0f);
        gameSettings.matchFrame = r.frame;
        matchState.padFocusId[0][0] = r.firstChaser;
        p->ballDist = 0;
        p->ownGoalDistSq = 0;
        p->nearList[1][0] = 77;
        actor(20)->motion->live = 0;
        p->playerDistSq[20] = 123;
        actPerceptionRefresh(p, 0);
        SCOPED_TRACE(testing::Message() << "frame " << r.frame << " chaser " << int(r.firstChaser));
        EXPECT_EQ(p->ballDist, 2236);
        EXPECT_EQ(p->ownGoalDistSq != 0, r.goals);
        EXPECT_EQ(p->nearList[1][0] != 77, r.lists);
        EXPECT_EQ(p->playerDistSq[20], 123u);
        for (uint8_t id : p->nearList[1])
            EXPECT_NE(id, 20);
        actor(20)->motion->live = 1;
    }
}

TEST_F(ActReach, RestartModePointsAtTheSpot)
{
    PlayerObject *p = standAt(4, -2000.0f, 1000.0f);
    ballTestPlace(0.0f, 0.0f);
    matchState.kickerId = 9;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);   // a free kick's spot is where play stopped
    matchState.stoppageX = -2000.0f;
    matchState.stoppageZ = 5000.0f;
    actPerceptionRefresh(p, 2);
    EXPECT_EQ(p->ballAngle, uint16_t(mtAngleTo(-2000.0f, 1000.0f, -2000.0f, 5000.0f)));
    EXPECT_EQ(p->ballDist, 4000);
    actPerceptionRefresh(p, 1);
    EXPECT_EQ(p->ballAngle, uint16_t(mtAngleTo(-2000.0f, 1000.0f, 0.0f, 0.0f)));
}

}  // namespace

namespace {

class ActChase : public ActReach {
protected:
    void SetUp() override
    {
        ActReach::SetUp();
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = actor(id);
            p->posX = id <= 11 ? -9000.0f : 9000.0f;
            p->posZ = float(id * 300 - 3300);
            p->actState = ACT_ST_RUN_TO_TARGET;
            p->cpuCapable = 1;
        }
        matchState.padFocusId[1][0] = matchState.padFocusId[1][1] = 20;
        matchState.touchCount = 100;
    }
    // A ball rolling along x from (x0, z) at v units a frame.
    static void roll(float x0, float z, float v)
    {
        uint16_t dir = v >= 0.0f ? 0 : 0x8000;
        path([=](int f, float &x, float &y, float &zz) { x = x0 + v * float(f + 1); y = -28.0f; zz = z; },
             int32_t(std::fabs(v) * 256.0f), dir);
        ballObject.posX = x0;
        ballObject.direction = dir;
        ballObject.speed = int32_t(std::fabs(v) * 256.0f);
    }
    // The hand-over scenes below: chaser 10 going for a loose ball that rolls
    // along x from ballX, standing at (px, 0) and facing away from it; his
    // team-mate 9, an outfield man, is the candidate and 20 the opposing chaser.
    static void handOverScene(float ballX, float px)
    {
        PlayerObject *p = actor(10), *q = actor(9);
        p->actState = ACT_ST_LOOSE_BALL;
        roll(ballX, 0.0f, 10.0f);
        ballObject.contactKind = 0;
        matchState.landingX = matchState.landingPubX = BALL_NO_LANDING;
        p->posX = px;
        p->posZ = 0.0f;
        p->ballAngle = 0;
        p->facing = 0x8000;
        p->aimDir = ballObject.direction;
        q->outfield = 1;
    }
    // Chaser 10 at (8500, 0) facing back up the pitch after a loose ball
    // rolling slowly from x 9000, with no landing point published.
    static PlayerObject *chaserBehindALooseBall()
    {
        PlayerObject *p = actor(10);
        p->actState = ACT_ST_LOOSE_BALL;
        roll(9000.0f, 0.0f, -5.0f);
        ballObject.contactKind = 0;
        matchState.landingX = matchState.landingPubX = BALL_NO_LANDING;
        p->posX = 8500.0f;
        p->posZ = 0.0f;
        p->facing = 0x8000;
        return p;
    }
    // One frame of the chasers of side 0: perception, the chase point and
    // the coordination for each chaser in id order; a chaser who hands over
    // leaves the chase (the state-27 handler's exit); countdowns run.
    static void frame(uint32_t n)
    {
        gameSettings.matchFrame = n;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            actPerceptionRefresh(actor(id), 1);
            actor(id)->facing = actor(id)->ballAngle;   // everyone watches the ball
        }
        for (int id = 2; id <= MOT_SIDE0_LAST; id++) {
            PlayerObject *p = actor(id);
            if (p->actState != ACT_ST_LOOSE_BALL)
                continue;
            actChaseAtHeadHeight(p);
            if (!actChaseCoordinate(p))
                p->actState = ACT_ST_RUN_TO_TARGET;
        }
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            PlayerObject *p = actor(id);
            if (p->stayFrames)
                p->stayFrames--;
            uint8_t *lock = actPadSwitchLock(p);
            if (*lock)
                (*lock)--;
        }
    }
    static int chasers()
    {
        int n = 0;
        for (int id = 1; id <= MOT_SIDE0_LAST; id++)
            n += actor(id)->actState == ACT_ST_LOOSE_BALL;
        return n;
    }
};

TEST_F(ActChase, OneChaserPerSideHandsOverAsTheBallMoves)
{
    PlayerObject *far = actor(10), *near = actor(9);
    far->posX = -1000.0f;
    far->posZ = 0.0f;
    near->posX = 1800.0f;
    near->posZ = 100.0f;
    far->actState = ACT_ST_LOOSE_BALL;
    matchState.padFocusId[0][0] = matchState.padFocusId[0][1] = 10;
    // The opposing chaser, far off to one side, is nearer the new chaser.
    actor(20)->posX = 400.0f;
    actor(20)->posZ = 8000.0f;
    roll(2000.0f, 0.0f, 10.0f);
    uint32_t n = 0;
    for (; n < 16; n++)
        frame(n);
    EXPECT_EQ(chasers(), 1);
    EXPECT_EQ(near->actState, ACT_ST_LOOSE_BALL);
    EXPECT_EQ(matchState.padFocusId[0][0], 9);
    EXPECT_LT(actBallReachFrameCached(near), actBallReachFrameCached(far));

    // The ball comes back past the first chaser: he takes it over again.
    near->posX = 2200.0f;
    far->posZ = 300.0f;
    roll(-900.0f, 50.0f, -10.0f);
    for (; n < 48; n++)
        frame(n);
    EXPECT_EQ(chasers(), 1);
    EXPECT_EQ(far->actState, ACT_ST_LOOSE_BALL);
    EXPECT_EQ(matchState.padFocusId[0][0], 10);
}

// A candidate whose pad-switch byte is set is not given the chase, and the
// chaser's reach point is put back as it was on entry.
TEST_F(ActChase, LockedCandidateKeepsTheReachPoint)
{
    PlayerObject *far = actor(10), *near = actor(9);
    far->posX = -1000.0f;
    near->posX = 1800.0f;
    near->posZ = 100.0f;
    far->actState = ACT_ST_LOOSE_BALL;
    matchState.padFocusId[0][0] = matchState.padFocusId[0][1] = 10;
    roll(2000.0f, 0.0f, 10.0f);
    for (int id = 1; id < MOT_ACTOR_COUNT; id++)
        actPerceptionRefresh(actor(id), 1);
    *actPadSwitchLock(near) = 5;
    gameSettings.matchFrame = 2;   // the chaser's frame of 8
    actReachPointSet(-700.0f, -28.0f, 40.0f);
    EXPECT_EQ(actChaseCoordinate(far), 1);
    EXPECT_EQ(matchState.padFocusId[0][0], 10);
    EXPECT_EQ(near->actState, ACT_ST_RUN_TO_TARGET);
    EXPECT_EQ(actReachX(), -700.0f);
    EXPECT_EQ(actReachZ(), 40.0f);
}

// A chaser meeting a pass (state 11) keeps the ball from a team-mate whose
// own loose-ball run is at sub-state 64, and his reach point is put back as
// it was on entry; at any other sub-state the team-mate takes over.
TEST_F(ActChase, MeetingAPassKeepsTheChaseFromAMateAtSixtyFourAndItsReachPoint)
{
    for (uint8_t sub : {uint8_t(64), uint8_t(0)}) {
        PlayerObject *far = actor(10), *near = actor(9);
        far->posX = -1000.0f;
        far->posZ = 0.0f;
        near->posX = 1800.0f;
        near->posZ = 100.0f;
        far->actState = ACT_ST_MEET_PASS;
        near->actState = ACT_ST_LOOSE_BALL;
        near->actSub = sub;
        far->stayFrames = near->stayFrames = 0;
        matchState.padFocusId[0][0] = matchState.padFocusId[0][1] = 10;
        actor(20)->posX = 400.0f;
        actor(20)->posZ = 8000.0f;
        roll(2000.0f, 0.0f, 10.0f);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            actPerceptionRefresh(actor(id), 1);
            actor(id)->facing = actor(id)->ballAngle;
        }
        gameSettings.matchFrame = 2;   // the chaser's frame of 8
        actChaseAtHeadHeight(far);
        const float rx = actReachX(), rz = actReachZ();
        actChaseCoordinate(far);
        if (sub == 64) {
            EXPECT_EQ(matchState.padFocusId[0][0], 10);
            EXPECT_EQ(actReachX(), rx);
            EXPECT_EQ(actReachZ(), rz);
        } else {
            EXPECT_EQ(matchState.padFocusId[0][0], 9);   // the scene does hand over
        }
    }
}

TEST_F(ActChase, OwnerOffPitchOrLyingCandidateNeverTakesOver)
{
    PlayerObject *p = actor(10), *q = actor(9), *o = actor(20);
    p->posX = -1000.0f;
    p->actState = ACT_ST_LOOSE_BALL;
    roll(2000.0f, 0.0f, 10.0f);
    q->posX = 1800.0f;
    q->posZ = 100.0f;
    uint32_t dP = 3000u * 3000u, dQ = 200u * 200u, dO = 7000u * 7000u;
    EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 2100.0f, dP, dQ, dO), 1);
    matchState.ballOwnerId = 9;
    EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 2100.0f, dP, dQ, dO), 0);
    matchState.ballOwnerId = 0;
    q->actState = ACT_ST_TACKLED;
    EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 2100.0f, dP, dQ, dO), 0);
    q->actState = ACT_ST_RUN_TO_TARGET;
    roll(2000.0f, 8700.0f, 10.0f);
    q->posZ = 8800.0f;
    EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 2100.0f, dP, dQ, dO), 0);
}

// Late in the test, with the candidate nearer the reach point but not the
// ball: a candidate in a penalty area (|x| above 9241, |z| below 5160)
// takes over a loose ball; outside it he takes over only when the reach
// point lies ahead of him, else the chaser keeps it.  Off the pitch he
// never does.
TEST_F(ActChase, PenaltyAreaOrAReachPointAheadHandsOver)
{
    PlayerObject *p = chaserBehindALooseBall(), *q = actor(9), *o = actor(20);
    uint32_t dP = 1500u * 1500u, dQ = 600u * 600u, dO = 7000u * 7000u;
    static const struct {
        float qx, qz;
        int32_t result;
    } rows[] = {{9242.0f, 1000.0f, 1}, {9241.0f, 1000.0f, 0}, {9242.0f, 5160.0f, 0}, {8000.0f, 3000.0f, 1},
                // The candidate's pitch ends at |x| 13593 and |z| 8793 as the positions stand.
                {13593.0f, 1000.0f, 1}, {13593.5f, 1000.0f, 0}, {8000.0f, 8793.0f, 1}, {8000.0f, 8793.5f, 0}};
    for (const auto &r : rows) {
        q->posX = r.qx;
        q->posZ = r.qz;
        EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 9200.0f, dP, dQ, dO), r.result) << r.qx << " " << r.qz;
    }
}

// The reach point and the players compare along the attacking direction
// with their fractions: a reach point a fraction of a unit ahead of the
// candidate hands the loose ball over, one a fraction behind does not (the
// later rules are kept out: P aims along the ball, the candidate is 600 off).
TEST_F(ActChase, AReachPointAFractionAheadOfTheCandidateHandsOver)
{
    PlayerObject *p = chaserBehindALooseBall(), *q = actor(9), *o = actor(20);
    p->aimDir = ballObject.direction;
    uint32_t dP = 1500u * 1500u, dQ = 600u * 600u, dO = 7000u * 7000u;
    static const struct {
        float qx, reachX;
        int32_t result;
    } rows[] = {{8000.25f, 8000.75f, 1}, {8000.75f, 8000.25f, 0}, {8000.0f, 8001.0f, 1}};
    for (const auto &r : rows) {
        q->posX = r.qx;
        q->posZ = 3000.0f;
        EXPECT_EQ(actChaseHandoverAllowed(p, q, o, r.reachX, dP, dQ, dO), r.result) << r.qx << " " << r.reachX;
    }
}

// With the opposing chaser nearer the candidate than the reach point (t < o)
// the two rules along the attacking direction also read the fractions: a
// chaser nearer O than the candidate keeps the chase unless he stands at
// least 256 ahead of the ball's next point (1000.25 here), and the chase is
// kept when the reach point lies behind the candidate.  Each row's other
// rules hand over (P far from the reach point, or the ball's last rule).
TEST_F(ActChase, ARaceTheOpponentLeadsComparesPositionsWithTheirFractions)
{
    PlayerObject *p = actor(10), *q = actor(9), *o = actor(20);
    p->actState = ACT_ST_LOOSE_BALL;
    roll(1000.0f, 0.0f, 0.25f);
    ballObject.contactKind = 0;
    matchState.ballOwnerId = 0;
    matchState.lastTouchers[0] = 0;
    matchState.landingX = matchState.landingPubX = BALL_NO_LANDING;
    p->posZ = 0.0f;
    p->ballAngle = 0;
    p->facing = 0x8000;
    p->aimDir = 0x8000;
    q->outfield = 1;
    o->posX = 1500.0f;
    o->posZ = 0.0f;
    static const struct {
        float px, qx, qz, reachX;
        uint32_t m;
        int32_t result;
    } rows[] = {
        {1256.0f, 1000.0f, 3000.0f, 2500.0f, 3000, 0},    // 1256.25 <= 1256 fails: P keeps it
        {1256.25f, 1000.0f, 3000.0f, 2500.0f, 3000, 1},   // exactly 256 ahead
        {1400.0f, 2000.75f, 600.0f, 2000.25f, 1000, 0},   // reach point a fraction behind Q
        {1400.0f, 2000.25f, 600.0f, 2000.75f, 1000, 1},
    };
    for (const auto &r : rows) {
        p->posX = r.px;
        q->posX = r.qx;
        q->posZ = r.qz;
        EXPECT_EQ(actChaseHandoverAllowed(p, q, o, r.reachX, r.m * r.m, 600u * 600u, 500u * 500u), r.result)
            << r.px << " " << r.qx << " " << r.reachX;
    }
}

// The loose-ball rules after the early tests, by the roots m, o, t of the
// three squared distances (o = 600 here): the candidate takes over when P is
// more than o + 1536 from the reach point and 768 from him (and not at
// 2136); P no more than o + 256 away keeps the chase even from a candidate in
// the penalty area; O exactly as far as the candidate (t = o) still lets the
// race go on, while P stands nearer O than the candidate does.
TEST_F(ActChase, LooseBallRulesByTheThreeRoots)
{
    PlayerObject *p = actor(10), *q = actor(9), *o = actor(20);
    p->actState = ACT_ST_LOOSE_BALL;
    roll(100.0f, 0.0f, 10.0f);
    ballObject.contactKind = 0;
    matchState.landingX = matchState.landingPubX = BALL_NO_LANDING;
    p->posX = 0.0f;
    p->posZ = 0.0f;
    p->ballAngle = 0;
    p->facing = 0x8000;   // facing away from the ball
    p->aimDir = ballObject.direction;
    q->outfield = 1;
    o->posX = -2000.0f;
    o->posZ = 0.0f;
    static const struct {
        uint32_t m, t;
        float qx, qz;
        int32_t result;
    } rows[] = {
        {2137, 7000, 3000.0f, 0.0f, 1}, {2136, 7000, 3000.0f, 0.0f, 0}, {2137, 600, 3000.0f, 0.0f, 1},
        {855, 7000, 9300.0f, 1000.0f, 0}, {856, 7000, 9300.0f, 1000.0f, 1},
    };
    for (const auto &r : rows) {
        q->posX = r.qx;
        q->posZ = r.qz;
        EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 2500.0f, r.m * r.m, 600u * 600u, r.t * r.t), r.result)
            << r.m << " " << r.t << " " << r.qx;
    }
}

// Late in the loose-ball rules (m = 1000, o = 600, the reach point at 2500
// ahead of both P at 0 and the candidate at 2000): a chaser who touched the
// ball last keeps the chase while he is nearer the reach point than the
// opposing chaser (m < t); otherwise the reach point ahead of the candidate,
// or the opposing chaser's lead (t < m), hands it over.
TEST_F(ActChase, TheLastToucherNearerThanTheOpponentKeepsTheChase)
{
    PlayerObject *p = actor(10), *q = actor(9), *o = actor(20);
    handOverScene(100.0f, 0.0f);
    q->posX = 2000.0f;
    q->posZ = 0.0f;
    static const struct {
        uint8_t last;
        uint32_t t;
        int32_t result;
    } rows[] = {{10, 7000, 0}, {10, 1001, 0}, {10, 1000, 1}, {10, 900, 1}, {9, 7000, 1}, {0, 7000, 1}};
    for (const auto &r : rows) {
        matchState.lastTouchers[0] = r.last;
        EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 2500.0f, 1000u * 1000u, 600u * 600u, r.t * r.t), r.result)
            << int(r.last) << " " << r.t;
    }
}

// A chaser at the ball who faces away from it hands the chase to a
// candidate within 320 of the ball only when his own squared distance to
// the reach point is above 384 squared (the later rules keep it here).
TEST_F(ActChase, ACandidateAtTheBallTakesOverOnlyBeyond384)
{
    PlayerObject *p = actor(10), *q = actor(9), *o = actor(20);
    handOverScene(2000.0f, 2000.0f);
    ballObject.predX[0] = 2000.0f;
    ballObject.predZ[0] = 0.0f;
    q->posX = 2200.0f;
    q->posZ = 0.0f;
    static const struct {
        uint32_t dP;
        int32_t result;
    } rows[] = {{384u * 384u, 0}, {384u * 384u + 1, 1}};
    for (const auto &r : rows)
        EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 2000.0f, r.dP, 200u * 200u, 7000u * 7000u), r.result) << r.dP;
}

// Far behind the candidate (m = 2137 against o = 600) with the reach point
// behind him: the chase goes to him only when he stands more than 768 from
// the chaser.
TEST_F(ActChase, AFarBehindChaserHandsOverOnlyToAMateMoreThan768Away)
{
    PlayerObject *p = actor(10), *q = actor(9), *o = actor(20);
    handOverScene(100.0f, 0.0f);
    q->posZ = 0.0f;
    o->posX = -2000.0f;
    o->posZ = 0.0f;
    static const struct {
        float qx;
        int32_t result;
    } rows[] = {{768.0f, 0}, {769.0f, 1}};
    for (const auto &r : rows) {
        q->posX = r.qx;
        EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 500.0f, 2137u * 2137u, 600u * 600u, 7000u * 7000u), r.result)
            << r.qx;
    }
}

// A chaser within 320 of the ball who faces it (up to a quarter turn)
// keeps the chase even from a candidate at the ball.
TEST_F(ActChase, ChaserFacingTheBallCloseByKeepsTheChase)
{
    PlayerObject *p = actor(10), *q = actor(9), *o = actor(20);
    p->actState = ACT_ST_LOOSE_BALL;
    roll(2000.0f, 0.0f, 10.0f);
    ballObject.predX[0] = 2000.0f;
    ballObject.predZ[0] = 0.0f;
    p->posX = 1800.0f;
    p->posZ = 0.0f;
    q->posX = 2100.0f;
    q->posZ = 0.0f;
    p->ballAngle = 0;
    uint32_t dP = 3000u * 3000u, dQ = 100u * 100u, dO = 7000u * 7000u;
    static const struct {
        int32_t off, result;
    } rows[] = {{64 * 256, 0}, {65 * 256, 1}};
    for (const auto &r : rows) {
        p->facing = static_cast<uint16_t>(r.off);
        EXPECT_EQ(actChaseHandoverAllowed(p, q, o, 2100.0f, dP, dQ, dO), r.result) << r.off;
    }
}

// The opposing chaser's reach point, found afresh, comes from the pace he
// runs at now (speed), not from his top speed: standing, he meets the ball
// 670 from it, behind the player's point 600 from it; at his top speed he
// would meet it 570 from it, ahead of the player.
TEST_F(ActChase, BallRaceSearchesTheOpposingChaserAtHisPresentSpeed)
{
    PlayerObject *p = actor(5), *q = actor(20);
    roll(2000.0f, 0.0f, 10.0f);
    q->posX = 4000.0f;
    q->posZ = 0.0f;
    static const struct {
        int32_t speed, top, wins;
    } rows[] = {{0, 7000, 1}, {7000, 0, 0}};
    for (const auto &r : rows) {
        for (auto &row : matchState.reachPlans)
            for (ReachPlan &plan : row)
                plan = ReachPlan{255, 255, 0, {}, {}, 0, 0, 0};
        q->speed = r.speed;
        q->topSpeed = r.top;
        actReachPointSet(2600.0f, -28.0f, 0.0f);   // his own point, 600 from the ball
        EXPECT_EQ(actWinsBallRace(p, 0), r.wins) << r.speed;
    }
}

// The side's second nearest to the ball leaves a loose ball he would win
// from the opposing chaser to the nearest when the nearest stands closer to
// the ball's point than the ball is; a player of the near-ball group who is
// not the second nearest goes.
TEST_F(ActChase, TheSecondNearestLeavesTheBallToACloserNearest)
{
    static const struct {
        const char *name;
        uint8_t nearest, second, group;
        float nearestX;
        int32_t goes;
    } rows[] = {
        {"second nearest, nearest closer to the point", 6, 5, 0, 2100.0f, 0},
        {"second nearest, nearest farther off", 6, 5, 0, 1000.0f, 1},
        {"in the near-ball group only", 6, 7, 5, 2100.0f, 1},
    };
    for (const auto &r : rows) {
        SetUp();
        PlayerObject *p = standAt(5, 0.0f, 0.0f), *o = standAt(20, 0.0f, 5000.0f);
        standAt(6, r.nearestX, 50.0f);
        p->cpuCapable = o->cpuCapable = 2;
        roll(2000.0f, 0.0f, 10.0f);
        matchState.lastTouchers[0] = 20;
        matchState.landingX = 0x7fff;
        matchState.padFocusId[0][0] = r.nearest;
        matchState.padFocusId[0][1] = r.second;
        matchState.nearBallGroup[0][0] = r.group;
        matchState.nearBallGroup[0][1] = 0;
        matchState.padFocusId[1][0] = matchState.padFocusId[1][1] = 20;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            actPerceptionRefresh(actor(id), 1);
        actReachPointSet(2200.0f, -28.0f, 0.0f);
        EXPECT_EQ(actGoForBallDecision(p), r.goes) << r.name;
        EXPECT_EQ(p->actState, r.goes ? ACT_ST_LOOSE_BALL : ACT_ST_RUN_TO_TARGET) << r.name;
        EXPECT_EQ(actReachX(), 2200.0f) << r.name;
    }
}

// An opposing chaser within 32/256 of the line to the player's own point
// stands in his way: the player leaves the ball; from 33/256 on he goes.
TEST_F(ActChase, AChaserOnTheLineToThePointKeepsThePlayerBack)
{
    for (int32_t off : {32, 33}) {
        SetUp();
        float a = static_cast<float>(off * 256 + 128) * 6.2831853f / 65536.0f;
        PlayerObject *p = standAt(5, 0.0f, 0.0f), *o = standAt(20, 5000.0f * std::cos(a), 5000.0f * std::sin(a));
        standAt(6, 1000.0f, 50.0f);
        p->cpuCapable = o->cpuCapable = 2;
        roll(2000.0f, 0.0f, 10.0f);
        matchState.lastTouchers[0] = 20;
        matchState.landingX = 0x7fff;
        matchState.padFocusId[0][0] = 6;
        matchState.padFocusId[0][1] = 5;
        matchState.padFocusId[1][0] = matchState.padFocusId[1][1] = 20;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            actPerceptionRefresh(actor(id), 1);
        actReachPointSet(2200.0f, -28.0f, 0.0f);
        ASSERT_EQ(mtAngleDiff8(mtAngleTo(0.0f, 0.0f, 2200.0f, 0.0f), mtAngleTo(0.0f, 0.0f, o->posX, o->posZ)), off);
        EXPECT_EQ(actGoForBallDecision(p), off > 32 ? 1 : 0) << off;
        EXPECT_EQ(actReachX(), 2200.0f) << off;
    }
}

}  // namespace

namespace {

class ActContact : public ActChase {
protected:
    PlayerObject *p = nullptr;
    void SetUp() override
    {
        ActChase::SetUp();
        p = standAt(5, 0.0f, 0.0f);
        p->facing = p->heading = 0;
        p->topSpeed = 7000;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
    }
    // The first prediction frame from 1 for which motion 13 plans.
    int32_t planFrame(int32_t cap)
    {
        for (int32_t n = 1; n < 60; n++)
            if (actPlanContactMotion(p, MOT_ID_PAD_SHORT_PASS, 0, 0, n, 0, cap, 1.0f))
                return n;
        return -1;
    }
    void look()
    {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            actPerceptionRefresh(actor(id), 1);
    }
    // A ball rolling along the x axis at `speed` (so speed / the speed
    // divisor a frame), forward for direction 0 and back for 0x8000: frame f
    // of the prediction lies (f + lead) frames' travel on from x0, at height
    // y.  Everyone then looks again.
    void rollAlongX(float x0, float lead, int32_t speed, uint16_t dir, float y = -28.0f)
    {
        const float v = float(speed) / gameSettings.speedDivisor;
        const float step = dir == 0 ? v : -v;
        path([=](int f, float &x, float &py, float &z) {
            x = x0 + step * (float(f) + lead);
            py = y;
            z = 0.0f;
        }, speed, dir);
        ballObject.direction = dir;
        ballObject.speed = speed;
        look();
    }
    // His stored plan, made this frame: he meets the ball at (x, -28, z) in
    // frame n.
    void planToMeetAt(int32_t n, float x, float z)
    {
        ReachPlan *plan = actReachPlanOf(p);
        plan->claim = 0;
        plan->stamp = static_cast<int32_t>(gameSettings.matchFrame);
        plan->ownFrame = n;
        plan->ownPoint[0] = x;
        plan->ownPoint[1] = -28.0f;
        plan->ownPoint[2] = z;
    }
    // One approach from a sprint in the pass state at `speed`, steering
    // along steer, with no locomotion mode decided before it.
    void approachFromSprint(int32_t speed, uint16_t steer)
    {
        p->actState = ACT_ST_PASS;
        p->speed = speed;
        p->act.steerDir = steer;
        motStart(p->motion.get(), MOT_ID_SPRINT, 0.0f);
        p->runGait = 255;
        p->runGaitFrames = 0;
        actApproachBall(p, 0);
    }
};

TEST_F(ActContact, PlansAimTheContactPointAtTheBall)
{
    struct Row {
        const char *name;
        std::function<void(int, float &, float &, float &)> point;
        uint16_t dir;
    };
    const Row rows[] = {
        {"straight at him",
         [](int f, float &x, float &y, float &z) {
             x = 700.0f - 12.0f * (f + 1);
             y = -28.0f;
             z = 0.0f;
         },
         0x8000},
        {"rolling across",
         [](int f, float &x, float &y, float &z) {
             x = 260.0f;
             y = -28.0f;
             z = -200.0f + 8.0f * (f + 1);
         },
         0x4000},
        {"bouncing",
         [](int f, float &x, float &y, float &z) {
             x = 500.0f - 8.0f * (f + 1);
             y = -28.0f - 60.0f * std::fabs(std::sin(float(f) * 0.2f));
             z = 0.0f;
         },
         0x8000},
        {"rolling away ahead of him",
         [](int f, float &x, float &y, float &z) {
             x = 160.0f + 2.0f * (f + 1);
             y = -28.0f;
             z = 0.0f;
         },
         0},
    };
    for (const Row &r : rows) {
        SetUp();
        path(r.point, 2560, r.dir);
        ballObject.direction = r.dir;
        ballObject.contactHeading = 0x1357;
        look();
        int32_t n = planFrame(0x7fffffff);
        ASSERT_GT(n, 0) << r.name;
        // The plan heads from the motion's contact point to the ball's point
        // n, at the speed that covers that distance over the clip's travel.
        uint16_t heading = matchState.planHeading;
        int32_t speed = matchState.planSpeed;
        mtMotionContactPoint(p, MOT_ID_PAD_SHORT_PASS, 0, 0, 0);
        float cx = matchState.contactPointX, cz = matchState.contactPointZ;
        EXPECT_EQ(heading, uint16_t(mtAngleTo(cx, cz, ballObject.predX[n], ballObject.predZ[n]))) << r.name;
        int32_t travel = motDistanceToFrame(p, MOT_ID_PAD_SHORT_PASS, 0.0f,
                                            float(2 * motGetClip(MOT_ID_PAD_SHORT_PASS)->keyFrame), 1.0f);
        float covered = float(speed) * float(travel) / (gameSettings.speedDivisor * 256.0f);
        float dx = ballObject.predX[n] - cx, dz = ballObject.predZ[n] - cz;
        EXPECT_NEAR(covered, std::sqrt(dx * dx + dz * dz), 2.0f) << r.name;
        // Only a ball that does not come at his front hands the plan's
        // heading to the ball as its contact heading.
        bool atHisFront = r.dir == 0x8000;
        EXPECT_EQ(ballObject.contactHeading, atHisFront ? 0x1357 : heading) << r.name;
    }
}

TEST_F(ActContact, CapKeeperAndTouchCount)
{
    path([](int f, float &x, float &y, float &z) { x = 700.0f - 12.0f * (f + 1); y = -28.0f; z = 0.0f; }, 2560,
         0x8000);
    ballObject.direction = 0x8000;
    look();
    int32_t n = planFrame(0x7fffffff);
    ASSERT_GT(n, 0);
    int32_t w = matchState.planSpeed;
    EXPECT_EQ(actPlanContactMotion(p, MOT_ID_PAD_SHORT_PASS, 0, 0, n, 0, w, 1.0f), 1);
    EXPECT_EQ(actPlanContactMotion(p, MOT_ID_PAD_SHORT_PASS, 0, 0, n, 0, w - 1, 1.0f), 0);
    matchState.touchCount = 13;
    EXPECT_EQ(actPlanContactMotion(p, MOT_ID_PAD_SHORT_PASS, 0, 0, n, 0, w, 1.0f), 0);
    matchState.touchCount = 100;

    PlayerObject *k = standAt(1, -12000.0f, 0.0f);
    ballTestPlace(-11980.0f, 0.0f);
    matchState.ballHolderId = 1;
    actReachPlanOf(k)->claim = 0;
    look();
    EXPECT_EQ(actPlanContactMotion(k, MOT_ID_PAD_SHORT_PASS, 0, 0, 5, 0, 0x7fffffff, 1.0f), 0);
    EXPECT_EQ(matchState.ballOwnerId, 1);
    EXPECT_EQ(matchState.ballHolderId, 0);
    EXPECT_EQ(actReachPlanOf(k)->claim, 255);
    EXPECT_LT(std::fabs(ballObject.posX - k->posX), 120.0f);
}

// His own keeper standing by the ball's point takes a ball below his bone 16
// when he is nearer than 192 to it (a squared distance below 0x9000).
TEST_F(ActContact, OwnKeeperByThePointTakesTheBall)
{
    path([](int f, float &x, float &y, float &z) { x = 700.0f - 12.0f * (f + 1); y = -28.0f; z = 0.0f; }, 2560,
         0x8000);
    ballObject.direction = 0x8000;
    look();
    const int32_t n = planFrame(0x7fffffff);
    ASSERT_GT(n, 0);
    const float px = ballObject.predX[n];
    const struct {
        float off;
        int32_t planned;
    } rows[] = {{185.0f, 0}, {191.0f, 0}, {192.0f, 1}, {300.0f, 1}};
    for (const auto &r : rows) {
        PlayerObject *k = standAt(1, px, r.off);
        motStart(k->motion.get(), MOT_ID_REST, 0.0f);
        look();
        mtPlayerBonePosition(k, 16);
        ASSERT_LT(matchState.contactPointY, ballObject.predY[n]) << "the ball passes below his bone";
        EXPECT_EQ(actPlanContactMotion(p, MOT_ID_PAD_SHORT_PASS, 0, 0, n, 0, 0x7fffffff, 1.0f), r.planned) << r.off;
        k->posX = -12000.0f;
    }
}

// The quick running-contact test: running straight at a ball ahead, the
// motion fits from the minimum speed 2048 on, with the aim within 48/256 of
// the facing, heading and facing within 40/256 of the line to the ball's
// point, and only while meeting the ball there needs at least that minimum
// speed.  Points are placed from the motion's contact point; d0 is the
// distance at which the needed speed is 2048.
TEST_F(ActContact, RunningContactFitsByPaceAndLine)
{
    mtMotionContactPoint(p, MOT_ID_PAD_SHORT_PASS, 0, 0, 0);
    const float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    const int32_t travel = motDistanceToFrame(p, MOT_ID_PAD_SHORT_PASS, 0.0f,
                                              float(2 * motGetClip(MOT_ID_PAD_SHORT_PASS)->keyFrame), 1.0f);
    const float d0 = 2048.0f * float(travel) / (gameSettings.speedDivisor * 256.0f);
    const struct {
        const char *name;
        int32_t speed, aim, facing, heading;
        float dx, dz;
        int32_t fits;
    } rows[] = {
        {"straight on", 3000, 0, 0, 0, 3000.0f, 0.0f, 1},
        {"below 2048", 2047, 0, 0, 0, 3000.0f, 0.0f, 0},
        {"aim 48 off", 3000, 48 * 256, 0, 0, 3000.0f, 0.0f, 1},
        {"aim 49 off", 3000, 49 * 256, 0, 0, 3000.0f, 0.0f, 0},
        {"heading 49 off the facing", 3000, 0, 0, 49 * 256, 3000.0f, 0.0f, 0},
        {"point 45 off", 3000, 0, 0, 0, 1000.0f, 2000.0f, 0},
        {"facing 45 off the point", 3000, 45 * 256, 45 * 256, 0, 3000.0f, 0.0f, 0},
        {"just far enough", 3000, 0, 0, 0, 1.1f * d0, 0.0f, 1},
        {"too near to need the pace", 3000, 0, 0, 0, 0.9f * d0, 0.0f, 0},
    };
    for (const auto &r : rows) {
        path([&](int, float &x, float &y, float &z) { x = cx + r.dx; y = -28.0f; z = cz + r.dz; }, 0, 0x8000);
        p->speed = r.speed;
        p->facing = static_cast<uint16_t>(r.facing);
        p->heading = static_cast<uint16_t>(r.heading);
        EXPECT_EQ(actRunningContactFits(p, MOT_ID_PAD_SHORT_PASS, 0, static_cast<uint16_t>(r.aim), 0, 10, 1.0f),
                  r.fits)
            << r.name;
    }
}

// Who gets to the ball's point first: the other side's keeper with a margin
// of 0x4000 over the radius, an opponent at the point, one standing in the
// player's line to it, and one farther from the ball whose run reaches the
// point in time unless he is turned toward the player, who is nearer.
TEST_F(ActContact, OpponentsAndKeeperContestTheBallPoint)
{
    static const struct {
        const char *name;
        int id;
        float x, z, vz;
        bool facesPlayer;
        int32_t contested;
    } rows[] = {
        {"keeper inside radius plus margin", 12, 400.0f, 225.0f, 0.0f, false, 1},
        {"keeper outside it", 12, 400.0f, 235.0f, 0.0f, false, 0},
        {"opponent at the point", 20, 400.0f, 180.0f, 0.0f, false, 1},
        {"opponent in the player's line", 20, 250.0f, 20.0f, 0.0f, false, 1},
        {"runs onto the point", 20, 400.0f, 1100.0f, -100.0f, false, 1},
        {"turned toward the nearer player", 20, 400.0f, 1100.0f, -100.0f, true, 0},
    };
    for (const auto &r : rows) {
        SetUp();
        path([](int, float &x, float &y, float &z) { x = 400.0f; y = -28.0f; z = 0.0f; }, 0, 0);
        PlayerObject *q = standAt(r.id, r.x, r.z);
        q->velX = 0.0f;
        q->velZ = r.vz;
        q->heading = uint16_t(mtAngleTo(r.x, r.z, 0.0f, 0.0f) + (r.facesPlayer ? 0 : 0x8000));
        look();
        EXPECT_EQ(actBallPointContested(p, 10, 0x9000), r.contested) << r.name;
    }
}

}  // namespace

namespace {

TEST_F(ActContact, ApproachStepAndModeRows)
{
    // A ball straight at him: there 8 frames before the reach frame.
    path([](int f, float &x, float &y, float &z) { x = 2000.0f - 20.0f * (f + 1); y = -28.0f; z = 0.0f; }, 5120,
         0x8000);
    ballObject.direction = 0x8000;
    look();
    float sf = gameSettings.speedDivisor;
    EXPECT_EQ(actApproachSpeed(p, 1000, 40), int32_t(1000.0f * sf / 32.0f));
    EXPECT_EQ(actApproachSpeed(p, 1000, 5), int32_t(1000.0f * sf));
    ballObject.direction = 0;
    EXPECT_EQ(actApproachSpeed(p, 1000, 40), int32_t(1000.0f * sf / 40.0f));
    ballObject.direction = 0x8000;

    // The sideways step at o = 48 from standing: 288, side-on at once.
    PlayerObject *s = standAt(6, -3000.0f, 0.0f);
    motStart(s->motion.get(), MOT_ID_REST, 0.0f);
    s->facing = s->heading = 0;
    actStepMove(s, 48 * 256, 0);
    EXPECT_EQ(s->motion->motionId, 288);
    EXPECT_EQ(s->facing, uint16_t(48 * 256 - 16384));
    // 287 playing with o = 50 stays in 287; the backward step 284 holds
    // down to o = 108.
    const struct {
        uint16_t playing;
        int32_t  o;
        uint16_t step;
    } steps[] = {{MOT_ID_SHUFFLE_FORWARD, 50, 287}, {MOT_ID_SHUFFLE_BACK, 108, 284}, {MOT_ID_SHUFFLE_BACK, 107, 285}};
    for (const auto &c : steps) {
        motStart(s->motion.get(), c.playing, 0.0f);
        actStepMove(s, c.o * 256, 0);
        EXPECT_EQ(s->motion->motionId, c.step) << c.playing << " o " << c.o;
    }

    // The locomotion mode holds for the 3 frames after a decision.
    path([](int f, float &x, float &y, float &z) { x = 600.0f + 5.0f * (f + 1); y = -28.0f; z = 0.0f; }, 1280, 0);
    ballObject.direction = 0;
    look();
    p->runGait = 255;
    p->runGaitFrames = 0;
    p->act.steerDir = 0;
    actApproachBall(p, 0);
    uint16_t decided = p->runGait;
    ASSERT_NE(decided, 255);
    ASSERT_EQ(p->runGaitFrames, 4);
    for (int k = 0; k < 3; k++) {
        p->runGaitFrames--;   // the dispatcher's countdown
        p->runGait = uint16_t(decided == 2 ? 3 : 2);
        uint16_t kept = p->runGait;
        actApproachBall(p, 0);
        EXPECT_EQ(p->runGait, kept) << k;
    }
    p->runGaitFrames--;
    EXPECT_EQ(p->runGaitFrames, 0);
}

}  // namespace

namespace {

TEST_F(ActContact, FitTestStandingAndTooFast)
{
    // Standing, the ball still in front of him: the still-player rule
    // decides (waiting a frame needs no faster run), and motion 740 is never
    // taken there.
    path([](int, float &x, float &y, float &z) { x = 300.0f; y = -28.0f; z = 0.0f; }, 0, 0x8000);
    ballObject.direction = 0x8000;
    look();
    p->speed = 0;
    EXPECT_EQ(actContactMotionFits(p, MOT_ID_PAD_SHORT_PASS, 0, 0, 0, 0, 20, 16, 1.0f, 2), 1);
    EXPECT_EQ(actContactMotionFits(p, 740, 0, 0, 0, 0, 20, 16, 1.0f, 2), 0);
    // Far faster than the contact needs: refused, and two frames of the kept
    // input are replayed so the choice is tried again.
    p->inputReplayFrames = 0;
    EXPECT_EQ(actContactMotionFits(p, MOT_ID_PAD_SHORT_PASS, 0, 30000, 0, 0, 20, 16, 1.0f, 2), 0);
    EXPECT_EQ(p->inputReplayFrames, 2);
}

// The mirrored contact is chosen when it lies more than 16 nearer the ball;
// within 16 either way the ball's direction against the facing decides.
TEST_F(ActContact, MirrorChoiceByTheNearerContactBeyondSixteen)
{
    mtMotionContactPoint(p, 726, 0, 0, 0);
    float ax = matchState.contactPointX, az = matchState.contactPointZ;
    mtMotionContactPoint(p, 726, 0, 0, 1);
    float bx = matchState.contactPointX, bz = matchState.contactPointZ;
    float d = std::sqrt((bx - ax) * (bx - ax) + (bz - az) * (bz - az));
    ASSERT_GT(d, 20.0f);
    const struct {
        int32_t  gap;     // plain distance minus mirrored distance
        uint16_t ballDir; // 0x4000 lies to the positive side of facing 0
        int32_t  mirror;
    } cases[] = {
        {16, 0x4000, 1}, {16, 0xc000, 0}, {-16, 0x4000, 1}, {-16, 0xc000, 0},
        {17, 0xc000, 1}, {-17, 0x4000, 0},
    };
    for (const auto &c : cases) {
        // A point 200.5 from the nearer contact and 200.5 + |gap| from the
        // other (the circles' crossing).
        float r1 = 200.5f + static_cast<float>(c.gap > 0 ? c.gap : 0);
        float r2 = 200.5f + static_cast<float>(c.gap < 0 ? -c.gap : 0);
        float along = (r1 * r1 - r2 * r2 + d * d) / (2.0f * d);
        float h = std::sqrt(r1 * r1 - along * along);
        float ux = (bx - ax) / d, uz = (bz - az) / d;
        float x = ax + along * ux - h * uz, z = az + along * uz + h * ux;
        path([=](int, float &px, float &py, float &pz) { px = x; py = -28.0f; pz = z; }, 0, c.ballDir);
        ballObject.direction = c.ballDir;
        EXPECT_EQ(actMotionMirrorCloser(p, 726, 0, 0, 20), c.mirror) << c.gap << " " << c.ballDir;
        EXPECT_EQ(matchState.contactDistSq, static_cast<uint32_t>(c.gap < 0 ? -c.gap : c.gap)) << c.gap;
    }
}

// The moving form measures from the contact points carried w frames on by
// the player's velocity: a ball waiting where the mirrored contact will be
// takes the mirrored motion, one where the plain contact will be the plain
// one, whichever side the ball's direction lies on.
TEST_F(ActContact, MovingMirrorChoiceCarriesTheContactsByTheVelocity)
{
    const int32_t w = 20;
    p->velX = 40.0f;
    p->velZ = 30.0f;
    for (int32_t mirror = 0; mirror < 2; mirror++) {
        mtMotionContactPoint(p, 726, 0, 0, mirror);
        float bx = matchState.contactPointX + static_cast<float>(w) * p->velX;
        float bz = matchState.contactPointZ + static_cast<float>(w) * p->velZ;
        path([=](int, float &px, float &py, float &pz) { px = bx; py = -28.0f; pz = bz; }, 0, 0);
        for (uint16_t dir : {uint16_t(0x4000), uint16_t(0xc000)}) {
            ballObject.direction = dir;
            EXPECT_EQ(actMotionMirrorCloserMoving(p, 726, 0, 0, w), mirror) << dir;
            EXPECT_GT(matchState.contactDistSq, 16u);
        }
    }
}

// A standing player whose pass-on motion (102, 115, 360, 581) lies on the
// ball's line: still refused when waiting a frame would need less speed than
// the contact now (the ball comes at him), taken when it needs as much.
TEST_F(ActContact, StillPlayersPassOnMotionsKeepTheWaitingRule)
{
    for (uint16_t m : {uint16_t(102), uint16_t(115), uint16_t(360), uint16_t(581)}) {
        for (bool coming : {false, true}) {
            SetUp();
            mtMotionContactPoint(p, m, 16, 0, 0);
            float cx = matchState.contactPointX, cz = matchState.contactPointZ;
            // The unit step along his heading (angle 0).
            float ux = 0.0f, uz = 0.0f;
            for (auto [dx, dz] : {std::pair{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}})
                if ((mtAngleTo(0.0f, 0.0f, dx, dz) & 0xffff) == 0)
                    ux = dx, uz = dz;
            ASSERT_NE(ux + uz, 0.0f);
            // Frame 20 lies 420 beyond the contact point; frame 21 only 20
            // beyond when the ball comes at him, else it stays there.
            path([=](int f, float &x, float &y, float &z) {
                float k = coming && f > 20 ? 20.0f : 420.0f;
                x = cx + ux * k;
                y = -28.0f;
                z = cz + uz * k;
            }, 0, 0x8000);
            ballObject.direction = 0x8000;
            look();
            p->speed = 0;
            EXPECT_EQ(actContactMotionFits(p, m, 0, 0, 0, 0, 20, 16, 1.0f, 2), coming ? 0 : 1) << m << " " << coming;
        }
    }
}

}  // namespace
namespace {

// A runner faster than 6400 whose contact needs little speed but lies off
// his heading (N = 32): refused when aimed along the ball's direction,
// taken when the ball comes the other way.
TEST_F(ActContact, FastRunnerOffTheLineAlongTheBall)
{
    mtMotionContactPoint(p, 785, 16, 0, 0);
    float cx = matchState.contactPointX, cz = matchState.contactPointZ;
    for (uint16_t bd : {uint16_t(0), uint16_t(0x8000)}) {
        SetUp();
        path([=](int, float &x, float &y, float &z) { x = cx + 10.0f; y = -28.0f; z = cz + 10.0f; }, 2560, bd);
        ballObject.direction = bd;
        look();
        p->speed = 7000;
        p->actState = ACT_ST_RUN_TO_TARGET;
        EXPECT_EQ(actContactMotionFits(p, 785, 0, 0, 0, 0, 20, 16, 1.0f, 2), bd == 0 ? 0 : 1) << bd;
        EXPECT_LE(matchState.planSpeed, 2048);
    }
}

// A runner at 7000 meets a still ball straight ahead of the contact point.
// The run speed the contact may need is capped at 7424 while the ball's
// direction lies within a quarter turn of his heading, at 6400 when it points
// back at him; mode 2 lifts the cap.
TEST_F(ActContact, RunningContactNeedsNoMoreThanTheCeilingOfTheBallsWay)
{
    const uint16_t m = MOT_ID_PAD_SHORT_PASS;
    const struct {
        uint16_t ballDir;
        int32_t  need;   // the run speed the ball's distance asks for
        int32_t  mode;
        int32_t  fits;
    } rows[] = {
        {0, 7350, 0, 1},      {0, 7500, 0, 0},      {0x3f00, 7350, 0, 1}, {0x4000, 6480, 0, 0},
        {0x8000, 6330, 0, 1}, {0x8000, 6480, 0, 0}, {0xc100, 6480, 0, 1}, {0, 7500, 2, 1},
        {0x8000, 6480, 2, 1},
    };
    for (const auto &r : rows) {
        SetUp();
        p->speed = 7000;
        p->actState = ACT_ST_RUN_TO_TARGET;
        mtMotionContactPoint(p, m, 16, 0, 0);
        float cx = matchState.contactPointX, cz = matchState.contactPointZ;
        int32_t dist = motDistanceToFrame(p, m, 0.0f, 16.0f, 1.0f);
        ASSERT_GT(dist, 0);
        float units = std::ceil(float(r.need) * float(dist) / (gameSettings.speedDivisor * 256.0f)) + 1.0f;
        path([=](int, float &x, float &y, float &z) { x = cx + units; y = -28.0f; z = cz; }, 0, r.ballDir);
        ballObject.direction = r.ballDir;
        ballObject.speed = 0;
        look();
        EXPECT_EQ(actContactMotionFits(p, m, 0, p->speed, 0, 0, 20, 16, 1.0f, r.mode), r.fits)
            << r.ballDir << " " << r.need << " " << r.mode;
        EXPECT_GE(matchState.planSpeed, r.need) << r.need;
        EXPECT_LT(matchState.planSpeed, r.need + 40) << r.need;
    }
}

}  // namespace

namespace {

// An owner standing still holds the approach (no locomotion decided) while
// the ball 8 frames ahead (entry 7) is above his head mark h(420); the ball
// is high at that entry only, so reading a frame too far runs on.
TEST_F(ActContact, StillOwnerWaitsUnderAHighBallEightFramesAhead)
{
    for (bool high : {true, false}) {
        path([=](int f, float &x, float &y, float &z) {
            x = 1500.0f;
            y = high && f == 7 ? -900.0f : -28.0f;
            z = 0.0f;
        }, 0, 0);
        look();
        matchState.ballOwnerId = p->id;
        p->speed = 0;
        motStart(p->motion.get(), MOT_ID_REST, 0.0f);
        p->runGait = 255;
        p->runGaitFrames = 0;
        actReachPlanOf(p)->ownPoint[0] = 32767.0f;
        int32_t res = actApproachBall(p, 0);
        if (high) {
            EXPECT_EQ(res, 0);
            EXPECT_EQ(p->runGaitFrames, 0) << "the approach held";
        } else {
            EXPECT_NE(p->runGaitFrames, 0) << "the approach ran on";
        }
    }
}

// A finished stop motion 601 gives way to motion 0 and the approach runs on
// in the same frame: the locomotion mode is decided.
TEST_F(ActContact, FinishedStopMotionLetsTheApproachRunOn)
{
    path([](int f, float &x, float &y, float &z) { x = 1500.0f - 5.0f * (f + 1); y = -28.0f; z = 0.0f; }, 1280,
         0x8000);
    ballObject.direction = 0x8000;
    look();
    motStart(p->motion.get(), MOT_ID_STOP, 0.0f);
    p->motion->frameNo = MOT_FRAME_ENDED;
    p->runGait = 255;
    p->runGaitFrames = 0;
    actReachPlanOf(p)->ownPoint[0] = 32767.0f;   // no earlier point: the fresh plan is taken
    EXPECT_EQ(actApproachBall(p, 0), 0);
    EXPECT_NE(p->motion->motionId, 601);
    EXPECT_NE(p->runGaitFrames, 0);
}

// The run-with-ball motion 847 turns the approacher toward the ball and
// holds the approach only before its sync window (twice its start byte, 20
// here); from there the approach runs on and decides the locomotion mode.
TEST_F(ActContact, RunWithBallMotionHoldsTheApproachOnlyBeforeItsSyncWindow)
{
    for (float time : {16.0f, 24.0f, 36.0f}) {
        path([](int, float &x, float &y, float &z) { x = 1500.0f; y = -28.0f; z = 1500.0f; }, 0, 0);
        look();
        p->facing = p->heading = p->act.steerDir = 0;
        motStart(p->motion.get(), MOT_ID_RUN_WITH_BALL, 0.0f);
        p->motion->record.syncStart = 10;
        p->motion->time = time;
        p->runGait = 255;
        p->runGaitFrames = 0;
        actReachPlanOf(p)->ownPoint[0] = 32767.0f;
        int32_t res = actApproachBall(p, 0);
        if (time < 20.0f) {
            EXPECT_EQ(res, 0);
            EXPECT_EQ(p->facing, 0x10000 - 512) << "512 toward the ball at angle -0x2000";
            EXPECT_EQ(p->heading, p->facing);
            EXPECT_EQ(p->act.steerDir, p->facing);
            EXPECT_EQ(p->runGaitFrames, 0) << "the approach held";
        } else {
            EXPECT_NE(p->runGaitFrames, 0) << "time " << time;
        }
    }
}

}  // namespace

namespace {

// The catch-up run: a runner close behind a ball running away from him
// takes its pace (at most 11/10 of the ball's speed) when his state's rule
// allows it, and failing that whenever the ball passes above his head.  The
// pace shows in the locomotion mode: the ball's pace gives the plain run
// (2), the speed needed to get there first the run to the ball point (0).
TEST_F(ActContact, CatchUpRunByTheStatesRuleOrAHighBall)
{
    const struct {
        const char *name;
        bool        owner;
        float       y;       // the ball's height (negative is up): -345 passes above
                             // his head (-339 for his 148 cm) within his reach (-349)
        bool        catchUp;
    } rows[] = {
        {"pass, owner, low ball", true, -28.0f, true},
        {"pass, not the owner, high ball", false, -345.0f, true},
        {"pass, not the owner, low ball", false, -28.0f, false},
    };
    for (const auto &r : rows) {
        SetUp();
        rollAlongX(200.0f, 1.0f, 2000, 0, r.y);
        matchState.ballOwnerId = r.owner ? p->id : 0;
        approachFromSprint(7000, 0);
        EXPECT_EQ(p->runGait, r.catchUp ? 2 : 0) << r.name;
    }
}

}  // namespace

namespace {

// The catch-up run's margin: the runner's distance to the ball's frame-4
// point may be at most (his speed - the ball's) / 128 + 256, here 266 at
// 3300 behind a ball at 2000.  The root counts with its fraction: 10 units
// to the side of the line the point lies 266.19 away, beyond the margin.
TEST_F(ActContact, CatchUpRunMarginComparesTheWholeRoot)
{
    const struct {
        float z;
        bool  catchUp;
    } rows[] = {{0.0f, true}, {10.0f, false}};
    for (const auto &r : rows) {
        SetUp();
        const float v = 2000.0f / gameSettings.speedDivisor;
        path([=](int f, float &x, float &y, float &z) { x = 266.0f + v * float(f - 4); y = -28.0f; z = r.z; },
             2000, 0);
        ballObject.direction = 0;
        ballObject.speed = 2000;
        look();
        matchState.ballOwnerId = p->id;
        approachFromSprint(3300, 0);
        EXPECT_EQ(p->runGait, r.catchUp ? 2 : 0) << "z " << r.z;
    }
}

}  // namespace

namespace {

// The locomotion mode's near case: early in a touch (touchCount below 16) a
// player who does not own the ball meets a slow low ball in the plain run
// for 8 frames; from touch 16 on the far case decides, for 4 frames.
TEST_F(ActContact, EarlyInATouchTheNearCaseHoldsEightFrames)
{
    for (int32_t touch : {15, 16}) {
        SetUp();
        rollAlongX(1500.0f, 1.0f, 2000, 0);
        matchState.ballOwnerId = 0;
        matchState.touchCount = touch;
        approachFromSprint(7000, 0);
        EXPECT_EQ(p->runGaitFrames, touch < 16 ? 8 : 4) << touch;
    }
}

}  // namespace

namespace {

// The shadow run facing a near opponent: 80/256 or more off the facing he
// is marked sideways (850 while the run keeps within 64 of him); nearer the
// facing the marking run goes across (853 toward his side).  The rows at 80
// and 79 lie half a 256th inside their band.
TEST_F(ActContact, ShadowRunMarksByTheOpponentsAngle)
{
    for (int32_t at : {82 * 256, 80 * 256 + 128, 79 * 256 + 128, 76 * 256}) {
        const int32_t e = at / 256;
        SetUp();
        ballObject.contactKind = 0;
        matchState.ballOwnerId = 0;
        PlayerObject *q = standAt(14, 0.0f, 0.0f);
        q->posX = static_cast<float>(mtCosMul(at, 200));
        q->posZ = static_cast<float>(mtSinMul(at, 200));
        q->velX = q->velZ = 0.0f;
        matchState.sideChasers[1][0] = 14;
        p->speed = 3000;
        p->turningFrames = 0;
        motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
        actShadowRunStep(p, at / 2, 0, 3000, 200);
        EXPECT_EQ(p->motion->motionId, e >= 80 ? 850 : 853) << e;
    }
}

}  // namespace

namespace {

// The shadow run with the opponent straight ahead: close to the end of the
// run (distLeft below 64) and nearer than 160 units he is marked closely
// (613, slowing toward 2048); at 160 he brakes or runs instead.  300 units
// away with 300 to run he jockeys (849) once he faces the wanted facing
// within 16/256, and runs before that.
TEST_F(ActContact, ShadowRunStraightAheadByDistance)
{
    const struct {
        float qx;
        int32_t distLeft;
        uint16_t facing;
        uint16_t motion;
        bool is;   // the motion is (or is not) the one started
    } rows[] = {{40.0f, 30, 0, 613, true},     {159.0f, 30, 0, 613, true},  {160.0f, 30, 0, 613, false},
                {300.0f, 300, 0, 849, true},  {300.0f, 300, 15 * 256, 849, true},
                {300.0f, 300, 16 * 256, 849, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.qx << " distLeft " << r.distLeft << " facing " << r.facing);
        SetUp();
        ballObject.contactKind = 0;
        matchState.ballOwnerId = 0;
        PlayerObject *q = standAt(14, r.qx, 0.0f);
        q->velX = q->velZ = 0.0f;
        matchState.sideChasers[1][0] = 14;
        p->facing = r.facing;
        p->speed = 3000;
        p->turningFrames = 0;
        motStart(p->motion.get(), MOT_ID_LAST_STRIDES, 0.0f);
        actShadowRunStep(p, 0, 0, 3000, r.distLeft);
        EXPECT_EQ(p->motion->motionId == r.motion, r.is) << p->motion->motionId;
        if (r.motion == 613 && r.is) {
            EXPECT_LT(p->speed, 3000) << "slowing toward 2048";
        }
    }
}

// The turn-back stop: a fast ball coming straight at a player off his
// facing, met (by his stored plan) within the stop radius of 64, stops him
// facing it, and no locomotion mode is decided; one unit farther he runs on.
TEST_F(ActContact, TurnBackStopWithinTheStopRadius)
{
    for (float x0 : {64.5f, 65.5f}) {
        SetUp();
        rollAlongX(300.0f, 0.0f, 4096, 0x8000);
        matchState.ballOwnerId = 0;
        planToMeetAt(12, x0, 0.0f);
        approachFromSprint(0, 0);
        bool stopped = x0 < 65.0f;
        EXPECT_EQ(p->runGaitFrames == 0, stopped) << x0;
        EXPECT_EQ(p->motion->motionId == MOT_ID_REST, stopped) << x0;
    }
}

}  // namespace

namespace {

// The stop at the meeting point: a ball crossing well off his facing gives
// the stop margin 48, so a standing player 44 units from his point stops
// there and no locomotion mode is decided; 49 units away he runs on.
TEST_F(ActContact, StopAtThePointWithinTheMarginOfACrossingBall)
{
    for (float x0 : {44.5f, 49.5f}) {
        SetUp();
        const float v = 2000.0f / gameSettings.speedDivisor;
        const uint16_t dir = static_cast<uint16_t>(mtAngleTo(300.0f, 300.0f, 300.0f, -300.0f));
        path([=](int f, float &x, float &y, float &z) { x = 300.0f; y = -28.0f; z = 300.0f - v * float(f); }, 2000,
             dir);
        ballObject.direction = dir;
        ballObject.speed = 2000;
        look();
        matchState.ballOwnerId = 0;
        planToMeetAt(20, x0, 0.0f);
        p->facing = p->heading = 0;
        approachFromSprint(0, 0);
        bool stopped = x0 < 45.0f;
        EXPECT_EQ(p->runGaitFrames == 0, stopped) << x0;
    }
}

}  // namespace

namespace {

// A meeting point behind his steering keeps the run on his heading; when the
// point and the ball's direction then lie on different sides of the heading,
// the point moves onto the heading line and he faces along it (the facing
// stays off the ball's line, so the mode is not forced to the turning run 4).
// With both on one side he faces the ball behind him: mode 4.
TEST_F(ActContact, MeetingPointOnTheHeadingLineBySidesOfTheRealPoint)
{
    for (float pz : {-60.0f, 60.0f}) {
        SetUp();
        const float v = 3000.0f / gameSettings.speedDivisor;
        // The ball runs 8-16/256 off his heading toward +z.
        const uint16_t dir = static_cast<uint16_t>(mtAngleTo(0.0f, 0.0f, 960.0f, 280.0f));
        ASSERT_GE(mtAngleDiff8(dir, 0), 8);
        ASSERT_LE(mtAngleDiff8(dir, 0), 16);
        path([=](int f, float &x, float &y, float &z) {
            x = -300.0f + v * float(f) * 0.96f;
            y = -28.0f;
            z = -60.0f + v * float(f) * 0.28f;
        }, 3000, dir);
        ballObject.direction = dir;
        ballObject.speed = 3000;
        look();
        matchState.ballOwnerId = 0;
        planToMeetAt(20, 400.0f, pz);
        p->facing = p->heading = 0;
        approachFromSprint(3000, 0x8000);
        EXPECT_EQ(p->runGait == 4, pz > 0.0f) << pz << " gait " << p->runGait;
    }
}

}  // namespace

namespace {

// The locomotion mode of the far case, decided from a stored plan 20 frames
// ahead on a ball rolling away along his run: a needed speed above
// 6656 - 12 x tiredness takes the run to the ball point (0), just below it
// the plain run (2).  Every frame after that, facing a ball that comes at him
// with the run 56/256 or more off his steering forces the turning run (4);
// steering along the run leaves the decided mode.
TEST_F(ActContact, FarCaseModeBySpeedAndTheTurningRunBySteering)
{
    const struct {
        const char *name;
        int32_t     need;   // the needed speed the plan's distance gives
        uint16_t    ballDir, steer;
        uint16_t    gait;
    } rows[] = {
        {"just below the run to the point", 6630, 0, 0, 2},
        {"just above it", 6660, 0, 0, 0},
        {"ball at him, steering along the run", 6660, 0x8000, 0, 0},
        {"ball at him, steering 64/256 off the run", 6660, 0x8000, 0x4000, 4},
    };
    for (const auto &r : rows) {
        SetUp();
        // 20 frames, or 12 when the ball comes toward him (he aims to be there 8 early).
        const int32_t n = r.ballDir == 0 ? 20 : 12;
        const float x0 = std::ceil(float(r.need) * float(n) / gameSettings.speedDivisor);
        rollAlongX(r.ballDir == 0 ? 1500.0f : 3000.0f, 0.0f, 3000, r.ballDir);
        matchState.ballOwnerId = 0;
        planToMeetAt(20, x0, 0.0f);
        approachFromSprint(7000, r.steer);
        const int32_t S = actApproachSpeed(p, int32_t(x0), 20);
        ASSERT_GE(S, r.need) << r.name;
        ASSERT_LT(S, r.need + 24) << r.name;
        EXPECT_EQ(p->runGait, r.gait) << r.name;
    }
}

}  // namespace
