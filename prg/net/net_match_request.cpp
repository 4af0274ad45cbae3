// Restart requests: recorded with a serial, sent by the host until every
// station has acknowledged it, and the restart taker's input held until the
// restart is released.
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/net/net_match_layer_local.h"
#include "prg/net/net_match_wire.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"

using namespace netl;

namespace {

constexpr int32_t kDecideTenths = 55;
constexpr uint32_t kBitPause = 0x10000u;
constexpr uint32_t kBitExtra = 0x2000000u;
constexpr uint32_t kShotToggle = 0x800000u | 0x200000u;
constexpr uint32_t kButtonKick = 32, kButtonPass = 16, kButtonShootout = 64;

bool kindOk(int32_t kind) { return kind >= NET_REQ_SHOT && kind <= NET_REQ_CLOCK; }
uint32_t now() { return g_netLayerHooks.nowMs ? g_netLayerHooks.nowMs() : netNow(); }

// The acknowledgement word starts as the bare kind, without NET_REQ_ACKED, which marks the request
// as still open. Clearing requestBuilt makes the next send take a new serial.
void record(int32_t kind)
{
    NetLayer &l = netLayer;
    int32_t o = ownSlot();
    l.requestKind[o] = uint16_t(kind);
    l.requestAck[o] = uint16_t(kind);
    l.requestTime[o] = now();
    l.requestBuilt = 0;
    l.event6Raised = 0;
    l.kind1Acked = 0;
}

// The restart handler pair: the request is the layer's resent job, done
// once every station has acknowledged it.
int32_t installSender()
{
    // The first copy goes out at once, and the job repeats it. Sending is refused on a client, so
    // no job is installed there.
    if (netSendRestartRequest() != 0)
        return -1;
    return mtNetJobRequest(NS_LAYER_SYNC, ND_LAYER_DONE, 1) >= 0 ? 0 : -1;
}

// The button that releases the restart of a phase; 0 none.
uint32_t releaseButton(uint8_t phase)
{
    // The low bit of matchFrame swaps the kick and pass buttons for throw-ins and goal kicks.
    bool odd = gameSettings.matchFrame & 1;
    switch (phase) {
    case MT_PHASE_KICKOFF:
    case MT_PHASE_FREE_KICK:
    case MT_PHASE_CORNER: return kButtonKick;
    case MT_PHASE_THROW_IN: return odd ? kButtonKick : kButtonPass;
    case MT_PHASE_GOAL_KICK: return odd ? kButtonPass : kButtonKick;
    case MT_PHASE_SHOOTOUT:
    case MT_PHASE_PENALTY: return kButtonShootout;
    default: return 0;
    }
}

// The kind the taker's control word asks for; 0 none.
int32_t decidedKind(uint8_t phase, uint32_t word)
{
    NetLayer &l = netLayer;
    // Either toggle bit flips the choice and uses up the whole word, so a pause or extra bit
    // pressed with it has no effect.
    if (phase == MT_PHASE_FREE_KICK && (word & kShotToggle)) {
        l.play.shotWait = l.play.shotWait == 1 ? 0 : 1;
        return 0;
    }
    int32_t kind = 0;
    if (word & kBitPause)
        kind = NET_REQ_PAUSE;
    else if (word & kBitExtra)
        kind = NET_REQ_EXTRA;
    if (phase == MT_PHASE_GOAL_KICK)
        return 0;
    // In a free kick both request bits merely confirm, and shotWait picks the kind: 1 asks for the
    // shot, 0 for the extra, any other value for nothing. A pause bit with shotWait at 1 therefore
    // yields NET_REQ_SHOT.
    if (phase == MT_PHASE_FREE_KICK && kind != 0)
        kind = l.play.shotWait == 1 ? NET_REQ_SHOT : l.play.shotWait == 0 ? NET_REQ_EXTRA : 0;
    return kind;
}

bool countLeft(int32_t kind, int32_t station)
{
    const NetSession *s = netSession();
    if (kind == NET_REQ_PAUSE)
        return s->pauseCount[station] > 0;
    if (kind == NET_REQ_EXTRA)
        return s->extraCount[station][0] > 0;
    // A shot has no allowance to run out; kinds not named here are refused.
    return kind == NET_REQ_SHOT;
}

}  // namespace

