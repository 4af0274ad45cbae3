// The transport between two stations on the in-memory network: header
// fields, routing, resends and loss, keep-alives and time-outs, and the
// checks every received datagram passes before a handler sees it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "tests/net/net_pair.h"

namespace {

struct Received {
    std::vector<std::vector<uint8_t>> payloads;
} g_received;

void record(const uint8_t *payload, const PlatSockAddr *)
{
    // The test messages carry their length in the second u16; keep-alives
    // are not theirs.
    uint16_t type = 0, len = 0;
    std::memcpy(&type, payload, 2);
    if (type == NET_MSG_KEEPALIVE)
        return;
    std::memcpy(&len, payload + 2, 2);
    g_received.payloads.emplace_back(payload, payload + len);
}

std::vector<int32_t> g_lost;
void lost(int32_t id) { g_lost.push_back(id); }
int32_t g_disconnects = 0;
void disconnect() { g_disconnects++; }

PacketHeader header(const PlatFakeDatagram &d)
{
    PacketHeader h{};
    std::memcpy(&h, d.bytes.data(), sizeof h);
    return h;
}

// A test message: type, its own length, then a counter and filler.
std::vector<uint8_t> message(uint16_t type, uint16_t len, uint32_t tag)
{
    std::vector<uint8_t> m(len, 0);
    std::memcpy(m.data(), &type, 2);
    std::memcpy(m.data() + 2, &len, 2);
    std::memcpy(m.data() + 4, &tag, 4);
    for (uint16_t i = 8; i < len; i++)
        m[i] = uint8_t(i % 7);   // compresses well
    return m;
}

class Transport : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_received = {};
        g_lost.clear();
        g_disconnects = 0;
    }
    NetPair pair;
};

TEST_F(Transport, ChecksumIsTheSignedByteSum)
{
    struct Case {
        std::vector<uint8_t> bytes;
        uint16_t             sum;
    } cases[] = {{{1, 0xFF}, 0}, {{0x80}, 0xFF80}, {{}, 0}, {{0x7F, 0x7F}, 0xFE}};
    for (const Case &c : cases)
        EXPECT_EQ(netChecksum(c.bytes.data(), uint32_t(c.bytes.size())), c.sum);
}

TEST_F(Transport, SequenceStartsAtOneAndSkipsZeroOnWrap)
{
    pair.start();
    pair.use(pair.host.get());
    auto m = message(20, 8, 0);
    netSend(2, 0, m.data(), 8);
    pair.host->t.sequence = 0xFFFFFFFEu;
    netSend(2, 0, m.data(), 8);
    netSend(2, 0, m.data(), 8);
    std::vector<uint32_t> seqs;
    for (const PlatFakeDatagram &d : platFakeNetSent(pair.net))
        if (header(d).toId == 2 && !(header(d).flags & NET_PKT_RELIABLE))
            seqs.push_back(header(d).sequence);
    EXPECT_EQ(seqs, (std::vector<uint32_t>{1, 0xFFFFFFFFu, 1}));
}

TEST_F(Transport, RoutingOnTheHost)
{
    pair.start();
    pair.use(pair.host.get());
    platFakeNetClearSent(pair.net);
    auto m = message(20, 8, 0);
    EXPECT_EQ(netSend(NET_HOST_ID, 0, m.data(), 8), 0);
    EXPECT_TRUE(platFakeNetSent(pair.net).empty());

    EXPECT_GT(netSend(NET_ALL_PEERS, NET_PKT_RELIABLE, m.data(), 8), 0);
    ASSERT_EQ(platFakeNetSent(pair.net).size(), 1u);
    EXPECT_EQ(header(platFakeNetSent(pair.net)[0]).toId, 2);
    int32_t busy = 0;
    for (const ResendEntry &e : pair.host->t.resend)
        busy += e.sequence != 0;
    EXPECT_EQ(busy, 1);

    // A gone peer and the own id get nothing; not active: -1.
    platFakeNetClearSent(pair.net);
    EXPECT_EQ(netSend(1, 0, m.data(), 8), 0);
    netSetPeerState(2, NET_PEER_GONE);
    EXPECT_EQ(netSend(2, 0, m.data(), 8), 0);
    EXPECT_EQ(netSend(NET_ALL_PEERS, 0, m.data(), 8), 0);
    EXPECT_TRUE(platFakeNetSent(pair.net).empty());
    netStop();
    EXPECT_EQ(netSend(2, 0, m.data(), 8), -1);
}

