// Routines of the shoot-out scene and of network play that the penalty
// state calls before those subsystems land.  The shoot-out scene replaces
// the six phs/mtShootout routines, network play replaces
// netSetPieceButtons: delete this file then.
#include "prg/match/state/st_setpiece.h"
#include "prg/match/svc_net.h"

// Replaced by the shoot-out scene's step: nothing to step.
void phsShootoutSceneStep(PlayerObject *) {}
// Replaced by the shoot-out scene's exit of the taker: he may go.
int32_t phsShootoutTakerExit(PlayerObject *, int32_t) { return 1; }
// Replaced by the shoot-out's result test: not decided.
int32_t mtShootoutDecided() { return 0; }
// Replaced by the shoot-out's kick reset: nothing to reset.
void mtShootoutKickReset() {}
// Replaced by the shoot-out scene's walk back: refused, so the taker walks
// toward the centre spot himself.
int32_t phsShootoutWalkBack(PlayerObject *) { return 0; }
// Replaced by the shoot-out scene's walk target: the AI target stays.
void phsShootoutWalkTarget(PlayerObject *) {}

// Replaced by network play's set-piece buttons: outside network play 0;
// in network play the taker keeps his own input and the peers count as
// ready.
int32_t netSetPieceButtons(PlayerObject *) { return mtNet.isActive && mtNet.isActive() ? 1 : 0; }
