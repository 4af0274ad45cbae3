// The scorer's opening run and the poses with one partner, on a set-up
// match: the run-off draw near a line, the slots a 1282 run-off closes, the
// turn away when nobody joins the beckon, the kind-9 partner's wait for the
// join frame, kind 4's neutral pose, and the kind-5 team-mate who gives up
// his place to the nearest one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "prg/match/core/geometry.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/celebration/celeb_follow.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tools/match_runner/runner_setup.h"

namespace {

class CelebPairs : public ::testing::Test {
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
        std::memset(&phsRecords.celebWork2, 0, sizeof phsRecords.celebWork2);
        matchState.kickerId = 10;
        matchState.ownGoal = 0;
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            put(id, -12000.0f + 1000.0f * float(id), 8000.0f, 0);
            phsActorGet(id)->work->queueSlot = 0;
        }
        put(10, 0.0f, 0.0f, 0);
        motPlayers[10].actState = ACT_ST_CELEBRATION;
    }
    static void put(int id, float x, float z, uint16_t facing)
    {
        PlayerObject &p = motPlayers[id];
        p.posX = x;
        p.posZ = z;
        p.velX = p.velZ = 0.0f;
        p.facing = p.heading = p.targetFacing = facing;
        p.speed = 0;
    }
    static SceneActor *scorer() { return phsActorGet(10); }
    static MotionInstance *mot(int id) { return motPlayers[id].motion.get(); }
};

// Near a line only the two short run-offs are drawn; elsewhere a 1282 draw
// closes formation slots 0 and 1.
TEST_F(CelebPairs, RunOffDrawNearALineAndTheSlotsA1282Closes)
{
    struct Case {
        const char *what;
        float x, z;
        uint16_t heading;
    } cases[] = {
        {"near the touchline, running at it", 2000.0f, 8000.0f, 0x4000},
        {"near the goal line, running away from it", 12900.0f, 0.0f, 0x8000},
        {"mid-field", 0.0f, 0.0f, 0},
    };
    for (const Case &c : cases) {
        std::set<uint16_t> drawn;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            SetUp();
            mtRandomSeedSet(seed);
            put(10, c.x, c.z, c.heading);
            motPlayers[10].actSub = 1;
            phsCelebRunOff(scorer());
            uint16_t m = scorer()->work->celebMotion;
            drawn.insert(m);
            EXPECT_EQ(phsRecords.celebState.kind, 6) << c.what;
            if (m == MOT_ID_SCORER_RUN_OFF) {
                EXPECT_EQ(phsRecords.celebClock.arcMask & 0x03, 0x03) << c.what << " seed " << seed;
            }
        }
        bool nearLine = c.x != 0.0f;
        if (nearLine) {
            EXPECT_EQ(drawn, (std::set<uint16_t>{1270, 1283})) << c.what;
        } else {
            EXPECT_TRUE(drawn.count(1282)) << c.what;
            EXPECT_FALSE(drawn.count(1271)) << c.what;   // a = 3 never draws r = 5
        }
    }
}

// Nobody raised the trigger by frame 76 of the waiting loop: the trigger is
// cancelled, and only a scorer facing more than 90 degrees off his target
// heading turns away with 1319.
TEST_F(CelebPairs, NobodyCameTheScorerTurnsAwayOnlyWhenFacingFarOff)
{
    struct Case {
        uint16_t off;
        bool turns;
    } cases[] = {{0x2000, false}, {0x4000, false}, {0x4100, true}, {0x7000, true}};
    for (const Case &c : cases) {
        SetUp();
        put(10, 0.0f, 0.0f, 0);
        motPlayers[10].targetFacing = c.off;
        motPlayers[10].actSub = 20;
        motPlayers[10].keeper.sceneLoopCount = 0;
        motStart(mot(10), MOT_ID_SCORER_BECKON, 75.5f);
        phsCelebGatherWaitLoop(scorer());
        EXPECT_EQ(phsRecords.celebPath.trigger, 255) << c.off;
        EXPECT_EQ(mot(10)->motionId == MOT_ID_SCORER_TURN_AWAY, c.turns) << c.off;
        EXPECT_EQ(motPlayers[10].actSub, c.turns ? 6 : 20) << c.off;
    }
}

// A kind-9 partner cued for slot 1 waits until the scorer's pose passes the
// slot's join frame, then plays 1250.
TEST_F(CelebPairs, Kind9PartnerWaitsForTheJoinFrame)
{
    phsRecords.celebState.kind = 9;
    phsCelebFormationSet();
    CelebPath &pa = phsRecords.celebPath;
    pa.slotJoinFrame[1] = 20.0f;
    pa.queuePos = 1;
    put(8, 300.0f, 300.0f, 0);
    motPlayers[8].actState = ACT_ST_CELEBRATION;
    phsActorGet(8)->work->queueSlot = 1;
    motStart(mot(10), 1251, 0.0f);
    for (float frame : {0.0f, 10.0f, 19.5f, 20.0f, 20.5f}) {
        pa.trigger = 2;
        motPlayers[8].actSub = 103;
        mot(10)->time = frame;
        phsCelebKind9MateJoin(phsActorGet(8));
        bool started = frame > 20.0f;   // at the join frame itself he still waits
        EXPECT_EQ(motPlayers[8].actSub, started ? 104 : 103) << frame;
        if (started) {
            EXPECT_EQ(mot(8)->motionId, 1250);
            EXPECT_EQ(pa.trigger, 3);
        }
    }
}

