// Stand-ins for what the HUD calls of subsystems not in the tree yet (see
// hud_pending.h and the list in prg/game/match_standins.cpp).  Each does
// nothing or answers "none".
#include "prg/hud/hud_pending.h"

HudPendingTraceFn hudPendingTrace;

int32_t hudChallengeTraining() { return 0; }

void hudKickerNetStatusShow(int32_t) {}

uint32_t hudCompetitionMsg() { return 0x3A0000; }
int32_t hudCompetitionKind() { return 0; }
// Controller n's row of the front end's controller set-up names profile n.
int32_t hudControllerSide(int32_t controller) { return controller; }
int32_t hudPortAttentionCode(int32_t) { return 0; }
int32_t hudTeamIconSet(int32_t) { return 0; }

int32_t hudNetFrameFlags() { return 0; }
void hudHeadPartTableLoad() { hudTrace("hudHeadPartTableLoad"); }
