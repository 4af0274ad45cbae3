// What the formation board draws: marker colours by line, numbers, run
// directions, per-player setting icons, pair values and lines, marking,
// the opponents, the preview formation, position names, the bench, the
// pick highlights and the pitch regions a player can play in.  A mode
// change releases everything of the previous mode first.
#include <cstdio>
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Builds and recolours the quads and labels of a formation board. tpFieldDrawMode picks the
// routines for b->mode, and they store what they create in the board's slots (markers, labels,
// arrows, oppMarkers, lines). Those routines overwrite a slot without freeing what it held, so
// tpFieldMarkersRelease has to run before another mode is drawn. tpFieldSelect keeps the existing
// objects and repaints them for a new pick, rebuilding just the pair values and the lines. Pick
// highlights are painted over the normal colours, so they come last. Bench markers and region
// panels have their own routines and survive a release.
enum : int32_t {
    MARKER_SMALL = 0,
    MARKER_MEDIUM = 1,
    GROUP_PLAIN = 0,
    DIM_ALPHA = 160,
    SHADOW_WIDTH = 6,
    LINE_WIDTH = 4,
    MSG_MARK_ZONE = 0x3F001A,
    MSG_MARK_NONE = 0x3F001B,
    MSG_MARK_MAN = 0x3F001C,
};

// Line-up positions 11 up to here have a bench marker.
constexpr int32_t BENCH_END = int32_t(TP_ELEVEN) + int32_t(TP_BENCH);

const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kBlack[4] = {0, 0, 0, 255};
const uint8_t kGrey[4] = {96, 96, 96, 255};
const uint8_t kArrowGrey[4] = {192, 192, 192, 255};
const uint8_t kOppBright[4] = {192, 192, 192, 255};
const uint8_t kOppDim[4] = {96, 96, 96, 160};
const uint8_t kRegionShade[4] = {0, 0, 0, 64};
// Line colours 0 keeper, 1 defence, 2 midfield, 3 attack: bright, dark.
const uint8_t kLineColors[4][2][4] = {
    {{254, 197, 0, 255}, {181, 143, 24, 255}},
    {{88, 196, 248, 255}, {46, 100, 201, 255}},
    {{84, 233, 59, 255}, {14, 103, 33, 255}},
    {{240, 90, 78, 255}, {171, 31, 20, 255}},
};
// Inclusive upper bounds of levels 0 to 5: 34 is still level 0, 35 is level 1, 90 is level 4 and
// 91 is level 5.
const uint8_t kPairThresholds[6] = {34, 66, 74, 82, 90, 255};
// Indexed by level - 1 for levels 1 to 4. Level 0 draws no line and level 5 takes the pulsing
// colour, so neither has a row.
const uint8_t kPairColors[4][4] = {
    {162, 180, 156, 128}, {96, 172, 200, 255}, {100, 200, 96, 255}, {172, 190, 88, 255}};

// Arrows k 0-7 clockwise from the left: rectangles relative to the player.
const float kArrowRects[8][4] = {
    {-12, -5, 10, 10}, {-11, -11, 11, 10}, {-5, -13, 10, 10}, {1, -11, 11, 10},
    {3, -5, 10, 10},   {1, 1, 11, 10},     {-5, 3, 10, 10},   {-11, 1, 11, 10},
};

// In formation units, x up the pitch and y across it, as tpFieldRect expects them.
struct RegionRect {
    uint8_t x, y, w, h;
};
struct Region {
    uint8_t count;
    RegionRect rects[6];
};
// The index is the region number used in kClassRegions. Paired rectangles mirror each other about
// y = 52: in region 1 one spans 5 to 29 and the other 75 to 99. Reordering the entries means
// renumbering the class lists.
const Region kRegions[TP_REGIONS] = {
    {1, {{0, 27, 7, 50}}},
    {2, {{1, 5, 14, 24}, {1, 75, 14, 24}}},
    {2, {{1, 29, 14, 6}, {1, 69, 14, 6}}},
    {1, {{1, 35, 14, 34}}},
    {6, {{15, 5, 19, 12}, {15, 87, 19, 12}, {15, 17, 3, 12}, {15, 75, 3, 12}, {31, 17, 3, 12}, {31, 75, 3, 12}}},
    {2, {{18, 17, 13, 12}, {18, 75, 13, 12}}},
    {2, {{15, 29, 3, 6}, {15, 69, 3, 6}}},
    {2, {{18, 29, 3, 6}, {18, 69, 3, 6}}},
    {2, {{21, 29, 7, 6}, {21, 69, 7, 6}}},
    {2, {{28, 29, 3, 6}, {28, 69, 3, 6}}},
    {2, {{31, 29, 3, 6}, {31, 69, 3, 6}}},
    {1, {{15, 35, 3, 34}}},
    {1, {{18, 35, 3, 34}}},
    {1, {{21, 35, 7, 34}}},
    {1, {{28, 35, 3, 34}}},
    {1, {{31, 35, 3, 34}}},
    {2, {{34, 5, 13, 24}, {34, 75, 13, 24}}},
    {2, {{34, 29, 13, 6}, {34, 69, 13, 6}}},
    {1, {{34, 35, 13, 34}}},
};
// The regions each position class 0-10 lights; 255 ends a list.
const uint8_t kClassRegions[11][8] = {
    {0, 255},
    {2, 3, 255},
    {2, 3, 255},
    {2, 3, 255},
    {1, 2, 255},
    {6, 7, 8, 11, 12, 13, 255},
    {5, 7, 8, 9, 12, 13, 14, 255},
    {4, 5, 6, 7, 8, 9, 10, 255},
    {8, 9, 10, 13, 14, 15, 255},
    {17, 18, 255},
    {16, 17, 255},
};

