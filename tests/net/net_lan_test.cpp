// Discovery, joining and the host's answers, on the in-memory network.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "prg/net/net_lan.h"
#include "tests/net/net_pair.h"

namespace {

// The host's side of the session dispatcher, as far as joining needs it.
void hostDispatch(const uint8_t *payload, const PlatSockAddr *from)
{
    netHostAnswerProbe(payload, from);
    netHostAnswerJoin(payload, from);
    qvMultiplayExecLeave(payload, from);
}

DiscoveryReply replyNamed(const char *name, uint32_t protocol = NET_PROTOCOL_NUMBER)
{
    DiscoveryReply r{};
    std::strncpy(r.name, name, sizeof r.name);
    r.protocol = protocol;
    return r;
}

// On the in-memory network a discovery takes no real time, so the thread
// could end before the test looks at it: its first socket waits for the
// test's word.
const PlatNetOps *g_openOps = nullptr;
std::atomic<int32_t> g_openAllowed{0};

int32_t openWhenAllowed(void *ctx, int32_t bindPort, int32_t broadcast)
{
    while (!g_openAllowed)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return g_openOps->open(ctx, bindPort, broadcast);
}

class Lan : public ::testing::Test {
protected:
    // The client's discovery on its own thread, to the end; a second start
    // while it runs is refused.
    void discover()
    {
        pair.use(pair.client.get());
        pair.client->broadcastAddress = PLAT_FAKE_BROADCAST;
        const PlatNetOps *ops = pair.client->ops;
        PlatNetOps held = *ops;
        held.open = openWhenAllowed;
        g_openOps = ops;
        g_openAllowed = 0;
        pair.client->ops = &held;
        EXPECT_EQ(netDiscoveryStart(), 1);
        EXPECT_EQ(netDiscoveryBusy(), 1);
        EXPECT_EQ(netDiscoveryStart(), 0);
        g_openAllowed = 1;
        while (pair.client->lan.threadRunning)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pair.client->ops = ops;
        EXPECT_EQ(netDiscoveryBusy(), 0);
    }
    // A reply to the discovery socket (the client's first socket).
    void reply(uint32_t fromIp, const void *data, int32_t len, uint32_t at)
    {
        platFakeNetInject(pair.net, platSockAddr(fromIp, NET_DEFAULT_PORT), platSockAddr(kClientIp, 40000), data,
                          len, at);
    }
    // The last datagram the host sent, as a join reply.
    JoinReply lastReply()
    {
        JoinReply r{};
        const auto &sent = platFakeNetSent(pair.net);
        if (!sent.empty() && sent.back().bytes.size() == sizeof r)
            std::memcpy(&r, sent.back().bytes.data(), sizeof r);
        return r;
    }
    NetPair pair;
};

TEST_F(Lan, RepliesKeepTheDiscoveryOpenUntilTwoQuietSeconds)
{
    uint32_t t0 = pair.now();
    DiscoveryReply a = replyNamed("first"), b = replyNamed("second"), c = replyNamed("late");
    reply(platIpv4(10, 0, 0, 3), &a, sizeof a, t0 + 500);
    reply(platIpv4(10, 0, 0, 4), &b, sizeof b, t0 + 2000);
    reply(platIpv4(10, 0, 0, 5), &c, sizeof c, t0 + 4100);
    discover();
    EXPECT_EQ(pair.now() - t0, 4001u);
    ASSERT_EQ(netHostCount(), 2);
    HostListEntry list[2];
    netHostListCopy(list, sizeof list);
    EXPECT_STREQ(list[0].name, "first");
    EXPECT_STREQ(list[0].address, "10.0.0.3");
    EXPECT_STREQ(list[1].address, "10.0.0.4");
    // The probe: 24 bytes to the broadcast address on the game port.
    const PlatFakeDatagram &probe = platFakeNetSent(pair.net).at(0);
    EXPECT_EQ(probe.bytes.size(), 24u);
    EXPECT_EQ(platSockPort(probe.to), NET_DEFAULT_PORT);
    EXPECT_EQ(platSockPort(probe.from), 40000);
}

// A stray datagram wakes the wait but neither ends nor restarts the quiet
// window: replies 1.9 s apart with a stray between are both listed, and the
// window closes two seconds after the last reply, not the last stray.
TEST_F(Lan, StrayDatagramsNeitherEndNorRestartTheQuietWindow)
{
    uint32_t t0 = pair.now();
    DiscoveryReply a = replyNamed("first"), b = replyNamed("second");
    uint8_t stray[sizeof(DiscoveryReply) - 1] = {};
    reply(platIpv4(10, 0, 0, 3), &a, sizeof a, t0 + 500);
    reply(platIpv4(10, 0, 0, 7), stray, sizeof stray, t0 + 2200);
    reply(platIpv4(10, 0, 0, 4), &b, sizeof b, t0 + 2400);
    reply(platIpv4(10, 0, 0, 7), stray, sizeof stray, t0 + 4300);
    discover();
    EXPECT_EQ(netHostCount(), 2);
    EXPECT_EQ(pair.now() - t0, 4401u);
}

TEST_F(Lan, OnlyWholeRepliesFromOthersAreListed)
{
    uint32_t t0 = pair.now();
    uint8_t bytes[140];
    std::memset(bytes, 'x', sizeof bytes);   // a name with no end
    struct Case {
        uint32_t ip;
        int32_t  len;
    } cases[] = {{platIpv4(10, 0, 0, 3), 135}, {platIpv4(10, 0, 0, 4), 137}, {kClientIp, 136},
                 {platIpv4(10, 0, 0, 6), 136}};
    for (const Case &c : cases)
        reply(c.ip, bytes, c.len, t0 + 10);
    discover();
    ASSERT_EQ(netHostCount(), 1);
    HostListEntry e;
    netHostListCopy(&e, sizeof e);
    EXPECT_EQ(std::strlen(e.name), 127u);
    EXPECT_STREQ(e.address, "10.0.0.6");
}

TEST_F(Lan, TheHostListKeepsTwoHundredFiftySix)
{
    DiscoveryReply r = replyNamed("h");
    for (int32_t i = 0; i < 257; i++)
        reply(platIpv4(10, 1, uint8_t(i / 200), uint8_t(1 + i % 200)), &r, sizeof r, pair.now() + 5);
    discover();
    EXPECT_EQ(netHostCount(), NET_HOST_LIST_MAX);
    EXPECT_EQ(netHostListAdd("1.2.3.4", nullptr), 0);
    // The screens copy the whole result, the count after the entries; a
    // longer copy stops at the list's end.
    std::vector<uint8_t> copy(sizeof(NetHostList) + 64, 0xAB);
    netHostListCopy(copy.data(), int32_t(copy.size()));
    NetHostList list;
    std::memcpy(&list, copy.data(), sizeof list);
    EXPECT_EQ(list.count, NET_HOST_LIST_MAX);
    EXPECT_STREQ(list.entries[255].address, "10.1.1.56");
    EXPECT_EQ(copy[sizeof list], 0xAB);
}

TEST_F(Lan, HostAnswersProbesOnlyWithoutAPendingJoin)
{
    pair.use(pair.host.get());
    netStart(nullptr, nullptr);
    netSetSelfName("Host player");
    uint8_t probe[8] = {0, 0, 0, 0, NET_PROTOCOL_NUMBER, 0, 0, 0};
    PlatSockAddr from = platSockAddr(kClientIp, 40000);
    struct Case {
        int32_t pending;
        uint8_t protocol;
        bool    answered;
    } cases[] = {{0, NET_PROTOCOL_NUMBER, true}, {1, NET_PROTOCOL_NUMBER, false}, {0, 32, false}};
    for (const Case &c : cases) {
        platFakeNetClearSent(pair.net);
        netSetJoinPending(c.pending);
        probe[4] = c.protocol;
        EXPECT_EQ(netHostAnswerProbe(probe, &from), 0);
        ASSERT_EQ(platFakeNetSent(pair.net).size(), c.answered ? 1u : 0u);
        if (c.answered) {
            DiscoveryReply r;
            std::memcpy(&r, platFakeNetSent(pair.net)[0].bytes.data(), sizeof r);
            EXPECT_STREQ(r.name, "Host player");
            EXPECT_EQ(r.protocol, uint32_t(NET_PROTOCOL_NUMBER));
        }
    }
    pair.use(pair.client.get());
    EXPECT_EQ(netHostAnswerProbe(probe, &from), -1);   // not the host
}

TEST_F(Lan, HostJoinResults)
{
    pair.use(pair.host.get());
    netStart(nullptr, nullptr);
    netPeerAddSelf("host");
    auto request = [](uint32_t protocol, uint32_t ask) {
        JoinPayload p{};
        p.type = NET_MSG_JOIN;
        p.protocol = protocol;
        p.ask = ask;
        std::memset(p.name, 'n', sizeof p.name);   // no end on the wire
        return p;
    };
    struct Case {
        const char *what;
        uint32_t    ip;
        uint16_t    port;
        uint32_t    protocol, ask;
        uint16_t    result;
        int32_t     id;
    } cases[] = {
        {"bad version", kClientIp, 40000, 32, 0, NET_JOIN_BAD_VERSION, 0},
        {"asking: parked, no answer", kClientIp, 40000, NET_PROTOCOL_NUMBER, 1, 0, 0},
        {"joins", kClientIp, 40000, NET_PROTOCOL_NUMBER, 0, NET_JOIN_OK, 2},
        // The joiner's resend after a lost reply: the same socket is
        // answered as before.
        {"the same socket again", kClientIp, 40000, NET_PROTOCOL_NUMBER, 0, NET_JOIN_OK, 2},
        {"already joined", kClientIp, 40001, NET_PROTOCOL_NUMBER, 0, NET_JOIN_ALREADY_JOINED, 2},
        {"full", kStrangerIp, 40000, NET_PROTOCOL_NUMBER, 0, NET_JOIN_MEMBER_FULL, 0},
    };
    for (const Case &c : cases) {
        platFakeNetClearSent(pair.net);
        JoinPayload p = request(c.protocol, c.ask);
        PlatSockAddr from = platSockAddr(c.ip, c.port);
        NetPeer before[2];
        std::memcpy(before, netPeerTable(), sizeof before);
        EXPECT_EQ(netHostAnswerJoin(reinterpret_cast<uint8_t *>(&p), &from), 0);
        if (c.result == 0) {
            EXPECT_TRUE(platFakeNetSent(pair.net).empty()) << c.what;
            EXPECT_EQ(netJoinIsParked(), 1);
            JoinPayload parked;
            netJoinParkedRequest(reinterpret_cast<uint8_t *>(&parked));
            EXPECT_EQ(parked.ask, 1u);
            EXPECT_EQ(parked.name[31], 0) << "the wire's name is kept ended";
            PlatSockAddr sender;
            netJoinParkedAddress(&sender);
            EXPECT_EQ(sender.ip, c.ip);
            netJoinParkClear();
            continue;
        }
        JoinReply r = lastReply();
        EXPECT_EQ(r.type, NET_MSG_JOIN_REPLY) << c.what;
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(r.id, c.id) << c.what;
        if (c.result == NET_JOIN_OK) {
            EXPECT_EQ(r.ids[0], 1);
            EXPECT_EQ(r.ids[1], 2);
            EXPECT_EQ(r.addresses[1], kClientIp);
            EXPECT_EQ(std::strlen(netPeerById(2)->name), 31u);
        } else {
            EXPECT_EQ(r.ids[0] | r.ids[1], 0) << c.what;
            EXPECT_EQ(0, std::memcmp(before, netPeerTable(), sizeof before)) << c.what;
        }
    }
}

// A join request cut short after its type reaches the handler with the rest
// read as zero (a bad version), not as the fields of the request received
// before it from someone else.
TEST_F(Lan, ShortJoinRequestReadsNothingOfTheOneBefore)
{
    pair.use(pair.host.get());
    netStart(nullptr, nullptr);
    netPeerAddSelf("host");
    netSetReceiveCallback(hostDispatch);
    JoinPayload asking{};
    asking.type = NET_MSG_JOIN;
    asking.protocol = NET_PROTOCOL_NUMBER;
    asking.ask = 1;
    std::strcpy(asking.name, "stranger");
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(&asking);
    auto full = netDatagram(NET_HOST_ID, 0, 0, 0, std::vector<uint8_t>(bytes, bytes + sizeof asking));
    auto cut = netDatagram(NET_HOST_ID, 0, 0, 0, {NET_MSG_JOIN, 0});
    PlatSockAddr host = platSockAddr(kHostIp, NET_DEFAULT_PORT);
    platFakeNetInject(pair.net, platSockAddr(kStrangerIp, 40000), host, full.data(), int32_t(full.size()), pair.now());
    netPump();
    ASSERT_EQ(netJoinIsParked(), 1);
    netJoinParkClear();
    platFakeNetClearSent(pair.net);
    platFakeNetInject(pair.net, platSockAddr(kClientIp, 40000), host, cut.data(), int32_t(cut.size()), pair.now());
    netPump();
    EXPECT_EQ(netJoinIsParked(), 0);
    JoinReply r = lastReply();
    EXPECT_EQ(r.type, NET_MSG_JOIN_REPLY);
    EXPECT_EQ(r.result, NET_JOIN_BAD_VERSION);
}

TEST_F(Lan, ClientJoinsAndTheJoinSocketCarriesTheGame)
{
    pair.use(pair.host.get());
    netStart(nullptr, nullptr);
    netPeerAddSelf("host");
    netSetReceiveCallback(hostDispatch);
    pair.use(pair.client.get());
    netStart("10.0.0.1", nullptr);
    int32_t result = 0, frames = 0;
    while (result == 0 && frames < 100) {
        pair.use(pair.client.get());
        result = netJoin("guest", 0, 0);
        pair.use(pair.host.get());
        netPump();
        platFakeNetAdvance(pair.net, kFrameMs);
        frames++;
    }
    pair.use(pair.client.get());
    EXPECT_EQ(result, NET_JOIN_OK);
    EXPECT_LT(frames, 5);
    EXPECT_EQ(netLocalNode()->selfId, 2);
    EXPECT_STREQ(netLocalNode()->name, "guest");
    EXPECT_GE(pair.client->t.sock, 0);
    ASSERT_NE(netPeerById(1), nullptr);
    EXPECT_EQ(netPeerById(1)->address, PLAT_NET_NO_ADDRESS);
    pair.use(pair.host.get());
    ASSERT_NE(netPeerById(2), nullptr);
    EXPECT_STREQ(netPeerById(2)->name, "guest");
}

// The host's first join reply is lost: the join's own resend three
// seconds later, from the same socket, is answered as a join again, not
// as "already joined", and the client is in.
const PlatNetOps *g_hostOps;
int32_t g_repliesDropped;
int32_t dropFirstReply(void *ctx, int32_t sock, const PlatSockAddr *to, const void *buf, int32_t len)
{
    if (len == int32_t(sizeof(JoinReply)) && g_repliesDropped == 0) {
        g_repliesDropped++;
        return len;
    }
    return g_hostOps->sendTo(ctx, sock, to, buf, len);
}

TEST_F(Lan, AJoinWhoseReplyWasLostIsAnsweredAgain)
{
    pair.use(pair.host.get());
    netStart(nullptr, nullptr);
    netPeerAddSelf("host");
    netSetReceiveCallback(hostDispatch);
    g_hostOps = pair.host->ops;
    PlatNetOps lossy = *g_hostOps;
    lossy.sendTo = dropFirstReply;
    g_repliesDropped = 0;
    pair.host->ops = &lossy;
    pair.use(pair.client.get());
    netStart("10.0.0.1", nullptr);
    int32_t result = 0, frames = 0;
    while (result == 0 && frames < 400) {
        pair.use(pair.client.get());
        result = netJoin("guest", 0, 0);
        pair.use(pair.host.get());
        netPump();
        platFakeNetAdvance(pair.net, kFrameMs);
        frames++;
    }
    pair.host->ops = g_hostOps;
    EXPECT_EQ(g_repliesDropped, 1);
    EXPECT_EQ(result, NET_JOIN_OK);
    pair.use(pair.client.get());
    EXPECT_EQ(netLocalNode()->selfId, 2);
    ASSERT_NE(netPeerById(1), nullptr);
}

TEST_F(Lan, SilentHostFailsTheJoinAfterThreeSends)
{
    pair.use(pair.client.get());
    netStart("10.0.0.1", nullptr);
    uint32_t t0 = pair.now();
    int32_t result = 0;
    while (result == 0) {
        result = netJoin("guest", 0, 0);
        platFakeNetAdvance(pair.net, kFrameMs);
    }
    EXPECT_EQ(result, -1);
    std::vector<uint32_t> at;
    for (const PlatFakeDatagram &d : platFakeNetSent(pair.net))
        at.push_back((d.sentMs - t0) / 1000);
    EXPECT_EQ(at, (std::vector<uint32_t>{0, 3, 6}));
    EXPECT_EQ((pair.now() - t0) / 1000, 9u);
}

// Asking the host's user, the client keeps sending every 3 s long past the
// three sends of a plain join.
TEST_F(Lan, AskingJoinWaitsForTheHostsUser)
{
    pair.use(pair.client.get());
    netStart("10.0.0.1", nullptr);
    int32_t result = 0;
    for (int32_t f = 0; f < 30000 / int32_t(kFrameMs) && result == 0; f++) {
        result = netJoin("guest", 0, 1);
        platFakeNetAdvance(pair.net, kFrameMs);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(platFakeNetSent(pair.net).size(), 10u);
}

// A reply of "already joined" carries empty lists, which the client copies
// as they are; its id becomes the client's.
TEST_F(Lan, AlreadyJoinedReplyEmptiesTheTable)
{
    pair.start();
    pair.use(pair.client.get());
    netLocalNode()->selfId = 0;
    netJoin("guest", 0, 0);
    JoinReply r{NET_MSG_JOIN_REPLY, NET_JOIN_ALREADY_JOINED, 2, {}, {}, {}};
    platFakeNetInject(pair.net, platSockAddr(kHostIp, NET_DEFAULT_PORT), platSockAddr(kClientIp, 40001), &r,
                      sizeof r, pair.now());
    EXPECT_EQ(netJoin("guest", 0, 0), NET_JOIN_ALREADY_JOINED);
    EXPECT_EQ(netLocalNode()->selfId, 2);
    EXPECT_EQ(netPeerTable()[0].id, 0);
    EXPECT_EQ(netPeerTable()[1].address, 0u);
}

TEST_F(Lan, ResetCancelsOnceThenAJoinStartsAnew)
{
    pair.use(pair.client.get());
    netStart("10.0.0.1", nullptr);
    EXPECT_EQ(netJoin("guest", 0, 0), 0);
    netJoinReset();
    EXPECT_EQ(netJoin("guest", 0, 0), -1);
    EXPECT_EQ(pair.client->lan.joinSock, -1);
    platFakeNetClearSent(pair.net);
    EXPECT_EQ(netJoin("guest", 0, 0), 0);
    EXPECT_EQ(platFakeNetSent(pair.net).size(), 1u);
}

// Only an 84-byte datagram from the host's address is its answer; one of
// another type from there ends the join, and so does a reply whose result
// is 0, which would otherwise read as a join still pending.
TEST_F(Lan, JoinSocketTakesOnlyTheHostsReply)
{
    pair.use(pair.client.get());
    netStart("10.0.0.1", nullptr);
    netJoin("guest", 0, 0);
    JoinReply forged{NET_MSG_JOIN_REPLY, NET_JOIN_OK, 1, {}, {}, {}};
    PlatSockAddr joinSock = platSockAddr(kClientIp, 40000);
    platFakeNetInject(pair.net, platSockAddr(kStrangerIp, NET_DEFAULT_PORT), joinSock, &forged, sizeof forged,
                      pair.now());
    platFakeNetInject(pair.net, platSockAddr(kHostIp, NET_DEFAULT_PORT), joinSock, &forged, 83, pair.now());
    EXPECT_EQ(netJoin("guest", 0, 0), 0);
    EXPECT_EQ(netLocalNode()->selfId, 0);
    JoinReply wrongType = forged;
    wrongType.type = 7;
    platFakeNetInject(pair.net, platSockAddr(kHostIp, 41000), joinSock, &wrongType, sizeof wrongType, pair.now());
    EXPECT_EQ(netJoin("guest", 0, 0), -1);
    EXPECT_EQ(netJoin("guest", 0, 0), 0);   // a new join, on a new socket
    JoinReply noResult = forged;
    noResult.result = 0;
    platFakeNetInject(pair.net, platSockAddr(kHostIp, 41000), platSockAddr(kClientIp, 40001), &noResult,
                      sizeof noResult, pair.now());
    EXPECT_EQ(netJoin("guest", 0, 0), -1);
    EXPECT_EQ(pair.client->lan.joinSock, -1);
}

TEST_F(Lan, LeaveAnswers)
{
    pair.start();
    pair.use(pair.host.get());
    struct Case {
        int16_t  leaver;
        uint32_t ip;
        uint16_t result;
    } cases[] = {{7, kClientIp, NET_LEAVE_UNKNOWN_ID}, {2, kStrangerIp, NET_LEAVE_FAKE_REQUEST},
                 {2, kClientIp, NET_LEAVE_OK}};
    for (const Case &c : cases) {
        uint8_t msg[8] = {NET_MSG_LEAVE, 0, 0, 0};
        std::memcpy(msg + 4, &c.leaver, 2);
        PlatSockAddr from = platSockAddr(c.ip, 40000);
        EXPECT_EQ(qvMultiplayExecLeave(msg, &from), 0);
        LeaveReply r{};
        std::memcpy(&r, platFakeNetSent(pair.net).back().bytes.data(), sizeof r);
        EXPECT_EQ(r.type, NET_MSG_LEAVE_REPLY);
        EXPECT_EQ(r.result, c.result);
    }
    EXPECT_EQ(netPeerById(2), nullptr);
}

TEST_F(Lan, ConnectionState)
{
    struct Case {
        int32_t up, state;
    } cases[] = {{1, 1}, {0, -1}, {-2, -2}};
    for (const Case &c : cases) {
        pair.client->ops = platFakeNetMachine(pair.net, kClientIp, c.up);
        pair.use(pair.client.get());
        EXPECT_EQ(netConnectionState(), c.state);
    }
    EXPECT_EQ(netLocalAddress(), kClientIp);
}

}  // namespace
