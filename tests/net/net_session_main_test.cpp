// Mode 15's states: two stations through the pre-match menu on a lossy
// in-memory network, the end of a match, and the teardown of a lost link.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "prg/data/fixture.h"
#include "prg/net/net_session.h"
#include "tests/net/net_pair.h"

namespace {

// Per station: its second shared generator (from the shared seed, as the
// match sync's), the forms it applied, whether it sent its plan.
struct StationLog {
    uint32_t generator = 0;
    bool     seeded = false;
    uint8_t  forms[2][32] = {};
    int32_t  frontEnd = 0;
    int32_t  endWindows = 0;
    std::vector<int32_t> modulesCleared, slotsCleared;
    int32_t  plansApplied = 0;
    int32_t  textWindows = 0;   // open
    int32_t  statusPanels = 0;  // open
};
std::map<NetStation *, StationLog> g_log;
int32_t g_outcome = 1;
int32_t g_callbackAnswer = 1;

StationLog &log() { return g_log[netStation()]; }

uint16_t shared2Below(uint16_t n)
{
    StationLog &l = log();
    if (!l.seeded) {
        l.generator = netSession()->sharedSeed;
        l.seeded = true;
    }
    l.generator = l.generator * 1103515245u + 12345u;
    return uint16_t((l.generator >> 16) % n);
}
void squadFormApply(int32_t side, const uint8_t *forms32) { std::memcpy(log().forms[side], forms32, 32); }
int32_t planDone()
{
    netSendPlanData(nullptr);
    return 1;
}
void returnToFrontEnd() { log().frontEnd++; }
void moduleClear(int32_t module) { log().modulesCleared.push_back(module); }
void slotClear(int32_t slot) { log().slotsCleared.push_back(slot); }
void plansApply() { log().plansApplied++; }
void statusOpen() { log().statusPanels++; }
void statusClose() { log().statusPanels--; }
void textWindowCreate() { log().textWindows++; }
void textWindowDestroy() { log().textWindows--; }
int32_t endWindow() { return ++log().endWindows >= 3; }
int32_t outcome() { return g_outcome; }
int32_t abortJob() { return g_callbackAnswer; }
int32_t squadSetting() { return 0; }

class SessionMain : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        netSessionServicesReset();
        netSessionStepsReset();
        g_netSessionServices.sharedRandom2Below = shared2Below;
        g_netSessionServices.squadFormSetting = squadSetting;
        g_netSessionSteps.squadFormApply = squadFormApply;
        g_netSessionSteps.planSessionDone = planDone;
        g_netSessionSteps.returnToFrontEnd = returnToFrontEnd;
        g_netSessionSteps.endWindow = endWindow;
        g_netSessionSteps.matchOutcome = outcome;
        g_netSessionSteps.planAbort = abortJob;
        g_netSessionSteps.moduleClear = moduleClear;
        g_netSessionSteps.slotClear = slotClear;
        g_netSessionSteps.planApplyAndClose = plansApply;
        g_netSessionSteps.statusOpen = statusOpen;
        g_netSessionSteps.statusClose = statusClose;
        g_netSessionSteps.textWindowCreate = textWindowCreate;
        g_netSessionSteps.textWindowDestroy = textWindowDestroy;
        pair.start();
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netSetReceiveCallback(qvMultiplayExecMain);
        }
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
        netSessionStepsReset();
    }
    // One frame of both stations: the pump, then the session.
    void frame()
    {
        pair.pumpBoth();
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netSessionMain();
        }
        platFakeNetAdvance(pair.net, kFrameMs);
    }
    // Frames until both stations are in the state (at most n).
    bool runUntil(uint8_t state, int32_t n)
    {
        for (int32_t i = 0; i < n; i++) {
            frame();
            if (pair.host->session.state[0] == state && pair.client->session.state[0] == state)
                return true;
        }
        return false;
    }
    // Both stations from their first call through the menu to the match
    // frames, on the seeded lossy network.
    bool agreeOnALossyNetwork()
    {
        platFakeNetLoss(pair.net, 30, 5, 40);
        // The network screens report their loads ready.
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netSessionMain();
            netSessionSetReady();
        }
        return runUntil(NET_STATE_MATCH, 20000);
    }
    // Both agreed on the same set-up, seed and forms.
    void expectOneAgreement()
    {
        const NetSession &h = pair.host->session, &c = pair.client->session;
        EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t *>(&hostSetup) + 4,
                              reinterpret_cast<uint8_t *>(&clientSetup) + 4, 25), 0);
        EXPECT_EQ(hostSetup.teamId[0], clientSetup.teamId[0]);
        EXPECT_EQ(hostSetup.teamId[1], clientSetup.teamId[1]);
        EXPECT_EQ(std::memcmp(h.kitChoice, c.kitChoice, 2), 0);
        EXPECT_NE(h.sharedSeed, 0);
        EXPECT_EQ(h.sharedSeed, c.sharedSeed);
        EXPECT_EQ(std::memcmp(g_log[pair.host.get()].forms, g_log[pair.client.get()].forms, sizeof(StationLog::forms)),
                  0);
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            EXPECT_TRUE(s->session.flags & NET_SF_SETUP_APPLIED);
            // The menu's end: the plans applied, the chat window gone, the record freed.
            EXPECT_EQ(g_log[s].plansApplied, 1);
            EXPECT_EQ(g_log[s].textWindows, 0);
            EXPECT_EQ(s->session.menuTaken, 0);
        }
    }
    NetPair    pair;
    MatchSetup hostSetup{}, clientSetup{};
};

