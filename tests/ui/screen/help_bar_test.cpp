// Help bar: slot maps by frame rate, row fitting, the fade-in, and the bar
// drawn with two slots against a golden picture.
#include <gtest/gtest.h>

#include "tests/ui/font_fixture.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/screen/help_bar.h"
#include "prg/ui/core/list_pool.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/sprite/uitex.h"
#include "prg/ui/widget/wgt_widget.h"
#include "shell/shell_frame.h"
#include "tools/mkdata/ui/gen_atlas.h"
#include "tests/ui/ui_picture.h"

namespace {

class HelpBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        textfix::setUpFonts();
        uiCellPoolForget();
        uiScreensForget();
        uiScreensInit();
        sysSetFrameRateMode(0);
        uiHelpBarInit();
    }
    void TearDown() override
    {
        uiHelpBarShutdown();
        sysSetFrameRateMode(0);
    }
    const UiHelpSlot &slot(int n) { return *uiHelpBarGetSlot(n); }
};

// With texts only in slots 0 and 3 (buttons 11 and 6) at 60 fps, slot 0's
// box runs to the end of slot 2 and slot 3's to the end of slot 5.
TEST_F(HelpBar, TextBoxesRunOverTheFreeSlotsOfTheirRow)
{
    const UiHelpItem items[] = {{11, "Back"}, {6, "Select"}};
    uiHelpBarSet(items, 2);
    EXPECT_EQ(slot(0).slot, 0);
    EXPECT_EQ(slot(3).slot, 3);
    EXPECT_FLOAT_EQ(slot(0).boxX + slot(0).boxW, 263);
    EXPECT_FLOAT_EQ(slot(3).boxX + slot(3).boxW, 510);
    // Filling slot 1 cuts slot 0 back to its own end.
    uiHelpBarSetOne(12, -1);   // no text: nothing placed
    EXPECT_EQ(slot(1).slot, UI_HELP_EMPTY);
    const UiHelpItem three[] = {{11, "Back"}, {6, "Select"}, {12, "Info"}};
    uiHelpBarSet(three, 3);
    EXPECT_FLOAT_EQ(slot(0).boxX + slot(0).boxW, 34 + 64);
    EXPECT_FLOAT_EQ(slot(1).boxX + slot(1).boxW, 263);
}

TEST_F(HelpBar, MapsByFrameRateAndOverride)
{
    EXPECT_EQ(uiHelpBarSlotOf(12), 1);
    EXPECT_EQ(uiHelpBarSlotOf(14), -1);
    EXPECT_EQ(uiHelpBarUseRegionMap(), 0u);
    EXPECT_EQ(uiHelpBarSlotOf(12), 4);
    // Buttons 7 and 9 share slot 4: the later item is shown.  The set ends the override.
    const UiHelpItem items[] = {{7, "Left"}, {9, "Right"}};
    uiHelpBarSet(items, 2);
    EXPECT_EQ(slot(4).button, 9);
    EXPECT_STREQ(slot(4).text, "Right");
    EXPECT_EQ(uiHelpBarSlotOf(12), 1);
    uiHelpBarShutdown();
    sysSetFrameRateMode(1);
    uiHelpBarInit();
    EXPECT_EQ(uiHelpBarSlotOf(11), 3);
    EXPECT_EQ(uiHelpBarUseRegionMap(), 1u);
    EXPECT_EQ(uiHelpBarSlotOf(12), 4);   // at 50 fps the override is the normal map
    const UiHelpItem two[] = {{5, "A"}, {11, "B"}};   // slots 0 and 3: two rows
    uiHelpBarSet(two, 2);
    EXPECT_FLOAT_EQ(slot(0).boxX + slot(0).boxW, 510);
    EXPECT_FLOAT_EQ(slot(3).boxX + slot(3).boxW, 510);
}

