// Layout reader under fuzzing: the fuzzer's bytes are placed below 4 GB as
// loaded data is, checked and relocated; an accepted layout is then read
// the way sprites read it, every record and array to its last element, so
// AddressSanitizer sees any read the check let through.
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

#include "prg/ui/sprite/lay_layout.h"

static const size_t kArena = 1u << 20;
static volatile uint32_t g_sink;

static void readCell(const UiLayCell *c, uint32_t texCount, uint32_t fontCount)
{
    uint32_t sum = (uint32_t)c->x + (uint32_t)c->y;
    for (uint32_t i = 0; i < c->partCount; i++) {
        const UiLayPart *p = c->parts[i].get();
        if (p->texIndex >= texCount || p->vertexCount > UI_PART_MAX_VERTS)
            __builtin_trap();
        for (uint32_t v = 0; v < p->vertexCount; v++) {
            sum += (uint32_t)p->verts[v * 3] + (uint32_t)p->verts[v * 3 + 2] + p->uvs[v * 2 + 1];
            if (p->hasColours)
                sum += p->colours[v * 4 + 3];
        }
    }
    for (uint32_t i = 0; i < c->slotCount; i++) {
        if (c->slots[i].font >= fontCount)
            __builtin_trap();
        sum += (uint32_t)c->slots[i].msg;
    }
    for (uint32_t i = 0; i < c->boxCount; i++)
        sum += c->boxes[i].id + (uint32_t)c->boxes[i].h;
    g_sink = g_sink + sum;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static uint8_t *low = static_cast<uint8_t *>(
        mmap(nullptr, kArena, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0));
    if (low == MAP_FAILED || size > kArena - 64)
        return 0;
    // Everything around the image is poisoned, so a read outside it stops
    // the run as a heap overflow would.
    uint8_t *img = low + 64;
    ASAN_UNPOISON_MEMORY_REGION(low, kArena);
    std::memcpy(img, data, size);
    ASAN_POISON_MEMORY_REGION(low, 64);
    ASAN_POISON_MEMORY_REGION(img + size, kArena - 64 - size);
    uint32_t n = uint32_t(size);
    const char *why = uiLayoutCheck(img, n);
    int32_t done = uiLayoutRelocate(img, n);
    if (why ? done != 0 : false)
        __builtin_trap();   // a refused image must not relocate
    if (!done)
        return 0;
    if (uiLayoutRelocate(img, n) != 1 || uiLayoutCheck(img, n))
        __builtin_trap();   // relocating twice changes nothing
    const UiLayRoot *root = reinterpret_cast<const UiLayRoot *>(img);
    uint32_t texCount = root->textures ? root->textures->count : 0;
    uint32_t fontCount = root->fonts ? root->fonts->count : 0;
    uint32_t cellCount = root->cells ? root->cells->count : 0;
    for (uint32_t i = 0; i < texCount; i++)
        g_sink = g_sink + (uint32_t)strlen(root->textures->items[i].get());
    for (uint32_t i = 0; i < cellCount; i++)
        readCell(root->cells->items[i].get(), texCount, fontCount);
    uint32_t animCount = root->anims ? root->anims->count : 0;
    for (uint32_t i = 0; i < animCount; i++) {
        const UiLayAnim *a = root->anims->items[i].get();
        for (uint32_t f = 0; f < a->frameCount; f++)
            if (a->frames[f].cell >= cellCount)
                __builtin_trap();
        for (uint32_t t = 0; t < a->texListCount; t++)
            if ((uint16_t)a->texList[t] >= texCount)
                __builtin_trap();
    }
    return 0;
}
