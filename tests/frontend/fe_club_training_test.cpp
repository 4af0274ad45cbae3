// The user club made from a team or blank, and the training settings list
// with its commit and the conditions of each training entry.
#include <cstring>
#include <memory>
#include <vector>

#include "fe_setup_fixture.h"

#include "prg/data/gamedb.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_club.h"
#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/fe_training.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/ui/screen/scr_loading.h"
#include "gfx/gfx.h"
#include "tests/matchflow/mf_db_fixture.h"

namespace {

// ---------------------------------------------------------------------------
// The user club

class UserClub : public EditedDbTest {
protected:
    void SetUp() override
    {
        EditedDbTest::SetUp();
        before_ = optData();
        std::memset(static_cast<void *>(data_.get()), 0, sizeof(OptionData));
        ASSERT_TRUE(optDataBuildDefaults(data_.get()));
        optDataBind(data_.get());
    }
    void TearDown() override
    {
        optDataBind(before_);
        EditedDbTest::TearDown();
    }
    // Team t gets an edited emblem (430, pixels `fill`) and a shown mark
    // image (small image 5, pixels `fill`).
    static void decorate(int32_t t, uint8_t fill)
    {
        dbEditTeamRecord(t)->emblemId = 430;
        std::memset(dbEmblemImage(430)->pixels, fill, sizeof dbEmblemImage(430)->pixels);
        TeamImageMark &m = dbTeamUniformEdit(t)->marks.image[0];
        m.image = 5;
        m.shown = 1;
        std::memset(dbSmallImageRecord(5)->pixels, fill, sizeof dbSmallImageRecord(5)->pixels);
    }
    static UserTeamRecord &club() { return *dbUserTeam(289); }

    std::unique_ptr<OptionData> data_{new OptionData};
    OptionData *before_ = nullptr;
};

// An id outside 64-201 copies team 64, a variant past 2 is variant 0; the
// squad comes from the source or, with the default squad, from team 210.
TEST_F(UserClub, SourceAndSquadByTeamAndVariant)
{
    struct Case {
        int32_t team, variant, source, squadFrom, custom;
    } cases[] = {
        {30, 0, 64, 64, 0}, {250, 1, 64, 210, 0}, {100, 0, 100, 100, 0},
        {100, 7, 100, 100, 0}, {150, 1, 150, 210, 0}, {201, 2, 201, 210, 1},
    };
    for (const Case &c : cases) {
        feMakeUserClub(c.team, c.variant);
        SCOPED_TRACE(testing::Message() << c.team << " variant " << c.variant);
        EXPECT_EQ(club().sourceTeam, c.source);
        EXPECT_EQ(club().custom, c.custom);
        EXPECT_EQ(dbUserTeamSource(289), c.source);
        for (int32_t slot = 0; slot < 32; slot++) {
            EXPECT_EQ(club().squad[slot], dbSquadPlayerId(c.squadFrom, slot, 1)) << slot;
            EXPECT_EQ(club().numbers[slot], dbSquadPlayerChecked(c.squadFrom, slot, 1)) << slot;
        }
        EXPECT_EQ(std::memcmp(&club().plan, dbTeamPlanRecord(289), sizeof club().plan), 0);
        if (c.variant != 2) {
            EXPECT_EQ(std::memcmp(dbTeamUniformEdit(289)->base.entry, dbTeamUniformEdit(c.source)->base.entry,
                                  sizeof(TeamUniform::entry)),
                      0);
        }
    }
}

// A copy takes the source's edited emblem and shown mark image into the
// club's own; the blank club takes none of them, starts on emblems 484 and
// 485 cleared, blank marks and the names of team 215.
TEST_F(UserClub, BlankClubCopiesNoImagesOrEmblems)
{
    struct Case {
        int32_t variant;
        bool copies;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant);
        std::memset(dbEmblemImage(484), 0x77, sizeof(EditEmblemImage));   // left over from an earlier club
        std::memset(dbSmallImageRecord(80), 0x77, sizeof(SmallImage));
        decorate(120, 0x5a);
        feMakeUserClub(120, c.variant);
        const EditTeamRecord &rec = *dbEditTeamRecord(289);
        const EditEmblemImage &e = *dbEmblemImage(484);
        const TeamKitMarks &marks = dbTeamUniformEdit(289)->marks;
        EXPECT_EQ(rec.emblemId, 484);
        EXPECT_EQ(marks.image[0].image, 80);
        EXPECT_EQ(marks.image[1].image, 81);
        EXPECT_EQ(e.pixels[100], c.copies ? 0x5a : 0);
        EXPECT_EQ(dbSmallImageRecord(80)->pixels[10], c.copies ? 0x5a : 0);
        EXPECT_EQ(marks.image[0].shown, c.copies ? 1 : 0);
        if (c.copies)
            continue;
        for (int32_t id : {484, 485}) {
            const EditEmblemImage &img = *dbEmblemImage(id);
            EXPECT_EQ(img.header[1], id - 484);
            EXPECT_EQ(reinterpret_cast<const uint8_t *>(&img)[64], 255);
            EXPECT_EQ(reinterpret_cast<const uint8_t *>(&img)[67], 255);
            EXPECT_EQ(img.palette[1], 0u);
        }
        EXPECT_EQ(rec.kitEmblemId, 485);
        EXPECT_EQ(rec.emblemDiffers[0], 1);
        EXPECT_EQ(rec.flagColour[0], 0xff000000u);
        EXPECT_EQ(rec.flagColour[1], 0xffffffffu);
        EXPECT_EQ(marks.lettering[2].font, 10);
        EXPECT_EQ(marks.lettering[2].colour[3], 0xffffffffu);
        EXPECT_EQ(marks.image[1].colour[0], 0xffffffffu);
        EXPECT_EQ(marks.emblemShown, 0);
        EXPECT_STREQ(dbTeamNameByField(289, 1), dbTeamNameByField(215, 1, 1));
        EXPECT_STREQ(dbTeamNameByField(289, 2), dbTeamNameByField(215, 2, 1));
    }
}

