// The match engine's part of a fixture's set-up, run by the match flow's
// fixture (mflPrepareFixture) after the squads and the tactics: from the
// options the rules, the computer level, whether the referee takes part
// and whether players can be injured; the engine's per-match records, the
// venue of our content and the empty handler slots.  Fields no data source
// names take the values given below (see mtMatchSetup).
#pragma once

#include <cstdint>

struct MatchSetupOptions {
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
    uint8_t  refereeOn;        // 1: the referee (actor 0) takes part
    uint8_t  injuriesOn;       // 1: players can be injured
};

// The game's default options: teams 0 and 1, length 0, no extra time or
// shoot-out, match type 0, leniency and spread 50, no highlight
// presentation, the default computer level 2, the referee on and injuries
// on.
MatchSetupOptions mtMatchSetupDefaults();
// Runs the set-up (the options' team ids are the fixture's: mflPrepareFixture
// stores them); returns 0 when the venue data does not install, else 1.
// The phase and top-state slots are left empty for the match phases to
// fill.  The sides' line-ups, strategies and takers are not set here: the
// fixture applies each team's stored plan next (tpMatchSetupPlans).
int32_t mtMatchSetup(const MatchSetupOptions &opt);
