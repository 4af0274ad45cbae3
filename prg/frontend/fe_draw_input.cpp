// The draw screen's input: the grid cursor and the slot cursor, picking,
// placing, releasing, the random buttons, the page and switch buttons, and
// the confirm of a complete draw.
#include "prg/frontend/fe_draw.h"

#include <initializer_list>

#include "prg/frontend/fe_draw_local.h"
#include "prg/frontend/fe_services.h"
#include "snd/snd.h"

namespace {

// Turns one frame of controller input into changes of the shared state g_feDraw and answers
// whether the draw goes on, is left or is confirmed. feDrawRun reads the current controller's
// action and move and hands them to the grid or the slot functions by the active cursor; apart
// from the confirm, a move is taken before a button. The state must be set up and its grid built
// first, since the grid cursor indexes straight into it. Nothing is drawn here: redraw bits are
// gathered for the panel's update, and the help bar is set from the new state.
enum : int32_t {
    BUTTON_1 = 1,
    BUTTON_2 = 2,
    BUTTON_4 = 4,
    BUTTON_8 = 8,
    PAGE_DOWN = 256,
    PAGE_UP = 512,
    SWITCH_A = 4096,
    SWITCH_B = 8192,
    PAGE_FIRST = 2,
    PAGE_LAST = 4,
    CUP_ALL_CATEGORY = 5,
    // Help-bar presets.
    HELP_PICKED = 2,
    HELP_SOME = 9,
    HELP_NONE = 10,
    HELP_ALL = 11,
    HELP_COMPLETE = 12,
    HELP_SLOT_EMPTY = 13,
    HELP_SLOT_TEAM = 1,
    // Redraw bits of the panel.
    REDRAW_SLOTS = 1,
    REDRAW_CURSOR = 2,
    // feDrawRun's answers.
    RUN_DRAWING = 0,
    RUN_BACK = 1,
    RUN_DONE = 2,
};

FeDrawState &st() { return g_feDraw; }
int32_t inputOf(const int32_t *table) { return table[g_feInput.controller % FE_CONTROLLERS]; }
void redraw(uint32_t bits) { g_feRedrawBits = feAddBits(g_feRedrawBits, bits); }

int32_t cellTeam(int32_t row, int32_t column) { return st().grid[row * FE_DRAW_GRID_COLUMNS + column]; }

// Grid cursor: a step along a row or a column, wrapping, past empty cells.
void gridMove(bool alongRow, int32_t dir)
{
    FeDrawCursor &c = st().cursor[FE_DRAW_CURSOR_GRID];
    int32_t row = c.row, column = c.column;
    const int32_t span = alongRow ? FE_DRAW_GRID_COLUMNS : FE_DRAW_GRID_ROWS;
    // The last of the span steps lands on the starting cell again, so with no other team in the
    // row or column the cursor stays and no sound plays. Adding span keeps the sum from going
    // negative: left from column 0 gives (0 - 1 + 13) % 13 = 12.
    for (int32_t n = 0; n < span; n++) {
        int32_t &v = alongRow ? column : row;
        v = (v + dir + span) % span;
        if (cellTeam(row, column) != FE_DRAW_GRID_EMPTY) {
            if (row != c.row || column != c.column)
                sndPlay(SD_SELECT_01);
            c = FeDrawCursor{row, column};
            return;
        }
    }
}

bool slotUsed(int32_t g, int32_t i)
{
    const FeDrawSlot *s = feDrawSlotAt(g, i);
    return s && s->team != FE_DRAW_SLOT_UNUSED;
}

// Slot cursor: the previous or next used slot in layout order, wrapping.
void slotStep(int32_t dir)
{
    FeDrawCursor &c = st().cursor[FE_DRAW_CURSOR_SLOTS];
    const int32_t size = feDrawGroupSize(), all = feDrawGroupCount() * size;
    // Slots are numbered through all groups, so a step runs over a group's end: in groups of 4,
    // slot 3 of group 0 is 3, and the next, 4, is slot 0 of group 1.
    int32_t at = c.row * size + c.column;
    for (int32_t n = 0; n < all; n++) {
        at = (at + dir + all) % all;
        if (slotUsed(at / size, at % size)) {
            if (at / size != c.row || at % size != c.column)
                sndPlay(SD_SELECT_01);
            c = FeDrawCursor{at / size, at % size};
            return;
        }
    }
}

// Slot cursor: the previous or next group or bracket holding used slots,
// on its used slot nearest the same place.
void groupStep(int32_t dir)
{
    FeDrawCursor &c = st().cursor[FE_DRAW_CURSOR_SLOTS];
    const int32_t groups = feDrawGroupCount(), size = feDrawGroupSize();
    int32_t g = c.row;
    for (int32_t n = 0; n < groups; n++) {
        g = (g + dir + groups) % groups;
        // Searches outward from the old place, the lower slot first at equal distance. From slot 7
        // into a group that uses only slots 0-5, d = 0 and 1 find nothing and d = 2 takes slot 5.
        for (int32_t d = 0; d < size; d++)
            for (int32_t i : {c.column - d, c.column + d})
                if (i >= 0 && i < size && slotUsed(g, i)) {
                    if (g != c.row)
                        sndPlay(SD_SELECT_01);
                    c = FeDrawCursor{g, i};
                    return;
                }
    }
}

// Empties the slot that holds the team, frees the team for picking and opens a complete draw
// again; a team in no slot changes nothing.
void releaseTeam(int32_t team)
{
    FeDrawState &s = st();
    // An empty grid cell gives 0xffff, the same value as an unused slot; without this check the
    // loop would turn unused slots into empty ones.
    if (team < 0 || team >= FE_DRAW_TEAMS)
        return;
    bool inSlot = false;
    for (int32_t g = 0; g < feDrawGroupCount(); g++)
        for (int32_t i = 0; i < feDrawGroupSize(); i++) {
            FeDrawSlot *slot = feDrawSlotAt(g, i);
            if (slot->team == team) {
                *slot = FeDrawSlot{FE_DRAW_SLOT_EMPTY, 0};
                inSlot = true;
            }
        }
    if (!inSlot)
        return;
    s.used[team] = 0;
    if (s.placed)
        s.placed--;
    s.done = FE_DRAW_DRAWING;
}

// The category that allows paging differs by game: 5 in a cup, 0 in a league. Without the club
// flag there is no paging.
bool pagedClubs()
{
    const FeDrawState &s = st();
    return s.clubFlag && (s.game == FE_DRAW_GAME_CUP ? s.category == CUP_ALL_CATEGORY : s.category == 0);
}

void pageStep(int32_t dir)
{
    FeDrawState &s = st();
    // A picked team holds the page until it is placed or dropped.
    if (s.pending == FE_DRAW_PENDING_TEAM || !pagedClubs())
        return;
    int32_t p = s.page + dir;
    // Pages 2 to 4 go round: up from 4 gives 5 and so 2, down from 2 gives 1 and so 4.
    s.page = uint8_t(p > PAGE_LAST ? PAGE_FIRST : p < PAGE_FIRST ? PAGE_LAST : p);
    feDrawBuildGrid();
    s.cursor[FE_DRAW_CURSOR_GRID] = FeDrawCursor{0, 0};
    sndPlay(SD_SELECT_02);
}

int32_t gridButtons(int32_t act)
{
    FeDrawState &s = st();
    switch (act) {
    case BUTTON_1: feDrawPickInGrid(); return RUN_DRAWING;
    case BUTTON_2:
        if (s.placed == 0)
            return RUN_BACK;
        // releaseTeam clears the used mark only of a team in a slot, so the mark of a picked team
        // is cleared here.
        if (s.pending == FE_DRAW_PENDING_TEAM) {
            s.used[s.picked] = 0;
            s.pending = FE_DRAW_PENDING_NONE;
        }
        releaseTeam(cellTeam(s.cursor[0].row, s.cursor[0].column));
        sndPlay(SD_CANCEL);
        return RUN_DRAWING;
    case BUTTON_4:
        if (s.done == FE_DRAW_DRAWING) {
            feDrawFillRandom();
            sndPlay(SD_DECIDE);
        }
        return RUN_DRAWING;
    case BUTTON_8:
        feDrawReset();
        sndPlay(SD_DECIDE);
        return RUN_DRAWING;
    case PAGE_UP: pageStep(1); return RUN_DRAWING;
    case PAGE_DOWN: pageStep(-1); return RUN_DRAWING;
    case SWITCH_A:
    case SWITCH_B:
        feDrawFindEmptySlot();
        s.activeCursor = FE_DRAW_CURSOR_SLOTS;
        sndPlay(SD_SELECT_02);
        return RUN_DRAWING;
    default: return RUN_DRAWING;
    }
}

void slotButtons(int32_t act)
{
    FeDrawState &s = st();
    switch (act) {
    case BUTTON_1: feDrawSlotAction(); return;
    case BUTTON_2:
        // On the slots, button 2 drops only what is pending, a picked team or a started move;
        // placed teams keep their slots.
        if (s.pending == FE_DRAW_PENDING_TEAM)
            s.used[s.picked] = 0;
        s.pending = FE_DRAW_PENDING_NONE;
        s.activeCursor = FE_DRAW_CURSOR_GRID;
        sndPlay(SD_CANCEL);
        return;
    case BUTTON_4:
        if (s.pending == FE_DRAW_PENDING_TEAM)
            feDrawPlaceRandom();
        else if (s.done == FE_DRAW_DRAWING)
            feDrawFillRandom();
        sndPlay(SD_DECIDE);
        return;
    case SWITCH_A:
    case SWITCH_B:
        // The pending state is left alone, so a picked team or a started move still waits while
        // the grid is active.
        s.activeCursor = FE_DRAW_CURSOR_GRID;
        sndPlay(SD_SELECT_02);
        return;
    default: return;
    }
}

}  // namespace