// The cued poses of kinds 8 and 9: the scorer's run refreshes his arrival
// estimate and takes the trigger into his pose (kind 8: 1266 over 8 frames;
// kind 9: 1249 for slot 0, 1251 for slot 1, over 10), the partner answers
// with his (1267 on the scorer's heading; 1248 or 1250 turned by his slot's
// angle), blended over 10 frames and clear of body contact.
TEST_F(CelebPairs, Kind8And9PosesOnTheCue)
{
    struct Case {
        uint8_t  kind, slot;
        uint16_t scorerPose, scorerNext, matePose, mateNext;
        int      scorerBlend;
    } const cases[] = {{8, 0, 1266, 97, 1267, 99, 8}, {9, 0, 1249, 102, 1248, 104, 10}, {9, 1, 1251, 102, 1250, 104, 10}};
    for (const Case &c : cases) {
        SetUp();
        phsRecords.celebState.kind = c.kind;
        phsCelebFormationSet();
        CelebPath &pa = phsRecords.celebPath;
        PlayerObject &s = motPlayers[10];
        s.facing = 0x1000;
        s.targetX = 3000.0f;
        s.targetZ = 4000.0f;
        s.speed = 0;   // the estimate divides by speed + 1
        pa.queuePos = c.slot;
        pa.mirror = 0;
        pa.trigger = 0;
        s.actSub = c.kind == 8 ? 96 : 101;
        auto run = c.kind == 8 ? phsCelebKind8ScorerRun : phsCelebKind9ScorerRun;
        std::string at = "kind " + std::to_string(c.kind) + " slot " + std::to_string(c.slot);
        const int32_t eta = int32_t(gameSettings.speedDivisor * 5000.0f);
        run(scorer());
        EXPECT_EQ(phsRecords.celebState.scorerEta, eta) << at;
        EXPECT_EQ(s.actSub, c.kind == 8 ? 96 : 101) << at;
        pa.trigger = 1;
        run(scorer());
        ASSERT_EQ(pa.trigger, 2) << at;
        EXPECT_EQ(mot(10)->motionId, c.scorerPose) << at;
        EXPECT_EQ(mot(10)->fadeStep, 1.0f / float(c.scorerBlend)) << at;
        EXPECT_EQ(s.actSub, c.scorerNext) << at;
        mot(10)->time = 1.0f;   // past both join frames of kind 9
        put(8, 300.0f, 300.0f, 0);
        motPlayers[8].actState = ACT_ST_CELEBRATION;
        motPlayers[8].actSub = c.kind == 8 ? 98 : 103;
        motPlayers[8].bumped = 0;
        (c.kind == 8 ? phsCelebKind8MateJoin : phsCelebKind9MateJoin)(phsActorGet(8));
        EXPECT_EQ(mot(8)->motionId, c.matePose) << at;
        EXPECT_EQ(mot(8)->fadeStep, 1.0f / 10.0f) << at;
        EXPECT_EQ(motPlayers[8].facing, uint16_t(s.facing + (c.kind == 8 ? 0 : pa.slotAngle[c.slot]))) << at;
        EXPECT_EQ(motPlayers[8].bumped, 255) << at;
        EXPECT_EQ(motPlayers[8].actSub, c.mateNext) << at;
        EXPECT_EQ(pa.trigger, 3) << at;
    }
}

// Kind 4's pose pair follows the group kind the partner's slot set, the
// partner taking that slot's angle; an unexpected group kind gives 640 to
// both.
TEST_F(CelebPairs, Kind4PosePairByGroupKind)
{
    struct Case {
        uint8_t group;
        uint16_t scorerPose, matePose;
    } cases[] = {{2, 1262, 1263}, {3, 1264, 1265}, {4, 1260, 1261}, {1, 640, 640}, {9, 640, 640}};
    for (const Case &c : cases) {
        SetUp();
        phsRecords.celebState.kind = 4;
        phsCelebFormationSet();
        phsRecords.celebState.group = c.group;
        put(8, 300.0f, 300.0f, 0);
        motPlayers[8].actState = ACT_ST_CELEBRATION;
        motPlayers[8].actSub = 36;
        phsRecords.celebPath.trigger = 1;
        motPlayers[10].actSub = 34;
        phsCelebKind4ScorerRun(scorer());
        EXPECT_EQ(mot(10)->motionId, c.scorerPose) << int(c.group);
        EXPECT_EQ(motPlayers[10].actSub, 35);
        ASSERT_EQ(phsRecords.celebPath.trigger, 2);
        phsCelebKind4MateJoin(phsActorGet(8));
        EXPECT_EQ(mot(8)->motionId, c.matePose) << int(c.group);
        EXPECT_EQ(motPlayers[8].actSub, 37);
        // He faces along his own slot's angle off the scorer (slot 0 for 640).
        const int slot = c.group >= 2 && c.group <= 4 ? c.group - 2 : 0;
        EXPECT_EQ(motPlayers[8].facing, uint16_t(motPlayers[10].facing + phsRecords.celebPath.slotAngle[slot]))
            << int(c.group);
    }
}

