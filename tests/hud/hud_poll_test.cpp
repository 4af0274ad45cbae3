// The request poller: the order of a show request's parts, a fade finish
// cancelling a step posted with it, one player panel for three bits, the
// message panel's values, the score and clock requests against the HUD
// options, and the network words left pending offline.
#include "prg/hud/hud.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/motion/actor.h"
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

// The caption's on and off each reach their own hook once per post; with
// no hooks given the post is still taken.
TEST_F(HudPoll, CaptionPostsCallTheCreateAndDestroyHooks)
{
    static int32_t made, removed;
    made = removed = 0;
    hudReset();
    hudDemoCaptionSet([] { made++; }, [] { removed++; });
    mtReqHighlightStart();
    hudPollRequests();
    hudPollRequests();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(removed, 0);
    mtReqHighlightEnd();
    hudPollRequests();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(removed, 1);
    hudDemoCaptionSet(nullptr, nullptr);
    mtReqHighlightStart();
    hudPollRequests();
    EXPECT_EQ(mtFlagPeek(MF_HIGHLIGHT, 1), 0);
    EXPECT_EQ(made, 1);
}

// Every other word reaches its overlay with the values the table gives it.
TEST_F(HudPoll, EachWordReachesItsOverlay)
{
    hudReset();
    static PlayerObject player;
    struct Case {
        const char *what;
        void (*post)();
        std::vector<HudCall> expect;
    };
    const Case cases[] = {
        {"team lists", [] { mtReqMenuOverlay(1); }, {{"hudTeamListsShow", 1, 0}}},
        {"change panel capped at 2",
         [] {
             matchFlags.subPanelCount = 5;
             matchFlags.subPanelEntry[0][0] = 9;
             matchFlags.word[MF_SUB_PANEL] |= 1;
         },
         {{"hudChangePanelSet", 2, 9}}},
        {"change panel hidden", [] { mtReqSubstitutionPanelClear(); }, {{"hudChangePanelSet", 0, 0}}},
        {"side gauge across the ends",
         [] {
             gameSettings.endsSwapped = 1;
             mtReqSideRumble(0, 1);
         },
         {{"hudKickerSideSet", 1, 1}}},
        {"radar by option bit 0",
         [] {
             gameSettings.endsSwapped = 0;
             gameSettings.hudOptionBits[0] &= uint8_t(~1u);
             mtReqRadarDirty();
             mtReqRadarShow();
         },
         {{"hudRadarMarkRebuild", 0, 0}, {"hudRadarSetShown", 0, 0}}},
        {"notice fader", [] { mtReqOutOfPlay(2); }, {{"hudNoticeFaderSelect", 2, 0}}},
        {"info text hidden does not blink",
         [] {
             mtReqReplayCaptionBlink();
             mtReqReplayCaption(0);
         },
         {{"hudInfoTextShow", 0, 0}}},
        {"info text blinks", [] { mtReqReplayCaptionBlink(); }, {{"hudInfoTextShow", 1, 0}, {"hudInfoTextBlink", 0, 0}}},
        {"replay panel build before close",
         [] { matchFlags.word[MF_INFO_PANEL] = 1u | 2u | 8u; },
         {{"mflReplayPanelRebuild", 0, 0}}},
        {"replay panel close", [] { mtReqInfoPanelClose(); }, {{"mflReplayPanelDestroy", 0, 0}}},
        {"replay panel help and pad",
         [] {
             mtReqInfoPage(1);
             mtReqInfoMode(5);
         },
         {{"mflReplayPanelHelp", 1, 0}, {"mflReplayPanelFrame", 5, 0}}},
        {"team panel flags", [] { mtReqHudOptions(1); }, {{"hudTeamPanelFlagsSet", 1, 0}}},
        {"markers and refresh",
         [] {
             mtReqPlayerMarkers(1);
             mtReqMarkerRefresh();
         },
         {{"hudSetMarkersShown", 1, 0}, {"hudRequestMarkerRefresh", 0, 0}}},
        {"notices",
         [] {
             mtReqNotice(3);
             mtReqNoticeClose();
             mtReqAddedTime(4);
         },
         {{"hudNoticeShowFive", 3, 0}, {"hudNoticeFiveKeep", 0, 0}, {"hudNoticeShowTen", 4, 0}}},
        {"text line on", [] { mtReqTakerPanelFor(7); }, {{"hudTextLineSet", 1, 7}}},
        {"text line off", [] { mtReqTakerPanel(0); }, {{"hudTextLineSet", 0, 0}}},
        {"text line reset", [] { mtReqTakerPanelClose(); }, {{"hudTextLineReset", 0, 0}}},
        {"profile plate, second style",
         [] { mtReqProfileShoot(&player); },
         {{"hudProfilePlateShow", 0, 1}, {"hudProfilePlateIndicators", 0, 0}, {"hudProfilePlateShownSet", 1, 0}}},
        {"status icons", [] { mtReqSlotPanel(1); }, {{"hudStatusIconsShow", 1, 0}}},
        {"goal flash", [] { mtReqResultShow(); }, {{"hudScoreFlashStart", 0, 0}}},
        {"goal flash removed before a shoot-out placing",
         [] {
             mtReqResultSummary();
             mtReqResultScores();
         },
         {{"hudScoreFlashRemove", 0, 0}}},
        {"goal flash blink", [] { mtReqResultText(1); }, {{"hudScoreFlashBlink", 1, 0}}},
    };
    for (const Case &c : cases) {
        calls.clear();
        c.post();
        hudPollRequests();
        ASSERT_EQ(calls.size(), c.expect.size()) << c.what;
        for (size_t i = 0; i < calls.size(); i++) {
            EXPECT_EQ(calls[i].name, c.expect[i].name) << c.what;
            EXPECT_EQ(calls[i].a, c.expect[i].a) << c.what << " " << calls[i].name;
            EXPECT_EQ(calls[i].b, c.expect[i].b) << c.what << " " << calls[i].name;
        }
    }
    // The team panels' bar option is HUD option bit 8 (bit 0 of the second
    // byte).
    for (uint8_t second : {0, 1}) {
        gameSettings.hudOptionBits[1] = second;
        calls.clear();
        hudApplyOptionFlags();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].name, "hudTeamPanelOptions");
        EXPECT_EQ(calls[0].b, second);
    }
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
