// Training settings: the rows, their stores, the stadium row's skipped
// entries, the fast time steps, the commit and the conditions of each
// training entry.
#include "prg/frontend/fe_training.h"

#include <initializer_list>

#include "prg/data/option_data.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_main_menu.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/core/records.h"
#include "core/random.h"

// Moves the training settings from the stored options into list rows, lets the player edit them
// and writes them back to the options and the match set-up. feTrainingSettingsLoad fills each row
// and its working copy, feTrainingSettingsRun edits the working copies alone, and
// feTrainingSettingsCommit takes them over if g_fePanelResult says so, then stores the rows.
// Random choices are resolved on the way to the set-up, so the options keep the choice itself.
// feTrainingConditions is a separate path: it sets the match conditions for the training entry
// picked in the main menu.
SettingList g_feTrainingList;

namespace {

// ST_TRN0 to ST_TRN2 must stay consecutive, because writeStore subtracts ST_TRN0 to get the index
// into the record's settings.
enum Store : uint8_t { ST_NONE, ST_LEVEL, ST_TRN0, ST_TRN1, ST_TRN2, ST_TIME, ST_TRN4, ST_GAME, ST_STADIUM, ST_DISPLAY };

// Describes one row; kRows is indexed by the row number, so its order has to match the FE_TRN_ROW
// values. byte matters only to the level, game and display stores.
struct RowDef {
    Store store;
    uint8_t byte;       // the byte of the game or display options
    int16_t minimum, maximum, fallback;
    uint8_t wrap;
};

// The rows' stores and bounds; the fallback is the value of a store that
// is missing.
const RowDef kRows[FE_TRN_ROWS] = {
    {ST_NONE, 0, 0, 0, 0, 0},      {ST_LEVEL, 1, 0, 4, 2, 0},     {ST_TRN0, 0, 0, 1, 0, 1},
    {ST_TRN1, 0, 0, 1, 0, 1},      {ST_TRN2, 0, 0, 1, 0, 1},      {ST_TIME, 0, 1, 600, 60, 1},
    {ST_TRN4, 0, 0, 1, 1, 1},      {ST_GAME, 8, 0, 2, 2, 1},      {ST_GAME, 9, 0, 2, 2, 1},
    {ST_GAME, 10, 0, 2, 2, 1},     {ST_STADIUM, 0, 0, 29, 0, 1},  {ST_DISPLAY, 1, 0, 7, 0, 1},
    {ST_DISPLAY, 2, 0, 1, 0, 1},
};

enum : int32_t {
    LEVEL_MAX_UNLOCKED = 5,
    LEVEL_DAMAGED = 4,          // a stored level past the top
    TIME_ZERO_AS = 60,
    FAST_EXTRA = 9,             // the fast step's moves beyond the list's own
    RANDOM_CHOICE = 2,          // rows 7-9
    WEATHER_DRAW = 11,
    WEATHER_RAIN = 10,
    STADIUM_DRAW = 28,          // entries 1-28
    STADIUM_LOCKED = 28,
    DISPLAY_SPEED = 3,
    UNLOCK_EXTRA_ENTRY = 0,
    UNLOCK_STADIUM = 1,
    UNLOCK_STADIUM_28 = 3,
    UNLOCK_BALLS = 4,
    UNLOCK_REPLAY = 5,
    UNLOCK_LEVEL = 6,
    RESULT_BACK = 1,
    RESULT_OK = 2,
    RESULT_OK_ALT = 11,
    // Training entries as the six-entry list numbers them.
    ENTRY_FREE = 0,
    ENTRY_SET_PLAYS_LAST = 3,
    ENTRY_DRILL_MATCH = 4,
    ENTRY_ALL = 6,
    TRAINING_HOME = 202,
    TRAINING_AWAY = 203,
    DRILL_STADIUM = 17,
    DRILL_SUPPORT = 3,
    KIT_AWAY = 1,
};

SettingList &list() { return g_feTrainingList; }
int32_t value(int32_t row) { return list().rows[row].value; }
void put(int32_t offset, int32_t v) { feSetupByteSet(offset, uint8_t(v)); }

// Returns the stored value unchecked, with the fallback if the record is missing; loadRow brings
// it into range.
int32_t readStore(int32_t row)
{
    const RowDef &d = kRows[row];
    const OptTrainingRecord *t = optTrainingRecord();
    const uint8_t *game = optGameOptions(), *disp = optDisplayOptions();
    switch (d.store) {
    case ST_LEVEL: return game ? game[d.byte] : d.fallback;
    case ST_TRN0: return t ? t->setting[0] : d.fallback;
    case ST_TRN1: return t ? t->setting[1] : d.fallback;
    case ST_TRN2: return t ? t->setting[2] : d.fallback;
    case ST_TRN4: return t ? t->setting4 : d.fallback;
    // A stored 0 and a missing record both read as 60 seconds.
    case ST_TIME: return t && t->matchSeconds ? int32_t(t->matchSeconds) : int32_t(TIME_ZERO_AS);
    case ST_GAME: return game ? game[d.byte] : d.fallback;
    case ST_STADIUM: return t ? t->setting5 : d.fallback;
    case ST_DISPLAY: return disp ? disp[d.byte] : d.fallback;
    default: return 0;
    }
}

// The training record's plain stores: the game settings' copies of the
// training values are left as they are.
void writeStore(int32_t row, int32_t v)
{
    const RowDef &d = kRows[row];
    OptTrainingRecord *t = optTrainingRecord();
    uint8_t *game = optGameOptions(), *disp = optDisplayOptions();
    switch (d.store) {
    case ST_LEVEL:
    case ST_GAME:
        if (game)
            game[d.byte] = uint8_t(v);
        break;
    case ST_TRN0:
    case ST_TRN1:
    case ST_TRN2:
        if (t)
            t->setting[d.store - ST_TRN0] = v;
        break;
    case ST_TRN4:
        if (t)
            t->setting4 = v;
        break;
    case ST_TIME:
        if (t)
            t->matchSeconds = uint16_t(v ? v : TIME_ZERO_AS);
        break;
    case ST_STADIUM:
        if (t)
            t->setting5 = uint8_t(v);
        break;
    case ST_DISPLAY:
        if (disp)
            disp[d.byte] = uint8_t(v);
        break;
    default: break;
    }
}

// Clamps before narrowing, so a damaged 32-bit value cannot wrap into range by losing its upper
// bits.
int16_t clampTo(int32_t v, int32_t low, int32_t high) { return int16_t(v < low ? low : v > high ? high : v); }

// The stadium entry past skipped ones in `direction` (-1, +1), wrapping
// 0-29; a bound on the steps keeps an all-skipped table from hanging.
int32_t stadiumPastSkipped(int32_t entry, int32_t direction)
{
    // An open entry is returned as it came. With 28 skipped, arriving there upward gives 29 and
    // downward gives 27.
    for (int32_t n = 0; n < FE_STADIUM_ENTRIES && g_feStadiums[entry].excluded; n++) {
        entry += direction < 0 ? -1 : 1;
        if (entry < 0)
            entry = FE_STADIUM_ENTRIES - 1;
        if (entry >= FE_STADIUM_ENTRIES)
            entry = 0;
    }
    return entry;
}

// The random entry: one of entries 1-28 that is not skipped.
int32_t stadiumDrawn()
{
    bool open = false;
    for (int32_t e = 1; e <= STADIUM_DRAW; e++)
        open = open || !g_feStadiums[e].excluded;
    // The draw below repeats until it hits an open entry and would never end if all were skipped,
    // so entry 1 is answered here.
    if (!open)
        return 1;
    int32_t e;
    do {
        e = 1 + sysRandomBelow(STADIUM_DRAW);
        if (e > STADIUM_DRAW)
            e = STADIUM_DRAW;
    } while (g_feStadiums[e].excluded);
    return e;
}

// Rows 2-4 and 6 store ints: a damaged store comes into range.
void loadRow(int32_t i, SettingRow &r, bool extraLevel)
{
    const RowDef &d = kRows[i];
    r = SettingRow{};
    r.minimum = d.minimum;
    r.maximum = d.maximum;
    r.wrap = d.wrap;
    r.visible = 1;
    // Row 0 has no store and keeps the value 0.
    if (i == 0)
        return;
    int32_t v = readStore(i);
    if (i == FE_TRN_ROW_LEVEL) {
        // The top level is 5 when unlocked, else 4. A stored level above the top becomes 4 in both
        // cases, so with the unlock a 7 turns into 4 and not 5, which the clamp alone would give.
        r.maximum = extraLevel ? int16_t(LEVEL_MAX_UNLOCKED) : d.maximum;
        if (v > r.maximum)
            v = LEVEL_DAMAGED;
    }
    r.value = clampTo(v, r.minimum, r.maximum);
}

void rowsToFixture()
{
    put(FE_SETUP_LEVEL, value(FE_TRN_ROW_LEVEL));
    int32_t entry = value(FE_TRN_ROW_STADIUM);
    // The drawn stadium goes to the set-up only; the row still says random, so the next commit
    // draws again.
    if (entry == FE_STADIUM_RANDOM_ENTRY)
        entry = stadiumDrawn();
    put(FE_SETUP_STADIUM, feStadiumOfEntry(entry));
    put(FE_SETUP_VENUE_COND1, value(FE_TRN_ROW_TIME_OF_DAY));
    put(FE_SETUP_VENUE_COND3, value(FE_TRN_ROW_LOOK));
    put(FE_SETUP_VENUE_COND2, value(FE_TRN_ROW_WEATHER));
    put(FE_SETUP_BALL, value(FE_TRN_ROW_BALL));
    put(FE_SETUP_REPLAY, value(FE_TRN_ROW_REPLAY));
    // The three copies above put the raw 2 of a random choice into the set-up, and these draws
    // overwrite it, so they have to come after them.
    if (value(FE_TRN_ROW_TIME_OF_DAY) == RANDOM_CHOICE)
        put(FE_SETUP_VENUE_COND1, sysRandomBelow(2));
    if (value(FE_TRN_ROW_LOOK) == RANDOM_CHOICE)
        put(FE_SETUP_VENUE_COND3, sysRandomBelow(2));
    // Random weather gives 1 for one draw out of eleven, else 0.
    if (value(FE_TRN_ROW_WEATHER) == RANDOM_CHOICE)
        put(FE_SETUP_VENUE_COND2, sysRandomBelow(WEATHER_DRAW) == WEATHER_RAIN ? 1 : 0);
}

void clearBytes(std::initializer_list<int32_t> offsets)
{
    for (int32_t o : offsets)
        put(o, 0);
}

// The match entries' common conditions: the two training teams, no
// extras, the normal length, first kits.
void trainingTeams(int32_t stadium)
{
    // Callers that want other support or venue values must set them after this call, which zeroes
    // the support bytes.
    feSetupTeamSet(0, TRAINING_HOME);
    feSetupTeamSet(1, TRAINING_AWAY);
    put(FE_SETUP_STADIUM, stadium);
    clearBytes({FE_SETUP_VENUE_OPTION, FE_SETUP_INJURIES, FE_SETUP_EXTRA_TIME, FE_SETUP_SHOOTOUT, FE_SETUP_EXTRA_RULE, FE_SETUP_KNOCKOUT, FE_SETUP_SUBS,
                FE_SETUP_HOME_SUPPORT, FE_SETUP_AWAY_SUPPORT, FE_SETUP_REFEREE, FE_SETUP_BALL});
    put(FE_SETUP_LENGTH, 1);
    gameSettings.kitChoice[0] = gameSettings.kitChoice[1] = 0;
}

// The drill match: controller 0 alone on the home side, each slot's
// control settings from its controller's row.
void drillControllers()
{
    // Row 0 goes to side -1, the home side; the 0 entries put the other controllers on neither
    // team. The slots are filled afterwards because they depend on this assignment.
    int8_t sides[FE_CONTROLLER_ROWS] = {-1, 0, 0, 0, 0, 0, 0, 0};
    feAssignControllers(sides);
    feSlotsFromProfiles();
}

}  // namespace

