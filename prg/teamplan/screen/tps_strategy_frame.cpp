// What the three strategy panels (settings, grades, strategy keys) share:
// a 163 x 252 box titled in the side's colour with its cursor's panel, and
// the glide to its resting place.
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : int32_t { PANEL_W = 163, PANEL_H = 252, GLIDE_STEP = 16 };
const float kLocal[4] = {0, 0, PANEL_W, PANEL_H};
const uint8_t kTitle[4] = {255, 234, 0, 255};

}  // namespace

UiWidget *tpStratFrameOpen(UiWidget **root, int16_t x, int16_t y, int32_t side, float depth, uint32_t title,
                           UiWidget **cursorPanel)
{
    UiWidget *box = tpRootBox(root, x, y, PANEL_W, PANEL_H, depth);
    if (!box)
        return nullptr;
    tpDrawTitledBox(box, kLocal, side);
    float bar[4];
    tpRectTitleBar(kLocal, bar);
    tpLabelAt(box, TP_FONT_SMALL, bar, tpMsgText(title), 1, 1, kTitle);
    *cursorPanel = tpPanelIn(tpBoxAt(box, 0, 0, PANEL_W, PANEL_H, depth), 0, depth);
    return box;
}

void tpStratFrameRect(int16_t x, int16_t y, float out[4])
{
    out[0] = x;
    out[1] = y;
    out[2] = PANEL_W;
    out[3] = PANEL_H;
}

int32_t tpStratFrameGlide(UiWidget *root, UiQuad *cursor, int16_t *x, int16_t *y, int16_t targetX, int16_t targetY)
{
    tpCursorPulse(cursor);
    if (*x == targetX && *y == targetY)
        return 0;
    *x = int16_t(tpApproach(*x, targetX, GLIDE_STEP));
    *y = int16_t(tpApproach(*y, targetY, GLIDE_STEP));
    tpRootMove(root, *x, *y);
    return 1;
}
