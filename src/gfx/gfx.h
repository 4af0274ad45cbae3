// Graphics engine: the device and its window, the present and frame
// limiter, frame targets and render layers, renderer settings and
// render-state words, dynamic buffers, fades and the math helpers.
// Main thread only.
#pragma once

#include <cstdint>

#include "gd/gd.h"

// ---------------------------------------------------------------------------
// Device (gfx_device.cpp)

// Where the device object comes from: the game installs the OpenGL device,
// tests a RecordingDevice.  destroy may be null (the object is then kept).
typedef GdDevice *(*GfxDeviceCreateFn)(void *window);
typedef void (*GfxDeviceDestroyFn)(GdDevice *dev);
void gfxSetDeviceFactory(GfxDeviceCreateFn create, GfxDeviceDestroyFn destroy);

// Set-up record of gfxDeviceSetup.
struct DeviceConfig {
    void    *window;
    uint32_t value;        // stored, never used
    uint32_t reserved[2];
    uint32_t flags;        // bits 0-1 sync interval, 2 reference device, 3 software VP, 4 hardware VP, 5 full screen
};

typedef void (*GfxResetFn)(uint32_t value);
typedef void (*GfxModeChangeFn)(uint32_t value, int32_t windowed);

int32_t   gfxD3DInit(void *window, uint32_t value);
int32_t   gfxDeviceSetup(const DeviceConfig *cfg);
int32_t   gfxDeviceStart();
void      gfxDeviceEnd();
int32_t   gfxCreateDevice();
void      gfxPresentAndRecover();
void      gfxDeviceShutdown();
void      gfxDeviceRelease();
int32_t   gfxSetResolution(uint32_t w, uint32_t h);
void      gfxSetRenderSize(uint32_t w, uint32_t h);
void      gfxSetRefreshRate(uint32_t hz);
void      gfxSetBackBufferCount(uint32_t n);
void      gfxSetSyncInterval(uint32_t n);
int32_t   gfxChooseFullScreen(int32_t want);
int32_t   gfxSetDeviceType(GdDevType type);
void      gfxSetBehaviorFlags(uint32_t flags);
GdDevice *gfxGetDevice();                 // null until the device exists
GdDevice *gfxGetD3D();                    // the adapter object, null before gfxD3DInit
const GdCaps *gfxGetCaps();
GdDevType gfxGetDeviceType();
uint32_t  gfxGetBehaviorFlags();
void     *gfxGetWindow();
GdFormat  gfxGetAdapterFormat();
int32_t   gfxHasStencil();
int32_t   gfxIsFullScreen();
uint32_t  gfxDisplayWidth();
uint32_t  gfxDisplayHeight();
uint32_t  gfxRenderWidth();
uint32_t  gfxRenderHeight();
uint32_t  gfxGetRefreshRate();
int32_t   gfxDeviceUsable();
void      gfxBeginSceneIfIdle();
void      gfxAddBeforeResetCallback(GfxResetFn fn, uint32_t value);
void      gfxAddAfterResetCallback(GfxResetFn fn, uint32_t value);
void      gfxAddModeChangeCallback(GfxModeChangeFn fn, uint32_t value);
void      gfxRemoveBeforeResetCallback(GfxResetFn fn, uint32_t value);
void      gfxRemoveAfterResetCallback(GfxResetFn fn, uint32_t value);
GdFormat  gfxFormatWithAlpha(GdFormat f, uint32_t alphaBits);
GdFormat  gfxFormatWithoutAlpha(GdFormat f);
// Steps of creation, reset and mode change (used by the device code; open for tests).
void      gfxEnumFullScreenFormats();
GdFormat  gfxChooseWindowedFormat();
int32_t   gfxChooseDisplayMode();
void      gfxFillPresentParams();
int32_t   gfxResetDevice(GdPresentParams *pp);   // 1 on success
void      gfxAfterModeChange();
int32_t   gfxApplyModeChange();                  // 0 only when a reset failed
const GdPresentParams *gfxGetPresentParams();
GdFormat  gfxGetFullScreenFormat();
int32_t   gfxWindowedPossible();
int32_t   gfxFullScreenPossible();
uint32_t  gfxForegroundRetries();

// ---------------------------------------------------------------------------
// Window layer (gfx_window.cpp)

