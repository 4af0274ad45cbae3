// The entrance information panels' caption layouts (see caption_layouts.h).
#include "tools/mkdata/ui/caption_layouts.h"

#include "tools/mkdata/art/art_canvas.h"

namespace {

// Writes each set's layout as plain text and paints the textures that the text samples. Small
// helpers return one line each for a part, box or slot; the panel functions join those lines into
// frames, and the builder numbers the frames as cells and lists them under animations. The panel
// functions hold no state, and all differences between sets reach them through the look passed in.
// Two couplings run through the code: an animation's number is its place in the sequence of
// builder calls, and the uv rectangles in the text must match the pixel positions painted at the
// end.
enum : int { LEFT = 0x10, CENTRE = 0x11, RIGHT = 0x12, ROW = 20, NAME_DROP = 14 };

// Slot texts of group 0x3A: the captions the layouts carry.
enum : uint32_t {
    // The upper 16 bits hold the group and the lower 16 the entry, so 0x3A0001 is entry 1 of group
    // 0x3A.
    MSG_REFEREE = 0x3A0001, MSG_STARTERS = 0x3A0002, MSG_LEAGUE = 0x3A0003, MSG_PLACE = 0x3A0004,
    MSG_B0 = 0x3A0005, MSG_B1 = 0x3A0006, MSG_B2 = 0x3A0007, MSG_W0 = 0x3A0008, MSG_W1 = 0x3A0009,
    MSG_B3 = 0x3A000A,
};

// Indexed by set together with the numbers below, so both tables must keep the same order. Entry 0
// also answers for a set out of range.
const char *const kNames[7] = {"enter_exhibition", "enter_b", "enter_c", "enter_d", "enter_e", "enter_f", "enter_k"};
const uint32_t kNumbers[7] = {20110, 20106, 20107, 20108, 20109, 20111, 20112};

// Plate colours by look: plain sets are dark navy, the others take a tint.
const char *const kPlates[7] = {"16,28,56,220", "20,60,40,220", "60,20,20,220", "30,30,70,220",
                                "40,40,40,220", "70,50,10,220", "16,28,56,220"};
// Light bodies under the quads drawn in the dark UI colour (names, numbers,
// the stadium and competition labels).
const char kBody[] = "226,230,238,235";
// Colours are "r,g,b,a" strings because they are pasted unchanged after "colour=" in the layout
// text.
const char kAccent[] = "236,188,52,255", kLight[] = "230,232,240,255", kPitch[] = "30,110,50,230",
           kLine[] = "220,240,220,200";

std::string n(int v) { return std::to_string(v); }
std::string rect(int x, int y, int w, int h) { return n(x) + "," + n(y) + "," + n(w) + "," + n(h); }

struct Look {
    // Also serves as an offset on slot numbers: most panels add it, so the referee's first slot,
    // 16 + d, is 16 in the plain look and 17 in the others. It must stay 0 or 1.
    int d;               // 0 plain, 1 the others
    const char *plate;
};

// A solid rectangle is a stretched piece of the texture's white square, tinted by the colour. The
// uv range 0.02 to 0.1 is pixels 2.56 to 12.8 of 128, inside the 16-pixel square and clear of its
// edges.
std::string fill(int x, int y, int w, int h, const char *colour)
{
    return "  part tex=0 rect=" + rect(x, y, w, h) + " uv=0.02,0.02,0.1,0.1 colour=" + colour + "\n";
}

// The u, v, tw and th arguments are texture pixels, while x, y, w and h are layout units. Dividing
// by the texture size gives the 0 to 1 range: u = 64 becomes 0.5. The default white colour leaves
// the texture untinted.
std::string texPart(int x, int y, int w, int h, int u, int v, int tw, int th, const char *colour = "255,255,255,255")
{
    auto f = [](int p) { return std::to_string(double(p) / double(int(CAPTION_TEX_SIZE))); };
    return "  part tex=0 rect=" + rect(x, y, w, h) + " uv=" + f(u) + "," + f(v) + "," + f(u + tw) + "," + f(v + th) +
           " colour=" + colour + "\n";
}

// Only marks a numbered place and names no texture or colour. Several callers pass a width and
// height of 0 where just the position counts.
std::string box(int id, int x, int y, int w, int h) { return "  box id=" + n(id) + " rect=" + rect(x, y, w, h) + "\n"; }

// With msg 0 the attribute is left out, so the layout names no text for that slot. Numbers go out
// in decimal: RIGHT is written as 18 and MSG_REFEREE as 3801089.
std::string slot(int id, int x, int y, int w, int h, int flags, uint32_t msg = 0)
{
    std::string s = "  slot id=" + n(id) + " font=0 rect=" + rect(x, y, w, h) + " flags=" + n(flags);
    if (msg)
        s += " msg=" + n(int(msg));
    return s + "\n";
}

// Cells are numbered across all animations, not within each one. The six fixture frames take cells
// 0 to 5, the conditions cell 6, the arrow cell 7, and so on.
struct Builder {
    std::string cells, anims;
    int cellCount = 0;
    void anim(const std::vector<std::string> &frames, int duration, bool once)
    {
        anims += std::string("anim") + (once ? " once" : "") + " tex=0\n";
        for (const std::string &c : frames) {
            // The cell's text and the counter must advance together, since a frame refers to its
            // cell only by the order in which cells were written.
            cells += "cell\n" + c;
            anims += "  frame cell=" + n(cellCount++) + " dur=" + n(duration) + "\n";
        }
    }
};

// Frames of a plate growing from its centre to full width, then the full
// plate; `content` is in every frame so attached texts keep their places.
// With a header, the plate is that high and a light body fills the rest.
std::vector<std::string> growing(int x, int y, int w, int h, const char *plate, const std::string &content,
                                 int frames = 6, int header = 0)
{
    std::vector<std::string> out;
    for (int f = 1; f <= frames; f++) {
        // Integer division rounds the early widths down, but the last frame is exact. For x = -200
        // and w = 400, frame 1 is 66 wide at x = -33, and frame 6 is 400 wide at x = -200.
        int fw = w * f / frames, fx = x + (w - fw) / 2;
        std::string c = header ? fill(fx, y, fw, header, plate) + fill(fx, y + header, fw, h - header, kBody)
                               : fill(fx, y, fw, h, plate);
        out.push_back(c + fill(fx, y + h - 2, fw, 2, kAccent) + content);
    }
    return out;
}

// 0: the fixture caption, low in the picture.
std::vector<std::string> fixtureCaption(const Look &l)
{
    // The emblem places mirror each other about x = 0, and the two names are aligned towards the
    // middle, leaving a gap of 20 units between them. Slot 3 ends at y = 102, just above the
    // plate's top at 104.
    std::string c = box(0, -196, 110, 40, 40) + box(1, 156, 110, 40, 40);
    c += slot(0, -150, 114, 140, 20, RIGHT) + slot(1, 10, 114, 140, 20, LEFT);
    c += slot(2, -140, 136, 280, 16, CENTRE) + slot(3, -140, 86, 280, 16, CENTRE);
    return growing(-200, 104, 400, 52, l.plate, c);
}

// 1: the conditions, top right; icons left of the texts in the plain look.
std::string conditions(const Look &l)
{
    int d = l.d;
    std::string c = fill(60, -204, 176, 40, kBody) + fill(60, -164, 176, 56, l.plate) + fill(60, -110, 176, 2, kAccent);
    c += box(3, 68, -196, 32, 32);
    // Boxes 2 and 4 swap roles between the looks: the same wide area and the same zero-size point
    // are written either way, only under exchanged numbers.
    if (d == 0) {
        c += box(4, 106, -194, 124, 16) + box(2, 84, -128, 0, 0);
    } else {
        c += box(2, 106, -194, 124, 16) + box(4, 84, -128, 0, 0);
    }
    // The words drawn in the texture: humidity, then wind.
    c += texPart(104, -155, 64, 10, 64, 34, 64, 10) + texPart(104, -133, 64, 10, 64, 46, 64, 10);
    // Slot numbers rise from the bottom upwards: 4 + d stands beside the wind word and 5 + d
    // beside the humidity word.
    c += slot(3 + d, 68, -120, 160, 8, LEFT) + slot(4 + d, 170, -137, 60, 16, RIGHT) +
         slot(5 + d, 170, -159, 60, 16, RIGHT);
    return c;
}

// 2: the arrow about its own centre (the sprite is placed on the centre).
std::string arrow() { return texPart(-12, -12, 24, 24, 64, 0, 32, 32); }

// 3: the opening caption, top centre.
std::string opening(const Look &l)
{
    int d = l.d;
    std::string c = fill(-180, -204, 360, 56, l.plate) + fill(-180, -150, 360, 2, kAccent);
    c += slot(6 + d, -172, -198, 164, 20, RIGHT) + slot(7 + d, 8, -198, 164, 20, LEFT);
    c += slot(8 + d, -172, -174, 164, 20, RIGHT) + slot(9 + d, 8, -174, 164, 20, LEFT);
    return c;
}

// 4, 5: a squad list, side 0 on the left, side 1 on the right.
std::vector<std::string> squad(const Look &l, int side)
{
    bool plain = l.d == 0;
    // Box numbers run on without gaps, so the row count decides them. A side takes one emblem and
    // three columns: 1 + 3 * 11 = 34 boxes in the plain look, 1 + 3 * 12 = 37 in the others. Side
    // 1 therefore starts at 39 or 42, and every panel after the squads is numbered 6 higher in the
    // other looks. Changing the rows means renumbering all that follows.
    int emblem = plain ? (side ? 39 : 5) : (side ? 42 : 5);
    int numbers = plain ? (side ? 40 : 6) : (side ? 43 : 6);
    int names = plain ? (side ? 51 : 17) : (side ? 55 : 18);
    int badges = plain ? (side ? 62 : 28) : (side ? 67 : 30);
    int nameSlot = plain ? (side ? 11 : 10) : (side ? 12 : 11);
    int x0 = side ? 20 : -236;
    std::string c = box(emblem, x0 + 4, -200, 28, 28) + slot(nameSlot, x0 + 36, -196, 170, 20, LEFT);
    int rows = plain ? 11 : 12;
    for (int i = 0; i < rows; i++) {
        int y = -164 + ROW * i;
        // The columns are mirrored so that the shirt numbers stand at the outer edge of the
        // picture on both sides.
        if (side == 0) {
            c += box(numbers + i, x0 + 4, y, 24, 16) + box(names + i, x0 + 34, y, 132, 16) +
                 box(badges + i, x0 + 184, y, 28, 15);
        } else {
            c += box(badges + i, x0 + 4, y, 28, 15) + box(names + i, x0 + 50, y, 132, 16) +
                 box(numbers + i, x0 + 188, y, 24, 16);
        }
    }
    // The height follows the rows: 36 of header, 20 per row and 8 of margin give 264 for 11 rows
    // and 284 for 12.
    return growing(x0, -204, 216, 36 + ROW * rows + 8, l.plate, c, 6, 36);
}

// 6, 7: the formation: the team's name, the list's places and the pitch,
// drawn in over six frames.
std::vector<std::string> formation(const Look &l, int side)
{
    bool plain = l.d == 0;
    int emblem = plain ? (side ? 97 : 73) : (side ? 103 : 79);
    int pitch = plain ? (side ? 98 : 74) : (side ? 104 : 80);
    int names = plain ? (side ? 110 : 86) : (side ? 116 : 92);
    int numbers = plain ? (side ? 99 : 75) : (side ? 105 : 81);
    // Each side uses two consecutive slots, the name here and the starters caption at slot1 + 1,
    // so the sides lie two apart.
    int slot1 = plain ? (side ? 14 : 12) : (side ? 15 : 13);
    // Both sides are drawn in the same place; side changes only the box and slot numbers.
    int listX = -236, pitchX = -20;
    std::string c = fill(listX, -204, 456, 40, l.plate) + fill(listX, -166, 456, 2, kAccent);
    c += box(emblem, listX + 4, -200, 32, 32) + slot(slot1, listX + 42, -198, 200, 20, LEFT);
    c += slot(slot1 + 1, pitchX, -198, 236, 20, RIGHT, MSG_STARTERS);
    c += fill(listX, -160, 204, 11 * ROW + 8, kBody);
    for (int i = 0; i < 11; i++) {
        int y = -156 + ROW * i;
        // Raising the name's place by NAME_DROP cancels the drop in nameColumn's box: in row 0,
        // -156 - 14 + 14 is again -156, level with the number.
        c += box(numbers + i, listX + 4, y, 24, 16) + box(names + i, listX + 34, y - NAME_DROP, 0, 0);
    }
    c += box(pitch, pitchX, -156, 236, 300);
    std::vector<std::string> out;
    for (int f = 1; f <= 6; f++) {
        // Alpha climbs 40, 80, up to 200 over the first five frames. The sixth replaces this part
        // with kPitch and adds the lines, so the red, green and blue written here must equal those
        // of kPitch or the colour jumps at the end.
        int a = 40 * f;
        std::string p = "  part tex=0 rect=" + rect(pitchX, -156, 236, 300) + " uv=0.02,0.02,0.1,0.1 colour=30,110,50," +
                        n(a) + "\n";
        if (f == 6) {
            p = fill(pitchX, -156, 236, 300, kPitch);
            p += fill(pitchX, -7, 236, 2, kLine) + fill(pitchX + 78, -156, 80, 2, kLine) +
                 fill(pitchX + 78, 142, 80, 2, kLine) + fill(pitchX + 78, -156, 2, 44, kLine) +
                 fill(pitchX + 156, -156, 2, 44, kLine) + fill(pitchX + 78, 100, 2, 44, kLine) +
                 fill(pitchX + 156, 100, 2, 44, kLine);
        }
        out.push_back(c + p);
    }
    return out;
}

// 8, 9: the columns' sizes (the list places take their width and height).
std::string numberColumn(const Look &l) { return box(l.d ? 127 : 121, 0, 0, 24, 16); }
// The names' column box sits NAME_DROP lower: in the formation a name
// stands under its number.
std::string nameColumn(const Look &l) { return box(l.d ? 128 : 122, 0, NAME_DROP, 132, 16); }

// 10: the referee, bottom left.
std::string referee(const Look &l)
{
    int d = l.d;
    std::string c = fill(-236, 150, 220, 26, kBody) + fill(-236, 176, 220, 30, l.plate) + fill(-236, 204, 220, 2, kAccent);
    c += box(d ? 129 : 123, -228, 154, 204, 18);
    c += slot(16 + d, -228, 178, 120, 20, LEFT, MSG_REFEREE) + slot(17 + d, -100, 178, 76, 20, RIGHT);
    return c;
}

// 11: the group table.
std::string groupTable(const Look &l)
{
    int d = l.d;
    std::string c = fill(-220, -160, 440, 260, l.plate);
    c += slot(18 + d, -212, -156, 300, 20, LEFT) + slot(19 + d, 96, -156, 116, 20, RIGHT);
    const uint32_t msgs[7] = {MSG_PLACE, MSG_B0, MSG_B1, MSG_B2, MSG_W0, MSG_W1, MSG_B3};
    // Each column owns five slots, its heading and then four rows. The third and fourth columns
    // are out of numeric order, 35 before 30. Column 2, row 3 is slot 35 + 1 + 3 = 39, plus d.
    const int firstSlot[7] = {20, 25, 35, 30, 40, 45, 50};
    for (int col = 0; col < 7; col++) {
        int x = -120 + 34 * col;
        c += slot(firstSlot[col] + d, x, -130, 32, 16, CENTRE, msgs[col]);
        for (int t = 0; t < 4; t++)
            c += slot(firstSlot[col] + 1 + t + d, x, -110 + 22 * t, 32, 16, CENTRE);
    }
    for (int t = 0; t < 4; t++) {
        // Two runs of four boxes: one down the left edge beside the rows, the other along a line
        // beneath them, starting one step further right.
        c += box((d ? 130 : 124) + t, -212, -112 + 22 * t, 20, 20);
        c += box((d ? 134 : 128) + t, -212 + 24 * (t + 1), -30, 20, 20);
    }
    // Twelve slots in two lines of six: k = 7 falls in the second line, second column, at x =
    // -132, y = 22.
    for (int k = 0; k < 12; k++)
        c += slot(55 + k + d, -200 + 68 * (k % 6), 0 + 22 * (k / 6), 64, 16, CENTRE);
    return c;
}

// 12: the league table, ten rows.
std::string leagueTable(const Look &l)
{
    // Three columns of one heading and ten rows each, so headings lie 11 apart: b + 2, b + 13 and
    // b + 24. In the plain look the table covers slots 67 to 101.
    int b = 67 + l.d;
    std::string c = fill(-200, -180, 400, 290, l.plate);
    c += slot(b + 0, -192, -176, 200, 20, LEFT, MSG_LEAGUE) + slot(b + 1, 0, -176, 192, 20, RIGHT);
    c += slot(b + 2, -192, -150, 40, 16, CENTRE) + slot(b + 13, -140, -150, 240, 16, LEFT) +
         slot(b + 24, 140, -150, 40, 16, CENTRE);
    for (int r = 0; r < 10; r++) {
        int y = -128 + 22 * r;
        c += slot(b + 3 + r, -192, y, 40, 16, CENTRE) + slot(b + 14 + r, -140, y, 240, 16, LEFT) +
             slot(b + 25 + r, 140, y, 40, 16, CENTRE);
    }
    return c;
}

// 13: the first-leg result, low centre.
std::string firstLeg(const Look &l)
{
    int d = l.d;
    std::string c = fill(-160, 100, 320, 80, kLight) + fill(-160, 178, 320, 2, kAccent);
    c += slot(102 + d, -150, 104, 300, 16, CENTRE) + slot(103 + d, -150, 156, 130, 16, LEFT) +
         slot(104 + d, 20, 156, 130, 16, RIGHT);
    int b = d ? 138 : 132;
    c += box(b + 0, -150, 122, 30, 30) + box(b + 1, 120, 122, 30, 30);
    // In each pair the lower box number is the right-hand place: b + 2 stands at -60 and b + 3 to
    // its left at -82.
    c += box(b + 2, -60, 124, 20, 28) + box(b + 3, -82, 124, 20, 28) + box(b + 4, 62, 124, 20, 28) +
         box(b + 5, 40, 124, 20, 28);
    return c;
}

// 14: the fixture banner, top of the picture.
std::vector<std::string> banner(const Look &l)
{
    int d = l.d;
    std::string c = slot(107 + d, -180, -200, 360, 16, CENTRE) + slot(108 + d, -180, -146, 360, 14, CENTRE) +
                    slot(105 + d, -150, -180, 130, 20, RIGHT) + slot(106 + d, 20, -180, 130, 20, LEFT);
    int b = d ? 144 : 138;
    c += box(b + 0, -200, -184, 32, 32) + box(b + 1, 168, -184, 32, 32) + box(b + 2, -16, -184, 32, 32);
    return growing(-210, -206, 420, 78, l.plate, c);
}

}  // namespace

