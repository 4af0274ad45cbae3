// The option screens' hosts outside the main menu: the controller
// settings, the controller set-up and the sound options.  Over the
// pre-match menu (mode 5) a host takes the menu's screen away and builds it
// again; over the paused match it hides the command list and the match.
// Between, it loads the screen's texts, pictures and layouts, runs the
// screen and gives them back.  One driver runs the three hosts; a table
// says what differs between them.
#include "prg/camera/cam_director.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    AREA_SCREEN = 11,
    MODULE_SCREENS = 3,
    SLOT_SCREENS = 4,
    LAYOUT_BACK = 0x101cf,
    LAYOUT_HEADER = 0x10017,
    PICTURE_MATCH = 20199,
    PICTURE_FADE = 0,
    STEP_COVER = 0,
    STEP_TAKE_DOWN = 1,
    STEP_TEXTS = 2,
    STEP_LAYOUTS = 3,
    STEP_BIND = 4,
    STEP_RUN = 5,
    STEP_UNLOAD = 6,
    STEP_RESTORE = 7,
    STEP_MOTION_WAIT = 8,
    STEP_UNCOVER = 9,
};

// What one host loads and runs, and what it does on the way back.
struct OptionHostDef {
    int32_t langPack;        // the language's texture pack (a letter)
    int32_t msgFile;         // the language's message file
    uint32_t screenLayout;   // the screen's own layout, or layout pack
    uint8_t layoutIsPack;
    uint8_t refreshNoHuman;  // the pre-match menu's no-human flag is refreshed
    uint8_t matchControls;   // over the match: players reassigned, view refreshed
    int32_t (*body)();       // the screen: non-zero once left
    // Over the match: hides (0) and shows (1) the command list and the
    // match, through the command that opened the screen.
    void (*showMatch)(int32_t shown);
};

struct OptionHost {
    int32_t step;
    int32_t headerLoaded;   // layout 0x10017 was loaded here
};

const OptionHostDef kControllerSettings = {'E', 15, 0x101df, 1, 1, 0, feControllerDeviceScreen, mflOptionScreenShowMatch};
// Over the match the set-up is the player pages' screen.
const OptionHostDef kControllerSetup = {'G', 18, 0x101d5, 0, 1, 1, feRunControllerScreen, mflPlayerPagesShowMatch};
// The sound options change no controller: the no-human flag stays.
const OptionHostDef kSoundOptions = {'Z', 17, 0x101d4, 0, 0, 0, feSoundOptionsScreen, mflOptionScreenShowMatch};

OptionHost s_settingsHost;
OptionHost s_setupHost;
OptionHost s_soundHost;

bool preMatch() { return sysModeGet(0) == SYS_MODE_PRE_MATCH; }

// Area 11 when it stands, else the current area.
int32_t loadArea() { return memAreaExists(AREA_SCREEN) ? AREA_SCREEN : memGetCurrentArea(); }

void loadTexts(const OptionHostDef &d)
{
    const MsgLoadAreas msgAreas = {loadArea(), loadArea()};
    const UiAreaPair texAreas = {loadArea(), loadArea()};
    uiTexPackLoad(frontLangResourceId(d.langPack), &texAreas);
    uiMsgLoad(frontLangMsgFile(d.msgFile), &msgAreas);
}

void loadLayouts(OptionHost &h, const OptionHostDef &d)
{
    if (d.layoutIsPack)
        uiLayoutPackLoadCur(d.screenLayout);
    else
        uiLayoutLoadCur(d.screenLayout, nullptr);
    uiLayoutLoadCur(LAYOUT_BACK, nullptr);
    h.headerLoaded = uiLayoutFind(LAYOUT_HEADER) ? 0 : 1;
    if (h.headerLoaded)
        uiLayoutLoadCur(LAYOUT_HEADER, nullptr);
}

