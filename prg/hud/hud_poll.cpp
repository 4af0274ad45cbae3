// The HUD's request poller: the match posts what it wants shown into the
// request words of MatchFlags; once a frame, before the alpha step and the
// overlay pass, the poller takes each pending request, strictly in this
// order, and calls the overlay that carries it out.  A word without its
// pending bit costs one read; a request posted several times before the
// poll acts once, with the last payload.
#include "prg/hud/hud.h"
#include "prg/hud/hud_pending.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/ui/screen/scr_cover.h"

namespace {

int32_t take(MtFlagWord w, int bit) { return mtFlagTake(w, bit); }
int32_t peek(MtFlagWord w, int bit) { return mtFlagPeek(w, bit); }

enum : int32_t { COVER_MODE = 1, PLAYER_NONE = 255, PLAYER_LAST = 22 };

void screenCover()
{
    if (matchFlags.overlayTask) {
        uiCoverOpen();
        uiCoverSetMode(COVER_MODE);
    } else {
        uiCoverClose();
    }
}

void hudVisible()
{
    if (!take(MF_HUD_VISIBLE, 0))
        return;
    int32_t apply = take(MF_HUD_VISIBLE, 2);
    int32_t refresh = take(MF_HUD_VISIBLE, 3);
    int32_t shown = peek(MF_HUD_VISIBLE, 1);
    if (apply)
        hudApplyOptionFlags();
    if (refresh)
        hudRefreshAll();
    hudShowAll(shown);
}

void teamLists()
{
    if (take(MF_MENU_OVERLAY, 0))
        hudTeamListsShow(peek(MF_MENU_OVERLAY, 1));
}

void changePanel()
{
    if (!take(MF_SUB_PANEL, 0))
        return;
    uint32_t n = matchFlags.subPanelCount < 2 ? matchFlags.subPanelCount : 2;
    hudChangePanelSet(int32_t(n), n ? matchFlags.subPanelEntry : nullptr);
}

void kickerGauge()
{
    if (peek(MF_RUMBLE, 0)) {
        matchFlags.word[MF_RUMBLE] = 0;
        matchFlags.rumbleStrength = 0.0f;
        matchFlags.rumbleTeam = 0;
        hudKickerGaugeClear();
    }
    if (!take(MF_RUMBLE, 1))
        return;
    if (peek(MF_RUMBLE, 2))
        hudKickerGaugeSet(int32_t(matchFlags.rumbleTeam ^ gameSettings.endsSwapped), matchFlags.rumbleStrength);
    else
        hudKickerGaugeOff();
}

void kickerSide()
{
    if (take(MF_SIDE_RUMBLE, 0))
        hudKickerSideSet(peek(MF_SIDE_RUMBLE, 1) ^ gameSettings.endsSwapped, peek(MF_SIDE_RUMBLE, 2));
}

void scoreClock()
{
    if (take(MF_SCORE_CLOCK_A, 0))
        hudScoreClockOptionA(peek(MF_SCORE_CLOCK_A, 1) && hudOptionBit(HUD_OPT_SCORE));
    if (take(MF_SCORE_CLOCK_B, 0))
        hudScoreClockOptionB(peek(MF_SCORE_CLOCK_B, 1) && hudOptionBit(HUD_OPT_CLOCK));
}

void radar()
{
    if (take(MF_RADAR, 0))
        hudRadarMarkRebuild();
    if (take(MF_RADAR, 1))
        hudRadarSetShown(hudOptionBit(HUD_OPT_RADAR));
}

void caption()
{
    if (take(MF_OUT_OF_PLAY, 0))
        hudNoticeFaderSelect(matchFlags.outOfPlayKind);
}

// A finish posted with a step cancels the step: taking bit 1 clears bit 2.
void hudFade()
{
    if (!take(MF_HUD_FADE, 0))
        return;
    int32_t finish = take(MF_HUD_FADE, 1);
    if (finish)
        take(MF_HUD_FADE, 2);
    int32_t step = peek(MF_HUD_FADE, 2);
    if (finish)
        hudFadeOutFinish();
    if (step)
        mtHudFadeStepAnswer(hudFadeOutStep());
}

void infoText()
{
    if (!take(MF_REPLAY_CAPTION, 0))
        return;
    int32_t shown = peek(MF_REPLAY_CAPTION, 1);
    hudInfoTextShow(shown);
    if (shown && peek(MF_REPLAY_CAPTION, 2))
        hudInfoTextBlink();
}

void replayPanel()
{
    if (take(MF_INFO_PANEL, 0)) {
        int32_t build = take(MF_INFO_PANEL, 1);
        int32_t shown = peek(MF_INFO_PANEL, 2);
        int32_t close = take(MF_INFO_PANEL, 3);
        if (build)
            hudReplayPanelBuild(shown);
        else if (close)
            hudReplayPanelClose();
        else
            hudReplayPanelShown(shown);
    }
    if (take(MF_INFO_PAGE, 0))
        hudReplayPanelHelp(peek(MF_INFO_PAGE, 1));
    if (take(MF_INFO_MODE, 0))
        hudReplayPanelPad(int32_t((matchFlags.word[MF_INFO_MODE] >> 1) & 7));
}

uint32_t captionPlayer()
{
    uint32_t p = matchFlags.playerCaptionId;
    return p <= uint32_t(PLAYER_LAST) ? p : uint32_t(PLAYER_NONE);
}

// Pending, shown and changed all set show the panel once: showing clears
// the changed bit.
void playerPanel()
{
    if (take(MF_PLAYER_CAPTION, 0)) {
        if (peek(MF_PLAYER_CAPTION, 1)) {
            hudPlayerPanelShow(captionPlayer());
            take(MF_PLAYER_CAPTION, 2);
        } else {
            hudPlayerPanelHide();
        }
    }
    if (take(MF_PLAYER_CAPTION, 2) && peek(MF_PLAYER_CAPTION, 1))
        hudPlayerPanelShow(captionPlayer());
}

void teamPanelsAndMarkers()
{
    if (take(MF_HUD_OPTIONS, 0))
        hudTeamPanelFlagsSet(peek(MF_HUD_OPTIONS, 1));
    if (take(MF_MARKERS, 0))
        hudSetMarkersShown(peek(MF_MARKERS, 1));
    if (take(MF_MARKERS, 2))
        hudRequestMarkerRefresh();
}

void notices()
{
    if (take(MF_NOTICE, 2))
        hudNoticeShowFive(matchFlags.noticeValue);
    if (take(MF_NOTICE, 0))
        hudNoticeFiveKeep();
    if (take(MF_ADDED_TIME, 2))
        hudNoticeShowTen(matchFlags.addedTimeMinutes);
}

// Value 2 shows message 0, value 1 message 1; anything else hides the panel.
void messagePanel()
{
    if (!take(MF_CHARGE_GAUGE, 0))
        return;
    static const int32_t kMessage[3] = {2, 1, 0};
    uint32_t v = matchFlags.chargeMode;
    hudMessagePanelSet(v < 3 ? kMessage[v] : 2);
}

void textLine()
{
    if (take(MF_TAKER_PANEL, 0)) {
        int32_t on = peek(MF_TAKER_PANEL, 1);
        hudTextLineSet(on, on ? matchFlags.takerValue : 0);
    }
    if (take(MF_TAKER_PANEL, 2))
        hudTextLineReset();
}

void profilePlate()
{
    if (take(MF_PROFILE, 1))
        hudProfilePlateShow(matchFlags.profilePlayer, peek(MF_PROFILE, 0));
    if (take(MF_PROFILE_DETAIL, 2))
        hudProfilePlateIndicators(peek(MF_PROFILE_DETAIL, 0), peek(MF_PROFILE_DETAIL, 1));
    if (take(MF_PROFILE_PANEL, 0))
        hudProfilePlateShownSet(peek(MF_PROFILE_PANEL, 1));
}

void statusIcons()
{
    if (take(MF_SLOT_PANEL, 0))
        hudStatusIconsShow(peek(MF_SLOT_PANEL, 1));
}

void scoreFlash()
{
    if (take(MF_RESULT, 0)) {
        int32_t start = take(MF_RESULT, 2);
        int32_t remove = peek(MF_RESULT, 4);
        int32_t shootout = take(MF_RESULT, 6);
        if (remove)
            hudScoreFlashRemove();
        else if (shootout)
            hudScoreFlashShootout();
        else if (start)
            hudScoreFlashStart();
    }
    if (take(MF_RESULT, 5))
        hudScoreFlashBlink(matchFlags.resultValue[1]);
}

// Every banner post sets bit 4: the banner's state, player and number are
// passed once per post, not again every frame while it is shown.
void demoCaption()
{
    if (take(MF_HIGHLIGHT, 1))
        hudDemoCaption(peek(MF_HIGHLIGHT, 0));
    if (!take(MF_HIGHLIGHT, 4))
        return;
    hudBannerShown(peek(MF_HIGHLIGHT, 5));
    uint32_t player = matchFlags.highlightPlayer;
    if (!peek(MF_HIGHLIGHT, 5) || player < 1 || player > PLAYER_LAST)
        return;
    hudBannerPlayer(player);
    if (matchFlags.highlightX >= 0)
        hudBannerNumber(matchFlags.highlightX);
}

// Offline the network words stay pending; online the single-player notice's.
void sessionWords()
{
    if (!hudNetSessionActive()) {
        if (take(MF_SETPIECE_PROMPT, 0))
            hudSingleNoticeSet(peek(MF_SETPIECE_PROMPT, 1), peek(MF_SETPIECE_PROMPT, 2));
        return;
    }
    if (take(MF_PEER_MARKS, 4)) {
        uint32_t port = matchFlags.peerMarkIndex & 3;
        hudNetPortSet(port, peek(MF_PEER_MARKS, int(port)));
    }
    if (take(MF_STATUS, 0)) {
        hudNetStatusSet(peek(MF_STATUS, 1), peek(MF_STATUS, 2), peek(MF_STATUS, 3), matchFlags.statusValue);
        hudNetStatusFreeKick();
    }
}

}  // namespace

void hudPollRequests()
{
    screenCover();
    hudVisible();
    teamLists();
    changePanel();
    kickerGauge();
    kickerSide();
    scoreClock();
    radar();
    caption();
    hudFade();
    infoText();
    replayPanel();
    playerPanel();
    teamPanelsAndMarkers();
    notices();
    messagePanel();
    textLine();
    profilePlate();
    statusIcons();
    scoreFlash();
    demoCaption();
    sessionWords();
}
