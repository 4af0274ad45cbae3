// Stepping helpers shared by the front-end screens (values, menu cursors,
// value lists, redraw bits) and the front-end save step, which runs one
// save-data operation around the menu's resources.
#include "prg/frontend/fe_services.h"

#include <cstring>

#include "core/heap.h"
#include "prg/data/save_ctrl.h"
#include "prg/ui/screen/scr_header.h"
#include "shell/shell_modes.h"
#include "snd/snd.h"

// The operation feSaveStep is to run. It is read in steps 0 and 1, so it must keep its value until
// the operation has started.
int32_t g_feSaveOp;

namespace {

constexpr int32_t kFrontEndMode = 4;

// Answers done at once, so feSaveStep does not wait for menu resources unless a hook is set.
int32_t standinResourceStep(int32_t) { return 1; }

int32_t listMove() { return g_feInput.listMove[g_feInput.controller % FE_CONTROLLERS]; }
int32_t action() { return g_feInput.action[g_feInput.controller % FE_CONTROLLERS]; }

// The next index from `from` by `dir` (+1 or -1) over [first, last] with
// wrap whose entry `blocked` refuses; `from` itself when every other entry
// is refused.
template <typename Blocked>
int32_t nextOpen(int32_t from, int32_t dir, int32_t first, int32_t last, Blocked blocked)
{
    int32_t span = last - first + 1, i = from;
    // The walk ends back on the starting index after span steps: from 3 in 0-3 with dir +1 it
    // tries 0, 1, 2, then 3.
    for (int32_t n = 0; n < span; n++) {
        i += dir;
        if (i < first)
            i = last;
        if (i > last)
            i = first;
        if (!blocked(i))
            return i;
    }
    return from;
}

}  // namespace

FeServiceHooks g_feServiceHooks = {standinResourceStep, nullptr};

void feServiceHooksReset() { g_feServiceHooks = {standinResourceStep, nullptr}; }

// Down and right raise the value, up and left lower it; swapped exchanges left and right only.
// Both ends wrap: in 0-3, down from 3 gives 0.
int32_t feStepValue(int32_t code, int32_t value, int32_t low, int32_t high, int32_t swapped)
{
    bool up = swapped ? code == FE_MOVE_DOWN || code == FE_MOVE_LEFT : code == FE_MOVE_DOWN || code == FE_MOVE_RIGHT;
    bool down = swapped ? code == FE_MOVE_UP || code == FE_MOVE_RIGHT : code == FE_MOVE_UP || code == FE_MOVE_LEFT;
    if (up)
        return value >= high ? low : value + 1;
    if (down)
        return value <= low ? high : value - 1;
    return value;
}

// The list holds the cursor, the entry count, then one disabled flag per entry. Returns 0 nothing,
// 1 cancel, 2 decide, 3 up, 4 down, 5 left, 6 right. A move outranks an action, and decide and
// cancel make no sound here.
int32_t feMenuCursorStep(uint8_t *list)
{
    int32_t move = listMove();
    if (move == FE_MOVE_UP || move == FE_MOVE_DOWN) {
        int32_t count = list[1], cursor = list[0];
        const uint8_t *disabled = list + 2;
        if (count == 0)
            return 0;
        // A list with no enabled entry keeps its cursor.
        int32_t next = nextOpen(cursor, move == FE_MOVE_UP ? -1 : 1, 0, count - 1,
                                [disabled](int32_t i) { return disabled[i] != 0; });
        // With nothing open nextOpen gives the old cursor back, which may be disabled or past the
        // count; both report no move. A sole enabled entry is landed on again and still sounds.
        if (next >= count || disabled[next] != 0)
            return 0;
        list[0] = uint8_t(next);
        sndPlay(SD_SELECT_01);
        return move == FE_MOVE_UP ? 3 : 4;
    }
    if (move == FE_MOVE_LEFT)
        return 5;
    if (move == FE_MOVE_RIGHT)
        return 6;
    int32_t act = action();
    return act == FE_ACT_DECIDE ? 2 : act == FE_ACT_CANCEL ? 1 : 0;
}

