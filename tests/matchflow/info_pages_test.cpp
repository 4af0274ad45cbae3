// The break's information pages over a report block made in the test: the
// minute texts, the timeline's period markers and scrolling, the
// statistics page's possession, the scorer rows, the bookings' tallies and
// the possession slices with their heat levels.
#include <cstring>
#include <string>
#include <vector>

#include "prg/data/team_sheet.h"
#include "prg/match/core/records.h"
#include "prg/match/people/match_setup.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/period_end.h"
#include "prg/matchflow/mf_info.h"
#include "prg/matchflow/mf_pause.h"
#include "prg/matchflow/mf_pause_frame.h"
#include "prg/matchflow/mf_ratings.h"
#include "prg/matchflow/mf_report.h"
#include "prg/matchflow/mf_results_ticker.h"
#include "prg/ui/sprite/grp_group.h"
#include "prg/ui/sprite/attach_sprite.h"
#include "prg/ui/text/msg_bank.h"
#include "prg/ui/text/txt_object.h"
#include "prg/ui/widget/wgt_widget.h"
#include "core/heap.h"
#include "tests/matchflow/menu_fixture.h"
#include "tests/ui/font_fixture.h"

namespace {

constexpr uint32_t FORMATS_FILE = 0x3002f;

class InfoPages : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        using textfix::Entry;
        std::vector<Entry> formats = {{0x0b, 0, "%d'"}, {0x0c, 0, "%d'+"}, {0x0d, 0, "%d."}, {0x0e, 0, "%d.+"}};
        std::vector<uint8_t> file = textfix::msgFile({textfix::groupData(0x3b, formats)}, {true});
        uiMsgParseFile(FORMATS_FILE, file.data(), uint32_t(file.size()), memGetCurrentArea());
        std::memset(block, 0, sizeof block);
        // Two full sides: none is short of players.
        for (int32_t side = 0; side < 2; side++)
            for (int32_t pos = 0; pos < 11; pos++) {
                g_teamSheet[side].lineup[pos] = uint8_t(pos);
                mtPlayerRecords[side][pos].onPitch = 1;
            }
        mflPauseFrameBuild();
    }
    void TearDown() override
    {
        if (mflInfoPageOpened() >= 0)
            mflInfoPageClose(mflInfoPageOpened());
        uiMsgUnload(FORMATS_FILE);
        MenuTest::TearDown();
    }
    // The block becomes the report the pages read.
    void publish()
    {
        uint32_t sum = mflReportBlockSum(block);
        std::memcpy(block, &sum, 4);
        ASSERT_EQ(mflReportReceived(block, MFL_REPORT_BLOCK), 1);
    }
    void events(const std::vector<uint8_t> &minutes)
    {
        block[493] = uint8_t(minutes.size());
        for (size_t i = 0; i < minutes.size(); i++) {
            block[494 + 3 * i] = minutes[i];
            block[494 + 3 * i + 1] = 39;
            block[494 + 3 * i + 2] = uint8_t(i % 11);
        }
    }
    void scorer(int32_t side, int32_t j, int32_t order, int32_t slot, const std::vector<uint8_t> &minutes)
    {
        block[23 + side] = uint8_t(j + 1 > block[23 + side] ? j + 1 : block[23 + side]);
        block[25 + 18 * side + j] = uint8_t(order);
        block[61 + 18 * side + j] = uint8_t(slot);
        block[97 + 18 * side + j] = uint8_t(minutes.size());
        for (size_t k = 0; k < minutes.size(); k++)
            block[133 + 180 * side + 10 * j + k] = minutes[k];
    }
    void card(int32_t side, uint8_t minute, uint8_t code, uint8_t slot)
    {
        int32_t n = block[794 + side]++;
        uint8_t *p = block + 796 + 75 * side + 3 * n;
        p[0] = minute, p[1] = code, p[2] = slot;
    }
    uint8_t block[MFL_REPORT_BLOCK];
};

// ------------------------------------------------------------ shared routines

TEST_F(InfoPages, MinuteFormatsByAddedTimeAndTextColour)
{
    EXPECT_EQ(mflInfoMinuteFormat(0x80 | 47, 0), 0x3b000cu);
    EXPECT_EQ(mflInfoMinuteFormat(47, 0), 0x3b000bu);
    EXPECT_EQ(mflInfoMinuteFormat(0x80 | 47, 1), 0x3b000eu);
    EXPECT_EQ(mflInfoMinuteFormat(12, 1), 0x3b000du);
    // The timeline's minute texts are dark on the page's light panel.
    events({0x80 | 47, 12});
    publish();
    mflInfoPageOpen(1);
    EXPECT_STREQ(mflInfoSlotText(2), "45.+");
    EXPECT_STREQ(mflInfoSlotText(5), "12.");
    EXPECT_EQ(mflInfoEventsPeriodStart(0), 0);
}

TEST_F(InfoPages, EventKindsGiveTheirTextsAndColours)
{
    struct Case {
        int32_t kind;
        MsgId msg;
        int32_t colour;
    };
    const Case cases[] = {{1, 0x690007, 6}, {16, 0xa0033, 6}, {17, 0xa001f, 6}, {19, 0, 6},      {28, 0, 6},
                          {31, 0x3b0012, 25}, {33, 0xa0076, 25}, {34, 0xa0009, 25}, {36, 0x3b03e7, 6},
                          {42, 0xb0001, 6},  {43, 0xb0000, 6},  {45, 0x3b0006, 6}, {46, 0, 6}};
    for (const Case &c : cases) {
        EXPECT_EQ(mflInfoEventKindMessage(c.kind), c.msg) << c.kind;
        EXPECT_EQ(mflInfoEventKindColour(c.kind), c.colour) << c.kind;
    }
}

// ------------------------------------------------------------ pages 0 and 1

