// The session's per-frame handling of the network match events: the
// connection events (16 and above) first, the newest bit leading; then the
// low bits with their argument bytes.
#include <cstring>

#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/net/net_match_layer_local.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"

using namespace netl;

namespace {

NetLayerHooks &H() { return g_netLayerHooks; }
void call(void (*fn)())
{
    if (fn)
        fn();
}
bool counterVisible() { return H().statusCounterVisible && H().statusCounterVisible(); }

void noticesReset() { call(H().statusNoticesReset); }

void haltForRequest()
{
    netReadyReset();
    netLayer.readyWanted = 0;
    netHalt();
}

// Event 6: a pause or extra request of the own station.
int32_t onRequest()
{
    if (paused()) {
        if (H().menuChoiceSend)
            H().menuChoiceSend(0);
        return 1;
    }
    NetSession *s = netSession();
    uint16_t kind = pendingKind();
    if (kind == NET_REQ_PAUSE) {
        int32_t station = takerStation();
        if (s->pauseCount[station] == 0) {
            netRestartAck(NET_REQ_PAUSE);
            return 1;
        }
        haltForRequest();
        sessionFlagSet(NET_SF_PAUSED, true);
        if (station == netOwnId())
            s->pauseBits |= uint8_t(1u << (station - 1));
    } else if (kind == NET_REQ_EXTRA) {
        haltForRequest();
        sessionFlagSet(NET_SF_PAUSED | NET_SF_RESTART_PAUSE, true);
    }
    return 1;
}

// Event 12: 1 a request recorded, 2 every station acknowledged it.
int32_t onRequestRecorded(int32_t argument)
{
    uint16_t kind = pendingKind();
    if (argument == 1) {
        if (kind < NET_REQ_SUB_FIRST || kind > NET_REQ_CLOCK) {
            netReadyReset();
            netLayer.readyWanted = 0;
        }
        return 0;
    }
    if (argument == 2) {
        if (kind != NET_REQ_KIND3)
            padInputClear();
        netLayer.requestKind[ownSlot()] = NET_REQ_NONE;
        netLayer.readyWanted = 1;
    }
    return 1;
}

// Event 13: the restart countdown on the status panel.
int32_t onCountdownCounter(int32_t argument)
{
    if (argument == 1) {
        if (H().statusCounterShow)
            H().statusCounterShow(2, netMatch.sync.waitCounter / rate());
        return 0;
    }
    if (argument == 2 && counterVisible() && H().statusCounterReset)
        H().statusCounterReset(0);
    if (argument == 3 && ownPhase() == MT_PHASE_SHOOTOUT && counterVisible() && H().statusCounterReset)
        H().statusCounterReset(1);
    return 1;
}

// Event 14: the foul's pause decision.
int32_t onFoulPause(int32_t argument)
{
    if (ownPhase() != MT_PHASE_FOUL)
        return 1;
    if (argument == 1) {
        sessionFlagSet(NET_SF_PAUSED, true);
        netSession()->pauseBits |= uint8_t(matchState.injuredTeam == 1 ? 2 : 1);
        netLayer.pause = 3;
    } else if (argument == 2) {
        netLayer.pause = sessionFlag(NET_SF_PAUSED) ? 3 : 4;
    }
    return 1;
}

// Events 16 and 17: the match ends through the session's end request,
// unless the pause of a finished match keeps the connection for the result.
// It waits for the loads, not for a synchronised restart: that mark stays
// from a stoppage until the next kick-off, which a station whose peer has
// gone never reaches, so waiting on it would keep a lost match running.
int32_t onConnectionEnd(int32_t bit)
{
    const NetSessionSteps &st = g_netSessionSteps;
    if (H().pauseRequested && H().pauseRequested() && H().resultAllowed && H().resultAllowed()) {
        netControl(1, 0);
        words(netOwnId())[NET_EV_UNHANDLED] &= ~(1u << bit);
        return 0;
    }
    if (st.loadsIdle && !st.loadsIdle())
        return 0;
    netSessionOnEvent(bit);
    return 1;
}

int32_t onOwnEvent(int32_t argument, int32_t bit)
{
    NetSession *s = netSession();
    NetLayer &l = netLayer;
    switch (bit) {
    case 1: call(H().teamSidesSetup); return 1;
    case 2:
        sessionFlagSet(NET_SF_READY_HOLD, false);
        netEventClear(0, netOwnId());
        noticesReset();
        return 1;
    case 3:
        s->frameCounter = 0;
        netMatch.sync.waitCounter = uint16_t(kMenuSeconds * rate());
        return 1;
    case 4:
    case 5:
        noticesReset();
        s->pauseBits = 0;
        sessionFlagSet(NET_SF_PAUSED, false);
        return 1;
    case 6: return onRequest();
    case 7:
        netReadyReset();
        sessionFlagSet(NET_SF_PAUSED, false);
        l.readyWanted = 1;
        if (H().menuChoiceSend)
            H().menuChoiceSend(1);
        if (pendingKind() == NET_REQ_EXTRA || pendingKind() == NET_REQ_PAUSE)
            netRestartAck(pendingKind());
        return 1;
    case 8:
        if (words(netOwnId())[NET_EV_PENDING] & kHighBits) {
            sessionFlagSet(NET_SF_PAUSED, false);
        } else {
            if (!paused() && !netAllPeersReady())
                l.readyWanted = 1;
            sessionFlagSet(NET_SF_READY_HOLD, true);
        }
        return 0;
    case 9:
        words(netOwnId())[NET_EV_PENDING] &= ~((1u << 10) | (1u << 11));
        if (!paused())
            l.readyWanted = 1;
        return 0;
    case 10:
        padInputClear();
        netCountdownStart(ownPhase());
        words(netOwnId())[NET_EV_PENDING] &= ~(1u << 9);
        return 0;
    case 11:
        netRemoteOrientationRefresh();
        if (counterVisible() && H().statusCounterReset)
            H().statusCounterReset(0);
        return 0;
    case 12: return onRequestRecorded(argument);
    case 13: return onCountdownCounter(argument);
    case 14: return onFoulPause(argument);
    case 16:
    case 17: return onConnectionEnd(bit);
    default: return 1;
    }
}

// The high bits: the newest first, each only while no higher one waits.
void highBitsStep(int32_t peer, uint32_t c)
{
    uint32_t *w = words(peer);
    for (int32_t bit = 16; bit <= NET_EV_MAX_BIT; bit++) {
        uint32_t m = 1u << bit;
        if (!(c & w[NET_EV_UNHANDLED] & m))
            continue;
        uint32_t higher = ~((m << 1) - 1) & kHighBits;
        if (c & w[NET_EV_UNHANDLED] & higher)
            continue;
        if (netSessionOnEvent(0, bit, peer)) {
            w[NET_EV_PENDING] &= ~m;
            w[NET_EV_UNHANDLED] &= ~m;
        }
    }
}

void lowBitsStep(int32_t peer, uint32_t c)
{
    uint32_t *w = words(peer);
    uint8_t *arg = netLayer.eventArg[peer - 1];
    for (int32_t bit = 0; bit < NET_EV_LOW_BITS; bit++) {
        uint32_t m = 1u << bit;
        if (!(c & w[NET_EV_UNHANDLED] & m))
            continue;
        if (netSessionOnEvent(arg[bit], bit, peer)) {
            w[NET_EV_PENDING] &= ~m;
            arg[bit] = 0;
        }
        w[NET_EV_UNHANDLED] &= ~m;
    }
}

}  // namespace

int32_t netSessionOnEvent(int32_t argument, int32_t bit, int32_t peer)
{
    if (peer == netOwnId())
        return onOwnEvent(argument, bit);
    if (bit == 6 && H().peerNoticeShow)
        H().peerNoticeShow(0);
    if (bit == 7) {
        if (H().peerNoticeShow)
            H().peerNoticeShow(1);
        netEventClear(0, peer);
    }
    return 1;
}

void netSessionEventStep()
{
    for (int32_t peer = 1; peer <= 2; peer++) {
        uint32_t *w = words(peer);
        if (w[NET_EV_UNHANDLED] == 0)
            continue;
        uint32_t c = w[NET_EV_PENDING] & w[NET_EV_PERMITTED];
        if (c & kHighBits)
            highBitsStep(peer, c & kHighBits);
        else
            lowBitsStep(peer, c);
    }
}
