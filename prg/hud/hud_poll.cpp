// The HUD's request poller: the match posts what it wants shown into the
// request words of MatchFlags; once a frame, before the alpha step and the
// overlay pass, the poller takes each pending request, strictly in this
// order, and calls the overlay that carries it out.  A word without its
// pending bit costs one read; a request posted several times before the
// poll acts once, with the last payload.
#include "prg/hud/hud.h"
#include "prg/hud/hud_flow.h"
#include "prg/hud/hud_pending.h"
#include "prg/hud/hud_replay_panel.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/present/flags.h"
#include "prg/match/restart/setpiece.h"
#include "prg/ui/screen/scr_cover.h"

namespace {

// Tests a bit and clears it, so a request acts once. peek leaves the bit set and is used for
// payload bits that describe a lasting state.
int32_t take(MtFlagWord w, int bit) { return mtFlagTake(w, bit); }
int32_t peek(MtFlagWord w, int bit) { return mtFlagPeek(w, bit); }

enum : int32_t { COVER_MODE = 1, PLAYER_NONE = 255, PLAYER_LAST = 22 };

// Supplied through hudDemoCaptionSet; null until then, which demoCaption checks before calling.
HudDemoCaptionFn s_captionCreate, s_captionDestroy;

// Follows a plain field and not a pending bit, so open or close is called at every poll and the
// cover tracks the current value.
void screenCover()
{
    if (matchFlags.overlayTask) {
        uiCoverOpen();
        uiCoverSetMode(COVER_MODE);
    } else {
        uiCoverClose();
    }
}

// The apply and refresh bits are taken only once bit 0 has been found, so either one posted alone
// waits for the next visibility post. Both run before hudShowAll, which therefore has the last
// word on what is visible.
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
    if (!take(MF_MENU_OVERLAY, 0))
        return;
    int32_t shown = peek(MF_MENU_OVERLAY, 1);
    hudTrace("hudTeamListsShow", shown);
    if (shown) {
        // The lists are rebuilt before each show, so they open with current content.
        hudTeamListsRebuild();
        hudTeamListsShow();
    } else {
        hudTeamListsHide();
    }
}

void changePanel()
{
    if (!take(MF_SUB_PANEL, 0))
        return;
    // The count is cut to 2 and zero means hide. The first entry is read for the trace only when
    // there is one.
    uint32_t n = matchFlags.subPanelCount < 2 ? matchFlags.subPanelCount : 2;
    hudTrace("hudChangePanelSet", int32_t(n), n ? int32_t(matchFlags.subPanelEntry[0][0]) : 0);
    if (n == 0) {
        hudChangePanelHide();
        return;
    }
    hudChangePanelSet(int32_t(n), matchFlags.subPanelEntry);
    hudChangePanelShow();
}

void kickerGauge()
{
    // A clear wipes the whole word, including bits 1 and 2, so a gauge value waiting in the same
    // poll is dropped and the take below finds nothing.
    if (peek(MF_RUMBLE, 0)) {
        matchFlags.word[MF_RUMBLE] = 0;
        matchFlags.rumbleStrength = 0.0f;
        matchFlags.rumbleTeam = 0;
        hudTrace("hudKickerGaugeClear");
        mflGaugeRefresh();
    }
    if (!take(MF_RUMBLE, 1))
        return;
    if (peek(MF_RUMBLE, 2)) {
        // The exclusive or turns a team into a screen side: team 1 gives side 1 normally and side
        // 0 when the ends are swapped. The factor 16 below serves the integer trace alone; the
        // gauge gets the unscaled strength.
        int32_t side = int32_t(matchFlags.rumbleTeam ^ gameSettings.endsSwapped);
        hudTrace("hudKickerGaugeSet", side, int32_t(matchFlags.rumbleStrength * 16.0f));
        mflGaugeSetValue(side, matchFlags.rumbleStrength);
    } else {
        hudTrace("hudKickerGaugeOff");
        // Switching off addresses both sides, since this post does not say which one was in use.
        mflGaugeRequest(0, 0);
        mflGaugeRequest(1, 0);
    }
}

// Runs after kickerGauge, so a side requested in the same poll is not undone by the gauge being
// switched off there.
void kickerSide()
{
    if (!take(MF_SIDE_RUMBLE, 0))
        return;
    int32_t side = peek(MF_SIDE_RUMBLE, 1) ^ gameSettings.endsSwapped, flag = peek(MF_SIDE_RUMBLE, 2);
    hudTrace("hudKickerSideSet", side, flag);
    mflGaugeRequest(side, flag);
}

