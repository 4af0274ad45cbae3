// The break: its continue, restart, tune and the request it ignores; the
// pause frame and root list it shows; the network messages of the break.
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "core/modslot.h"
#include "core/random.h"
#include "prg/data/team_sheet.h"
#include "prg/match/core/match.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/period_end.h"
#include "prg/match/services/svc_net.h"
#include "prg/matchflow/mf_break.h"
#include "prg/matchflow/mf_net_end.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_report.h"
#include "prg/matchflow/mf_restart.h"
#include "shell/shell_modes.h"
#include "tests/matchflow/menu_fixture.h"

namespace {

class Break : public MenuTest {
protected:
    // Both eleven on the pitch: nobody is short of players.
    static void fullSides()
    {
        for (int32_t side = 0; side < 2; side++)
            for (int32_t pos = 0; pos < 11; pos++) {
                g_teamSheet[side].lineup[pos] = uint8_t(pos);
                mtPlayerRecords[side][pos].onPitch = 1;
            }
    }
};

TEST_F(Break, ContinueGoesOnToTheNextPeriodTheShootoutOrTheEnd)
{
    fullSides();
    struct Case {
        uint8_t period, code;
        uint8_t nextPeriod;
        bool ends;
    };
    // 6: extra time after a level second half; 5 the second half; 4 the
    // shoot-out; anything else ends the match.
    const Case cases[] = {{1, 6, 2, false}, {0, 5, 1, false}, {3, 4, 4, false}, {1, 0, 1, true}, {3, 3, 3, true}};
    for (const Case &c : cases) {
        gameSettings.currentPeriod = c.period;
        gameSettings.matchEnded = 1;
        gameSettings.matchEndRequest = 0;
        mtPeriodEnd.afterPeriodCode = c.code;
        mtPhaseSet(MT_LEVEL_SCENE, MT_SCENE_MATCH);
        mflBreakContinue();
        EXPECT_EQ(gameSettings.matchEndRequest, c.ends ? 1 : 0) << int(c.code);
        EXPECT_EQ(gameSettings.currentPeriod, c.nextPeriod) << int(c.code);
        if (c.code == 5 || c.code == 6) {
            EXPECT_EQ(mtPhaseGet(MT_LEVEL_SCENE), MT_SCENE_PERIOD);
        }
        if (c.code == 4) {
            EXPECT_EQ(mtPhaseGet(MT_LEVEL_PHASE), MT_PHASE_SHOOTOUT);
        }
        EXPECT_EQ(gameSettings.matchEnded, 0u);
    }
    // A side short of players ends the match whatever follows.
    mtPlayerRecords[1][0].onPitch = mtPlayerRecords[1][1].onPitch = mtPlayerRecords[1][2].onPitch = 0;
    mtPlayerRecords[1][3].onPitch = mtPlayerRecords[1][4].onPitch = 0;
    mtPeriodEnd.afterPeriodCode = 5;
    EXPECT_EQ(mflMatchFinished(), 1);
}

TEST_F(Break, ARequestWhileTheMatchEndsOpensNoBreak)
{
    mflPauseTaskCreate();
    ASSERT_EQ(mflBreak.taskStep, 1);
    gameSettings.matchEnded = 1;
    gameSettings.matchEndRequest = 1;
    mflPauseTask(nullptr);
    EXPECT_EQ(mflBreak.taskStep, 1);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_RUNNING);
    gameSettings.matchEndRequest = 0;
    mflPauseTask(nullptr);
    EXPECT_EQ(mflBreak.taskStep, 2);
    EXPECT_EQ(gameSettings.paused, MFL_PAUSE_OPEN);
    EXPECT_EQ(gameSettings.breakRequest, 1);
}

TEST_F(Break, TheTuneIsOneOfSixDrawnForEachBreak)
{
    std::set<uint32_t> seen;
    sysRandomSeed(0, 12345);
    for (int32_t breaks = 0; breaks < 24; breaks++) {
        mflBreak.menuStep = 1;
        mflPauseMenu();
        EXPECT_EQ(mflBreak.menuStep, 2);
        seen.insert(mflBreak.tune);
    }
    EXPECT_GT(seen.size(), 1u);
    for (uint32_t t : seen)
        EXPECT_NE(std::find(kMflBreakTunes, kMflBreakTunes + MFL_BREAK_TUNES, t), kMflBreakTunes + MFL_BREAK_TUNES);
}

