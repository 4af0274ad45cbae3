// The ball holder's choices and the kicks and touches of the action states:
// the button choice and the next-action chooser, the aim of a contact motion
// at the ball, taking the ball at the contact point and going for a loose
// ball, the kick and touch workers, the strike routines, the shot aim and
// kick level, and the position classes.
#pragma once

#include <cstdint>

struct PlayerObject;

// ---------------------------------------------------------------------------
// Choices.

// 1 when the chooser took over the frame (the caller stops its own step).
int32_t actChooseNextAction(PlayerObject *player, int32_t context);

// ---------------------------------------------------------------------------
// Decisions around a loose or contested ball (1 = yes).

int32_t actDecideChallenge(PlayerObject *player);      // state 67 entered or kept
int32_t actTrySecondChallenge(PlayerObject *player);   // state 37 entered
int32_t actShotChance(PlayerObject *player);
int32_t actTrailingLate(PlayerObject *player);
int32_t actReadyForBall(PlayerObject *player);
int32_t actShouldCloseBall(PlayerObject *player);

// ---------------------------------------------------------------------------
// Contact aim and touches.

int32_t actAimContactAtBall(PlayerObject *player, uint16_t angle, int32_t halfFrame, int32_t n, int32_t margin);
int32_t actKickThenAim(PlayerObject *player, uint16_t angle, uint16_t dir, int32_t speed, int32_t halfFrame,
                       int32_t n, int32_t margin);
void    actPlanContactRun(PlayerObject *player, uint16_t motion, uint16_t angle, int32_t mirror, float time, int32_t n,
                          float rate);
void    actCorrectContactCourse(PlayerObject *player, int32_t halfFrame);
int32_t actBallReceiveCode(PlayerObject *player);
int32_t actKeeperMotionNoted(const PlayerObject *player);
float   actContactRate(const PlayerObject *player);
int32_t actContactRunSpeed(const PlayerObject *player);
// The first start frame (kFirst, kFirst - 2, ... 0) from which motion m meets
// the ball along aim, its contact frame count in *frames; -1 when none fits.
int32_t actFirstFittingStart(PlayerObject *player, uint16_t m, int32_t mirror, int32_t kFirst, uint16_t aim,
                             int32_t speedCap, float rate, int32_t *frames);

// ---------------------------------------------------------------------------
// Loose ball and taking the ball.

int32_t actGoForLooseBall(PlayerObject *player);
int32_t actGoForLooseBallLate(PlayerObject *player);
int32_t actBallAtContactPoint(PlayerObject *player, int32_t mode);
int32_t actBallInDribbleReach(PlayerObject *player, int32_t frames);
int32_t actBallAtChestSoon(PlayerObject *player);
int32_t actGoForBallDecision(PlayerObject *player);

// ---------------------------------------------------------------------------
// Kick and touch workers.

int32_t actKickSpeedAdjust(PlayerObject *player, int32_t dir, int32_t v);
int32_t actKickSpread(const PlayerObject *player, int32_t a);
int32_t actHalfSpread(int32_t a);
int32_t actElevationSpread(const PlayerObject *player, int32_t a, int32_t base);
int32_t actKickBonusSpeed(const PlayerObject *player);
int32_t actMinKickSpeed(const PlayerObject *player, int32_t v);
int32_t actCurlOffset(int32_t dir, int32_t amount);
void    actMarkKick();
int32_t actClampKickDirection(const PlayerObject *player, int32_t dir);
int32_t actFreeKickDirection(PlayerObject *player, int32_t a);
int32_t actAvoidOwnGoalDir(const PlayerObject *player, int32_t a);
float   actFreestZ(const PlayerObject *player, float x, float z);
void    actClearanceKick(PlayerObject *player);
void    actDribbleKick(PlayerObject *player, int32_t a);
void    actReleaseAfterTouch(PlayerObject *player);
void    actSetPendingAfterTouch(PlayerObject *player);
void    actKeeperTakeBall(PlayerObject *player);
int32_t actSettleAfterMotion(PlayerObject *player);
void    actEndIntoRun(PlayerObject *player, int32_t phase);
int32_t actTouchLift(PlayerObject *player);
int32_t actPickVolleyMotion(PlayerObject *player, int32_t n);
// a: the look direction, b: the wanted kick direction; 1 when a volley started
int32_t actTryVolley(PlayerObject *player, int32_t footedness, int32_t a, int32_t b, int32_t force);

// ---------------------------------------------------------------------------
// Strike routines.

