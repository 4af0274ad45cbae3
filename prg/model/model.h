// Model layer: the model objects of the 23 match actors and the scene's
// other people, their looks and body shapes, their pose matrices, level of
// detail, culling and screen projection, and the model instances of props
// and the ball.
//
// Everything in this header is deterministic CPU work over plain records:
// a headless match and a drawn one compute the same shown, culled, level
// and screen values.  The device side (images, textures, display lists)
// reads these records and never writes a flag the match reads.
//
// Spaces: the pitch (PitchUnits, y negative up) and model space, the pitch
// scaled by 1/5 with x mirrored: model = (-0.2 x, 0.2 y, 0.2 z).
#pragma once

#include <cstdint>

#include "gd/gd.h"
#include "prg/motion/motion_file.h"
#include "core/ptr32.h"

struct PlayerObject;

enum : uint32_t {
    MDL_OBJECT_COUNT   = 48,    // 23 actors, then presenters, extra actors and previews
    MDL_INSTANCE_COUNT = 32,
    MDL_BONES          = MOT_SKEL_BONES,
    MDL_LOD_MAX        = 4,
    MDL_CLIP_SCALES    = 8,
    MDL_DRAW_LISTS     = 4,
    MDL_ELEMENTS       = 16,    // switchable mesh elements of a model
};

// Flag words of a mesh element: drawn, or left out.
enum : uint32_t { MDL_ELEMENT_SHOWN = 536940817u, MDL_ELEMENT_HIDDEN = 536870912u };

enum : uint8_t {
    MDL_STATE_NONE = 0, MDL_STATE_WANTED = 1, MDL_STATE_READY = 2,
    MDL_TYPE_NONE = 0, MDL_TYPE_SKINNED = 2,
    MDL_KIND_KEEPER = 0, MDL_KIND_OUTFIELD = 1, MDL_KIND_ACTOR0 = 2, MDL_KIND_PRESENTER = 4,
    MDL_KIND_EXTRA = 5, MDL_KIND_PREVIEW = 6, MDL_KIND_MAX = 7,
};

// The look area, in the order the match's look copy fills it.
struct MdlLookArea {
    uint32_t team;
    uint8_t  kitIndex;
    uint8_t  look1, look2, headVariant;
    uint16_t faceId;
    uint8_t  look3, look4, look5;
    uint8_t  height;             // centimetres 148-211
    uint8_t  weight;             // kilograms
    uint8_t  look6, look7, look8, look9, look10, look11, look12, look13, look14;
    uint8_t  headParts[6];
    uint8_t  expressions[10];    // 0-7; the morph weight is value / 7
    uint8_t  look15, look16, look17, look18, look19, look20, look21;
    uint8_t  showOption;
    uint8_t  look22, look23, look24, look25;
    uint8_t  sheetMark;
    uint8_t  pad0[3];
    Ptr32<const uint8_t> kitRecord;
    uint8_t  look26, look27;
    uint8_t  pad1[2];
    Ptr32<const uint8_t> playerBlock;
    uint8_t  colour[3];
    uint8_t  look28, look29;
    uint8_t  shades[9];          // 0-15
    uint8_t  pad2[2];
};
static_assert(sizeof(MdlLookArea) == 84);

// The 36-byte appearance description (mdlSetAppearance): team and kit,
// body, head.
struct MdlAppearance {
    uint32_t team;
    uint8_t  kitIndex;
    uint8_t  height;             // centimetres
    uint8_t  weight;             // kilograms
    uint8_t  headVariant;
    uint16_t faceId;
    uint8_t  skinShade;          // 0-15
    uint8_t  hairShade;          // 0-15
    uint8_t  colour[3];
    uint8_t  pad;
    uint8_t  headParts[6];
    uint8_t  expressions[10];
    uint8_t  reserved[4];
};
static_assert(sizeof(MdlAppearance) == 36);

struct ModelInstance;

