// What the three competition settings panels share: the row table copies,
// the extra level, the work record's views the loads read, the screen
// steps of the list and the cover that closes a panel.
#pragma once

#include <cstdint>

#include "prg/frontend/fe_comp_settings.h"
#include "prg/frontend/fe_list.h"

namespace fecomp {

enum : int32_t {
    REDRAW_LABELS = 1,
    REDRAW_VALUES = 2,
    REDRAW_CURSOR = 4,
    PICTURE_BACK = 20169,
    LEVEL_MAX = 4,
    LEVEL_MAX_EXTRA = 5,
    UNLOCK_BALL = 4,
    UNLOCK_ROW13 = 5,
    UNLOCK_LEVEL = 6,
    UNLOCK_AWARD = 17,
    DISPLAY_BYTE0 = 0,
    DISPLAY_BYTE1 = 1,
    DISPLAY_BYTE2 = 2,
    HELP_HEADING = 0xc80026,
    HELP_RANDOM_BALL = 0xca0071,
    BALL_RANDOM = 7,
};

extern const uint32_t kLevel[];
extern const uint32_t kLevelExtra[];
extern const uint32_t kLength[];
extern const uint32_t kOffOn[];
extern const uint32_t kBall[];
extern const uint32_t kKnockout[];

bool inFrontEnd();
// Values 0-5 instead of 0-4 on the level row.
bool extraLevel();

void resetFromTable(SettingList &l, const FeRowDefault *table, int32_t rows);
// Every row's value and bounds from the saved ones, unlocked and shown.
void loadSaved(SettingList &l, int32_t rows);
// Every row's saved value and bounds = the current ones.
void saveAll(SettingList &l, int32_t rows);
void writeBack(const SettingList &l, FeRowDefault *table, int32_t rows);
void lockRows(SettingList &l, const int8_t *rows, int32_t count);
// The level row's top and value texts by the extra level.
void levelRow(SettingList &l, int32_t row);
void clampToMaximum(SettingRow &r);
// A value both worked on and saved (the competition mode's loads).
void setBoth(SettingRow &r, int32_t v);

// Team records whose first byte marks them user-controlled (1-32).
int32_t userTeamRecords();
bool recordHoldsDatabaseTeam(int32_t index);
uint8_t displayByte(int32_t n);
void displayByteSet(int32_t n, int32_t v);
void glyphFlagsClear();
void glyphFlagsSet();

// The ball row's help: its own, the random ball's for value 7.
uint32_t ballHelp(int32_t value, uint32_t own);

// Screen steps over a list: build it with the labels, the per-frame update
// with the value tables (the level row's swapped by the extra level), the
// run (answers 1 and 2 stored as the panel result; value changes run
// `depends` and redraw the values) and the close's list teardown.
void build(SettingList &l, const uint32_t *labels);
void update(SettingList &l, const FeListValueTable *tables, int32_t levelRowIndex, void (*ticker)());
int32_t run(SettingList &l, void (*depends)());
void teardown(SettingList &l);
// The panel's cover as it closes: picture 20169 in the front end, the
// career cover in the competition mode (then the glyph flags set again);
// 1 once covered.
int32_t coverForClose();

// The rows of the league and cup lists that hold the same option bits and
// display bytes (each list numbers them its own way).
struct OptionRows {
    int8_t setup, switch8, switch9, kits, switch18, ball, switch13;
};
// Their working values from the work record's option bits and the display
// bytes; then their saved values into the two (the bits and bytes in the
// order the commit writes them).
void loadOptionRows(SettingList &l, const OptionRows &r);
void commitOptionRows(const SettingList &l, const OptionRows &r);

// The shared sequencer state of the league and cup panels.
int32_t runPanel(int32_t panel, int32_t *step);

}  // namespace fecomp

// Each panel's record, row table and steps back to their start.
void feLeagueSettingsResetAll();
void feCupSettingsResetAll();
void feCareerSettingsResetAll();
