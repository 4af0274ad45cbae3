// The network match frame: the per-phase network frame handler, the
// sixteen send slots of the input mode and the deferred job that resends one
// pending message every fourth frame until the peer has caught up.
#include <cstring>

#include "prg/match/ball/ball.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "prg/match/restart/restart_phases.h"
#include "prg/match/restart/setpiece.h"
#include "prg/match/core/steps.h"
#include "prg/match/services/svc_net.h"
#include "prg/match/restart/throwin.h"
#include "prg/motion/actor.h"

NetMatch netMatch;

// ---------------------------------------------------------------------------
// Input modes.

struct SlotFill {
    uint8_t mode;
    uint8_t host;      // 1 host table, 0 client table
    uint16_t slotMask; // bit k: slot k
    uint8_t sender;
};

// Filled in order: a later row overwrites an earlier one.
static const SlotFill s_slotFills[] = {
    {1, 1, 0x1111, NS_FRAME_STATE},     {1, 1, 0x0404, NS_LINEUP_CLOCK},
    {1, 1, 0x0040, NS_MATCH_STATUS},    {1, 1, 0x4000, NS_MATCH_BYTES},
    {1, 0, 0xFFFF, NS_MATCH_STATUS},
    {2, 1, 0x0101, NS_MATCH_STATUS},    {2, 0, 0x0101, NS_MATCH_STATUS},
    {3, 1, 0x1111, NS_FRAME_STATE_FOCUS}, {3, 1, 0x0404, NS_LINEUP_CLOCK},
    {3, 1, 0x0040, NS_MATCH_STATUS},    {3, 1, 0x4000, NS_MATCH_BYTES},
    {3, 0, 0x0101, NS_AIM_REPORT},      {3, 0, 0x0842, NS_MATCH_STATUS},
    {4, 1, 0x1111, NS_PK_STATE},        {4, 1, 0x0808, NS_LINEUP_CLOCK},
    {4, 1, 0x4444, NS_MATCH_STATUS},
    {4, 0, 0xFFFF, NS_MATCH_STATUS},    {4, 0, 0x4444, NS_PK_STATE_SHORT},
    {5, 1, 0x0101, NS_MATCH_STATUS},    {5, 0, 0x0101, NS_MATCH_STATUS},
};

void mtNetInputModeSet(uint8_t mode)
{
    if (mode < 1 || mode > 5)
        return;
    NetMatchSync &s = netMatch.sync;
    std::memset(s.slots, NS_NONE, sizeof s.slots);
    uint8_t host = mtNet.isHost() ? 1 : 0;
    if (host)
        mtNetActorTrackClear();
    for (const SlotFill &f : s_slotFills)
        if (f.mode == mode && f.host == host)
            for (int k = 0; k < NET_SLOTS; k++)
                if (f.slotMask & (1u << k))
                    s.slots[k] = f.sender;
    // The stamina goes out only when the mode is set outside the kick-off.
    if (mode == 2 && host && mtPhaseGet(MT_LEVEL_PHASE) != MT_PHASE_KICKOFF)
        s.slots[12] = NS_STAMINA;
}

void mtNetInputModeRequest(uint8_t mode)
{
    if (netMatch.sync.inputMode == mode)
        return;
    netMatch.sync.inputMode = mode;
    mtNetInputModeSet(mode);
}

// ---------------------------------------------------------------------------
// Phase frame handlers.

void mtPhaseFrameHandlerSelect(uint8_t phase)
{
    if (phase < MT_PHASE_COUNT)
        netMatch.sync.handlerPhase = phase;
}

// What the client runs in a phase besides the extrapolation head: the
// phase's own handler (null none), then the local player's input step.
enum : uint8_t { LP_NONE, LP_IN_PLAY, LP_SET_PIECE };

struct ClientPhase {
    uint8_t phase;
    MtPhaseFn handler;
    uint8_t local;
    uint8_t contact;
};

static const ClientPhase s_clientPhases[] = {
    {MT_PHASE_KICKOFF, mtPhaseKickoff, LP_NONE, 1},
    {MT_PHASE_IN_PLAY, nullptr, LP_IN_PLAY, 1},
    {MT_PHASE_FREE_KICK, mtPhaseFreeKick, LP_SET_PIECE, 1},
    {MT_PHASE_THROW_IN, mtPhaseThrowIn, LP_NONE, 1},
    {MT_PHASE_CORNER, mtPhaseCorner, LP_SET_PIECE, 1},
    {MT_PHASE_SHOOTOUT, nullptr, LP_NONE, 1},
    {MT_PHASE_GOAL_KICK, mtPhaseGoalKick, LP_SET_PIECE, 1},
    {MT_PHASE_OFFSIDE, mtPhaseOffside, LP_NONE, 0},
    {MT_PHASE_PENALTY, mtPhasePenaltyKick, LP_SET_PIECE, 1},
};

