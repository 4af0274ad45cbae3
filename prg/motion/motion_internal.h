// Shared inside the motion library (and by its tests and mkdata).
#pragma once

#include <cstdint>

#include "prg/motion/motion_file.h"

// The loaded clip of an id, or null.
const MotFileClip *motClipOf(uint16_t id);
// Start of the bank file that holds a clip (offsets in the clip are from it).
const uint8_t *motBankBytes(const MotFileClip *c);
// Frees every bank and clears the readers (tests).
void motTableResetForTests();
