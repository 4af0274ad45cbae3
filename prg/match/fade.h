// The screen fade as match state.  The phases sequence on fades (a restart
// timer starts only once the screen is clear), so the fade is a pure state
// machine kept with the match records and used by the game and the headless
// runner alike; the graphics engine only draws the overlay at mtFadeLevel().
#pragma once

#include <cstdint>

struct MatchFade {
    uint8_t level;         // 0 clear .. 255 covered
    uint8_t direction;     // 1 fading out (toward 255), 0 fading in (toward 0)
    uint8_t started;       // a fade has been asked for since the reset
    uint8_t spare;
};

extern MatchFade matchFade;

// Starts or continues a fade by step levels per call (direction 1 out, 0 in);
// 1 once the fade in that direction has finished.
int32_t mtFadeStep(int32_t direction, int32_t step);
// 1 when the last fade was a fade-in and it has finished.
int32_t mtFadeInDone();
// 1 when no fade covers the screen.
int32_t mtFadeScreenClear();
// 1 when no fade is running.
int32_t mtFadeIsDone();
uint8_t mtFadeLevel();
void    mtFadeReset();
