// Match settings: the rows, their load from the options, the stadium table,
// the confirm into the fixture record and the random conditions.
#include "prg/frontend/fe_settings.h"

#include "prg/data/option_data.h"
#include "prg/frontend/fe_hooks.h"
#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_mode.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_setup.h"
#include "prg/frontend/fe_unlock.h"
#include "prg/match/act/act.h"
#include "prg/match/core/records.h"
#include "prg/matchflow/mf_officials.h"
#include "prg/ui/text/txt_charflags.h"
#include "core/random.h"

// Carries the match settings from the stored options into the list and, once confirmed, back to
// the options and into the fixture record. Loading fills each row's committed value and a working
// copy; the rest of the list code edits the copy, and feStadiumRowFix repairs rows that depend on
// others. feMatchSettingsApply commits the copies, writes options and fixture, notes which rows
// were left on random in s_randomMask, and rolls those. Rolled results go only into the fixture,
// so the options still say random. feSetMatchConditions is a separate path that fills display and
// control settings straight from the options.
SettingList g_feSettingsList;
FeStadiumEntry g_feStadiums[FE_STADIUM_ENTRIES];

namespace {

enum Source : uint8_t { SRC_NONE, SRC_GAME, SRC_DISPLAY };

// The byte is an index into the block that the source names. Row 0 has no source, because its
// value comes from the match type.
struct RowDef {
    uint32_t label;
    Source source;
    uint8_t byte;
    int16_t maximum;
    uint8_t wrap;
};

// The rows: label, the options byte they load from and go back to, the
// upper bound (the lower is 0) and whether they wrap.
const RowDef kRows[FE_LIST_ROWS] = {
    {0, SRC_NONE, 0, 0, 0},
    {0x2000a, SRC_GAME, 0, 5, 1},
    {0x20011, SRC_GAME, 1, 4, 0},
    {0x200a9, SRC_GAME, 3, 5, 0},
    {0x200aa, SRC_GAME, 4, 5, 0},
    {0x20017, SRC_GAME, 2, 1, 1},
    {0x20019, SRC_GAME, 5, 4, 1},
    {0x200ab, SRC_GAME, 6, 3, 1},
    {0x200ad, SRC_GAME, 7, 1, 1},
    {0x20057, SRC_GAME, 8, 2, 1},
    {0x20054, SRC_GAME, 9, 2, 1},
    {0x20007, SRC_GAME, 10, 2, 1},
    {0x20022, SRC_GAME, 13, 29, 1},
    {0x20021, SRC_DISPLAY, 0, 1, 1},
    {0x20056, SRC_GAME, 16, 10, 1},
    {0x12c0030, SRC_DISPLAY, 1, 7, 1},
    {0x12c0031, SRC_DISPLAY, 2, 1, 1},
    {0x2002d, SRC_GAME, 14, 2, 1},
    {0x200b0, SRC_GAME, 11, 4, 1},
    {0x200b1, SRC_GAME, 12, 4, 1},
};

// The ROW_ values index both kRows and the loaded list, so a row that is moved or inserted has to
// change in both places.
enum : int32_t {
    ROW_LENGTH = 1,
    ROW_LEVEL = 2,
    ROW_INJURIES = 5,
    ROW_SUBS = 6,
    ROW_EXTRA_TIME = 7,
    ROW_SHOOTOUT = 8,
    ROW_TIME_OF_DAY = 9,
    ROW_LOOK = 10,
    ROW_WEATHER = 11,
    ROW_STADIUM = 12,
    ROW_VENUE_OPTION = 13,
    ROW_REFEREE = 14,
    ROW_BALL = 15,
    ROW_REPLAY = 16,
    ROW_KNOCKOUT = 17,
    ROW_HOME_SUPPORT = 18,
    ROW_AWAY_SUPPORT = 19,
    LEVEL_MAX_UNLOCKED = 5,
    // The RANDOM_ values equal the maximum of their rows in kRows, one past the last real choice.
    // Change a maximum and its random value together.
    RANDOM_CHOICE = 2,           // rows 9-11
    RANDOM_SUPPORT = 4,          // rows 18 and 19
    RANDOM_BALL = 7,
    RANDOM_REFEREE = 10,
    EXTRA_TIME_LOCKS_SHOOTOUT = 2,
    // Unlock flags.
    UNLOCK_STADIUM_0 = 2,
    UNLOCK_STADIUM_28 = 3,
    UNLOCK_BALLS = 4,
    UNLOCK_REPLAY = 5,
    UNLOCK_LEVEL = 6,
    // Display options.
    DISP_VENUE_OPTION = 0,
    DISP_BALL = 1,
    DISP_REPLAY = 2,
    DISP_SPEED = 3,
    // The controller configuration's control settings, copied to the match.
    PAD_CONTROL_FIRST = 12,
    PAD_CONTROL_BYTES = 5,
    // Random draws.
    STADIUM_DRAW = 28,
    WEATHER_DRAW = 11,
    WEATHER_RAIN = 10,
    SUPPORT_DRAW = 4,
    BALL_DRAW = 7,
    TWO = 2,
    // The officials chooser: kind 0 for a single match.
    OFFICIALS_KIND = 0,
    OFFICIALS = 4,
    // The picture of the random stadium.
    TEXTURE_RANDOM = 20164,
};
// Row 7, extra time: the extra-time rule of each value.
const uint8_t kExtraTimeRule[4] = {0, 0, 2, 1};
// Rows locked for the shoot-out alone.
const int32_t kShootoutLocked[] = {ROW_LENGTH, ROW_LEVEL, ROW_INJURIES, ROW_SUBS, ROW_EXTRA_TIME, ROW_SHOOTOUT,
                                   ROW_REPLAY};
// The character codes of the button pictures the shoot-out's list greys.
constexpr uint32_t kLockGlyphFirst = 0xee81be, kLockGlyphLast = 0xee81bf;

// Row 14: the referees of choices 0-9 (official indices).
const uint8_t kReferees[FE_REFEREE_CHOICES - 1] = {0, 10, 20, 30, 39, 49, 69, 72, 74, 78};

// A set bit means that condition is drawn by feRollRandomConditions. Rolling doesn't clear the
// bits, so a later roll draws again.
uint32_t s_randomMask;

// For other match types the mask can't be changed and nothing is rolled.
bool rollsRandom(uint32_t type) { return type == 0 || type == FE_MATCH_TYPE_TRAINING || type == FE_MATCH_TYPE_SHOOTOUT; }

// The picture numbers come in three separate runs: entries 0-18 give 20077-20095, 19-22 give
// 20097-20100 and 23-28 give 20071-20076. Entry 20 is therefore 20098, and anything above 28 gets
// the random picture.
uint16_t previewTexture(int32_t entry)
{
    if (entry <= 18)
        return uint16_t(20077 + entry);
    if (entry <= 22)
        return uint16_t(20097 + (entry - 19));
    if (entry <= 28)
        return uint16_t(20071 + (entry - 23));
    return TEXTURE_RANDOM;
}

void stadiumsInit()
{
    for (int32_t e = 0; e < FE_STADIUM_ENTRIES; e++) {
        // Each entry stands for the stadium of the same number, except the random entry, which has
        // none until the roll.
        g_feStadiums[e].stadium = e == FE_STADIUM_RANDOM_ENTRY ? uint8_t(FE_STADIUM_NONE) : uint8_t(e);
        g_feStadiums[e].texture = previewTexture(e);
        g_feStadiums[e].excluded = 0;
    }
    // Until a list is loaded the two locked stadiums stay out.
    g_feStadiums[0].excluded = 1;
    g_feStadiums[28].excluded = 1;
}

struct StadiumsAtStart {
    StadiumsAtStart() { stadiumsInit(); }
};
// Its constructor fills the table at start-up, so entry lookups work before a settings list has
// been loaded.
StadiumsAtStart s_stadiumsAtStart;

// Null means the row has no stored byte: loading then uses 0 and confirming skips the row.
uint8_t *sourceBytes(Source s)
{
    switch (s) {
    case SRC_GAME: return optGameOptions();
    case SRC_DISPLAY: return optDisplayOptions();
    default: return nullptr;
    }
}

void put(int32_t offset, int32_t value) { feSetupByteSet(offset, uint8_t(value)); }
// Reads the committed value, not the working copy the player is editing.
int32_t value(int32_t row) { return g_feSettingsList.rows[row].value; }

// Compares at full width before narrowing: a stored 200 in a row with maximum 5 becomes 5.
int16_t clampTo(int32_t v, int16_t low, int16_t high) { return int16_t(v < low ? low : v > high ? high : v); }

void lockRow(SettingRow &r) { r.locked = 1; }

// The four officials lie in consecutive fixture bytes from FE_SETUP_REFEREE. They are read first,
// handed over by address and written back, so the referee byte and both teams must be in the
// fixture before the call.
void chooseOfficials(int32_t shortList, int32_t keepFirst)
{
    uint8_t o[OFFICIALS];
    for (int32_t i = 0; i < OFFICIALS; i++)
        o[i] = feSetupByte(FE_SETUP_REFEREE + i);
    mflChooseOfficials(feSetupTeam(0), feSetupTeam(1), OFFICIALS_KIND, shortList, keepFirst, &o[0], &o[1], &o[2],
                       &o[3]);
    for (int32_t i = 0; i < OFFICIALS; i++)
        put(FE_SETUP_REFEREE + i, o[i]);
}

// The fixture bytes of the confirmed rows, in row order.
void rowsToFixture()
{
    // Random choices are copied as they stand. Time of day 2, for example, stays in the fixture
    // until the roll replaces it with 0 or 1.
    put(FE_SETUP_LENGTH, value(ROW_LENGTH));
    put(FE_SETUP_LEVEL, value(ROW_LEVEL));
    put(FE_SETUP_INJURIES, value(ROW_INJURIES));
    put(FE_SETUP_SUBS, value(ROW_SUBS));
    // One row feeds two fixture bytes: 0 is off, 1 is on with rule 0, 2 is on with rule 2 and 3 is
    // on with rule 1. The mask keeps the index inside the four-entry table.
    int32_t extra = value(ROW_EXTRA_TIME);
    put(FE_SETUP_EXTRA_TIME, extra != 0 ? 1 : 0);
    put(FE_SETUP_EXTRA_RULE, kExtraTimeRule[extra & 3]);
    put(FE_SETUP_SHOOTOUT, value(ROW_SHOOTOUT));
    put(FE_SETUP_VENUE_COND1, value(ROW_TIME_OF_DAY));
    // This row has no bit in the random mask, so its draw happens here and a later roll leaves it
    // alone.
    if (value(ROW_LOOK) == RANDOM_CHOICE)
        put(FE_SETUP_VENUE_COND3, sysRandomBelow(TWO));
    else
        put(FE_SETUP_VENUE_COND3, value(ROW_LOOK));
    put(FE_SETUP_VENUE_COND2, value(ROW_WEATHER));
    // The random entry writes FE_STADIUM_NONE here, and the roll puts a real stadium in its place.
    put(FE_SETUP_STADIUM, feStadiumOfEntry(value(ROW_STADIUM)));
    put(FE_SETUP_VENUE_OPTION, value(ROW_VENUE_OPTION));
    put(FE_SETUP_REFEREE, feRefereeOfChoice(value(ROW_REFEREE)));
    put(FE_SETUP_BALL, value(ROW_BALL));
    put(FE_SETUP_REPLAY, value(ROW_REPLAY));
    // The fixture counts from 1, so the row's 0-2 is stored as 1-3.
    put(FE_SETUP_KNOCKOUT, value(ROW_KNOCKOUT) + 1);
    put(FE_SETUP_HOME_SUPPORT, value(ROW_HOME_SUPPORT));
    put(FE_SETUP_AWAY_SUPPORT, value(ROW_AWAY_SUPPORT));
    // Stadium 0 is played without supporters: it overrides rows 18 and 19.
    if (value(ROW_STADIUM) == 0) {
        put(FE_SETUP_HOME_SUPPORT, 0);
        put(FE_SETUP_AWAY_SUPPORT, 0);
    }
}

// Clears bits as well as setting them, so an earlier random choice doesn't linger. The ball is
// tested through the fixture byte, so this has to run after rowsToFixture and before the roll
// overwrites that byte.
void randomBitsFromRows()
{
    feSetRandomBit(FE_RANDOM_STADIUM, value(ROW_STADIUM) == FE_STADIUM_RANDOM_ENTRY);
    feSetRandomBit(FE_RANDOM_TIME_OF_DAY, value(ROW_TIME_OF_DAY) == RANDOM_CHOICE);
    feSetRandomBit(FE_RANDOM_WEATHER, value(ROW_WEATHER) == RANDOM_CHOICE);
    feSetRandomBit(FE_RANDOM_BALL, feSetupByte(FE_SETUP_BALL) == RANDOM_BALL);
    feSetRandomBit(FE_RANDOM_HOME_SUPPORT, value(ROW_HOME_SUPPORT) == RANDOM_SUPPORT);
    feSetRandomBit(FE_RANDOM_AWAY_SUPPORT, value(ROW_AWAY_SUPPORT) == RANDOM_SUPPORT);
    feSetRandomBit(FE_RANDOM_REFEREE, value(ROW_REFEREE) == RANDOM_REFEREE);
}

// Guards the draw loop in feRollRandomConditions, which would never end if entries 1-28 were all
// excluded. Entry 0 isn't counted because the draw can't reach it.
bool anyOpenStadium()
{
    for (int32_t e = 1; e <= STADIUM_DRAW; e++)
        if (!g_feStadiums[e].excluded)
            return true;
    return false;
}

}  // namespace

