// The attract demo camera (camera mode 11): one short move per recorded
// clip toward the goal where the clip ends, looking at the ball or at one
// player, its shots taken in turn from two fixed cycles whose starting
// places move on by one with every attract run.  The replay demo player
// resets it per run, sets it up per clip and updates it every shown frame.
#pragma once

#include <cstdint>

enum : uint8_t {
    CAM_DEMO_SET_UP = 0,    // the next update is the first of the clip
    CAM_DEMO_RUNNING = 1,
    CAM_DEMO_HELD = 2,      // the ball crossed a goal line: the target stays
};

enum : uint8_t {
    CAM_DEMO_OVER_BALL = 0,
    CAM_DEMO_OVER_ACTOR = 1,
    CAM_DEMO_BALL = 2,
};

enum : int32_t { CAM_DEMO_BALL_CYCLE = 0, CAM_DEMO_ACTOR_CYCLE = 1 };

struct DemoCameraState {
    uint32_t running;        // 0-9999: seeds the cycles at each reset
    uint32_t ballCycle;      // 0-5
    uint32_t actorCycle;     // 0-3
    uint32_t sideFlag;       // 1 when the clip ends with the ball at x above 0
    uint8_t  shotType;       // 0-8, row of the shot table
    uint8_t  runState;       // CAM_DEMO_*
    uint8_t  targetKind;     // CAM_DEMO_OVER_BALL, _OVER_ACTOR, _BALL
    uint8_t  actor;          // the player of the actor shots (1-22)
    float    eye[4];
    float    rawTarget[4];
    float    target[4];
    float    zoom;
    uint32_t endPosition;    // clip end index x 8
    uint32_t position;       // the camera's own position in eighths
    uint32_t zMirror;        // shot type 6: the clip ends with the ball at z above 0
    uint32_t seeded;         // 0 until the first reset of the program run
};

extern DemoCameraState camDemo;

void     camDemoCameraReset();
void     camDemoCameraSetup(uint8_t choice, uint8_t actor);
uint8_t  camDemoCameraUpdate();
uint32_t camDemoCycleNext(int32_t cycle);
