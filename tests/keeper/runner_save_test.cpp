// A scripted shot in the runner: the home keeper enters a save, takes the
// ball in his hands at the motion's contact frame and holds it.  The ball
// rests 16 m out before the kick, beyond the reach of his claim on a loose
// ball (nearer, he would come out and take it before it is struck).
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/match/runner_exec.h"
#include "tools/match_runner/runner_setup.h"

TEST(KeeperRunner, ScriptedShotIsSavedAndHeld)
{
    std::string path = runnerScriptFile("keeper-shot.txt", "0 phase 1\n"
                                                           "0 place 1 -13250 0 0\n"
                                                           "0 state 1 130\n"
                                                           "0 ball -9154 0 0\n"
                                                           "0 owner 0\n"
                                                           "30 kick 16000 0x8000 -1400 20\n");
    int status = 0;
    std::string out = runnerExec("--script " + path + " --max-frames 150 --trace-actors 1", &status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find(" a 1 st 135.1 "), std::string::npos) << "a save state with its motion running";
    EXPECT_NE(out.find(" a 1 st 129.0 "), std::string::npos) << "the ball held in the hands";
    EXPECT_NE(out.find("own 1 ball"), std::string::npos) << "the keeper owns the ball";
}
