// The commentary around the clock: the timed remarks, the competition
// facts of the introduction, the half-time breaks, the match end and its
// rules, and the highlight show's chain.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/commentary/cmt_clock.h"
#include "prg/data/fixture.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/present/flags.h"
#include "prg/match/record/replay_ring.h"
#include "prg/sound/sound.h"
#include "shell/shell_modes.h"

#include <algorithm>

namespace {

using Said = std::vector<int32_t>;

enum : uint32_t { MODE_SHOW = 1, MODE_SHOOTOUT = 7 };
enum : int32_t { TYPE_LEAGUE = 2, TYPE_TIE_AWAY = 5, TYPE_KNOCKOUT = 6 };

class CmtClock : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        gameSettings.matchType = 0;
        gameSettings.currentPeriod = 0;
        matchSetup.goalRuleExtraTime = 0;
        matchSetup.extraTimeOn = 0;
        matchFlags.addedTimeMinutes = 0;
        scoreSet(0, 0);
        ctx().compType = 0;
        ctx().compStage = 0;
        ctx().leagueOutcome = 0;
    }
    // A restart waits with the clock running, well after the kick-off.
    static void timedReady(void)
    {
        gameSettings.restartPrompt = 1;
        matchState.clockRunning = 1;
        ctx().playFrame = 1000;
        ctx().kickOffMark = 0;
        cmtTimedReset();
        ctx().timedIndex = 0;
    }
    // Every entry of the table tried once.
    static void pickRound(void)
    {
        for (int32_t i = 0; i < CMT_TIMED_ENTRIES; i++)
            cmtTimedPick();
    }
    static int32_t requestsOf(int32_t group)
    {
        return int32_t(std::count_if(requests().begin(), requests().end(),
                                     [group](const CmtRequest &r) { return r.group == group; }));
    }
    // The end of regular time in the second half.
    static void regularTimeOver(void)
    {
        gameSettings.currentPeriod = 1;
        matchState.periodFramesLeft = 0;
    }
};

// ---- the timed remarks -------------------------------------------------------------------

TEST_F(CmtClock, ATimedRemarkWaitsForTheBallToGoDeepAndComeBack)
{
    timedReady();
    minuteSet(30);
    struct Step {
        float x;
        Said said;
    } steps[] = {{0.0f, {}}, {7100.0f, {}}, {7200.0f, {}}, {6500.0f, {}}, {6000.0f, {1138}}, {6000.0f, {1138}}};
    for (const Step &s : steps) {
        ballObject.posX = s.x;
        pickRound();
        EXPECT_EQ(said(), s.said) << s.x;
    }
    // Entries 1 and 2 share their slot: the second is never said.
    EXPECT_FALSE(wasSaid(1139));
    // No restart waiting: nothing arms.
    clearRequests();
    timedReady();
    gameSettings.restartPrompt = 0;
    for (float x : {-7300.0f, 0.0f})
        ballObject.posX = x, pickRound();
    EXPECT_EQ(ctx().timedArmed, 0);
    EXPECT_TRUE(said().empty());
    // While a replay shows, the minute remark waits with its slot open.
    timedReady();
    minuteSet(15);
    ctx().timedArmed = 1;
    ballObject.posX = 0.0f;
    rplCursor.posed = 1;
    pickRound();
    EXPECT_TRUE(said().empty());
    rplCursor.posed = 0;
    pickRound();
    EXPECT_EQ(said(), Said{1137});
}

