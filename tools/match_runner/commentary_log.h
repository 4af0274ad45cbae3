// --commentary L: the commentary runs in language L over a voice channel
// that prints every clip, beside its phase changes and requests.
#pragma once

#include <cstdint>
#include <cstdio>

// Registers the commentary's session operations (the game does it at
// start-up) with a printing voice channel and trace, writing to out.
void runnerCommentaryInstall(int32_t language, FILE *out);
