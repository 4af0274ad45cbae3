// The 60/50 Hz set of per-frame constants.
//
// At 50 frames per second everything that moves per frame moves 1.2 times
// as far, so the frame-rate mode selects one coherent set of GameSettings
// constants (speed, ball drag, spin lift, the base of the rolling
// resistance) and the motion time step.  The game start-up and the match
// runner apply it before any match code reads those fields.
#pragma once

#include <cstdint>

struct FrameRateSet {
    float   speedDivisor;
    float   ballDragDivisor;
    float   ballLiftDivisor;
    float   rollDivisorBase;
    uint8_t framesPerSecond;
};

// Row 0: 60 Hz, row 1: 50 Hz.
extern const FrameRateSet mtFrameRateSets[2];

// Mode 1 applies the 50 Hz row, any other value the 60 Hz row.
void mtFrameRateConstantsApply(int32_t mode);
// Stores the mode in GameSettings.frameRateMode and applies its set.
void mtFrameRateModeSet(int32_t mode);
// The start-up's call: the system's frame-rate mode reduced to 0 or 1, its
// set, and the matching frames per second in GameSettings.frameRate.
void mtFrameRateStart(uint32_t systemMode);

// The rolling-resistance divisor the ball step divides by.  The pitch
// condition set-up scales BallObject.rollDivisor from the venue; a divisor
// below 1 (never set, or a venue value that scaled it to nothing) falls back
// to the standard pitch of the current set, and to the 60 Hz set when no set
// was applied, so the rolling step never divides by zero.
float mtRollDivisor();