TEST_F(CmtClock, TheEightyFifthMinuteByCompetition)
{
    // A league says the clock; a knockout tie with nothing at stake says
    // nothing and keeps trying; one the subject side is winning names the
    // stage ahead.
    struct Row {
        int32_t type, stage, goals0;
        Said said;
    } rows[] = {{TYPE_LEAGUE, 0, 0, {1144}}, {TYPE_KNOCKOUT, 0, 1, {}}, {TYPE_KNOCKOUT, 4, 1, {1145, 1147}},
                {TYPE_KNOCKOUT, 4, 0, {}}};
    for (const Row &r : rows) {
        SetUp();
        timedReady();
        minuteSet(85);
        ctx().compType = uint8_t(r.type);
        ctx().compStage = uint8_t(r.stage);
        cmtSetSubjectSide(0);
        scoreSet(r.goals0, 0);
        for (float x : {7300.0f, 0.0f, 0.0f})
            ballObject.posX = x, pickRound();
        EXPECT_EQ(said(), r.said) << r.type << " " << r.stage;
        if (r.type == TYPE_KNOCKOUT) {
            EXPECT_EQ(ctx().timedArmed, 1) << "the slot stays open";
            if (r.stage == 4 && r.goals0 == 1) {
                EXPECT_EQ(requestsOf(1145), 2) << "tried again each round";
            }
        }
        TearDown();
    }
    SetUp();
}

// The minute remarks by minute and slot; the knockout stages named at 85
// and 90; the goalless 90th; the spacing after the kick-off remark.  Each row: a fresh session, the ball
// deep then back, one round of the table.
TEST_F(CmtClock, TheTimedTableByMinuteStageAndScore)
{
    struct Row {
        int32_t minute, type, stage, goals0, goals1;
        float backX;           // where the ball comes back to
        bool over;             // regular time over
        Said said;
    } rows[] = {
        {73, 0, 0, 0, 0, 0.0f, false, {1142}},            // 72-73 is entry 5's span
        {60, 0, 0, 0, 0, 0.0f, false, {1141}},            // its own slot, not 40's
        {85, TYPE_KNOCKOUT, 3, 1, 0, 0.0f, false, {1145, 1146}},   // stage 3 is above 2
        {90, TYPE_KNOCKOUT, 3, 1, 0, 0.0f, true, {1150}},  // no 90th knockout group for stage 3: end near
        {90, 0, 0, 1, 0, 0.0f, true, {1150}},             // not goalless: end near
        {90, 0, 0, 0, 1, 0.0f, true, {1150}},             // side 1's goal: not goalless either
        {90, 0, 0, 0, 0, 0.0f, true, {1154}},
    };
    for (const Row &r : rows) {
        SetUp();
        timedReady();
        minuteSet(r.minute);
        if (r.over)
            regularTimeOver();
        ctx().compType = uint8_t(r.type);
        ctx().compStage = uint8_t(r.stage);
        cmtSetSubjectSide(0);
        scoreSet(r.goals0, r.goals1);
        ballObject.posX = 7300.0f;
        pickRound();
        ballObject.posX = r.backX;
        pickRound();
        EXPECT_EQ(said(), r.said) << r.minute << " " << r.type << " " << r.stage;
        TearDown();
    }
    SetUp();
    // The 40th and the 60th minute keep slots of their own in one session.
    timedReady();
    for (int32_t m : {40, 60}) {
        minuteSet(m);
        for (float x : {7300.0f, 0.0f})
            ballObject.posX = x, pickRound();
    }
    EXPECT_EQ(said(), (Said{1140, 1141}));
    // The kick-off remark's 30 frames: at 29 nothing, at 30 the picker runs.
    SetUp();
    timedReady();
    minuteSet(15);
    ctx().timedArmed = 1;
    ballObject.posX = 0.0f;
    ctx().kickOffMark = ctx().playFrame - 29;
    cmtTimedPick();
    EXPECT_EQ(ctx().timedIndex, 0);
    ctx().kickOffMark = ctx().playFrame - 30;
    cmtTimedPick();
    EXPECT_EQ(ctx().timedIndex, 1);
    EXPECT_EQ(said(), Said{1137});
}

TEST_F(CmtClock, TheAddedMinutesAnnounced)
{
    struct Row {
        uint32_t minutes;
        Said said;
    } rows[] = {{0, {}}, {1, {1155}}, {3, {1157}}, {4, {1158, 1160}}, {5, {1159, 1160}}, {7, {1159, 1160}}};
    for (const Row &r : rows) {
        clearRequests();
        cmtFlagSet(0, 0);   // each row with fresh groups
        cmtPhrasesResetAll();
        timedReady();
        regularTimeOver();
        scoreSet(1, 0);
        matchFlags.addedTimeMinutes = uint8_t(r.minutes);
        ctx().timedArmed = 1;
        ballObject.posX = 0.0f;
        ctx().timedIndex = 11;
        cmtTimedPick();
        EXPECT_EQ(said(), r.said) << r.minutes;
        EXPECT_EQ(ctx().timedArmed, 0) << "the slot is done whatever was said";
    }
}

