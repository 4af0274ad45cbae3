// Request words for the HUD: the post, take, peek and get operations.
#include "prg/match/present/flags.h"

#include "prg/match/core/records.h"
#include "prg/motion/actor.h"

// Collects HUD requests as bits in one word per subject, with any larger values in fields of
// matchFlags beside them. The mtReq functions post: they store the values, raise request bits and
// set or clear data bits in the same word. A reader uses mtFlagTake to consume a bit or mtFlagPeek
// to look at it without clearing it. Nothing is queued, so a second post before the first is taken
// merges into the same word, and its data replaces the earlier data.
MatchFlags matchFlags;

static constexpr uint32_t B(int bit) { return 1u << bit; }

static void setBits(MtFlagWord w, uint32_t on, uint32_t off = 0)
{
    // Clears before it sets, so a bit named in both masks ends up set, and bits in neither mask
    // keep their state.
    matchFlags.word[w] = (matchFlags.word[w] & ~off) | on;
}

// Sets or clears one data bit by a condition.
static void putBit(MtFlagWord w, int bit, bool on)
{
    if (on)
        matchFlags.word[w] |= B(bit);
    else
        matchFlags.word[w] &= ~B(bit);
}

// Reads a bit once: with a word of 5, taking bit 2 returns 1 and leaves 1, and taking it again
// returns 0.
int32_t mtFlagTake(MtFlagWord w, int bit)
{
    if (w >= MF_WORD_COUNT || bit < 0 || bit > 31)
        return 0;
    int32_t v = (matchFlags.word[w] >> bit) & 1;
    matchFlags.word[w] &= ~B(bit);
    return v;
}

int32_t mtFlagPeek(MtFlagWord w, int bit)
{
    // The bit range is checked because a shift by a negative count or by 32 or more is undefined.
    if (w >= MF_WORD_COUNT || bit < 0 || bit > 31)
        return 0;
    return (matchFlags.word[w] >> bit) & 1;
}

// Stores the answer that mtReqHudFadeStep returns. It stays until another answer or
// mtReqHudFadeFinish replaces it.
void mtHudFadeStepAnswer(int32_t done) { putBit(MF_HUD_FADE, 3, done != 0); }
void mtShootoutSetupReport(int32_t busy) { putBit(MF_SHOOTOUT_SETUP, 2, busy != 0); }

// ---------------------------------------------------------------------------

void mtHudTaskSet(uint8_t v) { matchFlags.overlayTask = v; }

void mtReqSubstitutionPanel(int32_t n, const uint32_t *a, const uint32_t *b, const uint32_t *c)
{
    if (n < 0)
        n = 0;
    if (n > 2)
        n = 2;
    // Only the first n elements of each array are read. Entries past n keep old values, so
    // subPanelCount tells how many are valid.
    for (int32_t i = 0; i < n; i++) {
        matchFlags.subPanelEntry[i][0] = a[i];
        matchFlags.subPanelEntry[i][1] = b[i];
        matchFlags.subPanelEntry[i][2] = c[i];
    }
    matchFlags.subPanelCount = static_cast<uint32_t>(n);
    setBits(MF_SUB_PANEL, B(0));
}

void mtReqSubstitutionPanelClear()
{
    matchFlags.subPanelCount = 0;
    setBits(MF_SUB_PANEL, B(0));
}

void mtReqHudVisible(int32_t shown)
{
    setBits(MF_HUD_VISIBLE, B(0));
    putBit(MF_HUD_VISIBLE, 1, shown != 0);
}

void mtReqHudShowApply() { setBits(MF_HUD_VISIBLE, B(0) | B(1) | B(2)); }
void mtReqHudRefresh() { setBits(MF_HUD_VISIBLE, B(0) | B(3)); }

void mtReqMenuOverlay(int32_t on)
{
    setBits(MF_MENU_OVERLAY, B(0));
    putBit(MF_MENU_OVERLAY, 1, on != 0);
}

void mtReqRumbleStop() { setBits(MF_RUMBLE, B(0)); }

