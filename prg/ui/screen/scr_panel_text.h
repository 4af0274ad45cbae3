// Two small operations of the screen kit for the information panels: a
// baked text placed on a quad inside a rectangle, and the name a
// competition shows in captions.
#pragma once

#include <cstdint>

struct UiQuad;
struct UiBakedText;

// The label at its own size (shrunk to the rectangle when larger) placed
// in the rectangle by the placements of uiBakedTextPlace; visible.
void uiQuadPlaceBakedText(UiQuad *quad, const UiBakedText *label, const float rect[4], int32_t alignH,
                          int32_t alignV);
// In game modes 1, 2 and 4 the option name of the competition (the option
// value, 0-22), otherwise message 0x6C006B; "" when there is none.
const char *uiCompetitionNameText(int32_t gameMode, int32_t kind, int32_t option);

// The current competition: the game mode, its kind and option value (-1
// none).  The toolkit cannot see the competitions; whoever keeps them
// installs the reader (null takes it off: a friendly, no competition).
struct UiCompetitionNow {
    int32_t gameMode, kind, option;
};
typedef void (*UiCompetitionReader)(UiCompetitionNow *out);
void uiCompetitionReaderSet(UiCompetitionReader reader);
// uiCompetitionNameText of the current competition.
const char *uiCompetitionNameCurrent();
