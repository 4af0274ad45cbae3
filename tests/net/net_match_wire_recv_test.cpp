// The receive rules of the match-state messages: what each message changes
// on the receiving station, what it leaves alone when it arrives in the
// wrong phase, period, scene or order, and a message sent by the host's
// match reaching the client's match through the transport.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/match_random.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/rules.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/motion.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_match_wire_recv.h"
#include "prg/net/net_session.h"
#include "tests/net/net_pair.h"

namespace {

const uint16_t kWireTypes[] = {11, 13, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 29, 30};

class WireRecv : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t i = 0; i < 14; i++)
            saved[i] = netSessionHandler(kWireTypes[i]);
        pair.start();
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netSetReceiveCallback(qvMultiplayExecMain);
        }
        netMatchWireInstall();
        netMatch = NetMatch{};
        netLayer = NetLayer{};
        matchState = MatchState{};
        ballObject = BallObject{};
        gameSettings.frameRate = 60;
        gameSettings.currentPeriod = 0;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        netMatch.sync.localPhase = MT_PHASE_IN_PLAY;
        pair.use(pair.client.get());
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < 14; i++)
            netSessionSetHandler(kWireTypes[i], saved[i]);
        mtPhaseClear();
    }

    // A message of the type with every field 0, as the given role receives it.
    static NetMsg blank(uint16_t type, int32_t atHost = 0)
    {
        NetMsg m{};
        m.type = type;
        m.count = uint16_t(netMatchMsgFieldCount(type, atHost));
        return m;
    }
    static int32_t receive(const NetMsg &m, int32_t atHost = 0)
    {
        uint8_t b[NET_MATCH_WIRE_MAX];
        int32_t n = netMatchMsgPack(&m, b, sizeof b);
        EXPECT_GT(n, 0);
        return netMatchReceive(b, n, atHost);
    }

    NetPair           pair;
    NetMessageHandler saved[14] = {};
};

}  // namespace

// A partial ball block (state 255) moves nothing: only the host's frame
// counter is kept.
TEST_F(WireRecv, PartialBallBlockKeepsOnlyTheFrameCounter)
{
    ballObject.posX = 10.0f;
    ballObject.speed = 77;
    matchState.ballHolderId = 4;
    BallObject before = ballObject;
    NetMsg m = blank(NET_MSG_BALL_SYNC);
    m.f[0] = 5;                         // stamp
    m.f[1] = 9000;                      // frame counter
    m.f[2] = netF(500.0f);              // x
    m.f[1 + 11] = 255;                  // partial
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(netMatch.ball.senderFrame, 9000u);
    EXPECT_EQ(std::memcmp(&before, &ballObject, sizeof before), 0);
    EXPECT_EQ(matchState.ballHolderId, 4);

    m.f[1 + 11] = 1;                    // a full block is applied
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(netMatch.ball.targetX, 500.0f);
}

// The frame state is applied in the match scene, while play runs, and only
// when it is not older than the last one applied; a refused one changes
// nothing, not even the stamp.
TEST_F(WireRecv, FrameStateRules)
{
    NetMsg m = blank(NET_MSG_FRAME_STATE);
    m.f[0] = 1000;
    m.f[7] = 6;   // owner
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(netLocalNode()->lastStateStamp, 1000u);
    EXPECT_EQ(matchState.ballOwnerId, 6);
    EXPECT_EQ(netLayer.recv.frameState, 1);

    struct Case {
        uint32_t stamp;
        int32_t  owner, paused, scene;
        bool     applied;
    };
    const Case cases[] = {
        {999, 7, 0, MT_SCENE_MATCH, false},    // older
        {1000, 7, 0, MT_SCENE_MATCH, true},    // as old: kept
        {2000, 7, 1, MT_SCENE_MATCH, false},   // halted
        {2000, 7, 0, 4, false},                // not in the match scene
        {2000, 23, 0, MT_SCENE_MATCH, false},  // no such actor
    };
    for (const Case &c : cases) {
        matchState.ballOwnerId = 6;
        netLocalNode()->lastStateStamp = 1000;
        netMatch.sync.netPaused = uint8_t(c.paused);
        mtPhaseSet(MT_LEVEL_SCENE, uint8_t(c.scene));
        m.f[0] = int32_t(c.stamp);
        m.f[7] = c.owner;
        EXPECT_EQ(receive(m), c.applied ? 0 : -1) << c.stamp;
        EXPECT_EQ(matchState.ballOwnerId, c.applied ? c.owner : 6) << c.stamp;
        EXPECT_EQ(netLocalNode()->lastStateStamp, c.applied ? c.stamp : 1000u);
    }
}

