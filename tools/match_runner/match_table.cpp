#include "tools/match_runner/match_table.h"

#include <cmath>
#include <cstring>

#include "prg/match/match.h"
#include "prg/match/rules.h"
#include "prg/match/squad.h"
#include "prg/match/stand_states.h"
#include "prg/match/standin/setup.h"
#include "prg/match/standin/standin.h"
#include "prg/match/stats.h"
#include "prg/motion/actor.h"
#include "tools/match_runner/runner_setup.h"

const char *const kMatchTableKindNames[MT_TABLE_KINDS] = {"free kick", "throw-in", "corner", "goal kick",
                                                          "penalty",   "offside",  "kick-off"};
const uint8_t kMatchTableKindPhases[MT_TABLE_KINDS] = {MT_PHASE_FREE_KICK, MT_PHASE_THROW_IN, MT_PHASE_CORNER,
                                                       MT_PHASE_GOAL_KICK, MT_PHASE_PENALTY,  MT_PHASE_OFFSIDE,
                                                       255};

static int kindOfPhase(uint8_t phase)
{
    for (int k = 0; k < MT_TABLE_KINDS; k++)
        if (kMatchTableKindPhases[k] == phase)
            return k;
    return -1;
}

static int teamOf(uint8_t id) { return motPlayers[id >= 1 && id <= 22 ? id : 1].team & 1; }

// The restart is counted when its phase is entered, for the team of the
// player who takes it (the flagged player's team at an offside).
static void countEntry(MatchTableRow *row, uint8_t phase)
{
    if (phase == MT_PHASE_FOUL) {
        row->fouls[teamOf(matchState.foulOffenderId)] += 1;
        return;
    }
    int k = kindOfPhase(phase);
    if (k < 0)
        return;
    uint8_t who = matchState.kickerId;
    if (phase == MT_PHASE_FREE_KICK || phase == MT_PHASE_PENALTY)
        who = matchState.secondActorId;   // the fouled player's team (the flagged player's other side at offside)
    int team = teamOf(who);
    if (phase == MT_PHASE_FREE_KICK && matchState.pendingRestart == 4)
        return;   // the free kick after an offside is counted as the offside
    row->restarts[team][k] += 1;
}

bool runnerTableMatch(uint32_t seed, int fps, uint32_t frames, uint32_t stallFrames, MatchTableRow *row)
{
    *row = MatchTableRow{};
    row->seed = seed;
    RunnerSetup setup;
    setup.seed = seed;
    setup.fps = fps;
    setup.motions = 1;
    setup.fixture.team[1] = setup.fixture.team[0];
    if (!runnerSetup(setup))
        return false;
    mtStandPuppetsActing(1);
    matchState.actor0Active = 0;
    uint8_t last[3] = {255, 255, 255};
    uint32_t same = 0;
    uint32_t limit = frames ? frames : 400000;
    for (uint32_t frame = 1; frame <= limit; frame++) {
        uint32_t tickBefore = gameSettings.matchFrame;
        mtMatchTick();
        standinHudPoll();
        const uint8_t *now = mtPhaseStateGet();
        row->frames = frame;
        if (now[0] == MT_SCENE_MATCH && now[1] < 27) {
            row->phaseFrames[now[1]] += 1;
            row->restartFrames[now[1]] += gameSettings.matchFrame - tickBefore;
        }
        if (std::memcmp(now, last, 3) != 0) {
            // A restart counts once, when it begins (not when it resumes
            // after its replay or an injury stop).
            if (now[0] == MT_SCENE_MATCH && now[2] == 0 && (now[1] != last[1] || last[0] != MT_SCENE_MATCH))
                countEntry(row, now[1]);
            std::memcpy(last, now, 3);
            same = 0;
        } else if (++same > stallFrames && !(now[0] == MT_SCENE_MATCH && now[1] == MT_PHASE_IN_PLAY)) {
            row->stalled = 1;
            std::memcpy(row->stallPhase, now, 3);
            break;
        }
        if (now[0] == MT_SCENE_MATCH && !mtPhaseHandlerGet(now[1])) {
            row->stalled = 1;
            std::memcpy(row->stallPhase, now, 3);
            break;
        }
        if (gameSettings.matchEnded && !standinBreakContinue(nullptr))
            break;
    }
    for (int t = 0; t < 2; t++) {
        const int16_t *w = mtTeamStatRecord(t)->word;
        row->goals[t] = mtTeamScore(t, 0);
        row->shots[t] = w[6];
        row->cards[t] = w[13] + w[14];
    }
    for (int t = 0; t < 2; t++)
        row->restarts[t][MT_TABLE_KINDS - 1] = row->goals[t ^ 1];
    return true;
}