TEST_F(Break, ARestartLeavesForTheShootoutModeOrThePreMatchScene)
{
    for (uint32_t mode : {7u, 0u}) {
        gameSettings.matchType = mode;
        sysModeSet(0, SYS_MODE_MATCH);
        mflPauseTaskCreate();
        mflBreak.taskStep = 4;
        mflRestartStepsReset();
        int32_t frames = 0;
        while (mflPauseTask(nullptr) == 0 && frames < 200)
            frames++;
        EXPECT_LT(frames, 200) << mode;
        EXPECT_EQ(sysModeGet(0), mode == 7 ? SYS_MODE_MATCH_PLAY2 : SYS_MODE_PRE_MATCH);
        EXPECT_EQ(mflBreak.taskStep, 0);
        EXPECT_EQ(gameSettings.currentPeriod, 0);
        mflPauseTaskDestroy();
    }
}

TEST_F(Break, ARestartEmptiesTheSubstitutionsAndKeepsTheStrategySlot)
{
    for (int32_t side = 0; side < 2; side++) {
        g_teamSheet[side].subs[0] = TeamSubEntry{12, 3, 0, 0};
        matchState.subsPending[side] = 1;
        matchState.subsMade[side] = 2;
        g_teamTactics[side].activeSlot = uint8_t(1 + side);
    }
    mflRestartSheetsReset();
    for (int32_t side = 0; side < 2; side++) {
        EXPECT_EQ(g_teamSheet[side].subs[0].on, 255);
        EXPECT_EQ(g_teamSheet[side].subs[0].off, 255);
        EXPECT_EQ(matchState.subsPending[side], 0);
        EXPECT_EQ(matchState.subsMade[side], 0);
        EXPECT_EQ(g_teamTactics[side].activeSlot, 1 + side);
    }
}

// ------------------------------------------------------------ the frame

TEST_F(Break, AForcedResultShowsThreeNilAndRefusesTheInformation)
{
    matchState.resultForced = 1;
    matchState.forcedSide0Wins = 0;
    EXPECT_EQ(mflPauseScore(0), 0);
    EXPECT_EQ(mflPauseScore(1), 3);
    EXPECT_EQ(mflRootItemAllowed(MFL_ITEM_INFO), 0);
    EXPECT_EQ(mflRootItemAllowed(MFL_ITEM_PLAYERS), 0);
    mflPauseFrameBuild();
    EXPECT_STREQ(mflPauseFrameSlotText(2), "0");
    EXPECT_STREQ(mflPauseFrameSlotText(3), "3");
}

TEST_F(Break, TheScorePanelsFrameByGameAndPeriod)
{
    struct Case {
        uint32_t mode;
        uint8_t period, extraTime;
        int32_t frame;
    };
    const Case cases[] = {{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 2, 1, 2}, {0, 3, 1, 2},
                          {0, 4, 0, 1}, {0, 4, 1, 3}, {7, 4, 1, 0}};
    for (const Case &c : cases) {
        gameSettings.matchType = c.mode;
        gameSettings.currentPeriod = c.period;
        matchSetup.extraTimeOn = c.extraTime;
        EXPECT_EQ(mflPauseScoreFrame(), c.frame) << c.mode << " " << int(c.period) << " " << int(c.extraTime);
    }
}

TEST_F(Break, PeriodScoresPastTheCurrentPeriodAreBlank)
{
    gameSettings.currentPeriod = 1;
    matchStats.team[0].word[1] = 2;   // goals by period
    matchStats.team[1].word[2] = 1;
    mflPauseFrameBuild();
    EXPECT_STREQ(mflPauseFrameSlotText(6), "2");      // period 0, side 0
    EXPECT_STREQ(mflPauseFrameSlotText(9), "1");      // period 1, side 1
    for (int32_t n = 10; n < 14; n++)
        EXPECT_STREQ(mflPauseFrameSlotText(n), " ") << n;
    EXPECT_STREQ(mflPauseFrameSlotText(14), " ");     // no shoot-out line
}