// An actor sync from an earlier period is ignored; the current one halts
// the client on the period's end with the host's generator.
TEST_F(WireRecv, ActorSyncOfAnEarlierPeriodIsIgnored)
{
    gameSettings.currentPeriod = 1;
    NetMsg m = blank(NET_MSG_ACTOR_SYNC);
    m.f[NET_AS_SEED] = 4321;
    m.f[NET_AS_PERIOD] = 0;
    EXPECT_EQ(receive(m), -1);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY);
    EXPECT_EQ(netMatch.sync.genState[0], 0);

    m.f[NET_AS_PERIOD] = 1;
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_PERIOD_END);
    EXPECT_EQ(netMatch.sync.genState[0], 4321);
    EXPECT_EQ(netMatch.sync.netPaused, 1);
    ASSERT_NE(netMatchSnapshot(), nullptr);
}

// A throw-in reaching a client already in the throw-in is ignored; a goal
// kick there returns to play first and then takes its phase, with both
// generators seeded from the message.
TEST_F(WireRecv, RestartSyncIntoItsOwnPhaseIsIgnored)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    NetMsg m = blank(NET_MSG_RESTART);
    m.f[0] = MT_PHASE_THROW_IN;
    m.f[8] = m.f[9] = 255;   // no marked players
    m.f[42] = 0x1234;
    m.f[43] = uint16_t(~0x1234);
    EXPECT_EQ(receive(m), -1);
    EXPECT_EQ(netMatch.sync.genState[1], 0);

    m.f[0] = MT_PHASE_GOAL_KICK;
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_GOAL_KICK);
    EXPECT_EQ(netMatch.sync.genState[0], uint16_t(~0x1234));
    EXPECT_EQ(netMatch.sync.genState[1], 0x1234);
    EXPECT_EQ(netMatch.sync.genBase[0], netMatch.sync.genState[0]);
    EXPECT_EQ(netMatch.sync.genDraws[1], 0);
}

// The host's line-up index moves onto the client's replay ring.
TEST_F(WireRecv, LineupIndexMapsOntoTheClientRing)
{
    struct Case {
        int32_t own, host, lineup, want;
    };
    const Case cases[] = {{5, 290, 10, 25}, {0, 299, 0, 1}, {299, 0, 0, 299}, {10, 10, 0, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(netLineupIndex(c.own, c.host, c.lineup), c.want) << c.own << " " << c.host;

    matchState.replayFrame = 5;
    NetMsg m = blank(NET_MSG_OFFSIDE_RESTART);
    m.f[5] = 290;
    m.f[6] = 10;
    m.f[9] = netF(20000.0f);   // beyond the goal line
    m.f[13] = m.f[14] = 255;
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(matchState.offsideFrame, 25);
    EXPECT_EQ(matchState.stoppageX, 13337.0f);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_OFFSIDE);
}

// Shoot-out states are sent and applied only in the shoot-out.
TEST_F(WireRecv, PkStateOnlyInTheShootout)
{
    MtNetService svc{};
    svc.send = netMatchSend;
    mtNetServiceSet(&svc);
    pair.use(pair.host.get());
    for (uint8_t ph : {MT_PHASE_IN_PLAY, MT_PHASE_SHOOTOUT}) {
        platFakeNetClearSent(pair.net);
        netMatch.sync.localPhase = ph;
        mtNetSlotRun(NS_PK_STATE);
        EXPECT_EQ(platFakeNetSent(pair.net).size(), ph == MT_PHASE_SHOOTOUT ? 1u : 0u) << int(ph);
    }
    mtNetServiceSet(nullptr);
    pair.use(pair.client.get());
    netMatch = NetMatch{};

    NetMsg m = blank(NET_MSG_PK_STATE);
    m.f[0] = 777;   // second generator state
    m.f[1] = 50;    // stamp
    EXPECT_EQ(receive(m), -1);
    EXPECT_EQ(netMatch.sync.genState[1], 0);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(netMatch.sync.genState[1], 777);
}

// The host's play state carries its shot-wait byte, not its sync flags: the
// client's free-kick decision takes the host's value.
TEST_F(WireRecv, PlayStateCarriesTheShotWait)
{
    MtNetService svc{};
    svc.send = netMatchSend;
    mtNetServiceSet(&svc);
    pair.use(pair.host.get());
    netMatch.sync.syncFlags = 0x18;
    netLayer.play.shotWait = 1;
    mtNetSlotRun(NS_FRAME_STATE_FOCUS);
    mtNetServiceSet(nullptr);

    pair.use(pair.client.get());
    netMatch.sync.syncFlags = 0;
    netMatch.sync.peerScene = MT_SCENE_MATCH;
    netLayer.play.shotWait = 0;
    pair.frames(2);
    EXPECT_EQ(netLayer.play.shotWait, 1);
    EXPECT_EQ(netMatch.sync.syncFlags, 0);
}

// The client keeps the host's sync words, takes a long countdown, and
// follows the host back into play.
TEST_F(WireRecv, SyncFollowsTheHostIntoPlay)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    netMatch.sync.localPhase = MT_PHASE_FREE_KICK;
    netMatch.sync.peerScene = MT_SCENE_MATCH;
    NetMsg m = blank(NET_MSG_MATCH_STATUS);
    m.f[0] = 1;
    m.f[1] = 300;
    m.f[2] = MT_SCENE_MATCH;
    m.f[3] = MT_PHASE_IN_PLAY;
    m.f[8] = 600;   // ten seconds in 60 Hz frames
    m.f[9] = 4;     // restart serial
    m.f[12] = netF(59.5f);
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(netLayer.peerStamp[0], 300u);
    EXPECT_EQ(netLayer.requestSerial[0], 4);
    EXPECT_EQ(netLayer.hostMeasuredRate, 59.5f);
    EXPECT_EQ(netMatch.sync.waitCounter, 600);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY);

    m.f[9] = 5;
    EXPECT_EQ(receive(m), -1);   // not newer
    m.f[1] = 400;
    m.f[0] = 2;
    EXPECT_EQ(receive(m), -1);   // not from the host
    EXPECT_EQ(netLayer.requestSerial[0], 4);
}

