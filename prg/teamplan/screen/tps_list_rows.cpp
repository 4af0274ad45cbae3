// The squad list's rows: the snapshot it draws from, the colours of the
// name pictures, the frames of planned substitutions, the stripes that
// show who can play the marked player's role, the grid, and the redraw
// of the thirteen row slots with the value columns beside them.
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/db_player.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Copies the team's working data into the list's own snapshot and rebuilds the rows and columns
// from it. tpListLoad fills the snapshot and calls tpListRedraw, which empties the widgets and
// draws frames, stripes, grid, names and the side columns anew. Colours and frames are worked out
// per row by small query functions that read only the list and its snapshot. Loading no team sets
// snap to null, and the queries then fall back to plain answers. Slots run from one row above the
// window to one below it, so slot 0 is view row -1.
enum : int32_t {
    NAMES_W = 97,
    GRID_LINES = 12,
    KEY_PLAYER_ROLE = 4,
    GROUP_COLOURED = 2,
    GROUP_TEXTURED_COLOURED = 3,
};

const uint8_t kGrid[4] = {75, 75, 75, 255};
const uint8_t kFrame[4] = {201, 194, 95, 255};
const uint8_t kStripe[4] = {19, 19, 19, 255};
const uint8_t kLineDark[4][4] = {{77, 56, 14, 255}, {14, 65, 56, 255}, {14, 68, 20, 255}, {73, 32, 28, 255}};

// Negative rows do arrive here: with firstVisible 0 the slot above the window asks for row -1 and
// gets TP_NONE.
uint8_t memberAt(const SquadList *l, int32_t row)
{
    return l->snap && row >= 0 && row < TP_SQUAD ? l->snap->lineup[row] : uint8_t(TP_NONE);
}


void set(uint8_t out[4], const uint8_t c[4]) { std::memcpy(out, c, 4); }

// The member can play the class of a role code (never when excluded).
bool canPlay(const ListSnapshot *s, uint8_t si, int32_t code)
{
    if (si >= TP_SQUAD || s->excluded[si] || !s->abilities[si])
        return false;
    // Zeroed first, because only TP_ABILITY_WORDS words are copied and the rest of the block would
    // otherwise be undefined.
    PlayerAttrBlock attr{};
    std::memcpy(attr.w, s->abilities[si], TP_ABILITY_WORDS * sizeof(uint32_t));
    return dbPlayerCanPlayClass(&attr, dbPositionClass(code)) != 0;
}

// Plain values are copied, but the name pictures and abilities are taken over as pointers. What
// they point to must live until the next load, and later changes to the other fields show only
// after loading again.
void snapshotFill(ListSnapshot &s, const TeamPlanWork *w)
{
    const TeamPlanMatchChoices &m = w->match;
    // The remainder keeps the slot index within 0 to 2.
    const TeamStrategySlot &slot = m.body.slots[m.activeSlot % 3];
    s.mirrored = w->viewSide;
    s.selectableCount = w->selectableCount;
    s.squadSize = w->squadSize;
    std::memcpy(s.takers, m.body.takers, sizeof s.takers);
    s.captain = m.body.captain;
    s.kicker1 = m.kicker1;
    s.kicker2 = m.kicker2;
    std::memcpy(s.subs, m.subs, sizeof s.subs);
    s.subCount = m.subCount;
    std::memcpy(s.portPlayer, m.portPlayer, sizeof s.portPlayer);
    s.outsideMatch = w->outsideMatch;
    s.presetSession = w->presetSession;
    s.competitionFlag = w->competitionFlag;
    std::memcpy(s.roles, slot.posCode, sizeof s.roles);
    // Must follow the copy of posCode above, which would otherwise overwrite the key player's
    // special role.
    if (slot.keyMode == 1 && slot.keyPlayer < TP_ELEVEN)
        s.roles[slot.keyPlayer] = KEY_PLAYER_ROLE;
    std::memcpy(s.markKind, slot.markKind, sizeof s.markKind);
    std::memcpy(s.markTarget, slot.markTarget, sizeof s.markTarget);
    std::memcpy(s.setting, slot.setting, sizeof s.setting);
    std::memcpy(s.instr, slot.instr, sizeof s.instr);
    std::memcpy(s.matchEleven, w->sheetBytes, sizeof s.matchEleven);
    std::memcpy(s.switchByte, m.drillSelect, sizeof s.switchByte);
    std::memcpy(s.lineup, m.body.lineup, sizeof s.lineup);
// The size comes from the snapshot's field, so the field in the work must be at least as large.
#define COPY(f) std::memcpy(s.f, w->f, sizeof s.f)
    COPY(memberValueA);
    COPY(available);
    COPY(eligible);
    COPY(shirtNumber);
    COPY(staminaPercent);
    COPY(memberValueB);
    COPY(statusIcon);
    COPY(yellowCards);
    COPY(sentOff);
    COPY(cardIcon);
    COPY(memberValueC);
    COPY(restricted);
    COPY(excluded);
    COPY(memberValueE);
#undef COPY
    for (int32_t si = 0; si < TP_SQUAD; si++) {
        s.hasName[si] = w->names[si] != nullptr;
        s.names[si] = static_cast<const UiBakedText *>(w->nameTextures[si]);
        s.abilities[si] = w->abilities[si];
    }
}

