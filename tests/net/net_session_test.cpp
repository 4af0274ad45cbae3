// The session record: the frame callback list, the state levels, the shared
// countdown, the match defaults and the squad forms.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "prg/data/fixture.h"
#include "prg/net/net_session.h"
#include "tests/net/net_pair.h"

namespace {

// Drives the session layer on two stations, a host and a client, joined by an in-memory network,
// and checks the result by reading their session records directly. `pair.use()` chooses the
// station that the free `net...` functions act on, so it comes before each group of calls.
// Callback answers and random draws are scripted through globals, some of them installed in
// `g_netSessionServices`. The fixture resets those services around each test and clears both
// stations' callback lists at the end.
std::vector<int32_t> g_called;
// Starts at a value the test does not expect, so a later 0 proves that the callback really ran.
int32_t g_cancelAnswer = -2;

// Three jobs, oldest first, each answering its entry of the script.
std::vector<int32_t> g_answers;
// Callbacks take no argument, so the template makes one distinct function per job number.
// `g_answers` needs at least N entries before job N runs.
template <int32_t N> int32_t scripted()
{
    g_called.push_back(N);
    return g_answers[size_t(N - 1)];
}
// Hands the callback its own handle, which is known only once the add has returned; it must be set
// before the list runs.
int32_t g_selfHandle = 0;
int32_t cancelsItself()
{
    g_cancelAnswer = netFrameCallbackCancel(g_selfHandle);
    return 0;
}

// The draws the defaults take, in order.
std::vector<uint16_t> g_draws;
size_t g_drawAt = 0;
// Ignores the bound it is given. Past the end of the script it answers 0 and leaves `g_drawAt` at
// the script's size.
uint16_t scriptedDraw(uint16_t) { return g_drawAt < g_draws.size() ? g_draws[g_drawAt++] : 0; }

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        netSessionServicesReset();
        g_called.clear();
        g_drawAt = 0;
        pair.start();
        // The receive callback is set per station, so each one has to be selected in turn.
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netSetReceiveCallback(qvMultiplayExecMain);
        }
        // The sessions only point at these fixture members; the fixture owns them.
        pair.host->session.setup = &hostSetup;
        pair.client->session.setup = &clientSetup;
    }
    void TearDown() override
    {
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netFrameCallbacksClear();
        }
        netSessionServicesReset();
    }
    NetPair    pair;
    MatchSetup hostSetup{}, clientSetup{};
};

TEST_F(Session, CallbacksRunNewestFirstAndStopAtThePendingOne)
{
    pair.use(pair.host.get());
    // Job 3 answers 1 and is removed, job 2 answers 0 and stops the pass, so job 1 is not reached
    // and `g_called` holds 3, 2.
    g_answers = {1, 0, 1};   // oldest first
    EXPECT_EQ(netFrameCallbackAdd(scripted<1>), 1);
    EXPECT_EQ(netFrameCallbackAdd(scripted<2>), 2);
    EXPECT_EQ(netFrameCallbackAdd(scripted<3>), 3);
    EXPECT_EQ(netFrameCallbacksRun(), NET_CALLBACKS_PENDING);
    EXPECT_EQ(g_called, (std::vector<int32_t>{3, 2}));
    // The middle one ran and stays: it cannot be cancelled; the oldest can.
    EXPECT_EQ(netFrameCallbackCancel(2), 0);
    EXPECT_EQ(netFrameCallbackCancel(3), 0);   // gone already
    EXPECT_EQ(netFrameCallbackCancel(1), 1);
    // Job 2 now finishes and job 1 was cancelled, so this pass empties the list; running an empty
    // list gives the same answer.
    g_answers[1] = 1;
    EXPECT_EQ(netFrameCallbacksRun(), NET_CALLBACKS_EMPTY);
    EXPECT_EQ(netFrameCallbacksRun(), NET_CALLBACKS_EMPTY);
    // A running node cancelling itself is kept.
    g_selfHandle = netFrameCallbackAdd(cancelsItself);
    EXPECT_EQ(netFrameCallbacksRun(), NET_CALLBACKS_PENDING);
    EXPECT_EQ(g_cancelAnswer, 0);
    EXPECT_EQ(netFrameCallbackCancel(g_selfHandle), 0);
}

