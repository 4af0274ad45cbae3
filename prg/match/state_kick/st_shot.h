// The shot (states 4 and 251) and the cross (state 9): their handlers, the
// strikes that turn a contact frame into a ball flight, the cross target
// and the players sent after a cross.
#pragma once

#include <cstdint>

struct PlayerObject;

// ---------------------------------------------------------------------------
// The shot.

void    actStateShoot(PlayerObject *player);
// Kicks the ball at a shot motion's contact frame: strength 256 is normal,
// direction already carries the aim error, liftSpread 0-12.
void    actShotStrike(PlayerObject *player, int32_t strength, int32_t direction, int32_t liftSpread);
// 1 when the shot's curl bends it away from the goal and the flight should
// be shortened.
int32_t actShotCurlTest(int32_t direction, PlayerObject *player);
// The aim mirrored about where the curled flight ends (distSq away).
int32_t actCurlAimCompensate(PlayerObject *player, int32_t direction, int32_t speed, int32_t lift, int64_t distSq);
// Frames (0-256, a multiple of 4) the kicked ball needs to leave the pitch
// or pass the goal line.
int32_t actFlightFramesToGoal(PlayerObject *player, int32_t direction, int32_t speed, int32_t lift);
// More swerve for a hard kick (speed 0x7000 and up) and a lift away from 52.
void    actCurveByPower(PlayerObject *player, int32_t speed, int32_t lift);

// ---------------------------------------------------------------------------
// The cross.

void    actStateCross(PlayerObject *player);
void    actChooseCrossMotion(PlayerObject *player);
int32_t actPickCrossFootMotion(PlayerObject *player, int32_t kickDir, int32_t approachDir, int32_t side);
int32_t actPickCrossMotionByDistance(PlayerObject *player, int32_t kickDir, int32_t approachDir, int32_t side,
                                     int64_t distSq);
void    actCrossStrike(PlayerObject *player);
// The target of a driven cross (kind 2 or more): 10649-11160 up the pitch
// (or 128-383 behind a deeper crosser), 2344 across on the far side.
void    actCrossDrivenTarget(const PlayerObject *player, float *x, float *z);
int32_t actCrossDirection(PlayerObject *player, int32_t direction);
// The speed at which a kick along direction, with lift, drops within the
// distance at targetHeight (kinds 0-5); leaves the lift it settled on in
// MatchState.kickLift.
int32_t actCrossSpeedSolve(PlayerObject *player, int32_t direction, int32_t distance, int32_t lift,
                           int32_t targetHeight, int32_t kind);
uint8_t actChooseCrossTarget(PlayerObject *player);
int32_t actCrossCandidateOk(PlayerObject *crosser, PlayerObject *mate);
uint8_t actCrossTargetAtLine(PlayerObject *player);
void    actCrossAftermath(PlayerObject *player);

// ---------------------------------------------------------------------------
// The kicking states' shared checks, kick-flight solvers and small tests
// (built beside these states); shot_pending.cpp stands in until they land.

int32_t actMayBreakToBall(PlayerObject *player);
int32_t actKickBodyContact(PlayerObject *player);
int32_t actKickFeintCheck(PlayerObject *player, int32_t contactFrame);
int32_t actKickLiftForDistance(PlayerObject *player, int32_t distance, int32_t base);
int32_t actKickSpeedForDistance(PlayerObject *player, int32_t distance, int32_t arrivalSpeed, int32_t spin);
int32_t actTeammatePairValue(const PlayerObject *a, const PlayerObject *b);
int32_t actRunOnAfterKick(PlayerObject *player);
