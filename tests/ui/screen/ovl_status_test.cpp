// Overlay status panel on a small layout: setters before the panel is
// ready, the counter's clamping and safe formatting, the alert blink.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/screen/ovl_status.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"
#include "fs/loader.h"
#include "shell/shell_frame.h"

namespace {

// Animations 0 and 1: the lines (text slots 0 and 1); 2: the counter (slot
// 2); 5: the presets (boxes 0-13).
std::string statusLayout()
{
    std::string t = "texture demo_tex\nfont wkm\n";
    t += "cell\n  slot id=0 rect=0,0,200,16\n";
    t += "cell\n  slot id=1 rect=0,0,200,16\n";
    t += "cell\n  slot id=2 rect=0,0,60,16\n";
    t += "cell\n";
    for (int b = 0; b < 14; b++)
        t += "  box id=" + std::to_string(b) + " rect=" + std::to_string(10 * b) + ",-100,4,4 z=" +
             std::to_string(b) + "\n";
    t += "cell\n  part tex=0 rect=0,0,8,8\n";
    const int cellOf[6] = {0, 1, 2, 4, 4, 3};
    for (int a = 0; a < 6; a++)
        t += "anim tex=0\n  frame cell=" + std::to_string(cellOf[a]) + " dur=1\n  frame cell=" +
             std::to_string(cellOf[a]) + " dur=1\n";
    return t;
}

class StatusPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        textfix::setUpFonts();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        sysSetFrameRateMode(0);
        // A hostile counter format: "%s" must print as written.
        auto file = textfix::msgFile({textfix::groupData(0x67, {{0, 0, "%s left: %d"}}),
                                      textfix::groupData(0x1F9, {{0, 0, "ALERT"}})},
                                     {false, false});
        ASSERT_NE(uiMsgParseFile(0x30070, file.data(), uint32_t(file.size()), memGetCurrentArea()), nullptr);
        ASSERT_NE(uiTestRegister(UI_STATUS_LAYOUT, uiTestCompile(statusLayout())), nullptr);
    }
    // The panel's own load requests are dropped: the test registered the
    // layout and texts already, and the start step waits for an idle loader.
    void start()
    {
        ASSERT_EQ(uiStatusStart(), 1);
        fsLoadCancelQueued();
    }
    void TearDown() override
    {
        fsLoadCancelQueued();
        uiStatusStop();
        for (int i = 0; i < 4; i++)
            uiTaskRunFrame();
        uiMsgUnload(0x30070);
    }
};

TEST_F(StatusPanel, CounterClampsAndPrintsAPercentSLiterally)
{
    EXPECT_EQ(uiStatusSetCount(5), 0);   // not started
    start();
    EXPECT_EQ(uiStatusStart(), 0);
    EXPECT_EQ(uiStatusShowCount(1), 0);   // not ready before the start step
    uiTaskRunFrame();
    ASSERT_EQ(uiStatusIsReady(), 1);
    EXPECT_EQ(uiStatusShowCount(1), 1);
    EXPECT_EQ(uiStatusSetCount(1234), 1);
    uiTaskRunFrame();
    const UiStatusCounter *c = uiStatusCounter();
    ASSERT_NE(c->sprite, nullptr);
    EXPECT_EQ(uiStatusCountVisible(), 1);
    EXPECT_STREQ(uiTextGetString(uiSpriteAttachGetText(c->text)), "%s left: 999");
    float pos[4];
    uiSpriteGetPos(c->sprite, pos);
    EXPECT_FLOAT_EQ(pos[0], 60);   // preset 0 = box 6
    uiStatusSetCount(-5);
    uiTaskRunFrame();
    EXPECT_STREQ(uiTextGetString(uiSpriteAttachGetText(c->text)), "%s left: 0");
    EXPECT_EQ(uiStatusSetCountSlot(8), 0);
    uiStatusShowCount(0);
    uiTaskRunFrame();
    EXPECT_EQ(c->sprite, nullptr);
    EXPECT_EQ(uiStatusCountPreset(10), 40);
    EXPECT_EQ(uiStatusCountPreset(12), 0);
}

TEST_F(StatusPanel, LinesCutTo32AndBlinkHalfASecondEach)
{
    start();
    uiTaskRunFrame();
    ASSERT_EQ(uiStatusIsReady(), 1);
    std::string forty(40, 'N');
    uiStatusSetLine0(forty.c_str());
    EXPECT_EQ(std::string(uiStatusLines()->line[0]), std::string(32, 'N'));
    uiStatusSetLine1("");
    EXPECT_STREQ(uiStatusLines()->line[1], " ");
    uiStatusShowLine0(1);
    uiStatusSetLine0Alert(1);
    int textFrames = 0, captionFrames = 0;
    uiTaskRunFrame();
    const UiStatusLines *l = uiStatusLines();
    ASSERT_NE(l->sprite[0], nullptr);
    for (int f = 0; f < 120; f++) {
        uiTaskRunFrame();
        textFrames += uiTextGetVisible(uiSpriteAttachGetText(l->text[0]));
        captionFrames += uiTextGetVisible(uiSpriteAttachGetText(l->caption[0]));
    }
    EXPECT_EQ(textFrames, 60);   // 30 frames each way at 60 fps
    EXPECT_EQ(captionFrames, 60);
    EXPECT_EQ(uiSpriteGetFrame(l->sprite[0]), 1);
}

}  // namespace
