// Ticker line: the cross-fade is not restarted by the same text, wide
// lines hold and then scroll, and the band goes after switching off.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/font_fixture.h"
#include "core/heap.h"
#include "prg/ui/sprite/lay_layout.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/tick_ticker.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/sprite/uitex.h"
#include "tools/mkdata/ui/gen_layout_compile.h"

namespace {

class Ticker : public ::testing::Test {
protected:
    void SetUp() override
    {
        textfix::setUpFonts();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        ASSERT_NE(uiTestRegister(UI_TICKER_LAYOUT, uiTestCompile("texture demo_tex\ncell\n  part tex=0 "
                                                                  "rect=-256,150,512,24\nanim tex=0\n  frame "
                                                                  "cell=0 dur=1\n")),
                  nullptr);
        uiTickerInit();
        uiTaskRunFrame();   // the task's start stage
    }
    void TearDown() override { uiTickerShutdown(); }
};

TEST_F(Ticker, SameTextKeepsItsFadeAndAShortLineNeverScrolls)
{
    uiTickerSetText("Short news");
    for (int f = 0; f < 6; f++)
        uiTaskRunFrame();
    const UiTicker *t = uiTickerState();
    ASSERT_NE(t->texts[0], nullptr);
    int fade = t->fade;
    EXPECT_GT(fade, 0);
    for (int f = 0; f < 100; f++) {
        uiTickerSetText("Short news");
        uiTaskRunFrame();
    }
    EXPECT_EQ(t->fade, 255);
    EXPECT_FLOAT_EQ(t->texts[0]->x, 32 - 256);
    EXPECT_EQ(t->texts[1], nullptr);
}

TEST_F(Ticker, WideLineHoldsThenAcceleratesAndBandLeavesAfterSwitchingOff)
{
    std::string wide(80, 'A');   // 640 units: wider than 512 - 36 even tightened
    uiTickerSetText(wide.c_str());
    uiTaskRunFrame();            // fade-out of nothing: rebuild requested
    uiTaskRunFrame();            // built
    const UiTicker *t = uiTickerState();
    ASSERT_NE(t->texts[1], nullptr);
    float x0 = t->texts[0]->x;
    for (int f = 0; f < 63; f++)
        uiTaskRunFrame();
    EXPECT_FLOAT_EQ(t->texts[0]->x, x0);   // held for 64 frames
    uiTaskRunFrame();
    EXPECT_FLOAT_EQ(t->speed, 0.15f);
    for (int f = 0; f < 20; f++)
        uiTaskRunFrame();
    EXPECT_FLOAT_EQ(t->speed, 1.2f);
    EXPECT_LT(t->texts[0]->x, x0);
    EXPECT_FLOAT_EQ(t->texts[1]->x - t->texts[0]->x, t->lineWidth + 82);

    ASSERT_NE(t->band, nullptr);
    EXPECT_EQ(t->level, 255);
    EXPECT_EQ(uiTickerEnable(0), 1);
    for (int f = 0; f < 3; f++)
        uiTaskRunFrame();
    EXPECT_NE(t->band, nullptr);
    uiTaskRunFrame();
    EXPECT_EQ(t->band, nullptr);
}

// The band's texture pack may come in after its layout: the band binds the
// layout's textures when it is made.
TEST_F(Ticker, BandBindsTheLayoutsTextures)
{
    UiLayout *l = uiLayoutFind(UI_TICKER_LAYOUT);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(uiLayoutTextureId(l, 0), 0u) << "demo_tex is not a name yet";
    std::vector<uint8_t> pack = uiTestTexPack({{"demo_tex", uiTestImage(21600, 32, 32, texDemoPixels())}});
    ASSERT_NE(uiTexPackRegister(0x10023, pack.data(), uint32_t(pack.size()), memGetCurrentArea(), nullptr), nullptr);
    uiTickerSetText("AB");
    for (int f = 0; f < 4 && !uiTickerState()->band; f++)
        uiTaskRunFrame();
    ASSERT_NE(uiTickerState()->band, nullptr);
    EXPECT_EQ(uiLayoutTextureId(l, 0), 21600u);
}

}  // namespace
