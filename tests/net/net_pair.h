// Two network stations on the in-memory network: a host at 10.0.0.1 and a
// client at 10.0.0.2, joined by hand (the join itself has its own tests),
// stepped a frame at a time on the network's clock.
#pragma once

#include <memory>
#include <vector>

#include "plat/net_fake.h"
#include "prg/net/net_transport.h"

constexpr uint32_t kHostIp = platIpv4(10, 0, 0, 1);
constexpr uint32_t kClientIp = platIpv4(10, 0, 0, 2);
constexpr uint32_t kStrangerIp = platIpv4(10, 0, 0, 9);
constexpr uint32_t kFrameMs = 16;
constexpr uint32_t kStartMs = 100000;

struct NetPair {
    PlatFakeNet                *net;
    std::unique_ptr<NetStation> host, client;

    explicit NetPair(uint32_t seed = 1);
    ~NetPair();
    NetStation *use(NetStation *s);
    // host: started with its own entry; client: started, socket open, both
    // entries known, as a successful join leaves them.
    void start(const uint8_t *key = nullptr);
    void pumpBoth();
    void frames(int32_t n);
    uint32_t now() const { return platFakeNetTime(net); }
    PlatSockAddr clientSocketAddress() const;
};

// A datagram built by hand: header fields and payload, as carried.
std::vector<uint8_t> netDatagram(uint16_t to, uint16_t from, uint32_t sequence, uint16_t flags,
                                 const std::vector<uint8_t> &payload);
