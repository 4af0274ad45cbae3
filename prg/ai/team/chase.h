// The ball-chase engine of the players nearest the ball: a ground contest
// (running at the ball, challenging, going for a loose ball) or an aerial
// one (heading, chest control, volleying), chosen from the ball's path and
// driven through the player's action state and input words; the near-ball
// behaviours 37, 41 and 45 and the aerial decisions.
#pragma once

#include <cstdint>

struct PlayerObject;

void    aiBallChase(PlayerObject *player);
void    aiGroundContest(PlayerObject *player);
void    aiAirContest(PlayerObject *player);
// 0 he clearly wins the race to the ball, 2 wins on time and distance after
// the first ticks, 1 otherwise.
int32_t aiRaceForBall(PlayerObject *player);
int32_t aiLooseBallShotChance(PlayerObject *player, float x, float z);
uint8_t aiQuickReceiver(PlayerObject *player);
// The first predicted point below the height, left in the ball's aim point;
// press adds the dash and the direction toward it.
// His height in centimetres: 148 + the 6-bit field of his record.
int32_t aiHeightCm(const PlayerObject *player);
void    aiAimAtBallPoint(PlayerObject *player, int32_t height, int32_t press, float *x, float *z);
// The aerial decisions: 0, 3 or 5 (defending) and 0-7 (attacking).
int32_t aiAirDefenceChoice(PlayerObject *player);
int32_t aiAirAttackChoice(PlayerObject *player);
int32_t aiHighBallFree(PlayerObject *player);
int32_t aiBallComingToward(PlayerObject *player);

// Places the second chaser on the 1024-2048 ring around the first when he
// is inside or beyond it.
void    aiSecondChaserRing(PlayerObject *player, const PlayerObject *first);

// The frame start of the chasing behaviours 14 and 37: no marking, full
// pace, the engine's words cleared on entry and its hold timer lowered.
void    aiChaseFrameStart(PlayerObject *player);

void    aiShapeBehavioursInstall();
void    aiChaseBehavioursInstall();
int32_t aiForwardMayStay(PlayerObject *player);
