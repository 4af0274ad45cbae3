// The cost of a drawn frame through the real OpenGL device and the graphics
// engine's frame path (frame target, layers, composition, present) at
// 800x600 on whatever GL the machine has (headless: llvmpipe).  Two frames:
// the title screen's (a full-screen picture, three pictures over it and a
// fade cover, as the title and logo screens draw them), and the model
// tests' formation (the venue, 23 players and the ball, the same scene the
// render test compares with its golden picture, with the model work of a
// frame: bones, heights, projection).
//
// The title frame's argument 1 composes it as the game does at its default
// brightness (a colour scale of one).
//
// A third frame draws the title as the UI kit does (its render states, one
// textured group), alone and under the engine's full fade cover.
//
// Every frame is presented into an 800x600 window, as the game's first
// screens are, so the way the frame reaches the window is counted (at the
// window's size the device draws the frame target's copy straight into
// it).
//
// Reported per frame, in CPU milliseconds: "main_ms" on the drawing thread
// (the engine, the device and the driver's command building), "raster_ms"
// on every other thread of the process (the software renderer's rasteriser
// threads), and "total_ms" both.
//
// A timed frame is one game frame's work: the frame's draws into the frame
// target after the clear the last present left held, then the present (the
// engine's passes over the frame, the frame target's copy for the window)
// which holds the next frame's clear.
// Nothing waits for the renderer between frames, as in the game: a wait
// after the draws would keep the renderer from dropping them under the full
// fade cover the present draws (the UI title at full fade), and a wait
// after the present would carry out the held clear on its own, a fill of
// the whole frame target, where an opaque picture of the next frame covers
// it and the renderer drops it.  One untimed frame first builds the
// programs and the renderer's shaders the frame uses.  The frames' CPU time
// is summed from before the first timed frame to the end of the renderer's
// work on the last (one wait, which also carries out the last held clear)
// and divided by their number.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "gd/gl.h"
#include "gfx/gfx.h"
#include "tests/model/formation_scene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace {

double cpuMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

// The limiter never waits: the benchmark times work, not the display rate.
int64_t g_now;
const GfxClock kNoWait = {[]() -> int64_t { return g_now; }, 1000, []() -> uint32_t { return (uint32_t)g_now; },
                          [](uint32_t ms) { g_now += ms ? ms : 1; }, nullptr};

struct Picture {
    float x, y, w, h;
    uint32_t colour;
    int blend;
};
// In the 512x448 virtual screen: the background, the logo, two captions
// and the fade cover.
const Picture kTitle[] = {
    {0, 0, 512, 448, 0xFFFFFFFF, 0},
    {128, 80, 256, 128, 0xFFFFFFFF, 1},
    {96, 300, 320, 32, 0xFFFFFFFF, 1},
    {160, 360, 192, 24, 0xC0FFFFFF, 1},
    {0, 0, 512, 448, 0x20000000, 1},
};

void drawPicture(GdDevice *dev, GdTexture *tex, const Picture &p)
{
    float sx = (float)gfxRenderWidth() / 512.0f, sy = (float)gfxRenderHeight() / 448.0f;
    float x0 = p.x * sx - 0.5f, y0 = p.y * sy - 0.5f, x1 = (p.x + p.w) * sx - 0.5f, y1 = (p.y + p.h) * sy - 0.5f;
    struct { float x, y, z, rhw; uint32_t c; float u, v; } q[4] = {
        {x0, y0, 0, 1, p.colour, 0, 0}, {x1, y0, 0, 1, p.colour, 1, 0},
        {x0, y1, 0, 1, p.colour, 0, 1}, {x1, y1, 0, 1, p.colour, 1, 1},
    };
    dev->setRenderState(GD_RS_ZENABLE, 0);
    dev->setRenderState(GD_RS_ALPHABLENDENABLE, (uint32_t)p.blend);
    dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
    dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
    dev->setTextureStageState(0, GD_TSS_COLOROP, GD_TOP_MODULATE);
    dev->setTextureStageState(0, GD_TSS_COLORARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_COLORARG2, GD_TA_DIFFUSE);
    dev->setTextureStageState(0, GD_TSS_ALPHAOP, GD_TOP_MODULATE);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG1, GD_TA_TEXTURE);
    dev->setTextureStageState(0, GD_TSS_ALPHAARG2, GD_TA_DIFFUSE);
    dev->setTextureStageState(1, GD_TSS_COLOROP, GD_TOP_DISABLE);
    dev->setTexture(0, tex);
    dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
    dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, q, sizeof q[0]);
}

