// The squad list's life cycle and behaviour: its widgets, the cursor and
// how the rows slide by one row when it passes the view's edge, page
// moves, the scroll bar, the per-frame work, the input and the value
// columns the shoulder buttons cycle.  What the rows and columns draw is
// in tps_list_rows.cpp and tps_list_columns.cpp.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Runs the list's cursor, scrolling and sliding columns on top of rows that tpListRedraw draws
// elsewhere. tpListSetSelection sets which rows exist, tpListSetCursor and tpListSetCursorPage
// choose the cursor row and the view, and tpListInput turns buttons into those calls and result
// codes. Both input functions that move the cursor first run tpListFrame, which advances the
// animations once per session frame. cursor, firstVisible, scrollDir and scrollOffset tie it all
// together: a one-row scroll changes firstVisible at once, and the rows catch up over the next
// frames.
enum : int32_t {
    NAMES_W = 97,
    BAR_H = 20,
    SCROLL_STEP = 4,
    SLIDE_STEP = 40,
    RIGHT_STEP = 8,
    SCROLL_X0 = 153,
    SCROLL_X1 = -10,
    HINT_STEP = 2,
    POPUP_GAP = 10,
    POPUP_BELOW_ROWS = 5,
    GROUP_TEXTURED = 1,
    GROUP_COLOURED = 2,
    GROUP_TEXTURED_COLOURED = 3,
};
constexpr uint32_t BTN_NEXT = 0x200000, BTN_PREVIOUS = 0x800000, BTN_DIRECTIONS = 0xF;
constexpr uint32_t BTN_SIDEWAYS = TP_BTN_LEFT | TP_BTN_RIGHT;

const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kMarkedTint[4] = {255, 255, 0, 255};

// The rectangle is given as two corners, not as a corner and a size.
UiWidget *clipAt(UiWidget *parent, int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    UiWidget *c = uiClipWidgetCreate(parent);
    const int16_t r[4] = {x0, y0, x1, y1};
    uiClipWidgetSetRect(c, r);
    uiWidgetSetVisible(c, 1);
    return c;
}

void boxMove(UiWidget *box, float x, float y)
{
    // Boxes that are not built yet are skipped, so the sliding code can run without testing each
    // one. Only the position changes; the size is read back from the box.
    if (!box)
        return;
    const float r[4] = {x, y, box->w, box->h};
    uiWidgetSetRect(box, r, nullptr);
    box->dirty = UI_WIDGET_DIRTY_ALL;
}

void spriteAt(UiSprite *s, float x, float y)
{
    if (!s)
        return;
    const float at[4] = {x, y, 0.0f, 0.0f};
    uiSpriteSetPos(s, at);
}

// The cursor's row within the view: cursor 14 with firstVisible 5 gives 9.
int32_t rel(const SquadList *l) { return int32_t(l->cursor) - int32_t(l->firstVisible); }

// The sprites stand on the screen: they follow the list's position and
// the cursor row.
void spritesPlace(SquadList *l)
{
    // Sprites are not children of the list's root, so they do not follow when it moves. This has
    // to run after each change of the list's position or of the cursor's place in the view.
    float x = l->x, y = l->y;
    static const float kTitle[2][2] = {{4, 68}, {67, 131}};
    for (int32_t i = 0; i < 2; i++)
        spriteAt(l->titleIcons[i], x + kTitle[l->side][i], y - 17);
    float ry = y + float(TP_LIST_ROW * rel(l));
    spriteAt(l->popupIcon, x + (l->side ? -11.0f : 148.0f), ry + 3);
    float dx = l->decoration ? l->decoration->x : 0;
    spriteAt(l->decorationIcons[0], x + dx, ry - 8);
    spriteAt(l->decorationIcons[1], x + dx, ry + 22);
}

void titleShow(SquadList *l, bool on)
{
    uiWidgetSetVisible(l->title, uint8_t(on ? 1 : 0));
    // The title icons stand outside the root, so hiding the root does not hide them; its
    // visibility is therefore part of their condition.
    for (UiSprite *s : l->titleIcons)
        uiSpriteSetVisible(s, uint8_t(on && l->root && l->root->visible ? 1 : 0));
}

void decorationShow(SquadList *l)
{
    // Both flags are needed: the caller has asked for the decoration, and the cursor itself is
    // visible.
    bool on = l->decorationShown && l->cursorShown;
    uiWidgetSetVisible(l->decoration, uint8_t(on ? 1 : 0));
    for (UiSprite *s : l->decorationIcons)
        uiSpriteSetVisible(s, uint8_t(on ? 1 : 0));
}

