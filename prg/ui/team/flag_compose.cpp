// Composed flags: a colour-layer map filled with a team's colours and an
// overlay alpha-blended on top, kept as 16-bit textures in a small cache of
// slots per bank.
#include <cstring>

#include "prg/ui/team/flag_local.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "gfx/tex.h"

// Composes one team flag at a time and keeps the results as 16-bit textures in numbered slots. The
// three uiFlagMake functions bring their source to the same form, 8-bit indices plus a 256-entry
// logical palette whose alpha is full at 128, and pass it to flagComposeCache. That inflates the
// optional layer map, lets uiFlagCompose write the texels and hands them to flagCacheTexture,
// which picks a slot and registers the texture. The slot tables must be set up by uiFlagCacheInit
// first; without them every make call returns -1.
static uint8_t *s_slots[FLAG_BANK_COUNT];
// Stays 0 until every bank has its table, so flagSlotValid refuses all slots while the set is
// incomplete. In each slot byte, bit 0 means in use.
static int32_t s_slotCount;

void uiFlagCacheForget()
{
    // The pointers are dropped without memFree because the heap they came from no longer exists at
    // start-up.
    for (int32_t b = 0; b < FLAG_BANK_COUNT; b++)
        s_slots[b] = nullptr;
    s_slotCount = 0;
}

void uiFlagCacheInit(int32_t slotsPerBank)
{
    for (int32_t b = 0; b < FLAG_BANK_COUNT; b++) {
        memFree(s_slots[b]);
        s_slots[b] = nullptr;
    }
    s_slotCount = 0;
    if (slotsPerBank <= 0)
        return;
    for (int32_t b = 0; b < FLAG_BANK_COUNT; b++) {
        s_slots[b] = static_cast<uint8_t *>(memCalloc((uint32_t)slotsPerBank, 1));
        if (!s_slots[b]) {
            // Calling itself with 0 frees the tables already allocated for earlier banks and stops
            // at the size check above, so either all banks have a table or none has.
            uiFlagCacheInit(0);
            return;
        }
    }
    s_slotCount = slotsPerBank;
}

int32_t uiFlagCacheSlots()
{
    return s_slotCount;
}

static bool flagSlotValid(int32_t bank, int32_t slot)
{
    // The bank range is tested before s_slots[bank] is read, so callers may pass any numbers.
    return bank >= 0 && bank < FLAG_BANK_COUNT && s_slots[bank] && slot >= 0 && slot < s_slotCount;
}

void uiFlagCacheFreeSlot(int32_t bank, int32_t slot)
{
    // Only the slot's in-use bit is cleared; the texture and its record are not touched here.
    if (flagSlotValid(bank, slot))
        s_slots[bank][slot] &= ~1u;
}

int32_t uiFlagCacheSlotInUse(int32_t bank, int32_t slot)
{
    return flagSlotValid(bank, slot) ? s_slots[bank][slot] & 1 : 0;
}

void uiFlagRelease(int32_t bank, int32_t slot)
{
    // Clears the keep flag only. The slot's bit stays set here, so the slot is not offered to a
    // new flag by this call alone.
    UiFlagTex *t = uiFlagTexFind(bank, slot, FLAG_ROW_CACHE);
    if (t)
        t->keep = 0;
}

