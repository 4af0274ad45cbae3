// Graphics engine: state shared between its files.
#pragma once

#include "gfx/gfx.h"

#include <vector>

struct GfxResetEntry {
    GfxResetFn fn;
    uint32_t   value;
};
struct GfxModeEntry {
    GfxModeChangeFn fn;
    uint32_t        value;
};

// The device state record.
struct GfxDeviceState {
    GdDevice *device;           // non-null once created
    GdDevice *d3d;              // the adapter object
    uint32_t savedStyle, savedExStyle, savedClassStyle;
    int32_t  savedLeft, savedTop;
    int32_t  savedWidth, savedHeight;
    GdFormat fullScreenFormat, adapterFormat, backBufferFormat, depthFormat, desktopFormat;
    std::vector<GdFormat> backCandidates, depthCandidates;
    GdResult sceneState;
    int32_t  behaviourForced;
    uint32_t behaviourFlags;
    int32_t  initialised, running;
    int32_t  fullScreenNow, fullScreenRequested, fullScreenNew;
    int32_t  callbacksReleased;
    int32_t  windowedPossible, fullScreenPossible;
    int32_t  resizePending, deviceArrival;
    int32_t  backCandidatesChanged, depthCandidatesChanged;
    uint32_t foregroundRetries;
    GdPresentParams pp;
    GdCaps   caps;
    GdDevType deviceType;
    void    *window;
    uint32_t displayWidth, displayHeight, renderWidth, renderHeight;
    uint32_t refreshRate, backBufferCount, syncFlag;
    int32_t  stencil;
};
extern GfxDeviceState gfxDev;
extern std::vector<GfxResetEntry> gfxBeforeReset, gfxAfterReset;
extern std::vector<GfxModeEntry> gfxModeChange;

// Window operations with null entries skipped.
const GdWindowOps &gfxWindowOps();
// The device, only while it exists.
inline GdDevice *gfxDevice() { return gfxDev.device; }
// Stage 0's colour and alpha both as op(arg1, arg2) (the second argument
// left alone for the one-argument ops).
void gfxStage0(uint32_t op, uint32_t arg1, uint32_t arg2);
void gfxLimiterReset();
// Re-runs the render core's frame set-up (the model system's hook).
void gfxFrameSetupHookRun();
// Held frame pictures (gfx_hold.cpp), from the frame's steps: at the begin
// once the target is bound and before its clear, when the fade overlay is
// drawn, at the end before the picture leaves the target, and when the
// targets go.
void gfxHoldBegin(bool overlayDrawn);
void gfxHoldOverlay();
void gfxHoldEnd();
void gfxHoldForget();