static void clientFrameHandler(uint8_t phase)
{
    if (phase == MT_PHASE_IDLE || phase == MT_PHASE_TRAINING)
        return;
    for (const ClientPhase &c : s_clientPhases) {
        if (c.phase != phase)
            continue;
        mtNetExtrapolationHead();
        if (c.handler)
            c.handler();
        else if (phase == MT_PHASE_SHOOTOUT)
            mtPhaseDispatch(MT_PHASE_SHOOTOUT);   // the shoot-out runs as on the host
        if (c.local == LP_IN_PLAY)
            mtNetLocalPlayerInPlay();
        else if (c.local == LP_SET_PIECE)
            mtNetLocalPlayerSetPiece();
        if (c.contact)
            mtNetContactEstimate();
        return;
    }
    mtPhaseDispatch(phase);
}

// ---------------------------------------------------------------------------
// Frame steps.

void mtNetPeerPhaseFlagsUpdate()
{
    NetMatchSync &s = netMatch.sync;
    if (s.peerPhase == mtPhaseGet(MT_LEVEL_PHASE)) {
        s.syncFlags |= 2;
        if (mtPhaseGet(MT_LEVEL_STEP) == s.peerStep)
            s.syncFlags |= 8;
        else
            s.syncFlags &= uint8_t(~8);
    } else {
        s.syncFlags &= uint8_t(~(2 | 8));
    }
}

void mtNetHostFrameStep()
{
    NetMatchSync &s = netMatch.sync;
    mtNetPeerPhaseFlagsUpdate();
    mtPhaseDispatch(s.handlerPhase);
    s.phaseChanged = mtPhaseGet(MT_LEVEL_PHASE) != s.localPhase;
}

void mtNetHostFrameSend()
{
    NetMatchSync &s = netMatch.sync;
    if (s.inputMode == 0)
        return;
    uint32_t f = gameSettings.matchFrame;
    mtNet.actorTrackUpdate();
    if (ballObject.prevState == 4)
        mtNetJobRequest(NS_BALL_SYNC, ND_ONE, 0);
    mtNetJobStep();
    mtNetSlotRun(s.slots[f & 15]);
}

void mtNetClientFrameStep()
{
    NetMatchSync &s = netMatch.sync;
    uint8_t p = mtPhaseGet(MT_LEVEL_PHASE);
    mtNetPeerPhaseFlagsUpdate();
    s.phaseChanged = p != s.localPhase;
    clientFrameHandler(s.handlerPhase);
    if (s.pendingPhase != 0) {
        mtNet.phaseAdopt(s.pendingPhase);
        s.phaseChanged = 1;
    }
    s.ballArrived = 0;
}

void mtNetClientFrameSend()
{
    if (netMatch.sync.inputMode == 0)
        return;
    mtNetSlotRun(netMatch.sync.slots[gameSettings.matchFrame % 16]);
    mtNetJobStep();
}

// ---------------------------------------------------------------------------
// The deferred job.  A request that the pending job would refuse, and a
// pending restart job that a snapshot request would replace, wait in a small
// queue and are requested again when the job ends: a restart carries the
// seed of the scene that follows and must reach the peer.

static bool restartJob(uint8_t job)
{
    return job >= NS_THROW_IN_RESTART && job <= NS_OFFSIDE_RESTART;
}

static void jobQueueDrop(int32_t i)
{
    NetMatchSync &s = netMatch.sync;
    for (int k = i; k < NET_JOB_QUEUE - 1; k++) {
        s.queue[k] = s.queue[k + 1];
        netMatch.queuedMsg[k] = netMatch.queuedMsg[k + 1];
    }
    s.queue[NET_JOB_QUEUE - 1] = NetJobEntry{};
    std::memset(&netMatch.queuedMsg[NET_JOB_QUEUE - 1], 0, sizeof(NetMsg));
    s.queueCount--;
}

