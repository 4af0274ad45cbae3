// The opening banner and the two-number panel: the banner's run from the
// first show to its end, the settle countdown it keeps while it plays, the
// information-page overlay it opens for the rules that ask for it, and the
// two-number panel shown and hidden with it.
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_overlays.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "tests/hud/hud_fixture.h"

namespace {

class HudBanner : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        registerHudLayouts();
        hudReset();
    }
};

TEST_F(HudBanner, RunsOnceFromTheFirstShowAndCoversThePanelsBelow)
{
    frames(3);
    EXPECT_EQ(hudOpeningBannerState(), 0);   // waits for the first show
    hudShowAll(1);
    frames(1);
    ASSERT_NE(hudOpeningBannerSprite(), nullptr);
    EXPECT_TRUE(uiSpriteGetVisible(hudOpeningBannerSprite()));
    EXPECT_EQ(hudOpeningBannerState(), 1);
    int32_t n = 1;
    while (hudOpeningBannerState() == 1 && n < 400) {
        EXPECT_EQ(hudFlagsBits34(), 1) << n;
        frames(1);
        n++;
    }
    EXPECT_EQ(n, 122);   // the display time of 120 frames, then its end
    frames(3);
    EXPECT_EQ(hudOpeningBannerState(), 5);   // gone: its slot unregistered itself
    EXPECT_EQ(hudOpeningBannerSprite(), nullptr);
}

// A skip ends the display time at once: the banner fades out and goes.
TEST_F(HudBanner, ASkipEndsItEarly)
{
    hudShowAll(1);
    frames(2);
    ASSERT_EQ(hudOpeningBannerState(), 1);
    hudOpeningBannerSkip();
    frames(1);
    EXPECT_EQ(hudOpeningBannerState(), 2);
    frames(4);
    EXPECT_EQ(hudOpeningBannerState(), 5);
}

}  // namespace
