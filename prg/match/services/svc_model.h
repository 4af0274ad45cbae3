// What the match asks of the model and scene-object layer (subsystem 6)
// beyond the motion system's own headers: the model passes, the venue's
// light record and the looping effect sound of the scene objects.
#pragma once

#include <cstdint>

struct MtLookArea;

// The venue's light data (index 0) and light entry (index 0) as the fog
// code reads them.
struct MtVenueLight {
    uint8_t  clearRgb[3];      // light data: clear colour
    uint8_t  fogValue;         // light entry byte 0
    uint8_t  fogColor[3];      // light entry bytes 1-3
    uint16_t fogStart;
    uint16_t fogEnd;
};

// An actor's model share of a match snapshot: the ModelObject record and the
// four words of the record its pose link points to.
struct MtModelSnap {
    uint8_t  object[560];
    uint32_t pose[4];
    uint8_t  hasModel;         // 0: the actor has no model, nothing was kept
    uint8_t  hasPose;          // 0: the pose link was null
    uint8_t  spare[2];
};

struct MtModelService {
    void    (*enable)(int32_t on);                 // mdlEnable: model passes on or off
    int32_t (*venueLight)(MtVenueLight *out);      // 0 when the venue has no light record
    void    (*effectSound)(int32_t on);            // objEnableEffectSound
    // The model share of actor 0-22 in a match snapshot.  Restoring keeps
    // the live object's links and handles (and in kind 1 its placement),
    // then repairs what depends on the restored motion: the keyframe
    // pointer from the clip, the visibility and the level of detail.
    void    (*snapshotSave)(int32_t actor, MtModelSnap *out);
    void    (*snapshotRestore)(int32_t actor, const MtModelSnap *in, int32_t kind);
    // mtMotionSetReady: starts loading the match's special-motion bank when
    // needed; 1 one call after the loader has finished.
    int32_t (*motionSetReady)();
    // The actors' models (presentation only; actor 0-22).  kindSet stores
    // the kind and, when wantSetup is set and the state is 0, makes it 1.
    void    (*kindSet)(int32_t actor, uint8_t kind, int32_t wantSetup);
    uint8_t (*kindGet)(int32_t actor);
    int32_t (*stateGet)(int32_t actor);            // 0 none, 1 set-up wanted, 2 ready
    void    (*destroy)(int32_t actor);             // mdlDestroy
    void    (*lookSet)(int32_t actor, const MtLookArea *look);
    void    (*kitIndexSet)(int32_t actor, uint8_t kitIndex);
    // Actor 0's model: the 36-byte appearance description (mdlSetAppearance,
    // mdlApplyBodyShape), then look values 22 and 23 and the show option.
    void    (*appearanceSet)(int32_t actor, const uint8_t *desc36, uint8_t look22, uint8_t look23,
                             uint8_t showOption);
    void    (*texturesLoad)(int32_t actor, uint32_t fileIndex);       // head, face, team textures and two files
    void    (*build)(int32_t actor);               // instance, kind, expression, head override bind
    void    (*remove)(int32_t actor);              // destroy, textures 36120 and 36121
    void    (*motionReset)(int32_t actor);         // motResetInstance
    void    (*ballTextureLoad)(uint32_t file0, uint32_t file1);
    void    (*ballTextureRelease)();
    void    (*ballModelCreate)();                  // ball and shadow instances
    void    (*ballModelFree)();
    // The head look-at: the head node in the scene (position and rotation,
    // rows), 0 when the actor's model is not ready; the ball instance's
    // position, 0 without a ball model; the snap byte; the level of detail;
    // writing the head's override rotation (quaternion x, y, z, w) and the
    // neck's turn about z, blended by e; the eye value.
    int32_t (*headGet)(int32_t actor, float pos[3], float rot[9]);
    int32_t (*ballPoint)(float out[3]);
    uint8_t (*snapGet)(int32_t actor);
    uint8_t (*lodGet)(int32_t actor);
    void    (*headOverrideSet)(int32_t actor, const float quat[4], float neckTurn, float e);
    void    (*eyeSet)(int32_t actor, float eyeValue);
    // The bone's rotation relative to the actor's body, 0 when his model is
    // not ready or there is no such bone: rot[r * 3 + c] is component r of
    // the bone's axis c in the heading frame, where the image of (0, 0, 1)
    // has x = -cos and z = -sin of the bone's heading less the facing.
    int32_t (*boneMatrix)(int32_t actor, int32_t bone, float rot[9]);
    // The goal scene (actor 1-22): the level-of-detail lock of his model,
    // the reset of every actor's expression, the clearing of his motion's
    // playing flag, and the shown flag of his record (1: a player kept shown
    // beside the pitch, whom the scene's end leaves alone).
    void    (*lodLockSet)(int32_t actor, int32_t on);
    void    (*expressionsReset)();
    void    (*playingClear)(int32_t actor);
    // Frees the celebration's prop set 0-2: its prop models, textures and
    // motion pack (nothing for any other set).
    void    (*celebPropFree)(uint32_t set);
    // The registered texture 140 (the ball texture block), null when none.
    const void *(*ballTextureResource)();
    // The celebration's prop of entry n of set 0-2 created and attached to
    // the actor, and kept in place every frame it shows.
    void    (*celebPropAttach)(uint32_t set, uint32_t n, int32_t actor);
    void    (*celebPropStep)(int32_t set, int32_t actor);
    // Starts loading the celebration's prop set 0-2 and its motion pack
    // (when the kind that shows it is chosen); the load's result.
    int32_t (*celebPropLoad)(uint32_t set);
    // The stretcher scene's prop, carried by extra scene model 0: stage 0
    // steps the loading of its set and, once the set is made, starts its
    // motion pack (1 when that is done); stage 1 answers 1 once the pack is
    // ready (or its load has failed).  Attach shows it on extra model 0
    // with the pack's motion 0; follow keeps it there and steps its motion
    // without looping; free releases the set.
    int32_t (*stretcherPropLoad)(int32_t stage);
    void    (*stretcherPropAttach)();
    void    (*stretcherPropFollow)();
    void    (*stretcherPropFree)();
    // Mesh element `element` of actor 0-22's model shown (on) or hidden:
    // the referee's cards and the props he holds in the foul scene.
    void    (*elementShow)(int32_t actor, int32_t element, int32_t on);
    // The stretcher bearers' person models (extra scene models 0-3): set up
    // with the look variant and the scene's kit byte (their kit pack asked
    // for), built once the loads are done (1 then), posed each frame from
    // the bearers' scene records, and freed.
    void    (*bearersSetup)(int32_t variant, uint8_t param);
    int32_t (*bearersBuild)();
    void    (*bearersPose)();
    void    (*bearersFree)();
    // The shoot-out's drinking props (sets 1-3, one bottle each): one step
    // of loading the models and then their motion pack (1 when done); the
    // set's bottle attached to the drinking actor and its motion started;
    // kept in his hand and its motion stepped each frame he drinks; freed.
    int32_t (*shootoutPropsLoad)();
    void    (*shootoutPropAttach)(int32_t set, int32_t actor);
    void    (*shootoutPropStep)(int32_t set, int32_t actor);
    void    (*shootoutPropsFree)();
    // The ball's model drawn (on) or left out: the foul and stretcher scenes
    // hide it while they play.
    void    (*ballVisibleSet)(int32_t on);
    // Actor 1-22's model drawn at level of detail `level` (the shoot-out
    // camera's kicker at 0 before it locks him there).
    void    (*lodLevelSet)(int32_t actor, int32_t level);
    // Actor 0-22's model drawn (on) or left out: a player's model follows
    // his place on the pitch at the match's set-up, whatever a scene before
    // the match left of it.
    void    (*visibleSet)(int32_t actor, int32_t on);
    // Actor 0-22's head-node override: enabled when his model is set up,
    // off when it is not (the look then leaves the animated head).
    void    (*overrideBind)(int32_t actor);
    // Actor 0-22's face takes expression n of the expression table
    // (mdlSetExpressionIndex; nothing until his model is ready); the scene's
    // end returns every face to neutral (expressionsReset).
    void    (*expressionSet)(int32_t actor, int32_t n);
};

void mtModelServiceSet(const MtModelService *svc);
extern MtModelService mtMdl;
