// Clips and render-state brackets.  2D items are drawn from their queues in
// depth order, larger depths first, and render-state blocks are items of
// those queues too: a block changes the state of everything drawn after it.
// A clip is a pair of blocks that limits drawing to a rectangle for the
// items whose depths lie between its begin depth (scissor on) and its end
// depth (full-screen scissor back); a state pair does the same for the
// blend state.  Begin depth above end depth, or the bracket encloses nothing.
#pragma once

#include <cstdint>

struct UiLayout;
struct UiRenderState;
struct UiSprite;

struct UiClip {
    UiRenderState *begin;
    UiRenderState *end;
    float rect[4];
    float beginDepth, endDepth;
};

struct UiStatePair {
    UiRenderState *first;
    UiRenderState *second;
    int32_t active;
};

enum : uint64_t {
    UI_BLEND_PAIR_SET = 0x20000,
    UI_BLEND_PAIR_CLEAR = 0x40000,
};

UiClip *uiClipCreate(const float rect[4], float beginDepth, float endDepth);
void uiClipFree(UiClip *clip);
// The rectangle and depth of box `box` of the sprite in animation anim, and
// the depth of box `endBox`; null when either box is missing.
UiClip *uiClipFromSpriteBox(UiSprite *sprite, int32_t anim, uint16_t box, uint16_t endBox);
UiClip *uiClipFromLayoutBox(UiLayout *layout, int32_t anim, uint16_t box, uint16_t endBox);
void uiClipSetRect(UiClip *clip, const float rect[4]);
void uiClipSetPos(UiClip *clip, float x, float y);
void uiClipSetEnabled(UiClip *clip, int32_t on);
void uiClipSetLayer(UiClip *clip, uint8_t q);

UiStatePair *uiStatePairCreate(float depthA, float depthB);
void uiStatePairSetDepths(UiStatePair *pair, float depthA, float depthB);
int32_t uiStatePairOn(UiStatePair *pair);
int32_t uiStatePairOff(UiStatePair *pair);
void uiStatePairSetLayer(UiStatePair *pair, uint8_t q);
void uiStatePairFree(UiStatePair *pair);

void uiRenderStateInitClamp97(UiRenderState *block, float depth);
void uiRenderStateInitClamp1(UiRenderState *block, float depth);
