// The temporary install and the game's start-up shared by the game benchmarks.
#include "game_install.h"

#include "plat/plat.h"
#include "plat/plat_sdl.h"
#include "plat/plat_sys.h"
#include "prg/game/wiring.h"
#include "shell/shell_main.h"
#include "shell/shell_settings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// English and Spanish speech, the given text languages, windowed defaults,
// the build's data linked in.
static std::string benchMakeInstall(benchmark::State &state, const char *texts)
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    std::string data = std::string(bin ? bin : ".") + "/install/dat";
    if (!fs::exists(data + "/E_TEXT.AFS")) {
        benchGameFail(state, "no data set: build the data target and set TL_BINARY_DIR");
        return "";
    }
    char tmpl[] = "/tmp/tl_game_bench_XXXXXX";
    if (!mkdtemp(tmpl)) {
        benchGameFail(state, "no temporary folder");
        return "";
    }
    std::string dir = tmpl;
    fs::create_directory(dir + "/dat");
    for (const auto &e : fs::directory_iterator(data))
        fs::create_symlink(e.path(), fs::path(dir) / "dat" / e.path().filename());
    FILE *f = std::fopen((dir + "/registry.ini").c_str(), "w");
    if (f) {
        std::fprintf(f, "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=%s/\nlang_e=1\nlang_s=1\n%s", dir.c_str(),
                     texts);
        std::fclose(f);
    }
    sysSettingsWriteWindowedDefaults((dir + "/settings.dat").c_str());
    return dir;
}

std::string benchGameStart(benchmark::State &state, const char *texts)
{
    if (!benchFork(state))
        return "";
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string dir = benchMakeInstall(state, texts);
    if (dir.empty())
        benchChildExit();
    platSetLocaleOverride("C");
    platRegistrySetPath((dir + "/registry.ini").c_str());
    platSdlInstall();
    gameWireSubsystems();
    if (!sysStartupGuards() || !platInit() ||
        !platWindowCreate(SYS_CLIENT_WIDTH, SYS_CLIENT_HEIGHT, SYS_WINDOW_TITLE)) {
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
