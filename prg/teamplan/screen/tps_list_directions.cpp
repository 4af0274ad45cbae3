// The squad list's direction editor: a 152 x 92 box beside the cursor row
// with a 3 x 3 pad of cells, the centre and the eight run directions, on
// which the screens choose a player's run directions (at most two).  The
// box is built hidden with the list; the screens open it, read the cursor
// cell and mark the chosen cells.  On a mirrored list (the second side's
// view of the pitch) each direction stands where its opposite would, as
// on the board.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : int32_t {
    BOX_W = 152,
    BOX_H = 92,
    CELLS = 9,
    ICON = 15,
    GROUP_PLAIN = 0,
    GROUP_TEXTURED_COLOURED = 3,
    POPUP_X = 10,
    POPUP_BELOW_ROWS = 6,
};
constexpr uint32_t MSG_TITLE = 0x3f001f;

// The icons of directions 0-7 (u at v 240) and where they stand.
const int16_t kIconU[8] = {471, 455, 375, 391, 407, 423, 439, 487};
// Direction 0 is at the left of the pad, and the rest follow clockwise: 2 at the top, 4 at the
// right, 6 at the bottom. Opposite directions are therefore 4 apart, which shownDirection relies
// on.
const int16_t kIconAt[8][2] = {{85, 49}, {92, 32}, {110, 24}, {128, 32}, {134, 49}, {128, 66}, {110, 74}, {92, 66}};
const int16_t kCentre[4] = {491, 225, 20, 14}, kCentreAt[2] = {107, 50};
const int16_t kChosenAt[2][2] = {{92, 3}, {127, 3}};
const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kLight[4] = {205, 205, 205, 255};
const uint8_t kDisabled[4] = {128, 128, 128, 255};
const uint8_t kEnabled[4] = {255, 255, 255, 255};
const uint8_t kChosen[4] = {255, 224, 77, 255};
const uint8_t kSide[2][4] = {{94, 125, 161, 255}, {188, 100, 102, 255}};

// The cell each button leads to: [cell][left, right, up, down].
const uint8_t kMoves[CELLS][4] = {{1, 5, 3, 7}, {1, 0, 2, 8}, {1, 3, 3, 1}, {2, 4, 3, 0}, {3, 5, 3, 5},
                                  {0, 5, 4, 6}, {7, 5, 5, 7}, {8, 6, 0, 7}, {1, 7, 1, 7}};

UiQuad *sheetQuad(UiWidget *panel, float x, float y, float w, float h, int16_t u, int16_t v)
{
    UiQuad *q = uiPanelAddQuad(panel);
    if (!q)
        return nullptr;
    uiQuadSetRect(q, x, y, w, h);
    uiQuadSetTexture(q, uiTexFind(TP_TEX_SHEET));
    uiQuadSetUvRect(q, u, v, int16_t(w), int16_t(h));
    return q;
}

// The direction a cell shows: its own, or the opposite one when mirrored.
int32_t shownDirection(const ListDirectionEditor &d, int32_t cell)
{
    return d.mirrored ? (cell + 3) % 8 : cell - 1;
}

// The cell's picture rectangle within the box.
void cellRect(const ListDirectionEditor &d, int32_t cell, float out[4])
{
    if (cell == 0) {
        const float r[4] = {float(kCentreAt[0]), float(kCentreAt[1]), float(kCentre[2]), float(kCentre[3])};
        std::memcpy(out, r, sizeof r);
        return;
    }
    const int16_t *at = kIconAt[shownDirection(d, cell)];
    const float r[4] = {float(at[0]), float(at[1]), ICON, ICON};
    std::memcpy(out, r, sizeof r);
}

// Zero marks a free slot in chosen, so the centre must be ruled out first or it would count as
// chosen whenever a slot is free.
bool isChosen(const ListDirectionEditor &d, int32_t cell) { return cell && (d.chosen[0] == cell || d.chosen[1] == cell); }

// Being chosen outranks being disabled, so a chosen cell keeps its yellow when it is locked out.
// Call this after any change to chosen or enabled, as the colour is not derived anywhere else.
void cellColour(ListDirectionEditor &d, int32_t cell)
{
    uiQuadSetColor(d.cells[cell], isChosen(d, cell) ? kChosen : d.enabled[cell] ? kEnabled : kDisabled);
}

// Icons and cursor shapes at their places for the editor's mirrored flag.
void layout(ListDirectionEditor &d)
{
    for (int32_t c = 0; c < CELLS; c++) {
        float r[4];
        cellRect(d, c, r);
        uiQuadSetRect(d.cells[c], r[0], r[1], r[2], r[3]);
        if (c)
            uiQuadSetUvRect(d.cells[c], kIconU[shownDirection(d, c)], 240, ICON, ICON);
        // The two cursor shapes flank the cell with a gap of 1 unit. They are 18 high, so
        // subtracting 9 from the cell's middle centres them on it.
        uiQuadSetRect(d.cursors[c][0], r[0] - 7, r[1] + r[3] / 2 - 9, 6, 18);
        uiQuadSetRect(d.cursors[c][1], r[0] + r[2] + 1, r[1] + r[3] / 2 - 9, 6, 18);
    }
}

}  // namespace

