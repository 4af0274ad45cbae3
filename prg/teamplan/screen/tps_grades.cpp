// The grade panel: the four grades of the active strategy slot, one row
// each with its letter ("A", "B" or "C") in a cell and arrows beside it,
// and below them the explanation of the grade under the cursor.  Side 1
// draws it mirrored: the letters at the left, the captions shifted right.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/bake_text.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// The grade rows are 0 to 3 and the explanation starts at row 5, so row 4 stays free as a gap
// between them.
enum : int32_t {
    PANEL_W = 163,
    PANEL_H = 252,
    GROUP_TEXT = 3,
    HELP_ROW = 5,
};
constexpr float HELP_LETTER_W = 22, PANEL_HF = PANEL_H;
constexpr uint32_t MSG_TITLE = 0x3c0015;
// Indexed by grade value, 0 for A to 2 for C, in the same order as the letters built from 'A' plus
// the grade.
const uint32_t kHelpMsg[3] = {0x10c0000, 0x10c0001, 0x10c0002};
// The panel's own rectangle with its origin at 0, 0. Everything placed inside the box is measured
// from it, while the arrow sprites are placed from the frame's screen rectangle instead.
const float kLocal[4] = {0, 0, PANEL_W, PANEL_H};
const uint8_t kCursorRow[4] = {240, 192, 32, 255};
const uint8_t kWhite[4] = {255, 255, 255, 255};
const uint8_t kGrey[4] = {128, 128, 128, 255};

// The arrows are placed in screen coordinates, so they do not follow the box when it moves. This
// works their places out again from the current x and y and has to run after each step of a glide.
void iconsPlace(GradePanel *g)
{
    float r[4];
    tpStratFrameRect(g->x, g->y, r);
    for (int32_t row = 0; row < TP_GRADES; row++)
        for (int32_t k = 0; k < 2; k++)
            tpRowIconPlace(g->icons[row][k], r, row, k, 1, g->side);
}

// Throws the old letter labels away and makes four new ones, so it can be called after any change
// of grade. Before the panel is built there is no letter box and it does nothing.
void letters(GradePanel *g)
{
    if (!g->letters)
        return;
    uiWidgetDestroyChildren(g->letters);
    for (int32_t row = 0; row < TP_GRADES; row++) {
        float r[4];
        tpRectRowLabel(kLocal, row, g->side, r);
        // The remainder keeps the letter within A to C whatever the byte holds: a grade of 4 gives
        // 1, which is B.
        const char letter[2] = {char('A' + g->grades[row] % 3), 0};
        tpLabelAt(g->letters, TP_FONT_SMALL, r, letter, 1, 1, kWhite);
    }
    g->letters->dirty = UI_WIDGET_DIRTY_ALL;
}

// All three explanations exist from creation on, and a change of grade or cursor only switches
// which one is visible. Label and quad are switched together so that the letter always matches its
// text.
void showHelp(GradePanel *g)
{
    int32_t shown = g->grades[g->cursor & 3] % 3;
    for (int32_t k = 0; k < 3; k++) {
        uiWidgetSetVisible(g->helpLabels[k], uint8_t(k == shown ? 1 : 0));
        uiQuadSetVisible(g->helpQuads[k], uint8_t(k == shown ? 1 : 0));
    }
}

// The three explanations, each a letter and its word-wrapped text, from
// the explanation row down.
void helpBuild(GradePanel *g)
{
    float row[4], scale[2];
    tpRectRow(kLocal, HELP_ROW, row);
    int32_t font = tpTextFont();
    tpTextFontScale(font, scale);
    // The text column starts after the scaled letter column and ends at the row's right edge. With
    // a scale of 0.5 the letter column is 11 wide and the text gets the rest of the row.
    float textX = row[0] + HELP_LETTER_W * scale[0], textW = row[0] + row[2] - textX;
    float textH = PANEL_HF - row[1] - 4;
    UiWidget *panel = tpPanelIn(g->help, GROUP_TEXT, g->depth);
    for (int32_t k = 0; k < 3; k++) {
        const float at[4] = {row[0], row[1], HELP_LETTER_W * scale[0], row[3]};
        const char letter[2] = {char('A' + k), 0};
        g->helpLabels[k] = tpLabelAt(g->help, font, at, letter, 0, 0, kCursorRow);
        // Wrapping happens in unscaled font units, so the column is divided by the scale that
        // drawing applies again. At a scale of 0.5, a column 100 wide is baked 200 wide and fits
        // exactly once drawn.
        g->helpTexts[k] = tpTextBakeWrapped(font, int32_t(textW / scale[0]), int32_t(textH / scale[1]),
                                            tpMsgText(kHelpMsg[k]));
        const float r[4] = {textX, row[1], textW, textH};
        g->helpQuads[k] = tpDrawBakedText(panel, g->helpTexts[k], r, 0, 0, scale);
        uiQuadSetColor(g->helpQuads[k], kWhite);
    }
}

}  // namespace

