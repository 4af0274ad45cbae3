// Checking and relocating layout images.
//
// One walker does both.  It follows the root to every table, cell, part,
// box, text slot, animation and array, and checks each record against the
// bytes present before reading it: offsets inside the file and aligned,
// counts that fit, names terminated inside the file, a part's vertex count
// within the fixed strip buffer, and every texture, cell and font index
// inside its table.  A slot holding a value above the block's address is
// already relocated and is read back as an offset, so a relocated image
// checks like the file it came from and relocating twice changes nothing.
#include <cstring>

#include "prg/ui/sprite/lay_layout.h"

namespace {

struct LayWalk {
    uint8_t *b;
    uint32_t n;
    uint32_t base;         // the block's address
    bool write;            // relocate the slots walked
    const char *why;
    uint32_t texCount, cellCount, fontCount;
};

uint32_t rd32(const uint8_t *p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

uint16_t rd16(const uint8_t *p)
{
    uint16_t v;
    memcpy(&v, p, 2);
    return v;
}

bool fail(LayWalk &w, const char *why)
{
    if (!w.why)
        w.why = why;
    return false;
}

// A record of `size` bytes at off, inside the file and aligned.
bool fits(LayWalk &w, uint32_t off, uint64_t size, uint32_t align, const char *what)
{
    if (off == 0 || off % align != 0 || off >= w.n || size > w.n - off)
        return fail(w, what);
    return true;
}

// Reads the pointer slot at `at` (inside a checked record) as an offset;
// relocates it when writing.  0 stays null.
uint32_t slot(LayWalk &w, uint32_t at)
{
    uint32_t raw = rd32(w.b + at);
    if (raw == 0)
        return 0;
    uint32_t off = raw > w.base ? raw - w.base : raw;
    if (w.write && raw <= w.base) {
        uint32_t v = w.base + raw;
        memcpy(w.b + at, &v, 4);
    }
    return off;
}

bool name(LayWalk &w, uint32_t off)
{
    if (off == 0 || off >= w.n || !memchr(w.b + off, 0, w.n - off))
        return fail(w, "name runs past the end of the layout");
    return true;
}

// A table {count, items}: returns the offset of the item slots (0 when the
// table is absent or empty) and the count.
bool table(LayWalk &w, uint32_t rootSlot, uint32_t *items, uint32_t *count)
{
    *items = 0;
    *count = 0;
    uint32_t t = slot(w, rootSlot);
    if (t == 0)
        return true;
    if (!fits(w, t, 8, 4, "table offset past the end of the layout"))
        return false;
    *count = rd32(w.b + t);
    uint32_t it = slot(w, t + 4);
    if (*count == 0)
        return true;
    if (!fits(w, it, (uint64_t)*count * 4, 4, "table entries past the end of the layout"))
        return false;
    *items = it;
    return true;
}

bool part(LayWalk &w, uint32_t p)
{
    if (!fits(w, p, sizeof(UiLayPart), 4, "part offset past the end of the layout"))
        return false;
    uint8_t tex = w.b[p + 3];
    uint32_t vc = rd16(w.b + p + 4);
    if (tex >= w.texCount)
        return fail(w, "part texture index out of range");
    if (vc > UI_PART_MAX_VERTS)
        return fail(w, "part vertex count above the strip buffer");
    uint32_t verts = slot(w, p + 16), uvs = slot(w, p + 20);
    if (vc && !fits(w, verts, vc * 6u, 2, "part vertices past the end of the layout"))
        return false;
    if (vc && !fits(w, uvs, vc * 4u, 2, "part texture coordinates past the end of the layout"))
        return false;
    if (w.b[p + 2]) {
        uint32_t col = slot(w, p + 24);
        if (vc && !fits(w, col, vc * 4u, 1, "part colours past the end of the layout"))
            return false;
    }
    return true;
}

bool cell(LayWalk &w, uint32_t c)
{
    if (!fits(w, c, sizeof(UiLayCell), 4, "cell offset past the end of the layout"))
        return false;
    uint32_t parts = w.b[c], slots = w.b[c + 1], boxes = w.b[c + 2];
    uint32_t pa = slot(w, c + 12);
    if (parts) {
        if (!fits(w, pa, parts * 4u, 4, "part table past the end of the layout"))
            return false;
        for (uint32_t i = 0; i < parts; i++)
            if (!part(w, slot(w, pa + 4 * i)))
                return false;
    }
    uint32_t sl = slot(w, c + 16);
    if (slots) {
        if (!fits(w, sl, slots * sizeof(UiLaySlot), 4, "text slots past the end of the layout"))
            return false;
        for (uint32_t i = 0; i < slots; i++)
            if (w.b[sl + i * sizeof(UiLaySlot) + 1] >= w.fontCount)
                return fail(w, "text slot font index out of range");
    }
    uint32_t bx = slot(w, c + 20);
    if (boxes && !fits(w, bx, boxes * sizeof(UiLayBox), 2, "boxes past the end of the layout"))
        return false;
    return true;
}

bool anim(LayWalk &w, uint32_t a)
{
    if (!fits(w, a, sizeof(UiLayAnim), 4, "animation offset past the end of the layout"))
        return false;
    uint32_t frames = rd16(w.b + a), texList = w.b[a + 3];
    uint32_t fr = slot(w, a + 4), tl = slot(w, a + 8);
    if (frames) {
        if (!fits(w, fr, frames * 4u, 2, "frames past the end of the layout"))
            return false;
        for (uint32_t i = 0; i < frames; i++)
            if (rd16(w.b + fr + 4 * i) >= w.cellCount)
                return fail(w, "frame cell index out of range");
    }
    if (texList) {
        if (!fits(w, tl, texList * 2u, 2, "texture list past the end of the layout"))
            return false;
        for (uint32_t i = 0; i < texList; i++) {
            int16_t t = (int16_t)rd16(w.b + tl + 2 * i);
            if (t < 0 || (uint32_t)t >= w.texCount)
                return fail(w, "animation texture index out of range");
        }
    }
    return true;
}

bool walk(LayWalk &w)
{
    if (w.n < sizeof(UiLayRoot))
        return fail(w, "layout shorter than its root");
    if (w.base % 4 || (uint64_t)w.base + w.n > 0xffffffffu || w.base <= w.n)
        return fail(w, "layout block not addressable by 32-bit slots");
    uint32_t texItems, cellItems, animItems, fontItems, animCount;
    if (!table(w, 0, &texItems, &w.texCount) || !table(w, 4, &cellItems, &w.cellCount) ||
        !table(w, 8, &animItems, &animCount) || !table(w, 12, &fontItems, &w.fontCount))
        return false;
    for (uint32_t i = 0; i < w.texCount; i++)
        if (!name(w, slot(w, texItems + 4 * i)))
            return false;
    for (uint32_t i = 0; i < w.fontCount; i++)
        if (!name(w, slot(w, fontItems + 4 * i)))
            return false;
    for (uint32_t i = 0; i < w.cellCount; i++)
        if (!cell(w, slot(w, cellItems + 4 * i)))
            return false;
    for (uint32_t i = 0; i < animCount; i++)
        if (!anim(w, slot(w, animItems + 4 * i)))
            return false;
    return true;
}

LayWalk walker(const void *data, uint32_t bytes, bool write)
{
    LayWalk w{};
    w.b = static_cast<uint8_t *>(const_cast<void *>(data));
    w.n = bytes;
    w.base = (uint32_t)reinterpret_cast<uintptr_t>(data);
    if (reinterpret_cast<uintptr_t>(data) > 0xffffffffu)
        w.base = 0;   // refused by walk(): the block is above 4 GB
    w.write = write;
    return w;
}

}  // namespace

const char *uiLayoutCheck(const void *data, uint32_t bytes)
{
    if (!data)
        return "no layout data";
    LayWalk w = walker(data, bytes, false);
    return walk(w) ? nullptr : w.why;
}

int32_t uiLayoutRelocate(void *data, uint32_t bytes)
{
    if (uiLayoutCheck(data, bytes))
        return 0;
    LayWalk w = walker(data, bytes, true);
    if (!walk(w))
        return 0;
    // Records that overlap another's slots may read differently once the
    // slots hold addresses: the relocated image must check as well.
    return uiLayoutCheck(data, bytes) ? 0 : 1;
}
