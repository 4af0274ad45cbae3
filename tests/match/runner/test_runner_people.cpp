// Fouls with their referee scene and substitutions through the runner: the
// phases each passes and play resumed; the snapshot restore across a
// substitution scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

std::string runPeopleRunner(const std::string &args, int *exitCode)
{
    int st = 0;
    std::string out = runnerExec(args, &st);
    *exitCode = st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

struct PeopleCase {
    const char *name;
    const char *script;
    std::vector<const char *> trace;   // phase lines in this order
};

TEST(RunnerPeople, FoulsAndSubstitutionsReturnToPlay)
{
    const PeopleCase cases[] = {
        // A caution in midfield: its referee scene, the replay, the free kick.
        {"card", "p1 foul 15 10 3 0 2000 1000 5\n",
         {"phase 6 step 0", "phase 6 step 4", "phase 6 step 6", "phase 11 step 0", "phase 2 step 0",
          "phase 1 step 0"}},
        // A trip in the offender's penalty area: the scene, the replay, the penalty.
        {"penalty", "p1 foul 15 10 1 3 11000 1000 5\n",
         {"phase 6 step 0", "phase 6 step 4", "phase 11 step 0", "phase 24 step 0", "phase 1 step 0"}},
        // A featured substitute comes on with the scene at the free kick.
        {"sub", "100 sub 0 12 5 3\np1 foul 15 10 1 0 2000 1000 5\n",
         {"phase 6 step 0", "phase 2 step 0", "phase 17 step 0", "phase 17 step 2", "phase 17 step 3",
          "phase 2 step 8", "phase 1 step 0"}},
    };
    for (const PeopleCase &c : cases) {
        std::string path = runnerScriptFile(std::string("people-") + c.name + ".txt", c.script);
        int st = 0;
        std::string out =
            runPeopleRunner("--seed 3 --idle --trace restarts --script " + path + " --max-frames 1800", &st);
        ASSERT_EQ(st, 0) << c.name << "\n" << out;
        size_t at = 0;
        for (const char *line : c.trace) {
            at = out.find(line, at);
            ASSERT_NE(at, std::string::npos) << c.name << ": " << line << "\n" << out;
        }
        EXPECT_NE(out.find(" play resumed"), std::string::npos) << c.name;
    }
}

TEST(RunnerPeople, RestoreCheckAcrossASubstitution)
{
    std::string path = runnerScriptFile("people-restore.txt", "100 sub 0 12 5 3\np1 foul 15 10 1 0 2000 1000 5\n");
    int st = 0;
    std::string out = runPeopleRunner("--seed 3 --idle --trace restarts --script " + path +
                                          " --max-frames 1500 --restore-check 300:600", &st);
    EXPECT_EQ(st, 0) << out;
    EXPECT_NE(out.find("phase 17 step 2"), std::string::npos) << out;
    EXPECT_NE(out.find(", no difference"), std::string::npos) << out;
}

TEST(RunnerPeople, SubstitutionScriptLinesAreChecked)
{
    for (const char *bad : {"3 sub 2 12 5", "3 sub 0 12 12", "3 sub 0 32 5", "3 sub 0 12 5 4"}) {
        std::string path = runnerScriptFile("people-bad.txt", bad);
        int st = 0;
        std::string out = runPeopleRunner("--seed 3 --idle --script " + path + " --max-frames 10", &st);
        EXPECT_NE(st, 0) << bad;
        EXPECT_NE(out.find("line 1"), std::string::npos) << bad << "\n" << out;
    }
}

}  // namespace
