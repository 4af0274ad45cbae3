// What the stoppage families share: the foul, the free kick, the goal
// line and the corner, the throw-in, the offside, the penalties and the
// comeback and substitution watchers.
#pragma once

#include <cstdint>

enum : uint32_t {
    CMT_WORD_STOPPAGE = 0xA0,          // the stoppages' priority
    CMT_WORD_OVERLAP = 0x400000A0,     // the same, and may start while the voice is busy
    CMT_WORD_SET_PIECE = 0x40000090,   // the goal line, the corner and the throw-in
};

// The per-side card counts of the match statistics.
enum : int32_t {
    CMT_STAT_BOOKINGS = 0x20000,
    CMT_STAT_SENDINGS_OFF = 0x20001,
};

// The match statistics' side queries of the two other tables, answered
// without the match's cache (the commentary leaves the records as it
// found them).
int32_t cmtStatSideB(int32_t team, int32_t id, int32_t range);
int32_t cmtStatSideC(int32_t team, int32_t id, int32_t range = 10);

// The match was abandoned: the match-end commentary reads it as the end
// of phase 10.
void cmtAbandonMark(void);

void cmtFoulClose(void);

// The free kick's check of its chain: when the set-piece kicker is not the
// one the chain was set up for, the voice is cut, the watcher goes and the
// taker watcher comes back; 1 then.
int32_t cmtFkKickerChanged(int32_t (*watcher)(void));

// The injured player's return and the substitution watchers every set
// piece installs beside its own.
void cmtComebackWatchersAdd(void);
// A set piece's two steps: first those watchers and its own, then every
// watcher once a frame.
int32_t cmtSetPieceRun(int32_t (*own)(void));

// The remark on a pass gone out: said when the player who put the ball out
// made the last pass; 1 when it spoke or stops the remarks after it.
int32_t cmtEndlineWide(void);
