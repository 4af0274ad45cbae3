// Busy indicator: keyframe curves and the show / fade-out timing.
#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"
#include "prg/ui/screen/busy_spinner.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"

namespace {

TEST(Keyframes, LoopingCurvesOfTheIndicator)
{
    const UiKeyframe turn[2] = {{0, 0}, {200, 360}}, back[2] = {{0, 240}, {200, -120}};
    const UiKeyframe fade[3] = {{0, 50}, {100, 10}, {200, 50}}, one[1] = {{0, 100}};
    struct Case {
        const UiKeyframe *k;
        int n;
        float t, want;
    } cases[] = {{turn, 2, 100, 180}, {turn, 2, 200, 0},  {turn, 2, 250, 90}, {back, 2, 100, 60},
                 {fade, 3, 100, 10},  {fade, 3, 150, 30}, {one, 1, 77, 100}};
    for (const Case &c : cases)
        EXPECT_FLOAT_EQ(uiKeyframeValue(c.k, c.n, c.t), c.want) << "t " << c.t;
}

// Stop asked on the first frame: the indicator still shows for 21 frames,
// then fades out 24 a frame (11 frames from 255) and the task ends.
TEST(Spinner, StaysTwentyOneFramesThenFadesOut)
{
    textfix::setUpFonts();
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    uiSpinnerStart();
    uiSpinnerStart();   // one at a time
    uiTaskRunFrame();   // start stage
    uiSpinnerStop();
    int shownFrames = 0, fadeFrames = 0;
    for (int f = 0; f < 80 && uiSpinnerGet(); f++) {
        uiTaskRunFrame();
        const UiSpinner *s = uiSpinnerGet();
        if (!s)
            break;
        if (s->state == 1)
            shownFrames++;
        else if (s->state == 2)
            fadeFrames++;
    }
    EXPECT_EQ(shownFrames, 21);
    EXPECT_EQ(fadeFrames, 11);
    EXPECT_EQ(uiSpinnerGet(), nullptr);
    uiSpinnerStart();   // a fresh indicator after the old one ended
    EXPECT_NE(uiSpinnerGet(), nullptr);
}

}  // namespace
