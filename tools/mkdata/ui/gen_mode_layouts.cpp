// The mode-select screen's layout: placeholder art of our own (tinted quads
// of the shared frame texture).  Animations:
//   0      the entry's frame: a band that opens over 37 frames;
//   1-9    the nine items, each on a 90-frame track round the carousel
//          (frame 10k + 5 is rest place k, 45 the front);
//   10-18  their highlights: a glow that follows the track near the front
//          (frames 36-54) and, on its last frame (90), the glow at rest in
//          front;
//   19-27  the items' names as neighbour labels;
//   28     the sub-list's plate; 38 the child list's; 39 the list's rule;
//   29-37  the chosen item's title.
// The item's text slots read message group 0x12c, entries 0x60 + item.
#include "tools/mkdata/ui/gen_mode_layouts.h"

#include <cmath>

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::frames;
using layparts::num;
using layparts::quad;

enum {
    ITEMS = 9,
    TRACK = 90,
    FRONT = 45,
    GLOW_FIRST = 36,
    GLOW_LAST = 54,
    ENTRY_FRAMES = 37,
    CENTRE_Y = -78,
    RADIUS_X = 214,
    LIFT_Y = 58,
    NEAR = 92,        // tile size in front
    FAR = 36,         // tile size at the back
    Z_NEAR = 3000,
    Z_FAR = 3400,
    TITLE_Y = 8,
    LABEL_X = 176,
    NAME_MSG = 0x12c0060,
};

// The items' colours, one per mode.
const char *const kColours[ITEMS][2] = {
    {"40,150,60,255", "120,220,130,255"},  {"150,60,40,255", "230,140,110,255"},
    {"40,80,160,255", "120,160,240,255"},  {"170,140,30,255", "240,215,110,255"},
    {"110,60,150,255", "190,140,230,255"}, {"60,130,140,255", "130,210,220,255"},
    {"150,90,30,255", "230,170,100,255"},  {"50,60,110,255", "130,140,200,255"},
    {"120,40,60,255", "210,110,130,255"},
};

struct Place {
    int x, y, size, z, alpha;
};

// Where frame f of a track stands: round an ellipse (the frames before the
// front on its right, so a right turn brings the right neighbour in),
// smaller, higher and
// further back away from the front, fading at the back.
Place placeOf(int f)
{
    const double turn = 6.283185307179586 / double(ITEMS);
    double a = double(f - FRONT) / 10.0 * turn;
    double nearness = (1.0 + std::cos(a)) / 2.0;   // 1 in front, 0 at the back
    Place p;
    p.x = int(std::lround(-double(RADIUS_X) * std::sin(a)));
    p.y = int(std::lround(double(CENTRE_Y) - double(LIFT_Y) * (1.0 - nearness)));
    p.size = int(std::lround(double(FAR) + double(NEAR - FAR) * nearness));
    p.z = int(std::lround(double(Z_FAR) - double(Z_FAR - Z_NEAR) * nearness));
    p.alpha = int(std::lround(70 + 185 * nearness));
    return p;
}

std::string colourWithAlpha(const char *rgb255, int alpha)
{
    std::string s = rgb255;
    return s.substr(0, s.rfind(',') + 1) + num(alpha);
}

// One item's track: a framed tile with a plate at its foot.
std::string itemTrack(int item, int *cell)
{
    std::string t;
    for (int f = 0; f < TRACK; f++) {
        Place p = placeOf(f);
        int s = p.size, b = s / 12 + 1;
        t += "cell x=" + num(p.x) + " y=" + num(p.y) + " z=" + num(p.z) + "\n";
        t += quad(-s / 2, -s / 2, s, s, colourWithAlpha(kColours[item][0], p.alpha).c_str());
        t += quad(-s / 2 + b, -s / 2 + b, s - 2 * b, s - 2 * b, colourWithAlpha(kColours[item][1], p.alpha).c_str(), -2);
        t += quad(-s / 2 + b, s / 4, s - 2 * b, s / 4 - b, colourWithAlpha("255,255,255,255", p.alpha * 3 / 5).c_str(), -4);
        // A mark of the item: a bar per item number, so the tiles tell apart.
        for (int k = 0; k <= item % 5; k++)
            t += quad(-s / 3 + k * s / 8, -s / 3, s / 14 + 1, s / 2, colourWithAlpha("255,255,255,255", p.alpha).c_str(), -3);
    }
    *cell += TRACK;
    return t;
}

