// What the camera asks of the renderer.  The camera is part of the
// simulation (the headless runner runs it), so it reaches the renderer only
// through this table: the game fills it with the graphics engine's calls;
// without it the camera keeps a 512 x 448 screen with depth values 1 and
// 65535 and sends nothing.
#pragma once

#include <cstdint>

struct GdMatrix;

struct CamRenderService {
    void (*setNearClip)(float n);
    void (*setFarClip)(float f);
    void (*setProjectionDistance)(float d);
    void (*setViewScale)(const float scale[4]);
    void (*setViewMatrix)(const GdMatrix *m);
    void (*screenSize)(int32_t *w, int32_t *h);
    // The depth values at the far and at the near clip plane.
    void (*depthRange)(int32_t *atFar, int32_t *atNear);
    void (*depthSlicesBegin)();
    void (*depthSliceSet)(int32_t slice, float depth);
    void (*depthSlicesEnd)();
    void (*depthSliceModeSet)(uint32_t mode);
};

// Null restores the quiet table; empty entries keep their quiet answers.
void camRenderServiceSet(const CamRenderService *svc);
extern CamRenderService camRender;
