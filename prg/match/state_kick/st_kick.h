// The kicking states' shared routines: the checks every kicking, heading or
// tackling motion runs while it plays, the kick-flight solvers that turn a
// kick's intention into ball numbers on the prediction's working ball, the
// small shared tests (team-mate pair value, run verdict, scene motions), the
// receivers and chasers sent after a kick, and the kick states 5 and 6.
#pragma once

#include <cstdint>

struct PlayerObject;

// ---------------------------------------------------------------------------
// Checks of the kicking motions.

// 1 when the committed part of the motion is over and the ball is loose or
// in a keeper's hands: the caller may go for the ball.
int32_t actMayBreakToBall(PlayerObject *player);
// 1 when the player's legs reached the nearest opponent and the contact was
// applied (the opponent knocked or brought down, the kicker stumbling).
int32_t actKickBodyContact(PlayerObject *player);
// 1 when a fresh kick press before contactFrame turned the kick into the
// feint (state 64); the caller leaves its handler for this frame.
int32_t actKickFeintCheck(PlayerObject *player, int32_t contactFrame);
// 1 when sub-state sub of the kicking state `state` (the kick 5 and 6, the
// pass 8, the shot 4 and 251, the cross 9) lists no exit of its own after
// the strike: only its clip's end can release the player.
int32_t actKickSubHasNoExit(int32_t state, int32_t sub);
// Such a sub-state would hold the player on the last frame of its clip for
// good: once the clip has ended he runs on, as the controlled player
// (state 1) or under the team AI (state 7).  1 when he left.
int32_t actLeaveEndedKickClip(PlayerObject *player);

// ---------------------------------------------------------------------------
// Kick flight.  Each works on BallObject.scratch and counts the simulated
// frames in the ball's count-down (BallObject.kindCountdown).

// The lift (vertical value lift x -188) a kick over distance needs.
int32_t actKickLiftForDistance(PlayerObject *player, int32_t distance, int32_t base);
// The kicker's swerve amount (more with the strong foot).
int32_t actKickSwerve(PlayerObject *player);
// The lowest speed (arrivalSpeed + 256, + 2048 a step) that carries the ball
// distance units with at least arrivalSpeed left; kKickNoSpeed when none.
constexpr int32_t kKickNoSpeed = 0xff00;
int32_t actKickSpeedForDistance(PlayerObject *player, int32_t distance, int32_t arrivalSpeed, int32_t spin);
// The speed of a kick toward receiver that he can meet; writes
// MatchState.passTargetX/Z and the ball's count-down.
int32_t actKickLoftedSpeed(PlayerObject *player, PlayerObject *receiver, int32_t direction, int32_t spin,
                           int32_t maxSpeed, int32_t minArrival, int32_t receiverSpeed, int32_t startSpeed,
                           int32_t distance, int32_t frameOffset, int32_t lift);
// Simulates the kicked ball until a receiver can reach it, it leaves the
// pitch or it passes the target; the scratch is left at the stop point.
void    actKickSimulateFlight(int32_t direction, int32_t refAngle, int32_t speed, int32_t targetX, int32_t targetZ,
                              float vertical, int32_t receiverId, int32_t mode);

// ---------------------------------------------------------------------------
// Small shared tests.

// The partnership value 0-99 of two team-mates (0 for the same player or
// players of different teams).
int32_t actTeammatePairValue(const PlayerObject *a, const PlayerObject *b);
// The run-to-target state's verdict 0-4 (4 with the dash button).
int32_t actRunTargetVerdict(PlayerObject *player, int32_t targetAngle, int32_t angleDiff, int32_t turn,
                            uint32_t targetDistSq, uint32_t ballDistSq, int32_t mode);
int32_t actSceneMotionIsIdle(const PlayerObject *player);
int32_t actSceneMotionIsMoving(const PlayerObject *player);
int32_t actSceneMotionNearEnd(const PlayerObject *player);
// Steps a moving scene motion; 1 when it has just ended (he then blends to
// standing).
int32_t actSceneStepToStand(PlayerObject *player);

// ---------------------------------------------------------------------------
// After the kick.

