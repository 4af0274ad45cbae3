// The screen-cover task: one UI task at most, opened while the match asks
// for the screen cover and closed when it no longer does.  Its work record
// carries the requested mode and the request bits; a close request ends the
// task in its next step.  Main thread only.
#pragma once

#include <cstdint>

enum : uint32_t {
    UI_COVER_MODE_REQUEST = 1u << 0,
    UI_COVER_BUSY = 1u << 1,
    UI_COVER_CLOSE = 1u << 2,
    UI_COVER_WORK_BYTES = 60,
};

struct UiCoverWork {
    int32_t mode;
    uint32_t requests;
    uint8_t unused[UI_COVER_WORK_BYTES - 8];
};
static_assert(sizeof(UiCoverWork) == UI_COVER_WORK_BYTES);

// Creates the task once (nothing while it runs).
void uiCoverOpen();
// Stores the mode and sets the mode request bit.
void uiCoverSetMode(int32_t mode);
void uiCoverSetBusy();
// Sets the close request bit (nothing without a task).
void uiCoverClose();
// The running task's work record, or null.
const UiCoverWork *uiCoverWork();
