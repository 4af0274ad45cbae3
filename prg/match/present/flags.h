// Request words for the HUD (MatchFlags).
//
// The match never calls the HUD: it posts requests into these words, and the
// HUD's poller takes them once per frame.  In every request word bit 0 is the
// pending bit; a post sets it with the word's data bits, a take returns a bit
// and clears it, a peek returns it and leaves it.  Data bits and values keep
// their last posted value, so a request posted several times before the
// poller runs acts once, with the data of the last post.
#pragma once

#include <cstdint>

struct PlayerObject;

enum MtFlagWord : uint8_t {
    MF_SUB_PANEL,        // pending
    MF_HUD_VISIBLE,      // pending; 1 shown; 2 apply options; 3 refresh
    MF_MENU_OVERLAY,     // pending; 1 on
    MF_RUMBLE,           // pending = stop; 1 start; 2 on
    MF_SIDE_RUMBLE,      // pending; 1 side; 2 on
    MF_SCORE_CLOCK_A,    // pending; 1
    MF_SCORE_CLOCK_B,    // pending; 1
    MF_RADAR,            // pending = mark dirty; 1 show
    MF_OUT_OF_PLAY,      // pending
    MF_HUD_FADE,         // pending; 1 finish; 2 step; 3 step result
    MF_REPLAY_CAPTION,   // pending; 1 shown; 2 blink
    MF_INFO_PANEL,       // pending; 1 rebuild; 2 shown; 3 close
    MF_INFO_PAGE,        // pending; 1
    MF_INFO_MODE,        // pending; bits 1-3 value
    MF_PLAYER_CAPTION,   // pending; 1 shown; 2 refresh
    MF_HIGHLIGHT,        // 0 on; 1 changed; 4 value changed; 5 flag
    MF_HUD_OPTIONS,      // pending; 1
    MF_MARKERS,          // pending; 1 shown; 2 refresh
    MF_NOTICE,           // pending = close; 2 show
    MF_ADDED_TIME,       // 2 show
    MF_CHARGE_GAUGE,     // pending; 1 active
    MF_TAKER_PANEL,      // pending; 1 shown; 2 close
    MF_PROFILE,          // 0 second style; 1 pending
    MF_PROFILE_DETAIL,   // 0; 1; 2 pending
    MF_PROFILE_PANEL,    // pending; 1 shown
    MF_SLOT_PANEL,       // pending; 1
    MF_RESULT,           // pending; 2 final; 3 mode; 4 scores; 5 text; 6 summary
    MF_SHOOTOUT_PANEL,   // pending; 1 shown; 2 refresh; 3 change; 4 side; 5 end
    MF_SHOOTOUT_SETUP,   // pending; 1 open; 2 set by the panel; 3 alternate
    MF_SETPIECE_PROMPT,  // pending; 1 prompt; 2 side
    MF_PEER_MARKS,       // 0-3 one mark per peer; 4 pending
    MF_STATUS,           // pending; 1 kind 1; 2, 3 flags
    MF_WORD_COUNT
};

struct MatchFlags {
    uint32_t word[MF_WORD_COUNT];
    uint8_t  overlayTask;
    uint32_t subPanelCount;             // 0-2
    uint32_t subPanelEntry[2][3];
    float    rumbleStrength;
    uint32_t rumbleTeam;
    uint32_t outOfPlayKind;             // 0 throw-in, 1 goal kick, 2 corner kick, 3 offside
    uint32_t playerCaptionId;
    uint32_t highlightPlayer;
    int16_t  highlightX, highlightY;
    uint32_t noticeValue;
    uint32_t addedTimeMinutes;
    uint32_t chargeMode;
    uint32_t takerValue;
    uint32_t profilePlayer;             // actor id of the profile (shoot-out or foul)
    uint32_t profilePanelPlayer;        // player word of the slot-8 panel
    int16_t  resultValue[2];
    uint32_t peerMarkIndex;
    uint32_t statusValue;
};
static_assert(sizeof(MatchFlags) % 4 == 0);