// Needs b->team to be set; squadSize is the accessor that copes without a team, returning 0.
const FieldTeam &team(const FieldBoard *b) { return *b->team; }
int32_t squadSize(const FieldBoard *b) { return tpFieldHasTeam(b) ? team(b).squadSize : 0; }
// Turns a line-up position into a squad index. Callers compare the result with TP_SQUAD before
// indexing any per-player table with it.
uint8_t memberAt(const FieldBoard *b, int32_t i) { return i >= 0 && i < TP_SQUAD ? team(b).lineup[i] : uint8_t(TP_NONE); }
bool shownAt(const FieldBoard *b, int32_t i)
{
    uint8_t si = memberAt(b, i);
    return si < TP_SQUAD && team(b).shown[si];
}
// The row is the member at `from`, the column the one at `to`. A missing member gives 0, which is
// level 0 and so draws no line.
uint8_t pairOf(const FieldBoard *b, int32_t from, int32_t to)
{
    uint8_t a = memberAt(b, from), c = memberAt(b, to);
    return a < TP_SQUAD && c < TP_SQUAD ? team(b).pairs[a][c] : 0;
}
// A line-up position's point: the eleven on the pitch, then the bench
// markers; positions beyond the twelve bench markers have none.
const FieldPoint *pointOf(const FieldBoard *b, int32_t i)
{
    if (i >= 0 && i < TP_ELEVEN)
        return &b->own[i];
    if (i >= TP_ELEVEN && i < BENCH_END)
        return &b->bench[i - TP_ELEVEN];
    return nullptr;
}

// Samples the pulse at the moment of the call, so a quad painted with it keeps that colour until
// it is painted again; tpFieldLineColors does this for the lines.
void pulseColor(uint8_t out[4])
{
    out[0] = uint8_t(tpPulse(65, 192, 6.0f));
    out[1] = uint8_t(tpPulse(191, 127, 1.0f));
    out[2] = uint8_t(tpPulse(191, 127, 6.0f));
    out[3] = 255;
}

void pickColor(uint8_t out[4])
{
    out[0] = 240;
    out[1] = uint8_t(tpPulse(240, 96, 4.5f));
    out[2] = uint8_t(tpPulse(240, 72, 5.25f));
    out[3] = 255;
}

UiQuad *marker(FieldBoard *b, const FieldPoint &p, int32_t size)
{
    const float at[2] = {p.x, p.y};
    return tpDrawMarker(b->markerPanel, at, size);
}

// An 80 by 16 box centred on the point: (100, 50) gives a corner at (60, 42). It has to match the
// box in playerLabel, or a label would jump the first time it follows its player.
void tpFieldLabelRect(UiWidget *label, const FieldPoint &p)
{
    const float r[4] = {p.x - 40, p.y - 8, 80, 16};
    uiWidgetSetRect(label, r, nullptr);
    if (label)
        label->dirty = UI_WIDGET_DIRTY_ALL;
}

UiWidget *playerLabel(FieldBoard *b, const FieldPoint &p, const char *text)
{
    const float r[4] = {p.x - 40, p.y - 8, 80, 16};
    UiWidget *l = tpLabelAt(b->labelBox, TP_FONT_WIDE, r, text, 1, 1, kWhite);
    uiWidgetSetDepth(l, b->depth);
    return l;
}