void barColor(SquadList *l)
{
    static const uint8_t kLocked[2][4] = {{94, 125, 161, 255}, {188, 100, 102, 255}};
    static const uint8_t kFree[2][3] = {{4, 157, 198}, {193, 20, 77}};
    // A locked cursor has a steady colour. Otherwise the alpha comes from the pulse, so the bar
    // only animates if this runs each frame.
    if (l->cursorLocked) {
        uiQuadSetColor(l->bar, kLocked[l->side]);
        return;
    }
    const uint8_t *c = kFree[l->side];
    const uint8_t rgba[4] = {c[0], c[1], c[2], uint8_t(tpPulse(255, 0, 6.0f))};
    uiQuadSetColor(l->bar, rgba);
}

void barPlace(SquadList *l)
{
    // The bar moves through its quad position, while its rectangle stays where cursorBuild put it,
    // at the first visible row.
    const float at[4] = {0.0f, float(TP_LIST_ROW * rel(l)), 0.0f, 0.0f};
    uiQuadSetPos(l->bar, at);
    for (UiQuad *q : l->barEnds)
        uiQuadSetPos(q, at);
    spritesPlace(l);
}

void scrollBarPlace(SquadList *l)
{
    // A list that fits the view has no scroll range, and going on would divide by zero when the
    // count equals the view.
    if (l->rowCount <= TP_LIST_VIEW)
        return;
    float range = float((l->rowCount - TP_LIST_VIEW) * TP_LIST_ROW);
    // During a slide firstVisible already holds the new value, so scrollDir takes it back and
    // scrollOffset adds the distance covered. Moving down from 5 to 6, with direction -1 and
    // offset -8, gives 5 rows plus 8 units, so the thumb glides along with the rows.
    float pos = (float((l->firstVisible + l->scrollDir) * TP_LIST_ROW) - float(l->scrollOffset)) / range;
    uiScrollBarSetPos(l->scrollBar, pos);
}

void scrollBarShow(SquadList *l)
{
    // The thumb shrinks as the list grows: 22 rows give 2640 / 22 = 120, and 11 rows give the full
    // 240.
    float thumb[2] = {10, l->rowCount < TP_LIST_VIEW ? 240.0f : float(2640 / l->rowCount)};
    uiScrollBarSetPartSize(l->scrollBar, 1, thumb);
    uiWidgetSetVisible(l->scrollBar, 1);
}

void popupsUpdate(SquadList *l) { tpListPopupUpdate(l); }

void popupsClose(SquadList *l)
{
    tpPopupClose(&l->popup);
    l->cursorLocked = 0;
    tpListPopupClose(l);
}

// The boxes that slide while the rows scroll by one.
void rowsAt(SquadList *l, float y)
{
    // The cursor's panel is left out on purpose: the bar stands still at the edge of the view
    // while the rows pass beneath it.
    boxMove(l->rows, l->namesX, y);
    boxMove(l->pictures, l->namesX, y);
    boxMove(l->leftBox, l->leftX, y);
    if (l->rightOpen)
        boxMove(l->rightBox, l->rightX[2], y);
}

void scrollStep(SquadList *l)
{
    if (l->scrollDir == 0)
        return;
    l->scrollOffset = int16_t(l->scrollOffset + SCROLL_STEP * l->scrollDir);
    // Multiplying by the direction gives the distance covered for either sign: -8 times -1 is 8.
    // Until it reaches a row's height, the boxes still show the rows of the old view, only
    // shifted.
    if (l->scrollOffset * l->scrollDir < TP_LIST_ROW) {
        rowsAt(l, l->scrollOffset);
    } else {
        // The boxes go back to 0 and the rows are redrawn from the new firstVisible in the same
        // step, so the picture does not jump. Clearing the direction also lets tpListInput read
        // buttons again.
        l->scrollOffset = 0;
        l->scrollDir = 0;
        rowsAt(l, 0);
        tpListRedraw(l);
        barPlace(l);
    }
    scrollBarPlace(l);
}

void hintStep(SquadList *l)
{
    if (l->hintOffset == 0)
        return;
    l->hintOffset = int16_t(l->hintOffset + HINT_STEP);
    // Offsets are negative while the hint slides in, and 0 means at rest. From -5 it goes to -3,
    // -1 and then to 0 instead of 1.
    if (l->hintOffset > 0)
        l->hintOffset = 0;
    boxMove(l->hintBox, 0, l->hintOffset);
}