extern MatchFlags matchFlags;

// Consumer operations: take returns the bit and clears it, peek returns it.
int32_t mtFlagTake(MtFlagWord w, int bit);
int32_t mtFlagPeek(MtFlagWord w, int bit);
// The poller's answer to a HUD fade step (bit 3 of the fade word).
void mtHudFadeStepAnswer(int32_t done);
// The shoot-out order panel's report (bit 2 of the set-up word).
void mtShootoutSetupReport(int32_t busy);

// Posts.
void mtHudTaskSet(uint8_t v);
void mtReqSubstitutionPanel(int32_t n, const uint32_t *a, const uint32_t *b, const uint32_t *c);
void mtReqSubstitutionPanelClear();
void mtReqHudVisible(int32_t shown);
void mtReqHudShowApply();
void mtReqHudRefresh();
void mtReqMenuOverlay(int32_t on);
void mtReqRumbleStop();
void mtReqRumble(const PlayerObject *player, int32_t n);
void mtReqSideRumble(int32_t side, int32_t on);
void mtReqScoreClockA();
void mtReqScoreClockB();
void mtReqRadarDirty();
void mtReqRadarShow();
void mtReqOutOfPlay(uint32_t kind);
void mtReqHudFadeFinish();
int32_t mtReqHudFadeStep();                 // returns the last step result (bit 3)
void mtReqReplayCaption(int32_t shown);
void mtReqReplayCaptionBlink();
void mtReqInfoPanel(int32_t shown);
void mtReqInfoPanelRebuild();
void mtReqInfoPanelClose();
int32_t mtReqInfoPanelShown();
void mtReqInfoPage(int32_t v);
void mtReqInfoMode(uint32_t v);
void mtReqPlayerCaption(int32_t shown);
void mtReqPlayerCaptionFor(uint32_t id);
void mtReqHighlightStart();
void mtReqHighlightEnd();
void mtReqHighlightFlag(int32_t v);
void mtReqHighlightPlayer(uint32_t id);
void mtReqHighlightPoint(int16_t x, int16_t y);
void mtReqHudOptions(int32_t v);
void mtReqHudOptionsOn();
void mtReqPlayerMarkers(int32_t shown);
void mtReqMarkerRefresh();
void mtReqNotice(uint32_t v);
void mtReqNoticeClose();
void mtReqNoticeClear();
void mtReqAddedTime(uint32_t minutes);
uint32_t mtAddedTimeMinutesGet();
void mtReqChargeGauge(int32_t v);
void mtReqChargeEnd(int32_t v);
void mtReqTakerPanel(int32_t shown);
void mtReqTakerPanelFor(uint32_t v);
void mtReqTakerPanelClose();
void mtReqProfileShoot(const PlayerObject *player);
void mtReqProfileFoul(const PlayerObject *player);
void mtReqProfileDetailA();
void mtReqProfileDetailB();
void mtReqProfilePanelHide();
void mtReqSlotPanel(int32_t v);
void mtReqResultShow();
void mtReqResultScores();
void mtReqResultText(int16_t v);
void mtReqResultTextHide();
void mtReqResultSummary();
void mtReqShootoutPanel(int32_t shown);
void mtReqShootoutRefresh();
void mtReqShootoutSide(int32_t side);
void mtReqShootoutEnd();
void mtReqShootoutSetup(int32_t v);
int32_t mtShootoutSetupBusy();
void mtReqSetPiecePrompt(int32_t prompt, int32_t side);
int32_t mtSetPiecePromptSide();
void mtReqPeerMark(uint32_t n);
int32_t mtPeerMarkIs(uint32_t n);
void mtReqStatusIndicator(int32_t kind, int32_t a, int32_t b, uint32_t v);
int32_t mtReqStatusIndicatorOn();

// Small accessors the HUD uses beside the request words.
uint8_t mtPadFocusGet(int32_t side);
int32_t mtActorIdValid(int32_t id);
