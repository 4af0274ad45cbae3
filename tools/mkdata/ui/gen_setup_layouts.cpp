// The set-up screens' layouts: placeholder art of our own (tinted quads of
// the shared frame texture).  Depths put the panels behind the icons
// (1500) and in front of the background.
#include "tools/mkdata/ui/gen_setup_layouts.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

// ---------------------------------------------------------------------------
// The setting list.  Rows start at y -150, 20 apart; labels end at -84,
// values run from -74 for 204 pixels, the stadium picture sits right of them.

enum {
    ROWS = 20,
    SHOWN = 14,
    ROW_H = 20,
    TOP = -150,
    LABEL_X = -244,
    LABEL_W = 154,
    VALUE_X = -74,
    VALUE_W = 204,
    BOXED_ARROW_X = VALUE_X + VALUE_W + 9,
    LONG_X = -170,
    LONG_W = 308,
    PREVIEW_X = 150,
    PREVIEW_W = 96,
    PREVIEW_H = 72,
    Z_FRAME = 2950,
    Z_CLIP = 2900,
    Z_BODY = 2800,
    Z_BAR = 2750,
    Z_PULSE = 2700,
    Z_CLIP_END = 2550,
    Z_LONG = 2400,
    Z_PREVIEW = 2300,
    TYPES = 5,
};

int rowTop(int k) { return TOP + ROW_H * k; }
int rowMid(int k) { return rowTop(k) + ROW_H / 2; }

// Body (animation 0): the backing and the 21 label and value slots.
std::string listBody(int *cell)
{
    std::string t;
    for (int f = 0; f < TYPES; f++) {
        t += "cell z=" + num(Z_BODY) + "\n";
        t += quad(LABEL_X - 4, TOP - 4, 388, ROW_H * ROWS + 8, f == 0 ? "200,212,232,240" : "216,216,228,240");
        for (int i = 0; i <= ROWS; i++) {
            t += slot(i, LABEL_X, rowTop(i) + 1, LABEL_W, ROW_H - 2, -200);
            t += slot(21 + i, VALUE_X, rowTop(i) + 1, VALUE_W, ROW_H - 2, -200);
        }
    }
    *cell += TYPES;
    return t;
}

// Arrow places (animation 1): 0-13 the values, 14-27 the right arrow of a
// boxed value, 33-46 the left arrow of a long name.
std::string listArrows(int *cell)
{
    std::string t;
    for (int f = 0; f < TYPES; f++) {
        t += "cell z=" + num(Z_PULSE) + "\n";
        for (int k = 0; k < SHOWN; k++) {
            // The arrows are 16 wide about their place: 3 left of a box that
            // starts 6 left of the value keeps them clear of the text.
            t += box(k, VALUE_X - 6, rowMid(k), VALUE_W, 1);
            t += box(14 + k, BOXED_ARROW_X, rowMid(k), 1, 1);
            t += box(33 + k, LONG_X - 9, rowMid(k), 1, 1);
        }
    }
    *cell += TYPES;
    return t;
}

// A bar at each of the 14 row places.
std::string bars(int x, int w, const char *colour, int z, int *cell)
{
    std::string t;
    for (int k = 0; k < SHOWN; k++)
        t += "cell z=" + num(z) + "\n" + quad(x, rowTop(k), w, ROW_H, colour);
    *cell += SHOWN;
    return t;
}

std::string listText()
{
    std::string t = "texture wind\nfont wkm\n";
    int cell = 0, body = cell;
    t += listBody(&cell);
    int arrows = cell;
    t += listArrows(&cell);
    int bar = cell;
    t += bars(LABEL_X - 4, 388, "48,96,176,255", Z_BAR, &cell);
    int pulse = cell;
    t += bars(LABEL_X - 4, 4, "255,255,255,255", Z_PULSE, &cell);
    int preview = cell;
    for (int k = 0; k < SHOWN; k++) {
        int y = rowMid(k) - PREVIEW_H / 2;
        y = y < TOP ? TOP : y > TOP + ROW_H * SHOWN - PREVIEW_H ? TOP + ROW_H * SHOWN - PREVIEW_H : y;
        t += "cell z=" + num(Z_PREVIEW) + "\n" + quad(PREVIEW_X - 3, y - 3, PREVIEW_W + 6, PREVIEW_H + 6, "255,255,255,255") +
             box(28, PREVIEW_X, y, PREVIEW_W, PREVIEW_H, -10);
    }
    cell += SHOWN;
    int frame = cell;
    const char *tints[TYPES] = {"96,160,255,255", "96,255,160,255", "255,208,96,255", "255,128,96,255", "208,128,255,255"};
    for (int f = 0; f < TYPES; f++)
        t += "cell z=" + num(Z_FRAME) + "\n" + quad(LABEL_X - 8, TOP - 8, 396, 2, tints[f]) +
             quad(LABEL_X - 8, TOP + ROW_H * SHOWN + 6, 396, 2, tints[f]);
    cell += TYPES;
    int clip = cell;
    t += "cell\n" + box(29, LABEL_X - 6, TOP - 2, 392, ROW_H * SHOWN + 4, Z_CLIP) + box(30, 0, 0, 1, 1, Z_CLIP_END) +
         box(31, BOXED_ARROW_X - 8, TOP, 6, ROW_H * SHOWN, Z_CLIP_END - 50) + box(32, 0, 0, 1, ROW_H);
    cell++;
    int longBox = cell;
    for (int k = 0; k < SHOWN; k++)
        t += "cell z=" + num(Z_LONG) + "\n" + quad(LONG_X, rowTop(k), LONG_W, ROW_H, "24,56,104,255") +
             slot(42, LONG_X + 6, rowTop(k) + 1, LONG_W - 12, ROW_H - 2, -50);
    cell += SHOWN;
    int longBar = cell;
    t += bars(LONG_X - 4, LONG_W + 8, "48,96,176,255", Z_LONG + 50, &cell);
    int longPulse = cell;
    t += bars(LONG_X - 4, 4, "255,255,255,255", Z_LONG + 20, &cell);
    int careerBar = cell;
    t += bars(LABEL_X - 4, 388, "96,64,160,255", Z_BAR, &cell);
    int careerPulse = cell;
    t += bars(LABEL_X - 4, 4, "255,255,255,255", Z_PULSE, &cell);
    // Animations 0-11 in order.
    t += "anim tex=0\n" + frames(body, TYPES);
    t += "anim tex=0\n" + frames(arrows, TYPES);
    t += "anim tex=0\n" + frames(bar, SHOWN);
    t += "anim tex=0\n" + frames(pulse, SHOWN);
    t += "anim tex=0\n" + frames(preview, SHOWN);
    t += "anim tex=0\n" + frames(frame, TYPES);
    t += "anim tex=0\n" + frames(clip, 1);
    t += "anim tex=0\n" + frames(longBox, SHOWN);
    t += "anim tex=0\n" + frames(careerBar, SHOWN);
    t += "anim tex=0\n" + frames(careerPulse, SHOWN);
    t += "anim tex=0\n" + frames(longBar, SHOWN);
    t += "anim tex=0\n" + frames(longPulse, SHOWN);
    return t;
}

