// The squad list's value columns: the 54 x 244 column box with its grid
// and stripes, the header tab above it, and what each column kind draws
// per row: positions and numbers, status and stamina, cards, set-piece
// takers, marking, controller ports and the restart kickers.
#include <cstdio>
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/text/msg_format.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// MARK_ICONS bounds the natural position codes that get a picture. NATURAL_NONE lies inside that
// range but gets none, so positionIcon has to test for both. STAMINA_W is a multiple of 4, which
// lets the rounding in tpListStaminaWidth reach the full width at 100.
enum : int32_t {
    GROUP_TEXTURED = 1,
    GROUP_COLOURED = 2,
    GROUP_TEXTURED_COLOURED = 3,
    ICON_W = 28,
    ICON_H = 15,
    NATURAL_NONE = 11,
    MARK_ICONS = 12,
    ROLE_CODES = 34,
    STAMINA_W = 28,
};
constexpr uint32_t MSG_PORT = 0x6C0067;

const uint8_t kGrid[4] = {75, 75, 75, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kYellow[4] = {255, 240, 22, 255};
const uint8_t kRed[4] = {225, 52, 52, 255};
// Status icons by status 0-15: (u, v) on side 0 and on side 1.
const int16_t kStatus[16][2][2] = {
    {{104, 223}, {104, 223}}, {{120, 223}, {184, 223}}, {{136, 223}, {200, 223}}, {{152, 223}, {216, 223}},
    {{168, 223}, {168, 223}}, {{104, 207}, {104, 207}}, {{120, 207}, {184, 207}}, {{136, 207}, {200, 207}},
    {{152, 207}, {216, 207}}, {{168, 207}, {168, 207}}, {{136, 239}, {136, 239}}, {{120, 239}, {120, 239}},
    {{104, 239}, {104, 239}}, {{152, 239}, {152, 239}}, {{168, 239}, {168, 239}}, {{184, 239}, {184, 239}},
};
// The u of the marking pictures by kind, all at v 225. They start 29 apart and are ICON_W (28)
// wide.
const int16_t kMarkIcons[4] = {375, 404, 433, 462};
// Taker pictures by set-piece kind 0-4: (u, v, w, h) and where in the row.
const int16_t kTakerUv[5][4] = {{16, 181, 14, 10}, {16, 172, 14, 10}, {1, 181, 14, 10}, {1, 172, 14, 10},
                                {31, 171, 20, 20}};
// Offsets within the row. Kinds 0-3 form a two by two block, with 3 and 1 on top and 2 and 0
// below, and kind 4 has the larger cell to their right.
const float kTakerAt[5][2] = {{17, 12}, {17, 2}, {2, 12}, {2, 2}, {32, 2}};
const int16_t kTabV[4] = {230, 217, 243, 204};

// What one drawing call carries to its helpers: the list, its snapshot, the column box and the
// panels that receive quads. Textured quads go to panel and flat ones to flat, and side1 selects
// the mirrored arrangement within the column.
struct Draw {
    const SquadList *l;
    const ListSnapshot *s;
    UiWidget *box, *panel;
    UiTexRef *sheet, *icons;
    bool side1;
    // Flat quads (lines, bars) get a coloured panel of their own: a textured
    // group would lay its texture over them.  Made when first needed.
    UiWidget *flat = nullptr;

    // Copies the texture rectangle (u, v, tw, th) to x, y, w, h in the panel. Gives null when the
    // panel yields no quad.
    UiQuad *pic(UiTexRef *tex, float x, float y, float w, float h, int16_t u, int16_t v, int16_t tw, int16_t th)
    {
        UiQuad *q = uiPanelAddQuad(panel);
        if (!q)
            return nullptr;
        uiQuadSetRect(q, x, y, w, h);
        uiQuadSetTexture(q, tex);
        uiQuadSetUvRect(q, u, v, tw, th);
        return q;
    }
    // The flat panel is created by the first fill, so a column without lines or bars never gets
    // one. tpListColumnGrid presets flat to its own coloured panel, and its fills therefore share
    // that one.
    UiQuad *fill(float x, float y, float w, float h, const uint8_t c[4])
    {
        if (!flat)
            flat = tpPanelIn(box, GROUP_COLOURED, l->depth);
        UiQuad *q = uiPanelAddQuad(flat);
        if (!q)
            return nullptr;
        uiQuadSetRect(q, x, y, w, h);
        uiQuadSetColor(q, c);
        return q;
    }
    UiWidget *label(int32_t font, float x, float y, float w, float h, const char *text, int32_t alignH,
                    const uint8_t *c = kWhite)
    {
        const float r[4] = {x, y, w, h};
        UiWidget *lab = tpLabelAt(box, font, r, text, alignH, 1, c);
        uiWidgetSetDepth(lab, l->depth);
        return lab;
    }
};

// Maps a list row to a member index. Rows outside the squad, such as row -1 just above the list,
// give TP_NONE, which the drawing loop drops with its si >= TP_SQUAD test.
uint8_t memberAt(const ListSnapshot *s, int32_t row) { return row >= 0 && row < TP_SQUAD ? s->lineup[row] : uint8_t(TP_NONE); }

float rowY(int32_t k) { return float(TP_LIST_ROW * k); }

// "%d" of a shirt number 1-99 of a member who is not excluded, else the
// dash (or, for a marking target, the double dash).
void numberText(const ListSnapshot *s, uint8_t si, char *out, size_t n, const char *none)
{
    // The bound on si has to come first, because the other tests use it as an index.
    if (si < TP_SQUAD && !s->excluded[si] && s->shirtNumber[si] >= 1 && s->shirtNumber[si] <= 99)
        std::snprintf(out, n, "%d", s->shirtNumber[si]);
    else
        std::snprintf(out, n, "%s", none);
}

void numbers(Draw &d, int32_t k, uint8_t si)
{
    char text[8];
    numberText(d.s, si, text, sizeof text, "-");
    d.label(TP_FONT_WIDE, d.side1 ? 32 : 2, rowY(k) + 2, 20, 20, text, 2);
}

// Rows of the eleven show the role held in the line-up, looked up by row. Later rows show the
// member's natural position, looked up by member index, and draw nothing for an excluded member or
// one without abilities.
void positionIcon(Draw &d, int32_t k, int32_t row, uint8_t si)
{
    float x = d.side1 ? 3 : 23;
    int16_t uv[4];
    if (row >= TP_ELEVEN) {
        if (d.s->excluded[si] || !d.s->abilities[si])
            return;
        // The natural position is the low four bits of the first ability word, so it can be 0-15.
        // Codes 11-15 leave the cell without an icon.
        int32_t natural = int32_t(d.s->abilities[si][0] & 0xf);
        if (natural >= MARK_ICONS || natural == NATURAL_NONE)
            return;
        tpMarkIconUv(uv, natural);
    } else {
        if (d.s->roles[row] >= ROLE_CODES)
            return;
        tpPositionIconUv(uv, d.s->roles[row]);
    }
    d.pic(d.icons, x, rowY(k) + 4, ICON_W, ICON_H, uv[0], uv[1], uv[2], uv[3]);
}

// A bar of `value` percent: its background and the bar growing from the
// left on side 0, from the right on side 1, its growing end lightened.
void bar(Draw &d, float x0, float y, float h, int32_t value, const uint8_t base[4], int32_t light)
{
    static const uint8_t kBack[4] = {35, 80, 121, 255};
    d.fill(x0, y, STAMINA_W, h, kBack);
    // The width comes out in steps of 4. A value of 50 gives 16 of the 28 units, and a value below
    // 8 gives 0, leaving just the background.
    int32_t w = tpListStaminaWidth(value);
    // On side 1 the bar starts at x0 + 28 - w, which keeps its right edge fixed while the left one
    // moves.
    UiQuad *q = d.fill(d.side1 ? x0 + float(STAMINA_W - w) : x0, y, float(w), h, base);
    uint8_t end[4] = {0, 0, 0, 255};
    // The growing end moves towards light in proportion to the width. For the stamina green (0,
    // 180, 0) with light 255 and w 16 it becomes (145, 222, 145), and at the full 28 it is white.
    // value is expected to be 0-100, since nothing here clamps it.
    for (int32_t c = 0; c < 3; c++)
        end[c] = uint8_t(base[c] + (light - base[c]) * w / STAMINA_W);
    // Vertices 0 and 2 are the left edge, 1 and 3 the right.
    uiQuadSetVertexColor(q, d.side1 ? 0 : 1, end);
    uiQuadSetVertexColor(q, d.side1 ? 2 : 3, end);
}

// Icon and bar swap places between the sides: the bar starts at 6 with the icon at 36 on side 0,
// and the icon is at 3 with the bar at 20 on side 1. An excluded member gets neither.
void status(Draw &d, int32_t k, uint8_t si)
{
    if (d.s->excluded[si])
        return;
    const int16_t *uv = kStatus[d.s->statusIcon[si] & 15][d.side1 ? 1 : 0];
    d.pic(d.sheet, d.side1 ? 3 : 36, rowY(k) + 4, 15, 15, uv[0], uv[1], 15, 15);
    static const uint8_t kStamina[4] = {0, 180, 0, 255}, kSecond[4] = {112, 80, 54, 255};
    float x0 = d.side1 ? 20 : 6;
    // With the flag set, two bars share the row: stamina, 8 high, and below it memberValueB, 4
    // high. Otherwise stamina stands alone, 10 high and nearer the middle.
    if (d.s->competitionFlag) {
        bar(d, x0, rowY(k) + 4, 8, d.s->staminaPercent[si], kStamina, 255);
        bar(d, x0, rowY(k) + 15, 4, d.s->memberValueB[si], kSecond, 172);
    } else {
        bar(d, x0, rowY(k) + 7, 10, d.s->staminaPercent[si], kStamina, 255);
    }
}

// The digit pictures are 7 wide and start 8 apart, so 3 is at u 400. n must be 0-9, because the
// next place, u 456, holds the separator that cards draws.
void digit(Draw &d, float x, float y, int32_t n, const uint8_t c[4])
{
    UiQuad *q = d.pic(d.sheet, x, y, 7, 11, int16_t(376 + 8 * n), 199, 7, 11);
    uiQuadSetColor(q, c);
}

// With memberValueA at zero the row shows just the card picture, centred. Otherwise the picture
// moves left and cardIcon, used here as a number, is written before the separator and memberValueA
// after it.
void cards(Draw &d, int32_t k, uint8_t si)
{
    const ListSnapshot *s = d.s;
    int32_t a = s->memberValueA[si];
    // The order sets the precedence: sent off beats yellow cards, and those beat memberValueC.
    // Case 4 is the picture for none of them. A sent-off member gives c = 2 and u 136.
    int32_t c = s->sentOff[si] ? 2 : s->yellowCards[si] == 1 ? 0 : s->yellowCards[si] == 2 ? 1 : s->memberValueC[si] ? 3 : 4;
    d.pic(d.sheet, a ? 2 : 20, rowY(k) + 4, 16, 16, int16_t(104 + 16 * c), 173, 16, 16);
    if (!a)
        return;
    float y = rowY(k) + 7;
    d.pic(d.sheet, 30, y, 7, 11, 456, 199, 7, 11);
    int32_t v = s->cardIcon[si] % 100, w = a % 100;
    // Equal numbers turn the first one red even when the member also has one yellow card. Both
    // were cut to two digits before this comparison.
    const uint8_t *vc = v == w ? kRed : s->yellowCards[si] == 1 ? kYellow : kWhite;
    if (v >= 10)
        digit(d, 16, y, v / 10, vc);
    digit(d, 23, y, v % 10, vc);
    if (w >= 10)
        digit(d, 37, y, w / 10, kWhite);
    // The first number keeps its units at 23, while the second starts at 37 and grows to the
    // right. So 3 and 12 put the 3 at 23, the 1 at 37 and the 2 at 44, and a second number below
    // 10 uses 37 for its single digit.
    digit(d, w < 10 ? 37 : 44, y, w % 10, kWhite);
}

// The horizontal line splits the block of kinds 0-3 into an upper and a lower half. The vertical
// lines run through the whole column, so tpListDrawColumn draws them once before the rows.
void takers(Draw &d, int32_t k, uint8_t si)
{
    d.fill(2, rowY(k) + 11, 30, 2, kGrid);
    // One member may take several kinds of set piece, so the loop goes on after a match.
    for (int32_t kind = 0; kind < 5; kind++) {
        if (d.s->takers[kind] != si)
            continue;
        const int16_t *uv = kTakerUv[kind];
        d.pic(d.sheet, kTakerAt[kind][0], rowY(k) + kTakerAt[kind][1], uv[2], uv[3], uv[0], uv[1], uv[2], uv[3]);
    }
}

void marking(Draw &d, int32_t k, int32_t row, uint8_t si)
{
    numbers(d, k, si);
    float x = d.side1 ? 3 : 23;
    // Row 0 shows the icon of position code 0 in place of a marking and has no target.
    if (row == 0) {
        int16_t uv[4];
        tpPositionIconUv(uv, 0);
        d.pic(d.icons, x, rowY(k) + 4, ICON_W, ICON_H, uv[0], uv[1], uv[2], uv[3]);
        return;
    }
    int32_t kind = d.s->markKind[row];
    if (kind < 4)
        d.pic(d.sheet, x, rowY(k) + 6, ICON_W, ICON_H, kMarkIcons[kind], 225, ICON_W, ICON_H);
    int32_t target = d.s->markTarget[row];
    // Kinds 0 and 1 name no target, so their picture stands alone. For the others, target is a row
    // of the other team's eleven and not a member index, which is why it goes through that team's
    // line-up below.
    if (kind < 2 || target >= TP_ELEVEN)
        return;
    const TeamPlanWork *o = d.l->other;
    // Without another team osi becomes TP_NONE, which fails the range test and gives the double
    // dash. The test repeats that of numberText because the data here is a TeamPlanWork and not a
    // ListSnapshot.
    uint8_t osi = o ? o->match.body.lineup[target] : uint8_t(TP_NONE);
    char text[8];
    if (osi < TP_SQUAD && !o->excluded[osi] && o->shirtNumber[osi] >= 1 && o->shirtNumber[osi] <= 99)
        std::snprintf(text, sizeof text, "%d", o->shirtNumber[osi]);
    else
        std::snprintf(text, sizeof text, "--");
    d.label(TP_FONT_WIDE, x, rowY(k) + 4, 24, 15, text, 2);
}

// Shows the first port assigned to the member, counted from 1, and stops there so that two labels
// never overlap in one row.
void ports(Draw &d, int32_t k, uint8_t si)
{
    for (int32_t j = 0; j < TP_PORTS; j++) {
        if (d.s->portPlayer[j] != si)
            continue;
        char text[16];
        const int32_t n = j + 1;
        uiMsgFormat(text, sizeof text, tpMsgText(MSG_PORT), &n, 1);
        d.label(TP_FONT_SMALL, 2, rowY(k) + 5, 50, 22, text, 1);
        return;
    }
}

// The single-kicker columns each ignore the other kicker, while TP_COL_KICKERS considers both. If
// one member is both, the second kicker's picture is drawn.
void kickers(Draw &d, int32_t kind, int32_t k, uint8_t si)
{
    bool one = kind != TP_COL_KICKER2 && d.s->kicker1 == si, two = kind != TP_COL_KICKER1 && d.s->kicker2 == si;
    if (!one && !two)
        return;
    d.pic(d.sheet, 2, rowY(k) + 2, 50, 20, 52, two ? 234 : 213, 50, 20);
}

}  // namespace

