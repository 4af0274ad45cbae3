// The formation board: a 158 x 96 pitch with one side's eleven, its bench
// below and, in some display modes, the opponents.  This file holds the
// board's geometry, its creation and clean-up, the team snapshot it draws
// from, the formation and substitution captions, the marker glide, the
// view types and the display-mode input; what each mode draws is in
// tps_board_draw.cpp.  The board never changes the work record.
#include <cstdio>
#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "shell/lang_select.h"

namespace {

enum : int32_t {
    BOARD_W = 158,
    BOARD_H = 96,
    GRID_X = 48,
    GRID_Y = 104,
    KEEPER_X = 2,
    KEEPER_Y = 52,
    BENCH_Y = 103,
    BENCH_PITCH = 8,
    SLIDE_STEP = 16,
    GROUP_PLAIN = 0,
    GROUP_TEXTURED = 1,
    GROUP_TEXTURED_COLOURED = 3,
    STATUS_OUT_OF_ACTION = 12,
    SUBS_LANGUAGE = 1,            // the text language whose caption is wider
    MSG_BOARD_TITLE = 0x670016,
};
constexpr uint32_t BTN_MODE_BACK = 0x1000000, BTN_MODE_FORWARD = 0x400000, BTN_CYCLE = 0x100000;
// The far edge of the 48 by 104 grid lands on the last pixel of the board: x 48 gives 157 and y
// 104 gives 95.
constexpr float PX_PER_X = 3.2708333f;    // 157 / 48
constexpr float PX_PER_Y = 0.91346157f;   // 95 / 104

const uint8_t kBlack[4] = {0, 0, 0, 255};

// Makes a visible box over the whole board, so that what is put in it can be placed in board
// pixels from 0, 0.
UiWidget *boxIn(UiWidget *parent, float depth)
{
    UiWidget *b = uiBoxCreate(parent);
    const float r[4] = {0, 0, BOARD_W, BOARD_H};
    uiWidgetSetRect(b, r, nullptr);
    uiWidgetSetDepth(b, depth);
    uiWidgetSetVisible(b, 1);
    return b;
}

void pitchPicture(FieldBoard *b, UiWidget *box)
{
    UiWidget *panel = tpPanelIn(box, GROUP_TEXTURED, b->depth);
    UiQuad *q = uiPanelAddQuad(panel);
    uiQuadSetRect(q, 0, 0, BOARD_W, BOARD_H);
    uiQuadSetTexture(q, uiTexFind(TP_TEX_SHEET));
    // A negative width reads the picture from right to left: it starts at 422, which is 264 + 158,
    // and runs back to 264.
    if (b->mirrored)
        uiQuadSetUvRect(q, 422, 0, -158, 96);
    else
        uiQuadSetUvRect(q, 264, 0, 158, 96);
}

// The button sprites are placed from the board's own x and y and not through the root widget, so
// each move of the root has to be followed by this call, as moveRoot does.
void placeButtons(FieldBoard *b)
{
    static const float kAt[2] = {4, 68};
    for (int32_t i = 0; i < 2; i++) {
        if (!b->buttons[i])
            continue;
        float pos[4];
        // The present position is read first because only its first two values are replaced; the
        // other two go back as they were.
        uiSpriteGetPos(b->buttons[i], pos);
        // Two buttons stand at 4 and 68. A single button is held in slot 0 but takes the second
        // place, 68.
        pos[0] = float(b->x) + kAt[b->twoButton ? i : 1];
        pos[1] = float(b->y) - 18;
        uiSpriteSetPos(b->buttons[i], pos);
    }
}

void moveRoot(FieldBoard *b)
{
    tpRootMove(b->root, b->x, b->y);
    placeButtons(b);
}

// Copies what the board draws out of the work record. Later changes to line-up, roles or positions
// there do not show until tpFieldLoadTeam is called again.
void fillSnapshot(FieldTeam &t, const TeamPlanWork *w)
{
    const TeamPlanMatchChoices &m = w->match;
    // The remainder keeps the slot index at 0 to 2.
    const TeamStrategySlot &s = m.body.slots[m.activeSlot % 3];
    t.teamId = w->teamId;
    std::memcpy(t.lineup, m.body.lineup, sizeof t.lineup);
    t.selectableCount = w->selectableCount;
    t.squadSize = w->squadSize;
    t.activeSlot = m.activeSlot;
    std::memcpy(t.roles, s.posCode, sizeof t.roles);
    // The slot holds positions for the outfield players only. The keeper takes index 0 at a fixed
    // point, and the others follow from index 1.
    t.formX[0] = KEEPER_X;
    t.formY[0] = KEEPER_Y;
    std::memcpy(t.formX + 1, s.posX, sizeof s.posX);
    std::memcpy(t.formY + 1, s.posZ, sizeof s.posZ);
    // A preset session shows everyone who is not excluded; any other session goes by the available
    // flags.
    for (int32_t si = 0; si < TP_SQUAD; si++)
        t.shown[si] = w->presetSession ? uint8_t(!w->excluded[si]) : w->available[si];
    std::memcpy(t.markKind, s.markKind, sizeof t.markKind);
    std::memcpy(t.markTarget, s.markTarget, sizeof t.markTarget);
    std::memcpy(t.matchEleven, w->sheetBytes, sizeof t.matchEleven);
    std::memcpy(t.instr, s.instr, sizeof t.instr);
    t.highlightDir = TP_NONE;
    std::memcpy(t.setting, s.setting, sizeof t.setting);
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        uint8_t si = t.lineup[i];
        // The range test comes first because a line-up entry may be no squad index, and it must
        // not be used to read statusIcon. A player with status 12 gets a switch byte of 0 whatever
        // was chosen.
        bool out = si < TP_SQUAD && w->statusIcon[si] == STATUS_OUT_OF_ACTION;
        t.switchByte[i] = out ? 0 : m.drillSelect[i];
    }
    std::memcpy(t.numbers, w->shirtNumber, sizeof t.numbers);
    t.subsLeft = w->subsLeft;
    t.subsPlanned = m.subCount;
    std::memcpy(t.pairs, w->mateValues, sizeof t.pairs);
    t.allStarters = w->outsideMatch;
    for (int32_t si = 0; si < TP_SQUAD; si++)
        t.members[si] = w->abilities[si];
}

