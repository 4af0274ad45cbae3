// The extras list's and the stadium tour's layouts: placeholder art of our
// own with the animations, boxes and text slots the two screens index.
#pragma once

#include <string>

// Animations 0-2: the list with three, four and five rows (text slots 0,
// 1, 2, 4 and 5 in rows 0-4; boxes 10 and 11 the arrows); 3 the cursor bar
// and 4 its pulsing edge, one frame a row.
std::string extrasLayoutText();
// Animations 0 and 1: the strip along the screen's foot and the stadium
// panel (text slots 0-2: name, opening year, capacity).
std::string tourLayoutText();
