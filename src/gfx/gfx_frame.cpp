// Frame targets and render phases.  A frame is drawn into one of three
// off-screen targets, the render layers run their passes over it, the fade
// overlay goes on top, target 0 keeps a copy for the afterimage, and the
// present composes the result onto the back buffer.
#include "gfx/gfx_local.h"

#include <cmath>

static struct GfxFrameState {
    RenderTarget *targets[3];
    int32_t    index;
    GdSurface *depth;                    // shared by the targets
    GdSurface *savedBack, *savedDepth;   // the device's own, while a target is bound
    uint32_t   savedW, savedH;
    uint32_t   w, h, reqW, reqH;
    int32_t    sizeRequested;
    int32_t    state;
    int32_t    passes;
    int32_t    skipCopy;
    int32_t    copyStale;               // target 0 missed copies while nothing read it
    int32_t    overlayState;
    float      overlayLevel = 128.0f;
    int32_t    overlayR, overlayG, overlayB;
    int32_t    tintMode;
    uint32_t   tintColour = 0xFF808080;
    int32_t    modulate2x;
    int32_t    lutOn;
    uint32_t   shader;
    GdTexture *lut1, *lut2;
    int32_t    passMode;
    int32_t    modelDrawOff;
} gfxFrame;

static GfxRenderCoreHooks gfxCore;

void gfxSetRenderCoreHooks(const GfxRenderCoreHooks *hooks)
{
    gfxCore = hooks ? *hooks : GfxRenderCoreHooks{};
}

static void gfxStageFilter(uint32_t filter)
{
    GdDevice *dev = gfxDevice();
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, filter);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, filter);
}

// ---------------------------------------------------------------------------
// Sizes and getters

void gfxSetFrameTargetSize(uint32_t w, uint32_t h)
{
    gfxFrame.reqW = w;
    gfxFrame.reqH = h;
    gfxFrame.sizeRequested = 1;
}

uint32_t gfxFrameTargetWidth() { return gfxFrame.w; }
uint32_t gfxFrameTargetHeight() { return gfxFrame.h; }
uint32_t gfxBackBufferWidth() { return gfxDev.pp.backBufferWidth; }
uint32_t gfxBackBufferHeight() { return gfxDev.pp.backBufferHeight; }
int32_t gfxFrameState() { return gfxFrame.state; }
int32_t gfxFramePassCount() { return gfxFrame.passes; }

GdTexture *gfxAfterimageTexture()
{
    return gfxFrame.targets[0] ? gfxFrame.targets[0]->texture : nullptr;
}

RenderTarget *gfxCurrentFrameTarget()
{
    return gfxFrame.targets[(gfxFrame.index + 1) % 3];
}

GdTexture *gfxCurrentFrameTexture()
{
    RenderTarget *t = gfxCurrentFrameTarget();
    return t ? t->texture : nullptr;
}

// ---------------------------------------------------------------------------
// Creation and release

static bool gfxOutOfMemory(GdResult r)
{
    return r == GD_ERR_OUTOFVIDEOMEMORY || r == GD_ERR_OUTOFMEMORY;
}

static void gfxReleaseSaved()
{
    gdRelease(gfxFrame.savedBack);
    gdRelease(gfxFrame.savedDepth);
    gfxFrame.savedBack = gfxFrame.savedDepth = nullptr;
}

static void gfxSaveDeviceSurfaces()
{
    GdDevice *dev = gfxDevice();
    gfxReleaseSaved();
    dev->getRenderTarget(&gfxFrame.savedBack);
    dev->getDepthStencilSurface(&gfxFrame.savedDepth);
    gfxFrame.savedW = gfxFrame.savedBack ? gfxFrame.savedBack->width : gfxDev.displayWidth;
    gfxFrame.savedH = gfxFrame.savedBack ? gfxFrame.savedBack->height : gfxDev.displayHeight;
}

void gfxFrameTargetsRelease()
{
    gfxHoldForget();
    gfxFrame.state = 0;
    gfxReleaseSaved();
    gdRelease(gfxFrame.depth);
    gfxFrame.depth = nullptr;
    for (int i = 2; i >= 0; i--) {
        gfxTargetFree(gfxFrame.targets[i]);
        gfxFrame.targets[i] = nullptr;
    }
}

