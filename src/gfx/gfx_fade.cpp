// Screen fades to and from black through the frame's fade overlay, and the
// per-frame clear colour.
#include "gfx/gfx_local.h"

static struct {
    int32_t direction;   // 0 in (black to picture), 1 out
    int32_t state;       // 0 idle or cancelled, 1 running, 2 finished
    int16_t level;       // 0 no black .. 255 all black
    uint8_t step;
} gfxFadeRec;

static int32_t gfxClearCurrent[4];
static const int32_t gfxClearDefault[4] = {0, 0, 0, 128};

void gfxFadeReset()
{
    gfxFadeRec = {};
    gfxOverlayMarkReset();
}

int32_t gfxFade(int32_t direction, int32_t step)
{
    gfxFadeRec.step = (uint8_t)step;
    if (direction != gfxFadeRec.direction)
        gfxFadeRec.state = 0;
    if (gfxFadeRec.state)
        return gfxFadeRec.state == 2;
    gfxFadeRec.direction = direction;
    gfxFadeRec.state = 1;
    gfxOverlaySetColor(0, 0, 0, 0, 0);
    if (direction == 0) {
        gfxFadeRec.level = 255;
        gfxOverlaySetLevel(0);
    } else {
        gfxFadeRec.level = 0;
        gfxOverlaySetLevel(128.0f);
    }
    return 0;
}

void gfxFadeStep()
{
    if (gfxFadeRec.state != 1)
        return;
    int32_t level = gfxFadeRec.level;
    level += gfxFadeRec.direction == 0 ? -gfxFadeRec.step : gfxFadeRec.step;
    if (level >= 256)
        level = 255;
    if (level < 0)
        level = 0;
    gfxFadeRec.level = (int16_t)level;
    gfxOverlaySetLevel(128.0f - (float)level * 128.0f / 255.0f);
    // A fade in ends when the overlay is clear, a fade out when it is
    // opaque; a fade that has not moved yet (step 0) is not finished.
    if (gfxFadeRec.direction == 0 ? gfxOverlayIsClear() : gfxOverlayState() == 0)
        gfxFadeRec.state = 2;
}

int32_t gfxFadeIsDone() { return gfxFadeRec.state == 0 || gfxFadeRec.state == 2; }
int32_t gfxFadeInDone() { return gfxFadeRec.direction == 0 && gfxFadeRec.state == 2; }

void gfxFadeCancel()
{
    gfxFadeRec.state = 0;
    gfxOverlaySetLevel(128.0f);
}

int32_t gfxFadeScreenClear()
{
    if (gfxFadeRec.direction == 1)
        return gfxFadeRec.state != 1 && gfxFadeRec.state != 2;
    if (gfxFadeRec.direction == 0)
        return gfxFadeRec.state == 2;
    return 1;
}

int32_t gfxFadeLevel() { return gfxFadeRec.level; }
int32_t gfxFadeState() { return gfxFadeRec.state; }

void gfxClearColorSet(int32_t r, int32_t g, int32_t b, int32_t x)
{
    gfxClearCurrent[0] = r;
    gfxClearCurrent[1] = g;
    gfxClearCurrent[2] = b;
    gfxClearCurrent[3] = x;
}

void gfxClearColorReset()
{
    for (int i = 0; i < 4; i++)
        gfxClearCurrent[i] = gfxClearDefault[i];
}

void gfxClearColorApply()
{
    gfxSetClearColor((uint8_t)gfxClearCurrent[0], (uint8_t)gfxClearCurrent[1], (uint8_t)gfxClearCurrent[2],
                     (uint8_t)gfxClearCurrent[3]);
}