void    actLaunchBall(PlayerObject *player, int32_t dir, int32_t speed, int32_t lift, int32_t liftLimit);
int32_t actKeepKickInField(int32_t dir, int32_t step);
int32_t actKeepShotInField(const PlayerObject *player, int32_t dir);
int32_t actStrikePendingKick(PlayerObject *player, int32_t dir);
void    actStrikeEnd(PlayerObject *player);
int32_t actAimIntoOwnGoal(const PlayerObject *player, int32_t dir, float x, float z, int32_t dist);
int32_t actBallOutOfReach(const PlayerObject *player);
int32_t actSlowOrTurning(const PlayerObject *player);
int32_t actRunningAligned(const PlayerObject *player);
void    actStateStrikeBall(PlayerObject *player);
int32_t actChooseVolleyByHeight(PlayerObject *player, int32_t w);
int32_t actChooseLowVolleyByHeight(PlayerObject *player, int32_t w);
int32_t actCloserHeightMotion(PlayerObject *player, float y, int32_t m1, int32_t m2);
int32_t actChooseBodyStrike(PlayerObject *player, int32_t w);
int32_t actBallBlocked(PlayerObject *player, int32_t mode);
// w: the prediction frame of the contact
int32_t actCanReturnBall(PlayerObject *player, int32_t want, int32_t aim, int32_t turn, int32_t w);
int32_t actTurnShotAllowed(PlayerObject *player, int32_t dir, int32_t want);
int32_t actSideStrikeOk(PlayerObject *player, int32_t aim);
// 1; starts the strike motion so that its contact meets the ball in frame frames
int32_t actStrikeStart(int32_t aim, int32_t frame, PlayerObject *player, int32_t motion, int32_t aim2,
                       int32_t startOffset, int32_t mirror, int32_t refSpeed);
int32_t actStrikeAim(PlayerObject *player);
int32_t actStrikeFollowUp(PlayerObject *player);
// The base speed of a volley from the player's run, the ball's pace and
// rise and the touch counter.
int32_t actVolleyBaseSpeed(PlayerObject *player);
// After a high volley: 1 when a player still running fast turned back
// toward the ball (state 34, sub-state 128).
int32_t actTurnBackToBall(PlayerObject *player);
// Before an interrupting action: the state to resume afterwards.
void    actSavePendingState(PlayerObject *player);

// ---------------------------------------------------------------------------
// Strike starters: each tests one family of strike motions against the
// ball's predicted path and, when one fits, starts it in the strike state 14
// and returns 1; 0 leaves the player as he was.

int32_t actTryRunningVolley(PlayerObject *player, int32_t allow691);
int32_t actStartRunningVolley(PlayerObject *player, int32_t request);
// The overhead strike's motion class by height class H (0-14) and distance
// class K (0-16), -1 no strike; the low side volley of class 7 (780 for an
// aim 32/256 or more off the ball's way and a ball faster than 5120, else
// 771); and the simpler motion a strike too slow for the run steps down to
// (0 none).
int32_t actOverheadMotionClass(int32_t H, int32_t K);
int32_t actOverheadLowVolley(int32_t aimOffBall, int32_t ballSpeed);
int32_t actOverheadStepDown(int32_t m, int32_t aimOffBall, int32_t aimOffBallAngle, int32_t ballSpeed);
// The overhead strike's motion m after the speed test: when the speed that
// brings its contact point (aim g, mirror s) to the ball's point n frames
// ahead, *S, is under the run speed - 2560, the simpler motion it steps down
// to (0 none), with *S its own needed speed; otherwise m.
int32_t actOverheadSlowStep(PlayerObject *p, int32_t m, int32_t g, int32_t s, int32_t n, int32_t aimOffBall,
                            int32_t aimOffBallAngle, int32_t ballSpeed, int32_t *S);
int32_t actStartSideVolley(PlayerObject *player, int32_t aim, int32_t limit);
int32_t actStartFlick(PlayerObject *player, int32_t motion, int32_t aim, int32_t ref, int32_t mirror, int32_t frame);
int32_t actStartDeflection(PlayerObject *player);
int32_t actStartSideFootKick(PlayerObject *player, int32_t request, int32_t aim, int32_t ref, int32_t mirror,
                             int32_t frame, int32_t refSpeed, int32_t startOffset, int32_t mode);
int32_t actStartDirectedStrike(PlayerObject *player, int32_t request, int32_t aim, int32_t ref, int32_t ballRef,
                               int32_t facingRef, int32_t mirror, int32_t frame, int32_t refSpeed,
                               int32_t startOffset, int32_t mode);