// ---------------------------------------------------------------------------
// Training settings

class TrainingSettings : public SetupLogic {
protected:
    void SetUp() override
    {
        SetupLogic::SetUp();
        gameSettings.matchType = FE_MATCH_TYPE_TRAINING;
        pushes = pops = 0;
        g_feSetupHooks.trainingPushSubMode = [](int32_t, int32_t, int32_t, int32_t) { pushes++; };
        g_feSetupHooks.trainingPopSubMode = [] { pops++; };
        feTrainingPanelReset();
        for (int32_t n = 0; n < 8; n++)
            feSetUnlocked(n, 0);
    }
    static SettingRow &row(int32_t n) { return g_feTrainingList.rows[n]; }
    // A step of the cursor row (with the held-button code for a fast step).
    static int32_t step(int32_t row, int32_t dir, bool fast = false)
    {
        g_feTrainingList.cursor = int8_t(row);
        input(0, dir > 0 ? FE_MOVE_RIGHT : FE_MOVE_LEFT, 0, fast ? FE_TRN_FAST_STEP : 0);
        feTrainingSettingsRun(FE_PANEL_TRAINING);
        return g_feTrainingList.rows[row].working;
    }
    static OptTrainingRecord &rec() { return *optTrainingRecord(); }
    static int32_t pushes, pops;
};
int32_t TrainingSettings::pushes, TrainingSettings::pops;

// The stadium row passes skipped entries both ways: entry 28 without
// unlock flag 3.
TEST_F(TrainingSettings, StadiumRowNeverRestsOnASkippedEntry)
{
    struct Case {
        int16_t from;
        int32_t dir;
        int32_t unlocked;
        int16_t want;
    } cases[] = {{27, 1, 0, 29}, {29, -1, 0, 27}, {27, 1, 1, 28}, {29, -1, 1, 28},
                 {0, -1, 0, 29},  {29, 1, 0, 0},   {5, 1, 0, 6}};
    feSetUnlocked(1, 1);
    for (const Case &c : cases) {
        feSetUnlocked(3, c.unlocked);
        feTrainingSettingsLoad();
        row(FE_TRN_ROW_STADIUM).working = c.from;
        EXPECT_EQ(step(FE_TRN_ROW_STADIUM, c.dir), c.want) << c.from << " " << c.dir << " " << c.unlocked;
    }
}

