// Connects the shell's hook tables to the game's subsystems.
#pragma once

// Replaces the shell's stand-ins with the subsystems that exist; called once
// by main() before the shell runs.
void gameWireSubsystems();

// The main menu and the match preparation of its computer match until
// their screens exist (main_menu_standin.cpp).
#include <cstdint>
int32_t gameMainMenuStandin();
void gameMatchPrepareStandin();
