// UI tasks and the screen kit's first start-up.
#include "prg/ui/core/task_task.h"

#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/core/bind_input.h"
#include "prg/ui/core/col_colour.h"
#include "core/heap.h"

// Runs small staged tasks from one main list, stepping each in list order once per uiTaskRunFrame.
// uiTaskCreate returns an unlisted task, uiTaskAdd appends it, and uiTaskStep moves it through its
// stages and frees it after the last. uiScreensInit must have made the main list first, since
// adding to a null list does nothing.
static UiTaskList *s_mainTaskList;
static int32_t s_frameCount;

UiTask *uiTaskCreate(UiTaskStartFn start, UiTaskFn run, UiTaskFn finish, uint32_t workSize, void *owner)
{
    // This memory is not zero-filled, so each field is set below.
    UiTask *t = static_cast<UiTask *>(memAlloc(sizeof(UiTask)));
    void *work = workSize ? memCalloc(1, workSize) : nullptr;
    if (!t || (workSize && !work)) {
        memFree(work);
        memFree(t);
        return nullptr;
    }
    t->step = UI_TASK_START;
    t->reserved = 0;
    t->start = start;
    t->run = run;
    t->finish = finish;
    t->work = work;
    t->owner = owner;
    // The node's owner is how uiTaskStep and uiTaskListFirst get back from a link to its task.
    uiListNodeInit(&t->node, t);
    return t;
}

void uiTaskListAppend(UiTaskList *list, UiTask *task)
{
    // Goes to the tail, so a task added by a callback during a walk of this list is still stepped
    // in that walk.
    if (list && task)
        uiListPushBack(list->list, &task->node);
}

void uiTaskAdd(UiTask *task) { uiTaskListAppend(s_mainTaskList, task); }
void *uiTaskGetWork(const UiTask *task) { return task ? task->work : nullptr; }

void uiTaskUnlink(UiTask *task)
{
    if (task)
        uiListRemove(&task->node);
}

int32_t uiTaskFree(UiTask *task)
{
    if (!task)
        return 0;
    // Freeing a listed task would leave its list pointing at freed memory:
    // refused (the debug message of this case prints nothing in the game).
    if (task->node.list)
        return 0;
    memFree(task->work);
    memFree(task);
    return 1;
}

void uiTaskDestroy(UiTask *task)
{
    // Unlinking comes first because uiTaskFree refuses a listed task. The finish callback is not
    // run.
    uiTaskUnlink(task);
    uiTaskFree(task);
}

static bool uiTaskStageDone(UiTask *t)
{
    // Only 1 completes a stage; 0 or any other value repeats the callback on the next step.
    switch (t->step) {
    case UI_TASK_START: return !t->start || t->start(t->work, t->owner, t) == 1;
    case UI_TASK_RUN: return !t->run || t->run(t->work) == 1;
    case UI_TASK_FINISH: return !t->finish || t->finish(t->work) == 1;
    default: return true;
    }
}

UiTask *uiTaskStep(UiTask *task)
{
    if (!task)
        return nullptr;
    // At most one stage completes per call, so a task with three null callbacks is freed in its
    // third step. A callback must not free its own task, because step and node are used after it
    // returns.
    if (uiTaskStageDone(task))
        task->step++;
    // Read after the callback: it may have added or removed other tasks.
    UiListNode *next = uiListNext(&task->node);
    if (task->step >= UI_TASK_DONE) {
        uiTaskUnlink(task);
        uiTaskFree(task);
    }
    return next ? static_cast<UiTask *>(uiListNodeOwner(next)) : nullptr;
}

void uiTaskListStep(UiTaskList *list)
{
    UiTask *t = uiTaskListFirst(list);
    while (t)
        t = uiTaskStep(t);
}

void uiFrameCountInc() { s_frameCount++; }
int32_t uiGetFrameCount() { return s_frameCount; }

void uiTaskRunFrame()
{
    // Counted before the tasks run, so callbacks already see the new frame number.
    uiFrameCountInc();
    uiTaskListStep(s_mainTaskList);
}

UiTaskList *uiTaskListCreate()
{
    UiTaskList *l = static_cast<UiTaskList *>(memAlloc(sizeof(UiTaskList)));
    if (!l)
        return nullptr;
    l->list = uiListCreate();
    if (!l->list) {
        memFree(l);
        return nullptr;
    }
    return l;
}

UiTask *uiTaskListFirst(const UiTaskList *list)
{
    if (!list || !list->list || !list->list->first)
        return nullptr;
    return static_cast<UiTask *>(list->list->first->owner);
}

UiTaskList *uiMainTaskList() { return s_mainTaskList; }

void uiScreensInit()
{
    // Must precede the binding start-up, whose task needs a list to join. A repeated call keeps
    // the existing list and its tasks.
    if (!s_mainTaskList)
        s_mainTaskList = uiTaskListCreate();
    uiBindingRecordsReset();
    uiBindingsInit();
    uiTextSetSlotColors(UI_COLOUR_COUNT, uiGetColorTable());
}

void uiScreensForget()
{
    s_mainTaskList = nullptr;
    s_frameCount = 0;
    uiBindingsForget();
    // Needed because a leftover task handle would make the next uiHueCycleStart return without
    // creating a task.
    uiHueCycleForget();
}