// A client that follows the host into play from its restart's phase
// starts its replay recorder when the host's status says the host's runs:
// the host's restart was taken, and the client's own taking may not have
// come yet.  Without it the client's next replay finds nothing recorded
// and ends in a kick-off.  A status that does not move the client into
// play leaves the recorder alone.
TEST_F(WireRecv, FollowingTheHostIntoPlayStartsTheReplayRecorderAsTheHosts)
{
    struct Row {
        uint8_t from;     // the client's phase
        int32_t stop;     // the host's stop flag
        int32_t flags;    // the host's status flags
        uint8_t hold;     // the client's recorder after the message
        uint8_t phase;    // and its phase
    };
    const Row rows[] = {
        {MT_PHASE_KICKOFF, 0, NET_STATUS_HOLD, 1, MT_PHASE_IN_PLAY},
        {MT_PHASE_GOAL_KICK, 0, NET_STATUS_HOLD | NET_STATUS_PAUSE_OPEN, 1, MT_PHASE_IN_PLAY},
        {MT_PHASE_KICKOFF, 0, 0, 0, MT_PHASE_IN_PLAY},
        {MT_PHASE_KICKOFF, 1, NET_STATUS_HOLD, 0, MT_PHASE_KICKOFF},
        {MT_PHASE_OFFSIDE, 0, NET_STATUS_HOLD, 0, MT_PHASE_OFFSIDE},
    };
    uint32_t stamp = 100;
    for (const Row &r : rows) {
        mtPhaseSet(MT_LEVEL_PHASE, r.from);
        netMatch.sync.localPhase = r.from;
        matchState.stoppageHold = 0;
        NetMsg m = blank(NET_MSG_MATCH_STATUS);
        m.f[0] = 1;
        m.f[1] = int32_t(stamp++);
        m.f[2] = MT_SCENE_MATCH;
        m.f[3] = MT_PHASE_IN_PLAY;
        m.f[6] = r.stop;
        m.f[7] = r.flags;
        ASSERT_EQ(receive(m), 0);
        EXPECT_EQ(matchState.stoppageHold, r.hold) << int(r.from) << " " << r.flags;
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), r.phase) << int(r.from);
    }
}