uint8_t feStadiumOfEntry(int32_t entry)
{
    return entry >= 0 && entry < FE_STADIUM_ENTRIES ? g_feStadiums[entry].stadium : uint8_t(FE_STADIUM_NONE);
}

// The text isn't copied: the pointer leads into the stadium record itself.
const char *feStadiumName(int32_t stadium)
{
    if (stadium == FE_STADIUM_NONE)
        return nullptr;
    // The record's first field is its name text.
    const uint8_t *record = optStadiumRecord(stadium);
    return record ? reinterpret_cast<const char *>(record) : nullptr;
}

// Choice 3 gives official 30. The random choice, 10, lies past the table and gives
// FE_STADIUM_NONE, which serves here as "no referee" too.
uint8_t feRefereeOfChoice(int32_t choice)
{
    return choice >= 0 && choice < FE_REFEREE_CHOICES - 1 ? kReferees[choice] : uint8_t(FE_STADIUM_NONE);
}

void feMatchSettingsLoad()
{
    SettingList &list = g_feSettingsList;
    uint32_t type = gameSettings.matchType;
    list.cursor = 0;
    list.firstVisible = 0;
    list.scrollFrame = 0;
    // Opens every entry first, so a stadium unlocked since the last load becomes available; then 0
    // and 28 are closed again if still locked.
    for (FeStadiumEntry &e : g_feStadiums)
        e.excluded = 0;
    g_feStadiums[0].excluded = feIsUnlocked(UNLOCK_STADIUM_0) ? 0 : 1;
    g_feStadiums[28].excluded = feIsUnlocked(UNLOCK_STADIUM_28) ? 0 : 1;
    int32_t visible = 0;
    for (int32_t i = 0; i < FE_LIST_ROWS; i++) {
        const RowDef &d = kRows[i];
        SettingRow &r = list.rows[i];
        // A fresh row drops the locks and limits left by the previous load.
        r = SettingRow{};
        r.maximum = d.maximum;
        // Raises the limit from 4 to 5 before the value is clamped. Without the unlock a stored 5
        // comes down to 4.
        if (i == ROW_LEVEL && feIsUnlocked(UNLOCK_LEVEL))
            r.maximum = LEVEL_MAX_UNLOCKED;
        const uint8_t *bytes = sourceBytes(d.source);
        if (i == 0)
            r.value = type == FE_MATCH_TYPE_SHOOTOUT ? 1 : 0;
        else
            r.value = clampTo(bytes ? bytes[d.byte] : 0, 0, r.maximum);   // a damaged option byte comes into range
        r.wrap = d.wrap;
        r.visible = 1;
        visible++;
    }
    // Extra-time value 2 forces the shoot-out on and locks its row, the same rule feStadiumRowFix
    // keeps during editing.
    if (value(ROW_EXTRA_TIME) == EXTRA_TIME_LOCKS_SHOOTOUT) {
        list.rows[ROW_SHOOTOUT].value = 1;
        lockRow(list.rows[ROW_SHOOTOUT]);
    }
    if (!feIsUnlocked(UNLOCK_BALLS))
        lockRow(list.rows[ROW_BALL]);
    if (!feIsUnlocked(UNLOCK_REPLAY))
        lockRow(list.rows[ROW_REPLAY]);
    if (type == FE_MATCH_TYPE_SHOOTOUT) {
        for (int32_t row : kShootoutLocked)
            lockRow(list.rows[row]);
        uiCharFlagsClear(-1, kLockGlyphFirst, kLockGlyphLast, 0);
    }
    // Comes last so that the working copies pick up the forced shoot-out and the raised level
    // limit.
    for (SettingRow &r : list.rows) {
        r.working = r.value;
        r.workingMinimum = r.minimum;
        r.workingMaximum = r.maximum;
    }
    list.rowCount = float(visible);
}