void rightSlide(SquadList *l)
{
    // rightX holds the column's hidden place, its resting place over the left column, and its
    // present place, in that order.
    if (!l->rightOpen || l->rightX[2] == l->rightX[1])
        return;
    l->rightX[2] = int16_t(tpApproach(l->rightX[2], l->rightX[1], RIGHT_STEP));
    // The box keeps its own y, since a row scroll may be shifting it vertically at the same time.
    boxMove(l->rightBox, l->rightX[2], l->rightBox ? l->rightBox->y : 0);
}

void markedTint(SquadList *l)
{
    // Slot 0 is the row just above the view, hence the + 1: marked row 7 with firstVisible 5 is
    // slot 3. The tint is set again each frame, so a redraw in between does not lose it.
    int32_t slot = int32_t(l->marked) - int32_t(l->firstVisible) + 1;
    if (l->marked < TP_SQUAD && slot >= 0 && slot < TP_LIST_SLOTS)
        uiQuadSetColor(l->nameQuads[slot], kMarkedTint);
}

void cursorBuild(SquadList *l)
{
    // The panel uses the same x and width as the names, so the bar covers the name column only, on
    // either side.
    l->cursorPanel = tpBoxAt(l->inner, l->namesX, 0, NAMES_W + 4, TP_LIST_H, l->depth);
    UiWidget *panel = tpPanelIn(l->cursorPanel, GROUP_COLOURED, l->depth);
    float x0 = float(l->side ? 0 : 2);
    l->bar = tpQuad(panel, x0, 2, NAMES_W, BAR_H, kWhite);
    // Two light brackets at the bar's ends.
    static const uint8_t kEnd[4] = {255, 255, 255, 160};
    l->barEnds[0] = tpQuad(panel, x0, 2, 2, BAR_H, kEnd);
    l->barEnds[1] = tpQuad(panel, x0 + float(NAMES_W) - 2, 2, 2, float(BAR_H), kEnd);
    // The bar and its ends stay hidden until tpListSetCursor shows the cursor for the first time.
    uiQuadSetVisible(l->bar, 0);
    for (UiQuad *q : l->barEnds)
        uiQuadSetVisible(q, 0);
}

void decorationBuild(SquadList *l)
{
    int16_t prev[4], next[4];
    tpButtonIconUvOfMask(prev, BTN_PREVIOUS);
    tpButtonIconUvOfMask(next, BTN_NEXT);
    // On side 1 the box is placed by the picture's width so that its right edge stays at 53: a
    // picture 18 wide starts at 35.
    float x = l->side ? 53.0f - float(prev[2]) : 100.0f;
    l->decoration = tpBoxAt(l->inner, x, 0, TP_LIST_COLUMN_W, TP_LIST_H, l->depth);
    UiWidget *panel = tpPanelIn(l->decoration, GROUP_TEXTURED, l->depth);
    UiTexRef *sheet = uiTexFind(TP_TEX_SHEET);
    const int16_t *uvs[2] = {prev, next};
    for (int32_t i = 0; i < 2; i++) {
        UiQuad *q = uiPanelAddQuad(panel);
        uiQuadSetRect(q, 0, i ? float(TP_LIST_H) - 8.0f : 0.0f, uvs[i][2], uvs[i][3]);
        uiQuadSetTexture(q, sheet);
        uiQuadSetUvRect(q, uvs[i][0], uvs[i][1], uvs[i][2], uvs[i][3]);
        l->decorationIcons[i] = uiIconCreate(2 + i);
        uiSpriteSetDepth(l->decorationIcons[i], l->depth);
        uiSpriteSetVisible(l->decorationIcons[i], 0);
    }
    uiWidgetSetVisible(l->decoration, 0);
}

void scrollBarBuild(SquadList *l)
{
    l->scrollBar = uiScrollBarCreate(l->inner);
    // On side 1 the bar lies left of the list's own area, at a negative x, and therefore has to be
    // built after the clip is lifted.
    const float r[4] = {float(l->side ? SCROLL_X1 : SCROLL_X0), 0, 10, TP_LIST_H};
    uiWidgetSetRect(l->scrollBar, r, nullptr);
    uiWidgetSetDepth(l->scrollBar, l->depth);
    uiScrollBarSetOrientation(l->scrollBar, 0);
    uiScrollBarSetColors(l->scrollBar, kWhite);
    float track[2] = {10, TP_LIST_H};
    uiScrollBarSetPartSize(l->scrollBar, 0, track);
    uiWidgetSetVisible(l->scrollBar, 0);
}

