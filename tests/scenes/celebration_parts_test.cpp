// The celebration's shared operations on a set-up match: the team-mates'
// chase codes and targets, the steering fall-back, leaving the queue, the
// way home, and the conceding side's targets, keeper turn and idle wait.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "prg/ai/ai_scratch.h"
#include "prg/match/act/act_reach.h"
#include "prg/match/match_random.h"
#include "prg/match/records.h"
#include "prg/match/scenes/celebration/celeb_local.h"
#include "prg/motion/actor.h"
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
        for (int id = 1; id <= 22; id++)
            place(id, -12000.0f + 1000.0f * float(id), 8000.0f);
        place(10, 0.0f, 0.0f);
        motPlayers[10].actState = 51;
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
        for (int id = 1; id <= 22; id++)
            actPerceptionRefresh(&motPlayers[id], 1);
    }
    static SceneActor *actor(int id) { return phsActorGet(id); }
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

TEST_F(CelebParts, ChaseTargetsStayOnThePitch)
{
    motPlayers[10].actState = 0;   // the scorer not yet celebrating: 512 beyond him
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
        motPlayers[1].actState = 51;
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
        motPlayers[12].actState = 51;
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
        motPlayers[16].actState = 51;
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

}  // namespace
