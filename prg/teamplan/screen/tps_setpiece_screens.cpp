// The set-piece and captain screens: the plan's five set-piece takers, the
// kicker or kickers of the restart about to be taken, and the captain, all
// chosen in the squad list's taker and kicker modes.  Every choice is a
// squad index written to the side's work record at once; each screen ends
// back on the set-piece menu with that level's cursor forgotten.
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : int32_t {
    SCREEN_SET_PIECE_MENU = 25,
    STEP_OPEN = 0,
    STEP_CHOOSE = 1,      // the taker kind, or which of two kickers
    STEP_ROW = 2,         // the row of the new taker or kicker
    LAST_SET_PIECE_KIND = 4,
    // The squad list's kicker choice by what it looks for.
    CHOICE_CAPTAIN = 0,
    CHOICE_KICKER1 = 1,
    CHOICE_REPLACE_KICKER1 = 2,
    CHOICE_REPLACE_KICKER2 = 3,
};

uint8_t memberAt(const TeamPlan *p, int32_t row)
{
    return row >= 0 && row < TP_SQUAD ? p->work.match.body.lineup[row] : uint8_t(TP_NONE);
}

// A kicker chosen for a restart of a known kind takes that kind's kicks too.
void restartTaker(TeamPlan *p)
{
    TeamPlanMatchChoices &m = p->work.match;
    if (m.restartKind <= LAST_SET_PIECE_KIND)
        m.body.takers[m.restartKind] = m.kicker1;
}

// The command menu gives the centre column to the player-data panel.
void screenOpen(TeamPlan *p)
{
    tpMenuShow(&p->menu, 0);
    p->step = STEP_CHOOSE;
}

void screenEnd(TeamPlan *p)
{
    tpListModeEnd(&p->list);
    tpPlayerDataClose(p);
    tpMenuShow(&p->menu, 1);
    tpPanelsReload(p);
    tpMenuLevelReturn(p, SCREEN_SET_PIECE_MENU, 1);
}

// The list shows what was just stored.
void listReload(TeamPlan *p) { tpListLoad(&p->list, &p->work); }

// Screens 27 and 29: one row among the eleven beside the player-data
// panel; decide stores its member, decide and cancel both end the screen.
void oneChoice(TeamPlan *p, int32_t which, void (*store)(TeamPlan *, uint8_t))
{
    if (p->step == STEP_OPEN) {
        screenOpen(p);
        tpPlayerDataOpen(p, 0, 0);
        tpListKickerModeBegin(&p->list, which);
        return;
    }
    int32_t r = tpListKickerInput(&p->list, p->port);
    if (r == TP_RES_DECIDE)
        store(p, memberAt(p, p->list.takerRow));
    if (r == TP_RES_DECIDE || r == TP_RES_BACK)
        screenEnd(p);
}

}  // namespace

int32_t tpScreenTakers(TeamPlan *p)
{
    SquadList *l = &p->list;
    if (p->step == STEP_OPEN) {
        screenOpen(p);
        tpListTakerModeBegin(l);
        return 0;
    }
    if (p->step == STEP_CHOOSE) {
        int32_t r = tpListTakerKindInput(l, p->port);
        if (r == TP_RES_BACK) {
            screenEnd(p);
        } else if (r == TP_RES_DECIDE) {
            tpPlayerDataOpen(p, 0, 0);
            tpListTakerRowBegin(l);
            p->step = STEP_ROW;
        }
        return 0;
    }
    int32_t r = tpListTakerRowInput(l, p->port);
    if (r == TP_RES_DECIDE) {
        p->work.match.body.takers[tpTakerSetPieceKind(l->takerKind)] = memberAt(p, l->takerRow);
        listReload(p);
    }
    if (r == TP_RES_DECIDE || r == TP_RES_BACK) {
        tpListTakerRowEnd(l);
        tpPlayerDataClose(p);
        tpMenuShow(&p->menu, 0);
        p->step = STEP_CHOOSE;
    }
    return 0;
}

int32_t tpScreenKickerOne(TeamPlan *p)
{
    oneChoice(p, CHOICE_KICKER1, [](TeamPlan *q, uint8_t member) {
        q->work.match.kicker1 = member;
        restartTaker(q);
    });
    return 0;
}

// Step 1 moves between the two kickers and picks the one to replace; step
// 2 chooses his successor among the eleven.  The other kicker chosen again
// changes places with him, so one player is never both.
int32_t tpScreenKickerTwo(TeamPlan *p)
{
    SquadList *l = &p->list;
    TeamPlanMatchChoices &m = p->work.match;
    if (p->step == STEP_OPEN) {
        screenOpen(p);
        tpListKickerBothBegin(l, 0);
        return 0;
    }
    if (p->step == STEP_CHOOSE) {
        int32_t r = tpListKickerSwapInput(l, p->port);
        if (r == TP_RES_BACK) {
            screenEnd(p);
        } else if (r == TP_RES_DECIDE) {
            p->pickedPlayer = memberAt(p, l->takerRow) == m.kicker1 ? 0 : 1;
            tpListKickerModeBegin(l, p->pickedPlayer ? CHOICE_REPLACE_KICKER2 : CHOICE_REPLACE_KICKER1);
            p->step = STEP_ROW;
        }
        return 0;
    }
    int32_t r = tpListKickerInput(l, p->port);
    if (r == TP_RES_DECIDE) {
        uint8_t chosen = memberAt(p, l->takerRow);
        uint8_t &replaced = p->pickedPlayer ? m.kicker2 : m.kicker1;
        uint8_t &other = p->pickedPlayer ? m.kicker1 : m.kicker2;
        if (chosen == other)
            other = replaced;
        replaced = chosen;
        restartTaker(p);
        listReload(p);
    }
    if (r == TP_RES_DECIDE || r == TP_RES_BACK) {
        tpListKickerBothBegin(l, p->pickedPlayer);
        p->step = STEP_CHOOSE;
    }
    return 0;
}

int32_t tpScreenCaptain(TeamPlan *p)
{
    oneChoice(p, CHOICE_CAPTAIN, [](TeamPlan *q, uint8_t member) { q->work.match.body.captain = member; });
    return 0;
}
