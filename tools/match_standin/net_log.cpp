// The recording network stand-in (net_log.h).
#include "tools/match_standin/net_log.h"

#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "plat/plat_sys.h"
#include "prg/data/team_sheet.h"
#include "prg/match/services/ball_svc.h"
#include "prg/match/core/match.h"
#include "prg/match/record/match_random.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"

// The log's clock: the frames this machine has played since the game
// started, in 60 Hz units.  Not the match frame: the restarts fast-forward
// the match frame while they wait for the players to take their places,
// each machine by as much as its own wait lasts (a client waits for the
// host's thrower), so a client on the match frame would take the host's
// messages long before the host sent them.
static uint32_t frame60()
{
    uint32_t rate = gameSettings.frameRate ? gameSettings.frameRate : 60;
    return netLog.frames * 60u / rate;
}

void netLogFrame() { netLog.frames += 1; }

static int32_t restartIndex(uint16_t type)
{
    switch (type) {
    case NET_MSG_GOAL_DEMO: return 0;
    case NET_MSG_RESTART: return 1;
    case NET_MSG_FOUL_RESTART: return 2;
    default: return -1;
    }
}

// The seed a restart message carries for the match channel (type 16: the
// first shared generator's), and the first match draws after it.
static void seedNote(const NetMsg &m)
{
    NetSeedNote n = {};
    n.type = m.type;
    if (m.type == NET_MSG_RESTART)
        n.seed = uint32_t(m.f[43]);
    else if (m.type == NET_MSG_FOUL_RESTART)
        n.seed = uint32_t(m.f[6]);
    else
        n.seed = netMatch.sync.genBase[0];
    if (m.type != NET_MSG_GOAL_DEMO) {
        uint32_t keep = mtRandomSeedGet();
        for (int32_t &d : n.draws)
            d = mtRandom(1000);
        mtRandomSeedSet(keep);
    }
    netLog.seeds.push_back(n);
}

static bool sameMsg(const NetMsg &a, const NetMsg &b)
{
    return a.type == b.type && a.count == b.count && std::memcmp(a.f, b.f, sizeof(int32_t) * a.count) == 0;
}

// A restart message seen for the first time (a resend repeats the last).
static bool restartIsNew(const NetMsg &m)
{
    int32_t i = restartIndex(m.type);
    if (i < 0 || sameMsg(netLog.lastRestart[i], m))
        return false;
    netLog.lastRestart[i] = m;
    return true;
}

// ---------------------------------------------------------------------------
// The service.

static int32_t logActive() { return 1; }
static int32_t logHost() { return netLog.host; }
static void    logOverlay(int32_t) {}
static uint8_t logNode() { return netLog.host ? 1 : 2; }
static uint32_t logTime()
{
    uint32_t rate = gameSettings.frameRate ? gameSettings.frameRate : 60;
    return gameSettings.matchFrame * 1000u / rate;
}
static void logAdopt(uint8_t phase) { mtPhaseSet(MT_LEVEL_PHASE, phase); }
static void logLayerJob(uint8_t) {}
static void logEcho(uint16_t echo[2], uint32_t *entry, float *delay)
{
    echo[0] = echo[1] = 0;
    *entry = 0;
    *delay = 0.0f;
}
static void logNone() {}
// The logged client plays the host's messages back as they come: it is
// ready whenever the host asks.
static int32_t logReady() { return 1; }

