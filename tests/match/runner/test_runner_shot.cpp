// The shot and the cross as the runner plays them: a human owner 1500 units
// out, standing 600 behind the ball he touched last, enters the shot once
// the ball may be played again (14 frames after its last touch) and holds
// the shot button: the gauge charges to 8, the
// shot motion chosen for the ball starts and the ball crosses the line
// inside the mouth and under the bar, past a keeper stand-in who stands
// still by the post; at 50 Hz as well.  Letting go of the button asks for
// the shot motion at once.  The main road: dribbling at goal from 3000 out,
// the press about 1500 out.  Over many seeds nobody stays in the shot or the
// cross a second after his clip has ended.  The whole road, from a loose
// ball 3000 units away through the dribble to the shot, ends in the net.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/match/runner_exec.h"

namespace {

// The keeper stand-in is not shown: he stands by the post and plays no part.
// The owner waits in the standing state and runs up once he is pressed.  He
// touched the ball last, so reaching it does not make him trap it as a
// newcomer would (the trap is a reception's, not a shot's); from 600 behind
// his run-up leaves the shot state room to line up its strike (from 135
// behind, at 60 Hz, the strike starts with the ball too close and scuffs
// it: the shot state's own approach to a still ball).
const char *s_shot =
    "0 phase 1\n"
    "0 place 2 11500 0 0\n"
    "0 ball 12100 0\n"
    "0 kick 0 0 0 2\n"
    "0 owner 2\n"
    "0 slot 0 0 0 2 1\n"
    "0 place 12 13300 600 32768\n"
    "0 live 12 0\n"
    "0 state 2 0 0\n"
    "0 speed 2 0 0\n"
    "14 pad 0 0x42 0x40 0 255 0 0\n"
    "14 state 2 4 0\n"
    "15 pad 0 0x42 0 0 255 0 0\n";

std::string playShot(const std::string &name, const std::string &script, const std::string &more,
                 const std::string &runner = runnerBuiltPath())
{
    std::string path = runnerScriptFile(name, script);
    int status = 0;
    std::string out = runnerExec("--script " + path + more, &status, runner);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    return out;
}

// The frame a shot motion (sub-states 16-39) started, 0 when none did.
int shotStartFrame(const std::vector<RunnerTraceRow> &rows)
{
    for (const RunnerTraceRow &r : rows)
        if (r.state == 4 && r.sub >= 16 && r.sub <= 39)
            return r.frame;
    return 0;
}

TEST(RunnerShot, TheChargedShotGoesInUnderTheBarAt60And50Hz)
{
    for (const char *fps : {"60", "50"}) {
        std::string more = std::string(" --max-frames 140 --trace-actors 2 --hash-every 140 --fps ") + fps;
        std::string out = playShot(std::string("shot-") + fps + ".txt", s_shot, more);
        std::vector<RunnerTraceRow> rows = runnerTraceRows(out, 2);
        ASSERT_FALSE(rows.empty()) << out;
        // Entered at power 1, one more a frame while held: the motion is
        // chosen from the frame the gauge reaches 8 (frame 21) on.
        EXPECT_GE(shotStartFrame(rows), 21) << fps << " Hz\n" << out;
        const RunnerTraceRow *cross = nullptr;
        for (const RunnerTraceRow &r : rows)
            if (!cross && std::abs(r.ballX) > 13465.0f)
                cross = &r;
        ASSERT_NE(cross, nullptr) << fps << " Hz: the ball never reached the line\n" << out;
        EXPECT_LT(std::abs(cross->ballZ), 939.0f) << "inside the posts";
        EXPECT_GT(cross->ballY, -624.0f) << "under the bar";
        EXPECT_NE(out.find("phase 7"), std::string::npos) << "the goal is given\n" << out;
        EXPECT_EQ(out, playShot(std::string("shot-again-") + fps + ".txt", s_shot, more)) << "the same every time";
    }
}

TEST(RunnerShot, LettingGoOfTheButtonStartsTheShotAtOnce)
{
    std::string script = std::string(s_shot) + "17 pad 0 0x2 0 0 255 0 0\n";
    std::string more = " --max-frames 140 --trace-actors 2";
    int released = shotStartFrame(runnerTraceRows(playShot("shot-release.txt", script, more), 2));
    int charged = shotStartFrame(runnerTraceRows(playShot("shot-charged.txt", s_shot, more), 2));
    EXPECT_GT(released, 0);
    EXPECT_LE(released, charged);
}

// The whole road: a human 3000 units from a loose ball (the opponents far
// back in the other half, the keeper stand-in by the post) holds the stick
// toward it and runs, takes it, dribbles and runs on with it toward goal,
// and presses the shot button about 1500 units out (frame 261 at 60 Hz,
// 230 at 50 Hz, where he covers more ground a frame): the ball goes in.
// Seed 1 is played at both rates; with the release runner 20 seeds each
// (19 and 15 of them score, the shot's draws decide the rest).
std::string mainRoadScript(int pressAt)
{
    std::string s = "0 phase 1\n";
    const int back[][2] = {{-6000, 8000},  {-6000, 6000},  {-6000, 4000}, {-6000, 2000}, {-6000, -2000},
                           {-6000, -4000}, {-6000, -6000}, {-6000, -8000}, {-8000, 3000}, {-8000, -3000}};
    for (int i = 0; i < 10; i++)
        s += "0 place " + std::to_string(13 + i) + " " + std::to_string(back[i][0]) + " " +
             std::to_string(back[i][1]) + "\n";
    // The dribbler is 183 cm tall: the scenario's timings are measured for
    // the body the contact tracks are laid out for.
    return s +
           "0 height 2 183\n0 place 12 13300 600 32768\n0 live 12 0\n0 place 2 6000 0 0\n0 ball 9000 0\n0 slot 0 0 0 2 "
           "1\n"
           "0 state 2 1 0\n0 pad 0 0x2 0 0 255 0 0\n" +
           std::to_string(pressAt) + " pad 0 0x42 0x40 0 255 0 0\n" + std::to_string(pressAt + 1) +
           " pad 0 0x42 0 0 255 0 0\n";
}

TEST(RunnerShot, TheMainRoadFromALooseBallEndsInTheNetAt60And50Hz)
{
    struct Rate {
        const char *fps;
        int pressAt;
    } rates[] = {{"60", 261}, {"50", 230}};
    for (const Rate &r : rates) {
        SCOPED_TRACE(testing::Message() << r.fps << " Hz");
        std::string script = mainRoadScript(r.pressAt);
        std::string more = std::string(" --max-frames 420 --seed 1 --trace-actors 2 --fps ") + r.fps;
        std::string out = playShot(std::string("road-") + r.fps + ".txt", script, more);
        std::vector<RunnerTraceRow> rows = runnerTraceRows(out, 2);
        ASSERT_GT(rows.size(), static_cast<size_t>(r.pressAt)) << out.substr(0, 2000);
        int owned = 0, dribbled = 0, shot = 0;
        float xAtPress = 0.0f;
        std::istringstream in(out);
        std::string line;
        while (std::getline(in, line)) {
            size_t at = line.find(" a 2 st ");
            if (at == std::string::npos)
                continue;
            int frame = std::atoi(line.c_str() + line.find(" f ") + 3);
            int state = std::atoi(line.c_str() + at + 8);
            bool owner = line.find(" own 2 ") != std::string::npos;
            if (frame < 20) {
                EXPECT_EQ(state, 1) << "frame " << frame << ": he runs at the ball";
                EXPECT_FALSE(owner) << "frame " << frame;
            }
            owned = !owned && owner && frame < r.pressAt ? frame : owned;
            dribbled += state == 2 && frame < r.pressAt;
            shot = !shot && state == 4 && frame >= r.pressAt ? frame : shot;
            if (frame == r.pressAt - 1)
                std::istringstream(line.substr(line.find(" pos ") + 5)) >> xAtPress;
        }
        EXPECT_GT(owned, 0) << "he takes the ball";
        EXPECT_GT(dribbled, 0) << "and dribbles it";
        EXPECT_GT(xAtPress, 13465.0f - 1700.0f) << "the press about 1500 out";
        EXPECT_LT(xAtPress, 13465.0f - 1300.0f) << "the press about 1500 out";
        EXPECT_EQ(shot, r.pressAt) << "the shot state follows the press";
        size_t goal = out.find("phase 7");
        ASSERT_NE(goal, std::string::npos) << "the goal is given";
        EXPECT_GT(std::atoi(out.c_str() + out.rfind("frame ", goal) + 6), r.pressAt) << "after the shot";
    }
    std::string release = runnerReleasePath();
    if (release.empty())
        return;
    std::string runner = release;
    for (const Rate &r : rates) {
        int goals = 0;
        for (int seed = 1; seed <= 20; seed++) {
            std::string more = " --max-frames 420 --seed " + std::to_string(seed) + " --fps " + r.fps;
            goals += playShot(std::string("road-seeds-") + r.fps + ".txt", mainRoadScript(r.pressAt), more, runner)
                         .find("phase 7") != std::string::npos;
        }
        EXPECT_GT(goals * 2, 20) << goals << " of 20 seeds score at " << r.fps << " Hz";
    }
}

// The main road: a human 3000 units out dribbles at goal under the stick
// (the dribble's run touch, as in the dribble scenarios), every opponent but
// the keeper stand-in far back in their own half.  He presses and holds the
// shot button about 1500 out (60 Hz frame 74: 1512 out; 50 Hz frame 64: 1448
// out, he covers more ground a frame at 50 Hz).
std::string mainRoadShot(int pressAt, int releaseAt)
{
    std::string s =
        "0 phase 1\n"
        "0 place 13 -9000 5600\n0 place 14 -9000 1900\n0 place 15 -9000 -1900\n0 place 16 -9000 -5600\n"
        "0 place 17 -9500 900\n0 place 18 -9500 -1400\n0 place 19 -9000 3000\n0 place 20 -9000 -3000\n"
        "0 place 21 -9500 4000\n0 place 22 -9500 -4000\n"
        "0 place 12 13300 600 32768\n"
        "0 live 12 0\n"
        "0 height 2 183\n"   // timings measured for the tracks' 183 cm body
        "0 place 2 10465 0 0\n"
        "0 ball 10615 0\n"
        "0 owner 2\n"
        "0 slot 0 0 0 2 1\n"
        "0 speed 2 4000 0\n"
        "0 motion 2 67 8\n"
        "0 state 2 2 8 255\n"
        "0 pad 0 0x2 0 0 255 0 0\n";
    s += std::to_string(pressAt) + " pad 0 0x42 0x40 0 255 0 0\n";
    s += std::to_string(pressAt + 1) + " pad 0 0x42 0 0 255 0 0\n";
    if (releaseAt > 0)
        s += std::to_string(releaseAt) + " pad 0 0x2 0 0 255 0 0\n";
    return s;
}

// Held, the gauge enters at 1 and gains one a frame in the run-up from the
// entry frame on, so it reaches 8 six frames after the press and the shot
// motion starts that frame; the ball crosses the line inside the mouth and
// under the bar past the still keeper stand-in, and the goal is given.  Let
// go two frames after the press, the shot motion is asked for at once (from
// the release frame on, every frame): at 50 Hz it starts in the release
// frame; at 60 Hz the motion chooser finds no shot motion for the ball 90-120
// units ahead of him until the same frame the held gauge reaches 8 (measured
// for releases 1-3 frames after presses at frames 66-78), so there it starts
// no later.  The ball, pushed on at 7169 in the press frame, runs away about
// as fast as he closes: meeting it at the straight shot's contact (clip frame
// 10: 8 frames ahead at 60 Hz, 6 at 50 Hz, where a frame plays more of the
// clip) asks a run of 8639 against the contact run's cap of 7876 (his 6340
// and 1536); it fits once his run-up has quickened enough, at 60 Hz in frame
// 81, one frame after the held gauge reaches 8 (the dribble's ball runs a
// little differently since the side's nearest pairs are the team AI's own),
// so there the held shot starts at 81 too, never before the gauge's 8.  A
// shot motion that fits in the release frame starts there at 60 Hz too
// (ShotCross.LettingGoOfTheShotButtonStartsTheShotInThatFrame).
TEST(RunnerShot, TheMainRoadDribblesAtGoalAndTheChargedShotGoesIn)
{
    struct Case {
        const char *fps;
        int         pressAt;
        int         heldStart;       // the shot start when held: press + 6 once the motion fits
        int         releasedStart;   // the shot start when let go at press + 2
    };
    const Case cases[] = {{"60", 74, 81, 81}, {"50", 64, 70, 66}};
    for (const Case &c : cases) {
        std::string more = std::string(" --max-frames 200 --trace-actors 2 --fps ") + c.fps;
        std::string script = mainRoadShot(c.pressAt, 0);
        std::string out = playShot(std::string("road-") + c.fps + ".txt", script, more);
        std::vector<RunnerTraceRow> rows = runnerTraceRows(out, 2);
        ASSERT_FALSE(rows.empty()) << out;
        const RunnerTraceRow *entered = nullptr, *cross = nullptr;
        for (const RunnerTraceRow &r : rows) {
            if (!entered && r.state == 4)
                entered = &r;
            if (!cross && std::abs(r.ballX) > 13465.0f)
                cross = &r;
        }
        ASSERT_NE(entered, nullptr) << c.fps << " Hz: the press never took him into the shot\n" << out;
        EXPECT_EQ(entered->frame, c.pressAt) << c.fps << " Hz";
        EXPECT_NEAR(13465.0f - entered->ballX, 1400.0f, 150.0f) << c.fps << " Hz: about 1500 out";
        int held = shotStartFrame(rows);
        EXPECT_EQ(held, c.heldStart) << c.fps << " Hz\n" << out;
        EXPECT_GE(held, c.pressAt + 6) << c.fps << " Hz: not before the gauge reaches 8";
        ASSERT_NE(cross, nullptr) << c.fps << " Hz: the ball never reached the line\n" << out;
        EXPECT_LT(std::abs(cross->ballZ), 939.0f) << c.fps << " Hz: inside the posts";
        EXPECT_GT(cross->ballY, -624.0f) << c.fps << " Hz: under the bar";
        EXPECT_NE(out.find("phase 7"), std::string::npos) << c.fps << " Hz: the goal is given\n" << out;
        EXPECT_EQ(out, playShot(std::string("road-again-") + c.fps + ".txt", script, more)) << "the same every time";

        std::string let = playShot(std::string("road-release-") + c.fps + ".txt",
                                   mainRoadShot(c.pressAt, c.pressAt + 2), more);
        int released = shotStartFrame(runnerTraceRows(let, 2));
        EXPECT_EQ(released, c.releasedStart) << c.fps << " Hz\n" << let;
        EXPECT_LE(released, held) << c.fps << " Hz: no later than the held shot";
    }
}

// The contact kind of the first touch by `actor` in the trace, -1 when he
// never touched the ball.
int firstTouchKind(const std::string &out, int actor)
{
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream w(line);
        std::string f, key, k;
        int n = 0, t = 0, kind = 0;
        if (w >> f >> n >> key >> t >> k >> kind && f == "f" && key == "touch" && t == actor)
            return kind;
    }
    return -1;
}

