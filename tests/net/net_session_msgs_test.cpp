// The session dispatcher and the session messages, between two stations on
// the in-memory network.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "prg/data/fixture.h"
#include "prg/net/net_session.h"
#include "tests/net/net_pair.h"

namespace {

// What the subsystems around the session were asked.
struct Calls {
    std::vector<std::string> text;
    int32_t remoteInputs = 0;
    int32_t orientations = 0;
    int32_t menuData = 0;
    int32_t commentary = 0;
    std::vector<int32_t> teamStateSides;
    std::vector<int32_t> sideWrites;   // side and grid cursor, in pairs
    std::vector<int32_t> events;       // event and id, in pairs
    int32_t planStatusApplies = 0;
    std::vector<int32_t> planDataSides;
    std::vector<int32_t> matchValues;   // kit contrast and period written
    std::vector<int32_t> hostPages;     // the host's pages handed to the front end
};
Calls g_calls;

void textPrint(const char *utf8) { g_calls.text.push_back(utf8); }
void remoteInputApply(const uint8_t *) { g_calls.remoteInputs++; }
void orientationRecompute(uint8_t) { g_calls.orientations++; }
void menuDataApply(uint32_t, uint32_t, const uint8_t *) { g_calls.menuData++; }
int32_t commentaryReceive(const void *, int32_t) { return ++g_calls.commentary, 0; }
void teamStateApply(int32_t side, const uint8_t *) { g_calls.teamStateSides.push_back(side); }
void sideWrite(int32_t side, const NetSideMenu *in)
{
    g_calls.sideWrites.push_back(side);
    g_calls.sideWrites.push_back(int32_t(in->gridCursor));
}
void hostPageWrite(int32_t page) { g_calls.hostPages.push_back(page); }
void cameraOwn(uint8_t *kind, uint8_t *zoom) { *kind = 2, *zoom = 1; }
int32_t teamIsValid(int32_t team) { return team != 0; }
void matchValuesRead(uint8_t *kitContrast, uint8_t *period) { *kitContrast = 6, *period = 3; }
void matchValuesWrite(uint8_t kitContrast, uint8_t period)
{
    g_calls.matchValues.push_back(kitContrast);
    g_calls.matchValues.push_back(period);
}
int32_t g_phase = 1;
int32_t phase(int32_t) { return g_phase; }
void eventRaise(int32_t event, int32_t id)
{
    g_calls.events.push_back(event);
    g_calls.events.push_back(id);
}
void planStatusApply(const uint8_t *) { g_calls.planStatusApplies++; }
void planDataApply(int32_t side, const uint8_t *) { g_calls.planDataSides.push_back(side); }

class SessionMsgs : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls = Calls{};
        netSessionServicesReset();
        g_netSessionServices.textPrint = textPrint;
        g_netSessionServices.remoteInputApply = remoteInputApply;
        g_netSessionServices.orientationRecompute = orientationRecompute;
        g_netSessionServices.menuDataApply = menuDataApply;
        g_netSessionServices.commentaryReceive = commentaryReceive;
        g_netSessionServices.teamStateApply = teamStateApply;
        g_netSessionServices.cameraOwn = cameraOwn;
        g_netSessionServices.teamIsValid = teamIsValid;
        g_netSessionServices.sideWrite = sideWrite;
        g_netSessionServices.hostPageWrite = hostPageWrite;
        g_netSessionServices.phase = phase;
        g_netSessionServices.matchValuesRead = matchValuesRead;
        g_netSessionServices.matchValuesWrite = matchValuesWrite;
        g_netSessionServices.eventRaise = eventRaise;
        g_netSessionServices.planStatusApply = planStatusApply;
        g_netSessionServices.planDataApply = planDataApply;
        g_phase = 1;
        pair.start();
        for (NetStation *s : {pair.host.get(), pair.client.get()}) {
            pair.use(s);
            netSetReceiveCallback(qvMultiplayExecMain);
        }
        pair.host->session.setup = &hostSetup;
        pair.client->session.setup = &clientSetup;
        pair.host->t.peers[1].ready = 1;
    }
    void TearDown() override { netSessionServicesReset(); }

    // A payload handed to the selected station's dispatcher.
    int32_t dispatch(const std::vector<uint8_t> &payload)
    {
        PlatSockAddr from = platSockAddr(kHostIp, NET_DEFAULT_PORT);
        return netSessionDispatch(payload.data(), uint32_t(payload.size()), &from);
    }
    static std::vector<uint8_t> message(uint16_t type, size_t length)
    {
        std::vector<uint8_t> m(length);
        std::memcpy(m.data(), &type, 2);
        return m;
    }
    static void put16(std::vector<uint8_t> &m, size_t at, uint16_t v) { std::memcpy(&m[at], &v, 2); }
    static void put32(std::vector<uint8_t> &m, size_t at, uint32_t v) { std::memcpy(&m[at], &v, 4); }

    NetPair    pair;
    MatchSetup hostSetup{}, clientSetup{};
};

