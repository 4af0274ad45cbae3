// The game program: installs the SDL2 platform back end, registers the
// game's handlers in the shell's tables and runs the shell.  It takes no
// arguments; --help prints what it does.
#include "core/cmdline.h"
#include "plat/plat_sdl.h"
#include "prg/game/wiring.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

static const char USAGE[] = "usage: touchline\n"
                            "Starts the game in a window.  It takes no arguments and runs from its\n"
                            "install folder (beside registry.ini, settings.dat and dat/).\n"
                            "TL_NET_BROADCAST=a.b.c.d sends the LAN search's probe there instead of\n"
                            "255.255.255.255 (a private test network).\n";

// The modes of the game's own subsystems (4-15) are registered here with
// sysModeHandlerSet as those subsystems arrive; the shell handles 0-3.
static void registerGameHandlers() {}

int main(int argc, char **argv)
{
    if (toolAskedHelp(argc, argv))
        return toolUsage(USAGE, true);
    if (argc > 1)
        return toolUnknownOption("touchline", argv[1]);
    platSdlInstall();
    gameWireSubsystems();
    registerGameHandlers();
    return sysMain();
}