// Writes all W x H texels. The layer map picks a base colour, the overlay is blended over it, and
// texels outside the overlay's w x h become 0, fully clear. Layer, colours, overlay and palette
// may each be null; a null one just contributes nothing.
void uiFlagCompose(uint16_t *out, int32_t W, int32_t H, const uint8_t *overlay, const uint32_t *palette, int32_t w,
                   int32_t h, const uint8_t *layer, int32_t lw, int32_t lh, const uint32_t *colours,
                   int32_t colourCount)
{
    int32_t stride = w;   // the overlay's own row length, before clipping to W
    if (w > W)
        w = W;
    if (h > H)
        h = H;
    for (int32_t y = 0; y < H; y++)
        for (int32_t x = 0; x < W; x++) {
            uint32_t c = 0;
            if (x < w && y < h) {
                // Layer numbers count from 1, so 1 picks colours[0], and 0 leaves the base clear.
                // The map has its own row length lw, independent of the overlay's.
                int32_t k = layer && x < lw && y < lh ? layer[y * lw + x] : 0;
                // A layer number past the caller's list is no layer.
                if (k && colours && k <= colourCount)
                    c = colours[k - 1];
                uint32_t o = overlay && palette ? palette[overlay[y * stride + x]] : 0;
                uint32_t a = o >> 24;
                // 128 is full opacity here. Without the cap, the unsigned 128 - a below would wrap
                // for larger values.
                if (a > 128)
                    a = 128;
                if (a) {
                    uint32_t mixed = 0;
                    for (int32_t sh = 0; sh < 24; sh += 8) {
                        uint32_t t = (c >> sh) & 0xff, v = (o >> sh) & 0xff;
                        // With a = 64, a base of 200 and an overlay of 100, this gives (64 * 200 +
                        // 64 * 100) / 128 = 150.
                        mixed |= (((128 - a) * t + a * v) / 128) << sh;
                    }
                    // The overlay's alpha replaces the base's. It is above 0 here, so a blended
                    // texel always gets the opaque bit; an unblended one gets it only if the team
                    // colour's own alpha byte is non-zero.
                    c = mixed | a << 24;
                }
            }
            // Eight bits become five by dropping the low three: 255 gives 31, 150 gives 18.
            uint16_t r = (uint16_t)((c & 0xff) >> 3), g = (uint16_t)(((c >> 8) & 0xff) >> 3),
                     b = (uint16_t)(((c >> 16) & 0xff) >> 3);
            // Red sits in the lowest five bits and bit 15 marks a visible texel, so opaque pure
            // red is 0x801f.
            out[y * W + x] = (uint16_t)(r | g << 5 | b << 10 | ((c >> 24) ? 0x8000 : 0));
        }
}

// Takes a slot (the first free one; slot 0 again when all are in use, after
// freeing what it held so the new texture can take its id), registers the
// texels as its 16-bit texture and records it with its keep flag set.
static int32_t flagCacheTexture(int32_t bank, const uint16_t *texels, int32_t W, int32_t H)
{
    // A table exists only after a successful init with at least one slot, so slot 0 used below is
    // always there. An id of 0 for it means the bank cannot hold cached flags.
    if (bank < 0 || bank >= FLAG_BANK_COUNT || !s_slots[bank] || !uiFlagTexId(bank, 0, FLAG_ROW_CACHE))
        return -1;
    int32_t slot = 0;
    while (slot < s_slotCount && (s_slots[bank][slot] & 1))
        slot++;
    // While all slots stay in use, each new flag replaces the one in slot 0, so an earlier
    // caller's slot 0 may then show another flag.
    if (slot == s_slotCount) {
        slot = 0;
        uiFlagFree(uiFlagTexFind(bank, 0, FLAG_ROW_CACHE));
    }
    UiTexRef *tex = uiFlagTexBuild((uint32_t)uiFlagTexId(bank, slot, FLAG_ROW_CACHE), TEX_TYPE_16, W, H, texels,
                                   nullptr);
    if (!tex)
        return -1;
    UiFlagTex *t = uiFlagTexRecord(bank, slot, FLAG_ROW_CACHE, nullptr, tex);
    if (!t) {
        // Without a record nothing could find this texture again, so it is released here.
        uiTexRelease(tex);
        return -1;
    }
    t->keep = 1;
    // Set last, so a failure in the steps above does not mark a free slot as used.
    s_slots[bank][slot] |= 1;
    return slot;
}

