// The button configuration of a pad port: working copies of every port's
// configuration record, the two button sets' maps (list position ->
// function), the five control settings, the input of the three modes, the
// swap with its test, the port reset and the store.
//
// Record bytes: 0-3 the codes of set A's functions 0, 1, 3, 2; 4-7 set B's
// functions 1, 3, 2, 0; 8-11 functions 4, 5, 7, 6 of both sets; 12-16 the
// settings.
#include <cstring>

#include "prg/data/option_data.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_opt_controls.h"
#include "prg/frontend/fe_opt_graphics.h"
#include "prg/frontend/fe_services.h"
#include "prg/match/act/act.h"
#include "snd/snd.h"

namespace {

// Edits working copies in g_feButtons and writes them to the option records at the end.
// feButtonScreenReset clears the cursor state and picks the port, and feButtonConfigLoad turns
// each record into a raw copy, two maps and the settings. Three input functions, one for each
// mode, then move the cursor and change the current port's data, raising refresh bits for whatever
// draws it. Leaving sets result and storeFlag, and feButtonConfigStore uses that flag to choose
// between writing the edits and putting the raw copies back.
enum : int32_t {
    FUNCTIONS = 8,
    SHARED_FIRST = 4,         // functions 4-7 sit on the same buttons in both sets
    KEEPER_FUNCTION = 6,      // must stay on the buttons of codes 10 and 8
    SETTINGS_FIRST = 12,
    SETTINGS_BYTES = 5,
    MODE_TOP = 0,
    MODE_LIST = 1,
    MODE_ROWS = 2,
    TOP_DONE = 0,
    TOP_RESET = 1,
    ROW_LAST = 6,
    // With four rows visible, a scroll of 3 shows rows 3 to 6, so the last row is in view.
    SCROLL_LAST = 3,
    SCROLL_WINDOW = 4,        // rows shown at once
    ACT_SET_TOGGLE = 8,
    HELP_SET = 6,             // + the shown set
    NO_PORT = 255,
    WARNING_MSG = 0xcc000b,
};
constexpr float kWarningDepth = 60.0f;

// Byte of function f's code in set A and set B.
const uint8_t kByteA[FUNCTIONS] = {0, 1, 3, 2, 8, 9, 11, 10};
// The last four entries equal those of kByteA: functions 4-7 have a single byte each for both
// sets. The two maps must therefore keep these functions at the same positions, which feButtonSwap
// sees to.
const uint8_t kByteB[FUNCTIONS] = {7, 4, 6, 5, 8, 9, 11, 10};
// Setting row -> record byte (rows 4 and 5 have none).
const int8_t kSettingByte[FE_BTN_SETTINGS] = {13, 15, 12, 16, -1, -1, 14};
// Upper limits by setting row, used both to check loaded values and to wrap edited ones.
const uint8_t kMaxima[FE_BTN_SETTINGS] = {4, 1, 1, 1, 0, 0, 1};
// The list positions where function 6 may not go (codes 13, 14, 12, 15, 11, 9).
const uint8_t kNoKeeper[] = {0, 1, 2, 3, 5, 7};

FeButtonConfig &cfg() { return g_feButtons; }

// Reverses g_feButtonCodes; -1 for a code that is on no list position.
int32_t positionOfCode(uint8_t code)
{
    for (int32_t j = 0; j < FE_BTN_LIST; j++)
        if (g_feButtonCodes[j] == code)
            return j;
    return -1;
}

// The map of one set from a record; a record whose codes are not one per
// button (damaged data) gives the default map rather than holes.
void mapFromRecord(const uint8_t *rec, const uint8_t *bytes, int32_t *map)
{
    for (int32_t j = 0; j < FE_BTN_LIST; j++)
        map[j] = -1;
    bool whole = true;
    for (int32_t f = 0; f < FUNCTIONS; f++) {
        int32_t j = positionOfCode(rec[bytes[f]]);
        // An unknown code or a position already taken spoils the whole map. If functions 0 and 1
        // both carry code 13, the second finds position 0 occupied and the set falls back to
        // function j at position j.
        if (j < 0 || map[j] >= 0)
            whole = false;
        else
            map[j] = f;
    }
    for (int32_t j = 0; j < FE_BTN_LIST; j++)
        if (!whole)
            map[j] = j;
}

void codesFromMap(const int32_t *map, const uint8_t *bytes, uint8_t *rec)
{
    // The reverse of mapFromRecord. In set A, function 2 at position 5 puts code 11 into byte 3.
    // Positions holding no valid function are skipped, and the setting bytes are not touched.
    for (int32_t j = 0; j < FE_BTN_LIST; j++)
        if (map[j] >= 0 && map[j] < FUNCTIONS)
            rec[bytes[map[j]]] = g_feButtonCodes[j];
}

void toggleSet()
{
    FeButtonConfig &b = cfg();
    sndPlay(SD_SELECT_02);
    // A pick is a position in the shown map, so it would mean another function once the set
    // changes; both are dropped.
    b.firstPick = b.secondPick = FE_BTN_NO_PICK;
    b.shownSet ^= 1;
    feSetHelpBarKind(HELP_SET + b.shownSet);
    b.refresh |= FE_BTN_REFRESH_SET | FE_BTN_REFRESH_PICK;
}

// Changes the mode alone; callers set the list, row or scroll the new mode is to start with.
void toMode(int32_t mode)
{
    cfg().mode = uint8_t(mode);
    cfg().refresh |= FE_BTN_REFRESH_CURSOR;
}

// A store value of 1 keeps the edits and 0 gives them up; nothing is written here, the flag is
// read by feButtonConfigStore.
void leave(int32_t store)
{
    cfg().storeFlag = uint8_t(store);
    cfg().result = 1;
}

void exchange(int32_t *map, int32_t a, int32_t b)
{
    int32_t t = map[a];
    map[a] = map[b];
    map[b] = t;
}

}  // namespace

