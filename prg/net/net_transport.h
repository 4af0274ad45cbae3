// The network transport: datagrams between the host and at most one client
// over UDP/IPv4, with a 16-byte header, a payload checksum, optional
// compression and encipherment, acknowledged sends that are resent every
// 3000 ms, a two-entry peer table, host keep-alives and client time-outs.
//
// All of a station's state is one NetStation record.  The game has one (the
// default); the tests make several in one process and select the one the
// calls act on, so two stations can talk over the in-memory network.
#pragma once

#include <cstddef>
#include <cstdint>

#include "plat/net_sock.h"
#include "prg/net/net_lan_state.h"
#include "prg/net/net_session_state.h"

enum : uint16_t {
    NET_HOST_ID = 999,        // addresses the host
    NET_ALL_PEERS = 0xFFFF,   // every peer (each copy carries its receiver's id)
};

enum : uint16_t {
    NET_PKT_RELIABLE = 1,
    NET_PKT_ACK = 2,
    NET_PKT_CIPHER = 4,
    NET_PKT_DEFLATE = 8,
};

enum : uint8_t {
    NET_PEER_ACTIVE = 1,
    NET_PEER_LOST = 2,
    NET_PEER_RECOVERING = 3,
    NET_PEER_GONE = 4,
};

constexpr int32_t  NET_HEADER_BYTES = 16;
constexpr int32_t  NET_PAYLOAD_MAX = 2032;
constexpr int32_t  NET_DATAGRAM_MAX = 2048;
constexpr int32_t  NET_PROTOCOL_NUMBER = 33;
constexpr uint16_t NET_DEFAULT_PORT = 4567;
constexpr int32_t  NET_RESEND_ENTRIES = 32;
constexpr int32_t  NET_RESEND_RING = 16384;
constexpr uint32_t NET_RESEND_MS = 3000;
constexpr uint32_t NET_RESEND_TRIES = 3;        // lost at the resend after the third
constexpr uint32_t NET_KEEPALIVE_MS = 5000;
constexpr uint32_t NET_LOST_MS = 10000;
constexpr uint32_t NET_GONE_MS = 20000;
constexpr uint32_t NET_STATS_ROLL_MS = 1000;
constexpr int32_t  NET_RECENT_RELIABLE = 32;    // reliable sequences remembered per peer

enum : uint16_t {
    NET_MSG_DISCOVER = 0,
    NET_MSG_KEEPALIVE = 1,
    NET_MSG_KEEPALIVE_ANSWER = 2,
    NET_MSG_JOIN = 3,
    NET_MSG_JOIN_REPLY = 4,
    NET_MSG_PEER_LIST = 5,
    NET_MSG_LEAVE = 6,
    NET_MSG_LEAVE_REPLY = 7,
};

struct PacketHeader {
    uint16_t toId;
    uint16_t fromId;
    uint32_t sequence;
    uint16_t checksum;   // low 16 bits of the signed byte sum of the plain payload
    uint16_t flags;
    uint32_t length;     // payload as carried, before the cipher's padding
};
static_assert(sizeof(PacketHeader) == 16);

struct NetLocalNode {
    int32_t  joinPending;
    int32_t  selfId;
    char     name[32];
    uint32_t lastStateStamp;
    uint32_t lastHostContact;
};
static_assert(sizeof(NetLocalNode) == 48);

struct NetPeer {
    int16_t      id;            // 1 or 2; 0 free
    uint32_t     address;       // IPv4, network byte order; 0xFFFFFFFF for the host's own entry
    PlatSockAddr socketAddress;
    char         name[32];
    uint32_t     roundTrip;
    uint8_t      remoteInput[32];
    uint32_t     remoteInputStamp;
    uint32_t     lostSince;
    uint8_t      state;
    uint8_t      ready;
};

struct ResendEntry {
    uint8_t *data;
    uint32_t length;
    uint32_t sentTime;
    uint32_t sequence;   // 0 free
    uint32_t tries;
    uint32_t toIp;       // where the datagram went: only an acknowledgement from there frees it
};

typedef void (*NetReceiveFn)(const uint8_t *payload, const PlatSockAddr *from);
typedef void (*NetLostFn)(int32_t peerId);

// What the transport asks of the network session above it.  Null entries do
// nothing.
struct NetSessionHooks {
    void (*sendPeerList)();       // the peer list to every client
    void (*inputModeClear)();     // the match's network input mode mark
    void (*inputModeBack)();      // the mark a lost peer cleared, again once it is back
    void (*signalDisconnect)();   // the connection-lost event
};
extern NetSessionHooks g_netSessionHooks;
void netSessionHooksReset();

