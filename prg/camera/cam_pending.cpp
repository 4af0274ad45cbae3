// Stand-ins for the camera routines not built yet (see cam_pending.h).
#include "prg/camera/cam_pending.h"

#include "prg/camera/cam_director.h"

void camBroadcastReset(int32_t) {}
// The kick-off waits for the opening zoom's end: without the zoom it has
// ended at once.
void camOpeningZoom() { camState.aux = 1; }
void camEasedStandard() {}
void camSetPieceCamera(uint8_t) {}
void camScriptedCamera(uint8_t) {}
void camTrainingCamera() {}