TEST_F(InfoPages, StatisticsSwapTheFourthAndFifthAndShareThePossession)
{
    for (int32_t k = 0; k < 9; k++) {
        block[4 + 2 * k] = uint8_t(10 + k);
        block[5 + 2 * k] = uint8_t(20 + k);
    }
    block[22] = 37;
    publish();
    mflInfoPageOpen(0);
    EXPECT_STREQ(mflInfoSlotText(1 + 3), "14");
    EXPECT_STREQ(mflInfoSlotText(1 + 4), "13");
    EXPECT_STREQ(mflInfoSlotText(11 + 8), "28");
    EXPECT_STREQ(mflInfoSlotText(1 + 9), "37");
    EXPECT_STREQ(mflInfoSlotText(11 + 9), "63");
}

TEST_F(InfoPages, PeriodMarkersOnlyForPeriodsReachedInOrder)
{
    // First half, then extra time: the second half's marker and the later
    // ones stay unset.
    events({3, 20, 0x80 | 46, 95, 110});
    publish();
    mflInfoPageOpen(1);
    EXPECT_EQ(mflInfoEventsPeriodStart(0), 0);
    for (int32_t p = 1; p < 4; p++)
        EXPECT_EQ(mflInfoEventsPeriodStart(p), 0x7fff) << p;
    EXPECT_EQ(mflInfoEventsMarkerOn(0), 0);
    for (int32_t r = 1; r < 10; r++)
        EXPECT_EQ(mflInfoEventsMarkerOn(r), -1) << r;
}

TEST_F(InfoPages, AddedTimeCountsInItsPeriodAndEveryPeriodGetsItsMarker)
{
    // Added time counts 14 minutes back: 0x80 | 58 is still the first half,
    // 0x80 | 92 the second, 0x80 | 119 the second half of extra time.
    events({10, 0x80 | 58, 50, 0x80 | 92, 95, 0x80 | 119});
    publish();
    mflInfoPageOpen(1);
    const int32_t starts[4] = {0, 2, 4, 5};
    for (int32_t p = 0; p < 4; p++) {
        EXPECT_EQ(mflInfoEventsPeriodStart(p), starts[p]) << p;
        EXPECT_EQ(mflInfoEventsMarkerOn(starts[p]), p) << p;
    }
    EXPECT_EQ(mflInfoEventsMarkerOn(1), -1);
    EXPECT_STREQ(mflInfoSlotText(3 * 1 + 2), "45.+");
    EXPECT_STREQ(mflInfoSlotText(3 * 3 + 2), "90.+");
    EXPECT_STREQ(mflInfoSlotText(3 * 5 + 2), "105.+");
}

TEST_F(InfoPages, TheMarkerOfAScrolledPeriodSitsOnItsFirstVisibleRow)
{
    std::vector<uint8_t> m;
    for (int32_t i = 0; i < 6; i++)
        m.push_back(uint8_t(5 * i));
    for (int32_t i = 0; i < 8; i++)
        m.push_back(uint8_t(50 + 4 * i));
    events(m);
    publish();
    mflInfoPageOpen(1);
    EXPECT_EQ(mflInfoEventsMarkerOn(0), 0);
    EXPECT_EQ(mflInfoEventsMarkerOn(6), 1);
    EXPECT_EQ(mflPauseScrollBarShown(0), 1);
    for (int32_t i = 0; i < 7; i++)
        mflInfoEventsDown(0, 1, 1, -1);
    EXPECT_EQ(mflInfoEventsFirst(), 4);   // count - 10
    EXPECT_EQ(mflInfoEventsMarkerOn(0), 0);
    EXPECT_EQ(mflInfoEventsMarkerOn(2), 1);
}

TEST_F(InfoPages, TenEventsOrFewerNeverScroll)
{
    struct Case {
        int32_t events;
        int32_t bar;
    };
    // Exactly ten draw a full bar that cannot move; fewer draw none.
    for (const Case c : {Case{9, 0}, Case{10, 1}, Case{0, 0}}) {
        events(std::vector<uint8_t>(size_t(c.events), 30));
        publish();
        mflInfoPageOpen(1);
        cues();
        mflInfoEventsDown(0, 1, 1, -1);
        mflInfoEventsUp(0, 0, 1, -1);
        EXPECT_EQ(mflInfoEventsFirst(), 0) << c.events;
        EXPECT_TRUE(cues().empty()) << c.events;
        EXPECT_EQ(mflPauseScrollBarShown(0), c.bar) << c.events;
        if (c.bar) {
            EXPECT_FLOAT_EQ(mflPauseScrollBarFraction(0), 1.0f);
        }
        mflInfoPageClose(1);
    }
    events(std::vector<uint8_t>(11, 30));
    publish();
    mflInfoPageOpen(1);
    cues();
    mflInfoEventsDown(0, 1, 1, -1);
    EXPECT_EQ(mflInfoEventsFirst(), 1);
    EXPECT_EQ(cues(), std::vector<std::string>{"8c008002"});
}

// ------------------------------------------------------------ pages 2 and 3

TEST_F(InfoPages, ScorerRowsByFirstGoalAndMinutesOnThem)
{
    scorer(0, 0, 1, 4, {10});
    scorer(0, 1, 0, 9, {5, 30, 70});    // scored first: his rows come first
    scorer(1, 0, 0, 7, {1, 2, 3, 4, 5, 6, 7});
    publish();
    uint8_t rows[54][2];
    ASSERT_EQ(mflInfoScorerRows(0, rows, 54), 3);
    EXPECT_EQ(rows[0][0], 1);
    EXPECT_EQ(rows[1][0], 1);
    EXPECT_EQ(rows[1][1], 2);
    EXPECT_EQ(rows[2][0], 0);
    EXPECT_EQ(mflInfoScorerRows(1, rows, 54), 3);   // 7 goals: rows from 0, 2, 6
    EXPECT_EQ(rows[2][1], 6);
    EXPECT_EQ(mflInfoPageAvailable(2), 1);
}

