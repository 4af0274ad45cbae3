// The first screens' tally of the real-screens benchmark (game_bench) and
// of the boot test that checks it: each frame, from the end of one present
// to the end of the next, is put to the screen it presented, with the
// process's CPU time, the wall time and the GL device's own counts of what
// it sent (gdGlStats).  Installed on the present hook, so the game itself
// runs unchanged.
#pragma once

#include "gd/gl.h"

#include <cstdint>

enum ScreenId {
    SCREEN_LANGUAGE,   // mode 1
    SCREEN_LOGOS,      // mode 2
    SCREEN_TITLE,      // mode 3 while the title screen steps
    SCREEN_ATTRACT,    // the rest of mode 3: the cycle's other steps and the opening movie
    SCREEN_COUNT,
    SCREEN_NONE = SCREEN_COUNT
};
extern const char *const kScreenNames[SCREEN_COUNT];

struct ScreenTally {
    int64_t frames;
    double cpuMs, wallMs;
    GdGlStats gl;
};

// The screen the game shows now.
ScreenId screenNow();
// Puts the tally on the present hook, from zero; the first present after
// it starts the clocks and is not counted.
void screenTallyStart();
// Takes it off the hook again.
void screenTallyStop();
const ScreenTally &screenTally(ScreenId s);
// One call a frame, before it runs: once the language screen has been
// tallied for `frames` frames, decide is tapped (Return, down then up)
// through SDL's event queue as a player presses it, once per tally start.
// The window's cursor starts on the first language, so the game goes on
// in English.
void screenLanguageDecide(int64_t frames);
// sum += now - before, for the counts the benchmark reports.
void screenStatsAdd(GdGlStats *sum, const GdGlStats &now, const GdGlStats &before);
