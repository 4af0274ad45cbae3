// The draw's state: the grid of the team category, the random pool, the
// slots of the layout and the placing of teams into them by hand or at
// random.
#include "prg/frontend/fe_draw.h"

#include "prg/frontend/fe_unlock.h"
#include "core/random.h"
#include "snd/snd.h"

// Runs a draw on one global state: feDrawInitFrom clamps the settings, builds the team grid, sets
// the random pool and marks which slots the layout uses. By hand, a team is picked in the grid and
// stays pending until a slot action places it, with the active cursor moving between grid and
// slots. Random filling first spreads controller numbers over empty slots and then fills those
// slots with teams. The used table marks teams that are taken, including a pending one, so every
// route that drops a team has to clear its mark.
FeDrawState g_feDraw;

namespace {

enum : int32_t {
    NATIONS = 57,               // teams 0-56
    BONUS_FIRST = 57,
    BONUS_LAST = 63,
    CLUB_FIRST = 64,
    CLUB_COUNT = 138,           // teams 64-201
    CLUB_NEW_COLUMN = 160,      // always starts a grid column
    PAGE_NATIONS = 1,
    PAGE_FIRST_CLUB = 2,
    PAGE_LAST_CLUB = 4,
    PAGE_SECOND_CLUB = 3,
    LEAGUE_LATE_CATEGORY = 4,   // league categories 4-6 start on page 3
    CUP_ALL_CATEGORY = 5,
    MAX_ENTRANTS_BRACKETS = 32,
    MAX_ENTRANTS_GROUPS_4 = 32,
    MAX_ENTRANTS_GROUPS_10 = 20,
    BRACKET_SLOTS = 16,
    BRACKET_MATCHES = 8,
    SMALL_CUP = 9,              // fewer entrants: one bracket holds them all
};

// A run of consecutive team numbers. The count is a byte, which is enough for the longest run, the
// 138 clubs.
struct Range {
    uint16_t first;
    uint8_t count;
};

// Cup categories 0-4, and league categories 1-6 with club teams.
const Range kCupRanges[5] = {{0, 57}, {0, 32}, {32, 7}, {39, 12}, {51, 6}};
// Entry 0 is a filler, as category 0 is handled by the pages or the nations. The other six run
// back to back over teams 64 to 179; clubs 180 to 201 belong to none of them.
const Range kLeagueRanges[7] = {{0, 0}, {64, 20}, {84, 20}, {104, 18}, {122, 20}, {142, 18}, {160, 20}};
// Club pages 2-4.
const Range kClubPages[3] = {{64, 58}, {122, 58}, {180, 22}};

FeDrawState &st() { return g_feDraw; }

int32_t openBonusTeams()
{
    int32_t n = 0;
    for (int32_t t = BONUS_FIRST; t <= BONUS_LAST; t++)
        n += feIsBonusTeamOpen(t) ? 1 : 0;
    return n;
}

// Whether the grid shows the whole club list a page at a time.
bool pagedClubs()
{
    const FeDrawState &s = st();
    if (!s.clubFlag)
        return false;
    // The category that means "all clubs" differs by game: 5 in a cup, 0 in a league.
    return s.game == FE_DRAW_GAME_CUP ? s.category == CUP_ALL_CATEGORY : s.category == 0;
}

// The teams of the grid; `withBonus` adds the open bonus teams.
Range gridRange(bool *withBonus)
{
    const FeDrawState &s = st();
    *withBonus = false;
    if (pagedClubs()) {
        // Any page outside 2 to 4 is treated as page 2, which keeps the index into kClubPages
        // valid.
        int32_t p = s.page >= PAGE_FIRST_CLUB && s.page <= PAGE_LAST_CLUB ? int32_t(s.page) : int32_t(PAGE_FIRST_CLUB);
        return kClubPages[p - PAGE_FIRST_CLUB];
    }
    if (s.game == FE_DRAW_GAME_CUP && s.category < CUP_ALL_CATEGORY)
        return kCupRanges[s.category];
    if (s.game == FE_DRAW_GAME_LEAGUE && s.clubFlag && s.category >= 1 && s.category <= 6)
        return kLeagueRanges[s.category];
    *withBonus = true;
    // Every remaining combination gets the nations, and it is the only case that adds bonus teams.
    return Range{0, NATIONS};
}

void poolSet()
{
    FeDrawState &s = st();
    bool withBonus = false;
    Range r = gridRange(&withBonus);
    // The grid shows one page, but the random pool spans all the clubs, so a random draw does not
    // depend on the page being shown.
    if (pagedClubs())
        r = Range{CLUB_FIRST, CLUB_COUNT};
    s.poolBase = r.first;
    s.poolSize = uint8_t(r.count + (withBonus ? openBonusTeams() : 0));
}

// Count times size gives 32, 32 and 20 slots, matching the entrant limits that feDrawInitFrom
// applies.
int32_t groupCountOf(int32_t layout) { return layout == FE_DRAW_BRACKETS ? 2 : layout == FE_DRAW_GROUPS_4 ? 8 : 2; }
int32_t groupSizeOf(int32_t layout) { return layout == FE_DRAW_BRACKETS ? 16 : layout == FE_DRAW_GROUPS_4 ? 4 : 10; }

// Visits the slots group by group and hands each over by reference, so the callback may change it.
// There is no early exit, which is why callers looking for a first match keep a flag.
template <typename F>
void eachSlot(F fn)
{
    for (int32_t g = 0; g < feDrawGroupCount(); g++)
        for (int32_t i = 0; i < feDrawGroupSize(); i++)
            fn(g, i, *feDrawSlotAt(g, i));
}

// A slot has three states: unused (not part of the layout), empty (waiting for a team) or holding
// a team. The checks below build on this one.
bool used(const FeDrawSlot &s) { return s.team != FE_DRAW_SLOT_UNUSED; }
bool emptySlot(const FeDrawSlot &s) { return s.team == FE_DRAW_SLOT_EMPTY; }
bool holdsTeam(const FeDrawSlot &s) { return used(s) && !emptySlot(s); }

// Null when the cursor lies outside the current layout.
FeDrawSlot *slotCursor() { return feDrawSlotAt(st().cursor[FE_DRAW_CURSOR_SLOTS].row, st().cursor[FE_DRAW_CURSOR_SLOTS].column); }

void markUsed(int32_t team, uint8_t on)
{
    if (team >= 0 && team < FE_DRAW_TEAMS)
        st().used[team] = on;
}

// The next free controller number for a team placed now (0 when none is left).
uint32_t takeController()
{
    // feDrawNextController counts from 0 while slots store numbers from 1, because 0 in a slot
    // means no controller. If number 1 is free, n is 0 and the slot gets 1.
    int32_t n = feDrawNextController();
    st().nextController = uint8_t(n);
    return n == FE_DRAW_NO_CONTROLLER ? 0u : uint32_t(n + 1);
}

// The shared end of placing by hand and placing at random. The team's used mark is not touched, as
// feDrawPickInGrid set it when the team was picked.
void placed(FeDrawSlot &slot, uint16_t team)
{
    FeDrawState &s = st();
    slot.team = team;
    slot.controller = takeController();
    s.placed++;
    s.pending = FE_DRAW_PENDING_NONE;
}

// The slot cursor on the first slot holding a team.
void cursorToFirstPlaced()
{
    bool found = false;
    eachSlot([&](int32_t g, int32_t i, FeDrawSlot &slot) {
        if (!found && holdsTeam(slot)) {
            st().cursor[FE_DRAW_CURSOR_SLOTS] = FeDrawCursor{g, i};
            found = true;
        }
    });
}

bool anyEmptySlot()
{
    bool any = false;
    eachSlot([&](int32_t, int32_t, FeDrawSlot &slot) { any = any || emptySlot(slot); });
    return any;
}

bool poolHasFreeTeam()
{
    const FeDrawState &s = st();
    // The second bound keeps the index inside the used table whatever the pool size.
    for (int32_t t = s.poolBase; t < s.poolBase + s.poolSize && t < FE_DRAW_TEAMS; t++)
        if (!s.used[t])
            return true;
    return false;
}

// Groups of 10: group 1 slot 0, group 0 slot 0, group 1 slot 1, ...; group
// 1's slot 0 is left out for an odd count.
void layoutGroups10(int32_t c)
{
    FeDrawState &s = st();
    int32_t i = 0;
    for (int32_t k = 0; k < 10; k++)
        for (int32_t g = 1; g >= 0; g--) {
            // With 5 teams, group 1 starts at slot 1: the order is group 0 slot 0, group 1 slot 1,
            // group 0 slot 1, group 1 slot 2, group 0 slot 2. A skipped slot does not advance i,
            // so no team is lost.
            if (g == 1 && k == 0 && (c & 1))
                continue;
            // A preset league seats consecutive teams from the pool's base in this same order;
            // otherwise the slot just waits empty.
            if (i < c)
                s.groups10[g][k].team = s.preset ? uint16_t(s.poolBase + i) : uint16_t(FE_DRAW_SLOT_EMPTY);
            i++;
        }
}

// Groups of 4, column by column; an odd number of groups' worth uses slot
// 0 only in groups 0-3.
void layoutGroups4(int32_t c)
{
    FeDrawState &s = st();
    // 12 entrants make 12 / 4 = 3, which is odd: slot 0 is used in groups 0 to 3 and slot 1 in all
    // eight, 4 + 8 = 12. With 16, slots 0 and 1 are used everywhere.
    bool odd = (c / 4) & 1;
    int32_t i = 0;
    for (int32_t k = 0; k < 4; k++)
        for (int32_t g = 0; g < 8; g++) {
            if (odd && k == 0 && g >= 4)
                continue;
            if (i < c)
                s.groups4[g][k].team = FE_DRAW_SLOT_EMPTY;
            i++;
        }
}

// The smallest number of doublings that reaches c, but at least 1: 8 teams give 3 rounds and 9
// give 4.
int32_t roundsForTeams(int32_t c)
{
    if (c < 3)
        return 1;
    int32_t d = 0;
    for (int32_t n = 1; n < c; n *= 2)
        d++;
    return d;
}

// The team count of every first-round match of a single-leg bracket of c
// teams, as the cup's round record splits them: each match's count goes
// down to its two feeders (match k feeds from 2k + 1 and 2k + 2).
int32_t firstRoundCounts(int32_t c, int32_t out[BRACKET_SLOTS])
{
    // The matches form a binary tree stored in an array, with the final at 0 and the first round
    // starting at index `first`. For 5 teams that is 3 rounds, first = 3 and 4 matches.
    int32_t d = roundsForTeams(c), first = (1 << (d - 1)) - 1, matches = 1 << (d - 1);
    int32_t count[2 * BRACKET_SLOTS] = {};
    count[0] = c;
    for (int32_t k = 0; k < first; k++) {
        // Which feeder takes the larger half depends on c and k. For 5 teams the final splits 3
        // and 2, match 1 splits 1 and 2, and match 2 splits 1 and 1, so the first round counts are
        // 1, 2, 1, 1.
        int32_t sz = count[k], down = sz / 2, up = sz - down, a;
        if (c <= 20 || c > 32)
            a = (c > 8 && k <= 2) || (k & 1) ? down : up;
        else
            a = k == 1 || k == 2 ? up : down;
        count[2 * k + 1] = a;
        count[2 * k + 2] = sz - a;
    }
    for (int32_t m = 0; m < matches; m++)
        out[m] = count[first + m];
    return matches;
}

// Slot s of a bracket is side s mod 2 of its first-round match s / 2; a
// walkover's second side stays out.
void layoutBrackets(int32_t c)
{
    FeDrawState &s = st();
    int32_t counts[BRACKET_SLOTS] = {};
    int32_t matches = firstRoundCounts(c, counts);
    int32_t perBracket[2] = {matches, 0}, teams[2] = {c, 0};
    // From 9 entrants on, the tree is cut at the final into two brackets. The final's first feeder
    // gets the rounded-down half at these sizes, which is why bracket 0 holds c / 2 teams.
    if (c >= SMALL_CUP) {
        perBracket[0] = perBracket[1] = matches / 2;
        teams[0] = c / 2;
        teams[1] = c - c / 2;
    }
    int32_t i = 0;
    for (int32_t b = 0; b < 2; b++) {
        const int32_t *m = counts + (b == 0 ? 0 : perBracket[0]);
        int32_t walkovers = 0;
        for (int32_t k = 0; k < perBracket[b] && k < BRACKET_MATCHES; k++)
            walkovers += m[k] == 1 ? 1 : 0;
        // Each walkover needs two positions for one team, so teams plus walkovers spans every
        // match. Counts of 1, 2, 1, 1 give 5 + 3 = 8 positions, of which 0, 2, 3, 4 and 6 become
        // empty slots and 1, 5 and 7 stay unused.
        int32_t slots = teams[b] + walkovers;
        for (int32_t sl = 0; sl < slots && sl < BRACKET_SLOTS && i <= c; sl++)
            if ((sl & 1) == 0 || m[sl / 2] != 1) {
                s.brackets[b][sl].team = FE_DRAW_SLOT_EMPTY;
                i++;
            }
    }
}

}  // namespace

