// The ceremony cast's own looks: the first presenter in textures of its
// own, and the database's two special players.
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

// Players 1 to `count` whose database player id is 310 or 2794 take the
// special look (their first look flag cleared, the appearance's kit index
// 75) and are marked in the special-player mask; every squad player's
// second look flag is cleared.  Returns the mask (bit n: PlayerObject n).
uint32_t gameShowSpecialLooks(int32_t count);
// The mask of the last gameShowSpecialLooks; the cast's release clears it.
uint32_t gameShowSpecialMask();
void     gameShowSpecialClear();