// The host's match sends a frame state through the transport (compressed);
// the client's dispatcher hands it to the client's match.
TEST_F(WireRecv, HostFrameStateReachesTheClientMatch)
{
    NetMsg m = blank(NET_MSG_FRAME_STATE);
    m.f[0] = 4242;
    m.f[7] = 9;
    pair.use(pair.host.get());
    netMatchSend(NET_PEER_ALL, NET_FLAG_COMPRESS, &m);
    pair.frames(2);
    pair.use(pair.client.get());
    EXPECT_EQ(netLocalNode()->lastStateStamp, 4242u);
    EXPECT_EQ(matchState.ballOwnerId, 9);

    // One that does not pack is not sent.
    m.count--;
    pair.use(pair.host.get());
    platFakeNetClearSent(pair.net);
    netMatchSend(NET_PEER_ALL, 0, &m);
    EXPECT_TRUE(platFakeNetSent(pair.net).empty());
}

namespace {

std::vector<NetMsg> g_built;
void buildCapture(uint16_t, uint8_t, const NetMsg *m) { g_built.push_back(*m); }

// The host's slot builds the job's message into g_built.
void hostBuild(uint8_t job)
{
    MtNetService capture{};
    capture.send = buildCapture;
    g_built.clear();
    mtNetServiceSet(&capture);
    mtNetSlotRun(job);
}

}  // namespace

// A restart message leaves the client's shared generators where building it
// left the host's: the goal demonstration the first, the restart and the
// foul restart both; the actor sync only the first one's state.
TEST_F(WireRecv, RestartMessagesSeedTheClientAsTheHost)
{
    struct Case {
        uint8_t job;
        uint8_t clientPhase;
        int32_t gens;
        bool    bases;
    };
    const Case cases[] = {
        {NS_GOAL_DEMO, MT_PHASE_IN_PLAY, 1, true},
        {NS_THROW_IN_RESTART, MT_PHASE_IN_PLAY, 2, true},
        {NS_CORNER_RESTART, MT_PHASE_FREE_KICK, 2, true},
        {NS_FOUL_RESTART, MT_PHASE_GOAL_KICK, 2, true},
        {NS_ACTOR_SNAPSHOT, MT_PHASE_IN_PLAY, 1, false},
    };
    for (const Case &c : cases) {
        netMatch = NetMatch{};
        gameSettings.matchFrame = 0x2468u + c.job;
        hostBuild(c.job);
        mtNetServiceSet(nullptr);
        ASSERT_EQ(g_built.size(), 1u) << int(c.job);
        NetMatchSync host = netMatch.sync;

        netMatch = NetMatch{};
        mtPhaseSet(MT_LEVEL_PHASE, c.clientPhase);
        netMatch.sync.localPhase = c.clientPhase;
        ASSERT_EQ(receive(g_built[0]), 0) << int(c.job);
        for (int32_t g = 0; g < c.gens; g++) {
            EXPECT_EQ(netMatch.sync.genState[g], host.genState[g]) << int(c.job) << " " << g;
            if (c.bases) {
                EXPECT_EQ(netMatch.sync.genBase[g], host.genBase[g]) << int(c.job) << " " << g;
                EXPECT_EQ(netMatch.sync.genDraws[g], 0);
            }
        }
    }
}

// The squad state's clocks travel in 60 Hz frames and come back in the
// client's own; the conditions take the set-piece ids only in play.
TEST_F(WireRecv, SquadStateAndConditionsWriteBack)
{
    gameSettings.frameRate = 50;
    NetMsg q = blank(NET_MSG_LINEUP_CLOCK);
    q.f[3] = 17;       // pad slot 3's actor
    q.f[86] = 600;     // period length
    q.f[87] = 120;     // countdown
    q.f[88] = 255;     // no added time
    q.f[89] = 66;      // period clock
    ASSERT_EQ(receive(q), 0);
    EXPECT_EQ(mtPadSlots[3].actor, 17);
    EXPECT_EQ(gameSettings.periodLengthFrames, 500u);
    EXPECT_EQ(matchState.periodFramesLeft, 100u);
    EXPECT_EQ(matchState.stoppageFrames, 55);
    EXPECT_EQ(matchState.addedTimeShown, 0);
    q.f[88] = 3;
    ASSERT_EQ(receive(q), 0);
    EXPECT_EQ(matchState.addedTimeShown, 1);
    EXPECT_EQ(netLayer.recv.squadState, 2);

    NetMsg c = blank(NET_MSG_MATCH_BYTES);
    c.f[3] = 2;        // side 1's strategy slot
    c.f[13] = 7;       // set-piece taker
    c.f[17] = 22;      // oldest of the last touchers
    matchState.kickerId = 1;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    ASSERT_EQ(receive(c), 0);
    EXPECT_EQ(g_teamTactics[1].activeSlot, 2);
    EXPECT_EQ(matchState.lastTouchers[2], 22);
    EXPECT_EQ(matchState.kickerId, 1);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    ASSERT_EQ(receive(c), 0);
    EXPECT_EQ(matchState.kickerId, 7);

    netMatch.sync.netPaused = 1;
    EXPECT_EQ(receive(q), -1);
    EXPECT_EQ(receive(c), -1);
}

