// Counting and geometry tests that the behaviours, the team evaluations and
// the on-ball plans share: players by behaviour, position or area, the lane
// to goal, the opponents' coming offside line, and two target adjustments.
// All read the match records; only aiBendTargetAtSpeed writes (a target).
#pragma once

#include <cstdint>

struct PlayerObject;

// The first actor id (1 or 12) of a side's eleven.
int32_t aiFirstIdOfSide(int32_t side);

int32_t aiCountBehaviour(int32_t side, int32_t code);
uint8_t aiFirstWithBehaviour(int32_t side, int32_t code);   // 0 none
int32_t aiBehaviourClassOf(int32_t code);                   // 0, 1 or 2
int32_t aiBehaviourClass(const PlayerObject *p);
// a < 16: players of his side in class a; a >= 16: class a & 15 and at or
// ahead of the side's mid line.
int32_t aiCountClassAhead(const PlayerObject *p, int32_t a);
int32_t aiBehaviourBusy(const PlayerObject *p);
int32_t aiInHoldState(const PlayerObject *p);
int32_t aiIsSupportRunner(const PlayerObject *p);
// 1 for ids of different sides, 0 for the same side, 255 when a is 0.
uint8_t aiOnOtherSides(uint8_t a, uint8_t b);
// 0 when no controller slot holds him, else 2 when its mode byte is 0, 1.
int32_t aiPadSlotLevel(const PlayerObject *p);
int32_t aiCountForwards(const PlayerObject *p, int32_t nearLine);
int32_t aiCountBacks(const PlayerObject *p, int32_t nearLine);
int32_t aiCountMatesInAttackBox(const PlayerObject *p, int32_t mode);
int32_t aiLaneToGoalOpen(const PlayerObject *p);
int32_t aiNearShapeEdge(const PlayerObject *p, int32_t a);
int32_t aiForwardRunTest(const PlayerObject *p);
int32_t aiForwardRunTestOwnSign(const PlayerObject *p);
float   aiPredictedLastLine(int32_t side, int32_t frames);
int32_t aiRunHoldsPace(const PlayerObject *p, uint32_t distSq);
int32_t aiUrgeRoll(const PlayerObject *p);
int32_t aiGridCountAhead(const PlayerObject *p);
void    aiBendTargetAtSpeed(PlayerObject *p);
