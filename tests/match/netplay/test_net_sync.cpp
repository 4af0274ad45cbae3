// Network match synchronisation: the send schedule, the deferred job, the
// messages, the client's smoothing and the client's own player.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/random.h"
#include "prg/match/ball/kick.h"
#include "prg/match/present/fade.h"
#include "prg/match/record/match_random.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_camera.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "tools/match_standin/net_log.h"
#include "tests/match/actor_fixture.h"
#include "prg/match/core/act_states.h"

namespace {

struct NsSent {
    uint16_t to;
    uint32_t frame;
    NetMsg msg;
};

std::vector<NsSent> g_nsSent;
int32_t g_nsHost = 1;

int32_t nsActive() { return 1; }
int32_t nsHost() { return g_nsHost; }
uint8_t nsNode() { return g_nsHost ? 1 : 2; }
void nsSend(uint16_t to, uint8_t, const NetMsg *m) { g_nsSent.push_back({to, gameSettings.matchFrame, *m}); }

class NetSync : public ActorTest {
protected:
    void SetUp() override
    {
        ActorTest::SetUp();
        netMatch = NetMatch{};
        g_nsSent.clear();
        g_nsHost = 1;
        MtNetService svc{};
        svc.isActive = nsActive;
        svc.isHost = nsHost;
        svc.send = nsSend;
        svc.localNode = nsNode;
        mtNetServiceSet(&svc);
        gameSettings.frameRate = 60;
    }
    void TearDown() override { mtNetServiceSet(nullptr); }

    static std::vector<uint16_t> sentTypes()
    {
        std::vector<uint16_t> t;
        for (const NsSent &s : g_nsSent)
            t.push_back(s.msg.type);
        return t;
    }
    // A frame state as the host would build it now.
    static NetMsg frameState()
    {
        g_nsSent.clear();
        mtNetSlotRun(NS_FRAME_STATE);
        return g_nsSent.at(0).msg;
    }
    static int32_t *actorField(NetMsg &m, int array, int actor)
    {
        return &m.f[12 + NET_BALL_FIELDS + array * 23 + actor];
    }
};

enum : uint8_t {
    F11 = NS_FRAME_STATE,
    F23 = NS_FRAME_STATE_FOCUS,
    F15 = NS_LINEUP_CLOCK,
    F13 = NS_MATCH_STATUS,
    F26 = NS_MATCH_BYTES,
    F29 = NS_PK_STATE,
    S29 = NS_PK_STATE_SHORT,
    AIM = NS_AIM_REPORT,
    NONE = NS_NONE
};

}  // namespace

TEST_F(NetSync, InputModesFillTheSlotTables)
{
    struct Case {
        uint8_t mode;
        int32_t host;
        uint8_t slots[16];
    } cases[] = {
        {1, 1, {F11, NONE, F15, NONE, F11, NONE, F13, NONE, F11, NONE, F15, NONE, F11, NONE, F26, NONE}},
        {1, 0, {F13, F13, F13, F13, F13, F13, F13, F13, F13, F13, F13, F13, F13, F13, F13, F13}},
        {2, 0, {F13, NONE, NONE, NONE, NONE, NONE, NONE, NONE, F13, NONE, NONE, NONE, NONE, NONE, NONE, NONE}},
        {3, 1, {F23, NONE, F15, NONE, F23, NONE, F13, NONE, F23, NONE, F15, NONE, F23, NONE, F26, NONE}},
        {3, 0, {AIM, F13, NONE, NONE, NONE, NONE, F13, NONE, AIM, NONE, NONE, F13, NONE, NONE, NONE, NONE}},
        {4, 1, {F29, NONE, F13, F15, F29, NONE, F13, NONE, F29, NONE, F13, F15, F29, NONE, F13, NONE}},
        {4, 0, {F13, F13, S29, F13, F13, F13, S29, F13, F13, F13, S29, F13, F13, F13, S29, F13}},
        {5, 1, {F13, NONE, NONE, NONE, NONE, NONE, NONE, NONE, F13, NONE, NONE, NONE, NONE, NONE, NONE, NONE}},
        {5, 0, {F13, NONE, NONE, NONE, NONE, NONE, NONE, NONE, F13, NONE, NONE, NONE, NONE, NONE, NONE, NONE}},
    };
    for (const Case &c : cases) {
        g_nsHost = c.host;
        mtNetInputModeSet(c.mode);
        for (int k = 0; k < 16; k++)
            EXPECT_EQ(netMatch.sync.slots[k], c.slots[k])
                << "mode " << int(c.mode) << " host " << c.host << " slot " << k;
        // Modes outside 1-5 leave the table as it is.
        for (uint8_t other : {0, 6, 7}) {
            mtNetInputModeSet(other);
            EXPECT_EQ(std::memcmp(netMatch.sync.slots, c.slots, 16), 0) << int(other);
        }
    }
}

