// The save controller: operation table, per-frame step machine, the option
// file and the registered byte-image kinds.
#include "prg/data/save_ctrl.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "prg/data/option_data.h"
#include "prg/data/save_internal.h"

namespace {

const char OPTION_FILE[] = "option.sav";

// An operation moves from PENDING through CHOOSE and RESULT back to IDLE. A screen that answers 0
// holds CHOOSE or RESULT for another savOpRun call.
enum SavStep : uint8_t { STEP_IDLE, STEP_PENDING, STEP_CHOOSE, STEP_RESULT };

struct SavOpEntry {
    SavAction action;
    uint8_t   kind;
};

struct SavState {
    SavStep   step;
    int32_t   op;
    int32_t   arg;
    int32_t   folder;          // chosen for the running operation
    int32_t   result;
    SavStatus status;
    char      error[160];
    uint32_t  changed;         // option-change word
    // Handed to the screens' exit call and cleared right after it, so a request covers one
    // operation only.
    int32_t   keepResources;
    int32_t   side;
    int32_t   selected;        // default folder, 1-8
    int32_t   startupStep;     // 0 not started, 1-8 folder to try, 9 done
    SavStatus startupStatus;
    // Destination of the transfer load, not owned here. It must point to a whole OptionData that
    // stays alive until the load has run or the pointer is replaced.
    void     *transfer;
    const SavScreenOps *screens;
};

int32_t noScreenChoose(int32_t, int32_t, int32_t *folder);
int32_t noScreenShow(int32_t, int32_t) { return 1; }
void noScreenExit(int32_t) {}
// Used while no screens are set: both calls answer at once, so an operation runs from start to
// finish in a single savOpRun call.
const SavScreenOps s_noScreens = {noScreenChoose, noScreenShow, noScreenExit};

// These fields cannot start at zero: 0 is no valid folder, and savOpRun calls through the screens
// pointer without a null check.
constexpr SavState stateDefaults()
{
    SavState st{};
    st.selected = 1;
    st.startupStatus = SAV_MISSING;
    st.screens = &s_noScreens;
    return st;
}

// The operations the game's callers name.  Loads 1-15 read kind n; the
// saves 16-30 pair with loads 2-16 (16 with 2, 17 with 3, 19 with 5, 26
// with 12), except that 21 saves the replay and 28 a side's stored plans
// (loaded by 13); 57 is the career's save.
constexpr std::array<SavOpEntry, SAV_OP_COUNT> opsDefaults()
{
    std::array<SavOpEntry, SAV_OP_COUNT> ops{};
    for (int op = 1; op <= 15; op++)
        ops[op] = {SAV_ACT_LOAD_KIND, uint8_t(op)};
    for (int op = 16; op <= 30; op++)
        ops[op] = {SAV_ACT_SAVE_KIND, uint8_t(op - 14)};
    // These entries must come after the loops, which have already given 21 kind 7 and 28 kind 14.
    ops[21] = {SAV_ACT_SAVE_KIND, SAV_KIND_REPLAY};
    ops[28] = {SAV_ACT_SAVE_KIND, SAV_KIND_SIDE_PLANS};
    ops[57] = {SAV_ACT_SAVE_KIND, SAV_KIND_CAREER};
    ops[39] = {SAV_ACT_SAVE_OPTIONS, 0};
    ops[40] = {SAV_ACT_LOAD_OPTIONS, 0};
    ops[41] = {SAV_ACT_SAVE_OPTIONS, 0};
    ops[42] = {SAV_ACT_SAVE_OPTIONS, 0};
    ops[44] = {SAV_ACT_LOAD_TRANSFER, 0};
    ops[53] = {SAV_ACT_SAVE_OPTIONS, 0};   // controller settings
    ops[55] = {SAV_ACT_LOAD_OPTIONS, 0};   // profiles
    return ops;
}

// Constant-initialised, so callers in other start-up code see the defaults.
SavState s_sav = stateDefaults();
std::array<SavOpEntry, SAV_OP_COUNT> s_ops = opsDefaults();
// Both tables are indexed by the kind itself, so entry 0 stays unused.
SavKindDesc s_kinds[SAV_KIND_MAX + 1];
bool        s_kindSet[SAV_KIND_MAX + 1];

// Storage for the option data when the program has bound none.
OptionData s_optionStore;

int32_t noScreenChoose(int32_t, int32_t, int32_t *folder)
{
    *folder = s_sav.selected;
    return 1;
}

// I/O errors and bad arguments leave the switch for the last line. A failed load then gives the
// same result as a missing file; savLastStatus still tells them apart.
int32_t statusResult(SavStatus st, int isSave)
{
    switch (st) {
    case SAV_OK:          return isSave ? SAV_RESULT_SAVED : SAV_RESULT_LOADED;
    case SAV_MISSING:     return SAV_RESULT_NONE;
    case SAV_BAD_VERSION: return SAV_RESULT_VERSION;
    case SAV_TRUNCATED:
    case SAV_DAMAGED:
    case SAV_BAD_SUM:     return SAV_RESULT_DAMAGED;
    case SAV_IO_ERROR:
    case SAV_BAD_ARGUMENT: break;
    }
    return isSave ? SAV_RESULT_WRITE_FAILED : SAV_RESULT_NONE;
}

void kindFileName(int kind, char *out, size_t cap)
{
    if (kind == SAV_KIND_OPTION)
        std::snprintf(out, cap, "%s", OPTION_FILE);
    else
        std::snprintf(out, cap, "kind%02d.sav", kind);
}

// ---------------------------------------------------------------------------
// Option file
// ---------------------------------------------------------------------------

// Reads the option file of `folder` into `dst` only when it is sound; the
// image is checked for values out of range on the way.
SavStatus optionFileRead(int folder, OptionData *dst)
{
    // The file is read into a separate image so that a failed load leaves dst as it was. That
    // image is over 1.2 MB, hence the heap rather than the stack.
    std::unique_ptr<OptionData> stage(new OptionData);
    SavStatus st = savFileLoad(folder, OPTION_FILE, SAV_KIND_OPTION, SAV_OPTION_VERSION,
                               reinterpret_cast<uint8_t *>(stage.get()), sizeof(OptionData));
    if (st != SAV_OK)
        return st;
    // Mending happens before the copy, so the destination does not receive the bad indexes even
    // for a moment. A mended file still counts as loaded.
    int mended = optDataSanitize(stage.get());
    if (mended)
        std::fprintf(stderr, "save: folder%d/%s: %d values out of range were reset\n", folder,
                     OPTION_FILE, mended);
    std::memcpy(dst, stage.get(), sizeof(OptionData));
    return SAV_OK;
}

SavStatus optionsLoad(int folder)
{
    SavStatus st = optionFileRead(folder, savOptionStorage());
    // The change bits described edits to the image that has just been replaced, so they go with
    // it.
    if (st == SAV_OK)
        s_sav.changed = 0;
    return st;
}

SavStatus optionsSave(int folder)
{
    // Unlike loading, saving does not bind the built-in storage: with no live data there is
    // nothing worth writing.
    OptionData *d = optData();
    if (!d)
        return SAV_BAD_ARGUMENT;
    SavStatus st = savFileStore(folder, OPTION_FILE, SAV_KIND_OPTION, SAV_OPTION_VERSION,
                                reinterpret_cast<const uint8_t *>(d), sizeof *d);
    if (st == SAV_OK) {
        s_sav.changed = 0;
        // A successful save makes its folder the default for later operations. A load through
        // optionsLoad leaves the default alone.
        s_sav.selected = folder;
    }
    return st;
}

// Fills the transfer image only; the live option data and its change bits are not touched.
SavStatus transferLoad(int folder)
{
    if (!s_sav.transfer)
        return SAV_BAD_ARGUMENT;
    return optionFileRead(folder, static_cast<OptionData *>(s_sav.transfer));
}

// ---------------------------------------------------------------------------
// Byte-image kinds
// ---------------------------------------------------------------------------

int kindSpans(int kind, SavSpan *spans, size_t *total)
{
    // Asks the kind's callback which memory pieces make up its body, for the current arg and side.
    // A return of 0 means the kind cannot be used, and both kindSave and kindLoad turn it into
    // SAV_BAD_ARGUMENT.
    if (kind < 1 || kind > SAV_KIND_MAX || !s_kindSet[kind] || !s_kinds[kind].spans)
        return 0;
    int n = s_kinds[kind].spans(s_sav.arg, s_sav.side, spans);
    if (n < 0 || n > SAV_SPAN_MAX)
        return 0;
    size_t sum = 0;
    for (int i = 0; i < n; i++) {
        // A null pointer is accepted only for an empty span, which the copy loops skip.
        if (!spans[i].data && spans[i].size)
            return 0;
        sum += spans[i].size;
    }
    if (sum > SAV_BODY_MAX)
        return 0;
    *total = sum;
    return n;
}

SavStatus kindSave(int folder, int kind)
{
    SavSpan spans[SAV_SPAN_MAX];
    size_t total = 0;
    int n = kindSpans(kind, spans, &total);
    if (!n)
        return SAV_BAD_ARGUMENT;
    std::unique_ptr<uint8_t[]> body(new uint8_t[total ? total : 1]);
    size_t at = 0;
    // Spans are packed back to back in callback order with nothing between them: sizes 10 and 6 go
    // to offsets 0 and 10, 16 bytes in all. kindLoad unpacks by the same rule, so changing a
    // kind's span order or sizes changes its file layout.
    for (int i = 0; i < n; i++) {
        if (spans[i].size)
            std::memcpy(body.get() + at, spans[i].data, spans[i].size);
        at += spans[i].size;
    }
    char name[32];
    kindFileName(kind, name, sizeof name);
    return savFileStore(folder, name, uint8_t(kind), s_kinds[kind].version, body.get(), total);
}

SavStatus kindLoad(int folder, int kind)
{
    SavSpan spans[SAV_SPAN_MAX];
    size_t total = 0;
    // For a load the spans are the destinations, and their sum is the body size passed to
    // savFileLoad.
    int n = kindSpans(kind, spans, &total);
    if (!n)
        return SAV_BAD_ARGUMENT;
    std::unique_ptr<uint8_t[]> body(new uint8_t[total ? total : 1]);
    char name[32];
    kindFileName(kind, name, sizeof name);
    SavStatus st = savFileLoad(folder, name, uint8_t(kind), s_kinds[kind].version, body.get(), total);
    if (st != SAV_OK)
        return st;
    // Game memory is written only once the whole file has been accepted, so a failed load leaves
    // the spans unchanged.
    size_t at = 0;
    for (int i = 0; i < n; i++) {
        if (spans[i].size)
            std::memcpy(spans[i].data, body.get() + at, spans[i].size);
        at += spans[i].size;
    }
    // Runs after the last span is in place, so the callback can work on the complete data. It gets
    // the same arg and side that chose the spans.
    if (s_kinds[kind].loaded)
        s_kinds[kind].loaded(s_sav.arg, s_sav.side);
    return SAV_OK;
}

// ---------------------------------------------------------------------------
// Running an operation
// ---------------------------------------------------------------------------

int isSaveAction(SavAction a) { return a == SAV_ACT_SAVE_KIND || a == SAV_ACT_SAVE_OPTIONS; }

void report(SavStatus st, int folder, const char *what)
{
    s_sav.status = st;
    if (st == SAV_OK) {
        s_sav.error[0] = 0;
        return;
    }
    std::snprintf(s_sav.error, sizeof s_sav.error, "folder%d/%s: %s", folder, what, savStatusText(st));
    // A missing file is an ordinary outcome: it is kept in the error text but not printed.
    if (st != SAV_MISSING)
        std::fprintf(stderr, "save: %s\n", s_sav.error);
}

bool isKindAction(SavAction a) { return a == SAV_ACT_LOAD_KIND || a == SAV_ACT_SAVE_KIND; }

void opPerform()
{
    const SavOpEntry e = s_ops[s_sav.op];
    int folder = s_sav.folder;
    char name[32];
    // The name is only for the error text. Entries that are not kind actions carry kind 0, so they
    // are mapped to the option file here.
    kindFileName(isKindAction(e.action) ? int(e.kind) : int(SAV_KIND_OPTION), name, sizeof name);
    // Stays in force when the table entry holds SAV_ACT_NONE, so such an operation ends as a bad
    // argument.
    SavStatus st = SAV_BAD_ARGUMENT;
    switch (e.action) {
    case SAV_ACT_LOAD_KIND:     st = kindLoad(folder, e.kind); break;
    case SAV_ACT_SAVE_KIND:     st = kindSave(folder, e.kind); break;
    case SAV_ACT_LOAD_OPTIONS:  st = optionsLoad(folder); break;
    case SAV_ACT_SAVE_OPTIONS:  st = optionsSave(folder); break;
    case SAV_ACT_LOAD_TRANSFER: st = transferLoad(folder); break;
    case SAV_ACT_NONE:          break;
    }
    report(st, folder, name);
    s_sav.result = statusResult(st, isSaveAction(e.action));
}

// The exit call must come before the flag is cleared, since it receives it. Result, status and
// error text are kept, so the caller can read them once the operation has ended.
int32_t opFinish()
{
    s_sav.screens->exit(s_sav.keepResources);
    s_sav.keepResources = 0;
    s_sav.step = STEP_IDLE;
    s_sav.op = 0;
    return 1;
}

}  // namespace

