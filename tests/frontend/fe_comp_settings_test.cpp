// The league, cup and career settings panels: the row dependencies, the
// locks of the unlock flags and of a running competition, the loads from a
// work record the test makes, the commits into it and the row tables that
// keep the last confirmed settings; the career's start menu.
#include <cstring>
#include <map>
#include <vector>

#include "fe_setup_fixture.h"

#include "prg/career/career_work.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_comp_settings.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/core/records.h"
#include "shell/shell_modes.h"

namespace {

// What the panels wrote through the career engine's calls, and what its
// reads answer.
struct CareerCalls {
    // Keyed by entry number, with a later call for the same entry replacing the earlier value.
    // Reading a missing key with [] gives 0 and adds the key, so a test that wants to prove no
    // call was made looks at size() instead.
    std::map<int32_t, int32_t> slotCount, legs;
    // -1 means the hook was not called since the last install, which a written 0 could not show;
    // initCalls counts calls instead.
    int32_t slotsInUse = -1, flowTeams = -1, firstRound = -1, award = -1, initCalls = 0;
    // The answers are fixed whatever the argument: each record asked for has team 70 and each
    // entry 18 slots and 2 legs. A test that needs another answer changes it before the panel is
    // reset or committed.
    int32_t answerLegs = 2, answerSlots = 18, answerTeam = 70, answerFirstRound = 16, answerSum = 24;
    int32_t answerGroup = 0, answerFamily = 1;
};
// The hook lambdas capture nothing, so what they record and what they answer has to live at
// namespace scope.
CareerCalls g_calls;

// Also usable in the middle of a test: a second call forgets the recorded calls and puts the
// default answers back, as the cup commit test does between its two cups.
void installCareerCalls()
{
    g_calls = CareerCalls{};
    FeSetupHooks &h = g_feSetupHooks;
    h.careerInitTeamRecord = [](int32_t, int32_t) { g_calls.initCalls++; };
    h.careerTeamOfRecord = [](int32_t) { return g_calls.answerTeam; };
    h.careerSetEntrySlotCount = [](int32_t e, int32_t n) { g_calls.slotCount[e] = n; };
    h.careerEntrySlotCount = [](int32_t) { return g_calls.answerSlots; };
    h.careerSetEntryLegs = [](int32_t e, int32_t n) { g_calls.legs[e] = n; };
    h.careerEntryLegs = [](int32_t) { return g_calls.answerLegs; };
    h.careerSetSlotsInUse = [](int32_t n) { g_calls.slotsInUse = n; };
    h.careerSetFlowTeamByte = [](int32_t n) { g_calls.flowTeams = n; };
    h.careerFirstRoundTeams = [] { return g_calls.answerFirstRound; };
    h.careerSetFirstRound = [](int32_t n) { g_calls.firstRound = n; };
    h.careerEntryTeamsSum = [] { return g_calls.answerSum; };
    h.careerKindGroup = [] { return g_calls.answerGroup; };
    h.careerKindFamily = [] { return g_calls.answerFamily; };
    h.careerSetPendingAward = [](int32_t c) { g_calls.award = c; };
    h.careerCoverScreen = [] { return 1; };
}

// Runs each test on reset panels, a cleared work record and recording hooks. These are globals
// that outlive a test, so SetUp and TearDown both reset the panels and the record. The base
// fixture is set up first and torn down last, and the hooks go in after it.
class CompSettings : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        feCompSettingsResetAll();
        carClearWork();
        installCareerCalls();
    }
    void TearDown() override
    {
        feCompSettingsResetAll();
        carClearWork();
        SetupLogic::TearDown();
    }
    // A value change on a row as the list makes it: the cursor on the row,
    // then the panel's dependencies.
    static void change(SettingList &l, void (*depends)(), int32_t r, int16_t v)
    {
        // depends() takes no argument, so the cursor has to name the changed row before the call.
        // The value is stored directly, without the limits a step would apply, so the caller
        // passes one that the row may hold.
        l.cursor = int8_t(r);
        l.rows[r].working = v;
        depends();
    }
    static void competitionMode()
    {
        // Match type 1 suits the league tests. The cup and career tests set their own type, so
        // they must do it after this call or it is overwritten.
        sysModeSet(0, SYS_MODE_CAREER);
        gameSettings.matchType = 1;
    }
    // Team records 0 and 3 user-controlled (first bytes 1 and 2), record 5
    // past the mark's range.
    static void markUserRecords()
    {
        // Two records count as the user's, so the loads are expected to show 2 in the user row;
        // the 33 in record 5 must not make it 3.
        carGetWork()->teamRecords[0][0] = 1;
        carGetWork()->teamRecords[3][0] = 2;
        carGetWork()->teamRecords[5][0] = 33;
    }
};

// These return references, so an assignment through them edits the panel's own list.
SettingRow &lg(int32_t n) { return g_feLeagueList.rows[n]; }
SettingRow &cup(int32_t n) { return g_feCupList.rows[n]; }
SettingRow &car(int32_t n) { return g_feCareerList.rows[n]; }

// ---------------------------------------------------------------------------
// League

