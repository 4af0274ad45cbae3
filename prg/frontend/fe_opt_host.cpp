// The controller-settings host: over the pre-match menu it covers the
// menu, brings in the device set-up's texts and layouts, runs the screen
// until it is left, and puts the menu back.
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_prematch.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/front.h"
#include "prg/matchflow/mf_screens.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "shell/shell_modes.h"

namespace {

enum : int32_t {
    MSG_FILE = 15,
    MODULE_SCREENS = 3,
    SLOT_SCREENS = 4,
    LAYOUT_PACK = 0x101df,
    LAYOUT_BACKGROUND = 0x101cf,
    LAYOUT_HEADER = 0x10017,
    PICTURE_MATCH = 20199,
    PICTURE_FADE = 0,
    STEP_COVER = 0,
    STEP_LOAD_TEXTS = 1,
    STEP_LOAD_LAYOUTS = 2,
    STEP_BIND = 3,
    STEP_RUN = 4,
    STEP_UNCOVER = 5,
};

struct Host {
    int32_t step;
    int32_t headerLoaded;   // this host loaded the header's layout
};
Host s_host;

bool preMatch() { return sysModeGet(0) == SYS_MODE_PRE_MATCH; }

void unload()
{
    uiMsgUnload(frontLangMsgFile(MSG_FILE));
    uiLayoutPackUnload(LAYOUT_PACK);
    uiLayoutUnload(LAYOUT_BACKGROUND);
    if (s_host.headerLoaded)
        uiLayoutUnload(LAYOUT_HEADER);
    s_host.headerLoaded = 0;
}

}  // namespace

int32_t feControllerSettingsHost()
{
    Host &h = s_host;
    switch (h.step) {
    case STEP_COVER:
        if (!uiCoverScreen(preMatch() ? PICTURE_MATCH : PICTURE_FADE))
            return 0;
        // The pre-match menu goes; over the paused match its list and the
        // match scene are hidden.
        if (preMatch()) {
            feVsScreenDestroy();
        } else {
            mflOptionScreenShowMatch(0);
            sysModuleActivate(MODULE_SCREENS);
        }
        uiMsgLoadCur(frontLangMsgFile(MSG_FILE));
        h.step = STEP_LOAD_TEXTS;
        return 0;
    case STEP_LOAD_TEXTS:
        if (!fsLoadAllIdle())
            return 0;
        feUnbindMenuButtons();
        uiLayoutPackLoadCur(LAYOUT_PACK);
        uiLayoutLoadCur(LAYOUT_BACKGROUND, nullptr);
        if (!uiLayoutFind(LAYOUT_HEADER)) {
            uiLayoutLoadCur(LAYOUT_HEADER, nullptr);
            h.headerLoaded = 1;
        }
        h.step = STEP_LOAD_LAYOUTS;
        return 0;
    case STEP_LOAD_LAYOUTS:
        if (!fsLoadAllIdle())
            return 0;
        feBindMenuButtons();
        h.step = STEP_RUN;
        return 0;
    case STEP_RUN: {
        int32_t done = feControllerDeviceScreen();
        feClearPadEvents();
        if (!done)
            return 0;
        unload();
        feUnbindMenuButtons();
        if (preMatch()) {
            feBindMenuButtons();
            feVsHumanFlagRefresh();
            feVsScreenBuild();
        } else {
            mflOptionScreenShowMatch(1);
            sysSlotClear(SLOT_SCREENS);
        }
        h.step = STEP_UNCOVER;
        return 0;
    }
    default:
        if (!uiUncoverScreen())
            return 0;
        h = Host{};
        return 1;
    }
}

void feMenuControllerSettings()
{
    static int32_t s_textsIn;
    if (!s_textsIn) {
        uiMsgLoadCur(frontLangMsgFile(MSG_FILE));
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
    uiMsgUnload(frontLangMsgFile(MSG_FILE));
    s_textsIn = 0;
}
