// The replay follow camera: while a clip of the replay ring plays, the
// camera follows the ball, zooms between three goals and slows the playback
// over the clip's last 18 frames.  Presentation only: nothing here feeds
// back into the match.
#pragma once

#include <cstdint>

#include "prg/match/record/replay_kind.h"

enum : uint16_t { RPL_RING_FRAMES = 300 };

struct ReplayFollow {
    uint8_t  stage;          // 0 off, 1 following, 2 after a zoom change, 3 the ball went beyond a goal line
    uint8_t  frameStep;      // eighths of a recorded frame per displayed frame (8 full speed)
    uint8_t  zoomMode;       // 0-3
    uint8_t  firstClip;
    uint16_t endOffset;      // frames from the ring's start to the clip's last frame; 300 = no end
    float    lookTarget[4];
    float    viewTarget[4];
    float    zoomGoal;
    float    zoomBlend;
    float    zoom;
    float    zoomRamp;
    uint32_t rampFrames;
};

extern ReplayFollow rplFollow;

void    rplFollowReset();
void    rplFollowStart(int32_t endFrame);
int32_t rplFollowStep();
uint8_t rplFollowFrameStep();
void    rplUnpackRotation(const int16_t packed[4], float out[4]);
void    rplPhaseStep1();
