// The debug menu's entries (see debug_menu.h).
#include "prg/game/debug_menu.h"

#include <cstring>

#include "input/pad.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/matchflow/mf_debug_game.h"
#include "prg/net/net_bringup.h"
#include "shell/shell_modes.h"

// Runs a small menu once per frame, with its whole position kept in g_gameDebugMenu between calls.
// gameDebugMenu reads the pad and passes the new presses either to menuInput or to the handler of
// the active entry, which keeps getting them until it sets active back to GAME_DEBUG_NONE. Entries
// that succeed then switch the system mode.
GameDebugMenu g_gameDebugMenu = {0, GAME_DEBUG_NONE, 0, 0, 0, 0};
GameDebugMenuHooks g_gameDebugMenuHooks;

namespace {

enum : int32_t {
    PAD_PORT = 0,
    ENTRANCE_DEBUG_ENTRY = 11,   // the entrance's state that prepares a match first
    CAREER_SHOW_KIND = 255,
    SHOW_ROWS = 2,
};
constexpr uint32_t PAD_ENTER = 0x20000;
constexpr uint32_t PAD_CANCEL = 0x40000;
const char kMemberName[] = "game_direct";

// False until the first frame of the menu has reset the match launcher; gameDebugMenuReset clears
// it so that this happens again.
bool s_launcherReady;

// Meant for steps of one: with n = 3, -1 becomes 2 and 3 becomes 0. It is not a modulo, so 5 also
// becomes 0.
int32_t wrapped(int32_t v, int32_t n) { return v < 0 ? n - 1 : v >= n ? 0 : v; }

void leaveEntry() { g_gameDebugMenu.active = GAME_DEBUG_NONE; }

// GAME: the launcher until the match is ready, then the entrance's debug
// entry prepares and shows it.  Cancel leaves while the settings are open.
void gameEntry(uint32_t pressed)
{
    if (g_mflDebugGame.launchState <= 2 && (pressed & PAD_CANCEL)) {
        leaveEntry();
        return;
    }
    // Called again every frame until it returns 1. Setting launchState to 0 afterwards keeps the
    // next visit from finding the finished state.
    if (mflDebugGameLaunch() != 1)
        return;
    g_mflDebugGame.launchState = 0;
    leaveEntry();
    sysModeSet(0, SYS_MODE_ENTRANCE);
    sysModeSet(1, ENTRANCE_DEBUG_ENTRY);
}

// SHOW: the kind and the team source, then mode 13 (nothing while no show
// is registered for it).
void showEntry(uint32_t pressed)
{
    GameDebugMenu &m = g_gameDebugMenu;
    if (pressed & PAD_CANCEL) {
        leaveEntry();
        return;
    }
    if (pressed & PAD_UP)
        m.showRow = wrapped(m.showRow - 1, SHOW_ROWS);
    if (pressed & PAD_DOWN)
        m.showRow = wrapped(m.showRow + 1, SHOW_ROWS);
    // Right wins if both are pressed. A step of 0 leaves the value alone, and left from kind row 0
    // goes to row 31.
    int32_t step = (pressed & PAD_RIGHT) ? 1 : (pressed & PAD_LEFT) ? -1 : 0;
    if (m.showRow == GAME_DEBUG_SHOW_KIND)
        m.showKind = wrapped(m.showKind + step, GAME_DEBUG_SHOW_KINDS);
    else
        m.showSource = wrapped(m.showSource + step, 2);
    if (!(pressed & PAD_ENTER) || !sysModeHandlerGet(SYS_MODE_HIGHLIGHTS))
        return;
    // The settings must be handed over before the mode changes, so that the show finds them when
    // it starts.
    if (g_gameDebugMenuHooks.showSettingsSet)
        g_gameDebugMenuHooks.showSettingsSet(gameDebugShowKindOf(m.showKind), m.showSource);
    leaveEntry();
    sysModeSet(0, SYS_MODE_HIGHLIGHTS);
}

void networkDone()
{
    g_gameDebugMenu.bringUpRunning = 0;
    netDebugMenuChoiceReset();
    leaveEntry();
}

// NETWORK: the three-way choice, then the session mode at once or the
// bring-up until it connects.
void networkEntry(uint32_t pressed)
{
    GameDebugMenu &m = g_gameDebugMenu;
    // Once running, the bring-up is stepped every frame until it returns 1. Cancel counts while it
    // still waits for a choice and is ignored after that.
    if (m.bringUpRunning) {
        if (network_select() == 1)
            networkDone();
        else if (netBringUpState() == NET_BRINGUP_CHOOSE && (pressed & PAD_CANCEL))
            networkDone();
        return;
    }
    switch (netDebugMenuChoice()) {
    case NET_DEBUG_SESSION:
        networkDone();
        sysModeSet(0, SYS_MODE_NETWORK);
        return;
    case NET_DEBUG_BRINGUP:
        netBringUpReset();
        m.bringUpRunning = 1;
        return;
    default:
        if (pressed & PAD_CANCEL)
            networkDone();
        return;
    }
}

void menuInput(uint32_t pressed)
{
    GameDebugMenu &m = g_gameDebugMenu;
    if (pressed & PAD_UP)
        m.cursor = wrapped(m.cursor - 1, GAME_DEBUG_ENTRIES);
    if (pressed & PAD_DOWN)
        m.cursor = wrapped(m.cursor + 1, GAME_DEBUG_ENTRIES);
    if (pressed & PAD_ENTER)
        m.active = m.cursor;
    // menuInput does not run while an entry is active, so this is the frame in which NETWORK was
    // entered. An old choice is cleared before networkEntry first reads it in the next frame.
    if (m.active == GAME_DEBUG_NETWORK)
        netDebugMenuChoiceReset();
}

}  // namespace

void gameDebugMenu()
{
    if (!s_launcherReady) {
        mflDebugGameReset();
        s_launcherReady = true;
    }
    uint32_t pressed = padGetPressed(PAD_PORT);
    switch (g_gameDebugMenu.active) {
    case GAME_DEBUG_GAME: gameEntry(pressed); return;
    case GAME_DEBUG_SHOW: showEntry(pressed); return;
    case GAME_DEBUG_NETWORK: networkEntry(pressed); return;
    default: menuInput(pressed); return;
    }
}

void gameDebugMenuReset()
{
    // The hooks are left in place.
    g_gameDebugMenu = GameDebugMenu{0, GAME_DEBUG_NONE, 0, 0, 0, 0};
    s_launcherReady = false;
}

// Row 31 and above give 255; lower rows are the kind itself.
int32_t gameDebugShowKindOf(int32_t row) { return row >= GAME_DEBUG_SHOW_KINDS - 1 ? CAREER_SHOW_KIND : row; }

void gameDebugMembersApply(int32_t assignment)
{
    // The rows must be filled first, as the names and sides below overwrite parts of them, and the
    // choices are applied last.
    feControllerRowsInit();
    for (ControllerRow &r : g_feControllers.rows) {
        std::memset(r.name, 0, sizeof r.name);
        // Copies 12 bytes, the 11 letters and the closing zero.
        std::memcpy(r.name, kMemberName, sizeof kMemberName);
    }
    // The bits are independent: 0 leaves both sides as initialised, 1 takes port 0 out, 2 sets
    // port 1 to FE_SIDE_PLAYER, and 3 does both.
    if (assignment & 1)
        g_feControllers.rows[0].side = FE_SIDE_NONE;
    if (assignment & 2)
        g_feControllers.rows[1].side = FE_SIDE_PLAYER;
    feApplyControllerChoices();
}
