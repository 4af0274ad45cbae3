// Team emblem sets: classification of emblem ids, the shared global list of
// emblem textures, loading into and giving back from a set, look-ups.
#include <cstring>

#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "gfx/tex.h"

// Shares emblem textures between sets through one global, reference-counted list. An emblem id,
// size and form are turned into a kind, and the kind into a type and variant, which select a list
// entry; a missing entry is built from a bank image, a database image or a composition. Loading
// puts a reference into a free slot of the set, and giving back the last reference destroys the
// entry. Look-ups search the same list without taking a reference and leave coordinates in static
// arrays that the next successful look-up overwrites. uiEmblemSystemInit must run before bank
// images are loaded, since it creates the group holding them.
static UiTeamGfxSource s_src;
static UiEmblemTex *s_first, *s_last;
static UiFlagGroup *s_group;   // invisible: its items only keep bank textures alive
// The entry last loaded or looked up, with its key. uiEmblemTexOfKey answers from this pair alone,
// and embGlobalDestroy clears it so that it cannot point to freed memory.
static const UiEmblemTex *s_lastEntry;
static uint32_t s_lastKey;
// Callers receive pointers into these two arrays, so they must use or copy the values before the
// next look-up.
static float s_uvOut[4][3];
static int16_t s_cornersOut[4][2];

// Index 0 is the small size, 1 the large. The fractions fit a 22 by 15 image in a 32 by 16 texture
// (22/32 = 0.6875, 15/16 = 0.9375) and a 64 by 48 image in a 64 by 64 one (48/64 = 0.75).
static const float s_defUv[2][4][3] = {
    {{0, 0, 1}, {0.6875f, 0, 1}, {0, 0.9375f, 1}, {0.6875f, 0.9375f, 1}},
    {{0, 0, 1}, {1.0f, 0, 1}, {0, 0.75f, 1}, {1.0f, 0.75f, 1}},
};
static const int16_t s_defCorners[2][4][2] = {
    {{0, 0}, {22, 0}, {0, 15}, {22, 15}},
    {{0, 0}, {64, 0}, {0, 48}, {64, 48}},
};

// The structure is copied, so the caller's need not outlive the call. Null clears every callback,
// after which teams have no emblem and edit emblems no image.
void uiTeamGfxSetSource(const UiTeamGfxSource *source)
{
    s_src = source ? *source : UiTeamGfxSource{};
}

const UiTeamGfxSource *uiTeamGfxSource()
{
    return &s_src;
}

// A missing callback and an id outside 0 to EMB_NONE both become EMB_NONE, which the loading and
// look-up functions refuse.
static int32_t srcEmblemId(int32_t team, int32_t alt)
{
    int (*fn)(int) = alt ? s_src.teamEmblemIdAlt : s_src.teamEmblemId;
    int32_t id = fn ? fn(team) : EMB_NONE;
    return id < 0 || id > EMB_NONE ? EMB_NONE : id;
}

static EditEmblemImage *srcImage(int32_t id)
{
    return s_src.emblemImage ? s_src.emblemImage(id) : nullptr;
}

static int32_t srcColoured(int32_t id)
{
    EditEmblemImage *img = srcImage(id);
    return img && s_src.emblemHasColours ? s_src.emblemHasColours(img) != 0 : 0;
}

// ---------------------------------------------------------------------------
// Classification

int32_t uiEmblemIsLarge(int32_t z)
{
    return z == 2;
}

// Takes the large flag, not z: a 2 passed here would give 22 by 15, which is why embRect converts
// z first.
void uiEmblemSize(int32_t L, int32_t *width, int32_t *height)
{
    L = L == 1;
    if (width)
        *width = L ? 64 : 22;
    if (height)
        *height = L ? 48 : 15;
}