TEST_F(CompSettings, LeagueFormatFixesTeamsLegsAndLocks)
{
    // Format 0 is left out of the table: it is the free format, used before each case as the
    // starting point and checked by itself after the loop.
    const struct { int16_t format, teams; } cases[] = {
        {1, 20}, {2, 20}, {3, 18}, {4, 20}, {5, 18}, {6, 20},
    };
    for (const auto &c : cases) {
        feLeagueSettingsReset();
        // Format 0 unlocks the rows first, then 0 legs and user count 7 are planted. The fixed
        // format must overwrite both with 1, so a dependency pass that only set the locks would
        // fail here.
        change(g_feLeagueList, feLeagueSettingsDepends, 3, 0);
        lg(4).working = 0;
        lg(9).working = 7;
        change(g_feLeagueList, feLeagueSettingsDepends, 3, c.format);
        EXPECT_EQ(lg(8).working, c.teams) << c.format;
        EXPECT_EQ(lg(8).workingMaximum, c.teams) << c.format;
        EXPECT_EQ(lg(9).working, 1) << c.format;
        EXPECT_EQ(lg(9).workingMaximum, c.teams) << c.format;
        EXPECT_EQ(lg(4).working, 1) << c.format;
        EXPECT_EQ(lg(7).working, 1) << c.format;
        for (int32_t r : {4, 7, 8, 9})
            EXPECT_EQ(lg(r).locked, 1) << c.format << " row " << r;
    }
    // Format 0 frees them: 3-20 teams and the legs.
    change(g_feLeagueList, feLeagueSettingsDepends, 3, 0);
    // The loop ended on format 6, with 20 teams and the minimum not looked at; back in format 0
    // the count is 20 and may go down to 3.
    EXPECT_EQ(lg(8).working, 20);
    EXPECT_EQ(lg(8).workingMinimum, 3);
    for (int32_t r : {4, 7, 8, 9})
        EXPECT_EQ(lg(r).locked, 0) << r;
    // A change of the team count in the free format must leave the legs alone: the 0 set here has
    // to survive the change to 3 teams.
    lg(4).working = 0;
    change(g_feLeagueList, feLeagueSettingsDepends, 8, 3);
    EXPECT_EQ(lg(4).working, 0);
}

TEST_F(CompSettings, LeagueFewerTeamsPullTheUserRowDown)
{
    feLeagueSettingsReset();
    change(g_feLeagueList, feLeagueSettingsDepends, 3, 0);
    // 15 is above the 10 teams set next, so the row is cut to 10. Going on to 16 teams lifts only
    // the maximum, since the lower count is by then the row's own value.
    lg(9).working = 15;
    change(g_feLeagueList, feLeagueSettingsDepends, 8, 10);
    EXPECT_EQ(lg(9).working, 10);
    EXPECT_EQ(lg(9).workingMaximum, 10);
    change(g_feLeagueList, feLeagueSettingsDepends, 8, 16);
    EXPECT_EQ(lg(9).working, 10);   // raised again: the row stays
    EXPECT_EQ(lg(9).workingMaximum, 16);
}

TEST_F(CompSettings, LeagueUnlockFlagsOpenBallRow13AndTheExtraLevel)
{
    // The flags take effect at the reset, which is why the rows are loaded again after the three
    // flags are set.
    feLeagueSettingsReset();
    EXPECT_EQ(lg(12).locked, 1);
    EXPECT_EQ(lg(13).locked, 1);
    EXPECT_EQ(lg(2).workingMaximum, 4);
    lg(2).working = 4;
    // At the top of this row a step answers 0 and changes nothing, unlike the cup's user row,
    // which goes from its maximum back to 1.
    EXPECT_EQ(feSettingRowStep(&lg(2), true), 0);   // no wrap: it stays at 4
    feSetUnlocked(4, 1);
    feSetUnlocked(5, 1);
    feSetUnlocked(6, 1);
    feLeagueSettingsReset();
    EXPECT_EQ(lg(12).locked, 0);
    EXPECT_EQ(lg(13).locked, 0);
    EXPECT_EQ(lg(2).workingMaximum, 5);
}

