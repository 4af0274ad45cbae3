// The runner's pad script: scripted ports reach the match records (and the
// hash), the same script gives the same output, and a bad script is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

std::string runPads(const std::string &args, int *status) { return runnerExec(args, status); }

std::string writeScript(const char *name, const char *text)
{
    // Named after this process, as the scenario scripts are.
    std::string path = testing::TempDir() + std::to_string(getpid()) + "_" + name;
    FILE *f = std::fopen(path.c_str(), "w");
    if (f) {
        std::fputs(text, f);
        std::fclose(f);
    }
    return path;
}

std::string hashOf(const std::string &out)
{
    size_t at = out.rfind("hash: ");
    return at == std::string::npos ? std::string() : out.substr(at + 6, 16);
}

}  // namespace

TEST(RunnerPads, ScriptedPortsChangeTheHashDeterministically)
{
    std::string script = writeScript("pads_ok.txt",
                                     "# frame port held pressed [sticks]\n"
                                     "10 0 0x0 0x1000 0 200 0 0\n"
                                     "20 3 0x2 0\n");
    int a = 0, b = 0, c = 0;
    std::string plain = runPads("--seed 3 --max-frames 60", &a);
    std::string one = runPads("--seed 3 --max-frames 60 --pads " + script, &b);
    std::string two = runPads("--seed 3 --max-frames 60 --pads " + script, &c);
    ASSERT_EQ(a, 0) << plain;
    ASSERT_EQ(b, 0) << one;
    EXPECT_EQ(one, two);
    EXPECT_NE(hashOf(plain), hashOf(one));
}

TEST(RunnerPads, BadScriptsAreRefused)
{
    const char *bad[] = {
        "10 8 0 0\n",          // port out of range
        "10 0 0\n",            // missing word
        "10 0 0 0 300 0 0 0\n", // stick byte out of range
        "20 0 0 0\n10 0 0 0\n", // frames out of order
    };
    int n = 0;
    for (const char *text : bad) {
        std::string path = writeScript(("pads_bad" + std::to_string(n++) + ".txt").c_str(), text);
        int st = 0;
        std::string out = runPads("--max-frames 5 --pads " + path, &st);
        EXPECT_NE(st, 0) << text;
        EXPECT_NE(out.find("line"), std::string::npos) << out;
    }
    int st = 0;
    runPads("--pads /nonexistent/pads.txt", &st);
    EXPECT_NE(st, 0);
}
