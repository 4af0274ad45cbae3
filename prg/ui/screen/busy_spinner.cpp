// Busy indicator: keyframed turning and fading quads in a group.
#include "prg/ui/screen/busy_spinner.h"

#include <cmath>

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/gfx.h"

namespace {

// Runs the busy indicator as a single task whose work memory holds its state. The stop, layer and
// follow calls only leave requests there, found through g_task, and uiSpinnerStep acts on them
// later: it builds the quads, holds them, fades them out and frees them. While the group exists,
// the same step calls animate, which moves level towards target and samples the looping curves by
// frame count.
struct Curve {
    UiKeyframe keys[3];
    int32_t n;
};
const int16_t kCells[3][4] = {{69, 194, 46, 46}, {69, 194, 46, 46}, {69, 147, 46, 46}};
// Values are degrees. The first two curves end one full turn from their start (240 to -120) and
// the third returns to 0, so the loop shows no jump.
const Curve kRotation[3] = {
    {{{0, 0}, {200, 360}}, 2}, {{{0, 240}, {200, -120}}, 2}, {{{0, 0}, {100, -14}, {200, 0}}, 3}};
const Curve kAlpha[3] = {{{{0, 100}}, 1}, {{{0, 50}, {100, 10}, {200, 50}}, 3}, {{{0, 100}, {100, 50}, {200, 100}}, 3}};
const float kPi = 3.14159265358979f;

UiTask *g_task = nullptr;

UiSpinner *work() { return g_task ? static_cast<UiSpinner *>(uiTaskGetWork(g_task)) : nullptr; }

void build(UiSpinner *s)
{
    s->group = uiGroupCreate();
    s->group->kind = UI_GROUP_TEXTURED;
    uiGroupSetDepth(s->group, 3000);
    uiGroupSetLayer(s->group, 3);
    uiGroupSetVisible(s->group, 1);
    UiTexRef *tex = uiTexFind(20000);
    for (int32_t i = 0; i < 3; i++) {
        UiQuad *q = uiGroupAddQuad(s->group);
        s->quads[i] = q;
        const float pos[4] = {s->x, s->y, 0, 0};
        uiQuadSetPos(q, pos);
        uiQuadSetRect(q, -23, -23, 46, 46);
        uiQuadSetPivot(q, 1);
        uiQuadSetTexture(q, tex);
        uiQuadSetUvRect(q, kCells[i][0], kCells[i][1], kCells[i][2], kCells[i][3]);
        uiQuadSetAlpha(q, 0);
        uiQuadSetVisible(q, 1);
    }
}

void animate(UiSpinner *s)
{
    int32_t t = uiGetFrameCount() - s->startFrame;
    s->time = float(t < 0 ? 0 : t);
    // Steps of 24, cut short at the target: 0 to 255 takes 11 steps, the last one adding only 15.
    if (s->level < s->target)
        s->level = s->level + 24 > s->target ? s->target : s->level + 24;
    else if (s->level > s->target)
        s->level = s->level - 24 < s->target ? s->target : s->level - 24;
    for (int32_t i = 0; i < 3; i++) {
        // The curve is a percentage of level: 50 at level 255 gives 127.5, cut to 127.
        float a = std::trunc(uiKeyframeValue(kAlpha[i].keys, kAlpha[i].n, s->time) * float(s->level) * 0.01f);
        uiQuadSetAlpha(s->quads[i], uint8_t(a > 255 ? 255 : a < 0 ? 0 : a));
        // Adding 360 lifts the lowest curve value, -120, to 240 before the wrap; the final angle
        // lies between -pi and pi.
        float deg = std::fmod(uiKeyframeValue(kRotation[i].keys, kRotation[i].n, s->time) + 360.0f, 360.0f);
        const float rot[3] = {0, 0, deg * kPi / 180.0f - kPi};
        uiQuadSetRotation(s->quads[i], rot);
    }
    // A one-shot request, cleared once applied. The bracket is created the first time layer 1 is
    // asked for and kept until the fade-out ends.
    if (s->flags & 2) {
        uiGroupSetLayer(s->group, s->layer);
        if (s->layer == 1 && !s->bracket)
            s->bracket = uiStatePairCreate(3001, 3000);
        uiStatePairSetLayer(s->bracket, s->layer);
        s->flags &= ~2u;
    }
    // This bit stays set, so the depths track the near clip on every animated step. With near at 1
    // the group sits at 3, between the bracket's 4 and 2.
    if (s->flags & 4) {
        float nearZ = gfxGetNearClip();
        uiGroupSetDepth(s->group, nearZ + 2);
        uiStatePairSetDepths(s->bracket, nearZ + 3, nearZ + 1);
    }
}

int32_t finish(void *)
{
    // Until this runs, uiSpinnerStart does nothing, even during the fade-out.
    g_task = nullptr;
    return 1;
}

}  // namespace

// Keys must be in rising time order; time wraps at the last key. Keys {0, 50}, {100, 10}, {200,
// 50} at time 250 are read at 50, halfway between the first two, which gives 30.
float uiKeyframeValue(const UiKeyframe *k, int32_t n, float t)
{
    if (!k || n <= 0)
        return 0.0f;
    if (n > 1 && k[n - 1].time > 0)
        t = std::fmod(t, k[n - 1].time);
    else
        t = 0;
    int32_t i = 0, j = 0;
    for (int32_t m = 0; m < n; m++)
        if (k[m].time <= t)
            i = m;
    // Runs backwards so that j ends on the earliest key after t.
    for (int32_t m = n - 1; m >= 0; m--)
        if (k[m].time > t)
            j = m;
    float span = std::fabs(k[j].time - k[i].time);
    float f = n == 1 ? 100.0f : span > 0 ? (t - k[i].time) / span : 0.0f;
    return k[i].value + f * (k[j].value - k[i].value);
}

void uiSpinnerStart()
{
    if (g_task)
        return;
    // The step function relies on the work memory starting as zero: state, flags, shown and
    // bracket are read without being set first.
    g_task = uiTaskCreate(nullptr, uiSpinnerStep, finish, sizeof(UiSpinner), nullptr);
    if (g_task)
        uiTaskAdd(g_task);
}

void uiSpinnerStop()
{
    if (UiSpinner *s = work())
        s->flags |= 1;
}

void uiSpinnerSetLayer(uint8_t q)
{
    if (UiSpinner *s = work()) {
        s->layer = q;
        s->flags |= 2;
    }
}

void uiSpinnerFollowNear()
{
    if (UiSpinner *s = work())
        s->flags |= 4;
}

int32_t uiSpinnerStep(void *p)
{
    auto *s = static_cast<UiSpinner *>(p);
    switch (s->state) {
    case 0:
        s->startFrame = uiGetFrameCount();
        s->level = 0;
        s->target = 255;
        s->x = -216;
        s->y = 184;
        build(s);
        s->state = 1;
        break;
    case 1:
        // The stop bit is never cleared, so an early request is kept and takes effect on the 21st
        // step in this state.
        if (++s->shown > 20 && (s->flags & 1)) {
            s->target = 0;
            s->state = 2;
        }
        break;
    case 2:
        // Tested before animate runs, so the group is freed on the step after level reached 0.
        if (s->level == 0) {
            uiGroupDestroy(s->group);
            s->group = nullptr;
            uiStatePairFree(s->bracket);
            s->bracket = nullptr;
            s->state = 3;
        }
        break;
    default:
        return 1;
    }
    if (s->group)
        animate(s);
    return 0;
}

const UiSpinner *uiSpinnerGet() { return work(); }
