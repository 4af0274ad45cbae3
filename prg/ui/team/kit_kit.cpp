// Kit design textures: palette, styles and sheet cells, part drawing and
// preview quads.
#include <cstring>

#include "prg/data/db_records.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/tex.h"


// Draws a kit entry's three design parts into 8-bit target textures and points preview quads at
// the result. Each part copies one cell of indices from a pattern sheet to the top left of its
// target, then writes the kit's colours into the target's palette, so the same pattern serves
// every colouring. uiKitDrawPartEntry does this work; the numbered part functions only look up the
// entry and the target id. Sheets and targets must already be registered as textures, or the part
// is skipped with 0. Any index outside the palette reads colour 0.
const uint32_t *uiKitPaletteColor(int32_t index)
{
    return &kKitPalette[index >= 0 && index < KIT_PALETTE_COLOURS ? index : 0];
}

// Per part: the entry byte of its style, its first colour byte and colour
// count, and (parts 2 and 3) its sheet and target.
struct KitPartInfo {
    // Offsets into the raw bytes of a TeamKitEntry. The colour bytes of the three parts follow
    // each other: 6-8, 9-11 and 12-13.
    int32_t styleByte, colourByte, colours;
    const char *sheet;
    // Null for the first part, whose sheet depends on kind and style and whose target depends on
    // slot and kit.
    const char *target;
};
static const KitPartInfo s_parts[KIT_PARTS] = {
    {1, 6, 3, nullptr, nullptr},
    {2, 9, 3, "uni02", "uni06"},
    {3, 12, 2, "uni03", "uni07"},
};

uint32_t uiKitStyleSheet(int32_t kind, int32_t style)
{
    static const char *const names[2][2] = {{"uni11", "uni12"}, {"uni00", "uni01"}};
    // Clamped before the division, so the quotient stays a valid sheet number. Any kind other than
    // 1 uses the first row of names.
    int32_t s = uiKitClampStyle(0, style);
    return uiResNameToId(names[kind == 1][s / KIT_PART1_PER_SHEET]);
}

int32_t uiKitPartValid(int32_t part, int32_t value)
{
    // Only the low byte of the value is looked at: 256 passes like 0, while 1 fails.
    return part >= 0 && part < KIT_PARTS && (value & 0xff) == 0;
}

int32_t uiKitIsStyle28(int32_t kind, int32_t style)
{
    return kind == 1 && style == 28;
}

static const uint8_t *kitBytes(const TeamKitEntry *e)
{
    return reinterpret_cast<const uint8_t *>(e);
}

int32_t uiKitGetColor(const TeamKitEntry *entry, int32_t n) { return dbKitEntryColour(entry, n); }

uint32_t uiKitPart1Target(int32_t slot, int32_t kit, int32_t pairFlag)
{
    static const char *const names[4] = {"uni04", "uni05", "uni09", "uni10"};
    // With pairFlag each kit of a slot has its own target: slot 1, kit 0 gives 2, uni09. Without
    // it the slot alone decides, and an index outside 0-3 falls back to uni04.
    int32_t i = pairFlag ? kit + 2 * slot : slot;
    return uiResNameToId(names[i >= 0 && i < 4 ? i : 0]);
}

uint32_t uiKitPartTarget(int32_t part)
{
    // The first part gives 0, which kitImage treats as no texture.
    return part == 1 || part == 2 ? uiResNameToId(s_parts[part].target) : 0;
}

uint32_t uiKitPreviewSheet(int32_t b, KitCell *cell)
{
    int32_t sheet = uiKitPreviewCell(b, cell);
    // Seven characters and the terminator fill the array exactly, so the sheet number has room for
    // two digits: 7 gives uni_d07.
    char name[8] = "uni_d00";
    name[5] = (char)('0' + sheet / 10);
    name[6] = (char)('0' + sheet % 10);
    return uiResNameToId(name);
}

// ---------------------------------------------------------------------------
// Drawing

static Texture *kitImage(uint32_t id)
{
    UiTexRef *r = id ? uiTexFind(id) : nullptr;
    Texture *t = r ? r->texture : nullptr;
    // Checks format, pixels and palette together, so the drawing code can use all three without
    // testing again.
    return t && gfxTexFormat(t) == TEX_FMT_8 && gfxTexDataOrNull(t) && gfxTexPaletteOrNull(t) ? t : nullptr;
}

