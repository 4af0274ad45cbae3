// The network-unavailable window: one row with its message under the
// cursor bar, closed by the current controller's decide or cancel.
#include "prg/frontend/fe_net_unavailable.h"

#include "prg/frontend/fe_services.h"
#include "prg/ui/widget/menu_window.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    ROW_MESSAGE = 1 + UI_MENU_COLUMNS,   // the first row line
    FRAME_STYLE = 0,
    STYLE_OPEN = 2,
};
constexpr uint32_t kNoConnection = 0x3890001, kModemOnly = 0x3890002;
constexpr float kDepth = 10.0f;
constexpr UiRect kRect = {-150.0f, -24.0f, 300.0f, 48.0f};

UiMenuWindow *s_win;
int32_t s_shown;     // a window that could not be made still waits for the press
uint32_t s_message;

void open(int32_t kind)
{
    s_shown = 1;
    s_message = kind == 0 ? kNoConnection : kModemOnly;
    s_win = feMessageWindowOpen(s_message);
}

}  // namespace

UiMenuWindow *feMessageWindowOpen(uint32_t message)
{
    UiMenuWindow *win = uiMenuWinCreate();
    if (!win)
        return nullptr;
    UiMenuContent c = {};
    c.entries[ROW_MESSAGE] = {2, nullptr, message};
    uiMenuWinSetFrameStyle(win, FRAME_STYLE);
    uiMenuWinSetRect(win, &kRect);
    uiMenuWinSetStyle(win, STYLE_OPEN);
    uiMenuWinSetContent(win, &c);
    uiMenuWinShowCursor(win, 1);
    uiMenuWinSetDepth(win, kDepth);
    uiMenuWinOpen(win);
    return win;
}

int32_t netUnavailableWindow(int32_t kind)
{
    if (!s_shown) {
        open(kind);
        return 0;
    }
    uiMenuWinUpdate(s_win);
    int32_t c = g_feInput.controller < FE_CONTROLLERS ? g_feInput.controller : 0;
    int32_t action = g_feInput.action[c];
    if (action != FE_ACT_DECIDE && action != FE_ACT_CANCEL)
        return 0;
    sndPlay(SD_DECIDE);
    feNetUnavailableReset();
    return 1;
}

uint32_t feNetUnavailableMessage() { return s_shown ? s_message : 0; }

void feNetUnavailableReset()
{
    if (s_win)
        uiMenuWinDestroy(s_win);
    s_win = nullptr;
    s_shown = 0;
    s_message = 0;
}
