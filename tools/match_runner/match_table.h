// Whole matches with acting puppets, seed after seed, for the runner's
// --matches, its statistics script and the restart benchmark: per match the
// result, fouls, cards, restarts by kind, shots and frames, per team the
// totals, and whether the two teams' totals agree.  One team of the database
// plays on both sides, so each side's totals estimate the same thing.
#pragma once

#include <cstdint>
#include <cstdio>

enum : int32_t {
    MT_TABLE_KINDS = 7,   // free kick, throw-in, corner, goal kick, penalty, offside, kick-off after a goal
};

struct MatchTableRow {
    uint32_t seed;
    uint32_t frames;             // displayed frames to the final whistle (or to the stall)
    uint8_t  stalled;            // 1: no change of scene, phase or step for too long
    uint8_t  stallPhase[3];
    int32_t  goals[2], fouls[2], cards[2], shots[2];
    int32_t  restarts[2][MT_TABLE_KINDS];   // by the team that takes the restart
    uint32_t phaseFrames[27];    // displayed frames spent in each phase
    uint64_t restartFrames[27];  // match frames simulated in each restart phase (restart walks included)
};

// The kind names in table order, and the phase of each kind (255 for the
// kick-off after a goal, counted from the goals).
extern const char *const  kMatchTableKindNames[MT_TABLE_KINDS];
extern const uint8_t      kMatchTableKindPhases[MT_TABLE_KINDS];

// Plays one whole match of seed at fps (frames caps it, 0 for the runner's
// limit) with acting puppets; false only when the set-up fails.
bool runnerTableMatch(uint32_t seed, int fps, uint32_t frames, uint32_t stallFrames, MatchTableRow *row);
// --matches: n matches from seed on, a line each, then the totals, the
// agreement of the two teams and the closing note.  Returns the exit status
// (0, 1 when a set-up failed, 3 when a match stalled).
int runnerMatchTable(FILE *out, uint32_t seed, uint32_t n, int fps, uint32_t frames, uint32_t stallFrames);