// One attempt at the current size; the result of the first failure.
static GdResult gfxFrameTargetsTry()
{
    GdDevice *dev = gfxDevice();
    uint32_t w = gfxFrame.w, h = gfxFrame.h;
    GdFormat adapter = gfxGetAdapterFormat();
    if (dev->checkDeviceFormat(gfxGetDeviceType(), adapter, GD_USAGE_DEPTHSTENCIL, GD_RTYPE_SURFACE, GD_FMT_D24S8) !=
            GD_OK ||
        dev->checkDepthStencilMatch(gfxGetDeviceType(), adapter, GD_FMT_A8R8G8B8, GD_FMT_D24S8) != GD_OK)
        return GD_OK;   // no targets, and no reason to try smaller
    GdResult r = dev->createDepthStencilSurface(w, h, GD_FMT_D24S8, &gfxFrame.depth);
    if (gdFailed(r))
        return r;
    for (RenderTarget *&t : gfxFrame.targets) {
        if (t) {
            r = gfxTargetResize(t, w, h, GD_FMT_A8R8G8B8);
            if (!gdFailed(r))
                r = gfxTargetRestore(t);
        } else {
            r = gfxTargetCreate(w, h, 1, 0, GD_FMT_A8R8G8B8, &t, 0);
        }
        if (gdFailed(r))
            return r;
    }
    if (gfxFrame.targets[0]) {
        gfxSaveDeviceSurfaces();
        gfxSetDepthSurface(gfxFrame.depth);
        gfxBindRenderTarget(0, gfxFrame.targets[0], 0);
        dev->clear(GD_CLEAR_TARGET, 0, 0, 0);   // target 0 starts black
        gfxFrame.copyStale = 0;
        gfxSetTargetSurfaces(gfxFrame.savedBack, gfxFrame.savedDepth);
        gfxSetRenderSize(gfxFrame.savedW, gfxFrame.savedH);
        gfxReleaseSaved();
        gfxFrame.state = 3;
    }
    return GD_OK;
}

void gfxFrameTargetsCreate()
{
    if (!gfxDevice())
        return;
    for (;;) {
        gfxFrame.w = gfxFrame.reqW;
        gfxFrame.h = gfxFrame.reqH;
        gfxFrame.state = 0;
        if (!gfxFrame.w || !gfxFrame.h)
            return;
        GdResult r = gfxFrameTargetsTry();
        if (!gdFailed(r))
            return;
        gfxFrameTargetsRelease();
        uint32_t w = gfxFrame.w, h = gfxFrame.h;
        if (!gfxOutOfMemory(r) || (w <= 256 && h <= 256))
            return;
        if (w / 2 < h || w <= 256)
            h /= 2;
        else
            w /= 2;
        gfxFrame.reqW = w;
        gfxFrame.reqH = h;
    }
}

static void gfxLayersCall(GfxLayerFn GfxLayer::*slot, bool forward, bool copyWanted, bool onlyActive)
{
    for (int k = 0; k < 4; k++) {
        GfxLayer *layer = gfxLayerTable[forward ? k : 3 - k];
        if (copyWanted)
            layer->now = layer->wanted;
        if ((!onlyActive || layer->now) && layer->*slot)
            (layer->*slot)(layer->now);
    }
}

void gfxFrameTargetsInit()
{
    if (!gfxFrame.sizeRequested) {
        gfxFrame.reqW = 1024;
        gfxFrame.reqH = 512;
    }
    gfxAddBeforeResetCallback(gfxFrameTargetsOnLost, 0);
    gfxAddAfterResetCallback(gfxFrameTargetsOnReset, 0);
    gfxFrameTargetsCreate();
    if (gfxFrame.state == 3) {
        gfxFrameTargetBind();
        gfxLayersCall(&GfxLayer::init, true, false, false);
        gfxFrameTargetUnbind();
    }
}

// The look-up tables and their program belong to the device: they go with
// it, so that nothing is released into a later device's objects.
static void gfxColorCorrectionRelease()
{
    gdRelease(gfxFrame.lut1);
    gdRelease(gfxFrame.lut2);
    gfxFrame.lut1 = gfxFrame.lut2 = nullptr;
    if (gfxFrame.shader && gfxDevice())
        gfxDevice()->deletePixelShader(gfxFrame.shader);
    gfxFrame.shader = 0;
}

void gfxFrameTargetsShutdown()
{
    gfxFrameEnd();
    gfxFrameTargetsRelease();
    gfxLayersCall(&GfxLayer::shutdown, false, false, false);
    gfxColorCorrectionRelease();
    gfxRemoveBeforeResetCallback(gfxFrameTargetsOnLost, 0);
    gfxRemoveAfterResetCallback(gfxFrameTargetsOnReset, 0);
}

