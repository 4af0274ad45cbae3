// The in-match HUD per drawn frame, on the 2D toolkit without a device: the
// data set's HUD layouts, fonts 23-25 made in code, a fake network session
// (so the network overlays are built too) and every overlay registered.
//
// BM_HudFrame: hudStep with every request word the poller reads pending
// each frame and the radar rebuilt every frame.  BM_HudLabelSets: all of
// the HUD's label sets baked again, as every match's load does once.
// "us_per_frame" / "us_per_match" are the cost of one call,
// "frame_share" its share of the 16.7 ms frame and
// "overlay_calls_per_frame" the overlay calls the poller made per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "core/heap.h"
#include "gfx/tex.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_labels.h"
#include "prg/hud/hud_overlays.h"
#include "prg/hud/hud_trace.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/services/svc_net.h"
#include "prg/motion/actor.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/txt_decode.h"
#include "shell/shell_modes.h"
#include "tests/ui/font_maker.h"
#include "tools/mkdata/ui/gen_layout_compile.h"
#include "tools/mkdata/ui/hud_layouts.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameUs = 16700.0;

uint64_t overlayCalls;
void countCall(const char *, int32_t, int32_t) { overlayCalls++; }

int32_t sessionActive() { return 1; }
uint8_t localNode() { return 1; }

bool layout(uint32_t id, const std::string &text)
{
    std::vector<uint8_t> bytes;
    std::string err;
    if (!layCompile(text, &bytes, &err))
        return false;
    void *data = memAlloc(uint32_t(bytes.size()));
    if (!data)
        return false;
    std::memcpy(data, bytes.data(), bytes.size());
    return uiLayoutRegister(id, data, uint32_t(bytes.size()), memGetCurrentArea()) != nullptr;
}

bool setUp()
{
    static bool heap;
    if (!heap) {
        memStaticHeapInit();
        memAreaLayoutInit();
        heap = true;
    }
    hudDestroy();
    hudLabelSetsFree();
    memAreaDestroy(MEMMAN_TEMP);
    memAreaCreate(MEMMAN_TEMP);
    memSetCurrentArea(MEMMAN_TEMP);
    gfxTexRegistryInit();
    uiLayoutPackListClear();
    uiSystemInit();
    uiCellPoolForget();   // the cell blocks went with the area
    uiScreensForget();
    uiScreensInit();
    uiLanguageSet(0);
    uiFontAliasesClear();
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    uiFontInstallDefaultAliases();
    textfix::attachFont(UI_FONT_WKM, textfix::font23());
    textfix::attachFont(UI_FONT_WKL, textfix::font23());
    textfix::attachFont(UI_FONT_WKB, textfix::font25());
    uiBakedTextInit();
    if (!layout(0x10157, hudLayoutText()) || !layout(0x1015C, hudNetLayoutText()))
        return false;
    std::memset(&matchFlags, 0, sizeof matchFlags);
    gameSettings.frameRate = 60;
    gameSettings.hudOptionBits[0] = 0xff;
    gameSettings.hudOptionBits[1] = 1;
    for (int32_t k = 1; k < MOT_ACTOR_COUNT; k++) {
        motPlayers[k].motion.index = uint8_t(k);
        motInstances[k].live = 1;
        motPlayers[k].posX = float(k * 500 - 5500);
        motPlayers[k].team = k >= 12 ? 1 : 0;
    }
    sysModeSet(0, 8);
    mtNet.isActive = sessionActive;
    mtNet.localNode = localNode;
    hudLayoutIdSet(0x10157);
    hudLabelSetsBuildAll();
    hudReset();
    hudShowAll(1);
    return true;
}

// Every word the poller reads, pending (with values that reach the
// overlays), and a radar rebuild.
void postAll(uint32_t frame)
{
    for (uint32_t &w : matchFlags.word)
        w |= 1;
    matchFlags.word[MF_RADAR] |= 1;
    matchFlags.word[MF_NOTICE] |= 1u << 2;
    matchFlags.word[MF_ADDED_TIME] |= 1u << 2;
    matchFlags.word[MF_MARKERS] |= 1u << 2;
    matchFlags.word[MF_PEER_MARKS] |= 1u << 4;
    matchFlags.noticeValue = frame % 5;
    matchFlags.addedTimeMinutes = frame % 10;
}

void BM_HudFrame(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the HUD's set-up failed");
        return;
    }
    double secs = 0.0;
    uint64_t frames = 0;
    overlayCalls = 0;
    hudPendingTrace = countCall;
    for (auto _ : state) {
        postAll(uint32_t(frames));
        auto t0 = Clock::now();
        hudStep();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        frames++;
    }
    if (!frames)
        return;
    double us = secs * 1e6 / double(frames);
    state.counters["us_per_frame"] = us;
    state.counters["frame_share"] = us / kFrameUs;
    state.counters["overlay_calls_per_frame"] = double(overlayCalls) / double(frames);
    hudPendingTrace = nullptr;
    hudDestroy();
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_HudLabelSets(benchmark::State &state)
{
    if (!setUp()) {
        state.SkipWithError("the HUD's set-up failed");
        return;
    }
    hudDestroy();
    double secs = 0.0;
    uint64_t builds = 0;
    for (auto _ : state) {
        hudLabelSetsFree();
        auto t0 = Clock::now();
        hudLabelSetsBuildAll();
        secs += std::chrono::duration<double>(Clock::now() - t0).count();
        builds++;
    }
    hudLabelSetsFree();
    if (!builds)
        return;
    double us = secs * 1e6 / double(builds);
    state.counters["us_per_match"] = us;
    state.counters["frame_share"] = us / kFrameUs;
}
BENCHMARK(BM_HudLabelSets)->Unit(benchmark::kMicrosecond);

}  // namespace
