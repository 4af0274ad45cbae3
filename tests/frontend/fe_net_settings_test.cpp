// Network match settings: the rows' defaults and the values kept between
// visits, the tie rule, the stadium locks, the cursor's moves, the answers,
// the copy into the fixture record and the own-address line's slide.
#include <cstring>
#include <set>

#include "fe_setup_fixture.h"

#include "core/random.h"

#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_net_settings.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_setup.h"

namespace {

enum { UP = FE_MOVE_UP, DOWN = FE_MOVE_DOWN, LEFT = FE_MOVE_LEFT, RIGHT = FE_MOVE_RIGHT };

class FeNetSettings : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        netSettingsReset();
        netSettingsInit();
    }
    void TearDown() override
    {
        netSettingsReset();
        SetupLogic::TearDown();
    }
    static SettingRow &row(int32_t n) { return netSettingsList()->rows[n]; }
    static int32_t cursor() { return netSettingsList()->cursor; }
    static void at(int32_t n) { netSettingsList()->cursor = int8_t(n); }
    // One event; a fresh press of up or down unless `held`.
    static int32_t send(int32_t move, bool held = false, int32_t action = 0)
    {
        int32_t press = held ? 0 : move == UP ? FE_PRESS_UP : move == DOWN ? FE_PRESS_DOWN : 0;
        input(0, move, press, action);
        return netSettingsInput();
    }
};

TEST_F(FeNetSettings, FirstVisitTakesTheDefaultsAndLaterVisitsTheLastValues)
{
    const int16_t defaults[NET_SETTINGS_ROWS] = {0, 1, 2, 1, 0, 29, 2, 2, 2, 1};
    for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++) {
        EXPECT_EQ(row(i).working, defaults[i]) << i;
        EXPECT_EQ(row(i).value, defaults[i]) << i;
        EXPECT_EQ(row(i).visible, 1) << i;
    }
    EXPECT_EQ(row(4).wrap, 0);
    EXPECT_EQ(netSettingsList()->rowCount, 10.0f);
    EXPECT_EQ(g_feStadiums[28].excluded, 1);
    EXPECT_EQ(g_feStadiums[0].excluded, 0);

    // Edits left by a visit that backed out come back; a stadium left on
    // the locked entry 28 opens on the random entry.
    at(1);
    send(LEFT);
    at(4);
    send(RIGHT);
    at(0);
    EXPECT_EQ(send(0, false, FE_ACT_CANCEL), NET_SETTINGS_BACK);
    row(5).working = 28;
    netSettingsInit();
    EXPECT_EQ(row(1).value, 0);
    EXPECT_EQ(row(4).value, 1);
    EXPECT_EQ(row(5).value, 29);
    EXPECT_EQ(cursor(), 0);
    // A stadium value one past the table opens on entry 0.
    row(5).working = 30;
    netSettingsInit();
    EXPECT_EQ(row(5).value, 0);
}

TEST_F(FeNetSettings, ExtraTimeWithGoalsForcesAndLocksTheShootout)
{
    ASSERT_EQ(row(2).working, 2);
    EXPECT_EQ(row(3).working, 1);
    EXPECT_EQ(row(3).locked, 1);
    at(2);
    send(DOWN);
    EXPECT_EQ(cursor(), 4);
    send(UP);
    EXPECT_EQ(cursor(), 2);
    send(RIGHT);   // 3: the row is free again and keeps its 1
    EXPECT_EQ(row(3).locked, 0);
    EXPECT_EQ(row(3).working, 1);
    send(DOWN);
    EXPECT_EQ(cursor(), 3);
    send(LEFT);
    EXPECT_EQ(row(3).working, 0);
    at(2);
    send(LEFT);    // back to 2 from elsewhere in the list: forced again
    EXPECT_EQ(row(3).working, 1);
    EXPECT_EQ(row(3).locked, 1);
}

TEST_F(FeNetSettings, LeftAndRightStepWrapOrStopAndSkipTheLockedStadium)
{
    struct Case {
        int32_t row, from, move, to;
    } cases[] = {
        {4, 5, RIGHT, 5},  {4, 0, LEFT, 0},    {4, 2, RIGHT, 3}, {1, 2, RIGHT, 0}, {1, 0, LEFT, 2},
        {5, 27, RIGHT, 29}, {5, 0, LEFT, 29},  {5, 29, RIGHT, 0}, {9, 1, RIGHT, 0},
        {5, 29, LEFT, 27},   // the skip keeps the step's direction
    };
    for (const Case &c : cases) {
        row(c.row).working = int16_t(c.from);
        at(c.row);
        EXPECT_EQ(send(c.move), NET_SETTINGS_RUNNING);
        EXPECT_EQ(row(c.row).working, c.to) << c.row << " from " << c.from;
    }
    // On the confirm row nothing changes.
    at(0);
    send(RIGHT);
    EXPECT_EQ(row(1).working, 2);
}

