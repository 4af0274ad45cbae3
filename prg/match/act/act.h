// Player actions: the action-state model every state handler obeys, and the
// small shared layers of utilities, geometry queries, motion and state
// classes and situation tests that the handlers, the ball step and the AI
// ask.
//
// The model.  Every player 1-22 is in one action state (actState) with a
// sub-state (actSub) that its handler switches on.  Once per frame the
// dispatcher fills his input words by his control code, runs the handler of
// his state once and then lowers his ten countdowns (PlayerObject, in order
// waitFrames ... trickWindow), so a countdown set to n reaches 0 after n
// dispatched frames.  A handler ends its state only by writing a new
// actState and actSub (an entry routine, the next-action chooser,
// actResumePendingState, or a write from outside); the new handler runs from
// the next frame.  actPending queues the state that follows (255 = none).
//
// Conventions of the routines here: angles are Angle16; squared distances
// are of positions truncated to whole PitchUnits; an id byte of 255 reads
// player 1; frame counts are written for 60 frames per second and pass
// through actFramesForSpeed where they stand for game time.
#pragma once

#include <cstdint>

#include "prg/match/core/act_states.h"
#include "prg/match/core/records.h"

struct PlayerObject;
struct MotionInstance;

// Action bits of the input words (bits 0-3 are the direction).
enum : uint32_t {
    ACT_IN_DIR_MASK = 0x000f,
    ACT_IN_PASS     = 0x0010,    // with the ball: pass (charges the gauge by 1)
    ACT_IN_KICK     = 0x0020,
    ACT_IN_SHOOT    = 0x0040,    // with the ball: shot (charges the gauge by 2)
    ACT_IN_LOFT     = 0x0080,
    ACT_IN_SLIDE    = 0x0100,    // without the ball: sliding tackle
    ACT_IN_MOD_A    = 0x1000,
    ACT_IN_DASH     = 0x2000,
    ACT_IN_MOD_B    = 0x4000,
    ACT_IN_BLOCK    = 0x8000,    // held: no action bit starts an action
    ACT_IN_RAW_STOP = 0x10000,   // raw controller button read by actStopButtonPressed
};

// ---------------------------------------------------------------------------
// Model and set-up.

// Enters the queued state: actState = low byte of actPending, actSub = its
// entry sub-state (4 -> 1, 5 -> 2, 8 -> 8, 253 -> 24, else 0); actPending =
// 255.  Callers call it only while a state is queued.
void    actResumePendingState(PlayerObject *player);
// Puts the built handlers of the action code over the stand-ins in the
// action-state table and registers its services with the actor update.
void    actInstall();
// Registers the services the actor update asks of the player actions
// (perception, the second-near test, the cached reach frame, the chase
// point); actInstall and the game's wiring call it.
void    actServicesInstall();

// The player's ability word w, counted 1-11 (0 for another w).
uint32_t actAbilityWord(const PlayerObject *player, int32_t w);
// mtAbilityScale of the 7-bit field at bit `shift` of word w.
int32_t actAbility(const PlayerObject *player, int32_t w, int32_t shift, int32_t floor);
// Height in centimetres: 148 + bits 26-31 of word 11.
int32_t actHeightCm(const PlayerObject *player);
// The ratings the action states keep in the player record, from his
// ability words: getUpSkill, bodyStrength, tackleRating, kickBoost,
// runSpeed and topSpeed (tiredness as it stands).
void    actRatingsCache(PlayerObject *player);

// The controller options of the player's padSlot: bytes 0-4 copied from the
// controller configuration at match set-up.  A player no controller drives
// (padSlot 8) gets an all-zero record.
struct PadMatchOptions {
    uint8_t option[5];
};
extern PadMatchOptions actPadMatchOptions[8];
const PadMatchOptions *actPadOptions(const PlayerObject *player);

// ---------------------------------------------------------------------------
// Utilities.

