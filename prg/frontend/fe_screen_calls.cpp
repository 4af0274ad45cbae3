// The least bodies of the screen services the mode calls: the background
// keeps its kind, the help bar's presets 19 and 20 hide and destroy it,
// the header shows the title; bindings, input tables and panels have no
// state yet.
#include "prg/frontend/fe_screen_calls.h"

#include "prg/ui/screen/help_bar.h"
#include "prg/ui/screen/scr_header.h"
#include "prg/ui/screen/tick_ticker.h"

namespace {

int32_t s_backgroundKind;
int32_t s_helpPreset = -1;

enum : int32_t { HELP_HIDE = 19, HELP_DESTROY = 20 };

}  // namespace

void feBindMenuButtons() {}
void feUnbindMenuButtons() {}
void feClearPadEvents() {}
void fePanelStateReset() {}
void feBackgroundSet(int32_t kind) { s_backgroundKind = kind; }
void feBackgroundRelease() { s_backgroundKind = 0; }
int32_t feBackgroundKind() { return s_backgroundKind; }

void feSetHelpBarKind(int32_t preset)
{
    if (preset == s_helpPreset)
        return;
    s_helpPreset = preset;
    if (preset == HELP_HIDE)
        uiHelpBarHide();
    else if (preset == HELP_DESTROY)
        uiHelpBarDestroy();
}

void feTicker(int32_t n)
{
    if (n == 0 || n == 1)
        uiTickerEnable(n);
}

void feSetHeaderForMode(int32_t titleMsg) { uiScreenHeaderSet(0, 0, titleMsg, 1, 1); }
