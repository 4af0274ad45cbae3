// The entrance information panels' caption layouts and textures (shared by
// mkdata and the panels' tests): one design in seven looks, the plain one
// (sets 0 and 6) and the others, which number their boxes and text slots
// as the panels' tables give them.  Animations by number:
//   0 fixture caption (plays once), 1 conditions, 2 the wind arrow,
//   3 opening caption, 4 and 5 the squads of side 0 and 1 (play once),
//   6 and 7 the formation pitch of side 0 and 1 (play once), 8 the
//   formation numbers' column, 9 the names' column, 10 referee, 11 group
//   table, 12 league table, 13 first-leg result, 14 fixture banner (plays
//   once).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : uint32_t { CAPTION_TEX_SIZE = 128, CAPTION_BANNER_TEX_SIZE = 64 };
// Texture 0 of set n (0-6): its name and number.
const char *captionTextureName(int32_t set);
uint32_t captionTextureNumber(int32_t set);
// The layout of set n.
std::string captionLayoutText(int32_t set);
// The set's texture: a white fill at (0, 0, 16, 16), the weather icons at
// (0, 56), (32, 56), (32, 88) and (32, 32), the wind arrow at (64, 0, 32,
// 32) and the conditions' two words (humidity, wind) at (64, 34) and
// (64, 46), in English (language 0) or Spanish (1).
std::vector<uint8_t> captionTexturePixels(int32_t set, int32_t language);
// The competitions' caption texture: a 64 x 64 frame.
std::vector<uint8_t> captionBannerPixels(int32_t pack);
