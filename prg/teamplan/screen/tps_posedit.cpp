// The position editor: a larger pitch with the eleven as markers, on which
// one chosen field player is moved with a cursor.  The pitch is cut into a
// back, a middle and a front zone; whether the player may move into a
// zone other than his role's own depends on how many players the line-up
// keeps in each line.  The screen stores the position and opens a popup
// list at the cursor.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Shows a formation on a pitch and lets one field player be moved over it in grid units, which
// tpPitchToScreen turns into pixels. The editor works on its own copy: tpPosEditLoad takes it from
// the active strategy slot, tpPosEditSelect puts the cursor on one player and works out his
// permitted zones, tpPosEditInput moves the cursor, and tpPosEditStore writes its position back.
// They depend on that order, after tpPosEditCreate, because selecting reads the loaded roles and
// positions.
enum : int32_t {
    GRID_X = 48,
    GRID_Y = 104,
    KEEPER_X = 2,
    KEEPER_Y = 52,
    MARKER_LARGE = 2,
    STEP_X = 40,
    STEP_Y = 24,
    GROUP_PLAIN = 0,
    GROUP_TEXTURED = 1,
    GROUP_TEXTURED_COLOURED = 3,
};
constexpr float EDITOR_W = 282, EDITOR_H = 181;
constexpr float PICTURE_X = 10, PICTURE_Y = 6, PICTURE_W = 262, PICTURE_H = 169;
constexpr float FRAME = 2, LABEL_H = 16;
// The scales map the grid's far corner to the picture's last pixel: 48 * 5.4375 = 261 of 262
// across and 104 * 21 / 13 = 168 of 169 down.
constexpr float PX_PER_X = 5.4375f;
constexpr float PX_PER_Y = 1.6153846f;   // 21 / 13

struct GridRect {
    int16_t x, y, w, h;
};
// The zones adjoin along x at 15 and 34 and together fill kBounds. tpPosEditZoneOf repeats these
// two limits as numbers, so change them together.
const GridRect kZones[3] = {{1, 5, 14, 94}, {15, 5, 19, 94}, {34, 5, 13, 94}};
const GridRect kBounds = {1, 5, 46, 94};
const uint8_t kZoneColors[3][4] = {{40, 80, 80, 128}, {56, 100, 56, 128}, {100, 60, 30, 128}};
const uint8_t kBoxColor[4] = {96, 96, 96, 255};
const uint8_t kOtherColor[4] = {96, 0, 0, 128};
const uint8_t kWhite[4] = {255, 255, 255, 255};
// Marker colours by side and the member's available bit: clear, set.
const uint8_t kMarkerColors[2][2][4] = {
    {{20, 78, 97, 255}, {40, 156, 194, 255}},
    {{112, 54, 120, 255}, {224, 108, 240, 255}},
};

// The area a role code stands in and the zone it belongs to.
struct RoleArea {
    uint8_t last;               // the highest role code of the row
    GridRect area;
    uint8_t zone;
};
// The rows must stay in ascending order of their last code, since roleArea takes the first one
// that reaches the code: 12 passes 7, 8 and 9 and stops at 14. The zones must also agree with the
// limits in zoneOfRole.
const RoleArea kRoleAreas[] = {
    {7, {1, 29, 14, 46}, TP_ZONE_BACK},     {8, {1, 5, 14, 30}, TP_ZONE_BACK},
    {9, {1, 69, 14, 30}, TP_ZONE_BACK},     {14, {15, 29, 13, 46}, TP_ZONE_MIDDLE},
    {19, {18, 17, 13, 70}, TP_ZONE_MIDDLE}, {20, {15, 5, 19, 30}, TP_ZONE_MIDDLE},
    {21, {15, 69, 19, 30}, TP_ZONE_MIDDLE}, {26, {21, 29, 13, 46}, TP_ZONE_MIDDLE},
    {31, {34, 29, 13, 46}, TP_ZONE_FRONT},  {32, {34, 5, 13, 30}, TP_ZONE_FRONT},
    {33, {34, 69, 13, 30}, TP_ZONE_FRONT},
};

// A code above 33 falls back to the last row.
const RoleArea &roleArea(int32_t code)
{
    for (const RoleArea &r : kRoleAreas)
        if (code <= r.last)
            return r;
    return kRoleAreas[sizeof kRoleAreas / sizeof kRoleAreas[0] - 1];
}