void gfxFrameTargetsOnLost(uint32_t)
{
    gfxLayersCall(&GfxLayer::beforeReset, false, true, false);
    gfxFrameTargetsRelease();
}

void gfxFrameTargetsOnReset(uint32_t)
{
    gfxFrameTargetsCreate();
    if (gfxFrame.state == 3) {
        gfxFrameTargetBind();
        gfxLayersCall(&GfxLayer::afterReset, true, true, false);
        gfxFrameTargetUnbind();
    }
}

// ---------------------------------------------------------------------------
// Binding

void gfxFrameTargetBind()
{
    gfxSaveDeviceSurfaces();
    gfxSetDepthSurface(gfxFrame.depth);
    gfxFrame.index ^= 1;
    gfxBindRenderTarget(0, gfxCurrentFrameTarget(), 0);
}

void gfxFrameTargetUnbind()
{
    if (gfxFrame.passes < 2) {
        gfxSetTargetSurfaces(gfxFrame.savedBack, gfxFrame.savedDepth);
        gfxSetRenderSize(gfxFrame.savedW, gfxFrame.savedH);
        gfxReleaseSaved();
    } else {
        gfxFrame.index ^= 1;
        gfxBindRenderTarget(0, gfxCurrentFrameTarget(), 0);
        gfxFrame.passes--;
    }
}

// ---------------------------------------------------------------------------
// The frame

// The fade overlay's alpha; 0 or less: not drawn.
static int32_t gfxOverlayAlpha()
{
    return 2 * (128 - (int32_t)std::floor(gfxFrame.overlayLevel + 0.5f));
}

void gfxFrameBegin()
{
    if (!gfxDevice())
        return;
    if (gfxFrame.reqW != gfxFrame.w || gfxFrame.reqH != gfxFrame.h) {
        gfxFrame.w = gfxFrame.reqW;
        gfxFrame.h = gfxFrame.reqH;
        gfxLayersCall(&GfxLayer::beforeReset, false, true, false);
        gfxFrameTargetsRelease();
        gfxFrameTargetsOnReset(0);
    }
    if (gfxFrame.state != 3) {
        gfxClearTarget();
        return;
    }
    gfxFrame.state = 1;
    gfxFrameTargetBind();
    gfxHoldBegin(gfxOverlayAlpha() > 0);
    gfxClearTarget();
    gfxLayersCall(&GfxLayer::frameBegin, true, true, true);
}

static void gfxDrawFadeOverlay()
{
    GdDevice *dev = gfxDevice();
    int32_t a = gfxOverlayAlpha();
    if (a <= 0 || !dev)
        return;
    gfxHoldOverlay();
    // A cover at full strength hides the frame: blending it would give its
    // own colour at every pixel, which an opaque draw writes for a fraction
    // of the software renderer's cost.
    bool opaque = a >= 255;
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
    dev->setRenderState(GD_RS_SPECULARENABLE, 0);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 0);
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, opaque ? 0 : 1);
    dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
    dev->setRenderState(GD_RS_FOGENABLE, 0);
    dev->setRenderState(GD_RS_COLORVERTEX, 1);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setTexture(0, nullptr);
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setTextureStageState(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
    struct { float x, y, z, rhw; uint32_t c; } v[4];
    float w = (float)gfxRenderWidth(), h = (float)gfxRenderHeight();
    uint32_t colour = (uint32_t)(a < 255 ? a : 255) << 24 | (uint32_t)(gfxFrame.overlayR & 255) << 16 |
                      (uint32_t)(gfxFrame.overlayG & 255) << 8 | (uint32_t)(gfxFrame.overlayB & 255);
    float xy[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (int i = 0; i < 4; i++)
        v[i] = {xy[i][0], xy[i][1], 1.0f, 1.0f, colour};
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, v, sizeof v[0]);
}

// Target 0 holds the last shown frame for the layers that draw it (the
// afterimage and the screen overlay).  Copying a full frame costs the
// software renderer as much as drawing one, so it is made only while one
// of them is on or asked for.  When one turns on after copies were left
// out, the frame itself goes to target 0 before they draw, so they never
// show an old picture.
static bool gfxAfterimageRead()
{
    for (int k = 0; k < 2; k++)
        if (gfxLayerTable[k]->now || gfxLayerTable[k]->wanted)
            return true;
    return false;
}