// ---- the competition facts ------------------------------------------------------------------

TEST_F(CmtClock, TheCompetitionFacts)
{
    struct Row {
        uint32_t mode;
        int32_t kind, cls, lettered, special;
        int32_t compKind, compType, group, roundResult, roundGroup, outcome, stage;
        uint8_t entries = 20, byte = 3;   // the current round's record
    } rows[] = {
        // Outside competitions, whatever the career says: a friendly.
        {0, 2, 255, 0, 0, 31, 0, 70, 0, -1, 0, 0},
        {5, 2, 255, 0, 0, 31, 0, 70, 0, -1, 0, 0},
        {7, 2, 255, 0, 0, 31, 0, 70, 0, -1, 0, 0},
        {8, 2, 255, 0, 0, 31, 0, 70, 0, -1, 0, 0},
        // The first lettered group of a league; a cup's first round.
        {2, 0, 0, 1, 0, 0, 2, 13, 1, 1163, 0, 0},
        {2, 2, 2, 0, 0, 2, 3, 31, 1, 78, 0, 0},
        // A knockout match carrying the round's special flag.
        {2, 2, 1, 0, 1, 2, 6, 31, 1, 89, 6, 0},
        // A round of 20 entries, outcome byte 3: the quarter-finals.
        {2, 2, 1, 0, 0, 2, 6, 31, 1, 82, 3, 4},
        // The round's winner by its size: the stage shrinks with the round.
        {2, 2, 1, 0, 0, 2, 6, 31, 1, 72, 1, 5, 4, 1},
        {2, 2, 1, 0, 0, 2, 6, 31, 1, 72, 1, 3, 12, 1},
        {2, 2, 1, 0, 0, 2, 6, 31, 1, 72, 1, 2, 17, 1},
        // Kind 8's small round: its winner clears the group; a larger one goes down.
        {2, 8, 1, 0, 0, 8, 6, 34, 1, 85, 4, 5, 4, 1},
        {2, 8, 1, 0, 0, 8, 6, 34, 1, 82, 3, 4, 6, 1},
    };
    for (const Row &r : rows) {
        gameSettings.matchType = r.mode;
        g_cmt.compKind = r.kind;
        g_cmt.compClass = r.cls;
        g_cmt.lettered = r.lettered;
        g_cmt.roundSpecial = r.special;
        g_cmt.roundOn = true;
        g_cmt.round[1] = r.byte;
        g_cmt.round[9] = r.entries;
        ctx().factsDone = 0;
        cmtLeagueFacts();
        EXPECT_EQ(ctx().compKind, r.compKind) << r.mode << " " << r.kind;
        EXPECT_EQ(ctx().compType, r.compType) << r.mode << " " << r.kind;
        EXPECT_EQ(cmtCompetitionGroup(), r.group) << r.mode << " " << r.kind;
        int32_t group = -1;
        EXPECT_EQ(cmtRoundGroup(&group), r.roundResult) << r.mode << " " << r.kind;
        EXPECT_EQ(group, r.roundGroup) << r.mode << " " << r.kind;
        EXPECT_EQ(ctx().leagueOutcome, r.outcome) << r.mode << " " << r.kind;
        EXPECT_EQ(cmtCompStage(), r.stage) << r.mode << " " << r.kind;
    }
    // The facts are worked out once a session.
    g_cmt.compClass = 2;
    cmtLeagueFacts();
    EXPECT_EQ(ctx().compType, 6);
}