// The goal demonstration is ignored once the client is in the goal, a
// period's end, a replay or the highlights; otherwise it marks the goal.
TEST_F(WireRecv, GoalDemoOutsideItsPhases)
{
    const uint8_t ignored[] = {MT_PHASE_GOAL, MT_PHASE_PERIOD_END, MT_PHASE_REPLAY, MT_PHASE_HIGHLIGHTS};
    NetMsg m = blank(NET_MSG_GOAL_DEMO);
    m.f[3] = 9;        // scorer
    m.f[8] = 0x1357;   // seed
    for (int32_t i = 332; i < 336; i++)
        m.f[i] = 255;
    for (uint8_t ph : ignored) {
        mtPhaseSet(MT_LEVEL_PHASE, ph);
        EXPECT_EQ(receive(m), -1) << int(ph);
        EXPECT_EQ(matchState.kickerId, 0);
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    ASSERT_EQ(receive(m), 0);
    EXPECT_EQ(matchState.kickerId, 9);
    EXPECT_EQ(netMatch.sync.genState[0], 0x1357);
    EXPECT_EQ(netMatch.sync.pendingPhase, MT_PHASE_GOAL);
    EXPECT_EQ(motPlayers[5].aiBehaviour, 55);
}

// The client's goal scene takes the goal demonstration it kept, once: the
// touch counter (negative too), the own event 3, the match seed, and each
// actor's place, target, facing, heading, target facing, speed, run step
// and motion at its exact time.  One that came in the goal phase is not
// kept; a motion id beyond the table leaves the actor's motion alone.
TEST_F(WireRecv, GoalSceneTakesTheKeptGoalDemoOnce)
{
    enum : int32_t { N = MOT_ACTOR_COUNT, SEED = 8, COUNTER = 78, PLACES = 79 };
    netGoalDemoTake();   // nothing kept from an earlier test
    NetMsg m = blank(NET_MSG_GOAL_DEMO);
    m.f[SEED] = 0x2468;
    m.f[COUNTER] = uint16_t(-3);
    for (int32_t i = 332; i < 336; i++)
        m.f[i] = 255;
    int32_t *pl = m.f + PLACES;
    for (int32_t a = 0; a < N; a++) {
        pl[a] = netF(100.0f + float(a));
        pl[N + a] = netF(-50.0f - float(a));
        pl[2 * N + a] = netF(7.5f * float(a));
        pl[3 * N + a] = netF(-2.0f);
        pl[4 * N + a] = 1000 + a;
        pl[5 * N + a] = 2000 + a;
        pl[6 * N + a] = 3000 + a;
        pl[7 * N + a] = 4096 + a;
        pl[8 * N + a] = a == 4 ? MOT_ID_COUNT : MOT_ID_STAND;
        pl[9 * N + a] = netF(3.25f);
        pl[10 * N + a] = 128 + a;
    }
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
    motPlayers[7].posX = 0.0f;
    EXPECT_EQ(receive(m), -1);
    netGoalDemoTake();
    EXPECT_EQ(motPlayers[7].posX, 0.0f) << "a goal demo ignored in the goal phase is not kept";

    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    ASSERT_EQ(receive(m), 0);
    motStart(&motInstances[4], MOT_ID_RUN_CYCLE, 0.0f);
    netEventMasksInit();
    netEventClear(1, netOwnId());
    mtRandomSeedSet(1);
    netGoalDemoTake();
    EXPECT_EQ(matchState.touchCount, -3);
    EXPECT_EQ(mtRandomSeedGet(), 0x2468u);
    EXPECT_EQ(netEventFlagTest(netOwnId(), 3, 0), 1);
    for (int32_t a = 0; a < N; a++) {
        SCOPED_TRACE(a);
        const PlayerObject &p = motPlayers[a];
        EXPECT_EQ(p.posX, 100.0f + float(a));
        EXPECT_EQ(p.posZ, -50.0f - float(a));
        EXPECT_EQ(p.targetX, 7.5f * float(a));
        EXPECT_EQ(p.targetZ, -2.0f);
        EXPECT_EQ(p.facing, 1000 + a);
        EXPECT_EQ(p.heading, 2000 + a);
        EXPECT_EQ(p.targetFacing, 3000 + a);
        EXPECT_EQ(p.speed, 4096 + a);
        EXPECT_EQ(p.moveStep, 128 + a);
        EXPECT_EQ(motInstances[a].motionId, a == 4 ? MOT_ID_RUN_CYCLE : MOT_ID_STAND);
        if (a != 4) {
            EXPECT_EQ(motInstances[a].time, 3.25f);
        }
    }
    // Taken: a second goal scene start changes nothing.
    matchState.touchCount = 40;
    motPlayers[7].posX = 1.0f;
    netGoalDemoTake();
    EXPECT_EQ(matchState.touchCount, 40);
    EXPECT_EQ(motPlayers[7].posX, 1.0f);
}

// A demonstration kept in one match whose goal scene never came is dropped
// by the next match's set-up, not applied at that match's first goal.
TEST_F(WireRecv, NextMatchDropsAGoalDemoKeptFromTheLastOne)
{
    netGoalDemoTake();
    NetMsg m = blank(NET_MSG_GOAL_DEMO);
    m.f[78] = 55;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    ASSERT_EQ(receive(m), 0);
    netGoalDemoDrop();
    matchState.touchCount = 9;
    netGoalDemoTake();
    EXPECT_EQ(matchState.touchCount, 9);
}

namespace {

void adoptThroughLayer(uint8_t phase) { netPhaseSet(phase); }

// The match's network service as a client's: phases it adopts go through the
// network layer.
void serveAsClient()
{
    MtNetService client{};
    client.isActive = netIsActive;
    client.isHost = netIsHostStation;
    client.phaseAdopt = adoptThroughLayer;
    mtNetServiceSet(&client);
}

}  // namespace

// The host's goal and corner reach a client in play: its next frame step
// takes the restart's phase through the layer (halted at the goal, so the
// ready handshake follows), and the goal counts for the scorer's team in
// the client's own statistics, as on the host.
TEST_F(WireRecv, HostGoalAndCornerTakeTheClientIntoTheirPhase)
{
    struct Case {
        uint8_t job;
        uint8_t phase;
        uint8_t halted;
        int16_t goals[2];
    };
    const Case cases[] = {
        {NS_GOAL_DEMO, MT_PHASE_GOAL, 1, {0, 1}},
        {NS_CORNER_RESTART, MT_PHASE_CORNER, 0, {0, 0}},
    };
    for (const Case &c : cases) {
        matchState.kickerId = 14;   // a player of team 1 scores
        motPlayers[14].team = 1;
        hostBuild(c.job);
        ASSERT_EQ(g_built.size(), 1u) << int(c.job);

        netMatch = NetMatch{};
        netMatch.sync.handlerPhase = MT_PHASE_IDLE;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        matchStats = MatchStats{};
        matchStats.hdr.running = 1;
        matchStats.hdr.lastPhase = MT_PHASE_IN_PLAY;
        matchState.kickerId = 3;     // the client's own idea: a player of team 0
        motPlayers[3].team = 0;
        serveAsClient();
        ASSERT_EQ(receive(g_built[0]), 0) << int(c.job);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY) << "not before the frame step";
        mtNetClientFrameStep();
        mtStatsStep();
        mtNetServiceSet(nullptr);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.phase) << int(c.job);
        EXPECT_EQ(netMatch.sync.phaseChanged, 1) << int(c.job);
        EXPECT_EQ(netMatch.sync.netPaused, c.halted) << int(c.job);
        EXPECT_EQ(mtTeamScore(0, 0), c.goals[0]) << int(c.job);
        EXPECT_EQ(mtTeamScore(1, 0), c.goals[1]) << int(c.job);
    }
}

