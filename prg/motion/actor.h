// The match actors: PlayerObject (23 of them) and their MotionInstances.
//
// Both records are plain, trivially copyable data: the match snapshot and the
// replay ring copy them whole with memcpy.  They hold no address: the motion
// instance is named by an index (MotionRef), the model object by a slot
// number, and the playing clip's MotionRecord is copied into the instance
// when the clip starts, so a copy stays valid anywhere and freeing a bank
// never leaves an instance pointing into freed data.
//
// Actor ids: 0 is the non-player actor (the referee of the scenes), 1-11
// side 0 and 12-22 side 1; 1 and 12 are the goalkeepers.
//
// Layout of PlayerObject: the fields every subsystem shares come first,
// then one block per subsystem that holds the fields only it uses.  A field
// with several names across the game uses one name here (the name of the
// subsystem that defines it); the state-scratch rows are unions whose
// members are the views of one storage word.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/motion/motion_record.h"

// The count of match actors, the one every layer uses, and where the two
// sides' id ranges end and start.
enum : uint8_t {
    MOT_ACTOR_COUNT    = 23,   // match actors 0-22
    MOT_SIDE0_FIRST    = 1,    // side 0: ids 1-11
    MOT_SIDE0_LAST     = 11,
    MOT_SIDE1_FIRST    = 12,   // side 1: ids 12-22
    MOT_INSTANCE_COUNT = 40,   // 23 actors, then extra scene actors 23-39
    MOT_NO_MODEL       = 255,
    MOT_NO_PAD         = 8,
    MOT_NO_ID          = 255,
    MOT_SIDE_PLAYERS   = 11,   // players a side, the keeper first
};

// Each side's first id is its goalkeeper.
inline bool motIsKeeperId(int32_t id) { return id == MOT_SIDE0_FIRST || id == MOT_SIDE1_FIRST; }

// ---------------------------------------------------------------------------
// MotionInstance: one clip being played, with its cross-fade and head look.

struct MotionInstance {
    uint8_t  modelSlot;     // ModelObject the instance drives (model layer), MOT_NO_MODEL none
    uint8_t  live;          // non-zero while the actor is set up and plays (contacts, AI, previews skip others)
    uint8_t  shown;         // display byte kept per replay frame
    uint8_t  mirror;        // 1 = the clip plays mirrored (left foot; turns and steps go the other way)
    uint16_t motionId;      // id of the playing clip
    int16_t  frameNo;       // game frames played; MOT_FRAME_ENDED once a non-looping clip ended
    float    rate;          // clip frames added to time per game frame
    float    time;          // playback position in clip frames
    MotionRecord record;    // the playing clip's record (copied by motStart)

    // Cross-fade: the pose fades from fadeMotionId held at fadeTime (with its
    // own facing and mirror) into the playing clip while fadeWeight grows to 1.
    uint16_t fadeMotionId;
    uint16_t fadeFacing;
    float    fadeTime;
    float    fadeWeight;    // weight 0-1 of the new clip
    float    fadeStep;      // weight added per game frame (1 / fade length)
    uint8_t  fading;        // 1 while a cross-fade runs; motStepForward clears it at the end
    uint8_t  fadeMirror;
    uint8_t  fadeRunsClip;  // 1: the new clip's time runs during the fade; 0: it holds
    uint8_t  changeMark;    // set to 1 by motStart when the id changes (scenes set and clear it too)

    uint8_t  actionMark;    // set every frame by the ball-playing states and the dribble handlers
    uint8_t  touchMark;     // cleared when a dribble touch (627, 67, 68, 69, 864) starts
    uint8_t  nearby;        // nearby flag of the throw-in (motSetNearbyFlag)
    uint8_t  justStarted;   // 1 from motStart until the first step: motIsFinished ignores the wrap test

    // Head look-at (driven by the match's look setters).
    uint8_t  lookMode;      // 1 plain, 2 at lookActor, 6 at a point, 3/7 special
    uint8_t  lookActor;
    uint8_t  lookWeight;    // 0-80
    uint8_t  lookAux1;
    uint8_t  lookAux2;
    uint8_t  lookKind;
    uint8_t  lookPendingKind;
    uint8_t  lookCountdown; // look countdown, request byte and target of the motion-flag setters
    uint8_t  lookRequest;
    uint8_t  lookTarget;
    int16_t  lookPointX;
    int16_t  lookPointZ;
    uint8_t  wrapped;       // 1 on the step on which a looping clip wrapped (or stepped back over 0)
    uint8_t  spare0;
    float    prevTime;      // time before the last step: motIsAtFrame tests the span it covered
    float    lookYaw;       // radians, eased
    float    lookPitch;
    float    eyeAngle;
    float    eyeValue;      // -1..1
};
static_assert(std::is_trivially_copyable_v<MotionInstance>);
static_assert(std::is_standard_layout_v<MotionInstance>);
static_assert(sizeof(MotionInstance) == 92);

