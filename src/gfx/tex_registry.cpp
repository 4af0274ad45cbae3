// Texture registry: one reference-counted entry per texture number, holding
// the device texture built from the registered image, the queue of pending
// rebuilds and a 256-slot cache of images drawn with another image's palette.
//
// Registering one number twice: every registration is remembered with its
// image.  The device texture stays built from the first image while it is
// registered; releasing an image drops its own registration only.  When the
// image the texture was built from is released and others remain, the
// texture is rebuilt from the oldest remaining one; when the last goes, the
// texture is discarded.  The entry never keeps a pointer to a released
// image, and every registration holds exactly one reference.
#include "gd/gd.h"
#include "gfx/gfx.h"
#include "gfx/tex_local.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct TexBox {
    TextureEntry e{};
    std::vector<const Texture *> regs;   // registered images, oldest first
};

struct TextureComboSlot {
    TextureEntry *image, *palette;
    GdTexture *texture;
    int32_t prev, next;
};

struct TexRegistry {
    std::map<uint32_t, TexBox> entries;
    TextureEntry null;   // number 0 and the update queue's sentinel
    TextureComboSlot combos[TEX_COMBO_SLOTS];
    int32_t comboFront, comboBack;
    bool combosLinked;
    std::map<std::pair<TextureEntry *, TextureEntry *>, int32_t> comboMap;
};

TexRegistry texReg;

void texNullReset()
{
    texReg.null = TextureEntry{};
    texReg.null.refs = 3;
    texReg.null.unregistered = 1;
    texReg.null.prev = texReg.null.next = &texReg.null;
}

TexBox *texBoxOf(TextureEntry *e)
{
    if (!e || e == &texReg.null)
        return nullptr;
    auto it = texReg.entries.find(e->number);
    return it == texReg.entries.end() || &it->second.e != e ? nullptr : &it->second;
}

// --- combined textures ------------------------------------------------------

void texComboUnlink(int32_t i)
{
    TextureComboSlot &s = texReg.combos[i];
    if (s.prev >= 0)
        texReg.combos[s.prev].next = s.next;
    else
        texReg.comboFront = s.next;
    if (s.next >= 0)
        texReg.combos[s.next].prev = s.prev;
    else
        texReg.comboBack = s.prev;
    s.prev = s.next = -1;
}

void texComboPushFront(int32_t i)
{
    TextureComboSlot &s = texReg.combos[i];
    s.prev = -1;
    s.next = texReg.comboFront;
    if (texReg.comboFront >= 0)
        texReg.combos[texReg.comboFront].prev = i;
    texReg.comboFront = i;
    if (texReg.comboBack < 0)
        texReg.comboBack = i;
}

void texComboPushBack(int32_t i)
{
    TextureComboSlot &s = texReg.combos[i];
    s.next = -1;
    s.prev = texReg.comboBack;
    if (texReg.comboBack >= 0)
        texReg.combos[texReg.comboBack].next = i;
    texReg.comboBack = i;
    if (texReg.comboFront < 0)
        texReg.comboFront = i;
}

void texCombosLink()
{
    if (texReg.combosLinked)
        return;
    texReg.comboFront = texReg.comboBack = -1;
    for (int32_t i = 0; i < (int32_t)TEX_COMBO_SLOTS; i++) {
        texReg.combos[i] = TextureComboSlot{nullptr, nullptr, nullptr, -1, -1};
        texComboPushBack(i);
    }
    texReg.combosLinked = true;
}

void texComboClear(int32_t i)
{
    TextureComboSlot &s = texReg.combos[i];
    texReg.comboMap.erase({s.image, s.palette});
    gdRelease(s.texture);
    s.image = s.palette = nullptr;
    s.texture = nullptr;
}

void gfxTexDropCombos(TextureEntry *e)
{
    if (!texReg.combosLinked)
        return;
    for (int32_t i = 0; i < (int32_t)TEX_COMBO_SLOTS; i++) {
        TextureComboSlot &s = texReg.combos[i];
        if (s.texture && (s.image == e || s.palette == e)) {
            texComboClear(i);
            texComboUnlink(i);
            texComboPushBack(i);
        }
    }
}

// --- entries ------------------------------------------------------------------

void texUnqueue(TextureEntry *e)
{
    if (!e->prev)
        return;
    e->prev->next = e->next;
    e->next->prev = e->prev;
    e->prev = e->next = nullptr;
    e->pending = 0;
}

// Build step 1: what the entry holds goes.
void texDiscard(TextureEntry *e)
{
    gdRelease(e->device);
    e->device = nullptr;
    gfxTexDropCombos(e);
    texUnqueue(e);
    e->built = 0;
}

