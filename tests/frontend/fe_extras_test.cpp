// The extras list headless: which entries the unlock flags open and how the
// cursor passes over the closed ones; the list run from the options item's
// sub-item 4 with its entries' screens on hooks; and the stadium tour's
// order, advance, step back, frame limit and capacity line.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "fe_setup_fixture.h"
#include "gfx/gfx.h"
#include "prg/data/fixture.h"
#include "prg/frontend/fe_extras.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_options.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/core/records.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/venue/venue.h"
#include "shell/shell_frame.h"

namespace {

enum : int32_t { SUB_EXTRAS = 4, OLD_GROUND = 28, FRAMES_MAX = 400 };

class Extras : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        feExtrasReset();
        feModeReset();
        g_feMainMenu.subItem = SUB_EXTRAS;
        s_calls = 0;
    }
    void TearDown() override
    {
        scnVenueResLoadAbort();   // a tour left waiting for its venue
        feExtrasReset();
        feModeReset();
        uiCoverFree();
        sysSetFrameRateMode(0);
        SetupLogic::TearDown();
    }
    static void unlocks(int32_t music, int32_t tour)
    {
        feSetUnlocked(FE_UNLOCK_MUSIC_PLAYER, music);
        feSetUnlocked(FE_UNLOCK_STADIUM_TOUR, tour);
    }
    // Frames of the sub-screen with these codes until its step is `step`;
    // false when it never gets there.
    static bool runTo(int32_t step, int32_t move = 0, int32_t action = 0)
    {
        for (int32_t n = 0; n < FRAMES_MAX; n++) {
            input(0, move, 0, action);
            feMenuSubScreen();
            gfxFadeStep();   // covers and uncovers run on the fade
            if (feExtrasState().step == step)
                return true;
        }
        return false;
    }
    static int32_t counted()
    {
        s_calls++;
        return 1;
    }
    static int32_t answered() { return s_answer; }
    static int32_t s_calls, s_answer;
};
int32_t Extras::s_calls, Extras::s_answer;

// The tour and the music player are bought: without them their entries
// are closed, the credits and music texts move up into the tour's row, and
// the list sprite shows one row fewer for each.
TEST_F(Extras, UnlockFlagsOpenTheEntries)
{
    struct Case {
        int32_t music, tour;
        int32_t tourOff, musicOff, variant;
        uint32_t text2, text4;
        int32_t downFrom1, upFrom0;
    } cases[] = {
        {1, 1, 0, 0, 2, 0x7000a, 0x70003, 2, 4},
        {0, 1, 0, 1, 1, 0x7000a, 0x70003, 2, 3},
        {1, 0, 1, 0, 1, 0x70006, 0, 3, 4},
        {0, 0, 1, 1, 0, 0x70006, 0, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " tour " << c.tour);
        unlocks(c.music, c.tour);
        FeExtrasState s{};
        feExtrasEntriesSet(&s);
        EXPECT_EQ(s.disabled[FE_EXTRAS_TOUR], c.tourOff);
        EXPECT_EQ(s.disabled[FE_EXTRAS_MUSIC], c.musicOff);
        EXPECT_EQ(s.variant, c.variant);
        EXPECT_EQ(s.texts[2], c.text2);
        EXPECT_EQ(s.texts[4], c.text4);
        EXPECT_EQ(feExtrasStep(s, 1, 1), c.downFrom1);
        EXPECT_EQ(feExtrasStep(s, 0, -1), c.upFrom0);
        EXPECT_EQ(feExtrasStep(s, c.upFrom0, 1), 0);   // down from the last wraps
    }
}

// Sub-item 4 runs the list: down over the closed tour, confirm runs the
// credits' screen and comes back to the list; cancel goes back to the
// main menu.
TEST_F(Extras, ListRunsEntriesAndLeaves)
{
    unlocks(1, 0);
    g_feSetupHooks.extrasCredits = counted;
    ASSERT_TRUE(runTo(FE_EXTRAS_STEP_INPUT));
    input(0, FE_MOVE_DOWN, 0, 0);
    feExtrasInput();
    input(0, FE_MOVE_DOWN, 0, 0);
    feExtrasInput();
    EXPECT_EQ(feExtrasState().entry, FE_EXTRAS_CREDITS);
    for (int32_t n = 0; n < FRAMES_MAX && s_calls == 0; n++) {
        input(0, 0, 0, FE_ACT_DECIDE);
        feMenuSubScreen();
        gfxFadeStep();
    }
    EXPECT_EQ(s_calls, 1);
    ASSERT_TRUE(runTo(FE_EXTRAS_STEP_INPUT));
    EXPECT_EQ(feExtrasState().entry, FE_EXTRAS_CREDITS);
    g_feMainMenu.screen = SUB_EXTRAS + 7;
    ASSERT_TRUE(runTo(FE_EXTRAS_STEP_LEAVE, 0, FE_ACT_CANCEL));
    ASSERT_TRUE(runTo(0));
    EXPECT_EQ(feExtrasState().entry, 0);
    EXPECT_NE(g_feMainMenu.screen, SUB_EXTRAS + 7);   // the main menu was reset
}

