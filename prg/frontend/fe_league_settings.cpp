// Panel 4, the league settings: seventeen rows that set up a new league in
// the front end and show a running league's settings, mostly locked, in
// the competition mode.
#include <initializer_list>

#include "prg/career/career_work.h"
#include "prg/frontend/fe_comp_local.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/ui/screen/tick_ticker.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/msg_format.h"

using namespace fecomp;

namespace {

// Keeps the league's settings as rows of g_feLeagueList and carries them between a table of
// defaults, the list on screen and the career's competition data. On create the rows are reset
// from g_feLeagueRowTable, then loaded with the saved settings and, outside the front end, with
// the running competition's values. feLeagueSettingsDepends keeps the team, user and leg rows in
// step with the format. Closing commits only on panel result 2, before the list is torn down. The
// ROW_ numbers index the default, label, value and help tables, so their order must match.
enum : int32_t {
    ROW_OK = 0,
    ROW_LENGTH = 1,
    ROW_LEVEL = 2,
    ROW_FORMAT = 3,
    ROW_LEGS = 4,
    ROW_ABSENCES = 5,
    ROW_FATIGUE = 6,
    ROW_DB_TEAMS = 7,
    ROW_TEAMS = 8,
    ROW_USERS = 9,
    ROW_SETUP = 10,
    ROW_KITS = 11,
    ROW_BALL = 12,
    ROW_SWITCH13 = 13,
    ROW_SWITCH8 = 14,
    ROW_SWITCH9 = 15,
    ROW_SWITCH18 = 16,
    TEAMS_MAX = 20,
    TEAMS_MAX_SHORT = 18,   // formats 3 and 5
    HELP_LEGS = 0xca001d,
    HELP_TEAMS = 0xca0016,
    HELP_USERS = 0xca0017,
    TICKER_TEXT = 160,
};

const FeRowDefault kDefaults[FE_LEAGUE_ROWS] = {
    {0, 0, 0, 0, 0, 1},  {1, 0, 5, 0, 1, 1},  {2, 0, 4, 0, 0, 1},  {4, 0, 6, 0, 1, 1},  {1, 0, 1, 0, 1, 1},
    {1, 0, 1, 1, 1, 1},  {1, 0, 1, 1, 1, 1},  {0, 0, 1, 0, 1, 1},  {20, 3, 20, 0, 1, 1}, {1, 1, 20, 0, 1, 1},
    {0, 0, 2, 0, 1, 1},  {1, 0, 1, 0, 1, 1},  {0, 0, 7, 0, 1, 1},  {0, 0, 1, 0, 1, 1},  {0, 0, 1, 0, 1, 1},
    {1, 0, 1, 0, 1, 1},  {0, 0, 1, 0, 1, 1},
};

// Entries 17-20 of the label table are not rows and are not shown.
const uint32_t kLabels[FE_LIST_ROWS] = {
    0x200a2, 0x2000a, 0x20011, 0x200c0, 0x20002, 0x20017, 0x20059, 0x20033, 0x2003a, 0x2003b,
    0x2002d, 0x20085, 0x12c0030, 0x12c0031, 0x2008e, 0x2005a, 0x20021, 0x200d7, 0x20006, 0x20005,
};
// Indexed by the legs row's value, which is one less than the number of legs: 0 is one leg, 1 is
// two.
const uint32_t kLegs[] = {0x20006, 0x20005};
const uint32_t kDbTeams[] = {0x12c0009, 0x12c000b};
// Rows 3, 8 and 9 show a name or numbers (the list's league texts).
const FeListValueTable kValues[FE_LIST_ROWS] = {
    nullptr, kLength, kLevel, nullptr, kLegs,  kOffOn, kOffOn, kDbTeams, nullptr, nullptr,
    kKnockout, kOffOn, kBall, kOffOn, kOffOn, kOffOn, kOffOn,
};
const uint32_t kHelp[FE_LEAGUE_ROWS] = {
    HELP_HEADING, 0xca0021, 0xca0022, 0xca007d, HELP_LEGS, 0xca0023, 0xca007c, 0xca0072, HELP_TEAMS,
    HELP_USERS,   0,        0xca0040, 0xca0075, 0xca003f,  0xca0044, 0xca0074, 0xca0009,
};
const uint32_t kSetupHelp[] = {0xca0010, 0xca0011, 0xca007a};

// Format -> kind for formats 1-6 (format 0 by its legs).
const uint8_t kKindOfFormat[7] = {0, 14, 17, 16, 13, 18, 15};
// KIND_LEAGUE_FIRST has the same value as KIND_ROUND_ONE_LEG, so the range 11-18 starts with the
// two round-robin kinds, and formats 1-6 own 13-18.
enum : uint8_t { KIND_ROUND_ONE_LEG = 11, KIND_ROUND_TWO_LEGS = 12, KIND_LEAGUE_FIRST = 11, KIND_LEAGUE_LAST = 18 };

const OptionRows kOptionRows = {ROW_SETUP, ROW_SWITCH8, ROW_SWITCH9, ROW_KITS, ROW_SWITCH18, ROW_BALL, ROW_SWITCH13};
const int8_t kLockedInCompetition[] = {ROW_FORMAT, ROW_LEGS, ROW_ABSENCES, ROW_DB_TEAMS, ROW_TEAMS, ROW_USERS,
                                       ROW_SWITCH9};
const int8_t kLockedWithoutBit9[] = {ROW_LENGTH, ROW_LEVEL, ROW_ABSENCES, ROW_FATIGUE, ROW_SWITCH8};

int32_t s_step;
bool s_tableSet;

SettingList &list() { return g_feLeagueList; }
SettingRow &row(int32_t n) { return g_feLeagueList.rows[n]; }

void ensureTable()
{
    // The defaults are copied only once; copying them again on a later opening would overwrite
    // whatever a commit has put in the table.
    if (s_tableSet)
        return;
    for (int32_t i = 0; i < FE_LEAGUE_ROWS; i++)
        g_feLeagueRowTable[i] = kDefaults[i];
    s_tableSet = true;
}

void loadFromCompetition()
{
    if (!carGetOptionBit9()) {
        lockRows(list(), kLockedWithoutBit9, int32_t(sizeof kLockedWithoutBit9));
        glyphFlagsClear();
    }
    lockRows(list(), kLockedInCompetition, int32_t(sizeof kLockedInCompetition));
    const FeSetupHooks &h = g_feSetupHooks;
    // Kinds 11 and 12 both come back as format 0, so the leg count has to be read separately on
    // the next line. Kind 16, for example, gives format 3.
    row(ROW_FORMAT).working = int16_t(feLeagueFormatOfKind(carGetCompetitionKind()));
    row(ROW_LEGS).working = int16_t(h.careerEntryLegs(0) - 1);
    row(ROW_LENGTH).working = int16_t(carGetOptionBits0to2());
    row(ROW_LEVEL).working = int16_t(carGetOptionBits3to5());
    row(ROW_DB_TEAMS).working = recordHoldsDatabaseTeam(0) ? 1 : 0;
    int32_t teams = h.careerEntrySlotCount(0);
    row(ROW_TEAMS).working = int16_t(teams);
    row(ROW_USERS).maximum = row(ROW_USERS).workingMaximum = int16_t(teams);
    row(ROW_USERS).working = int16_t(userTeamRecords());
    row(ROW_ABSENCES).working = int16_t(carGetOptionBit6());
    row(ROW_FATIGUE).working = int16_t(carGetOptionBit7());
    loadOptionRows(list(), kOptionRows);
    // The assignments above fill only the working copies, while feLeagueSetting reads the
    // committed value, so the two are made equal here.
    for (SettingRow &r : list().rows)
        r.value = r.working;
}

int32_t create(int32_t)
{
    feLeagueSettingsReset();
    build(list(), kLabels);
    g_feRedrawBits = feAddBits(g_feRedrawBits, REDRAW_VALUES);
    return 0;
}

void ticker() { feLeagueSettingsTicker(); }

int32_t panelUpdate(int32_t)
{
    update(list(), kValues, ROW_LEVEL, ticker);
    return 0;
}

int32_t panelRun(int32_t) { return run(list(), feLeagueSettingsDepends); }

int32_t closing(int32_t)
{
    feTicker(0);
    // Until coverForClose answers, the function returns 0 with nothing committed or torn down.
    if (!coverForClose())
        return 0;
    // Any result other than 2 skips the commit. The commit reads the list, so it has to come
    // before the teardown.
    if (g_fePanelResult == 2)
        feLeagueSettingsCommit();
    teardown(list());
    return 1;
}

}  // namespace