// The commit writes the work record and the row table; a later visit starts
// from the confirmed values.  A cancelled visit changes neither.
TEST_F(CompSettings, LeagueCommitWritesTheRecordAndCancelNothing)
{
    feLeagueSettingsReset();
    // Format 0 has to come first: with another format the dependencies would force the legs to 1
    // and the team count to the format's own.
    change(g_feLeagueList, feLeagueSettingsDepends, 3, 0);
    lg(4).working = 0;
    change(g_feLeagueList, feLeagueSettingsDepends, 8, 12);
    // Rows 3, 4 and 8 are set through the lines above, and the user row 9 is left at its loaded
    // value, so neither group is in this list.
    const struct { int32_t row; int16_t v; } set[] = {
        {1, 4}, {2, 3}, {5, 0}, {6, 0}, {10, 2}, {11, 0}, {12, 5}, {13, 1}, {14, 1}, {15, 0}, {16, 1},
    };
    for (const auto &s : set)
        lg(s.row).working = s.v;
    // A copy of the whole record, so that a change to any byte of it shows, not just to the fields
    // this test knows of.
    std::vector<uint8_t> before(sizeof(CareerWork));
    std::memcpy(before.data(), carGetWork(), before.size());
    FeRowDefault table[FE_LEAGUE_ROWS];
    std::memcpy(table, g_feLeagueRowTable, sizeof table);

    // Cancel: the close leaves record and table alone.
    g_fePanelResult = 1;
    // The condition does the work: each pass is one closing call until the panel reports that it
    // has closed. The limit of 200 keeps a panel that stays open from hanging the test.
    for (int32_t i = 0; i < 200 && g_feLeaguePanelOps.closing(FE_PANEL_LEAGUE) == 0; i++) {
    }
    EXPECT_EQ(std::memcmp(before.data(), carGetWork(), before.size()), 0);
    EXPECT_EQ(std::memcmp(table, g_feLeagueRowTable, sizeof table), 0);
    // Still the initial -1, so the cancel did not go through the career calls either.
    EXPECT_EQ(g_calls.slotsInUse, -1);

    // The reset loads the rows afresh, so the edits made before the cancel are entered a second
    // time for the commit.
    feLeagueSettingsReset();
    change(g_feLeagueList, feLeagueSettingsDepends, 3, 0);
    lg(4).working = 0;
    change(g_feLeagueList, feLeagueSettingsDepends, 8, 12);
    for (const auto &s : set)
        lg(s.row).working = s.v;
    feLeagueSettingsCommit();
    EXPECT_EQ(g_calls.slotCount[0], 12);
    EXPECT_EQ(g_calls.slotsInUse, 12);
    EXPECT_EQ(g_calls.flowTeams, 12);
    // Row 4 counts from 0, so its value 0 is written as one leg. Together with format 0 it also
    // gives kind 11; a 1 in the row would give kind 12.
    EXPECT_EQ(g_calls.legs[0], 1);
    EXPECT_EQ(carGetCompetitionKind(), 11);
    EXPECT_EQ(carGetOptionBits0to2(), 4u);
    EXPECT_EQ(carGetOptionBits3to5(), 3u);
    EXPECT_EQ(carGetOptionBit6(), 0u);
    EXPECT_EQ(carGetOptionBit7(), 0u);
    EXPECT_EQ(carGetSetupValue(), 2);
    EXPECT_EQ(carGetOptionBit12(), 0u);
    EXPECT_EQ(carGetBallKind(), 5u);
    EXPECT_EQ(carGetOptionBit8(), 1u);
    EXPECT_EQ(carGetOptionBit9(), 0u);
    // Both bits are tested at once: the masked word equals the mask only if bit 13 and bit 18 are
    // both set.
    EXPECT_EQ(carGetWork()->optionWord & (1u << 13 | 1u << 18), 1u << 13 | 1u << 18);
    EXPECT_EQ(optDisplayOptions()[0], 1);
    // The ball row's 5 is stored twice, as the record's ball kind and as display byte 1.
    EXPECT_EQ(optDisplayOptions()[1], 5);
    EXPECT_EQ(optDisplayOptions()[2], 1);
    EXPECT_EQ(feLeagueSetting(8), 12);
    EXPECT_EQ(feLeagueSetting(9), 1);

    // A new visit after the commit: the rows must now start from the confirmed 12 teams, not from
    // the defaults the first reset gave.
    feLeagueSettingsReset();
    EXPECT_EQ(lg(8).working, 12);
    EXPECT_EQ(lg(1).working, 4);
    EXPECT_EQ(lg(3).working, 0);
}

TEST_F(CompSettings, LeagueKindsOfTheFormats)
{
    // Only format 0 is split by its legs, into kinds 11 and 12. The other kinds do not follow the
    // order of the formats (format 1 is 14, format 2 is 17), so the mapping cannot be replaced by
    // an offset.
    const struct { int32_t format, legs; uint8_t kind; } cases[] = {
        {0, 0, 11}, {0, 1, 12}, {1, 1, 14}, {2, 1, 17}, {3, 1, 16}, {4, 1, 13}, {5, 1, 18}, {6, 1, 15},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(feLeagueKindOfFormat(c.format, c.legs), c.kind) << c.format;
        // The way back drops the legs: kinds 11 and 12 both give format 0.
        EXPECT_EQ(feLeagueFormatOfKind(c.kind), c.format) << int(c.kind);
    }
}

TEST_F(CompSettings, LeagueInTheCompetitionModeReadsTheRecordAndLocks)
{
    markUserRecords();
    // Kind 16 is format 3, whose team count is 18, the same number the slot count hook answers.
    carSetCompetitionKind(16);
    carSetOptionBits0to2(3);
    carSetOptionBits3to5(1);
    carSetOptionBit6(1);
    carSetSetupValue(1);
    optDisplayOptions()[1] = 6;
    competitionMode();
    // Bit 9 is shown in row 15 and also decides whether rows 1, 2, 6 and 14 can be edited, so the
    // load is checked with both values.
    for (uint32_t bit9 : {0u, 1u}) {
        carSetOptionBit9(bit9);
        feLeagueSettingsReset();
        EXPECT_EQ(lg(0).working, 1);
        EXPECT_EQ(lg(3).working, 3);
        // The hook answers two legs, which the row shows as 1, the reverse of the commit's step
        // from 0 to one leg.
        EXPECT_EQ(lg(4).working, 1);
        EXPECT_EQ(lg(1).working, 3);
        EXPECT_EQ(lg(2).working, 1);
        EXPECT_EQ(lg(5).working, 1);
        EXPECT_EQ(lg(7).working, 1);
        EXPECT_EQ(lg(8).working, 18);
        EXPECT_EQ(lg(9).working, 2);
        EXPECT_EQ(lg(9).workingMaximum, 18);
        EXPECT_EQ(lg(10).working, 1);
        EXPECT_EQ(lg(12).working, 6);
        EXPECT_EQ(lg(15).working, int16_t(bit9));
        // A fresh load leaves no pending edit: the stored and the working value agree in each row.
        for (int32_t r = 0; r < FE_LEAGUE_ROWS; r++)
            EXPECT_EQ(lg(r).value, lg(r).working) << r;
        // The rows that define the running league stay locked with either value of bit 9.
        for (int32_t r : {3, 4, 5, 7, 8, 9, 15})
            EXPECT_EQ(lg(r).locked, 1) << bit9 << " row " << r;
        for (int32_t r : {1, 2, 6, 14})
            EXPECT_EQ(lg(r).locked, bit9 ? 0 : 1) << bit9 << " row " << r;
    }
    // 0xffff from the team hook turns row 7 to 0, where team 70 gave 1.
    g_calls.answerTeam = 0xffff;
    feLeagueSettingsReset();
    EXPECT_EQ(lg(7).working, 0);
}

