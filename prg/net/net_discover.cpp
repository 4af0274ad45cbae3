// LAN discovery: one broadcast probe, the replies gathered until two quiet
// seconds pass, on a thread of its own; the host list; this PC's address and
// connection.
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "prg/net/net_lan.h"

namespace {

// Keeps two discoveries from overlapping.
std::mutex s_discoveryLock;

constexpr uint32_t kProbeChecksum = NET_PROTOCOL_NUMBER;   // the payload's bytes sum to it

int32_t discoverOn(NetStation *s, NetDiscoverFn callback)
{
    const PlatNetOps *o = s->ops;
    DiscoveryProbe probe{};
    probe.header = {NET_HOST_ID, 0, 0, uint16_t(kProbeChecksum), 0, 8};
    probe.type = NET_MSG_DISCOVER;
    probe.protocol = NET_PROTOCOL_NUMBER;
    int32_t sock = o->open(o->ctx, PLAT_NET_UNBOUND, 1);
    if (sock < 0)
        return -1;
    PlatSockAddr to = platSockAddr(s->broadcastAddress, s->gamePort);
    if (o->sendTo(o->ctx, sock, &to, &probe, sizeof probe) < 0) {
        o->close(o->ctx, sock);
        return 0;
    }
    alignas(4) uint8_t buffer[2048];
    uint32_t last = o->timeMs(o->ctx);
    for (;;) {
        uint32_t quiet = o->timeMs(o->ctx) - last;
        if (quiet > NET_DISCOVERY_QUIET_MS)
            break;
        // Waits for the socket instead of spinning, to just past the window.
        if (!o->waitReadable(o->ctx, sock, NET_DISCOVERY_QUIET_MS - quiet + 1))
            continue;
        PlatSockAddr from{};
        int32_t n;
        while ((n = o->recvFrom(o->ctx, sock, buffer, sizeof buffer, &from)) >= 0) {
            if (n != int32_t(sizeof(DiscoveryReply)))
                continue;
            DiscoveryReply reply;
            std::memcpy(&reply, buffer, sizeof reply);
            reply.address = from.ip;
            if (callback)
                callback(s, &reply);
            last = o->timeMs(o->ctx);
        }
    }
    o->close(o->ctx, sock);
    return 0;
}

int32_t hostListAddOn(NetStation *s, const char *addressText, const DiscoveryReply *reply)
{
    NetLanState &l = s->lan;
    if ((!addressText && !reply) || l.hosts.count >= NET_HOST_LIST_MAX)
        return 0;
    HostListEntry &e = l.hosts.entries[l.hosts.count];
    std::memset(&e, 0, sizeof e);
    if (addressText)
        std::memcpy(e.address, addressText, strnlen(addressText, sizeof e.address - 1));
    if (reply)
        std::memcpy(e.name, reply->name, sizeof e.name - 1);   // the wire's name need not end
    l.hosts.count++;
    return 1;
}

// Replies from this PC's own address are skipped.
void hostListCallback(NetStation *s, DiscoveryReply *reply)
{
    if (reply->address == s->ops->localAddress(s->ops->ctx))
        return;
    char text[32];
    platIpText(reply->address, text, sizeof text);
    hostListAddOn(s, text, reply);
}

void discoveryThread(NetStation *s)
{
    std::memset(&s->lan.hosts, 0, sizeof s->lan.hosts);
    {
        std::lock_guard<std::mutex> hold(s_discoveryLock);
        s->lan.busy = 1;
        discoverOn(s, hostListCallback);
    }
    s->lan.busy = 0;
    s->lan.threadRunning = 0;
}

}  // namespace

int32_t netDiscover(NetDiscoverFn callback) { return discoverOn(netStation(), callback); }

// Busy is set before the thread starts, so a screen that asks at once does
// not read the list of the discovery before.
int32_t netDiscoveryStart()
{
    NetStation *s = netStation();
    if (s->lan.threadRunning)
        return 0;
    s->lan.threadRunning = 1;
    s->lan.busy = 1;
    std::thread(discoveryThread, s).detach();
    return 1;
}

int32_t netDiscoveryBusy() { return netStation()->lan.busy; }
int32_t netHostCount() { return netStation()->lan.hosts.count; }

void netHostListCopy(void *dst, int32_t length)
{
    if (!dst || length <= 0)
        return;
    // The entries, then the count; never past the list's end.
    size_t n = std::min(size_t(length), sizeof(NetHostList));
    std::memcpy(dst, &netStation()->lan.hosts, n);
}

int32_t netHostListAdd(const char *addressText, const DiscoveryReply *reply)
{
    return hostListAddOn(netStation(), addressText, reply);
}

void netDiscoveryLockInit() {}

// A discovery still running is let finish (at most the quiet window after
// its last reply) before the program ends.
void netShutdown()
{
    NetStation *s = netStation();
    for (int32_t i = 0; s->lan.threadRunning && i < 1000; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    netStop();
}

uint32_t netLocalAddress()
{
    const PlatNetOps *o = netStation()->ops;
    return o->localAddress(o->ctx);
}

int32_t netConnectionState()
{
    const PlatNetOps *o = netStation()->ops;
    int32_t up = o->interfaceUp(o->ctx);
    if (up == -2)
        return -2;
    return up > 0 ? 1 : -1;
}
