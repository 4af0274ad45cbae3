// The entrance information panels: the manager's switches, pairs and
// runner; the caption panels' texts and the finishing of panels that
// cannot show; the conditions' draws and texts; the squad lists, pages and
// formation sequence; the table fetches and cells.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/random.h"
#include "prg/data/fixture.h"
#include "prg/data/team_sheet.h"
#include "prg/entrance/ent_panel_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/hud/hud_flow.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/rules/rules.h"
#include "prg/scene/scene.h"
#include "prg/scene/venue.h"
#include "prg/ui/screen/scr_panel_text.h"

namespace {

// ------------------------------------------------------------ manager

struct Calls {
    std::vector<std::string> log;
    std::vector<int32_t> args;
    int32_t finish = 0;   // the panel whose step reports finished
};
// The panel table holds plain function pointers, which carry no object of their own, so the fakes
// record into this one global. A test that checks several cases in a loop must clear it for each
// case.
Calls g_calls;

// Each instantiation has its panel number built in, so the log tells which table row the manager
// called.
template <int N>
void fakeOpen(int32_t a)
{
    g_calls.log.push_back("open" + std::to_string(N));
    g_calls.args.push_back(a);
}
template <int N>
int32_t fakeStep()
{
    // Panels are numbered from 1 here, so the initial finish of 0 matches none of the fakes and
    // they stay open until a test picks one.
    return g_calls.finish == N;
}
template <int N>
void fakeClose()
{
    g_calls.log.push_back("close" + std::to_string(N));
}

#define ROW(n) {fakeOpen<n>, fakeStep<n>, fakeClose<n>}
const ScnPanelOps kFakes[SCN_PANELS] = {ROW(1), ROW(2), ROW(3), ROW(4),  ROW(5),  ROW(6),
                                        ROW(7), ROW(8), ROW(9), ROW(10), ROW(11), ROW(12)};
#undef ROW

// Runs the manager against the recording fakes in place of the real panels, so these tests see
// only its own switching, pairing and argument passing.
class PanelManager : public testing::Test {
protected:
    void SetUp() override
    {
        scnPanelsInit();
        old = scnPanelTableSwap(kFakes);
        g_calls = Calls{};
    }
    void TearDown() override
    {
        // The order matters: panels left open must be closed while the fakes are still installed,
        // otherwise the real close functions would run for panels they never opened.
        scnPanelsCloseAll();
        scnPanelTableSwap(old);
        scnPanelsShutdown();
    }
    const ScnPanelOps *old = nullptr;
};

TEST_F(PanelManager, PairsCloseEachOther)
{
    const int32_t pairs[2][2] = {{5, 6}, {7, 8}};
    for (const auto &p : pairs) {
        g_calls = Calls{};
        scnPanelSet(p[0], 1);
        scnPanelSet(p[1], 1);
        EXPECT_EQ(scnPanelOpenMask() & (1u << p[0]), 0u);
        EXPECT_NE(scnPanelOpenMask() & (1u << p[1]), 0u);
        scnPanelSet(p[0], 1);
        EXPECT_EQ(scnPanelOpenMask() & (1u << p[1]), 0u);
        // The log fixes the order inside a switch as well: the partner's close comes before the
        // new panel's open, so the two are not open together. For the first pair it reads open5,
        // close5, open6, close6, open5.
        std::vector<std::string> want = {"open" + std::to_string(p[0]), "close" + std::to_string(p[0]),
                                         "open" + std::to_string(p[1]), "close" + std::to_string(p[1]),
                                         "open" + std::to_string(p[0])};
        EXPECT_EQ(g_calls.log, want);
        // Leaves nothing open for the next pair; this close is not compared, because the log has
        // already been checked and is cleared at the top of the loop.
        scnPanelSet(p[0], 0);
    }
}

TEST_F(PanelManager, FinishedPanelIsClosedOnceAndOpeningTwiceDoesNotReopen)
{
    scnPanelSet(3, 1);
    // The panel is already open, so this call must add nothing to the log. In the same way the
    // switch-off after the run must not add a second close, because the finished step has already
    // closed the panel.
    scnPanelSet(3, 1);
    g_calls.finish = 3;
    scnPanelsRun();
    EXPECT_EQ(scnPanelOpenMask(), 0u);
    scnPanelSet(3, 0);
    EXPECT_EQ(g_calls.log, (std::vector<std::string>{"open3", "close3"}));
}

TEST_F(PanelManager, ArgumentReachesOnlyTheNextOpen)
{
    // Traced through: panel 2 takes the 90 and uses it up, so panel 4 gets 0. The 33 survives the
    // close of panel 9, which was not open, and reaches panel 10. The 12 is dropped when the open
    // panel 10 closes, so panel 11 gets 0.
    scnPanelArgSet(90);
    scnPanelSet(2, 1);
    scnPanelSet(4, 1);
    scnPanelArgSet(33);
    scnPanelSet(9, 0);   // closing a closed panel keeps it
    scnPanelSet(10, 1);
    scnPanelArgSet(12);
    scnPanelSet(10, 0);  // a close resets it
    scnPanelSet(11, 1);
    EXPECT_EQ(g_calls.args, (std::vector<int32_t>{90, 0, 33, 0}));
}

TEST_F(PanelManager, NumbersOutsideTheTableAreIgnored)
{
    // 13 is the first number past the twelve rows, and 40 would also be too large a shift for a
    // 32-bit open mask.
    for (int32_t n : {-1, 13, 40})
        EXPECT_EQ(scnPanelSet(n, 1), 0);
    EXPECT_EQ(scnPanelOpenMask(), 0u);
    EXPECT_TRUE(g_calls.log.empty());
}

TEST_F(PanelManager, SkipFlagsAreTakenOnce)
{
    // The value is a bit mask: 2 raises bit 1 alone, which scnPanelTakeFlag0 does not see.
    // scnPanelTakeAny clears bit 1 but only reports bit 0, so after raising 1 both calls return 1
    // until scnPanelTakeFlag0 takes it.
    scnPanelFlagsRaise(2);
    EXPECT_EQ(scnPanelTakeFlag0(), 0);
    EXPECT_EQ(scnPanelTakeAny(), 1);
    EXPECT_EQ(scnPanelTakeAny(), 0);
    scnPanelFlagsRaise(1);
    EXPECT_EQ(scnPanelTakeAny(), 1);   // bit 0 stays for the finishing test
    EXPECT_EQ(scnPanelTakeFlag0(), 1);
    EXPECT_EQ(scnPanelTakeAny(), 0);
}

// ------------------------------------------------------------ the real panels without a caption set

class Panels : public testing::Test {
protected:
    void SetUp() override
    {
        scnPanelsInit();
        mflLogoIndexSet(0);
        matchRules = MatchRules{};
        mtSquadSizeSet(23);
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        // With an identity lineup, position p holds player p, so the numbers in the squad and
        // starter lists below can be read directly as player indexes.
        for (int32_t side = 0; side < 2; side++)
            for (int32_t p = 0; p < 32; p++)
                g_teamSheet[side].lineup[p] = uint8_t(p);
    }
    void TearDown() override
    {
        scnPanelsShutdown();
        mflLogoIndexSet(0);
    }
    // Marks the first players of a side as present and clears nobody, so a test that wants a
    // smaller squad has to zero the records first.
    static void squad(int32_t side, int32_t players)
    {
        for (int32_t p = 0; p < players; p++)
            mtPlayerRecords[side][p].present = 1;
    }
};

TEST_F(Panels, ArgumentZeroStaysUntilSkipped)
{
    // No argument was set, so the panel opens with 0 and has no time limit; 600 frames pass
    // without closing it, and then one raised skip closes it in a single run.
    scnPanelSet(3, 1);
    for (int32_t f = 0; f < 600; f++)
        scnPanelsRun();
    EXPECT_NE(scnPanelOpenMask() & (1u << 3), 0u);
    scnPanelFlagsRaise(2);
    scnPanelsRun();
    EXPECT_EQ(scnPanelOpenMask(), 0u);
    // A nonzero argument is a frame count: with 5 the panel is gone within six runs without any
    // skip.
    scnPanelArgSet(5);
    scnPanelSet(3, 1);
    for (int32_t f = 0; f < 6; f++)
        scnPanelsRun();
    EXPECT_EQ(scnPanelOpenMask(), 0u);
}

TEST_F(Panels, PanelsThatCannotShowCloseOnTheNextFrame)
{
    // The first-leg result and the group table in logo group 0, the league
    // table in the plain groups 0 and 6.
    for (int32_t logo : {0, 17}) {
        mflLogoIndexSet(logo);
        if (logo == 0) {
            scnPanelSet(11, 1);
            scnPanelSet(9, 1);
        }
        scnPanelSet(10, 1);
        // Opening itself must succeed, so that the empty mask after one run shows the panel's own
        // step ending it and not a refused open.
        EXPECT_NE(scnPanelOpenMask(), 0u);
        scnPanelsRun();
        EXPECT_EQ(scnPanelOpenMask(), 0u) << logo;
    }
}

TEST_F(Panels, FirstLegDigits)
{
    // Digit 0 is the units and digit 1 the tens, so 12 gives 2 and 1. Only the tens are limited:
    // 150 keeps its unit 0 while its 15 tens become 9, whereas limiting the whole number to 99
    // would give 9 and 9.
    const int32_t cases[][3] = {{0, 0, 0}, {12, 2, 1}, {7, 7, 0}, {150, 0, 9}, {99, 9, 9}};
    for (const auto &c : cases) {
        EXPECT_EQ(scnFirstLegDigit(c[0], 0), c[1]) << c[0];
        EXPECT_EQ(scnFirstLegDigit(c[0], 1), c[2]) << c[0];
    }
}

TEST(PanelTexts, RoundCaptions)
{
    struct Case {
        int32_t kind, round, teams;
        uint32_t msg;
        int32_t number;
    };
    // The message depends on how far the round is from the last one: 16 teams need four rounds, so
    // round 4 gives 0x19001B, as does round 2 of 4 teams. Round 1 of 4 gives 0x19001C for kinds 8,
    // 9, 10 and 29, but for kind 1 the numbered message 0x190042. A number of -1 means that the
    // caption has none.
    const Case cases[] = {
        {1, 4, 16, 0x19001B, -1}, {1, 3, 16, 0x19001C, -1}, {1, 2, 16, 0x19001E, -1}, {1, 1, 16, 0x190042, 1},
        {8, 1, 4, 0x19001C, -1},  {9, 1, 4, 0x19001C, -1},  {10, 1, 4, 0x19001C, -1}, {29, 1, 4, 0x19001C, -1},
        {1, 1, 4, 0x190042, 1},   {6, 2, 4, 0x19001B, -1},
    };
    for (const Case &k : cases) {
        ScnCareerPanels c{};
        c.classOneKind = 1, c.classValue = 1, c.kind = k.kind, c.roundByte1 = k.round, c.roundByte9 = k.teams;
        int32_t number;
        EXPECT_EQ(scnRoundCaptionMessage(c, &number), k.msg) << k.kind << " " << k.round << " " << k.teams;
        EXPECT_EQ(number, k.number);
    }
    ScnCareerPanels league{};
    // The entry round counts from 0 and the caption from 1, so entry round 1 is shown as 2. A
    // round state of 1 replaces the numbered message with another one.
    league.kind = 3, league.entryRound = 1;
    int32_t number;
    EXPECT_EQ(scnRoundCaptionMessage(league, &number), 0x190043u);
    EXPECT_EQ(number, 2);
    league.roundState = 1;
    EXPECT_EQ(scnRoundCaptionMessage(league, &number), 0x190024u);
    ScnCareerPanels other{};
    other.classOneKind = 1, other.classValue = 2;
    EXPECT_EQ(scnRoundCaptionMessage(other, &number), 0u);
}

// The competition the captions name: the game mode, and no option while
// the career reports no entry (a friendly's name, or none in a competition
// mode).
TEST(PanelTexts, CurrentCompetitionIsTheGameModeWithoutAnEntry)
{
    const uint32_t saved = gameSettings.matchType;
    for (uint32_t mode : {0u, 1u, 4u}) {
        gameSettings.matchType = mode;
        // None of the starting values equals a tested mode, so a matching gameMode must have been
        // written by the call.
        UiCompetitionNow now = {-1, -1, 7};
        scnCompetitionNow(&now);
        EXPECT_EQ(now.gameMode, int32_t(mode));
        EXPECT_EQ(now.option, -1) << mode;
    }
    gameSettings.matchType = saved;
}

TEST(PanelTexts, AFormatMessageTakesOnlyItsOneText)
{
    char out[32];
    // Only the first %s is replaced. The later %d, %% and %s come out unchanged, so the function
    // is no printf and never looks for arguments that were not passed.
    scnFormatText(out, sizeof out, "Round %s %d%% %s", "3");
    EXPECT_STREQ(out, "Round 3 %d%% %s");
    // The size includes the terminator: eight bytes hold the seven characters of "Group A" and the
    // closing zero.
    scnFormatText(out, 8, "Group %s", "ABCDEFGH");
    EXPECT_STREQ(out, "Group A");
    // A percent sign at the very end must be copied as it is, without reading past the end of the
    // format.
    scnFormatText(out, sizeof out, "%", "x");
    EXPECT_STREQ(out, "%");
}

// ------------------------------------------------------------ conditions

TEST(Conditions, HumidityByWeatherAndWindDrawsInOrder)
{
    sysRandomSeed(0, 12345);
    for (int32_t weather : {0, 1})
        for (int32_t k = 0; k < 400; k++) {
            // The weather has to be stored before the draw, since it selects the base: 40 for
            // weather 0 and 70 for 1, each with 0 to 19 added.
            scnConditionsStore(uint8_t(weather));
            scnConditionsDraw();
            int32_t h = scnHumidityGet();
            EXPECT_GE(h, weather ? 70 : 40);
            EXPECT_LE(h, weather ? 89 : 59);
            // A venue without wind: no arrow and no metres.
            EXPECT_EQ(scnWindSpeedGet(), 0.0f);
            EXPECT_EQ(scnWindDirectionGet(), 0);
        }
    sysRandomSeed(0, 777);
    // Makes the expected draws by hand, then seeds again so that scnWindDraw meets the same
    // sequence. An extra draw, or a changed order, in the function breaks the match.
    int32_t direction = sysRandomBelow(160) / 20;
    float r1 = sysRandomFloat(1.0f), r2 = sysRandomFloat(1.0f);
    sysRandomSeed(0, 777);
    int32_t d;
    float speed;
    scnWindDraw(&d, &speed);
    EXPECT_EQ(d, direction);
    EXPECT_EQ(speed, (r1 - r2 + 1.0f) * 2.5f);
}

// In a venue with wind the humidity is drawn first, then the direction and
// the two speed draws, all from channel 0.
TEST(Conditions, WindyVenueDrawsHumidityThenWind)
{
    VenueEnv saved = objVenueEnv() ? *objVenueEnv() : VenueEnv{};
    VenueEnv windy = saved;
    windy.bytes[1] = 1;
    objVenueEnvSet(windy);
    for (int32_t weather : {0, 1}) {
        sysRandomSeed(0, 4242u + uint32_t(weather));
        int32_t humidity = sysRandomBelow(200) / 10 + (weather ? 70 : 40);
        int32_t direction = sysRandomBelow(160) / 20;
        // Declarators in one declaration are evaluated from left to right, so r1 is surely the
        // earlier draw. The order counts because the speed uses r1 - r2; equal draws give 2.5.
        float r1 = sysRandomFloat(1.0f), r2 = sysRandomFloat(1.0f);
        sysRandomSeed(0, 4242u + uint32_t(weather));
        scnConditionsStore(uint8_t(weather));
        scnConditionsDraw();
        EXPECT_EQ(scnHumidityGet(), humidity);
        EXPECT_EQ(scnWindDirectionGet(), direction);
        EXPECT_EQ(scnWindSpeedGet(), (r1 - r2 + 1.0f) * 2.5f);
    }
    objVenueEnvSet(saved);
}

TEST(Conditions, WindTextArrowAndIcons)
{
    // Speeds are cut to whole metres and limited to 99, so 4.99 reads "4m". The arrow starts at
    // one full metre: 0.9 has none.
    const struct {
        float speed;
        const char *text;
        int32_t arrow;
    } cases[] = {{0.0f, "0m", 0}, {0.9f, "0m", 0}, {1.0f, "1m", 1}, {4.99f, "4m", 1}, {150.0f, "99m", 1}};
    for (const auto &c : cases) {
        EXPECT_STREQ(scnWindTextFor(c.speed), c.text);
        // The arrow query takes no speed and answers for the latest text call, so it has to follow
        // scnWindTextFor.
        EXPECT_EQ(scnWindArrowShown(), c.arrow) << c.speed;
    }
    EXPECT_STREQ(scnHumidityTextFor(95), "95%");
    EXPECT_STREQ(scnHumidityTextFor(120), "99%");
    EXPECT_EQ(scnWeatherIcon(1, 1, 0), 1);   // rain at night
    EXPECT_EQ(scnWeatherIcon(0, 1, 0), 2);
    // The third argument matters only together with the second: 2 gives icon 3 here, but icon 0 in
    // the next case, where the second is 0.
    EXPECT_EQ(scnWeatherIcon(0, 1, 2), 3);
    EXPECT_EQ(scnWeatherIcon(0, 0, 2), 0);
}

// The caption texture pack: the caption index's table entry, and by the
// competition kind where that entry is 0 or the index is out of range.
TEST(Captions, PackByCaptionIndexAndKind)
{
    const int32_t table[18] = {19, 23, 22, 17, 33, 24, 21, 20, 32, 18, 14, 15, 16, 0, 0, 26, 27, 25};
    for (int32_t i = 0; i < 18; i++) {
        if (table[i]) {
            // Kind 20 would give pack 28, which does not occur in the table, so a wrong fall back
            // to the kind would show at any index.
            EXPECT_EQ(scnCaptionPackFor(i, 20), table[i]) << i;
        }
    }
    const int32_t byKind[][2] = {{19, 29}, {20, 28}, {21, 29}, {22, 29}, {23, 31}, {24, 30},
                                 {25, 31}, {26, 31}, {0, 29},  {27, 29}, {6, 29}};
    for (const auto &k : byKind) {
        EXPECT_EQ(scnCaptionPackFor(13, k[0]), k[1]) << k[0];
        EXPECT_EQ(scnCaptionPackFor(14, k[0]), k[1]) << k[0];
    }
}

// ------------------------------------------------------------ squads and formations

TEST_F(Panels, SquadListsClosesUpAndPages)
{
    squad(0, 23);
    int32_t list[SCN_SQUAD_MAX];
    EXPECT_EQ(scnSquadListBuild(0, list), 23);
    // The arguments are the player count, the rows of the page and the first position shown. The
    // result is what remains from that position, limited to the page and never negative: 23
    // players fill 11 and then 12 rows, and 11 players leave none for page 2.
    EXPECT_EQ(scnSquadPageRowCount(23, 11, 0), 11);
    EXPECT_EQ(scnSquadPageRowCount(23, 12, 11), 12);
    EXPECT_EQ(scnSquadPageRowCount(11, 12, 11), 0);
    // An empty record and an absent player are both left out and the rest move up, so 23 becomes
    // 21, position 3 holds player 4 and position 4 holds player 6.
    mtPlayerRecords[0][3].isEmpty = 1;
    mtPlayerRecords[0][5].present = 0;
    int32_t n = scnSquadListBuild(0, list);
    ASSERT_EQ(n, 21);
    EXPECT_EQ(list[2], 2);
    EXPECT_EQ(list[3], 4);
    EXPECT_EQ(list[4], 6);
}

TEST_F(Panels, SquadPanelShowsPageTwoOnlyOutsideThePlainLooks)
{
    squad(0, 23);
    int32_t pageOne[3] = {0, 0, 0}, look = 0;
    for (int32_t logo : {0, 17, 1}) {
        mflLogoIndexSet(logo);
        scnPanelArgSet(40);
        scnPanelSet(5, 1);
        int32_t pageTwo = 0, frames = 0;
        while (scnPanelOpenMask() && frames < 400) {
            scnPanelsRun();
            // Steps 20 to 29 belong to page 2, and step 12 is the timed stay of page 1, whose
            // frames are counted for each look.
            pageTwo |= scnSquadPanelStepGet() >= 20 && scnSquadPanelStepGet() < 30;
            pageOne[look] += scnSquadPanelStepGet() == 12;
            frames++;
            // Page 2 waits for a skip.
            if (scnSquadPanelStepGet() == 22 && frames > 200)
                scnPanelFlagsRaise(2);
        }
        EXPECT_EQ(scnPanelOpenMask(), 0u) << logo;
        EXPECT_EQ(pageTwo, logo == 1) << logo;
        look++;
    }
    // Page 1 stays for the whole argument in the plain looks, half of it
    // in the others (40 and 20 frames).
    EXPECT_EQ(pageOne[0], pageOne[1]);
    // Comparing the difference cancels any frames that the looks have in common, leaving 40 - 20.
    EXPECT_EQ(pageOne[0] - pageOne[2], 20);
    // Eleven players: page 1 only in any look.
    std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
    squad(0, 11);
    // Logo 1 is still set from the loop, the look that did show page 2, so its absence now comes
    // from the squad of eleven.
    scnPanelArgSet(40);
    scnPanelSet(5, 1);
    int32_t pageTwo = 0;
    for (int32_t f = 0; f < 400 && scnPanelOpenMask(); f++) {
        scnPanelsRun();
        pageTwo |= scnSquadPanelStepGet() >= 20 && scnSquadPanelStepGet() < 30;
    }
    EXPECT_EQ(pageTwo, 0);
    EXPECT_EQ(scnPanelOpenMask(), 0u);
    // Twelve players: page 2 holds the twelfth alone.
    std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
    squad(0, 12);
    mflLogoIndexSet(1);
    scnPanelArgSet(40);
    scnPanelSet(5, 1);
    // Starts at -1 so that a panel which never reaches step 22 fails the check below.
    int32_t rowsTwo = -1;
    for (int32_t f = 0; f < 400 && scnPanelOpenMask(); f++) {
        scnPanelsRun();
        if (scnSquadPanelStepGet() == 22) {
            rowsTwo = scnSquadPanelRowsGet();
            scnPanelFlagsRaise(2);
        }
    }
    EXPECT_EQ(rowsTwo, 1);
    EXPECT_EQ(scnPanelOpenMask(), 0u);
}

TEST_F(Panels, StartersOfSideOneAreReversed)
{
    squad(0, 14);
    squad(1, 14);
    // A gap among the starters is not filled from the bench: side 1 keeps 0 to 3 and 5 to 10, ten
    // in all. Reversed, player 10 comes first, player 3 lands at position 6 and player 0 at
    // position 9.
    mtPlayerRecords[1][4].isEmpty = 1;
    int32_t a[SCN_STARTERS], b[SCN_STARTERS];
    ASSERT_EQ(scnFormationStarters(0, a), 11);
    ASSERT_EQ(scnFormationStarters(1, b), 10);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[10], 10);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[6], 3);
    EXPECT_EQ(b[9], 0);
}

