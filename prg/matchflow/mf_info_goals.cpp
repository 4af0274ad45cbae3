// Information page 5: every goal by side and quarter hour, and for the goal
// under the cursor a pitch diagram of its build-up (see mf_info.h).  The
// page reads the goal records of the report directly: it is never offered
// in a network game.
#include "prg/matchflow/mf_info_goals.h"

#include "prg/match/core/records.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_report.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

constexpr MsgId HEADING = 0xa0000;
constexpr uint32_t CUE_MOVE = 0x8c008002;

// The order is fixed by the enumerators in the header: three sprites, then the slots counted from
// 0. The fourth row here is thus slot 0, the first row minute, and the first textured quad is slot
// 9, the flag.
const MenuElementDesc kBase[ELEMENTS] = {
    {MFL_ANIM_INFO_GOALS, MFL_EL_BOX, 0},
    {MFL_ANIM_INFO_GOALS_CURSOR, MFL_EL_SPRITE, MFL_EL_NONE},
    {MFL_ANIM_INFO_CORNER, MFL_EL_SPRITE, MFL_EL_NONE},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, 0},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, 1},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, 2},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, 3},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, 4},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, TEXT_DISTANCE},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, 6},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, 7},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT, 8},
    {MFL_ANIM_INFO_GOALS, MFL_EL_QUAD_TEXTURED, 1},
    {MFL_ANIM_INFO_GOALS, MFL_EL_QUAD_TEXTURED, 2},
    {MFL_ANIM_INFO_GOALS, MFL_EL_QUAD_TEXTURED, 3},
    {MFL_ANIM_INFO_GOALS, MFL_EL_QUAD_TEXTURED, 4},
    {MFL_ANIM_INFO_GOALS, MFL_EL_QUAD_TEXTURED, 5},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT_LOOSE, 9},
    {MFL_ANIM_INFO_GOALS, MFL_EL_TEXT_LOOSE, 10},
};

// A marker: its sprite, the shirt number (slot 0) and the touch's kind
// text (slot 1).

// ------------------------------------------------------------ rows

Row &rowOf(GoalsPage *p, int32_t side, int32_t quarter) { return p->rows[side][quarter % ROWS]; }

void rowBox(GoalsPage *p, int32_t side, int32_t visible, float box[4])
{
    // The box ids run by side, then visible row: side 1, row 2 is 10 + 4 + 2 = 16. The box is
    // zeroed first, so a rectangle that is not filled in does not leave garbage in the positions.
    box[0] = box[1] = box[2] = box[3] = 0;
    uiSpriteGetBoxRect(mflGoalsBase(p), box, uint16_t(BOX_ROW_FIRST + ROWS * side + visible));
}

// The row of a side's quarter hour from its first entry: each shown goal
// a shirt number, marked when the scorer's side scored it.
void rowBuild(GoalsPage *p, int32_t side, int32_t quarter, int32_t first)
{
    // The row's cell is reused as the page scrolls, so the old markers go before the new ones are
    // made. First and count are stored even for a quarter that is not on screen, where the
    // function then stops without drawing.
    Row &r = rowOf(p, side, quarter);
    for (GoalsMarker &m : r.entry)
        mflGoalsMarkerDestroy(m);
    r.first = int16_t(first);
    r.count = quarter < QUARTERS ? p->counts[side][quarter] : 0;
    int32_t visible = quarter - p->first;
    if (visible < 0 || visible >= ROWS)
        return;
    float box[4];
    rowBox(p, side, visible, box);
    float step = box[2] / float(ENTRIES);
    for (int32_t e = 0; e < ENTRIES && first + e < r.count; e++) {
        const ReportGoal *g = mflReportGoal(p->goals[side][quarter][first + e]);
        if (!g)
            continue;
        // An own goal gets kind 0, the bare number, and other goals kind 2. The goal stays in the
        // row of the side it counts for, while the number is looked up in the scorer's own team.
        int32_t kind = g->ownGoal ? 0 : 2;
        if (mflGoalsMarkerAt(r.entry[e], kind, box[0] + step * float(e), box[1]))
            mflGoalsNumber(&r.entry[e].slots[0], mflGoalsScorerTeam(g), g->slot, kind);
    }
}

// ------------------------------------------------------------ the cursor

