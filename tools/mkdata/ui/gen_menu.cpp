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
//   - texture pack 35 (the break: the frame texture 20116 and the
//     information pages' image 20198) for every text
//     language, and the box texture 20117 that the HUD's pack 34 carries
//     (gen_hud_art.cpp draws that pack's status icons 20115 in game_00).
#include <string>

#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_info_layouts.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/gen_menu_layouts.h"
#include "tools/mkdata/ui/hud_art.h"

namespace {

enum : uint32_t {
    LAY_BREAK_NETWORK = 0x15d,
    LAY_MENU = 0x15e,
    LAY_BREAK = 0x15f,
    PACK_BREAK = 48,   // shared resource 35
    TEX_FRAME = 20116,
};

// ------------------------------------------------------------ textures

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
    // Pack 34's status icons (20115) and box (20117) are written with the
    // HUD's textures (gen_hud_art.cpp): one pack, one writer.
    TexPackItem frame{"mflframe", {}}, info{"mflinfo", {}};
    const uint8_t navy[4] = {24, 40, 96, 255}, blue[4] = {60, 100, 200, 255};
    std::vector<uint8_t> breakPack;
    if (!texImage32(TEX_FRAME, 64, 64, gradient(64, 64, navy, blue), &frame.image) ||
        !texImage32(MK_INFO_IMAGE, MK_INFO_IMAGE_SIZE, MK_INFO_IMAGE_SIZE, mkInfoImagePixels(), &info.image) ||
        !pack({frame, info}, &breakPack)) {
        mkError("in-match menu texture packs");
        return false;
    }
    for (const char *archive : {"E_TEXT.AFS", "S_TEXT.AFS"})
        mkAddEntry(out, archive, PACK_BREAK, MkBlock{breakPack, {}, MK_PACK_ZLIB});
    return true;
}

}  // namespace

// The menus' box texture (20117): a white to pale blue gradient.
std::vector<uint8_t> menuArtBox()
{
    const uint8_t white[4] = {255, 255, 255, 255}, soft[4] = {180, 200, 240, 255};
    return gradient(MENU_ART_BOX_SIZE, MENU_ART_BOX_SIZE, white, soft);
}

namespace {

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
