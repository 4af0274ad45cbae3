// The element kit of the HUD's overlays (and of the match flow's menus and
// pages): a sprite group made from animations of the HUD layout, an element
// group holding the texts, quad groups and child sprites attached to the
// sprite's text slots and boxes, tweens for fades and delays for display
// times, and placement helpers.  Every helper accepts null handles and then
// does nothing (or answers null / 0).
#pragma once

#include <cstdint>

struct UiSprite;
struct UiSpriteAttach;
struct UiQuad;
struct UiTexRef;

// An element is an attachment of the 2D toolkit: kind 0 text, 1 quad group,
// 2 child sprite.
struct HudGroup {
    UiSpriteAttach **elements;
    int32_t count;
};

struct HudSpriteGroup {
    UiSprite **sprites;
    int32_t count;
};

struct HudTween {
    int32_t value, target, step, steps;
};

struct HudDelay {
    int32_t frames, elapsed;
};

// A text of an element group: which element (-1 the first empty one),
// an optional filter of the slot's message text, and the text slot.
typedef const char *(*HudTextFilter)(const char *text);
struct HudTextFill {
    int32_t element;
    HudTextFilter filter;
    int32_t slot;
};

HudGroup *hudGroupCreate(int32_t n);
UiSpriteAttach *hudGroupElement(const HudGroup *g, int32_t i);
// Stores into element i (-1: the first empty one, 0 when none is empty);
// returns the index used, or i when it is out of range (nothing stored).
int32_t hudGroupSetElement(HudGroup *g, int32_t i, UiSpriteAttach *element);
void hudGroupDestroyElement(HudGroup *g, int32_t i);
void hudGroupDestroy(HudGroup *g);
void hudFillTexts(HudGroup *g, UiSprite *sprite, const HudTextFill *records, int32_t n);
void hudElementTextSetVisible(UiSpriteAttach *element, int32_t b);
void hudElementTextSet(UiSpriteAttach *element, const char *s);
void hudElementTextSetAlpha(UiSpriteAttach *element, uint8_t a);

// n sprites of the loaded layout, sprite i playing animation ids[i] from
// frame 0, hidden and stopped; empty when the layout is not loaded.
HudSpriteGroup *hudSpriteGroupCreate(uint32_t layoutId, const int32_t *ids, int32_t n);
void hudSpriteGroupDestroy(HudSpriteGroup *g);
void hudSpriteGroupSetVisible(HudSpriteGroup *g, int32_t b);
void hudSpriteGroupSetAlpha(HudSpriteGroup *g, uint8_t a);
UiSprite *hudSpriteGroupSprite(const HudSpriteGroup *g, int32_t i);

// Tweens and delays.  hudTweenSetValue also restarts a delay record (its
// first word the frames, its second the elapsed count).
void hudTweenSetValue(HudTween *t, int32_t v);
void hudDelaySet(HudDelay *d, int32_t frames);
void hudTweenSetTarget(HudTween *t, int32_t target);
void hudTweenSetSteps(HudTween *t, int32_t steps);
int32_t hudTweenStep(HudTween *t);
int32_t hudTweenActive(const HudTween *t);
int32_t hudDelayStep(HudDelay *d);
void hudDelayClear(HudDelay *d);
void hudDelayExpire(HudDelay *d);

// Placement: the box's rectangle relative to the origin box's x and y (a
// size replaces w and h).
void hudBoxRect(float out[4], const UiSprite *sprite, int32_t box, int32_t originBox, const float *size);
// A quad group attached to the sprite's box with n hidden quads.
UiSpriteAttach *hudAttachQuadGroup(UiSprite *sprite, int32_t box, int32_t n);
UiQuad *hudAttachedQuad(UiSpriteAttach *element, int32_t i);
// The match team texture of (side, kind) on the quad, fitted to the box.
void hudQuadSetTeamTexture(UiQuad *q, int32_t side, int32_t kind, const UiSprite *sprite, int32_t box,
                           int32_t originBox);
// The team texture table: (side, kind) -> match team texture number.
int32_t hudTeamTextureNumber(int32_t side, int32_t kind);