// Resets the cursor and scroll and rebuilds all rows, so edits that were not committed are lost.
// Rows past FE_TRN_ROWS are blanked.
void feTrainingSettingsLoad()
{
    SettingList &l = list();
    l.cursor = 0;
    l.firstVisible = 0;
    l.scrollFrame = 0;
    bool extraLevel = feIsUnlocked(UNLOCK_LEVEL) != 0;
    for (int32_t i = 0; i < FE_LIST_ROWS; i++) {
        if (i < FE_TRN_ROWS)
            loadRow(i, l.rows[i], extraLevel);
        else
            l.rows[i] = SettingRow{};
    }
    // Every entry is opened first and then 28 alone is skipped while locked, so an unlock gained
    // since the last load takes effect.
    for (FeStadiumEntry &e : g_feStadiums)
        e.excluded = 0;
    g_feStadiums[STADIUM_LOCKED].excluded = feIsUnlocked(UNLOCK_STADIUM_28) ? 0 : 1;
    l.rows[FE_TRN_ROW_BALL].locked = feIsUnlocked(UNLOCK_BALLS) ? 0 : 1;
    l.rows[FE_TRN_ROW_REPLAY].locked = feIsUnlocked(UNLOCK_REPLAY) ? 0 : 1;
    l.rows[FE_TRN_ROW_STADIUM].locked = feIsUnlocked(UNLOCK_STADIUM) ? 0 : 1;
    // Made after the rows are complete. From here the editing touches working only, and value
    // keeps the loaded setting for a player who backs out.
    for (SettingRow &r : l.rows) {
        r.working = r.value;
        r.workingMinimum = r.minimum;
        r.workingMaximum = r.maximum;
    }
    l.rowCount = float(FE_TRN_ROWS);
}

