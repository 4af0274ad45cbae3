// The LAN discovery and join state of a network station (see net_lan.h).
#pragma once

#include <atomic>
#include <cstdint>

#include "plat/net_sock.h"

constexpr int32_t NET_HOST_LIST_MAX = 256;
constexpr int32_t NET_JOIN_REQUEST_BYTES = 64;
constexpr int32_t NET_JOIN_PAYLOAD_BYTES = 48;

struct HostListEntry {
    char name[128];      // the reply's host name, terminated
    char address[32];    // the replying host's address as dotted text
};
static_assert(sizeof(HostListEntry) == 160);

// The search result as the screens copy it: the entries, then the count.
struct NetHostList {
    HostListEntry entries[NET_HOST_LIST_MAX];
    int32_t       count;
};
static_assert(sizeof(NetHostList) == NET_HOST_LIST_MAX * sizeof(HostListEntry) + 4);

enum : int32_t {
    NET_JOIN_CANCELLED = -1,
    NET_JOIN_IDLE = 0,
    NET_JOIN_SEND = 1,
    NET_JOIN_WAIT = 2,
    NET_JOIN_REPLIED = 3,
};

// The debug bring-up of a station (net_bringup.h): the step of
// network_select, the server/client choice, the address the client types,
// and the debug menu's three-way choice with its confirmed flag.
struct NetBringUp {
    int32_t state;
    int32_t choice;          // 0 server, 1 client
    char    address[32];
    int32_t menuChoice;      // 0-2
    int32_t menuConfirmed;
};

struct NetLanState {
    // Discovery: written by the discovery thread while busy is 1; the game
    // thread reads the list and count only when busy is 0.
    NetHostList          hosts;
    std::atomic<int32_t> busy;
    std::atomic<int32_t> threadRunning;   // a discovery thread exists

    // The client's join.
    int32_t  joinState;
    uint8_t  joinRequest[NET_JOIN_REQUEST_BYTES];
    uint32_t joinSentTime;
    int32_t  joinTries;
    int32_t  joinSock;
    uint8_t  replyBuffer[2048];

    // The host's parked join request.
    uint8_t      parkedRequest[NET_JOIN_PAYLOAD_BYTES];
    PlatSockAddr parkedFrom;
    int32_t      parked;

    NetBringUp bringUp;
};
