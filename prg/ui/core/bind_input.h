// Input bindings: screens bind handlers to (controller, button, mode)
// triples instead of polling the pads.  One UI task reads the eight pad
// ports once per frame, maps each port's words to the 20 binding buttons
// and runs the handlers of every triple that fired, newest first.
//
// Screens stack: a screen suspends everything bound before it, binds its
// own buttons, and on leaving unbinds its own (uiUnbindActive) and then
// resumes the older ones (uiBindingsResume), so the screen below comes back
// without rebinding.  Main thread only.
#pragma once

#include <cstdint>

#include "prg/ui/core/list_pool.h"

enum : int32_t {
    UI_BIND_CONTROLLERS = 8,
    UI_BIND_MODES = 4,           // 0 newly pressed, 1 auto-repeat, 2 held, 3 released
    UI_BIND_BUTTONS = 20,
    UI_BIND_SLOTS = 640,         // controller x 80 + mode x 20 + button
    UI_BIND_RECORDS = 640,

    // Handler results.
    UI_BIND_PASS = 0,            // the next handler of the slot runs
    UI_BIND_CONSUME = 1,         // stop (any other value does too)
    UI_BIND_UNBIND_PASS = 2,     // unbind this handler, the next one runs
    UI_BIND_UNBIND_STOP = 3,     // unbind this handler and stop
};

typedef int32_t (*UiBindHandler)(int32_t controller, int32_t button, int32_t mode, int32_t id);
typedef int32_t (*UiBindCallback)(int32_t slot, uintptr_t user, int32_t id);

struct UiBinding {
    int16_t id;                  // 1-640: record index + 1
    uint8_t suspend;             // suspension level
    uint8_t resume;              // resumes not yet applied
    int32_t slot;
    uintptr_t user;
    UiBindCallback callback;
    UiListNode node;             // on a slot's list or on the free list
    uint32_t serial;             // raised at each binding: a reused record is told apart
};

struct UiBindingSet {
    int32_t count;               // 640
    UiList *lists[UI_BIND_SLOTS];
    uint8_t fired[UI_BIND_SLOTS];
};

// Work of the binding task.
struct UiBindTaskWork {
    int32_t firstDirs;           // stick bytes 10, 9, 11, 8 act as directions (on at start)
    int32_t singleFilter;        // one direction and one button per port and mode (on)
    int32_t secondDirs;          // stick bytes 14, 13, 15, 12 act as directions (off)
};

// -1 for a null handler, a controller, button or mode out of range, or
// all 640 records in use; else the id 1-640.
int32_t uiBindButton(int32_t controller, int32_t button, int32_t mode, UiBindHandler handler);
int32_t uiBindButtonRaw(int32_t controller, int32_t button, int32_t mode, UiBindCallback callback, uintptr_t user);
void uiUnbind(int32_t id);
void uiBindingRemove(int32_t id);
void uiUnbindActive();
void uiBindingsSuspend();
void uiBindingsResume();
void uiBindingDispatch(int32_t controller, int32_t button, int32_t mode);
void uiBindingDispatchFresh(int32_t controller, int32_t button, int32_t mode);
void uiBindingsSecondDirsOn();
void uiBindingsSecondDirsOff();
// 1 while the second direction bytes act as directions.
int32_t uiBindingsSecondDirsGet();
UiBindingSet *uiBindingsGetSet();
// Creates the set and the binding task (once).
void uiBindingsInit();
// Every record zero-filled, given its id and put on the free list in id
// order; the slot lists are emptied.
void uiBindingRecordsReset();
// Forgets the set and the task without freeing them (tests).
void uiBindingsForget();

// Steps of the frame's dispatch (open for tests).
int32_t uiBindingTaskRun(void *work);
// Pad word of a port in one edge (with the direction bytes when asked),
// mapped to the binding word.
uint32_t uiBindingMapWord(uint32_t w);
uint32_t uiBindingSingleFilter(uint32_t mapped);
const UiBinding *uiBindingRecord(int32_t id);   // null for ids outside 1-640