// "%d" for values up to `max`, else "-".
UiWidget *tpFieldNumberLabel(FieldBoard *b, int32_t value, int32_t min, int32_t max, const FieldPoint &p)
{
    // The dash stays for values below `min` as well, so a shirt number of 0 with a minimum of 1
    // shows "-", while a pair value of 0 with a minimum of 0 shows "0".
    char text[8] = "-";
    if (value >= min && value <= max)
        std::snprintf(text, sizeof text, "%d", value);
    return playerLabel(b, p, text);
}

// A switched-off player's grey, dimmed like the others when asked.
void tpFieldGreyColor(int32_t dim, UiQuad *q)
{
    uint8_t c[4];
    std::memcpy(c, kGrey, 4);
    if (dim)
        c[3] = DIM_ALPHA;
    uiQuadSetColor(q, c);
}

// Paints the marker of position i, which must be 0 to 10 because switchByte and roles are indexed
// by position. Grey for a switched-off player wins over everything; otherwise the role picks the
// line colour, bright for a player in the match eleven and dark for the rest.
void tpFieldMarkerColor(const FieldBoard *b, int32_t i, UiQuad *q, int32_t dim)
{
    if (!q)
        return;
    const FieldTeam &t = team(b);
    if (t.switchByte[i] == 0) {
        tpFieldGreyColor(dim, q);
        return;
    }
    uint8_t si = memberAt(b, i);
    // With allStarters set the result is already true and the search is skipped, so the whole
    // eleven is bright.
    bool inMatch = t.allStarters != 0;
    for (int32_t k = 0; !inMatch && k < TP_ELEVEN; k++)
        inMatch = si < TP_SQUAD && t.matchEleven[k] == si;
    uint8_t c[4];
    tpFieldLineColor(dbPositionLine(t.roles[i]), inMatch, c);
    if (dim)
        c[3] = DIM_ALPHA;
    uiQuadSetColor(q, c);
}

// Starts an empty panel for the lines. The pointers in b->lines belong to the old panel, so they
// are cleared together with it; otherwise tpFieldLineColors would paint destroyed quads.
void newLinePanel(FieldBoard *b)
{
    if (b->linePanel)
        uiPanelDestroy(b->linePanel);
    std::memset(b->lines, 0, sizeof b->lines);
    b->linePanel = uiPanelCreate(b->lineBox);
    uiPanelSetGroupKind(b->linePanel, GROUP_PLAIN);
    uiWidgetSetDepth(b->linePanel, b->depth);
    uiWidgetSetVisible(b->linePanel, 1);
}

UiQuad *line(FieldBoard *b, const FieldPoint &from, const FieldPoint &to, float width, const uint8_t rgba[4])
{
    const float a[2] = {from.x, from.y}, c[2] = {to.x, to.y};
    UiQuad *q = tpDrawLineQuad(b->linePanel, a, c, width);
    uiQuadSetColor(q, rgba);
    return q;
}

// The black outline, then the pulsing line that is returned.
UiQuad *pulsingLine(FieldBoard *b, const FieldPoint &from, const FieldPoint &to)
{
    // Added first so that it lies underneath. Being 6 wide against 4, it leaves a rim of 1 on
    // either side, and since just the upper quad is returned, the rim stays black while the line
    // pulses.
    line(b, from, to, SHADOW_WIDTH, kBlack);
    uint8_t c[4];
    pulseColor(c);
    return line(b, from, to, LINE_WIDTH, c);
}

// i is one of our line-up positions and j one of the opponent's. The result is null, with nothing
// drawn, when either is outside 0 to 10, there is no opponent, or his player at j is not
// available. linePanel must exist already.
UiQuad *tpFieldMarkingLine(FieldBoard *b, int32_t i, int32_t j)
{
    if (i < 0 || i >= TP_ELEVEN || j < 0 || j >= TP_ELEVEN || !b->opponent)
        return nullptr;
    uint8_t si = b->opponent->match.body.lineup[j];
    if (si >= TP_SQUAD || !b->opponent->available[si])
        return nullptr;
    return pulsingLine(b, b->own[i], b->opp[j]);
}

