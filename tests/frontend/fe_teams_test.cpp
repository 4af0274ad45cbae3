// Team ratings, the rating bars and the team-select grid's contents and
// input.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fe_setup_fixture.h"
#include "fe_teams_fixture.h"

#include "prg/data/fixture.h"
#include "prg/data/gamedb.h"
#include "prg/frontend/fe_grid.h"
#include "prg/frontend/fe_ratings.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "input/pad.h"
#include "core/heap.h"
#include "gfx/tex.h"
#include "prg/ui/core/ui_system.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/lay_layout.h"
#include "tests/support/testkit.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

// Eleven players' ability words with every rating field at v (7-bit fields
// as they are, the 3-bit field at v3).
struct Eleven {
    uint32_t words[11][18] = {};
    void field(int p, int word, int bit, int width, uint32_t v)
    {
        uint32_t mask = ((1u << width) - 1u) << bit;
        words[p][word] = (words[p][word] & ~mask) | ((v << bit) & mask);
    }
    void all(uint32_t v, uint32_t v3 = 0)
    {
        static const int fields7[9][2] = {{0, 4}, {3, 14}, {0, 11}, {0, 18}, {6, 0}, {1, 0}, {1, 7}, {4, 14}, {2, 7}};
        for (int p = 0; p < 11; p++) {
            for (const auto &f : fields7)
                field(p, f[0], f[1], 7, v);
            field(p, 5, 14, 3, v3);
        }
    }
    TeamRatings rate() const
    {
        const uint32_t *w[11];
        for (int p = 0; p < 11; p++)
            w[p] = words[p];
        TeamRatings r{};
        feRatingsOfBlocks(&r, w);
        return r;
    }
};

}  // namespace

TEST(FeRatings, SortIsAscendingInPlaceWithDuplicatesAndNegatives)
{
    std::vector<int32_t> v = {5, -3, 12, 0, 5, -100, 7, 7, 1, 99, -3};
    std::vector<int32_t> want = v;
    std::sort(want.begin(), want.end());
    feSortInts(v.data(), 0, int32_t(v.size()) - 1);
    EXPECT_EQ(v, want);
    int32_t part[5] = {9, 4, 1, 8, 0};
    feSortInts(part, 1, 3);   // only 1..3
    EXPECT_EQ(std::vector<int32_t>(part, part + 5), (std::vector<int32_t>{9, 1, 4, 8, 0}));
}

TEST(FeRatings, FieldsMapToRatingsAndTheBestSevenCount)
{
    Eleven e;
    e.all(50, 0);
    // 50 counts 0 on a 7-bit field, the 3-bit field at 0 counts -100:
    // rating 2 is (0 - 100) / 2 x 1.2 below 0.
    TeamRatings r = e.rate();
    for (int k = 0; k < FE_RATINGS; k++)
        EXPECT_EQ(r.rating[k], 0) << k;
    // The 3-bit field: v counts 28v - 100; 7 gives 96, (0 + 96) / 2 = 48,
    // x 1.2 = 57.
    e.all(50, 7);
    EXPECT_EQ(e.rate().rating[2], 57);
    // The four weakest values of a field never count.
    e.all(92, 7);
    TeamRatings high = e.rate();
    for (int p = 0; p < 4; p++)
        e.field(p, 0, 4, 7, 0);
    EXPECT_EQ(e.rate().rating[0], high.rating[0]);
    e.field(4, 0, 4, 7, 0);   // a fifth does
    EXPECT_LT(e.rate().rating[0], high.rating[0]);
    // An odd first mean shows the 3-bit field's exact offset: six starters
    // at 50 and one at 54 in word 6 (8 / 7 = 1 above the four weakest at
    // 0), every 3-bit field at 4 (12): (1 + 12) / 2 = 6, x 1.2 = 7.
    e.all(50, 4);
    for (int p = 0; p < 11; p++)
        e.field(p, 6, 0, 7, p < 4 ? 0 : p == 4 ? 54 : 50);
    EXPECT_EQ(e.rate().rating[2], 7);
}

