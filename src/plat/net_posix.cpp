// The network back end on POSIX sockets: non-blocking IPv4 UDP, names looked
// up with getaddrinfo, the monotonic clock, the interfaces from getifaddrs.
#include "plat/net_sock.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "plat/plat.h"

namespace {

// Implements the PlatNetOps table with system calls and supplies the address helpers that the
// in-memory network uses as well. Addresses stay in network byte order throughout; ports are in
// host order as arguments and swapped when stored in a PlatSockAddr. A socket number is the file
// descriptor itself, made non-blocking on opening, so a caller waits with posixWait and then
// reads. Nothing is kept between calls, which is why ctx is null and ignored.
int32_t posixOpen(void *, int32_t bindPort, int32_t broadcast)
{
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    // The kernel refuses sends to a broadcast address without this option. From here on, each
    // failure closes the descriptor before returning.
    if (broadcast && setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        close(fd);
        return -1;
    }
    if (bindPort != PLAT_NET_UNBOUND) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(bindPort));
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        if (bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            close(fd);
            return -1;
        }
    }
    // Without O_NONBLOCK a read with nothing waiting would block the caller instead of returning
    // -1.
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void posixClose(void *, int32_t sock)
{
    if (sock >= 0)
        close(sock);
}

int32_t posixSendTo(void *, int32_t sock, const PlatSockAddr *to, const void *buf, int32_t len)
{
    if (sock < 0 || !to || len < 0)
        return -1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Both fields are already in network byte order, so swapping them here would send to the wrong
    // place.
    a.sin_port = to->portBe;
    a.sin_addr.s_addr = to->ip;
    ssize_t n = sendto(sock, buf, size_t(len), 0, reinterpret_cast<sockaddr *>(&a), sizeof a);
    return n < 0 ? -1 : int32_t(n);
}

int32_t posixRecvFrom(void *, int32_t sock, void *buf, int32_t size, PlatSockAddr *from)
{
    if (sock < 0 || size <= 0)
        return -1;
    sockaddr_in a{};
    socklen_t alen = sizeof a;
    ssize_t n = recvfrom(sock, buf, size_t(size), 0, reinterpret_cast<sockaddr *>(&a), &alen);
    // Nothing waiting and a real error both give -1; 0 is a valid empty datagram.
    if (n < 0)
        return -1;
    // platSockAddr swaps the port itself and so wants it in host order; the address passes through
    // unchanged.
    if (from)
        *from = platSockAddr(a.sin_addr.s_addr, ntohs(a.sin_port));
    return int32_t(n);
}

int32_t posixWait(void *, int32_t sock, uint32_t ms)
{
    pollfd p{sock, POLLIN, 0};
    // A poll interrupted by a signal also gives 0, so 0 may come before ms have passed.
    return poll(&p, 1, int(ms)) > 0 ? 1 : 0;
}

uint32_t posixResolve(void *, const char *text)
{
    if (!text)
        return PLAT_NET_NO_ADDRESS;
    // INADDR_NONE means the text is not a dotted address, and it then goes to the name lookup.
    in_addr_t dotted = inet_addr(text);
    if (dotted != INADDR_NONE)
        return dotted;
    addrinfo hints{};
    // Limiting the lookup to IPv4 is what makes the cast to sockaddr_in below valid. The first
    // result is taken.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo *res = nullptr;
    if (getaddrinfo(text, nullptr, &hints, &res) != 0 || !res)
        return PLAT_NET_NO_ADDRESS;
    uint32_t ip = reinterpret_cast<sockaddr_in *>(res->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(res);
    return ip;
}

// Reads the platform layer's clock, so with the fake platform back end installed this time stands
// still between its sleeps.
uint32_t posixTimeMs(void *) { return platTimeMs(); }

// Walks the IPv4 interfaces that are up and not loopback; the last one's
// address, as the host name's address list ends with it.
uint32_t posixInterfaces(int32_t *count)
{
    ifaddrs *list = nullptr;
    *count = 0;
    if (getifaddrs(&list) != 0)
        return 0;
    uint32_t last = 0;
    for (ifaddrs *i = list; i; i = i->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        last = reinterpret_cast<sockaddr_in *>(i->ifa_addr)->sin_addr.s_addr;
        (*count)++;
    }
    freeifaddrs(list);
    return last;
}

int32_t posixInterfaceUp(void *)
{
    int32_t n = 0;
    posixInterfaces(&n);
    return n > 0 ? 1 : 0;
}

uint32_t posixLocalAddress(void *)
{
    int32_t n = 0;
    return posixInterfaces(&n);
}

// The entries are positional and must follow the order of the PlatNetOps fields.
const PlatNetOps s_posix = {
    nullptr, posixOpen, posixClose, posixSendTo, posixRecvFrom, posixWait,
    posixResolve, posixTimeMs, posixInterfaceUp, posixLocalAddress,
};

}  // namespace

const PlatNetOps *platNetPosix() { return &s_posix; }

PlatSockAddr platSockAddr(uint32_t ip, uint16_t port)
{
    // Clears the 8 padding bytes too, so equal addresses are equal byte for byte.
    PlatSockAddr a{};
    a.family = AF_INET;
    a.portBe = htons(port);
    a.ip = ip;
    return a;
}

uint16_t platSockPort(const PlatSockAddr &a) { return ntohs(a.portBe); }

void platIpText(uint32_t ip, char *out, int32_t size)
{
    if (!out || size <= 0)
        return;
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&ip);
    std::snprintf(out, size_t(size), "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}