// Nobody answers: the datagram goes out at 0, 3, 6, 9 and 12 s, and the
// fourth resend reports the peer lost.
TEST_F(Transport, UnansweredReliableIsResentFourTimesThenThePeerIsLost)
{
    pair.start();
    pair.use(pair.host.get());
    netSetLostCallback(lost);
    netControl(1, 1);
    netPump();   // the first keep-alive goes now, apart from ours
    auto m = message(20, 8, 7);
    uint32_t t0 = pair.now();
    netSend(2, NET_PKT_RELIABLE, m.data(), 8);
    uint32_t ours = pair.host->t.sequence;
    uint32_t lostAt = 0;
    for (int32_t f = 0; f < 14000 / int32_t(kFrameMs); f++) {
        platFakeNetAdvance(pair.net, kFrameMs);
        netPump();
        if (!g_lost.empty() && !lostAt)
            lostAt = pair.now();
    }
    std::vector<uint32_t> at;
    for (const PlatFakeDatagram &d : platFakeNetSent(pair.net))
        if (header(d).sequence == ours && header(d).toId == 2)
            at.push_back((d.sentMs - t0) / 1000);
    EXPECT_EQ(at, (std::vector<uint32_t>{0, 3, 6, 9, 12}));
    ASSERT_FALSE(g_lost.empty());
    EXPECT_EQ(g_lost[0], 2);
    EXPECT_EQ((lostAt - t0) / 1000, 12u);
    EXPECT_EQ(netPeerById(2)->state, NET_PEER_LOST);
}

TEST_F(Transport, AcknowledgementsFreeOnlyTheirOwnEntry)
{
    pair.start();
    pair.use(pair.host.get());
    auto m = message(20, 8, 7);
    netSend(2, NET_PKT_RELIABLE, m.data(), 8);
    uint32_t seq = pair.host->t.sequence;
    struct Case {
        const char *what;
        uint32_t    sequence;
        uint32_t    fromIp;
        bool        frees;
    } cases[] = {
        {"unknown sequence", seq + 100, kClientIp, false},
        {"from another address", seq, kStrangerIp, false},
        {"from the peer", seq, kClientIp, true},
    };
    for (const Case &c : cases) {
        auto ack = netDatagram(1, 2, c.sequence, NET_PKT_RELIABLE | NET_PKT_ACK, {});
        platFakeNetInject(pair.net, platSockAddr(c.fromIp, 40000), platSockAddr(kHostIp, NET_DEFAULT_PORT),
                          ack.data(), int32_t(ack.size()), pair.now());
        netPump();
        bool waiting = false;
        for (const ResendEntry &e : pair.host->t.resend)
            waiting |= e.sequence == seq;
        EXPECT_EQ(waiting, !c.frees) << c.what;
    }
}

TEST_F(Transport, HostDeclaresThePeerGoneAfterTenSecondsOfLoss)
{
    pair.start();
    pair.use(pair.host.get());
    g_netSessionHooks.signalDisconnect = disconnect;
    netPeerLost(2);
    EXPECT_EQ(netPeerById(2)->state, NET_PEER_LOST);
    platFakeNetAdvance(pair.net, NET_LOST_MS);
    netPeerLost(2);
    EXPECT_EQ(netPeerById(2)->state, NET_PEER_LOST);
    EXPECT_EQ(g_disconnects, 0);
    platFakeNetAdvance(pair.net, 1);
    netPeerLost(2);
    EXPECT_EQ(netPeerById(2)->state, NET_PEER_GONE);
    EXPECT_EQ(g_disconnects, 1);
    EXPECT_EQ(netPeerLost(5), -1);
}

