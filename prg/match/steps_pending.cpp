// Stand-ins for the per-frame steps of steps.h that are not built yet.  Each
// does nothing or gives the answer that lets the frame go on.
#include "prg/match/match.h"
#include "prg/match/steps.h"

void mtPhaseFrameHandlerSelect(uint8_t) {}
void mtNetHostFrame() {}
void mtNetClientFrame() {}
void mtNetStatusSend() {}
void mtNetDeferredJobRun() {}
void mtNetFrameSync() {}
void mtNetFrameStateReset() {}
