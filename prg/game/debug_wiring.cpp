// The debug menu in the game: its mode, the launcher's links to the front
// end, the bring-up's address entry, and the network's start-up step.
#include "prg/game/wiring.h"

#include "prg/edit/edt_text.h"
#include "prg/game/debug_menu.h"
#include "prg/matchflow/mf_debug_game.h"
#include "prg/net/net_bringup.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t { TEXT_KIND_ADDRESS = 11, TEXT_PORT = 0 };

int32_t addressEntry(char *text, const char *defaultText)
{
    return edtTextInput(TEXT_KIND_ADDRESS, TEXT_PORT, text, defaultText);
}

void networkStartup() { netStartup(); }

}  // namespace

void gameWireDebugMenu()
{
    sysModeHandlerSet(SYS_MODE_DEBUG_MENU, gameDebugMenu);
    g_mflDebugGameHooks.membersApply = gameDebugMembersApply;
    g_mflDebugGameHooks.prepareMatch = gameMatchPrepare;
    netBringUpTextInput = addressEntry;
    g_sysStartupSteps.netWinsockStartup = networkStartup;
}
