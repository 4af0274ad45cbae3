// The shared queries: the watcher and pending lists, results, the team
// comparison and the formation codes.
#include "tests/commentary/cmt_fixture.h"

#include "prg/match/record/stats.h"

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
    EXPECT_EQ(ctx().inPlayChooser, cmtInPlayChooserOf);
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
    };
    for (const Row &r : rows) {
        std::copy(r.home, r.home + 5, g_cmt.ratings[0]);
        std::copy(r.away, r.away + 5, g_cmt.ratings[1]);
        EXPECT_EQ(cmtTeamStrengthCompare(0), r.result) << r.result;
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
}

}  // namespace
