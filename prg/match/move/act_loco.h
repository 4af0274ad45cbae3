// Locomotion of the action states: turn, speed and rate limits, stopping
// and turning to face, braking toward standing, turns and pivots, the run
// step, arrival, goal-frame collision and the run-turn motions of the run to
// a target.
//
// Conventions: angles are Angle16; D8 is mtAngleDiff8 (1/256 of a turn,
// 0-128) and D16 mtAngleDiff (0-32768); "turn x toward y by n" is
// mtAngleTurnToward(y, x, n); a player's motion is the clip that plays on
// his MotionInstance, and a turn or stop keeps its memory there and in the
// turn fields (turnHeading, turnFacing, turnStep).
#pragma once

#include <cstdint>

struct PlayerObject;

// ---------------------------------------------------------------------------
// Shared arithmetic of this layer.

// The frame count of clip `id` less `less`, never below 1: every spread of
// a turn over "the clip's frames less a constant" divides by this, so a
// short clip cannot divide by 0 or flip the sign of the step.
int32_t actClipFramesLess(uint16_t id, int32_t less);
// 1 when (a - b) as an unsigned 16-bit value is at most 0x8000: a lies on
// the positive side of b.  The mirror flags of the turn motions are chosen
// by it.
int32_t actMirrorBy(int32_t a, int32_t b);
// 6400 - 12 x tiredness style limits: base - 12 x the player's tiredness.
int32_t actTired(const PlayerObject *player, int32_t base);

// ---------------------------------------------------------------------------
// Turn, speed and rate limits.

int32_t  actTurnSpeedLimit(const PlayerObject *player, int32_t a, int32_t b, int32_t s, int32_t k);
int32_t  actTurnPerFrame(const PlayerObject *player, int32_t deg);
int32_t  actClipTurnPerFrame(uint16_t motionId, int32_t deg);
uint32_t actHeadingDiffDiv(const PlayerObject *player, int32_t a, int32_t n);
int32_t  actChaseTurnAllowance(const PlayerObject *player, int32_t a);
int32_t  actAdjustChaseAllowance(const PlayerObject *player, int32_t a);
int32_t  actMotionAngleTolerance(const PlayerObject *player);
int32_t  actChaseRunSpeed(const PlayerObject *player, int32_t a);
void     actSlowForTurn(PlayerObject *player, int32_t a);
float    actFramesToContactPer(const PlayerObject *player, int32_t n);
void     actLandingVelocity(PlayerObject *player);
void     actSetRunRate(PlayerObject *player, float minRate);
int32_t  weakFoot(const PlayerObject *player, int32_t a);
int32_t  actAbilityExtra(const PlayerObject *player, int32_t a);
void     actStaminaAdd(PlayerObject *player, int32_t amount);
int32_t  actStaminaScaled(const PlayerObject *player);
float    actSpeedToCatchBall(const PlayerObject *player);

// Turn rates.
int32_t  actTurnRateFor(int32_t frames, int32_t scale, int32_t degrees);
int32_t  actMotionTurnRate(uint16_t motionId, int32_t scale, int32_t degrees);
int32_t  actTurnToContact(uint16_t motionId, int32_t degrees);
int32_t  actTurnRateToAngle(PlayerObject *player, int32_t angle);
// 1 when the mirrored version of the contact motion brings its contact point
// nearer the ball's predicted point of frame w (within 16 units of each
// other: when the ball's direction lies to the positive side of the facing);
// MatchState contactDistSq = the difference of the two distances.  The
// moving form moves the contact points ahead by w frames of his velocity.
int32_t  actMotionMirrorCloser(const PlayerObject *player, uint16_t motionId, int32_t halfFrame, uint16_t facing,
                               int32_t w);
int32_t  actMotionMirrorCloserMoving(const PlayerObject *player, uint16_t motionId, int32_t halfFrame,
                                     uint16_t facing, int32_t w);

// ---------------------------------------------------------------------------
// Stopping and turning to face; braking.

// The standing motion of the player now: 1161 in the scene phases 6, 7, 10
// and 12, else 540 in the run to a target or for actor 0, else 0.
uint16_t actStandingMotion(const PlayerObject *player);
void     actTurnToFace(PlayerObject *player, int32_t angle);
int32_t  actStopMotion(PlayerObject *player, int32_t flag);
void     actStartAtSyncEnd(PlayerObject *player, uint16_t motionId);
void     actSetMotionTime(PlayerObject *player, uint16_t motionId, float frame);
int32_t  actBrakeStep(PlayerObject *player, int32_t kind);
int32_t  actIsStanding(PlayerObject *player);
void     actStandAfterLongMotion(PlayerObject *player);

// ---------------------------------------------------------------------------
// Turns and direction adjustments.

int32_t  actTurnInPlace(PlayerObject *player, int32_t a, int32_t stop);
void     actStandFaceTurn(PlayerObject *player, int32_t a);
int32_t  actStartSharpRunTurn(PlayerObject *player, int32_t a);
int32_t  actStartRunTurn(PlayerObject *player, int32_t a, int32_t b, int32_t c);
int32_t  actStartTurnBack(PlayerObject *player, int32_t a, int32_t b);
int32_t  actStartPivotTurn(PlayerObject *player, int32_t a, int32_t h);
int32_t  actStartFacingTurn(PlayerObject *player, int32_t a, int32_t b);
int32_t  actTurnNeeded(const PlayerObject *player, int32_t t, int32_t b);
int32_t  actTurnAwayFromTouchline(const PlayerObject *player, int32_t b, int32_t s);
void     actFixMotion281Facing(PlayerObject *player);
int32_t  actAdjustAimToBallPath(PlayerObject *player, int32_t a);