// Builds the caption anew each time. The old label is destroyed and its pointer cleared before the
// team test, so a board without a team ends up with no caption and no stale pointer.
void tpFieldFormationText(FieldBoard *b)
{
    if (b->formation)
        uiLabelDestroy(b->formation);
    b->formation = nullptr;
    if (!tpFieldHasTeam(b))
        return;
    char text[24];
    bool four = tpFieldFormationString(b->team->roles, text, sizeof text);
    const float r[4] = {0, 98, BOARD_W, 16};
    b->formation = tpLabelAt(b->labelBox, TP_FONT_WIDE, r, text, b->side ? 0 : 2, 0, kBlack);
    uiWidgetSetDepth(b->formation, b->depth);
    // Four numbers, as in 4-2-3-1, are set one unit tighter than the three of 4-4-2.
    if (four) {
        static const float kTight[2] = {-1.0f, 0.0f};
        uiLabelSetSpacing(b->formation, kTight);
    }
}

void tpFieldSubsLabel(FieldBoard *b)
{
    if (b->subsLabel)
        uiLabelDestroy(b->subsLabel);
    if (b->subsIcon)
        uiPanelRemoveQuad(b->markerPanel, b->subsIcon);
    // Both pointers are cleared before the return below. Otherwise the next call would destroy the
    // label and remove the quad a second time.
    b->subsLabel = nullptr;
    b->subsIcon = nullptr;
    if (!tpFieldHasTeam(b) || b->team->subsLeft == TP_NONE)
        return;
    char text[8];
    // Shows the changes left after the planned ones, as one digit: 3 left with 1 planned gives 2.
    // The remainder of a negative number is negative in C++, so -1 is raised by 10 and shows as 9.
    int32_t left = (int32_t(b->team->subsLeft) - int32_t(b->team->subsPlanned)) % 10;
    std::snprintf(text, sizeof text, "%d", left < 0 ? left + 10 : left);
    const float r[4] = {0, -17, BOARD_W, 16};
    b->subsLabel = tpLabelAt(b->labelBox, TP_FONT_WIDE, r, text, 2, 2, kBlack);
    uiWidgetSetDepth(b->subsLabel, b->depth);
    UiQuad *q = uiPanelAddQuad(b->markerPanel);
    // Without a quad the number stays and subsIcon remains null, which the next call accepts.
    if (!q)
        return;
    b->subsIcon = q;
    uiQuadSetRect(q, sysLanguageGet(1) == SUBS_LANGUAGE ? 104.0f : 94.0f, -16, 64, 16);
    uiQuadSetTexture(q, uiTexFind(TP_TEX_SHEET));
    uiQuadSetUvRect(q, 376, 165, 64, 16);
}

