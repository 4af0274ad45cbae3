// The dialog of a team-plan side: a yes/no confirmation that opens on
// "no", and notices that wait for a button or close by themselves.
#include "prg/teamplan/screen/tps_local.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// Opens one window per dialog record, either a two-row confirmation or a notice, and reads the
// buttons for it. Both kinds are built through window, which closes whatever the record held and
// resets it, so fields such as bar, choice and countdown are set after that call. The input
// functions are polled and report a TP_RES code; they leave the window open, so the caller ends it
// with tpDialogClose.
enum : int32_t { GROUP_TEXTURED_COLOURED = 3, COPIED_FRAMES = 20 };
const uint8_t kWhite[4] = {255, 255, 255, 255};

// A window at the rectangle: the root at its corner, the panel drawing it.
UiWidget *window(TeamPlanDialog *d, const float rect[4], float depth, UiWidget **panel)
{
    tpDialogClose(d);
    UiWidget *box = tpRootBox(&d->root, 0, 0, 512, 448, depth);
    *panel = uiPanelCreate(box);
    uiPanelSetGroupKind(*panel, GROUP_TEXTURED_COLOURED);
    uiWidgetSetVisible(*panel, 1);
    tpDrawWindow(*panel, rect);
    return box;
}

}  // namespace

void tpDrawChoiceHints(UiWidget *parent, const float rect[4])
{
    // The answers are the decide and back hints, each on its choice row.
    for (int32_t i = 0; i < 2; i++) {
        // Two rows of 18 ending 8 above the bottom edge: a window 90 high at y = 100 has them at
        // 146 and 164.
        const float row[4] = {rect[0] + 8, rect[1] + rect[3] - 44 + 18.0f * float(i), rect[2] - 16, 18};
        tpLabelAt(parent, TP_FONT_SMALL, row, tpMsgHintText(i), 1, 1, kWhite);
    }
}

void tpConfirmOpen(TeamPlanDialog *d, const float rect[4], float depth, const char *text, int32_t font)
{
    if (!d || !rect)
        return;
    UiWidget *panel = nullptr;
    UiWidget *box = window(d, rect, depth, &panel);
    d->bar = tpDrawWindowCursor(panel, rect);
    float inner[4];
    tpWindowInner(rect, inner);
    // Leaves 36 at the bottom for the two answer rows, so long text does not run into them.
    const float textRect[4] = {inner[0], inner[1], inner[2], inner[3] - 36};
    tpLabelAt(box, font, textRect, text, 1, 1, kWhite);
    tpDrawChoiceHints(box, rect);
    d->choice = 1;
    tpWindowCursorRow(d->bar, d->choice);
    tpCursorPulse(d->bar);
}

void tpConfirmOpenClear(TeamPlanDialog *d, const float pos[2], float depth)
{
    if (!pos)
        return;
    const float rect[4] = {pos[0], pos[1], 148, 90};
    tpConfirmOpen(d, rect, depth, tpMsgText(0x10C0010), TP_FONT_SMALL);
}

int32_t tpConfirmInput(TeamPlanDialog *d, int32_t port)
{
    if (!d || !d->root)
        return TP_RES_NONE;
    tpCursorPulse(d->bar);
    uint32_t w = tpInputPressed(port), r = tpInputRepeat(port);
    // The answer comes from the buttons alone; d->choice just places the bar.
    int32_t answer = tpInputAnswer(w);
    if (answer != TP_RES_NONE)
        return answer;
    // Compared as a whole, so a direction pressed together with another button does not move the
    // bar. It does not wrap either: up on row 0 stays there.
    uint8_t choice = r == TP_BTN_UP ? 0 : r == TP_BTN_DOWN ? 1 : d->choice;
    if (choice == d->choice)
        return TP_RES_NONE;
    d->choice = choice;
    tpWindowCursorRow(d->bar, choice);
    tpCue(TP_CUE_MOVE);
    return TP_RES_MOVED;
}

void tpNoticeOpen(TeamPlanDialog *d, const float rect[4], const char *text, int32_t alignH, int32_t alignV,
                  float depth)
{
    if (!d || !rect)
        return;
    UiWidget *panel = nullptr;
    UiWidget *box = window(d, rect, depth, &panel);
    float inner[4];
    tpWindowInner(rect, inner);
    tpLabelAt(box, TP_FONT_SMALL, inner, text, alignH, alignV, kWhite);
    d->choice = 0;
}

void tpNoticeOpenLeft(TeamPlanDialog *d, const float rect[4], const char *text, float depth)
{
    tpNoticeOpen(d, rect, text, 0, 0, depth);
}

void tpNoticeOpenCentred(TeamPlanDialog *d, const float rect[4], const char *text, float depth)
{
    tpNoticeOpen(d, rect, text, 1, 1, depth);
}

void tpNoticeOpenCopied(TeamPlanDialog *d, const float pos[2], float depth)
{
    if (!d || !pos)
        return;
    const float rect[4] = {pos[0], pos[1], 144, 34};
    tpNoticeOpenCentred(d, rect, tpMsgText(0x10C000F), depth);
    // Set after opening, because opening resets the record and would clear it.
    d->countdown = COPIED_FRAMES;
}

int32_t tpNoticeTimedInput(TeamPlanDialog *d, int32_t port)
{
    if (!d)
        return TP_RES_NONE;
    // The 20th call closes the notice by itself. At 0 the countdown no longer fires, so a notice
    // opened without one waits for a button.
    if (d->countdown > 0 && --d->countdown == 0)
        return TP_RES_DECIDE;
    return tpNoticeWaitInput(d, port);
}

int32_t tpNoticeWaitInput(TeamPlanDialog *d, int32_t port)
{
    if (!d)
        return TP_RES_NONE;
    uint32_t w = tpInputPressed(port);
    if (tpDecided(w) || tpBacked(w)) {
        tpCue(tpDecided(w) ? TP_CUE_DECIDE : TP_CUE_CANCEL);
        // Backing out also counts as acknowledged; the two buttons differ just in their sound.
        return TP_RES_DECIDE;
    }
    return TP_RES_NONE;
}

void tpDialogClose(TeamPlanDialog *d)
{
    if (!d)
        return;
    // The reset also drops d->bar, which pointed into the destroyed window.
    tpRootDestroy(&d->root);
    *d = TeamPlanDialog{};
}
