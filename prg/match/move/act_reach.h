// Perception, ball reach, reach plans, chase coordination and contact
// planning of the player actions.
//
// The ball-reach scratch (BallObject reachFrame, reachSearchFrame,
// reachHeight and the reach point in scratch.posX/Y/Z) and the contact plan
// (MatchState planSpeed, planHeading and contactPointX/Y/Z) are valid only
// right after the call that wrote them.
#pragma once

#include <cstdint>

struct PlayerObject;
struct ReachPlan;

// ---------------------------------------------------------------------------
// Perception.

// Refreshes the player's cache of ball, goals and other players.  Mode 0 is
// the scheduled call (full refresh on his frame of 32); modes 1 and 2 refresh
// at once, mode 2 toward the restart spot instead of the ball.
void    actPerceptionRefresh(PlayerObject *player, int32_t mode);
// ballAngle of players 1-22 toward the ball.
void    actBallAngleRefreshAll();

// ---------------------------------------------------------------------------
// Reach plans.

ReachPlan *actReachPlanOf(const PlayerObject *player);
int32_t actStoreReachPlan(PlayerObject *player);
void    actStampReachPlan(PlayerObject *player);
void    actSetSharedReachPoint(PlayerObject *player, float x, float y, float z, uint16_t frame);
void    actClearReachPlan(PlayerObject *player);
// Every side's plans emptied, their points marked "none saved" (x 0x7fff).
void    actReachPlansReset();
// Clears the reach-claim mark and the run-gait countdown.
void    actClearCountdowns(PlayerObject *player);
// actLoadReachPlan is declared in act.h.

// The reach point left by the last search or plan load.
float   actReachX();
float   actReachY();
float   actReachZ();
void    actReachPointSet(float x, float y, float z);

// ---------------------------------------------------------------------------
// Ball-reach search and reach planning.

int32_t actOpponentReachFrame(PlayerObject *player);
int32_t actPlanBallReach(PlayerObject *player, int32_t minHeight, int32_t store);
int32_t actChaseAtHeadHeight(PlayerObject *player);
void    actPlanReachIfStale(PlayerObject *player);
void    actReachFrameRefresh(PlayerObject *player);
int32_t actPlanReachAtHeight(PlayerObject *player, int32_t minHeight);
int32_t actBallReachFrameCached(PlayerObject *player);
int32_t actBounceFrame();
void    actRunToBallPoint(PlayerObject *player, int32_t speed, int32_t sprint, int32_t kind);
// Moves the contact point 24 units sideways (a shot with the low contact
// foot).
void    actShiftContactSideways(PlayerObject *player, uint16_t motion, uint16_t dir, int32_t mirror);
// The reach point moved to the point of possession: 1 when it moved.
int32_t actRetargetToPossessionPoint(PlayerObject *player);

// ---------------------------------------------------------------------------
// Chase coordination.

int32_t actChaseHandoverAllowed(PlayerObject *p, PlayerObject *q, PlayerObject *o, float reachX, uint32_t dP,
                                uint32_t dQ, uint32_t dO);
int32_t actChaseCoordinate(PlayerObject *player);
void    actSendChasers(PlayerObject *player, int32_t sides, int32_t padSwitch, float x, float z);
void    actSendBallChasers(PlayerObject *player, int32_t sides, int32_t padSwitch);
int32_t actChaseCheckLoose(PlayerObject *player);
void    actCallOffTeammates(PlayerObject *player, int32_t wide);
int32_t actWinsBallRace(PlayerObject *player, int32_t dir);
// The side's pad-switch lock byte of the player (blocks switches and
// hand-overs to him while non-zero).
uint8_t *actPadSwitchLock(const PlayerObject *player);

// ---------------------------------------------------------------------------
// Contact planning and the contact-motion fit test.

int32_t actContactMotionFits(PlayerObject *player, uint16_t motion, uint16_t aim, int32_t refSpeed, int32_t mirror,
                             int32_t startTime, int32_t frame, int32_t contactFrame, float rate, int32_t mode);
int32_t actPlanContactMotion(PlayerObject *player, uint16_t motion, int32_t mirror, int32_t startFrame, int32_t n,
                             uint16_t aim, int32_t speedCap, float rate);
void    actApplyContactPlan(PlayerObject *player);
int32_t actBallPointContested(PlayerObject *player, int32_t n, uint32_t radiusSq);
int32_t actBallPathContested(PlayerObject *player, int32_t lastFrame, uint32_t radiusSq);
int32_t actRunningContactFits(PlayerObject *player, uint16_t motion, int32_t start, uint16_t aim, int32_t mirror,
                              int32_t n, float rate);

// ---------------------------------------------------------------------------
// Approach and step moves.

int32_t actApproachBall(PlayerObject *player, int32_t sprint);
// The approach's needed speed to the point dist away by prediction frame n.
int32_t actApproachSpeed(const PlayerObject *player, int32_t dist, int32_t n);
void    actStepMove(PlayerObject *player, int32_t dir, int32_t face);
void    actShadowRunStep(PlayerObject *player, int32_t dir, int32_t face, int32_t speed, int32_t distLeft);

// ---------------------------------------------------------------------------
// Routines of later layers these call; stand-ins in actions_pending.cpp.

// 1 when the reach search should latch its simpler mode for him.
int32_t actReachLatchDue(PlayerObject *player);
// The duel step of a run to the ball: 1 when it took the frame.
int32_t actShoulderDuelStep(PlayerObject *player, int32_t dir, int32_t w);
// The player's movement target set to the point, kept on the pitch.
void    actSetTargetClamped(PlayerObject *player, float x, float z);
// A strike on the run at the arriving ball: 1 when started.
int32_t actTryRunStrike(PlayerObject *player, int32_t a);
// A second-stick request of the trick input.
int32_t actSecondStickRequest(PlayerObject *player, int32_t k);
// The action states' answers about an approach (see the declarations'
// owners): go for an interception.  Whether to shadow the opposing chaser
// is the side-step test, actSideStepTest (prg/match/state/st_ball.h);
// whether to go to the ball now is the meeting state's rule, actMeetGoNow
// (prg/match/state_duel/meet_views.h); whether a new meeting point replaces the
// saved one is the chasing states' rule, actAcceptNewReachPoint
// (prg/match/state_duel/st_loose.h).
int32_t actTryIntercept(PlayerObject *player, int32_t flag);
// A chaser's release of a rival chaser.
void    actRivalChaseRelease(PlayerObject *chaser, PlayerObject *rival, uint32_t mine, uint32_t theirs);