TEST_F(FeNetSettings, CursorWrapsOnFreshPressesOnly)
{
    struct Case {
        int32_t from, move;
        bool held;
        int32_t to;
    } cases[] = {
        {0, UP, false, 9}, {0, UP, true, 0}, {9, DOWN, false, 0}, {9, DOWN, true, 9}, {1, DOWN, false, 2},
        {2, DOWN, false, 4},   // row 3 locked by the tie rule
    };
    for (const Case &c : cases) {
        at(c.from);
        send(c.move, c.held);
        EXPECT_EQ(cursor(), c.to) << c.from << " " << c.move << " " << c.held;
    }
}

TEST_F(FeNetSettings, ConfirmAndCancelAnswerOnTheConfirmRowAndReturnToItElsewhere)
{
    struct Case {
        int32_t from, action, answer;
    } cases[] = {
        {0, FE_ACT_DECIDE, NET_SETTINGS_CONFIRMED},
        {0, FE_ACT_CANCEL, NET_SETTINGS_BACK},
        {6, FE_ACT_DECIDE, NET_SETTINGS_RUNNING},
        {6, FE_ACT_CANCEL, NET_SETTINGS_RUNNING},
    };
    for (const Case &c : cases) {
        at(c.from);
        EXPECT_EQ(send(0, false, c.action), c.answer) << c.from << " " << c.action;
        EXPECT_EQ(cursor(), 0);
    }
}

TEST_F(FeNetSettings, ApplyWritesTheFixtureRecordAndCommitsTheRows)
{
    const int16_t rows[NET_SETTINGS_ROWS] = {0, 2, 3, 0, 4, 7, 1, 0, 1, 0};
    for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++)
        row(i).working = rows[i];
    EXPECT_EQ(netSettingsCondition(), 0);   // the committed value until the set-up applies the edits
    netSettingsApplyToMatch();
    EXPECT_EQ(feSetupByte(FE_SETUP_LENGTH), 2);
    EXPECT_EQ(feSetupByte(FE_SETUP_INJURIES), 0);
    EXPECT_EQ(feSetupByte(FE_SETUP_SHOOTOUT), 0);
    EXPECT_EQ(feSetupByte(FE_SETUP_STADIUM), 7);
    EXPECT_EQ(feSetupByte(FE_SETUP_VENUE_COND1), 1);
    EXPECT_EQ(feSetupByte(FE_SETUP_VENUE_COND3), 0);
    EXPECT_EQ(feSetupByte(FE_SETUP_VENUE_COND2), 1);
    EXPECT_EQ(feSetupByte(FE_SETUP_EXTRA_TIME), 1);
    EXPECT_EQ(feSetupByte(FE_SETUP_EXTRA_RULE), 1);
    EXPECT_EQ(netSettingsCondition(), 4);
    EXPECT_EQ(netSettingsSquadForm(), 4);
    // The host's controller plays side 0 (code -1), the client's side 1.
    const int8_t sides[FE_CONTROLLER_ROWS] = {-1, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(g_feControllers.appliedSides, sides, sizeof sides), 0);
    // The injury and shoot-out switches each from their own row.
    row(3).working = 1;
    row(9).working = 1;
    row(2).working = 0;
    netSettingsApplyToMatch();
    EXPECT_EQ(feSetupByte(FE_SETUP_INJURIES), 1);
    EXPECT_EQ(feSetupByte(FE_SETUP_SHOOTOUT), 1);
    row(3).working = 0;
    netSettingsApplyToMatch();
    EXPECT_EQ(feSetupByte(FE_SETUP_INJURIES), 1);
    EXPECT_EQ(feSetupByte(FE_SETUP_SHOOTOUT), 0);

    // The extra-time rule of each value.
    const uint8_t switches[4] = {0, 1, 1, 1}, rules[4] = {0, 0, 2, 1};
    for (int16_t v = 0; v < 4; v++) {
        row(2).working = v;
        netSettingsApplyToMatch();
        EXPECT_EQ(feSetupByte(FE_SETUP_EXTRA_TIME), switches[v]) << v;
        EXPECT_EQ(feSetupByte(FE_SETUP_EXTRA_RULE), rules[v]) << v;
    }
}