TEST_F(CmtClock, TheLineUpSceneSpeaksTheIntroduction)
{
    matchSetup.timeOfDay = 1;
    ctx().factsDone = 0;
    cmtStateSet(0, 0);
    auto run = [](int32_t shot, int32_t n) {
        g_cmt.shotKind = shot;
        int32_t r = 0;
        for (int32_t i = 0; i < n; i++)
            r = cmtSceneStep();
        return r;
    };
    run(7, 4);
    Said opening = said();
    // The greeting (3 at night, or 4), the friendly, 71 and 94, then the time
    // of day; the venue.
    ASSERT_GE(opening.size(), 6u);
    EXPECT_TRUE(opening[0] == 3 || opening[0] == 4) << opening[0];
    EXPECT_EQ(Said(opening.begin() + 1, opening.begin() + 4), (Said{70, 71, 94}));
    EXPECT_TRUE(opening[4] == 96 || opening[4] == 97) << opening[4];
    EXPECT_TRUE(opening[5] == 99 || opening[5] == 100) << opening[5];
    clearRequests();
    // The line-up waits for its shot; the ready remark for the teams' shot.
    EXPECT_EQ(run(3, 5), 0);
    EXPECT_TRUE(said().empty());
    run(16, 1);
    EXPECT_EQ(said(), Said{102});
    run(20, 4);
    EXPECT_EQ(said(), (Said{102, 104}));
    EXPECT_EQ(run(20, 5), 0) << "it holds until the scene ends";
    // Over the attract demonstrations the ready remark is left out.
    clearRequests();
    sysModeSet(0, SYS_MODE_ATTRACT_DEMOS);
    cmtStateSet(0, 6);
    run(20, 1);
    EXPECT_TRUE(said().empty());
    EXPECT_EQ(cmtStateGet(0), 7);
    sysModeStackClear();
}

// ---- half-time ----------------------------------------------------------------------------------

TEST_F(CmtClock, TheHalfTimeRemarkBySideAndScore)
{
    struct Row {
        uint8_t human0, human1;
        int32_t goals0, goals1, lead0;
        int32_t focus, group;
    } rows[] = {
        {0, 0, 1, 0, 1, 0, 923}, {1, 1, 0, 1, -1, 1, 923}, {0, 1, 1, 0, 1, 1, 925},
        {0, 0, 2, 0, 2, 0, 924}, {0, 0, 2, 1, 1, 0, 939},  {0, 0, 3, 1, 2, 0, 939},
        {0, 0, 0, 0, 0, 0, 930},
    };
    for (const Row &r : rows) {
        ctx().sideHuman[0] = r.human0;
        ctx().sideHuman[1] = r.human1;
        scoreSet(r.goals0, r.goals1);
        ctx().lead[0] = int8_t(r.lead0);
        ctx().lead[1] = int8_t(-r.lead0);
        ctx().goalMinute[0] = ctx().goalMinute[1] = 20;
        cmtHalfTimeStart();
        EXPECT_EQ(ctx().eventByte2, r.focus) << r.goals0 << "-" << r.goals1;
        EXPECT_EQ(cmtHalfTimeRemarkGroup(), r.group) << r.goals0 << "-" << r.goals1;
    }
    // A goalless half with flag 5 set.
    cmtFlagSet(5, 1);
    EXPECT_EQ(cmtHalfTimeRemarkGroup(), 928);
}

