// The headless match runner: same seed, same output; another seed, another hash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/match/runner_exec.h"
#include "tools/match_runner/runner_cache_file.h"
#include "tools/match_runner/runner_setup.h"
#include "tools/mkdata/motion/gen_motion_content.h"

static std::string runRunner(const std::string &args, int *status) { return runnerExec(args, status); }

static std::string finalHash(const std::string &out)
{
    size_t at = out.rfind("hash: ");
    return at == std::string::npos ? std::string() : out.substr(at + 6, 16);
}

TEST(MatchRunner, SameSeedSameOutputOtherSeedOtherHash)
{
    int st7a = 0, st7b = 0, st8 = 0;
    std::string a = runRunner("--seed 7 --max-frames 600 --hash-every 200", &st7a);
    std::string b = runRunner("--seed 7 --max-frames 600 --hash-every 200", &st7b);
    std::string c = runRunner("--seed 8 --max-frames 600 --hash-every 200", &st8);
    ASSERT_EQ(st7a, 0) << a;
    ASSERT_EQ(st8, 0) << c;
    EXPECT_EQ(a, b);
    ASSERT_EQ(finalHash(a).size(), 16u) << a;
    EXPECT_NE(finalHash(a), finalHash(c));

    // The scenes before play lead to the kick-off phase in the trace.
    EXPECT_NE(a.find("frame 22: scene 5 phase 0 step 0"), std::string::npos) << a;
    EXPECT_NE(a.find("hash frame 400: "), std::string::npos) << a;
}

TEST(MatchRunner, FastPlayRunsTwoTicksPerFrame)
{
    int st = 0;
    std::string out = runRunner("--seed 1 --max-frames 100 --fast", &st);
    ASSERT_EQ(st, 0) << out;
    // Twenty-one frames of scenes before play; in the next the load scene
    // hands over to scene 5, which takes the second tick; then two ticks a
    // frame.
    EXPECT_NE(out.find("match frame 179,"), std::string::npos) << out;
}

TEST(MatchRunner, RejectsBadArguments)
{
    int st = 0;
    runRunner("--fps 30", &st);
    EXPECT_NE(st, 0);
    runRunner("--seed", &st);
    EXPECT_NE(st, 0);
    runRunner("--max-frames 12x", &st);
    EXPECT_NE(st, 0);
    runRunner("--golden --silver", &st);
    EXPECT_NE(st, 0);
    runRunner("--length 10", &st);
    EXPECT_NE(st, 0);
    runRunner("--match-type 14", &st);
    EXPECT_NE(st, 0);
}

TEST(MatchRunner, ScenesBeforePlayAtBothFrameRates)
{
    // The same scene trace at 60 and 50 Hz: intro, the set-up after its
    // fade-out, period start, the load steps (bank 4 given the kick-off's
    // set, then the loads and the models), then the kick-off phase.
    const char *trace =
        "trace:\n"
        "  frame 1: scene 1 phase 0 step 0\n"
        "  frame 17: scene 2 phase 0 step 0\n"
        "  frame 18: scene 3 phase 0 step 0\n"
        "  frame 19: scene 3 phase 1 step 0\n"
        "  frame 20: scene 3 phase 3 step 0\n"
        "  frame 21: scene 3 phase 4 step 0\n"
        "  frame 22: scene 5 phase 0 step 0\n";
    struct Case {
        const char *args;
        const char *clock;
    } cases[] = {
        {"--fps 60 --max-frames 40", "period 0, frames left 9000 of 9000, added 120, roll divisor 160\n"},
        {"--fps 50 --max-frames 40 --length 1 --extra-time --shootout --silver",
         "period 0, frames left 15000 of 15000, added 100, roll divisor 120\n"},
    };
    for (const Case &c : cases) {
        int st = 0, st2 = 0;
        std::string out = runRunner(c.args, &st);
        std::string again = runRunner(c.args, &st2);
        ASSERT_EQ(st, 0) << out;
        EXPECT_EQ(out, again);
        EXPECT_NE(out.find(trace), std::string::npos) << out;
        EXPECT_NE(out.find(c.clock), std::string::npos) << out;
        // Both sides are bound to their records and have stamina.
        EXPECT_EQ(out.find("stamina 0 "), std::string::npos) << out;
        EXPECT_NE(out.find("player 12: team 1 slot "), std::string::npos) << out;
    }
    int st = 0;
    std::string fixture = runRunner("--max-frames 1 --extra-time --golden --match-type 13", &st);
    EXPECT_NE(fixture.find("fixture: length 0 extra time 1 shoot-out 0 goal rule 1 match type 13"), std::string::npos)
        << fixture;
}