// The transport record, cleared by netReset.
struct NetTransport {
    int32_t        isActive;
    int32_t        isHost;
    int32_t        sock;
    uint32_t       hostAddress;
    const uint8_t *key;
    uint32_t       sequence;
    NetReceiveFn   onReceive;
    NetLostFn      onLost;
    int32_t        suspended;
    uint32_t       lastKeepalive;
    int32_t        keepaliveSent;   // 0 until the first keep-alive
    uint32_t       bytesSent, bytesReceived, prevBytesSent, prevBytesReceived, lastRoll;
    NetLocalNode   node;
    uint32_t       deliveredLength;   // the payload the receive callback is handed
    char           selfName[128];
    NetPeer        peers[2];
    ResendEntry    resend[NET_RESEND_ENTRIES];
    uint32_t       ringOffset;
    // The last reliable sequences passed on from each peer entry.
    uint32_t       recent[2][NET_RECENT_RELIABLE];
    uint8_t        recentNext[2];
    int16_t        recentId[2];        // the entry the window belongs to
    uint32_t       recentAddress[2];
    alignas(4) uint8_t ring[NET_RESEND_RING];
};

struct NetStation {
    // What the station runs on; netReset keeps these.
    const PlatNetOps *ops;
    uint16_t          gamePort;
    uint32_t          broadcastAddress;   // where discovery probes go
    NetTransport      t;
    NetLanState       lan;
    NetSession        session;   // kept across netReset: the session owns it
};

// The station the calls act on (the game's own unless a test selects another).
NetStation *netStation();
void netStationSelect(NetStation *s);
// A station at its starting values on the given platform.
void netStationInit(NetStation *s, const PlatNetOps *ops);

int32_t netReset();
int32_t netStart(const char *hostName, const uint8_t *key);
int32_t netStop();
uint32_t netSetPort(uint32_t port);
int32_t netIsActive();
int32_t netIsHost();
uint32_t netHostAddress();
int32_t netHostSocket();
NetLocalNode *netLocalNode();
void netSetJoinPending(int32_t v);
int32_t netGetJoinPending();
void netSetSelfName(const char *name);
void netGetSelfName(char *buf128);
int32_t netProtocolVersion();
int32_t netSetReceiveCallback(NetReceiveFn fn);
// The length of the payload being handed to the receive callback.
uint32_t netDeliveredLength();
int32_t netSetLostCallback(NetLostFn fn);
int32_t netControl(int32_t kind, int32_t value);
NetPeer *netPeerTable();
NetPeer *netPeerById(int32_t id);
NetPeer *netPeerReadyById(int32_t id);
NetPeer *netPeerByAddress(uint32_t ip);
int32_t netPeerRemoteInput(int32_t id, uint8_t *dst32);
void netSetPeerState(int32_t id, uint8_t state);
NetPeer *netPeerAdd(const char *name, const PlatSockAddr *socketAddress);
int32_t netPeerAddSelf(const char *name);
int32_t netPeersGone();
int32_t netAllPeersReady();
int32_t netIsSelfReady();
int32_t netReadyReset();
// Traffic of the current and the previous second.
void netTraffic(uint32_t *sent, uint32_t *received, uint32_t *prevSent, uint32_t *prevReceived);

int32_t netSend(int32_t toId, uint32_t flags, const void *payload, int32_t length);
int32_t netRoute(int32_t length, int32_t toId, uint8_t *datagram);
int32_t netSendAck(const PacketHeader *header, const PlatSockAddr *from);
// The received length (0 or less when none waits); accepted, when given,
// tells whether the datagram passed the size checks and unpacked.
int32_t netReceive(int32_t sock, uint8_t *buffer, int32_t size, PlatSockAddr *from, int32_t *accepted = nullptr);
int32_t netValidate(const PlatSockAddr *from, const uint8_t *datagram);
int32_t netPump();
int32_t netPeerLost(int32_t id);
void manage_resender();
int32_t netKeepalive();
int32_t netCheckTimeouts();
int32_t netResendQueueAdd(const uint8_t *datagram, uint32_t length, uint32_t toIp);
int32_t netResendQueueRemove(uint32_t sequence, uint32_t fromIp);
void netCountBytes(uint32_t length, int32_t sent);
// Copies at most size - 1 characters of a name (from the wire too) and
// zeroes the rest, so the copy always ends.
void netCopyName(char *dst, const char *src, size_t size);
PacketHeader netHeaderOf(const uint8_t *datagram);
uint16_t netChecksum(const uint8_t *payload, uint32_t length);
uint32_t netNow();

// Socket functions over the station's platform.
uint32_t netResolveHost(const char *text);
int32_t netOpenSocket();
int32_t netOpenHostSocket(uint16_t port);
int32_t netSendToIp(int32_t sock, uint32_t ip, uint16_t port, const void *buffer, int32_t length);
int32_t netSendToAddr(int32_t sock, const PlatSockAddr *to, const void *buffer, int32_t length);
int32_t netRecvFrom(int32_t sock, void *buffer, int32_t size, PlatSockAddr *from);
void netCloseSocket(int32_t sock);
