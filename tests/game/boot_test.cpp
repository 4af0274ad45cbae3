// The game's start as the player sees it, headless: the game's own wiring,
// the shell's start-up and frame loop, and the data set the build made.
//
// Each run is a child process, as each start of the game is: the shell
// keeps process-wide state (SDL, the device, the heap, the loader) that is
// started once per process.  The child installs the game into a temporary
// folder (a registry file, a windowed settings file and a link to the
// build's dat/ folder, so nothing is written next to the build's data),
// selects the step-driven sector reader so every frame's loading is
// deterministic, and reports what it saw as lines on a pipe.  The install's
// dat/ folder links each file of the build's data set.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plat/audio.h"
#include "plat/plat.h"
#include "plat/plat_sdl.h"
#include "plat/plat_sys.h"
#include "prg/commentary/cmt_tables.h"
#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/data/team_sheet.h"
#include "prg/data/save_ctrl.h"
#include "prg/entrance/ent_work.h"
#include "prg/entrance/entrance.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_kits.h"
#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/frontend/fe_ratings.h"
#include "prg/frontend/fe_shop.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/game/wiring.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/match_random.h"
#include "prg/match/rules/rules.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/savui/sav_screen.h"
#include "prg/model/model.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/venue/venue.h"
#include "core/heap.h"
#include "core/random.h"
#include "fs/afs.h"
#include "fs/crifs.h"
#include "gfx/gfx.h"
#include "gfx/gfx_movie.h"
#include "gfx/tex.h"
#include "shell/lang_select.h"
#include "shell/shell_hooks.h"
#include "shell/shell_main.h"
#include "shell/shell_modes.h"
#include "shell/shell_settings.h"
#include "snd/snd.h"
#include "tests/support/testkit.h"
#include "tests/game/game_keys.h"
#include "tests/game/match_cost.h"
#include "tests/game/screen_tally.h"
#include "tests/game/unseen_frames.h"