// A roll at speed 20000 under the runner's own set-up comes to rest at 60
// and at 50 Hz (the sanitiser build stops on undefined behaviour).
TEST(MatchRunner, RollComesToRestAtBothRates)
{
    for (const char *fps : {"60", "50"}) {
        SCOPED_TRACE(fps);
        int st = 0;
        std::string out = runRunner(std::string("--roll 20000 --max-frames 3000 --fps ") + fps, &st);
        ASSERT_EQ(st, 0) << out;
        EXPECT_NE(out.find("roll: rest at frame "), std::string::npos) << out;
        EXPECT_EQ(out.find("speed -"), std::string::npos) << out;
    }
}

namespace {

struct PeriodLine {
    int period = -1, kickoff = 0, whistle = 0, rule = 0, regular = 0, announced = -1, played = -2, next = -1;
};

std::vector<PeriodLine> periodLines(const std::string &out)
{
    std::vector<PeriodLine> lines;
    size_t at = 0;
    while ((at = out.find("\nperiod ", at)) != std::string::npos) {
        at += 1;
        PeriodLine p;
        if (std::sscanf(out.c_str() + at,
                        "period %d: kick-off frame %d, whistle frame %d rule %d, regular %d, added announced %d "
                        "played %d, next %d",
                        &p.period, &p.kickoff, &p.whistle, &p.rule, &p.regular, &p.announced, &p.played,
                        &p.next) == 8)
            lines.push_back(p);
    }
    return lines;
}

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

TEST(MatchRunner, WholeIdleMatchAtBothRatesAndLengths)
{
    struct Case {
        const char *args;
        int regular;
    } cases[] = {
        // The idle match leaves the referee out (with him on the pitch the
        // untouched ball's course changed and a half ended on the throw-in
        // rule) and injuries off.  Seeds chosen again when the match
        // set-up took the game's default options (seeds 23, 7, 2 and 6
        // before): each reaches both whistles near halfway at 0-0.
        {"--seed 1 --idle --no-referee --no-injuries", 9000},
        {"--seed 2 --fps 50 --idle --no-referee --no-injuries", 7500},
        {"--seed 7 --length 1 --idle --no-referee --no-injuries", 18000},
        {"--seed 2 --length 1 --fps 50 --idle --no-referee --no-injuries", 15000},
    };
    for (const Case &c : cases) {
        int st = 0, st2 = 0;
        // The repeat plays in the optimised runner when there is one: the
        // same output from both builds.
        std::string out = runRunner(c.args, &st);
        std::string again = runnerExec(c.args, &st2, runnerFastPath());
        ASSERT_EQ(exitCode(st), 0) << out;
        EXPECT_EQ(out, again) << c.args;
        // Scenes 1-3 before each half, the kick-off, play and the whistle.
        for (const char *s : {"scene 1 phase 0", "scene 2 phase 0", "scene 3 phase 4", "scene 5 phase 0 step 7",
                              "scene 5 phase 1", "scene 5 phase 10"})
            EXPECT_NE(out.find(s), std::string::npos) << c.args << ": " << s;
        std::vector<PeriodLine> periods = periodLines(out);
        ASSERT_EQ(periods.size(), 2u) << out;
        for (int i = 0; i < 2; i++) {
            const PeriodLine &p = periods[i];
            EXPECT_EQ(p.period, i);
            EXPECT_EQ(p.regular, c.regular);
            // Exactly the added time announced is played; the whistle comes
            // with the ball near halfway the moment the time is up.
            EXPECT_GT(p.announced, 0) << c.args;
            EXPECT_EQ(p.played, p.announced) << c.args;
            EXPECT_EQ(p.rule, 9) << c.args;
            EXPECT_EQ(p.next, i == 0 ? 5 : 3) << c.args;
        }
        EXPECT_GT(periods[1].kickoff, periods[0].whistle);
        EXPECT_NE(out.find("result: "), std::string::npos);
        EXPECT_NE(out.find(" 0 - 0 "), std::string::npos) << out;
    }
}

TEST(MatchRunner, StopsOnAPhaseAndReportsStalls)
{
    int st = 0;
    std::string out = runRunner("--seed 2 --stop-on-phase 1", &st);
    EXPECT_EQ(exitCode(st), 0) << out;
    EXPECT_NE(out.find("stopped in phase 1 at frame "), std::string::npos) << out;
    EXPECT_EQ(out.find("scene 5 phase 10"), std::string::npos);

    // The kick-off waits 1.5 s for its taker: too long for 50 frames.
    out = runRunner("--seed 2 --stall-frames 50", &st);
    EXPECT_EQ(exitCode(st), 3) << out;
    EXPECT_NE(out.find("stall: no change at frame "), std::string::npos) << out;

    // A level match with a shoot-out goes on to phase 8 and its kicks.
    out = runRunner("--seed 2 --shootout --idle", &st);
    EXPECT_EQ(exitCode(st), 0) << out;
    // (Its set-up step runs in the frame the phase begins.)
    EXPECT_NE(out.find("scene 5 phase 8 step 1"), std::string::npos) << out;
    EXPECT_NE(out.find("shoot-out goals: "), std::string::npos) << out;

    runRunner("--stop-on-phase 27", &st);
    EXPECT_EQ(exitCode(st), 2);
    runRunner("--stall-frames 0", &st);
    EXPECT_EQ(exitCode(st), 2);
}

// scripts/test.sh also builds the runner without sanitizers and with the
// optimiser (TL_RELEASE_BINARY_DIR): both builds must play the same match.
TEST(MatchRunner, ReleaseBuildPlaysTheSameMatch)
{
    std::string release = runnerReleasePath();
    if (release.empty())
        GTEST_SKIP() << "TL_RELEASE_BINARY_DIR is not set";
    for (const char *seed : {"21", "22", "23"}) {
        std::string args = std::string("--seed ") + seed + " --hash-every 3000 --idle";
        int st = 0, stRel = 0;
        std::string mine = runRunner(args, &st);
        std::string theirs = runnerExec(args, &stRel, release);
        ASSERT_EQ(exitCode(st), 0) << mine;
        ASSERT_EQ(exitCode(stRel), 0) << theirs;
        EXPECT_EQ(mine, theirs) << "seed " << seed;
    }
}

// The event log of a runner match: the codes and scores of its events in
// order, kick-offs (44, 45) left out when asked.
static std::vector<std::string> loggedEvents(const std::string &out, bool kickOffs)
{
    std::vector<std::string> events;
    size_t at = 0;
    while ((at = out.find("\nevent ", at)) != std::string::npos) {
        size_t end = out.find('\n', at + 1);
        std::string line = out.substr(at + 1, end - at - 1);
        at = end;
        size_t c = line.find(" code "), g = line.find(" goals ");
        if (c == std::string::npos || g == std::string::npos)
            continue;
        std::string code = line.substr(c + 6, line.find(' ', c + 6) - c - 6);
        if (!kickOffs && (code == "44" || code == "45"))
            continue;
        events.push_back(code + " " + line.substr(g + 7, line.find(' ', g + 7) - g - 7));
    }
    return events;
}

TEST(MatchRunner, LogsKickOffsGoalsAndRestartsInOrder)
{
    int st = 0, st2 = 0;
    // Seed 5: with the game's default options (referee and injuries on)
    // seed 23's idle players now give away restarts and goals.  Seed 23
    // before, seed 3 before that (its idle direct free kick beat the keeper).
    std::string idle = runRunner("--seed 5 --events --stats --idle", &st);
    ASSERT_EQ(exitCode(st), 0) << idle;
    EXPECT_EQ(loggedEvents(idle, true), (std::vector<std::string>{"44 0-0", "48 0-0", "44 0-0", "48 0-0"})) << idle;
    EXPECT_NE(idle.find("team 0: goals 0 "), std::string::npos) << idle;

    // A goal of the side kicking off first, then the other side's kick-off
    // taker puts the ball into his own goal, then a ball over the touchline.
    // The keeper of that goal stands aside, so neither shot is saved.  Each
    // goal scene runs to its end (15 s, 7.5 s after the own goal) and each
    // goal is replayed before the kick-off.  Under --idle nobody but a dead ball's taker plays the loose
    // ball of the second kick-off, not even with a challenge's body contact.
    std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-runner_events.txt";
    FILE *f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("p1 ball 11000 0\np1 place 12 12000 4000\np1 kick 9000 0 0\n"
               "2400 ball 11000 0\n2400 place 12 12000 4000\n2400 kick 9000 0 0\n"
               "4700 ball 0 8000\n4700 kick 6000 0xC000 0\n",
               f);
    std::fclose(f);
    // Seed 2: with the players' contact points scaled by their heights, seed
    // 1's idle players meet the loose ball of the second kick-off in a
    // challenge that is called a foul (as seed 3's always did).
    std::string args = "--seed 2 --script " + path + " --max-frames 5200 --events --stats --idle";
    std::string out = runRunner(args, &st);
    std::string again = runRunner(args, &st2);
    ASSERT_EQ(exitCode(st), 0) << out;
    EXPECT_EQ(out, again);
    // The throw-in is taken (18) and play goes on.
    EXPECT_EQ(loggedEvents(out, false), (std::vector<std::string>{"33 1-0", "34 2-0", "19 2-0", "18 2-0"})) << out;
    // The team records agree with the score after the last event.
    EXPECT_NE(out.find("team 0: goals 2 periods 2 0 0 0"), std::string::npos) << out;
    EXPECT_NE(out.find("team 1: goals 0 "), std::string::npos) << out;
}

// The runner's motion catalogue cache holds every motion file the data set
// holds (mkdata writes each file the content builder makes): the fixed
// banks and every motion set, in the bank it loads into, byte for byte.  A
// set left out would play its scene without its clips, or keep a
// celebration waiting for its set.
static void expectEveryMotionFileOfTheDataSet(const std::filesystem::path &cache)
{
    std::ifstream in(cache, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), sizeof(CacheHeader));
    std::vector<RunnerMotionFile> cached;
    ASSERT_TRUE(runnerMotionsUnpack(bytes.data() + sizeof(CacheHeader), bytes.size() - sizeof(CacheHeader), &cached));
    std::vector<MotContentFile> built;
    std::string err;
    ASSERT_TRUE(motBuildContent(&built, &err)) << err;
    for (const MotContentFile &b : built) {
        const RunnerMotionFile *c = nullptr;
        for (const RunnerMotionFile &f : cached)
            if (f.fileId == b.fileId)
                c = &f;
        ASSERT_NE(c, nullptr) << "motion file " << b.fileId << " (set " << b.set << ") is not in the cache";
        EXPECT_EQ(c->bank, b.bank) << b.fileId;
        EXPECT_EQ(c->set, b.set) << b.fileId;
        EXPECT_TRUE(c->size == b.bytes.size() && std::memcmp(c->data, b.bytes.data(), c->size) == 0)
            << "motion file " << b.fileId << " (set " << b.set << ") differs";
    }
    EXPECT_EQ(cached.size(), built.size());
}

