// The look controls every player's MotionInstance carries for the model
// layer (a look mode and its parameters, set by the action states every
// frame and stored per replay frame), the look records of the match and two
// small utilities.
#pragma once

#include <cstdint>
#include <type_traits>

// One look record: a 20-byte head part, the 36-byte appearance
// description, a second 36-byte part and the file-index word.  Record 0 is
// actor 0's; its second part starts with the referee's two added-time
// bytes, his leniency and his spread (0-100 each), and the whole record is
// his strictness record as the foul judgement reads it (mtRefereeRecord).
struct MtLookRecord {
    uint8_t  head[20];
    uint8_t  appearance[36];
    uint8_t  part2[36];
    uint32_t fileIndex;
};
static_assert(sizeof(MtLookRecord) == 96);

enum : uint8_t {
    MT_LOOK_RECORDS = 4,            // records 0-3: actor 0 and the preloaded looks
    MT_LOOK_LENIENCY = 0,           // index in part2 of record 0
    MT_LOOK_SPREAD = 1,
    MT_REFEREE_MIDDLING = 50,       // a strictness byte at the middle of 0-99
};

// The replay speed record; its fourth word is the replay step (0-16
// eighth-frames).  Saved and restored with the match.
struct MtReplaySpeedRecord {
    uint32_t word[4];
};

extern MtLookRecord        mtLookRecords[MT_LOOK_RECORDS];
extern MtReplaySpeedRecord mtReplaySpeed;

void     mtPlayerMotionFlagSet(int32_t player, uint8_t mode);
uint8_t  mtPlayerMotionFlagGet(int32_t player);
void     mtPlayerMotionParamSet(int32_t player, uint8_t actor);
uint8_t  mtPlayerMotionParamGet(int32_t player);
void     mtPlayerLookAtPoint(int32_t player, int16_t x, int16_t z);
int16_t  mtPlayerLookPointXGet(int32_t player);
int16_t  mtPlayerLookPointZGet(int32_t player);
void     mtPlayerLookAux1Set(int32_t player, uint8_t v);
uint8_t  mtPlayerLookAux1Get(int32_t player);
void     mtPlayerLookAux2Set(int32_t player, uint8_t v);

// Parts of look record i; null for a record out of range.
uint8_t  *mtLookRecordHead(int32_t i);
uint8_t  *mtLookRecordGet(int32_t i);
uint8_t  *mtLookRecordPart2(int32_t i);
uint32_t *mtLookRecordFileIndex(int32_t i);

// Above pi: minus 2 pi; below -pi: plus 2 pi (one correction only).
float mtAngleWrapRad(float a);
MtReplaySpeedRecord *mtReplaySpeedRecord();
// n above 16 gives 16, 0 gives 0, 1-3 give 4, 4-16 give n.
void mtReplayStepSet(uint32_t n);
// Reads the pad of a player who has one and runs the AI's pad follow-up.
void mtPadPlayerRefresh(int32_t player);