TEST_F(Session, HandlesWrapToOne)
{
    pair.use(pair.host.get());
    // The largest `int32_t`, zero and a negative start all lead to handle 1, so handles stay
    // positive.
    for (int32_t start : {0x7FFFFFFF, 0, -5}) {
        netSession()->nextHandle = start;
        EXPECT_EQ(netFrameCallbackAdd(scripted<1>), 1) << start;
        netFrameCallbacksClear();
    }
}

TEST_F(Session, SettingALevelClearsTheDeeperOnes)
{
    pair.use(pair.host.get());
    NetSession *s = netSession();
    s->state[0] = 3, s->state[1] = 4, s->state[2] = 5;
    netSessionSetState(1, 7);
    EXPECT_EQ(s->state[0], 3);
    EXPECT_EQ(s->state[1], 7);
    EXPECT_EQ(s->state[2], 0);
    // Filled again so that setting level 0 is seen to clear both levels below it.
    s->state[2] = 5;
    netSessionSetState(0, 2);
    EXPECT_EQ(s->state[0], 2);
    EXPECT_EQ(s->state[1], 0);
    EXPECT_EQ(s->state[2], 0);
}

// The client on page 4 with its own time left hears the host's timer form.
TEST_F(Session, CountdownFollowsTheStationThatIsBehind)
{
    struct Case {
        uint32_t clientLeft, hostLeft;
        // How far the client's deadline moves, in ms. A client 1000 or 700 behind catches up
        // fully; one 400 behind, or 500 ahead, keeps its own deadline.
        uint32_t moved;
    } cases[] = {{20000, 21000, 1000}, {20300, 21000, 700}, {20600, 21000, 0}, {21500, 21000, 0}};
    for (const Case &c : cases) {
        pair.use(pair.host.get());
        NetSession *h = netSession();
        h->menu.page = 4;
        h->menu.deadline = pair.now() + c.hostLeft;
        pair.use(pair.client.get());
        NetSession *s = netSession();
        s->menuTaken = 1;
        s->menu.page = 4;
        s->frameRate = 50;
        uint32_t deadline = pair.now() + c.clientLeft;
        s->menu.deadline = deadline;
        pair.use(pair.host.get());
        ASSERT_EQ(netSendMenuState(NET_FORM_TIMER, 0, 0), 0);
        pair.pumpBoth();
        EXPECT_EQ(s->menu.deadline - deadline, c.moved) << c.clientLeft;
        EXPECT_EQ(s->menu.peerRemaining, c.hostLeft);
        // The counter follows the host's time even when the deadline stays put: 21000 * 50 / 60 =
        // 17500, which fits 16 bits.
        EXPECT_EQ(s->frameCounter, uint16_t(c.hostLeft * 50 / 60)) << c.clientLeft;
    }
}

TEST_F(Session, RemainingTimeCountsOnlyOnTheTimedPages)
{
    pair.use(pair.host.get());
    NetSession *s = netSession();
    s->menu.deadline = pair.now() + 3000;
    for (uint8_t page : {0, 1, 2, 5, 6}) {
        s->menu.page = page;
        EXPECT_EQ(netMenuRemaining(pair.now()), page >= 2 && page <= 5 ? 3000u : 0u) << int(page);
    }
    s->menu.page = 3;
    // Here the deadline passed 1000 ms ago; a plain unsigned subtraction would wrap to a huge
    // value instead of 0.
    EXPECT_EQ(netMenuRemaining(pair.now() + 4000), 0u);
}

