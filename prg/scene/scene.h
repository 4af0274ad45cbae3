// Scene-object layer (CPU side): the current venue and its queries (boards,
// goal nets, bench, camera shots, environment and lights), the scene-object
// kinds and sets, and the effect emitters.  No graphics: the match links it
// headless, and everything here is deterministic, so a headless match and a
// drawn one see the same answers.  The drawing of these objects is the
// model layer's.
#pragma once

#include <cstdint>
#include <vector>

#include "prg/scene/venue.h"

// ---------------------------------------------------------------------------
// Life-cycle, switches and sets.

void    objReset();                        // everything off, no venue, no objects
void    objEnable(int32_t value);          // any non-zero value switches the layer on
int32_t objEnabled();
void    objEnableAnimation(int32_t on);
int32_t objAnimationEnabled();
// Lets the particle effects' looping sound start; 0 stops it at once.
void    objEnableEffectSound(int32_t on);
int32_t objEffectSoundOn();
void    objSetResourceHeapArea(int32_t area);
void    objSetPoolHeapArea(int32_t area);
int32_t objResourceHeapArea();
int32_t objPoolHeapArea();

enum : uint8_t { OBJ_SET_DEFAULT = 0, OBJ_SET_MATCH = 1, OBJ_SET_PLAY = 2, OBJ_SET_REPLAY = 3 };
void    objResetMatchSet();       // the match's objects, effects cleared
void    objSelectPlaySet();
void    objSelectReplaySet();
void    objResetToDefaultSet();
uint8_t objCurrentSet();

// Object kinds (bit n of a kind mask is kind n).
enum : uint8_t {
    OBJ_KIND_PITCH = 0, OBJ_KIND_GOALS = 1, OBJ_KIND_BOARDS = 2, OBJ_KIND_STAND = 3,
    OBJ_KIND_BANNERS = 4, OBJ_KIND_CROWD = 5, OBJ_KIND_FLAGS = 6, OBJ_KIND_LIGHTS = 7,
    OBJ_KIND_TURF = 8, OBJ_KIND_MARKS = 9, OBJ_KIND_GOAL_NETS = 10, OBJ_KIND_SCORE = 12,
    OBJ_KIND_SPRAY = 13, OBJ_KIND_DUST = 14, OBJ_KIND_OVERLAY = 15,
};
constexpr uint16_t OBJ_DEFAULT_KINDS = (1u << OBJ_KIND_PITCH) | (1u << OBJ_KIND_GOALS) | (1u << OBJ_KIND_BOARDS) |
                                       (1u << OBJ_KIND_STAND) | (1u << OBJ_KIND_TURF) | (1u << OBJ_KIND_MARKS) |
                                       (1u << OBJ_KIND_GOAL_NETS);
void     objCreate(uint16_t mask);
void     objDestroy(uint16_t mask);
void     objDestroyAll();
void     objCreateDefaultSet();
void     objCreateKinds12();
void     objDestroyKinds12();
void     objShow(uint16_t mask);    // created kinds only
void     objHide(uint16_t mask);
void     objShowKinds124();
uint16_t objCreatedKinds();
uint16_t objShownKinds();
// A kind that is created and shown is drawn and updated.
int32_t  objKindActive(uint8_t kind);

// Crowd, banner and effect settings: stored for the drawing.
struct ObjKindValues {
    uint16_t kind7Entries;
    uint8_t  kind7Mode[16];
    int32_t  kind7Running;        // -1 stopped, else the started entry
    int32_t  kind6Value;
    int32_t  kind4A, kind4B;
    uint8_t  kind4Flag;
    int32_t  kind12Value[2];
    int32_t  counterWord;
    uint8_t  kind5Thin;
    int32_t  kind5Flag;
    uint8_t  frameSlot[16];
    // The information-page overlay (kind 15): its mode, the value and the
    // rectangle (x, y, width, height) of each of its two entries, its fade.
    int32_t  kind15Mode;
    uint32_t kind15Value[2];
    int16_t  kind15Rect[2][4];
    int32_t  kind15Fade;
};
const ObjKindValues *objKindValues();
void objSetKind7Entries(uint16_t mask);
void objSetKind7Mode(int32_t entry, int32_t mode);
void objSetKind6Value(int32_t value);
void objKind7Start(int32_t n);
void objKind7Stop();
void objKind4SetValues(int32_t a, int32_t b);
void objKind4SetFlag();
void objKind12SetValue(int32_t side, int32_t value);
void objSetCounterWord(int32_t value);
void objKind5Thin();
void objKind5SetFlag(int32_t value);
void objSetFrameSlot(int32_t slot, int32_t value);
enum : int32_t { OBJ_KIND15_ENTRIES = 2 };
void objKind15SetMode(int32_t mode);
// Entries outside 0-1 are ignored.
void objKind15SetEntry(int32_t entry, uint32_t value, const int16_t rect[4]);
void objKind15SetFade(int32_t fade);

// ---------------------------------------------------------------------------
// Effects.  The emitters store their particles; objFrameJob moves them.