int32_t zoneOfRole(int32_t code) { return code <= 9 ? TP_ZONE_BACK : code >= 27 ? TP_ZONE_FRONT : TP_ZONE_MIDDLE; }

int32_t countRange(const uint8_t roles[TP_ELEVEN], int32_t lo, int32_t hi)
{
    int32_t n = 0;
    for (int32_t i = 0; i < TP_ELEVEN; i++)
        n += roles[i] >= lo && roles[i] <= hi;
    return n;
}

// Mirroring swaps the two corners, so the smaller coordinate is picked on each axis to keep the
// size positive. The middle zone spans x 15 to 34, or 81.5625 to 184.875 pixels; mirrored, the
// corners become 33 and 14, and the left edge is 76.125 with the same width.
void tpZoneRectToScreen(const GridRect &g, int32_t mirrored, float out[4])
{
    FieldPoint a = tpPitchToScreen(g.x, g.y, mirrored), b = tpPitchToScreen(g.x + g.w, g.y + g.h, mirrored);
    out[0] = a.x < b.x ? a.x : b.x;
    out[1] = a.y < b.y ? a.y : b.y;
    out[2] = a.x < b.x ? b.x - a.x : a.x - b.x;
    out[3] = a.y < b.y ? b.y - a.y : a.y - b.y;
}

// Four 2-pixel lines inside the rectangle, in the zone's colour made opaque.
void tpPosEditZoneFrame(UiWidget *panel, const float r[4], const uint8_t colour[4])
{
    const uint8_t c[4] = {colour[0], colour[1], colour[2], 255};
    tpQuad(panel, r[0], r[1], r[2], FRAME, c);
    tpQuad(panel, r[0], r[1] + r[3] - FRAME, r[2], FRAME, c);
    // The upright lines are shortened by the top and bottom ones, so no corner is drawn twice.
    tpQuad(panel, r[0], r[1] + FRAME, FRAME, r[3] - 2 * FRAME, c);
    tpQuad(panel, r[0] + r[2] - FRAME, r[1] + FRAME, FRAME, r[3] - 2 * FRAME, c);
}

FieldPoint cursorPoint(const PositionEditor *e) { return tpPitchToScreen(e->cursorX, e->cursorY, e->mirrored); }

void placeMarker(UiQuad *q, const FieldPoint &p)
{
    const float origin[4] = {p.x, p.y, 0, 0};
    uiQuadSetPos(q, origin);
}

// The position name beside the cursor, kept inside the picture.
void tpPosEditLabelPlace(PositionEditor *e)
{
    if (!e->label)
        return;
    // The label is as wide as its text, so the name has to be measured anew before it can be
    // fitted.
    int32_t width = 0;
    tpTextWidth(TP_FONT_WIDE, e->positionName, &width);
    FieldPoint p = cursorPoint(e);
    float x = p.x + 6, y = p.y, w = float(width);
    // A label that would overhang is pushed back to the edge. With the cursor at x 47 it would
    // start at 261.56; a 30-pixel name starts at 232 instead.
    if (y + LABEL_H > PICTURE_H)
        y = PICTURE_H - LABEL_H;
    if (x + w > PICTURE_W)
        x = PICTURE_W - w;
    const float r[4] = {x, y, w, LABEL_H};
    uiWidgetSetRect(e->label, r, nullptr);
    e->label->dirty = UI_WIDGET_DIRTY_ALL;
}

void positionNameRefresh(PositionEditor *e)
{
    // Position 0 means that nobody has been selected yet, as it can't be chosen in
    // tpPosEditSelect. The name follows the loaded role code, so moving the cursor does not change
    // it.
    const char *name = e->selected ? tpPositionName(dbPositionClassAlt(e->roles[e->selected])) : "";
    std::strncpy(e->positionName, name, sizeof e->positionName - 1);
    // strncpy writes no terminator when the name fills the buffer.
    e->positionName[sizeof e->positionName - 1] = 0;
    if (e->label) {
        uiLabelSetText(e->label, e->positionName);
        tpPosEditLabelPlace(e);
    }
}

void cursorFollow(PositionEditor *e)
{
    placeMarker(e->cursor, cursorPoint(e));
    tpPosEditLabelPlace(e);
}

