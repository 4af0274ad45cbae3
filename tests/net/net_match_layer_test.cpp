// The network match layer: its reset, the event words and their order, the
// shared generators, the countdowns, restart requests, the client's speed
// factor and the remote pad orientation.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/present/fade.h"
#include "prg/motion/actor.h"
#include "prg/match/services/svc_net.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_match_wire.h"
#include "prg/net/net_session.h"
#include "tests/net/net_pair.h"

namespace {

uint32_t g_clockMs = 0;
uint32_t testClock() { return g_clockMs; }
int32_t g_applied = 0;
NetMsg g_sent{};
int32_t g_sends = 0;
void captureSend(uint16_t, uint8_t, const NetMsg *m)
{
    g_sent = *m;
    g_sends++;
}
int32_t applyRecorder(int32_t kind)
{
    g_applied = kind;
    return 0;
}

class Layer : public ::testing::Test {
protected:
    void SetUp() override
    {
        pair.start();
        gameSettings.frameRate = 60;
        gameSettings.matchFrame = 0;
        netLayerHooksReset();
        g_netLayerHooks.nowMs = testClock;
        g_netLayerHooks.restartApply = applyRecorder;
        g_clockMs = 1000;
        g_applied = 0;
        asHost();
    }
    void TearDown() override
    {
        netLayerHooksReset();
        netSessionStepsReset();
        std::memset(&netMatch.sync, 0, sizeof netMatch.sync);
    }
    void asHost() { role(pair.host.get()); }
    void asClient() { role(pair.client.get()); }
    void role(NetStation *s)
    {
        pair.use(s);
        netSyncReset(0);
    }
    static uint32_t &word(int32_t peer, int32_t w) { return netLayer.events[peer - 1][w]; }
    NetPair pair;
};

TEST_F(Layer, ResetSetsMasksStopFlagAndSubBlocks)
{
    for (bool host : {true, false}) {
        host ? asHost() : asClient();
        int32_t own = host ? 1 : 2, other = 3 - own;
        EXPECT_EQ(word(own, NET_EV_PERMITTED), 0x37FFFu);
        EXPECT_EQ(word(other, NET_EV_PERMITTED), 196u);
        EXPECT_EQ(netMatch.sync.netPaused, 1);
        EXPECT_EQ(netMatch.sync.genState[0], 0);
        EXPECT_EQ(netMatch.sync.genState[1], 0);
        EXPECT_EQ(netLayer.recv.length, 5);
        EXPECT_EQ(netLayer.play.length, 8);
        EXPECT_EQ(netLayer.results.length, 7);
    }
    // A partial reset keeps the sub-blocks whose bits are set.
    netLayer.recv.sync = 4;
    netLayer.play.shotWait = 1;
    netLayer.results.played = 2;
    netMatch.sync.genState[0] = 77;
    netSyncReset(2);
    EXPECT_EQ(netLayer.recv.sync, 0);
    EXPECT_EQ(netLayer.play.shotWait, 1);
    EXPECT_EQ(netLayer.results.played, 0);
    EXPECT_EQ(netLayer.results.length, 7);
    EXPECT_EQ(netMatch.sync.genState[0], 0);
}

TEST_F(Layer, RepeatedModeRequestKeepsTheFirstTable)
{
    mtNetInputModeRequest(1);
    uint8_t first[NET_SLOTS];
    std::memcpy(first, netMatch.sync.slots, sizeof first);
    netMatch.sync.slots[3] = NS_PK_STATE;   // a mark of the table the repeat must not rebuild
    mtNetInputModeRequest(1);
    EXPECT_EQ(netMatch.sync.slots[3], NS_PK_STATE);
    EXPECT_EQ(netMatch.sync.inputMode, 1);
    EXPECT_EQ(std::memcmp(first, netMatch.sync.slots, 3), 0);
}

TEST_F(Layer, EventFlagsRefuseOutOfRangeAndKeepPendingBits)
{
    EXPECT_EQ(netEventFlagSet(0, 1, 31, 0), 0);
    EXPECT_EQ(netEventFlagSet(0, 3, 2, 0), 0);
    EXPECT_EQ(netEventFlagTest(1, 31, 0), 0);
    EXPECT_EQ(netEventFlagSet(0, 1, 5, 0), 1);
    EXPECT_EQ(netEventFlagSet(0, 1, 5, 0), 0);   // already pending
    EXPECT_EQ(netEventFlagSet(1, 1, 5, 0), 0);   // one force is not enough
    EXPECT_EQ(netEventFlagSet(1, 1, 5, 1), 1);
    // Bit 15 is not permitted for the own id: pending but never reported.
    EXPECT_EQ(netEventFlagSet(0, 1, 15, 0), 1);
    EXPECT_EQ(netEventFlagTest(1, 15, 0), 0);
    EXPECT_EQ(netEventFlagTest(1, 5, 1), 1);
    EXPECT_EQ(netEventFlagTest(1, 5, 0), 0);
    netEventFlagSet(0, 1, 16, 0);
    netEventFlagSet(0, 1, 3, 0);
    netEventClear(0, 1);
    EXPECT_EQ(word(1, NET_EV_PENDING), 1u << 16);
    netEventClear(1, 1);
    EXPECT_EQ(word(1, NET_EV_PENDING), 0u);
}

TEST_F(Layer, NewestConnectionEventIsHandledFirst)
{
    netEventRaise(1, 16, 0);
    netEventRaise(1, 17, 0);
    netEventRaise(1, 2, 0);   // low bits wait behind the high ones
    netSessionEventStep();
    EXPECT_TRUE(netSession()->flags & NET_SF_END_LEAVE);
    EXPECT_FALSE(netSession()->flags & NET_SF_END_LOST);
    EXPECT_TRUE(word(1, NET_EV_PENDING) & (1u << 2));
    netSessionEventStep();
    EXPECT_TRUE(netSession()->flags & NET_SF_END_LOST);
    netSessionEventStep();
    EXPECT_EQ(word(1, NET_EV_PENDING), 0u);
    EXPECT_EQ(word(1, NET_EV_UNHANDLED), 0u);
}

// The loss waits for the loads; a synchronised restart (the mark a
// stoppage leaves until the next kick-off) does not hold it, since a gone
// peer never lets that restart end.
TEST_F(Layer, ConnectionEventWaitsForTheLoadsButNotForASynchronisedRestart)
{
    g_netSessionSteps.loadsIdle = [] { return int32_t(0); };
    netMatch.sync.syncFlags = 0x10;
    netSignalDisconnect();
    EXPECT_EQ(netMatch.sync.inputMode, 0);
    netSessionEventStep();
    EXPECT_FALSE(netSession()->flags & NET_SF_END_LOST);
    EXPECT_TRUE(netEventFlagTest(1, 16, 0));
    g_netSessionSteps.loadsIdle = nullptr;
    netSessionEventStep();
    EXPECT_TRUE(netSession()->flags & NET_SF_END_LOST);
    netMatch.sync.syncFlags = 0;
}

TEST_F(Layer, KeptLowBitStaysPendingButLeavesTheUnhandledWord)
{
    netEventRaise(1, 9, 0);   // kept
    netEventRaise(1, 4, 0);   // consumed
    netSessionEventStep();
    EXPECT_TRUE(netEventFlagTest(1, 9, 0));
    EXPECT_FALSE(netEventFlagTest(1, 4, 0));
    EXPECT_EQ(word(1, NET_EV_UNHANDLED), 0u);
    EXPECT_EQ(netLayer.readyWanted, 1);
}

TEST_F(Layer, CountdownsByPhaseAndFrameRate)
{
    struct Case {
        uint8_t rate;
        int32_t phase, seconds, frames;
    };
    const Case cases[] = {
        {60, MT_PHASE_KICKOFF, 10, 600},    {50, MT_PHASE_KICKOFF, 10, 500},
        {60, MT_PHASE_FREE_KICK, 30, 1800}, {50, MT_PHASE_FREE_KICK, 30, 1500},
        {60, MT_PHASE_CORNER, 20, 1200},    {60, MT_PHASE_PENALTY, 15, 900},
        {50, MT_PHASE_SHOOTOUT, 15, 750},   {60, MT_PHASE_GOAL, 0, 77},
    };
    for (const Case &c : cases) {
        gameSettings.frameRate = c.rate;
        netMatch.sync.waitCounter = 77;
        EXPECT_EQ(netCountdownStart(c.phase), c.seconds) << int(c.phase);
        EXPECT_EQ(netMatch.sync.waitCounter, c.frames) << int(c.phase);
    }
}

TEST_F(Layer, RestartEventsRaiseTheCounterBelowFiveAndAHalfSeconds)
{
    struct Case {
        uint8_t  rate;
        uint16_t countdown;
        bool     counter;
    };
    for (const Case &c : {Case{60, 330, false}, Case{60, 329, true}, Case{50, 275, false}, Case{50, 274, true}}) {
        asHost();
        gameSettings.frameRate = c.rate;
        netMatch.sync.waitCounter = c.countdown;
        netRestartEvents();
        EXPECT_TRUE(netEventFlagTest(1, 10, 0));
        EXPECT_FALSE(netEventFlagTest(1, 13, 0));   // only once event 10 is pending
        netRestartEvents();
        EXPECT_EQ(netEventFlagTest(1, 13, 0), c.counter) << c.countdown;
    }
}

TEST_F(Layer, SharedGeneratorsCatchUpAfterARebase)
{
    NetMatchSync &s = netMatch.sync;
    s.genState[0] = 0;
    s.genBase[0] = 1;
    EXPECT_EQ(netSyncRandom(), 12889);
    uint16_t x = 500;
    s.genState[0] = s.genBase[0] = x;
    s.genDraws[0] = 3;
    for (int i = 0; i < 4; i++)
        x = uint16_t((uint32_t(x) * 4999u + 12889u) & 0xFFFFu);
    EXPECT_EQ(netSyncRandom(), x);
    EXPECT_EQ(netSyncRandomBelow(0), 0);
    EXPECT_EQ(netSyncRandom2Below(0), 0);
    netSyncSeed(1234, 4321);
    EXPECT_EQ(s.genState[0], 1234);
    EXPECT_EQ(s.genBase[1], 4321);
    EXPECT_EQ(s.genDraws[0], 0);
    EXPECT_LT(netSyncRandom2Below(7), 7);
}

TEST_F(Layer, HaltAndResumeAroundPhaseChanges)
{
    // Host: throw-ins go on without a halt, a foul halts.
    netMatch.sync.netPaused = 0;
    netPhaseSet(MT_PHASE_THROW_IN);
    EXPECT_EQ(netMatch.sync.netPaused, 0);
    EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_THROW_IN);
    netPhaseSet(MT_PHASE_FOUL);
    EXPECT_EQ(netMatch.sync.netPaused, 1);
    EXPECT_EQ(netMatch.sync.inputMode, 2);
    EXPECT_TRUE(netEventFlagTest(1, 9, 0));
    netPhaseSet(MT_PHASE_IN_PLAY);
    EXPECT_EQ(netMatch.sync.netPaused, 0);
    EXPECT_EQ(netMatch.sync.inputMode, 1);
    // Client: play resumes through netResume.
    asClient();
    netLayer.readyWanted = 1;
    netPhaseSet(MT_PHASE_IN_PLAY);
    EXPECT_EQ(netMatch.sync.netPaused, 0);
    EXPECT_TRUE(netEventFlagTest(2, 2, 0));
    EXPECT_EQ(netLayer.readyWanted, 0);
    netPhaseSet(MT_PHASE_GOAL);
    EXPECT_EQ(netMatch.sync.netPaused, 1);
}