int32_t actStartAimedSideVolley(PlayerObject *player, int32_t request, int32_t aim, int32_t ref, int32_t ballRef,
                                int32_t facingRef, int32_t mirror, int32_t frame, int32_t refSpeed,
                                int32_t startOffset, int32_t mode);
// The ground strike's motion id (0 none); its aim and mirror are left in
// MatchState planHeading and planMirror.
int32_t actChooseGroundStrike(PlayerObject *player, int32_t a, int32_t aim, int32_t ref, int32_t frame,
                              int32_t speedRef, int32_t flag);
// The strike choosers: a first-time strike at an arriving ball, and the
// strike on the run (1 when a motion started).
int32_t actTryFirstTimeStrike(PlayerObject *player);
int32_t actChooseFirstTimeStrike(PlayerObject *player, int32_t a, int32_t volleyFlag);
// The bounded lift spread of the strike kicks: actElevationSpread(min(|n|, 48), 1).
int32_t actElevationSpreadSmall(const PlayerObject *player, int32_t n);
// The contact starters of the running strike, the turn-and-kick 268 and the
// ball-side step (1 when started).
int32_t actTryRunningStrike(PlayerObject *player, int32_t aim);
int32_t actTryContact268(PlayerObject *player, int32_t sideRef, int32_t aim, int32_t cap);
int32_t actTryBallSideStep(PlayerObject *player, int32_t aim, int32_t dist);
// The shot state's placed and quick shots (1 when started).
int32_t actShotPlaced(PlayerObject *player, int32_t mirror, int32_t aim, int32_t ballLine, int32_t turn,
                      int32_t runSpeed, int32_t useFoot);
int32_t actShotQuick(PlayerObject *player, int32_t mirror, int32_t aim, int32_t runSpeed);

// ---------------------------------------------------------------------------
// States.

void    actStatePass(PlayerObject *player);
uint8_t actPassChooseReceiver(PlayerObject *player, int32_t direction);
void    actPassChooseMotion(PlayerObject *player);
void    actPassKick(PlayerObject *player);
void    actStateFirstTime(PlayerObject *player);
int32_t actFirstTimeChooseMotion(PlayerObject *player);
uint16_t actFirstTimeKickDir(PlayerObject *player);

// ---------------------------------------------------------------------------
// Shot aim and kick level.

uint16_t actShotAim(PlayerObject *player);
int32_t  actCpuKickLevel(PlayerObject *player);
int16_t  actShotCurveByStick(PlayerObject *player);
uint16_t actCurveAmount(const PlayerObject *player);

// ---------------------------------------------------------------------------
// Position classes.

uint8_t actPositionCode(const PlayerObject *player);
uint8_t actPositionClass(const PlayerObject *player);
uint8_t actPositionClassOrTactic(const PlayerObject *player, int32_t useTactic);
int32_t actPlayerFlagSet(const PlayerObject *player, int32_t n);

// ---------------------------------------------------------------------------
// Routines of later layers these call; stand-ins in actions_pending.cpp and
// stand_play.cpp give the neutral answer until their layer lands.

