// The fixture of the coming (or simulated) match: one static record for the
// whole run.  The front end, the network set-up and the career fill it; the
// match flow, the match engine, the AI and the presentation read it.  It
// lives beside the team sheets, below the match, because the database's
// match-side helpers (kit colours, the substitution screens' sheet, the plan
// export) read the fixture's team ids.
//
// The layout is byte for byte the one the front end numbers (its offsets
// 0-30, prg/frontend/fe_setup.h) and the network set-up message carries
// (bytes 4-28); the shell reads bytes 27 and 30.  Where the match engine
// reads a byte, its name is the engine's; the match flow's names for them
// are aliases: season (lookCondition), gameOption1 (cpuLevel), extraTime,
// shootOut, goldenGoalRule (extraTimeOn, shootoutOn, goalRuleExtraTime),
// extraSubstitutions (subsSetting), replayOption (trailSwitch), gameSpeed
// (fastPlay).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

enum : uint8_t { MT_OFFICIALS = 4 };

struct MatchSetup {
    uint16_t teamId[2];            // database team ids of side 0 (home) and side 1 (away)
    uint8_t  stadium;              // stadium id (the option data's record exists below 30)
    uint8_t  sideFlag;             // the set-ups' side byte: cleared by the boot reset
    uint8_t  timeOfDay;            // 0 day, 1 night
    uint8_t  weather;              // 0 dry, 1 rain
    // The season byte of the venue's light preset; 1 also switches two look
    // members of the players.
    uint8_t  lookCondition;
    uint8_t  venueOption;          // the first match-condition option byte (1 = on)
    uint8_t  injuriesOn;
    uint8_t  cpuLevel;             // game option 1: the computer level
    uint8_t  extraTimeOn;
    uint8_t  shootoutOn;
    uint8_t  goalRuleExtraTime;    // 0 none, 1 golden goal, 2 silver goal
    uint8_t  matchLength;          // a half lasts (matchLength + 1) x 150 seconds
    uint8_t  ruleValue;            // the two further rule bytes: a rule value
    uint8_t  knockoutCode;         // and the knockout code (1-3)
    uint8_t  subsSetting;          // substitutions allowed = value + 3
    uint8_t  supporterLevel[2];    // crowd level 0-3 per side
    uint8_t  officials[MT_OFFICIALS];   // the referee and three more: indices 0-80 of the officials table
    uint8_t  ballKind;             // 0-6
    uint8_t  trailSwitch;          // the replay option: replays and the highlights draw the ball trail
    uint8_t  fastPlay;             // 1 = two scene ticks per displayed frame
    uint8_t  awayFormBonus;        // side 1's players may gain one condition step
    uint8_t  refereeBiasOn;        // the match engine's byte
    uint8_t  frameIntervalRequest; // the shell's byte: apply the frame interval fastPlay chooses
    uint8_t  spare[11];
};
static_assert(std::is_trivially_copyable_v<MatchSetup>);
static_assert(sizeof(MatchSetup) == 42);
static_assert(offsetof(MatchSetup, stadium) == 4 && offsetof(MatchSetup, lookCondition) == 8);
static_assert(offsetof(MatchSetup, matchLength) == 15 && offsetof(MatchSetup, supporterLevel) == 19);
static_assert(offsetof(MatchSetup, officials) == 21 && offsetof(MatchSetup, ballKind) == 25);
static_assert(offsetof(MatchSetup, fastPlay) == 27 && offsetof(MatchSetup, frameIntervalRequest) == 30);

extern MatchSetup matchSetup;