static void gfxAfterimageCopy()
{
    gfxStageFilter(GD_TEXF_POINT);
    gfxBindRenderTarget(0, gfxFrame.targets[0], 0);
    gfxDrawScreenQuad(gfxCurrentFrameTexture(), 1.0f, 1.0f, 0xFFFFFFFF, 0);
    gfxBindRenderTarget(0, gfxCurrentFrameTarget(), 0);
    gfxStageFilter(GD_TEXF_LINEAR);
    gfxFrame.copyStale = 0;
}

void gfxFramePasses()
{
    if (gfxFrame.savedBack && gfxFrame.state == 1) {
        gfxFrame.state = 2;
        bool read = gfxFrame.targets[0] && gfxAfterimageRead();
        // A dropped frame's own picture is never drawn: a stale target 0
        // waits for the next shown frame rather than take a blank one.
        if (read && gfxFrame.copyStale && !gfxPresentSkipped())
            gfxAfterimageCopy();
        gfxLayersCall(&GfxLayer::compose, true, false, true);
        int32_t passes = 0;
        bool anyFirst = false;
        for (GfxLayer *layer : gfxLayerTable) {
            anyFirst = anyFirst || layer->firstPass;
            if (layer->now)
                passes += (layer->firstPass != nullptr) + (layer->secondPass != nullptr);
        }
        gfxFrame.passes = passes;
        if (anyFirst)
            gfxLayersCall(&GfxLayer::firstPass, true, false, true);
        if (gfxFrame.skipCopy) {
            gfxFrame.skipCopy = 0;
        } else if (read) {
            gfxAfterimageCopy();
        } else {
            gfxFrame.copyStale = 1;
        }
    }
    gfxDrawFadeOverlay();
}

void gfxFramePhasesJob()
{
    gfxFramePasses();
}

void gfxFrameEnd()
{
    if (!gfxDevice())
        return;
    if (gfxFrame.state == 1)
        gfxFramePasses();
    gfxHoldEnd();
    if (gfxFrame.savedBack && gfxFrame.state == 2) {
        gfxFrame.state = 3;
        if (gfxFrame.passes) {
            gfxLayersCall(&GfxLayer::secondPass, true, false, true);
        } else {
            bool same = gfxFrame.savedW == gfxFrame.w && gfxFrame.savedH == gfxFrame.h;
            gfxFrameTargetUnbind();
            // A dropped frame is never shown, and the next frame composes
            // the whole back buffer again before it is: the copy would only
            // cost the time the drop is there to win back.  An unchanged
            // frame is not presented: the window shows its picture already.
            if (!gfxPresentSkipped() && !gfxFrameUnchanged()) {
                gfxStageFilter(same ? GD_TEXF_POINT : GD_TEXF_LINEAR);
                gfxDrawScreenQuad(gfxCurrentFrameTexture(), 1.0f, 1.0f, 0xFFFFFFFF, 0);
            }
        }
    }
    gfxStageFilter(GD_TEXF_LINEAR);
}

void gfxSetSkipTargetCopy(int32_t flag) { gfxFrame.skipCopy = flag; }
void gfxSetModelDrawOff(int32_t flag) { gfxFrame.modelDrawOff = flag; }

// A dropped frame's picture is never seen and nothing reads the frame
// targets after their frame (target 0, the last shown frame, is not copied
// from a dropped one): the device may leave out every draw into them
// while the game's logic and frame jobs run as in any frame.  Draws into
// other targets (pictures made for later frames) are made.
void gfxSetFrameDrawsDropped(int32_t flag)
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return;
    GdTexture *frames[2] = {gfxFrame.targets[1] ? gfxFrame.targets[1]->texture : nullptr,
                            gfxFrame.targets[2] ? gfxFrame.targets[2]->texture : nullptr};
    dev->dropDrawsInto(frames, flag ? 2 : 0);
}
int32_t gfxModelDrawOff() { return gfxFrame.modelDrawOff; }