namespace {

namespace fs = std::filesystem;

enum { MAX_FRAMES = 6000, LANG_PARTITION_SOUND = 2, LANG_PARTITION_DATA = 3 };

struct Child {
    FILE *out;
    bool windowOpened;
    int32_t windowFrame;      // frame the language window opened
    void (*windowOpen)(const SysLanguageWindow *w);
    void (*present)(uint32_t flags);
    int32_t titlePeak, moviePeak;   // loudest output sample while each was on
    uint32_t (*logoStep)();
    void (*packLoad)(uint32_t fileId, int32_t a, int32_t b);
    void (*packUnload)(uint32_t fileId);
    // The device's counts per screen, read by the test at each present
    // (the first present starts them).
    bool counting, countStarted;
    GdGlStats last;
    int64_t frames[SCREEN_COUNT];
    uint64_t own[SCREEN_COUNT][7];
    // The draws of each play frame of the match, by the test's own reading
    // at each present.
    bool playCounting;
    uint32_t playLast;
    std::vector<uint32_t> playDraws;
};
Child g_child;

// The counts compared, in the order of the report's lines, read by the
// test itself.
const uint32_t GdGlStats::*const kCounts[7] = {
    &GdGlStats::draws,        &GdGlStats::programChanges,   &GdGlStats::textureBinds, &GdGlStats::blendChanges,
    &GdGlStats::framebufferBinds, &GdGlStats::attachments, &GdGlStats::clears};

// The screen shown, by the test's own reading of the modes: the language
// screen, the logos, the attract cycle's title step (3) and its other steps.
int ownScreen()
{
    switch (sysModeGet(0)) {
    case SYS_MODE_LANGUAGE: return 0;
    case SYS_MODE_TITLE: return 1;
    case SYS_MODE_ATTRACT: return sysModeGet(1) == 3 ? 2 : 3;
    default: return -1;
    }
}


// The sound driver mixes into the fake output, which gives one frame's
// samples at each present, as a device would play them meanwhile; the
// loudest sample is kept apart for the opening movie and the title.
enum { OUTPUT_FRAMES_PER_PRESENT = SND_OUTPUT_RATE / 60, MOVIE_RUNNING = 3 };
void observePresent(uint32_t flags)
{
    int screen = ownScreen();
    bool play = sysModeGet(0) == SYS_MODE_MATCH && mflMatchMainState() == MFL_STATE_PLAY;
    g_child.present(flags);
    if (g_child.playCounting) {
        uint32_t draws = gdGlStats(gfxGetDevice()).draws;
        if (play && g_child.countStarted)
            g_child.playDraws.push_back(draws - g_child.playLast);
        g_child.countStarted = true;
        g_child.playLast = draws;
    }
    if (g_child.counting) {
        GdGlStats now = gdGlStats(gfxGetDevice());
        if (g_child.countStarted && screen >= 0) {
            g_child.frames[screen]++;
            for (size_t k = 0; k < std::size(kCounts); k++)
                g_child.own[screen][k] += now.*kCounts[k] - g_child.last.*kCounts[k];
        }
        g_child.countStarted = true;
        g_child.last = now;
    }
    int16_t pcm[2 * OUTPUT_FRAMES_PER_PRESENT];
    int32_t n = platAudioFakeRender(pcm, OUTPUT_FRAMES_PER_PRESENT);
    int32_t peak = 0;
    for (int32_t i = 0; i < 2 * n; i++)
        peak = std::max(peak, std::abs(int32_t(pcm[i])));
    if (gfxMovieGetState() == MOVIE_RUNNING)
        g_child.moviePeak = std::max(g_child.moviePeak, peak);
    else if (sysTitleGroup())
        g_child.titlePeak = std::max(g_child.titlePeak, peak);
}

// The model and scene steps of the start-up and shut-down chains, with the
// graphics steps around them, reported in the order they run with the heap
// area current at the time.
struct StepWatch {
    const char *name;
    void (**slot)();
    void (*real)();
};
StepWatch g_steps[] = {
    {"texRegistryInit", &g_sysGfxHooks.texRegistryInit, nullptr},
    {"mdlRegistryInit", &g_sysStartupSteps.mdlRegistryInit, nullptr},
    {"mdlStartup", &g_sysStartupSteps.mdlStartup, nullptr},
    {"lightsReset", &g_sysGfxHooks.lightsReset, nullptr},
    {"uiSystemInit", &g_sysStartupSteps.uiSystemInit, nullptr},
    {"objReset", &g_sysStartupSteps.objReset, nullptr},
    {"mdlCreateActorModels", &g_sysStartupSteps.mdlCreateActorModels, nullptr},
    {"motPoseInit", &g_sysStartupSteps.motPoseInit, nullptr},
    {"mdlShutdown", &g_sysStartupSteps.mdlShutdown, nullptr},
    {"darQuit", &g_sysStartupSteps.darQuit, nullptr},
    {"texRegistryShutdown", &g_sysGfxHooks.texRegistryShutdown, nullptr},
};
template <size_t I>
void watchedStep()
{
    std::fprintf(g_child.out, "step %s %d\n", g_steps[I].name, int(g_sysStartupSteps.memGetCurrentArea()));
    g_steps[I].real();
}
template <size_t... I>
void watchSteps(std::index_sequence<I...>)
{
    ((g_steps[I].real = *g_steps[I].slot, *g_steps[I].slot = watchedStep<I>), ...);
}

// The menu cues, reported once per mode the first frame they sound.
void reportCues(int32_t mode)
{
    static const CueCode cues[] = {SD_SELECT_01, SD_DECIDE};
    static bool seen[std::size(cues)][SYS_MODE_COUNT];
    for (size_t c = 0; c < std::size(cues); c++)
        if (mode >= 0 && mode < SYS_MODE_COUNT && !seen[c][mode] && sndEffectBusy(cues[c])) {
            seen[c][mode] = true;
            std::fprintf(g_child.out, "cue %08x mode %d\n", unsigned(cues[c]), int(mode));
        }
}

// The language window's real opening, recorded.
void observeWindowOpen(const SysLanguageWindow *w)
{
    g_child.windowOpened = true;
    std::fprintf(g_child.out, "window %d %d\n", int(w->rows), int(w->cursor));
    g_child.windowOpen(w);
}

// The logo screens run their steps several to a drawn frame: no start
// looks at them, and drawn at full cost they were most of each start's time.
// The data load that runs beside them is stepped as often, which only
// brings its end nearer; every step still runs, in order.
enum { LOGO_STEPS_PER_FRAME = 8 };
uint32_t fastLogoStep()
{
    uint32_t r = 0;
    for (int32_t i = 0; i < LOGO_STEPS_PER_FRAME && !r; i++)
        r = g_child.logoStep();
    return r;
}

// The frame limiter's clock: time moves only when the limiter waits, so
// frames never sleep and every run paces the same.
int64_t g_nowMs;
const GfxClock kFastClock = {
    []() -> int64_t { return g_nowMs; }, 1000, []() -> uint32_t { return uint32_t(g_nowMs); },
    [](uint32_t ms) { g_nowMs += ms ? ms : 1; }, nullptr};

void pushKey(SDL_Scancode sc, bool down) { gameKeyPush(sc, down); }

// Keys pressed on the language window, relative to the frame it opened:
// down moves to Spanish, Return decides.
struct KeyStep {
    int32_t after;
    SDL_Scancode key;
    bool down;
};
const KeyStep kChooseSpanish[] = {
    {4, SDL_SCANCODE_DOWN, true}, {8, SDL_SCANCODE_DOWN, false},
    {12, SDL_SCANCODE_RETURN, true}, {16, SDL_SCANCODE_RETURN, false},
};

// The archives registered in the language partitions (data, then sound),
// the text language, and message file 0 as it is in memory: its groups and
// the first group's first text.
void reportLanguageState(const char *when)
{
    const AfsPartitionInfo *data = adxfPartition(LANG_PARTITION_DATA), *sound = adxfPartition(LANG_PARTITION_SOUND);
    std::fprintf(g_child.out, "%s archive %s %s\n", when, data ? data->name : "-", sound ? sound->name : "-");
    std::string msg0 = "(not loaded)";
    if (const MsgBank *b = uiMsgFindBank(frontLangMsgFile(0))) {
        msg0.clear();
        const char *first = nullptr;
        for (int32_t i = 0; i < b->groupCount; i++) {
            const MsgGroup *g = b->groups[i] ? b->groups[i]->group : nullptr;
            if (!g)
                continue;
            char id[8];
            std::snprintf(id, sizeof id, "%x ", unsigned(g->groupId));
            msg0 += id;
            if (!first && g->count)
                first = uiMsgBankGetText(b, uiMsgId(g->groupId, g->entries()[0].id));
        }
        msg0 += std::string("| ") + (first ? first : "");
    }
    std::fprintf(g_child.out, "%s text %d msg0 %s\n", when, int(sysLanguageGet(LANG_KIND_TEXT)), msg0.c_str());
}

// What a run does once the game has started.
enum Scenario {
    RUN_TO_ATTRACT,          // stop when the attract cycle begins
    CHOOSE_SPANISH,          // choose Spanish on the language window first
    PRESS_START,             // Return through the attract cycle into the front end, idle back to the attract cycle
    COMPUTER_MATCH,          // into the front end, the match set up as TEAM_SELECT does, kick off
    SAVE_OPTIONS,            // once the attract cycle begins, change an option and save the option file
    TALLY_SCREENS,           // the real-screens benchmark's tally and the test's own counts, to the title
    MATCH_TO_END,            // as COMPUTER_MATCH, then the match plays to its end back in the front end
    TEAM_SELECT,             // into the front end, "Match", controllers, both teams on the grid, the kits, the settings
    SHOP,                    // into the front end, the options item's points shop
    CEREMONY,                // as COMPUTER_MATCH with the quick-start option on: the ceremony's cuts to the match
    OPTION_SCREENS,          // with a pad attached, into the front end, each options screen visited twice
    OPTIONS_HELD,            // with the same pad attached, stop when the attract cycle begins
};

// A computer match plays some 27,000 frames after the boot's few thousand.
enum { MATCH_MAX_FRAMES = 40000 };
// The boot's frames and the main menu's three idle minutes at 60 Hz.
enum { IDLE_MAX_FRAMES = 20000 };

// The tally's run holds the language screen (when it asks) this long
// before deciding, as the benchmark does, then runs a second of the title.
enum { TALLY_LANGUAGE_FRAMES = 60, TALLY_TITLE_FRAMES = 60 };

// Per screen: "tally <screen> <frames> <draws> <programs> <textures>
// <blends> <framebuffer binds> <attachments> <clears>" from the benchmark's
// tally, and "own ..." the same from the test's own counts.
void reportTallies()
{
    for (int s = 0; s < SCREEN_COUNT; s++) {
        const ScreenTally &t = screenTally(ScreenId(s));
        std::string tally = "tally " + std::string(kScreenNames[s]) + " " + std::to_string(t.frames);
        std::string own = "own " + std::string(kScreenNames[s]) + " " + std::to_string(g_child.frames[s]);
        for (size_t k = 0; k < std::size(kCounts); k++) {
            tally += " " + std::to_string(t.gl.*kCounts[k]);
            own += " " + std::to_string(g_child.own[s][k]);
        }
        std::fprintf(g_child.out, "%s\n%s\n", tally.c_str(), own.c_str());
    }
}

enum { VOLUME_OPTION = 2, DEFAULT_VOLUME = 12, CHANGED_VOLUME = 5 };
enum { KICKOFF_GROUP_FIRST = 115, KICKOFF_GROUP_LAST = 122 };

// The speech language's phrase table the start-up loaded: the variant
// counts of the kick-off groups.
void reportCommentaryTable()
{
    int32_t lang = sysLanguageGet(LANG_KIND_SPEECH);
    std::fprintf(g_child.out, "commentary language %d done %d variants", int(lang), int(cmtTableLoadIsDone()));
    for (int32_t g = KICKOFF_GROUP_FIRST; g <= KICKOFF_GROUP_LAST; g++)
        std::fprintf(g_child.out, " %d", int(cmtTableOf(lang)->groups[g].variantCount));
    std::fprintf(g_child.out, "\n");
}

// At the attract cycle: the database, the option-file check's outcome and
// the option byte that SAVE_OPTIONS changes.
void reportOptions()
{
    std::fprintf(g_child.out, "options db %d file %d volume %d\n", dbImageBound(), int(optFileStartupStatus()),
                 int(optData()->s.soundOptions[VOLUME_OPTION]));
    int32_t nations = 0;
    uiNationTable(&nations);
    std::fprintf(g_child.out, "teamgfx nations %d banks %d slots %d\n", int(nations), int(uiFlagBankCount()),
                 int(uiFlagCacheSlots()));
    reportCommentaryTable();
}

// Changes one option and saves the option file into the folder the start-up
// check chose (no save screens: the folder is the selected one).
bool saveChangedOptions()
{
    optData()->s.soundOptions[VOLUME_OPTION] = CHANGED_VOLUME;
    savMarkOptionsChanged(SAV_CHANGED_TEAM_DATA);
    savScreenOpsSet(nullptr);
    if (!savOpStart(41, 0))
        return false;
    for (int32_t i = 0; i < 100 && !savOpRun(); i++)
        sysLoopPass();
    return savGetResult() == SAV_RESULT_SAVED;
}

// The logo pictures' textures (20149-20152) that have their device texture,
// at the first frame of a mode.
void reportLogoTextures(int32_t mode)
{
    int32_t built = 0;
    for (uint32_t id = 20149; id <= 20152; id++)
        built += gfxTexGetDeviceTexture(id) != nullptr;
    std::fprintf(g_child.out, "logo textures %d mode %d\n", int(built), int(mode));
}

// The logo pack's loads, with the text archive each reads from, and its
// unloads.  Every text archive holds its own logo pack under the same file
// id, so the archive is what says whose pack it is.
void observePackLoad(uint32_t fileId, int32_t a, int32_t b)
{
    if (fileId == frontLangResourceId(91)) {
        const AfsPartitionInfo *data = adxfPartition(LANG_PARTITION_DATA);
        std::fprintf(g_child.out, "logo pack load %s\n", data ? data->name : "-");
    }
    g_child.packLoad(fileId, a, b);
}
void observePackUnload(uint32_t fileId)
{
    if (fileId == frontLangResourceId(91))
        std::fprintf(g_child.out, "logo pack unload\n");
    g_child.packUnload(fileId);
}

// The computer match of MATCH_TO_END as the match settings confirm it: five
// minutes, no extra time, no shoot-out (game options 0, 6 and 7).
void shortMatchOptions()
{
    uint8_t *options = optGameOptions();
    options[0] = options[6] = options[7] = 0;
}

// A key pressed for a few frames every 40 frames.
bool returnHeld(int32_t frame) { return frame % 40 < 4; }

// The break menu waits for the players: every 20 frames of its root list
// a tap, Return to go on, or at the match's end first Down from the
// restart item to quit.
void breakMenuKeys(int32_t frame)
{
    static SDL_Scancode tapped = SDL_SCANCODE_UNKNOWN;
    if (frame % 20 == 2 && tapped != SDL_SCANCODE_UNKNOWN) {
        pushKey(tapped, false);
        tapped = SDL_SCANCODE_UNKNOWN;
    }
    if (frame % 20 != 0 || mflBreak.menuStep != 3 || tapped != SDL_SCANCODE_UNKNOWN)
        return;
    tapped = mflPauseMatchOver() && mflRootCursor() == 0 ? SDL_SCANCODE_DOWN : SDL_SCANCODE_RETURN;
    pushKey(tapped, true);
}

// A tap a frame-16 slot: 4 frames down, 12 up.
void tapStep(std::vector<SDL_Scancode> &taps, size_t &next, int32_t &frame)
{
    int32_t at = frame++ % 16;
    if (next < taps.size() && at == 0)
        pushKey(taps[next], true);
    if (next < taps.size() && at == 4) {
        pushKey(taps[next], false);
        next++;
    }
}

// The pre-match menu up: the cursor to kick off (cancel from any other
// row) and Return kicks off.
std::vector<SDL_Scancode> kickOffTaps()
{
    if (g_feVsMenu.list[0] == FE_VS_KICK_OFF)
        return {SDL_SCANCODE_RETURN};
    return {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_RETURN};
}

// "Match" from the main menu once the carousel has turned away and back: one
// side after the other on the grid (the
// keyboard's port plays side 0, the computer side 1), each moving right
// and deciding once the grid's screen has uncovered; the grid is read
// back once side 1's bars have had 19
// frames to grow, the kit selection once both models stand in their kits;
// the kit selection and the match settings are confirmed.  Keys are tapped
// one at a time as in the team-plan run.
// Frames the match item's list has been open when it is read back (the
// second press comes 16 frames after the first).
enum { LIST_SHOT_FRAMES = 8 };
struct TeamSelectRun {
    std::vector<SDL_Scancode> taps;
    size_t next = 0;
    int32_t frame = 0, menuFrames = 0, side1Frames = 0, kitFrames = 0, listFrames = 0;
    bool turned = false, opened = false, controllers = false, side1 = false, grid = false, kits = false, confirmed = false;
    bool planClosed = false, kickedOff = false, listShot = false, menuShot = false, vsPlan = false, vsPlanSeen = false;
};
TeamSelectRun g_teamSelect;
// The controller set-up leaves both sides to the computer.
bool g_computerSides = false;
// The pre-match menu's team-plan row is visited before the kick-off.
bool g_visitPreMatchPlan = false;

void readBack(const std::string &path)
{
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    GdDevice *dev = gfxGetDevice();
    bool written = dev && dev->readPixels(nullptr, &px, &w, &h) == GD_OK && gfxPngWrite(path.c_str(), px.data(), w, h) == 0;
    std::fprintf(g_child.out, "picture %s %d\n", fs::path(path).filename().c_str(), written ? 1 : 0);
}

// One frame of the scenario; true once the match mode has started.
bool teamSelectFrame(const std::string &dir, int32_t mode, int32_t titleFrames)
{
    TeamSelectRun &r = g_teamSelect;
    if (mode == SYS_MODE_MATCH) {
        std::fprintf(g_child.out, "match teams %d %d kits %d %d\n", int(matchSetup.teamId[0]),
                     int(matchSetup.teamId[1]), int(gameSettings.kitChoice[0]), int(gameSettings.kitChoice[1]));
        // The clash-free choice for these teams, the kit records' shirts.
        uint8_t worn[2] = {gameSettings.kitChoice[0], gameSettings.kitChoice[1]};
        feChooseKits();
        std::fprintf(g_child.out, "match clash-free %d %d\n", int(gameSettings.kitChoice[0]), int(gameSettings.kitChoice[1]));
        gameSettings.kitChoice[0] = worn[0];
        gameSettings.kitChoice[1] = worn[1];
        const KitRecord *a = uiKitRecord(0, 1), *b = uiKitRecord(1, 1);
        std::fprintf(g_child.out, "match records %d %d\n", int(a->colourIndex[0]), int(b->colourIndex[0]));
        return true;
    }
    if (mode == SYS_MODE_ATTRACT && titleFrames > 30 && r.taps.empty())
        r.taps = {SDL_SCANCODE_RETURN};
    // The carousel turned left to the quit item and back, each turn once
    // it rests, then the match item and its "Match".
    if (mode == SYS_MODE_SELECT && feModeState() == FE_STATE_MAIN_MENU && !r.opened && g_feMainMenu.panelStep == 2 &&
        r.next == r.taps.size() && feModeSettled() && ++r.menuFrames >= 60) {
        r.menuFrames = 0;
        if (!r.turned) {
            r.turned = true;
            r.taps.push_back(SDL_SCANCODE_LEFT);
        } else if (g_feMainMenu.item != FE_ITEM_MATCH) {
            std::fprintf(g_child.out, "carousel item %d\n", int(g_feMainMenu.item));
            r.taps.push_back(SDL_SCANCODE_RIGHT);
        } else {
            std::fprintf(g_child.out, "carousel item %d\n", int(g_feMainMenu.item));
            r.opened = true;
            r.taps.insert(r.taps.end(), {SDL_SCANCODE_RETURN, SDL_SCANCODE_RETURN});
        }
    }
    // The match item's list, read back between the two presses.
    if (r.opened && !r.listShot && feModeSubListShown() && ++r.listFrames == LIST_SHOT_FRAMES) {
        r.listShot = true;
        readBack(dir + "/main_menu_list.png");
    }
    // The controller set-up as it stands (the keyboard's port on the home
    // side): Return once it is up.  A match played to its end is the
    // computer's on both sides: the keyboard's port steps off the home side
    // first (a human side's restarts wait for its own buttons).
    if (r.opened && !r.controllers && !feGridBuilt() && r.next == r.taps.size() && ++r.menuFrames == 120) {
        r.controllers = true;
        r.menuFrames = 0;
        if (g_computerSides)
            r.taps.insert(r.taps.end(), {SDL_SCANCODE_RIGHT});
        r.taps.insert(r.taps.end(), {SDL_SCANCODE_RETURN});
    }
    int16_t sub = g_fePanels[FE_PANEL_TEAM_SELECT].state[FE_PANEL_STATE_WORDS - 1];
    if (r.controllers && feGridBuilt() && !r.side1 && r.next == r.taps.size() && ++r.menuFrames > 240) {
        r.side1 = true;
        r.taps.insert(r.taps.end(), {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN});
    }
    if (r.side1 && sub == 1 && !r.grid && r.next == r.taps.size() && ++r.side1Frames == 19) {
        r.grid = true;
        readBack(dir + "/team_select.png");
        std::fprintf(g_child.out, "grid %d %d bars %d %d\n", int(feGridCursorTeam(0)), int(feGridCursorTeam(1)),
                     int(feRatingBarWidth(0)), int(feRatingBarWidth(5)));
        r.taps.insert(r.taps.end(), {SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN});
    }
    ModelObject *m = feKitPreviewModel(1);
    if (r.grid && !r.kits && m && m->shown && ++r.kitFrames == 60) {
        r.kits = true;
        readBack(dir + "/kit_select.png");
        r.taps.insert(r.taps.end(), {SDL_SCANCODE_RETURN});
    }
    if (r.kits && !r.confirmed && feGridBuilt() == 0 && r.next == r.taps.size() && ++r.kitFrames > 160) {
        r.confirmed = true;
        r.taps.insert(r.taps.end(), {SDL_SCANCODE_RETURN});   // the match settings
    }
    // Before kick-off: the team plan the controller set-up asks for (its
    // help closed, then left), then the pre-match menu: its team-plan row
    // (a whole session, left on "Done") when a side is the player's, and
    // its kick-off.
    bool menuUp = g_feVsMenu.built && g_feVsMenu.subStep == FE_VS_SUB_MENU;
    bool planScreens = g_tpSession.state == TP_STATE_SCREENS;
    if (mode == SYS_MODE_PRE_MATCH && r.next == r.taps.size() && ++r.kitFrames % 60 == 0) {
        if (!r.planClosed && planScreens && (g_teamPlans[0].modeFlags & TP_FLAG_PRESET)) {
            r.planClosed = true;
            r.taps.insert(r.taps.end(), {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE});
        } else if (!r.menuShot && menuUp) {
            r.menuShot = true;
            readBack(dir + "/pre_match.png");
            r.vsPlan = g_visitPreMatchPlan && g_feVsMenu.list[0] == FE_VS_TEAM_PLAN;
            if (r.vsPlan)
                r.taps.insert(r.taps.end(), {SDL_SCANCODE_RETURN});
        } else if (r.vsPlan && !r.vsPlanSeen && planScreens) {
            r.vsPlanSeen = true;
            const TeamPlan &a = g_teamPlans[0];
            std::fprintf(g_child.out, "prematch plan kind %d screen %d items %d\n", int(a.modeFlags),
                         int(a.screen), int(a.menu.count));
            r.taps.insert(r.taps.end(), {SDL_SCANCODE_RETURN});   // "Done"
        } else if (!r.kickedOff && menuUp && (!r.vsPlan || r.vsPlanSeen)) {
            r.kickedOff = true;
            std::vector<SDL_Scancode> k = kickOffTaps();
            r.taps.insert(r.taps.end(), k.begin(), k.end());
        }
    }
    size_t before = r.next;
    tapStep(r.taps, r.next, r.frame);
    if (mode == SYS_MODE_ATTRACT && r.next != before && r.next == r.taps.size()) {
        r.taps.clear();
        r.next = 0;
    }
    return false;
}

// The options item's points shop from the main menu: the carousel turned
// left from "Match" to the options item one settled turn at a time, its
// list opened and walked down to the shop; the shop's list is read back
// once it has been up a while (its cursor opens on switch A, row 1).  True once the picture is taken.
struct ShopRun {
    std::vector<SDL_Scancode> taps;
    size_t next = 0;
    int32_t frame = 0, waited = 0;
    bool listOpen = false, chosen = false;
};
ShopRun g_shopRun;

enum { SHOP_SUB_ITEM = 5, SHOP_SETTLE_FRAMES = 60, SHOP_SHOT_FRAMES = 90 };

bool shopFrame(const std::string &dir, int32_t mode, int32_t titleFrames)
{
    ShopRun &r = g_shopRun;
    if (mode == SYS_MODE_ATTRACT && titleFrames > 30 && r.taps.empty())
        r.taps = {SDL_SCANCODE_RETURN};
    bool menuUp = mode == SYS_MODE_SELECT && feModeState() == FE_STATE_MAIN_MENU;
    if (menuUp && r.next == r.taps.size() && !r.chosen) {
        if (g_feMainMenu.panelStep == 2 && feModeSettled() && ++r.waited >= SHOP_SETTLE_FRAMES) {
            r.waited = 0;
            if (g_feMainMenu.item != FE_ITEM_OPTIONS)
                r.taps.push_back(SDL_SCANCODE_LEFT);
            else if (!r.listOpen) {
                r.listOpen = true;
                r.taps.push_back(SDL_SCANCODE_RETURN);
            } else if (g_feMainMenu.subItem != SHOP_SUB_ITEM)
                r.taps.push_back(SDL_SCANCODE_DOWN);
            else {
                r.chosen = true;
                r.taps.push_back(SDL_SCANCODE_RETURN);
            }
        }
    }
    if (r.chosen && g_feMainMenu.screen == FE_MENU_SUB_SCREEN && feShopState().row == 1 && r.next == r.taps.size() &&
        ++r.waited == SHOP_SHOT_FRAMES) {
        readBack(dir + "/shop_list.png");
        return true;
    }
    tapStep(r.taps, r.next, r.frame);
    return false;
}

// The options item's screens, each visited twice from the main menu: left
// at once, then with one value changed.  After each visit the option file's
// and the settings file's times tell whether it wrote them: "visit <screen>
// <changes> option <written> settings <written>".  The save screens that an
// option save opens are answered as a player would: the selected folder,
// yes to the overwrite question, the result window closed.
enum {
    SUB_GAME_OPTIONS = 0,
    SUB_CONTROLLERS = 1,
    SUB_PROFILES = 2,
    SUB_SOUND = 3,
    SUB_GRAPHICS = 6,
    VISIT_SETTLE_FRAMES = 40,     // the menu still, before the next key
    VISIT_OPEN_FRAMES = 180,      // the screen uncovered, before its first key
    VISIT_AFTER_FRAMES = 30,      // back at the menu, before the files are read
    OPTION_SCREENS_MAX_FRAMES = 12000,
    BUTTON_CONFIG_TITLE = 0x50000,
};
struct OptionVisit {
    const char *name;
    int32_t subItem;
    int32_t changes;
    int32_t gap;                   // frames between the screen's keys
    std::vector<SDL_Scancode> keys;
};
const SDL_Scancode K_UP = SDL_SCANCODE_UP, K_DOWN = SDL_SCANCODE_DOWN, K_LEFT = SDL_SCANCODE_LEFT,
                   K_RIGHT = SDL_SCANCODE_RIGHT, K_OK = SDL_SCANCODE_RETURN, K_BACK = SDL_SCANCODE_ESCAPE;
// Each unchanged visit follows another screen's change: a change bit left
// set by that save would show as a write here.
const OptionVisit kOptionVisits[] = {
    {"game", SUB_GAME_OPTIONS, 0, 20, {K_OK}},
    {"game", SUB_GAME_OPTIONS, 1, 20, {K_DOWN, K_RIGHT, K_UP, K_OK}},   // row 1 toggled, OK
    {"sound", SUB_SOUND, 0, 20, {K_OK}},
    {"sound", SUB_SOUND, 1, 20, {K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_LEFT, K_OK, K_OK}},   // voice one lower
    {"graphics", SUB_GRAPHICS, 0, 20, {K_OK}},
    {"graphics", SUB_GRAPHICS, 1, 20, {K_UP, K_LEFT, K_OK, K_OK}},   // brightness one lower
    // Configure on port 0 unchanged opens its button page; up twice (the
    // first function, then OK), decide confirms it unchanged and the button
    // configuration follows; back leaves that, and back again the device
    // page.  Then port 1 gets the pad and configure opens its page after
    // the saved window.
    {"controllers", SUB_CONTROLLERS, 0, 120, {K_OK, K_UP, K_UP, K_OK, K_BACK, K_BACK}},
    {"controllers", SUB_CONTROLLERS, 1, 120, {K_DOWN, K_RIGHT, K_OK, K_BACK, K_BACK}},
    {"profiles", SUB_PROFILES, 0, 20, {K_BACK}},
    // Profile 0 renamed on the text entry's keyboard: its first key (the
    // cursor's) added, the entry finished, the screen left.
    {"profiles", SUB_PROFILES, 1, 60, {K_OK, K_OK, K_BACK, K_BACK}},
};
enum VisitPhase { VISIT_TO_SCREEN, VISIT_KEYS, VISIT_BACK };
struct OptionVisitsRun {
    std::vector<SDL_Scancode> taps;
    size_t next = 0, visit = 0, key = 0;
    int32_t frame = 0, waited = 0;
    VisitPhase phase = VISIT_TO_SCREEN;
    bool timed = false;
    int32_t openedSub = -1;         // the sub-item whose screen opened
    bool buttonConfig = false;      // the button configuration came up in this visit
    fs::file_time_type optionTime, settingsTime;
};
OptionVisitsRun g_visits;

fs::file_time_type fileTime(const std::string &path)
{
    std::error_code ec;
    fs::file_time_type t = fs::last_write_time(path, ec);
    return ec ? fs::file_time_type::min() : t;
}
std::string optionFilePath(const std::string &dir) { return dir + "/save/folder1/option.sav"; }
std::string settingsFilePath(const std::string &dir) { return dir + "/settings.dat"; }

// The values the changing visits move, at the attract cycle: "<when>
// display <game option> volume <voice> brightness <b> port1 <devices on
// port 1> profile <name>".
void reportOptionValues(const char *when)
{
    SettingsFile s{};
    sysSettingsGet(&s);
    int32_t onPort1 = 0;
    for (const InputDeviceEntry &d : s.devices)
        onPort1 += d.port == 1;
    const uint8_t *profile = optUserProfile(0);
    std::fprintf(g_child.out, "%s display %d volume %d brightness %d port1 %d profile %s\n", when,
                 int(optDisplayOptions()[14]), int(optSoundOptions()[VOLUME_OPTION]), int(s.brightness),
                 int(onPort1), profile ? reinterpret_cast<const char *>(profile + 2) : "-");
}

// The save screens answered, one key at a time; true while they are up.
bool answerSaveScreens(OptionVisitsRun &r)
{
    SavScreenPhase phase = savScreenPhase();
    if (phase == SAV_PHASE_CLOSED)
        return false;
    if (r.next == r.taps.size() && savScreenReady())
        r.taps.push_back(phase == SAV_PHASE_CONFIRM && !savScreenCursor() ? K_DOWN : K_OK);
    return true;
}

// The main menu's panel up and still.
bool menuStill()
{
    return sysModeGet(0) == SYS_MODE_SELECT && feModeState() == FE_STATE_MAIN_MENU &&
           g_feMainMenu.screen == FE_MENU_PANEL && g_feMainMenu.panelStep == 2 && feModeSettled();
}

// The next key toward the visit's screen on the options item.
SDL_Scancode towardScreen(const OptionVisit &v)
{
    const FeMainMenu &m = g_feMainMenu;
    switch (feModePanelLevel()) {
    case FE_LEVEL_CAROUSEL: return m.item != FE_ITEM_OPTIONS ? K_LEFT : K_OK;
    case FE_LEVEL_SUB_LIST: return m.subItem == v.subItem ? K_OK : m.subItem < v.subItem ? K_DOWN : K_UP;
    default:
        // The game options' child list stays open when its screen closes;
        // its child 0 edits the option.
        if (m.subItem != v.subItem)
            return K_BACK;
        return m.child > 0 ? K_UP : K_OK;
    }
}

// The controller set-up's button configuration is up: its header shows.
bool buttonConfigShown()
{
    UiHeaderRecord header{};
    uiScreenHeaderSave(&header);
    return header.titleMsgId == BUTTON_CONFIG_TITLE;
}

void visitStep(const std::string &dir, OptionVisitsRun &r, const OptionVisit &v)
{
    bool idle = r.next == r.taps.size();
    bool inScreen = sysModeGet(0) == SYS_MODE_SELECT && g_feMainMenu.screen == FE_MENU_SUB_SCREEN;
    switch (r.phase) {
    case VISIT_TO_SCREEN:
        if (inScreen) {
            r.openedSub = g_feMainMenu.subItem;
            r.phase = VISIT_KEYS;
            r.waited = 0;
        } else if (menuStill() && idle && ++r.waited >= VISIT_SETTLE_FRAMES) {
            if (!r.timed) {
                r.optionTime = fileTime(optionFilePath(dir));
                r.settingsTime = fileTime(settingsFilePath(dir));
                r.timed = true;
            }
            r.waited = 0;
            r.taps.push_back(towardScreen(v));
        }
        return;
    case VISIT_KEYS:
        if (!r.buttonConfig && buttonConfigShown()) {
            r.buttonConfig = true;
            std::fprintf(g_child.out, "buttons %s %d\n", v.name, int(v.changes));
        }
        if (r.key == v.keys.size()) {
            r.phase = VISIT_BACK;
            r.waited = 0;
        } else if (idle && ++r.waited >= (r.key ? v.gap : int32_t(VISIT_OPEN_FRAMES))) {
            r.waited = 0;
            r.taps.push_back(v.keys[r.key++]);
        }
        return;
    case VISIT_BACK:
        if (!menuStill() || inScreen || ++r.waited < VISIT_AFTER_FRAMES)
            return;
        std::fprintf(g_child.out, "visit %s %d option %d settings %d\n",
                     r.openedSub == v.subItem ? v.name : "another-screen", int(v.changes),
                     int(fileTime(optionFilePath(dir)) != r.optionTime),
                     int(fileTime(settingsFilePath(dir)) != r.settingsTime));
        r.visit++;
        r.buttonConfig = false;
        r.key = 0;
        r.waited = 0;
        r.timed = false;
        r.phase = VISIT_TO_SCREEN;
        return;
    }
}

// One frame of the run; true once every visit is over.
bool optionVisitsFrame(const std::string &dir, int32_t mode, int32_t titleFrames)
{
    OptionVisitsRun &r = g_visits;
    if (r.visit >= std::size(kOptionVisits))
        return true;
    if (mode == SYS_MODE_ATTRACT && titleFrames > 30 && r.taps.empty())
        r.taps = {K_OK};
    if (mode == SYS_MODE_SELECT && !answerSaveScreens(r))
        visitStep(dir, r, kOptionVisits[r.visit]);
    tapStep(r.taps, r.next, r.frame);
    return false;
}

// Once the front end's main menu has been up a while: its state, the
// background kind and the header's title, and the picture, read back once.
void reportFrontEnd(const std::string &dir)
{
    UiHeaderRecord header{};
    uiScreenHeaderSave(&header);
    std::fprintf(g_child.out, "front state %d background %d title %x\n", int(feModeState()), int(g_feBackground.kind),
                 unsigned(header.titleMsgId));
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    GdDevice *dev = gfxGetDevice();
    bool read = dev && dev->readPixels(nullptr, &px, &w, &h) == GD_OK;
    bool written = read && gfxPngWrite((dir + "/front.png").c_str(), px.data(), w, h) == 0;
    std::fprintf(g_child.out, "front picture %d\n", written ? 1 : 0);
}

// After a computer match: the match state machine's state, the match's
// final score and the periods it played.
void reportMatch()
{
    std::fprintf(g_child.out, "match state %d score %d-%d\n", int(mflMatchMainState()), int(mtTeamScore(0, 0)),
                 int(mtTeamScore(1, 0)));
}

// Back on the main menu after the match: the front end's background kind
// and the red of two pixels near the left edge, on the menu picture's
// lighter middle band (above the entries' name plates, which stand in front
// of it) and below it (both black when the picture is missing).
void reportMenuAfterMatch()
{
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    GdDevice *dev = gfxGetDevice();
    int band = -1, below = -1;
    if (dev && dev->readPixels(nullptr, &px, &w, &h) == GD_OK && w > 0 && h > 0) {
        band = px[(size_t(h * 45 / 100) * w + w * 3 / 100) * 4];
        below = px[(size_t(h * 65 / 100) * w + w * 3 / 100) * 4];
    }
    std::fprintf(g_child.out, "menu background %d band %d below %d\n", int(g_feBackground.kind), band, below);
}

// The match-frame benchmark's costing beside the test's own counts: "play
// frames <bench> <own> draws <bench> <own> differ <first frame whose draws
// differ, -1 for none>".
void reportPlayCounts()
{
    const std::vector<FrameCost> &bench = matchCostFrames();
    const std::vector<uint32_t> &own = g_child.playDraws;
    uint64_t benchDraws = 0, ownDraws = 0;
    long long differ = -1;
    for (size_t i = 0; i < std::max(bench.size(), own.size()); i++) {
        uint32_t b = i < bench.size() ? uint32_t(bench[i].draws) : 0, o = i < own.size() ? own[i] : 0;
        benchDraws += b;
        ownDraws += o;
        if (differ < 0 && (b != o || i >= bench.size() || i >= own.size()))
            differ = (long long)i;
    }
    std::fprintf(g_child.out, "play frames %zu %zu draws %llu %llu differ %lld\n", bench.size(), own.size(),
                 (unsigned long long)benchDraws, (unsigned long long)ownDraws, differ);
}

// The match's pictures, each read back once: its first kick-off once its
// camera has framed it, and its first corner set up (the ball placed at
// the flag, the players in the box), before the kick.
enum { KICKOFF_SHOT_FRAME = 180, CORNER_SHOT_FRAME = 180 };
struct MatchShots {
    int32_t kickOffFrames = 0, cornerFrames = 0;
};
MatchShots g_shots;

// The match MATCH_TO_END plays: its random sequence is seeded just after
// the match's set-up has taken it from the menus' generator, so which
// match is played (and whether it has the corner pictured) depends on play
// and the teams, not on how many draws the boot and the front end took.
// A play change that leaves this match without a corner moves the seed to
// the nearest one whose match has one (and the corner picture with it):
// since the keeper who lands empty-handed without sitting down lands with
// the turn (561), seeds 4 to 6 play none; seed 7 does.  Since the players
// dribble with their feint and juggling skills and the settling, wall and
// bystander clips play at their own rate, seed 7's first corner comes at
// 20:52, the taker at the far flag, and its picture was made again.  Since
// the strategy keys' press, the marker's crowding, the tackle fall and each
// set-piece type's own clip moved play, seed 7's first corner comes at
// 40:06 instead, the taker at the near flag with the ball on its arc and
// the players gathered at the goal area; the seed keeps, its picture was
// made again.  The braking limits then moved it to 34:30 of the second half.
// Since the conceding side's reactions, the box counts, the keeper's
// come-out, the dead-ball reaction, the dodges and body contact moved play
// again, seed 7's first corner comes in the first half's added time, the
// taker at the near flag with the ball on its arc and the players gathered
// in the box; the seed keeps, its picture was made again.  Since the long
// ball's odds draw is made whatever the holder's state, seed 7 plays no
// corner (nor 8, 9 or 5); seed 6's first comes at 42:30 of the first half,
// the taker at the near flag with the ball on its arc and the players
// gathered in the box, and its picture was made.  Since the team's task
// slots draw whenever their rule is reached, the loose-ball and angled
// slides read the ball's frames since its last touch and the meet state's
// countdowns were swapped back, seed 6 still plays a corner, but the one
// pictured comes at 43:05 of the second half, the taker at the far flag
// with the ball on its arc and the players gathered in the box (as the
// radar shows); the seed keeps, its picture was made again.  Since the
// aerial attack choice draws whenever each of its rules is reached, seed 6
// plays no corner (nor 7 or 8); seed 5's pictured corner comes at 20:02 of
// the second half, the taker at the far flag with the ball on its arc and
// the players gathered in the box (as the radar shows), and its picture
// was made.  Since the feint decision's last chance draws whenever its list
// is reached, seed 5's pictured corner comes at 26:47 of the second half,
// the taker at the near flag with the ball on its arc and the players
// gathered in the box (as the radar shows); the seed keeps, its picture was
// made again.  Since the keeper's race and rush, the loose-ball runs, the
// run-in's timer and the dribble moves' windows on the motion time moved
// play, seed 5's first corner comes at 12:22 of the first half, the taker
// (in his own hooped kit) at the far flag with the ball on its arc and the
// players gathered in the box (as the radar shows); the seed keeps, its
// picture was made again.  Since the aerial volley draws both its luck draws
// whenever it is judged and the second-ball wait lasts a turn longer, seed 5
// plays no corner; seed 6's first comes at 22:11 of the first half, the
// taker at the far flag with the ball on its arc and the players gathered in
// the box (as the radar shows), and its picture was made (the kick-off's
// picture holds).  Since the nearest-to-reach pair measures to each
// player's own meeting point, passes and crosses take their strike from the
// distance and the cross ability, the cover, marking and chooser points keep
// their fractions and several rules read the motion time itself, seed 6's
// first corner comes at 09:17 of the first half, the taker (in his own
// purple hooped kit) at the near flag with the ball on its arc and the
// players gathered in the box by the goal area; the seed keeps, its picture
// was made again.  Since a slow back kick plays on at 0.8 of its clip's
// rate, the post guard's high block turns past its key frame, the dribble
// touches read no kick bonus while a body contact waits, the ready run sets
// facing and heading to one angle and the hand-over compares positions with
// their fractions, seed 6 plays no corner; seeds 5 and 7 are as near, and
// seed 5's corner frame is covered by a substitution board with no clock or
// radar, so seed 7 is taken: its first corner comes at 09:07 of the first
// half, the taker (in his own teal hooped kit) at the near flag with the
// ball on its arc and the players gathered in the box by the goal area (as
// the radar shows), and its picture was made.  Since the task candidates'
// rules draw whenever they are reached, and the build-up plan, the hold-back
// point, the keeper's call-off and feet play, the dribble touches, the
// strike starters and the pass evaluators read places as they are, seed 7
// plays no corner (nor 6); seeds 8 and 5 are as near, and seed 8's corner
// frame shows the taker alone at the far flag with the box off the
// picture, so seed 5 is taken: its first corner comes at 25:37 of the first half, the taker (in
// his own purple hooped kit) at the near flag with the ball on its arc and
// the teal hooped defenders and their orange keeper gathered at the goal
// area (as the radar shows), and its picture was made.  Since the keeper's
// stance takes its "within" limits strictly, seed 5 plays no corner (nor 6);
// seed 4 is as near: its first corner comes at 10:15 of the first half, the
// taker (in his own purple hooped kit) at the near flag with the ball on its
// arc and the teal hooped defenders and the attackers gathered in the box by
// the goal area (as the radar shows), and its picture was made (the
// kick-off's picture holds).  Since the team task candidate's urge roll is
// drawn whenever its gate is asked, the set-piece taker's placement, the
// computer manager's push and the attackers' place limits moved play, seed
// 4's first corner comes at 19:53 of the first half, the taker (in his own
// teal hooped kit) at the near flag with the ball on its arc and the
// attackers and the purple defenders gathered at the near post and the goal
// area (as the radar shows); the seed keeps, its picture was made again.
// Since the loose-ball chase's and the pass receiver's bare limits are
// strict, seed 4 plays no corner, nor do 3 and 6; seed 5 is as near: its
// first corner comes at 43:10 of the second half, the taker (in his own teal
// hooped kit) at the far flag with the ball on its arc, two purple hooped
// players in front and both teams gathered in the box (as the radar shows),
// and its picture was made (the kick-off's picture holds).  Since the
// keepers' bare angle limits are strict, a receiver's turn clip plays out
// and the keeper's block step arrives by its arrival test, seed 5 plays no
// corner (nor 3 or 7); seeds 4 and 6 are as near, and seed 4's corner frame
// is covered by a substitution board with no clock or radar, the taker far
// off at the far flag, so seed 6 is taken: its pictured corner comes at
// 20:41 of the second half, the taker (in his own teal hooped kit) at the
// near flag with the ball on its arc and the purple hooped and teal hooped
// players gathered in the box by the goal area (as the radar shows), and its
// picture was made (the kick-off's picture holds).  Since the loose ball's
// and the pass receiver's distance limits are strict and their angle limits
// inclusive, the first touch's pace and course limits are strict, the ball
// two frames ahead is the prediction's entry 2 and a pad player's first-time
// aim takes his facing within 32, seed 6 still plays a corner, but another:
// its pictured corner comes at 08:40 of the first half (0-0), the taker (in
// his own teal hooped kit) at the far flag with the ball on its arc, the
// box's edge and goal line in frame and both teams massed in the box below
// (as the radar shows).  Seeds 4, 5, 7 and 9 frame their first corners from
// the same far-flag view and 2, 3 and 8 play none, so seed 6 stays and its
// picture was made again (the kick-off's picture holds).  Since the ball k
// frames ahead is read at the prediction's entry k - 1 throughout and the
// chases', slides' and watchers' bare distance limits are strict, seed 6
// still plays a corner, but another: its pictured corner comes at 31:50 of
// the first half (0-0), the taker (in his own purple hooped kit) at the far
// flag with the ball on its arc, a purple hooped team-mate and teal hooped
// defenders on the pitch before him and both teams massed in the box (as the
// radar shows); the seed keeps, its picture was made again (the kick-off's
// picture holds).
enum : uint32_t { MATCH_SEED = 6u };
SysModeHandler g_matchMode = nullptr;

void seededMatchMode()
{
    int32_t before = mflMatchMainState();
    g_matchMode();
    if (before <= MFL_STATE_INIT && mflMatchMainState() > MFL_STATE_INIT) {
        mtRandomSeedSet(MATCH_SEED);
        std::fprintf(g_child.out, "seeded match %u\n", unsigned(MATCH_SEED));
    }
}

// The match is in the phase of a picture still to be read.
bool matchShotsAhead()
{
    int32_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    return (phase == MT_PHASE_KICKOFF && g_shots.kickOffFrames < KICKOFF_SHOT_FRAME) ||
           (phase == MT_PHASE_CORNER && g_shots.cornerFrames < CORNER_SHOT_FRAME);
}

void matchShotsFrame(const std::string &dir)
{
    if (sysModeGet(0) != SYS_MODE_MATCH || mflMatchMainState() != MFL_STATE_PLAY)
        return;
    int32_t phase = mtPhaseGet(MT_LEVEL_PHASE);
    if (phase == MT_PHASE_KICKOFF && ++g_shots.kickOffFrames == KICKOFF_SHOT_FRAME)
        readBack(dir + "/match_kick_off.png");
    if (phase == MT_PHASE_CORNER && ++g_shots.cornerFrames == CORNER_SHOT_FRAME)
        readBack(dir + "/match_corner.png");
}

// A game controller of SDL's own, so the device page has a device to
// give a port besides the keyboard (the same identifier in every run).
void attachPad()
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    if (index >= 0)
        SDL_JoystickOpen(index);
}

