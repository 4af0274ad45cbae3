// Information page 5: every goal by side and quarter hour, and for the goal
// under the cursor a pitch diagram of its build-up, the touches revealed
// one after the other in a loop (see mf_info.h).  The page reads the goal
// records of the report directly: it is never offered in a network game.
#include <cmath>

#include "prg/hud/hud_flow.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_report.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    ROWS = MFL_GOALS_ROWS,
    ENTRIES = MFL_GOALS_ENTRIES,
    TOUCHES = MFL_GOALS_TOUCHES,
    QUARTERS = 8,
    GOALS_MAX = 64,              // per side: more than any match scores
    SPRITES = 3,
    SPRITE_CURSOR = 1,
    SPRITE_CORNER = 2,
    ELEMENTS = 19,
    // The page's text slots and quads, in descriptor order after the sprites.
    SLOT_ROW_MINUTE = 0,         // 0-3
    SLOT_MINUTE = 4,
    SLOT_DISTANCE = 5,
    SLOT_SCORE = 6,              // 6 side 0, 7 side 1
    SLOT_EXTRA = 8,
    SLOT_FLAG = 9,
    SLOT_SCORER_NAME = 10,
    SLOT_SCORER_BADGE = 11,
    SLOT_ASSIST_NAME = 12,
    SLOT_ASSIST_BADGE = 13,
    TEXT_DISTANCE = 5,           // the distance slot's layout id
    BOX_DIAGRAM = 0,
    BOX_SCORER_NUMBER = 6,
    BOX_ASSIST_NUMBER = 7,
    BOX_ROW_FIRST = 10,          // side s, visible row i at 10 + 4s + i
    TOP_PANEL_FRAME = 1,
    HEADING_FRAME = 1,
    SCROLL_FRAME = 3,
    MINUTES_PER_QUARTER = 15,
    ADDED_TIME = 0x80,
    ADDED_TIME_BACK = 14,
    NO_ASSIST = 32,
    NO_NUMBER = 98,
    PAL_TEXT_DARK = 6,
    PAL_TEXT_LIGHT = 0,
    LINE_STYLES = 6,
    KINDS = 22,
    GROUP_COLOURED = 2,
    LINE_DEPTH = 1350,
    REVEAL_SECONDS = 2,
    MARKERS = 2 + TOUCHES,       // scorer, assist, touches
    MARKER_SCORER = 0,
    MARKER_ASSIST = 1,
    MARKER_TOUCH = 2,
};
constexpr MsgId HEADING = 0xa0000, EXTRA_TEXT = 0xa0063;
constexpr uint32_t CUE_MOVE = 0x8c008002;
// The diagram spans the pitch: x -13465..13465 and z -8729..8729.
constexpr float PITCH_W = 26930.0f, PITCH_H = 17458.0f;
constexpr float CORNER_X = 13209.0f, CORNER_Z = 8473.0f;
constexpr float HEAD_GAP = 8.0f, LINE_W = 4.0f, HEAD_LEN = 10.0f, LINE_MIN = 0.5f;

const MsgId kTouchKindMessages[KINDS] = {
    0x3b0009, 0xa007d, 0xa007e, 0x3b0007, 0x3b0008, 0xa00a6, 0xa0063, 0x380012, 0x3b0010, 0x3b000f, 0xa001f,
    0xa001f,  0x3b000f, 0xa0063, 0xa00a6, 0xa0093, 0xa0092, 0x3b03e7, 0x3b0007, 0x3b0008, 0xa00a6, 0xa0063,
};
// Marker kinds 1-4 to their animations; kind 0 is a bare number.
const uint8_t kMarkerAnims[5] = {MFL_ANIM_INFO_NUMBER, 25, 24, 27, 26};
// Touch line styles: the other side, plain odd, the scorer's first touch
// (with and without the build-up flag), the assist, plain even.
const uint8_t kLineColours[LINE_STYLES][4] = {
    {205, 27, 55, 230}, {250, 250, 250, 230}, {252, 200, 40, 240},
    {252, 168, 48, 200}, {120, 190, 255, 230}, {230, 230, 230, 200},
};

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
struct Marker {
    MenuSpriteList sprites;
    UiSprite *store[1];
    MenuTextSlot slots[3];
};

