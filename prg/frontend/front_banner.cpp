// The demo banner: a picture of four parts of texture 20002 that fades in
// over the attract demonstrations (row 0) and the match presentation's
// demonstration (row 1).  A UI task steps it every frame: it fades by 16
// toward its target, stays out while a loading screen is busy, and sits in
// front of the scene between a pair of render states that bracket it.
#include "prg/frontend/front.h"

#include "core/heap.h"
#include "prg/ui/core/rs_state.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/scr_clip.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/grp_group.h"

namespace {

enum : int32_t { PARTS = 4, ALPHA_STEP = 16, ALPHA_FULL = 255, HEAP_AREA = 1, QUEUE = 1 };
enum : uint32_t { BANNER_TEXTURE = 20002 };
constexpr float kDepth = 3000.0f, kShownDepth = 1000.0f, kPairSpread = 1.0f;

// Both rows show the same picture.
const FrontPicturePart kParts[PARTS] = {
    {BANNER_TEXTURE, 70, 144, 152, 54, 0, 74, 152, 54},
    {BANNER_TEXTURE, 70, 124, 50, 20, 152, 73, 50, 20},
    {BANNER_TEXTURE, 120, 112, 56, 32, 156, 95, 56, 32},
    {BANNER_TEXTURE, 176, 128, 46, 16, 208, 77, 46, 16},
};

struct Banner {
    UiGroup *group;
    UiStatePair *pair;
    UiTask *task;
    FrontBannerFade fade;
};
Banner *s_banner;

// The UI is depth-tested against the 3D scene drawn before it: half-way
// between the clip planes the banner would stand behind the pitch and the
// players, so it stays at the first screens' picture depth, in front.
void place(Banner &b)
{
    uiGroupSetDepth(b.group, kShownDepth);
    uiStatePairSetDepths(b.pair, kShownDepth + kPairSpread, kShownDepth - kPairSpread);
}

int32_t bannerTask(void *)
{
    if (!s_banner)
        return 0;
    Banner &b = *s_banner;
    sysDemoBannerFadeStep(&b.fade, uiLoadingIsBusy() != 0);
    uiGroupSetVisible(b.group, b.fade.visible);
    uiGroupSetAlpha(b.group, uint8_t(b.fade.alpha));
    return 0;
}

}  // namespace

void sysDemoBannerFadeStep(FrontBannerFade *f, bool loadingBusy)
{
    if (f->mode == 0) {
        f->target = 0;
    } else {
        if (!f->visible) {
            f->visible = 1;
            f->alpha = 0;
        }
        f->target = loadingBusy ? 0 : ALPHA_FULL;
    }
    if (f->alpha < f->target)
        f->alpha = f->alpha + ALPHA_STEP < f->target ? f->alpha + ALPHA_STEP : f->target;
    else if (f->alpha > f->target)
        f->alpha = f->alpha - ALPHA_STEP > f->target ? f->alpha - ALPHA_STEP : f->target;
    if (f->mode == 0 && f->alpha == 0)
        f->visible = 0;
}

const FrontPicturePart *sysDemoBannerParts(int32_t) { return kParts; }

void sysDemoBannerCreate(int32_t row)
{
    if (s_banner)
        return;
    s_banner = static_cast<Banner *>(memCallocIn(HEAP_AREA, 1, sizeof(Banner)));
    if (!s_banner)
        return;
    Banner &b = *s_banner;
    b.group = frontPictureBuild(sysDemoBannerParts(row), PARTS, kDepth);
    uiGroupSetVisible(b.group, 0);
    uiGroupSetLayer(b.group, QUEUE);
    b.pair = uiStatePairCreate(kDepth + kPairSpread, kDepth - kPairSpread);
    uiStatePairSetLayer(b.pair, QUEUE);
    place(b);
    b.task = uiTaskCreate(nullptr, bannerTask, nullptr, 0, nullptr);
    uiTaskAdd(b.task);
}

void sysDemoBannerCreateDemo() { sysDemoBannerCreate(0); }
void sysDemoBannerCreateAlt() { sysDemoBannerCreate(1); }

void sysDemoBannerShow(int32_t mode)
{
    if (s_banner)
        s_banner->fade.mode = mode ? 1 : 0;
}

void sysDemoBannerDestroy()
{
    if (!s_banner)
        return;
    uiTaskDestroy(s_banner->task);
    uiGroupDestroy(s_banner->group);
    uiStatePairFree(s_banner->pair);
    memFree(s_banner);
    s_banner = nullptr;
}

void sysDemoCaptionCreate()
{
    sysDemoBannerCreateAlt();
    sysDemoBannerShow(1);
}

void sysDemoCaptionDestroy() { sysDemoBannerDestroy(); }

const FrontBannerFade *sysDemoBannerState() { return s_banner ? &s_banner->fade : nullptr; }

int32_t sysDemoBannerPlacement(float depths[3], uint8_t queues[3])
{
    if (!s_banner || !s_banner->group || !s_banner->pair)
        return 0;
    const Banner &b = *s_banner;
    depths[0] = b.group->z, depths[1] = b.pair->first->key, depths[2] = b.pair->second->key;
    queues[0] = b.group->layer, queues[1] = b.pair->first->layer, queues[2] = b.pair->second->layer;
    return 1;
}
