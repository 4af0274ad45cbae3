// The kick-offs: the wait for the kick-off touch, the opening of each
// period, the chain of period remarks, the formation remark, and the
// remarks after a goal (its minute, the lead, a substitute who scored).
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/data/fixture.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/record/stats.h"
#include "prg/sound/sound.h"

namespace {

using Said = std::vector<int32_t>;

class CmtKickOff : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        sndAmbienceRecord()->programme = 0;
    }
    static void unavailable(int32_t group) { cmtGroupRecord(group)->available = 0; }
    // The kick-off after a goal by side s, with the goal's minute.
    static void afterGoal(int32_t s, int32_t minute)
    {
        ctx().lastGoalSide = uint8_t(s);
        ctx().goalMinute[s] = uint8_t(minute);
        ballObject.contactKind = 12;
        cmtStateSet(0, CMT_PH_KICKOFF_GOAL);
        cmtPhaseKickOffAfterGoal();
    }
};

TEST_F(CmtKickOff, KickOffWaitsForTheTouchThenHandsToPlay)
{
    cmtStateSet(0, CMT_PH_KICKOFF);
    frames(3);
    ballObject.contactKind = 12;   // the touch, but nobody recorded yet
    frames(3);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_KICKOFF);
    EXPECT_TRUE(said().empty());
    matchState.lastTouchers[0] = 10;
    frames(1);
    EXPECT_EQ(said(), Said{117});
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    EXPECT_EQ(cmtPendingHas(cmtIpPhaseWatch), 1);
    EXPECT_EQ(cmtPendingHas(cmtKoWaitVoice), 1);
    EXPECT_EQ(ctx().inPlayChooser, CmtFn(cmtNeutralChooser));
}

TEST_F(CmtKickOff, TheOpeningOfEachPeriod)
{
    struct Row {
        uint8_t period, rule;
        Said said;
    } rows[] = {{0, 0, {117}}, {1, 0, {118}}, {2, 0, {121}}, {2, 1, {119}},
                {2, 2, {120}}, {3, 0, {122}}, {4, 0, {}}};
    for (const Row &r : rows) {
        clearRequests();
        gameSettings.currentPeriod = r.period;
        matchSetup.goalRuleExtraTime = r.rule;
        cmtKoOpening();
        EXPECT_EQ(said(), r.said) << int(r.period) << " " << int(r.rule);
    }
    // A refused opening falls back to 117.
    clearRequests();
    gameSettings.currentPeriod = 1;
    unavailable(118);
    cmtKoOpening();
    EXPECT_EQ(said(), Said{117});
    // A full house, in the competition kinds that ask.
    clearRequests();
    gameSettings.currentPeriod = 0;
    sndAmbienceRecord()->programme = 3;
    cmtKoOpening();
    EXPECT_EQ(said(), Said{116});
}

// The twentieth match: the test says 115 itself, once, so the opening's
// own request of it is refused and 117 follows.
TEST_F(CmtKickOff, TheTwentiethMatchSays115Then117)
{
    while (sndSessionEndCount() != 19)
        sndSessionEndCountInc();
    gameSettings.matchType = 0;
    gameSettings.currentPeriod = 0;
    cmtKoOpening();
    EXPECT_EQ(said(), (Said{115, 117}));
    ASSERT_EQ(requests().size(), 3u);
    EXPECT_EQ(requests()[1].group, 115);
    EXPECT_EQ(requests()[1].said, 0);
}

TEST_F(CmtKickOff, ThePeriodRemarksWaitForTheVoiceThenTheChooserComes)
{
    cmtPendingAdd(cmtKoWaitVoice);
    ctx().playFrame = 100;
    g_cmt.busy = 1;
    cmtKoWaitVoice();
    EXPECT_EQ(cmtPendingHas(cmtKoWaitVoice), 1);
    g_cmt.busy = 0;
    cmtKoWaitVoice();
    EXPECT_EQ(cmtPendingHas(cmtKoPeriodRemarks), 1);
    EXPECT_EQ(ctx().kickOffMark, 100);
    ctx().playFrame = 130;
    cmtKoPeriodRemarks();
    EXPECT_TRUE(said().empty()) << "30 frames are not past the wait";
    ctx().playFrame = 131;
    gameSettings.currentPeriod = 1;
    scoreSet(0, 0);
    cmtKoPeriodRemarks();
    EXPECT_EQ(said(), Said{160});
    EXPECT_EQ(ctx().subjectSide, 1);
    EXPECT_EQ(cmtPendingHas(cmtWatchCountdown), 1);
    EXPECT_EQ(ctx().timedCountdown, 60);
    for (int32_t i = 0; i < 59; i++)
        cmtWatchCountdown();
    EXPECT_EQ(ctx().inPlayChooser, CmtFn(nullptr));
    cmtWatchCountdown();
    EXPECT_EQ(ctx().inPlayChooser, CmtFn(cmtIpChooser));
}