// The two halves are separate words. Each shows its part only if the match asks for it and the
// matching option is on; a post with the option off hides it.
void scoreClock()
{
    if (take(MF_SCORE_CLOCK_A, 0))
        hudScoreClockOptionA(peek(MF_SCORE_CLOCK_A, 1) && hudOptionBit(HUD_OPT_SCORE));
    if (take(MF_SCORE_CLOCK_B, 0))
        hudScoreClockOptionB(peek(MF_SCORE_CLOCK_B, 1) && hudOptionBit(HUD_OPT_CLOCK));
}

void radar()
{
    if (take(MF_RADAR, 0)) {
        hudTrace("hudRadarMarkRebuild");
        hudRadarMarkDirty();
    }
    // This post carries no payload of its own: whether the radar appears is decided by the option
    // as it stands at the poll.
    if (take(MF_RADAR, 1)) {
        hudTrace("hudRadarSetShown", hudOptionBit(HUD_OPT_RADAR));
        hudRadarSetShown(hudOptionBit(HUD_OPT_RADAR));
    }
}

void caption()
{
    if (!take(MF_OUT_OF_PLAY, 0))
        return;
    hudTrace("hudNoticeFaderSelect", int32_t(matchFlags.outOfPlayKind));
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
    // Read after the cancel above, so a finish and a step posted together run the finish alone.
    // The step bit is left set but has no effect until bit 0 is posted again.
    int32_t step = peek(MF_HUD_FADE, 2);
    if (finish)
        hudFadeOutFinish();
    // The step's result is handed back to the match, so this request is answered and not just
    // carried out.
    if (step)
        mtHudFadeStepAnswer(hudFadeOutStep());
}

void infoText()
{
    if (!take(MF_REPLAY_CAPTION, 0))
        return;
    int32_t shown = peek(MF_REPLAY_CAPTION, 1);
    hudTrace("hudInfoTextShow", shown);
    hudInfoTextShow(shown);
    // The blink bit counts only together with shown, and the text is shown first so that there is
    // something to blink.
    if (shown && peek(MF_REPLAY_CAPTION, 2)) {
        hudTrace("hudInfoTextBlink");
        hudInfoTextBlink();
    }
}

void replayPanel()
{
    if (take(MF_INFO_PANEL, 0)) {
        // Build and close are both taken before either is acted on. Build wins over close, and
        // close over a plain show or hide; a close posted with a build is used up and does not
        // fire at the next poll.
        int32_t build = take(MF_INFO_PANEL, 1);
        int32_t shown = peek(MF_INFO_PANEL, 2);
        int32_t close = take(MF_INFO_PANEL, 3);
        if (build) {
            hudTrace("mflReplayPanelRebuild", shown);
            mflReplayPanelRebuild(shown);
        } else if (close) {
            hudTrace("mflReplayPanelDestroy");
            mflReplayPanelDestroy();
        } else {
            hudTrace("mflReplayPanelShow", shown);
            mflReplayPanelShow(shown);
        }
    }
    if (take(MF_INFO_PAGE, 0)) {
        hudTrace("mflReplayPanelHelp", peek(MF_INFO_PAGE, 1));
        mflReplayPanelHelp(peek(MF_INFO_PAGE, 1));
    }
    if (take(MF_INFO_MODE, 0)) {
        // The port sits in bits 1 to 3, above the pending bit: a word of 0x0A gives port 5.
        int32_t port = int32_t((matchFlags.word[MF_INFO_MODE] >> 1) & 7);
        hudTrace("mflReplayPanelFrame", port);
        mflReplayPanelFrame(port);
    }
}

// Ids 0 to 22 pass through and anything larger becomes 255, so 23 gives 255. The comparison is
// unsigned, so there is no negative case.
uint32_t captionPlayer()
{
    uint32_t p = matchFlags.playerCaptionId;
    return p <= uint32_t(PLAYER_LAST) ? p : uint32_t(PLAYER_NONE);
}

void playerPanelShow()
{
    hudTrace("hudPlayerPanelShow", int32_t(captionPlayer()));
    hudPlayerPanelShow(captionPlayer());
}

// Pending, shown and changed all set show the panel once: showing clears
// the changed bit.
void playerPanel()
{
    if (take(MF_PLAYER_CAPTION, 0)) {
        if (peek(MF_PLAYER_CAPTION, 1)) {
            playerPanelShow();
            take(MF_PLAYER_CAPTION, 2);
        } else {
            hudTrace("hudPlayerPanelHide");
            hudPlayerPanelHide();
        }
    }
    // The changed bit is taken first, so it is used up even when the panel is not shown; a change
    // posted while hidden does not cause a show later.
    if (take(MF_PLAYER_CAPTION, 2) && peek(MF_PLAYER_CAPTION, 1))
        playerPanelShow();
}

