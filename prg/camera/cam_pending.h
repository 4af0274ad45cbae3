// The camera routines the director calls that are not built yet, each
// answered by a stand-in in cam_pending.cpp (listed with what replaces it
// in prg/game/match_standins.cpp).  They place no camera.
#pragma once

#include <cstdint>

// The broadcast camera's state reset.
void camBroadcastReset(int32_t value);
// The cameras of play and stoppages: the opening zoom (mode 1), the eased
// standard framing (6), the set-piece cameras (5, 7-9), the scripted,
// shoot-out, event, period-end, training overview and cut cameras (14,
// 16-23, 28, 29).
void camOpeningZoom();
void camEasedStandard();
void camSetPieceCamera(uint8_t mode);
void camScriptedCamera(uint8_t mode);
// The challenge-training scene's camera (mode 27).
void camTrainingCamera();
