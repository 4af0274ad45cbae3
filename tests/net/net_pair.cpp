/*
 * Sets up a host and a client station on one in-memory network and steps them in turn. The net
 * calls act on whichever station is selected, so each step selects its station first.
 */
#include "tests/net/net_pair.h"

#include <cstring>

NetPair::NetPair(uint32_t seed)
    : net(platFakeNetCreate(seed, kStartMs)), host(std::make_unique<NetStation>()),
      client(std::make_unique<NetStation>())
{
    netStationInit(host.get(), platFakeNetMachine(net, kHostIp));
    netStationInit(client.get(), platFakeNetMachine(net, kClientIp));
    netSessionHooksReset();
}

NetPair::~NetPair()
{
    // Closing sockets still needs the network, so it is destroyed only after both stations have
    // stopped.
    for (NetStation *s : {host.get(), client.get()}) {
        netStationSelect(s);
        netStop();
        if (s->lan.joinSock >= 0)
            netCloseSocket(s->lan.joinSock);
    }
    // The stations are freed after this body ends, so the selection must not keep pointing at one.
    netStationSelect(nullptr);
    netSessionHooksReset();
    platFakeNetDestroy(net);
}

NetStation *NetPair::use(NetStation *s)
{
    netStationSelect(s);
    return s;
}

PlatSockAddr NetPair::clientSocketAddress() const
{
    return platSockAddr(kClientIp, 40000);   // the client's first unbound socket
}

void NetPair::start(const uint8_t *key)
{
    use(host.get());
    netStart(nullptr, key);
    netPeerAddSelf("host");
    use(client.get());
    netStart("10.0.0.1", key);
    // This must be the client's first unbound socket, or the address registered on the host below
    // would not match it.
    client->t.sock = netOpenSocket();
    use(host.get());
    PlatSockAddr from = clientSocketAddress();
    netPeerAdd("client", &from);
    use(client.get());
    // Id 2 is the client's entry, added after the host's own; the table is copied once both exist.
    client->t.node.selfId = 2;
    std::memcpy(client->t.peers, host->t.peers, sizeof host->t.peers);
    for (NetPeer &p : client->t.peers)
        p.state = NET_PEER_ACTIVE;
}

// Pumps both and leaves the station that was selected selected.
void NetPair::pumpBoth()
{
    NetStation *was = netStation();
    use(host.get());
    netPump();
    use(client.get());
    netPump();
    use(was);
}

void NetPair::frames(int32_t n)
{
    // Time moves only after both have pumped: 3 frames advance the clock 48 ms.
    for (int32_t i = 0; i < n; i++) {
        pumpBoth();
        platFakeNetAdvance(net, kFrameMs);
    }
}

std::vector<uint8_t> netDatagram(uint16_t to, uint16_t from, uint32_t sequence, uint16_t flags,
                                 const std::vector<uint8_t> &payload)
{
    // Checksum and length cover the payload alone, not the header.
    PacketHeader h{to, from, sequence, netChecksum(payload.data(), uint32_t(payload.size())), flags,
                   uint32_t(payload.size())};
    std::vector<uint8_t> d(sizeof h);
    std::memcpy(d.data(), &h, sizeof h);
    d.insert(d.end(), payload.begin(), payload.end());
    return d;
}
