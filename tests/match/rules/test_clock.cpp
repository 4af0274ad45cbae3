// The match clock: period timing at both frame rates and match lengths, the
// minute and the clock display, added time, and the period clock step over
// whole periods.
#include <gtest/gtest.h>

#include <cstring>

#include "prg/match/rules/clock.h"
#include "prg/match/present/flags.h"
#include "prg/match/present/look.h"
#include "prg/match/record/match_random.h"
#include "prg/match/core/records.h"
#include "prg/match/rules/rules.h"
#include "prg/match/record/stats.h"
#include "prg/match/core/preplay.h"
#include "tools/match_standin/standin.h"
#include "prg/match/core/steps.h"

namespace {

void startPeriod(uint8_t rate, uint8_t length, uint8_t period)
{
    standinResetAll();
    std::memset(matchStats.team, 0, sizeof matchStats.team);
    std::memset(mtLookRecords, 0, sizeof mtLookRecords);
    gameSettings.frameRate = rate;
    matchSetup.matchLength = length;
    gameSettings.currentPeriod = period;
    mtPeriodStart();
}

}  // namespace

TEST(MatchClock, PeriodTimingTable)
{
    struct Case {
        uint8_t rate, length, period;
        uint32_t frames;
        float factor;
        uint32_t perMinute;
        uint8_t startMinute;
    } cases[] = {
        {60, 0, 0, 9000, 18.0f, 200, 0},
        {60, 0, 1, 9000, 18.0f, 200, 45},
        {60, 0, 2, 3000, 18.0f, 200, 90},
        {60, 0, 3, 3000, 18.0f, 200, 105},
        {50, 1, 0, 15000, 9.0f, 333, 0},
        {50, 1, 3, 5000, 9.0f, 333, 105},
        {60, 0, 4, 3000, 18.0f, 15, 120},
    };
    for (const Case &c : cases) {
        startPeriod(c.rate, c.length, c.period);
        SCOPED_TRACE(testing::Message() << "rate " << int(c.rate) << " L " << int(c.length) << " p " << int(c.period));
        EXPECT_EQ(matchState.periodFramesLeft, c.frames);
        EXPECT_EQ(gameSettings.periodLengthFrames, c.frames);
        EXPECT_EQ(gameSettings.gameTimeFactor, c.factor);
        EXPECT_EQ(mtFramesPerGameMinute(), c.perMinute);
        EXPECT_EQ(gameSettings.periodStartMinute, c.startMinute);
        EXPECT_EQ(matchState.addedTimeFrames, 2 * c.rate);
    }
}

TEST(MatchClock, MinuteAndDisplay)
{
    startPeriod(60, 0, 1);
    matchState.periodFramesLeft = 4500;
    EXPECT_EQ(mtMatchMinute(), 67);
    matchState.clockStopped = 1;
    EXPECT_EQ(mtMatchMinute(), 90);

    uint8_t m = 99, s = 99;
    startPeriod(60, 0, 0);
    EXPECT_EQ(mtPeriodClockGet(&m, &s), 0);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0);
    matchState.periodFramesLeft = 0;
    mtPeriodClockGet(&m, &s);
    EXPECT_EQ(m, 44);
    EXPECT_EQ(s, 59);
    EXPECT_EQ(mtMatchMinute(), 45);

    startPeriod(60, 0, 2);
    matchState.periodFramesLeft = 0;
    mtPeriodClockGet(&m, &s);
    EXPECT_EQ(m, 15);
    EXPECT_EQ(s, 0);

    // The display frozen at the end of regular time: 44:59 in either half,
    // 15:00 in either extra-time half, the shoot-out as computed.
    const struct {
        uint8_t period, minutes, seconds;
    } frozen[] = {{1, 44, 59}, {3, 15, 0}, {4, 15, 0}};
    for (const auto &c : frozen) {
        startPeriod(60, 0, c.period);
        matchState.periodFramesLeft = 0;
        EXPECT_EQ(mtPeriodClockGet(&m, &s), c.period);
        EXPECT_EQ(m, c.minutes) << int(c.period);
        EXPECT_EQ(s, c.seconds) << int(c.period);
    }

    // The shoot-out: 120 with extra time, 90 without.
    startPeriod(60, 0, 4);
    matchSetup.extraTimeOn = 1;
    matchState.periodFramesLeft = 0;
    EXPECT_EQ(mtMatchMinute(), 120);
    matchSetup.extraTimeOn = 0;
    EXPECT_EQ(mtMatchMinute(), 90);
}

