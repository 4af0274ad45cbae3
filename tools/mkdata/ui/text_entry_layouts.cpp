// The text entry's layouts: placeholder art of our own (tinted quads of the
// shared frame texture) with the animations, boxes and text slots the
// keyboard screen indexes.
#include "tools/mkdata/ui/text_entry_layouts.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

enum {
    PANEL_X = -244,
    PANEL_Y = -180,
    PANEL_W = 488,
    PANEL_H = 328,             // clear of the ticker line above the help bar
    BAND_H = 28,
    FIELD_X = -200,
    FIELD_Y = -142,
    FIELD_W = 400,
    FIELD_H = 26,
    FIELD_PAD = 6,
    CARET_DROP = 3,            // the caret's top below the field's top
    SPECIAL_X = -236,
    SPECIAL_W = 88,
    KEYS_X = -136,
    KEY_W = 37,
    KEY_H = 24,
    KEYS_Y = -104,
    COLUMNS = 10,
    ROWS = 10,
    SPECIAL_ROWS = 9,
    FIRST_KEY_SLOT = 12,
    SPARE_SLOT = 112,
    Z_BACK = 1200,             // in front of the screen that runs the entry
    Z_BODY = 1150,
    Z_TEXT = 1100,
    CURSOR_Z = -60,            // boxes: the cursor in front of the backings, behind the labels
    SLOT_Z = -100,
    LABEL_FLAGS = 25,          // centred both ways, fitted into the key
    KEY_FLAGS = 17,            // centred both ways
    FIELD_FLAGS = 16,          // left, centred up and down
    RIM = 2,
};

std::string flags(int f) { return " flags=" + num(f); }

// One title band colour per frame: the kinds' screens tell apart.
const char *const kBands[4] = {"40,72,150,255", "36,120,80,255", "110,60,150,255", "30,110,130,255"};

std::string cell(int z) { return "cell z=" + num(z) + "\n"; }

std::string backdrop(const char *band)
{
    return cell(Z_BACK) + quad(PANEL_X, PANEL_Y, PANEL_W, PANEL_H, "214,222,236,245") +
           quad(PANEL_X, PANEL_Y, PANEL_W, BAND_H, band, -10);
}

std::string rim(int x, int y, int w, int h, const char *colour, int t)
{
    return quad(x, y, w, t, colour) + quad(x, y + h - t, w, t, colour) + quad(x, y, t, h, colour) +
           quad(x + w - t, y, t, h, colour);
}

}  // namespace

std::string textEntryLayoutText()
{
    std::string t = "texture wind\nfont wkm\n";
    // Cells: 0 spare, 1-4 the backdrop's frames, 5 labels, 6 field, 7 keys,
    // 8 cursor boxes, 9 backings, 10 field box, 11 frame, 12-13 spares.
    t += cell(Z_BACK) + quad(-8, -8, 16, 16, "0,0,0,0");
    for (const char *band : kBands)
        t += backdrop(band);
    t += cell(Z_TEXT);
    for (int r = 0; r < SPECIAL_ROWS; r++)
        t += slot(r, SPECIAL_X + 2, KEYS_Y + KEY_H * r, SPECIAL_W - 4, KEY_H, SLOT_Z, flags(LABEL_FLAGS));
    t += cell(Z_TEXT) + slot(11, FIELD_X + FIELD_PAD, FIELD_Y, FIELD_W - 2 * FIELD_PAD, FIELD_H, SLOT_Z, flags(FIELD_FLAGS));
    t += cell(Z_TEXT);
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLUMNS; c++)
            t += slot(FIRST_KEY_SLOT + r * COLUMNS + c, KEYS_X + KEY_W * c, KEYS_Y + KEY_H * r, KEY_W, KEY_H, SLOT_Z,
                      flags(KEY_FLAGS));
    t += cell(Z_TEXT) + box(0, SPECIAL_X, KEYS_Y, SPECIAL_W, KEY_H, CURSOR_Z) +
         box(1, KEYS_X, KEYS_Y, KEY_W, KEY_H, CURSOR_Z);
    // The backings: an opaque body over whatever screen runs the entry, the
    // special column, the grid with a light line between rows.
    t += cell(Z_BODY) + quad(PANEL_X + RIM, PANEL_Y + BAND_H, PANEL_W - 2 * RIM, PANEL_H - BAND_H - RIM, "214,222,236,255", 5) +
         quad(SPECIAL_X, KEYS_Y, SPECIAL_W, KEY_H * SPECIAL_ROWS, "188,200,222,255") +
         quad(KEYS_X, KEYS_Y, KEY_W * COLUMNS, KEY_H * ROWS, "240,244,250,255");
    for (int r = 1; r < ROWS; r++)
        t += quad(KEYS_X, KEYS_Y + KEY_H * r, KEY_W * COLUMNS, 1, "200,208,224,255", -1);
    t += cell(Z_BODY) + quad(FIELD_X, FIELD_Y, FIELD_W, FIELD_H, "255,255,255,255") +
         rim(FIELD_X, FIELD_Y, FIELD_W, FIELD_H, "40,72,150,255", 1) +
         box(2, FIELD_X + FIELD_PAD, FIELD_Y + CARET_DROP, FIELD_W - 2 * FIELD_PAD, FIELD_H);
    t += cell(Z_BODY - 10) + rim(PANEL_X, PANEL_Y, PANEL_W, PANEL_H, "40,72,150,255", RIM);
    t += cell(Z_TEXT) + slot(SPARE_SLOT, -100, 150, 200, 20, SLOT_Z);
    t += cell(Z_BACK) + quad(-8, -8, 16, 16, "0,0,0,0");
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(1, 4);
    for (int a = 2; a <= 10; a++)
        t += "anim tex=0\n" + frames(a + 3, 1);
    return t;
}

std::string textEntryCursorLayoutText()
{
    std::string t = "texture wind\n";
    // Cells 0-1 the rim (special key, grid key), 2-3 the fill.
    t += cell(0) + rim(0, 0, SPECIAL_W, KEY_H, "16,40,96,255", RIM);
    t += cell(0) + rim(0, 0, KEY_W, KEY_H, "16,40,96,255", RIM);
    t += cell(RIM) + quad(RIM, RIM, SPECIAL_W - 2 * RIM, KEY_H - 2 * RIM, "46,140,150,255");
    t += cell(RIM) + quad(RIM, RIM, KEY_W - 2 * RIM, KEY_H - 2 * RIM, "46,140,150,255");
    t += "anim tex=0\n" + frames(0, 2);
    t += "anim tex=0\n" + frames(2, 2);
    return t;
}
