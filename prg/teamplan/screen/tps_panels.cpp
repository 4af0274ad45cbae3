// What the screens do with the squad list, the player-data panel and the
// board together: the list's modes the menus ask for, the player-data
// panel at the side's place showing the list's cursor player, the shared
// squad kept in step on the other side, and whether a moved player's role
// still fits where he stands.
#include "prg/data/db_logic.h"
#include "prg/teamplan/screen/tps_local.h"

namespace {

// The PD values are bits that tpPlayerDataOpen combines; SIDE0_CENTRE_Y is a coordinate.
enum : int32_t { PD_SHARED_PLACE = 1, PD_EXTRAS = 2, PD_COMPARE = 4, SIDE0_CENTRE_Y = -206 };

// The player-data view of a member: nothing for an excluded one.
void showMember(TeamPlan *p, const TeamPlanWork *w, int32_t row)
{
    // A row leads through the line-up to a squad index, which selects the abilities and ids. The
    // range test must precede the excluded lookup. For an excluded member the panel keeps what it
    // showed before.
    uint8_t si = row >= 0 && row < TP_SQUAD ? w->match.body.lineup[row] : uint8_t(TP_NONE);
    if (si >= TP_SQUAD || w->excluded[si])
        return;
    tpPlayerDataSetPlayerAuto(&p->playerData, w->abilities[si], tpPlayerExtraFind(w->playerIds[si]));
}

}  // namespace

// Ends the list mode that is running before it sets up the new one. The eleven and ports modes
// return early and leave the player-data panel and the board alone; the other modes fall through
// to the full reset.
void tpPanelsEditMode(TeamPlan *p, int32_t mode)
{
    SquadList *l = &p->list;
    if (mode == TP_PANELS_PORTS)
        tpListPortModeBegin(l);
    else if (l->modeActive == TP_LIST_MODE_PORTS)
        tpListPortModeEnd(l);
    else if (l->modeActive != TP_LIST_MODE_NONE)
        tpListModeEnd(l);
    if (mode == TP_PANELS_ELEVEN) {
        tpListSetSelection(l, 0, TP_ELEVEN);
        return;
    }
    if (mode == TP_PANELS_PORTS)
        return;
    tpListCursorHide(l);
    tpListMarkRow(l, TP_NONE);
    l->decideMode = 0;
    tpListSetSelection(l, 0, TP_ELEVEN);
    tpFieldSetSecondPick(&p->board, TP_NONE);
    tpPlayerDataClose(p);
    if (mode == TP_PANELS_PLAIN_EDIT)
        tpFieldSetMode(&p->board, 0);
}

void tpPlayerDataOpen(TeamPlan *p, int32_t forOther, int32_t compare)
{
    int16_t at[2];
    tpCentrePlace(p, at);
    int32_t flags = 0;
    const TeamPlan *o = p->other;
    // Applies when no network is in play and the other side has no port. The panel then takes a
    // fixed height instead of the side's own.
    if (!tpNetworkSession(p) && o && o->port == TP_NONE) {
        flags |= PD_SHARED_PLACE;
        at[1] = SIDE0_CENTRE_Y;
    }
    // The other side's team counts only when the panel is opened for that side's players.
    bool extras = p->work.teamId == TP_PD_TEAM_WITH_EXTRAS ||
                  (forOther && o && o->work.teamId == TP_PD_TEAM_WITH_EXTRAS);
    if (extras)
        flags |= PD_EXTRAS;
    if (compare)
        flags |= PD_COMPARE;
    tpPlayerDataCreate(&p->playerData, at[0], at[1], p->side, TP_DEPTH, flags);
    tpMenuShow(&p->menu, 0);
}

// Undoes tpPlayerDataOpen, which hid the menu. The early return lets callers close without
// checking, and keeps a call without an open panel from changing the menu.
void tpPlayerDataClose(TeamPlan *p)
{
    if (!p->playerData.active)
        return;
    tpPlayerDataDestroy(&p->playerData);
    tpMenuShow(&p->menu, p->port != TP_NONE);
}

void tpPlayerDataShowCursor(TeamPlan *p)
{
    if (p->playerData.active)
        showMember(p, &p->work, p->list.cursor);
}

// Draws in this side's panel, but takes both the member and the cursor from the other side.
void tpPlayerDataShowOtherCursor(TeamPlan *p)
{
    if (p->playerData.active && p->other)
        showMember(p, &p->other->work, p->other->list.cursor);
}

// The board is selected by line-up position, while the abilities are read by squad index; the two
// must not be mixed.
void tpBoardShowCursor(TeamPlan *p, int32_t player)
{
    uint8_t si = player >= 0 && player < TP_SQUAD ? p->work.match.body.lineup[player] : uint8_t(TP_NONE);
    if (si >= TP_SQUAD || p->work.excluded[si])
        return;
    tpFieldSelect(&p->board, player);
    tpFieldSetPlayerData(&p->board, p->work.abilities[si]);
}

void tpSharedSquadPropagate(TeamPlan *p)
{
    TeamPlan *o = p->other;
    if (!o || !tpSharedSquad(p->modeFlags))
        return;
    // The mirror comes first because the board and the list are then loaded from the other side's
    // work.
    tpSharedSquadMirror(&p->work, &o->work);
    tpDrillSelectClearExcluded(&o->work);
    tpFieldLoadTeam(&o->board, &o->work);
    tpListLoad(&o->list, &o->work);
    tpPlayerDataShowCursor(o);
    tpOpponentViewUpdate(o);
}

// Gives 1 when the role fits, or for positions outside 1-10, which are not checked. Gives 2 when
// the player may not have the role, or when its line differs from an allowed zone, and 0 when that
// zone is not allowed either.
int32_t tpRoleFit(TeamPlan *p, int32_t player)
{
    if (player < 1 || player > 10)
        return 1;
    const TeamStrategySlot &s = p->work.match.body.slots[p->work.match.activeSlot % 3];
    int32_t code = s.posCode[player];
    if (!tpRoleAllowed(dbPositionClassAlt(code) & 0xff, player, &p->work))
        return 2;
    if (dbPositionLine(code) == tpPosEditZoneOf(&p->posEdit) + 1)
        return 1;
    return tpPosEditZoneAllowed(&p->posEdit) ? 2 : 0;
}