TEST(MatchClock, AddedTimePerWeight)
{
    // Weight 6 is 60 frames at 60 Hz whatever the match length; at 50 Hz
    // about 5.8 frames a unit of weight.
    struct Case {
        uint8_t rate, length, weight;
        int16_t added;
    } cases[] = {
        {60, 0, 6, 60}, {60, 1, 6, 60}, {60, 3, 6, 60}, {60, 9, 6, 60}, {60, 0, 8, 80},
        {50, 0, 6, 34}, {50, 1, 6, 34}, {50, 0, 7, 40},
    };
    for (const Case &c : cases) {
        startPeriod(c.rate, c.length, 0);
        int16_t before = matchState.addedTimeFrames;
        mtAddedTimeAdd(c.weight);
        EXPECT_EQ(matchState.addedTimeFrames - before, c.added)
            << "rate " << int(c.rate) << " L " << int(c.length) << " weight " << int(c.weight);
    }
}

// Runs the clock step over a whole period; counts the announcements.
struct PeriodRun {
    int announcements = 0;
    uint32_t minutesShown = 0;
    uint32_t framesRun = 0;
};

static PeriodRun runPeriod(uint8_t period, uint32_t seed, uint8_t spread)
{
    startPeriod(60, 0, period);
    mtRandomSeedSet(seed);
    mtLookRecords[0].part2[MT_LOOK_SPREAD] = spread;
    matchState.clockRunning = 1;
    PeriodRun r;
    while (matchState.clockRunning && r.framesRun < 20000) {
        // Stoppages keep adding after the announcement.
        if (r.framesRun % 500 == 0)
            mtAddedTimeAdd(8);
        mtPeriodClockStep();
        r.framesRun++;
        if (mtFlagPeek(MF_ADDED_TIME, 2)) {
            r.announcements++;
            r.minutesShown = mtAddedTimeMinutesGet();
            matchFlags.word[MF_ADDED_TIME] = 0;
            EXPECT_GE(matchState.periodFramesLeft, 0u);
            EXPECT_LT(matchState.periodFramesLeft, mtFramesPerGameMinute());
        }
    }
    return r;
}

TEST(MatchClock, PeriodClockStepOverWholePeriods)
{
    for (uint32_t seed : {1u, 77u, 4242u}) {
        PeriodRun r = runPeriod(0, seed, 100);
        EXPECT_EQ(r.announcements, 1) << "seed " << seed;
        EXPECT_LE(r.minutesShown, 9u);
        EXPECT_EQ(matchState.clockStopped, 1);
        EXPECT_EQ(matchState.addedTimeFrames, 0);
        EXPECT_GT(r.framesRun, 9000u);
    }
    // Many stoppages: the announcement is capped at 9 minutes, the time
    // played after it still grows with the stoppages.
    // (No spread: the referee's draw leaves the frames as they are; 1900
    // lies between nine and ten minutes.)
    for (int16_t before : {int16_t(5000), int16_t(1900)}) {
        SCOPED_TRACE(before);
        startPeriod(60, 0, 1);
        matchState.clockRunning = 1;
        matchState.addedTimeFrames = before;
        matchState.periodFramesLeft = 1;
        mtRandomSeedSet(3);
        mtPeriodClockStep();
        EXPECT_EQ(matchState.addedTimeShown, 1);
        EXPECT_EQ(mtAddedTimeMinutesGet(), 9u);
        EXPECT_EQ(matchState.addedTimeFrames, 9 * 200 - 1);   // the cap, less this frame
        int16_t capped = matchState.addedTimeFrames;
        mtAddedTimeAdd(8);
        EXPECT_EQ(matchState.addedTimeFrames, capped + 80);
    }

    // First half of extra time with level goals: the clock just stops.
    PeriodRun level = runPeriod(2, 5, 50);
    EXPECT_EQ(level.announcements, 0);
    EXPECT_EQ(level.framesRun, 3000u);
    EXPECT_EQ(matchState.clockStopped, 0);
    EXPECT_EQ(matchState.whistleWait, 0);
    // Level goals under the silver-goal rule too: the stoppages are not
    // played either.
    startPeriod(60, 0, 2);
    matchSetup.goalRuleExtraTime = 2;
    matchState.clockRunning = 1;
    mtAddedTimeAdd(8);
    uint32_t levelFrames = 0;
    while (matchState.clockRunning && levelFrames < 10000) {
        mtPeriodClockStep();
        levelFrames++;
    }
    EXPECT_EQ(levelFrames, 3000u);
    EXPECT_EQ(matchState.clockStopped, 0);
    // A side leads without the silver goal (golden goal or none): no added
    // time either.
    for (uint8_t rule : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(rule));
        startPeriod(60, 0, 2);
        matchSetup.goalRuleExtraTime = rule;
        matchStats.team[1].word[0] = 1;
        matchState.clockRunning = 1;
        mtAddedTimeAdd(8);
        uint32_t n = 0;
        int told = 0;
        while (matchState.clockRunning && n < 10000) {
            mtPeriodClockStep();
            n++;
            told += mtFlagTake(MF_ADDED_TIME, 2);
        }
        EXPECT_EQ(n, 3000u);
        EXPECT_EQ(told, 0);
        EXPECT_EQ(matchState.clockStopped, 0);
    }

    // A side leads under the silver goal: announced and played.
    startPeriod(60, 0, 2);
    matchSetup.goalRuleExtraTime = 2;
    matchStats.team[0].word[0] = 1;
    matchState.clockRunning = 1;
    mtRandomSeedSet(9);
    int shown = 0;
    uint32_t frames = 0;
    while (matchState.clockRunning && frames < 10000) {
        mtPeriodClockStep();
        frames++;
        shown += mtFlagTake(MF_ADDED_TIME, 2);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(matchState.clockStopped, 1);
    EXPECT_GT(frames, 3000u);
}

