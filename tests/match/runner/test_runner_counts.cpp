// The counts the runner's batches report and the check made of them: shots,
// shots on target and passes read from the match's event log, alike in
// --matches and --cpu-matches; and the range check, fed a made-up batch,
// passes a batch of football's own figures and fails one without injuries
// or with twenty shots a match, while one without cards is a recorded miss.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "prg/match/core/match.h"
#include "prg/match/record/stats.h"
#include "tests/match/runner_exec.h"
#include "tools/match_runner/cpu_match.h"
#include "tools/match_runner/event_counts.h"
#include "tools/match_runner/match_check.h"

namespace {

MatchEvent event(uint8_t team, uint8_t code, uint8_t eventClass)
{
    MatchEvent e{};
    e.team = team;
    e.code = code;
    e.eventClass = eventClass;
    return e;
}

}  // namespace

// A shot is any shot class, on target when raised to 18-21; a pass (ground
// 1, lofted 2, thrown 14) is completed when the next event keeps the ball
// with the same team (codes 0 and 1), never by the other team's event nor
// by a restart of his own team, and a pass that ends the log is not.
TEST(RunnerCounts, ShotsAndPassesComeFromTheEventLog)
{
    const MatchEvent log[] = {
        event(0, 0, 1),    // pass, team 0 keeps it: completed
        event(0, 1, 2),    // lofted pass in the area, intercepted next: not completed
        event(1, 8, 3),    // team 1 wins it and shoots: off target
        event(1, 0, 19),   // a shot on target (raised class)
        event(0, 6, 14),   // a throw by team 0, then team 0's restart code 19: not completed
        event(0, 19, 1),   // pass from the restart, kept (next code 0): completed
        event(0, 0, 21),   // shot on target
        event(1, 12, 13),  // a carry of team 1 (no pass, no shot)
        event(1, 0, 2),    // lofted pass, the log ends: not completed
    };
    EventCounts c = runnerEventCountsOf(log, sizeof log / sizeof log[0]);
    EXPECT_EQ(c.shots[0], 1);
    EXPECT_EQ(c.onTarget[0], 1);
    EXPECT_EQ(c.shots[1], 2);
    EXPECT_EQ(c.onTarget[1], 1);
    EXPECT_EQ(c.passes[0], 4);
    EXPECT_EQ(c.passesCompleted[0], 2);
    EXPECT_EQ(c.passes[1], 1);
    EXPECT_EQ(c.passesCompleted[1], 0);
}

// The computer stretches report the event log's counts, stretch by
// stretch, and some of their shots are on target (a count of their own once
// gave 0 of 33 on target beside 13 goals, and a scoring side 0 shots).
// Stretches are played until ten shots have come, at most a hundred (sixty
// gave nine and sixty-five ten once the keeper's approach took the run step
// and the team AI the players' own position codes and classes).
TEST(RunnerCounts, CpuMatchesCountShotsAndPassesAsTheEventLogDoes)
{
    uint32_t onTarget = 0, shots = 0, passes = 0;
    static CpuMatchReport report;
    uint32_t seed = 1;
    for (; seed <= 100 && shots < 10; seed++) {
        ASSERT_TRUE(runnerCpuMatchStart(seed, 60));
        runnerCpuMatchPlay(3600, &report, nullptr, nullptr);
        EventCounts c = runnerEventCounts();
        for (int side = 0; side < 2; side++) {
            EXPECT_EQ(report.shots[side], uint32_t(c.shots[side])) << seed;
            EXPECT_EQ(report.shotsOnTarget[side], uint32_t(c.onTarget[side])) << seed;
            EXPECT_EQ(report.passesTried[side], uint32_t(c.passes[side])) << seed;
            EXPECT_EQ(report.passesCompleted[side], uint32_t(c.passesCompleted[side])) << seed;
            EXPECT_LE(report.shotsOnTarget[side], report.shots[side]);
            EXPECT_LE(report.passesCompleted[side], report.passesTried[side]);
            onTarget += report.shotsOnTarget[side];
            shots += report.shots[side];
            passes += report.passesTried[side];
        }
    }
    EXPECT_GT(passes, 0u);
    EXPECT_GE(shots, 10u) << seed - 1 << " stretches";
    EXPECT_GT(onTarget, 0u) << shots << " shots";
}

