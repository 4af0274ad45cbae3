// The team change screen's layout (see team_change_layout.h): placeholder
// art of our own with the boxes and text slots the screen's code indexes
// (prg/matchflow/mf_team_change.cpp).
#include "tools/mkdata/ui/team_change_layout.h"

namespace {

// The box ids follow from these sizes: BOX_CELL starts after the panel's boxes 0-3, and COLUMNS *
// ROWS gives 65 cells a side, so changing either count renumbers side 1's boxes.
enum : int {
    ALIGN_CENTRE = 0x11,
    COLUMNS = 5,
    ROWS = 13,
    CELL_W = 26,
    CELL_H = 18,
    GRID_TOP = -60,
    GRID_LEFT = -250,
    GRID_RIGHT = 120,
    BOX_CELL = 8,
};

std::string rect(int x, int y, int w, int h)
{
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
}

// Lower z is nearer: backgrounds at 20, title strips at 18, arrows at 10, the cursor at -10 and
// the texts at -20. The uv is one fixed patch, so only the tint tells quads apart.
std::string quad(int x, int y, int w, int h, const char *colour, int z = 20)
{
    return "  part tex=0 rect=" + rect(x, y, w, h) + " uv=0.09,0.09,0.14,0.14 colour=" + colour +
           " z=" + std::to_string(z) + "\n";
}

std::string box(int id, int x, int y, int w, int h, int z = 0)
{
    return "  box id=" + std::to_string(id) + " rect=" + rect(x, y, w, h) + " z=" + std::to_string(z) + "\n";
}

std::string slot(int id, int x, int y, int w, int h)
{
    return "  slot id=" + std::to_string(id) + " font=0 rect=" + rect(x, y, w, h) + " flags=" +
           std::to_string(ALIGN_CENTRE) + " z=-20 colour=0\n";
}

// The two grids' backgrounds, the middle column and its boxes and slots.
std::string panelCell(const char *middle)
{
    std::string t = "cell\n";
    // Each background is 5 * 26 + 8 = 138 wide, so the left one spans -254 to -116 and meets the
    // middle column's edge exactly.
    for (int left : {GRID_LEFT, GRID_RIGHT}) {
        t += quad(left - 4, GRID_TOP - 26, COLUMNS * CELL_W + 8, ROWS * CELL_H + 32, "8,16,40,210");
        t += quad(left - 4, GRID_TOP - 26, COLUMNS * CELL_W + 8, 22, "24,48,112,230", 18);
    }
    t += quad(-116, GRID_TOP - 26, 232, 150, middle);
    t += box(0, -82, -16, 48, 40, 10) + box(1, 34, -16, 48, 40, 10);
    t += box(2, -108, -38, 100, 3, 10) + box(3, 8, -38, 100, 3, 10);
    t += slot(4, -114, -60, 112, 20) + slot(5, 2, -60, 112, 20);
    t += slot(6, GRID_LEFT, GRID_TOP - 24, COLUMNS * CELL_W, 18);
    t += slot(7, GRID_RIGHT, GRID_TOP - 24, COLUMNS * CELL_W, 18);
    return t;
}

// Drawn along with the panel: the strip starts at y 68, just below the middle column's end at 64,
// while slots 12 and 13 lie inside that column.
std::string kitsCell()
{
    std::string t = "cell\n";
    t += quad(-116, 68, 232, 60, "24,48,112,230", 18);
    t += slot(12, -114, 30, 112, 18) + slot(13, 2, 30, 112, 18);
    t += slot(14, -90, 88, 180, 20);
    // The arrows either side of the counter.
    t += quad(-106, 92, 10, 12, "232,132,24,255", 10) + quad(96, 92, 10, 12, "232,132,24,255", 10);
    return t;
}

std::string gridCell()
{
    std::string t = "cell\n";
    // The id runs on across both grids, row by row. Cell 7 is column 2, row 1: box 15 at (-196,
    // -41) on the left, box 80 at (174, -41) on the right.
    int id = BOX_CELL;
    for (int left : {GRID_LEFT, GRID_RIGHT})
        for (int c = 0; c < COLUMNS * ROWS; c++)
            t += box(id++, left + (c % COLUMNS) * CELL_W + 2, GRID_TOP + (c / COLUMNS) * CELL_H + 1, 22, 15);
    return t;
}

// A frame round a cell (the sprite stands at the cell's box).
std::string cursorCell()
{
    const char *c = "252,168,48,255";
    std::string t = "cell\n";
    // The bars lie just outside the 22 x 15 box whose corner is the origin, covering -2 to 24
    // across and -2 to 17 down.
    t += quad(-2, -2, CELL_W, 2, c, -10) + quad(-2, CELL_H - 3, CELL_W, 2, c, -10);
    t += quad(-2, -2, 2, CELL_H - 1, c, -10) + quad(CELL_W - 4, -2, 2, CELL_H - 1, c, -10);
    return t;
}

}  // namespace

std::string mkTeamChangeLayoutText()
{
    // Frames name cells by their position in this text, so a cell added or moved here means
    // renumbering the frames below.
    std::string t = "texture wind\nfont wkm\n";
    t += panelCell("16,28,64,220");   // 0
    t += panelCell("40,28,64,220");   // 1
    t += kitsCell();                  // 2
    t += gridCell();                  // 3
    t += cursorCell();                // 4
    // Both frames carry the same boxes and slots and differ only in the middle's tint.
    t += "anim tex=0\n  frame cell=0 dur=1\n  frame cell=1 dur=1\n";
    t += "anim tex=0\n  frame cell=2 dur=1\n";
    t += "anim tex=0\n  frame cell=3 dur=1\n";
    t += "anim tex=0\n  frame cell=4 dur=1\n";
    return t;
}
