// Stand-ins for the camera routines not built yet (see cam_pending.h).
#include "prg/camera/cam_pending.h"

#include "prg/camera/cam_director.h"

void camMatchUpdate() {}
void camClearControlFlags(uint32_t) {}
void camIntroShotAdvance() {}
void camMatchSetIntroShotTime(int32_t) {}
void camBroadcastReset(int32_t) {}
// The kick-off waits for the opening zoom's end: without the zoom it has
// ended at once.
void camOpeningZoom() { camState.aux = 1; }
void camEasedStandard() {}
void camSetPieceCamera(uint8_t) {}
void camCloseUp(uint8_t) {}
void camScriptedCamera(uint8_t) {}
void camTrainingCamera() {}
