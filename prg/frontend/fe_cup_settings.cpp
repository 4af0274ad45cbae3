// Panel 6, the cup settings: nineteen rows for a new cup, a cup continued
// from a loaded file (the cup item's sub-item 2) or a running cup.
#include <cstring>
#include <initializer_list>

#include "prg/career/career_work.h"
#include "prg/frontend/fe_comp_local.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"

using namespace fecomp;

namespace {

// Edits a nineteen-row list of cup settings and turns it into the state of a competition. The
// panel callbacks carry the flow: create resets the rows from a table and loads them, run passes
// feCupSettingsDepends along so that linked rows follow a change, and closing commits when the
// panel result is 2. Edits live in each row's working field, while the commit reads the value
// field after saveAll. The row table outlives the panel, so it has to be filled before the list is
// reset from it.
enum : int32_t {
    ROW_OK = 0,
    ROW_LENGTH = 1,
    ROW_LEVEL = 2,
    ROW_PRESET = 3,
    ROW_DB_TEAMS = 4,
    ROW_GROUPS = 5,
    ROW_LETTERS = 6,
    ROW_TEAMS = 7,
    ROW_USERS = 8,
    ROW_SWITCH20 = 9,
    ROW_KITS = 10,
    ROW_SWITCH8 = 11,
    ROW_FATIGUE = 12,
    ROW_ABSENCES = 13,
    ROW_BALL = 14,
    ROW_SWITCH13 = 15,
    ROW_SETUP = 16,
    ROW_SWITCH9 = 17,
    ROW_SWITCH18 = 18,
    PRESET_CUSTOM = 5,
    KIND_CUSTOM_KNOCKOUT = 5,
    KIND_CUSTOM_GROUPS = 7,
    LOADED_CUP = 2,          // the cup item's sub-item that continues a loaded cup
    GROUP_SIZE = 4,
    GROUP_ENTRIES = 8,
    GROUPS_TEAMS_MIN = 8,
    KNOCKOUT_TEAMS_MIN = 3,
    CUSTOM_TEAMS = 32,
    FLOW_TEAMS_CUSTOM = 32,
    FIRST_ROUND_SLOTS = 96,
    HELP_TEAMS = 0xca0016,
    HELP_USERS = 0xca0017,
};

// One entry per row, in row order. These are copied into g_feCupRowTable and stay unchanged
// themselves, so feCupSettingsResetAll can return to them after a commit has written to the table.
const FeRowDefault kDefaults[FE_CUP_ROWS] = {
    {0, 0, 0, 0, 0, 1},  {1, 0, 5, 0, 1, 1},   {2, 0, 4, 0, 0, 1}, {0, 0, 5, 0, 1, 1}, {0, 0, 1, 1, 1, 1},
    {1, 0, 1, 1, 1, 1},  {0, 0, 1, 0, 1, 1},   {32, 3, 32, 0, 1, 1}, {1, 1, 32, 0, 1, 1}, {0, 0, 1, 0, 1, 1},
    {1, 0, 1, 0, 1, 1},  {0, 0, 1, 0, 1, 1},   {1, 0, 1, 0, 1, 1}, {1, 0, 1, 0, 1, 1}, {0, 0, 7, 0, 1, 1},
    {0, 0, 1, 0, 1, 1},  {0, 0, 2, 0, 1, 1},   {1, 0, 1, 0, 1, 1}, {1, 0, 1, 0, 1, 1},
};

const uint32_t kLabels[FE_LIST_ROWS] = {
    0x200a2, 0x2000a, 0x20011, 0x20034, 0x20033,   0x20035,   0x20039, 0x2003a, 0x2003b, 0x6a0009,
    0x20085, 0x2008e, 0x20059, 0x20017, 0x12c0030, 0x12c0031, 0x2002d, 0x2005a, 0x20021, 0,
};
const uint32_t kPresets[] = {0x660001, 0x660002, 0x660003, 0x660004, 0x660034, 0x660007};
const uint32_t kDbTeams[] = {0x12c0009, 0x12c000b};
const uint32_t kStages[] = {0x20036, 0x20038};
const uint32_t kLetters[] = {0x2008f, 0x20090};
// Rows 7 and 8 show numbers (the list's cup texts).
const FeListValueTable kValues[FE_LIST_ROWS] = {
    nullptr, kLength, kLevel, kPresets, kDbTeams, kStages, kLetters, nullptr, nullptr, kOffOn,
    kOffOn,  kOffOn,  kOffOn, kOffOn,   kBall,    kOffOn,  kKnockout, kOffOn, kOffOn,
};
// Indexed by row. Row 16 holds 0 because the ticker replaces it with an entry of kSetupHelp chosen
// by the row's value.
const uint32_t kHelp[FE_CUP_ROWS] = {
    HELP_HEADING, 0xca0021, 0xca0022, 0xca0030, 0xca0072, 0xca0073, 0xca0015, HELP_TEAMS, HELP_USERS, 0xca0018,
    0xca0040,     0xca0044, 0xca007c, 0xca0023, 0xca0075, 0xca003f, 0,        0xca0074,   0xca0009,
};
const uint32_t kSetupHelp[] = {0xca0010, 0xca0011, 0xca0013};

// The presets of row 3 (value 5 is the custom cup): team count and stage
// layout (1: groups of four).
const uint8_t kPresetTeams[8] = {32, 16, 7, 12, 6, 32, 0, 0};
// Presets 0 and 1 (32 and 16 teams) play groups, while 2 to 4 (7, 12 and 6 teams) are plain
// knockouts. There are eight entries because presetIndex masks with 7, so even an unexpected row
// value stays inside the array.
const uint8_t kPresetGroups[8] = {1, 1, 0, 0, 0, 0, 0, 0};

const OptionRows kOptionRows = {ROW_SETUP, ROW_SWITCH8, ROW_SWITCH9, ROW_KITS, ROW_SWITCH18, ROW_BALL, ROW_SWITCH13};
// A loaded cup fixes only its structure; a running one also loses the rows of
// kLockedInCompetition, such as the user count.
const int8_t kLockedWhenLoaded[] = {ROW_PRESET, ROW_DB_TEAMS, ROW_GROUPS, ROW_TEAMS};
const int8_t kLockedInCompetition[] = {ROW_SWITCH18, ROW_BALL, ROW_PRESET, ROW_DB_TEAMS,
                                       ROW_GROUPS,   ROW_TEAMS, ROW_USERS, ROW_SWITCH20};
const int8_t kLockedWithoutBit9[] = {ROW_LENGTH, ROW_LEVEL, ROW_FATIGUE, ROW_BALL};

int32_t s_step;
// Whether g_feCupRowTable has been filled. Filling it just once lets the choices written back by a
// commit survive the next opening of the panel.
bool s_tableSet;

SettingList &list() { return g_feCupList; }
SettingRow &row(int32_t n) { return g_feCupList.rows[n]; }

void ensureTable()
{
    if (s_tableSet)
        return;
    for (int32_t i = 0; i < FE_CUP_ROWS; i++)
        g_feCupRowTable[i] = kDefaults[i];
    s_tableSet = true;
}

// The front end test matters: during a running cup the menu's sub-item alone does not count.
bool loadedCup() { return inFrontEnd() && g_feMainMenu.subItem == LOADED_CUP; }
// Reads the working field, so the answer follows an edit before it is saved.
bool withGroups() { return row(ROW_GROUPS).working == 1; }
int32_t presetIndex() { return row(ROW_PRESET).working & 7; }

// Presets fix the structural rows; with groups the switch of row 9 is off
// and the lettered-groups row is free.
void locks()
{
    bool preset = row(ROW_PRESET).working != PRESET_CUSTOM;
    for (int32_t r : {ROW_DB_TEAMS, ROW_GROUPS, ROW_TEAMS})
        row(r).locked = preset ? 1 : 0;
    // A preset also forces this row to 0, because the player can no longer reach it to change it
    // back.
    if (preset)
        row(ROW_DB_TEAMS).working = 0;
    if (withGroups()) {
        row(ROW_SWITCH20).working = 0;
        row(ROW_SWITCH20).locked = 1;
        row(ROW_LETTERS).locked = 0;
    } else {
        row(ROW_SWITCH20).locked = 0;
        row(ROW_LETTERS).locked = 1;
    }
}

// Kind groups 0 to 5 equal the preset numbers; anything else falls back to preset 0.
int32_t kindGroupToPreset(int32_t group) { return group >= 0 && group <= PRESET_CUSTOM ? group : 0; }

void loadFromCompetition()
{
    const FeSetupHooks &h = g_feSetupHooks;
    int32_t level = int32_t(carGetOptionBits3to5());
    // The extra level is shown only while it is unlocked; otherwise a competition stored with it
    // appears at LEVEL_MAX.
    if (level == LEVEL_MAX_EXTRA && !feIsUnlocked(UNLOCK_LEVEL))
        level = LEVEL_MAX;
    row(ROW_LENGTH).working = int16_t(carGetOptionBits0to2());
    row(ROW_LEVEL).working = int16_t(level);
    row(ROW_ABSENCES).working = int16_t(carGetOptionBit6());
    row(ROW_FATIGUE).working = int16_t(carGetOptionBit7());
    row(ROW_PRESET).working = int16_t(kindGroupToPreset(h.careerKindGroup()));
    row(ROW_DB_TEAMS).working = recordHoldsDatabaseTeam(0) ? 1 : 0;
    // Family 1 becomes 0 (knockout) and family 2 becomes 1 (groups).
    row(ROW_GROUPS).working = int16_t(h.careerKindFamily() - 1);
    row(ROW_LETTERS).working = int16_t(carGetLetteredGroups());
    // Depends on the groups row set just above, since withGroups reads it: group cups sum their
    // entries, knockouts count the first round.
    int32_t teams = withGroups() ? h.careerEntryTeamsSum() : h.careerFirstRoundTeams();
    row(ROW_TEAMS).working = int16_t(teams);
    row(ROW_USERS).working = int16_t(userTeamRecords());
    // Both maxima follow the team count, so there can be no more users than teams.
    row(ROW_USERS).maximum = row(ROW_USERS).workingMaximum = int16_t(teams);
    row(ROW_SWITCH20).working = int16_t(carGetOptionBit20());
    loadOptionRows(list(), kOptionRows);
    // Makes saved and working fields agree, so the list starts out showing the competition's
    // settings as its saved ones.
    for (SettingRow &r : list().rows)
        r.value = r.working;
}

void lockForRunningCup()
{
    if (loadedCup()) {
        lockRows(list(), kLockedWhenLoaded, int32_t(sizeof kLockedWhenLoaded));
        return;
    }
    lockRows(list(), kLockedInCompetition, int32_t(sizeof kLockedInCompetition));
    // Without option bit 9 a running cup also loses length, level and fatigue; the ball row is in
    // both lists.
    if (!carGetOptionBit9()) {
        lockRows(list(), kLockedWithoutBit9, int32_t(sizeof kLockedWithoutBit9));
        glyphFlagsClear();
    }
}

int32_t create(int32_t)
{
    feCupSettingsReset();
    build(list(), kLabels);
    g_feRedrawBits = feAddBits(g_feRedrawBits, REDRAW_VALUES);
    fePanelUpdate(FE_PANEL_CUP);
    return 0;
}

void ticker() { feCupSettingsTicker(); }

int32_t panelUpdate(int32_t)
{
    update(list(), kValues, ROW_LEVEL, ticker);
    return 0;
}

int32_t panelRun(int32_t) { return run(list(), feCupSettingsDepends); }

// Returns 0 until coverForClose succeeds, and then tears the list down and returns 1. Only result
// 2 commits; with any other result the edits never reach the competition or the row table.
int32_t closing(int32_t)
{
    feTicker(0);
    if (!coverForClose())
        return 0;
    teardown(list());
    if (g_fePanelResult == 2)
        feCupSettingsCommit();
    return 1;
}

// Structure entries 0-7: byte `value` for every entry i with 4i within the
// team count, `after` for the first entry past them, 0 for the rest.
void legsOfEntries(int32_t teams)
{
    bool past = false;
    // For 8 teams, entries 0 to 2 qualify (4 * 2 = 8 is still within the count), entry 3 is the
    // first one past, and entries 4 to 7 get 0. For 32 teams all eight get 1.
    for (int32_t i = 0; i < GROUP_ENTRIES; i++) {
        int32_t legs = 0;
        if (GROUP_SIZE * i <= teams) {
            legs = 1;
        } else if (!past) {
            legs = 1;
            past = true;
        }
        g_feSetupHooks.careerSetEntryLegs(i, legs);
    }
}

void groupSlotCounts(int32_t teams)
{
    bool past = false;
    // For 12 teams, entries 0 to 2 get four slots each, entry 3 gets 12 % 4 = 0, and the rest stay
    // at 0. With 32 teams every entry gets four.
    for (int32_t i = 0; i < GROUP_ENTRIES; i++) {
        int32_t count = 0;
        if (GROUP_SIZE * i < teams) {
            count = GROUP_SIZE;
        } else if (!past) {
            count = teams % GROUP_SIZE;
            past = true;
        }
        g_feSetupHooks.careerSetEntrySlotCount(i, count);
    }
}

}  // namespace

