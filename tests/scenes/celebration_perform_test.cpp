// The celebration's queue and group poses and the scorer's performances:
// every kind forced through the kind-choice hook ends its scene on time with
// a handler for every sub-state and nobody frozen; the queue's places and
// reach, the poses' closing frames and the group flourish; performances
// that give up, wait for a late style set, repeat their loop and carry the
// ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/kick.h"
#include "prg/scenes/goal_scene_pending.h"
#include "prg/match/core/geometry.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/scenes/celebration/perform.h"
#include "tools/match_standin/standin.h"
#include "prg/match/services/svc_model.h"
#include "prg/motion/actor.h"
#include "prg/motion/motion.h"
#include "tests/scenes/celeb_scene_once.h"
#include "tests/scenes/goal_scene_fixture.h"
#include "tools/match_runner/runner_setup.h"

namespace {

uint8_t g_performKind = 0;

// Frames the style set of the late-load test takes to arrive: it comes while
// the kind-14 scorer is still on his run, far from the spot.
constexpr int kLateStyleFrames = 60;

uint8_t performKindForce(uint8_t) { return g_performKind; }

// The celebration's prop calls of the model service, recorded when the
// spy is on: the sets asked to load, and each attach and keep-in-place.
struct PropSpy {
    bool on = false;
    std::vector<uint32_t> loads;
    struct Attach {
        uint32_t set, entry;
        int32_t  actor;
    };
    std::vector<Attach> attaches;
    int steps = 0;
};
PropSpy g_props;

int32_t spyPropLoad(uint32_t set)
{
    g_props.loads.push_back(set);
    return 1;
}
void spyPropAttach(uint32_t set, uint32_t n, int32_t actor) { g_props.attaches.push_back({set, n, actor}); }
void spyPropStep(int32_t, int32_t) { g_props.steps++; }

// After the runner's set-up has installed its services.
void propSpyInstall()
{
    if (!g_props.on)
        return;
    MtModelService mdl = mtMdl;
    mdl.celebPropLoad = spyPropLoad;
    mdl.celebPropAttach = spyPropAttach;
    mdl.celebPropStep = spyPropStep;
    mtModelServiceSet(&mdl);
}

int32_t performNoTouch(PlayerObject *, int32_t) { return 0; }
int32_t performNoBlock(PlayerObject *) { return 0; }

// A goal by player 10 from the right of the box with the kind forced; the
// match stops in the goal phase's first frame.
bool performGoal(uint8_t kind, uint32_t seed, int fps)
{
    RunnerSetup setup;
    setup.seed = seed;
    setup.fps = fps;
    setup.motions = 1;
    if (!runnerSetup(setup))
        return false;
    propSpyInstall();
    runnerActorsShow();
    ballContactRoutinesSet(performNoTouch, performNoBlock);
    if (!goalSceneTickUntil(MT_PHASE_IN_PLAY, 600))
        return false;
    g_performKind = kind;
    phsCelebKindHookSet(performKindForce);
    int32_t z = int32_t(seed % 3) * 700 - 700;
    goalSceneCommand("place", {12, 6000, -6000});
    goalSceneCommand("place", {10, 11900, z});
    goalSceneCommand("place", {9, 9200, 2600});
    goalSceneCommand("place", {11, 8600, -2800});
    goalSceneCommand("place", {8, 7000, 400});
    goalSceneCommand("ball", {12000, 0, z});
    goalSceneCommand("owner", {10});
    goalSceneCommand("kick", {10, 0, 30000, 0});
    if (!goalSceneTickUntil(MT_PHASE_GOAL, 200))
        return false;
    motPlayers[10].actState = ACT_ST_STAND;
    motPlayers[10].speed = 0;
    return true;
}

void performTick()
{
    mtMatchTick();
    standinHudPoll();
}

class CelebPerform : public ::testing::Test {
protected:
    void TearDown() override
    {
        ballContactRoutinesSet(nullptr, nullptr);
        phsCelebKindHookSet(nullptr);
        phsCelebStyleLoadDelaySet(0);
        if (g_props.on)
            mtModelServiceSet(nullptr);
        g_props = PropSpy{};
    }
    static SceneActor *actor(int id) { return phsActorGet(id); }
    static PlayerObject &player(int id) { return motPlayers[id]; }
    static MotionInstance *mot(int id) { return motPlayers[id].motion.get(); }
    // Runs one celebration frame of one actor (pre-step, handler, move).
    static void frame(int id) { phsCelebrationState(&motPlayers[id]); }
    static void place(int id, float x, float z)
    {
        PlayerObject &p = motPlayers[id];
        p.posX = x;
        p.posZ = z;
        p.velX = p.velZ = 0.0f;
        p.speed = 0;
    }
    // The celebration of a forced kind set up in place, the match not
    // ticked: the scene records, the style set and the formation, everybody
    // far apart along the far touchline and the scorer at the centre.
    static void setUpKind(uint8_t kind)
    {
        RunnerSetup setup;
        setup.motions = 1;
        ASSERT_TRUE(runnerSetup(setup));
        propSpyInstall();
        runnerActorsShow();
        std::memset(&phsRecords.celebState, 0, sizeof phsRecords.celebState);
        std::memset(&phsRecords.celebPath, 0, sizeof phsRecords.celebPath);
        std::memset(&phsRecords.celebClock, 0, sizeof phsRecords.celebClock);
        matchState.kickerId = 10;
        matchState.ownGoal = 0;
        g_performKind = kind;
        phsCelebKindHookSet(performKindForce);
        phsCelebKindChoose();
        phsCelebFormationSet();
        for (int id = 1; id < MOT_ACTOR_COUNT; id++) {
            place(id, -12000.0f + 1000.0f * float(id), 8000.0f);
            motPlayers[id].actState = ACT_ST_CELEBRATION;
            motPlayers[id].actSub = 145;
        }
        place(10, 0.0f, 0.0f);
        motPlayers[10].facing = motPlayers[10].heading = 0;
    }
    // Queues team-mates in places 1.. (ids in order).
    static void queue(std::vector<int> ids)
    {
        CelebPath &pa = phsRecords.celebPath;
        for (size_t i = 0; i < ids.size(); i++) {
            pa.queue[i] = uint8_t(ids[i]);
            actor(ids[i])->work->queueSlot = uint8_t(i + 1);
        }
        pa.queueCount = uint8_t(ids.size());
        if (pa.count < ids.size())
            pa.count = uint32_t(ids.size());
    }
    // The scorer in his queue pose at frame `from` (held once), the queued
    // team-mates at frame 300 of their pose, the path's trigger set.
    static MotionInstance *groupAt(const std::vector<int> &ids, uint8_t pose, uint8_t trigger, float from)
    {
        CelebPath &pa = phsRecords.celebPath;
        queue(ids);
        pa.trigger = trigger;
        phsCelebCamHintSet(2);
        MotionInstance *mi = mot(10);
        motStart(mi, 1434, from);
        mi->prevTime = from - 1.0f;
        player(10).keeper.sceneLoopCount = 1;
        player(10).actSub = pose;
        for (int id : ids)
            motStart(mot(id), 1435, 300.0f);
        return mi;
    }
};

// ---------------------------------------------------------------------------
// Every kind, three seeds, at 60 and 50 Hz: the goal scenes the celebration
// tests play, each played once per program (celeb_scene_once.h).

class CelebKindLoop : public CelebPerform, public ::testing::WithParamInterface<int> {};

// Each goal scene ends (the replay phase begins) within 15 seconds plus the
// fade, no actor enters a sub-state without a handler and nobody stays in
// one sub-state with a finished clip; every kind is played, none left out.
TEST_P(CelebKindLoop, EveryKindEndsOnTimeWithHandlersAndNobodyFrozen)
{
    const int fps = GetParam();
    for (uint8_t kind = 0; kind < PHS_CELEB_KIND_NONE; kind++) {
        for (uint32_t seed : {3u, 5u, 9u}) {
            const CelebLoopResult &r = celebSceneLoop(kind, seed, fps);
            for (const std::string &f : r.faults)
                ADD_FAILURE() << "kind " << int(kind) << " seed " << seed << " at " << fps << " Hz: " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, CelebKindLoop, ::testing::Values(60, 50));

// The dispatcher's guard counts each frame an actor spends in a code that
// has no handler (he only stands there), and none in code 72, whose handler
// is empty on purpose.
TEST_F(CelebPerform, DispatcherCountsFramesWithoutAHandler)
{
    struct Case {
        uint16_t sub;
        uint32_t counted;
    };
    setUpKind(1);
    for (const Case &c : {Case{14, 2}, Case{219, 2}, Case{72, 0}}) {
        phsCelebNoHandlerFramesClear();
        player(9).actSub = c.sub;
        frame(9);
        frame(9);
        EXPECT_EQ(phsCelebNoHandlerFrames(), c.counted) << c.sub;
        EXPECT_EQ(player(9).actSub, c.sub);
    }
}

// ---------------------------------------------------------------------------
// Queue poses.

// A queued team-mate takes a place only inside the kind's reach, and a
// kind-12 team-mate nearer than 1536 while the scene is open leaves instead;
// before it opens (camera hint other than 2) he waits in the queue.
TEST_F(CelebPerform, QueuePlaceByReachAndTooClose)
{
    struct Case {
        uint8_t kind, queueSub;
        float   dist;
        uint8_t want;       // sub-state after one frame
        uint8_t hint = 2;   // the camera hint: 2 while the scene is open
    };
    const Case cases[] = {
        {12, 55, 2400, 49}, {12, 55, 2700, 55}, {11, 94, 2400, 88}, {11, 94, 2700, 94},
        {13, 65, 2700, 59}, {13, 65, 3200, 65}, {10, 45, 2700, 41}, {10, 45, 3200, 45},
        {12, 55, 1400, 143}, {10, 45, 1800, 143}, {12, 55, 1400, 55, 0}, {12, 55, 2400, 55, 0},
        // Just past each reach: 2560 for kinds 11 and 12, 3072 for 13.
        {12, 55, 2600, 55}, {11, 94, 2600, 94}, {13, 65, 3100, 65}, {13, 65, 3000, 59},
    };
    for (const Case &c : cases) {
        setUpKind(c.kind);
        phsCelebCamHintSet(c.hint);
        queue({9});
        place(9, -c.dist, 0.0f);
        player(9).actSub = c.queueSub;
        frame(9);
        EXPECT_EQ(player(9).actSub, c.want) << int(c.kind) << " at " << c.dist << " hint " << int(c.hint);
    }
}

// At the start of kind 12 a queued team-mate 64 frames or fewer from his
// target closes in at movement kind 3, a farther one at kind 4; both go on
// to the queue.
TEST_F(CelebPerform, Kind12QueuedMateStartsAtThePaceOfHisFramesToTheTarget)
{
    for (int32_t eta : {60, 70}) {
        setUpKind(12);
        queue({9});
        place(9, -3000.0f, 0.0f);
        float d = float(eta) * 6400.0f / gameSettings.speedDivisor + 1.0f;
        player(9).targetX = -3000.0f + d;
        player(9).targetZ = 0.0f;
        actor(9)->work->goPhase = 2;
        player(9).actSub = 46;
        frame(9);
        EXPECT_EQ(actor(9)->work->etaFrames, eta);
        EXPECT_EQ(player(9).actSub, 55) << eta;
        EXPECT_EQ(phsCelebMoveKindGet(actor(9)), eta <= 64 ? 3 : 4) << eta;
    }
}

// Three team-mates inside the reach take places 1-3 once each; a fourth,
// inside the reach too, finds no place left, and a second frame hands out
// nothing again.
TEST_F(CelebPerform, QueuePlacesAreFilledAtMostOnce)
{
    setUpKind(12);
    phsCelebCamHintSet(2);
    const std::vector<int> ids = {7, 8, 9, 11};
    queue(ids);
    // 2000 to 2332 from the scorer: past 1536 and short of kind 12's 2560.
    const float z[] = {0.0f, 600.0f, 1200.0f, -600.0f};
    for (size_t i = 0; i < ids.size(); i++) {
        place(ids[i], -2000.0f, z[i]);
        player(ids[i]).actSub = 55;
    }
    for (int round = 0; round < 2; round++)
        for (int id : ids)
            if (player(id).actSub == 55)
                frame(id);
    const CelebPath &pa = phsRecords.celebPath;
    EXPECT_EQ(pa.queuePos, 3);
    std::set<int> places, members;
    for (int id : ids) {
        int slot = actor(id)->work->queueSlot;
        places.insert(slot);
        members.insert(pa.queue[slot - 1]);
        EXPECT_EQ(pa.queue[slot - 1], id);
    }
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(player(ids[3]).actSub, 55);
}

// With nobody arriving the kind-12 scorer plays frames 122-181 once, or
// again while the first queued team-mate is fewer than 64 frames away, then
// closes with 1438 at frame 182.
TEST_F(CelebPerform, Kind12AloneLoopsThenClosesAt182)
{
    for (int near : {0, 1}) {
        setUpKind(12);
        ASSERT_TRUE(phsCelebStyleReady());
        CelebPath &pa = phsRecords.celebPath;
        pa.slotLeadFrames[0] = 0.0f;
        if (near) {
            queue({9});
            actor(9)->work->etaFrames = 20;
        }
        pa.trigger = 1;
        phsCelebCamHintSet(2);
        motStart(mot(10), 1434, 0.0f);
        player(10).keeper.sceneLoopCount = 0;
        player(10).actSub = 48;
        int loops = 0, frames = 0;
        float last = 0.0f;
        while (mot(10)->motionId == 1434 && frames++ < 2000) {
            frame(10);
            if (mot(10)->motionId != 1434)
                break;
            if (mot(10)->time < last)
                loops++;
            last = mot(10)->time;
            // The near team-mate comes no nearer after two loops.
            if (near && loops == 2)
                actor(9)->work->etaFrames = 100;
        }
        EXPECT_EQ(mot(10)->motionId, 1438) << near;
        EXPECT_NEAR(last, 182.0f, 1.0f) << near;
        EXPECT_EQ(pa.trigger, 255) << near;
        EXPECT_EQ(loops, near ? 3 : 1) << near;
    }
}

// A second team-mate joining the kind-12 pose clears his own loop byte, not
// the scorer's hold: the scorer, holding in his group loop while that
// team-mate came near, goes on looping 296-355 until the newcomer reaches
// his lead frame, instead of running past the loop to his close and leaving
// the group he has just been joined by.
TEST_F(CelebPerform, Kind12JoinerKeepsTheScorersHold)
{
    setUpKind(12);
    CelebPath &pa = phsRecords.celebPath;
    queue({9, 8});
    pa.usedSlots = 3;
    pa.slotLeadFrames[1] = 80.0f;
    pa.trigger = 2;
    phsCelebCamHintSet(2);
    motStart(mot(10), 1434, 340.0f);
    player(10).keeper.sceneLoopCount = 1;
    player(10).actSub = 48;
    motStart(mot(9), 1435, 100.0f);
    player(9).actSub = 50;
    place(8, -600.0f, 300.0f);
    player(8).keeper.sceneLoopCount = 7;
    player(8).actSub = 51;
    actor(8)->work->slotFit[1] = 0x14;
    phsCelebQueueHandler(51)(actor(8));
    ASSERT_EQ(pa.trigger, 3);
    EXPECT_EQ(player(8).actSub, 52);
    EXPECT_EQ(player(8).keeper.sceneLoopCount, 0);
    EXPECT_EQ(player(10).keeper.sceneLoopCount, 1);
    // Member 2 stays short of his lead frame: the scorer only loops.
    float lowest = 1000.0f, highest = 0.0f;
    for (int f = 0; f < 60; f++) {
        phsCelebQueueHandler(48)(actor(10));
        lowest = std::min(lowest, mot(10)->time);
        highest = std::max(highest, mot(10)->time);
    }
    EXPECT_EQ(mot(10)->motionId, 1434);
    EXPECT_LT(lowest, 300.0f);
    EXPECT_LT(highest, 357.0f);
    EXPECT_EQ(pa.trigger, 3);
}

// The group's blends with three team-mates: once all three reach their hold
// frames the group jumps to its second check frames over 10 frames in kinds
// 12 and 13 alike; the close that follows (scorer, members 1 and 2 to their
// close frames) fades over 10 frames in kind 12 and 12 in kind 13.
TEST_F(CelebPerform, QueueGroupBlendsWithThreeMembers)
{
    struct Case {
        uint8_t kind, pose, trigger;
        float   scorerFrom, scorerTo, m1To, m2To;
        float   step;
    } const cases[] = {
        {12, 48, 4, 340.0f, 356.0f, 216.0f, 176.0f, 1.0f / 10.0f},
        {13, 58, 4, 400.0f, 408.0f, 200.0f, 128.0f, 1.0f / 10.0f},
        {12, 48, 255, 356.0f, 510.0f, 370.0f, 330.0f, 1.0f / 10.0f},
        {13, 58, 255, 408.0f, 596.0f, 388.0f, 316.0f, 1.0f / 12.0f},
    };
    for (const Case &c : cases) {
        setUpKind(c.kind);
        CelebPath &pa = phsRecords.celebPath;
        pa.slotLeadFrames[2] = 0.0f;
        MotionInstance *mi = groupAt({9, 8, 7}, c.pose, c.trigger, c.scorerFrom);
        phsCelebQueueHandler(c.pose)(actor(10));
        const std::string what = "kind " + std::to_string(c.kind) + " trigger " + std::to_string(c.trigger);
        EXPECT_EQ(pa.trigger, 255) << what;
        EXPECT_NEAR(mi->time, c.scorerTo, 1.5f) << what;
        EXPECT_FLOAT_EQ(mi->fadeStep, c.step) << what;
        EXPECT_FLOAT_EQ(mot(9)->time, c.m1To) << what;
        EXPECT_FLOAT_EQ(mot(8)->time, c.m2To) << what;
        EXPECT_FLOAT_EQ(mot(9)->fadeStep, c.step) << what;
    }
}

// The group's jump to the scorer's second check frame (356, 340 and 408 with
// all three team-mates in kinds 12, 11 and 13; 212 with both in kind 10) is
// met by the closing on the next frame although the jump's own step has
// already left it: kinds 11-13 then close, and kind 10 loops the scorer back
// to 182 while member 1 still poses, else sends him to 520.
TEST_F(CelebPerform, QueueClosingMeetsTheFrameTheGroupJumpedTo)
{
    struct Case {
        uint8_t kind, pose, trigger;
        float   scorerFrom, scorerJump, scorerTo, m1To, m2To;
        uint8_t m1Sub;  // member 1's sub-state (kind 10: 42 while he poses)
    } const cases[] = {
        {12, 48, 4, 340.0f, 356.0f, 510.0f, 370.0f, 330.0f, 50},
        {11, 87, 4, 300.0f, 340.0f, 404.0f, 260.0f, 184.0f, 89},
        {13, 58, 4, 400.0f, 408.0f, 596.0f, 388.0f, 316.0f, 60},
        {10, 40, 3, 190.0f, 212.0f, 182.0f, 90.0f, 0.0f, 42},
        {10, 40, 3, 190.0f, 212.0f, 520.0f, 90.0f, 0.0f, 146},
    };
    for (const Case &c : cases) {
        setUpKind(c.kind);
        CelebPath &pa = phsRecords.celebPath;
        const std::vector<int> ids = c.kind == 10 ? std::vector<int>{9, 8} : std::vector<int>{9, 8, 7};
        pa.slotLeadFrames[1] = pa.slotLeadFrames[2] = 0.0f;
        MotionInstance *mi = groupAt(ids, c.pose, c.trigger, c.scorerFrom);
        player(9).actSub = c.m1Sub;
        const std::string what = "kind " + std::to_string(c.kind) + " member 1 in " + std::to_string(c.m1Sub);
        phsCelebQueueHandler(c.pose)(actor(10));
        ASSERT_EQ(pa.trigger, 255) << what;
        ASSERT_GT(mi->time, c.scorerJump) << what;
        ASSERT_LT(mi->time, c.scorerJump + 1.5f) << what;
        phsCelebQueueHandler(c.pose)(actor(10));
        EXPECT_NEAR(mi->time, c.scorerTo, 1.5f) << what;
        EXPECT_FLOAT_EQ(mot(9)->time, c.m1To) << what;
        if (c.m2To > 0.0f) {
            EXPECT_FLOAT_EQ(mot(8)->time, c.m2To) << what;
        }
    }
}

// Kind 13's group loop holds member 2 at frame 68 and loops him back to 67:
// short of 68 he plays on and keeps the scorer's hold; at 68 or beyond he
// goes back to 67.  (In kind 12 both are 116.)
TEST_F(CelebPerform, Kind13SecondMemberHoldsAt68AndLoopsBackTo67)
{
    struct Case {
        uint8_t kind, pose;
        float   scorerAt, m2From, m2Want;
        uint8_t holdWant;
    } const cases[] = {
        {13, 58, 407.0f, 67.5f, 67.5f, 1}, {13, 58, 407.0f, 68.5f, 67.0f, 0},
        {12, 48, 355.0f, 115.5f, 115.5f, 1}, {12, 48, 355.0f, 116.5f, 116.0f, 0},
    };
    for (const Case &c : cases) {
        setUpKind(c.kind);
        CelebPath &pa = phsRecords.celebPath;
        queue({9, 8});
        pa.slotLeadFrames[1] = 0.0f;
        pa.trigger = 3;
        phsCelebCamHintSet(2);
        MotionInstance *mi = mot(10);
        motStart(mi, 1434, c.scorerAt);
        mi->prevTime = c.scorerAt - 1.0f;
        player(10).keeper.sceneLoopCount = 1;
        player(10).actSub = c.pose;
        motStart(mot(9), 1435, 300.0f);
        motStart(mot(8), 1436, c.m2From);
        mot(8)->prevTime = c.m2From;
        phsCelebQueueHandler(c.pose)(actor(10));
        const std::string what = "kind " + std::to_string(c.kind) + " member 2 at " + std::to_string(c.m2From);
        EXPECT_FLOAT_EQ(mot(8)->time, c.m2Want) << what;
        EXPECT_EQ(player(10).keeper.sceneLoopCount, c.holdWant) << what;
        EXPECT_EQ(pa.trigger, 3) << what;
    }
}

// The kind-13 scorer takes the scene at his run's sync phase: from his
// running cycle he starts the pose at frame 0 over an 8-frame fade; when he
// is already in the pose (he came back into his run from it) he picks it up
// at frame 14 over 16 frames.  Kind 12 starts afresh either way.
TEST_F(CelebPerform, Kind13ScorerAlreadyInThePoseResumesItAtFrame14)
{
    struct Case {
        uint8_t  kind, run;
        uint16_t from;
        float    frame, step;
    } const cases[] = {
        {13, 57, MOT_ID_RUN_CYCLE, 0.0f, 1.0f / 8.0f},
        {13, 57, 1434, 14.0f, 1.0f / 16.0f},
        {12, 47, 1434, 0.0f, 1.0f / 8.0f},
    };
    for (const Case &c : cases) {
        setUpKind(c.kind);
        ASSERT_TRUE(phsCelebStyleReady());
        // Nobody near him: the lane to the spot is open.
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            for (auto &side : motPlayers[id].nearList)
                std::fill(std::begin(side), std::end(side), uint8_t(MT_NO_ACTOR));
        // In the zone next to the touchline where the run may end.
        place(10, 0.0f, 5500.0f);
        player(10).targetX = 0.0f;
        player(10).targetZ = 5500.0f;
        player(10).keeper.pauseFrames = 0;
        // His go-to has brought him there (phase 6, arrived): it leaves the
        // clip he plays alone.
        actor(10)->work->goPhase = 6;
        player(10).actSub = c.run;
        MotionInstance *mi = mot(10);
        motStart(mi, c.from, 0.0f);
        float f = motPhaseToFrame(mi, phsRecords.celebPath.slotPhase[0]);
        mi->prevTime = f - 1.0f;
        mi->time = f;
        frame(10);
        const char *what = c.from == 1434 ? "from the pose" : "from the run";
        ASSERT_EQ(player(10).actSub, c.run + 1) << int(c.kind) << " " << what;
        EXPECT_EQ(mi->motionId, 1434) << int(c.kind) << " " << what;
        EXPECT_FLOAT_EQ(mi->fadeStep, c.step) << int(c.kind) << " " << what;
        EXPECT_NEAR(mi->time, c.frame, 1.5f) << int(c.kind) << " " << what;
    }
}

// A kind-12 scorer whose lane to the spot is blocked at his run's sync
// phase skips the pose; the cancelled trigger outlives the switch to the
// follow-up kind, so nobody joins him at once.
TEST_F(CelebPerform, Kind12BlockedLaneSkipsWithTheTriggerCancelled)
{
    setUpKind(12);
    ASSERT_TRUE(phsCelebStyleReady());
    place(10, 0.0f, 5500.0f);
    player(10).targetX = 0.0f;
    player(10).targetZ = 5500.0f;
    player(10).keeper.pauseFrames = 0;
    place(15, 1000.0f, 5500.0f);   // an opponent straight ahead of him
    actor(10)->work->goPhase = 6;
    player(10).actSub = 47;
    MotionInstance *mi = mot(10);
    motStart(mi, MOT_ID_RUN_CYCLE, 0.0f);
    float f = motPhaseToFrame(mi, phsRecords.celebPath.slotPhase[0]);
    mi->prevTime = f - 1.0f;
    mi->time = f;
    frame(10);
    EXPECT_NE(player(10).actSub, 48);
    EXPECT_NE(phsRecords.celebState.kind, 12);
    EXPECT_EQ(phsRecords.celebPath.trigger, 255);
}

// The kind-2 pose closes at 222 unless a later member is fewer than 64
// frames away at 221: the hold taken at 183 loops the group back once, a
// near third member keeps it looping.
TEST_F(CelebPerform, Kind2ClosesAt222UnlessALaterMemberIsNear)
{
    for (int eta : {200, 10}) {
        setUpKind(2);
        CelebPath &pa = phsRecords.celebPath;
        queue({7, 8, 9});
        for (int id : {7, 8})
            motStart(mot(id), uint16_t(1428 + id), 300.0f);
        actor(9)->work->etaFrames = eta;
        pa.trigger = 5;
        motStart(mot(10), 1434, 170.0f);
        player(10).keeper.sceneLoopCount = 0;
        player(10).actSub = 68;
        int loops = 0;
        float closedAt = -1.0f;
        for (int f = 0; f < 400 && pa.trigger == 5; f++) {
            float before = mot(10)->time;
            frame(10);
            loops += mot(10)->time < before;
            if (pa.trigger == 255)
                closedAt = before;
        }
        if (eta < 64) {
            EXPECT_EQ(pa.trigger, 5);
            EXPECT_GE(loops, 3);
        } else {
            EXPECT_EQ(pa.trigger, 255);
            EXPECT_EQ(loops, 1);
            EXPECT_NEAR(closedAt, 222.0f, 0.5f);
        }
    }
}

// Team-mate 2's flourish takes the arc mask from 255 and clears the bits of
// one of six fixed masks drawn at random; over many draws each appears.
TEST_F(CelebPerform, Kind2FlourishClearsOneOfSixMasks)
{
    const std::set<int> cleared = {56, 84, 140, 168, 112, 196};
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        setUpKind(2);
        mtRandomSeedSet(seed);
        CelebPath &pa = phsRecords.celebPath;
        queue({7, 8});
        place(8, -900.0f, 0.0f);
        motStart(mot(10), 1434, 100.0f);
        phsCelebCamHintSet(2);
        pa.trigger = 4;
        player(8).actSub = 73;
        frame(8);
        ASSERT_EQ(player(8).actSub, 75);
        EXPECT_EQ(pa.trigger, 5);
        int c = 255 ^ phsRecords.celebClock.arcMask;
        EXPECT_TRUE(cleared.count(c)) << c;
        // Each mask has three bits: five places stay marked and three are
        // left free, one for each later team-mate (triggers 6 to 8).
        EXPECT_EQ(__builtin_popcount(phsRecords.celebClock.arcMask), 5);
        seen.insert(c);
    }
    EXPECT_EQ(seen, cleared);
}

// ---------------------------------------------------------------------------
// Performances.

// A scorer who reaches the spot before his running cycle meets the sync
// phase performs nothing and raises flag bit 1; team-mates waiting to join
// a performance then give up (to 9, a kind-56 team-mate to 10).
TEST_F(CelebPerform, ScorerAtTheSpotSkipsAndJoinersGiveUp)
{
    setUpKind(19);
    const CelebState &st = phsRecords.celebState;
    place(10, st.spotX + 500.0f, st.spotZ);
    player(10).targetX = st.spotX;
    player(10).targetZ = st.spotZ;
    player(10).actSub = 117;
    frame(10);
    EXPECT_TRUE(phsCelebFlagTest(1));
    EXPECT_NE(player(10).actSub, 118);
    struct Case {
        uint8_t kind, sub, want;
    };
    const Case cases[] = {{14, 83, 9},  {57, 165, 9}, {65, 169, 9}, {66, 175, 9},
                          {81, 149, 9}, {71, 180, 9}, {56, 160, 10}};
    for (const Case &c : cases) {
        setUpKind(c.kind);
        phsCelebFlagSet(1, 1);
        place(9, -3000.0f, 2000.0f);
        player(9).actSub = c.sub;
        frame(9);
        EXPECT_EQ(player(9).actSub, c.want) << int(c.kind);
    }
}

// With the style set delayed, the kind-14 scorer runs to within 2560 of the
// spot and gives up; his followers drop to 9.
TEST_F(CelebPerform, Kind14WithoutTheStyleSetGivesUpAndFollowersDrop)
{
    phsCelebStyleLoadDelaySet(100000);
    ASSERT_TRUE(performGoal(14, 3, 60));
    const std::vector<int> mates = {7, 8, 9, 11};
    auto entered = [&] {
        for (int id : mates)
            if (motPlayers[id].actState != ACT_ST_CELEBRATION || motPlayers[id].actSub == 0)
                return false;
        return true;
    };
    // A mate still busy with his last action joins once it ends.
    for (int f = 0; f < 3 * 60 && !entered(); f++)
        performTick();
    ASSERT_TRUE(entered());
    ASSERT_FALSE(phsCelebStyleReady());
    for (int id : mates)
        motPlayers[id].actSub = 83;
    // His distance from the spot after the frame he gives up, at that
    // frame's start, and at the start of the frame before.
    float gaveUpAt = -1.0f, giveUpStart = -1.0f, lastStart = -1.0f;
    std::set<int> followerEnds;
    bool left[23] = {};
    for (int f = 0; f < 15 * 60 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL; f++) {
        const PlayerObject &s = motPlayers[10];
        const CelebState &st = phsRecords.celebState;
        bool before = phsCelebFlagTest(1);
        // The way home that follows the give-up moves the spot in the same
        // frame: measure against the spot he ran to.
        float spotX = st.spotX, spotZ = st.spotZ;
        float start = std::sqrt(mtDistSqF(s.posX, s.posZ, spotX, spotZ));
        performTick();
        if (!before && phsCelebFlagTest(1)) {
            gaveUpAt = std::sqrt(mtDistSqF(s.posX, s.posZ, spotX, spotZ));
            giveUpStart = start;
        } else if (gaveUpAt < 0.0f) {
            lastStart = start;
        }
        EXPECT_NE(s.actSub, 82);
        // Nobody drops before the scorer gives up.
        if (gaveUpAt < 0.0f) {
            for (int id : {7, 8, 9, 11})
                EXPECT_EQ(motPlayers[id].actSub, 83);
        }
        for (int id : {7, 8, 9, 11})
            if (motPlayers[id].actSub != 83 && !left[id]) {
                left[id] = true;
                followerEnds.insert(motPlayers[id].actSub);
            }
    }
    // He gives up in the first frame that starts within 2560 of the spot and
    // still runs on that frame.
    ASSERT_GE(gaveUpAt, 0.0f);
    EXPECT_GE(lastStart, 2560.0f);
    EXPECT_LT(giveUpStart, 2560.0f);
    EXPECT_LT(gaveUpAt, giveUpStart);
    EXPECT_EQ(followerEnds, (std::set<int>{9}));
}

// Kind 80 repeats 1434's sync window while the scorer is farther than 2560
// from the spot; within it he goes on to 1435 at phase 7500 after fewer
// than four repeats, else 1434 plays to its end.
TEST_F(CelebPerform, Kind80RepeatsItsWindowUntilNear)
{
    for (int repeats : {2, 5}) {
        setUpKind(80);
        player(10).targetX = 20000.0f;
        player(10).targetZ = 0.0f;
        motStart(mot(10), 1434, 0.0f);
        const MotionRecord &rec = mot(10)->record;
        ASSERT_GT(rec.syncEnd, rec.syncStart);
        player(10).keeper.sceneLoopCount = 0;
        player(10).actSub = 195;
        int frames = 0;
        while (player(10).keeper.sceneLoopCount < repeats && frames++ < 5000) {
            frame(10);
            player(10).targetX = player(10).posX + 20000.0f;
        }
        ASSERT_EQ(player(10).keeper.sceneLoopCount, repeats);
        EXPECT_EQ(mot(10)->motionId, 1434);
        EXPECT_EQ(player(10).actSub, 195);
        frames = 0;
        while (player(10).actSub == 195 && frames++ < 5000) {
            player(10).targetX = player(10).posX;
            player(10).targetZ = player(10).posZ;
            frame(10);
        }
        if (repeats < 4) {
            EXPECT_EQ(player(10).actSub, 196);
            EXPECT_EQ(mot(10)->motionId, 1435);
        } else {
            EXPECT_NE(player(10).actSub, 196);
            EXPECT_NE(mot(10)->motionId, 1435);
        }
    }
}

// The edge of kind 80's reach: "within 2560" is nearer than 2560 (the
// squared distance below 2560 x 2560), so at 2560 itself he still repeats
// the window; at 2559 he goes on to 1435 at phase 7500 without a repeat.
TEST_F(CelebPerform, Kind80ReachEdgeIs2560)
{
    struct Case {
        float   dist;
        bool    goesOn;
    };
    for (const Case &c : {Case{2559.0f, true}, Case{2560.0f, false}, Case{2561.0f, false}}) {
        setUpKind(80);
        motStart(mot(10), 1434, 0.0f);
        player(10).keeper.sceneLoopCount = 0;
        player(10).actSub = 195;
        // The scorer is held at the origin so the distance is exact.
        for (int f = 0; f < 2000 && player(10).actSub == 195 && player(10).keeper.sceneLoopCount == 0; f++) {
            player(10).posX = player(10).posZ = 0.0f;
            player(10).targetX = c.dist;
            player(10).targetZ = 0.0f;
            frame(10);
        }
        EXPECT_EQ(player(10).actSub, c.goesOn ? 196 : 195) << c.dist;
        EXPECT_EQ(player(10).keeper.sceneLoopCount, c.goesOn ? 0 : 1) << c.dist;
        EXPECT_EQ(mot(10)->motionId, c.goesOn ? 1435 : 1434) << c.dist;
    }
}

// Kind 56's ring point: sector e from the queue place (q / 2 for an even q,
// 10 - q / 2 for an odd one), angle ((e mod 11) x 65536 + r2) / 11 + 0xE000,
// turned half a turn for a spot at negative x and a quarter more when the
// spot's x and z differ in sign; the point is 768 from the spot.
TEST_F(CelebPerform, Kind56RingPointFromTheQueuePlaceAndTheSpot)
{
    struct Case {
        uint8_t q;
        float   spotX, spotZ;
    } const cases[] = {{0, 3000.0f, 2000.0f},   {1, 3000.0f, 2000.0f},  {4, -3000.0f, 2000.0f},
                       {7, 3000.0f, -2000.0f}, {9, -3000.0f, -2000.0f}, {20, 3000.0f, 2000.0f}};
    for (const Case &c : cases) {
        setUpKind(56);
        CelebState &st = phsRecords.celebState;
        st.spotX = c.spotX;
        st.spotZ = c.spotZ;
        actor(9)->work->queueSlot = c.q;
        const uint32_t seed = mtRandomSeedGet();
        mtRandom(2);
        const int32_t r2 = mtRandom(5957);
        mtRandomSeedSet(seed);
        phsCelebSoloKindsHandler(159)(actor(9));
        int32_t e = c.q % 2 == 0 ? c.q / 2 : 10 - c.q / 2;
        int32_t a = (((e % 11) * 65536 + r2) / 11 + 0xE000) % 65536;
        if (c.spotX < 0.0f)
            a = (a + 0x8000) % 65536;
        if (c.spotX * c.spotZ < 0.0f)
            a = (a + 0x4000) % 65536;
        std::string at = "q " + std::to_string(c.q) + " spot " + std::to_string(c.spotX) + "," + std::to_string(c.spotZ);
        EXPECT_EQ(player(9).targetX, c.spotX + float(mtCosMul(a, 768))) << at;
        EXPECT_EQ(player(9).targetZ, c.spotZ + float(mtSinMul(a, 768))) << at;
        EXPECT_EQ(player(9).aimDir, uint16_t(mtAngleTo(player(9).targetX, player(9).targetZ, c.spotX, c.spotZ))) << at;
        EXPECT_EQ(player(9).actSub, 160) << at;
    }
}

// A kind-56 team-mate's movement kind from his squared distance D to his
// ring point against the scorer's B, in integers: 2 below B / 2 (truncated),
// 3 below B, else 4.  The first rows sit on the truncated half and on the
// last unit that a float square loses 20000 away.
TEST_F(CelebPerform, Kind56MateMoveKindByDistanceAgainstTheScorer)
{
    struct Case {
        float   mateX, mateZ, scorerX, scorerZ;
        uint8_t want;
    } const cases[] = {
        {1002, 0, 1315, 528, 3},    // D = 1004004 = 2008009 / 2 truncated
        {1001, 0, 1315, 528, 2},    // D below the half
        {1315, 527, 1315, 528, 3},  // D just below B
        {1315, 528, 1315, 528, 4},  // D = B
        {20000, 0, 20000, 1, 3},    // D = 400000000, B one more
    };
    for (const Case &c : cases) {
        setUpKind(56);
        actor(9)->work->queueSlot = 2;
        const uint32_t seed = mtRandomSeedGet();
        phsCelebSoloKindsHandler(159)(actor(9));
        const float tx = std::trunc(player(9).targetX), tz = std::trunc(player(9).targetZ);
        mtRandomSeedSet(seed);
        place(9, tx + c.mateX, tz + c.mateZ);
        place(10, tx + c.scorerX, tz + c.scorerZ);
        phsCelebSoloKindsHandler(159)(actor(9));
        ASSERT_EQ(std::trunc(player(9).targetX), tx);
        ASSERT_EQ(std::trunc(player(9).targetZ), tz);
        EXPECT_EQ(phsCelebMoveKindGet(actor(9)), c.want) << c.mateX << "," << c.mateZ;
    }
}

// Kind 56's loop points, the first that fires only: at frame 132 back to 34
// and at 270 back to 214, each with a counter above 0 and a coin, at 318
// back to 34 with a counter and no coin.  A coin is drawn only where its
// counter is above 0 and no earlier point fired.
TEST_F(CelebPerform, Kind56LoopPointsTakeTheFirstThatFires)
{
    struct Case {
        uint8_t loops, pauses, frames;
        float   at;
        int     coins;  // coins drawn: the first fires on it, the later one falls through
        float   back;   // where the loop goes (-1: plays on)
        int     coinLoop;
    } const cases[] = {
        {1, 0, 0, 132.0f, 1, 34.0f, 0},   {0, 1, 0, 270.0f, 1, 214.0f, 1}, {0, 0, 1, 318.0f, 0, 34.0f, 2},
        {0, 0, 1, 132.0f, 0, -1.0f, 2},   {1, 1, 1, 318.0f, 2, 34.0f, 2},  {0, 0, 0, 318.0f, 0, -1.0f, 2},
    };
    for (const Case &c : cases) {
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            setUpKind(56);
            PlayerKeeperBlock &k = player(10).keeper;
            k.sceneLoopCount = c.loops;
            k.pauseSeconds = c.pauses;
            k.pauseFrames = c.frames;
            MotionInstance *mi = mot(10);
            motStart(mi, 1434, c.at);
            mi->prevTime = c.at - mi->rate;
            player(10).actSub = 161;
            mtRandomSeedSet(seed);
            int32_t coin = c.coins > 0 ? mtRandom(2) : 1;
            if (c.coins > 1)
                mtRandom(2);
            const uint32_t after = mtRandomSeedGet();
            mtRandomSeedSet(seed);
            phsCelebSoloKindsHandler(161)(actor(10));
            std::string at = "counters " + std::to_string(c.loops) + std::to_string(c.pauses) +
                             std::to_string(c.frames) + " at " + std::to_string(c.at) + " seed " + std::to_string(seed);
            EXPECT_EQ(mtRandomSeedGet(), after) << at;
            const bool fires = c.back >= 0.0f && (c.coinLoop == 2 || coin != 0);
            EXPECT_FLOAT_EQ(mi->time, (fires ? c.back : c.at) + mi->rate) << at;
            const uint8_t *counter[] = {&k.sceneLoopCount, &k.pauseSeconds, &k.pauseFrames};
            const uint8_t before[] = {c.loops, c.pauses, c.frames};
            for (int i = 0; i < 3; i++)
                EXPECT_EQ(*counter[i], before[i] - (fires && i == c.coinLoop ? 1 : 0)) << at << " counter " << i;
        }
    }
}

// Kind 82 at one frame before its cue (176 for 1434, 158 for 1435) turns
// for the touchline: target x 128 farther out than the truncated one on his
// side, target z 9241 on his side, and he faces it.  Not at the other
// motion's cue.
TEST_F(CelebPerform, Kind82TurnsForTheTouchlineAtItsCue)
{
    struct Case {
        uint16_t motion;
        float    at, x, z;
        bool     turns;
    } const cases[] = {{1434, 175.0f, 14000.0f, 600.0f, true},
                       {1435, 157.0f, -14000.0f, -600.0f, true},
                       {1434, 157.0f, 14000.0f, 600.0f, false},
                       {1435, 175.0f, -14000.0f, -600.0f, false}};
    for (const Case &c : cases) {
        setUpKind(82);
        PlayerObject &p = player(10);
        place(10, c.x, c.z);
        p.targetX = c.x < 0.0f ? -14617.75f : 14617.75f;
        p.targetZ = c.z;
        p.targetFacing = 0x1234;
        MotionInstance *mi = mot(10);
        motStart(mi, c.motion, c.at - mi->rate);
        mi->prevTime = c.at - 2.0f * mi->rate;
        p.actSub = 199;
        phsCelebSoloKindsHandler(199)(actor(10));
        std::string at = std::to_string(c.motion) + " at " + std::to_string(c.at);
        const float sx = c.x < 0.0f ? -1.0f : 1.0f, sz = c.z < 0.0f ? -1.0f : 1.0f;
        EXPECT_EQ(p.targetX, c.turns ? sx * (14617.0f + 128.0f) : sx * 14617.75f) << at;
        EXPECT_EQ(p.targetZ, c.turns ? sz * 9241.0f : c.z) << at;
        if (c.turns)
            EXPECT_EQ(p.targetFacing, uint16_t(mtAngleTo(p.posX, p.posZ, p.targetX, p.targetZ))) << at;
        else
            EXPECT_EQ(p.targetFacing, 0x1234) << at;
    }
}

// Kind 55 turns on the spot once his stop is done: motion 1399 mirrored when
// his home lies on his positive-turn side ((heading - bearing) as 16 bits at
// most 0x8000), and he aims for home.
TEST_F(CelebPerform, Kind55TurnsTowardHomeMirroredByItsSide)
{
    for (int32_t side : {0x4000, -0x4000, 0x7000, -0x100}) {
        setUpKind(55);
        PlayerObject &p = player(10);
        float hx, hz;
        phsCelebHomeSpot(actor(10), &hx, &hz);
        const uint16_t home = uint16_t(mtAngleTo(p.posX, p.posZ, hx, hz));
        p.facing = p.heading = uint16_t(home + side);
        p.actSub = 155;
        phsCelebSoloKindsHandler(155)(actor(10));
        for (int f = 0; f < 600 && p.actSub == 156; f++) {
            p.facing = p.heading = uint16_t(home + side);
            phsCelebSoloKindsHandler(156)(actor(10));
        }
        ASSERT_EQ(p.actSub, 157) << side;
        EXPECT_EQ(mot(10)->motionId, 1399) << side;
        EXPECT_EQ(mot(10)->mirror, side > 0 ? 1 : 0) << side;
        EXPECT_EQ(p.targetFacing, home) << side;
        EXPECT_EQ(p.targetX, hx) << side;
        EXPECT_EQ(p.targetZ, hz) << side;
    }
}

// Kind 73's run, the scorer held in place: within 1280 of the spot he gives
// up; otherwise, with no load pending, he starts 1434 within 2048 at the
// sync phase of his running cycle, and not at 2048 or beyond.
TEST_F(CelebPerform, Kind73StartsWithin2048OrGivesUpWithin1280)
{
    struct Case {
        float dist;
        int   want;   // 192 performs, 191 still running, 0 gave up
    } const cases[] = {{1000.0f, 0}, {1279.0f, 0}, {1500.0f, 192}, {2047.0f, 192}, {2048.0f, 191}, {2600.0f, 191}};
    for (const Case &c : cases) {
        setUpKind(73);
        ASSERT_TRUE(phsCelebStyleReady());
        PlayerObject &p = player(10);
        phsRecords.celebState.spotX = c.dist;
        phsRecords.celebState.spotZ = 0.0f;
        p.actSub = 190;
        frame(10);
        ASSERT_EQ(p.actSub, 191) << c.dist;
        for (int f = 0; f < 300 && p.actSub == 191 && !phsCelebFlagTest(1); f++) {
            p.posX = p.posZ = 0.0f;
            frame(10);
        }
        if (c.want == 0) {
            EXPECT_TRUE(phsCelebFlagTest(1)) << c.dist;
            continue;
        }
        EXPECT_FALSE(phsCelebFlagTest(1)) << c.dist;
        EXPECT_EQ(p.actSub, c.want) << c.dist;
        if (c.want == 192) {
            EXPECT_EQ(mot(10)->motionId, 1434) << c.dist;
        }
    }
}

// The performances that may start as soon as the scorer sets off (kind
// 80's slide, kind 36's and the like, kind 30's running performance) repeat
// their loop window while he is far from the spot, each pass turning him
// toward it, the short way.  Their clip is mirrored by the kind, here to the
// side of his home spot, and the spot lies on the other side (60 degrees to
// his left, then to his right): a turn that followed the mirror would go the
// long way round and carry him sideways, off the pitch.
TEST_F(CelebPerform, RepeatedPerformancesTurnTheShortWayToTheSpot)
{
    struct Case {
        uint8_t  kind;
        uint8_t  sub;
        uint16_t motion;
    } cases[] = {{80, 195, 1434}, {36, 115, 1434}, {30, 115, 1365}};
    for (const Case &c : cases) {
        for (int side : {1, -1}) {
            setUpKind(c.kind);
            PlayerObject &p = player(10);
            float hx, hz;
            phsCelebHomeSpot(actor(10), &hx, &hz);
            p.facing = p.heading = uint16_t(mtAngleTo(p.posX, p.posZ, hx, hz) + side * 0x4000);
            int32_t toSpot = p.facing + side * 10923;
            p.targetX = float(mtCosMul(uint16_t(toSpot), 20000));
            p.targetZ = float(mtSinMul(uint16_t(toSpot), 20000));
            p.targetFacing = uint16_t(mtAngleTo(p.posX, p.posZ, p.targetX, p.targetZ));
            ASSERT_NE(phsCelebSideOfHome(actor(10)), phsCelebSideOfPoint(actor(10), p.targetX, p.targetZ));
            motStart(mot(10), c.motion, 0.0f);
            mot(10)->mirror = uint8_t(phsCelebSideOfHome(actor(10)));
            p.keeper.sceneLoopCount = 0;
            p.actSub = c.sub;
            int32_t widest = mtAngleDiff(p.facing, p.targetFacing);
            for (int f = 0; f < 2 * gameSettings.frameRate && p.actSub == c.sub; f++) {
                frame(10);
                widest = std::max(widest, mtAngleDiff(p.facing, p.targetFacing));
            }
            std::string at = "kind " + std::to_string(c.kind) + " side " + std::to_string(side);
            EXPECT_LT(mtAngleDiff(p.facing, p.targetFacing), 0x800) << at;
            EXPECT_LE(widest, 10923 + 0x100) << at;
        }
    }
}

// The drawn kind's style set lands in motion bank 5 as the kind is chosen;
// a kind without one leaves the scene ready at once.
TEST_F(CelebPerform, DrawnKindsStyleSetLandsInBank5)
{
    struct Case {
        uint8_t  kind;
        uint32_t set;
    };
    for (const Case &c : {Case{1, 65}, Case{14, 67}, Case{72, 120}, Case{80, 118}, Case{83, 75}, Case{0, 129}}) {
        setUpKind(c.kind);
        EXPECT_EQ(phsRecords.celebState.styleIndex, c.set) << int(c.kind);
        EXPECT_TRUE(phsCelebStyleReady()) << int(c.kind);
        if (c.set == 129)
            continue;
        EXPECT_TRUE(motIsBankLoaded(5)) << int(c.kind);
        EXPECT_EQ(motGetBankFile(5), motGetMotionSetFile(int32_t(c.set))) << int(c.kind);
        EXPECT_EQ(phsCelebStyleLoaded(), c.set) << int(c.kind);
    }
}

// With the load delayed by three frames bank 5 holds no set (the one it
// held is let go at once) until the third tick of the load brings it.
TEST_F(CelebPerform, DelayedStyleSetArrivesAfterItsFrames)
{
    phsCelebStyleLoadDelaySet(3);
    setUpKind(14);
    for (int f = 1; f <= 3; f++) {
        EXPECT_FALSE(phsCelebStyleReady()) << f;
        EXPECT_EQ(phsCelebStyleLoaded(), 129u) << f;
        phsCelebStyleLoadTick();
    }
    EXPECT_TRUE(phsCelebStyleReady());
    EXPECT_EQ(motGetBankFile(5), motGetMotionSetFile(67));
    EXPECT_EQ(phsCelebStyleLoaded(), 67u);
}

// A kind-14 scorer whose style set comes late waits for it on his run (no
// performance, no give-up) and performs once it is there.
TEST_F(CelebPerform, Kind14WaitsForALateStyleSetThenPerforms)
{
    phsCelebStyleLoadDelaySet(kLateStyleFrames);
    ASSERT_TRUE(performGoal(14, 3, 60));
    int waited = 0;
    bool performed = false;
    for (int f = 0; f < 15 * 60 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL && !performed; f++) {
        performTick();
        const PlayerObject &s = motPlayers[10];
        if (!phsCelebStyleReady()) {
            EXPECT_NE(s.actSub, 82);
            waited += s.actState == ACT_ST_CELEBRATION && s.actSub == 81;
        }
        performed = s.actSub == 82;
        EXPECT_FALSE(phsCelebFlagTest(1));
    }
    EXPECT_GT(waited, 0);
    EXPECT_TRUE(performed);
}

// Kinds 83 and 73 start loading their prop set when the kind is chosen
// (once, before anything is attached) and attach its entry 0 to the scorer
// at the performance's cue; kind 1 shows no prop and loads none.
TEST_F(CelebPerform, PropKindsLoadTheirSetAndAttachIt)
{
    g_props.on = true;
    setUpKind(1);
    EXPECT_TRUE(g_props.loads.empty());
    for (uint8_t kind : {83, 73}) {
        int attachedScenes = 0;
        for (uint32_t seed : {3u, 5u, 9u}) {
            g_props.loads.clear();
            g_props.attaches.clear();
            g_props.steps = 0;
            ASSERT_TRUE(performGoal(kind, seed, 60));
            for (int f = 0; f < 15 * 60 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL; f++) {
                performTick();
                // Nothing is kept in place before it is attached.
                if (g_props.attaches.empty()) {
                    EXPECT_EQ(g_props.steps, 0);
                }
            }
            const uint32_t set = phsRecords.celebState.propSet;
            std::string at = "kind " + std::to_string(kind) + " seed " + std::to_string(seed);
            // Kind 73's set is the scorer's kit entry (0 or 1 here).
            if (kind == 83) {
                EXPECT_EQ(set, 2u) << at;
            }
            ASSERT_LT(set, 3u) << at;
            EXPECT_EQ(g_props.loads, std::vector<uint32_t>{set}) << at;
            for (const PropSpy::Attach &a : g_props.attaches) {
                EXPECT_EQ(a.set, set) << at;
                EXPECT_EQ(a.entry, 0u) << at;
                EXPECT_EQ(a.actor, 10) << at;
            }
            attachedScenes += !g_props.attaches.empty() && g_props.steps > 0;
        }
        EXPECT_GT(attachedScenes, 0) << int(kind);
    }
}

// The partner's readiness tests read "within" an angle of the scorer's
// heading strictly: kind 81's partner (149) and kind 65's (169) signal at
// 8191 from it, not at 8192; kind 66's (175) at 16383, not 16384; kind 43's
// team-mate (154) slows to movement kind 2 at 4095, not 4096.
TEST_F(CelebPerform, PartnersSignalOnlyStrictlyWithinTheirAngleOfTheScorersHeading)
{
    const struct {
        uint8_t kind, sub;
        uint16_t off;
        bool ready;
    } rows[] = {
        {81, 149, 8191, true}, {81, 149, 8192, false}, {65, 169, 8191, true}, {65, 169, 8192, false},
        {66, 175, 16383, true}, {66, 175, 16384, false}, {43, 154, 4095, true}, {43, 154, 4096, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "kind " << int(row.kind) << " turn " << row.off);
        setUpKind(row.kind);
        ASSERT_TRUE(phsCelebStyleReady());
        const int mate = 11;
        PlayerObject &s = player(10), &m = player(mate);
        s.facing = s.heading = 0x1000;
        motStart(mot(10), MOT_ID_JOG, 0.0f);
        phsRecords.celebPath.trigger = 0;
        // First a frame to find his target, then put him on it and test.
        if (row.kind == 43)
            phsCelebPartnerHandler(153)(actor(mate));
        m.actSub = row.sub;
        phsCelebPartnerHandler(row.sub)(actor(mate));
        place(mate, m.targetX, m.targetZ);
        m.facing = m.heading = uint16_t(s.facing + row.off);
        m.actSub = row.sub;
        phsCelebPartnerHandler(row.sub)(actor(mate));
        ASSERT_EQ(uint16_t(m.facing - s.facing), row.off) << "the go-to turned him";
        if (row.kind == 43) {
            EXPECT_EQ(phsCelebMoveKindGet(actor(mate)) == 2, row.ready);
        } else {
            EXPECT_EQ(phsRecords.celebPath.trigger, row.ready ? 1 : 0);
        }
    }
}


// Distances by their words: kind 43's performance repeats its run loop
// (back from frame 98 to 60) only when more than 1280 from its target, and
// kind 72's fetcher starts with movement kind 4 only when farther than 1024
// from the ball, else 3.
TEST_F(CelebPerform, Kind43LoopsBeyond1280AndKind72RunsBeyond1024)
{
    for (float d : {1279.0f, 1280.0f, 1281.0f}) {
        SCOPED_TRACE(testing::Message() << "kind 43 at " << d);
        setUpKind(43);
        ASSERT_TRUE(phsCelebStyleReady());
        PlayerObject &p = player(10);
        p.targetX = d;
        p.targetZ = 0.0f;
        p.actSub = 152;
        MotionInstance *mi = mot(10);
        motStart(mi, 1434, 97.0f);   // the step takes it over frame 98
        phsCelebPartnerHandler(152)(actor(10));
        ASSERT_EQ(p.posX, 0.0f);
        EXPECT_EQ(mi->time < 98.0f, d > 1280.0f) << "time " << mi->time;
    }
    for (float d : {1023.0f, 1024.0f, 1025.0f}) {
        SCOPED_TRACE(testing::Message() << "kind 72 at " << d);
        setUpKind(72);
        PlayerObject &p = player(10);
        ballObject.posX = d;
        ballObject.posZ = 0.0f;
        p.actSub = 181;
        phsCelebPartnerHandler(181)(actor(10));
        EXPECT_EQ(phsCelebMoveKindGet(actor(10)), d > 1024.0f ? 4 : 3);
    }
}


// Kind 72's fetcher is kept out of the goal by two pushes that both apply:
// beyond |x| 13778 back toward the pitch, then, reading x after that push,
// between 13337 and 13906 within 128 of the post line away from the post.
TEST_F(CelebPerform, Kind72FetcherTakesBothGoalPushesInTurn)
{
    struct Row { float x, z, wantX, wantZ; };
    const Row rows[] = {
        {13850.0f, 1051.0f, 13834.0f, 1067.0f},     // both pushes
        {-13850.0f, -900.0f, -13834.0f, -884.0f},   // both, inside the post
        {13910.0f, 1000.0f, 13894.0f, 1016.0f},     // the first brings him in range
        {13950.0f, 1000.0f, 13934.0f, 1000.0f},     // still beyond 13906
        {13700.0f, 1000.0f, 13700.0f, 1016.0f},     // the post push alone
        {13850.0f, 1079.0f, 13834.0f, 1079.0f},     // 128 off the post line
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << "at " << r.x << ", " << r.z);
        setUpKind(72);
        PlayerObject &p = player(10);
        p.posX = r.x;
        p.posZ = r.z;
        p.velX = 5.0f;
        for (int32_t k = 0; k < BALL_PRED_FRAMES; k++) {
            ballObject.predX[k] = 0.0f;
            ballObject.predY[k] = 0.0f;
            ballObject.predZ[k] = 0.0f;
        }
        p.actSub = 182;
        phsCelebPartnerHandler(182)(actor(10));
        EXPECT_EQ(p.posX, r.wantX);
        EXPECT_EQ(p.posZ, r.wantZ);
        EXPECT_EQ(p.velX, r.x == r.wantX ? 5.0f : 0.0f);
    }
}