// Returns a quad just for level 5, the pulsing one. Lower levels are drawn too but give null,
// which keeps them out of b->lines and so out of the recolouring. A value of 78 is level 3: black
// outline plus the third pair colour, and a null result.
UiQuad *tpFieldPairLine(FieldBoard *b, int32_t from, int32_t to, int32_t value)
{
    int32_t n = squadSize(b);
    const FieldPoint *a = pointOf(b, from), *c = pointOf(b, to);
    int32_t level = tpFieldPairLevel(value);
    if (!tpFieldHasTeam(b) || from >= n || to >= n || from == to || level == 0 || !a || !c)
        return nullptr;
    if (level == 5)
        return pulsingLine(b, *a, *c);
    // Level 1 goes without the outline, which makes the weakest line fainter.
    if (level >= 2)
        line(b, *a, *c, SHADOW_WIDTH, kBlack);
    line(b, *a, *c, LINE_WIDTH, kPairColors[level - 1]);
    return nullptr;
}

// Takes the slot by reference and nulls it, so that a later release or repaint does not meet a
// stale pointer.
void removeMarker(FieldBoard *b, UiQuad *&q)
{
    if (q)
        uiPanelRemoveQuad(b->markerPanel, q);
    q = nullptr;
}

void removeLabel(UiWidget *&l)
{
    if (l)
        uiLabelDestroy(l);
    l = nullptr;
}

// ---------------------------------------------------------------- the modes

void tpFieldDrawMarkers(FieldBoard *b, int32_t dim)
{
    // Hidden players get a marker as well, so the slot index stays equal to the line-up position.
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        b->markers[i] = marker(b, b->own[i], MARKER_MEDIUM);
        tpFieldMarkerColor(b, i, b->markers[i], dim);
        uiQuadSetVisible(b->markers[i], shownAt(b, i));
    }
}

void tpFieldDrawNumbers(FieldBoard *b)
{
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        uint8_t si = memberAt(b, i);
        // Numbers are stored by squad index, not by position. An empty position passes 0 and,
        // being below the minimum of 1, shows a dash.
        b->labels[i] = tpFieldNumberLabel(b, si < TP_SQUAD ? team(b).numbers[si] : 0, 1, 99, b->own[i]);
        uiWidgetSetVisible(b->labels[i], shownAt(b, i));
    }
}

void arrowColors(FieldBoard *b, int32_t i)
{
    for (int32_t k = 0; k < 8; k++) {
        UiQuad *q = b->arrows[i][k];
        // k is the direction on screen and e the one in the team's own terms. A mirrored board is
        // turned by half a circle: screen arrow 1 shows direction 5, and arrow 6 shows direction
        // 2.
        int32_t e = b->mirrored ? (k + 4) % 8 : k;
        // Flag 0 is the centre cell, hence e + 1. A highlightDir of 255 matches no arrow, and the
        // highlighted direction is white whether or not its instruction flag is set.
        if (i == b->picked && team(b).highlightDir == e + 1) {
            uiQuadSetColor(q, kWhite);
            uiQuadSetVisible(q, 1);
        } else if (team(b).instr[i][e + 1]) {
            uiQuadSetColor(q, kArrowGrey);
            uiQuadSetVisible(q, 1);
        } else {
            uiQuadSetVisible(q, 0);
        }
    }
}

void tpFieldDrawArrows(FieldBoard *b)
{
    UiTexRef *tex = uiTexFind(TP_TEX_SHEET);
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        b->markers[i] = marker(b, b->own[i], MARKER_MEDIUM);
        for (int32_t k = 0; k < 8; k++) {
            UiQuad *q = uiPanelAddQuad(b->markerPanel);
            b->arrows[i][k] = q;
            if (!q)
                continue;
            int16_t uv[4];
            tpArrowIconUv(uv, k, 0);
            const float *r = kArrowRects[k];
            // The rectangle is relative to the player and the quad's position carries his point,
            // so tpFieldFollow can move arrows by changing the position alone.
            uiQuadSetRect(q, r[0], r[1], r[2], r[3]);
            uiQuadSetTexture(q, tex);
            uiQuadSetUvRect(q, uv[0], uv[1], uv[2], uv[3]);
            const float origin[4] = {b->own[i].x, b->own[i].y, 0, 0};
            uiQuadSetPos(q, origin);
        }
        arrowColors(b, i);
    }
}

void tpFieldDrawSettings(FieldBoard *b)
{
    UiTexRef *tex = uiTexFind(TP_TEX_SHEET);
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        UiQuad *q = uiPanelAddQuad(b->markerPanel);
        b->markers[i] = q;
        if (!q)
            continue;
        // A negative width mirrors the icon about the player: it runs from 12 to -4 instead of
        // from -12 to 4.
        if (b->mirrored)
            uiQuadSetRect(q, 12, -4.5f, -16, 10);
        else
            uiQuadSetRect(q, -12, -4.5f, 16, 10);
        uiQuadSetTexture(q, tex);
        // The icons are stacked 11 texels apart, counted upwards: setting 0 reads from 86, setting
        // 1 from 75, setting 2 from 64.
        uiQuadSetUvRect(q, 470, int16_t(86 - 11 * team(b).setting[i]), 16, 10);
        const float origin[4] = {b->own[i].x, b->own[i].y, 0, 0};
        uiQuadSetPos(q, origin);
    }
}

