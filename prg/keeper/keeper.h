// The goalkeeper.
//
// Both keepers (actors 1 and 12) run gkControlStep every frame in the
// computer-run control path and their states 129-159 through gkStateDispatch,
// which the action-state table reaches for every code without a handler of
// its own.  The control step refreshes the keeper's view of the ball
// (distance, facing, hand permission, shot on goal) and, in the states that
// decide, runs gkDecide: a ball held in the hands is played on, otherwise the
// decision tries run in a fixed order and the first that enters a state wins.
// The save choice reads the ball's predicted path (BallObject.predX/Y/Z,
// entry i = the ball i + 1 frames on), finds where it crosses the goal line
// or where it is 12 frames on, and enters a catching save (135), a dive
// (138) or a punch (159) with its meet point, motion and timing.  At contact
// the hands take the ball or parry it (gkCatchOrParry).
//
// Conventions: "heading" in the keeper's rules is the body facing
// (PlayerObject.facing) and "move direction" the movement direction
// (PlayerObject.heading); the attack direction is PlayerObject.aimDir.
// Side-signed x is x for side 0 and -x for side 1: every keeper's goal line
// lies at side-signed x -13440 and the ball is over it beyond -13465.
// D8 is mtAngleDiff8 (1/256 of a turn).  F(n) = actFramesForSpeed(n).
#pragma once

#include <cstdint>

struct PlayerObject;

// The keeper's match record: where the hands last met the ball, and the
// match bytes the keeper rules read that no other subsystem keeps yet.
// Plain data, registered as a match state block.  The save record (a parry
// of a fast ball, a catch of a fast or fresh shot, and their ratings) is
// the highlight detector's input and lives in its store (mtHighlights).
struct GkMatchRecord {
    uint8_t  excludedPlayer;    // player barred from handling while a stop is pending; 255 none
    uint8_t  shootoutKeeperLive; // set while a shoot-out kick is live
    uint8_t  ballEventKind;     // kind byte of the match's ball-event record (0, 4, 5 ...)
    int32_t  contactDistance;   // hand point to ball at the last hands test
    float    contactX, contactY, contactZ; // where the hands met the ball / a held ball was lost
    float    narrowX, narrowZ;  // point the keeper narrows the angle against
    int32_t  turnWord;          // the save layout's angle from the contact point to the ball
    float    keeperSpotX, keeperSpotZ; // where the keeper stood off the middle as a ball stayed in front
    // The keeper's direction bits at the last penalty strike.
    uint8_t  penaltyPadBits;
    uint8_t  spare[7];
};
static_assert(sizeof(GkMatchRecord) == 48);
extern GkMatchRecord gkMatch;

// Fills the keeper service table, sets the keeper dispatcher and registers
// the keeper's record.  Call after mtActionStatesInstallDefaults.
void gkInstall();
// Clears the keeper's record at match set-up.
void gkMatchReset();

// ---------------------------------------------------------------------------
// Dispatch, control step and decision.

void    gkStateDispatch(PlayerObject *player);
void    gkControlStep(PlayerObject *keeper);
int32_t gkDecide(PlayerObject *keeper);
int32_t gkTryInterrupt(PlayerObject *keeper, int32_t frameA, int32_t frameB);
void    gkEnterReady(PlayerObject *keeper);
void    gkSettle(PlayerObject *keeper);
// The end of a settling keeper's dead-ball wait in play: he takes the
// ready stance (1) instead of standing idle as an outfield player.
int32_t gkSettleIdle(PlayerObject *keeper);
void    gkFinishAction(PlayerObject *keeper);
void    gkPadStep(PlayerObject *keeper);
void    gkCallOff(PlayerObject *keeper, PlayerObject *candidate, int32_t force);
// The free-kick shot's reaction hook: nothing to do, the keeper's own control
// step reacts to the struck ball in the same frame.
void    gkSetPieceReact(PlayerObject *keeper);

// The handler of keeper state `code` (129-159); null for a code without one.
typedef void (*GkStateFn)(PlayerObject *keeper);
GkStateFn gkStateHandler(int32_t code);

