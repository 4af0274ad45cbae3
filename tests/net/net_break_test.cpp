// A break of a network match, seen from the client of two stations on the
// in-memory network: the link holds through it; a connection lost in a
// break between periods ends the match once the break has closed; one lost
// in the end-of-match menu is held until the menu's choice is made.  (The
// match layer's record is one in the process, so only the client runs the
// session; the host keeps the link with its transport.)
#include <gtest/gtest.h>

#include <cstring>

#include "prg/match/netplay/net_sync.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_session.h"
#include "prg/net/net_session_state.h"
#include "tests/net/net_pair.h"

namespace {

int32_t g_breakUp = 0, g_resultAllowed = 0;
int32_t g_exit = 0, g_endWindows = 0, g_frontEnd = 0, g_sessionEndedFirst = 0;

int32_t breakAsked() { return g_breakUp; }
int32_t resultAllowed() { return g_resultAllowed; }
int32_t matchExit() { return g_exit; }
void matchExitSet(int32_t v) { g_exit = v; }
int32_t endWindow() { return ++g_endWindows >= 3; }
void frontEnd() { g_frontEnd++; }
// The break's callback as the break keeps it: the session ended first,
// and it holds the end while the break is still asked for.
int32_t breakCallback()
{
    g_sessionEndedFirst = 1;
    return g_breakUp ? 0 : 1;
}

constexpr int32_t kSecond = 1000 / int32_t(kFrameMs);

class NetBreak : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_breakUp = 1;
        g_resultAllowed = 0;
        g_exit = g_endWindows = g_frontEnd = g_sessionEndedFirst = 0;
        netSessionServicesReset();
        netSessionStepsReset();
        netLayerHooksReset();
        g_netSessionSteps.matchFrame = netSessionEventStep;   // the frame's event step is what matters here
        g_netSessionSteps.matchExit = matchExit;
        g_netSessionSteps.matchExitSet = matchExitSet;
        g_netSessionSteps.endWindow = endWindow;
        g_netSessionSteps.returnToFrontEnd = frontEnd;
        g_netLayerHooks.pauseRequested = breakAsked;
        g_netLayerHooks.resultAllowed = resultAllowed;
        g_netSessionHooks.signalDisconnect = netSignalDisconnect;
        pair.start();
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netSetReceiveCallback(qvMultiplayExecMain);
        }
        pair.use(pair.client.get());
        netSyncReset(0);
        NetSession *s = netSession();
        s->entered = 1;
        netSessionSetState(0, NET_STATE_MATCH);
        netFrameCallbackAdd(breakCallback);
    }
    void TearDown() override
    {
        pair.use(pair.client.get());
        netFrameCallbacksClear();
        netSessionServicesReset();
        netSessionStepsReset();
        netLayerHooksReset();
        std::memset(&netMatch.sync, 0, sizeof netMatch.sync);
    }
    // Frames of the client's session; the host's transport runs while it
    // is there.
    void frames(int32_t n, bool hostThere)
    {
        for (int32_t i = 0; i < n; i++) {
            if (hostThere) {
                pair.use(pair.host.get());
                netPump();
            }
            pair.use(pair.client.get());
            netPump();
            netSessionMain();
            platFakeNetAdvance(pair.net, kFrameMs);
        }
    }
    // Frames until the client's session is in the state (at most n).
    bool until(uint8_t state, int32_t n)
    {
        for (int32_t i = 0; i < n && netSession()->state[0] != state; i++)
            frames(1, false);
        return netSession()->state[0] == state;
    }
    NetPair pair;
};

TEST_F(NetBreak, TheLinkHoldsThroughABreakAndALossInItEndsTheMatchOnceTheBreakCloses)
{
    NetSession *s = netSession();
    frames(40 * kSecond, true);
    EXPECT_EQ(s->state[0], NET_STATE_MATCH);
    EXPECT_FALSE(s->flags & NET_SF_END_LOST);
    EXPECT_EQ(pair.client->t.peers[0].state, NET_PEER_ACTIVE);

    // The host goes: 20 seconds later the loss ends the match; the end
    // waits for the break, with the transport still up.
    ASSERT_TRUE(until(NET_STATE_END, 25 * kSecond));
    EXPECT_TRUE(s->flags & NET_SF_END_LOST);
    EXPECT_EQ(s->matchKind, 4);
    frames(2 * kSecond, false);
    EXPECT_EQ(netIsActive(), 1);
    EXPECT_EQ(g_endWindows, 0);
    EXPECT_EQ(g_sessionEndedFirst, 1);

    g_breakUp = 0;
    ASSERT_TRUE(until(NET_STATE_LEAVE, kSecond));
    EXPECT_EQ(netIsActive(), 0);
    EXPECT_EQ(g_endWindows, 3);
    frames(1, false);
    EXPECT_EQ(g_frontEnd, 1);
}

TEST_F(NetBreak, ALossInTheEndOfMatchMenuIsHeldUntilTheChoice)
{
    g_resultAllowed = 1;
    NetSession *s = netSession();
    frames(25 * kSecond, false);
    EXPECT_EQ(s->state[0], NET_STATE_MATCH);
    EXPECT_FALSE(s->flags & NET_SF_END_LOST);
    EXPECT_EQ(netConnectionLossHeld(), 1);
    EXPECT_EQ(pair.client->t.suspended, 1);   // the keep-alive checks rest
    frames(10 * kSecond, false);
    EXPECT_EQ(s->state[0], NET_STATE_MATCH);

    // The menu's choice is made: the session ends on the loss.
    g_breakUp = 0;
    netConnectionLossEnd();
    EXPECT_EQ(netConnectionLossHeld(), 0);
    EXPECT_TRUE(s->flags & NET_SF_END_LOST);
    ASSERT_TRUE(until(NET_STATE_LEAVE, kSecond));
    EXPECT_EQ(s->state[0], NET_STATE_LEAVE);
    EXPECT_EQ(g_endWindows, 3);
    EXPECT_EQ(netIsActive(), 0);
    // Nothing held: nothing happens.
    netConnectionLossEnd();
    EXPECT_EQ(s->state[0], NET_STATE_LEAVE);
}

}  // namespace