void teamPanelsAndMarkers()
{
    if (take(MF_HUD_OPTIONS, 0)) {
        hudTrace("hudTeamPanelFlagsSet", peek(MF_HUD_OPTIONS, 1));
        mflHudOptionFlagsSet(peek(MF_HUD_OPTIONS, 1));
    }
    if (take(MF_MARKERS, 0)) {
        hudTrace("hudSetMarkersShown", peek(MF_MARKERS, 1));
        hudSetMarkersShown(peek(MF_MARKERS, 1));
    }
    // Independent of bit 0: a refresh can be posted without changing whether the markers are
    // shown, and with both posted the visibility is set first.
    if (take(MF_MARKERS, 2)) {
        hudTrace("hudRequestMarkerRefresh");
        hudRequestMarkerRefresh();
    }
}

// Showing either notice hides the other, so the order decides when both are posted in one poll:
// the added-time notice comes last and stays.
void notices()
{
    if (take(MF_NOTICE, 2)) {
        hudTrace("hudNoticeShowFive", int32_t(matchFlags.noticeValue));
        hudNoticeAShow(int32_t(matchFlags.noticeValue));
        hudNoticeBHide();
    }
    if (take(MF_NOTICE, 0)) {
        hudTrace("hudNoticeFiveKeep");
        hudNoticeAKeep();
    }
    if (take(MF_ADDED_TIME, 2)) {
        hudTrace("hudNoticeShowTen", int32_t(matchFlags.addedTimeMinutes));
        hudNoticeBShow(int32_t(matchFlags.addedTimeMinutes));
        hudNoticeAHide();
    }
}

// Value 2 shows message 0, value 1 message 1; anything else hides the panel.
void messagePanel()
{
    if (!take(MF_CHARGE_GAUGE, 0))
        return;
    static const int32_t kMessage[3] = {2, 1, 0};
    uint32_t v = matchFlags.chargeMode;
    // The range test guards the three-entry table, and index 2 is the request that hides the
    // panel: a mode of 1 gives 1, a mode of 7 gives 2.
    int32_t m = v < 3 ? kMessage[v] : 2;
    hudTrace("hudMessagePanelSet", m);
    hudMessagePanelRequest(m);
}

// The value is passed only when the line is switched on. The reset has its own bit and comes last,
// so posted with a new value it acts after that value was set.
void textLine()
{
    if (take(MF_TAKER_PANEL, 0)) {
        int32_t on = peek(MF_TAKER_PANEL, 1);
        hudTrace("hudTextLineSet", on, on ? int32_t(matchFlags.takerValue) : 0);
        mflDistanceShow(on);
        if (on)
            mflDistanceSet(int32_t(matchFlags.takerValue));
    }
    if (take(MF_TAKER_PANEL, 2)) {
        hudTrace("hudTextLineReset");
        mflDistanceReset();
    }
}

// The order matters: hudProfilePlateShow replaces the display word and clears the blink bits, so
// the indicators must follow it. The shown state comes last, so a hide posted in the same poll
// wins over the show.
void profilePlate()
{
    if (take(MF_PROFILE, 1)) {
        hudTrace("hudProfilePlateShow", int32_t(matchFlags.profilePlayer), peek(MF_PROFILE, 0));
        hudProfilePlateShow(matchFlags.profilePlayer, peek(MF_PROFILE, 0));
    }
    if (take(MF_PROFILE_DETAIL, 2)) {
        hudTrace("hudProfilePlateIndicators", peek(MF_PROFILE_DETAIL, 0), peek(MF_PROFILE_DETAIL, 1));
        hudProfilePlateSetBlinkA(peek(MF_PROFILE_DETAIL, 0));
        hudProfilePlateSetBlinkB(peek(MF_PROFILE_DETAIL, 1));
    }
    if (take(MF_PROFILE_PANEL, 0)) {
        hudTrace("hudProfilePlateShownSet", peek(MF_PROFILE_PANEL, 1));
        hudProfilePlateSetShown(peek(MF_PROFILE_PANEL, 1));
    }
}

void statusIcons()
{
    if (!take(MF_SLOT_PANEL, 0))
        return;
    hudTrace("hudStatusIconsShow", peek(MF_SLOT_PANEL, 1));
    hudStatusIconsSetShown(peek(MF_SLOT_PANEL, 1));
}

