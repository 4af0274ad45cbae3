// The runner's two-process network game (net_run.h).
#include "tools/match_runner/net_run.h"

#include <cmath>
#include <cstring>
#include <string>

#include "prg/match/core/match.h"
#include "prg/match/netplay/net_sync.h"
#include "tools/match_standin/net_log.h"

// Whether runnerNetStart has run; nothing in this file clears it again.
static bool        s_on;
static const char *s_logPath;
static float       s_maxBallError;
static float       s_maxInPlay;    // the same, in open play (a restart scene runs on its own)
// The statesApplied count at the last measurement, so a tick that applied no new frame state
// leaves both maxima alone.
static uint32_t    s_statesSeen;

bool runnerNetLoad(const char *mode, const char *logPath, FILE *err)
{
    bool host = !std::strcmp(mode, "host");
    if (!host && std::strcmp(mode, "client")) {
        std::fprintf(err, "match_runner: --net takes host or client\n");
        return false;
    }
    if (!logPath) {
        std::fprintf(err, "match_runner: --net needs --net-log FILE\n");
        return false;
    }
    // A host has nothing to read here: its log is written at the end, in runnerNetFinish.
    return host || netLogLoad(logPath, err);
}

void runnerNetStart(const char *mode, const char *logPath)
{
    bool host = !std::strcmp(mode, "host");
    netLogStart(host ? 1 : 0);
    s_on = true;
    // Only the pointer is kept, so the caller's string must stay valid until runnerNetFinish
    // writes to that path.
    s_logPath = logPath;
    s_maxBallError = s_maxInPlay = 0.0f;
    s_statesSeen = 0;
}

bool runnerNetOn() { return s_on; }

void runnerNetTick()
{
    netLogFrame();
    // Delivery comes before the network tick, so that a message logged for this frame is there
    // when the tick runs.
    if (!netLog.host)
        netLogDeliver();
    mtNetMatchTick();
    if (netLog.host || netMatch.sync.statesApplied == s_statesSeen)
        return;
    s_statesSeen = netMatch.sync.statesApplied;
    const NetClientBall &b = netMatch.ball;
    // Straight-line distance: errors of 3, 4 and 0 on the axes give 5.
    float e = std::sqrt(b.errX * b.errX + b.errY * b.errY + b.errZ * b.errZ);
    if (e > s_maxBallError)
        s_maxBallError = e;
    if (mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_IN_PLAY && e > s_maxInPlay)
        s_maxInPlay = e;
}

bool runnerNetFinish(FILE *out, FILE *err)
{
    for (const NetSeedNote &n : netLog.seeds)
        std::fprintf(out, "net seed: type %u seed %u draws %d %d %d %d\n", n.type, n.seed, n.draws[0], n.draws[1],
                     n.draws[2], n.draws[3]);
    for (const std::string &e : netLog.errors)
        std::fprintf(out, "%s\n", e.c_str());
    // Only the host can fail here, when its log cannot be written; the client merely reports.
    if (netLog.host) {
        std::fprintf(out, "net: host sent %zu messages\n", netLog.sent.size());
        return netLogWrite(s_logPath, err);
    }
    std::fprintf(out, "net: client took %zu of %zu messages, ball error at most %.1f, in play %.1f\n", netLog.next,
                 netLog.in.size(), static_cast<double>(s_maxBallError), static_cast<double>(s_maxInPlay));
    return true;
}
