// The one graphics device: creation with its format fall-backs, windowed and
// full-screen switching, present with recovery of a lost device, and the
// reset callback lists through which the other parts re-create resources.
#include "gfx/gfx_local.h"

#include <algorithm>

// Records the wanted settings in gfxDev and acts on them later. The setters mostly just store
// values. gfxCreateDevice turns them into presentation parameters, and from then on
// gfxPresentAndRecover applies pending changes through gfxApplyModeChange and gfxResetDevice.
// gfxD3DInit must succeed before creation, and gfxFillPresentParams must run before
// gfxAfterModeChange, which adopts the mode chosen there. Return values differ: set-up and
// creation functions return 0 for success, while gfxResetDevice and gfxApplyModeChange return 1.
GfxDeviceState gfxDev;
std::vector<GfxResetEntry> gfxBeforeReset, gfxAfterReset;
std::vector<GfxModeEntry> gfxModeChange;

// These stay outside gfxDev because gfxDeviceRelease resets that whole structure, and a later
// gfxD3DInit still needs the factory.
static GfxDeviceCreateFn gfxCreateFn;
static GfxDeviceDestroyFn gfxDestroyFn;
static int32_t gfxStarted;

void gfxSetDeviceFactory(GfxDeviceCreateFn create, GfxDeviceDestroyFn destroy)
{
    gfxCreateFn = create;
    gfxDestroyFn = destroy;
}

// Calls run in order of registration over a snapshot: an entry removed by a callback is still
// called in this pass, and one added waits for the next.
static void gfxRunBeforeReset()
{
    std::vector<GfxResetEntry> list = gfxBeforeReset;   // a callback may change the list
    for (const GfxResetEntry &e : list)
        e.fn(e.value);
}

static void gfxRunAfterReset()
{
    std::vector<GfxResetEntry> list = gfxAfterReset;
    for (const GfxResetEntry &e : list)
        e.fn(e.value);
}

static void gfxRunModeChange(int32_t windowed)
{
    std::vector<GfxModeEntry> list = gfxModeChange;
    for (const GfxModeEntry &e : list)
        e.fn(e.value, windowed);
}

// ---------------------------------------------------------------------------
// Initialisation and set-up

int32_t gfxD3DInit(void *window, uint32_t value)
{
    (void)value;
    // A second call without a release in between is refused with 1 and leaves the running state
    // alone.
    if (gfxDev.initialised)
        return 1;
    gfxDev.window = window;
    gfxDev.displayWidth = gfxDev.renderWidth = 640;
    gfxDev.displayHeight = gfxDev.renderHeight = 480;
    gfxDev.refreshRate = 60;
    gfxDev.syncFlag = 1;
    gfxDev.backBufferCount = 2;
    gfxDev.windowedPossible = gfxDev.fullScreenPossible = 1;
    gfxDev.backCandidates.clear();
    gfxDev.depthCandidates.clear();
    // Registrations made before this point are dropped, so callbacks have to be added after
    // initialisation.
    gfxBeforeReset.clear();
    gfxAfterReset.clear();
    gfxModeChange.clear();
    gfxDev.d3d = gfxCreateFn ? gfxCreateFn(window) : nullptr;
    if (!gfxDev.d3d)
        return 1;
    gfxDev.deviceType = GD_DEVTYPE_HAL;
    // The hardware device is preferred; the reference type is taken only when the hardware caps
    // cannot be read, and initialisation fails when neither answers.
    if (gdFailed(gfxDev.d3d->getDeviceCaps(GD_DEVTYPE_HAL, &gfxDev.caps))) {
        if (gdFailed(gfxDev.d3d->getDeviceCaps(GD_DEVTYPE_REF, &gfxDev.caps)))
            return 1;
        gfxDev.deviceType = GD_DEVTYPE_REF;
    }
    gfxDev.pp = GdPresentParams{};
    gfxDev.pp.deviceWindow = window;
    gfxDev.pp.swapEffect = GD_SWAPEFFECT_DISCARD;
    gfxDev.pp.flags = GD_PRESENTFLAG_LOCKABLE_BACKBUFFER;
    // Set last, so a failure above leaves the state uninitialised and gfxCreateDevice refuses to
    // run.
    gfxDev.initialised = 1;
    return 0;
}