// Whether the row can take the cursor's move (the list's own rules).
int32_t moveTo(SquadList *l, uint32_t r, int32_t smooth)
{
    int32_t row = l->cursor, last = l->rowCount - 1;
    bool few = l->rowCount <= TP_LIST_VIEW;
    switch (r) {
    case TP_BTN_UP:
        // Lists that fit the view wrap from end to end. Longer ones stop there and return 0, so
        // the caller neither plays the move sound nor reports a move.
        if (row > l->firstSelectable)
            tpListSetCursor(l, row - 1, smooth, 0);
        else if (few)
            tpListSetCursor(l, last, smooth, 0);
        else
            return 0;
        return 1;
    case TP_BTN_DOWN:
        if (row < last)
            tpListSetCursor(l, row + 1, smooth, 0);
        else if (few)
            tpListSetCursor(l, l->firstSelectable, smooth, 0);
        else
            return 0;
        return 1;
    case TP_BTN_RIGHT:
        // Page moves exist only for lists longer than the view. The target may lie past the end,
        // as tpListSetCursorPage clamps it.
        if (few || row >= last)
            return 0;
        tpListSetCursorPage(l, row + TP_LIST_VIEW);
        return 1;
    case TP_BTN_LEFT:
        if (few || row <= l->firstSelectable)
            return 0;
        tpListSetCursorPage(l, row - TP_LIST_VIEW);
        return 1;
    default: return 0;
    }
}

