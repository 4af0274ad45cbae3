// The screen kit's layouts: placeholder art of our own (plain quads cut from
// the fill of the shared frame texture) with the animations, boxes and text
// slots the kit's code indexes.  Each layout is written as layout text and
// compiled like the files under data/ui/.
#include <cstdlib>
#include <string>

#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/list_menu_layout.h"
#include "tools/mkdata/mkdata.h"

namespace {

// 0_TEXT.AFS indexes of the kit's layouts (file id = 0x10000 | index).
enum : uint32_t {
    LAY_CORNERS = 20,
    LAY_ICONS = 21,
    LAY_TICKER = 22,
    LAY_HEADER = 23,
    LAY_LOADING = 24,
    LAY_LIST_MENU = 29,
    LAY_STATUS = 491,   // 66027
};

// A quad of the frame texture's style-0 fill, tinted.
std::string quad(int x, int y, int w, int h, const char *colour)
{
    return "  part tex=0 rect=" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
           std::to_string(h) + " uv=0.09,0.09,0.14,0.14 colour=" + colour + "\n";
}

const char kArrowColour[] = "255,208,64,255";

std::string frames(int cell, int count, int dur = 1)
{
    std::string t;
    for (int f = 0; f < count; f++)
        t += "  frame cell=" + std::to_string(cell) + " dur=" + std::to_string(dur) + "\n";
    return t;
}

// Icons: animations 0-3, the arrows left, right, up and down (callers put
// 0 and 1 beside a value that left and right change, 2 and 3 at a list's
// top and bottom), each a 12 x 12 triangle about the icon's point, drawn
// as one-unit strips.
std::string arrowCell(int direction)
{
    const int half = 6;
    std::string t = "cell\n";
    for (int k = 0; k < 2 * half; k++) {
        int off = std::abs(2 * k + 1 - 2 * half);   // twice the strip's distance from the middle
        int len = 2 * half - off;
        int at = k - half;
        switch (direction) {
        case 0: t += quad(-half + off, at, len, 1, kArrowColour); break;
        case 1: t += quad(-half, at, len, 1, kArrowColour); break;
        case 2: t += quad(at, -half + off, 1, len, kArrowColour); break;
        default: t += quad(at, -half, 1, len, kArrowColour); break;
        }
    }
    return t;
}

std::string iconsText()
{
    std::string t = "texture wind\n";
    for (int d = 0; d < 4; d++)
        t += arrowCell(d);
    for (int a = 0; a < 4; a++)
        t += "anim tex=0\n" + frames(a, 8, 4);
    return t;
}

// Screen header: 12 animations; the band (0) carries box 0 where the icon
// and markers sit; the title holder (9) carries text slot 0; the looping
// decoration (8) has 184 frames.
std::string headerText()
{
    std::string t = "texture wind\nfont wkm\n";
    t += "cell\n" + quad(-256, -224, 512, 40, "32,64,128,224") + "  box id=0 rect=-240,-216,24,24 z=0\n";
    t += "cell\n" + quad(0, 0, 24, 24, "255,255,255,255");
    t += "cell\n" + quad(-200, -214, 300, 20, "0,0,0,0") +
         "  slot id=0 font=0 rect=-200,-214,300,20 flags=0 colour=0 msg=0\n";
    t += "cell\n" + quad(-256, -186, 512, 2, "255,255,255,160");
    t += "anim once tex=0\n" + frames(0, 6);
    for (int a = 1; a <= 7; a++)
        t += "anim tex=0\n" + frames(1, 7);
    t += "anim tex=0\n" + frames(3, 184);
    t += "anim tex=0\n" + frames(2, 1);
    t += "anim tex=0\n" + frames(3, 8, 2);
    t += "anim tex=0\n" + frames(3, 8);
    return t;
}

// Loading display: 0 the backdrop (frame 0 plain, 1 over a picture), 1 a
// turning marker, 2 the text holder whose slot 0 names "Loading...".
std::string loadingText()
{
    std::string t = "texture wind\nfont wkm\n";
    t += "cell\n" + quad(120, 170, 120, 32, "0,0,0,160");
    t += "cell\n" + quad(120, 170, 120, 32, "0,0,0,96");
    for (int k = 0; k < 4; k++)
        t += "cell\n" + quad(128 + 4 * k, 180, 8, 8, "255,255,255,255");
    t += "cell\n  slot id=0 font=0 rect=150,176,90,16 flags=0 colour=0 msg=0x10006\n";
    t += "anim tex=0\n  frame cell=0 dur=1\n  frame cell=1 dur=1\n";
    t += "anim tex=0\n  frame cell=2 dur=6\n  frame cell=3 dur=6\n  frame cell=4 dur=6\n  frame cell=5 dur=6\n";
    t += "anim tex=0\n  frame cell=6 dur=1\n";
    return t;
}

// Corner frames: animations 0-3, the top-left, top-right, bottom-left and
// bottom-right corner marks, each drawn inwards from its point.
std::string cornersText()
{
    std::string t = "texture wind\n";
    const int sx[4] = {0, -8, 0, -8}, sy[4] = {0, 0, -8, -8};
    for (int c = 0; c < 4; c++)
        t += "cell\n" + quad(sx[c], sy[c], 8, 2, "255,255,255,255") + quad(sx[c], sy[c], 2, 8, "255,255,255,255");
    for (int a = 0; a < 4; a++)
        t += "anim tex=0\n" + frames(a, 1);
    return t;
}

// Ticker band: one animation, a band across the screen under the line.
std::string tickerText()
{
    return "texture wind\ncell\n" + quad(-256, 158, 512, 22, "0,0,0,176") + "anim tex=0\n" + frames(0, 1);
}

// Status panel: 0 and 1 the two lines (text slots 0 and 1; frame 1 marks an
// alert), 2 the counter (text slot 2), 3 the clock (text slot 3), 5 the
// places: boxes 0-2 and 3-5 for the lines, 6-13 for the counter.
std::string statusText()
{
    std::string t = "texture wind\nfont wkm\n";
    t += "cell\n  slot id=0 font=0 rect=0,0,200,16\n";
    t += "cell\n" + quad(-4, -2, 208, 20, "160,32,32,200") + "  slot id=0 font=0 rect=0,0,200,16\n";
    t += "cell\n  slot id=1 font=0 rect=0,0,200,16\n";
    t += "cell\n" + quad(-4, -2, 208, 20, "160,32,32,200") + "  slot id=1 font=0 rect=0,0,200,16\n";
    t += "cell\n" + quad(-4, -2, 48, 20, "0,0,0,160") + "  slot id=2 font=0 rect=0,0,40,16\n";
    t += "cell\n  slot id=3 font=0 rect=0,0,60,16\n";
    t += "cell\n";
    for (int b = 0; b < 6; b++)
        t += "  box id=" + std::to_string(b) + " rect=" + std::to_string(b < 3 ? -240 : 40) + "," +
             std::to_string(-200 + 24 * (b % 3)) + ",200,16 z=20\n";
    for (int b = 6; b < 14; b++)
        t += "  box id=" + std::to_string(b) + " rect=" + std::to_string(-240 + 60 * (b - 6)) + ",180,40,16 z=20\n";
    t += "anim tex=0\n  frame cell=0 dur=1\n  frame cell=1 dur=1\n";
    t += "anim tex=0\n  frame cell=2 dur=1\n  frame cell=3 dur=1\n";
    t += "anim tex=0\n  frame cell=4 dur=1\n";
    t += "anim tex=0\n  frame cell=5 dur=1\n";
    t += "anim tex=0\n  frame cell=6 dur=1\n";
    t += "anim tex=0\n  frame cell=6 dur=1\n";
    return t;
}

bool addLayout(MkOut &out, uint32_t index, const char *what, const std::string &text)
{
    std::vector<uint8_t> bytes;
    std::string err;
    if (!layCompile(text, &bytes, &err)) {
        mkError("screen kit layout %s: %s", what, err.c_str());
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", index, MkBlock{bytes, {}, MK_PACK_ZLIB});
    return true;
}

bool genScreenKit(MkOut &out)
{
    return addLayout(out, LAY_CORNERS, "corners", cornersText()) && addLayout(out, LAY_ICONS, "icons", iconsText()) &&
           addLayout(out, LAY_TICKER, "ticker", tickerText()) && addLayout(out, LAY_STATUS, "status", statusText()) &&
           addLayout(out, LAY_HEADER, "header", headerText()) &&
           addLayout(out, LAY_LOADING, "loading", loadingText()) &&
           addLayout(out, LAY_LIST_MENU, "list menu", listMenuLayoutText());
}

}  // namespace

MKDATA_STEP("screen kit layouts", genScreenKit);
