// The sliding tackle as the runner plays it: a human presses the tackle
// button behind a dribbling computer opponent, slides, brings him down or
// off balance, takes the ball off him, and both are back in play soon after.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <sstream>
#include <string>

#include "tests/match/runner_exec.h"

namespace {

// The computer's A (2) dribbles toward +x; the human B (14) runs after him
// with the stick held and presses 0x100 at frame 12.
const char *s_slideBehind =
    "0 phase 1\n"
    "0 place 2 -3000 0 0\n"
    "0 ball -2850 0\n"
    "0 owner 2\n"
    "0 speed 2 4000 0\n"
    "0 motion 2 67 8\n"
    "0 state 2 2 8 255\n"
    "0 place 14 -3250 0 0\n"
    "0 speed 14 6500 0\n"
    "0 state 14 1 0 255\n"
    "0 slot 0 0 1 14 1\n"
    "1 pad 0 0x2 0 0 255 0 0\n"
    "12 pad 0 0x2 0x100 0 255 0 0\n"
    "13 pad 0 0x2 0 0 255 0 0\n";

}  // namespace

TEST(RunnerSlide, AHumanSlidesBehindADribbler)
{
    std::string path = runnerScriptFile("slide-behind.txt", s_slideBehind);
    int status = 0;
    std::string out = runnerExec("--script " + path + " --max-frames 140 --trace-actors 2,14", &status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    int slideFrom = 0, downAt = 0, lostAt = 0, lastDownA = 0, lastDownB = 0;
    auto lying = [](int s) { return s == 13 || s == 16 || s == 20; };
    for (const RunnerActorRow &r : runnerActorRows(out)) {
        if (r.actor == 14 && r.state == 13 && !slideFrom)
            slideFrom = r.frame;
        if (r.actor == 2 && (r.state == 16 || r.state == 20) && !downAt)
            downAt = r.frame;
        if (downAt && r.owner != 2 && !lostAt)
            lostAt = r.frame;
        if (lying(r.state))
            (r.actor == 2 ? lastDownA : lastDownB) = r.frame;
    }
    EXPECT_EQ(slideFrom, 12) << out;
    EXPECT_GT(downAt, slideFrom);
    EXPECT_GE(lostAt, downAt);
    // Both are back in play states within 120 frames of the slide.
    EXPECT_LT(lastDownA, slideFrom + 120);
    EXPECT_LT(lastDownB, slideFrom + 120);
}
