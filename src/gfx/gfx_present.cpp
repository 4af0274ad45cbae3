// End of every frame: compose, wait for the next display tick, present,
// restore the default states and begin the next frame.  Also the virtual
// screen size, the clear colour and the afterimage screen overlay.
#include "gfx/gfx_local.h"

#include <cerrno>
#include <ctime>
#include <sched.h>
#include <sys/prctl.h>

static int64_t gfxMonoCounter()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

static uint32_t gfxMonoMs()
{
    return (uint32_t)(gfxMonoCounter() / 1000000);
}

static void gfxMonoSleep(uint32_t ms)
{
    if (!ms) {
        sched_yield();
        return;
    }
    timespec ts = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000};
    clock_nanosleep(CLOCK_MONOTONIC, 0, &ts, nullptr);
}

// One sleep on the absolute deadline: no drift from the time the call took
// to make, no early wake-up to spin out, and the thread uses no CPU while
// it waits.  A signal only restarts the same wait.
static void gfxMonoSleepUntil(int64_t deadline)
{
    timespec ts = {(time_t)(deadline / 1000000000), (long)(deadline % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

static const GfxClock gfxMonoClock = {gfxMonoCounter, 1000000000, gfxMonoMs, gfxMonoSleep, gfxMonoSleepUntil};

// The kernel may wake a sleeper up to its thread's timer slack late (50 us
// by default), merging wake-ups; the limiter's thread asks for this instead,
// so a frame starts on its tick.
static const unsigned long GFX_TIMER_SLACK_NS = 1000;

static struct {
    GfxClock clock = gfxMonoClock;
    uint32_t frameInterval = 1, frameIntervalRequest, limiterInterval;
    int32_t  counterMode;
    int64_t  frequency;
    int64_t  target, remainder;
    uint32_t elapsed;
    int32_t  skipPresent;
    uint32_t frameCounter;
    uint8_t  clear[4];
    float    overlayOpacity;
    uint32_t overlayColour;
} gfxPresent;

void gfxSetClock(const GfxClock *clock)
{
    gfxPresent.clock = clock ? *clock : gfxMonoClock;
}

uint32_t gfxVirtualWidth() { return 512; }
uint32_t gfxVirtualHeight() { return 448; }

void gfxSetFrameInterval(uint32_t n)
{
    gfxPresent.frameInterval = n;
    gfxSetLimiterInterval(n);
}

uint32_t gfxGetFrameInterval() { return gfxPresent.frameInterval; }
void gfxSetFrameIntervalRequest(uint32_t n) { gfxPresent.frameIntervalRequest = n; }
uint32_t gfxGetFrameIntervalRequest() { return gfxPresent.frameIntervalRequest; }
void gfxSetLimiterInterval(uint32_t n) { gfxPresent.limiterInterval = n; }
uint32_t gfxGetElapsedTicks() { return gfxPresent.elapsed; }

static int64_t gfxLimiterNow()
{
    return gfxPresent.counterMode ? gfxPresent.clock.counter() : (int64_t)gfxPresent.clock.ms();
}

void gfxLimiterInit()
{
    prctl(PR_SET_TIMERSLACK, GFX_TIMER_SLACK_NS, 0, 0, 0);
    gfxPresent.counterMode = gfxPresent.clock.frequency > 0 && gfxPresent.clock.counter;
    gfxPresent.frequency = gfxPresent.counterMode ? gfxPresent.clock.frequency : 1000;
    gfxPresent.target = gfxLimiterNow();
    gfxPresent.remainder = 0;
}

void gfxLimiterReset()
{
    gfxPresent.elapsed = 0;
}

// Waits until the target: on the deadline where the clock can, else in
// milliseconds to just before it and time slices given up from there.
static void gfxLimiterWait(int64_t now, int64_t freq)
{
    if (gfxPresent.counterMode && gfxPresent.clock.sleepUntil) {
        gfxPresent.clock.sleepUntil(gfxPresent.target);
        return;
    }
    int64_t ms = (gfxPresent.target - now) * 1000 / freq;
    if (ms > 2)
        gfxPresent.clock.sleep((uint32_t)((ms < 1000 ? ms : 1000) - 1));
    while (gfxPresent.target > gfxLimiterNow())
        gfxPresent.clock.sleep(0);
}

// Waits for the next display tick (or the next N).  A tick is frequency / R
// counts with the fraction carried in the remainder, so R ticks are exactly
// one second of the clock.
void FrameLimiter()
{
    int64_t n = gfxPresent.limiterInterval;
    int64_t rate = gfxDev.refreshRate;
    bool strict = true;
    if (n == 0) {
        if (gfxDev.fullScreenNow || rate == 0)
            return;
        strict = false;
        n = 1;
    }
    if (rate == 0)
        rate = 60;
    if (n > rate)
        n = rate;
    const int64_t freq = gfxPresent.frequency ? gfxPresent.frequency : 1000;
    uint32_t ticks = 0, waits = 0;
    for (;;) {
        if (!(ticks < n || (strict && waits == 0))) {
            if (!strict && waits == 0) {
                // Late: restart the clock from now instead of catching up.
                gfxPresent.target = gfxLimiterNow();
                gfxPresent.remainder = 0;
            }
            break;
        }
        gfxPresent.remainder += freq;
        gfxPresent.target += gfxPresent.remainder / rate;
        gfxPresent.remainder %= rate;
        int64_t now = gfxLimiterNow();
        if (gfxPresent.target > now) {
            waits++;
            gfxLimiterWait(now, freq);
        }
        ticks++;
    }
    gfxPresent.elapsed = ticks;
}

void gfxPresentFrame()
{
    gfxFrameEnd();
    if (gfxPresent.skipPresent) {
        gfxPresent.skipPresent = 0;
        gfxSetModelDrawOff(0);
        gfxSetSkipTargetCopy(0);
        gfxSetFrameDrawsDropped(0);
    } else {
        gfxPresentAndRecover();
    }
    if (gfxDeviceUsable()) {
        gfxSetDefaultStates();
        gfxFrameBegin();
        gfxPresent.limiterInterval = gfxPresent.frameInterval;
        gfxDev.refreshRate = 0;
    }
}

void gfxSkipPresent()
{
    gfxPresent.skipPresent = 1;
    gfxSetModelDrawOff(1);
    gfxSetSkipTargetCopy(1);
    gfxSetFrameDrawsDropped(1);
}

int32_t gfxPresentSkipped() { return gfxPresent.skipPresent; }

uint32_t gfxNextFrameNumber() { return ++gfxPresent.frameCounter; }

void gfxSetClearColor(uint8_t r, uint8_t g, uint8_t b, uint8_t x)
{
    gfxPresent.clear[0] = r;
    gfxPresent.clear[1] = g;
    gfxPresent.clear[2] = b;
    gfxPresent.clear[3] = x;
}

void gfxClearTarget()
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return;
    uint32_t flags = GD_CLEAR_TARGET | GD_CLEAR_ZBUFFER;
    if (gfxHasStencil()) {
        dev->setRenderState(GD_RS_STENCILENABLE, 1);
        dev->setRenderState(GD_RS_STENCILFUNC, GD_CMP_ALWAYS);
        dev->setRenderState(GD_RS_STENCILWRITEMASK, 0xFFFFFFFF);
        dev->setRenderState(GD_RS_STENCILPASS, GD_STENCILOP_ZERO);
        flags |= GD_CLEAR_STENCIL;
    }
    dev->clear(flags, 0xFF000000u | (uint32_t)gfxPresent.clear[0] << 16 | (uint32_t)gfxPresent.clear[1] << 8 |
                          gfxPresent.clear[2], 1.0f, 0);
}

void gfxSetDefaultStates()
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return;
    GdMaterial m{};
    m.diffuse = {1, 1, 1, 1};
    m.ambient = {0, 0, 0, 1};
    m.specular = {1, 1, 1, 1};
    dev->setMaterial(&m);
    static const uint32_t states[][2] = {
        {GD_RS_ZENABLE, 1}, {GD_RS_ZWRITEENABLE, 1}, {GD_RS_ALPHATESTENABLE, 0},
        {GD_RS_CULLMODE, GD_CULL_NONE}, {GD_RS_ZFUNC, GD_CMP_LESSEQUAL}, {GD_RS_FOGENABLE, 0},
        {GD_RS_SPECULARENABLE, 0}, {GD_RS_ZBIAS, 0}, {GD_RS_STENCILENABLE, 0}, {GD_RS_LIGHTING, 0},
        {GD_RS_AMBIENT, 0}, {GD_RS_VERTEXBLEND, GD_VBF_DISABLE}, {GD_RS_COLORWRITEENABLE, 15},
        {GD_RS_BLENDOP, GD_BLENDOP_ADD},
    };
    for (const auto &s : states)
        dev->setRenderState((GdRenderState)s[0], s[1]);
    for (uint32_t i = 0; i < 4; i++) {
        dev->setTextureStageState(i, GD_TSS_TEXCOORDINDEX, 0);
        dev->setTextureStageState(i, GD_TSS_TEXTURETRANSFORMFLAGS, 0);
    }
    for (uint32_t i = 0; i < 4; i++) {
        dev->setTextureStageState(i, GD_TSS_ADDRESSU, GD_TADDRESS_WRAP);
        dev->setTextureStageState(i, GD_TSS_ADDRESSV, GD_TADDRESS_WRAP);
        dev->setTextureStageState(i, GD_TSS_MAGFILTER, GD_TEXF_LINEAR);
        dev->setTextureStageState(i, GD_TSS_MINFILTER, GD_TEXF_LINEAR);
        dev->setTextureStageState(i, GD_TSS_MIPFILTER, GD_TEXF_LINEAR);
        dev->setTextureStageState(i, GD_TSS_MIPMAPLODBIAS, 0);
        dev->setTextureStageState(i, GD_TSS_MAXMIPLEVEL, 0);
        dev->setTextureStageState(i, GD_TSS_MAXANISOTROPY, 1);
        dev->setTextureStageState(i, GD_TSS_ADDRESSW, GD_TADDRESS_WRAP);
    }
}

void gfxApplyDefaultStates()
{
    gfxSetDefaultStates();
}

void gfxSetScreenOverlay(float opacity)
{
    gfxPresent.overlayOpacity = opacity;
    int32_t a = opacity > 1.0f ? 255 : (int32_t)(opacity * 255.0f);
    GfxLayer *layer = gfxLayerTable[1];
    if (a > 0) {
        gfxPresent.overlayColour = (uint32_t)a << 24 | 0xFFFFFF;
        layer->wanted = layer->now = 1;
    } else {
        layer->wanted = layer->now = 0;
    }
}

float gfxGetScreenOverlay() { return gfxPresent.overlayOpacity; }

void gfxScreenOverlayDraw(uint32_t)
{
    GdDevice *dev = gfxDevice();
    if (!dev)
        return;
    dev->setTextureStageState(0, GD_TSS_MAGFILTER, GD_TEXF_POINT);
    dev->setTextureStageState(0, GD_TSS_MINFILTER, GD_TEXF_POINT);
    gfxDrawScreenQuad(gfxAfterimageTexture(), 1.0f, 1.0f, gfxPresent.overlayColour, 1);
}