TEST_F(CmtKickOff, TheSecondHalfAndExtraTimeRemarks)
{
    struct Row {
        uint8_t period;
        int32_t g0, g1, subs;
        uint8_t lastSide, lastMinute;
        std::vector<Said> allowed;
    } rows[] = {{1, 0, 0, 0, 255, 255, {{160}}},
                {1, 1, 1, 1, 255, 255, {{161}}},
                {1, 2, 1, 0, 255, 255, {{163}}},
                {1, 2, 1, 1, 255, 255, {{}}},   // no team names in this table: nothing
                {2, 1, 1, 0, 255, 255, {{167}, {168}}},
                {2, 1, 1, 0, 0, 80, {{166}, {168}}},
                {2, 1, 1, 0, 0, 30, {{167}, {168}}},
                {3, 1, 1, 0, 0, 30, {{170}}},
                {3, 0, 0, 0, 255, 255, {{169}}}};
    for (const Row &r : rows) {
        clearRequests();
        gameSettings.currentPeriod = r.period;
        scoreSet(r.g0, r.g1);
        matchState.subsMade[0] = uint8_t(r.subs);
        ctx().lastGoalSide = r.lastSide;
        ctx().goalMinute[0] = r.lastMinute;
        ctx().kickOffMark = ctx().playFrame - 31;
        cmtKoPeriodRemarks();
        bool ok = false;
        for (const Said &a : r.allowed)
            ok = ok || said() == a;
        EXPECT_TRUE(ok) << int(r.period) << " " << r.g0 << "-" << r.g1 << " said " << said().size();
    }
}

TEST_F(CmtKickOff, TheFormationRemark)
{
    struct Row {
        uint8_t code, last, compType;
        std::vector<Said> allowed;
    } rows[] = {
        {7, 0, 0, {{132, 134, 140}, {128, 134, 140}}},           // 4-4-2, changed
        {7, 7, 0, {{145}, {132, 134, 150}, {128, 134, 150}}},    // kept
        {7, 0, 4, {{132, 134, 150}, {128, 134, 150}}},           // a knockout tie: no talk of a change
        {1, 0, 0, {{155}}},
        {10, 3, 0, {{133, 134, 143}, {128, 134, 143}}},          // from three at the back to five
    };
    ctx().sideHuman[0] = 1;
    for (const Row &r : rows) {
        for (int32_t run = 0; run < 6; run++) {
            clearRequests();
            ctx().formationCode[0] = r.code;
            ctx().scorerTable[2] = r.last;
            ctx().compType = r.compType;
            cmtKoFormationRemark();
            bool ok = false;
            for (const Said &a : r.allowed)
                ok = ok || said() == a;
            EXPECT_TRUE(ok) << int(r.code) << " " << int(r.last) << " " << int(r.compType) << " first "
                            << (said().empty() ? -1 : said()[0]);
        }
    }
}

// Team 53 with three players in formation position 3 (the AI's own code
// does not count) never hears the three-at-the-back opening 130.
TEST_F(CmtKickOff, TheSpecialTeamsFormationByFormationPosition)
{
    const struct {
        uint8_t outfield, aiCode;
        bool    special;
    } rows[] = {{3, 5, true}, {5, 3, false}};
    ctx().sideHuman[0] = 1;
    ctx().compType = 0;
    ctx().formationCode[0] = 3;
    ctx().scorerTable[2] = 0;
    const auto team = matchSetup.teamId[0];
    matchSetup.teamId[0] = 53;
    for (const auto &r : rows) {
        for (int32_t id = 2; id <= 4; id++) {
            motPlayers[id].outfield = r.outfield;
            motPlayers[id].positionCode = r.aiCode;
        }
        bool heard130 = false;
        for (int32_t run = 0; run < 16; run++) {
            clearRequests();
            cmtKoFormationRemark();
            heard130 = heard130 || (!said().empty() && said()[0] == 130);
        }
        EXPECT_EQ(heard130, !r.special) << int(r.outfield);
    }
    matchSetup.teamId[0] = team;
}