TEST_F(SessionMsgs, DispatcherRefusesUnknownTypesAndShortPayloads)
{
    pair.use(pair.client.get());
    struct Case {
        uint16_t type;
        size_t   length;
        int32_t  result;
        int32_t  menuData;   // the menu-data handler ran
    } cases[] = {
        {NET_MSG_MENU_DATA, 532, 0, 1},
        {NET_MSG_MENU_DATA, 531, -1, 0},   // shorter than its layout
        {NET_MSG_MENU_DATA, 533, -1, 0},   // more than 520 data bytes
        {37, 64, -1, 0},
        {0xFFFF, 64, -1, 0},
        {NET_MSG_SETUP, 35, -1, 0},
        {NET_MSG_NOP, 2, 0, 0},
        {NET_MSG_PLAY_STATE, 12, -1, 0},    // a client hears the host's 760-byte form
    };
    for (const Case &c : cases) {
        g_calls.menuData = 0;
        EXPECT_EQ(dispatch(message(c.type, c.length)), c.result) << c.type << " " << c.length;
        EXPECT_EQ(g_calls.menuData, c.menuData) << c.type << " " << c.length;
    }
    EXPECT_EQ(netMessageMinLength(NET_MSG_PLAY_STATE, 1), 12);
    EXPECT_EQ(netMessageMinLength(NET_MSG_PK_STATE, 1), 16);
    EXPECT_EQ(netMessageMinLength(NET_MSG_PK_STATE, 0), 760);
    // The match-state types reach no handler until the match layer registers one.
    EXPECT_EQ(netSessionHandler(11), nullptr);
    EXPECT_EQ(netSessionHandler(NET_MSG_MENU_DATA), netOnMenuData);
}

TEST_F(SessionMsgs, KeepalivesAreAnsweredAndKeepTheHostContact)
{
    std::vector<uint8_t> probe = message(NET_MSG_KEEPALIVE, 8);
    put32(probe, 4, 1234);
    // A client has no host socket: an unjoined prober's keep-alive stays unanswered.
    pair.use(pair.client.get());
    platFakeNetClearSent(pair.net);
    EXPECT_EQ(netOnKeepalive(probe.data(), nullptr), -1);
    PlatSockAddr stranger = platSockAddr(kStrangerIp, 5000);
    EXPECT_EQ(netOnKeepalive(probe.data(), &stranger), -1);
    EXPECT_TRUE(platFakeNetSent(pair.net).empty());
    // The host answers it raw, type 2 and the stamp echoed.
    pair.use(pair.host.get());
    EXPECT_EQ(netOnKeepalive(probe.data(), &stranger), 0);
    ASSERT_EQ(platFakeNetSent(pair.net).size(), 1u);
    const PlatFakeDatagram &raw = platFakeNetSent(pair.net)[0];
    ASSERT_EQ(raw.bytes.size(), 8u);
    EXPECT_EQ(raw.bytes[0], NET_MSG_KEEPALIVE_ANSWER);
    EXPECT_EQ(raw.to.ip, kStrangerIp);
    // The host's own keep-alives: the client answers and the host learns the round trip.
    pair.client->t.node.lastHostContact = 1;
    pair.host->t.peers[1].lostSince = pair.now();
    pair.host->t.peers[1].state = NET_PEER_LOST;
    pair.frames(3);
    EXPECT_GE(pair.client->t.node.lastHostContact, kStartMs);
    EXPECT_EQ(pair.host->t.peers[1].state, NET_PEER_RECOVERING);
    pair.use(pair.host.get());
    netKeepalive();
    pair.frames(3);
    EXPECT_EQ(pair.host->t.peers[1].state, NET_PEER_ACTIVE);
    EXPECT_EQ(pair.host->t.peers[1].lostSince, 0u);
}