// The layer's follow-up of the phase: play runs in mode 1, a set piece in
// mode 3, a shoot-out kick in mode 4, every stoppage in mode 2.
//
// Without a transport the host hears no status: it takes the client as
// following it one frame behind (the scene, phase and step it published last
// frame), so that the restart jobs end once the client would have entered
// the restart.
static void logExchange()
{
    NetMatchSync &s = netMatch.sync;
    if (netLog.host) {
        s.peerScene = s.localScene;
        s.peerPhase = s.localPhase;
        s.peerStep = s.localStep;
    }
    uint8_t mode;
    switch (mtPhaseGet(MT_LEVEL_PHASE)) {
    case MT_PHASE_IN_PLAY: mode = 1; break;
    case MT_PHASE_FREE_KICK: case MT_PHASE_THROW_IN: case MT_PHASE_CORNER: case MT_PHASE_GOAL_KICK:
    case MT_PHASE_PENALTY: mode = 3; break;
    case MT_PHASE_SHOOTOUT: mode = 4; break;
    default: mode = 2; break;
    }
    mtNetInputModeRequest(mode);
}

static void logSend(uint16_t to, uint8_t flags, const NetMsg *msg)
{
    NetLogEntry e;
    e.frame60 = frame60();
    e.to = to;
    e.flags = flags;
    e.line = 0;
    e.msg = *msg;
    netLog.sent.push_back(e);
    if (netLog.host && restartIsNew(*msg))
        seedNote(*msg);
}

static float logPace()
{
    if (netLog.host || netLog.hostFps == 0)
        return 1.0f;
    return float(gameSettings.frameRate) / float(netLog.hostFps);
}

// The layer's send step: a client's pad report carries the action word its
// player chose to the host once, then the word is free for the next choice.
static void logSendStep()
{
    NetLocal &l = netMatch.local;
    if (netLog.host || l.padWord == 0)
        return;
    NetMsg m{};
    m.type = NET_MSG_PAD_REPORT;
    m.count = 2;
    m.f[0] = logNode();
    m.f[1] = l.padWord;
    logSend(NET_PEER_HOST, 0, &m);
    l.padWord = 0;
}

// A set-piece taker keeps his own input; the layer's other calls do nothing.
static int32_t logButtons(PlayerObject *) { return logActive() ? 1 : 0; }

static const MtNetService s_netLog = {
    logActive, logHost, logExchange, logOverlay, logSend,       logNode,
    logTime,   logAdopt, mtNetActorTrackStore, logLayerJob, logEcho, logNone, logSendStep, logReady,
    nullptr,   nullptr,  nullptr,              nullptr,     nullptr, logButtons, nullptr, nullptr, nullptr,
    nullptr,   nullptr,  nullptr,
};

void netLogStart(int32_t host)
{
    netLog.host = host;
    netLog.sent.clear();
    netLog.seeds.clear();
    netLog.next = 0;
    netLog.frames = 0;
    std::memset(netLog.lastRestart, 0, sizeof netLog.lastRestart);
    mtNetServiceSet(&s_netLog);
    MtBallService ball = mtBallSvc;
    ball.netPaceFactor = logPace;
    mtBallServiceSet(&ball);
    netMatch = NetMatch{};
    mtNetFrameReset();
}

void netLogStop()
{
    mtNetServiceSet(nullptr);
    MtBallService ball = mtBallSvc;
    ball.netPaceFactor = nullptr;
    mtBallServiceSet(&ball);
}

// ---------------------------------------------------------------------------
// Writing and reading.

// Appends printf-style text to *out.
static void appendf(std::string *out, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
static void appendf(std::string *out, const char *fmt, ...)
{
    char buf[64];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n > 0)
        out->append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
}