// Two goals in the first minute of play: 176 after 1-1, 174 and 175 after 2-0.
TEST_F(CmtKickOff, EarlyGoalsByTheScore)
{
    ctx().playFrame = 3000;
    struct Row {
        int32_t g0, g1;
        uint8_t human0, human1;
        std::vector<Said> allowed;
    } rows[] = {{1, 1, 0, 0, {{176}}},       {2, 0, 0, 0, {{174, 175}}}, {1, 0, 1, 0, {{172}}},
                {1, 0, 0, 1, {{173}}},       {1, 0, 1, 1, {{172}, {173}}}, {3, 0, 0, 0, {{222}}}};
    for (const Row &r : rows) {
        clearRequests();
        scoreSet(r.g0, r.g1);
        ctx().lead[0] = r.g0 - r.g1;
        ctx().sideHuman[0] = r.human0;
        ctx().sideHuman[1] = r.human1;
        afterGoal(0, 0);
        bool ok = false;
        for (const Said &a : r.allowed)
            ok = ok || said() == a;
        EXPECT_TRUE(ok) << r.g0 << "-" << r.g1;
    }
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    EXPECT_EQ(ctx().touchKindHistory[0], 255) << "the histories start afresh";
    EXPECT_EQ(cmtPendingHas(cmtIpPhaseWatch), 1);
    EXPECT_EQ(cmtPendingHas(cmtWatchCountdown), 1);
    EXPECT_EQ(ctx().timedCountdown, 60);
}

// The minute rules after the first minute, side 0 scoring: late in the
// first half, at half time, early and late in the second half (its early
// bound 45 + 18 / (L + 1) by integer division) and in sudden death; a goal
// no rule speaks of falls to the lead remark.
TEST_F(CmtKickOff, TheMinuteRulesByPeriodAndMinute)
{
    ctx().playFrame = 100000;
    struct Row {
        uint8_t period, minute;
        int32_t g0, g1;
        uint8_t human0, human1;
        int32_t framesLeft;
        uint8_t length, goalRule;
        std::vector<Said> allowed;
    } rows[] = {
        {0, 40, 1, 0, 0, 0, 1000, 0, 0, {{177}}},
        {0, 30, 1, 1, 0, 0, 0, 0, 0, {{180, 181}}},
        {0, 30, 2, 0, 1, 0, 0, 0, 0, {{182}}},
        {0, 30, 2, 0, 0, 1, 0, 0, 0, {{183}}},
        {1, 63, 2, 0, 0, 0, 1000, 0, 0, {{186, 187}}},
        {1, 49, 2, 0, 0, 0, 1000, 3, 0, {{186, 187}}},
        {1, 50, 2, 0, 0, 0, 1000, 3, 0, {{220}}},
        {1, 70, 1, 0, 1, 0, 1000, 0, 0, {{188}}},
        {1, 85, 1, 1, 0, 0, 1000, 0, 0, {{207}}},
        {1, 85, 2, 0, 0, 0, 1000, 0, 0, {{209, 210}}},
        {1, 89, 2, 0, 0, 0, 1000, 0, 0, {{220}}},
        {2, 100, 2, 1, 0, 0, 1000, 0, 2, {{212, 213}}},
        {2, 100, 2, 2, 0, 0, 1000, 0, 2, {{214}}},
        {2, 100, 2, 1, 0, 0, 1000, 0, 1, {{219}}},
    };
    for (const Row &r : rows) {
        clearRequests();
        gameSettings.currentPeriod = r.period;
        scoreSet(r.g0, r.g1);
        ctx().lead[0] = r.g0 - r.g1;
        ctx().sideHuman[0] = r.human0;
        ctx().sideHuman[1] = r.human1;
        ctx().turnaroundSide = 255;
        matchState.periodFramesLeft = r.framesLeft;
        matchState.clockStopped = 0;
        matchSetup.matchLength = r.length;
        matchSetup.goalRuleExtraTime = r.goalRule;
        afterGoal(0, r.minute);
        bool ok = false;
        for (const Said &a : r.allowed)
            ok = ok || said() == a;
        EXPECT_TRUE(ok) << int(r.period) << " " << int(r.minute) << " " << r.g0 << "-" << r.g1;
    }
    // A stopped clock counts as the period's end.
    clearRequests();
    gameSettings.currentPeriod = 0;
    scoreSet(1, 1);
    ctx().lead[0] = 0;
    matchState.periodFramesLeft = 1000;
    matchState.clockStopped = 1;
    afterGoal(0, 20);
    EXPECT_EQ(said(), (Said{180, 181}));
}

