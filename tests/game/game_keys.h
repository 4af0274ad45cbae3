// A key of the keyboard pressed or let go in the real game, through SDL's
// event queue (the boot test and the game benchmarks drive the game so).
#pragma once

#include <SDL.h>

inline void gameKeyPush(SDL_Scancode sc, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    SDL_PushEvent(&e);
}
