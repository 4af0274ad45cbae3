// The transport's station record, its start and stop, the peer table and
// the socket functions over the station's platform.
#include "prg/net/net_transport.h"

#include <cstring>

// Keeps the transport's state in a NetStation and works on whichever station is selected, reached
// through netStation() and T(). netStart wipes that state, then resolves the host's address or
// opens the host socket; netPeerAddSelf and netPeerAdd fill the peer table, in which an entry with
// id 0 is free; netStop closes the socket. The clock and the socket calls go through the station's
// PlatNetOps, so a station runs on the platform it was given.
NetSessionHooks g_netSessionHooks;
void netSessionHooksReset() { g_netSessionHooks = NetSessionHooks{}; }

namespace {

NetStation s_gameStation;
bool       s_gameStationReady = false;
// Not owned: a station given to netStationSelect must outlive its selection. Null means the game's
// station is picked at the next netStation() call.
NetStation *s_current = nullptr;

NetTransport &T() { return netStation()->t; }

// The lowest peer id (1 or 2) no entry uses; -1 when both are taken.
int16_t freeId()
{
    // Ids 1 and 2 only, as the session's per-peer arrays have no room beyond 2.
    for (int16_t id = 1; id <= 2; id++)
        if (!netPeerById(id))
            return id;
    return -1;
}

}  // namespace

void netStationInit(NetStation *s, const PlatNetOps *ops)
{
    s->ops = ops;
    s->gamePort = NET_DEFAULT_PORT;
    s->broadcastAddress = PLAT_NET_NO_ADDRESS;
    s->t = NetTransport{};
    // 0 counts as an open socket in netStop and netCloseSocket, so "none" has to be set to -1
    // explicitly.
    s->t.sock = -1;
    s->t.hostAddress = PLAT_NET_NO_ADDRESS;
    s->lan.hosts.count = 0;
    s->lan.busy = 0;
    s->lan.threadRunning = 0;
    s->lan.joinState = NET_JOIN_IDLE;
    s->lan.joinSock = -1;
    s->lan.parked = 0;
    s->lan.bringUp = NetBringUp{};
    s->session = NetSession{};
}

NetStation *netStation()
{
    if (!s_current) {
        // Set up once, on first use; selecting another station and coming back keeps the game
        // station's state.
        if (!s_gameStationReady) {
            netStationInit(&s_gameStation, platNetPosix());
            s_gameStationReady = true;
        }
        s_current = &s_gameStation;
    }
    return s_current;
}

void netStationSelect(NetStation *s) { s_current = s; }

uint32_t netNow() { return netStation()->ops->timeMs(netStation()->ops->ctx); }

void netCopyName(char *dst, const char *src, size_t size)
{
    size_t n = 0;
    // The bound is tested before src[n] is read and leaves room for the terminator: with size 4,
    // "abcdef" becomes "abc" and a zero. A null source gives an empty name.
    while (src && n + 1 < size && src[n])
        n++;
    if (n)
        std::memcpy(dst, src, n);
    // Clears the whole tail, so no bytes of an older name stay behind in a buffer that is copied
    // whole.
    std::memset(dst + n, 0, size - n);
}

PacketHeader netHeaderOf(const uint8_t *datagram)
{
    PacketHeader h;
    // Copied rather than cast, since a datagram buffer need not be aligned for the header's
    // fields.
    std::memcpy(&h, datagram, sizeof h);
    return h;
}

int32_t netReset()
{
    // The callbacks are the session's, registered once: a start keeps them.
    NetTransport &t = T();
    NetReceiveFn onReceive = t.onReceive;
    NetLostFn onLost = t.onLost;
    // Peers, own name, key and byte counters all go, so netSetSelfName and the peer calls belong
    // after the start. The socket is forgotten, not closed: netStop must come first if one is
    // open.
    t = NetTransport{};
    t.sock = -1;
    t.hostAddress = PLAT_NET_NO_ADDRESS;
    t.onReceive = onReceive;
    t.onLost = onLost;
    return 0;
}