TEST_F(Transport, ClientLosesASilentHostAtTenAndTwentySeconds)
{
    pair.start();
    pair.use(pair.client.get());
    netSetLostCallback(lost);
    g_netSessionHooks.signalDisconnect = disconnect;
    uint32_t t0 = pair.now();
    uint32_t firstLost = 0, firstGone = 0;
    int32_t lostFrames = 0, goneFrames = 0;
    for (int32_t f = 0; f < 21000 / int32_t(kFrameMs); f++) {
        size_t before = g_lost.size();
        int32_t d = g_disconnects;
        netPump();
        if (g_lost.size() > before) {
            lostFrames++;
            firstLost = firstLost ? firstLost : pair.now() - t0;
        }
        if (g_disconnects > d) {
            goneFrames++;
            firstGone = firstGone ? firstGone : pair.now() - t0;
        }
        platFakeNetAdvance(pair.net, kFrameMs);
    }
    EXPECT_GT(firstLost, NET_LOST_MS);
    EXPECT_LE(firstLost, NET_LOST_MS + kFrameMs);
    EXPECT_GT(firstGone, NET_GONE_MS);
    EXPECT_LE(firstGone, NET_GONE_MS + kFrameMs);
    // Every frame while the condition holds: lost until gone, then gone.
    EXPECT_EQ(lostFrames, int32_t((firstGone - firstLost) / kFrameMs));
    EXPECT_GE(goneFrames, 50);
    EXPECT_EQ(netPeerById(1)->state, NET_PEER_GONE);
}

// A new peer's controller block reads "no input" until a report comes, as
// an unknown id's does; the host's own entry stays ready through a ready
// reset.
TEST_F(Transport, NewPeersAndTheReadyReset)
{
    uint8_t block[32] = {};
    // Id 0 names no peer, though it finds the free entry.
    pair.use(pair.host.get());
    netStart(nullptr, nullptr);
    netPeerAddSelf("host");
    EXPECT_EQ(netPeerRemoteInput(0, block), -1);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 32), std::vector<uint8_t>(32, 0xFF));
    std::memset(block, 0, sizeof block);
    pair.start();
    pair.use(pair.host.get());
    EXPECT_EQ(netPeerRemoteInput(2, block), 0);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 32), std::vector<uint8_t>(32, 0xFF));

    netPeerById(2)->ready = 1;
    EXPECT_EQ(netAllPeersReady(), 1);
    netReadyReset();
    EXPECT_EQ(netPeerById(2)->ready, 0);
    EXPECT_EQ(netIsSelfReady(), 1);
    EXPECT_EQ(netAllPeersReady(), 0);
}

// At 10 s the host's entry is marked lost; while suspended neither side
// checks anything: no keep-alive, no loss.
TEST_F(Transport, TimeOutsMarkTheHostLostAndWaitWhileSuspended)
{
    pair.start();
    pair.use(pair.client.get());
    netSetLostCallback(lost);
    netPump();
    platFakeNetAdvance(pair.net, NET_LOST_MS + 1);
    netPump();
    EXPECT_EQ(netPeerById(1)->state, NET_PEER_LOST);
    g_lost.clear();
    netControl(1, 0);
    platFakeNetAdvance(pair.net, NET_GONE_MS);
    netPump();
    EXPECT_TRUE(g_lost.empty());
    pair.use(pair.host.get());
    netControl(1, 0);
    platFakeNetClearSent(pair.net);
    netPump();
    EXPECT_TRUE(platFakeNetSent(pair.net).empty());
}