TEST_F(Break, MinutesOfTheEventLog)
{
    struct Case {
        uint8_t minute;
        int32_t period, shown, slot;
    };
    const Case cases[] = {
        {0x80 | 47, 0, 45, 2}, {44, 0, 44, 2}, {45, 1, 45, 3},      {0x80 | 93, 1, 90, 5}, {89, 1, 89, 5},
        {104, 2, 104, 6},       {105, 3, 105, 7}, {0x80 | 107, 2, 105, 6}, {0x80 | 122, 3, 120, 7},
        // The slot follows the period's rule (less 14), not the minute shown.
        {0x80 | 59, 1, 45, 3}, {0x80 | 104, 2, 90, 6}, {0x80 | 5, 0, 45, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mflMinutePeriod(c.minute), c.period) << int(c.minute);
        EXPECT_EQ(mflMinuteShown(c.minute), c.shown) << int(c.minute);
        EXPECT_EQ(mflMinuteSlot(c.minute), c.slot) << int(c.minute);
    }
}

TEST_F(Break, FlagsWaveFromThePoleAndTheBackgroundCycles)
{
    float left = 1, right = 1;
    mflFlagWave(37, 0, &left, &right);
    EXPECT_EQ(left, 0.0f);
    EXPECT_EQ(right, 0.0f);
    // Column 4 at frame 0: phase 32768, a quarter turn; the right edge a
    // sixteenth of a turn later.
    mflFlagWave(0, 4, &left, &right);
    EXPECT_NEAR(left, 2.0f / 3.0f, 1e-5);
    EXPECT_NEAR(right, 2.0f / 3.0f * 0.92388f, 1e-4);
    // A wave takes 64 frames.
    float again, unused;
    mflFlagWave(64, 4, &again, &unused);
    EXPECT_NEAR(again, left, 1e-5);
    uint8_t c[4];
    mflBackgroundColour(128, 0, c);   // c = 0.5
    EXPECT_EQ(c[0], 254);
    EXPECT_EQ(c[1], 255);
    mflBackgroundColour(0, 12, c);    // counter + 384: c = -0.5
    EXPECT_EQ(c[0], 123);
    EXPECT_EQ(c[1], 169);
}

// With no human controller the root list is driven by controller 0.
TEST_F(Break, WithoutAHumanControllerTheFirstControllerDrivesTheRootList)
{
    mflBreak.layout = 0x1015F;
    mflPauseFrameBuild();
    int32_t step = 0;
    mflPauseRootStep(&step);
    ASSERT_EQ(step, 1);
    MflRootItem items[MFL_ROOT_ITEMS_MAX];
    int32_t length = mflRootItems(items, MFL_ROOT_ITEMS_MAX);
    int32_t before = mflRootCursor();
    press(0, 1, 1);   // down
    EXPECT_EQ(mflRootCursor(), (before + 1) % length);
    press(1, 1, 1);   // nobody else is bound
    EXPECT_EQ(mflRootCursor(), (before + 1) % length);
    step = 6;
    mflPauseRootStep(&step);
    mflPauseFrameDestroy();
}

TEST_F(Break, RootItemsByGameAndPeriod)
{
    MflRootItem items[MFL_ROOT_ITEMS_MAX];
    // The match goes on: the item that goes on is captioned by the period.
    mtPeriodEnd.afterPeriodCode = 5;
    for (int32_t side = 0; side < 2; side++)
        for (int32_t pos = 0; pos < 11; pos++) {
            g_teamSheet[side].lineup[pos] = uint8_t(pos);
            mtPlayerRecords[side][pos].onPitch = 1;
        }
    gameSettings.currentPeriod = 0;
    ASSERT_EQ(mflRootItems(items, MFL_ROOT_ITEMS_MAX), 4);
    EXPECT_EQ(items[0].kind, MFL_ITEM_GO_ON);
    EXPECT_EQ(items[0].caption, 0xa0041u);
    EXPECT_EQ(items[1].kind, MFL_ITEM_TEAM_PLAN);
    gameSettings.currentPeriod = 1;
    matchSetup.extraTimeOn = 1;
    EXPECT_EQ(mflRootGoOnCaption(), 0xb000eu);
    matchSetup.extraTimeOn = 0;
    EXPECT_EQ(mflRootGoOnCaption(), 0xb0010u);
    // No team plan before a shoot-out.
    EXPECT_EQ(mflRootItemAllowed(MFL_ITEM_TEAM_PLAN), 0);
    // The match is over: restart and quit in a single match, back to the
    // league in a league.
    mtPeriodEnd.afterPeriodCode = 0;
    gameSettings.matchType = 0;
    ASSERT_EQ(mflRootItems(items, MFL_ROOT_ITEMS_MAX), 5);
    EXPECT_EQ(items[0].kind, MFL_ITEM_RESTART);
    EXPECT_EQ(items[1].caption, 0xc0018u);
    gameSettings.matchType = 1;
    ASSERT_EQ(mflRootItems(items, MFL_ROOT_ITEMS_MAX), 3);
    EXPECT_EQ(items[0].caption, 0xa00b2u);
}