// Falls back to the built-in storage only when nothing is bound, so an image the program bound
// itself stays the live one.
OptionData *savOptionStorage()
{
    if (!optData())
        optDataBind(&s_optionStore);
    return optData();
}

// ---------------------------------------------------------------------------
// Controller
// ---------------------------------------------------------------------------

int32_t savOpStart(int32_t op, int32_t arg)
{
    // One operation runs at a time; a second start is refused until opFinish returns the step to
    // idle. The range test comes before the table lookup that depends on it.
    if (s_sav.step != STEP_IDLE || op < 1 || op >= SAV_OP_COUNT || s_ops[op].action == SAV_ACT_NONE)
        return 0;
    // The live option data is the network defaults then: saving them would
    // replace the player's file, loading would be undone by the swap back.
    SavAction a = s_ops[op].action;
    if ((a == SAV_ACT_SAVE_OPTIONS || a == SAV_ACT_LOAD_OPTIONS) && savNetworkDefaultsActive())
        return 0;
    s_sav.step = STEP_PENDING;
    s_sav.op = op;
    s_sav.arg = arg;
    return 1;
}

int32_t savOpRun()
{
    // Returns 0 while a screen is still busy and 1 when the operation is over or none is running.
    // The cases fall through, so one call goes as far as the screens allow.
    switch (s_sav.step) {
    case STEP_IDLE:
        return 1;
    case STEP_PENDING:
        s_sav.folder = s_sav.selected;
        s_sav.step = STEP_CHOOSE;
        [[fallthrough]];
    case STEP_CHOOSE: {
        // The screen gets a local copy, so a folder it writes while still answering 0 is dropped,
        // and the next call starts again from the stored one.
        int32_t folder = s_sav.folder;
        int32_t c = s_sav.screens->choose(s_sav.op, isSaveAction(s_ops[s_sav.op].action), &folder);
        if (c == 0)
            return 0;
        // A negative answer is a cancel: no file is touched and the result screen is skipped, but
        // exit still runs. Reporting SAV_OK clears the error text of an earlier operation.
        if (c < 0) {
            s_sav.result = SAV_RESULT_NONE;
            report(SAV_OK, 0, "");
            return opFinish();
        }
        if (folder < 1 || folder > SAV_FOLDER_COUNT)
            folder = s_sav.selected;
        s_sav.folder = folder;
        opPerform();
        // Moving on here makes the file work happen once, however many calls the result screen
        // then takes.
        s_sav.step = STEP_RESULT;
    }
        [[fallthrough]];
    case STEP_RESULT:
        if (!s_sav.screens->showResult(s_sav.op, s_sav.result))
            return 0;
        return opFinish();
    }
    return 1;
}