// Builds the panel anew, destroying what the structure held before, so a structure used for the
// first time must already be zeroed. The cursor row survives a rebuild but the grades do not: they
// are 0, shown as A, until tpGradePanelLoad is called.
void tpGradePanelCreate(GradePanel *g, const int16_t pos[2], int32_t side, float depth)
{
    if (!g || !pos)
        return;
    // Taken before the destroy call, which clears the whole structure.
    uint8_t row = g->cursor;
    tpGradePanelDestroy(g);
    g->cursor = uint8_t(row % TP_GRADES);
    g->side = uint8_t(side & 1);
    // Position and target start out equal, so the panel stands still until tpGradePanelSetTarget
    // gives it somewhere to go.
    g->x = g->targetX = pos[0];
    g->y = g->targetY = pos[1];
    g->depth = depth;
    UiWidget *box = tpStratFrameOpen(&g->root, g->x, g->y, g->side, depth, MSG_TITLE, &g->cursorPanel);
    if (!box)
        return;
    g->box = box;
    float r[4];
    tpRectRow(kLocal, 0, r);
    g->cursorQuad = tpQuad(g->cursorPanel, r[0], r[1], r[2], r[3], kGrey);
    tpCursorPulse(g->cursorQuad);
    g->captionPanel = tpPanelIn(tpBoxAt(box, 0, 0, PANEL_W, PANEL_H, depth), GROUP_TEXT, depth);
    g->letters = tpBoxAt(box, 0, 0, PANEL_W, PANEL_H, depth);
    float screen[4];
    tpStratFrameRect(g->x, g->y, screen);
    for (row = 0; row < TP_GRADES; row++) {
        tpRectRowText(kLocal, row, g->side == 0, r);
        g->captionTexts[row] = tpTextBake(TP_FONT_SMALL, PANEL_W, PANEL_H, tpMsgGradeCaption(row), -1);
        g->captionQuads[row] = tpDrawBakedText(g->captionPanel, g->captionTexts[row], r, 0, 1, nullptr);
        for (int32_t k = 0; k < 2; k++) {
            g->icons[row][k] = tpRowIconCreate(screen, row, k, 1, g->side);
            uiSpriteSetDepth(g->icons[row][k], depth);
        }
    }
    g->help = tpBoxAt(box, 0, 0, PANEL_W, PANEL_H, depth);
    helpBuild(g);
    letters(g);
    // Comes last because it recolours the captions, sets the arrows going and picks the
    // explanation, all of which must exist by now.
    tpGradePanelSetCursor(g, g->cursor);
}

// Copies the active slot's grades in and redraws. With a null work record the grades already held
// are kept and only the drawing is refreshed.
void tpGradePanelLoad(GradePanel *g, const TeamPlanWork *work)
{
    if (!g)
        return;
    if (work)
        for (int32_t k = 0; k < TP_GRADES; k++)
            g->grades[k] = uint8_t(tpActiveSlot(work).grades[k] % 3);
    letters(g);
    showHelp(g);
}

// Edits stay in the panel until this writes them to the active slot, so leaving without calling it
// drops them.
void tpGradePanelStore(const GradePanel *g, TeamPlanWork *work)
{
    if (!g || !work)
        return;
    for (int32_t k = 0; k < TP_GRADES; k++)
        tpActiveSlot(work).grades[k] = uint8_t(g->grades[k] % 3);
}