int32_t clampRow(const SquadList *l, int32_t row)
{
    if (row >= l->rowCount)
        row = l->rowCount - 1;
    // The lower limit is applied after the upper one and so wins if the two conflict.
    if (row < l->firstSelectable)
        row = l->firstSelectable;
    return row < 0 ? 0 : row;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void tpListCreate(SquadList *l, const int16_t pos[2], int32_t side, float depth)
{
    if (!l || !pos)
        return;
    // Destroy also zeroes the callbacks, the snapshot and the column list, so those have to be set
    // after Create. The structure must be zeroed before its first use, because Destroy reads its
    // pointers.
    tpListDestroy(l);
    l->side = uint8_t(side & 1);
    l->x = l->targetX = pos[0];
    l->y = l->targetY = pos[1];
    l->rowCount = TP_LIST_VIEW;
    l->marked = TP_NONE;
    l->depth = depth;
    std::memset(l->selectable, 1, sizeof l->selectable);
    // Side 0 has the names on the left and the values at x 99; side 1 is the mirror image, with
    // the values at 0. The right column waits just outside the list, beyond its right edge for
    // side 0 and its left edge for side 1.
    l->namesX = int16_t(l->side ? TP_LIST_COLUMN_W : 0);
    l->leftX = int16_t(l->side ? 0 : 99);
    l->rightX[0] = l->rightX[2] = int16_t(l->side ? -TP_LIST_COLUMN_W : TP_LIST_W);
    l->rightX[1] = l->leftX;
    UiWidget *inner = tpRootBox(&l->root, l->x, l->y, TP_LIST_W, TP_LIST_H, depth);
    l->inner = inner;
    if (!inner)
        return;
    // This clip comes before the sliding boxes, so rows and columns that move past the list's edge
    // are cut off there.
    clipAt(inner, 0, 0, TP_LIST_W - 1, TP_LIST_H - 1);
    l->rows = tpBoxAt(inner, l->namesX, 0, NAMES_W + 4, TP_LIST_H, depth);
    l->leftBox = tpBoxAt(inner, l->leftX, 0, TP_LIST_COLUMN_W, TP_LIST_H, depth);
    cursorBuild(l);
    l->pictures = tpBoxAt(inner, l->namesX, 0, NAMES_W + 4, TP_LIST_H, depth);
    l->rightBox = tpBoxAt(inner, l->rightX[2], 0, TP_LIST_COLUMN_W, TP_LIST_H, depth);
    uiWidgetSetVisible(l->rightBox, 0);
    // The full clip ends that limit for what is built after it, such as the title above the list
    // and the scroll bar beside it.
    l->fullClip = uiClipWidgetCreate(inner);
    uiClipWidgetSetFull(l->fullClip);
    uiWidgetSetVisible(l->fullClip, 1);
    l->tabBox = tpBoxAt(inner, l->leftX, 0, TP_LIST_COLUMN_W, TP_LIST_H, depth);
    l->rightHeader = tpBoxAt(inner, l->rightX[2], 0, TP_LIST_W, 12, depth);
    tpListTitleBuild(l);
    scrollBarBuild(l);
    decorationBuild(l);
    l->popupIcon = uiIconCreate(l->side ? 0 : 1);
    uiSpriteSetDepth(l->popupIcon, depth);
    uiSpriteSetVisible(l->popupIcon, 0);
    l->hintBox = tpBoxAt(inner, 0, -TP_LIST_ROW, TP_LIST_W, 24, depth);
    uiWidgetSetVisible(l->hintBox, 0);
    tpPopupInit(&l->popup, inner, depth);
    l->popup.place = tpListPopupPlace;
    // The popup keeps this pointer for its placing callback, so the list must not be moved in
    // memory while it is in use.
    l->popup.placeContext = l;
    tpListDirectionEditorBuild(l);
    spritesPlace(l);
    tpListRedraw(l);
}

int32_t tpListDestroy(SquadList *l)
{
    if (!l)
        return 0;
    if (l->root)
        popupsClose(l);
    tpListHintHide(l);
    UiSprite **sprites[5] = {&l->titleIcons[0], &l->titleIcons[1], &l->decorationIcons[0], &l->decorationIcons[1],
                             &l->popupIcon};
    // The sprites have no parent widget that would destroy them, so each one is destroyed by hand.
    for (UiSprite **s : sprites) {
        uiSpriteDestroy(*s);
        *s = nullptr;
    }
    tpRootDestroy(&l->root);
    std::memset(static_cast<void *>(l), 0, sizeof *l);
    return 0;
}

void tpListShow(SquadList *l, int32_t shown)
{
    if (!l || !l->root)
        return;
    uiWidgetSetVisible(l->root, uint8_t(shown ? 1 : 0));
    // The title icons test the root's visibility, so they are updated only after it has changed.
    titleShow(l, l->cycling != 0);
}

void tpListMoveTo(SquadList *l, const int16_t pos[2])
{
    if (!l || !pos)
        return;
    // Setting the target as well cancels any slide still under way.
    l->x = l->targetX = pos[0];
    l->y = l->targetY = pos[1];
    tpRootMove(l->root, l->x, l->y);
    spritesPlace(l);
}

void tpListSetSlideTarget(SquadList *l, const int16_t pos[2])
{
    if (!l || !pos)
        return;
    l->targetX = pos[0];
    l->targetY = pos[1];
}

int32_t tpListSlide(SquadList *l)
{
    if (!l || (l->x == l->targetX && l->y == l->targetY))
        return 0;
    l->x = int16_t(tpApproach(l->x, l->targetX, SLIDE_STEP));
    l->y = int16_t(tpApproach(l->y, l->targetY, SLIDE_STEP));
    tpRootMove(l->root, l->x, l->y);
    spritesPlace(l);
    // The step that reaches the target also returns 1; only the next call returns 0.
    return 1;
}

void tpListTitleBuild(SquadList *l)
{
    if (!l || !l->inner)
        return;
    for (int32_t i = 0; i < 2; i++) {
        l->titleIcons[i] = uiIconCreate(i);
        uiSpriteSetDepth(l->titleIcons[i], l->depth);
        uiSpriteSetVisible(l->titleIcons[i], 0);
    }
    const float r[4] = {l->side ? 58.0f : -5.0f, -17, 100, 18};
    l->title = tpLabelAt(l->inner, TP_FONT_SMALL, r, tpCaptionJoined1(), 1, 1, kWhite);
    uiWidgetSetDepth(l->title, l->depth);
    uiWidgetSetVisible(l->title, 0);
}

void tpListShowCursorDecoration(SquadList *l, int32_t on)
{
    if (!l)
        return;
    l->decorationShown = uint8_t(on ? 1 : 0);
    decorationShow(l);
}

// ---------------------------------------------------------------- cursor

void tpListSetSelection(SquadList *l, int32_t firstSelectable, int32_t rowCount)
{
    if (!l)
        return;
    l->firstSelectable = uint8_t(firstSelectable);
    l->rowCount = uint8_t(rowCount < 1 ? 1 : rowCount > TP_SQUAD ? TP_SQUAD : rowCount);
    // The view is pulled back so that no rows past the end show: with 11 rows in view, 15 rows and
    // firstVisible 8, it becomes 4. Nothing is redrawn and the cursor is not checked here, which
    // is why the line-up screens follow with a forced tpListSetCursor.
    if (l->firstVisible + TP_LIST_VIEW > l->rowCount)
        l->firstVisible = uint8_t(l->rowCount > TP_LIST_VIEW ? l->rowCount - TP_LIST_VIEW : 0);
}

void tpListSetCursor(SquadList *l, int32_t row, int32_t smooth, int32_t force)
{
    if (!l || !l->root)
        return;
    row = clampRow(l, row);
    // Without force, a call for the row the cursor is already on does nothing. Force is needed
    // when the row's content or the selection has changed under the same cursor.
    if (!force && l->cursorShown && l->cursor == row)
        return;
    // The callback runs before the cursor is stored, so l->cursor is still the old row while it
    // receives the new one.
    if (l->cursorMoved)
        l->cursorMoved(l->cursorMovedData, row);
    l->cursor = uint8_t(row);
    l->cursorLocked = uint8_t(tpPopupOpen(&l->popup, row) ? 1 : 0);
    int32_t r = row - l->firstVisible;
    bool shown = l->cursorShown != 0;
    if (r >= TP_LIST_VIEW) {
        // Only a single step past the edge slides, and only with a visible cursor; larger
        // distances jump.
        if (smooth && shown && r == TP_LIST_VIEW) {
            // Advancing firstVisible keeps the cursor at the same place in the view, so the bar
            // need not move. Rows, sprites and scroll bar are brought up to date by scrollStep,
            // hence the early return.
            l->firstVisible++;
            l->scrollDir = -1;
            popupsUpdate(l);
            return;
        }
        // The new row becomes the last visible one: with 11 rows in view, firstVisible 0 and row
        // 15 give 5, which shows rows 5 to 15.
        l->firstVisible = uint8_t(l->firstVisible + r - (TP_LIST_VIEW - 1));
        tpListRedraw(l);
    } else if (r < 0) {
        if (smooth && shown && r == -1) {
            l->firstVisible--;
            l->scrollDir = 1;
            popupsUpdate(l);
            return;
        }
        l->firstVisible = uint8_t(row);
        tpListRedraw(l);
    }
    barPlace(l);
    // First display, or the first after tpListCursorHide. The scroll bar appears with the cursor,
    // and only if there is something to scroll.
    if (!shown) {
        uiQuadSetVisible(l->bar, 1);
        for (UiQuad *q : l->barEnds)
            uiQuadSetVisible(q, 1);
        l->cursorShown = 1;
        decorationShow(l);
        barColor(l);
        if (l->rowCount > TP_LIST_VIEW)
            scrollBarShow(l);
    }
    scrollBarPlace(l);
    popupsUpdate(l);
}

void tpListSetCursorPage(SquadList *l, int32_t row)
{
    if (!l || !l->root)
        return;
    row = clampRow(l, row);
    if (l->cursorMoved)
        l->cursorMoved(l->cursorMovedData, row);
    // This has to be read before the cursor changes, as it is the place in the view the cursor
    // should keep.
    int32_t keep = rel(l);
    l->cursor = uint8_t(row);
    l->cursorLocked = uint8_t(tpPopupOpen(&l->popup, row) ? 1 : 0);
    popupsUpdate(l);
    // With 25 rows, 11 in view, firstVisible 3 and cursor 5, a page down goes to row 16; keeping
    // place 2 gives firstVisible 14, which is also the limit. Nearer the end the limit holds and
    // the cursor moves down within the view instead.
    int32_t first = row - keep, most = l->rowCount - TP_LIST_VIEW;
    if (first > most)
        first = most;
    if (first < 0)
        first = 0;
    if (first != l->firstVisible) {
        l->firstVisible = uint8_t(first);
        tpListRedraw(l);
    }
    barPlace(l);
    scrollBarPlace(l);
}

void tpListCursorRefresh(SquadList *l)
{
    if (l)
        tpListSetCursor(l, l->cursor, 0, 1);
}

void tpListCursorHide(SquadList *l)
{
    if (!l)
        return;
    // Cleared first because decorationShow reads it. The next tpListInput then shows the cursor
    // again at the first selectable row.
    l->cursorShown = 0;
    uiQuadSetVisible(l->bar, 0);
    for (UiQuad *q : l->barEnds)
        uiQuadSetVisible(q, 0);
    uiWidgetSetVisible(l->scrollBar, 0);
    decorationShow(l);
    if (l->closed)
        l->closed(l->closedData);
    popupsClose(l);
}

void tpListPopupPlace(void *context, int32_t row, float rect[4])
{
    const SquadList *l = static_cast<const SquadList *>(context);
    if (!l || !rect)
        return;
    // The popup's width and height come in through rect[2] and rect[3]; only x and y are written.
    float w = rect[2], h = rect[3];
    int32_t r = row - l->firstVisible;
    rect[0] = l->side ? float(TP_LIST_W) - (w + float(POPUP_GAP)) : float(POPUP_GAP);
    float below = float(TP_LIST_ROW * r + TP_LIST_ROW);
    // The popup opens below its row, but above it when the row is more than five down the view or
    // the popup would pass the list's bottom.
    rect[1] = r > POPUP_BELOW_ROWS || below + h > float(TP_LIST_H) ? float(TP_LIST_ROW * r) - h : below;
}

// ---------------------------------------------------------------- frame and input

void tpListFrame(SquadList *l)
{
    if (!l || !l->root)
        return;
    uint8_t now = uint8_t(g_tpSession.sessionFrame & 0xff);
    // Both input functions and the screen may call this in one frame, so the frame's low byte
    // stops the animations from running twice. The framed flag covers a new list, whose lastFrame
    // of 0 could otherwise match.
    if (l->framed && l->lastFrame == now)
        return;
    l->framed = 1;
    l->lastFrame = now;
    scrollStep(l);
    hintStep(l);
    barColor(l);
    rightSlide(l);
    markedTint(l);
}

int32_t tpListInput(SquadList *l, int32_t port)
{
    if (!l || !l->root)
        return TP_RES_NONE;
    tpListFrame(l);
    // Buttons are ignored until the row slide ends, since firstVisible and the drawn rows differ
    // until then.
    if (l->scrollDir != 0)
        return TP_RES_NONE;
    if (!l->cursorShown)
        tpListSetCursor(l, l->firstSelectable, 0, 1);
    uint32_t w = tpInputPressed(port);
    if (tpDecided(w)) {
        // Mode 0 leaves both the check and the sound to the caller, as the line-up screens do with
        // their own cues.
        if (l->decideMode == 0)
            return TP_RES_DECIDE;
        uint8_t si = l->snap ? l->snap->lineup[l->cursor % TP_SQUAD] : uint8_t(TP_NONE);
        // A row counts as absent if its line-up entry is no valid squad index or that player is
        // not available. Preset sessions, and lists without a snapshot, skip this test.
        bool absent = l->snap && !l->snap->presetSession && (si >= TP_SQUAD || !l->snap->available[si]);
        if (!l->selectable[l->cursor % TP_SQUAD] || absent) {
            tpCue(TP_CUE_REFUSE);
            return TP_RES_REFUSED;
        }
        // Mode 2 accepts the row silently; refusals still sound in both non-zero modes.
        if (l->decideMode != 2)
            tpCue(TP_CUE_DECIDE);
        return TP_RES_DECIDE;
    }
    if (tpBacked(w)) {
        tpCue(TP_CUE_CANCEL);
        return TP_RES_BACK;
    }
    int32_t smooth = 1;
    // Holding this button makes rows change at once instead of sliding, which lets the cursor run
    // quickly through a long list.
    if (l->rowCount > TP_LIST_VIEW && tpInputHeld(port, TP_BTN_THIRD))
        smooth = 0;
    // Left and right turn pages only in long lists, so in a short one they are free to switch the
    // popup's details.
    if (l->rowCount <= TP_LIST_VIEW && l->popupKind == 2 && (w & BTN_SIDEWAYS)) {
        l->detailsToggle ^= 1;
        popupsUpdate(l);
        tpCue(TP_CUE_MOVE);
        return TP_RES_NONE;
    }
    uint32_t r = tpInputRepeat(port) & BTN_DIRECTIONS;
    if (!moveTo(l, r, smooth))
        return TP_RES_NONE;
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

int32_t tpListDecideMove(SquadList *l, int32_t port)
{
    if (!l || !l->root)
        return TP_RES_NONE;
    tpListFrame(l);
    uint32_t w = tpInputPressed(port);
    // If both buttons are pressed in the same frame, next wins.
    bool next = (w & BTN_NEXT) != 0, previous = !next && (w & BTN_PREVIOUS);
    if (!next && !previous)
        return TP_RES_NONE;
    // Verdict 1 steps to the neighbouring row, 2 is passed on without moving the cursor, and
    // anything else is refused.
    int32_t verdict = tpPopupDecide(&l->popup);
    if (verdict == 1) {
        int32_t row = l->cursor + (next ? 1 : -1);
        bool few = l->rowCount <= TP_LIST_VIEW;
        if (row >= l->rowCount || row < l->firstSelectable) {
            // Short lists wrap to the other end; long ones stay put, with no sound and no result.
            if (!few)
                return TP_RES_NONE;
            row = next ? l->firstSelectable : l->rowCount - 1;
        }
        tpListSetCursor(l, row, 1, 0);
        tpCue(TP_CUE_DECIDE);
        return TP_RES_POPUP_A;
    }
    if (verdict == 2) {
        tpCue(TP_CUE_DECIDE);
        return TP_RES_POPUP_B;
    }
    tpCue(TP_CUE_REFUSE);
    return TP_RES_REFUSED;
}

// ---------------------------------------------------------------- columns

void tpListSetColumnList(SquadList *l, const uint8_t *kinds, int32_t count)
{
    if (!l || !kinds)
        return;
    // The count is limited to the size of the cycle array before the copy. An empty list leaves
    // the present column kind as it is.
    l->cycleCount = uint8_t(count < 0 ? 0 : count > TP_LIST_COLUMNS ? TP_LIST_COLUMNS : count);
    std::memcpy(l->cycle, kinds, l->cycleCount);
    l->cycleIndex = 0;
    if (l->cycleCount)
        l->leftKind = l->savedLeftKind = l->cycle[0];
    tpListRedraw(l);
}

void tpListSetLeftColumn(SquadList *l, int32_t kind)
{
    if (!l)
        return;
    l->leftKind = uint8_t(kind);
    tpListRedraw(l);
}

void tpListSetLeftColumnIndex(SquadList *l, int32_t index)
{
    if (!l || !l->cycleCount)
        return;
    // The second addition handles negative steps: with 5 columns, -1 % 5 is -1, and adding 5 gives
    // index 4.
    l->cycleIndex = uint8_t(((index % l->cycleCount) + l->cycleCount) % l->cycleCount);
    tpListSetLeftColumn(l, l->cycle[l->cycleIndex]);
}

void tpListSetColumnCycle(SquadList *l, int32_t on)
{
    if (!l)
        return;
    on = on ? 1 : 0;
    // Only a real change of state does anything to the column. Switching off remembers the kind on
    // show, and switching on finds its place in the cycle and brings it back; a kind that is not
    // in the cycle leaves the index alone.
    if (on && !l->cycling) {
        for (int32_t i = 0; i < l->cycleCount; i++)
            if (l->cycle[i] == l->savedLeftKind)
                l->cycleIndex = uint8_t(i);
        tpListSetLeftColumn(l, l->savedLeftKind);
    } else if (!on && l->cycling) {
        l->savedLeftKind = l->leftKind;
    }
    l->cycling = uint8_t(on);
    titleShow(l, on != 0);
}

int32_t tpListColumnCycleInput(SquadList *l, int32_t port)
{
    // An empty cycle has to stop here, before any step is taken.
    if (!l || !l->cycling || !l->cycleCount)
        return TP_RES_NONE;
    uint32_t w = tpInputPressed(port);
    int32_t step = (w & BTN_NEXT) ? 1 : (w & BTN_PREVIOUS) ? -1 : 0;
    if (!step)
        return TP_RES_NONE;
    tpListSetLeftColumnIndex(l, l->cycleIndex + step);
    tpCue(TP_CUE_CHANGE);
    return TP_RES_MOVED;
}

void tpListSetRightColumn(int32_t kind, SquadList *l)
{
    if (!l || !l->root)
        return;
    // The cycling state is saved only when the column opens. Changing the kind of an open column
    // would otherwise save the 0 set here and lose the original.
    if (!l->rightOpen) {
        l->savedCycling = l->cycling;
        tpListSetColumnCycle(l, 0);
    }
    l->rightKind = uint8_t(kind);
    l->rightOpen = 1;
    // A kind that the left column already shows starts at its resting place; a different one
    // slides in from outside.
    l->rightX[2] = kind == l->leftKind ? l->rightX[1] : l->rightX[0];
    boxMove(l->rightBox, l->rightX[2], 0);
    uiWidgetSetVisible(l->rightBox, 1);
    uiWidgetDestroyChildren(l->rightHeader);
    boxMove(l->rightHeader, l->rightX[2], 0);
    tpListRedraw(l);
}

void tpListRightColumnClose(SquadList *l)
{
    if (!l || !l->rightOpen)
        return;
    uiWidgetDestroyChildren(l->rightBox);
    uiWidgetDestroyChildren(l->rightHeader);
    uiWidgetSetVisible(l->rightBox, 0);
    l->rightOpen = 0;
    // Back at the hidden place before cycling is restored, which may redraw the list with its
    // saved left kind.
    l->rightX[2] = l->rightX[0];
    tpListSetColumnCycle(l, l->savedCycling);
}

void tpListModeEnd(SquadList *l)
{
    if (!l)
        return;
    // Unlike tpListCursorHide, this leaves the cursor and its bar showing and only ends the extra
    // columns, boxes and popups.
    tpListRightColumnClose(l);
    tpListModeBoxesClose(l);
    if (l->closed)
        l->closed(l->closedData);
    popupsClose(l);
}