TEST_F(NetSync, TheHostsStaminaSlotOnlyOutsideTheKickOff)
{
    for (uint8_t phase : {0, 1, 6}) {
        mtPhaseSet(MT_LEVEL_PHASE, phase);
        mtNetInputModeSet(2);
        EXPECT_EQ(netMatch.sync.slots[12], phase == 0 ? uint8_t(NONE) : uint8_t(NS_STAMINA)) << int(phase);
        EXPECT_EQ(netMatch.sync.slots[0], F13);
    }
    // A repeated request with the stored mode changes nothing.
    netMatch.sync.inputMode = 2;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
    mtNetInputModeRequest(2);
    EXPECT_EQ(netMatch.sync.slots[12], NS_STAMINA);
}

TEST_F(NetSync, AJobSendsInItsFrameThenOnMultiplesOfFour)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    gameSettings.matchFrame = 5;
    // The seed is the system channel's next draw below 0xEFFF.
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 123457);
    const uint16_t drawn = sysRandomBelow(0xEFFF);
    sysRandomSeed(RANDOM_CHANNEL_GENERAL, 123457);
    EXPECT_EQ(mtNetJobRequest(NS_THROW_IN_RESTART, ND_NEVER, 1), 0);
    std::vector<uint32_t> frames;
    for (uint32_t f = 6; f <= 13; f++) {
        gameSettings.matchFrame = f;
        mtNetJobStep();
    }
    for (const NsSent &s : g_nsSent)
        frames.push_back(s.frame);
    EXPECT_EQ(frames, (std::vector<uint32_t>{5, 8, 12}));
    // Every resend is the message built first: one seed drawn, the same bytes.
    for (const NsSent &s : g_nsSent) {
        EXPECT_EQ(s.msg.count, g_nsSent[0].msg.count);
        EXPECT_EQ(std::memcmp(s.msg.f, g_nsSent[0].msg.f, sizeof(int32_t) * s.msg.count), 0);
    }
    uint32_t r = uint32_t(g_nsSent[0].msg.f[42]), c = uint32_t(g_nsSent[0].msg.f[43]);
    EXPECT_EQ(c, uint16_t(~r));
    EXPECT_LT(r, 0xEFFFu);
    EXPECT_EQ(r, drawn);
    EXPECT_EQ(mtRandomSeedGet(), c);
    EXPECT_EQ(netMatch.sync.genBase[0], c);
    EXPECT_EQ(netMatch.sync.genBase[1], r);
}

// The foul restart seeds the match channel and the first generator with the
// match frame's low 16 bits and the second with their complement; the goal
// scene seeds the first generator alone and leaves the match seed as it is.
TEST_F(NetSync, FoulAndGoalMessagesSeedFromTheMatchFrame)
{
    struct Case {
        uint8_t job;
        int     field;   // the seed's place in the message
        bool    foul;
    };
    for (const Case &c : {Case{NS_FOUL_RESTART, 6, true}, Case{NS_GOAL_DEMO, 8, false}}) {
        SCOPED_TRACE(int(c.job));
        netMatch = NetMatch{};
        g_nsSent.clear();
        mtRandomSeedSet(4321);
        netMatch.sync.genState[1] = netMatch.sync.genBase[1] = 99;
        gameSettings.matchFrame = 0x12345;
        ASSERT_EQ(mtNetJobRequest(c.job, ND_NEVER, 1), 0);
        ASSERT_FALSE(g_nsSent.empty());
        const NetMsg &m = g_nsSent[0].msg;
        EXPECT_EQ(m.f[c.field], 0x2345);
        EXPECT_EQ(netMatch.sync.genState[0], 0x2345);
        EXPECT_EQ(netMatch.sync.genBase[0], 0x2345);
        if (c.foul) {
            EXPECT_EQ(m.f[c.field + 1], 0xdcba);
            EXPECT_EQ(mtRandomSeedGet(), 0x2345u);
            EXPECT_EQ(netMatch.sync.genBase[1], 0xdcba);
        } else {
            EXPECT_EQ(mtRandomSeedGet(), 4321u);
            EXPECT_EQ(netMatch.sync.genBase[1], 99);
        }
    }
}

// The goal demonstration carries what the receiver's goal scene takes: the
// ball's touch counter (a negative one too) as the snapshot's counter word,
// and every actor's run step as its 16-bit value.
TEST_F(NetSync, GoalDemoCarriesTheTouchCounterAndTheRunSteps)
{
    const int32_t COUNTER = 78, VALUES = 79 + 10 * MOT_ACTOR_COUNT;
    for (int a = 0; a < MOT_ACTOR_COUNT; a++) {
        motPlayers[a].moveStep = uint16_t(128 + a);
        motPlayers[a].turnStep = uint16_t(900 + a);
    }
    for (int16_t touches : {int16_t(37), int16_t(-6)}) {
        SCOPED_TRACE(touches);
        netMatch = NetMatch{};
        g_nsSent.clear();
        matchState.touchCount = touches;
        matchState.kickOrigin = 19;
        ASSERT_EQ(mtNetJobRequest(NS_GOAL_DEMO, ND_NEVER, 1), 0);
        ASSERT_FALSE(g_nsSent.empty());
        const NetMsg &m = g_nsSent[0].msg;
        ASSERT_EQ(int32_t(m.count), VALUES + MOT_ACTOR_COUNT + 4);
        EXPECT_EQ(int16_t(m.f[COUNTER]), touches);
        for (int a = 0; a < MOT_ACTOR_COUNT; a++)
            EXPECT_EQ(m.f[VALUES + a], 128 + a) << "actor " << a;
    }
}