// ---------------------------------------------------------------------------
// The controller set-up: eight rows 38 apart from y -160; the side icon at
// the home, centre or away place, name and profile on the left, level and
// switch on the right.

enum {
    PORTS = 8,
    CROW_H = 38,
    CTOP = -160,
    HOME_X = -96,
    CENTRE_X = -16,
    AWAY_X = 64,
    Z_ROW = 2800,
    Z_CURSOR = 2750,
    Z_ICON = 2500,
};

int crowTop(int k) { return CTOP + CROW_H * k; }

std::string icon(const char *colour, int dots, int *cell)
{
    std::string t = "cell z=" + num(Z_ICON) + "\n" + quad(-11, -11, 22, 22, "0,0,0,255") + quad(-10, -10, 20, 20, colour);
    for (int d = 0; d < dots; d++)
        t += quad(-8 + 4 * (d % 4), -6 + 8 * (d / 4), 3, 3, "0,0,0,255", -1);
    (*cell)++;
    return t;
}

std::string controllerText()
{
    std::string t = "texture wind\nfont wkm\n";
    int cell = 0;
    for (int k = 0; k < PORTS; k++) {
        int y = crowTop(k), mid = y + CROW_H / 2;
        t += "cell z=" + num(Z_ROW) + "\n" + quad(-244, y, 488, CROW_H - 4, "200,212,232,240") +
             quad(HOME_X - 20, mid - 2, AWAY_X - HOME_X + 40, 1, "64,96,144,255", -10) + box(56, HOME_X, mid - 2, 1, 1) +
             box(57, CENTRE_X, mid - 2, 1, 1) + box(58, AWAY_X, mid - 2, 1, 1) + slot(0, -238, y + 1, 110, 16, -200) +
             slot(3, -238, y + 17, 110, 16, -200) + slot(1, 110, y + 1, 128, 16, -200) +
             slot(2, 110, y + 17, 128, 16, -200);
        cell++;
    }
    const char *ports[PORTS] = {"255,96,96,255",  "96,160,255,255", "96,224,96,255",  "255,224,64,255",
                                "224,96,255,255", "64,224,224,255", "255,160,64,255", "224,224,224,255"};
    int firstIcon = cell;
    for (int k = 0; k < PORTS; k++)
        t += icon(ports[k], k + 1, &cell);
    int noPort = cell;
    t += icon("128,128,128,255", 0, &cell);
    int manager = cell;
    t += icon("255,255,255,255", 0, &cell) + quad(-6, -2, 12, 4, "0,0,0,255", -1);
    int offSide = cell;
    t += "cell z=" + num(Z_ICON) + "\n" + quad(-6, -6, 12, 12, "160,160,160,160");
    cell++;
    int cursor = cell;
    for (int k = 0; k < PORTS; k++)
        t += "cell z=" + num(Z_CURSOR) + "\n" + quad(-248, crowTop(k) - 2, 496, CROW_H, "255,255,255,255");
    cell += PORTS;
    // Animations: 0 the row, 1-8 spare, 9-16 the port icons, 17 a slot
    // without a port, 18 the manager, 19 off the sides, 20 the cursor.
    t += "anim tex=0\n" + frames(0, PORTS);
    for (int a = 1; a <= 8; a++)
        t += "anim tex=0\n" + frames(offSide, 1);
    for (int k = 0; k < PORTS; k++)
        t += "anim tex=0\n" + frames(firstIcon + k, 1);
    t += "anim tex=0\n" + frames(noPort, 1);
    t += "anim tex=0\n" + frames(manager, 1);
    t += "anim tex=0\n" + frames(offSide, 1);
    t += "anim tex=0\n" + frames(cursor, PORTS);
    return t;
}

}  // namespace

std::string setupListLayoutText() { return listText(); }
std::string setupControllerLayoutText() { return controllerText(); }
