// The match report: its records from an event log made in the test, the
// packing limits of the 1444-byte block, its byte sum, and the export.
#include <cstring>

#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/period_end.h"
#include "prg/matchflow/mf_report.h"
#include "tests/matchflow/menu_fixture.h"

namespace {

class Report : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        for (int32_t side = 0; side < 2; side++) {
            for (int32_t pos = 0; pos < 11; pos++) {
                g_teamSheet[side].lineup[pos] = uint8_t(pos);
                mtPlayerRecords[side][pos].onPitch = 1;
            }
            for (int32_t p = 0; p < MT_STAT_PLAYERS; p++) {
                MatchPlayerStats &st = matchStats.player[side][p];
                st.key = p < 11 ? uint8_t(p) : uint8_t(MT_STAT_NO_RECORD);
                st.counterRef = st.busyRef = 255;
                st.minuteOff = 255;
            }
        }
    }
    static void event(uint8_t code, uint8_t cls, uint8_t team, uint8_t slot, uint8_t minute)
    {
        MatchEvent &e = matchStats.log[matchStats.hdr.eventCount++];
        e = MatchEvent{};
        e.code = code;
        e.eventClass = cls;
        e.team = team;
        e.lineupSlot = slot;
        e.minute = minute;
        e.slot = uint8_t(minute / 15 < 8 ? minute / 15 : 7);
        e.x = 12000.0f;
    }
};

TEST_F(Report, TheBlockKeepsToItsPackingLimits)
{
    // A forward with 11 goals, 101 shots, and 26 cautions for side 1.
    for (int32_t i = 0; i < 11; i++)
        event(31, 0, 0, 9, uint8_t(i * 8));
    for (int32_t i = 0; i < 101; i++)
        event(0, 3, 0, 8, uint8_t(i % 90));
    for (int32_t i = 0; i < 26; i++)
        event(37, 0, 1, uint8_t(i % 11), uint8_t(i * 3));
    matchStats.team[1].word[13] = 26;
    mflReportBuild();
    EXPECT_EQ(mflReportEventMinutes(0, 0), 11);
    EXPECT_EQ(mflReportCardCount(1), 25);   // the team's counters cap the list
    EXPECT_GT(mflReportKeyEventCount(), 100);
    mflReportPack();
    const uint8_t *b = mflReportBlock();
    EXPECT_EQ(b[23], 1);           // side 0's listed players
    EXPECT_EQ(b[61], 9);           // his key
    EXPECT_EQ(b[97], 10);          // 11 minutes pack as 10
    EXPECT_EQ(b[133 + 9], 72);     // the tenth minute
    EXPECT_EQ(b[493], 100);        // key events
    EXPECT_EQ(b[795], 25);         // side 1's cards
    uint32_t sum;
    std::memcpy(&sum, b, 4);
    EXPECT_EQ(sum, mflReportBlockSum(b));
}

TEST_F(Report, AGoalAfterItsShotTakesTheShotsPlace)
{
    event(0, 3, 0, 8, 10);   // the shot
    event(9, 0, 1, 1, 10);
    event(31, 0, 0, 8, 10);  // its goal, two entries on
    event(0, 3, 1, 4, 20);   // a shot that stays one
    event(26, 0, 1, 4, 21);  // a corner
    event(12, 0, 0, 2, 22);  // nothing to report
    mflReportBuild();
    ASSERT_EQ(mflReportKeyEventCount(), 3);
    EXPECT_EQ(mflReportKeyEvent(0)->type, 31);
    EXPECT_EQ(mflReportKeyEvent(1)->type, 1);
    EXPECT_EQ(mflReportKeyEvent(2)->type, 26);
    // A second build answers from the cache.
    EXPECT_EQ(mflReportBuild(), 1);
    EXPECT_EQ(mflReportFree(), 0);
    EXPECT_EQ(mflReportFree(), 1);
}

TEST_F(Report, TheExportHoldsOnlyTheMarkWhenALineupIsReported)
{
    for (int32_t pos = 0; pos < 11; pos++)
        mtPlayerRecords[1][pos].onPitch = pos < 6;   // six left: the line-up check reports side 1
    mflReportBuild();
    mflReportExport();
    const uint8_t *x = mflReportExportBlock();
    EXPECT_EQ(x[36], 255);
    for (int32_t i = 0; i < MFL_EXPORT_BLOCK; i++) {
        if (i != 36) {
            ASSERT_EQ(x[i], 0) << i;
        }
    }
    // The report block is left empty too, its sum over nothing.
    mflReportPack();
    EXPECT_EQ(mflReportBlockSum(mflReportBlock()), 0u);
}

TEST_F(Report, AnUnfinishedMatchExportsItsPlayersUnrated)
{
    mtPeriodEnd.afterPeriodCode = 5;   // a second half follows
    mflReportBuild();
    mflReportExport();
    const uint8_t *x = mflReportExportBlock();
    EXPECT_EQ(x[36], 11);
    uint32_t word0;
    std::memcpy(&word0, x + 168, 4);
    EXPECT_EQ(word0 & 0xfffu, 0xff5u);
    // Without a counter list the player's counter bytes read 200.
    EXPECT_EQ(x[168 + 36], 200);
    // Once the match is over a player without a rating is given 21, his
    // condition in bits 12-15.
    mtPeriodEnd.afterPeriodCode = 0;
    mtPlayerRecords[0][0].condition = 3;
    mflReportFree();
    mflReportBuild();
    mflReportExport();
    std::memcpy(&word0, x + 168, 4);
    EXPECT_EQ(word0 & 31u, 21u);
    EXPECT_EQ((word0 >> 12) & 15u, 3u);
}

TEST_F(Report, ZoneRanksGradeTheLeadingZones)
{
    uint8_t values[MFL_REPORT_ZONES] = {};
    values[0] = 9;   // column 0, row 0: first of two, grade 0
    values[9] = 5;   // column 1, row 1: grade 2
    uint8_t out[18];
    mflZoneRank(values, out);
    // Bit-set b of column c has row m when the zone's grade has bit b;
    // the zones not ranked take grade 4 (bit 2).
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 0xfe);          // column 0: rows 1-7 of grade 4
    EXPECT_EQ(out[3 + 1], 1u << 1);   // column 1, bit 1: row 1 of grade 2
    EXPECT_EQ(out[3 + 2], 0xfd);

    // Every zone in use: the eight leading ones take grades 0-3 two by two
    // (k x 4 / 8), the rest grade 4.  Column 0 holds the eight largest.
    for (int32_t i = 0; i < MFL_REPORT_ZONES; i++)
        values[i] = uint8_t(MFL_REPORT_ZONES - i);
    mflZoneRank(values, out);
    EXPECT_EQ(out[0], 0xcc);          // bit 0: grades 1 and 3, rows 2, 3, 6, 7
    EXPECT_EQ(out[1], 0xf0);          // bit 1: grades 2 and 3, rows 4-7
    EXPECT_EQ(out[2], 0);             // no grade 4 in column 0
    EXPECT_EQ(out[3 + 2], 0xff);      // column 1: all grade 4
}

}  // namespace
