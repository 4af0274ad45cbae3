// Career placeholders, the user teams' data job and the stored-win lookups.
#include <gtest/gtest.h>

#include <cstring>

#include "data_fixture.h"
#include "prg/data/db_logic.h"
#include "prg/data/team_sheet.h"

// A callback supplies the extra empty ids, and passing nullptr takes it away again. The last check
// proves that 42 was empty only through the callback, and the removal keeps it from reaching later
// tests in the same process.
TEST(PlayerEmpty, CareerPlaceholdersCountAsEmpty)
{
    testData();
    int real = dbSquadPlayerId(70, 0, 0);
    ASSERT_FALSE(dbPlayerIsEmpty(real));
    dbCareerPlaceholderSet([](int id) { return int(id == 42 || id == 0x8001); });
    EXPECT_EQ(dbPlayerIsEmpty(42), 1);
    EXPECT_EQ(dbPlayerIsEmpty(0x8001), 1);
    // The squad's first player could himself be id 42, so the expected value follows the callback.
    EXPECT_EQ(dbPlayerIsEmpty(real), real == 42 ? 1 : 0);
    EXPECT_EQ(dbPlayerIsEmpty(0), 1);
    dbCareerPlaceholderSet(nullptr);
    EXPECT_EQ(dbPlayerIsEmpty(42), 0);
}

TEST(TeamDataJob, ClearsBadAndDoubleSquadPlacesThenReportsReady)
{
    testData();
    UserTeamRecord *u = dbUserTeam(DB_USER_TEAM_A);
    ASSERT_NE(u, nullptr);
    // The job edits the live record in place, so a copy is kept to put back at the end.
    UserTeamRecord saved = *u;
    int a = dbSquadPlayerId(70, 0, 0), b = dbSquadPlayerId(70, 1, 0);
    u->squad[0] = uint16_t(a);
    u->squad[1] = uint16_t(b);
    u->squad[2] = uint16_t(a);        // listed twice
    u->squad[3] = 60000;              // names no player
    u->numbers[2] = u->numbers[3] = 7;
    TeamPlanRecord *plan = dbTeamPlanRecord(DB_USER_TEAM_A);
    ASSERT_NE(plan, nullptr);
    plan->body.lineup[0] = plan->body.lineup[1];   // not a permutation
    int calls = 0, ready = 0;
    // The cap of 10 calls makes a job that never reports ready fail the assertion below instead of
    // hanging.
    while (!ready && calls < 10) {
        ready = dbTeamDataStep(calls % 2 ? 1 : 2);
        calls++;
    }
    ASSERT_TRUE(ready);
    EXPECT_GT(calls, 1);   // one step per frame
    EXPECT_EQ(u->squad[0], a);
    EXPECT_EQ(u->squad[1], b);
    // Slot 2 repeats slot 0's player: the earlier place keeps him, the later one becomes 0 and its
    // shirt number 0xff.
    EXPECT_EQ(u->squad[2], 0);
    EXPECT_EQ(u->numbers[2], 0xff);
    EXPECT_EQ(u->squad[3], 0);
    EXPECT_EQ(u->numbers[3], 0xff);
    EXPECT_TRUE(dbLineupIsPermutation(plan->body.lineup));
    // Runs again from the start after reporting ready.
    EXPECT_EQ(dbTeamDataStep(2), 0);
    // Finishes the pass that the call above began, so the job is not left halfway when the record
    // is restored.
    while (!dbTeamDataStep(2)) {
    }
    *u = saved;
}

TEST(CompetitionWins, KindsRecordsNamesAndDates)
{
    testData();
    OptCompetitionWins *w = optCompetitionWins();
    ASSERT_NE(w, nullptr);
    struct Case {
        int kind, index, career;
    };
    // Each row is kind, record index, career flag. Kinds 13 and 18 count from 0 again in the
    // career table; index -1 means no record.
    const Case cases[] = {{5, 0, 0},  {12, 7, 0},  {0, 8, 0},   {4, 12, 0},  {13, 0, 1},
                          {18, 5, 1}, {19, -1, 0}, {-1, -1, 0}, {31, -1, 0}};
    for (const Case &c : cases) {
        // No case expects 9, so the lookup must write the flag even for a kind without a record.
        int career = 9;
        EXPECT_EQ(optWinRecordIndex(c.kind, &career), c.index) << c.kind;
        EXPECT_EQ(career, c.career) << c.kind;
        EXPECT_EQ(optWinRecord(c.kind) != nullptr, c.index >= 0) << c.kind;
        EXPECT_EQ(optWinCareerTeam(c.kind) != nullptr, c.career == 1) << c.kind;
    }
    EXPECT_EQ(reinterpret_cast<uint8_t *>(optWinRecord(0)), w->shortWins[8]);
    EXPECT_EQ(reinterpret_cast<uint8_t *>(optWinRecord(15)), w->careerWins[2]);
    EXPECT_EQ(optWinCareerTeam(15), w->careerWins[2] + 800);

    OptCompetitionWins saved = *w;
    // The record is filled in while its bit is clear, so the lookups must go by the mask and not
    // by the contents.
    w->storedMask = 0;
    OptWinHead *h = optWinRecord(7);
    h->teamIds[0] = 70;
    h->date[0] = 26;
    h->date[1] = 12;
    h->date[2] = 14;
    EXPECT_EQ(optWinWinnerName(7, 0), nullptr);   // not stored yet
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(optWinDate(7, &y, &m, &d), 0);
    // Sets bits 7 and 31; kind 31 has index -1 in the table above.
    w->storedMask = 1u << 7 | 1u << 31;
    EXPECT_EQ(optWinStored(7), 1);
    EXPECT_EQ(optWinStored(31), 0);   // a stray bit names no kind
    EXPECT_STREQ(optWinWinnerName(7, 0), dbTeamName(70, 0));
    ASSERT_EQ(optWinDate(7, &y, &m, &d), 1);
    EXPECT_EQ(y, 2026);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 14);
    h->teamIds[0] = 0xfff0;   // a stored id that names no team
    EXPECT_EQ(optWinWinnerName(7, 0), nullptr);
    *w = saved;
}