// Kind 4's cue: the partner who fits a slot while the group kind is still 1
// sets it to his queue place + 2 (slot 0 -> 2, slot 1 -> 3); a group kind
// already set stays.  Either way the trigger is raised.
TEST_F(CelebPairs, Kind4CueSetsTheGroupKindFromTheSlotOnlyOnce)
{
    struct Case {
        int     slot;
        uint8_t group, want;
    } cases[] = {{0, 1, 2}, {1, 1, 3}, {1, 4, 4}};
    for (const Case &c : cases) {
        SetUp();
        phsRecords.celebState.kind = 4;
        phsCelebFormationSet();
        CelebPath &pa = phsRecords.celebPath;
        ASSERT_GT(pa.usedSlots, 1);
        phsRecords.celebState.group = c.group;
        pa.trigger = 0;
        phsRecords.celebClock.arcMask = 0;
        scorer()->work->goPhase = 2;   // the scorer is on his way
        put(8, 300.0f, 300.0f, 0);
        motPlayers[8].actState = ACT_ST_CELEBRATION;
        motPlayers[8].actSub = 36;
        SceneActor *mate = phsActorGet(8);
        std::memset(mate->work->slotFit, 0, sizeof mate->work->slotFit);
        mate->work->slotFit[c.slot] = 0x40 | 0x10 | 0x04;   // in reach, on the side, facing right
        phsCelebKind4MateJoin(mate);
        ASSERT_EQ(pa.trigger, 1) << c.slot;
        EXPECT_EQ(pa.queuePos, c.slot);
        EXPECT_EQ(phsRecords.celebState.group, c.want) << c.slot << " " << int(c.group);
    }
}

// A kind-5 team-mate who has been second-nearest to the scorer for 81
// frames while the nearest is still queued gives up his place; the nearest
// one never counts.
TEST_F(CelebPairs, Kind5SecondNearestGivesUpAfter81Frames)
{
    phsRecords.celebState.kind = 5;
    phsCelebFormationSet();
    CelebPath &pa = phsRecords.celebPath;
    pa.trigger = 3;   // a pose is running: nobody cues
    put(7, 600.0f, 0.0f, 0x8000);
    put(8, 900.0f, 200.0f, 0x8000);
    for (int id : {7, 8}) {
        motPlayers[id].actState = ACT_ST_CELEBRATION;
        motPlayers[id].actSub = 24;
        phsActorGet(id)->work->scorerBearingOff = 0x1000;
    }
    pa.queue[0] = 8;
    pa.queue[1] = 7;
    pa.queueCount = 2;
    phsActorGet(8)->work->queueSlot = 1;
    phsActorGet(7)->work->queueSlot = 2;
    PlayerObject &s = motPlayers[10];
    std::memset(s.nearList, 255, sizeof s.nearList);
    s.nearList[s.side][0] = 7;
    int frames = 0;
    while (motPlayers[8].actSub == 24 && frames < 200) {
        for (int id : {7, 8}) {
            phsActorGet(id)->work->goPhase = 2;
            phsActorGet(id)->work->scorerBearingOff = 0x1000;
            if (motPlayers[id].actSub == 24)
                phsCelebKind5MateJoin(phsActorGet(id));
        }
        frames++;
    }
    EXPECT_EQ(frames, 81);
    EXPECT_EQ(motPlayers[8].actSub, 143);
    EXPECT_EQ(phsActorGet(8)->work->queueSlot, 0);
    EXPECT_EQ(motPlayers[7].actSub, 24);
    EXPECT_EQ(motPlayers[7].keeper.pauseFrames, 0);
}