// A second (60 frames) after his clip has ended nobody is still in it: the
// runner's watchdog reports none.  In the wing cross the crosser strikes the
// ball on every seed: his first touch is a kick of his own, not the ball
// running into his body (kind 11).  200 seeds with the release runner, a few
// with the test build.
TEST(RunnerShot, NobodyStaysInTheShotOrTheCrossAfterHisClip)
{
    bool fast = !runnerReleasePath().empty();
    std::string runner = runnerFastPath();
    int seeds = fast ? 200 : 8;
    for (int seed = 1; seed <= seeds; seed++) {
        std::string more = " --max-frames 240 --seed " + std::to_string(seed);
        std::string shot = playShot("stuck-shot.txt", s_shot, more, runner);
        EXPECT_NE(shot.find("watchdog reports: 0"), std::string::npos) << "seed " << seed << "\n" << shot;
        std::string cross = playShot("stuck-cross.txt", runnerWingCrossScript(), more + " --trace-actors 8", runner);
        EXPECT_NE(cross.find("watchdog reports: 0"), std::string::npos) << "seed " << seed << "\n" << cross;
        int kind = firstTouchKind(cross, 8);
        EXPECT_TRUE(kind >= 0 && kind != 11) << "seed " << seed << ": the crosser's touch, kind " << kind;
    }
}

}  // namespace
