// --commentary L: the commentary runs in language L over a voice channel
// that prints every clip, beside its phase changes and requests.
#pragma once

#include <cstdint>
#include <cstdio>

// Registers the commentary's session operations (the game does it at
// start-up) with a printing voice channel and trace, writing to out.
void runnerCommentaryInstall(int32_t language, FILE *out);
// Loads language L's phrase table from the speech archive of the install
// in DIR (its dat/ folder), else of this build's own data set; true when a
// table came in.  A damaged table is reported on err; without a table the
// commentary says nothing after INIT, and each session start says so.
bool runnerCommentaryTableLoad(int32_t language, const char *install, FILE *err);

// --matches with --commentary: the commentary runs in every match of the
// batch over a voice channel that only counts, and each match's tally says
// what it did: the requests and those said, the clips, the goals it
// followed to the kick-off after them (or to the match end), and the
// stretches of play it missed (more than RUNNER_CMT_MISSED_FRAMES frames of
// play while it was out of its in-play phase).
// The tally also counts the open-play remarks said, by family, and the
// stoppages whose first frame out of play still found a remark of play
// pending (the in-play phase empties its list as it leaves).
// It also counts the introduction's remarks said over the line-up scene,
// the breaks and those whose opening line was said, the timed remarks of
// the clock said, and whether the match end reached the hand-off.
enum { RUNNER_CMT_MISSED_FRAMES = 300 };
enum {
    RUNNER_CMT_INTRO_LAST = 104,
    RUNNER_CMT_BREAK_FIRST = 914,   // the breaks' opening lines
    RUNNER_CMT_BREAK_LAST = 921,
    RUNNER_CMT_TIMED_FIRST = 1137,
    RUNNER_CMT_TIMED_LAST = 1160,
};
enum RunnerCmtFamily { RUNNER_CMT_PASSES, RUNNER_CMT_RUNS, RUNNER_CMT_SHOTS, RUNNER_CMT_KEEPERS, RUNNER_CMT_CROSSES,
                       RUNNER_CMT_FAMILIES };
struct RunnerCommentaryTally {
    int32_t requests, said, clips, goalsFollowed, missed;
    int32_t openPlay[RUNNER_CMT_FAMILIES];
    int32_t pendingKept;
    int32_t intro, breaks, breaksSpoken, timed, ends;
};
// The family of an open-play group, -1 for another group.
int32_t runnerCmtFamilyOf(int32_t group);
void runnerCommentaryBatchInstall(int32_t language);
void runnerCommentaryMatchStart(void);
// Once a displayed frame, with the match's phase.
void runnerCommentaryMatchFrame(uint8_t matchPhase);
RunnerCommentaryTally runnerCommentaryMatchTally(void);
