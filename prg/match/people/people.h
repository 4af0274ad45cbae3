// Stoppages for people: injuries in challenges and the condition marks, the
// foul phase with the referee's decision, the squad checks and the
// substitution notice, the substitution scene and the line-up changes.
//
// Team index: the substitution counters of MatchState, the team sheets and
// the player records are indexed by team (the computer manager queues by
// team too); "side" in the names below is that index.  Actor ids keep their
// usual meaning (1-11 side 0, 12-22 side 1, team = side xor endsSwapped).
#pragma once

#include <cstdint>
#include <type_traits>

#include "prg/motion/actor.h"

struct MatchPlayerRecord;
struct PlayerObject;

// The referee scenes that follow a foul (MtFoulScene.outcome): 0 none, 1-8
// a scripted scene told apart by its motion set and its script.  The one
// with a name of its own is the penalty, where the referee points to the
// penalty mark.
enum : uint8_t {
    MT_FOUL_SCENE_NONE    = 0,
    MT_FOUL_SCENE_PENALTY = 3,
};

// The foul scene's record (phase 6).
struct MtFoulScene {
    uint16_t sceneKind;        // foul kind 1-4 of this scene
    uint8_t  outcome;          // MT_FOUL_SCENE_NONE, or 1-8 the referee scene
    uint8_t  variant;          // bits 3-5 outcome-7 variant, 6/7 outcome 8 from kind 4/3, 1 panel wanted, 0 posted
    uint8_t  flags;            // bit 0 may be skipped; bit 1 longer wait, no outcome 7 for kind 1
    uint8_t  injuryKind;       // injury class of the pending injury at the foul
    uint8_t  injuryCleared;
    uint8_t  motionsReady;
    uint8_t  motionSet;
    uint8_t  offenderSide;
    uint8_t  kindIs4;
    uint8_t  skipped;          // the scene was cut short by a button
    uint16_t loadStep;
    uint16_t frames;
    uint16_t cardCount;
    uint16_t mirror;
    uint8_t  bankPending;      // the scene's motion set is loading into bank 5
    uint16_t injuredActor;     // the injured player the notice and the injury stoppage deal with, 255 none
};

// One pair of the substitution scene.
struct MtSubPair {
    int8_t  level;             // featured level 0-3, negative: no pair
    uint8_t side;
    uint8_t entry;             // queue index
    uint8_t choice;            // script choice 0-2
};

// One script record of the substitution scene.
struct MtSubScriptRec {
    float    x, z;
    uint16_t facing;
    uint16_t speed;
    uint8_t  mirror;
    uint16_t motion;
    uint16_t start;
    float    rate;
    uint16_t appear;
    uint8_t  routine;          // 0 none, 1 walk 1034, 2 walk 1033, 3 walk 808, 4 board loop
};

// Saved state of one actor across the substitution scene.
struct MtSubSaved {
    uint8_t  actState, actSub, state[3];
    uint8_t  mirror;
    int32_t  speed;
    float    motionSpeed;
    uint16_t facing, heading;
    float    posX, posY, posZ;
    uint16_t motionId;
    float    motionTime;
};

// The substitution scene's record (phase 17).
struct MtSubScene {
    uint8_t  requestState;     // 0 none, 1 no scene, 2 started, 3 changes pending, 4 incoming unavailable
    uint8_t  returnPhase, returnStep;
    uint8_t  actors[4];        // pair A in, A out, pair B in, B out (255 none)
    uint32_t mask;             // actors in the scene
    MtSubPair pair[2];
    uint32_t borrowed[2];      // per team: borrowed team-mates (bit = record slot)
    uint8_t  borrowedSlot[4];  // the borrowed actors' own record slots (255 none)
    uint8_t  board[4];         // pair A out/in, pair B out/in (shirt + 1)
    uint8_t  boardShown[2];    // the numbers on the board (0 blank)
    float    boardOffset[8];   // texture offset (u, v) of the four digit quads
    MtSubScriptRec script[5];
    uint8_t  scriptIndex;
    uint8_t  featuredSide;
    uint16_t frame;
    float    length;           // seconds
    uint8_t  subStep;          // of steps 1-3
    uint8_t  buildStep;        // of the line-up change (0-5)
    uint8_t  boardLoops;
    uint8_t  bankStage;        // motion bank 5's load for the scene: 0 not asked, 1 asked
    uint8_t  bystander[MOT_ACTOR_COUNT];   // look-around state bytes
    MtSubSaved saved[MOT_ACTOR_COUNT];
};

