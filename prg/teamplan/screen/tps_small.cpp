// The team bar (the side's emblem and three-letter name above its panels)
// and the opponent list (a short rotating list of the opponents' players,
// for choosing a marking target).
#include "prg/data/gamedb.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/team/emb_set.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// ROW_FIRST is one pitch above an inset of 2 (2 - 21 = -19), which puts the first of the five rows
// above the clipped window. The first and last rows are spares that slide into view while
// scrolling.
enum : int32_t {
    BAR_W = 158,
    BAR_H = 23,
    BAR_STEP = 40,
    LIST_W = 152,
    LIST_H = 85,
    ROWS = 5,
    ROW_PITCH = 21,
    ROW_FIRST = -19,
    SCROLL_STEP = 4,
    GROUP_TEXTURED_COLOURED = 3,
};

const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kTitle[4] = {255, 234, 0, 255};
const uint8_t kBody[4] = {205, 205, 205, 255};

UiWidget *texturedPanel(UiWidget *parent)
{
    UiWidget *p = uiPanelCreate(parent);
    uiPanelSetGroupKind(p, GROUP_TEXTURED_COLOURED);
    uiWidgetSetVisible(p, 1);
    return p;
}

// ---------------------------------------------------------------- opponent list rows

void drawRows(OpponentList *l)
{
    // A hidden list has no rows widget, so loading and selecting still work on the data and
    // nothing is drawn.
    if (!l->rows)
        return;
    uiWidgetDestroyChildren(l->rows);
    if (!l->opponents || l->entryCount == 0)
        return;
    UiWidget *panel = texturedPanel(l->rows);
    UiTexRef *icons = uiTexFind(TP_TEX_POSITION);
    const TeamPlanWork *w = l->opponents;
    for (int32_t r = 0; r < ROWS; r++) {
        // Row 0 shows the entry before topRow, and adding entryCount keeps the sum from going
        // negative. With 10 entries and entry 4 selected, topRow is 3 and the rows show 2, 3, 4, 5
        // and 6, so the selection sits in the middle. A list shorter than five repeats its
        // entries.
        int32_t entry = (l->topRow + l->entryCount - 1 + r) % l->entryCount;
        uint8_t position = l->entries[entry];
        uint8_t si = w->match.body.lineup[position];
        float y = float(ROW_FIRST + ROW_PITCH * r);
        // A player without a name picture leaves the name blank, but his position icon is still
        // drawn.
        if (si < TP_SQUAD && w->nameTextures[si]) {
            const float rect[4] = {2, y, 116, float(ROW_PITCH)};
            uiQuadSetColor(tpDrawBakedText(panel, static_cast<const UiBakedText *>(w->nameTextures[si]), rect, 0,
                                           1, nullptr),
                           kBlack);
        }
        if (icons) {
            int16_t uv[4];
            tpPositionIconUv(uv, w->match.body.slots[0].posCode[position]);
            UiQuad *q = tpQuad(panel, 120, y + 3, 28, 15, kWhite);
            uiQuadSetTexture(q, icons);
            uiQuadSetUvRect(q, uv[0], uv[1], uv[2], uv[3]);
        }
    }
    // Scrolling shifts the whole block of rows; the entries in it stay the same until the scroll
    // ends and topRow changes.
    const float offset[4] = {1.0f, 22.0f + float(l->scrollOffset), 0, 0};
    uiWidgetSetRect(l->rows, offset, nullptr);
    l->rows->dirty = UI_WIDGET_DIRTY_ALL;
}

// Starts by hiding the list, which frees the previous widgets and arrows, so it can be called
// again on a list already on screen.
void buildList(OpponentList *l)
{
    tpOppListShow(l, 0);
    UiWidget *box = tpRootBox(&l->root, l->x, l->y, LIST_W, LIST_H, l->depth);
    UiWidget *panel = texturedPanel(box);
    const float rect[4] = {0, 0, LIST_W, LIST_H};
    tpDrawWindow(panel, rect);
    tpQuad(panel, 1, 22, 150, 62, kBody);
    const float title[4] = {1, 1, 150, 20};
    tpLabelAt(box, TP_FONT_SMALL, title, tpMsgText(0x3F000E), 1, 1, kTitle);
    // The rows box is created between this clip and the full one below, which confines the spare
    // rows to the window from 22 to 83.
    UiWidget *clip = uiClipWidgetCreate(box);
    const int16_t corners[4] = {1, 22, 150, 83};
    uiClipWidgetSetRect(clip, corners);
    uiWidgetSetVisible(clip, 1);
    l->rows = uiBoxCreate(box);
    uiWidgetSetDepth(l->rows, l->depth);
    uiWidgetSetVisible(l->rows, 1);
    UiWidget *full = uiClipWidgetCreate(box);
    uiClipWidgetSetFull(full);
    uiWidgetSetVisible(full, 1);
    for (int32_t i = 0; i < 2; i++) {
        // The arrows take screen positions, not positions within the box: just left of the list,
        // or at its right edge when sideFlag is set. They are sprites kept apart from the root, so
        // tpOppListShow destroys them separately.
        const float at[2] = {float(l->x + (l->sideFlag ? 150 : -16)), float(l->y + (i ? 66 : 22))};
        l->arrows[i] = uiIconCreateAt(2 + i, at);
    }
    drawRows(l);
}

}  // namespace