// The shared generators: the first's plain step, the catch-up of a
// generator standing on its base after earlier draws, and the second's
// signed arithmetic with its shift of a negative value.
TEST_F(NetSync, SharedGeneratorsStepAndCatchUp)
{
    NetMatchSync &s = netMatch.sync;
    s.genState[0] = 0;
    s.genBase[0] = 1;
    EXPECT_EQ(mtNetSharedDraw(0), 12889);
    EXPECT_EQ(s.genDraws[0], 1);
    s.genState[0] = s.genBase[0] = 7;
    s.genDraws[0] = 3;
    EXPECT_EQ(mtNetSharedDraw(0), 47543);   // four steps from 7
    mtNetSharedSeed(1, 1);
    EXPECT_EQ(mtNetSharedDraw(1), 56984);   // (12345 - 2201423) >> 8, low 16 bits
    EXPECT_EQ(s.genDraws[1], 1);
}

// The status message's flag byte: pause flow open 1, match ended 2,
// stoppage hold 4.
TEST_F(NetSync, StatusFlagsCarryPauseEndAndHold)
{
    struct { uint8_t paused, ended, hold; int32_t flags; } rows[] = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 4}, {1, 1, 1, 7},
    };
    for (const auto &r : rows) {
        gameSettings.paused = r.paused;
        gameSettings.matchEnded = r.ended;
        matchState.stoppageHold = r.hold;
        g_nsSent.clear();
        mtNetSlotRun(NS_MATCH_STATUS);
        ASSERT_EQ(g_nsSent.size(), 1u);
        EXPECT_EQ(g_nsSent[0].msg.f[7], r.flags);
    }
    gameSettings.paused = 0;
    gameSettings.matchEnded = 0;
}

// A restart refused behind a snapshot, or replaced by one, waits and goes
// out when the snapshot ends; the replaced one is resent as first built.
// A request of the same priority as the pending job replaces it too.
TEST_F(NetSync, RestartJobsWaitBehindASnapshotInsteadOfBeingLost)
{
    gameSettings.matchFrame = 1;
    // Refused: the snapshot is pending, the restart waits.
    ASSERT_EQ(mtNetJobRequest(NS_ACTOR_SNAPSHOT, ND_NEVER, 2), 0);
    EXPECT_EQ(mtNetJobRequest(NS_CORNER_RESTART, ND_ONE, 1), -1);
    EXPECT_EQ(netMatch.sync.job, NS_ACTOR_SNAPSHOT);
    EXPECT_EQ(netMatch.sync.queueCount, 1);
    // Only the snapshot went out: the actor sync of the period's end.
    ASSERT_EQ(g_nsSent.size(), 1u);
    EXPECT_EQ(g_nsSent[0].msg.type, NET_MSG_ACTOR_SYNC);

    // Replaced: a pending restart yields to the snapshot and waits with its
    // message.
    netMatch = NetMatch{};
    g_nsSent.clear();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL_KICK);
    ASSERT_EQ(mtNetJobRequest(NS_GOAL_KICK_RESTART, ND_ONE, 1), 0);
    NetMsg first = g_nsSent.at(0).msg;
    uint32_t seed = mtRandomSeedGet();
    ASSERT_EQ(mtNetJobRequest(NS_ACTOR_SNAPSHOT, ND_ONE, 2), 0);
    EXPECT_EQ(netMatch.sync.job, NS_ACTOR_SNAPSHOT);
    g_nsSent.clear();
    mtNetJobStep();   // the snapshot ends, the restart goes out again at once
    EXPECT_EQ(netMatch.sync.job, NS_GOAL_KICK_RESTART);
    ASSERT_FALSE(g_nsSent.empty());
    const NetMsg &again = g_nsSent.back().msg;
    EXPECT_EQ(again.type, first.type);
    EXPECT_EQ(std::memcmp(again.f, first.f, sizeof(int32_t) * first.count), 0);
    EXPECT_EQ(mtRandomSeedGet(), seed);

    // Four wait at most; restarts outlast the others.
    netMatch = NetMatch{};
    ASSERT_EQ(mtNetJobRequest(NS_ACTOR_SNAPSHOT, ND_NEVER, 2), 0);
    mtNetJobRequest(NS_LAYER_SYNC, ND_ONE, 1);
    for (uint8_t j : {NS_THROW_IN_RESTART, NS_CORNER_RESTART, NS_FOUL_RESTART, NS_OFFSIDE_RESTART})
        EXPECT_EQ(mtNetJobRequest(j, ND_ONE, 1), -1);
    ASSERT_EQ(netMatch.sync.queueCount, NET_JOB_QUEUE);
    for (int i = 0; i < NET_JOB_QUEUE; i++)
        EXPECT_NE(netMatch.sync.queue[i].job, NS_LAYER_SYNC) << i;

    // A request of the pending job's own priority replaces it.
    netMatch = NetMatch{};
    ASSERT_EQ(mtNetJobRequest(NS_THROW_IN_RESTART, ND_NEVER, 1), 0);
    EXPECT_EQ(mtNetJobRequest(NS_CORNER_RESTART, ND_NEVER, 1), 0);
    EXPECT_EQ(netMatch.sync.job, NS_CORNER_RESTART);
}