TEST(FeRatings, EachRatingReadsItsOwnTwoFieldsAndClamps)
{
    // One field at 100 (counts 100) and the rest at 50: (100 + 0) / 2 = 50,
    // x 1.2 = 60 for that rating only.
    struct Case {
        int word, bit, rating;
    };
    const Case cases[] = {{0, 4, 0}, {3, 14, 0}, {0, 11, 1}, {0, 18, 1}, {6, 0, 2}, {1, 0, 3}, {1, 7, 3}, {4, 14, 4}, {2, 7, 4}};
    for (const Case &c : cases) {
        Eleven e;
        e.all(50, 4);   // 28 x 4 - 100 = 12: rating 2 is (0 + 12) / 2 x 1.2 = 7
        for (int p = 0; p < 11; p++)
            e.field(p, c.word, c.bit, 7, 100);
        TeamRatings r = e.rate();
        for (int k = 0; k < FE_RATINGS; k++) {
            int want = k == c.rating ? (k == 2 ? int((100 + 12) / 2 * 1.2) : 60) : (k == 2 ? 7 : 0);
            EXPECT_EQ(r.rating[k], want) << "word " << c.word << " bit " << c.bit << " rating " << k;
        }
    }
    // An average of 84 gives 100.8, kept at 100; one below 50 gives 0.
    Eleven e;
    e.all(92, 7);   // 2 x 92 - 100 = 84
    EXPECT_EQ(e.rate().rating[0], 100);
    e.all(20, 0);
    EXPECT_EQ(e.rate().rating[0], 0);
}

TEST_F(TeamsTest, MatchRatingsReadTheSidesFirstElevenRecords)
{
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++)
            std::fill(std::begin(mtPlayerRecords[side][slot].abilityWords),
                      std::end(mtPlayerRecords[side][slot].abilityWords), 0u);
    // Side 1's first eleven at 100 in rating 1's first field: 60; the
    // twelfth changes nothing.
    for (int slot = 0; slot < 12; slot++)
        mtPlayerRecords[1][slot].abilityWords[0] = 100u << 11 | 50u << 18;
    mtPlayerRecords[1][11].abilityWords[0] = 0;
    int8_t r[5];
    feTeamRatingsMatch(r, 1);
    EXPECT_EQ(r[1], 60);
    feTeamRatingsMatch(r, 0);
    EXPECT_EQ(r[1], 0);
}

// ---------------------------------------------------------------------------
// Rating bars

class FeBars : public TeamsTest {
protected:
    // Team 64's starters rated 100 in rating 0 and 0 elsewhere.
    void strongFirstRating()
    {
        for (int slot = 0; slot < 11; slot++) {
            int id = dbSquadPlayerId(64, slot, 0);
            ASSERT_GT(id, 0);
            ASSERT_LT(id, 5000);
            PlayerAttrBlock &b = row<PlayerRecord>(DB_SEC_PLAYERS, id - 1)->attr;
            for (uint32_t &w : b.w)
                w = 0;
            b.w[0] = 100u << 4;
            b.w[3] = 100u << 14;
        }
        ASSERT_TRUE(bind());
    }
    int framesTo(int side, int team, int bar, int width)
    {
        for (int n = 1; n < 100; n++) {
            feRatingBarsUpdate(side, team);
            if (feRatingBarWidth(bar) == width)
                return n;
        }
        return -1;
    }
};

TEST_F(FeBars, BarsMoveThreeUnitsAFrameBothWays)
{
    strongFirstRating();
    int32_t t[FE_RATINGS];
    feRatingBarTargets(64, t);
    EXPECT_EQ(t[0], 55);
    feRatingBarsCreate(FE_BARS_BOTH, 0);
    // 0 to 55 takes 19 frames (18 of 3, then the last 1), side 1's bars too.
    EXPECT_EQ(framesTo(0, 64, 0, 55), 19);
    EXPECT_EQ(framesTo(1, 64, 5, 55), 19);
    EXPECT_EQ(feRatingBarWidth(1), 0);
    // No team: back to nothing at the same speed; side 1 stays.
    EXPECT_EQ(framesTo(0, FE_NO_TEAM, 0, 0), 19);
    EXPECT_EQ(feRatingBarWidth(5), 55);
    // A gap below 3 closes in one frame.
    feRatingBarsUpdate(0, 64);
    feRatingBarsUpdate(0, 64);
    EXPECT_EQ(feRatingBarWidth(0), 6);
    for (int n = 0; n < 17; n++)
        feRatingBarsUpdate(0, 64);
    EXPECT_EQ(feRatingBarWidth(0), 55);
}

