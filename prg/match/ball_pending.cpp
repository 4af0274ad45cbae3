// Stand-ins for what the ball code calls in parts of the match engine that
// are not built yet: the reception and body contact of the contact pass (no
// player takes the ball).  Move a definition
// out when its code is built, and delete this file when it is empty.
#include "prg/match/kick.h"

int32_t ballReceive(PlayerObject *, int32_t) { return 0; }
int32_t ballBodyBlock(PlayerObject *) { return 0; }