void scoreFlash()
{
    if (take(MF_RESULT, 0)) {
        // Start and shootout are taken even if a removal wins, so they do not linger; the remove
        // bit is only peeked and keeps its value. Removal comes before shootout, and shootout
        // before an ordinary start.
        int32_t start = take(MF_RESULT, 2);
        int32_t remove = peek(MF_RESULT, 4);
        int32_t shootout = take(MF_RESULT, 6);
        if (remove) {
            hudTrace("hudScoreFlashRemove");
            hudScoreFlashRemove();
        } else if (shootout) {
            hudTrace("hudScoreFlashShootout");
            // The shootout version is placed before it is opened; the ordinary start leaves the
            // position alone.
            hudScoreFlashPlace(0.0f, 52.0f);
            hudScoreFlashOpenShootout();
        } else if (start) {
            hudTrace("hudScoreFlashStart");
            hudScoreFlashOpen();
        }
    }
    // Handled after the opening above, so a flash opened in this poll can start to blink at once.
    // A negative side stops the blinking.
    if (take(MF_RESULT, 5)) {
        int32_t side = matchFlags.resultValue[1];
        hudTrace("hudScoreFlashBlink", side);
        if (side >= 0)
            hudScoreFlashBlink(side);
        else
            hudScoreFlashNoBlink();
    }
}

// Every banner post sets bit 4: the banner's state, player and number are
// passed once per post, not again every frame while it is shown.
void demoCaption()
{
    // Bit 0 picks the create or destroy callback, and with none registered the request is simply
    // used up.
    if (take(MF_HIGHLIGHT, 1)) {
        int32_t on = peek(MF_HIGHLIGHT, 0);
        hudTrace("hudDemoCaption", on);
        HudDemoCaptionFn fn = on ? s_captionCreate : s_captionDestroy;
        if (fn)
            fn();
    }
    if (!take(MF_HIGHLIGHT, 4))
        return;
    hudTrace("hudBannerShown", peek(MF_HIGHLIGHT, 5));
    // Must come before the player and number, because hudBannerSetShown overwrites the banner's
    // whole request word.
    hudBannerSetShown(peek(MF_HIGHLIGHT, 5));
    uint32_t player = matchFlags.highlightPlayer;
    // Ids outside 1 to 22 leave the banner with its caption alone. The number is skipped as well,
    // since it is passed only with a valid player.
    if (!peek(MF_HIGHLIGHT, 5) || player < 1 || player > PLAYER_LAST)
        return;
    hudTrace("hudBannerPlayer", int32_t(player));
    hudBannerSetPlayer(player);
    // A negative value means no number; zero is passed on and shown.
    if (matchFlags.highlightX >= 0) {
        hudTrace("hudBannerNumber", matchFlags.highlightX);
        hudBannerSetNumber(matchFlags.highlightX);
    }
}

// Offline the network words stay pending; online the single-player notice's.
void sessionWords()
{
    if (!hudNetSessionActive()) {
        if (take(MF_SETPIECE_PROMPT, 0)) {
            hudTrace("hudSingleNoticeSet", peek(MF_SETPIECE_PROMPT, 1), peek(MF_SETPIECE_PROMPT, 2));
            hudSingleNoticeSet(peek(MF_SETPIECE_PROMPT, 1), peek(MF_SETPIECE_PROMPT, 2));
        }
        return;
    }
    if (take(MF_PEER_MARKS, 4)) {
        // The port is cut to 0..3 and also serves as the bit to read in the same word, whose
        // pending bit 4 lies just above those four.
        uint32_t port = matchFlags.peerMarkIndex & 3;
        hudTrace("hudNetPortSet", int32_t(port), peek(MF_PEER_MARKS, int(port)));
        hudNetPortSet(port, peek(MF_PEER_MARKS, int(port)));
    }
    if (take(MF_STATUS, 0)) {
        int32_t a = peek(MF_STATUS, 2), b = peek(MF_STATUS, 3);
        hudTrace("hudNetStatusSet", peek(MF_STATUS, 1), a | b << 1);
        hudNetStatusSet(peek(MF_STATUS, 1), a, b, matchFlags.statusValue);
        // The phase is checked first, so the kicker's position is asked for only during a free
        // kick. Outside one, the flag is set to false with each status post.
        hudNetStatusFreeKick(mtPhaseGet(MT_LEVEL_PHASE) == MT_PHASE_FREE_KICK && mtFreeKickKickerInAttackingHalf());
    }
}

}  // namespace

// Replaces both callbacks together, and either may be null. demoCaption looks them up when a
// request is taken, so a change applies from the next one.
void hudDemoCaptionSet(HudDemoCaptionFn create, HudDemoCaptionFn destroy)
{
    s_captionCreate = create;
    s_captionDestroy = destroy;
}

// Every function here returns quickly when nothing is pending, apart from screenCover, which has
// no pending bit. Keep the order when adding a request: later calls override earlier ones made in
// the same poll, as with the gauge and its side.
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