SettingList g_feCupList;
FeRowDefault g_feCupRowTable[FE_CUP_ROWS];
const FePanelOps g_feCupPanelOps = {create, panelUpdate, fePanelOpenWhenUncovered, closing, panelRun};

// Presets 0 to 4 are their own kind number. The custom preset becomes 7 with groups and 5 without,
// and a value out of range becomes kind 0.
uint8_t feCupKindOfRow(int32_t row3, int32_t row5)
{
    if (row3 == PRESET_CUSTOM)
        return row5 == 1 ? KIND_CUSTOM_GROUPS : KIND_CUSTOM_KNOCKOUT;
    return uint8_t(row3 >= 0 && row3 < PRESET_CUSTOM ? row3 : 0);
}

void feCupSettingsReset()
{
    ensureTable();
    resetFromTable(list(), g_feCupRowTable, FE_CUP_ROWS);
    if (!inFrontEnd())
        row(ROW_OK).value = 1;
    feCupSettingsLoad();
    // The cursor must be 0 before the call below, because feCupSettingsDepends acts on the
    // cursor's row. Left on the groups row, it would put the teams back to 32 and the users to 1.
    list().cursor = 0;
    feCupSettingsDepends();
}

void feCupSettingsLoad()
{
    loadSaved(list(), FE_CUP_ROWS);
    // Locked first as a starting state; locks() below releases the rows that the preset and stage
    // layout leave free.
    row(ROW_GROUPS).locked = 1;
    row(ROW_LETTERS).locked = 1;
    if (!feIsUnlocked(UNLOCK_BALL))
        row(ROW_BALL).locked = 1;
    if (!feIsUnlocked(UNLOCK_ROW13))
        row(ROW_SWITCH13).locked = 1;
    levelRow(list(), ROW_LEVEL);
    locks();
    row(ROW_USERS).workingMaximum = row(ROW_TEAMS).working;
    // A new cup is complete here, as its settings come from the saved rows. Loaded and running
    // cups go on to read the competition.
    if (inFrontEnd() && !loadedCup())
        return;
    // Has to follow locks(), which would otherwise reopen rows such as the team count when the
    // preset is custom.
    lockForRunningCup();
    loadFromCompetition();
}