// The time row steps by 1, or by 10 with the held button, and wraps 600 to
// 1 and 1 to 600; a stored 0 reads as 60.
TEST_F(TrainingSettings, TimeRowStepsAndWraps)
{
    struct Case {
        int16_t from;
        int32_t dir;
        bool fast;
        int16_t want;
    } cases[] = {{600, 1, false, 1}, {1, -1, false, 600}, {50, 1, true, 60}, {50, -1, true, 40},
                 {595, 1, true, 1},  {5, -1, true, 600},  {60, 1, false, 61}};
    feTrainingSettingsLoad();
    EXPECT_EQ(row(FE_TRN_ROW_TIME).value, 60);
    for (const Case &c : cases) {
        row(FE_TRN_ROW_TIME).working = c.from;
        EXPECT_EQ(step(FE_TRN_ROW_TIME, c.dir, c.fast), c.want) << c.from << " " << c.dir << " " << c.fast;
    }
}

// The list reads every row from its store, level and locks by the unlocks.
TEST_F(TrainingSettings, RowsReadTheirStoresAndLocks)
{
    optGameOptions()[1] = 7;   // past the top: 4
    optGameOptions()[8] = 1;
    optDisplayOptions()[1] = 6;
    rec().setting[1] = 1;
    rec().setting4 = 0;
    rec().matchSeconds = 321;
    rec().setting5 = 12;
    feSetUnlocked(6, 1);
    feTrainingSettingsLoad();
    EXPECT_EQ(row(FE_TRN_ROW_LEVEL).value, 4);
    EXPECT_EQ(row(FE_TRN_ROW_LEVEL).maximum, 5);
    EXPECT_EQ(row(FE_TRN_ROW_SETTING1).value, 1);
    EXPECT_EQ(row(FE_TRN_ROW_SETTING4).value, 0);
    EXPECT_EQ(row(FE_TRN_ROW_TIME).value, 321);
    EXPECT_EQ(row(FE_TRN_ROW_TIME_OF_DAY).value, 1);
    EXPECT_EQ(row(FE_TRN_ROW_STADIUM).value, 12);
    EXPECT_EQ(row(FE_TRN_ROW_BALL).value, 6);
    EXPECT_EQ(row(FE_TRN_ROW_BALL).locked, 1);
    EXPECT_EQ(row(FE_TRN_ROW_REPLAY).locked, 1);
    EXPECT_EQ(row(FE_TRN_ROW_STADIUM).locked, 1);
    EXPECT_EQ(g_feTrainingList.rowCount, 13.0f);
    feSetUnlocked(6, 0);
    feSetUnlocked(4, 1);
    feTrainingSettingsLoad();
    EXPECT_EQ(row(FE_TRN_ROW_LEVEL).maximum, 4);
    EXPECT_EQ(row(FE_TRN_ROW_BALL).locked, 0);
}

// A cancel still writes the stores back as they were read, leaves the
// training sub-mode pushed at create and does not touch the game settings'
// copies; OK writes the changed rows and the fixture bytes.
TEST_F(TrainingSettings, CancelWritesTheStoredValuesBackAndPops)
{
    rec().setting[0] = 1;
    rec().matchSeconds = 90;
    optGameOptions()[1] = 2;
    gameSettings.trainingTime = 0;
    for (int32_t result : {1, 2}) {
        SCOPED_TRACE(result);
        pushes = pops = 0;
        EXPECT_EQ(fePanelCreate(FE_PANEL_TRAINING), 0);
        EXPECT_EQ(pushes, 1);
        row(FE_TRN_ROW_SETTING0).working = 0;
        row(FE_TRN_ROW_TIME).working = 250;
        row(FE_TRN_ROW_LEVEL).working = 3;
        g_fePanelResult = int8_t(result);
        int32_t frames = 0;
        while (!fePanelClosing(FE_PANEL_TRAINING) && ++frames < 300)
            gfxFadeStep();
        uiCoverFree();
        ASSERT_LT(frames, 300);
        bool ok = result == 2;
        EXPECT_EQ(pops, ok ? 0 : 1);
        EXPECT_EQ(rec().setting[0], ok ? 0 : 1);
        EXPECT_EQ(rec().matchSeconds, ok ? 250 : 90);
        EXPECT_EQ(feSetupByte(11), ok ? 3 : 2);
        EXPECT_EQ(gameSettings.trainingTime, 0u);
        rec().setting[0] = 1;
        rec().matchSeconds = 90;
        optGameOptions()[1] = 2;
    }
}