// The remarks that hang on one byte each: early shots in a goalless half,
// the second leg's level tie, and the extra-time halves' lines by language
// and score.
TEST_F(CmtClock, TheHalfTimeRemarksOfTheirOwnByte)
{
    ctx().sideHuman[0] = ctx().sideHuman[1] = 0;
    ctx().lead[0] = ctx().lead[1] = 0;
    cmtHalfTimeStart();
    ctx().earlyShots[0] = 2;
    EXPECT_EQ(cmtGoallessHalfGroup(), 929);
    ctx().earlyShots[0] = 1;
    EXPECT_EQ(cmtGoallessHalfGroup(), 930);
    // The second leg, level on aggregate: 940 only when the focus side has
    // scored more in this match; an equal score says the plain 939.
    ctx().compType = TYPE_TIE_AWAY;
    scoreSet(1, 1);
    ctx().eventByte1 = 2;
    auto firstHalf = [] {
        clearRequests();
        gameSettings.currentPeriod = 0;
        cmtStateSet(0, CMT_PH_HALFTIME);
        ctx().step = 0;
        frames(1);
        return said();
    };
    cmtHalfTimeStart();
    ctx().eventByte1 = 2;
    Said s = firstHalf();
    EXPECT_TRUE(std::find(s.begin(), s.end(), 939) != s.end());
    EXPECT_TRUE(std::find(s.begin(), s.end(), 940) == s.end());
    ctx().compType = 0;
    // After extra-time half 1 with the golden goal at 1-1: language 0 says
    // 941 (the others only at 0-0).
    matchSetup.goalRuleExtraTime = 1;
    auto extraHalf = [](uint8_t period) {
        clearRequests();
        gameSettings.currentPeriod = period;
        cmtStateSet(0, CMT_PH_HALFTIME);
        cmtHalfTimeStart();
        for (int32_t i = 0; i < 40 && cmtStateGet(0) == CMT_PH_HALFTIME; i++)
            frames(1);
        return said();
    };
    s = extraHalf(2);
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ((Said{s[0], s[1]}), (Said{920, 941}));
    matchSetup.goalRuleExtraTime = 0;
    // After extra-time half 2: 948 when side 0 has scored, 947 when only
    // side 1 has.
    scoreSet(0, 1);
    s = extraHalf(3);
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ((Said{s[0], s[1], s[2]}), (Said{921, 947, 950}));
    scoreSet(1, 0);
    s = extraHalf(3);
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ((Said{s[0], s[1], s[2]}), (Said{921, 948, 950}));
}

TEST_F(CmtClock, TheBreaksRunTheirRows)
{
    auto breakAfter = [](uint8_t period) {
        clearRequests();
        gameSettings.currentPeriod = period;
        cmtStateSet(0, CMT_PH_HALFTIME);
        cmtHalfTimeStart();
        for (int32_t i = 0; i < 40 && cmtStateGet(0) == CMT_PH_HALFTIME; i++)
            frames(1);
    };
    // A first half: the opening, the remark, the statistics; then HALFINIT.
    ctx().lead[0] = ctx().lead[1] = 0;
    breakAfter(0);
    Said s = said();
    ASSERT_GE(s.size(), 4u);
    EXPECT_EQ((Said{s[0], s[1], s[2]}), (Said{914, 930, 951}));
    EXPECT_TRUE(wasSaid(954)) << "level and goalless";
    EXPECT_EQ(cmtStateGet(0), CMT_PH_HALFINIT);
    // Ten goals by either side: the statistics never come, the break waits
    // for the period.
    for (int32_t side : {0, 1}) {
        scoreSet(side == 0 ? 10 : 0, side == 1 ? 10 : 0);
        ctx().lead[side] = 10;
        ctx().lead[side ^ 1] = -10;
        breakAfter(0);
        EXPECT_FALSE(wasSaid(951)) << side;
        EXPECT_EQ(cmtStateGet(0), CMT_PH_HALFTIME) << side;
        gameSettings.currentPeriod = 1;
        frames(1);
        EXPECT_EQ(cmtStateGet(0), CMT_PH_HALFINIT) << side;
    }
    // After the second half, no goal rule, no extra time: a late goal by the
    // focus side levelled it, and the shoot-out follows.
    scoreSet(1, 1);
    ctx().lead[0] = ctx().lead[1] = 0;
    ctx().lastGoalSide = 0;
    ctx().goalMinute[0] = 80;
    breakAfter(1);
    EXPECT_EQ(said(), (Said{919, 944, 950}));
}

// ---- the match end ---------------------------------------------------------------------------

