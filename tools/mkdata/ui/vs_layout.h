// The pre-match menu's layout (member 1 of the menu layout pack), shared
// by the data set and the tests.
#pragma once

#include <string>

// Six animations: the cursor bar and its pulsing edge, the header strip
// with the team names, the title and the option's arrow places (frames
// 0-2), the team panel with the competition picture's box (frames 0-1),
// the row list with eight rows or seven without the store-plan row
// (frames 0-1, the cursor's origin at box 5), and the emblem frame with
// the two emblem boxes (frames 0-10).
std::string vsLayoutText();
