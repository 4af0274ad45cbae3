// The request poller: the order of a show request's parts, a fade finish
// cancelling a step posted with it, one player panel for three bits, the
// message panel's values, the score and clock requests against the HUD
// options, and the network words left pending offline.
#include "prg/hud/hud.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/ui/core/task_task.h"
#include "prg/ui/screen/scr_cover.h"
#include "tests/hud/hud_fixture.h"

namespace {

using HudPoll = HudTest;

TEST_F(HudPoll, ShowRequestAppliesOptionsThenRefreshesThenShows)
{
    hudReset();
    mtReqHudShowApply();
    mtReqHudRefresh();
    calls.clear();
    hudPollRequests();
    // options (team panels), then the refresh (variant, radar, gauges and
    // the options again), then the show.
    EXPECT_EQ(names(), (std::vector<std::string>{"hudTeamPanelOptions", "hudTeamPanelVariantOff", "hudRadarRefresh",
                                                 "hudSideGaugesRefresh", "hudTeamPanelOptions"}));
    EXPECT_EQ(hudShown(), 1);
    EXPECT_EQ(hudAlphaTarget(), 255);
    EXPECT_EQ(mtFlagPeek(MF_HUD_VISIBLE, 0) | mtFlagPeek(MF_HUD_VISIBLE, 2) | mtFlagPeek(MF_HUD_VISIBLE, 3), 0);
}

// A step that ran would start a new series (its next target 251).
TEST_F(HudPoll, FadeFinishPostedWithAStepCancelsTheStep)
{
    for (int32_t finishFirst = 0; finishFirst < 2; finishFirst++) {
        hudFadeOutFinish();
        hudReset();
        hudShowAll(1);
        mtReqHudFadeStep();
        hudPollRequests();
        mtReqHudFadeStep();
        hudPollRequests();
        EXPECT_EQ(hudAlphaTarget(), 251);
        if (finishFirst) {
            mtReqHudFadeFinish();
            mtReqHudFadeStep();
        } else {
            mtReqHudFadeStep();
            mtReqHudFadeFinish();
        }
        hudPollRequests();
        EXPECT_EQ(hudShown(), 0) << finishFirst;
        hudShowAll(1);
        mtReqHudFadeStep();
        hudPollRequests();
        EXPECT_EQ(hudAlphaTarget(), 255) << finishFirst;
        EXPECT_EQ(mtFlagPeek(MF_HUD_FADE, 3), 0);
    }
}

TEST_F(HudPoll, FadeStepAnswersDoneOnlyOnceTheHudIsHidden)
{
    hudReset();
    hudShowAll(1);
    int32_t frames = 0;
    while (!mtReqHudFadeStep() && frames < 100) {
        hudPollRequests();
        frames++;
    }
    EXPECT_EQ(frames, 63);
    EXPECT_EQ(hudShown(), 0);
}

TEST_F(HudPoll, PlayerPanelWithAllThreeBitsShowsOnce)
{
    hudReset();
    mtReqPlayerCaptionFor(5);
    calls.clear();
    hudPollRequests();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "hudPlayerPanelShow");
    EXPECT_EQ(calls[0].a, 5);
    // A changed player while shown shows again; an id out of range reads 255.
    matchFlags.playerCaptionId = 40;
    matchFlags.word[MF_PLAYER_CAPTION] |= 1u << 2;
    calls.clear();
    hudPollRequests();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].a, 255);
    mtReqPlayerCaption(0);
    calls.clear();
    hudPollRequests();
    EXPECT_EQ(names(), (std::vector<std::string>{"hudPlayerPanelHide"}));
}