// One start of the game; returns the child's exit status.
// The ceremony run: the entrance kind it forces and its draws' seed, set
// when the entrance mode has started (its state 0 asks for the automatic
// kind), and the cut code of every frame of the entrance mode (one pass of
// the shell's loop, a run of the mode handler),
// reported as runs "cut <code> <frames>" (code 0: no cut is playing, as
// while the ceremony loads and once no cut is pending).
enum : int32_t { QUICK_START_OPTION = 15, CEREMONY_MAX_FRAMES = 24000 };
struct CeremonyRun {
    int32_t  kind;
    uint32_t seed;
    bool    started, built;
    int32_t code, frames;
    // The venue the pre-match scene kept: its loader's state at the start,
    // whether the load step asked for it again or switched the heap to the
    // venue's loading layout (area 10 made over area 12).
    VenueLoadInfo venue;
    bool    reloaded, layout;
};
CeremonyRun g_ceremony;

void ceremonyRunEnd()
{
    CeremonyRun &c = g_ceremony;
    if (c.frames)
        std::fprintf(g_child.out, "cut %d %d\n", int(c.code), int(c.frames));
    c.frames = 0;
}

void ceremonyFrame()
{
    CeremonyRun &c = g_ceremony;
    if (sysModeGet(0) != SYS_MODE_ENTRANCE)
        return;
    if (!c.started && sysModeGet(1) >= 3) {
        c.started = true;
        entWork.requestedKind = c.kind;
        sysRandomSeedAll(c.seed);
        c.venue = scnVenueLoadInfo();
    }
    if (c.started && scnEntranceStepGet() == 1) {
        VenueLoadInfo v = scnVenueLoadInfo();
        c.reloaded |= v.step != c.venue.step || v.setsMade != c.venue.setsMade || v.standLoads != c.venue.standLoads;
        c.layout |= memAreaExists(10) != 0;
    }
    if (!c.built && entWork.count) {
        c.built = true;
        std::string codes;
        for (int32_t i = 0; i < entWork.count; i++)
            codes += " " + std::to_string(int(entWork.playlist[i]));
        std::fprintf(g_child.out, "ceremony kind %d flags %x playlist%s\n", int(entWork.kind),
                     unsigned(entWork.flags & (ENT_F_SHORT | ENT_F_NO_STADIUM | ENT_F_AWAY_HUDDLE)), codes.c_str());
    }
    int32_t code = entWork.pending && entWork.cutStarted ? int32_t(scnCurrentCode()) : 0;
    if (code != c.code)
        ceremonyRunEnd();
    c.code = code;
    c.frames++;
}