extern MotionInstance motInstances[MOT_INSTANCE_COUNT];

// A reference to a motion instance by index: copies with its record and
// still names the right instance after a snapshot restore.
struct MotionRef {
    uint8_t index;

    MotionInstance *get() const { return &motInstances[index < MOT_INSTANCE_COUNT ? index : 0]; }
    MotionInstance *operator->() const { return get(); }
    MotionInstance &operator*() const { return *get(); }
};
static_assert(sizeof(MotionRef) == 1);

// ---------------------------------------------------------------------------
// Per-subsystem blocks of PlayerObject.

// Match engine core: restarts, set pieces, the wall, perception extras.
struct PlayerMatchBlock {
    uint8_t  lastReceiverId;   // last valid pass receiver (1-22)
    uint8_t  wallReaction;     // wall member's reaction: 0/1 jump, 2 hold, 3 charge out
    uint8_t  kickoffFlag;      // 1 for every actor when play resumes from a kick-off
    uint8_t  freeSpace;        // open-space count
    uint8_t  quickResume;      // cancels the wait after the settle turn
    uint8_t  restartPlaced;    // 0 walking to the restart position, 1 settled, 2 placed, to settle
    uint8_t  setPieceStyle;    // the set-piece taker's style (2-4 lofted or curled kicks the wall jumps at)
    uint8_t  waitHalfRate;     // 1: waitFrames falls every second frame (a waiting idle at half rate)
    int32_t  setPieceKind;     // set-piece kick kind (0 none, 1 pass, 2 lofted, 3 lofted in state 47, 4 shot);
                               // wall member: 1 once his reaction is decided
    int32_t  kickAim;          // Angle16 of the set-piece kick aim
    int32_t  aimPointX;        // aimed point (PitchUnits)
    int32_t  aimPointZ;
    uint16_t shotAim;          // Angle16 from the player to the aimed point
    uint8_t  receiverId;       // the set-piece kick's chosen receiver, 255 none
    uint8_t  kickVariant;      // set-piece kick variant
    int32_t  kickCurve;        // the computer shot's aimed z (the referee: his stored spot's x)
    uint8_t  kickPower;        // set-piece kick power
    uint8_t  goalKickStyle;    // goal-kick keeper: 0 ball on the ground, 1 and 2 put down from the hands
    uint8_t  markFlags;        // condition marks 1 and 2 shown on his model (bits 0, 1)
    uint8_t  markFlags3;       // condition mark 3 shown
    uint8_t  strengthValue;    // 0-99: ability for his position, set at every line-up change
    uint8_t  reserved[3];
};

// Player actions and action states.
struct PlayerActionBlock {
    uint16_t prevAimDir;       // previous aim, kept by the action states
    uint16_t turnHeading;      // heading to run on when the turn or pivot ends
    uint16_t steerDir;         // direction the last locomotion step steered toward
    uint8_t  reachMark;        // 0x80 = claimed as the side's nearest (255 forces a new reach plan)
    uint8_t  power;            // power gauge 0-16
    uint8_t  slowTurnFlag;     // while non-zero the strafe step turns at most 768 per frame
    uint8_t  contactFrameEnd;  // motion frame at which the contact window of strike sub-state 144 opens
    uint8_t  aiHoldFlag;       // while non-zero a sharp change of direction does not stop the run
    uint8_t  aiAssign;         // AI assignment kind (17 = taken over by the chase code)
    uint8_t  aiAssignBy;       // the player id that goes with it
    uint8_t  spareByte;        // unused (kept so the block's layout does not shift)
    float    lastTargetX;      // copy of the target at the start of every frame of the run state
    float    lastTargetZ;

    // State scratch, 16-bit.
    union { uint16_t dribbleDir; uint16_t yieldAngle; uint16_t dashHoldCount; uint16_t scratchAngleA; };
    union { uint16_t wantDir; uint16_t lookAngle; uint16_t passAim; uint16_t dribbleDirAlt; uint16_t scratchAngleB; };
    union { uint16_t turnFacing; uint16_t duelPartner; };

