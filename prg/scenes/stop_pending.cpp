// Stand-ins for the operations of other subsystems that the watching players
// and the corner-taker scene call (each says what replaces it).  Delete a
// definition when its owner builds it.
#include "prg/scenes/stop_pending.h"

#include "prg/match/move/act_loco.h"
#include "prg/match/present/camera.h"
#include "prg/scenes/scene_records.h"
#include "prg/match/restart/restart_phases.h"


// Replaced by the goal-kick scene's ball fetch: nobody fetches the ball.
int32_t phsBallFetchStart(SceneActor *) { return 0; }

// Replaced by the camera director: the shot requests are dropped, but the
// control byte a shot sets is kept, as the camera's record keeps it, until
// the camera is reset or leaves the mode the shot ran in (leaving a mode
// resets the match camera).  A watcher's close-up thus runs once: reporting
// none would start it again every time its eligibility count came round,
// and each start lengthens the stoppage it is shown in.
uint32_t camGetControlFlags()
{
    PhsStopWork &w = phsRecords.stop;
    if (w.camControl != 0 && mtCameraModeGet() != w.camControlMode)
        w.camControl = 0;
    return w.camControl;
}
uint8_t  camMatchGetPreset() { return 255; }
void     camMatchStartPreset(int32_t) {}
void     camMatchSetPreset(uint8_t) {}
void     camMatchSetRange(float) {}
void     camMatchSetZoom(float) {}
void     camMatchSetVertical(float) {}
void     camMatchControlSet(uint8_t control)
{
    phsRecords.stop.camControl = control;
    phsRecords.stop.camControlMode = mtCameraModeGet();
}
void     camMatchModeBitClear(uint8_t) {}
void     camMatchReset() { phsRecords.stop.camControl = 0; }
void     camMatchScriptShot(int32_t, int32_t, int32_t) {}