// Back from a highlight show the trophy room runs again at once, once.
TEST_F(Extras, ReturnFlagReopensTheTrophyRoom)
{
    g_feSetupHooks.extrasTrophyRoom = counted;
    feMainMenuReturnSet(1);
    ASSERT_TRUE(runTo(FE_EXTRAS_STEP_INPUT));
    EXPECT_EQ(s_calls, 1);
    EXPECT_EQ(feMainMenuReturnGet(), 0);
}

// After a replay the save-data step runs at once: back brings the list up
// as the options' match type, leave goes on to the match start.
TEST_F(Extras, SaveStepAfterAReplayComesBackOrStartsTheMatch)
{
    struct Case {
        int32_t answer, step;
        uint32_t matchType;
        uint16_t state;
    } cases[] = {
        {1, FE_EXTRAS_STEP_INPUT, FE_MATCH_TYPE_OPTIONS, 0},
        {2, 0, FE_MATCH_TYPE_REPLAY, FE_STATE_MATCH_START},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        feExtrasReset();
        feModeReset();
        g_feMainMenu.subItem = SUB_EXTRAS;
        s_answer = c.answer;
        g_feSetupHooks.extrasSaveStep = answered;
        gameSettings.matchType = FE_MATCH_TYPE_REPLAY;
        ASSERT_TRUE(runTo(c.step));
        EXPECT_EQ(feExtrasState().entry, c.step ? FE_EXTRAS_SAVE : 0);
        EXPECT_EQ(gameSettings.matchType, c.matchType);
        if (c.state) {
            EXPECT_EQ(feModeState(), c.state);
        }
        uiCoverFree();
    }
}

// The tour from the list: the list closes, the tour draws its order and
// sets the first stadium up for the venue, whose loading it then waits for
// (the venue's files are not here headless).
TEST_F(Extras, TourStartsOnTheFirstStadiumOfItsOrder)
{
    enum : int32_t { VENUE_WAIT = 3 };
    unlocks(1, 1);
    ASSERT_TRUE(runTo(FE_EXTRAS_STEP_INPUT));
    for (int32_t n = 0; n < 2; n++) {
        input(0, FE_MOVE_DOWN, 0, 0);
        feExtrasInput();
    }
    ASSERT_EQ(feExtrasState().entry, FE_EXTRAS_TOUR);
    for (int32_t n = 0, action = FE_ACT_DECIDE; n < FRAMES_MAX && feTourState().step != VENUE_WAIT; n++, action = 0) {
        input(0, 0, 0, action);
        feMenuSubScreen();
        gfxFadeStep();
    }
    ASSERT_EQ(feTourState().step, VENUE_WAIT);
    EXPECT_EQ(matchSetup.stadium, feTourState().order[0]);
    EXPECT_EQ(feTourState().position, 0);
    EXPECT_EQ(feExtrasState().step, 5);   // the list waits for the tour
}

// Every stadium once per cycle; the advance passes over stadium 28 while
// it is locked; back from the first position reaches the end of the cycle.
TEST_F(Extras, TourOrderVisitsEachStadiumOnce)
{
    for (uint32_t s : {1u, 77u, 4096u}) {
        SCOPED_TRACE(s);
        seed(s);
        int32_t order[FE_TOUR_STADIUMS];
        feTourOrderBuild(order);
        EXPECT_EQ(std::set<int32_t>(order, order + FE_TOUR_STADIUMS).size(), size_t(FE_TOUR_STADIUMS));
        for (int32_t open : {0, 1}) {
            std::set<int32_t> seen{order[0]};
            int32_t p = 0;
            for (int32_t n = 0; n < FE_TOUR_STADIUMS - 1; n++) {
                p = feTourNextPosition(order, p, open);
                if (!open) {
                    EXPECT_NE(order[p], OLD_GROUND);
                }
                seen.insert(order[p]);
            }
            EXPECT_EQ(seen.size(), size_t(open || order[0] == OLD_GROUND ? FE_TOUR_STADIUMS : FE_TOUR_STADIUMS - 1));
            int32_t last = order[FE_TOUR_STADIUMS - 1] == OLD_GROUND && !open ? 0 : FE_TOUR_STADIUMS - 1;
            EXPECT_EQ(feTourNextPosition(order, feTourBackPosition(0), open), last);
            EXPECT_EQ(feTourNextPosition(order, feTourBackPosition(5), 1), 4);
        }
    }
}

TEST_F(Extras, TourStaysTwoMinutesAndHidesAnEmptyCapacity)
{
    sysSetFrameRateMode(0);
    EXPECT_EQ(feTourFrameLimit(), 7200);
    sysSetFrameRateMode(1);
    EXPECT_EQ(feTourFrameLimit(), 6000);
    char opened[64], capacity[64];
    EXPECT_EQ(feStadiumCapacity(OLD_GROUND), 0);
    EXPECT_EQ(feStadiumInfoText(OLD_GROUND, opened, capacity, sizeof opened), 0);
    EXPECT_STREQ(capacity, "");
    EXPECT_EQ(feStadiumInfoText(0, opened, capacity, sizeof opened), 1);
    for (int32_t id = 0; id < FE_TOUR_STADIUMS; id++)
        EXPECT_GT(feStadiumOpened(id), 1800) << id;
}

}  // namespace