// ---------------------------------------------------------------- team bar

void tpTeamBarCreate(TeamBar *bar, const int16_t pos[2], int32_t side, float depth, const TeamPlanWork *work,
                     int32_t withLine)
{
    if (!bar || !pos)
        return;
    // Destroying resets the whole record, so the position has to be set after it.
    tpTeamBarDestroy(bar);
    tpTeamBarPlace(bar, pos, side);
    UiWidget *box = tpRootBox(&bar->root, bar->x, bar->y, BAR_W, BAR_H, depth);
    UiWidget *panel = texturedPanel(box);
    bar->emblems = uiEmblemSetCreate(1);
    // Without a team, or with the neutral one, the bar stays empty apart from the optional line.
    if (work && work->teamId != TP_NEUTRAL_TEAM) {
        // The two sides mirror each other: side 0 has its emblem at 0 and the name from 24, side 1
        // has the name from 0 to 134 and the emblem at 136.
        const float name[4] = {side ? 0.0f : 24.0f, 0, BAR_W - 24, BAR_H};
        tpLabelAt(box, tpTextFont(), name, dbTeamName(work->teamId, 2), side ? 2 : 0, 1, kWhite);
        const float at[2] = {side ? 136.0f : 0.0f, 0};
        tpDrawTeamEmblem(panel, at, bar->emblems, work->teamId);
    }
    if (withLine)
        tpQuad(panel, 0, 18, BAR_W, 2, kBlack);
}

// The position is the bar's outer edge, so side 1 is measured from its right end: x = 600 puts the
// left edge at 600 - 158 = 442.
void tpTeamBarSetTarget(TeamBar *bar, const int16_t pos[2], int32_t side)
{
    if (!bar || !pos)
        return;
    bar->targetX = int16_t(pos[0] - (side ? BAR_W : 0));
    bar->targetY = pos[1];
}

// Sets the target as well as the position, so a bar just placed has no slide left to run.
void tpTeamBarPlace(TeamBar *bar, const int16_t pos[2], int32_t side)
{
    if (!bar || !pos)
        return;
    tpTeamBarSetTarget(bar, pos, side);
    bar->x = bar->targetX;
    bar->y = bar->targetY;
    tpRootMove(bar->root, bar->x, bar->y);
}

// Returns 1 when it moved the bar and 0 once it rests at its target, so a caller can repeat it
// until it answers 0.
int32_t tpTeamBarSlide(TeamBar *bar)
{
    if (!bar || (bar->x == bar->targetX && bar->y == bar->targetY))
        return 0;
    bar->x = int16_t(tpApproach(bar->x, bar->targetX, BAR_STEP));
    bar->y = int16_t(tpApproach(bar->y, bar->targetY, BAR_STEP));
    tpRootMove(bar->root, bar->x, bar->y);
    return 1;
}

void tpTeamBarDestroy(TeamBar *bar)
{
    if (!bar)
        return;
    tpRootDestroy(&bar->root);
    if (bar->emblems)
        uiEmblemSetFree(bar->emblems);
    *bar = TeamBar{};
}

// ---------------------------------------------------------------- opponent list

