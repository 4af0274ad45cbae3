// UI colours: the 11 fixed colours every screen picks by index, and the two
// animated colours (a cycling hue and a pulsing cursor alpha) computed on
// demand from one shared counter that a UI task advances once per frame, so
// every screen asking in the same frame gets the same value.  Colours are
// four bytes R, G, B, A.
#pragma once

#include <cstdint>

enum : int32_t {
    UI_COLOUR_COUNT = 11,
    UI_HUE_HALF_CIRCLE = 120,    // frames per half circle of hues
};

// 0 and the colour in out; -1 for a null out (tested first), -2 for an
// index outside 0-10; nothing written then.
int32_t uiGetColor(int32_t index, uint8_t out[4]);
const uint8_t (*uiGetColorTable())[4];

void uiHueCycleStart();
void uiHueCycleStop();
void uiGetHueColor(uint8_t out[4]);
void uiGetHueColorPale(uint8_t out[4]);
void uiGetHueColorSoft(uint8_t out[4]);
void uiGetPulseAlpha(uint8_t *out);
void uiGetPulseColor(uint8_t out[4]);

// The hue-cycle task's callbacks and state (open for tests).
struct UiTask;
int32_t uiHueCycleBegin(void *work, void *owner, UiTask *task);
int32_t uiHueCycleStep(void *work);
int32_t uiHueCycleEnd(void *work);
float uiHueCounter();
int32_t uiHueCycles();
// Forgets the task handle (tests: its heap area was emptied as a whole).
void uiHueCycleForget();
