// Motion catalogue: every motion id the game names, with the facts its clip
// must have: the facts every caller of the id relies on (the frames it tests,
// waits for or starts at, whether it waits for the end or leaves the clip
// looping, the follow-on it chains, the ball-contact frame and the record
// kind it tests).  Archetypes are chosen by role.  The generator refuses to
// write a clip that breaks a row, and the motion tests check the whole
// generated content against it.
//
// maxFrame: the largest clip frame any caller tests, waits for or starts at
//           (the clip must be longer); -1 none.  "min length N" in a role
//           marks a length raised above the frames callers name, where two
//           callers disagree or a shorter clip would leave a wait unmet.
// end:      END a caller waits for the end (no loop bit); LOOP it is left
//           running (loop bit, sync window); ENDLOOP cycled by hand and waited
//           for (sync window with a tail, no loop bit); FREE no constraint.
// follow:   MC_FOLLOW_NONE (0), MC_FOLLOW_REST (a follow-on is chained: 540),
//           or the id a scene chain names.
// contact:  the clip frame of the ball contact callers state; -1 none.
// kind:     the record kind callers test; -1 the archetype's.
// role:     what callers use the clip for, and any fact behind its numbers.
#pragma once

#include <array>
#include <cstddef>

#include "tools/mkdata/motion/gen_motion_catalogue_bank0.h"
#include "tools/mkdata/motion/gen_motion_catalogue_bank1.h"
#include "tools/mkdata/motion/gen_motion_catalogue_bank2.h"
#include "tools/mkdata/motion/gen_motion_catalogue_bank3.h"
#include "tools/mkdata/motion/gen_motion_types.h"

// The rows of the fixed banks, one table per bank, joined in id order.
template <size_t... N>
constexpr std::array<MotCatRow, (N + ...)> motCatJoin(const MotCatRow (&...tables)[N])
{
    std::array<MotCatRow, (N + ...)> all{};
    size_t k = 0;
    ((void)[&] {
        for (const MotCatRow &r : tables)
            all[k++] = r;
    }(), ...);
    return all;
}

static constexpr auto kMotCatalogue = motCatJoin(kMotCatBank0, kMotCatBank1, kMotCatBank2, kMotCatBank3);

// Each id has one row, and a table in the wrong place shows as ids out of order.
constexpr bool motCatAscending()
{
    for (size_t i = 1; i < kMotCatalogue.size(); i++)
        if (kMotCatalogue[i - 1].id >= kMotCatalogue[i].id)
            return false;
    return true;
}
static_assert(motCatAscending(), "motion catalogue rows out of id order");


// Generic ids 1434-1463 of the style sets: the largest frame any set tests.
static const MotGenericRow kMotGenericCatalogue[] = {
    {1434, 596},
    {1435, 392},
    {1436, 388},
    {1437, 316},
    {1438, 390},
    {1439, 530},
    {1440, 342},
    {1441, 86},
    {1442, 206},
    {1443, 242},
    {1444, 234},
    {1445, 56},
    {1446, 882},
    {1447, 96},
    {1448, 42},
    {1449, 44},
    {1450, 100},
    {1451, 84},
    {1452, 84},
    {1453, 138},
    {1454, 32},
    {1455, -1},
    {1456, 160},
    {1457, 146},
    {1458, -1},
    {1459, 60},
    {1460, -1},
    {1461, -1},
    {1462, -1},
    {1463, -1},
};

// Edit-screen ids 1506-1526 (bank 7): 1509 is the long preview idle of 41 segments.
static const MotGenericRow kMotEditCatalogue[] = {
    {1506, -1},
    {1507, -1},
    {1508, 2},
    {1509, 4214},
    {1510, -1},
    {1511, -1},
    {1512, -1},
    {1513, -1},
    {1514, -1},
    {1515, 32},
    {1516, 28},
    {1517, -1},
    {1518, -1},
    {1519, -1},
    {1520, -1},
    {1521, -1},
    {1522, -1},
    {1523, -1},
    {1524, -1},
    {1525, -1},
    {1526, -1},
};