// The label is made once and hidden; tpFieldSetViewType shows it for view type 2. Its spacing is
// set one below whatever the font gave it.
void modeNameLabel(FieldBoard *b)
{
    const float r[4] = {0, -17, BOARD_W, 16};
    b->modeName = tpLabelAt(b->labelBox, TP_FONT_WIDE, r, tpMsgBoardText(b->cycleIndex), 0, 2, kBlack);
    uiWidgetSetDepth(b->modeName, b->depth);
    uiWidgetSetVisible(b->modeName, 0);
    float s[2] = {0, 0};
    uiLabelGetSpacing(b->modeName, s);
    s[0] -= 1.0f;
    uiLabelSetSpacing(b->modeName, s);
}

// For changes made by the user. Redraws call tpFieldSetMode directly and so make no sound.
void modeChange(FieldBoard *b, int32_t mode)
{
    tpFieldSetMode(b, mode);
    tpCue(TP_CUE_CHANGE);
}

}  // namespace

// ---------------------------------------------------------------- geometry

FieldPoint tpFieldPoint(int32_t x, int32_t y, int32_t mirrored)
{
    // Mirroring reverses both axes, which is a half turn of the pitch. The keeper's 2, 52 lies at
    // about 6.5, 47.5 on a plain board and at 150.5, 47.5 on a mirrored one.
    if (mirrored)
        return {float(GRID_X - x) * PX_PER_X, float(GRID_Y - y) * PX_PER_Y};
    return {float(x) * PX_PER_X, float(y) * PX_PER_Y};
}

// Takes x, y, width and height in grid units and gives the same in pixels. Two opposite corners
// are converted, and since mirroring swaps their order, the smaller one becomes the origin.
// Mirrored, x 0 with width 12 gives corners 157 and 117.75, so x is 117.75 and the width 39.25.
void tpFieldRect(const float in[4], int32_t mirrored, float out[4])
{
    float xs[2] = {in[0], in[0] + in[2]}, ys[2] = {in[1], in[1] + in[3]};
    for (int32_t k = 0; k < 2; k++) {
        xs[k] = (mirrored ? float(GRID_X) - xs[k] : xs[k]) * PX_PER_X;
        ys[k] = (mirrored ? float(GRID_Y) - ys[k] : ys[k]) * PX_PER_Y;
    }
    out[0] = xs[0] < xs[1] ? xs[0] : xs[1];
    out[1] = ys[0] < ys[1] ? ys[0] : ys[1];
    out[2] = xs[0] < xs[1] ? xs[1] - xs[0] : xs[0] - xs[1];
    out[3] = ys[0] < ys[1] ? ys[1] - ys[0] : ys[0] - ys[1];
}

// Counts the ten outfield roles into four lines, from the back to the front, and writes them as
// text. Index 0, the keeper, is left out. The answer is 1 for a text of four numbers and 0 for
// three, which the caption uses to choose its spacing.
int32_t tpFieldFormationString(const uint8_t roles[TP_ELEVEN], char *out, int32_t capacity)
{
    enum : int32_t { ATTACKING_MIDFIELD_CLASS = 8 };
    int32_t c[4] = {0, 0, 0, 0};
    for (int32_t i = 1; i < TP_ELEVEN; i++) {
        int32_t r = roles[i];
        // Tested before the line, so that such a player counts once, in the third number, whatever
        // line the role belongs to.
        if (dbPositionClass(r) == ATTACKING_MIDFIELD_CLASS) {
            c[2]++;
            continue;
        }
        int32_t line = dbPositionLine(r);
        if (line == 1)
            c[0]++;
        else if (line == 2)
            c[1]++;
        else if (line == 3)
            c[3]++;
    }
    // A line nobody plays in takes the next line that has players.
    for (int32_t j = 0; j < 4; j++) {
        if (c[j] != 0)
            continue;
        for (int32_t k = j + 1; k < 4; k++)
            if (c[k] != 0) {
                // The source is emptied so that a later gap can be closed in turn. 4, 0, 4, 2
                // first becomes 4, 4, 0, 2 and then 4, 4, 2, 0, which prints as 4-4-2.
                c[j] = c[k];
                c[k] = 0;
                break;
            }
    }
    if (c[3] != 0) {
        std::snprintf(out, size_t(capacity), "%d-%d-%d-%d", c[0], c[1], c[2], c[3]);
        return 1;
    }
    std::snprintf(out, size_t(capacity), "%d-%d-%d", c[0], c[1], c[2]);
    return 0;
}

