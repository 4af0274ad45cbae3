// The team-select grid's contents: the categories' teams in each half's 65
// cells, the cursor's moves over filled cells, the random cell and the
// category change.
#include "prg/frontend/fe_grid.h"

#include "core/random.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_unlock.h"
#include "input/pad.h"
#include "snd/snd.h"

// Holds the team shown in each cell of the two halves. The fill, cursor and lookup functions below
// all work on this array, and a cell without a team holds FE_GRID_EMPTY.
FeGridCell g_feGrid[2][FE_GRID_CELLS];
FeGridSide g_feGridSide[2];
FeTeamSelectNet g_feTeamSelectNet;

namespace {

enum : int32_t {
    REDRAW_HALF = 0,              // + side
    REDRAW_CURSOR = 2,            // + side
    REDRAW_BOTH_HALVES = 6,
    BONUS_FIRST = 57,
    NATIONS_LAST = 63,
    CLUBS_A_LAST = 121,
    CLUBS_B_SPLIT = 160,          // start at cell 40
    CLUBS_B_LAST = 179,
    CLUBS_B_SPLIT_CELL = 40,
    OTHERS_LAST = 201,
    TEAM_STORED = 209,
    ROW_WRAP = 60,                // up from the top row: the bottom of the column
};

// The hook may be unset, which counts as no network play.
bool networkActive() { return g_padNetHooks.isActive && g_padNetHooks.isActive(); }

// Bits 0 and 1 stand for the halves, 2 and 3 for their cursors, and 6 for both halves together.
void redraw(int32_t bit) { g_feRedrawBits = feAddBits(g_feRedrawBits, 1u << bit); }

// Only the side is masked; the cell must already be within the grid.
bool empty(int32_t side, int32_t cell) { return g_feGrid[side & 1][cell].team == FE_GRID_EMPTY; }

// One step from a cell, wrapping within its column or row.
int32_t step(int32_t code, int32_t cell)
{
    // Up from cell 2 wraps to 62, and down from 62 returns to 2. The result may be an empty cell;
    // feGridMoveCursor does the skipping.
    switch (code) {
    case FE_MOVE_UP: return cell - FE_GRID_COLUMNS < 0 ? cell + ROW_WRAP : cell - FE_GRID_COLUMNS;
    case FE_MOVE_DOWN: return cell + FE_GRID_COLUMNS >= FE_GRID_CELLS ? cell - ROW_WRAP : cell + FE_GRID_COLUMNS;
    case FE_MOVE_LEFT: return cell % FE_GRID_COLUMNS == 0 ? cell + FE_GRID_COLUMNS - 1 : cell - 1;
    case FE_MOVE_RIGHT: return cell % FE_GRID_COLUMNS == FE_GRID_COLUMNS - 1 ? cell - (FE_GRID_COLUMNS - 1) : cell + 1;
    default: return cell;
    }
}

// There is no bound check, so a category must fit in the 65 cells. The fullest is the first, with
// at most 64 teams.
void put(int32_t side, int32_t *cell, int32_t team) { g_feGrid[side][(*cell)++].team = int16_t(team); }

}  // namespace

// Goes by upper bounds alone, so TEAM_STORED (209) falls in category 4 with the others.
int32_t feGridCategoryOf(int32_t team)
{
    if (team <= NATIONS_LAST)
        return 1;
    if (team <= CLUBS_A_LAST)
        return 2;
    return team <= CLUBS_B_LAST ? 3 : 4;
}

void feGridClear(int32_t side)
{
    for (FeGridCell &c : g_feGrid[side & 1])
        c = FeGridCell{FE_GRID_EMPTY, 0};
}

void feGridFill(int32_t side, int32_t category)
{
    // A bad category leaves the half as it was, without clearing it.
    if (category < 1 || category > FE_GRID_CATEGORIES)
        return;
    side &= 1;
    feGridClear(side);
    int32_t cell = 0;
    switch (category) {
    case 1:
        // A closed bonus team leaves no gap: if 57 is closed and 58 open, 58 takes cell 57. A
        // team's cell therefore can't be worked out from its number; use feGridCellOf.
        for (int32_t t = 0; t <= NATIONS_LAST; t++)
            if (t < BONUS_FIRST || feIsBonusTeamOpen(t))
                put(side, &cell, t);
        break;
    case 2:
        for (int32_t t = NATIONS_LAST + 1; t <= CLUBS_A_LAST; t++)
            put(side, &cell, t);
        break;
    case 3:
        for (int32_t t = CLUBS_A_LAST + 1; t <= CLUBS_B_LAST; t++) {
            // Teams 122 to 159 fill cells 0 to 37. Cells 38 and 39 stay empty, and 160 to 179 take
            // 40 to 59.
            if (t == CLUBS_B_SPLIT)
                cell = CLUBS_B_SPLIT_CELL;
            put(side, &cell, t);
        }
        break;
    default:
        for (int32_t t = CLUBS_B_LAST + 1; t <= OTHERS_LAST; t++)
            put(side, &cell, t);
        if (!networkActive())
            put(side, &cell, TEAM_STORED);
        break;
    }
    redraw(REDRAW_HALF + side);
}

