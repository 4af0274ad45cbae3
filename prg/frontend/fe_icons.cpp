// The 16 icon slots of the current front-end screen: cursor arrows and
// markers from the shared icon layout.  Icons stay at depth 1500 or more so
// they sit in front of the screen's panels.
#include "prg/frontend/fe_services.h"

#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"

// Keeps a screen's icons in numbered slots, so that callers name an icon by slot and hold no
// sprite pointer. New icons go in through store, which frees the slot's old icon and lifts the new
// one to the minimum depth. The other calls look the slot up with icon and leave an empty or
// out-of-range slot alone. A sprite belongs to its slot until feIconSlotFree destroys it.
UiSprite *g_feIcons[FE_ICON_SLOTS];

namespace {

constexpr float kArrowGapLeft = 3.0f;
constexpr float kArrowGapRight = 15.0f;

UiSprite *icon(int32_t slot) { return slot >= 0 && slot < FE_ICON_SLOTS ? g_feIcons[slot] : nullptr; }

void keepInFront(UiSprite *s)
{
    if (s && uiSpriteGetDepth(s) < float(FE_ICON_DEPTH_MIN))
        uiSpriteSetDepth(s, float(FE_ICON_DEPTH_MIN));
}

void moveTo(UiSprite *s, float x, float y)
{
    // The setter takes all four values, so the current ones are read first and the last two go
    // back unchanged.
    float pos[4];
    uiSpriteGetPos(s, pos);
    pos[0] = x;
    pos[1] = y;
    uiSpriteSetPos(s, pos);
}

// Puts a new icon into a slot; an icon already there is freed first.
void store(int32_t slot, UiSprite *s)
{
    // Freeing has to come before the slot is overwritten, or the old sprite's only pointer here
    // would be lost.
    feIconSlotFree(slot);
    keepInFront(s);
    g_feIcons[slot] = s;
}

}  // namespace

void feIconSlotCreate(int32_t slot, int32_t kind)
{
    if (slot < 0 || slot >= FE_ICON_SLOTS)
        return;
    UiSprite *s = uiIconCreate(kind);
    // The icon starts hidden, so it does not appear before a place call or feIconSlotShow turns it
    // on.
    uiSpriteSetVisible(s, 0);
    store(slot, s);
}

void feIconSlotCreateAtBox(int32_t slot, int32_t kind, const UiSprite *sprite, int32_t box)
{
    if (slot < 0 || slot >= FE_ICON_SLOTS)
        return;
    store(slot, uiIconCreateAtBox(kind, sprite, uint16_t(box)));
}

void feIconSlotShow(int32_t slot, int32_t on)
{
    if (UiSprite *s = icon(slot))
        uiSpriteSetVisible(s, on ? 1 : 0);
}

int32_t feIconSlotVisible(int32_t slot)
{
    UiSprite *s = icon(slot);
    return s && uiSpriteGetVisible(s) ? 1 : 0;
}

void feIconSlotStop(int32_t slot)
{
    if (UiSprite *s = icon(slot)) {
        uiSpriteGoToFrame(s, 0);
        uiSpriteSetPlayState(s, 0);
    }
}

void feIconSlotPlay(int32_t slot)
{
    if (UiSprite *s = icon(slot))
        uiSpriteSetPlayState(s, UI_SPRITE_PLAYING);
}

void feIconSlotCopyFrame(int32_t slot, int32_t from)
{
    UiSprite *s = icon(slot), *f = icon(from);
    if (s && f)
        uiSpriteGoToFrame(s, uiSpriteGetFrame(f));
}

void feIconSlotPlace(int32_t slot, float x, float y)
{
    if (UiSprite *s = icon(slot)) {
        moveTo(s, x, y);
        uiSpriteSetVisible(s, 1);
    }
}

void feIconSlotPlaceAtBox(int32_t slot, const UiSprite *sprite, int32_t box)
{
    float r[4];
    UiSprite *s = icon(slot);
    // When the box has no rectangle, the icon keeps its old position and visibility.
    if (!s || !sprite || !uiSpriteGetBoxRect(sprite, r, uint16_t(box)))
        return;
    moveTo(s, r[0], r[1]);
    uiSpriteSetVisible(s, 1);
}

void feIconSlotFree(int32_t slot)
{
    if (UiSprite *s = icon(slot)) {
        uiSpriteDestroy(s);
        // With the pointer cleared, a second free does nothing and icon reports the slot as empty.
        g_feIcons[slot] = nullptr;
    }
}

void feIconSlotsFree()
{
    for (int32_t i = 0; i < FE_ICON_SLOTS; i++)
        feIconSlotFree(i);
}

void feIconSlotsAroundText(int32_t i, int32_t j, const UiSprite *sprite, int32_t box, UiSpriteAttach *text,
                           float extra)
{
    float r[4];
    feIconSlotShow(0, 1);
    feIconSlotShow(1, 1);
    if (!sprite || !uiSpriteGetBoxRect(sprite, r, uint16_t(box)))
        return;
    UiText *t = text ? uiSpriteAttachGetText(text) : nullptr;
    // Without a text the width is 0. With a box starting at x 100, a width of 80 and an extra of
    // 5, icon i goes to 97 and icon j to 200.
    float width = t ? uiTextGetWidth(t) : 0.0f;
    if (UiSprite *s = icon(i))
        moveTo(s, r[0] - kArrowGapLeft, r[1]);
    if (UiSprite *s = icon(j))
        moveTo(s, r[0] + width + extra + kArrowGapRight, r[1]);
}
