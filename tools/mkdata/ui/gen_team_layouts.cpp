// The team-select grid, rating-bar and kit-selection layouts.  Depths put
// the grid's panels behind its emblems (2000), the kit selection's
// backdrop in front of the greyed grid and the rating bars in front of
// both; the 3D kit models stand nearer than all of them.
#include "tools/mkdata/ui/gen_team_layouts.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;

// Text slots name a text of message file 1's group 2, which stays loaded:
// a slot's text is attached from the bank that holds its group.
std::string slot(int id, int x, int y, int w, int h, int z) { return layparts::slot(id, x, y, w, h, z, " msg=0x20085"); }

// An outline of w x h at (x, y), `t` thick.
std::string frameQuads(int x, int y, int w, int h, int t, const char *colour)
{
    return quad(x, y, w, t, colour) + quad(x, y + h - t, w, t, colour) + quad(x, y, t, h, colour) +
           quad(x + w - t, y, t, h, colour);
}

// ---------------------------------------------------------------------------
// The grid: two halves of 5 x 13 cells 26 x 22 apart (emblems 22 x 15), a
// centre column with the names, the rating bars and the region map.

enum {
    CELLS = 65,
    COLUMNS = 5,
    PITCH_X = 26,
    PITCH_Y = 22,
    EMBLEM_W = 22,
    EMBLEM_H = 15,
    TOP = -150,
    LEFT0 = -248,
    LEFT1 = 118,
    MAP_X = -96,
    MAP_Y = 44,
    Z_HALF = 2800,
    Z_CURSOR = 1950,
    Z_TEXTS = 1800,
    REGIONS = 9,
};

int cellX(int side, int i) { return (side ? LEFT1 : LEFT0) + PITCH_X * (i % COLUMNS); }
int cellY(int i) { return TOP + PITCH_Y * (i / COLUMNS); }

std::string halfQuad(int side)
{
    int x = (side ? LEFT1 : LEFT0) - 4, w = PITCH_X * COLUMNS + 4, h = PITCH_Y * 13 + 4;
    return quad(x, TOP - 4, w, h, side ? "72,40,56,236" : "32,48,88,236") +
           quad(x, TOP - 34, w, 24, side ? "120,64,88,236" : "48,80,140,236");
}

std::string gridBody()
{
    std::string t = "cell z=" + num(Z_HALF) + "\n" + halfQuad(0);
    // The centre column: the names' plate and the region map.
    t += quad(-108, TOP - 4, 216, 40, "24,24,40,220") + quad(MAP_X - 8, MAP_Y - 8, 208, 92, "24,56,48,220");
    for (int side = 0; side < 2; side++)
        for (int i = 0; i < CELLS; i++)
            t += box(side * CELLS + i, cellX(side, i), cellY(i), EMBLEM_W, EMBLEM_H);
    for (int b = 130; b <= 212; b++)
        t += box(b, MAP_X + 16 * ((b - 130) % 12), MAP_Y + 11 * ((b - 130) / 12), 6, 6);
    t += box(213, -86, -100, 20, 14) + box(214, 66, -100, 20, 14);
    t += box(215, -252, -171, 1, 1) + box(216, -112, -171, 1, 1) + box(217, 114, -171, 1, 1) +
         box(218, 254, -171, 1, 1);
    return t;
}

