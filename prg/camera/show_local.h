// What the ceremony show's files share (show.cpp, show_shot.cpp,
// show_scene.cpp, show_cast.cpp).
#pragma once

#include <cstdint>

uint32_t rplShowFps();
void     rplShowModels(int32_t on);
void     rplShowFade(int32_t out, int32_t step);
// The shot state cleared before a show.
void     rplShowShotClear();
// Scene preparation, one call per frame; 1 when done.
int32_t  rplShowScenePrepare();
struct RplShowPlacement;
// The placement record a cast slot was placed from (its appear time and
// routine); the routine starts again.
void     rplShowPlaced(int32_t slot, const RplShowPlacement *r);