int32_t feDrawGroupCount() { return groupCountOf(st().layout); }
int32_t feDrawGroupSize() { return groupSizeOf(st().layout); }

// Picks the array that belongs to the current layout and returns null for any position outside it,
// so callers can pass cursors and random numbers unchecked as long as they test the result.
FeDrawSlot *feDrawSlotAt(int32_t group, int32_t index)
{
    FeDrawState &s = st();
    if (group < 0 || group >= feDrawGroupCount() || index < 0 || index >= feDrawGroupSize())
        return nullptr;
    switch (s.layout) {
    case FE_DRAW_BRACKETS: return &s.brackets[group][index];
    case FE_DRAW_GROUPS_4: return &s.groups4[group][index];
    default: return &s.groups10[group][index];
    }
}

void feDrawBuildGrid()
{
    FeDrawState &s = st();
    for (int32_t &c : s.grid)
        c = FE_DRAW_GRID_EMPTY;
    bool withBonus = false;
    Range r = gridRange(&withBonus);
    int32_t row = 0, column = 0;
    for (int32_t t = r.first; t < r.first + r.count && column < FE_DRAW_GRID_COLUMNS; t++) {
        // Starts a new column only when the current one is partly filled; when 160 already falls
        // on a column's top, no blank column appears.
        if (t == CLUB_NEW_COLUMN && row != 0) {
            row = 0;
            column++;
            if (column >= FE_DRAW_GRID_COLUMNS)
                break;
        }
        // The grid is stored row by row but filled downwards, hence the row and column step in the
        // opposite order to the index.
        s.grid[row * FE_DRAW_GRID_COLUMNS + column] = t;
        if (++row == FE_DRAW_GRID_ROWS) {
            row = 0;
            column++;
        }
    }
    if (!withBonus)
        return;
    for (int32_t t = BONUS_FIRST; t <= BONUS_LAST; t++) {
        if (!feIsBonusTeamOpen(t))
            continue;
        for (int32_t cell = 0; cell < FE_DRAW_GRID_CELLS; cell++) {
            // Turns a count that runs down the columns into the stored index, so each open bonus
            // team takes the first gap behind the nations.
            int32_t at = (cell % FE_DRAW_GRID_ROWS) * FE_DRAW_GRID_COLUMNS + cell / FE_DRAW_GRID_ROWS;
            if (s.grid[at] == FE_DRAW_GRID_EMPTY) {
                s.grid[at] = t;
                break;
            }
        }
    }
}

