// The points shop's layout (language pack member 22).  The item list
// scrolls under a clip whose depths hold the list alone; the cursor bars
// lie behind the clip's depths (so that rows 0-2 are never cut) and show
// through the list, which has no backing of its own; the body's texts lie
// in front of the bars.  The sub-screens' panels lie behind the emblem
// cells (depth 2000) and their cursors in front of them.
#include "tools/mkdata/ui/gen_shop_layout.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

enum {
    LEFT = -230,
    WIDTH = 460,
    TOP = -172,
    BODY_TOP = TOP - 14,
    BODY_H = 340,              // ends above the help ticker's band
    ROW_H = 28,
    ITEM_TOP = -62,            // the first item place
    ITEMS = 18,
    SHOWN = 7,
    LABEL_X = -206,
    LABEL_W = 280,
    PRICE_X = 90,
    PRICE_W = 110,
    VALUE_X = 70,
    VALUE_W = 110,
    Z_BODY = 2950,
    Z_SWITCHES = 2940,
    Z_CLIP = 2830,
    Z_ITEMS = 2800,
    Z_CLIP_END = 2760,
    Z_BAR = 2870,
    Z_PULSE = 2860,
    Z_BODY_TEXT = -400,        // in front of the bars
    Z_RECEIPT = 2400,
    Z_PANEL = 2300,
    Z_PANEL_BAR = 2280,
    Z_CURSOR = 1900,
    TEAM_BOX = 41,
    TEAM_SIZE = 48,
    CARD_W = 200,
    CARD_H = 40,
};

int fixedRowTop(int r) { return TOP + ROW_H * r; }
int itemTop(int k) { return ITEM_TOP + ROW_H * k; }

// Slots 0-6: the leave row, the switch labels and values, the balance and
// its caption; boxes 8 and 9 the first two item places, 10-13 the switch
// arrows.
std::string body()
{
    std::string t = "cell z=" + num(Z_BODY) + "\n" + quad(LEFT, BODY_TOP, WIDTH, BODY_H, "200,212,232,240");
    t += slot(0, LABEL_X, fixedRowTop(0) + 4, 150, ROW_H - 8, Z_BODY_TEXT);
    for (int r = 1; r <= 2; r++) {
        int y = fixedRowTop(r) + 4;
        t += slot(r, LABEL_X, y, 250, ROW_H - 8, Z_BODY_TEXT) + slot(2 + r, VALUE_X, y, VALUE_W, ROW_H - 8, Z_BODY_TEXT);
        t += box(8 + 2 * r, VALUE_X - 20, y + 2, 1, 1) + box(9 + 2 * r, VALUE_X + VALUE_W + 6, y + 2, 1, 1);
    }
    t += slot(6, 20, fixedRowTop(0) + 4, 110, ROW_H - 8, Z_BODY_TEXT) + slot(5, 130, fixedRowTop(0) + 4, 80, ROW_H - 8, Z_BODY_TEXT);
    t += box(8, LABEL_X, itemTop(0), 1, ROW_H) + box(9, LABEL_X, itemTop(1), 1, ROW_H);
    return t;
}

std::string switches()
{
    return "cell z=" + num(Z_SWITCHES) + "\n" + quad(LEFT + 8, fixedRowTop(1), WIDTH - 16, 2 * ROW_H, "176,192,220,255") +
           quad(LEFT + 8, ITEM_TOP - 6, WIDTH - 16, 2, "96,160,255,255");
}

// Slots 11-28 the labels and 30-47 the prices of the 18 items.
std::string items()
{
    std::string t = "cell z=" + num(Z_ITEMS) + "\n";
    for (int k = 0; k < ITEMS; k++) {
        t += quad(LEFT + 12, itemTop(k) + ROW_H - 1, WIDTH - 40, 1, "150,160,190,255");
        t += slot(11 + k, LABEL_X, itemTop(k) + 4, LABEL_W, ROW_H - 8, -10);
        t += slot(30 + k, PRICE_X, itemTop(k) + 4, PRICE_W, ROW_H - 8, -10, " flags=2");
    }
    return t;
}

// Slots 7-9 the balance, the price and what is left, 10 the question,
// 48-50 the captions.
std::string receipt()
{
    std::string t = "cell z=" + num(Z_RECEIPT) + "\n" + quad(-150, -40, 300, 150, "32,48,96,255") +
                    quad(-150, -40, 300, 3, "255,208,96,255");
    for (int k = 0; k < 3; k++) {
        t += slot(48 + k, -130, -24 + 30 * k, 150, 22, -10);
        t += slot(7 + k, 30, -24 + 30 * k, 100, 22, -10, " flags=2");
    }
    return t + slot(10, -130, 70, 260, 22, -10);
}

