// Stand-in for the set-piece context as the actor update reads it (see
// actors_ball.h): no kick prompt is active.  Deleted when the set-piece
// context is built.
#include "prg/match/actors_ball.h"

int32_t mtKickPromptActive() { return 0; }
