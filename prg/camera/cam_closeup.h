// The close-up camera of modes 12 and 13 (replays and presentations close
// to the replay cursor's focus actor) and its helpers.
#pragma once

#include <cstdint>

// The routine of modes 12 and 13, by the CameraState camera variant.
void     camCloseUp(uint8_t mode);
// Holds the target inside the pitch's box (tight: the lines, else the
// boards), shrunk for a high eye, and the eye with it.
void     camEyeInsideBox(int32_t tight);
// 1 when the offside player stood at z above 0 in the ring frame of the
// offside moment; his recorded z and that frame's ring index.
int32_t  camOffsideSideTest();
float    camOffsideTakerZ();
uint16_t camOffsideFrameIndex();