TEST_F(SessionMsgs, PadReportsNeedANewerStampAndAReadyPeer)
{
    pair.use(pair.host.get());
    std::vector<uint8_t> pad = message(NET_MSG_PAD, 48);
    put16(pad, 2, 2);
    put32(pad, 4, 500);
    pad[8] = 0x11;
    EXPECT_EQ(dispatch(pad), 0);
    EXPECT_EQ(pair.host->t.peers[1].remoteInput[0], 0x11);
    EXPECT_EQ(pair.host->t.peers[1].remoteInputStamp, 500u);
    // The same stamp again: ignored.
    pad[8] = 0x22;
    EXPECT_EQ(netOnPad(pad.data(), nullptr), -1);
    EXPECT_EQ(pair.host->t.peers[1].remoteInput[0], 0x11);
    EXPECT_EQ(g_calls.remoteInputs, 1);
    // A newer one from a peer that is not ready: ignored too.
    put32(pad, 4, 501);
    pair.host->t.peers[1].ready = 0;
    EXPECT_EQ(netOnPad(pad.data(), nullptr), -1);
    pair.host->t.peers[1].ready = 1;
    EXPECT_EQ(netOnPad(pad.data(), nullptr), 0);
    EXPECT_EQ(pair.host->t.peers[1].remoteInput[0], 0x22);
    EXPECT_EQ(g_calls.remoteInputs, 2);
}

TEST_F(SessionMsgs, ChatAndPeerListTextsEndWithinTheirFields)
{
    pair.use(pair.client.get());
    std::vector<uint8_t> chat = message(NET_MSG_CHAT, 520);
    std::memset(&chat[8], 'x', 512);   // no terminator at all
    EXPECT_EQ(dispatch(chat), 0);
    ASSERT_EQ(g_calls.text.size(), 1u);
    EXPECT_EQ(g_calls.text[0], std::string(510, 'x'));

    std::vector<uint8_t> list = message(NET_MSG_PEER_LIST, 88);
    std::memset(&list[8], 'n', 64);
    put16(list, 80, 1);
    put16(list, 82, 2);
    list[85] = 1;
    EXPECT_EQ(dispatch(list), 0);
    EXPECT_EQ(std::string(pair.client->t.peers[0].name), std::string(31, 'n'));
    EXPECT_EQ(pair.client->t.peers[1].ready, 1);

    // Over the wire: a line typed on the client shows on the host.
    EXPECT_EQ(netSendText("hello host"), 0);
    pair.frames(2);
    ASSERT_EQ(g_calls.text.size(), 2u);
    EXPECT_EQ(g_calls.text[1], "hello host");
}

TEST_F(SessionMsgs, ReadyMarksThePeerAndSendsThePeerList)
{
    pair.host->t.peers[1].ready = 0;
    pair.use(pair.client.get());
    EXPECT_EQ(netSendReady(1), 0);
    pair.frames(3);
    EXPECT_EQ(pair.host->t.peers[1].ready, 1);
    EXPECT_EQ(pair.client->t.peers[1].ready, 1);   // the peer list came back
    pair.use(pair.host.get());
    std::vector<uint8_t> unknown = message(NET_MSG_READY, 8);
    put32(unknown, 4, 7);
    EXPECT_EQ(netOnReady(unknown.data(), nullptr), -1);
}

