// The squad list's set-piece taker editor: the right column shows each
// row's taker pictures; a selector frames the sub-column of the taker kind
// being edited and a pulsing marker sits on its current taker, then a row
// cursor chooses the new one among the eleven.
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : int32_t { GROUP_COLOURED = 2, GROUP_TEXTURED_COLOURED = 3 };

struct Rect {
    float x, y, w, h;
};
// The marker's cell in the row by set-piece kind 0-4.
const Rect kMarkCell[5] = {{17, 12, 14, 10}, {17, 2, 14, 10}, {2, 12, 14, 10}, {2, 2, 14, 10}, {32, 2, 20, 20}};
// The selector's two lines and two bars by sub-column (kinds 0-1, 2-3, 4-5).
const Rect kSelector[3][4] = {
    {{15, 0, 2, 244}, {31, 0, 2, 244}, {17, 0, 14, 2}, {17, 242, 14, 2}},
    {{0, 0, 2, 244}, {16, 0, 2, 244}, {2, 0, 14, 2}, {2, 242, 14, 2}},
    {{30, 0, 2, 244}, {52, 0, 2, 244}, {32, 0, 20, 2}, {32, 242, 20, 2}},
};
// The row cursor by taker kind and its picture by set-piece kind.
const Rect kRowCursor[6] = {{2, 12, 50, 10}, {2, 1, 50, 10}, {2, 12, 50, 10},
                            {2, 1, 50, 10},  {32, 1, 20, 20}, {32, 1, 20, 20}};
// The u, v corner of each picture in the sheet. Its size comes from the kRowCursor rectangle, so a
// picture is drawn one texel to the pixel; changing a cursor's width or height also changes how
// much of the sheet is cut out.
const int16_t kRowPicture[5][2] = {{1, 246}, {1, 235}, {1, 224}, {1, 213}, {31, 192}};
const uint8_t kSelectorColour[4] = {255, 224, 77, 255};

// Taker kinds run 0 to 5 and pair up, so kind 3 lands in sub-column 1. The sub-column numbers
// don't follow the screen: 1 is leftmost (x 0), 0 is in the middle (x 15) and 2 is rightmost (x
// 30).
int32_t subColumn(int32_t kind) { return kind <= 1 ? 0 : kind <= 3 ? 1 : 2; }

// The last row among the 32 whose member takes the current set-piece kind.
int32_t takerRowOf(const SquadList *l)
{
    const ListSnapshot *s = l->snap;
    if (!s)
        return -1;
    // takerKind has six values but the snapshot is read by set-piece kind, which has five tables'
    // worth of entries here, so the kind is mapped before indexing.
    uint8_t taker = s->takers[tpTakerSetPieceKind(l->takerKind % 6)];
    int32_t found = -1;
    for (int32_t row = 0; row < TP_SQUAD; row++)
        if (taker != TP_NONE && s->lineup[row] == taker)
            found = row;
    return found;
}

// Builds the marker and the four selector quads with no size; tpListTakerMarks must run afterwards
// to place them. The box itself is kept between uses, but its children are rebuilt, so earlier
// quad pointers are replaced here.
void boxes(SquadList *l)
{
    if (!l->takerBox)
        l->takerBox = tpBoxAt(l->inner, l->rightX[1], 0, TP_LIST_COLUMN_W, TP_LIST_H, l->depth);
    uiWidgetDestroyChildren(l->takerBox);
    uiWidgetSetVisible(l->takerBox, 1);
    UiWidget *panel = tpPanelIn(l->takerBox, GROUP_COLOURED, l->depth);
    static const uint8_t kMark[4] = {192, 192, 192, 255};
    l->takerMark = tpQuad(panel, 0, 0, 0, 0, kMark);
    for (UiQuad *&q : l->selector)
        q = tpQuad(panel, 0, 0, 0, 0, kSelectorColour);
}

void selectorShow(SquadList *l, bool on)
{
    for (UiQuad *q : l->selector)
        uiQuadSetVisible(q, uint8_t(on ? 1 : 0));
}

}  // namespace

void tpListTakerModeBegin(SquadList *l)
{
    if (!l || !l->root)
        return;
    // Kind 3 is the upper cell of the leftmost sub-column.
    l->takerKind = 3;
    tpListSetRightColumn(TP_COL_TAKERS, l);
    l->modeActive = TP_LIST_MODE_TAKER_KIND;
    boxes(l);
    tpListTakerMarks(l);
}

void tpListTakerMarks(SquadList *l)
{
    if (!l || !l->takerBox)
        return;
    // The row is -1 when there is no snapshot or no taker. The y worked out from it is then
    // meaningless, and the visibility test below keeps the marker hidden.
    int32_t kind = tpTakerSetPieceKind(l->takerKind % 6), row = takerRowOf(l);
    const Rect &c = kMarkCell[kind];
    // Rows are placed relative to the scroll position: row 5 with firstVisible 2 sits three row
    // heights down. The signed cast lets rows above the window come out negative.
    float y = float(TP_LIST_ROW * (row - int32_t(l->firstVisible)));
    uiQuadSetRect(l->takerMark, c.x, y + c.y, c.w, c.h);
    uiQuadSetVisible(l->takerMark, uint8_t(row >= 0 && tpListRowSeen(l, row) ? 1 : 0));
    const Rect *sel = kSelector[subColumn(l->takerKind % 6)];
    for (int32_t k = 0; k < 4; k++)
        uiQuadSetRect(l->selector[k], sel[k].x, sel[k].y, sel[k].w, sel[k].h);
    uiWidgetDestroyChildren(l->rightHeader);
    // For kinds 0 to 5, half the kind is the same number subColumn gives.
    tpListHeaderTab(l, l->rightHeader, 0, l->takerKind / 2);
}