int runGame(const std::string &dir, Scenario scenario)
{
    g_computerSides = scenario == MATCH_TO_END;
    g_visitPreMatchPlan = scenario == TEAM_SELECT;
    platSetLocaleOverride("C");
    platRegistrySetPath((dir + "/registry.ini").c_str());
    criFsSelectServer(CRIFS_SERVER_STEP);
    platSdlInstall();
    gameWireSubsystems();
    g_child.windowOpen = g_sysLanguageServices.windowOpen;
    g_sysLanguageServices.windowOpen = observeWindowOpen;
    sndDriverSetOutput(&platAudioFake);
    g_child.present = g_sysGfxHooks.presentFrame;
    g_sysGfxHooks.presentFrame = observePresent;
    g_child.logoStep = g_sysModeServices.logoSeqStep;
    g_sysModeServices.logoSeqStep = fastLogoStep;
    g_child.packLoad = g_frontHooks.packLoad;
    g_frontHooks.packLoad = observePackLoad;
    g_child.packUnload = g_frontHooks.packUnload;
    g_frontHooks.packUnload = observePackUnload;
    watchSteps(std::make_index_sequence<std::size(g_steps)>());
    gfxSetClock(&kFastClock);

    // The shell's entry up to its loop.
    if (!sysStartupGuards() || !platInit() || !platWindowCreate(SYS_CLIENT_WIDTH, SYS_CLIENT_HEIGHT, SYS_WINDOW_TITLE))
        return 10;
    if (scenario == TALLY_SCREENS) {
        screenTallyStart();   // over the test's own hook: both see every present
        g_child.counting = true;
    }
    if (scenario == OPTION_SCREENS || scenario == OPTIONS_HELD)
        attachPad();
    if (scenario == MATCH_TO_END) {
        g_matchMode = sysModeHandlerGet(SYS_MODE_MATCH);
        sysModeHandlerSet(SYS_MODE_MATCH, seededMatchMode);
        matchCostStart(false);   // over the test's own hook, as the benchmark runs it
        g_child.playCounting = true;
    }
    int32_t mode = -1, selectFrames = 0, attractEntries = 0, titleFrames = 0;
    size_t key = 0;
    bool held = false;
    SDL_Scancode heldKey = SDL_SCANCODE_RETURN;
    bool matchSeen = false, backAtMenu = false;
    // Pictures are read only by the idle run (none after the front end's),
    // the match (in the match only its first kick-off's and first corner's,
    // each drawn from the frame after its phase began), the team select
    // and the shop; the screens' tally counts the frames' work as the
    // benchmark draws it.
    bool unseen = scenario != PRESS_START && scenario != MATCH_TO_END && scenario != TEAM_SELECT &&
                  scenario != SHOP && scenario != TALLY_SCREENS;
    int32_t maxFrames = scenario == MATCH_TO_END     ? int32_t(MATCH_MAX_FRAMES)
                        : scenario == CEREMONY       ? int32_t(CEREMONY_MAX_FRAMES)
                        : scenario == OPTION_SCREENS ? int32_t(OPTION_SCREENS_MAX_FRAMES)
                        : scenario == PRESS_START    ? int32_t(IDLE_MAX_FRAMES)
                                                     : int32_t(MAX_FRAMES);
    for (int32_t frame = 0; frame < maxFrames; frame++) {
        if (scenario == TALLY_SCREENS)
            screenLanguageDecide(TALLY_LANGUAGE_FRAMES);
        if (scenario == MATCH_TO_END)
            unseen = sysModeGet(0) == SYS_MODE_MATCH && !matchShotsAhead();
        gameFramesUnseen(unseen);
        if (!sysLoopPass())
            return 11;
        if (frame == 0)
            std::fprintf(g_child.out, "server %d\n", int(criFsServerKind()));
        if (g_child.windowOpened && g_child.windowFrame < 0) {
            g_child.windowFrame = frame;
            reportLanguageState("open");
        }
        if (scenario == CHOOSE_SPANISH && g_child.windowFrame >= 0 && key < std::size(kChooseSpanish) &&
            frame == g_child.windowFrame + kChooseSpanish[key].after) {
            pushKey(kChooseSpanish[key].key, kChooseSpanish[key].down);
            key++;
        }
        reportCues(mode);
        if (sysTitleGroup())
            titleFrames++;
        if (scenario == CEREMONY)
            ceremonyFrame();
        if (scenario == TALLY_SCREENS && titleFrames >= TALLY_TITLE_FRAMES)
            break;
        if (sysModeGet(0) == SYS_MODE_MATCH)
            matchSeen = true;
        if (scenario == MATCH_TO_END && matchSeen) {
            breakMenuKeys(frame);
            matchShotsFrame(dir);
        }
        if (scenario == TEAM_SELECT && mode >= SYS_MODE_ATTRACT && teamSelectFrame(dir, sysModeGet(0), titleFrames))
            break;
        if (scenario == SHOP && mode >= SYS_MODE_ATTRACT && shopFrame(dir, sysModeGet(0), titleFrames))
            break;
        if (scenario == OPTION_SCREENS && mode >= SYS_MODE_ATTRACT && optionVisitsFrame(dir, sysModeGet(0), titleFrames))
            break;
        // The computer match is set up as the team select's run sets it up;
        // its answer is the match mode's start, which the mode report below
        // takes.
        if ((scenario == COMPUTER_MATCH || scenario == MATCH_TO_END || scenario == CEREMONY) &&
            mode >= SYS_MODE_ATTRACT && !matchSeen)
            teamSelectFrame(dir, sysModeGet(0), titleFrames);
        if (scenario == PRESS_START && mode >= SYS_MODE_ATTRACT) {
            // The opening movie plays out and the title's music is heard a
            // while before the press; in the front end the main menu is
            // left idle: its whole three minutes on the carousel bring the
            // attract cycle back.
            SDL_Scancode k = SDL_SCANCODE_RETURN;
            bool want = mode != SYS_MODE_SELECT && returnHeld(frame) && titleFrames > 30;
            if (want != held) {
                if (held)
                    pushKey(heldKey, false);
                if (want)
                    pushKey(k, true);
            }
            held = want;
            heldKey = k;
            bool carousel = mode == SYS_MODE_SELECT && feModeState() == FE_STATE_MAIN_MENU && g_feMainMenu.panelStep == 2;
            if (carousel && ++selectFrames == 60) {
                reportFrontEnd(dir);
                unseen = true;
            }
            if (mode == SYS_MODE_SELECT && feModeState() == FE_STATE_ATTRACT && selectFrames > 0) {
                std::fprintf(g_child.out, "idle frames %d limit %d type %u\n", int(selectFrames),
                             int(feMainMenuIdleLimit()), unsigned(gameSettings.matchType));
                selectFrames = 0;
            }
        }
        if (backAtMenu && feModeState() == FE_STATE_MAIN_MENU && g_feMainMenu.panelStep == 2 && ++selectFrames == 60) {
            reportMenuAfterMatch();
            matchCostStop();
            reportPlayCounts();
            break;
        }
        if (sysModeGet(0) == mode)
            continue;
        if (mode == SYS_MODE_LANGUAGE)
            reportLanguageState("left");
        mode = sysModeGet(0);
        std::fprintf(g_child.out, "mode %d\n", int(mode));
        if (mode == SYS_MODE_TITLE || mode == SYS_MODE_ATTRACT)
            reportLogoTextures(mode);
        if (mode == SYS_MODE_ATTRACT && attractEntries == 0)
            reportOptions();
        if (mode == SYS_MODE_ATTRACT && attractEntries == 0 && (scenario == OPTION_SCREENS || scenario == OPTIONS_HELD))
            reportOptionValues("values");
        if (mode == SYS_MODE_ATTRACT && scenario == MATCH_TO_END)
            shortMatchOptions();
        if (mode == SYS_MODE_ATTRACT && scenario == CEREMONY)
            optGameOptions()[QUICK_START_OPTION] = 1;
        if (mode == SYS_MODE_ATTRACT && scenario == SAVE_OPTIONS)
            std::fprintf(g_child.out, "saved %d\n", saveChangedOptions() ? 1 : 0);
        if (scenario == MATCH_TO_END) {
            if (mode == SYS_MODE_SELECT && matchSeen) {
                reportMatch();
                backAtMenu = true;
            }
            continue;
        }
        if (mode == SYS_MODE_ATTRACT && scenario != TALLY_SCREENS && scenario != COMPUTER_MATCH &&
            scenario != TEAM_SELECT && scenario != SHOP && scenario != CEREMONY && scenario != OPTION_SCREENS &&
            (scenario != PRESS_START || ++attractEntries == 2))
            break;
        if (scenario == CEREMONY && mode == SYS_MODE_MATCH) {
            ceremonyRunEnd();
            std::fprintf(g_child.out, "venue kept %d reloaded %d layout %d\n", int(mflVenueKept),
                         int(g_ceremony.reloaded), int(g_ceremony.layout));
            std::fprintf(g_child.out, "match\n");
            break;
        }
        if (scenario == COMPUTER_MATCH && mode == SYS_MODE_MATCH) {
            std::fprintf(g_child.out, "fixture %d %d type %u\n", int(matchSetup.teamId[0]), int(matchSetup.teamId[1]),
                         unsigned(gameSettings.matchType));
            break;
        }
    }
    std::fprintf(g_child.out, "audio title %d movie %d\n", int(g_child.titlePeak), int(g_child.moviePeak));
    if (scenario == TALLY_SCREENS) {
        screenTallyStop();
        reportTallies();
    }
    sysRequestQuit(1);
    sysLoopPass();
    return 0;
}