// Returns the codes of feMenuCursorStep, but here the action outranks the move. Decide commits
// every row; cancel leaves the working values as they are.
int32_t feValueListInput(int32_t *cursor, int32_t first, int32_t last, FeValueRow *rows, int32_t count)
{
    int32_t act = action(), move = listMove();
    if (act == FE_ACT_DECIDE) {
        for (int32_t i = 0; i < count; i++)
            rows[i].committed = rows[i].working;
        sndPlay(SD_DECIDE);
        return 2;
    }
    if (act == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        return 1;
    }
    if (move == FE_MOVE_UP || move == FE_MOVE_DOWN) {
        // A range outside the rows would index past them, so the cursor stays and only the code is
        // returned.
        if (first < 0 || last >= count || first > last)
            return move == FE_MOVE_UP ? 3 : 4;
        int32_t next = nextOpen(*cursor, move == FE_MOVE_UP ? -1 : 1, first, last,
                                [rows](int32_t i) { return rows[i].skip != 0; });
        if (next != *cursor) {
            *cursor = next;
            sndPlay(SD_SELECT_01);
        }
        return move == FE_MOVE_UP ? 3 : 4;
    }
    if ((move == FE_MOVE_LEFT || move == FE_MOVE_RIGHT) && *cursor >= 0 && *cursor < count) {
        FeValueRow &r = rows[*cursor];
        // At an end the value wraps only when wrap is 1: in 0-5, right from 5 then gives 0,
        // otherwise it stays 5.
        if (move == FE_MOVE_LEFT)
            r.working = r.working > r.minimum ? int16_t(r.working - 1) : r.wrap == 1 ? r.maximum : r.minimum;
        else
            r.working = r.working < r.maximum ? int16_t(r.working + 1) : r.wrap == 1 ? r.minimum : r.maximum;
        return move == FE_MOVE_LEFT ? 5 : 6;
    }
    return 0;
}

void feFreeAndClear(void **block)
{
    if (!block)
        return;
    memFree(*block);
    *block = nullptr;
}

void feZeroFill(void *buffer, int32_t length)
{
    // A negative length would turn into a huge size_t.
    if (buffer && length > 0)
        std::memset(buffer, 0, size_t(length));
}

// ---------------------------------------------------------------------------
// Save step

namespace {

int32_t s_saveStep;
int32_t s_saveRefused;   // the save system took no operation: nothing happened

int32_t resourceStep(int32_t n) { return g_feServiceHooks.menuResourceStep(n); }

bool inFrontEnd() { return sysModeGet(0) == kFrontEndMode; }

// Operations whose save screen leaves the menu's help bar and resources.
bool keepsMenuResources(int32_t op) { return op == 0 || op == 42 || op == 43 || op == 52; }
bool dropsHeader(int32_t op) { return op == 2 || op == 3 || op == 5 || op == 8 || op == 9; }

}  // namespace

// To be called until it returns 1. Step 0 clears the menu away, 1 starts the operation, 2 runs it
// and the last restores the menu; a call does at most one step.
int32_t feSaveStep()
{
    switch (s_saveStep) {
    case 0:
        // The menu motion bank goes first: the save screens need its room.
        if (inFrontEnd() && resourceStep(3) == 0)
            return 0;
        if (keepsMenuResources(g_feSaveOp)) {
            savScreenKeepResources(1);
        } else {
            feSetHelpBarKind(FE_HELP_DESTROY);
            if (dropsHeader(g_feSaveOp))
                uiScreenHeaderDestroy();
        }
        feUnbindMenuButtons();
        s_saveStep = 1;
        return 0;
    case 1:
        // A refusal does not end the sequence: the later steps still run, so the help bar and
        // buttons come back.
        s_saveRefused = savOpStart(g_feSaveOp, 0) ? 0 : 1;
        s_saveStep = 2;
        return 0;
    case 2:
        if (inFrontEnd()) {
            resourceStep(4);
            resourceStep(6);
            resourceStep(8);
        }
        if (savOpRun() == 1)
            s_saveStep = 3;
        return 0;
    default:
        if (feSaveResult() == SAV_RESULT_NONE && inFrontEnd()) {
            int32_t done = resourceStep(5);
            // The plain &= makes all three steps run in each call, even when an earlier one has
            // answered 0.
            done &= resourceStep(7);
            done &= resourceStep(9);
            if (!done)
                return 0;
            resourceStep(2);
        }
        feSetHelpBarKind(FE_HELP_MENU);
        feBindMenuButtons();
        s_saveStep = 0;
        return 1;
    }
}

// After a refused start this answers none without asking the save system, until step 1 of the next
// operation or a reset.
int32_t feSaveResult() { return s_saveRefused ? int32_t(SAV_RESULT_NONE) : savGetResult(); }

void feSaveStepReset() { s_saveStep = s_saveRefused = 0; }
