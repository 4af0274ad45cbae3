// Scene props: objects of the scripted scenes that are not match actors (a
// board, a flag, a hand-held object).  A prop set file (meshes, textures and
// an optional data table) loads into one heap area; the calling scene owns
// an array of prop slots, one per entry of the set's descriptor, whose model
// instances it creates, places and frees.  The props' own motions come in a
// small motion pack.  The celebration's three prop sets sit on top.
//
// Presentation only: the match reaches it through its model service.
#pragma once

#include <cstdint>

#include "core/ptr32.h"

struct ModelInstance;
struct ModelObject;
struct MdlAppearance;
struct PlayerObject;
struct LoadCallbackRecord;

enum : uint32_t {
    PHS_PROP_LIST_MAX = 30,     // meshes, textures of a set
    PHS_PROP_MOTIONS = 20,
    PHS_SCENE_FILES = 56,       // entries of our scene file table
};

// One entry of a set's descriptor (32 bytes).
struct PhsPropEntry {
    uint8_t meshIndex;
    uint8_t skeletonKind;
    uint8_t pad0[2];
    uint8_t flags;              // PHS_PROP_*
    uint8_t pad1[11];
    float   scale[3];
    uint8_t pad2[4];
};
static_assert(sizeof(PhsPropEntry) == 32);

enum : uint8_t {
    PHS_PROP_SKINNED = 1,
    PHS_PROP_SPRITE = 2,
    PHS_PROP_MATERIAL = 4,
};

struct PhsPropDescriptor {
    uint32_t            fileIndex;   // into the scene file table
    const PhsPropEntry *entries;
    uint8_t             count;
};

// A prop slot: the instance, the skeleton kind, the use counter (0 = not
// placed yet), the per-bone scale array, and the translation with 1.0.
struct PhsPropSlot {
    ModelInstance *instance;
    uint32_t       skeletonKind;
    uint32_t       useCount;
    float         *boneScale;
    uint32_t       pad[10];
    float          translation[4];
};

// A prop motion: its length in frames and its base rate (frames per game
// frame); the pack's entries point at these.
struct PhsPropMotion {
    uint32_t frames;
    float    baseRate;
};

// Loading and freeing.
void     phsSceneFileTableSet(const uint32_t *fileIds, uint32_t count);
uint32_t phsSceneFileId(uint32_t i);              // 0 past the table
// The file id to load for scene file i; 0 (and a note) where our content has
// no such file, so that nothing unrelated is loaded in its place.
uint32_t phsSceneFileToLoad(uint32_t i);
void     phsPropSetSelect(int32_t area);
int32_t  phsPropSetArea();
int32_t  phsPropModelsLoadStep(PhsPropSlot *slots, const PhsPropDescriptor *d);
void     phsPropSetLoad(uint32_t fileIndex);
void     phsPropSetLoaded(LoadCallbackRecord *rec);   // the set's load callback
void     phsPropModelsFree(PhsPropSlot *slots, const PhsPropDescriptor *d);
const void *phsPropSetTable1();
const void *phsPropSetTable2();
uint32_t    phsPropSetTable2Bytes();   // the scenes' data block's size, 0 without one
void     phsPropSetClear();
void     phsPropSetReset();
uint32_t phsPropMeshCount();
// Mesh i of the loaded set and the bytes it may span (null past the set).
const void *phsPropMesh(uint32_t i, uint32_t *bytes);
uint32_t phsPropTextureCount();
// The motion pack.
int32_t  phsPropMotionsLoad(uint32_t fileIndex, int32_t mode);
// The same by file id (a pack outside the scene file table); mode 1 stages
// the packed file, which phsPropMotionsUnpack then puts in place of the
// pack before (a prop that ran on the old pack must be placed anew, its
// use count 0, before it steps again).
int32_t  phsPropMotionsLoadFile(uint32_t fileId, int32_t mode);
void     phsPropMotionsLoaded(LoadCallbackRecord *rec);
void     phsPropMotionsUnpack();
int32_t  phsPropMotionsReady();
int32_t  phsPropMotionsStaged();   // 1 while a mode-1 pack waits for its unpack
void     phsPropMotionsReset();
void     phsPropMotionsFree();
const PhsPropMotion *phsPropMotionEntry(uint32_t i);

// Creating props.
void           phsPropCreate(PhsPropSlot *slot, uint8_t meshIndex, uint8_t skeletonKind, uint8_t flags,
                             const float scale[3]);
ModelInstance *phsPropInstanceNew(uint8_t meshIndex, uint8_t flags);
uint32_t       phsPropSkeletonBones(uint32_t kind);   // bones of a skeleton kind 0-11

// A prop's placement against its target (model units; the angle in radians).
struct PhsPropPlacement {
    float x, y, z, w;
    float spare;
    float angle;
    float spare2;
};