// The database is bound before the match start: from a cache file in the
// user's cache folder (written by the first run, read by the next), and
// from an install's data set (the build's holds the same generated
// database).  The motion catalogue is cached beside it too, whole.  All
// play the same match.  A damaged cache file is named, made again and plays the same
// match; a missing install is an error naming its archive.  The runner runs
// with a cache folder of the test's own, and nothing is written beside it.
TEST(MatchRunner, DatabaseFromTheCacheOrAnInstallPlaysTheSameMatch)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / ("runner_db_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path cacheDir = dir / "cache" / "touchline";
    const std::string runner = "XDG_CACHE_HOME=" + (dir / "cache").string() + " " + runnerBuiltPath();
    const std::string args = "--seed 3 --max-frames 150 --hash-every 50 --events";
    int st = 0;
    std::string generated = runnerExec(args, &st, runner);
    ASSERT_EQ(exitCode(st), 0) << generated;
    fs::path dbCache, motionCache;
    int files = 0;
    for (const fs::directory_entry &e : fs::directory_iterator(cacheDir)) {
        files++;
        (e.path().extension() == ".db-cache" ? dbCache : motionCache) = e.path();
    }
    EXPECT_EQ(files, 2) << "no temporary file left";
    ASSERT_EQ(dbCache.extension(), ".db-cache");
    ASSERT_EQ(motionCache.extension(), ".motion-cache");
    EXPECT_EQ(dbCache.stem(), motionCache.stem()) << "one name per build of the runner";
    expectEveryMotionFileOfTheDataSet(motionCache);
    EXPECT_EQ(runnerExec(args, &st, runner), generated) << "from the cache";

    // A flipped byte inside the content or at its very end, a file cut
    // inside the header, one grown by a byte, and another file entirely:
    // each is named and replaced.
    auto flip = [](const fs::path &file, std::streamoff at) {
        if (at < 0)
            at += std::streamoff(fs::file_size(file));
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(at);
        char c = 0;
        f.get(c);
        f.seekp(at);
        f.put(char(c ^ 1));
    };
    struct Damage {
        const fs::path &file;
        const char *what;
        std::function<void()> apply;
        const char *note;
    };
    const char *dbNote = "database cache (%s); generating the database again";
    const Damage damages[] = {
        {dbCache, "checksum mismatch", [&] { flip(dbCache, 5000); }, dbNote},
        {dbCache, "checksum mismatch", [&] { flip(dbCache, -1); }, dbNote},
        {dbCache, "cut short", [&] { fs::resize_file(dbCache, 20); }, dbNote},
        {dbCache, "not a cache file", [&] { std::ofstream(dbCache, std::ios::binary) << std::string(200, 'x'); },
         dbNote},
        {motionCache, "checksum mismatch", [&] { flip(motionCache, 5000); },
         "motion catalogue cache (%s); building the motion catalogue again"},
        {motionCache, "size mismatch", [&] { std::ofstream(motionCache, std::ios::binary | std::ios::app) << 'x'; },
         "motion catalogue cache (%s); building the motion catalogue again"},
    };
    for (const Damage &d : damages) {
        d.apply();
        std::string out = runnerExec(args, &st, runner);
        ASSERT_EQ(exitCode(st), 0) << out;
        char text[160];
        std::snprintf(text, sizeof text, d.note, d.what);
        std::string note = "match_runner: " + d.file.string() + ": damaged " + text + "\n";
        ASSERT_EQ(out.find(note), 0u) << d.what << ": " << out;
        EXPECT_EQ(out.substr(note.size()), generated) << d.what;
    }
    EXPECT_EQ(runnerExec(args, &st, runner), generated) << "the cache is whole again";

    std::string missing = runnerExec(args + " --install " + (dir / "none").string(), &st, runner);
    EXPECT_EQ(exitCode(st), 1) << missing;
    EXPECT_NE(missing.find((dir / "none").string() + "/dat/0_TEXT.AFS"), std::string::npos) << missing;

    const char *bin = std::getenv("TL_BINARY_DIR");
    std::string install = std::string(bin ? bin : ".") + "/install";
    std::string fromInstall = runnerExec(args + " --install " + install, &st, runner);
    ASSERT_EQ(exitCode(st), 0) << fromInstall;
    EXPECT_EQ(fromInstall, generated);
    fs::remove_all(dir);
}

