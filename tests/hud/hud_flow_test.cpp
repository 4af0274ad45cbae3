// The match flow's pieces on the HUD: the distance read-out's format and
// caps, a side gauge dropped while a panel settles, the forced logo index,
// the information-page overlay opened twice and closed during its fade-in,
// the display switches with and without a running HUD, the notice fader's
// run, and the launcher's HUD load step.
#include <cstring>

#include "core/modslot.h"
#include "shell/shell_modes.h"
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_overlays.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/scene/scene.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/text/txt_object.h"
#include "tests/hud/hud_fixture.h"

namespace {

class HudFlow : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        registerHudLayouts();
        startWithoutBanner();
        frames(1);
    }
};

TEST_F(HudFlow, DistanceReadOutPrintsThreeDigitsAndMetres)
{
    struct {
        int32_t value;
        const char *text;
    } cases[] = {{1234, "999M"}, {-5, "  0M"}, {42, " 42M"}};
    for (const auto &c : cases) {
        mtReqTakerPanelFor(uint32_t(c.value));
        frames(1);
        EXPECT_STREQ(mflDistanceText(), c.text) << c.value;
        ASSERT_NE(hudText(2), nullptr);
        EXPECT_TRUE(uiTextGetVisible(hudText(2)));
    }
    // Hidden while a panel settles over it, back after.
    hudSettleStart();
    frames(1);
    EXPECT_FALSE(uiTextGetVisible(hudText(2)));
    frames(2);
    EXPECT_TRUE(uiTextGetVisible(hudText(2)));
    mtReqTakerPanel(0);
    frames(1);
    EXPECT_FALSE(uiTextGetVisible(hudText(2)));
}

TEST_F(HudFlow, AGaugeSetWhileAPanelSettlesDropsToZero)
{
    hudApplyOptionFlags();
    frames(1);
    mtReqSideRumble(0, 1);
    matchFlags.rumbleTeam = 0;
    matchFlags.rumbleStrength = 0.5f;
    matchFlags.word[MF_RUMBLE] = (1u << 1) | (1u << 2);
    frames(1);
    EXPECT_EQ(mflGaugeValue(0), 0.5f);
    EXPECT_TRUE(mflGaugeShown(0));
    hudSettleStart();
    matchFlags.word[MF_RUMBLE] = (1u << 1) | (1u << 2);
    frames(1);
    EXPECT_EQ(mflGaugeValue(0), 0.0f);
    EXPECT_FALSE(mflGaugeShown(0));
}

// The match flow's set-piece test, installed by the game, picks the side
// (counted by ends) whose gauge the refresh requests: a value set for the
// other side drops at the next step, and nothing is requested outside the
// set-piece levels.
int32_t onlySideOneTakes(int32_t side) { return side == 1; }

TEST_F(HudFlow, TheSetPieceTestChoosesTheRequestedGauge)
{
    hudApplyOptionFlags();
    frames(1);
    hudSetPieceTestSet(onlySideOneTakes);
    struct {
        int32_t level1, level2, period;
        float kept[2];
    } cases[] = {
        {4, 9, 0, {0.0f, 0.5f}},   // side 1 in the first period keeps gauge 1
        {2, 3, 1, {0.5f, 0.0f}},   // ends changed: the same side is gauge 0
        {1, 1, 0, {0.0f, 0.0f}},   // not a set-piece level: nothing requested
    };
    for (const auto &c : cases) {
        mflGaugeRequest(0, 0);
        mflGaugeRequest(1, 0);
        sysModeSet(1, c.level1);
        sysModeSet(2, c.level2);
        gameSettings.currentPeriod = uint8_t(c.period);
        mflGaugeRefresh();
        mflGaugeSetValue(0, 0.5f);
        mflGaugeSetValue(1, 0.5f);
        frames(1);
        EXPECT_EQ(mflGaugeValue(0), c.kept[0]) << c.level1 << "," << c.level2 << " period " << c.period;
        EXPECT_EQ(mflGaugeValue(1), c.kept[1]) << c.level1 << "," << c.level2 << " period " << c.period;
    }
    hudSetPieceTestSet(nullptr);
}

TEST_F(HudFlow, AForcedLogoIndexIsUsedOnce)
{
    gameSettings.matchType = 0;
    mflLogoIndexForce(9);
    EXPECT_EQ(mflLogoIndexFromMode(), 9);
    EXPECT_EQ(mflLogoIndex(), 9);
    EXPECT_EQ(mflLogoIndexFromMode(), 0);
    mflLogoIndexForce(30);
    EXPECT_EQ(mflLogoIndexFromMode(), 0);   // 18 and above read as 0
    EXPECT_EQ(mflLogoGroupOf(15), 5);
    EXPECT_EQ(mflLogoIsPlain(17), 1);
    EXPECT_EQ(mflLogoIsPlain(3), 0);
}

