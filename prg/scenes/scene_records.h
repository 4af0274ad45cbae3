// The records of the scripted scenes: the per-actor work records, the goal
// celebration's state, clock and path records, and the scene bookkeeping of
// the phases (skip mask, the goal scene's step frames).  All plain data in one
// block that the state hash and the match snapshot copy whole.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/motion/actor.h"
#include "prg/scenes/scene_kinds.h"

enum : uint8_t {
    PHS_PATH_POINTS = 8,
    PHS_EXTRA_ACTORS = 8,
};

// The work record of one scene actor.  The scripts own every field; the
// shared helpers use actionCode/actionTag, the steering pathHeading and
// frameLimit, the celebration frame the fields after them.
struct SceneActorWork {
    uint16_t actionCode;      // running scene action, 0 = none
    uint8_t  actionTag;       // code of the action last started
    uint16_t pathHeading;     // bearing toward the celebration path point
    uint16_t lastMoveDir;     // the move heading after the last celebration handler
    int32_t  frameLimit;      // the actor's own hold limit of the generic steering
    // Refreshed every celebration frame.
    uint8_t  zoneCode;
    uint8_t  queueSlot;
    uint8_t  steerKind;
    uint8_t  slotFit[8];
    uint8_t  inScene;         // locked into a joint pose
    uint8_t  joinReady;       // ready to be taken into a pose
    uint8_t  sceneByte;       // the shoot-out's turn byte (2 a turn action runs)
    uint16_t scorerBearingOff;
    uint32_t distToScorer;
    int32_t  etaFrames;
    uint16_t celebMotion;     // the scorer's run-off motion, the follow-on kept at a hand-over, or a late joiner's group pose
    uint16_t closingVariant;  // the shoot-out's closing line: 0-2 the heroes' trio, 3-4 the others
    // The go-to behaviour (cleared whole, goFlags to goWork, by the behaviour set).
    uint32_t goFlags;
    uint16_t goMoveMotion;
    uint16_t goActionMotion;
    uint16_t goStopMotion;
    uint8_t  goMoveKind;
    uint8_t  goPendingKind;
    uint8_t  goRepeat;
    uint8_t  goPhase;
    uint8_t  goStep;
    uint8_t  goMirror;
    uint8_t  goWork[16];      // the go-to behaviour's own words
    // The foul scene: the motion a bystander switches to on his cue.
    uint16_t cueMotion;
};
static_assert(std::is_trivially_copyable_v<SceneActorWork>);

struct CelebState {
    uint8_t  mainActor;
    uint8_t  kind;            // 0-83, PHS_CELEB_KIND_NONE none
    uint8_t  group;
    uint8_t  camHint;
    uint32_t styleIndex;      // 129 = no style set needed
    uint16_t anchorHeading;
    uint8_t  nextKind;
    uint8_t  pad0;
    float    anchorX, anchorZ;
    float    spotX, spotZ;
    uint32_t propSet;         // 0-2, 3 none
    int32_t  holdFrames;
    // The second anchor of a joint pose and the scorer's arrival estimate.
    float    anchor2X, anchor2Z;
    uint16_t anchor2Heading;
    uint16_t pad1;
    int32_t  scorerEta;
    int32_t  styleLoadWait;   // frames until a delayed style set load is made (0 none)
};

struct CelebClock {
    uint32_t flags;           // bit 0 profile panel shown, bit 2 a player went for the ball
    uint32_t frame;           // frames since the goal scene began
    uint16_t profileCountdown;
    uint8_t  arcMask;
    uint8_t  pad0;
};

struct CelebPath {
    uint32_t count;
    float    pathX[PHS_PATH_POINTS], pathY[PHS_PATH_POINTS], pathZ[PHS_PATH_POINTS];
    float    slotOffsetX[8], slotOffsetZ[8];
    uint16_t slotAngle[8];
    uint16_t slotPhase[8];
    float    slotJoinFrame[8];
    float    slotLeadFrames[8];
    uint16_t slotTurn[8];
    int32_t  slotRange[8];
    uint8_t  usedSlots;
    uint8_t  mood;
    uint8_t  trigger;
    uint8_t  queuePos;
    uint8_t  queue[8];
    uint8_t  queueCount;
    uint8_t  mirror;          // mirror of the slot joined last
    uint8_t  turnLatch;
    uint8_t  kind72Runners;   // team-mates that already ran in kind 72
};

// The celebration's second scratch record: the pair record of the two-man
// pose (its two slots, the arc list of the team-mates queued for it and the
// mirror of the pair).
struct CelebWork2 {
    uint8_t  slotCount;
    uint8_t  arcCount;
    uint8_t  mirror;
    uint8_t  usedSlots;       // slots with an offset
    uint8_t  arc[8];          // actor ids in arc order
    float    slotOffsetX[8], slotOffsetZ[8];
    uint16_t slotAngle[8];
    uint16_t slotPhase[8];
    float    slotJoinFrame[8];
    float    slotLeadFrames[8];
    uint16_t slotTurn[8];     // bearing of each slot from the origin
    int32_t  slotRange[8];    // length of each slot's offset
};

// An extra scene actor: a model beyond the 23 match actors that plays
// generic motions and moves by its clip data.
struct PhsExtraActor {
    uint8_t  active;
    uint8_t  modelSlot;       // model object 24 + index
    uint16_t motionId;
    uint16_t moveDir;
    uint16_t heading;
    int32_t  speed;
    int32_t  speedBase;
    float    rate;
    float    posX, posY, posZ;
    float    velX, velY, velZ;
    float    frame;
};

