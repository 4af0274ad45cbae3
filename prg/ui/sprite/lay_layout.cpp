// Layouts and layout packs: loading by file id, registration, lookups and
// texture binding.
#include "prg/ui/sprite/lay_layout.h"

#include <cstring>

#include "prg/ui/text/font_table.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "fs/datablock.h"
#include "core/heap.h"
#include "fs/loader.h"

// Both lists are doubly linked in registration order. A layout unpacked from a pack is on the
// layout list like any other and is also held by its pack's array.
static UiLayout *s_layFirst, *s_layLast;
static UiLayoutPack *s_packFirst, *s_packLast;

// A null table or an index at or past count gives null. Callers reject negative numbers themselves
// before the cast to unsigned.
template <typename T>
static T *uiLayItem(const UiLayTable<T> *t, uint32_t i)
{
    return t && i < t->count ? t->items[i].get() : nullptr;
}

// ---------------------------------------------------------------------------
// Lookups

UiLayout *uiLayoutFind(uint32_t id)
{
    for (UiLayout *l = s_layFirst; l; l = l->next)
        if (l->id == id)
            return l;
    return nullptr;
}

// Drops only the two ends: no layout is freed, and the links inside the records keep their old
// values.
void uiLayoutListClear()
{
    s_layFirst = s_layLast = nullptr;
}

UiLayAnim *uiLayoutGetAnim(const UiLayout *layout, int32_t n)
{
    if (!layout || n < 0)
        return nullptr;
    return uiLayItem(layout->data->anims.get(), (uint32_t)n);
}

int32_t uiLayoutGetAnimCount(const UiLayout *layout)
{
    if (!layout || !layout->data->anims)
        return 0;
    return (int32_t)layout->data->anims->count;
}

UiLayFrame *uiLayoutGetFrame(const UiLayout *layout, int32_t anim, int32_t frame)
{
    UiLayAnim *a = uiLayoutGetAnim(layout, anim);
    if (!a || frame < 0 || frame >= a->frameCount)
        return nullptr;
    return &a->frames[(uint32_t)frame];
}

UiLayCell *uiLayoutGetCell(const UiLayout *layout, int32_t n)
{
    if (!layout || n < 0)
        return nullptr;
    return uiLayItem(layout->cells, (uint32_t)n);
}

// Gives the pointer cached by the last uiLayoutBindTextures, null for a name that found no texture
// then. Code that must notice later changes takes the id from uiLayoutTextureId and looks it up
// again, as uiSpriteDrawParts does.
UiTexRef *uiLayoutGetTexture(const UiLayout *layout, int32_t index)
{
    if (!layout || !layout->textures || index < 0 || (uint32_t)index >= layout->textureCount)
        return nullptr;
    return layout->textures[index].texture;
}

uint32_t uiLayoutTextureId(const UiLayout *layout, int32_t index)
{
    if (!layout || !layout->textures || index < 0 || (uint32_t)index >= layout->textureCount)
        return 0;
    return layout->textures[index].id;
}

// ---------------------------------------------------------------------------
// Registration

int32_t uiLayoutBindTextures(UiLayout *layout)
{
    if (!layout)
        return 0;
    // Binding can be repeated on one layout, so the old array goes first and pointer and count are
    // reset together; each early return below then leaves a layout without textures instead of a
    // freed pointer.
    memFree(layout->textures);
    layout->textures = nullptr;
    layout->textureCount = 0;
    const UiLayTable<char> *names = layout->data->textures.get();
    if (!names || names->count == 0)
        return 0;
    layout->textures = static_cast<UiLayTexture *>(
        memCallocIn(memGetCurrentArea(), names->count, sizeof(UiLayTexture)));
    if (!layout->textures)
        return 0;
    layout->textureCount = names->count;
    for (uint32_t i = 0; i < names->count; i++) {
        // A name that gives id 0 is not looked up, but it keeps its slot, so a part's texIndex
        // still matches the position in the name table.
        uint32_t id = uiResNameToId(names->items[i].get());
        layout->textures[i] = {id, id ? uiTexFind(id) : nullptr};
    }
    return (int32_t)names->count;
}