// Scales a percentage to the bar width and rounds to the nearest multiple of 4, halves upwards.
// For 75, t is 21 and the result 20; for 50, t is 14 and the result 16.
int32_t tpListStaminaWidth(int32_t value)
{
    int32_t t = value * STAMINA_W / 100;
    return 4 * ((t + 2) / 4);
}

void tpListColumnGrid(const float pos[2], UiWidget *box, const SquadList *l)
{
    if (!box || !pos || !l)
        return;
    const float r[4] = {pos[0], pos[1], TP_LIST_COLUMN_W, TP_LIST_H};
    uiWidgetSetRect(box, r, nullptr);
    box->dirty = UI_WIDGET_DIRTY_ALL;
    uiWidgetSetVisible(box, 1);
    UiWidget *panel = tpPanelIn(box, GROUP_COLOURED, l->depth);
    // Both panel and flat are the coloured panel, and no textures are looked up, since the grid
    // consists of fills alone.
    Draw d{l, l->snap, box, panel, nullptr, nullptr, l->side != 0, panel};
    d.fill(0, -TP_LIST_ROW, 2, 288, kGrid);
    d.fill(52, -TP_LIST_ROW, 2, 288, kGrid);
    for (int32_t j = 0; j < 12; j++)
        d.fill(2, rowY(j), 50, 2, kGrid);
    // The stripes cover one row before and one row after the view, the same range as in
    // tpListDrawColumn. Each is 50 x 20 and starts 2 units in, so it fits between the grid lines
    // without covering them.
    for (int32_t k = -1; k <= TP_LIST_VIEW; k++) {
        uint8_t c[4];
        tpListStripeColor(l, l->firstVisible + k, c);
        d.fill(2, rowY(k) + 2, 50, 20, c);
    }
}