// --commentary L logs its session start and INIT to KICKOFF and leaves play
// alone: apart from its lines the output is the plain run's.  The phrase
// table comes from the speech archive of the install (this build's data set
// without --install); an install without one gets a line at the session
// start instead.
TEST(MatchRunner, CommentaryLogsItsPhasesAndLeavesPlayAlone)
{
    namespace fs = std::filesystem;
    const std::string args = "--seed 7 --max-frames 200 --hash-every 100";
    int st = 0;
    std::string plain = runRunner(args, &st);
    ASSERT_EQ(st, 0) << plain;
    // An install of the database alone.
    const char *bin = std::getenv("TL_BINARY_DIR");
    fs::path full = fs::path(bin ? bin : ".") / "install" / "dat";
    fs::path bare = fs::path(::testing::TempDir()) / ("runner_speechless_" + std::to_string(::getpid()));
    fs::remove_all(bare);
    fs::create_directories(bare / "dat");
    for (const char *name : {"0_TEXT.AFS", "DATASET.INI"})
        if (fs::exists(full / name))
            fs::create_symlink(full / name, bare / "dat" / name);
    struct Row {
        std::string extra;
        bool table;
    } rows[] = {
        {" --commentary 0", true}, {" --commentary 5", true}, {" --commentary 2 --install " + bare.string(), false}};
    for (const Row &r : rows) {
        std::string out = runRunner(args + r.extra, &st);
        ASSERT_EQ(st, 0) << r.extra << out;
        std::istringstream in(out);
        std::string line, rest;
        std::vector<std::string> said;
        while (std::getline(in, line)) {
            if (line.rfind("commentary: ", 0) == 0)
                said.push_back(line);
            else
                rest += line + "\n";
        }
        EXPECT_EQ(rest, plain) << r.extra;
        std::string log;
        for (const std::string &s : said)
            log += s + "\n";
        EXPECT_NE(log.find("commentary: session start language " + r.extra.substr(14, 1)), std::string::npos) << log;
        EXPECT_NE(log.find("commentary: phase INIT to KICKOFF (2)"), std::string::npos) << log;
        EXPECT_EQ(log.find("no phrase table") == std::string::npos, r.table) << r.extra << log;
    }
    fs::remove_all(bare);
}
