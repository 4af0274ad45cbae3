// Screen kit start-up: resource-set tracking, the second stage's loading
// task, and icon sprites of the icon layout.
#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "fs/loader.h"

namespace {

const char kIcons[] = R"(texture demo_tex
cell
  part tex=0 rect=-8,-8,16,16
  box id=3 rect=10,20,16,16 z=5
anim tex=0
  frame cell=0 dur=1
anim tex=0
  frame cell=0 dur=1
anim tex=0
  frame cell=0 dur=1
anim tex=0
  frame cell=0 dur=1
)";

class ScrStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        textfix::setUpFonts();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
    }
    void TearDown() override { uiScreensStop(); }
};

// The tracker's first poll starts the loads and reports 0 even when all is
// in memory; the second reports 1.  Entries of unknown kinds count as ready.
TEST_F(ScrStart, TrackerReportsLoadedOnItsSecondPoll)
{
    ASSERT_NE(uiTestRegister(UI_LAYOUT_ICONS, uiTestCompile(kIcons)), nullptr);
    const UiResourceEntry set[] = {{UI_RES_FONT, UI_FONT_WKM, 2, {}}, {UI_RES_LAYOUT, UI_LAYOUT_ICONS, 2, {}},
                                   {9, 1, 2, {}}};
    EXPECT_EQ(uiResSetReady(set, 3), 1);
    UiResSetTracker *t = uiResSetTrack(set, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(uiResSetPoll(t), 0);
    EXPECT_EQ(uiResSetPoll(t), 1);   // frees the tracker
    EXPECT_EQ(uiResSetPoll(nullptr), 1);
    EXPECT_EQ(uiResSetLoadNow(nullptr, 3), 0);
    // A layout that is not there keeps the set not ready.
    const UiResourceEntry missing[] = {{UI_RES_LAYOUT, 70000, 2, {}}};
    EXPECT_NE(uiResSetReady(missing, 1), 1);
    // Texture packs are ready only when the loader has nothing queued.
    const UiResourceEntry pack[] = {{UI_RES_TEXPACK, 0, 2, {}}};
    EXPECT_EQ(uiResSetReady(pack, 1), fsLoadAllIdle() ? 1 : 0);
}

TEST_F(ScrStart, SecondStageStartsTheLoadingTaskAndIcons)
{
    EXPECT_EQ(uiIconCreate(1), nullptr);   // no icon layout yet
    ASSERT_NE(uiTestRegister(UI_LAYOUT_ICONS, uiTestCompile(kIcons)), nullptr);
    uiScreensStart();
    EXPECT_TRUE(uiLoadingIsRunning());
    UiSprite *seven = uiIconCreate(7);
    UiSprite *two = uiIconCreate(2);
    ASSERT_TRUE(seven && two);
    EXPECT_EQ(seven->animIndex, 0);
    EXPECT_EQ(two->animIndex, 2);
    EXPECT_EQ(uiIconCreateAtBox(1, two, 9), nullptr);   // no box 9
    UiSprite *atBox = uiIconCreateAtBox(1, two, 3);
    ASSERT_NE(atBox, nullptr);
    float pos[4];
    uiSpriteGetPos(atBox, pos);
    EXPECT_FLOAT_EQ(pos[0], 10);
    EXPECT_FLOAT_EQ(pos[1], 20);
    uiScreensStop();
    EXPECT_FALSE(uiLoadingIsRunning());
    EXPECT_EQ(uiIconCreate(1), nullptr);
}

}  // namespace