// The start itself is excluded and the end included: start 1 with size 46 permits 2 to 47. This
// matches tpPosEditZoneOf, where a zone's first line still belongs to the zone before it.
int16_t clamp(int32_t v, int32_t start, int32_t size)
{
    return int16_t(v < start + 1 ? start + 1 : v > start + size ? start + size : v);
}

}  // namespace

// Mirroring turns the pitch by half a circle, changing both axes. The keeper at 2, 52 lands on
// 10.875, 84, or on 250.125, 84 when mirrored.
FieldPoint tpPitchToScreen(int32_t x, int32_t y, int32_t mirrored)
{
    if (mirrored) {
        x = GRID_X - x;
        y = GRID_Y - y;
    }
    return {float(x) * PX_PER_X, float(y) * PX_PER_Y};
}

// The three counts use the same cuts as zoneOfRole, but code 0 is counted in no line.
int32_t tpCountBackLine(const uint8_t roles[TP_ELEVEN]) { return countRange(roles, 1, 9); }
int32_t tpCountMidLine(const uint8_t roles[TP_ELEVEN]) { return countRange(roles, 10, 26); }
int32_t tpCountFrontLine(const uint8_t roles[TP_ELEVEN]) { return countRange(roles, 27, 33); }

void tpPosEditCreate(PositionEditor *e, const int16_t pos[2], int32_t side, float depth, int32_t mirrored)
{
    if (!e || !pos)
        return;
    // This reads the popup and the root, so the record must be zeroed or previously created. It
    // also clears the popup's callbacks, so a fill or decide callback has to be stored after
    // tpPosEditCreate.
    tpPosEditDestroy(e);
    e->x = e->targetX = pos[0];
    e->y = e->targetY = pos[1];
    e->side = uint8_t(side & 1);
    e->mirrored = uint8_t(mirrored ? 1 : 0);
    e->depth = depth;
    e->root = uiWidgetRootCreate();
    if (!e->root)
        return;
    const float r[4] = {float(e->x), float(e->y), EDITOR_W, EDITOR_H};
    uiWidgetSetRect(e->root, r, nullptr);
    uiWidgetSetDepth(e->root, depth);
    uiWidgetSetVisible(e->root, 1);
    UiWidget *frame = tpPanelIn(tpBoxAt(e->root, 0, 0, EDITOR_W, EDITOR_H, depth), GROUP_PLAIN, depth);
    const float outer[4] = {0, 0, EDITOR_W, EDITOR_H};
    tpDrawShadedBox(frame, nullptr, outer, 2, PICTURE_X, PICTURE_Y, kBoxColor);
    // The pitch, the zones, the other formation, the markers and the selection all get the same
    // depth, so only their order of creation sets them apart here.
    e->picture = tpBoxAt(e->root, PICTURE_X, PICTURE_Y, PICTURE_W, PICTURE_H, depth);
    UiQuad *pitch = uiPanelAddQuad(tpPanelIn(e->picture, GROUP_TEXTURED, depth));
    uiQuadSetRect(pitch, 0, 0, PICTURE_W, PICTURE_H);
    uiQuadSetTexture(pitch, uiTexFind(TP_TEX_SHEET));
    uiQuadSetUvRect(pitch, 1, 1, 262, 169);
    e->zonePanel = tpPanelIn(e->picture, GROUP_PLAIN, depth);
    for (int32_t z = 0; z < 3; z++) {
        float zr[4];
        tpZoneRectToScreen(kZones[z], e->mirrored, zr);
        e->zones[z] = tpQuad(e->zonePanel, zr[0], zr[1], zr[2], zr[3], kZoneColors[z]);
        // Hidden until tpPosEditSelect knows which zones are permitted.
        uiQuadSetVisible(e->zones[z], 0);
    }
    e->others = tpBoxAt(e->picture, 0, 0, PICTURE_W, PICTURE_H, depth);
    e->markerPanel = tpPanelIn(e->picture, GROUP_TEXTURED_COLOURED, depth);
    const float origin[2] = {0, 0};
    for (UiQuad *&m : e->markers) {
        m = tpDrawMarker(e->markerPanel, origin, MARKER_LARGE);
        uiQuadSetVisible(m, 0);
    }
    // Holds what belongs to one selection, the cursor and the label included; tpPosEditSelect
    // empties and refills it.
    e->selection = tpBoxAt(e->picture, 0, 0, PICTURE_W, PICTURE_H, depth);
    // The popup hangs under the root and not under the picture, so tpPosEditHelpPlace has to add
    // the picture's offset.
    tpPopupInit(&e->popup, e->root, depth);
    e->popup.place = tpPosEditHelpPlace;
    e->popup.placeContext = e;
}

