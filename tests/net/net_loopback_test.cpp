// Two processes on 127.0.0.1 over real sockets: a host, and a client that
// finds it by a discovery probe, joins it and exchanges reliable,
// enciphered, compressed messages; the debug bring-up's two roads.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "input/pad.h"
#include "tests/support/free_port.h"
#include "prg/net/net_bringup.h"
#include "prg/net/net_lan.h"
#include "shell/shell_settings.h"

namespace {

const uint8_t kKey[8] = {0x0E, 0x32, 0x92, 0x32, 0xEA, 0x6D, 0x0D, 0x73};
constexpr uint16_t kEcho = 20;
constexpr int32_t kMessages = 10;

// The platform clock of the tests stands still; the discovery's quiet window
// needs one that runs.
uint32_t steadyMs(void *)
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The host answers probes and joins and sends every echo message back to
// the client.
void hostReceive(const uint8_t *payload, const PlatSockAddr *from)
{
    uint16_t type;
    std::memcpy(&type, payload, 2);
    if (type == NET_MSG_DISCOVER) {
        netHostAnswerProbe(payload, from);
    } else if (type == NET_MSG_JOIN) {
        netHostAnswerJoin(payload, from);
    } else if (type == kEcho) {
        uint16_t len;
        std::memcpy(&len, payload + 2, 2);
        netSend(2, NET_PKT_RELIABLE | NET_PKT_CIPHER | NET_PKT_DEFLATE, payload, len);
    }
}

// The host tells the test through `ready` once its socket is open.
[[noreturn]] void runHost(uint16_t port, int ready)
{
    netSetPort(port);
    netStart(nullptr, kKey);
    netPeerAddSelf("host");
    netSetSelfName("loopback host");
    netSetReceiveCallback(hostReceive);
    char up = 1;
    if (write(ready, &up, 1) != 1)
        _exit(1);
    close(ready);
    for (int32_t i = 0; i < 10000; i++) {
        netPump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    netStop();
    _exit(0);
}

int32_t g_echoes[kMessages];
void clientReceive(const uint8_t *payload, const PlatSockAddr *)
{
    uint16_t type;
    std::memcpy(&type, payload, 2);
    if (type == NET_MSG_KEEPALIVE)
        netLocalNode()->lastHostContact = netNow();
    if (type != kEcho)
        return;
    uint32_t tag;
    std::memcpy(&tag, payload + 4, 4);
    bool intact = true;
    for (int32_t i = 8; i < 600; i++)
        intact &= payload[i] == uint8_t(i % 11);
    if (tag < uint32_t(kMessages) && intact)
        g_echoes[tag]++;
}

TEST(NetLoopback, TwoProcessesFindJoinAndExchange)
{
    uint16_t port = tkFreeUdpPort();
    static PlatNetOps running = *platNetPosix();
    running.timeMs = steadyMs;
    netStation()->ops = &running;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        runHost(port, ready[1]);
    }
    close(ready[1]);
    char up = 0;
    bool hostUp = read(ready[0], &up, 1) == 1;   // a slow start must not look like a slow join
    close(ready[0]);
    ASSERT_TRUE(hostUp);
    netSetPort(port);
    // The probe goes to the host's address itself: a broadcast needs an
    // interface that carries one.
    netStation()->broadcastAddress = platIpv4(127, 0, 0, 1);
    ASSERT_EQ(netDiscoveryStart(), 1);
    auto d0 = std::chrono::steady_clock::now();
    while (netStation()->lan.threadRunning && std::chrono::steady_clock::now() - d0 < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(netDiscoveryBusy(), 0);
    netStation()->broadcastAddress = PLAT_NET_NO_ADDRESS;
    ASSERT_EQ(netHostCount(), 1);
    HostListEntry found;
    netHostListCopy(&found, sizeof found);
    EXPECT_STREQ(found.address, "127.0.0.1");
    EXPECT_STREQ(found.name, "loopback host");
    ASSERT_EQ(netStart("127.0.0.1", kKey), 0);
    auto t0 = std::chrono::steady_clock::now();
    int32_t result = 0;
    while (result == 0 && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(3)) {
        result = netJoin("guest", 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto joinTime = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(result, NET_JOIN_OK);
    EXPECT_LT(joinTime, std::chrono::seconds(1));
    netSetReceiveCallback(clientReceive);
    std::memset(g_echoes, 0, sizeof g_echoes);
    uint8_t msg[600];
    for (int32_t i = 8; i < 600; i++)
        msg[i] = uint8_t(i % 11);
    for (uint32_t tag = 0; tag < uint32_t(kMessages); tag++) {
        uint16_t type = kEcho, len = sizeof msg;
        std::memcpy(msg, &type, 2);
        std::memcpy(msg + 2, &len, 2);
        std::memcpy(msg + 4, &tag, 4);
        netSend(NET_HOST_ID, NET_PKT_RELIABLE | NET_PKT_CIPHER | NET_PKT_DEFLATE, msg, len);
    }
    for (int32_t i = 0; i < 1000; i++) {
        netPump();
        bool all = true;
        for (int32_t e : g_echoes)
            all &= e == 1;
        if (all)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int32_t tag = 0; tag < kMessages; tag++)
        EXPECT_EQ(g_echoes[tag], 1) << "message " << tag;
    netStop();
    netStation()->ops = platNetPosix();
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

// The debug bring-up over real sockets.  A host process takes the server
// road and says so once it waits; this process takes the client road: its
// search probes the loopback's directed broadcast, it takes the settings'
// last address (127.0.0.1) and joins.  Both answer 1 once connected.
PadState &pad0() { return *const_cast<PadState *>(padState(0)); }
void padPress(uint32_t pressed, uint32_t repeat)
{
    pad0().pressed = pressed;
    pad0().repeat = repeat;
}
constexpr uint32_t kPadDecide = 0x20000;
constexpr auto kBringUpLimit = std::chrono::seconds(10);

// Steps a bring-up until it answers 1 or the time runs out; 1 when it did.
int32_t bringUpUntilConnected(bool pump)
{
    auto t0 = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - t0 < kBringUpLimit) {
        if (pump)
            netPump();
        if (network_select() == 1)
            return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

// The host's road: 'H' on the pipe once it waits, then 'J' once the client
// is in its table.
[[noreturn]] void runBringUpHost(uint16_t port, int out)
{
    netSetPort(port);
    netBringUpReset();
    padPress(kPadDecide, 0);
    network_select();
    padPress(0, 0);
    for (int32_t i = 0; i < 2; i++)
        network_select();
    char mark = netIsHost() ? 'H' : 'F';
    if (write(out, &mark, 1) != 1 || mark != 'H')
        _exit(1);
    mark = bringUpUntilConnected(true) ? 'J' : 'F';
    if (write(out, &mark, 1) != 1)
        _exit(1);
    // The client's first messages are answered before the host goes.
    for (int32_t i = 0; i < 500; i++) {
        netPump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    netStop();
    _exit(0);
}

TEST(NetLoopback, BringUpHostAndClientConnect)
{
    uint16_t port = tkFreeUdpPort();
    static PlatNetOps running = *platNetPosix();
    running.timeMs = steadyMs;
    netStation()->ops = &running;
    int marks[2];
    ASSERT_EQ(pipe(marks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(marks[0]);
        runBringUpHost(port, marks[1]);
    }
    close(marks[1]);
    char mark = 0;
    ASSERT_EQ(read(marks[0], &mark, 1), 1);
    ASSERT_EQ(mark, 'H');
    netSetPort(port);
    uint32_t broadcast = netStation()->broadcastAddress;
    netStation()->broadcastAddress = platIpv4(127, 255, 255, 255);
    sysSettingsAddressSet(platIpv4(127, 0, 0, 1), 0);
    netBringUpReset();
    padPress(0, PAD_DOWN);
    network_select();
    padPress(kPadDecide, 0);
    network_select();
    padPress(0, 0);
    EXPECT_EQ(netStation()->lan.bringUp.choice, NET_BRINGUP_CLIENT);
    EXPECT_EQ(bringUpUntilConnected(false), 1);
    EXPECT_STREQ(netStation()->lan.bringUp.address, "127.0.0.1");
    EXPECT_EQ(netLocalNode()->selfId, 2);
    mark = 0;
    EXPECT_EQ(read(marks[0], &mark, 1), 1);
    EXPECT_EQ(mark, 'J') << "the host answers once the client is in its table";
    close(marks[0]);
    netStop();
    netBringUpReset();
    netStation()->broadcastAddress = broadcast;
    netStation()->ops = platNetPosix();
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Dotted text in every form the address reader takes, else a name looked up.
TEST(NetLoopback, HostNamesResolve)
{
    const PlatNetOps *o = platNetPosix();
    struct Case {
        const char *text;
        uint32_t    ip;
    } cases[] = {
        {"10.1.2.3", platIpv4(10, 1, 2, 3)},
        {"127.1", platIpv4(127, 0, 0, 1)},
        {"localhost", platIpv4(127, 0, 0, 1)},
        {nullptr, PLAT_NET_NO_ADDRESS},
    };
    for (const Case &c : cases)
        EXPECT_EQ(o->resolve(o->ctx, c.text), c.ip) << (c.text ? c.text : "null");
}

}  // namespace
