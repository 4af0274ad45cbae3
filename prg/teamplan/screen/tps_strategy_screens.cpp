// The team-strategy screens of a team-plan side: the attack setting and the
// key player (popups beside the command menu), the grades and the
// strategy settings (their panels, with a confirmation before changes are
// discarded), the strategy slots and the strategy buttons, and the
// templates.  Each edits the active strategy slot of the side's work
// record, which the session writes back to the match when it closes.
#include <cstring>

#include "prg/teamplan/screen/tps_local.h"
#include "prg/teamplan/screen/tps_strategy_screens.h"
#include "prg/ui/widget/wgt_widget.h"

namespace {

// STEP_CONFIRM, STEP_PICK and STEP_NOTICE share the value 2 because p->step is read together with
// the current screen: each handler here uses at most one of the three besides STEP_OPEN and
// STEP_EDIT.
enum : int32_t {
    SCREEN_TOP = 1,
    SCREEN_STRATEGY_MENU = 11,
    SCREEN_SLOTS = 16,
    SCREEN_KEYS = 17,
    STEP_OPEN = 0,
    STEP_EDIT = 1,
    STEP_CONFIRM = 2,
    STEP_PICK = 2,
    STEP_NOTICE = 2,
    KEY_MODE_PLAYER = 1,
    STRATEGY_PLAYER = 7,       // the strategy that needs a player of its own
    STRATEGY_SLOT1 = 11,       // strategies 11 and 12 switch to slots 1 and 2
    NOTICE_FRAMES = 20,
    ROLE_KEY_LAST = 7,
};
constexpr uint32_t MSG_ATTACK = 0x3c0013, MSG_KEY = 0x3c0014, MSG_TEMPLATES = 0x3c0009;
constexpr uint32_t MSG_DISCARD = 0x10c0012, MSG_COPIED = 0x10c000f;
const uint32_t kAttackItems[4] = {0x3d0022, 0x3d0001, 0x3d0002, 0x3d0003};
const uint32_t kKeyItems[3] = {0x3d0002, 0x3d0004, 0x3d0005};
const uint32_t kTemplateItems[8] = {0x3d0021, 0x3d0006, 0x3d0007, 0x3d0009, 0x3d0018, 0x3d000a, 0x3d0011, 0x3d000b};
const uint8_t kSlotMenu[] = {6, 23, 24, 25, 26, 27, 28, 34};

// Where the panels slide in from and come to rest, by side.
const int16_t kPanelFrom[2][2] = {{-416, -47}, {247, -47}};
// This resting place also serves the panel of the strategy buttons in tpScreenStrategyKeys.
const int16_t kGradeAt[2][2] = {{-247, -47}, {84, -47}};
const int16_t kStrategyAt[2][2] = {{-246, -47}, {83, -47}};
// The copy notice stands 100 above the side's notice place.
const int16_t kNoticeAt[2][2] = {{-247, -125}, {87, -125}};

// The result is a reference, so an assignment through it changes the work record in place. Which
// slot it names follows work.match.activeSlot, and the previews below change that too.
TeamStrategySlot &activeSlot(TeamPlan *p) { return tpActiveSlot(&p->work); }
// On side 1 of a shared squad the first attack setting cannot be chosen and the strategy panel
// opens restricted.
bool sharedSideOne(const TeamPlan *p) { return tpSharedSquad(p->modeFlags) && p->side == 1; }

void strategyMenuReturn(TeamPlan *p) { tpMenuLevelReturn(p, SCREEN_STRATEGY_MENU, 0); }

// The discard confirmation of screens 14 and 15: 157 x 135 at the panel's
// resting place moved by (3, 60).
void discardAsk(TeamPlan *p, const int16_t at[2])
{
    // For the strategy panel of side 0, resting at (-246, -47), the dialog's corner lands at
    // (-243, 13).
    const float rect[4] = {float(at[0] + 3), float(at[1] + 60), 157, 135};
    tpConfirmOpen(&p->dialog, rect, TP_DEPTH, tpMsgText(MSG_DISCARD), TP_FONT_SMALL);
}

// The slot shown on the board and in the squad list changes.
void slotShow(TeamPlan *p, int32_t slot)
{
    // Cursor moves between items that map to the same slot end here, which spares a reload of the
    // panels on each of them.
    if (p->work.match.activeSlot == slot)
        return;
    // This is the real active slot and not a display copy, so a screen that only previewed slot 1
    // or 2 must put slot 0 back before it is left.
    p->work.match.activeSlot = uint8_t(slot);
    tpPanelsReload(p);
}

// ---------------------------------------------------------------- 12 and 13

int32_t attackFill(TeamPlan *p, TpChoice *c)
{
    c->title = tpMsgText(MSG_ATTACK);
    // The value of each item is its index and is what gets stored as the attack setting. Item 0 is
    // added disabled on side 1 of a shared squad.
    for (int32_t i = 0; i < 4; i++)
        tpChoiceAdd(c, tpMsgText(kAttackItems[i]), i, !(i == 0 && sharedSideOne(p)));
    c->current = activeSlot(p).attack;
    return 1;
}

int32_t keyFill(TeamPlan *p, TpChoice *c)
{
    c->title = tpMsgText(MSG_KEY);
    for (int32_t i = 0; i < 3; i++)
        tpChoiceAdd(c, tpMsgText(kKeyItems[i]), i, 1);
    // The cursor starts on the stored mode. The modes are the indices 0 to 2, and 1 is the one
    // that needs a player picked afterwards.
    c->current = activeSlot(p).keyMode;
    return 1;
}

// The squad list offers only the eleven whose role lets them lead.
void keyPickBegin(TeamPlan *p)
{
    SquadList *l = &p->list;
    tpListSetSelection(l, 0, TP_ELEVEN);
    // Role codes 1 to 7 make a row selectable; code 0 and codes from 8 up block it. The codes come
    // from the active slot, so the same player may be selectable in one slot and not in another.
    for (int32_t i = 0; i < TP_ELEVEN; i++) {
        uint8_t code = activeSlot(p).posCode[i];
        l->selectable[i] = uint8_t(code >= 1 && code <= ROLE_KEY_LAST ? 1 : 0);
    }
    l->decideMode = 1;
    // The cursor starts on the stored key player, or on row 0 when the stored number lies outside
    // the eleven.
    uint8_t key = activeSlot(p).keyPlayer;
    tpListSetCursor(l, key < TP_ELEVEN ? key : 0, 0, 1);
    tpListRedraw(l);
}

void keyPickEnd(TeamPlan *p)
{
    // Undoes what keyPickBegin set. The strategy buttons pick a player from the same list without
    // setting the selectable marks themselves, so marks left behind here would block rows there.
    std::memset(p->list.selectable, 1, sizeof p->list.selectable);
    p->list.decideMode = 0;
    tpListCursorHide(&p->list);
    tpListRedraw(&p->list);
}

// The squad list marks the key player in his role cell, so a new mode or
// player shows at once.
void keyStore(TeamPlan *p, int32_t mode, int32_t player)
{
    activeSlot(p).keyMode = uint8_t(mode);
    // Other modes leave the stored player alone, so a later pick starts on him again. The 0 the
    // handler passes as player with those modes is therefore never stored.
    if (mode == KEY_MODE_PLAYER)
        activeSlot(p).keyPlayer = uint8_t(player);
    tpPanelsReload(p);
}

// ---------------------------------------------------------------- 14 and 15

// Screens 14 and 15 share their steps once the panel is open: it glides in
// and is edited; decide stores it, back with changes asks before
// discarding them.
struct PanelEdit {
    // Points to the first of two rows, indexed by side & 1.
    const int16_t (*at)[2];   // its resting place by side
    int32_t (*input)(TeamPlan *);
    // Asked only when the player goes back; a nonzero result brings up the confirmation instead of
    // leaving.
    int32_t (*changed)(TeamPlan *);
    // Called while the panel still exists, since the edited values are read from it; destroy
    // follows in panelLeave.
    void (*store)(TeamPlan *);
    void (*destroy)(TeamPlan *);
};

// These thin wrappers give both panels the same signatures, so that panelEditStep can drive either
// one through a PanelEdit.
int32_t gradeInput(TeamPlan *p) { return tpGradePanelInput(&p->grades, p->port); }
int32_t gradeChanged(TeamPlan *p) { return tpGradePanelChanged(&p->grades, &p->work); }
void gradeStore(TeamPlan *p) { tpGradePanelStore(&p->grades, &p->work); }
void gradeDestroy(TeamPlan *p) { tpGradePanelDestroy(&p->grades); }
const PanelEdit kGradeEdit = {kGradeAt, gradeInput, gradeChanged, gradeStore, gradeDestroy};

int32_t strategyInput(TeamPlan *p) { return tpStratPanelInput(&p->strategy, p->port); }
int32_t strategyChanged(TeamPlan *p) { return tpStratPanelChanged(&p->strategy, &p->work); }
// The stored slot shows on the board and in the squad list, and the
// opponents' views follow.
void strategyStore(TeamPlan *p)
{
    // The record is written first, so that the reload and the opponents' views work from the new
    // values.
    tpStratPanelStore(&p->strategy, &p->work);
    tpPanelsReload(p);
    tpOpponentViewUpdate(p);
}
void strategyDestroy(TeamPlan *p) { tpStratPanelDestroy(&p->strategy); }
const PanelEdit kStrategyEdit = {kStrategyAt, strategyInput, strategyChanged, strategyStore, strategyDestroy};

// The common way out for a stored, an unchanged and a discarded edit. It shows the command menu
// again, which the open step had hidden, and so must run once for each opened panel.
void panelLeave(TeamPlan *p, const PanelEdit &e)
{
    e.destroy(p);
    tpMenuShow(&p->menu, 1);
    strategyMenuReturn(p);
}

void panelEditStep(TeamPlan *p, const PanelEdit &e)
{
    // While the dialog is open the panel gets no input, so its edits stay as they were until the
    // question is answered.
    if (p->step == STEP_CONFIRM) {
        int32_t r = tpConfirmInput(&p->dialog, p->port);
        if (r != TP_RES_DECIDE && r != TP_RES_BACK)
            return;
        // Only a decide on choice 0 discards. A decide on the other choice and a back both return
        // to the panel with the edits kept. The choice is read before the dialog is closed.
        bool discard = r == TP_RES_DECIDE && p->dialog.choice == 0;
        tpDialogClose(&p->dialog);
        if (discard)
            panelLeave(p, e);
        else
            p->step = STEP_EDIT;
        return;
    }
    int32_t r = e.input(p);
    // Decide stores without comparing or asking; only back with changes leads to the confirmation.
    if (r == TP_RES_DECIDE) {
        e.store(p);
        panelLeave(p, e);
    } else if (r == TP_RES_BACK && !e.changed(p)) {
        panelLeave(p, e);
    } else if (r == TP_RES_BACK) {
        discardAsk(p, e.at[p->side & 1]);
        p->step = STEP_CONFIRM;
    }
}

// ---------------------------------------------------------------- 16

void slotPreview(TeamPlan *p, int32_t item)
{
    // Items 2 and 3 preview slots 1 and 2, and the other items show slot 0. A slot that is not
    // defined yet is also shown as slot 0, which is what slotActivate would copy into it.
    int32_t slot = item == 2 ? 1 : item == 3 ? 2 : 0;
    if (slot && !p->work.match.body.slots[slot].defined)
        slot = 0;
    slotShow(p, slot);
}

// Slot 1 or 2 made active; one not defined yet starts as slot 0's copy.
void slotActivate(TeamPlan *p, int32_t slot)
{
    TeamPlanBody &b = p->work.match.body;
    // A defined slot keeps its own contents. For a new one the mark is set after the copy, because
    // the copy overwrites the whole slot including its mark.
    if (!b.slots[slot].defined) {
        b.slots[slot] = b.slots[0];
        b.slots[slot].defined = 1;
    }
    p->work.match.activeSlot = uint8_t(slot);
    tpPanelsReload(p);
}

// ---------------------------------------------------------------- 17

void keysPreview(TeamPlan *p)
{
    int32_t s = p->keys.cursor;
    // Strategy 11 gives 11 - 11 + 1 = slot 1 and strategy 12 gives slot 2; lower ones show slot 0.
    // An undefined slot falls back to slot 0 here as well.
    int32_t slot = s >= STRATEGY_SLOT1 ? s - STRATEGY_SLOT1 + 1 : 0;
    if (slot && !p->work.match.body.slots[slot].defined)
        slot = 0;
    slotShow(p, slot);
}

void keysStore(TeamPlan *p, int32_t strategy)
{
    StrategyKeyPanel *k = &p->keys;
    // picked is the button being assigned. A value of TP_STRAT_BUTTONS or more names no button,
    // and then nothing is stored.
    if (k->picked < TP_STRAT_BUTTONS)
        p->work.match.body.buttons[k->picked] = uint8_t(strategy);
    // The pick is dropped whether or not a button was stored, and the panel is loaded again so
    // that it shows what the record now holds.
    tpStratKeyPanelDrop(k);
    tpStratKeyPanelLoad(k, &p->work);
}

// Hiding keeps the panel and its picked button alive while a player is chosen from the squad list;
// keysStore still needs that button afterwards.
void keysShow(TeamPlan *p, int32_t shown) { uiWidgetSetVisible(p->keys.root, uint8_t(shown ? 1 : 0)); }

// ---------------------------------------------------------------- 30

TeamPlanWork s_preview[2];

int32_t templatesFill(TeamPlan *, TpChoice *c)
{
    c->title = tpMsgText(MSG_TEMPLATES);
    for (int32_t i = 0; i < 8; i++)
        tpChoiceAdd(c, tpMsgText(kTemplateItems[i]), i, 1);
    // No template is stored in the record to start from, and -1 matches none of the values 0 to 7.
    c->current = -1;
    return 1;
}

// The board and the squad list show the template on a copy of the work
// record; template 0 shows the record itself.
void templatePreview(TeamPlan *p, int32_t tmpl)
{
    TeamPlanWork &copy = s_preview[p->side & 1];
    // Each preview starts from a fresh copy, so templates passed over with the cursor do not add
    // up and the work record stays untouched.
    copy = p->work;
    // The remainder keeps the slot index within 0 to 2.
    if (tmpl)
        tpTemplateApply(&copy, copy.match.activeSlot % 3, tmpl);
    tpFieldLoadTeam(&p->board, &copy);
    tpListLoad(&p->list, &copy);
}

}  // namespace

