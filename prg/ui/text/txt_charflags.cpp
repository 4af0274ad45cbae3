// Character-flag sets: per font (or all fonts, -1) a list of keys in
// ascending order with flag bits; bit 0 draws the character in its own
// colours (white with the text's alpha).
#include "prg/ui/text/txt_charflags.h"
#include "core/heap.h"

namespace {

struct CharFlagNode {
    CharFlagNode *prev, *next;
    uint32_t key;
    uint8_t flags;
};

struct CharFlagSet {
    CharFlagSet *prev, *next;
    CharFlagNode *first, *last;
    int32_t font;
};

CharFlagSet *setHead, *setTail;

CharFlagSet *findSet(int32_t font)
{
    for (CharFlagSet *s = setHead; s; s = s->next)
        if (s->font == font)
            return s;
    return nullptr;
}

CharFlagSet *newSet(int32_t font)
{
    CharFlagSet *s = static_cast<CharFlagSet *>(memCalloc(1, sizeof(CharFlagSet)));
    if (!s)
        return nullptr;
    s->font = font;
    s->prev = setTail;
    (setTail ? setTail->next : setHead) = s;
    setTail = s;
    return s;
}

void removeSet(CharFlagSet *s)
{
    (s->prev ? s->prev->next : setHead) = s->next;
    (s->next ? s->next->prev : setTail) = s->prev;
    memFree(s);
}

void removeNode(CharFlagSet *s, CharFlagNode *n)
{
    (n->prev ? n->prev->next : s->first) = n->next;
    (n->next ? n->next->prev : s->last) = n->prev;
    memFree(n);
}

// Inserts a node for key in key order after `from` (or from the start);
// returns it, or null when memory runs out.
CharFlagNode *insertNode(CharFlagSet *s, uint32_t key, uint8_t flags)
{
    CharFlagNode *after = s->last;
    while (after && after->key > key)
        after = after->prev;
    CharFlagNode *n = static_cast<CharFlagNode *>(memCalloc(1, sizeof(CharFlagNode)));
    if (!n)
        return nullptr;
    n->key = key;
    n->flags = flags;
    n->prev = after;
    n->next = after ? after->next : s->first;
    (n->prev ? n->prev->next : s->first) = n;
    (n->next ? n->next->prev : s->last) = n;
    return n;
}

CharFlagNode *findNode(const CharFlagSet *s, uint32_t key)
{
    if (!s || !s->first || key < s->first->key || key > s->last->key)
        return nullptr;
    for (CharFlagNode *n = s->first; n && n->key <= key; n = n->next)
        if (n->key == key)
            return n;
    return nullptr;
}

uint8_t flagsOf(const CharFlagSet *s, uint32_t key)
{
    const CharFlagNode *n = findNode(s, key);
    return n ? n->flags : 0;
}

}  // namespace

void uiCharFlagsSet(int32_t font, uint32_t firstKey, uint32_t lastKey, int32_t bit)
{
    if (bit < 0 || bit > 7 || firstKey > lastKey)
        return;
    CharFlagSet *s = findSet(font);
    if (!s && !(s = newSet(font)))
        return;
    uint8_t b = uint8_t(1u << bit);
    for (uint32_t k = firstKey;; k++) {
        if (CharFlagNode *n = findNode(s, k))
            n->flags |= b;
        else if (!insertNode(s, k, b))
            break;
        if (k == lastKey)
            break;
    }
    if (!s->first)
        removeSet(s);
}

void uiCharFlagsClear(int32_t font, uint32_t firstKey, uint32_t lastKey, int32_t bit)
{
    CharFlagSet *s = findSet(font);
    if (!s || bit < 0 || bit > 7)
        return;
    uint8_t b = uint8_t(1u << bit);
    for (CharFlagNode *n = s->first, *next; n; n = next) {
        next = n->next;
        if (n->key < firstKey || n->key > lastKey)
            continue;
        n->flags &= uint8_t(~b);
        if (!n->flags)
            removeNode(s, n);
    }
    if (!s->first)
        removeSet(s);
}

uint8_t uiCharFlagsGet(int32_t font, uint32_t key)
{
    uint8_t f = font != -1 ? flagsOf(findSet(font), key) : 0;
    return uint8_t(f | flagsOf(findSet(-1), key));
}

void uiCharFlagsReset(void)
{
    // The sets live in screen heap areas that are emptied as a whole; they
    // are forgotten, not freed.
    setHead = setTail = nullptr;
}

int32_t uiCharFlagsSetCount(void)
{
    int32_t n = 0;
    for (CharFlagSet *s = setHead; s; s = s->next)
        n++;
    return n;
}
