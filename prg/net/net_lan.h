// LAN discovery and joining: the client's broadcast probe and the host list
// it gathers on a thread of its own, the client's join state machine, the
// host's answers to probes, join and leave requests, the parked join request
// that waits for the host user, and the connection check of the network menu.
#pragma once

#include <cstdint>

#include "prg/net/net_transport.h"

enum : uint16_t {
    NET_JOIN_OK = 1,
    NET_JOIN_ALREADY_JOINED = 2,
    NET_JOIN_MEMBER_FULL = 3,
    NET_JOIN_BAD_VERSION = 4,
    NET_JOIN_REFUSED = 6,
};

enum : uint16_t {
    NET_LEAVE_OK = 1,
    NET_LEAVE_UNKNOWN_ID = 5,
    NET_LEAVE_FAKE_REQUEST = 7,
};

constexpr uint32_t NET_DISCOVERY_QUIET_MS = 2000;
constexpr uint32_t NET_JOIN_RESEND_MS = 3000;
constexpr int32_t  NET_JOIN_TRIES = 3;
constexpr int32_t  NET_JOIN_TRIES_ASKING = 99;

struct DiscoveryProbe {
    PacketHeader header;   // {999, 0, 0, checksum 33, 0, length 8}
    uint16_t     type;     // 0
    uint16_t     zero;
    uint32_t     protocol;
};
static_assert(sizeof(DiscoveryProbe) == 24);

struct DiscoveryReply {
    char     name[128];   // the host's own player name
    uint32_t address;     // set by the prober: the sender's IPv4 address
    uint32_t protocol;
};
static_assert(sizeof(DiscoveryReply) == 136);

struct JoinPayload {
    uint16_t type;   // 3
    uint16_t zero0;
    uint32_t zero1;
    uint32_t protocol;
    uint32_t ask;    // non-zero: the host's user decides (the request is parked)
    char     name[32];
};
static_assert(sizeof(JoinPayload) == NET_JOIN_PAYLOAD_BYTES);

struct JoinRequest {
    PacketHeader header;
    JoinPayload  payload;
};
static_assert(sizeof(JoinRequest) == NET_JOIN_REQUEST_BYTES);

struct JoinReply {
    uint16_t type;   // 4
    uint16_t result;
    int32_t  id;
    char     names[2][32];
    uint32_t addresses[2];
    int16_t  ids[2];
};
static_assert(sizeof(JoinReply) == 84);

struct LeaveReply {
    uint16_t type;   // 7
    uint16_t result;
    uint32_t zero;
};
static_assert(sizeof(LeaveReply) == 8);

// Discovery.  The callback gets each 136-byte reply with its address filled.
typedef void (*NetDiscoverFn)(NetStation *s, DiscoveryReply *reply);
int32_t netDiscover(NetDiscoverFn callback);
int32_t netDiscoveryStart();
int32_t netDiscoveryBusy();
int32_t netHostCount();
void netHostListCopy(void *dst, int32_t length);
int32_t netHostListAdd(const char *addressText, const DiscoveryReply *reply);
void netDiscoveryLockInit();
void netShutdown();

uint32_t netLocalAddress();
int32_t netConnectionState();

// The client's join, one step a frame.
int32_t netJoin(const char *name, int32_t reserved, int32_t askFlag);
void netJoinReset();

// The host's parked join request.
void netJoinPark(const PlatSockAddr *from, const uint8_t *request48);
void netJoinParkedRequest(uint8_t *dst48);
void netJoinParkedAddress(PlatSockAddr *dst);
void netJoinParkClear();
int32_t netJoinIsParked();

// The host's handlers of probes (type 0), join requests (3) and leave
// requests (6): -1 when the type is another or the station is not the host.
int32_t netHostAnswerProbe(const uint8_t *payload, const PlatSockAddr *from);
int32_t netHostAnswerJoin(const uint8_t *payload, const PlatSockAddr *from);
int32_t qvMultiplayExecLeave(const uint8_t *payload, const PlatSockAddr *from);
