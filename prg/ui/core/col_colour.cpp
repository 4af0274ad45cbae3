// UI colours and the hue cycle.
#include "prg/ui/core/col_colour.h"

#include <cstring>

#include "prg/ui/core/task_task.h"

// Hands out fixed RGBA colours by index and derives animated ones from s_counter and s_cycles. A
// UI task made by uiHueCycleStart advances that state in uiHueCycleStep; the colour getters only
// read it, so their call order does not matter. The step callback never returns 1, so the task
// stays in its run stage until uiHueCycleStop destroys it.
static const uint8_t kColours[UI_COLOUR_COUNT][4] = {
    {255, 255, 255, 255}, {0, 0, 0, 255},       {0, 0, 0, 255},     {255, 255, 255, 255},
    {128, 128, 128, 255}, {0, 0, 0, 255},       {240, 240, 240, 255}, {240, 255, 48, 255},
    {255, 186, 48, 255},  {255, 120, 92, 255},  {46, 140, 150, 255},
};

static float s_counter;
static int32_t s_cycles;
static UiTask *s_hueTask;

int32_t uiGetColor(int32_t index, uint8_t out[4])
{
    if (!out)
        return -1;
    if (index < 0 || index >= UI_COLOUR_COUNT)
        return -2;
    memcpy(out, kColours[index], 4);
    return 0;
}

const uint8_t (*uiGetColorTable())[4] { return kColours; }

int32_t uiHueCycleBegin(void *, void *, UiTask *)
{
    s_counter = 0.0f;
    s_cycles = 0;
    return 1;
}

int32_t uiHueCycleStep(void *)
{
    s_counter += 1.0f;
    // The test is strict, so 120 itself is shown and 121 wraps to 1. The modulus is even, so going
    // from 65535 to 0 keeps the odd/even alternation that uiGetHueColor relies on.
    if (s_counter > (float)UI_HUE_HALF_CIRCLE) {
        s_counter -= (float)UI_HUE_HALF_CIRCLE;
        s_cycles = (s_cycles + 1) % 65536;
    }
    return 0;
}

int32_t uiHueCycleEnd(void *)
{
    s_counter = 0.0f;
    return 1;
}

float uiHueCounter() { return s_counter; }
int32_t uiHueCycles() { return s_cycles; }

void uiHueCycleStart()
{
    if (s_hueTask)
        return;
    s_hueTask = uiTaskCreate(uiHueCycleBegin, uiHueCycleStep, uiHueCycleEnd, 0, nullptr);
    uiTaskAdd(s_hueTask);
}

void uiHueCycleStop()
{
    if (!s_hueTask)
        return;
    // Destroying the task does not run uiHueCycleEnd, so the counter is cleared here; s_cycles
    // keeps its value.
    s_counter = 0.0f;
    uiTaskDestroy(s_hueTask);
    s_hueTask = nullptr;
}

void uiHueCycleForget()
{
    s_hueTask = nullptr;
    s_counter = 0.0f;
    s_cycles = 0;
}

static uint8_t uiRamp(float t) { return (uint8_t)(int32_t)(t * 6.0f * 240.0f); }

void uiGetHueColor(uint8_t out[4])
{
    if (!out)
        return;
    // Position on the hue circle from 0 to 1: even cycles cover the first half, odd ones the
    // second. Counter 60 in an odd cycle gives 0.25 + 0.5 = 0.75, so red 240, a partial green and
    // no blue.
    float d = s_counter * (1.0f / 120.0f) * 0.5f + (float)(s_cycles % 2) * 0.5f;
    uint8_t r, g, b;
    if (d < 0.16666667f) {
        r = 0, g = 240, b = uiRamp(d);
    } else if (d < 0.33333334f) {
        r = 0, g = uiRamp(0.33333334f - d), b = 240;
    } else if (d < 0.5f) {
        r = uiRamp(d - 0.33333334f), g = 0, b = 240;
    } else if (d < 0.6666667f) {
        r = 240, g = 0, b = uiRamp(0.6666667f - d);
    } else if (d < 0.8333333f) {
        r = 240, g = uiRamp(d - 0.6666667f), b = 0;
    } else {
        r = uiRamp(1.0f - d), g = 240, b = 0;
    }
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = 255;
}

void uiGetHueColorPale(uint8_t out[4])
{
    if (!out)
        return;
    uiGetHueColor(out);
    // Maps 0-240 to 160-240, so the result stays within a byte.
    for (int32_t i = 0; i < 3; i++)
        out[i] = (uint8_t)(out[i] / 3 + 160);
}

void uiGetHueColorSoft(uint8_t out[4])
{
    if (!out)
        return;
    uiGetHueColor(out);
    for (int32_t i = 0; i < 3; i++)
        out[i] = (uint8_t)(out[i] * 3 / 4 + 60);
}

void uiGetPulseAlpha(uint8_t *out)
{
    if (!out)
        return;
    // Triangle wave: alpha is 128 at counter 0, 184 at 30, 240 at 60, then falls back to 128 at
    // 120.
    float x = s_counter;
    if (x > 60.0f)
        x = 120.0f - x;
    *out = (uint8_t)(128 + (int32_t)(x * (1.0f / 60.0f) * 112.0f));
}

void uiGetPulseColor(uint8_t out[4])
{
    if (!out)
        return;
    out[0] = 46;
    out[1] = 140;
    out[2] = 150;
    uiGetPulseAlpha(&out[3]);
}