// Kind 72's partner (188) joins when the carrier plays 1435: the carrier's
// mirror, the carrier's heading plus slot angle 1 (minus when mirrored),
// motion 1436 and sub-state 125; unlike the other partners' joins this one
// leaves his body contact as it was.
TEST_F(CelebPerform, Kind72PartnerJoinsTheCarrysEndWithoutTheContactMark)
{
    for (uint8_t mirror : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "mirror " << int(mirror));
        setUpKind(72);
        ASSERT_TRUE(phsCelebStyleReady());
        PlayerObject &c = player(10), &m = player(11);
        c.facing = 0x2000;
        motStart(mot(10), 1435, 0.0f);
        mot(10)->mirror = mirror;
        m.bumped = 0;
        m.actSub = 188;
        phsCelebPartnerHandler(188)(actor(11));
        const uint16_t angle = phsRecords.celebPath.slotAngle[1];
        EXPECT_EQ(m.actSub, 125);
        EXPECT_EQ(mot(11)->motionId, 1436);
        EXPECT_EQ(mot(11)->mirror, mirror);
        EXPECT_EQ(m.facing, uint16_t(mirror ? c.facing - angle : c.facing + angle));
        EXPECT_EQ(m.bumped, 0);
    }
}


// Kinds 14 and 57 at their cue frames (198, 240): with the partner in place
// (trigger 1) the scorer takes 1435 into 125, else he plays on; at 320 and
// 410 he aims at his home spot.
TEST_F(CelebPerform, CuePerformersSwitchAtTheirCueAndAimHomeAfter)
{
    const struct {
        uint8_t kind, sub;
        float cue, home;
    } rows[] = {{14, 82, 198.0f, 320.0f}, {57, 164, 240.0f, 410.0f}};
    for (const auto &row : rows) {
        for (uint8_t trigger : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(row.kind) << " trigger " << int(trigger));
            setUpKind(row.kind);
            PlayerObject &p = player(10);
            MotionInstance *mi = mot(10);
            phsRecords.celebPath.trigger = trigger;
            p.actSub = row.sub;
            motStart(mi, 1434, row.cue - 2.0f);
            phsCelebPartnerHandler(row.sub)(actor(10));
            EXPECT_EQ(mi->motionId, 1434) << "a frame before the cue";
            phsCelebPartnerHandler(row.sub)(actor(10));
            EXPECT_EQ(mi->motionId, trigger ? 1435 : 1434);
            EXPECT_EQ(p.actSub, trigger ? 125 : row.sub);
            if (trigger)
                continue;
            p.targetX = p.targetZ = 0.0f;
            motStart(mi, 1434, row.home - 1.0f);
            phsCelebPartnerHandler(row.sub)(actor(10));
            float hx = 0.0f, hz = 0.0f;
            phsCelebHomeSpot(actor(10), &hx, &hz);
            EXPECT_EQ(p.targetX, hx);
            EXPECT_EQ(p.targetZ, hz);
            EXPECT_EQ(p.targetFacing, uint16_t(mtAngleTo(p.posX, p.posZ, hx, hz)));
        }
    }
}

