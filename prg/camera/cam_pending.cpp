// Stand-ins for the camera routines not built yet (see cam_pending.h).
#include "prg/camera/cam_pending.h"

#include "prg/camera/cam_director.h"

void camTrainingCamera() {}
void camEventSeedSync() {}
