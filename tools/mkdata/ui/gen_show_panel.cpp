// The ceremony show's title panel layouts: one design in the competitions'
// looks, 0x10071 for the plain look (logo index 0), 0x10063-0x10070 for
// logo indexes 1-14 and 0x10072-0x10074 for 15-17.  Animation 0 is the
// panel: a plate growing from its centre along the bottom of the picture,
// box 0 the plate (the quads' origin), box 1 the team's emblem, box 2 the
// competition's badge, slot 0 the title (message 0x2b0000), slot 1 the
// competition's name and slot 2 the team's name.
#include "tools/mkdata/ui/gen_hud_layout.h"

namespace {

enum : uint32_t { LOOKS = 18, MSG_TITLE = 0x2b0000 };
enum : int { GROW_FRAMES = 8, GROW_DURATION = 2 };
enum : int { PLATE_X = -224, PLATE_Y = 118, PLATE_W = 448, PLATE_H = 84, BADGE = 64 };

// The plate's tint by logo index, a family of colours per logo group.
const char *const kPlates[LOOKS] = {
    "16,28,56,224",  "20,40,96,224",  "24,48,110,224", "20,64,40,224", "24,72,44,224", "28,80,48,224",
    "32,88,52,224",  "36,96,56,224",  "40,104,60,224", "80,20,24,224", "88,24,28,224", "96,28,32,224",
    "104,32,36,224", "72,56,12,224",  "80,62,14,224",  "48,24,80,224", "56,28,90,224", "40,40,40,224",
};
const char kAccent[] = "236,188,52,255", kRim[] = "240,240,240,255";

uint32_t layoutIndex(uint32_t logo)
{
    if (logo >= 1 && logo <= 14)
        return 0x62 + logo;
    return logo == 0 ? 0x71 : 0x72 + (logo - 15);
}

std::string frame(int f, const char *plate)
{
    int w = PLATE_W * f / GROW_FRAMES, x = PLATE_X + (PLATE_W - w) / 2;
    std::string c = "cell\n" + hudLayQuad(x, PLATE_Y, w, PLATE_H, plate);
    c += hudLayQuad(x, PLATE_Y, w, 2, kAccent) + hudLayQuad(x, PLATE_Y + PLATE_H - 2, w, 2, kAccent);
    if (f == GROW_FRAMES) {
        // Light rims behind the emblem and the badge.
        c += hudLayQuad(PLATE_X + 8, PLATE_Y + 8, BADGE + 4, BADGE + 4, kRim);
        c += hudLayQuad(PLATE_X + PLATE_W - BADGE - 12, PLATE_Y + 8, BADGE + 4, BADGE + 4, kRim);
    }
    c += hudLayBox(0, PLATE_X, PLATE_Y, PLATE_W, PLATE_H);
    c += hudLayBox(1, PLATE_X + 10, PLATE_Y + 10, BADGE, BADGE);
    c += hudLayBox(2, PLATE_X + PLATE_W - BADGE - 10, PLATE_Y + 10, BADGE, BADGE);
    int tx = PLATE_X + BADGE + 24, tw = PLATE_W - 2 * (BADGE + 24);
    c += hudLaySlot(0, tx, PLATE_Y + 6, tw, 20, HUD_LAY_CENTRE, MSG_TITLE);
    c += hudLaySlot(1, tx, PLATE_Y + 30, tw, 20, HUD_LAY_CENTRE);
    c += hudLaySlot(2, tx, PLATE_Y + 54, tw, 24, HUD_LAY_CENTRE);
    return c;
}

bool genShowPanels(MkOut &out)
{
    for (uint32_t logo = 0; logo < LOOKS; logo++) {
        HudLayout l({"wind"}, {"wkm"});
        std::vector<std::string> frames;
        for (int f = 1; f <= GROW_FRAMES; f++)
            frames.push_back(frame(f, kPlates[logo]));
        l.anim(frames, GROW_DURATION, true);
        if (!hudLayAdd(out, layoutIndex(logo), l.text()))
            return false;
    }
    return true;
}

}  // namespace

MKDATA_STEP("ceremony title panels", genShowPanels);
