// Unlocks, the collection and the points award: the unlock flags' bits,
// the bonus teams, the completion share, and the award window, banner and
// competition win over the balance and the collected awards.
#include <cstring>
#include <string>

#include "fe_setup_fixture.h"
#include "front_fixture.h"

#include "input/pad.h"
#include "prg/data/option_data.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/menu_window.h"
#include "shell/shell_frame.h"

namespace {

int32_t networkOn() { return 1; }

class FeUnlock : public SetupLogic {
protected:
    void TearDown() override
    {
        g_padNetHooks.isActive = nullptr;
        SetupLogic::TearDown();
    }
    static OptShopRecord &shop() { return *optShopRecord(); }
};

// Flags 0-17 sit on bits 0, 3, 1, 2, 4-11, 17, 16, 12-15; other numbers
// read 0 and set nothing; a set takes bit 0 of its value.
TEST_F(FeUnlock, FlagsSitOnTheirBits)
{
    const int32_t bits[FE_UNLOCK_FLAGS] = {0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 17, 16, 12, 13, 14, 15};
    for (int32_t n = 0; n < FE_UNLOCK_FLAGS; n++) {
        shop().unlock = 0;
        feSetUnlocked(n, 3);
        EXPECT_EQ(shop().unlock, 1u << bits[n]) << n;
        EXPECT_EQ(feIsUnlocked(n), 1) << n;
        feSetUnlocked(n, 2);
        EXPECT_EQ(shop().unlock, 0u) << n;
    }
    shop().unlock = 0xffffffffu;
    EXPECT_EQ(feIsUnlocked(18), 0);
    EXPECT_EQ(feIsUnlocked(-1), 0);
    feSetUnlocked(18, 0);
    EXPECT_EQ(shop().unlock, 0xffffffffu);
}

// The collection: 96 cards, the 7 bonus teams and the 18 flags out of 121;
// bonus teams count only outside a network game.
TEST_F(FeUnlock, CompletionCountsCardsBonusTeamsAndFlags)
{
    EXPECT_EQ(feCompletion(), 0.0f);
    for (int32_t n : {0, 31, 32, 95})
        feGallerySet(n);
    feGallerySet(96);
    feBonusTeamUnlock(57);
    feBonusTeamUnlock(63);
    feBonusTeamUnlock(64);
    feSetUnlocked(17, 1);
    EXPECT_EQ(feGalleryIsSet(95), 1);
    EXPECT_EQ(feGalleryIsSet(96), 0);
    EXPECT_EQ(feIsBonusTeamOpen(63), 1);
    EXPECT_EQ(feIsBonusTeamOpen(56), 0);
    EXPECT_FLOAT_EQ(feCompletion(), 7.0f / 121.0f);
    g_padNetHooks.isActive = networkOn;
    EXPECT_EQ(feIsBonusTeamOpen(57), 0);
    EXPECT_FLOAT_EQ(feCompletion(), 5.0f / 121.0f);
    g_padNetHooks.isActive = nullptr;
    for (int32_t n = 0; n < FE_CARDS; n++)
        feGallerySet(n);
    for (int32_t t = FE_BONUS_TEAM_FIRST; t <= FE_BONUS_TEAM_LAST; t++)
        feBonusTeamUnlock(t);
    for (int32_t n = 0; n < FE_UNLOCK_FLAGS; n++)
        feSetUnlocked(n, 1);
    EXPECT_FLOAT_EQ(feCompletion(), 1.0f);
}

// Award 18 comes again and again, any other once; with the window switch
// off the points are added at once and the award marked; an award of 100
// or more does nothing.
TEST_F(FeUnlock, AwardsAddOnceSilentlyWithTheWindowsOff)
{
    shop().switchA = 0;
    EXPECT_EQ(fePointsAwardWindow(18, 0.1f, 0.1f), 1);
    EXPECT_EQ(fePointsAwardWindow(18, 0.1f, 0.1f), 1);
    EXPECT_EQ(shop().points, 100);
    EXPECT_EQ(fePointsAwardWindow(5, 0.1f, 0.1f), 1);
    EXPECT_EQ(fePointsAwardWindow(5, 0.1f, 0.1f), 1);
    EXPECT_EQ(shop().points, 8100);
    EXPECT_EQ(feAwardIsNew(5), 0);
    for (int32_t award : {100, 101, 127, -1})
        EXPECT_EQ(fePointsAwardWindow(award, 0.1f, 0.1f), 1) << award;
    EXPECT_EQ(shop().points, 8100);
    EXPECT_EQ(feAwardIsNew(100), 1) << "award 100 is never collected";
    shop().points = 99999;
    EXPECT_EQ(fePointsAwardWindow(6, 0.1f, 0.1f), 1);
    EXPECT_EQ(feAwardIsNew(6), 1) << "a full balance stops the award before it counts";
}

// The table's points by award.
TEST_F(FeUnlock, AwardTablePoints)
{
    struct Case {
        int32_t award, points;
    } cases[] = {{0, 5000}, {1, 2500}, {5, 8000}, {6, 1500}, {7, 3000}, {13, 3000}, {14, 1500}, {17, 1500},
                 {18, 50},  {19, 10},  {23, 400}, {54, 10},  {58, 400}, {59, 100}, {63, 500}, {98, 500},
                 {99, 0},   {100, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(feAwardPoints(c.award), c.points) << c.award;
}

// A competition won: kinds without an award mark the win at once; kinds
// outside the table give nothing and answer 1.
TEST_F(FeUnlock, CompetitionWinMarksTheKindsBit)
{
    shop().switchA = 0;
    struct Case {
        int32_t kind;
        uint32_t bit;
        int32_t points;
    } cases[] = {
        {2, 0x4, 1500},      {3, 0x8, 1500},      {4, 0x10, 1500},     {5, 0x20, 0},        {6, 0x20, 0},
        {8, 0x20, 0},        {9, 0x1, 3000},      {10, 0x2, 1500},     {11, 0x40, 1500},    {12, 0x40, 1500},
        {13, 0x400, 3000},   {14, 0x80, 3000},    {15, 0x1000, 3000},  {16, 0x200, 3000},   {17, 0x100, 3000},
        {18, 0x800, 3000},   {19, 0x8000, 5000},  {20, 0x10000, 3000}, {23, 0x2000, 2500},  {24, 0x4000, 2000},
        {29, 0x40000, 8000}, {30, 0x20000, 5000}, {0, 0, 0},           {25, 0, 0},          {31, 0, 0},
    };
    static int32_t s_kind;
    g_feSetupHooks.careerCompetitionKind = [] { return s_kind; };
    for (const Case &c : cases) {
        shop().competitionWins = 0;
        shop().points = 0;
        std::memset(shop().awards, 0, sizeof shop().awards);   // each kind's award new again
        s_kind = c.kind;
        EXPECT_EQ(feAwardCompetitionWin(), 1) << c.kind;
        EXPECT_EQ(shop().competitionWins, c.bit) << c.kind;
        EXPECT_EQ(shop().points, c.points) << c.kind;
    }
}

// The award window over the 2D toolkit.
class FeAwardWindow : public FrontTest {
protected:
    OptionData *before = nullptr;
    void SetUp() override
    {
        FrontTest::SetUp();
        ASSERT_TRUE(loadDataSetFonts());
        before = optData();
        optDataBind(setupOptions());
        *optShopRecord() = OptShopRecord{};
        optShopRecord()->switchA = 1;
        feDestroyWindows();
    }
    void TearDown() override
    {
        feDestroyWindows();
        sysSetFrameRateMode(0);
        optDataBind(before);
        FrontTest::TearDown();
    }
    static std::string line(int32_t row)
    {
        UiMenuWindow *w = feAwardWindowGet(0);
        const UiText *t = w ? w->sets[w->selector & 1].rows[row].text : nullptr;
        return t && t->string ? t->string : "";
    }
};

// A balance that would pass 99999 ends there while the window shows the
// award's full points; the new balance shows after 2 seconds and the
// window closes after 4, counted in frames of the frame-rate mode.
TEST_F(FeAwardWindow, ShowsTheFullAwardAndTheNewBalanceOnTime)
{
    struct Case {
        uint32_t rateMode;
        int32_t second;
    } cases[] = {{0, 60}, {1, 50}};
    for (const Case &c : cases) {
        sysSetFrameRateMode(c.rateMode);
        *optShopRecord() = OptShopRecord{};
        optShopRecord()->switchA = 1;
        optShopRecord()->points = 99990;
        EXPECT_EQ(fePointsAwardWindow(0, 0.1f, 0.1f), 0);
        EXPECT_EQ(optShopRecord()->points, 99999);
        int32_t frames = 1, newBalanceAt = 0;
        for (; frames < 10 * c.second; frames++) {
            uiMenuWinUpdate(feAwardWindowGet(0));
            bool open = uiMenuWinGetState(feAwardWindowGet(0)) == UI_MENU_OPEN;
            if (!open && frames > 3)
                ADD_FAILURE() << "not open at frame " << frames;
            else if (open && line(1).rfind("+5000", 0) != 0)
                ADD_FAILURE() << "points line " << line(1);
            if (!newBalanceAt && line(3).rfind("99999", 0) == 0)
                newBalanceAt = frames;
            if (fePointsAwardWindow(0, 0.1f, 0.1f))
                break;
        }
        EXPECT_EQ(newBalanceAt, 2 * c.second + 1) << "the line is read the frame after the call that changed it";
        EXPECT_EQ(frames, 4 * c.second) << c.rateMode;
        EXPECT_EQ(feAwardWindowGet(0), nullptr);
        EXPECT_EQ(fePointsAwardWindow(0, 0.1f, 0.1f), 1) << "collected already";
    }
}

// A full balance opens no window; the banner adds without the collected
// test and marks nothing, and closes after 5 seconds.
TEST_F(FeAwardWindow, FullBalanceOpensNothingAndTheBannerAddsWithoutCollecting)
{
    optShopRecord()->points = 99999;
    EXPECT_EQ(fePointsAwardWindow(3, 100.0f, 20.0f), 1);
    EXPECT_EQ(feAwardWindowGet(0), nullptr);
    EXPECT_EQ(fePointsAwardBanner(3), 1);

    optShopRecord()->points = 10;
    feAwardCollect(3);
    EXPECT_EQ(fePointsAwardBanner(3), 0);
    EXPECT_EQ(optShopRecord()->points, 2010);
    for (int32_t n = 0; n < 3; n++)
        EXPECT_NE(feAwardWindowGet(n), nullptr) << n;
    int32_t frames = 1;
    while (!fePointsAwardBanner(3) && frames < 1000)
        frames++;
    EXPECT_EQ(frames, 5 * 60);
    EXPECT_EQ(feAwardWindowGet(0), nullptr);
}

}  // namespace
