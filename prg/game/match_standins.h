// The match's own stand-ins: routines of the match that its built code
// calls and that are still answered by a stand-in, each in one of the
// stand-in files below, with the subsystem or routine that will replace it.
//
// Beside the hook list of standins.h, and checked by the same tests: a
// listed name must be defined in its stand-in file and nowhere else in
// prg/, the name the rest of the code knows the routine by (when the
// stand-in carries another) must be defined nowhere outside the stand-in
// files, and every routine a stand-in file defines must be listed.  An issue
// that builds one of them deletes the stand-in, takes it off this list and
// points its callers at the built routine in the same change.
#pragma once

#include <cstdint>

struct MatchStandin {
    const char *name;        // the stand-in's name
    const char *file;        // the stand-in file that defines it (from the tree's root)
    const char *routine;     // the routine it stands for, when named otherwise (else null)
    const char *replacedBy;  // what replaces it
};

const MatchStandin *gameMatchStandins(int32_t *count);
// Stand-ins held back on purpose although the routine they stand for is
// built: calling it moves computer matches outside the batch check's
// ranges until the match's faults behind that are mended.  Each names why.
struct MatchStandinHeld {
    const char *name;  // a listed stand-in's name
    const char *why;
};
const MatchStandinHeld *gameMatchStandinsHeld(int32_t *count);
// The stand-in files: the files whose routines all stand in for others.
const char *const *gameMatchStandinFiles(int32_t *count);
// The files that hold stand-ins beside the match's engine-alone service
// defaults and test scaffolding: their listed names are checked, but not
// every routine they define is a stand-in.
const char *const *gameMatchStandinMixedFiles(int32_t *count);