// Like the other handlers here it does one step per call and returns 0. The opening call returns
// at once, so the popup first reads input on the next call.
int32_t tpScreenAttackSetting(TeamPlan *p)
{
    if (p->step == STEP_OPEN) {
        tpChoiceOpen(p, &p->menu.popup, attackFill, 0);
        p->step = STEP_EDIT;
        return 0;
    }
    int32_t r = tpPopupInput(&p->menu.popup, p->port);
    // The value is read from the popup and must be taken before the popup is closed. Back closes
    // it without storing.
    if (r == TP_RES_DECIDE)
        activeSlot(p).attack = uint8_t(tpChoiceValue(&p->menu.popup));
    if (r == TP_RES_DECIDE || r == TP_RES_BACK) {
        tpChoiceClose(&p->menu.popup);
        strategyMenuReturn(p);
    }
    return 0;
}

// Runs from the mode popup to the squad list when mode 1 is decided, and straight back to the menu
// for the other modes.
int32_t tpScreenKeyPlayer(TeamPlan *p)
{
    if (p->step == STEP_OPEN) {
        tpChoiceOpen(p, &p->menu.popup, keyFill, 0);
        p->step = STEP_EDIT;
        return 0;
    }
    if (p->step == STEP_PICK) {
        int32_t r = tpListInput(&p->list, p->port);
        if (r == TP_RES_DECIDE) {
            // Taken before keyPickEnd, which hides the list's cursor.
            int32_t chosen = p->list.cursor;
            keyPickEnd(p);
            keyStore(p, KEY_MODE_PLAYER, chosen);
            strategyMenuReturn(p);
        } else if (r == TP_RES_BACK) {
            keyPickEnd(p);
            // Going back from the list returns to the popup and not to the menu. Nothing has been
            // stored by then, so the popup opens on the old mode.
            tpChoiceOpen(p, &p->menu.popup, keyFill, 0);
            p->step = STEP_EDIT;
        }
        return 0;
    }
    int32_t r = tpPopupInput(&p->menu.popup, p->port);
    if (r == TP_RES_DECIDE) {
        int32_t mode = tpChoiceValue(&p->menu.popup);
        tpChoiceClose(&p->menu.popup);
        // Mode 1 is not stored yet: it goes into the record together with the player, so a
        // cancelled pick leaves both as they were.
        if (mode == KEY_MODE_PLAYER) {
            keyPickBegin(p);
            p->step = STEP_PICK;
            return 0;
        }
        keyStore(p, mode, 0);
        strategyMenuReturn(p);
    } else if (r == TP_RES_BACK) {
        tpChoiceClose(&p->menu.popup);
        strategyMenuReturn(p);
    }
    return 0;
}