void tpFieldDrawPairValues(FieldBoard *b)
{
    int32_t p = b->picked;
    // The size test comes first because it is 0 without a team, which keeps shownAt from reading a
    // null team. It also stops a pick of 255, since the size is a byte.
    if (p >= squadSize(b) || !shownAt(b, p))
        return;
    // A pick from the bench is valid here, but he has no slot among the eleven markers; his values
    // still appear on the pitch.
    if (p < TP_ELEVEN) {
        b->markers[p] = marker(b, b->own[p], MARKER_MEDIUM);
        tpFieldMarkerColor(b, p, b->markers[p], 0);
    }
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        if (i == p)
            continue;
        b->labels[i] = tpFieldNumberLabel(b, pairOf(b, p, i), 0, 99, b->own[i]);
        uiWidgetSetVisible(b->labels[i], shownAt(b, i));
    }
}

void tpFieldPairLines(FieldBoard *b)
{
    int32_t p = b->picked;
    const FieldPoint *from = pointOf(b, p);
    if (p >= squadSize(b) || !shownAt(b, p) || !from)
        return;
    newLinePanel(b);
    int32_t order[TP_ELEVEN];
    float dist[TP_ELEVEN];
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        float dx = b->own[i].x - from->x, dy = b->own[i].y - from->y;
        // The squared distance is enough for ordering, so no root is taken.
        dist[i] = dx * dx + dy * dy;
        order[i] = i;
    }
    // Farthest first, so that the nearer lines are drawn over them.
    for (int32_t i = 1; i < TP_ELEVEN; i++)
        for (int32_t k = i; k > 0 && dist[order[k]] > dist[order[k - 1]]; k--) {
            int32_t t = order[k];
            order[k] = order[k - 1];
            order[k - 1] = t;
        }
    for (int32_t k = 0; k < TP_ELEVEN; k++) {
        // Lines are stored in drawing order, so lines[k] does not belong to position k. The pick
        // himself comes up here too and is turned away by the from == to test in tpFieldPairLine.
        int32_t d = order[k];
        if (shownAt(b, d))
            b->lines[k] = tpFieldPairLine(b, p, d, pairOf(b, p, d));
    }
}

void tpFieldDrawOpponents(FieldBoard *b, int32_t dim)
{
    // The neutral team counts as no opponent. The oppMarkers slots then stay as they were, which
    // is empty after a release.
    const TeamPlanWork *o = b->opponent;
    if (!o || o->teamId == TP_NEUTRAL_TEAM)
        return;
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        b->oppMarkers[i] = marker(b, b->opp[i], MARKER_MEDIUM);
        uiQuadSetColor(b->oppMarkers[i], dim ? kOppDim : kOppBright);
        uint8_t si = o->match.body.lineup[i];
        uiQuadSetVisible(b->oppMarkers[i], si < TP_SQUAD && !o->excluded[si]);
    }
}

// Kinds 2 and 3 both mean a marked man. The range test comes first, so a pick of 255 or a bench
// position gives false without reading the table.
bool manMarking(const FieldBoard *b, int32_t i)
{
    return i >= 0 && i < TP_ELEVEN && (team(b).markKind[i] == 2 || team(b).markKind[i] == 3);
}

uint32_t markingText(int32_t kind) { return kind == 0 ? MSG_MARK_ZONE : kind == 1 ? MSG_MARK_NONE : MSG_MARK_MAN; }

void tpFieldDrawMarking(FieldBoard *b, int32_t dim)
{
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        b->markers[i] = marker(b, b->own[i], MARKER_MEDIUM);
        tpFieldMarkerColor(b, i, b->markers[i], dim);
        // Position 0 is shown as a marker and the others as text. Their markers are still created,
        // hidden, so that tpFieldSelect can swap marker and text without rebuilding.
        uiQuadSetVisible(b->markers[i], i == 0);
        if (i == 0)
            continue;
        b->labels[i] = playerLabel(b, b->own[i], tpMsgText(markingText(team(b).markKind[i])));
        if (i == b->picked && manMarking(b, i)) {
            uiQuadSetVisible(b->markers[i], 1);
            uiWidgetSetVisible(b->labels[i], 0);
        }
    }
}

