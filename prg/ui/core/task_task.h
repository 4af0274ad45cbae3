// UI tasks: small objects with a start, a run and a finish stage that the
// kit steps once per frame, before the mode dispatcher, so every task sees
// the pad input of the current frame first.  A stage completes when its
// callback returns exactly 1 (a null callback completes at once); a task
// frees itself in the step that completes its finish stage.  Screens, menus,
// the input-binding dispatcher and the colour cycle all run as tasks.
// Main thread only.
#pragma once

#include <cstdint>

#include "prg/ui/core/list_pool.h"

struct UiTask;
typedef int32_t (*UiTaskStartFn)(void *work, void *owner, UiTask *task);
typedef int32_t (*UiTaskFn)(void *work);

enum : int16_t {
    UI_TASK_START = 0,
    UI_TASK_RUN = 1,
    UI_TASK_FINISH = 2,
    UI_TASK_DONE = 3,
};

struct UiTask {
    int16_t step;
    int16_t reserved;
    UiTaskStartFn start;
    UiTaskFn run;
    UiTaskFn finish;
    void *work;                  // zero-filled, null when no size was asked
    void *owner;                 // passed to start only
    UiListNode node;
};

struct UiTaskList {
    UiList *list;
};

UiTask *uiTaskCreate(UiTaskStartFn start, UiTaskFn run, UiTaskFn finish, uint32_t workSize, void *owner);
void uiTaskAdd(UiTask *task);
void *uiTaskGetWork(const UiTask *task);
void uiTaskUnlink(UiTask *task);
// 0 (nothing freed) while the task is listed, else 1.
int32_t uiTaskFree(UiTask *task);
void uiTaskDestroy(UiTask *task);
UiTask *uiTaskStep(UiTask *task);
void uiTaskListStep(UiTaskList *list);
void uiTaskRunFrame();
UiTaskList *uiTaskListCreate();
UiTask *uiTaskListFirst(const UiTaskList *list);
void uiTaskListAppend(UiTaskList *list, UiTask *task);
void uiFrameCountInc();
int32_t uiGetFrameCount();
UiTaskList *uiMainTaskList();

// The screen kit's first start-up: the main task list (when it does not
// exist yet), the 640 input-handler records, the binding set and its task,
// and the 11 UI colours for the text slots.
void uiScreensInit();
// Forgets the main task list without freeing it (tests: the heap area it
// lived in was emptied as a whole).
void uiScreensForget();