void feMatchSettingsApply()
{
    // Only results 2 and 11 confirm. With any other result the committed rows, options and fixture
    // stay as they were.
    if (g_fePanelResult != 2 && g_fePanelResult != 11)
        return;
    // Must come first, because the steps below read the committed values.
    for (SettingRow &r : g_feSettingsList.rows) {
        r.value = r.working;
        r.minimum = r.workingMinimum;
        r.maximum = r.workingMaximum;
    }
    // Random choices are saved as such, for example ball 7, so the next load shows random again
    // instead of the drawn ball.
    for (int32_t i = 1; i < FE_LIST_ROWS; i++)
        if (uint8_t *bytes = sourceBytes(kRows[i].source))
            bytes[kRows[i].byte] = uint8_t(value(i));
    // The order matters: the officials and the random bits read fixture bytes written here, and
    // the roll needs the finished bits.
    rowsToFixture();
    randomBitsFromRows();
    chooseOfficials(0, 1);
    feRollRandomConditions();
}

void feStadiumRowFix(int32_t direction)
{
    SettingRow &stadium = g_feSettingsList.rows[ROW_STADIUM];
    int32_t v = stadium.working;
    // Moves on in the direction of the player's step while the entry is excluded, wrapping at both
    // ends. Stepping down from 29 onto a locked 28 ends on 27. The count stops the search after
    // one full round if nothing is open.
    for (int32_t n = 0; n < FE_STADIUM_ENTRIES && v >= 0 && v < FE_STADIUM_ENTRIES && g_feStadiums[v].excluded; n++) {
        v += direction < 0 ? -1 : 1;
        if (v < 0)
            v = FE_STADIUM_ENTRIES - 1;
        if (v >= FE_STADIUM_ENTRIES)
            v = 0;
    }
    stadium.working = int16_t(v);
    // In a shoot-out match the load has locked this row for good, and the code below would unlock
    // it.
    if (gameSettings.matchType == FE_MATCH_TYPE_SHOOTOUT)
        return;
    SettingRow &shootout = g_feSettingsList.rows[ROW_SHOOTOUT];
    if (g_feSettingsList.rows[ROW_EXTRA_TIME].working == EXTRA_TIME_LOCKS_SHOOTOUT) {
        shootout.working = 1;
        shootout.locked = 1;
    } else {
        // Lifts only the lock; the value stays at 1 until the player changes it.
        shootout.locked = 0;
    }
}