// In the competition mode the extra level follows the career's flow byte,
// not the unlock flag.
TEST_F(CompSettings, CompetitionExtraLevelFollowsTheFlowByte)
{
    competitionMode();
    // With bit 9 set the level row is open, as the test above shows, so its maximum is what limits
    // the choice.
    carSetOptionBit9(1);
    feSetUnlocked(6, 1);
    feLeagueSettingsReset();
    EXPECT_EQ(lg(2).workingMaximum, 4);
    // The constant counts from 16 bytes before the start of flow, hence the subtraction. The byte
    // goes to 1 while the unlock flag goes back to 0, so a load that followed the flag would fail
    // in both halves.
    carGetWork()->flow[CAR_FLOW_BYTE_33998 - 16] = 1;
    feSetUnlocked(6, 0);
    feLeagueSettingsReset();
    EXPECT_EQ(lg(2).workingMaximum, 5);
}

// ---------------------------------------------------------------------------
// Cup

TEST_F(CompSettings, CupPresetFixesTeamsAndStages)
{
    // Preset 5 is the custom one: it starts at 32 teams without groups and leaves rows 4, 5 and 7
    // open.
    const struct { int16_t preset, teams, groups; bool custom; } cases[] = {
        {0, 32, 1, false}, {1, 16, 1, false}, {2, 7, 0, false}, {3, 12, 0, false}, {4, 6, 0, false},
        {5, 32, 0, true},
    };
    for (const auto &c : cases) {
        feCupSettingsReset();
        // Values the presets have to deal with: the user row's 5 goes back to 1 with each of them,
        // while row 4's 1 survives only in the custom preset.
        cup(8).working = 5;
        cup(4).working = 1;
        change(g_feCupList, feCupSettingsDepends, 3, c.preset);
        EXPECT_EQ(cup(7).working, c.teams) << c.preset;
        EXPECT_EQ(cup(7).workingMaximum, c.teams) << c.preset;
        EXPECT_EQ(cup(8).working, 1) << c.preset;
        EXPECT_EQ(cup(8).workingMaximum, c.teams) << c.preset;
        EXPECT_EQ(cup(5).working, c.groups) << c.preset;
        for (int32_t r : {4, 5, 7})
            EXPECT_EQ(cup(r).locked, c.custom ? 0 : 1) << c.preset << " row " << r;
        EXPECT_EQ(cup(4).working, c.custom ? 1 : 0) << c.preset;
        // Rows 6 and 9 are opposites: with groups row 9 is locked and row 6 open, without groups
        // the other way round.
        EXPECT_EQ(cup(9).locked, c.groups) << c.preset;
        EXPECT_EQ(cup(6).locked, c.groups ? 0 : 1) << c.preset;
        EXPECT_EQ(cup(7).workingMinimum, c.groups ? 8 : 3) << c.preset;
    }
}

// With groups single steps go from one multiple of four to the next and
// never below 8 (the row wraps to its top); knockout only goes down to 3.
TEST_F(CompSettings, CupTeamCountStepsByGroups)
{
    // With groups 12 goes up to 16 or down to 8, and 8 down or 32 up wraps to the other end.
    // Without groups the step is 1, and the wrap down comes at 3.
    const struct { int16_t groups, from; bool raise; int16_t to; } cases[] = {
        {1, 12, true, 16}, {1, 12, false, 8}, {1, 8, false, 32}, {1, 32, true, 8},
        {0, 12, false, 11}, {0, 4, false, 3}, {0, 3, false, 32},
    };
    for (const auto &c : cases) {
        feCupSettingsReset();
        // The custom preset first, because the others lock the groups and team count rows and set
        // their values.
        change(g_feCupList, feCupSettingsDepends, 3, 5);
        change(g_feCupList, feCupSettingsDepends, 5, c.groups);
        cup(7).working = c.from;
        g_feCupList.cursor = 7;
        // The step alone is not the whole move: the dependency pass after it is part of what the
        // list does, and the expected count holds only once both have run. The cursor is set by
        // hand because change() is not used here.
        feSettingRowStep(&cup(7), c.raise);
        feCupSettingsDepends();
        EXPECT_EQ(cup(7).working, c.to) << c.groups << " from " << c.from;
    }
}

