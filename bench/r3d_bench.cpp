// Drawing a match frame's models on the software renderer at 800 x 600:
// 23 skinned player-sized models and a pitch through the OpenGL device,
// against the pitch alone.  The "frame_share" counter is the share of a
// 16.7 ms frame that one frame takes (drawing, present and read-back, which
// waits for the renderer to finish).
//
// Needs library gd_gl (the OpenGL device) on the benchmark executable.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "gd/gl.h"
#include "gfx/gfx.h"
#include "gfx/r3d.h"
#include "tests/r3d/testmodel_work.h"


namespace {

int64_t benchNow;

bool benchStart()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    gfxSetDeviceFactory(gdGlCreate, gdGlDestroy);
    gfxSettingsInit();
    gfxLayersReset();
    gfxFadeReset();
    gfxOverlayInit();
    GfxClock fast = {[]() -> int64_t { return benchNow; }, 1000, []() -> uint32_t { return (uint32_t)benchNow; },
                     [](uint32_t ms) { benchNow += ms ? ms : 1; }, nullptr};
    gfxSetClock(&fast);
    gfxSetFrameTargetSize(800, 600);
    DeviceConfig cfg{nullptr, 0, {0, 0}, 1};
    if (gfxDeviceSetup(&cfg) || gfxDeviceStart())
        return false;
    gfxSetResolution(800, 600);
    gfxVsCacheClear();
    gfxRenderCapsInit();
    gfxLightsReset();
    gfxResetTestWords();
    gfxModelRendererInit();
    gfxPresentFrame();
    // A broadcast camera: 20 units up, 35 back, looking down at the pitch.
    GdMatrix view{}, proj{};
    float f[3] = {0, -0.5f, 0.866f}, u[3] = {0, 0.866f, 0.5f}, r[3] = {1, 0, 0}, eye[3] = {0, 20, -35};
    for (int i = 0; i < 3; i++) {
        view.m[i][0] = r[i];
        view.m[i][1] = u[i];
        view.m[i][2] = f[i];
    }
    for (int j = 0; j < 3; j++) {
        const float *axis = j == 0 ? r : j == 1 ? u : f;
        view.m[3][j] = -(eye[0] * axis[0] + eye[1] * axis[1] + eye[2] * axis[2]);
    }
    view.m[3][3] = 1;
    gfxSetViewMatrix(&view);
    float n = 1, fa = 200;
    proj.m[0][0] = 1.5f;
    proj.m[1][1] = 2.0f;
    proj.m[2][2] = fa / (fa - n);
    proj.m[2][3] = 1;
    proj.m[3][2] = -n * fa / (fa - n);
    gfxSetCustomProjection(&proj);
    gfxSetFogIntensity(255);
    gfxSetFogRange(30, 120);
    const float sun[3] = {0.4f, -0.8f, 0.45f}, colour[4] = {0.8f, 0.8f, 0.75f, 1};
    gfxLightSetType(0, LIGHT_DIRECTIONAL);
    gfxLightSetDirection(0, sun);
    gfxLightSetColor(0, colour);
    return true;
}

void benchStop()
{
    gfxSpecularLookupsRelease();
    gfxVsCacheClear();
    gfxSetCustomProjection(nullptr);
    gfxDeviceEnd();
    gfxSetDeviceFactory(nullptr, nullptr);
    gfxSetClock(nullptr);
}

void drawPitch()
{
    static PrimVertex v[4] = {{-34, 0, -52, 40, 140, 50, 255, 0, 0}, {34, 0, -52, 40, 150, 50, 255, 1, 0},
                              {-34, 0, 52, 50, 150, 60, 255, 0, 1}, {34, 0, 52, 40, 140, 50, 255, 1, 1}};
    primResetState();
    primApplyState();
    PrimRecord r{PRIM_QUADS | PRIM_COLOURS, 0, 1, {0, 0, 0, 0}, v, nullptr};
    primDraw(&r);
}

void runFrames(benchmark::State &state, bool players)
{
    if (!benchStart()) {
        state.SkipWithError("no GL 3.3 context (SDL_VIDEODRIVER=offscreen)");
        return;
    }
    std::vector<std::unique_ptr<TestModel>> models;
    std::vector<GdMatrix> worlds;
    for (int i = 0; i < (players ? 23 : 0); i++) {
        models.push_back(std::make_unique<TestModel>());
        models.back()->make();
        GdMatrix w;
        gfxMatrixRotationY(&w, 0.7f * (float)i);
        w.m[3][0] = -30.0f + (float)(i % 8) * 8.5f;
        w.m[3][2] = -18.0f + (float)(i / 8) * 22.0f + (float)(i % 3) * 4.0f;
        worlds.push_back(w);
    }
    std::vector<uint8_t> px;
    uint32_t pw, ph;
    double secs = 0;
    int frame = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        gfxModelFrameSetup();
        drawPitch();
        for (size_t i = 0; i < models.size(); i++) {
            // Every player moves every frame: a new pose each time.
            models[i]->bend(2, 0.6f * (float)((frame + i) % 5));
            models[i]->bend(5, 0.2f * (float)((frame + 2 * i) % 4));
            gfxDrawModelList(models[i]->image.data(), &models[i]->work, &worlds[i]);
        }
        gfxPresentFrame();
        gfxGetDevice()->readPixels(nullptr, &px, &pw, &ph);
        secs += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frame++;
    }
    state.counters["frame_share"] = secs / double(state.iterations()) / 0.0167;
    // R3D_BENCH_PNG=path writes the last frame, to look at what was drawn.
    if (const char *png = getenv("R3D_BENCH_PNG"); png && players && !px.empty())
        gfxPngWrite(png, px.data(), pw, ph);
    models.clear();
    benchStop();
}

void BM_R3dPitchOnly(benchmark::State &state) { runFrames(state, false); }
void BM_R3dPlayersAndPitch(benchmark::State &state) { runFrames(state, true); }

}  // namespace

BENCHMARK(BM_R3dPitchOnly)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_R3dPlayersAndPitch)->Unit(benchmark::kMillisecond)->Iterations(30);