namespace {
std::vector<uint8_t> g_nsAdopted;
void nsAdopt(uint8_t phase) { g_nsAdopted.push_back(phase); }
}  // namespace

// The client's frame step: the phase change is judged before the frame
// handler runs; a phase the network layer holds pending is handed to its
// adoption and counts as a change; the ball-state arrival flag is cleared.
TEST_F(NetSync, TheClientAdoptsAPendingPhaseAfterItsHandler)
{
    g_nsHost = 0;
    MtNetService svc{};
    svc.isActive = nsActive;
    svc.isHost = nsHost;
    svc.send = nsSend;
    svc.localNode = nsNode;
    svc.phaseAdopt = nsAdopt;
    mtNetServiceSet(&svc);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    mtPhaseFrameHandlerSelect(MT_PHASE_IDLE);   // a handler that does nothing
    struct Case {
        uint8_t local, pending, changed;
    } cases[] = {{1, 0, 0}, {3, 0, 1}, {1, 4, 1}};
    for (const Case &c : cases) {
        g_nsAdopted.clear();
        netMatch.sync.localPhase = c.local;
        netMatch.sync.pendingPhase = c.pending;
        netMatch.sync.ballArrived = 1;
        mtNetClientFrameStep();
        EXPECT_EQ(netMatch.sync.phaseChanged, c.changed) << int(c.local) << "/" << int(c.pending);
        EXPECT_EQ(g_nsAdopted, c.pending ? std::vector<uint8_t>{c.pending} : std::vector<uint8_t>{});
        EXPECT_EQ(netMatch.sync.ballArrived, 0);
    }
}

TEST_F(NetSync, AckTestsFollowThePeersPhase)
{
    struct Case {
        uint8_t local, peer, restart, foul;
    } cases[] = {{3, 3, 1, 0}, {4, 4, 1, 0}, {7, 7, 1, 0}, {9, 9, 1, 0}, {3, 1, 0, 0}, {7, 1, 0, 0},
                 {10, 1, 1, 0}, {14, 1, 1, 0}, {2, 6, 0, 1}, {6, 2, 0, 1}, {12, 12, 0, 1}, {1, 1, 0, 0}};
    for (const Case &c : cases) {
        mtPhaseSet(MT_LEVEL_PHASE, c.local);
        netMatch.sync.localPhase = c.local;
        netMatch.sync.peerPhase = c.peer;
        netMatch.sync.peerStep = 3;
        mtNetPeerPhaseFlagsUpdate();
        EXPECT_EQ(mtNetRestartAcked(), c.restart) << int(c.local) << "/" << int(c.peer);
        EXPECT_EQ(mtNetFoulAcked(), c.foul) << int(c.local) << "/" << int(c.peer);
    }
    // Same phase, another step: bit 1 without bit 3.
    EXPECT_EQ(netMatch.sync.syncFlags & 10, 2);
    // Same phase and step: both; the peer in another phase: neither, and the
    // other bits stay.
    mtPhaseSet(MT_LEVEL_STEP, 3);
    netMatch.sync.peerPhase = MT_PHASE_IN_PLAY;
    mtNetPeerPhaseFlagsUpdate();
    EXPECT_EQ(netMatch.sync.syncFlags & 10, 10);
    netMatch.sync.syncFlags |= 0x15;
    netMatch.sync.peerPhase = MT_PHASE_FREE_KICK;
    mtNetPeerPhaseFlagsUpdate();
    EXPECT_EQ(netMatch.sync.syncFlags, 0x15);
}

TEST_F(NetSync, MessagesFollowThePhaseAndTheBallsTouch)
{
    // Type 29 stays at home outside the shoot-out, in mode 4 too.
    mtNetInputModeSet(4);
    netMatch.sync.localPhase = MT_PHASE_IN_PLAY;
    for (uint32_t f = 0; f < 16; f++)
        mtNetSlotRun(netMatch.sync.slots[f]);
    for (uint16_t t : sentTypes())
        EXPECT_NE(t, NET_MSG_PK_STATE);
    netMatch.sync.localPhase = MT_PHASE_SHOOTOUT;
    g_nsSent.clear();
    mtNetSlotRun(netMatch.sync.slots[0]);
    EXPECT_EQ(sentTypes(), std::vector<uint16_t>{NET_MSG_PK_STATE});

    // A ball touched at the start of the frame: only frame, place, vertical
    // speed and direction in type 11; the full block in type 21.
    ballObject.prevState = 4;
    ballObject.speed = 3000;
    ballObject.spin = 7;
    netMatch.sync.inputMode = 1;
    mtNetInputModeSet(1);
    gameSettings.matchFrame = 16;
    g_nsSent.clear();
    mtNetHostFrameSend();
    ASSERT_EQ(sentTypes(), (std::vector<uint16_t>{NET_MSG_BALL_SYNC, NET_MSG_FRAME_STATE}));
    const int32_t *full = g_nsSent[0].msg.f + 1, *part = g_nsSent[1].msg.f + 12;
    EXPECT_EQ(full[11], 4);
    EXPECT_EQ(full[6], 3000);
    EXPECT_EQ(part[11], 255);
    EXPECT_EQ(part[6], 0);
    EXPECT_EQ(part[5], 0);
    EXPECT_EQ(part[1], full[1]);
}