// The window operations of the platform (positions, sizes, cursor, raise).
// Null entries do nothing; gd_gl offers a table for an SDL window.
void    gfxSetWindowOps(const GdWindowOps *ops);
int32_t gfxHookWindow();
void    gfxUnhookWindow();
void    gfxUnregisterDeviceNotify();
// Device-arrival requests: 16-byte class id, name, value.  257 are kept at most.
void    gfxQueueWindowRequest(const uint8_t classId[16], const char *name, uint32_t value);
uint32_t gfxWindowRequestCount();
void    gfxWindowRequestsClear();
void    gfxNoteDeviceArrival();
int32_t gfxDeviceArrived();
void    gfxSetWindowCursor(void *cursor);
void    gfxCursorOnModeChange(uint32_t value, int32_t windowed);
int32_t gfxCursorShown();
void    gfxSetRunning();
void    gfxClearRunning();
int32_t gfxIsRunning();
void    gfxForceForeground(void *window);
void    gfxSaveWindowPlacement();
void    gfxClampWindowPos(int32_t *x, int32_t *y, int32_t outerWidth, int32_t outerHeight);

// ---------------------------------------------------------------------------
// Present and frame limiter (gfx_present.cpp)

// The limiter's clock.  frequency 0 selects the millisecond fallback.
struct GfxClock {
    int64_t  (*counter)();          // performance counter
    int64_t  frequency;             // counts per second; 0 = no counter
    uint32_t (*ms)();               // millisecond clock of the fallback
    void     (*sleep)(uint32_t ms); // 0 = give up the time slice
    // Sleeps until the counter reaches the value; null = the limiter sleeps
    // in milliseconds and gives up time slices until then.
    void     (*sleepUntil)(int64_t counter);
};
void     gfxSetClock(const GfxClock *clock);   // null = the monotonic clock

uint32_t gfxVirtualWidth();
uint32_t gfxVirtualHeight();
void     gfxSetFrameInterval(uint32_t n);
uint32_t gfxGetFrameInterval();
void     gfxSetFrameIntervalRequest(uint32_t n);
uint32_t gfxGetFrameIntervalRequest();
void     gfxSetLimiterInterval(uint32_t n);
uint32_t gfxGetElapsedTicks();
void     gfxLimiterInit();
void     FrameLimiter();
void     gfxPresentFrame();
void     gfxSkipPresent();
int32_t  gfxPresentSkipped();
uint32_t gfxNextFrameNumber();
void     gfxSetClearColor(uint8_t r, uint8_t g, uint8_t b, uint8_t x);
void     gfxClearTarget();
void     gfxSetDefaultStates();
void     gfxApplyDefaultStates();
void     gfxSetScreenOverlay(float opacity);
float    gfxGetScreenOverlay();
void     gfxScreenOverlayDraw(uint32_t active);

// ---------------------------------------------------------------------------
// Render-target textures (gfx_target.cpp)

struct RenderTarget {
    GdTexture *texture;
    GdSurface *separate;       // managed variant: the surface drawn into
    GdSurface *levelSurface;   // managed variant: the texture level between begin and end
    GdTexture *sysCopy;        // contents carried across a resize
    int32_t    refs;
    uint32_t   width, height, levels, usage;
    GdFormat   format;
    uint32_t   value;
};

GdResult gfxTargetCreate(uint32_t w, uint32_t h, uint32_t levels, uint32_t usage, GdFormat f, RenderTarget **out,
                         uint32_t value);
GdResult gfxTargetCreateSurfaces(RenderTarget *t);
GdResult gfxTargetResize(RenderTarget *t, uint32_t w, uint32_t h, GdFormat f);
GdResult gfxTargetRestore(RenderTarget *t);
GdResult gfxTargetBegin(RenderTarget *t, int32_t keepRenderSize, uint32_t level);
GdResult gfxTargetEnd(RenderTarget *t);
void     gfxTargetFree(RenderTarget *t);
GdResult gfxBindRenderTarget(int32_t keepRenderSize, RenderTarget *t, uint32_t level);
GdResult gfxSetTargetSurfaces(GdSurface *colour, GdSurface *depth);
GdResult gfxSetColorSurface(GdSurface *colour);
void     gfxSetDepthSurface(GdSurface *depth);
RenderTarget *gfxCurrentRenderTarget();
void     gfxTargetsOnReset(uint32_t value);
void     gfxTargetsRegister();
void     gfxTargetsRelease();

// ---------------------------------------------------------------------------
// Frame targets and render phases (gfx_frame.cpp)