TEST_F(Layer, RestartRequestsAreRecordedOnceAndAcknowledgedByEveryStation)
{
    EXPECT_EQ(netRestartRequest(0), -1);
    EXPECT_EQ(netRestartRequest(11), -1);
    netLayer.requestSerial[1] = 5;   // the client has not caught up with the last serial
    EXPECT_EQ(netRestartRequest(4), -1);
    netLayer.requestSerial[1] = 0;
    EXPECT_EQ(netRestartRequest(4), 0);
    EXPECT_EQ(netRestartRequest(2), -1);
    EXPECT_EQ(netSendRestartRequest(), 0);
    EXPECT_EQ(netLayer.requestSerial[0], 1);
    EXPECT_EQ(netSendRestartRequest(), 0);
    EXPECT_EQ(netLayer.requestSerial[0], 1);   // built once
    EXPECT_TRUE(netEventFlagTest(1, 12, 0));
    EXPECT_EQ(netRestartAck(2), -1);
    EXPECT_EQ(netRestartAck(4), 0);
    EXPECT_EQ(netLayer.requestAck[0], 4 | NET_REQ_ACKED);
    EXPECT_EQ(netRestartAck(4), -1);
    EXPECT_EQ(netAllAcknowledged(), 0);
    netLayer.requestAck[1] = 4 | NET_REQ_ACKED;
    EXPECT_EQ(netAllAcknowledged(), 1);
    EXPECT_EQ(netLayer.eventArg[0][12], 2);   // the acknowledgement's event replaces the send's
}

