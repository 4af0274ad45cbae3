// The network connection screens: the address entry's stepping and digit
// slots, the client list's wrap and slide, the host's question, refusal and
// acceptance against a client on the in-memory network, the cancelled join
// wait, the error windows and the key both roads read.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "front_fixture.h"

#include "core/heap.h"
#include "prg/data/save_ctrl.h"
#include "prg/ui/screen/scr_header.h"
#include "plat/net_fake.h"
#include "prg/frontend/fe_net_local.h"
#include "prg/frontend/fe_net_screens.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_question.h"
#include "prg/net/net_session.h"
#include "prg/net/net_lan.h"
#include "prg/ui/screen/conv_uiw.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "shell/shell_settings.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/gen_net_layouts.h"
#include "tests/support/testkit.h"

namespace {

constexpr uint32_t kHostIp = platIpv4(10, 0, 0, 1);
constexpr uint32_t kClientIp = platIpv4(10, 0, 0, 2);

class NetScreens : public FrontTest {
protected:
    PlatFakeNet *net = nullptr;
    std::unique_ptr<NetStation> host, client;
    NetStation *kept = nullptr;
    // The icons' layout lives in the test's heap: the icons forget it at
    // the end of the test.
    bool icons = false;

    void SetUp() override
    {
        FrontTest::SetUp();
        net = platFakeNetCreate(1, 100000);
        host = std::make_unique<NetStation>();
        client = std::make_unique<NetStation>();
        netStationInit(host.get(), platFakeNetMachine(net, kHostIp));
        netStationInit(client.get(), platFakeNetMachine(net, kClientIp));
        kept = netStation();
        netStationSelect(client.get());
        fePanelsInstall();
        fePanelStateReset();
        netScreensReset();
        feClearPadEvents();
        uiCoverFree();
    }
    void TearDown() override
    {
        netScreensReset();
        feQuestionClose();
        dbApplyPendingOptionData();
        feSetHelpBarKind(FE_HELP_DESTROY);
        feHelpBarForget();
        uiScreenHeaderDestroy();
        feModeReset();
        for (NetStation *s : {host.get(), client.get()}) {
            netStationSelect(s);
            netJoinReset();
            netJoin("", 0, 0);
            netStop();
        }
        netStationSelect(kept);
        platFakeNetDestroy(net);
        uiCoverFree();
        fePanelStateReset();
        if (icons)
            uiIconLayoutRelease();
        FrontTest::TearDown();
    }
    static void input(int32_t move, int32_t press, int32_t action)
    {
        feClearPadEvents();
        g_feInput.controller = 0;
        g_feInput.listMove[0] = move;
        g_feInput.dirPress[0] = press;
        g_feInput.action[0] = action;
    }
    // The address entry opened and slid in: the next frame edits.
    static void openEntry(uint32_t address)
    {
        sysSettingsAddressSet(address, 0);
        input(0, 0, 0);
        for (int32_t k = 0; k < 7; k++)
            ASSERT_EQ(netAddrEntryRun(), 0);
        ASSERT_EQ(g_netAddrEntry.done, 1);
    }
    static int32_t octet(int32_t i) { return int32_t((netAddrEntryValue() >> (8 * i)) & 0xFF); }
    // One frame of a panel's run with these codes.
    static int32_t run(int32_t panel, int32_t move = 0, int32_t press = 0, int32_t action = 0)
    {
        input(move, press, action);
        return fePanelRun(panel);
    }
    static int16_t &stepOf(int32_t panel) { return g_fePanels[panel].state[0]; }
    // Flow B opened over a search that found these hosts (host names, the
    // first at 10.0.0.1), its list shown; false without the data set's fonts.
    // The network message bank, as the flows find it loaded.
    static void loadMessages()
    {
        std::vector<uint8_t> file = frontTestMsgFile(0x389, {{0x13, "Network game"}, {0x15, "(no host)"}});
        void *copy = memAlloc(uint32_t(file.size()));
        EXPECT_NE(copy, nullptr);
        std::memcpy(copy, file.data(), file.size());
        EXPECT_NE(uiMsgParseFile(uiLangMsgFile(16), copy, uint32_t(file.size()), memGetCurrentArea()), nullptr);
        memFree(copy);
    }
    bool openClientList(const std::vector<std::string> &names)
    {
        registerPacks();
        bool fonts = loadDataSetFonts();
        loadMessages();
        for (size_t i = 0; i < names.size(); i++) {
            DiscoveryReply r{};
            std::snprintf(r.name, sizeof r.name, "%s", names[i].c_str());
            netHostListAdd(i == 0 ? "10.0.0.1" : ("10.0.1." + std::to_string(i)).c_str(), &r);
        }
        client->lan.threadRunning = 1;   // no second search starts
        netStationSelect(host.get());
        EXPECT_EQ(netHostStart(), 1);
        netStationSelect(client.get());
        netSessionClearReady();
        feSetModeState(FE_STATE_MAIN_MENU);
        flowB(0, 40);
        EXPECT_EQ(stepOf(FE_PANEL_NET_CLIENT), NET_CLIENT_BROWSE);
        EXPECT_EQ(g_netClient.hostCount, int32_t(names.size()));
        return fonts;
    }
    // Frames of flow B on the client, the host accepting whoever asks.
    void flowB(int32_t action, int32_t frames = 1, int32_t press = 0)
    {
        for (int32_t k = 0; k < frames; k++) {
            input(press ? FE_MOVE_UP : 0, press, action);
            netStationSelect(client.get());
            feMenuNetworkFlowB();
            frame();
            netStationSelect(host.get());
            netPump();
            if (netJoinIsParked()) {
                netJoinParkedRequest(g_netHost.request);
                netJoinParkedAddress(&g_netHost.requesterAddress);
                netJoinParkClear();
                netHostAcceptJoin();
            }
            netStationSelect(client.get());
        }
    }
    // The client asks the host to join (the host's user decides).
    void clientAsks(const char *name)
    {
        netStationSelect(client.get());
        if (!netIsActive()) {
            ASSERT_EQ(netStart("10.0.0.1", nullptr), 0);
        }
        ASSERT_EQ(netJoin(name, 0, 1), 0);
        netStationSelect(host.get());
        netPump();
    }
    int32_t clientJoinStep()
    {
        netStationSelect(client.get());
        int32_t r = netJoin("Client", 0, 1);
        netStationSelect(host.get());
        return r;
    }
};

// Up past 255 wraps to 0 and down past 0 to 255 with a step of 10; the
// 22nd step after a fresh press is the first of 10; left and right wrap
// over the four octets.
TEST_F(NetScreens, AddressEntryStepsAndWraps)
{
    struct Case {
        const char *what;
        uint32_t start;
        int32_t stepCount, move, expect;
    } cases[] = {
        {"up on 250 by 10", 250, 21, FE_MOVE_UP, 0},
        {"down on 5 by 10", 5, 21, FE_MOVE_DOWN, 255},
        {"up by 1 below the limit", 7, 20, FE_MOVE_UP, 8},
        {"down on 0 by 1", 0, 0, FE_MOVE_DOWN, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        netAddrEntryReset();
        openEntry(c.start);
        g_netAddrEntry.stepCount = c.stepCount;
        input(c.move, 0, 0);
        netAddrEntryRun();
        EXPECT_EQ(octet(0), c.expect);
    }
    netAddrEntryReset();
    openEntry(0);
    input(FE_MOVE_UP, FE_PRESS_UP, 0);
    netAddrEntryRun();
    for (int32_t k = 2; k <= 21; k++) {
        input(FE_MOVE_UP, 0, 0);
        netAddrEntryRun();
    }
    EXPECT_EQ(octet(0), 21) << "21 held steps of 1";
    input(FE_MOVE_UP, 0, 0);
    netAddrEntryRun();
    EXPECT_EQ(octet(0), 31) << "the 22nd is a step of 10";
    input(FE_MOVE_UP, FE_PRESS_UP, 0);
    netAddrEntryRun();
    EXPECT_EQ(octet(0), 32) << "a fresh press starts again at 1";
    input(FE_MOVE_LEFT, FE_PRESS_LEFT, 0);
    netAddrEntryRun();
    EXPECT_EQ(g_netAddrEntry.octet, 3);
    input(FE_MOVE_RIGHT, FE_PRESS_RIGHT, 0);
    netAddrEntryRun();
    EXPECT_EQ(g_netAddrEntry.octet, 0);
}

// The entry slides in over six frames: the sprites' and digits' alpha is
// sin(n x 0.2617994) x 128 + 64 and their height -(1 - b) x 120 with
// b = 1 - (n - 6)^2 / 36; at the end they rest at 192 and 0.
TEST_F(NetScreens, AddressEntrySlidesInOverSixFrames)
{
    const struct {
        float alpha, y;
    } frames[] = {{64.0f, -120.0f}, {97.129f, -83.333f}, {128.0f, -53.333f}, {154.510f, -30.0f}, {174.851f, -13.333f}};
    input(0, 0, 0);
    ASSERT_EQ(netAddrEntryRun(), 0);   // opens
    const NetAddrEntry &e = g_netAddrEntry;
    for (size_t n = 0; n < std::size(frames); n++) {
        ASSERT_EQ(netAddrEntryRun(), 0);
        EXPECT_NEAR(e.alpha, frames[n].alpha, 0.01f) << n;
        EXPECT_NEAR(e.offsetY, frames[n].y, 0.01f) << n;
        EXPECT_EQ(e.done, 0) << n;
    }
    ASSERT_EQ(netAddrEntryRun(), 0);
    EXPECT_EQ(e.alpha, 192.0f);
    EXPECT_EQ(e.offsetY, 0.0f);
    EXPECT_EQ(e.done, 1);
}

TEST_F(NetScreens, AddressDigitsFillTwelveSlots)
{
    char slots[NET_ADDR_DIGIT_SLOTS + 1];
    netAddrDigits(10u | (0u << 8) | (12u << 16) | (255u << 24), slots);
    EXPECT_STREQ(slots, " 10  0 12255");
    netAddrDigits(0x01020304u, slots);
    EXPECT_STREQ(slots, "  4  3  2  1") << "the first octet comes from the lowest byte";
    char dotted[32];
    netAddrDotted(platIpv4(127, 0, 0, 1), dotted, sizeof dotted);
    EXPECT_STREQ(dotted, "127.0.0.1");
}

// Confirm keeps the address as settings word 0 and writes settings.dat;
// cancel leaves the word alone.
TEST_F(NetScreens, AddressEntryConfirmStoresAndCancelDoesNot)
{
    const uint32_t typed = platIpv4(192, 168, 1, 9);
    openEntry(typed);
    sysSettingsAddressSet(0, 0);
    ASSERT_EQ(sysSettingsSave(), 1) << "the file starts without the typed address";
    input(0, 0, FE_ACT_CANCEL);
    netAddrEntryRun();
    input(0, 0, 0);
    EXPECT_EQ(netAddrEntryRun(), 1);
    EXPECT_EQ(sysSettingsAddressGet(0), 0u) << "a cancel stores nothing";
    EXPECT_EQ(g_netClient.listDimmed, 0);

    openEntry(typed);
    EXPECT_EQ(g_netClient.listDimmed, 1) << "the list is dimmed under the entry";
    input(0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(netAddrEntryRun(), 0);
    input(0, 0, 0);
    EXPECT_EQ(netAddrEntryRun(), 0);
    EXPECT_EQ(netAddrEntryRun(), 2);
    EXPECT_EQ(netAddrEntryValue(), typed);
    EXPECT_EQ(sysSettingsAddressGet(0), typed);
    if (const char *dir = sysInstallDir()) {
        std::ifstream f(std::string(dir) + "settings.dat", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), size_t(SYS_SETTINGS_SIZE));
        uint32_t word;
        std::memcpy(&word, bytes.data() + offsetof(SettingsFile, addresses), 4);
        EXPECT_EQ(word, typed);
    }
}

// The entry drawn from its layout: twelve digit slots on the four octets'
// sprites and three separators on the backing; the sprites slide down from
// -120 with the arrows hidden, then the arrows sit on the edited octet's
// boxes and follow it; closing frees the sprites and the arrows.
TEST_F(NetScreens, AddressEntryDrawsItsDigitsAndArrows)
{
    auto registerLayout = [](uint32_t id, const std::string &text) {
        std::vector<uint8_t> bytes;
        std::string err;
        ASSERT_TRUE(layCompile(text, &bytes, &err)) << err;
        void *data = memAlloc(uint32_t(bytes.size()));
        ASSERT_NE(data, nullptr);
        std::memcpy(data, bytes.data(), bytes.size());
        ASSERT_NE(uiLayoutRegister(id, data, uint32_t(bytes.size()), memGetCurrentArea(), nullptr), nullptr);
    };
    icons = true;
    std::string iconLayout = "texture wind\ncell\n  part tex=0 rect=-8,-8,16,16\n";
    for (int a = 0; a < 4; a++)
        iconLayout += "anim tex=0\n  frame cell=0 dur=4\n";
    registerLayout(UI_LAYOUT_ICONS, iconLayout);
    ASSERT_NE(uiIconLayoutFind(), nullptr);
    registerLayout(netAddrEntryLayout(), netAddrEntryLayoutText());
    NetAddrEntry &e = g_netAddrEntry;
    auto y = [](UiSprite *s) {
        float pos[4];
        uiwSpriteGetPos(s, pos);
        return pos[1];
    };
    // Without the data set's fonts (they would outlive the test) the digit
    // slots hold attachments without texts.
    auto slotsAttached = [&] {
        for (UiSpriteAttach *a : e.digits)
            if (!a || a->parent == e.sprites[0])
                return false;
        for (UiSpriteAttach *a : e.separators)
            if (!a || a->parent != e.sprites[0])
                return false;
        return e.digits[0]->parent == e.sprites[1] && e.digits[11]->parent == e.sprites[4];
    };
    auto arrowsAt = [&](int32_t octet) {
        float box[4], up[4], down[4];
        uiwBoxRect(e.sprites[1 + octet], box, 0);
        uiwSpriteGetPos(g_feIcons[0], up);
        uiwSpriteGetPos(g_feIcons[1], down);
        return up[0] == box[0] && up[1] == box[1] && down[0] == box[0] && down[1] > box[1];
    };

    sysSettingsAddressSet(platIpv4(10, 0, 12, 255), 0);
    input(0, 0, 0);
    ASSERT_EQ(netAddrEntryRun(), 0);
    for (UiSprite *s : e.sprites)
        ASSERT_NE(s, nullptr);
    EXPECT_TRUE(slotsAttached());
    EXPECT_STREQ(e.slots, " 10  0 12255");
    EXPECT_EQ(y(e.sprites[0]), -120.0f) << "the slide starts above";
    ASSERT_NE(g_feIcons[0], nullptr);
    EXPECT_FALSE(feIconSlotVisible(0)) << "no arrows while sliding";
    netAddrEntryRun();
    netAddrEntryRun();
    EXPECT_GT(y(e.sprites[3]), -120.0f);
    EXPECT_LT(y(e.sprites[3]), 0.0f);
    for (int32_t k = 0; k < 4; k++)
        netAddrEntryRun();
    ASSERT_EQ(e.done, 1);
    EXPECT_EQ(y(e.sprites[5]), 0.0f);
    EXPECT_TRUE(feIconSlotVisible(0) && feIconSlotVisible(1));
    EXPECT_TRUE(arrowsAt(0));
    input(FE_MOVE_LEFT, FE_PRESS_LEFT, 0);
    netAddrEntryRun();
    EXPECT_TRUE(arrowsAt(3)) << "the arrows follow the edited octet";
    input(FE_MOVE_UP, FE_PRESS_UP, 0);
    netAddrEntryRun();
    EXPECT_STREQ(e.slots, " 10  0 12  0");
    input(0, 0, FE_ACT_CANCEL);
    netAddrEntryRun();
    input(0, 0, 0);
    EXPECT_EQ(netAddrEntryRun(), 1);
    EXPECT_EQ(e.sprites[0], nullptr);
    EXPECT_EQ(g_feIcons[0], nullptr);
    EXPECT_EQ(g_feIcons[1], nullptr);
}

// With 3 hosts, up on row 0 goes to the empty row 9 where confirm does
// nothing; with 15, a fresh up on row 0 shows hosts 5-14 with the cursor on
// 14, a held up stops at row 0, and down from the last host wraps to the top.
TEST_F(NetScreens, ClientListWrapsOnFreshPressesOnly)
{
    NetClientScreen &c = g_netClient;
    c.hostCount = 3;
    input(FE_MOVE_UP, FE_PRESS_UP, 0);
    EXPECT_EQ(netClientBrowse(), 0);
    EXPECT_EQ(c.cursor, 9);
    EXPECT_EQ(c.topRow, 0);
    input(0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(netClientBrowse(), 0) << "an empty row cannot be joined";
    input(FE_MOVE_DOWN, FE_PRESS_DOWN, 0);
    netClientBrowse();
    EXPECT_EQ(c.cursor, 0);
    input(0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(netClientBrowse(), 2);

    c = NetClientScreen{};
    c.hostCount = 15;
    input(FE_MOVE_UP, 0, 0);
    netClientBrowse();
    EXPECT_EQ(c.cursor, 0) << "a held up stops at row 0";
    input(FE_MOVE_UP, FE_PRESS_UP, 0);
    netClientBrowse();
    EXPECT_EQ(c.cursor, 14);
    EXPECT_EQ(c.topRow, 5);
    EXPECT_EQ(c.scrollDirection, -1);
    for (int32_t k = 0; k < 20; k++) {
        input(FE_MOVE_UP, 0, 0);
        netClientBrowse();
    }
    EXPECT_EQ(c.cursor, 0);
    EXPECT_EQ(c.topRow, 0);
    EXPECT_EQ(c.scrollDirection, 1);
    input(FE_MOVE_UP, FE_PRESS_UP, 0);
    netClientBrowse();
    input(FE_MOVE_DOWN, 0, 0);
    netClientBrowse();
    EXPECT_EQ(c.cursor, 14) << "a held down stays on the last host";
    input(FE_MOVE_DOWN, FE_PRESS_DOWN, 0);
    netClientBrowse();
    EXPECT_EQ(c.cursor, 0);
    EXPECT_EQ(c.topRow, 0);

    // Nothing is read while a search runs.
    client->lan.busy = 1;
    input(FE_MOVE_DOWN, FE_PRESS_DOWN, FE_ACT_DECIDE);
    EXPECT_EQ(netClientBrowse(), 0);
    EXPECT_EQ(c.cursor, 0);
    client->lan.busy = 0;

    struct Act {
        int32_t action, answer;
    } acts[] = {{FE_ACT_CANCEL, 1}, {4, NET_BROWSE_ADDRESS}};
    for (Act a : acts) {
        input(0, 0, a.action);
        EXPECT_EQ(netClientBrowse(), a.answer);
    }
}

TEST_F(NetScreens, JoinResultsPickTheirErrorWindow)
{
    struct Case {
        int32_t result;
        uint32_t message;
    } cases[] = {{-1, 0x38A0001}, {2, 0x38A0001}, {4, 0x38A0001}, {5, 0x38A0001}, {3, 0x38A0007},
                 {6, 0x38A0002},  {7, 0x38A0006}, {1, 0},         {0, 0},         {8, 0}};
    for (Case c : cases)
        EXPECT_EQ(netJoinErrorMessage(c.result), c.message) << c.result;
}

// A request that arrives while the question is up is dropped; "no" sends
// the refusal (the client gets 6) and the host starts again from step 0;
// "yes" puts the client in the peer table and the client has joined.
TEST_F(NetScreens, HostRefusesThenAccepts)
{
    const int32_t P = FE_PANEL_NET_HOST;
    SettingsFile settings;
    sysSettingsGet(&settings);
    settings.playerName[0] = 0;   // no player name: the host is HOSTUSER
    sysSettingsPut(&settings);
    netStationSelect(host.get());
    fePanelCreate(P);
    EXPECT_EQ(run(P), 0);
    ASSERT_EQ(stepOf(P), NET_HOST_WAIT);
    EXPECT_EQ(netIsHost(), 1);
    clientAsks("Client");
    EXPECT_EQ(run(P), 0);
    ASSERT_EQ(stepOf(P), NET_HOST_QUESTION);
    EXPECT_EQ(netGetJoinPending(), 1);
    EXPECT_EQ(g_netHost.requestShown, 1);
    EXPECT_STREQ(reinterpret_cast<const char *>(g_netHost.request + 16), "Client");

    run(P);   // the question opens
    platFakeNetAdvance(net, NET_JOIN_RESEND_MS);
    EXPECT_EQ(clientJoinStep(), 0);   // the client asks again
    netPump();
    run(P, 0, 0, FE_ACT_CANCEL);
    EXPECT_EQ(netJoinIsParked(), 0) << "requests during the question are dropped";
    EXPECT_EQ(stepOf(P), NET_HOST_QUESTION) << "cancel is not read";
    run(P, FE_MOVE_DOWN);
    EXPECT_EQ(g_netHost.answerRow, 1);
    run(P, 0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(stepOf(P), NET_HOST_START);
    EXPECT_EQ(netIsActive(), 0);
    EXPECT_EQ(netGetJoinPending(), 0);
    EXPECT_EQ(clientJoinStep(), NET_JOIN_REFUSED);

    EXPECT_EQ(run(P), 0);
    ASSERT_EQ(stepOf(P), NET_HOST_WAIT) << "hosting starts again";
    netStationSelect(client.get());
    netStop();
    clientAsks("Client");
    run(P);
    run(P);
    run(P, 0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(stepOf(P), NET_HOST_ACCEPTED);
    EXPECT_EQ(netGetJoinPending(), 1) << "the mark stays after an accept";
    EXPECT_EQ(run(P), 2);
    EXPECT_EQ(g_fePanelResult, 2);
    ASSERT_NE(netPeerById(2), nullptr);
    EXPECT_STREQ(netPeerById(2)->name, "Client");
    EXPECT_EQ(clientJoinStep(), NET_JOIN_OK);
    const NetPeer hostTable[2] = {netPeerTable()[0], netPeerTable()[1]};
    EXPECT_EQ(hostTable[1].address, kClientIp);
    netStationSelect(client.get());
    EXPECT_EQ(netLocalNode()->selfId, 2);
    EXPECT_STREQ(netPeerTable()[0].name, "HOSTUSER");
    // The reply carries the host's two entries' addresses and ids in table order.
    for (int32_t i = 0; i < 2; i++) {
        EXPECT_EQ(netPeerTable()[i].address, hostTable[i].address) << i;
        EXPECT_EQ(netPeerTable()[i].id, hostTable[i].id) << i;
    }
    EXPECT_EQ(netPeerTable()[1].id, 2);
}

// A host that cannot start shows 0x38A0006 until a press, then waits.
TEST_F(NetScreens, HostStartFailureShowsItsError)
{
    const int32_t P = FE_PANEL_NET_HOST;
    netStationSelect(host.get());
    // The game port is taken: the host socket cannot be bound.
    const PlatNetOps *ops = host->ops;
    int32_t blocker = ops->open(ops->ctx, NET_DEFAULT_PORT, 0);
    ASSERT_GE(blocker, 0);
    fePanelCreate(P);
    run(P);
    EXPECT_EQ(stepOf(P), NET_HOST_ERROR);
    EXPECT_EQ(g_netHost.error.code, NET_HOST_ERROR_START);
    EXPECT_EQ(g_netHost.error.active, 1);
    run(P);
    EXPECT_NE(g_netHost.errorWin, nullptr);
    host->lan.parked = 1;   // a request kept while the window was up
    run(P, 0, 0, FE_ACT_CANCEL);
    EXPECT_EQ(stepOf(P), NET_HOST_WAIT);
    EXPECT_EQ(netJoinIsParked(), 0) << "the wait starts with no request kept";
    ops->close(ops->ctx, blocker);
    netHostErrorReset();
    EXPECT_EQ(g_netHost.error.code, 0);
}

// Cancelling the join wait ends the join with -1: the window 0x38A0001,
// then the list again after a decide.  A target that cannot be resolved
// shows the same window at once.
TEST_F(NetScreens, CancelledJoinWaitShowsTheFailureAndReturnsToTheList)
{
    const int32_t P = FE_PANEL_NET_CLIENT;
    std::strcpy(g_netClient.targetAddress, "10.0.0.1");
    std::strcpy(g_netClient.joinName, "Client");
    stepOf(P) = NET_CLIENT_START;
    run(P);
    ASSERT_EQ(stepOf(P), NET_CLIENT_WAIT);
    EXPECT_EQ(g_netClient.waitShown, 1);
    run(P);
    EXPECT_EQ(g_netClient.waitFrames, 1);
    run(P, 0, 0, FE_ACT_CANCEL);
    EXPECT_EQ(g_netClient.joinResult, -1);
    EXPECT_EQ(stepOf(P), NET_CLIENT_ERROR);
    EXPECT_EQ(netIsActive(), 0);
    run(P);
    EXPECT_NE(g_netClient.errorWin, nullptr);
    EXPECT_EQ(netJoinErrorMessage(g_netClient.joinResult), 0x38A0001u);
    run(P, 0, 0, FE_ACT_CANCEL);
    EXPECT_EQ(stepOf(P), NET_CLIENT_ERROR) << "only a decide dismisses it";
    run(P, 0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(stepOf(P), NET_CLIENT_BROWSE);

    g_netClient.joinResult = 0;
    std::strcpy(g_netClient.targetAddress, "no.such.host.invalid");
    stepOf(P) = NET_CLIENT_START;
    run(P);
    EXPECT_EQ(stepOf(P), NET_CLIENT_ERROR);
    EXPECT_EQ(g_netClient.joinResult, -1);
}

// The join asks the host's player: the host parks the request for its
// question instead of answering it.
TEST_F(NetScreens, JoinWaitLeavesTheAnswerToTheHostsPlayer)
{
    const int32_t P = FE_PANEL_NET_CLIENT;
    netStationSelect(host.get());
    ASSERT_EQ(netHostStart(), 1);
    netStationSelect(client.get());
    std::strcpy(g_netClient.targetAddress, "10.0.0.1");
    std::strcpy(g_netClient.joinName, "Client");
    stepOf(P) = NET_CLIENT_START;
    run(P);
    ASSERT_EQ(stepOf(P), NET_CLIENT_WAIT);
    run(P);
    netStationSelect(host.get());
    netPump();
    EXPECT_EQ(netJoinIsParked(), 1);
    EXPECT_EQ(netPeerById(2), nullptr);
    netStationSelect(client.get());
    run(P);
    EXPECT_EQ(stepOf(P), NET_CLIENT_WAIT);
}

// The join wait gives up after 7199 frames.
TEST_F(NetScreens, JoinWaitEndsAfterItsFrameLimit)
{
    const int32_t P = FE_PANEL_NET_CLIENT;
    std::strcpy(g_netClient.targetAddress, "10.0.0.1");
    stepOf(P) = NET_CLIENT_START;
    run(P);
    g_netClient.waitFrames = 7199;   // the limit as a number: two minutes at 60 Hz
    run(P);
    EXPECT_EQ(stepOf(P), NET_CLIENT_WAIT) << "7199 frames still wait";
    run(P);
    EXPECT_EQ(stepOf(P), NET_CLIENT_ERROR);
    EXPECT_EQ(g_netClient.joinResult, -1);
}

// The key is the first 8 bytes of the fixed entry, zero-padded to 16, and
// zero without it; the accept question is cut on a whole character.
TEST_F(NetScreens, KeyAndQuestionText)
{
    uint8_t key[16];
    std::memset(key, 0xAA, sizeof key);
    netCipherKey(key);
    for (uint8_t b : key)
        EXPECT_EQ(b, 0);
    std::vector<uint8_t> file = frontTestMsgFile(0x38A, {{0x10, "Touchline-key-text"}});
    void *copy = memAlloc(uint32_t(file.size()));
    ASSERT_NE(copy, nullptr);
    std::memcpy(copy, file.data(), file.size());
    ASSERT_NE(uiMsgParseFile(0x7f0001, copy, uint32_t(file.size()), memGetCurrentArea()), nullptr);
    memFree(copy);
    netCipherKey(key);
    EXPECT_EQ(std::memcmp(key, "Touchlin", 8), 0);
    for (int32_t i = 8; i < 16; i++)
        EXPECT_EQ(key[i], 0);
    uiMsgUnload(0x7f0001);

    char out[12];
    netFormatName(out, sizeof out, "Take %s? %d", "Ab");
    EXPECT_STREQ(out, "Take Ab? %d") << "only the one %s is a conversion";
    netFormatName(out, 10, "%s!", "abcdefgh\xc3\xa9xyz");
    EXPECT_STREQ(out, "abcdefgh") << "a two-byte character that does not fit is left out";
}

// The data set's network message bank in both languages: every text the
// screens show is there, and the key's entry gives both the same key.
TEST_F(NetScreens, MessageBankHasTheScreensTextsAndOneKeyInBothLanguages)
{
    enum : uint32_t { NET_MSG_ENTRY = 85 };
    const uint32_t shown[] = {0x3890010, 0x3890013, 0x3890014, 0x3890015, 0x389001E, 0x3890020, 0x3890026,
                              0x389002A, 0x389002E, 0x389000E, 0x38A0001, 0x38A0002, 0x38A0006, 0x38A0007};
    uint8_t keys[2][16];
    int32_t n = 0;
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        uint32_t size = 0;
        void *block = tkDataSetEntry(archive, NET_MSG_ENTRY, &size);
        if (!block) {
            GTEST_SKIP() << "no data set (build the data target)";
        }
        ASSERT_NE(uiMsgParseFile(uiLangMsgFile(16), block, size, memGetCurrentArea()), nullptr) << archive;
        memFree(block);
        for (uint32_t id : shown) {
            const char *t = uiMsgGetText(MsgId(id));
            EXPECT_TRUE(t && *t) << archive << std::hex << " 0x" << id;
        }
        netCipherKey(keys[n++]);
        uiMsgUnload(uiLangMsgFile(16));
    }
    EXPECT_EQ(std::memcmp(keys[0], keys[1], sizeof keys[0]), 0);
    const uint8_t none[8] = {};
    EXPECT_NE(std::memcmp(keys[0], none, sizeof none), 0) << "the key entry is there";
}

// Flow B from the client screen to the network game: the client picks the
// host found by the search, says yes, the host accepts; the flow sets the
// loads-ready flag and front-end state 6.  The golden picture is the list
// with three hosts found.
TEST_F(NetScreens, ClientFlowJoinsAndHandsOver)
{
    bool fonts = openClientList({"Blue Harbour", "Red Hill", "Green Vale"});
    ASSERT_EQ(g_netClient.hostCount, 3);
    if (fonts) {
        frame(true);
        expectGolden("net_client_list");
    }
    flowB(FE_ACT_DECIDE);
    EXPECT_STREQ(g_netClient.targetAddress, "10.0.0.1");
    flowB(0, 2);
    ASSERT_EQ(stepOf(FE_PANEL_NET_CLIENT), NET_CLIENT_QUESTION);
    flowB(FE_ACT_DECIDE);
    for (int32_t k = 0; k < 200 && feModeState() != FE_STATE_NETWORK; k++)
        flowB(0);
    EXPECT_EQ(feModeState(), FE_STATE_NETWORK);
    EXPECT_EQ(netSession()->loadsReady, 1);
    EXPECT_EQ(netIsActive(), 1) << "the session takes the transport over";
    EXPECT_EQ(netLocalNode()->selfId, 2);
    client->lan.threadRunning = 0;
    feModeReset();
}

// Flow A: the settings' confirm opens the host wait, whose cancel comes
// back to the settings with the network game's start flag kept; the
// settings' cancel leaves the flow and clears it.
TEST_F(NetScreens, HostFlowBacksOutToTheSettingsThenToTheMenu)
{
    registerPacks();
    loadMessages();
    netStationSelect(host.get());
    netSessionSetReady();
    auto flowA = [&](int32_t action, int32_t frames) {
        for (int32_t k = 0; k < frames; k++) {
            input(0, 0, action);
            feMenuNetworkFlowA();
            frame();
        }
    };
    flowA(0, 40);   // the settings open and the own address slides in
    flowA(FE_ACT_DECIDE, 1);
    flowA(0, 40);
    ASSERT_EQ(netIsHost(), 1);
    ASSERT_EQ(stepOf(FE_PANEL_NET_HOST), NET_HOST_WAIT);
    flowA(FE_ACT_CANCEL, 1);
    flowA(0, 40);
    EXPECT_EQ(netIsActive(), 0) << "backing out of the wait stops hosting";
    EXPECT_EQ(netSession()->loadsReady, 1) << "and keeps the flow";
    flowA(FE_ACT_DECIDE, 1);
    flowA(0, 40);
    EXPECT_EQ(netIsHost(), 1) << "the settings' confirm hosts again";
    flowA(FE_ACT_CANCEL, 1);
    flowA(0, 40);
    flowA(FE_ACT_CANCEL, 1);
    // Until the flow has left: a further step would open the settings anew.
    for (int32_t k = 0; k < 40 && netSession()->loadsReady; k++)
        flowA(0, 1);
    EXPECT_EQ(netSession()->loadsReady, 0) << "the settings' cancel leaves the flow";
    EXPECT_EQ(netIsActive(), 0);
}

// A wrap from the first to the last of 15 hosts slides the rows up by one
// row over the slide's frames: they start a whole row low and end in their
// places, showing hosts 5-14, with the rows beyond the clip kept out of
// sight (the golden picture is the slide half done).
// Ten hosts fill the rows without a scroll bar; an eleventh brings it.
TEST_F(NetScreens, ClientListScrollBarOnlyWhenTheHostsOverflowTenRows)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < 10; i++)
        names.push_back("Host " + std::to_string(i));
    openClientList(names);
    EXPECT_EQ(netClientListScrollBarShown(), 0);
    for (int32_t count : {11, 10}) {
        g_netClient.hostCount = count;
        flowB(0);
        EXPECT_EQ(netClientListScrollBarShown(), count > 10 ? 1 : 0) << count;
    }
    client->lan.threadRunning = 0;
    // The screen stays open: its texts live in this test's heap.
    uiMsgUnload(uiLangMsgFile(16));
}

TEST_F(NetScreens, ClientListSlidesOneRowInsideItsClip)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < 15; i++)
        names.push_back("Host " + std::to_string(i));
    bool fonts = openClientList(names);
    ASSERT_EQ(g_netClient.hostCount, 15);
    ASSERT_NE(netClientListRow(2), nullptr) << "the list is open";
    const float rest = netClientListRow(1)->y;
    const float step = netClientListRow(2)->y - rest;
    ASSERT_GT(step, 0.0f);
    flowB(0, 1, FE_PRESS_UP);
    EXPECT_EQ(g_netClient.cursor, 14);
    EXPECT_EQ(g_netClient.topRow, 5);
    EXPECT_FLOAT_EQ(netClientListRow(1)->y, rest + step) << "the slide starts a whole row off";
    EXPECT_STREQ(uiTextGetString(netClientListRow(0)), "Host 4");
    EXPECT_STREQ(uiTextGetString(netClientListRow(1)), "Host 5");
    EXPECT_STREQ(uiTextGetString(netClientListRow(10)), "Host 14");
    flowB(0);
    EXPECT_FLOAT_EQ(netClientListRow(1)->y, rest + step * 0.75f);
    flowB(0);
    if (fonts) {
        frame(true);
        expectGolden("net_client_list_slide");
    }
    flowB(0, NET_CLIENT_SLIDE_FRAMES);
    EXPECT_FLOAT_EQ(netClientListRow(1)->y, rest);
    EXPECT_EQ(g_netClient.scrollDirection, 0);
    // Hosts in UI colour 2, empty rows in colour 4; the address entry over
    // the list dims them all.
    for (int32_t dim : {0, 1}) {
        netClientListDim(dim);
        flowB(0);
        uint8_t filled[4], empty[4];
        uiTextGetColor(netClientListRow(10), filled);
        uiTextGetColor(netClientListRow(11), empty);
        EXPECT_EQ(filled[0], 0) << dim;
        EXPECT_EQ(empty[0], 128) << dim;
        EXPECT_EQ(filled[3], dim ? 50 : 255);
        EXPECT_EQ(empty[3], dim ? 50 : 255);
    }
    client->lan.threadRunning = 0;
    // The screen stays open: its texts live in this test's heap.
    uiMsgUnload(uiLangMsgFile(16));
}

}  // namespace
