// The scenes before play (intro, once-per-match set-up, period start and
// loading; their handlers are declared in steps.h), the per-frame period
// clock with its added time, and the players' match stamina.
//
// Scenes run 0 -> 1 -> 2 -> 3 -> 5 at the start of a match; later periods
// re-enter at scene 2.  Stamina is computed once per match, at the start of
// period 0.
#pragma once

#include <cstdint>

struct PlayerObject;

// Randomises the added time once per period (referee bias, then the
// referee's spread).
void mtAddedTimeAdjust();
// Stores currentPeriod and endsSwapped (period & 1).
void mtSetPeriod(uint8_t period);
// Start stamina of all 64 records from STAMINA, condition and match length.
void mtStaminaInitAll();
// mtStaminaInitAll, except in match types 1, 2 and 4 (the calling mode set
// the stamina there).
void mtStaminaInitIfNeeded();
// Every record's current stamina back to its start stamina.
void mtStaminaRestoreAll();
// A team's substitution queue empty: its seven entries free, no
// substitution queued, made or waiting.
void mtSubsQueueReset(int32_t team);
// The ball's rolling resistance from the venue's pitch; the wet-pitch latch.
void mtPitchConditionSetup();

// Operations of later parts of the match that the scenes call; until each is
// built, standin/preplay_pending.cpp stands in (it does nothing).
void mtLineupChangesApply();     // pending line-up changes reach the players
void mtConditionMarksReset();    // the records' (not in match types 1, 2, 4) and players' condition marks
void mtHighlightsClear();        // the highlight store
void mtPlayerMatchBytesReset();  // the players' per-match bytes

// The referee (referee.cpp): placed for a restart (teleport 1 puts him at
// his spot at once); his target per phase; his action state 224.
void mtRefereePlace(int32_t teleport = 1);
void mtRefereeTarget(PlayerObject *referee, int32_t force);
void actState224Referee(PlayerObject *referee);
