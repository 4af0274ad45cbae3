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
// The same answer without the cache the test keeps in the AI's scratch: for
// readers beside the match (the commentary), which leave its records as
// they found them.
int32_t cpuOpponentPressurePeek(const PlayerObject *player, int32_t dir, int32_t window, uint32_t limitSq);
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

// --- Pass, kick and shot starts.
void    cpuPassStart(PlayerObject *player, int32_t receiver, int32_t param, int32_t style);
// Target ids 1-22 name a player, 23 and above none; button 0x10, 0x20, 0x40
// or 0x80 goes into the second input word.
void    cpuKickStart(PlayerObject *player, int32_t target, int32_t mode, int32_t button);
void    cpuShotStart(PlayerObject *player, int32_t kind);
int32_t cpuOneTwoStart(PlayerObject *player, int32_t mate);

// --- Look-ahead grades (passGrade 0-9 of every team-mate; passEvalId).
void    cpuGradePassOptions(PlayerObject *player);

// --- Receiver evaluation.
int32_t cpuKeyPlayerWeight(const PlayerObject *player, int32_t kind);
uint8_t cpuKeyPlayerOfSide(int32_t side, int32_t kind);
int32_t cpuIsTeamMate(const PlayerObject *player, int32_t id);
void    cpuCollectReceivers(PlayerObject *player, int32_t dir, int32_t kind, int32_t tolerance);
uint8_t cpuChooseReceiver(PlayerObject *player, int32_t zoneMode, int32_t scoreMode);
uint8_t cpuFindReceiver(PlayerObject *player, int32_t dir, int32_t kind, int32_t tolerance);
uint8_t cpuFindReceiverEx(PlayerObject *player, int32_t dir, int32_t kind, int32_t tolerance, int32_t zoneMode,
                          int32_t scoreMode);
int32_t cpuTryDirectedPass(PlayerObject *player, int32_t dir, int32_t kind, int32_t tolerance);
int32_t cpuEvalThroughBall(PlayerObject *passer, const PlayerObject *mate);
int32_t cpuEvalForwardPass(PlayerObject *passer, const PlayerObject *mate);
int32_t cpuEvalCutBack(PlayerObject *passer, const PlayerObject *mate);
int32_t cpuEvalDiagonalPass(PlayerObject *passer, const PlayerObject *mate);
int32_t cpuEvalWingPass(PlayerObject *passer, const PlayerObject *mate);
// 0 no, 1 a lofted long ball, 2 a ground pass.
int32_t cpuEvalLongBall(PlayerObject *passer, const PlayerObject *mate, int32_t wide);
int32_t cpuReleasePlannedPass(PlayerObject *passer, const PlayerObject *mate, uint32_t distSq);

// --- Pass attempts.
int32_t cpuTryPassOptions(PlayerObject *player, int32_t hurry);
int32_t cpuTryRunnerPass(PlayerObject *player, int32_t flag);
int32_t cpuTryOpenManPass(PlayerObject *player);

// --- Shot attempts.
int32_t cpuTryShot(PlayerObject *player);
int32_t cpuShotLongRange(PlayerObject *player);
int32_t cpuShotClearSight(PlayerObject *player);
int32_t cpuShotKeeperBeaten(PlayerObject *player);
int32_t cpuShotFirstTime(PlayerObject *player);
int32_t cpuShotCentral(PlayerObject *player);

// --- Shared pass-timing tests.
// 0 pass now, 1 keep the ball, 2 keep running.
int32_t cpuKeepRunning(PlayerObject *player);
uint8_t cpuPreferCloserReceiver(PlayerObject *player, int32_t receiver, int32_t force);
int32_t cpuPassNotYet(PlayerObject *player, int32_t angle, uint32_t limitSq);
int32_t cpuTurnBackBlocked(PlayerObject *player, int32_t angle);

// --- Danger, clearance and timing tests.
int32_t cpuClearTest(PlayerObject *player);
int32_t cpuTackleThreat(PlayerObject *player);
int32_t cpuHoldUpWanted(PlayerObject *player);
int32_t cpuHurryTest(PlayerObject *player);
int32_t cpuMateFarAheadTest(PlayerObject *player, const PlayerObject *mate);
int32_t cpuTurnTooSharp(PlayerObject *player, int32_t angle);
int32_t cpuSpecialPressWanted(PlayerObject *player, int32_t angle);
int32_t cpuDribbleTurning(const PlayerObject *player);
// 1 when the ball at his reach frame is below his reach height.
int32_t aiBallWithinReach(const PlayerObject *player);

// --- Plan 0 and calls for the ball.
void    cpuPlanChoose(PlayerObject *player);
void    cpuPlanAnswerCall(PlayerObject *player);
int32_t cpuCallGateLow(const PlayerObject *player);
int32_t cpuCallGateMid(const PlayerObject *player);
int32_t cpuCallGateHigh(const PlayerObject *player);
uint8_t cpuFindRunnerAhead(PlayerObject *player);
int32_t cpuAttackScore(int32_t kind, PlayerObject *player);

// --- Run moves of the holder.
int32_t cpuCutInKind(PlayerObject *player);
// 1 when a move was started or continued and his input is set.
int32_t cpuCutInWanted(PlayerObject *player);

// --- Wing play and crosses.
int32_t cpuWingPlayTest(PlayerObject *player);
int32_t cpuCrossDecide(PlayerObject *player);
void    cpuCrossStart(PlayerObject *player);
void    cpuCrossKindChoose(PlayerObject *player);
// 0 no, 1 turned back (plan 3, 2), 2 turned back toward goal (plan 3, 5).
int32_t cpuEndLineTurnBack(PlayerObject *player);

