// Notation shared by the set-piece files.
#pragma once

#include <cstdint>

#include "prg/match/restart/restart_steps.h"

struct PlayerObject;

int32_t spSign(const PlayerObject *p);              // +1 side 0, -1 side 1
bool    spComputer(const PlayerObject *p);          // no controller drives him
int32_t spLeftFoot(const PlayerObject *p);          // bit 21 of ability word 6
int32_t spAcc(const PlayerObject *p);               // bit 20 of ability word 5, floor 50
int32_t spA4(const PlayerObject *p);                // bit 21 of ability word 4, floor 50
float   spGoalX(const PlayerObject *p);             // x of the goal he attacks
float   spBallGoalDistSq(const PlayerObject *p);
int32_t spBallGoalDist(const PlayerObject *p);
bool    spTrainingKind0Variant1();
int32_t spIsTeamTaker(const PlayerObject *player);  // his team's set-piece taker on the TeamSheet
// The ball lies still on the ground at (x, z): nothing of its open-play
// flight (speed, spin, curve) is left to move it off the spot.
void    spBallRestAt(float x, float z);

// The team data's set-piece pass tendency byte, which the team record does
// not carry yet (setpiece_pending.cpp stands in).
int32_t spSetPiecePassTendency(int32_t team);