void layoutRows(GoalsPage *p)
{
    for (int32_t i = 0; i < ROWS; i++) {
        MenuTextSlot *s = &p->slots[SLOT_ROW_MINUTE + i];
        bool on = i + p->first < p->slices;
        if (on)
            mflInfoMinuteText(s, uint8_t(MINUTES_PER_QUARTER * (i + p->first)));
        mflMenuTextShow(s, on ? 1 : 0);
    }
    // Without more slices than rows there is nothing to scroll and the divisor would be 0 or less.
    // With 8 slices and 4 rows, first = 1 puts the bar at 0.25.
    if (p->slices > ROWS)
        mflPauseScrollBarPosition(2, float(p->first) / float(p->slices - ROWS));
    for (int32_t side = 0; side < 2; side++) {
        Row &r = rowOf(p, side, p->first + p->row);
        // Only the cursor's row can be scrolled sideways, and only when it has more goals than
        // entries, which also keeps the divisor above 0. Side 0's bar runs the opposite way, hence
        // 1 - pos.
        if (side == p->column && r.count > ENTRIES) {
            float pos = float(r.first) / float(r.count - ENTRIES);
            mflPauseScrollBarPosition(side, side == 0 ? 1.0f - pos : pos);
        }
    }
    float box[4];
    rowBox(p, p->column, p->row, box);
    mflMenuSpriteMoveTo(mflMenuSprite(&p->base.sprites, SPRITE_CURSOR), box[0] + box[2] / float(ENTRIES) * float(p->entry),
                        box[1]);
}

// Moves the cursor by one entry, a being 1 or -1. At either end of the shown entries the row
// scrolls by one goal and the cursor stays where it is. Stepping back from the row's very first
// goal crosses to the other side, even if that side has no goal in this quarter. False means there
// is no further goal.
bool entryStep(GoalsPage *p, int32_t a)
{
    int32_t quarter = p->first + p->row;
    Row &r = rowOf(p, p->column, quarter);
    int32_t e = p->entry + a;
    if (e == -1) {
        if (r.first > 0)
            rowBuild(p, p->column, quarter, r.first - 1);
        else {
            p->column = 1 - p->column;
            p->entry = 0;
        }
        return true;
    }
    if (e + r.first >= r.count)
        return false;
    if (e == ENTRIES)
        rowBuild(p, p->column, quarter, r.first + 1);
    else
        p->entry = e;
    return true;
}

bool rowStep(GoalsPage *p, int32_t b)
{
    // The row being left goes back to its first goal. This happens before the step is checked, so
    // it also holds when the cursor turns out to be at the top or bottom and cannot move.
    rowBuild(p, p->column, p->first + p->row, 0);
    int32_t e = p->row + b;
    if (e == -1) {
        if (p->first <= 0)
            return false;
        p->first--;
    } else if (e == ROWS) {
        if (p->first + ROWS >= p->slices)
            return false;
        p->first++;
    } else if (e + p->first < p->slices) {
        p->row = e;
        return true;
    } else {
        return false;
    }
    // The rows shown moved: every visible row goes to its new place.
    for (int32_t side = 0; side < 2; side++)
        for (int32_t i = 0; i < ROWS; i++) {
            int32_t q = p->first + i;
            // Rows lie in a ring by quarter modulo 4. When first goes from 0 to 1, quarter 4 takes
            // the cell quarter 0 had, so the newly shown row must start at 0 and not at the old
            // row's scroll position. The other three keep theirs and are rebuilt for their new
            // place.
            bool fresh = q == (b < 0 ? p->first : p->first + ROWS - 1);
            rowBuild(p, side, q, fresh ? 0 : rowOf(p, side, q).first);
        }
    return true;
}

int32_t moveHandled(int32_t a, int32_t b)
{
    uint32_t cue = mflInfoGoalsMove(a, b);
    if (cue)
        sndPlay(cue);
    return UI_BIND_CONSUME;
}

void initialCursor(GoalsPage *p)
{
    // The cursor starts on the earliest quarter with a goal, side 0 winning when both sides scored
    // in it. With no goal in the slices it starts on the first row.
    int32_t j = 0, column = 0;
    for (; j < p->slices; j++) {
        if (p->counts[0][j]) {
            column = 0;
            break;
        }
        if (p->counts[1][j]) {
            column = 1;
            break;
        }
    }
    if (j >= p->slices)
        j = 0;
    p->column = column;
    p->entry = 0;
    p->row = j;
    p->first = 0;
    // A quarter below the fourth row is scrolled in as the bottom row: quarter 6 gives first = 3
    // and row = 3.
    if (p->row >= ROWS) {
        p->first = p->row - (ROWS - 1);
        p->row = ROWS - 1;
    }
}

