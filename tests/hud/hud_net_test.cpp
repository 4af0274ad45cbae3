// The HUD in a network session, on a fake session: the network overlays
// exist only then; the port indicators' second of light, their fade and
// their end with the animation; the status indicator's caption in a
// throw-in; the single-player notice kept off; the fade-out that does not
// hide the HUD.
#include <cstring>

#include "core/heap.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/services/svc_net.h"
#include "prg/ui/screen/scr_loading.h"
#include "prg/ui/sprite/spr_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "tests/hud/hud_fixture.h"
#include "tests/ui/font_fixture.h"

namespace {

int32_t s_active;
int32_t active() { return s_active; }
uint8_t localNode() { return 2; }

class HudNet : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        saved = mtNet;
        mtNet.isActive = active;
        mtNet.localNode = localNode;
        s_active = 1;
        registerHudLayouts();
        startWithoutBanner();
        frames(1);
    }
    void TearDown() override
    {
        HudTest::TearDown();
        mtNet = saved;
        s_active = 0;
    }
    MtNetService saved{};
};

TEST_F(HudNet, NetworkOverlaysExistOnlyInASession)
{
    EXPECT_NE(hudNetPortSprite(0), nullptr);
    EXPECT_NE(hudNetStatusSprite(1), nullptr);
    s_active = 0;
    hudReset();
    EXPECT_EQ(hudNetPortSprite(0), nullptr);
    EXPECT_EQ(hudNetStatusSprite(1), nullptr);
}

// Ports 1 and 3 light for a second, fade out over 32 steps and go off when
// their animation ends; a second request while one is on is ignored.
TEST_F(HudNet, TimedPortIndicatorsLightASecondThenFade)
{
    mtReqPeerMark(1);
    frames(1);
    EXPECT_TRUE(hudNetPortOn(1));
    EXPECT_TRUE(uiSpriteGetVisible(hudNetPortSprite(1)));
    EXPECT_EQ(hudNetPortAlpha(1), 254);
    frames(58);
    EXPECT_EQ(hudNetPortAlpha(1), 254);   // one second at the frame rate
    std::vector<int32_t> alphas;
    for (int32_t f = 0; f < 34; f++) {
        frames(1);
        alphas.push_back(hudNetPortAlpha(1));
    }
    EXPECT_LT(alphas[2], alphas[1]);
    EXPECT_GT(alphas[30], 0);   // 32 steps
    EXPECT_EQ(alphas[31], 0);
    mtReqPeerMark(1);   // it is still on: ignored
    frames(1);
    EXPECT_TRUE(hudNetPortOn(1));
    // Its sprite's animation (the toolkit's update pass plays it) ends it.
    int32_t n = 0;
    while (hudNetPortOn(1) && n < 400) {
        uiSpriteUpdate(hudNetPortSprite(1), 0);
        frames(1);
        n++;
    }
    EXPECT_LT(n, 400);
    EXPECT_FALSE(uiSpriteGetVisible(hudNetPortSprite(1)));
    // Port 0 stays lit until switched off.
    mtReqPeerMark(0);
    frames(120);
    EXPECT_TRUE(hudNetPortOn(0));
    mtReqPeerMark(0);
    frames(1);
    EXPECT_FALSE(hudNetPortOn(0));
}

TEST_F(HudNet, StatusCaptionTurnsToTheThrowInTextInPhase3)
{
    using textfix::Entry;
    auto file = textfix::msgFile({textfix::groupData(0x0c, {Entry{0x1c, 0, "WW"}, Entry{0x29, 0, "WWWW"}})}, {true});
    void *block = uiTestHeapCopy(file);
    ASSERT_NE(uiMsgParseFile(uiLangMsgFile(12), block, uint32_t(file.size()), memGetCurrentArea()), nullptr);
    memFree(block);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_FREE_KICK);
    mtReqStatusIndicator(1, 0, 0, 0);
    frames(1);
    EXPECT_TRUE(hudNetStatusVisible());
    ASSERT_NE(hudNetStatusText(2), nullptr);
    EXPECT_STREQ(uiTextGetString(hudNetStatusText(2)), "WW");
    EXPECT_TRUE(uiTextGetVisible(hudNetStatusText(2)));
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
    mtReqStatusIndicator(1, 1, 0, 0);
    frames(1);
    EXPECT_STREQ(uiTextGetString(hudNetStatusText(2)), "WWWW");
    // Flag B shows caption 1 instead.
    mtReqStatusIndicator(1, 0, 1, 0);
    frames(1);
    EXPECT_FALSE(uiTextGetVisible(hudNetStatusText(2)));
    EXPECT_TRUE(uiTextGetVisible(hudNetStatusText(1)));
    uiMsgUnload(uiLangMsgFile(12));
}

TEST_F(HudNet, SingleNoticeStaysOffAndTheFadeOutKeepsTheHudShown)
{
    hudSingleNoticeSet(1, 0);
    frames(2);
    EXPECT_FALSE(hudSingleNoticeVisible());
    int32_t n = 0;
    while (!hudFadeOutStep() && n < 100)
        n++;
    EXPECT_EQ(n, 62);
    EXPECT_EQ(hudShown(), 1);
    hudFadeOutFinish();
}

}  // namespace
