// Kit badge slots: per slot a 128 x 128 and a 64 x 64 8-bit texture that
// carry the club emblem for the player models.  The emblems of non-edited
// clubs come through a private emblem set that lives only while a slot has
// emblems loaded.
#include <cstring>

#include "prg/data/db_records.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/kit_kit.h"
#include "prg/ui/sprite/uitex.h"
#include "core/heap.h"
#include "gfx/tex.h"

// Fills the badge textures of a few fixed slots with a club's emblem. A load first finds or
// creates the slot's two textures, then splits: edited clubs are composed by uiKitSceneCompose,
// other clubs have their emblem pasted from the shared emblem set. That set is created on demand
// and freed by kitBadgeFreeSetWhenIdle once no slot records an emblem club, so a slot's emblemClub
// must be cleared before that check is made. The badge textures themselves stay until
// uiKitReleaseTextures.
struct KitBadgeSlot {
    UiTexRef *large, *small;   // 9940 + 2n, 9941 + 2n
    int32_t badgeClub;         // edited club shown, -1 free
    int32_t emblemClub;        // club whose emblems are loaded, -1 none
};

// Free is -1 and not 0, because the tests for a loaded emblem take any number from 0 up as a club.
static KitBadgeSlot s_slots[KIT_BADGE_SLOTS] = {{nullptr, nullptr, -1, -1}, {nullptr, nullptr, -1, -1}};
static UiEmblemSet *s_set;

void uiKitBadgesReset()
{
    for (KitBadgeSlot &s : s_slots)
        s = KitBadgeSlot{nullptr, nullptr, -1, -1};
    // Nothing is released here; the slots and the set are simply forgotten, so this suits only a
    // heap that has been started afresh.
    s_set = nullptr;
}

int32_t uiKitIsEditedClub(int32_t team)
{
    const UiTeamGfxSource *src = uiTeamGfxSource();
    bool range = (team >= 64 && team <= 201) || team == 289 || team == 290;
    // The number range is tested first, so teamKind is asked only about teams that could be
    // edited. With no teamKind callback no team counts as edited.
    return range && src->teamKind && src->teamKind(team) == 3;
}

int32_t uiKitTeamHasDesign(int32_t team)
{
    const UiTeamGfxSource *src = uiTeamGfxSource();
    // Teams 289 and 290 are let through whatever their kind, while 64-201 still need kind 3.
    bool edited = uiKitIsEditedClub(team) || team == 289 || team == 290;
    if (!edited || !src->teamKitEntry)
        return 0;
    // Looks at up to four entries, two kits by two kinds, and one designed entry is enough.
    for (int32_t kit = 0; kit < 2; kit++)
        for (int32_t kind = 0; kind < 2; kind++) {
            const TeamKitEntry *e = src->teamKitEntry(team, kit, kind);
            if (e && e->inUse)   // a non-zero first byte marks a designed kit
                return 1;
        }
    return 0;
}

static UiTexRef *kitBadgeTexture(uint32_t id, int32_t side)
{
    // A texture already registered under the id is reused as it is, with its old texels; only a
    // new one is cleared.
    if (UiTexRef *r = uiTexFind(id))
        return r;
    void *buf = gfxTexImageAlloc(TEX_TYPE_8, side, side, 0);
    Texture *t = buf ? gfxTexImageCreate(buf, id, TEX_TYPE_8, side, side) : nullptr;
    if (!t) {
        memFree(buf);
        return nullptr;
    }
    // Index 0 everywhere, so a new badge holds no stray texels before something is pasted.
    memset(gfxTexImageData(t), 0, (size_t)side * side);
    UiTexRef *r = uiTexAdd(t);
    if (!r)
        memFree(t);
    return r;
}

// Must be called after a slot's emblemClub is set to -1; a slot still naming a club keeps the set
// alive.
static void kitBadgeFreeSetWhenIdle()
{
    for (const KitBadgeSlot &s : s_slots)
        if (s.emblemClub >= 0)
            return;
    uiEmblemSetFree(s_set);
    s_set = nullptr;
}