void feDrawInitLayout()
{
    FeDrawState &s = st();
    // All three arrays are cleared, not just the active one, because the layout functions write
    // only the slots they use and leave the others as they find them.
    for (auto &b : s.brackets)
        for (FeDrawSlot &slot : b)
            slot = FeDrawSlot{FE_DRAW_SLOT_UNUSED, 0};
    for (auto &g : s.groups4)
        for (FeDrawSlot &slot : g)
            slot = FeDrawSlot{FE_DRAW_SLOT_UNUSED, 0};
    for (auto &g : s.groups10)
        for (FeDrawSlot &slot : g)
            slot = FeDrawSlot{FE_DRAW_SLOT_UNUSED, 0};
    int32_t c = s.entrants;
    if (s.layout == FE_DRAW_GROUPS_10)
        layoutGroups10(c);
    else if (s.layout == FE_DRAW_GROUPS_4)
        layoutGroups4(c);
    else
        layoutBrackets(c);
}

void feDrawInitFrom(const FeDrawSettings &set, bool continued)
{
    FeDrawState &s = st();
    s = FeDrawState{};
    s.pending = FE_DRAW_PENDING_NONE;
    s.picked = FE_DRAW_GRID_EMPTY;
    s.game = uint8_t(set.game);
    s.category = uint8_t(set.category < 0 ? 0 : set.category);
    s.clubFlag = set.clubFlag ? 1 : 0;
    bool league = set.game == FE_DRAW_GAME_LEAGUE;
    // A league always uses the groups of 10, whatever layout was asked for; in a cup an unknown
    // layout becomes 0.
    s.layout = uint8_t(league ? FE_DRAW_GROUPS_10 : set.layout >= FE_DRAW_BRACKETS && set.layout <= FE_DRAW_GROUPS_10 ? set.layout : 0);
    const int32_t most[3] = {MAX_ENTRANTS_BRACKETS, MAX_ENTRANTS_GROUPS_4, MAX_ENTRANTS_GROUPS_10};
    // Limited to what the layout can seat: 24 entrants in a league become 20. The controllers are
    // then limited by this result, not by the number asked for.
    int32_t entrants = set.entrants < 0 ? 0 : set.entrants > most[s.layout] ? most[s.layout] : set.entrants;
    s.entrants = uint8_t(entrants);
    s.controllers = uint8_t(set.controllers < 0 ? 0 : set.controllers > entrants ? entrants : set.controllers);
    // League categories 1 to 6 have fixed teams, so their slots are filled in advance and nothing
    // is left to draw.
    s.preset = league && s.category >= 1 && s.category <= 6 ? 1 : 0;
    bool clubs = s.clubFlag && (league || s.category == CUP_ALL_CATEGORY);
    // League categories 4 to 6 open on page 3 because their clubs begin at 122, where that page
    // begins.
    s.page = uint8_t(!clubs ? PAGE_NATIONS : league && s.category >= LEAGUE_LATE_CATEGORY ? PAGE_SECOND_CLUB : PAGE_FIRST_CLUB);
    feDrawBuildGrid();
    // Must run before the layout, which seats preset teams from poolBase. Both need the game,
    // category, page and entrants set above.
    poolSet();
    feDrawInitLayout();
    s.nextController = uint8_t(feDrawNextController());
    // The layout has already seated the teams, so only the bookkeeping is missing: used marks, the
    // placed count and the finished state.
    if (s.preset) {
        eachSlot([&](int32_t, int32_t, FeDrawSlot &slot) {
            if (holdsTeam(slot))
                markUsed(slot.team, 1);
        });
        s.placed = s.entrants;
        s.done = FE_DRAW_COMPLETE;
    }
    // Comes last, on top of a fully initialised state.
    if (continued)
        feDrawLoadFromCareer();
}

