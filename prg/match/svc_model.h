// What the match asks of the model and scene-object layer (subsystem 6)
// beyond the motion system's own headers: the model passes, the venue's
// light record and the looping effect sound of the scene objects.
#pragma once

#include <cstdint>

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
};

void mtModelServiceSet(const MtModelService *svc);
extern MtModelService mtMdl;
