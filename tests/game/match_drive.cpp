// The key script of a computer match, as a player would press it.
#include "tests/game/match_drive.h"

#include "prg/data/option_data.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/frontend/fe_services.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/model/model.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/teamplan.h"
#include "gfx/gfx.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"
#include "tests/game/game_keys.h"

#include <vector>

namespace {

// A tap takes a slot of TAP frames: down for PRESS frames, then up.
enum { TAP = 16, PRESS = 4 };
// Frames each screen is left to settle before its keys.
enum { MENU_SETTLE = 60, CONTROLLERS_SETTLE = 120, GRID_SETTLE = 240, SIDE1_SETTLE = 19, KITS_SETTLE = 60,
       SETTINGS_SETTLE = 160, PREMATCH_PERIOD = 60, BREAK_PERIOD = 20 };

// Frames the run gives the boot to reach the match, then the match.
enum { BOOT_FRAMES_MAX = 40000, MATCH_FRAMES_MAX = 40000 };

int64_t g_nowMs;
const GfxClock kCountedClock = {
    []() -> int64_t { return g_nowMs; }, 1000, []() -> uint32_t { return uint32_t(g_nowMs); },
    [](uint32_t ms) { g_nowMs += ms ? ms : 1; }, nullptr};

struct Drive {
    std::vector<SDL_Scancode> taps;
    size_t next;
    int32_t frame, settle, side1Frames, kitFrames, titleFrames;
    bool opened, controllers, side1, grid, kits, confirmed, planClosed, started, shortened;
    SDL_Scancode breakKey;
} d;

bool idle() { return d.next == d.taps.size(); }
void queue(std::initializer_list<SDL_Scancode> keys) { d.taps.insert(d.taps.end(), keys); }

void tapStep()
{
    int32_t at = d.frame++ % TAP;
    if (d.next < d.taps.size() && at == 0)
        gameKeyPush(d.taps[d.next], true);
    if (d.next < d.taps.size() && at == PRESS)
        gameKeyPush(d.taps[d.next++], false);
}

// A five-minute match with neither extra time nor a shoot-out.
void shortMatch()
{
    uint8_t *options = optGameOptions();
    options[0] = options[6] = options[7] = 0;
}

void frontEndFrame(int32_t mode)
{
    if (mode == SYS_MODE_ATTRACT && !d.shortened) {
        d.shortened = true;
        shortMatch();
    }
    if (mode == SYS_MODE_ATTRACT && ++d.titleFrames > 30 && d.taps.empty())
        d.taps = {SDL_SCANCODE_RETURN};
    if (mode == SYS_MODE_SELECT && feModeState() == FE_STATE_MAIN_MENU && !d.opened && g_feMainMenu.panelStep == 2 &&
        ++d.settle == MENU_SETTLE) {
        d.opened = true;
        d.taps = {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN};   // the match item, then its "Match"
        d.next = 0;
        d.settle = 0;
    }
    // The keyboard's port steps off the home side: both sides are the computer's.
    if (d.opened && !d.controllers && !feGridBuilt() && idle() && ++d.settle == CONTROLLERS_SETTLE) {
        d.controllers = true;
        d.settle = 0;
        queue({SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN});
    }
    int16_t sub = g_fePanels[FE_PANEL_TEAM_SELECT].state[FE_PANEL_STATE_WORDS - 1];
    if (d.controllers && feGridBuilt() && !d.side1 && idle() && ++d.settle > GRID_SETTLE) {
        d.side1 = true;
        queue({SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN});
    }
    if (d.side1 && sub == 1 && !d.grid && idle() && ++d.side1Frames == SIDE1_SETTLE) {
        d.grid = true;
        queue({SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN});
    }
    ModelObject *m = feKitPreviewModel(1);
    if (d.grid && !d.kits && m && m->shown && ++d.kitFrames == KITS_SETTLE) {
        d.kits = true;
        queue({SDL_SCANCODE_RETURN});
    }
    if (d.kits && !d.confirmed && !feGridBuilt() && idle() && ++d.kitFrames > SETTINGS_SETTLE) {
        d.confirmed = true;
        queue({SDL_SCANCODE_RETURN});
    }
    bool menuUp = g_feVsMenu.built && g_feVsMenu.subStep == FE_VS_SUB_MENU;
    if (mode == SYS_MODE_PRE_MATCH && idle() && ++d.kitFrames % PREMATCH_PERIOD == 0) {
        if (!d.planClosed && g_tpSession.state == TP_STATE_SCREENS && (g_teamPlans[0].modeFlags & TP_FLAG_PRESET)) {
            d.planClosed = true;
            queue({SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE});
        } else if (menuUp) {
            if (g_feVsMenu.list[0] != FE_VS_KICK_OFF)
                queue({SDL_SCANCODE_ESCAPE});
            queue({SDL_SCANCODE_RETURN});
        }
    }
    size_t before = d.next;
    tapStep();
    if (mode == SYS_MODE_ATTRACT && d.next != before && idle()) {
        d.taps.clear();
        d.next = 0;
    }
}

// The break menu waits for the players: a tap every BREAK_PERIOD frames of
// its root list, Return to go on or, at the match's end, Down from the
// restart item first, to quit.
void breakMenuFrame()
{
    int32_t at = d.frame++ % BREAK_PERIOD;
    if (at == 2 && d.breakKey != SDL_SCANCODE_UNKNOWN) {
        gameKeyPush(d.breakKey, false);
        d.breakKey = SDL_SCANCODE_UNKNOWN;
    }
    if (at != 0 || mflBreak.menuStep != 3 || d.breakKey != SDL_SCANCODE_UNKNOWN)
        return;
    d.breakKey = mflPauseMatchOver() && mflRootCursor() == 0 ? SDL_SCANCODE_DOWN : SDL_SCANCODE_RETURN;
    gameKeyPush(d.breakKey, true);
}

}  // namespace

void matchDriveReset()
{
    d = Drive{};
    g_nowMs = 0;
}

const GfxClock *matchDriveClock() { return &kCountedClock; }

bool matchDriveStarted() { return d.started; }

void matchDriveFrame()
{
    int32_t mode = sysModeGet(0);
    if (mode == SYS_MODE_MATCH && !d.started) {
        d.started = true;
        d.frame = 0;
    }
    if (d.started)
        breakMenuFrame();
    else if (mode >= SYS_MODE_ATTRACT)
        frontEndFrame(mode);
}

void matchDriveRun(const std::function<bool()> &enough)
{
    for (int32_t frames = 0; frames < BOOT_FRAMES_MAX + MATCH_FRAMES_MAX; frames++) {
        matchDriveFrame();
        bool over = matchDriveStarted() && sysModeGet(0) != SYS_MODE_MATCH;
        if (over || enough() || !sysLoopPass())
            break;
        if (!matchDriveStarted() && frames > BOOT_FRAMES_MAX)
            break;
    }
}
