// The headless match runner: same seed, same output; another seed, another hash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

static std::string runRunner(const std::string &args, int *status)
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    std::string cmd = std::string(bin ? bin : ".") + "/tools/match_runner/match_runner " + args + " 2>&1";
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) {
        *status = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    *status = pclose(p);
    return out;
}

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
    // fade-out, period start, the load steps, then the kick-off phase.
    const char *trace =
        "trace:\n"
        "  frame 1: scene 1 phase 0 step 0\n"
        "  frame 17: scene 2 phase 0 step 0\n"
        "  frame 18: scene 3 phase 0 step 0\n"
        "  frame 19: scene 3 phase 2 step 0\n"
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
    std::string fixture = runRunner("--max-frames 1 --golden --match-type 13", &st);
    EXPECT_NE(fixture.find("fixture: length 0 extra time 0 shoot-out 0 goal rule 1 match type 13"), std::string::npos)
        << fixture;
}

// The generated database is kept in the cache folder: the second run reads
// it and plays the same match; a damaged cache file is made again.  An
// install's database (the build's data set holds the same generated one)
// plays the same match too; a missing install is an error naming it.
TEST(MatchRunner, DatabaseFromTheCacheOrTheInstallPlaysTheSameMatch)
{
    namespace fs = std::filesystem;
    fs::path cache = fs::temp_directory_path() / ("tl_runner_cache_" + std::to_string(getpid()));
    fs::remove_all(cache);
    std::string env = "XDG_CACHE_HOME=" + cache.string() + " ";
    const std::string args = "--seed 3 --max-frames 300 --hash-every 100";
    int st = 0;
    // Through the shell, so the variable reaches the runner.
    auto run = [&](const std::string &extra) {
        const char *bin = std::getenv("TL_BINARY_DIR");
        std::string cmd = env + std::string(bin ? bin : ".") + "/tools/match_runner/match_runner " + args + extra +
                          " 2>&1";
        std::string out;
        FILE *p = popen(cmd.c_str(), "r");
        char buf[4096];
        size_t n;
        while (p && (n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        st = p ? pclose(p) : -1;
        return out;
    };
    std::string first = run("");
    ASSERT_EQ(st, 0) << first;
    std::vector<fs::path> files;
    for (const auto &e : fs::directory_iterator(cache / "touchline"))
        files.push_back(e.path());
    ASSERT_EQ(files.size(), 1u) << "one cached image, no temporary left";
    std::string second = run("");
    ASSERT_EQ(st, 0) << second;
    EXPECT_EQ(second, first);

    fs::resize_file(files[0], fs::file_size(files[0]) / 2);
    EXPECT_EQ(run(""), first) << "a damaged cache file is not used";
    EXPECT_GT(fs::file_size(files[0]), 0u);

    std::string missing = run(" --install " + (cache / "none").string());
    EXPECT_NE(st, 0);
    EXPECT_NE(missing.find("0_TEXT.AFS"), std::string::npos) << missing;

    const char *bin = std::getenv("TL_BINARY_DIR");
    std::string install = std::string(bin ? bin : ".") + "/install";
    if (fs::exists(install + "/dat/0_TEXT.AFS")) {
        std::string fromInstall = run(" --install " + install);
        ASSERT_EQ(st, 0) << fromInstall;
        EXPECT_EQ(finalHash(fromInstall), finalHash(first));
    }
    fs::remove_all(cache);
}