// Kind 65's follower runs to the point J0 x 4096 / speed divisor from the
// scorer at his heading - 0x6000, + 0xC000 when the scorer's side of home
// is 0; kind 72's watcher stands 768 to the carrier's side, x limited to
// +-12697.
TEST_F(CelebPerform, Kind65FollowerAndKind72WatcherTakeTheirSidePoints)
{
    setUpKind(65);
    PlayerObject &s = player(10), &m = player(11);
    s.facing = s.heading = 0x1000;
    m.actSub = 169;
    phsCelebPartnerHandler(169)(actor(11));
    const int32_t ang = s.facing - 0x6000 + (phsCelebSideOfHome(actor(10)) == 0 ? 0xC000 : 0);
    const int32_t d = int32_t(phsRecords.celebPath.slotJoinFrame[0] * 4096.0f / gameSettings.speedDivisor);
    ASSERT_GT(d, 0);
    EXPECT_EQ(m.targetX, s.posX + float(mtCosMul(ang, d)));
    EXPECT_EQ(m.targetZ, s.posZ + float(mtSinMul(ang, d)));

    for (float cx : {0.0f, 12600.0f, -12600.0f}) {
        for (uint8_t mirror : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "carrier at " << cx << " mirror " << int(mirror));
            setUpKind(72);
            PlayerObject &c = player(10), &w = player(12);
            place(10, cx, 0.0f);
            c.facing = 0;   // along +x: the side point is straight out in z
            motStart(mot(10), MOT_ID_JOG, 0.0f);
            mot(10)->mirror = mirror;
            w.actSub = 189;
            phsCelebPartnerHandler(189)(actor(12));
            const int32_t side = mirror ? 8192 : -8192;
            float x = cx + float(mtCosMul(side, 768));
            x = x < -12697.0f ? -12697.0f : x > 12697.0f ? 12697.0f : x;
            EXPECT_EQ(w.targetX, x);
            EXPECT_EQ(w.targetZ, float(mtSinMul(side, 768)));
        }
    }
}

