// The goal build-ups page's diagram: the scorer and assist over a pitch,
// the last touches as numbered markers joined by arrows, revealed one
// after the other in a loop (see mf_info_goals.h).
#include <cmath>

#include "prg/hud/hud_flow.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/mf_info_goals.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_report.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

constexpr MsgId EXTRA_TEXT = 0xa0063;
// Each limit lies 256 units inside the pitch edge (13465 - 13209 and 8729 - 8473), so a touch
// counts as a corner when it is that near to both lines.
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

// ------------------------------------------------------------ players

int32_t shirtOf(int32_t team, int32_t slot)
{
    // Shirt numbers are stored one lower than shown: 9 is shirt 10, and 98 is shirt 99, the
    // highest. Anything above, including the 255 used for a slot outside the squad, gives -1 for
    // no number.
    int32_t shirt = slot >= 0 && slot < MT_SQUAD_SLOTS ? mtPlayerRecords[team & 1][slot].shirtNumber : 255;
    return shirt > NO_NUMBER ? -1 : shirt + 1;
}

void badge(UiQuad *quad, const float at[2], int32_t team, int32_t squadSlot)
{
    if (!quad)
        return;
    const MatchPlayerRecord *r = squadSlot < MT_SQUAD_SLOTS ? &mtPlayerRecords[team & 1][squadSlot] : nullptr;
    // The low four bits of the first ability word pick the badge; a slot past the end of the squad
    // takes the badge for 0.
    mflMenuBadgeQuadAt(quad, at[0], at[1], mflRegPosBadge(r ? int32_t(r->abilityWords[0] & 15) : 0));
    uiQuadSetVisible(quad, 1);
}

// ------------------------------------------------------------ markers

void markerShow(GoalsMarker &m, int32_t on)
{
    uiSpriteSetVisible(mflMenuSprite(&m.sprites, 0), uint8_t(on));
    for (int32_t k = 0; k < 2; k++)
        mflMenuTextShow(&m.slots[k], on);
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
    // A line no longer than the gap would vanish or point backwards. The test also keeps the
    // divisions below away from a length of 0.
    if (!q || len - gap < LINE_MIN) {
        uiQuadSetVisible(q, 0);
        return false;
    }
    // The quad is the shortened line widened by half of w to both sides along its normal. From
    // (0,0) to (20,0) with gap 8 and width 4, it runs from x = 0 to 12 and from y = -2 to 2.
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
    // The tip lies HEAD_GAP before b, where the line ends, and the base another 10 back, so the
    // head covers the line's last stretch. For a line from (0,0) to (20,0) the tip is at x = 12
    // and the base at x = 2, 10 wide.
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
    // Markers are destroyed and made again for each goal, but the line and head quads live as long
    // as the page and are just hidden. The arrow flags must be cleared too, or the reveal would
    // show lines of the goal before.
    for (int32_t j = 0; j < TOUCHES; j++) {
        mflGoalsMarkerDestroy(p->marker[MARKER_TOUCH + j]);
        uiQuadSetVisible(p->line[j], 0);
        uiQuadSetVisible(p->head[j], 0);
        p->arrow[j] = 0;
    }
}

void headerClear(GoalsPage *p)
{
    // Both loops count on the enumerators: slots 4 to 8 are texts and 9 to 13 are quads. A slot
    // added between them must keep that split.
    for (int32_t k = SLOT_MINUTE; k <= SLOT_EXTRA; k++)
        mflMenuTextShow(&p->slots[k], 0);
    for (int32_t k = SLOT_FLAG; k <= SLOT_ASSIST_BADGE; k++)
        uiQuadSetVisible(p->slots[k].quad, 0);
    mflGoalsMarkerDestroy(p->marker[MARKER_SCORER]);
    mflGoalsMarkerDestroy(p->marker[MARKER_ASSIST]);
    uiSpriteSetVisible(mflMenuSprite(&p->base.sprites, SPRITE_CORNER), 0);
}

