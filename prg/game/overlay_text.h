// Text drawn over everything at the end of a frame (the frame meter, the
// debug menu): made, drawn and freed within the frame, since the fonts come
// and go with the game's modes and no text may outlive its font.
#pragma once

#include <cstdint>

// The HUD's small font when it is in, else the first font in; -1 for none.
int32_t gameOverlayFont();
// The virtual screen's width.
float gameOverlayScreenWidth();
// One line with its top left at (x, y) of the virtual screen (0, 0 its top
// left corner), or with its top right there when rightAligned.
void gameOverlayTextDraw(int32_t font, float x, float y, const char *s, const uint8_t colour[4],
                         bool rightAligned = false);
