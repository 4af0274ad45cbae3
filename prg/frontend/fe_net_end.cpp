// The network game's end window: shown by the session's teardown once the
// link is gone or a player left, over whatever screen is up, with the menu
// buttons bound for it alone and the menu events cleared every frame (no
// front-end frame runs to clear them).
#include "prg/frontend/fe_net_unavailable.h"
#include "prg/frontend/fe_services.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/widget/menu_window.h"
#include "snd/snd.h"

namespace {

constexpr uint32_t kGameEnded = 0x38a0004;
constexpr int32_t kHelpPreset = 19;
constexpr int32_t kFadeSteps = 128;

UiMenuWindow *s_win;
int32_t s_shown;   // a window that could not be made still waits for the press

}  // namespace

int32_t netEndWindow()
{
    if (!s_shown) {
        s_shown = 1;
        feBindMenuButtons();
        feSetHelpBarKind(kHelpPreset);
        if (!uiLoadingIsRunning())
            uiLoadingEndNoCover(kFadeSteps);
        s_win = feMessageWindowOpen(kGameEnded);
        feClearPadEvents();   // a press left from before the window is not its answer
        return 0;
    }
    int32_t c = g_feInput.controller < FE_CONTROLLERS ? g_feInput.controller : 0;
    int32_t action = g_feInput.action[c];
    if (action == FE_ACT_DECIDE || action == FE_ACT_CANCEL) {
        sndPlay(SD_DECIDE);
        netEndWindowReset();
        feUnbindMenuButtons();
        return 1;
    }
    uiMenuWinUpdate(s_win);
    feClearPadEvents();
    return 0;
}

void netEndWindowReset()
{
    if (s_win)
        uiMenuWinDestroy(s_win);
    s_win = nullptr;
    s_shown = 0;
}
