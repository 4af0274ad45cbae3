// The depth-slice frame job and the camera's renderer table.  The job sends
// the renderer three near slices before the focus and two far slices behind
// it, in render units within the committed clip distances; the slice layout
// picks how many distinct slices each side has.
#include "prg/camera/cam_render.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/cam_view_local.h"

namespace {

constexpr float kToRender = 0.2f;
constexpr uint32_t kSliceMode = 2;

struct SliceCounts {
    uint8_t nearSlices;   // further near slices after slice 0
    uint8_t farSlices;
};

// Layouts 1-8; any other value takes the full set.
const SliceCounts kLayouts[9] = {{2, 2}, {2, 1}, {2, 0}, {1, 2}, {1, 1}, {1, 0}, {0, 2}, {0, 1}, {0, 0}};

float maxf(float a, float b) { return a > b ? a : b; }
float minf(float a, float b) { return a < b ? a : b; }

void quietSize(int32_t *w, int32_t *h)
{
    *w = 512;
    *h = 448;
}
void quietDepth(int32_t *atFar, int32_t *atNear)
{
    *atFar = 1;
    *atNear = 65535;
}
void quietFloat(float) {}
void quietScale(const float *) {}
void quietMatrix(const GdMatrix *) {}
void quietNone() {}
void quietSlice(int32_t, float) {}
void quietMode(uint32_t) {}

const CamRenderService s_quiet = {quietFloat, quietFloat, quietFloat, quietScale, quietMatrix, quietSize,
                                  quietDepth, quietNone,  quietSlice, quietNone,  quietMode};

}  // namespace

CamRenderService camRender = s_quiet;

#define CAM_FILL(field) \
    if (!mine.field)    \
    mine.field = s_quiet.field

void camRenderServiceSet(const CamRenderService *svc)
{
    CamRenderService mine = svc ? *svc : s_quiet;
    CAM_FILL(setNearClip);
    CAM_FILL(setFarClip);
    CAM_FILL(setProjectionDistance);
    CAM_FILL(setViewScale);
    CAM_FILL(setViewMatrix);
    CAM_FILL(screenSize);
    CAM_FILL(depthRange);
    CAM_FILL(depthSlicesBegin);
    CAM_FILL(depthSliceSet);
    CAM_FILL(depthSlicesEnd);
    CAM_FILL(depthSliceModeSet);
    camRender = mine;
}

void camApplyDepthEffect()
{
    const CommittedView *c = camCommittedLatest();
    if (!c || !c->depthOn)
        return;
    if (camDepthResend) {
        camRender.depthSlicesBegin();
        camRender.depthSliceModeSet(kSliceMode);
        camDepthResend = 0;
    }
    SliceCounts n = c->depthLayout >= 1 && c->depthLayout <= 8 ? kLayouts[c->depthLayout] : kLayouts[0];
    float f = minf(maxf(c->depthFocus * kToRender, c->nearClip), c->farClip);
    float s = maxf(f - c->depthNearSpan * kToRender, c->nearClip);
    float last = s;
    for (int32_t i = 0; i <= 2; i++) {
        if (i <= n.nearSlices)
            last = maxf(s - float(i) * c->depthNearStep * kToRender, c->nearClip);
        camRender.depthSliceSet(i, last);
    }
    float t = minf(f + c->depthFarSpan * kToRender, c->farClip);
    last = s;
    for (int32_t k = 1; k <= 2; k++) {
        if (k <= n.farSlices)
            last = minf(t + float(k - 1) * c->depthFarStep * kToRender, c->farClip);
        camRender.depthSliceSet(-k, last);
    }
    camRender.depthSlicesEnd();
}
