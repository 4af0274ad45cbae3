// Sprite attachments: the list, rebinding after frame changes, and child
// sprites in boxes.
#include "prg/ui/sprite/attach_sprite.h"

#include "prg/ui/sprite/spr_sprite.h"
#include "core/heap.h"

namespace {

// Returns a pointer into the cell itself, which is valid only while that cell is the current one.
// Slot and box ids are compared as 16 bits, so 65541 finds id 5, and the first match wins when ids
// repeat.
const void *findIn(const UiLayCell *c, int32_t kind, int32_t id)
{
    if (!c)
        return nullptr;
    switch (kind) {
    case UI_FIND_PART:
        return id >= 0 && id < c->partCount ? c->parts[uint32_t(id)].get() : nullptr;
    case UI_FIND_TEXT_SLOT:
        for (uint32_t i = 0; i < c->slotCount; i++)
            if (c->slots[i].id == uint16_t(id))
                return &c->slots[i];
        return nullptr;
    case UI_FIND_BOX:
        for (uint32_t i = 0; i < c->boxCount; i++)
            if (c->boxes[i].id == uint16_t(id))
                return &c->boxes[i];
        return nullptr;
    default:
        return nullptr;
    }
}

}  // namespace

// Appends a zeroed record, so attachments run in the order they were made. The caller must fill in
// kind, id, place, object and the two callbacks; a null callback is allowed and is skipped.
UiSpriteAttach *uiSpriteAttachNew(UiSprite *sprite)
{
    if (!sprite)
        return nullptr;
    UiSpriteAttach *a = static_cast<UiSpriteAttach *>(memCalloc(1, sizeof(UiSpriteAttach)));
    if (!a)
        return nullptr;
    a->parent = sprite;
    a->prev = sprite->attachLast;
    (sprite->attachLast ? sprite->attachLast->next : sprite->attachFirst) = a;
    sprite->attachLast = a;
    sprite->attachCount++;
    return a;
}

// Frees the record but not the object it holds. The destroy callbacks release the object first and
// end with this call, after which the pointer is dead.
void uiSpriteAttachUnlink(UiSpriteAttach *a)
{
    if (!a)
        return;
    UiSprite *s = a->parent;
    if (s) {
        (a->prev ? a->prev->next : s->attachFirst) = a->next;
        (a->next ? a->next->prev : s->attachLast) = a->prev;
        s->attachCount--;
    }
    memFree(a);
}

void uiSpriteDetachAll(UiSprite *sprite)
{
    if (!sprite)
        return;
    for (UiSpriteAttach *a = sprite->attachFirst, *next; a; a = next) {
        // Read before the callback, because destroying the attachment frees the record that holds
        // the link.
        next = a->next;
        if (a->destroy)
            a->destroy(a);
        else
            uiSpriteAttachUnlink(a);
    }
    sprite->attachFirst = sprite->attachLast = nullptr;
    sprite->attachCount = 0;
}

const void *uiSpriteFindSlot(const UiSprite *sprite, int32_t kind, int32_t id)
{
    return sprite ? findIn(sprite->cell, kind, id) : nullptr;
}

// Must run after sprite->cell has changed, since it looks up each id in the current cell. It only
// renews the place pointers; moving the objects is left to the next update. An attachment dropped
// here does not come back when a later cell has the place again.
void uiSpriteRebindAttachments(UiSprite *sprite)
{
    if (!sprite)
        return;
    for (UiSpriteAttach *a = sprite->attachFirst, *next; a; a = next) {
        next = a->next;
        int32_t find = a->kind == UI_ATTACH_TEXT ? UI_FIND_TEXT_SLOT : UI_FIND_BOX;
        a->place = uiSpriteFindSlot(sprite, find, a->id);
        if (a->place)
            continue;
        if (a->destroy)
            a->destroy(a);
        else
            uiSpriteAttachUnlink(a);
    }
}

void uiSpriteRunAttachments(UiSprite *sprite, uint8_t dirty)
{
    if (!sprite || !sprite->layout)
        return;
    for (UiSpriteAttach *a = sprite->attachFirst, *next; a; a = next) {
        next = a->next;   // an update may destroy its attachment
        // Each attachment gets its own copy of the dirty byte, so one that clears its bits does
        // not hide the change from the next.
        a->parentDirty = dirty;
        if (a->update)
            a->update(a, sprite, sprite->layout->cells, sprite->cell);
    }
}