namespace {

struct BatchRow {
    int shots[2] = {}, onTarget[2] = {}, passes[2] = {}, completed[2] = {};
};

// The counts of a --matches line: "shots a b, ..., on target a b, passes
// c/p c/p".
bool batchRowCounts(const std::string &line, BatchRow *r)
{
    size_t s = line.find(", shots "), t = line.find(", on target "), p = line.find(", passes ");
    return s != std::string::npos && t != std::string::npos && p != std::string::npos &&
           std::sscanf(line.c_str() + s, ", shots %d %d", &r->shots[0], &r->shots[1]) == 2 &&
           std::sscanf(line.c_str() + t, ", on target %d %d", &r->onTarget[0], &r->onTarget[1]) == 2 &&
           std::sscanf(line.c_str() + p, ", passes %d/%d %d/%d", &r->completed[0], &r->passes[0], &r->completed[1],
                       &r->passes[1]) == 4;
}

// The event log a single run lists with --events.
std::vector<MatchEvent> listedEvents(const std::string &out)
{
    std::vector<MatchEvent> events;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        unsigned idx, t, m, s, code, team, slot, cls;
        float x, z;
        if (std::sscanf(line.c_str(), "event %u: t %u m %u s %u code %u team %u slot %u x %f z %f class %u", &idx, &t,
                        &m, &s, &code, &team, &slot, &x, &z, &cls) == 10)
            events.push_back(event(uint8_t(team), uint8_t(code), uint8_t(cls)));
    }
    return events;
}

}  // namespace

// A batch's match counts its shots, shots on target and passes from the
// same log its single run lists: the one reading serves --matches as it
// serves --cpu-matches.
TEST(RunnerCounts, ABatchCountsTheEventLogItsSingleRunLists)
{
    std::string runner = runnerFastPath();
    for (int seed : {3, 8}) {
        int st = 0;
        std::string batch = runnerExec("--matches 1 --level 2 --seed " + std::to_string(seed), &st, runner);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << batch;
        BatchRow row;
        ASSERT_TRUE(batchRowCounts(batch, &row)) << batch;
        std::string single =
            runnerExec("--one-team --level 2 --events --seed " + std::to_string(seed), &st, runner);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
        std::vector<MatchEvent> events = listedEvents(single);
        ASSERT_FALSE(events.empty());
        EventCounts c = runnerEventCountsOf(events.data(), uint32_t(events.size()));
        for (int t = 0; t < 2; t++) {
            EXPECT_EQ(row.shots[t], c.shots[t]) << seed;
            EXPECT_EQ(row.onTarget[t], c.onTarget[t]) << seed;
            EXPECT_EQ(row.passes[t], c.passes[t]) << seed;
            EXPECT_EQ(row.completed[t], c.passesCompleted[t]) << seed;
        }
    }
}

