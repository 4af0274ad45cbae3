// Kit records: before each match the two records of each side are filled
// from the club's kit and colour entries or its default tables; plain bibs
// replace them in the modes that use bibs.
#include <cstring>

#include "prg/data/db_records.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/kit_kit.h"

// Fills the four kit records of a match, two for each side, from callbacks installed through
// uiKitSetMatchSource. uiKitSetupTeam splits a side's kit byte into one variant per kind and calls
// uiKitFillRecord for each, which either takes the bib path or gathers colours, styles and a model
// number. The source has to be installed before the setup, because a missing callback is no error:
// its value just falls back to 0 or a default. Records are shared static state, so each setup
// overwrites what pointers from uiKitRecord show.
static UiKitMatchSource s_match;
static KitRecord s_records[4];

// The struct is copied, so the caller need not keep its own; null puts back a default one.
void uiKitSetMatchSource(const UiKitMatchSource *source)
{
    s_match = source ? *source : UiKitMatchSource{};
}

// Side 1, kind 0 is record 2. Out of range gives null, which uiKitFillRecord ignores.
KitRecord *uiKitRecord(int32_t side, int32_t kind)
{
    return side >= 0 && side < 2 && kind >= 0 && kind < 2 ? &s_records[2 * side + kind] : nullptr;
}

// Rounds down to a multiple of five, so 37 gives 35. Only 1 to 4 differ and give 3; negative
// values and those past the palette give 0.
int32_t uiKitBibColourIndex(int32_t h)
{
    if (h >= 1 && h <= 4)
        return 3;
    int32_t l = h / 5 * 5;
    return h >= 0 && l < KIT_PALETTE_COLOURS ? l : 0;
}

// A model byte of 12 or more wins outright. Otherwise the classes pick 0 to 3 and the team kind
// adds 8 or 4, which keeps the result below 12: classes 1 and 0 read entry 2, giving 2, and team
// kind 3 makes that 6.
int32_t uiKitModelNumber(int32_t class0, int32_t class1, int32_t modelByte, int32_t teamKind)
{
    static const int32_t byClass[4] = {3, 1, 2, 0};
    if (modelByte >= 12)
        return modelByte;
    int32_t m = byClass[(class1 & 1) + 2 * (class0 & 1)];
    return m + (teamKind == 2 ? 8 : teamKind == 3 ? 4 : 0);
}

// Alpha is forced to full, so a colour of 0 is stored as opaque black.
static void kitPut(uint8_t out[4], uint32_t rgba)
{
    rgba |= 0xff000000u;
    memcpy(out, &rgba, 4);
}

static const TeamKitEntry *kitDesigned(int32_t team, int32_t variant, int32_t kind)
{
    const UiTeamGfxSource *src = uiTeamGfxSource();
    const TeamKitEntry *e = src->teamKitEntry ? src->teamKitEntry(team, variant, kind) : nullptr;
    return e && e->inUse ? e : nullptr;
}

// The kit class (and model byte, -1 none) of a kind: the designed entry's
// part-1 style, else the club's kit table.
static int32_t kitClassOf(int32_t team, int32_t variant, int32_t kind, int32_t *modelByte)
{
    uint8_t trim = 0, cls = 0;
    if (const TeamKitEntry *e = kitDesigned(team, variant, kind)) {
        if (s_match.part1Style)
            s_match.part1Style(uiKitClampStyle(0, e->shirtStyle), &trim, &cls);
        return cls & 1;
    }
    KitClubDefaults d{};
    // The model byte is written only on this path. When both kinds come from the table, the later
    // call for kind 1 replaces the byte of kind 0.
    if (s_match.clubDefaults && s_match.clubDefaults(team, variant, kind, &d)) {
        *modelByte = d.model;
        return d.kitClass & 1;
    }
    return 0;
}