void    actChargePower(PlayerObject *player);
void    actTurnFacing(PlayerObject *player, int32_t step);
void    actTurnFacingDefault(PlayerObject *player);
void    actTurnFacingByMirror(PlayerObject *player, int32_t step, int32_t reverse);
// A kick, pass, cross or shot motion turns the body into its aim by the
// per-frame turn its start set (`turnStep` toward `targetFacing`), up to and
// with the frame that reaches the contact at motion time `contact`; a clip
// played `steps` steps this frame turns that many steps' worth.
void    actTurnIntoContact(PlayerObject *player, float contact, int32_t steps);
int32_t actInListedTouchMotion(const PlayerObject *player);
int32_t actBendTowardHeading(const PlayerObject *player, int32_t a, int32_t b, int32_t c);
int32_t actMotionFrames(float n, float rate);
int32_t actFramesToContact(uint16_t motionId, float rate);
int32_t actFramesToContactFrom(uint16_t motionId, float t, float rate);
int32_t actFramesAtMotionRate(const PlayerObject *player, int32_t n);
int32_t actFramesUntilMotionTime(const PlayerObject *player, float t);
int32_t actFramesForSpeed(int32_t n);
// The same for a span of a clip's float time: scaled as it stands and
// truncated once, at the end.
int32_t actFramesForSpeed(float n);
int32_t actMaxInt(int32_t a, int32_t b);
int32_t actMinInt(int32_t a, int32_t b);
int32_t actScaleByHeight(const PlayerObject *player, int32_t v);
int32_t actUnscaleByHeight(const PlayerObject *player, int32_t v);
PlayerObject *actNearestOpponentTo(PlayerObject *player, float x, float z);
int32_t actBallComingLowAhead(const PlayerObject *player);
int32_t actDribbleTouchLevel(PlayerObject *player);
int32_t actBufferedButtonChoice(PlayerObject *player);
void    actInputClear(PlayerObject *player);
void    actTrainingInputHook(uint32_t drill, PlayerObject *player);

// ---------------------------------------------------------------------------
// Geometry queries.

PlayerObject *actPlayerById(uint32_t id);   // 255 reads player 1, else id mod 23
uint32_t actDistSqToAttackedGoal(const PlayerObject *player);
uint32_t actDistSqToOwnGoal(const PlayerObject *player);
uint32_t actAngleToAttackedGoal(const PlayerObject *player);
uint32_t actBallAngleToOwnGoal(const PlayerObject *player);
uint32_t actDistSqToOpposingKeeper(const PlayerObject *player);
uint32_t actDistSqToKeeperOrGoal(const PlayerObject *player);
uint32_t actDistSqToOpponentChaser(const PlayerObject *player);
uint32_t actDistSqToOpposingNearest(const PlayerObject *player);
uint32_t actAngleToOpponentChaser(const PlayerObject *player);
uint32_t actChaserBallGapSq(const PlayerObject *player, int32_t n);
uint32_t actNearestOpponentDistSq(const PlayerObject *player);
uint32_t actNearestOpponentDistSqAt(const PlayerObject *player, float x, float z);
uint32_t actNearestOpponentsAheadAt(const PlayerObject *player, float x, float z);
int32_t  actIndexInSide(const PlayerObject *player);
int16_t  actForwardLine(const PlayerObject *player);
int32_t  actOpponentCutsLane(const PlayerObject *player);
uint32_t actDivRem(int32_t a, int32_t b);
int32_t  actDivIfGap(int32_t a, int32_t b, int32_t c);

// ---------------------------------------------------------------------------
// Motion and state classes.

int32_t actIgnoresBallHit(const PlayerObject *player);
int32_t actIsBusy(const PlayerObject *player);
int32_t actIsReadyForPhase(PlayerObject *player);
int32_t actMotionInterruptible(const PlayerObject *player);
int32_t actIsSprinting(const PlayerObject *player);
int32_t actPastHoldMotion(const PlayerObject *player);
int32_t actInNoTurnMotion(const PlayerObject *player);
int32_t actRunTurnAllowed(const PlayerObject *player);
int32_t actUsesContactPlan(uint16_t motionId);
int32_t actKeepsStartSpeed(uint16_t motionId);
int32_t actNotInMotion106(const PlayerObject *player);
int32_t actInScriptedState(const PlayerObject *player);
int32_t actFreeForChase(const PlayerObject *player);
int32_t actFreeToReact(const PlayerObject *player);
int32_t actTryResumePending(PlayerObject *player);
uint32_t actHeldButtons(const PlayerObject *player, uint32_t mask);
// 1 while the kick button (0x40 of the held word) is held and no block bit is.
int32_t actKickButtonHeld(const PlayerObject *player);
int32_t actChainMotionEnd(PlayerObject *player);
int32_t actStopBeforeKeeper(PlayerObject *player);
int32_t actClaimLooseBall(PlayerObject *player);
int32_t actFoulTurnReady(const PlayerObject *player);
// The offender's first reaction in the foul scene: 1 when his slide or fall
// can turn into a gesture toward the referee (the fouled player's turn test
// without its role check: the caller names the offender).
int32_t actMotionTurnsToReferee(const PlayerObject *player);

