// The replay control panel's layout 0x1015B (hud_layouts.h): a plate along
// the bottom of the screen with the button pictures the panel lights while
// their buttons are held, drawn from plain tinted quads.
#include <string>
#include <vector>

#include "tools/mkdata/ui/gen_hud_layout.h"
#include "tools/mkdata/ui/hud_layouts.h"

namespace {

// Every picture is a 20 x 20 key at (x, kTop); its three frames are the
// unlit key, the lit key and the half-lit key of the blink.
// The panel restarts a lit key's blink at frames 0, 1, 31 and 32 of a
// 64-frame cycle; each frame holds long enough to stay put in between.
constexpr int kTop = 150, kKey = 20, kGap = 4, kBlinkHold = 30;
const char kPlate[] = "16,24,40,200", kTrack[] = "60,64,80,230";
const char *const kKeyColour[3] = {"70,78,96,220", "250,214,64,255", "190,150,40,240"};
const char *const kGlyphColour[3] = {"150,156,170,255", "24,24,32,255", "40,36,30,255"};

// The glyph of each picture, in small rectangles within the key.
enum Glyph { PLAY, STOP, BIG_PLAY, BIG_PAUSE, REWIND, FORWARD, SLOW_BACK, SLOW_ON,
             LEFT, UP, RIGHT, DOWN, SHOULDER_L, SHOULDER_R, CAMERA };

// A triangle pointing right (or left) as columns of shrinking height.
std::string triangle(int x, int y, int h, bool left, const char *c)
{
    std::string t;
    for (int i = 0; i < h / 2; i++) {
        int col = left ? x + h / 2 - 1 - i : x + i;
        t += hudLayQuad(col, y + i, 1, h - 2 * i, c);
    }
    return t;
}

std::string glyph(Glyph g, int x, int y, const char *c)
{
    switch (g) {
    case PLAY: return triangle(x + 7, y + 4, 12, false, c);
    case STOP: return hudLayQuad(x + 6, y + 6, 8, 8, c);
    case BIG_PLAY: return triangle(x + 6, y + 2, 16, false, c);
    case BIG_PAUSE: return hudLayQuad(x + 5, y + 4, 4, 12, c) + hudLayQuad(x + 11, y + 4, 4, 12, c);
    case REWIND: return triangle(x + 3, y + 5, 10, true, c) + triangle(x + 9, y + 5, 10, true, c);
    case FORWARD: return triangle(x + 5, y + 5, 10, false, c) + triangle(x + 11, y + 5, 10, false, c);
    case SLOW_BACK: return hudLayQuad(x + 4, y + 5, 2, 10, c) + triangle(x + 8, y + 5, 10, true, c);
    case SLOW_ON: return triangle(x + 7, y + 5, 10, false, c) + hudLayQuad(x + 14, y + 5, 2, 10, c);
    case LEFT: return triangle(x + 6, y + 4, 12, true, c);
    case RIGHT: return triangle(x + 8, y + 4, 12, false, c);
    case UP:
    case DOWN: {
        std::string t;
        for (int i = 0; i < 6; i++) {
            int row = g == UP ? y + 6 + i : y + 13 - i;
            t += hudLayQuad(x + 4 + i, row, 12 - 2 * i, 1, c);
        }
        return t;
    }
    case SHOULDER_L:
    case SHOULDER_R: return hudLayQuad(x + 3, y + 8, 14, 4, c) + hudLayQuad(g == SHOULDER_L ? x + 3 : x + 13, y + 5, 4, 10, c);
    case CAMERA: return hudLayQuad(x + 3, y + 7, 11, 8, c) + triangle(x + 13, y + 6, 10, true, c);
    }
    return "";
}

void key(HudLayout &l, Glyph g, int x)
{
    std::vector<std::string> cells;
    for (int f = 0; f < 3; f++)
        cells.push_back("cell\n" + hudLayQuad(x, kTop, kKey, kKey, kKeyColour[f]) + glyph(g, x, kTop, kGlyphColour[f]));
    l.anim(cells, kBlinkHold, false);
}

// Picture n's place: the transport keys left of the progress bar, the
// direction keys right of it.
int keyX(int slot) { return -236 + slot * (kKey + kGap); }

}  // namespace

std::string hudReplayPanelLayoutText()
{
    HudLayout l({"wind"}, {});
    const int track = keyX(8), trackW = 3 * (kKey + kGap) - kGap;
    key(l, PLAY, keyX(2));          // 0
    key(l, STOP, keyX(3));          // 1
    key(l, BIG_PLAY, keyX(0));      // 2
    key(l, BIG_PAUSE, keyX(1));     // 3
    key(l, FORWARD, keyX(5));       // 4
    key(l, REWIND, keyX(4));        // 5
    key(l, SLOW_BACK, keyX(6));     // 6
    key(l, SLOW_ON, keyX(7));       // 7
    key(l, LEFT, keyX(12));         // 8
    key(l, UP, keyX(13));           // 9
    key(l, RIGHT, keyX(14));        // 10
    key(l, DOWN, keyX(15));         // 11
    key(l, SHOULDER_R, keyX(17));   // 12
    key(l, SHOULDER_L, keyX(16));   // 13
    key(l, CAMERA, keyX(18));       // 14
    // 15: the progress bar's track, its boxes the bar's left top (0) and
    // right bottom (1); 16: the track's end mark, box 2 at its place.
    l.anim({"cell\n" + hudLayQuad(track, kTop + 7, trackW, 6, kTrack) + hudLayBox(0, track, kTop + 8, 1, 1) +
            hudLayBox(1, track + trackW, kTop + 12, 1, 1)},
           1, false);
    l.anim({"cell\n" + hudLayQuad(track + trackW, kTop + 4, 2, 12, kKeyColour[1]) + hudLayBox(2, track + trackW, kTop + 4, 2, 12)},
           1, false);
    // 17: the plate behind the keys; 18: its top edge.
    l.anim({"cell\n" + hudLayQuad(keyX(0) - 6, kTop - 6, keyX(19) - keyX(0) + 8, kKey + 12, kPlate)}, 1, false);
    l.anim({"cell\n" + hudLayQuad(keyX(0) - 6, kTop - 8, keyX(19) - keyX(0) + 8, 2, kKeyColour[1])}, 1, false);
    return l.text();
}
