// The squad list's editing modes that move a cursor of their own in the
// right column: the controller-port binding (over every selectable row,
// scrolling the list at its ends) and the restart-kicker and captain
// choice (over the eleven).  The list only moves the cursor and answers;
// the screens decide what a choice means.
#include <cstdio>
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Runs a separate cursor beside the list rows while a port, a kicker or the captain is being
// chosen. A begin function swaps the right column, sets modeActive and fills the emptied mode box
// with a cursor quad and two arrows. The matching input function advances the list, waits until
// the right column is in place, tries the decide and back buttons and only then reads up and down.
// The chosen row lives in takerRow, which the cursorMoved callback receives. Closing the boxes
// drops the quad pointers and resets modeActive, after which the input functions answer
// TP_RES_NONE.
enum : int32_t {
    CURSOR_W = 50,
    CURSOR_H = 20,
    ELEVEN_LAST = 10,
    SCROLL_AT_ROW = 10,     // the view row at which a move down scrolls
    GROUP_TEXTURED_COLOURED = 3,
};
constexpr uint32_t MSG_PORT = 0x6c0067;
const uint8_t kPortLabel[4] = {255, 255, 0, 255};
const uint8_t kPortCursor[4] = {4, 157, 198, 255};
// The kicker cursor's pictures by which (0 captain, 1-3 the kickers).
const int16_t kKickerV[4] = {171, 192, 213, 234};
// The column a kicker choice shows: captain, kicker 1, kicker 1 with
// kicker 2's pictures, kicker 2 with kicker 1's.
const uint8_t kKickerColumns[4] = {12, 12, 11, 10};

// The cast keeps the subtraction signed, so a row above the window comes out negative: with
// firstVisible 3, row 2 gives -1 and row 13 gives 10.
int32_t viewRow(const SquadList *l, int32_t row) { return row - int32_t(l->firstVisible); }

// The box is made once and then reused. Emptying it takes the port label along, so that pointer is
// cleared here; the callers fill modeCursor and modeArrows again straight afterwards.
void boxOpen(SquadList *l)
{
    if (!l->modeBox)
        l->modeBox = tpBoxAt(l->inner, l->rightX[1], 0, TP_LIST_COLUMN_W, TP_LIST_H, l->depth);
    uiWidgetDestroyChildren(l->modeBox);
    l->portLabel = nullptr;
    uiWidgetSetVisible(l->modeBox, 1);
}

// Works from firstVisible, so a scroll must be stored before this is called. The arrows go to x 2
// and x 52, the two ends of the 50 wide cursor, and share its visibility.
void cursorPlace(SquadList *l, int32_t row)
{
    float y = float(TP_LIST_ROW * viewRow(l, row));
    uiQuadSetRect(l->modeCursor, 2, y + 2, CURSOR_W, CURSOR_H);
    const float ends[2] = {2, 2 + CURSOR_W};
    for (int32_t k = 0; k < 2; k++) {
        const float at[4] = {ends[k], y, 0, 0};
        uiQuadSetPos(l->modeArrows[k], at);
    }
    bool seen = tpListRowSeen(l, row);
    uiQuadSetVisible(l->modeCursor, uint8_t(seen ? 1 : 0));
    for (UiQuad *q : l->modeArrows)
        uiQuadSetVisible(q, uint8_t(seen ? 1 : 0));
}

// The callback is handed takerRow, so a caller stores the new row before coming here.
void moved(SquadList *l)
{
    if (l->cursorMoved)
        l->cursorMoved(l->cursorMovedData, l->takerRow);
}

// Decide on the mode's row: refused for a row that may not be chosen or a
// member who cannot play (outside a formation-preset session).
int32_t decideRow(const SquadList *l)
{
    uint8_t row = l->takerRow;
    const ListSnapshot *s = l->snap;
    // The lineup entry may be TP_NONE, which is why si is compared with TP_SQUAD before it indexes
    // available.
    uint8_t si = s && row < TP_SQUAD ? s->lineup[row] : uint8_t(TP_NONE);
    // Without a snapshot only the selectable flag counts; in a preset session availability is not
    // looked at.
    bool ok = l->selectable[row % TP_SQUAD] && (!s || s->presetSession || (si < TP_SQUAD && s->available[si]));
    tpCue(ok ? TP_CUE_DECIDE : TP_CUE_REFUSE);
    return ok ? TP_RES_DECIDE : TP_RES_REFUSED;
}