struct ModelObject {
    uint8_t  live;               // on the model list
    uint8_t  modelType;          // MDL_TYPE_SKINNED for a full player model
    uint8_t  kind;               // role, MDL_KIND_*
    uint8_t  state;              // MDL_STATE_*
    uint8_t  shown;              // 0: placement, culling and drawing skip it
    uint8_t  culled;             // outside the view this frame
    uint8_t  newlyShown;         // set by mdlResetCulling
    uint8_t  snap;               // the head look-at jumps to its target
    uint8_t  lod, lodLock, lodCount, fixedPlacement;
    uint8_t  pose;               // pose byte (previews)
    uint8_t  captain;
    uint8_t  lookFlags[2];       // two flags the ceremony clears
    uint8_t  conditionMarks[2];  // bits 0-1 of the first, and the second byte
    uint8_t  outOfPlay;          // tested by the match in phase 1
    uint8_t  goalRemarkFlag;
    uint8_t  display[3];         // stored per replay frame
    uint8_t  actor;              // actor id 0-22, 255 none
    uint8_t  motionIndex;        // MotionInstance that drives it, 255 none
    uint8_t  pad[3];
    float    lodDepth[MDL_LOD_MAX];
    MdlLookArea   look;
    MdlAppearance appearance;
    float    bodyScale;          // height x 0.005441
    float    pos[3];             // model space
    uint16_t angle;              // Angle16 (the actor's facing)
    uint16_t poseCount;          // pose matrices in use (bones)
    GdMatrix poseMatrix[MDL_BONES];   // bone to model space, current frame
    GdMatrix restMatrix[MDL_BONES];   // bone to body space at rest (the skeleton)
    float    scaleVec[MDL_BONES][4];  // per bone x, y, z and w = body scale / 8
    GdMatrix world;              // body space to model space
    float    clipScale[MDL_CLIP_SCALES];
    float    screenX, screenY, depth;  // written by mdlProjectJob
    float    radius;             // bounding sphere (model units) about the chest
    float    topY;               // the highest bone this frame (pitch y)
    float    ballQuat[4];        // ball models: orientation
    Ptr32<ModelInstance> instance;
    // Node 102's override transform: a turn of the head after its animated
    // rotation (x, y, z, w), applied by the bone job while enabled; the
    // bind leaves it at no turn.
    float    headOverride[4];
    uint8_t  headOverrideOn;
    uint8_t  expressionSet, expressionIndex;
    uint8_t  face;               // 0 the plain face, n face n - 1 (mdlSetFace)
    uint32_t numberTexture;      // the kit-number image's texture (id 1050)
};

// A drawable instance of props and the ball.
struct ModelInstance {
    uint8_t  live;
    uint8_t  drawEnable;         // first field the ball object reads
    uint8_t  flags[2];
    int8_t   drawList;           // -1 none
    uint8_t  skeletons, meshes, morphs, textureSlots, materialSlots;
    uint8_t  pad[2];
    GdMatrix matrix;             // instance to model space
    const float *boneScale;
    const void *texture[4];
    uint32_t textureWord[4];
    const void *material[4];
    const void *materialB[4];
    uint32_t texModes[2];
    const void *meshData[4];
    const void *slotData[4];
    void (*callback)(ModelInstance *self);
    uint32_t meshBytes[4];       // bytes the mesh data may span (a model image's bound)
    // One texture id of the image drawn with another registered texture
    // (a prop wearing a team's texture); id 0 none.
    uint16_t texReplaceId;
    uint32_t texReplaceNumber;
};

// ---------------------------------------------------------------------------
// Life-cycle and switches.

