// Sending: the header, compression and encipherment of the payload, routing
// by peer id, the resend queue in its ring, acknowledgements and resends.
#include <cstdio>
#include <cstring>

#include "prg/net/net_codec.h"
#include "prg/net/net_transport.h"

namespace {

NetTransport &T() { return netStation()->t; }

// Works for block sizes that are not powers of two as well: roundUp(13, 8) is 20 / 8 * 8 = 16, and
// roundUp(16, 8) stays 16.
uint32_t roundUp(uint32_t v, uint32_t to) { return (v + to - 1) / to * to; }

// Relies on the destination id being the header's first field, so it can be rewritten without
// rebuilding the header.
void setToId(uint8_t *datagram, uint16_t id) { std::memcpy(datagram, &id, sizeof id); }

// One datagram out to a socket address, counted; stored for resends when
// reliable.
int32_t sendCounted(uint8_t *datagram, int32_t length, const PlatSockAddr &to)
{
    int32_t rc = netSendToAddr(T().sock, &to, datagram, length);
    netCountBytes(uint32_t(length), 1);
    // The datagram is queued whatever the send returned, so a reliable one whose first send failed
    // still gets its resends. The queue copies the bytes here, so the header must already hold its
    // final destination id.
    if (netHeaderOf(datagram).flags & NET_PKT_RELIABLE)
        netResendQueueAdd(datagram, uint32_t(length), to.ip);
    return rc;
}

// The next sequence; 0 is never used.
uint32_t nextSequence()
{
    NetTransport &t = T();
    // Zero marks a free resend entry, so a counter that wraps to 0 moves on to 1; a datagram
    // numbered 0 could be neither tracked nor acknowledged.
    if (++t.sequence == 0)
        t.sequence = 1;
    return t.sequence;
}

// Whether [at, at + span) of the ring overlaps a waiting entry's bytes.
bool ringBusy(uint32_t at, uint32_t span)
{
    for (const ResendEntry &e : T().resend) {
        if (!e.sequence)
            continue;
        uint32_t from = uint32_t(e.data - T().ring);
        // Entries occupy whole multiples of four: one of 30 bytes at offset 0 holds [0, 32), so a
        // span starting at 32 does not overlap it.
        uint32_t to = from + roundUp(e.length, 4);
        if (at < to && from < at + span)
            return true;
    }
    return false;
}

}  // namespace

// Sums the bytes as signed values and keeps the low 16 bits: FF 02 gives -1 + 2 = 1, while FF
// alone gives FFFF. netValidate compares it with the payload once that is deciphered and inflated,
// so both ends must sum the plain bytes.
uint16_t netChecksum(const uint8_t *payload, uint32_t length)
{
    int32_t sum = 0;
    for (uint32_t i = 0; i < length; i++)
        sum += int8_t(payload[i]);
    return uint16_t(sum);
}

int32_t netSend(int32_t toId, uint32_t flags, const void *payload, int32_t length)
{
    NetTransport &t = T();
    if (!t.isActive || length < 0 || length > NET_PAYLOAD_MAX || (length > 0 && !payload))
        return -1;
    // The extra cipher block leaves room for the padding behind a payload of the greatest length.
    uint8_t datagram[NET_DATAGRAM_MAX + NET_CIPHER_BLOCK] = {};
    uint8_t *body = datagram + NET_HEADER_BYTES;
    PacketHeader h{};
    h.toId = uint16_t(toId);
    h.fromId = uint16_t(t.node.selfId);
    h.sequence = nextSequence();
    h.checksum = netChecksum(static_cast<const uint8_t *>(payload), uint32_t(length));
    h.flags = uint16_t(flags & (NET_PKT_RELIABLE | NET_PKT_CIPHER | NET_PKT_DEFLATE));
    h.length = uint32_t(length);
    uint32_t packed = uint32_t(length);
    // When deflating fails the payload goes out raw, and the flag must then be cleared or the
    // receiver would try to inflate plain bytes.
    if ((h.flags & NET_PKT_DEFLATE) && length > 0 &&
        netDeflate(body, &packed, static_cast<const uint8_t *>(payload), uint32_t(length)) == 0) {
        h.length = packed;
    } else {
        h.flags &= uint16_t(~NET_PKT_DEFLATE);
        if (length > 0)
            std::memcpy(body, payload, size_t(length));
    }
    uint32_t carried = h.length;
    if (h.flags & NET_PKT_CIPHER) {
        // Only the carried span is padded; h.length keeps the unpadded size and the receiver
        // repeats the rounding. With a block of 8, a 13-byte body travels as 16 bytes under a
        // length of 13.
        carried = roundUp(carried, NET_CIPHER_BLOCK);
        if (t.key && netCipher(body, int32_t(carried), t.key, 0, 1, body) != 0)
            return -1;
    }
    // The header is written last because packing may have changed its flags and length.
    std::memcpy(datagram, &h, sizeof h);
    return netRoute(int32_t(NET_HEADER_BYTES + carried), toId, datagram);
}

