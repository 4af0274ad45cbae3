// The start of a headless match for the match tests and the runner: the
// match flow's fixture (prg/matchflow/matchflow.h) with the stand-ins of
// what the rest of the match flow does around it.
#pragma once

#include <cstdint>

#include "prg/match/people/match_setup.h"

// The fixture of a headless match: the match set-up's options and the
// players' form.  formPreset 0 rolls the form, as the game's default
// options do; 1-5 presets every player of both sides to formPreset - 1
// through game options 3 and 4, as the options screen can (3: the normal
// form the scripted scenarios are measured for).
struct StandinSetupOptions : MatchSetupOptions {
    uint8_t formPreset = 0;
};
enum : uint8_t { STANDIN_FORM_ROLLED = 0, STANDIN_FORM_NORMAL = 3 };
inline StandinSetupOptions standinSetupDefaults()
{
    StandinSetupOptions o;
    static_cast<MatchSetupOptions &>(o) = mtMatchSetupDefaults();
    return o;
}
// The whole start of a headless match as the runner, the match tests and
// the benchmark play it: the generated database bound (once), every record
// reset with the recording services and the camera switch, the 60 or 50 Hz
// set, the actors in a 4-4-2 start shape, the fixture as the match flow
// prepares it (mflPrepareFixture, with each team's stored plan, over the
// default option data, built once from the database as the game has its
// own; the general random channel, which the players' form draws from,
// seeded from seed),
// the stand-in phase slots and the match random channel seeded with seed.
// Returns 0 when the database or the venue data fails.
int32_t standinMatchStart(uint32_t seed, int32_t fps, int32_t fast, const StandinSetupOptions &fixture);
