// Stand-ins for the operations of later parts of the match that the goal
// line, phase 1, the kick-off and the statistics call.  Each answers
// "nothing pending" or does nothing: no substitution waits, no
// training scene.  Move a
// definition out when its code is built, and delete this file when it is
// empty.
#include "prg/match/rules/foul.h"
#include "prg/match/ball/goalline.h"
#include "prg/match/rules/inplay.h"
#include "prg/match/restart/kickoff.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

// Goal line.
void mtTrainingSceneGoal() {}

// Kick-off.
void mtPresentationBytesClear() {}
void mtStadiumObjectsLod0() {}
void aiRestartByteClear() {}
void mtTrainingWaitSet() {}
