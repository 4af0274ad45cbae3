// A 64-bit hash of the simulation records (FNV-1a over their bytes): the
// phase state, MatchState, GameSettings, MatchSetup, the HUD request words,
// the sound-hook record, the fade, the match random seed, the 23 actors and
// their motion instances, the ball and the
// wet-pitch flag.  Equal records give equal hashes on every machine;
// the match runner prints it to show that a seed replays exactly.
#pragma once

#include <cstdint>

uint64_t mtStateHash();
