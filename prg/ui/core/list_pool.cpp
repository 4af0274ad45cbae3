// Intrusive lists and the list-header pool.
#include "prg/ui/core/list_pool.h"

#include <cstring>

#include "core/heap.h"

// Keeps doubly linked lists whose nodes live inside the caller's records, and supplies list
// headers from blocks tracked by s_pool. The insert calls first detach the node from whatever list
// holds it, so a node is on one list at most. uiListCreate takes a free cell and adds a block when
// none is left; uiListFree gives the cell back and now and then triggers a trim. The pool chains
// its own blocks with the same list code, using the header embedded in s_pool, so growing needs no
// cell from itself.
static UiCellPool s_pool;
static uint32_t s_freeCalls;   // releases so far; every 32nd one trims

// ---------------------------------------------------------------------------
// Links and lists

UiListNode *uiListNodeInit(UiListNode *node, void *owner)
{
    // Overwrites the links without detaching, so call it only on a node that is on no list.
    if (!node)
        return nullptr;
    node->next = node->prev = nullptr;
    node->list = nullptr;
    node->owner = owner;
    return node;
}

// Writes the node's own fields only; the neighbours, the list ends and the count are left to the
// caller.
void uiListNodeLink(UiListNode *node, UiListNode *prev, UiListNode *next, UiList *list)
{
    if (!node)
        return;
    node->prev = prev;
    node->next = next;
    node->list = list;
}

UiListNode *uiListNext(const UiListNode *node)
{
    return node && node->list ? node->next : nullptr;
}

void *uiListNodeOwner(const UiListNode *node) { return node ? node->owner : nullptr; }
int32_t uiRecGetWord0(const UiList *list) { return list ? list->count : 0; }
UiListNode *uiRecGetWord1(const UiList *list) { return list ? list->first : nullptr; }

void uiRecSetWord1(UiList *list, UiListNode *first)
{
    if (list)
        list->first = first;
}

void uiRecSetWord2(UiList *list, UiListNode *last)
{
    if (list)
        list->last = last;
}

void uiListCountInc(UiList *list)
{
    if (list)
        list->count++;
}

void uiListCountDec(UiList *list)
{
    if (list)
        list->count--;
}

// Returns the list the node left, or null if it was on none. The insert calls can therefore run it
// on a node in either state.
UiList *uiListRemove(UiListNode *node)
{
    if (!node || !node->list)
        return nullptr;
    UiList *list = node->list;
    if (node->next)
        node->next->prev = node->prev;
    else
        list->last = node->prev;
    if (node->prev)
        node->prev->next = node->next;
    else
        list->first = node->next;
    list->count--;
    node->next = node->prev = nullptr;
    node->list = nullptr;
    return list;
}

UiList *uiListInsertFirst(UiList *list, UiListNode *node)
{
    if (!list || !node)
        return nullptr;
    uiListRemove(node);
    // Accepts only an empty list. The count is read after the removal, so re-inserting a list's
    // sole node works; a refusal still leaves the node detached from its former list.
    if (list->count != 0)
        return nullptr;
    uiListNodeLink(node, nullptr, nullptr, list);
    list->first = list->last = node;
    list->count = 1;
    return list;
}

UiList *uiListInsertAfter(UiListNode *a, UiListNode *b)
{
    // With a equal to b, the removal below would take the anchor itself off its list.
    if (!a || !b || a == b)
        return nullptr;
    // Detach b before reading a's links: if b already follows a, a->next changes here, and the old
    // value would link b to itself.
    uiListRemove(b);
    UiList *list = a->list;
    if (!list)
        return nullptr;
    uiListNodeLink(b, a, a->next, list);
    if (a->next)
        a->next->prev = b;
    else
        list->last = b;
    a->next = b;
    list->count++;
    return list;
}

UiList *uiListInsertBefore(UiListNode *a, UiListNode *b)
{
    if (!a || !b || a == b)
        return nullptr;
    // Same order as in uiListInsertAfter: b may be a's current predecessor, so a->prev is valid
    // for linking only after this.
    uiListRemove(b);
    UiList *list = a->list;
    if (!list)
        return nullptr;
    uiListNodeLink(b, a->prev, a, list);
    if (a->prev)
        a->prev->next = b;
    else
        list->first = b;
    a->prev = b;
    list->count++;
    return list;
}

UiList *uiListPushFront(UiList *list, UiListNode *node)
{
    if (!list || !node)
        return nullptr;
    uiListRemove(node);   // a node already at the head of this list empties nothing wrongly
    if (list->count == 0)
        return uiListInsertFirst(list, node);
    return uiListInsertBefore(list->first, node);
}

UiList *uiListPushBack(UiList *list, UiListNode *node)
{
    if (!list || !node)
        return nullptr;
    uiListRemove(node);
    if (list->count == 0)
        return uiListInsertFirst(list, node);
    return uiListInsertAfter(list->last, node);
}

