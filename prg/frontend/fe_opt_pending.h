// What the options screens call of edit mode, which is not in the tree
// yet (see the list in prg/game/match_standins.cpp).
#pragma once

#include <cstdint>

// Edit mode's text entry (kind, controller port, the text edited in
// place, the default text): 0 running, 1 confirmed, 2 cancelled.  The
// stand-in cancels at once, so every name stays as it was.
int32_t edtTextInput(int32_t kind, int32_t port, char *text, const char *defaultText);
