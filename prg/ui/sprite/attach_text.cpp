// Sprite text slots: texts that follow the text slots of a sprite's cells,
// showing the slot's own message or a string of the screen's.
#include <cstring>

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/text/font_table.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/txt_object.h"

namespace {

int32_t slotColourCount;
// Borrowed from the caller of uiTextSetSlotColors, so the table must outlive every attach that
// reads it.
const uint8_t (*slotColours)[4];

const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kBlack[4] = {0, 0, 0, 255};

const UiLaySlot *findSlot(const UiSprite *s, int32_t id)
{
    return static_cast<const UiLaySlot *>(uiSpriteFindSlot(s, UI_FIND_TEXT_SLOT, id));
}

// The font number of a slot: its index into the layout's font list.
int32_t slotFont(const UiSprite *s, const UiLaySlot *slot)
{
    const UiLayout *l = s ? s->layout : nullptr;
    // Font number 0 stands in when the layout has no font list or the slot's index is past its
    // end.
    if (!l || !l->fonts || !l->data || !l->data->fonts)
        return 0;
    return slot->font < l->data->fonts->count ? l->fonts[slot->font] : 0;
}

// The rectangle is relative to the cell: neither the cell's offset nor the parent's position is
// added.
void slotRect(const UiLaySlot *slot, float *out)
{
    const int16_t v[4] = {slot->x, slot->y, slot->w, slot->h};
    uiRectFromFixed16(out, v);
}

// Shared by message and plain string slots; entry is null for plain strings, which therefore have
// no shorter alternative. The text starts at the slot's cell-relative corner, and the first update
// moves it to its screen position.
UiSpriteAttach *attach(const UiLaySlot *slot, UiSprite *sprite, int32_t slotId, const char *s, const MsgBank *bank,
                       const MsgEntry *entry, MsgId id)
{
    UiSpriteAttach *a = uiSpriteAttachNew(sprite);
    if (!a)
        return nullptr;
    a->kind = UI_ATTACH_TEXT;
    a->id = slotId;
    a->place = slot;
    a->update = uiSpriteTextAttachUpdate;
    a->destroy = uiSpriteTextAttachFree;
    float r[4];
    slotRect(slot, r);
    UiTextPos pos = {r[0], r[1], 0.0f};
    int32_t font = slotFont(sprite, slot);
    // A colour index past the table is not an error: a plain text then gets no colour set, and an
    // outlined one gets a white body with a black outline.
    bool inTable = slotColours && slot->colour < slotColourCount;
    UiText *t;
    if (slot->outline == 0) {
        t = uiTextCreateManual(font, &pos, s);
        if (t && inTable)
            uiTextSetColor(t, slotColours[slot->colour]);
    } else {
        uint8_t colours[8];
        const uint8_t *body = inTable ? slotColours[slot->colour] : kWhite;
        // A black body would vanish in a black outline, so it gets a white one. Only red, green
        // and blue are tested, not alpha.
        bool black = body[0] == 0 && body[1] == 0 && body[2] == 0;
        std::memcpy(colours, body, 4);
        std::memcpy(colours + 4, inTable && black ? kWhite : kBlack, 4);
        t = uiTextCreateOutlinedManual(font, &pos, s, slot->outline, colours);
    }
    a->object = t;
    if (!t)
        return a;   // font not loaded: the attachment holds no text
    // A message wider than its slot shows its shorter alternative, when the
    // bank holds it; only the first alternative is tried.
    if (entry && entry->altId && uiTextGetWidth(t) > r[2]) {
        // The alternative's id is only the part within a group, so it is joined with the group of
        // the original message. If the bank lacks it, the long text stays.
        const char *alt = uiMsgBankGetText(bank, uiMsgId(uiMsgGroupOf(id), entry->altId));
        if (alt)
            uiTextSetString(t, alt);
    }
    uiTextSetBox(t, r[2], r[3]);
    // The flags pack three settings: bits 0 to 2 horizontal alignment, bit 3 fit to width, bits 4
    // and 5 vertical alignment. For example 0x2C gives horizontal 4, fit on, vertical 2.
    uiTextSetAlignH(t, uint8_t(slot->flags & 7));
    uiTextSetAlignV(t, uint8_t((slot->flags >> 4) & 3));
    if (slot->flags & 8)
        uiTextSetFitWidth(t);
    return a;
}

}  // namespace