SettingList g_feLeagueList;
FeRowDefault g_feLeagueRowTable[FE_LEAGUE_ROWS];
const FePanelOps g_feLeaguePanelOps = {create, panelUpdate, fePanelOpenWhenUncovered, closing, panelRun};

uint8_t feLeagueKindOfFormat(int32_t format, int32_t legs)
{
    // Format 0 and any number outside 1-6 count as the round robin, told apart by legs: format 0
    // with legs 1 gives 12, while format 3 gives 16 whatever the legs.
    if (format <= 0 || format > 6)
        return legs == 0 ? KIND_ROUND_ONE_LEG : KIND_ROUND_TWO_LEGS;
    return kKindOfFormat[format];
}

int32_t feLeagueFormatOfKind(int32_t kind)
{
    if (kind < KIND_LEAGUE_FIRST + 2 || kind > KIND_LEAGUE_LAST)
        return 0;   // 11 and 12, the round robin, and any other kind
    for (int32_t f = 1; f < 7; f++)
        if (kKindOfFormat[f] == kind)
            return f;
    return 0;
}

void feLeagueSettingsReset()
{
    ensureTable();
    resetFromTable(list(), g_feLeagueRowTable, FE_LEAGUE_ROWS);
    feLeagueSettingsLoad();
    feLeagueSettingsDepends();
    // The heading row is set last so that the loads cannot overwrite it: 0 in the front end, 1
    // elsewhere.
    int16_t ok = inFrontEnd() ? 0 : 1;
    row(ROW_OK).value = row(ROW_OK).working = ok;
}

