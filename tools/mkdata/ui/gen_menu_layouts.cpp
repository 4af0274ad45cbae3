// The layout texts of the in-match menus (see gen_menu_layouts.h).
#include "tools/mkdata/ui/gen_menu_layouts.h"

#include "tools/mkdata/ui/gen_info_layouts.h"

#include <cstdint>

namespace {

enum : uint32_t {
    MSG_CAMERA = 0xc0021,
    MSG_SWING = 0xe0019,
    MSG_DISPLAY = 0xf0000,
    MSG_TITLE = 0xc0012,
    MSG_SPEED = 0xc0014,
    MSG_TAKERS = 0xc001c,
    MSG_TAKER_HEAD = 0xf0010,   // the five value headings and the kick's
    MSG_ON_PITCH = 0xb002f,
    MSG_BENCH = 0xb0030,
};
enum : int { CMD_ROWS = 18, ROOT_ROWS = 6, ALIGN_CENTRE = 0x11, ALIGN_RIGHT = 0x12, ALIGN_LEFT = 0x10 };

std::string rect(int x, int y, int w, int h)
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
}

std::string quad(int x, int y, int w, int h, const char *colour)
{
    return "  part tex=0 rect=" + rect(x, y, w, h) + " uv=0.09,0.09,0.14,0.14 colour=" + colour + "\n";
}

std::string box(int id, int x, int y, int w, int h, int z = 0)
{
    return "  box id=" + std::to_string(id) + " rect=" + rect(x, y, w, h) + " z=" + std::to_string(z) + "\n";
}

// colour: the toolkit's text colour index (0 white, 1 black).
std::string slot(int id, int x, int y, int w, int h, int flags, uint32_t msg = 0, int z = 0, int colour = 0)
{
    std::string s = "  slot id=" + std::to_string(id) + " font=0 rect=" + rect(x, y, w, h) +
                    " flags=" + std::to_string(flags) + " z=" + std::to_string(z) + " colour=" + std::to_string(colour);
    if (msg)
        s += " msg=" + std::to_string(msg);
    return s + "\n";
}

std::string frames(int cell, int count, int dur)
{
    std::string t;
    for (int f = 0; f < count; f++)
        t += "  frame cell=" + std::to_string(cell + f) + " dur=" + std::to_string(dur) + "\n";
    return t;
}

// ------------------------------------------------------------ the command list

constexpr int kListX = -236, kListY = -150, kRow = 22;

std::string listPanelCell(const char *band)
{
    std::string t = "cell\n";
    t += quad(kListX - 4, kListY - 30, 232, 24, band);
    // The background box grows with the rows and the widest caption.
    t += box(0, kListX - 4, kListY - 6, 16, 5 * kRow + 12, 20);
    t += box(1, kListX, kListY, 200, kRow);
    for (int i = 0; i < CMD_ROWS; i++)
        t += box(2 + i, kListX, kListY + kRow * i, 204, kRow - 2, 10);
    t += slot(0, kListX + 4, kListY - 28, 120, 20, ALIGN_LEFT, MSG_TITLE);
    t += slot(1, kListX + 100, kListY - 28, 120, 20, ALIGN_RIGHT);
    for (int i = 0; i < CMD_ROWS; i++)
        t += slot(2 + i, kListX + 10, kListY + kRow * i + 1, 190, kRow - 4, ALIGN_LEFT, 0, -10);
    t += slot(20, kListX + 4, kListY - 50, 220, 18, ALIGN_LEFT);
    return t;
}

// ------------------------------------------------------------ the pause frame

std::string headerCell()
{
    enum { BLACK = 1 };
    std::string t = "cell\n";
    t += quad(-256, -224, 512, 64, "206,216,236,240");
    t += quad(-256, -161, 512, 2, "232,132,24,255");
    t += slot(0, -200, -214, 150, 20, ALIGN_RIGHT, 0, -20);
    t += slot(1, 50, -214, 150, 20, ALIGN_LEFT, 0, -20);
    t += slot(2, -46, -216, 34, 26, ALIGN_RIGHT, 0, -20, BLACK);
    t += slot(3, 12, -216, 34, 26, ALIGN_LEFT, 0, -20, BLACK);
    t += slot(4, -80, -188, 160, 18, ALIGN_CENTRE, 0, -20, BLACK);
    t += slot(5, -12, -216, 24, 26, ALIGN_CENTRE, 0, -20, BLACK);
    t += box(0, -248, -216, 44, 30, -5) + box(1, 204, -216, 44, 30, -5) + box(2, -256, -224, 512, 64, 0);
    t += box(3, -256, -224, 8, 8) + box(4, 248, -224, 8, 8) + box(5, -8, -224, 16, 8);
    for (int i = 0; i < 4; i++)
        t += box(6 + i, 236 - 8 * i, -100, 6, 200);
    return t;
}

