// The staff credits' roll (layout 0x101d0) and the trophy cabinet (layout
// 0x101ea): placeholder art of our own.
#include "tools/mkdata/ui/gen_extras_layout.h"

#include "prg/frontend/fe_extras_screens.h"
#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

// Builds the text descriptions of two layouts as strings, ready for the layout compiler. Both
// number cells by the order they are written, and their animations refer to those numbers, so the
// cell loops and the animation loops must stay in step. The credits give each block of lines its
// own cell and animation after a first cell that holds the measuring boxes. The cabinet writes one
// background cell, then four cells per trophy, played as one four-frame animation.
enum {
    ROLL_LEFT = -240,
    ROLL_WIDTH = 480,
    LINE_H = 22,
    BLOCK_GAP = 30,
    SCREEN_FOOT = 224,
    Z_ROLL = 2000,
    Z_TEXT = -400,
    SHELF_ROWS = 3,
    SLOT_W = 56,
    SLOT_H = 56,
    SLOT_STEP = 68,
    SHELF_TOP = -168,              // below the header band
    SHELF_STEP = 76,
    CABINET_HALF_W = 244,          // the screen is 512 units wide
    Z_CABINET = 3000,
    Z_TROPHY = 2900,
    MSG_WINNER_LABEL = 0x660080,
    MSG_DATE_LABEL = 0x660081,
};

// Both ends of a block are inclusive, hence the + 1.
int lines(int n) { return kFeCreditsBlocks[n].last - kFeCreditsBlocks[n].first + 1; }

std::string creditsBlock(int n)
{
    std::string t = "cell z=" + num(Z_ROLL) + "\n";
    for (int i = 0; i < lines(n); i++) {
        int id = kFeCreditsBlocks[n].first + i;
        // The group fills the high 16 bits and the line's id the low 16; the slot carries the same
        // id.
        uint32_t msg = uint32_t(FE_CREDITS_MSG_GROUP) << 16 | uint32_t(id);
        // The heading line in the menus' font, the rest in the roll's.
        std::string font = i == 0 ? " font=0" : " font=1";
        t += "  slot id=" + num(id) + font + " rect=" + num(ROLL_LEFT) + "," + num(i * LINE_H) + "," + num(ROLL_WIDTH) +
             "," + num(LINE_H - 4) + " z=" + num(Z_TEXT) + " msg=" + num(int(msg)) + "\n";
    }
    return t;
}

// Trophies 0-5 on the top shelf, 6-12 in the middle and 13-18 below.
int shelfOf(int t) { return t < 6 ? 0 : t < 13 ? 1 : 2; }
int shelfFirst(int shelf) { return shelf == 0 ? 0 : shelf == 1 ? 6 : 13; }
// Must agree with shelfOf and shelfFirst: 6 + 7 + 6 covers trophies 0-18.
int shelfCount(int shelf) { return shelf == 1 ? 7 : 6; }

std::string trophyCell(int t, int frame)
{
    int shelf = shelfOf(t), k = t - shelfFirst(shelf);
    // Centres the row on x = 0, each slot in the middle of its step. The middle shelf starts at
    // -238 + 6 = -232 and its seventh slot ends at 232, inside the cabinet's 244.
    int x = -shelfCount(shelf) * SLOT_STEP / 2 + k * SLOT_STEP + (SLOT_STEP - SLOT_W) / 2;
    int y = SHELF_TOP + shelf * SHELF_STEP;
    // Frames 0 and 1 are the unearned trophy, 2 and 3 the earned one; the odd frame of each pair
    // is the chosen state.
    bool earned = frame >= 2, chosen = frame & 1;
    std::string c = "cell z=" + num(Z_TROPHY) + "\n";
    if (chosen)
        c += quad(x - 4, y - 4, SLOT_W + 8, SLOT_H + 8, "255,255,255,255");
    c += quad(x, y, SLOT_W, SLOT_H, chosen ? "70,60,48,255" : "40,32,24,255");
    if (earned) {
        c += quad(x + 14, y + 6, SLOT_W - 28, 22, "236,196,72,255");     // the cup
        c += quad(x + 24, y + 28, SLOT_W - 48, 12, "200,160,56,255");    // its stem
        c += quad(x + 16, y + 40, SLOT_W - 32, 8, "150,110,40,255");     // its foot
    } else {
        c += quad(x + 20, y + 40, SLOT_W - 40, 8, "90,80,70,255");       // an empty stand
    }
    return c;
}

}  // namespace

std::string creditsLayoutText()
{
    std::string t = "texture wind\nfont wkm\nfont edm\n";
    t += "cell z=" + num(Z_ROLL) + "\n" + quad(0, 0, 1, 1, "0,0,0,0") + box(0, 0, SCREEN_FOOT, 1, 1);
    // No new cell has begun, so these boxes belong to cell 0. Ids start at 2, and a three-line
    // block is 3 * 22 + 30 = 96 high.
    for (int n = 0; n < FE_CREDITS_BLOCKS; n++)
        t += box(n + 2, ROLL_LEFT, 0, ROLL_WIDTH, lines(n) * LINE_H + BLOCK_GAP);
    for (int n = 0; n < FE_CREDITS_BLOCKS; n++)
        t += creditsBlock(n);
    // Runs to FE_CREDITS_BLOCKS inclusive because cell 0 has an animation too; block n is
    // animation n + 1.
    for (int a = 0; a <= FE_CREDITS_BLOCKS; a++)
        t += "anim tex=0\n" + frames(a, 1);
    return t;
}

std::string trophyLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    // -168 + 3 * 76 + 8 = 68, which leaves 12 units below the cabinet's back, ending at 56.
    const int panelTop = SHELF_TOP + SHELF_ROWS * SHELF_STEP + 8;
    const int w = 2 * CABINET_HALF_W, left = -CABINET_HALF_W;
    t += "cell z=" + num(Z_CABINET) + "\n" + quad(left, SHELF_TOP - 8, w, SHELF_ROWS * SHELF_STEP + 4, "64,40,24,250");
    for (int s = 0; s < SHELF_ROWS; s++)
        t += quad(left + 6, SHELF_TOP + s * SHELF_STEP + SLOT_H + 2, w - 12, 6, "120,84,48,255");
    t += quad(left, panelTop, w, 84, "16,24,48,230");
    t += slot(3, left + 16, panelTop + 6, w - 32, 24, Z_TEXT) +
         slot(2, left + 16, panelTop + 34, 110, 20, Z_TEXT, " msg=" + num(MSG_WINNER_LABEL)) +
         slot(1, left + 130, panelTop + 34, w - 146, 20, Z_TEXT) +
         slot(4, left + 16, panelTop + 58, 110, 20, Z_TEXT, " msg=" + num(MSG_DATE_LABEL)) +
         slot(0, left + 130, panelTop + 58, w - 146, 20, Z_TEXT);
    for (int tr = 0; tr < FE_TROPHIES; tr++)
        for (int f = 0; f < 4; f++)
            t += trophyCell(tr, f);
    t += "anim tex=0\n" + frames(0, 1);
    // Cell 0 is the cabinet, so trophy tr owns cells 1 + 4 * tr onwards: trophy 2 has cells 9-12
    // and animation 3.
    for (int tr = 0; tr < FE_TROPHIES; tr++)
        t += "anim tex=0\n" + frames(1 + 4 * tr, 4);
    return t;
}
