// The network match layer in the game: the match's network service, the
// session's calls into the layer, the pad layer's session flags and the
// layer's own calls to the status panel.  Offline every entry answers as
// the match's quiet one does, so a match without a network game is as it
// was.
#include <cstring>

#include "input/pad.h"
#include "prg/camera/cam_director.h"
#include "prg/hud/hud_kickers.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/matchflow.h"
#include "prg/net/net_match_layer.h"
#include "prg/net/net_match_wire.h"
#include "prg/net/net_session.h"
#include "prg/net/net_session_state.h"
#include "prg/net/net_transport.h"
#include "prg/ui/screen/ovl_status.h"
#include "prg/game/wiring.h"

namespace {

constexpr int32_t kCounterLayer = 3;
constexpr int32_t kPadActionWordAt = 40;

uint8_t localNode() { return uint8_t(netOwnId()); }
uint32_t timeMs() { return netIsActive() ? netNow() : 0; }
void phaseAdopt(uint8_t phase)
{
    if (netIsActive())
        netPhaseSet(phase);
    else
        mtPhaseSet(MT_LEVEL_PHASE, phase);
}
void readyReset() { netReadyReset(); }
void eventRaise(int32_t event) { netEventRaise(netOwnId(), event, 1); }
void syncEchoCheck() { netAllAcknowledged(); }
void readySend() { netSendReady(1); }

// The shoot-out kicker panel's state travels as the session's team-state
// message: its 13 bytes after the kind byte are the panel's cursor,
// selection and order, sent unreliably (the panel sends every tenth frame).
int32_t kickerSend(const uint8_t *msg, uint32_t bytes)
{
    return bytes == MFL_KICKER_MSG_BYTES && netSendTeamState(msg + (bytes - NET_TEAM_STATE_BYTES), 0) == 0;
}
uint32_t kickerFrame() { return netSession()->frameCounter; }
void teamStateApply(int32_t, const uint8_t *bytes13)
{
    // The panel takes the sender's side itself (the other one than this
    // station's) and checks every byte before it takes any.
    uint8_t msg[MFL_KICKER_MSG_BYTES] = {MFL_KICKER_MSG_KIND, 0, 0, 0, 2};
    std::memcpy(msg + (MFL_KICKER_MSG_BYTES - NET_TEAM_STATE_BYTES), bytes13, NET_TEAM_STATE_BYTES);
    mflShootOutReceive(msg, sizeof msg);
}

// The pad layer's session flags: the remote orientation, the pad report's
// send switch (the input mode mark set) and the local-pad switch.
const uint8_t *sessionPadFlags()
{
    static uint8_t flags[3];
    if (!netIsActive())
        return nullptr;
    flags[0] = netLayer.orientation;
    flags[1] = netMatch.sync.inputMode != 0;
    flags[2] = 0;
    return flags;
}
int32_t phaseGet(int32_t level) { return mtPhaseGet(level); }
// The mark as a lost peer found it, for the peer's return within the match.
uint8_t s_markBeforeLoss;
void inputModeClear()
{
    s_markBeforeLoss = netMatch.sync.inputMode;
    netMatch.sync.inputMode = 0;
}
void inputModeBack()
{
    if (netMatch.sync.inputMode == 0 && s_markBeforeLoss != 0 && netSession()->state[0] == NET_STATE_MATCH)
        mtNetInputModeRequest(s_markBeforeLoss);
    s_markBeforeLoss = 0;
}

// A client's pad report carries the action word of its player at a set
// piece; a non-zero one reaches the remote player.
void remoteInputApply(const uint8_t *payload)
{
    uint16_t word;
    std::memcpy(&word, payload + kPadActionWordAt, sizeof word);
    if (word != 0)
        mtNetApplyActionWordToSlot(word);
}
void readyWanted() { netLayer.readyWanted = 1; }
void pausedSet(int32_t paused) { netLayer.pause = uint8_t(paused ? 1 : 0); }
void sessionEventRaise(int32_t event, int32_t id) { netEventRaise(id, event, 1); }
int32_t stationPhase(int32_t id) { return id == netOwnId() ? netMatch.sync.localPhase : netMatch.sync.peerPhase; }
int32_t inputMode() { return netMatch.sync.inputMode; }
void orientationRecompute(uint8_t kind) { netSetPeerCameraKind(kind); }

// The session's frame of a running network match.
void matchFrame()
{
    netSessionEventStep();
    mtNetMatchTick();
    camPlayFrame();
    mflMatchOverlayTaskSync();
    mflReplayLineTaskSync();
}
void phaseSet(int32_t phase) { netPhaseSet(phase); }

void statusCounterShow(int32_t preset, int32_t seconds)
{
    uiStatusCountPreset(preset);
    uiStatusSetCountLayer(kCounterLayer);
    uiStatusSetCount(seconds);
    uiStatusShowCount(1);
}
void statusCounterReset(int32_t preset)
{
    if (preset == 0) {
        uiStatusSetCount(0);
        uiStatusShowCount(0);
    } else {
        uiStatusCountPreset(preset);
    }
}
int32_t statusCounterVisible() { return uiStatusCountVisible(); }
uint16_t sharedSeed() { return netSession()->sharedSeed; }

}  // namespace