// The highlights' glow cells: one per track frame (empty away from the
// front) and the rest glow last.
std::string glowCells(int *cell)
{
    std::string t;
    for (int f = 0; f <= TRACK; f++) {
        int frame = f == TRACK ? FRONT : f;
        Place p = placeOf(frame);
        t += "cell x=" + num(p.x) + " y=" + num(p.y) + " z=" + num(p.z + 20) + "\n";
        if (frame < GLOW_FIRST || frame > GLOW_LAST)
            continue;
        int strength = 200 - 18 * std::abs(frame - FRONT);
        int s = p.size + 12;
        t += quad(-s / 2, -s / 2, s, s, ("255,230,120," + num(strength)).c_str());
    }
    *cell += TRACK + 1;
    return t;
}

// A name plate: text slot 0 over a band, centred.
std::string plate(int w, int h, const char *colour, uint32_t msg, int z, int *cell)
{
    std::string t = "cell z=" + num(z) + "\n" + quad(-w / 2, -h / 2, w, h, colour);
    t += "  slot id=0 font=0 rect=" + layparts::rect(-w / 2, -h / 2, w, h) + " flags=17 z=-10 colour=0 msg=" +
         num(int(msg)) + "\n";
    *cell += 1;
    return t;
}

}  // namespace

std::string modeSelectLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    int cell = 0;
    // The entry's band, opening from the middle.
    int entry = cell;
    for (int f = 0; f < ENTRY_FRAMES; f++) {
        int w = 40 + (512 - 40) * f / (ENTRY_FRAMES - 1);
        t += "cell z=3600\n" + quad(-w / 2, CENTRE_Y - 70, w, 130, "255,255,255,40");
    }
    cell += ENTRY_FRAMES;
    int items = cell;
    for (int i = 0; i < ITEMS; i++)
        t += itemTrack(i, &cell);
    int glow = cell;
    t += glowCells(&cell);
    int labels = cell;
    for (int i = 0; i < ITEMS; i++)
        t += plate(120, 20, "0,0,0,110", NAME_MSG + i, 2900, &cell);
    int titles = cell;
    for (int i = 0; i < ITEMS; i++)
        t += plate(220, 28, "20,30,60,200", NAME_MSG + i, 2900, &cell);
    int lists = cell;
    t += "cell z=3700\n" + quad(-150, 30, 300, 190, "0,0,0,90");
    t += "cell z=3650\n" + quad(-20, 40, 300, 150, "0,0,0,90");
    t += "cell z=3650\n" + quad(-150, 28, 300, 2, "255,230,120,200");
    cell += 3;

    t += "anim tex=0\n" + frames(entry, ENTRY_FRAMES);
    for (int i = 0; i < ITEMS; i++)
        t += "anim tex=0\n" + frames(items + i * TRACK, TRACK);
    for (int i = 0; i < ITEMS; i++)
        t += "anim tex=0\n" + frames(glow, TRACK + 1);
    for (int i = 0; i < ITEMS; i++)
        t += "anim tex=0\n" + frames(labels + i, 1);
    t += "anim tex=0\n" + frames(lists, 1);
    for (int i = 0; i < ITEMS; i++)
        t += "anim tex=0\n" + frames(titles + i, 1);
    t += "anim tex=0\n" + frames(lists + 1, 1);
    t += "anim tex=0\n" + frames(lists + 2, 1);
    return t;
}