// built: the message the job already sent, kept so that its seed and bytes
// go out again unchanged.
static void jobQueuePush(uint8_t job, uint8_t done, uint32_t priority, const NetMsg *built)
{
    NetMatchSync &s = netMatch.sync;
    if (s.queueCount >= NET_JOB_QUEUE) {
        // The oldest entry that is no restart goes (the oldest of all when
        // every entry is one).
        int victim = 0;
        while (victim < NET_JOB_QUEUE - 1 && restartJob(s.queue[victim].job))
            victim++;
        jobQueueDrop(victim);
    }
    int i = s.queueCount++;
    NetJobEntry &e = s.queue[i];
    e = NetJobEntry{};
    e.job = job;
    e.done = done;
    e.priority = priority;
    e.built = built ? 1 : 0;
    if (built)
        netMatch.queuedMsg[i] = *built;
}

static void jobStart(uint8_t job, uint8_t done, uint32_t priority)
{
    NetMatchSync &s = netMatch.sync;
    s.jobBuilt = 0;
    s.job = job;
    s.jobDone = done;
    s.jobPriority = priority;
    mtNetSlotRun(job);
}

int32_t mtNetJobRequest(uint8_t job, uint8_t done, uint32_t priority)
{
    NetMatchSync &s = netMatch.sync;
    if (s.job != NS_NONE && priority < s.jobPriority) {
        if (job != NS_BALL_SYNC)   // a ball sync is outdated by the next touch's
            jobQueuePush(job, done, priority, nullptr);
        return -1;
    }
    if (s.job != NS_NONE && restartJob(s.job))
        jobQueuePush(s.job, s.jobDone, s.jobPriority, s.jobBuilt ? &netMatch.buffer : nullptr);
    jobStart(job, done, priority);
    return 0;
}

// The next queued job, when the pending one has ended.
static void jobQueueResume()
{
    NetMatchSync &s = netMatch.sync;
    if (s.queueCount == 0)
        return;
    NetJobEntry e = s.queue[0];
    if (e.built) {
        netMatch.buffer = netMatch.queuedMsg[0];
        s.job = e.job;
        s.jobDone = e.done;
        s.jobPriority = e.priority;
        s.jobBuilt = 1;
        jobQueueDrop(0);
        mtNetSlotRun(e.job);
    } else {
        jobQueueDrop(0);
        jobStart(e.job, e.done, e.priority);
    }
}

static int32_t doneTest(uint8_t done)
{
    switch (done) {
    case ND_ONE: return 1;
    case ND_RESTART_ACKED: return mtNetRestartAcked();
    case ND_FOUL_ACKED: return mtNetFoulAcked();
    case ND_LAYER_DONE: return mtNet.layerJobDone(netMatch.sync.job);
    case ND_PEER_AT_PERIOD_END: return mtNetPeriodEndAcked();
    default: return 0;
    }
}

void mtNetJobStep()
{
    NetMatchSync &s = netMatch.sync;
    if (s.job == NS_NONE)
        return;
    if (doneTest(s.jobDone)) {
        s.job = NS_NONE;
        s.jobDone = ND_ONE;
        s.jobPriority = 0;
        s.jobBuilt = 0;
        jobQueueResume();
    } else if (gameSettings.matchFrame % 4 == 0) {
        mtNetSlotRun(s.job);
    }
}

int32_t mtNetRestartAcked()
{
    switch (netMatch.sync.localPhase) {
    case MT_PHASE_THROW_IN:
    case MT_PHASE_CORNER:
    case MT_PHASE_GOAL:
    case MT_PHASE_GOAL_KICK: return (netMatch.sync.syncFlags >> 1) & 1;
    case MT_PHASE_PERIOD_END:
    case MT_PHASE_HIGHLIGHTS: return 1;
    default: return 0;
    }
}

int32_t mtNetPeriodEndAcked()
{
    uint8_t p = netMatch.sync.peerPhase;
    return p == MT_PHASE_PERIOD_END || p == MT_PHASE_HIGHLIGHTS;
}

int32_t mtNetFoulAcked()
{
    const NetMatchSync &s = netMatch.sync;
    switch (s.localPhase) {
    case MT_PHASE_FREE_KICK:
    case MT_PHASE_FOUL: return s.peerPhase == MT_PHASE_FOUL || s.peerPhase == MT_PHASE_FREE_KICK;
    case MT_PHASE_OFFSIDE: return (s.syncFlags >> 1) & 1;
    default: return 0;
    }
}