TEST_F(InfoPages, ThreeGoalsShowTwoMinutesThenOne)
{
    scorer(0, 0, 0, 9, {5, 30, 70});
    publish();
    mflInfoPageOpen(2);
    // The first row's two texts take the minutes latest first; the
    // continuation row shows the third in its first text.
    EXPECT_STREQ(mflInfoScorerMinuteText(0, 0, 1), "30.");
    EXPECT_STREQ(mflInfoScorerMinuteText(0, 0, 2), "5.");
    EXPECT_STREQ(mflInfoScorerMinuteText(0, 1, 1), "70.");
    for (int32_t k = 2; k <= 4; k++)
        EXPECT_STREQ(mflInfoScorerMinuteText(0, 1, k), "") << k;
    EXPECT_STREQ(mflInfoScorerMinuteText(0, 2, 1), "");
    mflInfoPageClose(2);
    // A side down to six players: the page is skipped.
    for (int32_t pos = 6; pos < 11; pos++) {
        mtPlayerRecords[1][pos].onPitch = 0;
        mtPlayerRecords[1][pos].sentOff = 1;
    }
    EXPECT_EQ(mflInfoPageAvailable(2), 0);
    for (int32_t pos = 6; pos < 11; pos++) {
        mtPlayerRecords[1][pos].onPitch = 1;
        mtPlayerRecords[1][pos].sentOff = 0;
    }
    EXPECT_EQ(mflInfoPageAvailable(2), 1);
}

TEST_F(InfoPages, TheScorersPageNeedsAGoal)
{
    publish();
    EXPECT_EQ(mflInfoPageAvailable(2), 0);
    EXPECT_EQ(mflInfoPageAvailable(3), 0);
    EXPECT_EQ(mflInfoPageNext(1, 1), 4);
}

TEST_F(InfoPages, ASendingOffAfterTwoBookingsRaisesNoTally)
{
    gameSettings.matchType = 1;
    mtPlayerRecords[0][3].carriedBookings = 2;
    mtPlayerRecords[0][5].carriedBookings = 1;
    card(0, 20, 39, 3);
    card(0, 60, 38, 3);
    card(0, 60, 37, 3);
    card(0, 70, 39, 5);
    publish();
    ASSERT_EQ(mflInfoPageAvailable(3), 1);
    mflInfoPageOpen(3);
    // Slots: the two names, then per side and row icon, name, minute, tally.
    auto tally = [](int32_t row) { return mflInfoSlotText(2 + 4 * row + 3); };
    EXPECT_STREQ(tally(0), "2");
    EXPECT_STREQ(tally(2), "2");
    EXPECT_STREQ(tally(3), "2");   // one booking: carried 1 plus this one
    EXPECT_STREQ(mflInfoSlotText(2 + 4 * 1 + 2), "60.");
    auto tallyShown = [] { return uiSpriteAttachGetText(mflInfoSlot(2 + 3)->attach)->visible; };
    EXPECT_EQ(tallyShown(), 1);
    mflInfoPageClose(3);
    // A single match shows no tallies.
    gameSettings.matchType = 0;
    mflInfoPageOpen(3);
    EXPECT_EQ(tallyShown(), 0);
    mflInfoPageClose(3);
    mtPlayerRecords[0][3].carriedBookings = 0;
    mtPlayerRecords[0][5].carriedBookings = 0;
}

// ------------------------------------------------------------ page 6

TEST_F(InfoPages, SubstitutionRowsAndTheSkippedPage)
{
    EXPECT_EQ(mflInfoPageAvailable(6), 0);
    // A side without substitutions shows seven empty rows.
    matchState.subsMade[1] = 2;
    g_teamSheet[1].subs[0] = TeamSubEntry{12, 3, 50, 0};
    g_teamSheet[1].subs[1] = TeamSubEntry{13, 4, 0x80 | 93, 0};
    ASSERT_EQ(mflInfoPageAvailable(6), 1);
    mflInfoPageOpen(6);
    for (int32_t r = 0; r < 7; r++) {
        EXPECT_EQ(mflInfoSubsRowShown(0, r), 0) << r;
        EXPECT_EQ(mflInfoSubsRowShown(1, r), r < 2 ? 1 : 0) << r;
    }
    mflInfoPageClose(6);
    matchState.subsMade[1] = 0;
}

// ------------------------------------------------------------ page 4

TEST_F(InfoPages, SlicesByPeriod)
{
    struct Case {
        uint8_t period, extraTime;
        int32_t slices;
    };
    for (const Case c : {Case{0, 0, 3}, Case{1, 0, 6}, Case{2, 1, 7}, Case{3, 1, 8}, Case{4, 0, 6}, Case{4, 1, 8}}) {
        gameSettings.currentPeriod = c.period;
        matchSetup.extraTimeOn = c.extraTime;
        EXPECT_EQ(mflInfoSliceCount(), c.slices) << int(c.period);
    }
    gameSettings.currentPeriod = 0;
    matchSetup.extraTimeOn = 0;
}