TEST_F(Panels, SkipDuringTheFlightLandsOnTheFinishedFormation)
{
    squad(0, 11);
    scnPanelArgSet(500);
    scnPanelSet(7, 1);
    for (int32_t f = 0; f < 20; f++)
        scnPanelsRun();
    EXPECT_EQ(scnFormationPanelStepGet(), 1);
    scnPanelFlagsRaise(2);
    scnPanelsRun();
    EXPECT_EQ(scnFormationPanelStepGet(), 10);   // the skip's frame
    scnPanelsRun();
    EXPECT_EQ(scnFormationPanelStepGet(), 11);
    // The skip shortens only the flight; the hold that follows still has the full argument of 500
    // frames.
    EXPECT_EQ(scnFormationPanelHoldGet(), 500);
    // Argument 0 holds the formation until the cut closes it.
    scnPanelSet(8, 1);
    EXPECT_EQ(scnPanelOpenMask(), 1u << 8);
    for (int32_t f = 0; f < 800; f++)
        scnPanelsRun();
    EXPECT_EQ(scnPanelOpenMask(), 1u << 8);
}

// ------------------------------------------------------------ tables

TEST(Tables, LeaguePagesAndBlankRows)
{
    ScnCareerPanels c{};
    c.hasEntry = 1;
    for (int32_t i = 0; i < 32; i++)
        c.league[i] = ScnLeagueRow{i, 40 - i, 100 + i};
    ScnLeagueTable t;
    // Ten rows make a page, rounded up and at least one, and the total time is shared equally: 25
    // rows need 3 pages of 600 / 3 = 200 frames. The minimum of one page also keeps an empty table
    // from dividing by zero.
    const int32_t cases[][3] = {{20, 2, 300}, {25, 3, 200}, {10, 1, 600}, {0, 1, 600}, {40, 4, 150}};
    for (const auto &k : cases) {
        c.leagueCount = k[0];
        scnLeagueFetchFrom(c, 600, &t);
        EXPECT_EQ(t.pages, k[1]) << k[0];
        EXPECT_EQ(t.pageTime, k[2]) << k[0];
    }
    c.leagueCount = 25;
    scnLeagueFetchFrom(c, 600, &t);
    char s[16];
    scnLeagueValueText(t, 24, 0, s, sizeof s);
    EXPECT_STREQ(s, "24");
    // These rows fill up the third page after the last of the 25 entries; they give a space in
    // place of leftover values.
    for (int32_t r = 25; r < 30; r++) {
        scnLeagueValueText(t, r, 1, s, sizeof s);
        EXPECT_STREQ(s, " ");
    }
    // Without an entry the stored count of 25 is ignored and the table is fetched as empty.
    c.hasEntry = 0;
    scnLeagueFetchFrom(c, 600, &t);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.pages, 1);
}