int32_t actSlideEntryTest(PlayerObject *player);         // the first slide-entry test
// A team's tackling setting for the computer's slide: 0 keener (+50), 1 as
// the player's ability says, 2 half as keen.
int32_t actTeamTacklingByte(int32_t team);
int32_t actEvadeAngle(const PlayerObject *player, int32_t dir, uint32_t limitSq);
int32_t actChooseDribbleTurn(PlayerObject *player);       // 1 when it started a touch
// The dribble touch starters of the turn choice (1 when the touch started).
int32_t actStartHighTouch(PlayerObject *player, int32_t dir, int32_t mirror);
int32_t actStartQuickTouch(PlayerObject *player, int32_t dir, int32_t turn, int32_t mirror, float rate);
int32_t actStartHeightTouch(PlayerObject *player, int32_t dir, int32_t toBall, float rate, int32_t mirror);
int32_t actStartBounceTouch(PlayerObject *player, int32_t dir, int32_t toBall, float rate, int32_t mirror);
// 1 when an opponent facing the player blocks the ball's point n frames ahead.
int32_t actOpponentInTheWay(PlayerObject *player, int32_t n, int32_t turn);
// The first-touch starter into the dribble: 1 when a touch started (turn:
// how far wantDir turns from the ball's path, 0-128 in eighths of 256).
int32_t actStartFirstTouch(PlayerObject *player, int32_t wantDir, int32_t turn);
int32_t actTrickInputStep(PlayerObject *player);          // 1 when it entered the trick state
void    actTrickFollowUp(PlayerObject *player);
// The next-action chooser's contexts after kicks and on loose balls.
int32_t actChooseNextActionAfterKick(PlayerObject *player, int32_t context);
// The held-ball kick of the owner or the keeper holding the ball: the
// receiver's first touch (state/receive_touch.cpp).
void    actHeldBallKick(PlayerObject *player);
void    actPadRumble(PlayerObject *player, int32_t strength);
int32_t actStartRunContact(PlayerObject *player, int32_t dir, int32_t mirror, int32_t cap);
int32_t actAirTrapTry(PlayerObject *player);
int32_t actHeaderAimAngle(PlayerObject *player);
int32_t actHeaderDir(PlayerObject *player, int32_t a);
void    actSetPieceFollowUp(PlayerObject *player, float x, float z);
int32_t actBallLostAfterMotion(PlayerObject *player);
int32_t actKickFeint(PlayerObject *player, int32_t n);
int32_t actUnderPressure(PlayerObject *player);
int32_t actSafeClearDir(PlayerObject *player, int32_t dir);
void    actOffsideMarkOnPass(PlayerObject *player);                // offside marking of a pass
void    actChallengeFromBehind(PlayerObject *player);
void    actBodyContactCheck(PlayerObject *player);   // the body's contact at the end of a strike
int32_t actWantsBall(PlayerObject *player);
int32_t actShoulderChargeCheck(PlayerObject *player);
void    actOffsideMarkTarget(PlayerObject *player, int32_t mode, float x, float z);
int32_t actHurdleChallenge(PlayerObject *player, int32_t anyPhase);
int32_t actStartRunContactAngled(PlayerObject *player, int32_t dir, int32_t aim, int32_t turn, int32_t mirror,
                                 int32_t cap, int32_t range);
int32_t actStartRunContactTurn(PlayerObject *player, int32_t dir, int32_t aim, int32_t spare, int32_t cap);
int32_t actChipSpeed(PlayerObject *player, int32_t range, int32_t a, int32_t b);
void    actKickFlightTuning(PlayerObject *player, int32_t dir, int32_t minTurn);
int32_t actHighBallPlay(PlayerObject *player, float rate);
int32_t actHeaderTry(PlayerObject *player, int32_t dir, int32_t mode);
int32_t actBallPlayChoice(PlayerObject *player, int32_t angle);
int32_t actStartOverheadStrike(PlayerObject *player);
int32_t actChallengeByNearest(PlayerObject *player);
int32_t actKickLegContact(PlayerObject *player);
// The shot state's routines around the strike (style choices, the keeper
// test, the launch direction, the shooter's fall, the aftermath) and the
// shot motion choice.
int32_t actShotChooseMotion(PlayerObject *player);                 // 1 when a motion started (actSub set)
int32_t actChooseShotStyle1(PlayerObject *player, int32_t withBlend);
int32_t actChooseShotStyle2(PlayerObject *player, int32_t withBlend);
int32_t actKeeperOffShotLine(PlayerObject *player);
// 1 when a team-mate of the opposing keeper stands in the line he watches.
int32_t actKeeperScreened(PlayerObject *player);
uint16_t actShotDirection(PlayerObject *player, int32_t baseSpread, int32_t pace);
int32_t actShooterFall(PlayerObject *player);
void    actShotAftermath(PlayerObject *player, int32_t code);
// The contact starters of the reversing, turning, blocking, low and lofted
// kick motions: 1 when a motion started (actTryContact246: 255 no frame fits).
int32_t actTryHighContactA(PlayerObject *player, int32_t aim, int32_t angle, int32_t ignored, int32_t cap,
                           int64_t goalDistSq, int32_t footFlag);
int32_t actTryHighContactB(PlayerObject *player, int32_t aim, int32_t angle, int32_t ignored, int32_t cap,
                           int64_t goalDistSq, int32_t sideFlag);
int32_t actTryBlockContact(PlayerObject *player, int32_t mirror, int32_t aim, int32_t ballWay, int32_t cap);
int32_t actTryContact246(PlayerObject *player, int32_t aim, int32_t mirror, int32_t cap);
int32_t actTryLowContact(PlayerObject *player, int32_t aim, int32_t angle, int32_t ignored, int32_t cap,
                         int64_t goalDistSq);
// A set-piece kick's motion has reached its contact frame, by the match
// phases' test (0 when they are not installed).
int32_t mtKickContactReached(const PlayerObject *player);
// 1 when the aim lies on the ball's path and the ball is fast and crossing.
int32_t actBallComesToFeet(PlayerObject *player, int32_t aim, int32_t frame);