const char *captionTextureName(int32_t set) { return kNames[set >= 0 && set < 7 ? set : 0]; }
uint32_t captionTextureNumber(int32_t set) { return kNumbers[set >= 0 && set < 7 ? set : 0]; }

std::string captionLayoutText(int32_t set)
{
    int s = set >= 0 && set < 7 ? set : 0;
    Look l{s == 0 || s == 6 ? 0 : 1, kPlates[s]};
    Builder b;
    // The order of these calls fixes the animation numbers, so a new animation can only go at the
    // end without shifting the others.
    b.anim(fixtureCaption(l), 3, true);
    b.anim({conditions(l)}, 1, false);
    b.anim({arrow()}, 1, false);
    b.anim({opening(l)}, 1, false);
    b.anim(squad(l, 0), 3, true);
    b.anim(squad(l, 1), 3, true);
    b.anim(formation(l, 0), 4, true);
    b.anim(formation(l, 1), 4, true);
    b.anim({numberColumn(l)}, 1, false);
    b.anim({nameColumn(l)}, 1, false);
    b.anim({referee(l)}, 1, false);
    b.anim({groupTable(l)}, 1, false);
    b.anim({leagueTable(l)}, 1, false);
    b.anim({firstLeg(l)}, 1, false);
    b.anim(banner(l), 3, true);
    return std::string("texture ") + captionTextureName(s) + "\nfont wkm\n" + b.cells + b.anims;
}

