// The ceremony's first presenter in textures of its own.
#pragma once

#include <cstdint>

enum : uint32_t { GAME_SHOW_PRESENTER_SUIT = 9902, GAME_SHOW_PRESENTER_HEAD = 9903 };

// On: textures 9903 (the head: skin, hair, and a face with glasses) and
// 9902 (the suit, a jacket with lapels over a white shirt, with the
// head's regions) made from presenter 0's look, and its model (PlayerObject
// 20's) drawn with 9902; 0 when its model is missing or a texture could
// not be made (the presenter keeps its kit atlas).  Off: 9903 and 9902
// freed and the model back on its kit atlas.
int32_t gameShowPresenterTextures(int32_t on);