TEST_F(CompSettings, CupUserRowNeverExceedsTheTeams)
{
    feCupSettingsReset();
    change(g_feCupList, feCupSettingsDepends, 3, 5);
    // More than the 16 teams set next, so the count must be cut and not just its maximum lowered.
    cup(8).working = 20;
    change(g_feCupList, feCupSettingsDepends, 7, 16);
    EXPECT_EQ(cup(8).working, 16);
    EXPECT_EQ(cup(8).workingMaximum, 16);
    feSettingRowStep(&cup(8), true);
    EXPECT_EQ(cup(8).working, 1);   // wraps, never past row 7
}

TEST_F(CompSettings, CupCommitWritesLegsSlotsAndKind)
{
    feCupSettingsReset();
    change(g_feCupList, feCupSettingsDepends, 3, 5);
    change(g_feCupList, feCupSettingsDepends, 5, 1);
    // 20 is a multiple of four, as a cup with groups needs, and makes five groups.
    change(g_feCupList, feCupSettingsDepends, 7, 20);
    cup(6).working = 1;
    feCupSettingsCommit();
    EXPECT_EQ(g_calls.initCalls, 138);
    EXPECT_EQ(carGetCompetitionKind(), 7);
    // The two counts differ here: the flow byte gets 32 while the slots in use are the 20 teams
    // chosen.
    EXPECT_EQ(g_calls.flowTeams, 32);
    EXPECT_EQ(g_calls.slotsInUse, 20);
    EXPECT_EQ(carGetLetteredGroups(), 1u);
    // 20 teams in fours fill entries 0 to 4. For entries 5 to 7 a 0 matches both a written 0 and
    // no call, since a missing key reads as 0.
    const int32_t slots[8] = {4, 4, 4, 4, 4, 0, 0, 0};
    const int32_t legs[8] = {1, 1, 1, 1, 1, 1, 1, 0};
    for (int32_t i = 0; i < 8; i++) {
        EXPECT_EQ(g_calls.slotCount[i], slots[i]) << i;
        EXPECT_EQ(g_calls.legs[i], legs[i]) << i;
    }
    // The first round is set for a knockout cup only, so the hook was not called.
    EXPECT_EQ(g_calls.firstRound, -1);

    // Knockout only: the round tables cleared, the first round of 12.
    installCareerCalls();
    feCupSettingsReset();
    // Preset 3 is the knockout cup of 12 teams, which is where the first round's 12 comes from.
    change(g_feCupList, feCupSettingsDepends, 3, 3);
    // A mark in the very last byte, so a clear that stops short of the table's end is noticed.
    carGetRoundTables()[CAR_ROUND_TABLE_BYTES - 1] = 9;
    // Sub-item 0 makes this a new cup. With sub-item 2, a loaded one, the commit would keep the
    // record and clear nothing.
    g_feMainMenu.subItem = 0;
    feCupSettingsCommit();
    EXPECT_EQ(carGetCompetitionKind(), 3);
    EXPECT_EQ(g_calls.firstRound, 12);
    EXPECT_EQ(g_calls.flowTeams, -1);
    EXPECT_EQ(carGetRoundTables()[CAR_ROUND_TABLE_BYTES - 1], 0);
    // size() and not an index, because the reads in the loop above would have added keys; the
    // install before this cup emptied the map.
    EXPECT_EQ(g_calls.slotCount.size(), 0u);
}

// A cup continued from a loaded file keeps its record: the settings come
// from it, the structural rows are locked and OK clears nothing.
TEST_F(CompSettings, LoadedCupLocksTheStructureAndKeepsTheRecord)
{
    gameSettings.matchType = 2;
    // Sub-item 2 with match type 2 is the cup continued from a file, outside the competition mode.
    g_feMainMenu.subItem = 2;
    markUserRecords();
    carSetCompetitionKind(7);
    carSetOptionBits0to2(2);
    carSetOptionBits3to5(5);   // the extra level without its unlock: shown as 4
    carSetLetteredGroups(1);
    // An arbitrary mark in the flow data, read again after the commit to show that the record was
    // not cleared.
    carGetWork()->flow[100] = 0x5a;
    g_calls.answerGroup = 5;
    // The family picks the count that row 7 shows: here, with groups, the entries' sum of 24; in
    // the competition mode test family 1 gives the first round's 16.
    g_calls.answerFamily = 2;
    feCupSettingsReset();
    for (int32_t r : {3, 4, 5, 7})
        EXPECT_EQ(cup(r).locked, 1) << r;
    EXPECT_EQ(cup(1).locked, 0);
    EXPECT_EQ(cup(1).working, 2);
    EXPECT_EQ(cup(2).working, 4);
    EXPECT_EQ(cup(3).working, 5);
    EXPECT_EQ(cup(5).working, 1);
    EXPECT_EQ(cup(6).working, 1);
    EXPECT_EQ(cup(7).working, 24);   // the entries' sum with groups
    EXPECT_EQ(cup(8).working, 2);
    EXPECT_EQ(cup(8).workingMaximum, 24);
    feCupSettingsCommit();
    // A new cup makes 138 of these calls; a loaded one must make none, or its team records would
    // be set up again over the saved ones.
    EXPECT_EQ(g_calls.initCalls, 0);
    EXPECT_EQ(carGetWork()->flow[100], 0x5a);
    EXPECT_EQ(carGetCompetitionKind(), 7);
}

