// The in-match menu kit's buttons, step tasks, controller side, badges and
// player icons (see mf_menu_kit.h).
#include "prg/matchflow/mf_menu_kit.h"

#include "prg/hud/hud_flow.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/match/services/svc_net.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/scr_util.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/uitex.h"

// Indexed by the MFL_BTN_ positions, so the order of the rows must follow that enum. Each row
// holds the button and the mode passed to uiBindButton: position 2 (up) binds button 0 in mode 1.
// Left is button 3 and right is button 2, so the numbers do not run with the positions.
const MenuButtonMapEntry kMenuButtonMap[MFL_BUTTON_MAP] = {
    {5, 0}, {6, 0}, {0, 1}, {1, 1}, {3, 1}, {2, 1}, {7, 1}, {8, 1}, {11, 0},
};

void mflMenuBindTable(int32_t controller, int32_t *handles, const MflMenuHandler *handlers, int32_t count)
{
    if (!handles || !handlers)
        return;
    // A count above 9 stops at the end of the map, and the handles past it are not written.
    for (int32_t i = 0; i < count && i < MFL_BUTTON_MAP; i++) {
        bool ok = handlers[i] && controller >= 0 && controller < UI_BIND_CONTROLLERS;
        handles[i] = ok ? uiBindButton(controller, kMenuButtonMap[i].button, kMenuButtonMap[i].mode, handlers[i]) : -1;
    }
}

void mflMenuUnbindTable(int32_t *handles, int32_t count, int32_t keep)
{
    if (!handles)
        return;
    for (int32_t i = 0; i < count; i++) {
        if (handles[i] != -1 && handles[i] != keep)
            uiUnbind(handles[i]);
        // The kept handle is cleared from the table too although it stays bound, so the caller
        // must hold its own copy to unbind it later.
        handles[i] = -1;
    }
}

// ------------------------------------------------------------ step tasks

namespace {

// Lives in the task's work memory. The user pointer is only borrowed and must stay valid until the
// task has ended or been cancelled.
struct StepWork {
    MflStepFn step;
    MflFinishFn finish;
    void *user;
    uint8_t cancelled;
};

int32_t stepRun(void *work)
{
    StepWork *w = static_cast<StepWork *>(work);
    // Tested before the step, so a cancelled task runs neither its step nor its finish function
    // again.
    if (w->cancelled)
        return 1;
    if (!w->step(w->user))
        return 0;
    if (w->finish)
        w->finish(w->user);
    return 1;
}

}  // namespace

UiTask *mflMenuStepTaskCreate(MflStepFn step, MflFinishFn finish, void *user)
{
    if (!step)
        return nullptr;
    UiTask *t = uiTaskCreate(nullptr, stepRun, nullptr, sizeof(StepWork), nullptr);
    if (!t)
        return nullptr;
    StepWork *w = static_cast<StepWork *>(uiTaskGetWork(t));
    w->step = step;
    w->finish = finish;
    w->user = user;
    // Added only after the work is filled in, because stepRun calls the step without a null test.
    uiTaskAdd(t);
    return t;
}

void mflMenuStepTaskCancel(UiTask *task)
{
    // Cancelling only sets the mark, and the task ends itself on its next run. The task must still
    // exist, since its work is written here.
    if (StepWork *w = task ? static_cast<StepWork *>(uiTaskGetWork(task)) : nullptr)
        w->cancelled = 1;
}

// ------------------------------------------------------------ controllers

int32_t mflControllerSide(int32_t controller)
{
    if (mtNet.isActive())
        return mtNet.isHost() ? 0 : 1;
    // The first matching human slot wins. Slots with a CPU port or a team above 1 are passed over,
    // and the side controller settings below decide only when no slot matches.
    for (const PadSlot &slot : mtPadSlots)
        if (slot.port < MT_PAD_CPU_PORT && slot.port == controller && slot.team <= 1)
            return slot.team;
    if (controller == gameSettings.sideController[0])
        return 0;
    if (controller == gameSettings.sideController[1])
        return 1;
    return -1;
}

// ------------------------------------------------------------ badges and icons



void mflMenuBadgeQuadAt(UiQuad *quad, float x, float y, int32_t badge)
{
    if (!quad)
        return;
    uiPositionBadgeQuad(quad, badge);
    mflMenuQuadMoveTo(quad, x, y);
}

// The record's out-of-action byte is its unavailable mark.
int32_t mflPlayerStatusIcon(int32_t team, int32_t squadSlot)
{
    if (team < 0 || team > 1 || squadSlot < 0 || squadSlot >= MT_SQUAD_SLOTS)
        return 0;
    const MatchPlayerRecord &r = mtPlayerRecords[team][squadSlot];
    // The marks are tried by rank: unavailable hides an injury, and an injury of class 1 or 2
    // (icons 11 and 12) hides the condition.
    if (r.outOfAction)
        return MFL_ICON_UNAVAILABLE;
    int32_t cls = mtInjuryClass(&r);
    if (cls == 1 || cls == 2)
        return 10 + cls;
    // A condition above 4 counts as 2. Kind 2 moves the result up to icons 5-9, so condition 7
    // with that kind gives 2 + 5 = 7.
    int32_t condition = r.condition <= 4 ? r.condition : 2;
    return mtInjuryKindIs2(&r) ? condition + 5 : condition;
}

void mflMenuStatusIconQuad(UiQuad *quad, int32_t icon)
{
    int16_t cell[4];
    // An icon without a cell leaves the quad with the image it had.
    if (quad && mflStatusIconCell(icon, cell))
        mflMenuQuadSetImage(quad, cell, MFL_STATUS_IMAGE);
}

void mflMenuNameQuad(UiQuad *quad, int32_t team, int32_t squadSlot) { mflNameLabelFit(quad, team, squadSlot); }

void mflMenuNameQuadDark(UiQuad *quad, int32_t team, int32_t squadSlot)
{
    mflMenuNameQuad(quad, team, squadSlot);
    if (quad)
        uiQuadSetColor(quad, mflMenuPalette[MFL_PAL_DARK]);
}
