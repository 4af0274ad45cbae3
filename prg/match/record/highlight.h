// Highlights: the detector that decides when recent play in the replay
// ring is worth keeping, the six clip slots with their info records, and
// phase 14 that presents them after a period.  A clip keeps its frames in
// a form of its own (ClipFrame); recording a clip converts the ring's
// frames, and loading one converts them back into the ring.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/match/record/replay_ring.h"
#include "prg/motion/actor.h"

enum : int32_t {
    HL_SLOTS        = 6,
    HL_CLIP_FRAMES  = 150,
    HL_RING_FRAMES  = 300,
    HL_EMPTY_TAG    = 0x7fff,
    HL_NO_BUFFER    = 255,
};

// One actor in a clip frame: the position in sixteenths of a unit (the
// difference to the frame before unless the frame is stored whole).
struct ClipActor {
    int32_t  pos[3];
    uint16_t facing;
    uint16_t motionId;
    float    motionTime;
    uint8_t  flags;      // bit 0 shown, bit 1 mirrored, bit 2 stored whole
    uint8_t  actState;
    uint8_t  spare[2];
};
static_assert(sizeof(ClipActor) == 24);

// One frame of a clip: 624 bytes.
struct ClipFrame {
    ClipActor actor[MOT_ACTOR_COUNT];
    int32_t   ballPos[3];   // sixteenths, stored whole
    int32_t   ballSpeed;
    uint16_t  ballDirection;
    uint8_t   ballState;
    uint8_t   ballContactKind;
    uint16_t  tag;          // HL_EMPTY_TAG: the frame holds nothing
    uint8_t   whole;        // 1: positions stored whole, not as differences
    uint8_t   motionSet;    // the set-piece motion set loaded (bank 4) when recorded
    uint8_t   spare[48];
};
static_assert(sizeof(ClipFrame) == 624);

// A clip: header, 150 frames and the 22 players' 36-byte placement blocks.
struct HighlightClip {
    int32_t   framesLeft;   // frames left in the period when recorded
    int32_t   zero;
    ClipFrame frame[HL_CLIP_FRAMES];
    uint8_t   placement[MOT_ACTOR_COUNT - 1][36];
};
static_assert(sizeof(HighlightClip) == 94400);

struct HighlightInfo {
    uint8_t  period;
    uint8_t  featuredId;    // 255 none
    uint8_t  team;          // 255 none
    uint8_t  slot;          // 255 none
    uint8_t  recordType;    // 0-6
    uint8_t  situation;     // 255 none
    uint8_t  highlightKind;
    uint8_t  priority;
    uint8_t  lineup[MOT_ACTOR_COUNT - 1];
    uint8_t  minute;
    uint8_t  flagByte;
    uint16_t zero;
    int16_t  goals[2];
    uint32_t frameStamp;    // periodFramesLeft at recording
    float    zeroF;
};
static_assert(sizeof(HighlightInfo) == 48);

// The detector's channels and the store's slot table.
struct HighlightStore {
    uint8_t       slotBuffer[HL_SLOTS];   // buffer index per slot, HL_NO_BUFFER empty
    HighlightInfo info[HL_SLOTS];
    uint8_t       keeperLatch;            // L; 100 just after a keeper highlight
    uint8_t       shotChannel;            // A
    uint8_t       shotStart;
    uint8_t       contactChannel;         // B
    uint8_t       channelC;
    uint8_t       keeperSaveMarker;
    uint8_t       kindBeforeCatch;
    uint8_t       keeperPriority;
    uint8_t       shotPriority;
    uint32_t      lastStamp;              // (currentPeriod + 1) x periodFramesLeft
    uint8_t       buffersAllocated;
};
static_assert(std::is_trivially_copyable_v<HighlightStore>);

// Phase 14's camera shot state and its segments.
struct ShotSegment {
    uint8_t  kind, speed, cut, mode, actor, follow;
    uint16_t start;
    float    lens, ballWeight;
};

struct ReplayWindow {
    uint16_t start, endSide, touch;
    uint8_t  featured;
    uint8_t  positiveSide;
};

struct HighlightShow {
    ReplayWindow window[HL_SLOTS];
    uint16_t     replayPos;       // eighth-frames into the clip
    uint16_t     lastFrame;
    uint8_t      looping;
    uint8_t      showFlag;
    uint16_t     waitCounter;
    uint16_t     overlayCounter;
    uint8_t      preloaded;
    uint8_t      flightCounter;
    uint8_t      flightHold;
    uint8_t      flightRunning;
    float        flightDist[2], flightEye[2][3], flightTarget[2][3];   // the venue shot: start, end
    uint16_t     variantBase;
    uint8_t      variant[9];
    uint8_t      baseTaken;
    uint8_t      passesWanted;
    uint8_t      rotation;        // the third viewing's own rotation of 3 (kinds without a table)
    // the shot
    uint8_t      shotId, shotMode, shotFrame, shotSpeed, followId, followFlag;
    uint8_t      shotLeadToGoal, shotLensRamp, shotMirror, sideFlag, refFlag;
    uint16_t     shotSwitchFrame;
    float        shotLens, shotBallWeight;
    float        camPoint[4], look[4], lookSmooth[4];
    float        lensNow, zoomNow, lensRamp, refPoint[3], refRange;
    uint16_t     lensCounter, strengthCounter;
    uint8_t      touchArmed;
    ShotSegment  seg[2];
    uint8_t      segNext, segCount;
    float        followA, followB;
};
static_assert(std::is_trivially_copyable_v<HighlightShow>);

extern HighlightClip  mtHighlightClips[HL_SLOTS];
extern HighlightStore mtHighlights;
extern HighlightShow  mtHighlightShow;

void     mtHighlightStoreReset();
void     mtHighlightDetectorReset();
void     mtHighlightBuffersAlloc();
void     mtHighlightBuffersFree();
int32_t  mtHighlightDetect();
void     mtHighlightTrigger(int32_t final);
void     mtHighlightRecord(const ReplayRing *ring, uint8_t actor, uint8_t priority, uint8_t type);
int32_t  mtHighlightClipExists(int32_t index);
void     mtHighlightClipLoad(int32_t index);
uint16_t mtHighlightSpecialMotionSet(int32_t index);
// What a replay keeps of the play it is about to show, at its begin: the
// goal (kind 0) with its scorer, a near miss before a goal kick (2) and a
// corner (3) when the restart asked for it, and a foul (4).
void     mtHighlightReplayBegin(uint8_t kind);
