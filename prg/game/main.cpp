// The game program: installs the SDL2 platform back end, registers the
// game's handlers in the shell's tables and runs the shell.
#include "plat/plat_sdl.h"
#include "prg/game/wiring.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"

// The modes of the game's own subsystems (4-15) are registered here with
// sysModeHandlerSet as those subsystems arrive; the shell handles 0-3.
static void registerGameHandlers() {}

int main()
{
    platSdlInstall();
    gameWireSubsystems();
    registerGameHandlers();
    return sysMain();
}
