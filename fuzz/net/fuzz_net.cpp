// The network transport's receiving side over datagrams from the fuzzer: the
// size checks, deciphering, inflating, validation, acknowledgement and the
// host's probe, join and leave handlers, and the client's join reply.  The
// first byte picks the receiver: 0 the host, 1 a joined client, 2 a client
// waiting for its join reply; the rest is one datagram.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plat/net_fake.h"
#include "prg/net/net_lan.h"

namespace {

constexpr uint32_t kHost = platIpv4(10, 0, 0, 1);
constexpr uint32_t kClient = platIpv4(10, 0, 0, 2);
const uint8_t kKey[8] = {1, 2, 3, 4, 5, 6, 7, 8};

void hostDispatch(const uint8_t *payload, const PlatSockAddr *from)
{
    netHostAnswerProbe(payload, from);
    netHostAnswerJoin(payload, from);
    qvMultiplayExecLeave(payload, from);
}

void clientDispatch(const uint8_t *payload, const PlatSockAddr *)
{
    volatile uint8_t sink = payload[0];
    (void)sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1 + NET_DATAGRAM_MAX)
        return 0;
    PlatFakeNet *net = platFakeNetCreate(1, 1000);
    static NetStation host, client;
    netStationInit(&host, platFakeNetMachine(net, kHost));
    netStationInit(&client, platFakeNetMachine(net, kClient));
    netStationSelect(&client);
    netStart("10.0.0.1", kKey);
    int32_t mode = data[0] % 3;
    PlatSockAddr to = platSockAddr(kHost, NET_DEFAULT_PORT);
    if (mode == 2) {
        netJoin("fuzz", 0, 0);
        to = platSockAddr(kClient, 40000);
    } else {
        client.t.sock = netOpenSocket();
        client.t.node.selfId = 2;
        netStationSelect(&host);
        netStart(nullptr, kKey);
        netPeerAddSelf("host");
        PlatSockAddr c = platSockAddr(kClient, 40000);
        netPeerAdd("client", &c);
        netSetReceiveCallback(hostDispatch);
        std::memcpy(client.t.peers, host.t.peers, sizeof host.t.peers);
        if (mode == 1)
            to = c;
    }
    PlatSockAddr from = mode == 1 || mode == 2 ? platSockAddr(kHost, NET_DEFAULT_PORT) : platSockAddr(kClient, 40000);
    platFakeNetInject(net, from, to, data + 1, int32_t(size - 1), 1000);
    netStationSelect(mode == 0 ? &host : &client);
    if (mode == 1)
        netSetReceiveCallback(clientDispatch);
    if (mode == 2)
        netJoin("fuzz", 0, 0);
    else
        netPump();
    for (NetStation *s : {&host, &client}) {
        netStationSelect(s);
        netStop();
        if (s->lan.joinSock >= 0)
            netCloseSocket(s->lan.joinSock);
    }
    netStationSelect(nullptr);
    platFakeNetDestroy(net);
    return 0;
}
