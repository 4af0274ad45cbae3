// The match settings of a single match (panel 7): the 20-row setting list
// of the game options and display options, turned into the condition bytes
// of the fixture record when it is confirmed; rows left on their random
// value become bits of the random-conditions mask, rolled at once and
// again whenever a match restarts.  Also the stadium table behind row 12
// and the copy of the display options into every match's record.
#pragma once

#include <cstdint>

struct SettingList;

enum : int32_t {
    FE_STADIUM_ENTRIES = 30,
    FE_STADIUM_RANDOM_ENTRY = 29,
    FE_STADIUM_NONE = 255,       // the random entry's stadium
    FE_REFEREE_CHOICES = 11,     // row 14: ten referees, then "random"
    FE_RANDOM_STADIUM = 0,       // random-conditions bits
    FE_RANDOM_TIME_OF_DAY = 1,
    FE_RANDOM_WEATHER = 2,
    FE_RANDOM_REFEREE = 3,
    FE_RANDOM_HOME_SUPPORT = 4,
    FE_RANDOM_AWAY_SUPPORT = 5,
    FE_RANDOM_BALL = 6,
    FE_RANDOM_BITS = 7,
};

struct FeStadiumEntry {
    uint8_t excluded;
    uint8_t stadium;
    uint16_t texture;            // the preview picture
};

extern FeStadiumEntry g_feStadiums[FE_STADIUM_ENTRIES];
// Panel 7's list.
extern SettingList g_feSettingsList;

// The list's rows from the options (and the stadium table's exclusions from
// the unlock flags).
void feMatchSettingsLoad();
// The confirmed rows back to the options and into the fixture record, the
// referee and officials, then the random roll; only for panel result 2 or 11.
void feMatchSettingsApply();
// After a step of row 12 in `direction` (-1, +1): past excluded entries;
// row 7's extra-time rule fixes row 8 (the shoot-out) unless the match type is 7.
void feStadiumRowFix(int32_t direction);
// One bit of the random-conditions mask (match types 0, 5 and 7 only).
void feSetRandomBit(int32_t bit, int32_t on);
uint32_t feRandomMask();
// Rolls the conditions whose bits are set (match types 0, 5 and 7 only).
void feRollRandomConditions();
// The display options into the fixture record and each controller slot's
// control settings into its match record: every match, from every mode.
void feSetMatchConditions();

// The stadium of entry 0-29 (255 for others and the random entry).
uint8_t feStadiumOfEntry(int32_t entry);
// The name of a stadium from its option record, null for 255 or no record.
const char *feStadiumName(int32_t stadium);
// The name message of row 14's referee choice 0-9.
uint32_t feRefereeNameMsg(int32_t choice);
// The referee (official index) of row 14's choice 0-9; 255 for the random choice.
uint8_t feRefereeOfChoice(int32_t choice);

// Panel 7's ticker help of the cursor row.
uint32_t feMatchSettingsHelp(int32_t row, int32_t value);
void feMatchSettingsTicker();
// The value texts of panel 7's rows (null for rows shown otherwise).
const uint32_t *const *feMatchSettingsValueTables();

// Tests: the mask cleared and the stadium table back to its start.
void feMatchSettingsReset();
