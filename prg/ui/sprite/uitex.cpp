// UI texture references, resource names, palettes and the UV selection.
#include "prg/ui/sprite/uitex.h"

#include <cstring>

#include "prg/ui/sprite/uitex_gfx.h"
#include "core/heap.h"
#include "gfx/tex.h"

// Keeps UI textures in a doubly linked, reference-counted list, maps resource names to ids,
// converts palettes and 4-bit pixels to and from device form, and holds one current UV rectangle.
// uiResNameInit comes first, since it resets both the name tables and the texture list;
// uiResNameSetCapacity must then run before uiResNameAdd can store anything. A name goes through
// uiResNameToId to an id, and uiTexFind turns that id into a reference. The UV selection looks its
// texture up the same way but takes no count on it, so it is valid only while someone else holds
// that texture.
static UiTexRef *s_refFirst, *s_refLast;

void uiTexPackListClear();   // uitex_pack.cpp

// ---------------------------------------------------------------------------
// Static names

static const UiResNameEntry kStaticNames[] = {
#include "prg/ui/sprite/uitex_names.inc"
    {0, nullptr},
};
// The extra entry is the null terminator that ends table walks: 344 names make 345 entries.
static_assert(sizeof kStaticNames / sizeof kStaticNames[0] == UI_RES_STATIC_COUNT + 1);

static const UiResNameEntry kBuiltinNames[] = {
    {21504, "f10"},
    {21500, "pc_keycon"},
    {21501, "mo_topmenu00_pc"},
    {21502, "mo_topmenu01_pc"},
    {21503, "mo_topmenu02_pc"},
    {0, nullptr},
};

const UiResNameEntry *uiResNameStaticTable() { return kStaticNames; }
const UiResNameEntry *uiResNameBuiltinTable() { return kBuiltinNames; }

// ---------------------------------------------------------------------------
// References

void uiTexRegistryInit()
{
    // Only the list ends are reset. References still linked at this point are forgotten, not
    // released.
    s_refFirst = s_refLast = nullptr;
    uiTexPackListClear();
}

UiTexRef *uiTexFind(uint32_t id)
{
    // The match is on the image's own number, not on the copy in UiTexRef::number.
    for (UiTexRef *r = s_refFirst; r; r = r->next)
        if (r->texture && r->texture->number == id)
            return r;
    return nullptr;
}

UiTexRef *uiTexAdd(Texture *image)
{
    if (!image)
        return nullptr;
    // A second registration of a number only raises the count of the first. The null result tells
    // the caller that its own image was not taken over, so it still has to free it, as uiTexAdopt
    // does.
    UiTexRef *r = uiTexFind(image->number);
    if (r) {
        r->refs++;
        return nullptr;
    }
    r = static_cast<UiTexRef *>(memCalloc(1, sizeof(UiTexRef)));
    if (!r)
        return nullptr;
    // From here the reference owns the image, and uiTexRelease frees both with memFree.
    r->texture = image;
    r->number = image->number;
    r->refs = 1;
    r->prev = s_refLast;
    if (s_refLast)
        s_refLast->next = r;
    else
        s_refFirst = r;
    s_refLast = r;
    uiGfxTexAdd(image);
    return r;
}

int32_t uiTexRelease(UiTexRef *ref)
{
    if (!ref)
        return 0;
    // Returns 1 only when the last count goes and the reference is destroyed. With refs at 2, the
    // first call returns 0 and the second returns 1, after which the pointer is dead.
    if (ref->refs > 1) {
        ref->refs--;
        return 0;
    }
    if (ref->prev)
        ref->prev->next = ref->next;
    else
        s_refFirst = ref->next;
    if (ref->next)
        ref->next->prev = ref->prev;
    else
        s_refLast = ref->prev;
    // This call takes the texture pointer, so it has to come before the memFree calls below.
    if (!ref->keep)
        uiGfxTexRelease(ref->texture);
    memFree(ref->texture);
    memFree(ref);
    return 1;
}

uint32_t uiTexRefCount()
{
    uint32_t n = 0;
    for (UiTexRef *r = s_refFirst; r; r = r->next)
        n++;
    return n;
}

uint32_t uiTexGetId(const UiTexRef *ref) { return ref && ref->texture ? ref->texture->number : 0; }
uint16_t uiTexGetWidth(const UiTexRef *ref) { return ref && ref->texture ? ref->texture->width : 0; }
uint16_t uiTexGetHeight(const UiTexRef *ref) { return ref && ref->texture ? ref->texture->height : 0; }

int32_t uiTexDepthCode(const UiTexRef *ref)
{
    if (!ref || !ref->texture)
        return 0;
    // These codes equal the texture kinds used for creation (1 4-bit, 2 8-bit, 3 16-bit, 4
    // 32-bit), so callers pass them on as a kind. 0 covers a null reference and other formats.
    switch (ref->texture->format) {
    case TEX_FMT_32: return 4;
    case TEX_FMT_16: return 3;
    case TEX_FMT_8: return 2;
    case TEX_FMT_4: return 1;
    default: return 0;
    }
}