// Loading again leaves the cursor and the permitted zones as they were; tpPosEditSelect has to
// follow for them to take up the new data.
void tpPosEditLoad(PositionEditor *e, const TeamPlanWork *work)
{
    if (!e)
        return;
    if (!work) {
        e->loaded = 0;
        for (UiQuad *m : e->markers)
            uiQuadSetVisible(m, 0);
        return;
    }
    const TeamPlanMatchChoices &m = work->match;
    const TeamStrategySlot &s = m.body.slots[m.activeSlot % 3];
    e->loaded = 1;
    std::memcpy(e->lineup, m.body.lineup, sizeof e->lineup);
    std::memcpy(e->roles, s.posCode, sizeof e->roles);
    // The slot holds only the ten field players, so the keeper gets a fixed place at index 0 and
    // the others move up by one.
    e->posX[0] = KEEPER_X;
    e->posY[0] = KEEPER_Y;
    std::memcpy(e->posX + 1, s.posX, sizeof s.posX);
    std::memcpy(e->posY + 1, s.posZ, sizeof s.posZ);
    std::memcpy(e->available, work->available, sizeof e->available);
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        uint8_t si = e->lineup[i];
        // The range test comes first so that an unused line-up entry never indexes the available
        // bytes.
        bool on = si < TP_SQUAD && (e->available[si] & 1);
        uiQuadSetColor(e->markers[i], kMarkerColors[e->side][on ? 1 : 0]);
        placeMarker(e->markers[i], tpPitchToScreen(e->posX[i], e->posY[i], e->mirrored));
        // The selected player's marker is hidden only while the cursor stands in for it.
        uiQuadSetVisible(e->markers[i], i != e->selected || !e->cursor);
    }
    positionNameRefresh(e);
}

void tpPosEditShowOther(PositionEditor *e, const TeamStrategySlot *formation)
{
    if (!e || !e->others || !formation)
        return;
    // The earlier formation is replaced, not added to; a null formation returns above and leaves
    // it on show.
    uiWidgetDestroyChildren(e->others);
    UiWidget *panel = tpPanelIn(e->others, GROUP_TEXTURED_COLOURED, e->depth);
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        FieldPoint p = i == 0 ? tpPitchToScreen(KEEPER_X, KEEPER_Y, e->mirrored)
                              : tpPitchToScreen(formation->posX[i - 1], formation->posZ[i - 1], e->mirrored);
        const float at[2] = {p.x, p.y};
        uiQuadSetColor(tpDrawMarker(panel, at, MARKER_LARGE), kOtherColor);
    }
}

