// Start-up steps of the text part of the UI kit.
#include "prg/ui/text/txt_system.h"

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/core/ui_system.h"

void uiTextFontsStartup(void)
{
    // The aliases come later, from the boot steps, once their fonts are locked.
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    uiKernInstallDefaults();
}

void uiTextEscapesStartup(void)
{
    uiEscInstallDefaults();
}

void uiTextSetSystemHooks(UiSystemHooks *hooks)
{
    if (!hooks)
        return;
    hooks->fontsInit = uiTextFontsStartup;
    hooks->escapesInit = uiTextEscapesStartup;
}
