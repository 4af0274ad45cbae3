// The match clock and added time.
#include "prg/match/rules/clock.h"

#include "prg/match/core/records.h"

// Sizes a period so that frames times factor gives its nominal length. With matchLength 1 at 60
// frames a second, a half has 60 * 2 * 150 = 18000 frames and the factor is 9, giving 162000 game
// frames, or 45 minutes. Periods 2 and 3 use base 50, which gives 15 minutes, and start at minutes
// 90 and 105.
int32_t mtPeriodStart()
{
    uint32_t p = gameSettings.currentPeriod;
    uint32_t r = gameSettings.frameRate;
    uint32_t L = matchSetup.matchLength;
    uint32_t base = 150;
    uint8_t startMinute = static_cast<uint8_t>(45 * p);
    if (p >= 2) {
        base = 50;
        startMinute = static_cast<uint8_t>(15 * (p + 4));
    }
    uint32_t frames = r * (L + 1) * base;
    matchState.periodFramesLeft = frames;
    gameSettings.periodLengthFrames = frames;
    gameSettings.periodStartMinute = startMinute;
    gameSettings.gameTimeFactor = 18.0f / static_cast<float>(L + 1);
    matchState.addedTimeFrames = static_cast<int16_t>(2 * r);
    return 0;
}

uint32_t mtPeriodGameTime()
{
    uint32_t elapsed = gameSettings.periodLengthFrames - matchState.periodFramesLeft;
    return static_cast<uint32_t>(static_cast<float>(elapsed) * gameSettings.gameTimeFactor);
}

uint8_t mtMatchMinute()
{
    uint32_t r = gameSettings.frameRate;
    // A zero frame rate must skip this division; it then falls through to the end minute below.
    if (matchState.clockStopped == 0 && matchState.periodFramesLeft != 0 && r != 0)
        return static_cast<uint8_t>(mtPeriodGameTime() / (r * 60) + gameSettings.periodStartMinute);
    switch (gameSettings.currentPeriod) {
    case 0: return 45;
    case 1: return 90;
    case 2: return 105;
    case 3: return 120;
    default: return matchSetup.extraTimeOn ? 120 : 90;
    }
}

uint32_t mtFramesPerGameMinute()
{
    switch (gameSettings.currentPeriod) {
    case 0: case 1: return gameSettings.periodLengthFrames / 45;
    case 2: case 3: return gameSettings.periodLengthFrames / 15;
    default: return 15;
    }
}

uint8_t mtPeriodClockGet(uint8_t *minutes, uint8_t *seconds)
{
    uint32_t r = gameSettings.frameRate;
    uint32_t m = 0, s = 0;
    if (r != 0) {
        // The extra game frame makes up for a product truncated just below a whole minute. At 60
        // frames a second a finished half gives 162001, so 45:00, which the step below turns into
        // 44:59. A finished extra-time half stays at 15:00.
        uint32_t t = mtPeriodGameTime() + 1;
        m = t / (r * 60);
        s = (t % (r * 60)) / r;
    }
    if (matchState.periodFramesLeft == 0) {
        if (gameSettings.currentPeriod <= 1) {
            m -= 1;
            s = 59;
        } else if (gameSettings.currentPeriod <= 3) {
            s = 0;
        }
    }
    if (minutes)
        *minutes = static_cast<uint8_t>(m);
    if (seconds)
        *seconds = static_cast<uint8_t>(s);
    return gameSettings.currentPeriod;
}

void mtAddedTimeAdd(uint8_t weight)
{
    float g = static_cast<float>(mtFramesPerGameMinute());
    float r = static_cast<float>(gameSettings.frameRate);
    float w = static_cast<float>(weight);
    float L1 = static_cast<float>(matchSetup.matchLength + 1);
    // In periods 0 to 3, g grows with matchLength + 1 and the divisor cancels it, so the setting
    // hardly matters: at 60 frames a second, weight 6 adds about 60 frames for any length. The
    // fraction is dropped on each call.
    float added = g * 0.0025f * (r * 0.016666668f) * (w * r * 0.16666667f) / (L1 * 0.5f);
    matchState.addedTimeFrames = static_cast<int16_t>(matchState.addedTimeFrames + static_cast<int32_t>(added));
}