// The host's restart announcement after a goal-line outcome: the throw-in,
// corner or goal kick it set.
void mtNetRestartAnnounce()
{
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_THROW_IN: mtNetJobRequest(NS_THROW_IN_RESTART, ND_RESTART_ACKED, 1); break;
    case MT_PHASE_CORNER: mtNetJobRequest(NS_CORNER_RESTART, ND_RESTART_ACKED, 1); break;
    case MT_PHASE_GOAL_KICK: mtNetJobRequest(NS_GOAL_KICK_RESTART, ND_RESTART_ACKED, 1); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Host tracking and the shared generators.

void mtNetActorTrackClear()
{
    for (NetActorTrack &t : netMatch.track)
        t.prevX = t.prevY = t.prevZ = 0.0f;
}

void mtNetActorTrackStore()
{
    for (int a = 0; a < MOT_ACTOR_COUNT; a++) {
        NetActorTrack &t = netMatch.track[a];
        const PlayerObject &p = motPlayers[a];
        const MotionInstance &mi = motInstances[a];
        t.dx = p.posX - t.prevX;
        t.dy = p.posY - t.prevY;
        t.dz = p.posZ - t.prevZ;
        t.prevX = p.posX;
        t.prevY = p.posY;
        t.prevZ = p.posZ;
        t.reverse = mi.time < t.prevTime && mi.time > t.prevTime - 2.0f * mi.rate;
        t.prevTime = mi.time;
    }
}

void mtNetSharedSeed(int32_t gen, uint16_t value)
{
    NetMatchSync &s = netMatch.sync;
    s.genState[gen & 1] = s.genBase[gen & 1] = value;
    s.genDraws[gen & 1] = 0;
}

// One step of a shared generator.  The first is a plain 16-bit linear
// congruential step; the second works in signed 32-bit arithmetic with an
// arithmetic shift, so that both stations wrap the same way.
static uint16_t sharedStep(int32_t g, uint16_t x)
{
    if (g == 0)
        return uint16_t((uint32_t(x) * 4999u + 12889u) & 0xFFFFu);
    int32_t prod = int32_t(uint32_t(x) * 2201423u);
    int32_t v = int32_t(12345u - uint32_t(prod));
    return uint16_t(uint32_t(v >> 8) & 0xFFFFu);
}

// Each draw counts itself; a generator standing on its base after earlier
// draws (re-based by a message) catches up by all of them at once.
uint16_t mtNetSharedDraw(int32_t gen)
{
    NetMatchSync &s = netMatch.sync;
    int g = gen & 1;
    s.genDraws[g] = int16_t(s.genDraws[g] + 1);
    int32_t steps = (s.genState[g] == s.genBase[g] && s.genDraws[g] > 0) ? s.genDraws[g] : 1;
    for (int32_t k = 0; k < steps; k++)
        s.genState[g] = sharedStep(g, s.genState[g]);
    return s.genState[g];
}

// ---------------------------------------------------------------------------
// The match tick's network entries.

void mtNetStatusSend() { mtNetSlotRun(NS_MATCH_STATUS); }

void mtNetDeferredJobRun() { mtNetJobStep(); }

void mtNetFrameSync()
{
    NetMatchSync &s = netMatch.sync;
    s.localScene = mtPhaseGet(MT_LEVEL_SCENE);
    s.localPhase = mtPhaseGet(MT_LEVEL_PHASE);
    s.localStep = mtPhaseGet(MT_LEVEL_STEP);
    s.pendingPhase = 0;
    if (s.waitCounter != 0)
        s.waitCounter--;
    s.syncFlags = uint8_t((s.syncFlags & ~5) | ((s.syncFlags >> 1) & 1) | ((s.syncFlags >> 1) & 4));
    mtNet.syncEchoCheck();
    uint16_t echo[2];
    uint32_t entry;
    float delay;
    mtNet.statusEcho(echo, &entry, &delay);
    if (2.0f * delay < float(gameSettings.frameRate + 6) && s.waitCounter != 0)
        s.waitCounter--;
    mtNet.sendStep();
}

void mtNetFrameStateReset()
{
    NetMatchSync &s = netMatch.sync;
    s.job = NS_NONE;
    s.jobDone = ND_ONE;
    s.jobPriority = 0;
    s.jobBuilt = 0;
    s.queueCount = 0;
    std::memset(s.queue, 0, sizeof s.queue);
    std::memset(&netMatch.buffer, 0, sizeof netMatch.buffer);
    std::memset(netMatch.queuedMsg, 0, sizeof netMatch.queuedMsg);
    s.pendingPhase = 0;
    s.phaseChanged = 0;
}
