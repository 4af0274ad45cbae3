// The camera routines the director calls that are not built yet, each
// answered by a stand-in in cam_pending.cpp (listed with what replaces it
// in prg/game/match_standins.cpp).  They place no camera.
#pragma once

#include <cstdint>

// A network game's event cameras take the match random seed from the
// word the stations share.
void camEventSeedSync();
// The challenge-training scene's camera (mode 27).
void camTrainingCamera();