// ---------------------------------------------------------------------------
// Situation tests.

int32_t actBallNotFree(const PlayerObject *player);
int32_t actLastTouchNotOwnSide(const PlayerObject *player);
int32_t actLastToucherOther(const PlayerObject *player, int32_t k);
int32_t actHasBallClose(const PlayerObject *player);
int32_t actBallFreeToPlay(const PlayerObject *player);
int32_t actShouldLeaveBall(const PlayerObject *player);
PlayerObject *actOpposingChaser(const PlayerObject *player);
int32_t actIsNearBallGroup(const PlayerObject *player);
int32_t actIsSecondNearBall(const PlayerObject *player);
int32_t actSecondWithNearestDown(const PlayerObject *player);
int32_t actSideIdOrChaser(const PlayerObject *player, int32_t id);
int32_t actCountSideInState(int32_t side, int32_t state);
// The side's outfield players whose motion is live and who are on the pitch
// (action state not 255).
int32_t actActiveOutfieldCount(int32_t side);
int32_t actLeaveToOthers(const PlayerObject *player);
int32_t actOpponentBeforeBall(const PlayerObject *player);
int32_t actBallPointClear(const PlayerObject *player, int32_t mode, int32_t n);
int32_t actBallPointUncontested(const PlayerObject *player, int32_t n);
int32_t actOpponentInLane(const PlayerObject *player, int32_t dir, int32_t maxAngle, uint32_t maxDistSq);
int32_t actOpponentInLaneAt(const PlayerObject *player, int32_t dir, int32_t maxAngle, uint32_t maxDistSq, int32_t n);
int32_t actShotLaneFree(PlayerObject *player, int16_t x, int16_t z);
int32_t actOpposingKeeperBusy(const PlayerObject *player);
int32_t actOwnKeeperBusy(const PlayerObject *player);
int32_t actBallAboveReach(const PlayerObject *player);
int32_t actBallHighAtGoalMouth();
int32_t actBallNearOwnGoalLine(const PlayerObject *player);
int32_t actBallRunsOutWide(PlayerObject *player);
int32_t actCanRunOntoBall(const PlayerObject *player, int32_t a);
int32_t actInPenaltyZone(const PlayerObject *player);
int32_t actInOwnHalf(const PlayerObject *player);
int32_t actBoardsAhead(const PlayerObject *player, int32_t dist);
int32_t actStaminaPercent(const PlayerObject *player);
int32_t actFatigueStumble(const PlayerObject *player);
int32_t actSkillFlag(const PlayerObject *player);
int32_t actSkillCheck(const PlayerObject *player);
int32_t actPressureKickExtra(const PlayerObject *player);
int32_t actBodyFacing(const PlayerObject *player);
int32_t actStickAwayFromFacing(const PlayerObject *player);
void    actNoteSideStick(PlayerObject *player);
int32_t actStopButtonPressed();

// ---------------------------------------------------------------------------
// Routines of later layers that these call.  Until each is built its
// stand-in in actions_pending.cpp (player actions) or stand_play.cpp (player
// action states) gives the neutral answer; the layer that builds a routine
// deletes its stand-in.

int32_t actShouldIntercept(PlayerObject *player);
// Goes for the ball to cut it off and plans the run; 1 when he does.
int32_t actTryIntercept(PlayerObject *player, int32_t flag);
int32_t actButtonActionChoice(PlayerObject *player, int32_t hasBall);
int32_t actTeamChaserId(const PlayerObject *player);
int32_t actOtherChaserId(const PlayerObject *player);
// Puts owner's stored reach plan into the ball's reach point and frame as
// asker sees it (owner's own copy when asker is owner, the shared copy for
// anyone else); 1 when that plan is fresh and not cleared.
int32_t actLoadReachPlan(PlayerObject *owner, PlayerObject *asker);
int32_t actBallReachFrame(PlayerObject *player, PlayerObject *other, int32_t speed, int32_t kind, int32_t extraReach,
                          int32_t minHeight);
int32_t actChooseReception(PlayerObject *player, int32_t mayPlayBall);
int32_t actLaneBlockers(int32_t side, float x, float z, int32_t dir, int32_t maxAngle, uint32_t maxDistSq);
int32_t actRunGaitChoice(PlayerObject *player, int32_t targetAngle, int32_t lookDiff, int32_t facingDiff,
                         uint32_t distSq, uint32_t ballDistSq, int32_t mode);