void tpOppListCreate(OpponentList *l, const int16_t pos[2], int32_t sideFlag, float depth, int32_t lower)
{
    if (!l || !pos)
        return;
    // Destroying the list clears its opponents pointer, so it is saved and put back. The entries
    // are not kept: the rows stay empty until tpOppListLoad fills them.
    const TeamPlanWork *opponents = l->opponents;
    tpOppListDestroy(l);
    l->opponents = opponents;
    l->x = pos[0];
    // With lower set, the position is the bottom edge: y = 300 puts the top at 300 - 85 = 215.
    l->y = int16_t(lower ? pos[1] - LIST_H : pos[1]);
    l->sideFlag = uint8_t(sideFlag ? 1 : 0);
    l->depth = depth;
    l->markedEntry = TP_NONE;
    buildList(l);
}

void tpOppListLoad(OpponentList *l, const TeamPlanWork *opponents)
{
    if (!l)
        return;
    l->opponents = opponents;
    l->entryCount = 0;
    // Line-up position 0 is left out, so there are at most ten entries. Empty positions and
    // excluded players are skipped, and a null opponents pointer gives an empty list.
    for (uint8_t p = 1; opponents && p < TP_ELEVEN; p++) {
        uint8_t si = opponents->match.body.lineup[p];
        if (si < TP_SQUAD && !opponents->excluded[si])
            l->entries[l->entryCount++] = p;
    }
    if (l->selected < l->entryCount)
        drawRows(l);
}

void tpOppListSelect(OpponentList *l, int32_t position)
{
    if (!l || l->entryCount == 0)
        return;
    // The last entry is the fallback when the position is not in the list, for example because
    // that player is excluded.
    l->selected = uint8_t(l->entryCount - 1);
    for (uint8_t i = 0; i < l->entryCount; i++)
        if (l->entries[i] == position) {
            l->selected = i;
            break;
        }
    // topRow is the entry before the selected one, wrapping at the start: with 10 entries and
    // entry 0 selected it is 9.
    l->topRow = uint8_t((l->selected + l->entryCount - 1) % l->entryCount);
    drawRows(l);
}

// Call once a frame while the list is open. An empty list answers TP_RES_BACK at once, since there
// is nothing to choose.
int32_t tpOppListInput(OpponentList *l, int32_t port)
{
    if (!l || l->entryCount == 0)
        return TP_RES_BACK;
    // A running scroll takes the whole call, so buttons are not read until it ends. At 4 pixels a
    // call the offset passes the 21-pixel pitch on the sixth call, at 24; topRow then moves on and
    // the offset returns to 0, so the picture continues without a jump.
    if (l->scrollDir) {
        l->scrollOffset = int16_t(l->scrollOffset + SCROLL_STEP * l->scrollDir);
        if (l->scrollOffset >= ROW_PITCH || l->scrollOffset <= -ROW_PITCH) {
            l->topRow = uint8_t((l->selected + l->entryCount - 1) % l->entryCount);
            l->scrollOffset = l->scrollDir = 0;
        }
        drawRows(l);
        return TP_RES_NONE;
    }
    uint32_t w = tpInputPressed(port), r = tpInputRepeat(port);
    int32_t answer = tpInputAnswer(w);
    if (answer != TP_RES_NONE)
        return answer;
    // The repeat word must be exactly up or down; both together, or either with another button,
    // move nothing.
    if (r != TP_BTN_UP && r != TP_BTN_DOWN)
        return TP_RES_NONE;
    bool up = r == TP_BTN_UP;
    // The selection changes at once and the rows follow, so a caller that gets TP_RES_MOVED
    // already reads the new entry. Up slides the rows downwards, hence the positive direction.
    l->selected = uint8_t(up ? (l->selected + l->entryCount - 1) % l->entryCount : (l->selected + 1) % l->entryCount);
    l->scrollDir = int16_t(up ? 1 : -1);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

void tpOppListShow(OpponentList *l, int32_t show)
{
    if (!l)
        return;
    if (show) {
        buildList(l);
        // After a rebuild the cursor returns to the marked entry. The TP_NONE set at creation
        // stands for no mark and leaves the selection as it was.
        if (l->markedEntry < l->entryCount)
            tpOppListSelect(l, l->entries[l->markedEntry]);
        return;
    }
    tpRootDestroy(&l->root);
    // The rows went with the root, so the pointer is cleared to stop drawRows from using a
    // destroyed widget.
    l->rows = nullptr;
    for (UiSprite *&a : l->arrows) {
        uiSpriteDestroy(a);
        a = nullptr;
    }
}

// Frees the widgets before resetting the record, which also forgets the entries, the selection and
// the opponents pointer.
void tpOppListDestroy(OpponentList *l)
{
    if (!l)
        return;
    tpOppListShow(l, 0);
    *l = OpponentList{};
}