float boxX(GoalsPage *p, int32_t id, float *y)
{
    float r[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(mflGoalsBase(p), r, uint16_t(id));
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
    // The badge's slot is taken to follow its name's slot, 10 to 11 for the scorer and 12 to 13
    // for the assist. The badge is placed from the position kept at opening, so repeated draws do
    // not shift it.
    badge(p->slots[nameSlot + 1].quad, p->badgeAt[nameSlot == SLOT_SCORER_NAME ? 0 : 1], team, squadSlot);
    float y, x = boxX(p, box, &y);
    if (mflGoalsMarkerAt(p->marker[marker], kind, x, y))
        mflGoalsNumber(&p->marker[marker].slots[0], team, squadSlot, kind);
}

// The build-up started at a corner: the scoring side touched the ball
// once, at the corner flag.  The flag's frame, -1 when it was no corner.
int32_t cornerFrame(const ReportGoal *g, int32_t flag, int32_t *touch)
{
    if (!flag)
        return -1;
    // The scoring side's touches are counted, and the last one found is kept. With exactly one it
    // is the only candidate; the other side's touches do not matter.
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
    // The frame number is two bits, x above 0 giving 2 and z above 0 giving 1: a touch at (13300,
    // -8600) gives frame 2. The touch index is written on this path alone, so the caller's -1
    // survives when there was no corner.
    return (t.x > 0 ? 2 : 0) + (t.z > 0 ? 1 : 0);
}

int32_t touchKind(const ReportGoal *g, int32_t j, int32_t flag, int32_t scorerKind, bool *scorerFirst)
{
    const ReportTouch &t = g->touches[j];
    if ((t.side & 1) != g->side)
        return 4;
    // The assist is tested before the scorer, and only when the goal is no own goal and an assist
    // is recorded; NO_ASSIST and above mean none.
    if (flag && g->assist < NO_ASSIST && t.slot == g->assist)
        return 3;
    // The scorer's marker kind is given out once per goal. Clearing the caller's flag makes the
    // scorer's later touches plain ones.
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
    // When the scorer's kind is 1 it equals that of an ordinary touch, so such touches all take
    // the plain styles below.
    if (kind == scorerKind && kind != 1)
        return flag ? 2 : 3;
    // Plain lines alternate between two near-white colours by touch index, so neighbouring arrows
    // can be told apart.
    return j & 1 ? 1 : 5;
}

void cornerShow(GoalsPage *p, const ReportTouch &t, int32_t frame, float mirror)
{
    UiSprite *s = mflMenuSprite(&p->base.sprites, SPRITE_CORNER);
    float box[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(mflGoalsBase(p), box, BOX_DIAGRAM);
    // The sprite sits exactly on a corner of the diagram and not at the touch's own position,
    // which may be up to 256 units off.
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
        // Mirroring negates both x and z, which turns the pitch by half a turn about its centre:
        // (5000, -2000) becomes (-5000, 2000). Start and end must be turned alike.
        toDiagram(p, t.x * mirror, t.z * mirror, at);
        toDiagram(p, t.endX * mirror, t.endZ * mirror, end);
        GoalsMarker &m = p->marker[MARKER_TOUCH + j];
        if (mflGoalsMarkerAt(m, kind == 0 ? 1 : kind, at[0], at[1])) {
            mflGoalsNumber(&m.slots[0], t.side, t.slot, kind);
            // A kind outside the table leaves the text empty, as mflGoalsMarkerAt has made it.
            if (t.kind < KINDS)
                mflMenuTextSetMsg(&m.slots[1], kTouchKindMessages[t.kind]);
        }
        lineColour(p->line[j], lineStyle(kind, scorerKind, flag, j));
        lineColour(p->head[j], lineStyle(kind, scorerKind, flag, j));
        // The corner touch has the flag sprite instead of an arrow. The arrow flag records which
        // lines were really drawn, so the reveal does not bring up one that was left out here or
        // was too short.
        if (j != cornerTouch && lineQuad(p->line[j], at, end, HEAD_GAP, LINE_W)) {
            headQuad(p->head[j], at, end);
            p->arrow[j] = 1;
        }
    }
}

}  // namespace

GoalsPage *mflGoalsPage() { return static_cast<GoalsPage *>(mflInfoRecord()); }

UiSprite *mflGoalsBase(GoalsPage *p) { return mflMenuSprite(&p->base.sprites, 0); }

void mflGoalsNumber(MenuTextSlot *slot, int32_t team, int32_t squadSlot, int32_t kind)
{
    int32_t n = shirtOf(team, squadSlot);
    if (n < 0)
        mflMenuTextSet(slot, " ");
    else
        mflMenuTextSetNumber(slot, n);
    mflMenuTextSetColor(slot, kind <= 1 ? PAL_TEXT_DARK : PAL_TEXT_LIGHT);
}

// The team a goal's scorer plays for: an own goal's is the other side.
int32_t mflGoalsScorerTeam(const ReportGoal *g) { return (g->side ^ g->ownGoal) & 1; }

// Also called for markers that were never built, whose list is still zero from the record's
// allocation, and for ones already destroyed.
void mflGoalsMarkerDestroy(GoalsMarker &m) { mflMenuSpritesDestroy(&m.sprites); }

UiSprite *mflGoalsMarkerAt(GoalsMarker &m, int32_t kind, float x, float y)
{
    mflGoalsMarkerDestroy(m);
    const MenuElementDesc d[3] = {
        {kMarkerAnims[kind], MFL_EL_SPRITE, MFL_EL_NONE},
        {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 0},
        {MFL_EL_OWN_FIRST, MFL_EL_TEXT, 1},
    };
    // The sprite list points at the store inside the same marker, so a marker must not be copied
    // or moved while it is built.
    m.sprites = MenuSpriteList{0, 1, m.store};
    if (!mflMenuBuildElements(&m.sprites, m.slots, nullptr, mflPause.menuLayout, d, 3))
        return nullptr;
    UiSprite *s = mflMenuSprite(&m.sprites, 0);
    mflMenuSpriteMoveTo(s, x, y);
    mflMenuTextSet(&m.slots[1], "");
    return s;
}

