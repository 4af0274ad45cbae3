// The screen-cover task (see scr_cover.h).
#include "prg/ui/screen/scr_cover.h"

#include "prg/ui/core/task_task.h"

namespace {

// Keeps at most one cover task and passes requests to it as bits in its work record, which the
// task's run function polls for the close bit.
UiTask *s_task;

UiCoverWork *work() { return s_task ? static_cast<UiCoverWork *>(uiTaskGetWork(s_task)) : nullptr; }

// The task runs until a close request; its finish forgets it.
int32_t coverRun(void *p) { return (static_cast<UiCoverWork *>(p)->requests & UI_COVER_CLOSE) ? 1 : 0; }

// Clearing the pointer makes work() return null, so later requests do nothing and uiCoverOpen can
// create a new task.
int32_t coverFinish(void *)
{
    s_task = nullptr;
    return 1;
}

}  // namespace

void uiCoverOpen()
{
    if (s_task)
        return;
    s_task = uiTaskCreate(nullptr, coverRun, coverFinish, sizeof(UiCoverWork), nullptr);
    if (s_task)
        uiTaskAdd(s_task);
}

void uiCoverSetMode(int32_t mode)
{
    if (UiCoverWork *w = work()) {
        w->mode = mode;
        w->requests |= UI_COVER_MODE_REQUEST;
    }
}

void uiCoverSetBusy()
{
    if (UiCoverWork *w = work())
        w->requests |= UI_COVER_BUSY;
}

void uiCoverClose()
{
    if (UiCoverWork *w = work())
        w->requests |= UI_COVER_CLOSE;
}

const UiCoverWork *uiCoverWork() { return work(); }