// Side 0's bars end at their box's left edge and grow to the left, side
// 1's start there and grow to the right, on sprite 1's boxes 5-9 when both
// sides show.
TEST_F(FeBars, BarsStandOnTheirBoxesAndGrowAwayFromTheMiddle)
{
    strongFirstRating();
    std::string text = "texture demo_tex\ncell\n  part tex=0 rect=0,0,8,8\n";
    for (int i = 0; i < 5; i++)
        text += "  box id=" + std::to_string(i) + " rect=100," + std::to_string(10 * i) + ",30,4\n";
    text += "cell\n  part tex=0 rect=0,0,8,8\n";
    for (int i = 5; i < 10; i++)
        text += "  box id=" + std::to_string(i) + " rect=200," + std::to_string(10 * i) + ",30,4\n";
    text += "anim tex=0\n  frame cell=0 dur=1\nanim tex=0\n  frame cell=1 dur=1\n";
    std::vector<uint8_t> bytes;
    std::string err;
    ASSERT_TRUE(layCompile(text, &bytes, &err)) << err;
    // A fresh heap and 2D toolkit for the layout's block (below 4 GB).
    setupHeapFresh();
    gfxTexRegistryInit();
    uiSystemInit();
    void *data = memAlloc(uint32_t(bytes.size()));
    ASSERT_NE(data, nullptr);
    std::memcpy(data, bytes.data(), bytes.size());
    ASSERT_NE(uiLayoutRegister(0x101ac, data, uint32_t(bytes.size()), memGetCurrentArea()), nullptr);
    feRatingBarsCreate(FE_BARS_BOTH, 0);
    for (int n = 0; n < 19; n++) {
        feRatingBarsUpdate(0, 64);
        feRatingBarsUpdate(1, 64);
    }
    // {bar, left edge, top, width}: rating 0 is 100 (55 wide), the others 0.
    const float want[][4] = {{0, 45, 0, 55}, {1, 100, 10, 0}, {5, 200, 50, 55}, {9, 200, 90, 0}};
    for (const auto &c : want) {
        const UiQuad *q = feRatingBarQuad(int(c[0]));
        ASSERT_NE(q, nullptr) << c[0];
        EXPECT_EQ(q->vertices[0][0], c[1]) << c[0];
        EXPECT_EQ(q->vertices[0][1], c[2]) << c[0];
        EXPECT_EQ(q->vertices[3][0] - q->vertices[0][0], c[3]) << c[0];
        EXPECT_EQ(q->vertices[3][1] - q->vertices[0][1], 4.0f) << c[0];
    }
    feRatingBarsDestroy();
    uiLayoutUnload(0x101ac);
}

TEST_F(FeBars, TeamsWithoutRatingsGiveZeroTargets)
{
    for (int team : {205, 207, 209, int(FE_NO_TEAM)}) {
        int32_t t[FE_RATINGS];
        feRatingBarTargets(team, t);
        for (int k = 0; k < FE_RATINGS; k++)
            EXPECT_EQ(t[k], 0) << team;
    }
    int32_t t[FE_RATINGS];
    feRatingBarTargets(64, t);
    EXPECT_GT(*std::max_element(t, t + FE_RATINGS), 0);
}

// ---------------------------------------------------------------------------
// The grid

class FeGrid : public TeamsTest {
protected:
    static int cellsFilled(int side)
    {
        int n = 0;
        for (const FeGridCell &c : g_feGrid[side])
            n += c.team != FE_GRID_EMPTY;
        return n;
    }
    static int16_t &sub() { return g_fePanels[FE_PANEL_TEAM_SELECT].state[FE_PANEL_STATE_WORDS - 1]; }
};

TEST_F(FeGrid, CategoriesFillTheirCellsAndTheCursorWrapsOverFilledOnes)
{
    feGridFill(0, 1);
    EXPECT_EQ(cellsFilled(0), 57);
    EXPECT_EQ(g_feGrid[0][56].team, 56);
    EXPECT_EQ(g_feGrid[0][57].team, FE_GRID_EMPTY);
    EXPECT_EQ(feGridMoveCursor(FE_MOVE_DOWN, 55, 0), 0);
    EXPECT_EQ(feGridMoveCursor(FE_MOVE_RIGHT, 56, 0), 55);
    EXPECT_EQ(feGridMoveCursor(FE_MOVE_UP, 2, 0), 52);
    EXPECT_EQ(feGridMoveCursor(FE_MOVE_LEFT, 55, 0), 56);   // the row's end 59, then 58 and 57 are empty
    feGridFill(0, 3);
    EXPECT_EQ(g_feGrid[0][0].team, 122);
    EXPECT_EQ(g_feGrid[0][37].team, 159);
    EXPECT_EQ(g_feGrid[0][38].team, FE_GRID_EMPTY);
    EXPECT_EQ(g_feGrid[0][39].team, FE_GRID_EMPTY);
    EXPECT_EQ(g_feGrid[0][40].team, 160);
    EXPECT_EQ(g_feGrid[0][59].team, 179);
    EXPECT_EQ(feGridMoveCursor(FE_MOVE_DOWN, 33, 0), 43);   // past 38
    EXPECT_EQ(feGridMoveCursor(FE_MOVE_RIGHT, 37, 0), 35);  // 38, 39 skipped, the row wraps
    feGridFill(1, 4);
    EXPECT_EQ(g_feGrid[1][21].team, 201);
    EXPECT_EQ(g_feGrid[1][22].team, 209);
    EXPECT_EQ(cellsFilled(1), 23);
    EXPECT_EQ(g_feRedrawBits & 3u, 3u);
}

