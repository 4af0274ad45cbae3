// The end of a network match as the game wires it: the match flow's end
// moves the session from its match frames on, the result counts from this
// station's side and picks the way to the next match, and a lost
// connection goes through the match layer's event.
#include <gtest/gtest.h>

#include <cstring>

#include "core/modslot.h"
#include "plat/net_fake.h"
#include "prg/data/team_sheet.h"
#include "prg/data/option_data.h"
#include "prg/game/wiring.h"
#include "prg/hud/hud_kickers.h"
#include "prg/match/core/records.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_pause.h"
#include "tests/net/net_pair.h"
#include "tests/support/testkit.h"
#include "prg/matchflow/mf_net_end.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_session.h"
#include "prg/net/net_session_state.h"
#include "prg/net/net_transport.h"

namespace {

class NetEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset();
        gameWireNetSession();
        netSyncReset(0);
        NetSession *s = netSession();
        s->entered = 1;
        s->flags = 0;
        s->matchKind = 0;
    }
    void TearDown() override
    {
        reset();
        netSyncReset(0);
        netSessionSetState(0, NET_STATE_LOADS);
        netSession()->entered = 0;
        netSession()->flags = 0;
    }
    static void reset()
    {
        netSessionHooksReset();
        netSessionServicesReset();
        netSessionStepsReset();
        netLayerHooksReset();
        g_mflNetMatchEnd = {};
        g_hudKickerNet = {};
        mtNetServiceSet(nullptr);
    }
};

TEST_F(NetEnd, TheMatchFlowsEndMovesOnlyTheMatchFramesOn)
{
    NetSession *s = netSession();
    ASSERT_TRUE(g_mflNetMatchEnd.kindSet && g_mflNetMatchEnd.matchOver);
    netSessionSetState(0, NET_STATE_MATCH);
    s->state[1] = 3;
    g_mflNetMatchEnd.kindSet(MFL_NET_KIND_MENU);
    g_mflNetMatchEnd.matchOver();
    EXPECT_EQ(s->matchKind, MFL_NET_KIND_MENU);
    EXPECT_EQ(s->state[0], NET_STATE_END);
    EXPECT_EQ(s->state[1], 0);
    // A session already on its way out keeps it.
    netSessionSetState(0, NET_STATE_TEARDOWN);
    s->state[1] = 2;
    g_mflNetMatchEnd.matchOver();
    EXPECT_EQ(s->state[0], NET_STATE_TEARDOWN);
    EXPECT_EQ(s->state[1], 2);
}

// The same set-up again: the result is counted from this station's side
// (the host plays side 0), a level match by its shoot-out, and a result
// after a shoot-out unloads the match before the next one while any other
// result starts it at once.
TEST_F(NetEnd, TheResultPicksTheWayToTheNextMatch)
{
    struct Case {
        int16_t goals[2], shootout[2];
        uint8_t outcome, kindAfter;
    } cases[] = {
        {{2, 1}, {0, 0}, 1, MFL_NET_KIND_AGAIN},
        {{0, 3}, {0, 0}, 3, MFL_NET_KIND_AGAIN},
        {{1, 1}, {0, 0}, 5, MFL_NET_KIND_AGAIN},
        {{2, 1}, {4, 2}, 2, 2},
        {{1, 2}, {3, 4}, 4, 2},
        // Level after play: the shoot-out decides.
        {{1, 1}, {4, 3}, 2, 2},
        {{2, 2}, {2, 4}, 4, 2},
        {{0, 0}, {0, 3}, 3, MFL_NET_KIND_AGAIN},   // the mark is the own shoot-out word
    };
    NetSession *s = netSession();
    for (const Case &c : cases) {
        for (int32_t side = 0; side < 2; side++) {
            mtTeamStatRecord(side)->word[0] = c.goals[side];
            mtTeamStatRecord(side)->word[5] = c.shootout[side];
        }
        s->matchKind = MFL_NET_KIND_AGAIN;
        netSessionSetState(0, NET_STATE_END);
        uint8_t played = netLayer.results.played;
        for (int32_t i = 0; i < 2; i++)
            netSessionMain();
        EXPECT_EQ(netLayer.results.outcome, c.outcome) << int(c.goals[0]) << "-" << int(c.goals[1]);
        EXPECT_EQ(netLayer.results.played, uint8_t(played + 1));
        EXPECT_EQ(s->matchKind, c.kindAfter) << int(c.outcome);
        EXPECT_EQ(s->state[0], c.kindAfter == MFL_NET_KIND_AGAIN ? NET_STATE_PREPARE : NET_STATE_END)
            << int(c.outcome);
    }
    for (int32_t side = 0; side < 2; side++)
        mtTeamStatRecord(side)->word[0] = mtTeamStatRecord(side)->word[5] = 0;
}