TEST_F(InfoPages, FirstHalfSlicesAndAnEmptyShare)
{
    gameSettings.currentPeriod = 0;
    block[962 + 6 * 0 + 2] = 0;      // slice 0, row 2: side 0 has none of it
    block[962 + 6 * 0 + 3] = 75;
    publish();
    mflInfoPageOpen(4);
    cues();
    mflInfoPossessionPrev(0, 0, 1, -1);
    EXPECT_TRUE(cues().empty());
    EXPECT_EQ(mflInfoPossessionSlice(), 0);
    EXPECT_STREQ(mflInfoSlotText(4 + 2 * 2), "0%");
    EXPECT_STREQ(mflInfoSlotText(5 + 2 * 2), "100%");
    EXPECT_STREQ(mflInfoSlotText(4 + 2 * 3), "75%");
    EXPECT_STREQ(mflInfoSlotText(0), "0.");
    EXPECT_STREQ(mflInfoSlotText(1), "15.");
    // Slice 0 hides the left arrow; side 1's bar fills a 0% row.
    EXPECT_EQ(mflInfoPossessionArrowShown(0), 0);
    EXPECT_EQ(mflInfoPossessionArrowShown(1), 1);
    EXPECT_FLOAT_EQ(mflInfoPossessionBarWidth(2, 0), 0.0f);
    float full = mflInfoPossessionBarWidth(3, 0) + mflInfoPossessionBarWidth(3, 1);
    EXPECT_GT(full, 0.0f);
    EXPECT_FLOAT_EQ(mflInfoPossessionBarWidth(2, 1), full);
    EXPECT_FLOAT_EQ(mflInfoPossessionBarWidth(3, 0), 0.75f * full);
    for (int32_t i = 0; i < 2; i++) {
        mflInfoPossessionNext(0, 1, 1, -1);
        EXPECT_EQ(cues(), std::vector<std::string>{"8c008002"});
    }
    mflInfoPossessionNext(0, 1, 1, -1);
    EXPECT_EQ(mflInfoPossessionSlice(), 2);
    EXPECT_TRUE(cues().empty());
    EXPECT_EQ(mflInfoPossessionArrowShown(0), 1);
    EXPECT_EQ(mflInfoPossessionArrowShown(1), 0);
}

TEST_F(InfoPages, TheHeatGridReadsTheSlicesZonesRowByRow)
{
    // Slice 1's only activity lies in row 1, column 2: that cell alone is
    // clear (level 0), every other one the darkest overlay.
    gameSettings.currentPeriod = 1;
    block[1058 + 48 * 1 + 1 + 6 * 2] = 9;
    publish();
    mflInfoPageOpen(4);
    mflInfoPossessionNext(0, 1, 1, -1);
    for (int32_t k = 0; k < MFL_INFO_GRID; k++)
        EXPECT_EQ(mflInfoPossessionCellAlpha(k), k == 8 * 1 + 2 ? 0 : 192) << k;
    gameSettings.currentPeriod = 0;
}

TEST_F(InfoPages, HeatLevels)
{
    uint8_t counts[MFL_INFO_GRID] = {}, levels[MFL_INFO_GRID];
    mflInfoHeatLevels(counts, levels);
    for (uint8_t l : levels)
        EXPECT_EQ(l, 4);
    // Eight active cells: ranks 0-1 level 0, 2-3 level 1 ...; equal counts
    // share their first rank's level.
    const uint8_t active[8] = {90, 80, 70, 70, 50, 40, 30, 20};
    for (int32_t i = 0; i < 8; i++)
        counts[5 * i] = active[i];
    mflInfoHeatLevels(counts, levels);
    const uint8_t want[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    for (int32_t i = 0; i < 8; i++)
        EXPECT_EQ(levels[5 * i], want[i]) << i;
    counts[7] = 90;
    mflInfoHeatLevels(counts, levels);
    EXPECT_EQ(levels[7], levels[0]);
    EXPECT_EQ(levels[1], 4);
}

TEST_F(InfoPages, EqualCountsTakeTheLevelOfTheirFirstRank)
{
    // Three cells tie at the top of four active ones: all three sit on rank
    // 0's level, never on the deeper levels of ranks 1 and 2.
    uint8_t counts[MFL_INFO_GRID] = {}, levels[MFL_INFO_GRID];
    counts[3] = counts[20] = counts[47] = 10;
    counts[9] = 5;
    mflInfoHeatLevels(counts, levels);
    EXPECT_EQ(levels[3], 0);
    EXPECT_EQ(levels[20], 0);
    EXPECT_EQ(levels[47], 0);
    EXPECT_EQ(levels[9], 3);
    EXPECT_EQ(levels[0], 4);
}

}  // namespace

// ------------------------------------------------------------ the ratings screen