void    actKickAssignReceivers(PlayerObject *kicker);
void    actKickPassFrames();
int32_t actKickReceiverFree(PlayerObject *player);
// 1 when a kicker running fast keeps running after the kick.
int32_t actRunOnAfterKick(PlayerObject *player);

// ---------------------------------------------------------------------------
// Kick states 5 and 6.

void    actStateKick(PlayerObject *player);
// 1 for a ball played along the z axis (either way) from within about 700
// of a touchline (|z| > 7961): a ground pass the kicker keeps 0x1800 slower.
int32_t actKickAlongTouchline(int32_t dir, float z);

// ---------------------------------------------------------------------------
// The body-contact layer's knock of a tackle.

void    actTackleImpact(PlayerObject *attacker, PlayerObject *victim, int32_t mode);

// ---------------------------------------------------------------------------
// The kick fields of states 5 and 6 in the player's action scratch.

#include "prg/motion/actor.h"

namespace kick {

inline uint8_t  &receiver(PlayerObject *p) { return p->act.passReceiver; }   // 0 or 255 none
inline int32_t  &kind(PlayerObject *p) { return p->act.kickKind; }
inline uint8_t  &flags(PlayerObject *p) { return p->act.kickFlags; }
inline uint8_t  &touches(PlayerObject *p) { return p->act.touchPresses; }
inline uint8_t  &runOn(PlayerObject *p) { return p->act.touchStarted; }     // 1: a give-and-go is running
inline int32_t  &turnError(PlayerObject *p) { return p->act.word1; }
inline int32_t  &aimError(PlayerObject *p) { return p->act.word2; }
inline int32_t  &aim(PlayerObject *p) { return p->act.word3; }
inline int32_t  &targetX(PlayerObject *p) { return p->act.word4; }
inline int32_t  &targetZ(PlayerObject *p) { return p->act.word5; }
inline int32_t  &strength(PlayerObject *p) { return p->act.word6; }
inline int32_t  &lead(PlayerObject *p) { return p->act.word7; }
inline uint8_t  &timer(PlayerObject *p) { return p->waitFrames; }
inline uint16_t &approach(PlayerObject *p) { return p->act.scratchAngleA; }
inline uint16_t &runDir(PlayerObject *p) { return p->targetFacing; }
inline uint8_t  &step(PlayerObject *p) { return p->ballTouchState; }
// The receiving mode state 11 reads on the receiver: 0 plain, 1 led pass,
// 2 give-and-go return, 3 and 4 set-piece kinds.
inline int32_t  &receiveMode(PlayerObject *p) { return p->act.word3; }
inline bool     none(uint8_t id) { return id == 0 || id == 255; }

}  // namespace kick

// ---------------------------------------------------------------------------
// The kick set-up and strike (states 5 and 6).

void    actKickEnter(PlayerObject *player);
void    actKickOneTwoCheck(PlayerObject *player);
void    actKickSetup(PlayerObject *player);
int32_t actKickChooseReceiver(PlayerObject *player);
void    actKickLeadTarget(PlayerObject *player);
int32_t actKickSteerLane(PlayerObject *player, int32_t direction, int32_t range, int32_t mode);
int32_t actLaneOpponents(int32_t side, float x, float z, int32_t direction, int32_t coneLimit, uint32_t rangeSq);
int32_t actKickLateralLimit(PlayerObject *player, int32_t direction);
void    actKickStrike(PlayerObject *kicker);
int32_t actKickSpeedCap(PlayerObject *kicker, int32_t direction, int32_t speed);
int32_t actKickPressured(PlayerObject *kicker);
// The body direction at the contact: the heading, the ball's angle, or the
// angle to the ball's point frames ahead.
int32_t actContactFacing(PlayerObject *player, int32_t aim, int32_t frames);

// The first-touch starter into the dribble (kick_pending.cpp stands in).
int32_t actStartFirstTouch(PlayerObject *player, int32_t direction, int32_t turn);
// The team's attacking level 0-4 (kick_pending.cpp stands in).
int32_t actTeamLevelOf(const PlayerObject *player);