void mtReqRumble(const PlayerObject *player, int32_t n)
{
    if (n < 0)
        n = 0;
    if (n > 16)
        n = 16;
    // One sixteenth per unit, so the clamped range 0 to 16 maps to 0.0 to 1.0; n = 4 gives 0.25.
    matchFlags.rumbleStrength = static_cast<float>(n) * 0.0625f;
    matchFlags.rumbleTeam = player ? player->team : 0;
    // A start always sets the gauge (a strength of 0 shows an empty one);
    // only a stop turns the gauges off.
    setBits(MF_RUMBLE, B(1) | B(2));
}

void mtReqSideRumble(int32_t side, int32_t on)
{
    setBits(MF_SIDE_RUMBLE, B(0));
    putBit(MF_SIDE_RUMBLE, 1, side != 0);
    putBit(MF_SIDE_RUMBLE, 2, on != 0);
}

void mtReqScoreClockA() { setBits(MF_SCORE_CLOCK_A, B(0) | B(1)); }
void mtReqScoreClockB() { setBits(MF_SCORE_CLOCK_B, B(0) | B(1)); }
void mtReqRadarDirty() { setBits(MF_RADAR, B(0)); }
void mtReqRadarShow() { setBits(MF_RADAR, B(1)); }

void mtReqOutOfPlay(uint32_t kind)
{
    matchFlags.outOfPlayKind = kind;
    setBits(MF_OUT_OF_PLAY, B(0));
}

// Drops a pending step request and the stored answer, so a later mtReqHudFadeStep returns 0 until
// a new answer arrives.
void mtReqHudFadeFinish() { setBits(MF_HUD_FADE, B(0) | B(1), B(2) | B(3)); }

int32_t mtReqHudFadeStep()
{
    setBits(MF_HUD_FADE, B(0) | B(2));
    // Returns the answer already stored, not the outcome of the step just posted, so a caller
    // repeats the call until it gets 1.
    return mtFlagPeek(MF_HUD_FADE, 3);
}

void mtReqReplayCaption(int32_t shown)
{
    setBits(MF_REPLAY_CAPTION, B(0));
    putBit(MF_REPLAY_CAPTION, 1, shown != 0);
}

void mtReqReplayCaptionBlink() { setBits(MF_REPLAY_CAPTION, B(0) | B(1) | B(2)); }

void mtReqInfoPanel(int32_t shown)
{
    setBits(MF_INFO_PANEL, B(0));
    putBit(MF_INFO_PANEL, 2, shown != 0);
}

// Also clears the shown bit, so mtReqInfoPanelShown returns 0 until mtReqInfoPanel asks for the
// panel again.
void mtReqInfoPanelRebuild() { setBits(MF_INFO_PANEL, B(0) | B(1), B(2) | B(3)); }
void mtReqInfoPanelClose() { setBits(MF_INFO_PANEL, B(0) | B(3)); }
int32_t mtReqInfoPanelShown() { return mtFlagPeek(MF_INFO_PANEL, 2); }

void mtReqInfoPage(int32_t v)
{
    setBits(MF_INFO_PAGE, B(0));
    putBit(MF_INFO_PAGE, 1, v != 0);
}

// The mode sits in bits 1 to 3: v = 5 gives 10, plus the request bit 11. The old mode is cleared
// first, or 2 followed by 5 would merge into 7.
void mtReqInfoMode(uint32_t v) { setBits(MF_INFO_MODE, B(0) | ((v & 7) << 1), 7u << 1); }

void mtReqPlayerCaption(int32_t shown)
{
    setBits(MF_PLAYER_CAPTION, B(0));
    putBit(MF_PLAYER_CAPTION, 1, shown != 0);
}

void mtReqPlayerCaptionFor(uint32_t id)
{
    matchFlags.playerCaptionId = id;
    setBits(MF_PLAYER_CAPTION, B(0) | B(1) | B(2));
}

void mtReqHighlightStart()
{
    matchFlags.highlightX = -1;
    matchFlags.highlightY = -1;
    // Clearing bit 4 drops an update posted earlier, so the flag, player and point calls belong
    // after the start.
    setBits(MF_HIGHLIGHT, B(0) | B(1), B(4));
}

void mtReqHighlightEnd() { setBits(MF_HIGHLIGHT, B(1), B(0)); }