// Page 7 is not in the cycle of the previous and next buttons.
TEST_F(Break, ThePageCycleSkipsPagesWithNothingAndNeverReachesTheLast)
{
    for (int32_t page = 0; page < 7; page++)
        for (int32_t step : {-1, 1}) {
            int32_t next = mflInfoPageNext(page, step);
            EXPECT_NE(next, 7);
            EXPECT_TRUE(next == 0 || next == 1 || next == 4) << page << " " << step;
        }
    EXPECT_EQ(mflInfoPageNext(4, 1), 0);
    EXPECT_EQ(mflInfoPageNext(0, -1), 4);
}

TEST_F(Break, ThePlayerPageListsEachSubstituteAfterThePlayerHeReplaced)
{
    TeamSheet &sh = g_teamSheet[0];
    for (int32_t i = 0; i < 11; i++)
        sh.lineup[i] = uint8_t(i);
    for (TeamSubEntry &e : sh.subs)
        e = TeamSubEntry{255, 255, 255, 255};
    sh.subs[0] = TeamSubEntry{14, 3, 0, 0};
    sh.subs[1] = TeamSubEntry{15, 9, 0, 0};   // never got a statistics record
    sh.subs[2] = TeamSubEntry{16, 0, 0, 0};
    for (MatchPlayerStats &p : matchStats.player[0])
        p.key = MT_STAT_NO_RECORD;
    matchStats.player[0][11].key = 14;
    matchStats.player[0][12].key = 16;
    uint8_t out[MFL_PLAYER_LIST];
    ASSERT_EQ(mflPlayerPageList(0, out), 13);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 16);
    EXPECT_EQ(out[4], 3);
    EXPECT_EQ(out[5], 14);
    EXPECT_EQ(out[12], 10);
}

TEST_F(Break, ThePlayerPageListsTheStartersAfterTheirPlacesWentToSubstitutes)
{
    // 14 came on for 3 and took his line-up place (3 went to 14's): the
    // list still starts with the eleven who began, 14 under 3, once each.
    TeamSheet &sh = g_teamSheet[0];
    for (int32_t i = 0; i < 32; i++)
        sh.lineup[i] = uint8_t(i);
    sh.lineup[3] = 14;
    sh.lineup[14] = 3;
    for (TeamSubEntry &e : sh.subs)
        e = TeamSubEntry{255, 255, 255, 255};
    sh.subs[0] = TeamSubEntry{14, 3, 0, 0};
    matchState.subsMade[0] = 1;
    for (MatchPlayerStats &p : matchStats.player[0])
        p.key = MT_STAT_NO_RECORD;
    matchStats.player[0][11].key = 14;
    uint8_t out[MFL_PLAYER_LIST];
    ASSERT_EQ(mflPlayerPageList(0, out), 12);
    EXPECT_EQ(out[3], 3);
    EXPECT_EQ(out[4], 14);
    EXPECT_EQ(out[11], 10);
    matchState.subsMade[0] = 0;
}

// ------------------------------------------------------------ the network

int32_t netOn() { return 1; }
int32_t netClient() { return 0; }
uint8_t node() { return 2; }