void feDrawReset()
{
    FeDrawState &s = st();
    // Empties the slots but keeps the layout: unused ones are skipped, so the draw restarts with
    // the same shape.
    eachSlot([](int32_t, int32_t, FeDrawSlot &slot) {
        if (used(slot))
            slot = FeDrawSlot{FE_DRAW_SLOT_EMPTY, 0};
    });
    for (uint8_t &u : s.used)
        u = 0;
    s.placed = 0;
    s.pending = FE_DRAW_PENDING_NONE;
    s.done = FE_DRAW_DRAWING;
    // Computed after the slots are cleared, because the search looks at the numbers they hold.
    s.nextController = uint8_t(feDrawNextController());
}

// Returns 0 with the slot cursor on the first empty slot. When none is empty it returns 1 and
// moves the cursor to the first used slot, or leaves it alone if there is none.
int32_t feDrawFindEmptySlot()
{
    int32_t result = -1;
    FeDrawCursor first{-1, -1};
    eachSlot([&](int32_t g, int32_t i, FeDrawSlot &slot) {
        if (result < 0 && emptySlot(slot)) {
            st().cursor[FE_DRAW_CURSOR_SLOTS] = FeDrawCursor{g, i};
            result = 0;
        }
        if (first.row < 0 && used(slot))
            first = FeDrawCursor{g, i};
    });
    if (result == 0)
        return 0;
    if (first.row >= 0)
        st().cursor[FE_DRAW_CURSOR_SLOTS] = first;
    return 1;
}