void mflGoalsDiagram(GoalsPage *p, int32_t goal, int32_t flag)
{
    // Everything is cleared before the goal is looked up, so an index of -1 leaves a blank
    // diagram. Steps is 0 then too, and the reveal has nothing to show.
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
    headerPlayer(p, SLOT_SCORER_NAME, BOX_SCORER_NUMBER, MARKER_SCORER, mflGoalsScorerTeam(g), g->slot, scorerKind);
    if (flag && g->assist < NO_ASSIST)
        headerPlayer(p, SLOT_ASSIST_NAME, BOX_ASSIST_NUMBER, MARKER_ASSIST, g->side, g->assist, 3);
    // The log keeps positions toward the goal attacked; the side attacks
    // the other way in every other period.
    float mirror = (mflMinutePeriod(g->minute) + g->side) % 2 ? -1.0f : 1.0f;
    mflInfoMinuteText(&p->slots[SLOT_MINUTE], g->minute);
    mflMenuTextSetSlotMsgNumber(&p->slots[SLOT_DISTANCE], mflGoalsBase(p), TEXT_DISTANCE, g->distance);
    mflMenuTextSetNumber(&p->slots[SLOT_SCORE], g->score[0]);
    mflMenuTextSetNumber(&p->slots[SLOT_SCORE + 1], g->score[1]);
    // The loop stops before the extra slot, which is shown further down only when one of the
    // touches carries its flag.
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
    // At 60 frames a second a period is 120 steps. With 4 touches the counter starts at 479, so
    // the next step makes it 480, a full period, and shows all 4 at once. The player sees the
    // whole move before it is replayed.
    p->reveal = period * p->steps - 1;
}

void mflGoalsLinesBuild(GoalsPage *p)
{
    // The group lies 2 in front of the diagram's box. Its quads start hidden with a unit rectangle
    // and a stand-by colour, because drawTouches gives them their real corners and style.
    p->lines = mflMenuGroupCreate(GROUP_COLOURED, uiSpriteGetBoxDepth(mflGoalsBase(p), BOX_DIAGRAM) - float(LINE_DEPTH_BEFORE));
    const float r[4] = {0, 0, 1, 1};
    for (int32_t j = 0; j < TOUCHES; j++) {
        p->line[j] = mflInfoGroupAddQuad(p->lines, r, kLineColours[1]);
        p->head[j] = mflInfoGroupAddQuad(p->lines, r, kLineColours[1]);
        uiQuadSetVisible(p->line[j], 0);
        uiQuadSetVisible(p->head[j], 0);
    }
}

void mflInfoGoalsRevealStep()
{
    GoalsPage *p = mflGoalsPage();
    if (!p)
        return;
    p->reveal++;
    int32_t period = REVEAL_SECONDS * (gameSettings.frameRate ? gameSettings.frameRate : 60);
    if (p->reveal % period != 0)
        return;
    // The count shown runs from 0 to steps and starts over. With 4 touches, counter values of 480,
    // 600 and 720 give 4, 0 and 1. The added 1 makes room for the empty stage and keeps the
    // divisor from being 0 when there are no touches.
    int32_t c = (p->reveal / period) % (p->steps + 1);
    for (int32_t i = 0; i < p->steps; i++) {
        // Touch 0 is the one nearest the shot, so the reveal counts from the far end: at c = 1 of
        // 4 only touch 3 is shown, at c = 2 touches 3 and 2.
        int32_t on = p->steps - i - 1 < c ? 1 : 0;
        markerShow(p->marker[MARKER_TOUCH + i], on);
        uiQuadSetVisible(p->line[i], uint8_t(on && p->arrow[i]));
        uiQuadSetVisible(p->head[i], uint8_t(on && p->arrow[i]));
    }
}

int32_t mflInfoGoalsArrowShown(int32_t touch)
{
    GoalsPage *p = mflGoalsPage();
    // Needs both a drawn arrow and a head that the reveal has switched on, so the answer changes
    // as the loop runs.
    return p && touch >= 0 && touch < TOUCHES && p->arrow[touch] && p->head[touch] && p->head[touch]->visible ? 1 : 0;
}

int32_t mflInfoGoalsCornerFrame()
{
    GoalsPage *p = mflGoalsPage();
    UiSprite *s = p ? mflMenuSprite(&p->base.sprites, SPRITE_CORNER) : nullptr;
    return s && s->visible ? uiSpriteGetFrame(s) : -1;
}

int32_t mflInfoGoalsTouchShown(int32_t touch)
{
    GoalsPage *p = mflGoalsPage();
    if (!p || touch < 0 || touch >= TOUCHES)
        return 0;
    UiSprite *s = mflMenuSprite(&p->marker[MARKER_TOUCH + touch].sprites, 0);
    return s && s->visible ? 1 : 0;
}