TEST_F(Layer, AcknowledgedRequestEndsThroughTheKeptRecordingEvent)
{
    netMatch.sync.localPhase = MT_PHASE_THROW_IN;
    ASSERT_EQ(netRestartRequest(NET_REQ_PAUSE), 0);
    ASSERT_EQ(netSendRestartRequest(), 0);
    netLayer.readyWanted = 1;
    netSessionEventStep();   // argument 1: kept pending, offered once
    EXPECT_EQ(netLayer.readyWanted, 0);
    EXPECT_TRUE(netEventFlagTest(1, 12, 0));
    EXPECT_EQ(word(1, NET_EV_UNHANDLED) & (1u << 12), 0u);
    netRestartAck(NET_REQ_PAUSE);
    netLayer.requestSerial[1] = netLayer.requestSerial[0];   // the client's sync words
    netLayer.requestAck[1] = NET_REQ_PAUSE | NET_REQ_ACKED;
    netLayerFrameEnd();
    netSessionEventStep();   // argument 2: the request is over
    EXPECT_EQ(netLayer.requestKind[0], NET_REQ_NONE);
    EXPECT_EQ(netLayer.readyWanted, 1);
    EXPECT_FALSE(netEventFlagTest(1, 12, 0));
    EXPECT_EQ(netRestartRequest(NET_REQ_EXTRA), 0);   // the next one may follow
}

TEST_F(Layer, ClientTakesNewerRequestsOnly)
{
    asClient();
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    netMatch.sync.localPhase = MT_PHASE_IN_PLAY;
    EXPECT_EQ(netRestartRequestReceive(0, 7), 0);   // not newer than none
    EXPECT_EQ(netRestartRequestReceive(3, 7), 1);
    EXPECT_EQ(g_applied, 7);
    EXPECT_EQ(netLayer.requestAck[1], 7 | NET_REQ_ACKED);
    EXPECT_TRUE(netEventFlagTest(2, 12, 0));
    netRestartClear();
    EXPECT_EQ(netRestartRequestReceive(2, 8), 0);   // older serial
    EXPECT_EQ(netRestartRequestReceive(4, 11), 0);  // kind out of range
    // A pause request in a throw-in waits for the restart steps.
    netMatch.sync.localPhase = MT_PHASE_THROW_IN;
    EXPECT_EQ(netRestartRequestReceive(4, NET_REQ_PAUSE), 1);
    EXPECT_EQ(netLayer.requestAck[1], NET_REQ_PAUSE);
    EXPECT_TRUE(netEventFlagTest(2, 6, 0));
}

