// Corner frames, competition titles, backdrop choice and the page test.
#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/scr_corner.h"
#include "prg/ui/screen/scr_start.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"

namespace {

// Drives corner frames, titles and backdrop choice on a fresh screen kit. Font, cell pool, screen
// and backdrop state outlives a single test, so each setup forgets it before use. Setup runs only
// the first start-up stage; the frame test registers its layout and then calls uiScreensStart
// itself, and teardown stops the screens.
class Corners : public ::testing::Test {
protected:
    void SetUp() override
    {
        textfix::setUpFonts();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        uiBackdropForget();
    }
    void TearDown() override { uiScreensStop(); }
};

TEST_F(Corners, BreatheAroundTheRectangleAndGoOnHide)
{
    EXPECT_EQ(uiCornerFrameCreate(), nullptr);   // no corner layout yet
    std::string lay = "texture demo_tex\ncell\n  part tex=0 rect=0,0,4,4\n";
    for (int a = 0; a < 4; a++)
        lay += "anim tex=0\n  frame cell=0 dur=1\n";
    ASSERT_NE(uiTestRegister(UI_LAYOUT_CORNERS, uiTestCompile(lay)), nullptr);
    uiScreensStart();
    UiCornerFrame *f = uiCornerFrameCreate();
    ASSERT_NE(f, nullptr);
    const float rect[4] = {10, 20, 100, 50};
    uiCornerFrameSetRect(f, rect);
    uiTaskRunFrame();   // the task's start stage
    for (int i = 0; i < 30; i++)
        uiTaskRunFrame();
    // The offset peaks 30 frames after the start stage and is back at zero after 30 more, a
    // 60-frame cycle. Corner 3 then stands at the right edge plus the offset: 10 + 100 + 4.5 =
    // 114.5.
    EXPECT_NEAR(f->dx, 4.5f, 1e-4f);
    float pos[4];
    uiSpriteGetPos(f->corners[3], pos);
    EXPECT_NEAR(pos[0], 110 + 4.5f, 1e-4f);
    for (int i = 0; i < 30; i++)
        uiTaskRunFrame();
    EXPECT_NEAR(f->dx, 0.0f, 1e-4f);
    // Phase 0 puts the corners on the bare rectangle, so corner 2 has y = 20 + 50 = 70.
    uiCornerFramePulse(f, 0);
    uiSpriteGetPos(f->corners[0], pos);
    EXPECT_FLOAT_EQ(pos[0], 10);
    EXPECT_FLOAT_EQ(pos[1], 20);
    uiSpriteGetPos(f->corners[2], pos);
    EXPECT_FLOAT_EQ(pos[1], 70);
    uiCornerFrameHide(f);
    EXPECT_EQ(uiSpriteGetVisible(f->corners[1]), 0);
    uiTaskRunFrame();   // the run step ends, the finish step destroys the corners
    uiTaskRunFrame();
}

TEST_F(Corners, TitlesBackdropsAndPageValues)
{
    // With no message loaded the title is a single space, not null or empty.
    EXPECT_STREQ(uiCompetitionTitle(0, 0, 0), " ");
    auto file = textfix::msgFile({textfix::groupData(108, {{107, 0, "Friendly"}})}, {false});
    ASSERT_NE(uiMsgParseFile(0x30072, file.data(), uint32_t(file.size()), memGetCurrentArea()), nullptr);
    EXPECT_STREQ(uiCompetitionTitle(3, 0, 0), "Friendly");
    uiMsgUnload(0x30072);
    EXPECT_EQ(uiBackdropLoad(2), 65563u);
    EXPECT_EQ(uiBackdropLoad(0), 0u);   // one was chosen before
    // Forgetting reopens the choice, so the 0 for argument 4 comes from the argument itself.
    uiBackdropForget();
    EXPECT_EQ(uiBackdropLoad(4), 0u);
    for (int n = 0; n < 8; n++)
        EXPECT_EQ(uiIsValue3To5(n), n >= 3 && n <= 5 ? 1 : 0);
}

}  // namespace
