// UI render states: a draw-queue item that changes some of the 2D state
// words (blend, clamp, test, depth write, filter, scissor) in the middle of
// a queue, so that the items drawn after it in that flush are drawn
// differently.  The next flush starts from the screen defaults again.
// Clip widgets own one without hook or entry and apply it themselves.
#pragma once

#include <cstdint>

struct UiDrawEntry;
struct UiUpdateHook;
struct UiGroup;

enum : uint8_t {
    UI_RS_BLEND = 0x01,
    UI_RS_CLAMP = 0x02,
    UI_RS_TEST = 0x04,
    UI_RS_DEPTH_WRITE = 0x08,
    UI_RS_FILTER = 0x10,
    UI_RS_SCISSOR = 0x20,
};

enum : uint64_t {
    UI_RS_DEFAULT_TEST = 0x5000D,
    UI_RS_TEST_DEPTH = 0x10000,      // test word bit 16: depth test on
    UI_RS_FILTER_LINEAR = 0x20,      // filter word bit 5: linear magnification
};

struct UiRenderState {
    uint8_t flags;               // groups to apply; applying never clears them
    uint8_t active;              // the hook queues the block only while set
    uint8_t layer;
    float key;                   // sort key (owners write it)
    uint64_t blendWord, clampWord, testWord, depthWriteWord, filterWord, scissorWord;
    UiDrawEntry *drawEntry;      // null for a block made by uiRenderStateNew
    UiUpdateHook *hook;          // likewise
};

UiRenderState *uiRenderStateCreate();
UiRenderState *uiRenderStateNew();
void uiRenderStateDestroy(UiRenderState *rs);
void uiRenderStateReset(UiRenderState *rs);
void uiRenderStateResetAll(UiRenderState *rs);
void uiRenderStateSetTest(UiRenderState *rs, uint64_t word);
void uiRenderStateDefaultTest(UiRenderState *rs);
void uiRenderStateSetFilter(UiRenderState *rs, uint64_t word);
void uiRenderStateFullScissor(UiRenderState *rs);
// Corners {x0, y0, x1, y1} relative to the screen centre.
void uiRenderStateSetScissorI(UiRenderState *rs, const int16_t rect[4]);
// Rectangle {x, y, w, h} relative to the screen centre.
void uiRenderStateSetScissorF(UiRenderState *rs, const float rect[4]);
void uiRenderStateSetLayer(UiRenderState *rs, uint8_t layer);
void uiRenderStateSetDepth(UiRenderState *rs, float key);
void uiGroupSetLayer(UiGroup *g, uint8_t layer);
void uiRenderStateUpdate(void *rs);
void uiRenderStateApply(void *rs);

// Scissor word from corners in screen pixels: x0 bits 0-15, x1 16-31,
// y0 32-47, y1 48-63.
uint64_t uiScissorWord(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