// Composes into a new W x H buffer of the bank's texture size and caches it.
static int32_t flagComposeCache(int32_t bank, const uint8_t *overlay, const uint32_t *palette, int32_t w, int32_t h,
                                int32_t layerId, const uint32_t *colours, int32_t colourCount)
{
    UiFlagBank *s = uiFlagBankGet(bank);
    if (!s)
        return -1;
    uint8_t *layer = nullptr;
    // A negative layerId means no layer map. A layer that is asked for but can't be inflated fails
    // the whole flag instead of drawing it without team colours.
    if (layerId >= 0) {
        layer = uiFlagBankInflate(s, uiFlagBankFindEntry(bank, layerId, FLAG_ROW_LAYERS));
        if (!layer)
            return -1;
    }
    int32_t W = s->texW, H = s->texH, slot = -1;
    uint16_t *texels = static_cast<uint16_t *>(memAlloc((uint32_t)(W * H * 2)));
    if (texels) {
        // The overlay keeps its own size w x h, while the layer map always has the bank's cell
        // size.
        uiFlagCompose(texels, W, H, overlay, palette, w, h, layer, s->cellW, s->cellH, colours, colourCount);
        slot = flagCacheTexture(bank, texels, W, H);
        memFree(texels);
    }
    memFree(layer);
    return slot;
}

// An 8-bit stored-order palette in logical order.
static void flagLogicalPalette(uint32_t *out, const uint32_t *stored)
{
    // Reordering once here lets uiFlagCompose look up raw pixel values directly, without a swizzle
    // per texel.
    for (int32_t i = 0; i < 256; i++)
        out[i] = stored[gfxTexPaletteSwizzle((uint8_t)i)];
}

int32_t uiFlagMakeFromBank(int32_t bank, int32_t overlayId, int32_t layerId, const uint32_t *colours,
                           int32_t colourCount)
{
    UiFlagBank *s = uiFlagBankGet(bank);
    const FlagBankEntry *e = uiFlagBankFindEntry(bank, overlayId, FLAG_ROW_OVERLAYS);
    if (!s || !e)
        return -1;
    uint8_t *overlay = uiFlagBankInflate(s, e);
    if (!overlay)
        return -1;
    uint32_t palette[256];
    flagLogicalPalette(palette, s->block->rows[FLAG_ROW_OVERLAYS].palette.get());
    int32_t slot = flagComposeCache(bank, overlay, palette, s->cellW, s->cellH, layerId, colours, colourCount);
    // The inflated copy belongs to this function and has been blended into the texels by now,
    // whether or not a slot was obtained.
    memFree(overlay);
    return slot;
}

int32_t uiFlagMakeFromTexture(int32_t bank, uint32_t textureKey, int32_t layerId, const uint32_t *colours,
                              int32_t colourCount)
{
    const Texture *img = gfxTexGetSource(textureKey);
    // Only an 8-bit texture with both pixels and palette will do, as the composer works on
    // indices. Its pixels are read in place, so nothing is freed afterwards.
    if (!img || gfxTexFormat(img) != TEX_FMT_8 || !gfxTexPaletteOrNull(img) || !gfxTexDataOrNull(img))
        return -1;
    uint32_t palette[256];
    flagLogicalPalette(palette, reinterpret_cast<const uint32_t *>(gfxTexImagePalette(img)));
    return flagComposeCache(bank, gfxTexImageData(img), palette, gfxTexWidth(img), gfxTexHeight(img), layerId,
                            colours, colourCount);
}

int32_t uiFlagMakeWithColors(int32_t bank, const uint8_t *indices, const uint32_t *rgba256, int32_t layerId,
                             const uint32_t *colours, int32_t colourCount, int32_t cellW, int32_t cellH)
{
    if (!indices || !rgba256 || cellW <= 0 || cellH <= 0)
        return -1;
    uint32_t palette[256];
    for (int32_t i = 0; i < 256; i++) {
        uint32_t a = rgba256[i] >> 24;
        // Turns 0-255 alpha into the 0-128 scale: 255 gives 128, 254 gives 127, and 1 gives 0,
        // which is fully clear. The palette is taken in logical order, so no swizzle is applied.
        a = a == 255 ? 128 : a >> 1;
        palette[i] = (rgba256[i] & 0xffffff) | a << 24;
    }
    return flagComposeCache(bank, indices, palette, cellW, cellH, layerId, colours, colourCount);
}