FeButtonConfig g_feButtons;
const uint8_t g_feButtonCodes[FE_BTN_LIST] = {13, 14, 12, 15, 10, 11, 8, 9};

// Points into the working copy, so a change through it is an edit of the current port's shown set.
int32_t *feButtonShownMap()
{
    FeButtonConfig &b = cfg();
    return b.shownSet ? b.mapB[b.port] : b.mapA[b.port];
}

void feButtonScreenReset(int32_t port)
{
    FeButtonConfig &b = cfg();
    b.mode = MODE_TOP;
    b.top = TOP_DONE;
    b.list = 0;
    b.row = 0;
    b.scroll = 0;
    b.shownSet = 0;
    b.firstPick = b.secondPick = FE_BTN_NO_PICK;
    b.storeFlag = 0;
    b.warning = 0;
    b.result = 0;
    b.refresh = 0;
    std::memset(b.minima, 0, sizeof b.minima);
    std::memcpy(b.maxima, kMaxima, sizeof b.maxima);
    // The hook may be unset, which counts as no network port. A network player's port takes
    // precedence over the argument, and a port out of range, such as -1, becomes 0.
    int32_t net = g_feSetupHooks.networkPlayerPort ? g_feSetupHooks.networkPlayerPort() : NO_PORT;
    int32_t p = net != NO_PORT ? net : port;
    b.port = uint8_t(p >= 0 && p < FE_BTN_PORTS ? p : 0);
}