// Kind 71's team-mates while the scorer turns in 1268: nearer than 384 to
// the anchor they leave (sub-state 143); nearer than 640 too unless ready
// (style set, the scorer past 2 x sync start, facing within 4096 of the
// anchor); at 384-640 inside the sync window, ready, they set the trigger.
TEST_F(CelebPerform, Kind71MatesLeaveTooCloseOrSignalBetween384And640)
{
    const struct {
        float d;
        bool inWindow;
        uint16_t sub;
        uint8_t trigger;
    } rows[] = {{383.0f, true, 143, 0}, {384.0f, true, 180, 0}, {385.0f, true, 180, 1},
                {639.0f, true, 180, 1}, {640.0f, true, 180, 0}, {500.0f, false, 143, 0},
                {700.0f, false, 180, 0}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "d " << row.d << " in window " << row.inWindow);
        setUpKind(71);
        ASSERT_TRUE(phsCelebStyleReady());
        PlayerObject &m = player(11);
        MotionInstance *smi = mot(10);
        motStart(smi, MOT_ID_SHOOTOUT_KEEPER_HOLD, 0.0f);
        const float s2 = 2.0f * float(smi->record.syncStart), e2 = 2.0f * float(smi->record.syncEnd);
        ASSERT_LT(s2 + 1.0f, e2);
        motStart(smi, MOT_ID_SHOOTOUT_KEEPER_HOLD, row.inWindow ? s2 + 1.0f : (s2 > 2.0f ? s2 - 2.0f : 0.0f));
        CelebState &st = phsRecords.celebState;
        st.anchorX = 3000.0f;
        st.anchorZ = 0.0f;
        st.anchorHeading = 0;
        place(11, 3000.0f - row.d, 0.0f);
        m.facing = m.heading = 0;   // facing the anchor
        m.actSub = 180;
        phsRecords.celebPath.trigger = 0;
        phsRecords.celebPath.queueCount = 1;
        phsCelebPartnerHandler(180)(actor(11));
        EXPECT_EQ(m.actSub, row.sub);
        EXPECT_EQ(phsRecords.celebPath.trigger, row.trigger);
    }
}