// The draws in order: stadium, the three venue conditions, the two venue
// settings, the ball, the venue.
TEST_F(Session, DefaultsFollowTheirDraws)
{
    pair.use(pair.host.get());
    g_netSessionServices.randomBelow = scriptedDraw;
    // The numbers in the names are byte offsets in `MatchSetup`; c, r and `ball` are draws, e the
    // expected bytes. The rows sit on both sides of the limits: 50/51 for byte 6, 85/86 for byte
    // 7, and 33/34 and 66/67 for the ball.
    struct Case {
        uint16_t c6, c7, c8, r1, r2, ball;
        uint8_t  e6, e7, e8, e19, e20, eBall;
    } cases[] = {
        {50, 85, 51, 10, 11, 33, 0, 0, 1, 1, 2, 0},
        {51, 86, 50, 50, 51, 34, 1, 1, 0, 2, 3, 1},
        {99, 99, 0, 99, 0, 66, 1, 1, 0, 3, 1, 1},
        {0, 0, 99, 0, 99, 67, 0, 0, 1, 1, 3, 2},
        {0, 0, 0, 0, 0, 99, 0, 0, 0, 1, 1, 2},
    };
    for (const Case &c : cases) {
        // The stadium is the draw plus one, so 27 gives 28, while the venue's 15 is stored
        // unchanged.
        g_draws = {27, c.c6, c.c7, c.c8, c.r1, c.r2, c.ball, 15};
        g_drawAt = 0;
        // A non-zero fill tells a default of 0 apart from a byte that was never written.
        std::memset(&hostSetup, 0xEE, sizeof hostSetup);
        netSetupDefaults();
        const uint8_t *b = reinterpret_cast<const uint8_t *>(&hostSetup);
        EXPECT_EQ(g_drawAt, g_draws.size());
        EXPECT_EQ(hostSetup.teamId[0], 53);
        EXPECT_EQ(hostSetup.teamId[1], 54);
        EXPECT_EQ(b[4], 28);
        EXPECT_EQ(b[6], c.e6) << c.c6;
        EXPECT_EQ(b[7], c.e7) << c.c7;
        EXPECT_EQ(b[8], c.e8) << c.c8;
        EXPECT_EQ(b[19], c.e19) << c.r1;
        EXPECT_EQ(b[20], c.e20) << c.r2;
        EXPECT_EQ(b[25], c.eBall) << c.ball;
        EXPECT_EQ(b[21], 15);
        const uint8_t fixed[][2] = {{9, 1},  {10, 1}, {12, 0}, {13, 1}, {14, 0}, {15, 1},
                                    {18, 0}, {26, 0}, {27, 0}, {28, 0}};
        for (const auto &f : fixed)
            EXPECT_EQ(b[f[0]], f[1]) << int(f[0]);
        EXPECT_EQ(b[16], 0xEE);   // not a default
    }
    // Stadiums from the game's own generator lie in 1-28.
    g_netSessionServices.randomBelow = nullptr;
    for (int32_t i = 0; i < 200; i++) {
        netSetupDefaults();
        EXPECT_GE(hostSetup.stadium, 1);
        EXPECT_LE(hostSetup.stadium, 28);
    }
}

uint16_t g_form2Draw = 0;
uint16_t formDraw(uint16_t) { return g_form2Draw; }

TEST_F(Session, SquadFormsFromTheSettingOrTheSharedDraws)
{
    // Indexed by the draw, 0 to 10: five of the eleven draws give form 2, and only one each gives
    // 4 or 0.
    const uint8_t expected[11] = {4, 3, 3, 2, 2, 2, 2, 2, 1, 1, 0};
    for (uint16_t d = 0; d < 11; d++)
        EXPECT_EQ(netSquadFormFromDraw(d), expected[d]) << d;
    g_netSessionServices.sharedRandom2Below = formDraw;
    uint8_t forms[2][32];
    for (uint16_t d : {5, 10}) {
        g_form2Draw = d;
        netSquadForms(0, forms);
        for (const auto &side : forms)
            for (uint8_t f : side)
                EXPECT_EQ(f, d == 5 ? 2 : 0);
    }
    // The scripted draw is still 10, which would give form 0, so all 2s show that a setting of 3
    // bypasses the draws.
    netSquadForms(3, forms);
    for (const auto &side : forms)
        for (uint8_t f : side)
            EXPECT_EQ(f, 2);
}

}  // namespace
