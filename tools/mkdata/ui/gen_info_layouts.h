// The information pages' part of the in-match menu layout (0x1015E): the
// cells and animations 20-52 the pages build on (gen_layout_compile.h
// syntax), appended after the menus' own; and the pages' image 20198 (the
// booking cells), carried by the break's texture pack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum : int { MK_INFO_IMAGE = 20198, MK_INFO_IMAGE_SIZE = 128 };

// The text of the cells (numbered from firstCell) and animations.
std::string mkInfoPagesLayoutText(int firstCell);
// The image's RGBA pixels, MK_INFO_IMAGE_SIZE square.
std::vector<uint8_t> mkInfoImagePixels();