void tpListDrawColumn(int32_t kind, UiWidget *box, const SquadList *l)
{
    if (!box || !l || !l->snap || kind < 0 || kind >= TP_LIST_KINDS)
        return;
    Draw d{l, l->snap, box, tpPanelIn(box, GROUP_TEXTURED_COLOURED, l->depth), uiTexFind(TP_TEX_SHEET),
           uiTexFind(TP_TEX_POSITION), l->side != 0};
    if (kind == TP_COL_TAKERS) {
        d.fill(16, -TP_LIST_ROW, 1, 288, kGrid);
        d.fill(32, -TP_LIST_ROW, 1, 288, kGrid);
    }
    for (int32_t k = -1; k <= TP_LIST_VIEW; k++) {
        int32_t row = l->firstVisible + k;
        if (!tpListColumnDrawsRow(l, kind, row))
            continue;
        uint8_t si = memberAt(d.s, row);
        // The row helpers index the snapshot's arrays with si unchecked and rely on this test.
        if (si >= TP_SQUAD)
            continue;
        switch (kind) {
        case TP_COL_POSITIONS:
            positionIcon(d, k, row, si);
            numbers(d, k, si);
            break;
        case TP_COL_STATUS: status(d, k, si); break;
        case TP_COL_CARDS: cards(d, k, si); break;
        case TP_COL_TAKERS: takers(d, k, si); break;
        case TP_COL_MARKING: marking(d, k, row, si); break;
        case 6:
        case 7: d.label(TP_FONT_SMALL, 2, rowY(k) + 5, 50, 22, "", 1); break;
        case TP_COL_PORTS: ports(d, k, si); break;
        case TP_COL_KICKERS:
        case TP_COL_KICKER1:
        case TP_COL_KICKER2: kickers(d, kind, k, si); break;
        default: break;
        }
    }
}

