// The few services of the action states that the pass and first-time kick
// ask for and that nothing else defines yet, each in its least form: no air
// trap is tried, a header aims at the attacked goal along the asked
// direction, and a set piece has no follow-up.
#include "prg/match/act/act.h"
#include "prg/match/strike/act_kick.h"
#include "prg/motion/actor.h"

int32_t actAirTrapTry(PlayerObject *) { return 0; }
int32_t actHeaderAimAngle(PlayerObject *player) { return static_cast<int32_t>(actAngleToAttackedGoal(player)); }
int32_t actHeaderDir(PlayerObject *, int32_t a) { return a & 0xffff; }
void actSetPieceFollowUp(PlayerObject *, float, float) {}