class Boot : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *bin = std::getenv("TL_BINARY_DIR");
        ASSERT_NE(bin, nullptr) << "run through ctest";
        m_data = std::string(bin) + "/install/dat";
        ASSERT_TRUE(fs::exists(m_data + "/E_TEXT.AFS")) << "no data set in " << m_data;
        char tmpl[] = "/tmp/tl_boot_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        fs::create_directory(m_dir + "/dat");
        for (const auto &e : fs::directory_iterator(m_data))
            fs::create_symlink(e.path(), fs::path(m_dir) / "dat" / e.path().filename());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The registry file of an install with these text languages and a
    // windowed settings file, as the installer and the settings tool leave.
    void install(const std::string &languages)
    {
        FILE *f = std::fopen((m_dir + "/registry.ini").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "[HKLM\\SOFTWARE\\DAREVARA8VO\\RO8ZO]\ninstalldir=%s/\nlang_e=1\nlang_s=1\n%s", m_dir.c_str(),
                     languages.c_str());
        std::fclose(f);
        ASSERT_TRUE(sysSettingsWriteWindowedDefaults((m_dir + "/settings.dat").c_str()));
    }

    // Starts the game in a child process; the lines it reported.
    std::vector<std::string> run(Scenario scenario)
    {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            g_child = Child{};
            g_child.out = fdopen(fds[1], "w");
            g_child.windowFrame = -1;
            setvbuf(g_child.out, nullptr, _IOLBF, 0);
            int status = runGame(m_dir, scenario);
            std::fclose(g_child.out);
            _exit(status);
        }
        close(fds[1]);
        std::vector<std::string> lines;
        FILE *in = fdopen(fds[0], "r");
        char line[512];
        while (in && std::fgets(line, sizeof line, in)) {
            std::string l = line;
            if (!l.empty() && l.back() == '\n')
                l.pop_back();
            lines.push_back(l);
        }
        if (in)
            std::fclose(in);
        int status = -1;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "game ended with status " << status;
        return lines;
    }

    static std::vector<std::string> starting(const std::vector<std::string> &lines, const std::string &prefix)
    {
        std::vector<std::string> out;
        for (const auto &l : lines)
            if (l.compare(0, prefix.size(), prefix) == 0)
                out.push_back(l);
        return out;
    }

    // The loudest output samples of "audio title T movie M".
    static std::pair<int, int> loudness(const std::vector<std::string> &lines)
    {
        std::vector<std::string> a = starting(lines, "audio ");
        int title = -1, movie = -1;
        if (a.size() == 1)
            std::sscanf(a[0].c_str(), "audio title %d movie %d", &title, &movie);
        return {title, movie};
    }

    std::string m_data, m_dir;
};

