// The in-match HUD's layouts as layout descriptions (see hud_layouts.h).
#include "tools/mkdata/ui/hud_layouts.h"

#include <string>
#include <vector>

#include "tools/mkdata/ui/gen_hud_layout.h"
#include "tools/mkdata/ui/hud_art.h"

namespace {

enum : uint32_t {
    // The frame count sizes the variants table in scorePanel, so a ninth row there fails to
    // compile, while a shorter table would leave trailing frames with every flag false.
    PANEL_FRAMES = 8,
    MSG_ADDED_TIME = 0xA0010,
};

// The panel's top-left corner and row height on the 512 x 448 screen.
constexpr int kLeft = -240, kTop = -212, kRow = 22;
const char kPlate[] = "16,24,40,224", kAccent[] = "236,188,52,255", kLight[] = "200,200,200,255";
// The team panels' plates are light: plain-logo matches draw their names dark.
const char kPanelPlate[] = "220,224,232,230";

// ---------------------------------------------------------------- 0: score and clock

std::string panelSlot(int id, int x, int w, int flags, uint32_t msg = 0)
{
    // Insets the slot two units from the top and bottom of the row: with the row at -212 to -190
    // the slot runs from -210 to -192.
    return hudLaySlot(id, x, kTop + 2, w, kRow - 4, flags, msg);
}

// The flags choose the plates, the dash and the colon, and where the clock part starts. The boxes
// and text slots are written whatever the flags are, so every frame carries the same ids.
std::string panelCell(bool score, bool clock, bool added)
{
    const int scoreW = 104, clockW = 112;
    std::string t = "cell\n";
    if (score) {
        t += hudLayQuad(kLeft, kTop, scoreW, kRow, "16,24,40,224");
        t += hudLayQuad(kLeft + 48, kTop + 10, 8, 2, kLight);
    }
    // With the score shown, its plate spans -240 to -136 and the clock starts at -134, leaving a
    // gap of two. Without it the clock moves to the left edge, -240.
    int cx = kLeft + (score ? scoreW + 2 : 0);
    if (clock) {
        t += hudLayQuad(cx, kTop, clockW, kRow, added ? "120,24,24,224" : "24,40,24,224");
        // The colon's two dots stand between slot 3, which ends at cx + 78, and slot 4, which
        // starts at cx + 83. Added time has no colon because slot 5 lies across that area as one
        // centred message.
        if (!added) {
            t += hudLayQuad(cx + 79, kTop + 7, 2, 2, "230,230,230,255");
            t += hudLayQuad(cx + 79, kTop + 13, 2, 2, "230,230,230,255");
        }
    }
    t += hudLayBox(0, kLeft + 4, kTop + 5, 12, 12);
    t += hudLayBox(1, kLeft + scoreW - 16, kTop + 5, 12, 12);
    t += panelSlot(0, kLeft + 18, 26, HUD_LAY_RIGHT);
    t += panelSlot(1, kLeft + 60, 26, HUD_LAY_LEFT);
    t += panelSlot(2, cx + 4, 38, HUD_LAY_CENTRE);
    t += panelSlot(3, cx + 50, 28, HUD_LAY_RIGHT);
    t += panelSlot(4, cx + 83, 26, HUD_LAY_LEFT);
    t += panelSlot(5, cx + 4, clockW - 8, HUD_LAY_CENTRE, MSG_ADDED_TIME);
    return t;
}

void scorePanel(HudLayout &l)
{
    struct Variant {
        bool score, clock, added;
    };
    // The row number is the frame number, so rows must keep their places: 0-1 show score and
    // clock, 2-3 the same with added time, 4-5 the score alone, 6 the clock alone and 7 the clock
    // with added time.
    const Variant variants[PANEL_FRAMES] = {{true, true, false},  {true, true, false}, {true, true, true},
                                            {true, true, true},   {true, false, false}, {true, false, false},
                                            {false, true, false}, {false, true, true}};
    std::vector<std::string> cells;
    for (const Variant &v : variants)
        cells.push_back(panelCell(v.score, v.clock, v.added));
    l.anim(cells, 1, false);
}

// ---------------------------------------------------------------- 1: opening banner

void openingBanner(HudLayout &l)
{
    std::vector<std::string> cells;
    for (int f = 0; f < 6; f++) {
        // The plate widens about the centre: frame 0 spans -40 to 40 and frame 5 spans -200 to
        // 200. The text slots keep their final places from the start, so the name slots, reaching
        // from -196 to 196, fit inside the plate only in the last frame.
        int w = 80 + 64 * f;
        std::string t = "cell\n" + hudLayQuad(-w / 2, -36, w, 60, kPlate);
        t += hudLayQuad(-w / 2, 22, w, 2, kAccent);
        t += hudLaySlot(6, -196, -28, 180, 22, HUD_LAY_RIGHT);
        t += hudLaySlot(7, 16, -28, 180, 22, HUD_LAY_LEFT);
        t += hudLaySlot(8, -60, 0, 120, 18, HUD_LAY_CENTRE, 0xB003A);
        cells.push_back(t);
    }
    l.anim(cells, 6, true);
}

// ---------------------------------------------------------------- 2, 3: team panels

// Frames by (variant, bar, name): 0 name and bar, 1 the same with the
// gauge marker, 2 name, 3 name and marker, 4 bar, 5 bar and marker, 6 the
// marker alone.
void teamPanel(HudLayout &l, int side)
{
    // The three tables are read by column, one column per frame. They switch the plates and the
    // marker quad only; the boxes below are present in all seven frames.
    const bool name[7] = {true, true, true, true, false, false, false};
    const bool bar[7] = {true, true, false, false, true, true, false};
    const bool marker[7] = {false, true, false, true, false, true, true};
    // The left panel owns box ids 2-9 and the right one 10-17: three from base upwards, then five
    // for the levels.
    int base = side ? 10 : 2;
    // Mirrors a rectangle about the screen's centre while keeping its width positive: left -240
    // with width 180 becomes 60 on side 1, so the plate spans 60 to 240. The same width must be
    // passed here and to the quad or box, or the two sides stop matching.
    auto x = [side](int left, int w) { return side ? -left - w : left; };
    std::vector<std::string> cells;
    for (int f = 0; f < 7; f++) {
        std::string t = "cell\n";
        if (name[f])
            t += hudLayQuad(x(-240, 180), 172, 180, 22, kPanelPlate);
        if (bar[f])
            t += hudLayQuad(x(-240, 36), 196, 36, 9, kPlate);
        if (marker[f])
            t += hudLayQuad(x(-240, 10), 156, 10, 8, kAccent);
        t += hudLayBox(base, x(-224, 151), 158, 151, 5);
        t += hudLayBox(base + 1, x(-206, 140), 176, 140, 16);
        t += hudLayBox(base + 2, x(-236, 28), 176, 28, 15);
        // The five level boxes share one rectangle. Ids run 5 to 9 on the left but 17 down to 13
        // on the right, so the order in which they are written is reversed there.
        for (int lv = 0; lv < 5; lv++)
            t += hudLayBox(side ? 17 - lv : 5 + lv, x(-236, 28), 198, 28, 5);
        cells.push_back(t);
    }
    l.anim(cells, 1, false);
}

// ---------------------------------------------------------------- 4, 5: goal flash

void goalFlash(HudLayout &l, int scorerRight)
{
    // Boxes in the order left units, left tens, right units, right tens,
    // left team, right team; text slots left name, right name.
    const int boxes[2][6] = {{18, 19, 20, 21, 22, 23}, {26, 27, 24, 25, 29, 28}};
    const int slots[2][2] = {{9, 10}, {12, 11}};
    // scorerRight is an index as well as a flag, so it must be 0 or 1. The scorer's side gets the
    // lower ids in either layout: the right score is boxes 24 and 25 in the second row, where the
    // left score has 18 and 19 in the first.
    const int *b = boxes[scorerRight];
    std::vector<std::string> cells;
    for (int f = 0; f < 5; f++) {
        // The plate and its accent drop into place, dy going -32, -24, -16, -8, 0, so the plate's
        // top moves from -190 to -158. Boxes and slots stay at their resting places, which match
        // the plate in the last frame.
        int dy = 8 * (f - 4);
        std::string t = "cell\n" + hudLayQuad(-156, -158 + dy, 312, 56, kPlate);
        // The accent underlines only the scorer's half of the plate, 0 to 156 or -156 to 0.
        t += hudLayQuad(scorerRight ? 0 : -156, -104 + dy, 156, 2, kAccent);
        t += hudLayBox(b[0], -24, -152, 14, 22);
        t += hudLayBox(b[1], -40, -152, 14, 22);
        t += hudLayBox(b[2], 26, -152, 14, 22);
        t += hudLayBox(b[3], 10, -152, 14, 22);
        t += hudLayBox(b[4], -150, -154, 26, 26);
        t += hudLayBox(b[5], 124, -154, 26, 26);
        t += hudLaySlot(slots[scorerRight][0], -150, -126, 140, 16, HUD_LAY_LEFT);
        t += hudLaySlot(slots[scorerRight][1], 10, -126, 140, 16, HUD_LAY_RIGHT);
        cells.push_back(t);
    }
    l.anim(cells, 4, true);
}

// ---------------------------------------------------------------- 6, 7, 11: player overlays

void profilePlate(HudLayout &l)
{
    // A single frame whose plate spans -110 to 120 and 118 to 182. Box ids do not follow the
    // reading order, so take care to keep each id with its rectangle when moving things.
    std::string t = "cell\n" + hudLayQuad(-110, 118, 230, 64, kPlate);
    t += hudLayQuad(-110, 118, 230, 2, kAccent);
    t += hudLayBox(34, -104, 124, 24, 24);
    t += hudLayBox(38, -74, 124, 28, 15);
    t += hudLayBox(30, -42, 124, 22, 15);
    t += hudLayBox(31, -16, 124, 130, 15);
    t += hudLayBox(33, -74, 146, 20, 14);
    t += hudLayBox(32, -18, 146, 30, 14);
    t += hudLayBox(35, 48, 146, 15, 15);
    t += hudLayBox(36, 68, 146, 10, 15);
    t += hudLayBox(37, 82, 146, 10, 15);
    t += hudLaySlot(13, -104, 164, 220, 14, HUD_LAY_LEFT);
    t += hudLaySlot(14, 14, 146, 26, 14, HUD_LAY_LEFT, 0xB002D);
    t += hudLaySlot(15, -52, 146, 30, 14, HUD_LAY_LEFT, 0xB002C);
    l.anim({t}, 1, false);
}

void playerPanel(HudLayout &l)
{
    std::string t = "cell\n" + hudLayQuad(-90, 150, 180, 22, kPlate);
    t += hudLayBox(40, -86, 153, 28, 15);
    t += hudLayBox(39, -54, 153, 140, 15);
    l.anim({t}, 1, false);
}

// This sits with the other player overlays but becomes animation 11, because hudLayoutText adds it
// after changePanel.
void playerBanner(HudLayout &l)
{
    std::string t = "cell\n" + hudLayQuad(-100, 96, 200, 40, kPlate);
    t += hudLayQuad(-100, 134, 200, 2, kAccent);
    t += hudLayBox(83, -96, 100, 192, 16);
    t += hudLaySlot(18, -96, 118, 96, 14, HUD_LAY_LEFT, 0xB0016);
    t += hudLaySlot(19, 4, 118, 92, 14, HUD_LAY_RIGHT, 0xB0017);
    l.anim({t}, 1, false);
}

// ---------------------------------------------------------------- 8, 9, 10: lists and changes

void teamList(HudLayout &l, int side)
{
    // Each side uses fifteen consecutive box ids, 41-55 on the left and 56-70 on the right: seven
    // for the first column, seven for the second and one for the header.
    int a = side ? 56 : 41;
    auto x = [side](int left, int w) { return side ? -left - w : left; };
    std::vector<std::string> cells;
    // Frame n is the list with n + 1 rows. The plate is 42 high for one row and 138 for seven.
    for (int rows = 1; rows <= 7; rows++) {
        std::string t = "cell\n" + hudLayQuad(x(-240, 220), -172, 220, 26 + 16 * rows, kPlate);
        // The first column's names are drawn dark: a light band under them.
        t += hudLayQuad(x(-236, 104), -149, 104, 16 * rows, kPanelPlate);
        // All seven rows of boxes go into every frame; only the plate and the light band follow
        // the row count.
        for (int r = 0; r < 7; r++) {
            t += hudLayBox(a + r, x(-234, 100), -148 + 16 * r, 100, 14);
            t += hudLayBox(a + 7 + r, x(-128, 100), -148 + 16 * r, 100, 14);
        }
        t += hudLayBox(a + 14, x(-234, 18), -170, 18, 18);
        cells.push_back(t);
    }
    l.anim(cells, 1, false);
}

void changePanel(HudLayout &l)
{
    std::vector<std::string> cells;
    // Frame 0 is sized for one change and frame 1 for two, giving plate heights of 52 and 74.
    for (int n = 1; n <= 2; n++) {
        std::string t = "cell\n" + hudLayQuad(-150, -60, 300, 30 + 22 * n, kPlate);
        t += hudLaySlot(16, -122, -56, 90, 14, HUD_LAY_LEFT, 0xB0018);
        t += hudLaySlot(17, 30, -56, 90, 14, HUD_LAY_LEFT, 0xB0019);
        // The players coming on are drawn dark: a light band under them.
        t += hudLayQuad(-148, -40, 118, 22 * n - 2, kPanelPlate);
        // Both entries are always written. Ids come in pairs by column, so entry 0 takes 71, 73,
        // 75, 77 and 79 and entry 1 the id after each.
        for (int e = 0; e < 2; e++) {
            int y = -38 + 22 * e;
            t += hudLayBox(71 + e, -146, y, 20, 16);
            t += hudLayBox(73 + e, -122, y, 90, 16);
            t += hudLayBox(75 + e, 6, y, 20, 16);
            t += hudLayBox(77 + e, 30, y, 90, 16);
            t += hudLayBox(79 + e, 126, y, 18, 18);
        }
        cells.push_back(t);
    }
    l.anim(cells, 1, false);
}

// ---------------------------------------------------------------- 12-15: notices and the two numbers

void singleNotice(HudLayout &l)
{
    std::vector<std::string> cells;
    for (int side = 0; side < 2; side++) {
        // Frame 0 is the left notice, -240 to -90, and frame 1 its mirror image, 90 to 240.
        int x = side ? 90 : -240;
        std::string t = "cell\n" + hudLayQuad(x, 120, 150, 34, kPlate);
        t += hudLaySlot(23, x + 4, 122, 142, 14, HUD_LAY_CENTRE, 0xB001B);
        t += hudLaySlot(24, x + 4, 138, 142, 14, HUD_LAY_CENTRE, 0xB003E);
        cells.push_back(t);
    }
    l.anim(cells, 1, false);
}

void notice(HudLayout &l, int frames, bool ten)
{
    std::vector<std::string> cells;
    for (int i = 0; i < frames; i++) {
        // The frame count must suit the chosen strip: the notices are 18 texels apart and 16 high,
        // so the tenth one starts at v 450 and ends at 466, inside the 512 texture.
        HudArtCell c = ten ? hudArtNoticeTen(i) : hudArtNoticeFive(i);
        std::string t = "cell\n" + hudLayQuad(-c.w / 2 - 2, -100, c.w + 4, 24, kPlate);
        // The 1 corresponds to game_01's place, counting from 0, in the texture list given to
        // HudLayout in hudLayoutText, so that list and this number must change together.
        t += hudLayTexQuad(1, -c.w / 2, -96, c.w, c.h, c, HUD_ART_GAME01_SIZE);
        cells.push_back(t);
    }
    l.anim(cells, 1, false);
}

void twoNumbers(HudLayout &l)
{
    std::string t = "cell\n" + hudLayQuad(-80, -190, 160, 40, kPlate);
    t += hudLayBox(84, -76, -186, 20, 20);
    t += hudLayBox(85, 56, -186, 20, 20);
    t += hudLaySlot(20, -50, -190, 100, 14, HUD_LAY_CENTRE, 0xB001C);
    // The two numbers are aligned towards each other, the first ending at -10 and the second
    // starting at 10, so they stay centred however many digits they have.
    t += hudLaySlot(21, -50, -174, 40, 16, HUD_LAY_RIGHT);
    t += hudLaySlot(22, 10, -174, 40, 16, HUD_LAY_LEFT);
    l.anim({t}, 1, false);
}

}  // namespace