void gfxDrawScreenQuad(GdTexture *texture, float u, float v, uint32_t colour, int32_t blend)
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return;
    gfxRenderPreset(1);
    dev->setRenderState(GD_RS_CULLMODE, GD_CULL_NONE);
    dev->setRenderState(GD_RS_FOGENABLE, 0);
    dev->setRenderState(GD_RS_ZENABLE, 0);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 0);
    dev->setRenderState(GD_RS_ALPHATESTENABLE, 0);
    if (blend) {
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
        dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
        dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
    } else {
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 0);
    }
    dev->setTextureStageState(0, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_MODULATE);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_COLORARG2, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_SELECTARG1);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_DIFFUSE);
    dev->setTexture(0, texture);
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setTextureStageState(1, GD_TSS_ALPHAOP, GD_TOP_DISABLE);
    float w = (float)gfxRenderWidth(), h = (float)gfxRenderHeight();
    struct { float x, y, z, rhw; uint32_t c; float u, v; } q[4] = {
        {-0.5f, -0.5f, 0, 1.0f, colour, 0, 0},
        {w - 0.5f, -0.5f, 0, 1.0f, colour, u, 0},
        {-0.5f, h - 0.5f, 0, 1.0f, colour, 0, v},
        {w - 0.5f, h - 0.5f, 0, 1.0f, colour, u, v},
    };
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]);
    dev->setRenderState(GD_RS_ZENABLE, 1);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 1);
    gfxRenderPreset(2);
}

// ---------------------------------------------------------------------------
// Fade overlay

void gfxOverlayInit()
{
    gfxFrame.overlayState = 0;
    gfxFrame.overlayLevel = 128.0f;
    gfxFrame.overlayR = gfxFrame.overlayG = gfxFrame.overlayB = 0;
}

void gfxOverlayMarkReset() { gfxFrame.overlayState = 1; }

void gfxOverlaySetColor(int32_t, int32_t, int32_t r, int32_t g, int32_t b)
{
    gfxFrame.overlayState = 3;
    gfxFrame.overlayR = r;
    gfxFrame.overlayG = g;
    gfxFrame.overlayB = b;
}

void gfxOverlaySetLevel(float level)
{
    if (level <= 0) {
        gfxFrame.overlayLevel = 0;
        gfxFrame.overlayState = 0;
    } else if (level >= 128.0f) {
        gfxFrame.overlayLevel = 128.0f;
        gfxFrame.overlayState = 2;
    } else {
        gfxFrame.overlayLevel = level;
        gfxFrame.overlayState = 4;
    }
}

float gfxOverlayLevel() { return gfxFrame.overlayLevel; }
int32_t gfxOverlayState() { return gfxFrame.overlayState; }
int32_t gfxOverlayIsClear() { return gfxFrame.overlayState == 2; }
int32_t gfxOverlayIsSettled() { return gfxFrame.overlayState == 0 || gfxFrame.overlayState == 2; }

// ---------------------------------------------------------------------------
// Colour correction

static const char gfxLutShaderText[] =
    "ps.1.0\ntex t0\ntexreg2ar t1, t0\ntexreg2gb t2, t0\nmov r0, t1\nadd r0, r0, t2\n";

void gfxColorLutOn() { gfxFrame.lutOn = 1; }
void gfxColorLutOff() { gfxFrame.lutOn = 0; }

void gfxSetColorScale(float r, float g, float b)
{
    auto comp = [](float f) -> uint32_t {
        float v = f * 128.0f;
        if (!(v > 0))
            return 0;
        return v >= 255.0f ? 255u : (uint32_t)v;
    };
    gfxFrame.tintMode = 1;
    gfxFrame.tintColour = 0xFF000000u | comp(r) << 16 | comp(g) << 8 | comp(b);
}

// The look-up tables start as the identity: table 1 gives red from the red
// row, table 2 green and blue, so their sum is the frame unchanged.
static void gfxFillIdentityLuts()
{
    GdDevice *dev = gfxDevice();
    GdLockedRect lr;
    if (!gdFailed(dev->lockRect(gfxFrame.lut1, 0, &lr, 0))) {
        for (uint32_t y = 0; y < 256; y++)
            *(uint32_t *)((uint8_t *)lr.bits + y * lr.pitch) = 0xFF000000u | y << 16;
        dev->unlockRect(gfxFrame.lut1, 0);
    }
    if (!gdFailed(dev->lockRect(gfxFrame.lut2, 0, &lr, 0))) {
        for (uint32_t y = 0; y < 256; y++)
            for (uint32_t x = 0; x < 256; x++)
                ((uint32_t *)((uint8_t *)lr.bits + y * lr.pitch))[x] = x << 8 | y;
        dev->unlockRect(gfxFrame.lut2, 0);
    }
}