int32_t uiTexPaletteKind(const UiTexRef *ref)
{
    int32_t d = uiTexDepthCode(ref);
    return d == 2 ? 2 : d == 1 ? 1 : 0;
}

uint32_t uiTexPaletteSize(const UiTexRef *ref)
{
    int32_t k = uiTexPaletteKind(ref);
    // Four bytes per entry: 256 entries take 1024 bytes, 16 entries take 64.
    return k == 2 ? 1024 : k == 1 ? 64 : 0;
}

uint32_t uiTexDataSize(const UiTexRef *ref, const int16_t size[4])
{
    // Only the width and height in size[2] and size[3] count; a 64 by 32 area takes 1024 bytes at
    // 4 bits and 8192 at 32 bits.
    if (!size || size[2] <= 0 || size[3] <= 0)
        return 0;
    uint32_t wh = (uint32_t)size[2] * (uint32_t)size[3];
    switch (uiTexDepthCode(ref)) {
    case 4: return wh * 4;
    case 3: return wh * 2;
    case 2: return wh;
    case 1: return wh / 2;
    default: return 0;
    }
}

uint32_t uiTexByteSize(const UiTexRef *ref)
{
    int16_t size[4] = {0, 0, (int16_t)uiTexGetWidth(ref), (int16_t)uiTexGetHeight(ref)};
    return uiTexDataSize(ref, size);
}

// ---------------------------------------------------------------------------
// Palettes

void uiTexSwapNibbles(int32_t rows, int32_t width, int32_t kind, uint8_t *data)
{
    if (kind != 1 || !data || rows <= 0 || width <= 0)
        return;
    // Two texels share a byte, so a row is width / 2 bytes. Swapping turns 0x3A into 0xA3, and a
    // second pass restores it, so one function serves both directions.
    uint32_t n = (uint32_t)rows * (uint32_t)(width / 2);
    for (uint32_t i = 0; i < n; i++)
        data[i] = (uint8_t)(data[i] << 4 | data[i] >> 4);
}

static int32_t uiPaletteEntries(int32_t kind)
{
    return kind == 1 ? 16 : kind == 2 ? 256 : 0;
}

// Entries 8-15 and 16-23 of every 32 change places in 256-entry palettes.
static void uiPaletteExchange(uint32_t *p, int32_t n)
{
    if (n != 256)
        return;
    // In the first block entry 8 trades with 16 and 15 with 23; in the next, 40 trades with 48.
    // The exchange is its own inverse, which is why both conversions below call it unchanged.
    for (int32_t base = 0; base < 256; base += 32)
        for (int32_t i = 8; i < 16; i++) {
            uint32_t t = p[base + i];
            p[base + i] = p[base + i + 8];
            p[base + i + 8] = t;
        }
}

void uiTexPaletteToDevice(uint32_t *palette, int32_t kind)
{
    int32_t n = uiPaletteEntries(kind);
    if (!palette || !n)
        return;
    uiPaletteExchange(palette, n);
    for (int32_t i = 0; i < n; i++) {
        uint32_t a = palette[i] >> 24;
        // Alpha goes from 0-255 to 0-128: 255 becomes 128, 254 becomes 127 and 100 becomes 50. The
        // special case is needed because halving 255 would give 127, short of full opacity. The
        // conversion is in place, so running it twice halves alpha twice.
        a = a == 255 ? 128 : a >> 1;
        palette[i] = (palette[i] & 0xffffff) | a << 24;
    }
}

void uiTexPaletteFromDevice(uint32_t *palette, int32_t kind)
{
    int32_t n = uiPaletteEntries(kind);
    if (!palette || !n)
        return;
    uiPaletteExchange(palette, n);
    for (int32_t i = 0; i < n; i++) {
        uint32_t a = palette[i] >> 24;
        // Reverses the halving, with 128 going back to 255. The low bit of other odd alphas is
        // lost on a round trip: 201 becomes 100 and returns as 200.
        a = a == 128 ? 255 : (a * 2) & 0xff;
        palette[i] = (palette[i] & 0xffffff) | a << 24;
    }
}

// ---------------------------------------------------------------------------
// Resource names

static const UiResNameEntry *s_staticTables[8];
static int32_t s_staticCount;
static UiResNameSlot *s_dynamic;
static uint32_t s_dynamicCount;

void uiResNameInit()
{
    // The previous table lived in an area that start-up re-creates.
    s_dynamic = nullptr;
    s_dynamicCount = 0;
    // Zeroing the count is enough to forget the static tables, since the array is read only below
    // it.
    s_staticCount = 0;
    uiTexRegistryInit();
}

void uiResNameSetCapacity(uint32_t n)
{
    if (!n)
        return;
    s_dynamic = static_cast<UiResNameSlot *>(memCalloc(n, sizeof(UiResNameSlot)));
    // When the allocation fails the count stays 0, so searches find nothing and uiResNameAdd
    // returns 0.
    s_dynamicCount = s_dynamic ? n : 0;
}

