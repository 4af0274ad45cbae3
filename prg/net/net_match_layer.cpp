// The network match layer's record, its reset, the per-peer event words and
// the two shared generators.
#include "prg/net/net_match_layer.h"

#include <cstring>

#include "prg/match/netplay/net_sync.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"

// Holds the layer's record and, for each of the two peers, a pending, a permitted and an unhandled
// event word. Raising an event sets its pending and unhandled bits; netSessionEventStep later
// dispatches the bits set in all three words. The permitted masks must therefore be in place
// before an event can be seen, which is why netSyncReset ends by setting them.
NetLayer netLayer;
NetLayerHooks g_netLayerHooks;

void netLayerHooksReset() { g_netLayerHooks = NetLayerHooks{}; }

namespace {

constexpr uint8_t kReceiveLength = 5;
constexpr uint8_t kPlayLength = 8;
constexpr uint8_t kResultsLength = 7;
constexpr uint32_t kLowBits = 0xFFFFu;
constexpr int32_t kLostEvent = 16;   // the connection is lost

bool peerOk(int32_t peer) { return peer == 1 || peer == 2; }
uint32_t *words(int32_t peer) { return netLayer.events[peer - 1]; }

// A sub-block zeroed with its length byte kept.
template <typename Block> void blockClear(Block &b, uint8_t length)
{
    std::memset(&b, 0, sizeof b);
    b.length = length;
}

}  // namespace

// Offline counts as host, so netOwnId gives 1 without a connection.
int32_t netIsHostStation() { return netIsActive() ? netIsHost() : 1; }
int32_t netOwnId() { return netIsHostStation() ? 1 : 2; }

void netSyncReset(int32_t parts)
{
    NetLayer &l = netLayer;
    if (parts == 0) {
        std::memset(&l, 0, sizeof l);
        std::memset(&netMatch.sync, 0, sizeof netMatch.sync);
        blockClear(l.recv, kReceiveLength);
        blockClear(l.play, kPlayLength);
        blockClear(l.results, kResultsLength);
    } else {
        // A set bit keeps its block: parts 1 keeps recv and clears play and results, while the
        // event words survive.
        if (!(parts & 1))
            blockClear(l.recv, kReceiveLength);
        if (!(parts & 2))
            blockClear(l.play, kPlayLength);
        if (!(parts & 4))
            blockClear(l.results, kResultsLength);
    }
    netMatch.sync.genState[0] = netMatch.sync.genState[1] = 0;
    netMatch.sync.netPaused = 1;
    l.speedFactor = 1.0f;
    netEventMasksInit();
}

void netEventMasksInit()
{
    int32_t own = netOwnId();
    // The own mask admits bits 0-14, 16 and 17; the other station's 196 admits only bits 2, 6 and
    // 7.
    words(own)[NET_EV_PERMITTED] = NET_EV_MASK_OWN;
    words(3 - own)[NET_EV_PERMITTED] = NET_EV_MASK_OTHER;
}

int32_t netEventFlagTest(int32_t peer, int32_t bit, int32_t clear)
{
    if (!peerOk(peer) || bit < 0 || bit > NET_EV_MAX_BIT)
        return 0;
    uint32_t *w = words(peer);
    uint32_t m = 1u << bit;
    if (!(w[NET_EV_PENDING] & w[NET_EV_PERMITTED] & m))
        return 0;
    // The unhandled bit stays set, but without the pending bit the event step passes over it.
    if (clear)
        w[NET_EV_PENDING] &= ~m;
    return 1;
}

int32_t netEventFlagSet(int32_t forceA, int32_t peer, int32_t bit, int32_t forceB)
{
    if (!peerOk(peer) || bit < 0 || bit > NET_EV_MAX_BIT)
        return 0;
    uint32_t *w = words(peer);
    uint32_t m = 1u << bit;
    // A visible pending event is refused unless both force arguments are set.
    if ((w[NET_EV_PENDING] & w[NET_EV_PERMITTED] & m) && !(forceA && forceB))
        return 0;
    w[NET_EV_PENDING] |= m;
    w[NET_EV_UNHANDLED] |= m;
    return 1;
}

int32_t netEventRaise(int32_t peer, int32_t bit, uint8_t argument)
{
    int32_t set = netEventFlagSet(0, peer, bit, 0);
    // A refused duplicate leaves the first argument in place; bits 16 and above have no argument
    // slot.
    if (set && bit < NET_EV_LOW_BITS)
        netLayer.eventArg[peer - 1][bit] = argument;
    return set;
}

void netEventClear(int32_t all, int32_t peer)
{
    if (!peerOk(peer))
        return;
    // With all at 0, the connection events in bits 16-30 stay pending.
    words(peer)[NET_EV_PENDING] &= all ? 0u : ~kLowBits;
}

void netSignalDisconnect()
{
    netMatch.sync.inputMode = 0;
    netEventRaise(netOwnId(), kLostEvent, 0);
}

int32_t netConnectionLossHeld() { return netEventFlagTest(netOwnId(), kLostEvent, 0); }

void netConnectionLossEnd()
{
    // The test clears the pending bit, so a second call does nothing.
    if (netEventFlagTest(netOwnId(), kLostEvent, 1))
        netSessionOnEvent(kLostEvent);
}

// ---------------------------------------------------------------------------
// The shared generators are the engine's (mtNetSharedDraw): a draw on a
// re-based state catches up by every earlier draw at once.

uint16_t netSyncRandom() { return mtNetSharedDraw(0); }
uint16_t netSyncRandom2() { return mtNetSharedDraw(1); }
// For n = 0 nothing is drawn, so the generator does not advance; otherwise the result is 0 to n -
// 1.
uint16_t netSyncRandomBelow(uint16_t n) { return n ? uint16_t(netSyncRandom() % n) : 0; }
uint16_t netSyncRandom2Below(uint16_t n) { return n ? uint16_t(netSyncRandom2() % n) : 0; }

void netSyncSeed(uint16_t seed1, uint16_t seed2)
{
    mtNetSharedSeed(0, seed1);
    mtNetSharedSeed(1, seed2);
}
