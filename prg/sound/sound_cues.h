// Cue codes of the match sounds and the crowd.  mkdata gives every one of
// them a row in the cue table.
#pragma once

#include "snd/snd.h"

enum {
    SND_MATCH_SLOTS = 24,
    SND_CROWD_CUES = 43,
};

enum : CueCode {
    SND_CUE_SLOT_BASE = 0x84080000,      // + match sound slot 0-23
    SND_CUE_CROWD_BASE = 0x84070000,     // + crowd cue 0-42
    SND_CUE_WHISTLE_SHORT = 0x84090000,
    SND_CUE_WHISTLE_DOUBLE = 0x84090001,
    SND_CUE_WHISTLE_LONG = 0x84090002,
    SND_CUE_WHISTLE_END_BASE = 0x84090010,   // + sequence value 10-12 - 10
};

// Crowd cues with a fixed use.
constexpr int32_t SND_CROWD_BED_LOW = 0;    // loop
constexpr int32_t SND_CROWD_BED_HIGH = 1;   // loop
constexpr int32_t SND_CROWD_SWELL = 2;
constexpr int32_t SND_CROWD_KICKOFF = 3;
constexpr int32_t SND_CROWD_ROAR = 4;
constexpr int32_t SND_CROWD_APPLAUSE = 5;
constexpr int32_t SND_CROWD_GOAL_A = 6;     // 6-8: the goal cheers picked at random
constexpr int32_t SND_CROWD_OOH = 37;

// Match sound slots that have a sound; the others stay silent.
inline bool sndSlotHasSound(int32_t slot)
{
    switch (slot) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
    case 16: case 17: case 19: case 20:
        return true;
    default:
        return false;
    }
}
