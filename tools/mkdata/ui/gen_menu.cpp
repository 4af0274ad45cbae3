// The in-match menus' layouts and texture packs: placeholder art of our own
// with the animations, boxes and text slots the menus' code indexes.
//   - 0x1015E, the in-match menu layout: animation 0 the command list's
//     panel (three frames: in play, in a sub-menu, network) with box 0 its
//     background, box 1 one row's height, boxes 2-19 the rows and text
//     slots 0 (title), 1 (controller), 2-19 (rows) and 20 (network);
//     animation 1 the cursor bar, 2 a row's bar, 3 the game-speed panel;
//   - 0x1015F and 0x1015D (network), the pause frame of the break menu:
//     animation 0 the header (team names, score, period, flag boxes, scroll
//     bar boxes 6-9), 1 the score by period (four frames), 2 the page
//     heading (six frames), 3 the root list (six rows), 4 its cursor, 5 a
//     scroll bar;
//   - texture pack 34 (the menus: status icons 20115, the box texture
//     20117) and 35 (the break: the frame texture 20116), for every text
//     language.
#include <string>

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/gen_menu_layouts.h"

namespace {

enum : uint32_t {
    LAY_BREAK_NETWORK = 0x15d,
    LAY_MENU = 0x15e,
    LAY_BREAK = 0x15f,
    PACK_MENU = 45,    // shared resource 34
    PACK_BREAK = 48,   // shared resource 35
    TEX_STATUS = 20115,
    TEX_FRAME = 20116,
    TEX_BOX = 20117,
};

// ------------------------------------------------------------ textures

void pixel(std::vector<uint8_t> &p, int w, int x, int y, const uint8_t c[4])
{
    for (int k = 0; k < 4; k++)
        p[size_t(4 * (y * w + x) + k)] = c[k];
}

// Thirteen 15 x 15 cells: conditions 0-4 (coloured arrows as bars), the
// same with an injury dot, and the unavailable and injury marks.
std::vector<uint8_t> statusIcons()
{
    const int w = 128, h = 64;
    std::vector<uint8_t> p(size_t(4 * w * h), 0);
    const int cells[13][2] = {{1, 1},   {17, 1},  {33, 1},  {49, 1},  {65, 1},  {1, 17}, {17, 17},
                              {33, 17}, {49, 17}, {65, 17}, {33, 33}, {17, 33}, {1, 33}};
    const uint8_t colours[5][4] = {
        {64, 200, 64, 255}, {160, 220, 64, 255}, {232, 232, 64, 255}, {240, 160, 48, 255}, {232, 64, 48, 255}};
    const uint8_t red[4] = {220, 32, 32, 255}, white[4] = {255, 255, 255, 255}, grey[4] = {96, 96, 96, 255};
    for (int i = 0; i < 13; i++) {
        int x0 = cells[i][0], y0 = cells[i][1];
        for (int y = 0; y < 15; y++)
            for (int x = 0; x < 15; x++) {
                const uint8_t *c = nullptr;
                if (i < 10) {
                    int level = i % 5;
                    c = (x >= 2 && x <= 12 && y >= 14 - (5 - level) * 2 - 2) ? colours[level] : nullptr;
                    if (i >= 5 && x >= 10 && y <= 4)
                        c = red;
                } else if (i == 10) {
                    c = (x == y || x == 14 - y) ? grey : nullptr;
                } else {
                    bool cross = (x >= 6 && x <= 8) || (y >= 6 && y <= 8);
                    c = cross ? (i == 11 ? red : white) : nullptr;
                }
                if (c)
                    pixel(p, w, x0 + x, y0 + y, c);
            }
    }
    return p;
}

std::vector<uint8_t> gradient(int w, int h, const uint8_t a[4], const uint8_t b[4])
{
    std::vector<uint8_t> p(size_t(4 * w * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int k = 0; k < 4; k++)
                p[size_t(4 * (y * w + x) + k)] = uint8_t(a[k] + (b[k] - a[k]) * y / (h - 1));
    return p;
}

bool pack(const std::vector<TexPackItem> &items, std::vector<uint8_t> *out) { return texPackBuild(items, true, out); }

bool genMenuTextures(MkOut &out)
{
    TexPackItem icons{"mflicons", {}}, boxTex{"mflbox", {}}, frame{"mflframe", {}};
    const uint8_t white[4] = {255, 255, 255, 255}, soft[4] = {180, 200, 240, 255};
    const uint8_t navy[4] = {24, 40, 96, 255}, blue[4] = {60, 100, 200, 255};
    std::vector<uint8_t> menuPack, breakPack;
    if (!texImage32(TEX_STATUS, 128, 64, statusIcons(), &icons.image) ||
        !texImage32(TEX_BOX, 64, 64, gradient(64, 64, white, soft), &boxTex.image) ||
        !texImage32(TEX_FRAME, 64, 64, gradient(64, 64, navy, blue), &frame.image) ||
        !pack({icons, boxTex}, &menuPack) || !pack({frame}, &breakPack)) {
        mkError("in-match menu texture packs");
        return false;
    }
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"}) {
        mkAddEntry(out, archive, PACK_MENU, MkBlock{menuPack, {}, MK_PACK_ZLIB});
        mkAddEntry(out, archive, PACK_BREAK, MkBlock{breakPack, {}, MK_PACK_ZLIB});
    }
    return true;
}

bool add(MkOut &out, uint32_t index, const std::string &text)
{
    std::vector<uint8_t> bytes;
    std::string err;
    if (!layCompile(text, &bytes, &err)) {
        mkError("in-match menu layout 0x%x: %s", index, err.c_str());
        return false;
    }
    mkAddEntry(out, "0_TEXT.AFS", index, MkBlock{bytes, {}, MK_PACK_ZLIB});
    return true;
}

bool genMenu(MkOut &out)
{
    std::string breakText = mkBreakLayoutText();
    return add(out, LAY_MENU, mkMenuLayoutText()) && add(out, LAY_BREAK, breakText) &&
           add(out, LAY_BREAK_NETWORK, breakText) && genMenuTextures(out);
}

}  // namespace

MKDATA_STEP("in-match menu layouts and textures", genMenu);
