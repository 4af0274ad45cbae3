// The flag banks and the team-emblem page (see mf_emblem_page.h).
#include "prg/matchflow/mf_emblem_page.h"

#include "core/heap.h"
#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/hud/hud_kit.h"
#include "prg/match/people/match_setup.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_pending.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/team/flag_bank.h"
#include "prg/venue/venue.h"

namespace {

enum : int32_t { BANK_SMALL = 1, BANK_LARGE = 2, SIDES = 2, COMPETITION_GROUPS = 2 };
enum : uint32_t { KIND_SMALL = 1, KIND_LARGE = 2, FIRST_VARIANT = 1 };
// Load steps: 0 create, 1 fill, 2-3 the venue's copies, 4 done.
enum : int32_t { LOAD_CREATE = 0, LOAD_FILL = 1, LOAD_VENUE = 2, LOAD_VENUE_AGAIN = 3, LOAD_DONE = 4 };
// Release steps: 0 entries and set, 1 the set only, 2 released.
enum : int32_t { RELEASE_ENTRIES = 0, RELEASE_SET = 1, RELEASE_DONE = 2 };

// set doubles as the existence flag: it is null until the create step and again after the release,
// and the look-ups test it. Load and release count their steps separately, so resetting one does
// not disturb the other.
struct EmblemPage {
    UiEmblemSet *set;   // the HUD's emblem set while the page exists
    MflEmblemEntry entries[MFL_EMBLEM_ENTRIES];
    int32_t loadStep;
    int32_t releaseStep;
};
EmblemPage s_page;
uint8_t s_flagBanks = MFL_FLAGS_IDLE;

// ------------------------------------------------------------ special entries

// A blank emblem: a grey field in a darker rim, drawn larger than it shows
// (the quad is sized to the emblem, the texture stretched over it).
struct Special {
    int32_t entry;
    uint32_t texture;
    int16_t texSize;     // square texture, texels
    float size[2];       // the emblem's size
};
const Special kSpecials[2] = {
    {MFL_EMBLEM_BLANK_LARGE, MFL_EMBLEM_BLANK_TEX_LARGE, 64, {64, 48}},
    {MFL_EMBLEM_BLANK_SMALL, MFL_EMBLEM_BLANK_TEX_SMALL, 32, {22, 15}},
};
// Corners TL, TR, BL, BR, each (u, v, 1).
const float kFullUv[12] = {0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1};
enum : uint32_t { BLANK_FIELD = 0xc0a0a0a0u, BLANK_RIM = 0xff606060u };
enum : int32_t { BLANK_RIM_TEXELS = 2 };

// Null means an ordinary entry, and the look-ups then go on to the table. Numbers 9 and 10 lie
// past the table's range, so they cannot clash with its entries.
const Special *special(int32_t entry)
{
    for (const Special &s : kSpecials)
        if (s.entry == entry)
            return &s;
    return nullptr;
}

void specialsPrepare()
{
    // Sized for the larger blank. Rows are packed n pixels apart, so the 32-texel texture uses the
    // first 1024 cells; a texSize above 64 would run past the end.
    static uint32_t pixels[64 * 64];
    for (const Special &s : kSpecials) {
        // A texture that is already there is kept, so a repeated fill does not create it twice.
        if (uiTexFind(s.texture))
            continue;
        int32_t n = s.texSize;
        for (int32_t y = 0; y < n; y++)
            for (int32_t x = 0; x < n; x++) {
                // With 32 texels the rim is columns and rows 0, 1, 30 and 31, and the field covers
                // 2 to 29.
                bool rim = x < BLANK_RIM_TEXELS || y < BLANK_RIM_TEXELS || x >= n - BLANK_RIM_TEXELS ||
                           y >= n - BLANK_RIM_TEXELS;
                pixels[y * n + x] = rim ? BLANK_RIM : BLANK_FIELD;
            }
        const UiTexSize size = {0, 0, s.texSize, s.texSize};
        uiTexCreateFromPixels(s.texture, 4, &size, pixels, nullptr);
    }
}

void specialsRelease()
{
    for (const Special &s : kSpecials)
        if (UiTexRef *t = uiTexFind(s.texture))
            uiTexRelease(t);
}

// ------------------------------------------------------------ entries

const MflEmblemEntry *filled(int32_t entry)
{
    const MflEmblemEntry *e = mflEmblemPageEntry(entry);
    // The set is tested as well as the team: before the first fill the table is all zeros, and
    // team 0 is not the empty mark.
    return s_page.set && e && e->team != MFL_EMBLEM_NO_TEAM ? e : nullptr;
}

// The set takes its variant choice from a flag that each call reads once.
void variantFor(const MflEmblemEntry &e)
{
    if (e.variant == FIRST_VARIANT)
        uiEmblemSetUseFirstVariant(s_page.set);
}

void entryLoad(int32_t n, uint16_t team, uint32_t kind)
{
    MflEmblemEntry &e = s_page.entries[n];
    // Written before the load, because variantFor reads the entry and entriesRelease later passes
    // the same team and kind back to the set. What the entry held before is overwritten, not
    // released.
    e = {team, kind, FIRST_VARIANT};
    variantFor(e);
    uiEmblemLoadTeam(s_page.set, int32_t(kind), team);
}

void pageFill()
{
    // All entries are emptied first, so the group's stay empty outside group competitions.
    for (MflEmblemEntry &e : s_page.entries)
        e = {MFL_EMBLEM_NO_TEAM, 0, 0};
    for (int32_t side = 0; side < SIDES; side++) {
        // Side 1 goes to entry 1 (large) and entry 3 (small).
        entryLoad(MFL_EMBLEM_SIDE_LARGE + side, matchSetup.teamId[side], KIND_LARGE);
        entryLoad(MFL_EMBLEM_SIDE_SMALL + side, matchSetup.teamId[side], KIND_SMALL);
    }
    specialsPrepare();
    if (mflIsCompetitionClass2()) {
        uint16_t teams[MFL_EMBLEM_GROUP_TEAMS];
        carCurrentEntryTeams(teams);
        mflEmblemPageLoadGroup(teams);
    }
}

// Both sides' large emblems under the venue's texture numbers, then into
// the venue's banners.
void venueApply()
{
    for (int32_t side = 0; side < SIDES; side++) {
        // The key comes from the side's large entry, so the entries must be filled before this
        // step. The copies go under 28990 for side 0 and 28991 for side 1.
        uint32_t key = mflEmblemTexKey(MFL_EMBLEM_SIDE_LARGE + side);
        int32_t emblem = dbTeamEmblemId(matchSetup.teamId[side]);
        uiEmblemCopyToId(s_page.set, emblem, 1, 1, key, MFL_EMBLEM_VENUE_TEX + uint32_t(side));
        scnVenueCopyTextures(side);
    }
}

void entriesRelease()
{
    // Released under the tag they were loaded with (the shoot-out panel
    // reads the set under its own).
    hudEmblemSetTag(0);
    for (MflEmblemEntry &e : s_page.entries) {
        if (e.team == MFL_EMBLEM_NO_TEAM)
            continue;
        variantFor(e);
        uiEmblemReleaseTeam(s_page.set, int32_t(e.kind), e.team);
        // Marked empty, so a second release passes over the entry.
        e.team = MFL_EMBLEM_NO_TEAM;
    }
}

}  // namespace