// ---------------------------------------------------------------------------
// Run steps.

void     actRunStep(PlayerObject *player, int32_t dir, int32_t face, int32_t speed, int32_t distLeft);
void     actRunStepFast(PlayerObject *player, int32_t dir, int32_t face, int32_t speed, int32_t distLeft);
int32_t  actStartTurnRun(PlayerObject *player, int32_t a, int32_t b, int32_t c, int32_t d);
int32_t  actStartStrafe(PlayerObject *player, int32_t b, int32_t c, int32_t d, int32_t e);
int32_t  actStrafeStep(PlayerObject *player, int32_t a, int32_t b);
void     actTurningRunStep(PlayerObject *player, int32_t a, int32_t b, int32_t c, int32_t d);
int32_t  actCurveRunStep(PlayerObject *player, int32_t a, int32_t g, int32_t c);
void     actTurnToReceive(PlayerObject *player);
int32_t  actRunDirToBallPath(PlayerObject *player, int32_t a, int32_t n);
int32_t  actTurnTowardBallOffset(PlayerObject *player, int32_t step, int32_t offset);

// ---------------------------------------------------------------------------
// Arrival and ball-speed caps.

int32_t  actArrivedAtTarget(PlayerObject *player, int32_t a, int32_t b);
int32_t  actCapByBallSpeed(const PlayerObject *player, int32_t v);
int32_t  actCapByBallSpeedUnsteered(const PlayerObject *player, int32_t v);
int32_t  actCapSpeedToBallDrop(const PlayerObject *player, int32_t v);
int32_t  actBallPaceBonus(const PlayerObject *player, int32_t d);
int32_t  actReboundSpeed(const PlayerObject *player, int32_t d);

// ---------------------------------------------------------------------------
// Goal-frame collision.

void     actGoalFrameCollide(PlayerObject *player);

// ---------------------------------------------------------------------------
// Run-turn motions of the run to a target.

int32_t  actAngleToTarget(const PlayerObject *player);
int32_t  actRunWaitFrames(const PlayerObject *player);
void     actRunExitCheck(PlayerObject *player);
void     actRunTurnStart(PlayerObject *player, int32_t look, int32_t want, int32_t turn, uint32_t distSq);
int32_t  actRunTurnStep(PlayerObject *player, int32_t want);
// One frame of the sharp run turn (motion 191 or 192); always 1.
int32_t  actSharpTurnStep(PlayerObject *player);
// 1 while a sharp run turn is started or goes on, 0 when the direction
// needs none (the speed is the caller's run speed, not needed to decide).
int32_t  actRunTurnIfNeeded(PlayerObject *player, int32_t direction, int32_t speed);
void     actRunPivot(PlayerObject *player, int32_t mirror, int32_t dir);
void     actRunBrakeTurn(PlayerObject *player, int32_t dir);

// The handler of action state 7.
void     actStateRunToTarget(PlayerObject *player);

// ---------------------------------------------------------------------------
// Ball-watch moves: toward the AI target while facing the ball.  The step
// (motions 284-288) and jog (298-302) serve the run to a target (d = squared
// target distance, b = squared ball distance); the plain move serves the
// loose-ball states.  actKeepsBallWatch: 1 while the player's AI keeps him
// watching the ball on his run (the distance term is not read).
void     actBallWatchStep(PlayerObject *player, uint32_t d, uint32_t b);
void     actBallWatchJog(PlayerObject *player, uint32_t d, uint32_t b);
void     actBallWatchMove(PlayerObject *player);
int32_t  actKeepsBallWatch(const PlayerObject *player, int32_t distTerm, int32_t ballTerm, int32_t k);

// ---------------------------------------------------------------------------
// Routines of later layers the locomotion calls.  Their stand-ins are in
// actions_pending.cpp until the layer that builds them lands.

// The goalkeeper's step while he holds the ball.
void     actKeeperHoldStep(PlayerObject *player, int32_t mode);
// Stepping round a goal post, and the stop at the goal frame.
int32_t  actPostAvoidCheck(PlayerObject *player);
int32_t  actPostAvoid(PlayerObject *player);
void     actStopAtGoalFrame(PlayerObject *player);
int32_t  actFrameCollideAllowed(const PlayerObject *player);

// Puts the fast run step into the motion layer's fast-run hook.
void     actRunStepInstall();

// ---------------------------------------------------------------------------
// Cycle movers and their pivot steps.

void     actPivotCycleStep(PlayerObject *player, int32_t x);
void     actStartQuickPivot(PlayerObject *player, int32_t x);
void     actStartCyclePivot(PlayerObject *player, int32_t x);
void     actCycleMoveStep(PlayerObject *player, int32_t dir);
void     actCycleMoveStepFacing(PlayerObject *player, int32_t dir, int32_t face);
void     actCycleMoveStepSpecial(PlayerObject *player, int32_t dir, int32_t cycleMotion);
void     actCycleMoveTo(PlayerObject *player, float x, float z, int32_t cycleMotion);
