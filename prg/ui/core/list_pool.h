// Intrusive doubly linked lists and the pool their headers come from.
//
// A listed record embeds a UiListNode (its link); the list itself is a
// three-word UiList header.  Headers are small and numerous (one per input
// slot alone makes 640), so they are cut from pool blocks of 62 cells
// instead of being allocated one by one; blocks that become empty go back
// to the heap in batches, every 32nd release.  Every operation accepts
// null and then does nothing and returns null.  Main thread only.
#pragma once

#include <cstdint>

struct UiList;

struct UiListNode {
    UiListNode *next;    // null at the tail
    UiListNode *prev;    // null at the head
    void *owner;         // the record that embeds the node; kept when unlinked
    UiList *list;        // null when on no list: a node is listed exactly when this is set
};

struct UiList {
    int32_t count;
    UiListNode *first;
    UiListNode *last;
};

enum : int32_t {
    UI_CELLS_PER_BLOCK = 62,
    UI_CELL_TRIM_PERIOD = 32,    // every 32nd release looks for empty blocks
};

struct UiCellBlock {
    UiList cells[UI_CELLS_PER_BLOCK];
    uint8_t used[8];             // bit j of byte i: cell i x 8 + j taken (bits 62, 63 unused)
    uint8_t freeCount;
    UiListNode node;             // owner = the block
};

struct UiCellPool {
    int32_t total;
    int32_t free;
    UiList blocks;               // newest first
};

// --- links and lists -------------------------------------------------------
UiListNode *uiListNodeInit(UiListNode *node, void *owner);
void uiListNodeLink(UiListNode *node, UiListNode *prev, UiListNode *next, UiList *list);
UiListNode *uiListNext(const UiListNode *node);
void *uiListNodeOwner(const UiListNode *node);
// Typed forms of the first three words of a list header.
int32_t uiRecGetWord0(const UiList *list);            // count, 0 for null
UiListNode *uiRecGetWord1(const UiList *list);        // first node
void uiRecSetWord1(UiList *list, UiListNode *first);
void uiRecSetWord2(UiList *list, UiListNode *last);
void uiListCountInc(UiList *list);
void uiListCountDec(UiList *list);
UiList *uiListRemove(UiListNode *node);
UiList *uiListInsertFirst(UiList *list, UiListNode *node);
UiList *uiListInsertAfter(UiListNode *a, UiListNode *b);
UiList *uiListInsertBefore(UiListNode *a, UiListNode *b);
UiList *uiListPushFront(UiList *list, UiListNode *node);
UiList *uiListPushBack(UiList *list, UiListNode *node);
// Calls fn(node) from the head, reading each successor before the call so
// fn may remove the node it is given; stops after the first non-zero result.
// Returns the number of calls.
int32_t uiListForEach(UiList *list, int32_t (*fn)(UiListNode *node));

// --- headers from the pool ---------------------------------------------------
UiList *uiListCreate();             // zero-filled, or null when no memory
void uiListFree(UiList *list);      // null allowed
void uiMemZero(void *address, uint32_t n);

// Pool steps (open for tests).
int32_t uiCellPoolGrow();           // 1 when a block was added
UiList *uiCellPoolTake();
UiList *uiCellBlockTake(UiCellBlock *block);
void uiCellFree(void *cell);
void uiCellPoolTrim();
const UiCellPool *uiCellPoolGet();
// Forgets every block without freeing it (the heap area they lived in was
// emptied as a whole).
void uiCellPoolForget();