// Places the tab 12 units above the parent's top edge. kind must not be negative, as it indexes
// the four tab pictures modulo 4; kind 5 uses the same one as kind 1. Only side 0 with beside set
// shifts the tab sideways.
void tpListHeaderTab(const SquadList *l, UiWidget *parent, int32_t beside, int32_t kind)
{
    if (!l || !parent)
        return;
    UiWidget *panel = tpPanelIn(parent, GROUP_TEXTURED, l->depth);
    float x = l->side == 0 && beside ? parent->x - float(TP_LIST_COLUMN_W) : 0;
    UiQuad *q = uiPanelAddQuad(panel);
    uiQuadSetRect(q, x, -12, TP_LIST_COLUMN_W, 12);
    uiQuadSetTexture(q, uiTexFind(TP_TEX_SHEET));
    uiQuadSetUvRect(q, l->side ? 320 : 264, kTabV[kind % 4], TP_LIST_COLUMN_W, 12);
}

// Gives other code the same icons as the status column. The status wraps at 16, so 17 reads entry
// 1.
void tpListStatusUv(int32_t status, int32_t side1, int16_t out[2])
{
    const int16_t *uv = kStatus[status & 15][side1 ? 1 : 0];
    out[0] = uv[0];
    out[1] = uv[1];
}