struct Row {
    int16_t first, count;
    Marker entry[ENTRIES];
};

struct GoalsPage {
    MflInfoBase base;
    UiSprite *store[SPRITES];
    MenuTextSlot slots[ELEMENTS];
    // The goals of each side by quarter hour, as goal indices.
    int16_t goals[2][QUARTERS][GOALS_MAX];
    int16_t counts[2][QUARTERS];
    int32_t first, row, column, entry, slices, shown;
    float nameWidth;
    Row rows[2][ROWS];           // by quarter hour, in a ring of four
    float origin[2], scale[2];
    UiGroup *lines;
    UiQuad *line[TOUCHES], *head[TOUCHES];
    uint8_t arrow[TOUCHES];
    Marker marker[MARKERS];
    int32_t reveal, steps;
    int32_t handles[MFL_INFO_CONTROLLERS][2], steps2[MFL_INFO_CONTROLLERS][2];
    UiTask *task;
};

GoalsPage *page() { return static_cast<GoalsPage *>(mflInfoRecord()); }

UiSprite *baseSprite(GoalsPage *p) { return mflMenuSprite(&p->base.sprites, 0); }

// ------------------------------------------------------------ players

int32_t shirtOf(int32_t team, int32_t slot)
{
    int32_t shirt = slot >= 0 && slot < MT_SQUAD_SLOTS ? mtPlayerRecords[team & 1][slot].shirtNumber : 255;
    return shirt > NO_NUMBER ? -1 : shirt + 1;
}

void numberText(MenuTextSlot *slot, int32_t team, int32_t squadSlot, int32_t kind)
{
    int32_t n = shirtOf(team, squadSlot);
    if (n < 0)
        mflMenuTextSet(slot, " ");
    else
        mflMenuTextSetNumber(slot, n);
    mflMenuTextSetColor(slot, kind <= 1 ? PAL_TEXT_DARK : PAL_TEXT_LIGHT);
}

void badge(UiQuad *quad, int32_t team, int32_t squadSlot)
{
    if (!quad)
        return;
    const MatchPlayerRecord *r = squadSlot < MT_SQUAD_SLOTS ? &mtPlayerRecords[team & 1][squadSlot] : nullptr;
    float v[16];
    uiQuadGetVertices(quad, v);
    mflMenuBadgeQuadAt(quad, v[0], v[1], mflRegPosBadge(r ? int32_t(r->abilityWords[0] & 15) : 0));
    uiQuadSetVisible(quad, 1);
}

// The team a goal's scorer plays for: an own goal's is the other side.
int32_t scorerTeam(const ReportGoal *g) { return (g->side ^ g->ownGoal) & 1; }

// ------------------------------------------------------------ markers

void markerDestroy(Marker &m) { mflMenuSpritesDestroy(&m.sprites); }

UiSprite *markerAt(Marker &m, int32_t kind, float x, float y)
{
    markerDestroy(m);
    const MenuElementDesc d[3] = {
        {kMarkerAnims[kind], MFL_EL_SPRITE, MFL_EL_NONE},
        {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 0},
        {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 1},
    };
    m.sprites = MenuSpriteList{0, 1, m.store};
    if (!mflMenuBuildElements(&m.sprites, m.slots, nullptr, mflPause.menuLayout, d, 3))
        return nullptr;
    UiSprite *s = mflMenuSprite(&m.sprites, 0);
    mflMenuSpriteMoveTo(s, x, y);
    mflMenuTextSet(&m.slots[1], "");
    return s;
}

void markerShow(Marker &m, int32_t on)
{
    uiSpriteSetVisible(mflMenuSprite(&m.sprites, 0), uint8_t(on));
    for (int32_t k = 0; k < 2; k++)
        mflMenuTextShow(&m.slots[k], on);
}

// ------------------------------------------------------------ rows

Row &rowOf(GoalsPage *p, int32_t side, int32_t quarter) { return p->rows[side][quarter % ROWS]; }

void rowBox(GoalsPage *p, int32_t side, int32_t visible, float box[4])
{
    box[0] = box[1] = box[2] = box[3] = 0;
    uiSpriteGetBoxRect(baseSprite(p), box, uint16_t(BOX_ROW_FIRST + ROWS * side + visible));
}

