// Connects the shell's hook tables to the game's subsystems.
#pragma once

// Replaces the shell's stand-ins with the subsystems that exist; called once
// by main() before the shell runs.
void gameWireSubsystems();

// The network game session: its dispatcher, mode 15 and the calls of its
// states (net_session_wiring.cpp).
void gameWireNetSession();
// The network match layer: the match's network service, the session's and
// the pad layer's calls into the layer (net_match_wiring.cpp).
void gameWireNetMatch();

// The debug menu (mode 100), its direct game and network bring-up, and the
// network's start-up step (debug_wiring.cpp).
void gameWireDebugMenu();

// The front end's match preparation with the match engine's own set-up
// around it (match_prepare.cpp).
void gameMatchPrepare();