void mtReqHighlightFlag(int32_t v)
{
    // Only a value of exactly 1 sets the bit; any other value, 2 included, clears it.
    putBit(MF_HIGHLIGHT, 5, v == 1);
    setBits(MF_HIGHLIGHT, B(4));
}

void mtReqHighlightPlayer(uint32_t id)
{
    matchFlags.highlightPlayer = id;
    setBits(MF_HIGHLIGHT, B(4));
}

void mtReqHighlightPoint(int16_t x, int16_t y)
{
    matchFlags.highlightX = x;
    matchFlags.highlightY = y;
    setBits(MF_HIGHLIGHT, B(4));
}

void mtReqHudOptions(int32_t v)
{
    setBits(MF_HUD_OPTIONS, B(0));
    putBit(MF_HUD_OPTIONS, 1, v != 0);
}

void mtReqHudOptionsOn() { setBits(MF_HUD_OPTIONS, B(0) | B(1)); }

void mtReqPlayerMarkers(int32_t shown)
{
    setBits(MF_MARKERS, B(0));
    putBit(MF_MARKERS, 1, shown != 0);
}

void mtReqMarkerRefresh() { setBits(MF_MARKERS, B(2)); }

void mtReqNotice(uint32_t v)
{
    matchFlags.noticeValue = v;
    setBits(MF_NOTICE, B(2));
}

void mtReqNoticeClose() { setBits(MF_NOTICE, B(0)); }
void mtReqNoticeClear() { mtReqNotice(0); }

void mtReqAddedTime(uint32_t minutes)
{
    matchFlags.addedTimeMinutes = minutes;
    setBits(MF_ADDED_TIME, B(2));
}

uint32_t mtAddedTimeMinutesGet() { return matchFlags.addedTimeMinutes; }

void mtReqChargeGauge(int32_t v)
{
    bool active = v == 1 || v == 2;
    // Modes 1 and 2 are passed on as active; every other value becomes mode 3 with the active bit
    // cleared.
    matchFlags.chargeMode = active ? static_cast<uint32_t>(v) : 3;
    setBits(MF_CHARGE_GAUGE, B(0));
    putBit(MF_CHARGE_GAUGE, 1, active);
}

void mtReqChargeEnd(int32_t v)
{
    // Ending with 1 posts the same state as mtReqChargeGauge(2); any other value posts the
    // inactive mode 3.
    matchFlags.chargeMode = v == 1 ? 2 : 3;
    setBits(MF_CHARGE_GAUGE, B(0));
    putBit(MF_CHARGE_GAUGE, 1, v == 1);
}

void mtReqTakerPanel(int32_t shown)
{
    setBits(MF_TAKER_PANEL, B(0));
    putBit(MF_TAKER_PANEL, 1, shown != 0);
}

void mtReqTakerPanelFor(uint32_t v)
{
    matchFlags.takerValue = v;
    setBits(MF_TAKER_PANEL, B(0) | B(1));
}

void mtReqTakerPanelClose() { setBits(MF_TAKER_PANEL, B(2), B(1)); }

static void profileCommon(const PlayerObject *player)
{
    matchFlags.profilePlayer = player ? player->id : uint32_t(MT_NO_ACTOR);
    // Both detail bits are cleared for the new player, so mtReqProfileDetailA or
    // mtReqProfileDetailB must be called after the profile request.
    setBits(MF_PROFILE_DETAIL, B(2), B(0) | B(1));
    setBits(MF_PROFILE_PANEL, B(0) | B(1));
    matchFlags.profilePanelPlayer = 255;
}

void mtReqProfileShoot(const PlayerObject *player)
{
    setBits(MF_PROFILE, B(0) | B(1));
    profileCommon(player);
}

void mtReqProfileFoul(const PlayerObject *player)
{
    // Bit 0 is what tells this request from mtReqProfileShoot, which sets it.
    setBits(MF_PROFILE, B(1), B(0));
    profileCommon(player);
}

void mtReqProfileDetailA() { setBits(MF_PROFILE_DETAIL, B(0) | B(2)); }
void mtReqProfileDetailB() { setBits(MF_PROFILE_DETAIL, B(1) | B(2)); }
void mtReqProfilePanelHide() { setBits(MF_PROFILE_PANEL, B(0), B(1)); }

