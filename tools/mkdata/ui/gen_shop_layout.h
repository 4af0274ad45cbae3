// The points shop's layout: placeholder art of our own with the
// animations, boxes and text slots the shop screen indexes.
#pragma once

#include <string>

// Animations 0-12: the body (the leave row, the switches, the balance and
// the first two item places), the switch rows' strip, the item list, the
// receipt, the cursor bar and its pulsing edge (ten places: rows 0-2 and
// the seven item places), the clip with the scroll bar's track, a frame,
// the bonus-team panel and its cursor, the card page and its two cursors.
std::string shopLayoutText();