// The row of a side's quarter hour from its first entry: each shown goal
// a shirt number, marked when the scorer's side scored it.
void rowBuild(GoalsPage *p, int32_t side, int32_t quarter, int32_t first)
{
    Row &r = rowOf(p, side, quarter);
    for (Marker &m : r.entry)
        markerDestroy(m);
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
        int32_t kind = g->ownGoal ? 0 : 2;
        if (markerAt(r.entry[e], kind, box[0] + step * float(e), box[1]))
            numberText(&r.entry[e].slots[0], scorerTeam(g), g->slot, kind);
    }
}

// ------------------------------------------------------------ the diagram

void toDiagram(const GoalsPage *p, float x, float z, float out[2])
{
    out[0] = p->origin[0] + x * p->scale[0];
    out[1] = p->origin[1] + z * p->scale[1];
}

// A quad along a to b, w wide; b shortened by gap.  False when nothing is
// left to draw.
bool lineQuad(UiQuad *q, const float a[2], const float b[2], float gap, float w)
{
    float dx = b[0] - a[0], dy = b[1] - a[1], len = std::sqrt(dx * dx + dy * dy);
    if (!q || len - gap < LINE_MIN) {
        uiQuadSetVisible(q, 0);
        return false;
    }
    float ux = dx / len, uy = dy / len, nx = -uy * w * 0.5f, ny = ux * w * 0.5f;
    float ex = a[0] + ux * (len - gap), ey = a[1] + uy * (len - gap);
    const float v[16] = {a[0] + nx, a[1] + ny, 0, 0, ex + nx, ey + ny, 0, 0,
                         a[0] - nx, a[1] - ny, 0, 0, ex - nx, ey - ny, 0, 0};
    uiQuadSetVertices(q, v);
    uiQuadSetVisible(q, 1);
    return true;
}

// The arrow head: a triangle (two corners on the tip) turned by the line.
void headQuad(UiQuad *q, const float a[2], const float b[2])
{
    float dx = b[0] - a[0], dy = b[1] - a[1], len = std::sqrt(dx * dx + dy * dy);
    if (!q || len <= 0.0f)
        return;
    float ux = dx / len, uy = dy / len;
    float tx = b[0] - ux * HEAD_GAP, ty = b[1] - uy * HEAD_GAP;
    float bx = tx - ux * HEAD_LEN, by = ty - uy * HEAD_LEN, nx = -uy * HEAD_LEN * 0.5f, ny = ux * HEAD_LEN * 0.5f;
    const float v[16] = {bx + nx, by + ny, 0, 0, tx, ty, 0, 0, bx - nx, by - ny, 0, 0, tx, ty, 0, 0};
    uiQuadSetVertices(q, v);
    uiQuadSetVisible(q, 1);
}

void lineColour(UiQuad *q, int32_t style)
{
    uiQuadSetColor(q, kLineColours[style]);
}

void touchesHide(GoalsPage *p)
{
    for (int32_t j = 0; j < TOUCHES; j++) {
        markerDestroy(p->marker[MARKER_TOUCH + j]);
        uiQuadSetVisible(p->line[j], 0);
        uiQuadSetVisible(p->head[j], 0);
        p->arrow[j] = 0;
    }
}

void headerClear(GoalsPage *p)
{
    for (int32_t k = SLOT_MINUTE; k <= SLOT_EXTRA; k++)
        mflMenuTextShow(&p->slots[k], 0);
    for (int32_t k = SLOT_FLAG; k <= SLOT_ASSIST_BADGE; k++)
        uiQuadSetVisible(p->slots[k].quad, 0);
    markerDestroy(p->marker[MARKER_SCORER]);
    markerDestroy(p->marker[MARKER_ASSIST]);
    uiSpriteSetVisible(mflMenuSprite(&p->base.sprites, SPRITE_CORNER), 0);
}