// Unpacks the flag word: bits 0-1 sync interval, 4 reference device, 8 software vertex processing,
// 16 hardware with pure device, 32 full screen. For example 41 (32 + 8 + 1) gives interval 1, 60
// Hz, software processing and a full-screen request. When 8 and 16 are both set, 8 wins.
int32_t gfxDeviceSetup(const DeviceConfig *cfg)
{
    if (gfxD3DInit(cfg->window, cfg->value))
        return 1;
    uint32_t flags = cfg->flags;
    gfxSetSyncInterval(flags & 3);
    gfxSetResolution(640, 480);
    // A rate of 0 makes gfxFillPresentParams pick immediate presentation in full screen.
    gfxSetRefreshRate((flags & 3) ? 60 : 0);
    gfxSetBackBufferCount(1);
    gfxChooseFullScreen((flags >> 5) & 1);
    if (flags & 4)
        gfxSetDeviceType(GD_DEVTYPE_REF);
    if (flags & 8)
        gfxSetBehaviorFlags(GD_CREATE_SOFTWARE_VERTEXPROCESSING);
    else if (flags & 16)
        gfxSetBehaviorFlags(GD_CREATE_HARDWARE_VERTEXPROCESSING | GD_CREATE_PUREDEVICE);
    return 0;
}

int32_t gfxDeviceStart()
{
    if (gfxStarted)
        return 0;
    gfxStarted = 1;
    gfxSetFrameInterval(1);
    gfxSetResolution(640, 480);
    // What follows works on a live device, so the renderer, overlay and frame targets are set up
    // only after creation has succeeded.
    if (gfxCreateDevice())
        return 1;
    gfxSetScreenSize((int32_t)gfxDev.displayWidth, (int32_t)gfxDev.displayHeight);
    gfxSetViewportRect(0, 0, (float)gfxDev.displayWidth, (float)gfxDev.displayHeight);
    gfxSetFogRange(1000.0f, 13000.0f);
    gfxSetFogColor(0, 1.0f, 0);
    gfxSetNearClip(32.0f);
    gfxSetFarClip(13000.0f);
    gfxSetScreenSize(512, 448);
    gfxSetViewportRect(0, 0, 512.0f, 384.0f);
    gfxRendererDeviceInit();
    gfxSetDefaultStates();
    gfxClearTarget();
    gfxOverlayInit();
    gfxFrameTargetsInit();
    gfxFrameBegin();
    return 0;
}

// Takes things down before the device they were made on; clearing gfxStarted at the end lets
// gfxDeviceStart run again.
void gfxDeviceEnd()
{
    gfxFrameTargetsShutdown();
    gfxRendererDeviceRelease();
    gfxDeviceRelease();
    gfxStarted = 0;
}

void gfxDeviceShutdown()
{
    gfxDeviceRelease();
}

void gfxDeviceRelease()
{
    GdDevice *dev = gfxDev.device;
    if (dev) {
        // Unbinds everything first, so the device no longer holds on to resources when they and it
        // are released.
        dev->setTexture(0, nullptr);
        dev->setVertexShader(GD_FVF_XYZ | GD_FVF_NORMAL);
        dev->setPixelShader(0);
        dev->setIndices(nullptr, 0);
        dev->setStreamSource(0, nullptr, 0);
    }
    gfxTargetsRelease();
    gfxUnregisterDeviceNotify();
    gfxUnhookWindow();
    if (dev)
        dev->releaseDevice();
    // device and d3d are the same object after creation, so releaseDevice has to come before the
    // factory destroys it. After a failed creation only this step applies.
    if (gfxDev.d3d && gfxDestroyFn)
        gfxDestroyFn(gfxDev.d3d);
    // Everything but the callback lists (kept apart) and the limiter goes.
    gfxDev.device = nullptr;
    gfxDev.d3d = nullptr;
    gfxDev.backCandidates.clear();
    gfxDev.depthCandidates.clear();
    // Returns to the state at program start, including initialised, so gfxD3DInit can be run
    // again.
    gfxDev = GfxDeviceState{};
}

// ---------------------------------------------------------------------------
// Setters and getters

int32_t gfxSetResolution(uint32_t w, uint32_t h)
{
    // An unchanged size leaves resizePending alone and so costs no device reset. The render size
    // follows the display size here, so gfxSetRenderSize must be called after a change of
    // resolution, not before.
    if (w != gfxDev.displayWidth || h != gfxDev.displayHeight) {
        gfxDev.displayWidth = gfxDev.renderWidth = w;
        gfxDev.displayHeight = gfxDev.renderHeight = h;
        gfxDev.resizePending = 1;
    }
    return 0;
}

