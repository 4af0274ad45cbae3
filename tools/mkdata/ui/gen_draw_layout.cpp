// The competition draw's layout (language pack member 12).  The grid of
// small emblems (21 x 13) runs along the top; the slots of the three
// competition shapes share the lower part of the screen, each shape its
// own animation.  Emblem cells lie at depth 2000: the panels lie behind
// them and the cursors in front.
#include "tools/mkdata/ui/gen_draw_layout.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

enum {
    // The layout space is 512 x 384 about the centre; the header band
    // lies above y = -156 and the help bar below y = 134.
    LEFT = -240,
    WIDTH = 480,
    TOP = -152,
    GRID_TOP = -134,
    CELL_W = 36,
    CELL_H = 17,
    COLUMNS = 13,
    ROWS = 5,
    SLOTS_TOP = -40,           // the slot panels' captions
    SLOT_H = 14,
    SLOT_PITCH = 15,
    SLOT_TEXT_W = 80,
    Z_BODY = 2950,
    Z_PANEL = 2900,
    Z_CURSOR = 1900,
    Z_TEXT = -50,
    CAPTION_SLOT = 0,
    TITLE_SLOT = 1,
    GROUP_CAPTION = 40,
};

const char kPanel[] = "24,40,80,250";
const char kSlotBand[] = "56,72,128,255";
const char kFrame[] = "96,160,255,255";
const char kCursor[] = "255,208,96,255";

std::string body()
{
    std::string t = "cell z=" + num(Z_BODY) + "\n" + quad(LEFT, TOP - 2, WIDTH, 106, kPanel);
    t += quad(LEFT, TOP - 2, WIDTH, 1, kFrame) + quad(LEFT, GRID_TOP + CELL_H * ROWS + 2, WIDTH, 1, kFrame);
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLUMNS; c++)
            t += box(r * COLUMNS + c, LEFT + 6 + CELL_W * c + 7, GRID_TOP + CELL_H * r + 2, 21, 13);
    t += slot(TITLE_SLOT, LEFT + 6, TOP, 200, 14, Z_TEXT);
    return t + slot(CAPTION_SLOT, 0, TOP, WIDTH / 2 - 6, 14, Z_TEXT, " flags=2");
}

// One slot: the emblem's box and its text beside it, over a light band.
std::string slotAt(int n, int x, int y)
{
    return quad(x - 2, y - 1, SLOT_TEXT_W + 26, SLOT_H, kSlotBand) + box(n, x, y, 21, 13) +
           slot(n, x + 24, y - 1, SLOT_TEXT_W, SLOT_H, Z_TEXT);
}

std::string caption(int n, int x, int y) { return slot(GROUP_CAPTION + n, x, y, 100, SLOT_H, Z_TEXT); }

std::string panel() { return "cell z=" + num(Z_PANEL) + "\n" + quad(LEFT, SLOTS_TOP - 4, WIDTH, 176, kPanel); }

// Each bracket: its eight first-round matches in two columns of four,
// both sides of a match one above the other.
std::string brackets()
{
    std::string t = panel();
    for (int b = 0; b < 2; b++) {
        int left = LEFT + 6 + 240 * b;
        t += caption(b, left, SLOTS_TOP);
        for (int s = 0; s < 16; s++) {
            int m = s / 2, x = left + 116 * (m / 4), y = SLOTS_TOP + 16 + 36 * (m % 4) + SLOT_PITCH * (s % 2);
            t += slotAt(16 * b + s, x, y);
        }
    }
    return t;
}

std::string groups4()
{
    std::string t = panel();
    for (int g = 0; g < 8; g++) {
        int x = LEFT + 6 + 118 * (g % 4), y = SLOTS_TOP + 86 * (g / 4);
        t += caption(g, x, y);
        for (int s = 0; s < 4; s++)
            t += slotAt(4 * g + s, x, y + 15 + SLOT_PITCH * s);
    }
    return t;
}

std::string groups10()
{
    std::string t = panel();
    for (int g = 0; g < 2; g++) {
        int x = LEFT + 40 + 240 * g;
        t += caption(g, x, SLOTS_TOP);
        for (int s = 0; s < 10; s++)
            t += slotAt(10 * g + s, x, SLOTS_TOP + 15 + SLOT_PITCH * s);
    }
    return t;
}

// A frame round a small emblem.
std::string emblemFrame(const char *colour, int z)
{
    const int w = 27, h = 19;
    std::string t = "cell z=" + num(z) + "\n";
    t += quad(-3, -3, w, 2, colour) + quad(-3, h - 5, w, 2, colour);
    return t + quad(-3, -1, 2, h - 4, colour) + quad(w - 5, -1, 2, h - 4, colour);
}

}  // namespace

std::string drawLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cells: 0 body, 1 brackets, 2 groups of 4, 3 groups of 10, 4 grid
    // cursor, 5 slot cursor, 6 move mark.
    t += body() + brackets() + groups4() + groups10();
    t += emblemFrame(kCursor, Z_CURSOR) + emblemFrame(kCursor, Z_CURSOR) + emblemFrame(kFrame, Z_CURSOR + 10);
    for (int a = 0; a < 7; a++)
        t += "anim tex=0\n" + frames(a, 1);
    return t;
}
