// HUD request words: posts act once with the data of the last post.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/match/present/flags.h"
#include "prg/match/core/records.h"
#include "tools/match_standin/standin.h"
#include "prg/motion/actor.h"

// Drives the HUD request calls and checks what they leave in the global matchFlags: bits in one
// word per subject, and plain data fields beside the words. A request sets or clears bits, and a
// consumer collects them with mtFlagTake, which returns a bit and clears it, so a second take
// gives 0. Some tests look at single bits as a consumer would, while the table test compares whole
// words. Where a request needs an answer, standinHudPoll plays the consumer's part.
class Flags : public ::testing::Test {
protected:
    // matchFlags is global and outlives the fixture object, so without this reset bits posted by
    // one test would still be pending in the next.
    void SetUp() override { standinResetAll(); }
};

TEST_F(Flags, TwoPostsBeforeATakeActOnceWithTheLastData)
{
    mtReqOutOfPlay(0);
    mtReqOutOfPlay(2);
    EXPECT_EQ(mtFlagTake(MF_OUT_OF_PLAY, 0), 1);
    EXPECT_EQ(matchFlags.outOfPlayKind, 2u);
    EXPECT_EQ(mtFlagTake(MF_OUT_OF_PLAY, 0), 0);  // the corner banner shows once
    EXPECT_EQ(matchFlags.outOfPlayKind, 2u);       // data keeps its last value

    // Hiding after a show-and-apply in the same frame: hidden, options still applied once.
    mtReqHudShowApply();
    // The hide must leave bit 1 clear without dropping bit 2, which carries the apply request; the
    // takes below check both.
    mtReqHudVisible(0);
    EXPECT_EQ(mtFlagTake(MF_HUD_VISIBLE, 0), 1);
    EXPECT_EQ(mtFlagTake(MF_HUD_VISIBLE, 2), 1);
    EXPECT_EQ(mtFlagTake(MF_HUD_VISIBLE, 2), 0);
    EXPECT_EQ(mtFlagPeek(MF_HUD_VISIBLE, 1), 0);

    mtReqChargeGauge(2);
    // Mode 7 is stored as 3, and this post must also clear bit 1, which the mode 2 post set. A
    // post that only or-ed its bits in would leave 0x3 instead of 0x1.
    mtReqChargeGauge(7);
    EXPECT_EQ(mtFlagTake(MF_CHARGE_GAUGE, 0), 1);
    EXPECT_EQ(mtFlagPeek(MF_CHARGE_GAUGE, 1), 0);
    EXPECT_EQ(matchFlags.chargeMode, 3u);
}

TEST_F(Flags, RumbleStrengthAndTeam)
{
    PlayerObject p;
    std::memset(&p, 0, sizeof p);
    p.team = 1;
    // The strength is capped first and then divided by 16: 40 becomes 16 and gives 1.0, while the
    // 4 posted further down gives 0.25. The team comes from the player object.
    mtReqRumble(&p, 40);  // capped at 16
    EXPECT_FLOAT_EQ(matchFlags.rumbleStrength, 1.0f);
    EXPECT_EQ(matchFlags.rumbleTeam, 1u);
    // A start is bit 1, a stop is bit 0 and the gauge is bit 2. Taking the start leaves the gauge
    // bit for its own reader.
    EXPECT_EQ(mtFlagTake(MF_RUMBLE, 1), 1);
    EXPECT_EQ(mtFlagPeek(MF_RUMBLE, 2), 1);
    EXPECT_EQ(mtFlagPeek(MF_RUMBLE, 0), 0);  // a start is not a stop

    mtReqRumble(&p, 4);
    EXPECT_FLOAT_EQ(matchFlags.rumbleStrength, 0.25f);
    mtReqRumbleStop();
    EXPECT_EQ(mtFlagTake(MF_RUMBLE, 0), 1);

    // A start of strength 0 (the training drill's reset) still sets the
    // gauge, to empty: it is a start, and only a stop turns the gauges off.
    mtReqRumble(&p, 0);
    EXPECT_FLOAT_EQ(matchFlags.rumbleStrength, 0.0f);
    EXPECT_EQ(mtFlagTake(MF_RUMBLE, 1), 1);
    EXPECT_EQ(mtFlagPeek(MF_RUMBLE, 2), 1);
}

TEST_F(Flags, FadeStepHandshake)
{
    // The same call both asks for the step and returns its result, so a caller repeats it until it
    // gets 1.
    EXPECT_EQ(mtReqHudFadeStep(), 0);  // not answered yet
    standinHudPoll();
    EXPECT_EQ(mtReqHudFadeStep(), 1);  // the poller reported the step done
    mtReqHudFadeFinish();              // a finish clears the step and its result
    EXPECT_EQ(mtFlagPeek(MF_HUD_FADE, 2), 0);
    EXPECT_EQ(mtFlagPeek(MF_HUD_FADE, 3), 0);
    EXPECT_EQ(mtFlagTake(MF_HUD_FADE, 1), 1);
}