// The set is ignored, so all sets share the same pixels. Any language other than 0 selects the
// Spanish words.
std::vector<uint8_t> captionTexturePixels(int32_t, int32_t language)
{
    ArtCanvas c(CAPTION_TEX_SIZE, CAPTION_TEX_SIZE);
    const ArtRgba white{255, 255, 255, 255}, sun{250, 200, 40, 255}, cloud{200, 205, 215, 255},
        rain{90, 150, 240, 255}, moon{235, 235, 200, 255}, arrowCol{250, 250, 250, 255};
    c.fill(0, 0, 16, 16, white);
    // Icon 0, the sun.
    c.disc(16.0f, 72.0f, 8.0f, sun);
    for (int k = 0; k < 8; k++) {
        c.fill(15, 58 + k / 4, 2, 3, sun);
        c.fill(15, 83 + k / 4, 2, 3, sun);
        c.fill(2 + k / 4, 71, 3, 2, sun);
        c.fill(27 + k / 4, 71, 3, 2, sun);
    }
    // Icon 1, a rain cloud.
    c.disc(42.0f, 68.0f, 6.0f, cloud);
    c.disc(50.0f, 65.0f, 7.0f, cloud);
    c.disc(56.0f, 69.0f, 5.0f, cloud);
    c.fill(40, 68, 18, 6, cloud);
    for (int k = 0; k < 4; k++)
        c.fill(40 + 5 * k, 77 + (k % 2) * 3, 2, 6, rain);
    // Icons 2 and 3, the moon (a crescent), tall and short.
    c.disc(48.0f, 104.0f, 10.0f, moon);
    // The transparent disc, shifted up and to the right, cuts the crescent out of the one before
    // it, so it must come second. It stays left of x = 64, clear of the arrow and the words.
    c.disc(53.0f, 100.0f, 9.0f, ArtRgba{0, 0, 0, 0});
    c.disc(48.0f, 44.0f, 8.0f, moon);
    c.disc(52.0f, 41.0f, 7.0f, ArtRgba{0, 0, 0, 0});
    // The wind arrow, pointing right.
    c.fill(68, 14, 18, 4, arrowCol);
    // The head narrows by one pixel above and below per step, from 16 high at x = 84 to 2 high at
    // x = 91. It is centred on y = 16, the middle of the 32-pixel square that arrow() samples, so
    // the arrow turns about its own axis.
    for (int k = 0; k < 8; k++)
        c.fill(84 + k, 8 + k, 2, 16 - 2 * k, arrowCol);
    // The conditions' words.
    artText(c, language ? "HUMEDAD" : "HUMIDITY", 64, 35, 1, white);
    artText(c, language ? "VIENTO" : "WIND", 64, 47, 1, white);
    return c.px;
}

std::vector<uint8_t> captionBannerPixels(int32_t pack)
{
    ArtCanvas c(CAPTION_BANNER_TEX_SIZE, CAPTION_BANNER_TEX_SIZE);
    // For packs from 0 up this stays within 40 to 239, so it fits a byte. Pack 1 gives 77 and a
    // blue of 178. As 37 and 200 share no factor, the colours repeat only after 200 packs.
    const uint8_t hue = uint8_t(40 + (pack * 37) % 200);
    // Painted from the outside in: the smaller disc covers the gold one except for a rim 4 pixels
    // wide, and the white ring goes on last.
    c.disc(32.0f, 32.0f, 30.0f, ArtRgba{236, 188, 52, 255});
    c.disc(32.0f, 32.0f, 26.0f, ArtRgba{hue, 40, uint8_t(255 - hue), 255});
    c.ring(32.0f, 32.0f, 14.0f, 17.0f, ArtRgba{255, 255, 255, 255});
    return c.px;
}