TEST(Tables, GroupCellsAndCrossTable)
{
    ScnGroupTeam team{};
    // Distinct values show which field feeds which column: b[0] is limited to 99, b[1] is padded
    // to "03", w[0] is limited to 999 and b[3] may use three digits. A standing outside the range
    // shows 4 on either side, so -2 does not become 1.
    team.standing = 7, team.b[0] = 120, team.w[0] = 1500, team.b[1] = 3, team.b[3] = 200;
    char s[16];
    const struct {
        int32_t column;
        const char *text;
    } cells[] = {{0, "4"}, {1, "99"}, {2, "03"}, {4, "999"}, {6, "200"}};
    for (const auto &c : cells) {
        scnGroupCellText(team, c.column, s, sizeof s);
        EXPECT_STREQ(s, c.text) << c.column;
    }
    team.standing = -2;
    scnGroupCellText(team, 0, s, sizeof s);
    EXPECT_STREQ(s, "4");

    ScnCareerPanels c{};
    c.hasEntry = 1;
    c.legs = 3;              // legs past the second have no matrix
    c.results[0][1][0] = 9;  // an unknown code is no result
    c.results[0][2][0] = 1;
    c.results[0][0][0] = 1;  // the diagonal stays empty
    ScnGroupTable g;
    scnGroupFetchFrom(c, &g);
    EXPECT_EQ(g.twoLeg, 1);
    EXPECT_EQ(g.results[0][1][0], 0);
    EXPECT_EQ(g.results[0][0][0], 0);
    scnGroupResultTextFor(g, 1, 0, s);
    EXPECT_STREQ(s, "   ");
    // The same empty cell is read again with one leg: its blank is one space wide, against three
    // for two legs.
    c.legs = 1;
    scnGroupFetchFrom(c, &g);
    scnGroupResultTextFor(g, 1, 0, s);
    EXPECT_STREQ(s, " ");
}

}  // namespace

// The match rules' information kind (grades 1 and 2: the fixtures with a
// level of their own) shows panel 12 in the place of panel 1.
TEST_F(PanelManager, PanelOneGivesWayToPanelTwelveForAGradedFixture)
{
    const struct {
        uint32_t grade;
        const char *opened;
    } cases[] = {{0, "open1"}, {1, "open12"}, {2, "open12"}, {3, "open1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grade);
        // The grade must be set before the panel is switched on, because it decides which panel
        // opens.
        mtRuleGradeSet(c.grade);
        g_calls = Calls{};
        scnPanelSet(1, 1);
        ASSERT_FALSE(g_calls.log.empty());
        EXPECT_EQ(g_calls.log[0], c.opened);
        // Without this the panel would still be open in the next case, and switching it on again
        // would log nothing.
        scnPanelsCloseAll();
    }
    mtRuleGradeSet(0);
}