void gridDraw(SquadList *l, UiWidget *panel)
{
    // The sides mirror each other: the upright line stands at x 0 with the names from 2, or at 97
    // with the names from 0.
    float x0 = float(l->side ? 0 : 2);
    tpQuad(panel, l->side ? NAMES_W : 0, -TP_LIST_ROW, 2, 288, kGrid);
    for (int32_t j = 0; j < GRID_LINES; j++)
        tpQuad(panel, x0, float(TP_LIST_ROW * j), NAMES_W, 2, kGrid);
}

void namesDraw(SquadList *l)
{
    UiWidget *panel = tpPanelIn(l->pictures, GROUP_TEXTURED_COLOURED, l->depth);
    bool any = false;
    for (int32_t k = -1; k <= TP_LIST_VIEW; k++) {
        int32_t row = l->firstVisible + k, slot = k + 1;
        // Cleared before the tests, so a slot without a name keeps no pointer to a quad destroyed
        // by the redraw.
        l->nameQuads[slot] = nullptr;
        uint8_t si = memberAt(l, row);
        if (si >= TP_SQUAD || !l->snap->hasName[si] || !l->snap->names[si])
            continue;
        const float r[4] = {float(l->side ? 0 : 2), float(TP_LIST_ROW * k + 4), NAMES_W, 0};
        UiQuad *q = tpDrawBakedText(panel, l->snap->names[si], r, 0, 0, nullptr);
        if (!q)
            continue;
        uint8_t c[4];
        tpListRowColor(l, row, c);
        uiQuadSetColor(q, c);
        l->nameQuads[slot] = q;
        any = true;
    }
    // Hides the widget when not a single name was drawn.
    uiWidgetSetVisible(l->pictures, uint8_t(any ? 1 : 0));
}

void rowsDraw(SquadList *l)
{
    uiWidgetDestroyChildren(l->rows);
    UiWidget *panel = tpPanelIn(l->rows, GROUP_COLOURED, l->depth);
    float x0 = float(l->side ? 0 : 2);
    for (int32_t k = -1; k <= TP_LIST_VIEW; k++) {
        int32_t row = l->firstVisible + k, slot = k + 1;
        uint8_t frame[4], stripe[4];
        set(frame, kFrame);
        // The frame quad is made for every slot and only its alpha says whether it shows, so
        // frames has an entry for unframed rows too.
        frame[3] = tpListRowFramed(l, row) ? 255 : 0;
        tpListStripeColor(l, row, stripe);
        l->frames[slot] = tpQuad(panel, x0 - 2, float(TP_LIST_ROW * k), 101, 24, frame);
        // Drawn after the frame and 2 pixels inside it: 97 by 20 within 101 by 24 leaves a rim of
        // 2 on each edge.
        l->stripes[slot] = tpQuad(panel, x0, float(TP_LIST_ROW * k + 2), NAMES_W, 20, stripe);
    }
    gridDraw(l, panel);
    uiWidgetDestroyChildren(l->pictures);
    if (l->snap)
        namesDraw(l);
    else
        uiWidgetSetVisible(l->pictures, 0);
}

void leftColumnDraw(SquadList *l)
{
    uiWidgetDestroyChildren(l->leftBox);
    // Emptied whatever the column is, so the tab disappears when the list leaves the takers
    // column.
    uiWidgetDestroyChildren(l->tabBox);
    const float at[2] = {float(l->leftX), 0};
    tpListColumnGrid(at, l->leftBox, l);
    tpListDrawColumn(l->leftKind, l->leftBox, l);
    // The tab stands above the list, outside the rows' clip.
    if (l->leftKind == TP_COL_TAKERS)
        tpListHeaderTab(l, l->tabBox, 0, TP_COL_TAKERS);
}

}  // namespace

void tpListRowColor(const SquadList *l, int32_t row, uint8_t out[4])
{
    static const uint8_t kWhite[4] = {255, 255, 255, 255}, kGreyed[4] = {128, 128, 128, 255};
    static const uint8_t kBench[4] = {144, 200, 240, 255}, kOut[4] = {162, 212, 94, 255};
    static const uint8_t kBenchOff[4] = {160, 160, 160, 255};
    set(out, kWhite);
    const ListSnapshot *s = l ? l->snap : nullptr;
    uint8_t si = l ? memberAt(l, row) : uint8_t(TP_NONE);
    // Rows without a member keep the white set above.
    if (!s || row < 0 || row >= s->selectableCount || si >= TP_SQUAD)
        return;
    // Outside a match the first rows are the eleven by position. Otherwise, and for later rows,
    // the member is looked up in matchEleven.
    bool eleven = s->outsideMatch && row < TP_ELEVEN;
    for (int32_t i = 0; i < TP_ELEVEN && !eleven; i++)
        eleven = s->matchEleven[i] == si;
    // switchByte is consulted only for the first TP_ELEVEN rows, and the row test in front of it
    // keeps the index in range.
    bool enabled = l->selectable[row] && s->available[si] && s->eligible[si] &&
                   (row >= TP_ELEVEN || s->switchByte[row]);
    if (eleven)
        set(out, enabled ? kWhite : kGreyed);
    else if ((s->outsideMatch && row < s->squadSize) || (!s->outsideMatch && s->squadSize > TP_ELEVEN))
        set(out, enabled ? kBench : kBenchOff);
    else
        set(out, enabled ? kOut : kBenchOff);
}

