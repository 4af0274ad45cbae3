// The restart taker: remembered taker, designated takers by restart, the
// keeper in his own area and the nearest outfield player otherwise.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"

namespace {

// Eleven players in a line up the pitch at x = -12000 + 2000 i, z = 100 i.
DbRestartView sideView()
{
    DbRestartView v = {};
    for (int i = 0; i < 11; i++) {
        v.present[i] = 1;
        v.x[i] = -12000 + 2000 * i;
        v.z[i] = 100 * i;
    }
    const uint8_t takers[5] = {4, 5, 6, 7, 9};
    std::memcpy(v.takerPos, takers, 5);
    v.attackSign = 1;
    v.storedIndex = 255;
    return v;
}

}  // namespace

TEST(RestartTaker, ChoosesByRestartAndRemembers)
{
    struct Case {
        const char *what;
        uint8_t kind;
        int32_t x, z, sign;
        uint8_t stored;
        int absent;   // a player marked injured, -1 none
        int want;
    };
    const Case cases[] = {
        {"remembered taker keeps it", 2, 13440, -8704, 1, 8, -1, 8},
        {"remembered but injured: corner, left side", 2, 13440, -8704, 1, 8, 8, 4},
        {"corner, right side", 2, 13440, 8704, 1, 255, -1, 5},
        {"attacking toward -x the same z is the left side", 2, -13440, 8704, -1, 255, -1, 4},
        {"and the other z the right side", 2, -13440, -8704, -1, 255, -1, 5},
        {"penalty", 3, 11000, 0, 1, 255, -1, 9},
        {"penalty taker hurt: nearest to the spot", 3, 11000, 0, 1, 255, 9, 10},
        {"free kick in the own area: keeper", 0, -11000, 0, 1, 255, -1, 0},
        {"the same point attacking the other way is near", 0, -11000, 0, -1, 255, -1, 7},
        // Free kicks are measured from the point 13465 beyond the centre:
        // near below 8192 units, far below 10240, and nobody designated beyond.
        {"free kick 35 m out: far taker", 0, 13465 - 8960, 0, 1, 255, -1, 6},
        {"exactly 32 m out is far", 0, 13465 - 8192, 0, 1, 255, -1, 6},
        {"just inside 32 m is near", 0, 13465 - 8191, 0, 1, 255, -1, 7},
        {"32 m out across the pitch is far too", 0, 13465, 8192, 1, 255, -1, 6},
        {"exactly 40 m out: nearest", 0, 13465 - 10240, 0, 1, 255, -1, 8},
        {"45 m out: nearest", 0, 2000, 0, 1, 255, -1, 7},
        {"free kick 60 m out: nearest", 0, -2000, 300, 1, 255, -1, 5},
        {"goal kick in the own area: keeper", 5, -12000, 2000, 1, 255, -1, 0},
        {"throw-in: nearest outfield player", 1, 4100, 8704, 1, 255, -1, 8},
        {"keeper absent from his area: nearest outfield", 5, -12000, 0, 1, 255, 0, 1},
    };
    for (const Case &c : cases) {
        DbRestartView v = sideView();
        v.restartKind = c.kind;
        v.spotX = c.x;
        v.spotZ = c.z;
        v.attackSign = c.sign;
        v.storedIndex = c.stored;
        if (c.absent >= 0)
            v.injured[c.absent] = 1;
        EXPECT_EQ(dbRestartTakerPick(&v), c.want) << c.what;
        EXPECT_EQ(v.storedIndex, c.want) << c.what;
    }
}

TEST(RestartTaker, NobodyFitsGivesTheFirstPlayer)
{
    DbRestartView v = sideView();
    std::memset(v.present, 0, sizeof v.present);
    v.restartKind = 1;
    EXPECT_EQ(dbRestartTakerPick(&v), 0);
    v.storedIndex = 200;   // a stored index out of range is ignored
    v.present[3] = 1;
    EXPECT_EQ(dbRestartTakerPick(&v), 3);
    EXPECT_EQ(dbRestartTakerPick(nullptr), 0);
}

// The team sheet keeps its takers in its own order (the penalty taker
// third); plans and the taker rule name them by set-piece kind (the
// penalty last).
TEST(RestartTaker, SheetAndKindOrdersOfTheTakers)
{
    const uint8_t sheet[5] = {10, 11, 12, 13, 14};   // corners, penalty, far, near
    uint8_t kinds[5];
    dbTakersSheetToKinds(sheet, kinds);
    const uint8_t want[5] = {10, 11, 13, 14, 12};
    EXPECT_EQ(std::memcmp(kinds, want, 5), 0);
    EXPECT_EQ(kinds[DB_TAKER_PENALTY], 12);
    EXPECT_EQ(kinds[DB_TAKER_FREE_KICK_FAR], 13);
    EXPECT_EQ(kinds[DB_TAKER_FREE_KICK_NEAR], 14);
    uint8_t back[5];
    dbTakersKindsToSheet(kinds, back);
    EXPECT_EQ(std::memcmp(back, sheet, 5), 0);
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(sheet[dbSheetTakerIndex(k)], kinds[k]) << k;
    EXPECT_EQ(dbSheetTakerIndex(5), -1);
    EXPECT_EQ(dbSheetTakerIndex(-1), -1);
}
