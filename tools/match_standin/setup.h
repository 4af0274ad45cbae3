// The start of a headless match for the match tests and the runner: the
// match set-up (prg/match/people/match_setup.h) with the stand-ins of what the
// match flow does around it.
#pragma once

#include <cstdint>

#include "prg/match/people/match_setup.h"

using StandinSetupOptions = MatchSetupOptions;
inline StandinSetupOptions standinSetupDefaults() { return mtMatchSetupDefaults(); }
// The match set-up, then the stand-in phase slots of the goal and the end
// of a period (their handlers are not built).  0 when the venue data does
// not install.
int32_t standinMatchSetup(const StandinSetupOptions &opt);

// The whole start of a headless match as the runner, the match tests and
// the benchmark play it: the generated database bound (once), every record
// reset with the recording services and the camera switch, the 60 or 50 Hz
// set, the actors in a 4-4-2 start shape, the fixture's set-up and the match
// random channel seeded with seed.  Returns 0 when the database or the
// venue data fails.
int32_t standinMatchStart(uint32_t seed, int32_t fps, int32_t fast, const StandinSetupOptions &fixture);

