// Two processes on 127.0.0.1 run the network game's session: the client
// joins, both go through the pre-match menu to the match frames with the
// same set-up, and when the host goes away the client shows the end window
// and returns to the front end.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "tests/support/free_port.h"
#include "prg/data/fixture.h"
#include "prg/net/net_lan.h"
#include "prg/net/net_session.h"

namespace {

// The session's clock runs twenty times faster than the wall's, so that
// the client's 20-second silence before it gives the host up passes in one.
constexpr uint32_t kClockSpeed = 20;
uint32_t fastMs(void *)
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) * kClockSpeed;
}

// What each station agreed on.
struct Agreed {
    uint8_t  setup[25];
    uint16_t teams[2];
    uint8_t  kits[2];
    uint16_t seed;
    uint8_t  forms[2][32];
};

MatchSetup g_setup;
Agreed g_agreed;
uint32_t g_generator = 0;
bool g_seeded = false;
int32_t g_matchExit = 0;
int32_t g_endWindows = 0;
int32_t g_frontEnd = 0;

uint16_t shared2Below(uint16_t n)
{
    if (!g_seeded) {
        g_generator = netSession()->sharedSeed;
        g_seeded = true;
    }
    g_generator = g_generator * 1103515245u + 12345u;
    return uint16_t((g_generator >> 16) % n);
}
void squadFormApply(int32_t side, const uint8_t *forms32) { std::memcpy(g_agreed.forms[side], forms32, 32); }
int32_t planDone()
{
    netSendPlanData(nullptr);
    return 1;
}
int32_t matchExit() { return g_matchExit; }
void matchExitSet(int32_t v) { g_matchExit = v; }
int32_t endWindow() { return ++g_endWindows >= 10; }
void returnToFrontEnd() { g_frontEnd++; }
void connectionLost() { netSessionOnEvent(16); }

// Each run starts from clean records, so that the test can run again in
// the same process.
void sessionServices()
{
    g_setup = MatchSetup{};
    g_agreed = Agreed{};
    g_generator = 0;
    g_seeded = false;
    g_matchExit = 0;
    g_endWindows = 0;
    g_frontEnd = 0;
    netSessionServicesReset();
    netSessionStepsReset();
    g_netSessionServices.sharedRandom2Below = shared2Below;
    g_netSessionSteps.squadFormApply = squadFormApply;
    g_netSessionSteps.planSessionDone = planDone;
    g_netSessionSteps.matchExit = matchExit;
    g_netSessionSteps.matchExitSet = matchExitSet;
    g_netSessionSteps.endWindow = endWindow;
    g_netSessionSteps.returnToFrontEnd = returnToFrontEnd;
    g_netSessionHooks.sendPeerList = netSendPeerList;
    g_netSessionHooks.signalDisconnect = connectionLost;
    netSession()->setup = &g_setup;
    netSetReceiveCallback(qvMultiplayExecMain);
}

// One frame: the pump, then the session.
void frame()
{
    netPump();
    netSessionMain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool runUntil(uint8_t state, std::chrono::seconds limit)
{
    auto t0 = std::chrono::steady_clock::now();
    while (netSession()->state[0] != state && std::chrono::steady_clock::now() - t0 < limit)
        frame();
    return netSession()->state[0] == state;
}

void keepAgreed()
{
    std::memcpy(g_agreed.setup, reinterpret_cast<uint8_t *>(&g_setup) + 4, sizeof g_agreed.setup);
    g_agreed.teams[0] = g_setup.teamId[0];
    g_agreed.teams[1] = g_setup.teamId[1];
    std::memcpy(g_agreed.kits, netSession()->kitChoice, 2);
    g_agreed.seed = netSession()->sharedSeed;
}

// The host: the session from its first call, its agreement to the test
// through `out`, then the match frames until it is killed.
[[noreturn]] void runHost(uint16_t port, int up, int out)
{
    netSetPort(port);
    netStart(nullptr, nullptr);
    netPeerAddSelf("host");
    sessionServices();
    netSessionMain();
    netSessionSetReady();
    char one = 1;
    if (write(up, &one, 1) != 1)
        _exit(1);
    close(up);
    if (!runUntil(NET_STATE_MATCH, std::chrono::seconds(20)))
        _exit(2);
    keepAgreed();
    if (write(out, &g_agreed, sizeof g_agreed) != sizeof g_agreed)
        _exit(3);
    close(out);
    for (;;)
        frame();
}

TEST(NetSessionLoopback, TwoProcessesAgreeAndTheLostHostEndsTheGame)
{
    uint16_t port = tkFreeUdpPort();
    static PlatNetOps running = *platNetPosix();
    running.timeMs = fastMs;
    netStation()->ops = &running;
    int up[2], out[2];
    ASSERT_EQ(pipe(up), 0);
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(up[0]);
        close(out[0]);
        runHost(port, up[1], out[1]);
    }
    close(up[1]);
    close(out[1]);
    char one = 0;
    ASSERT_EQ(read(up[0], &one, 1), 1);
    close(up[0]);

    netSetPort(port);
    ASSERT_EQ(netStart("127.0.0.1", nullptr), 0);
    int32_t joined = 0;
    auto t0 = std::chrono::steady_clock::now();
    while (joined == 0 && std::chrono::steady_clock::now() - t0 < std::chrono::seconds(3)) {
        joined = netJoin("guest", 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(joined, NET_JOIN_OK);
    sessionServices();
    netSessionMain();
    netSessionSetReady();
    ASSERT_TRUE(runUntil(NET_STATE_MATCH, std::chrono::seconds(20)));
    keepAgreed();
    Agreed host{};
    ASSERT_EQ(read(out[0], &host, sizeof host), ssize_t(sizeof host));
    close(out[0]);
    EXPECT_EQ(std::memcmp(host.setup, g_agreed.setup, sizeof host.setup), 0);
    EXPECT_EQ(host.teams[0], g_agreed.teams[0]);
    EXPECT_EQ(host.teams[1], g_agreed.teams[1]);
    EXPECT_EQ(std::memcmp(host.kits, g_agreed.kits, 2), 0);
    EXPECT_EQ(host.seed, g_agreed.seed);
    EXPECT_EQ(std::memcmp(host.forms, g_agreed.forms, sizeof host.forms), 0);

    // The host goes away: after its silence the client ends the match,
    // shows the end window and leaves for the front end.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(runUntil(NET_STATE_LEAVE, std::chrono::seconds(5)));
    EXPECT_EQ(g_endWindows, 10);
    frame();
    EXPECT_EQ(g_frontEnd, 1);
    EXPECT_EQ(netIsActive(), 0);
    netSessionServicesReset();
    netSessionStepsReset();
    netSessionHooksReset();
    netSetReceiveCallback(nullptr);
    netStation()->ops = platNetPosix();
}

}  // namespace
