// The receivers of the running match's small messages: the sync message
// both stations send, the host's squad state and conditions, and the
// host's keeping of the client's play-state answer.  Each writes the values
// back into the match fields the sender's message was built from.
#include "prg/data/team_sheet.h"
#include "prg/match/core/match.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/flags.h"
#include "prg/match/rules/foul.h"
#include "prg/match/services/ball_svc.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_match_wire_recv.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"

namespace {

constexpr int32_t kHostId = 1;
constexpr int32_t kCountdownTaken = 120;   // two seconds at 60 Hz
constexpr int32_t kNoValue = 255;

// Times travel in 60 Hz frames; the receiver counts at its own rate.
int32_t fromUnits(int32_t v)
{
    int32_t rate = gameSettings.frameRate ? gameSettings.frameRate : 60;
    return v * rate / 60;
}

bool stopped() { return netMatch.sync.netPaused != 0; }

uint32_t s_clientPlayValue;   // host: the client's last play-state answer

// SYNC fields.
enum { S_ID, S_STAMP, S_SCENE, S_PHASE, S_STEP, S_MARK, S_STOP, S_FLAGS, S_COUNTDOWN, S_SERIAL, S_ACK, S_TIME, S_RATE };

void keepPeerPlace(const NetMsg &m)
{
    netMatch.sync.peerScene = uint8_t(m.f[S_SCENE]);
    netMatch.sync.peerPhase = uint8_t(m.f[S_PHASE]);
    netMatch.sync.peerStep = uint8_t(m.f[S_STEP]);
    netMatch.sync.peerFlags = uint8_t(m.f[S_FLAGS]);
    netLayer.peerStop = uint8_t(m.f[S_STOP]);
}

void keepRequestWords(int32_t slot, const NetMsg &m)
{
    netLayer.requestSerial[slot] = uint16_t(m.f[S_SERIAL]);
    netLayer.requestAck[slot] = uint16_t(m.f[S_ACK]);
    netLayer.requestTime[slot] = uint32_t(m.f[S_TIME]);
}

int32_t syncAtHost(const NetMsg &m)
{
    int32_t id = m.f[S_ID];
    if (id != 1 && id != 2)
        return -1;
    int32_t slot = id - 1;
    uint32_t stamp = uint32_t(m.f[S_STAMP]);
    if (stamp <= netLayer.peerStamp[slot])
        return -1;
    netLayer.peerStamp[slot] = stamp;
    netLayer.peerMark[slot] = uint8_t(m.f[S_MARK]);
    netLayer.peerSyncFlags[slot] = uint8_t(m.f[S_FLAGS]);
    netSession()->peerSeen |= uint8_t(1u << slot);
    if (uint16_t(m.f[S_SERIAL]) >= netLayer.requestSerial[0])
        keepRequestWords(slot, m);
    keepPeerPlace(m);
    return 0;
}

int32_t syncAtClient(const NetMsg &m)
{
    uint32_t stamp = uint32_t(m.f[S_STAMP]);
    if (m.f[S_ID] != kHostId || stamp <= netLayer.peerStamp[0])
        return -1;
    netLayer.peerStamp[0] = stamp;
    netLayer.peerSyncFlags[0] = uint8_t(m.f[S_FLAGS]);
    keepRequestWords(0, m);
    netLayer.hostMark = uint8_t(m.f[S_MARK]);
    keepPeerPlace(m);
    if (m.f[S_COUNTDOWN] > kCountdownTaken)
        netMatch.sync.waitCounter = uint16_t(fromUnits(m.f[S_COUNTDOWN]));
    netLayer.hostMeasuredRate = netFloat(m.f[S_RATE]);
    netLayer.recv.sync++;
    // The client follows the host back into play once the host's halt has
    // ended: the client's own stop flag is still set then (the kick-off
    // clears it only through this resume).
    int32_t phase = m.f[S_PHASE];
    if (netMatch.sync.localPhase != phase && netLayer.peerStop == 0 && netFollowHostPhase(phase)) {
        // The host's restart was taken, which started its replay recorder
        // (the flags' hold bit); a client that follows before its own copy
        // of the restart reached the taking starts its recorder here, or
        // its next replay would find nothing recorded.
        if (m.f[S_FLAGS] & NET_STATUS_HOLD)
            matchState.stoppageHold = 1;
        netPhaseSet(phase);
    }
    return 0;
}

// SQUAD_STATE fields.
enum { Q_PADS = 0, Q_STATES = 8, Q_SUBS = 31, Q_PENDING = 54, Q_FOCUS = 77, Q_REF = 85, Q_LENGTH, Q_LEFT, Q_EVENT, Q_CLOCK };

int32_t onSquadState(const NetMsg &m)
{
    if (stopped())
        return -1;
    const int32_t *f = m.f;
    for (int32_t s = 0; s < MT_PAD_SLOTS; s++)
        mtPadSlots[s].actor = uint8_t(f[Q_PADS + s]);
    bool full = netPhaseStepReady() != 0;
    for (int32_t a = 0; a < MOT_ACTOR_COUNT; a++) {
        PlayerObject &p = motPlayers[a];
        p.actState = uint8_t(f[Q_STATES + a]);
        p.actSub = full ? uint16_t(f[Q_SUBS + a]) : 0;
        p.actPending = uint16_t(f[Q_PENDING + a]);
    }
    for (int32_t side = 0; side < 2; side++)
        for (int32_t k = 0; k < 2; k++)
            matchState.padFocusId[side][k] = uint8_t(f[Q_FOCUS + 2 * side + k]);
    matchState.ballRefPlayerId = uint8_t(f[Q_REF]);
    gameSettings.periodLengthFrames = uint32_t(fromUnits(f[Q_LENGTH]));
    matchState.periodFramesLeft = uint32_t(fromUnits(f[Q_LEFT]));
    // The added-time announcement starts on the client with the host's value.
    if (f[Q_EVENT] != kNoValue && !matchState.addedTimeShown) {
        mtReqAddedTime(uint32_t(f[Q_EVENT]));
        matchState.addedTimeShown = 1;
    }
    matchState.stoppageFrames = fromUnits(f[Q_CLOCK]);
    netLayer.recv.squadState++;
    return 0;
}

// CONDITIONS fields.
enum { C_DEFENDING, C_SLOT = 2, C_HOLD = 4, C_PRESS = 6, C_CUE = 8, C_ADV_PLAYED, C_ADV_SHOW, C_ORIGIN, C_HANDS,
       C_KICKER, C_SECOND, C_TOUCHERS };

int32_t onConditions(const NetMsg &m)
{
    if (stopped())
        return -1;
    const int32_t *f = m.f;
    for (int32_t s = 0; s < 2; s++) {
        matchState.sideDefending[s] = uint8_t(f[C_DEFENDING + s]);
        g_teamTactics[s].activeSlot = uint8_t(f[C_SLOT + s]);
        matchState.teamHold[s] = uint8_t(f[C_HOLD + s]);
        matchState.pressMode[s] = uint8_t(f[C_PRESS + s]);
    }
    mtBallSvc.cameraCueSet(uint8_t(f[C_CUE]));
    mtAdvantageWireApply(uint8_t(f[C_ADV_PLAYED]));
    matchState.advantageShow = uint8_t(f[C_ADV_SHOW]);
    matchState.kickOrigin = uint8_t(f[C_ORIGIN]);
    matchState.keeperHoldsBall = uint8_t(f[C_HANDS]);
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY) {
        matchState.kickerId = uint8_t(f[C_KICKER]);
        matchState.secondActorId = uint8_t(f[C_SECOND]);
    }
    for (int32_t i = 0; i < 3; i++)
        matchState.lastTouchers[i] = uint8_t(f[C_TOUCHERS + i]);
    netLayer.recv.conditions++;
    return 0;
}

}  // namespace

int32_t netWireOnSync(const NetMsg &m, int32_t atHost) { return atHost ? syncAtHost(m) : syncAtClient(m); }

int32_t netWireOnStateMessage(const NetMsg &m)
{
    switch (m.type) {
    case NET_MSG_LINEUP_CLOCK: return onSquadState(m);
    case NET_MSG_MATCH_BYTES: return onConditions(m);
    default: return -1;
    }
}

// The client's answer counts only from a known peer while the client's
// team takes the restart and its countdown runs.
int32_t netWirePlayAck(int32_t peer, uint32_t value)
{
    if (peer != 2 || !netPeerById(peer))
        return -1;
    const PlayerObject &k = motPlayers[matchState.kickerId % MOT_ACTOR_COUNT];
    int32_t own = netOwnId();
    if (k.team != 1 || !netEventFlagTest(own, 10, 0) || netEventFlagTest(own, 11, 0))
        return -1;
    s_clientPlayValue = value;
    return 0;
}

uint32_t netMatchClientPlayValue() { return s_clientPlayValue; }

void netWireFrameStateApplied() { netLayer.recv.frameState++; }