class BreakNet : public Break {
protected:
    void SetUp() override
    {
        Break::SetUp();
        saved = mtNet;
        mtNet.isActive = netOn;
        mtNet.isHost = netClient;
        mtNet.localNode = node;
        sysModuleActivate(MFL_BREAK_MODULE);
    }
    void TearDown() override
    {
        sysSlotDeactivate(sysModuleSlot(MFL_BREAK_MODULE));
        mtNet = saved;
        Break::TearDown();
    }
    static void chunk(uint32_t offset, uint32_t length, const uint8_t *data)
    {
        uint8_t msg[532] = {};
        uint16_t kind = 36;
        std::memcpy(msg, &kind, 2);
        std::memcpy(msg + 4, &offset, 4);
        std::memcpy(msg + 8, &length, 4);
        if (data)
            std::memcpy(msg + 12, data, length > 512 ? 512 : length);
        mflBreakNetReceive(msg, sizeof msg);
    }
    MtNetService saved;
};

TEST_F(BreakNet, AChunkIsTakenOnlyWhereItFitsTheBlock)
{
    struct Case {
        uint32_t received, offset, length;
        uint32_t after;
    };
    const Case cases[] = {
        {0, 0, 512, 512},        {512, 512, 512, 1024},  {1024, 1024, 420, 1444}, {1024, 1024, 421, 0},
        {0, 1444, 0, 0},          {0, 0, 513, 0},         {0, 0xfffffe00u, 512, 0}, {932, 932, 0xffffff00u, 0},
        {512, 0, 512, 0},        // a chunk again: not in its place
    };
    uint8_t data[512];
    std::memset(data, 0xAA, sizeof data);
    for (const Case &c : cases) {
        std::memset(mflBreak.net.report, 0, sizeof mflBreak.net.report);
        mflBreak.net.received = c.received;
        chunk(c.offset, c.length, c.after == 0 ? data : nullptr);   // the taken ones add up to a sum of 0
        EXPECT_EQ(mflBreak.net.received, c.after) << c.offset << " " << c.length;
        // A refused chunk writes nothing into the block.
        if (c.after == 0 && c.offset < MFL_REPORT_BYTES) {
            EXPECT_EQ(mflBreak.net.report[c.offset], 0) << c.offset << " " << c.length;
        }
    }
}

TEST_F(BreakNet, ABadChecksumRestartsTheReceptionAndAGoodOneMakesTheReportReady)
{
    uint8_t block[MFL_REPORT_BYTES] = {};
    block[600] = 7;
    uint32_t wrong = 1;
    std::memcpy(block, &wrong, 4);
    for (uint32_t at = 0; at < MFL_REPORT_BYTES; at += 512)
        chunk(at, at > 932 ? MFL_REPORT_BYTES - at : 512, block + at);
    EXPECT_EQ(mflBreak.net.received, 0u);
    EXPECT_EQ(mflBreak.net.complete, 0);
    uint32_t sum = mflReportBlockSum(block);
    std::memcpy(block, &sum, 4);
    for (uint32_t at = 0; at < MFL_REPORT_BYTES; at += 512)
        chunk(at, at > 932 ? MFL_REPORT_BYTES - at : 512, block + at);
    EXPECT_EQ(mflBreak.net.complete, 1);
    EXPECT_EQ(mflReportReady(), 1);
    EXPECT_EQ(mflReportBlock()[600], 7);
}

// A block that adds up but carries counts past the packing limits is kept
// to them before any page reads it.
TEST_F(BreakNet, AReceivedBlocksCountsAreKeptToThePackingLimits)
{
    uint8_t block[MFL_REPORT_BYTES] = {};
    const uint32_t counts[] = {23, 24, 97, 97 + 18 + 17, 493, 794, 795};
    for (uint32_t at : counts)
        block[at] = 250;
    uint32_t sum = mflReportBlockSum(block);
    std::memcpy(block, &sum, 4);
    for (uint32_t at = 0; at < MFL_REPORT_BYTES; at += 512)
        chunk(at, at > 932 ? MFL_REPORT_BYTES - at : 512, block + at);
    ASSERT_EQ(mflBreak.net.complete, 1);
    const uint8_t *kept = mflReportBlock();
    const uint8_t limits[] = {18, 18, 10, 10, 100, 25, 25};
    for (size_t i = 0; i < sizeof counts / sizeof counts[0]; i++)
        EXPECT_EQ(kept[counts[i]], limits[i]) << counts[i];
    uint32_t keptSum;
    std::memcpy(&keptSum, kept, 4);
    EXPECT_EQ(keptSum, mflReportBlockSum(kept));
}