// The host's corner carries the ball record its set-up decides the near
// miss's replay from: a client whose own record says otherwise (it knows
// only the contacts it estimated) leaves the delay for the replay exactly
// when the host does, the keeper's touch in any of the three newest places.
TEST_F(WireRecv, TheClientReplaysTheHostsNearMissAtTheCorner)
{
    struct Case {
        uint16_t out, host[3], client[3];
        uint8_t  replay;
    };
    const Case cases[] = {
        {11, {4, 1, 1}, {1, 1, 1}, 1},
        {13, {1, 4, 1}, {255, 255, 255}, 1},
        {11, {1, 1, 4}, {1, 1, 1}, 1},
        {11, {1, 1, 1}, {4, 4, 4}, 0},
        {12, {4, 4, 4}, {4, 4, 4}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.out << " " << c.host[0] << c.host[1] << c.host[2]);
        ballObject = BallObject{};
        ballObject.lastOutKind = c.out;
        for (int32_t i = 0; i < 3; i++)
            ballObject.contactKindHistory[i] = c.host[i];
        ballObject.contactKindHistory[3] = 4;   // older than the set-up looks
        matchState.kickerId = 2;
        matchState.stoppageX = 13000.0f;
        matchState.stoppageY = -1000.0f;
        matchState.stoppageZ = 2800.0f;
        hostBuild(NS_CORNER_RESTART);
        ASSERT_EQ(g_built.size(), 1u);

        ballObject = BallObject{};
        ballObject.lastOutKind = 11;
        for (int32_t i = 0; i < 3; i++)
            ballObject.contactKindHistory[i] = c.client[i];
        matchState.stoppageY = matchState.stoppageZ = 0.0f;
        netMatch = NetMatch{};
        netMatch.sync.handlerPhase = MT_PHASE_IDLE;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        serveAsClient();
        ASSERT_EQ(receive(g_built[0]), 0);
        // The client's frames: its step, then the frame's sync publishes the
        // phase and clears the adopted one.
        auto frame = [] {
            mtNetClientFrameStep();
            netMatch.sync.localPhase = mtPhaseGet(MT_LEVEL_PHASE);
            netMatch.sync.pendingPhase = 0;
        };
        frame();
        ASSERT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_CORNER);
        for (int32_t f = 0; f < 300 && mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_CORNER && mtPhaseGet(MT_LEVEL_STEP) < 2;
             f++)
            frame();
        mtNetServiceSet(nullptr);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.replay ? MT_PHASE_REPLAY : MT_PHASE_CORNER);
        if (!c.replay) {
            EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), 2) << "on to the injury check";
        }
        EXPECT_EQ(matchState.nearMiss, c.replay);
    }
}

