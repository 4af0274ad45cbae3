// The camera on the game's renderer and model layer.
#include "prg/game/camera_present.h"

#include "core/framejob.h"
#include "gfx/gfx.h"
#include "prg/camera/cam_director.h"
#include "prg/camera/cam_render.h"
#include "prg/camera/cam_view.h"
#include "prg/camera/replay_play.h"
#include "prg/model/model.h"
#include "shell/shell_hooks.h"

namespace {

void depthRange(int32_t *atFar, int32_t *atNear) { gfxGetDepthRange(atFar, atNear); }
void depthSlice(int32_t slice, float depth) { gfxDepthBlurSetLevel(slice, depth); }
// The renderer keeps the slices it was sent; how it would draw with them is
// its own, and the picture is drawn as before.
void depthSlicesEnd() {}

// The frame step, then the committed view as the model layer culls with
// it: pitch points through render space and the renderer's projection.  The
// model layer's depths are view-space distances in render units, so the
// near limit goes over as a distance (the limit times the projection
// distance it was taken with).
void frameUpdate()
{
    camFrameUpdate();
    const GdMatrix pitchToRender = {{{-0.2f, 0, 0, 0}, {0, 0.2f, 0, 0}, {0, 0, 0.2f, 0}, {0, 0, 0, 1}}};
    GdMatrix pitchViewProj;
    gfxMatrixMultiply(&pitchViewProj, &pitchToRender, gfxGetDeviceViewProjMatrix());
    int32_t w = 0, h = 0;
    gfxGetScreenSize(&w, &h);
    mdlSetView(&pitchViewProj, float(w), float(h), camGetModelNearLimit() * camViewProjDistance());
}

}  // namespace

void gameCameraWire(SysStartupSteps &s, FrameJobHooks &jobs)
{
    s.camResetCommittedViews = camResetCommittedViews;
    s.camResetView = camResetView;
    s.camModeHandlerSet = camModeHandlerSet;
    jobs.camFrameUpdate = frameUpdate;
    jobs.camApplyDepthEffect = camApplyDepthEffect;
    CamRenderService render{};
    render.setNearClip = gfxSetNearClip;
    render.setFarClip = gfxSetFarClip;
    render.setProjectionDistance = gfxSetProjectionDistance;
    render.setViewScale = gfxSetWorldScale;
    render.setViewMatrix = gfxSetViewMatrix;
    render.screenSize = gfxGetScreenSize;
    render.depthRange = depthRange;
    render.depthSlicesBegin = gfxDepthBlurReset;
    render.depthSliceSet = depthSlice;
    render.depthSlicesEnd = depthSlicesEnd;
    render.depthSliceModeSet = gfxDepthBlurSetParam;
    camRenderServiceSet(&render);
}

void gameCameraServicesWire()
{
    camDirectorServicesInstall();
    camMatchServicesInstall();
    rplServicesInstall();
    // The computer match shows the side camera "S(F)" until the match set-up
    // copies the user's display options.
    camUserChoiceSet(2, 0, CAM_FOLLOW_NONE);
}