// Kind 72's carrier (184) starts his carry performance 1434 at phase 0 only
// with his nearest team-mate on the side of the running mirror, strictly
// within 20480 of his heading and within 1024.
TEST_F(CelebPerform, Kind72CarrierPerformsOnlyWithAMateAlongside)
{
    const struct {
        uint8_t mirror;
        int32_t turn;   // the team-mate's bearing less the carrier's heading
        float   dist;
        bool    performs;
    } rows[] = {
        {1, 20479, 900.0f, true},  {1, 20480, 900.0f, false}, {0, -20479, 900.0f, true},
        {0, -20480, 900.0f, false}, {1, -8192, 900.0f, false}, {1, 8192, 1100.0f, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "mirror " << int(row.mirror) << " turn " << row.turn << " at "
                                        << row.dist);
        setUpKind(72);
        ASSERT_TRUE(phsCelebStyleReady());
        const int mate = 11;
        PlayerObject &c = player(10);
        for (auto &side : c.nearList)
            std::fill(std::begin(side), std::end(side), uint8_t(MT_NO_ACTOR));
        c.nearList[c.side][0] = uint8_t(mate);
        place(mate, row.dist, 0.0f);
        const uint16_t toMate = uint16_t(mtAngleTo(0.0f, 0.0f, row.dist, 0.0f));
        const uint16_t heading = uint16_t(toMate - row.turn);
        // His target lies well to his right: each frame the carry turns him
        // by its whole 176 onto the heading wanted.
        c.targetX = float(mtCosMul(heading - 0x2000, 8000));
        c.targetZ = float(mtSinMul(heading - 0x2000, 8000));
        phsRecords.celebPath.trigger = 2;
        c.keeper.sceneLoopCount = 0;
        c.actSub = 184;
        MotionInstance *mi = mot(10);
        motStart(mi, MOT_ID_JOG, 0.0f);
        mi->mirror = row.mirror;
        bool performed = false;
        for (int f = 0; f < 120 && !performed; f++) {
            place(10, 0.0f, 0.0f);
            c.facing = c.heading = uint16_t(heading + 176);
            phsCelebPartnerHandler(184)(actor(10));
            ASSERT_EQ(c.facing, heading);
            performed = c.actSub == 185 && mi->motionId == 1434;
        }
        EXPECT_EQ(performed, row.performs);
    }
}