void feSetRandomBit(int32_t bit, int32_t on)
{
    // Besides checking the match type, this keeps the shift below within the mask's known bits.
    if (!rollsRandom(gameSettings.matchType) || bit < 0 || bit >= FE_RANDOM_BITS)
        return;
    if (on)
        s_randomMask |= 1u << bit;
    else
        s_randomMask &= ~(1u << bit);
}

uint32_t feRandomMask() { return s_randomMask; }

void feRollRandomConditions()
{
    if (!rollsRandom(gameSettings.matchType))
        return;
    uint32_t m = s_randomMask;
    // Redraws until an open entry comes up: a draw below 28 plus 1 covers entries 1-28, the same
    // range anyOpenStadium has checked.
    if ((m & (1u << FE_RANDOM_STADIUM)) && anyOpenStadium()) {
        int32_t e;
        do
            e = 1 + sysRandomBelow(STADIUM_DRAW);
        while (g_feStadiums[e].excluded);
        put(FE_SETUP_STADIUM, g_feStadiums[e].stadium);
    }
    if (m & (1u << FE_RANDOM_TIME_OF_DAY))
        put(FE_SETUP_VENUE_COND1, sysRandomBelow(TWO));
    // One outcome in eleven sets the byte to 1; the other ten give 0.
    if (m & (1u << FE_RANDOM_WEATHER))
        put(FE_SETUP_VENUE_COND2, sysRandomBelow(WEATHER_DRAW) == WEATHER_RAIN ? 1 : 0);
    if (m & (1u << FE_RANDOM_REFEREE))
        chooseOfficials(1, 0);
    // The draw stays below 4, so the fixture can't end up holding the random value itself.
    if (m & (1u << FE_RANDOM_HOME_SUPPORT))
        put(FE_SETUP_HOME_SUPPORT, sysRandomBelow(SUPPORT_DRAW));
    if (m & (1u << FE_RANDOM_AWAY_SUPPORT))
        put(FE_SETUP_AWAY_SUPPORT, sysRandomBelow(SUPPORT_DRAW));
    if (m & (1u << FE_RANDOM_BALL))
        put(FE_SETUP_BALL, sysRandomBelow(BALL_DRAW));
}