// Mode 6: the picked player's marking line to his target, who is shown bright.
void markingOfPick(FieldBoard *b)
{
    int32_t p = b->picked;
    if (!manMarking(b, p))
        return;
    // Opponents must have been drawn before this, as the target's marker is repainted. A target of
    // 11 or more brightens nobody and leaves the new line panel empty.
    int32_t target = team(b).markTarget[p];
    if (target < TP_ELEVEN)
        uiQuadSetColor(b->oppMarkers[target], kOppBright);
    newLinePanel(b);
    b->lines[0] = tpFieldMarkingLine(b, p, target);
}

// Borrows the oppMarkers slots, so a preview and the opponents cannot be on the board together.
void tpFieldDrawPreview(FieldBoard *b)
{
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        b->oppMarkers[i] = marker(b, b->preview[i], MARKER_MEDIUM);
        uiQuadSetColor(b->oppMarkers[i], kOppDim);
    }
}

void tpFieldDrawPositionNames(FieldBoard *b)
{
    for (int32_t i = 0; i < TP_ELEVEN; i++)
        b->labels[i] = playerLabel(b, b->own[i], tpPositionName(dbPositionClassAlt(team(b).roles[i])));
}

// The pair values (and lines) redrawn for a new pick.
void redrawPairs(FieldBoard *b, bool lines)
{
    // The drawing routines below store new objects over the slots, so the old ones have to go
    // first.
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        removeMarker(b, b->markers[i]);
        removeLabel(b->labels[i]);
    }
    if (lines)
        tpFieldPairLines(b);
    tpFieldDrawPairValues(b);
}

// Paints marker and label alike because the modes fill different slots. Positions 11 to 22 go to
// the bench marker at i - 11, and anything beyond is ignored.
void highlight(FieldBoard *b, int32_t i, const uint8_t c[4])
{
    if (i < TP_ELEVEN) {
        uiQuadSetColor(b->markers[i], c);
        uiLabelSetColor(b->labels[i], c);
    } else if (i < BENCH_END) {
        uiQuadSetColor(b->benchMarkers[i - TP_ELEVEN], c);
    }
}

}  // namespace

bool tpFieldHasTeam(const FieldBoard *b) { return b && b->team && b->team->teamId != TP_NEUTRAL_TEAM; }

void tpFieldLineColor(int32_t line, int32_t bright, uint8_t out[4])
{
    // Lines outside 0 to 3 are clamped: -1 takes the keeper's colours and 7 those of attack.
    std::memcpy(out, kLineColors[line < 0 ? 0 : line > 3 ? 3 : line][bright ? 0 : 1], 4);
}

int32_t tpFieldPairLevel(int32_t value)
{
    if (value <= kPairThresholds[0])
        return 0;
    for (int32_t l = 1; l <= 5; l++)
        if (value <= kPairThresholds[l])
            return l;
    // Reached for values above 255, which count as the top level.
    return 5;
}

// Expects emptied slots. Modes 4 and 5 check for a team themselves; the other drawing modes read
// b->team directly, so one must be loaded. An unknown mode draws nothing.
void tpFieldDrawMode(FieldBoard *b)
{
    switch (b->mode) {
    case 0: tpFieldDrawMarkers(b, 0); break;
    case 1: tpFieldDrawNumbers(b); break;
    case 2: tpFieldDrawArrows(b); break;
    case 3: tpFieldDrawSettings(b); break;
    case 4: tpFieldDrawPairValues(b); break;
    case 5:
        tpFieldPairLines(b);
        tpFieldDrawPairValues(b);
        break;
    case 6:
        // Our own markers are dimmed when the pick marks a man, so that the highlighted pair
        // stands out. markingOfPick has to follow tpFieldDrawOpponents, whose markers it
        // brightens.
        tpFieldDrawMarking(b, manMarking(b, b->picked));
        tpFieldDrawOpponents(b, 1);
        markingOfPick(b);
        break;
    case 7:
        tpFieldDrawMarking(b, 1);
        tpFieldDrawOpponents(b, 0);
        // tpFieldMarkingLine adds to linePanel, so the panel is made first. With no opponent pick
        // (255) the line is null and the panel stays empty.
        newLinePanel(b);
        b->lines[0] = tpFieldMarkingLine(b, b->picked, b->oppPick);
        break;
    case 8:
        tpFieldDrawMarkers(b, 0);
        tpFieldDrawPreview(b);
        break;
    case 9: tpFieldDrawPositionNames(b); break;
    default: break;
    }
}

