// The extras list (language pack member 23) and the stadium tour's panel
// (layout 0x101e7).  The list's cursor bar lies behind its texts; the
// tour's panel keeps clear of the middle of the screen, where the stadium
// is.
#include "tools/mkdata/ui/gen_extras_layout.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

enum {
    LEFT = -150,
    WIDTH = 300,
    TOP = -100,
    ROW_H = 36,
    ROWS = 5,
    Z_LIST = 2950,
    Z_BAR = 2900,
    Z_EDGE = 2890,
    Z_TEXT = -400,               // in front of the bars
};

// The text slot of row r (slot 3 is not used).
int slotOfRow(int r) { return r < 3 ? r : r + 1; }
int rowTop(int r) { return TOP + ROW_H * r; }

std::string list(int rows)
{
    std::string t = "cell z=" + num(Z_LIST) + "\n" + quad(LEFT, TOP - 12, WIDTH, ROW_H * rows + 24, "200,212,232,240");
    for (int r = 0; r < ROWS; r++)
        t += slot(slotOfRow(r), LEFT + 24, rowTop(r) + 8, WIDTH - 48, ROW_H - 14, Z_TEXT);
    return t + box(10, -8, TOP - 30, 1, 1) + box(11, -8, rowTop(rows) + 16, 1, 1);
}

std::string bars(int w, const char *colour, int z)
{
    std::string t;
    for (int r = 0; r < ROWS; r++)
        t += "cell z=" + num(z) + "\n" + quad(LEFT + 8, rowTop(r) + 2, w, ROW_H - 4, colour);
    return t;
}

}  // namespace

std::string extrasLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cells: 0-2 the list variants, 3-7 the bar, 8-12 the edge, 13 the
    // music player's panel below the list (its title in slot 6, its arrows
    // at boxes 20 and 21).
    t += list(3) + list(4) + list(5) + bars(WIDTH - 16, "48,96,176,255", Z_BAR) + bars(4, "255,255,255,255", Z_EDGE);
    const int playerTop = rowTop(ROWS) + 28;
    t += "cell z=" + num(Z_LIST) + "\n" + quad(LEFT, playerTop, WIDTH, 44, "24,40,88,240") +
         slot(6, LEFT + 40, playerTop + 10, WIDTH - 80, 24, Z_TEXT) + box(20, LEFT + 14, playerTop + 22, 1, 1) +
         box(21, LEFT + WIDTH - 14, playerTop + 22, 1, 1);
    const int firstCell[6] = {0, 1, 2, 3, 8, 13};
    const int count[6] = {1, 1, 1, ROWS, ROWS, 1};
    for (int a = 0; a < 6; a++)
        t += "anim tex=0\n" + frames(firstCell[a], count[a]);
    return t;
}

std::string tourLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Near depths: the panel is drawn over the stadium's depths.
    t += "cell\n" + quad(-256, 200, 512, 4, "96,160,255,255");
    t += "cell\n" + quad(-240, 112, 360, 84, "16,24,48,200");
    t += slot(0, -224, 120, 330, 24, -5) + slot(1, -224, 146, 330, 20, -5) + slot(2, -224, 170, 330, 20, -5);
    return t + "anim tex=0\n" + frames(0, 1) + "anim tex=0\n" + frames(1, 1);
}
