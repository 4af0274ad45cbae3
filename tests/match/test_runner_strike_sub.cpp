// Strikers set straight into the striking sub-states of the strike-ball
// state while play runs: the runner's restore check finds the snapshot
// whole, each striker leaves the state once his clip is over, and the motion
// watchdog reports nobody.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "tests/match/runner_exec.h"

namespace {

const char kStrikeScenario[] =
    "0 phase 1\n"
    "0 place 10 0 0 0\n0 ball 900 0\n0 kick 9000 0x8000 -2000 15\n0 state 10 14 128\n0 motion 10 697\n"
    "30 place 9 2000 0 0\n30 ball 2500 0\n30 kick 7000 0x8000 0 15\n30 state 9 14 8\n30 motion 9 693\n"
    "60 place 8 -2000 0 0\n60 ball -1500 0\n60 kick 7000 0x8000 0 15\n60 state 8 14 160\n60 motion 8 714\n";

TEST(RunnerStrike, StrikersLeaveTheStateAndTheSnapshotHolds)
{
    std::string path = runnerScriptFile("strike.txt", kStrikeScenario);
    int status = 0;
    std::string out = runnerExec("--seed 3 --act --script " + path +
                                     " --max-frames 400 --restore-check 10:20 --trace-actors 8,9,10",
                                 &status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.substr(0, 2000);
    EXPECT_NE(out.find("restore check: 400 frames, windows of 10 every 20, no difference"), std::string::npos);
    EXPECT_NE(out.find("watchdog reports: 0"), std::string::npos);
    for (int id : {8, 9, 10}) {
        std::string in14 = " a " + std::to_string(id) + " st 14.";
        size_t first = out.find(in14), last = out.rfind(in14);
        ASSERT_NE(first, std::string::npos) << id;
        size_t line = out.rfind("  f ", last);
        int lastFrame = std::stoi(out.substr(line + 4));
        EXPECT_LT(lastFrame, 200) << "actor " << id << " left the strike";
    }
}

} // namespace