int32_t feDrawNextController()
{
    // Finds the lowest number that no slot holds: with 3 controllers and slots holding 1 and 3,
    // number 2 is free and the result is 1. Searching the slots each time means that swaps need no
    // extra bookkeeping.
    const FeDrawState &s = st();
    for (uint32_t n = 1; n <= s.controllers; n++) {
        bool held = false;
        for (int32_t g = 0; g < feDrawGroupCount() && !held; g++)
            for (int32_t i = 0; i < feDrawGroupSize() && !held; i++)
                held = feDrawSlotAt(g, i)->controller == n;
        if (!held)
            return int32_t(n - 1);
    }
    return FE_DRAW_NO_CONTROLLER;
}

void feDrawPickInGrid()
{
    FeDrawState &s = st();
    const FeDrawCursor &c = s.cursor[FE_DRAW_CURSOR_GRID];
    int32_t team = s.grid[c.row * FE_DRAW_GRID_COLUMNS + c.column];
    // The range tests stand before the used lookup to keep its index valid. A team that is already
    // pending is marked used as well, so picking it a second time gives the error sound.
    if (team == FE_DRAW_GRID_EMPTY || team < 0 || team >= FE_DRAW_TEAMS || s.used[team]) {
        sndPlay(SD_ERROR);
        return;
    }
    // A team still waiting for a slot (the grid was switched back to)
    // goes back to the grid instead of staying taken by no slot.
    if (s.pending == FE_DRAW_PENDING_TEAM)
        markUsed(s.picked, 0);
    markUsed(team, 1);
    s.picked = uint16_t(team);
    s.pending = FE_DRAW_PENDING_TEAM;
    feDrawFindEmptySlot();
    s.activeCursor = FE_DRAW_CURSOR_SLOTS;
    sndPlay(SD_DECIDE);
}

