// The session: starts, the phase a session goes to from INIT and HALFINIT,
// the state bytes, the hand-off phase and the scorer table.
#include "tests/commentary/cmt_fixture.h"

#include "prg/match/core/match.h"

#include "core/random.h"
#include "prg/commentary/cmt_tables.h"
#include "prg/data/team_sheet.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/sound/sound.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using CmtSession = CmtTest;

TEST_F(CmtSession, ASecondStartKeepsTheContext)
{
    ctx().step = 5;
    ctx().playFrame = 1234;
    cmtStart();
    cmtSessionStart();   // the operation itself refuses while one runs
    EXPECT_EQ(ctx().step, 5);
    EXPECT_EQ(ctx().playFrame, 1234);
    EXPECT_EQ(ctx().running, 1);
    // Stopping lets the next start clear it.
    cmtSessionStop();
    EXPECT_EQ(sndSessionRecord()->active, 0);
    cmtStart();
    EXPECT_EQ(ctx().playFrame, 0);
    EXPECT_EQ(ctx().enabled, 1);
}

// A speech language chosen after start-up has no table yet: its session asks
// for one (here the data set has none, which the request reports), while a
// session in a language whose table is in asks for nothing.
TEST_F(CmtSession, StartAsksForAMissingLanguageTable)
{
    struct Row {
        int32_t language;
        bool held, asks;
    } rows[] = {{2, false, true}, {2, true, false}, {0, true, false}};
    for (const Row &r : rows) {
        SetUp();
        if (!r.held)
            *cmtTableOf(r.language) = CmtTable{};
        g_cmt.language = r.language;
        cmtSessionStop();
        testing::internal::CaptureStderr();
        cmtStart();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("phrase table") != std::string::npos, r.asks) << r.language << " " << r.held << err;
        EXPECT_EQ(ctx().language, r.language);
    }
}

TEST_F(CmtSession, InitGoesOnByGameMode)
{
    struct Row {
        const char *what;
        uint32_t mode, trainingKind;
        int32_t subModeFour, phase;
    } rows[] = {
        {"a match", 0, 0, 0, CMT_PH_KICKOFF},
        {"shoot-out only", 7, 0, 0, CMT_PH_PK_MATCH},
        {"training, sub-mode 4", 5, 0, 1, CMT_PH_INPLAY},
        {"training kind 4", 5, 4, 1, CMT_PH_KICKOFF},
        {"training, another sub-mode", 5, 0, 0, CMT_PH_KICKOFF},
    };
    for (const Row &r : rows) {
        SetUp();
        gameSettings.matchType = r.mode;
        gameSettings.trainingKind = r.trainingKind;
        g_cmt.trainingFour = r.subModeFour;
        cmtStateSet(0, CMT_PH_INIT);
        cmtSessionFrame();
        EXPECT_EQ(cmtStateGet(0), r.phase) << r.what;
        // The match reset: histories empty, the groups reset once.
        EXPECT_EQ(cmtOwnerHistory(0), CMT_NONE) << r.what;
        EXPECT_EQ(cmtFlagTest(0), 1) << r.what;
        EXPECT_EQ(ctx().sideGroup[1], CMT_GROUP_NONE) << r.what;
    }
}

TEST_F(CmtSession, HalfInitWaitsForTheRestart)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PERIOD_END);
    cmtStateSet(0, CMT_PH_HALFINIT);
    ctx().minuteMark = 3;   // the scratch index reaching the countdown
    ctx().playFrame = 777;
    cmtSessionFrame();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_HALFINIT);
    EXPECT_EQ(ctx().timedCountdown, 0);
    gameSettings.restartPrompt = 1;
    cmtSessionFrame();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_KICKOFF);
    EXPECT_EQ(ctx().timedCountdown, 777);
    // The match's kick-off never raises the restart wait: its phase counts.
    gameSettings.restartPrompt = 0;
    cmtStateSet(0, CMT_PH_HALFINIT);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_KICKOFF);
    cmtSessionFrame();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_KICKOFF);
    cmtStateSet(0, CMT_PH_HALFINIT);
    matchState.pendingRestart = 7;
    cmtSessionFrame();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_PK_MATCH);
}