TEST_F(CmtKickOff, TheLeadAfterTheGoal)
{
    ctx().playFrame = 100000;
    gameSettings.currentPeriod = 1;
    struct Row {
        int32_t lead, g0, g1;
        uint8_t turnaround, turns;
        std::vector<Said> allowed;
    } rows[] = {{-5, 0, 5, 255, 0, {{231}}}, {-4, 1, 5, 255, 0, {{230}}}, {-1, 1, 2, 255, 0, {{227}}},
                {0, 1, 1, 255, 0, {{216, 217}, {218}}}, {1, 1, 0, 255, 0, {{215}}}, {1, 2, 1, 0, 1, {{226}}},
                {1, 3, 2, 0, 2, {{225}}}, {1, 2, 1, 255, 0, {{219}}}, {2, 2, 0, 255, 0, {{220}}},
                {2, 3, 1, 255, 0, {{221}}}, {3, 3, 0, 255, 0, {{222}}}, {4, 4, 0, 255, 0, {{223}}},
                {6, 6, 0, 255, 0, {{224}}}};
    for (const Row &r : rows) {
        clearRequests();
        scoreSet(r.g0, r.g1);
        ctx().lead[0] = r.lead;
        ctx().turnaroundSide = r.turnaround;
        ctx().turnaroundCount[0] = r.turns;
        cmtSetSubjectSide(0);
        ctx().minuteMark = 0;
        cmtKoagLeadRemark();
        bool ok = false;
        for (const Said &a : r.allowed)
            ok = ok || said() == a;
        EXPECT_TRUE(ok) << r.lead << " " << r.g0 << "-" << r.g1;
    }
}

// A substitute on in minute 70 who scores in 75 hears 232 once neither a
// minute rule nor the lead remark spoke; a starter, or a player the
// statistics hold no record of, never does.
TEST_F(CmtKickOff, ASubstituteWhoScoresSoonAfterComingOn)
{
    ctx().playFrame = 100000;
    gameSettings.currentPeriod = 1;
    minuteSet(75);
    scoreSet(2, 1);
    ctx().lead[0] = 1;
    ctx().scorerSlot = 4;
    unavailable(219);
    matchStats.player[0][0].key = 4;
    struct Row {
        uint8_t minuteOn;
        bool heard;
    } rows[] = {{70, true}, {66, true}, {65, false}, {0, false}};
    for (const Row &r : rows) {
        clearRequests();
        matchStats.player[0][0].minuteOn = r.minuteOn;
        afterGoal(0, 75);
        EXPECT_EQ(wasSaid(232), r.heard) << int(r.minuteOn);
    }
    EXPECT_EQ(ctx().subjectPlayerSide, 0);
    EXPECT_EQ(ctx().subjectPlayerSlot, 4);
    clearRequests();
    matchStats.player[0][0].key = 255;   // no record: the byte reads 255
    afterGoal(0, 75);
    EXPECT_FALSE(wasSaid(232));
}

// An own goal skips the minute rules and the substitute remark: only the
// lead speaks, for the side the goal counts for.
TEST_F(CmtKickOff, AnOwnGoalSpeaksOnlyOfTheLead)
{
    ctx().playFrame = 100;
    scoreSet(1, 0);
    ctx().lead[0] = 1;
    matchState.ownGoal = 1;
    matchState.lastTouchers[0] = 14;   // side 1 kicks off: the goal was side 0's
    afterGoal(1, 0);
    EXPECT_EQ(said(), Said{215});
    EXPECT_EQ(ctx().minuteMark, 0);
    EXPECT_EQ(ctx().subjectSide, 0);
}

}  // namespace