void gfxSetRenderSize(uint32_t w, uint32_t h)
{
    gfxDev.renderWidth = w;
    gfxDev.renderHeight = h;
}

void gfxSetRefreshRate(uint32_t hz) { gfxDev.refreshRate = hz; }
void gfxSetBackBufferCount(uint32_t n) { gfxDev.backBufferCount = n; }

void gfxSetSyncInterval(uint32_t n)
{
    gfxDev.syncFlag = n;
    gfxSetLimiterInterval(n);
}

// Only stores the request; the switch itself happens in gfxApplyModeChange. The result is 1 when
// the wish cannot be met, and the request then holds the other mode: asking for a window where
// none is possible stores full screen and returns 1.
int32_t gfxChooseFullScreen(int32_t want)
{
    gfxDev.fullScreenRequested = want && gfxDev.fullScreenPossible;
    if (!gfxDev.windowedPossible)
        gfxDev.fullScreenRequested = 1;
    if (want && !gfxDev.fullScreenPossible)
        return 1;
    if (!want && !gfxDev.windowedPossible)
        return 1;
    return 0;
}

int32_t gfxSetDeviceType(GdDevType type)
{
    // A type the adapter refuses leaves the former one in place.
    if (!gfxDev.d3d || gdFailed(gfxDev.d3d->checkDeviceType(type, GD_FMT_X8R8G8B8, GD_FMT_X8R8G8B8, false)))
        return 1;
    gfxDev.deviceType = type;
    return 0;
}

// Forced flags replace the choice gfxCreateDevice would make from the caps, so they must be set
// before creation.
void gfxSetBehaviorFlags(uint32_t flags)
{
    gfxDev.behaviourForced = 1;
    gfxDev.behaviourFlags = flags;
}

GdDevice *gfxGetDevice() { return gfxDev.device; }
GdDevice *gfxGetD3D() { return gfxDev.d3d; }
const GdCaps *gfxGetCaps() { return &gfxDev.caps; }
GdDevType gfxGetDeviceType() { return gfxDev.deviceType; }
uint32_t gfxGetBehaviorFlags() { return gfxDev.behaviourFlags; }
void *gfxGetWindow() { return gfxDev.window; }
GdFormat gfxGetAdapterFormat() { return gfxDev.adapterFormat; }
int32_t gfxHasStencil() { return gfxDev.stencil; }
int32_t gfxIsFullScreen() { return gfxDev.fullScreenNow; }
uint32_t gfxDisplayWidth() { return gfxDev.displayWidth; }
uint32_t gfxDisplayHeight() { return gfxDev.displayHeight; }
uint32_t gfxRenderWidth() { return gfxDev.renderWidth; }
uint32_t gfxRenderHeight() { return gfxDev.renderHeight; }
uint32_t gfxGetRefreshRate() { return gfxDev.refreshRate; }
const GdPresentParams *gfxGetPresentParams() { return &gfxDev.pp; }
GdFormat gfxGetFullScreenFormat() { return gfxDev.fullScreenFormat; }
int32_t gfxWindowedPossible() { return gfxDev.windowedPossible; }
int32_t gfxFullScreenPossible() { return gfxDev.fullScreenPossible; }
uint32_t gfxForegroundRetries() { return gfxDev.foregroundRetries; }

int32_t gfxDeviceUsable()
{
    return gfxDev.device && gfxDev.device->testCooperativeLevel() == GD_OK;
}

// Does nothing while a scene is open or the device is lost, so it can be called repeatedly. A
// failed beginScene leaves a state other than GD_OK, and the next call tries again.
void gfxBeginSceneIfIdle()
{
    if (gfxDev.device && gfxDev.sceneState != GD_OK && gfxDev.device->testCooperativeLevel() == GD_OK)
        gfxDev.sceneState = gfxDev.device->beginScene();
}

void gfxAddBeforeResetCallback(GfxResetFn fn, uint32_t value) { gfxBeforeReset.push_back({fn, value}); }
void gfxAddAfterResetCallback(GfxResetFn fn, uint32_t value) { gfxAfterReset.push_back({fn, value}); }
void gfxAddModeChangeCallback(GfxModeChangeFn fn, uint32_t value) { gfxModeChange.push_back({fn, value}); }

