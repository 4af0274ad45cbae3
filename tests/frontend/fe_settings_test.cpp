// Match settings: the rows from the options, the confirm into the fixture
// record with its draws in order, the random stadium, the stadium row's
// steps and the conditions copied into every match.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fe_setup_fixture.h"

#include "core/random.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/act/act.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/mf_officials.h"

namespace {

enum {
    ROW_EXTRA = 7, ROW_SHOOTOUT = 8, ROW_TIME = 9, ROW_LOOK = 10, ROW_WEATHER = 11, ROW_STADIUM = 12,
    ROW_REFEREE = 14, ROW_BALL = 15, ROW_KNOCKOUT = 17, ROW_HOME = 18, ROW_AWAY = 19,
    MS_STADIUM = 4, MS_TIME = 6, MS_WEATHER = 7, MS_LOOK = 8, MS_EXTRA = 12, MS_RULE = 14, MS_KNOCKOUT = 17,
    MS_HOME = 19, MS_AWAY = 20, MS_REFEREE = 21, MS_BALL = 25,
};

class FeSettings : public SetupLogic {
protected:
    static SettingRow &row(int32_t n) { return g_feSettingsList.rows[n]; }
    static void set(int32_t n, int16_t v) { row(n).working = v; }
    static void confirm()
    {
        g_fePanelResult = 2;
        feMatchSettingsApply();
    }
};

// The rows take the options' bytes; the shoot-out row is fixed on while
// extra time ends on the silver goal; the ball and replay rows wait for
// their unlocks; the extra level widens row 2; the shoot-out-only match
// locks the rules.
TEST_F(FeSettings, LoadTakesTheOptionsAndTheLocks)
{
    uint8_t *opt = optGameOptions();
    opt[0] = 3;
    opt[6] = 2;
    opt[7] = 0;
    opt[13] = 200;   // out of range: brought to the row's top
    feMatchSettingsLoad();
    EXPECT_EQ(row(1).working, 3);
    EXPECT_EQ(row(ROW_SHOOTOUT).working, 1);
    EXPECT_EQ(row(ROW_SHOOTOUT).locked, 1);
    EXPECT_EQ(row(ROW_STADIUM).working, 29);
    EXPECT_EQ(row(ROW_BALL).locked, 1);
    EXPECT_EQ(row(16).locked, 1);
    EXPECT_EQ(row(2).workingMaximum, 4);
    EXPECT_EQ(g_feSettingsList.rowCount, 20.0f);
    EXPECT_EQ(g_feSettingsList.rows[0].value, 0);

    feSetUnlocked(4, 1);
    feSetUnlocked(5, 1);
    feSetUnlocked(6, 1);
    gameSettings.matchType = FE_MATCH_TYPE_SHOOTOUT;
    feMatchSettingsLoad();
    EXPECT_EQ(row(ROW_BALL).locked, 0);
    EXPECT_EQ(row(2).workingMaximum, 5);
    EXPECT_EQ(g_feSettingsList.rows[0].value, 1);
    for (int32_t n : {1, 2, 5, 6, 7, 8, 16})
        EXPECT_EQ(row(n).locked, 1) << n;
    EXPECT_EQ(row(ROW_STADIUM).locked, 0);
}

// Extra-time values 0-3: the switch and the rule; a silver goal locks the
// shoot-out on, other values free it.
TEST_F(FeSettings, ExtraTimeGivesItsSwitchAndRuleAndFixesTheShootout)
{
    const uint8_t wantSwitch[4] = {0, 1, 1, 1}, wantRule[4] = {0, 0, 2, 1};
    for (int16_t v = 0; v < 4; v++) {
        feMatchSettingsLoad();
        set(ROW_EXTRA, v);
        feStadiumRowFix(1);
        EXPECT_EQ(row(ROW_SHOOTOUT).locked, v == 2 ? 1 : 0) << v;
        if (v == 2) {
            EXPECT_EQ(row(ROW_SHOOTOUT).working, 1);
        }
        confirm();
        EXPECT_EQ(feSetupByte(MS_EXTRA), wantSwitch[v]) << v;
        EXPECT_EQ(feSetupByte(MS_RULE), wantRule[v]) << v;
        EXPECT_EQ(optGameOptions()[6], v);
    }
}

// Stadium 0 takes no supporters (after rows 18 and 19 wrote theirs) and
// leaves the random stadium bit clear; a supporters row on its random
// value still sets its bit, and the roll that follows draws the byte.  The
// draws come in the order of the rows, then the roll's bits.
TEST_F(FeSettings, ConfirmWritesTheFixtureAndDrawsInOrder)
{
    struct Case {
        int16_t home, away, look;
    } cases[] = {{2, 3, 0}, {4, 1, 0}, {4, 4, 2}, {1, 4, 2}};
    for (const Case &c : cases) {
        feMatchSettingsLoad();
        set(ROW_STADIUM, 0);
        set(ROW_HOME, c.home);
        set(ROW_AWAY, c.away);
        set(ROW_LOOK, c.look);
        set(ROW_TIME, 1);
        set(ROW_KNOCKOUT, 2);
        seed(977);
        confirm();
        uint32_t drawn = sysRandomGetState(RANDOM_CHANNEL_GENERAL);
        seed(977);
        int32_t look = c.look == 2 ? sysRandomBelow(2) : c.look;
        uint8_t o[4] = {0, 0, 0, 0};   // the referee of choice 0 kept, then three drawn
        mflChooseOfficials(0, 0, 0, 0, 1, &o[0], &o[1], &o[2], &o[3]);
        int32_t home = c.home == 4 ? sysRandomBelow(4) : 0;
        int32_t away = c.away == 4 ? sysRandomBelow(4) : 0;
        EXPECT_EQ(drawn, sysRandomGetState(RANDOM_CHANNEL_GENERAL)) << "other draws than the rows', the officials' and the bits'";
        for (int32_t i = 0; i < 4; i++)
            EXPECT_EQ(feSetupByte(MS_REFEREE + i), o[i]) << i;
        EXPECT_EQ(feSetupByte(MS_STADIUM), 0);
        EXPECT_EQ(feSetupByte(MS_LOOK), look);
        EXPECT_EQ(feSetupByte(MS_HOME), home) << c.home;
        EXPECT_EQ(feSetupByte(MS_AWAY), away) << c.away;
        EXPECT_EQ(feSetupByte(MS_TIME), 1);
        EXPECT_EQ(feSetupByte(MS_KNOCKOUT), 3);
        EXPECT_EQ(feRandomMask() & 1u, 0u);
        EXPECT_EQ((feRandomMask() >> FE_RANDOM_HOME_SUPPORT) & 1u, c.home == 4 ? 1u : 0u);
    }
}

// A random weather rains when its draw of 11 comes up 10, after the
// officials' draws.
TEST_F(FeSettings, RandomWeatherRainsOnTheLastOfElevenDraws)
{
    int32_t rains = 0;
    for (uint32_t n = 1; n <= 200; n++) {
        uint32_t s = n * 2654435761u;
        feMatchSettingsLoad();
        set(ROW_STADIUM, 1);
        set(ROW_WEATHER, 2);
        seed(s);
        confirm();
        seed(s);
        uint8_t o[4] = {0, 0, 0, 0};
        mflChooseOfficials(0, 0, 0, 0, 1, &o[0], &o[1], &o[2], &o[3]);
        int32_t rain = sysRandomBelow(11) == 10 ? 1 : 0;
        EXPECT_EQ(feSetupByte(MS_WEATHER), rain) << s;
        rains += rain;
    }
    EXPECT_GT(rains, 0);
    EXPECT_LT(rains, 100);
}

// The kit look on its random value draws afresh at every confirm and has
// no random bit; the officials keep the chosen referee, and a random
// referee is drawn from the short list after the rows.
TEST_F(FeSettings, LookDrawsAtEveryConfirmAndTheRefereeIsKeptOrDrawn)
{
    feMatchSettingsLoad();
    set(ROW_LOOK, 2);
    set(ROW_REFEREE, 3);
    std::vector<int32_t> looks;
    for (uint32_t s : {1u, 2u, 3u, 4u, 5u, 6u}) {
        seed(s);
        confirm();
        seed(s);
        looks.push_back(sysRandomBelow(2));
        EXPECT_EQ(feSetupByte(MS_LOOK), looks.back()) << s;
    }
    EXPECT_EQ(feRandomMask(), 0u);
    EXPECT_EQ(feSetupByte(MS_REFEREE), 30) << "the chosen referee is kept";

    const std::vector<int32_t> shortList = {0, 10, 20, 30, 39, 49, 69, 72, 74, 78};
    set(ROW_REFEREE, 10);
    std::vector<int32_t> drawn;
    for (uint32_t s : {7u, 8u, 9u, 10u, 11u}) {
        seed(s);
        confirm();
        drawn.push_back(feSetupByte(MS_REFEREE));
        EXPECT_NE(std::find(shortList.begin(), shortList.end(), drawn.back()), shortList.end()) << drawn.back();
    }
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn[0]), 5) << "a random referee is drawn";
    EXPECT_EQ((feRandomMask() >> FE_RANDOM_REFEREE) & 1u, 1u);
}