// Can be called repeatedly, since each slot is nulled as it is emptied. The line quads are not
// removed one by one; they go with their panel.
void tpFieldMarkersRelease(FieldBoard *b)
{
    if (!b)
        return;
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        removeMarker(b, b->markers[i]);
        removeLabel(b->labels[i]);
        removeMarker(b, b->oppMarkers[i]);
        for (UiQuad *&a : b->arrows[i])
            removeMarker(b, a);
    }
    if (b->linePanel)
        uiPanelDestroy(b->linePanel);
    b->linePanel = nullptr;
    std::memset(b->lines, 0, sizeof b->lines);
}

// Moves what belongs to position i, 0 to 10, after own[i] has changed. Lines are not moved, as
// their ends are fixed when they are drawn.
void tpFieldFollow(FieldBoard *b, int32_t i)
{
    const FieldPoint &p = b->own[i];
    const float origin[4] = {p.x, p.y, 0, 0};
    if (b->markers[i])
        uiQuadSetPos(b->markers[i], origin);
    for (UiQuad *a : b->arrows[i])
        if (a)
            uiQuadSetPos(a, origin);
    tpFieldLabelRect(b->labels[i], p);
}

void tpFieldLineColors(FieldBoard *b)
{
    uint8_t c[4];
    pulseColor(c);
    for (UiQuad *q : b->lines)
        if (q)
            uiQuadSetColor(q, c);
}

void tpFieldPickHighlights(FieldBoard *b)
{
    if (!b)
        return;
    int32_t n = squadSize(b);
    int32_t s = b->secondPick, t = b->oppPick, p = b->picked;
    // A pick of 255 fails this test and the ones below. Without a team n is 0, so just the
    // opponent's pick can still be highlighted.
    if (s < n) {
        const uint8_t c[4] = {128, uint8_t(tpPulse(168, 240, 2.25f)), 128, 255};
        highlight(b, s, c);
    }
    uint8_t pick[4];
    pickColor(pick);
    // While an opponent is being picked, the pulse is on his marker and our own pick has just a
    // white label; otherwise our own pick pulses.
    if (t < TP_ELEVEN) {
        uiQuadSetColor(b->oppMarkers[t], pick);
        if (p < n && p < TP_ELEVEN)
            uiLabelSetColor(b->labels[p], kWhite);
    } else if (p < n) {
        highlight(b, p, pick);
    }
}

void tpFieldBenchShow(FieldBoard *b)
{
    if (!b)
        return;
    bool team = tpFieldHasTeam(b);
    int32_t n = squadSize(b);
    for (int32_t k = 0; k < TP_BENCH; k++) {
        int32_t i = TP_ELEVEN + k;
        // The team test comes first because the later terms read b->team. Bench marker k stands
        // for position 11 + k, so with 16 selectable players markers 0 to 4 can show.
        bool on = team && i < n && i < b->team->selectableCount && shownAt(b, i);
        uiQuadSetVisible(b->benchMarkers[k], on);
    }
}

void tpFieldBenchColors(FieldBoard *b)
{
    if (!tpFieldHasTeam(b) || team(b).squadSize <= TP_ELEVEN)
        return;
    const FieldTeam &t = team(b);
    for (int32_t k = 0; k < TP_BENCH; k++) {
        uint8_t si = memberAt(b, TP_ELEVEN + k);
        if (si >= TP_SQUAD)
            continue;
        bool inMatch = false;
        // Unlike on the pitch, allStarters skips the search and leaves the result false: the whole
        // bench is then dark. Otherwise a bench player found in the match eleven is bright.
        for (int32_t e = 0; !t.allStarters && e < TP_ELEVEN; e++)
            inMatch = inMatch || t.matchEleven[e] == si;
        // The low four bits of the block's first word hold the position class; without a block
        // class 0 is used.
        int32_t cls = t.members[si] ? int32_t(t.members[si][0] & 0xF) : 0;
        uint8_t c[4];
        tpFieldLineColor(dbPositionLineFine(cls), inMatch, c);
        uiQuadSetColor(b->benchMarkers[k], c);
    }
}