// Treats the cursor's row as the one just changed and adjusts the rows that hang on it. The part
// after the switch runs for every row.
void feCupSettingsDepends()
{
    SettingList &l = list();
    switch (l.cursor) {
    case ROW_PRESET: {
        int32_t p = presetIndex();
        int16_t teams = kPresetTeams[p];
        // Preset 2, for example, sets 7 teams, limits teams and users to 7, and puts the users
        // back to 1.
        row(ROW_TEAMS).working = row(ROW_TEAMS).workingMaximum = row(ROW_USERS).workingMaximum = teams;
        row(ROW_USERS).working = 1;
        bool custom = p == PRESET_CUSTOM;
        row(ROW_DB_TEAMS).locked = custom ? 0 : 1;
        if (!custom)
            row(ROW_DB_TEAMS).working = 0;
        row(ROW_GROUPS).working = kPresetGroups[p];
        row(ROW_GROUPS).locked = row(ROW_TEAMS).locked = custom ? 0 : 1;
        if (p == 0)
            row(ROW_SWITCH20).working = 0;
        if (withGroups()) {
            row(ROW_SWITCH20).working = 0;
            row(ROW_SWITCH20).locked = 1;
        } else {
            row(ROW_SWITCH20).locked = 0;
        }
        break;
    }
    case ROW_TEAMS: {
        SettingRow &t = row(ROW_TEAMS);
        // Going up from 12 gives 13, remainder 1, so 3 is added to reach 16. Going down gives 11,
        // remainder 3, so 3 is taken off to reach 8.
        if (withGroups()) {
            // Single steps from a multiple of four land on the next one.
            if (t.working % GROUP_SIZE == 1)
                t.working = int16_t(t.working + 3);
            else if (t.working % GROUP_SIZE == 3)
                t.working = int16_t(t.working - 3);
        }
        // The new limit must be in place before the clamp: with 20 users, lowering the teams to 16
        // has to bring the users down too.
        row(ROW_USERS).workingMaximum = t.working;
        clampToMaximum(row(ROW_USERS));
        break;
    }
    case ROW_GROUPS:
        if (withGroups()) {
            row(ROW_SWITCH20).working = 0;
            row(ROW_SWITCH20).locked = 1;
        } else {
            row(ROW_SWITCH20).locked = 0;
        }
        // Changing the stage layout restarts from 32 teams, which suits both layouts: it is a
        // multiple of four and above either minimum.
        row(ROW_TEAMS).working = row(ROW_TEAMS).workingMaximum = row(ROW_USERS).workingMaximum = CUSTOM_TEAMS;
        row(ROW_USERS).working = 1;
        break;
    default:
        break;
    }
    // Kept outside the switch so that it also holds after a reset, when the cursor is on row 0.
    // Groups need at least 8 teams, a knockout 3.
    if (withGroups()) {
        row(ROW_LETTERS).locked = 0;
        row(ROW_TEAMS).workingMinimum = GROUPS_TEAMS_MIN;
    } else {
        row(ROW_LETTERS).locked = 1;
        row(ROW_TEAMS).workingMinimum = KNOCKOUT_TEAMS_MIN;
    }
}