// The score by period: a row per side, a column per period, the shoot-out
// and first-leg columns at the ends.
std::string scoresCell(const char *colour)
{
    std::string t = "cell\n" + quad(-130, -156, 260, 38, colour);
    for (int p = 0; p < 4; p++)
        for (int s = 0; s < 2; s++)
            t += slot(10 + 2 * p + s, -90 + 40 * p, -154 + 17 * s, 32, 16, ALIGN_CENTRE, 0, -20);
    t += slot(18, 80, -154, 26, 16, ALIGN_CENTRE, 0, -20) + slot(19, 80, -137, 26, 16, ALIGN_CENTRE, 0, -20);
    t += slot(20, 104, -146, 24, 16, ALIGN_LEFT, 0, -20);
    t += slot(21, -126, -154, 26, 16, ALIGN_CENTRE, 0, -20) + slot(22, -126, -137, 26, 16, ALIGN_CENTRE, 0, -20);
    t += box(0, -130, -156, 260, 38) + box(1, -130, -156, 8, 8);
    return t;
}

std::string headingCell(const char *colour)
{
    std::string t = "cell\n" + quad(-200, -112, 400, 24, colour);
    t += slot(0, -120, -110, 240, 20, ALIGN_CENTRE, 0, -20);
    t += slot(1, -196, -110, 90, 20, ALIGN_LEFT, 0, -20) + slot(2, 106, -110, 90, 20, ALIGN_RIGHT, 0, -20);
    for (int i = 0; i < 6; i++)
        t += box(i, -200 + 66 * i, -112, 66, 24);
    return t;
}

// ------------------------------------------------------------ the squad screens

// The quick-substitution panel: the eleven on the pitch in the left column,
// the bench in the right.  A row: number text, status icon, name, badge.
constexpr int kSubRow = 20, kSubTop = -136, kSubPitchX = -244, kSubBenchX = 8, kSubColumnW = 236;

void subRowAt(int row, int *x, int *y)
{
    bool bench = row >= 11;
    *x = bench ? kSubBenchX : kSubPitchX;
    *y = kSubTop + kSubRow * (bench ? row - 11 : row);
}

// Frame f of the panel shows 23 - f rows: each column's band is as tall as
// its rows.
std::string subPanelCell(int rows)
{
    std::string t = "cell\n";
    int pitch = rows < 11 ? rows : 11, bench = rows > 11 ? rows - 11 : 0;
    t += quad(kSubPitchX - 6, kSubTop - 46, 2 * kSubColumnW + 28, 40, "24,48,112,230");
    // The eleven's texts are dark (palette 15), the bench's light.
    t += quad(kSubPitchX - 6, kSubTop - 4, kSubColumnW + 8, kSubRow * pitch + 6, "200,208,224,230");
    if (bench)
        t += quad(kSubBenchX - 4, kSubTop - 4, kSubColumnW + 8, kSubRow * bench + 6, "8,16,40,210");
    for (int row = 0; row < 23; row++) {
        int x, y, k = row < 11 ? row : row - 11;
        subRowAt(row, &x, &y);
        t += box(row < 11 ? 117 + k : 151 + k, x + 46, y + 1, 100, 16, -5);       // name
        t += box(row < 11 ? 128 + k : 163 + k, x + 152, y + 3, 32, 12, -5);       // badge
        t += box(row < 11 ? 106 + k : 139 + k, x + 28, y + 2, 15, 15, -5);        // status
        t += slot(row < 11 ? 79 + k : 91 + k, x, y + 1, 26, 18, ALIGN_RIGHT, 0, -10);
    }
    t += slot(77, kSubBenchX + 120, kSubTop - 42, 112, 18, ALIGN_RIGHT, 0, -10);
    t += slot(78, kSubPitchX, kSubTop - 24, 200, 18, ALIGN_LEFT, MSG_ON_PITCH, -10);
    t += slot(90, kSubBenchX, kSubTop - 24, 200, 18, ALIGN_LEFT, MSG_BENCH, -10);
    return t;
}

