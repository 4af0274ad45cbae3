// Scenario scripts of the headless runner: a script plays, traces and
// hashes the same way every time and in every build; a bad line is refused
// with its line number.
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/match_runner/script.h"

namespace {

std::string runRunner(const std::string &args, int *exitCode)
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    std::string cmd = std::string(bin ? bin : ".") + "/tools/match_runner/match_runner " + args + " 2>&1";
    std::string out;
    FILE *p = popen(cmd.c_str(), "r");
    if (!p) {
        *exitCode = -1;
        return out;
    }
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int st = pclose(p);
    *exitCode = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

std::string writeScript(const char *name, const std::string &text)
{
    // Named after this process: test programs of other builds run at the
    // same time write their scripts into the same folder.
    std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
    std::ofstream(path) << text;
    return path;
}

// A human midfielder running under his controller, the ball kicked across
// him, a state queued for another player.
const char *s_scenario =
    "# scenario of the runner test\n"
    "0 phase 1\n"
    "0 ball -2000 300\n"
    "0 place 7 -2600 0 0\n"
    "0 state 7 7\n"
    "0 target 7 -1000 800\n"
    "0 slot 0 0 0 7 1\n"
    "0 owner 0\n"
    "1 pad 0 0x2 0 0 255 0 0\n"
    "5 kick 9000 0x1000 -1200\n"
    "12 pad 0 0x3 0x10 0 255 255 0\n"
    "13 pad 0 0x2000 0\n"
    "p1.0 speed 16 3000 0x8000\n"
    "40 state 16 5 0 8\n";

TEST(RunnerScript, PlaysTracesAndHashesTheSameEveryTime)
{
    std::string path = writeScript("scenario.txt", s_scenario);
    std::string args = "--script " + path + " --max-frames 120 --trace-actors 7,16 --hash-every 60";
    int a = 0, b = 0;
    std::string first = runRunner(args, &a);
    std::string second = runRunner(args, &b);
    ASSERT_EQ(a, 0) << first;
    EXPECT_EQ(first, second);
    // The same in a Debug+ASan and a Release build.
    EXPECT_NE(first.find("hash: fc4e1d16a0e685fd"), std::string::npos) << first;

    // The human's pad words reach him, the kick moves the ball, the script
    // writes the state it names.
    EXPECT_NE(first.find("f 13 a 7 st 7.0 pend 255 mot 0 t 0.000 pos -2367.828 0.000 116.848 spd 5120 in 00002000"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("f 40 a 16 st 5.0 pend 8 "), std::string::npos) << first;
}

TEST(RunnerScript, NoScriptPlaysAsBefore)
{
    int a = 0;
    std::string plain = runRunner("--max-frames 30 --trace-actors 5", &a);
    ASSERT_EQ(a, 0) << plain;
    // Without a script the phases without a handler stay empty: nobody moves.
    EXPECT_NE(plain.find("f 30 a 5 st 0.0 pend 255 mot 0 t 0.000 pos -8000.000 0.000 5200.000 spd 0"),
              std::string::npos)
        << plain;
}

TEST(RunnerScript, BadLinesExitWithTheirNumber)
{
    const struct {
        const char *line;
        const char *why;
    } bad[] = {
        {"3 plce 5 0 0", "unknown command"},
        {"x3 place 5 0 0", "WHEN"},
        {"p27 phase 1", "WHEN"},
        {"3 place 23 0 0", "actor id"},
        {"3 place 5 0", "number of arguments"},
        {"3 state 5 256", "state 0-255"},
        {"3 pad 8 0 0", "port 0-7"},
        {"3 pad 0 0 0 1 2", "PORT HELD PRESSED"},
        {"3 ball 0 1e999", "bad number"},
        {"3", "WHEN COMMAND ARGS"},
    };
    for (const auto &c : bad) {
        std::string text = std::string("0 phase 1\n# fine so far\n") + c.line + "\n4 owner 0\n";
        std::string path = writeScript("bad.txt", text);
        int code = 0;
        std::string out = runRunner("--script " + path + " --max-frames 5", &code);
        EXPECT_EQ(code, 2) << c.line;
        EXPECT_NE(out.find("line 3: "), std::string::npos) << c.line << "\n" << out;
        EXPECT_NE(out.find(c.why), std::string::npos) << c.line << "\n" << out;
        EXPECT_EQ(out.find("hash:"), std::string::npos) << c.line;
    }
    int code = 0;
    runRunner("--script /nonexistent/script.txt", &code);
    EXPECT_EQ(code, 2);
    runRunner("--trace-actors 5,x", &code);
    EXPECT_EQ(code, 2);
}

TEST(RunnerScript, PhaseLinesFireOnceWhenTheirPhaseComes)
{
    MatchScript s;
    std::string err;
    ASSERT_TRUE(scriptParse("p6.2 owner 4\np1 owner 3\n7 owner 2\n", &s, &err)) << err;
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].phase, 6);
    EXPECT_EQ(s.lines[0].step, 2);
    EXPECT_EQ(s.lines[1].step, -1);
    EXPECT_EQ(s.lines[2].frame, 7u);
}

}  // namespace