// The caller must put the popup's height in rect[3] beforehand; rect[0] and rect[1] are written
// and the size is left alone. On side 1 the box ends 10 units before the list's right edge,
// assuming it is BOX_W wide.
void tpListPopupRect(float rect[4], const SquadList *l)
{
    if (!rect || !l)
        return;
    int32_t r = int32_t(l->cursor) - int32_t(l->firstVisible);
    rect[0] = l->side ? float(TP_LIST_W - (BOX_W + POPUP_X)) : float(POPUP_X);
    // For the first six visible rows the popup opens under the cursor row. Further down it opens
    // upwards, its bottom edge reaching 2 units into the row: a height of 92 puts the top 90 above
    // the row's top.
    rect[1] = r < POPUP_BELOW_ROWS ? float(TP_LIST_ROW * r + TP_LIST_ROW) : float(TP_LIST_ROW * r) - rect[3] + 2;
}

void tpListDirectionEditorBuild(SquadList *l)
{
    if (!l || !l->inner)
        return;
    ListDirectionEditor &d = l->dir;
    d = ListDirectionEditor{};
    d.box = tpBoxAt(l->inner, 0, 0, BOX_W, BOX_H, l->depth);
    uiWidgetSetVisible(d.box, 0);
    UiWidget *plain = tpPanelIn(d.box, GROUP_PLAIN, l->depth);
    tpQuad(plain, 0, 0, BOX_W, 22, kBlack);
    tpQuad(plain, 81, 22, 71, 70, kBlack);
    tpQuad(plain, 1, 1, 80, 20, kSide[l->side & 1]);
    tpQuad(plain, 82, 1, 35, 20, kLight);
    tpQuad(plain, 118, 1, 33, 20, kLight);
    tpQuad(plain, 82, 22, 69, 69, kLight);
    const float title[4] = {2, 1, 78, 20};
    tpLabelAt(d.box, TP_FONT_SMALL, title, tpMsgText(MSG_TITLE), 1, 1, kEnabled);
    UiWidget *pics = tpPanelIn(d.box, GROUP_TEXTURED_COLOURED, l->depth);
    for (int32_t k = 0; k < 2; k++) {
        d.chosenIcons[k] = sheetQuad(pics, kChosenAt[k][0], kChosenAt[k][1], ICON, ICON, kIconU[0], 240);
        uiQuadSetColor(d.chosenIcons[k], kDisabled);
        uiQuadSetVisible(d.chosenIcons[k], 0);
    }
    // Cells and cursor shapes are created at 0, 0 and get their real places from layout, which
    // must therefore run after them. The fresh editor has mirrored at 0, so this first layout is
    // the unmirrored one.
    d.cells[0] = sheetQuad(pics, 0, 0, kCentre[2], kCentre[3], kCentre[0], kCentre[1]);
    for (int32_t c = 1; c < CELLS; c++)
        d.cells[c] = sheetQuad(pics, 0, 0, ICON, ICON, kIconU[c - 1], 240);
    for (auto &shape : d.cursors) {
        shape[0] = sheetQuad(pics, 0, 0, 6, 18, 496, 179);
        shape[1] = sheetQuad(pics, 0, 0, 6, 18, 504, 179);
    }
    layout(d);
    tpListDirectionReset(l);
}

// Frees both slots, enables all cells, lifts the lock and hides the box. The cursor cell and the
// mirrored flag are kept.
void tpListDirectionReset(SquadList *l)
{
    if (!l)
        return;
    ListDirectionEditor &d = l->dir;
    std::memset(d.enabled, 1, sizeof d.enabled);
    d.chosen[0] = d.chosen[1] = 0;
    d.locked = 0;
    // Colours are set after enabled and chosen were cleared, because cellColour reads both.
    for (int32_t c = 0; c < CELLS; c++) {
        cellColour(d, c);
        uiQuadSetVisible(d.cursors[c][0], 0);
        uiQuadSetVisible(d.cursors[c][1], 0);
    }
    for (UiQuad *q : d.chosenIcons)
        uiQuadSetVisible(q, 0);
    uiWidgetSetVisible(d.box, 0);
}

// Opening discards earlier choices, disabled cells and the lock, so a caller has to apply its own
// after this call. The mirrored flag is settled here too, before any chosen icon is picked by it.
void tpListDirectionEditorOpen(SquadList *l)
{
    if (!l || !l->dir.box)
        return;
    ListDirectionEditor &d = l->dir;
    tpListDirectionReset(l);
    uint8_t mirrored = l->snap && l->snap->mirrored ? 1 : 0;
    // Places and pictures depend on the flag alone, so layout is repeated just when it changes.
    if (mirrored != d.mirrored) {
        d.mirrored = mirrored;
        layout(d);
    }
    float r[4] = {0, 0, BOX_W, BOX_H};
    tpListPopupRect(r, l);
    uiWidgetSetRect(d.box, r, nullptr);
    d.box->dirty = UI_WIDGET_DIRTY_ALL;
    uiWidgetSetVisible(d.box, 1);
    tpListDirectionSelect(l, 0);
}