// The loss is seeded: late, repeated and resent datagrams of earlier pages
// arrive after newer ones.  (At this loss the transport now and then gives
// a reliable message up after its fourth try, which leaves a page waiting;
// this seed's run does not meet that.)
TEST_F(SessionMain, BothStationsAgreeOnALossyNetwork)
{
    ASSERT_TRUE(agreeOnALossyNetwork());
    expectOneAgreement();
    for (NetStation *s : {pair.host.get(), pair.client.get()}) {
        // The kit page empties the menu screens' slot, not a module's.
        EXPECT_EQ(g_log[s].modulesCleared, (std::vector<int32_t>{1, 5, 8, 3}));
        EXPECT_EQ(g_log[s].slotsCleared, std::vector<int32_t>{4});
        EXPECT_EQ(g_log[s].statusPanels, 1);   // from the loads on
        // The abort job went at the end of the team plans.
        EXPECT_EQ(s->session.callbacksNewest, nullptr);
    }
}

// After a match whose players chose the whole menu again, both stations go
// through a fresh menu record to a new agreement.
// The screens set the loads-ready flag before the session's first call:
// the entry keeps it, so the wait state goes on to the preparation.
TEST_F(SessionMain, TheEntryKeepsTheLoadsReadyFlagOfTheScreens)
{
    pair.use(pair.host.get());
    netSessionSetReady();
    for (int32_t i = 0; i < 200 && pair.host->session.state[0] <= NET_STATE_WAIT; i++)
        netSessionMain();
    EXPECT_EQ(pair.host->session.loadsReady, 1);
    EXPECT_GT(pair.host->session.state[0], NET_STATE_WAIT);
}

TEST_F(SessionMain, AMenuAfterAMatchStartsAfreshAndAgreesAgain)
{
    ASSERT_TRUE(agreeOnALossyNetwork());
    uint16_t firstSeed = pair.host->session.sharedSeed;
    for (NetStation *s : {pair.host.get(), pair.client.get()}) {
        pair.use(s);
        g_log[s] = StationLog{};
        netSession()->matchKind = 3;
        netSessionSetState(0, NET_STATE_END);
    }
    ASSERT_TRUE(runUntil(NET_STATE_MATCH, 20000));
    expectOneAgreement();
    EXPECT_NE(pair.host->session.sharedSeed, firstSeed);
}

// Each timed page starts its countdown at its own length, taken on the
// call that enters it: the client's team page and both kit pages at
// 30.9 s, the team plans at 60.9 s, a replayed match's plans (straight from
// the menu's first page) at 60.9 s.
TEST_F(SessionMain, TimedPagesStartTheirCountdownsAtTheirLengths)
{
    for (NetStation *s : {pair.host.get(), pair.client.get()}) {
        pair.use(s);
        netSessionMain();
        netSessionSetReady();
    }
    std::map<NetStation *, std::map<uint8_t, uint32_t>> left;   // page -> time left on entering it
    auto menuPage = [](const NetStation *s) {
        return s->session.state[0] == NET_STATE_MENU ? s->session.state[1] : uint8_t(255);
    };
    auto step = [&](NetStation *s) {
        pair.use(s);
        uint8_t before = menuPage(s);
        netSessionMain();
        uint8_t page = menuPage(s);
        if (page != before && page != 255 && !left[s].count(page))
            left[s][page] = s->session.menu.deadline - netNow();
    };
    for (int32_t i = 0; i < 5000 && !(left[pair.host.get()].count(4) && left[pair.client.get()].count(4)); i++) {
        pair.pumpBoth();
        step(pair.host.get());
        step(pair.client.get());
        platFakeNetAdvance(pair.net, kFrameMs);
    }
    NetStation *host = pair.host.get(), *client = pair.client.get();
    EXPECT_EQ(left[client][2], 30900u);
    for (NetStation *s : {host, client}) {
        EXPECT_EQ(left[s][3], 30900u) << (s == host ? "host" : "client");
        EXPECT_EQ(left[s][4], 60900u) << (s == host ? "host" : "client");
    }
    // A replayed match: the saved set-up, straight into the plans.
    pair.use(host);
    netSessionSetState(0, NET_STATE_MENU);
    host->session.matchKind = 1;
    left[host].clear();
    step(host);
    EXPECT_EQ(left[host][4], 60900u);
}