void mdlStartup();                 // clears every object and instance
void mdlShutdown();
void mdlEnable(int32_t on);        // update and drawing together
void mdlEnableUpdate(int32_t on);  // pose, matrices and projection only
int32_t mdlUpdateEnabled();
int32_t mdlDrawEnabled();
// The 23 match actors' objects (slots 0-22), tied to their motion instances.
void mdlCreateActorModels();
ModelObject *mdlObject(uint32_t slot);           // null out of range
ModelObject *mdlActorModel(const PlayerObject *p);   // null when he has none
ModelObject *mdlCreateObject(uint8_t kind);      // a free slot from 23 up, null when full
// The object in slot 23-47 made anew (the scene's extra models keep fixed
// slots); null for an actor's slot or one out of range.
ModelObject *mdlCreateObjectAt(uint32_t slot, uint8_t kind);
void mdlDestroy(ModelObject *m);                 // an actor's object stays listed
// An extra object (slot 23 up) that wears a prop mesh: a model image the
// caller keeps alive while the object has it, drawn rigid at the object's
// pose in place of the body image; null takes it off.  mdlDestroy and a
// new object clear it.  The mesh of an object (null for a person).
void mdlSetObjectMesh(ModelObject *m, const void *image, uint32_t bytes);
const void *mdlObjectMesh(const ModelObject *m, uint32_t *bytes);
void mdlDestroyAll();

// Kinds, looks and body shape.
void  mdlSetKind(ModelObject *m, uint8_t kind);
void  mdlSetAppearance(ModelObject *m, const void *appearance36);
void  mdlApplyBodyShape(ModelObject *m);
void  mdlApplyAllBodyShapes();
float mdlBodyCurveA(int32_t heightCm);           // lowest usual weight (kg)
float mdlBodyCurveB(int32_t heightCm);           // highest usual weight (kg)
// Builds a wanted object (state 1 -> 2); 0 for an object not wanted.
int32_t mdlBuildInstance(ModelObject *m);
void  mdlBuildAllInstances();
// 1 when no live object is still waiting to be built.
int32_t mdlAllInstancesBuilt();

// The node override of the head (node 102): the address of its 16-byte
// transform, null for any other node; the flag switches it on.
float *mdlPartParamRecord(ModelObject *m, int32_t node);
void   mdlSetPartFlag(ModelObject *m, int32_t node, int32_t flag);
// The head look-at of this frame, after the bone job: the neck bent by
// neckBend radians about its x axis and the head turned by q (bone frame)
// after its animated rotation, in place of the override record's turn; the
// actor's pose matrices are rebuilt.  Nothing unless the override is
// enabled and the actor is posed.  Only this frame: the next bone job
// poses from the motion and the record again, so a look that ends leaves
// the animated head.
void   mdlActorHeadTurn(ModelObject *m, const float q[4], float neckBend);
// A bone's matrix (bone to model space) from the motion alone, without the
// head look-at's turn.
void   mdlActorAnimatedBone(const ModelObject *m, int32_t bone, GdMatrix *out);

// Expressions: our heads have no morph channels, so the set and index are
// kept for the callers and change nothing drawn.
void mdlSetExpressionSet(ModelObject *m, int32_t n);
void mdlSetExpressionIndex(ModelObject *m, int32_t n);
void mdlApplyExpression(ModelObject *m);
void mdlApplyAllExpressions();
void mdlResetActorExpressions();
void mdlMarkMorphChannel(int32_t channelSet, int32_t n);
void mdlResetAllMorphs();
void mdlSetTexture1050Stage(ModelObject *m, uint32_t texture);

// Mesh elements: element 0 is the body; the elements from 1 are extra
// parts of the image (the referee's cards and what he holds in the foul
// scene), drawn only while their flag word is MDL_ELEMENT_SHOWN.  Every
// element of a new model is as the image has it (0: not switched).
void     mdlSetElementFlags(ModelObject *m, int32_t element, uint32_t flags);
uint32_t mdlElementFlags(const ModelObject *m, int32_t element);
int32_t  mdlElementShown(const ModelObject *m, int32_t element);

// Visibility, level of detail and culling.
void    mdlSetVisible(ModelObject *m, int32_t shown);
void    mdlSetLod(ModelObject *m, int32_t level);
void    mdlLockLod(ModelObject *m, int32_t on);
void    mdlSetLodTable(ModelObject *m, const float *depths, int32_t count);
// 0 when the projected depth is below the near limit (not drawn); else 1
// after choosing the level by depth unless it is locked.
int32_t mdlUpdateLod(ModelObject *m);
void    mdlResetCulling(ModelObject *m);
void    mdlResetAllCulling();

