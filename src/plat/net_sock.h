// UDP/IPv4 datagram sockets, the millisecond clock and the local interfaces,
// as the network game uses them.  Two back ends: POSIX sockets (the game) and
// an in-memory network with a clock of its own (tests), chosen per station.
#pragma once

#include <cstdint>

// A 16-byte IPv4 socket address as the stations keep and compare it: family
// 2, port and address in network byte order, 8 bytes of zero.
struct PlatSockAddr {
    uint16_t family;
    uint16_t portBe;
    uint32_t ip;         // network byte order (as the bytes a.b.c.d lie in memory)
    uint8_t  zero[8];
};
static_assert(sizeof(PlatSockAddr) == 16);

constexpr uint32_t PLAT_NET_NO_ADDRESS = 0xFFFFFFFFu;
constexpr int32_t  PLAT_NET_UNBOUND = -1;

// The operations of one machine's network.  ctx is handed back to every call.
struct PlatNetOps {
    void *ctx;
    // A non-blocking UDP socket, bound to the port on every address (or left
    // unbound with PLAT_NET_UNBOUND); broadcast 1 allows sends to a broadcast
    // address.  -1 when it cannot be made.
    int32_t (*open)(void *ctx, int32_t bindPort, int32_t broadcast);
    void (*close)(void *ctx, int32_t sock);
    // The byte count sent, or -1.
    int32_t (*sendTo)(void *ctx, int32_t sock, const PlatSockAddr *to, const void *buf, int32_t len);
    // The length of one waiting datagram (cut to size), or -1 when none.
    int32_t (*recvFrom)(void *ctx, int32_t sock, void *buf, int32_t size, PlatSockAddr *from);
    // Waits at most ms for a datagram: 1 when one waits, 0 when the time ran out.
    int32_t (*waitReadable)(void *ctx, int32_t sock, uint32_t ms);
    // A dotted address, else a name looked up; PLAT_NET_NO_ADDRESS when both fail.
    uint32_t (*resolve)(void *ctx, const char *text);
    uint32_t (*timeMs)(void *ctx);                 // monotonic, wraps at 32 bits
    int32_t (*interfaceUp)(void *ctx);             // 1 when a non-loopback IPv4 interface is up
    uint32_t (*localAddress)(void *ctx);           // this machine's IPv4 address, 0 when unknown
};

// The POSIX back end.
const PlatNetOps *platNetPosix();

PlatSockAddr platSockAddr(uint32_t ip, uint16_t port);
uint16_t platSockPort(const PlatSockAddr &a);
// a.b.c.d in network byte order.
constexpr uint32_t platIpv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    return uint32_t(a) | uint32_t(b) << 8 | uint32_t(c) << 16 | uint32_t(d) << 24;
}
// Dotted text of an address into out (at least 16 bytes).
void platIpText(uint32_t ip, char *out, int32_t size);