UiSpriteAttach *uiSpriteAttachMsgText(UiSprite *sprite, const MsgBank *bank, int32_t slotId)
{
    if (!sprite || !bank)
        return nullptr;
    const UiLaySlot *slot = findSlot(sprite, slotId);
    if (!slot)
        return nullptr;
    MsgId id = MsgId(slot->msg);
    const MsgEntry *e = uiMsgFindEntry(bank, id);
    // A message missing from the bank gives no attachment at all, unlike a missing font, which
    // gives one without a text.
    if (!e)
        return nullptr;
    return attach(slot, sprite, slotId, e->text.get(), bank, e, id);
}

UiSpriteAttach *uiSpriteAttachText(UiSprite *sprite, int32_t slotId, const char *s)
{
    const UiLaySlot *slot = findSlot(sprite, slotId);
    return slot ? uiSpriteAttachStr(slot, sprite, slotId, s) : nullptr;
}

// The slot id is kept for rebinding after frame changes, so it must be the id of the slot passed
// in; otherwise the text would jump to another slot or be destroyed.
UiSpriteAttach *uiSpriteAttachStr(const UiLaySlot *slot, UiSprite *sprite, int32_t slotId, const char *s)
{
    if (!slot || !sprite)
        return nullptr;
    return attach(slot, sprite, slotId, s, nullptr, nullptr, 0);
}

// Places the text on every update without testing the dirty bits, so it is right even under a
// parent that never moves. Only position and depth follow a new cell's slot; string, font, colour,
// box and alignment stay as they were when attached.
void uiSpriteTextAttachUpdate(UiSpriteAttach *a, UiSprite *parent, UiLayTable<UiLayCell> *, UiLayCell *cell)
{
    UiText *t = static_cast<UiText *>(a->object);
    const UiLaySlot *slot = static_cast<const UiLaySlot *>(a->place);
    if (t && slot && cell) {
        // A slot at 40 in a cell at 8 under a parent at 100 gives 48 / 16 + 100 = 103.
        uiTextSetPos(t, float(int16_t(slot->x + cell->x)) / 16.0f + parent->x,
                     float(int16_t(slot->y + cell->y)) / 16.0f + parent->y);
        uiTextSetDepth(t, float(int16_t(slot->z + cell->z)) + parent->z);
        uiTextUpdateHook(t);
    }
    a->parentDirty = 0;
}

void uiSpriteTextAttachFree(UiSpriteAttach *a)
{
    if (!a)
        return;
    // The text is destroyed before the record that points to it is freed.
    uiTextDestroy(static_cast<UiText *>(a->object));
    uiSpriteAttachUnlink(a);
}

UiText *uiSpriteAttachGetText(const UiSpriteAttach *a)
{
    return a && a->kind == UI_ATTACH_TEXT ? static_cast<UiText *>(a->object) : nullptr;
}

// Returns null and leaves out untouched when the slot is not in the current cell.
float *uiSpriteGetSlotRect(const UiSprite *sprite, int32_t slotId, float *out)
{
    const UiLaySlot *slot = findSlot(sprite, slotId);
    if (!slot || !out)
        return nullptr;
    slotRect(slot, out);
    return out;
}

int32_t uiSpriteGetSlotTextId(const UiSprite *sprite, int32_t slotId)
{
    const UiLaySlot *slot = findSlot(sprite, slotId);
    return slot ? slot->msg : -1;
}

int32_t uiSpriteGetSlotFont(const UiSprite *sprite, int32_t slotId)
{
    const UiLaySlot *slot = findSlot(sprite, slotId);
    return slot ? slotFont(sprite, slot) : 0;
}

int32_t uiSpriteGetSlotAlign(const UiSprite *sprite, int32_t slotId)
{
    const UiLaySlot *slot = findSlot(sprite, slotId);
    return slot ? slot->flags & 7 : 4;
}

// Count and table are taken together or not at all, so a zero count or a null table switches slot
// colours off. The table is read while attaching, so set it before the texts are made.
void uiTextSetSlotColors(int32_t count, const uint8_t (*table)[4])
{
    bool both = count > 0 && table;
    slotColourCount = both ? count : 0;
    slotColours = both ? table : nullptr;
}