void tpFieldSelect(FieldBoard *b, int32_t position)
{
    if (!b)
        return;
    // Stored as a byte, so -1 becomes 255, meaning no pick.
    b->picked = uint8_t(position);
    if (!tpFieldHasTeam(b)) {
        tpFieldPickHighlights(b);
        return;
    }
    int32_t mode = b->mode;
    // Puts back the normal colours first, which wipes the highlight of the previous pick; the new
    // one is painted at the end.
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        switch (mode) {
        case 1:
        case 4:
        case 5:
        case 9:
            uiQuadSetColor(b->markers[i], kWhite);
            uiLabelSetColor(b->labels[i], kWhite);
            break;
        case 2:
        case 3: uiQuadSetColor(b->markers[i], kWhite); break;
        case 6: {
            uiQuadSetColor(b->oppMarkers[i], kOppDim);
            // Position 0 keeps its marker visible and has no label in this mode, so it is left out
            // of the swap.
            if (i >= 1) {
                bool own = i == b->picked && manMarking(b, i);
                uiQuadSetVisible(b->markers[i], own);
                uiWidgetSetVisible(b->labels[i], !own);
            }
            uiQuadSetColor(b->markers[i], kWhite);
            uiLabelSetColor(b->labels[i], kWhite);
            break;
        }
        case 7:
            tpFieldMarkerColor(b, i, b->markers[i], 1);
            uiQuadSetColor(b->oppMarkers[i], kOppBright);
            break;
        default:   // 0 and 8
            tpFieldMarkerColor(b, i, b->markers[i], 0);
            if (mode == 8)
                uiQuadSetColor(b->oppMarkers[i], kOppDim);
            break;
        }
    }
    // The white direction arrow belongs to the pick, so the arrows of the old and the new pick
    // both change.
    if (mode == 2)
        for (int32_t i = 0; i < TP_ELEVEN; i++)
            arrowColors(b, i);
    if (mode == 6) {
        newLinePanel(b);
        int32_t p = b->picked;
        // The target is checked before it indexes oppMarkers. Without a valid one the fresh panel
        // stays empty, which removes the previous pick's line.
        if (manMarking(b, p) && team(b).markTarget[p] < TP_ELEVEN) {
            uiQuadSetColor(b->oppMarkers[team(b).markTarget[p]], kOppBright);
            b->lines[0] = tpFieldMarkingLine(b, p, team(b).markTarget[p]);
        }
    }
    // Pair values are relative to the pick, so recolouring is not enough and the labels are made
    // anew.
    if (mode == 4 || mode == 5)
        redrawPairs(b, mode == 5);
    // Repaints the whole bench, so it must come before the highlights or it would cover a pick
    // made there.
    tpFieldBenchColors(b);
    tpFieldPickHighlights(b);
}

void tpFieldBuildRegions(FieldBoard *b)
{
    if (!b || !b->regionBox)
        return;
    // Allows a rebuild: the old panels go first, and the loop replaces their pointers in
    // b->regions.
    uiWidgetDestroyChildren(b->regionBox);
    for (int32_t r = 0; r < TP_REGIONS; r++) {
        UiWidget *panel = uiPanelCreate(b->regionBox);
        b->regions[r] = panel;
        uiPanelSetGroupKind(panel, GROUP_PLAIN);
        uiWidgetSetDepth(panel, b->depth);
        uiWidgetSetVisible(panel, 0);
        for (int32_t k = 0; k < kRegions[r].count; k++) {
            const RegionRect &g = kRegions[r].rects[k];
            const float in[4] = {float(g.x), float(g.y), float(g.w), float(g.h)};
            float px[4];
            tpFieldRect(in, b->mirrored, px);
            UiQuad *q = uiPanelAddQuad(panel);
            uiQuadSetRect(q, px[0], px[1] + 1, px[2], px[3]);
            uiQuadSetColor(q, kRegionShade);
        }
    }
    // The new panels start hidden, so the player shown before is applied again.
    if (b->playerData)
        tpFieldSetPlayerData(b, b->playerData);
}

void tpFieldSetPlayerData(FieldBoard *b, const uint32_t *block)
{
    if (!b)
        return;
    for (UiWidget *r : b->regions)
        uiWidgetSetVisible(r, 0);
    // The pointer is kept, not the data, and tpFieldBuildRegions reads it again later; the block
    // must stay valid until another one or null is set.
    b->playerData = block;
    if (!block)
        return;
    // The ability block's first words are those of the database's
    // attribute block, where the playable flags live.
    PlayerAttrBlock attr{};
    std::memcpy(attr.w, block, TP_ABILITY_WORDS * sizeof(uint32_t));
    for (int32_t cls = 0; cls <= 10; cls++) {
        if (!dbPlayerCanPlayClass(&attr, cls))
            continue;
        // Regions add up over the classes a player can play. Classes 5 and 6 share regions 7, 8,
        // 12 and 13, and showing one twice changes nothing.
        for (const uint8_t *r = kClassRegions[cls]; *r != 255; r++)
            uiWidgetSetVisible(b->regions[*r], 1);
    }
}
