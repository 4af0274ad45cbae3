// Receiving: the per-frame pump, the checks a datagram must pass before any
// handler sees it, peer loss, keep-alives and time-outs.
#include <cstring>

#include "prg/net/net_codec.h"
#include "prg/net/net_transport.h"

namespace {

NetTransport &T() { return netStation()->t; }

uint32_t roundUp8(uint32_t v) { return (v + 7) / 8 * 8; }

uint16_t payloadType(const uint8_t *datagram, uint32_t length)
{
    uint16_t type = 0xFFFF;
    if (length >= sizeof type)
        std::memcpy(&type, datagram + NET_HEADER_BYTES, sizeof type);
    return type;
}

// The sizes the header claims must lie inside what arrived: a short
// datagram, a length above a payload's most, or a carried span (padded when
// enciphered) beyond the bytes received is dropped before anything reads it.
// An acknowledgement is the answered header alone: its length field names
// the payload it answers, which it does not carry, and nothing reads past
// its header.
bool sizesHold(const uint8_t *datagram, int32_t received)
{
    if (received < NET_HEADER_BYTES)
        return false;
    PacketHeader h = netHeaderOf(datagram);
    if (h.flags & NET_PKT_ACK)
        return true;
    if (h.length > uint32_t(NET_PAYLOAD_MAX))
        return false;
    uint32_t carried = (h.flags & NET_PKT_CIPHER) ? roundUp8(h.length) : h.length;
    return NET_HEADER_BYTES + carried <= uint32_t(received);
}

// Deciphers and inflates the payload in place; false drops the datagram.
bool unpack(uint8_t *datagram)
{
    PacketHeader h = netHeaderOf(datagram);
    uint8_t *body = datagram + NET_HEADER_BYTES;
    if ((h.flags & NET_PKT_CIPHER) && T().key &&
        netCipher(body, int32_t(roundUp8(h.length)), T().key, 1, 1, body) != 0)
        return false;
    if (h.flags & NET_PKT_DEFLATE) {
        // A payload that does not inflate, or would inflate past a payload's
        // most, is dropped.
        uint8_t plain[NET_PAYLOAD_MAX];
        uint32_t plainLength = sizeof plain;
        if (netInflate(plain, &plainLength, body, h.length) != 0)
            return false;
        std::memcpy(body, plain, plainLength);
        h.length = plainLength;
        std::memcpy(datagram, &h, sizeof h);
    }
    return true;
}

// The last reliable sequences passed on from each peer entry; the window
// starts again when the entry changes hands (another id or address).
int32_t peerSlot(int32_t id)
{
    NetPeer *p = id != 0 ? netPeerById(id) : nullptr;
    return p ? int32_t(p - T().peers) : -1;
}

bool seenBefore(int32_t slot, uint32_t sequence)
{
    NetTransport &t = T();
    const NetPeer &p = t.peers[slot];
    if (t.recentId[slot] != p.id || t.recentAddress[slot] != p.address) {
        std::memset(t.recent[slot], 0, sizeof t.recent[slot]);
        t.recentId[slot] = p.id;
        t.recentAddress[slot] = p.address;
        t.recentNext[slot] = 0;
    }
    for (int32_t i = 0; i < NET_RECENT_RELIABLE; i++)
        if (t.recent[slot][i] == sequence)
            return true;
    return false;
}

void remember(int32_t slot, uint32_t sequence)
{
    NetTransport &t = T();
    t.recent[slot][t.recentNext[slot]] = sequence;
    t.recentNext[slot] = uint8_t((t.recentNext[slot] + 1) % NET_RECENT_RELIABLE);
}

// One received datagram, after its checks: acknowledgements free their
// entry; others are validated, acknowledged when reliable and passed on.
// A handler reads its message's fields without knowing the payload's
// length, so what lies past the payload in the buffer reads as zero, never
// as the bytes of an earlier datagram from someone else.
void handle(uint8_t *datagram, int32_t size, const PlatSockAddr &from)
{
    PacketHeader h = netHeaderOf(datagram);
    if (h.flags & NET_PKT_ACK) {
        netResendQueueRemove(h.sequence, from.ip);
        return;
    }
    if (netValidate(&from, datagram) != 0)
        return;
    if (h.flags & NET_PKT_RELIABLE) {
        netSendAck(&h, &from);
        int32_t slot = peerSlot(h.fromId);
        if (slot >= 0) {
            if (seenBefore(slot, h.sequence))
                return;
            remember(slot, h.sequence);
        }
    }
    uint32_t end = NET_HEADER_BYTES + h.length;
    if (end < uint32_t(size))
        std::memset(datagram + end, 0, size_t(uint32_t(size) - end));
    T().deliveredLength = h.length;
    if (T().onReceive)
        T().onReceive(datagram + NET_HEADER_BYTES, &from);
}

}  // namespace

