// Panel 11, the host wait screen: it starts the transport as host, waits for
// one join request, asks the player whether to take it and answers the
// requester with the 84-byte join reply from a socket of its own.
#include "prg/frontend/fe_net_local.h"

#include <cstring>

#include "prg/frontend/fe_net_settings.h"
#include "prg/frontend/fe_services.h"
#include "prg/net/net_lan.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/widget/menu_window.h"
#include "snd/snd.h"

// The run callback drives a step word kept in the shared panel record, from start through wait and
// question to accepted or error, while the create, update and closing callbacks look after the
// windows and the transport. A request is copied into the screen's record before the question
// opens, and either answer goes to the address in that copy. Refusing stops the transport and
// returns to the start step, so the next run frame starts it again. Leaving with 1 stops the
// transport under cover of the closing picture; leaving with 2 keeps it running for the network
// game.
NetHostScreen g_netHost;

namespace {

constexpr uint32_t kQuestionFormat = 0x389002E, kQuestionFallback = 0x389000E;
constexpr float kDepth = 10.0f;
constexpr int32_t PANEL = FE_PANEL_NET_HOST;
constexpr int32_t kRequestNameOffset = 16, kRequestNameBytes = 32;

NetHostScreen &H() { return g_netHost; }
int16_t &step() { return g_fePanels[PANEL].state[0]; }
int32_t s_sequence;

// The socket lives for this one send; if none opens, nothing is sent and the caller carries on the
// same way.
void sendReply(const JoinReply &r)
{
    int32_t sock = netOpenSocket();
    if (sock < 0)
        return;
    netSendToAddr(sock, &H().requesterAddress, &r, int32_t(sizeof r));
    netCloseSocket(sock);
}

void requesterName(char out[kRequestNameBytes + 1])
{
    // The name field, bytes 16 to 47 of the request, may fill all 32 bytes without an end, so the
    // terminator goes into a 33rd.
    std::memcpy(out, H().request + kRequestNameOffset, kRequestNameBytes);
    out[kRequestNameBytes] = 0;
}

// The accept question: 0 while open, 2 yes, 1 no.  Cancel is not read, and
// requests that arrive meanwhile are dropped.
int32_t question()
{
    NetHostScreen &h = H();
    if (!h.questionWin) {
        char name[kRequestNameBytes + 1];
        requesterName(name);
        const char *format = uiMsgGetText(kQuestionFormat);
        if (format)
            netFormatName(h.questionText, sizeof h.questionText, format, name);
        h.answerRow = 0;
        NetWindowText text = format ? NetWindowText{0, h.questionText} : NetWindowText{kQuestionFallback, nullptr};
        h.questionWin = netWindowOpen(text, 1, kDepth);
    }
    // This does not touch the request being asked about, which waitForRequest has already copied.
    netJoinParkClear();
    uiMenuWinUpdate(h.questionWin);
    FeNetInput in = netInput();
    if (in.move & (FE_MOVE_UP | FE_MOVE_DOWN)) {
        sndPlay(SD_SELECT_01);
        // With two rows, up and down both just flip between 0 (yes) and 1 (no).
        h.answerRow ^= 1;
        uiMenuWinSelectRow(h.questionWin, h.answerRow);
    }
    if (in.action != FE_ACT_DECIDE)
        return 0;
    sndPlay(SD_DECIDE);
    netWindowClose(h.questionWin);
    return h.answerRow == 0 ? 2 : 1;
}

uint32_t errorMessage(int32_t code)
{
    // A cleared record has code 0, which gives no message, so errorWindow finishes at once; a
    // failed start leaves 7 and gets the start message.
    switch (code) {
    case 6: return kNetErrorRefused;
    case 7: return kNetErrorStart;
    case 2: case 3: case 4: case 5: return kNetErrorFailed;
    default: return 0;
    }
}

// 1 once the error window has been dismissed (at once when it has none).
int32_t errorWindow()
{
    NetHostScreen &h = H();
    uint32_t msg = errorMessage(h.error.code);
    if (!msg)
        return 1;
    if (!h.errorWin) {
        h.errorWin = netWindowOpen({msg, nullptr}, 0, kDepth);
        feSetHelpBarKind(kNetHelpPlain);
        return 0;
    }
    uiMenuWinUpdate(h.errorWin);
    int32_t a = netInput().action;
    if (a != FE_ACT_DECIDE && a != FE_ACT_CANCEL)
        return 0;
    sndPlay(SD_DECIDE);
    netWindowClose(h.errorWin);
    return 1;
}

// The result is also stored because hostClosing picks its way out by it.
int32_t finish(int32_t r)
{
    g_fePanelResult = int8_t(r);
    return r;
}

void waitForRequest()
{
    NetHostScreen &h = H();
    // Cleared on every waiting frame, so the wait window comes back after a refusal; it stays 1,
    // hiding that window, while the question is open.
    h.requestShown = 0;
    if (!netJoinIsParked())
        return;
    h.requestShown = 1;
    netJoinParkedRequest(h.request);
    netJoinParkedAddress(&h.requesterAddress);
    netSetJoinPending(1);
    sndPlay(SD_PAUSE);
    step() = NET_HOST_QUESTION;
}

int32_t hostRun(int32_t)
{
    switch (step()) {
    case NET_HOST_START: {
        int32_t next = netHostStart() ? NET_HOST_WAIT : NET_HOST_ERROR;
        step() = next;
        return 0;
    }
    case NET_HOST_WAIT:
        if (netInput().action == FE_ACT_CANCEL) {
            // The step is rewound before leaving, so a later visit begins by starting the
            // transport again.
            step() = NET_HOST_START;
            sndPlay(SD_CANCEL);
            return finish(1);
        }
        waitForRequest();
        return 0;
    case NET_HOST_QUESTION: {
        int32_t a = question();
        if (a == 1) {
            netHostRefuseJoin();
            step() = NET_HOST_START;
        } else if (a == 2) {
            netHostAcceptJoin();
            step() = NET_HOST_ACCEPTED;
        }
        return 0;
    }
    case NET_HOST_ACCEPTED:
        step() = NET_HOST_START;
        return finish(2);
    case NET_HOST_ERROR:
        if (errorWindow()) {
            // Drops any request parked while the error window was up, so that waiting begins with
            // none.
            netJoinParkClear();
            step() = NET_HOST_WAIT;
        }
        return 0;
    default: return 0;
    }
}

int32_t hostCreate(int32_t)
{
    NetHostScreen &h = H();
    netWindowClose(h.waitWin);
    netWindowClose(h.questionWin);
    netWindowClose(h.errorWin);
    h.requestShown = 0;
    h.waitWin = netWindowOpen({kNetWaitMsg, nullptr}, 0, kDepth);
    return 0;
}

int32_t hostUpdate(int32_t)
{
    netWindowShow(H().waitWin, H().requestShown ? 0 : 1);
    return 0;
}

// Returns 0 until the screen is covered, so the wait window and the transport go only once the
// player cannot see it.
int32_t hostClosing(int32_t)
{
    if (g_fePanelResult == 2) {
        if (!uiLoadingEndWithPicture(0, feBackgroundPicture()))
            return 0;
        netOwnAddressTextDestroy();
    } else {
        if (!uiCoverScreen(kNetCoverPicture))
            return 0;
        if (netIsActive())
            netStop();
    }
    netWindowClose(H().waitWin);
    return 1;
}

}  // namespace