int32_t savOpState() { return s_sav.op; }
int32_t savGetResult() { return s_sav.result; }
SavStatus savLastStatus() { return s_sav.status; }
const char *savLastError() { return s_sav.error; }

// Unsaved changes count only when the selected folder already has an option file; without one the
// answer is 0 whatever the change word holds.
int32_t savOptionsChanged()
{
    if (!s_sav.changed || savNetworkDefaultsActive())
        return 0;
    return savFileExists(s_sav.selected, OPTION_FILE);
}

void savMarkOptionsChanged(uint32_t bits) { s_sav.changed |= bits; }
uint32_t savOptionsChangedWord() { return s_sav.changed; }

void savScreenKeepResources(int32_t on) { s_sav.keepResources = on ? 1 : 0; }
int32_t savScreenKeepResourcesGet() { return s_sav.keepResources; }
// Keeps the low bit only, so the side is 0 or 1; 3 becomes 1.
void savSetSide(int32_t side) { s_sav.side = side & 1; }
int32_t savIsSaveBlocked() { return savNetworkDefaultsActive(); }

void savFolderSelect(int32_t folder)
{
    if (folder >= 1 && folder <= SAV_FOLDER_COUNT)
        s_sav.selected = folder;
}
int32_t savFolderSelected() { return s_sav.selected; }

