// The in-match HUD's textures (see hud_art.h), drawn by code, and the
// language texture pack 34 that carries them in every text language.
#include "tools/mkdata/ui/hud_art.h"

#include <cstdio>

#include "tools/mkdata/art/art_canvas.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

// Language texture pack 34 sits at index 45 of each text language archive.
enum : uint32_t { PACK_INDEX = 45 };

const ArtRgba kWhite = {255, 255, 255, 255};
const ArtRgba kBlack = {0, 0, 0, 255};
const ArtRgba kYellow = {250, 214, 40, 255};
const ArtRgba kRed = {214, 40, 40, 255};
const ArtRgba kGreen = {40, 118, 52, 230};
const ArtRgba kGreenLine = {220, 240, 220, 255};
const ArtRgba kPlate = {14, 22, 48, 230};

void outlinedDisc(ArtCanvas &c, float cx, float cy, float r)
{
    c.disc(cx, cy, r, kBlack);
    c.disc(cx, cy, r - 1.0f, kWhite);
}

// A 14 x 15 arrow cell: dir 0 down, 1 up, 2 right, 3 left.
void arrow(ArtCanvas &c, int32_t u, int32_t v, int32_t dir)
{
    for (int32_t k = 0; k < 7; k++) {
        int32_t span = 13 - 2 * k;
        switch (dir) {
        case 0: c.fill(u + k, v + 4 + k, span, 1, kWhite); break;
        case 1: c.fill(u + k, v + 10 - k, span, 1, kWhite); break;
        case 2: c.fill(u + 3 + k, v + 1 + k, 1, span, kWhite); break;
        default: c.fill(u + 10 - k, v + 1 + k, 1, span, kWhite); break;
        }
    }
}

// Four team-order icons (attack, hold, press, offside trap) in a cell.
void orderIcon(ArtCanvas &c, int32_t u, int32_t v, int32_t w, int32_t h, int32_t kind)
{
    c.fill(u, v, w, h, kPlate);
    int32_t cx = u + w / 2, cy = v + h / 2;
    switch (kind) {
    case 0: arrow(c, cx - 7, cy - 7, 1); break;
    case 1: c.fill(cx - 5, cy - 5, 10, 10, kWhite); break;
    case 2: c.disc(float(cx), float(cy), 5.0f, kYellow); break;
    default:
        c.fill(cx - 6, cy - 1, 12, 2, kWhite);
        c.fill(cx - 6, cy - 5, 2, 10, kWhite);
        break;
    }
}

// The menus' 15 x 15 status icons: plain discs and squares in turn, the
// last two the injury marks (a white cross on green, then on red).
void menuIcons(ArtCanvas &c)
{
    static const int16_t cells[13][2] = {{1, 1},   {17, 1},  {33, 1},  {49, 1},  {65, 1},  {1, 17}, {17, 17},
                                         {33, 17}, {49, 17}, {65, 17}, {33, 33}, {17, 33}, {1, 33}};
    for (int32_t i = 0; i < 11; i++) {
        const ArtRgba col = {uint8_t(60 + 17 * i), uint8_t(200 - 12 * i), uint8_t(90 + 13 * i), 255};
        if (i & 1)
            c.fill(cells[i][0] + 2, cells[i][1] + 2, 11, 11, col);
        else
            c.disc(float(cells[i][0]) + 7.5f, float(cells[i][1]) + 7.5f, 6.0f, col);
    }
    for (int32_t k = 0; k < 2; k++) {
        int32_t u = cells[11 + k][0], v = cells[11 + k][1];
        c.fill(u, v, 15, 15, k ? kRed : ArtRgba{40, 150, 60, 255});
        c.fill(u + 6, v + 2, 3, 11, kWhite);
        c.fill(u + 2, v + 6, 11, 3, kWhite);
    }
}

}  // namespace

std::vector<uint8_t> hudArtGame00()
{
    ArtCanvas c(HUD_ART_GAME00_SIZE, HUD_ART_GAME00_SIZE);
    menuIcons(c);
    // Card marks: a yellow card (76, 33) and a red card (65, 33), 10 x 15.
    c.fill(77, 34, 8, 13, kYellow);
    c.fill(66, 34, 8, 13, kRed);
    // Status icons: set 0 (17 x 18) and set 1 (21 x 18), four each.
    for (int32_t k = 0; k < 4; k++) {
        orderIcon(c, 89, 33 + 18 * k, 17, 18, k);
        orderIcon(c, 107, 33 + 18 * ((k + 3) % 4), 21, 18, k);
    }
    // Level bars 0-4: 28 x 5 with level + 1 of five segments lit.
    for (int32_t l = 0; l < 5; l++)
        for (int32_t s = 0; s < 5; s++)
            c.fill(2 + 6 * s, 66 + 7 * l, 4, 5, s <= l ? ArtRgba{80, 220, 100, 255} : ArtRgba{40, 50, 60, 200});
    // The ball (16 x 16), a player's dot and a controller's ring (8 x 8),
    // the arrows (14 x 15) and training's extra dot.
    outlinedDisc(c, 9.0f, 109.0f, 7.5f);
    c.disc(22.0f, 105.0f, 3.5f, kWhite);
    c.ring(22.0f, 114.0f, 2.0f, 4.0f, kWhite);
    arrow(c, 27, 103, 0);
    arrow(c, 41, 103, 1);
    arrow(c, 55, 103, 2);
    arrow(c, 69, 103, 3);
    c.fill(85, 111, 6, 6, kWhite);
    // The gauge: 85 x 5, dark red to yellow.
    for (int32_t x = 0; x < 85; x++)
        c.fill(1 + x, 122, 1, 5, ArtRgba{uint8_t(160 + x * 95 / 85), uint8_t(40 + x * 170 / 85), 30, 255});
    return c.px;
}

