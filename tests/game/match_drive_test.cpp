// The match-frame benchmark measures the game's own frames: its run (the
// install, keys, counted clock and stepped file reader of game_bench, with
// the costing on the game's hooks) and the game's run of the same keys and
// clock with nothing but a count of the device's work at each present give
// the same play frames with the same draws, state changes and triangles,
// frame by frame.  Each run is a child process, as each start of the game
// is; both run at once.  The stretch is the benchmark's short case, the
// first 3,000 play frames (the kick-off and the open play after it): the
// whole match twice more under the sanitizers would outlast CI.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fs/crifs.h"
#include "gfx/gfx.h"
#include "prg/matchflow/matchflow.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"
#include "tests/game/game_start.h"
#include "tests/game/match_cost.h"
#include "tests/game/match_drive.h"
#include "tests/game/unseen_frames.h"

namespace {

namespace fs = std::filesystem;

enum { PLAY_FRAMES = 3000 };

// Draws, state changes and triangles of one play frame.
using Counts = std::array<uint64_t, 3>;

// The game's run: the device's counts between one present and the next,
// kept when the match is in play at the present (as the costing keeps its
// frames; the first present only starts the counts).
struct {
    void (*present)(uint32_t);
    GdGlStats last;
    bool started;
    std::vector<Counts> frames;
} g_game;

void gamePresent(uint32_t flags)
{
    bool playing = sysModeGet(0) == SYS_MODE_MATCH && mflMatchMainState() == MFL_STATE_PLAY;
    g_game.present(flags);
    GdGlStats gl = gdGlStats(gfxGetDevice());
    if (playing && g_game.started)
        g_game.frames.push_back({gl.draws - g_game.last.draws, glStateChanges(gl) - glStateChanges(g_game.last),
                                 gl.triangles - g_game.last.triangles});
    g_game.started = true;
    g_game.last = gl;
}

// One run in this (child) process; the play frames' counts, one line each,
// into `out`.  Returns the exit status.
int runOnce(const std::string &dir, bool costed, const std::string &out)
{
    criFsSelectServer(CRIFS_SERVER_STEP);
    if (!gameStartHeadless(dir))
        return 10;
    matchDriveReset();
    gfxSetClock(matchDriveClock());
    std::vector<Counts> frames;
    // Neither run's picture is read: each frame is asked for before it runs.
    auto enough = [](size_t frames) {
        gameFramesUnseen(true);
        return frames >= PLAY_FRAMES;
    };
    if (costed) {
        matchCostStart(false);
        matchDriveRun([&] { return enough(matchCostFrames().size()); });
        matchCostStop();
        for (const FrameCost &f : matchCostFrames())
            frames.push_back({uint64_t(f.draws), uint64_t(f.states), uint64_t(f.triangles)});
    } else {
        g_game.present = g_sysGfxHooks.presentFrame;
        g_sysGfxHooks.presentFrame = gamePresent;
        matchDriveRun([&] { return enough(g_game.frames.size()); });
        frames = g_game.frames;
    }
    FILE *f = std::fopen(out.c_str(), "w");
    if (!f)
        return 12;
    for (const Counts &c : frames)
        std::fprintf(f, "%llu %llu %llu\n", (unsigned long long)c[0], (unsigned long long)c[1],
                     (unsigned long long)c[2]);
    std::fclose(f);
    sysRequestQuit(1);
    sysLoopPass();
    return 0;
}

pid_t startRun(const std::string &dir, bool costed, const std::string &out)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0)
        _exit(runOnce(dir, costed, out));
    return pid;
}

std::vector<Counts> readCounts(const std::string &path)
{
    std::vector<Counts> v;
    std::ifstream in(path);
    Counts c;
    while (in >> c[0] >> c[1] >> c[2])
        v.push_back(c);
    return v;
}

TEST(MatchDrive, TheBenchmarksRunPlaysTheGamesFramesWithTheirDraws)
{
    std::string dirs[2];
    for (std::string &dir : dirs) {
        const char *why = "";
        dir = gameInstallMake("text_e=1\n", &why);
        ASSERT_FALSE(dir.empty()) << why;
    }
    pid_t bench = startRun(dirs[0], true, dirs[0] + "/counts.txt");
    pid_t game = startRun(dirs[1], false, dirs[1] + "/counts.txt");
    ASSERT_GT(bench, 0);
    ASSERT_GT(game, 0);
    int status[2] = {-1, -1};
    waitpid(bench, &status[0], 0);
    waitpid(game, &status[1], 0);
    std::vector<Counts> costed = readCounts(dirs[0] + "/counts.txt");
    std::vector<Counts> own = readCounts(dirs[1] + "/counts.txt");
    for (std::string &dir : dirs) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    for (int s : status)
        ASSERT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << "a run ended with status " << s;

    ASSERT_EQ(costed.size(), size_t(PLAY_FRAMES)) << "the benchmark's run did not reach its play frames";
    ASSERT_EQ(own.size(), costed.size());
    uint64_t draws = 0;
    for (size_t i = 0; i < own.size(); i++) {
        ASSERT_EQ(costed[i], own[i]) << "play frame " << i << ": draws, state changes, triangles";
        draws += own[i][0];
    }
    // A drawn match: the pitch, stadium, players and HUD, not an empty frame.
    EXPECT_GT(draws, uint64_t(PLAY_FRAMES) * 20);
}

}  // namespace