enum : uint32_t { OBJ_TURF_COUNT = 20, OBJ_MARK_COUNT = 12, OBJ_SPRAY_COUNT = 16 };
struct ObjParticle {
    float   pos[3];
    float   vel[3];
    float   size;
    float   decay;       // size factor per frame
    int32_t value;
    uint8_t live;
    uint8_t type;
    uint16_t age;
};
struct ObjMark {
    float   pos[3];
    float   dir[3];
    float   strength;
    uint8_t live;
};
void objEmitTurf(const float pos[3], const float vec[3]);
void objEmitMarks(const float pos[3], const float unitDir[3], float strength);
// 1 when the emission was accepted.
int32_t objKind13Emit(float strength, const float pos[3], const float dir[3], float size, int32_t value, float decay);
int32_t objKind14Emit(int32_t type, int32_t value, const float pos[3], const float dir[3], float size, float decay);
const ObjParticle *objTurfParticles();     // OBJ_TURF_COUNT
const ObjMark     *objMarks();             // OBJ_MARK_COUNT
const ObjParticle *objSprayParticles();    // OBJ_SPRAY_COUNT (kinds 13 and 14)
// The layer's per-frame update (frame job, priority 4): moves the particles.
void objFrameJob();

// ---------------------------------------------------------------------------
// Venue data.

enum : int32_t {
    SCN_OK = 0,
    SCN_ERR_SHORT = -1,       // shorter than its header or its stated size
    SCN_ERR_MAGIC = -2,       // not venue data, or another version
    SCN_ERR_TABLE = -3,       // a table lies outside the data or exceeds its limit
    SCN_ERR_VALUE = -4,       // a record holds a value out of range
};
// Checks and installs a venue data file (copied); on an error the installed
// venue stays as it was.  Selects stadium 0, day, dry.
int32_t objVenueInstall(const void *data, uint32_t size);
// Builds our venue content (the file mkdata writes) and installs it.
int32_t objVenueInstallDefault();
void    objVenueDataRelease();   // back to no venue
int32_t objVenueLoaded();
// The venue data file of our content.
std::vector<uint8_t> scnVenueFileBuild();

// Chooses the stadium and its environment variant; 0 when the stadium does
// not exist (the current choice stays).
int32_t objVenueSelect(int32_t stadium, int32_t timeOfDay, int32_t weather);
int32_t objVenueStadium();
uint32_t objVenueStadiumCount();
const ScnStadium *objVenueStadiumRecord(int32_t stadium);   // null when absent
const VenueEnv   *objVenueEnv();                            // the current environment
void    objVenueEnvSet(const VenueEnv &env);                // replaces the current environment

int32_t objVenueEffectOn();
uint8_t objVenueByte1();
uint8_t objVenueByte4();
uint8_t objVenueByte7();
uint8_t objVenueByte8();
uint8_t objVenueByte9();
uint8_t objVenueKindByte();
uint8_t objVenueByte15();
float   objVenueFloat14();

struct ObjBenchRecord {
    float   x[2];       // per side
    float   z[2];
    int32_t hasBench;
};
void objVenueBenchPos(ObjBenchRecord *out);

uint32_t objVenueShotCount();
int32_t  objVenueShotEntry(uint32_t n, ScnShot *out);    // 0 when n is out of range
// A random shot (game random channel 0) whose flags share a bit with mask,
// any shot when none does; 0 when the venue has no shots.
int32_t  objVenueShotPick(uint32_t mask, ScnShot *out);

// The current environment's light record (null without a venue).
const ScnLight *objVenueLight();
// Light data n (bytes 0-2 the clear colour) and light entry n (byte 0 fog
// value, 1-3 fog colour, 16-bit fog start and end): one set of each.
const uint8_t *mdlLightData(int32_t n);
const uint8_t *mdlLightEntry(int32_t n);

// ---------------------------------------------------------------------------
// Boards and nets.

// The move from pos by disp against the board boxes: 0 no hit, else the set
// (1 ends, 2 sides) of the first box met, with the contact point and the
// unit normal of the face met (pointing back toward where the ball came
// from).  A move that starts inside a box does not hit it.
int32_t objBoardsHitTest(const float pos[3], const float disp[3], float contact[3], float normal[3]);
// 1 when the point lies outside the x/z box enclosed by either board set.
int32_t objOutsideBoardsBox(float x, float y, float z);
const ScnBoardBox *objBoardBoxes(uint32_t *count);

int32_t objGoalNetsReady();
const ScnGoalNetResource *objGoalNetResource(int32_t goal);   // null when absent

// The simulated cloth of a goal, as the match hands it over.
struct ObjGoalNetCloth {
    const void *vertices;        // 36-byte vertices, x y z first
    const void *quads;           // 4 corners {u16 vertex, u8 u, u8 v}
    uint32_t quadCount, vertexCount, word;
    const void *strips;          // rope strips: quads of four 24-byte vertices
    uint32_t stripCount, stripWord;
    uint8_t clothSet, stripsSet, drawCloth, prepared;
    float   scaleX, scaleZ;      // render scale (model space, mirrored per goal)
};
void objGoalNetSetCloth(int32_t goal, uint32_t quadCount, uint32_t vertexCount, uint32_t word,
                        const void *vertices, const void *quads);