// The late-join count goes on on the frame a kind-5 team-mate takes his
// partner pose: the start clears it, then it counts that frame (another,
// still queued player nearest the scorer) or stays 0 (he is the nearest).
TEST_F(CelebPairs, Kind5LateJoinCountsOnTheJoinFrame)
{
    struct Case {
        uint8_t nearest;
        uint16_t bearing;
        uint8_t want;
    } cases[] = {{7, 0x1000, 1}, {7, 14336, 0}, {8, 0x1000, 0}};
    for (const Case &c : cases) {
        SetUp();
        phsRecords.celebState.kind = 5;
        phsRecords.celebState.group = 2;
        phsCelebFormationSet();
        CelebPath &pa = phsRecords.celebPath;
        pa.trigger = 2;
        pa.queue[0] = 8;
        pa.queue[1] = 7;
        pa.queueCount = 2;
        motStart(mot(10), 1436, 0.0f);
        put(7, 600.0f, 0.0f, 0x8000);
        put(8, 900.0f, 200.0f, 0x8000);
        PlayerObject &m = motPlayers[8];
        m.actState = ACT_ST_CELEBRATION;
        m.actSub = 24;
        m.keeper.pauseFrames = 40;
        phsActorGet(8)->work->queueSlot = 1;
        phsActorGet(7)->work->queueSlot = 2;
        phsActorGet(8)->work->scorerBearingOff = c.bearing;
        PlayerObject &s = motPlayers[10];
        std::memset(s.nearList, 255, sizeof s.nearList);
        s.nearList[m.side][0] = c.nearest;
        phsCelebKind5MateJoin(phsActorGet(8));
        EXPECT_EQ(m.actSub, 25) << int(c.nearest) << " " << c.bearing;
        EXPECT_EQ(m.keeper.pauseFrames, c.want) << int(c.nearest) << " " << c.bearing;
    }
}

// The pose play-outs of kinds 8, 9 and 4 act only at the motion's end.  The
// scorer's ends (97, and 35 or 102) give camera hint 4 and chain on, the
// second blending the chained motion in over 8 frames, the walk or run mode
// following the new motion.  Kind 4's partner (37) then takes his pending
// sub-state and is released; sent home (146) he aims at his home spot and
// repeats his action once or twice, other sub-states keep his target.
TEST_F(CelebPairs, PoseEndsActAtTheMotionsEnd)
{
    struct Scorer {
        void (*end)(SceneActor *);
        uint16_t pose;
        bool blend;
    } const scorers[] = {{phsCelebScorerPoseEnd, 1266, false},
                         {phsCelebScorerPoseEnd2, 1262, true},
                         {phsCelebScorerPoseEnd2, 1249, true}};
    for (const Scorer &c : scorers) {
        SetUp();
        phsRecords.celebState.kind = 8;
        phsRecords.celebState.nextKind = 8;   // the switch keeps the kind and its hint
        phsRecords.celebState.camHint = 2;
        MotionInstance *mi = mot(10);
        motStart(mi, c.pose, 0.0f);
        uint16_t follow = mi->record.followId;
        c.end(scorer());
        EXPECT_EQ(mi->motionId, c.pose) << c.pose;   // playing on
        EXPECT_EQ(phsRecords.celebState.camHint, 2) << c.pose;
        mi->time = float(motFrameCount(c.pose)) - 0.25f;
        c.end(scorer());
        EXPECT_EQ(phsRecords.celebState.camHint, 4) << c.pose;
        EXPECT_EQ(motPlayers[10].actSub, 208) << c.pose;
        EXPECT_EQ(mi->motionId, follow) << c.pose;
        EXPECT_EQ(mi->fading != 0, c.blend) << c.pose;
        if (c.blend) {
            EXPECT_FLOAT_EQ(mi->fadeStep, 1.0f / 8.0f) << c.pose;
        }
        EXPECT_EQ(motPlayers[10].moveStep, phsCelebMoveKindOf(follow) == 1 ? 128 : 135) << c.pose;
    }

    for (uint16_t pending : {uint16_t(146), uint16_t(12)}) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            SetUp();
            mtRandomSeedSet(seed);
            phsRecords.celebState.kind = 4;
            PlayerObject &m = motPlayers[8];
            SceneActor *a = phsActorGet(8);
            put(8, 300.0f, 300.0f, 0);
            m.actState = ACT_ST_CELEBRATION;
            m.actSub = 37;
            m.actPending = pending;
            m.targetX = 111.0f;
            m.targetZ = 222.0f;
            a->work->queueSlot = 1;
            phsCelebMateLock(a);
            motStart(mot(8), 1263, 0.0f);
            phsCelebKind4MatePlay(a);
            ASSERT_EQ(m.actSub, 37);
            ASSERT_EQ(m.bumped, 255);
            mot(8)->time = float(motFrameCount(1263)) - 0.25f;
            phsCelebKind4MatePlay(a);
            EXPECT_EQ(m.actSub, pending);
            EXPECT_EQ(a->work->inScene, 0);
            EXPECT_EQ(a->work->queueSlot, 255);
            EXPECT_EQ(m.bumped, 0);
            if (pending != 146) {
                EXPECT_EQ(m.targetX, 111.0f);
                EXPECT_EQ(m.targetZ, 222.0f);
                continue;
            }
            float hx, hz;
            phsCelebHomeSpot(a, &hx, &hz);
            EXPECT_EQ(m.targetX, hx);
            EXPECT_EQ(m.targetZ, hz);
            EXPECT_EQ(a->work->goFlags, 16u);
            EXPECT_TRUE(a->work->goRepeat == 1 || a->work->goRepeat == 2) << int(a->work->goRepeat);
        }
    }
}