// The foul restart carries whether the advantage was called late beside
// whether it was played: a client that took only the second resumed the
// restart stored for the advantage (a kick-off at the start of a half)
// where the host went on to the foul's free kick.
TEST_F(WireRecv, FoulRestartCarriesTheAdvantageCalledLate)
{
    const struct {
        uint8_t played, late;
    } rows[] = {{1, 1}, {1, 0}, {0, 0}};
    for (const auto &row : rows) {
        matchState.advantagePlayed = row.played;
        matchState.advantageCalledLate = row.late;
        hostBuild(NS_FOUL_RESTART);
        ASSERT_EQ(g_built.size(), 1u);
        matchState.advantagePlayed = uint8_t(1 - row.played);
        matchState.advantageCalledLate = uint8_t(1 - row.late);
        netMatch = NetMatch{};
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        serveAsClient();
        ASSERT_EQ(receive(g_built[0]), 0);
        mtNetServiceSet(nullptr);
        EXPECT_EQ(matchState.advantagePlayed, row.played) << int(row.late);
        EXPECT_EQ(matchState.advantageCalledLate, row.late) << int(row.played);
    }
}

// The host's foul restart takes a client in play into the foul, halted, at
// its next frame step; once the client's status shows that phase, the host's
// done test ends the resends, in the foul as at the free kick that follows.
TEST_F(WireRecv, HostFoulTakesTheClientIntoTheFoul)
{
    hostBuild(NS_FOUL_RESTART);
    ASSERT_EQ(g_built.size(), 1u);

    netMatch = NetMatch{};
    netMatch.sync.handlerPhase = MT_PHASE_IDLE;
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    serveAsClient();
    ASSERT_EQ(receive(g_built[0]), 0);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_IN_PLAY) << "not before the frame step";
    mtNetClientFrameStep();
    mtNetServiceSet(nullptr);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_FOUL);
    EXPECT_EQ(netMatch.sync.phaseChanged, 1);
    EXPECT_EQ(netMatch.sync.netPaused, 1);

    // The host, in the foul and then at the free kick, hears the client.
    NetMsg status = blank(NET_MSG_MATCH_STATUS, 1);
    status.f[0] = 2;   // the client's id
    status.f[1] = 700;
    status.f[2] = MT_SCENE_MATCH;
    status.f[3] = mtPhaseGet(MT_LEVEL_PHASE);
    for (uint8_t hostPhase : {MT_PHASE_FOUL, MT_PHASE_FREE_KICK}) {
        netMatch = NetMatch{};
        netLayer.peerStamp[1] = 0;
        netMatch.sync.localPhase = hostPhase;
        EXPECT_EQ(mtNetFoulAcked(), 0) << int(hostPhase);
        pair.use(pair.host.get());
        ASSERT_EQ(receive(status, 1), 0);
        pair.use(pair.client.get());
        EXPECT_EQ(mtNetFoulAcked(), 1) << int(hostPhase);
    }
}