TEST_F(SessionMain, ReplayedMatchReturnsAtOnceOrUnloadsFirst)
{
    pair.use(pair.host.get());
    struct Case {
        int32_t outcome;
        uint8_t kind;       // after the result
        int32_t frames;     // calls until state 2
    } cases[] = {{1, 1, 1}, {3, 1, 1}, {2, 2, 5}, {4, 2, 5}};
    for (const Case &c : cases) {
        g_outcome = c.outcome;
        NetSession *s = netSession();
        s->entered = 1;
        netSessionSetState(0, NET_STATE_END);
        s->state[1] = 1;
        s->matchKind = 1;
        int32_t calls = 0;
        while (s->state[0] == NET_STATE_END && calls < 10) {
            netSessionMain();
            calls++;
        }
        EXPECT_EQ(s->state[0], NET_STATE_PREPARE) << c.outcome;
        EXPECT_EQ(s->matchKind, c.kind) << c.outcome;
        EXPECT_EQ(calls, c.frames) << c.outcome;
    }
}

TEST_F(SessionMain, LostLinkTearsDownAfterThePendingJobs)
{
    pair.use(pair.client.get());
    NetSession *s = netSession();
    s->entered = 1;
    netSessionSetState(0, NET_STATE_MENU);
    s->state[1] = 4;
    g_callbackAnswer = 0;
    netFrameCallbackAdd(abortJob);
    netSessionOnEvent(16);
    EXPECT_EQ(s->state[0], NET_STATE_TEARDOWN);
    for (int32_t i = 0; i < 5; i++)
        netSessionMain();
    EXPECT_EQ(netIsActive(), 1);   // the job still runs
    g_callbackAnswer = 1;
    netSessionMain();
    EXPECT_EQ(netIsActive(), 0);
    while (s->state[0] == NET_STATE_TEARDOWN)
        netSessionMain();
    EXPECT_EQ(log().endWindows, 3);
    EXPECT_EQ(s->state[0], NET_STATE_LEAVE);
    EXPECT_EQ(s->flags & NET_SF_SESSION_BITS, 0u);
    log().statusPanels = 1;
    netSessionMain();
    EXPECT_EQ(log().frontEnd, 1);
    EXPECT_EQ(log().statusPanels, 0);   // released on the way out
    EXPECT_EQ(s->entered, 0);
    // A leave starts the session over instead.
    s->entered = 1;
    netSessionSetState(0, NET_STATE_MENU);
    netSessionOnEvent(17);
    while (s->state[0] == NET_STATE_TEARDOWN)
        netSessionMain();
    EXPECT_EQ(s->state[0], NET_STATE_LOADS);
    EXPECT_EQ(s->modeFlags, 7);
}

int32_t matchExited() { return 1; }

// A replayed match keeps its kind in the menu: a lost link or a leave ends it
// through the match frames, which then give the kind of the end.
TEST_F(SessionMain, EndRequestsOfAReplayedMatchGoThroughTheMatchFrames)
{
    g_netSessionSteps.matchExit = matchExited;
    pair.use(pair.client.get());
    NetSession *s = netSession();
    struct Case {
        int32_t event;
        uint8_t kind;
    } cases[] = {{16, 4}, {17, 5}};
    for (const Case &c : cases) {
        s->entered = 1;
        s->flags = 0;
        netSessionSetState(0, NET_STATE_MENU);
        s->matchKind = 1;
        netSessionOnEvent(c.event);
        EXPECT_EQ(s->state[0], NET_STATE_MATCH) << c.event;
        EXPECT_EQ(s->matchKind, 1) << c.event;
        netSessionMain();
        EXPECT_EQ(s->state[0], NET_STATE_END) << c.event;
        EXPECT_EQ(s->matchKind, c.kind) << c.event;
    }
}

int32_t g_statusClears = 0;
void statusCounterClear() { g_statusClears++; }
void linkLost() { netSessionOnEvent(16); }