// ---------------------------------------------------------------- life cycle

void tpFieldCreate(FieldBoard *b, const int16_t pos[2], int32_t side, int32_t mirrored, float depth, int32_t arrows)
{
    if (!b || !pos)
        return;
    // Clears whatever the board held before. The record must therefore be zeroed or come from an
    // earlier creation, because its pointers are read here.
    tpFieldDestroy(b);
    b->side = uint8_t(side & 1);
    b->mirrored = uint8_t(mirrored ? 1 : 0);
    b->x = b->targetX = pos[0];
    b->y = b->targetY = pos[1];
    // The cleared record would read as position 0 picked, so no pick has to be set explicitly.
    b->picked = b->secondPick = b->oppPick = TP_NONE;
    b->twoButton = uint8_t(arrows == 0);
    // The modes of the second and third step of the cycle in tpFieldInput.
    b->cycle[0] = 4;
    b->cycle[1] = 5;
    b->depth = depth;
    // Side 0 fills its bench from the left at 4, 12, 20 and so on, side 1 from the right at 154,
    // 146, 138.
    for (int32_t k = 0; k < TP_BENCH; k++)
        b->bench[k] = {b->side ? float(154 - BENCH_PITCH * k) : float(4 + BENCH_PITCH * k), float(BENCH_Y)};
    b->root = uiWidgetRootCreate();
    // Without a root the board keeps its settings but has no widgets, and tpFieldShow then does
    // nothing.
    if (!b->root)
        return;
    const float r[4] = {float(b->x), float(b->y), BOARD_W, BOARD_H};
    uiWidgetSetRect(b->root, r, nullptr);
    uiWidgetSetDepth(b->root, depth);
    uiWidgetSetVisible(b->root, 1);
    pitchPicture(b, boxIn(b->root, depth));
    b->regionBox = boxIn(b->root, depth);
    b->lineBox = boxIn(b->root, depth);
    b->labelBox = boxIn(b->root, depth);
    b->markerPanel = tpPanelIn(b->labelBox, GROUP_TEXTURED_COLOURED, depth);
    for (int32_t k = 0; k < TP_BENCH; k++) {
        const float at[2] = {b->bench[k].x, b->bench[k].y};
        b->benchMarkers[k] = tpDrawMarker(b->markerPanel, at, 0);
        uiQuadSetVisible(b->benchMarkers[k], 0);
    }
    tpFieldBuildRegions(b);
    modeNameLabel(b);
    // Has to come after labelBox exists, since the title is placed in it.
    tpFieldMarkersBuild(b, depth);
}

int32_t tpFieldDestroy(FieldBoard *b)
{
    if (!b)
        return 0;
    // The buttons are not destroyed with the root and need their own release.
    for (UiSprite *&s : b->buttons) {
        uiSpriteDestroy(s);
        s = nullptr;
    }
    tpRootDestroy(&b->root);
    // Comes last, since it wipes the pointers used above. Team, opponent, picks and modes are lost
    // as well, so a board has to be set up again after this.
    std::memset(static_cast<void *>(b), 0, sizeof *b);
    return 0;
}

void tpFieldShow(FieldBoard *b, int32_t shown)
{
    if (!b || !b->root)
        return;
    uiWidgetSetVisible(b->root, uint8_t(shown ? 1 : 0));
    // The buttons and the title come back with the board only in view type 1.
    tpFieldMarkersShow(b, shown && b->viewType == 1);
}

void tpFieldSetSlideTarget(FieldBoard *b, const int16_t pos[2])
{
    if (!b || !pos)
        return;
    b->targetX = pos[0];
    b->targetY = pos[1];
}

// Sets position and target together, so a slide under way ends here and the next tpFieldSlide
// finds nothing to do.
void tpFieldMoveTo(FieldBoard *b, const int16_t pos[2])
{
    if (!b || !pos)
        return;
    b->x = b->targetX = pos[0];
    b->y = b->targetY = pos[1];
    moveRoot(b);
}

// Called repeatedly to bring the board to its target. The call that arrives still answers 1; only
// the one after it answers 0.
int32_t tpFieldSlide(FieldBoard *b)
{
    if (!b || (b->x == b->targetX && b->y == b->targetY))
        return 0;
    b->x = int16_t(tpApproach(b->x, b->targetX, SLIDE_STEP));
    b->y = int16_t(tpApproach(b->y, b->targetY, SLIDE_STEP));
    moveRoot(b);
    return 1;
}