// The host's first check sends a keep-alive {1, selfId, time} reliably to
// the client, the next one only when more than 5000 ms have passed.
TEST_F(Transport, HostKeepAliveAtOnceThenAfterMoreThanFiveSeconds)
{
    pair.start();
    pair.use(pair.host.get());
    platFakeNetClearSent(pair.net);
    uint32_t t0 = pair.now();
    auto keepalives = [&] {
        int32_t n = 0;
        for (const PlatFakeDatagram &d : platFakeNetSent(pair.net))
            n += d.from.ip == kHostIp && d.bytes.size() == 24 && d.bytes[16] == NET_MSG_KEEPALIVE;
        return n;
    };
    pair.pumpBoth();
    ASSERT_EQ(keepalives(), 1);
    const PlatFakeDatagram &first = platFakeNetSent(pair.net)[0];
    PacketHeader h = header(first);
    EXPECT_EQ(h.toId, 2);
    EXPECT_EQ(h.flags, NET_PKT_RELIABLE);
    uint16_t self;
    uint32_t stamp;
    std::memcpy(&self, first.bytes.data() + 18, 2);
    std::memcpy(&stamp, first.bytes.data() + 20, 4);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(stamp, t0);
    pair.pumpBoth();   // the acknowledgement frees its resend entry
    platFakeNetAdvance(pair.net, NET_KEEPALIVE_MS);
    pair.pumpBoth();
    EXPECT_EQ(keepalives(), 1);
    platFakeNetAdvance(pair.net, 1);
    pair.pumpBoth();
    EXPECT_EQ(keepalives(), 2);
}

// A lost host entry of its own gone is not the remote peer gone: no
// connection-lost event.
TEST_F(Transport, OnlyTheRemotePeerGoneRaisesTheDisconnect)
{
    pair.start();
    pair.use(pair.host.get());
    g_netSessionHooks.signalDisconnect = disconnect;
    netPeerLost(1);
    platFakeNetAdvance(pair.net, NET_LOST_MS + 1);
    netPeerLost(1);
    EXPECT_EQ(netPeerById(1)->state, NET_PEER_GONE);
    EXPECT_EQ(g_disconnects, 0);
}

// A resend waits more than 3000 ms; one for a peer that has left is freed.
TEST_F(Transport, ResendsWaitMoreThanThreeSecondsAndLeftPeersFreeTheirs)
{
    pair.start();
    pair.use(pair.host.get());
    netControl(1, 1);
    netPump();
    auto m = message(20, 8, 7);
    netSend(2, NET_PKT_RELIABLE, m.data(), 8);
    uint32_t seq = pair.host->t.sequence;
    auto sentOfOurs = [&] {
        int32_t n = 0;
        for (const PlatFakeDatagram &d : platFakeNetSent(pair.net))
            n += header(d).sequence == seq && !(header(d).flags & NET_PKT_ACK);
        return n;
    };
    platFakeNetAdvance(pair.net, NET_RESEND_MS);
    netPump();
    EXPECT_EQ(sentOfOurs(), 1);
    platFakeNetAdvance(pair.net, 1);
    netPump();
    EXPECT_EQ(sentOfOurs(), 2);
    *netPeerById(2) = NetPeer{};
    platFakeNetAdvance(pair.net, NET_RESEND_MS + 1);
    netPump();
    EXPECT_EQ(sentOfOurs(), 2);
    for (const ResendEntry &e : pair.host->t.resend)
        EXPECT_NE(e.sequence, seq);
}