TEST_F(SessionMsgs, SetupTravelsUnchangedAndBadSetupsAreRefused)
{
    for (int32_t i = 4; i <= 28; i++)
        reinterpret_cast<uint8_t *>(&hostSetup)[i] = 1;
    hostSetup.stadium = 17;
    hostSetup.teamId[0] = 12;
    hostSetup.teamId[1] = 200;
    pair.host->session.kitChoice[1] = 1;
    pair.host->session.frameRate = 50;
    pair.use(pair.host.get());
    ASSERT_EQ(netSendSetup(), 0);
    EXPECT_TRUE(pair.host->session.flags & NET_SF_SETUP);
    pair.frames(2);
    EXPECT_EQ(std::memcmp(reinterpret_cast<uint8_t *>(&hostSetup) + 4, reinterpret_cast<uint8_t *>(&clientSetup) + 4,
                          25), 0);
    EXPECT_EQ(clientSetup.teamId[0], 12);
    EXPECT_EQ(clientSetup.teamId[1], 200);
    EXPECT_EQ(pair.client->session.kitChoice[1], 1);
    EXPECT_EQ(pair.client->session.hostFrameRate, 50);
    EXPECT_EQ(g_calls.matchValues, (std::vector<int32_t>{6, 3}));   // the host's contrast and period
    EXPECT_EQ(pair.client->session.sharedSeed, pair.host->session.sharedSeed);
    EXPECT_TRUE(pair.client->session.flags & NET_SF_SETUP);

    // Refused whole: an unknown team, a byte beyond its range, a kit,
    // contrast or period value beyond its own.
    pair.use(pair.client.get());
    pair.client->session.flags = 0;
    g_calls.matchValues.clear();
    struct Case {
        size_t  at;
        uint8_t value;
    } bad[] = {{2, 0}, {3, 0}, {6 + 0, 29}, {6 + 11, 6}, {6 + 21, 7}, {6 + 24, 2}, {4, 4}, {5, 255}, {31, 8}, {33, 4}};
    for (const Case &c : bad) {
        std::vector<uint8_t> setup = message(NET_MSG_SETUP, 36);
        setup[2] = 5;
        setup[3] = 6;
        setup[c.at] = c.value;
        EXPECT_EQ(netOnSetup(setup.data(), nullptr), -1) << c.at;
    }
    EXPECT_EQ(clientSetup.teamId[0], 12);
    EXPECT_EQ(pair.client->session.flags, 0u);
    EXPECT_TRUE(g_calls.matchValues.empty());
}

TEST_F(SessionMsgs, TimerFormOfTheMenuStateChangesOnlyTimersAndPage)
{
    pair.use(pair.client.get());
    NetSession *s = netSession();
    s->menuTaken = 1;
    s->menu.page = 4;
    s->menu.deadline = pair.now() + 20000;
    s->side[0].gridCursor = 9;
    clientSetup.teamId[0] = 33;
    clientSetup.matchLength = 3;
    std::vector<uint8_t> m = message(NET_MSG_MENU_STATE, 44);
    put16(m, 2, NET_MENU_FORM_TIMER);
    put32(m, 4, 77);       // grid state, team, options: not taken
    m[24] = 44;
    m[33] = 5;
    put16(m, 38, 999);
    put32(m, 28, 21000);
    m[32] = 4;
    EXPECT_EQ(dispatch(m), 0);
    EXPECT_EQ(s->menu.peerPage, 4);
    EXPECT_EQ(s->menu.peerRemaining, 21000u);
    EXPECT_EQ(s->side[0].gridCursor, 9u);
    EXPECT_EQ(clientSetup.teamId[0], 33);
    EXPECT_EQ(clientSetup.matchLength, 3);
    EXPECT_EQ(s->sharedSeed, 0);
    EXPECT_TRUE(g_calls.sideWrites.empty());
    // The same in form 0: the host's values are taken, and reach the front end.
    put16(m, 2, 0);
    EXPECT_EQ(dispatch(m), 0);
    EXPECT_EQ(s->side[0].gridCursor, 77u);
    EXPECT_EQ(clientSetup.teamId[0], 44);
    EXPECT_EQ(clientSetup.matchLength, 5);
    EXPECT_EQ(s->sharedSeed, 999);
    EXPECT_EQ(g_calls.sideWrites, (std::vector<int32_t>{0, 77}));
    // Options beyond their ranges are not taken.
    for (size_t at : {33, 34, 35, 36}) {
        std::vector<uint8_t> bad = m;
        bad[33] = 2;
        bad[at] = 6;
        EXPECT_EQ(dispatch(bad), 0);
        EXPECT_EQ(clientSetup.matchLength, 5) << at;
    }
    // A late datagram of a page the host has left changes nothing.
    m[32] = 3;
    put32(m, 4, 55);
    EXPECT_EQ(dispatch(m), 0);
    EXPECT_EQ(s->side[0].gridCursor, 77u);
    EXPECT_EQ(s->menu.peerPage, 4);
    // Once the menu has ended, a late datagram of it changes nothing either.
    s->menuTaken = 0;
    m[32] = 4;
    EXPECT_EQ(dispatch(m), 0);
    EXPECT_EQ(s->side[0].gridCursor, 77u);
}