TEST_F(Flags, ToggleAndSetupWords)
{
    mtReqPeerMark(2);
    mtReqPeerMark(2);
    EXPECT_EQ(mtPeerMarkIs(2), 0);  // twice leaves the mark as it was
    // The two toggles cancel out in the mark itself, but bit 4 stays set.
    EXPECT_EQ(mtFlagPeek(MF_PEER_MARKS, 4), 1);
    mtReqPeerMark(1);
    EXPECT_EQ(mtPeerMarkIs(1), 1);
    mtReqPeerMark(9);               // no such peer
    EXPECT_EQ(matchFlags.peerMarkIndex, 1u);

    mtReqShootoutSetup(1);
    EXPECT_EQ(mtShootoutSetupBusy(), 1);
    standinHudPoll();               // the order panel takes the request and is done
    EXPECT_EQ(mtShootoutSetupBusy(), 0);
    // A report of 1 makes the set-up busy again with no new request posted.
    mtShootoutSetupReport(1);
    EXPECT_EQ(mtShootoutSetupBusy(), 1);

    mtReqSetPiecePrompt(1, 1);
    EXPECT_EQ(mtSetPiecePromptSide(), 1);
    EXPECT_EQ(mtFlagPeek(MF_SETPIECE_PROMPT, 1), 1);
    // The newer prompt replaces the older one: both the side and bit 1 go back to 0 instead of
    // keeping the first post's values.
    mtReqSetPiecePrompt(2, 0);
    EXPECT_EQ(mtSetPiecePromptSide(), 0);
    EXPECT_EQ(mtFlagPeek(MF_SETPIECE_PROMPT, 1), 0);
}

