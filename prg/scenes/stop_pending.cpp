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

// Replaced by the match camera's scripted corner shot (the camera motion
// clips of the corner taker): the shot is dropped.
void     camMatchScriptShot(int32_t, int32_t, int32_t) {}
