// The pre-match scene's loader: background steps wait for four idle loader
// frames; the foreground call finishes what the mode must load at once;
// backing out releases a venue only partly loaded; the quick start.
#include <gtest/gtest.h>

#include <memory>

#include "core/modslot.h"
#include "fs/loader.h"
#include "prg/data/option_data.h"
#include "prg/game/prematch.h"
#include "prg/matchflow/matchflow.h"
#include "prg/matchflow/mf_hud_load.h"
#include "prg/model/model.h"
#include "prg/scene/scene.h"
#include "prg/venue/venue.h"
#include "shell/shell_modes.h"
#include "tests/support/testkit.h"

namespace {

bool moduleActive(int32_t m)
{
    int32_t slot = sysModuleSlot(m);
    return sysSlotModule(slot) == m && sysSlotIsActive(slot);
}

void slotsFresh()
{
    sysSlotsInit();
    sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);
}

TEST(PreMatch, BackgroundStepsWaitForFourIdleFramesForegroundFinishes)
{
    tkHeapFresh();
    slotsFresh();
    // The HUD's stand-in loaders answer done at once (a test that wired the
    // game may have left the real ones in), so only this loader's own
    // frames are counted.
    mflHudLoadersInstall(nullptr);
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
    EXPECT_FALSE(moduleActive(17));
    EXPECT_EQ(scnPreMatchLoadStep(0), 1);
    EXPECT_GT(scnPreMatchInfo().loaderStep, 3);
    EXPECT_TRUE(moduleActive(17));
    mflVenueKept = 0;
}

// The mode's first frame takes modules 3 and 8, then deactivates slot 5
// (module 8's, which keeps its module).
TEST(PreMatch, FirstFrameTakesModulesThreeAndEight)
{
    tkHeapFresh();
    slotsFresh();
    sysModeSet(0, SYS_MODE_PRE_MATCH);
    scnPreMatch();
    EXPECT_TRUE(moduleActive(3));
    EXPECT_EQ(sysModuleSlot(8), 5);
    EXPECT_EQ(sysSlotModule(5), 8);
    EXPECT_FALSE(sysSlotIsActive(5));
    EXPECT_EQ(sysModeGet(1), 1);
}

// "Back" while the venue loader is in its step-wise loading (venue step 1):
// the partial sets are released, no venue was started, nothing is held.
TEST(PreMatch, BackingOutOfAPartlyLoadedVenueReleasesIt)
{
    tkHeapFresh();
    mflVenueKept = 0;
    // The scene objects' switches stay as they were: no venue scene ends.
    objEnableAnimation(1);
    scnVenueLoadReset();
    for (int32_t i = 0; i < 3; i++)
        scnVenueLoadStep(1);
    ASSERT_EQ(scnPreMatchInfo().venueStep, 1);
    fsLoadCancelQueued();
    ASSERT_EQ(scnVenueUnloadStep(), 1);
    EXPECT_EQ(scnVenueBlocksHeld(), 0u);
    EXPECT_EQ(scnVenueStarted(), 0);
    EXPECT_EQ(scnVenueLoadInfo().step, 0);
    EXPECT_EQ(mflVenueKept, 0);
    EXPECT_EQ(objAnimationEnabled(), 1);
    objEnableAnimation(0);
    // The scene's release: the model passes off, the match module's slot
    // cleared.
    slotsFresh();
    sysModuleActivate(17);
    mdlEnable(1);
    scnPreMatchRelease();
    EXPECT_EQ(mdlUpdateEnabled(), 0);
    EXPECT_EQ(mdlDrawEnabled(), 0);
    EXPECT_EQ(sysSlotModule(6), MODULE_NONE);
}

TEST(PreMatch, QuickStartIsGameOptionFifteenWithoutNetwork)
{
    std::unique_ptr<OptionData> own;
    if (!optGameOptions()) {
        own = std::make_unique<OptionData>();
        optDataBind(own.get());
    }
    uint8_t was = optGameOptions()[15];
    optGameOptions()[15] = 0;
    EXPECT_EQ(scnQuickStartEnabled(), 0);
    optGameOptions()[15] = 1;
    EXPECT_EQ(scnQuickStartEnabled(), 1);
    optGameOptions()[15] = was;
    if (own)
        optDataBind(nullptr);
}

}  // namespace