TEST(FeGridRegion, EachTeamHasItsRegionMarkerBox)
{
    struct Case {
        int team, box;
    };
    const Case cases[] = {
        {0, 130},   {63, 193},  {64, 198},  {83, 198},  {84, 199},  {103, 199}, {104, 200}, {121, 200},
        {122, 202}, {141, 202}, {142, 203}, {159, 203}, {160, 208}, {179, 208}, {180, 194}, {181, 194},
        {182, 195}, {183, 195}, {184, 196}, {185, 197}, {186, 201}, {188, 201}, {189, 204}, {191, 204},
        {192, 205}, {193, 205}, {194, 206}, {195, 206}, {196, 207}, {197, 209}, {198, 209}, {199, 210},
        {200, 211}, {201, 212}, {209, 211}, {202, 0},   {208, 0},   {210, 0},   {-1, 0},    {291, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(feGridRegionBox(c.team), c.box) << c.team;
}

TEST_F(FeGrid, TheNetworkGameHasNoStoredTeam)
{
    g_padNetHooks.isActive = [] { return int32_t(1); };
    feGridFill(0, 4);
    g_padNetHooks.isActive = nullptr;
    EXPECT_EQ(g_feGrid[0][21].team, 201);
    EXPECT_EQ(g_feGrid[0][22].team, FE_GRID_EMPTY);
}

TEST_F(FeGrid, ACategoryChangeWrapsAndKeepsTheCursorOnATeam)
{
    FeGridSide &s = g_feGridSide[0];
    s.category = 2;
    feGridFill(0, 2);
    s.cursor = 57;
    feGridChangeCategory(0, FE_ACT_CATEGORY_UP);   // 2 -> 3: cell 57 holds 177
    EXPECT_EQ(s.category, 3);
    EXPECT_EQ(s.cursor, 57);
    s.cursor = 39 + 20;
    feGridChangeCategory(0, FE_ACT_CATEGORY_UP);   // 3 -> 4: cells 0-22 only
    EXPECT_EQ(s.category, 4);
    EXPECT_EQ(s.cursor, 22);
    feGridChangeCategory(0, FE_ACT_CATEGORY_UP);   // 4 wraps to 1
    EXPECT_EQ(s.category, 1);
    feGridChangeCategory(0, FE_ACT_CATEGORY_DOWN); // 1 wraps to 4
    EXPECT_EQ(s.category, 4);
    s.cursor = 30;
    feGridChangeCategory(0, 0);                    // only refills
    EXPECT_EQ(s.category, 4);
    EXPECT_EQ(s.cursor, 22);
}

TEST_F(FeGrid, TheRandomPickNeverLandsOnTheStoredTeamOrTheOthersDecidedTeam)
{
    seed(7);
    for (int side = 0; side < 2; side++) {
        g_feGridSide[side].category = 4;
        feGridFill(side, 4);
    }
    g_feGridSide[0].decided = 1;
    g_feGridSide[0].cursor = 5;
    // Side 1's pick while its button is held, one move a frame.
    feGridRandomPick(1);   // takes the controllers
    std::vector<int> seen(FE_GRID_CELLS);
    int prev = g_feGridSide[1].cursor;
    for (int n = 0; n < 600; n++) {
        input(0, FE_ACT_RANDOM_HELD);
        EXPECT_EQ(feGridRandomPick(1), 0);
        int c = g_feGridSide[1].cursor;
        seen[size_t(c)]++;
        ASSERT_NE(c, prev);   // every frame another team
        prev = c;
        ASSERT_NE(g_feGrid[1][c].team, 209);
        ASSERT_NE(c, 5);
        ASSERT_NE(g_feGrid[1][c].team, FE_GRID_EMPTY);
    }
    // Released: the last team stays and the pick ends on the next call.
    int kept = g_feGridSide[1].cursor;
    input(0, 0);
    EXPECT_EQ(feGridRandomPick(1), 0);
    EXPECT_EQ(feGridRandomPick(1), 1);
    EXPECT_EQ(g_feGridSide[1].cursor, kept);
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int k) { return k > 0; }), 18);
}

