// The match records: the scene/phase/step state, MatchState, GameSettings and
// MatchSetup.  One static instance of each; the snapshot copies them whole and
// the state hash reads them, so they hold plain data only.  Links between
// records are actor ids or indices.  Every function slot the match calls
// through (phase slots, top-state slots, training hooks, the restart hook)
// lives in MatchHandlers, which is never copied or hashed.
//
// Fields are in storage order.  Where other subsystems use other names for a
// field, the names here are the match engine's; theirs are aliases.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/data/fixture.h"
#include "prg/match/core/act_states.h"
#include "prg/motion/actor.h"

struct PlayerObject;

enum : uint8_t {
    MT_NO_ACTOR    = 255,
    MT_PHASE_COUNT = 27,    // phases 0-26
    MT_PHASE_SLOTS = 14,
    MT_TOP_SLOTS   = 10,
};

// The three state bytes: level 0 scene (0-5), level 1 phase (0-26), level 2
// step.  Setting one level clears the lower ones.
struct ScenePhaseStep {
    uint8_t level[3];
};
static_assert(sizeof(ScenePhaseStep) == 3);

// The advantage tracker of the foul code.
struct AdvantageTrack {
    uint8_t  active;
    uint8_t  frames;
    uint8_t  foulKind;
    uint8_t  foulRestart;
    uint8_t  offender;
    uint8_t  victim;
    uint8_t  foulSceneHold;
    float    spotX, spotY, spotZ;
    uint8_t  toucherAtStart;       // newest toucher when the advantage began
    uint8_t  contactKindAtStart;   // the ball's contact kind when it began
    uint8_t  toucherChanged;
    uint8_t  ownerSeen;            // a player owned the ball meanwhile
    uint8_t  contactKindChanged;
    int32_t  kind;                 // advantage kind 3-5
};

// A player's reach plan: where and when he meets the moving ball, kept so
// the reach search need not run for him every frame and so that others can
// read it.  The points are the ball's reach point copied word for word.
struct ReachPlan {
    uint8_t  claim;                // 0 stored, 2 the side's nearest holds it, 255 none
    uint8_t  reachLatch;           // 255 after a clear, 1 once the search latched for him
    uint16_t ownFrame;             // prediction frame of ownPoint when stamped
    float    ownPoint[3];          // the point as the player himself uses it
    float    sharedPoint[3];       // the point as the others read it
    uint16_t sharedFrame;
    uint16_t spare;
    int32_t  stamp;                // matchFrame of the store
};
static_assert(sizeof(ReachPlan) == 36);

// The gesture trackers of the trick input: one set per match, so only the
// current ball holder's second-stick gestures and double presses are
// followed.
struct TrickInputState {
    uint8_t  noDirFrames;          // frames without a stick direction
    uint8_t  tapAState, tapAFrames;     // double press of button 0x1000
    uint8_t  tapBState, tapBFrames;     // double press of button 0x4000
    uint8_t  fwdTapState, fwdTapFrames;
    uint8_t  backTapState, backTapFrames;
    uint8_t  sideTapState, sideTapFrames;
    uint8_t  flickState, flickFrames;
    uint16_t spinStartAngle;
    uint16_t sideTapAngle;
    int32_t  spinState, spinFrames;
    int32_t  turnSide;             // side of the rotation (read by the flick-up-and-carry trick)
};