int32_t netRestartRequest(int32_t kind)
{
    const NetLayer &l = netLayer;
    // One request at a time: a new one would overwrite the kind and acknowledgement of the one
    // still pending.
    if (!kindOk(kind) || pendingKind() != NET_REQ_NONE)
        return -1;
    // The host also waits until the client's slot shows the serial of the previous request.
    if (netIsHostStation() && l.requestSerial[1] != l.requestSerial[0])
        return -1;
    record(kind);
    return 0;
}

int32_t netSendRestartRequest()
{
    NetLayer &l = netLayer;
    if (!netIsHostStation() || !kindOk(pendingKind()))
        return -1;
    // The serial and the event belong to the request, not to each copy sent. Resends carry the
    // same serial, which lets the client recognise and ignore them.
    if (!l.requestBuilt) {
        l.requestSerial[0] = uint16_t(l.requestSerial[0] + 1);
        l.requestBuilt = 1;
        if (!netEventFlagTest(1, 12, 0))
            netEventRaise(1, 12, 1);
    }
    NetMsg m{};
    m.type = NET_MSG_RESTART_REQUEST;
    m.count = NET_RR_FIELDS;
    m.f[NET_RR_ONE] = 1;
    m.f[NET_RR_STAMP] = int32_t(l.requestTime[0]);
    m.f[NET_RR_SERIAL] = l.requestSerial[0];
    m.f[NET_RR_KIND] = l.requestKind[0];
    mtNet.send(NET_PEER_ALL, 0, &m);
    return 0;
}

int32_t netRestartAck(int32_t kind)
{
    NetLayer &l = netLayer;
    int32_t o = ownSlot();
    // The kind must be the one recorded and still unmarked, so acknowledging the same request
    // twice returns -1.
    if (!kindOk(kind) || kind != l.requestKind[o] || l.requestAck[o] != kind)
        return -1;
    l.requestAck[o] = uint16_t(l.requestAck[o] | NET_REQ_ACKED);
    return 0;
}

int32_t netAllAcknowledged()
{
    const NetLayer &l = netLayer;
    if (!netIsHostStation())
        return 1;
    // The words match only when kind and acknowledged bit both agree. If the host has marked its
    // own and the client has not, the job keeps running.
    if (l.requestAck[1] != l.requestAck[0])
        return 0;
    // Matching words alone end the wait; the event also needs a valid kind with the acknowledged
    // bit set.
    if (kindOk(l.requestKind[0]) && (l.requestAck[0] & NET_REQ_ACKED))
        netEventRaise(1, 12, 2);
    return 1;
}

int32_t netRestartApply()
{
    int32_t kind = pendingKind();
    // Only the kinds from NET_REQ_SUB_FIRST to NET_REQ_CLOCK go to the hook.
    if (kind < NET_REQ_SUB_FIRST || kind > NET_REQ_CLOCK || !g_netLayerHooks.restartApply)
        return -1;
    return g_netLayerHooks.restartApply(kind);
}

int32_t netRestartDecide()
{
    NetLayer &l = netLayer;
    uint8_t phase = ownPhase();
    if (l.restartReleased)
        return 0;
    bool restartPhase = (phase >= MT_PHASE_FREE_KICK && phase <= MT_PHASE_CORNER) ||
                        phase == MT_PHASE_GOAL_KICK || phase == MT_PHASE_PENALTY;
    if (!restartPhase)
        return 0;
    int32_t kind = decidedKind(phase, motPlayers[taker()].inputPressed);
    // No request is made once the countdown is below 5.5 seconds, or when the taker's station has
    // no allowance left for the kind.
    if (kind == 0 || countdownBelowTenths(kDecideTenths) || !countLeft(kind, takerStation()))
        return 0;
    // The request must be recorded first, because the sender transmits whatever is pending.
    if (netRestartRequest(kind) != 0 || installSender() != 0)
        return 0;
    if (kind == NET_REQ_SHOT) {
        mtPhaseSet(MT_LEVEL_STEP, 9);
    } else if (!l.event6Raised) {
        netEventRaise(netOwnId(), 6, 0);
        l.event6Raised = 1;
    }
    return 0;
}

