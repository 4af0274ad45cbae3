// The layout texts of the in-match menus, in the syntax of
// gen_layout_compile.h: 0x1015E, the command list and the game-speed panel
// (animations 0-3), and the pause frame of the break menu (0x1015F and
// 0x1015D: animations 0-5).  mkdata compiles them into the data set; the
// match flow's tests compile the same texts.
#pragma once

#include <string>

std::string mkMenuLayoutText();
std::string mkBreakLayoutText();