// Per quantity: each team's total, and whether they agree: the per-match
// differences' sum lies within three standard deviations of 0.
struct Agreement {
    double sum[2] = {0, 0};
    double d = 0, dd = 0;
    void add(int32_t a, int32_t b)
    {
        sum[0] += a;
        sum[1] += b;
        d += a - b;
        dd += double(a - b) * double(a - b);
    }
    bool agrees(uint32_t n) const
    {
        if (n < 2)
            return true;
        double mean = d / n;
        double var = (dd - n * mean * mean) / (n - 1);
        return std::fabs(d) <= 3.0 * std::sqrt(var * n) + 1e-9;
    }
};

static void rowPrint(FILE *out, uint32_t k, const MatchTableRow &r)
{
    if (r.stalled) {
        std::fprintf(out, "match %u seed %u: stall at frame %u (scene %u phase %u step %u)\n", k, r.seed, r.frames,
                     r.stallPhase[0], r.stallPhase[1], r.stallPhase[2]);
        return;
    }
    std::fprintf(out, "match %u seed %u: %d-%d fouls %d %d cards %d %d", k, r.seed, r.goals[0], r.goals[1], r.fouls[0],
                 r.fouls[1], r.cards[0], r.cards[1]);
    for (int i = 0; i < MT_TABLE_KINDS; i++)
        std::fprintf(out, ", %s %d %d", kMatchTableKindNames[i], r.restarts[0][i], r.restarts[1][i]);
    std::fprintf(out, ", shots %d %d, frames %u\n", r.shots[0], r.shots[1], r.frames);
}

int runnerMatchTable(FILE *out, uint32_t seed, uint32_t n, int fps, uint32_t frames, uint32_t stallFrames)
{
    std::fprintf(out, "match_runner matches %u from seed %u fps %d, one team on both sides\n", n, seed, fps);
    const int GOALS = 0, FOULS = 1, CARDS = 2, SHOTS = 3, KINDS = 4;
    Agreement agree[KINDS + MT_TABLE_KINDS];
    uint32_t stalls = 0, played = 0;
    uint64_t totalFrames = 0;
    for (uint32_t k = 0; k < n; k++) {
        static MatchTableRow r;
        if (!runnerTableMatch(seed + k, fps, frames, stallFrames, &r))
            return 1;
        rowPrint(out, k, r);
        if (r.stalled) {
            stalls++;
            continue;
        }
        played++;
        totalFrames += r.frames;
        agree[GOALS].add(r.goals[0], r.goals[1]);
        agree[FOULS].add(r.fouls[0], r.fouls[1]);
        agree[CARDS].add(r.cards[0], r.cards[1]);
        agree[SHOTS].add(r.shots[0], r.shots[1]);
        for (int i = 0; i < MT_TABLE_KINDS; i++)
            agree[KINDS + i].add(r.restarts[0][i], r.restarts[1][i]);
    }
    static const char *const names[KINDS] = {"goals", "fouls", "cards", "shots"};
    std::fprintf(out, "totals over %u matches (%u stalled), frames %llu:\n", played, stalls,
                 static_cast<unsigned long long>(totalFrames));
    for (int i = 0; i < KINDS + MT_TABLE_KINDS; i++) {
        const char *name = i < KINDS ? names[i] : kMatchTableKindNames[i - KINDS];
        std::fprintf(out, "  %-10s side 0 %6.0f side 1 %6.0f %s\n", name, agree[i].sum[0], agree[i].sum[1],
                     agree[i].agrees(played) ? "agree" : "DIFFER (beyond 3 sd)");
    }
    std::fprintf(out, "note: one team plays on both sides, so each side's totals estimate the same thing; "
                      "\"agree\" means the sides differ by at most three standard deviations of the per-match "
                      "difference\n");
    return stalls ? 3 : 0;
}
