// The competition draw: the slots each layout uses, the grid and the
// random pool of each team category, picking and placing with the human
// controller numbers, moves and swaps, random placement and fill.
#include <cstring>
#include <string>

#include "fe_setup_fixture.h"

#include "prg/career/career_work.h"
#include "prg/data/gamedb.h"
#include "prg/frontend/fe_draw.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/ui/screen/help_bar.h"
#include "core/random.h"

namespace {

class Draw : public SetupLogic {
protected:
    // The screen's input shows help bars: none may outlive the test's heap.
    void TearDown() override
    {
        uiHelpBarForget();
        feHelpBarForget();
        SetupLogic::TearDown();
    }
    static FeDrawState &st() { return g_feDraw; }
    static void init(int32_t game, int32_t layout, int32_t entrants, int32_t controllers, int32_t category = 0,
                     int32_t club = 0)
    {
        feDrawInitFrom(FeDrawSettings{game, layout, category, club, entrants, controllers}, false);
    }
    static void cup(int32_t layout, int32_t entrants, int32_t controllers = 0)
    {
        init(FE_DRAW_GAME_CUP, layout, entrants, controllers);
    }
    // The used slots of every group as a string: '.' unused, 'o' to draw,
    // 'T' a team; groups separated by '|'.
    static std::string mask()
    {
        std::string s;
        for (int32_t g = 0; g < feDrawGroupCount(); g++) {
            if (g)
                s += '|';
            for (int32_t i = 0; i < feDrawGroupSize(); i++) {
                uint16_t t = feDrawSlotAt(g, i)->team;
                s += t == FE_DRAW_SLOT_UNUSED ? '.' : t == FE_DRAW_SLOT_EMPTY ? 'o' : 'T';
            }
        }
        return s;
    }
    // The grid cursor on team t, then button 1 (the refusal of a used
    // team plays a cue the tests do not hear: no sound bank is loaded).
    static void pick(int32_t t)
    {
        for (int32_t c = 0; c < FE_DRAW_GRID_CELLS; c++)
            if (st().grid[c] == t)
                st().cursor[FE_DRAW_CURSOR_GRID] = FeDrawCursor{c / FE_DRAW_GRID_COLUMNS, c % FE_DRAW_GRID_COLUMNS};
        st().activeCursor = FE_DRAW_CURSOR_GRID;
        feDrawPickInGrid();
    }
    static void slotCursor(int32_t g, int32_t i) { st().cursor[FE_DRAW_CURSOR_SLOTS] = FeDrawCursor{g, i}; }
    static int32_t countWhere(bool (*f)(const FeDrawSlot &))
    {
        int32_t n = 0;
        for (int32_t g = 0; g < feDrawGroupCount(); g++)
            for (int32_t i = 0; i < feDrawGroupSize(); i++)
                n += f(*feDrawSlotAt(g, i)) ? 1 : 0;
        return n;
    }
};

// The slots each layout marks for its entrant count.
TEST_F(Draw, LayoutUsesTheSlotsOfTheEntrantCount)
{
    struct Case {
        int32_t layout, entrants;
        const char *want;
    } cases[] = {
        // 20 in groups of 4 (five groups' worth, odd): slot 0 only in groups 0-3
        {FE_DRAW_GROUPS_4, 20, "ooo.|ooo.|ooo.|ooo.|.oo.|.oo.|.oo.|.oo."},
        {FE_DRAW_GROUPS_4, 16, "oo..|oo..|oo..|oo..|oo..|oo..|oo..|oo.."},
        {FE_DRAW_GROUPS_4, 32, "oooo|oooo|oooo|oooo|oooo|oooo|oooo|oooo"},
        {FE_DRAW_GROUPS_4, 12, "oo..|oo..|oo..|oo..|.o..|.o..|.o..|.o.."},
        // 19 in groups of 10: group 1's slot 0 is left out
        {FE_DRAW_GROUPS_10, 19, "oooooooooo|.ooooooooo"},
        {FE_DRAW_GROUPS_10, 20, "oooooooooo|oooooooooo"},
        {FE_DRAW_GROUPS_10, 3, "oo........|.o........"},
        // 9 in brackets: 4 walkovers and 4 teams, then 3 walkovers and 5 teams
        {FE_DRAW_BRACKETS, 9, "o.o.o.o.........|o.o.ooo.........|"},
        {FE_DRAW_BRACKETS, 8, "oooooooo........|................"},
        {FE_DRAW_BRACKETS, 5, "o.ooo.o.........|................"},
        {FE_DRAW_BRACKETS, 3, "ooo.............|................"},
        {FE_DRAW_BRACKETS, 32, "oooooooooooooooo|oooooooooooooooo"},
        {FE_DRAW_BRACKETS, 24, "o.ooo.ooo.ooo.oo|o.ooo.ooo.ooo.oo"},
        // 22: the final's two halves of 11 both give their first feeder 6
        {FE_DRAW_BRACKETS, 22, "o.ooo.ooo.o.o.oo|o.ooo.ooo.o.o.oo"},
    };
    for (const Case &c : cases) {
        cup(c.layout, c.entrants);
        std::string want = c.want;
        if (!want.empty() && want.back() == '|')
            want.pop_back();
        EXPECT_EQ(mask(), want) << c.layout << " " << c.entrants;
        EXPECT_EQ(countWhere([](const FeDrawSlot &s) { return s.team == FE_DRAW_SLOT_EMPTY; }), c.entrants);
    }
}

// The grid by game, category and club flag, and the random pool.
TEST_F(Draw, GridAndPoolByCategory)
{
    feBonusTeamUnlock(58);
    feBonusTeamUnlock(61);
    struct Case {
        int32_t game, category, club;
        int32_t base, size, firstCell, cell11, lastTeam, page;
    } cases[] = {
        {FE_DRAW_GAME_CUP, 0, 0, 0, 57, 0, 55, 56, 1},
        {FE_DRAW_GAME_CUP, 2, 1, 32, 7, 32, 0xffff, 38, 1},
        {FE_DRAW_GAME_CUP, 5, 0, 0, 59, 0, 55, 61, 1},
        {FE_DRAW_GAME_CUP, 5, 1, 64, 138, 64, 119, 121, 2},
        {FE_DRAW_GAME_LEAGUE, 3, 0, 0, 59, 0, 55, 61, 1},
        {FE_DRAW_GAME_LEAGUE, 0, 1, 64, 138, 64, 119, 121, 2},
        {FE_DRAW_GAME_LEAGUE, 6, 1, 160, 20, 160, 0xffff, 179, 3},
        {FE_DRAW_GAME_LEAGUE, 2, 1, 84, 20, 84, 0xffff, 103, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << " " << c.category << " " << c.club);
        init(c.game, FE_DRAW_GROUPS_4, 8, 0, c.category, c.club);
        EXPECT_EQ(st().poolBase, c.base);
        EXPECT_EQ(st().poolSize, c.size);
        EXPECT_EQ(st().page, c.page);
        EXPECT_EQ(st().grid[0], c.firstCell);
        // Five teams a column: cell (row 0, column 11) holds the 56th team.
        EXPECT_EQ(st().grid[11], c.cell11);
        int32_t last = -1;
        for (int32_t cell : st().grid)
            if (cell != FE_DRAW_GRID_EMPTY && cell > last)
                last = cell;
        EXPECT_EQ(last, c.lastTeam);
    }
    // The open bonus teams fill the first empty cells column by column.
    init(FE_DRAW_GAME_CUP, FE_DRAW_GROUPS_4, 8, 0, 5, 0);
    EXPECT_EQ(st().grid[1 * 13 + 11], 56);
    EXPECT_EQ(st().grid[2 * 13 + 11], 58);
    EXPECT_EQ(st().grid[3 * 13 + 11], 61);
    // Club page 3: team 160 starts a new column.
    init(FE_DRAW_GAME_CUP, FE_DRAW_GROUPS_4, 8, 0, 5, 1);
    st().page = 3;
    feDrawBuildGrid();
    EXPECT_EQ(st().grid[2 * 13 + 7], 159);
    EXPECT_EQ(st().grid[3 * 13 + 7], FE_DRAW_GRID_EMPTY);
    EXPECT_EQ(st().grid[0 * 13 + 8], 160);
}

// Picking a used team plays the refusal and changes nothing; the first
// two teams placed take controller numbers 1 and 2, the others none.
TEST_F(Draw, PickingAndControllerNumbers)
{
    cup(FE_DRAW_GROUPS_4, 8, 2);
    const int32_t teams[] = {10, 3, 7, 22};
    const uint32_t want[] = {1, 2, 0, 0};
    for (int32_t k = 0; k < 4; k++) {
        pick(teams[k]);
        EXPECT_EQ(st().activeCursor, FE_DRAW_CURSOR_SLOTS);
        EXPECT_EQ(st().pending, FE_DRAW_PENDING_TEAM);
        feDrawSlotAction();
        FeDrawSlot *s = nullptr;
        for (int32_t g = 0; g < 8 && !s; g++)
            for (int32_t i = 0; i < 4 && !s; i++)
                if (feDrawSlotAt(g, i)->team == teams[k])
                    s = feDrawSlotAt(g, i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->controller, want[k]) << teams[k];
    }
    EXPECT_EQ(st().placed, 4);
    pick(3);   // the grid cursor on the used team 3
    FeDrawState before = st();
    feDrawPickInGrid();
    EXPECT_EQ(std::memcmp(&before, &st(), sizeof before), 0);
}

// Picking another team while one waits for a slot puts the waiting one
// back: it can be picked and drawn again.
TEST_F(Draw, PickingAgainPutsTheWaitingTeamBack)
{
    cup(FE_DRAW_GROUPS_4, 8, 1);
    pick(10);
    pick(12);
    EXPECT_EQ(st().used[10], 0);
    EXPECT_EQ(st().used[12], 1);
    EXPECT_EQ(st().picked, 12);
    feDrawSlotAction();
    pick(10);
    EXPECT_EQ(st().pending, FE_DRAW_PENDING_TEAM);
    EXPECT_EQ(st().picked, 10);
}

// A team put on a taken slot takes that slot's number and frees the team
// it replaces; a move swaps teams and numbers; placing the last team
// completes the draw.
TEST_F(Draw, ReplaceSwapAndComplete)
{
    cup(FE_DRAW_GROUPS_10, 3, 1);
    pick(5);
    slotCursor(1, 1);
    feDrawSlotAction();   // group 1 slot 1 holds 5 with number 1
    pick(6);
    slotCursor(1, 1);
    feDrawSlotAction();   // 6 replaces 5 and keeps number 1
    EXPECT_EQ(feDrawSlotAt(1, 1)->team, 6);
    EXPECT_EQ(feDrawSlotAt(1, 1)->controller, 1u);
    EXPECT_EQ(st().used[5], 0);
    EXPECT_EQ(st().placed, 1);
    slotCursor(1, 1);
    feDrawSlotAction();   // picked for a move
    EXPECT_EQ(st().pending, FE_DRAW_PENDING_MOVE);
    slotCursor(0, 0);
    feDrawSlotAction();   // swapped with the empty slot
    EXPECT_EQ(feDrawSlotAt(0, 0)->team, 6);
    EXPECT_EQ(feDrawSlotAt(0, 0)->controller, 1u);
    EXPECT_EQ(feDrawSlotAt(1, 1)->team, FE_DRAW_SLOT_EMPTY);
    pick(8);
    slotCursor(0, 1);
    feDrawSlotAction();
    EXPECT_EQ(st().done, FE_DRAW_DRAWING);
    pick(9);
    feDrawPlaceRandom();
    EXPECT_EQ(feDrawSlotAt(1, 1)->team, 9);
    EXPECT_EQ(st().done, FE_DRAW_COMPLETE_RANDOM);
}

// A random fill with three numbers free gives them to three empty slots
// before any team is drawn, draws every team once from the pool and leaves
// the slot cursor on number 1.
TEST_F(Draw, RandomFillGivesTheFreeNumbersFirst)
{
    for (uint32_t s = 1; s <= 20; s++) {
        seed(s);
        cup(FE_DRAW_BRACKETS, 12, 3);
        feDrawFillRandom();
        EXPECT_EQ(st().done, FE_DRAW_COMPLETE);
        EXPECT_EQ(st().placed, 12);
        int32_t numbered = 0, seen[FE_DRAW_TEAMS] = {};
        for (int32_t g = 0; g < 2; g++)
            for (int32_t i = 0; i < 16; i++) {
                const FeDrawSlot &slot = *feDrawSlotAt(g, i);
                if (slot.team == FE_DRAW_SLOT_UNUSED)
                    continue;
                ASSERT_LT(slot.team, 57);
                EXPECT_EQ(++seen[slot.team], 1) << "team " << slot.team << " drawn twice";
                numbered += slot.controller ? 1 : 0;
            }
        EXPECT_EQ(numbered, 3);
        const FeDrawCursor &c = st().cursor[FE_DRAW_CURSOR_SLOTS];
        EXPECT_EQ(feDrawSlotAt(c.row, c.column)->controller, 1u) << s;
    }
    // The number's slot is drawn before any team: r below 32 names bracket
    // r mod 2, slot r / 2 (drawn again until it is to be drawn), then the
    // first team goes into the first slot.
    seed(9);
    cup(FE_DRAW_BRACKETS, 12, 1);
    int32_t r;
    do
        r = sysRandomBelow(32);
    while (feDrawSlotAt(r % 2, r / 2)->team != FE_DRAW_SLOT_EMPTY);
    int32_t firstTeam = sysRandomBelow(57);
    seed(9);
    feDrawFillRandom();
    EXPECT_EQ(feDrawSlotAt(r % 2, r / 2)->controller, 1u);
    EXPECT_EQ(feDrawSlotAt(0, 0)->team, firstTeam);
}

// Each layout names the number's slot from r below its slot count: group
// r mod groups, slot r / groups.
TEST_F(Draw, RandomFillNumbersTheSlotNamedByTheDraw)
{
    struct Case {
        int32_t layout, entrants, groups, slots;
    } cases[] = {{FE_DRAW_BRACKETS, 12, 2, 32}, {FE_DRAW_GROUPS_4, 20, 8, 32}, {FE_DRAW_GROUPS_10, 15, 2, 20}};
    uint32_t rs = 0;   // the draws seen: the seeds must not all start alike
    for (const Case &c : cases)
        for (uint32_t sd = 1; sd <= 8; sd++) {
            SCOPED_TRACE(testing::Message() << c.layout << " seed " << sd);
            // Small seeds start with a zero draw: spread them.
            seed(sd * 2654435761u);
            cup(c.layout, c.entrants, 1);
            int32_t r;
            do
                r = sysRandomBelow(c.slots);
            while (feDrawSlotAt(r % c.groups, r / c.groups)->team != FE_DRAW_SLOT_EMPTY);
            seed(sd * 2654435761u);
            feDrawFillRandom();
            EXPECT_EQ(feDrawSlotAt(r % c.groups, r / c.groups)->controller, 1u) << r;
            rs |= 1u << (r % 32);
        }
    EXPECT_GT(__builtin_popcount(rs), 4);
}

// A random placement draws the group, then the slot, until the slot is
// to be drawn.
TEST_F(Draw, RandomPlacementTakesTheDrawnSlot)
{
    for (uint32_t sd = 1; sd <= 8; sd++) {
        SCOPED_TRACE(sd);
        seed(sd * 2654435761u);
        cup(FE_DRAW_BRACKETS, 12, 0);
        int32_t g, i;
        do {
            g = sysRandomBelow(2);
            i = sysRandomBelow(16);
        } while (feDrawSlotAt(g, i)->team != FE_DRAW_SLOT_EMPTY);
        pick(30);
        seed(sd * 2654435761u);
        feDrawPlaceRandom();
        EXPECT_EQ(feDrawSlotAt(g, i)->team, 30) << g << " " << i;
        EXPECT_EQ(st().placed, 1);
    }
}

// A pool smaller than the slots fills what it can and stops.
TEST_F(Draw, SmallPoolStopsTheFill)
{
    init(FE_DRAW_GAME_CUP, FE_DRAW_BRACKETS, 8, 0, 4, 0);   // teams 51-56
    feDrawFillRandom();
    EXPECT_EQ(st().placed, 6);
    EXPECT_EQ(st().done, FE_DRAW_DRAWING);
}

// A preset league starts complete with consecutive pool teams.
TEST_F(Draw, PresetLeagueIsCompleteOnEntry)
{
    init(FE_DRAW_GAME_LEAGUE, FE_DRAW_BRACKETS, 18, 1, 3, 1);
    EXPECT_EQ(st().layout, FE_DRAW_GROUPS_10);
    EXPECT_EQ(st().done, FE_DRAW_COMPLETE);
    EXPECT_EQ(st().placed, 18);
    // Visiting order: group 1 slot 0, group 0 slot 0, group 1 slot 1, ...
    EXPECT_EQ(feDrawSlotAt(1, 0)->team, 104);
    EXPECT_EQ(feDrawSlotAt(0, 0)->team, 105);
    EXPECT_EQ(feDrawSlotAt(0, 8)->team, 121);
    EXPECT_EQ(feDrawSlotAt(0, 9)->team, FE_DRAW_SLOT_UNUSED);
}

}  // namespace

