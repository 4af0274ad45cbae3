// The stored-plan screen: the plan-source panel over the ten stored plans,
// the work record and the team's own plan.  A marked item decided onto a
// second is copied; the actions save or load the side's plans in the save
// folder, take over the other side's plans, swap them with the other side
// (asking it first when it has a user) and clear them all.
#include "prg/data/save_ctrl.h"
#include "prg/teamplan/screen/tps_local.h"

namespace {

enum : int32_t {
    SCREEN_TOP = 1,
    SCREEN_STORED = 31,
    STEP_OPEN = 0,
    STEP_BROWSE = 1,
    STEP_COPIED = 2,
    STEP_CLEAR_ONE = 3,
    STEP_SAVE_REQUEST = 4,
    STEP_SAVE_RUN = 5,
    STEP_TAKE_OTHER = 6,
    STEP_ASKED_OTHER = 7,      // waiting for a side on another screen
    STEP_ASKED_BOTH = 8,       // waiting for a side on this screen too
    STEP_REFUSED = 9,
    STEP_ASKED = 10,           // this side answers the other's question
    STEP_CLEAR_ALL = 11,
    ITEM_SAVE = 12,
    ITEM_LOAD = 13,
    ITEM_TAKE_OTHER = 14,
    ITEM_SWAP = 15,
    ITEM_CLEAR_ALL = 16,
    OP_SAVE_PLANS = 28,
    OP_LOAD_PLANS = 13,
    // The exchange question, as the asked side's planCopyStep.
    ASK_NONE = 0,
    ASK_POSED = 1,
    ASK_SHOWN = 2,
    ASK_ACCEPTED = 3,
    ASK_REFUSED = 4,
};
// The save-data operation each side asked for.
int32_t s_saveOp[2];

constexpr uint32_t MSG_CLEAR_ALL = 0x10C0009, MSG_TAKE_OTHER = 0x10C000A, MSG_WAIT_OTHER = 0x10C000B,
                   MSG_WAIT_ANSWER = 0x10C000C, MSG_ASKED = 0x10C000D, MSG_REFUSED = 0x10C000E, MSG_CLEAR_ONE = 0x10C0010;

// The dialogs stand over the panel's resting place.
void dialogPlace(const TeamPlan *p, float out[2])
{
    // With the panel at rest, side 0 gets its dialogs at (-244, 20) from a resting place of (-246,
    // -40), and side 1 at (95, 20) from (93, -40).
    int16_t at[2];
    tpPlanSourceRestPlace(p, at);
    out[0] = float(at[0] + 2);
    out[1] = float(at[1] + 60);
}

// Opening the dialog also sets the step that will read the answer, so the action runs on a later
// frame. The panel is dimmed until dialogEnd lights it again.
void confirm(TeamPlan *p, uint32_t message, int32_t step)
{
    float at[2];
    dialogPlace(p, at);
    const float rect[4] = {at[0], at[1], 148, 90};
    tpConfirmOpen(&p->dialog, rect, TP_DEPTH, tpMsgText(message), TP_FONT_SMALL);
    tpPlanSelectSetDimmed(&p->planSource, 1);
    p->step = uint8_t(step);
}

// Unlike confirm, this leaves p->step alone. The caller must set the step that reads or closes the
// notice.
void notice(TeamPlan *p, uint32_t message)
{
    float at[2];
    dialogPlace(p, at);
    const float rect[4] = {at[0], at[1], 148, 60};
    tpNoticeOpenCentred(&p->dialog, rect, tpMsgText(message), TP_DEPTH);
    tpPlanSelectSetDimmed(&p->planSource, 1);
}

// The step goes back to browsing whatever the dialog was for, so a caller that still needs to know
// which question was open must copy p->step first.
void dialogEnd(TeamPlan *p)
{
    tpDialogClose(&p->dialog);
    tpPlanSelectSetDimmed(&p->planSource, 0);
    p->step = STEP_BROWSE;
}

// Browsing may have left another plan's preview on the board, so board and list are reloaded from
// the work record before they are shown. Clearing the other side's showPlanSource makes
// tpPlanSourceShowFrame take down its read-only panel.
void leave(TeamPlan *p)
{
    if (p->other)
        p->other->showPlanSource = 0;
    tpFieldLoadTeam(&p->board, &p->work);
    tpListLoad(&p->list, &p->work);
    tpFieldShow(&p->board, 1);
    tpListShow(&p->list, 1);
    tpPlanSelectDestroy(&p->planSource);
    tpMenuShow(&p->menu, 1);
    tpMenuLevelReturn(p, SCREEN_TOP, 1);
}

void copied(TeamPlan *p, int32_t item)
{
    // Only a slot has a row whose team name can change. A copy into the work record needs just the
    // preview.
    if (item < TP_PLAN_SLOTS)
        tpPlanSourceRelist(p);
    tpPlanSourcePreview(p, item);
    float at[2];
    dialogPlace(p, at);
    tpNoticeOpenCopied(&p->dialog, at, TP_DEPTH);
    tpPlanSelectSetDimmed(&p->planSource, 1);
    p->step = STEP_COPIED;
}

bool bothHere(const TeamPlan *p) { return p->other && p->other->active && p->other->screen == SCREEN_STORED; }

void actionDecide(TeamPlan *p, int32_t item)
{
    TeamPlan *o = p->other;
    switch (item) {
    case ITEM_SAVE:
    case ITEM_LOAD:
        // One side at a time may use the save folder. browsingPlans holds the claim until saveStep
        // releases it, and meanwhile greys the other side's panel sections.
        if (!o || o->browsingPlans)
            return;
        p->browsingPlans = 1;
        tpFieldShow(&p->board, 0);
        s_saveOp[p->side & 1] = item == ITEM_SAVE ? OP_SAVE_PLANS : OP_LOAD_PLANS;
        p->step = STEP_SAVE_REQUEST;
        return;
    case ITEM_TAKE_OTHER: confirm(p, MSG_TAKE_OTHER, STEP_TAKE_OTHER); return;
    case ITEM_SWAP:
        if (!o)
            return;
        // A side without a user has nobody to ask, so the swap happens at once. The refresh flag
        // has its read-only panel list the new plans again.
        if (!o->active) {
            o->planSourceRefresh = 1;
            tpStoredPlansSwap(p);
            return;
        }
        // The question travels through the asked side's planCopyStep: posed here, shown and
        // answered by that side, then read back in waitAnswer on this side.
        o->planCopyStep = ASK_POSED;
        notice(p, bothHere(p) ? MSG_WAIT_ANSWER : MSG_WAIT_OTHER);
        p->step = uint8_t(bothHere(p) ? STEP_ASKED_BOTH : STEP_ASKED_OTHER);
        return;
    case ITEM_CLEAR_ALL: confirm(p, MSG_CLEAR_ALL, STEP_CLEAR_ALL); return;
    default: return;
    }
}

void browse(TeamPlan *p)
{
    PlanSourcePanel *panel = &p->planSource;
    tpPlanSourceHeaders(p);
    int32_t r = tpPlanSelectInput(panel, p->port);
    // Read after the input call, so a move previews the item the cursor has just reached.
    int32_t item = tpPlanSelectCurrentItem(panel);
    if (r == TP_RES_BACK) {
        leave(p);
    } else if (r == TP_RES_MOVED) {
        tpPlanSourcePreview(p, item);
        // While the cursor stands on an action that involves the other side's plans, that side's
        // panel is shown too, and it is hidden again on the next move elsewhere.
        if (p->other)
            p->other->showPlanSource = uint8_t(item == ITEM_TAKE_OTHER || item == ITEM_SWAP ? 1 : 0);
    } else if (r == TP_RES_DECIDE && item <= TP_PLAN_ITEM_OWN) {
        // The marked item is the source and the decided one the destination. A refused copy, such
        // as one onto the team's own plan, leaves the screen browsing without a notice.
        if (tpPlanCopyRecord(panel->marked, p, item))
            copied(p, item);
    } else if (r == TP_RES_DECIDE) {
        actionDecide(p, item);
    } else if (r == TP_RES_THIRD) {
        confirm(p, MSG_CLEAR_ONE, STEP_CLEAR_ONE);
    }
}

// A confirmation's answer: 1 yes (the upper choice), 0 no, -1 still open.
int32_t answer(TeamPlan *p)
{
    // The panel only slides here and takes no input, so its current item is still the one the
    // question was asked about when the answer comes.
    tpPlanSelectSlide(&p->planSource);
    int32_t r = tpConfirmInput(&p->dialog, p->port);
    if (r == TP_RES_BACK)
        return 0;
    if (r != TP_RES_DECIDE)
        return -1;
    return p->dialog.choice == 0 ? 1 : 0;
}

void asked(TeamPlan *p)
{
    // The asking side withdrew its question with the back button, so the dialog closes without an
    // answer.
    if (p->planCopyStep == ASK_NONE) {
        dialogEnd(p);
        return;
    }
    int32_t yes = answer(p);
    if (yes < 0)
        return;
    // The swap that follows replaces the slots, and a kept mark would then stand for a different
    // plan.
    if (yes)
        tpPlanSelectClearMark(&p->planSource);
    // This side only records its answer. The waiting side does the swap, so it happens once.
    p->planCopyStep = uint8_t(yes ? ASK_ACCEPTED : ASK_REFUSED);
    dialogEnd(p);
}

void waitAnswer(TeamPlan *p)
{
    TeamPlan *o = p->other;
    tpPlanSelectSlide(&p->planSource);
    if (!o) {
        dialogEnd(p);
        return;
    }
    // The wait message changes once, when the other side has reached this screen and sees the
    // question. The step change keeps the notice from being reopened every frame.
    if (o->planCopyStep == ASK_SHOWN && p->step == STEP_ASKED_OTHER) {
        notice(p, MSG_WAIT_ANSWER);
        p->step = STEP_ASKED_BOTH;
    } else if (o->planCopyStep == ASK_ACCEPTED) {
        o->planSourceRefresh = 1;
        tpStoredPlansSwap(p);
        // Reset after the swap, so the same acceptance cannot trigger another one.
        o->planCopyStep = ASK_NONE;
        dialogEnd(p);
        return;
    } else if (o->planCopyStep == ASK_REFUSED) {
        notice(p, MSG_REFUSED);
        p->step = STEP_REFUSED;
        return;
    }
    if (tpInputPressed(p->port) & TP_BTN_BACK) {
        // Withdraws the question: asked closes its dialog on seeing this, and a question not yet
        // shown never appears.
        o->planCopyStep = ASK_NONE;
        dialogEnd(p);
    }
}

void saveStep(TeamPlan *p)
{
    if (p->step == STEP_SAVE_REQUEST) {
        tpStoredPlansKindRegister();
        savSetSide(p->side);
        // If the operation does not start, the step stays as it is and the request is repeated
        // next frame.
        if (savOpStart(s_saveOp[p->side & 1], p->port))
            p->step = STEP_SAVE_RUN;
        return;
    }
    // A damaged or foreign file leaves the plans in memory as they were.
    if (!savOpRun())
        return;
    // Runs after a save as well as a load. The relist shows whatever the slots now hold, and
    // clearing browsingPlans gives the other side its sections back.
    tpPlanSourceRelist(p);
    p->browsingPlans = 0;
    tpFieldShow(&p->board, 1);
    p->step = STEP_BROWSE;
}

}  // namespace