float boxX(GoalsPage *p, int32_t id, float *y)
{
    float r[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(baseSprite(p), r, uint16_t(id));
    *y = r[1];
    return r[0];
}

void headerPlayer(GoalsPage *p, int32_t nameSlot, int32_t box, int32_t marker, int32_t team, int32_t squadSlot,
                  int32_t kind)
{
    UiQuad *name = p->slots[nameSlot].quad;
    mflInfoNameQuadWidth(name, team, squadSlot, p->nameWidth);
    uiQuadSetColor(name, mflMenuPalette[MFL_PAL_DARK]);
    uiQuadSetVisible(name, 1);
    badge(p->slots[nameSlot + 1].quad, team, squadSlot);
    float y, x = boxX(p, box, &y);
    if (markerAt(p->marker[marker], kind, x, y))
        numberText(&p->marker[marker].slots[0], team, squadSlot, kind);
}

// The build-up started at a corner: the scoring side touched the ball
// once, at the corner flag.  The flag's frame, -1 when it was no corner.
int32_t cornerFrame(const ReportGoal *g, int32_t flag, int32_t *touch)
{
    if (!flag)
        return -1;
    int32_t own = 0, at = -1;
    for (int32_t j = 0; j < g->touchCount && j < TOUCHES; j++)
        if ((g->touches[j].side & 1) == g->side) {
            own++;
            at = j;
        }
    if (own != 1)
        return -1;
    const ReportTouch &t = g->touches[at];
    if (!(std::fabs(t.x) > CORNER_X && std::fabs(t.z) > CORNER_Z))
        return -1;
    *touch = at;
    return (t.x > 0 ? 2 : 0) + (t.z > 0 ? 1 : 0);
}

int32_t touchKind(const ReportGoal *g, int32_t j, int32_t flag, int32_t scorerKind, bool *scorerFirst)
{
    const ReportTouch &t = g->touches[j];
    if ((t.side & 1) != g->side)
        return 4;
    if (flag && g->assist < NO_ASSIST && t.slot == g->assist)
        return 3;
    if (t.slot == g->slot && *scorerFirst) {
        *scorerFirst = false;
        return scorerKind;
    }
    return 1;
}

int32_t lineStyle(int32_t kind, int32_t scorerKind, int32_t flag, int32_t j)
{
    if (kind == 4)
        return 0;
    if (kind == scorerKind && kind != 1)
        return flag ? 2 : 3;
    return j & 1 ? 1 : 5;
}

void cornerShow(GoalsPage *p, const ReportTouch &t, int32_t frame, float mirror)
{
    UiSprite *s = mflMenuSprite(&p->base.sprites, SPRITE_CORNER);
    float box[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(baseSprite(p), box, BOX_DIAGRAM);
    mflMenuSpriteMoveTo(s, box[0] + (t.x * mirror > 0 ? box[2] : 0), box[1] + (t.z * mirror > 0 ? box[3] : 0));
    uiSpriteGoToFrame(s, int16_t(frame));
    uiSpriteSetVisible(s, 1);
}

void drawTouches(GoalsPage *p, const ReportGoal *g, int32_t flag, int32_t scorerKind, float mirror)
{
    int32_t cornerTouch = -1;
    int32_t corner = cornerFrame(g, flag, &cornerTouch);
    if (corner >= 0)
        cornerShow(p, g->touches[cornerTouch], corner, mirror);
    // The scorer's first touch is the latest in the walk back: touch 0 is
    // the one before the shot.
    bool scorerFirst = true;
    for (int32_t j = TOUCHES - 1; j >= 0; j--) {
        if (j >= g->touchCount)
            continue;
        const ReportTouch &t = g->touches[j];
        int32_t kind = touchKind(g, j, flag, scorerKind, &scorerFirst);
        float at[2], end[2];
        toDiagram(p, t.x * mirror, t.z * mirror, at);
        toDiagram(p, t.endX * mirror, t.endZ * mirror, end);
        Marker &m = p->marker[MARKER_TOUCH + j];
        if (markerAt(m, kind == 0 ? 1 : kind, at[0], at[1])) {
            numberText(&m.slots[0], t.side, t.slot, kind);
            if (t.kind < KINDS)
                mflMenuTextSetMsg(&m.slots[1], kTouchKindMessages[t.kind]);
        }
        lineColour(p->line[j], lineStyle(kind, scorerKind, flag, j));
        lineColour(p->head[j], lineStyle(kind, scorerKind, flag, j));
        if (j != cornerTouch && lineQuad(p->line[j], at, end, HEAD_GAP, LINE_W)) {
            headQuad(p->head[j], at, end);
            p->arrow[j] = 1;
        }
    }
}

// The diagram of goal g (flag f: scored by the scorer's own side); -1
// clears it.
void diagram(GoalsPage *p, int32_t goal, int32_t flag)
{
    headerClear(p);
    touchesHide(p);
    p->steps = 0;
    const ReportGoal *g = mflReportGoal(goal);
    if (!g)
        return;
    UiQuad *team = p->slots[SLOT_FLAG].quad;
    mflInfoTeamTextureQuad(team, g->side);
    uiQuadSetVisible(team, 1);
    int32_t scorerKind = flag ? 2 : 1;
    headerPlayer(p, SLOT_SCORER_NAME, BOX_SCORER_NUMBER, MARKER_SCORER, scorerTeam(g), g->slot, scorerKind);
    if (flag && g->assist < NO_ASSIST)
        headerPlayer(p, SLOT_ASSIST_NAME, BOX_ASSIST_NUMBER, MARKER_ASSIST, g->side, g->assist, 3);
    // The log keeps positions toward the goal attacked; the side attacks
    // the other way in every other period.
    float mirror = (mflMinutePeriod(g->minute) + g->side) % 2 ? -1.0f : 1.0f;
    mflInfoMinuteText(&p->slots[SLOT_MINUTE], g->minute);
    mflMenuTextSetSlotMsgNumber(&p->slots[SLOT_DISTANCE], baseSprite(p), TEXT_DISTANCE, g->distance);
    mflMenuTextSetNumber(&p->slots[SLOT_SCORE], g->score[0]);
    mflMenuTextSetNumber(&p->slots[SLOT_SCORE + 1], g->score[1]);
    for (int32_t k = SLOT_MINUTE; k < SLOT_EXTRA; k++)
        mflMenuTextShow(&p->slots[k], 1);
    bool flagged = false;
    for (int32_t j = 0; j < g->touchCount && j < TOUCHES; j++)
        flagged = flagged || g->touches[j].flag;
    if (flagged) {
        mflMenuTextSetMsg(&p->slots[SLOT_EXTRA], EXTRA_TEXT);
        mflMenuTextShow(&p->slots[SLOT_EXTRA], 1);
    }
    p->steps = g->touchCount < TOUCHES ? g->touchCount : TOUCHES;
    drawTouches(p, g, flag, scorerKind, mirror);
    // The next reveal step shows every touch.
    int32_t period = REVEAL_SECONDS * (gameSettings.frameRate ? gameSettings.frameRate : 60);
    p->reveal = period * p->steps - 1;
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
    if (p->slices > ROWS)
        mflPauseScrollBarPosition(2, float(p->first) / float(p->slices - ROWS));
    for (int32_t side = 0; side < 2; side++) {
        Row &r = rowOf(p, side, p->first + p->row);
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
        if (c < GOALS_MAX)
            p->goals[side][q][c++] = int16_t(i);
    }
}

void buildLines(GoalsPage *p)
{
    p->lines = mflMenuGroupCreate(GROUP_COLOURED, float(LINE_DEPTH));
    const float r[4] = {0, 0, 1, 1};
    for (int32_t j = 0; j < TOUCHES; j++) {
        p->line[j] = mflInfoGroupAddQuad(p->lines, r, kLineColours[1]);
        p->head[j] = mflInfoGroupAddQuad(p->lines, r, kLineColours[1]);
        uiQuadSetVisible(p->line[j], 0);
        uiQuadSetVisible(p->head[j], 0);
    }
}

int32_t revealTask(void *) { return mflInfoGoalsRevealStep(), 0; }

}  // namespace

int32_t mflInfoGoalQuarter(uint8_t minute)
{
    int32_t m = minute & 0x7f;
    if (minute & ADDED_TIME)
        m -= ADDED_TIME_BACK;
    int32_t q = m / MINUTES_PER_QUARTER;
    return q < 0 ? 0 : q > QUARTERS - 1 ? QUARTERS - 1 : q;
}

int32_t mflInfoGoalsAvailable() { return !mtNet.isActive() && mflReportGoalCount() > 0 ? 1 : 0; }

uint32_t mflInfoGoalsMove(int32_t a, int32_t b)
{
    GoalsPage *p = page();
    if (!p)
        return 0;
    for (Marker &m : p->marker)
        markerDestroy(m);
    bool moved = false;
    if (a != 0)
        moved = entryStep(p, a);
    if (b != 0)
        moved = rowStep(p, b) || moved;
    Row &r = rowOf(p, p->column, p->first + p->row);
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
        diagram(p, goal, g && !g->ownGoal ? 1 : 0);
    } else {
        p->shown = -1;
        diagram(p, -1, 0);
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
    sortGoals(p);
    p->slices = mflInfoSliceCount();
    initialCursor(p);
    float values[MFL_SCROLL_BARS] = {1.0f, 1.0f, float(ROWS) / float(p->slices), 0};
    mflPauseScrollBars(SCROLL_FRAME, values);
    UiQuad *name = p->slots[SLOT_SCORER_NAME].quad;
    if (name) {
        float v[16];
        uiQuadGetVertices(name, v);
        p->nameWidth = v[4] - v[0];
    }
    float box[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(baseSprite(p), box, BOX_DIAGRAM);
    p->origin[0] = box[0] + box[2] * 0.5f;
    p->origin[1] = box[1] + box[3] * 0.5f;
    p->scale[0] = box[2] / PITCH_W;
    p->scale[1] = box[3] / PITCH_H;
    buildLines(p);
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
    GoalsPage *p = page();
    return moveHandled(p && p->column == 1 ? -1 : 1, 0);
}

int32_t mflInfoGoalsLeft(int32_t, int32_t, int32_t, int32_t)
{
    GoalsPage *p = page();
    return moveHandled(p && p->column == 1 ? 1 : -1, 0);
}

void mflInfoGoalsRevealStep()
{
    GoalsPage *p = page();
    if (!p)
        return;
    p->reveal++;
    int32_t period = REVEAL_SECONDS * (gameSettings.frameRate ? gameSettings.frameRate : 60);
    if (p->reveal % period != 0)
        return;
    int32_t c = (p->reveal / period) % (p->steps + 1);
    for (int32_t i = 0; i < p->steps; i++) {
        int32_t on = p->steps - i - 1 < c ? 1 : 0;
        markerShow(p->marker[MARKER_TOUCH + i], on);
        uiQuadSetVisible(p->line[i], uint8_t(on && p->arrow[i]));
        uiQuadSetVisible(p->head[i], uint8_t(on && p->arrow[i]));
    }
}

void mflInfoGoalsClose(int32_t)
{
    if (GoalsPage *p = page()) {
        mflMenuStepTaskCancel(p->task);
        for (Marker &m : p->marker)
            markerDestroy(m);
        // The page's buttons are its own: none is kept.
        mflInfoScrollUnbind(p->handles, -1);
        mflInfoScrollUnbind(p->steps2, -1);
        uiGroupDestroy(p->lines);
        mflPauseScrollBarsDestroy();
        for (auto &side : p->rows)
            for (Row &r : side)
                for (Marker &m : r.entry)
                    markerDestroy(m);
        mflMenuSpritesDestroy(&p->base.sprites);
    }
    mflInfoRecordFree();
}

MflGoalsCursor mflInfoGoalsCursor()
{
    GoalsPage *p = page();
    return p ? MflGoalsCursor{p->first, p->row, p->column, p->entry, p->shown} : MflGoalsCursor{-1, -1, -1, -1, -1};
}

int32_t mflInfoGoalsRowMinuteShown(int32_t row)
{
    GoalsPage *p = page();
    if (!p || row < 0 || row >= ROWS)
        return 0;
    return row + p->first < p->slices ? 1 : 0;
}

int32_t mflInfoGoalsArrowShown(int32_t touch)
{
    GoalsPage *p = page();
    return p && touch >= 0 && touch < TOUCHES && p->arrow[touch] && p->head[touch] && p->head[touch]->visible ? 1 : 0;
}

int32_t mflInfoGoalsCornerFrame()
{
    GoalsPage *p = page();
    UiSprite *s = p ? mflMenuSprite(&p->base.sprites, SPRITE_CORNER) : nullptr;
    return s && s->visible ? uiSpriteGetFrame(s) : -1;
}

int32_t mflInfoGoalsTouchShown(int32_t touch)
{
    GoalsPage *p = page();
    if (!p || touch < 0 || touch >= TOUCHES)
        return 0;
    UiSprite *s = mflMenuSprite(&p->marker[MARKER_TOUCH + touch].sprites, 0);
    return s && s->visible ? 1 : 0;
}
