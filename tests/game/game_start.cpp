/*
 * Builds a throwaway install folder and starts the game from it. The folder's path joins the two
 * steps: gameInstallMake returns it, and gameStartHeadless points the registry at the file written
 * there, so the empty string of a failed install must not be passed on.
 */
#include "tests/game/game_start.h"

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

std::string gameInstallMake(const char *texts, const char **why)
{
    const char *bin = std::getenv("TL_BINARY_DIR");
    std::string data = std::string(bin ? bin : ".") + "/install/dat";
    if (!fs::exists(data + "/E_TEXT.AFS")) {
        *why = "no data set: build the data target and set TL_BINARY_DIR";
        return "";
    }
    char tmpl[] = "/tmp/tl_game_XXXXXX";
    if (!mkdtemp(tmpl)) {
        *why = "no temporary folder";
        return "";
    }
    std::string dir = tmpl;
    fs::create_directory(dir + "/dat");
    for (const auto &e : fs::directory_iterator(data))
        fs::create_symlink(e.path(), fs::path(dir) / "dat" / e.path().filename());
    FILE *f = std::fopen((dir + "/registry.ini").c_str(), "w");
    if (f) {
        // The caller's lines land in the same section as the language lines, so they need no
        // section header.
        std::fprintf(f, "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=%s/\nlang_e=1\nlang_s=1\n%s", dir.c_str(),
                     texts);
        std::fclose(f);
    }
    sysSettingsWriteWindowedDefaults((dir + "/settings.dat").c_str());
    return dir;
}

bool gameStartHeadless(const std::string &dir)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platSetLocaleOverride("C");
    platRegistrySetPath((dir + "/registry.ini").c_str());
    platSdlInstall();
    gameWireSubsystems();
    // The chain stops at the first failure: no window is created unless the guards and platInit
    // both succeed.
    return sysStartupGuards() && platInit() && platWindowCreate(SYS_CLIENT_WIDTH, SYS_CLIENT_HEIGHT, SYS_WINDOW_TITLE);
}