// Placing and animating: the target is an actor 0-22, an extra scene model
// (23 + its index) or 255 for the placement alone; the prop's own motion
// (motionIndex, 255 none) starts on the first call and steps on later ones.
void    phsPropAttach(PhsPropSlot *slot, uint32_t motionIndex, int32_t target, const uint8_t *boneMap,
                      const PhsPropPlacement *placement, float angle, int32_t loop);
// From a 32-byte placement {x, y, z, -, angleX, angleY, angleZ, -} relative
// to a model or else a player; the first call shows the prop.
void    phsPropPlace(PhsPropSlot *slot, const float placement[8], const PlayerObject *actor,
                     const ModelObject *model);
int32_t phsPropMotionAttach(ModelInstance *in, uint32_t motionIndex, const void *clock);
void    phsPropMotionRateSet(ModelInstance *in, float rate);
void    phsPropMotionStep(ModelInstance *in, int32_t loop);
float   phsPropMotionTime(const ModelInstance *in);
// Mean x and z of actors first..last whose models are shown.
void    phsActorsCentroid(float out[2], int32_t first, int32_t last);

// The celebration's prop sets 0-2 (3 none).
const PhsPropDescriptor *phsCelebPropDescriptor(uint32_t set);
PhsPropSlot *phsCelebPropSlots();
int32_t phsCelebPropLoad(uint32_t set);
void    phsCelebPropFree(uint32_t set);
void    phsCelebPropAttach(uint32_t set, uint32_t n, int32_t actor);
// The dressing of a worn prop from its wearer's model: the side's kit
// textures (the basic form leaves part 124 alone) and one word of the
// model's parameters.
void    phsPropTeamTextures(PhsPropSlot *prop, const ModelObject *model);
void    phsPropTeamTexturesBasic(PhsPropSlot *prop, const ModelObject *model);
void    phsPropCopyParam(PhsPropSlot *prop, const ModelObject *model);
void    phsCelebPropStep(int32_t set, int32_t actor);
void    phsCelebPropPlaceCorner(int32_t actor);

// The stretcher scene's prop (see the match's model service): stage 0
// steps the set's load and then starts its motion pack (1 when done),
// stage 1 is 1 once the pack is ready or no load is left running.
int32_t phsStretcherPropLoad(int32_t stage);
void    phsStretcherPropAttach();
void    phsStretcherPropFollow();
void    phsStretcherPropFree();
const PhsPropSlot *phsStretcherPropSlot();

// The shoot-out's drinking props: three bottles, one per drinking motion
// (set 1 with 1440, set 2 with 1438, set 3 with 1439).  Load steps the set's
// models and then the motion pack of scene file 33 (1 when done); attach
// puts set 1-3's bottle in the actor's hand and starts its motion; step
// keeps it there and steps the motion, which stops at its end; free
// releases the set and the pack.
int32_t phsShootoutPropsLoad();
void    phsShootoutPropAttach(int32_t set, int32_t actor);
void    phsShootoutPropStep(int32_t set, int32_t actor);
void    phsShootoutPropsFree();
const PhsPropSlot *phsShootoutPropSlot(int32_t set);

// The stretcher bearers, extra person models 24-27 of kind 3: their look
// (variant 0-3 and bearer i 0-3; param is the scene's kit byte), set-up
// with the variant's kit pack asked for, build once the loader is idle (1
// when done), pose from the scene's extra actor records, and release.
void    phsBearerLook(int32_t variant, int32_t i, uint8_t param, MdlAppearance *out);
void    phsBearersSetup(int32_t variant, uint8_t param);
int32_t phsBearersBuild();
void    phsBearersPose();
void    phsBearersFree();

// Mesh element `element` of a model shown or hidden (its flag word); the
// actor form finds actor 0-22's model.
void phsModelElementShow(ModelObject *model, int32_t element, int32_t on);
void phsActorElementShow(int32_t actor, int32_t element, int32_t on);

// Extra person models (ModelObject records of the model layer).  Kind 3
// wears the kit texture pack of the kit files (21 + the two low bits of byte
// 45 of its record); the others get head and face textures; every kind but
// 2 keeps its level of detail locked.
void     phsExtraModelSetup(ModelObject *m, uint8_t kind, const void *appearance36);
void     phsExtraModelBuild(ModelObject *m);
void     phsExtraModelFree(ModelObject *m, int32_t textures);   // releases (textures) and destroys
void     phsExtraModelFaceLoad(uint32_t i);
void     phsExtraModelKitLoad(uint32_t i, const uint8_t *record);
void     phsExtraKitLoaded(LoadCallbackRecord *rec);   // the kit file's load callback
uint32_t phsExtraKitTextureCount();
// Actors on generic motions back to motion 0, bank 4 freed, heap area 8
// re-created closed.
void     phsSceneMotionsRelease();

// Our scene file table (scene file index -> content file id).
const uint32_t *phsSceneFileTable(uint32_t *count);