// The set-piece takers panel: eleven rows (choice mark, number, status,
// name, badge) and the cursor player's values beside them; frame 1 (the
// throw-in) leaves the values out.
constexpr int kTakerRow = 22, kTakerTop = -120, kTakerX = -236;

std::string takerPanelCell(bool throwIn)
{
    std::string t = "cell\n";
    // The players' texts are dark (palette 15) on a light band.
    t += quad(kTakerX - 8, kTakerTop - 40, throwIn ? 262 : 472, 11 * kTakerRow + 48, "200,208,224,230");
    t += quad(kTakerX - 8, kTakerTop - 40, throwIn ? 262 : 472, 30, "24,48,112,230");
    for (int i = 0; i < 11; i++) {
        int y = kTakerTop + kTakerRow * i;
        t += box(95 + i, kTakerX, y + 2, 16, 16, -5);           // choice
        t += slot(54 + i, kTakerX + 18, y + 1, 24, 18, ALIGN_RIGHT, 0, -10);
        t += box(62 + i, kTakerX + 46, y + 3, 15, 15, -5);      // status
        t += box(73 + i, kTakerX + 66, y + 2, 100, 16, -5);     // name
        t += box(84 + i, kTakerX + 172, y + 4, 32, 12, -5);     // badge
    }
    for (int k = 0; k < 6; k++)
        t += slot(65 + k, 40, kTakerTop + 26 * k, 130, 18, ALIGN_LEFT, throwIn ? 0 : MSG_TAKER_HEAD + k, -10);
    for (int k = 0; k < 5; k++)
        t += slot(71 + k, 172, kTakerTop + 26 * k, 50, 18, ALIGN_RIGHT, 0, -10);
    t += slot(76, 120, kTakerTop + 26 * 5, 110, 18, ALIGN_RIGHT, 0, -10);
    t += slot(0, kTakerX, kTakerTop - 36, 220, 20, ALIGN_LEFT, MSG_TAKERS, -10);
    return t;
}

// A row's marker band (box 61 from the badge box back over the row).
std::string rowBandCell(int w, const char *colour)
{
    std::string t = "cell\n";
    t += quad(-154, -3, w, 1, colour);
    t += box(61, -154, -3, w, 18, -2);
    return t;
}

// The camera menu: the kind and followed-controller rows (boxes 7 and 9),
// the swing setting and the preview box (10) the view cone turns in.
std::string cameraPanelCell()
{
    std::string t = "cell\n";
    // Dark title band; the rows' dark texts (palette 15) on a light panel.
    t += quad(-24, -154, 264, 28, "16,32,80,230");
    t += quad(-24, -126, 264, 176, "200,208,224,230");
    t += quad(-16, -42, 248, 90, "8,16,40,230");
    t += slot(0, -16, -150, 240, 20, ALIGN_LEFT, MSG_CAMERA, -10);
    t += box(7, -16, -122, 204, 20) + box(9, -16, -96, 204, 20);
    t += slot(1, -10, -121, 236, 18, ALIGN_LEFT, 0, -20);
    t += slot(2, -10, -95, 236, 18, ALIGN_LEFT, 0, -20);
    t += slot(4, -10, -68, 120, 18, ALIGN_LEFT, MSG_SWING, -20);
    t += slot(3, 170, -68, 56, 18, ALIGN_RIGHT, 0, -20);
    t += box(10, -16, -42, 248, 90) + box(11, 80, -64, 80, 12);
    return t;
}

// The swing gauge: one lit block more for each setting.
std::string swingCell(int setting)
{
    std::string t = "cell\n" + quad(0, 0, 80, 12, "40,40,60,230");
    for (int i = 0; i <= setting; i++)
        t += quad(1 + 8 * i, 2, 6, 8, "252,168,48,255");
    return t;
}