// The first state that fits wins, a complete draw before a picked team before the cursor's place.
// On the grid with 16 entrants, 0 placed gives preset 10 and 5 placed gives 9.
void feDrawHelpBar()
{
    const FeDrawState &s = st();
    int32_t preset;
    if (s.done != FE_DRAW_DRAWING)
        preset = HELP_COMPLETE;
    else if (s.pending == FE_DRAW_PENDING_TEAM)
        preset = HELP_PICKED;
    else if (s.activeCursor == FE_DRAW_CURSOR_SLOTS) {
        const FeDrawSlot *slot = feDrawSlotAt(s.cursor[1].row, s.cursor[1].column);
        preset = slot && slot->team == FE_DRAW_SLOT_EMPTY ? HELP_SLOT_EMPTY : HELP_SLOT_TEAM;
    } else
        preset = s.placed == 0 ? HELP_NONE : s.placed < s.entrants ? HELP_SOME : HELP_ALL;
    feSetHelpBarKind(preset);
}

int32_t feDrawRun()
{
    FeDrawState &s = st();
    int32_t act = inputOf(g_feInput.action), move = inputOf(g_feInput.listMove);
    // A complete draw is confirmed from the grid; on the slots button 1
    // still moves and swaps.
    if (s.done != FE_DRAW_DRAWING && act == BUTTON_1 && s.activeCursor == FE_DRAW_CURSOR_GRID) {
        sndPlay(SD_DECIDE);
        return RUN_DONE;
    }
    int32_t answer = RUN_DRAWING;
    bool grid = s.activeCursor == FE_DRAW_CURSOR_GRID;
    if (move == FE_MOVE_LEFT || move == FE_MOVE_RIGHT) {
        int32_t dir = move == FE_MOVE_RIGHT ? 1 : -1;
        if (grid)
            gridMove(true, dir);
        else
            slotStep(dir);
    } else if (move == FE_MOVE_UP || move == FE_MOVE_DOWN) {
        int32_t dir = move == FE_MOVE_DOWN ? 1 : -1;
        if (grid)
            gridMove(false, dir);
        else
            groupStep(dir);
    } else if (act != 0) {
        if (grid)
            answer = gridButtons(act);
        else if (act == BUTTON_8)
            sndPlay(SD_ERROR);   // the reset works from the grid only
        else
            slotButtons(act);
        // A button can change slots and used marks, so the slots are redrawn too; a move needs
        // only the cursor part.
        redraw(REDRAW_SLOTS);
    } else {
        return RUN_DRAWING;
    }
    redraw(REDRAW_CURSOR);
    feDrawHelpBar();
    return answer;
}