TEST_F(Layer, RestartTakerIsHeldUntilTheRestartIsReleased)
{
    PlayerObject taker{};
    netMatch.sync.localPhase = MT_PHASE_THROW_IN;
    EXPECT_EQ(netRestartForceInput(&taker), 2);   // event 10 not yet pending
    netEventRaise(1, 10, 0);
    netSessionEventStep();   // offered once: no unhandled event remains
    netMatch.sync.waitCounter = 0;
    netMatch.sync.localPhase = MT_PHASE_THROW_IN;
    struct Case {
        uint8_t  phase;
        uint32_t frame, pressed;
    };
    const Case cases[] = {
        {MT_PHASE_THROW_IN, 1, 32}, {MT_PHASE_THROW_IN, 2, 16}, {MT_PHASE_GOAL_KICK, 1, 16},
        {MT_PHASE_GOAL_KICK, 2, 32}, {MT_PHASE_PENALTY, 2, 64}, {MT_PHASE_KICKOFF, 2, 32},
        {MT_PHASE_GOAL, 1, 0},
    };
    for (const Case &c : cases) {
        taker.inputPressed = 0;
        netMatch.sync.localPhase = c.phase;
        gameSettings.matchFrame = c.frame;
        EXPECT_EQ(netRestartForceInput(&taker), 1);
        EXPECT_EQ(taker.inputPressed, c.pressed) << int(c.phase) << " " << c.frame;
    }
    netEventRaise(1, 5, 0);   // an event not yet handled holds the taker too
    EXPECT_EQ(netRestartForceInput(&taker), 2);
    netSessionEventStep();
    netRestartRequest(4);
    EXPECT_EQ(netRestartForceInput(&taker), 2);
}

TEST_F(Layer, ClientSpeedFactorFollowsTheHostRate)
{
    asClient();
    netLayer.hostMeasuredRate = 60.0f;
    for (int i = 0; i < 120; i++) {
        g_clockMs += 20;   // 50 frames a second
        netLayerFrame();
    }
    EXPECT_NEAR(netLayer.ownMeasuredRate, 50.0f, 0.01f);
    EXPECT_NEAR(netSpeedFactor(), 50.0f / 60.0f, 0.01f);
    // No time passed: no sample, the rate stands.
    netMeasureFrameRate(1);
    EXPECT_NEAR(netMeasureFrameRate(1), 50.0f, 0.01f);
    asHost();
    EXPECT_EQ(netSpeedFactor(), 1.0f);
}

TEST_F(Layer, NearlyFullRateCountsAsTheFrameRate)
{
    struct Case {
        int32_t frames;
        uint32_t ms;
        float rate;
    };
    // 59.3 stays, 59.5 is above 0.99 of 60 and counts as 60, as 60.6 does.
    for (const Case &c : {Case{50, 842, 59.3f}, Case{50, 840, 60.0f}, Case{2, 33, 60.0f}, Case{1, 20, 50.0f}}) {
        netSyncReset(0);
        netMeasureFrameRate(1);   // the first call only starts the clock
        for (int i = 0; i < NET_RATE_SAMPLES; i++) {
            g_clockMs += c.ms;
            netMeasureFrameRate(c.frames);
        }
        EXPECT_NEAR(netLayer.ownMeasuredRate, c.rate, 0.001f) << c.frames << "/" << c.ms;
    }
}

TEST_F(Layer, RemoteOrientationFromBothCameraKinds)
{
    asClient();
    struct Case {
        uint8_t own, host, orientation;
    };
    for (const Case &c : {Case{10, 3, 2}, Case{3, 10, 1}, Case{10, 10, 0}, Case{3, 3, 0}}) {
        netSession()->ownCameraKind = c.own;
        netSetPeerCameraKind(c.host);
        EXPECT_EQ(netLayer.orientation, c.orientation) << int(c.own) << "/" << int(c.host);
    }
    netSetPeerCameraKind(13);
    EXPECT_EQ(netLayer.peerCameraKind, 3);
}

TEST_F(Layer, RestartOrientationOfCornersAndFreeKicks)
{
    asClient();
    netSession()->ownCameraKind = 3;
    netSetPeerCameraKind(3);   // ownClass 0
    netRestartOrientation(1, 4, 10000.0f, -500.0f, 0);
    EXPECT_EQ(netLayer.orientation, 0);
    EXPECT_EQ(netLayer.restartOrientation, 3);
    netRestartOrientation(0, 4, 10000.0f, -500.0f, 0);
    EXPECT_EQ(netLayer.orientation, 3);
    netRestartOrientation(0, 4, 10000.0f, 500.0f, 0);
    EXPECT_EQ(netLayer.orientation, 0);
    // A free kick near the goal reads as a corner, a far one as a goal kick.
    netRestartOrientation(0, 2, -9300.0f, -1.0f, 1);
    EXPECT_EQ(netLayer.orientation, 3);
    netRestartOrientation(0, 2, 100.0f, -1.0f, 1);
    EXPECT_EQ(netLayer.orientation, 2);
    // The near zone starts at 9241 along the pitch.
    netRestartOrientation(0, 2, 9241.0f, -1.0f, 0);
    EXPECT_EQ(netLayer.orientation, 3);
    netRestartOrientation(0, 2, 9240.0f, -1.0f, 0);
    EXPECT_EQ(netLayer.orientation, 1);
    netRestartOrientation(0, 9, 100.0f, -1.0f, 0);
    EXPECT_EQ(netLayer.restartOrientation, 2);
    EXPECT_EQ(netLayer.orientation, 1);
    asHost();
    netRestartOrientation(0, 4, 10000.0f, -500.0f, 0);
    EXPECT_EQ(netLayer.restartOrientation, 0);
}

