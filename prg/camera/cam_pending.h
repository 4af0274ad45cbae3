// The camera routines the director calls that are not built yet, each
// answered by a stand-in in cam_pending.cpp (listed with what replaces it
// in prg/game/match_standins.cpp).  They place no camera.
#pragma once

#include <cstdint>

// The match camera: its update (modes 4 with a control flag, 15 and 24),
// its control flags, the intro venue shots.
void camMatchUpdate();
void camClearControlFlags(uint32_t flags);
void camIntroShotAdvance();
void camMatchSetIntroShotTime(int32_t time);
// The broadcast camera's state reset.
void camBroadcastReset(int32_t value);
// The cameras of play and stoppages: the opening zoom (mode 1), the eased
// standard framing (6), the set-piece cameras (5, 7-9), the close-up (12,
// 13), the scripted, shoot-out, event, period-end, training overview and
// cut cameras (14, 16-23, 28, 29).
void camOpeningZoom();
void camEasedStandard();
void camSetPieceCamera(uint8_t mode);
void camCloseUp(uint8_t mode);
void camScriptedCamera(uint8_t mode);
// The challenge-training scene's camera (mode 27).
void camTrainingCamera();