// Kind 72's pick-up (183) carries the ball from frame L0 on; at its end it
// hands over to the walk without carrying it once more: with L0 beyond the
// pick-up's last frame the ball is never taken.
TEST_F(CelebPerform, Kind72PickUpCarriesOnlyFromItsLeadFrame)
{
    setUpKind(72);
    ASSERT_TRUE(phsCelebStyleReady());
    PlayerObject &c = player(10);
    MotionInstance *mi = mot(10);
    motStart(mi, 1374, 0.0f);
    phsRecords.celebPath.slotLeadFrames[0] = 10000.0f;
    ballObject.posX = 3000.0f;
    ballObject.posY = 0.0f;
    ballObject.posZ = 2000.0f;
    ballObject.state = 0;
    matchState.ballHolderId = 0;
    c.actSub = 183;
    for (int f = 0; f < 600 && c.actSub == 183; f++)
        phsCelebPartnerHandler(183)(actor(10));
    ASSERT_EQ(c.actSub, 184);
    EXPECT_EQ(ballObject.state, 0);
    EXPECT_EQ(ballObject.posX, 3000.0f);
    EXPECT_EQ(ballObject.posZ, 2000.0f);
    EXPECT_EQ(matchState.ballHolderId, 0);
}

// Kind 72: the carrier keeps the ball in his hands (ball state 3) while he
// picks it up, carries it and plays his carry motion.
TEST_F(CelebPerform, Kind72CarrierHoldsTheBall)
{
    int carried = 0;
    for (uint32_t seed : {3u, 5u, 9u}) {
        ASSERT_TRUE(performGoal(72, seed, 60));
        for (int f = 0; f < 15 * 60 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_GOAL; f++) {
            performTick();
            uint8_t c = phsRecords.celebState.mainActor;
            const PlayerObject &p = motPlayers[c];
            if (p.actState != ACT_ST_CELEBRATION)
                continue;
            bool holding =
                p.actSub == 184 || p.actSub == 185 ||
                (p.actSub == 183 && p.motion->time >= float(int32_t(phsRecords.celebPath.slotLeadFrames[0])) + 1.0f);
            if (!holding)
                continue;
            carried++;
            EXPECT_EQ(ballObject.state, 3) << "seed " << seed << " sub " << int(p.actSub);
            EXPECT_EQ(matchState.ballHolderId, c);
        }
    }
    EXPECT_GT(carried, 0);
}

}  // namespace

