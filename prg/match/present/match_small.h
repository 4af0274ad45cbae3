// Small services beside the match visuals: the offside line strip drawn in
// replays, the golden-goal test of the current period, the heading of a
// bone of an actor's model and the frame-load value of the frame pacing.
#pragma once

#include <cstdint>

#include "prg/match/services/svc_gfx.h"

enum : uint8_t { LINE_POINTS = 20 };

struct OffsideLineStrip {
    float        lineX;
    int32_t      lineShown;
    int32_t      lineCallbackOff;   // 1 while the draw callback is not listed
    MtPrimRecord prim;
    MtPrimVertex vertices[LINE_POINTS * 2];
};

// Four counter addresses (all at one shared cell unless redirected) and
// the load derived from the first.
struct FrameLoad {
    uint32_t *counter[4];
    uint32_t  shared;
    uint32_t  load;
};

extern OffsideLineStrip replayLine;
extern FrameLoad        frameLoad;

void     replayLineBuild(float x);
void     replayLineShow(int32_t shown);
int32_t  replayLineShownGet();
int32_t  replayLineCallbackOffGet();
void     replayLineCallbackOffSet(int32_t v);
void     replayLineDraw();
int32_t  mtGoldenGoalPeriod();
uint16_t mtBoneHeading(int32_t actor, int32_t bone);
void     frameLoadInit();
void     frameLoadReset();
void     frameLoadUpdate();
uint32_t frameLoadGet();
