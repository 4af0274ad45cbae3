// The formation list: the presets, the team's own formation and "no
// change" on a drum of thirteen rows that turns two pixels a frame, the
// current entry in the framed middle row and each formation family on a
// band of its own colours; and the names of formations and position
// classes the formation panels show.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

enum : int32_t {
    LIST_W = 164,
    LIST_H = 204,
    ROWS = 13,
    SLOTS = ROWS + 1,           // the fourteenth slot holds no entry and ends the last band
    CURRENT_ROW = 6,
    ROW_H = 20,
    FIRST_ROW_Y = -40,
    SCROLL_STEP = 2,
    FAMILY_NONE = -1,
    GROUP_COLOURED = 2,
    MSG_OWN_FORMATION = 0x3d0020,
    MSG_NO_CHANGE = 0x3d0021,
    MSG_POSITION_GROUP = 0x650000,
};

const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kFrameDark[4] = {76, 75, 49, 255};
const uint8_t kFrameLight[4] = {243, 231, 10, 255};
// Band colours by family: dark, light.
const uint8_t kBands[5][2][4] = {
    {{24, 32, 80, 255}, {56, 64, 112, 255}},
    {{20, 44, 76, 255}, {68, 92, 140, 255}},
    {{0, 16, 88, 255}, {32, 48, 120, 255}},
    {{104, 44, 0, 255}, {152, 76, 0, 255}},
    {{92, 24, 72, 255}, {124, 56, 104, 255}},
};
// Message entries of group 0x65 for position classes 0-13.
const uint8_t kPositionEntries[14] = {0x01, 0x07, 0x05, 0x07, 0x0d, 0x0f, 0x13,
                                      0x15, 0x19, 0x1b, 0x1d, 0x21, 0x25, 0x27};

UiWidget *panelIn(UiWidget *parent, int32_t kind)
{
    UiWidget *p = uiPanelCreate(parent);
    uiPanelSetGroupKind(p, kind);
    uiWidgetSetVisible(p, 1);
    return p;
}

UiWidget *boxAt(UiWidget *parent, const float rect[4], float depth)
{
    UiWidget *b = uiBoxCreate(parent);
    uiWidgetSetRect(b, rect, nullptr);
    uiWidgetSetDepth(b, depth);
    uiWidgetSetVisible(b, 1);
    return b;
}

// One band of `rows` rows from row `first`: two half-width quads, dark to
// light and light to dark.
void addBand(FormationList *l, UiWidget *panel, int32_t family, int32_t first, int32_t rows)
{
    if (family == FAMILY_NONE || rows <= 0)
        return;
    const uint8_t *dark = kBands[family][0], *light = kBands[family][1];
    float y = float(FIRST_ROW_Y + ROW_H * first), h = float(ROW_H * rows), half = l->body[2] / 2;
    UiQuad *left = tpQuad(panel, 0, y, half, h, dark);
    uiQuadSetVertexColor(left, 1, light);
    uiQuadSetVertexColor(left, 3, light);
    UiQuad *right = tpQuad(panel, half, y, half, h, light);
    uiQuadSetVertexColor(right, 1, dark);
    uiQuadSetVertexColor(right, 3, dark);
}

void placeBoxes(FormationList *l)
{
    const float r[4] = {l->body[0], l->body[1] + float(l->scrollOffset), l->body[2], l->body[3]};
    UiWidget *boxes[2] = {l->bands, l->labels};
    for (UiWidget *b : boxes) {
        uiWidgetSetRect(b, r, nullptr);
        if (b)
            b->dirty = UI_WIDGET_DIRTY_ALL;
    }
}

void tpFormListRebuild(FormationList *l)
{
    if (!l->bands || !l->labels)
        return;
    uiWidgetDestroyChildren(l->bands);
    uiWidgetDestroyChildren(l->labels);
    UiWidget *panel = panelIn(l->bands, GROUP_COLOURED);
    int32_t family = FAMILY_NONE, first = 0;
    for (int32_t row = 0; row < SLOTS; row++) {
        int32_t f = row < ROWS ? tpFormListFamily(tpFormListRowEntry(l->current, row)) : FAMILY_NONE;
        if (f == family)
            continue;
        addBand(l, panel, family, first, row - first);
        family = f;
        first = row;
    }
    for (int32_t row = 0; row < ROWS; row++) {
        const float r[4] = {0, float(FIRST_ROW_Y + ROW_H * row), l->body[2], ROW_H};
        tpLabelAt(l->labels, TP_FONT_SMALL, r, tpFormationName(tpFormListRowEntry(l->current, row)), 1, 1, kWhite);
    }
    placeBoxes(l);
}

