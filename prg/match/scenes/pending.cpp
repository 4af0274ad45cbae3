// Stand-ins for the operations of pending.h: each does nothing or reports
// nothing happening (no loose-ball taker, no featured actor, no run into a
// post).  Without the camera director its mode-19 shot counts as having
// reached its second variant at once, so the scenes that wait on it go on.
#include "prg/match/scenes/pending.h"

#include "prg/match/records.h"
#include "prg/match/scenes/phases.h"

void    phsPeriodEndExpression(PlayerObject *, int32_t) {}
int32_t actLooseBallAfterGoal(PlayerObject *) { return 0; }
void    mtNetPushAt(float, float, float) {}
int32_t camIsMode19Variant2() { return 1; }
uint8_t camFeaturedActor() { return 255; }
void    hudSnapshotScores() {}
void    mtReqProfilePanelShow(uint8_t) {}
int32_t actPostRunCheck(PlayerObject *) { return 0; }
int32_t actPostRunStart(PlayerObject *) { return 0; }
int32_t actNotInKeeperDive(PlayerObject *) { return 1; }

