// Network match synchronisation: the host simulates and sends its states on
// a fixed frame schedule, the client extrapolates between them, runs the
// set-piece scenes from the seeds the restart messages carry, and feeds its
// own controller back.
//
// The match side builds each message as a list of 32-bit fields in a fixed
// order (floats by their bits); the network layer (svc_net.h) owns the byte
// layouts, the sending and the staleness checks, and hands arriving messages
// to the appliers here.
//
// Every record here lives in netMatch, which the match snapshot holds: sender
// and handler choices are stored as codes, never as function pointers.
#pragma once

#include <cstdint>

#include "prg/motion/actor.h"

enum : int32_t {
    NET_SLOTS         = 16,
    NET_MSG_FIELDS    = 400,   // the shared message buffer, in fields
    NET_JOB_QUEUE     = 4,     // jobs waiting behind a pending one
    NET_BALL_FIELDS   = 17,
    NET_ACTOR_FIELDS  = 10 * MOT_ACTOR_COUNT,
    NET_PEER_ALL      = 0xFFFF,
    NET_PEER_HOST     = 999,
    NET_FLAG_COMPRESS = 8,
};

// A client that waits to be marked ready (at the kick-off and at every
// restart) says so again every this many frames.
enum : uint32_t { NET_READY_EVERY = 15 };

// Message types built or read by the match.
enum : uint16_t {
    NET_MSG_PAD_REPORT        = 10,
    NET_MSG_FRAME_STATE       = 11,
    NET_MSG_MATCH_STATUS      = 13,
    NET_MSG_LINEUP_CLOCK      = 15,
    NET_MSG_GOAL_DEMO         = 16,
    NET_MSG_ACTOR_SYNC        = 17,   // the host's actor snapshot at a period's end
    NET_MSG_RESTART_REQUEST   = 18,   // the network match layer's restart request
    NET_MSG_BALL_SYNC         = 21,
    NET_MSG_RESTART           = 22,
    NET_MSG_FRAME_STATE_FOCUS = 23,   // also the client's aim report, to the host
    NET_MSG_FOUL_RESTART      = 24,
    NET_MSG_OFFSIDE_RESTART   = 25,
    NET_MSG_MATCH_BYTES       = 26,
    NET_MSG_PK_STATE          = 29,
    NET_MSG_STAMINA           = 30,
};

// The flags byte of the status message.
enum : uint8_t {
    NET_STATUS_PAUSE_OPEN  = 1,
    NET_STATUS_MATCH_ENDED = 2,
    NET_STATUS_HOLD        = 4,
};

// A message: its type and its fields in order.
struct NetMsg {
    uint16_t type;
    uint16_t count;
    int32_t  f[NET_MSG_FIELDS];
};

// The routines the send slots and the deferred job run.
enum NetSender : uint8_t {
    NS_NONE = 0,
    NS_FRAME_STATE,        // type 11
    NS_FRAME_STATE_FOCUS,  // type 23
    NS_LINEUP_CLOCK,       // type 15
    NS_MATCH_STATUS,       // type 13
    NS_MATCH_BYTES,        // type 26
    NS_PK_STATE,           // type 29, host
    NS_PK_STATE_SHORT,     // type 29, client
    NS_STAMINA,            // type 30
    NS_AIM_REPORT,         // the client's aim report
    NS_BALL_SYNC,          // type 21
    NS_THROW_IN_RESTART,   // type 22 kind 3
    NS_GOAL_KICK_RESTART,  // type 22 kind 9
    NS_CORNER_RESTART,     // type 22 kind 4
    NS_GOAL_DEMO,          // type 16
    NS_FOUL_RESTART,       // type 24
    NS_OFFSIDE_RESTART,    // type 25
    NS_LAYER_SYNC,         // the network layer's own synchronisation message
    NS_ACTOR_SNAPSHOT,     // the network layer's actor snapshot
    NS_COUNT,
};

// Done tests of the deferred job.
// ND_LAYER_DONE asks the network layer about its own job (mtNet.layerJobDone);
// ND_PEER_AT_PERIOD_END waits for the peer's phase to be the period's end.
enum NetDoneTest : uint8_t { ND_ONE = 0, ND_RESTART_ACKED, ND_FOUL_ACKED, ND_NEVER, ND_LAYER_DONE, ND_PEER_AT_PERIOD_END };

struct NetJobEntry {
    uint8_t  job;        // NetSender
    uint8_t  done;       // NetDoneTest
    uint8_t  built;      // 1: the job's message waits in queuedMsg and is resent as it was
    uint8_t  spare;
    uint32_t priority;
};

// The state shared with the network layer.
struct NetMatchSync {
    uint8_t  netPaused;
    uint8_t  localScene, localPhase, localStep;
    uint8_t  pendingPhase;
    uint8_t  peerScene, peerPhase, peerStep;
    uint8_t  peerFlags;             // the flags of the peer's last status message (NET_STATUS_*)
    uint8_t  phaseChanged;
    uint8_t  inputMode;
    uint16_t waitCounter;
    uint8_t  syncFlags;
    uint8_t  statesApplied;
    uint8_t  handlerPhase;          // phase whose network frame handler runs
    uint8_t  ballArrived;           // a ball block was applied this frame
    uint8_t  slots[NET_SLOTS];      // NetSender per slot
    // The deferred job and the jobs waiting behind it.
    uint8_t  job, jobDone;
    uint8_t  queueCount;
    uint8_t  eventFlag11;           // the local peer's event flag 11 (set-piece power charge)
    uint32_t jobPriority;
    int32_t  jobBuilt;
    NetJobEntry queue[NET_JOB_QUEUE];
    // The two shared 16-bit generators: state, base, draw count.
    uint16_t genState[2], genBase[2];
    int16_t  genDraws[2];
    uint32_t droppedEntries;        // out-of-range entries dropped by the appliers
};