void feLeagueSettingsLoad()
{
    loadSaved(list(), FE_LEAGUE_ROWS);
    if (!feIsUnlocked(UNLOCK_BALL))
        row(ROW_BALL).locked = 1;
    if (!feIsUnlocked(UNLOCK_ROW13))
        row(ROW_SWITCH13).locked = 1;
    levelRow(list(), ROW_LEVEL);
    if (!inFrontEnd())
        loadFromCompetition();
}

void feLeagueSettingsDepends()
{
    SettingList &l = list();
    int32_t format = row(ROW_FORMAT).working;
    // These resets apply only while the cursor is on the format row, so a team or user count
    // chosen afterwards is kept. Choosing format 3 gives 18 teams, one user and two legs (working
    // value 1); format 0 gives 20 teams and leaves the legs as they were.
    if (l.cursor == ROW_FORMAT) {
        int16_t teams = format == 3 || format == 5 ? TEAMS_MAX_SHORT : TEAMS_MAX;
        row(ROW_TEAMS).workingMaximum = teams;
        row(ROW_TEAMS).working = teams;
        if (format != 0) {
            row(ROW_USERS).working = 1;
            row(ROW_LEGS).working = 1;
        }
        row(ROW_USERS).workingMaximum = row(ROW_TEAMS).workingMaximum;
        clampToMaximum(row(ROW_USERS));
    }
    if (l.cursor == ROW_TEAMS) {
        row(ROW_USERS).workingMaximum = row(ROW_TEAMS).working;
        clampToMaximum(row(ROW_USERS));
    }
    // Outside the front end the locks set by loadFromCompetition must stand; going on would unlock
    // these rows for format 0.
    if (!inFrontEnd())
        return;
    uint8_t lock = format == 0 ? 0 : 1;
    for (int32_t r : {ROW_LEGS, ROW_DB_TEAMS, ROW_TEAMS, ROW_USERS})
        row(r).locked = lock;
    if (lock)
        row(ROW_DB_TEAMS).working = 1;
}

void feLeagueSettingsTicker()
{
    int32_t r = list().cursor;
    if (r < 0 || r >= FE_LEAGUE_ROWS)
        return;
    if (r == ROW_LEGS) {
        int32_t teams = row(ROW_TEAMS).working;
        // Match days for two legs and for one: 20 teams give 38 and 19. The help text receives
        // both numbers, whichever the row shows.
        const int32_t days[2] = {2 * teams - 2, teams - 1};
        char text[TICKER_TEXT];
        uiMsgFormat(text, sizeof text, uiMsgGetText(HELP_LEGS), days, 2);
        uiTickerSetText(text);
        return;
    }
    uint32_t help = kHelp[r];
    if (r == ROW_SETUP)
        help = kSetupHelp[row(r).working >= 0 && row(r).working < 3 ? row(r).working : 0];
    else if (r == ROW_BALL)
        help = ballHelp(row(r).working, help);
    feTicker(int32_t(help));
}

void feLeagueSettingsCommit()
{
    SettingList &l = list();
    // Has to come first, because v below reads the committed values.
    saveAll(l, FE_LEAGUE_ROWS);
    const FeSetupHooks &h = g_feSetupHooks;
    auto v = [&](int32_t n) { return int32_t(l.rows[n].value); };
    h.careerSetEntrySlotCount(0, v(ROW_TEAMS));
    h.careerSetSlotsInUse(v(ROW_TEAMS));
    h.careerSetFlowTeamByte(v(ROW_TEAMS));
    h.careerSetEntryLegs(0, v(ROW_LEGS) + 1);
    carSetCompetitionKind(feLeagueKindOfFormat(v(ROW_FORMAT), v(ROW_LEGS)));
    carSetOptionBits0to2(uint32_t(v(ROW_LENGTH)));
    carSetOptionBits3to5(uint32_t(v(ROW_LEVEL)));
    carSetOptionBit6(uint32_t(v(ROW_ABSENCES)));
    carSetOptionBit7(uint32_t(v(ROW_FATIGUE)));
    commitOptionRows(l, kOptionRows);
    writeBack(l, g_feLeagueRowTable, FE_LEAGUE_ROWS);
}

int16_t feLeagueSetting(int32_t n)
{
    ensureTable();
    return n >= 0 && n < FE_LEAGUE_ROWS ? g_feLeagueList.rows[n].value : 0;
}

int32_t feLeagueSettingsPanel() { return runPanel(FE_PANEL_LEAGUE, &s_step); }

void feLeagueSettingsResetAll()
{
    // The flag is cleared first, or ensureTable would leave the old table in place. The list's
    // pointers are zeroed without being freed, so its screen objects must already have been
    // destroyed.
    s_tableSet = false;
    ensureTable();
    s_step = 0;
    g_feLeagueList = SettingList{};
}
