// The team-plan exchange between two network stations on the in-memory
// network: the host runs the team-plan session (its side 0 local, side 1
// the peer's), the client is a scripted peer that sends its own change
// records and records what reaches it.
#include <cstring>
#include <vector>

#include "gfx/gfx.h"
#include "prg/data/fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/net/net_session.h"
#include "prg/teamplan/screen/tp_session.h"
#include "prg/teamplan/screen/tps_net.h"
#include "tests/net/net_pair.h"
#include "tests/teamplan/tps_fixture.h"

namespace {

struct Received {
    TeamPlanChange change;
    uint8_t        kind;
};

NetPair *g_pair;
std::vector<Received> g_atClient;
std::vector<int32_t>  g_plansAtClient;   // sides the client applied a final plan to
TeamSquadPlan         g_lastPlanAtClient;
std::vector<int32_t>  g_hostReliable;     // the reliable flag of each record the host sent

int32_t hostSendsStatus(const uint8_t *change64, uint8_t status, int32_t reliable)
{
    if (netStation() == g_pair->host.get())
        g_hostReliable.push_back(reliable);
    return netSendPlanStatus(change64, status, reliable);
}

// The one service table serves both stations: the host's messages go to
// the team plan, the client's are recorded.
void planStatusApply(const uint8_t *bytes)
{
    if (netStation() != g_pair->client.get()) {
        tpNetChangeReceived(bytes);
        return;
    }
    Received r{};
    std::memcpy(&r.change, bytes, sizeof r.change);
    r.kind = g_pair->client->session.planStatus[1];
    g_atClient.push_back(r);
}

void planDataApply(int32_t side, const uint8_t *bytes)
{
    if (netStation() == g_pair->client.get()) {
        g_plansAtClient.push_back(side);
        std::memcpy(&g_lastPlanAtClient, bytes, sizeof g_lastPlanAtClient);
    } else
        tpSquadPlanReceived(side, bytes);
}

constexpr uint32_t kNetworkPlan = 2 | TP_FLAG_NETWORK;

class TpNet : public TeamPlanScreenTest {
protected:
    void SetUp() override
    {
        TeamPlanScreenTest::SetUp();
        const TpNetLink link = {hostSendsStatus, netSendPlanData, netFrameCallbackAdd, netFrameCallbackCancel};
        tpNetLinkSet(&link);
        g_pair = &pair;
        g_atClient.clear();
        g_plansAtClient.clear();
        g_hostReliable.clear();
        netSessionServicesReset();
        g_netSessionServices.planStatusApply = planStatusApply;
        g_netSessionServices.planDataApply = planDataApply;
        pair.start();
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netSetReceiveCallback(qvMultiplayExecMain);
        }
        pair.host->session.setup = &matchSetup;
        pair.client->session.setup = &clientSetup;
        pair.use(pair.host.get());
    }
    void TearDown() override
    {
        pair.use(pair.host.get());
        tpNetLinkSet(nullptr);
        TeamPlanScreenTest::TearDown();
        netSessionServicesReset();
        g_pair = nullptr;
    }
    void open()
    {
        tpSessionBegin(kNetworkPlan, -1);
        g_teamPlans[0].port = TP_PORT_SCRIPT_A;
    }
    // One host session frame (scripted port A pressing `word`), then the
    // datagrams delivered both ways.
    int32_t frame(uint32_t word = 0)
    {
        static InputScript script[2];
        script[0] = {0, word};
        script[1] = {0, 0};
        tpInputScriptsReset();
        if (word)
            tpInputScriptStart(TP_PORT_SCRIPT_A, script);
        pair.use(pair.host.get());
        gfxFadeStep();
        int32_t r = tpSessionRun();
        pair.frames(2);
        pair.use(pair.host.get());
        return r;
    }
    void toScreens()
    {
        for (int i = 0; i < 10 && g_tpSession.state != TP_STATE_SCREENS; i++)
            frame();
        ASSERT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    }
    // The client's side 1 as a change record with the given flags and kind.
    void peerSends(const TeamPlanChange &c, uint8_t kind, int32_t reliable = 1)
    {
        pair.use(pair.client.get());
        netSendPlanStatus(reinterpret_cast<const uint8_t *>(&c), kind, reliable);
        pair.frames(2);
        pair.use(pair.host.get());
    }
    static TeamPlanChange sideRecord(int32_t side, uint8_t flags = 0)
    {
        TeamPlanChange c;
        tpChangeBuild(&c, &g_teamPlans[side].work);
        c.flags = flags;
        return c;
    }

    NetPair    pair;
    MatchSetup clientSetup{};
};