// Host: per-actor motion tracking, filled every host frame.
struct NetActorTrack {
    float    prevX, prevY, prevZ;
    float    dx, dy, dz;
    float    prevTime;
    uint8_t  reverse;
    uint8_t  spare[3];
};

// Client: what the last frame state said of an actor.
struct NetClientActor {
    float    targetX, targetY, targetZ;
    float    moveX, moveY, moveZ;
    float    errX, errY, errZ;
    float    pull;
    float    lastTime;
    int16_t  facingErr;
    uint16_t facing;
    uint8_t  motionState;   // 0 normal, 1 backwards, 2 frozen
    uint8_t  lateCount;
    uint8_t  spare[2];
};

struct NetClientBall {
    float    targetX, targetY, targetZ;
    float    errX, errY, errZ;
    float    prevVel[3], vel[3];
    int32_t  speed, speedDiff;
    float    pull;
    uint32_t senderFrame;
    uint8_t  contactClass;  // 0 none, 1 sharp turn at speed, 2 sudden speed change
    uint8_t  stateAge;      // frames since the last applied actor block
    uint8_t  stateFresh;    // a state was applied this frame
    uint8_t  spare;
};

// The client's own player and the contact estimate.
struct NetLocal {
    uint16_t aimReport;     // the last aim steered at a set piece
    uint16_t padWord;       // the action word of the client's pad report
    uint8_t  contactActor, contactState;
    uint8_t  cueTimer, cue; // saved camera cue timer and cue
    uint32_t contactFrame;
    uint8_t  contactValid;
    uint8_t  twoMan;        // the free kick is a two-man kick
    uint8_t  spare[2];
};

struct NetMatch {
    NetMatchSync   sync;
    NetActorTrack  track[MOT_ACTOR_COUNT];
    NetClientActor actors[MOT_ACTOR_COUNT];
    NetClientBall  ball;
    NetLocal       local;
    NetMsg         buffer;  // the deferred job's message, built once
    NetMsg         queuedMsg[NET_JOB_QUEUE];   // built messages of queued jobs
};

extern NetMatch netMatch;

// ---------------------------------------------------------------------------
// Frame flow.

void    mtNetInputModeSet(uint8_t mode);
void    mtNetInputModeRequest(uint8_t mode);   // store and rebuild only when it differs
void    mtPhaseFrameHandlerSelect(uint8_t phase);
void    mtNetHostFrameStep();
void    mtNetHostFrameSend();
void    mtNetClientFrameStep();
void    mtNetClientFrameSend();                // the slot and the job after the client step
int32_t mtNetJobRequest(uint8_t job, uint8_t done, uint32_t priority);
void    mtNetJobStep();
void    mtNetPeerPhaseFlagsUpdate();
int32_t mtNetRestartAcked();
int32_t mtNetFoulAcked();
// 1 once the peer's phase is the period's end (10) or its highlights (14).
int32_t mtNetPeriodEndAcked();
void    mtNetActorTrackClear();
void    mtNetActorTrackStore();               // the host's per-frame tracking update
void    mtNetSlotRun(uint8_t sender);
void    mtNetSharedSeed(int32_t gen, uint16_t value);
uint16_t mtNetSharedDraw(int32_t gen);

// ---------------------------------------------------------------------------
// Messages.

void mtNetBallBlockBuild(int32_t *out, int32_t force);
void mtNetActorBlockBuild(int32_t *out);
// The expected field count of a message type arriving at the given role
// (1 host, 0 client); 0 for a type the match does not know.
int32_t mtNetMsgFieldCount(uint16_t type, int32_t atHost);

// ---------------------------------------------------------------------------
// Client appliers and extrapolation.  Each applier returns the number of
// entries it dropped as out of range.

int32_t mtNetApplyFrameState(const NetMsg *msg);
int32_t mtNetApplyFrameStateFocus(const NetMsg *msg);
int32_t mtNetApplyPkState(const NetMsg *msg);
int32_t mtNetApplyPkStateHost(const NetMsg *msg);
int32_t mtNetApplyBallBlock(const int32_t *block, uint32_t time);
int32_t mtNetApplyStamina(const NetMsg *msg);
int32_t mtNetActorMotionApply(int32_t actor, int32_t motionId, float time, int32_t restart);
void    mtNetActorMotionTimeSync(int32_t actor, float t);
void    mtNetSmoothingReset();
void    mtNetActorsExtrapolate();
void    mtNetBallTrack();
void    mtNetExtrapolationHead();

// ---------------------------------------------------------------------------
// The client's player and the contact estimate.

void     mtNetLocalPadRead(struct PlayerObject *player, int32_t actorId);
void     mtNetLocalActionReport(struct PlayerObject *player, int32_t actorId);
void     mtNetLocalPlayerInPlay();
void     mtNetLocalPlayerSetPiece();
void     mtNetSetPieceAimAdjust(struct PlayerObject *player, int32_t step, int32_t range);
int32_t  mtNetAngleWrap(int32_t value);
int32_t  mtNetNearestActorToBall(float x, float z);
void     mtNetContactEstimate();
int32_t  mtNetApplyActionWord(const NetMsg *report);
void     mtNetApplyActionWordToSlot(uint16_t word);

// Field helpers: floats travel by their bits.
int32_t netF(float v);
float   netFloat(int32_t v);