const FePanelOps g_feNetHostPanelOps = {hostCreate, hostUpdate, fePanelOpenWhenUncovered, hostClosing, hostRun};

int32_t netHostStart()
{
    NetHostScreen &h = H();
    netSyncResetStep();
    netCipherKey(h.key);
    // A host whose game port cannot be bound has not started either.
    if (netStart(nullptr, h.key) != 0 || netHostSocket() < 0) {
        // Also reached when the transport started but has no host socket, so it must be stopped
        // here.
        netStop();
        h.error = {1, NET_HOST_ERROR_START};
        return 0;
    }
    netOwnName(h.ownName, "HOSTUSER");
    netSetSelfName(h.ownName);
    netPeerAddSelf(h.ownName);
    netSetLostCallback(netNoLostPeer);
    netSetReceiveCallback(qvMultiplayExecMain);
    return 1;
}

int32_t netHostAcceptJoin()
{
    char name[kRequestNameBytes + 1];
    requesterName(name);
    // The requester joins the peer table before it is copied below, so the reply can list both
    // players.
    NetPeer *peer = netPeerAdd(name, &H().requesterAddress);
    JoinReply r{};
    r.type = NET_MSG_JOIN_REPLY;
    r.result = NET_JOIN_OK;
    r.id = peer ? int32_t(peer->id) : 0;
    const NetPeer *table = netPeerTable();
    for (int32_t i = 0; i < 2; i++) {
        std::memcpy(r.names[i], table[i].name, sizeof r.names[i]);
        r.addresses[i] = table[i].address;
        r.ids[i] = table[i].id;
    }
    sendReply(r);
    return 0;
}

int32_t netHostRefuseJoin()
{
    JoinReply r{};
    r.type = NET_MSG_JOIN_REPLY;
    r.result = NET_JOIN_REFUSED;
    sendReply(r);
    netStop();
    netSetJoinPending(0);
    return 0;
}

void netHostErrorReset() { H().error = {0, 0}; }

int32_t netHostScreen()
{
    netOwnAddressTextSlide();
    return netScreenSequence(PANEL, s_sequence);
}

void netHostScreenReset()
{
    // The windows are closed first, because clearing the record would lose the pointers to them.
    NetHostScreen &h = H();
    netWindowClose(h.waitWin);
    netWindowClose(h.questionWin);
    netWindowClose(h.errorWin);
    h = NetHostScreen{};
    step() = 0;
    s_sequence = 0;
}