// ---------------------------------------------------------------------------
// The ball in the hands: holding (129), the throw or roll (146), carrying
// (149), the recovery on the spot (150) and the short pause (151); the throw
// target; the entries into the foot and smother actions and the shoulder
// charge (each 1 after it entered state 131 with its sub-state).

void    gkState129(PlayerObject *keeper);
void    gkState146(PlayerObject *keeper);
void    gkState149(PlayerObject *keeper);
void    gkState150(PlayerObject *keeper);
void    gkState151(PlayerObject *keeper);
int32_t gkChooseThrowTarget(PlayerObject *keeper);
int32_t gkTrapWithFeet(PlayerObject *keeper);
void    gkShoulderAttacker(PlayerObject *keeper);
int32_t gkDropOnBall(PlayerObject *keeper);
int32_t gkSmotherHeldBall(PlayerObject *keeper);

// ---------------------------------------------------------------------------
// The ready stance (130) and the scripted walk (153); the positioning target
// and its radius; the positioning step and the play-safe test.

void    gkState130(PlayerObject *keeper);
void    gkState153(PlayerObject *keeper);
int32_t gkStandRadius(PlayerObject *keeper);
void    gkPositionTarget(PlayerObject *keeper, int32_t radius, int32_t hold);
int32_t gkShouldChase(PlayerObject *keeper, int32_t hold);
int32_t gkComeOutToAttacker(int32_t mode, int32_t distance, PlayerObject *keeper);
int32_t gkBlockAttacker(PlayerObject *keeper, PlayerObject *attacker, int32_t angle, int32_t distance);
int32_t gkPadSteersKeeper(PlayerObject *keeper);
int32_t gkPlaySafeTest(PlayerObject *player);
void    gkPositionWithOwner(PlayerObject *keeper);
void    gkPositionFreeBall(PlayerObject *keeper);
void    gkNarrowAngle(PlayerObject *keeper, PlayerObject *attacker);
int32_t gkDropsBelowReach(PlayerObject *keeper);
// a, c: the keeper's and the attacker's raced squared distances; b, d: the
// ball's squared distances to the keeper's and the attacker's points.
int32_t gkKeeperWinsRace(PlayerObject *keeper, PlayerObject *attacker, int64_t a, int64_t b, int64_t c, int64_t d,
                         int32_t flag);

// ---------------------------------------------------------------------------
// Coming out for the ball and moving across for a passing ball: the first
// two decision tries (each 1 when it entered a state).  gkTryComeOut's
// horizon argument p shortens the look-ahead to F(18 - p) frames.

int32_t gkTryComeOut(PlayerObject *keeper, int32_t p);
int32_t gkTryMeetPassingBall(PlayerObject *keeper);
int32_t gkFramesToPass(PlayerObject *keeper);

// The fourth try: judged 18 frames on from where the keeper stands once his
// reaction has run, the ball goes to one of the four choosers below (each 1
// when it entered a state).  dNow/dNext: squared distances from his position
// one frame on to the ball's points F(18) and F(18) + 1; dOpp: the racing
// opponent's to point F(18); dReact (and dNext of the dive): from where he
// stands after his reaction; angleAhead: from him to point F(18).
int32_t gkTryDiveOrJump(PlayerObject *keeper);
int32_t gkTryOverBar(int32_t angle, PlayerObject *keeper);
int32_t gkTryMoveAcross(PlayerObject *keeper);
int32_t gkJumpChoice(PlayerObject *keeper, int64_t dNow, int64_t dNext, int64_t dOpp, int64_t dReact,
                     int32_t angleAhead, int32_t faceAngle);
int32_t gkDiveChoice(PlayerObject *keeper, int64_t dReact, int64_t dNext, int32_t angleAhead, int32_t faceAngle);

// ---------------------------------------------------------------------------
// The save states: the dive (138), the catching and blocking saves (135), the
// punch and the overhead saves (159), the landing (132) and the recovery
// (131), and the gather of a loose ball the recovery and landing states try.

