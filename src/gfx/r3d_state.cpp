// Render-state words and the cull lock: the pending alpha and depth test
// words, the fog switch and the cull mode, written to the device in one
// flush when a model begins.
#include "gfx/r3d_local.h"

static uint32_t gfxAlphaWord = 15, gfxDepthWord = 0x50000;
// The dirty flags start set, so the first flush writes the default words even if no setter ran.
static uint8_t gfxAlphaDirty = 1, gfxDepthDirty = 1, gfxFog;
static uint32_t gfxCullCached = GD_CULL_CW, gfxCullLock;

void gfxSetAlphaTestWord(uint32_t w)
{
    gfxAlphaWord = w;
    gfxAlphaDirty = 1;
}

void gfxSetDepthTestWord(uint32_t w)
{
    gfxDepthWord = w;
    gfxDepthDirty = 1;
}

void gfxResetAlphaTestWord() { gfxSetAlphaTestWord(15); }

// Goes to the device at once instead of waiting for the flush.
static void gfxDepthWritesOn()
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
    if (gfxHasStencil())
        dev->setRenderState(GD_RS_STENCILENABLE, 1);
}

void gfxResetDepthTestWord()
{
    gfxSetDepthTestWord(0x50000);
    gfxDepthWritesOn();
}

// Also drops the cull lock and restores the cached cull mode, but leaves the fog switch alone.
void gfxResetTestWords()
{
    gfxCullLock = 0;
    gfxCullCached = GD_CULL_CW;
    gfxSetAlphaTestWord(15);
    gfxSetDepthTestWord(0x50000);
    gfxDepthWritesOn();
}

void gfxFogSwitchOn() { gfxFog = 1; }
void gfxFogSwitchOff() { gfxFog = 0; }
uint8_t gfxFogSwitch() { return gfxFog; }

void gfxApplyFogSwitch()
{
    if (GdDevice *dev = r3dDevice())
        dev->setRenderState(GD_RS_FOGENABLE, gfxFog);
}

// Only stores the mode; the device gets it at the next flush. A non-zero lock makes gfxSetCullMode
// do nothing until it is released.
void gfxSetCullModeLocked(int32_t lock, int32_t flag)
{
    gfxCullLock = (uint32_t)lock;
    gfxCullCached = flag ? GD_CULL_CW : GD_CULL_NONE;
}

void gfxUnlockCullMode() { gfxCullLock = 0; }

// Writes directly and leaves the cached mode unchanged, so the next flush puts the cached mode
// back.
void gfxSetCullMode(int32_t flag)
{
    GdDevice *dev = r3dDevice();
    if (gfxCullLock || !dev)
        return;
    dev->setRenderState(GD_RS_CULLMODE, flag ? GD_CULL_CW : GD_CULL_NONE);
}

// Cull and fog are written on each flush, the test words only when dirty. Without a device the
// flags stay set, so pending words wait for a later flush.
void gfxFlushTestWords()
{
    GdDevice *dev = r3dDevice();
    if (!dev)
        return;
    dev->setRenderState(GD_RS_CULLMODE, gfxCullCached);
    if (gfxAlphaDirty) {
        gfxApplyAlphaTestWord(gfxAlphaWord);
        gfxAlphaDirty = 0;
    }
    if (gfxDepthDirty) {
        gfxApplyDepthTestWord(gfxDepthWord);
        gfxDepthDirty = 0;
    }
    dev->setRenderState(GD_RS_FOGENABLE, gfxFog);
}
