// The replay ring: the last 300 frames of play, one ReplayFrame each, with
// every actor's place, motion, blend, heading and look and the ball.  The
// whole ring is one 255604-byte image that is also the format of the demo
// clip files and of a saved replay, so its layout is fixed byte for byte
// (little-endian) and checked below.
//
// Two forms: while recording, every frame but the newest holds 16 x (its
// position - the next frame's position) in its x, y, z words and the newest
// holds absolute positions; for playback every frame holds absolute
// positions.  rplDeltaEncode turns one into the other.  A ball x of
// RPL_EMPTY_TAG marks a frame with no recording, an actor x of it an actor
// absent in that frame; neither is ever converted.
//
// The ring's current index is MatchState.replayFrame and the recorder runs
// while MatchState.stoppageHold (the recorder-armed byte) is 1.  The image
// lies in the shell's replay storage, which heap area 15 borrows while
// nothing records.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "prg/motion/actor.h"

static_assert(std::endian::native == std::endian::little, "the ring image is little-endian");

enum : int32_t {
    RPL_FRAMES             = 300,
    RPL_EIGHTHS            = RPL_FRAMES * 8,   // 2400 eighth-frames round the ring
    RPL_EMPTY_TAG          = 0x7fff,
    RPL_ABSENT_Z           = 8729,
    RPL_EMPTY_MOTION       = 280,   // the motion id an empty or absent record carries
    RPL_FIRST_GENERIC      = 1434,  // generic and special motions: no outer neighbours
    RPL_ABSENT_X           = 28672, // a posed x above this is an absent actor
    RPL_IMAGE_BYTES        = 255604,
};

// Flags byte (offset 15) of an actor record.
enum : uint8_t {
    RPL_F_FADE_MODE    = 0x03,   // the two-bit cross-fade mode
    RPL_F_MIRROR       = 0x04,   // the current clip plays mirrored
    RPL_F_FADING       = 0x08,   // a cross-fade runs
    RPL_F_FADE_STARTED = 0x10,   // the cross-fade started in this frame
};

// Motion word (offset 16) of an actor record.
enum : uint32_t {
    RPL_M_ID            = 0x7ffu,          // bits 0-10: current motion id
    RPL_M_SOURCE_MIRROR = 1u << 11,
    RPL_M_HOLD          = 1u << 12,
    RPL_M_SOURCE_SHIFT  = 13,              // bits 13-23: the cross-fade source's id
    RPL_M_SOURCE_ID     = 0x7ffu << 13,
};

struct ReplayActorRecord {
    int16_t  pos[3];         // absolute or difference form; x RPL_EMPTY_TAG = absent
    uint8_t  weight;         // cross-fade weight x 255, 1 when none runs
    uint8_t  lookByte;
    uint8_t  lookState;      // bits 0-2 look mode, bits 3-7 looked-at actor
    uint8_t  unused9;
    uint16_t lookPointX;
    uint16_t lookPointZ;
    uint8_t  fadeParam;      // cross-fade length in frames while one runs, else 0
    uint8_t  flags;          // RPL_F_*
    uint32_t motionWord;     // RPL_M_*
    uint16_t heading;        // Angle16
    uint16_t sourceHeading;  // the cross-fade source's heading word
    float    time;           // current clip time
    float    sourceTime;     // the cross-fade source's time
    uint8_t  display0;
    uint8_t  unused33;
    uint8_t  display1;
    uint8_t  display2;
};
static_assert(sizeof(ReplayActorRecord) == 36);
static_assert(offsetof(ReplayActorRecord, weight) == 6 && offsetof(ReplayActorRecord, lookPointX) == 10);
static_assert(offsetof(ReplayActorRecord, fadeParam) == 14 && offsetof(ReplayActorRecord, flags) == 15);
static_assert(offsetof(ReplayActorRecord, motionWord) == 16 && offsetof(ReplayActorRecord, heading) == 20);
static_assert(offsetof(ReplayActorRecord, time) == 24 && offsetof(ReplayActorRecord, sourceTime) == 28);
static_assert(offsetof(ReplayActorRecord, display0) == 32 && offsetof(ReplayActorRecord, display1) == 34);

struct ReplayFrame {
    ReplayActorRecord actor[MOT_ACTOR_COUNT];
    int16_t  ballRot[4];     // quaternion x, y, z, w x 32768, truncated to 16 bits
    int16_t  ball[3];        // x RPL_EMPTY_TAG: the frame holds no recording
    uint8_t  ballState;
    uint8_t  unused843;
    uint16_t specialPack;    // motion set of the special-motion bank when recorded
    uint16_t styleSet;       // motion set of the generic-motion style bank
    uint8_t  netByte;        // goal-net byte: low nibble contact + 1, high nibble second value
    uint8_t  unused849[3];
};
static_assert(sizeof(ReplayFrame) == 852);
static_assert(offsetof(ReplayFrame, ballRot) == 828 && offsetof(ReplayFrame, ball) == 836);
static_assert(offsetof(ReplayFrame, ballState) == 842 && offsetof(ReplayFrame, specialPack) == 844);
static_assert(offsetof(ReplayFrame, styleSet) == 846 && offsetof(ReplayFrame, netByte) == 848);

struct ReplayRing {
    uint8_t     recorded;    // 1 once any frame was recorded
    uint8_t     unused[3];
    ReplayFrame frame[RPL_FRAMES];
};
static_assert(sizeof(ReplayRing) == RPL_IMAGE_BYTES);
static_assert(offsetof(ReplayRing, frame) == 4);
static_assert(std::is_trivially_copyable_v<ReplayRing>);

