// The flag banks and the team-emblem page around a match.
//
// The emblem page is the HUD's emblem set, loaded with both match teams'
// emblems in both sizes (and, in group competitions, the current group's
// four teams), and a 9-entry table naming what each entry holds.  The HUD,
// the entrance panels and the pause frame read the page by entry number;
// the flag banks are loaded only to build the page's emblems and released
// once it is built.  Each loader keeps its own state, so whichever scene
// comes first loads them and a second load or release does nothing harmful.
//
// The match's loading reaches them through a table: the game installs the
// real loaders (mflEmblemLoadersInstall); without it the stand-ins of
// mf_pending.cpp answer (the runner's matches have no 2D content).
#pragma once

#include <cstdint>

struct UiTexRef;

enum : int32_t {
    MFL_EMBLEM_ENTRIES = 9,
    // Entries 0-3: side 0 and 1 large (kind 2), then side 0 and 1 small
    // (kind 1), as the HUD's team texture numbers count them.
    MFL_EMBLEM_SIDE_LARGE = 0,
    MFL_EMBLEM_SIDE_SMALL = 2,
    // Entries 4-7: the current group's four teams.
    MFL_EMBLEM_GROUP_FIRST = 4,
    MFL_EMBLEM_GROUP_TEAMS = 4,
    // Two special entries beyond the table with textures of their own: a
    // blank emblem in the large and the small size.
    MFL_EMBLEM_BLANK_LARGE = 9,
    MFL_EMBLEM_BLANK_SMALL = 10,
    MFL_EMBLEM_BLANK_TEX_LARGE = 29704,
    MFL_EMBLEM_BLANK_TEX_SMALL = 29705,
    // The venue's copies of the sides' large emblems.
    MFL_EMBLEM_VENUE_TEX = 28990,
};

enum : uint16_t { MFL_EMBLEM_NO_TEAM = 0xFFFF };
enum : uint8_t { MFL_FLAGS_IDLE = 0, MFL_FLAGS_LOADING = 1, MFL_FLAGS_LOADED = 2 };

struct MflEmblemEntry {
    uint16_t team;      // MFL_EMBLEM_NO_TEAM when empty
    uint32_t kind;      // 1 small, 2 large
    uint32_t variant;   // 1: the team's first emblem
};

// The flag banks (1 and 2) the emblems are built from.
void    mflFlagBanksLoadStart();
int32_t mflFlagBanksLoadWait();   // 1 when loaded (or when the page exists)
void    mflFlagBanksRelease();
uint8_t mflFlagBanksState();

// The page's load: reset, then step until 1.  A page that exists already is
// kept as it is.
void    mflEmblemPageReset();
int32_t mflEmblemPageLoadStep();
// The page's release: reset, then step until 1.
void    mflEmblemPageReleaseReset();
int32_t mflEmblemPageReleaseStep();
int32_t mflEmblemPageExists();
// Loads a competition entry's four teams into entries 4-7 (the load step
// does this in group competitions); MFL_EMBLEM_NO_TEAM ids are skipped.
void    mflEmblemPageLoadGroup(const uint16_t teams[MFL_EMBLEM_GROUP_TEAMS]);
// Entry n of the table (null out of range).
const MflEmblemEntry *mflEmblemPageEntry(int32_t n);

// Look-ups by entry: the special entries first, then the emblem set for the
// entry's team, kind and variant.  Null / 0 for an empty entry, an entry out
// of range, or without the page.  corners: the texels' corners (4 x (x, y));
// uv: the normalised corners (4 x (u, v, 1)); size: width and height.  The
// arrays are the toolkit's copies, valid until the next look-up.
UiTexRef *mflEmblemTexture(int32_t entry, uint32_t *texKey, const int16_t **corners);
UiTexRef *mflEmblemTextureQuad(int32_t entry, const float **uv, float size[2]);
uint32_t  mflEmblemTexKey(int32_t entry);

// 1 when the competition is of class 2 (groups).
int32_t mflIsCompetitionClass2();

struct MflEmblemLoaders {
    void (*flagsLoadStart)();
    int32_t (*flagsLoadWait)();
    void (*flagsRelease)();
    void (*pageReset)();
    int32_t (*pageLoadStep)();
    void (*pageReleaseReset)();
    int32_t (*pageReleaseStep)();
};
const MflEmblemLoaders *mflEmblemLoadersReal();
void mflEmblemLoadersInstall(const MflEmblemLoaders *loaders);   // null: the stand-ins
const MflEmblemLoaders *mflEmblemLoaders();
