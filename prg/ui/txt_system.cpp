// Start-up steps of the text part of the UI kit.
#include "prg/ui/txt_system.h"

#include "prg/ui/attach_sprite.h"
#include "prg/ui/font_table.h"
#include "prg/ui/txt_decode.h"
#include "prg/ui/ui_system.h"

void uiTextFontsStartup(void)
{
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    // The alias table is filled once; a second start-up finds it filled.
    if (!uiFontResolveAlias(27))
        uiFontInstallDefaultAliases();
    uiKernInstallDefaults();
}

void uiTextEscapesStartup(void)
{
    uiEscInstallDefaults();
    uiSpriteAttachInstall();
}

void uiTextSetSystemHooks(UiSystemHooks *hooks)
{
    if (!hooks)
        return;
    hooks->fontsInit = uiTextFontsStartup;
    hooks->escapesInit = uiTextEscapesStartup;
}
