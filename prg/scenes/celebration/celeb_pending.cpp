// Stand-ins for what the celebration reads or calls of work not built yet;
// each names what replaces it.
#include "prg/scenes/celebration/celeb_local.h"

#include "prg/motion/actor.h"

// The scorer model's kit style byte: replaced by the model layer's kit data.
// Kit style 0 allows kind 73 with prop set 0.
uint32_t phsCelebKitStyleByte(const PlayerObject *) { return 0; }

// The venue byte of the match set-up: replaced by the venue selection of the
// match flow.  Venue 0 allows no kind 82.
uint32_t phsCelebVenueByte() { return 0; }
