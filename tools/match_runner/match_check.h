// --check: a batch of whole matches against ranges set from professional
// football, scaled to the batch's own time of ball in play, and against the
// engine's soundness rows (no freezes, no stalls, the two sides alike, the
// referee at every restart).  match_check.cpp gives the figures, their
// sources and the misses recorded with the evidence of their traces.
#pragma once

#include <cstdint>
#include <cstdio>

#include "tools/match_runner/match_table.h"

// What the check is told of the batch besides its rows: the computer level
// (recorded misses name their levels) and the frame rate (rows count
// displayed frames).
struct MatchCheckSetting {
    uint8_t level = 2;
    int     fps = 60;
};

// The lines of the check; false when a row is out of its range and no miss
// is recorded for it at this level, or a recorded miss went beyond what was
// recorded.
bool runnerMatchCheck(FILE *out, const MatchTableRow *rows, uint32_t n, const MatchCheckSetting &setting);

// The batch line after the totals: injuries, keepers' throws, the referee
// at the restarts, substitutions, rule-10 whistles, the time of ball in play.
void runnerBatchTotalsPrint(FILE *out, const MatchTableRow *rows, uint32_t n, int fps);