// Kind 1's posing scorer lays path point 0 on his root from the slot's lead
// frame on.  For a queued team-mate with a lower id, who has already moved
// this frame, the root is the one of the scorer's next frame: one movement
// step and one motion frame on; the scorer himself stays where he is.
TEST_F(CelebPairs, Kind1PoseRootIsOneFrameAheadForAnEarlierTeamMate)
{
    for (uint8_t mate : {uint8_t(9), uint8_t(11)}) {
        SetUp();
        phsRecords.celebState.kind = 1;
        CelebPath &pa = phsRecords.celebPath;
        pa.queuePos = 0;
        pa.slotLeadFrames[0] = 10.0f;
        pa.queue[0] = mate;
        pa.queueCount = 1;
        PlayerObject &s = motPlayers[10];
        put(10, 1000.0f, -500.0f, 0x2000);
        s.speed = 3000;
        s.actSub = 28;
        motSetBankFile(5, motGetMotionSetFile(int(phsCelebKindStyleSet(1))));   // kind 1's style set
        ASSERT_EQ(motLoadBank(5), 1);
        MotionInstance *mi = mot(10);
        motStart(mi, 1434, 12.0f);
        ASSERT_GT(motFrameCount(1434), 20u);
        phsCelebKind1ScorerPose(scorer());
        ASSERT_EQ(s.actSub, 28) << motFrameCount(1434) << " " << mi->time;
        ASSERT_GT(s.speed, 0);
        EXPECT_EQ(s.posX, 1000.0f) << int(mate);
        EXPECT_EQ(s.posZ, -500.0f) << int(mate);
        bool ahead = mate < 10;
        if (ahead)
            mtPlayerMoveStep(&s);
        phsCelebRootAt(scorer(), 1434, ahead ? mi->time + mi->rate : mi->time, s.facing, mi->mirror, 1);
        EXPECT_EQ(pa.pathX[0], matchState.contactPointX) << int(mate);
        EXPECT_EQ(pa.pathY[0], matchState.contactPointY) << int(mate);
        EXPECT_EQ(pa.pathZ[0], matchState.contactPointZ) << int(mate);
    }
}

}  // namespace

// The start of kinds 8, 9 and 4 sorts the actors: the scorer runs, queue
// place 1 becomes the partner, everyone else goes home; every partner runs at
// 6400, kinds 8 and 9 set the scorer's pace, kind 4 keeps it and sends its
// partner home after the pose.
TEST_F(CelebPairs, PartnerKindsStartSortsScorerPartnerAndTheRest)
{
    struct Row {
        void (*start)(SceneActor *);
        uint16_t scorerSub, mateSub, matePending;
        int32_t scorerSpeed, mateSpeed;
        uint8_t camHint;
    } const rows[] = {
        {phsCelebKind8Start, 96, 98, 0, 3328, 6400, 0},
        {phsCelebKind9Start, 101, 103, 0, 3328, 6400, 0},
        {phsCelebKind4Start, 34, 36, 146, 77, 6400, 5},
    };
    for (const Row &r : rows) {
        SetUp();
        phsRecords.celebState.camHint = 9;
        phsActorGet(7)->work->queueSlot = 1;
        phsActorGet(8)->work->queueSlot = 2;
        for (int id : {7, 8, 10}) {
            motPlayers[id].speed = 77;
            motPlayers[id].actPending = 0;
            r.start(phsActorGet(id));
        }
        EXPECT_EQ(motPlayers[10].actSub, r.scorerSub);
        EXPECT_EQ(motPlayers[10].speed, r.scorerSpeed);
        EXPECT_EQ(phsRecords.celebState.camHint, r.camHint);
        EXPECT_EQ(motPlayers[7].actSub, r.mateSub);
        EXPECT_EQ(motPlayers[7].speed, r.mateSpeed);
        EXPECT_EQ(motPlayers[7].actPending, r.matePending);
        EXPECT_EQ(motPlayers[8].actSub, 145);
    }
}

// The running-cycle phase at which each run-off motion starts; any other
// motion has none.
TEST_F(CelebPairs, RunOffSyncPhases)
{
    struct Row {
        uint16_t motion;
        int32_t  phase;
    } const rows[] = {{1270, 5000}, {1271, 1666}, {1282, 4500}, {1283, 4500}, {808, 0}, {1272, 0}};
    for (const Row &r : rows)
        EXPECT_EQ(phsCelebRunOffSyncPhase(r.motion), r.phase) << r.motion;
}