// The client's kit screen waits for the host's page to pass the kits; the
// host says so only in timer forms, so those must bring the page too.
TEST_F(SessionMsgs, HostsMenuPageReachesTheClientsFrontEndInEveryForm)
{
    for (NetStation *st : {pair.client.get(), pair.host.get()}) {
        pair.use(st);
        netSession()->menuTaken = 1;
        netSession()->menu.page = 3;
    }
    std::vector<uint8_t> m = message(NET_MSG_MENU_STATE, 44);
    pair.use(pair.client.get());
    m[32] = 3;
    EXPECT_EQ(dispatch(m), 0);
    put16(m, 2, NET_MENU_FORM_TIMER);
    m[32] = 4;
    EXPECT_EQ(dispatch(m), 0);
    m[32] = 3;   // a late one of the page the host has left
    EXPECT_EQ(dispatch(m), 0);
    EXPECT_EQ(g_calls.hostPages, (std::vector<int32_t>{3, 4}));
    // The client's page is nothing the host's front end keeps.
    pair.use(pair.host.get());
    m[32] = 4;
    EXPECT_EQ(dispatch(m), 0);
    EXPECT_EQ(g_calls.hostPages.size(), 2u);
}

TEST_F(SessionMsgs, CameraKindBeyondTheKindsKeepsTheOrientationButCounts)
{
    pair.use(pair.client.get());
    std::vector<uint8_t> m = message(NET_MSG_CAMERA_KIND, 6);
    struct Case {
        uint8_t kind;
        int32_t orientations;
        uint8_t peerKind;
    } cases[] = {{13, 0, 0}, {255, 0, 0}, {12, 1, 12}};
    for (const Case &c : cases) {
        g_calls.orientations = 0;
        netSession()->flags = 0;
        m[4] = c.kind;
        EXPECT_EQ(dispatch(m), 0);
        EXPECT_EQ(g_calls.orientations, c.orientations) << int(c.kind);
        EXPECT_EQ(netSession()->peerCameraKind, c.peerKind) << int(c.kind);
        EXPECT_TRUE(netSession()->flags & NET_SF_CAMERA_KIND) << int(c.kind);
        EXPECT_EQ(netSession()->ownCameraKind, 2);
    }
}

TEST_F(SessionMsgs, MessagesOfTheOtherStationReachTheirSideAndServices)
{
    // Team state from the client goes to side 1 on the host; commentary
    // reaches the client; the client's pad configuration marks both.
    pair.use(pair.client.get());
    uint8_t state[13] = {};
    EXPECT_EQ(netSendTeamState(state, 1), 0);
    EXPECT_EQ(netSendPadConfig(), 0);
    EXPECT_TRUE(netSession()->flags & NET_SF_PAD_CONFIG);
    pair.use(pair.host.get());
    EXPECT_EQ(netSendTeamState(state, 1), 0);
    std::vector<uint8_t> cmt = message(NET_MSG_COMMENTARY, 16);
    netSend(NET_ALL_PEERS, 0, cmt.data(), 16);
    pair.frames(2);
    EXPECT_EQ(g_calls.teamStateSides, (std::vector<int32_t>{1, 0}));
    EXPECT_TRUE(pair.host->session.flags & NET_SF_PAD_CONFIG);
    EXPECT_EQ(g_calls.commentary, 1);
}