TEST_F(Layer, ResultsAndGoalMouth)
{
    netRecordResult(2, 0);
    netRecordResult(-1, 1);
    netRecordResult(0, 1);
    const NetLayerResults &r = netLayer.results;
    EXPECT_EQ(r.played, 3);
    EXPECT_EQ(r.outcome, 5);
    EXPECT_EQ(r.ownWins, 1);
    EXPECT_EQ(r.peerWins, 1);
    EXPECT_EQ(r.draws, 1);
    EXPECT_EQ(netGoalMouthTest(13465.0f, -624.0f, 939.0f), 1);
    EXPECT_EQ(netGoalMouthTest(-13500.0f, -10.0f, -900.0f), 1);
    EXPECT_EQ(netGoalMouthTest(13464.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(netGoalMouthTest(13500.0f, 0.0f, 940.0f), 0);
    // Each result's outcome: a win, a loss, each with the statistics mark.
    struct Case {
        int32_t value, marked;
        uint8_t outcome;
    };
    for (const Case &c : {Case{1, 0, 1}, Case{1, 1, 2}, Case{-3, 0, 3}, Case{-3, 1, 4}, Case{0, 0, 5}}) {
        netRecordResult(c.value, c.marked);
        EXPECT_EQ(r.outcome, c.outcome) << c.value << "/" << c.marked;
    }
}

// A running ratio that leaves 0.83-1.2 starts again from the new ratio:
// the factor then jumps to it; inside the band it moves by the mean.
TEST_F(Layer, SpeedRatioLeavingItsBandStartsAgainFromTheNewRatio)
{
    asClient();
    netLayer.hostMeasuredRate = 60.0f;
    struct Case {
        float factor;   // the running mean and factor before
        float own;      // this frame's own rate
        float after;
    };
    // 0.85 with 0.43 gives a mean of 0.815, 1.15 with 1.87 one of 1.21:
    // both outside, so both start again; 0.9 with 0.84 stays inside.
    for (const Case &c : {Case{0.85f, 25.8f, 0.43f}, Case{1.15f, 112.2f, 1.87f}, Case{0.9f, 50.4f, 0.9f}}) {
        netLayer.ratioSum = float(NET_RATIO_SAMPLES) * c.factor;
        netLayer.speedFactor = c.factor;
        netLayer.speedFrames = 0;
        netSpeedAdapt(c.own);
        EXPECT_NEAR(netSpeedFactor(), c.after, 0.001f) << c.factor << "/" << c.own;
    }
}

TEST_F(Layer, PhaseChangeFrameHaltsOrMarksTheRestart)
{
    struct Case {
        uint8_t phase;
        bool    halts;
        uint8_t syncBits;
    };
    const Case cases[] = {
        {MT_PHASE_KICKOFF, true, 0}, {MT_PHASE_PENALTY, true, 0},   {MT_PHASE_THROW_IN, false, 0x10},
        {MT_PHASE_FOUL, false, 0x10}, {MT_PHASE_FREE_KICK, false, 0}, {MT_PHASE_PERIOD_END, true, 0},
    };
    for (const Case &c : cases) {
        asHost();
        netMatch.sync.netPaused = 0;
        netLayer.play.shotWait = 1;
        netMatch.sync.localPhase = c.phase;
        netMatch.sync.phaseChanged = 1;
        netPhaseFrameStep();
        EXPECT_EQ(netMatch.sync.netPaused, c.halts ? 1 : 0) << int(c.phase);
        EXPECT_EQ(netMatch.sync.syncFlags & 0x10, c.syncBits) << int(c.phase);
        if (c.phase == MT_PHASE_THROW_IN) {
            EXPECT_EQ(netLayer.play.shotWait, 0);
        }
    }
    // The kick-off ends the stoppage's mark.
    asHost();
    netMatch.sync.syncFlags = 0x10;
    netMatch.sync.localPhase = MT_PHASE_KICKOFF;
    netMatch.sync.phaseChanged = 1;
    netPhaseFrameStep();
    EXPECT_EQ(netMatch.sync.syncFlags & 0x10, 0);
    // Without the synchronise bit the penalty phase holds the stop flag every frame.
    asHost();
    netMatch.sync.netPaused = 0;
    netMatch.sync.localPhase = MT_PHASE_PENALTY;
    netPhaseFrameStep();
    EXPECT_EQ(netMatch.sync.netPaused, 1);
}

TEST_F(Layer, PauseRequestHaltsOnlyWithACountLeft)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    matchState.kickerId = 3;   // side 0: station 1
    motPlayers[3].side = 0;
    netMatch.sync.netPaused = 0;
    netSession()->pauseCount[1] = 0;
    netRestartRequest(NET_REQ_PAUSE);
    netEventRaise(1, 6, 0);
    netSessionEventStep();
    EXPECT_EQ(netMatch.sync.netPaused, 0);
    EXPECT_EQ(netLayer.requestAck[0], NET_REQ_PAUSE | NET_REQ_ACKED);
    asHost();
    netSession()->pauseCount[1] = 2;
    netSession()->pauseBits = 0;
    netRestartRequest(NET_REQ_PAUSE);
    netEventRaise(1, 6, 0);
    netSessionEventStep();
    EXPECT_EQ(netMatch.sync.netPaused, 1);
    EXPECT_TRUE(netSession()->flags & NET_SF_PAUSED);
    EXPECT_EQ(netSession()->pauseBits, 1);
    netSession()->flags = 0;
    netSession()->pauseBits = 0;
    matchState.kickerId = 0;
}

TEST_F(Layer, FoulPauseOnlyInTheFoulPhase)
{
    matchState.injuredTeam = 1;
    netMatch.sync.localPhase = MT_PHASE_IN_PLAY;
    netEventRaise(1, 14, 1);
    netSessionEventStep();
    EXPECT_EQ(netLayer.pause, 0);
    EXPECT_FALSE(netEventFlagTest(1, 14, 0));
    netMatch.sync.localPhase = MT_PHASE_FOUL;
    netEventRaise(1, 14, 1);
    netSessionEventStep();
    EXPECT_EQ(netLayer.pause, 3);
    EXPECT_EQ(netSession()->pauseBits, 2);
    netSession()->flags = 0;
    netEventRaise(1, 14, 2);
    netSessionEventStep();
    EXPECT_EQ(netLayer.pause, 4);
    EXPECT_EQ(netLayer.eventArg[0][14], 0);
    netSession()->pauseBits = 0;
    matchState.injuredTeam = 0;
}

// The layer's own messages leave in the layouts the wire carries: the
// restart request and the host's actor snapshot at a period's end.
TEST_F(Layer, LayerMessagesPackOnTheWire)
{
    MtNetService svc{};
    svc.send = captureSend;
    mtNetServiceSet(&svc);
    uint8_t bytes[NET_MATCH_WIRE_MAX];
    netRestartRequest(NET_REQ_CLOCK);
    ASSERT_EQ(netSendRestartRequest(), 0);
    EXPECT_EQ(g_sent.type, NET_MSG_RESTART_REQUEST);
    EXPECT_EQ(netMatchMsgPack(&g_sent, bytes, sizeof bytes), 12);
    netMatch.sync.jobBuilt = 0;
    mtNetSlotRun(NS_ACTOR_SNAPSHOT);
    EXPECT_EQ(g_sent.type, NET_MSG_ACTOR_SYNC);
    EXPECT_EQ(netMatchMsgPack(&g_sent, bytes, sizeof bytes), 876);
    EXPECT_EQ(netMatch.sync.genState[0], uint16_t(g_sent.f[NET_AS_SEED]));
    EXPECT_LT(g_sent.f[NET_AS_SEED], 8191);
    mtNetServiceSet(nullptr);
}

}  // namespace

