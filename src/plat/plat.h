// Platform layer: what the shell needs of the operating system, behind one
// interface with an SDL2 back end (the game) and a fake back end (tests).
#pragma once

#include <cstdint>