TEST_F(SessionMsgs, PauseTogglesSpendAndGiveBackCountsOnBothStations)
{
    struct Toggle {
        uint8_t bits, count;       // before, for id 2
        uint8_t bitsAfter, countAfter;
    } toggles[] = {{0, 3, 2, 2}, {2, 2, 0, 3}, {2, 3, 0, 3}, {0, 0, 0, 0}};
    pair.use(pair.client.get());
    for (const Toggle &t : toggles) {
        netSession()->pauseBits = t.bits;
        netSession()->pauseCount[2] = t.count;
        netPauseToggle(2);
        EXPECT_EQ(netSession()->pauseBits, t.bitsAfter) << int(t.bits) << " " << int(t.count);
        EXPECT_EQ(netSession()->pauseCount[2], t.countAfter) << int(t.bits) << " " << int(t.count);
    }
    for (NetStation *st : {pair.host.get(), pair.client.get()}) {
        st->session.pauseBits = 0;
        st->session.pauseCount[1] = st->session.pauseCount[2] = 3;
    }
    // The client's request is toggled on the host, whose state the client takes.
    EXPECT_EQ(netSendPauseRequest(), 0);
    pair.frames(3);
    for (NetStation *st : {pair.host.get(), pair.client.get()}) {
        EXPECT_EQ(st->session.pauseBits, 2);
        EXPECT_EQ(st->session.pauseCount[2], 2);
        EXPECT_TRUE(st->session.flags & NET_SF_PAUSED);
    }
    // The host's own button, then the client's again.
    pair.use(pair.host.get());
    EXPECT_EQ(netSendPauseRequest(), 0);
    pair.use(pair.client.get());
    EXPECT_EQ(netSendPauseRequest(), 0);
    pair.frames(3);
    EXPECT_EQ(pair.client->session.pauseBits, 1);
    EXPECT_EQ(pair.client->session.pauseCount[1], 2);
    EXPECT_EQ(pair.client->session.pauseCount[2], 3);
    // A state older than the last one taken changes nothing.
    pair.use(pair.client.get());
    std::vector<uint8_t> stale = message(NET_MSG_PAUSE, 16);
    put16(stale, 2, 1);
    put32(stale, 4, pair.client->session.pauseStamp[1] - 1);
    put16(stale, 8, 2);
    EXPECT_EQ(netOnPause(stale.data(), nullptr), -1);
    EXPECT_EQ(pair.client->session.pauseBits, 1);
    // Outside play the request does nothing.
    g_phase = 0;
    pair.use(pair.client.get());
    EXPECT_EQ(netSendPauseRequest(), 0);
    pair.frames(3);
    EXPECT_EQ(pair.host->session.pauseBits, 1);
}

TEST_F(SessionMsgs, PauseEventsSpendTheSendersCountsAndRaiseTheEventOnThePeer)
{
    g_phase = 0;
    struct Case {
        int32_t event, restartKind;
        uint8_t bits, count, extra;          // the host's, before
        uint8_t countAfter, extraAfter;
        int32_t peerCount, peerExtra;        // the client's view of id 1; -1 nothing sent
    } cases[] = {
        {6, 2, 0, 3, 2, 3, 1, 9, 1},     // a kind-2 restart spends a further count
        {6, 2, 0, 3, 0, 3, 0, -1, -1},   // none left: nothing sent
        {6, 0, 1, 2, 3, 2, 3, 2, 9},     // paused: the count goes unchanged
        {6, 4, 1, 2, 3, 1, 3, 1, 9},     // paused, kind 4: one is spent
        {6, 0, 0, 1, 3, 0, 3, 0, 9},
        {6, 0, 0, 0, 3, 0, 3, -1, -1},
        {7, 0, 0, 3, 3, 3, 3, 9, 9},     // the menu event: counts untouched
    };
    for (const Case &c : cases) {
        NetSession &h = pair.host->session;
        h.pauseBits = c.bits;
        h.pauseCount[1] = c.count;
        h.extraCount[1][0] = c.extra;
        pair.client->session.pauseCount[1] = 9;
        pair.client->session.extraCount[1][0] = 9;
        g_calls.events.clear();
        pair.use(pair.host.get());
        EXPECT_EQ(netSendPauseEvent(c.event, c.restartKind), 0);
        pair.frames(3);
        EXPECT_EQ(h.pauseCount[1], c.countAfter) << c.event << " " << c.restartKind;
        EXPECT_EQ(h.extraCount[1][0], c.extraAfter) << c.event << " " << c.restartKind;
        bool sent = c.peerCount >= 0;
        EXPECT_EQ(pair.client->session.pauseCount[1], sent ? c.peerCount : 9) << c.event << " " << c.restartKind;
        EXPECT_EQ(pair.client->session.extraCount[1][0], sent ? c.peerExtra : 9) << c.event << " " << c.restartKind;
        std::vector<int32_t> raised;
        if (sent)
            raised = {c.event, 1};
        EXPECT_EQ(g_calls.events, raised) << c.event << " " << c.restartKind;
    }
    // During play the session's events send nothing.
    g_phase = 1;
    g_calls.events.clear();
    EXPECT_EQ(netSendPauseEvent(7, 0), 0);
    pair.frames(3);
    EXPECT_TRUE(g_calls.events.empty());
}