// ---------------------------------------------------------------- team, opponent, preview, picks

void tpFieldLoadTeam(FieldBoard *b, const TeamPlanWork *work)
{
    if (!b)
        return;
    // Read before the team pointer changes. On the first load the markers start at their targets;
    // on later loads they keep their places, and tpFieldGlide carries them over. Loading null
    // drops the team, so the load after that counts as a first one again.
    bool before = tpFieldHasTeam(b);
    if (work) {
        fillSnapshot(b->snapshot, work);
        b->team = &b->snapshot;
        for (int32_t i = 0; i < TP_ELEVEN; i++)
            b->target[i] = tpFieldPoint(b->team->formX[i], b->team->formY[i], b->mirrored);
        if (!before)
            std::memcpy(b->own, b->target, sizeof b->own);
    } else {
        b->team = nullptr;
    }
    tpFieldRefresh(b);
}

void tpFieldSetOpponent(FieldBoard *b, const TeamPlanWork *opponent)
{
    if (!b)
        return;
    // The pointer is kept, so the opponent's record must live as long as the board uses it. The
    // points are worked out now from its slot 0 and need another call after a change there.
    b->opponent = opponent;
    if (opponent) {
        const TeamStrategySlot &s = opponent->match.body.slots[0];
        // The opposite mirroring puts the opponents at the other end of the pitch.
        b->opp[0] = tpFieldPoint(KEEPER_X, KEEPER_Y, !b->mirrored);
        for (int32_t i = 1; i < TP_ELEVEN; i++)
            b->opp[i] = tpFieldPoint(s.posX[i - 1], s.posZ[i - 1], !b->mirrored);
    }
    // Modes 6 and 7 are drawn again at once; in other modes the new points are only stored.
    if (b->mode == 6 || b->mode == 7)
        tpFieldSetMode(b, b->mode);
}

// Only the points are kept, so the formation need not outlive the call. They are drawn at once if
// mode 8 is showing.
void tpFieldSetPreview(FieldBoard *b, const TeamStrategySlot *formation)
{
    if (!b || !formation)
        return;
    b->preview[0] = tpFieldPoint(KEEPER_X, KEEPER_Y, b->mirrored);
    for (int32_t i = 1; i < TP_ELEVEN; i++)
        b->preview[i] = tpFieldPoint(formation->posX[i - 1], formation->posZ[i - 1], b->mirrored);
    if (b->mode == 8)
        tpFieldSetMode(b, 8);
}

void tpFieldSetSecondPick(FieldBoard *b, int32_t position)
{
    if (!b)
        return;
    b->secondPick = uint8_t(position);
    // Setting the present mode again is how the board redraws itself after a change.
    tpFieldSetMode(b, b->mode);
}

void tpFieldSetOpponentPick(FieldBoard *b, int32_t position)
{
    if (!b)
        return;
    b->oppPick = uint8_t(position);
    tpFieldSetMode(b, b->mode);
}

void tpFieldRefresh(FieldBoard *b)
{
    if (!b)
        return;
    tpFieldSetMode(b, b->mode);
    tpFieldFormationText(b);
    tpFieldSubsLabel(b);
}

// Serves both to change the mode and to redraw the present one. A mode outside the range leaves
// the board as it is. The old markers are released before anything new is drawn, and that happens
// without a team too, so a dropped team leaves none of them behind.
void tpFieldSetMode(FieldBoard *b, int32_t mode)
{
    if (!b || mode < 0 || mode >= TP_BOARD_MODES)
        return;
    b->mode = uint8_t(mode);
    tpFieldMarkersRelease(b);
    tpFieldBenchShow(b);
    tpFieldBenchColors(b);
    if (tpFieldHasTeam(b))
        tpFieldDrawMode(b);
    tpFieldPickHighlights(b);
}

// ---------------------------------------------------------------- glide

void tpFieldGlide(FieldBoard *b)
{
    if (!b)
        return;
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        FieldPoint &p = b->own[i];
        const FieldPoint &t = b->target[i];
        // An exact comparison works here because the last step below assigns the goal itself.
        if (p.x == t.x && p.y == t.y)
            continue;
        for (int32_t k = 0; k < 2; k++) {
            float &c = k ? p.y : p.x;
            float goal = k ? t.y : t.x;
            int32_t d = int32_t(goal - c);
            // Each call halves the distance, and a distance under 2 is closed at once, since its
            // whole part is then at most 1. From 10 to 50 the steps are 30, 40, 45, 47.5, 48.75
            // and 50. Halving alone would drag on through ever smaller fractions.
            c = (d >= -1 && d <= 1) ? goal : (c + goal) / 2;
        }
        tpFieldFollow(b, i);
    }
    // Done on every call, even when no marker moved.
    tpFieldPickHighlights(b);
    tpFieldLineColors(b);
}