// The display menu by its row count (6, 4, 4, 2 for the match and the
// training's three variants): per row r the row box 20 + r, the arrow boxes
// 30 + r and 40 + r, the caption slot 1 + r and the value slot 7 + r; the
// title slot 0.
constexpr int kDisplayTop = -122, kDisplayRow = 26;

std::string displayPanelCell(int rows)
{
    std::string t = "cell\n";
    t += quad(-24, -154, 264, 28, "16,32,80,230");
    t += quad(-24, -126, 264, kDisplayRow * rows + 8, "200,208,224,230");
    t += slot(0, -16, -150, 240, 20, ALIGN_LEFT, MSG_DISPLAY, -10);
    for (int r = 0; r < 6; r++) {
        int y = kDisplayTop + kDisplayRow * r;
        t += box(20 + r, -16, y, 248, 22, 10);
        t += box(30 + r, 112, y + 5, 8, 12) + box(40 + r, 222, y + 5, 8, 12);
        t += slot(1 + r, -10, y + 2, 120, 18, ALIGN_LEFT, 0, -20);
        t += slot(7 + r, 122, y + 2, 98, 18, ALIGN_CENTRE, 0, -20);
    }
    return t;
}

// An arrow of four bars narrowing to its point (left or right).
std::string arrowCell(bool right)
{
    std::string t = "cell\n";
    for (int i = 0; i < 4; i++) {
        int x = right ? 2 * i : 6 - 2 * i;
        t += quad(x, 6 - (4 - i) * 6 / 4, 2, 2 * (4 - i) * 6 / 4, "252,252,252,255");
    }
    return t;
}

std::string markCell(const char *colour, int w)
{
    return "cell\n" + quad(0, 0, w, 16, colour);
}

}  // namespace

std::string mkMenuLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cells 0-2: the panel in play, in a sub-menu, in a network match.
    t += listPanelCell("24,48,112,230");
    t += listPanelCell("70,70,80,230");
    t += listPanelCell("24,96,64,230");
    // Cells 3-4: the cursor bar, blinking.
    t += "cell\n" + quad(0, 0, 204, kRow - 2, "232,132,24,240");
    t += "cell\n" + quad(0, 0, 204, kRow - 2, "252,168,48,240");
    // Cell 5: a row's bar.
    t += "cell\n" + quad(0, 0, 204, kRow - 2, "200,208,224,140");
    // Cell 6: the game-speed panel.
    t += "cell\n" + quad(-70, -44, 180, 70, "16,32,80,230");
    t += slot(0, -60, -40, 160, 20, ALIGN_CENTRE, MSG_SPEED, -10);
    t += slot(1, -60, -14, 160, 20, ALIGN_CENTRE, 0, -10);
    t += box(0, -64, -42, 168, 24) + box(1, -64, -16, 168, 24) + box(2, -66, -16, 172, 26, 5) + box(3, -70, -44, 180, 70);
    t += "anim tex=0\n" + frames(0, 3, 1);
    t += "anim tex=0\n" + frames(3, 2, 15);
    t += "anim tex=0\n" + frames(5, 1, 1);
    t += "anim tex=0\n" + frames(6, 1, 1);
    // Cells 7-8: the squad screens' row bands; 9-10 the takers panel;
    // 11-14 the takers' marks; 15 the cursor and 16 the choice mark; 17-40
    // the quick-substitution panel by row count (23 down to 0).
    t += rowBandCell(190, "255,255,255,0");
    t += rowBandCell(190, "255,255,255,0");
    t += takerPanelCell(false);
    t += takerPanelCell(true);
    t += markCell("232,132,24,255", 16);
    t += markCell("60,200,90,255", 16);
    t += markCell("90,140,255,255", 16);
    t += markCell("232,232,232,255", 16);
    t += "cell\n" + quad(-2, -2, 36, 16, "252,168,48,160");
    t += "cell\n" + quad(-2, 0, 8, 16, "252,168,48,255");
    for (int rows = 23; rows >= 0; rows--)
        t += subPanelCell(rows);
    // Cells 41-52: the camera menu, its preview camera and swing gauge.
    t += cameraPanelCell();
    t += "cell\n" + quad(-6, -6, 12, 12, "252,252,252,255");
    for (int v = 0; v < 10; v++)
        t += swingCell(v);
    // Cells 53-60: the display menu by row count, its two arrows and its
    // row band (plain, current).
    for (int rows : {6, 4, 4, 2})
        t += displayPanelCell(rows);
    t += arrowCell(false) + arrowCell(true);
    t += "cell\n" + quad(0, 0, 248, 22, "255,255,255,60");
    t += "cell\n" + quad(0, 0, 248, 22, "232,132,24,240");
    // Animations 4, 5 and 8: the camera menu; 6, 7 and 9 the display menu;
    // 10 and 11 belong to menus still to come (an empty band each).
    t += "anim tex=0\n" + frames(41, 1, 1);                 // 4: the camera panel
    t += "anim tex=0\n" + frames(42, 1, 1);                 // 5: the preview camera
    t += "anim tex=0\n" + frames(53, 4, 1);                 // 6: the display panel by variant
    t += "anim tex=0\n" + frames(57, 2, 1);                 // 7: the arrows
    t += "anim tex=0\n" + frames(43, 10, 1);                // 8: the swing gauge
    t += "anim tex=0\n" + frames(59, 2, 1);                 // 9: a display row's band
    for (int a = 10; a < 12; a++)
        t += "anim tex=0\n" + frames(7, 1, 1);
    t += "anim tex=0\n" + frames(8, 1, 1);                  // 12: a row's band
    t += "anim tex=0\n" + frames(9, 2, 1);                  // 13: the takers panel
    t += "anim tex=0\n" + frames(17, 24, 1);                // 14: the substitution panel
    t += "anim tex=0\n" + frames(11, 1, 1);                 // 15: the taker's mark
    t += "anim tex=0\n" + frames(12, 1, 1);                 // 16: two-man taker
    t += "anim tex=0\n" + frames(13, 1, 1);                 // 17: two-man second player
    t += "anim tex=0\n" + frames(15, 1, 1) + frames(16, 1, 1);   // 18: cursor; the choice mark
    t += "anim tex=0\n" + frames(14, 1, 1);                 // 19: the thrower's mark
    // The cells after these, animations 20-52: the information pages.
    int cells = 0;
    for (size_t at = t.find("cell\n"); at != std::string::npos; at = t.find("cell\n", at + 1))
        cells += at == 0 || t[at - 1] == '\n' ? 1 : 0;
    t += mkInfoPagesLayoutText(cells);
    return t;
}