int32_t netStart(const char *hostName, const uint8_t *key)
{
    netReset();
    NetTransport &t = T();
    if (hostName) {
        uint32_t ip = netResolveHost(hostName);
        // On failure the transport stays reset and inactive.
        if (ip == PLAT_NET_NO_ADDRESS)
            return -1;
        t.hostAddress = ip;
        // A client opens no socket here; t.sock stays -1.
        t.isHost = 0;
    } else {
        t.sock = netOpenHostSocket(netStation()->gamePort);
        t.isHost = 1;
    }
    t.isActive = 1;
    // Only the pointer is kept, so the key bytes must stay valid while the transport uses them.
    t.key = key;
    return 0;
}

int32_t netStop()
{
    NetTransport &t = T();
    t.isActive = 0;
    if (t.sock >= 0)
        netCloseSocket(t.sock);
    // Makes a second stop find nothing to close. The peer table is left as it is until the next
    // reset.
    t.sock = -1;
    return 0;
}

uint32_t netSetPort(uint32_t port)
{
    // Read when netStart opens the host socket, so a change while running has no effect until the
    // next start.
    netStation()->gamePort = uint16_t(port);
    return port;
}

int32_t netIsActive() { return T().isActive; }
int32_t netIsHost() { return T().isHost; }
uint32_t netHostAddress() { return T().hostAddress; }
int32_t netHostSocket() { return T().isHost ? T().sock : -1; }
NetLocalNode *netLocalNode() { return &T().node; }
void netSetJoinPending(int32_t v) { T().node.joinPending = v; }
int32_t netGetJoinPending() { return T().node.joinPending; }
void netSetSelfName(const char *name) { netCopyName(T().selfName, name, sizeof T().selfName); }
void netGetSelfName(char *buf128)
{
    if (buf128)
        std::memcpy(buf128, T().selfName, sizeof T().selfName);
}
uint32_t netDeliveredLength() { return T().deliveredLength; }
int32_t netProtocolVersion() { return NET_PROTOCOL_NUMBER; }

int32_t netSetReceiveCallback(NetReceiveFn fn)
{
    T().onReceive = fn;
    return 0;
}

int32_t netSetLostCallback(NetLostFn fn)
{
    T().onLost = fn;
    return 0;
}

int32_t netControl(int32_t kind, int32_t value)
{
    if (kind == 1) {
        // The sense is inverted: value 0 suspends, any other value resumes.
        T().suspended = value == 0;
        return value;
    }
    return kind == 2 ? value : 0;
}

NetPeer *netPeerTable() { return T().peers; }

NetPeer *netPeerById(int32_t id)
{
    for (NetPeer &p : T().peers)
        if (p.id == int16_t(id))
            return &p;
    return nullptr;
}

NetPeer *netPeerReadyById(int32_t id)
{
    NetPeer *p = netPeerById(id);
    return p && p->ready ? p : nullptr;
}

NetPeer *netPeerByAddress(uint32_t ip)
{
    for (NetPeer &p : T().peers)
        if (p.address == ip)
            return &p;
    return nullptr;
}

int32_t netPeerRemoteInput(int32_t id, uint8_t *dst32)
{
    NetPeer *p = netPeerById(id);
    if (!dst32)
        return -1;
    // Id 0 would match a free entry, so it is refused explicitly. All bytes 0xFF stand for no
    // input, the same fill netPeerAdd gives a new peer.
    if (!p || id == 0) {
        std::memset(dst32, 0xFF, 32);
        return -1;
    }
    std::memcpy(dst32, p->remoteInput, 32);
    return 0;
}

void netSetPeerState(int32_t id, uint8_t state)
{
    if (NetPeer *p = netPeerById(id))
        p->state = state;
}

NetPeer *netPeerAdd(const char *name, const PlatSockAddr *socketAddress)
{
    // Looking up id 0 finds a free entry; null means the table is full.
    NetPeer *p = netPeerById(0);
    if (!p || !socketAddress)
        return nullptr;
    // Taken before the entry is filled, while its own id is still 0 and cannot count as used.
    int16_t id = freeId();
    *p = NetPeer{};
    p->id = id;
    p->address = socketAddress->ip;
    p->socketAddress = *socketAddress;
    p->state = NET_PEER_ACTIVE;
    std::memset(p->remoteInput, 0xFF, sizeof p->remoteInput);
    netCopyName(p->name, name, sizeof p->name);
    return p;
}