std::string gridText()
{
    std::string t = "texture wind\nfont wkm\n";
    t += gridBody();                                                        // cell 0
    t += "cell z=" + num(Z_CURSOR) + "\n" + frameQuads(-3, -3, EMBLEM_W + 6, EMBLEM_H + 6, 2, "255,224,64,255");
    t += "cell z=" + num(Z_CURSOR) + "\n" + quad(-1, -1, 8, 8, "0,0,0,255") + quad(0, 0, 6, 6, "255,96,64,255");
    const char *regions[REGIONS] = {"200,200,200,255", "64,128,255,255", "255,208,64,255", "96,200,96,255",
                                    "255,96,96,255",   "200,96,255,255", "64,224,224,255", "160,160,160,255",
                                    "255,160,64,255"};
    for (const char *c : regions)
        t += "cell\n" + quad(0, 0, 20, 14, "0,0,0,255") + quad(1, 1, 18, 12, c);   // cells 3-11
    // A text cell carries one clear part: a sprite draws its attachments
    // with its parts.
    t += "cell z=" + num(Z_TEXTS) + "\n" + quad(0, 0, 1, 1, "0,0,0,0") + slot(0, -104, TOP, 100, 14, 0) + slot(1, 4, TOP, 100, 14, 0) +
         slot(2, -238, -178, 104, 14, 0) + slot(3, 128, -178, 104, 14, 0) + slot(4, -134, -178, 20, 14, 0) +
         slot(5, 232, -178, 20, 14, 0);                                     // cell 12
    t += "cell z=" + num(Z_HALF) + "\n" + halfQuad(1);                      // cell 13
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(1, 1);
    t += "anim tex=0\n" + frames(2, 1);
    t += "anim tex=0\n" + frames(3, REGIONS);
    t += "anim tex=0\n" + frames(12, 1);
    t += "anim tex=0\n" + frames(13, 1);
    return t;
}

// ---------------------------------------------------------------------------
// The rating bars: five rows 14 apart, side 0's bars growing left from the
// centre line, side 1's right.

enum { BAR_TOP = -80, BAR_ROW = 14, Z_BARS = 1700 };

std::string barsText()
{
    std::string t = "texture wind\n";
    t += "cell z=" + num(Z_BARS) + "\n" + quad(-64, BAR_TOP - 6, 128, 5 * BAR_ROW + 6, "16,16,24,200", 50) +
         quad(-1, BAR_TOP - 4, 2, 5 * BAR_ROW + 2, "255,255,255,160", 40);
    for (int i = 0; i < 5; i++)
        t += quad(-62, BAR_TOP + BAR_ROW * i - 2, 124, 8, "64,64,80,200", 45) + box(i, -3, BAR_TOP + BAR_ROW * i, 1, 4);
    t += "cell z=" + num(Z_BARS) + "\n";
    for (int i = 0; i < 5; i++)
        t += box(5 + i, 3, BAR_TOP + BAR_ROW * i, 1, 4);
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(1, 1);
    return t;
}

// ---------------------------------------------------------------------------
// The kit selection: a backdrop that slides down over the greyed grid, the
// teams' emblems above the two models, the kit names below them.

enum { INTRO_FRAMES = 8, Z_BACKDROP = 1900, Z_PLATES = 1880, Z_NAMES = 1600 };

std::string kitText()
{
    std::string t = "texture wind\nfont wkm\n";
    for (int f = 0; f < INTRO_FRAMES; f++) {
        int y = -224 - 448 + 448 * (f + 1) / INTRO_FRAMES;
        t += "cell z=" + num(Z_BACKDROP) + "\n" + quad(-256, y, 512, 448, "12,20,36,228") +
             quad(-256, y + 300, 512, 4, "255,255,255,96") + box(0, -128, -150, 22, 15) + box(1, 106, -150, 22, 15) +
             box(2, -236, 146, 1, 1) + box(3, 134, 146, 1, 1);
    }
    t += "cell z=" + num(Z_PLATES) + "\n" + quad(0, -6, 100, 12, "255,255,255,255");        // cell 8
    t += "cell z=" + num(Z_NAMES) + "\n" + quad(0, 0, 1, 1, "0,0,0,0") + slot(2, -232, 140, 96, 14, 0) +
         slot(3, -30, 140, 60, 14, 0) + slot(4, 138, 140, 96, 14, 0) + slot(5, -232, 140, 96, 14, 0) +
         slot(6, 138, 140, 96, 14, 0) + box(4, -246, 146, 1, 1) + box(5, -122, 146, 1, 1) + box(6, 124, 146, 1, 1) +
         box(7, 248, 146, 1, 1);   // cell 9
    t += "anim once tex=0\n" + frames(0, INTRO_FRAMES, 2);
    t += "anim tex=0\n" + frames(8, 1);
    t += "anim tex=0\n" + frames(9, 1);
    return t;
}

}  // namespace

std::string teamSelectLayoutText() { return gridText(); }
std::string ratingBarsLayoutText() { return barsText(); }
std::string kitSelectLayoutText() { return kitText(); }
