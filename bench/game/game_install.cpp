// The temporary install and the game's start-up shared by the game benchmarks.
#include "game_install.h"

#include "shell/shell_main.h"
#include "tests/game/game_start.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

// The child's side of a run: where it sends its results (null in the
// benchmark's own process), the state its body fills and why it failed.
static struct {
    FILE *out;
    benchmark::State *state;
    std::string error;
} g_child;

void benchGameFail(benchmark::State &state, const char *why)
{
    if (g_child.error.empty())
        g_child.error = why;
    state.SkipWithError(why);
}

// One line per counter ("counter <flags> <oneK> <value> <name>"), the
// error if any, and "done"; then the child ends.
[[noreturn]] static void benchChildExit()
{
    for (const auto &[name, c] : g_child.state->counters)
        std::fprintf(g_child.out, "counter %d %d %.17g %s\n", int(c.flags), int(c.oneK), c.value, name.c_str());
    if (!g_child.error.empty())
        std::fprintf(g_child.out, "error %s\n", g_child.error.c_str());
    std::fprintf(g_child.out, "done\n");
    std::fflush(nullptr);
    _exit(0);
}

// The benchmark's process: the child's lines put on `state`.
static void benchTakeResults(benchmark::State &state, const std::vector<std::string> &lines, int status)
{
    bool done = false;
    std::string error;
    for (const std::string &l : lines) {
        int flags = 0, oneK = 0, at = 0;
        double value = 0;
        if (std::sscanf(l.c_str(), "counter %d %d %lf %n", &flags, &oneK, &value, &at) == 3 && at > 0)
            state.counters[l.substr(size_t(at))] =
                benchmark::Counter(value, benchmark::Counter::Flags(flags), benchmark::Counter::OneK(oneK));
        else if (l.compare(0, 6, "error ") == 0)
            error = l.substr(6);
        else if (l == "done")
            done = true;
    }
    if (!error.empty())
        state.SkipWithError(error.c_str());
    else if (!done || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError("the game's process ended before sending its results (its output is above)");
}

// Forks; true in the child.  The benchmark's process times the child's
// whole run in its own loop and takes its results.
static bool benchFork(benchmark::State &state)
{
    int fds[2];
    if (pipe(fds) != 0) {
        state.SkipWithError("no pipe to the game's process");
        return false;
    }
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        g_child.out = fdopen(fds[1], "w");
        g_child.state = &state;
        if (!g_child.out)
            _exit(1);
        return true;
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        state.SkipWithError("the game's process could not start");
        return false;
    }
    std::vector<std::string> lines;
    int status = -1;
    for (auto _ : state) {
        FILE *in = fdopen(fds[0], "r");
        char line[512];
        while (in && std::fgets(line, sizeof line, in)) {
            std::string l = line;
            if (!l.empty() && l.back() == '\n')
                l.pop_back();
            lines.push_back(l);
        }
        if (in)
            std::fclose(in);
        else
            close(fds[0]);
        waitpid(pid, &status, 0);
    }
    benchTakeResults(state, lines, status);
    return false;
}

std::string benchGameStart(benchmark::State &state, const char *texts)
{
    if (!benchFork(state))
        return "";
    const char *why = nullptr;
    std::string dir = gameInstallMake(texts, &why);
    if (dir.empty()) {
        benchGameFail(state, why);
        benchChildExit();
    }
    if (!gameStartHeadless(dir)) {
        benchGameFail(state, "no window");
        std::error_code ec;
        fs::remove_all(dir, ec);
        benchChildExit();
    }
    return dir;
}

void benchGameEnd(const std::string &dir)
{
    sysRequestQuit(1);
    sysLoopPass();
    std::error_code ec;
    fs::remove_all(dir, ec);
    benchChildExit();
}