// Removes only the first match; a pair registered twice stays registered once. An unknown pair is
// ignored.
static void gfxRemoveReset(std::vector<GfxResetEntry> &list, GfxResetFn fn, uint32_t value)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->fn == fn && it->value == value) {
            list.erase(it);
            return;
        }
    }
}

void gfxRemoveBeforeResetCallback(GfxResetFn fn, uint32_t value) { gfxRemoveReset(gfxBeforeReset, fn, value); }
void gfxRemoveAfterResetCallback(GfxResetFn fn, uint32_t value) { gfxRemoveReset(gfxAfterReset, fn, value); }

// Finds the variant of a format that has at least alphaBits of alpha. X1R5G5B5 with 0 or 1 gives
// A1R5G5B5, but with 8 gives GD_FMT_UNKNOWN. R5G6B5 has no such variant: it comes back unchanged
// for 0 and is unknown otherwise.
GdFormat gfxFormatWithAlpha(GdFormat f, uint32_t alphaBits)
{
    switch (f) {
    case GD_FMT_X8R8G8B8: return GD_FMT_A8R8G8B8;
    case GD_FMT_X1R5G5B5: return alphaBits <= 1 ? GD_FMT_A1R5G5B5 : GD_FMT_UNKNOWN;
    case GD_FMT_X4R4G4B4: return alphaBits <= 4 ? GD_FMT_A4R4G4B4 : GD_FMT_UNKNOWN;
    default: return alphaBits == 0 ? f : GD_FMT_UNKNOWN;
    }
}

GdFormat gfxFormatWithoutAlpha(GdFormat f)
{
    switch (f) {
    case GD_FMT_A8R8G8B8: return GD_FMT_X8R8G8B8;
    case GD_FMT_A1R5G5B5: return GD_FMT_X1R5G5B5;
    case GD_FMT_A4R4G4B4: return GD_FMT_X4R4G4B4;
    default: return f;
    }
}

// ---------------------------------------------------------------------------
// Formats and presentation parameters

static bool gfxIsCandidate(GdFormat f)
{
    const std::vector<GdFormat> &c = gfxDev.backCandidates;
    return std::find(c.begin(), c.end(), f) != c.end();
}

void gfxEnumFullScreenFormats()
{
    GdDevice *d3d = gfxDev.d3d;
    std::vector<GdFormat> accepted;
    uint32_t n = d3d->getAdapterModeCount();
    for (uint32_t i = 0; i < n; i++) {
        GdDisplayMode mode;
        if (gdFailed(d3d->enumAdapterModes(i, &mode)))
            continue;
        // For formats without an alpha variant both entries are equal; the search in accepted
        // keeps them, and modes that differ only in size or rate, from being added twice.
        GdFormat tries[2] = {mode.format, gfxFormatWithAlpha(mode.format, 0)};
        for (GdFormat back : tries) {
            if (!gdFailed(d3d->checkDeviceType(gfxDev.deviceType, mode.format, back, false)) &&
                std::find(accepted.begin(), accepted.end(), back) == accepted.end())
                accepted.push_back(back);
        }
    }
    gfxDev.fullScreenFormat = GD_FMT_X8R8G8B8;
    if (accepted.empty()) {
        gfxDev.fullScreenPossible = 0;
        return;
    }
    gfxDev.fullScreenPossible = 1;
    // The candidate order decides, not the order of the adapter's modes: if both X8R8G8B8 and
    // A8R8G8B8 were accepted, the default list yields A8R8G8B8. With no match the format set above
    // stays.
    for (GdFormat c : gfxDev.backCandidates) {
        if (std::find(accepted.begin(), accepted.end(), c) != accepted.end()) {
            gfxDev.fullScreenFormat = c;
            break;
        }
    }
}

