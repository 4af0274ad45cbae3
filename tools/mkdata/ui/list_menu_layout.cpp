// The list menus' layout text.
#include "tools/mkdata/ui/list_menu_layout.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

// `count` frames of one cell.
std::string frames(int cell, int count)
{
    std::string t;
    for (int f = 0; f < count; f++)
        t += "  frame cell=" + std::to_string(cell) + " dur=1\n";
    return t;
}

}  // namespace

// List menu: 18 animations.  0 the item column (boxes 0-9, 20 apart, six
// opening frames), 1 the item (frames 0-2; text slots 0 and 1; frame 0,
// a list with pictures, also box 10 for the picture), 9 the
// anchor (box 11, the top edge), 11 the wide column (boxes 12-25), the
// others plain bars (cursor, separators, shade, title marker).
std::string listMenuLayoutText()
{
    std::string t = "texture wind\nfont wkm\nfont wks\n";
    t += "cell\n";
    for (int b = 0; b < 10; b++)
        t += "  box id=" + std::to_string(b) + " rect=0," + std::to_string(b * 20) + ",180,18 z=1\n";
    t += "cell\n  slot id=0 font=0 rect=6,1,176,16\n  slot id=1 font=1 rect=6,1,176,16\n";
    t += "cell\n  box id=11 rect=0,-10,180,4 z=1\n";
    t += "cell\n";
    for (int b = 12; b < 26; b++)
        t += "  box id=" + std::to_string(b) + " rect=0," + std::to_string((b - 12) * 16) + ",400,16 z=1\n";
    t += "cell\n" + layparts::quad(0, 0, 1, 18, "96,200,96,255");     // cursor bars, scaled to the menu width
    t += "cell\n" + layparts::quad(0, 17, 1, 1, "128,128,128,255");   // separators
    t += "cell\n" + layparts::quad(0, 0, 1, 20, "224,224,224,255");   // item backing, under the black texts
    // The shade a child list lays over its parent, scaled to the child's
    // size plus its margins: a unit square, so the scale is its size.
    t += "cell\n" + layparts::quad(0, 0, 1, 1, "0,0,0,96");
    // The item of a list with pictures (its frame 0): the picture's box at
    // the left, the text slots moved clear of it and narrowed so that a
    // fitted text still ends on the item's backing.
    t += "cell\n  box id=10 rect=4,1,24,16 z=-2\n"
         "  slot id=0 font=0 rect=32,1,164,16\n  slot id=1 font=1 rect=32,1,164,16\n";
    // Animation 14 belongs to a sprite the list creates but never places:
    // it shows no bar (it stood as a green line at the screen's centre).
    const int cellOf[18] = {0, 1, 5, 5, 5, 4, 4, 4, 4, 2, 4, 3, 4, 4, 2, 7, 6, 5};
    const int ITEM_ANIM = 1, ICON_ITEM_CELL = 8;
    for (int a = 0; a < 18; a++) {
        if (a == ITEM_ANIM)
            t += "anim tex=0\n" + frames(ICON_ITEM_CELL, 1) + frames(cellOf[a], 14);
        else
            t += "anim tex=0\n" + frames(cellOf[a], 15);
    }
    return t;
}