int32_t tpScreenGrades(TeamPlan *p)
{
    GradePanel *g = &p->grades;
    if (p->step == STEP_OPEN) {
        // The panel is created at the sliding start, given its resting place as target and filled
        // from the record. The menu stays hidden until panelLeave shows it again.
        tpGradePanelCreate(g, kPanelFrom[p->side & 1], p->side, TP_DEPTH);
        tpGradePanelSetTarget(g, kGradeAt[p->side & 1]);
        tpGradePanelLoad(g, &p->work);
        tpMenuShow(&p->menu, 0);
        p->step = STEP_EDIT;
        return 0;
    }
    panelEditStep(p, kGradeEdit);
    return 0;
}

int32_t tpScreenStrategySettings(TeamPlan *p)
{
    StrategySettingsPanel *s = &p->strategy;
    if (p->step == STEP_OPEN) {
        tpStratPanelCreate(s, kPanelFrom[p->side & 1], p->side, TP_DEPTH);
        tpStratPanelSetTarget(s, kStrategyAt[p->side & 1]);
        // Both flags are 1 only for side 1 of a shared squad, and they are set before the values
        // are loaded and the cursor is placed.
        s->restricted = uint8_t(sharedSideOne(p) ? 1 : 0);
        s->keyBlocked = s->restricted;
        tpStratPanelLoad(s, &p->work);
        tpStratPanelSetCursor(s, 0);
        tpMenuShow(&p->menu, 0);
        p->step = STEP_EDIT;
        return 0;
    }
    panelEditStep(p, kStrategyEdit);
    return 0;
}

