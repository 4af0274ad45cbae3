// Stand-ins for the camera routines not built yet (see cam_pending.h).
#include "prg/camera/cam_pending.h"

#include "prg/camera/cam_director.h"

void camScriptedCamera(uint8_t) {}
void camTrainingCamera() {}
void camMatchStartMotion(int32_t) {}