TEST_F(NetSync, PullSharesAndTheFadedSnap)
{
    g_nsHost = 0;
    struct Case {
        float error, pull;
    } cases[] = {{27.0f, 18.0f}, {28.0f, 22.8f}, {56.0f, 30.0f}};
    for (const Case &c : cases) {
        NetMsg m = frameState();
        *actorField(m, 2, 5) = netF(motPlayers[5].posX + c.error);
        *actorField(m, 8, 5) = 1434;   // the motion stays
        mtNetApplyFrameState(&m);
        EXPECT_FLOAT_EQ(netMatch.actors[5].pull, c.pull) << c.error;
        EXPECT_FLOAT_EQ(netMatch.actors[5].errX, c.error);
    }
    // Under a faded screen everything lands exactly.
    matchFade.level = 255;
    NetMsg m = frameState();
    *actorField(m, 2, 5) = netF(1234.5f);
    *actorField(m, 7, 5) = 0x4000;
    m.f[12 + 1] = netF(-777.25f);
    m.f[12 + 11] = 1;
    motPlayers[5].facing = 0x1000;
    mtNetApplyFrameState(&m);
    EXPECT_EQ(motPlayers[5].posX, 1234.5f);
    EXPECT_EQ(motPlayers[5].facing, 0x4000);
    // The facing error was taken before the snap and is not cleared by it.
    EXPECT_EQ(netMatch.actors[5].facingErr, 0x3000);
    EXPECT_EQ(ballObject.posX, -777.25f);
    matchFade.level = 0;
}

TEST_F(NetSync, TheSameMotionTimeTwiceFreezesTheClip)
{
    g_nsHost = 0;
    NetMsg m = frameState();
    uint16_t id = motInstances[7].motionId;
    *actorField(m, 8, 7) = id;
    *actorField(m, 6, 7) = netF(3.0f);
    *actorField(m, 9, 7) = 16;
    mtNetApplyFrameState(&m);
    EXPECT_NE(netMatch.actors[7].motionState, 2);
    mtNetApplyFrameState(&m);
    EXPECT_EQ(netMatch.actors[7].motionState, 2);
    float t = motInstances[7].time;
    mtNetActorsExtrapolate();
    EXPECT_EQ(motInstances[7].time, t);
    *actorField(m, 6, 7) = netF(5.0f);
    mtNetApplyFrameState(&m);
    EXPECT_NE(netMatch.actors[7].motionState, 2);
}

// The time resynchronisation of a running clip (pace 1): a locomotion clip
// that runs behind by more than 5.5 jumps at once; one that runs ahead by
// more than 11 jumps only in the second such frame; another clip jumps
// past a difference of 4.
TEST_F(NetSync, MotionTimeResyncByClipClassAndLateFrames)
{
    g_nsHost = 0;
    ASSERT_EQ(mtBallSvc.netPaceFactor(), 1.0f);
    struct Case {
        uint8_t cls;
        float   d[2];       // received minus local time, two frames
        float   moved[2];   // the jump each frame made (0: none)
    } cases[] = {
        {0, {6.0f, 6.0f}, {6.0f, 6.0f}},
        {0, {-12.0f, -12.0f}, {0.0f, -12.0f}},
        {23, {-10.0f, -12.0f}, {0.0f, 0.0f}},
        {10, {4.5f, -3.5f}, {4.5f, 0.0f}},
    };
    for (const Case &c : cases) {
        MotionInstance *mi = &motInstances[7];
        NetClientActor &n = netMatch.actors[7];
        n = NetClientActor{};
        n.lastTime = -1.0f;
        mi->record.kindFlags = c.cls;
        for (int k = 0; k < 2; k++) {
            mi->time = 50.0f;
            mtNetActorMotionTimeSync(7, 50.0f + c.d[k]);
            EXPECT_EQ(mi->time, 50.0f + c.moved[k]) << int(c.cls) << " frame " << k;
        }
    }
}

TEST_F(NetSync, ABallBlockOfState255OnlyMovesTheFrame)
{
    g_nsHost = 0;
    int32_t block[NET_BALL_FIELDS] = {};
    block[0] = 4321;
    block[1] = netF(500.0f);
    block[6] = 9999;
    block[11] = 255;
    BallObject before = ballObject;
    mtNetApplyBallBlock(block, 0);
    EXPECT_EQ(netMatch.ball.senderFrame, 4321u);
    EXPECT_EQ(std::memcmp(&before, &ballObject, sizeof before), 0);
    EXPECT_EQ(netMatch.sync.ballArrived, 0);
}

