// The replay control panel over the data set's layout: held play keeps the
// play picture lit and the replay running, pause switches to the pause
// picture, the clip's end shows the pause picture even while play is held,
// a press restarts the blink, the bar follows the cursor through the clip,
// and without the layout nothing is built or shown.
#include <cstring>

#include "prg/hud/hud_replay_panel.h"
#include "prg/match/core/records.h"
#include "prg/match/record/replay_ring.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "tests/hud/hud_fixture.h"
#include "tests/ui/ui_fixture.h"
#include "tools/mkdata/ui/hud_layouts.h"

namespace {

constexpr uint32_t PLAY = 0x100000, PAUSE = 0x40000, RIGHT = 0x2;

class ReplayPanelTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        std::memset(&mflReplayPanel, 0, sizeof mflReplayPanel);
        rplCursor.clipStart = 10;
        rplCursor.clipEnd = 200;
        matchState.replayFrame = 40;
    }
    void TearDown() override
    {
        mflReplayPanelDestroy();
        HudTest::TearDown();
    }
    static void build()
    {
        ASSERT_NE(uiTestRegister(RPP_LAYOUT, uiTestCompile(hudReplayPanelLayoutText())), nullptr);
        mflReplayPanelRebuild(1);
    }
    static bool lit(int32_t picture) { return (mflReplayPanel.lit >> picture) & 1u; }
    static bool running() { return (mflReplayPanel.state & RPP_RUNNING) != 0; }
};

TEST_F(ReplayPanelTest, PlayAndPausePicturesFollowTheButtonsAndTheClipEnd)
{
    build();
    ASSERT_EQ(mflReplayPanel.state & (RPP_BUILT | RPP_SHOWN), RPP_BUILT | RPP_SHOWN);
    for (UiSprite *s : mflReplayPanel.sprites)
        ASSERT_NE(s, nullptr);

    mflReplayPanelStep(PLAY, 0);
    for (int32_t i = 0; i < 5; i++)
        mflReplayPanelStep(PLAY, 0);
    EXPECT_TRUE(running());
    EXPECT_TRUE(lit(0));
    EXPECT_TRUE(lit(RPP_PLAY_PICTURE));
    EXPECT_FALSE(lit(RPP_PAUSE_PICTURE));

    mflReplayPanelStep(PAUSE, 0);
    EXPECT_FALSE(running());
    EXPECT_FALSE(lit(0));
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(lit(RPP_PAUSE_PICTURE));
    EXPECT_FALSE(lit(RPP_PLAY_PICTURE));

    // Play held again, but the cursor stands at the clip's end.
    mflReplayPanelStep(0, 0);
    matchState.replayFrame = rplCursor.clipEnd;
    mflReplayPanelStep(PLAY, 0);
    EXPECT_TRUE(lit(RPP_PAUSE_PICTURE));
    EXPECT_FALSE(running());
    // The stop button's byte stops it too.
    matchState.replayFrame = 40;
    mflReplayPanelStep(PLAY, 1);
    EXPECT_TRUE(lit(RPP_PAUSE_PICTURE));
}

TEST_F(ReplayPanelTest, StepWithPlayChangedStopsAndAPressRestartsTheBlink)
{
    build();
    // The step button held while play is pressed stops the replay.
    mflReplayPanelStep(RIGHT, 0);
    mflReplayPanelStep(RIGHT | PLAY, 0);
    EXPECT_FALSE(running());
    for (int32_t i = 0; i < 40; i++)
        mflReplayPanelStep(RIGHT | PLAY, 0);
    EXPECT_EQ(mflReplayPanel.frames, 40);
    // Picture 10 (the step key) is half-lit at frame 31 of its blink...
    EXPECT_EQ(uiSpriteGetFrame(mflReplayPanel.sprites[10]), 1);
    // ...and a new press starts every lit picture's cycle again.
    mflReplayPanelStep(RIGHT | PLAY | 0x1, 0);
    EXPECT_EQ(mflReplayPanel.frames, 0);
    EXPECT_EQ(uiSpriteGetFrame(mflReplayPanel.sprites[10]), 0);
    EXPECT_EQ(uiSpriteGetFrame(mflReplayPanel.sprites[9]), 0);
    mflReplayPanelStep(RIGHT | PLAY | 0x1, 0);
    EXPECT_EQ(uiSpriteGetFrame(mflReplayPanel.sprites[9]), 1);
    // An unlit picture rests on frame 0.
    EXPECT_EQ(uiSpriteGetFrame(mflReplayPanel.sprites[8]), 0);
}

TEST_F(ReplayPanelTest, BarGrowsWithTheCursorAcrossTheRingWrap)
{
    build();
    ASSERT_NE(mflReplayPanel.bar, nullptr);
    ASSERT_GT(mflReplayPanel.barWidth, 0.0f);
    struct {
        uint16_t start, cursor;
        int32_t done;
    } cases[] = {{10, 10, 0}, {10, 160, 150}, {250, 100, 150}, {0, 299, 299}};
    for (const auto &c : cases) {
        rplCursor.clipStart = c.start;
        matchState.replayFrame = c.cursor;
        mflReplayPanelBar();
        float v[16];
        uiQuadGetVertices(mflReplayPanel.bar, v);
        EXPECT_FLOAT_EQ(v[4] - v[0], mflReplayPanel.barWidth * float(c.done) / 300.0f) << c.start << " " << c.cursor;
    }
}

TEST_F(ReplayPanelTest, WithoutTheLayoutNothingIsBuiltOrShown)
{
    mflReplayPanelShow(1);
    EXPECT_EQ(mflReplayPanel.state & (RPP_BUILT | RPP_SHOWN), 0);
    mflReplayPanelCreate();
    EXPECT_EQ(mflReplayPanel.state & RPP_BUILT, 0);
    mflReplayPanelStep(PLAY, 0);
    EXPECT_EQ(mflReplayPanel.lit, 0u);
    mflReplayPanelDestroy();
}

}  // namespace