    // State scratch, bytes.
    union { uint8_t contactBy; uint8_t passReceiver; uint8_t yieldTo; uint8_t chaseEntry; uint8_t scratchByteA; };
    // A whole word: a client's action word lands here on the host with its
    // bit 9, and every view writes all of it so no high bits go stale.
    union { int32_t kickKind; int32_t yieldMode; int32_t scratchByteB; };
    union { uint8_t shotStyle; uint8_t keeperMark; uint8_t scratchByteC; };
    union { uint8_t kickFlags; uint8_t stateCount; uint8_t slideTimer; uint8_t juggleCount; uint8_t scratchByteD; };
    union {
        uint8_t shotMemoryFrames; uint8_t trickSide; uint8_t pressTarget;
        uint8_t shotBallTurn; uint8_t targetHoldFrames; uint8_t touchPresses; uint8_t scratchByteE;
    };
    // receiveEnd: state 11, how the receiver's run to the ball ended (0-3),
    // read by his first touch; the action check reads the same byte as
    // touchStarted, so the marks state 11 writes steer its drop-out tests.
    union {
        uint8_t touchStarted; uint8_t trickFrames; uint8_t slideReachFrame; uint8_t turnRequest;
        uint8_t dashBoost; uint8_t receiveEnd; uint8_t scratchByteF;
    };

    // State scratch, seven 32-bit words; the first view of each is the
    // body-contact record written by the contact recorder in any state.
    union {
        int32_t contactFresh;  // 0x7fffffff while a recorded contact is unread
        int32_t runSpeedGoal; int32_t yieldFromState; float keeperStartX;
        int32_t ftStartFacing; int32_t freeKickMode; int32_t keptSpeed; int32_t word1;
    };
    union {
        int32_t contactMotion; int32_t chaseFlag; float yieldPointX; float keeperStartZ;
        int32_t ftKickDir; int32_t shotTargetZ; int32_t slideSteer; int32_t word2;
    };
    union {
        float contactX1; int32_t chainStage; float yieldPointZ; int32_t ftStartSpeed;
        int32_t scratchB; int32_t word3;
    };
    union {
        float contactZ1; float passTargetX; int32_t trickRequest; int32_t ftClearBehind;
        int32_t dribbleFlag; int32_t lowContactFoot; int32_t slideBallLive; int32_t looseBallChase; int32_t word4;
    };
    union {
        float contactX2; int32_t touchPush; int32_t targetAngle; float passTargetZ;
        int32_t ftKickTuning; int32_t shotFlag; int32_t kickBonus; int32_t word5;
    };
    union {
        float contactZ2; int32_t passDefaultDir; int32_t slideByButton; int32_t shotStartSpeed;
        int32_t word6;
    };
    union {
        int32_t contactState; int32_t touchFrame; int32_t flickLevel; int32_t sprintHoldFrames;
        int32_t shotTurn; int32_t slideOwnerId; int32_t keeperWatchDir; int32_t dashTapArmed; int32_t word7;
    };
    // Pace code of the chosen shot motion (168 to 303), read at its contact
    // frame.  Kept out of the shared words: the body-contact record writes
    // a position into word 3 in any state, so a shooter knocked between the
    // motion choice and the contact would strike with a float's bits as his
    // pace (an overflow in the aim spread).
    int16_t  shotPace;
    int16_t  holdPointX;       // where a player running to a point stops to wait for the ball
    int16_t  holdPointZ;
    uint8_t  challengeTarget;  // the opponent a shielding ball holder leans against
    uint8_t  reserved[5];
};

// Goalkeeper and scene actors.
struct PlayerKeeperBlock {
    uint16_t diveMotion;
    uint8_t  diveSide;
    uint8_t  stanceMode;
    uint8_t  mayUseHands;
    uint8_t  openForPass;
    uint8_t  holdStill;
    uint8_t  joinTrait;
    uint16_t faceAngle;
    uint16_t auxHeading;       // second heading read by the referee's watching point
    uint16_t lastMoveDir;
    uint16_t prevMoveDir;
    uint16_t preferredFacing;
    uint16_t sideStepHeading;
    uint16_t targetHeading;
    uint8_t  boardsWait;
    uint8_t  groupSlot;
    uint8_t  spareHold;        // free (the held-frames count is 32-bit, below)
    uint8_t  lastCode;
    uint8_t  pauseFrames;
    uint8_t  pauseSeconds;
    uint8_t  saveChance;
    uint8_t  sceneLoopCount;
    uint8_t  spotStage;
    uint8_t  spareCount;       // free (the per-state word is 16-bit, below)
    uint8_t  stateCountdown;
    uint8_t  stateStep;
    uint8_t  throwTarget;
    uint8_t  walkChoices;
    float    meetX, meetY, meetZ;
    float    standX, standZ;
    int32_t  reachSpeed;
    int32_t  speedTerm;
    int32_t  sceneOrigin;
    int32_t  sceneWord;
    int32_t  stateWork;
    uint8_t  reactFrames;      // reaction delay / called-off wait, lowered each frame
    uint8_t  spareContact;     // free: the keeper's body contact is the player's bumped byte
    uint8_t  spareCpuPlan;     // free: the keeper's countdown is the on-ball plan word aiWork[0]
    uint8_t  approachMode;     // cleared when the keeper rushes or dives high
    int32_t  holdFrames;       // frames the keeper has held the ball (up to 6 s and more)
    uint16_t stateCount;       // per-state word: shot on goal; frames left to carry in state 149
    uint8_t  reserved[6];
};