TEST_F(NetSync, ActorsStopThirteenFramesAfterTheLastStateWhileTheBallRunsOn)
{
    g_nsHost = 0;
    NetMsg m = frameState();
    for (int a = 0; a < MOT_ACTOR_COUNT; a++)
        *actorField(m, 3, a) = netF(10.0f);   // dx
    mtNetApplyFrameState(&m);
    std::vector<float> moved;
    int32_t ballSteps = 0;
    for (int f = 0; f < 20; f++) {
        float x = motPlayers[4].posX;
        float bx = ballObject.prevPosX;
        ballObject.posX += 1.0f;   // the ball tracking keeps taking the ball's moves
        mtNetExtrapolationHead();
        moved.push_back(motPlayers[4].posX - x);
        ballSteps += ballObject.prevPosX != bx;
    }
    for (int f = 0; f < 20; f++)
        EXPECT_EQ(moved[f] != 0.0f, f < 13) << f;
    EXPECT_EQ(ballSteps, 20);
}

TEST_F(NetSync, OutOfRangeIdsAreDroppedAndCounted)
{
    g_nsHost = 0;
    matchState.ballOwnerId = 4;
    matchState.ballHolderId = 6;
    NetMsg m = frameState();
    m.f[7] = 23;                    // owner
    m.f[9] = -1;                    // holder
    *actorField(m, 8, 3) = 0x7FFF;  // motion id 32767
    uint16_t id = motInstances[3].motionId;
    EXPECT_EQ(mtNetApplyFrameState(&m), 3);
    EXPECT_EQ(matchState.ballOwnerId, 4);
    EXPECT_EQ(matchState.ballHolderId, 6);
    EXPECT_EQ(motInstances[3].motionId, id);
    EXPECT_EQ(netMatch.sync.droppedEntries, 3u);
    m.count = 100;                  // truncated
    EXPECT_EQ(mtNetApplyFrameState(&m), 1);
    EXPECT_EQ(mtNetActorMotionApply(3, 5000, 1.0f, 1), 1);
}

TEST_F(NetSync, AClientActorOfTeamZeroNeverChargesOrReports)
{
    g_nsHost = 0;
    mtPadSlots[1].port = 0;
    mtPadSlots[1].actor = 3;   // team 0
    matchState.ballOwnerId = 3;
    motPlayers[3].actState = ACT_ST_PASS;
    motPlayers[3].match.kickPower = 5;
    motPlayers[3].inputHeld = 0x10;
    mtNetLocalPlayerInPlay();
    EXPECT_EQ(motPlayers[3].match.kickPower, 0);
    EXPECT_EQ(netMatch.local.padWord, 0);
    // The same on team 1 charges.
    mtPadSlots[1].actor = 14;
    motPlayers[14].actState = ACT_ST_PASS;
    mtPadPorts[0].held = matchPadInput[0].held = 0x10;
    mtNetLocalPlayerInPlay();
    EXPECT_EQ(motPlayers[14].match.kickPower, 1);
}

// Before a pass the client's player charges while he holds the pass button
// or the kick button (the kick button not under the block bit); anything
// else resets the charge.
TEST_F(NetSync, ThePassOrKickButtonChargesAClientsPass)
{
    g_nsHost = 0;
    mtPadSlots[1].port = 0;
    mtPadSlots[1].actor = 14;
    const struct {
        uint32_t held;
        uint8_t power;
    } cases[] = {{0x10, 6}, {0x40, 6}, {0x40 | 0x8000, 0}, {0x20, 0}};
    for (const auto &c : cases) {
        PlayerObject *p = &motPlayers[14];
        p->actState = ACT_ST_PASS;
        p->match.kickPower = 5;
        mtPadPorts[0].held = matchPadInput[0].held = c.held;
        p->inputHeld = c.held;
        mtNetLocalPlayerInPlay();
        EXPECT_EQ(p->match.kickPower, c.power) << c.held;
    }
}

// While a report word waits to be sent the player's chosen word stays; with
// none waiting a word already chosen is cleared.
TEST_F(NetSync, AWaitingReportKeepsThePlayersWord)
{
    g_nsHost = 0;
    mtPadSlots[1].port = 0;
    mtPadSlots[1].actor = 14;
    PlayerObject *p = &motPlayers[14];
    matchState.ballOwnerId = 0;
    netMatch.local.padWord = 0x10;
    p->act.kickKind = 0x20;
    mtNetLocalActionReport(p, p->id);
    EXPECT_EQ(p->act.kickKind, 0x20);
    EXPECT_EQ(netMatch.local.padWord, 0x10);
    netMatch.local.padWord = 0;
    mtNetLocalActionReport(p, p->id);
    EXPECT_EQ(p->act.kickKind, 0);
    EXPECT_EQ(netMatch.local.padWord, 0);
}

// The charge follows the state or the queued action, a shot's before a
// pass's before a kick's; with neither nothing charges.
TEST_F(NetSync, TheChargeFollowsTheStateOrTheQueuedAction)
{
    g_nsHost = 0;
    mtPadSlots[1].port = 0;
    mtPadSlots[1].actor = 14;
    const struct {
        uint8_t  state;
        uint16_t queued;
        uint32_t held;
        uint8_t  power;
    } cases[] = {{7, 4, 0x40, 6}, {7, 8, 0x10, 6}, {ACT_ST_SHOOT, 8, 0x10, 5}, {7, 255, 0x10, 0}, {7, 8, 0x20, 0}};
    for (const auto &c : cases) {
        PlayerObject *p = &motPlayers[14];
        p->actState = c.state;
        p->actPending = c.queued;
        p->match.kickPower = 5;
        mtPadPorts[0].held = matchPadInput[0].held = c.held;
        p->inputHeld = c.held;
        mtNetLocalPlayerInPlay();
        EXPECT_EQ(p->match.kickPower, c.power) << int(c.state) << " " << c.queued << " " << c.held;
    }
}