TEST_F(TpNet, RecordsCrossBothWaysAndAnAnnouncementIsAnsweredEvenUnchanged)
{
    open();
    toScreens();
    // The opening announcement: reliable, kind 1, the side's own line-up.
    ASSERT_EQ(g_atClient.size(), 1u);
    TeamPlanChange own = sideRecord(0, TP_CHANGE_ANNOUNCE);
    EXPECT_EQ(std::memcmp(&g_atClient[0].change, &own, sizeof own), 0);
    EXPECT_EQ(g_atClient[0].kind, 1);
    EXPECT_FALSE(tpPlanStatusDone(g_atClient[0].kind)) << "editing is not done";
    EXPECT_EQ(g_hostReliable, std::vector<int32_t>{1});
    // Nothing changed, nothing asked: nothing more is sent.
    frame();
    EXPECT_EQ(g_atClient.size(), 1u);

    // The peer announces a changed side: the host mirrors it on side 1 and
    // answers with its unchanged record in the next screen frame.
    TeamPlanChange peer = sideRecord(1, TP_CHANGE_ANNOUNCE);
    std::swap(peer.lineup[0], peer.lineup[12]);
    peer.x[3] = 40;
    const FieldPoint seenBefore = g_teamPlans[0].board.opp[4];
    peerSends(peer, 1);
    EXPECT_EQ(g_tpSession.peerStatus, 2);
    frame();
    EXPECT_EQ(g_teamPlans[1].work.match.body.lineup[0], peer.lineup[0]);
    EXPECT_EQ(g_teamPlans[1].work.match.body.slots[0].posX[3], 40);
    // The side's board shows it, and so does the local side's opponent view.
    EXPECT_EQ(g_teamPlans[1].board.snapshot.lineup[0], peer.lineup[0]);
    EXPECT_EQ(g_teamPlans[1].board.snapshot.formX[4], 40);
    EXPECT_NE(std::memcmp(&g_teamPlans[0].board.opp[4], &seenBefore, sizeof seenBefore), 0);
    EXPECT_FALSE(g_tpSession.peerChangePending);
    ASSERT_EQ(g_atClient.size(), 2u);
    EXPECT_EQ(g_atClient[1].change.flags, 0);
    EXPECT_EQ(std::memcmp(g_atClient[1].change.lineup, own.lineup, sizeof own.lineup), 0);
    EXPECT_EQ(g_hostReliable, (std::vector<int32_t>{1, 0}));   // the answer carries no bit 0
}

TEST_F(TpNet, ARecordThatArrivesDuringTheEntryFadeIsMirroredAtOnce)
{
    constexpr uint8_t kEntry = 2;
    open();
    for (int i = 0; i < 10 && g_tpSession.state != kEntry; i++)
        frame();
    ASSERT_EQ(g_tpSession.state, kEntry);
    TeamPlanChange peer = sideRecord(1);
    std::swap(peer.lineup[0], peer.lineup[12]);
    peerSends(peer, 1);
    frame();   // the entry frame, which ends with the screen uncovered
    EXPECT_FALSE(g_tpSession.peerChangePending);
    EXPECT_EQ(g_teamPlans[1].work.match.body.lineup[0], peer.lineup[0]);
}

TEST_F(TpNet, ARecordNoWorkRecordCouldHoldIsRefusedWhole)
{
    open();
    toScreens();
    struct Case {
        const char *what;
        void (*spoil)(TeamPlanChange &);
    } cases[] = {
        {"keeper role", [](TeamPlanChange &c) { c.roles[0] = 3; }},
        {"role 0 in the field", [](TeamPlanChange &c) { c.roles[5] = 0; }},
        {"role past 33", [](TeamPlanChange &c) { c.roles[10] = 34; }},
        {"x past the grid", [](TeamPlanChange &c) { c.x[0] = 49; }},
        {"y past the grid", [](TeamPlanChange &c) { c.y[9] = 105; }},
        {"squad index twice", [](TeamPlanChange &c) { c.lineup[4] = c.lineup[5]; }},
        {"squad index past 31", [](TeamPlanChange &c) { c.lineup[31] = 32; }},
    };
    uint8_t lineup[32];
    std::memcpy(lineup, g_teamPlans[1].work.match.body.lineup, sizeof lineup);
    for (const Case &k : cases) {
        TeamPlanChange c = sideRecord(1, TP_CHANGE_ANNOUNCE | TP_CHANGE_DONE);
        std::swap(c.lineup[0], c.lineup[1]);
        k.spoil(c);
        g_tpSession.peerStatus = 0;
        peerSends(c, 4);
        frame();
        EXPECT_FALSE(g_tpSession.peerChangePending) << k.what;
        EXPECT_FALSE(g_tpSession.peerWantsState) << k.what;
        EXPECT_EQ(g_tpSession.peerStatus, 0) << k.what;
        EXPECT_EQ(std::memcmp(g_teamPlans[1].work.match.body.lineup, lineup, sizeof lineup), 0) << k.what;
    }
    // A record is never applied to the local side, nor outside a network session.
    TeamPlanChange c = sideRecord(1);
    std::swap(c.lineup[0], c.lineup[1]);
    std::memcpy(lineup, g_teamPlans[0].work.match.body.lineup, sizeof lineup);
    tpRemoteChangeApply(&g_teamPlans[0], &c);
    EXPECT_EQ(std::memcmp(g_teamPlans[0].work.match.body.lineup, lineup, sizeof lineup), 0);
    g_teamPlans[1].modeFlags = 2;
    std::memcpy(lineup, g_teamPlans[1].work.match.body.lineup, sizeof lineup);
    tpRemoteChangeApply(&g_teamPlans[1], &c);
    EXPECT_EQ(std::memcmp(g_teamPlans[1].work.match.body.lineup, lineup, sizeof lineup), 0);
}