TEST_F(CmtClock, TheResultRulesEndWithTheirPlainRemark)
{
    EXPECT_EQ(cmtEndWinRule(CMT_END_WIN_RULES - 1), 1026);
    EXPECT_EQ(cmtEndDefeatRule(CMT_END_DEFEAT_RULES - 1), 1044);
    EXPECT_EQ(cmtEndDrawRule(CMT_END_DRAW_RULES - 1), 1006);
    // A friendly's draws.
    struct Row {
        int32_t goals;
        Said said;
    } rows[] = {{0, {1005}}, {1, {1006}}, {3, {1004}}};
    for (const Row &r : rows) {
        clearRequests();
        scoreSet(r.goals, r.goals);
        EXPECT_EQ(cmtEndDrawRule(0), CMT_GROUP_NONE);
        cmtEndDrawRemarks();
        EXPECT_EQ(said(), r.said) << r.goals;
    }
    // A second leg's outcome remarks: language 0 only.
    ctx().compType = TYPE_TIE_AWAY;
    ctx().leagueOutcome = RC_MATCHEND_LG_STAT_DOWN;
    ctx().compStage = 4;
    for (uint8_t language : {0, 1, 4}) {
        ctx().language = language;
        int32_t w = language == 0 ? 1011 : CMT_GROUP_NONE, l = language == 0 ? 1030 : CMT_GROUP_NONE;
        EXPECT_EQ(cmtEndWinRule(2), w) << int(language);
        EXPECT_EQ(cmtEndDefeatRule(2), l) << int(language);
    }
    ctx().language = 0;
}

TEST_F(CmtClock, TheSummaryKeepsTheEarlierOfEqualPriorities)
{
    // A 1-0 win with the only goal early: S5 (priority 5) over S8.
    ctx().eventByte1 = ctx().eventByte2 = 0;
    scoreSet(1, 0);
    ctx().lead[0] = 1;
    ctx().goalMinute[0] = 80;
    EndRemarkCandidate best = cmtEndSummaryBest();
    EXPECT_EQ(best.priority, 5);
    EXPECT_EQ(best.group[0], 1106);
    // End class 1: S0's three remarks, whatever else holds.
    ctx().eventByte3 = 1;
    best = cmtEndSummaryBest();
    EXPECT_EQ(best.priority, 0);
    EXPECT_EQ(best.count, 3);
    EXPECT_EQ((Said{best.group[0], best.group[1], best.group[2]}), (Said{1091, 1092, 1093}));
}

TEST_F(CmtClock, TheLeagueRunAfterAWinOnly)
{
    ctx().compType = TYPE_LEAGUE;
    ctx().eventByte2 = 0;
    struct Row {
        int32_t goals0, goals1;
        uint8_t run, draw;
        Said said;
    } rows[] = {{1, 0, 0, 0, {}},     {1, 0, 1, 0, {1085}}, {1, 0, 2, 1, {1083}}, {1, 0, 4, 0, {1088}},
                {1, 0, 8, 0, {1089}}, {1, 0, 20, 0, {1090}}, {1, 1, 4, 0, {}},    {0, 1, 4, 0, {}}};
    for (const Row &r : rows) {
        clearRequests();
        scoreSet(r.goals0, r.goals1);
        ctx().standing[0] = r.run;
        ctx().standing[2] = r.draw;
        cmtEndLeagueRunRemark();
        EXPECT_EQ(said(), r.said) << int(r.run) << " " << r.goals0 << "-" << r.goals1;
    }
}

TEST_F(CmtClock, TheFinalWhistleOfAFriendly)
{
    auto run = [](int32_t n) {
        for (int32_t i = 0; i < n && cmtStateGet(0) == CMT_PH_MATCH_END; i++)
            frames(1);
    };
    scoreSet(2, 0);
    ctx().lead[0] = 2;
    cmtStateSet(0, CMT_PH_MATCH_END);
    cmtMatchEndStart();
    // The sign-off waits for an idle voice unless a pause is asked for.
    g_cmt.busy = 1;
    run(40);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
    g_cmt.pauseRequested = 1;
    run(40);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_HAND_OFF);
    Said s = said();
    ASSERT_GE(s.size(), 8u);
    EXPECT_EQ((Said{s[0], s[1]}), (Said{976, 977}));
    const int32_t roundUp[4] = {1124, 1125, 1126, 1127};
    EXPECT_NE(std::search(s.begin(), s.end(), roundUp, roundUp + 4), s.end());
    EXPECT_TRUE(s.back() == 1132 || s.back() == 1129) << s.back();

    // A shoot-out-only match: straight to the round-up and the sign-off.
    TearDown();
    SetUp();
    gameSettings.matchType = MODE_SHOOTOUT;
    cmtStateSet(0, CMT_PH_MATCH_END);
    cmtMatchEndStart();
    run(40);
    s = said();
    ASSERT_GE(s.size(), 5u);
    EXPECT_EQ(Said(s.begin(), s.begin() + 4), (Said{1124, 1125, 1126, 1127}));
    EXPECT_EQ(cmtStateGet(0), CMT_PH_HAND_OFF);
}

