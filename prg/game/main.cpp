// The game program: installs the SDL2 platform back end, registers the
// game's handlers in the shell's tables and runs the shell.  Its one switch,
// --debug-menu, makes the title's start press open the debug menu instead of
// the front end; --help prints what it does.
#include <cstring>

#include "core/cmdline.h"
#include "plat/plat_sdl.h"
#include "prg/game/wiring.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

static const char USAGE[] = "usage: touchline [--debug-menu]\n"
                            "Starts the game in a window, from its install folder (beside\n"
                            "registry.ini, settings.dat and dat/).\n"
                            "  --debug-menu  start on the title leads to the debug menu instead of the\n"
                            "                front end: GAME starts a match from a list of settings,\n"
                            "                SHOW plays the ceremony show, NETWORK makes this PC a\n"
                            "                network host or client without the network screens\n"
                            "TL_NET_BROADCAST=a.b.c.d sends the LAN search's probe there instead of\n"
                            "255.255.255.255 (a private test network).\n";

static const char DEBUG_MENU_SWITCH[] = "--debug-menu";

// The modes of the game's own subsystems (4-15 and the debug menu) are
// registered by the wiring; the shell handles 0-3.
int main(int argc, char **argv)
{
    if (toolAskedHelp(argc, argv))
        return toolUsage(USAGE, true);
    bool debugMenu = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], DEBUG_MENU_SWITCH) != 0)
            return toolUnknownOption("touchline", argv[i]);
        debugMenu = true;
    }
    platSdlInstall();
    gameWireSubsystems();
    if (debugMenu)
        sysTitleStartModeSet(SYS_MODE_DEBUG_MENU);
    return sysMain();
}
