// The formation frame: the venue, 22 kitted players with varied skin and
// hair, the referee and the ball at the centre circle under a broadcast
// camera.  Shared by the model render test and the drawn-frame benchmark,
// so the benchmark times the picture the test checks.  Needs no test
// framework.
#pragma once

#include <cstdint>

// Builds the scene for a w x h render size on the running engine (heap,
// model renderer, textures, models, images, camera); 0 on success, else a
// short reason.  Call formationSceneRelease() after, whatever the result.
const char *formationSceneBuild(uint32_t w, uint32_t h);
// One frame's model work and drawing into the current frame (no present);
// returns the model renderer's draw calls.
uint32_t formationSceneDraw();
// Moves the camera to a pitch-space eye looking at a pitch-space target.
void formationSceneLook(const float eye[3], const float target[3], uint32_t w, uint32_t h);
void formationSceneRelease();