void mtReqSlotPanel(int32_t v)
{
    setBits(MF_SLOT_PANEL, B(0));
    putBit(MF_SLOT_PANEL, 1, v != 0);
}

void mtReqResultShow()
{
    matchFlags.resultValue[0] = 0;
    // Bits 2 and 3 stand against bit 4, which mtReqResultScores sets while clearing these two. Bit
    // 6 is set only by the summary, so it is cleared here. The text bit 5 is left alone.
    setBits(MF_RESULT, B(0) | B(2) | B(3), B(4) | B(6));
}

void mtReqResultScores() { setBits(MF_RESULT, B(0) | B(4), B(2) | B(3)); }

void mtReqResultText(int16_t v)
{
    matchFlags.resultValue[1] = v;
    setBits(MF_RESULT, B(5));
}

void mtReqResultTextHide() { mtReqResultText(-1); }

void mtReqResultSummary()
{
    matchFlags.resultValue[0] = 0;
    setBits(MF_RESULT, B(0) | B(2) | B(3) | B(6), B(4));
}

void mtReqShootoutPanel(int32_t shown)
{
    setBits(MF_SHOOTOUT_PANEL, B(0));
    putBit(MF_SHOOTOUT_PANEL, 1, shown != 0);
}

void mtReqShootoutRefresh() { setBits(MF_SHOOTOUT_PANEL, B(0) | B(2)); }

void mtReqShootoutSide(int32_t side)
{
    setBits(MF_SHOOTOUT_PANEL, B(0) | B(3));
    putBit(MF_SHOOTOUT_PANEL, 4, side != 0);
}

void mtReqShootoutEnd() { setBits(MF_SHOOTOUT_PANEL, B(0) | B(5)); }

void mtReqShootoutSetup(int32_t v) { setBits(MF_SHOOTOUT_SETUP, v != 0 ? B(0) | B(1) : B(0) | B(3)); }

// Bit 1 is the posted request and bit 2 the reported state; joining them keeps the answer at 1
// between the request and the first report.
int32_t mtShootoutSetupBusy() { return mtFlagPeek(MF_SHOOTOUT_SETUP, 1) | mtFlagPeek(MF_SHOOTOUT_SETUP, 2); }

void mtReqSetPiecePrompt(int32_t prompt, int32_t side)
{
    setBits(MF_SETPIECE_PROMPT, B(0));
    putBit(MF_SETPIECE_PROMPT, 1, prompt == 1);
    putBit(MF_SETPIECE_PROMPT, 2, side != 0);
}

int32_t mtSetPiecePromptSide() { return mtFlagPeek(MF_SETPIECE_PROMPT, 2); }

void mtReqPeerMark(uint32_t n)
{
    if (n > 3)
        return;
    // Each call flips the mark: from 0, n = 2 gives 4, and a second call gives 0 again. Bit 4
    // reports a change, while peerMarkIndex names only the latest mark flipped.
    matchFlags.word[MF_PEER_MARKS] ^= B(static_cast<int>(n));
    matchFlags.peerMarkIndex = n;
    setBits(MF_PEER_MARKS, B(4));
}

// The limit of 3 keeps the change bit 4 from being read as a mark.
int32_t mtPeerMarkIs(uint32_t n) { return n > 3 ? 0 : mtFlagPeek(MF_PEER_MARKS, static_cast<int>(n)); }

void mtReqStatusIndicator(int32_t kind, int32_t a, int32_t b, uint32_t v)
{
    matchFlags.statusValue = v;
    setBits(MF_STATUS, B(0));
    // Only kind 1 turns the indicator on, and mtReqStatusIndicatorOn reads this bit back.
    putBit(MF_STATUS, 1, kind == 1);
    putBit(MF_STATUS, 2, a != 0);
    putBit(MF_STATUS, 3, b != 0);
}

int32_t mtReqStatusIndicatorOn() { return mtFlagPeek(MF_STATUS, 1); }

// ---------------------------------------------------------------------------

uint8_t mtPadFocusGet(int32_t side) { return matchState.padFocusId[side ? 1 : 0][0]; }

// The upper bound is exclusive: MOT_ACTOR_COUNT itself is not a valid id.
int32_t mtActorIdValid(int32_t id) { return id >= 0 && id < MOT_ACTOR_COUNT; }