// A bar at the three fixed rows and the seven item places.
std::string bars(int w, const char *colour, int z)
{
    std::string t;
    for (int p = 0; p < 3 + SHOWN; p++) {
        int y = p < 3 ? fixedRowTop(p) : itemTop(p - 3);
        t += "cell z=" + num(z) + "\n" + quad(LEFT + 8, y + 1, w, ROW_H - 2, colour);
    }
    return t;
}

std::string clip()
{
    return "cell\n" + box(0, LEFT + 4, ITEM_TOP - 2, WIDTH - 8, ROW_H * SHOWN + 4, Z_CLIP) +
           box(1, 0, 0, 1, 1, Z_CLIP_END) + box(2, LEFT + WIDTH - 14, ITEM_TOP, 6, ROW_H * SHOWN, Z_CLIP_END - 50);
}

std::string frame()
{
    return "cell z=" + num(Z_BODY - 5) + "\n" + quad(LEFT, TOP - 16, WIDTH, 2, "96,160,255,255") +
           quad(LEFT, BODY_TOP + BODY_H, WIDTH, 2, "96,160,255,255");
}

// Boxes 41-47 the emblems of teams 57-63, slot 0 the chosen team's name.
std::string teams()
{
    std::string t = "cell z=" + num(Z_PANEL) + "\n" + quad(-220, -70, 440, 150, "24,40,80,250");
    for (int n = 0; n < 7; n++)
        t += box(TEAM_BOX + n, -200 + 58 * n + 5, -50, TEAM_SIZE, TEAM_SIZE);
    return t + slot(0, -200, 30, 400, 24, -10);
}

// A frame round an emblem (the small emblems are 21 x 13).
std::string teamCursor()
{
    const int w = 27, h = 19;
    std::string t = "cell z=" + num(Z_CURSOR) + "\n";
    t += quad(-3, -3, w, 2, "255,208,96,255") + quad(-3, h - 5, w, 2, "255,208,96,255");
    t += quad(-3, -1, 2, h - 4, "255,208,96,255") + quad(w - 5, -1, 2, h - 4, "255,208,96,255");
    return t;
}

int cardX(int c) { return -216 + 220 * c; }
int cardY(int r) { return -110 + (CARD_H + 6) * r; }

// Boxes 0-9 the cells (5 x column + row), 20-29 their emblems, 30-39 their
// badges, 18 and 19 the page arrows; slots 0-9 the names, 10 the page.
std::string cards()
{
    std::string t = "cell z=" + num(Z_PANEL) + "\n" + quad(-226, -150, 452, 300, "120,136,176,255");
    for (int c = 0; c < 2; c++)
        for (int r = 0; r < 5; r++) {
            int cell = 5 * c + r, x = cardX(c), y = cardY(r);
            t += quad(x, y, CARD_W + 12, CARD_H, "200,212,232,255");
            t += box(cell, x, y, 1, 1) + box(20 + cell, x + 4, y + 4, 32, 32) + box(30 + cell, x + 40, y + 12, 28, 15);
            t += slot(cell, x + 72, y + 10, CARD_W - 64, 20, -50);
        }
    t += box(18, -60, 122, 1, 1) + box(19, 48, 122, 1, 1);
    return t + slot(10, -40, 118, 80, 22, -50, " flags=1");
}

std::string cardBar() { return "cell z=" + num(Z_PANEL_BAR) + "\n" + quad(68, 6, CARD_W - 56, 28, "48,96,176,255"); }

std::string cardMark()
{
    std::string t = "cell z=" + num(Z_CURSOR) + "\n";
    t += quad(-3, -3, 38, 2, "255,208,96,255") + quad(-3, 33, 38, 2, "255,208,96,255");
    return t + quad(-3, -1, 2, 34, "255,208,96,255") + quad(33, -1, 2, 34, "255,208,96,255");
}

}  // namespace

std::string shopLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cells: 0 body, 1 switches, 2 items, 3 receipt, 4-13 bar, 14-23 edge,
    // 24 clip, 25 frame, 26 teams, 27 team cursor, 28 cards, 29 card bar,
    // 30 card mark.
    t += body() + switches() + items() + receipt();
    t += bars(WIDTH - 40, "48,96,176,255", Z_BAR) + bars(4, "255,255,255,255", Z_PULSE);
    t += clip() + frame() + teams() + teamCursor() + cards() + cardBar() + cardMark();
    const int firstCell[13] = {0, 1, 2, 3, 4, 14, 24, 25, 26, 27, 28, 29, 30};
    const int count[13] = {1, 1, 1, 1, 10, 10, 1, 1, 1, 1, 1, 1, 1};
    for (int a = 0; a < 13; a++)
        t += "anim tex=0\n" + frames(firstCell[a], count[a]);
    return t;
}
