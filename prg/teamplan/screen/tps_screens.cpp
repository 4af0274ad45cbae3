// The screen dispatcher of a team-plan side, the screen switch, and the
// set-up, clean-up and reset of the side's panels at their places.
#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/screen/tps_pending.h"

namespace {

enum : int32_t { SCREENS = 36, MAX_COLUMNS = 10, COLUMN_PORTS = 8 };

// The team bar's resting place (its own drawing moves side 1's 158 left).
void barRest(const TeamPlan *p, int16_t out[2])
{
    bool net = tpNetworkSession(p);
    out[0] = int16_t(net ? (p->side ? 82 : -82) : (p->side ? 246 : -246));
    out[1] = int16_t(net ? -168 : -204);
}

// The formation board's resting place.
void boardRest(const TeamPlan *p, int16_t out[2])
{
    out[0] = int16_t(p->side ? 88 : -246);
    out[1] = -168;
}

// The board takes the display-mode buttons on the top and slot menus only.
void boardViewType(TeamPlan *p) { tpFieldSetViewType(&p->board, p->screen == 1 ? 1 : 0); }

int32_t screenOne(TeamPlan *p) { return p->work.match.activeSlot == 0 ? tpScreenTopMenu(p) : tpScreenSlotMenu(p); }
int32_t screenDone(TeamPlan *p) { return tpNetworkSession(p) ? tpScreenDoneNetPending(p) : tpScreenDone(p); }

const TpScreenFn kScreens[SCREENS] = {
    screenDone,                 // 0
    screenOne,                  // 1
    tpScreenLineupPending,      // 2 line-up swap
    tpScreenLineupMenu,         // 3
    tpScreenLineupPending,      // 4 drill players
    tpScreenFormationMenu,      // 5
    tpScreenPreset,             // 6
    tpScreenLineupPending,      // 7 pick to move
    tpScreenLineupPending,      // 8 pick for role
    tpScreenLineupPending,      // 9 automatic line-up
    tpScreenLineupPending,      // 10 its scope
    tpScreenStrategyMenu,       // 11
    tpScreenStrategyPending,    // 12 attack setting
    tpScreenStrategyPending,    // 13 key player
    tpScreenStrategyPending,    // 14 grades
    tpScreenStrategyPending,    // 15 strategy settings
    tpScreenStrategyPending,    // 16 strategy slots
    tpScreenStrategyPending,    // 17 strategy keys
    tpScreenStrategyPending,    // 18 pick a player
    tpScreenStrategyPending,    // 19 player commands
    tpScreenLineupPending,      // 20 move the player
    tpScreenLineupPending,      // 21 role class
    tpScreenStrategyPending,    // 22 directions
    tpScreenStrategyPending,    // 23 player setting
    tpScreenStrategyPending,    // 24 marking
    tpScreenSetPieceMenu,       // 25
    tpScreenSetPiecePending,    // 26 takers
    tpScreenSetPiecePending,    // 27 one kicker
    tpScreenSetPiecePending,    // 28 two kickers
    tpScreenSetPiecePending,    // 29 captain
    tpScreenStrategyPending,    // 30 templates
    tpScreenStoredPlansPending, // 31
    tpScreenPlanLoaded,         // 32
    tpScreenShortSquad,         // 33
    tpScreenPortBinding,        // 34
    tpScreenPortBindingIntro,   // 35
};

}  // namespace

int32_t tpScreenDispatch(TeamPlan *p)
{
    int32_t screen = p->screen;
    if (screen >= SCREENS)
        return 1;
    int32_t r = kScreens[screen](p);
    if ((screen >= 2 && screen <= 33) || screen == 35) {
        p->opponentChanged = 0;
        return 0;
    }
    return r;
}

void tpScreenSet(TeamPlan *p, int32_t screen)
{
    p->prevScreen = p->screen;
    p->screen = uint8_t(screen);
    p->step = 0;
    boardViewType(p);
    if (g_tpSession.state == TP_STATE_SCREENS)
        tpScreenDispatch(p);
}

void tpCentrePlace(const TeamPlan *p, int16_t out[2])
{
    out[0] = -82;
    out[1] = tpNetworkSession(p) ? -150 : p->side ? 2 : -206;
}

void tpPanelsSetUp(TeamPlan *p)
{
    int16_t at[2];
    boardRest(p, at);
    tpFieldCreate(&p->board, at, p->side, p->work.viewSide, TP_DEPTH, 1);
    boardViewType(p);
    int16_t bar[2];
    barRest(p, bar);
    tpTeamBarCreate(&p->teamBar, bar, p->side, TP_DEPTH, &p->work, tpNetworkSession(p) ? 0 : 1);
    int16_t centre[2];
    tpCentrePlace(p, centre);
    tpMenuCreate(&p->menu, centre, p->side, TP_DEPTH);
    // The squad list's columns by session kind, the port icons last.
    uint8_t columns[MAX_COLUMNS];
    int32_t n = 0;
    int32_t kind = tpKind(p->modeFlags);
    static const uint8_t kPlain[4] = {0, 1, 2, 3}, kEdit[2] = {0, 3}, kSharedOne[2] = {0, 1}, kSharedZero[3] = {0, 1, 3};
    const uint8_t *set = kPlain;
    int32_t count = 4;
    if (kind == 7) {
        set = kEdit;
        count = 2;
    } else if (kind == 3 || kind == 4) {
        set = p->side ? kSharedOne : kSharedZero;
        count = p->side ? 2 : 3;
    }
    for (int32_t i = 0; i < count; i++)
        columns[n++] = set[i];
    if (p->hasPorts && n < MAX_COLUMNS)
        columns[n++] = COLUMN_PORTS;
    tpSquadListBuildPending(p, columns, n);
    if (p->work.teamId != TP_NEUTRAL_TEAM) {
        tpFieldLoadTeam(&p->board, &p->work);
        tpSquadListLoadPending(p, &p->work);
    }
    bool shown = p->port != TP_NONE;
    tpFieldShow(&p->board, shown);
    tpSquadListShowPending(p, shown);
    tpMenuShow(&p->menu, shown);
}

void tpPanelsReload(TeamPlan *p)
{
    tpFieldLoadTeam(&p->board, &p->work);
    tpPanelsReloadPending(p);
}

void tpPanelsInput(TeamPlan *p)
{
    tpFieldInput(&p->board, p->port);
    tpPanelsInputPending(p, p->port);
}

int32_t tpPanelsInEdit(const TeamPlan *p)
{
    return p->formList.scrollDir != 0 || p->posEdit.root || tpPanelsInEditPending(p);
}

void tpPanelsClose(TeamPlan *p)
{
    tpFormListDestroy(&p->formList);
    tpPosEditDestroy(&p->posEdit);
    tpTransientPanelsClosePending(p);
    tpOppListShow(&p->oppList, 0);
    tpDialogClose(&p->dialog);
}

void tpPanelsRelease(TeamPlan *p)
{
    tpFieldDestroy(&p->board);
    tpPanelsReleasePending(p);
}

void tpPlanReset(TeamPlan *p)
{
    tpPanelsClose(p);
    tpFieldSelect(&p->board, TP_NONE);
    tpPanelsEditModePending(p, 0);
    if (p->other)
        p->other->showPlanSource = 0;
    int16_t rest[2];
    boardRest(p, rest);
    tpFieldMoveTo(&p->board, rest);
    barRest(p, rest);
    tpTeamBarPlace(&p->teamBar, rest, p->side);
    p->menuCursor[0] = 0;
    p->menuLevel = 0;
    p->presetChoice = TP_NONE;
    tpScreenSet(p, 1);
}