int32_t uiKitDrawPartEntry(int32_t part, int32_t kind, const TeamKitEntry *entry, uint32_t target)
{
    if (!entry || part < 0 || part >= KIT_PARTS)
        return 0;
    const KitPartInfo &p = s_parts[part];
    const uint8_t *b = kitBytes(entry);
    // The style comes from stored data, so it is clamped before it selects a sheet or a cell.
    int32_t style = uiKitClampStyle(part, b[p.styleByte]);
    uint32_t sheetId = part == 0 ? uiKitStyleSheet(kind, style) : uiResNameToId(p.sheet);
    Texture *sheet = kitImage(sheetId), *dst = kitImage(target);
    if (!sheet || !dst)
        return 0;
    // The cell's indices into the top-left of the target, clipped to both.
    KitCell c = uiKitPartCell(part, style);
    int32_t sw = gfxTexWidth(sheet), sh = gfxTexHeight(sheet), dw = gfxTexWidth(dst), dh = gfxTexHeight(dst);
    int32_t w = c.w, h = c.h;
    // A 48-wide cell at x 224 of a 256-wide sheet is cut to 32. A cell starting past the edge
    // gives a negative size, which the copy below turns into no bytes or no rows.
    if (c.x + w > sw)
        w = sw - c.x;
    if (c.y + h > sh)
        h = sh - c.y;
    if (w > dw)
        w = dw;
    if (h > dh)
        h = dh;
    const uint8_t *src = gfxTexImageData(sheet);
    uint8_t *out = gfxTexImageData(dst);
    // Rows step by the sheet's width on one side and the target's on the other, as the two may
    // differ. Target texels outside the cell keep their old content.
    for (int32_t y = 0; y < h; y++)
        memcpy(out + y * dw, src + (c.y + y) * sw + c.x, w > 0 ? (size_t)w : 0);
    gfxTexMarkReload(target);

    uint8_t *pal = gfxTexImagePalette(dst);
    if (uiKitIsSpecialStyle(part, style)) {
        // A special style brings its own four colours from the sheet, so the kit's colour bytes
        // are not used.
        memcpy(pal + 4 * KIT_SPECIAL_SLOT, gfxTexImagePalette(sheet) + 4 * KIT_SPECIAL_SLOT, 16);
    } else {
        for (int32_t i = 0; i < p.colours; i++) {
            uint32_t rgb = *uiKitPaletteColor(b[p.colourByte + i]) & 0xffffff;
            // The palette table has alpha 255, but these textures take 128 as opaque, so
            // 0xff0000ff is stored as 0x800000ff.
            uint32_t v = rgb | 128u << 24;
            memcpy(pal + 4 * (KIT_COLOUR_SLOT + i), &v, 4);
        }
    }
    gfxTexMarkPaletteDirty(target);
    return 1;
}

static const TeamKitEntry *kitEntry(int32_t team, int32_t kit, int32_t kind)
{
    const UiTeamGfxSource *s = uiTeamGfxSource();
    // A null entry is passed on as it is; uiKitDrawPartEntry answers it with 0.
    return s->teamKitEntry ? s->teamKitEntry(team, kit, kind) : nullptr;
}

int32_t uiKitDrawPart1(int32_t kind, int32_t team, int32_t slot, int32_t kit, int32_t pairFlag)
{
    return uiKitDrawPartEntry(0, kind, kitEntry(team, kit, kind), uiKitPart1Target(slot, kit, pairFlag));
}

int32_t uiKitDrawPart2(int32_t kind, int32_t team, int32_t kit)
{
    return uiKitDrawPartEntry(1, kind, kitEntry(team, kit, kind), uiKitPartTarget(1));
}

int32_t uiKitDrawPart3(int32_t kind, int32_t team, int32_t kit)
{
    return uiKitDrawPartEntry(2, kind, kitEntry(team, kit, kind), uiKitPartTarget(2));
}

void uiKitCompose(int32_t team, int32_t kit, int32_t kind)
{
    // Always draws the first part into uni04. The results are ignored, so a missing sheet for one
    // part does not stop the others.
    uiKitDrawPart1(kind, team, 0, kit, 0);
    uiKitDrawPart2(kind, team, kit);
    uiKitDrawPart3(kind, team, kit);
}

void uiKitSetPreviewQuad(int32_t team, int32_t kit, int32_t pairFlag, UiQuad *quad, int32_t slot)
{
    if (!quad)
        return;
    const TeamKitEntry *e = kitEntry(team, kit, 1);
    UiTexRef *tex = nullptr;
    KitCell cell{0, 0, KIT_PREVIEW_W, KIT_PREVIEW_H};
    // The entry's first byte marks a designed kit, and only then is anything drawn. If the drawing
    // fails, the ready-made preview below is used instead.
    if (e && kitBytes(e)[0] && uiKitDrawPart1(1, team, slot, kit, pairFlag)) {
        tex = uiTexFind(uiKitPart1Target(slot, kit, pairFlag));
    } else {
        const UiTeamGfxSource *s = uiTeamGfxSource();
        int32_t source = s->userTeamSource ? s->userTeamSource(team) : team;
        // Each team has two previews in a row: source team 70 with kit 1 is number 141. This call
        // also replaces the default cell, which fits only the drawn target.
        tex = uiTexFind(uiKitPreviewSheet(2 * source + kit, &cell));
    }
    uiQuadSetTexture(quad, tex);
    uiQuadSetUvRect(quad, cell.x, cell.y, cell.w, cell.h);
    uiQuadSetRect(quad, 0, 0, KIT_PREVIEW_W, KIT_PREVIEW_H);
}

void uiKitSetPreviewQuadA(UiQuad *quad, int32_t team, int32_t slot, int32_t kit)
{
    // The A form shares one target between both kits of a slot, so drawing the second kit
    // overwrites the first.
    uiKitSetPreviewQuad(team, kit, 0, quad, slot);
}

void uiKitSetPreviewQuadB(UiQuad *quad, int32_t team, int32_t slot, int32_t kit)
{
    // The B form gives each kit its own target, so both kits of slots 0 and 1 can be shown
    // together.
    uiKitSetPreviewQuad(team, kit, 1, quad, slot);
}
