// UI colours: the fixed table, the hue cycle and the pulse.
#include <cstdlib>

#include "prg/ui/core/col_colour.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "tests/ui/ui_fixture.h"

namespace {

class UiColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestReset();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
    }
    void TearDown() override { uiHueCycleStop(); }
};

TEST_F(UiColours, TableLookupChecksItsArguments)
{
    uint8_t c[4] = {1, 2, 3, 4};
    EXPECT_EQ(uiGetColor(8, c), 0);
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], 186);
    EXPECT_EQ(c[2], 48);
    EXPECT_EQ(uiGetColor(11, c), -2);
    EXPECT_EQ(uiGetColor(-1, c), -2);
    EXPECT_EQ(uiGetColor(11, nullptr), -1);
    EXPECT_EQ(c[0], 255);   // untouched by the refusals
}

TEST_F(UiColours, HueAndPulseFollowTheFrameCounter)
{
    uint8_t hue[4], pulse[4];
    // Before the cycle starts: constant green and the lowest alpha.
    uiGetHueColor(hue);
    EXPECT_EQ(hue[0], 0);
    EXPECT_EQ(hue[1], 240);
    EXPECT_EQ(hue[2], 0);
    uiGetPulseColor(pulse);
    EXPECT_EQ(pulse[3], 128);

    uiHueCycleStart();
    uiHueCycleStart();   // once only
    uiTaskRunFrame();    // start stage
    EXPECT_EQ(uiHueCounter(), 0.0f);
    struct { int frame; float counter; int cycles; uint8_t alpha; } steps[] = {
        {1, 1, 0, 129}, {60, 60, 0, 240}, {120, 120, 0, 128}, {121, 1, 1, 129},
    };
    int done = 0;
    for (const auto &s : steps) {
        for (; done < s.frame; done++)
            uiTaskRunFrame();
        EXPECT_EQ(uiHueCounter(), s.counter) << s.frame;
        EXPECT_EQ(uiHueCycles(), s.cycles) << s.frame;
        uint8_t a;
        uiGetPulseAlpha(&a);
        EXPECT_EQ(a, s.alpha) << s.frame;
    }
    // Counter 1 of the second half circle: d just above 0.5, red with a
    // blue ramp near its top; no value of the first half repeats.
    uiGetHueColor(hue);
    EXPECT_EQ(hue[0], 240);
    EXPECT_EQ(hue[1], 0);
    EXPECT_EQ(hue[2], 234);
    uint8_t pale[4], soft[4];
    uiGetHueColorPale(pale);
    uiGetHueColorSoft(soft);
    EXPECT_EQ(pale[0], 240);
    EXPECT_EQ(pale[1], 160);
    EXPECT_EQ(soft[1], 60);
    EXPECT_EQ(soft[2], 234 * 3 / 4 + 60);

    uiHueCycleStop();
    EXPECT_EQ(uiHueCounter(), 0.0f);
    uiGetHueColorPale(nullptr);   // ignored
}

TEST_F(UiColours, HueWalksTheSixSegmentsInOrder)
{
    uiHueCycleStart();
    uiTaskRunFrame();
    // Sample each 40 frames over a full circle: green, cyan, blue, magenta, red, yellow.
    const uint8_t want[6][3] = {{0, 240, 0}, {0, 240, 240}, {0, 0, 240}, {240, 0, 240}, {240, 0, 0}, {240, 240, 0}};
    for (int seg = 0; seg < 6; seg++) {
        uint8_t c[4];
        uiGetHueColor(c);
        int near = 0;
        for (int k = 0; k < 3; k++)
            near += std::abs(c[k] - want[seg][k]) <= 8;
        EXPECT_EQ(near, 3) << "segment " << seg << ": " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
        for (int i = 0; i < 40; i++)
            uiTaskRunFrame();
    }
}

}  // namespace