int32_t tpListRowFramed(const SquadList *l, int32_t row)
{
    const ListSnapshot *s = l ? l->snap : nullptr;
    uint8_t si = l ? memberAt(l, row) : uint8_t(TP_NONE);
    if (!s || row < 0 || row >= s->selectableCount || si >= TP_SQUAD)
        return 0;
    // Either member of a pair is enough, so both rows of a planned substitution are framed.
    for (int32_t i = 0; i < s->subCount && i < TP_SUBS; i++)
        if (s->subs[i][0] == si || s->subs[i][1] == si)
            return 1;
    return 0;
}

void tpListStripeColor(const SquadList *l, int32_t row, uint8_t out[4])
{
    set(out, kStripe);
    const ListSnapshot *s = l ? l->snap : nullptr;
    if (!s || row < 0 || row >= TP_SQUAD)
        return;
    int32_t m = l->marked;
    int32_t code = -1;
    uint8_t who = TP_NONE;
    // Compares a member with a role across the two groups. With row 3 marked, row 14 is tested for
    // the role of row 3; with row 14 marked, row 3 lights up if member 14 can play there. Two rows
    // below the eleven are never compared.
    if (m < TP_ELEVEN) {
        if (row < l->rowCount) {
            code = s->roles[m];
            who = memberAt(l, row);
        }
    } else if (m < l->rowCount && m < TP_SQUAD && row < TP_ELEVEN) {
        code = s->roles[row];
        who = memberAt(l, m);
    }
    // A code still at -1 means there is nothing to compare, and the plain stripe stays.
    if (code >= 0 && canPlay(s, who, code))
        set(out, kLineDark[dbPositionLine(code) & 3]);
}

// The first group needs a member in the row, while the others go by the row number alone.
int32_t tpListColumnDrawsRow(const SquadList *l, int32_t kind, int32_t row)
{
    const ListSnapshot *s = l ? l->snap : nullptr;
    if (!s || row < 0)
        return 0;
    switch (kind) {
    case TP_COL_POSITIONS:
    case TP_COL_STATUS:
    case TP_COL_CARDS: return row < s->selectableCount && memberAt(l, row) < TP_SQUAD;
    case TP_COL_TAKERS:
    case TP_COL_PORTS: return row < TP_SQUAD;
    case TP_COL_MARKING:
    case 6:
    case 7:
    case TP_COL_KICKERS:
    case TP_COL_KICKER1:
    case TP_COL_KICKER2: return row < TP_ELEVEN;
    default: return 0;
    }
}

void tpListLoad(SquadList *l, const TeamPlanWork *work)
{
    if (!l)
        return;
    if (work) {
        snapshotFill(l->snapshot, work);
        // Points at the list's own copy, so snap doubles as the flag that a team is loaded.
        l->snap = &l->snapshot;
    } else {
        l->snap = nullptr;
    }
    tpListRedraw(l);
    // A pop-up shows the loaded team's member at the cursor, not the last one's.
    tpListPopupUpdate(l);
}

void tpListSetOther(SquadList *l, const TeamPlanWork *other)
{
    if (!l)
        return;
    // Kept as a pointer, not copied, so a caller must set another or null before that work goes
    // away.
    l->other = other;
    // Redraws only this column, sparing the rows.
    if (l->leftKind == TP_COL_MARKING)
        leftColumnDraw(l);
    // The instruction details name the other side's marked players.
    if (l->popupKind == 2)
        tpListPopupUpdate(l);
}

void tpListRedraw(SquadList *l)
{
    if (!l || !l->root)
        return;
    rowsDraw(l);
    leftColumnDraw(l);
    if (l->rightOpen) {
        uiWidgetDestroyChildren(l->rightBox);
        // Uses the column's present x, so a redraw in the middle of a slide does not make it jump.
        const float at[2] = {float(l->rightX[2]), 0};
        tpListColumnGrid(at, l->rightBox, l);
        tpListDrawColumn(l->rightKind, l->rightBox, l);
    }
}

void tpListMarkRow(SquadList *l, int32_t row)
{
    if (!l)
        return;
    // A number at or above both TP_ELEVEN and rowCount marks nothing, which is how the stripes are
    // switched off.
    l->marked = uint8_t(row);
    // A new mark can change the stripe of any row, so the whole list is drawn again.
    tpListRedraw(l);
}