void savTransferTargetSet(void *image) { s_sav.transfer = image; }

void savScreenOpsSet(const SavScreenOps *ops) { s_sav.screens = ops ? ops : &s_noScreens; }

int32_t savOpFileName(int32_t op, char *out, uint32_t cap)
{
    if (op < 1 || op >= SAV_OP_COUNT || s_ops[op].action == SAV_ACT_NONE || !out || !cap)
        return 0;
    char name[32];
    kindFileName(isKindAction(s_ops[op].action) ? int(s_ops[op].kind) : int(SAV_KIND_OPTION), name, sizeof name);
    // Equality is refused too, because the terminator needs a byte: "option.sav" has 10 characters
    // and needs a cap of at least 11. A name that does not fit is not cut short, and out stays
    // untouched.
    if (std::strlen(name) >= cap)
        return 0;
    std::memcpy(out, name, std::strlen(name) + 1);
    return 1;
}

int savOpBind(int32_t op, SavAction action, int kind)
{
    if (op < 1 || op >= SAV_OP_COUNT || action > SAV_ACT_LOAD_TRANSFER)
        return 0;
    bool kindAction = isKindAction(action);
    if (kindAction && (kind < 1 || kind > SAV_KIND_MAX))
        return 0;
    s_ops[op] = {action, uint8_t(kindAction ? kind : 0)};
    return 1;
}