TEST_F(Layer, PhaseSetHaltsByRoleAndPhase)
{
    struct Case {
        bool    host;
        uint8_t phase;
        bool    halts;
    };
    const Case cases[] = {
        {true, MT_PHASE_THROW_IN, false},   {true, MT_PHASE_CORNER, false},    {true, MT_PHASE_GOAL, false},
        {true, MT_PHASE_GOAL_KICK, false},  {true, MT_PHASE_OFFSIDE, false},   {true, MT_PHASE_FREE_KICK, true},
        {true, MT_PHASE_KICKOFF, true},     {true, MT_PHASE_SHOOTOUT, true},   {false, MT_PHASE_GOAL, true},
        {false, MT_PHASE_THROW_IN, false},  {false, MT_PHASE_CORNER, false},   {false, MT_PHASE_GOAL_KICK, false},
        {false, MT_PHASE_OFFSIDE, false},   {false, MT_PHASE_FOUL, true},      {false, MT_PHASE_PENALTY, true},
    };
    for (const Case &c : cases) {
        c.host ? asHost() : asClient();
        netMatch.sync.netPaused = 0;
        netPhaseSet(c.phase);
        EXPECT_EQ(netMatch.sync.netPaused, c.halts ? 1 : 0) << c.host << " " << int(c.phase);
        EXPECT_EQ(netEventFlagTest(netOwnId(), 9, 0), c.halts ? 1 : 0) << c.host << " " << int(c.phase);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), c.phase);
    }
}

