// The layouts of the graphics options, the device set-up's two pages and
// the button configuration: placeholder art of our own (tinted quads of
// the shared frame texture) with the boxes and text slots the screens
// address.  Panels lie at 2800, bars in front of them, texts in front of
// the bars and the mouse pointer in front of everything.
#include "tools/mkdata/ui/gen_ctrl_opt_layouts.h"

#include "tools/mkdata/ui/gen_layout_parts.h"

namespace {

using layparts::box;
using layparts::frames;
using layparts::num;
using layparts::quad;
using layparts::slot;

enum {
    Z_PANEL = 2800,
    Z_BAR = 2750,
    Z_PULSE = 2700,
    Z_POINTER = 200,
    TEXT_Z = -200,
};
const char kPanel[] = "200,212,232,240";
const char kBar[] = "48,96,176,255";
const char kPulse[] = "255,255,255,255";
const char kHighlight[] = "255,208,64,255";
const char kMapped[] = "120,200,140,255";

std::string msg(uint32_t id) { return " msg=" + num(int(id)); }
std::string cell(int z) { return "cell z=" + num(z) + "\n"; }

// An outline of a rectangle, 2 pixels wide.
std::string outline(int x, int y, int w, int h, const char *colour)
{
    return quad(x - 2, y - 2, w + 4, 2, colour) + quad(x - 2, y + h, w + 4, 2, colour) + quad(x - 2, y, 2, h, colour) +
           quad(x + w, y, 2, h, colour);
}

// The mouse pointer: its tip at the sprite's place.
std::string pointer()
{
    return cell(Z_POINTER) + quad(0, 0, 3, 14, "0,0,0,255") + quad(0, 0, 10, 3, "0,0,0,255") +
           quad(1, 1, 2, 12, "255,255,255,255", -1) + quad(1, 1, 8, 2, "255,255,255,255", -1) +
           quad(3, 3, 2, 2, "255,255,255,255", -1) + quad(5, 5, 2, 2, "255,255,255,255", -1) +
           quad(7, 7, 2, 2, "255,255,255,255", -1);
}

// ---------------------------------------------------------------------------
// Graphics options: five rows 36 apart; labels on the left, values on
// the right with their arrows.

enum { G_ROWS = 5, G_TOP = -100, G_ROW_H = 36, G_LABEL_X = -210, G_VALUE_X = 20 };

int gRow(int r) { return G_TOP + G_ROW_H * r; }

std::string graphicsText()
{
    std::string t = "texture wind\nfont wkm\n";
    // 0: the list with the labels (the confirm row's text of its own).
    t += cell(Z_PANEL) + quad(-230, G_TOP - 16, 460, G_ROW_H * G_ROWS + 24, kPanel);
    t += slot(0, G_LABEL_X, gRow(0), 200, 20, TEXT_Z, msg(0x6c0019));
    for (int r = 1; r < G_ROWS; r++)
        t += slot(r, G_LABEL_X, gRow(r), 200, 20, TEXT_Z);
    // 1: the value column and the arrows' places (left r - 1, right r + 3).
    t += cell(Z_PANEL);
    for (int r = 1; r < G_ROWS; r++) {
        t += slot(4 + r, G_VALUE_X + 14, gRow(r), 160, 20, TEXT_Z);
        t += box(r - 1, G_VALUE_X, gRow(r) + 10, 1, 1, -300) + box(r + 3, G_VALUE_X + 190, gRow(r) + 10, 1, 1, -300);
    }
    // 2 and 3: the cursor bar and its pulsing edge on each row.
    int bar = 2;
    for (int r = 0; r < G_ROWS; r++)
        t += cell(Z_BAR) + quad(-224, gRow(r) - 6, 448, 32, kBar);
    int pulse = bar + G_ROWS;
    for (int r = 0; r < G_ROWS; r++)
        t += cell(Z_PULSE) + quad(-224, gRow(r) - 6, 6, 32, kPulse);
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(1, 1);
    t += "anim tex=0\n" + frames(bar, G_ROWS);
    t += "anim tex=0\n" + frames(pulse, G_ROWS);
    return t;
}

// ---------------------------------------------------------------------------
// Device page: a row per port with its label, arrows, device name and a
// configure button; OK and configure below.

enum { D_PORTS = 8, D_TOP = -150, D_ROW_H = 34 };

int dRow(int k) { return D_TOP + D_ROW_H * k; }

struct Rect {
    int x, y, w, h;
};

// The rectangles of device-page boxes 16-49.
Rect deviceBox(int b)
{
    if (b < 24)
        return {-240, dRow(b - 16), 480, D_ROW_H - 4};
    if (b < 32)
        return {-144, dRow(b - 24) + 2, 18, D_ROW_H - 8};
    if (b < 40)
        return {104, dRow(b - 32) + 2, 18, D_ROW_H - 8};
    if (b < 48)
        return {132, dRow(b - 40) + 2, 102, D_ROW_H - 8};
    return b == 48 ? Rect{-110, dRow(D_PORTS) + 8, 100, 26} : Rect{10, dRow(D_PORTS) + 8, 100, 26};
}

std::string devicePageText()
{
    std::string t = "texture wind\nfont wkm\n";
    t += cell(Z_PANEL) + quad(-246, D_TOP - 8, 492, D_ROW_H * D_PORTS + 50, kPanel);
    for (int k = 0; k < D_PORTS; k++) {
        int y = dRow(k) + 6;
        t += slot(k, -234, y, 86, 18, TEXT_Z, msg(0x3860006 + uint32_t(k)));
        t += slot(8 + k, -120, y, 220, 18, TEXT_Z);
        t += quad(132, dRow(k) + 2, 102, D_ROW_H - 8, "120,150,200,255", -20);
        t += slot(16 + k, 136, y, 94, 18, TEXT_Z, msg(0x386000e));
    }
    for (int b : {48, 49}) {
        Rect r = deviceBox(b);
        t += quad(r.x, r.y, r.w, r.h, "120,150,200,255", -20);
        t += slot(b == 48 ? 24 : 25, r.x + 6, r.y + 4, r.w - 12, 18, TEXT_Z, msg(b == 48 ? 0x386000f : 0x386000e));
    }
    for (int b = 16; b <= 49; b++) {
        Rect r = deviceBox(b);
        t += box(b, r.x, r.y, r.w, r.h);
    }
    int bar = 1;
    for (int k = 0; k < D_PORTS; k++)
        t += cell(Z_BAR) + quad(-240, dRow(k), 480, D_ROW_H - 4, kBar);
    int pulse = bar + D_PORTS;
    for (int k = 0; k < D_PORTS; k++)
        t += cell(Z_PULSE) + quad(-240, dRow(k), 6, D_ROW_H - 4, kPulse);
    int highlight = pulse + D_PORTS;
    for (int b = 16; b <= 49; b++) {
        Rect r = deviceBox(b);
        t += cell(Z_PULSE - 50) + outline(r.x, r.y, r.w, r.h, kHighlight);
    }
    int ptr = highlight + 34;
    t += pointer();
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(bar, D_PORTS);
    t += "anim tex=0\n" + frames(pulse, D_PORTS);
    t += "anim tex=0\n" + frames(highlight, 34);
    t += "anim tex=0\n" + frames(ptr, 1);
    return t;
}

// ---------------------------------------------------------------------------
// Button page: the pad picture's 24 buttons on the left, the 24 function
// slots in two columns on the right, OK, defaults and cancel below.

enum { FUNCTIONS = 24 };
const int kPictureBox[FUNCTIONS] = {12, 13, 10, 11, 21, 20, 19, 18, 23, 0, 22, 1,
                                    2,  3,  4,  5,  17, 15, 14, 16, 6,  8, 9,  7};
// Picture slots whose label the screen writes.
bool labelled(int b) { return (b >= 7 && b <= 10) || (b >= 15 && b <= 22); }

int functionOf(int pictureBox)
{
    for (int f = 0; f < FUNCTIONS; f++)
        if (kPictureBox[f] == pictureBox)
            return f;
    return 0;
}

Rect pictureBox(int b) { return {-240 + 56 * (b % 4), -146 + 34 * (b / 4), 52, 28}; }
Rect slotBox(int f) { return {-10 + 126 * (f / 12), -150 + 24 * (f % 12), 122, 22}; }
Rect buttonBox(int i) { return {-240 + 76 * i, 80, 70, 26}; }

std::string buttonPageText()
{
    std::string t = "texture wind\nfont wkm\n";
    t += cell(Z_PANEL) + quad(-246, -180, 492, 362, kPanel);
    t += slot(51, -236, -176, 300, 20, TEXT_Z);
    for (int b = 0; b < FUNCTIONS; b++) {
        Rect r = pictureBox(b);
        t += quad(r.x, r.y, r.w, r.h, "150,170,210,255", -20) + box(b, r.x, r.y, r.w, r.h);
        t += slot(b, r.x + 2, r.y + 6, r.w - 4, 16, TEXT_Z, labelled(b) ? "" : msg(0x3860020 + uint32_t(functionOf(b))));
    }
    for (int f = 0; f < FUNCTIONS; f++) {
        Rect r = slotBox(f);
        int pb = kPictureBox[f];
        t += box(26 + pb, r.x, r.y, r.w, r.h);
        t += slot(52 + f, r.x + 2, r.y + 2, 64, 18, TEXT_Z, msg(0x3860020 + uint32_t(f)));
        t += quad(r.x + 66, r.y + 1, 54, r.h - 2, "235,240,250,255", -20);
        t += slot(26 + pb, r.x + 68, r.y + 2, 50, 18, TEXT_Z);
    }
    const int ids[3] = {24, 25, 50};
    const uint32_t texts[3] = {0x386000f, 0x3860010, 0x3860011};
    for (int i = 0; i < 3; i++) {
        Rect r = buttonBox(i);
        t += quad(r.x, r.y, r.w, r.h, "120,150,200,255", -20) + box(ids[i], r.x, r.y, r.w, r.h);
        t += slot(ids[i], r.x + 6, r.y + 4, r.w - 12, 18, TEXT_Z, msg(texts[i]));
    }
    // 1: the hovered picture button, 2: the hovered slot, by picture box.
    int hoverPicture = 1;
    for (int b = 0; b < FUNCTIONS; b++) {
        Rect r = pictureBox(b);
        t += cell(Z_PULSE) + outline(r.x, r.y, r.w, r.h, kHighlight);
    }
    int hoverSlot = hoverPicture + FUNCTIONS;
    for (int b = 0; b < FUNCTIONS; b++) {
        Rect r = slotBox(functionOf(b));
        t += cell(Z_PULSE) + outline(r.x, r.y, r.w, r.h, kPulse);
    }
    int buttons = hoverSlot + FUNCTIONS;
    for (int i = 0; i < 3; i++) {
        Rect r = buttonBox(i);
        t += cell(Z_PULSE) + outline(r.x, r.y, r.w, r.h, kHighlight);
    }
    int ptr = buttons + 3;
    t += pointer();
    // 5: frame f marks function f as mapped, on its picture button and
    // on its slot's name.
    int marks = ptr + 1;
    for (int f = 0; f < FUNCTIONS; f++) {
        Rect p = pictureBox(kPictureBox[f]), r = slotBox(f);
        t += cell(Z_BAR) + quad(p.x, p.y, p.w, p.h, kMapped) + quad(r.x, r.y, 64, r.h, kMapped);
    }
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(hoverPicture, FUNCTIONS);
    t += "anim tex=0\n" + frames(hoverSlot, FUNCTIONS);
    t += "anim tex=0\n" + frames(buttons, 3);
    t += "anim tex=0\n" + frames(ptr, 1);
    t += "anim tex=0\n" + frames(marks, FUNCTIONS);
    return t;
}

// ---------------------------------------------------------------------------
// Button configuration: the two top entries, the button list with each
// button's function, the controller picture and the settings rows.

enum { B_LIST_TOP = -118, B_LIST_H = 24, B_ROWS_TOP = 76, B_ROW_H = 20, SETTING_ROWS = 7, ROWS_SHOWN = 4 };
// The settings rows' width, and the scroll bar's box beside them (box 2
// of the panel, as tall as the four rows shown).
enum { B_ROWS_W = 192, B_SCROLL_BOX = 2, B_SCROLL_X = 232, B_SCROLL_W = 10 };

int bList(int j) { return B_LIST_TOP + B_LIST_H * j; }
int bRow(int r) { return B_ROWS_TOP + B_ROW_H * r; }
Rect topEntry(int e) { return e == 0 ? Rect{-236, -152, 110, 24} : Rect{-116, -152, 150, 24}; }

// The controller picture for a control type (0-4) and the stick choice.
std::string picture(int type, int stick)
{
    std::string t = cell(Z_PANEL - 20) + quad(40, -118, 200, 110, "90,100,130,255");
    t += quad(54, -102, 40, 40, "60,64,80,255", -5) + quad(186, -102, 40, 40, "60,64,80,255", -5);
    t += quad(54 + (stick ? 14 : 0), -82 + (stick ? 0 : -14), 12, 12, "255,255,255,255", -10);
    for (int i = 0; i < 5; i++)
        t += quad(90 + 20 * i, -42, 14, 14, i == type ? "255,208,64,255" : "160,160,180,255", -10);
    return t;
}

std::string buttonConfigText()
{
    std::string t = "texture wind\nfont wkm\n";
    // 0: the panel.
    t += cell(Z_PANEL) + quad(-246, -182, 492, 340, kPanel);
    Rect done = topEntry(0), reset = topEntry(1);
    t += slot(0, done.x + 6, done.y + 3, done.w - 12, 18, TEXT_Z, msg(0x6c0019));
    t += slot(1, reset.x + 6, reset.y + 3, reset.w - 12, 18, TEXT_Z, msg(0x5000d));
    t += slot(11, -236, -178, 260, 20, TEXT_Z) + slot(21, 40, -178, 200, 20, TEXT_Z);
    t += slot(22, 80, -150, 120, 20, TEXT_Z);
    t += box(0, 62, -140, 1, 1, -300) + box(1, 214, -140, 1, 1, -300);
    t += box(B_SCROLL_BOX, B_SCROLL_X, bRow(0) - 1, B_SCROLL_W, B_ROW_H * ROWS_SHOWN, -100);
    for (int j = 0; j < 8; j++) {
        t += quad(-236, bList(j), 60, B_LIST_H - 4, "150,170,210,255", -20);
        t += slot(40 + j, -232, bList(j) + 1, 52, 18, TEXT_Z) + slot(25 + j, -168, bList(j) + 1, 190, 18, TEXT_Z);
    }
    // 1: the controller picture, frame type + 2 x stick.
    int pic = 1;
    for (int stick = 0; stick < 2; stick++)
        for (int type = 0; type < 5; type++)
            t += picture(type, stick);
    int topCursor = pic + 10;
    for (int e = 0; e < 2; e++) {
        Rect r = topEntry(e);
        t += cell(Z_BAR) + quad(r.x, r.y, r.w, r.h, kBar);
    }
    int listCursor = topCursor + 2;
    for (int j = 0; j < 8; j++)
        t += cell(Z_BAR) + quad(-240, bList(j) - 2, 268, B_LIST_H, kBar);
    // 4: the settings rows (4 and 5 stay empty).
    int rows = listCursor + 8;
    t += cell(Z_PANEL - 10);
    const uint32_t labels[SETTING_ROWS] = {0x50001, 0x50002, 0x50003, 0x50004, 0, 0, 0x50005};
    for (int r = 0; r < SETTING_ROWS; r++) {
        if (!labels[r])
            continue;
        t += slot(r, 40, bRow(r) + 1, 110, 18, TEXT_Z, msg(labels[r]));
        if (r != 3)
            t += slot(7 + r, 150, bRow(r) + 1, B_ROWS_W - 118, 18, TEXT_Z);
    }
    int rowCursor = rows + 1;
    for (int r = 0; r < SETTING_ROWS; r++)
        t += cell(Z_BAR) + quad(36, bRow(r) - 1, B_ROWS_W, B_ROW_H, kBar);
    int pick = rowCursor + SETTING_ROWS;
    for (int j = 0; j < 8; j++)
        t += cell(Z_PULSE) + outline(-240, bList(j) - 2, 268, B_LIST_H, kHighlight);
    int pulse = pick + 8;
    for (int e = 0; e < 2; e++) {
        Rect r = topEntry(e);
        t += cell(Z_PULSE) + quad(r.x, r.y, 5, r.h, kPulse);
    }
    for (int j = 0; j < 8; j++)
        t += cell(Z_PULSE) + quad(-240, bList(j) - 2, 5, B_LIST_H, kPulse);
    for (int r = 0; r < SETTING_ROWS; r++)
        t += cell(Z_PULSE) + quad(36, bRow(r) - 1, 5, B_ROW_H, kPulse);
    t += "anim tex=0\n" + frames(0, 1);
    t += "anim tex=0\n" + frames(pic, 10);
    t += "anim tex=0\n" + frames(topCursor, 2);
    t += "anim tex=0\n" + frames(listCursor, 8);
    t += "anim tex=0\n" + frames(rows, 1);
    t += "anim tex=0\n" + frames(rowCursor, SETTING_ROWS);
    t += "anim tex=0\n" + frames(pick, 8);
    t += "anim tex=0\n" + frames(pulse, 2 + 8 + SETTING_ROWS);
    return t;
}

}  // namespace

std::string optGraphicsLayoutText() { return graphicsText(); }
std::string optDevicePageLayoutText() { return devicePageText(); }
std::string optButtonPageLayoutText() { return buttonPageText(); }
std::string optButtonConfigLayoutText() { return buttonConfigText(); }
