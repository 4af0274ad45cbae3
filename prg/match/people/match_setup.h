// The match set-up: the one routine that fills the fixture, both sides'
// records and the match options before a match starts.  The headless
// runner, the match tests and the game's match flow all call it.
//
// From the bound game database: both sides' team sheets, tactics and the
// 32 match records of each squad.  From the options: the rules, the
// computer level, whether the referee takes part and whether players can
// be injured.  Fields no data source names take the values given below
// (see mtMatchSetup).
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
// Runs the set-up.  The database must be bound; returns 0 when the venue
// data does not install, else 1.  The phase and top-state slots are left
// empty for the match phases to fill.  The sides' line-ups, strategies and
// takers are not set here: the caller applies each team's stored plan next
// (tpMatchSetupPlans), or a side starts from the last match's sheet.
int32_t mtMatchSetup(const MatchSetupOptions &opt);