// Far above the mixer's rounding: a tune, a tone or a cue is playing.
enum { AUDIBLE = 1000 };

// One text language: the language screen's mode runs, finds nothing to ask
// and hands over to the logos without opening its window; the boot's
// English message file 0 is still the one in memory.
TEST_F(Boot, EnglishOnlyGoesFromTheBootLoadToTheAttractCycle)
{
    install("text_e=1\n");
    std::vector<std::string> lines = run(RUN_TO_ATTRACT);
    EXPECT_EQ(starting(lines, "mode "), (std::vector<std::string>{"mode 0", "mode 1", "mode 2", "mode 3"}));
    EXPECT_EQ(starting(lines, "server "), std::vector<std::string>{"server 1"});   // step-driven reads
    EXPECT_TRUE(starting(lines, "window").empty());
    // The boot has decoded the logo pack before the logos' mode begins; the
    // logos take it over and release it.
    EXPECT_EQ(starting(lines, "logo textures "),
              (std::vector<std::string>{"logo textures 4 mode 2", "logo textures 0 mode 3"}));
    EXPECT_EQ(starting(lines, "logo pack "),
              (std::vector<std::string>{"logo pack load E_TEXT.AFS", "logo pack unload"}));
    std::vector<std::string> left = starting(lines, "left ");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], "left archive E_TEXT.AFS E_SOUND.AFS");
    EXPECT_EQ(left[1].rfind("left text 0 msg0 ", 0), 0u) << left[1];
    EXPECT_EQ(left[1].find("(not loaded)"), std::string::npos) << left[1];
    // Once the database is bound the flag banks know the nations, and the
    // emblem system has widened their cache.
    EXPECT_EQ(starting(lines, "teamgfx "), std::vector<std::string>{"teamgfx nations 282 banks 3 slots 96"});
    // The start-up has loaded the speech language's phrase table: each
    // kick-off group has something to say.
    std::vector<std::string> table = starting(lines, "commentary ");
    ASSERT_EQ(table.size(), 1u);
    const std::string head = "commentary language 0 done 1 variants";
    ASSERT_EQ(table[0].rfind(head, 0), 0u) << table[0];
    std::istringstream counts(table[0].substr(head.size()));
    int variants = 0, groups = 0;
    while (counts >> variants) {
        EXPECT_GT(variants, 0) << "group " << KICKOFF_GROUP_FIRST + groups;
        groups++;
    }
    EXPECT_EQ(groups, KICKOFF_GROUP_LAST - KICKOFF_GROUP_FIRST + 1);
    // Models and scene objects start inside the engine start-up and the
    // chain, each in its heap area, and stop at exit before the textures.
    EXPECT_EQ(starting(lines, "step "),
              (std::vector<std::string>{"step texRegistryInit 1", "step mdlRegistryInit 1", "step mdlStartup 1",
                                        "step lightsReset 1", "step uiSystemInit 2", "step objReset 2",
                                        "step mdlCreateActorModels 1", "step motPoseInit 2", "step mdlShutdown 1",
                                        "step darQuit 1", "step texRegistryShutdown 1"}));
}

