// Joining: the client's join state machine and the host's answers to
// probes, join and leave requests.
#include <cstring>

#include "prg/net/net_lan.h"

namespace {

// Joins a client to a host by polling, and answers clients on the host's side. netJoin sends a
// prepared request, looks for the reply without blocking and resends until its tries run out; its
// progress and socket stay in lan between calls, and finish hands the socket to the transport or
// closes it. The host's handlers return -1 when the payload is not theirs or this station is not
// the host, and 0 once they have dealt with it, even if no reply went out. A join that needs a
// decision is parked in lan instead of answered.
NetStation &S() { return *netStation(); }

uint16_t typeOf(const uint8_t *payload)
{
    uint16_t t;
    std::memcpy(&t, payload, sizeof t);
    return t;
}

void buildRequest(const char *name, int32_t askFlag)
{
    JoinRequest r{};
    r.payload.type = NET_MSG_JOIN;
    r.payload.protocol = NET_PROTOCOL_NUMBER;
    r.payload.ask = uint32_t(askFlag);
    netCopyName(r.payload.name, name, sizeof r.payload.name);
    r.header = {NET_HOST_ID, 0, 0, 0, 0, NET_JOIN_PAYLOAD_BYTES};
    // The checksum covers the payload alone, so it has to come after the last payload field is
    // set. Resends use these same stored bytes.
    r.header.checksum = netChecksum(reinterpret_cast<const uint8_t *>(&r.payload), sizeof r.payload);
    std::memcpy(S().lan.joinRequest, &r, sizeof r);
}

// The reply, when an 84-byte datagram from the host's address waits (from
// any port: the host answers from a socket of its own); others are dropped.
bool replyArrived()
{
    NetLanState &l = S().lan;
    PlatSockAddr from{};
    int32_t n;
    // Stops at the first match and leaves it in replyBuffer for takeReply; later datagrams stay
    // queued on the socket.
    while ((n = netRecvFrom(l.joinSock, l.replyBuffer, sizeof l.replyBuffer, &from)) >= 0)
        if (n == int32_t(sizeof(JoinReply)) && from.ip == S().t.hostAddress)
            return true;
    return false;
}

int32_t takeReply(const char *name)
{
    NetTransport &t = S().t;
    JoinReply r;
    std::memcpy(&r, S().lan.replyBuffer, sizeof r);
    if (r.type != NET_MSG_JOIN_REPLY)
        return -1;
    t.node.selfId = r.id;
    netCopyName(t.node.name, name, sizeof t.node.name);
    if (r.result == NET_JOIN_OK || r.result == NET_JOIN_ALREADY_JOINED)
        for (int32_t i = 0; i < 2; i++) {
            t.peers[i].id = r.ids[i];
            t.peers[i].address = r.addresses[i];
            netCopyName(t.peers[i].name, r.names[i], sizeof t.peers[i].name);
        }
    // A result of 0 would read as "still pending" while the machine has gone
    // back to idle (and the next call would start another join): it fails.
    return r.result == 0 ? -1 : r.result;
}

// The end of a join: the socket becomes the transport's when joined.
int32_t finish(int32_t result)
{
    NetLanState &l = S().lan;
    // The old transport socket is closed only if it is a different one, or the socket being kept
    // would be closed. Setting joinSock to -1 afterwards leaves the handle with a single owner.
    if (result == NET_JOIN_OK || result == NET_JOIN_ALREADY_JOINED) {
        if (S().t.sock >= 0 && S().t.sock != l.joinSock)
            netCloseSocket(S().t.sock);
        S().t.sock = l.joinSock;
    } else {
        netCloseSocket(l.joinSock);
    }
    l.joinSock = -1;
    l.joinState = NET_JOIN_IDLE;
    return result;
}

bool sameSocket(const NetPeer &p, const PlatSockAddr &a)
{
    return p.socketAddress.ip == a.ip && p.socketAddress.portBe == a.portBe;
}

// Both peer-table entries into a reply.
void replyLists(JoinReply &r)
{
    for (int32_t i = 0; i < 2; i++) {
        const NetPeer &p = netPeerTable()[i];
        std::memcpy(r.names[i], p.name, sizeof r.names[i]);
        r.addresses[i] = p.address;
        r.ids[i] = p.id;
    }
}

}  // namespace

int32_t netJoin(const char *name, int32_t, int32_t askFlag)
{
    NetLanState &l = S().lan;
    // A cancelled join is cleaned up here, on the call after netJoinReset. That call answers -1
    // once, and the one after it starts a new join.
    if (l.joinState == NET_JOIN_CANCELLED) {
        netCloseSocket(l.joinSock);
        l.joinSock = -1;
        l.joinState = NET_JOIN_IDLE;
        return -1;
    }
    if (l.joinState == NET_JOIN_IDLE) {
        buildRequest(name, askFlag);
        l.joinTries = askFlag ? NET_JOIN_TRIES_ASKING : NET_JOIN_TRIES;
        l.joinSock = netOpenSocket();
        // The state is still idle at this point, so after a failed open the next call starts
        // afresh.
        if (l.joinSock < 0)
            return -1;
        l.joinState = NET_JOIN_SEND;
    }
    // A first call runs straight through from idle to waiting, so the request goes out in the same
    // frame.
    if (l.joinState == NET_JOIN_SEND) {
        l.joinSentTime = netNow();
        netSendToIp(l.joinSock, S().t.hostAddress, S().gamePort, l.joinRequest, NET_JOIN_REQUEST_BYTES);
        l.joinState = NET_JOIN_WAIT;
    }
    if (!replyArrived()) {
        if (netNow() - l.joinSentTime < NET_JOIN_RESEND_MS)
            return 0;
        // The count includes the first send: with 3 tries the request goes out three times, and
        // the join fails when the third wait ends.
        if (--l.joinTries <= 0)
            return finish(-1);
        l.joinState = NET_JOIN_SEND;
        return 0;
    }
    l.joinState = NET_JOIN_REPLIED;
    return finish(takeReply(name));
}