TEST_F(CmtClock, TheEndSideAndTheGoldenGoalsOpening)
{
    // Two human sides: the side that did not lose; level, side 0.
    struct Side {
        int32_t goals0, goals1, side;
    } sides[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {0, 1, 1}};
    for (const Side &r : sides) {
        ctx().sideHuman[0] = ctx().sideHuman[1] = 1;
        scoreSet(r.goals0, r.goals1);
        cmtStateSet(0, CMT_PH_MATCH_END);
        cmtMatchEndStart();
        EXPECT_EQ(ctx().eventByte2, r.side) << r.goals0 << "-" << r.goals1;
    }
    // A golden goal won by side 0, the human side: the opening by what the
    // round decides, else by the extra-time goal rule (beyond 2 as 0).
    struct Golden {
        uint8_t outcome, rule;
        int32_t group;
    } rows[] = {{RC_MATCHEND_LG_STAT_DOWN, 1, 965}, {RC_MATCHEND_LG_STAT_GLCLEAR, 1, 967},
                {0, 0, 971},                        {0, 1, 969},
                {0, 2, 971},                        {0, 7, 971}};
    for (const Golden &r : rows) {
        clearRequests();
        ctx().sideHuman[0] = 1;
        ctx().sideHuman[1] = 0;
        scoreSet(1, 0);
        matchState.goldenGoalFlag = 1;
        matchSetup.goalRuleExtraTime = r.rule;
        ctx().leagueOutcome = r.outcome;
        cmtStateSet(0, CMT_PH_MATCH_END);
        cmtMatchEndStart();
        EXPECT_EQ(ctx().step, 2) << "the golden goal's row";
        frames(1);
        EXPECT_EQ(said(), Said{r.group}) << int(r.outcome) << " " << int(r.rule);
    }
}

// A match that settles the competition, won by the side spoken of: the
// competition's result replaces the win remark and the league-run line, and
// the round-up waits for the show's remarks (or play's restart).
TEST_F(CmtClock, AWonCompetitionWaitsForTheShowBeforeTheRoundUp)
{
    struct Row {
        int32_t type, kind;
        uint8_t outcome, cls;
        Said said;
    } rows[] = {
        // A knockout match the round's winner stays in: its class is 1.
        {TYPE_KNOCKOUT, 2, RC_MATCHEND_LG_STAT_REMAIN, 1, {976, 991, 1091, 1092, 1093}},
        // A league won with class 1 on a four-match run: no run remark, and
        // language 0 keeps the summary for the last round.
        {TYPE_LEAGUE, 19, 0, 1, {976, 985}},
    };
    for (const Row &r : rows) {
        SetUp();
        gameSettings.matchType = 2;
        ctx().compType = uint8_t(r.type);
        ctx().compKind = uint8_t(r.kind);
        ctx().leagueOutcome = r.outcome;
        ctx().standing[0] = 3;
        ctx().sideHuman[0] = 1;
        scoreSet(2, 0);
        ctx().lead[0] = 2;
        cmtStateSet(0, CMT_PH_MATCH_END);
        cmtMatchEndStart();
        ctx().eventByte3 = r.cls;
        for (int32_t i = 0; i < 40; i++)
            frames(1);
        EXPECT_EQ(said(), r.said) << r.type;
        EXPECT_EQ(ctx().minuteMark, 1) << r.type;
        EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END) << r.type;
        EXPECT_EQ(ctx().step, 4) << r.type;
        EXPECT_EQ(ctx().subStep, 8) << r.type;
        EXPECT_EQ(ctx().afterPlayChooser, CmtFn(cmtEndShowChooser)) << r.type;
        g_cmt.restartPulse = 1;
        for (int32_t i = 0; i < 40 && cmtStateGet(0) == CMT_PH_MATCH_END; i++)
            frames(1);
        Said s = said();
        size_t n = r.said.size();
        ASSERT_GE(s.size(), n + 5) << r.type;
        EXPECT_EQ(Said(s.begin() + n, s.begin() + n + 4), (Said{1124, 1125, 1126, 1127})) << r.type;
        EXPECT_EQ(cmtStateGet(0), CMT_PH_HAND_OFF) << r.type;
        TearDown();
    }
    SetUp();
}

