// Kit design textures: the 70-colour kit palette, the design part styles
// and their pattern-sheet cells, drawing the three design parts of a kit
// entry into the kit target textures with the kit's colours, and the
// preview quads of kit screens.
//
// Styles and colour indices come from save data and edited teams: a style
// outside its part's range draws style 0 and a colour index past the
// palette reads entry 0, so nothing indexes past a table or a sheet.
// Main thread only.
#pragma once

#include <cstdint>

#include "prg/data/db_records.h"
#include "prg/ui/team/kit_tables.h"

struct UiQuad;
struct UiTexRef;
struct UiEmblemSet;


// RGBA (R lowest, alpha 255) of a kit colour; index past the palette: 0.
const uint32_t *uiKitPaletteColor(int32_t index);
// Texture id of the part-1 sheet of a style for kind 0 or 1.
uint32_t uiKitStyleSheet(int32_t kind, int32_t style);
int32_t uiKitPartValid(int32_t part, int32_t value);
int32_t uiKitIsStyle28(int32_t kind, int32_t style);
// Colour index n (0-4) of a kit entry with the special styles applied.
int32_t uiKitGetColor(const TeamKitEntry *entry, int32_t n);
// Texture ids of the part-1 target (index 0-3: uni04, uni05, uni09, uni10),
// part 2 (uni06) and part 3 (uni07); the part-1 target of a call.
uint32_t uiKitPart1Target(int32_t slot, int32_t kit, int32_t pairFlag);
uint32_t uiKitPartTarget(int32_t part);
// The preview sheet and cell of preview number b (out of range: 0).
uint32_t uiKitPreviewSheet(int32_t b, KitCell *cell);

// Draw a kit entry's design parts (the entry of team, kit, kind from the
// database source of emb_set.h) into the targets.  1 when drawn, 0 when the
// entry, the sheet or the target is missing.
int32_t uiKitDrawPart1(int32_t kind, int32_t team, int32_t slot, int32_t kit, int32_t pairFlag);
int32_t uiKitDrawPart2(int32_t kind, int32_t team, int32_t kit);
int32_t uiKitDrawPart3(int32_t kind, int32_t team, int32_t kit);
void uiKitCompose(int32_t team, int32_t kit, int32_t kind);
// The same drawing from an entry the caller holds (edit mode, tests).
int32_t uiKitDrawPartEntry(int32_t part, int32_t kind, const TeamKitEntry *entry, uint32_t target);

// Points a 48 x 40 quad at the design's preview: the drawn part-1 target of
// a designed kit, else the preview of 2 x team + kit.
void uiKitSetPreviewQuad(int32_t team, int32_t kit, int32_t pairFlag, UiQuad *quad, int32_t slot);
void uiKitSetPreviewQuadA(UiQuad *quad, int32_t team, int32_t slot, int32_t kit);
void uiKitSetPreviewQuadB(UiQuad *quad, int32_t team, int32_t slot, int32_t kit);

// --- badge slots (kit_badge.cpp) ---------------------------------------------------------
enum : int32_t { KIT_BADGE_SLOTS = 2, KIT_BADGE_TEX = 9940 };   // 9940 + 2n: 128 x 128, 9941 + 2n: 64 x 64

// Forgets the slots (start-up on a fresh heap, tests).
void uiKitBadgesReset();
// Teams 64-201, 289 and 290 whose team kind is 3.
int32_t uiKitIsEditedClub(int32_t team);
int32_t uiKitTeamHasDesign(int32_t team);
// Builds slot n's badge textures for a club: the emblem of a non-edited club
// and its one-eighth copy in the 128 x 128 texture, the palette in both.
// 1 when the emblem was pasted.  An edited club's badge is composed from
// its scene (kit_scene.cpp) and the slot records the club.
int32_t uiKitLoadTextures(int32_t team, int32_t kit, int32_t kind, int32_t slot);
// The same, building every layer of an edited club's scene and keeping the
// scene for the edit screens' redraws (uiKitSceneFree ends it).
int32_t uiKitRebuildTextures(int32_t team, int32_t kit, int32_t kind, int32_t slot);
void uiKitReleaseTextures(int32_t slot);
int32_t uiKitSlotHolds(int32_t team, int32_t slot);
// The badges' private emblem set, created on first use, and its release
// once no slot holds emblems.
UiEmblemSet *uiKitEmblemSet();
void uiKitEmblemSetIdle();
// A non-edited club's slot palettes again from its large emblem; 1 when done.
int32_t uiKitRedrawEmblemPalette(int32_t team, int32_t slot);