void feButtonConfigLoad()
{
    FeButtonConfig &b = cfg();
    for (int32_t p = 0; p < FE_BTN_PORTS; p++) {
        const uint8_t *rec = optPadConfig(p);
        // A port without a record gets zeroed settings and the default maps, so the screen still
        // has a complete map to show.
        if (!rec) {
            std::memset(b.working[p], 0, FE_BTN_RECORD);
            for (int32_t j = 0; j < FE_BTN_LIST; j++)
                b.mapA[p][j] = b.mapB[p][j] = j;
            std::memset(b.settings[p], 0, FE_BTN_SETTINGS);
            continue;
        }
        // The untouched bytes are kept beside the decoded maps, because a cancel copies them back
        // whole.
        std::memcpy(b.working[p], rec, FE_BTN_RECORD);
        mapFromRecord(rec, kByteA, b.mapA[p]);
        mapFromRecord(rec, kByteB, b.mapB[p]);
        for (int32_t r = 0; r < FE_BTN_SETTINGS; r++) {
            uint8_t v = kSettingByte[r] >= 0 ? rec[kSettingByte[r]] : 0;
            // A value above its row's limit becomes 0 and not the limit: row 0 allows up to 4, so
            // a stored 5 loads as 0.
            b.settings[p][r] = v > kMaxima[r] ? 0 : v;
        }
    }
}

void feButtonConfigStore()
{
    FeButtonConfig &b = cfg();
    for (int32_t p = 0; p < FE_BTN_PORTS; p++) {
        uint8_t *rec = optPadConfig(p);
        if (!rec)
            continue;
        // Without the flag, each port that has a record gets back the bytes taken at load, and the
        // match options below are left alone.
        if (!b.storeFlag) {
            std::memcpy(rec, b.working[p], FE_BTN_RECORD);
            continue;
        }
        codesFromMap(b.mapA[p], kByteA, rec);
        // Both calls write bytes 8-11, so set B's codes are the ones that stay; they match set A's
        // as long as the maps agree on functions 4-7.
        codesFromMap(b.mapB[p], kByteB, rec);
        for (int32_t r = 0; r < FE_BTN_SETTINGS; r++)
            if (kSettingByte[r] >= 0)
                rec[kSettingByte[r]] = b.settings[p][r];
        // The match code's own copy of the five setting bytes is brought into line with the record
        // just written.
        for (int32_t i = 0; i < SETTINGS_BYTES; i++)
            actPadMatchOptions[p].option[i] = rec[SETTINGS_FIRST + i];
    }
}

int32_t feButtonSwapValid()
{
    FeButtonConfig &b = cfg();
    if (b.firstPick >= FE_BTN_LIST || b.secondPick >= FE_BTN_LIST)
        return 0;
    int32_t *map = feButtonShownMap();
    // Tries the swap on the real map and undoes it after the test, so the map is unchanged on
    // return. With function 6 at position 6, a swap with position 4 passes, while one with
    // position 5 fails because 5 is in kNoKeeper.
    exchange(map, b.firstPick, b.secondPick);
    bool valid = true;
    for (uint8_t j : kNoKeeper)
        valid = valid && map[j] != KEEPER_FUNCTION;
    exchange(map, b.firstPick, b.secondPick);
    return valid ? 1 : 0;
}

// Does not test the keeper rule itself, so callers ask feButtonSwapValid first.
void feButtonSwap()
{
    FeButtonConfig &b = cfg();
    if (b.firstPick >= FE_BTN_LIST || b.secondPick >= FE_BTN_LIST)
        return;
    int32_t *map = feButtonShownMap();
    int32_t *other = b.shownSet ? b.mapA[b.port] : b.mapB[b.port];
    // If either function is a shared one, the same two positions are exchanged in the other set as
    // well. Swapping function 0 at position 0 with function 4 at position 4 moves function 4 to
    // position 0 in both maps; a swap within functions 0-3 changes the shown set alone.
    bool shared = map[b.firstPick] >= SHARED_FIRST || map[b.secondPick] >= SHARED_FIRST;
    exchange(map, b.firstPick, b.secondPick);
    if (shared)
        exchange(other, b.firstPick, b.secondPick);
    b.firstPick = b.secondPick = FE_BTN_NO_PICK;
    b.refresh |= FE_BTN_REFRESH_SET | FE_BTN_REFRESH_PICK;
}