// Hides the box and nothing more; choices and cursor stay readable until the next reset.
void tpListDirectionEditorClose(SquadList *l)
{
    if (l)
        uiWidgetSetVisible(l->dir.box, 0);
}

// Shows the cursor shapes of one cell and hides those of the others. Disabled cells can be
// selected as well; the refusal comes in tpListDirectionInput.
void tpListDirectionSelect(SquadList *l, int32_t cell)
{
    if (!l || cell < 0 || cell >= CELLS)
        return;
    ListDirectionEditor &d = l->dir;
    d.cell = uint8_t(cell);
    for (int32_t c = 0; c < CELLS; c++)
        for (UiQuad *q : d.cursors[c])
            uiQuadSetVisible(q, uint8_t(c == cell ? 1 : 0));
}

// Returns the cell, not the direction: 0 is the centre and c stands for direction c - 1, whether
// or not the view is mirrored.
int32_t tpListDirectionCursor(const SquadList *l) { return l ? l->dir.cell : 0; }

void tpListDirectionSetEnabled(SquadList *l, int32_t cell, int32_t on)
{
    if (!l || cell < 0 || cell >= CELLS)
        return;
    l->dir.enabled[cell] = uint8_t(on ? 1 : 0);
    cellColour(l->dir, cell);
}

// Setting a cell that is already chosen takes no second slot, and the centre cannot be chosen.
void tpListDirectionChoose(SquadList *l, int32_t cell, int32_t on)
{
    if (!l || cell < 1 || cell >= CELLS)
        return;
    ListDirectionEditor &d = l->dir;
    if (on && !isChosen(d, cell)) {
        // The first free slot is taken, and clearing one does not move the other. After choosing 3
        // and 6, clearing 3 leaves {0, 6}, and choosing 8 then gives {8, 6}.
        int32_t k = d.chosen[0] == 0 ? 0 : d.chosen[1] == 0 ? 1 : -1;
        if (k < 0)
            return;   // both slots taken: a third direction changes nothing
        d.chosen[k] = uint8_t(cell);
        uiQuadSetUvRect(d.chosenIcons[k], kIconU[shownDirection(d, cell)], 240, ICON, ICON);
        uiQuadSetVisible(d.chosenIcons[k], 1);
    } else if (!on) {
        for (int32_t k = 0; k < 2; k++)
            if (d.chosen[k] == cell) {
                d.chosen[k] = 0;
                uiQuadSetVisible(d.chosenIcons[k], 0);
            }
    }
    cellColour(d, cell);
}

// Locking leaves the centre and cells 1 and 5, the horizontal directions, enabled. Unlocking
// enables all cells, including any disabled one by one before.
void tpListDirectionLock(SquadList *l, int32_t on)
{
    if (!l)
        return;
    ListDirectionEditor &d = l->dir;
    d.locked = uint8_t(on ? 1 : 0);
    for (int32_t c = 0; c < CELLS; c++)
        tpListDirectionSetEnabled(l, c, !on || c == 0 || c == 1 || c == 5);
}

// Reports what the player did and moves the cursor, but leaves choosing and closing to the caller.
// Decide is handled before back, and both before movement.
int32_t tpListDirectionInput(SquadList *l, int32_t port)
{
    if (!l || !l->dir.box || !l->dir.box->visible)
        return TP_RES_NONE;
    ListDirectionEditor &d = l->dir;
    uint32_t w = tpInputPressed(port);
    if (tpDecided(w)) {
        bool on = d.enabled[d.cell % CELLS] != 0;
        tpCue(on ? TP_CUE_DECIDE : TP_CUE_REFUSE);
        return on ? TP_RES_DECIDE : TP_RES_REFUSED;
    }
    if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        return TP_RES_BACK;
    }
    // Mirrored cells stand on the opposite side of the pad while kMoves stays the same, so the
    // buttons are read mirrored instead.
    uint32_t r = d.mirrored ? tpInputRepeatMirrored(port) : tpInputRepeat(port);
    int32_t cell = d.cell % CELLS;
    if (r & TP_BTN_LEFT)
        cell = kMoves[cell][0];
    else if (r & TP_BTN_RIGHT)
        cell = kMoves[cell][1];
    // The vertical step starts from the cell the horizontal one reached, so diagonals work in one
    // call: from the centre, left leads to 1 and up from there to 2, the upper left. While locked,
    // left and right from the centre reach just cells 0, 1 and 5.
    if (!d.locked) {
        if (r & TP_BTN_UP)
            cell = kMoves[cell][2];
        else if (r & TP_BTN_DOWN)
            cell = kMoves[cell][3];
    }
    if (cell == d.cell)
        return TP_RES_NONE;
    tpListDirectionSelect(l, cell);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}