void tpFieldSnap(FieldBoard *b)
{
    if (!b)
        return;
    std::memcpy(b->own, b->target, sizeof b->own);
    for (int32_t i = 0; i < TP_ELEVEN; i++)
        tpFieldFollow(b, i);
    tpFieldPickHighlights(b);
    tpFieldLineColors(b);
}

// ---------------------------------------------------------------- view types and input

void tpFieldMarkersBuild(FieldBoard *b, float depth)
{
    if (!b || !b->labelBox)
        return;
    for (int32_t i = 0; i < (b->twoButton ? 2 : 1); i++) {
        // A single button uses icon 1 but is stored in slot 0, and slot 1 stays empty.
        UiSprite *s = uiIconCreate(b->twoButton ? i : 1);
        uiSpriteSetDepth(s, depth);
        uiSpriteSetVisible(s, 0);
        b->buttons[i] = s;
    }
    // Must follow the creation, because empty slots are skipped.
    placeButtons(b);
    const float r[4] = {-5, -18, 100, 18};
    const char *text = b->twoButton ? tpCaptionJoined2() : tpMsgText(MSG_BOARD_TITLE);
    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    b->title = tpLabelAt(b->labelBox, TP_FONT_SMALL, r, text, 1, 1, kWhite);
    uiWidgetSetDepth(b->title, depth);
    uiWidgetSetVisible(b->title, 0);
}

void tpFieldMarkersShow(FieldBoard *b, int32_t on)
{
    if (!b)
        return;
    for (UiSprite *s : b->buttons)
        uiSpriteSetVisible(s, uint8_t(on ? 1 : 0));
    uiWidgetSetVisible(b->title, uint8_t(on ? 1 : 0));
}

void tpFieldSetViewType(FieldBoard *b, int32_t type)
{
    if (!b || type == b->viewType || type < 0 || type > 2)
        return;
    // Remembers the mode when the view is switched off, so that a return to type 1 brings it back.
    if (b->viewType == 1 && type == 0)
        b->savedMode = b->mode;
    b->viewType = uint8_t(type);
    tpFieldMarkersShow(b, type == 1);
    uiWidgetSetVisible(b->modeName, uint8_t(type == 2));
    if (type == 1) {
        tpFieldSetMode(b, b->savedMode);
    } else if (type == 2) {
        b->cycleIndex = 0;
        // The first step of the cycle goes back to this mode.
        b->savedMode = b->mode;
        uiLabelSetText(b->modeName, tpMsgBoardText(0));
    }
}

int32_t tpFieldInput(FieldBoard *b, int32_t port)
{
    if (!b)
        return 0;
    // Runs even in view type 0, where no input is read, so the markers keep gliding as long as
    // this is called.
    tpFieldGlide(b);
    if (b->viewType == 0)
        return 0;
    uint32_t w = tpInputPressed(port);
    if (b->viewType == 1) {
        uint32_t bits = w & (BTN_MODE_BACK | BTN_MODE_FORWARD);
        // With one button, the back bit steps forward. Both bits together match neither direction
        // and change nothing.
        bool forward = b->twoButton ? bits == BTN_MODE_FORWARD : bits == BTN_MODE_BACK;
        bool backward = b->twoButton && bits == BTN_MODE_BACK;
        if (!forward && !backward)
            return 0;
        // Adding 3 steps back without going negative: mode 0 goes to 3 and mode 2 to 1.
        modeChange(b, forward ? (b->mode + 1) % 4 : (b->mode + 3) % 4);
        return TP_RES_MOVED;
    }
    if (!(w & BTN_CYCLE))
        return 0;
    b->cycleIndex = uint8_t((b->cycleIndex + 1) % 3);
    uiLabelSetText(b->modeName, tpMsgBoardText(b->cycleIndex));
    // The steps run from the saved mode to 4, then 5, then back to the saved one, with the caption
    // following the same index.
    modeChange(b, b->cycleIndex == 0 ? b->savedMode : b->cycle[b->cycleIndex - 1]);
    return TP_RES_MOVED;
}
