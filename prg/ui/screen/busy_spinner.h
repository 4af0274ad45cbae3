// Busy indicator: a small animated emblem in the lower left corner while
// the game works in the background.  Three layered quads turn and fade on
// looping keyframe curves; it fades in when started, stays at least 20
// frames, and fades out when asked to stop.  One instance, its own task.
#pragma once

#include <cstdint>

struct UiGroup;
struct UiQuad;
struct UiStatePair;
struct UiTask;

struct UiKeyframe {
    float time, value;
};

struct UiSpinner {
    int32_t state;               // 0 start, 1 showing, 2 fading out, 3 ended
    UiGroup *group;
    UiQuad *quads[3];
    UiStatePair *bracket;
    uint8_t layer;
    int32_t level, target;
    int32_t startFrame;
    int32_t shown;
    float time;
    float x, y;
    uint32_t flags;              // bit 0 stop, bit 1 queue change, bit 2 follow the near clip
};

float uiKeyframeValue(const UiKeyframe *keys, int32_t n, float t);
void uiSpinnerStart();
void uiSpinnerStop();
void uiSpinnerSetLayer(uint8_t q);
void uiSpinnerFollowNear();
int32_t uiSpinnerStep(void *work);
// The running indicator's record (null when none): for tests and diagnostics.
const UiSpinner *uiSpinnerGet();