// The referee's end-of-period change to the added time.  The spread draw r
// (0..spread-1) and its sign scale the frames by 1 +- r x 0.01010101, so the
// top draw of a spread of 100 doubles them exactly; the lenient referee's
// draw r (0..99) moves them by ((bias + 50) x 0.01010101 - 0.5) x r / 100.
// Seeds are searched for the wanted draws, previewed on a copy of the seed.
TEST(MatchClock, AddedTimeAdjustScalesByTheRefereesDraws)
{
    struct Case {
        bool biasOn;
        int8_t bias;
        int32_t biasDraw, spread, spreadDraw, sign;
        uint16_t homeGoals;
        int16_t before, after;
    };
    const Case cases[] = {
        {false, 0, -1, 100, 99, 1, 0, 1000, 2000},
        {false, 0, -1, 100, 99, -1, 0, 1000, 0},
        {false, 0, -1, 100, 50, -1, 0, 1000, 494},
        {true, -22, 94, 0, 0, 1, 0, 1200, 956},   // team 1 favoured, not ahead: more time
        {true, 2, 97, 0, 0, 1, 0, 900, 922},      // team 0 favoured, level: more time
        {true, 2, 97, 0, 0, 1, 1, 900, 878},      // team 0 favoured and ahead: less
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "bias " << int(c.bias) << " draw " << c.biasDraw << " spread draw "
                                        << c.spreadDraw << " sign " << c.sign);
        startPeriod(60, 0, 0);
        matchSetup.refereeBiasOn = c.biasOn;
        matchState.refereeBias = c.bias;
        matchStats.team[0].word[0] = c.homeGoals;
        mtLookRecords[0].part2[MT_LOOK_LENIENCY] = 0;
        mtLookRecords[0].part2[MT_LOOK_SPREAD] = uint8_t(c.spread);
        uint32_t seed = 0;
        for (uint32_t s = 1; s < 100000 && seed == 0; s++) {
            mtRandomSeedSet(s);
            if (c.biasOn && mtRandom(100) != c.biasDraw)
                continue;
            int32_t r = mtRandom(c.spread);
            int32_t sign = mtRandom(2) == 0 ? 1 : -1;
            if (r == c.spreadDraw && sign == c.sign)
                seed = s;
        }
        ASSERT_NE(seed, 0u);
        mtRandomSeedSet(seed);
        matchState.addedTimeFrames = c.before;
        mtAddedTimeAdjust();
        EXPECT_EQ(matchState.addedTimeFrames, c.after);
    }
}
