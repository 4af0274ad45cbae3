// The command list's camera menu: the kinds it offers, the swing setting
// only where it applies, back restoring the display options, and the
// commit keeping the choice and releasing the menu's other bindings.
#include <cstring>

#include "prg/camera/cam_director.h"
#include "prg/data/option_data.h"
#include "prg/match/core/records.h"
#include "prg/match/people/pads.h"
#include "prg/matchflow/mf_cmdlist.h"
#include "prg/matchflow/mf_menus.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_screens.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/support/testkit.h"

namespace {

class CameraMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NE(tkRecordingStart(640, 480), nullptr);
        before_ = optData();
        std::memset(&options_, 0, sizeof options_);
        optDataBind(&options_);
        uint8_t *d = optDisplayOptions();
        ASSERT_NE(d, nullptr);
        d[5] = 3;   // kind, swing, followed
        d[6] = 4;
        d[7] = 8;
        mtPadSlots[0].port = 0;
        mtPadSlots[0].team = 0;
        mtPadSlots[0].actor = 1;
        camState.kind = 1;
        camState.swingSetting = 2;
        camState.followed = 8;
        gameSettings.paused = MFL_PAUSE_OPEN;
        gameSettings.pauseOpener = 0;
        ASSERT_EQ(mflCmdListOpen(), 1);
        mflCameraMenuOpen(0, 0, 0, -1);
        ASSERT_NE(mflCameraMenu(), nullptr);
        cues();
    }
    void TearDown() override
    {
        if (mflCameraMenu()) {
            press(0, 6);
            frames(2);
        }
        MenuTest::TearDown();
        optDataBind(before_);
        tkRecordingStop();
    }
    OptionData *before_ = nullptr;
    OptionData options_;
};

TEST_F(CameraMenuTest, WithoutUnlocksTheKindSkipsTheSpecialAndPlayerCameras)
{
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < 12; i++) {
        press(0, 2, 1);   // right
        seen.push_back(mflPause.cameraKindCopy);
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}));
    press(0, 3, 1);       // left
    press(0, 3, 1);
    press(0, 3, 1);
    EXPECT_EQ(mflPause.cameraKindCopy, 11);
    EXPECT_EQ(mflCameraKind9To11(), 1);
}

// The special camera bought in the points shop (unlock 9, read through the
// front end's hook) joins the kinds; the player camera (8) stays away.
TEST_F(CameraMenuTest, TheBoughtSpecialCameraIsOffered)
{
    mflUnlockOwnedOf = [](int32_t unlock) { return unlock == 9 ? 1 : 0; };
    std::vector<int32_t> seen;
    for (int32_t i = 0; i < 12; i++) {
        press(0, 2, 1);   // right
        seen.push_back(mflPause.cameraKindCopy);
    }
    mflUnlockOwnedOf = nullptr;
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
}

TEST_F(CameraMenuTest, TheSwingSettingChangesOnlyForTheKindsThatOfferIt)
{
    press(0, 8, 1);       // the shoulder pair: +1
    EXPECT_EQ(mflPause.cameraSwingCopy, 3);
    press(0, 7, 1);
    press(0, 7, 1);
    press(0, 7, 1);
    EXPECT_EQ(mflPause.cameraSwingCopy, 0);
    press(0, 7, 1);       // 0 wraps to 9
    EXPECT_EQ(mflPause.cameraSwingCopy, 9);
    mflPause.cameraKindCopy = 5;
    cues();
    press(0, 8, 1);
    EXPECT_EQ(mflPause.cameraSwingCopy, 9);
    EXPECT_TRUE(cues().empty());
}

TEST_F(CameraMenuTest, BackRestoresTheDisplayOptionsAndStillAppliesThem)
{
    press(0, 2, 1);
    press(0, 8, 1);
    press(0, 6);          // back
    EXPECT_EQ(mflPause.cameraKindCopy, 3);
    EXPECT_EQ(mflPause.cameraSwingCopy, 4);
    EXPECT_EQ(mflPause.cameraFollowCopy, 8);
    EXPECT_EQ(mflPause.cameraChanged, 1);
    frames(2);
    EXPECT_EQ(mflCameraMenu(), nullptr);
    EXPECT_EQ(mflSubMenu, nullptr);
}

TEST_F(CameraMenuTest, TheCommitKeepsTheChoiceInTheDisplayOptions)
{
    press(0, 2, 1);       // kind 2
    press(0, 8, 1);       // swing 3
    CameraMenu *m = mflCameraMenu();
    press(0, 5);          // decide
    const uint8_t *d = optDisplayOptions();
    EXPECT_EQ(d[5], 2);
    EXPECT_EQ(d[6], 3);
    EXPECT_EQ(d[7], 8);
    EXPECT_EQ(mflPause.cameraChanged, 1);
    for (int32_t i = 1; i < MFL_CAMERA_HANDLERS; i++)
        EXPECT_EQ(m->handles[i], -1) << i;
    frames(2);
    EXPECT_EQ(mflCameraMenu(), nullptr);
    // The camera takes the choice when the list closes.
    mflPause.pauseStep = 2;
    press(0, 6);
    frames(2);
    mflPauseMenuRun();
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
    EXPECT_EQ(camState.kind, 2);
    EXPECT_EQ(camState.swingSetting, 3);
    EXPECT_EQ(mflPause.cameraChanged, 0);
}

}  // namespace
