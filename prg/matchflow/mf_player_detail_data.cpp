// The player detail page's readings of the records (see mf_ratings.h): the
// statistics list's variant and numbers, the grid's colour codes and the
// partner lists.
#include <cstring>

#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_pause_pending.h"
#include "prg/matchflow/mf_ratings.h"

namespace {

enum : int32_t {
    CUP_MENU_KIND = 2,
    LEAGUE_MENU_KIND = 1,
    KIND_NOT_CUP_A = 21,
    KIND_NOT_CUP_B = 25,
    GRID_ROWS = 6,
    GRID_SETS = 3,
};
const int32_t kLineCounts[MFL_DETAIL_VARIANTS] = {36, 49, 37, 50};

uint32_t bits(const uint8_t *rec, int32_t at, int32_t lo, int32_t hi)
{
    uint32_t w = 0;
    std::memcpy(&w, rec + at, 4);
    return (w >> lo) & ((1u << (hi - lo + 1)) - 1u);
}

}  // namespace

int32_t mflDetailPosition(int32_t side, int32_t squadSlot)
{
    return squadSlot >= 0 && squadSlot < MT_SQUAD_SLOTS ? int32_t(mtPlayerRecords[side & 1][squadSlot].abilityWords[0] & 15)
                                                        : 0;
}

int32_t mflDetailVariant(int32_t keeper)
{
    int32_t kind = carCompetitionKind();
    uint8_t menu = mflPause.menuKind[1];
    bool cup = menu == CUP_MENU_KIND || (menu == LEAGUE_MENU_KIND && kind != KIND_NOT_CUP_A && kind != KIND_NOT_CUP_B);
    return (keeper ? 1 : 0) + (cup ? 2 : 0);
}

int32_t mflDetailLineCount(int32_t variant)
{
    return variant >= 0 && variant < MFL_DETAIL_VARIANTS ? kLineCounts[variant] : 0;
}

int32_t mflDetailValue(const uint8_t *rec, int32_t k)
{
    if (!rec)
        return 0;
    // {offset, first bit, last bit} of each number in the list's order.
    static const uint8_t kFields[31][3] = {
        {4, 0, 6},    {4, 7, 18},   {4, 19, 24},  {8, 0, 9},    {4, 25, 30},  {8, 10, 19},  {8, 20, 26},
        {12, 0, 7},   {12, 8, 14},  {12, 15, 20}, {12, 21, 27}, {16, 0, 5},   {16, 6, 13},  {16, 14, 21},
        {16, 22, 31}, {20, 10, 16}, {20, 0, 9},   {20, 17, 23}, {23, 0, 6},   {24, 0, 6},   {24, 7, 10},
        {24, 12, 14}, {24, 11, 11}, {28, 0, 6},   {28, 7, 12},  {28, 13, 18}, {28, 19, 23}, {24, 15, 28},
        {24, 15, 21}, {24, 22, 28}, {31, 0, 6},
    };
    if (k == 27)   // both duel counts together
        return int32_t(bits(rec, 24, 15, 21) + bits(rec, 24, 22, 28));
    if (k >= 0 && k < 31) {
        const uint8_t *f = kFields[k];
        // Bytes +23 and +31: the word would run past them, read the byte.
        if (f[0] == 23 || f[0] == 31)
            return rec[f[0]] & 0x7f;
        return int32_t(bits(rec, f[0], f[1], f[2]));
    }
    if (k == 31) {
        float t = 0;
        std::memcpy(&t, rec + 32, 4);
        return int32_t(t);
    }
    // The counters' bytes +36..+43, some summed.
    static const int8_t kBytes[12][2] = {{36, 39}, {36, 37}, {36, 36}, {37, 37}, {38, 39}, {38, 38},
                                         {39, 39}, {40, 41}, {40, 40}, {41, 41}, {42, 42}, {43, 43}};
    if (k < 32 || k >= MFL_DETAIL_VALUES)
        return 0;
    int32_t sum = 0;
    for (int32_t b = kBytes[k - 32][0]; b <= kBytes[k - 32][1]; b++)
        sum += rec[b];
    return sum;
}

int32_t mflDetailPartners(int32_t side, int32_t index, MflPairCountFn pair, int32_t second,
                          uint8_t out[MFL_PLAYER_LIST])
{
    const uint8_t *list = mflRatingsList(side);
    int32_t n = 0;
    for (int32_t i = 0; i < mflRatingsListLength(side) && n < MFL_PLAYER_LIST; i++) {
        if (i == index)
            continue;
        int32_t from = second ? list[index] : list[i], to = second ? list[i] : list[index];
        if (pair(side, from, to))
            out[n++] = uint8_t(i);
    }
    return n;
}

uint8_t mflDetailGridCode(const uint8_t *area, int32_t cell)
{
    // The export's grid: per row (its zone column) three bytes, byte b
    // holding bit b of each column's grade; the code is the grade itself.
    int32_t r = cell % GRID_ROWS, c = cell / GRID_ROWS;
    auto bit = [&](int32_t set) { return (area[GRID_SETS * r + set] >> c) & 1; };
    return uint8_t(4 * bit(2) + 2 * bit(1) + bit(0));
}
