// The session dispatcher and the connection messages: keep-alives and their
// answers, the peer list, chat, the client's pad reports, the ready message
// and the host's commentary requests.
#include "prg/net/net_lan.h"
#include "prg/net/net_session_local.h"

NetSessionServices g_netSessionServices;
void netSessionServicesReset() { g_netSessionServices = NetSessionServices{}; }

namespace {

// Each type's payload length; 0 for the types that carry nothing of their
// own.  Types 23 and 29 are longer from the host than from the client.
const int16_t s_lengths[NET_MSG_TYPES] = {
    8,   8,   8,   48,  84,  88,  0,   8,   520, 36,  48,  764, 0,   40,  8,   104, 884, 876, 12,
    18,  44,  52,  88,  -1,  952, 152, 20,  16,  6,   -1,  264, 80,  652, 84,  16,  12,  532,
};
constexpr int16_t kPlayStateFromHost = 760, kPlayStateFromClient = 12;
constexpr int16_t kPkStateFromHost = 760, kPkStateFromClient = 16;
constexpr int32_t kPadBytes = 32;
constexpr int32_t kPeerListBytes = 88;

NetMessageHandler s_handlers[NET_MSG_TYPES] = {
    netHostAnswerProbe,  // 0
    netOnKeepalive,
    netOnKeepaliveAnswer,
    netHostAnswerJoin,
    nullptr,             // 4: arrives raw on the join socket
    netOnPeerList,
    qvMultiplayExecLeave,
    nullptr,             // 7: arrives raw on the leaver's socket
    netOnChat,
    netOnSetup,
    netOnPad,
    nullptr,
    netOnNop,
    nullptr,
    netOnReady,
    nullptr, nullptr, nullptr, nullptr,
    netOnTeamState,
    netOnMenuState,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    netOnCommentary,
    netOnCameraKind,
    nullptr, nullptr,
    netOnPlanStatus,
    netOnPlanData,
    netOnPadConfig,
    netOnPause,
    netOnMenuEvent,
    netOnMenuData,
};

}  // namespace

int32_t netMessageMinLength(uint16_t type, int32_t isHost)
{
    if (type >= NET_MSG_TYPES)
        return -1;
    // The host receives the client's form, the client the host's.
    if (type == NET_MSG_PLAY_STATE)
        return isHost ? kPlayStateFromClient : kPlayStateFromHost;
    if (type == NET_MSG_PK_STATE)
        return isHost ? kPkStateFromClient : kPkStateFromHost;
    return s_lengths[type];
}

void netSessionSetHandler(uint16_t type, NetMessageHandler fn)
{
    if (type < NET_MSG_TYPES)
        s_handlers[type] = fn;
}

NetMessageHandler netSessionHandler(uint16_t type) { return type < NET_MSG_TYPES ? s_handlers[type] : nullptr; }

int32_t netSessionDispatch(const uint8_t *payload, uint32_t length, const PlatSockAddr *from)
{
    if (!payload || length < 2)
        return -1;
    uint16_t type = netRd16(payload, 0);
    if (type >= NET_MSG_TYPES)
        return -1;
    // A handler reads its type's whole layout: a shorter payload never
    // reaches it, nor a menu-data message with more than its data's most.
    if (length < uint32_t(netMessageMinLength(type, netIsHost())))
        return -1;
    if (type == NET_MSG_MENU_DATA && length > uint32_t(s_lengths[NET_MSG_MENU_DATA]))
        return -1;
    if (s_handlers[type])
        s_handlers[type](payload, from);
    return 0;
}

void qvMultiplayExecMain(const uint8_t *payload, const PlatSockAddr *from)
{
    netSessionDispatch(payload, netDeliveredLength(), from);
}

int32_t netOnKeepalive(const uint8_t *payload, const PlatSockAddr *from)
{
    if (!netTypeIs(payload, NET_MSG_KEEPALIVE))
        return -1;
    uint8_t answer[8];
    std::memcpy(answer, payload, sizeof answer);
    netWr16(answer, 0, NET_MSG_KEEPALIVE_ANSWER);
    // An unjoined station probing: answered raw, and only a host has the
    // socket for that.
    if (netRd16(payload, 2) == 0) {
        if (netHostSocket() < 0 || !from)
            return -1;
        netSendToAddr(netHostSocket(), from, answer, sizeof answer);
        return 0;
    }
    if (netIsHost())
        return -1;
    netWr16(answer, 2, uint16_t(netLocalNode()->selfId));
    netSend(NET_HOST_ID, 0, answer, sizeof answer);
    netLocalNode()->lastHostContact = netNow();
    return 0;
}