// --- Trick moves.
// One frame of a trick of kind 1-13; starts it when none runs.
void    cpuTrickRun(PlayerObject *player, int32_t kind);
int32_t cpuTurnBackTest(const PlayerObject *player);
int32_t cpuFeintTry(PlayerObject *player);

// --- Shared plan pass routines (each 1 when it started a pass, a kick or a
// new plan).
int32_t cpuPassUnderPressure(PlayerObject *player);
int32_t cpuTryThirdManPass(PlayerObject *player);
int32_t cpuEscapePass(PlayerObject *player, int32_t kind);
int32_t cpuReleaseToRunner(PlayerObject *player);
// refAngle 0xFFFF stands for his own goal's direction.
int32_t cpuShootIfInRange(PlayerObject *player, int32_t refAngle);
int32_t cpuTryWideDribble(PlayerObject *player);
void    cpuStartWideDribble(PlayerObject *player);

// --- Run direction: 0xFFFF none, 0 a direction in holderInputAngle (with
// holderDashFlag), 1 (mode 1 only) the plan was switched.
int32_t cpuDribbleDecide(PlayerObject *player, int32_t mode);

// --- Arrival of the ball at a computer holder: 0 the plan runs, 1 handled
// (the dispatcher returns), 2 a pass was started or the plan switched and
// the plan runs.
int32_t cpuArrivalDecide(PlayerObject *player);

// --- Plan 12, playing out of danger.
void    cpuPlan12(PlayerObject *player);
int32_t cpuKeeperBackPassTest(PlayerObject *player, int32_t force);
int32_t cpuClearanceNeeded(PlayerObject *player);
void    cpuClearKick(PlayerObject *player);
int32_t cpuWideRunAllowed(PlayerObject *player);

// --- Plan 11, search and release a pass.
void    cpuPlan11(PlayerObject *player);
int32_t cpuPassAimMargin(PlayerObject *player, int32_t dir, uint32_t distSq);

// --- Plan 1, carrying.
void    cpuPlan1Carry(PlayerObject *player);
int32_t cpuPlan1GoDeep(PlayerObject *player);
int32_t cpuPlan1HoldWide(PlayerObject *player);
int32_t cpuPlan1TimeUp(PlayerObject *player);
int32_t cpuPlan1LongRun(PlayerObject *player);
int32_t cpuPlan1DirectionAct(PlayerObject *player, int32_t angle);
int32_t cpuPlan1TurnBack(PlayerObject *player, int32_t angle);

// --- Plan 2, build-up dribble, and the quick pass.
void    cpuPlanBuildUp(PlayerObject *player);
int32_t cpuBuildUpDirection(PlayerObject *player);
int32_t cpuBuildUpDone(PlayerObject *player);
int32_t cpuQuickPass(PlayerObject *player, int32_t wide);
uint8_t cpuQuickPassReceiver(PlayerObject *player, int32_t wide);

// --- Plan 10, the pass.
void    cpuPlanPass(PlayerObject *player);
void    cpuMarkCallRefused(PlayerObject *player);

// --- Plan 13, the shot, and the keeper duel.
void    cpuPlanShot(PlayerObject *player);
int32_t cpuShotOnSight(PlayerObject *player, int32_t m);
void    cpuShotAngledApproach(PlayerObject *player);
void    cpuShotPowerRun(PlayerObject *player);
int32_t cpuShotAlternative(PlayerObject *player, int32_t dg);
int32_t cpuShotOrTurn(PlayerObject *player, int32_t d, int32_t m, int32_t dg);
int32_t cpuKeeperBeatTrick(PlayerObject *player, int32_t m);
int32_t cpuKeeperOffLine(PlayerObject *player, int32_t m);
int32_t cpuKeeperDuel(PlayerObject *player, int32_t m, int32_t dg, int32_t param);

// --- Plan 3, wing play.
void    cpuPlanWing(PlayerObject *player);
int32_t cpuWingCutInTest(PlayerObject *player);
// 0 a direction in holderInputAngle, 1 it acted, 255 none.
int32_t cpuWingDirection(PlayerObject *player);

// --- Plan 4, the dribble at goal, and the take-on direction (1 when it
// stored a direction in holderInputAngle, with holderDashFlag).
void    cpuPlanDribbleAtGoal(PlayerObject *player);
int32_t cpuTakeOnDirection(PlayerObject *player);

// --- Plan 5, carry and release.
void    cpuPlanCarry(PlayerObject *player);
// 1 a partner running ahead, 2 a receiver along the carrying direction
// (either in the plan's receiver word), 0 none.
int32_t cpuOneTwoPartner(PlayerObject *player);
int32_t cpuOneTwoCarryDirection(PlayerObject *player);

// --- Plans 6 and 7, the free man and the trick sequence; plan 8, the
// scripted attack modes.
void    cpuPlanFreeMan(PlayerObject *player);
void    cpuPlanTrickShow(PlayerObject *player);
void    cpuPlan8Scripted(PlayerObject *player);

// --- Plan 9, possession play.
void    cpuPlanPossession(PlayerObject *player);
void    cpuPossessionFlank(PlayerObject *player);

// --- Plans 14 and 15, the long ball and playing out from the back.
void    cpuPlanLongBall(PlayerObject *player);
void    cpuPlanPlayOut(PlayerObject *player);
