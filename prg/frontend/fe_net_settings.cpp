// Panel 10's settings record: the ten rows with their defaults and the
// values kept from the previous visit, the input over them, and the copy
// into the match set-up the network session makes.
#include "prg/frontend/fe_net_settings.h"

#include "prg/frontend/fe_controllers.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_setup.h"
#include "core/random.h"
#include "snd/snd.h"

namespace {

enum : int32_t {
    LAST_ROW = NET_SETTINGS_ROWS - 1,
    TIE_EXTRA_TIME = 2,          // row 2's value that settles a tie with extra time and goals
    TIE_SHOOTOUT = 1,            // ... and forces the shoot-out on
    LOCKED_STADIUM = 28,
    STADIUM_DRAW = 28,           // entries 1-28; entry 0 is never drawn
    RANDOM_CHOICE = 2,           // the venue rows' random value
    WEATHER_DRAW = 11,
    WEATHER_RAIN = 10,
    TWO = 2,
};

struct RowDefault {
    int16_t minimum, maximum, value;
    uint8_t wrap;
};
const RowDefault kRows[NET_SETTINGS_ROWS] = {
    {0, 0, 0, 1},  {0, 2, 1, 1}, {0, 3, 2, 1}, {0, 1, 0, 1}, {0, 5, 0, 0},
    {0, 29, 29, 1}, {0, 2, 2, 1}, {0, 2, 2, 1}, {0, 2, 2, 1}, {0, 1, 1, 1},
};
// Row 2's value: the extra-time goal rule it stands for.
const uint8_t kExtraTimeRule[4] = {0, 0, 2, 1};
// The host plays side 0, the client side 1.
const int8_t kNetSides[FE_CONTROLLER_ROWS] = {-1, 1, 0, 0, 0, 0, 0, 0};

SettingList s_list;
int16_t s_saved[NET_SETTINGS_ROWS];
int32_t s_savedFlag;

SettingRow &row(int32_t n) { return s_list.rows[n]; }

void redraw(uint32_t bit) { g_feRedrawBits = feAddBits(g_feRedrawBits, bit); }

int32_t inputOf(const int32_t *table) { return table[g_feInput.controller % FE_CONTROLLERS]; }

// A tie settled with extra time and goals goes on to the shoot-out: row 3
// is fixed on and out of the cursor's way.
void tieRule()
{
    SettingRow &shootout = row(NET_SETTINGS_ROW_SHOOTOUT);
    if (row(NET_SETTINGS_ROW_EXTRA_TIME).working == TIE_EXTRA_TIME) {
        shootout.working = TIE_SHOOTOUT;
        shootout.locked = 1;
    } else {
        shootout.locked = 0;
    }
}

bool stadiumLocked(int32_t entry)
{
    return entry >= 0 && entry < FE_STADIUM_ENTRIES && g_feStadiums[entry].excluded;
}

// Past locked stadium entries in `direction`, wrapping around the table.
void stadiumSkip(int32_t direction)
{
    SettingRow &r = row(NET_SETTINGS_ROW_STADIUM);
    for (int32_t n = 0; n < FE_STADIUM_ENTRIES && stadiumLocked(r.working); n++) {
        int32_t v = r.working + direction;
        r.working = int16_t(v < 0 ? FE_STADIUM_ENTRIES - 1 : v >= FE_STADIUM_ENTRIES ? 0 : v);
    }
}

bool selectable(int32_t n) { return n == 0 || (row(n).visible && !row(n).locked); }

bool moveUp(bool fresh)
{
    int32_t old = s_list.cursor, n = old;
    for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++) {
        n--;
        if (n < 0) {
            if (!fresh) {
                n = 0;   // a held up stays on the confirm row
                break;
            }
            n = LAST_ROW;
        }
        if (selectable(n))
            break;
    }
    s_list.cursor = int8_t(n);
    return n != old;
}

bool moveDown(bool fresh)
{
    int32_t old = s_list.cursor, n = old;
    for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++) {
        n++;
        if (n > LAST_ROW) {
            n = fresh ? 0 : old;
            break;
        }
        if (selectable(n))
            break;
    }
    s_list.cursor = int8_t(n);
    return n != old;
}

// Left or right: the cursor row's value (locked rows too), then the tie
// rule and the stadium locks whatever the row.
void stepValue(bool raise)
{
    int32_t c = s_list.cursor;
    if (c >= 1 && c <= LAST_ROW) {
        if (feSettingRowStep(&row(c), raise))
            sndPlay(SD_SELECT_02);
    }
    tieRule();
    stadiumSkip(raise ? 1 : -1);
    redraw(FE_REDRAW_NET_VALUES);
}

void toConfirmRow()
{
    s_list.cursor = 0;
    s_list.firstVisible = 0;
    redraw(FE_REDRAW_NET_CURSOR);
}

void put(int32_t offset, int32_t value) { feSetupByteSet(offset, uint8_t(value)); }
int32_t value(int32_t n) { return row(n).value; }

// A random stadium: entries 1-28 drawn until an unlocked one comes.  With
// every one of them locked the draw could never end: entry 1's stadium.
uint8_t drawStadium()
{
    bool open = false;
    for (int32_t e = 1; e <= STADIUM_DRAW; e++)
        open = open || !g_feStadiums[e].excluded;
    if (!open)
        return feStadiumOfEntry(1);
    int32_t e;
    do
        e = sysRandomBelow(STADIUM_DRAW) + 1;
    while (g_feStadiums[e].excluded);
    return g_feStadiums[e].stadium;
}

}  // namespace

