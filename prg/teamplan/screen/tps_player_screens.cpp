// The player-instruction screens of a team-plan side: choosing one of the
// eleven in the squad list, his command list (run directions, per-player
// setting, marking, moving him, his role), the per-player setting and the
// man-marking of an opponent chosen in the opponent list.  Each edits the
// player's bytes in the active strategy slot of the side's work record.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/screen/tps_strategy_screens.h"

namespace {

enum : int32_t {
    SCREEN_TOP = 1,
    SCREEN_PICK = 18,
    SCREEN_COMMANDS = 19,
    SCREEN_MOVE = 20,
    SCREEN_ROLE = 21,
    SCREEN_DIRECTIONS = 22,
    SCREEN_SETTING = 23,
    SCREEN_MARKING = 24,
    COMMAND_PLAYERS = 7,
    STEP_OPEN = 0,
    STEP_POPUP = 1,
    STEP_OPPONENT = 2,
    STEP_PAIR = 3,
    MARK_MAN = 2,
    MARK_PAIR = 3,
    OPP_LIST_W = 152,
};
// The commands' screens in the order of their texts.
const uint8_t kCommandScreens[5] = {SCREEN_DIRECTIONS, SCREEN_SETTING, SCREEN_MARKING, SCREEN_MOVE, SCREEN_ROLE};

// The opponent picked for man-marking while the kind is chosen, by side.
uint8_t s_target[2];

TeamStrategySlot &activeSlot(TeamPlan *p) { return tpActiveSlot(&p->work); }
int32_t player(const TeamPlan *p) { return p->pickedPlayer % TP_ELEVEN; }

const char *playerName(const TeamPlan *p)
{
    uint8_t si = p->work.match.body.lineup[player(p)];
    return si < TP_SQUAD && p->work.names[si] ? p->work.names[si] : "";
}

bool opponentsKnown(const TeamPlan *p) { return p->other && p->other->work.teamId != TP_NEUTRAL_TEAM; }

int32_t commandsFill(TeamPlan *p, TpChoice *c)
{
    c->title = playerName(p);
    bool keeper = player(p) == 0;
    for (int32_t i = 0; i < 5; i++) {
        int32_t screen = kCommandScreens[i];
        bool on = !(keeper && (screen == SCREEN_MOVE || screen == SCREEN_ROLE || screen == SCREEN_MARKING));
        if (screen == SCREEN_MARKING && !opponentsKnown(p))
            on = false;
        tpChoiceAdd(c, tpMsgCommandText(i), screen, on);
    }
    c->current = -1;
    return 1;
}

int32_t settingFill(TeamPlan *p, TpChoice *c)
{
    c->title = playerName(p);
    for (int32_t i = 0; i < 3; i++)
        tpChoiceAdd(c, tpMsgTripleText(i), i, 1);
    c->current = activeSlot(p).setting[player(p)];
    return 1;
}

int32_t markingFill(TeamPlan *p, TpChoice *c)
{
    c->title = playerName(p);
    for (int32_t i = 0; i <= MARK_MAN; i++)
        tpChoiceAdd(c, tpMsgSettingText(i), i, 1);
    c->current = activeSlot(p).markKind[player(p)];
    return 1;
}

int32_t pairFill(TeamPlan *p, TpChoice *c)
{
    c->title = playerName(p);
    tpChoiceAdd(c, tpMsgPairText(0), MARK_MAN, 1);
    tpChoiceAdd(c, tpMsgPairText(1), MARK_PAIR, 1);
    c->current = activeSlot(p).markKind[player(p)] == MARK_PAIR ? MARK_PAIR : MARK_MAN;
    return 1;
}

void listPopupOpen(TeamPlan *p, TpChoiceFn fn) { tpChoiceOpen(p, &p->list.popup, fn, player(p)); }

// The opponent list beside the player's row, on his current target.
void opponentsOpen(TeamPlan *p)
{
    const SquadList *l = &p->list;
    int32_t row = player(p) - l->firstVisible;
    const int16_t at[2] = {int16_t(l->side ? l->x - OPP_LIST_W : l->x + TP_LIST_W),
                           int16_t(l->y + TP_LIST_ROW * row)};
    tpOppListCreate(&p->oppList, at, p->side, TP_DEPTH, 0);
    tpOppListLoad(&p->oppList, &p->other->work);
    uint8_t target = activeSlot(p).markTarget[player(p)];
    tpOppListSelect(&p->oppList, target < TP_ELEVEN ? target : 1);
}

// The direction cells a player may choose: every cell while fewer than
// two directions are set, else only the centre and the two set ones.
void directionsRefresh(TeamPlan *p)
{
    const uint8_t *flags = activeSlot(p).instr[player(p)];
    int32_t set = 0;
    for (int32_t c = 1; c < 9; c++)
        set += flags[c] != 0;
    for (int32_t c = 0; c < 9; c++)
        tpListDirectionSetEnabled(&p->list, c, set < 2 || c == 0 || flags[c]);
}

}  // namespace

int32_t tpScreenDirections(TeamPlan *p)
{
    SquadList *l = &p->list;
    uint8_t *flags = activeSlot(p).instr[player(p)];
    if (p->step == STEP_OPEN) {
        tpListSetCursor(l, player(p), 0, 1);
        tpListDirectionEditorOpen(l);
        for (int32_t c = 1; c < 9; c++)
            if (flags[c])
                tpListDirectionChoose(l, c, 1);
        directionsRefresh(p);
        p->step = STEP_POPUP;
        return 0;
    }
    int32_t r = tpListDirectionInput(l, p->port);
    int32_t cell = tpListDirectionCursor(l);
    if (r == TP_RES_BACK || (r == TP_RES_DECIDE && cell == 0)) {
        tpListDirectionEditorClose(l);
        tpPanelsReload(p);
        tpScreenSet(p, SCREEN_COMMANDS);
    } else if (r == TP_RES_DECIDE) {
        flags[cell] = uint8_t(flags[cell] ? 0 : 1);
        tpListDirectionChoose(l, cell, flags[cell]);
        directionsRefresh(p);
        tpFieldLoadTeam(&p->board, &p->work);
    }
    return 0;
}

