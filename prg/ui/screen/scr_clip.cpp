// Clips and render-state brackets: pairs of render-state blocks at two depths.
#include "prg/ui/screen/scr_clip.h"

#include <cstring>

#include "prg/ui/core/rs_state.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "core/heap.h"

namespace {

// Builds and edits pairs of render-state blocks that bracket drawn items by depth. A clip keeps
// its own copy of the rectangle; the setters change that copy and pass it to the begin block
// through applyRect, while the end block holds the full-screen scissor. A state pair alters the
// blend word in its first block and resets state in its second. Creation returns null if either
// block cannot be made, and the caller releases a finished pair with the matching free function.
void applyRect(UiClip *c)
{
    uiRenderStateSetScissorF(c->begin, c->rect);
}

void initClamp(UiRenderState *rs, float depth, uint64_t word)
{
    if (!rs)
        return;
    uiRenderStateSetDepth(rs, depth);
    rs->clampWord = word;
    rs->flags |= UI_RS_CLAMP;
    rs->active = 1;
}

}  // namespace

UiClip *uiClipCreate(const float rect[4], float beginDepth, float endDepth)
{
    auto *c = static_cast<UiClip *>(memAlloc(sizeof(UiClip)));
    if (!c)
        return nullptr;
    memset(c, 0, sizeof(*c));
    // A null rectangle leaves the zeros from the memset, to be replaced later through
    // uiClipSetRect.
    if (rect)
        memcpy(c->rect, rect, sizeof(c->rect));
    c->beginDepth = beginDepth;
    c->endDepth = endDepth;
    c->begin = uiRenderStateCreate();
    c->end = uiRenderStateCreate();
    if (!c->begin || !c->end) {
        uiClipFree(c);
        return nullptr;
    }
    applyRect(c);
    uiRenderStateSetDepth(c->begin, beginDepth);
    uiRenderStateFullScissor(c->end);
    uiRenderStateSetDepth(c->end, endDepth);
    return c;
}

void uiClipFree(UiClip *c)
{
    if (!c)
        return;
    uiRenderStateDestroy(c->begin);
    uiRenderStateDestroy(c->end);
    memFree(c);
}

// Leaves the caller's sprite in animation anim, even when a box turns out to be missing.
UiClip *uiClipFromSpriteBox(UiSprite *sprite, int32_t anim, uint16_t box, uint16_t endBox)
{
    if (!sprite)
        return nullptr;
    uiSpriteSetAnim(sprite, anim);
    float rect[4], scratch[4];
    // The end box supplies only a depth; its rectangle is fetched just to learn whether the box
    // exists.
    if (!uiSpriteGetBoxRect(sprite, rect, box) || !uiSpriteGetBoxRect(sprite, scratch, endBox))
        return nullptr;
    return uiClipCreate(rect, uiSpriteGetBoxDepth(sprite, box), uiSpriteGetBoxDepth(sprite, endBox));
}

UiClip *uiClipFromLayoutBox(UiLayout *layout, int32_t anim, uint16_t box, uint16_t endBox)
{
    UiSprite *s = uiSpriteCreateManual(layout);
    if (!s)
        return nullptr;
    UiClip *c = uiClipFromSpriteBox(s, anim, box, endBox);
    // The clip holds copies of the rectangle and depths, so it does not need the temporary sprite
    // any more.
    uiSpriteDestroy(s);
    return c;
}

void uiClipSetRect(UiClip *c, const float rect[4])
{
    if (!c || !rect)
        return;
    memcpy(c->rect, rect, sizeof(c->rect));
    applyRect(c);
}

void uiClipSetPos(UiClip *c, float x, float y)
{
    if (!c)
        return;
    // Only the first two entries move; the size in the other two stays.
    c->rect[0] = x;
    c->rect[1] = y;
    applyRect(c);
}

void uiClipSetEnabled(UiClip *c, int32_t on)
{
    if (!c)
        return;
    // Both blocks switch together: with the end block alone inactive, the scissor would stay on
    // for items drawn after the bracket.
    c->begin->active = on ? 1 : 0;
    c->end->active = on ? 1 : 0;
}

void uiClipSetLayer(UiClip *c, uint8_t q)
{
    if (!c || q > 3)
        return;
    uiRenderStateSetLayer(c->begin, q);
    uiRenderStateSetLayer(c->end, q);
}

UiStatePair *uiStatePairCreate(float depthA, float depthB)
{
    auto *p = static_cast<UiStatePair *>(memCalloc(1, sizeof(UiStatePair)));
    if (!p)
        return nullptr;
    p->first = uiRenderStateCreate();
    p->second = uiRenderStateCreate();
    if (!p->first || !p->second) {
        uiStatePairFree(p);
        return nullptr;
    }
    // Sets one bit and clears the other, leaving the rest of the word alone: 0x40000 becomes
    // 0x20000.
    p->first->blendWord = (p->first->blendWord | UI_BLEND_PAIR_SET) & ~uint64_t(UI_BLEND_PAIR_CLEAR);
    p->first->flags |= UI_RS_BLEND;
    uiRenderStateResetAll(p->second);
    uiStatePairSetDepths(p, depthA, depthB);
    return p;
}

// Also switches the pair on, so a pair turned off earlier becomes active again when its depths
// change.
void uiStatePairSetDepths(UiStatePair *p, float depthA, float depthB)
{
    if (!p)
        return;
    uiRenderStateSetDepth(p->first, depthA);
    uiRenderStateSetDepth(p->second, depthB);
    p->first->active = p->second->active = 1;
    p->active = 1;
}

// Returns the previous state, as uiStatePairOff does, so a caller can put it back afterwards.
int32_t uiStatePairOn(UiStatePair *p)
{
    if (!p)
        return 0;
    int32_t was = p->active;
    p->first->active = p->second->active = 1;
    p->active = 1;
    return was;
}

int32_t uiStatePairOff(UiStatePair *p)
{
    if (!p)
        return 0;
    int32_t was = p->active;
    p->first->active = p->second->active = 0;
    p->active = 0;
    return was;
}

void uiStatePairSetLayer(UiStatePair *p, uint8_t q)
{
    if (!p || q > 3)
        return;
    uiRenderStateSetLayer(p->first, q);
    uiRenderStateSetLayer(p->second, q);
}

void uiStatePairFree(UiStatePair *p)
{
    if (!p)
        return;
    uiRenderStateDestroy(p->first);
    uiRenderStateDestroy(p->second);
    memFree(p);
}

void uiRenderStateInitClamp97(UiRenderState *block, float depth) { initClamp(block, depth, 97); }
void uiRenderStateInitClamp1(UiRenderState *block, float depth) { initClamp(block, depth, 1); }