void    gkState131(PlayerObject *keeper);
void    gkState132(PlayerObject *keeper);
void    gkState135(PlayerObject *keeper);
void    gkState138(PlayerObject *keeper);
void    gkState159(PlayerObject *keeper);
// The reaction save (137), the jumping saves (140 and 154 share one
// handler), the full-stretch dives (141-143) and the punches and head-height
// saves (144).
void    gkState137(PlayerObject *keeper);
void    gkState140(PlayerObject *keeper);
void    gkState141(PlayerObject *keeper);
void    gkState142(PlayerObject *keeper);
void    gkState143(PlayerObject *keeper);
void    gkState144(PlayerObject *keeper);
// The quick step, the penalty lunge and the side-step dive (147); the
// referee's judgement of a keeper who meets an attacker while down.
void    gkState147(PlayerObject *keeper);
void    gkChallengeFoul(PlayerObject *keeper);
// The run-out (145) and the rising after it, with the ball (133) and
// without it (134).
void    gkState145(PlayerObject *keeper);
void    gkState133(PlayerObject *keeper);
void    gkState134(PlayerObject *keeper);
// The kick out of the hands (148).
void    gkState148(PlayerObject *keeper);
// The low pick-up (136), the keeper down on the ground (156) and the
// get-up toward the ball (158).
void    gkState136(PlayerObject *keeper);
void    gkState156(PlayerObject *keeper);
void    gkState158(PlayerObject *keeper);
// The rush (157): its handler, the choice of the run's movement method
// (D his distance to the target, face the facing chosen this frame, A the
// angle to the target, t = D8(heading, A)) and the test of a cross he must
// meet.
void    gkState157(PlayerObject *keeper);
void    gkRushMoveMethod(PlayerObject *keeper, int32_t D, int32_t face, int32_t A, int32_t t);
int32_t gkCrossComing(PlayerObject *keeper);
// The keeper's answer to a penalty kick, in the frame of the strike: the
// keeper facing the set piece (MatchState.secondActorId) enters his save
// state.  The kicker writes MatchState.penaltyAimZone first.
// gkPenaltyPadBits: the direction bits that answer kept (state 147 and the
// commentary read them).
void    gkPenaltyDiveSetup();
int32_t gkPenaltyPadBits();
// 1 when the keeper takes the late variant of a reaction motion.
int32_t gkSlowToReact(PlayerObject *keeper, int32_t dc);
// The run of a sideways reaction motion's first frame (may brake: sub-state + 1).
void    gkSideStepRun(PlayerObject *keeper, int32_t angle);
// The deflection direction turned away from the goal for a keeper who catches well.
int32_t gkParryAway(PlayerObject *keeper, int32_t dir);
// The launch speed of a dive (also stored in speed), at most cap.
int32_t gkDiveSpeed(PlayerObject *keeper, uint16_t motion, int32_t cap, int32_t direction, int32_t extra);
uint16_t gkDiveMotionCatch(PlayerObject *keeper, int32_t height);
uint16_t gkDiveMotionParry(PlayerObject *keeper, int32_t height);
// The reaction codes by height class (row 22 - hr) and distance class (column 14 - dc).
extern const uint8_t GK_REACTION_GRID[23][15];
int32_t gkTryGather(PlayerObject *keeper, int32_t angle, int32_t fromTime, int32_t startFrame);

// ---------------------------------------------------------------------------
// Hand rules and ball tests.

int32_t gkMayUseHands(PlayerObject *keeper, int32_t checkArea);
int32_t gkShotOnGoal(PlayerObject *keeper);
int32_t gkBallPlayable(PlayerObject *player);
int32_t gkBallToOwnKeeper(PlayerObject *keeper);
int32_t gkHandsReachBall(PlayerObject *keeper, int32_t radius);
void    gkKeepBallInArea(PlayerObject *keeper);
int32_t gkEarlyInMotion(const PlayerObject *keeper);
int32_t gkMotionWindowEnd(const PlayerObject *player);

// ---------------------------------------------------------------------------
// Save choice.