// --- child sprites -----------------------------------------------------------------

UiSpriteAttach *uiSpriteAttachSprite(UiSprite *sprite, UiLayout *layout, int32_t boxId)
{
    if (!sprite || !layout)
        return nullptr;
    // The box is checked before the child is created, so a wrong id leaves nothing to release.
    // Once the child exists, a failed record allocation has to destroy it.
    const void *box = uiSpriteFindSlot(sprite, UI_FIND_BOX, boxId);
    if (!box)
        return nullptr;
    UiSprite *child = uiSpriteCreateManual(layout);
    if (!child)
        return nullptr;
    UiSpriteAttach *a = uiSpriteAttachNew(sprite);
    if (!a) {
        uiSpriteDestroy(child);
        return nullptr;
    }
    a->kind = UI_ATTACH_SPRITE;
    a->id = boxId;
    a->place = box;
    a->object = child;
    a->update = uiSpriteChildAttachUpdate;
    a->destroy = uiSpriteSpriteAttachFree;
    // Placed now: a parent that does not move would never place it.
    uiSpriteChildAttachPlace(sprite->cell, sprite, a);
    return a;
}

// x and y are in sixteenths of a pixel, z in whole units. A box at 160 in a cell at 32 under a
// parent at 100 gives 192 / 16 + 100 = 112. Sums wrap at 16 bits: 32000 + 1000 becomes -32536
// before the division.
void uiSpriteChildAttachPlace(const UiLayCell *cell, const UiSprite *parent, UiSpriteAttach *a)
{
    const UiLayBox *b = static_cast<const UiLayBox *>(a->place);
    if (!b || !cell)
        return;
    // The 16-bit sums come first, as the layout's own arithmetic does.
    float pos[4] = {float(int16_t(b->x + cell->x)) / 16.0f + parent->x,
                    float(int16_t(b->y + cell->y)) / 16.0f + parent->y,
                    float(int16_t(b->z + cell->z)) + parent->z, 0.0f};
    uiSpriteSetPos(static_cast<UiSprite *>(a->object), pos);
}

void uiSpriteChildAttachUpdate(UiSpriteAttach *a, UiSprite *parent, UiLayTable<UiLayCell> *, UiLayCell *cell)
{
    // Placing comes before the child's own update, so the child works with its new position in the
    // same pass.
    if (a->parentDirty & UI_SPRITE_DIRTY_GEOMETRY) {
        uiSpriteChildAttachPlace(cell, parent, a);
        a->parentDirty &= uint8_t(~UI_SPRITE_DIRTY_GEOMETRY);
    }
    uiSpriteUpdateHook(a->object);
    a->parentDirty = 0;
}

void uiSpriteSpriteAttachFree(UiSpriteAttach *a)
{
    if (!a)
        return;
    // The child goes first, because unlinking frees the record that holds its pointer.
    uiSpriteDestroy(static_cast<UiSprite *>(a->object));
    uiSpriteAttachUnlink(a);
}

// Bits can only be added here. Set UI_ATTACH_KEEP_QUAD_SIZES before adding quads to a group, as
// uiSpriteGroupAddQuad already sizes each new quad to the box.
void uiSpriteAttachSetFlags(UiSpriteAttach *a, uint8_t bits)
{
    if (a)
        a->flags |= bits;
}

int32_t uiSpriteAttachGetKind(const UiSpriteAttach *a)
{
    return a ? a->kind : UI_ATTACH_NONE;
}

// Only x and y are in sixteenths; the other two values are whole. {24, -8, 3, 0} becomes 1.5,
// -0.5, 3, 0.
void uiFixed16ToFloats(float *out, const int16_t *v)
{
    out[0] = float(v[0]) / 16.0f;
    out[1] = float(v[1]) / 16.0f;
    out[2] = float(v[2]);
    out[3] = float(v[3]);
}

// Here all four values are in sixteenths: {0, 16, 320, 40} becomes 0, 1, 20, 2.5.
void uiRectFromFixed16(float *out, const int16_t *v)
{
    for (int i = 0; i < 4; i++)
        out[i] = float(v[i]) / 16.0f;
}