// The frame over the middle row: a dark frame three pixels thick with a
// light line inside it, one pixel from the edge.
void cursorFrame(FormationList *l, UiWidget *parent)
{
    const float w = l->body[2] + 4, h = 22;
    const float r[4] = {l->body[0] - 2, l->body[1] + 79, w, h};
    UiWidget *panel = panelIn(boxAt(parent, r, l->depth), GROUP_COLOURED);
    tpQuad(panel, 0, 0, w, 3, kFrameDark);
    tpQuad(panel, 0, h - 3, w, 3, kFrameDark);
    tpQuad(panel, 0, 3, 3, h - 6, kFrameDark);
    tpQuad(panel, w - 3, 3, 3, h - 6, kFrameDark);
    tpQuad(panel, 1, 1, w - 2, 1, kFrameLight);
    tpQuad(panel, 1, h - 2, w - 2, 1, kFrameLight);
    tpQuad(panel, 1, 2, 1, h - 4, kFrameLight);
    tpQuad(panel, w - 2, 2, 1, h - 4, kFrameLight);
}

// One frame of a running scroll: two pixels, then the drum turns round the
// new current entry once the row's 20 pixels are passed.
void tpFormListScroll(FormationList *l)
{
    if (l->scrollDir == 0)
        return;
    l->scrollOffset = int16_t(l->scrollOffset + SCROLL_STEP * l->scrollDir);
    if (l->scrollOffset * l->scrollDir < ROW_H) {
        placeBoxes(l);
        return;
    }
    l->scrollDir = 0;
    l->scrollOffset = 0;
    tpFormListRebuild(l);
}

}  // namespace

const char *tpFormationName(int32_t entry)
{
    if (const char *preset = tpPresetName(entry))
        return preset;
    const char *text = tpMsgText(entry == TP_FORM_OWN ? MSG_OWN_FORMATION : MSG_NO_CHANGE);
    return text ? text : "";
}

const char *tpPositionName(int32_t cls)
{
    if (cls < 0 || cls >= int32_t(sizeof kPositionEntries))
        return "";
    const char *text = tpMsgText(MSG_POSITION_GROUP | kPositionEntries[cls]);
    return text ? text : "";
}

int32_t tpFormListFamily(int32_t entry)
{
    if (entry <= 7)
        return 0;
    if (entry <= 14)
        return 1;
    if (entry <= 20)
        return 2;
    return entry == TP_FORM_OWN ? 4 : 3;
}

int32_t tpFormListRowEntry(int32_t current, int32_t row) { return (current + row + 17) % TP_FORM_ENTRIES; }

void tpFormListCreate(FormationList *l, int16_t x, int16_t y, int32_t side, float depth)
{
    if (!l)
        return;
    tpFormListDestroy(l);
    l->depth = depth;
    UiWidget *box = tpRootBox(&l->root, x, y, LIST_W, LIST_H, depth);
    l->box = box;
    const float rect[4] = {0, 0, LIST_W, LIST_H};
    tpDrawBox(box, rect, side, 0);
    tpRectBody(l->root, l->body, 0);
    UiWidget *clip = uiClipWidgetCreate(box);
    const int16_t corners[4] = {int16_t(l->body[0]), int16_t(l->body[1]), int16_t(l->body[0] + l->body[2] - 1),
                                int16_t(l->body[1] + l->body[3] - 1)};
    uiClipWidgetSetRect(clip, corners);
    uiWidgetSetVisible(clip, 1);
    l->bands = boxAt(box, l->body, depth);
    l->labels = boxAt(box, l->body, depth);
    UiWidget *full = uiClipWidgetCreate(box);
    uiClipWidgetSetFull(full);
    uiWidgetSetVisible(full, 1);
    cursorFrame(l, box);
    tpFormListRebuild(l);
}

void tpFormListSet(FormationList *l, int32_t entry)
{
    if (!l)
        return;
    l->current = uint8_t(((entry % TP_FORM_ENTRIES) + TP_FORM_ENTRIES) % TP_FORM_ENTRIES);
    l->scrollDir = 0;
    l->scrollOffset = 0;
    tpFormListRebuild(l);
}

int32_t tpFormListInput(FormationList *l, int32_t port)
{
    if (!l)
        return TP_RES_NONE;
    tpFormListScroll(l);
    if (l->scrollDir != 0)
        return TP_RES_NONE;
    uint32_t w = tpInputPressed(port), r = tpInputRepeat(port);
    int32_t answer = tpInputAnswer(w);
    if (answer != TP_RES_NONE)
        return answer;
    if (r != TP_BTN_UP && r != TP_BTN_DOWN)
        return TP_RES_NONE;
    bool up = r == TP_BTN_UP;
    l->current = uint8_t(up ? (l->current + TP_FORM_ENTRIES - 1) % TP_FORM_ENTRIES : (l->current + 1) % TP_FORM_ENTRIES);
    l->scrollDir = int8_t(up ? 1 : -1);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

void tpFormListDestroy(FormationList *l)
{
    if (!l)
        return;
    tpRootDestroy(&l->root);
    *l = FormationList{};
}