// Besides returning a format this updates windowedPossible, and gfxChooseDisplayMode calls it for
// that effect alone.
GdFormat gfxChooseWindowedFormat()
{
    GdDevice *d3d = gfxDev.d3d;
    GdFormat desktop = gfxDev.desktopFormat;
    // In full screen the adapter reports the full-screen mode, so the desktop format remembered
    // from earlier is used instead.
    if (!gfxDev.fullScreenNow) {
        GdDisplayMode mode;
        if (gdFailed(d3d->getAdapterDisplayMode(&mode)))
            return GD_FMT_X8R8G8B8;
        desktop = gfxDev.desktopFormat = mode.format;
    }
    gfxDev.windowedPossible = 0;
    GdFormat choices[2] = {gfxFormatWithAlpha(desktop, 0), desktop};
    bool valid[2] = {false, false};
    for (int i = 0; i < 2; i++) {
        if (gfxIsCandidate(choices[i]) &&
            !gdFailed(d3d->checkDeviceType(gfxDev.deviceType, desktop, choices[i], true))) {
            valid[i] = true;
            gfxDev.windowedPossible = 1;
        }
    }
    if (!valid[0] && !valid[1])
        return GD_FMT_X8R8G8B8;
    // Candidate order ranks the valid choices. On an X8R8G8B8 desktop where both choices pass, the
    // default list gives A8R8G8B8; if only the plain one passes, X8R8G8B8 is returned.
    for (GdFormat c : gfxDev.backCandidates)
        for (int i = 0; i < 2; i++)
            if (valid[i] && choices[i] == c)
                return c;
    return GD_FMT_X8R8G8B8;
}

int32_t gfxChooseDisplayMode()
{
    GdDevice *d3d = gfxDev.d3d;
    // Read again because the device type may have changed since gfxD3DInit.
    if (gdFailed(d3d->getDeviceCaps(gfxDev.deviceType, &gfxDev.caps)))
        return 1;
    // Runs at most twice: once with the hardware type and, if the final check refuses it, once
    // more with the reference type, for which formats and caps are worked out anew.
    for (;;) {
        gfxEnumFullScreenFormats();
        if (gfxDev.caps.caps2 & GD_CAPS2_CANRENDERWINDOWED)
            gfxChooseWindowedFormat();
        else
            gfxDev.windowedPossible = 0;
        // Repeats the request now that both possible flags are fresh, so a mode found impossible
        // is swapped for the other before the parameters are filled.
        gfxChooseFullScreen(gfxDev.fullScreenRequested);
        gfxSaveWindowPlacement();
        gfxFillPresentParams();
        // Makes fullScreenNow match the chosen mode before any device exists; the check below and
        // the retries in gfxCreateDevice depend on it.
        gfxAfterModeChange();
        GdFormat back = gfxDev.pp.backBufferFormat;
        if (!gdFailed(
                d3d->checkDeviceType(gfxDev.deviceType, gfxFormatWithoutAlpha(back), back, !gfxDev.fullScreenNow)))
            return 0;
        if (gfxDev.deviceType != GD_DEVTYPE_HAL)
            return 1;
        gfxDev.deviceType = GD_DEVTYPE_REF;
        if (gdFailed(d3d->getDeviceCaps(GD_DEVTYPE_REF, &gfxDev.caps)))
            return 1;
    }
}

// Builds the parameters from the request, leaving the back buffer size and count to the callers.
// It sets fullScreenNew but not fullScreenNow, so until gfxAfterModeChange runs the two show the
// mode being entered and the one being left.
void gfxFillPresentParams()
{
    GdPresentParams &pp = gfxDev.pp;
    gfxSaveWindowPlacement();
    gfxDev.fullScreenNew = gfxDev.fullScreenRequested;
    if (gfxDev.fullScreenNew) {
        if (!gfxDev.fullScreenNow)
            gfxSaveWindowPlacement();
        uint32_t interval =
            (gfxDev.refreshRate && gfxDev.syncFlag) ? GD_PRESENT_INTERVAL_ONE : GD_PRESENT_INTERVAL_IMMEDIATE;
        // The caps are consulted only once a device exists; an interval they lack becomes the
        // default one.
        if (gfxDev.device && !(gfxDev.caps.presentationIntervals & interval))
            interval = GD_PRESENT_INTERVAL_DEFAULT;
        pp.fullScreenPresentationInterval = interval;
        pp.windowed = 0;
        pp.fullScreenRefreshRate = gfxDev.refreshRate;
        pp.backBufferFormat = gfxDev.fullScreenFormat;
    } else {
        pp.windowed = 1;
        pp.fullScreenPresentationInterval = 0;
        pp.fullScreenRefreshRate = 0;
        pp.backBufferFormat = gfxChooseWindowedFormat();
    }
    pp.enableAutoDepthStencil = 0;
    pp.autoDepthStencilFormat = GD_FMT_UNKNOWN;
    GdFormat adapter = gfxFormatWithoutAlpha(pp.backBufferFormat);
    // The first candidate that the adapter supports and that matches the back buffer wins. If none
    // does, the device gets no automatic depth buffer and gfxHasStencil reports 0.
    for (GdFormat d : gfxDev.depthCandidates) {
        if (gfxDev.d3d->checkDeviceFormat(gfxDev.deviceType, adapter, GD_USAGE_DEPTHSTENCIL, GD_RTYPE_SURFACE, d) ==
                GD_OK &&
            gfxDev.d3d->checkDepthStencilMatch(gfxDev.deviceType, adapter, pp.backBufferFormat, d) == GD_OK) {
            pp.autoDepthStencilFormat = d;
            pp.enableAutoDepthStencil = 1;
            break;
        }
    }
}