// The values the save choice hands to its tries.
struct GkCrossing {
    int32_t angB, angF, aF, a18, aB;
    int64_t dB, Rb;
    int32_t absFx;
    float   bx, by, bz;
};
int32_t gkPredictCrossing(PlayerObject *keeper);
int32_t gkTryCollectLow(PlayerObject *keeper, const GkCrossing &c);
int32_t gkTryDiveMid(PlayerObject *keeper, const GkCrossing &c);
int32_t gkTryDiveHigh(PlayerObject *keeper, const GkCrossing &c);
void    gkDiveEnter(PlayerObject *keeper, int32_t angB, float bx, float by, float bz);
int32_t gkSaveKind(PlayerObject *keeper, int64_t dB);
int32_t gkOnSaveLine(PlayerObject *keeper, int64_t d);
int32_t gkSaveTimingOk(PlayerObject *keeper);
// T(b): the keeper's reaction threshold of base b.
int32_t gkReactThreshold(const PlayerObject *keeper, int32_t b);
int32_t gkHeightCm(const PlayerObject *keeper);

// ---------------------------------------------------------------------------
// Save motions.

extern const uint16_t GK_SAVE_MOTIONS[4][6];
void    gkPickSaveMotion(PlayerObject *keeper, int32_t f, int32_t wide);
int32_t gkPickStepSaveMotion(PlayerObject *keeper, float yb, int32_t f);
int32_t gkPlanSaveRun(PlayerObject *keeper, int32_t frame);
int32_t gkPlayerCrowding(PlayerObject *keeper);
int32_t gkFumbleRoll(PlayerObject *keeper);
int32_t gkBallSideOfGoal(PlayerObject *keeper, int32_t a, int32_t mirrored);

int32_t gkSaveFacing(PlayerObject *keeper, int32_t n);
int32_t gkSaveMotionReaches(PlayerObject *keeper, int32_t n, int32_t mirror);
int32_t gkDiveFacing(PlayerObject *keeper, int32_t mirrored, int32_t n);
int32_t gkReactionOver(PlayerObject *keeper);
int32_t gkReactionDelay(PlayerObject *keeper);
void    gkBendBallDirection(PlayerObject *keeper, int32_t v);
int32_t gkGetUpAfterSave(PlayerObject *keeper);
void    gkLandFromDive(PlayerObject *keeper);
// The set-piece reactions of the keeper the taker (id) faces: the penalty
// scene (returns his motion's action - 48) and the free kick's first step.
int32_t gkOtherKeeperReacts(int32_t id);
void    gkOtherKeeperSteps(int32_t id);

// ---------------------------------------------------------------------------
// Catching and parrying.

void    gkCatchOrParry(PlayerObject *keeper, int32_t dir, int32_t speed, int32_t lift);
void    gkCatchOrParryEntry(PlayerObject *keeper, int32_t dir, int32_t speed, int32_t lift);
int32_t gkCatchFails(PlayerObject *keeper);
void    gkTakeBallInHands(PlayerObject *keeper);
int32_t gkParryDirection(PlayerObject *keeper, int32_t t, int32_t withContact);
int32_t gkParryLift();
void    gkParryBall(PlayerObject *keeper);
void    gkParryRating(PlayerObject *keeper);
int32_t gkCatchNow(PlayerObject *keeper);

// ---------------------------------------------------------------------------
// The attacker in front of the keeper.

int32_t gkShotThreat(PlayerObject *player, int32_t mode);
int32_t gkCommitTest(PlayerObject *player, PlayerObject *keeper, int32_t a);
int32_t gkFootDiveTest(PlayerObject *keeper, int32_t a, int32_t t);
int32_t gkOpponentFirst(PlayerObject *keeper);
void    gkAttackerHurdles(PlayerObject *keeper);
// Returns the attacker's id when the meeting was a foul-type contact, else 0.
int32_t gkMeetAttacker(PlayerObject *keeper);

// ---------------------------------------------------------------------------
// The keeper's rules of the ball's body test (any player, not only keepers).

int32_t ballBodyHitMargin(const PlayerObject *player, int32_t partCount);
int32_t ballBodyHitDeflects(const PlayerObject *player, int32_t part, float partY);
int32_t ballBodyHitBoost(const PlayerObject *player, int32_t part);