// The id ranges are tested in ascending order, so each test needs just its upper bound. A team
// emblem with form 0 and L 1 is kind 1; a coloured edit emblem is kind 8 with form 1 and kind 9
// with form 0 or 2. An invalid id or form gives -1.
int32_t uiEmblemKind(int32_t e, int32_t form, int32_t L, int32_t coloured)
{
    if (e < 0 || e >= EMB_NONE || form < 0 || form > 2)
        return -1;
    if (e <= EMB_TEAM_LAST)
        return form == 2 ? 2 : L ? 1 : 0;
    if (e < EMB_EDIT_FIRST)
        return form == 1 ? 3 : 4;
    if (e < EMB_PATTERN_FIRST) {
        if (form == 0)
            return coloured ? 9 : 6;
        if (form == 1)
            return coloured ? 8 : 6;
        return coloured ? 9 : 7;
    }
    return 5;
}

// The default covers the composed kinds 3 and 8. It would also catch -1, so callers reject a
// negative kind beforehand.
static uint8_t embTypeOfKind(int32_t kind)
{
    switch (kind) {
    case 0: case 1: case 2: return EMB_TYPE_BANK0;
    case 4: return EMB_TYPE_BANK1;
    case 5: return EMB_TYPE_BANK2;
    case 6: case 7: return EMB_TYPE_DB_PLAIN;
    case 9: return EMB_TYPE_DB_COLOURED;
    default: return EMB_TYPE_COMPOSED;
    }
}

// Bank of a bank-image or composition kind.
static int32_t embBankOfKind(int32_t kind, int32_t L)
{
    // Kinds 0 and 1 imply their size; the other kinds that use a bank exist in both sizes and
    // follow L.
    if (kind == 0)
        return 1;
    if (kind == 1)
        return 2;
    return L ? 2 : 1;
}

// Bank row and image id of a bank-image kind.
static void embBankImage(int32_t e, int32_t kind, int32_t *row, int32_t *image)
{
    // Overlay and pattern images are numbered from the start of their own id range, so
    // EMB_PATTERN_FIRST + 3 is image 3 of the layers row, while team emblems use the id as it is.
    if (kind == 4) {
        *row = FLAG_ROW_OVERLAYS;
        *image = e - EMB_BANK_FIRST;
    } else if (kind == 5) {
        *row = FLAG_ROW_LAYERS;
        *image = e - EMB_PATTERN_FIRST;
    } else {
        *row = FLAG_ROW_IMAGES;
        *image = e;
    }
}