TEST_F(FeGrid, SequentialInputDecidesSideBySideAndCancelGoesBack)
{
    for (int side = 0; side < 2; side++) {
        g_feGridSide[side].category = 1;
        feGridFill(side, 1);
    }
    sub() = 0;
    input(FE_MOVE_RIGHT, 0);
    EXPECT_EQ(feGridInput(FE_PANEL_TEAM_SELECT, 0), 0);
    EXPECT_EQ(g_feGridSide[0].cursor, 1);
    input(0, FE_ACT_DECIDE);
    feGridInput(FE_PANEL_TEAM_SELECT, 0);
    EXPECT_EQ(g_feGridSide[0].decided, 1);
    EXPECT_EQ(g_feGrid[0][1].mark, 1);
    EXPECT_EQ(sub(), 1);
    // A decided side's cursor stays; side 1 moves on its turn.
    input(FE_MOVE_DOWN, 0);
    feGridInput(FE_PANEL_TEAM_SELECT, 1);
    EXPECT_EQ(g_feGridSide[1].cursor, 5);
    // Cancel on side 1's turn: side 0 is undecided and chooses again.
    input(0, FE_ACT_CANCEL);
    EXPECT_EQ(feGridInput(FE_PANEL_TEAM_SELECT, 1), 0);
    EXPECT_EQ(sub(), 0);
    EXPECT_EQ(g_feGridSide[0].decided, 0);
    EXPECT_EQ(g_feGrid[0][1].mark, 0);
    // Cancel on side 0's turn leaves the panel; the random button starts
    // the pick.
    input(0, FE_ACT_RANDOM_HELD);
    feGridInput(FE_PANEL_TEAM_SELECT, 0);
    EXPECT_EQ(sub(), FE_TEAM_SELECT_RANDOM);
    sub() = 0;
    input(0, FE_ACT_CANCEL);
    EXPECT_EQ(feGridInput(FE_PANEL_TEAM_SELECT, 0), 1);
    // Both decided: done.
    input(0, FE_ACT_DECIDE);
    feGridInput(FE_PANEL_TEAM_SELECT, 0);
    input(0, FE_ACT_DECIDE);
    feGridInput(FE_PANEL_TEAM_SELECT, 1);
    EXPECT_EQ(sub(), FE_TEAM_SELECT_DONE);
}

TEST_F(FeGrid, OwnControllersDecideApartAndRefuseASecondDecide)
{
    for (int side = 0; side < 2; side++) {
        g_feGridSide[side].category = 2;
        feGridFill(side, 2);
    }
    sub() = FE_TEAM_SELECT_BOTH;
    g_feInput.controller = 0;
    g_feInput.otherController = 1;
    input(0, FE_ACT_DECIDE, 1);
    EXPECT_EQ(feGridSideStep(FE_PANEL_TEAM_SELECT, 1), 0);
    EXPECT_EQ(g_feGridSide[1].decided, 1);
    EXPECT_EQ(g_feGridSide[0].decided, 0);
    input(0, FE_ACT_DECIDE, 1);
    feGridSideStep(FE_PANEL_TEAM_SELECT, 1);   // refused: still decided
    EXPECT_EQ(g_feGridSide[1].decided, 1);
    input(0, FE_ACT_CANCEL, 1);                // side 1 takes its choice back
    feGridSideStep(FE_PANEL_TEAM_SELECT, 1);
    EXPECT_EQ(g_feGridSide[1].decided, 0);
    input(0, FE_ACT_DECIDE, 1);
    feGridSideStep(FE_PANEL_TEAM_SELECT, 1);
    input(0, FE_ACT_DECIDE, 0);
    EXPECT_EQ(feGridSideStep(FE_PANEL_TEAM_SELECT, 0), 2);
    // Side 0's cancel while undecided leaves, unless in a network game.
    g_feGridSide[0].decided = 0;
    input(0, FE_ACT_CANCEL, 0);
    EXPECT_EQ(feGridSideStep(FE_PANEL_TEAM_SELECT, 0), 1);
    g_padNetHooks.isActive = [] { return int32_t(1); };
    input(0, FE_ACT_CANCEL, 0);
    EXPECT_EQ(feGridSideStep(FE_PANEL_TEAM_SELECT, 0), 0);
    g_padNetHooks.isActive = nullptr;
}
