// The options' language sub-screen: the shell's language screen run from
// the main menu, with the front end's header and help bar around it.
#include "prg/frontend/fe_resource.h"

#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/screen/scr_loading.h"
#include "core/modslot.h"
#include "fs/loader.h"
#include "shell/lang_select.h"

namespace {

enum : int32_t {
    SLOT_MENU = 5,
    MODULE_LANGUAGE = 10,
    MODULE_MENU = 8,
    PURPOSE_TEXT = 2,     // child 0: the text language
    PURPOSE_SPEECH = 3,   // child 1: the commentary language
};

int32_t s_step;

}  // namespace

int32_t feLanguageSetUp()
{
    switch (s_step) {
    case 0:
        feSetHeaderForMode(int32_t(FE_LANG_TITLE_MSG));
        sysSlotClear(SLOT_MENU);
        feSetHelpBarKind(FE_HELP_HIDE);
        s_step = 1;
        return 0;
    case 1:
        uiCoverFree();
        sysModuleActivate(MODULE_LANGUAGE);
        sysLanguageScreenSetPurpose(g_feMainMenu.child == 1 ? PURPOSE_SPEECH : PURPOSE_TEXT);
        s_step = 2;
        return 0;
    case 2:
        if (sysLanguageScreenStep() == 1)
            s_step = 3;
        return 0;
    case 3:
        if (fsLoadAllIdle()) {
            sysModuleActivate(MODULE_MENU);
            s_step = 4;
        }
        return 0;
    case 4:
        if (fsLoadAllIdle()) {
            feSetHelpBarKind(FE_HELP_MENU);
            feBackgroundSet(1);
            s_step = 5;
        }
        return 0;
    default:
        if (!g_feModeHooks.optionSaveStep())
            return 0;
        feMainMenuReset();
        s_step = 0;
        return 1;
    }
}

void feLanguageSetUpReset() { s_step = 0; }
