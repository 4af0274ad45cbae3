// What the commentary's files share beyond its public header.
#pragma once

#include "prg/commentary/commentary.h"
#include "prg/match/core/records.h"

enum : int32_t {
    CMT_MODE_SHOW = 1,          // game modes: the highlight and competition shows
    CMT_MODE_TRAINING = 5,
    CMT_MODE_SHOOTOUT = 7,
    CMT_COMP_TYPE_CLASS_3 = 7,  // the competition type of class 3: it keeps no scorer table
    CMT_AMBIENCE_SHOW = 3,      // the crowd programme of the highlight show
    CMT_RESTART_SHOOTOUT = 7,   // the pending restart kind of a shoot-out
    CMT_TRAINING_KIND_4 = 4,
    CMT_PERIOD_SHOOTOUT = 4,    // the period byte during a shoot-out
    CMT_VOLUME = 100,
};

// The trace's phase watcher, told by every phase change.
void cmtPhaseChanged(int32_t from, int32_t to);
void cmtScorerTableUpdate(void);
// The score-clip tables of the current language: form 1's and form 2's.
const uint32_t *cmtScoreTable(int32_t form);
// Queues a clip on a voice channel of the commentary's voice.
int32_t cmtVoiceCmd(int32_t channel, int32_t clip, int32_t lead, int32_t volume, int32_t pause);
// The match's per-side statistics (query with range 10) and a player's
// count in a statistics list, read without touching the counts the match
// caches: the commentary leaves the match's records as it found them.
int32_t cmtStatSide(int32_t team, int32_t query);
int32_t cmtStatPlayer(int32_t team, int32_t slot, int32_t list);
// The match clock stopped, or the period's frames used up.
int32_t cmtClockOver(void);