// Only the host can reach all peers; a client's broadcast, like a host's message to itself or one
// to an unknown or gone peer, returns 0 with nothing sent.
int32_t netRoute(int32_t length, int32_t toId, uint8_t *datagram)
{
    NetTransport &t = T();
    if (toId == NET_HOST_ID) {
        if (t.isHost)
            return 0;
        return sendCounted(datagram, length, platSockAddr(t.hostAddress, netStation()->gamePort));
    }
    int32_t rc = 0;
    if (toId == NET_ALL_PEERS) {
        if (!t.isHost)
            return 0;
        for (NetPeer &p : t.peers) {
            if (p.address == 0 || p.id == t.node.selfId || p.state == NET_PEER_GONE)
                continue;
            // One buffer serves all recipients, so the id is set before each send, which may copy
            // it into the ring. The copies share one sequence, and their resend entries are told
            // apart by address. The result is that of the last send.
            setToId(datagram, uint16_t(p.id));
            rc = sendCounted(datagram, length, p.socketAddress);
        }
        return rc;
    }
    NetPeer *p = netPeerById(toId);
    if (!p || p->id == 0 || p->id == t.node.selfId || p->state == NET_PEER_GONE)
        return 0;
    return sendCounted(datagram, length, p->socketAddress);
}

// A datagram that would overwrite a waiting one in the ring is sent once,
// like one that finds every entry busy.
int32_t netResendQueueAdd(const uint8_t *datagram, uint32_t length, uint32_t toIp)
{
    NetTransport &t = T();
    if (length < uint32_t(NET_HEADER_BYTES) || length > uint32_t(NET_RESEND_RING))
        return -1;
    ResendEntry *free = nullptr;
    for (ResendEntry &e : t.resend)
        if (!e.sequence) {
            free = &e;
            break;
        }
    if (!free)
        return -1;
    // A datagram is kept in one piece: if it does not fit before the ring's end it starts again at
    // 0, leaving the tail unused.
    uint32_t at = t.ringOffset + length > uint32_t(NET_RESEND_RING) ? 0 : t.ringOffset;
    if (ringBusy(at, roundUp(length, 4)))
        return -1;
    std::memcpy(t.ring + at, datagram, length);
    t.ringOffset = at + roundUp(length, 4);
    free->data = t.ring + at;
    free->length = length;
    free->sentTime = netNow();
    free->sequence = netHeaderOf(datagram).sequence;
    free->tries = 0;
    free->toIp = toIp;
    return 0;
}

int32_t netResendQueueRemove(uint32_t sequence, uint32_t fromIp)
{
    if (sequence == 0)
        return -1;
    // Both sequence and address must match, because a broadcast leaves one entry per peer under
    // the same sequence. Clearing the entry also releases its ring bytes, since ringBusy skips
    // entries without a sequence.
    for (ResendEntry &e : T().resend)
        if (e.sequence == sequence && e.toIp == fromIp) {
            e = ResendEntry{};
            return 0;
        }
    return -1;
}

// Returns the received header with the ids turned round and the sequence kept, which is what the
// sender looks its entry up by.
int32_t netSendAck(const PacketHeader *header, const PlatSockAddr *from)
{
    if (!header || !from)
        return -1;
    PacketHeader ack = *header;
    ack.toId = header->fromId;
    ack.fromId = uint16_t(T().node.selfId);
    ack.flags = uint16_t(header->flags | NET_PKT_ACK);
    // Sent directly rather than through sendCounted: the copied flags still include the reliable
    // bit, which would put the acknowledgement itself in the resend queue.
    int32_t rc = netSendToAddr(T().sock, from, &ack, sizeof ack);
    netCountBytes(sizeof ack, 1);
    return rc;
}

void manage_resender()
{
    NetTransport &t = T();
    uint32_t now = netNow();
    for (ResendEntry &e : t.resend) {
        // The unsigned difference stays right when the clock wraps: sent at FFFFFFF0 and now 10
        // hex, the age is 20 hex.
        if (!e.sequence || now - e.sentTime <= NET_RESEND_MS)
            continue;
        uint16_t toId = netHeaderOf(e.data).toId;
        PlatSockAddr to;
        if (toId == NET_HOST_ID) {
            to = platSockAddr(t.hostAddress, netStation()->gamePort);
        } else if (NetPeer *p = netPeerById(toId); p && toId != 0) {
            to = p->socketAddress;
        } else {
            e = ResendEntry{};   // no such peer any more ("manage_resender: no pid")
            continue;
        }
        netSendToAddr(t.sock, &to, e.data, int32_t(e.length));
        netCountBytes(e.length, 1);
        e.sentTime = now;
        if (++e.tries > NET_RESEND_TRIES) {
            // The entry is freed before the loss is reported, because netPeerLost runs hooks that
            // may send and need a free entry; toId was copied out beforehand for the same reason.
            e = ResendEntry{};
            netPeerLost(toId);
        }
    }
}
