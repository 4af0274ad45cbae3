// The runner's restore check: proves that the snapshot holds the whole
// simulation.  A window saves the match, plays N frames noting each frame's
// per-record hashes, restores, plays the same N frames again with the same
// script and pad input, and compares frame by frame.  The second pass is the
// one that goes on: the match continues from its end.
#pragma once

#include <cstdint>

// "N" or "N:M" (windows of N frames starting every M frames; M defaults to
// N, and is at least N).  False for anything else.
bool restoreCheckParse(const char *arg, uint32_t *span, uint32_t *every);

// What the window plays and what the caller keeps besides the match
// records (script position, pad ports, its report).
struct RestoreCheckHooks {
    void *ctx;
    // Plays one displayed frame; 0 go on, 1 the run is over (the window
    // stops there too), anything else a status to exit with.
    int  (*step)(void *ctx, uint32_t frame);
    void (*save)(void *ctx);
    void (*restore)(void *ctx);
    void (*quiet)(void *ctx, int on);    // the first pass prints nothing
};

struct RestoreMismatch {
    uint32_t frame;
    int32_t  records;           // number of differing records
    char     names[512];        // their names, ", " between
};

// Plays frames from + 1 .. from + span twice.  Returns the step's status
// (0 or 1) when both passes agree, 4 with *out filled at the first frame
// whose hashes differ, or a step's other status.
int restoreCheckWindow(const RestoreCheckHooks &hooks, uint32_t from, uint32_t span, RestoreMismatch *out);