// Copies the parameters after a successful create or reset, so the getters describe the device in
// use rather than a request that failed.
static void gfxRecordPresentParams()
{
    const GdPresentParams &pp = gfxDev.pp;
    gfxDev.backBufferCount = pp.backBufferCount;
    gfxDev.backBufferFormat = pp.backBufferFormat;
    gfxDev.depthFormat = pp.autoDepthStencilFormat;
    gfxDev.adapterFormat = gfxFormatWithoutAlpha(pp.backBufferFormat);
    GdFormat d = pp.enableAutoDepthStencil ? pp.autoDepthStencilFormat : GD_FMT_UNKNOWN;
    gfxDev.stencil = d == GD_FMT_D24S8 || d == GD_FMT_D24X4S4 || d == GD_FMT_D15S1;
}

// ---------------------------------------------------------------------------
// Creation

static void gfxFillCandidates()
{
    // A list that already has entries is kept, and its changed flag with it.
    if (gfxDev.backCandidates.empty()) {
        gfxDev.backCandidates = {GD_FMT_A8R8G8B8, GD_FMT_A1R5G5B5, GD_FMT_A4R4G4B4, GD_FMT_X8R8G8B8,
                                 GD_FMT_X1R5G5B5, GD_FMT_X4R4G4B4, GD_FMT_R5G6B5};
        gfxDev.backCandidatesChanged = 0;
    }
    if (gfxDev.depthCandidates.empty()) {
        gfxDev.depthCandidates = {GD_FMT_D24S8, GD_FMT_D24X4S4, GD_FMT_D15S1, GD_FMT_D24X8, GD_FMT_D32, GD_FMT_D16};
        gfxDev.depthCandidatesChanged = 0;
    }
}

int32_t gfxCreateDevice()
{
    if (!gfxDev.initialised || gfxDev.device)
        return 1;
    GdDevice *d3d = gfxDev.d3d;
    GdDisplayMode mode;
    if (gdFailed(d3d->getAdapterDisplayMode(&mode)))
        return 1;
    gfxDev.desktopFormat = mode.format;
    gfxFillCandidates();
    if (gfxChooseDisplayMode())
        return 1;
    uint32_t behaviour;
    // Without forced flags, mixed vertex processing needs both the hardware type and hardware
    // transform and lighting; otherwise vertices are processed in software.
    if (gfxDev.behaviourForced)
        behaviour = gfxDev.behaviourFlags;
    else if (gfxDev.deviceType == GD_DEVTYPE_HAL && (gfxDev.caps.devCaps & GD_DEVCAPS_HWTRANSFORMANDLIGHT))
        behaviour = GD_CREATE_MIXED_VERTEXPROCESSING;
    else
        behaviour = GD_CREATE_SOFTWARE_VERTEXPROCESSING;
    GdPresentParams &pp = gfxDev.pp;
    pp.backBufferWidth = gfxDev.displayWidth;
    pp.backBufferHeight = gfxDev.displayHeight;
    pp.backBufferCount = gfxDev.backBufferCount;
    GdResult r = d3d->createDevice(gfxDev.deviceType, gfxDev.window, behaviour, &pp);
    if (gdFailed(r)) {
        // In full screen the refresh rate is relaxed step by step: the wanted one, for example 60,
        // then 0, then GD_PRESENT_RATE_UNLIMITED.
        if (gfxDev.fullScreenNow) {
            pp.fullScreenRefreshRate = 0;
            r = d3d->createDevice(gfxDev.deviceType, gfxDev.window, behaviour, &pp);
            if (gdFailed(r)) {
                pp.fullScreenRefreshRate = GD_PRESENT_RATE_UNLIMITED;
                r = d3d->createDevice(gfxDev.deviceType, gfxDev.window, behaviour, &pp);
            }
        } else {
            r = d3d->createDevice(gfxDev.deviceType, gfxDev.window, behaviour, &pp);
            if (gdFailed(r)) {
                pp.windowed = 0;
                pp.fullScreenRefreshRate = 0;
                r = d3d->createDevice(gfxDev.deviceType, gfxDev.window, behaviour, &pp);
            }
        }
        if (gdFailed(r))
            return 1;
    }
    gfxDev.device = d3d;
    gfxRecordPresentParams();
    // gfxAfterModeChange set this for a windowed start. The device already has the right size, and
    // a flag left set would make the first present reset it.
    gfxDev.resizePending = 0;
    d3d->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0, 1.0f, 0);
    // Marks the scene as closed, since gfxBeginSceneIfIdle opens one only when the state is not
    // GD_OK.
    gfxDev.sceneState = GD_ERR_INVALIDCALL;
    gfxBeginSceneIfIdle();
    gfxLimiterInit();
    if (gfxHookWindow())
        return 1;
    gfxTargetsRegister();
    return 0;
}