// Op 1 opens the window, 2 updates it and 3 closes it. The warning flag follows the window, and
// feButtonListInput ignores all but decide and cancel while it is set.
void feButtonWarning(int32_t op)
{
    switch (op) {
    case 1:
        feOptWindowOpen(WARNING_MSG, kWarningDepth);
        cfg().warning = 1;
        return;
    case 2: feOptWindowUpdate(); return;
    case 3:
        feOptWindowClose();
        cfg().warning = 0;
        return;
    default: return;
    }
}

void feButtonResetPort()
{
    FeButtonConfig &b = cfg();
    for (int32_t j = 0; j < FE_BTN_LIST; j++)
        b.mapA[b.port][j] = b.mapB[b.port][j] = j;
    std::memset(b.settings[b.port], 0, FE_BTN_SETTINGS);
    b.settings[b.port][2] = 1;
    // Written at once: a cancel afterwards restores the records of create,
    // but those of the other ports only.
    b.storeFlag = 1;
    feButtonConfigStore();
    b.storeFlag = 0;
    b.refresh |= FE_BTN_REFRESH_SET | FE_BTN_REFRESH_SETTINGS | FE_BTN_REFRESH_PICK;
}

void feButtonTopInput(int32_t c)
{
    FeButtonConfig &b = cfg();
    int32_t move = g_feInput.listMove[c], action = g_feInput.action[c];
    if (move & FE_MOVE_UP) {
        sndPlay(SD_SELECT_01);
        // Up from the top wraps to the bottom of the screen, so the scroll is set to its end along
        // with the row.
        b.row = ROW_LAST;
        b.scroll = SCROLL_LAST;
        toMode(MODE_ROWS);
        return;
    }
    if (move & FE_MOVE_DOWN) {
        sndPlay(SD_SELECT_01);
        b.list = 0;
        toMode(MODE_LIST);
        return;
    }
    if (move & (FE_MOVE_LEFT | FE_MOVE_RIGHT)) {
        sndPlay(SD_SELECT_01);
        b.top ^= 1;
        b.refresh |= FE_BTN_REFRESH_CURSOR;
    }
    if (action == ACT_SET_TOGGLE) {
        toggleSet();
    } else if (action == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        if (b.top == TOP_DONE)
            leave(1);
        else
            feButtonResetPort();
    } else if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        // Cancel takes two steps from the reset entry: the first returns to done, and the next one
        // leaves without storing.
        if (b.top == TOP_DONE) {
            leave(0);
        } else {
            b.top = TOP_DONE;
            b.refresh |= FE_BTN_REFRESH_CURSOR;
        }
    }
}

void feButtonListInput(int32_t c)
{
    FeButtonConfig &b = cfg();
    int32_t move = g_feInput.listMove[c], action = g_feInput.action[c];
    if (b.warning) {
        if (action == FE_ACT_DECIDE || action == FE_ACT_CANCEL) {
            feButtonWarning(3);
        }
        return;
    }
    // While a first pick is held the cursor stays in the list: up from position 0 goes to 7, where
    // without a pick it would go to the top entries.
    bool picked = b.firstPick != FE_BTN_NO_PICK;
    if (move & FE_MOVE_UP) {
        sndPlay(SD_SELECT_01);
        if (b.list > 0)
            b.list--;
        else if (picked)
            b.list = FE_BTN_LIST - 1;
        else
            toMode(MODE_TOP);
        b.refresh |= FE_BTN_REFRESH_CURSOR;
        return;
    }
    if (move & FE_MOVE_DOWN) {
        sndPlay(SD_SELECT_01);
        if (b.list < FE_BTN_LIST - 1) {
            b.list++;
        } else if (picked) {
            b.list = 0;
        } else {
            b.row = 0;
            b.scroll = 0;
            toMode(MODE_ROWS);
        }
        b.refresh |= FE_BTN_REFRESH_CURSOR;
        return;
    }
    if (action == ACT_SET_TOGGLE) {
        toggleSet();
    } else if (action == FE_ACT_DECIDE) {
        b.refresh |= FE_BTN_REFRESH_PICK;
        if (!picked) {
            b.firstPick = b.list;
            sndPlay(SD_DECIDE);
            return;
        }
        // The second decide completes the pair. A refused swap drops both picks and opens the
        // warning, so the player starts over with the first pick.
        b.secondPick = b.list;
        if (feButtonSwapValid()) {
            sndPlay(SD_DECIDE);
            feButtonSwap();
        } else {
            b.firstPick = b.secondPick = FE_BTN_NO_PICK;
            feButtonWarning(1);
        }
    } else if (action == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        // A held pick is given up first; the list is left by a further cancel.
        if (picked) {
            b.firstPick = FE_BTN_NO_PICK;
            b.refresh |= FE_BTN_REFRESH_PICK;
        } else {
            toMode(MODE_TOP);
        }
    }
}

