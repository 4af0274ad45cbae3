// Screen cover and loading screen: the cover's alpha steps, the engine fade
// path, and the loading task's poll values through a whole cycle.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_decode.h"
#include "prg/ui/sprite/uitex.h"
#include "gfx/gfx.h"

namespace {

class Loading : public ::testing::Test {
protected:
    void SetUp() override
    {
        textfix::heapOnce();
        gfxFadeReset();
        gfxOverlayInit();
        gfxOverlaySetLevel(128.0f);   // the screen starts clear
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();   // the main task list
        uiCoverFree();
        std::vector<uint8_t> px(16 * 16 * 4, 200);
        UiTexSize size = {0, 0, 16, 16};
        ASSERT_NE(uiTexCreateFromPixels(27000, 4, &size, px.data(), nullptr), nullptr);
    }
    void TearDown() override
    {
        uiLoadingTaskStop();
        uiCoverFree();
        gfxFadeReset();
    }
    // One frame: the tasks, then the engine fade as the frame job steps it.
    void frame()
    {
        uiTaskRunFrame();
        gfxFadeStep();
    }
};

TEST_F(Loading, PictureCoverStepsItsAlphaAndUncovers)
{
    const int16_t alphas[6] = {0, 63, 126, 189, 252, 255};
    for (int call = 0; call < 6; call++) {
        EXPECT_EQ(uiCoverScreen(27000), call == 5 ? 1 : 0) << "call " << call + 1;
        EXPECT_EQ(uiCoverGetAlpha(), alphas[call]);
    }
    EXPECT_EQ(uiCoverGetState(), UI_COVER_COVERED);
    EXPECT_EQ(uiCoverScreen(27000), 1);
    int calls = 1;
    while (!uiUncoverScreen() && calls < 10)
        calls++;
    EXPECT_EQ(calls, 5);   // 255 -> 192, 129, 66, 3, 0
    EXPECT_EQ(uiCoverGetState(), UI_COVER_NONE);
}

// A missing picture falls back to the engine fade; with no cover,
// uncovering returns at once and cancels a fade to black.
TEST_F(Loading, FadeCoverAndUncoverWithNothingCovered)
{
    EXPECT_EQ(uiCoverScreen(0), 0);
    EXPECT_EQ(uiCoverGetPicture(), UI_COVER_FADE);
    int calls = 1;
    while (!uiCoverScreen(0) && calls < 20) {
        gfxFadeStep();
        calls++;
    }
    EXPECT_EQ(calls, 6);       // 0, 63, ... 252, 255: done after the fifth step
    EXPECT_FALSE(gfxOverlayIsClear());
    uiCoverFree();

    EXPECT_EQ(uiCoverScreen(31234), 0);   // not registered
    EXPECT_EQ(uiCoverGetPicture(), UI_COVER_FADE);
    uiCoverFree();

    gfxFade(1, 63);
    gfxFadeStep();
    EXPECT_EQ(uiUncoverScreen(), 1);
    EXPECT_TRUE(gfxOverlayIsClear());
}

// The task's poll values from idle through cover, covered, uncover and back.
TEST_F(Loading, PollValuesThroughAFullCycle)
{
    EXPECT_EQ(uiLoadingPoll(), 1);     // no task
    EXPECT_EQ(uiLoadingEnd(0), 1);
    ASSERT_NE(uiLoadingTaskStart(), nullptr);
    EXPECT_TRUE(uiLoadingIsRunning());
    std::vector<int> polls, states;
    int covered = -1, finished = -1;
    for (int f = 0; f < 40; f++) {
        if (f >= 3 && covered < 0 && uiLoadingEndWithPicture(0, 27000))
            covered = f;
        if (covered >= 0 && f >= covered + 2 && finished < 0 && uiLoadingEndNoCover(0))
            finished = f;
        frame();
        polls.push_back(uiLoadingPoll());
        states.push_back(uiLoadingWork()->state);
    }
    ASSERT_GE(covered, 0);
    ASSERT_GE(finished, 0);
    // Start-up and idle (1), build and cover (2), covered (0), uncover (2), idle again (1).
    std::vector<int> squeezed;
    for (int p : polls)
        if (squeezed.empty() || squeezed.back() != p)
            squeezed.push_back(p);
    EXPECT_EQ(squeezed, (std::vector<int>{1, 2, 0, 2, 1}));
    EXPECT_EQ(states.back(), 1);
    // Requests at frame 3: build (4), first cover step (5), alpha 255 on the sixth cover call.
    EXPECT_EQ(covered, 11);
    // The picture was copied for the cover and the copy released at the end.
    EXPECT_EQ(uiTexFind(UI_COVER_COPY_ID), nullptr);
    EXPECT_TRUE(uiLoadingIsIdle());
    EXPECT_TRUE(uiLoadingEndNoCover(0));
}

TEST(LangTables, ColumnsAndOutOfRange)
{
    uiLanguageSet(0);
    EXPECT_EQ(uiLangMsgFile(30), 30u);
    EXPECT_EQ(uiLangResourceId(125), 7245u);
    EXPECT_EQ(uiLangResourceId(0), 0x30000u);
    EXPECT_EQ(uiLangMsgFile(0), 0x30001u);
    EXPECT_EQ(uiLangResourceId(118), 0x30000u | 143);
    EXPECT_EQ(uiLangMsgFile(23), 0x30000u | 147);
    // The resources follow the text language setting (English here; the
    // language screen's switch is tested with the screen), the message
    // files the kit's language.
    uiLanguageSet(4);
    EXPECT_EQ(uiLangResourceId(118), 0x30000u | 143);
    EXPECT_EQ(uiLangResourceIdFor(118, 4), 0x30000u | 144);
    EXPECT_EQ(uiLangResourceIdFor(123, 4), 0x30000u | 148);
    EXPECT_EQ(uiLangMsgFile(5), 0x30000u | 18);
    EXPECT_EQ(uiLangMsgFile(23), 0x30000u | 149);
    uiLanguageSet(5);   // shares column 0
    EXPECT_EQ(uiLangMsgFile(23), 0x30000u | 147);
    uiLanguageSet(0);
}

}  // namespace