TEST_F(CmtSession, StateLevels)
{
    cmtStateSet(0, CMT_PH_FOUL);
    cmtStateSet(1, 4);
    cmtStateSet(2, 2);
    cmtStateNext(2);
    cmtStateNext(1);
    EXPECT_EQ(cmtStateGet(2), 3);   // the next step keeps the sub-step
    cmtStateSet(1, 1);
    EXPECT_EQ(cmtStateGet(2), 0);
    cmtStateNext(2);
    cmtStateSet(0, CMT_PH_CORNER);
    EXPECT_EQ(cmtStateGet(1), 0);
    EXPECT_EQ(cmtStateGet(2), 0);
    // The next phase keeps the step and the sub-step; only a set clears them.
    cmtStateSet(1, 5);
    cmtStateSet(2, 6);
    cmtStateNext(0);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_CORNER + 1);
    EXPECT_EQ(cmtStateGet(1), 5);
    EXPECT_EQ(cmtStateGet(2), 6);
    EXPECT_STREQ(cmtPhaseName(CMT_PH_OFFSIDE_GOAL), "OFFSIDEGOAL");
    EXPECT_STREQ(cmtPhaseName(CMT_PH_HAND_OFF), "");
}

void handOffOnce(SndHandOffContext *c) { c->ambienceWait++; }

TEST_F(CmtSession, HandOffRunsOnceTheVoiceIsSilent)
{
    ctx().handOff.handOff = handOffOnce;
    cmtStateSet(0, CMT_PH_HAND_OFF);
    g_cmt.busy = 1;
    cmtSessionFrame();
    EXPECT_EQ(ctx().handOff.ambienceWait, 0);
    g_cmt.busy = 0;
    cmtSessionFrame();
    cmtSessionFrame();   // the hand-off byte now holds it
    EXPECT_EQ(ctx().handOff.ambienceWait, 1);
    EXPECT_EQ(sndSessionHandOffGet(), 1);
}

// The scorer table: one fixture of a competition with the user's squad
// at positions 0-31 in slots 0-31, player ids 100 + slot.
class CmtScorer : public CmtTest {
protected:
    void SetUp() override
    {
        CmtTest::SetUp();
        for (int32_t i = 0; i < CMT_SQUAD; i++) {
            g_teamSheet[0].lineup[i] = g_teamSheet[1].lineup[i] = uint8_t(i);
            mtPlayerRecords[0][i].dbPlayerId = uint16_t(100 + i);
            mtPlayerRecords[1][i].dbPlayerId = uint16_t(200 + i);
        }
        g_cmt.scorerOn = true;
        ctx().compType = 4;
        // Competition entries: player 105 twice, with 4 appearances and 1
        // scoring match.
        for (int32_t k : {3, 7})
            entry(g_cmt.scorer, k, 105, 4, 1);
        g_cmt.scorer[CMT_SCORER_BYTES - 1] = 0x5a;
    }
    static uint8_t *at(uint8_t *t, int32_t k) { return t + CMT_SCORER_HEADER + k * CMT_SCORER_ENTRY; }
    static void entry(uint8_t *t, int32_t k, uint16_t id, uint16_t apps, uint8_t scored)
    {
        uint8_t *e = at(t, k);
        e[0] = uint8_t(id), e[1] = uint8_t(id >> 8), e[2] = uint8_t(apps), e[3] = uint8_t(apps >> 8), e[4] = scored;
    }
    // The player in slot 5 of side 0 scored once.
    static void slotFiveScored()
    {
        for (MatchPlayerStats &r : matchStats.player[0])
            r.key = MT_STAT_NO_RECORD;
        matchStats.player[0][0].key = 5;
        matchStats.player[0][0].goalsBySlot[0] = 1;
        mtStatCachesClear();
    }
};

TEST_F(CmtScorer, WithoutOneHumanSideTheTableIsLeftAlone)
{
    for (uint8_t human : {0, 3}) {
        uint8_t before[CMT_SCORER_BYTES];
        std::memcpy(before, g_cmt.scorer, sizeof before);
        matchState.controlSides = human;
        cmtScorerTableTake();
        EXPECT_EQ(ctx().scorerValid, 0) << int(human);
        slotFiveScored();
        cmtSessionEnd();
        EXPECT_EQ(std::memcmp(before, g_cmt.scorer, sizeof before), 0) << int(human);
    }
}