// Position 0, the keeper, is refused, so he can't be moved.
void tpPosEditSelect(PositionEditor *e, int32_t position)
{
    if (!e || position < 1 || position > 10 || !e->selection)
        return;
    e->selected = uint8_t(position);
    int32_t code = e->roles[position];
    uiWidgetDestroyChildren(e->selection);
    // Both pointed into the children just destroyed. They are cleared before anything can use
    // them, as tpPosEditSlide and the label code test them for null.
    e->cursor = nullptr;
    e->label = nullptr;
    // Copied as x, y, width, height, the order in which tpPosEditInput reads the bounds for clamp.
    std::memcpy(e->bounds, &kBounds, sizeof e->bounds);
    int32_t own = zoneOfRole(code);
    // The counts include the selected player. He may leave only if his line keeps two at the back,
    // two in the middle or one in front, and may enter only where the line ends with at most five,
    // six or four. With 5, 4 and 1, the lone front player stays in front, while a back player may
    // go to either other zone.
    int32_t back = tpCountBackLine(e->roles), mid = tpCountMidLine(e->roles), front = tpCountFrontLine(e->roles);
    bool allowed[3] = {false, false, false};
    allowed[own] = true;
    if (own == TP_ZONE_BACK && back > 2) {
        allowed[TP_ZONE_MIDDLE] = mid < 6;
        allowed[TP_ZONE_FRONT] = front < 4;
    } else if (own == TP_ZONE_FRONT && front > 1) {
        allowed[TP_ZONE_BACK] = back < 5;
        allowed[TP_ZONE_MIDDLE] = mid < 6;
    } else if (own == TP_ZONE_MIDDLE && mid > 2) {
        allowed[TP_ZONE_BACK] = back < 5;
        allowed[TP_ZONE_FRONT] = front < 4;
    }
    for (int32_t z = 0; z < 3; z++) {
        e->zoneAllowed[z] = allowed[z];
        uiQuadSetVisible(e->zones[z], allowed[z]);
    }
    UiWidget *panel = tpPanelIn(e->selection, GROUP_TEXTURED_COLOURED, e->depth);
    float zr[4], ar[4];
    // Two frames are drawn: the whole zone of his role, and the smaller area of his role code,
    // which is also tinted.
    tpZoneRectToScreen(kZones[own], e->mirrored, zr);
    tpPosEditZoneFrame(panel, zr, kZoneColors[own]);
    const RoleArea &area = roleArea(code);
    tpZoneRectToScreen(area.area, e->mirrored, ar);
    tpQuad(panel, ar[0], ar[1], ar[2], ar[3], kZoneColors[area.zone]);
    tpPosEditZoneFrame(panel, ar, kZoneColors[area.zone]);
    for (int32_t i = 0; i < TP_ELEVEN; i++)
        uiQuadSetVisible(e->markers[i], e->loaded && i != position);
    // Set before the label is made, because placing the label uses the cursor's position.
    e->cursorX = e->posX[position];
    e->cursorY = e->posY[position];
    FieldPoint p = cursorPoint(e);
    const float at[2] = {p.x, p.y};
    e->cursor = tpDrawMarker(panel, at, MARKER_LARGE);
    const float lr[4] = {0, 0, 0, LABEL_H};
    e->label = tpLabelAt(e->selection, TP_FONT_WIDE, lr, "", 0, 1, kWhite);
    uiWidgetSetDepth(e->label, e->depth);
    // Fills in the empty label and gives it its real width and place.
    positionNameRefresh(e);
}

// The limits belong to the lower zone: x 15 is still the back and x 34 still the middle.
int32_t tpPosEditZoneOf(const PositionEditor *e)
{
    if (!e)
        return 0;
    return e->cursorX <= 15 ? TP_ZONE_BACK : e->cursorX <= 34 ? TP_ZONE_MIDDLE : TP_ZONE_FRONT;
}

int32_t tpPosEditZoneAllowed(const PositionEditor *e) { return e ? e->zoneAllowed[tpPosEditZoneOf(e)] : 0; }

// Only the coordinates are written, not the role code, and the zone is not tested here;
// tpPosEditInput does that before it reports a decision. The editor's own copy also keeps the old
// place until the next load.
void tpPosEditStore(const PositionEditor *e, TeamPlanWork *work)
{
    if (!e || !work || e->selected < 1 || e->selected > 10)
        return;
    TeamStrategySlot &s = work->match.body.slots[work->match.activeSlot % 3];
    s.posX[e->selected - 1] = uint8_t(e->cursorX);
    s.posZ[e->selected - 1] = uint8_t(e->cursorY);
}

void tpPosEditSetTarget(PositionEditor *e, const int16_t pos[2])
{
    if (!e || !pos)
        return;
    e->targetX = pos[0];
    e->targetY = pos[1];
}

// Returns 1 for each call that moves the editor, including the one that arrives. The cursor's
// colour is renewed even when the editor stands still.
int32_t tpPosEditSlide(PositionEditor *e)
{
    if (!e)
        return 0;
    if (e->cursor) {
        const uint8_t c[4] = {240, uint8_t(tpPulse(96, 144, 4.5f)), uint8_t(tpPulse(72, 0, 2.25f)), 255};
        uiQuadSetColor(e->cursor, c);
    }
    if (e->x == e->targetX && e->y == e->targetY)
        return 0;
    e->x = int16_t(tpApproach(e->x, e->targetX, STEP_X));
    e->y = int16_t(tpApproach(e->y, e->targetY, STEP_Y));
    tpRootMove(e->root, e->x, e->y);
    return 1;
}

