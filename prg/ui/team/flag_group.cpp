// Flag groups: lists of bank images drawn as textured quads in draw queue 0.
// Each item keeps its bank image texture alive through the texture's use
// count; the per-frame sweep frees textures no item uses any more.
#include <cstring>

#include "prg/ui/team/flag_bank.h"
#include "prg/ui/core/ui_system.h"
#include "core/heap.h"

// Until the widget callbacks are installed: queue a visible group with
// items, draw nothing.
static void flagGroupUpdateDefault(void *object)
{
    UiFlagGroup *g = static_cast<UiFlagGroup *>(object);
    // A hidden or empty group returns before the flags are cleared, so its pending changes stay
    // marked until it is shown.
    if (!g->visible || !g->count)
        return;
    for (UiFlagItem *i = g->first; i; i = i->next)
        i->dirty = 0;
    g->dirty = 0;
    uiDrawEntryQueue(g->draw, 0, g->offset[2]);
}

static void flagGroupDrawDefault(void *) {}

// Shared by all groups, and never null, so the two forwarding functions below call them without a
// check.
static UiFlagGroupFn s_update = flagGroupUpdateDefault;
static UiFlagGroupFn s_draw = flagGroupDrawDefault;

void uiFlagGroupSetCallbacks(UiFlagGroupFn update, UiFlagGroupFn draw)
{
    s_update = update ? update : flagGroupUpdateDefault;
    s_draw = draw ? draw : flagGroupDrawDefault;
}

static void flagGroupUpdate(void *g)
{
    // Groups register this forwarder, not s_update itself, so callbacks installed later also reach
    // groups that already exist.
    s_update(g);
}

static void flagGroupDraw(void *g)
{
    s_draw(g);
}

// Makes an item that belongs to no list yet; uiFlagGroupAdd links it. A texture already made for
// the same bank, id and row is shared, and only a missing one is built.
UiFlagItem *uiFlagItemNew(int32_t bank, int32_t id, int32_t row)
{
    UiFlagTex *t = uiFlagTexFind(bank, id, row);
    if (!t)
        t = uiFlagBankMakeTexture(bank, id, row);
    if (!t)
        return nullptr;
    UiFlagItem *item = static_cast<UiFlagItem *>(memCalloc(1, sizeof(UiFlagItem)));
    if (!item)
        return nullptr;   // the texture goes with the next sweep
    // The use is counted only once the item exists, so the failure returns above have no count to
    // undo.
    uiFlagTexUse(t);
    item->bank = bank;
    item->id = id;
    item->row = row;
    item->tex = t;
    // The corners are copied, so changing an item's corners leaves other items on the same texture
    // alone.
    const int16_t(*c)[2] = uiFlagTexCorners(t);
    for (int32_t k = 0; k < 4; k++) {
        item->corners[k][0] = c[k][0];
        item->corners[k][1] = c[k][1];
    }
    item->colour = 0xffffffffu;
    // White on the half scale, the same value uiFlagItemSetColor works out for 0xffffffff.
    item->colourHalf = 0x80808080u;
    item->scale[0] = item->scale[1] = item->scale[2] = 1.0f;
    item->visible = 1;
    item->dirty = 1;
    return item;
}

// Gives back the texture use and the memory but does not unlink. An item in a group must go
// through uiFlagGroupRemove or uiFlagGroupClear, or its neighbours keep pointers to freed memory.
void uiFlagItemFree(UiFlagItem *item)
{
    if (!item)
        return;
    uiFlagTexUnuse(item->tex);
    memFree(item);
}

UiFlagGroup *uiFlagGroupCreate()
{
    UiFlagGroup *g = static_cast<UiFlagGroup *>(memCalloc(1, sizeof(UiFlagGroup)));
    if (!g)
        return nullptr;
    g->visible = 1;
    g->draw = uiDrawEntryNew();
    // The hook is tried only when the draw entry exists, so the single test of g->hook below
    // catches either failure.
    g->hook = g->draw ? uiUpdateHookAdd(g, flagGroupUpdate) : nullptr;
    if (!g->hook) {
        memFree(g->draw);
        memFree(g);
        return nullptr;
    }
    uiDrawEntrySet(g->draw, g, flagGroupDraw);
    return g;
}