void feButtonRowsInput(int32_t c)
{
    FeButtonConfig &b = cfg();
    int32_t move = g_feInput.listMove[c], action = g_feInput.action[c];
    if (move & FE_MOVE_UP) {
        sndPlay(SD_SELECT_01);
        // Rows 4 and 5 have no record byte, so the cursor jumps between 6 and 3 in both
        // directions.
        if (b.row == ROW_LAST) {
            b.row = 3;
            b.scroll = SCROLL_LAST;
        } else if (b.row == 0) {
            b.list = FE_BTN_LIST - 1;
            b.scroll = 0;
            toMode(MODE_LIST);
        } else {
            b.row--;
            // Going from row 3 to row 2 with the scroll at 3 would put the cursor above the
            // window, so the scroll becomes 2.
            if (b.row < b.scroll)
                b.scroll = b.row;
        }
        b.refresh |= FE_BTN_REFRESH_CURSOR;
        return;
    }
    if (move & FE_MOVE_DOWN) {
        sndPlay(SD_SELECT_01);
        if (b.row == 2) {
            b.row = 3;
        } else if (b.row == 3) {
            b.row = ROW_LAST;
            b.scroll = SCROLL_LAST;
        } else if (b.row == ROW_LAST) {
            b.scroll = 0;   // the top entry stays the one left
            toMode(MODE_TOP);
        } else {
            b.row++;
            if (b.row - b.scroll >= SCROLL_WINDOW)
                b.scroll = b.row - SCROLL_WINDOW + 1;
        }
        b.refresh |= FE_BTN_REFRESH_CURSOR;
        return;
    }
    if (move & (FE_MOVE_LEFT | FE_MOVE_RIGHT)) {
        sndPlay(SD_SELECT_02);
        uint8_t &v = b.settings[b.port][b.row];
        // Worked out as a signed int so that a step below 0 can be seen before it is narrowed. In
        // row 0, left from 0 gives -1 and wraps to 4, and right from 4 gives 5 and wraps to 0.
        int32_t n = v + ((move & FE_MOVE_LEFT) ? -1 : 1);
        v = uint8_t(n < b.minima[b.row] ? b.maxima[b.row] : n > b.maxima[b.row] ? b.minima[b.row] : n);
        b.refresh |= FE_BTN_REFRESH_SETTINGS;
        return;
    }
    if (action == ACT_SET_TOGGLE) {
        // Decide and cancel below both just return to the top with done selected; a changed
        // setting is kept either way, as storing or giving up is settled there.
        toggleSet();
    } else if (action == FE_ACT_DECIDE || action == FE_ACT_CANCEL) {
        sndPlay(action == FE_ACT_DECIDE ? SD_DECIDE : SD_CANCEL);
        b.top = TOP_DONE;   // the rows keep their scroll
        toMode(MODE_TOP);
    }
}