TEST_F(NetSync, AContactIsNotEstimatedTwiceWithinAThirdOfASecond)
{
    g_nsHost = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    matchState.kickerId = 9;
    motPlayers[9].actState = ACT_ST_CROSS;
    ballObject.prevPosX = motPlayers[9].posX;
    ballObject.prevPosZ = motPlayers[9].posZ;
    int estimates = 0;
    for (uint32_t f = 100; f < 141; f++) {
        gameSettings.matchFrame = f;
        netMatch.ball.contactClass = 1;
        uint32_t before = netMatch.local.contactFrame;
        mtNetContactEstimate();
        estimates += netMatch.local.contactFrame != before;
    }
    EXPECT_EQ(estimates, 3);   // frames 100, 120 and 140
    EXPECT_EQ(ballObject.contactKind, 3);
}

// Only a candidate within 224 units of the ball's previous place made the
// contact.
TEST_F(NetSync, AContactIsEstimatedOnlyWithin224UnitsOfTheBall)
{
    g_nsHost = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    matchState.kickerId = 9;
    motPlayers[9].actState = ACT_ST_CROSS;
    for (float off : {220.0f, 228.0f}) {
        netMatch.local = NetLocal{};
        ballContactKindSet(0);
        ballObject.prevPosX = motPlayers[9].posX + off;
        ballObject.prevPosZ = motPlayers[9].posZ;
        gameSettings.matchFrame = 100;
        netMatch.ball.contactClass = 1;
        mtNetContactEstimate();
        EXPECT_EQ(ballObject.contactKind, off < 224.0f ? 3 : 0) << off;
    }
}

// In play the keeper who holds the ball is the one the host names as the
// holder: the client's own catching-keeper byte is never sent and stays
// stale (here the far keeper of the other side).
TEST_F(NetSync, AContactInPlayIsEstimatedForTheHoldingKeeperTheHostNamed)
{
    g_nsHost = 0;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    matchState.keeperHoldsBall = 1;
    matchState.ballHolderId = 12;
    matchState.catchingKeeper = 1;
    matchState.ballOwnerId = 0;
    motPlayers[1].posX = -12000.0f;
    motPlayers[12].posX = 12000.0f;
    motPlayers[12].posZ = 0.0f;
    motPlayers[12].actState = ACT_ST_GK_KICK_OUT;
    ballObject.prevPosX = 12050.0f;
    ballObject.prevPosZ = 0.0f;
    gameSettings.matchFrame = 100;
    netMatch.ball.contactClass = 1;
    mtNetContactEstimate();
    EXPECT_EQ(netMatch.local.contactValid, 1);
    EXPECT_EQ(netMatch.local.contactActor, 12);
}

// The client's chosen action word leaves in one pad report; the host gives
// it to the slot-1 actor only when he is of team 1 and has no word yet.
TEST_F(NetSync, TheClientsActionWordGoesOnceAndLandsOnTheHostsSlotOne)
{
    netLogStart(0);
    netMatch.local.padWord = 0x242;   // bit 9 must survive the host's store
    mtNet.sendStep();
    mtNet.sendStep();
    std::vector<NetMsg> reports;
    for (const NetLogEntry &e : netLog.sent)
        if (e.msg.type == NET_MSG_PAD_REPORT && e.to == NET_PEER_HOST)
            reports.push_back(e.msg);
    netLogStop();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(netMatch.local.padWord, 0);
    mtPadSlots[1].actor = 14;
    struct { uint8_t team; int32_t kind, want; } rows[] = {{1, 0, 0x242}, {1, 0x10, 0x10}, {0, 0, 0}};
    for (const auto &r : rows) {
        motPlayers[14].team = r.team;
        motPlayers[14].act.kickKind = r.kind;
        EXPECT_EQ(mtNetApplyActionWord(&reports[0]), 0);
        EXPECT_EQ(motPlayers[14].act.kickKind, r.want);
    }
}

TEST_F(NetSync, AnAimSteeredPast65536WrapsBeforeTheClamp)
{
    EXPECT_EQ(mtNetAngleWrap(65536 + 100), 100);
    EXPECT_EQ(mtNetAngleWrap(65536), 65536);
    EXPECT_EQ(mtNetAngleWrap(-100), 65436);
    PlayerObject *p = &motPlayers[14];
    p->targetFacing = 200;
    p->match.kickAim = 65500;
    p->inputHeld = 0x8;
    mtNetSetPieceAimAdjust(p, 128, 4096);
    EXPECT_EQ(p->match.kickAim, 92);   // 65628 wrapped, within range of 200
    EXPECT_EQ(netMatch.local.aimReport, 92);
    p->match.kickAim = 9000;
    mtNetSetPieceAimAdjust(p, 128, 4096);
    EXPECT_EQ(p->match.kickAim, 200 + 4096);
}

