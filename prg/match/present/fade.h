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
    uint8_t selfStep;      // levels a frame of a fade that runs by itself, 0 none
};

extern MatchFade matchFade;

// Starts or continues a fade by step levels per call (direction 1 out, 0 in);
// 1 once the fade in that direction has finished.  The caller steps it: a
// fade that ran by itself stops doing so.  A fade the other way than the
// last one, or the first since the reset, starts from its own start level
// (0 out, 255 in).
int32_t mtFadeStep(int32_t direction, int32_t step);
// Starts a fade that then runs by itself, step levels a match frame, for a
// caller that does not wait on it (a scene that goes on while the picture
// clears).  mtFadeFrame moves it on once a frame until it has finished or a
// caller steps a fade itself.
void    mtFadeStart(int32_t direction, int32_t step);
void    mtFadeFrame();
// 1 when the last fade was a fade-in and it has finished.
int32_t mtFadeInDone();
// 1 when no fade covers the screen.
int32_t mtFadeScreenClear();
// 1 when no fade is running.
int32_t mtFadeIsDone();
uint8_t mtFadeLevel();
void    mtFadeReset();