// The fade runs 64 a frame to 255; setting the same pair again keeps it,
// and all-negative ids clear the slots but keep the band.
TEST_F(HelpBar, FadeInIsNotRestartedBySettingTheSamePair)
{
    const UiHelpItem items[] = {{5, "OK"}};
    uiHelpBarSet(items, 1);
    // The task's first frame is its start stage; the fade runs from the second.
    const int want[] = {0, 64, 128, 192, 255, 255};
    for (int f = 0; f < 6; f++) {
        uiTaskRunFrame();
        EXPECT_EQ(slot(2).alpha, want[f]) << "frame " << f;
    }
    uiHelpBarSet(items, 1);
    EXPECT_EQ(slot(2).alpha, 255);
    ASSERT_NE(uiHelpBarBand(), nullptr);
    uiHelpBarSetSixIds(-1, -1, -1, -1, -1, -1);
    uiTaskRunFrame();
    EXPECT_EQ(slot(2).slot, UI_HELP_EMPTY);
    EXPECT_NE(uiHelpBarBand(), nullptr);
    uiHelpBarHideBackground();
    uiTaskRunFrame();
    EXPECT_EQ(uiHelpBarBand(), nullptr);
    // A text of 128 characters or more is not copied.
    std::string longText(200, 'x');
    const UiHelpItem big[] = {{5, longText.c_str()}};
    uiHelpBarSet(big, 1);
    EXPECT_EQ(slot(2).text, nullptr);
}

class HelpBarPicture : public UiPictureTest {};

TEST_F(HelpBarPicture, BandWithTwoSlots)
{
    uiLanguageSet(0);
    uiFontAliasesClear();
    uiFontInitTable(UI_FONT_COUNT, uiFontDefaultTable());
    uiFontInstallDefaultAliases();
    textfix::attachFont(UI_FONT_WKM, textfix::font23());
    textfix::attachFont(UI_FONT_WKB, textfix::font25());
    // The button-icon cells painted here (a bright box with a dark centre),
    // so the picture does not depend on the shared atlas's icon art.
    std::vector<uint8_t> px = atlas::windPixels();
    const int16_t cells[10][4] = {{230, 62, 15, 15}, {214, 62, 15, 15}, {182, 62, 15, 15}, {198, 62, 15, 15},
                                  {222, 80, 22, 15}, {222, 112, 22, 15}, {222, 96, 22, 15}, {222, 128, 22, 15},
                                  {29, 112, 28, 15}, {0, 112, 28, 15}};
    for (auto &c : cells)
        for (int y = c[1]; y < c[1] + c[3]; y++)
            for (int x = c[0]; x < c[0] + c[2]; x++) {
                bool rim = y < c[1] + 2 || y >= c[1] + c[3] - 2 || x < c[0] + 2 || x >= c[0] + c[2] - 2;
                uint8_t *p = &px[(size_t(y) * 256 + size_t(x)) * 4];
                p[0] = p[1] = p[2] = rim ? 240 : 60;
                p[3] = 255;
            }
    std::vector<uint8_t> pack = uiTestTexPack({{"wind", uiTestImage(20000, 256, 256, px)}});
    const char *why = nullptr;
    ASSERT_NE(uiTexPackRegister(0x30000, pack.data(), (uint32_t)pack.size(), memGetCurrentArea(), &why), nullptr);
    uiCellPoolForget();
    uiScreensForget();
    uiScreensInit();
    sysSetFrameRateMode(0);
    uiHelpBarInit();
    const UiHelpItem items[] = {{5, "Enter"}, {11, "Back"}};
    uiHelpBarSet(items, 2);
    for (int f = 0; f < 4; f++)
        uiTaskRunFrame();
    renderFrame();
    int32_t box[4];
    drawnBounds(box);
    EXPECT_EQ(box[1], 224 + 184);
    EXPECT_EQ(box[3], 448);
    expectGolden("help_bar_two_slots");
    uiHelpBarShutdown();
}

}  // namespace
