// The computer managers' profile table: the fixed first rows, the even row
// of the user and edit teams, rows of zeros where no team is, and every
// value within its range.
#include <cstring>

#include "prg/data/db_manager.h"
#include <gtest/gtest.h>

namespace {

TEST(ManagerProfiles, FixedRowsZerosAndRanges)
{
    struct Case {
        int id;
        uint8_t row[16];
    } cases[] = {
        {0, {2, 3, 2, 1, 1, 2, 4, 3, 4, 3, 4, 2, 2, 1, 3, 0}},
        {1, {2, 3, 2, 1, 1, 2, 2, 3, 3, 3, 4, 3, 4, 1, 3, 0}},
        {2, {2, 2, 3, 2, 1, 3, 3, 0, 4, 4, 4, 3, 3, 2, 3, 0}},
        {209, {2, 2, 2, 2, 2, 2, 2, 11, 2, 2, 2, 2, 2, 2, 2, 0}},
        {210, {2, 2, 2, 2, 2, 2, 2, 11, 2, 2, 2, 2, 2, 2, 2, 0}},
        {289, {2, 2, 2, 2, 2, 2, 2, 11, 2, 2, 2, 2, 2, 2, 2, 0}},
        {290, {2, 2, 2, 2, 2, 2, 2, 11, 2, 2, 2, 2, 2, 2, 2, 0}},
        {205, {}},
        {211, {}},
        {-1, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::memcmp(dbManagerProfile(c.id), c.row, 16), 0) << "team " << c.id;
    for (int id = 0; id < DB_MANAGER_PROFILE_ROWS; id++) {
        const uint8_t *row = dbManagerProfile(id);
        for (int b = 0; b < DB_MANAGER_PROFILE_BYTES; b++)
            EXPECT_LE(row[b], b == 7 ? 18 : 4) << "team " << id << " byte " << b;
    }
}

}  // namespace