void uiLayoutRebindAll()
{
    for (UiLayout *l = s_layFirst; l; l = l->next)
        uiLayoutBindTextures(l);
}

// Relocation rewrites the image in place, so it comes after the id test and uiLayoutCheck. On
// success the layout owns data and is at the end of the list; on failure nothing has been linked.
UiLayout *uiLayoutRegister(uint32_t id, void *data, uint32_t bytes, int32_t area, const char **why)
{
    const char *reason = nullptr;
    if (!data)
        reason = "no layout data";
    else if (uiLayoutFind(id))
        reason = "layout id registered already";
    else if ((reason = uiLayoutCheck(data, bytes)) == nullptr && !uiLayoutRelocate(data, bytes))
        reason = "layout records overlap";
    UiLayout *l = nullptr;
    if (!reason) {
        l = static_cast<UiLayout *>(memCallocIn(area, 1, sizeof(UiLayout)));
        if (!l)
            reason = "no memory for the layout record";
    }
    if (reason) {
        if (why)
            *why = reason;
        return nullptr;
    }
    l->id = id;
    l->data = static_cast<UiLayRoot *>(data);
    l->size = bytes;
    // The slots hold addresses by now, so they can be followed. uiLayoutBindTextures reads l->data
    // and must come after it is set.
    l->cells = l->data->cells.get();
    uiLayoutBindTextures(l);
    const UiLayTable<char> *fonts = l->data->fonts.get();
    if (fonts && fonts->count) {
        // If this array can't be allocated, fonts stays null, the loop is skipped and the layout
        // is registered all the same.
        l->fonts = static_cast<int32_t *>(memCallocIn(area, fonts->count, sizeof(int32_t)));
        for (uint32_t i = 0; l->fonts && i < fonts->count; i++)
            l->fonts[i] = uiFontIndexByName(fonts->items[i].get());
    }
    l->prev = s_layLast;
    if (s_layLast)
        s_layLast->next = l;
    else
        s_layFirst = l;
    s_layLast = l;
    return l;
}

void uiLayoutAddSprite(UiLayout *layout, UiSprite *sprite)
{
    if (!layout || !sprite)
        return;
    sprite->layoutPrev = layout->lastSprite;
    sprite->layoutNext = nullptr;
    if (layout->lastSprite)
        layout->lastSprite->layoutNext = sprite;
    else
        layout->firstSprite = sprite;
    layout->lastSprite = sprite;
    layout->spriteCount++;
}

// The sprite must be on this layout's list, since spriteCount drops whatever its links hold.
void uiLayoutRemoveSprite(UiLayout *layout, UiSprite *sprite)
{
    if (!layout || !sprite)
        return;
    if (sprite->layoutPrev)
        sprite->layoutPrev->layoutNext = sprite->layoutNext;
    else if (layout->firstSprite == sprite)
        layout->firstSprite = sprite->layoutNext;
    if (sprite->layoutNext)
        sprite->layoutNext->layoutPrev = sprite->layoutPrev;
    else if (layout->lastSprite == sprite)
        layout->lastSprite = sprite->layoutPrev;
    sprite->layoutPrev = sprite->layoutNext = nullptr;
    layout->spriteCount--;
}

void uiLayoutDestroySprites(UiLayout *layout)
{
    if (!layout)
        return;
    // The loop ends because uiSpriteDestroy calls uiLayoutRemoveSprite, which moves firstSprite on
    // to the next sprite.
    while (layout->firstSprite)
        uiSpriteDestroy(layout->firstSprite);
}

void uiLayoutFree(UiLayout *layout)
{
    if (!layout)
        return;
    // Sprites go first, because destroying one still reads and changes this layout record.
    uiLayoutDestroySprites(layout);
    // The list ends move only when they point at this layout, so freeing one that
    // uiLayoutListClear has forgotten leaves newer registrations alone.
    if (layout->prev)
        layout->prev->next = layout->next;
    else if (s_layFirst == layout)
        s_layFirst = layout->next;
    if (layout->next)
        layout->next->prev = layout->prev;
    else if (s_layLast == layout)
        s_layLast = layout->prev;
    memFree(layout->data);
    memFree(layout->textures);
    memFree(layout->fonts);
    memFree(layout);
}