std::string mkBreakLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    t += headerCell();                                          // cell 0
    t += scoresCell("20,32,72,220");                            // 1-4: the score frames
    t += scoresCell("20,48,72,220");
    t += scoresCell("40,32,72,220");
    t += scoresCell("40,48,72,220");
    for (const char *c : {"60,40,120,220", "40,60,120,220", "80,40,100,220", "60,60,60,220", "24,24,24,220",
                          "90,30,30,220"})
        t += headingCell(c);                                    // 5-10: the headings
    t += "cell\n" + quad(-150, -80, 300, 28 * ROOT_ROWS + 24, "8,16,40,210");   // 11: the root list
    for (int i = 0; i < ROOT_ROWS; i++)
        t += box(i, -130, -68 + 28 * i, 260, 24, 10);
    for (int i = 0; i < ROOT_ROWS; i++)
        t += slot(i, -120, -66 + 28 * i, 240, 20, ALIGN_CENTRE, 0, -20);
    t += "cell\n" + quad(0, 0, 260, 24, "232,132,24,230");       // 12-13: its cursor
    t += "cell\n" + quad(0, 0, 260, 24, "252,168,48,230");
    t += "cell\n" + quad(0, 0, 6, 40, "232,232,232,200");        // 14-15: a scroll bar
    t += "cell\n" + quad(0, 0, 6, 40, "232,132,24,200");
    t += "anim tex=0\n" + frames(0, 1, 1);
    t += "anim tex=0\n" + frames(1, 4, 1);
    t += "anim tex=0\n" + frames(5, 6, 1);
    t += "anim tex=0\n" + frames(11, 1, 1);
    t += "anim tex=0\n" + frames(12, 2, 15);
    t += "anim tex=0\n" + frames(14, 2, 1);
    return t;
}

