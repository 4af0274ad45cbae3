// Pad ports in a network game, against a stub transport: the host's pad
// port 1 comes from the client's reports; a client sends its port 0 report,
// turned by the session's orientation, at most every 150 ms while nothing
// changes.
#include <cstring>
#include <vector>

#include "input_fixture.h"

namespace {

struct Transport {
    bool host = false;
    uint8_t flags[3] = {0, 1, 0};   // orientation, pad-send, local-pad
    uint8_t trailer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    bool peerHasReport = false;
    PadBuffer peerReport{};
    int32_t scene = 5, phase = 0;
    std::vector<NetPadMessage> sent;
    std::vector<int32_t> sentTo;
};
Transport g_net;

class PadNet : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        g_net = Transport{};
        g_padNetHooks = PadNetHooks{
            [] { return int32_t(1); },
            [] { return int32_t(g_net.host); },
            []() -> const uint8_t * { return g_net.flags; },
            [](int32_t peer, uint8_t *out) -> int32_t {
                if (peer != 2 || !g_net.peerHasReport)
                    return -1;
                std::memcpy(out, &g_net.peerReport, 32);
                return 0;
            },
            []() -> uint16_t { return 7; },
            []() -> uint8_t * { return g_net.trailer; },
            [](int32_t peer, uint32_t, const void *msg, uint32_t len) {
                ASSERT_EQ(len, sizeof(NetPadMessage));
                NetPadMessage m;
                std::memcpy(&m, msg, sizeof m);
                g_net.sent.push_back(m);
                g_net.sentTo.push_back(peer);
            },
            [](int32_t level) { return level == 0 ? g_net.scene : g_net.phase; },
        };
        padInit();
    }
};

TEST_F(PadNet, HostReadsPortOneFromTheClient)
{
    g_net.host = true;
    service(5);   // port 0 still connects; the others are ready at once
    EXPECT_EQ(padPortRecord(g_padPortOrder[1])->state, uint32_t(PAD_READY));
    service(1);
    EXPECT_EQ(padGetHeld(1), 0u);
    g_net.peerHasReport = true;
    g_net.peerReport = padReport(1u << 5);
    service(1);
    EXPECT_EQ(padGetHeld(1), PAD_RIGHT);
    // The local-pad switch: port 1 reads the host's own device port 4 instead.
    g_net.flags[2] = 1;
    service(1);
    EXPECT_EQ(padGetHeld(1), 0u);
    EXPECT_TRUE(g_net.sent.empty());   // a host sends nothing
}

TEST_F(PadNet, ClientSendsChangesAndEveryHundredFiftyMs)
{
    service(5);
    ASSERT_EQ(g_net.sent.size(), 0u);
    // Nothing changed within 150 ms of the start: nothing sent.
    m_plat->clockNs = 100 * 1000000ull;
    service(1);
    EXPECT_EQ(g_net.sent.size(), 0u);
    m_plat->clockNs = 151 * 1000000ull;
    service(1);
    ASSERT_EQ(g_net.sent.size(), 1u);
    EXPECT_EQ(g_net.sentTo[0], 999);
    EXPECT_EQ(g_net.sent[0].type, 10);
    EXPECT_EQ(g_net.sent[0].peer, 7);
    EXPECT_EQ(g_net.sent[0].timeMs, 151u);
    EXPECT_EQ(g_net.sent[0].trailer[0], 1);
    // The one-shot word behind the report is cleared after the send.
    EXPECT_EQ(g_net.trailer[0], 0);
    EXPECT_EQ(g_net.trailer[4], 5);

    // A press is sent at once, turned by the session (orientation 3 in the
    // match scene 5, phase 0): up goes out as down.
    g_net.flags[0] = 3;
    platInputFakeKey(DIK_UP, true);
    m_plat->clockNs += 1000000ull;
    service(1);
    ASSERT_EQ(g_net.sent.size(), 2u);
    EXPECT_EQ(uint16_t(~padBufferWord(g_net.sent[1].report)), 1u << 6);
    EXPECT_EQ(padGetHeld(0), PAD_UP);   // the local pad keeps its own direction
    // Outside the orienting phases the report goes out unturned.
    g_net.phase = 5;
    platInputFakeKey(DIK_UP, false);
    m_plat->clockNs += 1000000ull;
    service(1);
    platInputFakeKey(DIK_UP, true);
    service(1);
    ASSERT_EQ(g_net.sent.size(), 4u);
    EXPECT_EQ(uint16_t(~padBufferWord(g_net.sent[3].report)), 1u << 4);

    // The pad-send switch off: nothing more.
    g_net.flags[1] = 0;
    platInputFakeKey(DIK_UP, false);
    service(1);
    EXPECT_EQ(g_net.sent.size(), 4u);
}

}  // namespace