void boxClose(UiWidget *box)
{
    if (box) {
        uiWidgetDestroyChildren(box);
        uiWidgetSetVisible(box, 0);
    }
}

}  // namespace

// rightX[2] is where the column is drawn at present and rightX[1] where the mode box stands. Input
// is held back until the two agree.
bool tpListRightInPlace(const SquadList *l) { return l->rightOpen && l->rightX[2] == l->rightX[1]; }

bool tpListRowSeen(const SquadList *l, int32_t row)
{
    // One row beyond either end still counts, matching the extra slots the list draws there, so
    // the cursor is not hidden while a row is scrolling in or out.
    int32_t v = viewRow(l, row);
    return v >= -1 && v <= TP_LIST_VIEW;
}

// Decide is tested before back and wins if both are pressed together. With checkRow 0 a decision
// is accepted whatever the row; TP_LIST_READ_MOVES tells the caller to go on to the direction
// buttons.
int32_t tpListModeButtons(const SquadList *l, int32_t port, int32_t checkRow)
{
    uint32_t w = tpInputPressed(port);
    if (tpDecided(w)) {
        if (checkRow)
            return decideRow(l);
        tpCue(TP_CUE_DECIDE);
        return TP_RES_DECIDE;
    }
    if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        return TP_RES_BACK;
    }
    return TP_LIST_READ_MOVES;
}

// Wraps within rows 0 to 10: up from 0 gives (0 + 10) % 11 = 10, down from 10 gives 11 % 11 = 0. A
// repeat value equal to neither constant gives -1, meaning no move.
int32_t tpListElevenStep(int32_t row, uint32_t repeat)
{
    if (repeat == TP_BTN_UP)
        return (row + ELEVEN_LAST) % (ELEVEN_LAST + 1);
    if (repeat == TP_BTN_DOWN)
        return (row + 1) % (ELEVEN_LAST + 1);
    return -1;
}

// The quads go with the boxes, so their pointers are cleared for the null tests elsewhere.
// takerRow and portShown survive, which lets a mode begun later start on the same row.
void tpListModeBoxesClose(SquadList *l)
{
    l->modeActive = TP_LIST_MODE_NONE;
    boxClose(l->modeBox);
    boxClose(l->takerBox);
    l->modeCursor = l->takerMark = nullptr;
    l->modeArrows[0] = l->modeArrows[1] = nullptr;
    for (UiQuad *&q : l->selector)
        q = nullptr;
    l->portLabel = nullptr;
}

UiQuad *tpListArrowQuad(int32_t index, UiWidget *panel)
{
    UiQuad *q = uiPanelAddQuad(panel);
    if (!q)
        return nullptr;
    // Left: (496, 155) two pixels outside the end; right: (504, 155) ending
    // two pixels inside it.
    uiQuadSetRect(q, index ? 2 - 6 : -2, -1, 6, 22);
    uiQuadSetTexture(q, uiTexFind(TP_TEX_SHEET));
    uiQuadSetUvRect(q, index ? 504 : 496, 155, 6, 22);
    return q;
}

void tpListPortCursorBuild(SquadList *l)
{
    if (!l || !l->inner)
        return;
    // Opening the box drops the port label but leaves portShown set, so a caller that wants the
    // label back has to draw it again, as tpListPortModeBegin does.
    boxOpen(l);
    UiWidget *panel = tpPanelIn(l->modeBox, GROUP_TEXTURED_COLOURED, l->depth);
    l->modeCursor = tpQuad(panel, 2, 2, CURSOR_W, CURSOR_H, kPortCursor);
    for (int32_t k = 0; k < 2; k++)
        l->modeArrows[k] = tpListArrowQuad(k, panel);
    cursorPlace(l, l->takerRow);
}

void tpListPortModeBegin(SquadList *l)
{
    if (!l || !l->root)
        return;
    tpListSetRightColumn(TP_COL_PORTS, l);
    if (l->snap)
        tpListSetSelection(l, 0, l->snap->selectableCount);
    // takerRow is kept from the last mode if the list still has that row.
    if (l->takerRow >= l->rowCount)
        l->takerRow = 0;
    l->modeActive = TP_LIST_MODE_PORTS;
    tpListPortCursorBuild(l);
    moved(l);
    // portShown holds the label's number plus one, with 0 for no label, hence the subtraction.
    if (l->portShown)
        tpListPortLabel(l, l->takerRow, l->portShown - 1);
}

