// The AI's own match records: AiScratch (the team step's counters and
// flags, role slots, the on-ball AI's per-side cells, the direction danger
// map and preference orders, the pressure cache) and the small per-side
// record of the on-ball AI.  Plain data, cleared at the match set-up
// (aiMatchReset), hashed and snapshotted with the match records through the
// match's state-block list.
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/motion/actor.h"

enum : uint8_t {
    AI_GRID_COLS = 27,
    AI_GRID_ROWS = 17,
    AI_DIR_ORDERS = 10,
    AI_ORDER_QUEUE = 5,
};

// Index of each preference order in AiScratch::dirOrder.
enum AiDirOrder : uint8_t {
    AI_ORDER_0, AI_ORDER_1, AI_ORDER_2, AI_ORDER_3, AI_ORDER_4, AI_ORDER_5, AI_ORDER_6, AI_ORDER_7,
    AI_ORDER_0B, AI_ORDER_4B,
};

struct AiPressureCache {
    uint32_t frame;
    uint8_t  id;
    int16_t  x, z;
    uint32_t distSq[11];
};

struct AiScratch {
    // The player being run and the point every target routine leaves.
    float    sideSignScratch;
    float    scratchTargetX, scratchTargetZ;

    // The ball holder's input, per side.
    uint16_t holderInputAngle[2];
    uint8_t  holderSpecialRequest[2];
    uint8_t  holderDashFlag[2];

    // Role slots: the id of the player holding a behaviour's role, 0 free.
    uint8_t  supportRunner1, supportRunner2, supportRunner3;
    uint8_t  roleSlot13;
    uint8_t  roleSlot15[2], roleSlot16[2];   // one cell per side
    uint8_t  roleSlot17[4];
    uint8_t  roleSlot19, roleSlot20, roleSlot21, roleSlot22, roleSlot23, roleSlot28;
    uint8_t  roleSlot29[2];
    uint8_t  roleSlot30, roleSlot31, roleSlot45, roleSlot47, roleSlot48, roleSlot50, roleSlot51, roleSlot52,
             roleSlot53;

    // The team step.
    float    ballExpectX, ballExpectZ;
    uint16_t defendingTicks[2];
    uint8_t  expectTick;
    uint8_t  quickPassHold[2];
    uint8_t  wideDribbleMark[2];
    uint8_t  holderFacingAway[2];
    uint8_t  defenderJoin[2];
    uint16_t upfieldDefenderHold;
    uint8_t  lastPossession[2];
    uint8_t  playTicks, playLatch10, playLatch16;
    uint8_t  alertCount, alertLatch, alertLatchHold;
    uint8_t  occupancyGrid[AI_GRID_COLS][AI_GRID_ROWS];
    uint8_t  evalCountdown;
    uint8_t  evalRequestA[2], evalRequestB[2];
    uint8_t  tacticsTicks;                  // kept by the team roles
    uint8_t  cornerPostDefenderId;          // the defending side's near-post man at a corner (0 none)
    uint8_t  teamRole[MOT_ACTOR_COUNT];                // per actor, kept by the team roles
    uint8_t  watchCount[MOT_ACTOR_COUNT], watchCount2[MOT_ACTOR_COUNT];   // read by the watch update

    // The on-ball AI.
    int32_t  holderPlanFrames[2];
    uint8_t  attackModeTimer[2];
    uint8_t  attackMode[2];
    uint8_t  planLevel;
    uint8_t  teamUrgency[2];
    uint8_t  holdCounter[2];
    uint8_t  deepAttackFlag[2];
    uint8_t  forwardPenalty[2];
    uint8_t  planChanged[2];
    uint8_t  trickFrames[2], trickKind[2];
    uint8_t  passChainCount[2];
    uint8_t  orderQueue[2][AI_ORDER_QUEUE][3];   // {player id (255 none), kind, receiver}
    uint8_t  targetManId[2];
    int32_t  holderPlanWord[2];
    uint8_t  attackModeSpare[2];
    uint8_t  plan15Latch;

    // Direction danger and preference orders.
    uint8_t  directionDanger[8];
    uint8_t  flankKind;
    uint8_t  dirOrder[AI_DIR_ORDERS][9];
    AiPressureCache pressureCache;

