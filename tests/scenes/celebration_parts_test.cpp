// The celebration's shared operations on a set-up match: the team-mates'
// chase codes and targets, the steering fall-back, leaving the queue, the
// way home, and the conceding side's targets, keeper turn and idle wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "prg/ai/ai_scratch.h"
#include "prg/match/move/act_reach.h"
#include "prg/match/present/look.h"
#include "prg/match/ball/ball.h"
#include "prg/match/ball/points.h"
#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/clock.h"
#include "prg/match/core/records.h"
#include "prg/scenes/celebration/celeb_follow.h"
#include "prg/scenes/celebration/celeb_local.h"
#include "prg/scenes/celebration/losers_local.h"
#include "prg/scenes/celebration/perform.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/scenes/phases.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class CelebParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        runnerActorsShow();
        std::memset(&phsRecords.celebState, 0, sizeof phsRecords.celebState);
        std::memset(&phsRecords.celebPath, 0, sizeof phsRecords.celebPath);
        std::memset(&phsRecords.celebClock, 0, sizeof phsRecords.celebClock);
        matchState.kickerId = 10;
        matchState.ownGoal = 0;
        matchState.goldenGoalFlag = 0;
        // Everybody far apart along the far touchline, the scorer at the centre.
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            place(id, -12000.0f + 1000.0f * float(id), 8000.0f);
        place(10, 0.0f, 0.0f);
        motPlayers[10].actState = ACT_ST_CELEBRATION;
        motPlayers[10].actSub = 208;
        phsActorGet(10)->work->goPhase = 2;
    }
    static void place(int id, float x, float z)
    {
        PlayerObject &p = motPlayers[id];
        p.posX = x;
        p.posZ = z;
        p.velX = p.velZ = 0.0f;
        p.facing = p.heading = p.targetFacing = 0;
        p.speed = 0;
    }
    static void perceive()
    {
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            actPerceptionRefresh(&motPlayers[id], 1);
    }
    static SceneActor *actor(int id) { return phsActorGet(id); }
    // The pair pose under way with its camera hint 3 and a fresh pair work
    // of two slots.
    static CelebWork2 &pairPoseTwoSlots()
    {
        phsRecords.celebState.kind = PHS_CELEB_KIND_PAIR_POSE;
        phsRecords.celebState.camHint = 3;
        CelebWork2 &pr = phsRecords.celebWork2;
        pr = CelebWork2{};
        pr.slotCount = 2;
        return pr;
    }
    // Player 9 from the centre goes toward (x, 0) for a second in movement
    // kind `kind`, then is handed movement kind 0 (the chase code's reset).
    static SceneActor *goThenKindZero(uint8_t kind, float x)
    {
        SceneActor *a = actor(9);
        place(9, 0.0f, 0.0f);
        perceive();
        phsCelebBehaviourSet(a, kind, 0, 0, 0, 0);
        for (int f = 0; f < gameSettings.frameRate; f++) {
            phsCelebGoTo(a, x, 0.0f);
            mtPlayerMoveStep(a->player);
        }
        a->work->goMoveKind = 0;
        return a;
    }
    // One frame of the go-to toward (x, z), the countdowns lowered as the
    // action-state dispatcher does.
    // Team-mate 9 in the run-out (sub-state 11): its motion 1208 about to
    // step from half a frame before frame f onto it, slowing (the go-to's
    // stopping phase), his target 9000 ahead.
    static SceneActor *runningOutBefore(float f)
    {
        SceneActor *a = actor(9);
        PlayerObject &p = motPlayers[9];
        place(9, 3000.0f, 0.0f);
        perceive();
        phsCelebBehaviourSet(a, 3, 0, 0, 1208, 0);
        a->work->goPhase = 5;
        MotionInstance *mi = p.motion.get();
        motStart(mi, 1208, 0.0f);
        mi->prevTime = f - 1.0f;
        mi->time = f - 0.5f;
        p.targetX = p.posX + 9000.0f;
        p.targetZ = p.posZ;
        p.actSub = 11;
        return a;
    }
    static void goStep(SceneActor *a, float x, float z)
    {
        for (uint8_t &c : a->player->countdowns)
            if (c > 0)
                c -= 1;
        phsCelebGoTo(a, x, z);
        mtPlayerMoveStep(a->player);
    }
};

TEST_F(CelebParts, FarOrBehindTeamMatesSprint)
{
    struct Case {
        float x, z;
        bool sprint;
    } cases[] = {
        {-7800.0f, 0.0f, true},    // beyond 7680
        {5200.0f, 6000.0f, true},  // beyond 7680 ahead
        {-3000.0f, 2900.0f, true}, // more than 135 degrees off his facing, beyond 3840
        {3000.0f, 2900.0f, false}, // ahead of him, beyond 3840
        {-2000.0f, 3464.0f, false}, // 120 degrees off his facing: not yet behind him
    };
    for (const Case &c : cases) {
        place(9, c.x, c.z);
        perceive();
        motPlayers[9].actSub = 0;
        uint8_t code = phsCelebChaseCode(actor(9));
        if (c.sprint)
            EXPECT_EQ(code, 7) << c.x << " " << c.z;
        else
            EXPECT_NE(code, 7) << c.x << " " << c.z;
    }
}

// The chase bands are measured on the positions as they are: half a unit
// beyond 7680 is a sprint, half a unit beyond 3840 is out of the near rule
// (which, with the scorer facing him, would give 9).
TEST_F(CelebParts, ChaseBandsMeasureTheWholeDistance)
{
    struct Case {
        float x;
        uint8_t code;
    } cases[] = {
        {7680.5f, 7},   // the nearest team-mate, rank 0, would run (8) inside 7680
        {3840.5f, 8},   // rank 0 beyond 3840; inside it he faces the scorer's way: 9
        {3839.5f, 9},
    };
    for (const Case &c : cases) {
        place(9, c.x, 0.0f);
        perceive();
        motPlayers[9].actSub = 0;
        EXPECT_EQ(phsCelebChaseCode(actor(9)), c.code) << c.x;
    }
}

// Beyond 3840 and ahead of the scorer a new chaser's code comes from his
// rank among the scorer's team-mates: up to count + 1 (here 1) every third
// rank from 1 sprints, beyond it every third from 1 jogs (9), the others run.
TEST_F(CelebParts, ChaseCodeByRankAmongTheNearerTeamMates)
{
    struct Case {
        int nearer;
        uint8_t code;
    } cases[] = {{0, 8}, {1, 7}, {2, 8}, {4, 9}, {5, 8}};
    for (const Case &c : cases) {
        SetUp();
        for (int k = 0; k < c.nearer; k++)
            place(2 + k, 0.0f, -1000.0f - 200.0f * float(k));
        place(9, 5000.0f, 0.0f);
        perceive();
        motPlayers[9].actSub = 0;
        EXPECT_EQ(phsCelebChaseCode(actor(9)), c.code) << c.nearer;
    }
}

TEST_F(CelebParts, ChaseTargetsStayOnThePitch)
{
    motPlayers[10].actState = ACT_ST_STAND;   // the scorer not yet celebrating: 512 beyond him
    for (float sx : {13400.0f, -13400.0f})
        for (float sz : {8700.0f, -8700.0f}) {
            place(10, sx, sz);
            place(9, sx * 0.5f, sz * 0.5f);
            perceive();
            phsCelebChaseTarget(actor(9));
            EXPECT_LE(std::fabs(motPlayers[9].targetX), 13209.0f);
            EXPECT_LE(std::fabs(motPlayers[9].targetZ), 8473.0f);
        }
}

TEST_F(CelebParts, EverySectorBlockedFallsBackToTheFacing)
{
    SceneActor *a = actor(10);
    motPlayers[10].facing = 0x3000;
    motPlayers[10].heading = 0x9000;
    std::memset(aiScratch.directionDanger, 20, sizeof aiScratch.directionDanger);
    uint16_t h = phsCelebSteerHeading(a, 1, 5, aiScratch.dirOrder[0]);
    EXPECT_EQ(h, 0x3000);
    EXPECT_EQ(motPlayers[10].heading, 0x3000);
    // One free sector is taken at once when the present one is closed.
    aiScratch.directionDanger[2] = 0;
    h = phsCelebSteerHeading(a, 1, 8, aiScratch.dirOrder[0]);
    EXPECT_EQ(h, 2 * 0x2000);
}

TEST_F(CelebParts, QueuedPlayersDoNotBlockOneWithoutAPlace)
{
    // Team-mate 9 runs straight at the scorer's path, queued or not.
    place(9, 600.0f, 0.0f);
    motPlayers[9].velX = -20.0f;
    perceive();
    phsCelebScorerGeometryUpdate(actor(9));
    actor(9)->work->scorerBearingOff = 0x8000;
    actor(10)->work->queueSlot = 0;
    actor(9)->work->queueSlot = 2;
    phsCelebSectorBlocks(actor(10));
    for (int s = 0; s < 8; s++)
        EXPECT_EQ(aiScratch.directionDanger[s], 0) << s;
    actor(10)->work->queueSlot = 255;   // left the queue: queued players count again
    phsCelebSectorBlocks(actor(10));
    EXPECT_GT(aiScratch.directionDanger[0], 0);
}

TEST_F(CelebParts, LeavingTheQueueMovesTheNextUp)
{
    CelebPath &pa = phsRecords.celebPath;
    pa.count = 3;
    pa.queue[0] = 5;
    pa.queue[1] = 6;
    pa.queueCount = 2;
    actor(5)->work->queueSlot = 1;
    actor(6)->work->queueSlot = 2;
    motPlayers[5].actSub = 42;
    motPlayers[6].actSub = 44;
    phsCelebQueueLeave(actor(5));
    EXPECT_EQ(pa.queue[0], 6);
    EXPECT_EQ(pa.queue[1], 0);
    EXPECT_EQ(pa.queueCount, 1);
    EXPECT_EQ(actor(6)->work->queueSlot, 1);
    EXPECT_EQ(motPlayers[6].actSub, 42);
    EXPECT_EQ(motPlayers[5].actSub, 143);
    EXPECT_EQ(actor(5)->work->queueSlot, 255);
}

TEST_F(CelebParts, WayHomeStopsOnlyOnTheHomeHalfAndAFarWalkerJogsLate)
{
    // The keeper's home spot is his goal (the shape of the outfield comes
    // with the kick-off).
    float hx, hz;
    phsCelebHomeSpot(actor(1), &hx, &hz);
    ASSERT_NE(hx, 0.0f);
    for (float sign : {1.0f, -1.0f}) {
        place(1, sign * (hx < 0.0f ? -1.0f : 1.0f) * 6000.0f, 0.0f);
        motPlayers[1].actState = ACT_ST_CELEBRATION;
        motPlayers[1].actSub = 146;
        phsCelebHomeSpot(actor(1), &motPlayers[1].targetX, &motPlayers[1].targetZ);
        phsCelebBehaviourSet(actor(1), 2, 0, 0, 0, 0);
        phsCelebReturnRun(actor(1));
        EXPECT_EQ(actor(1)->work->goStopMotion, sign > 0.0f ? 1 : 0) << sign;
    }

    // A walker more than 7680 from home keeps walking for 2 x the frame rate.
    const int fps = gameSettings.frameRate;
    place(1, hx < 0.0f ? 12000.0f : -12000.0f, 0.0f);
    motPlayers[1].facing = motPlayers[1].heading = hx < 0.0f ? 0x8000 : 0;   // facing home
    perceive();
    motPlayers[1].actSub = 146;
    phsCelebHomeSpot(actor(1), &motPlayers[1].targetX, &motPlayers[1].targetZ);
    phsCelebBehaviourSet(actor(1), 1, 0, 0, 0, 0);
    int jogAt = -1;
    for (int f = 0; f < 3 * fps && jogAt < 0; f++) {
        phsCelebReturnRun(actor(1));
        if (actor(1)->work->goMoveKind != 1)
            jogAt = f;
    }
    EXPECT_GT(jogAt, 2 * fps);
    EXPECT_LE(jogAt, 2 * fps + 3);
}

// The mirror flag of the turn-aways: 1 while the scorer's bearing lies at
// most a half turn on the positive side of the facing, a half turn included.
TEST_F(CelebParts, SideOfScorerByTheBearingLessTheFacing)
{
    SceneActor *a = actor(9);
    PlayerObject &p = motPlayers[9];
    place(9, 2000.0f, -3000.0f);
    perceive();
    uint16_t toScorer = p.playerAngle[10];
    struct Case {
        uint16_t off;
        int32_t side;
    } cases[] = {{0x0000, 1}, {0x4000, 1}, {0x8000, 1}, {0x8001, 0}, {0xc000, 0}};
    for (const Case &c : cases) {
        p.facing = uint16_t(toScorer - c.off);
        EXPECT_EQ(phsCelebSideOfScorer(a), c.side) << c.off;
    }
}

// A runner on the way home keeps up with the scorer: from 1024 away he
// steps his movement kind up while his pace is below the scorer's or he is
// more than 4096 wider in x; kind 4 stays; within 1024 he jogs (kind 2).
TEST_F(CelebParts, WayHomeRunnerStepsUpBehindTheScorersPace)
{
    struct Case {
        float x, z;
        uint8_t kind, scorerKind, after;
    } cases[] = {
        {3000.0f, -5000.0f, 2, 3, 3},   // slower than the scorer
        {3000.0f, -5000.0f, 3, 2, 3},   // faster, not wide
        {5000.0f, -5000.0f, 3, 2, 4},   // faster but more than 4096 wider
        {4000.0f, -5000.0f, 3, 2, 3},   // 4000 wide: not beyond 4096
        {3000.0f, -5000.0f, 4, 5, 4},   // kind 4 stays
        {500.0f, -500.0f, 4, 5, 2},     // the scorer within 1024
    };
    for (const Case &c : cases) {
        SetUp();
        SceneActor *a = actor(9);
        PlayerObject &p = motPlayers[9];
        place(9, c.x, c.z);
        perceive();
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 146;
        p.targetX = -c.x;
        p.targetZ = 8000.0f;
        phsCelebBehaviourSet(a, c.kind, 0, 0, 0, 0);
        a->work->goPhase = 2;
        phsCelebBehaviourSet(actor(10), c.scorerKind, 0, 0, 0, 0);
        phsCelebReturnRun(a);
        ASSERT_EQ(p.actSub, 146) << c.x;
        EXPECT_EQ(a->work->goMoveKind, c.after) << c.x << " kind " << int(c.kind);
    }
}

TEST_F(CelebParts, ConcedingTargetsKeeperTurnAndIdleWait)
{
    // After a golden goal every reaction target is the touchline point.
    matchState.goldenGoalFlag = 1;
    for (int id : {13, 16, 12}) {
        phsCelebLoserTarget(actor(id));
        EXPECT_EQ(motPlayers[id].targetX, 0.0f);
        EXPECT_EQ(motPlayers[id].targetZ, 8729.0f);
    }
    matchState.goldenGoalFlag = 0;

    // A player in his own goal mouth heading for the centre is pulled out.
    for (float x : {13000.0f, -13000.0f}) {
        place(15, x, 300.0f);
        motPlayers[15].targetX = 0.0f;
        motPlayers[15].targetZ = 0.0f;
        phsCelebLoserTargetClamp(actor(15));
        EXPECT_EQ(motPlayers[15].targetX, x > 0.0f ? 11929.0f : -11929.0f);
        EXPECT_EQ(motPlayers[15].targetZ, 300.0f);
    }

    // A keeper lying after a dive first plays a turn action.
    for (uint32_t seed = 1; seed <= 20; seed++) {
        mtRandomSeedSet(seed);
        place(12, 12000.0f, 0.0f);
        perceive();
        motPlayers[12].actState = ACT_ST_CELEBRATION;
        motPlayers[12].actSub = 138;
        phsCelebLoserHandler(actor(12));
        EXPECT_EQ(motPlayers[12].actSub, 139);
        uint16_t code = actor(12)->work->actionCode;
        EXPECT_TRUE((code >= 2 && code <= 7) || code == 12) << code;
    }

    // An idle player alone on the pitch does not walk off before 3.75 s.
    const uint32_t wait = 15u * gameSettings.frameRate / 4u;
    for (uint32_t seed = 1; seed <= 5; seed++) {
        mtRandomSeedSet(seed);
        place(16, 2000.0f, -4000.0f);
        perceive();
        motPlayers[16].actState = ACT_ST_CELEBRATION;
        motPlayers[16].actSub = 132;
        actor(16)->work->actionCode = 0;
        phsRecords.celebClock.frame = wait;
        for (int f = 0; f < 300; f++) {
            phsCelebLoserHandler(actor(16));
            ASSERT_NE(motPlayers[16].actSub, 130) << seed << " " << f;
            motPlayers[16].actSub = 132;
        }
    }
}


// A conceding keeper who stands off the pitch while the scorer is within
// 4096 waits in the turn-and-walk on his standing clip: the clip plays on
// (a finished one starts again) instead of holding its last frame, and once
// the scorer has gone he leaves the wait and walks on.
TEST_F(CelebParts, ConcedingKeeperOffThePitchWaitsStandingThenWalksOn)
{
    PlayerObject &k = motPlayers[12];
    ASSERT_EQ(k.outfield, 0);
    ASSERT_NE(k.team & 1, motPlayers[10].team & 1);
    place(12, 13800.0f, 2500.0f);   // beyond the goal line, wide of the goal mouth
    place(10, 11000.0f, 2500.0f);   // the scorer 2800 away
    k.actState = ACT_ST_CELEBRATION;
    k.actSub = 134;
    actor(12)->work->actionCode = 0;
    motStart(k.motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
    float last = -1.0f;
    int restarts = 0;
    for (int f = 0; f < 13 * 60; f++) {
        perceive();
        phsCelebLoserHandler(actor(12));
        ASSERT_EQ(k.actSub, 134) << f;
        ASSERT_EQ(k.motion->motionId, 1161) << f;
        ASSERT_NE(k.motion->time, last) << "clip held at frame " << last << " (" << f << ")";
        restarts += k.motion->time < last;
        last = k.motion->time;
    }
    EXPECT_GT(restarts, 0);

    place(10, -6000.0f, 0.0f);   // the scorer away
    bool walks = false;
    for (int f = 0; f < 300 && !walks; f++) {
        perceive();
        phsCelebLoserHandler(actor(12));
        walks = k.actSub == 130 || k.motion->motionId == MOT_ID_WALK;
    }
    EXPECT_TRUE(walks);
}

// A conceding walker in his goal mouth who has walked past his target, and
// so faces the goal, turns at the walk's turn-step cue (action 131): the
// goal-mouth rule's own turn (action 129) has no cue in the walk, and
// waiting for it would walk him on into the goal.
TEST_F(CelebParts, ConcedingWalkerFacingHisGoalTurnsBeforeTheLine)
{
    for (uint32_t seed = 1; seed <= 3; seed++) {
        mtRandomSeedSet(seed);
        place(16, 12720.0f, 300.0f);
        PlayerObject &p = motPlayers[16];
        p.targetX = 11929.0f;
        p.targetZ = 300.0f;
        perceive();
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 130;
        p.moveStep = 128;
        p.speed = 1792;
        motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
        actor(16)->work->actionCode = 0;
        actor(16)->work->queueSlot = 0;
        int f = 0;
        for (; f < 120 && p.actSub == 130; f++) {
            phsCelebLoserHandler(actor(16));
            mtPlayerMoveStep(&p);
        }
        EXPECT_EQ(p.actSub, 137) << seed;
        uint16_t code = actor(16)->work->actionCode;   // 132: the large-turn variant of 131
        EXPECT_TRUE(code == 131 || code == 132) << seed << " code " << code;
        EXPECT_LT(p.posX, 13465.0f) << seed << " frame " << f;
    }
}

// The go-to from rest and on the run: a scorer whose spot lies beside or
// behind him turns (a standing start turn, or a turn on the run) and reaches
// it.  Without the start turn, the cycle mover pivots on the spot (638, 639):
// its clip must run to its end, not loop, or he turns there for good.
TEST_F(CelebParts, GoToTurnsAndReachesASpotBesideOrBehind)
{
    struct Case {
        const char *what;
        float x, z;
        int runFirst;   // frames run toward +x before the spot is set
        uint8_t kind;   // movement kind
        uint32_t flags; // 0x01: a start turn from rest
    } cases[] = {
        {"from rest, behind", -4000.0f, 0.0f, 0, 3, 0x01},
        {"from rest, beside", 0.0f, 4000.0f, 0, 3, 0x01},
        {"on the run, behind", -4000.0f, 600.0f, 90, 3, 0x01},
        {"walk from rest, behind", -4000.0f, 0.0f, 0, 1, 0x01},
        {"jog from rest, behind", -4000.0f, 0.0f, 0, 2, 0x01},
        {"sprint from rest, beside", 0.0f, -4000.0f, 0, 4, 0x01},
        {"pivot, behind", -4000.0f, 0.0f, 0, 3, 0},
        {"pivot, beside", 0.0f, 4000.0f, 0, 3, 0},
    };
    const int fps = gameSettings.frameRate;
    for (const Case &c : cases) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SetUp();
            mtRandomSeedSet(seed);
            PlayerObject &p = motPlayers[10];
            SceneActor *a = actor(10);
            perceive();
            phsCelebBehaviourSet(a, c.kind, 0, 0, 1, c.flags);
            for (int f = 0; f < c.runFirst; f++) {
                phsCelebGoTo(a, 12000.0f, 0.0f);
                mtPlayerMoveStep(&p);
            }
            float sx = p.posX + c.x, sz = p.posZ + c.z;
            bool reached = false;
            // A walker covers the 4000 at the walking cycle's pace (1792,
            // 7 a frame at 60 Hz) in about 9.5 seconds after his turn.
            const int limit = (c.kind == 1 ? 12 : 8) * fps;
            for (int f = 0; f < limit && !reached; f++) {
                phsCelebGoTo(a, sx, sz);
                mtPlayerMoveStep(&p);
                reached = mtDistSqF(p.posX, p.posZ, sx, sz) < 512.0f * 512.0f;
            }
            uint16_t m = p.motion->motionId;
            if (c.flags & 0x01) {
                EXPECT_TRUE(reached) << c.what << " seed " << seed << " at " << p.posX << " " << p.posZ;
            } else {
                EXPECT_TRUE(m != MOT_ID_TURN_ON_SPOT_LARGE && m != MOT_ID_TURN_ON_SPOT_MEDIUM)
                    << c.what << " seed " << seed;
            }
        }
    }
}


// The chase code's reset leaves a team-mate in movement kind 0 with the
// locomotion motion he had; he moves as that motion's kind.  A walker (808)
// walks to the target: handed to the run mover, his walking clip had it
// restart its run start (810) over and over, never turning him, so that he
// walked on along his old heading.
TEST_F(CelebParts, GoToInKindZeroWalksWithTheKeptWalkingMotion)
{
    const int fps = gameSettings.frameRate;
    PlayerObject &p = motPlayers[9];
    SceneActor *a = goThenKindZero(1, 12000.0f);   // walking along +x first
    float tx = p.posX + 2500.0f, tz = p.posZ + 2500.0f;
    bool reached = false, restarted = false;
    for (int f = 0; f < 12 * fps && !reached; f++) {
        goStep(a, tx, tz);
        restarted |= p.motion->motionId == MOT_ID_SLOW_START_PIVOT;
        reached = mtDistSqF(p.posX, p.posZ, tx, tz) < 512.0f * 512.0f;
    }
    EXPECT_TRUE(reached) << p.posX << " " << p.posZ;
    EXPECT_FALSE(restarted);
}

// Any other motion kept in movement kind 0 stays with the cycle mover, which
// holds a kept sprint (19) to its limited pace: he does not run at his full
// sprint speed as movement kind 6 would make him.
TEST_F(CelebParts, GoToInKindZeroKeepsTheCycleMoverForAKeptSprint)
{
    const int fps = gameSettings.frameRate;
    PlayerObject &p = motPlayers[9];
    SceneActor *a = goThenKindZero(6, 30000.0f);   // sprinting along +x first
    a->work->goMoveMotion = MOT_ID_LAST_STRIDES;
    for (int f = 0; f < 2 * fps; f++)
        goStep(a, p.posX + 20000.0f, p.posZ);
    EXPECT_LT(static_cast<int32_t>(p.speed), static_cast<int32_t>(p.runSpeed)) << p.speed;
}

