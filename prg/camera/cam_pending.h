// The camera routines the director calls that are not built yet, each
// answered by a stand-in in cam_pending.cpp (listed with what replaces it
// in prg/game/match_standins.cpp).  They place no camera.
#pragma once

#include <cstdint>

// The cameras of stoppages: the scripted, shoot-out, event, period-end and
// cut cameras (14, 16-22, 28, 29).
void camScriptedCamera(uint8_t mode);
// The challenge-training scene's camera (mode 27).
void camTrainingCamera();
