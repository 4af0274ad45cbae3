// Stand-ins for the operations of later parts of the match that the scenes
// before play call.  Each does nothing: the players keep the places the
// match flow gave them, no line-up change or mark exists yet.  Replace an
// entry by moving its definition into the file that builds it.
#include "prg/match/core/preplay.h"

void mtPlayerMatchBytesReset() {}
