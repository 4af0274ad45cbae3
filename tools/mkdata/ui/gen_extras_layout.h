// The extras list's and the stadium tour's layouts: placeholder art of our
// own with the animations, boxes and text slots the two screens index.
#pragma once

#include <string>

// Animations 0-2: the list with three, four and five rows (text slots 0,
// 1, 2, 4 and 5 in rows 0-4; boxes 10 and 11 the arrows); 3 the cursor bar
// and 4 its pulsing edge, one frame a row; 5 the music player's panel.
std::string extrasLayoutText();
// Animations 0 and 1: the strip along the screen's foot and the stadium
// panel (text slots 0-2: name, opening year, capacity).
std::string tourLayoutText();
// The staff credits' roll: animation 0 holds the start line (box 0) and
// each block's height (box n + 2); animation n + 1 is block n with its
// lines in text slots of message group 0x14.
std::string creditsLayoutText();
// The trophy cabinet: animation 0 the cabinet with its panel (text slots
// 0-4: date, winner, winner label, title, date label); animation t + 1
// trophy t on its shelf, frames empty, empty chosen, earned, earned chosen.
std::string trophyLayoutText();