void uiFlagGroupClear(UiFlagGroup *g)
{
    if (!g)
        return;
    UiFlagItem *i = g->first;
    while (i) {
        // Read before the item is freed, since its next pointer is gone afterwards.
        UiFlagItem *next = i->next;
        uiFlagItemFree(i);
        i = next;
    }
    g->first = g->last = nullptr;
    g->count = 0;
}

void uiFlagGroupDestroy(UiFlagGroup *g)
{
    if (!g)
        return;
    uiFlagGroupClear(g);
    // The entry leaves the draw queue before its memory is freed, and the hook, which carries g,
    // is removed before g itself goes.
    uiDrawEntryUnqueue(g->draw);
    memFree(g->draw);
    uiUpdateHookRemove(g->hook);
    memFree(g);
}

UiFlagItem *uiFlagGroupAdd(UiFlagGroup *g, int32_t bank, int32_t id, int32_t row)
{
    if (!g)
        return nullptr;
    UiFlagItem *item = uiFlagItemNew(bank, id, row);
    if (!item)
        return nullptr;
    // Appends at the tail, so the list keeps the order of adding. The item's next is already null
    // from memCalloc.
    item->prev = g->last;
    if (g->last)
        g->last->next = item;
    else
        g->first = item;
    g->last = item;
    g->count++;
    g->dirty = 1;
    return item;
}

// Returns the following item so that a loop can remove while it walks the list; null means the end
// or a null argument. The item must belong to g, because g's ends and count are changed without a
// check.
UiFlagItem *uiFlagGroupRemove(UiFlagGroup *g, UiFlagItem *item)
{
    if (!g || !item)
        return nullptr;
    UiFlagItem *next = item->next;
    if (item->prev)
        item->prev->next = item->next;
    else
        g->first = item->next;
    if (item->next)
        item->next->prev = item->prev;
    else
        g->last = item->prev;
    g->count--;
    uiFlagItemFree(item);
    return next;
}

void uiFlagGroupSetVisible(UiFlagGroup *g, int32_t value)
{
    if (g)
        g->visible = (uint8_t)value;
}

void uiFlagGroupSetOffset(UiFlagGroup *g, const float offset[4])
{
    // Setting the same offset again leaves the group clean. The comparison is by bytes, so 0.0 and
    // -0.0 count as different.
    if (!g || !offset || !memcmp(g->offset, offset, sizeof g->offset))
        return;
    memcpy(g->offset, offset, sizeof g->offset);
    g->dirty = 1;
}

void uiFlagItemSetVisible(UiFlagItem *item, int32_t value)
{
    if (item)
        item->visible = (uint8_t)value;
}

void uiFlagItemSetPos(UiFlagItem *item, const float pos[4])
{
    if (!item || !pos)
        return;
    memcpy(item->pos, pos, sizeof item->pos);
    // Unlike the group offset, a position is not compared with the old one; every call marks the
    // item.
    item->dirty = 1;
}

void uiFlagItemSetScale(UiFlagItem *item, const float scale[4])
{
    if (!item || !scale)
        return;
    memcpy(item->scale, scale, sizeof item->scale);
    item->dirty = 1;
}

void uiFlagItemSetColor(UiFlagItem *item, uint32_t rgba)
{
    if (!item)
        return;
    item->colour = rgba;
    uint32_t half = 0;
    for (int32_t sh = 0; sh < 32; sh += 8) {
        uint32_t v = (rgba >> sh) & 0xff;
        // Each byte is halved on its own, with 255 going to exactly 128: 0xff804020 becomes
        // 0x80402010.
        half |= (v == 255 ? 128 : v >> 1) << sh;
    }
    item->colourHalf = half;
}