namespace {

uint16_t recordTeam(int32_t i)
{
    uint16_t t;
    std::memcpy(&t, carGetWork()->teamRecords[i] + 28, sizeof t);
    return t;
}
uint8_t recordController(int32_t i) { return carGetWork()->teamRecords[i][0]; }

class DrawCommit : public Draw {
protected:
    void SetUp() override
    {
        Draw::SetUp();
        carClearWork();
    }
};

// A preset league commits the consecutive teams of its pool in slot order.
TEST_F(DrawCommit, PresetLeagueCommitsConsecutivePoolTeams)
{
    init(FE_DRAW_GAME_LEAGUE, FE_DRAW_GROUPS_10, 20, 1, 1, 1);
    feDrawCommit();
    // Group 0 takes the odd visits (65, 67, ...), group 1 the even ones.
    for (int32_t k = 0; k < 10; k++) {
        EXPECT_EQ(recordTeam(k), 64 + 2 * k + 1) << k;
        EXPECT_EQ(recordTeam(10 + k), 64 + 2 * k) << k;
    }
    EXPECT_EQ(carGetStructureBytes()[113 + 19], 19);
    EXPECT_EQ(carGetStructureBytes()[113 + 20], 255);
}

// Groups of 4 commit slot by slot across groups 0-3, then 4-7, each team
// with its controller number; a continued competition reads the same
// slots back, giving the numbers past the controller count to nobody and
// the free numbers to the slots without one, and marks every team used.
TEST_F(DrawCommit, GroupsOfFourRoundTrip)
{
    cup(FE_DRAW_GROUPS_4, 16, 2);
    uint16_t next = 0;
    for (int32_t g = 0; g < 8; g++)
        for (int32_t i = 0; i < 2; i++)
            *feDrawSlotAt(g, i) = FeDrawSlot{uint16_t(100 + g * 2 + i), 0};
    feDrawSlotAt(5, 1)->controller = 1;
    feDrawSlotAt(0, 0)->controller = 2;
    feDrawCommit();
    const int32_t order[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                                {4, 0}, {5, 0}, {6, 0}, {7, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
    for (int32_t k = 0; k < 16; k++) {
        EXPECT_EQ(recordTeam(k), 100 + order[k][0] * 2 + order[k][1]) << k;
        next = recordController(k) ? next + 1 : next;
    }
    EXPECT_EQ(next, 2);
    EXPECT_EQ(recordController(0), 2);
    EXPECT_EQ(recordController(13), 1);
    carGetWork()->teamRecords[13][0] = 7;   // past the controller count
    cup(FE_DRAW_GROUPS_4, 16, 2);
    feDrawLoadFromCareer();
    EXPECT_EQ(st().done, FE_DRAW_COMPLETE);
    EXPECT_EQ(st().placed, 16);
    EXPECT_EQ(feDrawSlotAt(5, 1)->team, 111);
    EXPECT_EQ(feDrawSlotAt(0, 0)->controller, 2u) << "the controller count itself is kept";
    EXPECT_EQ(feDrawSlotAt(0, 1)->controller, 1u) << "the free number, first slot first";
    EXPECT_EQ(feDrawSlotAt(5, 1)->controller, 0u);
    for (int32_t t = 100; t < 116; t++)
        EXPECT_EQ(st().used[t], 1) << t;
    feDrawFillRandom();   // nothing is left to draw
    EXPECT_EQ(st().placed, 16);
}

// A committed team's record: its id, the order and line-up in squad
// order, the database squad under contract, its plan headed by its id, the
// transfer value cleared.
TEST_F(DrawCommit, TeamRecordHoldsTheSquadAndPlanOfItsTeam)
{
    const int32_t team = 70;
    uint8_t *r = carGetWork()->teamRecords[0];
    std::memset(r, 0x5a, 2048);
    cup(FE_DRAW_GROUPS_10, 3, 1);
    *feDrawSlotAt(0, 0) = FeDrawSlot{uint16_t(team), 1};
    feDrawCommit();
    EXPECT_EQ(recordTeam(0), team);
    EXPECT_EQ(recordController(0), 1);
    for (int32_t p = 0; p < 32; p++) {
        EXPECT_EQ(r[41 + p], p) << p;
        if (p < 11) {
            EXPECT_EQ(r[30 + p], p) << p;
        }
        const uint8_t *e = r + 74 + 40 * p;
        uint16_t id;
        std::memcpy(&id, e, sizeof id);
        EXPECT_EQ(id, dbSquadPlayerId(team, p, 0)) << p;
        EXPECT_EQ(e[2], dbSquadNumberChecked(team, p, 0)) << p;
        EXPECT_EQ(e[8], 2) << p;
    }
    const TeamPlanRecord *plan = dbTeamPlanRecord(team);
    ASSERT_NE(plan, nullptr);
    uint16_t head;
    std::memcpy(&head, r + 1354, sizeof head);
    EXPECT_EQ(head, team);
    EXPECT_EQ(std::memcmp(r + 1356, reinterpret_cast<const uint8_t *>(plan) + 2, sizeof *plan - 2), 0);
    int32_t value;
    std::memcpy(&value, r + 24, sizeof value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(r[1], 0x5a) << "other fields keep their values";
}

// A bracket draw leaves the structure's slot table alone and commits
// bracket 0 before bracket 1.
TEST_F(DrawCommit, BracketsKeepTheSlotTable)
{
    carGetStructureBytes()[113] = 42;
    seed(3);
    cup(FE_DRAW_BRACKETS, 9, 1);
    feDrawFillRandom();
    feDrawCommit();
    EXPECT_EQ(carGetStructureBytes()[113], 42);
    int32_t k = 0;
    for (int32_t b = 0; b < 2; b++)
        for (int32_t i = 0; i < 16; i++) {
            const FeDrawSlot &s = *feDrawSlotAt(b, i);
            if (s.team == FE_DRAW_SLOT_UNUSED)
                continue;
            EXPECT_EQ(recordTeam(k), s.team);
            EXPECT_EQ(recordController(k), s.controller);
            k++;
        }
    EXPECT_EQ(k, 9);
}

}  // namespace

namespace {

// One frame of the draw screen with controller 0's codes.
int32_t frame(int32_t move, int32_t action)
{
    feClearPadEvents();
    g_feInput.listMove[0] = move;
    g_feInput.action[0] = action;
    return feDrawRun();
}

// The screen's buttons: back leaves only while nothing is placed, else it
// releases the team under the grid cursor; the grid cursor wraps past
// empty cells; the page buttons step the club pages 2-4 while no team
// waits; the switch buttons change the active cursor; a complete draw is
// confirmed from the grid.
TEST_F(Draw, ScreenInput)
{
    cup(FE_DRAW_GROUPS_4, 8, 1);
    EXPECT_EQ(frame(0, 2), 1) << "nothing placed: back leaves";
    EXPECT_EQ(frame(FE_MOVE_LEFT, 0), 0);
    // Cup category 0: columns 0-11, the last one holding teams 55 and 56.
    EXPECT_EQ(st().cursor[FE_DRAW_CURSOR_GRID].column, 11);
    EXPECT_EQ(frame(FE_MOVE_UP, 0), 0);
    EXPECT_EQ(st().cursor[FE_DRAW_CURSOR_GRID].row, 1) << "rows 2-4 of column 11 are empty";
    EXPECT_EQ(frame(0, 1), 0);   // pick team 56
    EXPECT_EQ(st().activeCursor, FE_DRAW_CURSOR_SLOTS);
    EXPECT_EQ(frame(0, 1), 0);   // place it
    EXPECT_EQ(feDrawSlotAt(0, 0)->team, 56);
    EXPECT_EQ(feDrawSlotAt(0, 0)->controller, 1u);
    EXPECT_EQ(frame(0, 2), 0) << "a team is placed: back releases the grid cursor's team";
    EXPECT_EQ(feDrawSlotAt(0, 0)->team, FE_DRAW_SLOT_EMPTY);
    EXPECT_EQ(feDrawSlotAt(0, 0)->controller, 0u);
    EXPECT_EQ(st().placed, 0);
    EXPECT_EQ(st().used[56], 0);
    frame(0, 4096);
    EXPECT_EQ(st().activeCursor, FE_DRAW_CURSOR_SLOTS);
    frame(FE_MOVE_RIGHT, 0);
    EXPECT_EQ(st().cursor[FE_DRAW_CURSOR_SLOTS].row, 1) << "the next used slot is group 1's";
    frame(FE_MOVE_DOWN, 0);
    EXPECT_EQ(st().cursor[FE_DRAW_CURSOR_SLOTS].row, 2);
    frame(0, 8192);
    EXPECT_EQ(st().activeCursor, FE_DRAW_CURSOR_GRID);
    frame(0, 512);
    EXPECT_EQ(st().page, 1) << "no club pages in category 0";
    frame(0, 4);   // random fill from the grid
    EXPECT_EQ(st().done, FE_DRAW_COMPLETE);
    EXPECT_EQ(frame(0, 1), 2);

    init(FE_DRAW_GAME_CUP, FE_DRAW_GROUPS_4, 8, 0, 5, 1);
    const struct {
        int32_t button, page;
    } pages[] = {{512, 3}, {512, 4}, {512, 2}, {256, 4}};
    for (const auto &p : pages) {
        frame(0, p.button);
        EXPECT_EQ(st().page, p.page);
    }
    EXPECT_EQ(st().grid[0], 180);
    frame(0, 1);   // a team waits: the page stays
    frame(0, 8192);
    frame(0, 512);
    EXPECT_EQ(st().page, 4);
}

}  // namespace