// ---------------------------------------------------------------------------
// Reset and mode changes

static int32_t gfxTryReset(GdPresentParams *pp)
{
    GdDevice *dev = gfxDev.device;
    // A device that is still lost cannot be reset yet; the caller has to wait for
    // GD_ERR_DEVICENOTRESET.
    if (dev->testCooperativeLevel() == GD_ERR_DEVICELOST)
        return 0;
    if (gdFailed(dev->reset(pp)) && gdFailed(dev->reset(pp)))
        return 0;   // the process priority has no counterpart here
    gfxRecordPresentParams();
    dev->clear(GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER, 0, 1.0f, 0);
    // fullScreenNow still holds the old mode here, so this is true only when going from window to
    // full screen. The count falls from 2 to 1 in the present that made the switch and to 0 in the
    // next.
    if (!pp->windowed && !gfxDev.fullScreenNow)
        gfxDev.foregroundRetries = 2;
    return 1;
}

int32_t gfxResetDevice(GdPresentParams *pp)
{
    // The flag stays set when the reset fails, so later attempts do not release the resources a
    // second time. It is cleared only after the after-reset callbacks have rebuilt them.
    if (!gfxDev.callbacksReleased) {
        gfxDev.callbacksReleased = 1;
        gfxRunBeforeReset();
    }
    if (gfxDev.sceneState == GD_OK) {
        gfxDev.device->endScene();
        gfxDev.sceneState = GD_ERR_INVALIDCALL;
    }
    // Each try resets up to twice, first with the given refresh rate, then with 0, then with the
    // unlimited rate. The caller's parameters keep the last value tried until gfxFillPresentParams
    // writes them again.
    if (!gfxTryReset(pp)) {
        pp->fullScreenRefreshRate = 0;
        if (!gfxTryReset(pp)) {
            pp->fullScreenRefreshRate = GD_PRESENT_RATE_UNLIMITED;
            if (!gfxTryReset(pp))
                return 0;
        }
    }
    const GdWindowOps &win = gfxWindowOps();
    if (!pp->windowed && win.showCursor)
        win.showCursor(false);
    if (gfxDev.callbacksReleased) {
        gfxRunAfterReset();
        gfxDev.callbacksReleased = 0;
    }
    gfxBeginSceneIfIdle();
    return 1;
}

// Adopts the mode from gfxFillPresentParams and tells the listeners, who receive 1 for windowed.
// They are called after every successful reset made here, even when only the size changed. A
// windowed result asks for a resize so that the window is placed again.
void gfxAfterModeChange()
{
    if (!gfxDev.fullScreenNew)
        gfxDev.resizePending = 1;
    gfxDev.fullScreenNow = gfxDev.fullScreenNew;
    gfxRunModeChange(!gfxDev.fullScreenNow);
}