struct MatchState {
    int8_t   sideStrength[2][5];
    uint32_t periodFramesLeft;
    int16_t  addedTimeFrames;
    int32_t  stoppageFrames;
    uint16_t contactCorrection;
    uint8_t  ballHolderId;
    uint8_t  lastTouchers[10];
    uint32_t touchFrames[10];
    uint8_t  ballOwnerId;
    uint8_t  kickerId;
    uint8_t  secondActorId;
    uint8_t  padFocusId[2][2];
    uint8_t  sideChasers[2][2];
    uint8_t  ballRefPlayerId;
    uint8_t  restartRefId;
    uint8_t  outNearestId;         // the player nearest the ball 9 frames ahead when it went out (255 none)
    float    stoppageX, stoppageY, stoppageZ;
    uint8_t  sideDefending[2];
    float    contactPointX, contactPointY, contactPointZ;
    uint8_t  kickOrigin;
    uint16_t restartViewAngle;     // the view of a throw-in shown side-on (camera mode 5); nothing sets it yet
    uint32_t curDirBits;
    uint16_t replayFrame;
    uint8_t  stoppageHold;
    uint8_t  replayPending;
    float    shapeFrontX[2];
    float    shapeLineX[2];
    float    defenceLineX[2];
    uint8_t  pressMode[2];
    uint8_t  subsPending[2];
    uint8_t  subsMade[2];
    uint8_t  subsNext[2];
    uint8_t  squadModelsStale;
    uint8_t  teamHold[2];
    uint8_t  ownGoal;
    uint8_t  walkOffSkip;
    uint8_t  clockRunning;
    uint8_t  clockStopped;
    uint8_t  keeperHoldsBall;
    uint8_t  kickTakenFlag;
    int16_t  whistleWait;
    uint8_t  touchRepeat;
    uint8_t  touchRepeatSaved;     // ballTouchRepeatSave's copy of touchRepeat
    int32_t  restartAimX, restartAimZ;
    // 0 free kick, 1 throw-in, 2 corner, 3 penalty, 4 offside, 5 goal kick, 6 kick-off, 7 shoot-out
    uint8_t  pendingRestart;
    uint8_t  foulKind;
    uint8_t  foulRestart;
    uint8_t  controlSides;
    uint8_t  sceneStep;
    int32_t  landingX, landingZ;   // 0x7fff = none
    int32_t  landingPubX, landingPubZ;
    uint8_t  contactFrame;
    int16_t  bodyHitAngle;
    uint32_t drillMask[2];
    uint8_t  deflectTimer;
    uint8_t  deflectId;
    uint8_t  advantageShow;
    uint32_t dispatchScratch;
    float    bodyPoints[23][3];
    uint16_t kickPowerValue;
    int32_t  postKind;
    uint8_t  offsideSide;
    uint16_t offsideMask;
    uint8_t  offsidePasserId;
    uint8_t  offsidePlayerId;
    uint8_t  offsideSnapSide[2];
    int32_t  offsideWindow;
    float    offsideLineX;
    int32_t  offsideBallState;
    int32_t  offsideFrame;
    float    offsideDepth[11];
    float    offsideLineAtPass;
    uint16_t offsideBeyondMask[2];
    uint16_t offsideLevelMask[2];
    uint8_t  aimStickBest;
    uint8_t  highlightIndex;
    uint8_t  highlightPass;
    uint8_t  replaySpeed;
    uint8_t  savedPeriod;
    uint8_t  savedEndsSwapped;
    uint8_t  nearMiss;
    uint16_t setPieceActive;
    uint16_t setPieceReady;
    uint8_t  bodyHitPoint;
    uint8_t  resultForced;
    uint8_t  forcedSide0Wins;
    uint16_t restartDelay;
    uint8_t  noSecondTick;
    int32_t  pendingStop;          // 0x7fff = none
    uint8_t  foulTouchesCounted;
    uint8_t  foulOffenderId;
    uint8_t  foulVictimId;
    uint8_t  foulSceneHold;
    int8_t   refereeBias;
    AdvantageTrack advantageTrack;
    uint8_t  advantageCalledLate;
    uint8_t  advantagePlayed;
    uint8_t  foulResumePhase;
    uint8_t  drillPartnerId;
    int16_t  placedBallX, placedBallZ;
    int16_t  cursorX, cursorZ;
    uint8_t  placeWarning;
    uint32_t trainingControlData;  // data word of MatchHandlers::trainingControlFn
    uint32_t trainingInputData;    // data word of MatchHandlers::trainingInputFn
    uint8_t  goldenGoalFlag;
    uint8_t  injuryPending;
    uint8_t  injuredTeam;
    uint8_t  injuredSlot;
    uint8_t  goalMouthLatch;
    uint8_t  takerMotionSet;
    uint8_t  sideDefendingSaved[2];
    uint16_t hitPart;
    uint8_t  hitStrength;
    uint8_t  hitHard;
    uint8_t  hitAngle;
    uint8_t  setPieceFlag;
    uint8_t  setPiecePromptShown;
    uint8_t  trainingScene;
    uint8_t  actor0Active;
    uint8_t  setPieceFlagCopy;
    uint8_t  setPieceFlagCopy2;
    float    turfPrevBall[3];
    float    turfPrevActors[MOT_ACTOR_COUNT][3];
    uint8_t  setPieceTouchMark[2][11];
    uint8_t  frameMark;
    uint8_t  restartCuePending;
    uint8_t  addedTimeShown;
    int16_t  overtimeFrames;
    // The team-plan screens and the computer manager changed the eleven
    // (not the substitution notice step, which is GameSettings.lineupChanged).
    uint8_t  lineupChanged;
    // The sides with a human at a controller, written by the front end's
    // controller assignment: 1 home, 2 away, 3 both, 0 none.
    uint8_t  humanSides;
    uint32_t trainingWord;         // mtTrainingWordSet/Get (training kind 0)
    // Player actions: frames since the ball was last touched (counts up; 96
    // after a deflection), per side the two further players within 512 of
    // the ball (the nearest two excluded; 255 none), per side 1 when the last
    // chaser search found nobody or only the keeper, and the strike mark set
    // by the strikes of sub-states 128 and 144.
    int16_t  touchCount;
    uint8_t  nearBallGroup[2][2];
    uint8_t  noChaserFound[2];
    uint8_t  strikeDone;
    uint8_t  catchingKeeper;       // the goalkeeper who last took the ball into his hands
    // |a - b| of the last mirror choice of a contact motion: the distances
    // of the plain and the mirrored contact point from the ball.
    uint32_t contactDistSq;
    // The database side's choices that the match must repeat after a
    // snapshot restore: each team's remembered restart taker (position + 1,
    // 0 none) and the formation grid codes of the outfield players 0-9.
    uint8_t  restartTakerMark[2];
    uint8_t  formationDepthCode[2][10];
    uint8_t  formationWidthCode[2][10];
    // Player actions: the reach plans (row = team, column = id less the
    // side's first id) and the contact plan of the last contact-motion test
    // (the run speed needed and the heading from the contact point to the
    // ball; the contact point itself is contactPointX/Y/Z).
    ReachPlan reachPlans[2][11];
    int32_t  planSpeed;
    uint16_t planHeading;
    // The lift the last kick-speed search used (read right after it).
    int32_t  kickLift;
    // Bounces of the ball since it was last played on by a runner (the ball
    // step does not count them yet; the collecting touches do).
    uint8_t  bounceCount;
    // Frames since the current phase began (the restart recruiting waits on
    // it; the restart fast-forward holds it at 0).
    uint32_t phaseFrames;
    // The foot (mirror) chosen with planHeading by the cross motion pickers.
    uint8_t  planMirror;
    // The last penalty kick, written by the kicker at the strike: the zone
    // of the goal he aimed at (0-5) and the keeper-dive byte the shoot-out
    // scenes read (the keeper's answer clears it when he dives).
    uint8_t  penaltyAimZone;
    uint8_t  penaltyKeeperDive;
    // Player actions: per team and index in the side, the frames left of a
    // controller's press request; the team AI's press gate (a computer
    // player presses the holder at 8 or more) and its wide-press flag.
    uint8_t  pressRequestFrames[2][11];
    uint8_t  pressGate;
    uint8_t  widePress;
    TrickInputState trickInput;
    // Team orders, the strategy keys: per team the latched key bits (1, 2,
    // 4, 8 for keys A-D, 16, 32, 64 as second bits of B-D; the status
    // icons show bits 1-8) and the frames left of the offside trap (code
    // 10), written by the computer manager's key press, release and tick;
    // the level changed flags of the teams and of the eight controller
    // slots (their readers clear them); per team the controller port whose
    // level buttons steer the team, stored as port + 1 (0: none); level
    // buttons ignored while levelLocked is set.  The team level itself is
    // pressMode.
    uint8_t  orderBits[2];
    uint8_t  orderTimer[2];
    uint8_t  teamLevelChanged[2];
    uint8_t  padLevelChanged[8];
    uint8_t  teamPadPort[2];
    uint8_t  levelLocked;
    // The on-ball AI's play mode and the team AI's halve-the-chase flag.
    uint8_t  playMode;
    uint8_t  halveChase;
    // The kicks of states 5 and 6: the point where the kicked ball is meant
    // to be played (integers).  The frames the kick-flight solvers simulate
    // are the ball's own count-down (BallObject.kindCountdown).
    int32_t  passTargetX, passTargetZ;
    // The penalty kick: the kick went to the easy spot of its zone (the
    // keeper reads it), the run-up has started, the shoot-out taker's sway
    // on his walk back, the shoot-out scene's step byte, the code of the last
    // action the camera follows, and the taker's contact half-frame.
    uint8_t  penaltyReadable;
    uint8_t  penaltyStarted;
    uint8_t  shootoutStep;
    uint8_t  lastActionCode;
    int32_t  penaltySwayX, penaltySwayZ;
    uint16_t contactHalfFrame;
    // Set while both sides of a shoot-out kick at the same goal: the keeper
    // waiting for a kick then plays for side 0, attacking along 0.
    uint8_t  oneGoalShootout;
    // The training lesson's input record: its stage word and lock word.
    uint32_t lessonStage, lessonLock;
    // The foul judgement of the player actions: set while a caller asks
    // about a tackle or a knock; the angle of the judged contact in 1/256
    // turns (and that + 128); the two players, the two scene variants (0-6)
    // and the two random values below the card value of the last judged
    // foul; per side the defending restart-zone flag (the match flow keeps
    // it).
    uint8_t  judgingContact;
    uint8_t  foulAngle8[2];
    uint8_t  foulJudgeHitter, foulJudgeVictim;
    uint8_t  foulSceneVariant[2];
    uint8_t  foulCardDraw[2];
    uint8_t  foulZoneFlag[2];
    // The victim of the latest recorded contact, his action state and
    // sub-state before it and the match frame: the referee judges the contact by the state the
    // victim was in when it came, not by the knock or fall it put him in.
    uint8_t  contactVictimId;
    uint8_t  contactVictimState;
    uint16_t contactVictimSub;
    uint32_t contactVictimFrame;
    // A fall that cost the ball: frames the loss is remembered and who lost it.
    uint16_t spillTimer;
    uint8_t  spillBy;
    // 255 right after a kick's aftermath sent players after the ball.
    uint8_t  afterKickMark;
    // The player with charge of the ball: the thrower once he picks it up
    // and every restart taker once he is named; 255 none (the keepers'
    // reset before play).
    uint8_t  lastHandler;
};
static_assert(std::is_trivially_copyable_v<MatchState>);