int32_t netReceive(int32_t sock, uint8_t *buffer, int32_t size, PlatSockAddr *from, int32_t *accepted)
{
    if (accepted)
        *accepted = 0;
    int32_t n = netRecvFrom(sock, buffer, size, from);
    if (n <= 0)
        return n;
    netCountBytes(uint32_t(n), 0);
    if (!sizesHold(buffer, n))
        return n;
    if (!(netHeaderOf(buffer).flags & NET_PKT_ACK) && !unpack(buffer))
        return n;
    if (accepted)
        *accepted = 1;
    return n;
}

int32_t netValidate(const PlatSockAddr *from, const uint8_t *datagram)
{
    if (!from || !datagram)
        return 1;
    PacketHeader h = netHeaderOf(datagram);
    if (h.length > uint32_t(NET_PAYLOAD_MAX) || netChecksum(datagram + NET_HEADER_BYTES, h.length) != h.checksum)
        return 1;
    uint16_t type = payloadType(datagram, h.length);
    if (type <= NET_MSG_JOIN_REPLY)
        return 0;
    if (h.fromId == 0)
        return 1;
    NetPeer *p = netPeerById(h.fromId);
    if (!p)
        return 1;
    if (p->id == 1 && !T().isHost)
        p->address = T().hostAddress;
    return p->address == from->ip ? 0 : 1;
}

int32_t netPump()
{
    NetTransport &t = T();
    if (!t.isActive)
        return -1;
    manage_resender();
    alignas(4) uint8_t buffer[NET_DATAGRAM_MAX];
    PlatSockAddr from{};
    int32_t accepted = 0;
    while (t.sock >= 0 && netReceive(t.sock, buffer, sizeof buffer, &from, &accepted) > 0)
        if (accepted)
            handle(buffer, int32_t(sizeof buffer), from);
    netCheckTimeouts();
    return 0;
}

int32_t netPeerLost(int32_t id)
{
    NetTransport &t = T();
    if (t.onLost)
        t.onLost(id);
    if (!t.isHost || t.suspended)
        return 0;
    NetPeer *p = id != 0 ? netPeerById(id) : nullptr;
    if (!p)
        return -1;
    uint32_t now = netNow();
    if (p->lostSince == 0) {
        p->lostSince = now;
        p->state = NET_PEER_LOST;
        if (g_netSessionHooks.inputModeClear)
            g_netSessionHooks.inputModeClear();
    } else if (now - p->lostSince > NET_LOST_MS) {
        p->state = NET_PEER_GONE;
        if (netPeersGone() && g_netSessionHooks.signalDisconnect)
            g_netSessionHooks.signalDisconnect();
    }
    if (g_netSessionHooks.sendPeerList)
        g_netSessionHooks.sendPeerList();
    return 0;
}

int32_t netKeepalive()
{
    NetTransport &t = T();
    uint8_t msg[8];
    uint16_t type = NET_MSG_KEEPALIVE, self = uint16_t(t.node.selfId);
    uint32_t now = netNow();
    std::memcpy(msg, &type, 2);
    std::memcpy(msg + 2, &self, 2);
    std::memcpy(msg + 4, &now, 4);
    return netSend(NET_ALL_PEERS, NET_PKT_RELIABLE, msg, sizeof msg);
}

int32_t netCheckTimeouts()
{
    NetTransport &t = T();
    if (t.suspended)
        return 0;
    uint32_t now = netNow();
    if (t.isHost) {
        if (!t.keepaliveSent || now - t.lastKeepalive > NET_KEEPALIVE_MS) {
            netKeepalive();
            t.lastKeepalive = now;
            t.keepaliveSent = 1;
        }
        return 0;
    }
    if (t.node.selfId <= 0)
        return -1;
    if (t.node.lastHostContact == 0)
        t.node.lastHostContact = now;
    uint32_t silent = now - t.node.lastHostContact;
    if (silent > NET_GONE_MS) {
        if (g_netSessionHooks.signalDisconnect)
            g_netSessionHooks.signalDisconnect();
        netSetPeerState(1, NET_PEER_GONE);
    } else if (silent > NET_LOST_MS) {
        netPeerLost(NET_HOST_ID);
        netSetPeerState(1, NET_PEER_LOST);
    }
    return 0;
}
