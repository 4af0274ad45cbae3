// The attract demonstrations (mode 12): entrance scene, replay and live
// match in turn, with their fixtures, playlists and music; and the hooks
// the first screens reach later subsystems through.
#include "prg/frontend/front.h"

#include "prg/ui/sprite/uitex.h"
#include "input/pad.h"
#include "shell/shell_hooks.h"
#include "shell/shell_modes.h"

FrontHooks g_frontHooks;

enum : uint32_t { PAD_START = 1u << 16, PAD_DECIDE = 1u << 17 };
enum { DEMO_KINDS = 4, DEMO_FIXTURES = 9, DEMO_PLAYLISTS = 8 };

// Home team, kit, away team, kit, match set-up bytes 4, 6 and 7, camera.
static const uint8_t s_fixtures[DEMO_FIXTURES][8] = {
    {122, 0, 130, 0, 1, 1, 0, 7},  {170, 0, 178, 0, 9, 1, 0, 7}, {44, 0, 19, 0, 25, 0, 0, 7},
    {143, 0, 153, 0, 4, 1, 0, 7},  {131, 0, 123, 0, 12, 1, 0, 7}, {13, 0, 6, 0, 13, 0, 0, 7},
    {165, 0, 174, 0, 2, 1, 0, 7},  {150, 0, 157, 0, 22, 1, 0, 7}, {26, 0, 27, 0, 20, 0, 0, 7},
};
static const uint32_t s_music[3] = {0x9a040401, 0x9a040402, 0x9a040403};

static int32_t s_demoIndex;   // 0 entrance, 1 and 3 replay, 2 live match
static uint8_t s_demoCount;   // finished replay demonstrations

const uint8_t *sysDemoFixtureRow(int32_t count) { return s_fixtures[uint32_t(count) % DEMO_FIXTURES]; }
int32_t sysDemoPlaylist(int32_t count) { return int32_t(uint32_t(count) % DEMO_PLAYLISTS); }
uint32_t sysDemoMusic(int32_t count) { return s_music[uint32_t(count) % 3]; }

int32_t sysDemoIndex() { return s_demoIndex; }
int32_t sysDemoCount() { return s_demoCount; }
void sysDemoIndexReset() { s_demoIndex = 0; }

int32_t sysAnyStartPressed()
{
    for (int32_t p = 0; p < PAD_PORTS; p++)
        if (padGetPressed(p) & (PAD_START | PAD_DECIDE))
            return 1;
    return 0;
}

void sysAttractDemos()
{
    int32_t done;
    bool replay = false;
    switch (s_demoIndex) {
    case 0: done = g_frontHooks.demoEntrance(); break;
    case 2: done = g_frontHooks.demoMatch(); break;
    default:
        done = g_frontHooks.demoReplay();
        replay = true;
        break;
    }
    if (!done)
        return;
    if (replay)
        s_demoCount = uint8_t(s_demoCount + 1);
    s_demoIndex = (s_demoIndex + 1) % DEMO_KINDS;
    sysModeSet(0, SYS_MODE_ATTRACT);
}

// ------------------------------------------------------------ stand-ins

// The demonstrations are the game's (prg/game/demo_shows.cpp): without the
// game (tests, tools) each one is over at once, so the cycle goes on.
static int32_t demoOver() { return 1; }
static void packLoad(uint32_t fileId, int32_t a, int32_t b)
{
    const UiAreaPair areas{a, b};
    uiTexPackLoad(fileId, &areas);
}
static void si_sePlay(uint32_t cue) { sysTrace("sndSePlay", cue); }
static int32_t si_channel1Busy() { return 0; }
static void si_titleMusicStart() { sysTrace("sndTitleMusicStart"); }
static void si_titleMusicStop() { sysTrace("sndTitleMusicStop"); }
static void si_titleFlagBanksLoad() { sysTrace("sysTitleFlagBanksLoad"); }

void frontLogoReset();
void frontTitleReset();

void frontHooksReset()
{
    g_frontHooks = FrontHooks{
        .packLoad = packLoad,
        .packUnload = uiTexPackUnload,
        .sePlay = si_sePlay,
        .channel1Busy = si_channel1Busy,
        .titleMusicStart = si_titleMusicStart,
        .titleMusicStop = si_titleMusicStop,
        .titleFlagBanksLoad = si_titleFlagBanksLoad,
        .demoEntrance = demoOver,
        .demoReplay = demoOver,
        .demoMatch = demoOver,
    };
    s_demoIndex = 0;
    s_demoCount = 0;
    frontLogoReset();
    frontTitleReset();
}

static const bool s_frontHooksReady = [] {
    g_frontHooks =
        FrontHooks{packLoad,          uiTexPackUnload,       si_sePlay,       si_channel1Busy, si_titleMusicStart,
                   si_titleMusicStop, si_titleFlagBanksLoad, demoOver,        demoOver,        demoOver};
    return true;
}();
