// The team change screen's layout (65888, gen_layout_compile.h syntax):
//   animation 0, the panel (frame 0 choosing the teams, 1 the kits): boxes
//     0-1 the kit previews, 2-3 the chosen marks, text slots 4-5 the team
//     names and 6-7 the grids' titles;
//   animation 1, the kit stage: text slots 12-13 the kits, 14 the counter;
//   animation 2, the grids: boxes 8-72 side 0's cells, 73-137 side 1's;
//   animation 3, a grid cursor.
#pragma once

#include <string>

std::string mkTeamChangeLayoutText();
