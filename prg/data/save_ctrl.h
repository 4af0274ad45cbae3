// The save controller: save-data operations are requested with savOpStart
// and then run once per frame with savOpRun until it reports the end.  It
// owns the option file (the image of the option data) and the byte-image
// save kinds that other subsystems register (replay, competitions, career,
// stored plans and the others).
//
// Result codes (savGetResult) of the last operation:
//   0  cancelled, or nothing was loaded: no such file, it could not be
//      read, or no record is registered for the kind
//   1  the save could not be written; the previous save is kept
//   2  the file is damaged (truncated, wrong length, byte sum differs);
//      nothing was copied, the data in memory is unchanged
//   3  the file was written by another version; nothing was copied
//   4  loaded
//   5  saved
// savLastStatus / savLastError give the file layer's reason; every failure
// is also written to stderr.
#pragma once

#include <cstdint>

#include "prg/data/save_file.h"

enum : int32_t {
    SAV_RESULT_NONE         = 0,
    SAV_RESULT_WRITE_FAILED = 1,
    SAV_RESULT_DAMAGED      = 2,
    SAV_RESULT_VERSION      = 3,
    SAV_RESULT_LOADED       = 4,
    SAV_RESULT_SAVED        = 5,
};

// Save kinds (the header's kind byte and the file in the slot folder).
enum : int {
    SAV_KIND_CUP         = 3,
    SAV_KIND_LEAGUE      = 4,
    SAV_KIND_CAREER      = 5,
    SAV_KIND_REPLAY      = 6,
    SAV_KIND_EXPORT_TEAM = 11,
    SAV_KIND_SIDE_PLANS  = 13,
    SAV_KIND_MAX         = 63,    // registered kinds are 1-63
    SAV_KIND_OPTION      = 64,    // the option file
    SAV_OPTION_VERSION   = 1,
    SAV_OP_COUNT         = 64,    // operation numbers 1-63
    SAV_SPAN_MAX         = 16,
};

// Option-change bits (savMarkOptionsChanged).
enum : uint32_t {
    // The option screens' settings: game, sound and display options and
    // the profile names.
    SAV_CHANGED_OPTIONS       = 0x1,
    SAV_CHANGED_STADIUM_NAMES = 0x1000,
    SAV_CHANGED_NUMBERS       = 0x4000,
    SAV_CHANGED_SQUADS        = 0x8000,
    SAV_CHANGED_KITS          = 0x20000,
    SAV_CHANGED_TEAM_DATA     = 0x40000,
    SAV_CHANGED_EMBLEMS       = 0x80000,
    SAV_CHANGED_PLANS         = 0x100000,
    SAV_CHANGED_SMALL_IMAGES  = 0x800000,
    SAV_CHANGED_COMPETITIONS  = 0x1000000,
};

// ---------------------------------------------------------------------------
// Controller
// ---------------------------------------------------------------------------

// 1 when accepted; 0 while another operation runs or waits, for an
// operation number with no action, or for an option save while the network
// defaults are in place.
int32_t savOpStart(int32_t op, int32_t arg);
// Runs the operation for one frame; 1 once it has finished, or at once
// when none was requested.
int32_t savOpRun();
int32_t savOpState();        // the requested or running operation, 0 none
int32_t savGetResult();
SavStatus savLastStatus();
const char *savLastError();  // a short text for the last failure, "" after success

// 1 when change bits are set and an option file exists.
int32_t savOptionsChanged();
void savMarkOptionsChanged(uint32_t bits);
uint32_t savOptionsChangedWord();

// The next exit of the save screens keeps the caller's help bar and
// resources; that exit clears the flag.
void savScreenKeepResources(int32_t on);
int32_t savScreenKeepResourcesGet();
// Which side's stored plans the next operation concerns (bit 0).
void savSetSide(int32_t side);
// Non-zero when saving is not possible (the network defaults are in place).
int32_t savIsSaveBlocked();

// The slot folder (1-8) used when no save screen chooses one, and the
// folder of the option file found at start-up.
void savFolderSelect(int32_t folder);
int32_t savFolderSelected();