// The near-a-line test weighs 2048 along his run against the room left to
// the touchline (8729) and the goal line (13465), by magnitude only: running
// away from a close line counts too, a diagonal run splits the 2048.
TEST_F(CelebPairs, NearALineByTheRoomAlongHisRun)
{
    struct Case {
        float x, z;
        uint16_t heading;
        int32_t near;
    } const cases[] = {
        {0.0f, 6700.0f, 0x4000, 1},     {0.0f, 6650.0f, 0x4000, 0},   {0.0f, 6700.0f, 0xC000, 1},
        {11440.0f, 0.0f, 0, 1},         {11390.0f, 0.0f, 0x8000, 0},  {-11440.0f, 0.0f, 0, 1},
        {11440.0f, 6700.0f, 0x2000, 0},
        // Exactly the room along his run is not near; just past it is.
        {0.0f, 6681.0f, 0x4000, 0},     {0.0f, 6681.5f, 0x4000, 1},   {11417.0f, 0.0f, 0, 0},
        {11417.5f, 0.0f, 0, 1},
    };
    for (const Case &c : cases) {
        put(10, c.x, c.z, c.heading);
        EXPECT_EQ(phsCelebNearBoundary(scorer()), c.near) << c.x << " " << c.z << " " << c.heading;
    }
}

// Before it starts, a run-off other than the two short ones is drawn again
// (sub-state 1) on a frame the scorer is near a line (here by the corner
// flag, near one whichever way he runs); the short ones and any run-off away
// from the lines run on.
TEST_F(CelebPairs, ALongRunOffIsDrawnAgainNearALine)
{
    struct Case {
        uint16_t motion;
        float x, z;
        uint16_t wantSub;
    } const cases[] = {
        {1282, 12500.0f, 8000.0f, 1}, {1271, 12500.0f, 8000.0f, 1}, {1282, 0.0f, 0.0f, 2},
        {1270, 12500.0f, 8000.0f, 2}, {1283, 12500.0f, 8000.0f, 2},
    };
    for (const Case &c : cases) {
        SetUp();
        put(10, c.x, c.z, 0x4000);
        motPlayers[10].targetX = c.x;
        motPlayers[10].targetZ = c.z;
        motPlayers[10].actSub = 2;
        scorer()->work->celebMotion = c.motion;
        phsCelebRunOff(scorer());
        EXPECT_EQ(motPlayers[10].actSub, c.wantSub) << c.motion << " at " << c.x << ", " << c.z;
    }
}

// Away from the lines the run-off draw r = random(6) mod a takes a = 8 for a
// scorer on movement kinds 4-6 (so 1271 can come) and a = 3 otherwise.
TEST_F(CelebPairs, RunOffDrawDividesByTheMovementKind)
{
    static const uint16_t byR[8] = {1270, 1283, 1282, 1282, 1282, 1271, 1270, 1270};
    for (uint8_t kind : {0, 1, 3, 4, 5, 6, 7}) {
        int32_t a = kind >= 4 && kind <= 6 ? 8 : 3;
        for (uint32_t seed = 1; seed <= 12; seed++) {
            SetUp();
            mtRandomSeedSet(seed);
            int32_t r = mtRandom(6) % a;
            mtRandomSeedSet(seed);
            put(10, 0.0f, 0.0f, 0);
            scorer()->work->goMoveKind = kind;
            motPlayers[10].actSub = 1;
            phsCelebRunOff(scorer());
            EXPECT_EQ(scorer()->work->celebMotion, byR[r]) << "kind " << int(kind) << " seed " << seed;
        }
    }
}

// The run-off starts when the running cycle passes the run-off's phase
// (5000 for 1270); a cycle playing with the other mirror than the run-off
// takes it half a cycle on (phase 0).
TEST_F(CelebPairs, RunOffStartsAtItsPhaseHalfACycleOnWhenMirroredOtherwise)
{
    struct Case {
        bool sameMirror;
        int32_t phase;
        bool starts;
    } const cases[] = {{true, 5000, true}, {true, 0, false}, {false, 0, true}, {false, 5000, false}};
    for (const Case &c : cases) {
        SetUp();
        put(10, 0.0f, 0.0f, 0x1000);
        motPlayers[10].targetX = 3000.0f;
        motPlayers[10].targetZ = 0.0f;
        motPlayers[10].actSub = 2;
        scorer()->work->celebMotion = 1270;
        scorer()->work->goPhase = 99;   // no go-to phase: the cycle is left as set here
        int32_t s = phsCelebRunOffMirror(scorer(), 1270);
        MotionInstance *mi = mot(10);
        motStart(mi, MOT_ID_WALK, 0.0f);
        mi->mirror = uint8_t(c.sameMirror ? s : !s);
        float f = motPhaseToFrame(mi, c.phase);
        mi->time = f;
        mi->prevTime = f - mi->rate;
        phsCelebRunOff(scorer());
        EXPECT_EQ(motPlayers[10].actSub, c.starts ? 3 : 2) << c.sameMirror << " " << c.phase;
        if (c.starts) {
            EXPECT_EQ(mi->motionId, 1270);
            EXPECT_EQ(mi->mirror, s);
        }
    }
}