// Team AI and computer players.
struct PlayerAiBlock {
    uint16_t spareDir[3];      // free: the AI reads the dribbling state's direction words (aiDribbleDirA-C)
    uint16_t feintCode;
    uint8_t  spareTarget[2];   // free: the kick target and mode are scratch bytes A and B of the action block
    uint8_t  stateBalance, touchFlag;
    float    homeX, homeZ;
    float    watchPointX, watchPointZ;
    float    aiOffsetX, aiOffsetZ;
    uint8_t  watchRunMode, watchRunId, arcRunStage, positionSense;
    uint8_t  spare1, markAssignKind, markMode;
    uint8_t  tacticMarkId;     // the opponent the strategy slot names for him to man-mark (0 none)
    uint8_t  markedById, aiTurnCounter, aiWaitCount, aiWaitCount2;
    uint8_t  passGrade, gridCol, gridRow, restartStickHold;
    uint8_t  callAnsweredLevel, callAnsweredId, callCooldown, callRefusedLevel;
    uint8_t  callRefusedId, callRetry;
    int16_t  markDistance;     // the marker's smoothed distance from his man
    int32_t  stateReachHeight;
    int32_t  actionParam;
    int32_t  stateAimZ;
    uint8_t  reserved[16];
};

// Replays: the five neighbour slots and the update mode.
struct PlayerReplayBlock {
    struct Neighbour {
        uint16_t motionId;
        uint8_t  mirror;
        uint8_t  spare;
        uint16_t heading;
        uint16_t spare2;
        float    time;
    } neighbours[5];
    uint8_t  updateMode;       // 2 during playback
    uint8_t  tacticByte;       // cleared at match set-up
    uint8_t  tacticByteNext;   // set to 1 at match set-up
    uint8_t  spare0;
    uint8_t  reserved[8];
};

// Training drills.
struct PlayerTrainingBlock {
    uint8_t  inputGate[2];     // flag bytes read by the drill input gate
    uint8_t  passKind;         // 1-4
    uint8_t  shotKind;
    uint8_t  actionFlags;      // bit 0
    uint8_t  touchFlags;       // bit 0
    uint8_t  actionTarget, actionTarget2;
    int32_t  stateWord;        // 2 = far free-kick camera
    int32_t  planDecision;
    int32_t  aimAngle;         // Angle16 in a 32-bit word
    uint8_t  reserved[8];
};

// ---------------------------------------------------------------------------
// PlayerObject.

struct PlayerObject {
    // Identity.
    uint8_t  id;               // actor id 0-22
    uint8_t  actorIndex;       // kept beside the id by the replay ring
    MotionRef motion;          // the actor's MotionInstance
    uint8_t  modelSlot;        // the actor's ModelObject (model layer)
    uint16_t motionNote;       // motion id noted by the keeper states (tested for 185 and 599)
    uint16_t dbPlayerId;       // database player id
    uint8_t  outfield;         // formation position code, 0 = goalkeeper
    uint8_t  squadSlot;        // slot 0-31 of his MatchPlayerRecord
    uint8_t  team;             // team 0/1 of his MatchPlayerRecord
    uint8_t  side;             // side 0/1, swaps at half time

    // Action state.
    uint8_t  actState;
    uint8_t  cpuCapable;       // 0 a controller drives him, non-zero the computer
    uint16_t actSub;
    uint16_t actPending;       // 255 = none
    uint8_t  bumped;           // set to 3 by motSeparatePlayers; 255 keeps a scripted actor out of it
    uint8_t  padSlot;          // controller port 0-7, MOT_NO_PAD none