TEST_F(CompSettings, CupInTheCompetitionModeLocksMore)
{
    competitionMode();
    // After competitionMode(), which sets the league's type 1.
    gameSettings.matchType = 2;
    g_calls.answerFamily = 1;   // knockout only: the first round's count
    for (uint32_t bit9 : {0u, 1u}) {
        carSetOptionBit9(bit9);
        feCupSettingsReset();
        EXPECT_EQ(cup(7).working, 16);
        // Locked with either value of bit 9, while the rows checked next open when it is set.
        for (int32_t r : {18, 14, 3, 4, 5, 7, 8, 9})
            EXPECT_EQ(cup(r).locked, 1) << bit9 << " row " << r;
        for (int32_t r : {1, 2, 12})
            EXPECT_EQ(cup(r).locked, bit9 ? 0 : 1) << bit9 << " row " << r;
    }
}

// ---------------------------------------------------------------------------
// Career

TEST_F(CompSettings, CareerAwardRowNeedsItsUnlock)
{
    feCareerSettingsReset();
    EXPECT_EQ(car(1).locked, 1);
    feSetUnlocked(17, 1);
    feCareerSettingsReset();
    EXPECT_EQ(car(1).locked, 0);
    // The row holds a class, and the class is what the hook receives: 3, not the 30000 it stands
    // for.
    car(1).working = 3;
    feCareerSettingsCommit();
    EXPECT_EQ(g_calls.award, 3);

    // The competition mode shows the running award's class, locked.
    uint32_t amount = 12000;
    // flow is addressed in bytes, so the 32-bit amount is copied in rather than stored through a
    // cast pointer. The 16 is taken off because the constant counts from 16 bytes before flow.
    std::memcpy(carGetWork()->flow + (CAR_FLOW_POINTS_AWARD - 16), &amount, 4);
    competitionMode();
    gameSettings.matchType = FE_MATCH_TYPE_CAREER;
    feCareerSettingsReset();
    // 12000 is class 2. The row is locked although flag 17 is still set: a running career's award
    // cannot be changed.
    EXPECT_EQ(car(1).working, 2);
    EXPECT_EQ(car(1).locked, 1);
    EXPECT_EQ(car(0).value, 1);
}

TEST_F(CompSettings, CareerAwardClasses)
{
    const int32_t amounts[5] = {5000, 8000, 12000, 30000, 50000};
    for (int32_t c = 0; c < 5; c++) {
        EXPECT_EQ(feCareerAwardOfClass(c), amounts[c]);
        EXPECT_EQ(feCareerClassOfAward(uint32_t(amounts[c])), c);
    }
    // Only the exact amounts have a class. 10000 lies between classes 1 and 2 and is not rounded
    // to either; it gives 5, one past the last class, as does 0.
    EXPECT_EQ(feCareerClassOfAward(10000), 5);
    EXPECT_EQ(feCareerClassOfAward(0), 5);
}

// Cancelling the start menu leaves the settings and the start choice
// uncommitted; a confirmed choice is stored once the loading screen ends.
TEST_F(CompSettings, CareerStartMenuCancelAndConfirm)
{
    feCareerSettingsReset();
    // An edit that has not been confirmed: the cancel must keep it in the list and out of the row
    // table.
    car(2).working = 5;
    FeRowDefault table[FE_CAREER_ROWS];
    std::memcpy(table, g_feCareerRowTable, sizeof table);
    // 9 is none of the menu's entries 0 to 2, so a choice stored by mistake on the cancel would
    // show.
    carSetStartChoice(9);
    // Each call is one frame of the menu. The first only opens it, so the input is set after this
    // call.
    EXPECT_EQ(feCareerStartMenu(), 0);   // opens
    input(0, FE_MOVE_DOWN, 0, 0);
    EXPECT_EQ(feCareerStartMenu(), 0);
    EXPECT_EQ(feCareerStartCursor(), 1);
    input(0, FE_MOVE_UP, 0, 0);
    feCareerStartMenu();
    input(0, FE_MOVE_UP, 0, 0);
    feCareerStartMenu();
    EXPECT_EQ(feCareerStartCursor(), 2);   // wraps from 0 to 2
    input(0, 0, 0, FE_ACT_CANCEL);
    EXPECT_EQ(feCareerStartMenu(), 1);
    EXPECT_EQ(carGetStartChoice(), 9);
    EXPECT_EQ(std::memcmp(table, g_feCareerRowTable, sizeof table), 0);
    EXPECT_EQ(car(2).working, 5);

    // The cancel input is released before the menu opens again, or the new menu could read it. The
    // cursor starts at 0 again, not at the 2 it was left on.
    input(0, 0, 0, 0);
    feCareerStartMenu();
    EXPECT_EQ(feCareerStartCursor(), 0);
    input(0, FE_MOVE_UP, 0, 0);
    feCareerStartMenu();
    input(0, 0, 0, FE_ACT_DECIDE);
    feCareerStartMenu();
    input(0, 0, 0, 0);
    int32_t r = 0;
    // The decision is not answered at once: the calls go on through the loading screen until one
    // returns non-zero. The limit ends the loop if none does, and the check for 2 then fails.
    for (int32_t i = 0; i < 400 && r == 0; i++)
        r = feCareerStartMenu();
    EXPECT_EQ(r, 2);
    EXPECT_EQ(carGetStartChoice(), 2);
}