uint8_t g_planStatusWhere;
int32_t planStatusCapture(const uint8_t *payload, const PlatSockAddr *)
{
    g_planStatusWhere = payload[12];
    return 0;
}

TEST_F(SessionMsgs, PlanStatusOlderThanThePeersPlanIsIgnored)
{
    // The client's finished plan reaches the host's side 1.
    pair.use(pair.client.get());
    uint8_t plan[NET_PLAN_DATA_BYTES] = {};
    EXPECT_EQ(netSendPlanData(plan), 0);
    pair.frames(2);
    NetSession &h = pair.host->session;
    EXPECT_EQ(g_calls.planDataSides, std::vector<int32_t>{1});
    EXPECT_TRUE(h.flags & NET_SF_PLAN_DATA);
    uint32_t planStamp = h.planStamp[2];
    pair.use(pair.host.get());
    struct Case {
        uint32_t stamp;
        uint8_t  status;
        bool     planKept;
        int32_t  applies;
    } cases[] = {
        {planStamp - 1, 4, true, 0},   // older than the plan: ignored
        {planStamp, 4, false, 1},      // not older: the plan mark goes, the change applies
        {planStamp + 1, 0, false, 0},  // status 0 applies nothing
    };
    for (const Case &c : cases) {
        g_calls.planStatusApplies = 0;
        std::vector<uint8_t> m = message(NET_MSG_PLAN_STATUS, 80);
        put16(m, 2, 2);
        put32(m, 4, c.stamp);
        m[13] = c.status;
        EXPECT_EQ(dispatch(m), 0);
        EXPECT_EQ(h.planStatus[2], c.status) << c.stamp;
        EXPECT_EQ((h.flags & NET_SF_PLAN_DATA) != 0, c.planKept) << c.stamp;
        EXPECT_EQ(g_calls.planStatusApplies, c.applies) << c.stamp;
    }
    // The host's own message: refused.
    std::vector<uint8_t> own = message(NET_MSG_PLAN_STATUS, 80);
    put16(own, 2, 1);
    EXPECT_EQ(netOnPlanStatus(own.data(), nullptr), -1);
    // The sender says whether its session is in the pre-match menu, and keeps its own status.
    netSessionSetHandler(NET_MSG_PLAN_STATUS, planStatusCapture);
    for (uint8_t state : {NET_STATE_MENU, NET_STATE_MATCH}) {
        pair.use(pair.client.get());
        netSession()->state[0] = state;
        EXPECT_EQ(netSendPlanStatus(nullptr, 5, 1), 0);
        EXPECT_EQ(netSession()->planStatus[2], 5);
        pair.frames(2);
        EXPECT_EQ(g_planStatusWhere, state == NET_STATE_MENU ? 1 : 2);
    }
    netSessionSetHandler(NET_MSG_PLAN_STATUS, netOnPlanStatus);
}

}  // namespace
