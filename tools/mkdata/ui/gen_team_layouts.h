// Layout texts of the team-select grid, the team rating bars and the kit
// selection: placeholder art of our own (tinted quads of the shared frame
// texture) with the animations, boxes and text slots the screens index.
// Shared by the language pack's members and the plain layouts of the
// network game and the other modes.
#pragma once

#include <string>

// The grid: animation 0 side 0's half with every box (cells 0-64 side 0,
// 65-129 side 1, the region markers 130-212, the region icons 213-214, the
// category arrows 215-218), 1 the cursor, 2 the region marker, 3 the
// region icon (a frame per region), 4 the texts (names 0-1, categories
// 2-3, pages 4-5), 5 side 1's half.
std::string teamSelectLayoutText();
// The rating bars: animation 0 the plate with side 0's boxes 0-4, 1 side
// 1's boxes 5-9.
std::string ratingBarsLayoutText();
// The kit selection: animation 0 the backdrop that slides in once (boxes 0
// and 1 the emblems, 2 and 3 the side plates), 1 a side plate, 2 the kit
// names (slots 2-6) with the arrow places 4-7.
std::string kitSelectLayoutText();