// Gathering switches to kind 6 and calls in the scorer's side: a team-mate in
// the scene is given sub-state 15 to take next, one holding a queue place
// also leaves it (143, the queue emptied); one in 145 or 146 or out of the
// scene is left alone.  The scorer's go-to starts again at phase 2.
TEST_F(CelebPairs, GatheringCallsInTheSidesTeamMatesInTheScene)
{
    struct Mate {
        int id;
        uint8_t state;
        uint16_t sub;
        uint8_t queueSlot;
        uint16_t wantSub, wantPending;
        uint8_t wantSlot;
    } const mates[] = {
        {3, ACT_ST_CELEBRATION, 145, 0, 145, 225, 0},  {4, ACT_ST_CELEBRATION, 146, 0, 146, 225, 0},
        {5, ACT_ST_CELEBRATION, 40, 2, 143, 15, 255},  {6, 0, 10, 0, 10, 225, 0},
        {7, ACT_ST_CELEBRATION, 10, 0, 10, 15, 0},
    };
    for (const Mate &m : mates) {
        motPlayers[m.id].actState = m.state;
        motPlayers[m.id].actSub = m.sub;
        motPlayers[m.id].actPending = 225;
        phsActorGet(m.id)->work->queueSlot = m.queueSlot;
    }
    phsRecords.celebPath.queueCount = 3;
    SceneActorWork *w = scorer()->work;
    w->goActionMotion = 1234;
    w->goRepeat = 5;
    w->goFlags = 0x40;
    w->goPhase = 4;
    put(10, 700.0f, -300.0f, 0x2345);
    phsCelebGatherMates(scorer());
    for (const Mate &m : mates) {
        EXPECT_EQ(motPlayers[m.id].actSub, m.wantSub) << m.id;
        EXPECT_EQ(motPlayers[m.id].actPending, m.wantPending) << m.id;
        EXPECT_EQ(phsActorGet(m.id)->work->queueSlot, m.wantSlot) << m.id;
    }
    EXPECT_EQ(phsRecords.celebPath.queueCount, 0);
    EXPECT_EQ(phsRecords.celebState.kind, 6);
    EXPECT_EQ(phsCelebCamHintGet(), 1);
    EXPECT_EQ(phsRecords.celebState.anchorX, 700.0f);
    EXPECT_EQ(phsRecords.celebState.anchorZ, -300.0f);
    EXPECT_EQ(phsRecords.celebState.anchorHeading, 0x2345);
    EXPECT_EQ(w->goActionMotion, 0);
    EXPECT_EQ(w->goRepeat, 0);
    EXPECT_EQ(w->goFlags, 0u);
    EXPECT_EQ(w->goPhase, 2);
}

// A team-mate at his slot (trigger 1) lets the waiting scorer pose: by the
// group kind 1279/1277/1276 in the beckon (5), 1375/1369/1368 in the waiting
// loop (20), 640 for any other group; the scene is his (trigger 2, camera
// hint 2, body contact off) and the pose plays as sub-state 17.
TEST_F(CelebPairs, TheWaitingScorersPoseFollowsTheGroupKind)
{
    struct Case {
        uint16_t sub;
        uint8_t group;
        uint16_t pose;
    } const cases[] = {{5, 2, 1279}, {5, 3, 1277}, {5, 4, 1276}, {5, 7, 640},
                       {20, 2, 1375}, {20, 3, 1369}, {20, 4, 1368}, {20, 1, 640}};
    for (const Case &c : cases) {
        SetUp();
        phsRecords.celebState.group = c.group;
        phsRecords.celebPath.trigger = 1;
        motPlayers[10].actSub = c.sub;
        motPlayers[10].keeper.sceneLoopCount = 0;
        MotionInstance *mi = mot(10);
        motStart(mi, MOT_ID_SCORER_BECKON, c.sub == 5 ? 10.0f : 66.0f);
        (c.sub == 5 ? phsCelebGatherWait : phsCelebGatherWaitLoop)(scorer());
        EXPECT_EQ(mi->motionId, c.pose) << c.sub << " group " << int(c.group);
        EXPECT_EQ(motPlayers[10].actSub, 17) << c.sub;
        EXPECT_EQ(phsRecords.celebPath.trigger, 2) << c.sub;
        EXPECT_EQ(phsCelebCamHintGet(), 2) << c.sub;
        EXPECT_EQ(motPlayers[10].bumped, 255) << c.sub;
    }
}

