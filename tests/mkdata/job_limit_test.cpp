// mkdata's worker limit: the TL_MKDATA_JOBS setting wins over the machine's
// cores, and a setting that is not a job count falls back to the cores.
#include <gtest/gtest.h>

#include "tools/mkdata/mkdata.h"

namespace {

TEST(MkdataJobs, SettingCapsTheWorkers)
{
    struct Case {
        const char *setting;
        unsigned cores, jobs;
    } cases[] = {
        {"3", 8, 3},   {"1", 32, 1},  {"12", 4, 12},                  // the setting, whatever the machine
        {nullptr, 4, 4}, {nullptr, 32, 8}, {nullptr, 0, 1}, {"", 6, 6},   // unset: the cores, 1-8
        {"0", 8, 8},   {"-2", 8, 8},  {"3x", 8, 8},  {"lots", 2, 2},  // unreadable: the cores
    };
    for (const Case &c : cases)
        EXPECT_EQ(mkJobLimit(c.setting, c.cores), c.jobs) << (c.setting ? c.setting : "(unset)") << " " << c.cores;
}

}  // namespace
