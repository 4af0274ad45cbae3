// Operations the goal scene and the celebration call that are not built yet:
// goal_scene_pending.cpp stands in for each (see there); replace
// an entry by moving its definition into the file that builds it.
#pragma once

#include <cstdint>

struct PlayerObject;
struct SceneActor;

// The celebration kind of the goal (own goal 25), its style set and props;
// the prop code (3 none).
int32_t phsCelebKindChoose();
// The faces of the players at the end of a scene.
void    phsPeriodEndExpression(PlayerObject *player, int32_t lost);
// A keeper's save motion is within its last frames, not beside the goal.
int32_t actKeeperStandTest(PlayerObject *player);
// A keeper plays one of the motions of holding a caught ball.
int32_t actKeeperCatchTest(PlayerObject *player);
// The celebration team-mates' slot fit and pace.
void    phsCelebSlotFitUpdate(SceneActor *actor);
void    phsCelebPaceMatch(SceneActor *actor);
// The go-to behaviour's picks of an action and a stop motion.
uint16_t phsCelebPickAction(SceneActor *actor);
uint16_t phsCelebPickStopMotion(SceneActor *actor);
