// Strikers set straight into the striking sub-states of the strike-ball
// state while play runs: the runner's restore check finds the snapshot
// whole, each striker leaves the state once his clip is over, and the motion
// watchdog reports nobody.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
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
    // Play runs on after the scripted strikes, and a striker may meet a
    // loose ball later and strike it again, so every stay in the state is
    // measured: the scripted one must end in time and none may last long.
    for (int id : {8, 9, 10}) {
        std::string tag = " a " + std::to_string(id) + " st ";
        int stays = 0, firstEnd = -1, longest = 0, start = -1, frame = 0;
        for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at + 1)) {
            size_t line = out.rfind("  f ", at);
            frame = runnerIntAt(out, line + 4);
            bool in14 = out.compare(at + tag.size(), 3, "14.") == 0;
            if (in14 && start < 0) {
                start = frame;
                ++stays;
            } else if (!in14 && start >= 0) {
                longest = std::max(longest, frame - start);
                if (firstEnd < 0)
                    firstEnd = frame;
                start = -1;
            }
        }
        if (start >= 0)
            longest = std::max(longest, frame - start);
        ASSERT_GT(stays, 0) << id;
        EXPECT_GE(firstEnd, 0) << "actor " << id << " never left the strike";
        EXPECT_LT(firstEnd, 200) << "actor " << id << " left the strike late";
        EXPECT_LT(longest, 140) << "actor " << id << " stayed in a strike";
    }
}

} // namespace