TEST_F(CmtScorer, TakenAtInitAndRaisedAtTheEnd)
{
    matchState.controlSides = 1;
    cmtScorerTableTake();
    ASSERT_EQ(ctx().scorerValid, 1);
    EXPECT_EQ(ctx().summarySide, 0);
    // The new entry of position 5 carries the competition's counts, one
    // more appearance; a player not listed starts at one.
    EXPECT_EQ(at(ctx().scorerTable, 5)[0], 105);
    EXPECT_EQ(at(ctx().scorerTable, 5)[2], 5);
    EXPECT_EQ(at(ctx().scorerTable, 5)[4], 1);
    EXPECT_EQ(at(ctx().scorerTable, 6)[2], 1);
    EXPECT_EQ(at(ctx().scorerTable, 6)[5], 6);
    EXPECT_EQ(cmtSquadEntryFind(0, 6), 6);
    EXPECT_EQ(cmtSquadEntryFind(1, 6), -1);
    // A player listed twice gets both entries raised.
    entry(ctx().scorerTable, 9, 105, 2, 0);
    ctx().sideHuman[0] = 1;
    ctx().formationCode[0] = 7;
    slotFiveScored();
    cmtSessionEnd();
    EXPECT_EQ(at(g_cmt.scorer, 5)[4], 2);
    EXPECT_EQ(at(g_cmt.scorer, 9)[4], 1);
    EXPECT_EQ(at(g_cmt.scorer, 6)[4], 0);
    EXPECT_EQ(g_cmt.scorer[2], 7);
    EXPECT_EQ(g_cmt.scorer[CMT_SCORER_BYTES - 1], 0x5a);
    EXPECT_EQ(ctx().running, 0);
    EXPECT_EQ(ctx().flags, 0u);
}

TEST_F(CmtScorer, FirstRoundOfALeagueCountsAppearancesFromZero)
{
    matchState.controlSides = 1;
    ctx().compType = 3;   // round number 0 by the stand-in's answer
    cmtScorerTableTake();
    EXPECT_EQ(at(ctx().scorerTable, 5)[2], 1);
    EXPECT_EQ(at(ctx().scorerTable, 5)[4], 1);
}

// The sixth language setting runs language 0's rows, except that its
// timed-remark picker row holds the timed-remark reset.
TEST_F(CmtSession, TheSixthSettingPicksWithTheReset)
{
    for (int32_t language : {0, 4, int32_t(CMT_SETTING_5)}) {
        g_cmt.language = language;
        cmtSessionStop();
        cmtStart();
        CmtFn want = language == CMT_SETTING_5 ? CmtFn(cmtTimedReset) : CmtFn(cmtTimedPick);
        EXPECT_EQ(ctx().rowFns[CMT_ROW_TIMED_PICK], want) << language;
        EXPECT_EQ(ctx().rowFns[CMT_ROW_TIMED_RESET], CmtFn(cmtTimedReset)) << language;
    }
}

// INIT draws on random channel 0 in a fixed order (replays and the peer
// repeat it): each group's shuffle in group order, then the four swaps of
// the remark order.
TEST_F(CmtSession, InitDrawsTheShufflesThenFourSwaps)
{
    cmtSessionStop();
    cmtStart();
    sysRandomSeed(0, 777);
    cmtPhaseInit();
    uint32_t after = sysRandomGetState(0);
    sysRandomSeed(0, 777);
    for (int32_t variants : {1, 1, 3, 1}) {   // groups 0, 1, 10 and 20 of the fixture's table
        sysRandomBelow(uint16_t(variants));
        for (int32_t k = 0; k < variants / 2; k++)
            sysRandomBelow(uint16_t(variants)), sysRandomBelow(uint16_t(variants));
    }
    uint8_t order[4] = {0, 1, 2, 3};
    for (int32_t k = 0; k < 4; k++) {
        int32_t a = sysRandomBelow(4), b = sysRandomBelow(4);
        std::swap(order[a], order[b]);
    }
    EXPECT_EQ(sysRandomGetState(0), after);
    EXPECT_EQ(std::memcmp(ctx().remarkOrder, order, 4), 0);
}

}  // namespace