void sortGoals(GoalsPage *p)
{
    for (int32_t i = 0; i < mflReportGoalCount(); i++) {
        const ReportGoal *g = mflReportGoal(i);
        int32_t side = g->side & 1, q = mflInfoGoalQuarter(g->minute);
        int16_t &c = p->counts[side][q];
        // Goals are appended in report order, which is the order the row's entries show. Once a
        // side's quarter holds GOALS_MAX goals, further ones are left out of it.
        if (c < GOALS_MAX)
            p->goals[side][q][c++] = int16_t(i);
    }
}

// The reveal runs for as long as the page is open.
int32_t revealTask(void *)
{
    mflInfoGoalsRevealStep();
    return 0;
}

}  // namespace

int32_t mflInfoGoalQuarter(uint8_t minute)
{
    // Added-time minutes are moved back by 14 before the division: a plain 50 falls in quarter 3,
    // while 50 with the top bit set becomes 36 and falls in quarter 2. Late minutes stay in the
    // last quarter, so 125 gives 7 and not 8.
    int32_t m = minute & 0x7f;
    if (minute & ADDED_TIME)
        m -= ADDED_TIME_BACK;
    int32_t q = m / MINUTES_PER_QUARTER;
    return q < 0 ? 0 : q > QUARTERS - 1 ? QUARTERS - 1 : q;
}

int32_t mflInfoGoalsAvailable() { return !mtNet.isActive() && mflReportGoalCount() > 0 ? 1 : 0; }

// The one path by which the cursor changes: it steps, clamps, lays out the rows and draws the goal
// under the cursor. Called with 0, 0 it just draws, which is how the page shows its first goal.
// The diagram is redrawn even when the step failed, so its reveal starts over. The result is the
// sound to play, 0 for no move.
uint32_t mflInfoGoalsMove(int32_t a, int32_t b)
{
    GoalsPage *p = mflGoalsPage();
    if (!p)
        return 0;
    for (GoalsMarker &m : p->marker)
        mflGoalsMarkerDestroy(m);
    bool moved = false;
    if (a != 0)
        moved = entryStep(p, a);
    if (b != 0)
        moved = rowStep(p, b) || moved;
    // Looked up after the steps, since they may have changed the column, the row or the first
    // quarter.
    Row &r = rowOf(p, p->column, p->first + p->row);
    // The new row may have fewer goals than the old one. An empty row makes this -1, so the test
    // for negative values has to come second.
    if (p->entry > r.count - 1)
        p->entry = r.count - 1;
    if (p->entry < 0)
        p->entry = 0;
    layoutRows(p);
    int32_t quarter = p->first + p->row;
    if (r.count > 0 && p->entry + r.first < r.count) {
        int32_t goal = p->goals[p->column][quarter][p->entry + r.first];
        const ReportGoal *g = mflReportGoal(goal);
        p->shown = goal;
        mflGoalsDiagram(p, goal, g && !g->ownGoal ? 1 : 0);
    } else {
        p->shown = -1;
        mflGoalsDiagram(p, -1, 0);
    }
    return moved ? CUE_MOVE : 0;
}

