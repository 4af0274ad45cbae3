// The in-memory network of the tests (see net_fake.h).
#include "plat/net_fake.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Simulates UDP between machines inside one process, on a clock that moves when a wait or a test
// moves it. platFakeNetMachine hands out a table of operations whose ctx is a FakeMachine, through
// which they reach the shared PlatFakeNet. A send is logged, put through the loss model and queued
// in inFlight by arrival time; a receive takes the first queued datagram for its address and port
// once the clock has reached it. Socket numbers index one list shared by all machines. The same
// seed and order of calls give the same losses.
constexpr uint16_t kFirstEphemeralPort = 40000;

struct FakeSocket {
    uint32_t                      ip = 0;
    uint16_t                      port = 0;
    bool                          open = false;
};

struct FakeMachine {
    PlatFakeNet *net = nullptr;
    uint32_t     ip = 0;
    int32_t      up = 1;
    PlatNetOps   ops{};
};

}  // namespace

struct PlatFakeNet {
    uint32_t                                  now = 0;
    uint32_t                                  rng = 1;
    int32_t                                   dropPercent = 0;
    int32_t                                   dupPercent = 0;
    uint32_t                                  maxDelayMs = 0;
    uint16_t                                  nextPort = kFirstEphemeralPort;
    std::vector<FakeSocket>                   sockets;
    // Held by pointer because the ops inside each machine are handed out and must keep their
    // address when this vector grows.
    std::vector<std::unique_ptr<FakeMachine>> machines;
    // Filled before the loss model runs, so dropped datagrams are logged too; injected ones are
    // not.
    std::vector<PlatFakeDatagram>             sent;
    // On the wire, ordered by arrival time: a datagram goes to the socket
    // that has its address and port when it is read.
    std::vector<PlatFakeDatagram>             inFlight;
};