// A lost connection is the match layer's event 16, which the session's
// event step hands on: in the pre-match menu it ends the menu only then.
// Before the menu no event step runs, and the session ends at once.
TEST_F(NetEnd, ALostConnectionGoesThroughTheLayersEvent)
{
    NetSession *s = netSession();
    ASSERT_TRUE(g_netSessionHooks.signalDisconnect);
    netSessionSetState(0, NET_STATE_MENU);
    s->state[1] = 6;
    g_netSessionHooks.signalDisconnect();
    EXPECT_EQ(netEventFlagTest(netOwnId(), 16, 0), 1);
    EXPECT_EQ(s->flags & NET_SF_END_LOST, 0u);
    EXPECT_EQ(s->state[0], NET_STATE_MENU);
    netSessionEventStep();
    EXPECT_TRUE(s->flags & NET_SF_END_LOST);
    EXPECT_EQ(s->state[0], NET_STATE_TEARDOWN);
    EXPECT_EQ(netEventFlagTest(netOwnId(), 16, 0), 0);

    s->flags = 0;
    netSyncReset(0);
    netSessionSetState(0, NET_STATE_WAIT);
    g_netSessionHooks.signalDisconnect();
    EXPECT_TRUE(s->flags & NET_SF_END_LOST);
}

// Both elevens on the pitch, so that only what follows the period decides
// whether the match is over.
void fullSides()
{
    for (int32_t side = 0; side < 2; side++)
        for (int32_t pos = 0; pos < 11; pos++) {
            g_teamSheet[side].lineup[pos] = uint8_t(pos);
            mtPlayerRecords[side][pos].onPitch = 1;
        }
}

// The break's own callback, kept in the session's list through the game's
// table: a session ending on a lost connection waits for it while the
// break is asked for (it refuses to be cancelled then) and goes on to its
// end window once the break has closed; a callback cancelled before any
// run leaves nothing behind.
TEST_F(NetEnd, TheBreaksCallbackHoldsTheSessionsEndUntilTheBreakCloses)
{
    NetSession *s = netSession();
    netFrameCallbacksClear();
    gameSettings.breakRequest = 1;
    mflBreak.peerEnded = 0;
    int32_t handle = mflNetBreakCallbackAdd(mflBreakNetCallback);
    ASSERT_GT(handle, 0);
    s->flags = NET_SF_END_LOST;
    netSessionSetState(0, NET_STATE_END);
    for (int32_t i = 0; i < 3; i++)
        netSessionMain();
    EXPECT_EQ(s->state[0], NET_STATE_END);
    EXPECT_EQ(s->state[1], 0);
    EXPECT_EQ(mflBreak.peerEnded, 1);
    EXPECT_EQ(netFrameCallbackCancel(handle), 0);

    gameSettings.breakRequest = 0;
    netSessionMain();
    EXPECT_EQ(s->state[1], 100);   // the end window
    EXPECT_EQ(netFrameCallbacksRun(), NET_CALLBACKS_EMPTY);

    gameSettings.breakRequest = 1;
    mflNetBreakCallbackCancel(mflNetBreakCallbackAdd(mflBreakNetCallback));
    EXPECT_EQ(netFrameCallbacksRun(), NET_CALLBACKS_EMPTY);
    netFrameCallbacksClear();
    gameSettings.breakRequest = 0;
    mflBreak.peerEnded = 0;
}

// A connection lost while a break is asked for: between periods it ends
// the match at once (the session's end then waits for the break's
// callback); in the end-of-match menu it is held, with the keep-alive
// checks at rest, until the menu's choice; without a break it ends the
// match.
TEST_F(NetEnd, ALossInABreakEndsTheMatchUnlessTheMatchIsOver)
{
    fullSides();
    NetSession *s = netSession();
    struct Case {
        int32_t breakRequest;
        uint8_t afterPeriod;   // 5: the second half follows; 0: the match is over
        bool    held;
    } cases[] = {{1, 5, false}, {1, 0, true}, {0, 0, false}};
    for (const Case &c : cases) {
        netSyncReset(0);
        s->flags = 0;
        netSessionSetState(0, NET_STATE_MATCH);
        gameSettings.breakRequest = c.breakRequest;
        mtPeriodEnd.afterPeriodCode = c.afterPeriod;
        g_netSessionHooks.signalDisconnect();
        netSessionEventStep();
        EXPECT_EQ(netConnectionLossHeld(), c.held ? 1 : 0) << c.breakRequest << int(c.afterPeriod);
        EXPECT_EQ((s->flags & NET_SF_END_LOST) != 0, !c.held) << c.breakRequest << int(c.afterPeriod);
        EXPECT_EQ(netStation()->t.suspended, c.held ? 1 : 0) << c.breakRequest << int(c.afterPeriod);
        netControl(1, 1);
    }
    gameSettings.breakRequest = 0;
    gameSettings.matchEndRequest = 0;
    mtPeriodEnd.afterPeriodCode = 0;
}