// The banner's post names the player and the number once; the frames after
// it pass nothing while the banner stays shown.
TEST_F(HudPoll, BannerPostsActOnceEach)
{
    hudReset();
    mtReqHighlightStart();
    mtReqHighlightFlag(1);
    mtReqHighlightPlayer(7);
    mtReqHighlightPoint(23, 0);
    calls.clear();
    hudPollRequests();
    EXPECT_EQ(names(), (std::vector<std::string>{"hudDemoCaption", "hudBannerShown", "hudBannerPlayer",
                                                 "hudBannerNumber"}));
    EXPECT_EQ(calls.at(2).a, 7);
    EXPECT_EQ(calls.at(3).a, 23);
    calls.clear();
    hudPollRequests();
    EXPECT_TRUE(calls.empty());
    // A player outside 1-22 is not named; without a point no number.
    mtReqHighlightStart();
    mtReqHighlightPlayer(0);
    calls.clear();
    hudPollRequests();
    EXPECT_EQ(names(), (std::vector<std::string>{"hudDemoCaption", "hudBannerShown"}));
}

TEST_F(HudPoll, MessagePanelValuesPickMessagesOrHide)
{
    hudReset();
    struct {
        uint32_t value;
        int32_t message;   // 2 hides
    } cases[] = {{2, 0}, {1, 1}, {3, 2}, {0, 2}, {7, 2}};
    for (const auto &c : cases) {
        matchFlags.chargeMode = c.value;
        matchFlags.word[MF_CHARGE_GAUGE] |= 1;
        calls.clear();
        hudPollRequests();
        ASSERT_EQ(calls.size(), 1u) << c.value;
        EXPECT_EQ(calls[0].name, "hudMessagePanelSet");
        EXPECT_EQ(calls[0].a, c.message) << c.value;
    }
    // The setters' own values: 1 and 2 as they are, anything else 3.
    mtReqChargeGauge(2);
    calls.clear();
    hudPollRequests();
    EXPECT_EQ(calls.at(0).a, 0);
}

TEST_F(HudPoll, NetworkWordsStayPendingOffline)
{
    hudReset();
    mtReqPeerMark(1);
    mtReqStatusIndicator(1, 0, 0, 7);
    mtReqSetPiecePrompt(1, 0);
    calls.clear();
    hudPollRequests();
    EXPECT_EQ(mtFlagPeek(MF_PEER_MARKS, 4), 1);
    EXPECT_EQ(mtFlagPeek(MF_STATUS, 0), 1);
    EXPECT_EQ(mtFlagPeek(MF_SETPIECE_PROMPT, 0), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"hudSingleNoticeSet"}));
}

TEST_F(HudPoll, GaugeTakesTheSideAcrossTheEnds)
{
    hudReset();
    gameSettings.endsSwapped = 1;
    matchFlags.rumbleTeam = 0;
    matchFlags.rumbleStrength = 0.5f;
    matchFlags.word[MF_RUMBLE] = (1u << 1) | (1u << 2);
    calls.clear();
    hudPollRequests();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "hudKickerGaugeSet");
    EXPECT_EQ(calls[0].a, 1);
    EXPECT_EQ(calls[0].b, 8);   // 0.5 in sixteenths
    // The hide bit clears the word, then the gauges.
    matchFlags.word[MF_RUMBLE] = 1u | (1u << 1) | (1u << 2);
    calls.clear();
    hudPollRequests();
    EXPECT_EQ(names(), (std::vector<std::string>{"hudKickerGaugeClear"}));
    EXPECT_EQ(matchFlags.word[MF_RUMBLE], 0u);
}

// The screen-cover byte is read every frame, never cleared: one cover
// task while it is set, closed in the frame after it drops.
TEST_F(HudPoll, ScreenCoverFollowsTheMatchsByte)
{
    hudReset();
    matchFlags.overlayTask = 1;
    hudPollRequests();
    hudPollRequests();
    const UiCoverWork *w = uiCoverWork();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mode, 1);
    EXPECT_EQ(w->requests & UI_COVER_CLOSE, 0u);
    uiTaskRunFrame();
    EXPECT_EQ(uiCoverWork(), w);
    matchFlags.overlayTask = 0;
    hudPollRequests();
    EXPECT_NE(w->requests & UI_COVER_CLOSE, 0u);
    for (int32_t i = 0; i < 3; i++)
        uiTaskRunFrame();
    EXPECT_EQ(uiCoverWork(), nullptr);
}

}  // namespace
