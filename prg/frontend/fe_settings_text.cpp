// Match settings: the message ids of the value texts and the ticker help.
// The rows that the other set-up lists share keep those lists' texts; the
// texts are in the data set (values in the always-loaded group 0x2 and the
// front end's group 0x12c, help in groups 0xc8 and 0xca).
#include <array>
#include <cstddef>

#include "prg/frontend/fe_list.h"
#include "prg/frontend/fe_services.h"
#include "prg/frontend/fe_settings.h"
#include "prg/frontend/fe_unlock.h"

namespace {

constexpr int32_t kValuesMax = 31;   // values 0-30 of a row

enum : uint32_t {
    HELP_HEADING = 0xc80026,
    HELP_OWN = 0xc80040,          // + row: the help of a row only this list has
    HELP_RANDOM = 0xca0071,       // a random value
    HELP_STADIUM = 0xca002e,
    REFEREE_NAMES = 0x20141,      // + choice 0-9
    MSG_RANDOM = 0x200b4,
    UNLOCK_LEVEL = 6,
};

const uint32_t kLength[] = {0x2000b, 0x2000c, 0x2000d, 0x2000e, 0x2000f, 0x20010};
const uint32_t kLevel[] = {0x12c0024, 0x12c0025, 0x12c0026, 0x12c0027, 0x12c0028};
const uint32_t kLevelExtra[] = {0x12c004a, 0x12c004b, 0x12c004c, 0x12c004d, 0x12c004e, 0x12c004f};
const uint32_t kForm[] = {0x20110, 0x20111, 0x20112, 0x20113, 0x20114, 0x20115};
const uint32_t kOffOn[] = {0x6c000b, 0x6c000a};
const uint32_t kSubs[] = {0x2011a, 0x2011b, 0x2011c, 0x2011d, 0x2011e};
const uint32_t kExtraTime[] = {0x20120, 0x20121, 0x20122, 0x20123};
const uint32_t kTimeOfDay[] = {0x20000, 0x20001, MSG_RANDOM};
const uint32_t kLook[] = {0x20003, 0x20004, MSG_RANDOM};
const uint32_t kWeather[] = {0x20008, 0x20009, MSG_RANDOM};
const uint32_t kBall[] = {0x200c1, 0x200c2, 0x200c3, 0x200c4, 0x200d4, 0x200c5, 0x200c6, MSG_RANDOM};
const uint32_t kKnockout[] = {0x20086, 0x2002c, 0x6c0003};
const uint32_t kSupport[] = {0x2013c, 0x2013d, 0x2013e, 0x2013f, MSG_RANDOM};

// Rows 12 (the stadium) and 14 (the referee) show names instead; row 2's
// table follows the extra level.
const uint32_t *const kValueTables[FE_LIST_ROWS] = {
    nullptr, kLength,  kLevel,  kForm,  kForm,   kOffOn, kSubs,  kExtraTime, kOffOn,   kTimeOfDay,
    kLook,   kWeather, nullptr, kOffOn, nullptr, kBall,  kOffOn, kKnockout,  kSupport, kSupport,
};
const uint32_t *const kValueTablesExtra[FE_LIST_ROWS] = {
    nullptr, kLength,  kLevelExtra, kForm,  kForm,   kOffOn, kSubs,  kExtraTime, kOffOn,   kTimeOfDay,
    kLook,   kWeather, nullptr,     kOffOn, nullptr, kBall,  kOffOn, kKnockout,  kSupport, kSupport,
};

// A row's help for every value (0: its own), and the value that is its
// random choice (-1 none).
constexpr uint32_t kRowHelp[FE_LIST_ROWS] = {0,        0xca0021, 0xca0022, 0, 0,        0xca0023, 0,
                                             0,        0,        0xca002b, 0xca002c, 0xca0070, 0,
                                             0xca0009, 0,        0xca0075, 0xca003f, 0,        0, 0};
constexpr int8_t kRandomValue[FE_LIST_ROWS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, 2,
                                               2,  2,  -1, -1, 10, 7,  -1, -1, 4,  4};
// The knockout row's help of each value.
constexpr uint32_t kKnockoutHelp[3] = {0xca0010, 0xca0011, 0xca007a};
constexpr int32_t kKnockoutRow = 17;

constexpr std::array<std::array<uint32_t, kValuesMax>, FE_LIST_ROWS> helpTable()
{
    std::array<std::array<uint32_t, kValuesMax>, FE_LIST_ROWS> t{};
    for (int32_t row = 1; row < FE_LIST_ROWS; row++)
        for (int32_t v = 0; v < kValuesMax; v++) {
            uint32_t own = kRowHelp[row] ? kRowHelp[row] : HELP_OWN + uint32_t(row);
            t[std::size_t(row)][std::size_t(v)] = v == kRandomValue[row] ? uint32_t(HELP_RANDOM) : own;
        }
    for (int32_t v = 0; v < 3; v++)
        t[kKnockoutRow][std::size_t(v)] = kKnockoutHelp[v];
    return t;
}
constexpr auto kHelp = helpTable();

}  // namespace

const uint32_t *const *feMatchSettingsValueTables()
{
    return feIsUnlocked(UNLOCK_LEVEL) ? kValueTablesExtra : kValueTables;
}

uint32_t feRefereeNameMsg(int32_t choice)
{
    return choice >= 0 && choice < FE_REFEREE_CHOICES - 1 ? REFEREE_NAMES + uint32_t(choice) : 0;
}

uint32_t feMatchSettingsHelp(int32_t row, int32_t value)
{
    if (row == 0)
        return HELP_HEADING;
    if (row == 12)
        return value == FE_STADIUM_RANDOM_ENTRY ? uint32_t(HELP_RANDOM) : uint32_t(HELP_STADIUM);
    if (row < 0 || row >= FE_LIST_ROWS || value < 0 || value >= kValuesMax)
        return 0;
    return kHelp[std::size_t(row)][std::size_t(value)];
}

void feMatchSettingsTicker()
{
    const SettingList &list = g_feSettingsList;
    int32_t row = list.cursor;
    int32_t value = row >= 0 && row < FE_LIST_ROWS ? list.rows[row].working : 0;
    if (uint32_t msg = feMatchSettingsHelp(row, value))
        feTicker(int32_t(msg));
}