// Pastes the club's large emblem at (0, 0) and a one-eighth copy at (64, 0)
// of the large badge, texels of alpha 0 left out; both badges take the
// emblem's palette.
static int32_t kitBadgePaste(KitBadgeSlot &slot, int32_t team)
{
    UiTexRef *ref = uiEmblemGetTeamTexture(s_set, 2, team, nullptr, nullptr);
    const Texture *src = ref ? ref->texture : nullptr;
    // The paste copies indices, so an emblem that is not 8-bit is refused before either badge is
    // changed.
    if (!src || gfxTexFormat(src) != TEX_FMT_8)
        return 0;
    Texture *large = slot.large->texture, *small = slot.small->texture;
    gfxTexSetPalette(large, gfxTexImagePalette(src));
    gfxTexSetPalette(small, gfxTexImagePalette(src));
    gfxTexBlitIndexed(large, src, 0, 0, 0);
    // A 128 x 128 emblem gives a 16 x 16 copy. A side under 8 gives 0, and the copy is then left
    // out.
    int32_t w = gfxTexWidth(src) / 8, h = gfxTexHeight(src) / 8;
    void *buf = w > 0 && h > 0 ? gfxTexImageAlloc(TEX_TYPE_8, w, h, 0) : nullptr;
    Texture *eighth = buf ? gfxTexImageCreate(buf, 0, TEX_TYPE_8, w, h) : nullptr;
    // The small copy is optional: if it can't be made, the large emblem is still pasted and the
    // result is still 1.
    if (eighth) {
        gfxTexSetPalette(eighth, gfxTexImagePalette(src));
        if (gfxTexShrinkCopy(eighth, src) == 0)
            gfxTexBlitIndexed(large, eighth, 64, 0, 0);
    }
    memFree(buf);
    // The large badge has new texels and a new palette, so it is reloaded; the small one got only
    // a palette.
    gfxTexMarkReload(gfxTexNumber(large));
    gfxTexMarkPaletteDirty(gfxTexNumber(small));
    return 1;
}

static int32_t kitBadgeLoad(int32_t team, int32_t kit, int32_t kind, int32_t slotIndex, int32_t keepScene)
{
    if (slotIndex < 0 || slotIndex >= KIT_BADGE_SLOTS)
        return 0;
    KitBadgeSlot &slot = s_slots[slotIndex];
    // Both pointers are stored before the check, so if only one texture was made the slot still
    // holds it and uiKitReleaseTextures can release it.
    slot.large = kitBadgeTexture((uint32_t)(KIT_BADGE_TEX + 2 * slotIndex), 128);
    slot.small = kitBadgeTexture((uint32_t)(KIT_BADGE_TEX + 2 * slotIndex + 1), 64);
    if (!slot.large || !slot.small)
        return 0;
    if (uiKitIsEditedClub(team)) {
        int32_t done = uiKitSceneCompose(team, kit, kind, slotIndex, keepScene);
        // A failed composition clears the club, so uiKitSlotHolds does not report a badge that was
        // not drawn.
        slot.badgeClub = done ? team : -1;
        return done;
    }
    if (!uiKitEmblemSet())
        return 0;
    if (slot.emblemClub < 0) {
        uiEmblemLoadTeam(s_set, 2, team);
        uiEmblemLoadTeam(s_set, 1, team);
        slot.emblemClub = team;
    }
    int32_t done = kitBadgePaste(slot, team);
    // Indices and palette have been written to the badges by now, so both emblem sizes can go.
    // emblemClub is reset before the idle check, or the set would be kept.
    uiEmblemReleaseTeam(s_set, 2, team);
    uiEmblemReleaseTeam(s_set, 1, team);
    slot.emblemClub = -1;
    kitBadgeFreeSetWhenIdle();
    return done;
}