// The client repeats the referee's call from the host's foul: the
// offender's card goes into his record (the foul scene reads his cautions)
// and the free kick is direct or not as on the host.
TEST_F(WireRecv, HostFoulCardAndDirectKickReachTheClient)
{
    struct Case {
        uint8_t kind, restart, cautionsBefore;
        uint8_t cautions, sentOff, onPitch, direct;
    };
    const Case cases[] = {
        {3, 2, 0, 1, 0, 1, 1},   // a first caution, a direct free kick
        {3, 0, 1, 2, 0, 0, 0},   // the second caution takes him off
        {4, 1, 0, 0, 1, 0, 0},   // sent off
        {1, 3, 0, 0, 0, 1, 1},   // no card
    };
    constexpr uint8_t kOffender = 5, kVictim = 16, kSlot = 4;
    for (const Case &c : cases) {
        NetMsg m = blank(NET_MSG_FOUL_RESTART);
        m.f[0] = c.kind;
        m.f[1] = c.restart;
        m.f[2] = kOffender;
        m.f[3] = kVictim;
        m.f[336] = m.f[337] = 255;
        netMatch = NetMatch{};
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        PlayerObject &off = motPlayers[kOffender];
        off.id = kOffender;
        off.team = 0;
        off.squadSlot = kSlot;
        MatchPlayerRecord &rec = mtPlayerRecords[0][kSlot];
        rec = MatchPlayerRecord{};
        rec.cautions = c.cautionsBefore;
        rec.onPitch = 1;
        matchState.setPieceFlag = c.direct ? 0 : 1;
        ASSERT_EQ(receive(m), 0) << int(c.kind);
        EXPECT_EQ(rec.cautions, c.cautions) << int(c.kind);
        EXPECT_EQ(rec.sentOff, c.sentOff) << int(c.kind);
        EXPECT_EQ(rec.onPitch, c.onPitch) << int(c.kind);
        EXPECT_EQ(matchState.setPieceFlag, c.direct) << int(c.kind) << " " << int(c.restart);
    }
}

// The foul restart reaches a client in play, or after a throw-in, corner or
// goal kick (back in play first); the offside restart only in play.
TEST_F(WireRecv, FoulAndOffsideRestartPhases)
{
    struct Case {
        uint16_t type;
        uint8_t  phase;
        bool     taken;
        uint8_t  after;
    };
    const Case cases[] = {
        {NET_MSG_FOUL_RESTART, MT_PHASE_IN_PLAY, true, MT_PHASE_IN_PLAY},
        {NET_MSG_FOUL_RESTART, MT_PHASE_CORNER, true, MT_PHASE_IN_PLAY},
        {NET_MSG_FOUL_RESTART, MT_PHASE_GOAL_KICK, true, MT_PHASE_IN_PLAY},
        {NET_MSG_FOUL_RESTART, MT_PHASE_FREE_KICK, false, MT_PHASE_FREE_KICK},
        {NET_MSG_FOUL_RESTART, MT_PHASE_GOAL, false, MT_PHASE_GOAL},
        {NET_MSG_OFFSIDE_RESTART, MT_PHASE_IN_PLAY, true, MT_PHASE_OFFSIDE},
        {NET_MSG_OFFSIDE_RESTART, MT_PHASE_THROW_IN, false, MT_PHASE_THROW_IN},
    };
    for (const Case &c : cases) {
        NetMsg m = blank(c.type);
        int32_t slots = c.type == NET_MSG_FOUL_RESTART ? 336 : 13;
        m.f[slots] = m.f[slots + 1] = 255;
        if (c.type == NET_MSG_FOUL_RESTART)
            m.f[6] = 0x0777;   // first generator
        netMatch = NetMatch{};
        mtPhaseSet(MT_LEVEL_PHASE, c.phase);
        netMatch.sync.localPhase = c.phase;
        EXPECT_EQ(receive(m), c.taken ? 0 : -1) << c.type << " " << int(c.phase);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.after) << c.type << " " << int(c.phase);
        if (c.type == NET_MSG_FOUL_RESTART) {
            EXPECT_EQ(netMatch.sync.genState[0], c.taken ? 0x0777 : 0) << int(c.phase);
        }
    }
}