void gfxColorCorrectionInit()
{
    GdDevice *dev = gfxDevice();
    gdRelease(gfxFrame.lut1);
    gdRelease(gfxFrame.lut2);
    gfxFrame.lut1 = gfxFrame.lut2 = nullptr;
    gfxFrame.lutOn = 0;
    gfxFrame.tintMode = 0;
    gfxFrame.tintColour = 0xFF808080;
    const GdCaps *caps = gfxGetCaps();
    gfxFrame.modulate2x = (caps->textureOpCaps & GD_TEXOPCAPS_MODULATE2X) != 0;
    if (!dev || (caps->pixelShaderVersion & 0xFFFF) <= 255 || caps->maxSimultaneousTextures <= 2)
        return;
    if (gfxFrame.shader) {
        dev->deletePixelShader(gfxFrame.shader);
        gfxFrame.shader = 0;
    }
    if (gdFailed(dev->createPixelShader(gfxLutShaderText, &gfxFrame.shader))) {
        gfxFrame.shader = 0;
        return;
    }
    gfxSetFeatureBit(0);
    if (gdFailed(dev->createTexture(1, 256, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &gfxFrame.lut1)) ||
        gdFailed(dev->createTexture(256, 256, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &gfxFrame.lut2)))
        return;
    gfxFillIdentityLuts();
}

void gfxColorCorrectionBegin()
{
    GdDevice *dev = gfxDevice();
    if (gfxFrame.tintMode != 1 || !dev)
        return;
    if (gfxFrame.modulate2x) {
        // Grey 0x80 doubled is the scale of one (the middle brightness, the
        // default): the copy is drawn as it is.  Taken as 2 x 128/255 it
        // would lift every channel value from 128 up by one step, and a
        // factor above one keeps the software renderer off its fast path,
        // where it draws the plain copy.
        if ((gfxFrame.tintColour & 0xFFFFFF) == 0x808080)
            return;
        dev->setRenderState(GD_RS_TEXTUREFACTOR, gfxFrame.tintColour);
        dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_MODULATE2X);
        dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
        dev->setTextureStageState(0, GD_TSS_COLORARG2, GD_TA_TFACTOR);
    } else if (gfxFrame.lutOn && gfxFrame.shader && gfxFrame.lut1 && gfxFrame.lut2) {
        dev->setPixelShader(gfxFrame.shader);
        for (uint32_t s = 1; s <= 2; s++) {
            dev->setTextureStageState(s, GD_TSS_ADDRESSU, GD_TADDRESS_CLAMP);
            dev->setTextureStageState(s, GD_TSS_ADDRESSV, GD_TADDRESS_CLAMP);
            dev->setTextureStageState(s, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
            dev->setTextureStageState(s, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
        }
        dev->setTexture(1, gfxFrame.lut1);
        dev->setTexture(2, gfxFrame.lut2);
    }
}

void gfxColorCorrectionEnd()
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return;
    dev->setPixelShader(0);
    dev->setTexture(1, nullptr);
    dev->setTexture(2, nullptr);
}

// ---------------------------------------------------------------------------
// Display-list pass modes and the render frame jobs

void gfxListPassMode0() { gfxFrame.passMode = 0; }
void gfxListPassMode1() { gfxFrame.passMode = 1; }
void gfxListPassMode2() { gfxFrame.passMode = 2; }
int32_t gfxListPassMode() { return gfxFrame.passMode; }

void gfxRenderBeginJob()
{
    GdDevice *dev = gfxDevice();
    gfxFrame.passMode = 0;
    if (gfxCore.listStateReset)
        gfxCore.listStateReset();
    if (!dev)
        return;
    int32_t hw = gfxCore.hardwareSkinning ? gfxCore.hardwareSkinning() : 0;
    dev->setRenderState(GD_RS_SOFTWAREVERTEXPROCESSING, hw ? 0 : 1);
    if (gfxCore.texFlushUpdates)
        gfxCore.texFlushUpdates();
    if (gfxCore.frameSetup)
        gfxCore.frameSetup();
    dev->setRenderState(GD_RS_SOFTWAREVERTEXPROCESSING, 0);
}

void gfxRenderEndJob()
{
    if (gfxCore.frameEnd)
        gfxCore.frameEnd();
}

int32_t gfxGetFlagA() { return 0; }
int32_t gfxGetFlagB() { return 0; }
int32_t gfxGetFlagC() { return 0; }

// Re-runs the render core's frame set-up (after a scissor change).
void gfxFrameSetupHookRun()
{
    if (gfxCore.frameSetup)
        gfxCore.frameSetup();
}
