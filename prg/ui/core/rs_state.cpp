// UI render states.
#include "prg/ui/core/rs_state.h"

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/ui_system.h"
#include "gfx/gfx.h"
#include "core/heap.h"

// Builds and applies blocks of 2D state words that travel through the draw queues like any other
// drawable. A block starts with copies of the g_uiScreen words; a setter replaces one word and
// marks its bit in flags, and only marked groups are applied. For a block from
// uiRenderStateCreate, the update hook queues its draw entry on each update pass, and the queue
// flush then calls uiRenderStateApply. The screen record must be set up before a block is made,
// because the words are copied at that moment.
uint64_t uiScissorWord(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    // Each corner is cut to 16 bits. Corners 0, 0, 511, 447 give 0x01BF000001FF0000.
    return (uint64_t)(uint16_t)x0 | (uint64_t)(uint16_t)x1 << 16 | (uint64_t)(uint16_t)y0 << 32 |
           (uint64_t)(uint16_t)y1 << 48;
}

void uiRenderStateReset(UiRenderState *rs)
{
    if (!rs)
        return;
    rs->blendWord = g_uiScreen.blendWord;
    rs->clampWord = g_uiScreen.clampWord;
    rs->testWord = g_uiScreen.testWord;
    rs->depthWriteWord = g_uiScreen.depthWriteWord;
    rs->filterWord = g_uiScreen.filterWord;
    rs->scissorWord = g_uiScreen.scissorWord;
}

UiRenderState *uiRenderStateNew()
{
    UiRenderState *rs = static_cast<UiRenderState *>(memCalloc(1, sizeof(UiRenderState)));
    if (!rs)
        return nullptr;
    uiRenderStateReset(rs);
    // The zero fill leaves flags at 0, so a new block changes nothing when applied until a setter
    // marks a group.
    rs->active = 1;
    return rs;
}

UiRenderState *uiRenderStateCreate()
{
    UiRenderState *rs = uiRenderStateNew();
    if (!rs)
        return nullptr;
    rs->drawEntry = uiDrawEntryNew();
    if (!rs->drawEntry) {
        memFree(rs);
        return nullptr;
    }
    uiDrawEntrySet(rs->drawEntry, rs, uiRenderStateApply);
    rs->hook = uiUpdateHookAdd(rs, uiRenderStateUpdate);
    return rs;
}

void uiRenderStateDestroy(UiRenderState *rs)
{
    if (!rs)
        return;
    // Hook and queue both hold pointers into this block, so both are detached before the memory is
    // freed.
    uiUpdateHookRemove(rs->hook);
    uiDrawEntryUnqueue(rs->drawEntry);
    memFree(rs->drawEntry);
    memFree(rs);
}

void uiRenderStateResetAll(UiRenderState *rs)
{
    if (!rs)
        return;
    uiRenderStateReset(rs);
    // Marks all groups, so applying the block also undoes what earlier items in the same flush
    // changed.
    rs->flags = 0xFF;
}

void uiRenderStateSetTest(UiRenderState *rs, uint64_t word)
{
    if (!rs)
        return;
    rs->testWord = word;
    rs->flags |= UI_RS_TEST;
}

void uiRenderStateDefaultTest(UiRenderState *rs) { uiRenderStateSetTest(rs, UI_RS_DEFAULT_TEST); }

void uiRenderStateSetFilter(UiRenderState *rs, uint64_t word)
{
    if (!rs)
        return;
    rs->filterWord = word;
    rs->flags |= UI_RS_FILTER;
}

void uiRenderStateFullScissor(UiRenderState *rs)
{
    if (!rs)
        return;
    rs->scissorWord = g_uiScreen.scissorWord;
    // Marked although the word is the default: an earlier item may have narrowed the scissor, and
    // an unmarked group is skipped.
    rs->flags |= UI_RS_SCISSOR;
}

void uiRenderStateSetScissorI(UiRenderState *rs, const int16_t r[4])
{
    if (!rs || !r)
        return;
    // On a 512 x 448 screen the centre is 256, 224, so {-100, -50, 100, 50} becomes corners 156,
    // 174 and 356, 274.
    int32_t cx = g_uiScreen.width >> 1, cy = g_uiScreen.height >> 1;
    rs->scissorWord = uiScissorWord(r[0] + cx, r[1] + cy, r[2] + cx, r[3] + cy);
    rs->flags |= UI_RS_SCISSOR;
}

void uiRenderStateSetScissorF(UiRenderState *rs, const float r[4])
{
    if (!rs || !r)
        return;
    float cx = (float)(g_uiScreen.width >> 1), cy = (float)(g_uiScreen.height >> 1);
    // Here r[2] and r[3] are sizes: {-100, -50, 200, 100} gives the same corners as the example in
    // uiRenderStateSetScissorI. Fractions are cut off after the sum.
    rs->scissorWord = uiScissorWord((int32_t)(cx + r[0]), (int32_t)(cy + r[1]), (int32_t)(cx + r[2] + r[0]),
                                    (int32_t)(cy + r[1] + r[3]));
    rs->flags |= UI_RS_SCISSOR;
}

void uiRenderStateSetLayer(UiRenderState *rs, uint8_t layer)
{
    if (rs)
        rs->layer = layer;
}

void uiRenderStateSetDepth(UiRenderState *rs, float key)
{
    if (rs)
        rs->key = key;
}

void uiGroupSetLayer(UiGroup *g, uint8_t layer)
{
    if (g)
        g->layer = layer;
}

void uiRenderStateUpdate(void *p)
{
    UiRenderState *rs = static_cast<UiRenderState *>(p);
    // A flush empties the queue, so the entry must be queued again each time. Layer and key are
    // read here, so a change takes effect from the next update.
    if (rs && rs->active)
        uiDrawEntryQueue(rs->drawEntry, rs->layer, rs->key);
}

void uiRenderStateApply(void *p)
{
    UiRenderState *rs = static_cast<UiRenderState *>(p);
    GdDevice *dev = gfxGetDevice();
    if (!rs)
        return;
    if (rs->flags & UI_RS_BLEND)
        gfxSetBlendMode((int32_t)(rs->blendWord & 0xFF));
    if (rs->flags & UI_RS_CLAMP)
        gfxApplyClampWord(rs->clampWord);
    if (rs->flags & UI_RS_TEST)
        gfxApplyTestWord(rs->testWord);
    // This group alone goes straight to the device and is skipped without one. The default word
    // 0x61 has bit 0x20 set, which selects linear.
    if ((rs->flags & UI_RS_FILTER) && dev)
        dev->setTextureStageState(0, GD_TSS_MAGFILTER,
                                  (rs->filterWord & UI_RS_FILTER_LINEAR) ? GD_TEXF_LINEAR : GD_TEXF_POINT);
    if (rs->flags & UI_RS_DEPTH_WRITE)
        gfxDisableDepthWrite();
    if (rs->flags & UI_RS_SCISSOR)
        gfxSetScissorWord(rs->scissorWord);
}