// One step of the start-up check: builds the default option data, then
// looks for the option file in folders 1-8 (one per call) and loads the
// first sound one.  A damaged or foreign file is reported and skipped, so
// the defaults stay when none is sound.  1 when done, 0 while working.
int32_t optFileStartupCheck();
SavStatus optFileStartupStatus();   // SAV_OK loaded, SAV_MISSING none, else the first fault

// The data-transfer tool's source image (the option data layout), filled
// by operation 44; null when the tool is not running.
void savTransferTargetSet(void *image);

// Back to idle with no request, no change bits, folder 1, the no-screen
// operations, no registered kinds, and the start-up check not yet run.
void savReset();

// ---------------------------------------------------------------------------
// Operations and save kinds
// ---------------------------------------------------------------------------

enum SavAction : uint8_t {
    SAV_ACT_NONE,
    SAV_ACT_LOAD_KIND,
    SAV_ACT_SAVE_KIND,
    SAV_ACT_LOAD_OPTIONS,
    SAV_ACT_SAVE_OPTIONS,
    SAV_ACT_LOAD_TRANSFER,   // the option file into the transfer image
};
// Binds an operation number 1-63 to an action (and the kind for kind
// actions).  The defaults cover the operations the game's callers name.
int savOpBind(int32_t op, SavAction action, int kind);

// A byte image: the spans are saved in order, one after another, and
// loaded back into the same places only when the whole file is sound.
struct SavSpan {
    void    *data;
    uint32_t size;
};
struct SavKindDesc {
    uint8_t version;
    // Fills at most SAV_SPAN_MAX spans for the operation's argument and
    // side; returns the count, 0 when there is nothing to save or load.
    int (*spans)(int32_t arg, int32_t side, SavSpan *out);
    // After a load has copied the image into the spans (may be null).
    void (*loaded)(int32_t arg, int32_t side);
};
// Kinds 1-63; null removes the kind.  0 for a bad kind.
int savKindRegister(int kind, const SavKindDesc *desc);

// ---------------------------------------------------------------------------
// Save screens
// ---------------------------------------------------------------------------

// What savOpRun calls to let the player choose a slot folder, confirm, and
// see the result.  Without screens (the default) the selected folder is
// used and nothing is shown.
//
// The screens, built later from the screen kit, register one table here.
// They list folders 1-8 (savFolderPath; savFileExists with the operation's
// file, "option.sav" or "kindNN.sav", shows which hold a save), start on
// savFolderSelected(), ask for confirmation before a save replaces a file,
// show the result code (0-5 above, with savLastError for 1-3), and on exit
// release their resources unless told to keep them.
struct SavScreenOps {
    // One frame of the folder choice: 0 while choosing, 1 when `*folder`
    // (1-8) is chosen and confirmed, -1 when cancelled.
    int32_t (*choose)(int32_t op, int32_t isSave, int32_t *folder);
    // One frame of the result display: 1 once dismissed.
    int32_t (*showResult)(int32_t op, int32_t result);
    // Leaves the screens; `keepResources` is the flag of savScreenKeepResources.
    void (*exit)(int32_t keepResources);
};
void savScreenOpsSet(const SavScreenOps *ops);   // null: no screens
// The file an operation reads or writes in a slot folder ("option.sav" or
// "kindNN.sav"), as bound now; 0 for an operation without a file or when
// the name does not fit in `cap`.
int32_t savOpFileName(int32_t op, char *out, uint32_t cap);

// ---------------------------------------------------------------------------
// Network defaults swap
// ---------------------------------------------------------------------------

// One step of putting the default option data in place while keeping a
// copy of the player's, carrying over the controller configurations, sound
// options and display options; 1 when done.
int32_t dbLoadNetworkDefaults();
// Copies the kept option data back over the live data and frees the copy;
// 1 when done (also when nothing was kept).
int32_t dbApplyPendingOptionData();
int32_t savNetworkDefaultsActive();