void gfxTexEntryBuild(TextureEntry *e, const Texture *img)
{
    texDiscard(e);
    e->built = 1;
    e->image = img;
    e->pixels =
        img && img->pixelOffset && img->pixelOffset < img->size ? (const uint8_t *)img + img->pixelOffset : nullptr;
    e->palette = img && img->paletteOffset ? (const uint8_t *)img + img->paletteOffset : nullptr;
    e->partialAlpha = 0;
    e->device = gfxTexCreateDeviceTexture(img, e->pixels, e->palette, &e->partialAlpha);
}

TextureEntry *texLookup(uint32_t number)
{
    if (!texReg.null.next)
        texNullReset();
    if (!number) {
        texReg.null.refs++;
        return &texReg.null;
    }
    auto it = texReg.entries.find(number);
    if (it == texReg.entries.end()) {
        it = texReg.entries.emplace(number, TexBox{}).first;
        TextureEntry &e = it->second.e;
        e.number = number;
        e.unregistered = 1;
    }
    it->second.e.refs++;
    return &it->second.e;
}

void texDrop(TextureEntry *e)
{
    if (!e || e == &texReg.null)
        return;
    if (e->refs > 1) {
        e->refs--;
        return;
    }
    texDiscard(e);
    texReg.entries.erase(e->number);
}

TextureEntry *texRefEntry(const TextureRef *ref) { return ref && ref->entry ? ref->entry : &texReg.null; }

} // namespace

GdTexture *gfxTexCreateDeviceTexture(const Texture *image, const uint8_t *pixels, const uint8_t *palette,
                                     uint8_t *partialAlpha)
{
    if (partialAlpha)
        *partialAlpha = 0;
    GdDevice *dev = gfxGetDevice();
    if (!dev)
        return nullptr;
    return texDeviceTextureBuild(dev, gfxGetAdapterFormat(), image, pixels, palette, partialAlpha);
}

int32_t TexAdd(const Texture *image)
{
    if (!image || !image->number)
        return 1;
    TextureEntry *e = texLookup(image->number);   // this reference is the registration's
    e->unregistered = 0;
    texBoxOf(e)->regs.push_back(image);
    if (!e->built)
        gfxTexEntryBuild(e, image);
    return 0;
}

int32_t gfxTexRelease(const Texture *image)
{
    if (!image || !image->number)
        return 1;
    TextureEntry *e = texLookup(image->number);
    TexBox *box = texBoxOf(e);
    auto it = std::find(box->regs.begin(), box->regs.end(), image);
    if (it == box->regs.end()) {
        texDrop(e);
        return 1;
    }
    box->regs.erase(it);
    if (box->regs.empty()) {
        texDiscard(e);
        e->unregistered = 1;
        e->image = nullptr;
        e->pixels = e->palette = nullptr;
    } else if (e->image == image && std::find(box->regs.begin(), box->regs.end(), image) == box->regs.end()) {
        gfxTexEntryBuild(e, box->regs.front());
    }
    texDrop(e);
    texDrop(e);
    return 0;
}

const Texture *gfxTexGetSource(uint32_t number)
{
    TextureEntry *e = texLookup(number);
    const Texture *img = e->unregistered ? nullptr : e->image;
    texDrop(e);
    return img;
}

GdTexture *gfxTexGetDeviceTexture(uint32_t number)
{
    TextureEntry *e = texLookup(number);
    if (e->pending)
        gfxTexFlushUpdates();
    GdTexture *t = e->built ? e->device : nullptr;
    texDrop(e);
    return t;
}

uint32_t gfxTexGetPaletteNumber(uint32_t) { return 0; }

int32_t gfxTexHasPartialAlpha(uint32_t number)
{
    TextureEntry *e = texLookup(number);
    int32_t r = e->built ? e->partialAlpha : 0;
    texDrop(e);
    return r;
}

// A cache miss: the least recently used slot makes way for (a, b).
static GdTexture *gfxTexCombine(TextureEntry *ea, TextureEntry *eb)
{
    int32_t i = texReg.comboBack;
    if (texReg.combos[i].texture)
        texComboClear(i);
    uint8_t pal16[64];
    const uint8_t *pal = eb->palette;
    if (ea->image->format == TEX_FMT_4 && eb->image->format == TEX_FMT_8) {
        // Logical entries 0-15 of an 8-bit palette: stored 0-7, then 16-23.
        std::copy(eb->palette, eb->palette + 32, pal16);
        std::copy(eb->palette + 64, eb->palette + 96, pal16 + 32);
        pal = pal16;
    }
    uint8_t partial;
    GdTexture *t = gfxTexCreateDeviceTexture(ea->image, ea->pixels, pal, &partial);
    if (t) {
        texReg.combos[i] = TextureComboSlot{ea, eb, t, texReg.combos[i].prev, texReg.combos[i].next};
        texComboUnlink(i);
        texComboPushFront(i);
        texReg.comboMap[{ea, eb}] = i;
    }
    return t;
}

