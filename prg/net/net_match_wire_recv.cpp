// The match-state messages between the match and the transport: the match's
// send packs its field list, and each arriving message is unpacked, checked
// against the receive rules of its type (the station's role, the match
// scene, the stop flag, the stamps, the phase) and handed to its applier.
#include <cstring>

#include "prg/match/core/match.h"
#include "prg/net/net_match_wire_local.h"
#include "prg/net/net_match_wire_recv.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"

namespace {

const uint16_t kMatchTypes[] = {
    NET_MSG_FRAME_STATE,   NET_MSG_MATCH_STATUS,      NET_MSG_LINEUP_CLOCK,    NET_MSG_GOAL_DEMO,
    NET_MSG_ACTOR_SYNC,    NET_MSG_RESTART_REQUEST,   NET_MSG_BALL_SYNC,       NET_MSG_RESTART,
    NET_MSG_FRAME_STATE_FOCUS, NET_MSG_FOUL_RESTART,  NET_MSG_OFFSIDE_RESTART, NET_MSG_MATCH_BYTES,
    NET_MSG_PK_STATE,      NET_MSG_STAMINA,
};

uint8_t s_snapshot[NET_MATCH_SNAPSHOT_BYTES];
bool    s_snapshotKept;

// Where a message carries the actor snapshot; -1 none.
int32_t snapshotAt(uint16_t type)
{
    switch (type) {
    case NET_MSG_GOAL_DEMO: return 92;
    case NET_MSG_ACTOR_SYNC: return 84;
    case NET_MSG_FOUL_RESTART: return 160;
    default: return -1;
    }
}

void snapshotKeep(uint16_t type, const uint8_t *payload)
{
    int32_t at = snapshotAt(type);
    if (at < 0)
        return;
    std::memcpy(s_snapshot, payload + at, sizeof s_snapshot);
    s_snapshotKept = true;
}

bool stopped() { return netMatch.sync.netPaused != 0; }

// A state message older than the last one applied is dropped.
bool stale(uint32_t stamp) { return stamp < netLocalNode()->lastStateStamp; }
void stampKeep(uint32_t stamp) { netLocalNode()->lastStateStamp = stamp; }

int32_t onFrameState(const NetMsg &m)
{
    uint32_t stamp = uint32_t(m.f[0]);
    if (mtPhaseGet(MT_LEVEL_SCENE) != MT_SCENE_MATCH || stopped() || stale(stamp))
        return -1;
    mtNetApplyFrameState(&m);
    stampKeep(stamp);
    netWireFrameStateApplied();
    return 0;
}

int32_t onBallSync(const NetMsg &m)
{
    uint32_t stamp = uint32_t(m.f[0]);
    if (stopped() || stale(stamp))
        return -1;
    mtNetApplyBallBlock(m.f + 1, stamp);
    return 0;
}

int32_t onPlayState(const NetMsg &m, int32_t atHost)
{
    if (netMatch.sync.peerScene != MT_SCENE_MATCH || stopped())
        return -1;
    if (atHost)
        return netWirePlayAck(m.f[0], uint32_t(m.f[2]));
    uint32_t stamp = uint32_t(m.f[2]);
    if (stale(stamp))
        return -1;
    stampKeep(stamp);
    mtNetApplyFrameStateFocus(&m);
    return 0;
}

int32_t onPkState(const NetMsg &m, int32_t atHost)
{
    if (mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_SHOOTOUT || stopped())
        return -1;
    uint32_t stamp = uint32_t(atHost ? m.f[0] : m.f[1]);
    if (stale(stamp))
        return -1;
    stampKeep(stamp);
    if (atHost)
        mtNetApplyPkStateHost(&m);
    else
        mtNetApplyPkState(&m);
    return 0;
}

}  // namespace

void netMatchSend(uint16_t to, uint8_t flags, const NetMsg *msg)
{
    uint8_t bytes[NET_MATCH_WIRE_MAX];
    int32_t n = netMatchMsgPack(msg, bytes, int32_t(sizeof bytes));
    if (n < 0)
        return;
    snapshotKeep(msg->type, bytes);
    netSend(to, (flags & NET_FLAG_COMPRESS) ? NET_PKT_DEFLATE : 0, bytes, n);
}

const uint8_t *netMatchSnapshot() { return s_snapshotKept ? s_snapshot : nullptr; }

int32_t netMatchReceive(const uint8_t *payload, int32_t len, int32_t atHost)
{
    NetMsg m;
    if (netMatchMsgUnpack(payload, len, atHost, &m) < 0)
        return -1;
    // The host's messages reach only the client; the client's answers (its
    // sync, play-state and shoot-out forms) only the host.
    switch (m.type) {
    case NET_MSG_FRAME_STATE: return atHost ? -1 : onFrameState(m);
    case NET_MSG_BALL_SYNC: return atHost ? -1 : onBallSync(m);
    case NET_MSG_FRAME_STATE_FOCUS: return onPlayState(m, atHost);
    case NET_MSG_PK_STATE: return onPkState(m, atHost);
    case NET_MSG_STAMINA: return atHost ? -1 : (mtNetApplyStamina(&m), 0);
    case NET_MSG_MATCH_STATUS: return netWireOnSync(m, atHost);
    default: break;
    }
    if (atHost || netWireOnHostMessage(m) < 0)
        return -1;
    snapshotKeep(m.type, payload);
    return 0;
}

int32_t netMatchOnMessage(const uint8_t *payload, const PlatSockAddr *)
{
    // The dispatcher passes only payloads at least as long as their type's
    // layout, so the layout's own length is the one to read.
    uint16_t type = uint16_t(payload[0] | payload[1] << 8);
    int32_t atHost = netIsHost();
    const WireLayout *l = netWireLayout(type, atHost);
    return l ? netMatchReceive(payload, l->length, atHost) : -1;
}

void netMatchWireInstall()
{
    for (uint16_t t : kMatchTypes)
        netSessionSetHandler(t, netMatchOnMessage);
}
