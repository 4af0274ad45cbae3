// The debug bring-up on the in-memory network: the three-way choice, the
// host that answers only once the client is in its table, the client's
// search, address and join, and a cancelled join back at the choice.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "input/pad.h"
#include "prg/net/net_bringup.h"
#include "prg/net/net_lan.h"
#include "prg/net/net_session.h"
#include "shell/shell_settings.h"
#include "tests/net/net_pair.h"

namespace {

constexpr uint32_t kDecide = 0x20000, kCancel = 0x40000;

PadState &pad0() { return *const_cast<PadState *>(padState(0)); }
void press(uint32_t pressed, uint32_t repeat = 0)
{
    pad0().pressed = pressed;
    pad0().repeat = repeat;
}

class BringUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netBringUpReset();
        }
        pair.client->broadcastAddress = PLAT_FAKE_BROADCAST;
        sysSettingsAddressSet(kHostIp, 0);
    }
    void TearDown() override { press(0); }

    // One frame of a station's bring-up, the choice's keys pressed.
    int32_t step(NetStation *s, uint32_t pressed = 0, uint32_t repeat = 0)
    {
        pair.use(s);
        press(pressed, repeat);
        int32_t r = network_select();
        press(0);
        return r;
    }
    // The client's bring-up to its join (state 8), its search done.
    void clientToJoin()
    {
        NetStation *c = pair.client.get();
        step(c, 0, PAD_DOWN);
        ASSERT_EQ(c->lan.bringUp.choice, NET_BRINGUP_CLIENT);
        step(c, kDecide);
        for (int32_t i = 0; i < 6 && netBringUpState() != NET_BRINGUP_JOIN; i++)
            step(c);
        ASSERT_EQ(netBringUpState(), NET_BRINGUP_JOIN);
        EXPECT_STREQ(c->lan.bringUp.address, "10.0.0.1");
    }
    NetPair pair;
};

TEST_F(BringUp, MenuChoiceClampsThenAnswersOnceConfirmed)
{
    pair.use(pair.host.get());
    struct Frame {
        uint32_t repeat;
        int32_t answer, choice;
    };
    const Frame frames[] = {
        {PAD_UP, 0, 0}, {PAD_DOWN, 0, 1}, {PAD_DOWN, 0, 2}, {PAD_DOWN, 0, 2},
        {kDecide, 0, 2}, {PAD_UP, 3, 2}, {0, 3, 2},
    };
    for (const Frame &f : frames) {
        press(0, f.repeat);
        EXPECT_EQ(netDebugMenuChoice(), f.answer);
        EXPECT_EQ(pair.host->lan.bringUp.menuChoice, f.choice);
    }
    netDebugMenuChoiceReset();
    press(0, kDecide);
    netDebugMenuChoice();
    EXPECT_EQ(netDebugMenuChoice(), NET_DEBUG_SESSION);
}

TEST_F(BringUp, StartClearsTheParkedJoin)
{
    pair.use(pair.host.get());
    pair.host->lan.parked = 1;
    EXPECT_EQ(netStartup(), 0);
    EXPECT_EQ(netJoinIsParked(), 0);
}