void tpListTakerMarkPulse(SquadList *l)
{
    if (!l || !l->takerMark)
        return;
    // Only the alpha pulses; the visible flag set by tpListTakerMarks is left alone.
    const uint8_t c[4] = {192, 192, 192, uint8_t(tpPulse(255, 0, 8))};
    uiQuadSetColor(l->takerMark, c);
}

int32_t tpListTakerKindInput(SquadList *l, int32_t port)
{
    if (!l || !l->root || l->modeActive != TP_LIST_MODE_TAKER_KIND)
        return TP_RES_NONE;
    tpListFrame(l);
    tpListTakerMarkPulse(l);
    // The frame step and the pulse run on every call, but buttons and moves are ignored until the
    // right column is in place.
    if (!tpListRightInPlace(l))
        return TP_RES_NONE;
    int32_t b = tpListModeButtons(l, port, 0);
    if (b != TP_LIST_READ_MOVES)
        return b;
    uint32_t r = tpInputRepeat(port);
    // Up and down flip the low bit, 2 to 3 and back, and do nothing for kinds 4 and 5. Right adds
    // 4 modulo 6, which follows the screen order and wraps: 3, 1, 5, 3. Left adds 2 and runs the
    // other way: 3, 5, 1, 3.
    int32_t kind = l->takerKind % 6;
    if ((r == TP_BTN_UP || r == TP_BTN_DOWN) && kind < 4)
        kind ^= 1;   // the two kinds of a sub-column
    else if (r == TP_BTN_RIGHT)
        kind = (kind + 4) % 6;
    else if (r == TP_BTN_LEFT)
        kind = (kind + 2) % 6;
    if (kind == l->takerKind)
        return TP_RES_NONE;
    l->takerKind = uint8_t(kind);
    tpListTakerMarks(l);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

void tpListTakerRowBegin(SquadList *l)
{
    if (!l || !l->root)
        return;
    selectorShow(l, false);
    l->modeActive = TP_LIST_MODE_TAKER_ROW;
    if (!l->modeBox)
        l->modeBox = tpBoxAt(l->inner, l->rightX[1], 0, TP_LIST_COLUMN_W, TP_LIST_H, l->depth);
    uiWidgetDestroyChildren(l->modeBox);
    uiWidgetSetVisible(l->modeBox, 1);
    UiWidget *panel = tpPanelIn(l->modeBox, GROUP_TEXTURED_COLOURED, l->depth);
    l->modeCursor = uiPanelAddQuad(panel);
    uiQuadSetTexture(l->modeCursor, uiTexFind(TP_TEX_SHEET));
    int32_t row = takerRowOf(l);
    // takerRow is unsigned and can't hold -1, so without a current taker the cursor starts on row
    // 0.
    l->takerRow = uint8_t(row >= 0 ? row : 0);
    tpListTakerPlace(l);
}

void tpListTakerPlace(SquadList *l)
{
    if (!l || !l->modeCursor)
        return;
    // The cursor's rectangle goes by taker kind and its picture by set-piece kind, so both numbers
    // are needed.
    int32_t kind = l->takerKind % 6, pic = tpTakerSetPieceKind(kind);
    const Rect &c = kRowCursor[kind];
    float y = float(TP_LIST_ROW * (int32_t(l->takerRow) - int32_t(l->firstVisible)));
    uiQuadSetRect(l->modeCursor, c.x, y + c.y, c.w, c.h);
    uiQuadSetUvRect(l->modeCursor, kRowPicture[pic][0], kRowPicture[pic][1], int16_t(c.w), int16_t(c.h));
    uiQuadSetVisible(l->modeCursor, uint8_t(tpListRowSeen(l, l->takerRow) ? 1 : 0));
    uint8_t v = uint8_t(tpPulse(255, 127, 4));
    const uint8_t grey[4] = {v, v, v, 255};
    uiQuadSetColor(l->modeCursor, grey);
    // The callback runs on every placement, including the first one from tpListTakerRowBegin, not
    // just after a move.
    if (l->cursorMoved)
        l->cursorMoved(l->cursorMovedData, l->takerRow);
}

int32_t tpListTakerRowInput(SquadList *l, int32_t port)
{
    if (!l || !l->root || l->modeActive != TP_LIST_MODE_TAKER_ROW)
        return TP_RES_NONE;
    tpListFrame(l);
    tpListTakerMarkPulse(l);
    if (!tpListRightInPlace(l))
        return TP_RES_NONE;
    int32_t b = tpListModeButtons(l, port, 1);
    if (b != TP_LIST_READ_MOVES)
        return b;
    int32_t row = tpListElevenStep(l->takerRow, tpInputRepeat(port));
    // A negative answer means no step, and the cursor stays where it is.
    if (row < 0)
        return TP_RES_NONE;
    l->takerRow = uint8_t(row);
    tpListTakerPlace(l);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

void tpListTakerRowEnd(SquadList *l)
{
    if (!l)
        return;
    if (l->modeBox) {
        uiWidgetDestroyChildren(l->modeBox);
        uiWidgetSetVisible(l->modeBox, 0);
    }
    // The quad went with the box's children; clearing the pointer makes tpListTakerPlace return
    // early until the next tpListTakerRowBegin.
    l->modeCursor = nullptr;
    l->modeActive = TP_LIST_MODE_TAKER_KIND;
    tpListSetRightColumn(TP_COL_TAKERS, l);
    selectorShow(l, true);
    // The marker is looked up again from the snapshot, so it follows the taker held there now.
    tpListTakerMarks(l);
    if (l->closed)
        l->closed(l->closedData);
    tpListPopupClose(l);
}
