// Connects the shell's hook tables to the game's subsystems.
#pragma once

// Replaces the shell's stand-ins with the subsystems that exist; called once
// by main() before the shell runs.
void gameWireSubsystems();

// Mode 4 until the front end exists (select_standin.cpp).
void gameModeSelectStandin();