void objGoalNetSetFrameData(int32_t goal, uint32_t stripCount, uint32_t word, const void *strips);
void objGoalNetsSetup();
void objGoalNetSetWord(int32_t goal, int32_t value);
const ObjGoalNetCloth *objGoalNetCloth(int32_t goal);

// ---------------------------------------------------------------------------
// Venue mesh parts and the venue's build steps.

enum : uint32_t { OBJ_VENUE_PARTS = 30 };
struct ObjVenuePart {
    uint8_t  shown;
    uint8_t  flags;       // bit 0 set and cleared by objVenuePartFlag / Unflag
    uint8_t  defaultFlags;
    uint8_t  pad;
    uint32_t elements;    // bit n: element n shown
};
const ObjVenuePart *objVenuePart(int32_t part);          // null out of range
void objVenuePartShow(int32_t part, int32_t shown);
void objVenuePartsShow(uint32_t mask, int32_t shown);   // bit n: part n
void objVenuePartElementShow(int32_t part, int32_t element, int32_t shown);
void objVenuePartAllElementsShow(int32_t part, int32_t shown);
void objVenuePartCopyShown(int32_t from, int32_t to);   // the shown byte; the elements stay
void objVenuePartFlag(int32_t part);
void objVenuePartUnflag(int32_t part);
void objVenuePartsDefaultFlags();

// The venue's scene objects, built from its loaded resource sets
// (prg/scene/venue_sets.h).  Up to OBJ_VENUE_SOURCES relocated sets and
// the three stand decorations (texture images: home, away, the venue's
// own) are handed over; a set that fails its checks is left out (counted
// by objVenueSetsRefused).  The content is copied into the scene-object
// resource area, so the sets may be freed afterwards.  Returns the number
// of meshes and textures built; every part shown with its default flags.
enum : uint32_t {
    OBJ_VENUE_SOURCES = 16, OBJ_VENUE_MESHES = 48, OBJ_VENUE_TEXTURES = 64, OBJ_CROWD_SECTIONS = 6,
};
enum : int32_t {
    OBJ_SET_OK = 0,
    OBJ_SET_ERR_SHORT = -1,   // shorter than its header or its stated size
    OBJ_SET_ERR_MAGIC = -2,   // not a resource set, another version or an unknown kind
    OBJ_SET_ERR_TABLE = -3,   // the entry table or an entry lies outside the set
    OBJ_SET_ERR_VALUE = -4,   // an entry of an unknown type or role
};
struct VsetHeader;
struct ObjVenueSources {
    const VsetHeader *sets[OBJ_VENUE_SOURCES];
    uint32_t setBytes[OBJ_VENUE_SOURCES];
    const uint8_t *decor[3];
    uint32_t decorBytes[3];
};
// Checks a relocated set of `bytes` bytes: OBJ_SET_OK or the reason.
int32_t vsetCheck(const void *block, uint32_t bytes);
int32_t objVenueBuild(const ObjVenueSources *src);
void    objVenueRelease();
// New stand decorations (null entries none), as the venue's reload brings.
void    objVenueSetDecorations(const uint8_t *const decor[3], const uint32_t bytes[3]);
struct ObjVenueMesh {
    const uint8_t *image;     // a model image
    uint32_t bytes;
    uint8_t  role, index;     // VSET_ROLE_* and its index
};
struct ObjVenueTexture {
    const uint8_t *image;     // a texture image, not yet checked
    uint32_t bytes;
    uint32_t number;
};
const ObjVenueMesh    *objVenueMeshes(uint32_t *count);
const ObjVenueTexture *objVenueTextures(uint32_t *count);
const ObjVenueTexture *objVenueDecoration(int32_t i);   // null when none
// Counts up whenever the built objects change (the drawing's caches key on it).
uint32_t objVenueGeneration();
uint32_t objVenueSetsRefused();
// Registers and releases the venue's textures (the model layer's, which
// owns the texture registry); the kit colours have no venue object of ours
// to go to: the banners are recoloured by the venue itself.
void objVenueTexturesAdd();
void objVenueTexturesRelease();
void objVenueApplyKitColours();
// The venue's per-frame hook, run by objFrameJob while the layer is on
// (null: none).
void objSetFrameHook(void (*hook)());

// Placed models of the entrance scenes: kept for their drawing.
struct ObjPlacedModels {
    int32_t     slots;
    const void *placements;
    const void *textures;
    int32_t     material;
    const void *drawHook;
};
void objCreatePlacedModels(int32_t slots, const void *placements, const void *textures);
void objDestroyPlacedModels();
void objSetPlacedModelMaterial(int32_t flag);
const void *objPlacementList(const void *resource);
void objSetDrawHook(const void *list);
const ObjPlacedModels *objPlacedModels();