struct GameSettings {
    uint8_t  lookOptionDefault;
    // The kits' colour groups the front end's kit choice leaves for the
    // kit records and the HUD: the home group, the away side's contrast
    // group and the third group (kept in what was padding, so the record's
    // size and the hash of a match without a front end stay as they were).
    uint8_t  kitColourGroups[3];
    uint32_t gameSpeed;            // 1 = fast
    uint8_t  frameRate;            // 60, or 50 in the 50 Hz mode
    float    speedDivisor;         // 256.0 / 213.0
    float    ballDragDivisor;      // 4551266.0 / 2654905.25
    float    ballLiftDivisor;      // 1400000.0 / 1100000.0
    float    rollDivisorBase;      // 160.0 / 120.0
    uint32_t matchOption;
    uint32_t matchType;            // 5 training, 7 shoot-out only, 10 replay, 1/2/4/13 competitions
    uint32_t trainingKind;
    uint32_t trainingVariant;
    uint32_t trainingSituation;
    uint32_t trainingSituationByte;
    uint32_t trainingDrill;
    uint32_t trainingSetting0;
    uint32_t trainingSetting1;
    uint32_t trainingSetting2;
    uint16_t trainingTime;
    uint32_t trainingSetting4;
    uint32_t trainingFixedTaker;
    uint8_t  restartPrompt;
    uint8_t  paused;
    uint32_t matchEnded;
    uint32_t periodLengthFrames;
    float    gameTimeFactor;
    uint8_t  periodStartMinute;
    uint32_t matchFrame;
    uint32_t framePhase4;
    uint8_t  endsSwapped;
    uint8_t  currentPeriod;
    uint8_t  lineupChanged;        // step of the substitution notice (1-5, 0 idle)
    uint8_t  matchHold;
    uint8_t  snapshotRing;
    uint8_t  tickRan;
    uint8_t  frameRateMode;        // 0 = 60 Hz, 1 = 50 Hz (the match flow's copy)
    uint8_t  fastForward;          // 1 while the restart fast-forward runs match updates
    uint8_t  sideController[2];    // a side's fixed controller port, 255 = by the pad slots
    uint8_t  presentationSetting;  // the match flow's highlight presentation setting (4 = none)
    // The match flow's bytes.  kitChoice: per side, bit 1 the variant of the
    // first kit kind, bit 0 of the second.  playRunning: 1 while the ball is
    // in play (the pause is taken only then).  pauseOpener: the port that
    // opened the pause menus (0 or 255 none).  breakRequest: 1 asks the break
    // task for its menu.  leaveToFrontEnd: the quit-to-front-end command's
    // request, cleared when the match leaves.  highlightShowActive: set by
    // the highlight show and the replay demo.  savedFrameInterval with
    // frameIntervalSaved: the frame-interval request the scene start saved
    // for the teardown to put back.
    uint8_t  kitChoice[2];
    uint8_t  playRunning;
    uint8_t  pauseOpener;
    int32_t  breakRequest;
    uint8_t  leaveToFrontEnd;
    uint8_t  highlightShowActive;
    // matchEndRequest: 1 asks the match flow's play state to end the match
    // (the quit, the break's continue after the last period); the period's
    // own end is matchEnded, which the break task carries on.
    uint8_t  matchEndRequest;
    int32_t  savedFrameInterval;
    int32_t  frameIntervalSaved;
    // The HUD option bytes: three bytes the HUD reads at its set-up, the
    // officials' look byte, and the HUD option bits (bits 0-7 in the first
    // byte, bit 8 as bit 0 of the second).
    uint8_t  hudSetupBytes[3];
    uint8_t  officialLookByte;
    uint8_t  hudOptionBits[2];
    // The kits' contrast variant 0-7 the match start reads, and the display
    // flag (1 when the fixture's look condition is 1).
    uint8_t  kitContrastVariant;
    uint8_t  kitDisplayFlag;
};
static_assert(sizeof(GameSettings) == 148);
static_assert(std::is_trivially_copyable_v<GameSettings>);