// The real-screens benchmark's tally, over the game's first screens up to
// a second of the title, against the device's counts the test reads at
// each present itself: the same frames per screen and the same draws,
// state changes, framebuffer binds, attachments and clears, so the
// figures the benchmark reports are the game's own.  With one text
// language the language screen may pass without a frame; with both (as
// the game installs them, and the benchmark runs) it asks and is held
// until decide is pressed, as the benchmark presses it.
TEST_F(Boot, ScreensBenchmarkCountsAreTheGamesOwn)
{
    const struct {
        const char *texts;
        bool languageAsks;
    } kInstalls[] = {{"text_e=1\n", false}, {"text_e=1\ntext_s=1\n", true}};
    for (const auto &c : kInstalls) {
        SCOPED_TRACE(c.texts);
        install(c.texts);
        std::vector<std::string> lines = run(TALLY_SCREENS);
        std::vector<std::string> tally = starting(lines, "tally "), own = starting(lines, "own ");
        ASSERT_EQ(tally.size(), size_t(SCREEN_COUNT));
        ASSERT_EQ(own.size(), size_t(SCREEN_COUNT));
        for (size_t s = 0; s < tally.size(); s++) {
            EXPECT_EQ(tally[s].substr(6), own[s].substr(4));
            long long frames = 0;
            unsigned draws = 0;
            char name[16] = {};
            ASSERT_EQ(std::sscanf(tally[s].c_str(), "tally %15s %lld %u", name, &frames, &draws), 3) << tally[s];
            bool language = std::string(name) == "language";
            if (!language || c.languageAsks) {
                EXPECT_GE(frames, language ? TALLY_LANGUAGE_FRAMES : 1) << tally[s];
                EXPECT_GT(draws, 0u) << tally[s];
            }
        }
        // Decide went on in English: the language screen gave way to the logos.
        EXPECT_EQ(starting(lines, "mode "), (std::vector<std::string>{"mode 0", "mode 1", "mode 2", "mode 3"}));
    }
}

// Two text languages: the window asks; choosing Spanish registers the
// Spanish text archive in the language partition and reloads message
// file 0 from it.
TEST_F(Boot, EnglishAndSpanishAskAndSwitchToSpanish)
{
    install("text_e=1\ntext_s=1\n");
    std::vector<std::string> lines = run(CHOOSE_SPANISH);
    EXPECT_EQ(starting(lines, "mode "), (std::vector<std::string>{"mode 0", "mode 1", "mode 2", "mode 3"}));
    EXPECT_EQ(starting(lines, "window"), std::vector<std::string>{"window 2 0"});
    // The English pack the boot loaded gives way to the Spanish one, and
    // neither outlives the logos.
    EXPECT_EQ(starting(lines, "logo textures "),
              (std::vector<std::string>{"logo textures 4 mode 2", "logo textures 0 mode 3"}));
    EXPECT_EQ(starting(lines, "logo pack "),
              (std::vector<std::string>{"logo pack load E_TEXT.AFS", "logo pack unload", "logo pack load S_TEXT.AFS",
                                        "logo pack unload"}));
    std::vector<std::string> open = starting(lines, "open "), left = starting(lines, "left ");
    ASSERT_EQ(open.size(), 2u);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(open[0], "open archive E_TEXT.AFS E_SOUND.AFS");
    EXPECT_EQ(open[1], "open text 0 msg0 1 34 65 | OK");
    EXPECT_EQ(left[0], "left archive S_TEXT.AFS S_SOUND.AFS");
    EXPECT_EQ(left[1], "left text 4 msg0 1 34 65 | Aceptar");
    // Down moved the cursor with its cue, Return decided with the decide cue.
    std::vector<std::string> cues = starting(lines, "cue ");
    EXPECT_NE(std::find(cues.begin(), cues.end(), "cue 8c008002 mode 1"), cues.end()) << testing::PrintToString(cues);
    EXPECT_NE(std::find(cues.begin(), cues.end(), "cue 8c008000 mode 1"), cues.end()) << testing::PrintToString(cues);
}

// A press on the title raises the loading cover and enters the front end,
// which loads its common screen set and shows its main menu (the carousel
// at rest) over the background with the front end's title; the menu left
// idle three minutes goes back to the attract cycle.
TEST_F(Boot, TitlePressEntersTheFrontEndAndBack)
{
    install("text_e=1\n");
    std::vector<std::string> lines = run(PRESS_START);
    EXPECT_EQ(starting(lines, "mode "),
              (std::vector<std::string>{"mode 0", "mode 1", "mode 2", "mode 3", "mode 4", "mode 3"}));
    EXPECT_EQ(starting(lines, "front "),
              (std::vector<std::string>{"front state 2 background 1 title 12c0019", "front picture 1"}));
    // Every frame of the carousel's run counted: three minutes at 60 Hz,
    // then the attract cycle with match type 255.
    EXPECT_EQ(starting(lines, "idle "), std::vector<std::string>{"idle frames 10800 limit 10800 type 255"});
    // The opening movie's sound and the title music come out of the game's
    // output; the press plays the decide cue.
    auto [title, movie] = loudness(lines);
    EXPECT_GT(title, int(AUDIBLE));
    EXPECT_GT(movie, int(AUDIBLE));
    EXPECT_EQ(starting(lines, "cue "), std::vector<std::string>{"cue 8c008000 mode 3"});
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(gfxPngRead((m_dir + "/front.png").c_str(), &px, &w, &h), 0);
    EXPECT_TRUE(tkGoldenCompare("game", "front_end", px, w, h, 3, w * h / 200));
}

// The match from the front end's main menu: the teams of the team-select
// grid, the kits and the settings, and the match starts: the front end
// releases its screen set and enters the pre-match scene, which loads the
// venue and, once the pre-match menu kicks off, goes on into the match
// mode.
TEST_F(Boot, ComputerMatchStartsTheMatchMode)
{
    install("text_e=1\n");
    std::vector<std::string> lines = run(COMPUTER_MATCH);
    EXPECT_EQ(starting(lines, "mode "),
              (std::vector<std::string>{"mode 0", "mode 1", "mode 2", "mode 3", "mode 4", "mode 5", "mode 8"}));
    std::vector<std::string> fixture = starting(lines, "fixture ");
    ASSERT_EQ(fixture.size(), 1u);
    int home = -1, away = -1;
    unsigned type = 99;
    ASSERT_EQ(std::sscanf(fixture[0].c_str(), "fixture %d %d type %u", &home, &away, &type), 3) << fixture[0];
    // Both sides moved one cell right of team 0, where the menu leaves the
    // fixture.
    EXPECT_EQ(home, 1);
    EXPECT_EQ(away, 1);
    for (int team : {home, away}) {
        EXPECT_TRUE(team >= 0 && team <= 201) << team;
        EXPECT_FALSE(team >= 57 && team <= 63) << team;   // bonus nations are locked in a fresh option file
    }
    EXPECT_EQ(type, 0u);
}

