// SDL2 input back end (library plat_sdl): the keyboard from key events by
// DirectInput key code, game controllers over SDL's raw joystick API, the
// mouse over the game window.
#pragma once

#include <cstdint>

// Installs the back end and takes the SDL event hook (plat_sdl.h) for the
// key state.  Call after platSdlInstall.
void platInputSdlInstall();

// The DirectInput key code of an SDL scancode (0 when it has none) and back.
uint8_t platSdlScancodeToKey(int32_t scancode);
int32_t platSdlKeyToScancode(uint8_t code);