// MatchSetup, the fixture, is in prg/data/fixture.h (included above).

// Function slots of the match.  Filled by the match phases subsystem at every
// match set-up (phase and top-state slots), by the training mode (its two
// hooks and its own play's entries) and by the match flow (the restart hook).
typedef void (*MtPhaseFn)();
typedef void (*MtTopStateFn)(PlayerObject *player);
typedef int32_t (*MtTrainingFn)(uint32_t data, PlayerObject *player);
typedef int32_t (*MtRestartHookFn)();
typedef int32_t (*MtKickContactFn)(const PlayerObject *player);
typedef int32_t (*MtEnterFn)();

struct MatchHandlers {
    MtPhaseFn       phaseSlots[MT_PHASE_SLOTS];     // phases 18,6,19,16,20,10,21,7,17,22,23,15,25,26
    MtTopStateFn    topStateSlots[MT_TOP_SLOTS];    // states 73,74,46,50,72,51,70,71,81,225
    MtTrainingFn    trainingControlFn;
    MtTrainingFn    trainingInputFn;
    MtRestartHookFn restartHook;
    // The foul scene's set-up (once, when the scene starts) and its end (the
    // referee's card and props hidden), from the match phases subsystem;
    // null without it.
    MtPhaseFn       foulSceneStart;
    MtPhaseFn       foulSceneEnd;
    // The foul replay's end hands the player carried off on the stretcher
    // to his wait beside the pitch, as the stretcher scene's end does when
    // no replay follows it; null without the match phases subsystem.
    MtPhaseFn       foulReplayFollowUp;
    // Play going back to the restart an advantage stored gets the fouled
    // player up when he still lies there (that restart places nobody);
    // null without the match phases subsystem.
    MtPhaseFn       foulResumeFollowUp;
    // The match phases' test that a scripted kick (shoot-out, goal kick,
    // the goal phase's kick) has reached its contact frame; null without
    // them.
    MtKickContactFn kickContactReached;
    // The challenge training's ball placement (phase 13), its entry from a
    // corner (1 when the placement starts), the drill's bench and taker
    // set-up, and the lesson input filter; null without the training.
    MtPhaseFn       trainingPlacePhase;
    MtEnterFn       trainingPlaceEnter;
    MtPhaseFn       trainingBench;
    MtTopStateFn    trainingTakerHook;
    MtTopStateFn    trainingLessonFilter;
    // The period highlights show (phase 14), from the camera subsystem;
    // null without it.
    MtPhaseFn       highlightShowPhase;
};

extern ScenePhaseStep mtPhaseState;
extern MatchState     matchState;
extern GameSettings   gameSettings;
extern MatchHandlers  matchHandlers;

// Slot index of a phase in MatchHandlers::phaseSlots, -1 for a direct phase.
int  mtPhaseSlotIndex(int phase);
// Slot index of an action state in MatchHandlers::topStateSlots, -1 when none.
int  mtTopStateSlotIndex(int state);
// Installs a phase or top-state handler by its code (the match phases
// subsystem's install step uses these); a code without a slot is ignored.
void mtPhaseSlotSet(int phase, MtPhaseFn fn);
void mtTopStateSlotSet(int state, MtTopStateFn fn);
