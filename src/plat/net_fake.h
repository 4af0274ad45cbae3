// An in-memory network for tests: machines by IPv4 address, sockets by
// port, one clock, and a seeded loss model (drop, duplicate, delay).  Every
// datagram sent is logged.  Single-threaded: one test drives it.
#pragma once

#include <cstdint>
#include <vector>

#include "plat/net_sock.h"

struct PlatFakeDatagram {
    uint32_t             sentMs;
    uint32_t             deliverMs;
    PlatSockAddr         from;
    PlatSockAddr         to;
    std::vector<uint8_t> bytes;
};

struct PlatFakeNet;

// seed drives the loss model; the clock starts at startMs.
PlatFakeNet *platFakeNetCreate(uint32_t seed, uint32_t startMs);
void platFakeNetDestroy(PlatFakeNet *net);
// Percentages of datagrams dropped and duplicated, and the longest delay.
void platFakeNetLoss(PlatFakeNet *net, int32_t dropPercent, int32_t duplicatePercent, uint32_t maxDelayMs);
void platFakeNetAdvance(PlatFakeNet *net, uint32_t ms);
uint32_t platFakeNetTime(const PlatFakeNet *net);
// The operations of the machine at ip (made on first use); interfaceUp and
// localAddress answer as given.
const PlatNetOps *platFakeNetMachine(PlatFakeNet *net, uint32_t ip, int32_t interfaceUp = 1);
// Puts a datagram on the wire as if sent from `from`, arriving at deliverMs.
void platFakeNetInject(PlatFakeNet *net, const PlatSockAddr &from, const PlatSockAddr &to, const void *data,
                       int32_t len, uint32_t deliverMs);
// Every datagram sent through a machine's sockets, in order.
const std::vector<PlatFakeDatagram> &platFakeNetSent(const PlatFakeNet *net);
void platFakeNetClearSent(PlatFakeNet *net);
// The address every socket of any machine receives as a broadcast.
constexpr uint32_t PLAT_FAKE_BROADCAST = 0xFFFFFFFFu;