// The client's ready step clears its stop flag only on the phase's own step.
TEST_F(Layer, ReadyStepRunsOnlyOnThePhasesReadyStep)
{
    struct Case {
        uint8_t phase, step;
        bool    ready;
    };
    const Case cases[] = {
        {MT_PHASE_FREE_KICK, 1, true}, {MT_PHASE_FREE_KICK, 2, false}, {MT_PHASE_THROW_IN, 9, true},
        {MT_PHASE_CORNER, 9, true},    {MT_PHASE_CORNER, 8, false},    {MT_PHASE_PENALTY, 6, true},
        {MT_PHASE_PENALTY, 5, false},  {MT_PHASE_GOAL_KICK, 2, true},  {MT_PHASE_GOAL_KICK, 9, false},
    };
    for (const Case &c : cases) {
        asClient();
        netMatch.sync.syncFlags = 8;
        netMatch.sync.localPhase = c.phase;
        netMatch.sync.localStep = c.step;
        netPhaseFrameStep();
        EXPECT_EQ(netMatch.sync.netPaused, c.ready ? 0 : 1) << int(c.phase) << " " << int(c.step);
    }
}

TEST_F(Layer, HalfwayCheckHoldsTheReadyEventUntilTwentyEightSeconds)
{
    struct Case {
        uint8_t  phase, pause;
        uint16_t countdown;
        int32_t  held;
        uint8_t  pauseAfter;
    };
    const Case cases[] = {
        {MT_PHASE_FREE_KICK, 3, 1680, 1, 3}, {MT_PHASE_FREE_KICK, 3, 1679, 1, 1}, {MT_PHASE_PENALTY, 4, 0, 1, 0},
        {MT_PHASE_THROW_IN, 3, 0, 0, 3},     {MT_PHASE_FREE_KICK, 1, 0, 0, 1},
    };
    mtFadeReset();   // a resume of an earlier test may have left its fade running
    for (const Case &c : cases) {
        asClient();
        netMatch.sync.localPhase = c.phase;
        netMatch.sync.waitCounter = c.countdown;
        netLayer.pause = c.pause;
        netReadyEvent();
        EXPECT_EQ(netEventFlagTest(2, 8, 0), c.held ? 0 : 1) << int(c.phase) << " " << c.countdown;
        EXPECT_EQ(netLayer.pause, c.pauseAfter) << int(c.phase) << " " << c.countdown;
    }
    // The host waits for the client's ready schedule (mark 3 or 5).
    asHost();
    netMatch.sync.localPhase = MT_PHASE_THROW_IN;
    netLayer.peerMark[1] = 1;
    netReadyEvent();
    EXPECT_FALSE(netEventFlagTest(1, 8, 0));
    netLayer.peerMark[1] = 5;
    netReadyEvent();
    EXPECT_TRUE(netEventFlagTest(1, 8, 0));
}

TEST_F(Layer, RestartDecisionFromTheTakersControlWord)
{
    matchState.kickerId = 3;
    motPlayers[3].side = 0;
    netSession()->pauseCount[1] = 1;
    struct Case {
        uint8_t  phase;
        uint32_t word;
        uint16_t countdown;
        uint8_t  shotWait;
        uint16_t kind;
    };
    const Case cases[] = {
        {MT_PHASE_THROW_IN, 0x10000u, 330, 0, NET_REQ_PAUSE},  {MT_PHASE_THROW_IN, 0x10000u, 329, 0, NET_REQ_NONE},
        {MT_PHASE_GOAL_KICK, 0x10000u, 600, 0, NET_REQ_NONE},  {MT_PHASE_IN_PLAY, 0x10000u, 600, 0, NET_REQ_NONE},
        {MT_PHASE_FREE_KICK, 0x10000u, 600, 1, NET_REQ_SHOT},  {MT_PHASE_FREE_KICK, 0x2000000u, 600, 2, NET_REQ_NONE},
        {MT_PHASE_THROW_IN, 0, 600, 0, NET_REQ_NONE},          {MT_PHASE_FREE_KICK, 0x800000u, 600, 0, NET_REQ_NONE},
    };
    for (const Case &c : cases) {
        asHost();
        mtPhaseSet(MT_LEVEL_STEP, 0);
        netMatch.sync.localPhase = c.phase;
        netMatch.sync.waitCounter = c.countdown;
        netLayer.play.shotWait = c.shotWait;
        motPlayers[3].inputPressed = c.word;
        EXPECT_EQ(netRestartDecide(), 0);
        EXPECT_EQ(netLayer.requestKind[0], c.kind) << int(c.phase) << " " << c.word;
        EXPECT_EQ(netEventFlagTest(1, 6, 0), c.kind == NET_REQ_PAUSE ? 1 : 0) << int(c.phase);
        EXPECT_EQ(mtPhaseGet(MT_LEVEL_STEP), c.kind == NET_REQ_SHOT ? 9 : 0) << int(c.phase);
    }
    EXPECT_EQ(netLayer.play.shotWait, 1);   // the last case toggled it from 0
    motPlayers[3].inputPressed = 0;
    matchState.kickerId = 0;
}