// A confirmed list (result 2 or 11) writes each row to its store and its
// fixture byte: rows 7, 8 and 9 go to bytes 6, 8 and 7.
TEST_F(TrainingSettings, ConfirmWritesEachRowToItsStoreAndFixtureByte)
{
    struct Case {
        int32_t result;
        int16_t level, timeOfDay, look, weather, stadium, ball, replay;
    } cases[] = {
        {2, 1, 1, 0, 1, 7, 3, 1},
        {11, 3, 0, 1, 0, 12, 5, 0},
    };
    feSetUnlocked(1, 1);
    feSetUnlocked(4, 1);
    feSetUnlocked(5, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.result);
        feTrainingSettingsLoad();
        row(FE_TRN_ROW_LEVEL).working = c.level;
        row(FE_TRN_ROW_TIME_OF_DAY).working = c.timeOfDay;
        row(FE_TRN_ROW_LOOK).working = c.look;
        row(FE_TRN_ROW_WEATHER).working = c.weather;
        row(FE_TRN_ROW_STADIUM).working = c.stadium;
        row(FE_TRN_ROW_BALL).working = c.ball;
        row(FE_TRN_ROW_REPLAY).working = c.replay;
        g_fePanelResult = int8_t(c.result);
        feTrainingSettingsCommit();
        const uint8_t *game = optGameOptions(), *disp = optDisplayOptions();
        EXPECT_EQ(game[1], c.level);
        EXPECT_EQ(game[8], c.timeOfDay);
        EXPECT_EQ(game[9], c.look);
        EXPECT_EQ(game[10], c.weather);
        EXPECT_EQ(rec().setting5, c.stadium);
        EXPECT_EQ(disp[1], c.ball);
        EXPECT_EQ(disp[2], c.replay);
        EXPECT_EQ(feSetupByte(11), c.level);
        EXPECT_EQ(feSetupByte(6), c.timeOfDay);
        EXPECT_EQ(feSetupByte(8), c.look);
        EXPECT_EQ(feSetupByte(7), c.weather);
        EXPECT_EQ(feSetupByte(4), c.stadium);
        EXPECT_EQ(feSetupByte(25), c.ball);
        EXPECT_EQ(feSetupByte(26), c.replay);
    }
}

// The random entry draws one of entries 1-28 at every closing, never a
// skipped one; rows 7-9 on their random value draw their bytes.
TEST_F(TrainingSettings, RandomStadiumIsNeverASkippedEntry)
{
    for (int32_t unlocked = 0; unlocked < 2; unlocked++) {
        feSetUnlocked(3, unlocked);
        feTrainingSettingsLoad();
        row(FE_TRN_ROW_STADIUM).working = FE_STADIUM_RANDOM_ENTRY;
        g_fePanelResult = 2;
        seed(777);
        int32_t seen[FE_STADIUM_ENTRIES] = {};
        for (int32_t n = 0; n < 4000; n++) {
            feTrainingSettingsCommit();
            seen[feSetupByte(4)]++;
        }
        EXPECT_EQ(seen[0], 0);
        EXPECT_EQ(seen[29], 0);
        EXPECT_EQ(seen[28] > 0, unlocked == 1) << unlocked;
        EXPECT_GT(seen[1], 0);
        EXPECT_GT(seen[27], 0);
    }
    feTrainingSettingsLoad();
    row(FE_TRN_ROW_STADIUM).working = 7;
    row(FE_TRN_ROW_WEATHER).working = 2;
    g_fePanelResult = 2;
    seed(5);
    int32_t rain = 0;
    for (int32_t n = 0; n < 1100; n++) {
        feTrainingSettingsCommit();
        EXPECT_EQ(feSetupByte(4), 7);
        rain += feSetupByte(7);
    }
    EXPECT_GT(rain, 50);
    EXPECT_LT(rain, 200);
}

