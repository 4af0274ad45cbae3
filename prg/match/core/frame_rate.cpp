// The 60/50 Hz constant set and the rolling-resistance divisor guard.
#include "prg/match/core/frame_rate.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/records.h"
#include "prg/motion/motion.h"

const FrameRateSet mtFrameRateSets[2] = {
    {256.0f, 4551266.0f, 1400000.0f, 160.0f, 60},
    {213.0f, 2654905.25f, 1100000.0f, 120.0f, 50},
};

void mtFrameRateConstantsApply(int32_t mode)
{
    const FrameRateSet &set = mtFrameRateSets[mode == 1 ? 1 : 0];
    gameSettings.speedDivisor = set.speedDivisor;
    gameSettings.ballDragDivisor = set.ballDragDivisor;
    gameSettings.ballLiftDivisor = set.ballLiftDivisor;
    gameSettings.rollDivisorBase = set.rollDivisorBase;
    motInitTimeScale(mode == 1);
}

void mtFrameRateModeSet(int32_t mode)
{
    gameSettings.frameRateMode = static_cast<uint8_t>(mode);
    mtFrameRateConstantsApply(mode);
}

void mtFrameRateStart(uint32_t systemMode)
{
    int32_t mode = systemMode == 1 ? 1 : 0;
    mtFrameRateModeSet(mode);
    gameSettings.frameRate = mtFrameRateSets[mode].framesPerSecond;
}

float mtRollDivisor()
{
    // Below 1 a single step would take more than the whole speed (at 0 it
    // divides by zero and the truncation of the infinity is undefined).
    float roll = ballObject.rollDivisor;
    if (roll >= 1.0f)
        return roll;
    float base = gameSettings.rollDivisorBase;
    return base > 0.0f ? base : mtFrameRateSets[0].rollDivisorBase;
}