// The camera's view: view-projection (pitch space in, clip space out: the
// camera works in PitchUnits), the viewport and the near limit of models.
void mdlSetView(const GdMatrix *pitchViewProj, float width, float height, float modelNearLimit);
// The size of the view the objects' screen positions are in (0 x 0 without a view).
void mdlViewSize(float *width, float *height);

// Pose: the skeleton's rest matrices and the pose matrices of an actor.
void mdlRestMatrices(GdMatrix out[MDL_BONES]);
// Pitch point of a bone's origin from the pose matrices (for checks).
void mdlBonePitchPosition(const ModelObject *m, int32_t bone, float out[3]);

// Frame jobs (the frame job list calls them by priority).
void mdlBallModelJob();        // 7
void mdlMatchModelPrepJob();   // 8
void mdlProjectJob();          // 9
void mdlListUpdateJob();       // 10
void mdlActorBoneJob();        // 12
// An extra model (no motion instance of its own) posed for a frame: its
// clip at a time, placed at a pitch position and facing; nothing for a
// model that is not built.
void mdlExtraModelPose(ModelObject *m, uint16_t motionId, float time, uint16_t facing, const float pitch[3]);
void mdlActorHeightJob();      // 13
void mdlEffectsJob();          // 14

// ---------------------------------------------------------------------------
// Instances.

ModelInstance *mdlCreateInstance(int32_t skeletons, int32_t meshes, int32_t morphs, int32_t textureSlots,
                                 int32_t materialSlots);
void mdlDestroyInstance(ModelInstance *in);
void mdlSetTextureImage(ModelInstance *in, int32_t slot, const void *image);
void mdlSetMaterialImage(ModelInstance *in, int32_t slot, const void *image);
void mdlSetMaterialImageB(ModelInstance *in, int32_t slot, const void *image);
void mdlSetImageTexture2(ModelInstance *in, uint32_t modeA, uint32_t modeB);
void mdlSetMeshData(ModelInstance *in, int32_t slot, const void *data);
void mdlSetMeshBytes(ModelInstance *in, int32_t slot, uint32_t bytes);
void mdlSetTextureSlotData(ModelInstance *in, int32_t slot, const void *data);
void mdlAddToDrawList(ModelInstance *in, int32_t list);
void mdlRemoveFromDrawList(ModelInstance *in);
void mdlSetInstanceCallback(ModelInstance *in, void (*fn)(ModelInstance *));
void mdlSetInstancePosition(ModelInstance *in, const float pitch[3]);
void mdlSetInstancePositionXYZ(ModelInstance *in, float x, float y, float z);
void mdlSetInstanceAngles(ModelInstance *in, float ax, float ay, float az);
void mdlSetInstanceScale(ModelInstance *in, const float s[3]);
void mdlSetInstanceScaleXYZ(ModelInstance *in, float x, float y, float z);
ModelInstance *mdlInstance(uint32_t n);      // pool access for the drawing
// The ball: its instance and its shadow (the shadow follows on the ground).
void mdlSetBallInstances(ModelInstance *ball, ModelInstance *shadow);
void mdlSetBallVisible(int32_t on);
// Keeps the shadow hidden (1) however the ball is drawn, or lets it follow
// the ball again (0): a scene can show the ball in a hand, off the grass.
void mdlSetBallShadowHidden(int32_t hidden);
int32_t mdlBallShadowHidden();
// The ball's instance (null while the match has no ball model).
const ModelInstance *mdlBallInstance();
// The ball's orientation (x, y, z, w in model space): multiplied by a
// rotation each frame the ball spins (the match's model-rotate service;
// the model number is the ball's and only one ball exists).  The ball job
// turns the instance by it.
void mdlModelRotate(uint8_t model, const float q[4]);
const float *mdlBallOrientation();
void mdlBallOrientationSet(const float q[4]);

// Pitch <-> model space.
void mdlPitchToModel(const float p[3], float out[3]);
void mdlModelToPitch(const float m[3], float out[3]);