namespace {

TEST(Ratings, TextsAndBookingIcons)
{
    EXPECT_STREQ(mflRatingText(0), "0.0");
    EXPECT_STREQ(mflRatingText(13), "6.5");
    EXPECT_STREQ(mflRatingText(20), "10.0");
    EXPECT_STREQ(mflRatingText(21), "--.-");
    struct Case {
        uint32_t word;
        int32_t icon;
    };
    // Two bookings show the second booking, not the sending-off.
    for (const Case c : {Case{2u << 12 | 1u << 11, 1}, Case{1u << 11, 2}, Case{1u << 12, 0}, Case{0, -1},
                         Case{1u << 12 | 1u << 11, 2}})
        EXPECT_EQ(mflRatingsBookingIcon(c.word), c.icon) << c.word;
}

// The ratings' booking icons come from the booking entries themselves: a
// player without any shows none, whatever the export's foul statistics.
TEST_F(InfoPages, TheRatingsBookingIconsReadTheBookingEntries)
{
    card(0, 20, 39, 3);
    card(0, 60, 38, 3);
    card(0, 60, 37, 3);
    card(0, 70, 39, 5);
    card(1, 80, 37, 2);
    publish();
    struct Case {
        int32_t side, slot, icon;
    };
    for (const Case c : {Case{0, 3, 1}, Case{0, 5, 0}, Case{1, 2, 2}, Case{0, 2, -1}, Case{1, 3, -1}})
        EXPECT_EQ(mflRatingsBookingIcon(mflRatingsCardsWord(c.side, c.slot)), c.icon) << c.side << " " << c.slot;
}

TEST_F(InfoPages, TheRatingsCursorStaysOnTheLastRowWhileTheListScrolls)
{
    uint8_t lists[2][MFL_PLAYER_LIST] = {};
    const int32_t counts[2] = {14, 11};
    for (int32_t i = 0; i < MFL_PLAYER_LIST; i++)
        lists[0][i] = lists[1][i] = uint8_t(i);
    mflRatingsScreenOpen(&lists[0][0], counts);
    EXPECT_EQ(mflPauseScrollBarShown(0), 1);
    EXPECT_EQ(mflPauseScrollBarShown(1), 0);
    // No export record: no rating, and no minutes while a period follows.
    EXPECT_STREQ(mflRatingsSlotText(0, 0, 4), "--.-");
    int32_t side, row, first;
    for (int32_t i = 0; i < 13; i++)
        mflRatingsDown();
    mflRatingsCursor(&side, &row, &first);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(first, 3);
    cues();
    mflRatingsDown();    // the last player: nothing moves
    EXPECT_TRUE(cues().empty());
    mflRatingsCursor(&side, &row, &first);
    EXPECT_EQ(first, 3);
    for (int32_t i = 0; i < 11; i++)
        mflRatingsUp();
    mflRatingsCursor(&side, &row, &first);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(first, 2);
    mflRatingsFree(-1);
}

TEST_F(InfoPages, TheRatingsScreenAnswersTheControllerThatOpenedTheBreakMenu)
{
    uint8_t lists[2][MFL_PLAYER_LIST] = {};
    const int32_t counts[2] = {5, 5};
    gameSettings.pauseOpener = 2;
    mflRatingsScreenOpen(&lists[0][0], counts);
    int32_t side, row, first;
    press(0, 1, 1);      // down from another controller: nothing
    mflRatingsCursor(&side, &row, &first);
    EXPECT_EQ(row, 0);
    press(2, 1, 1);
    mflRatingsCursor(&side, &row, &first);
    EXPECT_EQ(row, 1);
    mflRatingsFree(-1);
    gameSettings.pauseOpener = 0;
}

// ------------------------------------------------------------ the detail page

TEST(PlayerDetail, ValuesReadTheirBitFieldsBytesAndSums)
{
    uint8_t rec[100] = {};
    auto put = [&](int32_t at, uint32_t v) { std::memcpy(rec + at, &v, 4); };
    put(4, 0x7fu | 5u << 7 | 63u << 25);          // numbers 0, 1 and 4
    put(24, 1u << 11 | 3u << 15 | 4u << 22);       // sent off; the two duel counts
    rec[23] = 0xff;                                 // its top bit is another field's
    const float time = 97.8f;
    std::memcpy(rec + 32, &time, 4);
    for (int32_t b = 36; b < 44; b++)
        rec[b] = uint8_t(b - 35);
    struct Case {
        int32_t k, value;
    };
    for (const Case c : {Case{0, 127}, Case{1, 5}, Case{2, 0}, Case{4, 63}, Case{18, 127}, Case{22, 1}, Case{27, 7},
                         Case{28, 3}, Case{29, 4}, Case{31, 97}, Case{32, 1 + 2 + 3 + 4}, Case{33, 3}, Case{36, 3 + 4},
                         Case{39, 5 + 6}, Case{43, 8}, Case{44, 0}})
        EXPECT_EQ(mflDetailValue(rec, c.k), c.value) << c.k;
    EXPECT_EQ(mflDetailValue(nullptr, 0), 0);
}

TEST(PlayerDetail, GridCodesAndListVariants)
{
    // The grid reads back the export's ranking: cell (row r, column c) is
    // zone 8r + c; five active zones take grades 0-3 by rank, the rest 4.
    uint8_t zones[MFL_REPORT_ZONES] = {}, area[18];
    zones[8 * 0 + 0] = 50, zones[8 * 1 + 1] = 40, zones[8 * 2 + 7] = 30, zones[8 * 5 + 7] = 20, zones[8 * 5 + 0] = 10;
    mflZoneRank(zones, area);
    struct Cell {
        int32_t row, column, code;
    };
    for (const Cell c : {Cell{0, 0, 0}, Cell{1, 1, 0}, Cell{2, 7, 1}, Cell{5, 7, 2}, Cell{5, 0, 3}, Cell{0, 1, 4},
                         Cell{3, 4, 4}})
        EXPECT_EQ(mflDetailGridCode(area, 6 * c.column + c.row), c.code) << c.row << " " << c.column;
    struct Case {
        uint8_t menuKind;
        int32_t keeper, lines;
    };
    for (const Case c : {Case{0, 0, 36}, Case{0, 1, 49}, Case{2, 0, 37}, Case{2, 1, 50}, Case{1, 1, 50}}) {
        mflPause.menuKind[1] = c.menuKind;
        EXPECT_EQ(mflDetailLineCount(mflDetailVariant(c.keeper)), c.lines) << int(c.menuKind) << " " << c.keeper;
    }
    mflPause.menuKind[1] = MFL_MENU_KIND_NONE;
}

// The decide of the ratings screen opens the page of the player under the
// cursor; the list scrolls to its last fourteen lines; back returns to the
// ratings screen as it was.
TEST_F(InfoPages, TheDetailPageScrollsItsListAndBackRestoresTheRatings)
{
    uint8_t lists[2][MFL_PLAYER_LIST] = {};
    const int32_t counts[2] = {14, 11};
    for (int32_t i = 0; i < MFL_PLAYER_LIST; i++)
        lists[0][i] = lists[1][i] = uint8_t(i);
    mtPlayerRecords[0][12].abilityWords[0] = 5;     // an outfield player
    mflRatingsScreenOpen(&lists[0][0], counts);
    for (int32_t i = 0; i < 12; i++)
        mflRatingsDown();
    mflRatingsDecide();
    MflDetailState d;
    ASSERT_EQ(mflPlayerDetailState(&d), 1);
    EXPECT_EQ(mflRatingsCursor(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(d.index, 12);
    EXPECT_EQ(d.lineCount, 36);
    EXPECT_EQ(mflPauseScrollBarShown(0), 1);
    for (int32_t i = 0; i < 30; i++)
        mflPlayerDetailPress(MFL_BTN_DOWN);
    mflPlayerDetailState(&d);
    EXPECT_EQ(d.firstLine, 36 - 14);
    // No partners: decide keeps the grid view; the shoulder steps the mode.
    mflPlayerDetailPress(MFL_BTN_DECIDE);
    mflPlayerDetailPress(MFL_BTN_SHOULDER_L);
    mflPlayerDetailState(&d);
    EXPECT_EQ(d.view, 0);
    EXPECT_EQ(d.mode, 2);
    mflPlayerDetailPress(MFL_BTN_BACK);
    EXPECT_EQ(mflPlayerDetailState(nullptr), 0);
    int32_t side, row, first;
    ASSERT_EQ(mflRatingsCursor(&side, &row, &first), 1);
    EXPECT_EQ(side, 0);
    EXPECT_EQ(row, 10);
    EXPECT_EQ(first, 2);
    mflRatingsFree(-1);
    mtPlayerRecords[0][12].abilityWords[0] = 0;
}

// The header's minutes from the export: up to 120 as a minute, above as
// "---" (as every player reads while a further period follows); the note
// in brackets.
TEST_F(InfoPages, TheDetailHeaderShowsMinutesUpTo120)
{
    for (int32_t p = 0; p < MT_STAT_PLAYERS; p++) {
        MatchPlayerStats &st = matchStats.player[0][p];
        st.key = p < 11 ? uint8_t(p) : uint8_t(MT_STAT_NO_RECORD);
        st.counterRef = st.busyRef = 255;
        st.minuteOff = 255;
    }
    uint8_t lists[2][MFL_PLAYER_LIST] = {};
    const int32_t counts[2] = {11, 0};
    for (int32_t i = 0; i < 11; i++)
        lists[0][i] = uint8_t(i);
    struct Case {
        uint8_t afterPeriod, minute;
        const char *shown;
    };
    for (const Case c : {Case{0, 120, "120."}, Case{0, 121, "---"}, Case{5, 45, "---"}}) {
        mtPeriodEnd.afterPeriodCode = c.afterPeriod;
        matchStats.hdr.minute = c.minute;
        mflReportFree();
        mflReportBuild();
        mflReportExport();
        mflRatingsScreenOpen(&lists[0][0], counts);
        mflRatingsDecide();
        ASSERT_EQ(mflPlayerDetailState(nullptr), 1);
        EXPECT_STREQ(mflPlayerDetailHeaderText(0), c.shown) << int(c.minute);
        EXPECT_STREQ(mflPlayerDetailHeaderText(1), "--.-");
        EXPECT_STREQ(mflPlayerDetailHeaderText(2), "()");   // the note's message is not in the test's bank
        mflPlayerDetailPress(MFL_BTN_BACK);
        mflRatingsFree(-1);
    }
    mtPeriodEnd.afterPeriodCode = 0;
    matchStats.hdr.minute = 0;
    mflReportFree();
}

// From the match's passes to the page: who passed to the chosen player
// (the first list, stepped round with left and right in the list view)
// and whom he passed to (the second).
TEST_F(InfoPages, TheDetailPageListsThePartnersOfTheMatchsPasses)
{
    for (int32_t p = 0; p < MT_STAT_PLAYERS; p++) {
        MatchPlayerStats &st = matchStats.player[0][p];
        st.key = p < 11 ? uint8_t(p) : uint8_t(MT_STAT_NO_RECORD);
        st.counterRef = st.busyRef = 255;
        st.minuteOff = 255;
    }
    // 1 -> 0, 2 -> 0, 0 -> 3, 4 -> 0 (code 1 a pass, 12 a touch).
    const uint8_t log[8][2] = {{1, 1}, {12, 0}, {1, 2}, {12, 0}, {1, 0}, {12, 3}, {1, 4}, {12, 0}};
    for (const auto &l : log) {
        MatchEvent &e = matchStats.log[matchStats.hdr.eventCount++];
        e = MatchEvent{};
        e.code = l[0], e.lineupSlot = l[1], e.minute = 10;
    }
    mflReportFree();
    mflReportBuild();
    uint8_t lists[2][MFL_PLAYER_LIST] = {};
    const int32_t counts[2] = {11, 0};
    for (int32_t i = 0; i < 11; i++)
        lists[0][i] = uint8_t(i);
    mflRatingsScreenOpen(&lists[0][0], counts);
    mflRatingsDecide();
    MflDetailState d;
    ASSERT_EQ(mflPlayerDetailState(&d), 1);
    EXPECT_EQ(d.partners[0], 3);
    EXPECT_EQ(d.partners[1], 1);
    mflPlayerDetailPress(MFL_BTN_DECIDE);
    const int32_t steps[][2] = {{MFL_BTN_RIGHT, 1}, {MFL_BTN_RIGHT, 2}, {MFL_BTN_RIGHT, 0}, {MFL_BTN_LEFT, 2}};
    for (const auto &step : steps) {
        mflPlayerDetailPress(step[0]);
        mflPlayerDetailState(&d);
        EXPECT_EQ(d.view, 1);
        EXPECT_EQ(d.entry, step[1]);
    }
    mflPlayerDetailPress(MFL_BTN_BACK);
    mflPlayerDetailState(&d);
    EXPECT_EQ(d.view, 0);
    mflPlayerDetailPress(MFL_BTN_BACK);
    EXPECT_EQ(mflPlayerDetailState(nullptr), 0);
    mflRatingsFree(-1);
    mflReportFree();
}

// Who passed to the chosen player and whom he passed to: the player
// himself is never his own partner; lists keep the ratings list's order.
TEST_F(InfoPages, PartnerListsByDirectionOfThePasses)
{
    uint8_t lists[2][MFL_PLAYER_LIST] = {};
    const int32_t counts[2] = {5, 0};
    const uint8_t slots[5] = {7, 3, 9, 1, 4};
    std::memcpy(lists[0], slots, 5);
    mflRatingsScreenOpen(&lists[0][0], counts);
    // Passes: 3 -> 9, 1 -> 9, 9 -> 4, 9 -> 9 (none counts to himself).
    auto pair = [](int32_t, int32_t from, int32_t to) -> int32_t {
        return (to == 9 && (from == 3 || from == 1 || from == 9)) || (from == 9 && to == 4) ? 2 : 0;
    };
    uint8_t out[MFL_PLAYER_LIST];
    ASSERT_EQ(mflDetailPartners(0, 2, pair, 0, out), 2);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 3);
    ASSERT_EQ(mflDetailPartners(0, 2, pair, 1, out), 1);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(mflDetailPartners(0, 0, pair, 1, out), 0);
    mflRatingsFree(-1);
}

}  // namespace

// ------------------------------------------------------------ the other results

namespace {

TEST(RoundResults, NoLeagueNoFixturesAndScoresByPeriod)
{
    gameSettings.matchType = 0;
    EXPECT_EQ(mflRoundResultCount(), 0);
    EXPECT_EQ(mflInfoResultsMany(), 0);
    MflRoundResults r;
    std::memset(&r, 0xff, sizeof r);
    r.teams[0][0] = 3, r.teams[0][1] = 4;
    r.firstHalf[0][0] = 1, r.firstHalf[0][1] = 0;
    r.secondHalf[0][0] = 0, r.secondHalf[0][1] = 2;
    r.laterFlag[0] = 0;
    int32_t g[2];
    mflRoundResultScore(&r, 0, 0, g);
    EXPECT_EQ(g[0] * 10 + g[1], 10);
    mflRoundResultScore(&r, 0, 3, g);
    EXPECT_EQ(g[0] * 10 + g[1], 12);
    mflRoundResultScore(&r, 0, 4, g);
    EXPECT_EQ(g[0] * 10 + g[1], 0);
    mflRoundResultScore(&r, 1, 1, g);   // no fixture
    EXPECT_EQ(g[0] * 10 + g[1], 0);
}

TEST(RoundResults, ShowingRuleByTimeOfDay)
{
    MflRoundResults r;
    std::memset(&r, 0xff, sizeof r);
    r.teams[0][0] = 3, r.teams[0][1] = 4, r.laterFlag[0] = 0;
    r.teams[1][0] = 5, r.teams[1][1] = 6, r.laterFlag[1] = 1;
    gameSettings.currentPeriod = 0;
    matchSetup.timeOfDay = 0;
    int32_t period;
    EXPECT_EQ(mflRoundResultShown(&r, 0, &period), 1);
    EXPECT_EQ(period, 0);
    EXPECT_EQ(mflRoundResultShown(&r, 1, &period), 0);
    // An evening match: the earlier fixtures have ended.
    matchSetup.timeOfDay = 1;
    EXPECT_EQ(mflRoundResultShown(&r, 0, &period), 1);
    EXPECT_EQ(period, 3);
    EXPECT_EQ(mflRoundResultShown(&r, 1, &period), 1);
    EXPECT_EQ(period, 0);
    matchSetup.timeOfDay = 0;
}

TEST(RoundResults, FirstPeriodTextsAreUncoloured)
{
    MflRoundResults r;
    std::memset(&r, 0xff, sizeof r);
    r.teams[0][0] = 3, r.teams[0][1] = 4, r.laterFlag[0] = 0;
    r.firstHalf[0][0] = 2, r.firstHalf[0][1] = 0;
    char parts[3][MFL_ROUND_TEXT];
    gameSettings.currentPeriod = 0;
    mflRoundResultText(&r, 0, parts);
    for (auto &p : parts)
        EXPECT_EQ(std::string(p).substr(0, 10), "\x11" "c000000ff");
    gameSettings.currentPeriod = 1;
    mflRoundResultText(&r, 0, parts);
    EXPECT_EQ(std::string(parts[0]).substr(0, 10), "\x11" "c861313ff");
    EXPECT_EQ(std::string(parts[2]).substr(0, 10), "\x11" "c000000ff");
    gameSettings.currentPeriod = 0;
}

// Six fixtures, the second not played yet, in the second half: the leader
// of a finished first half is coloured, the later fixture shows no score,
// and the rows past the fixtures are hidden.
TEST_F(InfoPages, OtherResultsScoresLeadersAndTheFixtureStillToCome)
{
    MflRoundResults r;
    std::memset(&r, 0xff, sizeof r);
    for (int32_t i = 0; i < 6; i++) {
        r.teams[i][0] = uint16_t(2 * i), r.teams[i][1] = uint16_t(2 * i + 1);
        r.firstHalf[i][0] = 1, r.firstHalf[i][1] = 0;
        r.laterFlag[i] = i == 1 ? 1 : 0;
    }
    r.secondHalf[0][1] = 2;
    gameSettings.currentPeriod = 1;
    matchSetup.timeOfDay = 0;
    mflInfoResultsOpenWith(&r);
    EXPECT_STREQ(mflInfoResultsText(0, 2), "1");
    EXPECT_STREQ(mflInfoResultsText(0, 3), "2");
    EXPECT_EQ(mflInfoSlot(7 * 0 + 1)->colour, 7);   // the away side leads
    EXPECT_EQ(mflInfoSlot(7 * 0 + 0)->colour, 6);
    EXPECT_STREQ(mflInfoResultsText(1, 2), " ");
    EXPECT_EQ(mflInfoSlot(7 * 1 + 0)->colour, 6);
    EXPECT_EQ(mflInfoSlot(7 * 2 + 0)->colour, 7);
    ASSERT_NE(mflInfoSlot(7 * 6 + 5)->quad, nullptr);
    EXPECT_EQ(mflInfoSlot(7 * 6 + 5)->quad->visible, 0);
    mflInfoResultsClose(-1);
    gameSettings.currentPeriod = 0;
}

// In the first period every shown fixture carries the first-half label and
// nobody is coloured, though one side leads; an evening match shows a
// fixture already played in full, with the closing label.
TEST_F(InfoPages, OtherResultsInTheFirstPeriodByTimeOfDay)
{
    uiMsgUnload(0x3002e);
    std::vector<uint8_t> file = textfix::msgFile(
        {textfix::groupData(0x0a, {{0x12, 0, "1ST"}}), textfix::groupData(0x6c, {{0x1d, 0, "FT"}})}, {true, true});
    uiMsgParseFile(0x3002e, file.data(), uint32_t(file.size()), memGetCurrentArea());
    MflRoundResults r;
    std::memset(&r, 0xff, sizeof r);
    r.teams[0][0] = 1, r.teams[0][1] = 2, r.laterFlag[0] = 0;
    r.firstHalf[0][0] = 1, r.firstHalf[0][1] = 0;
    r.secondHalf[0][0] = 0, r.secondHalf[0][1] = 3;
    gameSettings.currentPeriod = 0;
    struct Case {
        uint8_t timeOfDay;
        const char *home, *away, *label;
        uint8_t homeColour, awayColour;
    };
    for (const Case c : {Case{0, "1", "0", "1ST", 6, 6}, Case{1, "1", "3", "FT", 6, 7}}) {
        matchSetup.timeOfDay = c.timeOfDay;
        mflInfoResultsOpenWith(&r);
        EXPECT_STREQ(mflInfoResultsText(0, 2), c.home) << int(c.timeOfDay);
        EXPECT_STREQ(mflInfoResultsText(0, 3), c.away) << int(c.timeOfDay);
        EXPECT_STREQ(mflInfoResultsText(0, 4), c.label) << int(c.timeOfDay);
        EXPECT_EQ(mflInfoSlot(0)->colour, c.homeColour) << int(c.timeOfDay);
        EXPECT_EQ(mflInfoSlot(3)->colour, c.awayColour) << int(c.timeOfDay);
        mflInfoResultsClose(-1);
    }
    matchSetup.timeOfDay = 0;
}

// A fixture still to come shows its "(not shown)" label squeezed into the
// slot when the text is wider than the slot, and as laid out otherwise.
TEST_F(InfoPages, TheLabelOfAFixtureStillToComeFitsItsSlot)
{
    MflRoundResults r;
    std::memset(&r, 0xff, sizeof r);
    r.teams[0][0] = 1, r.teams[0][1] = 2, r.laterFlag[0] = 1;
    gameSettings.currentPeriod = 1;
    matchSetup.timeOfDay = 0;
    for (const char *text : {"soon", "a translation far too long for the label between the two scores"}) {
        uiMsgUnload(0x3002e);
        std::vector<uint8_t> file = textfix::msgFile({textfix::groupData(0x0a, {{0x30, 0, text}})}, {true});
        uiMsgParseFile(0x3002e, file.data(), uint32_t(file.size()), memGetCurrentArea());
        mflInfoResultsOpenWith(&r);
        const UiText *t = uiSpriteAttachGetText(mflInfoSlot(4)->attach);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((t->alignH & TXT_ALIGN_FIT) != 0, std::strlen(text) > 10) << text;
        mflInfoResultsClose(-1);
    }
    gameSettings.currentPeriod = 0;
}

// A line that fits is centred and ignores the speed buttons; a longer one
// moves 2 pixels a frame, 6 with the faster button and back at 2 with the
// other, and wraps round its length.
TEST_F(InfoPages, TheTickerCentresAShortLineAndScrollsALongOne)
{
    MflRoundResults r;
    std::memset(&r, 0xff, sizeof r);
    r.teams[0][0] = 3, r.teams[0][1] = 4, r.laterFlag[0] = 0;
    r.teams[1][0] = 5, r.teams[1][1] = 6, r.laterFlag[1] = 1;
    const float rect[4] = {-256, 150, 512, 20};
    static MflResultsTicker t;
    mflResultsTickerBuild(&t, rect, nullptr);
    EXPECT_EQ(t.widgets.root, nullptr);
    mflResultsTickerBuild(&t, rect, &r);
    ASSERT_NE(t.entries[1].label, nullptr);
    EXPECT_EQ(t.entries[1].x, t.entries[0].width + MFL_TICKER_GAP);
    EXPECT_LE(t.length, MFL_TICKER_WIDTH);
    float centred = float(MFL_TICKER_WIDTH - t.length) / 2.0f;
    EXPECT_FLOAT_EQ(t.offset, centred);
    mflResultsTickerFaster(0, reinterpret_cast<uintptr_t>(&t), 0);
    mflResultsTickerStep(&t);
    EXPECT_FLOAT_EQ(t.offset, centred);
    mflResultsTickerDestroy(&t);
    EXPECT_EQ(t.widgets.root, nullptr);

    // Nine fixtures make a line longer than the frame: a label whose right
    // edge has left the frame is placed a line's length further on.
    for (int32_t i = 0; i < MFL_ROUND_FIXTURES; i++)
        r.teams[i][0] = uint16_t(2 * i + 1), r.teams[i][1] = uint16_t(2 * i + 2), r.laterFlag[i] = 1;
    mflResultsTickerBuild(&t, rect, &r);
    ASSERT_GT(t.length, MFL_TICKER_WIDTH);
    t.offset = -float(t.entries[0].width);
    mflResultsTickerStep(&t);
    float at[4], next[4];
    uiWidgetGetRect(t.entries[0].label, at);
    uiWidgetGetRect(t.entries[1].label, next);
    EXPECT_FLOAT_EQ(at[0], t.offset + float(t.length));
    EXPECT_FLOAT_EQ(next[0], float(t.entries[1].x) + t.offset);
    mflResultsTickerDestroy(&t);

    MflResultsTicker line{};
    line.length = 1000;
    struct Case {
        float from;
        int32_t button;   // 0 none, 1 faster, 2 back
        float to;
    };
    for (const Case c : {Case{0, 0, -2}, Case{0, 1, -6}, Case{-10, 2, -8}, Case{-999, 0, -1}, Case{1, 2, -997}}) {
        line.offset = c.from;
        if (c.button == 1)
            mflResultsTickerFaster(0, reinterpret_cast<uintptr_t>(&line), 0);
        if (c.button == 2)
            mflResultsTickerBack(0, reinterpret_cast<uintptr_t>(&line), 0);
        mflResultsTickerStep(&line);
        EXPECT_FLOAT_EQ(line.offset, c.to) << c.from << " " << c.button;
    }
}

}  // namespace