void uiLayoutUnload(uint32_t id)
{
    UiLayout *l = uiLayoutFind(id);
    // A pack member stays, because its pack's array still points to it; uiLayoutPackFreeMembers
    // frees it with the pack.
    if (l && !l->inPack)
        uiLayoutFree(l);
}

// ---------------------------------------------------------------------------
// Loading

static int32_t uiCallerArea(const LoadCallbackRecord *rec)
{
    // The load functions pass areas[1] as callback data. Copying the bytes out assumes no
    // alignment of rec->data.
    int32_t area;
    memcpy(&area, rec->data, sizeof area);
    return area;
}

void uiLayoutLoadDone(LoadCallbackRecord *rec)
{
    uint8_t *data = rec->result.get();
    if (!uiLayoutRegister(rec->fileId, data, rec->resultSize, uiCallerArea(rec)))
        memFree(data);   // refused: the screen finds no layout and treats it as missing
}

// Returns 1 with the layout in *found when it is registered already. Otherwise *found is null, and
// the layout can be found only after uiLayoutLoadDone has registered it. The file goes to areas[0]
// and becomes the layout's image; the record and its font array go to areas[1].
int32_t uiLayoutLoad(uint32_t id, const int32_t areas[2], UiLayout **found)
{
    UiLayout *l = uiLayoutFind(id);
    if (found)
        *found = l;
    if (l)
        return 1;
    LoadOptions opt{};
    opt.fileArea = areas[0];
    opt.resultArea = areas[0];
    return fsLoadEx(id, uiLayoutLoadDone, &areas[1], sizeof areas[1], &opt);
}

int32_t uiLayoutLoadCur(uint32_t id, UiLayout **found)
{
    int32_t cur = memGetCurrentArea();
    int32_t areas[2] = {cur, cur};
    return uiLayoutLoad(id, areas, found);
}

// ---------------------------------------------------------------------------
// Packs

UiLayoutPack *uiLayoutPackFind(uint32_t id)
{
    for (UiLayoutPack *p = s_packFirst; p; p = p->next)
        if (p->id == id)
            return p;
    return nullptr;
}

static void uiLayoutPackFreeMembers(UiLayoutPack *pack)
{
    for (uint32_t i = 0; i < pack->count; i++)
        uiLayoutFree(pack->layouts[i]);
    memFree(pack->layouts);
    memFree(pack);
}

// Member i of a relocated pack (its table entries are addresses inside the
// pack, or 0): the member's block and the bytes from it to the pack's end.
static const uint8_t *uiPackMember(const RelocBlock *head, const uint8_t *base, uint32_t bytes, uint32_t i,
                                   uint32_t *memberBytes)
{
    uint32_t addr = head->table.get()[i];
    // The subtraction is unsigned, so one comparison catches addresses on both sides of the pack:
    // base 0x1000 and address 0x0ff0 give 0xfffffff0, far past the end of a 0x200-byte pack.
    uint32_t rel = addr - (uint32_t)reinterpret_cast<uintptr_t>(base);
    if (addr == 0 || rel >= bytes)
        return nullptr;
    *memberBytes = bytes - rel;
    return base + rel;
}