// A solo performance starts inside its radius at the sync phase of the
// running cycle, half a cycle on when the wanted mirror differs from the
// run's; within the radius less 1280 the run has reached the spot and the
// performance is skipped.  Kind 59: phase 4500, radius 2304, mirrored to the
// side of home.
TEST_F(CelebPerform, SoloRunStartsAtItsSyncPhaseOrSkipsAtTheSpot)
{
    struct Case {
        float dist;
        int   mirrorDiffers;
        bool  skips;
    } const cases[] = {{1800.0f, 0, false}, {1800.0f, 1, false}, {1100.0f, 0, false}, {1000.0f, 0, true}};
    for (const Case &c : cases) {
        setUpKind(59);
        ASSERT_TRUE(phsCelebStyleReady());
        PlayerObject &p = player(10);
        phsRecords.celebState.spotX = c.dist;
        phsRecords.celebState.spotZ = 0.0f;
        p.actSub = 116;
        frame(10);
        ASSERT_EQ(p.actSub, 117);
        uint8_t wanted = uint8_t(phsCelebSideOfHome(actor(10)));
        float last = -1.0f, phaseFrame = -1.0f, step = 0.0f;
        int frames = 0;
        while (p.actSub == 117 && frames++ < 400) {
            p.posX = p.posZ = 0.0f;
            MotionInstance *mi = mot(10);
            if (mi->motionId == phsCelebMoveMotionGet(actor(10))) {
                mi->mirror = uint8_t(c.mirrorDiffers ? !wanted : wanted);
                step = mi->time - last;
                last = mi->time;
                phaseFrame = motPhaseToFrame(mi, c.mirrorDiffers ? 9500 : 4500);
            }
            frame(10);
        }
        std::string at = "dist " + std::to_string(c.dist) + " differs " + std::to_string(c.mirrorDiffers);
        EXPECT_EQ((phsRecords.celebClock.flags & 2) != 0, c.skips) << at;
        if (c.skips)
            continue;
        EXPECT_EQ(p.actSub, 118) << at;
        EXPECT_EQ(mot(10)->motionId, 1434) << at;
        EXPECT_EQ(mot(10)->mirror, wanted) << at;
        // The last running frame stepped over the sync phase.
        ASSERT_GT(step, 0.0f) << at;
        EXPECT_GT(phaseFrame, last - step - 0.01f) << at << " last " << last << " step " << step;
        EXPECT_LE(phaseFrame, last + step + 0.01f) << at << " last " << last << " step " << step;
    }
}

