// Halt and resume around every phase change of a network match, the ready
// handshake at a restart's ready step and the restart countdown.
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/people/pads.h"
#include "prg/match/present/fade.h"
#include "prg/match/restart/restart.h"
#include "prg/motion/actor.h"
#include "prg/net/net_match_layer_local.h"
#include "prg/net/net_session.h"
#include "prg/net/net_transport.h"

namespace netl {

int32_t rate() { return gameSettings.frameRate ? gameSettings.frameRate : 60; }
uint8_t ownPhase() { return netMatch.sync.localPhase; }
uint8_t ownStep() { return netMatch.sync.localStep; }
int32_t ownSlot() { return netOwnId() - 1; }
uint16_t pendingKind() { return netLayer.requestKind[ownSlot()]; }
int32_t taker()
{
    uint8_t id = matchState.kickerId;
    return id == 255 ? 1 : id % MOT_ACTOR_COUNT;
}
int32_t takerStation() { return motPlayers[taker()].side ? 2 : 1; }
bool sessionFlag(uint32_t bit) { return (netSession()->flags & bit) != 0; }
void sessionFlagSet(uint32_t bit, bool on)
{
    if (on)
        netSession()->flags |= bit;
    else
        netSession()->flags &= ~bit;
}
void padInputClear() { mtPadInputClear(); }
bool fadeRunning() { return !mtFadeIsDone(); }
bool paused() { return sessionFlag(NET_SF_PAUSED); }
bool countdownBelowTenths(int32_t tenths) { return netMatch.sync.waitCounter * 10 < tenths * rate(); }

}  // namespace netl

using namespace netl;

namespace {

constexpr int32_t kReadyTenths = 55;     // 5.5 seconds
constexpr int32_t kHalfwayTenths = 280;  // 28 seconds

void halt()
{
    NetMatchSync &s = netMatch.sync;
    s.netPaused = 1;
    mtNetInputModeRequest(2);
    netLayer.restartReleased = 0;
    netEventRaise(netOwnId(), 9, 0);
}

// The phase-change frame of this station's phase.
void phaseChangeStep(uint8_t phase)
{
    NetMatchSync &s = netMatch.sync;
    switch (phase) {
    case MT_PHASE_KICKOFF:
        // The kick-off ends the stoppage the restarts marked synchronised.
        s.syncFlags &= uint8_t(~0x10);
        netHalt();
        for (uint16_t &k : ballObject.contactKindHistory)
            k = 255;
        break;
    case MT_PHASE_PENALTY: netHalt(); break;
    case MT_PHASE_THROW_IN:
    case MT_PHASE_CORNER:
        s.syncFlags |= 0x10;
        netLayer.play.shotWait = 0;
        break;
    case MT_PHASE_FOUL:
    case MT_PHASE_GOAL_KICK:
    case MT_PHASE_OFFSIDE: s.syncFlags |= 0x10; break;
    case MT_PHASE_GOAL:
        s.syncFlags |= 0x10;
        if (netIsHostStation() && (s.syncFlags & 2)) {
            s.netPaused = 1;
            mtNetInputModeRequest(2);
            netEventRaise(netOwnId(), 9, 0);
        }
        break;
    case MT_PHASE_FREE_KICK: break;
    default: netHalt(); break;
    }
}

// The restart's ready step, while the stations stand on the same step.
void readyStep(uint8_t phase, uint8_t step)
{
    if (phase == MT_PHASE_KICKOFF && step == 7) {
        if (netAllPeersReady())
            netRestartEvents();
    } else if (phase == MT_PHASE_FREE_KICK && step == 1) {
        netRestartReady();
        netReadyEvent();
        netRestartRequestAck1();
    } else if (((phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER) && step == 9) ||
               (phase == MT_PHASE_PENALTY && step == 6)) {
        netRestartReady();
        netReadyEvent();
    } else if (phase == MT_PHASE_GOAL_KICK && step == 2) {
        netRestartReady();
    }
}

}  // namespace

void netHalt() { halt(); }

void netResume()
{
    NetMatchSync &s = netMatch.sync;
    NetLayer &l = netLayer;
    s.netPaused = 0;
    netEventRaise(netOwnId(), 2, 0);
    mtNetInputModeRequest(1);
    if (ownPhase() == MT_PHASE_KICKOFF)
        ballObject.contactKind = kContactKindKickoff;
    else if (ownPhase() == MT_PHASE_FREE_KICK && g_netLayerHooks.freeKickResume)
        g_netLayerHooks.freeKickResume();
    if (!netIsHostStation() && l.restartOrientation != 0)
        netRemoteOrientationRefresh();
    l.restartReleased = 1;
    mtFadeStart(0, kResumeFadeSteps);
    l.readyWanted = 0;
    mtPlayersResetForRestart();
}

void netPhaseSet(int32_t phase)
{
    NetMatchSync &s = netMatch.sync;
    if (netIsHostStation()) {
        if (phase == MT_PHASE_IN_PLAY) {
            s.netPaused = 0;
            mtNetInputModeRequest(1);
        } else if (phase != MT_PHASE_THROW_IN && phase != MT_PHASE_CORNER && phase != MT_PHASE_GOAL &&
                   phase != MT_PHASE_GOAL_KICK && phase != MT_PHASE_OFFSIDE) {
            netHalt();
        }
    } else if (phase == MT_PHASE_IN_PLAY) {
        netResume();
    } else {
        netRumbleStop();
        if (phase != MT_PHASE_THROW_IN && phase != MT_PHASE_CORNER && phase != MT_PHASE_GOAL_KICK &&
            phase != MT_PHASE_OFFSIDE)
            netHalt();
    }
    mtPhaseSet(MT_LEVEL_PHASE, uint8_t(phase));
}

