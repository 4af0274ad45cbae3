// The save screens: what the save controller shows while it runs an
// operation.  A framed list of the slot folders 1-8, each marked empty or
// holding a save of the operation's file, starts on the selected folder;
// the player moves with up and down, decides, or backs out.  A save over
// an existing file asks first (the cursor starts on "no"); "no" goes back
// to the list and writes nothing.  After the operation one window shows
// the result line (for a failed save, a damaged file or another version
// also the file layer's reason) until the player dismisses it.
//
// The program registers the table once: savScreenOpsSet(savScreensOps()).
// Input comes through the screen kit's bindings (buttons 0/1 up and down,
// 5 decide, 6 back, on every controller); the bindings in force before are
// suspended while the screens run and resumed on exit.
//
// On exit the screens free their windows and unbind.  Their release step
// also removes the help bar; when the caller asked to keep its resources
// (savScreenKeepResources) the help bar stays with the caller's items as
// they were before the screens opened.  Main thread only.
#pragma once

#include <cstdint>

struct SavScreenOps;
struct UiWidget;

// Texts of the screens: group 0x0068 of message file 1, the screen kit's
// first resource, which stays loaded in every mode after the boot.
enum : uint16_t {
    SAV_MSG_GROUP = 0x0068,
    SAV_MSG_TITLE_LOAD = 1,
    SAV_MSG_TITLE_SAVE = 2,
    SAV_MSG_FOLDER = 3,          // "Folder %d"
    SAV_MSG_EMPTY = 4,
    SAV_MSG_HOLDS_SAVE = 5,
    SAV_MSG_OVERWRITE = 6,       // the question before a save replaces a file
    SAV_MSG_YES = 7,
    SAV_MSG_NO = 8,
    SAV_MSG_DECIDE = 9,
    SAV_MSG_BACK = 10,
    SAV_MSG_OK = 11,
    SAV_MSG_RESULT_FIRST = 20,   // 20 + result code 0-5
};

// Binding buttons the screens answer to (the help bar uses the same codes).
enum : int32_t {
    SAV_BUTTON_UP = 0,
    SAV_BUTTON_DOWN = 1,
    SAV_BUTTON_DECIDE = 5,
    SAV_BUTTON_BACK = 6,
};

// What the screens show (tests and diagnostics).
enum SavScreenPhase : int32_t {
    SAV_PHASE_CLOSED,
    SAV_PHASE_LIST,              // choosing a folder
    SAV_PHASE_CONFIRM,           // the overwrite question
    SAV_PHASE_RESULT,            // the result window
};

const SavScreenOps *savScreensOps();

SavScreenPhase savScreenPhase();
// The folder (1-8) under the list cursor; on the question, 1 for "yes".
int32_t savScreenCursor();
// 1 once the shown window has finished opening and takes input.
int32_t savScreenReady();
// The line of the shown window: 0 the title, 1-8 the column lines, 9-18
// the rows; null while closed or for a line out of range.
const char *savScreenLine(int32_t line);

// ---------------------------------------------------------------------------
// UI helpers that edit mode borrows
// ---------------------------------------------------------------------------

// Creates a visible scroll bar (orientation 0 vertical, 1 horizontal) in
// `parent` and stores it in `*entry` when the entry is empty; 1 when
// created, 0 for a missing parent or entry, a full entry or a bad
// orientation.
int32_t savScrollBarMake(UiWidget *parent, UiWidget **entry, int32_t orientation);
// Releases the caller's reference to the registered texture of resource id
// `id`: the texture goes when that was the last one.  1 when a texture of
// that id was registered, else 0.
int32_t savTexReleaseById(uint32_t id);
