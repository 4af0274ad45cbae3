// The line-up screens of a team-plan side: swapping two players (a
// substitution when one is on the pitch and the other on the bench), the
// training-drill participants of the shared-squad kinds, and the automatic
// line-up with its two questions.  Every change is made on the side's work
// record by the line-up rules; the board and the squad list follow it.
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : int32_t {
    SCREEN_FORMATION_MENU = 5,
    SCREEN_AUTO_ASK = 9,
    SCREEN_AUTO_SCOPE = 10,
    MSG_AUTO_ASK = 0x10C0003,
    MSG_AUTO_SCOPE = 0x10C0004,
    CONFIRM_W = 148,
    CONFIRM_H = 110,
};

// The list and the board after the work record changed, on both sides of
// a shared squad.
void changed(TeamPlan *p)
{
    tpPanelsReload(p);
    tpSharedSquadPropagate(p);
    tpOpponentViewUpdate(p);
}

void unmark(TeamPlan *p)
{
    tpListMarkRow(&p->list, TP_NONE);
    tpFieldSetSecondPick(&p->board, TP_NONE);
}

// Leaves a line-up screen: the list and board as the menus have them.
void leave(TeamPlan *p)
{
    tpPanelsEditMode(p, TP_PANELS_NORMAL);
    tpMenuLevelReturn(p, p->returnScreen, 0);
}

int32_t fieldPlayersOn(const TeamPlanWork *w)
{
    int32_t n = 0;
    for (int32_t i = 1; i < TP_ELEVEN; i++)
        n += w->match.drillSelect[i] != 0;
    return n;
}

void confirmOpen(TeamPlan *p, uint32_t message)
{
    int16_t at[2];
    tpCentrePlace(p, at);
    const float rect[4] = {float(at[0]), float(at[1]), CONFIRM_W, CONFIRM_H};
    tpMenuShow(&p->menu, 0);
    tpConfirmOpen(&p->dialog, rect, TP_DEPTH, tpMsgText(message), TP_FONT_SMALL);
}

void confirmClose(TeamPlan *p)
{
    tpDialogClose(&p->dialog);
    tpMenuShow(&p->menu, p->port != TP_NONE);
}

void autoLineup(TeamPlan *p, int32_t allMembers)
{
    tpAutoLineup(&p->work, allMembers);
    if (allMembers && tpSharedSquad(p->modeFlags) && p->other)
        tpSharedSquadRebuild(&p->work, &p->other->work);
    changed(p);
}

}  // namespace

int32_t tpScreenLineupSwap(TeamPlan *p)
{
    SquadList *l = &p->list;
    if (p->step == 0) {
        tpPlayerDataOpen(p, 0, 0);
        tpListSetSelection(l, 0, p->work.selectableCount);
        l->decideMode = 0;
        tpListSetCursor(l, l->cursor, 0, 1);
        tpPlayerDataShowCursor(p);
        tpFieldSetMode(&p->board, 0);
        p->step = 1;
        return 0;
    }
    int32_t r = tpListInput(l, p->port);
    if (p->step == 1) {
        if (r == TP_RES_BACK) {
            leave(p);
        } else if (r == TP_RES_DECIDE) {
            tpCue(TP_CUE_DECIDE);
            tpListMarkRow(l, l->cursor);
            tpFieldSetSecondPick(&p->board, l->cursor);
            p->step = 2;
        }
        return 0;
    }
    if (r == TP_RES_BACK) {
        unmark(p);
        p->step = 1;
    } else if (r == TP_RES_DECIDE) {
        // A refused swap keeps the first player marked for another try.
        if (!tpLineupSwap(&p->work, l->cursor, l->marked, p->modeFlags)) {
            tpCue(TP_CUE_REFUSE);
            return 0;
        }
        changed(p);
        tpCue(TP_CUE_DECIDE);
        unmark(p);
        p->step = 1;
    }
    return 0;
}

int32_t tpScreenDrillSelect(TeamPlan *p)
{
    SquadList *l = &p->list;
    if (p->step == 0) {
        tpListSetSelection(l, 0, TP_ELEVEN);
        l->decideMode = 0;
        tpListSetCursor(l, l->cursor, 0, 1);
        p->step = 1;
        return 0;
    }
    int32_t r = tpListInput(l, p->port);
    if (r == TP_RES_BACK) {
        leave(p);
        return 0;
    }
    if (r != TP_RES_DECIDE)
        return 0;
    int32_t row = l->cursor;
    uint8_t &on = p->work.match.drillSelect[row % TP_ELEVEN];
    if (row > 0 && on && fieldPlayersOn(&p->work) - 1 < p->selectLimit) {
        tpCue(TP_CUE_REFUSE);
        return 0;
    }
    on = uint8_t(on ? 0 : 1);
    tpCue(TP_CUE_DECIDE);
    tpPanelsReload(p);
    tpOpponentViewUpdate(p);
    return 0;
}

int32_t tpScreenAutoLineupAsk(TeamPlan *p)
{
    if (p->step == 0) {
        confirmOpen(p, MSG_AUTO_ASK);
        p->step = 1;
        return 0;
    }
    int32_t r = tpConfirmInput(&p->dialog, p->port);
    bool yes = r == TP_RES_DECIDE && p->dialog.choice == 0;
    if (r == TP_RES_BACK || (r == TP_RES_DECIDE && !yes)) {
        confirmClose(p);
        tpMenuLevelReturn(p, SCREEN_FORMATION_MENU, 0);
        return 0;
    }
    if (!yes)
        return 0;
    confirmClose(p);
    bool sharedSide1 = tpSharedSquad(p->modeFlags) && p->side == 1;
    if (tpBeyondPlainMatch(p) && !sharedSide1) {
        tpScreenSet(p, SCREEN_AUTO_SCOPE);
        return 0;
    }
    autoLineup(p, 0);
    tpMenuLevelReturn(p, SCREEN_FORMATION_MENU, 0);
    return 0;
}

int32_t tpScreenAutoLineupScope(TeamPlan *p)
{
    if (p->step == 0) {
        confirmOpen(p, MSG_AUTO_SCOPE);
        p->step = 1;
        return 0;
    }
    int32_t r = tpConfirmInput(&p->dialog, p->port);
    if (r == TP_RES_BACK) {
        confirmClose(p);
        tpScreenSet(p, SCREEN_AUTO_ASK);
        return 0;
    }
    if (r != TP_RES_DECIDE)
        return 0;
    int32_t allMembers = p->dialog.choice == 0;
    confirmClose(p);
    autoLineup(p, allMembers);
    tpMenuLevelReturn(p, SCREEN_FORMATION_MENU, 0);
    return 0;
}
