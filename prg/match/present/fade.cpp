// The screen fade state machine.
#include "prg/match/present/fade.h"

MatchFade matchFade;

static bool atEnd()
{
    return matchFade.direction ? matchFade.level == 255 : matchFade.level == 0;
}

static int32_t moveBy(int32_t direction, int32_t step)
{
    direction = direction ? 1 : 0;
    // A fade asked for the other way starts again from its own start (a
    // fade-out from the clear picture, a fade-in from black) rather than
    // turning back from wherever the running one had got to.  So does the
    // first fade after a reset: the idle fade's direction is no fade-in
    // that has run, and a fade-in asked then comes up from black.
    if (direction != matchFade.direction || !matchFade.started)
        matchFade.level = direction ? 0 : 255;
    matchFade.direction = uint8_t(direction);
    matchFade.started = 1;
    if (step < 0)
        step = 0;
    int32_t level = matchFade.level;
    level = matchFade.direction ? level + step : level - step;
    matchFade.level = static_cast<uint8_t>(level < 0 ? 0 : level > 255 ? 255 : level);
    return atEnd();
}

int32_t mtFadeStep(int32_t direction, int32_t step)
{
    matchFade.selfStep = 0;
    return moveBy(direction, step);
}

void mtFadeStart(int32_t direction, int32_t step)
{
    int32_t done = moveBy(direction, step);
    matchFade.selfStep = done ? 0 : uint8_t(step < 0 ? 0 : step > 255 ? 255 : step);
}

void mtFadeFrame()
{
    if (matchFade.selfStep != 0 && moveBy(matchFade.direction, matchFade.selfStep))
        matchFade.selfStep = 0;
}

int32_t mtFadeInDone() { return matchFade.started && matchFade.direction == 0 && matchFade.level == 0; }

int32_t mtFadeScreenClear() { return matchFade.level == 0; }

int32_t mtFadeIsDone() { return atEnd(); }

uint8_t mtFadeLevel() { return matchFade.level; }

void mtFadeReset() { matchFade = MatchFade{}; }