TEST_F(HudFlow, InformationOverlayOpensOnceAndACloseSkipsToTheFadeOut)
{
    mflInfoOverlayOpen();
    mflInfoOverlayOpen();
    EXPECT_TRUE(mflInfoOverlayIsOpen());
    EXPECT_EQ(objCreatedKinds() & 0x8000, 0x8000);
    frames(4);
    EXPECT_EQ(mflInfoOverlayState(), 2);   // fading in toward 96
    EXPECT_GT(mflInfoOverlayAlpha(), 0);
    mflInfoOverlayClose();
    frames(2);
    EXPECT_EQ(mflInfoOverlayState(), 4);
    int32_t n = 0;
    while (mflInfoOverlayIsOpen() && n < 40) {
        frames(1);
        n++;
    }
    EXPECT_EQ(n, 8);   // the 8-step fade down, the last frame finishing it
    EXPECT_EQ(objCreatedKinds() & 0x8000, 0);
    // Left alone it fades in over 16 steps and holds until closed.
    mflInfoOverlayOpen();
    frames(60);
    EXPECT_EQ(mflInfoOverlayState(), 3);
    EXPECT_EQ(mflInfoOverlayAlpha(), 96);
    mflInfoOverlayDestroy();
    EXPECT_FALSE(mflInfoOverlayIsOpen());
}

TEST_F(HudFlow, InformationOverlayDrivesItsSceneObject)
{
    mflInfoOverlayOpen();
    frames(4);
    const ObjKindValues *v = objKindValues();
    EXPECT_EQ(v->kind15Mode, 2);
    EXPECT_EQ(v->kind15Value[0], 28990u);
    EXPECT_EQ(v->kind15Value[1], 28991u);
    const int16_t rects[2][4] = {{-2500, -1000, 2000, 2000}, {500, -1000, 2000, 2000}};
    EXPECT_EQ(std::memcmp(v->kind15Rect, rects, sizeof rects), 0);
    EXPECT_EQ(objShownKinds() & 0x8000, 0x8000);
    // The object's fade follows the overlay's alpha while it fades in.
    EXPECT_GT(v->kind15Fade, 0);
    EXPECT_EQ(v->kind15Fade, mflInfoOverlayAlpha());
    mflInfoOverlayDestroy();
}

TEST_F(HudFlow, DisplaySwitchesStoreTheirBitsAndApplyThemWhileTheHudRuns)
{
    gameSettings.hudOptionBits[0] = 0;
    gameSettings.hudOptionBits[1] = 0;
    mflHudOptRadarOpaque(1);
    mflHudOptRadarModeB(1);
    mflHudOptTeamBars(1);
    EXPECT_EQ(gameSettings.hudOptionBits[0], 0x83);   // bits 0, 1, 7
    EXPECT_EQ(gameSettings.hudOptionBits[1], 1);      // bit 8
    EXPECT_EQ(hudRadarMode(), 3);
    EXPECT_TRUE(hudTeamPanelBarOption());
    // Switching the radar's opacity leaves it shown.
    frames(1);
    EXPECT_TRUE(hudQuad(0)->visible);
    mflHudOptRadarOpaque(0);
    frames(1);
    EXPECT_TRUE(hudQuad(0)->visible);
    EXPECT_EQ(hudQuadGetAlpha(0), 64);
    mflHudOptRadarModeA(0);
    EXPECT_EQ(gameSettings.hudOptionBits[0], 0x80);
    EXPECT_EQ(hudRadarMode(), 0);
    // Without the HUD only the word changes.
    hudDestroy();
    mflHudOptStatusIcons(1);
    mflHudOptClockA(1);
    EXPECT_EQ(gameSettings.hudOptionBits[0], 0xb0);
}

TEST_F(HudFlow, NoticeFaderFadesInHoldsAndFadesOut)
{
    HudNoticeFader *f = hudNoticeFaderCreate();
    int32_t steps = 0;
    while (hudNoticeFaderRun(f) && steps < 500)
        steps++;
    EXPECT_EQ(steps, 1 + 8 + 1 + 128 + 8);
    gameSettings.matchType = 5;   // training: none
    hudNoticeFaderReset(f);
    EXPECT_EQ(hudNoticeFaderRun(f), 0);
    EXPECT_EQ(hudNoticeFaderRun(nullptr), 0);
    hudNoticeFaderFree(f);
}

int32_t s_commentaryResident;
int32_t commentaryActivate() { return s_commentaryResident; }

TEST_F(HudFlow, LauncherLoadStepWaitsForItsModules)
{
    sysSlotsInit();
    sysModuleTableSet(g_moduleTable, MODULE_TABLE_ROWS);
    hudLoadStepCommentarySet(commentaryActivate);
    s_commentaryResident = 0;
    EXPECT_EQ(hudLoadStep(), 0);
    EXPECT_EQ(hudLoadStep(), 0);   // still in step 0
    calls.clear();
    s_commentaryResident = 1;
    int32_t frames = 0;
    while (!hudLoadStep() && frames < 10)
        frames++;
    EXPECT_LE(frames, 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"hudHeadPartTableLoad"}));
    hudLoadStepCommentarySet(nullptr);
}

}  // namespace