// a's image drawn with b's palette.  Only an indexed image takes another
// palette, and only from an indexed image with enough entries: an 8-bit
// image never reads a 4-bit image's 16 entries as 256, and a direct-colour
// image's palette offset (which points at its pixels) is never a palette.
GdTexture *gfxTexWithPalette(uint32_t a, uint32_t b)
{
    TextureEntry *ea = texLookup(a), *eb = texLookup(b);
    if (ea->pending || eb->pending)
        gfxTexFlushUpdates();
    GdTexture *result = ea->device;
    int32_t fa = ea->image ? ea->image->format : -1, fb = eb->image ? eb->image->format : -1;
    bool usable = ea->palette && eb->palette && ea != eb && ea->image && eb->image && !ea->image->directType &&
                  !eb->image->directType && (fa == TEX_FMT_8 || fa == TEX_FMT_4) &&
                  (fb == TEX_FMT_8 || fb == TEX_FMT_4) && !(fa == TEX_FMT_8 && fb == TEX_FMT_4);
    if (usable) {
        texCombosLink();
        auto hit = texReg.comboMap.find({ea, eb});
        if (hit != texReg.comboMap.end()) {
            texComboUnlink(hit->second);
            texComboPushFront(hit->second);
            result = texReg.combos[hit->second].texture;
        } else {
            result = gfxTexCombine(ea, eb);
        }
    }
    texDrop(eb);
    texDrop(ea);
    return result;
}

int32_t gfxTexBind(uint32_t a, uint32_t b)
{
    GdTexture *t = gfxTexWithPalette(a, b);
    if (GdDevice *dev = gfxGetDevice())
        dev->setTexture(0, t);
    return 0;
}

static void texMark(uint32_t number, uint8_t bit)
{
    if (!number)
        return;
    TextureEntry *e = texLookup(number);
    e->pending |= bit;
    if (!e->prev) {
        e->prev = &texReg.null;
        e->next = texReg.null.next;
        texReg.null.next->prev = e;
        texReg.null.next = e;
    }
    texDrop(e);
}

void gfxTexMarkReload(uint32_t number) { texMark(number, TEX_PENDING_RELOAD); }
void gfxTexMarkPaletteDirty(uint32_t number) { texMark(number, TEX_PENDING_PALETTE); }

void gfxTexFlushUpdates()
{
    TextureEntry *e = texReg.null.next;
    while (e && e != &texReg.null) {
        TextureEntry *next = e->next;
        if (e->image && !e->unregistered)
            gfxTexEntryBuild(e, e->image);   // unlinks the entry and drops its combinations
        gfxTexDropCombos(e);
        texUnqueue(e);
        e = next;
    }
}

void gfxTexRefInit(TextureRef *ref)
{
    if (!texReg.null.next)
        texNullReset();
    ref->entry = &texReg.null;
}

int32_t gfxTexRefSetNumber(TextureRef *ref, uint32_t number)
{
    TextureEntry *old = texRefEntry(ref);
    if (old->number == number)
        return 0;
    ref->entry = texLookup(number);
    texDrop(old);
    return 0;
}

void gfxTexRefAssign(TextureRef *dst, const TextureRef *src)
{
    TextureEntry *s = texRefEntry(src), *d = texRefEntry(dst);
    if (s == d)
        return;
    s->refs++;
    texDrop(d);
    dst->entry = s;
}

void gfxTexRefRelease(TextureRef *ref)
{
    texDrop(texRefEntry(ref));
    ref->entry = &texReg.null;
}

void gfxTexRegistryInit()
{
    texReg.entries.clear();
    texReg.comboMap.clear();
    texReg.combosLinked = false;
    texNullReset();
    // The registry takes palette number 0 so that 0 can mean "no palette".
    gfxPaletteNumbersReset();
    gfxPaletteNumberAlloc();
}

void gfxTexRegistryShutdown()
{
    if (GdDevice *dev = gfxGetDevice())
        dev->setTexture(0, nullptr);
    for (auto &kv : texReg.entries) {
        TextureEntry &e = kv.second.e;
        gdRelease(e.device);
        e.device = nullptr;
    }
    if (texReg.combosLinked)
        for (TextureComboSlot &s : texReg.combos) {
            gdRelease(s.texture);
            s.texture = nullptr;
        }
    texReg.entries.clear();
    texReg.comboMap.clear();
    texReg.combosLinked = false;
    texNullReset();
}

uint32_t gfxTexRefCount(uint32_t number)
{
    auto it = texReg.entries.find(number);
    return number == 0 ? texReg.null.refs : it == texReg.entries.end() ? 0 : it->second.e.refs;
}

uint32_t gfxTexEntryCount() { return (uint32_t)texReg.entries.size(); }

uint32_t gfxTexComboCount() { return (uint32_t)texReg.comboMap.size(); }