void mflInfoGoalsOpen()
{
    auto *p = static_cast<GoalsPage *>(mflInfoRecordAlloc(sizeof(GoalsPage)));
    if (!p)
        return;
    p->base.sprites = MenuSpriteList{0, SPRITES, p->store};
    p->base.slots = p->slots;
    p->base.slotCount = mflMenuBuildElements(&p->base.sprites, p->slots, nullptr, mflPause.menuLayout, kBase, ELEMENTS);
    mflInfoTopPanel(TOP_PANEL_FRAME);
    mflPauseHeading(HEADING_FRAME, HEADING);
    // The order matters from here on: the first cursor needs the sorted counts and the slice
    // count, and the rows need the first quarter that the cursor sets.
    sortGoals(p);
    p->slices = mflInfoSliceCount();
    initialCursor(p);
    float values[MFL_SCROLL_BARS] = {1.0f, 1.0f, float(ROWS) / float(p->slices), 0};
    mflPauseScrollBars(SCROLL_FRAME, values);
    float v[16];
    // Measured before any goal is drawn, because drawing sets the name quad's width anew from this
    // value.
    if (UiQuad *name = p->slots[SLOT_SCORER_NAME].quad) {
        uiQuadGetVertices(name, v);
        p->nameWidth = v[4] - v[0];
    }
    // The badge routine moves its quad: the places are kept from the layout.
    for (int32_t k = 0; k < 2; k++)
        if (UiQuad *b = p->slots[k ? SLOT_ASSIST_BADGE : SLOT_SCORER_BADGE].quad) {
            uiQuadGetVertices(b, v);
            p->badgeAt[k][0] = v[0];
            p->badgeAt[k][1] = v[1];
        }
    float box[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(mflGoalsBase(p), box, BOX_DIAGRAM);
    // Pitch positions are measured from the centre spot, so the origin is the middle of the box: x
    // = 13465 lands half a box width to the right, on its edge.
    p->origin[0] = box[0] + box[2] * 0.5f;
    p->origin[1] = box[1] + box[3] * 0.5f;
    p->scale[0] = box[2] / GOALS_PITCH_W;
    p->scale[1] = box[3] / GOALS_PITCH_H;
    // The lines and rows must exist before the first move, which hides the lines and reads the row
    // under the cursor.
    mflGoalsLinesBuild(p);
    for (int32_t side = 0; side < 2; side++)
        for (int32_t i = 0; i < ROWS; i++)
            rowBuild(p, side, p->first + i, 0);
    mflInfoGoalsMove(0, 0);
    mflInfoScrollBind(p->handles, mflInfoGoalsUp, mflInfoGoalsDown);
    mflInfoPairBind(p->steps2, 3, mflInfoGoalsRight, 2, mflInfoGoalsLeft);
    mflInfoHelpBack();
    p->task = mflMenuStepTaskCreate(revealTask, nullptr, nullptr);
}

int32_t mflInfoGoalsUp(int32_t, int32_t, int32_t, int32_t) { return moveHandled(0, -1); }
int32_t mflInfoGoalsDown(int32_t, int32_t, int32_t, int32_t) { return moveHandled(0, 1); }

int32_t mflInfoGoalsRight(int32_t, int32_t, int32_t, int32_t)
{
    // In column 1 the two buttons are swapped. Right therefore lowers the entry there and, from
    // the first goal, crosses to column 0; left does the reverse from column 0.
    GoalsPage *p = mflGoalsPage();
    return moveHandled(p && p->column == 1 ? -1 : 1, 0);
}

int32_t mflInfoGoalsLeft(int32_t, int32_t, int32_t, int32_t)
{
    GoalsPage *p = mflGoalsPage();
    return moveHandled(p && p->column == 1 ? 1 : -1, 0);
}

void mflInfoGoalsClose(int32_t)
{
    if (GoalsPage *p = mflGoalsPage()) {
        // The reveal task goes first, as it works on the markers and lines destroyed below. The
        // record goes last, since it holds the handles and lists being released.
        mflMenuStepTaskCancel(p->task);
        for (GoalsMarker &m : p->marker)
            mflGoalsMarkerDestroy(m);
        // The page's buttons are its own: none is kept.
        mflInfoScrollUnbind(p->handles, -1);
        mflInfoScrollUnbind(p->steps2, -1);
        uiGroupDestroy(p->lines);
        mflPauseScrollBarsDestroy();
        for (auto &side : p->rows)
            for (Row &r : side)
                for (GoalsMarker &m : r.entry)
                    mflGoalsMarkerDestroy(m);
        mflMenuSpritesDestroy(&p->base.sprites);
    }
    mflInfoRecordFree();
}

MflGoalsCursor mflInfoGoalsCursor()
{
    GoalsPage *p = mflGoalsPage();
    return p ? MflGoalsCursor{p->first, p->row, p->column, p->entry, p->shown} : MflGoalsCursor{-1, -1, -1, -1, -1};
}

int32_t mflInfoGoalsRowMinuteShown(int32_t row)
{
    GoalsPage *p = mflGoalsPage();
    if (!p || row < 0 || row >= ROWS)
        return 0;
    // The same test as in layoutRows, taken from the page's state and not from the text itself.
    return row + p->first < p->slices ? 1 : 0;
}