void     gfxSetFrameTargetSize(uint32_t w, uint32_t h);
uint32_t gfxFrameTargetWidth();
uint32_t gfxFrameTargetHeight();
uint32_t gfxBackBufferWidth();
uint32_t gfxBackBufferHeight();
GdTexture *gfxAfterimageTexture();
RenderTarget *gfxCurrentFrameTarget();
GdTexture *gfxCurrentFrameTexture();
int32_t  gfxFrameState();        // 0 none, 1 begun, 2 passes done, 3 ready
int32_t  gfxFramePassCount();
void     gfxFrameTargetsCreate();
void     gfxFrameTargetsRelease();
void     gfxFrameTargetsInit();
void     gfxFrameTargetsShutdown();
void     gfxFrameTargetsOnLost(uint32_t value);
void     gfxFrameTargetsOnReset(uint32_t value);
void     gfxFrameBegin();
void     gfxFramePasses();
void     gfxFramePhasesJob();
void     gfxFrameEnd();
void     gfxFrameTargetBind();
void     gfxFrameTargetUnbind();
void     gfxSetSkipTargetCopy(int32_t flag);
void     gfxSetModelDrawOff(int32_t flag);
// dropped frame: the device may leave out draws into the frame targets
void     gfxSetFrameDrawsDropped(int32_t flag);
// The next frame draws, outside the rectangle x0..x1, y0..y1 (inclusive) of
// the 512 x 448 screen, what the last frame drawn with this key drew (key
// 0: no such promise).  A frame target that holds that picture then has
// only the rectangle cleared and drawn: see gfx_hold.cpp.
void     gfxFrameHoldNext(uint64_t key, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
int32_t  gfxFrameHeld();   // 1 while this frame's draws into its target are limited
// The next frame draws the very picture the last frame drawn with this key
// drew, everywhere.  When that frame was the one shown, the next frame
// draws nothing and the window keeps what it shows: see gfx_hold.cpp.
void     gfxFrameStillNext(uint64_t key);
int32_t  gfxFrameUnchanged();   // 1 while this frame leaves the window as it is
void     gfxWindowExposed();    // the window lost its picture: the next frames present
int32_t  gfxModelDrawOff();
void     gfxDrawScreenQuad(GdTexture *texture, float u, float v, uint32_t colour, int32_t blend);
void     gfxOverlayInit();
void     gfxOverlayMarkReset();
void     gfxOverlaySetColor(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b);
void     gfxOverlaySetLevel(float level);
float    gfxOverlayLevel();
int32_t  gfxOverlayState();
int32_t  gfxOverlayIsClear();
int32_t  gfxOverlayIsSettled();
void     gfxColorLutOn();
void     gfxColorLutOff();
void     gfxSetColorScale(float r, float g, float b);
void     gfxColorCorrectionInit();
void     gfxColorCorrectionBegin();
void     gfxColorCorrectionEnd();
void     gfxListPassMode0();
void     gfxListPassMode1();
void     gfxListPassMode2();
int32_t  gfxListPassMode();
void     gfxRenderBeginJob();
void     gfxRenderEndJob();
int32_t  gfxGetFlagA();
int32_t  gfxGetFlagB();
int32_t  gfxGetFlagC();

// What the frame jobs call in the texture registry and the render core,
// which are built elsewhere; null entries are skipped.
struct GfxRenderCoreHooks {
    void    (*texFlushUpdates)();
    void    (*frameSetup)();       // the render core's frame set-up (also re-run after a scissor change)
    void    (*frameEnd)();
    void    (*listStateReset)();   // display-list counters and current list
    int32_t (*hardwareSkinning)();
};
void gfxSetRenderCoreHooks(const GfxRenderCoreHooks *hooks);

// ---------------------------------------------------------------------------
// Render layers (gfx_layer.cpp)

typedef void (*GfxLayerFn)(uint32_t active);
struct GfxLayer {
    GfxLayerFn init, shutdown, frameBegin, compose, firstPass, secondPass, beforeReset, afterReset;
    uint8_t wanted;
    uint8_t now;
};
extern GfxLayer *gfxLayerTable[4];

void    gfxLayersReset();     // the layer records back to their start values
void    gfxSetScreenOffset(int32_t x, int32_t y);
void    gfxSetScreenScale(float x, float y);
void    gfxDepthBlurReset();
int32_t gfxDepthBlurSetLevel(int32_t level, float distance);
void    gfxDepthBlurFlush();
void    gfxDepthBlurSetParam(uint32_t value);
void    gfxSetFeatureBit(uint32_t n);
int32_t gfxDepthBlurReady();
int32_t gfxDepthBlurLow();
int32_t gfxDepthBlurHigh();
RenderTarget *gfxDepthBlurTarget(int32_t i);

// ---------------------------------------------------------------------------
// Renderer settings and render-state words (gfx_settings.cpp)

void  gfxSettingsInit();
void  gfxSettingsReset();
void  gfxSetFogColor(float r, float g, float b);
void  gfxSetFogRange(float start, float end);
void  gfxSetFogIntensity(float i);
void  gfxSetAmbientColor(float r, float g, float b);
// R, G, B and 1: what multiplies the model materials' emissive source.
void  gfxGetAmbientColor(float out[4]);
void  gfxSetWorldScale(const float scale[4]);
void  gfxSetProjectionDistance(float d);
void  gfxSetScreenSize(int32_t w, int32_t h);
float gfxGetProjectionDistance();
void  gfxGetScreenSize(int32_t *w, int32_t *h);
void  gfxSetViewportSize(int32_t w, int32_t h);
void  gfxSetDepthRange(int32_t zmin, int32_t zmax);
// The depth values at the far and at the near clip plane, as set.
void  gfxGetDepthRange(int32_t *atFar, int32_t *atNear);
void  gfxSetViewportRect(float x, float y, float w, float h);
void  gfxSetViewMatrix(const GdMatrix *m);
void  gfxSetNearClip(float n);
void  gfxSetFarClip(float f);
float gfxGetNearClip();
float gfxGetFarClip();
void  gfxGetFogColor(float out[3]);
void  gfxGetFogRange(float *start, float *end);
void  gfxSetCustomProjection(const GdMatrix *m);
int32_t gfxCustomProjectionOn();
float gfxGetViewportX();
float gfxGetViewportY();
float gfxGetViewportW();
float gfxGetViewportH();
const GdMatrix *gfxGetProjectionMatrix();
const GdMatrix *gfxGetViewMatrix();
const GdMatrix *gfxGetViewProjMatrix();
const GdMatrix *gfxGetDeviceViewProjMatrix();
const GdMatrix *gfxGetScreenProjMatrix();
const GdMatrix *gfxGetViewportMatrix();
const GdMatrix *gfxGetViewClipMatrix();
const GdMatrix *gfxGetCameraMatrix();
void  gfxUpdateProjection();
void  gfxBuildProjection(GdMatrix *out, float d, float kx, float ky, float ox, float oy, float a, float b, float n,
                         float f);
float gfxScreenX(float x);
float gfxScreenY(float y);
float gfxScreenDepth(float z);
void  gfxRenderPreset(int32_t n);
// The states every frame starts from, before its jobs draw: dithering as
// asked, alpha test and blending off, depth test on, no lighting, specular or
// culling, ambient 0; stage 0 disabled with a mip-map bias of -3.0.
void  gfxFrameRenderStates(int32_t dither);
void  gfxSetBlendMode(int32_t c);
void  gfxApplyTestWord(uint64_t w);
void  gfxApplyAlphaTestWord(uint64_t w);
void  gfxApplyDepthTestWord(uint64_t w);
void  gfxApplyClampWord(uint64_t w);
void  gfxDisableDepthWrite();
void  gfxSetScissorWord(uint64_t w);
void  gfxSetScissor(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void  gfxGetScissor(int32_t out[4]);
void  gfxRendererDeviceInit();
void  gfxRendererDeviceRelease();
int32_t gfxTextureFactorUsable();

// ---------------------------------------------------------------------------
// Dynamic vertex and index buffers (gfx_dynbuf.cpp)

enum { GFX_DYN_ENTRIES = 4096, GFX_DYN_STRIDE = 24, GFX_DYN_STRIDE2 = 28 };
void     gfxDynBuffersCreate();
void     gfxDynBuffersRelease();
void     gfxDynBuffersOnLost(uint32_t value);
void     gfxDynBuffersOnReset(uint32_t value);
int32_t  gfxDynBuffersReady();
void    *gfxDynVertexLock(uint32_t n);
uint32_t gfxDynVertexUnlock();
void    *gfxDynIndexLock(uint32_t n);
uint32_t gfxDynIndexUnlock();
void     gfxDynIndexBind(uint32_t baseVertex);
uint32_t gfxDynVertexCurrent();   // 0 or 1: the buffer of the pair in use
uint32_t gfxDynIndexCurrent();

// ---------------------------------------------------------------------------
// Screen fades and the clear colour (gfx_fade.cpp)

void    gfxFadeReset();
int32_t gfxFade(int32_t direction, int32_t step);
void    gfxFadeStep();
int32_t gfxFadeIsDone();
int32_t gfxFadeInDone();
void    gfxFadeCancel();
int32_t gfxFadeScreenClear();
int32_t gfxFadeLevel();
int32_t gfxFadeState();
void    gfxClearColorSet(int32_t r, int32_t g, int32_t b, int32_t x);
void    gfxClearColorReset();
void    gfxClearColorApply();

// ---------------------------------------------------------------------------
// Math and file helpers (gfx_math.cpp)

struct GfxVec3 { float x, y, z; };
struct GfxQuat { float x, y, z, w; };

// Matrices are row-vector 4 x 4 (v' = v M).
void  gfxMatrixIdentity(GdMatrix *out);
void  gfxMatrixMultiply(GdMatrix *out, const GdMatrix *a, const GdMatrix *b);   // a then b
int32_t gfxMatrixInverse(GdMatrix *out, const GdMatrix *m);                       // 0 when singular
void  gfxMatrixRigidInverse(GdMatrix *out, const GdMatrix *m);
void  gfxMatrixRotationX(GdMatrix *out, float angle);
void  gfxMatrixRotationY(GdMatrix *out, float angle);
void  gfxMatrixRotationZ(GdMatrix *out, float angle);
void  gfxVec4Transform(float out[4], const float v[4], const GdMatrix *m);
// Quaternion product in the platform's order: q1 then q2 (= q2 * q1 in Hamilton terms).
void  gfxQuatMultiply(GfxQuat *out, const GfxQuat *q1, const GfxQuat *q2);

void  gfxQuatShortestArc(GfxQuat *out, const GfxVec3 *a, const GfxVec3 *b);
void  gfxQuatRotateVec(GfxVec3 *out, const GfxQuat *q, const GfxVec3 *v);
void  gfxQuatFromEuler(GfxQuat *out, const GfxVec3 *angles);
void  gfxQuatNlerp(GfxQuat *out, const GfxQuat *q0, const GfxQuat *q1, float t);
void  gfxQuatSlerp(GfxQuat *out, const GfxQuat *q0, const GfxQuat *q1, float t);
float gfxClampFloat(float x, float low, float high);
void  gfxCopyVec4(void *dst, const void *src);
void  gfxBasisMatrix(GdMatrix *out, const GfxVec3 *position, const GfxVec3 *forward, const GfxVec3 *up);
// The left-handed look-at view from an eye along a direction: x axis = up x direction
// (normalised), y axis = direction x x axis.
void  gfxLookAtDir(GdMatrix *out, const GfxVec3 *eye, const GfxVec3 *direction, const GfxVec3 *up);
void  gfxShadowMatrix(GdMatrix *out, const GfxVec3 *d, float px, float py, float pz, int32_t central);
int32_t gfxRayTriangle(const GfxVec3 *origin, const GfxVec3 *dir, const GfxVec3 *p0, const GfxVec3 *p1,
                       const GfxVec3 *p2, float *u, float *v, float *t);
// Copies a virtual-screen rectangle {x, y, w, h} of the current colour surface as RGBA (alpha 128).
void  gfxCaptureScreenRect(uint8_t *pixels, const float rect[4]);
// Moves model vertices at the positions `from` to `to` (12.4 triplets).
int32_t gfxModelRemapVertices(uint8_t *model, uint32_t modelSize, const int16_t *from, const int16_t *to,
                              int32_t count);

intptr_t gfxFileOpen(const char *path, uint32_t flags);
int64_t  gfxFileSeek(intptr_t handle, int64_t offset, int32_t whence);
int32_t  gfxFileRead(intptr_t handle, void *buffer, uint32_t n);
int32_t  gfxFileClose(intptr_t handle);

// PNG files of RGBA8 rows (gfx_png.cpp): screenshots and golden pictures.
int32_t gfxPngWrite(const char *path, const uint8_t *rgba, uint32_t w, uint32_t h);   // 0 on success
int32_t gfxPngRead(const char *path, std::vector<uint8_t> *rgba, uint32_t *w, uint32_t *h);
// Writes the back buffer (or the current colour surface when asked) to a PNG file.
int32_t gfxScreenshot(const char *path);
