// The rainbow ball trail: a camera-facing ribbon through the ball's last 20
// positions, shown in replays, after a period and in training drills.  Two
// frame jobs run it (update and draw), each gated by bit 0 of the trail mode
// and of its own gate word.  Presentation only: the colour phase comes from
// the general random channel.
#pragma once

#include <cstdint>

#include "prg/match/services/svc_gfx.h"

enum : uint8_t { TRAIL_POINTS = 20, TRAIL_HOLD_MAX = 10 };

struct BallTrail {
    int32_t  count;          // 0-20
    int32_t  growing;        // 1: new ball positions are added; 0: shortens a point a frame
    uint8_t  colourPhase;    // 0-199
    uint8_t  head;           // ring slot of the newest point
    uint8_t  hold;           // 0-10: frames the newest point may follow the ball
    uint8_t  holdCount;
    float    points[TRAIL_POINTS][4];
    MtPrimVertex vertices[TRAIL_POINTS * 2];
    MtPrimRecord prim;
};

struct TrailControl {
    uint32_t   trailMode;        // bit 0: the trail exists
    uint32_t   trailUpdateGate;
    uint32_t   trailDrawGate;
    BallTrail *trail;
};

extern TrailControl trailControl;

void trailInit();
void trailStart(uint32_t mode);
void trailEnd();
void trailGrow();
void trailShrink();
void trailHoldSet(uint32_t n);
void trailClear();
void rainbowColour(float x, int32_t withAlpha, uint8_t out[4]);
// The frame jobs (0x10f update, 0x114 draw); the caller checks the model
// layer's update and draw switches.
void trailUpdateJob();
void trailDrawJob();
// The update job's body with the ball at b (PitchUnits) and the camera eye
// and view direction.
void trailUpdate(BallTrail *t, const float b[4], const float eye[3], const float dir[3]);