// Works from the stored display options, not from the list, so it doesn't need a loaded or
// confirmed list. Without those options nothing is changed, the control settings included.
void feSetMatchConditions()
{
    const uint8_t *disp = optDisplayOptions();
    if (!disp)
        return;
    uint32_t type = gameSettings.matchType;
    put(FE_SETUP_VENUE_OPTION, disp[DISP_VENUE_OPTION]);
    // Training keeps the ball that is already in the fixture.
    if (type != FE_MATCH_TYPE_TRAINING) {
        put(FE_SETUP_BALL, disp[DISP_BALL]);
        // Resolved before setBallKind is called below, so the hook receives a real ball number,
        // not 7.
        if (feSetupByte(FE_SETUP_BALL) == RANDOM_BALL)
            put(FE_SETUP_BALL, sysRandomBelow(BALL_DRAW));
    }
    g_feSetupHooks.setBallKind(feSetupByte(FE_SETUP_BALL));
    put(FE_SETUP_REPLAY, disp[DISP_REPLAY]);
    // The hook is asked only for training. There the stored speed counts only when the sub-mode is
    // zero; otherwise speed 0 is written.
    bool freeMatch = type != FE_MATCH_TYPE_TRAINING || g_feSetupHooks.trainingSubModeZero();
    put(FE_SETUP_SPEED, freeMatch ? disp[DISP_SPEED] : 0);
    for (int32_t slot = 0; slot < OPT_PAD_SLOTS; slot++) {
        // A slot without a configuration keeps its earlier match options. For the others,
        // configuration bytes 12-16 become options 0-4.
        const uint8_t *config = optPadConfig(slot);
        for (int32_t i = 0; config && i < PAD_CONTROL_BYTES; i++)
            actPadMatchOptions[slot].option[i] = config[PAD_CONTROL_FIRST + i];
    }
}

// Leaves the list empty, so feMatchSettingsLoad has to run before the rows mean anything again.
// Stadiums 0 and 28 are excluded as at start-up.
void feMatchSettingsReset()
{
    s_randomMask = 0;
    stadiumsInit();
    g_feSettingsList = SettingList{};
}