void unload(OptionHost &h, const OptionHostDef &d)
{
    uiTexPackUnload(frontLangResourceId(d.langPack));
    uiMsgUnload(frontLangMsgFile(d.msgFile));
    if (d.layoutIsPack)
        uiLayoutPackUnload(d.screenLayout);
    else
        uiLayoutUnload(d.screenLayout);
    uiLayoutUnload(LAYOUT_BACK);
    if (h.headerLoaded)
        uiLayoutUnload(LAYOUT_HEADER);
    h.headerLoaded = 0;
}

void takeDown(const OptionHostDef &d)
{
    if (preMatch()) {
        feVsScreenDestroy();
    } else {
        d.showMatch(0);
        sysModuleActivate(MODULE_SCREENS);
    }
}

void restore(const OptionHostDef &d)
{
    if (preMatch()) {
        feBindMenuButtons();
        if (d.refreshNoHuman)
            feVsHumanFlagRefresh();
        feVsScreenBuild();
        return;
    }
    d.showMatch(1);
    sysSlotClear(SLOT_SCREENS);
    if (d.matchControls) {
        // The screen may have moved controllers between the sides.
        mtPadSlotsRefreshAll();
        camUpdate();
    }
}

int32_t hostStep(OptionHost &h, const OptionHostDef &d)
{
    switch (h.step) {
    case STEP_COVER:
        if (uiCoverScreen(preMatch() ? PICTURE_MATCH : PICTURE_FADE))
            h.step = STEP_TAKE_DOWN;
        return 0;
    case STEP_TAKE_DOWN:
        takeDown(d);
        h.step = STEP_TEXTS;
        return 0;
    case STEP_TEXTS:
        loadTexts(d);
        h.step = STEP_LAYOUTS;
        return 0;
    case STEP_LAYOUTS:
        if (!fsLoadAllIdle())
            return 0;
        feUnbindMenuButtons();
        loadLayouts(h, d);
        h.step = STEP_BIND;
        return 0;
    case STEP_BIND:
        if (!fsLoadAllIdle())
            return 0;
        feBindMenuButtons();
        h.step = STEP_RUN;
        return 0;
    case STEP_RUN: {
        int32_t done = d.body();
        feClearPadEvents();
        if (done)
            h.step = STEP_UNLOAD;
        return 0;
    }
    case STEP_UNLOAD:
        unload(h, d);
        feUnbindMenuButtons();
        h.step = STEP_RESTORE;
        return 0;
    case STEP_RESTORE:
        restore(d);
        h.step = STEP_MOTION_WAIT;
        return 0;
    case STEP_MOTION_WAIT:
        // The set-up may have changed who plays: the match's own motions
        // must be in before it goes on.
        if (d.matchControls && sysModeGet(0) == SYS_MODE_MATCH && !mflPlayerPagesMotionWait())
            return 0;
        h.step = STEP_UNCOVER;
        return 0;
    default:
        if (!uiUncoverScreen())
            return 0;
        h = OptionHost{};
        return 1;
    }
}

}  // namespace

int32_t feControllerSettingsHost() { return hostStep(s_settingsHost, kControllerSettings); }
int32_t feControllerSetupHost() { return hostStep(s_setupHost, kControllerSetup); }
int32_t feSoundOptionsHost() { return hostStep(s_soundHost, kSoundOptions); }

void feOptionHostsReset()
{
    s_settingsHost = OptionHost{};
    s_setupHost = OptionHost{};
    s_soundHost = OptionHost{};
}

void feMenuControllerSettings()
{
    static int32_t s_textsIn;
    if (!s_textsIn) {
        uiMsgLoadCur(frontLangMsgFile(kControllerSettings.msgFile));
        s_textsIn = 1;
        return;
    }
    if (s_textsIn == 1) {
        if (fsLoadAllIdle())
            s_textsIn = 2;
        return;
    }
    if (!feControllerDeviceScreen())
        return;
    uiMsgUnload(frontLangMsgFile(kControllerSettings.msgFile));
    s_textsIn = 0;
}
