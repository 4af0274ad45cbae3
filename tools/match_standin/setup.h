// Stand-in of the match flow's set-up, for the match tests and the headless
// runner: the match rules reset, MatchSetup from the options, both sides'
// team sheets, tactics and 32 records from the bound game database, look
// record 0 (the referee's leniency and spread), the venue data and the
// phase slots.  The real set-up belongs to the match flow.
#pragma once

#include <cstdint>

struct StandinSetupOptions {
    uint16_t team[2];          // database team ids of sides 0 and 1
    uint8_t  matchLength;
    uint8_t  extraTimeOn;
    uint8_t  shootoutOn;
    uint8_t  goalRuleExtraTime;    // 0 none, 1 golden goal, 2 silver goal
    uint32_t matchType;
    uint8_t  refereeLeniency;  // 0-100
    uint8_t  refereeSpread;    // 0-100
    uint8_t  presentation;     // the highlight presentation setting (4 = none)
    uint8_t  cpuLevel;         // the computer level of the game options (0-6)
};

// Default options: teams 0 and 1, length 0, no extra time or shoot-out,
// match type 0, leniency and spread 50, no highlight presentation, the
// game options' default computer level 2.
StandinSetupOptions standinSetupDefaults();
// Runs the set-up.  The database must be bound; returns 0 when the venue
// data does not install, else 1.
int32_t standinMatchSetup(const StandinSetupOptions &opt);
// The match ability words of a database player: words 0-8 as in his
// attribute block, words 9-11 re-packed (foot, acrobatics, body charge,
// age and height, catching).
void standinAbilityWords(const uint32_t attr[18], uint32_t out[12]);

// The whole start of a headless match as the runner, the match tests and
// the benchmark play it: the generated database bound (once), every record
// reset with the recording services and the camera switch, the 60 or 50 Hz
// set, the actors in a 4-4-2 start shape, the fixture's set-up and the match
// random channel seeded with seed.  Returns 0 when the database or the
// venue data fails.
int32_t standinMatchStart(uint32_t seed, int32_t fps, int32_t fast, const StandinSetupOptions &fixture);

// The match flow's break at the end of a period (GameSettings.matchEnded):
// clears matchEnded and, by what follows the period (phsAfterPeriod, stored
// into *code when code is not null): 4 the shoot-out (period 4, phase 8),
// 5 and 6 the next period from the period start; anything else ends the
// match.  Returns 1 when the match goes on.
int32_t standinBreakContinue(uint8_t *code);