void uiResNameAddTable(const UiResNameEntry *table)
{
    if (!table)
        return;
    // Tables are told apart by address, so adding the same one again changes nothing. Only the
    // pointer is kept, so the table must outlive its use here; once eight are held, further ones
    // are ignored.
    for (int32_t i = 0; i < s_staticCount; i++)
        if (s_staticTables[i] == table)
            return;
    if (s_staticCount < (int32_t)(sizeof s_staticTables / sizeof s_staticTables[0]))
        s_staticTables[s_staticCount++] = table;
}

int32_t uiResNameAdd(uint32_t id, const char *name)
{
    if (!s_dynamic || !name)
        return 0;
    // Takes the first free slot, including one emptied by uiResNameRemove. Duplicate ids or names
    // are not rejected; the searches return the lowest matching slot.
    for (uint32_t i = 0; i < s_dynamicCount; i++) {
        UiResNameSlot &s = s_dynamic[i];
        if (s.name)
            continue;
        size_t len = strlen(name);
        char *copy = static_cast<char *>(memAlloc((uint32_t)len + 1));
        if (!copy)
            return 0;
        memcpy(copy, name, len + 1);
        // Bit 31 is stripped here, so a new name starts removable and only uiResNameMarkBuiltin
        // can protect it.
        s.id = id & ~UI_RES_BUILTIN;
        s.name = copy;
        return 1;
    }
    return 0;
}

UiResNameSlot *uiResNameFindById(uint32_t id)
{
    // The flag is masked on both sides, so a built-in slot is found by its plain id.
    id &= ~UI_RES_BUILTIN;
    for (uint32_t i = 0; i < s_dynamicCount; i++)
        if (s_dynamic[i].name && (s_dynamic[i].id & ~UI_RES_BUILTIN) == id)
            return &s_dynamic[i];
    return nullptr;
}

void uiResNameRemove(uint32_t id)
{
    UiResNameSlot *s = uiResNameFindById(id);
    // Built-in names survive removal requests for their id.
    if (!s || (s->id & UI_RES_BUILTIN))
        return;
    memFree(s->name);
    s->name = nullptr;
    s->id = 0;
}

UiResNameSlot *uiResNameMarkBuiltin(uint32_t id)
{
    UiResNameSlot *s = uiResNameFindById(id);
    if (s)
        s->id |= UI_RES_BUILTIN;
    return s;
}

UiResNameSlot *uiResNameFindDynamic(const char *name)
{
    if (!name)
        return nullptr;
    for (uint32_t i = 0; i < s_dynamicCount; i++)
        if (s_dynamic[i].name && strcmp(s_dynamic[i].name, name) == 0)
            return &s_dynamic[i];
    return nullptr;
}

const UiResNameEntry *uiResNameFindStatic(const char *name)
{
    if (!name)
        return nullptr;
    for (int32_t t = 0; t < s_staticCount; t++)
        for (const UiResNameEntry *e = s_staticTables[t]; e->name; e++)
            if (strcmp(e->name, name) == 0)
                return e;
    return nullptr;
}

uint32_t uiResNameToId(const char *name)
{
    // Dynamic names are searched first and so override a static name with the same text. 0 means
    // that neither search found it.
    if (const UiResNameSlot *s = uiResNameFindDynamic(name))
        return s->id & ~UI_RES_BUILTIN;
    if (const UiResNameEntry *e = uiResNameFindStatic(name))
        return e->id;
    return 0;
}

// ---------------------------------------------------------------------------
// UV selection

static struct {
    UiTexRef *ref;
    float corners[12];
} s_uv;

int32_t uiUvRectSet(uint32_t id, const float rect[4])
{
    // The selected texture changes before the checks, so an unknown id leaves it null while the
    // corners keep their old values. Use the corners only after a return of 1.
    s_uv.ref = uiTexFind(id);
    if (!s_uv.ref || !rect)
        return 0;
    float w = (float)uiTexGetWidth(s_uv.ref), h = (float)uiTexGetHeight(s_uv.ref);
    if (w <= 0 || h <= 0)
        return 0;
    // Corners run top left, top right, bottom left, bottom right, as for a triangle strip.
    const float xs[4] = {rect[0], rect[0] + rect[2], rect[0], rect[0] + rect[2]};
    const float ys[4] = {rect[1], rect[1], rect[1] + rect[3], rect[1] + rect[3]};
    for (int i = 0; i < 4; i++) {
        // Pixel positions lose their fraction before the division: x 32.7 in a texture 128 wide
        // gives u = 32 / 128 = 0.25.
        s_uv.corners[i * 3 + 0] = (float)(int16_t)xs[i] / w;
        s_uv.corners[i * 3 + 1] = (float)(int16_t)ys[i] / h;
        s_uv.corners[i * 3 + 2] = 0.0f;
    }
    return 1;
}

UiTexRef *uiUvRectTexture() { return s_uv.ref; }
const float *uiUvRectGet() { return s_uv.corners; }