void gameWireNetMatch()
{
    MtNetService net{};
    net.isActive = netIsActive;
    net.isHost = netIsHostStation;
    net.frameExchange = netLayerFrame;
    net.send = netMatchSend;
    net.localNode = localNode;
    net.timeMs = timeMs;
    net.phaseAdopt = phaseAdopt;
    net.actorTrackUpdate = mtNetActorTrackStore;
    net.layerJobSend = netLayerJobSend;
    net.statusEcho = netSyncWords;
    net.syncEchoCheck = syncEchoCheck;
    net.sendStep = netLayerFrameEnd;
    net.peersReady = netAllPeersReady;
    net.layerJobDone = netLayerJobDone;
    net.phaseHandOver = phaseAdopt;
    net.readyReset = readyReset;
    net.eventRaise = eventRaise;
    net.restartHandshake = netHalt;
    net.setPieceButtons = netRestartForceInput;
    net.selfReady = netIsSelfReady;
    net.readySend = readySend;
    net.sharedSeed = sharedSeed;
    net.peerListSend = netSendPeerList;
    net.requestClear = netRestartClear;
    net.goalDemoTake = netGoalDemoTake;
    mtNetServiceSet(&net);

    g_padNetHooks.sessionPadFlags = sessionPadFlags;
    g_padNetHooks.phaseGet = phaseGet;
    g_netSessionHooks.inputModeClear = inputModeClear;
    g_netSessionHooks.inputModeBack = inputModeBack;

    NetSessionServices &sv = g_netSessionServices;
    sv.remoteInputApply = remoteInputApply;
    sv.readyWanted = readyWanted;
    sv.pausedSet = pausedSet;
    sv.orientationRecompute = orientationRecompute;
    sv.eventRaise = sessionEventRaise;
    sv.phase = stationPhase;
    sv.inputMode = inputMode;
    sv.sharedRandom2Below = netSyncRandom2Below;
    sv.teamStateApply = teamStateApply;
    g_hudKickerNet.send = kickerSend;
    g_hudKickerNet.frame = kickerFrame;

    NetSessionSteps &st = g_netSessionSteps;
    st.syncReset = netSyncReset;
    st.restartClear = netRestartClear;
    st.eventStep = netSessionEventStep;
    st.matchFrame = matchFrame;
    st.phaseSet = phaseSet;

    NetLayerHooks &h = g_netLayerHooks;
    h.statusCounterShow = statusCounterShow;
    h.statusCounterReset = statusCounterReset;
    h.statusCounterVisible = statusCounterVisible;
    h.nowMs = netNow;
}
