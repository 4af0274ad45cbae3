// The on-ball AI: the plan dispatcher of a computer-run ball holder with
// its pacing and attack modes, and the option evaluation (direction danger,
// preference orders, pickers, the lane test).
#pragma once

#include <cstdint>

struct PlayerObject;

enum : uint8_t { CPU_PLANS = 16 };

// --- Plan dispatcher.
typedef void (*CpuPlanFn)(PlayerObject *player);
extern CpuPlanFn cpuPlanTable[CPU_PLANS];
void    cpuPlanDispatch(PlayerObject *player);
int32_t cpuHasBall(const PlayerObject *player);
void    cpuPlanSet(PlayerObject *player, int32_t code);
void    cpuPlanSetWithParam(PlayerObject *player, int32_t code, int32_t param);
void    cpuPlanApplyInput(PlayerObject *player);
void    cpuPlanTick(PlayerObject *player);
// 0 decide now, 1 hold the last input, 2 think without acting.
int32_t cpuPlanPace(PlayerObject *player);
uint8_t cpuAttackModeChoose(PlayerObject *player);
int32_t cpuAttackModeWeight(const PlayerObject *player, int32_t kind);
void    cpuOnBallReset();

// --- Option evaluation.
// 1 when no opponent two frames ahead lies within the window of the
// direction and the squared limit (the lane is free), else 0.
int32_t cpuOpponentPressure(const PlayerObject *player, int32_t dir, int32_t window, uint32_t limitSq);
void    cpuDirectionDanger(const PlayerObject *player, int32_t mode);
void    cpuDirOrderSet(int32_t kind);
void    cpuDirOrdersInit();
int32_t cpuDirPick(const uint8_t *order, int32_t len, int32_t threshold);
int32_t cpuDirPickByAngle(int32_t angle, int32_t len, int32_t threshold);
int32_t cpuDirPickForward(int32_t threshold, const PlayerObject *player);
int32_t cpuDirPickSituational(const PlayerObject *player, int32_t kind, int32_t len, int32_t threshold);
int32_t cpuEdgeFilter(const PlayerObject *player, int32_t dir);
int32_t cpuTouchlineTurn(const PlayerObject *player, int32_t dir);
int32_t cpuEvadeDirection(const PlayerObject *player, int32_t dir, int32_t *failed);
void    cpuFlankChoose(const PlayerObject *player, int32_t mode);
int32_t cpuDefaultDirection(const PlayerObject *player);

// --- Formation place.
// His place in the team's formation slid by his side's play reference point
// (refreshed here) into the scratch target.
void    aiFormationPlace(PlayerObject *player);
// Fills both teams' restartShape (the match's cpuRestartFormation entry).
void    cpuRestartFormationBuild();