// ------------------------------------------------------------ flag banks

void mflFlagBanksLoadStart()
{
    if (s_flagBanks != MFL_FLAGS_IDLE)
        return;
    // With the page already there the banks are not requested, yet the state still moves to
    // loading, so the caller's wait and release follow the same path.
    if (!mflEmblemPageExists()) {
        uiFlagBankLoadCur(BANK_SMALL);
        uiFlagBankLoadCur(BANK_LARGE);
    }
    s_flagBanks = MFL_FLAGS_LOADING;
}

int32_t mflFlagBanksLoadWait()
{
    // Idle and loaded both answer 1, so a wait without a start does not hang.
    if (s_flagBanks != MFL_FLAGS_LOADING)
        return 1;
    if (!mflEmblemPageExists() && !(uiFlagBankIsLoaded(BANK_SMALL) && uiFlagBankIsLoaded(BANK_LARGE)))
        return 0;
    s_flagBanks = MFL_FLAGS_LOADED;
    return 1;
}

// Heap area 15 goes with the banks: it lies over the replay ring's frames,
// which the match is about to record.
void mflFlagBanksRelease()
{
    // A load still under way is not cut short: mflFlagBanksLoadWait must have returned 1 for it
    // before a release takes effect.
    if (s_flagBanks != MFL_FLAGS_LOADED)
        return;
    uiFlagBankUnload(BANK_SMALL);
    uiFlagBankUnload(BANK_LARGE);
    memReleaseArea15();
    s_flagBanks = MFL_FLAGS_IDLE;
}

uint8_t mflFlagBanksState() { return s_flagBanks; }

// ------------------------------------------------------------ the page

void mflEmblemPageReset() { s_page.loadStep = LOAD_CREATE; }

// Does one stage per call and returns 1 once the venue step has run. A fresh page takes three
// calls (create, fill, venue), an existing one two; later calls keep answering 1 until
// mflEmblemPageReset.
int32_t mflEmblemPageLoadStep()
{
    switch (s_page.loadStep) {
    case LOAD_CREATE:
        if (mflEmblemPageExists()) {
            // Create and fill are skipped, but the venue's copies are made again from the entries
            // the page holds.
            s_page.loadStep = LOAD_VENUE;
            return 0;
        }
        hudEmblemSetCreate(MFL_EMBLEM_ENTRIES);
        s_page.set = hudEmblemSet();
        s_page.loadStep = LOAD_FILL;
        return 0;
    case LOAD_FILL:
        pageFill();
        s_page.loadStep = LOAD_VENUE;
        return 0;
    case LOAD_VENUE:
    case LOAD_VENUE_AGAIN:
        venueApply();
        s_page.loadStep = LOAD_DONE;
        return 1;
    default:
        return 1;
    }
}

