// Corner frames, competition titles, backdrop choice and the page test.
#include "prg/ui/screen/scr_corner.h"

#include "prg/ui/core/col_colour.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"

namespace {

// Drives a four-sprite selection frame as a UI task and holds a few small screen helpers. The
// frame record is the task's work: the setters store the rectangle and move the corners at once,
// while each step advances the pulse and recolours them. Hiding marks the frame ended, the next
// step finishes the task, and its finish destroys the sprites, so the frame pointer must not be
// used after that. The title hook and the chosen backdrop are file-wide state.
const char *(*g_careerTitle)(int32_t, int32_t, int32_t) = nullptr;
uint32_t g_backdrop = 0;

// Spreads the corners outwards by dx and dy: with x = 100, w = 50 and dx = 2 the left pair sits at
// 98 and the right pair at 152. The position is read first to keep its other components.
void placeCorners(UiCornerFrame *f)
{
    const float xs[4] = {f->x - f->dx, f->x + f->w + f->dx, f->x - f->dx, f->x + f->w + f->dx};
    const float ys[4] = {f->y - f->dy, f->y - f->dy, f->y + f->h + f->dy, f->y + f->h + f->dy};
    for (int32_t i = 0; i < 4; i++) {
        float pos[4];
        if (!f->corners[i])
            continue;
        uiSpriteGetPos(f->corners[i], pos);
        pos[0] = xs[i];
        pos[1] = ys[i];
        uiSpriteSetPos(f->corners[i], pos);
    }
}

int32_t finishCorners(void *p)
{
    auto *f = static_cast<UiCornerFrame *>(p);
    for (UiSprite *&s : f->corners) {
        uiSpriteDestroy(s);
        s = nullptr;
    }
    return 1;
}

}  // namespace

// Gives the corners no rectangle; uiCornerFrameSetRect or uiCornerFrameAtBox must supply it.
UiCornerFrame *uiCornerFrameCreate()
{
    UiLayout *l = uiCornerLayout();
    if (!l)
        return nullptr;
    UiTask *t = uiTaskCreate(nullptr, uiCornerFrameStep, finishCorners, sizeof(UiCornerFrame), nullptr);
    if (!t)
        return nullptr;
    auto *f = static_cast<UiCornerFrame *>(uiTaskGetWork(t));
    for (int32_t i = 0; i < 4; i++) {
        UiSprite *s = uiSpriteCreate(l);
        f->corners[i] = s;
        uiSpriteSetAnim(s, i);
        uiSpriteGoToFrame(s, 0);
        uiSpriteSetPlayState(s, 0);
        uiSpriteSetDepth(s, 0);
        uiSpriteSetVisible(s, 1);
    }
    f->shown = 1;
    f->pulsing = 1;
    uiTaskAdd(t);
    return f;
}

UiCornerFrame *uiCornerFrameCreateAtBox(const UiSprite *sprite, uint16_t n)
{
    float r[4];
    // The box is checked before creation, so a missing box starts no task.
    if (!sprite || !uiSpriteGetBoxRect(sprite, r, n))
        return nullptr;
    UiCornerFrame *f = uiCornerFrameCreate();
    uiCornerFrameAtBox(f, sprite, n);
    return f;
}

void uiCornerFrameAtBox(UiCornerFrame *f, const UiSprite *sprite, uint16_t n)
{
    float r[4];
    if (!f || !sprite || !uiSpriteGetBoxRect(sprite, r, n))
        return;
    uiCornerFrameSetRect(f, r);
    uiCornerFrameSetDepth(f, uiSpriteGetBoxDepth(sprite, n));
}

void uiCornerFrameSetRect(UiCornerFrame *f, const float r[4])
{
    if (!f || !r)
        return;
    f->x = r[0];
    f->y = r[1];
    f->w = r[2];
    f->h = r[3];
    placeCorners(f);
}

void uiCornerFrameSetDepth(UiCornerFrame *f, float z)
{
    if (!f)
        return;
    for (UiSprite *s : f->corners)
        uiSpriteSetDepth(s, z);
}

void uiCornerFrameShow(UiCornerFrame *f, int32_t on)
{
    if (!f)
        return;
    f->shown = uint8_t(on ? 1 : 0);
    for (UiSprite *s : f->corners)
        uiSpriteSetVisible(s, f->shown);
}

void uiCornerFramePulse(UiCornerFrame *f, int32_t on)
{
    if (!f)
        return;
    f->pulsing = uint8_t(on ? 1 : 0);
    // Stopping puts the corners exactly back on the rectangle; without the reset they would stay
    // at whatever offset the pulse had reached.
    if (!on) {
        f->dx = f->dy = 0;
        f->phase = 0;
        placeCorners(f);
    }
}

void uiCornerFrameHide(UiCornerFrame *f)
{
    if (!f)
        return;
    uiCornerFrameShow(f, 0);
    f->ended = 1;
}

int32_t uiCornerFrameStep(void *p)
{
    auto *f = static_cast<UiCornerFrame *>(p);
    if (f->ended)
        return 1;
    if (f->pulsing) {
        // phase runs 1-60 and wraps to 1. Steps 1-30 add 0.15 each, reaching about 4.5, and steps
        // 31-60 take it away again, so the offset returns close to 0 each cycle.
        f->phase = uint8_t(f->phase + 1 > 60 ? 1 : f->phase + 1);
        float d = f->phase > 30 ? -0.15f : 0.15f;
        f->dx += d;
        f->dy += d;
        placeCorners(f);
    }
    uint8_t c[4];
    uiGetHueColorPale(c);
    for (UiSprite *s : f->corners) {
        uiSpriteSetColorMode(s, 1);
        uiSpriteSetColor(s, c);
    }
    return 0;
}

const char *uiCompetitionTitle(int32_t mode, int32_t kind, int32_t value)
{
    const char *s = nullptr;
    // A career mode without a hook uses the message below, but a hook that returns null gives " ",
    // not that message.
    if ((mode == 1 || mode == 2 || mode == 4) && g_careerTitle)
        s = g_careerTitle(mode, kind, value);
    else
        s = uiMsgGetText(uiMsgId(108, 107));
    return s ? s : " ";
}

void uiCompetitionTitleSetHook(const char *(*careerTitle)(int32_t, int32_t, int32_t)) { g_careerTitle = careerTitle; }

uint32_t uiBackdropLoad(int32_t key)
{
    static const uint32_t kLayouts[4] = {65564, 65562, 65563, 65562};
    // Once a layout is chosen, further calls return 0, even for the same key, until
    // uiBackdropForget clears the choice. Forgetting does not unload the layout.
    if (g_backdrop || key < 0 || key > 3)
        return 0;
    g_backdrop = kLayouts[key];
    uiLayoutLoadCur(g_backdrop, nullptr);
    return g_backdrop;
}

// No part of the kit builds the backdrop sprite set, so hiding has nothing to do.
void uiBackdropHide() {}
void uiBackdropForget() { g_backdrop = 0; }
int32_t uiIsValue3To5(int32_t n) { return n >= 3 && n <= 5 ? 1 : 0; }