int32_t tpPosEditInput(PositionEditor *e, int32_t port)
{
    if (!e)
        return TP_RES_NONE;
    // The slide is advanced here, so a caller that also runs tpPosEditSlide would move the editor
    // twice. Buttons are ignored until it has arrived.
    tpPosEditSlide(e);
    if (e->x != e->targetX || e->y != e->targetY)
        return TP_RES_NONE;
    uint32_t w = tpInputPressed(port) & (TP_BTN_DECIDE | TP_BTN_BACK | TP_BTN_THIRD);
    // These are tests for equality, so two of the buttons pressed together count as neither and
    // control goes on to the movement.
    if (w == TP_BTN_DECIDE || w == TP_BTN_THIRD) {
        // The cursor may wander into a forbidden zone; only deciding there is refused.
        if (!tpPosEditZoneAllowed(e)) {
            tpCue(TP_CUE_REFUSE);
            return TP_RES_REFUSED;
        }
        tpCue(TP_CUE_DECIDE);
        return w == TP_BTN_DECIDE ? TP_RES_DECIDE : TP_RES_THIRD;
    }
    if (w == TP_BTN_BACK) {
        tpCue(TP_CUE_CANCEL);
        // As in the popup, the first press puts the cursor back on the loaded position and only a
        // press made there leaves.
        int16_t hx = e->posX[e->selected], hy = e->posY[e->selected];
        if (e->cursorX == hx && e->cursorY == hy)
            return TP_RES_BACK;
        e->cursorX = hx;
        e->cursorY = hy;
        cursorFollow(e);
        return TP_RES_MOVED;
    }
    // The repeat is mirrored too, so that a direction on the pad keeps its sense on the turned
    // pitch.
    uint32_t d = e->mirrored ? tpInputRepeatMirrored(port) : tpInputRepeat(port);
    int32_t x = e->cursorX, y = e->cursorY;
    // Single bits are tested, so diagonals work. Two grid units down are about 3.2 pixels, while
    // one across is about 5.4.
    if (d & TP_BTN_UP)
        y -= 2;
    if (d & TP_BTN_DOWN)
        y += 2;
    if (d & TP_BTN_LEFT)
        x -= 1;
    if (d & TP_BTN_RIGHT)
        x += 1;
    // At x 47, right gives 48, which is clamped back to 47, so no move is reported and no cue
    // sounds. A loaded position outside the bounds is pulled in here even without a press.
    int16_t nx = clamp(x, e->bounds[0], e->bounds[2]), ny = clamp(y, e->bounds[1], e->bounds[3]);
    if (nx == e->cursorX && ny == e->cursorY)
        return TP_RES_NONE;
    e->cursorX = nx;
    e->cursorY = ny;
    cursorFollow(e);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

// Only the corner is changed; the width and height that tpPopupOpen passed in are read to test the
// fit.
void tpPosEditHelpPlace(void *context, int32_t, float rect[4])
{
    const PositionEditor *e = static_cast<const PositionEditor *>(context);
    if (!e || !rect)
        return;
    FieldPoint p = cursorPoint(e);
    float px = p.x + PICTURE_X, py = p.y + PICTURE_Y;
    float x = px + PICTURE_X, y = py + PICTURE_Y, w = rect[2], h = rect[3];
    // A popup that would cross the picture's right edge flips to the cursor's left, but not past
    // 0. At grid x 40 the cursor is at 227.5, so a 100-pixel popup would end at 337.5, beyond 272,
    // and starts at 127.5 instead. The height is treated alike.
    if (x + w >= PICTURE_X + PICTURE_W)
        x = px - w < 0 ? 0 : px - w;
    if (y + h >= PICTURE_Y + PICTURE_H)
        y = py - h < 0 ? 0 : py - h;
    rect[0] = x;
    rect[1] = y;
}

void tpPosEditDestroy(PositionEditor *e)
{
    if (!e)
        return;
    // The popup's widgets are children of the root, so it is closed while the root still exists;
    // this also frees its baked texts, whose pointers the memset would otherwise lose.
    tpPopupClose(&e->popup);
    tpRootDestroy(&e->root);
    std::memset(static_cast<void *>(e), 0, sizeof *e);
}