int32_t tpListPortInput(SquadList *l, int32_t port)
{
    if (!l || !l->root || l->modeActive != TP_LIST_MODE_PORTS)
        return TP_RES_NONE;
    // Comes before the tests below, so the list is advanced also on calls whose input is ignored.
    tpListFrame(l);
    if (!tpListRightInPlace(l) || l->scrollDir != 0)
        return TP_RES_NONE;
    int32_t b = tpListModeButtons(l, port, 1);
    if (b != TP_LIST_READ_MOVES)
        return b;
    uint32_t r = tpInputRepeat(port);
    int32_t row = l->takerRow;
    if (r == TP_BTN_UP && row > 0) {
        // Scrolling up happens only from the top view row. With firstVisible 3 and row 3 both
        // become 2, so the cursor stays at view row 0.
        if (viewRow(l, row) == 0 && l->firstVisible > 0) {
            l->firstVisible--;
            l->scrollDir = 1;
        }
        row--;
    } else if (r == TP_BTN_DOWN && row < l->rowCount - 1) {
        // With firstVisible 0 and row 10 the window moves to 1 and the row to 11, again view row
        // 10. Once the window has reached the end of the list, the cursor itself moves down
        // instead.
        if (viewRow(l, row) == SCROLL_AT_ROW && l->firstVisible + TP_LIST_VIEW < l->rowCount) {
            l->firstVisible++;
            l->scrollDir = -1;
        }
        row++;
    } else {
        return TP_RES_NONE;
    }
    // Stored before moved(), and after firstVisible has changed, so that the cursor and the label
    // are both placed against the new window.
    l->takerRow = uint8_t(row);
    moved(l);
    cursorPlace(l, row);
    if (l->portShown)
        tpListPortLabel(l, row, l->portShown - 1);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

void tpListPortModeEnd(SquadList *l)
{
    if (!l)
        return;
    // Resets portShown as well, otherwise the next port mode would begin with the old label.
    tpListPortLabelClear(l);
    tpListModeEnd(l);
}

void tpListPortLabel(SquadList *l, int32_t row, int32_t n)
{
    if (!l || !l->modeBox)
        return;
    // The old label is only hidden; it stays in the mode box until that is emptied.
    if (l->portLabel)
        uiWidgetSetVisible(l->portLabel, 0);
    char text[16];
    const char *format = tpMsgText(MSG_PORT);
    // n counts from 0 and is shown from 1: n 1 with the fallback format reads "2P".
    std::snprintf(text, sizeof text, format ? format : "%dP", n + 1);
    const float r[4] = {2, float(TP_LIST_ROW * viewRow(l, row) + 5), CURSOR_W, 22};
    l->portLabel = tpLabelAt(l->modeBox, TP_FONT_SMALL, r, text, 1, 0, kPortLabel);
    l->portShown = uint8_t(n + 1);
}

void tpListPortLabelClear(SquadList *l)
{
    if (!l)
        return;
    if (l->portLabel)
        uiWidgetSetVisible(l->portLabel, 0);
    l->portLabel = nullptr;
    l->portShown = 0;
}

// ---------------------------------------------------------------- kickers and captain

void tpListKickerCursor(int32_t row, SquadList *l)
{
    // Moves the picture only: takerRow is unchanged and the callback is not told.
    if (l && l->modeCursor)
        cursorPlace(l, row);
}

void tpListCursorPulse(SquadList *l)
{
    // The port cursor keeps its own fixed colour, so it is left out of the pulse.
    if (!l || !l->modeCursor || l->modeActive == TP_LIST_MODE_PORTS)
        return;
    uint8_t v = uint8_t(tpPulse(255, 127, 4));
    const uint8_t c[4] = {v, v, v, 255};
    uiQuadSetColor(l->modeCursor, c);
}

void tpListKickerModeBegin(SquadList *l, int32_t which)
{
    if (!l || !l->root)
        return;
    // Keeps the index inside the two four-entry tables; 5, for example, becomes 1.
    which &= 3;
    tpListSetRightColumn(kKickerColumns[which], l);
    l->kickerWhich = uint8_t(which);
    l->modeActive = TP_LIST_MODE_KICKER;
    boxOpen(l);
    UiWidget *panel = tpPanelIn(l->modeBox, GROUP_TEXTURED_COLOURED, l->depth);
    l->modeCursor = uiPanelAddQuad(panel);
    uiQuadSetRect(l->modeCursor, 2, 2, CURSOR_W, CURSOR_H);
    uiQuadSetTexture(l->modeCursor, uiTexFind(TP_TEX_SHEET));
    uiQuadSetUvRect(l->modeCursor, 52, kKickerV[which], CURSOR_W, CURSOR_H);
    for (int32_t k = 0; k < 2; k++)
        l->modeArrows[k] = tpListArrowQuad(k, panel);
    uiQuadSetVisible(l->modeCursor, 0);
    const ListSnapshot *s = l->snap;
    // Values 1 and 2 both look for kicker1; only 3 looks for kicker2.
    uint8_t wanted = !s ? uint8_t(TP_NONE) : which == 0 ? s->captain : which == 3 ? s->kicker2 : s->kicker1;
    bool found = false;
    for (int32_t row = 0; s && row <= ELEVEN_LAST; row++)
        if (s->lineup[row] == wanted && wanted != TP_NONE) {
            l->takerRow = uint8_t(row);
            found = true;
        }
    // A row left over from the port mode can lie below the eleven.
    if (l->takerRow > ELEVEN_LAST)
        l->takerRow = 0;
    // With nobody holding the job the cursor stays hidden until it moves.
    if (found)
        cursorPlace(l, l->takerRow);
    moved(l);
}

void tpListKickerBothBegin(SquadList *l, int32_t which)
{
    if (!l || !l->root)
        return;
    // Borrows the whole setup of the first kicker's mode, then replaces the column and the mode.
    // The callback therefore runs twice, and the second call carries the final row.
    tpListKickerModeBegin(l, 1);
    tpListSetRightColumn(TP_COL_KICKERS, l);
    l->modeActive = TP_LIST_MODE_BOTH;
    const ListSnapshot *s = l->snap;
    // The numbering differs from tpListKickerModeBegin: here 0 is kicker1, 1 is kicker2 and
    // anything else the captain.
    uint8_t wanted = !s ? uint8_t(TP_NONE) : which == 0 ? s->kicker1 : which == 1 ? s->kicker2 : s->captain;
    for (int32_t row = 0; s && row <= ELEVEN_LAST; row++)
        if (s->lineup[row] == wanted)
            l->takerRow = uint8_t(row);
    moved(l);
    cursorPlace(l, l->takerRow);
}

int32_t tpListKickerInput(SquadList *l, int32_t port)
{
    if (!l || !l->root || l->modeActive != TP_LIST_MODE_KICKER)
        return TP_RES_NONE;
    tpListFrame(l);
    tpListCursorPulse(l);
    if (!tpListRightInPlace(l))
        return TP_RES_NONE;
    int32_t b = tpListModeButtons(l, port, 1);
    if (b != TP_LIST_READ_MOVES)
        return b;
    int32_t row = tpListElevenStep(l->takerRow, tpInputRepeat(port));
    if (row < 0)
        return TP_RES_NONE;
    l->takerRow = uint8_t(row);
    moved(l);
    cursorPlace(l, l->takerRow);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

int32_t tpListKickerSwapInput(SquadList *l, int32_t port)
{
    if (!l || !l->root || l->modeActive != TP_LIST_MODE_BOTH)
        return TP_RES_NONE;
    tpListFrame(l);
    tpListCursorPulse(l);
    if (!tpListRightInPlace(l))
        return TP_RES_NONE;
    // Passes 0, so deciding does not depend on the row under the cursor.
    int32_t b = tpListModeButtons(l, port, 0);
    if (b != TP_LIST_READ_MOVES)
        return b;
    uint32_t r = tpInputRepeat(port);
    if (r != TP_BTN_UP && r != TP_BTN_DOWN)
        return TP_RES_NONE;
    // Between the two kickers: to the second when on the first, else the first.
    const ListSnapshot *s = l->snap;
    uint8_t first = s ? s->kicker1 : uint8_t(TP_NONE), second = s ? s->kicker2 : uint8_t(TP_NONE);
    // Up and down do the same thing. With kicker1 in row 9 and kicker2 in row 10, the cursor goes
    // from 9 to 10, and from 10 or any other row to 9.
    bool onFirst = s && l->takerRow <= ELEVEN_LAST && s->lineup[l->takerRow] == first;
    uint8_t wanted = onFirst ? second : first;
    for (int32_t row = 0; s && row <= ELEVEN_LAST; row++)
        if (s->lineup[row] == wanted)
            l->takerRow = uint8_t(row);
    moved(l);
    cursorPlace(l, l->takerRow);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}
