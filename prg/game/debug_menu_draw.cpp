// The debug menu's screen: plain lines of text over a black screen, the
// entry under the cursor marked, and the open entry's settings or state.
#include "prg/game/debug_menu.h"

#include <cstdio>

#include "prg/game/overlay_text.h"
#include "prg/matchflow/mf_debug_game.h"
#include "prg/net/net_bringup.h"
#include "prg/net/net_transport.h"
#include "shell/shell_modes.h"

namespace {

// Paints one frame of the debug menu from state kept elsewhere and changes none of it.
// gameDebugMenuDraw checks the mode and the font, draws the title, then either lists the entries
// or passes a Painter and a start height to the open entry's draw function. Those functions read
// their globals afresh on each call, so a cursor move shows at the next draw.
const float LEFT = 24.0f, TOP = 20.0f, LINE = 15.0f, COLUMN = 240.0f;
const int32_t SETTINGS_PER_COLUMN = 13;
const uint8_t kTitle[4] = {255, 220, 120, 255};
const uint8_t kText[4] = {220, 220, 220, 255};
const uint8_t kChosen[4] = {120, 255, 140, 255};

const char *const kEntries[GAME_DEBUG_ENTRIES] = {"GAME", "SHOW", "NETWORK"};
const char *const kNetChoices[3] = {"ENTER THE SESSION", "NOTHING", "CONNECT (SERVER OR CLIENT)"};

struct Painter {
    int32_t font;
    void line(float x, float y, const char *s, bool chosen) const
    {
        // Longer text is cut to fit, marker included: at most 95 characters reach the screen.
        char text[96];
        std::snprintf(text, sizeof text, "%s %s", chosen ? ">" : " ", s);
        gameOverlayTextDraw(font, x, y, text, chosen ? kChosen : kText);
    }
};

void drawGame(const Painter &p, float y)
{
    const DebugGameState &d = g_mflDebugGame;
    // Only launch state 2 shows the settings; lower values read as loading, higher ones as the
    // match starting.
    if (d.launchState != 2) {
        p.line(LEFT, y, d.launchState < 2 ? "LOADING..." : "STARTING THE MATCH...", false);
        return;
    }
    for (int32_t i = 0; i < MFL_DEBUG_SETTINGS; i++) {
        char s[64];
        mflDebugSettingText(i, s, sizeof s);
        // Settings fill downwards, then across: setting 15 gives 15 / 13 = 1 and 15 % 13 = 2, so x
        // is 264 and it sits two lines below y.
        float x = LEFT + float(i / SETTINGS_PER_COLUMN) * COLUMN;
        p.line(x, y + float(i % SETTINGS_PER_COLUMN) * LINE, s, i == d.cursor);
    }
    // Row 14 leaves row 13 blank under a full column.
    p.line(LEFT, y + float(SETTINGS_PER_COLUMN + 1) * LINE, "DECIDE: PLAY THE MATCH", false);
}

void drawShow(const Painter &p, float y)
{
    const GameDebugMenu &m = g_gameDebugMenu;
    char s[64];
    std::snprintf(s, sizeof s, "COMPETITION KIND  %d", int(gameDebugShowKindOf(m.showKind)));
    p.line(LEFT, y, s, m.showRow == GAME_DEBUG_SHOW_KIND);
    std::snprintf(s, sizeof s, "TEAM SOURCE       %d", int(m.showSource));
    p.line(LEFT, y + LINE, s, m.showRow == GAME_DEBUG_SHOW_SOURCE);
    // Tested at each draw, so the note depends on whether a handler is registered at that moment.
    if (!sysModeHandlerGet(SYS_MODE_HIGHLIGHTS))
        p.line(LEFT, y + 3 * LINE, "(NO CEREMONY SHOW IN THIS BUILD)", false);
}

const char *bringUpText(int32_t state)
{
    switch (state) {
    case NET_BRINGUP_HOST_WAIT: return "WAITING FOR A CLIENT...";
    case NET_BRINGUP_PROBE: return "SEARCHING THE LAN...";
    case NET_BRINGUP_ADDRESS: return "THE HOST'S ADDRESS";
    case NET_BRINGUP_JOIN: return "JOINING...";
    // NET_BRINGUP_CHOOSE never gets here, as drawNetwork returns first; other states without a
    // text give a blank line.
    default: return "";
    }
}

void drawNetwork(const Painter &p, float y)
{
    const NetBringUp &b = netStation()->lan.bringUp;
    if (!g_gameDebugMenu.bringUpRunning) {
        for (int32_t i = 0; i < 3; i++)
            p.line(LEFT, y + float(i) * LINE, kNetChoices[i], i == b.menuChoice);
        return;
    }
    if (b.state == NET_BRINGUP_CHOOSE) {
        p.line(LEFT, y, "SERVER", b.choice == NET_BRINGUP_SERVER);
        p.line(LEFT, y + LINE, "CLIENT", b.choice == NET_BRINGUP_CLIENT);
        return;
    }
    p.line(LEFT, y, bringUpText(b.state), false);
}

}  // namespace

void gameDebugMenuDraw()
{
    if (sysModeGet(0) != SYS_MODE_DEBUG_MENU)
        return;
    Painter p{gameOverlayFont()};
    if (p.font < 0)
        return;
    const GameDebugMenu &m = g_gameDebugMenu;
    gameOverlayTextDraw(p.font, LEFT, TOP, "DEBUG MENU", kTitle);
    float y = TOP + 2 * LINE;
    // Returning here keeps GAME_DEBUG_NONE from being used as an index into kEntries below.
    if (m.active == GAME_DEBUG_NONE) {
        for (int32_t i = 0; i < GAME_DEBUG_ENTRIES; i++)
            p.line(LEFT, y + float(i) * LINE, kEntries[i], i == m.cursor);
        return;
    }
    gameOverlayTextDraw(p.font, LEFT + 120.0f, TOP, kEntries[m.active], kText);
    switch (m.active) {
    case GAME_DEBUG_GAME: drawGame(p, y); return;
    case GAME_DEBUG_SHOW: drawShow(p, y); return;
    default: drawNetwork(p, y); return;
    }
}