int32_t gfxApplyModeChange()
{
    GdPresentParams &pp = gfxDev.pp;
    // A new candidate list may leave no usable full-screen format; the request then falls back to
    // a window.
    if (gfxDev.backCandidatesChanged && gfxDev.fullScreenRequested) {
        gfxEnumFullScreenFormats();
        if (!gfxDev.fullScreenPossible) {
            gfxDev.resizePending = 1;
            gfxDev.fullScreenRequested = 0;
            gfxChooseWindowedFormat();
        }
    }
    bool nothing = gfxDev.fullScreenRequested == gfxDev.fullScreenNow && !gfxDev.resizePending &&
                   !gfxDev.backCandidatesChanged && !gfxDev.depthCandidatesChanged;
    if (!nothing) {
        uint32_t keptW = pp.backBufferWidth, keptH = pp.backBufferHeight;
        if (gfxDev.resizePending) {
            pp.backBufferWidth = gfxDev.displayWidth;
            pp.backBufferHeight = gfxDev.displayHeight;
        }
        gfxFillPresentParams();
        // On failure the old buffer size returns and the pending flags stay set, so the next
        // present that gets this far tries again.
        if (!gfxResetDevice(&pp)) {
            pp.backBufferWidth = keptW;
            pp.backBufferHeight = keptH;
            return 0;
        }
        gfxAfterModeChange();
        // Also true after leaving full screen at an unchanged resolution, because
        // gfxAfterModeChange has just set it; that is how the window gets back to its saved
        // position.
        if (gfxDev.resizePending) {
            gfxDev.resizePending = 0;
            const GdWindowOps &win = gfxWindowOps();
            if (gfxDev.fullScreenNow) {
                if (win.setRect)
                    win.setRect(gfxDev.window, 0, 0, (int32_t)gfxDev.displayWidth, (int32_t)gfxDev.displayHeight, true);
            } else {
                // Our window rectangles are client rectangles: no frame to add.
                int32_t x = gfxDev.savedLeft, y = gfxDev.savedTop;
                gfxClampWindowPos(&x, &y, (int32_t)gfxDev.displayWidth, (int32_t)gfxDev.displayHeight);
                if (win.setRect)
                    win.setRect(gfxDev.window, x, y, (int32_t)gfxDev.displayWidth, (int32_t)gfxDev.displayHeight, true);
            }
        }
    }
    gfxDev.backCandidatesChanged = gfxDev.depthCandidatesChanged = 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Present

void gfxPresentAndRecover()
{
    GdDevice *dev = gfxDev.device;
    if (!dev)
        return;
    FrameLimiter();
    // The scene has to be closed before presenting, and the state is reset so that it can be
    // opened again below.
    if (gfxDev.sceneState == GD_OK) {
        dev->endScene();
        gfxDev.sceneState = GD_ERR_INVALIDCALL;
    }
    // An unchanged frame keeps the window's picture: no copy, no swap.  A
    // lost device is presented all the same: the present finds the loss
    // and starts the recovery, which no frame would start while the loss
    // keeps the next frame from beginning (and taking the flag back).
    bool keep = gfxFrameUnchanged() && dev->testCooperativeLevel() == GD_OK;
    GdResult r = keep ? GD_OK : dev->present();
    // Any result but a lost device counts as a normal frame, the moment when pending mode changes
    // are applied. gfxApplyModeChange also returns 1 with nothing to do, so the foreground retries
    // go on in later frames.
    if (r != GD_ERR_DEVICELOST) {
        if (gfxApplyModeChange() && gfxDev.foregroundRetries) {
            gfxForceForeground(gfxDev.window);
            gfxDev.foregroundRetries--;
        }
        gfxBeginSceneIfIdle();
        return;
    }
    // While the device is still lost nothing is done, and the next call asks again. Once it can be
    // reset, the parameters are rebuilt first, since a failed attempt may have altered the refresh
    // rate.
    if (dev->testCooperativeLevel() == GD_ERR_DEVICENOTRESET) {
        gfxFillPresentParams();
        if (gfxResetDevice(&gfxDev.pp))
            gfxAfterModeChange();
    }
    // After a successful reset the scene is normally open already; if the reset failed, the
    // cooperative level keeps it closed.
    if (gfxDev.sceneState != GD_OK && dev->testCooperativeLevel() == GD_OK)
        gfxDev.sceneState = dev->beginScene();
}