std::string hudLayoutText()
{
    // Each call below adds one animation, so the order of the calls fixes the numbers used in the
    // section headings, from scorePanel as 0 to the ten-frame notice as 15. A call inserted or
    // moved renumbers those after it.
    HudLayout l({"wind", "game_01"}, {"wkm"});
    scorePanel(l);
    openingBanner(l);
    teamPanel(l, 0);
    teamPanel(l, 1);
    goalFlash(l, 0);
    goalFlash(l, 1);
    profilePlate(l);
    playerPanel(l);
    teamList(l, 0);
    teamList(l, 1);
    changePanel(l);
    playerBanner(l);
    singleNotice(l);
    notice(l, 5, false);
    twoNumbers(l);
    notice(l, 10, true);
    return l.text();
}


namespace {

const char kLit[] = "80,220,100,255", kDim[] = "40,110,50,255";

// A cell with nothing in it, used to hold an animation number that draws nothing.
std::string empty() { return "cell\n"; }

void statusNumber(HudLayout &l)
{
    std::vector<std::string> cells;
    for (int f = 0; f < 4; f++) {
        std::string t = "cell\n" + hudLayQuad(0, 0, 30, 20, f & 1 ? kAccent : kPlate);
        t += hudLayBox(202, -30, -60, 60, 20);
        cells.push_back(t);
    }
    l.anim(cells, 1, false);
}

void statusFrame(HudLayout &l)
{
    std::string t = "cell\n" + hudLayQuad(96, -212, 144, 80, kPlate);
    t += hudLayBox(0, 100, -190, 30, 20);
    t += hudLayBox(1, 100, -166, 30, 20);
    t += hudLaySlot(0, 136, -210, 100, 14, HUD_LAY_LEFT, 0x1F90003);
    t += hudLaySlot(1, 136, -196, 100, 14, HUD_LAY_LEFT);
    // Slots 1 and 2 have the same rectangle, so text in both at once would overlap.
    t += hudLaySlot(2, 136, -196, 100, 14, HUD_LAY_LEFT);
    t += hudLaySlot(3, 136, -182, 100, 14, HUD_LAY_LEFT);
    t += hudLaySlot(4, 136, -168, 100, 14, HUD_LAY_LEFT);
    t += hudLaySlot(5, 100, -148, 66, 14, HUD_LAY_LEFT, 0x1F90004);
    t += hudLaySlot(6, 170, -148, 66, 14, HUD_LAY_LEFT, 0xC000C);
    l.anim({t}, 1, false);
}

void portIndicator(HudLayout &l, bool once)
{
    // The second indicator sits 24 to the right, leaving a gap of four beside the first, which is
    // 20 wide. It has eight alternating frames ending on the dim one, while the other needs just a
    // lit and a dim frame.
    int x = once ? 24 : 0;
    std::vector<std::string> cells;
    int frames = once ? 8 : 2;
    for (int f = 0; f < frames; f++)
        cells.push_back("cell\n" + hudLayQuad(x, 0, 20, 20, f & 1 ? kDim : kLit));
    l.anim(cells, 15, once);
}

void portFrame(HudLayout &l)
{
    std::vector<std::string> cells;
    for (int f = 0; f < 3; f++) {
        // Plate and boxes move together, four units further right in each frame, so the boxes keep
        // their margins.
        std::string t = "cell\n" + hudLayQuad(-244 + 4 * f, 120, 100, 28, kPlate);
        t += hudLayBox(2, -240 + 4 * f, 124, 44, 20);
        t += hudLayBox(3, -192 + 4 * f, 124, 44, 20);
        cells.push_back(t);
    }
    l.anim(cells, 1, false);
}

void pulse(HudLayout &l)
{
    std::vector<std::string> cells;
    for (int f = 0; f < 2; f++) {
        std::string t = "cell\n" + hudLayQuad(0, 0, 30, 20, f ? kDim : kLit);
        t += hudLaySlot(7, 36, 0, 100, 14, HUD_LAY_LEFT, 0x670004);
        t += hudLaySlot(8, 36, 14, 100, 14, HUD_LAY_LEFT, 0xC000C);
        cells.push_back(t);
    }
    l.anim(cells, 1, false);
}

void promptPanel(HudLayout &l)
{
    std::string t = "cell\n" + hudLayQuad(-150, -80, 300, 150, kPlate);
    t += hudLayQuad(-150, -80, 300, 2, kAccent);
    t += hudLayBox(200, -120, 10, 240, 18);
    t += hudLayBox(201, -120, 32, 240, 18);
    // Ten lines of 14 run from -74 to 66 inside a plate ending at 70. Boxes 200 and 201 lie over
    // the lines from the seventh to the ninth.
    for (int s = 0; s < 10; s++)
        t += hudLaySlot(119 + s, -140, -74 + 14 * s, 280, 14, HUD_LAY_CENTRE);
    l.anim({t}, 1, false);
}

}  // namespace

std::string hudNetLayoutText()
{
    // This is a separate layout with its own numbering: box and slot ids such as 0 and 1 recur
    // here with other rectangles than in hudLayoutText.
    HudLayout l({"wind"}, {"wkm"});
    statusNumber(l);
    statusFrame(l);
    portIndicator(l, false);
    portIndicator(l, true);
    portFrame(l);
    pulse(l);
    // The counter is the animation number being filled, following pulse as 5. These fifteen empty
    // ones keep the box below at 21, the next empty one at 22 and promptPanel at 23.
    for (int a = 6; a <= 20; a++)
        l.anim({empty()}, 1, false);
    l.anim({"cell\n" + hudLayBox(193, -20, 40, 40, 18)}, 1, false);
    l.anim({empty()}, 1, false);
    promptPanel(l);
    for (int a = 24; a <= 25; a++) {
        std::vector<std::string> cells;
        // Two places for the same plate: frame 0 spans -110 to -10 and frame 1 spans 10 to 110.
        for (int f = 0; f < 2; f++)
            cells.push_back("cell\n" + hudLayQuad(-60 + 120 * f - 50, 100, 100, 24, kPlate));
        l.anim(cells, 1, false);
    }
    return l.text();
}