// Datagrams that must reach no handler, and one that must.
TEST_F(Transport, ReceivedDatagramsAreCheckedBeforeAnyHandler)
{
    pair.start();
    pair.use(pair.host.get());
    netSetReceiveCallback(record);
    netControl(1, 1);
    auto m5 = message(5, 8, 0), m3 = message(3, 8, 0);
    auto tooLong = netDatagram(1, 2, 50, 0, m5);
    uint32_t len2033 = 2033;
    std::memcpy(tooLong.data() + 12, &len2033, 4);
    auto beyond = netDatagram(1, 2, 51, 0, m5);
    beyond.resize(beyond.size() - 1);
    auto enciphered = netDatagram(1, 2, 52, NET_PKT_CIPHER, m5);   // one byte short
    enciphered.resize(enciphered.size() - 1);
    auto badSum = netDatagram(1, 2, 53, 0, m5);
    badSum[8] ^= 1;
    auto badInflate = netDatagram(1, 2, 54, NET_PKT_DEFLATE, m5);
    // Five bytes enciphered travel padded to eight; only the five came.
    auto shortEnciphered = netDatagram(1, 2, 55, NET_PKT_CIPHER, {5, 0, 5, 0, 9});
    struct Case {
        const char          *what;
        std::vector<uint8_t> datagram;
        uint32_t             fromIp;
        bool                 handled;
    } cases[] = {
        {"type 5 from the peer", netDatagram(1, 2, 40, 0, m5), kClientIp, true},
        {"type 5 from an unknown id", netDatagram(1, 7, 41, 0, m5), kClientIp, false},
        {"type 5 from id 0", netDatagram(1, 0, 42, 0, m5), kClientIp, false},
        {"type 5 from another address", netDatagram(1, 2, 43, 0, m5), kStrangerIp, false},
        {"type 3 from anyone", netDatagram(1, 7, 44, 0, m3), kStrangerIp, true},
        {"length 2033", tooLong, kClientIp, false},
        {"length beyond the datagram", beyond, kClientIp, false},
        {"cipher padding beyond the datagram", enciphered, kClientIp, false},
        {"cipher padding of a short payload missing", shortEnciphered, kClientIp, false},
        {"checksum wrong", badSum, kClientIp, false},
        {"deflate that does not inflate", badInflate, kClientIp, false},
        {"shorter than a header", std::vector<uint8_t>(15, 0), kClientIp, false},
    };
    for (const Case &c : cases) {
        g_received = {};
        platFakeNetInject(pair.net, platSockAddr(c.fromIp, 40000), platSockAddr(kHostIp, NET_DEFAULT_PORT),
                          c.datagram.data(), int32_t(c.datagram.size()), pair.now());
        netPump();
        EXPECT_EQ(g_received.payloads.size(), c.handled ? 1u : 0u) << c.what;
    }
}

// The size checks hold for a caller's buffer larger than a datagram's most:
// a length field above a payload's most is refused even when that many
// bytes came.
TEST_F(Transport, ReceiveRefusesALengthAboveAPayloadWhateverTheBuffer)
{
    pair.start();
    pair.use(pair.host.get());
    struct Case {
        uint32_t length;
        int32_t  accepted;
    } cases[] = {{uint32_t(NET_PAYLOAD_MAX), 1}, {uint32_t(NET_PAYLOAD_MAX) + 1, 0}};
    for (const Case &c : cases) {
        auto d = netDatagram(1, 2, 60, 0, std::vector<uint8_t>(c.length, 1));
        platFakeNetInject(pair.net, pair.clientSocketAddress(), platSockAddr(kHostIp, NET_DEFAULT_PORT), d.data(),
                          int32_t(d.size()), pair.now());
        std::vector<uint8_t> buffer(2 * NET_DATAGRAM_MAX);
        PlatSockAddr from{};
        int32_t accepted = -1;
        EXPECT_EQ(netReceive(pair.host->t.sock, buffer.data(), int32_t(buffer.size()), &from, &accepted),
                  int32_t(d.size()));
        EXPECT_EQ(accepted, c.accepted) << c.length;
    }
}

// A reliable datagram whose acknowledgement was lost comes again: it is
// acknowledged again but passed on once.
TEST_F(Transport, RepeatedReliableSequenceIsAcknowledgedNotPassedOnAgain)
{
    pair.start();
    pair.use(pair.host.get());
    netSetReceiveCallback(record);
    netControl(1, 1);
    auto d = netDatagram(1, 2, 77, NET_PKT_RELIABLE, message(35, 8, 1));
    platFakeNetClearSent(pair.net);
    for (int32_t i = 0; i < 2; i++) {
        platFakeNetInject(pair.net, pair.clientSocketAddress(), platSockAddr(kHostIp, NET_DEFAULT_PORT), d.data(),
                          int32_t(d.size()), pair.now());
        netPump();
    }
    EXPECT_EQ(g_received.payloads.size(), 1u);
    int32_t acks = 0;
    for (const PlatFakeDatagram &s : platFakeNetSent(pair.net))
        acks += (header(s).flags & NET_PKT_ACK) && header(s).sequence == 77;
    EXPECT_EQ(acks, 2);
}