// The break's record and a report chunk go out through the session's
// messages and reach the peer's break whole.
TEST_F(NetEnd, TheBreaksMessagesReachThePeersBreak)
{
    NetPair pair;
    gameWireNetSession();
    pair.start();
    for (NetStation *st : {pair.host.get(), pair.client.get()}) {
        pair.use(st);
        netSetReceiveCallback(qvMultiplayExecMain);
    }
    netMatch.sync.inputMode = 2;   // halted, as in every break
    gameSettings.paused = MFL_PAUSE_OPEN;
    tkHeapFresh();
    sysSlotsInit();
    sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);
    sysModuleActivate(MFL_BREAK_MODULE);
    std::memset(&mflBreak.net, 0, sizeof mflBreak.net);
    ASSERT_TRUE(g_mflNetMatchEnd.send);

    pair.use(pair.host.get());
    const uint8_t record[12] = {35, 0, 1, 0, 9, 4, 2, 3, 0, 0, 0, 0x80};
    EXPECT_EQ(g_mflNetMatchEnd.send(record, sizeof record), 1);
    uint8_t chunk[532];
    ASSERT_EQ(mflBreakReportChunk(0, chunk), 1);
    chunk[100] = 0x5a;
    EXPECT_EQ(g_mflNetMatchEnd.send(chunk, sizeof chunk), 1);
    pair.frames(3);

    const MflBreakPeer &peer = mflBreak.net.peer;
    EXPECT_EQ(peer.sequence, 9);
    EXPECT_EQ(peer.seen, 4);
    EXPECT_EQ(peer.cursor, 2);
    EXPECT_EQ(peer.screen, 3);
    EXPECT_EQ(peer.request, 0x80000000u);
    EXPECT_EQ(mflBreak.net.received, 512u);
    EXPECT_EQ(mflBreak.net.report[88], 0x5a);   // behind the 12 bytes of the message's head
    // A chunk that cannot go out says so: the host's break then drops the
    // client's request.
    pair.use(pair.host.get());
    netStop();
    EXPECT_EQ(g_mflNetMatchEnd.send(chunk, sizeof chunk), 0);

    sysSlotDeactivate(sysModuleSlot(MFL_BREAK_MODULE));
    gameSettings.paused = 0;
    netMatch.sync.inputMode = 0;
    std::memset(&mflBreak.net, 0, sizeof mflBreak.net);
}

// The shoot-out kicker panel's choice goes out as the session's team-state
// message and lands in the sender's side of the peer's panel, both ways;
// the panel's send schedule counts the session's frames.
TEST_F(NetEnd, TheKickerPanelsChoiceReachesThePeersPanel)
{
    NetPair pair;
    gameWireNetSession();
    gameWireNetMatch();
    pair.start();
    for (NetStation *st : {pair.host.get(), pair.client.get()}) {
        pair.use(st);
        netSetReceiveCallback(qvMultiplayExecMain);
    }
    ASSERT_TRUE(g_hudKickerNet.send && g_hudKickerNet.frame);
    const KickerPanel saved = mflKickerPanel;
    struct Case {
        NetStation *from;
        int32_t side;   // the sender's side, host 0 and client 1
        uint8_t cursor, selection;
    } cases[] = {{pair.host.get(), 0, 3, 5}, {pair.client.get(), 1, 10, 255}};
    for (const Case &c : cases) {
        mflKickerPanel.side[0].rowCount = mflKickerPanel.side[1].rowCount = 11;
        KickerSide &k = mflKickerPanel.side[c.side];
        uint8_t *order = g_teamSheet[c.side].shootOutOrder;
        uint8_t sent[MFL_KICKER_ROWS];
        for (int32_t i = 0; i < MFL_KICKER_ROWS; i++)
            sent[i] = uint8_t(20 - i - c.side);
        pair.use(c.from);
        k.cursor = c.cursor, k.selection = c.selection;
        std::memcpy(order, sent, sizeof sent);
        ASSERT_EQ(mflShootOutSend(), 0) << c.side;
        // Both stations share this process's match records: wipe the side
        // so that only the peer's receipt can bring it back.
        k.cursor = 0, k.selection = 0;
        std::memset(order, 0, MFL_KICKER_ROWS);
        pair.frames(3);
        EXPECT_EQ(k.cursor, c.cursor) << c.side;
        EXPECT_EQ(k.selection, c.selection) << c.side;
        EXPECT_EQ(std::memcmp(order, sent, sizeof sent), 0) << c.side;
    }
    pair.use(pair.client.get());
    netSession()->frameCounter = 37;
    EXPECT_EQ(g_hudKickerNet.frame(), 37u);
    netSession()->frameCounter = 0;
    netStop();
    EXPECT_EQ(mflShootOutSend(), -1);
    mflKickerPanel = saved;
}