void mflEmblemPageReleaseReset() { s_page.releaseStep = RELEASE_ENTRIES; }

// The first call after a reset does all the work and still returns 0; the next one returns 1.
int32_t mflEmblemPageReleaseStep()
{
    switch (s_page.releaseStep) {
    case RELEASE_ENTRIES:
        // The teams go back while the set still exists, since each release is made through it.
        entriesRelease();
        [[fallthrough]];
    case RELEASE_SET:
        specialsRelease();
        hudEmblemSetFree();
        // From here mflEmblemPageExists answers 0 and look-ups in the table find nothing; the next
        // load creates a new set.
        s_page.set = nullptr;
        s_page.releaseStep = RELEASE_DONE;
        return 0;
    case RELEASE_DONE:
        return 1;
    default:
        return 0;
    }
}

int32_t mflEmblemPageExists() { return s_page.set ? 1 : 0; }

// Positions are kept: teams[2] goes to entry 6 even if teams[1] is skipped. A skipped position
// leaves its entry as it was rather than emptying it.
void mflEmblemPageLoadGroup(const uint16_t teams[MFL_EMBLEM_GROUP_TEAMS])
{
    for (int32_t i = 0; i < MFL_EMBLEM_GROUP_TEAMS; i++)
        if (teams[i] != MFL_EMBLEM_NO_TEAM)
            entryLoad(MFL_EMBLEM_GROUP_FIRST + i, teams[i], KIND_LARGE);
}

const MflEmblemEntry *mflEmblemPageEntry(int32_t n)
{
    return n >= 0 && n < MFL_EMBLEM_ENTRIES ? &s_page.entries[n] : nullptr;
}

// ------------------------------------------------------------ look-ups

UiTexRef *mflEmblemTexture(int32_t entry, uint32_t *texKey, const int16_t **corners)
{
    // Cleared up front so that the early returns leave a zero key and null corners. A blank
    // entry's corners stay null even when its texture is found.
    if (texKey)
        *texKey = 0;
    if (corners)
        *corners = nullptr;
    if (const Special *s = special(entry)) {
        UiTexRef *t = uiTexFind(s->texture);
        if (t && texKey)
            *texKey = s->texture;
        return t;
    }
    const MflEmblemEntry *e = filled(entry);
    if (!e)
        return nullptr;
    if (texKey)
        *texKey = mflEmblemTexKey(entry);
    // mflEmblemTexKey has used up the flag for its own call, so it is set again for this one.
    variantFor(*e);
    return uiEmblemGetTeamTexCorners(s_page.set, int32_t(e->kind), e->team, corners, nullptr);
}

UiTexRef *mflEmblemTextureQuad(int32_t entry, const float **uv, float size[2])
{
    if (uv)
        *uv = nullptr;
    if (const Special *s = special(entry)) {
        UiTexRef *t = uiTexFind(s->texture);
        if (t && uv)
            *uv = kFullUv;
        // Unlike uv, size is not cleared first: it is written only when the texture is found, so
        // the caller must test the result before using it.
        if (t && size) {
            size[0] = s->size[0];
            size[1] = s->size[1];
        }
        return t;
    }
    const MflEmblemEntry *e = filled(entry);
    if (!e)
        return nullptr;
    variantFor(*e);
    return uiEmblemGetTeamTexture(s_page.set, int32_t(e->kind), e->team, uv, size);
}

uint32_t mflEmblemTexKey(int32_t entry)
{
    if (const Special *s = special(entry))
        return uiTexFind(s->texture) ? s->texture : 0;
    const MflEmblemEntry *e = filled(entry);
    if (!e)
        return 0;
    variantFor(*e);
    return uiEmblemGetTeamTexKey(s_page.set, int32_t(e->kind), e->team, nullptr);
}

int32_t mflIsCompetitionClass2() { return carCompetitionClass() == COMPETITION_GROUPS ? 1 : 0; }

// ------------------------------------------------------------ the table

const MflEmblemLoaders *mflEmblemLoadersReal()
{
    // The initialisers go by position and must follow the field order of MflEmblemLoaders. Several
    // fields share a signature, so the compiler would not notice pageReset and pageReleaseReset
    // swapped.
    static const MflEmblemLoaders kReal = {mflFlagBanksLoadStart,     mflFlagBanksLoadWait, mflFlagBanksRelease,
                                           mflEmblemPageReset,        mflEmblemPageLoadStep,
                                           mflEmblemPageReleaseReset, mflEmblemPageReleaseStep};
    return &kReal;
}

namespace {
const MflEmblemLoaders *s_loaders;
}

void mflEmblemLoadersInstall(const MflEmblemLoaders *loaders) { s_loaders = loaders; }
const MflEmblemLoaders *mflEmblemLoaders() { return s_loaders ? s_loaders : mflEmblemLoadersPending(); }