// Where playback stands.  The current index itself is MatchState.replayFrame.
struct ReplayCursor {
    uint8_t  posed;          // 1 while the actors and ball show a replay pose
    uint8_t  sub;            // 0-7 eighths between the current frame and the next
    uint16_t lastRecorded;   // the index rplRecordFrame wrote last
    uint16_t near[5];        // ring indices of the frames -2..+2 around the current one
    uint16_t clipEnd;
    uint16_t clipStart;
    uint16_t origin;         // eighth-frame position at the start of this game frame's move
    uint8_t  autoPlay;
    uint8_t  kind;           // replay kind 0-9
    uint8_t  focus;          // actor the replay camera follows, 0 none
    uint8_t  eventActor;
    uint8_t  contact;        // the match's last contact kind when the replay was decided
    uint8_t  saveState;
    uint8_t  continuing;     // set while a replay runs or is chained
    uint8_t  viewerPort;
};
static_assert(std::is_trivially_copyable_v<ReplayCursor>);

// What the recorder carries from frame to frame, and what a replay puts
// back when it ends.
struct ReplayCarry {
    float          actorPos[MOT_ACTOR_COUNT][3];
    MotionInstance motion[MOT_ACTOR_COUNT];
    float          ballPos[3];
    uint32_t       matchFrame;
    uint8_t        phase, step;
    uint8_t        netByte;
    uint8_t        ballStateByte;
    int32_t        ballSpeed;
    uint16_t       ballDirection;
    uint16_t       ballPrevDirection;
    int16_t        ballValues[4];   // x, y, z and vertical speed, truncated
    // Kept by a goal replay's start for its end: every player's x, z and
    // heading, and the ball's x and z.
    float          savedX[MOT_ACTOR_COUNT], savedZ[MOT_ACTOR_COUNT];
    uint16_t       savedHeading[MOT_ACTOR_COUNT];
    float          savedBallX, savedBallZ;
};
static_assert(std::is_trivially_copyable_v<ReplayCarry>);

// The playback's own bytes: which actors the replay camera may follow, the
// idle countdown of an interactive replay, the kind a goal replay's first
// pass goes on with, the fade-out latch, the name panel's toggle, and what
// a replay saved at its begin for its end.
struct ReplayPlayback {
    uint8_t  shown[MOT_ACTOR_COUNT];
    uint8_t  idle;            // reloaded with 4 x fps whenever the cursor moves a frame
    uint8_t  savedKind;
    uint8_t  fadeLatch;
    uint8_t  fadeLatchAux;
    uint8_t  nameToggle;
    uint8_t  savePause;       // the replay-save pause's fade step
    uint16_t savedIndex;
    uint8_t  savedVariant;
    uint8_t  involved;        // the player a cut replay names
    uint32_t savedInterval;
    uint16_t cutFrame;        // the frame the cut sequence starts at
    uint8_t  goalVariant;     // the goal camera (8 or 9) a goal replay chose
    uint8_t  pad0;
    float    goalCamX, goalCamZ;
    float    savedEye[3], savedTarget[3], savedProjection;
};
static_assert(std::is_trivially_copyable_v<ReplayPlayback>);

extern ReplayCursor   rplCursor;
extern ReplayCarry    rplCarry;
extern ReplayPlayback rplPlay;

// The live ring: the shell's replay storage once the heap block is mapped,
// else a ring of the program's own (tools and tests without the heap).
ReplayRing *rplRing();

// The recorder (the scene tick calls it while the recorder is armed and the
// game mode is not 10).
void    rplRecordFrame();
// Empties the ring and disarms the recorder (not in game mode 10).
void    rplClearBuffer();
// 1 to the recording form, 0 to the playback form (not in game mode 10).
void    rplDeltaEncode(uint8_t toRecording);
int32_t rplHasPreviousFrame();
// The conversion of any ring to the playback form, `last` its newest frame.
void    rplRingToPlayback(ReplayRing *ring, uint16_t last);
// A ring of nothing but empty frames (every byte set, as the hash reads it).
void    rplRingReset(ReplayRing *ring);
// The five neighbour indices around `index`, with the ring's wrap.
void    rplNeighboursAround(uint16_t index);

// Moving the cursor (n eighths 0-8, twice that with doubling = 1), a
// seek within the clip, and the eighths moved since the last origin (the
// crowd and an actor sound scale by it).
void    rplAdvance(uint8_t n, uint8_t backward, int32_t doubling);
void    rplSeekFrame(uint16_t target);
int32_t rplPlaybackPosition();
// 1 when `index` lies in the clip [start, end], with the ring's wrap.
int32_t rplInClip(uint16_t index);
// The eighth-frame position index x 8 + sub-step.
uint16_t rplPosition();

// Posing the actors and the ball from a ring's frame at the cursor.
void    rplApplyActor(PlayerObject *player, uint16_t record, const ReplayRing *ring);
void    rplApplyBall(const ReplayRing *ring);
void    rplApplyFrame(const ReplayRing *ring);
void    rplApplyFrameSwapped(const ReplayRing *ring);

// A ring image read from a file or a save: in every recorded frame the
// motion ids of the present records are checked (an id the motion
// catalogue does not know marks the record absent), the clip times made
// finite and the pack and looked-at indices held in range; -1 when the
// image holds no recorded frame (nothing to show), else the count of
// records marked absent.
int32_t rplImageCheck(ReplayRing *ring);

// The index of the frame before / after `i` round the ring.
inline uint16_t rplPrev(uint16_t i) { return uint16_t(i == 0 ? RPL_FRAMES - 1 : i - 1); }
inline uint16_t rplNext(uint16_t i) { return uint16_t(i + 1 >= RPL_FRAMES ? 0 : i + 1); }
inline bool     rplFrameRecorded(const ReplayFrame &f) { return f.ball[0] != RPL_EMPTY_TAG; }