void netJoinReset() { S().lan.joinState = NET_JOIN_CANCELLED; }

void netJoinPark(const PlatSockAddr *from, const uint8_t *request48)
{
    if (!from || !request48)
        return;
    JoinPayload req;
    std::memcpy(&req, request48, sizeof req);
    // The name came from the wire: the copy ends it, as every name kept does.
    char name[sizeof req.name];
    netCopyName(name, req.name, sizeof name);
    std::memcpy(req.name, name, sizeof name);
    // There is room for one parked request, and a later one replaces it.
    std::memcpy(S().lan.parkedRequest, &req, sizeof req);
    S().lan.parkedFrom = *from;
    S().lan.parked = 1;
}

void netJoinParkedRequest(uint8_t *dst48)
{
    if (dst48)
        std::memcpy(dst48, S().lan.parkedRequest, NET_JOIN_PAYLOAD_BYTES);
}

void netJoinParkedAddress(PlatSockAddr *dst)
{
    if (dst)
        *dst = S().lan.parkedFrom;
}

void netJoinParkClear() { S().lan.parked = 0; }
int32_t netJoinIsParked() { return S().lan.parked; }

int32_t netHostAnswerProbe(const uint8_t *payload, const PlatSockAddr *from)
{
    if (!payload || !from || typeOf(payload) != NET_MSG_DISCOVER || !netIsHost())
        return -1;
    uint32_t protocol;
    std::memcpy(&protocol, payload + 4, sizeof protocol);
    // A host that is busy with a pending join, or that has another protocol number, stays silent,
    // so the searching PC does not list it.
    if (netGetJoinPending() || protocol != uint32_t(NET_PROTOCOL_NUMBER))
        return 0;
    DiscoveryReply r{};
    netGetSelfName(r.name);
    r.protocol = NET_PROTOCOL_NUMBER;
    if (netHostSocket() >= 0)
        netSendToAddr(netHostSocket(), from, &r, sizeof r);
    return 0;
}

int32_t netHostAnswerJoin(const uint8_t *payload, const PlatSockAddr *from)
{
    if (!payload || !from || typeOf(payload) != NET_MSG_JOIN || !netIsHost())
        return -1;
    JoinPayload req;
    std::memcpy(&req, payload, sizeof req);
    JoinReply r{};
    r.type = NET_MSG_JOIN_REPLY;
    r.result = NET_JOIN_OK;
    if (req.protocol != uint32_t(NET_PROTOCOL_NUMBER)) {
        // The order of these tests matters: known peers are looked up before the free-entry test,
        // so a joiner's resend is still answered when the table is full.
        r.result = NET_JOIN_BAD_VERSION;
    } else if (NetPeer *known = netPeerByAddress(from->ip); known && sameSocket(*known, *from)) {
        // The joiner's own resend from the same socket: the reply it was
        // given went astray, so it is given again.
        r.id = known->id;
        replyLists(r);
    } else if (known) {
        // Same address but another port: a PC that is already in the table cannot take a second
        // entry.
        r.result = NET_JOIN_ALREADY_JOINED;
        r.id = known->id;
    } else if (!netPeerById(0)) {
        // Id 0 marks a free entry. This test comes before netPeerAdd, whose result is used
        // directly below.
        r.result = NET_JOIN_MEMBER_FULL;
    } else if (req.ask) {
        // No reply goes out yet, so the joiner keeps resending, and each resend is parked over the
        // last.
        netJoinPark(from, payload);
        return 0;
    } else {
        char name[32];
        netCopyName(name, req.name, sizeof name);
        r.id = netPeerAdd(name, from)->id;
        // Filled in after the add, so that the lists sent to the joiner include its own entry.
        replyLists(r);
    }
    if (netHostSocket() >= 0)
        netSendToAddr(netHostSocket(), from, &r, sizeof r);
    return 0;
}

int32_t qvMultiplayExecLeave(const uint8_t *payload, const PlatSockAddr *from)
{
    if (!payload || !from || typeOf(payload) != NET_MSG_LEAVE || !netIsHost())
        return -1;
    int16_t leaver;
    std::memcpy(&leaver, payload + 4, sizeof leaver);
    LeaveReply r{NET_MSG_LEAVE_REPLY, NET_LEAVE_OK, 0};
    // Id 0 is never looked up, since it would match a free entry.
    NetPeer *p = leaver != 0 ? netPeerById(leaver) : nullptr;
    if (!p)
        r.result = NET_LEAVE_UNKNOWN_ID;
    else if (p != netPeerByAddress(from->ip))
        r.result = NET_LEAVE_FAKE_REQUEST;   // "qvMultiplayExecLeave: fake REQUEST"
    if (netHostSocket() >= 0)
        netSendToAddr(netHostSocket(), from, &r, sizeof r);
    // p is not null here, because a failed lookup has already changed the result.
    if (r.result == NET_LEAVE_OK)
        *p = NetPeer{};
    return 0;
}