// Each member is located, checked, unpacked into a buffer of its own and registered as a layout. A
// non-null reason both stops the loop and selects the cleanup below, and the pack is linked only
// when all members succeeded.
UiLayoutPack *uiLayoutPackRegister(uint32_t id, void *data, uint32_t bytes, int32_t area, const char **why)
{
    const char *reason = nullptr;
    UiLayoutPack *pack = nullptr;
    RelocBlock *head = static_cast<RelocBlock *>(data);
    if (!data)
        reason = "no layout pack data";
    else if (uiLayoutPackFind(id))
        reason = "layout pack id registered already";
    else if (!fsBlockRelocate(data, bytes))
        reason = "layout pack table outside the pack";
    if (!reason) {
        pack = static_cast<UiLayoutPack *>(memCallocIn(area, 1, sizeof(UiLayoutPack)));
        // The extra slot keeps the request above zero bytes for an empty pack, since a null result
        // counts as out of memory.
        if (pack)
            pack->layouts = static_cast<UiLayout **>(memCallocIn(area, head->count + 1, sizeof(UiLayout *)));
        if (!pack || !pack->layouts)
            reason = "no memory for the layout pack";
    }
    for (uint32_t i = 0; !reason && i < head->count; i++) {
        uint32_t memberBytes = 0;
        const uint8_t *member = uiPackMember(head, static_cast<uint8_t *>(data), bytes, i, &memberBytes);
        if (!member || fsChunkCheck(member, memberBytes) != FS_CHUNK_OK ||
            reinterpret_cast<const DataChunkHeader *>(member)->cipher) {
            reason = "layout pack member block damaged";
            break;
        }
        uint32_t size = fsChunkResultSize(member);
        void *buf = memCallocIn(area, 1, size);
        if (!buf || !fsChunkUnpack(member, memberBytes, buf, size)) {
            memFree(buf);
            reason = "layout pack member stream damaged";
            break;
        }
        // Member 2 of pack 0x01001234 becomes layout 0x02001234. The top byte of the pack id is
        // lost, so two packs whose ids differ only there claim the same member ids, and the second
        // is refused while the first is loaded.
        uint32_t memberId = i << 24 | (id & 0xffffff);
        UiLayout *l = uiLayoutRegister(memberId, buf, size, area, &reason);
        if (!l) {
            memFree(buf);
            break;
        }
        // The layout owns buf from here on, and the mark keeps uiLayoutUnload from freeing it
        // behind the pack's back.
        l->inPack = 1;
        pack->layouts[pack->count++] = l;
    }
    // count covers just the members that did register, so freeing the members undoes a half-built
    // pack. The failed member's buffer was released inside the loop.
    if (reason) {
        if (pack && pack->layouts)
            uiLayoutPackFreeMembers(pack);
        else
            memFree(pack);
        if (why)
            *why = reason;
        return nullptr;
    }
    pack->id = id;
    pack->prev = s_packLast;
    if (s_packLast)
        s_packLast->next = pack;
    else
        s_packFirst = pack;
    s_packLast = pack;
    return pack;
}

void uiLayoutPackUnload(uint32_t id)
{
    UiLayoutPack *pack = uiLayoutPackFind(id);
    if (!pack)
        return;
    if (pack->prev)
        pack->prev->next = pack->next;
    else
        s_packFirst = pack->next;
    if (pack->next)
        pack->next->prev = pack->prev;
    else
        s_packLast = pack->prev;
    uiLayoutPackFreeMembers(pack);
}

void uiLayoutPackListClear()
{
    s_packFirst = s_packLast = nullptr;
}

void uiLayoutPackLoadDone(LoadCallbackRecord *rec)
{
    uint8_t *data = rec->result.get();
    uiLayoutPackRegister(rec->fileId, data, rec->resultSize, uiCallerArea(rec));
    // The file is freed whether or not registration worked: members were unpacked into buffers of
    // their own, and nothing kept points into it.
    memFree(data);
}

int32_t uiLayoutPackLoad(uint32_t id, const int32_t areas[2])
{
    if (uiLayoutPackFind(id))
        return 1;
    LoadOptions opt{};
    opt.fileArea = areas[0];
    opt.resultArea = areas[0];
    return fsLoadEx(id, uiLayoutPackLoadDone, &areas[1], sizeof areas[1], &opt);
}

int32_t uiLayoutPackLoadCur(uint32_t id)
{
    int32_t cur = memGetCurrentArea();
    int32_t areas[2] = {cur, cur};
    return uiLayoutPackLoad(id, areas);
}