// A team-mate in the turning gesture 1253 whose target swings round to his
// other side flips into 1252 half a window on: the frame plus half the sync
// window's length, modulo that length.  The window's bounds are clip times,
// so its length is their difference; doubled again it would place him a
// window later than that, or not wrap him at all.
TEST_F(CelebParts, TurningGestureFlipsHalfAWindowOn)
{
    PlayerObject &p = motPlayers[9];
    SceneActor *a = actor(9);
    place(9, 0.0f, 0.0f);
    perceive();
    phsCelebBehaviourSet(a, 3, 0, 0, 0, 0);
    MotionInstance *mi = p.motion.get();
    motStart(mi, MOT_ID_CELEB_ACTION_WALK, 0.0f);
    const float s0 = motRecTime(mi->record.syncStart), s1 = motRecTime(mi->record.syncEnd);
    const float len = s1 - s0;
    ASSERT_GT(len, 4.0f * mi->rate);
    for (float into : {0.25f, 0.75f}) {   // a quarter and three quarters into the window
        for (float side : {1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << "at " << into << " of the window, side " << side);
            float tx = -5000.0f, tz = 5000.0f * side;   // 135 degrees off his facing
            p.facing = p.heading = 0;
            uint8_t want = uint16_t(p.facing - mtAngleTo(p.posX, p.posZ, tx, tz)) <= 0x8000;
            motStart(mi, MOT_ID_CELEB_ACTION_WALK, s0 + into * len);
            mi->mirror = uint8_t(want ^ 1);
            float stepped = mi->time + mi->rate;
            a->work->goPhase = 4;
            a->work->goActionMotion = MOT_ID_CELEB_ACTION_WALK;
            a->work->goRepeat = 3;
            p.moveStep = 0;
            phsCelebGoTo(a, tx, tz);
            ASSERT_EQ(mi->motionId, 1252);
            EXPECT_EQ(mi->mirror, want);
            EXPECT_FLOAT_EQ(mi->time, std::fmod(stepped + len / 2.0f, len));
        }
    }
}

// A bystander the scorer runs past close by starts his reaction at once,
// blended in over 16 frames, at the gesture clip's rate changed by a signed
// draw of at most 30 per cent.
TEST_F(CelebParts, CloseBystanderReactsAtTheGesturesRateWithinThirtyPerCent)
{
    PlayerObject &s = motPlayers[10], &p = motPlayers[9];
    SceneActor *a = actor(9);
    phsCelebCamHintSet(2);
    phsRecords.celebPath.count = 1;
    float lo = 1000.0f, hi = 0.0f;
    mtRandomSeedSet(1);
    for (int i = 0; i < 400; i++) {
        place(9, 1000.0f, 0.0f);
        s.speed = 3000;
        s.playerAngle[9] = s.heading;   // straight ahead of him
        a->work->distToScorer = 1000;
        p.targetX = p.posX, p.targetZ = p.posZ;
        p.actSub = 12;
        motStart(p.motion.get(), MOT_ID_REST, 0.0f);
        phsCelebIdle(a);
        const uint16_t m = p.motion->motionId;
        ASSERT_EQ(p.actSub, 13) << i;
        ASSERT_TRUE(m == 1400 || m == 1370 || m == 1318 || m == 1317) << m;
        ASSERT_FLOAT_EQ(p.motion->fadeStep, 1.0f / 16.0f) << i;   // blended in over 16 frames
        const float pct = 100.0f * p.motion->rate / motGetClipRate(m);
        lo = std::min(lo, pct);
        hi = std::max(hi, pct);
    }
    EXPECT_GE(lo, 70.0f - 0.01f);
    EXPECT_LE(hi, 130.0f + 0.01f);
    EXPECT_LT(lo, 85.0f);
    EXPECT_GT(hi, 115.0f);
}

// A kind-6 partner waits for a free slot beside the scorer; with every slot
// of the formation marked unusable nobody can take the pose, and he leaves
// the queue rather than run on at the scorer himself (his slot pre-step's
// fall-back target), which pushed the waiting scorer along. The joins are
// cancelled (trigger 255): neither he nor a team-mate still chasing queues
// again over the following frames.
TEST_F(CelebParts, KindSixPartnerLeavesWhenNoSlotIsLeft)
{
    const int fps = gameSettings.frameRate;
    for (uint8_t mask : {uint8_t(0x07), uint8_t(0x03)}) {
        SetUp();
        CelebPath &pa = phsRecords.celebPath;
        phsRecords.celebState.kind = 6;
        pa.usedSlots = 3;
        pa.count = 2;
        pa.queue[0] = 9;
        pa.queueCount = 1;
        phsRecords.celebClock.arcMask = mask;
        actor(10)->work->joinReady = 1;
        motPlayers[10].actSub = 5;
        place(9, 0.0f, 3000.0f);
        place(8, 0.0f, -4000.0f);
        perceive();
        for (int id : {8, 9}) {
            motPlayers[id].actState = ACT_ST_CELEBRATION;
            motPlayers[id].actPending = 15;
            phsCelebBehaviourSet(actor(id), 3, 0, 0, 0, 0);
            actor(id)->work->goPhase = 2;
        }
        motPlayers[8].actSub = 12;
        motPlayers[9].actSub = 18;
        SceneActor *a = actor(9);
        a->work->queueSlot = 1;
        a->work->etaFrames = 100;
        phsCelebKind6MateJoin(a);
        if (mask != 0x07) {
            EXPECT_EQ(motPlayers[9].actSub, 18);   // slot 2 is free: he waits for it
            EXPECT_EQ(a->work->queueSlot, 1);
            EXPECT_EQ(pa.trigger, 0);
            continue;
        }
        EXPECT_EQ(motPlayers[9].actSub, 143);
        EXPECT_EQ(a->work->queueSlot, 255);
        EXPECT_EQ(pa.queueCount, 0);
        EXPECT_EQ(pa.trigger, 255);
        int queued = 0;
        for (int f = 0; f < 3 * fps; f++) {
            for (int id : {8, 9}) {
                phsCelebrationState(&motPlayers[id]);
                uint8_t q = actor(id)->work->queueSlot;
                queued += q >= 1 && q <= 8;
            }
        }
        EXPECT_EQ(queued, 0);
        EXPECT_EQ(pa.queueCount, 0);
        EXPECT_EQ(pa.trigger, 255);
        EXPECT_NE(motPlayers[9].actSub, 18);
        EXPECT_EQ(a->work->queueSlot, 255);
    }
}

// The scorer's pose on the team-mate's cue: kind 5 clears the contact
// timer, kind 6 locks body contact.  Both leave the ready count (no further
// join is cued while the pose plays).
TEST_F(CelebParts, ScorerTakesThePoseOnTheCueByKind)
{
    struct Case {
        uint8_t kind, sub;
        void (*run)(SceneActor *);
        uint16_t pose, wantSub;
        uint8_t bumped;
    } cases[] = {{5, 22, phsCelebKind5ScorerRun, 1436, 23, 0}, {6, 16, phsCelebKind6ScorerRun, 1279, 17, 255}};
    for (const Case &c : cases) {
        SetUp();
        CelebPath &pa = phsRecords.celebPath;
        phsRecords.celebState.kind = c.kind;
        phsRecords.celebState.group = 2;
        pa.trigger = 1;
        pa.usedSlots = 3;
        PlayerObject &s = motPlayers[10];
        s.actSub = c.sub;
        s.targetX = s.posX;
        s.targetZ = s.posZ;
        s.bumped = 7;
        s.keeper.sceneLoopCount = 1;
        perceive();
        c.run(actor(10));
        EXPECT_EQ(s.actSub, c.wantSub) << int(c.kind);
        EXPECT_EQ(s.motion->motionId, c.pose) << int(c.kind);
        EXPECT_EQ(pa.trigger, 2) << int(c.kind);
        EXPECT_EQ(s.bumped, c.bumped) << int(c.kind);
        EXPECT_EQ(s.keeper.sceneLoopCount, 0) << int(c.kind);
    }
}

// A chasing team-mate's speed settles at the speed of his movement kind
// (2: 3712, 3: 5376, 4: 7168); the scorer's own speed is left alone.
TEST_F(CelebParts, MateSpeedSettlesAtItsMovementKindsSpeed)
{
    SceneActor *a = actor(9);
    struct Case {
        uint8_t kind;
        int32_t want;
    } cases[] = {{2, 3712}, {3, 5376}, {4, 7168}};
    for (const Case &c : cases) {
        phsCelebMoveKindSet(a, c.kind);
        a->player->tiredness = 0;
        a->player->speed = 0;
        for (int f = 0; f < 2000; f++)
            phsCelebMateSpeedMatch(a);
        EXPECT_NEAR(a->player->speed, c.want, 48) << int(c.kind);
    }
    motPlayers[10].speed = 1000;
    phsCelebMoveKindSet(actor(10), 4);
    phsCelebMateSpeedMatch(actor(10));
    EXPECT_EQ(motPlayers[10].speed, 1000);
}

// The turn toward home: 1 or 2 for less than a quarter turn (2 turning the
// positive way, a half turn included), 3 or 4 from a quarter turn on.  The
// kind-1 exit motions follow the code latched first, by the pose and its
// mirror.
TEST_F(CelebParts, TurnHomeCodeAndTheKindOneExitMotions)
{
    static const uint16_t kind1Poses[3] = {1434, 1444, 1454};
    SceneActor *s = actor(10);
    PlayerObject &p = motPlayers[10];
    phsCelebTurnHomeCode(s);
    uint16_t home = p.targetFacing;
    struct Turn {
        int32_t delta;   // home bearing minus his heading
        int32_t want;
    } turns[] = {{0x3fff, 2}, {-0x3fff, 1}, {0x4000, 4}, {-0x4000, 3}, {0x8000, 4}, {0, 2}};
    for (const Turn &t : turns) {
        p.facing = uint16_t(home - t.delta);
        EXPECT_EQ(phsCelebTurnHomeCode(s), t.want) << std::hex << t.delta;
    }

    struct Exit {
        uint16_t pose;
        uint8_t code, mirror;
        uint16_t want;
    } exits[] = {{1444, 1, 0, 1447}, {1444, 1, 1, 1446}, {1444, 2, 1, 1447}, {1444, 3, 1, 1448},
                 {1444, 4, 0, 1448}, {1444, 4, 1, 1449}, {1434, 3, 0, 1438}, {1454, 2, 0, 1455}};
    for (const Exit &e : exits) {
        CelebState &st = phsRecords.celebState;
        st.anchorX = p.posX;
        st.anchorZ = p.posZ;
        st.anchorHeading = 0;
        phsRecords.celebPath.turnLatch = e.code;
        MotionInstance *mi = p.motion.get();
        motStart(mi, e.pose, 0.0f);
        mi->mirror = e.mirror;
        phsCelebKind1ExitMotion(s);
        EXPECT_EQ(s->work->celebMotion, e.want) << e.pose << " code " << int(e.code) << " m " << int(e.mirror);
        EXPECT_EQ(phsRecords.celebPath.turnLatch, e.code);
    }

    // The exit motion's length goes into the hold and the anchor to where
    // it ends.  (A run after it would move the anchor 512 on and add 1377:
    // every exit motion of the data set ends standing.)
    motSetBankFile(5, motGetMotionSetFile(int(phsCelebKindStyleSet(1))));   // kind 1's style set
    ASSERT_EQ(motLoadBank(5), 1);
    for (uint16_t pose : kind1Poses) {
        for (uint8_t code = 1; code <= 4; code++) {
            CelebState &st = phsRecords.celebState;
            st.anchorX = p.posX;
            st.anchorZ = p.posZ;
            st.anchorHeading = 0x1000;
            st.holdFrames = 0;
            phsRecords.celebPath.turnLatch = code;
            MotionInstance *mi = p.motion.get();
            motStart(mi, pose, 0.0f);
            mi->mirror = 0;
            phsCelebKind1ExitMotion(s);
            uint16_t exit = s->work->celebMotion;
            ASSERT_EQ(phsCelebMoveKindOf(motGetClip(exit)->followId), 1) << exit;
            float pt[2] = {p.posX, p.posZ};
            uint16_t h = 0x1000;
            phsCelebGhostRunHold(s, exit, pt, &h, 0.0f, 0);
            EXPECT_EQ(st.anchorHeading, h) << exit;
            EXPECT_EQ(st.anchorX, pt[0]) << exit;
            EXPECT_EQ(st.anchorZ, pt[1]) << exit;
            EXPECT_EQ(st.holdFrames, int32_t(motFrameCount(exit))) << exit;
        }
    }
}

// The pose of each two-man kind by group and the partner motion that meets
// it (kind 6 reads his from the scorer's running pose, also the opening
// run's 1368, 1369 and 1375, and waits while there is none), with kind 1's
// camera hint 3 and the partner's 10-frame blend.
TEST_F(CelebParts, TwoManPosesAndPartnersByGroup)
{
    struct Case {
        uint8_t kind, group;
        void (*run)(SceneActor *);
        void (*join)(SceneActor *);
        uint16_t scorerSub, mateSub, pose, partner, wantSub;
        uint8_t hint;
    } cases[] = {
        {5, 2, phsCelebKind5ScorerRun, phsCelebKind5MateJoin, 22, 24, 1436, 1437, 25, 2},
        {5, 3, phsCelebKind5ScorerRun, phsCelebKind5MateJoin, 22, 24, 1438, 1439, 25, 2},
        {5, 4, phsCelebKind5ScorerRun, phsCelebKind5MateJoin, 22, 24, 1434, 1435, 25, 2},
        {5, 5, phsCelebKind5ScorerRun, phsCelebKind5MateJoin, 22, 24, 640, 640, 25, 2},
        {1, 2, phsCelebKind1ScorerRun, phsCelebKind1MateJoin, 27, 29, 1434, 1439, 30, 3},
        {1, 3, phsCelebKind1ScorerRun, phsCelebKind1MateJoin, 27, 29, 1444, 1445, 30, 3},
        {1, 4, phsCelebKind1ScorerRun, phsCelebKind1MateJoin, 27, 29, 1454, 1459, 30, 3},
        {1, 5, phsCelebKind1ScorerRun, phsCelebKind1MateJoin, 27, 29, 640, 640, 30, 3},
        {6, 2, phsCelebKind6ScorerRun, phsCelebKind6MateJoin, 16, 18, 1279, 1280, 19, 2},
        {6, 3, phsCelebKind6ScorerRun, phsCelebKind6MateJoin, 16, 18, 1277, 1278, 19, 2},
        {6, 4, phsCelebKind6ScorerRun, phsCelebKind6MateJoin, 16, 18, 1276, 1281, 19, 2},
        {6, 5, phsCelebKind6ScorerRun, phsCelebKind6MateJoin, 16, 18, 640, 0, 18, 2},
        {6, 2, nullptr, phsCelebKind6MateJoin, 16, 18, 1368, 1366, 19, 0},
        {6, 2, nullptr, phsCelebKind6MateJoin, 16, 18, 1369, 1367, 19, 0},
        {6, 2, nullptr, phsCelebKind6MateJoin, 16, 18, 1375, 1376, 19, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " group " << int(c.group) << " pose " << c.pose);
        SetUp();
        CelebPath &pa = phsRecords.celebPath;
        phsRecords.celebState.kind = c.kind;
        phsRecords.celebState.group = c.group;
        pa.usedSlots = 3;
        pa.queue[0] = 9;
        pa.queueCount = 1;
        PlayerObject &s = motPlayers[10];
        s.actSub = c.scorerSub;
        s.targetX = s.posX;
        s.targetZ = s.posZ;
        s.keeper.sceneLoopCount = 1;
        place(9, 0.0f, 3000.0f);
        PlayerObject &m = motPlayers[9];
        m.actState = ACT_ST_CELEBRATION;
        m.actSub = c.mateSub;
        m.targetX = m.posX;
        m.targetZ = m.posZ;
        actor(9)->work->queueSlot = 1;
        actor(9)->work->joinReady = 1;
        perceive();
        if (c.run) {
            pa.trigger = 1;
            c.run(actor(10));
            EXPECT_EQ(pa.trigger, 2);
            EXPECT_EQ(phsRecords.celebState.camHint, c.hint);
        } else {
            pa.trigger = 2;
            motStart(s.motion.get(), c.pose, 0.0f);
        }
        EXPECT_EQ(s.motion->motionId, c.pose);
        motStart(m.motion.get(), MOT_ID_WALK, 0.0f);
        c.join(actor(9));
        EXPECT_EQ(m.actSub, c.wantSub);
        if (c.partner == 0) {
            EXPECT_EQ(m.motion->motionId, MOT_ID_WALK);
            EXPECT_EQ(pa.trigger, 2);
            continue;
        }
        EXPECT_EQ(m.motion->motionId, c.partner);
        EXPECT_EQ(pa.trigger, 3);
        EXPECT_FLOAT_EQ(m.motion->fadeStep, 1.0f / 10.0f);
    }
}

// Kind 1's exit motions by the latched turn code, the pose and its mirror:
// the scorer's from his pose, the team-mate's at the end of his partner
// motion.
TEST_F(CelebParts, KindOneExitMotionsByCodePoseAndMirror)
{
    motSetBankFile(5, motGetMotionSetFile(int(phsCelebKindStyleSet(1))));
    ASSERT_EQ(motLoadBank(5), 1);
    struct Row {
        uint16_t pose, exit[4];   // codes 1-4 unmirrored
    } scorerRows[] = {{1434, {1436, 1435, 1438, 1437}},
                      {1444, {1447, 1446, 1449, 1448}},
                      {1454, {1456, 1455, 1458, 1457}}},
      mateRows[] = {{1439, {1443, 1442, 1441, 1440}},
                    {1445, {1451, 1450, 1453, 1452}},
                    {1459, {1461, 1460, 1463, 1462}}};
    phsRecords.celebState.group = 2;
    for (uint8_t mirror = 0; mirror < 2; mirror++) {
        for (uint8_t code = 1; code <= 4; code++) {
            int32_t m = code == 1 || code == 3 ? -mirror : mirror;
            for (const Row &r : scorerRows) {
                MotionInstance *mi = motPlayers[10].motion.get();
                motStart(mi, r.pose, 0.0f);
                mi->mirror = mirror;
                phsRecords.celebPath.turnLatch = code;
                phsCelebKind1ExitMotion(actor(10));
                EXPECT_EQ(actor(10)->work->celebMotion, r.exit[code - 1] + m)
                    << r.pose << " code " << int(code) << " m " << int(mirror);
            }
            for (const Row &r : mateRows) {
                PlayerObject &p = motPlayers[9];
                p.actState = ACT_ST_CELEBRATION;
                p.actSub = 30;
                MotionInstance *mi = p.motion.get();
                ASSERT_GT(motFrameCount(r.pose), 2u);
                motStart(mi, r.pose, float(int32_t(motFrameCount(r.pose)) - 1));
                mi->mirror = mirror;
                phsRecords.celebPath.turnLatch = code;
                phsCelebKind1MateRun(actor(9));
                EXPECT_EQ(p.actSub, 32) << r.pose;
                EXPECT_EQ(mi->motionId, r.exit[code - 1] + m) << r.pose << " code " << int(code) << " m " << int(mirror);
            }
        }
    }
}

// Once the scorer has posed (trigger 2) the team-mate starts the partner
// motion facing along his slot beside the scorer; only kind 6 turns his move
// direction with it, kinds 5 and 1 and the walk back's joint pose (kind 0)
// keep it for the frame, and only kinds 5 and 1 clear the late-join count.
// The path's move step and the extra frame of a team-mate the update loop
// has passed (id 9 before the scorer's 10) already run along that move
// direction.
TEST_F(CelebParts, PartnerStartTurnsTheMoveDirectionOnlyInKindSix)
{
    struct Case {
        uint8_t kind;
        void (*join)(SceneActor *);
        uint16_t scorerPose, partner, wantSub;
    } cases[] = {{5, phsCelebKind5MateJoin, 1279, 1437, 25},
                 {1, phsCelebKind1MateJoin, 1279, 1439, 30},
                 {6, phsCelebKind6MateJoin, 1279, 1280, 19},
                 {0, phsCelebKind0MateWalk, 1262, 1263, 37}};
    for (const Case &c : cases) {
        SetUp();
        CelebPath &pa = phsRecords.celebPath;
        phsRecords.celebState.kind = c.kind;
        phsRecords.celebState.group = 2;
        pa.trigger = 2;
        pa.usedSlots = 3;
        pa.slotAngle[0] = 0x2000;
        pa.queue[0] = 9;
        pa.queueCount = 1;
        PlayerObject &s = motPlayers[10];
        s.actSub = 17;
        motStart(s.motion.get(), c.scorerPose, 0.0f);
        s.motion->mirror = 0;
        s.facing = 0x1000;
        place(9, 0.0f, 3000.0f);
        PlayerObject &m = motPlayers[9];
        m.actState = ACT_ST_CELEBRATION;
        m.actSub = c.kind == 5 ? 24 : c.kind == 1 ? 29 : c.kind == 6 ? 18 : 210;
        m.targetX = m.posX;
        m.targetZ = m.posZ;
        m.facing = m.heading = 0;   // standing on his target: the go-to keeps them
        m.speed = 2048;
        m.keeper.pauseFrames = 7;
        actor(9)->work->queueSlot = 1;
        actor(9)->work->joinReady = c.kind == 0 ? 240 : 1;   // 240: his pose is cued
        if (c.kind == 0)
            phsRecords.celebState.camHint = 2;
        perceive();
        c.join(actor(9));
        EXPECT_EQ(m.actSub, c.wantSub) << int(c.kind);
        EXPECT_EQ(m.motion->motionId, c.partner) << int(c.kind);
        EXPECT_EQ(pa.trigger, 3) << int(c.kind);
        EXPECT_EQ(m.facing, 0x3000) << int(c.kind);
        if (c.kind != 0) {   // kinds 5 and 1 clear their late-join count, kind 6 has none
            EXPECT_EQ(m.keeper.pauseFrames, c.kind == 6 ? 7 : 0) << int(c.kind);
        }
        // Kind 0's partner motion is one the extra frame's steer turns the
        // move direction for, but only after that frame's step.
        EXPECT_EQ(m.heading, c.kind == 6 || c.kind == 0 ? 0x3000 : 0) << int(c.kind);
        uint16_t move = c.kind == 6 ? 0x3000 : 0;
        float vx = float(mtCosMul(move, 2048)) / gameSettings.speedDivisor;
        float vz = float(mtSinMul(move, 2048)) / gameSettings.speedDivisor;
        EXPECT_FLOAT_EQ(m.velX, vx) << int(c.kind);
        EXPECT_FLOAT_EQ(m.velZ, vz) << int(c.kind);
        EXPECT_FLOAT_EQ(m.posX, vx) << int(c.kind);
        EXPECT_FLOAT_EQ(m.posZ, 3000.0f + vz) << int(c.kind);
    }
}

// While a kind-5 or kind-1 team-mate chases, the scorer looks round for him
// (bit 1 of his go-to flags) from 89 frames away and stops looking at 64
// frames in kind 5, below 64 in kind 1; in between the bit stays.  From
// behind the scorer (bearing offset under 26625) the team-mate marks bit 2
// of the arc mask and in kind 5 sprints (kind 3 steps up to 5); from in
// front the mask is cleared and kind 5 runs with kind 3.
TEST_F(CelebParts, ChasingTeamMateSetsTheLookRoundAndTheBehindMark)
{
    enum Act { CLEAR, KEEP, SET };
    struct Look {
        uint8_t kind;
        int32_t eta;
        Act act;
    } const looks[] = {{5, 64, CLEAR}, {5, 65, KEEP}, {5, 88, KEEP}, {5, 89, SET},
                       {1, 63, CLEAR}, {1, 64, KEEP}, {1, 88, KEEP}, {1, 89, SET}};
    struct Behind {
        uint8_t kind;
        uint16_t off;
        uint8_t mask, moveKind;
    } const behinds[] = {{5, 26624, 0x04 | 0x01, 5}, {5, 26625, 0, 3}, {1, 26624, 0x04 | 0x01, 3}, {1, 26625, 0, 3}};
    auto join = [](uint8_t kind) {
        SceneActor *a = actor(9);
        motPlayers[9].actState = ACT_ST_CELEBRATION;
        motPlayers[9].actSub = kind == 5 ? 24 : 29;
        a->work->queueSlot = 1;
        (kind == 5 ? phsCelebKind5MateJoin : phsCelebKind1MateJoin)(a);
    };
    for (const Look &c : looks) {
        for (uint32_t before : {0u, 0x02u}) {
            SetUp();
            phsRecords.celebPath.trigger = 3;   // a pose under way: no cue, no join
            place(9, 0.0f, 3000.0f);
            perceive();
            ASSERT_NE(phsCelebZoneClass(actor(10)), 1);
            ASSERT_NE(phsCelebZoneClass(actor(10)), 2);
            ASSERT_NE(phsCelebZoneClass(actor(10)), 4);
            motPlayers[10].keeper.sceneLoopCount = 1;
            actor(10)->work->goFlags = before;
            actor(9)->work->etaFrames = c.eta;
            actor(9)->work->scorerBearingOff = 0x8000;
            join(c.kind);
            uint32_t want = c.act == CLEAR ? 0u : c.act == SET ? 0x02u : before;
            EXPECT_EQ(actor(10)->work->goFlags & 0x02u, want) << int(c.kind) << " eta " << c.eta;
        }
    }
    for (const Behind &c : behinds) {
        SetUp();
        phsRecords.celebPath.trigger = 3;
        phsRecords.celebClock.arcMask = 0x01;
        place(9, 0.0f, 3000.0f);
        perceive();
        phsCelebMoveKindSet(actor(9), 3);
        actor(9)->work->etaFrames = 70;
        actor(9)->work->scorerBearingOff = c.off;
        join(c.kind);
        EXPECT_EQ(phsRecords.celebClock.arcMask, c.mask) << int(c.kind) << " " << c.off;
        EXPECT_EQ(phsCelebMoveKindGet(actor(9)), c.moveKind) << int(c.kind) << " " << c.off;
    }
}