namespace {

// A small linear congruential draw of 0-99: the loss model needs no more.
uint32_t draw(PlatFakeNet *n, uint32_t below)
{
    n->rng = n->rng * 1103515245u + 12345u;
    // Uses the high half of the state, as the low bits of such a generator repeat quickly. From
    // rng 1 the next state is 1103527590, its high half 16838, and a draw below 100 gives 38.
    return below ? (n->rng >> 16) % below : 0;
}

FakeMachine *machine(void *ctx) { return static_cast<FakeMachine *>(ctx); }

// Null for a number out of range or a closed socket; the callers turn that into their own failure
// result.
FakeSocket *socketAt(PlatFakeNet *n, int32_t s)
{
    if (s < 0 || size_t(s) >= n->sockets.size() || !n->sockets[size_t(s)].open)
        return nullptr;
    return &n->sockets[size_t(s)];
}

bool isBroadcast(uint32_t ip)
{
    const uint8_t *b = reinterpret_cast<const uint8_t *>(&ip);
    return b[3] == 255;
}

bool addressed(const FakeSocket &s, const PlatFakeDatagram &d)
{
    return s.open && s.port == platSockPort(d.to) && s.ip == d.to.ip;
}

void enqueue(PlatFakeNet *n, const PlatFakeDatagram &d)
{
    // Inserts after datagrams with the same arrival time, which keeps them in sending order. The
    // signed difference keeps the order across the clock's wrap: time 5 sorts after 0xFFFFFFFE, as
    // the difference is 7.
    auto at = std::upper_bound(n->inFlight.begin(), n->inFlight.end(), d.deliverMs,
                               [](uint32_t t, const PlatFakeDatagram &q) { return int32_t(t - q.deliverMs) < 0; });
    n->inFlight.insert(at, d);
}

// A broadcast becomes one copy for every socket on its port now.
void deliver(PlatFakeNet *n, const PlatFakeDatagram &d)
{
    if (!isBroadcast(d.to.ip)) {
        enqueue(n, d);
        return;
    }
    for (const FakeSocket &s : n->sockets)
        if (s.open && s.port == platSockPort(d.to)) {
            PlatFakeDatagram copy = d;
            // The copy needs the socket's own address, or addressed() would not match it at
            // reading time. The sender gets a copy too when its socket is on that port.
            copy.to.ip = s.ip;
            enqueue(n, copy);
        }
}

bool listening(const PlatFakeNet *n, const PlatFakeDatagram &d)
{
    for (const FakeSocket &s : n->sockets)
        if (addressed(s, d))
            return true;
    return false;
}

// The first datagram for the socket on the wire (arrived or not), or -1.
int32_t nextFor(PlatFakeNet *n, const FakeSocket &s)
{
    for (size_t i = 0; i < n->inFlight.size(); i++)
        if (addressed(s, n->inFlight[i]))
            return int32_t(i);
    return -1;
}

int32_t fakeOpen(void *ctx, int32_t bindPort, int32_t)
{
    FakeMachine *m = machine(ctx);
    PlatFakeNet *n = m->net;
    FakeSocket s;
    s.ip = m->ip;
    s.open = true;
    if (bindPort != PLAT_NET_UNBOUND) {
        // The same port may be open on another machine; a clash needs the same address and an open
        // socket.
        for (const FakeSocket &o : n->sockets)
            if (o.open && o.ip == m->ip && o.port == uint16_t(bindPort))
                return -1;   // address in use
        s.port = uint16_t(bindPort);
    } else {
        s.port = n->nextPort++;
    }
    // Slots are not reused after a close, so an old number cannot come to mean a newer socket.
    n->sockets.push_back(s);
    return int32_t(n->sockets.size() - 1);
}

void fakeClose(void *ctx, int32_t sock)
{
    if (FakeSocket *s = socketAt(machine(ctx)->net, sock))
        s->open = false;
}

int32_t fakeSendTo(void *ctx, int32_t sock, const PlatSockAddr *to, const void *buf, int32_t len)
{
    PlatFakeNet *n = machine(ctx)->net;
    FakeSocket *s = socketAt(n, sock);
    if (!s || !to || len < 0)
        return -1;
    PlatFakeDatagram d;
    d.sentMs = n->now;
    d.from = platSockAddr(s->ip, s->port);
    d.to = *to;
    d.bytes.assign(static_cast<const uint8_t *>(buf), static_cast<const uint8_t *>(buf) + len);
    n->sent.push_back(d);
    // Still returns len, since a UDP sender is not told of a loss. Draws run from 0 to 99, so 0
    // percent drops nothing and 100 percent drops everything.
    if (draw(n, 100) < uint32_t(n->dropPercent))
        return len;
    int32_t copies = draw(n, 100) < uint32_t(n->dupPercent) ? 2 : 1;
    for (int32_t i = 0; i < copies; i++) {
        // Each copy draws its own delay, from 0 to maxDelayMs inclusive, so a duplicate may arrive
        // apart from its twin and later sends may overtake it.
        d.deliverMs = n->now + (n->maxDelayMs ? draw(n, n->maxDelayMs + 1) : 0);
        // Applies to immediate arrivals; a delayed datagram stays on the wire and can still reach
        // a socket opened later.
        if (d.deliverMs == n->now && !isBroadcast(d.to.ip) && !listening(n, d))
            continue;   // nobody there: lost, as on a real network
        deliver(n, d);
    }
    return len;
}

int32_t fakeRecvFrom(void *ctx, int32_t sock, void *buf, int32_t size, PlatSockAddr *from)
{
    PlatFakeNet *n = machine(ctx)->net;
    FakeSocket *s = socketAt(n, sock);
    int32_t at = s ? nextFor(n, *s) : -1;
    // The queue is in arrival order, so when the first match has not arrived, no later one has
    // either.
    if (at < 0 || int32_t(n->now - n->inFlight[size_t(at)].deliverMs) < 0 || size <= 0)
        return -1;
    PlatFakeDatagram d = std::move(n->inFlight[size_t(at)]);
    n->inFlight.erase(n->inFlight.begin() + at);
    // The datagram has already left the wire, so bytes beyond size are lost. An empty datagram
    // returns 0, which differs from the -1 for none.
    int32_t len = std::min(int32_t(d.bytes.size()), size);
    if (len > 0)
        std::memcpy(buf, d.bytes.data(), size_t(len));
    if (from)
        *from = d.from;
    return len;
}

// Waiting moves the clock: to the next arrival when it comes in time, else
// by the whole wait.
int32_t fakeWait(void *ctx, int32_t sock, uint32_t ms)
{
    PlatFakeNet *n = machine(ctx)->net;
    FakeSocket *s = socketAt(n, sock);
    int32_t at = s ? nextFor(n, *s) : -1;
    if (at >= 0) {
        // With now 100 and an arrival at 130, a wait of 50 stops the clock at 130 and returns 1; a
        // wait of 20 moves it to 120 and returns 0.
        uint32_t due = n->inFlight[size_t(at)].deliverMs - n->now;
        if (int32_t(due) <= 0)
            return 1;
        if (due <= ms) {
            n->now += due;
            return 1;
        }
    }
    n->now += ms;
    return 0;
}

uint32_t fakeResolve(void *, const char *text)
{
    unsigned a, b, c, d;
    char tail;
    if (!text || std::sscanf(text, "%u.%u.%u.%u%c", &a, &b, &c, &d, &tail) != 4 || a > 255 || b > 255 ||
        c > 255 || d > 255)
        return PLAT_NET_NO_ADDRESS;
    return platIpv4(uint8_t(a), uint8_t(b), uint8_t(c), uint8_t(d));
}

uint32_t fakeTime(void *ctx) { return machine(ctx)->net->now; }
int32_t fakeUp(void *ctx) { return machine(ctx)->up; }
uint32_t fakeLocal(void *ctx) { return machine(ctx)->ip; }

}  // namespace