// The solo start picks an action for the way only for a spot far enough
// off: 4096 or more for the kinds that walk fast (movement kind 3), beyond
// 6144 for those that run (movement kind 4).
TEST_F(CelebPerform, SoloStartPicksAnActionOnlyForAFarSpot)
{
    struct Case {
        uint8_t kind;
        float   dist;
        uint8_t moveKind;
        bool    picks;
    } const cases[] = {{19, 4095.0f, 3, false}, {19, 4096.0f, 3, true},  {19, 6144.0f, 3, true},
                       {33, 6144.0f, 4, false}, {33, 6145.0f, 4, true},  {67, 6144.0f, 4, false}};
    for (const Case &c : cases) {
        setUpKind(c.kind);
        PlayerObject &p = player(10);
        phsRecords.celebState.spotX = c.dist;
        phsRecords.celebState.spotZ = 0.0f;
        p.actSub = 116;
        frame(10);
        std::string at = "kind " + std::to_string(c.kind) + " dist " + std::to_string(c.dist);
        ASSERT_EQ(p.actSub, 117) << at;
        EXPECT_EQ(phsCelebMoveKindGet(actor(10)), c.moveKind) << at;
        EXPECT_EQ(actor(10)->work->goActionMotion != 0, c.picks) << at;
    }
}

// Every frame of a solo run writes the performance's loop count before the
// go-to: a fresh random(3), the frame's first draw, for the kinds that
// repeat (47), 0 for the others (48).
TEST_F(CelebPerform, SoloRunDrawsTheLoopCountEveryFrame)
{
    for (uint8_t kind : {47, 48}) {
        setUpKind(kind);
        PlayerObject &p = player(10);
        phsRecords.celebState.spotX = 6000.0f;   // far outside the start radius
        phsRecords.celebState.spotZ = 0.0f;
        p.actSub = 116;
        frame(10);
        ASSERT_EQ(p.actSub, 117);
        for (uint32_t seed : {11u, 12345u, 777777u, 4242u}) {
            mtRandomSeedSet(seed);
            uint8_t first = uint8_t(mtRandom(3));
            mtRandomSeedSet(seed);
            p.keeper.sceneLoopCount = 7;
            frame(10);
            ASSERT_EQ(p.actSub, 117);
            EXPECT_EQ(p.keeper.sceneLoopCount, kind == 47 ? first : 0) << "kind " << int(kind) << " seed " << seed;
        }
    }
}

// Kinds 15-18, 23 and 31 play their action on the way with endless
// repeats; before the action is in progress the repeats end once the
// scorer is within 3072 of the spot.
TEST_F(CelebPerform, ActionRunEndsItsRepeatsWithin3072)
{
    for (auto [dist, repeats] : {std::pair{3071.0f, false}, std::pair{3073.0f, true}}) {
        setUpKind(15);
        PlayerObject &p = player(10);
        phsRecords.celebState.spotX = 0.0f;
        phsRecords.celebState.spotZ = dist;
        p.actSub = 111;
        frame(10);
        ASSERT_EQ(p.actSub, 112);
        ASSERT_EQ(actor(10)->work->goRepeat, 255);
        place(10, 0.0f, 0.0f);
        frame(10);
        EXPECT_EQ(actor(10)->work->goRepeat != 0, repeats) << dist;
    }
}

// Placing a joining kind-2 team-mate runs the scorer's pose off-screen and
// puts his position and facing back; his pose keeps the whole frame the
// off-screen run sets it back to (a 50 Hz frame time has a fraction).
TEST_F(CelebPerform, Kind2PlacementLeavesTheScorersPoseOnAWholeFrame)
{
    setUpKind(2);
    ASSERT_TRUE(phsCelebStyleReady());
    MotionInstance *mi = mot(10);
    motStart(mi, 1434, 0.0f);
    mi->prevTime = 35.4f;
    mi->time = 36.6f;
    player(10).facing = 0x1234;
    phsCelebPlaceForMotion(actor(10), 0, int32_t(mi->time), 100);
    EXPECT_EQ(mi->motionId, 1434);
    EXPECT_EQ(mi->time, 36.0f);
    EXPECT_EQ(player(10).posX, 0.0f);
    EXPECT_EQ(player(10).posZ, 0.0f);
    EXPECT_EQ(player(10).facing, 0x1234);
}

// The kind-2 scorer near the line (zone class 4) on movement kind 4 slows to
// 3 in the frame he takes the pose too.
TEST_F(CelebPerform, Kind2ScorerSlowsNearTheLineInTheFrameHeTakesThePose)
{
    setUpKind(2);
    ASSERT_TRUE(phsCelebStyleReady());
    place(10, 12058.0f, 3369.0f);
    ASSERT_EQ(phsCelebZoneClass(actor(10)), 4);
    phsCelebBehaviourSet(actor(10), 4, 0, 0, 0, 1);
    actor(10)->work->goPhase = 2;
    player(10).targetX = 11000.0f;
    player(10).targetZ = 3369.0f;
    player(10).keeper.pauseFrames = 0;
    player(10).actSub = 67;
    phsRecords.celebPath.trigger = 1;
    phsCelebGroupHandler(67)(actor(10));
    EXPECT_EQ(player(10).actSub, 68);
    EXPECT_EQ(mot(10)->motionId, 1434);
    EXPECT_EQ(phsCelebMoveKindGet(actor(10)), 3);
}

// The first kind-2 team-mate may start the pose when the second is 48 to 96
// frames away, the scorer goes to his spot, no opponent is within 2048 of
// him and the team-mate's slot fit has its angle bit.
TEST_F(CelebPerform, Kind2FirstMateMayStartThePoseOnlyInTheSecondsWindow)
{
    struct Case {
        int32_t eta;
        bool oppNear, angleBit;
        int result;
    } cases[] = {
        {47, false, true, 0}, {48, false, true, 1}, {96, false, true, 1}, {97, false, true, 0},
        {60, true, true, 0},  {60, false, false, 0},
    };
    for (const Case &c : cases) {
        setUpKind(2);
        queue({8, 9});
        for (int id = 12; id < MOT_ACTOR_COUNT; id++)
            place(id, -12000.0f + 1000.0f * float(id - 11), -8000.0f);
        if (c.oppNear)
            place(14, 1500.0f, 0.0f);
        for (int id = 1; id < MOT_ACTOR_COUNT; id++)
            actPerceptionRefresh(&motPlayers[id], 1);
        actor(10)->work->goPhase = 2;
        actor(9)->work->etaFrames = c.eta;
        actor(8)->work->slotFit[0] = c.angleBit ? 0x54 : 0x14;
        EXPECT_EQ(phsCelebKind2CanJoin(actor(8)), c.result) << c.eta << " " << c.oppNear << " " << c.angleBit;
    }
}

// The first kind-2 team-mate before the pose (camera hint 0): fewer than 8
// frames from his place while the scorer still runs cancels the pose; from
// clock frame 1025 he gives up.
TEST_F(CelebPerform, Kind2FirstMateCancelsWhenCloseAndGivesUpAt1025)
{
    struct Case {
        float frames;
        uint32_t clock;
        bool leaves;
    } cases[] = {{7.5f, 0, true}, {8.5f, 0, false}, {40.5f, 1024, false}, {40.5f, 1025, true}};
    for (const Case &c : cases) {
        setUpKind(2);
        ASSERT_TRUE(phsCelebStyleReady());
        queue({9});
        phsCelebCamHintSet(0);
        actor(10)->work->goPhase = 2;
        phsRecords.celebClock.frame = c.clock;
        place(9, -3000.0f, 0.0f);
        player(9).facing = player(9).heading = 0;
        player(9).actSub = 70;
        phsCelebBehaviourSet(actor(9), 4, 0, 0, 0, 0);
        actor(9)->work->goPhase = 2;
        float d = c.frames * 4352.0f / gameSettings.speedDivisor;
        player(9).targetX = -3000.0f + d;
        player(9).targetZ = 0.0f;
        phsCelebGroupHandler(70)(actor(9));
        EXPECT_EQ(player(9).actSub, c.leaves ? 143 : 70) << c.frames << " " << c.clock;
        EXPECT_EQ(phsRecords.celebPath.trigger, c.leaves ? 255 : 0) << c.frames << " " << c.clock;
    }
}

// The second kind-2 team-mate before the pose (camera hint 0): his movement
// kind by his frames to his place at running speed.
TEST_F(CelebPerform, Kind2SecondMatePacesByHisFramesBeforeThePose)
{
    struct Case {
        float frames;
        uint8_t before, after;
    } cases[] = {
        {55.5f, 4, 2},  {56.5f, 4, 3},  {90.5f, 2, 2},  {91.5f, 2, 3},  {109.5f, 4, 3},
        {110.5f, 3, 4}, {119.5f, 3, 4}, {120.5f, 3, 3}, {121.5f, 3, 4}, {121.5f, 4, 4},
    };
    for (const Case &c : cases) {
        setUpKind(2);
        queue({8, 9});
        phsCelebCamHintSet(0);
        place(9, -3000.0f, 0.0f);
        player(9).facing = player(9).heading = 0;
        player(9).actSub = 73;
        phsCelebBehaviourSet(actor(9), c.before, 0, 0, 0, 0);
        actor(9)->work->goPhase = 2;
        float d = c.frames * 4352.0f / gameSettings.speedDivisor;
        player(9).targetX = -3000.0f + d;
        player(9).targetZ = 0.0f;
        phsCelebGroupHandler(73)(actor(9));
        EXPECT_EQ(phsCelebMoveKindGet(actor(9)), c.after) << c.frames << " from " << int(c.before);
    }
}
