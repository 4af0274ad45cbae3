// Team emblems as textures, small (22 x 15) and large (64 x 48).
//
// Emblem ids (below 504; 504 is none): 0-281 built-in team emblems (flag
// bank row 0), 282-419 flags and other bank images (row 1), 420-483 the
// edit emblems painted in edit mode, 484-487 the user teams' emblems (option
// data), 488-503 bank pattern images (row 2).  A UiEmblemSet is a screen's
// handle: it resolves team ids to emblem ids, builds or shares the textures
// and gives them back when the screen ends.  Textures are shared between
// sets through one reference-counted global list.  Main thread only.
#pragma once

#include <cstdint>

struct UiTexRef;
struct UiFlagItem;
struct EditEmblemImage;
struct TeamKitEntry;

enum : int32_t {
    EMB_NONE = 504,
    EMB_TEAM_LAST = 281,
    EMB_BANK_FIRST = 282,
    EMB_EDIT_FIRST = 420,
    EMB_USER_FIRST = 484,
    EMB_PATTERN_FIRST = 488,
    EMB_TEX_EDIT = 29000,        // + 64 L + (id - 420)
    EMB_TEX_EDIT_COLOURED = 29128,
    EMB_TEX_USER = 29256,        // + 2 (id - 484) + L
    EMB_TEX_COMPOSE = 29270,
    EMB_DESIGNS = 16,
};

// Global entry types.
enum : uint8_t {
    EMB_TYPE_BANK0 = 0, EMB_TYPE_BANK1 = 1, EMB_TYPE_DB_PLAIN = 2, EMB_TYPE_DB_COLOURED = 3,
    EMB_TYPE_COMPOSED = 4, EMB_TYPE_BANK2 = 5,
};

// What the emblems and kits read of the game database.  The game installs
// the database's accessors (emb_source_db.h); tests install their own.
// Unset entries read as unknown teams.
struct UiTeamGfxSource {
    int (*teamEmblemId)(int team);
    int (*teamEmblemIdAlt)(int team);
    int (*teamEmblemDesign)(int team);
    uint32_t *(*teamEmblemColour)(int team, int n);
    EditEmblemImage *(*emblemImage)(int emblemId);
    int (*emblemHasColours)(const EditEmblemImage *image);
    int (*teamKind)(int team);
    const TeamKitEntry *(*teamKitEntry)(int team, int kit, int kind);
    int (*userTeamSource)(int team);
};
void uiTeamGfxSetSource(const UiTeamGfxSource *source);   // copied; null clears
const UiTeamGfxSource *uiTeamGfxSource();

struct UiEmblemTex {
    UiEmblemTex *prev, *next;
    uint8_t type;
    uint8_t sizeClass;            // source kind (7 recorded as 6)
    uint8_t copy;                 // made by uiEmblemCopyToId: never shared by a load
    uint32_t refs;
    uint32_t key;                 // texture id
    UiTexRef *tex;                // database textures and copies
    int32_t sourceId;             // emblem id
    int32_t variant;              // bank (bank images, compositions) or L
    UiFlagItem *item;             // bank images
    int32_t design;
    int32_t slot;                 // composed cache slot, -1 none
    uint32_t colour1, colour2;
};

struct UiEmblemEntry {
    int32_t emblemId;
    int32_t tag;
    int32_t L;
    int32_t kind;
    uint32_t key;
    UiEmblemTex *global;
    uint32_t packed;              // L + (emblem id << 24)
    uint8_t used;
};

struct UiEmblemSet {
    UiEmblemEntry *entries;
    int32_t capacity;
    int32_t form;                 // F 0-2
    uint32_t flags;               // bit 0: use the first variant once
    int32_t tag;
    int32_t design;
    uint32_t colour1, colour2;
};

void uiEmblemSystemInit();
void uiEmblemSystemShutdown();   // frees what sets still hold (tests, shut-down)
UiEmblemSet *uiEmblemSetCreate(int32_t n);
void uiEmblemSetFree(UiEmblemSet *set);
int32_t uiEmblemSetCount(const UiEmblemSet *set);
void uiEmblemSetSetTag(UiEmblemSet *set, int32_t tag);
int32_t uiEmblemSetSetForm(UiEmblemSet *set, int32_t form);
void uiEmblemSetSetColours(UiEmblemSet *set, int32_t design, const uint32_t *colour1, const uint32_t *colour2);
void uiEmblemSetUseFirstVariant(UiEmblemSet *set);
int32_t uiEmblemIdOfTeam(UiEmblemSet *set, int32_t team, int32_t z);
int32_t uiEmblemLoadTeam(UiEmblemSet *set, int32_t z, int32_t team);
int32_t uiEmblemLoadId(UiEmblemSet *set, int32_t z, int32_t emblemId);
int32_t uiEmblemSetLoad(UiEmblemSet *set, int32_t z, int32_t emblemId);

// Look-ups without building.  uv receives a module-owned copy of the
// result's texture-coordinate corners (4 x (u, v, 1), valid until the next
// call), corners a copy of its texel corners (4 x (x, y)), rect its width
// and height; each may be null.  Null / 0 when the set holds nothing that
// matches.
UiTexRef *uiEmblemGetTeamTexture(UiEmblemSet *set, int32_t z, int32_t team, const float **uv, float rect[2]);
UiTexRef *uiEmblemGetTeamTexCorners(UiEmblemSet *set, int32_t z, int32_t team, const int16_t **corners,
                                    float rect[2]);
UiTexRef *uiEmblemGetIdTexture(UiEmblemSet *set, int32_t z, int32_t emblemId, const int16_t **corners,
                               float rect[2]);
uint32_t uiEmblemGetTeamTexKey(UiEmblemSet *set, int32_t z, int32_t team, const float **uv);
uint32_t uiEmblemGetIdTexKey(UiEmblemSet *set, int32_t z, int32_t emblemId, const float **uv);

int32_t uiEmblemReleaseTeamKey(UiEmblemSet *set, int32_t z, int32_t team, uint32_t key);
int32_t uiEmblemReleaseTeam(UiEmblemSet *set, int32_t z, int32_t team);
int32_t uiEmblemReleaseId(UiEmblemSet *set, int32_t z, int32_t emblemId);
int32_t uiEmblemReleaseIdKey(UiEmblemSet *set, int32_t z, int32_t emblemId, uint32_t key);
uint32_t uiEmblemCopyToId(UiEmblemSet *set, int32_t emblemId, int32_t form, int32_t L, uint32_t key,
                          uint32_t newId);

// Source kind (0-9) of an emblem for a form and size; -1 for none.
int32_t uiEmblemKind(int32_t emblemId, int32_t form, int32_t L, int32_t coloured);
// Texture id of an emblem built as `kind` at size L (0 for none or for
// compositions, whose id is their cache slot's).
uint32_t uiEmblemSourceId(int32_t emblemId, int32_t L, int32_t kind);
void uiEmblemSize(int32_t L, int32_t *width, int32_t *height);
uint32_t uiEmblemFindKey(uint32_t key);
UiTexRef *uiEmblemTexOfKey(uint32_t key, const float **uv, const int16_t **corners);
int32_t uiEmblemIsLarge(int32_t z);
int32_t uiEmblemGlobalCount();   // entries on the global list (tests)
