// What the text entry calls of routines still to come (see the list in
// prg/game/match_standins.cpp).
#pragma once

#include <cstdint>

// The pixel width of a kit lettering of the text in the font.  The
// stand-in measures the text in the font itself.
int32_t mdlLetteringWidth(int32_t font, const char *text);
