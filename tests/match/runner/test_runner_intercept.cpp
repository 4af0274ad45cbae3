// A slow pass as the runner plays it: the ball rolls across the path of an
// opposing defender, who decides to go for it, holds that decision while it
// stands and reaches the ball before anybody else.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

const int kPasser = 5, kDefender = 18, kFrames = 200;

// The passer (side 0) plays the ball along the ground toward +x at 4500 as
// play starts; the defender (side 1, his side's first man to the ball)
// stands at (dx, dz) beside its line, facing it.  Everyone else stands
// along the far ends.
std::string passScript(int dx, int dz)
{
    std::ostringstream s;
    s << "0 phase 5\n9 phase 1\n"
      << "0 place " << kPasser << " -2000 0 0\n0 ball -1850 0\n"
      << "9 kick 4500 0 0 " << kPasser << "\n9 chasers 1 " << kDefender << " 0\n";
    const int sideA[] = {2, 3, 4, 6, 7, 8, 9, 10, 11}, sideB[] = {13, 14, 15, 16, 17, 19, 20, 21, 22};
    for (int i = 0; i < 9; i++) {
        s << "0 place " << sideA[i] << " " << -9000 + 400 * (i % 3) << " " << -7000 + 1750 * i << "\n";
        s << "0 place " << sideB[i] << " " << 9000 - 400 * (i % 3) << " " << -7000 + 1750 * i << "\n";
    }
    s << "0 place " << kDefender << " " << dx << " " << dz << " " << (dz > 0 ? 0xC000 : 0x4000) << "\n";
    return s.str();
}

struct Frame {
    int toucher = 255;   // the ball's last toucher
    int state = -1;      // the defender's action state
    int hold = 0;        // his decision's hold countdown
};

// Frame -> the ball's last toucher and the defender's state and hold.
std::vector<Frame> framesOf(const std::string &out)
{
    std::vector<Frame> frames(kFrames + 1);
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string f, kind;
        int frame = 0, id = 0;
        if (!(w >> f >> frame >> kind) || f != "f" || frame < 1 || frame > kFrames)
            continue;
        if (kind == "touch" && (w >> id))
            frames[frame].toucher = id;
        size_t hold = line.find(" hold ");
        if (kind == "a" && (w >> id) && id == kDefender && hold != std::string::npos) {
            for (const RunnerActorRow &r : runnerActorRows(line))
                frames[frame].state = r.state;
            frames[frame].hold = std::atoi(line.c_str() + hold + 6);
        }
    }
    return frames;
}

// Over 16 placements 1450 to 3250 ahead of the ball's start and 500 or 900
// off its line, on either side: the first touch after the
// passer's is the defender's; before it his decision to go for the ball
// was taken (the hold set to 64 or 10, seen after his step has lowered it
// once), held while it stood (lowered one a frame, taken afresh only once
// run out) and he was sent after the ball (state 27).  The release runner
// plays all 16; the sanitizer build alone plays four.
TEST(RunnerIntercept, ASlowPassDrawsTheDefenderWhoHoldsHisDecisionAndReachesTheBall)
{
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int played = 0;
    for (int dx : {-400, 200, 800, 1400}) {
        for (int dz : {500, 900, -500, -900}) {
            if (!fast && dz != 500)
                continue;
            SCOPED_TRACE("defender at " + std::to_string(dx) + ", " + std::to_string(dz));
            std::string path = runnerScriptFile("intercept.txt", passScript(dx, dz));
            int status = 0;
            std::string out = runnerExec("--script " + path + " --max-frames " + std::to_string(kFrames) +
                                             " --trace-actors " + std::to_string(kDefender),
                                         &status, runner);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
            std::vector<Frame> fr = framesOf(out);
            int touch = 0, decided = 0, sent = 0;
            for (int f = 1; f <= kFrames && !touch; f++) {
                if (fr[f].toucher != 255 && fr[f].toucher != kPasser) {
                    touch = f;
                    break;
                }
                int before = fr[f - 1].hold, now = fr[f].hold;
                if (now > before || (before == 0 && now != 0)) {
                    EXPECT_EQ(before, 0) << "a hold in force taken afresh at frame " << f;
                    EXPECT_TRUE(now == 63 || now == 9) << "hold " << now << " at frame " << f;
                    if (!decided)
                        decided = f;
                } else if (before != 0) {
                    EXPECT_EQ(now, before - 1) << "frame " << f;
                }
                if (decided && !sent && fr[f].state == 27)
                    sent = f;
            }
            ASSERT_NE(touch, 0) << "nobody but the passer touched the ball\n" << out;
            EXPECT_EQ(fr[touch].toucher, kDefender) << "frame " << touch;
            EXPECT_NE(decided, 0) << out;
            EXPECT_NE(sent, 0) << out;
            played++;
        }
    }
    EXPECT_EQ(played, fast ? 16 : 4);
}

}  // namespace
