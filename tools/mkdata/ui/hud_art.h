// The in-match HUD's two textures, drawn by code: "game_00" (20115, 128 x
// 128: the radar's dots and ball, the marker arrows, card and injury marks,
// status icons, level bars, the gauge and the menus' status icons) and
// "game_01" (20116, 512 x 512: the radar's pitch, the shoot-out marks, the
// port tags and the notices' words in the text language).  Both sit in the
// language texture pack 34; the HUD layouts cut the notices from game_01
// by the cells below.
#pragma once

#include <cstdint>
#include <vector>

enum : uint32_t { HUD_ART_GAME00 = 20115, HUD_ART_GAME01 = 20116, HUD_ART_GAME00_SIZE = 128, HUD_ART_GAME01_SIZE = 512 };

struct HudArtCell {
    int16_t u, v, w, h;
};

// The words of the five-frame notice (frames 0-4) and of the ten-frame
// notice (frames 0-9) in game_01.
constexpr HudArtCell hudArtNoticeFive(int32_t i) { return {0, int16_t(288 + 18 * i), 256, 16}; }
constexpr HudArtCell hudArtNoticeTen(int32_t i) { return {256, int16_t(288 + 18 * i), 128, 16}; }

enum HudArtLanguage : int32_t { HUD_ART_ENGLISH = 0, HUD_ART_SPANISH = 1 };

std::vector<uint8_t> hudArtGame00();
// The in-match menus' box texture (20117, gen_menu.cpp), carried in pack 34.
enum : uint32_t { MENU_ART_BOX = 20117, MENU_ART_BOX_SIZE = 64 };
std::vector<uint8_t> menuArtBox();
std::vector<uint8_t> hudArtGame01(HudArtLanguage language);
