// Quad groups in sprite boxes: a manual group owned by an attachment, whose
// quads sit at the box's corner of the parent's current cell and, unless the
// attachment keeps their own sizes, fill the box.
#include "prg/ui/sprite/attach_sprite.h"

#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

UiGroup *groupOf(const UiSpriteAttach *a)
{
    return a ? static_cast<UiGroup *>(a->object) : nullptr;
}

// Box corner in screen pixels and the group's depth.  The 16-bit sums come
// first, as the layout's own arithmetic does.
void boxPlace(const UiLayBox *b, const UiLayCell *c, const UiSprite *parent, float p[2], float *depth)
{
    p[0] = float(int16_t(b->x + c->x)) / 16.0f + parent->x;
    p[1] = float(int16_t(b->y + c->y)) / 16.0f + parent->y;
    *depth = float(int16_t(b->z + c->z)) + parent->z;
}

void placeQuad(UiQuad *q, const UiLayBox *b, const float p[2], uint8_t flags)
{
    const float origin[4] = {p[0], p[1], 0.0f, 0.0f};
    uiQuadSetPos(q, origin);
    if (!(flags & UI_ATTACH_KEEP_QUAD_SIZES) && b->w + b->h != 0)
        uiQuadSetRect(q, 0.0f, 0.0f, float(b->w) / 16.0f, float(b->h) / 16.0f);
}

}  // namespace

UiSpriteAttach *uiSpriteAttachGroup(UiSprite *sprite, int32_t boxId)
{
    if (!sprite)
        return nullptr;
    const void *box = uiSpriteFindSlot(sprite, UI_FIND_BOX, boxId);
    if (!box)
        return nullptr;
    UiGroup *g = uiGroupCreateManual();
    if (!g)
        return nullptr;
    UiSpriteAttach *a = uiSpriteAttachNew(sprite);
    if (!a) {
        uiGroupDestroy(g);
        return nullptr;
    }
    a->kind = UI_ATTACH_GROUP;
    a->id = boxId;
    a->place = box;
    a->object = g;
    a->update = uiSpriteGroupAttachUpdate;
    a->destroy = uiSpriteGroupAttachFree;
    // The depth is set now: a parent that does not move would never place it.
    uiSpriteGroupAttachPlace(sprite->cell, sprite, a);
    return a;
}

UiQuad *uiSpriteGroupAddQuad(UiSpriteAttach *a)
{
    UiGroup *g = groupOf(a);
    UiQuad *q = uiGroupAddQuad(g);
    // A new quad starts at the box as well, so a parent that stays still
    // still shows it in place.
    const UiLayBox *b = static_cast<const UiLayBox *>(a ? a->place : nullptr);
    if (q && b && a->parent && a->parent->cell) {
        float p[2], depth;
        boxPlace(b, a->parent->cell, a->parent, p, &depth);
        placeQuad(q, b, p, a->flags);
    }
    return q;
}

UiQuad *uiSpriteGroupRemoveQuad(UiSpriteAttach *a, UiQuad *q)
{
    return uiGroupRemoveQuad(groupOf(a), q);
}

void uiSpriteGroupAttachFree(UiSpriteAttach *a)
{
    if (!a)
        return;
    uiGroupDestroy(groupOf(a));
    uiSpriteAttachUnlink(a);
}

void uiSpriteGroupAttachPlace(const UiLayCell *cell, const UiSprite *parent, UiSpriteAttach *a)
{
    const UiLayBox *b = static_cast<const UiLayBox *>(a ? a->place : nullptr);
    UiGroup *g = groupOf(a);
    if (!b || !cell || !parent || !g)
        return;
    float p[2], depth;
    boxPlace(b, cell, parent, p, &depth);
    const float offset[4] = {0.0f, 0.0f, depth, 0.0f};
    uiGroupSetOffset(g, offset);
    for (UiQuad *q = g->firstQuad; q; q = q->next)
        placeQuad(q, b, p, a->flags);
}

void uiSpriteGroupAttachUpdate(UiSpriteAttach *a, UiSprite *parent, UiLayTable<UiLayCell> *, UiLayCell *cell)
{
    UiGroup *g = groupOf(a);
    if (!g || uiGroupGetCount(g) == 0)
        return;
    if (a->parentDirty & UI_SPRITE_DIRTY_GEOMETRY) {
        uiSpriteGroupAttachPlace(cell, parent, a);
        a->parentDirty &= uint8_t(~UI_SPRITE_DIRTY_GEOMETRY);
    }
    uiGroupUpdateHook(g);
    a->parentDirty = 0;
}
