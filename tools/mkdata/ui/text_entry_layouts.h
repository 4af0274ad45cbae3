// Layout texts of edit mode's text entry: the keyboard screen and its key
// cursor.
#pragma once

#include <string>

// The keyboard screen (file 0x1011f), one sprite per animation:
//   0 spare (hidden), 1 backdrop and title band (four frames, by kind),
//   2 the special keys' labels (slots 0-8), 3 the text field (slot 11),
//   4 the keys (slots 12-111, ten a row), 5 the cursor's first places
//   (box 0 the special column, box 1 the grid), 6 the key backings,
//   7 the field's box (box 2, where the caret runs), 8 the frame,
//   9 spare with slot 112 (hidden), 10 spare (hidden).
std::string textEntryLayoutText();
// The key cursor (file 0x10114): animation 0 its rim, 1 its fill; frame 0
// the size of a special key, frame 1 of a grid key.
std::string textEntryCursorLayoutText();