    // The team shape beyond the match's three lines (per side, pitch
    // coordinates): the width, the lanes (low, high, centre) and the line
    // the defence is to hold with the ball x it follows.
    float    shapeLowZ[2], shapeHighZ[2];
    float    laneEdgeX[3][2], laneBackX[3][2];
    int16_t  coverLineX[2], ballTrackX[2];
    // The play reference point of each side and its previous value.
    float    playRefX[2], playRefZ[2];
    float    playRefPrevX[2], playRefPrevZ[2];
    // The defending chaser choice: a hand-over request, the ball gone past
    // both chasers, and per side and outfield index the frames a released
    // first chaser keeps away.
    uint8_t  chaserSwapPending, ballBehindChasers;
    uint8_t  chaserReleaseTimer[2][10];
    // The strategy codes active for each team (0 empty), set by the
    // computer tactics and the strategy keys.
    uint8_t  teamStrategyCodes[2][4];
    uint8_t  roleRunCount;                  // runs of the team roles, wrapping
    uint8_t  roleSlot16Param[2];            // per side, the parameter behaviour 16 starts with
    uint8_t  deepPlayCount;                 // 0-20: how long the play stayed deep in the opponents' end
    // The pass choice: the candidate list of the receiver search, whose
    // grading is current per side, a team-mate the next search skips (0xff
    // also lifts the quick-pass hold), the style of the last pass started,
    // and the flag of a kick to a team-mate on his own back line.
    int32_t  receiverExclude[2];
    uint8_t  receiverCandidates[11];
    uint8_t  passEvalId[2];
    uint8_t  passStyle[2];
    uint8_t  lineReceiverFlag;

    // Marking of the side out of possession.
    float    markFocusZ;                    // the z the defence organises around, following the ball
    uint8_t  markSituation;                 // 2 all attackers tightly marked, 1 one loose, 0 one with open space
    uint8_t  markSkipCount;                 // runs in situation 2, modulo 4
    uint8_t  unmarkedThreat;                // 1 when a threat stays without a marker within 2048
    uint8_t  freeMarkers[10];               // defenders free for a zonal target, 255 empty
    float    coverZ;                        // the reinforcement's sorting reference
    uint8_t  cornerEdgeDefenderId;          // the defender the corner set-up puts at the edge of the area
    uint8_t  bandDefenderId[10];            // the zonal line's strips: defender (0 empty) and z range
    int16_t  bandFromZ[10], bandToZ[10];

    // Attacking counters and runs of the side in possession.
    uint8_t  buildUpCount;                  // how long the side has been building up (10-frame ticks)
    uint8_t  lateRunCount;                  // raised by each late run, lowered every 10 frames
    uint8_t  carryRunMark;                  // cleared with the midfield-run slots
    uint8_t  runPartner[10];                // by runner id mod 10: the opponent a sector runner goes past

    // Possession play: the flank the side works (0 none, 1 the flank of
    // positive s*z, 2 that of negative s*z, larger values none).
    uint8_t  possessionFlank[2];
    // Restart placement: the order in which box slots are handed out, the
    // players given one, the tall back sent up for a corner (0 none), the
    // flag that pulls the box attackers toward the area's edge, the wall
    // (its size and its players, 255 ends the list), and the thrower kept
    // for the throw-in in hand (his index in his side + 1, 0 none).
    uint8_t  setPieceSlotOrder[7];
    int16_t  setPieceRoleCount;
    uint8_t  cornerTallId;
    uint8_t  setPieceCloseIn;
    uint8_t  wallSize;
    uint8_t  wallList[10];
    uint8_t  throwTakerMark;
};
static_assert(std::is_trivially_copyable_v<AiScratch>);

// The per-side record of the on-ball AI, kept apart from AiScratch.
struct CpuSideRecord {
    uint8_t holderUnpressed[2];
    uint8_t holderUnpressedHold[2];
};
static_assert(std::is_trivially_copyable_v<CpuSideRecord>);

extern AiScratch     aiScratch;
extern CpuSideRecord cpuSides;