PlatFakeNet *platFakeNetCreate(uint32_t seed, uint32_t startMs)
{
    PlatFakeNet *n = new PlatFakeNet;
    n->rng = seed;
    n->now = startMs;
    return n;
}

void platFakeNetDestroy(PlatFakeNet *net) { delete net; }

void platFakeNetLoss(PlatFakeNet *net, int32_t dropPercent, int32_t duplicatePercent, uint32_t maxDelayMs)
{
    net->dropPercent = dropPercent;
    net->dupPercent = duplicatePercent;
    net->maxDelayMs = maxDelayMs;
}

void platFakeNetAdvance(PlatFakeNet *net, uint32_t ms) { net->now += ms; }
uint32_t platFakeNetTime(const PlatFakeNet *net) { return net->now; }

const PlatNetOps *platFakeNetMachine(PlatFakeNet *net, uint32_t ip, int32_t interfaceUp)
{
    for (auto &m : net->machines)
        if (m->ip == ip) {
            // A repeated call returns the same table but also sets the interface state, so leaving
            // out the argument turns it back to 1.
            m->up = interfaceUp;
            return &m->ops;
        }
    auto m = std::make_unique<FakeMachine>();
    m->net = net;
    m->ip = ip;
    m->up = interfaceUp;
    m->ops = {m.get(), fakeOpen, fakeClose, fakeSendTo, fakeRecvFrom, fakeWait,
              fakeResolve, fakeTime, fakeUp, fakeLocal};
    net->machines.push_back(std::move(m));
    return &net->machines.back()->ops;
}

void platFakeNetInject(PlatFakeNet *net, const PlatSockAddr &from, const PlatSockAddr &to, const void *data,
                       int32_t len, uint32_t deliverMs)
{
    // Skips both the log and the loss model, and `from` need not belong to a socket. A datagram to
    // an address without a socket waits on the wire until one opens there.
    PlatFakeDatagram d;
    d.sentMs = net->now;
    d.deliverMs = deliverMs;
    d.from = from;
    d.to = to;
    d.bytes.assign(static_cast<const uint8_t *>(data), static_cast<const uint8_t *>(data) + len);
    deliver(net, d);
}

const std::vector<PlatFakeDatagram> &platFakeNetSent(const PlatFakeNet *net) { return net->sent; }
void platFakeNetClearSent(PlatFakeNet *net) { net->sent.clear(); }