bool netLogWrite(const char *path, FILE *err)
{
    std::string text;
    appendf(&text, "netlog 1 fps %u\n", unsigned(gameSettings.frameRate));
    for (const NetLogEntry &e : netLog.sent) {
        appendf(&text, "%u %u %u %u %u", e.frame60, e.msg.type, e.to, e.flags, e.msg.count);
        for (int i = 0; i < e.msg.count; i++)
            appendf(&text, " %d", e.msg.f[i]);
        text += '\n';
    }
    // Through a new temporary file and a rename: whatever sits under the
    // name (a pipe, a device) is replaced, never waited on or written into.
    if (!platWriteFileAtomic(path, text.data(), text.size())) {
        std::fprintf(err, "net log %s: cannot write: %s\n", path, platFileErrorText(errno));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Arriving messages: the handlers' part that the match does not own.

static bool idOk(int32_t v) { return (v >= 0 && v < MOT_ACTOR_COUNT) || v == MT_NO_ACTOR; }

static int32_t handleStatus(const NetMsg &m)
{
    const int32_t *f = m.f;
    if (f[0] < 1 || f[0] > 2 || f[2] < 0 || f[2] > 5 || f[3] < 0 || f[3] >= MT_PHASE_COUNT || f[4] < 0 || f[4] > 255)
        return 1;
    NetMatchSync &s = netMatch.sync;
    uint8_t before = s.peerPhase;
    s.peerScene = uint8_t(f[2]);
    s.peerPhase = uint8_t(f[3]);
    s.peerStep = uint8_t(f[4]);
    s.peerFlags = uint8_t(f[7] & 0xFF);
    if (netLog.host || mtPhaseGet(MT_LEVEL_SCENE) != MT_SCENE_MATCH || s.peerScene != MT_SCENE_MATCH)
        return 0;
    // Only a change of the host's phase is adopted: a client whose own
    // handler has already moved on is not sent back.
    if (s.peerPhase != before && s.peerPhase != mtPhaseGet(MT_LEVEL_PHASE)) {
        if (s.peerPhase == MT_PHASE_KICKOFF)
            mtNet.phaseAdopt(MT_PHASE_KICKOFF);   // at once: a pending phase of 0 means none
        else
            s.pendingPhase = s.peerPhase;
    }
    return 0;
}

// Restart messages: ids checked, then the seeds both machines draw from.
static int32_t handleRestart(const NetMsg &m)
{
    const int32_t *f = m.f;
    switch (m.type) {
    case NET_MSG_RESTART:
        for (int i = 3; i < 8; i++)
            if (!idOk(f[i]))
                return 1;
        if (f[42] < 0 || f[42] >= 0xEFFF || f[43] != int32_t(uint16_t(~uint16_t(f[42]))))
            return 1;
        if (!restartIsNew(m))
            return 0;
        mtNetSharedSeed(0, uint16_t(f[43]));
        mtNetSharedSeed(1, uint16_t(f[42]));
        mtRandomSeedSet(uint32_t(f[43]));
        break;
    case NET_MSG_FOUL_RESTART:
        if (!idOk(f[2]) || !idOk(f[3]) || f[6] < 0 || f[6] > 0xFFFF || f[7] != int32_t(uint16_t(~uint16_t(f[6]))))
            return 1;
        if (!restartIsNew(m))
            return 0;
        mtNetSharedSeed(0, uint16_t(f[6]));
        mtNetSharedSeed(1, uint16_t(f[7]));
        mtRandomSeedSet(uint32_t(f[6]));
        break;
    default:   // goal demo
        if (!idOk(f[3]) || f[8] < 0 || f[8] > 0xFFFF)
            return 1;
        if (!restartIsNew(m))
            return 0;
        mtNetSharedSeed(0, uint16_t(f[8]));
        break;
    }
    seedNote(m);
    return 0;
}

// The match bytes, written back to the same fields.
static int32_t handleMatchBytes(const NetMsg &m)
{
    const int32_t *f = m.f;
    for (int i = 0; i < 18; i++)
        if (f[i] < 0 || f[i] > 255)
            return 1;
    if (f[2] > 2 || f[3] > 2 || !idOk(f[13]) || !idOk(f[14]) || !idOk(f[15]) || !idOk(f[16]) || !idOk(f[17]))
        return 1;
    if (netMatch.sync.netPaused)
        return 0;
    matchState.sideDefending[0] = uint8_t(f[0]);
    matchState.sideDefending[1] = uint8_t(f[1]);
    g_teamTactics[0].activeSlot = uint8_t(f[2]);
    g_teamTactics[1].activeSlot = uint8_t(f[3]);
    matchState.teamHold[0] = uint8_t(f[4]);
    matchState.teamHold[1] = uint8_t(f[5]);
    matchState.pressMode[0] = uint8_t(f[6]);
    matchState.pressMode[1] = uint8_t(f[7]);
    mtBallSvc.cameraCueSet(uint8_t(f[8]));
    matchState.advantagePlayed = uint8_t(f[9]);
    matchState.advantageShow = uint8_t(f[10]);
    matchState.kickOrigin = uint8_t(f[11]);
    matchState.keeperHoldsBall = uint8_t(f[12]);
    matchState.kickerId = uint8_t(f[13]);
    matchState.secondActorId = uint8_t(f[14]);
    for (int i = 0; i < 3; i++)
        matchState.lastTouchers[i] = uint8_t(f[15 + i]);
    return 0;
}

// Messages whose application is the network layer's: their ids are checked
// so that a damaged one is reported.
static int32_t checkIds(const NetMsg &m)
{
    int32_t bad = 0;
    if (m.type == NET_MSG_LINEUP_CLOCK) {
        for (int i = 0; i < 8; i++)
            bad += !idOk(m.f[i]);
        for (int i = 77; i < 86; i++)
            bad += !idOk(m.f[i]);
    } else if (m.type == NET_MSG_OFFSIDE_RESTART) {
        bad += !idOk(m.f[1]) + !idOk(m.f[3]) + !idOk(m.f[7]) + !idOk(m.f[8]);
    }
    return bad;
}

void netLogHandle(const NetLogEntry &e)
{
    const NetMsg &m = e.msg;
    int32_t expect = mtNetMsgFieldCount(m.type, netLog.host);
    char what[96];
    if (expect == 0) {
        std::snprintf(what, sizeof what, "type %d is not taken by the %s", int(m.type),
                      netLog.host ? "host" : "client");
        netLogNoteError(e.line, what);
        return;
    }
    if (m.count != expect) {
        std::snprintf(what, sizeof what, "type %d: %d fields, expected %d", int(m.type), int(m.count), int(expect));
        netLogNoteError(e.line, what);
        return;
    }
    int32_t dropped = 0;
    switch (m.type) {
    case NET_MSG_FRAME_STATE: dropped = mtNetApplyFrameState(&m); break;
    case NET_MSG_FRAME_STATE_FOCUS: dropped = netLog.host ? 0 : mtNetApplyFrameStateFocus(&m); break;
    case NET_MSG_PK_STATE: dropped = netLog.host ? mtNetApplyPkStateHost(&m) : mtNetApplyPkState(&m); break;
    case NET_MSG_STAMINA: dropped = mtNetApplyStamina(&m); break;
    case NET_MSG_BALL_SYNC: dropped = mtNetApplyBallBlock(m.f + 1, uint32_t(m.f[0])); break;
    case NET_MSG_MATCH_STATUS: dropped = handleStatus(m); break;
    case NET_MSG_RESTART:
    case NET_MSG_FOUL_RESTART:
    case NET_MSG_GOAL_DEMO: dropped = handleRestart(m); break;
    case NET_MSG_MATCH_BYTES: dropped = handleMatchBytes(m); break;
    case NET_MSG_PAD_REPORT: dropped = mtNetApplyActionWord(&m); break;
    default: dropped = checkIds(m); break;
    }
    if (dropped > 0) {
        std::snprintf(what, sizeof what, "type %d: %d values out of range dropped", int(m.type), int(dropped));
        netLogNoteError(e.line, what);
    }
}

void netLogDeliver()
{
    uint32_t now = frame60();
    while (netLog.next < netLog.in.size() && netLog.in[netLog.next].frame60 <= now) {
        const NetLogEntry &e = netLog.in[netLog.next++];
        bool forMe = netLog.host ? e.to == NET_PEER_HOST : e.to != NET_PEER_HOST;
        if (forMe)
            netLogHandle(e);
    }
}