// Kinds 6 and 5 start alike: the scorer is ready for a team-mate (ready
// count 1, camera hint 0) and looks round for one still far off; the first
// queued team-mate chases in the kind's movement kind with the arc mask
// cleared, anyone else goes home.  Kind 6's scorer also waits for the cue,
// so a team-mate who then faces a free slot beside him joins (trigger 1).
TEST_F(CelebParts, RunOnStartsOfKindsSixAndFiveAndTheFirstJoin)
{
    struct Row {
        void (*start)(SceneActor *);
        uint16_t scorerSub, mateSub;
        uint8_t mateKind, joinReady;
    } const rows[] = {
        {phsCelebKind6Start, 16, 18, 3, 1},
        {phsCelebKind5Start, 22, 24, 5, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "scorer sub-state " << r.scorerSub);
        SetUp();
        place(9, -12000.0f, 0.0f);   // far more than 120 frames away
        perceive();
        phsCelebScorerGeometryUpdate(actor(9));
        ASSERT_EQ(phsCelebZoneClass(actor(10)), 0);
        phsRecords.celebState.camHint = 9;
        phsRecords.celebClock.arcMask = 0x07;
        motPlayers[10].keeper.sceneLoopCount = 0;
        actor(10)->work->goFlags = 0;
        actor(9)->work->queueSlot = 1;
        actor(8)->work->queueSlot = 2;
        for (int id : {10, 9, 8}) {
            motPlayers[id].actState = ACT_ST_CELEBRATION;
            actor(id)->work->joinReady = 0;
            r.start(actor(id));
        }
        EXPECT_EQ(motPlayers[10].actSub, r.scorerSub);
        EXPECT_EQ(motPlayers[10].keeper.sceneLoopCount, 1);
        EXPECT_EQ(phsRecords.celebState.camHint, 0);
        EXPECT_EQ(actor(10)->work->joinReady, r.joinReady);
        EXPECT_NE(actor(10)->work->goFlags & 0x02, 0);
        EXPECT_EQ(motPlayers[9].actSub, r.mateSub);
        EXPECT_EQ(phsCelebMoveKindGet(actor(9)), r.mateKind);
        EXPECT_EQ(phsRecords.celebClock.arcMask, 0);
        EXPECT_EQ(motPlayers[8].actSub, 145);
        if (r.scorerSub != 16)
            continue;
        CelebPath &pa = phsRecords.celebPath;
        pa.count = pa.usedSlots = 2;
        pa.queueCount = 1;
        place(9, -1500.0f, 0.0f);
        perceive();
        actor(9)->work->slotFit[0] = 0x54;
        actor(9)->work->slotFit[1] = 0x00;
        phsCelebKind6MateJoin(actor(9));
        EXPECT_EQ(pa.trigger, 1);
        EXPECT_EQ(phsRecords.celebState.group, 2);
        EXPECT_EQ(actor(9)->work->joinReady, 1);
    }
}

// The first queued team-mate of kinds 6, 5 and 1 makes the scorer look round
// only when he is more than 120 frames away at 6400 (distance x speed
// divisor / 6400); at 120 frames the scorer keeps his action motion.
TEST_F(CelebParts, FarTeamMateMakesTheScorerLookRoundOnlyBeyond120Frames)
{
    const float div = gameSettings.speedDivisor;
    const uint32_t at120 = uint32_t(120.0f * 6400.0f / div);
    ASSERT_EQ(float(at120) * div / 6400.0f, 120.0f);
    for (void (*start)(SceneActor *) : {phsCelebKind6Start, phsCelebKind5Start, phsCelebKind1Start}) {
        for (uint32_t dist : {at120, at120 + 1}) {
            SetUp();
            ASSERT_EQ(phsCelebZoneClass(actor(10)), 0);
            actor(10)->work->goFlags = 0;
            const uint16_t action = 1216;   // any action motion he runs with
            phsCelebActionSet(actor(10), action);
            actor(9)->work->queueSlot = 1;
            actor(9)->work->distToScorer = dist;
            motPlayers[9].actState = ACT_ST_CELEBRATION;
            start(actor(9));
            bool far = dist > at120;
            EXPECT_EQ((actor(10)->work->goFlags & 0x02) != 0, far) << dist;
            EXPECT_EQ(actor(10)->work->goActionMotion, far ? 0 : action) << dist;
        }
    }
}

// Kind 1's scorer outside zone classes 1, 2 and 4 runs in movement kind 4
// with his action motion, repeated once when his draw of 255 is a multiple
// of 3.
TEST_F(CelebParts, KindOneScorerRepeatsHisActionOnADrawOfAThird)
{
    int repeats = 0;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SetUp();
        ASSERT_EQ(phsCelebZoneClass(actor(10)), 0);
        mtRandomSeedSet(seed);
        bool third = mtRandom(255) % 3 == 0;
        mtRandomSeedSet(seed);
        phsCelebKind1Start(actor(10));
        EXPECT_EQ(motPlayers[10].actSub, 27);
        EXPECT_EQ(phsCelebMoveKindGet(actor(10)), 4);
        EXPECT_EQ(actor(10)->work->goRepeat, third ? 1 : 0) << seed;
        repeats += third;
    }
    EXPECT_GT(repeats, 0);
    EXPECT_LT(repeats, 12);
}

// Joining a slot beside the scorer, early or late: the first free slot on
// his side that is in reach is taken only when the team-mate faces it and
// is not too close; otherwise he gives up (143).
TEST_F(CelebParts, SideAndLateJoins)
{
    struct Case {
        const char *what;
        uint8_t fit0, fit1;
        bool late;
        uint8_t loops, trigger;
        int result, slot;
        bool away;
    } cases[] = {
        {"faces the side slot", 0x54, 0x00, false, 0, 0, 1, 0, false},
        {"first slot on the other side", 0x64, 0x52, false, 0, 0, 1, 1, false},
        {"not facing it", 0x14, 0x00, false, 0, 0, 0, -1, true},
        {"too close", 0xd4, 0x00, false, 0, 0, 0, -1, true},
        {"trigger raised", 0x54, 0x00, false, 0, 1, 0, -1, false},
        {"late, scorer not repeating", 0x54, 0x00, true, 0, 0, 0, -1, false},
        {"late join", 0x54, 0x00, true, 2, 0, 1, 0, false},
    };
    for (const Case &c : cases) {
        SetUp();
        CelebPath &pa = phsRecords.celebPath;
        pa.count = pa.usedSlots = 2;
        pa.queueCount = 1;
        pa.trigger = c.trigger;
        place(9, -1500.0f, 0.0f);
        perceive();
        motPlayers[9].actSub = 36;
        motPlayers[10].keeper.sceneLoopCount = c.loops;
        motPlayers[10].motion->mirror = 1;
        actor(9)->work->slotFit[0] = c.fit0;
        actor(9)->work->slotFit[1] = c.fit1;
        int r = c.late ? phsCelebJoinSlotLate(actor(9)) : phsCelebJoinSideSlot(actor(9));
        EXPECT_EQ(r, c.result) << c.what;
        if (r) {
            EXPECT_EQ(pa.queuePos, c.slot) << c.what;
            if (c.late) {
                EXPECT_TRUE((phsRecords.celebClock.arcMask >> c.slot) & 1) << c.what;
            } else {
                EXPECT_EQ(pa.mirror, 1) << c.what;
            }
        }
        EXPECT_EQ(motPlayers[9].actSub, c.away ? 143 : 36) << c.what;
        EXPECT_EQ(pa.queueCount, c.away ? 0 : 1) << c.what;
    }
}

// The fit byte of one slot 90 degrees to the scorer's side: the distance
// band, the too-close rule of a long and a short slot, the side bits (swapped
// by the scorer's clip mirror), the facing bit, group 6's off-course rule,
// and no write outside the queue or beyond 4608.
TEST_F(CelebParts, SlotFitBandsSidesAndFacing)
{
    struct Case {
        const char *what;
        int32_t range;
        float dist;
        bool otherSide, mirrored, facesAway;
        uint8_t group, queueSlot;
        bool offCourse;
        uint8_t fit;
    } cases[] = {
        {"in reach", 400, 350.0f, false, false, false, 0, 1, false, 0x54},
        {"just outside a long slot's 160", 400, 250.0f, false, false, false, 0, 1, false, 0x54},
        {"inside a long slot's 160", 400, 200.0f, false, false, false, 0, 1, false, 0xd0},
        {"within 128 beyond", 400, 450.0f, false, false, false, 0, 1, false, 0x52},
        {"within 384 beyond", 400, 530.0f, false, false, false, 0, 1, false, 0x51},
        {"farther", 400, 800.0f, false, false, false, 0, 1, false, 0x50},
        {"inside three quarters of a short slot", 300, 220.0f, false, false, false, 0, 1, false, 0xd0},
        {"outside three quarters of a short slot", 300, 230.0f, false, false, false, 0, 1, false, 0x54},
        {"the other side", 400, 350.0f, true, false, false, 0, 1, false, 0x64},
        {"mirrored clip swaps the side bit", 400, 350.0f, false, true, false, 0, 1, false, 0x64},
        {"facing away", 400, 350.0f, false, false, true, 0, 1, false, 0x14},
        {"group 6 has no too-close rule", 400, 200.0f, false, false, false, 6, 1, false, 0x54},
        {"group 6 off course", 400, 350.0f, false, false, false, 6, 1, true, 0xd4},
        {"not queued", 400, 350.0f, false, false, false, 0, 0, false, 0xee},
        {"left the queue", 400, 350.0f, false, false, false, 0, 255, false, 0xee},
        {"beyond 4608", 400, 4609.0f, false, false, false, 0, 1, false, 0xee},
    };
    for (const Case &c : cases) {
        SetUp();
        CelebPath &pa = phsRecords.celebPath;
        phsRecords.celebState.group = c.group;
        pa.usedSlots = 1;
        pa.slotRange[0] = c.range;
        int32_t dir = c.otherSide ? 0xc000 : 0x4000;
        place(9, float(mtCosMul(dir, int32_t(c.dist))), float(mtSinMul(dir, int32_t(c.dist))));
        PlayerObject &p = motPlayers[9];
        int32_t a = mtAngleTo(0.0f, 0.0f, p.posX, p.posZ);
        int32_t left = mtAngleTo(0.0f, 0.0f, float(mtCosMul(0x4000, 350)), float(mtSinMul(0x4000, 350)));
        pa.slotTurn[0] = uint16_t(left);
        pa.slotAngle[0] = uint16_t(left + 0x8000);   // his facing when he faces the scorer from the slot
        p.facing = uint16_t(c.facesAway ? a : a + 0x8000);
        p.heading = 0;
        p.targetX = c.offCourse ? p.posX - 1000.0f : p.posX + 1000.0f;   // group 6: along his run or behind him
        p.targetZ = p.posZ;
        motPlayers[10].motion->mirror = c.mirrored ? 1 : 0;
        SceneActorWork *w = actor(9)->work;
        w->queueSlot = c.queueSlot;
        w->distToScorer = uint32_t(c.dist);
        w->slotFit[0] = 0xee;
        phsCelebSlotFitUpdate(actor(9));
        EXPECT_EQ(w->slotFit[0], c.fit) << c.what;
    }
}

TEST_F(CelebParts, LaneBlockedByAnyoneCloseAhead)
{
    struct Case {
        int id;
        float dx, dz;
        int blocked;
    } cases[] = {
        {13, 1500.0f, 0.0f, 1},   // an opponent ahead
        {8, 1000.0f, 50.0f, 1},   // a team-mate ahead
        {13, 2500.0f, 0.0f, 0},   // beyond 2048
        {13, 0.0f, 1500.0f, 0},   // beside him
    };
    for (const Case &c : cases) {
        SetUp();
        place(9, -1000.0f, -4000.0f);
        place(c.id, -1000.0f + c.dx, -4000.0f + c.dz);
        perceive();
        EXPECT_EQ(phsCelebLaneBlocked(actor(9)), c.blocked) << c.id << " " << c.dx << " " << c.dz;
    }
}

// "Within" an angle is strictly inside it: a player exactly 16/256 off the
// actor's heading does not block his lane nor, exactly 16/256 off his way to
// the scorer, screen the scorer; a slot exactly 90 degrees off his heading is
// not ahead of him; the pair pose's slot direction takes him only strictly
// inside 0x47FF of it.  One unit inside each limit still counts.
TEST_F(CelebParts, CelebrationAngleLimitsAreStrict)
{
    struct Case {
        int off;   // the angle past the limit's edge (0 = on the edge)
        int inside;
    } cases[] = {{0, 0}, {-1, 1}};
    for (const Case &c : cases) {
        // The lane: team-mate 8 1500 ahead, the actor's heading turned off him.
        SetUp();
        place(9, -1000.0f, -4000.0f);
        place(8, 500.0f, -4000.0f);
        perceive();
        motPlayers[9].facing = uint16_t(motPlayers[9].playerAngle[8] + 0x1000 + c.off);
        EXPECT_EQ(phsCelebLaneBlocked(actor(9)), c.inside) << "lane " << c.off;

        // The screen: team-mate 8, or opponent 13, between the actor and the
        // scorer, seen 16/256 (less c.off) off the actor's bearing to the scorer.
        for (int id : {8, 13}) {
            SetUp();
            place(9, -3000.0f, 0.0f);
            place(id, -1500.0f, 300.0f);
            perceive();
            actor(9)->work->distToScorer = 3000;
            actor(id)->work->scorerBearingOff = 0;
            uint16_t a = uint16_t(mtAngleTo(-3000.0f, 0.0f, 0.0f, 0.0f));
            motPlayers[9].playerAngle[id] = uint16_t(a + 0x1000 + c.off);
            EXPECT_EQ(phsCelebScorerScreened(actor(9)), c.inside) << "screen " << id << " " << c.off;
        }

        // The slot: one free slot between the actor and the scorer, the
        // actor's heading turned 90 degrees off it; outside, the scorer is
        // the target.
        SetUp();
        place(9, -3000.0f, 0.0f);
        perceive();
        CelebPath &pa = phsRecords.celebPath;
        pa.slotOffsetX[0] = 0.0f;
        pa.slotOffsetZ[0] = 10.0f;
        float pt[2];
        phsCelebOffsetFromActor(actor(10), 0.0f, 10.0f, 90.0f, pt);
        pa.usedSlots = pa.count = 1;
        phsRecords.celebClock.arcMask = 0;
        motPlayers[9].facing = uint16_t(mtAngleTo(-3000.0f, 0.0f, pt[0], pt[1]) + 0x4000 + c.off);
        phsCelebSlotTarget(actor(9), 1);
        EXPECT_FLOAT_EQ(motPlayers[9].targetX, c.inside ? pt[0] : 0.0f) << "slot " << c.off;
        EXPECT_FLOAT_EQ(motPlayers[9].targetZ, c.inside ? pt[1] : 0.0f) << "slot " << c.off;

        // The pair pose: the far team-mate's bearing from the anchor 0x47FF
        // (less c.off) off its first slot direction, the second slot behind.
        SetUp();
        CelebWork2 &pr = pairPoseTwoSlots();
        place(9, 3000.0f, 0.0f);
        perceive();
        actor(9)->work->goPhase = 2;
        int32_t b = mtAngleTo(phsRecords.celebState.anchorX, phsRecords.celebState.anchorZ, 3000.0f, 0.0f);
        phsRecords.celebState.anchorHeading = uint16_t(b - 0x47FF - c.off);
        pr.slotAngle[0] = 0;
        pr.slotAngle[1] = uint16_t(0x8000 + 0x47FF + c.off);
        EXPECT_EQ(phsCelebMayQueueArc(actor(9)), c.inside) << "pair " << c.off;
    }
}


// The pair pose's "within" angles are strictly inside them: the first
// partner, close to his target with the hold about to run out, walks (kind 1)
// only with his move heading strictly inside 0x2800 of his way there; in
// camera hint 3 a partner is ready only strictly inside 9216 of the pair's
// first slot direction from the anchor.  One unit inside each still counts.
TEST_F(CelebParts, PairPoseAngleLimitsAreStrict)
{
    struct Case {
        int off;   // Angle16 units past the limit's edge (0 = on the edge)
        bool inside;
    } cases[] = {{0, false}, {-1, true}};
    for (const Case &c : cases) {
        SetUp();
        place(9, 0.0f, 3000.0f);
        perceive();
        PlayerObject &p = motPlayers[9];
        SceneActor *a = actor(9);
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 215;
        phsCelebBehaviourSet(a, 2, 0, 0, 0, 0);
        a->work->goPhase = 2;
        a->work->etaFrames = 3;
        phsRecords.celebState.holdFrames = 10;
        phsRecords.celebState.camHint = 3;
        phsRecords.celebPath.trigger = 5;
        p.speed = 2000;
        p.targetX = 400.0f;
        p.targetZ = 2000.0f;
        p.heading = uint16_t(mtAngleTo(0.0f, 3000.0f, 400.0f, 2000.0f) + 0x2800 + c.off);
        phsCelebKind3Partner1Run(a);
        EXPECT_EQ(phsCelebMoveKindGet(a) == 1, c.inside) << "partner " << c.off << " kind " << int(phsCelebMoveKindGet(a));

        SetUp();
        place(9, 3000.0f, 0.0f);
        perceive();
        phsRecords.celebState.camHint = 3;
        CelebWork2 &pr = phsRecords.celebWork2;
        pr = CelebWork2{};
        pr.arcCount = 1;
        pr.arc[0] = 9;
        pr.slotAngle[0] = 0x1000;
        int32_t b = mtAngleTo(phsRecords.celebState.anchorX, phsRecords.celebState.anchorZ, 3000.0f, 0.0f);
        phsRecords.celebState.anchorHeading = uint16_t(b - 0x1000 + 9216 + c.off);
        EXPECT_EQ(phsCelebPartnersReady() == 0, c.inside) << "ready " << c.off;
    }
}
// A slot pre-step aims the team-mate at the nearest free slot ahead of him
// (a nearer one behind him does not count), the scorer when none is free,
// and sends him away from a slot he came too close to while the scorer
// waits for him.
TEST_F(CelebParts, SlotTargetTakesTheNearestFreeSlotAhead)
{
    place(9, -3000.0f, 0.0f);
    perceive();
    // Offsets along the scorer's facing line: 40 lies behind the team-mate,
    // 10 between them, -10 beyond the scorer.
    float probe[2];
    phsCelebOffsetFromActor(actor(10), 0.0f, 40.0f, 90.0f, probe);
    float back = probe[0] < 0.0f ? 1.0f : -1.0f;
    CelebPath &pa = phsRecords.celebPath;
    const float along[3] = {40.0f, 10.0f, -10.0f};
    float pts[3][2];
    for (int i = 0; i < 3; i++) {
        pa.slotOffsetX[i] = 0.0f;
        pa.slotOffsetZ[i] = back * along[i];
        phsCelebOffsetFromActor(actor(10), 0.0f, pa.slotOffsetZ[i], 90.0f, pts[i]);
    }
    ASSERT_LT(pts[0][0], -3000.0f);
    pa.usedSlots = pa.count = 3;
    struct Case {
        uint8_t mask;
        float x, z;
    } cases[] = {{0x00, pts[1][0], pts[1][1]}, {0x02, pts[2][0], pts[2][1]}, {0x06, 0.0f, 0.0f}};
    for (const Case &c : cases) {
        phsRecords.celebClock.arcMask = c.mask;
        phsCelebSlotTarget(actor(9), 3);
        EXPECT_FLOAT_EQ(motPlayers[9].targetX, c.x) << int(c.mask);
        EXPECT_FLOAT_EQ(motPlayers[9].targetZ, c.z) << int(c.mask);
    }
    phsRecords.celebClock.arcMask = 0;
    pa.queueCount = 1;
    actor(9)->work->queueSlot = 1;
    actor(9)->work->slotFit[1] = 0x80;
    actor(10)->work->joinReady = 1;
    motPlayers[9].actSub = 45;
    phsCelebSlotTarget(actor(9), 3);
    EXPECT_EQ(motPlayers[9].actSub, 143);
    EXPECT_EQ(actor(9)->work->queueSlot, 255);
    EXPECT_EQ(pa.queueCount, 0);
}

