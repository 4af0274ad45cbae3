// Information panels 5-8: the squads of side 0 and side 1 (a page of eleven,
// then a page of the rest) and their starting elevens, whose names and
// numbers stand in a list and then fly to their places in the formation.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"
#include "prg/entrance/ent_panel_local.h"
#include "prg/entrance/ent_panels.h"
#include "prg/hud/hud_flow.h"
#include "prg/match/people/squad.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"

namespace {

// Runs the squad and formation panels as step machines, one static record for each, which the two
// sides share. Opening clears the record, builds the sprites and quads through the common panel
// frame and leaves step 0; the step functions then advance the sequence once per call and return
// non-zero when the panel is finished. For squads, the filled lineup positions become page rows,
// the rows become labels in quads, and the quads fade in and out. For formations, the labels are
// first laid out in columns, and their rectangles are then blended towards points worked out from
// the active strategy.
enum : int32_t {
    SQUAD_QUADS = 37, SQUAD_ROWS = 12, SQUAD_ELEMENTS = 2, PAGE_ONE = 11,
    COL_NAMES = 1, COL_NUMBERS = 13, COL_BADGES = 25,
    FORM_QUADS = 23, FORM_ELEMENTS = 3, FORM_SPRITES = 3, FORM_NAMES = 1, FORM_NUMBERS = 12,
    FLIGHT_FRAMES = 96, COLOUR_LIGHT = 0, COLOUR_CAPTION = 1,
};
constexpr float NAME_WIDTH_MAX = 72.0f;
constexpr float BADGE_SIZE[2] = {28.0f, 15.0f};

// ------------------------------------------------------------ squads

struct SquadPanel {
    InfoPanelState s;
    int32_t side;
    int32_t list[SCN_SQUAD_MAX];
    int32_t count;
    struct {
        int32_t badge, slot;
    } rows[SQUAD_ROWS];
    int32_t rowCount;
    // Marks the quads that the current page fills. squadRowColumns writes it and rowQuadsShow
    // reads it, so quads of empty rows stay hidden when a page appears.
    uint8_t shown[SQUAD_QUADS];
    int32_t pageTime;
    UiWaveStrip shine;
};
SquadPanel s_sq;
InfoPanelState *s_sqOpen;

int32_t sideBox(int32_t side, int32_t a, int32_t b) { return side ? b : a; }

struct SquadBoxes {
    int32_t emblem, names, numbers, badges, nameSlot;
};
SquadBoxes squadBoxes(bool plain, int32_t side)
{
    // Names, numbers and badges give the first box of a column, and row i uses first + i. The
    // plain looks space the columns by eleven boxes (6, 17, 28), the others by twelve (6, 18, 30).
    // A twelfth row in a plain look would therefore land on the next column's first box, which is
    // why the plain sequence stops after page one.
    if (plain)
        return {sideBox(side, 5, 39), sideBox(side, 17, 51), sideBox(side, 6, 40), sideBox(side, 28, 62),
                sideBox(side, 10, 11)};
    return {sideBox(side, 5, 42), sideBox(side, 18, 55), sideBox(side, 6, 43), sideBox(side, 30, 67),
            sideBox(side, 11, 12)};
}

const MatchPlayerRecord &record(int32_t side, int32_t position)
{
    // A lineup position is not a squad slot: the team sheet maps one to the other. The side is
    // masked to 0 or 1, and a slot number past the last one wraps round.
    return mtPlayerRecords[side & 1][g_teamSheet[side & 1].lineup[position] % MT_SQUAD_SLOTS];
}

// The text filler receives no side, so there is one function for each and the opening picks
// between them.
const char *teamName0(const char *) { return hudSideTeamName(0); }
const char *teamName1(const char *) { return hudSideTeamName(1); }

bool squadColoured(int32_t g) { return g != 2 && g != 4; }

void scnSquadEmblemQuad(UiQuad *q, int32_t, int32_t box, int32_t)
{
    int32_t g = panelGroup(&s_sq.s), side = s_sq.side;
    UiSprite *sp = panelSprite(&s_sq.s, 0);
    // These three groups put the texture straight on the quad. The others hand the emblem to the
    // shine strip, which lives in the quad group, is advanced by scnSquadPanelSeq and is released
    // on closing.
    if (g == 0 || g == 3 || g == 6) {
        hudQuadSetTeamTexture(q, side, 0, sp, box, s_sq.s.origin);
        scnCaptionQuadAlphas(q, side, g, 256);
        return;
    }
    UiSpriteAttach *a = panelQuads(&s_sq.s);
    hudEmblemShineCreate(a ? static_cast<UiGroup *>(a->object) : nullptr, &s_sq.shine, hudTeamTextureNumber(side, 0),
                         sp, box, s_sq.s.origin);
}

void rowQuadsHide()
{
    // Starts at 1 because quad 0 is the emblem, which stays up while the pages change.
    for (int32_t i = COL_NAMES; i < SQUAD_QUADS; i++)
        uiQuadSetVisible(panelQuad(&s_sq.s, i), 0);
}

void rowQuadsShow(uint8_t alpha)
{
    for (int32_t i = COL_NAMES; i < SQUAD_QUADS; i++)
        if (s_sq.shown[i]) {
            UiQuad *q = panelQuad(&s_sq.s, i);
            uiQuadSetVisible(q, 1);
            uiQuadSetAlpha(q, alpha);
        }
}

void squadPageRows(int32_t n, int32_t first)
{
    SquadPanel &p = s_sq;
    p.rowCount = scnSquadPageRowCount(p.count, n, first);
    const TeamStrategySlot &strategy = mtActiveStrategy(p.side);
    for (int32_t i = 0; i < p.rowCount; i++) {
        int32_t d = p.list[first + i];
        p.rows[i].slot = g_teamSheet[p.side].lineup[d];
        // The strategy's position codes are read for positions 0 to 10. From position 11 on, the
        // badge comes from the low four bits of the player's first ability word. The test uses the
        // lineup position d and not the row, since gaps in the lineup shift the rows.
        p.rows[i].badge = d >= SCN_STARTERS ? mflRegPosBadge(int32_t(record(p.side, d).abilityWords[0] & 15))
                                            : mflRoleBadge(strategy.posCode[d]);
    }
}

void squadRowColumns()
{
    SquadPanel &p = s_sq;
    bool plain = panelPlain(&p.s);
    SquadBoxes b = squadBoxes(plain, p.side);
    UiSprite *sp = panelSprite(&p.s, 0);
    uint8_t colour[4];
    panelUiColour(COLOUR_CAPTION, colour);
    bool coloured = squadColoured(panelGroup(&p.s));
    for (int32_t i = 0; i < SQUAD_ROWS; i++) {
        UiQuad *name = panelQuad(&p.s, COL_NAMES + i), *number = panelQuad(&p.s, COL_NUMBERS + i);
        UiQuad *badge = panelQuad(&p.s, COL_BADGES + i);
        // Page two reuses the quads of page one, so rows past the count have to be both unmarked
        // and hidden; otherwise labels from the first page could come back with the fade.
        bool filled = i < p.rowCount;
        p.shown[COL_NAMES + i] = p.shown[COL_NUMBERS + i] = p.shown[COL_BADGES + i] = uint8_t(filled);
        if (!filled) {
            uiQuadSetVisible(name, 0);
            uiQuadSetVisible(number, 0);
            uiQuadSetVisible(badge, 0);
            continue;
        }
        int32_t slot = p.rows[i].slot;
        hudQuadFitLabel(name, mflNameLabel(p.side, slot), sp, b.names + i, p.s.origin, p.side ? 2 : 0);
        hudQuadFitLabel(number, mflNumberLabel(p.side, slot), sp, b.numbers + i, p.s.origin, 2);
        if (coloured) {
            panelQuadColour(name, colour);
            panelQuadColour(number, colour);
        }
        if (badge) {
            uiPositionBadgeQuad(badge, p.rows[i].badge);
            hudQuadFitBox(badge, sp, b.badges + i, p.s.origin, BADGE_SIZE);
        }
    }
}

bool fadeDone() { return !hudTweenActive(&s_sq.s.fade); }

// Steps in the tens are page one, those in the twenties page two. A plain look goes 0, 1, 11, 12,
// 13, 14, 30; another look with 18 players goes 0, 2, 11 to 14, then 20 to 24. Steps 24 and 30
// have no case of their own, so they reach the default, which hides the rows and reports the end.
int32_t scnSquadPanelSeq()
{
    SquadPanel &p = s_sq;
    InfoPanelState &s = p.s;
    bool plain = panelPlain(&s);
    int32_t done = 0;
    switch (s.step) {
    case 0:
        panelTextShow(&s, 1, 1, 255);
        if (plain) {
            uiSpriteSetPlayState(panelSprite(&s, 0), PANEL_PLAY_RUNNING);
            s.step = 1;
        } else {
            s.step = 2;
        }
        break;
    case 1:
        if (!panelAnimDone(&s))
            break;
        [[fallthrough]];
    case 2:
        uiQuadSetVisible(panelQuad(&s, 0), 1);
        [[fallthrough]];
    case 10:
        p.count = scnSquadListBuild(p.side, p.list);
        squadPageRows(PAGE_ONE, 0);
        squadRowColumns();
        // The rows become visible at alpha 0 before the fade starts, so they do not flash at full
        // strength for a frame.
        rowQuadsShow(0);
        panelFadeIn(&s);
        s.step = 11;
        break;
    case 11:
        if (fadeDone()) {
            hudDelaySet(&s.delay, p.pageTime);
            s.step = 12;
        }
        break;
    case 12:
    case 22:
        // Either the delay or a skip ends the page. On the call where the delay runs out the skip
        // is not asked for, so it is not taken here.
        if (hudDelayStep(&s.delay) || scnPanelTakeAny()) {
            panelFadeTo(&s, 0);
            s.step++;
        }
        break;
    case 13:
    case 23:
        if (fadeDone()) {
            rowQuadsHide();
            s.step++;
        }
        break;
    case 14:
        // Eleven listed players or fewer fit on page one and end the panel; with twelve, a second
        // page with a single row follows.
        s.step = plain || p.count < SQUAD_ROWS ? 30 : 20;
        break;
    case 20:
        squadPageRows(SQUAD_ROWS, PAGE_ONE);
        squadRowColumns();
        rowQuadsShow(0);
        panelFadeIn(&s);
        s.step = 21;
        break;
    case 21:
        if (fadeDone()) {
            hudDelaySet(&s.delay, 0);
            s.step = 22;
        }
        break;
    default:
        rowQuadsHide();
        done = 1;
        break;
    }
    // The fade advances after the switch, so fadeDone above judges the tween as the previous call
    // left it. The alpha goes to the hidden rows as well, which does not make them visible, and
    // quad 0 is left out.
    int32_t a = hudTweenStep(&s.fade);
    for (int32_t i = COL_NAMES; i < SQUAD_QUADS; i++)
        uiQuadSetAlpha(panelQuad(&s, i), uint8_t(a));
    hudEmblemShineStep(&p.shine);
    return done;
}

void scnSquadPanelOpen(int32_t argument, int32_t side)
{
    SquadPanel &p = s_sq;
    // Clearing also drops the pointers to sprites and elements, so a panel still open on this
    // record, of either side, has to be closed first.
    std::memset(&p, 0, sizeof p);
    panelBegin(&p.s, &s_sqOpen, argument);
    p.side = side;
    bool plain = panelPlain(&p.s);
    SquadBoxes b = squadBoxes(plain, side);
    const int32_t anim[1] = {side ? 5 : 4};
    const HudTextFill texts[1] = {{1, side ? teamName1 : teamName0, b.nameSlot}};
    const HudQuadCall quads[1] = {{0, scnSquadEmblemQuad, b.emblem}};
    // The record count of 0 keeps the emblem callback out of the build: the record then just
    // supplies the box for the group. The callback reads the sprite and quad group from s_sq, so
    // it is run by hand below, once both exist.
    const PanelLook look = {anim, 1, SQUAD_ELEMENTS, texts, 1, SQUAD_QUADS, quads, 0, 1};
    panelBuild(&p.s, look, 0);
    panelAlphaAll(&p.s, 255);
    hudSpriteGroupSetVisible(p.s.sprites, 1);
    // The group shows; its quads show one by one as the sequence fills them.
    panelQuadsShow(&p.s, 1);
    hudRunQuadCallbacks(quads, 1, panelQuads(&p.s), 0);
    // The emblem stays hidden until step 2, which a plain look reaches after its opening
    // animation.
    uiQuadSetVisible(panelQuad(&p.s, 0), 0);
    rowQuadsHide();
    hudTweenSetValue(&p.s.fade, 0);
    hudTweenSetSteps(&p.s.fade, 0);
    // The argument covers the whole panel. A plain look has one page and keeps it all; the others
    // split it, so 150 frames give a page time of 75.
    p.pageTime = plain ? argument : argument / 2;
}

// ------------------------------------------------------------ formations

struct FormationPanel {
    InfoPanelState s;
    int32_t side;
    int32_t starters[SCN_STARTERS];
    int32_t count;
    // Indexed by lineup position, not by row. scnFormationMove goes from row to point through
    // starters, which may be reversed or have gaps.
    float points[SCN_STARTERS][2];
    // The list rectangle of each name and number quad, as x, y, width and height. The flight
    // starts from these.
    float places[FORM_QUADS][4];
    uint8_t shown[FORM_QUADS];
    int32_t hold;
    int32_t flightFrames;
};
FormationPanel s_fm;
InfoPanelState *s_fmOpen;

struct FormationBoxes {
    int32_t emblem, pitch, names, numbers, nameColumn, numberColumn, slot1, slot2;
};
FormationBoxes formationBoxes(bool plain, int32_t side)
{
    // Both looks number their boxes in one run: for side 0 here the emblem is 73, the pitch 74,
    // the numbers 75 to 85 and the names 86 to 96, and side 1 begins at 97. The two column boxes
    // belong to sprites 1 and 2, not to the panel's main sprite.
    if (plain)
        return {sideBox(side, 73, 97), sideBox(side, 74, 98), sideBox(side, 86, 110), sideBox(side, 75, 99), 122,
                121, sideBox(side, 12, 14), sideBox(side, 13, 15)};
    return {sideBox(side, 79, 103), sideBox(side, 80, 104), sideBox(side, 92, 116), sideBox(side, 81, 105), 128,
            127, sideBox(side, 13, 15), sideBox(side, 14, 16)};
}

const uint8_t kClassColours[3][4][4] = {
    {{108, 71, 0, 255}, {12, 54, 173, 255}, {17, 103, 0, 255}, {132, 0, 0, 255}},
    {{255, 222, 156, 255}, {125, 247, 255, 255}, {188, 255, 162, 255}, {255, 206, 238, 255}},
    {{104, 65, 0, 255}, {0, 76, 189, 255}, {25, 98, 0, 255}, {132, 0, 0, 255}},
};

const uint8_t *classColour(int32_t group, int32_t positionClass)
{
    // Class 0 has its own colour, 1 to 5 share one, 6 to 10 another, and higher classes the last.
    // Class 7 in group 5 takes table 1, entry 2: 188, 255, 162.
    int32_t table = group == 2 || group == 5 ? 1 : group == 3 ? 2 : 0;
    int32_t c = positionClass == 0 ? 0 : positionClass <= 5 ? 1 : positionClass <= 10 ? 2 : 3;
    return kClassColours[table][c];
}

void quadRect(const UiQuad *q, float out[4])
{
    // Vertices 0 and 3 are taken as opposite corners, so their differences give width and height.
    out[0] = q->vertices[0][0];
    out[1] = q->vertices[0][1];
    out[2] = q->vertices[3][0] - q->vertices[0][0];
    out[3] = q->vertices[3][1] - q->vertices[0][1];
}

void scnFormationColumn(int32_t start, int32_t sprite, int32_t columnBox, int32_t firstBox, int32_t align, bool names,
                     const uint8_t colour[4])
{
    FormationPanel &p = s_fm;
    UiSprite *sp = panelSprite(&p.s, 0), *column = panelSprite(&p.s, sprite);
    float c[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(column, c, uint16_t(columnBox));
    for (int32_t i = 0; i < p.count; i++) {
        UiQuad *q = panelQuad(&p.s, start + i);
        if (!q)
            continue;
        int32_t slot = g_teamSheet[p.side].lineup[p.starters[i]];
        float size[2] = {c[2], c[3]};
        float cut = 0.0f;
        // A name area wider than 72 is narrowed. From a width of 100 the cut is 28, and with
        // alignment 2 the quad is later moved by those 28 so that the narrowed area still ends at
        // the column's far edge.
        if (names && size[0] > NAME_WIDTH_MAX) {
            cut = size[0] - NAME_WIDTH_MAX;
            size[0] = NAME_WIDTH_MAX;
        }
        UiBakedText *label = names ? mflNameLabel(p.side, slot) : mflNumberLabel(p.side, slot);
        hudQuadFitLabelSized(q, label, sp, firstBox + i, p.s.origin, align, size);
        float r[4];
        quadRect(q, r);
        r[0] += c[0] + (align == 2 ? cut : 0.0f);
        r[1] += c[1];
        uiQuadSetRect(q, r[0], r[1], r[2], r[3]);
        panelQuadColour(q, colour);
        uiQuadSetVisible(q, 1);
        p.shown[start + i] = 1;
        // Kept after the column offset is added, so that blending at t = 0 gives exactly the list
        // as it stands.
        std::memcpy(p.places[start + i], r, sizeof r);
    }
}

void formationQuads()
{
    FormationPanel &p = s_fm;
    int32_t g = panelGroup(&p.s);
    FormationBoxes b = formationBoxes(panelPlain(&p.s), p.side);
    UiQuad *emblem = panelQuad(&p.s, 0);
    hudQuadSetTeamTexture(emblem, p.side, 0, panelSprite(&p.s, 0), b.emblem, p.s.origin);
    if (panelPlain(&p.s))
        scnCaptionQuadAlphas(emblem, p.side, 0, 256);
    uint8_t nameColour[4], numberColour[4] = {160, 71, 23, 255};
    panelUiColour(g == 2 || g == 5 ? COLOUR_LIGHT : COLOUR_CAPTION, nameColour);
    if (g == 2 || g == 5)
        panelUiColour(COLOUR_LIGHT, numberColour);
    scnFormationColumn(FORM_NAMES, 1, b.nameColumn, b.names, p.side ? 2 : 0, true, nameColour);
    scnFormationColumn(FORM_NUMBERS, 2, b.numberColumn, b.numbers, 2, false, numberColour);
    const TeamStrategySlot &strategy = mtActiveStrategy(p.side);
    // The row goes through starters to find its position code, because side 1's list runs
    // backwards and the strategy is indexed by lineup position.
    for (int32_t i = 0; i < p.count; i++)
        panelQuadColour(panelQuad(&p.s, FORM_NUMBERS + i),
                        classColour(g, dbPositionClassAlt(strategy.posCode[p.starters[i]])));
}

void scnFormationPoints()
{
    FormationPanel &p = s_fm;
    FormationBoxes b = formationBoxes(panelPlain(&p.s), p.side);
    // The pitch box's own rectangle: the flight subtracts each quad's origin.
    float r[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(panelSprite(&p.s, 0), r, uint16_t(b.pitch));
    float x = r[0], y = r[1], w = r[2], h = r[3], e = h - 32;
    if (p.side == 0)
        y += 16;
    const TeamStrategySlot &strategy = mtActiveStrategy(p.side);
    // Position 0 has no stored coordinates: it stands at mid-width, on the low y end for side 0
    // and the high one for side 1. That is why the strategy arrays are read at k - 1 below.
    p.points[0][0] = x + w / 2;
    p.points[0][1] = y + e * float(p.side);
    for (int32_t k = 1; k < SCN_STARTERS; k++) {
        float px = strategy.posX[k - 1], pz = strategy.posZ[k - 1];
        // The sides are mirrored on both axes. In a box at 0, 0 of 208 by 272, e is 240; a player
        // at posX 24 and posZ 52 lands at 104, 136 for side 0 (with the 16 added to y) and at 104,
        // 120 for side 1.
        if (p.side == 0) {
            p.points[k][0] = x + w - w * pz / 104;
            p.points[k][1] = y + e * px / 48;
        } else {
            p.points[k][0] = x + w * pz / 104;
            p.points[k][1] = y + e - e * px / 48;
        }
    }
}

void scnFormationMove(float t, int32_t first, int32_t sprite, int32_t columnBox)
{
    FormationPanel &p = s_fm;
    float c[4] = {0, 0, 0, 0};
    uiSpriteGetBoxRect(panelSprite(&p.s, sprite), c, uint16_t(columnBox));
    for (int32_t i = 0; i < p.count; i++) {
        UiQuad *q = panelQuad(&p.s, first + i);
        if (!q)
            continue;
        const float *P = p.places[first + i];
        const float *F = p.points[p.starters[i] % SCN_STARTERS];
        float O[4];
        uiQuadGetPos(q, O);
        // The target is in the quad's own coordinates, so the quad's origin is subtracted. Half
        // the width centres it across the point: point 104, width 40 and origin 10 give a left
        // edge of 74. Vertically the column's top is added back, as the stored places contain it
        // too. Width and height do not change in flight.
        const float target[4] = {F[0] - (P[2] / 2 + O[0]), F[1] - (O[1] - c[1]), P[2], P[3]};
        // Blends from the stored place and not from the current rectangle, so the result depends
        // on t alone and repeated calls do not add up.
        uiQuadLerpRect(q, P, target, t);
    }
}

void formationMoveAll(float t)
{
    FormationBoxes b = formationBoxes(panelPlain(&s_fm.s), s_fm.side);
    scnFormationMove(t, FORM_NAMES, 1, b.nameColumn);
    scnFormationMove(t, FORM_NUMBERS, 2, b.numberColumn);
}

int32_t scnFormationPanelSeq()
{
    FormationPanel &p = s_fm;
    InfoPanelState &s = p.s;
    switch (s.step) {
    case 0:
        hudDelaySet(&s.delay, FLIGHT_FRAMES);
        scnFormationPoints();
        s.step = 1;
        return 0;
    case 1:
        // A skip lands on the finished formation on the next frame.
        if (scnPanelTakeAny())
            s.step = 10;
        else if (hudDelayStep(&s.delay))
            s.step = 2;
        return 0;
    case 2:
        uiSpriteSetPlayState(panelSprite(&s, 0), PANEL_PLAY_RUNNING);
        hudDelaySet(&s.delay, FLIGHT_FRAMES);
        p.flightFrames = 0;
        s.step = 3;
        [[fallthrough]];
    case 3: {
        p.flightFrames++;
        // The blend is capped at 1 in case the delay outlasts the count; frame 48 of 96 gives 0.5.
        int32_t k = p.flightFrames < FLIGHT_FRAMES ? p.flightFrames : FLIGHT_FRAMES;
        formationMoveAll(float(k) / float(FLIGHT_FRAMES));
        if (hudDelayStep(&s.delay) || scnPanelTakeAny())
            s.step = 4;
        return 0;
    }
    case 11:
        if (hudDelayStep(&s.delay) || scnPanelTakeAny())
            s.step = 12;
        return 0;
    case 4:
    case 10: break;
    default: return 1;
    }
    // Steps 4 and 10: the finished formation for the hold time.
    hudDelaySet(&s.delay, p.hold);
    UiSprite *sp = panelSprite(&s, 0);
    // A skip from step 1 bypasses step 2, where the animation is started, so the sprite is put on
    // its last frame directly. After a full flight the same jump fixes the end state.
    if (sp)
        uiSpriteGoToFrame(sp, int16_t(uiSpriteGetFrameCount(sp) - 1));
    formationMoveAll(1.0f);
    s.step = 11;
    return 0;
}

void scnFormationPanelOpen(int32_t argument, int32_t side)
{
    FormationPanel &p = s_fm;
    std::memset(&p, 0, sizeof p);
    panelBegin(&p.s, &s_fmOpen, argument);
    p.side = side;
    // Has to come before formationQuads, which lays out and colours as many rows as this count
    // says.
    p.count = scnFormationStarters(side, p.starters);
    FormationBoxes b = formationBoxes(panelPlain(&p.s), side);
    const int32_t anims[FORM_SPRITES] = {side ? 7 : 6, 9, 8};
    const HudTextFill texts[2] = {{1, side ? teamName1 : teamName0, b.slot1}, {2, nullptr, b.slot2}};
    const HudQuadCall quads[1] = {{0, nullptr, b.emblem}};
    // Corner colours on: the plain looks fade the emblem across its quad.
    const PanelLook look = {anims, FORM_SPRITES, FORM_ELEMENTS, texts, 2, FORM_QUADS, quads, 1, 1};
    panelBuild(&p.s, look, 0);
    panelAlphaAll(&p.s, 255);
    panelShowAll(&p.s, 1);
    formationQuads();
    p.hold = argument;
}

}  // namespace

int32_t scnSlotIsPlayer(int32_t side, int32_t position)
{
    const MatchPlayerRecord &r = record(side, position);
    // Both marks must agree: a record counts as a player when it is present and not flagged empty.
    return r.present && r.isEmpty != 1;
}

int32_t scnSlotPlayerCount(int32_t side)
{
    int32_t n = 0, size = mtSquadSizeGet();
    for (int32_t d = 0; d < size && d < MT_SQUAD_SLOTS; d++)
        n += scnSlotIsPlayer(side, d);
    return n;
}

// Writes positions in rising order without gaps. If position 3 is empty, row 3 holds position 4
// and row 10 holds position 11, so page one can include someone from beyond the starting eleven.
int32_t scnSquadListBuild(int32_t side, int32_t out[SCN_SQUAD_MAX])
{
    int32_t n = 0, size = mtSquadSizeGet();
    int32_t last = size < SCN_SQUAD_MAX ? size : SCN_SQUAD_MAX;
    for (int32_t d = 0; d < last; d++)
        if (scnSlotIsPlayer(side, d))
            out[n++] = d;
    return n;
}

int32_t scnFormationStarters(int32_t side, int32_t out[SCN_STARTERS])
{
    int32_t want = scnSlotPlayerCount(side);
    want = want < SCN_STARTERS ? want : SCN_STARTERS;
    int32_t n = 0;
    for (int32_t d = 0; d < SCN_STARTERS && n < want; d++)
        if (scnSlotIsPlayer(side, d))
            out[n++] = d;
    // Swaps from both ends towards the middle: eleven entries take five swaps and the sixth stays
    // where it is.
    if (side == 1)
        for (int32_t i = 0; i < n / 2; i++) {
            int32_t t = out[i];
            out[i] = out[n - 1 - i];
            out[n - 1 - i] = t;
        }
    return n;
}

int32_t scnSquadPageRowCount(int32_t count, int32_t n, int32_t first)
{
    // With 18 players, page two (n 12, first 11) gets 7 rows. With 9 the remainder is -2, which
    // becomes 0.
    int32_t left = count - first;
    return left < 0 ? 0 : left < n ? left : n;
}

int32_t scnSquadPanelStepGet() { return s_sq.s.step; }
int32_t scnSquadPanelRowsGet() { return s_sq.rowCount; }
int32_t scnFormationPanelStepGet() { return s_fm.s.step; }
int32_t scnFormationPanelHoldGet() { return s_fm.s.delay.frames; }
UiGroup *scnSquadPanelQuadGroup() { return s_sqOpen ? panelQuadGroup(&s_sq.s) : nullptr; }
UiGroup *scnFormationPanelQuadGroup() { return s_fmOpen ? panelQuadGroup(&s_fm.s) : nullptr; }

void scnSquadPanelOpenHome(int32_t argument) { scnSquadPanelOpen(argument, 0); }
void scnSquadPanelOpenAway(int32_t argument) { scnSquadPanelOpen(argument, 1); }

int32_t scnSquadPanelStep()
{
    // A closed panel reports itself finished, so stepping it does not touch the record.
    if (!s_sqOpen)
        return 1;
    return scnSquadPanelSeq() || scnPanelTakeFlag0();
}

void scnSquadPanelClose()
{
    // The strip goes before the panel, since it was created in the quad group that panelClose
    // takes down.
    if (s_sqOpen)
        hudEmblemShineFree(&s_sq.shine);
    panelClose(&s_sq.s, &s_sqOpen);
}

void scnFormationPanelOpenHome(int32_t argument) { scnFormationPanelOpen(argument, 0); }
void scnFormationPanelOpenAway(int32_t argument) { scnFormationPanelOpen(argument, 1); }

int32_t scnFormationPanelStep()
{
    if (!s_fmOpen)
        return 1;
    return scnFormationPanelSeq() || scnPanelTakeFlag0();
}

void scnFormationPanelClose() { panelClose(&s_fm.s, &s_fmOpen); }