void uiKitFillRecord(KitRecord *r, int32_t side, int32_t kind, int32_t variant)
{
    if (!r)
        return;
    const UiTeamGfxSource *src = uiTeamGfxSource();
    int32_t team = s_match.sideTeam ? s_match.sideTeam(side) : 0;
    // Kit, colour and class lookups use club; the bib test, standardIndex and the team kind stay
    // with team.
    int32_t club = src->userTeamSource ? src->userTeamSource(team) : team;
    int32_t mode = s_match.gameMode ? s_match.gameMode() : 0;
    r->side = (uint8_t)side;
    bool bibs = mode == 5 || (mode == 10 && s_match.bibKitsActive && s_match.bibKitsActive(mode));
    if (bibs && team != 202 && team != 203) {
        int32_t l = uiKitBibColourIndex(s_match.bibColourByte ? s_match.bibColourByte(variant) : 0);
        r->model = 70;
        r->source = 2;
        r->kind0 = 1;
        r->standardIndex = (uint16_t)(5 * team);
        memset(r->styles, 0, sizeof r->styles);
        kitPut(r->partStyles, *uiKitPaletteColor(l));
        // l is already rounded, so only the special index 3 gets white here; all others get black.
        kitPut(r->colourA, l >= 1 && l <= 4 ? 0xffffffffu : 0xff000000u);
        return;
    }
    r->kind0 = kind == 0;
    // Colours and style bytes: the colour entry, else the club's defaults.
    KitClubDefaults d{};
    bool haveDefaults = s_match.clubDefaults && s_match.clubDefaults(club, variant, kind, &d);
    const uint8_t *ce = s_match.teamKitColours ? s_match.teamKitColours(club, variant, kind) : nullptr;
    // A first byte of 0 marks the colour entry as unused and sends the record to the defaults.
    if (ce && ce[0]) {
        kitPut(r->colourA, *uiKitPaletteColor(ce[4]));
        kitPut(r->colourB, *uiKitPaletteColor(ce[2]));
        kitPut(r->colourC, *uiKitPaletteColor(ce[6]));
        const uint8_t styles[5] = {ce[1], ce[3], ce[5], ce[7], ce[8]};
        memcpy(r->styles, styles, 5);
    } else {
        kitPut(r->colourA, d.colours[0]);
        kitPut(r->colourB, d.colours[1]);
        kitPut(r->colourC, d.colours[2]);
        memcpy(r->styles, d.styles, 5);
    }
    if (const TeamKitEntry *e = kitDesigned(club, variant, kind)) {
        r->source = 1;
        r->partStyles[0] = (uint8_t)uiKitClampStyle(0, e->shirtStyle);
        r->partStyles[1] = (uint8_t)uiKitClampStyle(1, e->shortsStyle);
        r->partStyles[2] = (uint8_t)uiKitClampStyle(2, e->socksStyle);
        r->entryByte5 = e->part4;
        // These limits match the first special styles 57, 36 and 30, tested after clamping, so an
        // out-of-range style has become 0 and is not special.
        r->special[0] = r->partStyles[0] > 56;
        r->special[1] = r->partStyles[1] > 35;
        r->special[2] = r->partStyles[2] > 29;
        for (int32_t i = 0; i < 11; i++)
            r->colourIndex[i] = e->colour[i] < KIT_PALETTE_COLOURS ? e->colour[i] : 0;
        uint8_t cls = 0;
        r->trim = 0;
        if (s_match.part1Style)
            s_match.part1Style(r->partStyles[0], &r->trim, &cls);
    } else {
        r->source = 0;
        // Team 10, kind 1, variant 1 gives 53.
        r->standardIndex = (uint16_t)(5 * team + 2 * kind + (variant & 1));
        r->trim = haveDefaults ? d.trim : 0;
    }
    // The model from both kinds' classes, each kind with its own variant.
    int32_t kitByte = s_match.sideKitByte ? s_match.sideKitByte(side) : 0;
    int32_t modelByte = -1;
    // Both kinds are read whichever one is being filled, so outside the bib path the two records
    // of a side get the same model.
    int32_t class0 = kitClassOf(club, (kitByte >> 1) & 1, 0, &modelByte);
    int32_t class1 = kitClassOf(club, kitByte & 1, 1, &modelByte);
    int32_t teamKind = src->teamKind ? src->teamKind(team) : 0;
    r->model = (uint8_t)uiKitModelNumber(class0, class1, modelByte, teamKind);
}

void uiKitSetupTeam(int32_t side)
{
    if (side < 0 || side > 1)
        return;
    int32_t kitByte = s_match.sideKitByte ? s_match.sideKitByte(side) : 0;
    // Bit 1 holds the variant of kind 0 and bit 0 that of kind 1: a kit byte of 2 means variants 1
    // and 0.
    uiKitFillRecord(uiKitRecord(side, 0), side, 0, (kitByte >> 1) & 1);
    uiKitFillRecord(uiKitRecord(side, 1), side, 1, kitByte & 1);
}