// The descriptor is copied, so the caller's struct need not outlive the call, but the functions it
// points to must. A null descriptor removes the kind.
int savKindRegister(int kind, const SavKindDesc *desc)
{
    if (kind < 1 || kind > SAV_KIND_MAX)
        return 0;
    s_kindSet[kind] = desc != nullptr;
    s_kinds[kind] = desc ? *desc : SavKindDesc{};
    return 1;
}

// Also drops the screens, the transfer target and the registered kinds, which must be set again.
// The bound option data stays as it is, and the start-up check will run from the beginning.
void savReset()
{
    s_sav = stateDefaults();
    s_ops = opsDefaults();
    std::memset(s_kinds, 0, sizeof s_kinds);
    std::memset(s_kindSet, 0, sizeof s_kindSet);
}

// ---------------------------------------------------------------------------
// Start-up check
// ---------------------------------------------------------------------------

int32_t optFileStartupCheck()
{
    // Each call does one step and returns 1 when the check is over. The first call builds the
    // defaults, and each later one tries a single folder. With eight folders and no sound file,
    // the ninth call is the one that returns 1.
    if (s_sav.startupStep > SAV_FOLDER_COUNT)
        return 1;
    if (s_sav.startupStep == 0) {
        OptionData *d = savOptionStorage();
        if (!optDataBuildDefaults(d))
            std::fprintf(stderr, "save: no database bound; option defaults left empty\n");
        // Freshly built defaults are not the player's edits, so they must not count as unsaved
        // changes.
        s_sav.changed = 0;
        s_sav.startupStatus = SAV_MISSING;
        s_sav.startupStep = 1;
        return 0;
    }
    // The step advances before the read, so a bad folder is not tried again on the next call.
    int folder = s_sav.startupStep++;
    SavStatus st = optionFileRead(folder, savOptionStorage());
    if (st == SAV_OK) {
        s_sav.selected = folder;
        s_sav.startupStatus = SAV_OK;
        // Jumping past the last folder ends the search: the lowest-numbered folder with a sound
        // file wins and becomes the default.
        s_sav.startupStep = SAV_FOLDER_COUNT + 1;
        return 1;
    }
    if (st != SAV_MISSING) {
        std::fprintf(stderr, "save: folder%d/%s: %s; option defaults kept\n", folder, OPTION_FILE,
                     savStatusText(st));
        // Keeps the first real error: if folder 2 is damaged and folder 5 has a bad version, the
        // damage is reported. A sound file found later still replaces it with SAV_OK.
        if (s_sav.startupStatus == SAV_MISSING)
            s_sav.startupStatus = st;
    }
    return s_sav.startupStep > SAV_FOLDER_COUNT;
}

SavStatus optFileStartupStatus() { return s_sav.startupStatus; }