// Answers 1 for back, 2 for done, 9 when a row is decided or cancelled, else 0. Back and done are
// also left in g_fePanelResult, where the commit reads them.
int32_t feTrainingSettingsRun(int32_t)
{
    SettingList &l = list();
    int32_t answer = feListInput(&l);
    switch (answer) {
    case FE_LIST_BACK:
        g_fePanelResult = RESULT_BACK;
        return RESULT_BACK;
    case FE_LIST_DONE:
        g_fePanelResult = RESULT_OK;
        return RESULT_OK;
    case FE_LIST_UP:
    case FE_LIST_DOWN:
        // Bit 4 asks for a redraw after the cursor moves, bit 2 after a value changes.
        g_feRedrawBits = feAddBits(g_feRedrawBits, 4);
        return 0;
    case FE_LIST_DECIDE_ROW:
    case FE_LIST_CANCEL_ROW:
        g_fePanelResult = 0;
        g_feRedrawBits = feAddBits(g_feRedrawBits, 4);
        return 9;
    case FE_LIST_LOWER:
    case FE_LIST_RAISE:
        break;
    default:
        return 0;
    }
    int32_t dir = answer == FE_LIST_RAISE ? 1 : -1;
    SettingRow &row = l.rows[l.cursor];
    if (l.cursor == FE_TRN_ROW_STADIUM) {
        // The list may have landed on a skipped entry; this moves on in the same direction.
        row.working = int16_t(stadiumPastSkipped(row.working, dir));
    } else if (l.cursor == FE_TRN_ROW_TIME && !row.locked &&
               g_feInput.action[g_feInput.controller % FE_CONTROLLERS] == FE_TRN_FAST_STEP) {
        // The list has already moved by one, so 9 more make a step of ten: 100 becomes 101 and
        // then 110. Past an end it goes to the opposite bound, so 595 raised gives 605 and ends at
        // 1, and 5 lowered ends at 600.
        int32_t v = row.working + dir * FAST_EXTRA;
        if (v < row.workingMinimum)
            v = row.workingMaximum;
        else if (v > row.workingMaximum)
            v = row.workingMinimum;
        row.working = int16_t(v);
    }
    g_feRedrawBits = feAddBits(g_feRedrawBits, 2);
    return 0;
}