void netPhaseFrameStep()
{
    NetMatchSync &s = netMatch.sync;
    uint8_t phase = ownPhase();
    if (phase == MT_PHASE_IN_PLAY) {
        // The host's own step into play (the kick-off's tap, a taken
        // restart) is a phase change like any other: its follow-up ends
        // the halt, and the client, seeing the stop flag clear, follows.
        if (s.phaseChanged && netIsHostStation() && s.netPaused) {
            s.netPaused = 0;
            mtNetInputModeRequest(1);
        }
        return;
    }
    if (s.phaseChanged)
        phaseChangeStep(phase);
    if (s.syncFlags & 8)
        readyStep(phase, ownStep());
    else if (phase == MT_PHASE_PENALTY)
        s.netPaused = 1;
}

void netRestartReady()
{
    NetMatchSync &s = netMatch.sync;
    NetLayer &l = netLayer;
    if (netIsHostStation()) {
        if (netAllPeersReady()) {
            netRestartEvents();
        } else if (l.readyWanted && pendingKind() == NET_REQ_NONE && !fadeRunning() &&
                   (gameSettings.matchFrame & 0x15) == 0) {
            // Resent on the frames whose bits 0, 2 and 4 are all clear
            // (a mask, not a period: the kick-off's every-fifteenth-frame
            // resend is its own rule).
            netSendPeerList();
        }
        mtNetInputModeRequest(3);
        s.netPaused = 0;
        return;
    }
    s.netPaused = 0;
    if (!fadeRunning())
        mtNetInputModeRequest(3);
    // The host cleared this station's ready flag when it announced the
    // restart, and takes no controller report from a peer that is not
    // ready: the client says it is ready again, as at the kick-off, every
    // fifteenth frame until the host's peer list shows it marked.
    if (!netIsSelfReady() && l.readyWanted && gameSettings.matchFrame % NET_READY_EVERY == 0)
        netSendReady(1);
    if (netIsSelfReady()) {
        l.readyWanted = 0;
        if (netAllPeersReady())
            netRestartEvents();
    }
}

void netRestartEvents()
{
    int32_t own = netOwnId();
    if (netEventFlagTest(own, 10, 0)) {
        if (countdownBelowTenths(kReadyTenths) && !netEventFlagTest(own, 13, 0)) {
            netEventRaise(own, 13, 1);
            netLayer.event13Marked = 1;
        }
        if (netLayer.restartReleased)
            netEventRaise(own, 11, 0);
    }
    if (!netEventFlagTest(own, 10, 0))
        netEventRaise(own, 10, 0);
}

void netReadyEvent()
{
    int32_t own = netOwnId();
    if (netEventFlagTest(own, 8, 0) || fadeRunning() || netHalfwayCheck() != 0)
        return;
    if (netIsHostStation() && netLayer.peerMark[1] != 3 && netLayer.peerMark[1] != 5)
        return;
    netEventRaise(own, 8, 0);
}

int32_t netCountdownStart(int32_t phase)
{
    int32_t seconds;
    switch (phase) {
    case MT_PHASE_KICKOFF: seconds = 10; break;
    case MT_PHASE_FREE_KICK: seconds = 30; break;
    case MT_PHASE_THROW_IN:
    case MT_PHASE_SHOOTOUT:
    case MT_PHASE_GOAL_KICK:
    case MT_PHASE_PENALTY: seconds = 15; break;
    case MT_PHASE_CORNER: seconds = 20; break;
    default: return 0;
    }
    netMatch.sync.waitCounter = uint16_t(rate() * seconds);
    return seconds;
}

int32_t netHalfwayCheck()
{
    NetLayer &l = netLayer;
    uint8_t phase = ownPhase();
    if ((phase != MT_PHASE_FREE_KICK && phase != MT_PHASE_PENALTY) || (l.pause != 3 && l.pause != 4))
        return 0;
    if (countdownBelowTenths(kHalfwayTenths)) {
        l.pause = l.pause == 3 ? 1 : 0;
        if (g_netLayerHooks.halfwaySideClear)
            g_netLayerHooks.halfwaySideClear();
    }
    return 1;
}

int32_t netHostPhaseIsPause()
{
    uint8_t p = netMatch.sync.peerPhase;
    return p == MT_PHASE_PERIOD_END || p == MT_PHASE_HIGHLIGHTS;
}

int32_t netPhaseStepReady()
{
    uint8_t phase = mtPhaseGet(MT_LEVEL_PHASE), step = mtPhaseGet(MT_LEVEL_STEP);
    if ((phase == MT_PHASE_THROW_IN || phase == MT_PHASE_CORNER) && step != 9)
        return 0;
    if (phase == MT_PHASE_GOAL_KICK && step != 2)
        return 0;
    return phase != MT_PHASE_OFFSIDE;
}

int32_t netPhaseStepReady2() { return netPhaseStepReady(); }

// The mark is the match's pending phase: the client's frame step adopts it
// after its frame handler (through `netPhaseSet`) and the frame's sync
// clears it.  A goal, a corner and a foul reach the client only this way.
void netSetOwnPhaseMark(int32_t phase)
{
    if (!netIsHostStation() && phase != MT_PHASE_KICKOFF && phase != MT_PHASE_IN_PLAY)
        netMatch.sync.pendingPhase = uint8_t(phase);
}

int32_t netFollowHostPhase(int32_t phase)
{
    uint8_t p = ownPhase();
    bool restart = p == MT_PHASE_KICKOFF || (p >= MT_PHASE_FREE_KICK && p <= MT_PHASE_CORNER) ||
                   p == MT_PHASE_GOAL_KICK || p == MT_PHASE_PENALTY;
    return netMatch.sync.peerScene == 5 && restart && phase == MT_PHASE_IN_PLAY;
}