// The run-off from a standing performance (sub-state 4) starts 1303 when it
// is not running and stops into the beckon (1320 from frame 28, sub-state 5,
// the team-mates called in) at its frame 22 or 48 only.
TEST_F(CelebPairs, StandingRunOffStopsIntoTheBeckonAtFrame22Or48)
{
    struct Case {
        float at;   // 0: another motion runs
        bool stops;
    } const cases[] = {{0.0f, false}, {21.0f, false}, {22.0f, true}, {35.0f, false}, {48.0f, true}, {49.0f, false}};
    for (const Case &c : cases) {
        SetUp();
        motPlayers[10].actSub = 4;
        MotionInstance *mi = mot(10);
        if (c.at == 0.0f) {
            motStart(mi, MOT_ID_WALK, 0.0f);
        } else {
            motStart(mi, MOT_ID_SCORER_STAND, 10.0f);
            MotionInstance probe = *mi;   // one step's length at the running frame rate
            motStepForward(&probe);
            float stepLen = probe.time - mi->time;
            mi->time = c.at - stepLen;
            mi->prevTime = mi->time - stepLen;
        }
        phsCelebRunOffStop(scorer());
        EXPECT_EQ(motPlayers[10].actSub, c.stops ? 5 : 4) << c.at;
        EXPECT_EQ(mi->motionId, c.stops ? MOT_ID_SCORER_BECKON : MOT_ID_SCORER_STAND) << c.at;
        EXPECT_EQ(phsRecords.celebState.kind, c.stops ? 6 : 0) << c.at;
    }
}

// The arc test marks a slot whose turned direction lies 15 to 165 degrees
// on the near side of the line's direction: the scorer deep by a touchline
// (zone bit 0) marks slots turned 2731 and 30037 but not 2730 or 30038;
// mirrored, the turns change sign; an anchor with x z > 0 turns the line's
// direction half a circle.
TEST_F(CelebPairs, TheArcMarksSlotsFifteenToOneSixtyFiveDegreesOff)
{
    struct Case {
        float ax, az;
        int32_t mirror;
        uint8_t mask;
    } const cases[] = {{0.0f, 7000.0f, 0, 0x06}, {0.0f, 7000.0f, 1, 0x10}, {100.0f, 7000.0f, 0, 0x10}};
    const uint16_t turns[5] = {2730, 2731, 30037, 30038, 60536};
    for (const Case &c : cases) {
        SetUp();
        put(10, 0.0f, 7000.0f, 0);
        CelebPath &pa = phsRecords.celebPath;
        pa.usedSlots = 5;
        for (int i = 0; i < 5; i++)
            pa.slotTurn[i] = turns[i];
        phsRecords.celebClock.arcMask = 0;
        phsCelebMarkMatesInArc(scorer(), c.ax, c.az, 0, c.mirror);
        EXPECT_EQ(phsRecords.celebClock.arcMask, c.mask) << c.ax << " mirror " << c.mirror;
    }
}

// The beckon waits by the first queued team-mate's frames to his slot: in
// 5, one fewer than 24 frames away keeps it from skipping from frame 30 to
// 44, and at frame 43 it beckons again from 28 while he is fewer than 32
// away; in the waiting loop (20) it goes back from 75 to 64 once more while
// he is fewer than 64 away.
TEST_F(CelebPairs, TheBeckonWaitsByTheQueuedTeamMatesFramesToHisSlot)
{
    struct Case {
        uint16_t sub;
        float at;
        uint8_t loops, eta;
        float jumpTo;   // 0: plays on
        uint8_t wantLoops;
    } const cases[] = {
        {5, 30.0f, 0, 23, 0.0f, 1},  {5, 30.0f, 0, 24, 44.0f, 0}, {5, 43.0f, 1, 31, 28.0f, 1},
        {5, 43.0f, 1, 32, 0.0f, 0},  {20, 75.0f, 1, 63, 64.0f, 1}, {20, 75.0f, 1, 64, 64.0f, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        SCOPED_TRACE(testing::Message() << "sub-state " << c.sub << " at frame " << c.at << ", " << int(c.eta)
                                        << " frames away");
        CelebPath &pa = phsRecords.celebPath;
        pa.usedSlots = 3;
        pa.queue[0] = 9;
        pa.queueCount = 1;
        put(9, 3000.0f, 0.0f, 0);
        motPlayers[9].targetX = 1000.0f;   // his slot, not the scorer's own spot
        motPlayers[9].targetZ = 500.0f;
        phsActorGet(9)->work->etaFrames = c.eta;
        motPlayers[10].actSub = c.sub;
        motPlayers[10].keeper.sceneLoopCount = c.loops;
        MotionInstance *mi = mot(10);
        motStart(mi, MOT_ID_SCORER_BECKON, 0.0f);
        mi->time = mi->prevTime = c.at - mi->rate;
        (c.sub == 5 ? phsCelebGatherWait : phsCelebGatherWaitLoop)(scorer());
        if (c.jumpTo != 0.0f) {
            EXPECT_FLOAT_EQ(mi->time, c.jumpTo);
        } else {
            EXPECT_GE(mi->time, c.at - 0.5f * mi->rate);
        }
        EXPECT_EQ(motPlayers[10].keeper.sceneLoopCount, c.wantLoops);
    }
}
