// The pre-match scene's loader: background steps wait for four idle loader
// frames; the foreground call finishes what the mode must load at once.
#include <gtest/gtest.h>

#include "fs/loader.h"
#include "prg/game/prematch.h"
#include "prg/matchflow/matchflow.h"
#include "tests/support/testkit.h"

namespace {

TEST(PreMatch, BackgroundStepsWaitForFourIdleFramesForegroundFinishes)
{
    tkHeapFresh();
    // A venue already in the scene: the loader goes from step 0 to the menu
    // resources without loading it.
    mflVenueKept = 1;
    scnPreMatchLoadReset();
    ASSERT_TRUE(fsLoadAllIdle());
    // The countdown starts at 3: three calls wait, the fourth steps.
    int32_t calls = 0;
    while (scnPreMatchInfo().loaderStep == 0 && calls < 10) {
        EXPECT_EQ(scnPreMatchLoadStep(1), 0);
        calls++;
    }
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(scnPreMatchInfo().loaderStep, 2);   // the kept venue is skipped
    // The foreground call runs on through the menu resources, module 17 and
    // motion bank 2 and answers done.
    EXPECT_EQ(scnPreMatchLoadStep(0), 1);
    EXPECT_GT(scnPreMatchInfo().loaderStep, 3);
    mflVenueKept = 0;
}

}  // namespace
