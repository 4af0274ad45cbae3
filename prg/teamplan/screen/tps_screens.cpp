// The screen dispatcher of a team-plan side, the screen switch, and the
// set-up, clean-up and reset of the side's panels at their places.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/screen/tps_strategy_screens.h"

namespace {

// SCREENS must equal the number of handlers in kScreens, because tpScreenDispatch checks only
// against it; a larger value would leave null entries that could be called.
enum : int32_t { SCREENS = 36, MAX_COLUMNS = 10, COLUMN_PORTS = 8 };

// The team bar's resting place (its own drawing moves side 1's 158 left).
void barRest(const TeamPlan *p, int16_t out[2])
{
    // In a network session the bar rests nearer the centre and lower: 82 instead of 246 to either
    // side.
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

void listRest(const TeamPlan *p, int16_t out[2])
{
    out[0] = int16_t(p->side ? 93 : -246);
    out[1] = -40;
}

// The squad list's cursor row in the player-data panel and on the board
// (called before the cursor moves there); its leaving clears both.
void listCursorMoved(void *data, int32_t row)
{
    TeamPlan *p = static_cast<TeamPlan *>(data);
    // The row is a place in the line-up, and the lineup entry turns it into the squad index that
    // abilities and playerIds use. Rows outside the squad become TP_NONE so that the array is not
    // read out of bounds; excluded players leave both displays as they were.
    uint8_t si = row >= 0 && row < TP_SQUAD ? p->work.match.body.lineup[row] : uint8_t(TP_NONE);
    if (si >= TP_SQUAD || p->work.excluded[si])
        return;
    if (p->playerData.active)
        tpPlayerDataSetPlayerAuto(&p->playerData, p->work.abilities[si], tpPlayerExtraFind(p->work.playerIds[si]));
    // The board follows the cursor even when the player-data panel is not active.
    tpBoardShowCursor(p, row);
}

void listClosed(void *data)
{
    TeamPlan *p = static_cast<TeamPlan *>(data);
    if (p->playerData.active) {
        tpPlayerDataClear(&p->playerData);
        tpPlayerDataSetPlayer(&p->playerData, nullptr, nullptr, 0);
    }
    tpFieldSelect(&p->board, TP_NONE);
    tpFieldSetPlayerData(&p->board, nullptr);
}

void listSetUp(TeamPlan *p)
{
    int16_t at[2];
    listRest(p, at);
    tpListCreate(&p->list, at, p->side, TP_DEPTH);
    p->list.cursorMoved = listCursorMoved;
    // The plan itself is the callbacks' data, so it must stay at its address for as long as the
    // list can call back.
    p->list.cursorMovedData = p;
    p->list.closed = listClosed;
    p->list.closedData = p;
    if (p->other)
        tpListSetOther(&p->list, &p->other->work);
}

// The board takes the display-mode buttons on the top and slot menus only.
void boardViewType(TeamPlan *p) { tpFieldSetViewType(&p->board, p->screen == 1 ? 1 : 0); }

// Screen 1 stands for two menus, and the active slot is looked at on each dispatch, so changing
// the slot changes the menu without a new screen number.
int32_t screenOne(TeamPlan *p) { return p->work.match.activeSlot == 0 ? tpScreenTopMenu(p) : tpScreenSlotMenu(p); }
int32_t screenDone(TeamPlan *p) { return tpNetworkSession(p) ? tpScreenDoneNet(p) : tpScreenDone(p); }

// The index is the screen number that tpScreenSet stores and tpScreenDispatch tests, so entries
// must not be reordered or removed without adjusting every number used elsewhere.
const TpScreenFn kScreens[SCREENS] = {
    screenDone,                 // 0
    screenOne,                  // 1
    tpScreenLineupSwap,         // 2
    tpScreenLineupMenu,         // 3
    tpScreenDrillSelect,        // 4
    tpScreenFormationMenu,      // 5
    tpScreenPreset,             // 6
    tpScreenPickToMove,         // 7
    tpScreenPickForRole,        // 8
    tpScreenAutoLineupAsk,      // 9
    tpScreenAutoLineupScope,    // 10
    tpScreenStrategyMenu,       // 11
    tpScreenAttackSetting,      // 12
    tpScreenKeyPlayer,          // 13
    tpScreenGrades,             // 14
    tpScreenStrategySettings,   // 15
    tpScreenSlotManage,         // 16
    tpScreenStrategyKeys,       // 17
    tpScreenPickPlayer,         // 18
    tpScreenPlayerCommands,     // 19
    tpScreenMovePlayer,         // 20
    tpScreenRoleChoice,         // 21
    tpScreenDirections,         // 22
    tpScreenPlayerSetting,      // 23
    tpScreenMarking,            // 24
    tpScreenSetPieceMenu,       // 25
    tpScreenTakers,             // 26
    tpScreenKickerOne,          // 27
    tpScreenKickerTwo,          // 28
    tpScreenCaptain,            // 29
    tpScreenTemplates,          // 30
    tpScreenStoredPlans,        // 31
    tpScreenPlanLoaded,         // 32
    tpScreenShortSquad,         // 33
    tpScreenPortBinding,        // 34
    tpScreenPortBindingIntro,   // 35
};

}  // namespace

int32_t tpScreenDispatch(TeamPlan *p)
{
    // The number is held in a local because the handler may call tpScreenSet and change p->screen;
    // the test after the call must concern the screen that ran.
    int32_t screen = p->screen;
    if (screen >= SCREENS)
        return 1;
    int32_t r = kScreens[screen](p);
    // Only screens 0, 1 and 34 pass their handler's result on. The others always report 0, and
    // running one of them clears the opponentChanged mark.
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
    // Step 0 makes the new screen's handler begin with its set-up, as tpScreenPreset does.
    p->step = 0;
    boardViewType(p);
    // While the session is in its screens state the new handler runs at once, nested inside the
    // handler that asked for the switch. Code after a tpScreenSet call therefore already sees the
    // new screen's step and panels. In other states only the switch is recorded.
    if (g_tpSession.state == TP_STATE_SCREENS)
        tpScreenDispatch(p);
}

void tpCentrePlace(const TeamPlan *p, int16_t out[2])
{
    out[0] = -82;
    // Outside network sessions the two sides share one column, side 0 in the upper place and side
    // 1 in the lower, so both can have a centre panel open together.
    out[1] = tpNetworkSession(p) ? -150 : p->side ? 2 : -206;
}

void tpPanelsRestPlaces(const TeamPlan *p, int16_t board[2], int16_t list[2], int16_t bar[2])
{
    boardRest(p, board);
    listRest(p, list);
    barRest(p, bar);
}

// Creates the standing panels at their resting places, then fills and shows them. Later resets
// only move them back, so the places must agree with those in tpPlanReset.
void tpPanelsSetUp(TeamPlan *p)
{
    listSetUp(p);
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
    // Kind 7 shows columns 0 and 3. Kinds 3 and 4 depend on the side: side 1 leaves out column 3,
    // which side 0 keeps. For example, side 1 of kind 3 with ports ends up with {0, 1, 8}.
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
    tpListSetColumnList(&p->list, columns, n);
    tpListSetColumnCycle(&p->list, 1);
    // With the neutral team there is nothing to load yet; the panels exist but stay empty until a
    // later load.
    if (p->work.teamId != TP_NEUTRAL_TEAM) {
        tpFieldLoadTeam(&p->board, &p->work);
        tpListLoad(&p->list, &p->work);
    }
    // A side without a port still gets its panels, only hidden, so other code can address them
    // without asking whether they exist.
    bool shown = p->port != TP_NONE;
    tpFieldShow(&p->board, shown);
    tpListShow(&p->list, shown);
    tpMenuShow(&p->menu, shown);
}

// Brings the panels back in line with the work record after it has been edited or a trial has been
// dropped; the cursor's player and the strategy names are refreshed only where they are on
// display.
void tpPanelsReload(TeamPlan *p)
{
    tpFieldLoadTeam(&p->board, &p->work);
    tpListLoad(&p->list, &p->work);
    if (p->list.cursorShown)
        tpPlayerDataShowCursor(p);
    if (p->strategy.root)
        tpStratPanelLoadNames(&p->strategy, &p->work);
}

void tpPanelsInput(TeamPlan *p)
{
    tpFieldInput(&p->board, p->port);
    tpFieldSlide(&p->board);
    tpListSlide(&p->list);
    tpTeamBarSlide(&p->teamBar);
    tpListColumnCycleInput(&p->list, p->port);
    tpListFrame(&p->list);
    tpPlayerDataInput(&p->playerData, p->port);
}

int32_t tpPanelsInEdit(const TeamPlan *p)
{
    // The key panel alone does not count as editing; a key must also be picked in it. The two
    // lists count only while they are scrolling.
    return p->formList.scrollDir != 0 || p->posEdit.root || p->list.scrollDir != 0 ||
           (p->keys.root && p->keys.picked != TP_NONE) || p->planSource.root;
}

// Closes what screens open on top of the standing panels. Board, squad list, team bar and menus
// stay, and the opponent list is only hidden, since tpSessionTeardown destroys it. It is called
// without asking what is open.
void tpPanelsClose(TeamPlan *p)
{
    tpFormListDestroy(&p->formList);
    tpPosEditDestroy(&p->posEdit);
    tpPlayerDataClose(p);
    tpStratKeyPanelDestroy(&p->keys);
    tpGradePanelDestroy(&p->grades);
    tpStratPanelDestroy(&p->strategy);
    tpPlanSelectDestroy(&p->planSource);
    p->planSourceOpen = 0;
    tpOppListShow(&p->oppList, 0);
    tpDialogClose(&p->dialog);
}

void tpPanelsRelease(TeamPlan *p)
{
    tpFieldDestroy(&p->board);
    tpListDestroy(&p->list);
}

void tpPlanReset(TeamPlan *p)
{
    tpPanelsClose(p);
    tpFieldSelect(&p->board, TP_NONE);
    tpPanelsEditMode(p, TP_PANELS_NORMAL);
    std::memset(p->list.selectable, 1, sizeof p->list.selectable);
    // This reaches into the other side's plan, so resetting one side also withdraws the
    // plan-source display there.
    if (p->other)
        p->other->showPlanSource = 0;
    int16_t rest[2];
    boardRest(p, rest);
    tpFieldMoveTo(&p->board, rest);
    barRest(p, rest);
    tpTeamBarPlace(&p->teamBar, rest, p->side);
    listRest(p, rest);
    tpListMoveTo(&p->list, rest);
    p->menuCursor[0] = 0;
    p->menuLevel = 0;
    p->presetChoice = TP_NONE;
    // This comes last because it may run the screen 1 handler immediately, which must find the
    // overlays closed, the menu level cleared and the panels sent to their places.
    tpScreenSet(p, 1);
}