TEST_F(TpNet, CancelOnTheDoneScreenAfterThePeerFinishedReturnsAndClearsTheDoneBit)
{
    open();
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    peerSends(sideRecord(1, TP_CHANGE_DONE), 4);
    EXPECT_EQ(g_tpSession.peerStatus, 1);
    std::vector<int32_t> reliableBefore = g_hostReliable;
    tpScreenSet(&a, 0);
    g_atClient.clear();
    EXPECT_EQ(frame(), 0);
    // Done announced: both bits, kind 4; the peer's earlier state forgotten.
    ASSERT_EQ(g_atClient.size(), 1u);
    EXPECT_EQ(g_atClient[0].change.flags, TP_CHANGE_ANNOUNCE | TP_CHANGE_DONE);
    EXPECT_EQ(g_atClient[0].kind, 4);
    EXPECT_TRUE(tpPlanStatusDone(g_atClient[0].kind)) << "the countdown's alert reads the sent status";
    EXPECT_TRUE(g_tpSession.localDone);
    frame();
    cues().clear();
    frame(TP_BTN_BACK);
    EXPECT_EQ(a.screen, 1);
    EXPECT_FALSE(g_tpSession.localDone);
    EXPECT_EQ(count(TP_CUE_CANCEL), 1u);
    ASSERT_EQ(g_atClient.size(), 2u);
    EXPECT_EQ(g_atClient[1].change.flags, 0);
    EXPECT_EQ(g_atClient[1].kind, 1);
    // The done announcement goes reliably, the cancel's record does not.
    reliableBefore.insert(reliableBefore.end(), {1, 0});
    EXPECT_EQ(g_hostReliable, reliableBefore);
    EXPECT_EQ(g_tpSession.state, TP_STATE_SCREENS);
}

TEST_F(TpNet, TheDoneScreenByPeerStateSessionAndKind)
{
    open();
    toScreens();
    TeamPlan &a = g_teamPlans[0];
    // The wait message comes only when the peer's answer says it is still
    // editing by the time the screen looks.
    for (bool peerAnswered : {false, true}) {
        tpScreenSet(&a, 0);
        if (peerAnswered)
            peerSends(sideRecord(1), 1);
        frame();
        EXPECT_EQ(a.menu.title != nullptr, peerAnswered);
        EXPECT_EQ(a.menu.message != nullptr, peerAnswered);
        frame(TP_BTN_BACK);
        EXPECT_EQ(a.screen, 1);
    }
    // A preset session's cancel goes back to its controller screen.
    a.modeFlags |= TP_FLAG_PRESET;
    tpScreenSet(&a, 0);
    frame();
    frame(TP_BTN_BACK);
    EXPECT_EQ(a.screen, 34);
    a.modeFlags &= ~uint32_t(TP_FLAG_PRESET);
    // Outside kind 2 the side is done at once and tells the peer nothing.
    a.modeFlags = (a.modeFlags & ~uint32_t(TP_KIND_MASK)) | 1;
    g_hostReliable.clear();
    tpScreenSet(&a, 0);
    EXPECT_EQ(tpScreenDoneNet(&a), 1);
    EXPECT_FALSE(g_tpSession.localDone);
    EXPECT_TRUE(g_hostReliable.empty());
}