namespace {

const uint32_t kRows = 200;

// Spreads `total` counts over the batch's rows, one to each side in turn.
void spread(std::vector<MatchTableRow> &rows, int total, const std::function<void(MatchTableRow &, int)> &add)
{
    for (int k = 0; k < total; k++)
        add(rows[size_t(k / 2) % rows.size()], k & 1);
}

// A batch with football's own figures (the middle of each range, per 90
// minutes scaled to `minutes` of ball in play a match of 55): it passes.
std::vector<MatchTableRow> footballBatch(double minutes)
{
    std::vector<MatchTableRow> rows(kRows);
    for (uint32_t i = 0; i < kRows; i++) {
        MatchTableRow &r = rows[i];
        r.seed = i + 1;
        r.phaseFrames[MT_PHASE_IN_PLAY] = uint32_t(minutes * 3600.0);
        r.possession[0] = r.possession[1] = 1000;
        r.keeperThrows[i & 1] = 1;
        r.restartsReady = r.refereePlaced = 5;
    }
    double scale = kRows * minutes / 55.0;
    spread(rows, int(2.85 * scale), [](MatchTableRow &r, int t) { r.goals[t]++; });
    spread(rows, int(24.5 * scale), [](MatchTableRow &r, int t) { r.shots[t]++; });
    spread(rows, int(8.5 * scale), [](MatchTableRow &r, int t) { r.onTarget[t]++; });
    spread(rows, int(5.75 * scale), [](MatchTableRow &r, int t) { r.saves[t]++; });
    spread(rows, int(24.0 * scale), [](MatchTableRow &r, int t) { r.fouls[t]++; });
    spread(rows, int(24.0 * scale * 0.17), [](MatchTableRow &r, int t) { r.cards[t]++; });
    spread(rows, int(0.3 * scale), [](MatchTableRow &r, int t) { r.restarts[t][4]++; });
    spread(rows, int(10.0 * scale), [](MatchTableRow &r, int t) { r.restarts[t][2]++; });
    spread(rows, int(42.0 * scale), [](MatchTableRow &r, int t) { r.restarts[t][1]++; });
    spread(rows, int(17.0 * scale), [](MatchTableRow &r, int t) { r.restarts[t][3]++; });
    spread(rows, int(4.25 * scale), [](MatchTableRow &r, int t) { r.restarts[t][5]++; });
    spread(rows, int(5.5 * kRows), [](MatchTableRow &r, int t) { r.subs[t]++; });
    spread(rows, int(1.0 * scale), [](MatchTableRow &r, int t) { r.injuries[t]++; });
    int passes = int(16.8 * minutes * kRows);
    spread(rows, passes, [](MatchTableRow &r, int t) { r.passes[t]++; });
    spread(rows, int(passes * 0.805), [](MatchTableRow &r, int t) { r.passesCompleted[t]++; });
    return rows;
}

bool check(const std::vector<MatchTableRow> &rows, uint8_t level, int fps, std::string *out)
{
    char *text = nullptr;
    size_t size = 0;
    FILE *f = open_memstream(&text, &size);
    MatchCheckSetting setting;
    setting.level = level;
    setting.fps = fps;
    std::vector<MatchTableRow> scaled = rows;
    for (MatchTableRow &r : scaled)
        r.phaseFrames[MT_PHASE_IN_PLAY] = r.phaseFrames[MT_PHASE_IN_PLAY] * uint32_t(fps) / 60u;
    bool ok = runnerMatchCheck(f, scaled.data(), uint32_t(scaled.size()), setting);
    std::fclose(f);
    *out = text ? text : "";
    std::free(text);
    return ok;
}

// The line of the named row.
std::string rowLine(const std::string &out, const char *name)
{
    size_t at = out.find(name);
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

}  // namespace

// The check at the levels and rates the test run checks (the default level
// at 60 Hz, level 4 at 50 Hz): football's figures pass; a batch without an
// injury, or with twenty shots a match, fails on that row, however the
// program's own misses are recorded.  A batch without a card passes with
// the row a recorded miss: the computer's cards come two to five a batch,
// so none at all is chance, not a broken card chain.
TEST(RunnerCounts, TheCheckFailsABatchWithoutInjuriesOrWithTwentyShots)
{
    struct Variant {
        const char *what, *row;
        std::function<void(MatchTableRow &)> change;
    };
    const Variant variants[] = {
        {"no injuries", "injuries per match", [](MatchTableRow &r) { r.injuries[0] = r.injuries[1] = 0; }},
        {"twenty shots a match", "shots per match", [](MatchTableRow &r) { r.shots[0] = r.shots[1] = 10; }},
    };
    // 5.3 minutes of ball in play is what the default match length gives
    // (5.3-5.4 measured): there a count as rare as the injuries has a floor
    // within three standard errors of 0.
    for (double minutes : {5.5, 5.3}) {
        for (auto [level, fps] : {std::pair<uint8_t, int>{2, 60}, {4, 50}}) {
            SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(fps) + " Hz, " +
                         std::to_string(minutes) + " minutes of play");
            std::string out;
            std::vector<MatchTableRow> rows = footballBatch(minutes);
            EXPECT_TRUE(check(rows, level, fps, &out)) << out;
            EXPECT_EQ(out.find("MISS"), std::string::npos) << out;
            for (const Variant &v : variants) {
                std::vector<MatchTableRow> changed = rows;
                for (MatchTableRow &r : changed)
                    v.change(r);
                EXPECT_FALSE(check(changed, level, fps, &out)) << v.what << "\n" << out;
                std::string line = rowLine(out, v.row);
                EXPECT_NE(line.find("MISS"), std::string::npos) << v.what << ": " << line;
                EXPECT_EQ(line.find("recorded"), std::string::npos) << v.what << ": " << line;
            }
            std::vector<MatchTableRow> cardless = rows;
            for (MatchTableRow &r : cardless)
                r.cards[0] = r.cards[1] = 0;
            EXPECT_TRUE(check(cardless, level, fps, &out)) << "no cards\n" << out;
            std::string line = rowLine(out, "cards per foul");
            EXPECT_NE(line.find("recorded"), std::string::npos) << "no cards: " << line;
        }
    }
}