namespace {

// A half pitch seen from above: the halfway line along the cell's bottom.
void radarHalf(ArtCanvas &c, int32_t u, int32_t v, int32_t w, int32_t h, bool upright)
{
    c.fill(u, v, w, h, kGreen);
    c.fill(u, v, w, 1, kGreenLine);
    c.fill(u, v, 1, h, kGreenLine);
    c.fill(u + w - 1, v, 1, h, kGreenLine);
    if (upright) {
        c.fill(u, v + h - 1, w, 1, kGreenLine);
        c.fill(u + w / 2 - 14, v, 28, 10, ArtRgba{60, 140, 70, 230});
    } else {
        c.fill(u + w / 2, v, 1, h, kGreenLine);
        c.fill(u, v + h / 2 - 10, 10, 20, ArtRgba{60, 140, 70, 230});
        c.fill(u + w - 10, v + h / 2 - 10, 10, 20, ArtRgba{60, 140, 70, 230});
    }
}

struct NoticeWords {
    const char *five[5];
    const char *minutes;
};
const NoticeWords kWords[2] = {
    {{"ADVANTAGE", "PLAY ON", "PLAYER DOWN", "DIRECT FREE KICK", "INDIRECT FREE KICK"}, "MIN"},
    {{"VENTAJA", "SIGA", "JUGADOR LESIONADO", "TIRO LIBRE DIRECTO", "TIRO LIBRE INDIRECTO"}, "MIN"},
};

void word(ArtCanvas &c, const HudArtCell &cell, const char *s)
{
    artTextCentred(c, s, cell.u + cell.w / 2 + 1, cell.v + 2, 2, kBlack);
    artTextCentred(c, s, cell.u + cell.w / 2, cell.v + 1, 2, kWhite);
}

}  // namespace

std::vector<uint8_t> hudArtGame01(HudArtLanguage language)
{
    ArtCanvas c(HUD_ART_GAME01_SIZE, HUD_ART_GAME01_SIZE);
    radarHalf(c, 132, 1, 123, 46, false);
    radarHalf(c, 160, 49, 95, 67, true);
    // Shoot-out marks, 15 x 18: a scored kick (52, 76) and a missed one (52, 94).
    c.disc(59.5f, 85.0f, 6.5f, ArtRgba{60, 220, 90, 255});
    for (int32_t k = 0; k < 11; k++) {
        c.fill(54 + k, 97 + k, 2, 2, kRed);
        c.fill(64 - k, 97 + k, 2, 2, kRed);
    }
    // The port tags "1" to "8", 22 x 24 cells from (292, 240), and "C" for
    // a slot the computer drives (controller 8).
    for (int32_t n = 0; n < 9; n++) {
        char tag[2] = {n < 8 ? char('1' + n) : 'C', 0};
        c.fill(292 + 22 * n + 1, 241, 20, 22, ArtRgba{255, 255, 255, 255});
        artTextCentred(c, tag, 292 + 22 * n + 11, 245, 2, kBlack);
    }
    const NoticeWords &w = kWords[language == HUD_ART_SPANISH ? 1 : 0];
    for (int32_t i = 0; i < 5; i++)
        word(c, hudArtNoticeFive(i), w.five[i]);
    for (int32_t i = 0; i < 10; i++) {
        char s[16];
        std::snprintf(s, sizeof s, "+%d %s", int(i), w.minutes);
        word(c, hudArtNoticeTen(i), s);
    }
    return c.px;
}

namespace {

bool genHudArt(MkOut &out)
{
    const char *const archives[2] = {"E_TEXT.AFS", "S_TEXT.AFS"};
    for (int32_t lang = 0; lang < 2; lang++) {
        TexPackItem game00{"game_00", {}}, game01{"game_01", {}}, box{"mflbox", {}};
        std::vector<uint8_t> pack;
        if (!texImage32(HUD_ART_GAME00, HUD_ART_GAME00_SIZE, HUD_ART_GAME00_SIZE, hudArtGame00(), &game00.image) ||
            !texImage32(HUD_ART_GAME01, HUD_ART_GAME01_SIZE, HUD_ART_GAME01_SIZE,
                        hudArtGame01(HudArtLanguage(lang)), &game01.image) ||
            !texImage32(MENU_ART_BOX, MENU_ART_BOX_SIZE, MENU_ART_BOX_SIZE, menuArtBox(), &box.image) ||
            !texPackBuild({game00, game01, box}, true, &pack)) {
            mkError("HUD texture pack");
            return false;
        }
        mkAddEntry(out, archives[lang], PACK_INDEX, MkBlock{pack, {}, MK_PACK_ZLIB});
    }
    return true;
}

}  // namespace

MKDATA_STEP("in-match HUD textures", genHudArt);
