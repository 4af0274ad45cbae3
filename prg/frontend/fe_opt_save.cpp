// The options item's shared pieces: the option save the screens run when
// they close, screen 11's dispatch by sub-item (the extras and the points
// shop among them), and the command list's two in-match option screens.
#include "prg/frontend/fe_options.h"

#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/data/save_ctrl.h"
#include "prg/frontend/fe_extras.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_opt_graphics.h"
#include "prg/frontend/fe_resource.h"
#include "prg/frontend/fe_shop.h"

namespace {

enum : int32_t {
    MODULE_SAVE_SCREENS = 3,
    SAVE_START = 0,
    SAVE_RUN = 1,
    SAVE_LOADS = 2,
    SUB_GAME_OPTIONS = 0,
    SUB_CONTROLLERS = 1,
    SUB_PROFILES = 2,
    SUB_SOUND = 3,
    SUB_EXTRAS = 4,
    SUB_SHOP = 5,
    SUB_GRAPHICS = 6,
    SUB_LANGUAGE = 7,
    SCREEN_CONTROLLER_SETTINGS = 1,
    SCREEN_SOUND = 2,
};

int32_t s_saveStep;
int32_t s_rebind;   // the menu buttons were bound when the save began


}  // namespace

int32_t feOptionSaveStep(int32_t arg)
{
    switch (s_saveStep) {
    case SAVE_START:
        // A start the save system refuses (another operation, the network
        // defaults) leaves nothing to wait for.
        if (!savOptionsChanged() || !savOpStart(FE_OP_OPTION_SAVE, arg))
            return 1;
        // The save screens read the pads through their own bindings; the
        // menu's would take the same presses.
        s_rebind = feMenuButtonsBound();
        feUnbindMenuButtons();
        savScreenKeepResources(1);
        feSetHelpBarKind(FE_HELP_HIDE);
        s_saveStep = SAVE_RUN;
        return 0;
    case SAVE_RUN:
        if (savOpRun() == 1) {
            sysModuleActivate(MODULE_SAVE_SCREENS);
            s_saveStep = SAVE_LOADS;
        }
        return 0;
    default:
        if (!fsLoadAllIdle())
            return 0;
        if (s_rebind)
            feBindMenuButtons();
        s_saveStep = SAVE_START;
        s_rebind = 0;
        return 1;
    }
}

void feOptionSaveStepReset() { s_saveStep = SAVE_START, s_rebind = 0; }

int32_t feMenuSubScreen()
{
    switch (g_feMainMenu.subItem) {
    case SUB_GAME_OPTIONS: feOptionsScreen(); return 0;
    case SUB_CONTROLLERS: feMenuControllerSettings(); return 0;
    case SUB_PROFILES: feProfilesScreen(); return 0;
    case SUB_SOUND: feSoundOptionsScreen(); return 0;
    case SUB_EXTRAS: feExtrasScreen(); return 0;
    case SUB_SHOP: feShopScreen(); return 0;
    case SUB_GRAPHICS: feGraphicsOptionsScreen(); return 0;
    case SUB_LANGUAGE: feLanguageSetUp(); return 0;
    default:
        // The options list has no other entry; a stray sub-item brings
        // the menu back rather than leaving it on a screen that never ends.
        feMainMenuReset();
        return 0;
    }
}

int32_t feOptionScreenStep(int32_t screen)
{
    if (screen == SCREEN_SOUND)
        return feSoundOptionsHost();
    if (screen == SCREEN_CONTROLLER_SETTINGS)
        return feControllerSettingsHost();
    return 1;
}