// A reliable datagram that would overwrite a waiting one in the ring goes
// out once, without a resend entry.
TEST_F(Transport, RingNeverOverwritesAWaitingDatagram)
{
    pair.start();
    pair.use(pair.host.get());
    netControl(1, 1);
    std::vector<uint8_t> big(2000, 0);
    int32_t stored = 0;
    for (int32_t i = 0; i < 9; i++) {
        big[4] = uint8_t(i);
        netSend(2, NET_PKT_RELIABLE, big.data(), int32_t(big.size()));
    }
    for (const ResendEntry &e : pair.host->t.resend)
        stored += e.sequence != 0;
    EXPECT_EQ(stored, 8);   // 8 x 2016 bytes fill the ring; the ninth would overwrite the first
    for (const ResendEntry &e : pair.host->t.resend)
        if (e.sequence) {
            PacketHeader h;
            std::memcpy(&h, e.data, sizeof h);
            EXPECT_EQ(h.sequence, e.sequence);
            EXPECT_EQ(e.data[NET_HEADER_BYTES + 4], uint8_t(e.sequence - 1));
        }
}

// The ring stores a datagram that ends exactly at its end in place, and
// moves on by the length rounded up to 4.
TEST_F(Transport, RingPlacesByTheRoundedLength)
{
    pair.start();
    pair.use(pair.host.get());
    auto d = netDatagram(2, 1, 5, NET_PKT_RELIABLE, std::vector<uint8_t>(14, 1));
    ASSERT_EQ(netResendQueueAdd(d.data(), uint32_t(d.size()), kClientIp), 0);
    EXPECT_EQ(pair.host->t.ringOffset, 32u);
    pair.host->t.ringOffset = uint32_t(NET_RESEND_RING) - 32;
    d[4] = 6;
    ASSERT_EQ(netResendQueueAdd(d.data(), 32, kClientIp), 0);
    for (const ResendEntry &e : pair.host->t.resend)
        if (e.sequence == 6) {
            EXPECT_EQ(e.data, pair.host->t.ring + NET_RESEND_RING - 32);
        }
}

TEST_F(Transport, DeflateThatDoesNotShrinkIsSentPlain)
{
    pair.start();
    pair.use(pair.host.get());
    netControl(1, 1);
    uint8_t distinct[10] = {20, 0, 3, 9, 27, 81, 11, 33, 99, 45};
    platFakeNetClearSent(pair.net);
    netSend(2, NET_PKT_DEFLATE, distinct, 10);
    ASSERT_EQ(platFakeNetSent(pair.net).size(), 1u);
    const PlatFakeDatagram &d = platFakeNetSent(pair.net)[0];
    EXPECT_EQ(header(d).flags & NET_PKT_DEFLATE, 0);
    EXPECT_EQ(header(d).length, 10u);
    EXPECT_EQ(0, std::memcmp(d.bytes.data() + NET_HEADER_BYTES, distinct, 10));
}

// Both ways, 30% of datagrams lost and some duplicated: every reliable,
// enciphered, compressed message arrives, and arrives once.
TEST_F(Transport, ReliableDeliveryUnderLoss)
{
    static const uint8_t key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    pair.start(key);
    pair.use(pair.client.get());
    netSetReceiveCallback(record);
    pair.client->t.node.lastHostContact = pair.now();
    platFakeNetLoss(pair.net, 30, 10, 40);
    pair.use(pair.host.get());
    constexpr int32_t kMessages = 24;
    for (int32_t i = 0; i < kMessages; i++) {
        auto m = message(20, uint16_t(100 + i * 20), uint32_t(i));
        netSend(2, NET_PKT_RELIABLE | NET_PKT_CIPHER | NET_PKT_DEFLATE, m.data(), int32_t(m.size()));
        pair.frames(5);
        pair.client->t.node.lastHostContact = pair.now();
    }
    for (int32_t f = 0; f < 20000 / int32_t(kFrameMs); f++) {
        pair.frames(1);
        pair.client->t.node.lastHostContact = pair.now();
    }
    std::multiset<uint32_t> tags;
    for (const auto &p : g_received.payloads) {
        uint16_t type;
        std::memcpy(&type, p.data(), 2);
        if (type != 20)
            continue;
        uint32_t tag;
        std::memcpy(&tag, p.data() + 4, 4);
        EXPECT_EQ(p, message(20, uint16_t(100 + tag * 20), tag));
        tags.insert(tag);
    }
    for (int32_t i = 0; i < kMessages; i++)
        EXPECT_EQ(tags.count(uint32_t(i)), 1u) << "message " << i;
}

