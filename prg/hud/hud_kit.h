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

// ------------------------------------------------------------ more texts and sprites
// For existing elements only: the slot's text again (through the filter),
// its alignment, queue 3 and visible.
void hudRefreshTexts(HudGroup *g, UiSprite *sprite, const HudTextFill *records, int32_t n);
// One text on the slot without a group or filter (null: the slot's text).
UiSpriteAttach *hudAttachSlotText(UiSprite *sprite, int32_t slot, const char *s);
struct HudTextColor {
    int32_t element;
    uint8_t rgba[4];
};
void hudSetTextColors(HudGroup *g, const HudTextColor *pairs, int32_t n);
void hudSpriteGroupFree(UiSprite **sprites, int32_t n);
// A visible sprite of the layout in queue 3 (null for no layout or a
// negative animation).
UiSprite *hudSpriteFromLayout(uint32_t layoutId, int32_t anim);
void hudSpriteGoToFrame(UiSprite *sprite, int32_t n);

// ------------------------------------------------------------ more placement
void hudBoxOrigin(float out[2], const UiSprite *sprite, int32_t box);
void hudQuadFitBox(UiQuad *q, const UiSprite *sprite, int32_t box, int32_t originBox, const float *size);
// A baked label on the quad inside the box: alignment 0 left, 1 centred, 2
// right (centred vertically); a label larger than the box is shrunk to it.
struct UiBakedText;
void hudQuadFitLabel(UiQuad *q, const UiBakedText *label, const UiSprite *sprite, int32_t box, int32_t originBox,
                     int32_t align);
void hudQuadFitLabelSized(UiQuad *q, const UiBakedText *label, const UiSprite *sprite, int32_t box,
                          int32_t originBox, int32_t align, const float *size);
// Texture, pixel rectangle, fitted to the box, visible.
void hudQuadSetTexture(UiQuad *q, UiTexRef *texture, const int16_t uv[4], const float *size, const UiSprite *sprite,
                       int32_t box, int32_t originBox);
// The digits of a number right to left over up to n quads inside the box
// (digit style 0 or 1); the quads used are shown.  Returns the digits.
int32_t hudQuadsShowNumber(UiQuad *const *quads, int32_t number, int32_t n, int32_t style, const UiSprite *sprite,
                           int32_t box, int32_t originBox);
// As hudAttachQuadGroup, the group's kind word then 3.
UiSpriteAttach *hudAttachQuadGroupAlt(UiSprite *sprite, int32_t box, int32_t n);
typedef void (*HudQuadFn)(UiQuad *q, int32_t index, int32_t user, int32_t arg);
struct HudQuadCall {
    int32_t quad;
    HudQuadFn fn;
    int32_t user;
};
void hudRunQuadCallbacks(const HudQuadCall *records, int32_t n, UiSpriteAttach *group, int32_t arg);
// Dark (UI colour 1) when key is one of the keys, else light (colour 0).
void hudQuadContrastColor(UiQuad *q, int32_t key, const int32_t *keys, int32_t n);

// ------------------------------------------------------------ emblem shine
// 12 hidden quads of a team texture waving over the box; the phase moves
// by 0.01 a frame.  Each ignores a null record.
struct UiWaveStrip;
struct UiGroup;
void hudEmblemShineCreate(UiGroup *group, UiWaveStrip *shine, int32_t teamTexture, const UiSprite *sprite,
                          int32_t box, int32_t originBox);
void hudEmblemShineStep(UiWaveStrip *shine);
void hudEmblemShineFree(UiWaveStrip *shine);

// ------------------------------------------------------------ names and emblems
const char *hudTeamName(int32_t team);
const char *hudSideTeamName(int32_t side);
struct UiEmblemSet;
// Created once with a cache of 2n textures, tag 0, form 1.
void hudEmblemSetCreate(int32_t n);
UiEmblemSet *hudEmblemSet();
void hudEmblemSetFree();
void hudEmblemSetTag(int32_t tag);
UiTexRef *hudEmblemTexture(int32_t kind, int32_t team, const float **uv, float size[2]);
// The match team textures 0-3 are the match flow's emblem page entries of
// the same numbers; the game installs the page's look-up: texture n, its
// corners (4 x (u, v, 1)) and size, or null.
typedef UiTexRef *(*HudTeamTextureFn)(int32_t n, const float **uv, float size[2]);
void hudTeamTextureSourceSet(HudTeamTextureFn fn);
HudTeamTextureFn hudTeamTextureSource();
// Match team texture n with its texture coordinates on the quad; without
// one (no source, or the page has none) the quad is left as it is.
void hudMatchTeamTextureApply(UiQuad *q, int32_t n);

// ------------------------------------------------------------ actors
struct PlayerObject;
struct MotionInstance;
struct ModelObject;
struct HudActor {
    int32_t id;                  // -1 when invalid
    PlayerObject *player;
    MotionInstance *motion;
    ModelObject *model;
};
// n 0-22 (255 reads as actor 1): fills the record and returns 1; other n
// fill {-1, a default object, null, null} and return 0.
int32_t hudActorRecord(int32_t n, HudActor *out);
int32_t hudSelectActor(int32_t n);
int32_t hudSelectedActive();
void hudSelectedPosition(float *x, float *y, float *z);
int32_t hudSelectedSlot();
int32_t hudSelectedTeam();
int32_t hudSelectedRole();
void hudBallPosition(float *x, float *y, float *z);
int32_t hudBallState();
// The depth of the panels drawn over the pitch: half-way between the
// renderer's near and far clip distances, or near + 2500 when that is
// closer.
float hudSpriteDepth();
int32_t hudSelectedActorId();
// A message used as a number format is outside input: the first "%d" (a
// width and a 0 flag allowed) takes the number, every other '%' is text.
void hudFormatNumber(char *out, uint32_t size, const char *format, int32_t n);
// An overlay's sprites and every element of its group (texts and quad
// groups) at one alpha, or shown or hidden together.
void hudOverlaySetAlpha(HudSpriteGroup *sprites, HudGroup *elements, uint8_t a);
void hudOverlaySetVisible(HudSpriteGroup *sprites, HudGroup *elements, int32_t b);