void feDrawSlotAction()
{
    FeDrawState &s = st();
    FeDrawSlot *slot = slotCursor();
    // A slot outside the layout does nothing, not even a sound.
    if (!slot || !used(*slot))
        return;
    // With nothing pending, this press only remembers the slot as the start of a move; the next
    // press on a used slot completes it.
    if (s.pending == FE_DRAW_PENDING_NONE) {
        s.pending = FE_DRAW_PENDING_MOVE;
        s.moveFrom = s.cursor[FE_DRAW_CURSOR_SLOTS];
        if (emptySlot(*slot))
            s.cursor[FE_DRAW_CURSOR_GRID] = FeDrawCursor{0, 0};
    } else if (s.pending == FE_DRAW_PENDING_TEAM && emptySlot(*slot)) {
        placed(*slot, s.picked);
        s.activeCursor = FE_DRAW_CURSOR_GRID;
        if (s.placed >= s.entrants) {
            s.done = FE_DRAW_COMPLETE_RANDOM;
            cursorToFirstPlaced();
        }
    } else if (s.pending == FE_DRAW_PENDING_TEAM) {
        // A pending team replaces the one in the slot, which becomes free again. The slot keeps
        // its controller, and the placed count stays the same.
        markUsed(slot->team, 0);
        slot->team = s.picked;
        s.pending = FE_DRAW_PENDING_NONE;
        s.activeCursor = FE_DRAW_CURSOR_GRID;
    } else {
        // Swaps whole slots, so a controller number travels with its team. An empty partner is
        // allowed, and choosing the same slot twice simply ends the move.
        FeDrawSlot *from = feDrawSlotAt(s.moveFrom.row, s.moveFrom.column);
        if (from) {
            FeDrawSlot t = *from;
            *from = *slot;
            *slot = t;
        }
        s.pending = FE_DRAW_PENDING_NONE;
    }
    sndPlay(SD_DECIDE);
}