// Cancelling leaves the options, the fixture and the mask as they were.
TEST_F(FeSettings, CancelChangesNothing)
{
    optGameOptions()[0] = 2;
    feMatchSettingsLoad();
    set(1, 5);
    set(ROW_STADIUM, 29);
    set(ROW_WEATHER, 2);
    uint8_t fixture[31];
    for (int32_t i = 0; i < 31; i++)
        fixture[i] = feSetupByte(i);
    g_fePanelResult = 1;
    feMatchSettingsApply();
    EXPECT_EQ(optGameOptions()[0], 2);
    EXPECT_EQ(optGameOptions()[13], 0);
    for (int32_t i = 0; i < 31; i++)
        EXPECT_EQ(feSetupByte(i), fixture[i]) << i;
    EXPECT_EQ(feRandomMask(), 0u);
}

// A random stadium comes from entries 1-28: never entry 0, and entry 28
// only with its unlock; the stadium row steps over the locked entries.
TEST_F(FeSettings, RandomStadiumsAndTheStadiumRowPassTheLockedEntries)
{
    for (int32_t unlocked = 0; unlocked < 2; unlocked++) {
        feSetUnlocked(2, unlocked);
        feSetUnlocked(3, unlocked);
        feMatchSettingsLoad();
        set(ROW_STADIUM, 29);
        confirm();
        seed(12345);
        int32_t seen[FE_STADIUM_ENTRIES] = {};
        for (int32_t n = 0; n < 10000; n++) {
            feRollRandomConditions();
            seen[feSetupByte(MS_STADIUM)]++;
        }
        EXPECT_EQ(seen[0], 0) << unlocked;
        EXPECT_EQ(seen[28] > 0, unlocked == 1) << unlocked;
        EXPECT_GT(seen[1], 0);
    }
    feSetUnlocked(2, 0);
    feSetUnlocked(3, 0);
    feMatchSettingsLoad();
    struct Case {
        int16_t from;
        int32_t dir;
        int16_t want;
    } steps[] = {{0, -1, 29}, {0, 1, 1}, {28, 1, 29}, {28, -1, 27}, {5, 1, 5}};
    for (const Case &c : steps) {
        set(ROW_STADIUM, c.from);
        feStadiumRowFix(c.dir);
        EXPECT_EQ(row(ROW_STADIUM).working, c.want) << c.from << " " << c.dir;
    }
}