void feCupSettingsTicker()
{
    int32_t r = list().cursor;
    if (r < 0 || r >= FE_CUP_ROWS)
        return;
    uint32_t help = kHelp[r];
    int32_t v = row(r).working;
    // A setup value outside 0 to 2 shows the first text instead of reading past the array.
    if (r == ROW_SETUP)
        help = kSetupHelp[v >= 0 && v < 3 ? v : 0];
    else if (r == ROW_BALL)
        help = ballHelp(v, help);
    feTicker(int32_t(help));
}

void feCupSettingsCommit()
{
    SettingList &l = list();
    // Must come first, since everything below reads the value fields through v.
    saveAll(l, FE_CUP_ROWS);
    const FeSetupHooks &h = g_feSetupHooks;
    auto v = [&](int32_t n) { return int32_t(l.rows[n].value); };
    int32_t teams = v(ROW_TEAMS);
    bool frontEnd = inFrontEnd();
    // Only a new cup starts from a cleared setup; a loaded or running one keeps its state and has
    // just the settings below replaced. The reset precedes the setters so that it cannot undo
    // them.
    if (frontEnd && !loadedCup())
        feCompetitionSetupReset();
    legsOfEntries(teams);
    carSetOptionBits0to2(uint32_t(v(ROW_LENGTH)));
    carSetOptionBits3to5(uint32_t(v(ROW_LEVEL)));
    carSetOptionBit6(uint32_t(v(ROW_ABSENCES)));
    carSetOptionBit7(uint32_t(v(ROW_FATIGUE)));
    // A running cup keeps its kind, and below also its round tables; both are replaced only from
    // the front end.
    if (frontEnd)
        carSetCompetitionKind(feCupKindOfRow(v(ROW_PRESET), v(ROW_GROUPS)));
    if (v(ROW_PRESET) == PRESET_CUSTOM)
        h.careerSetFlowTeamByte(FLOW_TEAMS_CUSTOM);
    carSetLetteredGroups(uint32_t(v(ROW_LETTERS)));
    if (v(ROW_GROUPS) == 0) {
        if (frontEnd)
            std::memset(carGetRoundTables(), 0, CAR_ROUND_TABLE_BYTES);
        h.careerSetFirstRound(teams < FIRST_ROUND_SLOTS ? teams : int32_t(FIRST_ROUND_SLOTS));
    } else {
        h.careerSetSlotsInUse(teams);
        groupSlotCounts(teams);
    }
    carSetOptionBit20(uint32_t(v(ROW_SWITCH20)));
    commitOptionRows(l, kOptionRows);
    // Keeps the choices for the next time, because feCupSettingsReset fills the list from this
    // table.
    writeBack(l, g_feCupRowTable, FE_CUP_ROWS);
}

int16_t feCupSetting(int32_t n)
{
    ensureTable();
    return n >= 0 && n < FE_CUP_ROWS ? g_feCupList.rows[n].value : 0;
}

int32_t feCupSettingsPanel() { return runPanel(FE_PANEL_CUP, &s_step); }

void feCupSettingsResetAll()
{
    // Cleared before ensureTable, which would otherwise return early and leave the last committed
    // choices in the table.
    s_tableSet = false;
    ensureTable();
    s_step = 0;
    g_feCupList = SettingList{};
}