TEST_F(CmtClock, EndClassOneSilencesTheSecondLines)
{
    auto endWith = [](uint8_t cls) {
        cmtStateSet(0, CMT_PH_MATCH_END);
        cmtMatchEndStart();
        ctx().eventByte3 = cls;
        for (int32_t i = 0; i < 40 && cmtStateGet(0) == CMT_PH_MATCH_END; i++)
            frames(1);
    };
    endWith(1);
    EXPECT_TRUE(wasSaid(976));
    EXPECT_FALSE(wasSaid(977));
    // After a shoot-out.
    for (uint8_t cls : {0, 1}) {
        TearDown();
        SetUp();
        gameSettings.matchType = 2;
        gameSettings.currentPeriod = 4;
        endWith(cls);
        EXPECT_EQ(wasSaid(962), cls == 0) << int(cls);
        EXPECT_EQ(wasSaid(963) || wasSaid(964), cls == 0) << int(cls);
        EXPECT_TRUE(wasSaid(1124)) << int(cls);
    }
}

// ---- the highlight show --------------------------------------------------------------------

TEST_F(CmtClock, TheShowChainWaitsForItsEvents)
{
    g_cmt.showRunning = 1;
    // In the show mode, a competition that is not shown whole: only the last remark.
    gameSettings.matchType = MODE_SHOW;
    ctx().compKind = 5;
    cmtEndShowChooser();
    EXPECT_EQ(ctx().handOff.ambienceWait, 3);
    EXPECT_EQ(ctx().afterPlayChooser, CmtFn(cmtShowRemark3));
    g_cmt.showFlags = 8;
    EXPECT_EQ(ctx().afterPlayChooser(), 1);
    EXPECT_EQ(said(), (Said{1135, 1136}));
    // After a won competition: the third event before the first is ignored.
    clearRequests();
    gameSettings.matchType = 0;
    gameSettings.frameRate = 50;
    cmtEndShowChooser();
    EXPECT_EQ(ctx().handOff.ambienceWait, 50);
    g_cmt.showFlags = 8;
    ctx().afterPlayChooser();
    EXPECT_TRUE(said().empty()) << "the third event first";
    for (int32_t flags : {2, 4, 8})
        g_cmt.showFlags = flags, ctx().afterPlayChooser();
    EXPECT_EQ(said(), (Said{1133, 1134, 1135, 1136}));
    EXPECT_EQ(ctx().afterPlayChooser, nullptr);
    // In the show mode the kinds 11 and 12 are shown whole; a show that is
    // not in its playing step installs nothing.
    gameSettings.matchType = MODE_SHOW;
    for (uint8_t kind : {11, 12}) {
        ctx().compKind = kind;
        cmtEndShowChooser();
        EXPECT_EQ(ctx().afterPlayChooser, CmtFn(cmtShowRemark1)) << int(kind);
    }
    ctx().afterPlayChooser = nullptr;
    g_cmt.showRunning = 0;
    cmtEndShowChooser();
    EXPECT_EQ(ctx().afterPlayChooser, nullptr);
}

}  // namespace
