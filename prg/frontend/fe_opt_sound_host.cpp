// The sound options' host outside the main menu: over the pre-match menu
// (mode 5) it takes the menu's screen away and builds it again, over the
// paused match it hides the command list and the match; between, it loads
// the screen's texts, pictures and layouts and runs the screen.
#include "prg/frontend/fe_options.h"

#include "core/heap.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/frontend/front.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_bank.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    AREA_SCREEN = 11,
    MODULE_SCREENS = 3,
    SLOT_SCREENS = 4,
    MSG_FILE_SOUND = 17,
    PACK_SOUND = 'Z',               // the language's texture pack 'Z'
    LAYOUT_SOUND = 0x101d4,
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
    STEP_UNCOVER = 8,
};

struct SoundHost {
    int32_t step;
    int32_t headerLoaded;   // layout 0x10017 was loaded here
};
SoundHost s_host;

bool preMatch() { return sysModeGet(0) == SYS_MODE_PRE_MATCH; }

// Area 11 when it stands, else the current area.
int32_t loadArea() { return memAreaExists(AREA_SCREEN) ? AREA_SCREEN : memGetCurrentArea(); }

void loadTexts()
{
    const MsgLoadAreas msgAreas = {loadArea(), loadArea()};
    const UiAreaPair texAreas = {loadArea(), loadArea()};
    uiTexPackLoad(frontLangResourceId(PACK_SOUND), &texAreas);
    uiMsgLoad(frontLangMsgFile(MSG_FILE_SOUND), &msgAreas);
}

void loadLayouts()
{
    uiLayoutLoadCur(LAYOUT_SOUND, nullptr);
    uiLayoutLoadCur(LAYOUT_BACK, nullptr);
    s_host.headerLoaded = uiLayoutFind(LAYOUT_HEADER) ? 0 : 1;
    if (s_host.headerLoaded)
        uiLayoutLoadCur(LAYOUT_HEADER, nullptr);
}

void unload()
{
    uiTexPackUnload(frontLangResourceId(PACK_SOUND));
    uiMsgUnload(frontLangMsgFile(MSG_FILE_SOUND));
    uiLayoutUnload(LAYOUT_SOUND);
    uiLayoutUnload(LAYOUT_BACK);
    if (s_host.headerLoaded)
        uiLayoutUnload(LAYOUT_HEADER);
    s_host.headerLoaded = 0;
}

}  // namespace

int32_t feSoundOptionsHost()
{
    SoundHost &h = s_host;
    switch (h.step) {
    case STEP_COVER:
        if (uiCoverScreen(preMatch() ? PICTURE_MATCH : PICTURE_FADE))
            h.step = STEP_TAKE_DOWN;
        return 0;
    case STEP_TAKE_DOWN:
        if (preMatch()) {
            feVsScreenDestroy();
        } else {
            mflOptionScreenShowMatch(0);
            sysModuleActivate(MODULE_SCREENS);
        }
        h.step = STEP_TEXTS;
        return 0;
    case STEP_TEXTS:
        loadTexts();
        h.step = STEP_LAYOUTS;
        return 0;
    case STEP_LAYOUTS:
        if (!fsLoadAllIdle())
            return 0;
        feUnbindMenuButtons();
        loadLayouts();
        h.step = STEP_BIND;
        return 0;
    case STEP_BIND:
        if (!fsLoadAllIdle())
            return 0;
        feBindMenuButtons();
        h.step = STEP_RUN;
        return 0;
    case STEP_RUN: {
        int32_t done = feSoundOptionsScreen();
        feClearPadEvents();
        if (done == 1)
            h.step = STEP_UNLOAD;
        return 0;
    }
    case STEP_UNLOAD:
        unload();
        feUnbindMenuButtons();
        h.step = STEP_RESTORE;
        return 0;
    case STEP_RESTORE:
        // The sound options change no controller, so the pre-match menu's
        // no-human flag stays as it is.
        if (preMatch()) {
            feBindMenuButtons();
            feVsScreenBuild();
        } else {
            mflOptionScreenShowMatch(1);
            sysSlotClear(SLOT_SCREENS);
        }
        h.step = STEP_UNCOVER;
        return 0;
    default:
        if (!uiUncoverScreen())
            return 0;
        h = SoundHost{};
        return 1;
    }
}

void feSoundHostReset() { s_host = SoundHost{}; }