SettingList *netSettingsList() { return &s_list; }

void netSettingsInit()
{
    if (s_savedFlag)
        for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++)
            s_saved[i] = row(i).working;
    s_list = SettingList{};
    for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++) {
        SettingRow &r = row(i);
        const RowDefault &d = kRows[i];
        r.value = r.working = s_savedFlag ? s_saved[i] : d.value;
        r.minimum = r.workingMinimum = d.minimum;
        r.maximum = r.workingMaximum = d.maximum;
        r.locked = 0;
        r.wrap = d.wrap;
        r.visible = 1;
    }
    for (FeStadiumEntry &e : g_feStadiums)
        e.excluded = 0;
    g_feStadiums[LOCKED_STADIUM].excluded = 1;
    int32_t shown = 0;
    for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++)
        shown += row(i).visible;
    s_list.rowCount = float(shown);
    tieRule();
    SettingRow &shootout = row(NET_SETTINGS_ROW_SHOOTOUT);
    shootout.value = shootout.working;
    SettingRow &stadium = row(NET_SETTINGS_ROW_STADIUM);
    if (stadium.working == FE_STADIUM_ENTRIES)
        stadium.working = 0;
    stadiumSkip(1);
    stadium.value = stadium.working;
    s_savedFlag = 1;
}

int32_t netSettingsInput()
{
    int32_t act = inputOf(g_feInput.action), move = inputOf(g_feInput.listMove);
    int32_t press = inputOf(g_feInput.dirPress);
    if (act == FE_ACT_DECIDE) {
        sndPlay(SD_DECIDE);
        if (s_list.cursor == 0)
            return NET_SETTINGS_CONFIRMED;
        toConfirmRow();
        g_fePanelResult = 0;
        return 0;
    }
    if (act == FE_ACT_CANCEL) {
        sndPlay(SD_CANCEL);
        if (s_list.cursor == 0)
            return NET_SETTINGS_BACK;
        toConfirmRow();
        return 0;
    }
    if (move == FE_MOVE_UP || move == FE_MOVE_DOWN) {
        bool moved = move == FE_MOVE_UP ? moveUp(press == FE_PRESS_UP) : moveDown(press == FE_PRESS_DOWN);
        if (moved)
            sndPlay(SD_SELECT_01);
        redraw(FE_REDRAW_NET_CURSOR);
        return 0;
    }
    if (move == FE_MOVE_LEFT || move == FE_MOVE_RIGHT)
        stepValue(move == FE_MOVE_RIGHT);
    return 0;
}

uint32_t netSettingsHelp(int32_t n, int32_t v)
{
    static const uint32_t kExtraTime[4] = {0xca005f, 0xca0082, 0xca005e, 0xca005d};
    switch (n) {
    case 0: return 0xc80026;
    case 1: return 0xca0021;
    case 2: return kExtraTime[v & 3];
    case 3: return 0xca0028;
    case 4: return 0xca0051 + uint32_t(v);
    case 5: return v == row(NET_SETTINGS_ROW_STADIUM).workingMaximum ? 0xca0071 : 0xca002e;
    case 6: return v == RANDOM_CHOICE ? 0xca0071 : 0xca002b;
    case 7: return v == RANDOM_CHOICE ? 0xca0071 : 0xca002c;
    case 8: return v == RANDOM_CHOICE ? 0xca0071 : 0xca0070;
    case 9: return 0xca0023;
    default: return 0;
    }
}

void netSettingsApplyToMatch()
{
    for (int32_t i = 0; i < NET_SETTINGS_ROWS; i++) {
        SettingRow &r = row(i);
        r.value = r.working;
        r.minimum = r.workingMinimum;
        r.maximum = r.workingMaximum;
    }
    put(FE_SETUP_LENGTH, value(NET_SETTINGS_ROW_LENGTH));
    put(FE_SETUP_INJURIES, value(NET_SETTINGS_ROW_INJURIES));
    put(FE_SETUP_SHOOTOUT, value(NET_SETTINGS_ROW_SHOOTOUT));
    int32_t stadium = value(NET_SETTINGS_ROW_STADIUM);
    put(FE_SETUP_STADIUM, stadium == FE_STADIUM_RANDOM_ENTRY ? drawStadium() : feStadiumOfEntry(stadium));
    int32_t v = value(NET_SETTINGS_ROW_VENUE1);
    put(FE_SETUP_VENUE_COND1, v == RANDOM_CHOICE ? sysRandomBelow(TWO) : v);
    v = value(NET_SETTINGS_ROW_VENUE3);
    put(FE_SETUP_VENUE_COND3, v == RANDOM_CHOICE ? sysRandomBelow(TWO) : v);
    v = value(NET_SETTINGS_ROW_VENUE2);
    put(FE_SETUP_VENUE_COND2, v == RANDOM_CHOICE ? (sysRandomBelow(WEATHER_DRAW) == WEATHER_RAIN ? 1 : 0) : v);
    int32_t extra = value(NET_SETTINGS_ROW_EXTRA_TIME);
    put(FE_SETUP_EXTRA_TIME, extra != 0 ? 1 : 0);
    put(FE_SETUP_EXTRA_RULE, kExtraTimeRule[extra & 3]);
    feAssignControllers(kNetSides);
}

int16_t netSettingsCondition() { return row(NET_SETTINGS_ROW_CONDITION).value; }
int32_t netSettingsSquadForm() { return netSettingsCondition(); }

void netSettingsRecordReset()
{
    s_list = SettingList{};
    for (int16_t &v : s_saved)
        v = 0;
    s_savedFlag = 0;
}
