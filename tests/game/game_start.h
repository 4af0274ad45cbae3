// The real game installed and started headless, as the game benchmarks
// and the match-frame check start it: a temporary install over the build's
// data set, the game's own wiring and its 800x600 window.
#pragma once

#include <string>

// A temporary folder with a registry file (English and Spanish speech and
// these text-language lines), a windowed settings file and dat/ linking
// each file of TL_BINARY_DIR's data set; "" with *why set when it cannot
// be made.
std::string gameInstallMake(const char *texts, const char **why);
// Starts the installed game up to its loop: SDL's offscreen video and
// dummy audio unless the environment names others, the game's wiring, the
// shell's start-up guards and the window; false when no window opens.
bool gameStartHeadless(const std::string &dir);