TEST_F(Transport, TrafficCountsRollOverEachSecond)
{
    pair.start();
    pair.use(pair.host.get());
    netControl(1, 1);
    auto m = message(20, 24, 0);
    netSend(2, 0, m.data(), 24);
    netSend(2, 0, m.data(), 24);
    uint32_t sent = 0, prev = 0;
    netTraffic(&sent, nullptr, &prev, nullptr);
    EXPECT_EQ(sent, 80u);
    platFakeNetAdvance(pair.net, NET_STATS_ROLL_MS + 1);
    netSend(2, 0, m.data(), 24);
    netTraffic(&sent, nullptr, &prev, nullptr);
    EXPECT_EQ(prev, 80u);
    EXPECT_EQ(sent, 40u);
}

// A real acknowledgement is the received header sent back with no payload:
// its length field still names the payload it answers, and it must free the
// entry all the same (else every reliable datagram is resent until the peer
// is reported lost).
TEST_F(Transport, TheReceiversOwnAcknowledgementFreesTheEntry)
{
    static const uint8_t key[8] = {0x13, 0x34, 0x57, 0x79, 0x9B, 0xBC, 0xDF, 0xF1};
    const uint16_t flagSets[] = {NET_PKT_RELIABLE, NET_PKT_RELIABLE | NET_PKT_CIPHER,
                                 NET_PKT_RELIABLE | NET_PKT_CIPHER | NET_PKT_DEFLATE};
    pair.start(key);
    pair.use(pair.client.get());
    netSetReceiveCallback(record);
    for (uint16_t flags : flagSets) {
        pair.use(pair.host.get());
        auto m = message(20, 60, 3);
        netSend(2, flags, m.data(), int32_t(m.size()));
        uint32_t seq = pair.host->t.sequence;
        pair.frames(3);
        bool waiting = false;
        for (const ResendEntry &e : pair.host->t.resend)
            waiting |= e.sequence == seq;
        EXPECT_FALSE(waiting) << "flags " << flags;
    }
    // The client's own reliable datagram to the host: the host's answer
    // carries the client as to-id and its own id as from-id, and counts 16.
    pair.use(pair.host.get());
    uint32_t sentBefore = 0;
    netTraffic(&sentBefore, nullptr, nullptr, nullptr);
    pair.use(pair.client.get());
    platFakeNetClearSent(pair.net);
    auto m = message(20, 12, 4);
    netSend(NET_HOST_ID, NET_PKT_RELIABLE, m.data(), int32_t(m.size()));
    pair.use(pair.host.get());
    netControl(1, 0);   // no keep-alive in the count
    netPump();
    netControl(1, 1);
    uint32_t sentAfter = 0;
    netTraffic(&sentAfter, nullptr, nullptr, nullptr);
    EXPECT_EQ(sentAfter - sentBefore, 16u);
    const PlatFakeDatagram &ack = platFakeNetSent(pair.net).back();
    EXPECT_EQ(ack.bytes.size(), 16u);
    EXPECT_EQ(header(ack).flags, NET_PKT_RELIABLE | NET_PKT_ACK);
    EXPECT_EQ(header(ack).toId, 2);
    EXPECT_EQ(header(ack).fromId, 1);
    EXPECT_EQ(header(ack).length, 12u);
    // Answered keep-alives keep the client from being reported lost.
    pair.use(pair.host.get());
    netSetLostCallback(lost);
    for (int32_t f = 0; f < 15000 / int32_t(kFrameMs); f++) {
        pair.frames(1);
        pair.client->t.node.lastHostContact = pair.now();
    }
    EXPECT_TRUE(g_lost.empty());
    EXPECT_EQ(netPeerById(2)->state, NET_PEER_ACTIVE);
}

}  // namespace