// The substitution notice and the model-swap queues.
struct MtSquadQueues {
    uint16_t noticeFrames;
    uint8_t  swapCount[2];
    uint8_t  swapPair[2][7][2];  // (coming on, going off), 255 empty
    uint8_t  modelsRebuild;      // the squad models wait to be built
    uint8_t  preloadLook;        // the look record whose files were last preloaded
    uint8_t  preloadCount;       // player file preloads asked since the last cancel
    uint8_t  preloadLast;        // the last: team in bit 7, record slot in bits 0-4
};

// The injury state saved around a replay.
struct MtInjurySave {
    uint8_t  actor;
    uint16_t kind;
    uint8_t  severity, grade, minute;
    uint8_t  pending, team, slot;
};

struct MtPeopleRecords {
    MtFoulScene   foul;
    MtSubScene    sub;
    MtSquadQueues squad;
    MtInjurySave  injurySave;
};
static_assert(std::is_trivially_copyable_v<MtPeopleRecords>);

extern MtPeopleRecords mtPeople;

// ---------------------------------------------------------------------------
// Injuries and condition marks.

int32_t  mtInjuryDays(const MatchPlayerRecord *rec);
uint16_t mtInjuryWeeks(const MatchPlayerRecord *rec);
int32_t  mtInjuryClass(const MatchPlayerRecord *rec);
int32_t  mtInjuryKindIs2(const MatchPlayerRecord *rec);
int32_t  mtInjuryGradeFor(const MatchPlayerRecord *rec, uint16_t targetDays, uint16_t other);
void     mtInjuryPick(MatchPlayerRecord *rec, int32_t career);
void     mtInjuryRoll(PlayerObject *player);
int32_t  mtInjuryApply(PlayerObject *player);
int32_t  mtInjuryRestChoice(const MatchPlayerRecord *rec, int32_t which);
void     mtInjuryStateSave(const PlayerObject *player);
void     mtInjuryStateRestore(PlayerObject *player);
int32_t  mtInjuryFallMotion(const PlayerObject *player);
int32_t  mtSevenLeft(int32_t side);
// The injury proneness class 0-3 of a record (bits 28-29 of ability word H).
int32_t  mtInjuryProneness(const MatchPlayerRecord *rec);
void     mtMarksReset();
void     mtPlayerMarksReset();   // the players' model marks only
void     mtMarksClearHealthy();
void     mtMarkSet(PlayerObject *player, int32_t mark);
void     mtMarksShow(PlayerObject *player, int32_t minute);
void     mtMarksShowAll();

// ---------------------------------------------------------------------------
// The foul phase.

void    mtPhaseFoul();
void    mtFoulOutcome();
int32_t mtFoulInOwnArea();
int32_t mtFoulCautionsTotal();
int32_t mtFoulVictimZTest();
int32_t mtTeamNoneInjured(const PlayerObject *player);
void    mtFoulInjuryResolve();
int32_t mtFoulInjuryMark();
void    mtFoulScenePlace(PlayerObject *actor);
int32_t mtFoulSceneHeading(PlayerObject *actor);
int32_t mtAngleKeepOnPitch(const PlayerObject *actor, int32_t a, int32_t margin);
void    mtFoulHideBystanders();

// ---------------------------------------------------------------------------
// Squad checks, the notice and the break.

int32_t mtSubsEntryValid(const uint8_t entry[2], int32_t side);
void    mtSubsQueuePurge();
void    mtSubsNoticeStep();
void    mtModelSwapQueueReset();
int32_t mtBenchCanSub(int32_t side);
int32_t mtSideStatus(int32_t side);
int32_t mtSquadStatus();
void    mtBreakRecovery();

// ---------------------------------------------------------------------------
// Substitutions, their scene and the line-up changes.

int32_t mtSubstitutionSceneStart();
int32_t mtSubstitutionRequestState();
// The board holder's loop, once a step: at frame 720 or at the clip's end
// the segment from 602 repeats, counting up to 255; at 255 the count
// starts again from 0 and the clip plays on past the loop.
void    mtBoardLoopStep(MotionInstance *mi, uint8_t *loops);
void    mtPhaseSubstitution();
void    mtSquadModelsRefresh();
int32_t mtSquadModelsPoll();
// The number board: a (out) and b (in) on the digit quads (100 blanks).
void    mtBoardShow(int32_t a, int32_t b);
void    mtPreloadLookFiles(int32_t look);
void    mtPreloadPlayerFiles(int32_t kind, int32_t team, int32_t slot);
void    mtCancelModelLoads(int32_t model);
void    mtSubstitutionsApply();
void    mtLineupChangesApply();
void    mtLineupPreloadSync();
// The 0-99 strength of a player from his record and his position.
void    mtPlayerStrengthsRefresh();