// The pair pose takes the first team-mate 2560 or more from the scorer who
// comes in along one of its two slot directions, into its own arc list.
TEST_F(CelebParts, PairPoseQueuesTheFirstFarTeamMateAlongItsSlots)
{
    struct Case {
        const char *what;
        float x, z;
        bool mateFirst, full;
        int result;
    } cases[] = {
        {"along the first slot", 3000.0f, 0.0f, false, false, 1},
        {"off both slots", -3000.0f, 0.0f, false, false, 0},
        {"nearer than 2560", 2000.0f, 0.0f, false, false, 0},
        {"another team-mate comes first", 3500.0f, 0.0f, true, false, 0},
        {"pair full", 3000.0f, 0.0f, false, true, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        CelebWork2 &pr = pairPoseTwoSlots();
        pr.arcCount = c.full ? 2 : 0;
        pr.slotAngle[0] = 0x1000;
        pr.slotAngle[1] = 0xF000;
        place(9, c.x, c.z);
        if (c.mateFirst)
            place(8, 2800.0f, 400.0f);
        perceive();
        actor(9)->work->goPhase = 2;
        EXPECT_EQ(phsCelebMayQueueArc(actor(9)), c.result) << c.what;
    }
    // Queued by his chase step: the arc list, the place after the
    // formation's and his follow-on sub-state.
    SetUp();
    pairPoseTwoSlots();
    phsRecords.celebPath.count = 2;
    place(9, 3000.0f, 0.0f);
    perceive();
    actor(9)->work->goPhase = 2;
    motPlayers[9].actSub = 8;
    motPlayers[9].actPending = 215;
    phsCelebChaseStep(actor(9));
    EXPECT_EQ(phsRecords.celebWork2.arcCount, 1);
    EXPECT_EQ(phsRecords.celebWork2.arc[0], 9);
    EXPECT_EQ(actor(9)->work->queueSlot, 3);
    EXPECT_EQ(motPlayers[9].actSub, 215);
}

// Group kind 6 queues the first team-mate without a place whose bearing from
// the scorer lies more than 0x5FFF off the way to the spot, when he keeps
// his slot's distance and 512 more.  The rest of the team stand toward the
// spot, so the walk passes over them: an actor met among them, before any
// member decides, does not queue (the list would run out and give 1).
TEST_F(CelebParts, GroupSixQueuesTheFirstTeamMateAwayFromTheSpot)
{
    struct Case {
        const char *what;
        float z;          // team-mate 9 on the line through the scorer and the spot
        bool mateFirst;   // team-mate 8 away from the spot, nearer the scorer
        int result;
    } cases[] = {
        {"away from the spot, beyond his slot", -3000.0f, false, 1},
        {"away from the spot, inside his slot and 512", -1400.0f, false, 0},
        {"another team-mate decides first", -3000.0f, true, 0},
        {"toward the spot, met before anyone decides", 3000.0f, false, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        phsRecords.celebState.group = 6;
        phsRecords.celebState.spotX = 0.0f;
        phsRecords.celebState.spotZ = 6000.0f;   // the far touchline's side: the team stands toward it
        phsRecords.celebPath.count = 2;
        phsRecords.celebPath.slotRange[0] = 1000;
        place(9, 0.0f, c.z);
        if (c.mateFirst)
            place(8, 300.0f, -2000.0f);
        perceive();
        actor(9)->work->goPhase = 2;
        phsCelebScorerGeometryUpdate(actor(9));
        EXPECT_EQ(phsCelebMayQueueGroup6(actor(9)), c.result) << c.what;
    }
}

// A team-mate whose kind gave him no follow-on sub-state (225) never takes a
// queue place: he keeps chasing in sub-state 12 rather than taking a code
// nothing serves, and the walks over the scorer's near-list pass over him,
// so a team-mate behind him can still queue.
TEST_F(CelebParts, NoFollowOnTeamMateKeepsChasingAndDoesNotHoldTheQueue)
{
    auto setUpChase = [this](uint8_t pending9) {
        SetUp();
        phsRecords.celebState.kind = PHS_CELEB_KIND_PAIR_POSE;   // a kind without the height test
        phsRecords.celebPath.count = 3;
        place(9, 4000.0f, 0.0f);
        place(8, 3500.0f, 400.0f);
        perceive();
        for (int id : {8, 9}) {
            motPlayers[id].actState = ACT_ST_CELEBRATION;
            motPlayers[id].actSub = 12;
            motPlayers[id].actPending = 42;
            actor(id)->work->goPhase = 2;
            phsCelebScorerGeometryUpdate(actor(id));
        }
        motPlayers[9].actPending = pending9;
    };
    // The chase step: queued with a follow-on, chasing without one.
    setUpChase(42);
    phsCelebChaseStep(actor(9));
    ASSERT_EQ(phsRecords.celebPath.queueCount, 0);   // team-mate 8, nearer, comes first
    phsCelebChaseStep(actor(8));
    phsCelebChaseStep(actor(9));
    EXPECT_EQ(phsRecords.celebPath.queueCount, 2);
    EXPECT_EQ(motPlayers[9].actSub, 42);
    setUpChase(225);
    motPlayers[8].actState = ACT_ST_STAND;   // nobody ahead of him in the walk
    for (int f = 0; f < 3; f++) {
        phsCelebChaseStep(actor(9));
        EXPECT_NE(motPlayers[9].actSub, 225) << f;
    }
    EXPECT_EQ(phsRecords.celebPath.queueCount, 0);
    EXPECT_EQ(actor(9)->work->queueSlot, 0);
    EXPECT_EQ(motPlayers[9].actSub, 12);

    // The walks: team-mate 8 comes first and has no place; he holds back
    // team-mate 9 only while he may still queue himself.
    struct Case {
        const char *what;
        int group, camHint;
        uint8_t pending8;
        int result;
    } cases[] = {
        {"plain queue, first may queue", 0, 0, 42, 0},
        {"plain queue, first never queues", 0, 0, 225, 1},
        {"pair pose, first may queue", 0, 3, 42, 0},
        {"pair pose, first never queues", 0, 3, 225, 1},
        {"group 6, first may queue", 6, 0, 42, 0},
        {"group 6, first never queues", 6, 0, 225, 1},
    };
    for (const Case &c : cases) {
        setUpChase(42);
        phsRecords.celebState.group = uint8_t(c.group);
        phsRecords.celebState.camHint = uint8_t(c.camHint);
        phsRecords.celebState.spotX = -5000.0f;   // group 6: the team-mates are behind the scorer
        phsRecords.celebWork2 = CelebWork2{};
        phsRecords.celebWork2.slotCount = 2;
        phsRecords.celebWork2.slotAngle[0] = 0x1000;
        phsRecords.celebWork2.slotAngle[1] = 0xF000;
        motPlayers[8].actPending = c.pending8;
        if (c.camHint == 3) {
            EXPECT_EQ(phsCelebMayQueueArc(actor(9)), c.result) << c.what;
        } else if (c.group == 0) {
            EXPECT_EQ(phsCelebMayQueue(actor(9)), c.result) << c.what;
        } else {
            phsCelebChaseStep(actor(9));
            EXPECT_EQ(phsRecords.celebPath.queueCount, c.result) << c.what;
        }
    }
}

// The conceding side: a running player appeals for offside (action 103)
// when the scorer was flagged at the last pass; a walker crowded by four
// opponents away from the scorer stops instead of walking on; a walker in
// a stop clip (811, 812) stands.
TEST_F(CelebParts, ConcedingAppealAndCrowdedStops)
{
    for (uint16_t mask : {uint16_t(0xffff), uint16_t(0)}) {
        SetUp();
        place(16, 2000.0f, -4000.0f);
        perceive();
        ballObject.contactKind = 0;
        matchState.offsideSnapSide[0] = motPlayers[10].side;
        matchState.offsideLevelMask[0] = mask;
        motPlayers[16].actState = ACT_ST_CELEBRATION;
        motPlayers[16].actSub = 131;
        motPlayers[16].targetFacing = uint16_t(motPlayers[16].facing + 0x8000);
        actor(16)->work->actionCode = 0;
        phsCelebLoserHandler(actor(16));
        EXPECT_EQ(actor(16)->work->actionCode == 103, mask != 0);
    }
    matchState.offsideLevelMask[0] = 0;

    struct Case {
        const char *what;
        uint16_t motion;
        bool crowd;
        uint16_t after;
    } cases[] = {
        {"walking, crowded", 808, true, 1090},
        {"walking, free", 808, false, 808},
        {"stop clip", 811, false, 1090},
    };
    for (const Case &c : cases) {
        SetUp();
        place(16, 2000.0f, -4000.0f);
        place(10, 2000.0f, -1000.0f);   // the scorer 3000 away
        if (c.crowd)
            for (int i = 0; i < 4; i++)
                place(2 + i, 2000.0f + (i < 2 ? 600.0f : -600.0f), -4000.0f + (i % 2 ? 400.0f : -400.0f));
        perceive();
        motPlayers[16].actState = ACT_ST_CELEBRATION;
        motPlayers[16].actSub = 134;
        motPlayers[16].speed = 1023;
        motStart(motPlayers[16].motion.get(), c.motion, 0.0f);
        phsCelebLoserHandler(actor(16));
        EXPECT_EQ(motPlayers[16].motion->motionId, c.after) << c.what;
        if (c.after == 1090) {
            EXPECT_EQ(motPlayers[16].speed, 0) << c.what;
        }
    }
}



// A conceding player whose scene action ends in a clip that is neither the
// walk nor a standing one, facing away from his target, turns to face it and
// rests in action 119 repeated 5 to 9 times (its loop count, drawn with it).
TEST_F(CelebParts, ConcedingActionEndingAwayFromHisTargetRestsWithRepeats)
{
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 12; seed++) {
        SetUp();
        mtRandomSeedSet(seed);
        place(16, 2000.0f, -4000.0f);
        perceive();
        PlayerObject &p = motPlayers[16];
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 137;
        phsActionStart(actor(16), 64, 0, 0);   // 1293, then 1034 ends the chain
        ASSERT_EQ(actor(16)->work->actionTag, 64);
        MotionInstance *mi = p.motion.get();
        mi->time = float(motFrameCount(mi->motionId)) - 0.25f;
        p.targetFacing = uint16_t(p.facing + 0x8000);
        phsCelebLoserHandler(actor(16));
        ASSERT_EQ(p.actSub, 132) << seed;
        ASSERT_EQ(actor(16)->work->actionTag, 119) << seed;
        EXPECT_GE(p.keeper.sceneLoopCount, 5) << seed;
        EXPECT_LE(p.keeper.sceneLoopCount, 9) << seed;
        seen.insert(p.keeper.sceneLoopCount);
    }
    EXPECT_GT(seen.size(), 1u);
}

// An idle conceding player whose gesture is refused (every gesture he may
// draw is already played by a team-mate near him) only plays his clip on
// and steers that frame: he does not also try to walk off, however late in
// the scene it is.
TEST_F(CelebParts, ConcedingIdlerWithHisGestureRefusedStaysIdle)
{
    for (uint32_t seed = 1; seed <= 3; seed++) {
        SetUp();
        mtRandomSeedSet(seed);
        place(16, 2000.0f, -4000.0f);
        const struct {
            int id;
            float x, z;
            uint8_t code;
        } mates[] = {{17, 3000.0f, -4000.0f, 22}, {18, 2000.0f, -2500.0f, 39}, {19, 1000.0f, -4000.0f, 33}};
        for (const auto &m : mates) {
            place(m.id, m.x, m.z);
            actor(m.id)->work->actionCode = m.code;
            actor(m.id)->work->actionTag = m.code;
        }
        perceive();
        PlayerObject &p = motPlayers[16];
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 132;
        actor(16)->work->actionCode = 0;
        actor(16)->work->actionTag = 0;
        motStart(p.motion.get(), MOT_ID_GK_TURN_TO_FAST_BALL, 0.0f);   // a gesture is tried every frame
        phsRecords.celebClock.frame = 15u * gameSettings.frameRate / 4u + 1u;
        for (int f = 0; f < 300; f++) {
            phsCelebLoserHandler(actor(16));
            ASSERT_EQ(p.actSub, 132) << seed << " frame " << f;
            ASSERT_EQ(actor(16)->work->actionCode, 0) << seed << " frame " << f;
        }
    }
}

// A near team-mate runs the action he last started: one whose chain moved on
// to its follow-on (started 4, now 5) or has ended (4 kept, nothing running)
// runs 4 and not 5.  Only own-side players within 5376 count, and never a
// code above 144.
TEST_F(CelebParts, NearMateRunsTheActionHeLastStarted)
{
    const struct {
        int id;
        float x;
        uint8_t tag, code;
        int32_t asked;
        bool runs;
    } cases[] = {
        {17, 3000.0f, 4, 5, 4, true},     {17, 3000.0f, 4, 5, 5, false},
        {17, 3000.0f, 4, 0, 4, true},     {17, 3000.0f, 4, 0, 5, false},
        {17, 3000.0f, 22, 22, 22, true},  {17, 7376.0f, 22, 22, 22, true},
        {17, 7377.0f, 22, 22, 22, false}, {17, 3000.0f, 150, 150, 150, false},
        {5, 3000.0f, 22, 22, 22, false},
    };
    for (const auto &c : cases) {
        SetUp();
        place(16, 2000.0f, -4000.0f);
        place(c.id, c.x, -4000.0f);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            actor(id)->work->actionCode = actor(id)->work->actionTag = 0;
        actor(c.id)->work->actionTag = c.tag;
        actor(c.id)->work->actionCode = c.code;
        perceive();
        ASSERT_NE(motPlayers[c.id].side == motPlayers[16].side, c.id == 5);
        EXPECT_EQ(phsCelebMatesInAction(actor(16), c.asked), c.runs)
            << "mate " << c.id << " at " << c.x << " tag " << int(c.tag) << " code " << int(c.code) << " asked "
            << c.asked;
    }
}

// A conceding player's reaction target keeps clear of the celebration: one
// within 2048 of the spot goes to z = +-4364.5 (the side where spot and
// target both lie beyond it, else the player's side), one across the
// scorer's way to the spot is mirrored in z, and it stays on the pitch.  A
// player of the scorer's own team keeps his target.  The clamp after every
// new target keeps it inside +-12185, +-7449.
TEST_F(CelebParts, ConcedingTargetsKeepClearOfTheSpotAndOnThePitch)
{
    struct Case {
        const char *what;
        int id;
        float spotX, spotZ, scorerX, scorerZ, x, z, wantX, wantZ;
    } cases[] = {
        {"near the spot, both beyond", 16, 3000, 5000, 3000, 5000, 3500, 5500, 3500, 4364.5f},
        {"near the spot, the player's side", 16, 3000, 4200, 3000, 4200, 3500, 4500, 3500, -4364.5f},
        {"across the scorer's way", 16, 2000, 0, -2000, 0, 0, 3000, 0, -3000},
        {"off the pitch", 16, 2000, 0, 2000, 0, 14000, -9000, 13465, -8729},
        {"the scorer's team-mate", 9, 3000, 5000, 3000, 5000, 3500, 5500, 3500, 5500},
    };
    for (const Case &c : cases) {
        SetUp();
        place(c.id, 0.0f, -3000.0f);
        place(10, c.scorerX, c.scorerZ);
        phsRecords.celebState.spotX = c.spotX;
        phsRecords.celebState.spotZ = c.spotZ;
        float x = c.x, z = c.z;
        phsCelebLoserAvoidSpot(actor(c.id), &x, &z);
        EXPECT_EQ(x, c.wantX) << c.what;
        EXPECT_EQ(z, c.wantZ) << c.what;
    }
    place(16, 2000.0f, -4000.0f);
    for (float s : {1.0f, -1.0f}) {
        motPlayers[16].targetX = 13000.0f * s;
        motPlayers[16].targetZ = 8000.0f * s;
        phsCelebLoserTargetClamp(actor(16));
        EXPECT_EQ(motPlayers[16].targetX, 12185.0f * s);
        EXPECT_EQ(motPlayers[16].targetZ, 7449.0f * s);
    }
}

// A keeper lying after his dive turns by random(1000) mod 7: 6, 6 or 4
// (alone: 4), 5, 2, 3, 7, and for 6 as 4 when he faces the halfway line's
// half turn or the scorer is far.  Alone near his goal, facing away from
// the halfway line, every draw is one turn action of that table.
TEST_F(CelebParts, KeeperOnTheGroundTurnsByTheSevenDraws)
{
    static const uint16_t kTurn[7] = {6, 4, 5, 2, 3, 7, 3};
    std::set<int> draws;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        SetUp();
        place(12, 12000.0f, 0.0f);   // facing +x: the halfway line lies half a turn behind him
        perceive();
        motPlayers[12].actState = ACT_ST_CELEBRATION;
        motPlayers[12].actSub = 138;
        mtRandomSeedSet(seed);
        int r = int(mtRandom(1000) % 7);
        draws.insert(r);
        mtRandomSeedSet(seed);
        phsCelebLoserHandler(actor(12));
        EXPECT_EQ(actor(12)->work->actionCode, kTurn[r]) << seed << " draw " << r;
    }
    EXPECT_EQ(draws.size(), 7u);
}

// Dejection: never with the first draw 0; else when 3 to 5 goals behind,
// when level or at most 2 ahead late in a period, and with one chance in
// two after a golden goal.
TEST_F(CelebParts, ConcedingDejectionByScoreMinuteAndGoldenGoal)
{
    struct Case {
        int16_t own, other;
        uint8_t minute;
        bool golden;
        int want;   // -1: the golden goal's second draw decides
    } cases[] = {
        {0, 3, 10, false, 1},  {0, 5, 10, false, 1},  {0, 6, 10, false, 0}, {0, 2, 10, false, 0},
        {1, 1, 40, false, 1},  {3, 1, 45, false, 1},  {4, 1, 80, false, 0}, {0, 1, 80, false, 0},
        {1, 1, 46, false, 0},  {1, 1, 74, false, 0},  {1, 1, 90, false, 1}, {1, 1, 95, false, 1},
        {1, 1, 105, false, 1}, {1, 1, 106, false, 0}, {1, 1, 110, false, 1}, {1, 1, 120, false, 1},
        {1, 1, 75, false, 1},  {0, 1, 10, true, -1},
    };
    const PlayerObject &p = motPlayers[16];
    for (const Case &c : cases) {
        gameSettings.periodLengthFrames = 1000;
        matchState.periodFramesLeft = 1000;
        matchState.clockStopped = 0;
        gameSettings.periodStartMinute = c.minute;
        ASSERT_EQ(mtMatchMinute(), c.minute);
        matchStats.team[p.team & 1].word[0] = c.own;
        matchStats.team[(p.team & 1) ^ 1].word[0] = c.other;
        matchState.goldenGoalFlag = c.golden;
        for (uint32_t seed = 1; seed <= 20; seed++) {
            mtRandomSeedSet(seed);
            int first = int(mtRandom(10)), second = int(mtRandom(2));
            int want = first == 0 ? 0 : c.want >= 0 ? c.want : second == 0;
            mtRandomSeedSet(seed);
            EXPECT_EQ(phsCelebLoserDejected(actor(16)), want)
                << c.own << "-" << c.other << " minute " << int(c.minute) << " seed " << seed;
        }
    }
    matchStats.team[0].word[0] = matchStats.team[1].word[0] = 0;
    matchState.goldenGoalFlag = 0;
}

// An approaching conceding player faces an opponent who comes within 160
// (a squared distance below 25600) as a scene action; one farther off he
// walks on past.
TEST_F(CelebParts, ConcedingApproachFacesAnOpponentWithin160)
{
    for (float d : {159.0f, 161.0f}) {
        SetUp();
        place(16, 2000.0f, -4000.0f);
        place(5, 2000.0f + d, -4000.0f);
        perceive();
        PlayerObject &p = motPlayers[16];
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 133;
        actor(16)->work->actionCode = 0;
        actor(16)->work->actionTag = 0;
        motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
        phsCelebLoserHandler(actor(16));
        uint8_t tag = actor(16)->work->actionTag;
        EXPECT_EQ(tag == 107 || tag == 108, d < 160.0f) << d;
        EXPECT_EQ(p.actSub, d < 160.0f ? 137 : 133) << d;
    }
}

// The steering kind: 6 for celebration kinds 1 and 5, else 2 for group 6,
// else 1.
TEST_F(CelebParts, SteeringKindByCelebrationKindAndGroup)
{
    struct Case {
        uint8_t kind, group, want;
    } cases[] = {{1, 0, 6}, {5, 6, 6}, {0, 6, 2}, {3, 6, 2}, {0, 5, 1}, {2, 0, 1}};
    for (const Case &c : cases) {
        phsRecords.celebState.kind = c.kind;
        phsRecords.celebState.group = c.group;
        phsCelebSteerChoose(actor(10));
        EXPECT_EQ(actor(10)->work->steerKind, c.want) << int(c.kind) << " " << int(c.group);
    }
}

