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
