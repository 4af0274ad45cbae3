// The draw screen's drawing, for the draw panel.
#pragma once

#include <cstdint>

// Sprites, texts and emblem cells of the draw's layout; nothing without it.
void feDrawScreenBuild();
// The slots' emblems and texts and the grid's tints (a new page rebuilds
// the grid's cells).
void feDrawScreenSlots();
// Both cursors, the move mark and the caption.
void feDrawScreenCursor();
void feDrawScreenFree();
int32_t feDrawScreenBuilt();
// The help bar's preset for the draw's state and the active cursor.
void feDrawHelpBar();