// The ceremony before the computer match, with the quick-start option on:
// for entrance kinds 0, 5 and 9, each forced at the entrance's start and
// its draws seeded, the cut code of every frame, as runs, is the reviewed
// log kept beside the goldens (TL_UPDATE_GOLDEN=1 writes it anew), and the
// ceremony hands over to the match.  Reading a log: the playlist is the
// kind's template (short or full by the seed's draw); a cut runs its
// timer's frames (60 x seconds, halved at 30 Hz, less 12) plus its set-up
// frame and its fade-out (9 frames at step 32, 33 at the kick-off's step
// 8), 2 more at its start while the streamer puts a staged style set in
// (the cut waits for the new-cut flag to clear), and the opening cut 2 more
// for its first steps; a key-player cut with nobody featured ends at its
// set-up.  The last cut's last frame is 0: nothing is pending.
TEST_F(Boot, SeededCeremoniesPlayTheirCutsFrameByFrameAsLogged)
{
    install("text_e=1\n");
    const char *src = std::getenv("TL_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    // Kind 0 plays its full version (its seed's draw is even), 5 and 9 their
    // short ones.
    struct Case {
        int32_t  kind;
        uint32_t seed;
    };
    for (const Case c : {Case{0, 132}, Case{5, 130}, Case{9, 130}}) {
        int32_t kind = c.kind;
        g_ceremony = CeremonyRun{};
        g_ceremony.kind = kind;
        g_ceremony.seed = c.seed;
        std::vector<std::string> lines = run(CEREMONY);
        std::vector<std::string> log;
        for (const std::string &l : lines)
            if (l.rfind("ceremony ", 0) == 0 || l.rfind("cut ", 0) == 0 || l == "match")
                log.push_back(l);
        std::string seen;
        for (const std::string &l : lines)
            seen += l + "\n";
        ASSERT_FALSE(log.empty()) << "kind " << kind << ": no ceremony in\n" << seen;
        // The pre-match scene kept the venue: the load step neither asks for
        // it again nor switches the heap's layout.
        EXPECT_EQ(starting(lines, "venue "), (std::vector<std::string>{"venue kept 1 reloaded 0 layout 0"}))
            << "kind " << kind;
        EXPECT_EQ(log.back(), "match") << "kind " << kind << ": the ceremony did not hand over";
        std::string path = std::string(src) + "/tests/golden/entrance/ceremony_kind" + std::to_string(kind) + ".txt";
        if (std::getenv("TL_UPDATE_GOLDEN")) {
            std::ofstream out(path);
            for (const std::string &l : log)
                out << l << "\n";
            continue;
        }
        std::ifstream in(path);
        ASSERT_TRUE(in.good()) << "no log " << path;
        std::vector<std::string> want;
        for (std::string l; std::getline(in, l);)
            want.push_back(l);
        EXPECT_EQ(log, want) << "kind " << kind;
    }
}

// "Match" on the main menu: side 0 then side 1 pick their teams on the
// grid, the rating bars grow under the cursors, both models stand in the
// clash-free kits, and the match starts with the chosen teams dressed in
// their kit records; on the way, the match item's list and the pre-match
// menu look as pinned.
TEST_F(Boot, TeamSelectAndKitsStartTheMatchOfTheChosenTeams)
{
    install("text_e=1\n");
    std::vector<std::string> lines = run(TEAM_SELECT);
    EXPECT_EQ(starting(lines, "mode "),
              (std::vector<std::string>{"mode 0", "mode 1", "mode 2", "mode 3", "mode 4", "mode 5"}));
    // The carousel turned to the quit item and back before "Match".
    EXPECT_EQ(starting(lines, "carousel "), (std::vector<std::string>{"carousel item 8", "carousel item 0"}));
    EXPECT_EQ(starting(lines, "picture "),
              (std::vector<std::string>{"picture main_menu_list.png 1", "picture team_select.png 1",
                                        "picture kit_select.png 1", "picture pre_match.png 1"}));
    // The pre-match menu's team plan: both sides' session of kind 2 on the
    // top menu, before the kick-off.
    EXPECT_EQ(starting(lines, "prematch plan "), std::vector<std::string>{"prematch plan kind 2 screen 1 items 10"});
    // The main menu leaves the fixture on team 0 for both sides: side 0
    // moved right before deciding, side 1's cursor still on team 0 while
    // its bars have grown for 19 frames, then moved right too.
    std::vector<std::string> grid = starting(lines, "grid ");
    ASSERT_EQ(grid.size(), 1u);
    int home = 0, away = 0, bar0 = 0, bar5 = 0;
    ASSERT_EQ(std::sscanf(grid[0].c_str(), "grid %d %d bars %d %d", &home, &away, &bar0, &bar5), 4);
    EXPECT_EQ(home, 1);
    EXPECT_EQ(away, 0);
    EXPECT_GT(bar0, 0);
    EXPECT_GT(bar5, 0);
    std::vector<std::string> match = starting(lines, "match teams ");
    ASSERT_EQ(match.size(), 1u);
    EXPECT_EQ(match[0].rfind("match teams 1 1 kits ", 0), 0u) << match[0];
    int kits[2] = {-1, -1}, free[2] = {-2, -2};
    ASSERT_EQ(std::sscanf(match[0].c_str(), "match teams 1 1 kits %d %d", &kits[0], &kits[1]), 2);
    std::vector<std::string> clash = starting(lines, "match clash-free ");
    ASSERT_EQ(clash.size(), 1u);
    ASSERT_EQ(std::sscanf(clash[0].c_str(), "match clash-free %d %d", &free[0], &free[1]), 2);
    EXPECT_EQ(kits[0] & 1, free[0]);   // bit 1 is the keeper's kit
    EXPECT_EQ(kits[1] & 1, free[1]);
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(gfxPngRead((m_dir + "/team_select.png").c_str(), &px, &w, &h), 0);
    EXPECT_TRUE(tkGoldenCompare("game", "team_select", px, w, h, 3, w * h / 200));
    ASSERT_EQ(gfxPngRead((m_dir + "/kit_select.png").c_str(), &px, &w, &h), 0);
    EXPECT_TRUE(tkGoldenCompare("game", "kit_select", px, w, h, 3, w * h / 200));
    // The match item's list over the dimmed carousel, and the pre-match
    // menu's rows over the line-up scene.
    for (const char *name : {"main_menu_list", "pre_match"}) {
        ASSERT_EQ(gfxPngRead((m_dir + "/" + name + ".png").c_str(), &px, &w, &h), 0) << name;
        EXPECT_TRUE(tkGoldenCompare("game", name, px, w, h, 3, w * h / 200));
    }
}

// The points shop from the options item on a fresh option file: the list
// with its prices, the switches and the balance, as pinned.
TEST_F(Boot, PointsShopListFromTheOptionsItem)
{
    install("text_e=1\n");
    std::vector<std::string> lines = run(SHOP);
    ASSERT_EQ(starting(lines, "picture "), std::vector<std::string>{"picture shop_list.png 1"});
    std::vector<uint8_t> px;
    uint32_t w = 0, h = 0;
    ASSERT_EQ(gfxPngRead((m_dir + "/shop_list.png").c_str(), &px, &w, &h), 0);
    EXPECT_TRUE(tkGoldenCompare("game", "shop_list", px, w, h, 3, w * h / 200));
}

// The values "values display D volume V brightness B port1 P profile N".
struct OptionValues {
    int display = -1, volume = -1, brightness = -1, port1 = -1;
    std::string profile;
};
OptionValues optionValues(const std::vector<std::string> &lines)
{
    OptionValues v;
    for (const std::string &l : lines) {
        size_t at = l.find(" profile ");
        if (l.rfind("values ", 0) == 0 && at != std::string::npos &&
            std::sscanf(l.c_str(), "values display %d volume %d brightness %d port1 %d", &v.display, &v.volume,
                        &v.brightness, &v.port1) == 4)
            v.profile = l.substr(at + 9);
    }
    return v;
}

// Each options screen opens from the main menu and writes the option file
// or the settings file only when something changed (unchanged visits come
// after another screen's saved change); what the changes set is there
// after a restart.
TEST_F(Boot, OptionScreensWriteOnlyTheirChangesAndTheseHoldAfterARestart)
{
    install("text_e=1\n");
    // An option file to save over: a fresh install has none, and the
    // screens' saves keep their changes in memory until one exists.
    ASSERT_EQ(starting(run(SAVE_OPTIONS), "saved "), std::vector<std::string>{"saved 1"});
    std::vector<std::string> visits = run(OPTION_SCREENS);
    EXPECT_EQ(starting(visits, "visit "),
              (std::vector<std::string>{"visit game 0 option 0 settings 0", "visit game 1 option 1 settings 0",
                                        "visit sound 0 option 0 settings 0", "visit sound 1 option 1 settings 0",
                                        "visit graphics 0 option 0 settings 0",
                                        "visit graphics 1 option 0 settings 1",
                                        "visit controllers 0 option 0 settings 0",
                                        "visit controllers 1 option 0 settings 1",
                                        "visit profiles 0 option 0 settings 0",
                                        "visit profiles 1 option 1 settings 0"}));
    // Keys alone confirm the button page into the button configuration.
    EXPECT_EQ(starting(visits, "buttons "), std::vector<std::string>{"buttons controllers 0"});
    OptionValues before = optionValues(visits), after = optionValues(run(OPTIONS_HELD));
    ASSERT_GE(before.display, 0);
    EXPECT_EQ(after.display, 1 - before.display);
    EXPECT_EQ(after.volume, before.volume - 1);
    EXPECT_EQ(after.brightness, before.brightness - 1);
    EXPECT_EQ(before.port1, 0);
    EXPECT_EQ(after.port1, 1);
    EXPECT_EQ(after.profile, before.profile + "A");
}

// The front end's computer match: two database teams play a whole match in
// the match mode (five minutes, as the match settings confirm it), going
// on from the break menu at half time and quitting from it at the end, and
// the mode returns to the front end when the teardown is over, whose main
// menu comes back on its own background.  On the way its kick-off and first
// corner are read back, and the match-frame benchmark's costing runs over it.
// The match's own draws start from MATCH_SEED.
TEST_F(Boot, ComputerMatchPlaysToTheWhistleAndReturnsToTheFrontEnd)
{
    install("text_e=1\n");
    std::vector<std::string> lines = run(MATCH_TO_END);
    EXPECT_EQ(starting(lines, "mode "),
              (std::vector<std::string>{"mode 0", "mode 1", "mode 2", "mode 3", "mode 4", "mode 5", "mode 8",
                                        "mode 4"}));
    // The match played is the seeded one, seeded once.
    EXPECT_EQ(starting(lines, "seeded match "), std::vector<std::string>{"seeded match " + std::to_string(MATCH_SEED)});
    std::vector<std::string> match = starting(lines, "match ");
    ASSERT_EQ(match.size(), 1u);
    EXPECT_EQ(match[0].rfind("match state 1 score ", 0), 0u) << match[0];
    // The main menu comes back on its own background picture (the pre-match
    // menu's background, freed with the line-up scene, must not stay).
    std::vector<std::string> menu = starting(lines, "menu background ");
    ASSERT_EQ(menu.size(), 1u);
    int kind = -1, band = -1, below = -1;
    ASSERT_EQ(std::sscanf(menu[0].c_str(), "menu background %d band %d below %d", &kind, &band, &below), 3);
    EXPECT_EQ(kind, 1);
    EXPECT_GT(band, below + 15) << menu[0];
    // The match-frame benchmark's costing, run over the game's match, counts
    // the frames and draws the test counts itself: the benchmark's figures
    // are the game's own.
    std::vector<std::string> play = starting(lines, "play frames ");
    ASSERT_EQ(play.size(), 1u);
    unsigned long benchFrames = 0, ownFrames = 0;
    unsigned long long benchDraws = 0, ownDraws = 0;
    long long differ = 0;
    ASSERT_EQ(std::sscanf(play[0].c_str(), "play frames %lu %lu draws %llu %llu differ %lld", &benchFrames,
                          &ownFrames, &benchDraws, &ownDraws, &differ), 5) << play[0];
    EXPECT_GT(ownFrames, 0ul);
    EXPECT_EQ(benchFrames, ownFrames);
    EXPECT_EQ(benchDraws, ownDraws);
    EXPECT_EQ(differ, -1) << "the first play frame whose draws differ";
    // The kick-off and a corner as pinned (the speed work must leave them).
    EXPECT_EQ(starting(lines, "picture match_"),
              (std::vector<std::string>{"picture match_kick_off.png 1", "picture match_corner.png 1"}));
    for (const char *name : {"match_kick_off", "match_corner"}) {
        std::vector<uint8_t> px;
        uint32_t w = 0, h = 0;
        ASSERT_EQ(gfxPngRead((m_dir + "/" + name + ".png").c_str(), &px, &w, &h), 0) << name;
        EXPECT_TRUE(tkGoldenCompare("game", name, px, w, h, 3, w * h / 200));
    }
}

// The database is bound before the option-file check, so the first start
// builds the option defaults from it; an option saved in one start is there
// in the next.
TEST_F(Boot, OptionsSavedInOneStartComeBackInTheNext)
{
    install("text_e=1\n");
    std::vector<std::string> first = run(SAVE_OPTIONS);
    EXPECT_EQ(starting(first, "options "),
              std::vector<std::string>{"options db 1 file " + std::to_string(SAV_MISSING) + " volume " +
                                       std::to_string(DEFAULT_VOLUME)});
    EXPECT_EQ(starting(first, "saved "), std::vector<std::string>{"saved 1"});
    EXPECT_TRUE(fs::exists(m_dir + "/save/folder1/option.sav"));

    std::vector<std::string> second = run(RUN_TO_ATTRACT);
    EXPECT_EQ(starting(second, "options "),
              std::vector<std::string>{"options db 1 file " + std::to_string(SAV_OK) + " volume " +
                                       std::to_string(CHANGED_VOLUME)});
}

}  // namespace
