// The frame-rate mode's constant set: at 50 Hz everything that moves per
// frame moves 1.2 times as far, so the mode selects the speed divisor, the
// ball step's divisors, the ball's venue factor and the animation time step
// together.
#include "prg/ai/ai.h"
#include "prg/match/records.h"
#include "prg/motion/motion.h"

struct RateSet {
    float speedDivisor;
    float ballStepDivisorA;
    float ballStepDivisorB;
    float ballVenueBase;
    float motionTimeStep;
};

static const RateSet s_sets[2] = {
    {256.0f, 4551266.0f, 1400000.0f, 160.0f, 1.0f},   // 60 Hz
    {213.0f, 2654905.25f, 1100000.0f, 120.0f, 1.2f},  // 50 Hz
};

void mtFrameRateConstantsApply(int32_t mode)
{
    const RateSet &s = s_sets[mode == 1 ? 1 : 0];
    gameSettings.speedDivisor = s.speedDivisor;
    gameSettings.ballDragDivisor = s.ballStepDivisorA;
    gameSettings.ballLiftDivisor = s.ballStepDivisorB;
    gameSettings.rollDivisorBase = s.ballVenueBase;
    motTimeStep = s.motionTimeStep;
}

void mtFrameRateModeSet(int32_t mode)
{
    gameSettings.frameRateMode = static_cast<uint8_t>(mode);
    mtFrameRateConstantsApply(mode);
}