int32_t uiKitLoadTextures(int32_t team, int32_t kit, int32_t kind, int32_t slotIndex)
{
    // The last argument matters only for edited clubs: 0 lets the scene go after composing, 1
    // keeps it.
    return kitBadgeLoad(team, kit, kind, slotIndex, 0);
}

int32_t uiKitRebuildTextures(int32_t team, int32_t kit, int32_t kind, int32_t slotIndex)
{
    return kitBadgeLoad(team, kit, kind, slotIndex, 1);
}

UiEmblemSet *uiKitEmblemSet()
{
    // If creation fails s_set stays null, so callers check the result and the next call tries
    // again.
    if (!s_set)
        s_set = uiEmblemSetCreate(4);
    return s_set;
}

void uiKitEmblemSetIdle() { kitBadgeFreeSetWhenIdle(); }

// Refreshes the palettes only; the texels keep their indices, so the slot must already have its
// textures. Without them it returns 0.
int32_t uiKitRedrawEmblemPalette(int32_t team, int32_t slotIndex)
{
    if (slotIndex < 0 || slotIndex >= KIT_BADGE_SLOTS || !uiKitEmblemSet())
        return 0;
    KitBadgeSlot &slot = s_slots[slotIndex];
    if (!slot.large || !slot.small)
        return 0;
    // Loads and releases must balance: an emblem the slot already holds is neither loaded nor
    // released here.
    bool held = slot.emblemClub == team;
    if (!held)
        uiEmblemLoadTeam(s_set, 2, team);
    UiTexRef *ref = uiEmblemGetTeamTexture(s_set, 2, team, nullptr, nullptr);
    const Texture *src = ref ? ref->texture : nullptr;
    int32_t done = src && gfxTexFormat(src) == TEX_FMT_8;
    if (done) {
        gfxTexSetPalette(slot.large->texture, gfxTexImagePalette(src));
        gfxTexSetPalette(slot.small->texture, gfxTexImagePalette(src));
        gfxTexMarkPaletteDirty(gfxTexNumber(slot.large->texture));
        gfxTexMarkPaletteDirty(gfxTexNumber(slot.small->texture));
    }
    if (!held)
        uiEmblemReleaseTeam(s_set, 2, team);
    kitBadgeFreeSetWhenIdle();
    return done;
}

void uiKitReleaseTextures(int32_t slotIndex)
{
    if (slotIndex < 0 || slotIndex >= KIT_BADGE_SLOTS)
        return;
    KitBadgeSlot &slot = s_slots[slotIndex];
    uiTexRelease(slot.large);
    uiTexRelease(slot.small);
    // The emblems are released by the club number still in the slot, so this comes before the slot
    // is reset, and the idle check comes after.
    if (slot.emblemClub >= 0 && s_set) {
        uiEmblemReleaseTeam(s_set, 2, slot.emblemClub);
        uiEmblemReleaseTeam(s_set, 1, slot.emblemClub);
    }
    slot = KitBadgeSlot{nullptr, nullptr, -1, -1};
    kitBadgeFreeSetWhenIdle();
}

int32_t uiKitSlotHolds(int32_t team, int32_t slotIndex)
{
    if (slotIndex < 0 || slotIndex >= KIT_BADGE_SLOTS)
        return 0;
    const KitBadgeSlot &slot = s_slots[slotIndex];
    // Asks the texture registry instead of trusting the slot's pointers, so both ids must be
    // registered at this moment.
    bool textures = uiTexFind((uint32_t)(KIT_BADGE_TEX + 2 * slotIndex)) &&
                    uiTexFind((uint32_t)(KIT_BADGE_TEX + 2 * slotIndex + 1));
    if (uiKitIsEditedClub(team))
        return slot.badgeClub == team && textures;
    return slot.emblemClub == team && s_set && uiEmblemGetTeamTexKey(s_set, 2, team, nullptr) &&
           uiEmblemGetTeamTexKey(s_set, 1, team, nullptr);
}