void feDrawPlaceRandom()
{
    FeDrawState &s = st();
    // The check for an empty slot is also what lets the loop below end, since it draws again until
    // it hits one.
    if (s.pending != FE_DRAW_PENDING_TEAM || s.done != FE_DRAW_DRAWING || !anyEmptySlot())
        return;
    FeDrawSlot *slot = nullptr;
    do {
        int32_t g = sysRandomBelow(feDrawGroupCount());
        int32_t i = sysRandomBelow(feDrawGroupSize());
        slot = feDrawSlotAt(g, i);
    } while (!slot || !emptySlot(*slot));
    placed(*slot, s.picked);
    s.activeCursor = FE_DRAW_CURSOR_GRID;
    if (s.placed >= s.entrants)
        s.done = FE_DRAW_COMPLETE_RANDOM;
}

void feDrawFillRandom()
{
    FeDrawState &s = st();
    if (s.pending == FE_DRAW_PENDING_TEAM) {
        // A team picked but not placed goes back to the pool.
        markUsed(s.picked, 0);
        s.pending = FE_DRAW_PENDING_NONE;
    }
    const int32_t groups = feDrawGroupCount(), slots = groups * feDrawGroupSize();
    // Each pass either numbers one slot or fills one, so the loop moves forward until the slots
    // are full or the pool runs out.
    while (anyEmptySlot()) {
        int32_t n = feDrawNextController();
        bool numberless = false;
        // Without an empty slot that lacks a number, the random search below would never end, even
        // with controllers left over.
        eachSlot([&](int32_t, int32_t, FeDrawSlot &slot) { numberless = numberless || (emptySlot(slot) && !slot.controller); });
        if (n != FE_DRAW_NO_CONTROLLER && numberless) {
            FeDrawSlot *slot = nullptr;
            do {
                int32_t r = sysRandomBelow(slots);
                // Every r maps to one slot: with 8 groups of 4, r = 13 is group 5, slot 1.
                slot = feDrawSlotAt(r % groups, r / groups);
            } while (!slot || !emptySlot(*slot) || slot->controller);
            slot->controller = uint32_t(n + 1);
            // Goes round again, so teams are drawn only once the controller numbers are dealt out
            // or no slot can take one.
            continue;
        }
        // Stops with slots still empty if all the teams are taken; the search below would
        // otherwise never finish.
        if (!poolHasFreeTeam())
            break;
        int32_t t;
        do
            t = s.poolBase + sysRandomBelow(s.poolSize);
        while (t >= FE_DRAW_TEAMS || s.used[t]);
        bool put = false;
        // Teams go into the first empty slot in order; the randomness lies in the choice of team.
        // A controller number dealt earlier stays in its slot.
        eachSlot([&](int32_t, int32_t, FeDrawSlot &slot) {
            if (!put && emptySlot(slot)) {
                slot.team = uint16_t(t);
                put = true;
            }
        });
        markUsed(t, 1);
        s.placed++;
    }
    // Leaves the slot cursor on the slot of controller 1, if there is one.
    eachSlot([&](int32_t g, int32_t i, FeDrawSlot &slot) {
        if (slot.controller == 1)
            s.cursor[FE_DRAW_CURSOR_SLOTS] = FeDrawCursor{g, i};
    });
    s.nextController = uint8_t(feDrawNextController());
    // Not finished when the pool ran out early, as empty slots then remain.
    if (!anyEmptySlot())
        s.done = FE_DRAW_COMPLETE;
    s.cursor[FE_DRAW_CURSOR_GRID] = FeDrawCursor{0, 0};
}

int32_t feDrawCursorTeam()
{
    const FeDrawState &s = st();
    if (s.activeCursor == FE_DRAW_CURSOR_GRID) {
        const FeDrawCursor &c = s.cursor[FE_DRAW_CURSOR_GRID];
        return s.grid[c.row * FE_DRAW_GRID_COLUMNS + c.column];
    }
    const FeDrawSlot *slot = feDrawSlotAt(s.cursor[1].row, s.cursor[1].column);
    // An empty or unused slot gives the same marker as an empty grid cell, so a caller has one
    // value to test for either cursor.
    return slot && holdsTeam(*slot) ? int32_t(slot->team) : int32_t(FE_DRAW_GRID_EMPTY);
}