int32_t netPeerAddSelf(const char *name)
{
    NetPeer *p = netPeerById(0);
    if (!p)
        return -1;
    int16_t id = freeId();
    *p = NetPeer{};
    p->id = id;
    // The station's own entry has no address, so looking up a remote peer's address does not find
    // it.
    p->address = PLAT_NET_NO_ADDRESS;
    // The station itself counts as ready at once, so netAllPeersReady waits only for the others.
    p->ready = 1;
    p->state = NET_PEER_ACTIVE;
    netCopyName(p->name, name, sizeof p->name);
    T().node.selfId = id;
    return 0;
}

int32_t netPeersGone()
{
    // The remote peer is looked up by position: entry 1 on the host, entry 0 on a client.
    const NetPeer &remote = T().peers[T().isHost ? 1 : 0];
    return remote.state == 0 || remote.state == NET_PEER_GONE ? 1 : 0;
}

int32_t netAllPeersReady()
{
    for (const NetPeer &p : T().peers)
        if (p.id != 0 && !p.ready)
            return 0;
    return 1;
}

int32_t netIsSelfReady()
{
    NetPeer *p = netPeerById(T().node.selfId);
    return p && p->ready ? 1 : 0;
}

int32_t netReadyReset()
{
    for (NetPeer &p : T().peers)
        p.ready = 0;
    // The host marks itself ready again, while a client stays unready along with everyone else.
    if (T().isHost)
        if (NetPeer *self = netPeerById(T().node.selfId))
            self->ready = 1;
    return 0;
}

void netTraffic(uint32_t *sent, uint32_t *received, uint32_t *prevSent, uint32_t *prevReceived)
{
    const NetTransport &t = T();
    if (sent)
        *sent = t.bytesSent;
    if (received)
        *received = t.bytesReceived;
    if (prevSent)
        *prevSent = t.prevBytesSent;
    if (prevReceived)
        *prevReceived = t.prevBytesReceived;
}

void netCountBytes(uint32_t length, int32_t sent)
{
    NetTransport &t = T();
    uint32_t now = netNow();
    // Rolled before the new length is added, so these bytes open the new window. The unsigned
    // difference survives a wrap of the clock. Windows roll only when traffic is counted, so after
    // a quiet spell one may have lasted longer than NET_STATS_ROLL_MS.
    if (now - t.lastRoll > NET_STATS_ROLL_MS) {
        t.prevBytesSent = t.bytesSent;
        t.prevBytesReceived = t.bytesReceived;
        t.bytesSent = t.bytesReceived = 0;
        t.lastRoll = now;
    }
    (sent ? t.bytesSent : t.bytesReceived) += length;
}

// ---- socket functions ----

uint32_t netResolveHost(const char *text)
{
    const PlatNetOps *o = netStation()->ops;
    return o->resolve(o->ctx, text);
}

int32_t netOpenSocket()
{
    const PlatNetOps *o = netStation()->ops;
    // A client's socket is bound to no fixed port, unlike the host's below.
    return o->open(o->ctx, PLAT_NET_UNBOUND, 0);
}

int32_t netOpenHostSocket(uint16_t port)
{
    const PlatNetOps *o = netStation()->ops;
    return o->open(o->ctx, port, 0);
}

int32_t netSendToIp(int32_t sock, uint32_t ip, uint16_t port, const void *buffer, int32_t length)
{
    PlatSockAddr a = platSockAddr(ip, port);
    return netSendToAddr(sock, &a, buffer, length);
}

int32_t netSendToAddr(int32_t sock, const PlatSockAddr *to, const void *buffer, int32_t length)
{
    const PlatNetOps *o = netStation()->ops;
    return o->sendTo(o->ctx, sock, to, buffer, length);
}

int32_t netRecvFrom(int32_t sock, void *buffer, int32_t size, PlatSockAddr *from)
{
    const PlatNetOps *o = netStation()->ops;
    return o->recvFrom(o->ctx, sock, buffer, size, from);
}

void netCloseSocket(int32_t sock)
{
    const PlatNetOps *o = netStation()->ops;
    // Takes -1 for "no socket" without calling the platform. The caller's handle is not changed,
    // which is why netStop sets its own to -1.
    if (sock >= 0)
        o->close(o->ctx, sock);
}