int32_t netOnKeepaliveAnswer(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_KEEPALIVE_ANSWER) || !netIsHost())
        return -1;
    int32_t id = netRd16(payload, 2);
    NetPeer *p = id != 0 ? netPeerById(id) : nullptr;
    if (!p)
        return -1;
    p->roundTrip = netNow() - netRd32(payload, 4);
    if (p->lostSince != 0) {
        if (p->state == NET_PEER_LOST) {
            p->state = NET_PEER_RECOVERING;
        } else if (p->state == NET_PEER_RECOVERING) {
            p->state = NET_PEER_ACTIVE;
            p->lostSince = 0;
            // The loss cleared the match's send schedule: without it the
            // host would send the peer nothing of the match again until
            // its next phase change, and a restart waiting for the peer
            // would wait for ever.
            if (g_netSessionHooks.inputModeBack)
                g_netSessionHooks.inputModeBack();
        }
    }
    return 0;
}

void netSendPeerList()
{
    if (!netIsHost())
        return;
    uint8_t msg[kPeerListBytes] = {};
    netWr16(msg, 0, NET_MSG_PEER_LIST);
    const NetPeer *peers = netPeerTable();
    for (int32_t i = 0; i < 2; i++) {
        netCopyName(reinterpret_cast<char *>(msg + 8 + 32 * i), peers[i].name, 32);
        netWr32(msg, 72 + 4 * i, peers[i].address);
        netWr16(msg, 80 + 2 * i, uint16_t(peers[i].id));
        msg[84 + i] = peers[i].ready;
    }
    netSend(NET_ALL_PEERS, 0, msg, sizeof msg);
}

int32_t netOnPeerList(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_PEER_LIST) || netIsHost())
        return -1;
    NetPeer *peers = netPeerTable();
    for (int32_t i = 0; i < 2; i++) {
        peers[i].id = int16_t(netRd16(payload, 80 + 2 * i));
        peers[i].address = netRd32(payload, 72 + 4 * i);
        peers[i].ready = payload[84 + i];
        // The names come from the wire: each copy ends within its field.
        netCopyName(peers[i].name, reinterpret_cast<const char *>(payload + 8 + 32 * i), sizeof peers[i].name);
        if (peers[i].id == 1)
            peers[i].state = NET_PEER_ACTIVE;
    }
    if (!(netSession()->flags & NET_SF_PAUSED) && !netIsSelfReady() && g_netSessionServices.readyWanted)
        g_netSessionServices.readyWanted();
    return 0;
}

int32_t netSendText(const char *text)
{
    uint8_t msg[8 + NET_CHAT_BYTES] = {};
    netWr16(msg, 0, NET_MSG_CHAT);
    if (text)
        netCopyName(reinterpret_cast<char *>(msg + 8), text, NET_CHAT_BYTES);
    return netSendToPeer(NET_PKT_RELIABLE, msg, sizeof msg) < 0 ? -1 : 0;
}

void netSendTextLine(const char *utf8) { netSendText(utf8); }

int32_t netOnChat(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_CHAT))
        return -1;
    // The text window takes at most 510 characters and a terminator.
    char line[NET_CHAT_BYTES - 1];
    netCopyName(line, reinterpret_cast<const char *>(payload + 8), sizeof line);
    if (g_netSessionServices.textPrint)
        g_netSessionServices.textPrint(line);
    return 0;
}

int32_t netOnPad(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_PAD) || !netIsHost())
        return -1;
    int32_t id = netRd16(payload, 2);
    NetPeer *p = id != 0 ? netPeerReadyById(id) : nullptr;
    if (!p)
        return -1;
    uint32_t stamp = netRd32(payload, 4);
    if (stamp <= p->remoteInputStamp)
        return -1;
    std::memcpy(p->remoteInput, payload + 8, kPadBytes);
    p->remoteInputStamp = stamp;
    if (g_netSessionServices.remoteInputApply)
        g_netSessionServices.remoteInputApply(payload);
    return 0;
}

int32_t netOnNop(const uint8_t *payload, const PlatSockAddr *) { return netTypeIs(payload, NET_MSG_NOP) ? 0 : -1; }

int32_t netSendReady(uint16_t ready)
{
    uint8_t msg[8];
    netWr16(msg, 0, NET_MSG_READY);
    netWr16(msg, 2, ready);
    netWr32(msg, 4, uint32_t(netLocalNode()->selfId));
    return netSend(NET_HOST_ID, 0, msg, sizeof msg) < 0 ? -1 : 0;
}

int32_t netOnReady(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_READY) || !netIsHost())
        return -1;
    uint32_t id = netRd32(payload, 4);
    NetPeer *p = id == 1 || id == 2 ? netPeerById(int32_t(id)) : nullptr;
    if (!p)
        return -1;
    p->ready = uint8_t(netRd16(payload, 2));
    netSendPeerList();
    return 0;
}

int32_t netOnCommentary(const uint8_t *payload, const PlatSockAddr *)
{
    if (!netTypeIs(payload, NET_MSG_COMMENTARY) || netIsHost())
        return -1;
    if (g_netSessionServices.commentaryReceive)
        return g_netSessionServices.commentaryReceive(payload, s_lengths[NET_MSG_COMMENTARY]) < 0 ? -1 : 0;
    return 0;
}