// The kick-off reset clears what was received but keeps the late count, so a
// clip already one frame ahead jumps on the next such frame.
TEST_F(NetSync, TheSmoothingResetKeepsTheLateCount)
{
    g_nsHost = 0;
    NetClientActor &n = netMatch.actors[7];
    n.targetX = n.moveZ = n.errY = n.lastTime = 9.0f;
    n.motionState = 2;
    n.facingErr = 300;
    n.facing = 400;
    n.lateCount = 1;
    netMatch.ball.targetX = netMatch.ball.errZ = 5.0f;
    netMatch.ball.speed = netMatch.ball.speedDiff = 77;
    mtNetSmoothingReset();
    EXPECT_EQ(n.targetX, 0.0f);
    EXPECT_EQ(n.moveZ, 0.0f);
    EXPECT_EQ(n.errY, 0.0f);
    EXPECT_EQ(n.lastTime, 0.0f);
    EXPECT_EQ(n.motionState, 0);
    EXPECT_EQ(n.facingErr, 0);
    EXPECT_EQ(n.facing, 0);
    EXPECT_EQ(netMatch.ball.targetX, 0.0f);
    EXPECT_EQ(netMatch.ball.errZ, 0.0f);
    EXPECT_EQ(netMatch.ball.speed, 0);
    EXPECT_EQ(netMatch.ball.speedDiff, 0);
    EXPECT_EQ(n.lateCount, 1);
    MotionInstance *mi = &motInstances[7];
    mi->record.kindFlags = 0;
    mi->time = 50.0f;
    mtNetActorMotionTimeSync(7, 38.0f);
    EXPECT_EQ(mi->time, 38.0f);
}

// One frame of actor smoothing (pace 1): the share p of the error in x and z,
// 2p in y, none below 0.05 and the whole error above 99.5; the movement is
// added to x and z after the pull; the facing turns by a quarter of its
// error while the error shrinks by half of that turn.
TEST_F(NetSync, ActorSmoothingStepsByThePullShareAndTurnsTheFacing)
{
    g_nsHost = 0;
    ASSERT_EQ(mtBallSvc.netPaceFactor(), 1.0f);
    struct Case {
        float pull, err, stepXZ, stepY;
    } cases[] = {
        {18.0f, 100.0f, 18.0f, 36.0f},
        {0.04f, 100.0f, 0.0f, 0.08f},
        {0.02f, 100.0f, 0.0f, 0.0f},
        {60.0f, 10.0f, 6.0f, 10.0f},
        {99.6f, 10.0f, 10.0f, 10.0f},
        {49.75f, 10.0f, 4.975f, 9.95f},
    };
    for (const Case &c : cases) {
        NetClientActor &n = netMatch.actors[6];
        PlayerObject &p = motPlayers[6];
        n = NetClientActor{};
        n.pull = c.pull;
        n.errX = n.errY = n.errZ = c.err;
        n.moveX = 3.0f;
        n.moveY = 50.0f;
        n.moveZ = -2.0f;
        n.facingErr = -4000;
        p.posX = p.posY = p.posZ = 0.0f;
        p.facing = 0x8000;
        mtNetActorsExtrapolate();
        EXPECT_FLOAT_EQ(p.posX, c.stepXZ + 3.0f) << c.pull;
        EXPECT_FLOAT_EQ(p.posY, c.stepY) << c.pull;
        EXPECT_FLOAT_EQ(p.posZ, c.stepXZ - 2.0f) << c.pull;
        EXPECT_FLOAT_EQ(n.errX, c.err - c.stepXZ) << c.pull;
        EXPECT_FLOAT_EQ(n.errY, c.err - c.stepY) << c.pull;
        EXPECT_EQ(p.facing, 0x8000 - 1000) << c.pull;
        EXPECT_EQ(n.facingErr, -4000 + 500) << c.pull;
    }
}

// The ball tracking's contact class: a received speed change beyond 8000
// either way (class 2, the difference cleared), else a turn beyond 4096 at a
// received speed beyond 8192 (class 1).
TEST_F(NetSync, BallTrackingClassesSpeedJumpsAndSharpTurns)
{
    g_nsHost = 0;
    struct Case {
        int32_t speedDiff, speed;
        uint16_t turn;
        uint8_t cls;
    } cases[] = {
        {8001, 0, 0, 2},     {-8001, 9000, 5000, 2}, {8000, 9000, 5000, 1},
        {0, 8193, 4097, 1},  {0, 8192, 4097, 0},     {0, 8193, 4096, 0},
        {0, 8193, 65536 - 4097, 1},
    };
    for (const Case &c : cases) {
        netMatch.ball = NetClientBall{};
        netMatch.ball.speedDiff = c.speedDiff;
        netMatch.ball.speed = c.speed;
        ballObject.prevDirection = 1000;
        ballObject.direction = uint16_t(1000 + c.turn);
        mtNetBallTrack();
        EXPECT_EQ(netMatch.ball.contactClass, c.cls) << c.speedDiff << " " << c.speed << " " << c.turn;
        EXPECT_EQ(netMatch.ball.speedDiff, c.cls == 2 ? 0 : c.speedDiff);
    }
}
