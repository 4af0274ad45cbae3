// The formation screens that work on one field player: choosing him in the
// squad list, moving him on the position editor's pitch, and choosing his
// role class.  A moved player whose role no longer fits where he stands
// is offered the classes of the line he stands in.
#include "prg/data/db_logic.h"
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : int32_t {
    SCREEN_FORMATION_MENU = 5,
    SCREEN_PICK_TO_MOVE = 7,
    SCREEN_MOVE = 20,
    SCREEN_ROLE = 21,
    COMMAND_MOVE = 16,
    COMMAND_ROLE = 17,
    POPUP_W = 60,
    KEY_MODE_NONE = 0,
    CLASS_BACK_LINE = 1,      // the key player's own class
    STEP_ARRIVING = 1,
    STEP_EDITING = 2,
    STEP_CLASSES = 3,
};

// The position editor's way in and its place, by network session and side.
const int16_t kEditorFrom[2][2][2] = {{{-631, -440}, {354, 269}}, {{354, 269}, {-631, 269}}};
const int16_t kEditorAt[2][2][2] = {{{-231, -200}, {-46, 29}}, {{-46, 29}, {-231, 29}}};
// Side 1's panels make room for it outside a network session.
const int16_t kSide1List[2] = {93, -214}, kSide1Board[2] = {88, -342}, kSide1Bar[2] = {246, -378};

TeamStrategySlot &activeSlot(TeamPlan *p) { return p->work.match.body.slots[p->work.match.activeSlot % 3]; }

bool makesRoom(const TeamPlan *p) { return !tpNetworkSession(p) && p->side == 1; }

void panelsAside(TeamPlan *p, bool aside)
{
    if (!makesRoom(p))
        return;
    int16_t board[2], list[2], bar[2];
    tpPanelsRestPlaces(p, board, list, bar);
    tpFieldSetSlideTarget(&p->board, aside ? kSide1Board : board);
    tpListSetSlideTarget(&p->list, aside ? kSide1List : list);
    tpTeamBarSetTarget(&p->teamBar, aside ? kSide1Bar : bar, p->side);
}

bool panelsArrived(const TeamPlan *p)
{
    const PositionEditor &e = p->posEdit;
    return e.x == e.targetX && e.y == e.targetY && p->list.x == p->list.targetX && p->list.y == p->list.targetY &&
           p->board.x == p->board.targetX && p->board.y == p->board.targetY;
}

// ---------------------------------------------------------------- role classes

// The classes offered for a role line, each enabled by the line-up rules;
// the player's current class is the initial one.
struct ClassOffer {
    TeamPlan *plan;
    int32_t line;
};
ClassOffer s_offer[2];

const int16_t kLineCode[4] = {0, 1, 10, 27};   // a role code of each line

void classesFill(void *context, int32_t, PopupFill *f)
{
    const ClassOffer *o = static_cast<const ClassOffer *>(context);
    TeamPlan *p = o->plan;
    uint8_t classes[5];
    int32_t n = tpRoleClassesOfLine(kLineCode[o->line & 3], classes);
    f->width = POPUP_W;
    f->side = p->side;
    f->valuesGiven = f->enabledGiven = 1;
    f->current = dbPositionClassAlt(activeSlot(p).posCode[p->pickedPlayer % TP_ELEVEN]) & 0xff;
    for (int32_t i = 0; i < n; i++) {
        f->items[i] = tpPositionName(classes[i]);
        f->values[i] = classes[i];
        f->enabled[i] = uint8_t(tpRoleAllowed(classes[i], p->pickedPlayer, &p->work));
    }
}

int32_t classDecide(void *, int32_t, int32_t) { return 1; }

void classesOpen(TeamPlan *p, PopupList *popup, int32_t line)
{
    ClassOffer &o = s_offer[p->side & 1];
    o.plan = p;
    o.line = line;
    popup->fill = classesFill;
    popup->fillContext = &o;
    popup->decide = classDecide;
    popup->decideContext = &o;
    tpPopupOpen(popup, p->pickedPlayer);
}

// The popup is the list's or the editor's own: it offers nothing after.
void classesClose(PopupList *popup)
{
    tpPopupClose(popup);
    popup->fill = nullptr;
    popup->decide = nullptr;
}

// The chosen class's role for the player; a key player who leaves the
// back line is no longer the key player.
void classSet(TeamPlan *p, int32_t cls)
{
    TeamStrategySlot &s = activeSlot(p);
    s.posCode[p->pickedPlayer % TP_ELEVEN] = uint8_t(tpRoleClassCode(cls));
    if (s.keyPlayer == p->pickedPlayer && cls != CLASS_BACK_LINE)
        s.keyMode = KEY_MODE_NONE;
    tpPanelsReload(p);
    tpOpponentViewUpdate(p);
}

// ---------------------------------------------------------------- choosing a player