// One near player ahead of a still steering actor presses the sectors by
// where he will be (5 frames ahead while the actor moves toward the spot, 6
// when his move direction is 56/256 off it, the 3.5 of 16 rounding up):
// within 1536 the sector straight at him goes to 3 and its neighbours to 1;
// between 1536 and 2560 only that sector, to 1 (2 when it lies more than
// 40/256 off the move direction); at 2560 or more none.
TEST_F(CelebParts, NearPlayerPressesTheSectorsByHisPlaceAhead)
{
    struct Case {
        const char *what;
        float x, velX;
        uint16_t moveDir;
        uint8_t want0, want1;
    } cases[] = {
        {"inside 1536", 1520.0f, 0.0f, 0, 3, 1},
        {"inside 2560 in 5 frames", 2600.0f, -10.0f, 0, 1, 0},
        {"2560 away in 5 frames", 2605.0f, -9.0f, 0, 0, 0},
        {"inside 2560 in 6 frames", 2615.0f, -10.0f, 56 * 256, 2, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        phsRecords.celebState.spotX = 5000.0f;
        phsRecords.celebState.spotZ = 0.0f;
        place(9, c.x, 0.0f);
        motPlayers[9].velX = c.velX;
        perceive();
        actor(9)->work->scorerBearingOff = 0x8000;
        actor(9)->work->queueSlot = 0;
        motPlayers[10].heading = c.moveDir;
        aiScratch.forwardPenalty[0] = aiScratch.forwardPenalty[1] = 0;
        phsCelebSectorBlocks(actor(10));
        const uint8_t *lv = aiScratch.directionDanger;
        EXPECT_EQ(lv[0], c.want0) << c.what;
        EXPECT_EQ(lv[1], c.want1) << c.what;
        EXPECT_EQ(lv[7], c.want1) << c.what;
        for (int s = 2; s < 7; s++)
            EXPECT_EQ(lv[s], 0) << c.what << " sector " << s;
    }
}

// Turning toward a free sector less than 45 degrees off: with the highest
// level met L of 0 or 1 the step is 288 on every third frame and 64 on the
// others, with L = 2 288 on even frames and 64 on odd ones, with L = 3
// always 288.
TEST_F(CelebParts, SteeringTurnStepByTheLevelMetAndTheFrame)
{
    struct Case {
        uint8_t level;
        uint32_t frame;
        uint16_t step;
    } cases[] = {{0, 3, 288}, {0, 4, 64}, {1, 6, 288}, {1, 5, 64}, {2, 4, 288}, {2, 3, 64}, {3, 1, 288}};
    for (const Case &c : cases) {
        std::memset(aiScratch.directionDanger, 0, sizeof aiScratch.directionDanger);
        aiScratch.directionDanger[0] = c.level;
        phsRecords.celebClock.frame = c.frame;
        motPlayers[10].heading = 0x1000;
        phsCelebSteerHeading(actor(10), 3, 8, aiScratch.dirOrder[0]);
        EXPECT_EQ(motPlayers[10].heading, 0x1000 - c.step) << int(c.level) << " frame " << c.frame;
    }
}

// The scorer close by makes a conceding player step aside: within 4096,
// and for the frame-turn check (mode 1) with the distance counted double
// when the scorer lies more than 45 degrees off his target heading and
// triple beyond 67.5 degrees.
TEST_F(CelebParts, ConcedingLookCheckWeighsTheScorersBearing)
{
    struct Case {
        float dist;
        uint16_t off;
        int32_t mode, want;
    } cases[] = {
        {4000, 0x3800, 0, 1}, {4100, 0, 0, 0},      {2800, 0x2800, 1, 1}, {3000, 0x2800, 1, 0},
        {2300, 0x3800, 1, 1}, {2400, 0x3800, 1, 0}, {4000, 0x1800, 1, 1},
    };
    for (const Case &c : cases) {
        SetUp();
        place(16, 2000.0f, -4000.0f);
        place(10, 2000.0f + c.dist, -4000.0f);   // moving away from him: no step aside
        perceive();
        motPlayers[16].targetFacing = c.off;
        EXPECT_EQ(phsCelebLoserLookCheck(actor(16), c.mode), c.want) << c.dist << " " << c.off << " " << c.mode;
    }
}

// After a golden goal a conceding player takes the golden-goal reactions
// when random(10) is above 5: standing turned away from the ball he then
// gestures (137) or turns on the spot (135); otherwise he turns to the
// ball (141).
TEST_F(CelebParts, GoldenGoalReactionsTakeFourDrawsInTen)
{
    std::set<int> firsts;
    for (uint32_t seed = 1; seed <= 30; seed++) {
        SetUp();
        matchState.goldenGoalFlag = 1;
        place(16, 2000.0f, -4000.0f);
        perceive();
        ballObject.predX[0] = -2000.0f;   // behind him
        ballObject.predZ[0] = -4000.0f;
        motStart(motPlayers[16].motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
        mtRandomSeedSet(seed);
        int first = int(mtRandom(10));
        firsts.insert(first);
        mtRandomSeedSet(seed);
        uint8_t next = phsCelebLoserReactChoose(actor(16));
        EXPECT_EQ(next == 141, first <= 5) << seed << " first draw " << first << " gives " << int(next);
    }
    EXPECT_TRUE(firsts.count(5) && firsts.count(6));
    matchState.goldenGoalFlag = 0;
}


// A conceding player's "within" angles are strictly inside them: a ball
// exactly 64/256 off his heading is not in front of him, an opponent exactly
// 80/256 off it is not rushing at him, the action chain's turn goes on
// until he is strictly inside 16/256 of his target heading, and in his goal
// mouth he walks on toward his target only strictly inside 32/256 of it.  One unit (1/256)
// inside each limit still counts.
TEST_F(CelebParts, ConcedingAngleLimitsAreStrict)
{
    struct Case {
        int off;   // 256ths past the limit's edge (0 = on the edge)
        bool inside;
    } cases[] = {{0, false}, {-1, true}};
    for (const Case &c : cases) {
        // The first reaction: standing, the ball ahead of him at 64/256
        // (less c.off) off his heading.  Facing it he gestures or turns on the
        // spot; otherwise he stops in place (141).
        SetUp();
        place(16, 2000.0f, -4000.0f);
        perceive();
        ballObject.predX[0] = -2000.0f;
        ballObject.predZ[0] = -4000.0f;
        motStart(motPlayers[16].motion.get(), MOT_ID_STAND_STOPPAGE, 0.0f);
        int32_t toBall = mtAngleTo(2000.0f, -4000.0f, -2000.0f, -4000.0f);
        motPlayers[16].facing = uint16_t(toBall + (64 + c.off) * 256);
        EXPECT_EQ(phsCelebLoserReactChoose(actor(16)) != 141, c.inside) << "ball " << c.off;

        // Facing an opponent 80/256 (less c.off) off his heading who runs
        // 1000 faster: 107 only strictly inside, else 108.
        SetUp();
        place(16, 2000.0f, -4000.0f);
        place(10, 2100.0f, -4000.0f);
        perceive();
        motPlayers[16].speed = 0;
        motPlayers[10].speed = 1000;
        motPlayers[16].playerAngle[10] = uint16_t(motPlayers[16].facing + (80 + c.off) * 256);
        phsCelebLoserFaceAction(actor(16), 10);
        EXPECT_EQ(actor(16)->work->actionTag, c.inside ? 107 : 108) << "rush " << c.off;

        // The chain of action 49: his heading 16/256 (less c.off) off his
        // target heading still turns 256 toward it on the edge.
        SetUp();
        place(16, 2000.0f, -4000.0f);
        perceive();
        PlayerObject &p = motPlayers[16];
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 140;
        phsActionStart(actor(16), 49, 0, 0);
        ASSERT_EQ(actor(16)->work->actionCode, 49);
        p.targetFacing = uint16_t(p.facing - (16 + c.off) * 256);
        uint16_t before = p.facing;
        phsCelebLoserHandler(actor(16));
        EXPECT_EQ(p.facing == before, c.inside) << "chain " << c.off << " " << before << " -> " << p.facing;

        // Walking in his goal mouth, his target pulled out to (11929, 0),
        // his heading 32/256 (less c.off) off the way there: strictly inside
        // he approaches (133) with his target heading his heading.
        SetUp();
        place(16, 12800.0f, 0.0f);
        perceive();
        PlayerObject &w = motPlayers[16];
        w.actState = ACT_ST_CELEBRATION;
        w.actSub = 130;
        actor(16)->work->queueSlot = 0;
        motStart(w.motion.get(), MOT_ID_WALK, 0.0f);
        w.targetX = 12185.0f;
        w.targetZ = 1000.0f;
        w.facing = uint16_t(mtAngleTo(12800.0f, 0.0f, 11929.0f, 0.0f) + (32 + c.off) * 256);
        phsCelebLoserHandler(actor(16));
        ASSERT_EQ(w.targetX, 11929.0f) << "goal mouth " << c.off;
        EXPECT_EQ(w.actSub == 133 && w.targetFacing == w.facing, c.inside) << "goal mouth " << c.off << " " << int(w.actSub);
    }
}
// A walker within 256 of his target stops walking and approaches (133);
// one farther off walks on.
TEST_F(CelebParts, ConcedingWalkerWithin256OfHisTargetApproaches)
{
    for (float d : {250.0f, 262.0f}) {
        SetUp();
        place(16, 2000.0f, -4000.0f);
        perceive();
        PlayerObject &p = motPlayers[16];
        p.targetX = 2000.0f + d;
        p.targetZ = -4000.0f;
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 130;
        p.moveStep = 128;
        p.speed = 1023;
        motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
        actor(16)->work->actionCode = 0;
        phsCelebLoserHandler(actor(16));
        EXPECT_EQ(p.actSub, d < 256.0f ? 133 : 130) << d;
    }
}

// The keeper's action chain (140): once 94 (or 25, 95) has ended in the
// walk, 49 starts at its own cue in the walk cycle, not at once; once 49
// has ended, 37 starts at its cue; once that one has ended he walks (130).
TEST_F(CelebParts, KeeperActionChainStartsEachFollowOnAtItsCue)
{
    place(12, 11000.0f, 2000.0f);
    perceive();
    PlayerObject &k = motPlayers[12];
    SceneActor *a = actor(12);
    k.actState = ACT_ST_CELEBRATION;
    k.actSub = 140;
    k.facing = k.targetFacing = uint16_t(mtAngleTo(k.posX, k.posZ, 0.0f, k.posZ));
    MotionInstance *mi = k.motion.get();
    for (uint8_t first : {94, 49}) {
        // 38: the large-turn form of 37, toward his new target.
        const std::set<int> next = first == 94 ? std::set<int>{49} : std::set<int>{37, 38};
        phsActionStart(a, first, 0, 0);
        ASSERT_EQ(a->work->actionTag, first);
        mi->time = float(motFrameCount(mi->motionId)) - 0.25f;
        // The follow-on's cue in the walk cycle: 8529 for 49, 4705 for 37.
        const int cue = first == 94 ? 8529 : 4705;
        int f = 0, before = -1;
        for (; f < 400 && a->work->actionTag == first; f++) {
            before = a->work->actionCode == 0 ? motGetPhase(mi) : -1;
            phsCelebLoserHandler(a);
            if (a->work->actionCode == 0) {
                ASSERT_EQ(mi->motionId, MOT_ID_WALK) << int(first) << " frame " << f;
            }
        }
        ASSERT_TRUE(next.count(a->work->actionTag)) << int(first) << " then " << int(a->work->actionTag);
        EXPECT_GT(f, 1) << int(first) << ": started with the chain's end, not at its cue";
        // Started from the walk one step short of the cue.
        EXPECT_GE(before, cue - 700) << int(first);
        EXPECT_LE(before, cue) << int(first);
        EXPECT_EQ(k.actSub, 140);
    }
    for (int f = 0; f < 2000 && k.actSub == 140; f++)
        phsCelebLoserHandler(a);
    EXPECT_EQ(k.actSub, 130);
}
// An actor behind the goal line inside the net (|x| >= 13337, level with the
// mouth) runs first 2560 toward the mouth's edge on the target's side, or
// beside the net toward its edge on his own side when the target lies nearer
// the middle; a target straight out through the mouth, one farther from the
// middle, the 0x08 flag, or a place outside the net leaves the target as it
// is.  The move step hands the point it runs to over to the locomotion.
TEST_F(CelebParts, GoToLeavesTheNetRoundThePost)
{
    struct Case {
        float x, z, tx, tz;
        uint32_t flags;
        float dx, dz;   // the mouth's edge he heads for first; none when dx is 0
    } cases[] = {
        {13400.0f, 500.0f, 13400.0f, -3000.0f, 0, 13209.0f, -683.0f},
        {-13400.0f, -500.0f, -13400.0f, 3000.0f, 0, -13209.0f, 683.0f},
        {13400.0f, 1500.0f, 13400.0f, 0.0f, 0, 13209.0f, 1219.0f},
        {13400.0f, 500.0f, 0.0f, 0.0f, 0, 0.0f, 0.0f},
        {13400.0f, 1500.0f, 13400.0f, 3000.0f, 0, 0.0f, 0.0f},
        {13400.0f, 500.0f, 13400.0f, -3000.0f, 0x08, 0.0f, 0.0f},
        {13300.0f, 500.0f, 13300.0f, -3000.0f, 0, 0.0f, 0.0f},
        {13400.0f, 2500.0f, 13400.0f, 0.0f, 0, 0.0f, 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " to " << c.tx << " " << c.tz << " flags " << c.flags);
        SetUp();
        SceneActor *a = actor(9);
        place(9, c.x, c.z);
        perceive();
        phsCelebBehaviourSet(a, 3, 0, 0, 0, c.flags);
        a->work->goPhase = 2;
        a->player->moveStep = 18;   // a held step: no turning run
        phsCelebGoTo(a, c.tx, c.tz);
        ASSERT_EQ(a->work->goPhase, 2);
        float rx = actReachX(), rz = actReachZ();
        if (c.dx == 0.0f) {
            EXPECT_EQ(rx, c.tx);
            EXPECT_EQ(rz, c.tz);
            continue;
        }
        EXPECT_NEAR(std::sqrt(mtDistSqF(c.x, c.z, rx, rz)), 2560.0f, 16.0f);
        EXPECT_LE(mtAngleDiff8(mtAngleTo(c.x, c.z, rx, rz), mtAngleTo(c.x, c.z, c.dx, c.dz)), 1);
    }
}

// The head look of a celebrating team-mate: with flag 0x10 at the scorer
// only when he is within 2048 and less than 0x5000 off the heading; without
// it at the scorer within 3840, else at the nearest team-mate within 2048
// while no faster than 3328; otherwise off.  The scorer himself never looks.
TEST_F(CelebParts, GoToHeadLookFollowsTheScorerOrTheNearestMate)
{
    struct Case {
        uint32_t flags;
        uint32_t scorerDistSq;
        uint16_t scorerAngle;
        uint32_t mateDistSq;
        int32_t speed;
        uint8_t look;   // 0 off, else the actor looked at
    } cases[] = {
        {0x10, 4194303u, 0x4fff, 0u, 0, 10},
        {0x10, 4194304u, 0, 0u, 0, 0},
        {0x10, 0u, 0x5000, 0u, 0, 0},
        {0, 14745599u, 0x8000, 4194304u, 0, 10},
        {0, 14745600u, 0, 4194303u, 3328, 8},
        {0, 14745600u, 0, 4194303u, 3329, 0},
        {0, 14745600u, 0, 4194304u, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << " scorer " << c.scorerDistSq << " mate "
                                        << c.mateDistSq << " speed " << c.speed);
        SetUp();
        SceneActor *a = actor(9);
        PlayerObject &p = motPlayers[9];
        perceive();
        phsCelebBehaviourSet(a, 3, 0, 0, 0, c.flags);
        a->work->goPhase = 6;   // arrived: the look is all that runs
        p.facing = 0;
        p.playerDistSq[10] = c.scorerDistSq;
        p.playerAngle[10] = c.scorerAngle;
        p.nearList[p.side][0] = 8;
        p.playerDistSq[8] = c.mateDistSq;
        p.speed = c.speed;
        mtPlayerMotionFlagSet(9, 7);
        mtPlayerMotionParamSet(9, 0);
        EXPECT_EQ(phsCelebGoTo(a, 0.0f, 0.0f), 1);
        if (c.look == 0) {
            EXPECT_EQ(mtPlayerMotionFlagGet(9), 0);
        } else {
            EXPECT_EQ(mtPlayerMotionFlagGet(9), 2);
            EXPECT_EQ(mtPlayerMotionParamGet(9), c.look);
        }
    }
    // The scorer, with a team-mate close by, keeps his head still.
    SetUp();
    PlayerObject &s = motPlayers[10];
    perceive();
    phsCelebBehaviourSet(actor(10), 3, 0, 0, 0, 0);
    actor(10)->work->goPhase = 6;
    s.nearList[s.side][0] = 8;
    s.playerDistSq[8] = 0;
    mtPlayerMotionFlagSet(10, 0);
    phsCelebGoTo(actor(10), 0.0f, 0.0f);
    EXPECT_EQ(mtPlayerMotionFlagGet(10), 0);
}

// The stop motion starts once the target is nearer than its stop distance:
// 1208 within 1612, 1256 within 1600, 1269 within 728, any other within 528.
TEST_F(CelebParts, GoToStopsWithinTheStopMotionsDistance)
{
    struct Case {
        uint16_t stop;
        float in, out;
    } cases[] = {{1208, 1600.0f, 1625.0f}, {1256, 1590.0f, 1612.0f}, {1269, 720.0f, 740.0f}, {1, 520.0f, 540.0f}};
    for (const Case &c : cases) {
        for (bool near : {true, false}) {
            SCOPED_TRACE(testing::Message() << "stop " << c.stop << (near ? " near" : " far"));
            SetUp();
            SceneActor *a = actor(9);
            place(9, 0.0f, 0.0f);
            perceive();
            phsCelebBehaviourSet(a, 3, 0, 0, c.stop, 0);
            a->work->goPhase = 2;
            a->player->moveStep = 18;
            phsCelebGoTo(a, near ? c.in : c.out, 0.0f);
            EXPECT_EQ(a->work->goPhase, near ? 5 : 2);
        }
    }
}
}  // namespace

namespace {

// A conceding walker appeals to the referee when his nearest opponent stands
// offside and he heads the way the referee means to face; a player turning
// to walk on while he glances about lets the scene action carry the glance.
TEST_F(CelebParts, ConcedingWalkerAppealsAndGlancesCarryOn)
{
    struct Appeal {
        const char *what;
        float attackerX;         // along the scorer's side's attack
        float refX;
        uint16_t refTarget, refFacing;
        bool appeals;
    } appeals[] = {
        {"offside, heading as the referee means to", 12500.0f, 11000.0f, 0x4000, 0xC000, true},
        {"heading as the referee faces, not as he means to", 12500.0f, 11000.0f, 0xC000, 0x4000, false},
        {"opponent onside", -1500.0f, 11000.0f, 0x4000, 0x4000, false},
        {"referee beyond 2048", 12500.0f, 9500.0f, 0x4000, 0x4000, false},
    };
    for (const Appeal &c : appeals) {
        SetUp();
        float s = motPlayers[9].side ? -1.0f : 1.0f;
        place(9, s * c.attackerX, -3000.0f);
        place(16, s * 12000.0f, -3000.0f);
        place(0, s * c.refX, -3000.0f);
        motPlayers[0].targetFacing = c.refTarget;
        motPlayers[0].facing = c.refFacing;
        perceive();
        PlayerObject &p = motPlayers[16];
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 130;
        p.targetFacing = 0x4000;
        p.targetX = p.posX;
        p.targetZ = 0.0f;
        motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
        phsCelebLoserHandler(actor(16));
        EXPECT_EQ(p.actSub == 142, c.appeals) << c.what;
        EXPECT_EQ(p.motion->motionId == MOT_ID_FOUL_CUED_WALK, c.appeals) << c.what;
    }

    struct Turn {
        uint16_t action;
        uint8_t sub;
    } turns[] = {{126, 137}, {156, 137}, {0, 130}};
    for (const Turn &c : turns) {
        SetUp();
        perceive();
        PlayerObject &p = motPlayers[16];
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 134;
        motStart(p.motion.get(), MOT_ID_WALK_FACING, 0.0f);
        actor(16)->work->actionCode = c.action;
        phsCelebLoserHandler(actor(16));
        EXPECT_EQ(p.actSub, c.sub) << c.action;
    }
}

// The two partners' places beside a scorer who is not posing lie on the
// pair's side whichever way his clip plays.
TEST_F(CelebParts, PartnerPlacesIgnoreTheScorersClipMirror)
{
    CelebPath &pa = phsRecords.celebPath;
    pa.slotOffsetX[0] = 12.0f;
    pa.slotOffsetZ[0] = 4.0f;
    pa.slotOffsetX[1] = -9.0f;
    pa.slotOffsetZ[1] = 6.0f;
    pa.slotAngle[1] = 0x2000;
    place(9, 1500.0f, 1800.0f);
    perceive();
    for (void (*target)(SceneActor *) : {phsCelebPartnerTarget1, phsCelebPartnerTarget2}) {
        float got[2][2];
        for (uint16_t mirror : {0, 1}) {
            motPlayers[10].motion->mirror = mirror;
            target(actor(9));
            got[mirror][0] = motPlayers[9].targetX;
            got[mirror][1] = motPlayers[9].targetZ;
        }
        EXPECT_FLOAT_EQ(got[0][0], got[1][0]);
        EXPECT_FLOAT_EQ(got[0][1], got[1][1]);
    }
}

// The first sub-state of the scorer and the follow-on of the others by the
// celebration kind: "kinds: scorer follow-on who" with who a (every other
// player), m (the scorer's team-mates) or - (nobody); 0 for no sub-state.
// Kind 7 and kinds 84 and above leave everybody as the role made him.
TEST_F(CelebParts, StartSubStateAndFollowOnByKind)
{
    const char *table =
        "0: 208 208 a; 1: 26 26 m; 2: 66 66 a; 3: 212 212 a; 4: 33 33 m; 5: 21 21 m; 6: 15 15 m; 7: 0 0 -; "
        "8: 95 95 m; 9: 100 100 m; 10: 38 38 m; 11: 85 85 m; 12: 46 46 m; 13: 56 56 m; 14: 80 83 a; "
        "15-18 23 31: 111 0 -; 27-30 36-41 52 58 60 64 68 74 76: 113 0 -; 34 54: 122 0 -; 35: 126 0 -; "
        "43: 150 153 m; 45 46 51: 119 0 -; 55: 155 0 -; 57: 162 165 a; 65: 167 169 a; 66: 171 175 a; "
        "71: 177 180 a; 73: 190 0 -; 80: 193 0 -; 81: 147 149 a; 82: 197 0 -; 83: 201 0 -; 84-90: 0 0 -; "
        "19-22 24 26 32 33 42 44 47-50 53 59 61-63 67 69 70 75 77-79: 116 0 -; ";
    struct Want {
        int scorer = -1, follow = 0;
        char who = '-';
    };
    std::vector<Want> want(91);
    std::istringstream in(table);
    for (std::string entry; std::getline(in, entry, ';');) {
        size_t colon = entry.find(':');
        if (colon == std::string::npos)
            continue;
        Want w;
        std::istringstream v(entry.substr(colon + 1));
        v >> w.scorer >> w.follow >> w.who;
        std::istringstream ks(entry.substr(0, colon));
        for (std::string k; ks >> k;) {
            size_t dash = k.find('-');
            int lo = std::stoi(k), hi = dash == std::string::npos ? lo : std::stoi(k.substr(dash + 1));
            for (int i = lo; i <= hi; i++)
                want[size_t(i)] = w;
        }
    }
    perceive();
    const uint16_t kept = 250;   // a sub-state nothing by kind gives
    for (int kind = 0; kind <= 90; kind++) {
        if (kind == 25 || kind == 56 || kind == PHS_CELEB_KIND_FETCH_BALL)
            continue;
        const Want &w = want[size_t(kind)];
        ASSERT_GE(w.scorer, 0) << kind;
        phsRecords.celebState.kind = uint8_t(kind);
        for (int id : {10, 5, 15})
            motPlayers[id].actSub = kept;
        for (int id : {10, 5, 15})
            phsCelebEnter(actor(id));
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        EXPECT_EQ(motPlayers[10].actSub, w.scorer ? w.scorer : kept);
        EXPECT_EQ(motPlayers[10].keeper.sceneLoopCount, kind == 14 ? 2 : 0);
        EXPECT_EQ(motPlayers[5].actSub, 128);   // a far walker
        EXPECT_EQ(motPlayers[5].actPending, w.who != '-' ? w.follow : 225);
        EXPECT_EQ(motPlayers[15].actPending, w.who == 'a' ? w.follow : 225);
    }
    // Kind 25 (an own goal's kind): the other team goes home at once.
    phsRecords.celebState.kind = PHS_CELEB_KIND_OWN_GOAL;
    for (int id : {10, 5, 15})
        motPlayers[id].actSub = kept;
    for (int id : {10, 5, 15})
        phsCelebEnter(actor(id));
    EXPECT_EQ(motPlayers[10].actSub, kept);
    EXPECT_EQ(motPlayers[5].actSub, 128);
    EXPECT_EQ(motPlayers[15].actSub, 145);
    // Kind 56: a team-mate whose record holds celebration 21 in either of
    // its two seven-bit fields (bits 4-10, 11-17) follows on with 159, any
    // other with 9 (85 is 21 with the field's top bit set).
    phsRecords.celebState.kind = 56;
    MatchPlayerRecord *rec = mtPlayerRecordOf(&motPlayers[5]);
    ASSERT_NE(rec, nullptr);
    const uint32_t saved = rec->celebrations;
    for (auto [word, follow] : {std::pair{21u << 4, 159}, std::pair{21u << 11, 159}, std::pair{20u << 4, 9},
                                std::pair{21u << 18, 9}, std::pair{85u << 4, 9}, std::pair{85u << 11, 9}}) {
        rec->celebrations = word;
        motPlayers[10].actSub = kept;
        phsCelebEnter(actor(10));
        phsCelebEnter(actor(5));
        phsCelebEnter(actor(15));
        EXPECT_EQ(motPlayers[10].actSub, 159);
        EXPECT_EQ(motPlayers[5].actPending, follow) << std::hex << word;
        EXPECT_EQ(motPlayers[15].actPending, 225);
    }
    rec->celebrations = saved;
}

// A team-mate nearer to the scorer than the mood's entry of the scorer's
// list chases him: his sub-state is the chase code, his movement kind 4 for
// code 7, 2 for 9, 1 for 10 and 3 for any other.
TEST_F(CelebParts, ChasersMovementKindByTheChaseCode)
{
    phsRecords.celebState.kind = 7;
    phsRecords.celebPath.mood = 5;
    std::set<int> codes;
    for (float x : {9000.0f, 6000.0f, 4500.0f, 3000.0f, 1500.0f, 600.0f, -4500.0f, -9000.0f}) {
        for (float z : {0.0f, 2500.0f, -3500.0f}) {
            place(3, x, z);
            motPlayers[3].speed = 2000;
            motPlayers[3].actSub = 0;
            perceive();
            phsCelebEnter(actor(3));
            const int code = motPlayers[3].actSub;
            codes.insert(code);
            const uint8_t want = code == 7 ? 4 : code == 9 ? 2 : code == 10 ? 1 : 3;
            EXPECT_EQ(actor(3)->work->goMoveKind, want) << "code " << code << " at " << x << " " << z;
        }
    }
    // The far chase (7) and both rank codes (8, 9) are among them.
    for (int c : {7, 8, 9})
        EXPECT_EQ(codes.count(c), 1u) << c;
}

// Kind 72: the scorer as its main actor starts 181; of his team-mates only
// the first outfield player handled inside |x| < 6732.5 starts 186 at once,
// the others wait with the follow-on 186; the other team is left alone.
TEST_F(CelebParts, Kind72SendsOneTeamMateAtOnce)
{
    phsRecords.celebState.kind = PHS_CELEB_KIND_FETCH_BALL;
    phsRecords.celebState.mainActor = 0;
    phsRecords.celebPath.kind72Runners = 0;
    place(4, -6740.0f, 8000.0f);
    place(6, -6730.0f, 8000.0f);
    place(7, -3000.0f, 8000.0f);
    perceive();
    for (int id : {10, 4, 6, 7, 15})
        phsCelebEnter(actor(id));
    EXPECT_EQ(phsRecords.celebState.mainActor, 10);
    EXPECT_EQ(motPlayers[10].actSub, 181);
    EXPECT_EQ(motPlayers[4].actSub, 128);
    EXPECT_EQ(motPlayers[4].actPending, 186);
    EXPECT_EQ(motPlayers[6].actSub, 186);
    EXPECT_EQ(motPlayers[7].actSub, 128);
    EXPECT_EQ(motPlayers[7].actPending, 186);
    EXPECT_EQ(phsRecords.celebPath.kind72Runners, 1);
    EXPECT_EQ(motPlayers[15].actPending, 225);
}

// The lead of a target beyond a point: F = d2 (extra x 0.005 + 1 - B/32768)
// + d1 (1.5 - E/32768) along the bearing from (x, z) to the point, or
// d2 + 2560 for an actor behind the point and facing along that bearing.
TEST_F(CelebParts, LeadTargetLengthByWhereTheActorStandsAndFaces)
{
    const struct {
        float ax;
        uint16_t facing;
        int32_t extra;
        int32_t F;
    } rows[] = {{-1000, 0, 0, 4000}, {-1000, 0, 100, 4500}, {2000, 0, 0, 3560}, {2000, 0x8000, 0, 500}};
    const int32_t u = mtAngleTo(0.0f, 0.0f, 1000.0f, 0.0f);
    for (const auto &r : rows) {
        place(9, r.ax, 0.0f);
        motPlayers[9].facing = r.facing;
        phsCelebLeadTarget(actor(9), 0.0f, 0.0f, 1000.0f, 0.0f, r.extra);
        EXPECT_EQ(motPlayers[9].targetX, float(mtCosMul(u, r.F))) << r.ax << " " << r.facing << " " << r.extra;
        EXPECT_EQ(motPlayers[9].targetZ, float(mtSinMul(u, r.F))) << r.ax << " " << r.facing << " " << r.extra;
    }
}

// The movement kind for a distance to cover in n frames, with
// S(v) = (n v / divisor)^2 for the kinds' speeds 1664 ... 8448: here n = 10
// and a divisor of 64 give S = 260^2, 520^2, 680^2, 1000^2, 1160^2, 1320^2.
// A follower matching a leader takes his kind within a squared distance of
// 36863 of his target, one faster beyond, 6 beyond 2359295; a leader's
// kind 0 has no faster kind, and in that middle band the follower keeps his.
TEST_F(CelebParts, MovementKindForADistanceAndForAFollower)
{
    const float divisor = gameSettings.speedDivisor;
    gameSettings.speedDivisor = 64.0f;
    const struct {
        uint8_t kind;
        float d;
        uint8_t want;
    } rows[] = {{3, 700, 3}, {3, 727, 4},  {3, 1100, 5}, {3, 1200, 6}, {3, 600, 2},
                {3, 100, 1}, {2, 900, 4},  {6, 1300, 5}, {4, 1020, 4}, {1, 200, 1}};
    SceneActor *a = actor(9);
    for (const auto &r : rows) {
        place(9, 0.0f, 0.0f);
        motPlayers[9].targetX = r.d;
        motPlayers[9].targetZ = 0.0f;
        phsCelebBehaviourSet(a, r.kind, 0, 0, 0, 0x40);
        phsCelebMoveKindForDistance(10, a, r.kind);
        EXPECT_EQ(a->work->goMoveKind, r.want) << int(r.kind) << " " << r.d;
    }
    gameSettings.speedDivisor = divisor;
    const struct {
        uint8_t leader;
        float d;
        uint8_t want;
    } follow[] = {{3, 191, 3}, {3, 192, 4}, {5, 192, 6}, {3, 1535, 4}, {2, 1536, 6},
                  {0, 100, 0}, {0, 1000, 2}, {0, 5000, 6}};
    for (const auto &f : follow) {
        phsCelebBehaviourSet(actor(10), 1, 0, 0, 0, 0x40);
        actor(10)->work->goMoveKind = f.leader;
        place(9, 0.0f, 0.0f);
        motPlayers[9].targetX = f.d;
        motPlayers[9].targetZ = 0.0f;
        phsCelebBehaviourSet(a, 2, 0, 0, 0, 0x40);
        phsCelebMatchMoveKind(actor(10), a);
        EXPECT_EQ(a->work->goMoveKind, f.want) << int(f.leader) << " " << f.d;
    }
}

// A new aim on the way: only with the target ahead (within 0x1000) or
// nearer than 768; the point 2048 ahead at 8192-16384 off his heading no
// nearer his touchline's middle and inside |x| < 12185, |z| < 7449, or
// after 50 misses the middle of the touchline on his side.
TEST_F(CelebParts, SoloAimTurnsOffWithinThePitchOrGoesToTheTouchline)
{
    PlayerObject *p = &motPlayers[9];
    // Behind him and far: nothing; behind but near: a new aim.
    for (auto [tx, moved] : {std::pair{-3000.0f, false}, std::pair{-700.0f, true}}) {
        place(9, 0.0f, 0.0f);
        p->targetX = tx;
        p->targetZ = 0.0f;
        phsCelebSoloAim(actor(9));
        EXPECT_EQ(p->targetX != tx, moved) << tx;
    }
    // Near the touchline every point is off the pitch or nearer the middle.
    for (float z : {7000.0f, -7000.0f}) {
        place(9, 0.0f, z);
        p->targetX = 3000.0f;
        p->targetZ = z;
        phsCelebSoloAim(actor(9));
        EXPECT_EQ(p->targetX, 0.0f);
        EXPECT_EQ(p->targetZ, z > 0 ? 8729.0f : -8729.0f);
    }
    // At z 5500 the points taken lie between 5500 and the 7449 limit.
    int nearLimit = 0;
    for (uint32_t seed = 1; seed <= 20; seed++) {
        mtRandomSeedSet(seed);
        place(9, 0.0f, 5500.0f);
        p->targetX = 3000.0f;
        p->targetZ = 5500.0f;
        phsCelebSoloAim(actor(9));
        if (p->targetX == 0.0f)
            continue;   // fifty misses
        const float d = std::sqrt(mtDistSqF(0.0f, 5500.0f, p->targetX, p->targetZ));
        EXPECT_NEAR(d, 2048.0f, 2.0f) << seed;
        EXPECT_GE(p->targetZ, 5500.0f) << seed;
        EXPECT_LT(p->targetZ, 7449.0f) << seed;
        nearLimit += p->targetZ >= 7000.0f;
    }
    EXPECT_GT(nearLimit, 0);
}

// Entering the celebration clears what earlier scenes left in the player's
// scene bytes: the loop and pause counts, the scene word, the go-to's phase,
// step and mirror, and both action bytes (the tag and the turn byte after
// it, which the period-end and shoot-out scenes write).
TEST_F(CelebParts, EnteringTheCelebrationClearsTheScenesBytes)
{
    phsRecords.celebState.kind = 7;   // assigns nothing by kind
    perceive();
    PlayerObject *p = &motPlayers[5];
    SceneActorWork *w = actor(5)->work;
    p->keeper.sceneLoopCount = 3;
    p->keeper.pauseSeconds = 2;
    p->keeper.pauseFrames = 5;
    p->keeper.sceneWord = 9;
    p->actPending = 0;
    w->goPhase = 4;
    w->goStep = 3;
    w->goMirror = 1;
    w->actionTag = 33;
    w->sceneByte = 2;
    phsCelebEnter(actor(5));
    EXPECT_EQ(p->actSub, 128);   // a far walker: nothing below touched his bytes again
    EXPECT_EQ(p->actPending, 225);
    EXPECT_EQ(p->keeper.sceneLoopCount, 0);
    EXPECT_EQ(p->keeper.pauseSeconds, 0);
    EXPECT_EQ(p->keeper.pauseFrames, 0);
    EXPECT_EQ(p->keeper.sceneWord, 0);
    EXPECT_EQ(w->goPhase, 0);
    EXPECT_EQ(w->goStep, 0);
    EXPECT_EQ(w->goMirror, 0);
    EXPECT_EQ(w->actionTag, 0);
    EXPECT_EQ(w->sceneByte, 0);
}

// A team-mate running back toward his own goal near the scorer's end line
// starts with the run-back (sub-state 11): faster than 1664, heading within
// 12288 of his goal, 10649 < |x| < 12953 and |z| < 2344; one short of any
// of them does not, and in a goal of his own side he never starts the own
// goal's sub-state 145.
// The run back is judged by where his body faces (his heading), not by his
// move direction, and his target lies 512 ahead along that heading.
TEST_F(CelebParts, ATeamMateRunningBackNearTheEndLineStartsTheRunBack)
{
    phsRecords.celebState.kind = PHS_CELEB_KIND_WALK_BACK;
    const struct {
        float x, z;
        int32_t speed;
        int32_t turn;      // his facing off the bearing to his goal
        int32_t moveOff;   // his move direction off his facing
        bool runsBack;
    } rows[] = {
        {-11500.0f, 500.0f, 2000, 0, 0, true},         {-10700.0f, 500.0f, 2000, 0, 0, true},
        {-10600.0f, 500.0f, 2000, 0, 0, false},        {-12900.0f, 500.0f, 2000, 0, 0, true},
        {-13000.0f, 500.0f, 2000, 0, 0, false},        {-11500.0f, 2400.0f, 2000, 0, 0, false},
        {-11500.0f, 500.0f, 1664, 0, 0, false},        {-11500.0f, 500.0f, 2000, 12000, 0, true},
        {-11500.0f, 500.0f, 2000, 12400, 0, false},
        {-11500.0f, 500.0f, 2000, 0, 0x6000, true},    {-11500.0f, 500.0f, 2000, 0x6000, -0x6000, false},
    };
    PlayerObject *p = &motPlayers[5];
    ASSERT_EQ(p->side, motPlayers[10].side);
    float gx = p->side ? 13465.0f : -13465.0f;
    for (const auto &row : rows) {
        float x = p->side ? -row.x : row.x;
        SCOPED_TRACE(testing::Message() << "x " << x << " z " << row.z << " speed " << row.speed << " turn " << row.turn
                                        << " move " << row.moveOff);
        place(5, x, row.z);
        p->facing = uint16_t(mtAngleTo(x, row.z, gx, 0.0f) + row.turn);
        p->heading = uint16_t(p->facing + row.moveOff);
        p->speed = row.speed;
        p->actSub = 0;
        perceive();
        phsCelebAssignStart(actor(5));
        if (row.runsBack) {
            EXPECT_EQ(p->actSub, 11);
            EXPECT_EQ(p->targetX, x + float(mtCosMul(p->facing, 512)));
            EXPECT_EQ(p->targetZ, row.z + float(mtSinMul(p->facing, 512)));
        } else {
            EXPECT_TRUE(p->actSub != 11 && p->actSub != 145) << p->actSub;
        }
    }
}

// Every sub-state code runs the handler of its row: the codes without one
// (and those past 224) have none, 72 an empty one, the rest their own.
TEST(CelebHandlers, EveryCodeRunsTheHandlerOfItsRow)
{
    const struct {
        std::vector<int32_t> codes;
        PhsCelebHandler handler;
    } named[] = {
        {{1, 2}, phsCelebRunOff},
        {{3}, phsCelebRunOffTurn},
        {{4}, phsCelebRunOffStop},
        {{5}, phsCelebGatherWait},
        {{6, 31}, phsCelebScorerMotionEnd},
        {{7, 8, 9, 10}, phsCelebChase},
        {{11}, phsCelebRunOut},
        {{12}, phsCelebIdle},
        {{13}, phsCelebIdleGesture},
        {{15}, phsCelebKind6Start},
        {{16}, phsCelebKind6ScorerRun},
        {{18}, phsCelebKind6MateJoin},
        {{19, 104}, phsCelebPoseMatePlay},
        {{20}, phsCelebGatherWaitLoop},
        {{21}, phsCelebKind5Start},
        {{22}, phsCelebKind5ScorerRun},
        {{23}, phsCelebKind5ScorerPlay},
        {{24}, phsCelebKind5MateJoin},
        {{25}, phsCelebKind5MatePlay},
        {{26}, phsCelebKind1Start},
        {{27}, phsCelebKind1ScorerRun},
        {{28}, phsCelebKind1ScorerPose},
        {{29}, phsCelebKind1MateJoin},
        {{30}, phsCelebKind1MateRun},
        {{32}, phsCelebKind1MatePlay},
        {{33}, phsCelebKind4Start},
        {{34}, phsCelebKind4ScorerRun},
        {{35, 102}, phsCelebScorerPoseEnd2},
        {{36}, phsCelebKind4MateJoin},
        {{37}, phsCelebKind4MatePlay},
        {{42, 44, 50, 52, 54, 60, 62, 64, 89, 91, 93, 218, 71, 75, 77}, phsCelebPlayOutMate},
        {{95}, phsCelebKind8Start},
        {{96}, phsCelebKind8ScorerRun},
        {{97}, phsCelebScorerPoseEnd},
        {{98}, phsCelebKind8MateJoin},
        {{99, 221}, phsCelebMatePoseEnd},
        {{100}, phsCelebKind9Start},
        {{101}, phsCelebKind9ScorerRun},
        {{103}, phsCelebKind9MateJoin},
        {{125}, phsCelebPerformEnd},
        {{126}, phsCelebKind35Start},
        {{128}, phsCelebToNearestStart},
        {{129}, phsCelebToNearestRun},
        {{130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142}, phsCelebLoserHandler},
        {{143}, phsCelebWithdraw},
        {{144}, phsCelebWithdrawTurn},
        {{145}, phsCelebReturnStart},
        {{146}, phsCelebReturnRun},
        {{205}, phsCelebAfterRun},
        {{206}, phsCelebKind0TurnHome},
        {{207}, phsCelebKind0Pause},
        {{208}, phsCelebKind0Restart},
        {{209}, phsCelebScorerWalkTrigger},
        {{210}, phsCelebKind0MateWalk},
        {{212}, phsCelebKind3Start},
        {{213}, phsCelebKind3ScorerWait},
        {{214}, phsCelebKind3Pose},
        {{215}, phsCelebKind3Partner1Run},
        {{216}, phsCelebKind3Partner1Pose},
        {{217}, phsCelebKind3Partner2Run},
        {{220}, phsCelebKind3PoseEnd},
        {{222}, phsCelebKind3ScorerSettle},
        {{223}, phsCelebKind3ScorerWalk},
        {{224}, phsCelebScorerNextPart},
    };
    // Rows served inside their kind's own routines: one handler each, none
    // shared with another row of the same group.
    const std::vector<std::vector<int32_t>> ownGroups = {
        {17, 66, 67, 68, 69, 70, 73, 76, 80, 81, 82, 83, 84, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
         122, 123, 124, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164,
         165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185,
         186, 187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203},
        {38, 39, 40, 41, 43, 45},
        {46, 47, 48, 49, 51, 53, 55},
        {56, 57, 58, 59, 61, 63, 65},
        {85, 86, 87, 88, 90, 92, 94},
    };
    const std::set<int32_t> none = {0, 14, 74, 78, 79, 105, 106, 107, 108, 109, 110, 127, 204, 211, 219};
    std::set<PhsCelebHandler> namedFns;
    std::set<int32_t> covered = none;
    covered.insert(72);
    for (const auto &row : named) {
        namedFns.insert(row.handler);
        for (int32_t c : row.codes) {
            EXPECT_EQ(phsCelebHandlerGet(c), row.handler) << c;
            covered.insert(c);
        }
    }
    for (const auto &group : ownGroups) {
        std::set<PhsCelebHandler> seen;
        for (int32_t c : group) {
            PhsCelebHandler h = phsCelebHandlerGet(c);
            ASSERT_NE(h, nullptr) << c;
            EXPECT_TRUE(seen.insert(h).second) << c << " shares a handler in its group";
            EXPECT_EQ(namedFns.count(h), 0u) << c;
            covered.insert(c);
        }
    }
    for (int32_t c = 0; c <= 230; c++) {
        ASSERT_TRUE(covered.count(c) || c > 224) << c << " is in no row";
        EXPECT_EQ(phsCelebHandlerGet(c) == nullptr, none.count(c) != 0 || c > 224) << c;
    }
    ASSERT_NE(phsCelebHandlerGet(72), nullptr);
    EXPECT_EQ(namedFns.count(phsCelebHandlerGet(72)), 0u);
}

// The scorer's hold counts down one a frame and rests at 0.
TEST(CelebHold, TickCountsDownToZeroAndStaysThere)
{
    const struct {
        int32_t from, to;
    } rows[] = {{3, 2}, {2, 1}, {1, 0}, {0, 0}, {-4, 0}};
    for (const auto &r : rows) {
        phsRecords.celebState.holdFrames = r.from;
        phsCelebHoldTick();
        EXPECT_EQ(phsRecords.celebState.holdFrames, r.to) << r.from;
    }
}

// The scorer's pose code 17 hands body contact back by the pose's release
// frame before it plays his motion out; the plain motion end (6) does not.
TEST_F(CelebParts, ScorerPoseCodeReleasesContactThePlainEndDoesNot)
{
    for (int32_t sub : {17, 6}) {
        SetUp();
        perceive();
        SceneActor *a = actor(10);
        MotionInstance *mi = motPlayers[10].motion.get();
        motStart(mi, 1266, 0.0f);
        mi->prevTime = 19.0f;
        mi->time = 20.0f;
        motPlayers[10].bumped = 0;
        motPlayers[10].actSub = uint16_t(sub);
        phsCelebHandlerGet(sub)(a);
        EXPECT_EQ(motPlayers[10].bumped, sub == 17 ? 255 : 0) << sub;
    }
}

// The frame runs the pace match for a queued team-mate in group 6 only.
TEST_F(CelebParts, FrameMatchesAQueuedMatesPaceInGroupSixOnly)
{
    for (uint8_t group : {6, 5}) {
        SetUp();
        phsRecords.celebState.group = group;
        phsRecords.celebState.camHint = 2;
        phsRecords.celebPath.slotJoinFrame[0] = 19.0f;   // 9.5 frames left: more than his 5 + 4
        motPlayers[10].motion->time = 0.0f;
        SceneActor *a = actor(9);
        place(9, 0.0f, 3000.0f);
        a->work->queueSlot = 1;
        a->work->goPhase = 2;
        phsCelebBehaviourSet(a, 4, 0, 0, 0, 0);
        a->work->goPhase = 2;
        motPlayers[9].actState = ACT_ST_CELEBRATION;
        motPlayers[9].actSub = 14;   // no pre-step, no handler
        motPlayers[9].targetX = 5.5f * 6400.0f / gameSettings.speedDivisor;
        motPlayers[9].targetZ = 3000.0f;
        phsCelebrationState(&motPlayers[9]);
        EXPECT_EQ(a->work->goMoveKind, group == 6 ? 2 : 4) << int(group);
    }
}

// Pre-steps by the sub-state: 1 and 2 aim 16 frames ahead; the side-slot
// rows with no slot free head for the scorer; a code without a pre-step
// leaves the target alone.
TEST_F(CelebParts, PreStepsByTheSubStateCode)
{
    enum Aim { AHEAD, SCORER, KEPT };
    const struct {
        uint16_t sub;
        Aim aim;
    } rows[] = {
        {1, AHEAD},    {2, AHEAD},     {24, SCORER}, {29, SCORER}, {36, SCORER}, {98, SCORER},
        {103, SCORER}, {210, SCORER},  {3, KEPT},    {14, KEPT},   {19, KEPT},   {211, KEPT},
    };
    motPlayers[10].posX = 500.0f;
    motPlayers[10].posZ = -700.0f;
    for (const auto &r : rows) {
        place(9, 3000.0f, 100.0f);
        PlayerObject &p = motPlayers[9];
        p.velX = 10.0f;
        p.velZ = 5.0f;
        p.targetX = p.targetZ = -1.0f;
        p.actSub = r.sub;
        phsCelebPreStep(actor(9));
        const float x = r.aim == AHEAD ? 3160.0f : r.aim == SCORER ? 500.0f : -1.0f;
        const float z = r.aim == AHEAD ? 180.0f : r.aim == SCORER ? -700.0f : -1.0f;
        EXPECT_EQ(p.targetX, x) << r.sub;
        EXPECT_EQ(p.targetZ, z) << r.sub;
    }
}

}  // namespace

// A team-mate chasing a scorer who runs away from him aims where the scorer
// will be after the frames the team-mate needs to reach him: those frames
// come from his distance as it is, not from his distance rounded down.
TEST_F(CelebParts, ChaserAimsAheadByTheFramesOfHisWholeDistance)
{
    const float div = gameSettings.speedDivisor;
    PlayerObject &s = motPlayers[10];
    s.speed = 6000;
    s.targetX = 5000.0f;   // his own target well off the bearing to the chaser
    s.targetZ = 0.0f;
    // The chaser needs just over ten frames at his speed plus 1664 (6001):
    // his distance rounded down would need just under ten.
    float d = std::floor(10.0f * 6001.0f / div) + 0.99f;
    ASSERT_LT(std::floor(d) * div / 6001.0f, 10.0f);
    ASSERT_GE(d * div / 6001.0f, 10.0f);
    place(9, 0.0f, d);
    motPlayers[9].speed = 6001 - 1664;
    perceive();
    phsCelebChaseTarget(actor(9));
    EXPECT_NEAR(motPlayers[9].targetX, std::trunc(10.0f * 6000.0f / div), 1.0f);
    EXPECT_NEAR(motPlayers[9].targetZ, 0.0f, 1.0f);
}

// Group kind 6 in camera hint 2 matches a queued team-mate's pace to the
// frames left before his join: a join that falls between two frames is not
// rounded away (half a frame left is not "none left", nine and a half left
// is more than the team-mate's five frames plus four).
TEST_F(CelebParts, GroupSixPaceMatchKeepsTheFractionOfTheJoinFrames)
{
    struct Case {
        float join;        // slot join frame (lead 0): half of it is the join time
        float frames;      // the team-mate's frames to his target at 6400
        uint8_t kind;
    } cases[] = {
        {1.0f, 0.0f, 3},    // 0.5 left: not none (5), later than him (3)
        {19.0f, 5.0f, 2},   // 9.5 left: more than his 5 + 4 (2)
        {18.0f, 5.0f, 3},   // 9 left: not more than 5 + 4, more than 5 (3)
        {0.0f, 0.0f, 5},    // none left (5)
    };
    const float div = gameSettings.speedDivisor;
    for (const Case &c : cases) {
        SetUp();
        phsRecords.celebState.group = 6;
        phsRecords.celebState.camHint = 2;
        CelebPath &pa = phsRecords.celebPath;
        pa.slotJoinFrame[0] = c.join;
        pa.slotLeadFrames[0] = 0.0f;
        motPlayers[10].motion->time = 0.0f;
        SceneActor *a = actor(9);
        place(9, 0.0f, 3000.0f);
        a->work->queueSlot = 1;
        a->work->goPhase = 2;
        phsCelebBehaviourSet(a, 4, 0, 0, 0, 0);
        a->work->goPhase = 2;
        motPlayers[9].targetX = (c.frames + 0.5f) * 6400.0f / div;
        motPlayers[9].targetZ = 3000.0f;
        phsCelebPaceMatch(a);
        EXPECT_EQ(a->work->goMoveKind, c.kind) << c.join << " " << c.frames;
    }
}

// A conceding player whose gesture still plays turns to an opponent who
// comes within 160 (a scene action facing him), idling in a gesture (132) or
// standing in a scene action (137, the resting clip 1090 of action 119); one
// farther off lets the gesture play on.
TEST_F(CelebParts, ConcedingGestureFacesAnOpponentWhoComesClose)
{
    struct Case {
        uint16_t sub;
        int32_t action;
        bool close;
    } cases[] = {
        {132, 22, true}, {132, 22, false}, {137, 119, true}, {137, 119, false},
    };
    for (const Case &c : cases) {
        SetUp();
        place(16, 2000.0f, -4000.0f);
        place(9, c.close ? 2100.0f : 2600.0f, -4000.0f);
        perceive();
        SceneActor *a = actor(16);
        motPlayers[16].actState = ACT_ST_CELEBRATION;
        motPlayers[16].actSub = c.sub;
        phsActionStart(a, c.action, 1, 5);   // repeats left: it plays on
        phsCelebLoserHandler(a);
        if (c.close) {
            EXPECT_EQ(motPlayers[16].actSub, 137) << c.sub;
            EXPECT_TRUE(a->work->actionCode == 107 || a->work->actionCode == 108) << c.sub << " " << a->work->actionCode;
        } else {
            EXPECT_EQ(motPlayers[16].actSub, c.sub);
            EXPECT_EQ(a->work->actionCode, c.action) << c.sub;
        }
    }
}

// A conceding player facing the ball runs on (131) only above speed 1792;
// at 1792 he is one moving otherwise and starts action 37.
TEST_F(CelebParts, ConcedingPlayerFacingTheBallRunsOnAbove1792)
{
    for (int32_t speed : {1793, 1792}) {
        SetUp();
        place(16, 3000.0f, -2000.0f);
        perceive();
        PlayerObject &p = motPlayers[16];
        ballObject.predX[0] = 4000.0f;
        ballObject.predZ[0] = -2000.0f;
        p.facing = p.heading = uint16_t(mtAngleTo(p.posX, p.posZ, 4000.0f, -2000.0f));
        motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
        p.speed = speed;
        uint8_t next = phsCelebLoserReactChoose(actor(16));
        EXPECT_EQ(next, speed > 1792 ? 131 : 137) << speed;
    }
}

// An own-goal scorer who takes it well (level score, early in the match)
// runs on in 585 and gestures (action 55) as his stride passes phase 5000;
// at any other point of the stride he runs on.
TEST_F(CelebParts, OwnGoalScorerNotDejectedGesturesHalfWayThroughHisStride)
{
    for (float off : {0.0f, 3.0f}) {
        SCOPED_TRACE(testing::Message() << "frames past the phase " << off);
        SetUp();
        phsRecords.celebState.kind = PHS_CELEB_KIND_OWN_GOAL;
        matchState.ownGoal = 1;
        // The first minute of the match, nil-nil: nothing to be dejected about.
        matchState.clockStopped = 0;
        gameSettings.periodLengthFrames = 1000;
        matchState.periodFramesLeft = 1000;
        gameSettings.periodStartMinute = 0;
        ASSERT_EQ(mtMatchMinute(), 0);
        SceneActor *a = actor(10);
        a->work->actionCode = 0;
        motPlayers[10].speed = 3000;
        MotionInstance *mi = motPlayers[10].motion.get();
        motStart(mi, MOT_ID_RUN_CYCLE, 0.0f);
        float f = motPhaseToFrame(mi, 5000) + off;
        mi->prevTime = f - 1.0f;
        mi->time = f;
        uint8_t next = phsCelebLoserReactChoose(a);
        if (off == 0.0f) {
            EXPECT_EQ(next, 137);
            EXPECT_EQ(a->work->actionCode, 55);
            EXPECT_GE(motPlayers[10].keeper.sceneLoopCount, 5);
            EXPECT_LE(motPlayers[10].keeper.sceneLoopCount, 14);
            EXPECT_EQ(phsRecords.celebState.kind, PHS_CELEB_KIND_NONE);
        } else {
            EXPECT_NE(a->work->actionCode, 55);
        }
    }
}

// An own-goal scorer who has stopped out of the goal mouth stands: speed 0,
// one of the gestures 12, 23, 47, held for 10-19 loops, and the scene kind
// ends.  Over many draws every loop count of that range comes up.  The
// loop count is drawn before the gesture.
TEST_F(CelebParts, OwnGoalScorerAtAStandstillGesturesTenToNineteenLoops)
{
    static const int kGesture[3] = {12, 23, 47};
    std::set<int> loops, codes;
    for (uint32_t seed = 1; seed <= 80; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SetUp();
        phsRecords.celebState.kind = PHS_CELEB_KIND_OWN_GOAL;
        matchState.ownGoal = 1;
        SceneActor *a = actor(10);
        motStart(motPlayers[10].motion.get(), MOT_ID_STAND, 0.0f);
        mtRandomSeedSet(seed);
        int wantLoops = 10 + int(mtRandom(10));
        int wantCode = kGesture[mtRandom(3)];
        mtRandomSeedSet(seed);
        ASSERT_EQ(phsCelebLoserReactChoose(a), 137);
        EXPECT_EQ(motPlayers[10].keeper.sceneLoopCount, wantLoops);
        EXPECT_EQ(a->work->actionCode, wantCode);
        EXPECT_EQ(motPlayers[10].speed, 0);
        EXPECT_EQ(phsRecords.celebState.kind, PHS_CELEB_KIND_NONE);
        codes.insert(a->work->actionCode);
        loops.insert(motPlayers[10].keeper.sceneLoopCount);
    }
    EXPECT_EQ(codes, (std::set<int>{12, 23, 47}));
    EXPECT_EQ(loops, (std::set<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

// An idle conceding player with a team-mate within 512 moves his target 512
// in a random direction and walks on toward it.
TEST_F(CelebParts, ConcedingIdlerBesideAMateMovesHisTarget)
{
    place(16, 2000.0f, -4000.0f);
    place(17, 2300.0f, -4000.0f);
    perceive();
    PlayerObject &p = motPlayers[16];
    p.actState = ACT_ST_CELEBRATION;
    p.actSub = 132;
    p.targetX = 5000.0f;
    p.targetZ = -4000.0f;
    actor(16)->work->actionCode = 0;
    phsCelebLoserHandler(actor(16));
    ASSERT_EQ(p.actSub, 130);
    EXPECT_NEAR(std::sqrt(mtDistSqF(p.targetX, p.targetZ, 5000.0f, -4000.0f)), 512.0f, 2.0f);
}

// The first team-mate of kinds 5 and 1, still far off (89 frames or more),
// makes the scorer look round for him, but not while the scorer stands in
// his zone class 4 (z beyond 3368 in the second z band).
TEST_F(CelebParts, FarPartnerMakesTheScorerLookRoundOutsideClassFour)
{
    struct Case {
        uint16_t sub;
        float scorerZ;
        bool looks;
    } cases[] = {
        {24, 0.0f, true}, {24, 4000.0f, false}, {29, 0.0f, true}, {29, 4000.0f, false},
    };
    for (const Case &c : cases) {
        SetUp();
        place(10, 0.0f, c.scorerZ);
        place(9, -6000.0f, c.scorerZ);
        perceive();
        ASSERT_EQ(phsCelebZoneClass(actor(10)), c.scorerZ > 0.0f ? 4 : 0);
        motPlayers[10].keeper.sceneLoopCount = 1;
        actor(10)->work->goFlags = 0;
        SceneActor *a = actor(9);
        motPlayers[9].actState = ACT_ST_CELEBRATION;
        motPlayers[9].actSub = c.sub;
        a->work->queueSlot = 1;
        a->work->etaFrames = 100;
        phsRecords.celebPath.trigger = 255;   // no join this frame
        if (c.sub == 24)
            phsCelebKind5MateJoin(a);
        else
            phsCelebKind1MateJoin(a);
        EXPECT_EQ((actor(10)->work->goFlags & 0x02) != 0, c.looks) << c.sub << " " << c.scorerZ;
    }
}

// A conceding player walking on into the net stops with motion 606 once:
// the move of that frame is undone, he drops his queue place and plays the
// stop (137); a second contact only undoes the move.
TEST_F(CelebParts, ConcedingPlayerWalkingIntoTheNetStopsOnce)
{
    place(16, 13900.0f, 0.0f);
    PlayerObject &p = motPlayers[16];
    p.actState = ACT_ST_CELEBRATION;
    p.actSub = 130;
    p.velX = 10.0f;
    motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
    SceneActor *a = actor(16);
    a->work->queueSlot = 1;
    phsCelebGoalFrameGuard(a);
    EXPECT_FLOAT_EQ(p.posX, 13890.0f);
    EXPECT_EQ(p.actSub, 137);
    EXPECT_EQ(p.motion->motionId, MOT_ID_STOP_READY);
    EXPECT_EQ(a->work->queueSlot, 0);
    p.actSub = 130;
    phsCelebGoalFrameGuard(a);
    EXPECT_FLOAT_EQ(p.posX, 13880.0f);
    EXPECT_EQ(p.actSub, 130);
    // Facing the pitch he is left alone.
    place(16, 13900.0f, 0.0f);
    p.facing = p.heading = 0x8000;
    p.velX = -10.0f;
    a->work->queueSlot = 1;
    phsCelebGoalFrameGuard(a);
    EXPECT_FLOAT_EQ(p.posX, 13900.0f);
    EXPECT_EQ(a->work->queueSlot, 1);
    // The outward cone is strict: 96/256 off the outward line is left alone.
    for (uint16_t h : {uint16_t(0x5F00), uint16_t(0x6000), uint16_t(0xA100), uint16_t(0xA000)}) {
        place(16, 13900.0f, 0.0f);
        p.facing = p.heading = h;
        p.actSub = 130;
        motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
        a->work->queueSlot = 1;
        phsCelebGoalFrameGuard(a);
        EXPECT_EQ(p.actSub == 137, h == 0x5F00 || h == 0xA100) << h;
    }
}

// The reference heading of the geometry every celebrating actor reads: the
// scorer's facing while he celebrates with his go-to under way, his target
// heading at go-to phase 0, the bearing from him to the spot before he
// celebrates; the bearing offset is taken from the actor's bearing to him.
TEST_F(CelebParts, ScorerBearingOffsetFromTheScorersReferenceHeading)
{
    place(9, 1000.0f, 0.0f);   // the scorer at the centre lies at 0x8000 from him
    PlayerObject &s = motPlayers[10];
    s.facing = 0x4000;
    s.targetFacing = 0x2000;
    phsRecords.celebState.spotX = 3000.0f;
    phsRecords.celebState.spotZ = 3000.0f;
    const int32_t toSpot = mtAngleTo(0.0f, 0.0f, 3000.0f, 3000.0f);
    const struct {
        uint8_t state, phase;
        int32_t ref;
    } rows[] = {
        {ACT_ST_CELEBRATION, 2, 0x4000},
        {ACT_ST_CELEBRATION, 0, 0x2000},
        {ACT_ST_STAND, 2, toSpot},
    };
    for (const auto &r : rows) {
        s.actState = r.state;
        actor(10)->work->goPhase = r.phase;
        phsCelebScorerGeometryUpdate(actor(9));
        EXPECT_EQ(actor(9)->work->scorerBearingOff, mtAngleDiff(0x8000, r.ref)) << int(r.state) << " " << int(r.phase);
        EXPECT_EQ(actor(9)->work->distToScorer, 1000u);
    }
}

// The conceding side's guard at the goal frame, for a player whose furthest
// body point in a post band is (L, M): beside the posts (L 13497 or more) a
// point moving across the post line is set onto the rail (992 outside, 910
// inside) and the bump turns him along the line and moves him 32 more; at
// the -951 post the ball owner is moved 8 toward the middle.  In front of
// the +951 post he is slowed to 6/10 whatever his heading, and heading for
// the line he steps 32 back and turns 4096 toward the pitch, or in a
// keeper's dive is reversed at 512 instead; in front of the -951 post only
// the step back, and the turn unless he is diving.
TEST_F(CelebParts, ConcedingGuardAtEachPostByTheFurthestBodyPoint)
{
    enum Kind { SHORT, FRONT, SIDE };
    const struct {
        const char *what;
        Kind kind;
        float x, z, velZ;
        uint16_t heading;
        uint8_t slot;     // queue slot: 0 lets the bump only undo the move
        uint8_t state = ACT_ST_CELEBRATION;
    } rows[] = {
        {"short of the line at +951", SHORT, 13425.0f, 951.0f, 0.0f, 0x0800, 1},
        {"front +951, to the line", FRONT, 13473.0f, 951.0f, 0.0f, 0x0800, 1},
        {"front +951, just past 13449", FRONT, 13451.0f, 951.0f, 0.0f, 0x0800, 1},
        {"front +951, away", FRONT, 13473.0f, 951.0f, 0.0f, 0x8000, 1},
        {"front +951, to the line in a dive", FRONT, 13473.0f, 951.0f, 0.0f, 0x0800, 1, ACT_ST_GK_LAND},
        {"front -951, to the line", FRONT, 13473.0f, -951.0f, 0.0f, 0x0800, 1},
        {"front -951, away", FRONT, 13473.0f, -951.0f, 0.0f, 0x8000, 1},
        {"front -951, to the line in a dive", FRONT, 13473.0f, -951.0f, 0.0f, 0x0800, 1, ACT_ST_GK_DIVE_AT_FEET},
        {"beside +951, outside moving in", SIDE, 13600.0f, 970.0f, -1.0f, 0x4000, 1},
        {"beside +951, inside moving out", SIDE, 13600.0f, 935.0f, 1.0f, 0x4000, 1},
        {"beside -951, inside moving out", SIDE, 13600.0f, -935.0f, -1.0f, 0x4000, 1},
        {"beside -951, outside moving in", SIDE, 13600.0f, -970.0f, 1.0f, 0x4000, 1},
        {"beside +951, no queue slot", SIDE, 13600.0f, 970.0f, -1.0f, 0x4000, 0},
    };
    const int owner = 3;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        place(16, 13000.0f, r.z);
        PlayerObject &p = motPlayers[16];
        SceneActor *a = actor(16);
        motStart(p.motion.get(), MOT_ID_REST, 0.0f);
        p.actState = r.state;
        p.actSub = 130;
        p.heading = r.heading;
        p.facing = 0x4000;   // off his move heading: no run at the post
        p.targetFacing = 0x1234;
        p.velZ = r.velZ;
        p.speed = 5000;
        a->work->queueSlot = r.slot;
        place(owner, 5000.0f, 0.0f);
        matchState.ballOwnerId = owner;
        // The furthest body point in a post band, as the guard finds it;
        // the row's x is where that point should stand, so the body is put
        // that much short of it.
        float L = 0.0f, M = 0.0f;
        auto furthest = [&] {
            L = p.posX;
            M = p.posZ;
            for (int32_t bone : {16, 0, 1, 14, 13, 5, 4}) {
                ASSERT_TRUE(mtPlayerBonePosition(&p, bone));
                float bx = std::fabs(matchState.contactPointX), bz = matchState.contactPointZ;
                if (bx > L && std::fabs(std::fabs(bz) - 951.0f) < 40.0f) {
                    L = bx;
                    M = bz;
                }
            }
        };
        furthest();
        p.posX = r.x - (L - p.posX);
        const float x = p.posX;
        furthest();
        const bool plus = M > 0.0f;
        if (r.kind == SHORT) {
            ASSERT_LE(L, 13449.0f);
            phsCelebGoalFrameGuard(a);
            EXPECT_EQ(p.speed, 5000);
            EXPECT_EQ(p.posX, x);
            EXPECT_EQ(p.heading, r.heading);
            continue;
        }
        if (r.kind == FRONT) {
            ASSERT_TRUE(L > 13449.0f && L < 13497.0f) << L;
            phsCelebGoalFrameGuard(a);
            const bool toLine = r.heading == 0x0800;
            const bool dive = r.state != ACT_ST_CELEBRATION;
            EXPECT_EQ(p.speed, plus ? (toLine && dive ? 512 : 3000) : 5000);
            EXPECT_EQ(p.posX, toLine ? x - 32.0f : x);
            EXPECT_EQ(p.heading, !toLine ? r.heading : !dive ? 0x1800 : plus ? 0x8800 : 0x0800);
            EXPECT_EQ(motPlayers[owner].posX, 5000.0f);
            continue;
        }
        ASSERT_GE(L, 13497.0f);
        const bool outside = std::fabs(M) > 951.0f;
        ASSERT_EQ(outside, std::fabs(r.z) > 951.0f) << M;
        // Onto the rail, then the bump undoes the frame's move.
        float z = r.z + (plus ? 1.0f : -1.0f) * ((outside ? 992.0f : 910.0f) - std::fabs(M)) - r.velZ;
        const bool bumps = r.slot != 0;
        if (bumps)
            z += r.velZ < 0.0f ? (plus ? -32.0f : 32.0f) : (plus ? 32.0f : -32.0f);
        phsCelebGoalFrameGuard(a);
        EXPECT_FLOAT_EQ(p.posZ, z);
        EXPECT_EQ(p.actSub, bumps ? 137 : 130);
        EXPECT_EQ(p.facing, bumps ? (r.velZ < 0.0f ? 0x4000 : 0xC000) : 0x4000);
        EXPECT_EQ(p.targetFacing, bumps ? p.facing : 0x1234);
        EXPECT_EQ(motPlayers[owner].posX, plus ? 5000.0f : 4992.0f);
    }
    matchState.ballOwnerId = 0;
}

// The guard starts at |x| 13081: a player short of it is left alone, his
// action tag included, while one past it has the tag cleared even far from
// the posts.
TEST_F(CelebParts, ConcedingGuardStartsAt13081)
{
    for (float x : {13070.0f, -13070.0f, 13090.0f, -13090.0f}) {
        place(16, x, 3000.0f);
        PlayerObject &p = motPlayers[16];
        motStart(p.motion.get(), MOT_ID_REST, 0.0f);
        p.actSub = 130;
        p.speed = 0;
        actor(16)->work->actionTag = 5;
        phsCelebGoalFrameGuard(actor(16));
        EXPECT_EQ(actor(16)->work->actionTag, std::fabs(x) < 13081.0f ? 5 : 0) << x;
        EXPECT_EQ(p.posX, x);
        EXPECT_EQ(p.actSub, 130);
    }
}

// The zone code from the truncated |x| and |z| (bits 0-2 past 12057, 10649,
// 9241; bits 3-6 past 5160, 2344, 963, 6184), its class and its depth class.
TEST_F(CelebParts, ZoneCodeClassAndDepthByTheThresholds)
{
    const struct {
        float x, z;
        uint8_t code, cls, depth;
    } rows[] = {
        {0.0f, 0.0f, 0, 0, 0},           {9241.9f, 963.9f, 0, 0, 0},       {-9242.0f, -964.0f, 0x24, 0, 0},
        {10650.0f, 2345.0f, 0x36, 0, 0x10}, {12058.0f, 3369.0f, 0x37, 4, 0x08}, {-12057.9f, 3368.0f, 0x36, 0, 0x10},
        {0.0f, -5161.0f, 0x38, 2, 2},   {10649.0f, 6185.0f, 0x7c, 1, 1},  {0.0f, 6184.5f, 0x38, 2, 2},
    };
    for (const auto &r : rows) {
        place(9, r.x, r.z);
        SCOPED_TRACE(testing::Message() << r.x << " " << r.z);
        EXPECT_EQ(phsCelebZoneCode(actor(9)), r.code);
        EXPECT_EQ(phsCelebZoneClass(actor(9)), r.cls);
        EXPECT_EQ(phsCelebZoneClassDepth(actor(9)), r.depth);
    }
}

// Which side's players run the guard at the goal frame: the side that
// conceded, the scorer's own team after an own goal.  Walking on into the
// net a guarded player stops with 606 in sub-state 137; the other side has
// the ordinary goal-frame stop.
TEST_F(CelebParts, TheConcedingSideIsGuardedAtTheGoalFrame)
{
    const int mate = 9, opponent = 16;
    ASSERT_EQ(motPlayers[mate].team & 1, motPlayers[10].team & 1);
    ASSERT_NE(motPlayers[opponent].team & 1, motPlayers[10].team & 1);
    for (uint8_t own : {0, 1}) {
        for (int id : {mate, opponent}) {
            SCOPED_TRACE(testing::Message() << "own goal " << int(own) << " player " << id);
            matchState.ownGoal = own;
            place(id, 13900.0f, 0.0f);
            PlayerObject &p = motPlayers[id];
            motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
            p.actState = ACT_ST_CELEBRATION;
            p.actSub = 14;   // no handler: only the frame around it runs
            p.speed = 1000;
            p.facing = p.heading = 0;
            actor(id)->work->queueSlot = 1;
            phsCelebrationState(&p);
            const bool guarded = (id == opponent) != (own != 0);
            EXPECT_EQ(p.actSub == 137, guarded);
        }
    }
    matchState.ownGoal = 0;
}

// The goalkeeper may join the celebration on the ground (y 0) in one of his
// landing motions, in the frame 5 before its end; a speed above 1536 is cut
// to 1280 then.
TEST_F(CelebParts, KeeperJoinsFiveFramesBeforeHisLandingEnds)
{
    PlayerObject &k = motPlayers[1];
    const struct {
        uint16_t motion;
        float y;
        int back;   // frames before the clip's end
        int32_t speed;
        int32_t result, after;
    } rows[] = {
        {341, 0.0f, 5, 3000, 1, 1280}, {913, 0.0f, 5, 1537, 1, 1280}, {572, 0.0f, 5, 1536, 1, 1536},
        {572, 0.0f, 4, 3000, 0, 3000}, {572, 0.0f, 6, 3000, 0, 3000}, {341, -10.0f, 5, 3000, 0, 3000},
        {352, 0.0f, 5, 3000, 0, 3000},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.motion << " back " << r.back << " y " << r.y);
        ASSERT_GT(motFrameCount(r.motion), 6u);
        k.posY = r.y;
        k.speed = r.speed;
        motStart(k.motion.get(), r.motion, float(int32_t(motFrameCount(r.motion)) - r.back));
        EXPECT_EQ(phsCelebKeeperLanded(&k), r.result);
        EXPECT_EQ(k.speed, r.after);
    }
    k.posY = 0.0f;
}

// The pitch edges close the sectors that lead off the pitch (16) and
// press those toward a near line (at least 1), by the steering actor's
// position alone (nobody else near him).
TEST_F(CelebParts, PitchEdgesCloseTheSectorsOffThePitch)
{
    struct Case {
        float x, z;
        uint8_t want[8];
    } cases[] = {
        {12500.0f, 0.0f, {1, 16, 0, 0, 0, 0, 0, 16}},        // beyond 12441: 1 and 7 closed
        {12000.0f, 1000.0f, {16, 1, 0, 0, 0, 0, 0, 1}},      // beyond 11929 off the goal: 0 closed
        {-12500.0f, -1000.0f, {0, 0, 0, 16, 16, 16, 0, 0}},  // the other end, off the goal
        {0.0f, -7300.0f, {0, 1, 16, 1, 0, 0, 0, 0}},         // beyond -7193: 2 closed
        {12420.0f, 0.0f, {1, 1, 0, 0, 0, 0, 0, 1}},          // short of 12441: pressed only
    };
    for (const Case &c : cases) {
        SetUp();
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            place(id, c.x > 0.0f ? -12000.0f : 12000.0f, c.z > 0.0f ? -8000.0f : 8000.0f);
        place(9, c.x, c.z);
        perceive();
        aiScratch.forwardPenalty[0] = aiScratch.forwardPenalty[1] = 0;
        phsCelebSectorBlocks(actor(9));
        for (int s = 0; s < 8; s++)
            EXPECT_EQ(aiScratch.directionDanger[s], c.want[s]) << c.x << " " << c.z << " sector " << s;
    }
}

// A pose motion gives body contact back at its release frame (24 for 1266);
// before it the partners overlap freely (contact off) while no free
// team-mate stands close.
TEST_F(CelebParts, PoseReleasesBodyContactAtItsFrame)
{
    SceneActor *a = actor(9);
    place(9, 0.0f, 3000.0f);
    perceive();
    MotionInstance *mi = motPlayers[9].motion.get();
    motStart(mi, 1266, 0.0f);
    mi->prevTime = 19.0f;
    mi->time = 20.0f;
    motPlayers[9].bumped = 0;
    phsCelebHoldRelease(a);
    EXPECT_EQ(motPlayers[9].bumped, 255);
    mi->prevTime = 23.5f;
    mi->time = 24.0f;
    phsCelebHoldRelease(a);
    EXPECT_EQ(motPlayers[9].bumped, 0);
}

// Every pose motion of the release table: before its frame the partners
// overlap (no free team-mate near), at it contact comes back; a motion
// outside the table leaves the byte alone.
TEST_F(CelebParts, PoseReleaseFrameOfEveryPoseMotion)
{
    struct Case {
        uint16_t motion;
        float frame;   // 0: not in the table
    } cases[] = {
        {1248, 34}, {1249, 34}, {1250, 46}, {1251, 46}, {1260, 46}, {1261, 46}, {1262, 44}, {1263, 44},
        {1277, 44}, {1278, 44}, {1264, 70}, {1265, 70}, {1266, 24}, {1267, 24}, {1276, 90}, {1281, 90},
        {1279, 88}, {1280, 88}, {1326, 120}, {1330, 120}, {1327, 30}, {1328, 30}, {1329, 78}, {1392, 78},
        {1366, 136}, {1368, 136}, {1367, 100}, {1369, 100}, {1375, 100}, {1376, 100}, {1268, 0}, {1321, 0},
    };
    SceneActor *a = actor(9);
    place(9, 0.0f, 3000.0f);
    perceive();
    MotionInstance *mi = motPlayers[9].motion.get();
    for (const Case &c : cases) {
        motStart(mi, c.motion, 0.0f);
        float f = c.frame != 0.0f ? c.frame : 50.0f;
        mi->rate = 1.0f;
        mi->prevTime = f - 3.0f;
        mi->time = f - 2.0f;
        motPlayers[9].bumped = 0;
        phsCelebHoldRelease(a);
        EXPECT_EQ(motPlayers[9].bumped, c.frame != 0.0f ? 255 : 0) << c.motion << " before";
        mi->prevTime = f - 1.0f;
        mi->time = f;
        motPlayers[9].bumped = 7;
        phsCelebHoldRelease(a);
        EXPECT_EQ(motPlayers[9].bumped, c.frame != 0.0f ? 0 : 7) << c.motion << " at its frame";
    }
}

// A free team-mate (not locked into the scene) closer than 160 counts; at
// 160, or locked in, he does not.
TEST_F(CelebParts, FreeTeamMateNearIsOneOutOfTheSceneCloserThan160)
{
    const struct {
        float gap;
        uint8_t inScene;
        int32_t want;
    } rows[] = {{159.0f, 0, 1}, {160.0f, 0, 0}, {100.0f, 1, 0}};
    for (const auto &r : rows) {
        SetUp();
        place(9, 0.0f, 3000.0f);
        place(10, r.gap, 3000.0f);
        perceive();
        ASSERT_EQ(motPlayers[9].side, motPlayers[10].side);
        actor(10)->work->inScene = r.inScene;
        EXPECT_EQ(phsCelebFreeMateNear(actor(9)), r.want) << r.gap << " in scene " << int(r.inScene);
    }
}

// At 50 Hz a clip steps 1.2 frames, so the step that meets the release
// frame can end just short of it (34 is met at 33.6): contact must come
// back there and stay back, as at 60 Hz, not be exempted again by the
// "still before the frame" rule in the same call.
TEST_F(CelebParts, PoseReleaseFrameMetJustShortOfItStaysReleased)
{
    SceneActor *a = actor(9);
    place(9, 0.0f, 3000.0f);
    perceive();
    MotionInstance *mi = motPlayers[9].motion.get();
    motStart(mi, 1248, 0.0f);
    mi->rate = 1.2f;
    mi->prevTime = 32.4f;
    mi->time = 33.6f;
    motPlayers[9].bumped = 255;
    phsCelebHoldRelease(a);
    EXPECT_EQ(motPlayers[9].bumped, 0) << "the step that meets frame 34";
    mi->prevTime = 33.6f;
    mi->time = 34.8f;
    phsCelebHoldRelease(a);
    EXPECT_EQ(motPlayers[9].bumped, 0) << "after the frame";
}

// The end of a performance gives body contact back at a frame set by the
// celebration kind and, for kinds 65 and 71, the motion: the step onto that
// frame releases, the step before it does not; where the kind and motion
// name no frame the exemption holds until the motion ends.
TEST_F(CelebParts, PerformanceEndReleasesContactAtItsKindsFrame)
{
    struct Case {
        uint8_t kind;
        uint16_t motion;
        float frame;   // 0: no release frame
    } cases[] = {
        {57, 1434, 300}, {81, 1434, 300}, {65, 1434, 366}, {65, 1435, 180}, {65, 1436, 0},
        {71, 1434, 200}, {71, 1435, 200}, {71, 1436, 180}, {71, 1437, 180}, {71, 1438, 150},
        {71, 1439, 150}, {71, 1440, 0},   {14, 1434, 200}, {66, 1434, 200}, {72, 1434, 40},
        {3, 1434, 0},
    };
    for (const Case &c : cases) {
        const float f = c.frame != 0.0f ? c.frame : 100.0f;
        for (float from : {f - 2.0f, f - 1.0f}) {
            SetUp();
            motSetBankFile(5, motGetMotionSetFile(0));   // a style's set gives the generic poses their clips
            ASSERT_EQ(motLoadBank(5), 1);
            ASSERT_GT(float(motFrameCount(c.motion)), f + 2.0f) << "kind " << int(c.kind) << " motion " << c.motion;
            SceneActor *a = actor(9);
            place(9, 0.0f, 3000.0f);
            perceive();
            phsRecords.celebState.kind = c.kind;
            MotionInstance *mi = motPlayers[9].motion.get();
            motStart(mi, c.motion, 0.0f);
            mi->rate = 1.0f;
            mi->time = from;
            motPlayers[9].actState = ACT_ST_CELEBRATION;
            motPlayers[9].actSub = 125;
            motPlayers[9].bumped = 255;
            phsCelebPerformEnd(a);
            const bool released = c.frame != 0.0f && from == f - 1.0f;
            EXPECT_EQ(motPlayers[9].bumped, released ? 0 : 255)
                << "kind " << int(c.kind) << " motion " << c.motion << " step from " << from;
            EXPECT_EQ(motPlayers[9].actSub, 125) << "kind " << int(c.kind) << " motion " << c.motion;
            motFreeBank(5);
        }
    }
}

// The withdrawal's turn-away motion by the run against the way home, and
// the near-and-facing case against the far case: within 768 of the scorer,
// running at him, the team-mate turns away (1321) when home lies less than
// 160 degrees off his facing; from 768 a fast runner idles (12).
TEST_F(CelebParts, WithdrawTurnsAwayNearTheScorerAndIdlesFromFar)
{
    SceneActor *a = actor(9);
    PlayerObject &p = motPlayers[9];
    float hx, hz;
    phsCelebHomeSpot(a, &hx, &hz);
    place(9, hx + 3000.0f, hz);   // home lies at 0x8000 from him
    int32_t home = mtAngleTo(p.posX, p.posZ, hx, hz);
    struct Dir {
        int32_t off;
        uint16_t motion;
        int32_t phase;
    } dirs[] = {{0x3f00, 1402, 9411}, {0x4100, 1401, 7941}, {0x0000, 1402, 9411}, {0x8000, 1401, 7941}};
    for (const Dir &d : dirs) {
        p.heading = uint16_t(home + d.off);
        int32_t phase = -1;
        EXPECT_EQ(phsCelebWithdrawMotion(a, &phase), d.motion) << d.off;
        EXPECT_EQ(phase, d.phase) << d.off;
    }

    // A slow runner takes the far case, where one closer than 512 to the
    // scorer only marks bit 5 and stays.
    struct Case {
        uint32_t dist;
        int32_t speed;
        uint16_t sub, motion;
        bool bit5;
    } cases[] = {{700, 3000, 144, 1321, false}, {767, 3000, 144, 1321, false}, {768, 3000, 12, 0, false},
                 {900, 3000, 12, 0, false},     {511, 1000, 143, 0, true},     {512, 1000, 0, 0, false}};
    for (const Case &c : cases) {
        SetUp();
        place(9, hx + 3000.0f, hz);
        int32_t dir = uint16_t(mtAngleTo(p.posX, p.posZ, hx, hz) + 0x4000);   // home 90 degrees off his run
        place(10, p.posX + float(mtCosMul(dir, int32_t(c.dist))), p.posZ + float(mtSinMul(dir, int32_t(c.dist))));
        perceive();
        p.facing = p.heading = uint16_t(mtAngleTo(p.posX, p.posZ, motPlayers[10].posX, motPlayers[10].posZ));
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 143;
        phsCelebBehaviourSet(a, 3, 0, 0, 0, 0);
        a->work->goPhase = 2;
        p.speed = c.speed;
        p.targetX = p.posX + float(mtCosMul(p.heading, 6000));
        p.targetZ = p.posZ + float(mtSinMul(p.heading, 6000));
        a->work->distToScorer = c.dist;
        phsCelebWithdraw(a);
        if (c.sub != 0) {
            EXPECT_EQ(p.actSub, c.sub) << c.dist << " speed " << c.speed;
        }
        if (c.motion != 0) {
            EXPECT_EQ(p.motion->motionId, c.motion) << c.dist << " speed " << c.speed;
        }
        EXPECT_EQ((a->work->goFlags & 0x20) != 0, c.bit5) << c.dist << " speed " << c.speed;
    }
}

// Near the touchline or the goal line (zone classes 1 and 2) a near, fast
// team-mate running at the scorer turns away only while the point 1536
// ahead of him stays on the pitch: z 7000 + 1536 is inside 8729, 7250 +
// 1536 beyond it; x 11800 + 1536 is inside 13465, 12000 + 1536 beyond it.
// Beyond, he keeps running with bit 5 set and stop motion 1.
TEST_F(CelebParts, WithdrawNearTheLinesTurnsOnlyWhileThePointAheadStaysOn)
{
    struct Case {
        float x, z;     // x 0: 6000 beside his home spot
        float dx, dz;   // his run
        uint8_t zone;
        uint16_t sub;
    } cases[] = {
        {0.0f, 7000.0f, 0.0f, 1.0f, 1, 144},
        {0.0f, 7250.0f, 0.0f, 1.0f, 1, 143},
        {11800.0f, 6000.0f, 1.0f, 0.0f, 2, 144},
        {12000.0f, 6000.0f, 1.0f, 0.0f, 2, 143},
    };
    for (const Case &c : cases) {
        SetUp();
        SceneActor *a = actor(9);
        PlayerObject &p = motPlayers[9];
        float hx, hz;
        phsCelebHomeSpot(a, &hx, &hz);
        place(9, c.x != 0.0f ? c.x : hx + 6000.0f, c.z);
        place(10, p.posX + 700.0f * c.dx, p.posZ + 700.0f * c.dz);
        perceive();
        p.facing = p.heading = uint16_t(mtAngleTo(p.posX, p.posZ, p.posX + c.dx, p.posZ + c.dz));
        ASSERT_EQ(phsCelebZoneClass(a), c.zone) << c.x << " " << c.z;
        ASSERT_LT(mtAngleDiff(p.facing, mtAngleTo(p.posX, p.posZ, hx, hz)), 29127) << "home behind him";
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 143;
        phsCelebBehaviourSet(a, 3, 0, 0, 0, 0);
        a->work->goPhase = 2;
        p.speed = 3000;
        p.targetX = p.posX + 6000.0f * c.dx;
        p.targetZ = p.posZ + 6000.0f * c.dz;
        a->work->distToScorer = 700;
        phsCelebWithdraw(a);
        EXPECT_EQ(p.actSub, c.sub) << c.x << " " << c.z;
        if (c.sub == 144) {
            EXPECT_EQ(p.motion->motionId, 1321) << c.x << " " << c.z;
        } else {
            EXPECT_TRUE(a->work->goFlags & 0x20) << c.x << " " << c.z;
            EXPECT_EQ(a->work->goStopMotion, 1) << c.x << " " << c.z;
        }
    }
}

// The way home's movement kind: above 1664 a run (2 or 3 by a draw), at
// 1664 or slower a walk with its drawn pause; below 554 the behaviour's
// flags add 1 to the 16 every way home has.
TEST_F(CelebParts, ReturnStartRunsAbove1664AndWalksAtOrBelow)
{
    struct Case {
        int32_t speed;
        bool walk;
    } cases[] = {{1700, false}, {1665, false}, {1664, true}, {600, true}, {554, true}, {553, true}};
    for (const Case &c : cases) {
        SetUp();
        SceneActor *a = actor(9);
        place(9, 0.0f, -5000.0f);
        perceive();
        motPlayers[9].actState = ACT_ST_CELEBRATION;
        motPlayers[9].actSub = 145;
        motPlayers[9].speed = c.speed;
        phsCelebReturnStart(a);
        EXPECT_EQ(motPlayers[9].actSub, 146) << c.speed;
        EXPECT_EQ(a->work->goFlags & 0x11, c.speed < 554 ? 0x11 : 0x10) << c.speed;
        if (c.walk) {
            EXPECT_EQ(a->work->goMoveKind, 1) << c.speed;
        } else {
            EXPECT_TRUE(a->work->goMoveKind == 2 || a->work->goMoveKind == 3) << c.speed;
        }
    }
}

// The follow-up after a performance: the kinds that walk back, the three that
// go on to the kind-6 pose and the rest to the pair pose; and every drawn
// walk-back arc holds a side (both sides, or one of them).
TEST_F(CelebParts, FollowUpKindsAndTheWalkBackArc)
{
    struct Row {
        uint8_t kind, next;
    } const rows[] = {{0, 0},  {1, 3},  {3, 0},  {14, 3}, {15, 0}, {18, 0}, {19, 3}, {23, 0},
                      {27, 0}, {31, 0}, {32, 3}, {34, 0}, {35, 3}, {36, 0}, {38, 0}, {39, 3},
                      {41, 0}, {43, 6}, {45, 0}, {47, 0}, {48, 6}, {52, 0}, {58, 0}, {60, 0},
                      {62, 0}, {63, 6}, {64, 0}, {68, 0}, {73, 0}, {74, 0}, {75, 3}, {76, 0},
                      {78, 0}, {79, 3}, {83, 3}};
    for (const Row &r : rows) {
        phsRecords.celebState.kind = r.kind;
        phsCelebNextKindSet();
        EXPECT_EQ(phsRecords.celebState.nextKind, r.next) << "kind " << int(r.kind);
    }
    bool seen[3] = {};
    for (int i = 0; i < 200; i++) {
        phsCelebArcMaskDraw();
        uint8_t side = phsRecords.celebClock.arcMask & 0x30;
        ASSERT_NE(side, 0) << "draw " << i;
        EXPECT_EQ(phsRecords.celebClock.arcMask & ~0x31, 0);
        seen[side == 0x30 ? 0 : side == 0x20 ? 1 : 2] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// The end of a run-out at frame 68 of 1208: a team-mate still at speed 1664
// or more jogs on (kind 3, then 8), a slower one walks (kind 1, then 10);
// after an own goal everyone goes home.  The run-out motion itself sets the
// speed he ends with.
TEST_F(CelebParts, RunOutEndsByItsSpeedOrHomeAfterAnOwnGoal)
{
    for (uint8_t ownGoal : {0, 1}) {
        SceneActor *a = runningOutBefore(68.0f);   // far from the target
        PlayerObject &p = motPlayers[9];
        MotionInstance *mi = p.motion.get();
        matchState.ownGoal = ownGoal;
        p.speed = 6400;
        phsCelebRunOut(a);
        ASSERT_EQ(mi->motionId, 1208);
        uint8_t kind = p.speed >= 1664 ? 3 : 1;
        EXPECT_EQ(phsCelebMoveKindGet(a), kind) << "speed " << p.speed;
        EXPECT_EQ(p.actSub, ownGoal ? 145 : kind == 1 ? 10 : 8) << "own goal " << int(ownGoal);
    }
}

// At frame 32 of 1208 a run-out restarts it at frame 70, past its end at
// 68, on a draw of 2 that is not 0; the other half run on from 32.
TEST_F(CelebParts, RunOutSkipsFromFrame32To70OnHalfTheDraws)
{
    int skipped = 0, kept = 0;
    for (uint32_t seed = 1; seed <= 16; seed++) {
        SetUp();
        SceneActor *a = runningOutBefore(32.0f);
        PlayerObject &p = motPlayers[9];
        MotionInstance *mi = p.motion.get();
        mtRandomSeedSet(seed);
        phsCelebRunOut(a);
        ASSERT_EQ(mi->motionId, 1208);
        EXPECT_EQ(p.actSub, 11) << seed;
        if (mi->time == 70.0f) {
            skipped++;
        } else {
            EXPECT_GE(mi->time, 32.0f) << seed;
            EXPECT_LT(mi->time, 40.0f) << seed;
            kept++;
        }
    }
    EXPECT_GT(skipped, 0);
    EXPECT_GT(kept, 0);
}

// A team-mate joining the kind-2 group takes the motion of his queue
// position (2-7: 1437-1442); any other position takes the last one.
TEST_F(CelebParts, GroupPoseMateMotionByQueuePosition)
{
    struct Row {
        uint8_t  pos;
        uint16_t motion;
    } const rows[] = {{2, 1437}, {3, 1438}, {4, 1439}, {5, 1440}, {6, 1441}, {7, 1442}, {8, 1442}};
    for (const Row &r : rows) {
        phsRecords.celebPath.queuePos = r.pos;
        EXPECT_EQ(phsCelebKind2MateMotion(actor(9)), r.pos);
        EXPECT_EQ(actor(9)->work->celebMotion, r.motion) << int(r.pos);
    }
}

// A moving player's follow-on (here the look round) waits until he runs at
// four fifths of his movement kind's speed or more.  In movement kind 0 that
// speed is his own, so a standing player (0 of 0) has reached it and looks
// round at once; in kind 2 (3328) a standing player runs on.
TEST_F(CelebParts, GoToLooksRoundOnceHisKindsSpeedIsReached)
{
    const struct { uint8_t kind; uint8_t phase; } cases[] = {{0, 7}, {2, 2}};
    for (const auto &c : cases) {
        SetUp();
        SceneActor *a = actor(9);
        place(9, 0.0f, 0.0f);
        perceive();
        phsCelebBehaviourSet(a, 3, 0, 0, 0, 0x02);
        a->work->goMoveKind = c.kind;
        a->work->goPhase = 2;
        a->player->moveStep = 18;
        phsCelebGoTo(a, 3000.0f, 0.0f);
        EXPECT_EQ(a->player->speed, 0) << int(c.kind);
        EXPECT_EQ(a->work->goPhase, c.phase) << int(c.kind);
    }
}

// A team-mate visiting his nearest team-mate far from the scene gives up
// (145) on a draw of 1 in 3 seconds' frames only once the celebration clock
// is past 7.5 seconds: never at 7.5 seconds, soon after.
TEST_F(CelebParts, VisitingTeamMateGivesUpOnlyAfterSevenAndAHalfSeconds)
{
    const uint32_t fps = uint32_t(gameSettings.frameRate);
    for (uint32_t clock : {15 * fps / 2, 15 * fps / 2 + 1}) {
        SetUp();
        SceneActor *a = actor(9);
        PlayerObject &p = motPlayers[9];
        place(9, 9000.0f, 0.0f);   // beyond 3840 of the scorer
        place(8, 9000.0f, 3000.0f);
        perceive();
        p.keeper.joinTrait = 0;
        p.actState = ACT_ST_CELEBRATION;
        phsRecords.celebClock.frame = clock;
        mtRandomSeedSet(3);
        int gaveUp = 0;
        for (int f = 0; f < 3000 && !gaveUp; f++) {
            p.actSub = 129;
            phsCelebToNearestRun(a);
            gaveUp = p.actSub == 145;
            ASSERT_TRUE(gaveUp || p.actSub == 129) << p.actSub;
        }
        EXPECT_EQ(gaveUp, clock > 15 * fps / 2 ? 1 : 0) << "clock " << clock;
    }
}

// A team-mate visiting his nearest team-mate stops near the scene (9, kind
// 2) once strictly within 3840 of the scorer; with the trait to seek the
// scorer out he turns to the scorer once strictly within 768 of the one he
// visits.
TEST_F(CelebParts, VisitorStopsWithin3840OfTheScorerAndTurnsToHimWithin768OfHisMate)
{
    struct Row {
        float scorerGap, mateGap;
        uint16_t wantSub;
        bool aimsAtScorer;
    } const rows[] = {{3839.0f, 2000.0f, 9, false},
                      {3840.0f, 2000.0f, 129, false},
                      {6000.0f, 767.0f, 129, true},
                      {6000.0f, 768.0f, 129, false}};
    for (const Row &r : rows) {
        SetUp();
        SceneActor *a = actor(9);
        PlayerObject &p = motPlayers[9];
        place(9, r.scorerGap, 0.0f);
        place(8, r.scorerGap, r.mateGap);
        perceive();
        ASSERT_EQ(p.nearList[p.side][0], 8);
        p.keeper.joinTrait = 1;
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 129;
        phsRecords.celebClock.frame = 0;   // too early to give up
        mtRandomSeedSet(1);   // the 1-in-3-seconds stop beside the mate does not come up
        phsCelebToNearestRun(a);
        EXPECT_EQ(p.actSub, r.wantSub) << r.scorerGap << " " << r.mateGap;
        if (r.wantSub == 9) {
            EXPECT_EQ(phsCelebMoveKindGet(a), 2);
        }
        EXPECT_EQ(p.targetX, r.aimsAtScorer ? motPlayers[10].posX : motPlayers[8].posX) << r.mateGap;
        EXPECT_EQ(p.targetZ, r.aimsAtScorer ? motPlayers[10].posZ : motPlayers[8].posZ) << r.mateGap;
    }
}

// A gesture of the repeating kind (here 1216) goes back to its window's
// start at its window's end on 9 draws in 10 while the scorer stands 768 to
// 2048 away within 4096 of the actor's heading; otherwise it plays on.
TEST_F(CelebParts, IdleGestureRepeatsOnlyWithTheScorerCloseAheadOfHim)
{
    struct Row {
        float dist;
        uint16_t off;   // the scorer's bearing off the actor's heading
        bool repeats;
    } const rows[] = {
        {760.0f, 0, false}, {768.0f, 0, false}, {800.0f, 0, true}, {2040.0f, 0, true}, {2048.0f, 0, false},
        {2060.0f, 0, false}, {1500.0f, 4000, true}, {1500.0f, 4200, false},
    };
    PlayerObject &p = motPlayers[9];
    SceneActor *a = actor(9);
    for (const Row &r : rows) {
        int repeats = 0;
        for (uint32_t seed = 1; seed <= 10; seed++) {
            place(9, -r.dist, 0.0f);
            perceive();
            p.facing = uint16_t(p.playerAngle[10] + r.off);
            p.actState = ACT_ST_CELEBRATION;
            p.actSub = 13;
            MotionInstance *mi = p.motion.get();
            motStart(mi, 1216, 0.0f);
            const float end = motRecTime(mi->record.syncEnd), rate = mi->rate;
            mi->prevTime = mi->time = end - rate;   // the step lands on the window's end
            mtRandomSeedSet(seed);
            phsCelebIdleGesture(a);
            repeats += mi->time == motRecTime(mi->record.syncStart);
        }
        if (r.repeats)
            EXPECT_GT(repeats, 5) << r.dist << " off " << r.off;
        else
            EXPECT_EQ(repeats, 0) << r.dist << " off " << r.off;
    }
}

// At a gesture's end the actor chains on and leaves the scene: a reaction
// to a scorer running on (1339-1345, 1371, 1372, 1395, 1397, 1398) goes back
// to the chase (9) under camera hint 0 or 2, every other case home (145).
TEST_F(CelebParts, IdleGestureEndsInTheChaseOnlyAfterARunningReaction)
{
    struct Row {
        uint16_t motion;
        uint8_t hint;
        uint16_t want;
    } const rows[] = {{1371, 0, 9},   {1339, 2, 9},   {1345, 0, 9},   {1398, 2, 9},   {1344, 3, 145},
                      {1372, 4, 145}, {1216, 0, 145}, {1346, 0, 145}, {1338, 2, 145}};
    PlayerObject &p = motPlayers[9];
    SceneActor *a = actor(9);
    for (const Row &r : rows) {
        place(9, -5000.0f, 0.0f);
        perceive();
        phsCelebCamHintSet(r.hint);
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 13;
        a->work->inScene = 1;
        MotionInstance *mi = p.motion.get();
        motStart(mi, r.motion, 0.0f);
        ASSERT_GT(motFrameCount(r.motion), 2u) << r.motion;
        mi->time = float(motFrameCount(r.motion)) - 0.25f;
        phsCelebIdleGesture(a);
        EXPECT_EQ(p.actSub, r.want) << r.motion << " hint " << int(r.hint);
        EXPECT_EQ(a->work->inScene, 0) << r.motion;
    }
}

// With camera hint 4 an actor in front of the scorer (under 50 degrees off
// his heading) moving his way reacts with 1304; behind him (110 degrees or
// more) moving across he drops out to 9 with movement kind 2; just under 110
// degrees he never drops out.
TEST_F(CelebParts, HintFourReactionByWhereTheActorStandsAroundTheScorer)
{
    struct Row {
        int32_t a1, am;
        uint16_t wantMotion;   // 0: any other
        uint16_t wantSub;      // 0: any but 9
    } const rows[] = {
        {9050, 0, 1304, 13},
        {20030, 16384, 0, 9},
        {20000, 16384, 0, 0},
    };
    PlayerObject &s = motPlayers[10], &p = motPlayers[9];
    SceneActor *a = actor(9);
    phsCelebCamHintSet(4);
    for (const Row &r : rows) {
        mtRandomSeedSet(5);
        place(9, 2000.0f, 0.0f);
        perceive();
        s.playerAngle[9] = uint16_t(r.a1);
        s.heading = uint16_t(r.am);   // the actor moves along 0 toward his target
        p.playerAngle[10] = 0;   // the actor faces the scorer
        p.targetX = p.posX + 700.0f;   // inside the reach of 1304, beyond half of it
        p.targetZ = p.posZ;
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 12;
        motStart(p.motion.get(), MOT_ID_REST, 0.0f);
        phsCelebIdle(a);
        if (r.wantMotion) {
            EXPECT_EQ(p.motion->motionId, r.wantMotion) << r.a1;
        }
        if (r.wantSub) {
            EXPECT_EQ(p.actSub, r.wantSub) << r.a1;
            if (r.wantSub == 9) {
                EXPECT_EQ(phsCelebMoveKindGet(a), 2);
            }
        } else {
            EXPECT_NE(p.actSub, 9) << r.a1;
        }
    }
}

// With nobody running on, an idle actor's gesture comes from the sector of
// his home spot off his facing, and he avoids the gesture his nearest
// gesturing team-mate plays: 1321 in sectors 0 and 15 (1216 after a 1321),
// 1220 in sectors 1 and 2, 1218 in 5, 6, 9 and 10 (1244 after a 1218).
TEST_F(CelebParts, IdleGestureBySectorOfTheHomeSpotAvoidsTheNeighboursGesture)
{
    struct Row {
        uint32_t sector;
        uint16_t prev, want;
    } const rows[] = {
        {0, 0, 1321}, {15, 1321, 1216}, {1, 1216, 1220}, {5, 0, 1218}, {10, 1218, 1244}, {6, 1321, 1218},
    };
    PlayerObject &p = motPlayers[9], &n = motPlayers[8];
    SceneActor *a = actor(9);
    for (const Row &r : rows) {
        SetUp();
        phsCelebCamHintSet(0);
        place(9, 4000.0f, 0.0f);
        place(8, 4300.0f, 300.0f);   // his nearest team-mate
        perceive();
        ASSERT_EQ(p.nearList[p.side][0], 8);
        n.actState = ACT_ST_CELEBRATION;
        n.actSub = r.prev ? 13 : 12;
        motStart(n.motion.get(), r.prev ? r.prev : MOT_ID_WALK, 0.0f);
        const uint16_t home = uint16_t(phsCelebHomeBearing(a));
        p.facing = p.heading = uint16_t(home - (r.sector * 4096 + 2048));
        p.playerAngle[10] = p.facing;   // facing the scorer
        phsCelebAhead(&p, p.facing, 900, &p.targetX, &p.targetZ);
        p.actState = ACT_ST_CELEBRATION;
        p.actSub = 12;
        motStart(p.motion.get(), MOT_ID_WALK, 0.0f);
        mtRandomSeedSet(9);
        for (int f = 0; f < 240 && p.actSub == 12; f++)
            phsCelebIdle(a);
        ASSERT_EQ(p.actSub, 13) << "sector " << r.sector;
        EXPECT_EQ(p.motion->motionId, r.want) << "sector " << r.sector << " after " << r.prev;
    }
}
