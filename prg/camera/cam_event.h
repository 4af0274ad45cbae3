// The event cameras of goals and the offside scene (modes 19-21) and the
// cut director of the substitution scene (mode 28).  They drive the match
// camera with presets and paths and draw from the match random channel, so
// their records are match state: one block, hashed and kept by the
// snapshot, beside CameraState whose sub-state byte each mode steps.
#pragma once

#include <cstdint>

// The event cameras' record, cleared by the pan's and the featured
// player's set-ups.
struct EventCamState {
    uint8_t  candidates[2];   // actors mode 20 may feature: the event player, a keeper (0 none)
    uint8_t  featured;        // the actor featured now
    uint8_t  shotPreset;      // the present shot's preset (CAM_EVENT_NO_PRESET none)
    uint8_t  rangeState;      // 0 fixed, 1-2 ramp, 3 hold then ramp, 4 by distance
    uint8_t  pad0[3];
    float    rampStep, rampTarget;
    uint16_t panFrames;       // the pan's length (mode 19), the shot's (mode 20)
    uint16_t frameCount;      // frames run
    float    panEye[3];       // the pan's end eye; mode 20: the last preset position tested
    float    panProj;         // projection distance when the pan began
};

enum : uint8_t {
    CAM_EVENT_NO_PRESET = 29,
    CAM_EVENT_RANGE_FIXED = 0,
    CAM_EVENT_RANGE_RAMP_START = 1,
    CAM_EVENT_RANGE_RAMP = 2,
    CAM_EVENT_RANGE_HOLD = 3,
    CAM_EVENT_RANGE_DISTANCE = 4,
};

// One shot of the cut director: a shot type and its parameter (a focus
// actor, or a path's length in frames).
struct CamCutShot {
    uint16_t type;
    uint16_t param;
};

enum : int32_t { CAM_CUT_SHOTS = 3 };   // up to two shots and the closing type 0

struct CamCutState {
    CamCutShot shots[CAM_CUT_SHOTS];
    uint8_t    index;
    uint8_t    pad0[3];
};

struct CamEventRecords {
    EventCamState event;
    CamCutState   cut;
};
extern CamEventRecords camEvents;

// What the cut director reads of the substitution scene.
struct CamCutInput {
    uint8_t  requestState;     // 3 changes pending, 4 an incoming player without a partner
    uint8_t  cls;              // 0-2, the kind of the request
    uint8_t  side;             // the side making the change
    uint8_t  players[2][2];    // per side the first and second player, 255 none
    uint16_t count[2];         // per side: non-zero counts the class as 0
    uint16_t frame;            // frames since the scene began
    float    firstPointZ;      // z of the scene's first scripted point
    uint8_t  stadium;
};

// The mode routines; each returns what the match camera's step returns
// (mode 19: 1 once the pan has ended).
uint8_t camEventPanMode();
uint8_t camEventFeatureMode();
uint8_t camEventRefereeMode();
uint8_t camCutDirector();

uint8_t camFeaturedActor();
// 1 while the camera mode is 19 and its pan has ended.
int32_t camIsMode19Variant2();
// A step of the view toward a goal eye, target and projection distance,
// reached exactly when framesLeft is 1 (or less).
void    camEventViewBlend(const float eye[3], const float target[3], float proj, int32_t framesLeft);
// 1 when preset n frames a player at (x, z) well; the preset's position
// goes to panEye.
int32_t camPresetSuits(int32_t n, float x, float z);
// The shot choosers of mode 20 and its adjustment before each frame.
void    camEventShotPlayer(uint8_t actor, uint8_t featuredBefore);
void    camEventShotOther(uint8_t actor);
void    camEventPreFrame();
// The range look of mode 20's shots for a range r.
void    camEventRangeLook(float r);

// The cut director's list code 1-18 and its inputs.
uint8_t camCutChooseList(const CamCutInput &in);
void    camCutInputRead(CamCutInput *in);
void    camCutListBuild(uint8_t code, const CamCutInput &in);

// Shared by the event cameras: the event player (the match's first event
// player, 1 for 255), the event state of the goal scene and its frame
// count, frames per second.
uint8_t  camEventPlayer();
uint8_t  camEventStateGet();
uint32_t camEventFrames();
uint32_t camEventFps();