// The match layer's event handling runs on every frame of the menu: a lost
// link seen there ends the session's menu.
TEST_F(SessionMain, TheMenusEventStepEndsTheMenu)
{
    g_netSessionSteps.eventStep = linkLost;
    g_netSessionSteps.statusCounterClear = statusCounterClear;
    g_statusClears = 0;
    pair.use(pair.client.get());
    NetSession *s = netSession();
    s->entered = 1;
    netSessionSetState(0, NET_STATE_MENU);
    s->state[1] = 6;   // waiting for the exchange
    netSessionMain();
    EXPECT_EQ(s->state[0], NET_STATE_TEARDOWN);
    EXPECT_TRUE(s->flags & NET_SF_END_LOST);
    EXPECT_EQ(g_statusClears, 1);
}

std::vector<int32_t> g_requests, g_matchSteps, g_syncResets;
int32_t recordRequest(int32_t module) { return g_requests.push_back(module), 1; }
int32_t recordMatchStep(int32_t step) { return g_matchSteps.push_back(step), 1; }
void recordSyncReset(int32_t kind) { g_syncResets.push_back(kind); }

// The preparation and the match set-up by the match kind: a replayed match
// keeps its loads and skips the assets and the load sequence.
TEST_F(SessionMain, PreparationAndSetUpFollowTheMatchKind)
{
    g_netSessionSteps.moduleRequest = recordRequest;
    g_netSessionSteps.matchSetupStep = recordMatchStep;
    g_netSessionSteps.syncReset = recordSyncReset;
    struct Case {
        uint8_t kind;
        int32_t syncReset;
        std::vector<int32_t> prepareModules, setupModules, matchSteps;
    } cases[] = {
        {0, 0, {20, 3, 8}, {3, 17}, {3, 5, 6}},
        {1, 4, {5, 8}, {3}, {5}},
        {2, 4, {5, 8}, {3, 17}, {3, 5, 6}},
        {3, 4, {20, 3, 8}, {3, 17}, {3, 5, 6}},
        {4, 0, {20, 3, 8}, {3, 17}, {3, 5, 6}},
    };
    pair.use(pair.host.get());
    NetSession *s = netSession();
    for (const Case &c : cases) {
        g_requests.clear();
        g_matchSteps.clear();
        g_syncResets.clear();
        s->entered = 1;
        s->matchKind = c.kind;
        netSessionSetState(0, NET_STATE_PREPARE);
        for (int32_t i = 0; i < 10 && s->state[0] == NET_STATE_PREPARE; i++)
            netSessionMain();
        EXPECT_EQ(s->state[0], NET_STATE_MENU) << int(c.kind);
        EXPECT_EQ(g_syncResets, std::vector<int32_t>{c.syncReset}) << int(c.kind);
        EXPECT_EQ(g_requests, c.prepareModules) << int(c.kind);
        g_requests.clear();
        netSessionSetState(0, NET_STATE_SETUP);
        for (int32_t i = 0; i < 12 && s->state[0] == NET_STATE_SETUP; i++)
            netSessionMain();
        EXPECT_EQ(s->state[0], NET_STATE_MATCH) << int(c.kind);
        EXPECT_EQ(s->matchKind, 0) << int(c.kind);
        EXPECT_EQ(g_requests, c.setupModules) << int(c.kind);
        EXPECT_EQ(g_matchSteps, c.matchSteps) << int(c.kind);
    }
}

// After the end window of a leave, the end of the match stops the transport
// and leaves with mode flags 6; a lost link leaves with none.
TEST_F(SessionMain, TheEndOfALeftMatchLeavesWithItsModeFlags)
{
    pair.use(pair.client.get());
    NetSession *s = netSession();
    struct Case {
        uint32_t flag;
        uint8_t  modeFlags;
    } cases[] = {{NET_SF_END_LEAVE, 6}, {NET_SF_END_LOST, 1}};
    for (const Case &c : cases) {
        pair.start();
        pair.use(pair.client.get());
        s->entered = 1;
        s->modeFlags = 1;
        s->flags = c.flag;
        netSessionSetState(0, NET_STATE_MATCH);
        g_netSessionSteps.matchExit = matchExited;
        netSessionMain();
        ASSERT_EQ(s->state[0], NET_STATE_END);
        for (int32_t i = 0; i < 20 && s->state[0] == NET_STATE_END; i++)
            netSessionMain();
        EXPECT_EQ(s->state[0], NET_STATE_LEAVE) << c.flag;
        EXPECT_EQ(s->modeFlags, c.modeFlags) << c.flag;
        EXPECT_EQ(netIsActive(), 0) << c.flag;
        EXPECT_EQ(s->flags & NET_SF_SESSION_BITS, 0u) << c.flag;
    }
}

}  // namespace
