// The camera entries of the match's handler table.
#include "prg/camera/highlight_show.h"

#include "prg/match/core/records.h"

void camHandlersInstall() { matchHandlers.highlightShowPhase = mtPhase14; }
