// The match clock: a period is played in a fixed number of frames set by the
// match-length setting and the frame rate, while the clock shows 45 minutes
// for a half and 15 for an extra-time half; the game-time factor scales one
// to the other.  Game time is counted in game frames: frameRate of them make
// one game second.
#pragma once

#include <cstdint>

// Sets up the timing of GameSettings.currentPeriod (frames, factor, start
// minute, the first two seconds of added time).  Returns 0.
int32_t  mtPeriodStart();
// Game frames elapsed in the current period.
uint32_t mtPeriodGameTime();
// The match minute to display and log; the period's end minute once its
// regular time is used up or the clock has stopped.
uint8_t  mtMatchMinute();
// Real frames that make one game minute in the current period.
uint32_t mtFramesPerGameMinute();
// Minutes and seconds elapsed within the period for the clock display;
// returns the period.
uint8_t  mtPeriodClockGet(uint8_t *minutes, uint8_t *seconds);
// Adds the stoppage time of a stoppage of the given weight.
void     mtAddedTimeAdd(uint8_t weight);
