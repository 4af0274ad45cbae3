// The shared queries: the watcher and pending lists, results, the team
// comparison and the formation codes.
#include "tests/commentary/cmt_fixture.h"

#include "prg/commentary/cmt_play.h"

#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <string>

namespace {

using CmtQueries = CmtTest;

std::string s_ran;
int32_t watchA(void) { s_ran += 'a'; return 0; }
int32_t watchB(void) { s_ran += 'b'; return 0; }
int32_t watchLeaving(void)
{
    s_ran += 'l';
    cmtWatchRemove(watchLeaving);
    return 0;
}

TEST_F(CmtQueries, WatchersAreListedOnceAndALeaverLetsTheNextWaitAFrame)
{
    s_ran.clear();
    EXPECT_EQ(cmtWatchAdd(watchLeaving), 1);
    EXPECT_EQ(cmtWatchAdd(watchA), 1);
    EXPECT_EQ(cmtWatchAdd(watchA), 0);
    EXPECT_EQ(cmtWatchAdd(watchB), 1);
    EXPECT_EQ(ctx().watchCount, 3u);
    cmtWatchRunAll();
    EXPECT_EQ(s_ran, "lb");   // a slid into the freed slot and waits
    cmtWatchRunAll();
    EXPECT_EQ(s_ran, "lbab");
    EXPECT_EQ(cmtWatchRemove(watchLeaving), 0);
    for (int32_t i = 0; i < CMT_WATCHERS - 2; i++)
        ctx().watchers[ctx().watchCount++] = watchLeaving;   // fill the list
    EXPECT_EQ(cmtWatchAdd(watchLeaving), 0);
    cmtWatchClear();
    EXPECT_EQ(ctx().watchCount, 0u);
    EXPECT_EQ(ctx().watchers[0], nullptr);
}

TEST_F(CmtQueries, PendingRemovalMovesTheCursor)
{
    EXPECT_EQ(cmtPendingAdd(nullptr), 0);
    cmtPendingAdd(watchA);
    cmtPendingAdd(watchB);
    ctx().pendingCursor = 1;
    EXPECT_EQ(cmtPendingRemove(watchB), 1);   // the entry under the cursor, the last index
    EXPECT_EQ(ctx().pendingCursor, 0u);
    EXPECT_EQ(cmtPendingHas(watchB), 0);
    EXPECT_EQ(cmtPendingRemove(watchA), 1);   // the only one
    EXPECT_EQ(ctx().pendingCount, 0u);
    EXPECT_EQ(ctx().pendingCursor, 0u);
    EXPECT_EQ(ctx().pending[0], nullptr);
}

TEST_F(CmtQueries, TheCountdownStartsTheChooserAndLeaves)
{
    ctx().timedCountdown = 2;
    cmtPendingAdd(cmtWatchCountdown);
    g_cmt.busy = 1;
    cmtWatchCountdown();
    EXPECT_EQ(ctx().timedCountdown, 2);
    g_cmt.busy = 0;
    cmtWatchCountdown();
    EXPECT_EQ(cmtPendingHas(cmtWatchCountdown), 1);
    cmtWatchCountdown();
    EXPECT_EQ(cmtPendingHas(cmtWatchCountdown), 0);
    EXPECT_EQ(ctx().inPlayChooser, cmtIpChooser);
}

TEST_F(CmtQueries, ResultsOfAHomeWin)
{
    matchStats.team[0].word[0] = 2;
    matchStats.team[1].word[0] = 1;
    EXPECT_EQ(cmtResultFor(0), 0);
    EXPECT_EQ(cmtResultFor(1), 1);
    matchStats.team[1].word[0] = 2;
    EXPECT_EQ(cmtResultForSingle(1), 2);
}

TEST_F(CmtQueries, StrengthComparison)
{
    struct Row {
        int8_t home[5], away[5];
        int32_t result;
    } rows[] = {
        {{50, 50, 50, 50, 50}, {50, 50, 50, 50, 50}, 3},
        {{100, 100, 100, 100, 100}, {50, 50, 50, 50, 50}, 5},   // 52 apart
        {{50, 50, 50, 100, 100}, {50, 50, 50, 50, 50}, 4},      // exactly 20 apart
        {{50, 50, 50, 50, 50}, {50, 50, 50, 100, 75}, 2},       // 15 behind
        {{50, 50, 50, 50, 50}, {50, 50, 50, 100, 100}, 1},      // exactly 20 behind
        {{50, 50, 50, 50, 50}, {100, 100, 100, 100, 100}, 1},
        // each rating's weight, just past and just short of 10 apart
        {{92, 50, 50, 50, 50}, {50, 50, 50, 50, 50}, 4},
        {{91, 50, 50, 50, 50}, {50, 50, 50, 50, 50}, 3},
        {{50, 96, 50, 50, 50}, {50, 50, 50, 50, 50}, 4},
        {{50, 95, 50, 50, 50}, {50, 50, 50, 50, 50}, 3},
        {{50, 50, 106, 50, 50}, {50, 50, 50, 50, 50}, 4},
        {{50, 50, 105, 50, 50}, {50, 50, 50, 50, 50}, 3},
        {{50, 50, 50, 101, 50}, {50, 50, 50, 50, 50}, 4},
        {{50, 50, 50, 50, 100}, {50, 50, 50, 50, 50}, 3},
    };
    for (const Row &r : rows) {
        std::copy(r.home, r.home + 5, g_cmt.ratings[0]);
        std::copy(r.away, r.away + 5, g_cmt.ratings[1]);
        EXPECT_EQ(cmtTeamStrengthCompare(0), r.result) << int(r.home[0]) << " " << int(r.home[1]) << " "
                                                        << int(r.home[2]) << " " << int(r.home[3]) << " "
                                                        << int(r.home[4]);
    }
}

TEST_F(CmtQueries, FormationCodes)
{
    struct Row {
        int32_t defenders, midfielders, code;
    } rows[] = {{3, 5, 3}, {4, 4, 7}, {5, 4, 11}, {2, 6, 1}, {6, 3, 0}, {3, 2, 0}, {4, 6, 0}, {5, 1, 0}};
    for (const Row &r : rows)
        EXPECT_EQ(cmtFormationCodeOf(r.defenders, r.midfielders), r.code) << r.defenders << "-" << r.midfielders;
}

// Each side's code counts its ten outfield players by the line of their
// formation position; the AI's own code is left out of it.
TEST_F(CmtQueries, FormationCodesOfTheSidesOnThePitch)
{
    const uint8_t side0[10] = {1, 5, 8, 9, 10, 15, 22, 26, 27, 33};    // 4-4-2
    const uint8_t side1[10] = {2, 3, 4, 12, 14, 18, 20, 24, 30, 31};   // 3-5-2
    for (int32_t i = 0; i < 10; i++) {
        motPlayers[2 + i].outfield = side0[i];
        motPlayers[13 + i].outfield = side1[i];
        motPlayers[2 + i].positionCode = motPlayers[13 + i].positionCode = 0;
    }
    cmtFormationCodes();
    EXPECT_EQ(ctx().formationCode[0], 7);
    EXPECT_EQ(ctx().formationCode[1], 3);
}

TEST_F(CmtQueries, SmallQueries)
{
    EXPECT_EQ(cmtWordsForCount(0), 4);
    EXPECT_EQ(cmtWordsForCount(3), 3);
    EXPECT_EQ(cmtWordsForCount(4), 0);
    EXPECT_EQ(cmtWordJoin(0x12345678u, 0x9abcdef0u), 0x1234def0u);
    EXPECT_EQ(cmtInBox(9242.0f, 5159.0f, 1.0f), 1);
    EXPECT_EQ(cmtInBox(9241.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(cmtInBox(-9300.0f, -5000.0f, -1.0f), 1);
    cmtSetSubjectSide(2);
    EXPECT_EQ(cmtSubjectSide(), CMT_NONE);   // INIT left it at none, 2 is refused
    cmtFlagSet(33, 1);
    EXPECT_EQ(cmtFlagTest(1), 1);
    // The break's request is the pause request the commentary reads.
    gameSettings.breakRequest = 0;
    EXPECT_EQ(cmtPauseRequested(), 0);
    gameSettings.breakRequest = 1;
    EXPECT_EQ(cmtPauseRequested(), 1);
    gameSettings.breakRequest = 0;
}

}  // namespace

namespace {

using CmtCareer = CmtTest;

// The card limit counts this match's bookings and those carried in from
// the competition (by the player's database id): a booked player who is
// then sent off has one booking, not two.
TEST_F(CmtCareer, CardLimitCountsBookingsNotTheSendingOff)
{
    struct Row {
        const char *what;
        int32_t compType, cautions, sentOff, carried, result;
    } rows[] = {
        {"booked, then sent off", 2, 1, 1, 0, 0},
        {"booked, one carried in", 2, 1, 0, 1, 1},
        {"two bookings, sent off", 6, 2, 1, 0, 1},
        {"past the limit", 2, 1, 0, 2, 0},
        {"a plain match", 1, 1, 0, 1, 0},
        {"a shoot-out competition", 7, 1, 0, 1, 0},
    };
    const MatchPlayerRecord kept = mtPlayerRecords[1][5];
    mtPlayerRecords[1][5].dbPlayerId = 4242;
    g_cmt.cardLimit = 2;
    for (const Row &r : rows) {
        ctx().compType = uint8_t(r.compType);
        mtPlayerRecords[1][5].cautions = uint8_t(r.cautions);
        mtPlayerRecords[1][5].sentOff = uint8_t(r.sentOff);
        g_cmt.carriedBookings = [&r](int32_t id) { return id == 4242 ? r.carried : 0; };
        EXPECT_EQ(cmtCardLimitReached(1, 5), r.result) << r.what;
    }
    mtPlayerRecords[1][5] = kept;
}

// The season's goals come from the career's list of the competition class
// its kind falls in, added to the match's own.
TEST_F(CmtCareer, SeasonGoalsAreAskedByTheKindsCareerClass)
{
    for (MatchPlayerStats &r : matchStats.player[0])
        r.key = MT_STAT_NO_RECORD;
    matchStats.player[0][0].key = 5;
    matchStats.player[0][0].goalsBySlot[0] = 1;   // slot 5 scored once in the match
    mtStatCachesClear();
    const MatchPlayerRecord kept = mtPlayerRecords[0][5];
    mtPlayerRecords[0][5].dbPlayerId = 4242;
    ctx().compKind = 27;
    g_cmt.careerClassOf = [](int32_t kind) { return kind == 27 ? 2 : 0; };
    g_cmt.seasonGoals = [](int32_t careerClass, int32_t id) { return careerClass == 2 && id == 4242 ? 6 : 100; };
    struct Row {
        int32_t compType, goals;
    } rows[] = {{1, 1}, {2, 7}, {7, 7}, {8, 1}};
    for (const Row &r : rows) {
        ctx().compType = uint8_t(r.compType);
        EXPECT_EQ(cmtStatWithCareer(0, 5), r.goals) << r.compType;
    }
    mtPlayerRecords[0][5] = kept;
}

}  // namespace
