// The pre-match menu's layout: placeholder art of our own (tinted quads of
// the shared frame texture) with the animations, boxes and text slots the
// menu's screen indexes.  The rows stand 22 apart, the step by which the
// screen moves its cursor bars.
#include "tools/mkdata/ui/vs_layout.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::num;
using layparts::quad;
using layparts::slot;

enum {
    ROWS = 8,
    ROW_H = 22,
    LIST_X = -120,
    LIST_W = 240,
    LIST_TOP = -34,
    VALUE_X = 40,
    VALUE_W = 64,
    STRIP_Y = -150,
    STRIP_H = 30,
    NAME_W = 170,
    TITLE_W = 120,
    PANEL_Y = -158,
    PANEL_H = 46,
    EMBLEM_W = 28,
    EMBLEM_H = 20,
    STORE_ROW = 2,
    OPTION_ROW = 3,
    OPTION_SLOT = 8,
    BOX_ORIGIN = 5,
    BOX_PICTURE = 2,
    PICTURE_X = -262,
    BOX_EMBLEM = 6,
    EMBLEM_FRAMES = 11,
    Z_PANEL = 2900,
    Z_LIST = 2800,
    Z_BAR = 2750,
    Z_EDGE = 2700,
};

int rowTop(int place) { return LIST_TOP + ROW_H * place; }

// One cell of the row list: its backing and the rows' slots; without the
// store-plan row the rows below it stand one place higher.
std::string listCell(bool storeShown)
{
    int shown = storeShown ? ROWS : ROWS - 1;
    std::string t = "cell z=" + num(Z_LIST) + "\n" +
                    quad(LIST_X - 8, LIST_TOP - 8, LIST_W + 16, ROW_H * shown + 16, "200,212,232,240");
    for (int p = 0; p < shown; p++)
        t += slot(p, LIST_X + 8, rowTop(p) + 3, LIST_W - 16, ROW_H - 6, -100);
    int option = storeShown ? OPTION_ROW : OPTION_ROW - 1;
    t += slot(OPTION_SLOT, VALUE_X, rowTop(option) + 3, VALUE_W, ROW_H - 6, -100);
    t += box(BOX_ORIGIN, LIST_X - 4, LIST_TOP, 1, 1);
    return t;
}

// The header strip: the home name on the left, the title between, the
// away name on the right; the arrows beside the option's value in the
// eight-row list.
std::string stripCell(const char *colour)
{
    std::string t = "cell z=" + num(Z_PANEL - 10) + "\n" + quad(-250, STRIP_Y, 500, STRIP_H, colour);
    t += slot(0, -250 + EMBLEM_W + 12, STRIP_Y + 6, NAME_W, STRIP_H - 12, -100);
    t += slot(1, 250 - EMBLEM_W - 12 - NAME_W, STRIP_Y + 6, NAME_W, STRIP_H - 12, -100);
    t += slot(2, -TITLE_W / 2, STRIP_Y + 6, TITLE_W, STRIP_H - 12, -100);
    int mid = rowTop(OPTION_ROW) + ROW_H / 2;   // the arrows stand centred on their places
    t += box(0, VALUE_X - 14, mid, 1, 1) + box(1, VALUE_X + VALUE_W + 2, mid, 1, 1);
    return t;
}

// The team panel frames the strip; its picture box stands left of the row
// list, level with its first row (above the strip it would leave the
// screen).
std::string panelCell(const char *colour)
{
    return "cell z=" + num(Z_PANEL) + "\n" + quad(-254, PANEL_Y, 508, PANEL_H, colour) +
           box(BOX_PICTURE, PICTURE_X, LIST_TOP, 109, 128);
}

// The emblems sit at the strip's ends, each on a light tile.
std::string emblemCell()
{
    int y = STRIP_Y + (STRIP_H - EMBLEM_H) / 2;
    int left = -250 + 6, right = 250 - 6 - EMBLEM_W;
    const char *tile = "220,224,232,255";
    return "cell z=" + num(Z_PANEL - 20) + "\n" + quad(left - 2, y - 2, EMBLEM_W + 4, EMBLEM_H + 4, tile) +
           quad(right - 2, y - 2, EMBLEM_W + 4, EMBLEM_H + 4, tile) + box(BOX_EMBLEM, left, y, EMBLEM_W, EMBLEM_H) +
           box(BOX_EMBLEM + 1, right, y, EMBLEM_W, EMBLEM_H);
}

std::string frame(int cell) { return "  frame cell=" + num(cell) + " dur=1\n"; }

}  // namespace

std::string vsLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cell 0 the bar, 1 its edge, 2-3 the strips, 4-5 the panels, 6-7 the
    // lists, 8 the emblem frame.
    t += "cell z=" + num(Z_BAR) + "\n" + quad(0, 0, LIST_W + 8, ROW_H, "48,96,176,255");
    t += "cell z=" + num(Z_EDGE) + "\n" + quad(0, 0, 4, ROW_H, "255,255,255,255");
    t += stripCell("24,40,88,230") + stripCell("88,56,24,230");
    t += panelCell("16,24,48,160") + panelCell("48,32,16,160");
    t += listCell(true) + listCell(false);
    t += emblemCell();
    t += "anim tex=0\n" + frame(0);
    t += "anim tex=0\n" + frame(1);
    t += "anim tex=0\n" + frame(2) + frame(2) + frame(3);
    t += "anim tex=0\n" + frame(4) + frame(5);
    t += "anim tex=0\n" + frame(6) + frame(7);
    t += "anim tex=0\n";
    for (int f = 0; f < EMBLEM_FRAMES; f++)
        t += frame(8);
    return t;
}