void feTrainingSettingsCommit()
{
    SettingList &l = list();
    // With another result the rows keep the values they were loaded with, and those are still
    // stored and passed to the set-up below.
    if (g_fePanelResult == RESULT_OK || g_fePanelResult == RESULT_OK_ALT)
        for (SettingRow &r : l.rows) {
            r.value = r.working;
            r.minimum = r.workingMinimum;
            r.maximum = r.workingMaximum;
        }
    // Starts at 1 because row 0 has no store.
    for (int32_t i = 1; i < FE_TRN_ROWS; i++)
        writeStore(i, value(i));
    // The speed byte is stored again as it is.
    if (uint8_t *disp = optDisplayOptions())
        disp[DISPLAY_SPEED] = disp[DISPLAY_SPEED];
    // Reads value, not working, so it has to follow the copy above.
    rowsToFixture();
}

void feTrainingConditions()
{
    int32_t entry = g_feMainMenu.subItem;
    // While the extra entry is locked the menu is one shorter, so items from 3 on move up: item 3
    // becomes entry 4, the drill match, and item 4 becomes entry 5.
    if (entry >= ENTRY_SET_PLAYS_LAST && !feIsUnlocked(UNLOCK_EXTRA_ENTRY))
        entry++;
    put(FE_SETUP_AWAY_FORM, 0);
    if (entry == ENTRY_FREE) {
        // Free training leaves the stadium, the ball and the three venue conditions as they are,
        // so the values that rowsToFixture put there still hold.
        clearBytes({FE_SETUP_VENUE_OPTION, FE_SETUP_INJURIES, FE_SETUP_EXTRA_TIME, FE_SETUP_SHOOTOUT, FE_SETUP_EXTRA_RULE, FE_SETUP_KNOCKOUT, FE_SETUP_SUBS,
                    FE_SETUP_HOME_SUPPORT, FE_SETUP_AWAY_SUPPORT, FE_SETUP_REFEREE});
        put(FE_SETUP_LENGTH, 1);
        gameSettings.kitChoice[0] = 0;
        gameSettings.kitChoice[1] = KIT_AWAY;
        return;
    }
    if (entry < 0 || entry >= ENTRY_ALL)
        return;
    if (entry == ENTRY_DRILL_MATCH) {
        trainingTeams(DRILL_STADIUM);
        clearBytes({FE_SETUP_VENUE_COND1, FE_SETUP_VENUE_COND2, FE_SETUP_VENUE_COND3});
        // Set after trainingTeams, which has just cleared both support bytes.
        put(FE_SETUP_HOME_SUPPORT, DRILL_SUPPORT);
        put(FE_SETUP_AWAY_SUPPORT, DRILL_SUPPORT);
        drillControllers();
        return;
    }
    // Entries 1, 2, 3 and 5 share stadium 0 and differ only in the last condition, which is 0 for
    // entry 1 and drawn as 0 or 1 for the others.
    trainingTeams(0);
    clearBytes({FE_SETUP_VENUE_COND1, FE_SETUP_VENUE_COND2});
    put(FE_SETUP_VENUE_COND3, entry == 1 ? 0 : sysRandomBelow(2));
}