uint32_t uiEmblemSourceId(int32_t e, int32_t L, int32_t kind)
{
    L = L == 1;
    switch (kind) {
    case 0: case 1: case 2: case 4: case 5: {
        int32_t row, image;
        embBankImage(e, kind, &row, &image);
        return (uint32_t)uiFlagTexId(embBankOfKind(kind, L), image, row);
    }
    case 6: case 7: case 9:
        // The large textures sit 64 ids above the small ones: the edit emblem at index 5 gets base
        // + 5 when small and base + 69 when large.
        if (e >= EMB_EDIT_FIRST && e < EMB_USER_FIRST)
            return (uint32_t)((kind == 9 ? EMB_TEX_EDIT_COLOURED : EMB_TEX_EDIT) + 64 * L + (e - EMB_EDIT_FIRST));
        // Here small and large ids alternate: index 5 gets base + 10 and base + 11.
        if (e >= EMB_USER_FIRST && e < EMB_PATTERN_FIRST)
            return (uint32_t)(EMB_TEX_USER + 2 * (e - EMB_USER_FIRST) + L);
        return 0;
    // Compositions have no id that follows from the emblem; theirs comes from the cache slot they
    // are given in embGlobalBuild.
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Global list

void uiEmblemSystemInit()
{
    // Runs once per run in the start-up chain, after the UI start-up has
    // emptied the flag textures: earlier state is forgotten.
    s_first = s_last = nullptr;
    s_lastEntry = nullptr;
    s_lastKey = 0;
    s_group = uiFlagGroupCreate();
    uiFlagGroupSetVisible(s_group, 0);
    uiFlagCacheInit(FLAG_CACHE_SLOTS);
}

static void embGlobalDestroy(UiEmblemTex *g);

void uiEmblemSystemShutdown()
{
    // Each call unlinks the head, which ends the loop. Entries go whatever their reference count,
    // so sets must be freed before this, and they go before the group because removing their items
    // needs it.
    while (s_first)
        embGlobalDestroy(s_first);
    uiFlagGroupDestroy(s_group);
    s_group = nullptr;
    s_lastEntry = nullptr;
    s_lastKey = 0;
}

int32_t uiEmblemGlobalCount()
{
    int32_t n = 0;
    for (UiEmblemTex *g = s_first; g; g = g->next)
        n++;
    return n;
}

static void embGlobalLink(UiEmblemTex *g)
{
    g->prev = s_last;
    g->next = nullptr;
    if (s_last)
        s_last->next = g;
    else
        s_first = g;
    s_last = g;
}

static void embGlobalDestroy(UiEmblemTex *g)
{
    if (g->prev)
        g->prev->next = g->next;
    else
        s_first = g->next;
    if (g->next)
        g->next->prev = g->prev;
    else
        s_last = g->prev;
    // An entry holds its texture in one of three ways: through a group item, through a flag cache
    // slot, or as a texture reference of its own. The branch must match how it was built.
    if (g->item)
        uiFlagGroupRemove(s_group, g->item);   // the sweep collects the bank texture
    else if (g->type == EMB_TYPE_COMPOSED && g->slot >= 0)
        uiFlagRelease(g->variant, g->slot);     // collected the same way
    else
        uiTexRelease(g->tex);
    if (s_lastEntry == g) {
        s_lastEntry = nullptr;
        s_lastKey = 0;
    }
    memFree(g);
}

// Copies are skipped, so a search by emblem does not return them. Design and colours count just
// for compositions; other types are shared whatever the set's colours. The mask drops the top
// byte: 0xff112233 and 0x00112233 differ by 0xff000000, which masks to 0, so they match.
static UiEmblemTex *embGlobalFind(uint8_t type, int32_t e, int32_t variant, int32_t design, uint32_t c1,
                                  uint32_t c2)
{
    for (UiEmblemTex *g = s_first; g; g = g->next) {
        if (g->copy || g->type != type || g->sourceId != e || g->variant != variant)
            continue;
        if (type == EMB_TYPE_COMPOSED &&
            (g->design != design || ((g->colour1 ^ c1) & 0xffffff) || ((g->colour2 ^ c2) & 0xffffff)))
            continue;
        return g;
    }
    return nullptr;
}

// Variant of a global entry: the bank for bank images and compositions, L
// for database textures.
static int32_t embVariant(int32_t kind, int32_t L)
{
    // A large bank image therefore has variant 2, while a large database texture has variant 1.
    uint8_t type = embTypeOfKind(kind);
    return type == EMB_TYPE_DB_PLAIN || type == EMB_TYPE_DB_COLOURED ? L : embBankOfKind(kind, L);
}

// The edit emblem's palette in logical order with alpha 0-255.
static bool embImageParts(int32_t e, const uint8_t **pixels, uint32_t *palette)
{
    // The image is a 64-byte head, 256 palette entries of 4 bytes, then the pixels. The palette is
    // copied because it is converted in place, whereas the pixels pointer still refers to the
    // source's image.
    const uint8_t *img = reinterpret_cast<const uint8_t *>(srcImage(e));
    if (!img)
        return false;
    memcpy(palette, img + 64, 1024);
    uiTexPaletteFromDevice(palette, 2);
    *pixels = img + 64 + 1024;
    return true;
}

// The stored picture is 64 by 48, so the large texture takes it as it is and the small one is
// shrunk to 22 by 15. Id 0 means no source id and is refused.
static UiTexRef *embBuildDbTexture(int32_t e, int32_t L, uint32_t id)
{
    const uint8_t *pixels;
    uint32_t palette[256];
    if (!id || !embImageParts(e, &pixels, palette))
        return nullptr;
    if (L) {
        UiTexSize size{0, 0, 64, 48};
        return uiTexCreateFromPixels(id, 2, &size, pixels, palette);
    }
    const int16_t source[2] = {64, 48}, target[2] = {22, 15};
    return uiTexCreateShrunk(2, pixels, 0, palette, id, source, target);
}

// Returns a slot of the flag cache, negative on failure. Kind 3 composes from a bank image, kind 8
// from the edit emblem's own pixels.
static int32_t embBuildComposition(int32_t e, int32_t kind, int32_t L, int32_t design, uint32_t c1, uint32_t c2)
{
    uint32_t colours[2] = {c1, c2};
    int32_t bank = embBankOfKind(kind, L);
    if (kind == 3)
        return uiFlagMakeFromBank(bank, e - EMB_BANK_FIRST, design, colours, 2);
    const uint8_t *pixels;
    uint32_t palette[256];
    if (!embImageParts(e, &pixels, palette))
        return -1;
    if (L)
        return uiFlagMakeWithColors(bank, pixels, palette, design, colours, 2, 64, 48);
    const int16_t source[2] = {64, 48}, target[2] = {22, 15};
    // The shrunk picture is a temporary under the fixed id EMB_TEX_COMPOSE. It is released on
    // success and failure alike once the composition call returns, so the caller has just the slot
    // to look after.
    UiTexRef *small = uiTexCreateShrunk(2, pixels, 0, palette, EMB_TEX_COMPOSE, source, target);
    if (!small)
        return -1;
    int32_t slot = uiFlagMakeFromTexture(bank, EMB_TEX_COMPOSE, design, colours, 2);
    uiTexRelease(small);
    return slot;
}

static UiEmblemTex *embGlobalBuild(int32_t e, int32_t kind, int32_t L, int32_t design, uint32_t c1, uint32_t c2)
{
    UiEmblemTex *g = static_cast<UiEmblemTex *>(memCalloc(1, sizeof(UiEmblemTex)));
    if (!g)
        return nullptr;
    g->type = embTypeOfKind(kind);
    // Kinds 6 and 7 lead to the same type, variant and source id and so share an entry, which
    // records both as 6.
    g->sizeClass = (uint8_t)(kind == 7 ? 6 : kind);
    // The first reference belongs to the caller, which must not count itself again.
    g->refs = 1;
    g->sourceId = e;
    g->variant = embVariant(kind, L);
    g->design = design;
    // 0 is a valid cache slot, so -1 marks an entry without one.
    g->slot = -1;
    g->colour1 = c1;
    g->colour2 = c2;
    bool ok = false;
    switch (g->type) {
    case EMB_TYPE_BANK0: case EMB_TYPE_BANK1: case EMB_TYPE_BANK2: {
        int32_t row, image;
        embBankImage(e, kind, &row, &image);
        g->item = s_group ? uiFlagGroupAdd(s_group, g->variant, image, row) : nullptr;
        g->key = uiEmblemSourceId(e, L, kind);
        ok = g->item != nullptr;
        break;
    }
    case EMB_TYPE_DB_PLAIN: case EMB_TYPE_DB_COLOURED:
        g->key = uiEmblemSourceId(e, L, kind);
        g->tex = embBuildDbTexture(e, L, g->key);
        ok = g->tex != nullptr;
        break;
    default:
        g->slot = embBuildComposition(e, kind, L, design, c1, c2);
        g->key = g->slot >= 0 ? (uint32_t)uiFlagTexId(g->variant, g->slot, FLAG_ROW_CACHE) : 0;
        ok = g->slot >= 0;
        break;
    }
    // The entry is linked after its texture exists, so a failed build has just its own memory to
    // free.
    if (!ok) {
        memFree(g);
        return nullptr;
    }
    embGlobalLink(g);
    return g;
}

// ---------------------------------------------------------------------------
// Sets

UiEmblemSet *uiEmblemSetCreate(int32_t n)
{
    if (n <= 0)
        return nullptr;
    UiEmblemSet *set = static_cast<UiEmblemSet *>(memCalloc(1, sizeof(UiEmblemSet)));
    if (!set)
        return nullptr;
    set->entries = static_cast<UiEmblemEntry *>(memCalloc((uint32_t)n, sizeof(UiEmblemEntry)));
    if (!set->entries) {
        memFree(set);
        return nullptr;
    }
    set->capacity = n;
    // The zeroed record already means form 0, design 0 and no flags; the tag and the two colours
    // are what start at other values.
    set->tag = 1;
    set->colour1 = 0xff000000u;
    set->colour2 = 0xffffffffu;
    return set;
}

// Drops the entry's reference, destroys the global entry when that was the last, and clears the
// slot so that a later load can reuse it.
static void embGiveBack(UiEmblemEntry *en)
{
    UiEmblemTex *g = en->global;
    if (g && !--g->refs)
        embGlobalDestroy(g);
    *en = UiEmblemEntry{};
}

void uiEmblemSetFree(UiEmblemSet *set)
{
    if (!set)
        return;
    // Slots are freed in any order and leave gaps, so the whole capacity is walked instead of
    // stopping at the first unused one.
    for (int32_t i = 0; i < set->capacity; i++)
        if (set->entries[i].used)
            embGiveBack(&set->entries[i]);
    memFree(set->entries);
    memFree(set);
}

int32_t uiEmblemSetCount(const UiEmblemSet *set)
{
    int32_t n = 0;
    for (int32_t i = 0; set && i < set->capacity; i++)
        n += set->entries[i].used;
    return n;
}

// Later loads stamp this tag on their entries, and a release without a key matches just entries
// with the set's current tag. Restore the tag used for loading before releasing that way.
void uiEmblemSetSetTag(UiEmblemSet *set, int32_t tag)
{
    if (set)
        set->tag = tag;
}

// Returns the previous form so that the caller can put it back. A form outside 0 to 2 becomes 0.
int32_t uiEmblemSetSetForm(UiEmblemSet *set, int32_t form)
{
    if (!set)
        return 0;
    int32_t prev = set->form;
    set->form = form < 0 || form > 2 ? 0 : form;
    return prev;
}

// A null colour becomes 0xffffffff. The values apply to later loads, look-ups and releases; global
// entries already built keep the ones they were made with.
void uiEmblemSetSetColours(UiEmblemSet *set, int32_t design, const uint32_t *colour1, const uint32_t *colour2)
{
    if (!set)
        return;
    set->design = design < 0 || design >= EMB_DESIGNS ? 0 : design;
    set->colour1 = colour1 ? *colour1 : 0xffffffffu;
    set->colour2 = colour2 ? *colour2 : 0xffffffffu;
}

// The flag works once: the next uiEmblemIdOfTeam on this set uses it up, whether called for a
// load, a look-up or a release.
void uiEmblemSetUseFirstVariant(UiEmblemSet *set)
{
    if (set)
        set->flags |= 1;
}

// z 1 or the pending flag selects teamEmblemId, anything else teamEmblemIdAlt. With z 0 and no
// flag, first is 0, so alt is 1 and the second callback is asked.
int32_t uiEmblemIdOfTeam(UiEmblemSet *set, int32_t team, int32_t z)
{
    int32_t first = z == 1;
    if (set) {
        first |= (int32_t)(set->flags & 1);
        set->flags &= ~1u;
    }
    return srcEmblemId(team, !first);
}

// The call's form: z 1 with form 0 counts as form 1.
static int32_t embCallForm(const UiEmblemSet *set, int32_t z)
{
    return z == 1 && set->form == 0 ? 1 : set->form;
}

int32_t uiEmblemSetLoad(UiEmblemSet *set, int32_t z, int32_t e)
{
    if (!set || e < 0 || e >= EMB_NONE)
        return 0;
    // The free slot is found before anything is built, so a full set fails without creating a
    // texture. Loading the same emblem twice takes two slots and two references, and each needs
    // its own release.
    UiEmblemEntry *en = nullptr;
    for (int32_t i = 0; i < set->capacity && !en; i++)
        if (!set->entries[i].used)
            en = &set->entries[i];
    if (!en)
        return 0;
    int32_t L = uiEmblemIsLarge(z), F = embCallForm(set, z);
    int32_t kind = uiEmblemKind(e, F, L, srcColoured(e));
    if (kind < 0)
        return 0;
    uint8_t type = embTypeOfKind(kind);
    UiEmblemTex *g =
        embGlobalFind(type, e, embVariant(kind, L), set->design, set->colour1, set->colour2);
    if (g)
        g->refs++;
    else
        g = embGlobalBuild(e, kind, L, set->design, set->colour1, set->colour2);
    if (!g)
        return 0;
    en->used = 1;
    en->emblemId = e;
    en->tag = set->tag;
    en->L = L;
    en->kind = kind;
    en->key = g->key;
    en->global = g;
    en->packed = (uint32_t)L + ((uint32_t)e << 24);
    s_lastEntry = g;
    s_lastKey = g->key;
    return 1;
}

int32_t uiEmblemLoadId(UiEmblemSet *set, int32_t z, int32_t e)
{
    return uiEmblemSetLoad(set, z, e);
}

// Writes the team's design and colours into the set, where they stay. The look-ups and releases by
// team do not fetch them again, so after loading another team's composed emblem the set's colours
// no longer match the first.
int32_t uiEmblemLoadTeam(UiEmblemSet *set, int32_t z, int32_t team)
{
    if (!set)
        return 0;
    int32_t e = uiEmblemIdOfTeam(set, team, z);
    int32_t design = s_src.teamEmblemDesign ? s_src.teamEmblemDesign(team) : 0;
    const uint32_t *c1 = s_src.teamEmblemColour ? s_src.teamEmblemColour(team, 0) : nullptr;
    const uint32_t *c2 = s_src.teamEmblemColour ? s_src.teamEmblemColour(team, 1) : nullptr;
    uiEmblemSetSetColours(set, design, c1, c2);
    return uiEmblemSetLoad(set, z, e);
}

// ---------------------------------------------------------------------------
// Look-ups

static UiTexRef *embTexOf(const UiEmblemTex *g)
{
    if (!g)
        return nullptr;
    // An item may not have its texture yet, in which case the result is null although the entry
    // exists.
    if (g->item)
        return g->item->tex ? g->item->tex->tex : nullptr;
    if (g->type == EMB_TYPE_COMPOSED && g->slot >= 0) {
        UiFlagTex *t = uiFlagTexFind(g->variant, g->slot, FLAG_ROW_CACHE);
        return t ? t->tex : nullptr;
    }
    return g->tex;
}

// Fills the module's output copies from an entry at size L.
static void embOutputs(const UiEmblemTex *g, int32_t L)
{
    const UiFlagBank *bank = nullptr;
    // Entries backed by a flag bank take that bank's coordinates; entries with a texture of their
    // own, or whose bank is not found, use the defaults.
    if (g && (g->item || (g->type == EMB_TYPE_COMPOSED && g->slot >= 0)))
        bank = uiFlagBankGet(g->variant);
    memcpy(s_uvOut, bank ? bank->uv : s_defUv[L], sizeof s_uvOut);
    memcpy(s_cornersOut, bank ? bank->corners : s_defCorners[L], sizeof s_cornersOut);
}

// Takes no reference, so the result is valid just while some set holds the entry. A miss leaves
// the remembered entry and the output arrays as they were.
static const UiEmblemTex *embLookup(UiEmblemSet *set, int32_t z, int32_t e)
{
    if (!set || e < 0 || e >= EMB_NONE)
        return nullptr;
    int32_t L = uiEmblemIsLarge(z);
    int32_t kind = uiEmblemKind(e, embCallForm(set, z), L, srcColoured(e));
    if (kind < 0)
        return nullptr;
    const UiEmblemTex *g =
        embGlobalFind(embTypeOfKind(kind), e, embVariant(kind, L), set->design, set->colour1, set->colour2);
    if (g) {
        s_lastEntry = g;
        s_lastKey = g->key;
        embOutputs(g, L);
    }
    return g;
}

static void embRect(int32_t z, float rect[2])
{
    if (!rect)
        return;
    int32_t w, h;
    uiEmblemSize(uiEmblemIsLarge(z), &w, &h);
    rect[0] = (float)w;
    rect[1] = (float)h;
}

// On a miss the texture and *uv are null, but rect still receives the nominal size for z.
UiTexRef *uiEmblemGetTeamTexture(UiEmblemSet *set, int32_t z, int32_t team, const float **uv, float rect[2])
{
    const UiEmblemTex *g = embLookup(set, z, uiEmblemIdOfTeam(set, team, z));
    if (uv)
        *uv = g ? &s_uvOut[0][0] : nullptr;
    embRect(z, rect);
    return embTexOf(g);
}

UiTexRef *uiEmblemGetTeamTexCorners(UiEmblemSet *set, int32_t z, int32_t team, const int16_t **corners,
                                    float rect[2])
{
    return uiEmblemGetIdTexture(set, z, uiEmblemIdOfTeam(set, team, z), corners, rect);
}

UiTexRef *uiEmblemGetIdTexture(UiEmblemSet *set, int32_t z, int32_t e, const int16_t **corners, float rect[2])
{
    const UiEmblemTex *g = embLookup(set, z, e);
    if (corners)
        *corners = g ? &s_cornersOut[0][0] : nullptr;
    embRect(z, rect);
    return embTexOf(g);
}

uint32_t uiEmblemGetTeamTexKey(UiEmblemSet *set, int32_t z, int32_t team, const float **uv)
{
    return uiEmblemGetIdTexKey(set, z, uiEmblemIdOfTeam(set, team, z), uv);
}

uint32_t uiEmblemGetIdTexKey(UiEmblemSet *set, int32_t z, int32_t e, const float **uv)
{
    const UiEmblemTex *g = embLookup(set, z, e);
    if (uv)
        *uv = g ? &s_uvOut[0][0] : nullptr;
    return g ? g->key : 0;
}

// Unlike a search by emblem, this also finds copies. It makes the entry the remembered one, so
// uiEmblemTexOfKey can be called next with the same key.
uint32_t uiEmblemFindKey(uint32_t key)
{
    for (UiEmblemTex *g = s_first; key && g; g = g->next)
        if (g->key == key) {
            s_lastEntry = g;
            s_lastKey = key;
            return key;
        }
    return 0;
}

UiTexRef *uiEmblemTexOfKey(uint32_t key, const float **uv, const int16_t **corners)
{
    // Answers just for the remembered entry: any other key gives null even if its texture is
    // loaded, so look the key up first.
    if (!key || !s_lastEntry || s_lastKey != key)
        return nullptr;
    int32_t L = s_lastEntry->type == EMB_TYPE_DB_PLAIN || s_lastEntry->type == EMB_TYPE_DB_COLOURED
                    ? s_lastEntry->variant
                    : s_lastEntry->variant == 2;
    embOutputs(s_lastEntry, L);
    if (uv)
        *uv = &s_uvOut[0][0];
    if (corners)
        *corners = &s_cornersOut[0][0];
    return embTexOf(s_lastEntry);
}

// ---------------------------------------------------------------------------
// Giving back

int32_t uiEmblemReleaseIdKey(UiEmblemSet *set, int32_t z, int32_t e, uint32_t key)
{
    if (!set)
        return 0;
    int32_t L = uiEmblemIsLarge(z);
    // With a key, the first entry holding it is taken and emblem, size, tag and colours are
    // ignored. Without one, the emblem, tag, size and kind must match, and for compositions also
    // the design and colours, so the set must be in the state it was loaded with.
    int32_t kind = key ? -1 : uiEmblemKind(e, embCallForm(set, z), L, srcColoured(e));
    UiEmblemEntry *found = nullptr;
    for (int32_t i = 0; i < set->capacity && !found; i++) {
        UiEmblemEntry *en = &set->entries[i];
        if (!en->used)
            continue;
        if (key) {
            if (en->key == key)
                found = en;
            continue;
        }
        if (en->emblemId != e || en->tag != set->tag || en->L != L || en->kind != kind)
            continue;
        const UiEmblemTex *g = en->global;
        if (g->type == EMB_TYPE_COMPOSED &&
            (g->design != set->design || ((g->colour1 ^ set->colour1) & 0xffffff) ||
             ((g->colour2 ^ set->colour2) & 0xffffff)))
            continue;
        found = en;
    }
    if (!found)
        return 0;
    // The key is saved because embGiveBack clears the entry. The result counts the slots still
    // using that key: after three loads of one emblem the first release returns 2. A 0 can also
    // mean that nothing matched.
    uint32_t gone = found->key;
    embGiveBack(found);
    int32_t n = 0;
    for (int32_t i = 0; i < set->capacity; i++)
        n += set->entries[i].used && set->entries[i].key == gone;
    return n;
}

// The team's emblem id is worked out even when a key makes it irrelevant, so a pending
// first-variant flag is used up here too.
int32_t uiEmblemReleaseTeamKey(UiEmblemSet *set, int32_t z, int32_t team, uint32_t key)
{
    return uiEmblemReleaseIdKey(set, z, uiEmblemIdOfTeam(set, team, z), key);
}

int32_t uiEmblemReleaseTeam(UiEmblemSet *set, int32_t z, int32_t team)
{
    return uiEmblemReleaseTeamKey(set, z, team, 0);
}

int32_t uiEmblemReleaseId(UiEmblemSet *set, int32_t z, int32_t e)
{
    return uiEmblemReleaseIdKey(set, z, e, 0);
}

uint32_t uiEmblemCopyToId(UiEmblemSet *set, int32_t e, int32_t form, int32_t L, uint32_t key, uint32_t newId)
{
    // An id already registered is refused, so a copy cannot take over an existing texture.
    if (!set || !key || !newId || uiTexFind(newId))
        return 0;
    const UiEmblemEntry *held = nullptr;
    for (int32_t i = 0; i < set->capacity && !held; i++) {
        const UiEmblemEntry *en = &set->entries[i];
        if (en->used && en->emblemId == e && en->key == key && en->L == (L == 1))
            held = en;
    }
    (void)form;
    UiEmblemEntry *slot = nullptr;
    for (int32_t i = 0; i < set->capacity && !slot; i++)
        if (!set->entries[i].used)
            slot = &set->entries[i];
    // The source entry and a free slot are both secured before duplicating, so no texture has to
    // be undone for lack of room.
    if (!held || !slot)
        return 0;
    UiEmblemTex *g = static_cast<UiEmblemTex *>(memCalloc(1, sizeof(UiEmblemTex)));
    if (!g)
        return 0;
    g->tex = uiTexDuplicate(key, newId);
    if (!g->tex) {
        memFree(g);
        return 0;
    }
    const UiEmblemTex *src = held->global;
    g->type = src->type == EMB_TYPE_COMPOSED ? (uint8_t)EMB_TYPE_DB_PLAIN : src->type;
    g->sizeClass = src->sizeClass;
    // Keeps embGlobalFind from handing the copy out as the emblem's normal texture; it is reached
    // through its key.
    g->copy = 1;
    g->refs = 1;
    g->key = newId;
    g->sourceId = e;
    g->variant = src->variant;
    g->design = src->design;
    g->slot = -1;
    g->colour1 = src->colour1;
    g->colour2 = src->colour2;
    embGlobalLink(g);
    *slot = *held;
    // The slot repeats the held entry's emblem, tag and size but has its own key and reference, so
    // releasing newId leaves the original loaded.
    slot->key = newId;
    slot->global = g;
    return newId;
}