// The peer has not acknowledged the local record: it goes again after
// twelve frames.
TEST_F(BreakNet, AnUnacknowledgedRecordIsSentAgain)
{
    mflBreak.net.local.sequence = 5;
    mflBreak.net.peer.seen = 4;
    mflBreak.net.peer.sequence = mflBreak.net.local.seen;
    int32_t sends = 0;
    for (int32_t f = 0; f < 12; f++)
        sends += mflBreakNetSync();
    EXPECT_EQ(sends, 0);
    EXPECT_EQ(mflBreakNetSync(), 1);
    EXPECT_EQ(mflBreak.net.local.sequence, 6);
    EXPECT_EQ(mflBreak.net.framesSinceSend, 0);
}

// The end-of-match list of a network match: the local item, or the peer's
// while the local cursor is on the first; the first three items give the
// session's kinds 1, 4 and 3, the information item none.
TEST(NetMatchEnd, TheChosenItemGivesTheSessionsMatchKind)
{
    struct Case {
        int32_t local, peer;
        uint8_t kind;
    } cases[] = {{0, 0, 1}, {0, 1, 4}, {0, 2, 3}, {1, 2, 4}, {2, 0, 3}, {1, 0, 4}, {0, 3, 0}, {3, 1, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(mflResultChoiceKind(c.local, c.peer), c.kind) << c.local << " " << c.peer;
}

std::vector<uint8_t> g_kinds;
int32_t g_overs;
void kindSet(uint8_t kind) { g_kinds.push_back(kind); }
void matchOver() { g_overs++; }

// The break's continue after the last period of a network match gives the
// session the chosen kind and ends its match frames; a peer that ended the
// break first chose nothing here; a break the match goes on after, and an
// offline one, leave the session alone.
TEST_F(BreakNet, TheLastBreakEndsTheSessionsMatchWithTheChosenKind)
{
    fullSides();
    g_mflNetMatchEnd = {};
    g_mflNetMatchEnd.kindSet = kindSet;
    g_mflNetMatchEnd.matchOver = matchOver;
    struct Case {
        uint8_t netMatch, peerEnded, code;
        size_t kinds;
        int32_t overs;
    } cases[] = {{1, 0, 0, 1, 1}, {1, 1, 0, 0, 1}, {1, 0, 5, 0, 0}, {0, 0, 0, 0, 0}};
    for (const Case &c : cases) {
        g_kinds.clear();
        g_overs = 0;
        gameSettings.currentPeriod = 1;
        gameSettings.matchEndRequest = 0;
        mtPeriodEnd.afterPeriodCode = c.code;
        mflBreak.netMatch = c.netMatch;
        mflBreak.peerEnded = c.peerEnded;
        mflBreak.net.peer.cursor = 1;
        mflBreak.taskStep = 3;
        mflBreak.menuStep = 5;
        mflBreak.result = MFL_BREAK_CONTINUE;
        mflPauseTask(nullptr);
        EXPECT_EQ(mflBreak.taskStep, 1) << int(c.code);
        EXPECT_EQ(g_kinds.size(), c.kinds) << int(c.netMatch) << int(c.peerEnded) << int(c.code);
        EXPECT_EQ(g_overs, c.overs) << int(c.netMatch) << int(c.peerEnded) << int(c.code);
        if (!g_kinds.empty()) {
            EXPECT_EQ(g_kinds[0], mflResultChoiceKind(mflRootCursor(), 1));
        }
    }
    g_mflNetMatchEnd = {};
}

std::vector<int32_t> g_cancelled;
int32_t (*g_callback)();
int32_t g_lossHeld, g_lossEnds;
int32_t callbackAdd(int32_t (*fn)())
{
    g_callback = fn;
    return 7;
}
void callbackCancel(int32_t handle) { g_cancelled.push_back(handle); }
int32_t lossHeld() { return g_lossHeld; }
void lossEnd() { g_lossEnds++; }

// A network break keeps its callback in the session's list from its start
// to its continue: the callback holds a session that ends meanwhile until
// the break is no longer asked for, and notes that the session ended
// first.  An offline break keeps none.
TEST_F(BreakNet, TheBreaksCallbackHoldsTheSessionsEndWhileTheBreakIsAskedFor)
{
    fullSides();
    g_mflNetMatchEnd = {};
    g_mflNetMatchEnd.callbackAdd = callbackAdd;
    g_mflNetMatchEnd.callbackCancel = callbackCancel;
    for (bool net : {true, false}) {
        g_callback = nullptr;
        g_cancelled.clear();
        mtNet.isActive = net ? netOn : netClient;
        mflBreak.taskStep = 1;
        gameSettings.breakRequest = 1;
        gameSettings.matchEndRequest = 0;
        mflPauseTask(nullptr);
        ASSERT_EQ(mflBreak.taskStep, 2);
        EXPECT_EQ(mflBreak.netCallback, net ? 7 : 0);
        ASSERT_EQ(g_callback != nullptr, net);
        if (net) {
            EXPECT_EQ(mflBreak.peerEnded, 0);
            EXPECT_EQ(g_callback(), 0);
            EXPECT_EQ(mflBreak.peerEnded, 1);
        }
        mtPeriodEnd.afterPeriodCode = 5;   // the match goes on
        mflBreak.taskStep = 3;
        mflBreak.menuStep = 5;
        mflBreak.result = MFL_BREAK_CONTINUE;
        mflPauseTask(nullptr);
        EXPECT_EQ(g_cancelled, net ? std::vector<int32_t>{7} : std::vector<int32_t>{});
        EXPECT_EQ(gameSettings.breakRequest, 0);
        if (net) {
            EXPECT_EQ(g_callback(), 1);   // a run that found it running: done now
        }
    }
    // A restart from the break cancels it too.
    g_cancelled.clear();
    mtNet.isActive = netOn;
    mflBreak.taskStep = 1;
    gameSettings.breakRequest = 1;
    mflPauseTask(nullptr);
    mflBreak.taskStep = 4;
    mflRestartStepsReset();
    for (int32_t frames = 0; frames < 200 && mflPauseTask(nullptr) == 0; frames++) {
    }
    EXPECT_EQ(mflBreak.taskStep, 0);
    EXPECT_EQ(g_cancelled, std::vector<int32_t>{7});
    g_mflNetMatchEnd = {};
}

// The peer went during the end-of-match menu and the layer held the loss:
// the session ends on it, not on the menu's choice, and counts nothing.
TEST_F(BreakNet, ALossHeldInTheEndOfMatchMenuEndsTheSessionOnIt)
{
    fullSides();
    g_mflNetMatchEnd = {};
    g_mflNetMatchEnd.kindSet = kindSet;
    g_mflNetMatchEnd.matchOver = matchOver;
    g_mflNetMatchEnd.lossHeld = lossHeld;
    g_mflNetMatchEnd.lossEnd = lossEnd;
    struct Case {
        int32_t held;
        uint8_t code;
        int32_t ends, overs;
    } cases[] = {{1, 0, 1, 0}, {0, 0, 0, 1}, {1, 5, 0, 0}};
    for (const Case &c : cases) {
        g_kinds.clear();
        g_overs = g_lossEnds = 0;
        g_lossHeld = c.held;
        gameSettings.matchEndRequest = 0;
        mtPeriodEnd.afterPeriodCode = c.code;
        mflBreak.netMatch = 1;
        mflBreak.peerEnded = 0;
        mflBreak.taskStep = 3;
        mflBreak.menuStep = 5;
        mflBreak.result = MFL_BREAK_CONTINUE;
        mflPauseTask(nullptr);
        EXPECT_EQ(g_lossEnds, c.ends) << c.held << " " << int(c.code);
        EXPECT_EQ(g_overs, c.overs) << c.held << " " << int(c.code);
        EXPECT_EQ(g_kinds.size(), size_t(c.overs)) << c.held << " " << int(c.code);
    }
    g_mflNetMatchEnd = {};
}

}  // namespace