TEST_F(CompSettings, CareerCommitAndTheCareerScreensVisit)
{
    feSetUnlocked(4, 1);
    feCareerSettingsReset();
    const struct { int32_t row; int16_t v; } set[] = {{2, 5}, {3, 3}, {4, 1}, {5, 1}, {6, 0}, {7, 4}, {8, 1}};
    for (const auto &s : set)
        car(s.row).working = s.v;
    // Called directly, outside the competition mode, so the row table has to receive the values as
    // well as the record.
    feCareerSettingsCommit();
    EXPECT_EQ(carGetOptionBits0to2(), 5u);
    EXPECT_EQ(carGetOptionBits3to5(), 3u);
    EXPECT_EQ(carGetLetteredGroups(), 1u);
    EXPECT_EQ(carGetOptionBit8(), 1u);
    EXPECT_EQ(carGetOptionBit12(), 0u);
    EXPECT_EQ(carGetBallKind(), 4u);
    EXPECT_EQ(optDisplayOptions()[1], 4);
    EXPECT_EQ(optDisplayOptions()[2], 1);
    EXPECT_EQ(g_feCareerRowTable[2].value, 5);

    // From the career screens (argument 1) the lettered-groups row locks;
    // from the main menu's competition visit it stays free.
    competitionMode();
    gameSettings.matchType = FE_MATCH_TYPE_CAREER;
    // The reset is called without the panel's sequencer, so no argument 1 has been given and row 4
    // stays open. The sequencer test below shows the same row locked after a visit with it.
    feCareerSettingsReset();
    EXPECT_EQ(car(4).locked, 0);
    EXPECT_EQ(car(4).working, 1);
    EXPECT_EQ(car(7).working, 4);
}

// ---------------------------------------------------------------------------
// Every panel's competition-mode load, row by row, from a record whose
// neighbouring fields differ (bit 6 / bit 7, bit 8 / bit 9, display bytes
// 0 / 2), so a field read into the wrong row shows.
TEST_F(CompSettings, CompetitionModeLoadsReadEachRowFromItsField)
{
    carSetOptionBits0to2(3);
    carSetOptionBits3to5(2);
    carSetOptionBit6(1);
    carSetOptionBit7(0);
    carSetOptionBit8(1);
    carSetOptionBit9(0);
    carSetOptionBit12(0);
    carSetLetteredGroups(1);
    carSetOptionBit20(1);
    carSetSetupValue(2);
    // The three bytes all differ, so no two of them can be swapped unnoticed.
    const uint8_t display[3] = {1, 6, 0};
    std::memcpy(optDisplayOptions(), display, sizeof display);
    competitionMode();
    const struct { int32_t row; int16_t v; } league[] = {
        {1, 3}, {2, 2}, {5, 1}, {6, 0}, {10, 2}, {11, 0}, {12, 6}, {13, 0}, {14, 1}, {15, 0}, {16, 1},
    };
    // The same fields sit in other rows here: the 6 of display byte 1 is league row 12, cup row 14
    // and career row 7.
    const struct { int32_t row; int16_t v; } cupRows[] = {
        {1, 3}, {2, 2}, {6, 1}, {9, 1}, {10, 0}, {11, 1}, {12, 0}, {13, 1}, {14, 6}, {15, 0}, {16, 2}, {17, 0}, {18, 1},
    };
    const struct { int32_t row; int16_t v; } career[] = {
        {2, 3}, {3, 2}, {4, 1}, {5, 1}, {6, 0}, {7, 6}, {8, 0},
    };
    feLeagueSettingsReset();
    for (const auto &c : league)
        EXPECT_EQ(lg(c.row).working, c.v) << "league row " << c.row;
    // One record serves all three panels; just the match type changes between the loads.
    gameSettings.matchType = 2;
    feCupSettingsReset();
    for (const auto &c : cupRows)
        EXPECT_EQ(cup(c.row).working, c.v) << "cup row " << c.row;
    gameSettings.matchType = FE_MATCH_TYPE_CAREER;
    feCareerSettingsReset();
    for (const auto &c : career)
        EXPECT_EQ(car(c.row).working, c.v) << "career row " << c.row;
}

// The cup's commit writes each option row into its own field; neighbouring
// rows hold different values so a row written into the wrong field shows.
TEST_F(CompSettings, CupCommitWritesEachOptionRow)
{
    feCupSettingsReset();
    const struct { int32_t row; int16_t v; } set[] = {
        {1, 4}, {2, 3}, {9, 1}, {10, 0}, {11, 0}, {12, 1}, {13, 0}, {14, 5}, {15, 1}, {16, 2}, {17, 1}, {18, 0},
    };
    for (const auto &s : set)
        cup(s.row).working = s.v;
    feCupSettingsCommit();
    // The fields are read as this table is built, so it must come after the commit. Widening them
    // all to 32 bits lets one loop compare them, with the label naming the field that failed.
    const struct { const char *field; uint32_t got, want; } fields[] = {
        {"bits 0-2", carGetOptionBits0to2(), 4},
        {"bits 3-5", carGetOptionBits3to5(), 3},
        {"bit 6", carGetOptionBit6(), 0},
        {"bit 7", carGetOptionBit7(), 1},
        {"bit 8", carGetOptionBit8(), 0},
        {"bit 9", carGetOptionBit9(), 1},
        {"bit 12", carGetOptionBit12(), 0},
        {"bit 13", (carGetWork()->optionWord >> 13) & 1u, 1},
        {"bit 18", (carGetWork()->optionWord >> 18) & 1u, 0},
        {"bit 20", carGetOptionBit20(), 1},
        {"ball", carGetBallKind(), 5},
        {"set-up value", carGetSetupValue(), 2},
        {"display 0", optDisplayOptions()[0], 0},
        {"display 1", optDisplayOptions()[1], 5},
        {"display 2", optDisplayOptions()[2], 1},
    };
    for (const auto &f : fields)
        EXPECT_EQ(f.got, f.want) << f.field;
}