int32_t feGridRandomCell(int32_t side)
{
    side &= 1;
    // A half always holds more than one team; the bound only keeps a
    // broken half from holding the pick for ever.
    for (int32_t tries = 0; tries < FE_GRID_CELLS * 1000; tries++) {
        // Draws over the whole half and rejects empty cells, the stored team and the cell under
        // the cursor, so the remaining cells are equally likely.
        int32_t cell = sysRandomBelow(FE_GRID_CELLS);
        if (!empty(side, cell) && g_feGrid[side][cell].team != TEAM_STORED && cell != g_feGridSide[side].cursor)
            return cell;
    }
    return g_feGridSide[side].cursor;
}

int32_t feGridMoveCursor(int32_t code, int32_t cursor, int32_t side)
{
    if (code != FE_MOVE_UP && code != FE_MOVE_DOWN && code != FE_MOVE_LEFT && code != FE_MOVE_RIGHT)
        return cursor;
    int32_t cell = cursor;
    // Skips empty cells along one row or column. In category 2 the teams end at cell 57, so up
    // from 2 passes the empty 62 and stops at 57. The count ends the search if the line holds no
    // team.
    for (int32_t n = 0; n < FE_GRID_CELLS; n++) {
        cell = step(code, cell);
        if (!empty(side, cell))
            break;
    }
    if (empty(side, cell))
        return cursor;
    // Sound and redraw only for a real move. The new cell is returned but not stored, so the
    // caller must write it to the side's cursor.
    if (cell != cursor) {
        sndPlay(SD_SELECT_01);
        redraw(REDRAW_CURSOR + (side & 1));
    }
    return cell;
}

void feGridChangeCategory(int32_t side, int32_t action)
{
    side &= 1;
    FeGridSide &s = g_feGridSide[side];
    if (action == FE_ACT_CATEGORY_DOWN) {
        s.category = int16_t(s.category <= 1 ? FE_GRID_CATEGORIES : s.category - 1);
        sndPlay(SD_SELECT_02);
    } else if (action == FE_ACT_CATEGORY_UP) {
        s.category = int16_t(s.category >= FE_GRID_CATEGORIES ? 1 : s.category + 1);
        sndPlay(SD_SELECT_02);
    }
    // Runs for other actions too, which simply refill the half with its present category.
    feGridFill(side, s.category);
    // The new category may be shorter than the old one. A cursor on cell 63 walks back to 57 in
    // category 2, the last filled cell; the walk stops at 0 at the latest.
    if (empty(side, s.cursor)) {
        int32_t c = s.cursor;
        while (c > 0 && empty(side, c))
            c--;
        s.cursor = c;
    }
    redraw(REDRAW_BOTH_HALVES);
    redraw(REDRAW_CURSOR + side);
}

// Gives the lowest matching cell, or -1 if the half does not show the team.
int32_t feGridCellOf(int32_t side, int32_t team)
{
    for (int32_t c = 0; c < FE_GRID_CELLS; c++)
        if (g_feGrid[side & 1][c].team == team)
            return c;
    return -1;
}

int32_t feGridCursorTeam(int32_t side)
{
    const FeGridSide &s = g_feGridSide[side & 1];
    return s.cursor >= 0 && s.cursor < FE_GRID_CELLS ? int32_t(g_feGrid[side & 1][s.cursor].team) : int32_t(FE_GRID_EMPTY);
}

int32_t feGridRegionBox(int32_t team)
{
    struct Range {
        int16_t first, last, box;
    };
    static const Range kRanges[] = {
        {64, 83, 198},   {84, 103, 199},  {104, 121, 200}, {122, 141, 202}, {142, 159, 203}, {160, 179, 208},
        {180, 181, 194}, {182, 183, 195}, {184, 184, 196}, {185, 185, 197}, {186, 188, 201}, {189, 191, 204},
        {192, 193, 205}, {194, 195, 206}, {196, 196, 207}, {197, 198, 209}, {199, 199, 210}, {200, 200, 211},
        {201, 201, 212}, {209, 209, 211},
    };
    // Teams 0 to 63 have a box each, 130 to 193; the table's boxes start at 194.
    if (team >= 0 && team <= NATIONS_LAST)
        return team + 130;
    // The ranges don't overlap, so their order doesn't matter. Teams 200 and 209 share box 211,
    // and a team in no range, such as 205, gives 0.
    for (const Range &r : kRanges)
        if (team >= r.first && team <= r.last)
            return r.box;
    return 0;
}
