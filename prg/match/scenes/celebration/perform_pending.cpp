// Stand-ins for the follow-ups of a performance, which the celebration
// follow-ups replace (the after-performance choice, the hand-over, the
// run-off after a resting motion and the rejoin of the queue).  Until then
// an actor whose performance ends walks home.
#include "prg/match/scenes/celebration/perform.h"

#include "prg/motion/actor.h"

void phsCelebAfterPerformance(SceneActor *actor) { actor->player->actSub = 145; }
void phsCelebHandOver(SceneActor *) {}
void phsCelebRunOffAgain(SceneActor *actor) { actor->player->actSub = 145; }
void phsCelebQueueRejoin(SceneActor *) {}