TEST_F(Flags, MultiBitPostsTable)
{
    struct Case {
        const char *name;
        // A plain function pointer takes only lambdas without captures, so each case must carry
        // its own arguments.
        void (*post)();
        MtFlagWord word;
        uint32_t bits;
    };
    // Cases with two posts show how the later one changes the earlier one's bits. For example,
    // mtReqChargeEnd(1) alone gives 0x3, and a following mtReqChargeEnd(0) leaves 0x1: bit 1 is
    // withdrawn and bit 0 stays pending.
    const Case cases[] = {
        {"info rebuild", [] { mtReqInfoPanel(1); mtReqInfoPanelRebuild(); }, MF_INFO_PANEL, 0x3},
        {"info close", [] { mtReqInfoPanel(1); mtReqInfoPanelClose(); }, MF_INFO_PANEL, 0xd},
        {"info mode", [] { mtReqInfoMode(7); mtReqInfoMode(5); }, MF_INFO_MODE, 0xb},
        {"highlight", [] { mtReqHighlightFlag(1); mtReqHighlightStart(); }, MF_HIGHLIGHT, 0x23},
        {"highlight end", [] { mtReqHighlightStart(); mtReqHighlightEnd(); }, MF_HIGHLIGHT, 0x2},
        {"result", [] { mtReqResultScores(); mtReqResultShow(); }, MF_RESULT, 0xd},
        {"summary", [] { mtReqResultShow(); mtReqResultSummary(); }, MF_RESULT, 0x4d},
        {"profile foul", [] { mtReqProfileShoot(nullptr); mtReqProfileFoul(nullptr); }, MF_PROFILE, 0x2},
        {"profile detail", [] { mtReqProfileDetailA(); mtReqProfileFoul(nullptr); }, MF_PROFILE_DETAIL, 0x4},
        {"profile panel", [] { mtReqProfileShoot(nullptr); mtReqProfilePanelHide(); }, MF_PROFILE_PANEL, 0x1},
        {"taker close", [] { mtReqTakerPanelFor(3); mtReqTakerPanelClose(); }, MF_TAKER_PANEL, 0x5},
        {"shoot-out side", [] { mtReqShootoutSide(1); }, MF_SHOOTOUT_PANEL, 0x19},
        {"status", [] { mtReqStatusIndicator(1, 0, 5, 9); }, MF_STATUS, 0xb},
        {"charge end", [] { mtReqChargeEnd(1); }, MF_CHARGE_GAUGE, 0x3},
        {"notice clear", [] { mtReqNotice(4); mtReqNoticeClear(); }, MF_NOTICE, 0x4},
        // One post each, from an empty word: the pending bit with the data bits the post names.
        {"charge gauge 2", [] { mtReqChargeGauge(2); }, MF_CHARGE_GAUGE, 0x3},
        {"charge gauge 3", [] { mtReqChargeGauge(3); }, MF_CHARGE_GAUGE, 0x1},
        {"charge end 0", [] { mtReqChargeEnd(1); mtReqChargeEnd(0); }, MF_CHARGE_GAUGE, 0x1},
        {"caption blink", [] { mtReqReplayCaptionBlink(); }, MF_REPLAY_CAPTION, 0x7},
        {"caption hidden", [] { mtReqReplayCaption(1); mtReqReplayCaption(0); }, MF_REPLAY_CAPTION, 0x1},
        {"side rumble side 1 off", [] { mtReqSideRumble(1, 0); }, MF_SIDE_RUMBLE, 0x3},
        {"side rumble side 0 on", [] { mtReqSideRumble(1, 1); mtReqSideRumble(0, 1); }, MF_SIDE_RUMBLE, 0x5},
        {"score clock A", [] { mtReqScoreClockA(); }, MF_SCORE_CLOCK_A, 0x3},
        {"score clock B", [] { mtReqScoreClockB(); }, MF_SCORE_CLOCK_B, 0x3},
        {"radar dirty and show", [] { mtReqRadarDirty(); mtReqRadarShow(); }, MF_RADAR, 0x3},
        {"HUD refresh", [] { mtReqHudRefresh(); }, MF_HUD_VISIBLE, 0x9},
        {"marker refresh", [] { mtReqMarkerRefresh(); }, MF_MARKERS, 0x4},
        {"markers shown", [] { mtReqPlayerMarkers(1); }, MF_MARKERS, 0x3},
        {"player caption for", [] { mtReqPlayerCaptionFor(7); }, MF_PLAYER_CAPTION, 0x7},
        {"info page", [] { mtReqInfoPage(1); }, MF_INFO_PAGE, 0x3},
        {"HUD options on", [] { mtReqHudOptionsOn(); }, MF_HUD_OPTIONS, 0x3},
        {"HUD options off", [] { mtReqHudOptionsOn(); mtReqHudOptions(0); }, MF_HUD_OPTIONS, 0x1},
        {"taker panel for", [] { mtReqTakerPanelFor(5); }, MF_TAKER_PANEL, 0x3},
        {"profile detail B", [] { mtReqProfileDetailB(); }, MF_PROFILE_DETAIL, 0x6},
        {"result text", [] { mtReqResultText(3); }, MF_RESULT, 0x20},
        {"shoot-out set-up 0", [] { mtReqShootoutSetup(0); }, MF_SHOOTOUT_SETUP, 0x9},
        {"shoot-out end", [] { mtReqShootoutEnd(); }, MF_SHOOTOUT_PANEL, 0x21},
        {"added time", [] { mtReqAddedTime(4); }, MF_ADDED_TIME, 0x4},
    };
    for (const Case &c : cases) {
        // SetUp runs once per test, not per case, and several cases share a word, so each needs
        // its own reset to start from empty.
        standinResetAll();
        c.post();
        // Comparing the whole word catches stray bits as well as missing ones.
        EXPECT_EQ(matchFlags.word[c.word], c.bits) << c.name;
    }
    EXPECT_EQ(matchFlags.noticeValue, 0u);

    // The gauge's mode follows the post: 1 or 2 as given, else 3; an end
    // of 1 is mode 2.
    struct ModeCase {
        void (*post)();
        uint32_t mode;
    };
    // No reset runs between these posts. The expected modes go 1, 2, 3, 2, 3, so each differs from
    // the one before and a post that failed to store its mode would be caught.
    const ModeCase modes[] = {{[] { mtReqChargeGauge(1); }, 1u}, {[] { mtReqChargeGauge(2); }, 2u},
                              {[] { mtReqChargeGauge(0); }, 3u}, {[] { mtReqChargeEnd(1); }, 2u},
                              {[] { mtReqChargeEnd(2); }, 3u}};
    for (const ModeCase &m : modes) {
        m.post();
        EXPECT_EQ(matchFlags.chargeMode, m.mode);
    }
}

TEST_F(Flags, SubstitutionPanelCapsItsEntries)
{
    const uint32_t a[3] = {1, 2, 3}, b[3] = {4, 5, 6}, c[3] = {7, 8, 9};
    // The count of 5 is larger than the three-element arrays, so the cap of 2 must also bound the
    // copy, or it would read past their ends.
    mtReqSubstitutionPanel(5, a, b, c);
    EXPECT_EQ(matchFlags.subPanelCount, 2u);
    // The first index is the entry and the second picks the source array, so [1][2] is c[1], which
    // is 8.
    EXPECT_EQ(matchFlags.subPanelEntry[1][2], 8u);
    mtReqSubstitutionPanelClear();
    EXPECT_EQ(matchFlags.subPanelCount, 0u);
    EXPECT_EQ(mtFlagTake(MF_SUB_PANEL, 0), 1);

    // 22 is the highest valid id; the negative case matters because ids are passed as signed
    // values.
    EXPECT_EQ(mtActorIdValid(22), 1);
    EXPECT_EQ(mtActorIdValid(23), 0);
    EXPECT_EQ(mtActorIdValid(-1), 0);
    // The getter's argument is the first index, so mtPadFocusGet(1) reads the 14 stored here.
    matchState.padFocusId[1][0] = 14;
    EXPECT_EQ(mtPadFocusGet(1), 14);
}