// --- edited clubs' badge scene (kit_scene.cpp) -------------------------------------------
// Layers: 0 the emblem (texture 29500, 64 x 64 8-bit, palette 48-255),
// 1 and 2 small images (29501, 29502, 32 x 32 4-bit, palettes 32-47 and
// 16-31), 3-6 baked texts (palettes 12-15, 8-11, 4-7, 0-3).
enum : int32_t {
    KIT_SCENE_LAYERS = 7,
    KIT_SCENE_TEX_EMBLEM = 29500,
    KIT_SCENE_TEX_IMAGE1 = 29501,
    KIT_SCENE_TEX_IMAGE2 = 29502,
};

// What the scene reads of an edited club beyond the team graphics source:
// its kit marks and the small-image records they name.  Unset: no scene.
struct UiKitSceneSource {
    TeamKitMarks *(*kitMarks)(int team);
    SmallImage *(*smallImage)(int n);
};
void uiKitSetSceneSource(const UiKitSceneSource *source);   // copied; null clears

// The club's data a scene is built from, copied when it is built.
struct UiKitSourceRecord {
    TeamKitMarks marks;
    SmallImage images[2];
    EditEmblemImage emblem;
    int32_t emblemId;
    uint8_t hasImage[2];
    uint8_t hasEmblem;
};
UiKitSourceRecord *uiKitSourceRecord();
// The edit screens' working copy of the marks: uiKitRedrawEdited takes the
// layer colours from it into a kept scene.
TeamKitMarks *uiKitScratchRecord();

// Builds the scene of an edited club, composes slot n's badges from it and
// frees it unless `keep`; 1 when composed.
int32_t uiKitSceneCompose(int32_t team, int32_t kit, int32_t kind, int32_t slot, int32_t keep);
// Recolours slot n's badge palettes for the kit entry (kit x 2 + kind).
int32_t uiKitRedraw(int32_t team, int32_t kit, int32_t kind, int32_t slot);
int32_t uiKitRedrawEdited(int32_t team, int32_t kit, int32_t kind, int32_t slot);
// The scene layer's texture id; 0 outside 0-6 or without a scene.
uint32_t uiKitLayerTexture(int32_t layer);
void uiKitSceneFree();
// Texture 29500 as a copy of the emblem's large texture; null when the
// emblem has none or 29500 is taken.
UiTexRef *uiKitEmblemCopy(int32_t emblemId);

// --- kit records (kit_record.cpp) ----------------------------------------------------------
// One per side and kind (record 2 x side + kind), read by the player models.
struct KitRecord {
    uint8_t model;
    uint8_t side;
    uint8_t styles[5];
    uint8_t source;            // 0 standard kit texture, 1 designed kit, 2 plain bib
    uint8_t kind0;             // 1 for kind 0 (and bibs)
    uint8_t trim;
    uint16_t standardIndex;    // 5 x team + 2 x kind + variant (source 0), 5 x team (source 2)
    uint8_t partStyles[3];     // source 2: these four bytes hold the bib colour (RGBA)
    uint8_t entryByte5;
    uint8_t special[3];        // part styles above 56, 35, 29
    uint8_t colourIndex[11];
    uint8_t colourC[4], colourB[4], colourA[4];   // RGBA, alpha 255
};
static_assert(sizeof(KitRecord) == 42);

// A club's entry in the database's kit tables for (variant, kind).
struct KitClubDefaults {
    uint8_t styles[5];         // first style byte for (variant, kind), bytes 0-2, 1
    uint8_t trim;
    uint8_t model;             // 12 or more: the model itself
    uint8_t kitClass;          // 0 or 1
    uint32_t colours[3];       // default colours A, B, C
};

// What the records read of the match set-up, the game settings and the
// database's club tables; unset entries read as none / 0.
struct UiKitMatchSource {
    int (*gameMode)();
    int (*sideTeam)(int side);
    int (*sideKitByte)(int side);                  // bit 1 kind 0's variant, bit 0 kind 1's
    int (*bibColourByte)(int variant);
    int (*bibKitsActive)(int gameMode);
    const uint8_t *(*teamKitColours)(int team, int variant, int kind);   // the 12-byte colour entry
    int (*clubDefaults)(int team, int variant, int kind, KitClubDefaults *out);   // 1 when found
    int (*part1Style)(int style, uint8_t *trim, uint8_t *kitClass);          // 1 when found
};
void uiKitSetMatchSource(const UiKitMatchSource *source);   // copied; null clears

// Kit palette entry of a bib colour byte: 3 for 1-4, else the lightest
// shade of its group; a byte past the palette's groups gives 0.
int32_t uiKitBibColourIndex(int32_t h);
// Model of a kit from both kinds' classes, a club model byte (-1 none) and
// the team kind.
int32_t uiKitModelNumber(int32_t class0, int32_t class1, int32_t modelByte, int32_t teamKind);
void uiKitFillRecord(KitRecord *r, int32_t side, int32_t kind, int32_t variant);
void uiKitSetupTeam(int32_t side);
KitRecord *uiKitRecord(int32_t side, int32_t kind);
