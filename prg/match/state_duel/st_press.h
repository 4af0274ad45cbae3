// The pressing and covering states: pressing the ball holder (15 and 67),
// the covering run (22) and holding back in front of the goal (23), with
// the computer's pressing and covering decisions and the cover point they
// share.
#pragma once

#include <cstdint>

#include "prg/match/state/st_ball.h"

// ---------------------------------------------------------------------------
// The handlers.

void    actStatePress(PlayerObject *player);      // states 15 and 67
void    actStateCover(PlayerObject *player);      // state 22
void    actStateHoldBack(PlayerObject *player);   // state 23

// ---------------------------------------------------------------------------
// Pressing.

// 1 when the player should play the ball at once; (x, z) is his reach point.
int32_t actPressKickTest(PlayerObject *player, int32_t x, int32_t z);
// 1 when a computer-driven player sprints at the ball; a is the angle to the
// ball's first predicted point, b the distance to the ball.
int32_t actCpuPressSprint(PlayerObject *player, int32_t a, int32_t b);
// 1 when a computer presser keeps his press timer one more frame.
int32_t actPressExtend(PlayerObject *player, int32_t a);
// The covering run's choice by the defending level L once the first
// choices are past: hold (0), step up or challenge.
int32_t coverByLevel(PlayerObject *P, int32_t L, int32_t B0, int32_t A0, int32_t X0, int32_t Z);
// 1 when the player runs for the opponent's reach point (in the ball's
// scratch point) rather than his own (x, z).
int32_t actLooseBallContest(PlayerObject *player, PlayerObject *opponent, int32_t a, int32_t x, int32_t z);

// ---------------------------------------------------------------------------
// Covering.

int32_t actCoverDecision(PlayerObject *player, int32_t a);
int32_t actCoverBeatsChaser(PlayerObject *player);
int32_t actCoverRunMode(PlayerObject *player, int32_t a, int32_t angT, int32_t d);
void    actCoverKind(PlayerObject *player);
int32_t actCoverGap(PlayerObject *player);
int32_t actCoverGapSearch(PlayerObject *player, PlayerObject *opponent, int32_t step);
void    actCoverPoint(PlayerObject *player, int32_t gap, int32_t a);
int32_t actCoverWaitFrames(PlayerObject *player);
int32_t actCoverDistance(PlayerObject *player);
int32_t actCoverKickLine(PlayerObject *player);
int32_t actHoldRunMode(int32_t d, PlayerObject *player, int32_t g);

// ---------------------------------------------------------------------------
// The views of the state scratch these states use, and their shared helpers
// (cover_point.cpp).

namespace prs {

inline uint8_t &subTimer(PlayerObject *p) { return p->act.scratchByteD; }
inline uint8_t &pressedOwner(PlayerObject *p) { return p->act.scratchByteE; }
inline uint8_t &coverHold(PlayerObject *p) { return p->act.scratchByteE; }
inline uint8_t &actionFlag(PlayerObject *p) { return p->act.scratchByteF; }
inline int32_t &actionKind(PlayerObject *p) { return p->act.scratchByteB; }
inline uint8_t &stepUpFlag(PlayerObject *p) { return p->act.scratchByteA; }
inline int32_t &scratchZ(PlayerObject *p) { return p->act.word1; }
inline int32_t &scratchA(PlayerObject *p) { return p->act.word2; }
inline int32_t &scratchC(PlayerObject *p) { return p->act.word4; }
inline int32_t &scratchD(PlayerObject *p) { return p->act.word5; }
inline int32_t &scratchE(PlayerObject *p) { return p->act.word6; }
inline int32_t &scratchF(PlayerObject *p) { return p->act.word7; }

constexpr int32_t kGoalX = 13465;

inline int32_t sgn(const PlayerObject *p) { return p->side & 1 ? -1 : 1; }
inline float ownGoalX(const PlayerObject *p) { return static_cast<float>(-sgn(p) * kGoalX); }
inline bool hasOwner() { return matchState.ballOwnerId != 0; }
inline bool steered(const PlayerObject *p) { return p->cpuCapable == 0; }
// The computer level 0-6 and the other values of the team AI's tactics.
int32_t level();
int32_t tactic(const PlayerObject *p, int32_t item);
// The opposing side's flag of a breakaway.
int32_t breakaway(const PlayerObject *p);
// The side's nearest to the ball and its chaser (255 reads player 1).
PlayerObject *sideNearest(int32_t side);
PlayerObject *sideChaser(int32_t side);
inline int32_t otherSide(const PlayerObject *p) { return (p->side & 1) ^ 1; }
inline PlayerObject *opponentNearest(const PlayerObject *p) { return sideNearest(otherSide(p)); }
// 1 when the other team played the ball last.
int32_t opponentsTouchedLast(const PlayerObject *p);
int32_t depthBand(const PlayerObject *p);
int32_t inCone(const PlayerObject *p, int32_t dir, int32_t window, uint32_t limitSq, int32_t mode);
// Team-mates in the cone toward the own goal whose window widens with the
// ball's distance from the centre line.
int32_t goalConeMates(const PlayerObject *p, int32_t z);
int32_t angleToOwnGoal(const PlayerObject *p);
int32_t angleFromTo(float x0, float z0, float x1, float z1);
// A point moved along a direction by r.
void alongBy(float x, float z, int32_t dir, int32_t r, float *ox, float *oz);
uint32_t distSqPts(float x0, float z0, float x1, float z1);
int32_t distPts(float x0, float z0, float x1, float z1);
// The covering run's own test of a pass in flight to the opponent's point:
// not made yet, so it never reports one and the opponent's plan is used.
bool passInFlight(const PlayerObject *p, float *x, float *z);
// A pass not played last by the player's side, more than a frame from its
// receiver: true with its target (x, z).
bool opponentsPassInFlight(const PlayerObject *p, float *x, float *z);
void scratchSet(float x, float z);
// The step-up / sprint wait table by level.
int32_t waitTable(int32_t k);

}  // namespace prs