// Every match takes the display options; a random ball is drawn; outside
// the free training match training plays at normal speed; each controller
// slot's control settings go to its match record.
TEST_F(FeSettings, MatchConditionsCopyTheDisplayOptionsAndControlSettings)
{
    uint8_t *disp = optDisplayOptions();
    disp[0] = 1;
    disp[1] = 7;
    disp[2] = 1;
    disp[3] = 1;
    for (int32_t slot = 0; slot < 8; slot++)
        for (int32_t i = 0; i < 5; i++)
            optPadConfig(slot)[12 + i] = uint8_t(10 * slot + i);
    seed(31);
    feSetMatchConditions();
    seed(31);
    EXPECT_EQ(feSetupByte(MS_BALL), sysRandomBelow(7));
    EXPECT_EQ(feSetupByte(9), 1);
    EXPECT_EQ(feSetupByte(26), 1);
    EXPECT_EQ(feSetupByte(27), 1);
    EXPECT_EQ(actPadMatchOptions[5].option[3], 53);

    gameSettings.matchType = FE_MATCH_TYPE_TRAINING;
    g_feSetupHooks.trainingSubModeZero = [] { return int32_t(0); };
    feSetupByteSet(MS_BALL, 2);
    feSetMatchConditions();
    EXPECT_EQ(feSetupByte(MS_BALL), 2) << "training keeps its own ball";
    EXPECT_EQ(feSetupByte(27), 0);
    g_feSetupHooks.trainingSubModeZero = [] { return int32_t(1); };
    feSetMatchConditions();
    EXPECT_EQ(feSetupByte(27), 1);
}

// The ticker: the heading's text, the stadium row's by the random entry,
// and a row's random value its own help.
TEST_F(FeSettings, TickerHelpByRowAndValue)
{
    EXPECT_EQ(feMatchSettingsHelp(0, 0), 0xc80026u);
    EXPECT_EQ(feMatchSettingsHelp(12, 29), 0xca0071u);
    EXPECT_EQ(feMatchSettingsHelp(12, 3), 0xca002eu);
    EXPECT_EQ(feMatchSettingsHelp(9, 2), 0xca0071u);
    EXPECT_EQ(feMatchSettingsHelp(9, 1), 0xca002bu);
    EXPECT_EQ(feMatchSettingsHelp(17, 1), 0xca0011u);
    EXPECT_EQ(feMatchSettingsHelp(5, 31), 0u);
}

}  // namespace