// The host waits until a join put peer 2 in its table; the client searches,
// takes the settings' last address and joins.
TEST_F(BringUp, HostAnswersOnlyOnceTheClientHasJoined)
{
    NetStation *h = pair.host.get(), *c = pair.client.get();
    EXPECT_EQ(step(h, kDecide), 0);
    EXPECT_EQ(step(h), 0);
    EXPECT_TRUE(netIsHost());
    std::vector<int32_t> states;
    for (int32_t i = 0; i < 5; i++) {
        EXPECT_EQ(step(h), 0);
        states.push_back(netBringUpState());
    }
    EXPECT_EQ(states, std::vector<int32_t>(5, NET_BRINGUP_HOST_WAIT));
    platFakeNetClearSent(pair.net);
    ASSERT_NO_FATAL_FAILURE(clientToJoin());
    // The client's search sent its probe to the broadcast address.
    ASSERT_FALSE(platFakeNetSent(pair.net).empty());
    const PlatFakeDatagram &probe = platFakeNetSent(pair.net).front();
    EXPECT_EQ(probe.from.ip, kClientIp);
    EXPECT_EQ(probe.to.ip, PLAT_FAKE_BROADCAST);
    EXPECT_EQ(probe.bytes.size(), sizeof(DiscoveryProbe));
    int32_t hostDone = 0, clientDone = 0;
    for (int32_t f = 0; f < 100 && !(hostDone && clientDone); f++) {
        if (!clientDone)
            clientDone = step(c);
        pair.use(h);
        netPump();
        if (!hostDone) {
            hostDone = step(h);
            EXPECT_TRUE(!hostDone || netPeerById(2)) << "the host answered before the join";
        }
        platFakeNetAdvance(pair.net, kFrameMs);
    }
    EXPECT_EQ(hostDone, 1);
    EXPECT_EQ(clientDone, 1);
    pair.use(c);
    EXPECT_EQ(netLocalNode()->selfId, 2);
    EXPECT_EQ(netBringUpState(), NET_BRINGUP_CHOOSE);
    for (NetStation *s : {h, c}) {
        EXPECT_EQ(s->t.onReceive, qvMultiplayExecMain);
        EXPECT_NE(s->t.onLost, nullptr);
    }
}

// The address entry: running, cancelled and unknown answers stay on it
// (the default offered each time), a confirm goes on with what was typed.
TEST_F(BringUp, AddressEntryGoesOnOnlyOnceConfirmed)
{
    static const int32_t answers[] = {0, 2, 7, 1};
    static int32_t calls;
    static std::vector<std::string> defaults;
    calls = 0;
    defaults.clear();
    netBringUpTextInput = [](char *text, const char *defaultText) {
        defaults.push_back(defaultText);
        std::strcpy(text, "10.0.0.7");
        return answers[calls++];
    };
    NetStation *c = pair.client.get();
    step(c, 0, PAD_DOWN);
    step(c, kDecide);
    std::vector<int32_t> states;
    for (int32_t i = 0; i < 10 && netBringUpState() != NET_BRINGUP_CLIENT_START; i++) {
        step(c);
        states.push_back(netBringUpState());
    }
    netBringUpTextInput = nullptr;
    const int32_t address = NET_BRINGUP_ADDRESS;
    EXPECT_EQ(states, (std::vector<int32_t>{NET_BRINGUP_PROBE, NET_BRINGUP_LOADS, NET_BRINGUP_LOADS_IDLE, address, address, address,
                                            address, NET_BRINGUP_CLIENT_START}));
    EXPECT_EQ(defaults, std::vector<std::string>(4, "10.0.0.1"));
    EXPECT_STREQ(c->lan.bringUp.address, "10.0.0.7");
}

// The address entry waits until the load queues are idle.
TEST_F(BringUp, AddressEntryWaitsForTheLoads)
{
    static int32_t idle;
    idle = 0;
    int32_t (*kept)() = g_netSessionSteps.loadsIdle;
    g_netSessionSteps.loadsIdle = [] { return idle; };
    NetStation *c = pair.client.get();
    step(c, 0, PAD_DOWN);
    step(c, kDecide);
    for (int32_t i = 0; i < 5; i++)
        step(c);
    EXPECT_EQ(netBringUpState(), NET_BRINGUP_LOADS_IDLE);
    idle = 1;
    step(c);
    EXPECT_EQ(netBringUpState(), NET_BRINGUP_ADDRESS);
    g_netSessionSteps.loadsIdle = kept;
}

// A host that never answers: cancel ends the join and the client is back
// at its choice with the transport stopped.
TEST_F(BringUp, CancelDuringTheJoinReturnsToTheChoice)
{
    ASSERT_NO_FATAL_FAILURE(clientToJoin());
    NetStation *c = pair.client.get();
    EXPECT_EQ(step(c), 0);
    EXPECT_EQ(netBringUpState(), NET_BRINGUP_JOIN);
    EXPECT_EQ(step(c, kCancel), 0);
    EXPECT_EQ(step(c), 0);
    EXPECT_EQ(netBringUpState(), NET_BRINGUP_CHOOSE);
    EXPECT_EQ(netIsActive(), 0);
}

}  // namespace