// The career sequencer over stand-in callbacks: OK opens the start menu in
// the front end, whose cancel goes back to the running list; in the
// competition mode OK closes at once, and the argument of a visit from the
// career screens locks the lettered-groups row.
struct ScriptedPanel {
    // runAnswer is what the panel's run step returns: 0 keeps it running, 1 cancels and 2
    // confirms. The counts show which steps the sequencer reached.
    int32_t runAnswer = 0, runs = 0, closings = 0;
};
ScriptedPanel g_scripted;

TEST_F(CompSettings, CareerSequencerStartMenuAndArgument)
{
    // The steps before the run have nothing to do here, and closing finishes in one call, so the
    // number of frames depends on the sequencer alone.
    static const FePanelOps ops = {
        [](int32_t) { return 0; },
        [](int32_t) { return 0; },
        [](int32_t) { return 1; },
        [](int32_t) { g_scripted.closings++; return 1; },
        [](int32_t) {
            g_scripted.runs++;
            // The result is written only when the run ends, so a running frame does not wipe one
            // that is already set.
            if (g_scripted.runAnswer)
                g_fePanelResult = uint8_t(g_scripted.runAnswer);
            return g_scripted.runAnswer;
        },
    };
    // The panel table is a global shared with the other tests, so the real callbacks are kept here
    // and put back at the end.
    const FePanelOps *real = g_fePanels[FE_PANEL_CAREER].ops;
    g_fePanels[FE_PANEL_CAREER].ops = &ops;
    g_scripted = ScriptedPanel{};
    // Runs up to n frames and stops at the first non-zero answer, so 0 means that the panel is
    // still open after all of them.
    auto frames = [](int32_t n, int32_t argument) {
        int32_t r = 0;
        for (int32_t i = 0; i < n && r == 0; i++)
            r = feCareerSettingsPanel(argument);
        return r;
    };
    frames(2, 0);                       // create, opening
    g_scripted.runAnswer = 2;
    EXPECT_EQ(frames(1, 0), 0);         // OK: the start menu next
    // Back to 0 before the cancel, or the list would confirm again in its first frame after the
    // start menu.
    g_scripted.runAnswer = 0;
    EXPECT_EQ(frames(1, 0), 0);         // the start menu opens
    input(0, 0, 0, FE_ACT_CANCEL);
    EXPECT_EQ(frames(1, 0), 0);
    input(0, 0, 0, 0);
    // Exactly one more run in one frame shows that the cancelled menu returned to the running list
    // and did not create the panel again.
    int32_t runs = g_scripted.runs;
    frames(1, 0);
    EXPECT_EQ(g_scripted.runs, runs + 1);   // back on the list
    // The trip to the start menu and back must not have closed the panel.
    EXPECT_EQ(g_scripted.closings, 0);
    g_scripted.runAnswer = 1;
    EXPECT_EQ(frames(3, 0), 1);

    competitionMode();
    gameSettings.matchType = FE_MATCH_TYPE_CAREER;
    g_scripted = ScriptedPanel{};
    // Argument 1 stands for a visit from the career screens; again two frames take the panel
    // through create and opening.
    frames(2, 1);
    g_scripted.runAnswer = 2;
    frames(1, 1);
    EXPECT_EQ(frames(1, 1), 2);         // closed without a start menu
    EXPECT_EQ(g_scripted.closings, 1);
    // The lock outlasts the visit: this direct reset passes no argument, yet row 4 loads locked,
    // unlike in the commit test above.
    feCareerSettingsReset();
    EXPECT_EQ(car(4).locked, 1);
    g_fePanels[FE_PANEL_CAREER].ops = real;
}

// OK in the front end ends the loading screen, sets help bar preset 20 and
// commits into the row table.
TEST_F(CompSettings, CareerCloseOnOkCommitsAndSetsTheHelpBar)
{
    feCareerSettingsReset();
    car(2).working = 4;
    // 2 is the confirm result; the cancel in the league test uses 1.
    g_fePanelResult = 2;
    int32_t closed = 0;
    // Closing takes a number of frames while the loading screen ends, so it is called until it
    // answers 1, with a limit against hanging.
    for (int32_t i = 0; i < 400 && !closed; i++)
        closed = g_feCareerPanelOps.closing(FE_PANEL_CAREER);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(feHelpBarKind(), 20);
    EXPECT_EQ(g_feCareerRowTable[2].value, 4);
    EXPECT_EQ(carGetOptionBits0to2(), 4u);
}

}  // namespace