// Items 0 and 1 choose how slots are switched and lead on to the strategy buttons, items 2 and 3
// make slot 1 or 2 active for editing, and the later items copy slot 0 into another slot.
int32_t tpScreenSlotManage(TeamPlan *p)
{
    CommandMenu *m = &p->menu;
    if (p->step == STEP_OPEN) {
        tpMenuSetCommands(m, kSlotMenu, TP_MENU_ITEMS + 1);
        tpMenuSetCursor(m, p->menuCursor[p->menuLevel]);
        // Previewing at once makes the shown slot match the restored cursor before the first move.
        slotPreview(p, m->cursor);
        p->step = STEP_EDIT;
        return 0;
    }
    if (p->step == STEP_NOTICE) {
        if (tpNoticeTimedInput(&p->dialog, p->port) == TP_RES_DECIDE) {
            tpDialogClose(&p->dialog);
            p->step = STEP_EDIT;
        }
        return 0;
    }
    int32_t r = tpMenuInput(m, p->port);
    if (r == TP_RES_MOVED) {
        slotPreview(p, m->cursor);
        return 0;
    }
    if (r == TP_RES_BACK) {
        // A preview may have left slot 1 or 2 active; leaving by back makes slot 0 the active one
        // again.
        slotShow(p, 0);
        tpMenuLevelReturn(p, SCREEN_TOP, 1);
        return 0;
    }
    // A cursor at or past count stands on no command, so a decide there does nothing.
    if (r != TP_RES_DECIDE || m->cursor >= m->count)
        return 0;
    int32_t item = m->cursor;
    TeamPlanBody &b = p->work.match.body;
    if (item <= 1) {
        b.slotSwitchMode = uint8_t(item);
        slotShow(p, 0);
        tpMenuLevelEnter(p, item, SCREEN_KEYS);
    } else if (item <= 3) {
        slotActivate(p, item - 1);
        tpMenuLevelEnter(p, item, SCREEN_TOP);
    } else {
        // Item 4 copies to slot 1 and item 5 to slot 2, replacing what the slot held. No reload is
        // needed, because slotPreview already shows slot 0 for these items.
        int32_t slot = item - 3;
        b.slots[slot] = b.slots[0];
        b.slots[slot].defined = 1;
        const int16_t *at = kNoticeAt[p->side & 1];
        const float rect[4] = {float(at[0]), float(at[1]), 160, 32};
        tpNoticeOpenCentred(&p->dialog, rect, tpMsgText(MSG_COPIED), TP_DEPTH);
        p->dialog.countdown = NOTICE_FRAMES;
        p->step = STEP_NOTICE;
    }
    return 0;
}