// The random stadium is drawn from entries 1-28 past the locked ones: never
// entry 0's stadium, never the locked 28; the random venue rows give 0 or 1.
TEST_F(FeNetSettings, RandomValuesDrawOnlyPlayableChoices)
{
    std::set<int32_t> stadiums;
    seed(12345);
    for (int32_t n = 0; n < 600; n++) {
        netSettingsApplyToMatch();
        stadiums.insert(feSetupByte(FE_SETUP_STADIUM));
        for (int32_t offset : {FE_SETUP_VENUE_COND1, FE_SETUP_VENUE_COND2, FE_SETUP_VENUE_COND3})
            EXPECT_LE(feSetupByte(offset), 1) << offset;
    }
    EXPECT_EQ(stadiums.count(0), 0u);
    EXPECT_EQ(stadiums.count(28), 0u);
    EXPECT_EQ(stadiums.size(), 27u);
}

// A random weather is rain only when a draw below 11 comes out 10.
TEST_F(FeNetSettings, RandomWeatherRainsOnlyOnTheTopDraw)
{
    const int16_t rows[NET_SETTINGS_ROWS] = {0, 1, 0, 0, 0, 7, 0, 0, 2, 1};
    for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++)
        row(i).working = rows[i];
    enum { DRAWS = 300 };
    int32_t expected[DRAWS], rain = 0;
    seed(4242);
    for (int32_t &r : expected)
        r = sysRandomBelow(11) == 10 ? 1 : 0;
    seed(4242);
    for (int32_t n = 0; n < DRAWS; n++) {
        netSettingsApplyToMatch();
        EXPECT_EQ(feSetupByte(FE_SETUP_VENUE_COND2), expected[n]) << n;
        rain += expected[n];
    }
    EXPECT_GT(rain, 0);
    EXPECT_LT(rain, DRAWS / 4);
}

// The ticker help of each row by its working value.
TEST_F(FeNetSettings, HelpTextFollowsTheRowAndItsValue)
{
    struct Case {
        int32_t row, value;
        uint32_t help;
    } cases[] = {
        {0, 0, 0xc80026}, {1, 2, 0xca0021}, {2, 0, 0xca005f}, {2, 1, 0xca0082}, {2, 2, 0xca005e},
        {2, 3, 0xca005d}, {3, 1, 0xca0028}, {4, 0, 0xca0051}, {4, 5, 0xca0056}, {5, 28, 0xca002e},
        {5, 29, 0xca0071}, {6, 1, 0xca002b}, {6, 2, 0xca0071}, {7, 0, 0xca002c}, {7, 2, 0xca0071},
        {8, 1, 0xca0070}, {8, 2, 0xca0071}, {9, 0, 0xca0023},
    };
    for (const Case &c : cases)
        EXPECT_EQ(netSettingsHelp(c.row, c.value), c.help) << c.row << " " << c.value;
}

// The own-address line enters from x 272 to -224 in ten frames, slowing
// down, and the panel reads no input until it rests.
TEST_F(FeNetSettings, AddressLineSlidesInBeforeAnyInputIsRead)
{
    float last = 1000.0f, lastStep = 0.0f;
    for (int32_t frame = 0; frame < 10; frame++) {
        input(0, 0, 0, FE_ACT_DECIDE);
        EXPECT_EQ(g_feNetSettingsPanelOps.run(FE_PANEL_NET_SETTINGS), NET_SETTINGS_RUNNING) << frame;
        float x = netOwnAddressX(), step = last - x;
        if (frame == 0) {
            EXPECT_EQ(x, 272.0f);
        } else {
            EXPECT_LT(x, last) << frame;
        }
        if (frame > 1) {
            EXPECT_LT(step, lastStep) << frame;
        }
        last = x;
        lastStep = step;
    }
    EXPECT_EQ(netOwnAddressSlideDone(), 0);
    input(0, 0, 0, FE_ACT_DECIDE);
    EXPECT_EQ(g_feNetSettingsPanelOps.run(FE_PANEL_NET_SETTINGS), NET_SETTINGS_CONFIRMED);
    EXPECT_EQ(netOwnAddressX(), -224.0f);
    EXPECT_EQ(netOwnAddressSlideDone(), 1);
}

}  // namespace