int32_t pickScreen(TeamPlan *p, int32_t command, int32_t next)
{
    SquadList *l = &p->list;
    if (p->step == 0) {
        tpListSetSelection(l, 1, TP_ELEVEN);
        l->decideMode = 0;
        tpListSetCursor(l, p->pickedPlayer, 0, 1);
        tpMenuSetMessage(&p->menu, tpCommandText(p->side, command), nullptr, 1);
        p->step = 1;
        return 0;
    }
    int32_t r = tpListInput(l, p->port);
    if (r == TP_RES_BACK) {
        tpSlotRolesNormalise(&p->work);
        tpPanelsReload(p);
        tpPanelsEditMode(p, TP_PANELS_PLAIN_EDIT);
        tpMenuLevelReturn(p, SCREEN_FORMATION_MENU, 0);
    } else if (r == TP_RES_DECIDE) {
        tpCue(TP_CUE_DECIDE);
        p->pickedPlayer = l->cursor;
        tpScreenSet(p, next);
    }
    return 0;
}

// ---------------------------------------------------------------- moving

void moveStart(TeamPlan *p)
{
    int32_t net = tpNetworkSession(p) ? 1 : 0, side = p->side & 1;
    PositionEditor *e = &p->posEdit;
    tpPosEditCreate(e, kEditorFrom[net][side], p->side, TP_DEPTH, p->work.viewSide);
    tpPosEditSetTarget(e, kEditorAt[net][side]);
    tpPosEditLoad(e, &p->work);
    if (p->presetChoice != TP_NONE) {
        static TeamStrategySlot s_guide[2];
        TeamStrategySlot &g = s_guide[side];
        g = activeSlot(p);
        tpFormationPresetApply(&p->work, &g, p->presetChoice);
        tpPosEditShowOther(e, &g);
    }
    tpPosEditSelect(e, p->pickedPlayer);
    tpMenuShow(&p->menu, 0);
    panelsAside(p, true);
}

void moveLeave(TeamPlan *p)
{
    tpPosEditDestroy(&p->posEdit);
    panelsAside(p, false);
    tpMenuShow(&p->menu, p->port != TP_NONE);
    tpScreenSet(p, SCREEN_PICK_TO_MOVE);
}

// Decide or cancel: a role that still fits ends the move, else its line's
// classes are offered.
void moveEnd(TeamPlan *p)
{
    if (tpRoleFit(p, p->pickedPlayer) == 1) {
        moveLeave(p);
        return;
    }
    classesOpen(p, &p->posEdit.popup, tpPosEditZoneOf(&p->posEdit) + 1);
    p->step = STEP_CLASSES;
}

}  // namespace

int32_t tpScreenPickToMove(TeamPlan *p) { return pickScreen(p, COMMAND_MOVE, SCREEN_MOVE); }

int32_t tpScreenPickForRole(TeamPlan *p) { return pickScreen(p, COMMAND_ROLE, SCREEN_ROLE); }

int32_t tpScreenMovePlayer(TeamPlan *p)
{
    PositionEditor *e = &p->posEdit;
    if (p->step == 0) {
        moveStart(p);
        p->step = STEP_ARRIVING;
        return 0;
    }
    if (p->step == STEP_ARRIVING) {
        tpPosEditSlide(e);
        if (panelsArrived(p))
            p->step = STEP_EDITING;
        return 0;
    }
    if (p->step == STEP_CLASSES) {
        int32_t r = tpPopupInput(&e->popup, p->port);
        if (r == TP_RES_DECIDE) {
            int32_t cls = e->popup.values[e->popup.cursor % TP_POPUP_ITEMS];
            classesClose(&e->popup);
            classSet(p, cls);
            moveLeave(p);
        } else if (r == TP_RES_BACK) {
            classesClose(&e->popup);
            p->step = STEP_EDITING;
        }
        return 0;
    }
    int32_t r = tpPosEditInput(e, p->port);
    if (r == TP_RES_MOVED) {
        tpPosEditStore(e, &p->work);
        tpFieldLoadTeam(&p->board, &p->work);
        tpOpponentViewUpdate(p);
    } else if (r == TP_RES_DECIDE || r == TP_RES_THIRD || r == TP_RES_BACK) {
        moveEnd(p);
    }
    return 0;
}

int32_t tpScreenRoleChoice(TeamPlan *p)
{
    SquadList *l = &p->list;
    if (p->step == 0) {
        int32_t code = activeSlot(p).posCode[p->pickedPlayer % TP_ELEVEN];
        classesOpen(p, &l->popup, dbPositionLine(code));
        p->step = 1;
        return 0;
    }
    int32_t r = tpPopupInput(&l->popup, p->port);
    if (r == TP_RES_DECIDE) {
        int32_t cls = l->popup.values[l->popup.cursor % TP_POPUP_ITEMS];
        classesClose(&l->popup);
        classSet(p, cls);
        tpScreenSet(p, p->prevScreen);
    } else if (r == TP_RES_BACK) {
        classesClose(&l->popup);
        tpScreenSet(p, p->prevScreen);
    }
    return 0;
}