int32_t tpScreenStrategyKeys(TeamPlan *p)
{
    StrategyKeyPanel *k = &p->keys;
    if (p->step == STEP_OPEN) {
        tpStratKeyPanelCreate(k, kPanelFrom[p->side & 1], p->side, TP_DEPTH);
        tpStratKeyPanelSetTarget(k, kGradeAt[p->side & 1]);
        tpStratKeyPanelLoad(k, &p->work);
        tpMenuShow(&p->menu, 0);
        p->step = STEP_EDIT;
        return 0;
    }
    if (p->step == STEP_PICK) {
        // The player of the strategy that needs one; a cancel leaves the
        // button as it was.
        int32_t r = tpListInput(&p->list, p->port);
        if (r == TP_RES_DECIDE) {
            // This player belongs to the whole body and not to one slot, so every button set to
            // strategy 7 shares him.
            p->work.match.body.strategy7Player = p->list.cursor;
            keysStore(p, STRATEGY_PLAYER);
        } else if (r == TP_RES_BACK) {
            tpStratKeyPanelDrop(k);
            // Loading from the record again drops the unfinished choice from the panel.
            tpStratKeyPanelLoad(k, &p->work);
        }
        if (r == TP_RES_DECIDE || r == TP_RES_BACK) {
            tpListCursorHide(&p->list);
            keysShow(p, 1);
            p->step = STEP_EDIT;
        }
        return 0;
    }
    int32_t r = tpStratKeyPanelInput(k, p->port);
    if (r == TP_RES_MOVED) {
        keysPreview(p);
    } else if (r == TP_RES_DECIDE) {
        // Strategy 7 is not put on the button yet. The panel is only hidden, and keysStore assigns
        // the button once a player has been decided.
        if (k->cursor == STRATEGY_PLAYER) {
            keysShow(p, 0);
            tpListSetSelection(&p->list, 0, TP_ELEVEN);
            p->list.decideMode = 0;
            uint8_t at = p->work.match.body.strategy7Player;
            tpListSetCursor(&p->list, at < TP_ELEVEN ? at : 0, 0, 1);
            p->step = STEP_PICK;
            return 0;
        }
        keysStore(p, k->cursor);
    } else if (r == TP_RES_BACK) {
        tpStratKeyPanelDestroy(k);
        // The cursor may have stood on strategy 11 or 12, whose preview makes slot 1 or 2 active,
        // so slot 0 is restored before returning.
        slotShow(p, 0);
        tpMenuShow(&p->menu, 1);
        tpMenuLevelReturn(p, SCREEN_SLOTS, 0);
    }
    return 0;
}

int32_t tpScreenTemplates(TeamPlan *p)
{
    PopupList *popup = &p->menu.popup;
    if (p->step == STEP_OPEN) {
        tpChoiceOpen(p, popup, templatesFill, 0);
        p->step = STEP_EDIT;
        return 0;
    }
    int32_t r = tpPopupInput(popup, p->port);
    if (r == TP_RES_MOVED) {
        templatePreview(p, tpChoiceValue(popup));
        return 0;
    }
    if (r != TP_RES_DECIDE && r != TP_RES_BACK)
        return 0;
    // Back counts as template 0, so both ways out share the lines below and the record is changed
    // only by a decided template other than 0.
    int32_t tmpl = r == TP_RES_DECIDE ? tpChoiceValue(popup) : 0;
    tpChoiceClose(popup);
    if (tmpl)
        tpTemplateApply(&p->work, p->work.match.activeSlot % 3, tmpl);
    // Needed after a cancel too: the previews loaded the board and the list from the copy, and
    // this puts the work record back on view.
    tpPanelsReload(p);
    tpOpponentViewUpdate(p);
    tpMenuLevelReturn(p, SCREEN_TOP, 0);
    return 0;
}
