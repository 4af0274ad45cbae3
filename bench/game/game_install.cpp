// The temporary install and the game's start-up shared by the game benchmarks.
#include "game_install.h"

#include "plat/plat.h"
#include "plat/plat_sdl.h"
#include "plat/plat_sys.h"
#include "prg/game/wiring.h"
#include "shell/shell_main.h"
#include "shell/shell_settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

// English and Spanish speech, the given text languages, windowed defaults,
// the build's data linked in.
static std::string benchMakeInstall(benchmark::State &state, const char *texts)
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    std::string data = std::string(bin ? bin : ".") + "/install/dat";
    if (!fs::exists(data + "/E_TEXT.AFS")) {
        state.SkipWithError("no data set: build the data target and set TL_BINARY_DIR");
        return "";
    }
    char tmpl[] = "/tmp/tl_game_bench_XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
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
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string dir = benchMakeInstall(state, texts);
    if (dir.empty())
        return "";
    platSetLocaleOverride("C");
    platRegistrySetPath((dir + "/registry.ini").c_str());
    platSdlInstall();
    gameWireSubsystems();
    if (!sysStartupGuards() || !platInit() ||
        !platWindowCreate(SYS_CLIENT_WIDTH, SYS_CLIENT_HEIGHT, SYS_WINDOW_TITLE)) {
        state.SkipWithError("no window");
        std::error_code ec;
        fs::remove_all(dir, ec);
        return "";
    }
    return dir;
}

void benchGameEnd(const std::string &dir)
{
    sysRequestQuit(1);
    sysLoopPass();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
