// The options screens' message window: one text in a menu window, no
// answers (the "saved" confirmation and the warnings).
#include "prg/frontend/fe_opt_graphics.h"

#include "prg/ui/widget/menu_window.h"

namespace {

enum : int32_t { FRAME_STYLE = 0, STYLE_OPEN = 2 };
constexpr UiRect kRect = {-140.0f, -30.0f, 280.0f, 60.0f};

UiMenuWindow *s_win;
// Open even when the widget could not be made (no fonts): the screens'
// timing does not depend on it.
bool s_open;
bool s_shown;

}  // namespace

void feOptWindowOpen(uint32_t msg, float depth, uint32_t title)
{
    feOptWindowClose();
    s_open = s_shown = true;
    s_win = uiMenuWinCreate();
    if (!s_win)
        return;
    uiMenuWinSetFrameStyle(s_win, FRAME_STYLE);
    uiMenuWinSetRect(s_win, &kRect);
    uiMenuWinSetDepth(s_win, depth);
    uiMenuWinSetStyle(s_win, STYLE_OPEN);
    UiMenuContent c = {};
    if (title) {
        c.entries[0] = {2, nullptr, title};
        c.entries[1 + UI_MENU_COLUMNS] = {2, nullptr, msg};
    } else {
        c.entries[0] = {2, nullptr, msg};
    }
    c.titleSpacing = 8.0f;
    uiMenuWinSetContent(s_win, &c);
    uiMenuWinShowCursor(s_win, 0);
    uiMenuWinOpen(s_win);
    uiMenuWinUpdate(s_win);
}

void feOptWindowHide()
{
    s_shown = false;
    if (s_win)
        uiMenuWinSetVisible(s_win, 0);
}

void feOptWindowClose()
{
    if (s_win)
        uiMenuWinDestroy(s_win);
    s_win = nullptr;
    s_open = s_shown = false;
}

int32_t feOptWindowIsOpen() { return s_open ? 1 : 0; }
int32_t feOptWindowIsShown() { return s_shown ? 1 : 0; }

void feOptWindowUpdate()
{
    if (s_win)
        uiMenuWinUpdate(s_win);
}
