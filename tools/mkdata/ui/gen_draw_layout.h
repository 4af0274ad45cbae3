// The competition draw's layout: placeholder art of our own with the
// animations, boxes and text slots the draw screen indexes.
#pragma once

#include <string>

// Animations: 0 the body with the 5 x 13 emblem grid (boxes 0-64, cell =
// row x 13 + column), the caption (slot 0) and the title (slot 1); 1 two
// brackets of 16 slots, 2 eight groups of 4, 3 two groups of 10 (boxes and
// text slots 0-31 the slots in group order, slots 40-47 the group
// captions); 4 the grid cursor, 5 the slot cursor, 6 the mark of a slot
// picked for a move.
std::string drawLayoutText();
