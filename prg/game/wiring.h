// Connects the shell's hook tables to the game's subsystems.
#pragma once

// Replaces the shell's stand-ins with the subsystems that exist; called once
// by main() before the shell runs.
void gameWireSubsystems();

// The front end's match preparation with the match engine's own set-up
// around it (match_prepare.cpp).
void gameMatchPrepare();