// The conditions of each entry of the six-entry list (the extra entry 3
// exists with unlock flag 0; without it the menu's entries 3 and 4 are the
// list's 4 and 5).
TEST_F(TrainingSettings, ConditionsPerEntry)
{
    struct Case {
        int32_t subItem, unlock0;
        int32_t home, away, stadium, look, support, kitAway;
    } cases[] = {
        // entry 0 keeps the chosen teams and stadium, the second side in kit 1
        {0, 0, 5, 6, 9, -2, 0, 1},
        {1, 0, 202, 203, 0, 0, 0, 0},
        {2, 0, 202, 203, 0, -1, 0, 0},
        {3, 1, 202, 203, 0, -1, 0, 0},
        {3, 0, 202, 203, 17, 0, 3, 0},   // the list's entry 4
        {4, 1, 202, 203, 17, 0, 3, 0},
        {4, 0, 202, 203, 0, -1, 0, 0},   // the list's entry 5
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.subItem << " unlock " << c.unlock0);
        feSetUnlocked(0, c.unlock0);
        g_feMainMenu.subItem = c.subItem;
        feSetupTeamSet(0, 5);
        feSetupTeamSet(1, 6);
        for (int32_t b = 4; b <= 28; b++)
            feSetupByteSet(b, 9);
        gameSettings.kitChoice[0] = gameSettings.kitChoice[1] = 2;
        feTrainingConditions();
        EXPECT_EQ(feSetupTeam(0), c.home);
        EXPECT_EQ(feSetupTeam(1), c.away);
        EXPECT_EQ(feSetupByte(4), c.stadium);
        EXPECT_EQ(feSetupByte(28), 0);
        EXPECT_EQ(feSetupByte(15), 1);
        for (int32_t b : {9, 10, 12, 13, 14, 17, 18, 21})
            EXPECT_EQ(feSetupByte(b), 0) << b;
        EXPECT_EQ(feSetupByte(19), c.subItem == 0 ? 0 : c.support);
        EXPECT_EQ(feSetupByte(20), c.subItem == 0 ? 0 : c.support);
        if (c.look >= 0) {
            EXPECT_EQ(feSetupByte(8), c.look);
        } else if (c.look == -1) {
            EXPECT_LE(feSetupByte(8), 1);
        } else {
            EXPECT_EQ(feSetupByte(8), 9);   // entry 0 keeps the conditions
        }
        EXPECT_EQ(feSetupByte(25), c.subItem == 0 ? 9 : 0);
        EXPECT_EQ(gameSettings.kitChoice[0], 0u);
        EXPECT_EQ(gameSettings.kitChoice[1], uint32_t(c.kitAway));
    }
}

// The drill match assigns controller 0 alone to the home side and gives
// each pad slot its controller row's level and switch.
TEST_F(TrainingSettings, DrillMatchGivesTheSlotsTheirRowsSettings)
{
    feSetUnlocked(0, 1);
    g_feMainMenu.subItem = 4;
    g_feControllers.rows[0].level = 6;
    g_feControllers.rows[0].switchOn = 1;
    feTrainingConditions();
    int32_t humans = 0;
    for (const PadSlot &s : mtPadSlots) {
        if (s.port == 0) {
            humans++;
            EXPECT_EQ(s.switchStyle, 6);
            EXPECT_EQ(s.autoSwitchOn, 1);
            EXPECT_EQ(s.team, 0);
        } else {
            EXPECT_EQ(s.switchStyle, 9);
        }
    }
    EXPECT_EQ(humans, 1);
}

}  // namespace