    // Movement.
    int32_t  speed;            // along heading, PitchUnits per frame x the speed divisor
    int32_t  motionSpeed;      // speed the current motion drives this frame
    uint16_t facing;           // body facing (Angle16)
    uint16_t heading;          // movement direction
    uint16_t aimDir;           // reference direction of play: 0 for side 0, 0x8000 for side 1
    uint16_t targetFacing;
    uint16_t motionDir;        // the direction the current motion itself faces (33, 34, 588, 589)
    uint16_t wantedDir;        // written by the locomotion step
    uint16_t turnStep;         // facing change per frame of the current turn
    uint16_t runGait;          // locomotion mode of the run / of a state's movement rules
    uint16_t moveStep;         // step code of the cycle movers (128 = walking cycle)
    uint16_t viewAngle;        // view angle of the pass-receiver tests

    // The ten countdowns, each lowered by one after every handler (not below 0).
    union {
        uint8_t countdowns[10];
        struct {
            union { uint8_t waitFrames; uint8_t afterMoveMark; };
            union { uint8_t runGaitFrames; uint8_t modeTimer; };
            uint8_t kickFollowFrames;
            union { uint8_t stepHoldFrames; uint8_t kickStateByte; };
            uint8_t turningFrames, steerHoldFrames;
            union { uint8_t holdCount; uint8_t dribbleExitTimer; };
            uint8_t stayFrames, inputReplayFrames;
            union { uint8_t trickWindow; uint8_t motionBusy; };
        };
    };

    // Abilities and speeds.
    uint8_t  tiredness;        // 0-255: every speed limit drops by 12 per point
    uint8_t  accelRate;
    int32_t  runSpeed;         // standard running speed
    int32_t  topSpeed;         // top running speed
    uint8_t  getUpSkill;       // 0-100
    uint8_t  tackleRating;     // 0-100
    uint8_t  bodyStrength;     // 0-100
    uint8_t  ballTouchState;   // 3 after a body contact or knock, 0 after playing the ball
    uint16_t kickBoost;        // 24576 + 80 x ability
    uint16_t abilityValue5;    // 16681 - 3 x ability

    // Input.
    uint32_t inputHeld;
    uint32_t inputPressed;
    uint32_t inputKept;
    uint16_t stickAngle;       // movement stick, view-turned
    uint16_t stick2Angle;      // second stick
    uint8_t  stickLevel;       // deflections 0-8
    uint8_t  stick2Level;
    uint8_t  ballRequestLevel; // 0-3 from ballRequestCount
    uint8_t  ballRequestTimer; // request window, 160 frames
    uint32_t ballRequestCount;

    // Place.
    float    posX, posY, posZ; // PitchUnits, y negative above the ground
    float    velX, velY, velZ; // per frame
    float    targetX, targetZ; // AI movement target

    // Perception cache.
    uint16_t ballAngle;
    uint16_t ownGoalAngle;
    uint16_t attackGoalAngle;
    uint16_t spare0;
    uint32_t ballDistSq;
    uint32_t ownGoalDistSq;
    uint32_t attackGoalDistSq;
    int32_t  ballDist;
    uint16_t playerAngle[MOT_ACTOR_COUNT];
    uint32_t playerDistSq[MOT_ACTOR_COUNT];
    uint8_t  nearList[2][MOT_SIDE_PLAYERS];  // per side, nearest first, 255 ends a list

    // AI and tactics.
    uint8_t  aiPartnerId;      // the opponent he marks (0 none); cleared when a pad or code 9 takes him
    uint8_t  positionCode;
    uint8_t  spare2;           // was a second copy of the strategy slot's mark target (ai.tacticMarkId)
    uint8_t  tacticRole;
    uint8_t  aiBehaviour;      // 0-55
    uint8_t  aiStep;
    uint8_t  tacticSettings[9];
    uint8_t  tacticPosition;
    uint8_t  aiRunMode;        // 0-6
    uint8_t  defencePhaseCount;
    uint8_t  attackPhaseCount;
    uint8_t  spare1;
    int32_t  aiWork[6];        // work words of an off-ball behaviour, plan or set-piece role

    PlayerMatchBlock    match;
    PlayerActionBlock   act;
    PlayerKeeperBlock   keeper;
    PlayerAiBlock       ai;
    PlayerReplayBlock   replay;
    PlayerTrainingBlock training;
};
static_assert(std::is_trivially_copyable_v<PlayerObject>);
static_assert(std::is_standard_layout_v<PlayerObject>);
static_assert(sizeof(PlayerObject) == 764);  // snapshots and replays copy it whole

extern PlayerObject motPlayers[MOT_ACTOR_COUNT];

// Links every actor to its motion instance (index = actor id), sets the ids
// and sides and puts everyone in the resting motion.  The CPU half of the
// start-up step that creates the 23 match actors.
void motActorsCreate();