int32_t tpGradePanelChanged(const GradePanel *g, const TeamPlanWork *work)
{
    if (!g || !work)
        return 0;
    // Both sides are reduced first, so a stored 3 and a held 0 count as the same grade and not as
    // a change.
    for (int32_t k = 0; k < TP_GRADES; k++)
        if (tpActiveSlot(work).grades[k] % 3 != g->grades[k] % 3)
            return 1;
    return 0;
}

void tpGradePanelSetCursor(GradePanel *g, int32_t row)
{
    if (!g)
        return;
    // The second remainder makes negative rows wrap too: -1 gives -1, then 3, then 3, while 4
    // gives 0.
    g->cursor = uint8_t(((row % TP_GRADES) + TP_GRADES) % TP_GRADES);
    float r[4];
    tpRectRow(kLocal, g->cursor, r);
    uiQuadSetRect(g->cursorQuad, r[0], r[1], r[2], r[3]);
    for (int32_t k = 0; k < TP_GRADES; k++) {
        bool here = k == g->cursor;
        for (UiSprite *icon : g->icons[k]) {
            uiSpriteSetPlayState(icon, uint8_t(here ? 2 : 0));
            // Rows without the cursor go back to their first frame, so the row just left does not
            // keep the frame its arrows had reached.
            if (!here)
                uiSpriteGoToFrame(icon, 0);
        }
        uiQuadSetColor(g->captionQuads[k], here ? kCursorRow : kWhite);
    }
    showHelp(g);
}

// Only records the goal; tpGradePanelInput does the moving, one step a call.
void tpGradePanelSetTarget(GradePanel *g, const int16_t pos[2])
{
    if (g && pos) {
        g->targetX = pos[0];
        g->targetY = pos[1];
    }
}

int32_t tpGradePanelInput(GradePanel *g, int32_t port)
{
    if (!g || !g->root)
        return TP_RES_NONE;
    // While the frame is still gliding no button is read, and the arrows are moved along with it.
    if (tpStratFrameGlide(g->root, g->cursorQuad, &g->x, &g->y, g->targetX, g->targetY)) {
        iconsPlace(g);
        return TP_RES_NONE;
    }
    int32_t answer = tpInputAnswer(tpInputPressed(port));
    if (answer != TP_RES_NONE)
        return answer;
    uint32_t r = tpInputRepeat(port);
    if (r == TP_BTN_UP || r == TP_BTN_DOWN) {
        // Adding 3 is one step up modulo 4: from row 0 it gives 3, the last row. Stepping down
        // from row 3 gives 4, which wraps to 0.
        tpGradePanelSetCursor(g, r == TP_BTN_UP ? g->cursor + 3 : g->cursor + 1);
        tpCue(TP_CUE_MOVE);
        return TP_RES_MOVED;
    }
    if (r == TP_BTN_LEFT || r == TP_BTN_RIGHT) {
        // Right lowers the grade (C, B, A, then C), left raises it.
        uint8_t &v = g->grades[g->cursor & 3];
        v = uint8_t(r == TP_BTN_RIGHT ? (v + 2) % 3 : (v + 1) % 3);
        letters(g);
        showHelp(g);
        tpCue(TP_CUE_CHANGE);
        return TP_RES_MOVED;
    }
    return TP_RES_NONE;
}

void tpGradePanelDestroy(GradePanel *g)
{
    if (!g)
        return;
    // The arrows are destroyed one by one because they were created without a parent widget.
    for (auto &pair : g->icons)
        for (UiSprite *&icon : pair) {
            uiSpriteDestroy(icon);
            icon = nullptr;
        }
    // The widgets go before the baked texts, since the quads under this root draw from those
    // texts.
    tpRootDestroy(&g->root);
    for (UiBakedText *&t : g->captionTexts) {
        uiBakedTextFree(t);
        t = nullptr;
    }
    for (UiBakedText *&t : g->helpTexts) {
        uiBakedTextFree(t);
        t = nullptr;
    }
    std::memset(static_cast<void *>(g), 0, sizeof *g);
}