// What each handled low event leaves pending of the own id's other bits
// (bit 18 is not permitted for the own id: pending, never offered).
TEST_F(Layer, LowEventsClearTheBitsTheyOwn)
{
    struct Case {
        int32_t  bit;
        uint32_t before, after;
        int32_t  countdown;   // -1: untouched
    };
    const Case cases[] = {
        {2, (1u << 18) | (1u << 5), 1u << 18, -1},
        {9, (1u << 10) | (1u << 11), 1u << 9, -1},
        {10, 1u << 9, 1u << 10, 15 * 60},
        {3, 0, 0, 60 * 60},
    };
    for (const Case &c : cases) {
        asHost();
        netMatch.sync.localPhase = MT_PHASE_THROW_IN;
        netMatch.sync.waitCounter = 7;
        word(1, NET_EV_PENDING) = c.before;
        netEventRaise(1, c.bit, 0);
        netSessionEventStep();
        EXPECT_EQ(word(1, NET_EV_PENDING), c.after) << c.bit;
        EXPECT_EQ(netMatch.sync.waitCounter, c.countdown < 0 ? 7 : c.countdown) << c.bit;
    }
}

TEST_F(Layer, SubstitutionRequestKeepsTheReadyState)
{
    netMatch.sync.localPhase = MT_PHASE_IN_PLAY;
    ASSERT_EQ(netRestartRequest(7), 0);
    ASSERT_EQ(netSendRestartRequest(), 0);
    netLayer.readyWanted = 1;
    netSessionEventStep();
    EXPECT_EQ(netLayer.readyWanted, 1);
}

// A large change of the rate ratio reaches the speed factor at once, a small
// one only after half a second of frames.
TEST_F(Layer, SpeedFactorJumpsAtOnceOrEveryHalfSecond)
{
    asClient();
    netLayer.hostMeasuredRate = 60.0f;
    netSpeedAdapt(50.0f);
    float first = netSpeedFactor();
    EXPECT_NEAR(first, 50.0f / 60.0f, 0.001f);
    for (int i = 1; i < 30; i++)
        netSpeedAdapt(54.0f);
    EXPECT_EQ(netSpeedFactor(), first);
    netSpeedAdapt(54.0f);
    EXPECT_GT(netSpeedFactor(), first);
}

// A client's acknowledged request ends as the host's does, so that the
// host's next request is taken.
TEST_F(Layer, ClientEndsItsAcknowledgedRequestAndTakesTheNext)
{
    asClient();
    netMatch.sync.localPhase = MT_PHASE_IN_PLAY;
    ASSERT_EQ(netRestartRequestReceive(1, 7), 1);   // applied and acknowledged at once
    EXPECT_EQ(netAllAcknowledged(), 1);
    EXPECT_EQ(netLayer.eventArg[1][12], 1);         // the recording's event is offered first
    netSessionEventStep();
    netAllAcknowledged();
    netSessionEventStep();
    EXPECT_EQ(netLayer.requestKind[1], NET_REQ_NONE);
    EXPECT_EQ(netLayer.requestAck[1], 7 | NET_REQ_ACKED);   // the sync message still shows it
    EXPECT_EQ(netRestartRequestReceive(2, 8), 1);
    EXPECT_EQ(netLayer.requestKind[1], 8);
}

// The host clears the client's ready flag when it announces a restart and
// takes no controller report from a peer that is not ready.  At the
// restart's ready step the client says it is ready again while it is asked
// to, every fifteenth frame, so its player can take the set piece; it says
// nothing when not asked or when the host has marked it already.
TEST_F(Layer, ClientNotMarkedReadySaysSoAtTheRestartReadyStep)
{
    for (NetStation *s : {pair.host.get(), pair.client.get()}) {
        pair.use(s);
        netSetReceiveCallback(qvMultiplayExecMain);
    }
    struct Case {
        uint32_t frame;
        uint8_t wanted;
        bool readyAfter;
    };
    const Case cases[] = {{30, 1, true}, {31, 1, false}, {30, 0, false}};
    for (const Case &c : cases) {
        asHost();
        netReadyReset();
        pair.frames(1);
        ASSERT_EQ(netPeerReadyById(2), nullptr);
        asClient();
        netReadyReset();
        netLayer.readyWanted = c.wanted;
        gameSettings.matchFrame = c.frame;
        netRestartReady();
        pair.frames(2);
        asHost();
        EXPECT_EQ(netPeerReadyById(2) != nullptr, c.readyAfter) << c.frame << " " << int(c.wanted);
    }
}

// While a peer is not ready the host sends the peer list again on the
// match frames whose bits 0, 2 and 4 are all clear, and on no other; and
// only while readiness is wanted.
TEST_F(Layer, HostResendsThePeerListOnFramesWithBitsZeroTwoAndFourClear)
{
    struct Case {
        uint32_t frame;
        bool sent;
        uint8_t wanted = 1;
    };
    const Case cases[] = {{0, true}, {2, true}, {8, true}, {10, true}, {1, false},
                          {4, false}, {16, false}, {15, false}, {30, false}, {0, false, 0}};
    for (const Case &c : cases) {
        asHost();
        netReadyReset();
        ASSERT_FALSE(netAllPeersReady());
        netLayer.readyWanted = c.wanted;
        gameSettings.matchFrame = c.frame;
        platFakeNetClearSent(pair.net);
        netRestartReady();
        EXPECT_EQ(platFakeNetSent(pair.net).size(), c.sent ? 1u : 0u) << c.frame << " " << int(c.wanted);
    }
}