int32_t netRestartRequestHost(int32_t kind)
{
    if (!netIsHostStation() || ownPhase() != MT_PHASE_IN_PLAY || kind < NET_REQ_SUB_FIRST || kind > NET_REQ_CLOCK)
        return -1;
    // The host acknowledges its own request as soon as it is on its way, leaving the client's
    // answer to complete it. The 0 returned below says that the role, phase and kind were right,
    // not that a request was recorded.
    if (netRestartRequest(kind) == 0 && installSender() == 0)
        netRestartAck(kind);
    return 0;
}

int32_t netRestartRequestAck1()
{
    NetLayer &l = netLayer;
    // The shot is acknowledged once per request, and not while a fade is running.
    if (pendingKind() != NET_REQ_SHOT || l.kind1Acked || fadeRunning())
        return -1;
    l.kind1Acked = 1;
    return netRestartAck(NET_REQ_SHOT);
}

int32_t netRestartRequestReceive(uint16_t serial, uint16_t kind)
{
    NetLayer &l = netLayer;
    // The signed 16-bit difference orders serials across the wrap: 2 after 65534 is 4 ahead and
    // accepted, while a repeat is 0 ahead and ignored.
    int16_t ahead = int16_t(uint16_t(serial - l.requestSerial[1]));
    if (netIsHostStation() || ahead <= 0 || pendingKind() != NET_REQ_NONE || !kindOk(kind))
        return 0;
    l.requestSerial[1] = serial;
    record(kind);
    l.requestTime[1] = now();
    l.requestTime[0] = 0;
    netEventRaise(2, 12, 1);
    uint8_t phase = ownPhase();
    bool restartPhase = (phase >= MT_PHASE_FREE_KICK && phase <= MT_PHASE_CORNER) || phase == MT_PHASE_PENALTY;
    // The shot is only started here. Its acknowledgement comes later, through
    // netRestartRequestAck1, so the host keeps resending until then.
    if (kind == NET_REQ_SHOT && phase == MT_PHASE_FREE_KICK) {
        mtPhaseSet(MT_LEVEL_STEP, 9);
        return 1;
    }
    // These kinds also return without acknowledging; a goal kick admits the pause but not the
    // extra.
    if ((kind == NET_REQ_EXTRA || kind == NET_REQ_PAUSE) &&
        (restartPhase || (kind == NET_REQ_PAUSE && phase == MT_PHASE_GOAL_KICK))) {
        netEventRaise(2, 6, 0);
        return 1;
    }
    if (kind == NET_REQ_KIND3 && phase == MT_PHASE_SHOOTOUT)
        return 1;
    // What is left is acknowledged right away, with the later kinds applied first, since applying
    // reads the kind that is still pending.
    if (kind >= NET_REQ_SUB_FIRST)
        netRestartApply();
    netRestartAck(kind);
    return 1;
}

int32_t netRestartForceInput(PlayerObject *taker)
{
    if (!netIsActive())
        return 0;
    int32_t own = netOwnId();
    // Input stays held while a request is pending, an event is unhandled, or event 10's flag is
    // not set.
    bool held = pendingKind() != NET_REQ_NONE || words(own)[NET_EV_UNHANDLED] != 0 || !netEventFlagTest(own, 10, 0);
    if (held) {
        padInputClear();
        return 2;
    }
    // Once the wait has run out, the release button is pressed for the taker. Phases without one
    // leave the input as it is.
    if (netMatch.sync.waitCounter == 0 && taker) {
        uint32_t b = releaseButton(ownPhase());
        if (b)
            taker->inputPressed = b;
    }
    return 1;
}

void netLayerJobSend(uint8_t job)
{
    if (job == NS_LAYER_SYNC)
        netSendRestartRequest();
}

// Any other job counts as done at once, so it is not kept waiting here.
int32_t netLayerJobDone(uint8_t job) { return job == NS_LAYER_SYNC ? netAllAcknowledged() : 1; }
