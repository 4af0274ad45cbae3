// Sprite attachments: objects that follow named places of a sprite's
// current cell.  A text follows a text slot (kind 0, attach_text.cpp), a
// quad group or a child sprite follows a box (kinds 1 and 2).  Whenever the
// parent moves or changes frame the attached object is placed again at the
// place of the same id in the new cell; a frame whose cell lacks that place
// destroys the attachment and its object.  Attached objects are updated from
// the parent's update and draw in their own queues.  Main thread only.
#pragma once

#include <cstdint>

#include "prg/ui/sprite/lay_layout.h"

struct UiSprite;
struct UiText;
struct UiQuad;
struct MsgBank;

enum : int32_t {
    UI_ATTACH_TEXT = 0,
    UI_ATTACH_GROUP = 1,
    UI_ATTACH_SPRITE = 2,
    UI_ATTACH_NONE = 3,          // kind reported for a null attachment
    // What uiSpriteFindSlot looks for.
    UI_FIND_PART = 0,
    UI_FIND_TEXT_SLOT = 1,
    UI_FIND_BOX = 2,
};

struct UiSpriteAttach;
typedef void (*UiAttachUpdateFn)(UiSpriteAttach *a, UiSprite *parent, UiLayTable<UiLayCell> *cells, UiLayCell *cell);
typedef void (*UiAttachDestroyFn)(UiSpriteAttach *a);

struct UiSpriteAttach {
    int32_t kind;
    int32_t id;                  // slot id (kind 0) or box id
    const void *place;           // the slot or box in the parent's current cell
    void *object;                // UiText, UiGroup or UiSprite it owns
    UiSprite *parent;
    UiAttachUpdateFn update;
    UiAttachDestroyFn destroy;
    UiSpriteAttach *prev, *next;
    uint8_t parentDirty;         // the parent's dirty byte; bit 0 = geometry changed
    uint8_t flags;               // bit 0 on a quad group keeps the quads' own sizes
};

UiSpriteAttach *uiSpriteAttachNew(UiSprite *sprite);
void uiSpriteAttachUnlink(UiSpriteAttach *a);
void uiSpriteDetachAll(UiSprite *sprite);
const void *uiSpriteFindSlot(const UiSprite *sprite, int32_t kind, int32_t id);
void uiSpriteRebindAttachments(UiSprite *sprite);
void uiSpriteRunAttachments(UiSprite *sprite, uint8_t dirty);

// Child sprites in boxes.
UiSpriteAttach *uiSpriteAttachSprite(UiSprite *sprite, UiLayout *layout, int32_t boxId);
void uiSpriteChildAttachPlace(const UiLayCell *cell, const UiSprite *parent, UiSpriteAttach *a);
void uiSpriteChildAttachUpdate(UiSpriteAttach *a, UiSprite *parent, UiLayTable<UiLayCell> *cells, UiLayCell *cell);
void uiSpriteSpriteAttachFree(UiSpriteAttach *a);

// Quad groups in boxes (attach_group.cpp).  Flags bit 0 keeps the quads'
// own sizes; otherwise every quad is made the size of the box.
enum : uint8_t { UI_ATTACH_KEEP_QUAD_SIZES = 1 };
UiSpriteAttach *uiSpriteAttachGroup(UiSprite *sprite, int32_t boxId);
UiQuad *uiSpriteGroupAddQuad(UiSpriteAttach *a);
UiQuad *uiSpriteGroupRemoveQuad(UiSpriteAttach *a, UiQuad *q);   // the following quad
void uiSpriteGroupAttachPlace(const UiLayCell *cell, const UiSprite *parent, UiSpriteAttach *a);
void uiSpriteGroupAttachUpdate(UiSpriteAttach *a, UiSprite *parent, UiLayTable<UiLayCell> *cells, UiLayCell *cell);
void uiSpriteGroupAttachFree(UiSpriteAttach *a);

void uiSpriteAttachSetFlags(UiSpriteAttach *a, uint8_t bits);
int32_t uiSpriteAttachGetKind(const UiSpriteAttach *a);
void uiFixed16ToFloats(float *out, const int16_t *v);
void uiRectFromFixed16(float *out, const int16_t *v);

// --- text slots (attach_text.cpp) ------------------------------------------------
UiSpriteAttach *uiSpriteAttachMsgText(UiSprite *sprite, const MsgBank *bank, int32_t slotId);
UiSpriteAttach *uiSpriteAttachText(UiSprite *sprite, int32_t slotId, const char *s);
UiSpriteAttach *uiSpriteAttachStr(const UiLaySlot *slot, UiSprite *sprite, int32_t slotId, const char *s);
void uiSpriteTextAttachUpdate(UiSpriteAttach *a, UiSprite *parent, UiLayTable<UiLayCell> *cells, UiLayCell *cell);
void uiSpriteTextAttachFree(UiSpriteAttach *a);
UiText *uiSpriteAttachGetText(const UiSpriteAttach *a);
float *uiSpriteGetSlotRect(const UiSprite *sprite, int32_t slotId, float *out);
int32_t uiSpriteGetSlotTextId(const UiSprite *sprite, int32_t slotId);
int32_t uiSpriteGetSlotFont(const UiSprite *sprite, int32_t slotId);
int32_t uiSpriteGetSlotAlign(const UiSprite *sprite, int32_t slotId);
// The colours slot colour indexes select (the 11 UI colours, RGBA 0-255).
void uiTextSetSlotColors(int32_t count, const uint8_t (*table)[4]);