// The window the frames are presented into, made as the game makes its
// own (hidden until the device shows it, GL attributes set first).  The
// device's own window would be 64x64, and its present would copy next to
// nothing.
SDL_Window *g_window;

void frameStop()
{
    gfxDeviceEnd();
    gfxSetDeviceFactory(nullptr, nullptr);
    gfxSetClock(nullptr);
    if (g_window)
        SDL_DestroyWindow(g_window);
    g_window = nullptr;
}

// The engine on the GL device: a 1024x512 frame target shown at 800x600 in
// an 800x600 window.
bool frameStart(benchmark::State &state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return false;
    }
    gdGlWindowSetup();
    g_window = SDL_CreateWindow("frame", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!g_window) {
        state.SkipWithError("no window");
        return false;
    }
    gfxSetDeviceFactory(gdGlCreate, gdGlDestroy);
    gfxSetWindowOps(nullptr);
    gfxSetClock(&kNoWait);
    gfxSettingsInit();
    gfxLayersReset();
    gfxFadeReset();
    gfxOverlayInit();
    gfxSetScreenOverlay(0);
    gfxSetFrameTargetSize(1024, 512);
    DeviceConfig cfg{g_window, 0, {0, 0}, 0};
    if (gfxDeviceSetup(&cfg) != 0 || gfxDeviceStart() != 0 || !gfxGetDevice()) {
        state.SkipWithError("no GL 3.3 device");
        frameStop();
        return false;
    }
    gfxSetResolution(800, 600);
    gfxPresentFrame();   // the resize
    int ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(g_window, &ww, &wh);
    if (ww != 800 || wh != 600) {
        state.SkipWithError("the window is not 800x600");
        frameStop();
        return false;
    }
    return true;
}

// Times frames of draw() and the present, and the renderer's work on them.
template <typename Draw>
void timeFrames(benchmark::State &state, Draw draw)
{
    draw();
    gfxPresentFrame();
    glFinish();
    double m0 = cpuMs(CLOCK_THREAD_CPUTIME_ID), t0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
        draw();
        gfxPresentFrame();
    }
    glFinish();
    double main = cpuMs(CLOCK_THREAD_CPUTIME_ID) - m0, total = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - t0;
    double n = (double)state.iterations();
    state.counters["main_ms"] = main / n;
    state.counters["raster_ms"] = (total - main) / n;
    state.counters["total_ms"] = total / n;
}