int32_t tpScreenStoredPlans(TeamPlan *p)
{
    switch (p->step) {
    case STEP_OPEN:
        // The panel must exist before its headers are set, because tpPlanSourceHeaders does
        // nothing without a root.
        tpPlanSourceOpen(p);
        tpListRightColumnClose(&p->list);
        tpPlanSourceHeaders(p);
        tpMenuShow(&p->menu, 0);
        p->step = STEP_BROWSE;
        return 0;
    case STEP_BROWSE:
        // During the guide the question stays posed and is put to the user once the guide is over.
        // An accepted or refused state does not open it again.
        if (p->planCopyStep == ASK_POSED && !p->guideActive) {
            p->planCopyStep = ASK_SHOWN;
            confirm(p, MSG_ASKED, STEP_ASKED);
            return 0;
        }
        browse(p);
        return 0;
    case STEP_COPIED:
        tpPlanSelectSlide(&p->planSource);
        if (tpNoticeTimedInput(&p->dialog, p->port) == TP_RES_DECIDE)
            dialogEnd(p);
        return 0;
    case STEP_SAVE_REQUEST:
    case STEP_SAVE_RUN: saveStep(p); return 0;
    case STEP_ASKED_OTHER:
    case STEP_ASKED_BOTH: waitAnswer(p); return 0;
    case STEP_REFUSED:
        tpPlanSelectSlide(&p->planSource);
        if (tpNoticeWaitInput(&p->dialog, p->port) == TP_RES_DECIDE)
            dialogEnd(p);
        return 0;
    case STEP_ASKED: asked(p); return 0;
    default: break;
    }
    // Steps 3, 6 and 11: a confirmation, yes acts.
    int32_t yes = answer(p);
    if (yes < 0)
        return 0;
    // Copied first, since dialogEnd overwrites the step with STEP_BROWSE.
    int32_t step = p->step;
    dialogEnd(p);
    if (!yes)
        return 0;
    if (step == STEP_CLEAR_ONE) {
        // An item outside the ten slots is ignored by tpStoredPlanClear.
        tpStoredPlanClear(p, tpPlanSelectCurrentItem(&p->planSource));
    } else if (step == STEP_TAKE_OTHER) {
        tpStoredPlansCopyFromOther(p);
    } else {
        for (int32_t i = 0; i < TP_PLAN_SLOTS; i++)
            tpStoredPlanClear(p, i);
        // Each clear previews the slot it emptied, which would leave the last slot on the board,
        // so the current item's preview is put back.
        tpPlanSourcePreview(p, tpPlanSelectCurrentItem(&p->planSource));
    }
    return 0;
}