// A network shoot-out's kicker panel ends on this station once its own
// confirmed choice has gone out and a choice of the peer has come in: not
// before either, and not while the local side chooses again.  The host's
// view; the client's message comes over the in-memory network.
TEST_F(NetEnd, TheKickerPanelEndsOnceBothChoicesHaveCrossed)
{
    NetPair pair;
    gameWireNetSession();
    gameWireNetMatch();
    pair.start();
    for (NetStation *st : {pair.host.get(), pair.client.get()}) {
        pair.use(st);
        netSetReceiveCallback(qvMultiplayExecMain);
    }
    const KickerPanel saved = mflKickerPanel;
    KickerPanel &p = mflKickerPanel;
    for (int32_t side = 0; side < 2; side++) {
        p.side[side].rowCount = 11;
        p.side[side].cursor = 0;
        p.side[side].selection = 255;
    }
    // As the show leaves it on the host: side 0 its own, confirming; side 1
    // the peer's, without a controller here.
    p.side[0].port = 0;
    p.side[0].state = MFL_KICKER_CONFIRMING;
    p.side[1].port = MFL_KICKER_NO_PORT;
    p.side[1].state = MFL_KICKER_READY;
    p.netStatus = 0x8000;
    pair.use(pair.host.get());
    netSession()->frameCounter = 1;   // off the tenth-frame sends
    EXPECT_EQ(mflShootOutRun(), 0);
    EXPECT_EQ(p.netStatus, 0x8000u);
    // Confirmed: the choice goes out at once.
    mflShootOutSideInput(0, MFL_KICKER_BTN_A, 0);
    EXPECT_EQ(p.side[0].state, MFL_KICKER_READY);
    EXPECT_EQ(p.netStatus, 0x8001u);
    EXPECT_EQ(mflShootOutRun(), 0);
    // The client's choice, over the network.
    pair.use(pair.client.get());
    p.side[1].cursor = 4;
    ASSERT_EQ(mflShootOutSend(), 0);
    p.side[1].cursor = 0;
    EXPECT_EQ(p.netStatus, 0x8001u);   // only its arrival counts
    pair.frames(3);
    EXPECT_EQ(p.side[1].cursor, 4);
    EXPECT_EQ(p.netStatus, 0x8003u);
    pair.use(pair.host.get());
    EXPECT_EQ(mflShootOutRun(), 1);
    // Choosing again takes the confirmation back until it is sent anew.
    mflShootOutSideInput(0, MFL_KICKER_BTN_B, 0);
    EXPECT_EQ(p.netStatus, 0x8002u);
    EXPECT_EQ(mflShootOutRun(), 0);
    mflShootOutSideInput(0, MFL_KICKER_BTN_B, 0);   // choosing to confirming
    mflShootOutSideInput(0, MFL_KICKER_BTN_A, 0);
    EXPECT_EQ(mflShootOutRun(), 1);
    netSession()->frameCounter = 0;
    mflKickerPanel = saved;
}

