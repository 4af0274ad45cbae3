// Convenience layer over sprites and texts: one-line combinations of the
// sprite, layout and text operations that front-end, network and career
// screens use (create a sprite in a given animation and state, place one
// sprite at another's box, set the text of a sprite's text slot), and a
// small family that works on attachments of any kind.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiLayout;
struct UiSprite;
struct UiSpriteAttach;

void uiwFontLoad(int32_t n);
void uiwMsgLoadLang(uint32_t n);
void uiwMsgUnloadLang(uint32_t n);
int32_t uiwLayoutLoad(uint32_t id);
void uiwLayoutUnload(uint32_t id);
UiLayout *uiwLayoutFind(uint32_t id);
void *uiwCalloc(void **out, uint32_t count, uint32_t size);

UiSprite *uiwSpriteNew(UiLayout *layout, int32_t anim, int32_t frame, uint8_t playState, uint8_t direction,
                       uint8_t visible);
UiSprite *uiwSpriteNewShown(UiLayout *layout, int32_t anim, uint8_t playState, uint8_t direction, uint8_t visible);
UiSprite *uiwSpriteFree(UiSprite *sprite);
void uiwSpriteColorMode(UiSprite *sprite, uint8_t mode);
void uiwSpriteColor(UiSprite *sprite, const uint8_t rgba[4]);
struct UiwPos {
    float x, y, z, w;
};
void uiwSpriteSetPos(UiSprite *sprite, UiwPos pos);
void uiwSpriteGetPos(const UiSprite *sprite, float out[4]);
float *uiwBoxRect(const UiSprite *sprite, float out[4], uint16_t box);
void uiwBoxPoint(const UiSprite *sprite, uint16_t box, float out[3]);
void uiwPlaceAtBox(const UiSprite *a, uint16_t box, UiSprite *b);
void uiwPlaceAtBoxKeepZ(const UiSprite *a, uint16_t box, UiSprite *b);
int32_t uiwLastFrameIndex(const UiSprite *sprite);
int32_t uiwGetFrame(const UiSprite *sprite);
void uiwSetFrame(UiSprite *sprite, int32_t frame);
void uiwGoToLastFrame(UiSprite *sprite);
uint8_t uiwGetPlayState(const UiSprite *sprite);
void uiwSetPlayState(UiSprite *sprite, uint8_t state);
void uiwSetDirection(UiSprite *sprite, uint8_t direction);
void uiwShow(UiSprite *sprite, uint8_t visible);

UiSpriteAttach *uiwAttachMsgText(UiSprite *sprite, int32_t slotId);
UiSpriteAttach *uiwTextSet(UiSpriteAttach *a, const char *s);
int32_t uiwTextSetMsgFit(UiSpriteAttach *a, uint32_t msgId);
void uiwTextColor(UiSpriteAttach *a, uint32_t rgba);
uint32_t uiwColorValue(int32_t n);
float *uiwTextRect(UiSpriteAttach *a, float out[4]);
void uiwTextSetBox(UiSpriteAttach *a, float width, float height);
void uiwTextShow(UiSpriteAttach *a, uint8_t visible);
UiSpriteAttach *uiwTextDetach(UiSpriteAttach *a);
void uiwTextAlignH(UiSpriteAttach *a, uint8_t align);
void uiwTextAlignReset(UiSpriteAttach *a, uint8_t align);

int32_t uiAttachSetColor(UiSpriteAttach *a, const uint8_t rgba[4]);
int32_t uiAttachSetOutline(UiSpriteAttach *a, int32_t style, const uint8_t *colours);
int32_t uiAttachSetString(UiSpriteAttach *a, const char *s);
int32_t uiAttachSetLayer(UiSpriteAttach *a, uint8_t layer);
int32_t uiAttachShow(UiSpriteAttach *a, uint8_t visible);
int32_t uiSpriteShowIfChanged(UiSprite *sprite, uint8_t visible);
int32_t uiGroupShowIfChanged(UiGroup *group, uint8_t visible);