void BM_TitleFrame800x600(benchmark::State &state)
{
    if (!frameStart(state))
        return;
    GdDevice *dev = gfxGetDevice();
    GdTexture *tex = nullptr;
    dev->createTexture(256, 256, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &tex);
    GdLockedRect lr;
    if (tex && dev->lockRect(tex, 0, &lr, 0) == GD_OK) {
        for (int i = 0; i < 256 * 256; i++)
            ((uint32_t *)lr.bits)[i] = 0xFF000000u | (uint32_t)(i * 2654435761u >> 8);
        dev->unlockRect(tex, 0);
    }
    if (state.range(0))
        gfxSetColorScale(1.0f, 1.0f, 1.0f);
    timeFrames(state, [&] {
        for (const Picture &p : kTitle)
            drawPicture(dev, tex, p);
    });
    gfxColorCorrectionInit();
    dev->setTexture(0, nullptr);
    gdRelease(tex);
    frameStop();
}
BENCHMARK(BM_TitleFrame800x600)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The title screen as the UI kit draws it: the full-screen picture and the
// caption strip as one textured group, every quad blended with the alpha
// test and the depth test and writes on (the UI's render preset), the
// picture's texels opaque and the strip's edges see-through.  Argument 1
// holds the engine's fade cover at full strength over it, as between two
// screens.
void BM_UiTitleFrame800x600(benchmark::State &state)
{
    if (!frameStart(state))
        return;
    GdDevice *dev = gfxGetDevice();
    GdTexture *tex = nullptr;
    dev->createTexture(512, 512, 1, 0, GD_FMT_A8R8G8B8, GD_POOL_MANAGED, &tex);
    GdLockedRect lr;
    if (tex && dev->lockRect(tex, 0, &lr, 0) == GD_OK) {
        for (uint32_t y = 0; y < 512; y++)
            for (uint32_t x = 0; x < 512; x++) {
                uint32_t rgb = (x * 2654435761u ^ y * 40503u) >> 8 & 0xFFFFFF;
                bool clear = y >= 449 && (x < 8 || x >= 248 || y >= 468);   // the strip's see-through edges
                ((uint32_t *)((uint8_t *)lr.bits + y * lr.pitch))[x] = (clear ? 0u : 0xFF000000u) | rgb;
            }
        dev->unlockRect(tex, 0);
    }
    struct { float x, y, w, h, u, v, tw, th; uint32_t colour; } quads[] = {
        {0, 0, 512, 448, 0, 0, 512, 448, 0xFFFFFFFF},
        {128, 360, 256, 21, 0, 449, 256, 21, 0x80FFFFFF},
    };
    if (state.range(0)) {
        gfxOverlaySetColor(0, 0, 0, 0, 0);
        gfxOverlaySetLevel(0);
    }
    timeFrames(state, [&] {
        dev->setVertexShader(GD_FVF_XYZRHW | GD_FVF_DIFFUSE | GD_FVF_TEX1);
        gfxRenderPreset(0);
        gfxRenderPreset(6);
        dev->setRenderState(GD_RS_ALPHABLENDENABLE, 1);
        dev->setRenderState(GD_RS_SRCBLEND, GD_BLEND_SRCALPHA);
        dev->setRenderState(GD_RS_DESTBLEND, GD_BLEND_INVSRCALPHA);
        dev->setTexture(0, tex);
        float sx = (float)gfxRenderWidth() / 512.0f, sy = (float)gfxRenderHeight() / 448.0f;
        float z = gfxScreenDepth(1000.0f);
        for (const auto &q : quads) {
            float x0 = q.x * sx, y0 = q.y * sy, x1 = (q.x + q.w) * sx, y1 = (q.y + q.h) * sy;
            float u0 = q.u / 512.0f, v0 = q.v / 512.0f, u1 = (q.u + q.tw) / 512.0f, v1 = (q.v + q.th) / 512.0f;
            struct { float x, y, z, rhw; uint32_t c; float u, v; } v[4] = {
                {x0, y0, z, 1, q.colour, u0, v0}, {x1, y0, z, 1, q.colour, u1, v0},
                {x0, y1, z, 1, q.colour, u0, v1}, {x1, y1, z, 1, q.colour, u1, v1},
            };
            dev->setRenderState(GD_RS_ZWRITEENABLE, 1);
            dev->drawPrimitiveUP(GD_PT_TRIANGLESTRIP, 2, v, sizeof v[0]);
        }
    });
    gfxOverlayInit();
    dev->setTexture(0, nullptr);
    gdRelease(tex);
    frameStop();
}
BENCHMARK(BM_UiTitleFrame800x600)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_FormationFrame800x600(benchmark::State &state)
{
    if (!frameStart(state))
        return;
    const char *failed = formationSceneBuild(gfxFrameTargetWidth(), gfxFrameTargetHeight());
    if (failed) {
        state.SkipWithError(failed);
    } else {
        gfxSetClearColor(118, 164, 216, 0);
        uint32_t drawCalls = 0;
        timeFrames(state, [&] { drawCalls = formationSceneDraw(); });
        state.counters["draw_calls"] = drawCalls;
    }
    formationSceneRelease();
    frameStop();
}
BENCHMARK(BM_FormationFrame800x600)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