// A reliable message the transport gives up on marks the client lost,
// and the host's match stops sending (the input mode mark cleared); once
// the client answers the keep-alives again the host's schedule is back as
// it was, so that a restart waiting for the client goes out.
TEST_F(NetEnd, TheMatchSendsAgainOnceALostClientIsBack)
{
    NetPair pair;
    gameWireNetSession();
    gameWireNetMatch();
    pair.start();
    for (NetStation *st : {pair.host.get(), pair.client.get()}) {
        pair.use(st);
        netSetReceiveCallback(qvMultiplayExecMain);
    }
    pair.use(pair.host.get());
    netSessionSetState(0, NET_STATE_MATCH);
    netMatch.sync.inputMode = 0;
    mtNetInputModeRequest(1);
    platFakeNetLoss(pair.net, 100, 0, 0);
    const uint8_t msg[8] = {NET_MSG_NOP};
    netSend(2, NET_PKT_RELIABLE, msg, sizeof msg);
    int32_t f = 0;
    for (; f < 1000 && netPeerById(2)->state != NET_PEER_LOST; f++)
        pair.frames(1);
    ASSERT_EQ(netPeerById(2)->state, NET_PEER_LOST);
    EXPECT_EQ(netMatch.sync.inputMode, 0);
    platFakeNetLoss(pair.net, 0, 0, 0);
    for (f = 0; f < 2000 && netPeerById(2)->state != NET_PEER_ACTIVE; f++)
        pair.frames(1);
    ASSERT_EQ(netPeerById(2)->state, NET_PEER_ACTIVE);
    EXPECT_EQ(netMatch.sync.inputMode, 1);
    // A client lost outside the match frames is not given the match's
    // schedule back.
    netSessionSetState(0, NET_STATE_END);
    platFakeNetLoss(pair.net, 100, 0, 0);
    netSend(2, NET_PKT_RELIABLE, msg, sizeof msg);
    for (f = 0; f < 1000 && netPeerById(2)->state != NET_PEER_LOST; f++)
        pair.frames(1);
    platFakeNetLoss(pair.net, 0, 0, 0);
    for (f = 0; f < 2000 && netPeerById(2)->state != NET_PEER_ACTIVE; f++)
        pair.frames(1);
    ASSERT_EQ(netPeerById(2)->state, NET_PEER_ACTIVE);
    EXPECT_EQ(netMatch.sync.inputMode, 0);
    netSessionSetState(0, NET_STATE_LOADS);
}

// The option file's share of the pre-match exchange: the camera kind the
// stations send is the display options' own, a kind the network match
// cannot serve becomes 1 on the menu's first page, and the client's
// controller configuration with four bytes of its profile lands in the
// host's user slot of that peer, unless a byte is out of range.
TEST_F(NetEnd, TheOptionFilesCameraAndControllerSettingsTravelWithTheSession)
{
    static OptionData opt;
    opt = OptionData{};
    optDataBind(&opt);
    NetPair pair;
    gameWireNetSession();
    pair.start();
    for (NetStation *st : {pair.host.get(), pair.client.get()}) {
        pair.use(st);
        netSetReceiveCallback(qvMultiplayExecMain);
    }
    ASSERT_TRUE(g_netSessionSteps.displayDefaults);
    uint8_t *display = opt.s.displayOptions;
    const uint8_t kinds[][2] = {{4, 1}, {12, 1}, {3, 3}, {11, 11}, {0, 0}};   // before, after
    for (const auto &c : kinds) {
        display[5] = c[0];
        g_netSessionSteps.displayDefaults(1);
        EXPECT_EQ(display[5], c[1]) << int(c[0]);
    }
    display[5] = 10;
    pair.use(pair.host.get());
    ASSERT_EQ(netSendCameraKind(), 0);
    pair.frames(3);
    EXPECT_EQ(pair.host->session.ownCameraKind, 10);
    EXPECT_EQ(pair.client->session.peerCameraKind, 10);

    struct Case {
        int32_t at;        // a pad configuration byte changed (78: the profile marker; -1 none)
        uint8_t value;
        bool taken;
    } cases[] = {{-1, 0, true}, {3, 16, false}, {11, 16, false}, {78, 32, false}, {78, 255, true}, {11, 15, true}};
    for (const Case &c : cases) {
        for (int32_t i = 0; i < 76; i++)
            opt.s.padConfig[0][i] = uint8_t(i < 12 ? i : 100 + i);
        std::memset(opt.s.padConfig[1], 0, 76);
        std::memset(opt.s.userProfile[1], 0, 96);
        uint8_t *profile = opt.s.userProfile[0];
        profile[0] = 7, profile[1] = 2, profile[50] = 31, profile[49] = 9;
        if (c.at >= 0 && c.at < 76)
            opt.s.padConfig[0][c.at] = c.value;
        else if (c.at == 78)
            profile[50] = c.value;
        pair.use(pair.client.get());
        ASSERT_EQ(netSendPadConfig(), 0);
        pair.frames(3);
        EXPECT_EQ(std::memcmp(opt.s.padConfig[1], opt.s.padConfig[0], 76) == 0, c.taken) << c.at;
        const uint8_t *got = opt.s.userProfile[1];
        bool same = got[0] == 7 && got[1] == 2 && got[50] == profile[50] && got[49] == 9;
        EXPECT_EQ(same, c.taken) << c.at;
    }
    optDataBind(nullptr);
}

}  // namespace