int32_t uiListForEach(UiList *list, int32_t (*fn)(UiListNode *node))
{
    if (!list || !fn)
        return 0;
    int32_t calls = 0;
    for (UiListNode *n = list->first; n;) {
        // If fn removes this saved successor instead of its own node, the walk still visits it and
        // then stops, because removal clears its next link. Freeing the successor inside fn is not
        // allowed.
        UiListNode *next = n->next;
        calls++;
        if (fn(n))
            break;
        n = next;
    }
    return calls;
}

void uiMemZero(void *address, uint32_t n)
{
    if (address)
        memset(address, 0, n);
}

// ---------------------------------------------------------------------------
// The header pool

const UiCellPool *uiCellPoolGet() { return &s_pool; }

void uiCellPoolForget()
{
    s_pool = UiCellPool{};
    s_freeCalls = 0;
}

int32_t uiCellPoolGrow()
{
    // The zero fill marks all cells as free in the used bitmap; only freeCount has to be set by
    // hand.
    UiCellBlock *b = static_cast<UiCellBlock *>(memCalloc(1, sizeof(UiCellBlock)));
    if (!b)
        return 0;
    uiListNodeInit(&b->node, b);
    b->freeCount = UI_CELLS_PER_BLOCK;
    uiListPushFront(&s_pool.blocks, &b->node);
    s_pool.total += UI_CELLS_PER_BLOCK;
    s_pool.free += UI_CELLS_PER_BLOCK;
    return 1;
}

UiList *uiCellBlockTake(UiCellBlock *b)
{
    if (!b || b->freeCount == 0)
        return nullptr;
    // Finds the lowest free cell, skipping full bytes. With used[0] = 0xFF and used[1] = 0x05, bit
    // 1 of byte 1 is free, so cell 9 is returned and used[1] becomes 0x07.
    for (int32_t i = 0; i < 8; i++) {
        if (b->used[i] == 0xFF)
            continue;
        for (int32_t j = 0; j < 8; j++) {
            int32_t index = i * 8 + j;
            if (b->used[i] & (1u << j))
                continue;
            if (index >= UI_CELLS_PER_BLOCK)
                return nullptr;   // the two spare bits of the last byte
            b->used[i] |= (uint8_t)(1u << j);
            b->freeCount--;
            uiMemZero(&b->cells[index], sizeof(UiList));
            s_pool.free--;
            return &b->cells[index];
        }
    }
    return nullptr;
}

UiList *uiCellPoolTake()
{
    // Full blocks return null and the walk moves on, so the most recently added block with room
    // supplies the cell.
    for (UiListNode *n = s_pool.blocks.first; n; n = n->next)
        if (UiList *cell = uiCellBlockTake(static_cast<UiCellBlock *>(n->owner)))
            return cell;
    return nullptr;
}

UiList *uiListCreate()
{
    if (s_pool.free <= 0 && !uiCellPoolGrow())
        return nullptr;
    UiList *cell = uiCellPoolTake();
    uiMemZero(cell, sizeof(UiList));
    return cell;
}

static void uiCellBlockRelease(UiCellBlock *b)
{
    // Valid only for a wholly free block, since all its cells are taken off both totals. The node
    // lies inside the block, so it must be unlinked before the memory goes.
    uiListRemove(&b->node);
    s_pool.total -= UI_CELLS_PER_BLOCK;
    s_pool.free -= UI_CELLS_PER_BLOCK;
    memFree(b);
}

void uiCellPoolTrim()
{
    for (UiListNode *n = s_pool.blocks.first; n;) {
        // Read before the release, which frees the memory holding n.
        UiListNode *next = n->next;
        UiCellBlock *b = static_cast<UiCellBlock *>(n->owner);
        if (b->freeCount >= UI_CELLS_PER_BLOCK)
            uiCellBlockRelease(b);
        n = next;
    }
}

void uiCellFree(void *cell)
{
    const uint8_t *p = static_cast<const uint8_t *>(cell);
    for (UiListNode *n = s_pool.blocks.first; p && n; n = n->next) {
        UiCellBlock *b = static_cast<UiCellBlock *>(n->owner);
        const uint8_t *start = reinterpret_cast<const uint8_t *>(b->cells);
        // The owning block is found by address range; a pointer that lies in no block changes no
        // cell.
        if (p < start || p >= start + sizeof b->cells)
            continue;
        // An offset of ten headers gives index 10, which is byte 1, mask 0x04.
        uint32_t index = (uint32_t)(p - start) / sizeof(UiList);
        uint8_t bit = (uint8_t)(1u << (index & 7));
        if (b->used[index >> 3] & bit) {   // a second release of one cell changes nothing
            b->used[index >> 3] &= (uint8_t)~bit;
            b->freeCount++;
            s_pool.free++;
        }
        break;
    }
    // Counts each call, including those that released nothing. It comes after the loop because the
    // trim may free the block just handled.
    if ((++s_freeCalls & (UI_CELL_TRIM_PERIOD - 1)) == 0)
        uiCellPoolTrim();
}

void uiListFree(UiList *list)
{
    // Only the header is returned. Nodes still on the list would keep pointing at a cell that may
    // be reused, so empty the list first.
    if (list)
        uiCellFree(list);
}