TEST_F(TpNet, BothDoneTheFinalPlanIsSentUntilAcceptedAndReachesThePeer)
{
    open();
    toScreens();
    tpScreenSet(&g_teamPlans[0], 0);
    frame();
    frame();
    // Still editing on the other side: no end.
    peerSends(sideRecord(1), 1);
    EXPECT_EQ(g_tpSession.peerStatus, 2);
    EXPECT_EQ(g_tpSession.state, TP_STATE_SCREENS);
    // The peer asks while this side waits: the answer says done.
    g_atClient.clear();
    g_hostReliable.clear();
    peerSends(sideRecord(1, TP_CHANGE_ANNOUNCE), 1);
    frame();
    ASSERT_EQ(g_atClient.size(), 1u);
    EXPECT_EQ(g_atClient[0].change.flags, TP_CHANGE_DONE);
    EXPECT_EQ(g_atClient[0].kind, 4);
    EXPECT_EQ(g_hostReliable, std::vector<int32_t>{0});
    peerSends(sideRecord(1, TP_CHANGE_DONE), 4);
    // The network refuses the plan: it is offered again every frame.
    pair.host->t.isActive = 0;
    for (int f = 0; f < 4; f++)
        frame();
    EXPECT_TRUE(g_plansAtClient.empty());
    uint8_t waiting = g_tpSession.state;
    EXPECT_NE(waiting, TP_STATE_SCREENS);
    pair.host->t.isActive = 1;
    frame();
    EXPECT_NE(g_tpSession.state, waiting);
    EXPECT_EQ(g_plansAtClient, std::vector<int32_t>{0});
}

// A line-up changed in play (a substitution queued, a kicker chosen) goes to
// the peer as the side's squad plan exported from the match.
TEST_F(TpNet, AMatchLineupChangedInPlayReachesThePeerAsTheSidesSquadPlan)
{
    std::swap(g_teamSheet[0].lineup[4], g_teamSheet[0].lineup[15]);
    matchState.restartTakerMark[0] = 8;
    matchState.subsPending[0] = 1;
    g_teamSheet[0].subs[0] = {20, 3, 0, 0};
    TeamSquadPlan want;
    tpSquadPlanFromMatch(0, &want);
    EXPECT_EQ(tpMatchLineupSend(0), 1);
    pair.frames(2);
    ASSERT_EQ(g_plansAtClient, std::vector<int32_t>{0});
    EXPECT_EQ(std::memcmp(&g_lastPlanAtClient, &want, sizeof want), 0);
    EXPECT_EQ(g_lastPlanAtClient.kicker1, 7);
    EXPECT_EQ(g_lastPlanAtClient.subs[0][0], 20);

    // No side, or a network that refuses it: nothing reaches the peer.
    pair.use(pair.host.get());
    EXPECT_EQ(tpMatchLineupSend(2), 0);
    pair.host->t.isActive = 0;
    EXPECT_EQ(tpMatchLineupSend(1), 0);
    pair.host->t.isActive = 1;
    pair.frames(2);
    EXPECT_EQ(g_plansAtClient.size(), 1u);
}

TEST_F(TpNet, ARemoteSideGetsItsPanelsOnceTheSetUpNamesItsTeam)
{
    uint16_t team = matchSetup.teamId[1];
    matchSetup.teamId[1] = TP_NEUTRAL_TEAM;
    open();
    toScreens();
    TeamPlan &b = g_teamPlans[1];
    EXPECT_EQ(b.work.teamId, TP_NEUTRAL_TEAM);
    EXPECT_EQ(b.list.root, nullptr);
    frame();
    EXPECT_EQ(b.list.root, nullptr);
    // A record for the side without panels is taken without making any.
    peerSends(sideRecord(1), 1);
    EXPECT_EQ(g_tpSession.peerStatus, 2);
    frame();
    EXPECT_FALSE(g_tpSession.peerChangePending);
    EXPECT_EQ(b.list.root, nullptr);
    matchSetup.teamId[1] = team;
    frame();
    EXPECT_EQ(b.work.teamId, team);
    EXPECT_NE(b.list.root, nullptr);
    EXPECT_EQ(b.other, &g_teamPlans[0]);
    EXPECT_FALSE(b.active);
}

TEST_F(TpNet, TheNetworkTeardownAbortsTheSessionAndNothingIsWrittenBack)
{
    open();
    frame();
    EXPECT_GE(g_tpSession.frameCallbackHandle, 0);
    uint8_t lineup[32];
    std::memcpy(lineup, g_teamSheet[0].lineup, sizeof lineup);
    std::swap(g_teamPlans[0].work.match.body.lineup[0], g_teamPlans[0].work.match.body.lineup[12]);
    int32_t r = 0;
    for (int i = 0; i < 4 && r != NET_CALLBACKS_EMPTY; i++)
        r = netFrameCallbacksRun();
    EXPECT_EQ(r, NET_CALLBACKS_EMPTY);
    EXPECT_EQ(g_tpSession.aborted, 1);
    EXPECT_EQ(g_tpSession.state, TP_STATE_DONE);
    tpApplyAndClose();
    EXPECT_EQ(std::memcmp(g_teamSheet[0].lineup, lineup, sizeof lineup), 0);
}

}  // namespace