// The phases' own scene bookkeeping.
struct PhsSceneState {
    uint32_t skipMask;        // a bit per controller port, 255 all
    int32_t  stepFrames;      // frames spent in the goal scene's current step
    uint8_t  sceneSkipped;    // 1 in the frame a scene was cut short by a button
    uint8_t  modelParam;      // the stretcher bearers' kit byte (74)
    uint8_t  hookEndCode;
    uint8_t  hookStartCode;
    uint8_t  celebPrevKind;   // the celebration kind of the previous goal (kept across goals)
    uint8_t  pad0[3];
};

// The foul, stretcher and injury scenes' own bytes (the foul record itself
// is the engine's: MtFoulScene).
struct PhsFoulWork {
    uint8_t  joined;          // bit 0 a team-mate walks in (808), bit 1 one protests (585)
    uint8_t  poseCode;        // 5 turns the fouled player of kind 4 further
    uint8_t  cardKind;        // 1 the card of a sending-off, 0 a caution
    uint8_t  reactFlags;      // bit 1: the offender takes his reaction at once
    uint8_t  foulClass;       // 1 for the class of foul the contact code records
    uint8_t  foulCleared;     // 1 when the engine cleared a recorded foul
    uint8_t  victimDown;      // the fouled player is down
    uint8_t  reactionKind;    // 0-5, the fouled player's reaction
    uint8_t  injurySide;      // mirror of the fouled player's lying motion
    uint8_t  injuryBankStep;  // 1 once the injury motions were requested
    uint8_t  stretcherLoad;   // loader state 0-6 of the stretcher scene
    uint8_t  stretcherCarry;  // 1 the fouled player leaves on the stretcher
    uint8_t  restartFollows;  // 1 the foul's restart follows the stretcher scene
    uint8_t  restartFlag;     // 3 or 4: how the fouled player reads the coming restart
    uint8_t  propLoaded;      // the stretcher prop is in its slot
    uint8_t  pad0[3];
    uint16_t refElements;     // the referee's shown switchable elements (bit = element)
    int32_t  foulMark;        // the recorded foul's marker, 32767 none
};

// The stoppage scenes' own bytes: the offside scene, the close-up of a
// watching player, the corner-taker scene and the dead-ball appeals.
struct PhsStopWork {
    uint16_t offsideFrames;   // frames of the offside reaction shot
    uint8_t  closeUpFrames;   // frames some watcher could have had the close-up
    uint8_t  cornerBankStep;  // 0-3, the corner-taker scene's motion loading
    uint8_t  appealTarget;    // the ball's last toucher an appeal points at
    uint8_t  actor0SecondDrawOff;  // 1 while actor 0's second draw part is off (the assistant)
};

// The period-end scene (top state 46): the teams' moods and what the loaded
// style set allows, the team centroids and the scene's length.
// A group scene of the period end: up to three players who walk up to each
// other and play matching motions around a leader.  Free when the three id
// bytes are equal (all have left it).
struct PhsGroupSlot {
    uint8_t state;            // 0 gathering, 1 ready, 2 the leader acts, 3 the third has joined or given up
    uint8_t leader, member1, member2;
    float   markX[2], markZ[2];  // the members' places, from the leader's root path
    uint8_t scene;            // 0-18
    uint8_t mirror;           // 1 the group runs mirrored
    uint8_t pad[2];
};

struct PhsPeriodWork {
    uint8_t  mood[2];         // 0-11 per team
    uint8_t  aux[2];          // where a player of the team walks: 4 or 5
    uint8_t  cameraTeam;
    uint8_t  styleFlag;       // 1 with the style set that moves scene 18's motions
    uint8_t  styleSet;        // the loaded set, 0 none
    uint8_t  pad0;
    uint32_t groupBits;       // allowed group scenes 0-18
    uint32_t specialBits;     // enabled special codes 248-255, bit = code - 248
    float    centroid[2][2];  // per team: x, z
    int32_t  duration;        // the scene's frames
    uint32_t coordFrames;     // the group coordinator's frame count
    PhsGroupSlot slots[4];    // group slots 1-4
    uint32_t featuredMask;    // actors the camera has featured (a bit per id)
    // The camera feature: the request the scene leaves for the match camera
    // and the feature the camera shows.
    uint8_t  featurePriority; // the pending request's priority, 0 none
    uint8_t  featureState;    // 2 a final request, 3 a final one kept on the shown players
    uint8_t  shownPriority;   // the priority of the feature on screen, 0 none
    uint8_t  featuredCode;    // the behaviour code of the player last featured
    uint8_t  focus[2];        // the actors the camera shows (preset slots 0, 1), 0 none
    uint8_t  pad1[2];
    int32_t  featureEnd;      // the phase step frame at which the feature ends
};

// Everything above, as the one block the hash and the snapshot hold.
struct PhsRecords {
    SceneActorWork work[MOT_ACTOR_COUNT];
    CelebState     celebState;
    CelebClock     celebClock;
    CelebPath      celebPath;
    CelebWork2     celebWork2;
    PhsExtraActor  extra[PHS_EXTRA_ACTORS];
    PhsSceneState  scene;
    PhsFoulWork    foul;
    PhsStopWork    stop;
    PhsPeriodWork  period;
};
static_assert(std::is_trivially_copyable_v<PhsRecords>);

extern PhsRecords phsRecords;
