// Small shared routines of the screen kit: a textured quad in one call, a
// quad showing a baked text aligned in a box, a rectangle blend, a waving
// strip of quads for animated banners, the position badges of player
// lists, and text fitting.  No state beyond the records callers pass.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiTexRef;
struct UiText;

// What a quad needs of a baked text: its size in pixels, its texture and its
// normalised texture rectangle (u0, v0, u1, v1).
struct UiBakedTextView {
    float width, height;
    UiTexRef *texture;
    float uv[4];
};

enum : int32_t {
    UI_WAVE_QUADS = 12,
    UI_WAVE_MAX_POINTS = 256,
    UI_BADGE_COUNT = 21,
    UI_BADGE_TEXTURE = 20001,
    UI_BADGE_W = 28,
    UI_BADGE_H = 15,
    UI_TEXT_FIT_STEPS = 8,       // most shorter alternatives followed
};

struct UiWaveStrip {
    UiGroup *group;
    UiQuad *quads[UI_WAVE_QUADS];
    float phase;                 // 0 to below 1
    float rect[4];
    float corners[4][3];         // u, v, spare: corner 0's u and v, corner 1's u, corner 2's v are used
};

void uiQuadSetup(UiQuad *quad, const float origin[2], const float rect[4], const int16_t texRect[4],
                 UiTexRef *texture);
UiQuad *uiGroupAddTexturedQuad(float x, float y, const float rect[4], const int16_t texRect[4], UiGroup *group,
                               UiTexRef *texture);
void uiQuadFromBakedText(UiQuad *quad, const float box[4], const UiBakedTextView *baked, int32_t alignH,
                         int32_t alignV);
// The placement alone: out = (x, y, w, h).
void uiBakedTextPlace(const float box[4], float tw, float th, int32_t alignH, int32_t alignV, float out[4]);
void uiQuadLerpRect(UiQuad *quad, const float from[4], const float to[4], float t);

void uiWaveStripCreate(UiWaveStrip *strip, UiGroup *group, UiTexRef *texture, const float corners[4][3],
                       const float rect[4]);
void uiWaveStripLayout(UiQuad *const *quads, int32_t count, const float rect[4], const float corners[4][3],
                       float phase, float frequency, float amplitude);
void uiWaveStripStep(UiWaveStrip *strip);
void uiWaveStripFree(UiWaveStrip *strip);

int32_t uiPositionBadgeQuad(UiQuad *quad, int32_t n);
int32_t uiPositionBadgeForSlot(UiQuad *quad, int32_t slot);
int32_t uiPositionBadgeOfSlot(int32_t slot);
// Badge of a position class; uiPositionBadgeOfPosition maps a position
// code to its class through the hook the game installs (class 0 without it).
int32_t uiPositionBadgeOfClass(int32_t positionClass);
int32_t uiPositionBadgeOfPosition(int32_t position);
void uiPositionBadgeSetClassFn(int (*classOf)(int));
int32_t uiPositionBadgeWidth();
int32_t uiPositionBadgeHeight();

void uiTextSetMsgFit(UiText *text, uint32_t msgId);
void uiTextCentreV(UiText *text);
int32_t uiTextFixOutlineScale(UiText *text);
int32_t uiTextAlignOrFit(UiText *text, int32_t align);
