// Sprites: live instances of a layout.  A sprite shows one animation of its
// layout frame by frame at a position, depth, scale and rotation, in one
// colour mode, and draws the parts of the current frame's cell as textured
// triangle strips in one of the four draw queues.  Sprites are created
// hidden and stopped, and changed only through the setters.  Main thread only.
#pragma once

#include <cstdint>

#include "prg/ui/core/ui_xform.h"

struct UiLayout;
struct UiLayCell;
struct UiLayFrame;
struct UiLayAnim;
struct UiUpdateHook;
struct UiDrawEntry;
struct UiSpriteAttach;   // attachments: owned by the attachment code

enum : uint8_t {
    UI_SPRITE_DIRTY_GEOMETRY = 1,
    UI_SPRITE_DIRTY_UV = 2,
    UI_SPRITE_DIRTY_ALL = 255,
    UI_SPRITE_PLAYING = 2,
    UI_SPRITE_NO_SPRITE = 3,      // play state reported for a null sprite
};

struct UiSpritePartBuffer {
    void *block;                  // one zeroed block holding the arrays below
    UiScreenVertex *positions;
    float (*uvs)[2];
    uint8_t *vertexFlags;
    int16_t vertexCount;
    uint8_t hidden;               // culled this frame
};

struct UiSprite {
    UiSprite *listPrev, *listNext;
    UiSprite *layoutPrev, *layoutNext;
    int32_t attachCount;
    UiSpriteAttach *attachFirst, *attachLast;
    UiLayCell *cell;
    UiLayFrame *frame;
    int32_t partBufferCount;
    UiSpritePartBuffer *partBuffers;
    UiLayout *layout;
    UiUpdateHook *hook;
    UiDrawEntry *drawEntry;
    float sortKey;
    float minDepth, maxDepth;
    int32_t animIndex;
    UiLayAnim *anim;
    int16_t timer;
    int16_t frameIndex;
    int32_t packetSize;
    uint8_t colour[4];            // device form 0-128
    float colourScale;
    float x, y, z, w;
    float scale[4];
    float rotation[3];
    float uvOffset[2];
    uint8_t visible;
    uint8_t layer;
    uint8_t dirty;
    uint8_t direction;            // 0 forward, 1 backward, else hold
    uint8_t playState;
    uint8_t colourMode;           // 0 part colours, 1 sprite colour, 2 part RGB with sprite alpha
};

// Device form of a 0-255 colour byte and back.
uint8_t uiColourToDevice(uint8_t c);
uint8_t uiColourFromDevice(uint8_t s);

UiSprite *uiSpriteCreate(UiLayout *layout);
UiSprite *uiSpriteCreateManual(UiLayout *layout);
UiSprite *uiSpriteCreateEx(UiLayout *layout, int32_t withHook);
void uiSpriteDestroy(UiSprite *sprite);
void uiSpriteSetAnim(UiSprite *sprite, int32_t anim);
void uiSpriteGoToFrame(UiSprite *sprite, int16_t frame);
void uiSpriteSetFrame(UiSprite *sprite, int32_t frame);
int16_t uiSpriteGetFrame(const UiSprite *sprite);
int32_t uiSpriteGetFrameCount(const UiSprite *sprite);
void uiSpriteSetPlayState(UiSprite *sprite, uint8_t state);
uint8_t uiSpriteGetPlayState(const UiSprite *sprite);
void uiSpriteSetDirection(UiSprite *sprite, uint8_t direction);
void uiSpriteSetVisible(UiSprite *sprite, uint8_t visible);
uint8_t uiSpriteGetVisible(const UiSprite *sprite);
void uiSpriteSetPos(UiSprite *sprite, const float pos[4]);
float *uiSpriteGetPos(const UiSprite *sprite, float out[4]);
void uiSpriteSetDepth(UiSprite *sprite, float z);
float uiSpriteGetDepth(const UiSprite *sprite);
float uiSpriteGetMinDepth(const UiSprite *sprite);
void uiSpriteSetScale(UiSprite *sprite, const float scale[4]);
void uiSpriteSetRotation(UiSprite *sprite, const float rotation[3]);
void uiSpriteSetLayer(UiSprite *sprite, uint8_t layer);
void uiSpriteSetColorMode(UiSprite *sprite, uint8_t mode);
uint8_t uiSpriteSetColor(UiSprite *sprite, const uint8_t rgba[4]);
uint8_t uiSpriteSetAlpha(UiSprite *sprite, uint8_t alpha);
float *uiSpriteGetBoxRect(const UiSprite *sprite, float out[4], uint16_t boxId);
float uiSpriteGetBoxDepth(const UiSprite *sprite, uint16_t boxId);
void uiSpriteUpdate(UiSprite *sprite, int32_t queue);
void uiSpriteUpdateHook(void *sprite);
void uiSpriteDraw(void *sprite);
void uiSpriteListAdd(UiSprite *sprite);
void uiSpriteListRemove(UiSprite *sprite);
void uiSpriteListClear();
UiSprite *uiSpriteListFirst();

// Steps of the operations above.
void uiSpriteFreeParts(UiSprite *sprite);
void uiSpriteAllocParts(UiSprite *sprite);
void uiSpriteCalcDrawBuffer(UiSprite *sprite);
void uiSpriteTransform(UiSprite *sprite);
void uiSpriteCullParts(UiSprite *sprite);
void uiSpriteDrawParts(UiSprite *sprite);
void uiSpriteNextFrame(UiSprite *sprite);
void uiSpritePrevFrame(UiSprite *sprite);
void uiSpriteTick(UiSprite *sprite);
int32_t uiPacketSize(int32_t a, int32_t b);