int32_t tpScreenPickPlayer(TeamPlan *p)
{
    SquadList *l = &p->list;
    if (p->step == STEP_OPEN) {
        tpListSetSelection(l, 0, TP_ELEVEN);
        l->decideMode = 0;
        tpListSetCursor(l, player(p), 0, 1);
        // The cursor player's instructions are explained beside his row.
        tpListSetPopupKind(l, 2);
        tpMenuSetMessage(&p->menu, tpCommandText(p->side, COMMAND_PLAYERS), nullptr, 1);
        p->step = STEP_POPUP;
        return 0;
    }
    int32_t r = tpListInput(l, p->port);
    if (r == TP_RES_DECIDE) {
        tpCue(TP_CUE_DECIDE);
        p->pickedPlayer = l->cursor;
        // The explanation gives way to the command popup beside the row; the
        // list's cursor moves of the next screens must not bring it back.
        tpListSetPopupKind(l, 0);
        tpScreenSet(p, SCREEN_COMMANDS);
    } else if (r == TP_RES_BACK) {
        tpListSetPopupKind(l, 0);
        tpSlotRolesNormalise(&p->work);
        tpPanelsEditMode(p, TP_PANELS_NORMAL);
        tpPanelsReload(p);
        tpMenuLevelReturn(p, SCREEN_TOP, 0);
    }
    return 0;
}

int32_t tpScreenPlayerCommands(TeamPlan *p)
{
    PopupList *popup = &p->list.popup;
    if (p->step == STEP_OPEN) {
        tpListSetCursor(&p->list, player(p), 0, 1);
        listPopupOpen(p, commandsFill);
        p->step = STEP_POPUP;
        return 0;
    }
    int32_t r = tpPopupInput(popup, p->port);
    if (r == TP_RES_DECIDE) {
        int32_t screen = tpChoiceValue(popup);
        tpChoiceClose(popup);
        tpScreenSet(p, screen);
    } else if (r == TP_RES_BACK) {
        tpChoiceClose(popup);
        tpScreenSet(p, SCREEN_PICK);
    }
    return 0;
}

int32_t tpScreenPlayerSetting(TeamPlan *p)
{
    PopupList *popup = &p->list.popup;
    if (p->step == STEP_OPEN) {
        listPopupOpen(p, settingFill);
        p->step = STEP_POPUP;
        return 0;
    }
    int32_t r = tpPopupInput(popup, p->port);
    if (r == TP_RES_DECIDE)
        activeSlot(p).setting[player(p)] = uint8_t(tpChoiceValue(popup));
    if (r == TP_RES_DECIDE || r == TP_RES_BACK) {
        tpChoiceClose(popup);
        tpPanelsReload(p);
        tpScreenSet(p, SCREEN_COMMANDS);
    }
    return 0;
}

// The marking kind: none and zone are stored at once; man-marking picks
// the opponent first, then whether he is marked alone or as a pair.
int32_t tpScreenMarking(TeamPlan *p)
{
    PopupList *popup = &p->list.popup;
    TeamStrategySlot &s = activeSlot(p);
    switch (p->step) {
    case STEP_OPEN:
        listPopupOpen(p, markingFill);
        p->step = STEP_POPUP;
        return 0;
    case STEP_POPUP: {
        int32_t r = tpPopupInput(popup, p->port);
        if (r == TP_RES_BACK) {
            tpChoiceClose(popup);
            tpScreenSet(p, SCREEN_COMMANDS);
        } else if (r == TP_RES_DECIDE) {
            int32_t kind = tpChoiceValue(popup);
            tpChoiceClose(popup);
            if (kind < MARK_MAN) {
                s.markKind[player(p)] = uint8_t(kind);
                tpPanelsReload(p);
                tpScreenSet(p, SCREEN_COMMANDS);
            } else if (opponentsKnown(p)) {
                opponentsOpen(p);
                p->step = STEP_OPPONENT;
            }
        }
        return 0;
    }
    case STEP_OPPONENT: {
        int32_t r = tpOppListInput(&p->oppList, p->port);
        if (r == TP_RES_DECIDE) {
            s_target[p->side & 1] = p->oppList.entries[p->oppList.selected % TP_ELEVEN];
            listPopupOpen(p, pairFill);
            p->step = STEP_PAIR;
        } else if (r == TP_RES_BACK) {
            tpOppListShow(&p->oppList, 0);
            listPopupOpen(p, markingFill);
            p->step = STEP_POPUP;
        }
        return 0;
    }
    default: {
        int32_t r = tpPopupInput(popup, p->port);
        if (r != TP_RES_DECIDE && r != TP_RES_BACK)
            return 0;
        if (r == TP_RES_DECIDE) {
            s.markKind[player(p)] = uint8_t(tpChoiceValue(popup));
            s.markTarget[player(p)] = s_target[p->side & 1];
        }
        tpChoiceClose(popup);
        tpOppListShow(&p->oppList, 0);
        tpPanelsReload(p);
        tpOpponentViewUpdate(p);
        tpScreenSet(p, SCREEN_MARKING);
        return 0;
    }
    }
}
