// The text reload the shell's language screen runs when the options change
// the text language: the front end's screen, the help bar and the screen
// kit stop, the first texts and the language pack are reloaded in the new
// language, and everything starts again once the loads are in.
#include "prg/frontend/fe_resource.h"

#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/widget/ui_atlas_cells.h"
#include "core/heap.h"
#include "fs/loader.h"
#include "shell/lang_select.h"
#include "shell/shell_hooks.h"

namespace {

enum : int32_t {
    AREA_TEXTS = 3,          // the language pack's area, emptied for the new language
    AREA_MSG0 = 1,           // message file 0's area, as the boot loads it
    WAIT_FRAMES = 2,         // frames between emptying the area and the reload
    FRAME_RECT_X = 236,      // the window frame's rectangle, as the boot sets it
    FRAME_RECT_Y = 234,
    FRAME_RECT_W = 20,
    FRAME_RECT_H = 22,
};

int32_t s_step;
int32_t s_wait;

// A cover on its way up or down is waited for; a screen without a cover
// goes on (the reload would otherwise wait for a cover nobody raises).
bool coverSettled() { return uiCoverGetState() == UI_COVER_COVERED || uiCoverGetState() == UI_COVER_NONE; }

// The reload ends with the cover down: the release removed it, and one
// raised since must be gone before the screen is handed back.
bool coverDown() { return uiCoverGetState() == UI_COVER_NONE; }

void stopAll()
{
    SysLanguageServices &s = g_sysLanguageServices;
    feLanguageResourcesRelease();
    uiHelpBarShutdown();
    uiScreensStop();
    for (int32_t file = 0; file < 3; file++)
        s.msgUnload(file);
    s.texPackUnload();
    memAreaDestroy(AREA_TEXTS);
    memAreaCreate(AREA_TEXTS);
}

void reload(int32_t language)
{
    SysLanguageServices &s = g_sysLanguageServices;
    sysLanguageSet(LANG_KIND_TEXT, language);
    s.screensLoadMsg1();
    s.msgLoad(0, AREA_MSG0, AREA_MSG0);
    s.msgLoad(2, -1, -1);
    s.texPackLoad(AREA_MSG0, AREA_TEXTS);
    feLanguageResourcesLoad();
}

void restart()
{
    SysModeServices &m = g_sysModeServices;
    m.frameTexSet(UI_ATLAS_WIND_ID);
    m.uvRectSet(UI_ATLAS_WIND_ID, FRAME_RECT_X, FRAME_RECT_Y, FRAME_RECT_W, FRAME_RECT_H);
    int32_t area = memGetCurrentArea();
    memSetCurrentArea(AREA_TEXTS);
    uiScreensStart();
    uiHelpBarInit();
    memSetCurrentArea(area);
    g_sysLanguageServices.layoutsRebind();
    g_sysLanguageServices.clubLabelsCopy();
}

}  // namespace

void feTextReloadStart()
{
    s_step = 0;
    s_wait = 0;
}

int32_t feTextReloadStep(int32_t language)
{
    switch (s_step) {
    case 0:
        if (!coverSettled())
            return 0;
        stopAll();
        s_step = 1;
        return 0;
    case 1:
        if (++s_wait < WAIT_FRAMES)
            return 0;
        reload(language);
        s_step = 2;
        return 0;
    case 2:
        if (!fsLoadAllIdle())
            return 0;
        restart();
        s_step = 3;
        return 0;
    default:
        if (!coverDown())
            return 0;
        s_step = 0;
        return 1;
    }
}
