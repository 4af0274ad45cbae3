// The HUD core: the alpha's rise after a show, the stepped fade-out and its
// finish, the settle countdown, the slot handlers, the rebuild without a
// second task, the teardown without leaks, and nothing in mode 12.
#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/sprite/grp_group.h"
#include "shell/shell_modes.h"
#include "tests/hud/hud_fixture.h"

namespace {

int32_t s_shownSeen = -1, s_opacitySeen = -1;
void shownSeen(int32_t b) { s_shownSeen = b; }
void opacitySeen(int32_t a) { s_opacitySeen = a; }

int32_t mainTasks()
{
    int32_t n = 0;
    for (UiTask *t = uiTaskListFirst(uiMainTaskList()); t; t = static_cast<UiTask *>(uiListNodeOwner(t->node.next)))
        n++;
    return n;
}

using HudCore = HudTest;

TEST_F(HudCore, ShowingRaisesTheAlphaInEightFrames)
{
    hudReset();
    ASSERT_TRUE(hudIsBuilt());
    EXPECT_EQ(hudAlpha(), 0);
    hudShowAll(1);
    std::vector<int32_t> seen;
    for (int32_t f = 0; f < 9; f++) {
        hudStep();
        seen.push_back(hudAlpha());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{32, 64, 96, 128, 160, 192, 224, 255, 255}));
    hudShowAll(0);
    EXPECT_EQ(hudAlpha(), 0);
    EXPECT_EQ(hudShown(), 0);
}

// The five quad groups' depths and kind words; the overlay pass steps the
// shoot-out score panel, then the kicker panels.
TEST_F(HudCore, GroupsAndTheOverlayPassOrder)
{
    hudReset();
    UiGroup *const groups[] = {hudQuadList(), hudDotGroup(), hudSpareGroup()};
    const float depths[] = {2501.0f, 2502.0f, 2501.0f};
    for (int32_t i = 0; i < 3; i++) {
        ASSERT_NE(groups[i], nullptr);
        EXPECT_EQ(groups[i]->z, depths[i]) << i;
        EXPECT_EQ(groups[i]->kind, 1) << i;
        EXPECT_EQ(groups[i]->layer, HUD_QUEUE) << i;
    }
    calls.clear();
    hudStep();
    std::vector<std::string> panels;
    for (const std::string &n : names())
        if (n == "hudShootoutPanelStep" || n == "mflShootOutPanelStep")
            panels.push_back(n);
    EXPECT_EQ(panels, (std::vector<std::string>{"hudShootoutPanelStep", "mflShootOutPanelStep"}));
}

TEST_F(HudCore, FadeOutStepsTheTargetDownThenHidesAndWaitsForItsFinish)
{
    hudReset();
    hudShowAll(1);
    std::vector<int32_t> targets;
    for (int32_t f = 0; f < 62; f++) {
        ASSERT_EQ(hudFadeOutStep(), 0) << f;
        targets.push_back(hudAlphaTarget());
    }
    EXPECT_EQ(targets.front(), 255);
    EXPECT_EQ(targets[1], 251);
    EXPECT_EQ(targets.back(), 11);
    EXPECT_EQ(hudShown(), 1);
    EXPECT_EQ(hudFadeOutStep(), 1);
    EXPECT_EQ(hudAlphaTarget(), 255);
    EXPECT_EQ(hudShown(), 0);
    // A second series without the finish is done at once.
    hudShowAll(1);
    EXPECT_EQ(hudFadeOutStep(), 1);
    EXPECT_EQ(hudShown(), 1);
    // The finish resets the series; one cut short runs its steps at once.
    hudFadeOutFinish();
    EXPECT_EQ(hudFadeOutStep(), 0);
    EXPECT_EQ(hudFadeOutStep(), 0);
    EXPECT_EQ(hudAlphaTarget(), 251);
    hudFadeOutFinish();
    EXPECT_EQ(hudShown(), 0);
    EXPECT_EQ(hudAlphaTarget(), 255);
    EXPECT_EQ(hudFadeOutStep(), 0);
    // Cut short after its first step, too.
    hudShowAll(1);
    hudFadeOutFinish();
    EXPECT_EQ(hudShown(), 0);
}

TEST_F(HudCore, SettleCountdownCoversTheStartFrameAndTheNext)
{
    hudReset();
    EXPECT_EQ(hudFlagsBits34(), 0);
    hudSettleStart();   // frame f, before its overlay pass
    EXPECT_EQ(hudFlagsBits34(), 1);
    hudStep();
    EXPECT_EQ(hudFlagsBits34(), 1);   // frame f + 1
    hudStep();
    EXPECT_EQ(hudFlagsBits34(), 0);
}

TEST_F(HudCore, SlotHandlersHearTheCurrentStateAtOnce)
{
    hudReset();
    hudShowAll(1);
    frames(2);
    hudRegisterSlot(4, nullptr, nullptr);
    hudSetSlotHandlers(4, shownSeen, opacitySeen);
    EXPECT_EQ(s_shownSeen, 1);
    EXPECT_EQ(s_opacitySeen, 64);
    hudSetShown(0);
    EXPECT_EQ(s_shownSeen, 0);
    // Out of range and unregistered slots are ignored.
    hudRegisterSlot(28, nullptr, nullptr);
    hudUnregisterSlot(4);
    s_shownSeen = -1;
    hudSetShown(1);
    EXPECT_EQ(s_shownSeen, -1);
}

TEST_F(HudCore, RebuildingKeepsOneTaskAndTeardownLeavesNothing)
{
    int32_t tasks = mainTasks();
    uint32_t live = memAreaLiveCount(memGetCurrentArea());
    hudReset();
    EXPECT_EQ(mainTasks(), tasks + 1);
    hudReset();
    EXPECT_EQ(mainTasks(), tasks + 1);
    hudDestroy();
    EXPECT_EQ(mainTasks(), tasks);
    EXPECT_FALSE(hudIsBuilt());
    EXPECT_EQ(memAreaLiveCount(memGetCurrentArea()), live);
}

TEST_F(HudCore, NothingWorksInTheBootScreensMode)
{
    hudReset();
    sysModeSet(0, 12);
    hudShowAll(1);
    EXPECT_EQ(hudShown(), 1);          // the build leaves the shown bit set
    EXPECT_EQ(hudAlphaTarget(), 0);    // but no show ran
    EXPECT_EQ(hudFadeOutStep(), 0);
    EXPECT_EQ(hudAlphaTarget(), 0);
    hudStep();
    sysModeSet(0, 8);
    EXPECT_EQ(hudFadeOutStep(), 0);
    EXPECT_EQ(hudAlphaTarget(), 255);  // the series starts only now
}

}  // namespace
