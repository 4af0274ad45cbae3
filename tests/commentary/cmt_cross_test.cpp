// The cross and corner remarks and the remarks after a clearance: the
// cross runner's proposals and its follow-up, the early cross, the corner
// rules, the after-pass rules and their deferred pair.
#include "tests/commentary/cmt_open_fixture.h"

#include "prg/match/core/act_states.h"

namespace {

constexpr uint8_t CROSSER = 10;

class CmtCross : public CmtOpenPlay {
protected:
    void SetUp() override
    {
        CmtOpenPlay::SetUp();
        place(CROSSER, 10000, 7000);
        touchers({CROSSER, 8});
        kinds({2, 1});
        CommentaryContext &c = ctx();
        c.passerId = CROSSER;
        c.passFromX = 10000;
        c.passFromZ = 7000;
        c.passToX = 11000;
        c.passToZ = 1000;
        c.playFrame = 5000;
        c.remarkPair[0] = c.remarkPair[1] = CMT_GROUP_NONE;
        c.ruleCursor = 0;
        ballObject.direction = 0x4000;
    }
    // The cross runner's five runs; then the follow-up and the reset wait.
    static void crossRuns()
    {
        cmtPendingAdd(cmtCrossRunner);
        for (int32_t i = 0; i < 5; i++) {
            EXPECT_TRUE(pending(cmtCrossRunner)) << i;
            cmtCrossRunner();
        }
        EXPECT_FALSE(pending(cmtCrossRunner));
    }
    // Runs the follow-up until it leaves; the runs it took.
    static int32_t followOut()
    {
        int32_t runs = 0;
        while (pending(cmtCrossFollow) && runs < 40) {
            cmtCrossFollow();
            runs++;
        }
        return runs;
    }
};

TEST_F(CmtCross, ASecondLoftedCrossSoonAfterIsSaidFirst)
{
    CommentaryContext &c = ctx();
    c.groundPass = 0;
    c.lastCrossFrame[0] = 5000 - 419;
    crossRuns();
    EXPECT_EQ(c.crossProposals[0].group[0], 595);
    EXPECT_EQ(c.crossProposals[4].group[0], 603);
    EXPECT_EQ(c.crossProposals[4].group[1], 602);
    EXPECT_EQ(c.lastCrossFrame[0], 5000);
    EXPECT_TRUE(pending(cmtCrossReset));
    // The pending list holds the reset and the follow-up: 18 frames are
    // nine of its runs.
    EXPECT_EQ(followOut(), 9);
    EXPECT_EQ(said(), std::vector<int32_t>({595}));
    // 420 frames on, the lofted ball proposes no repeat.
    c.lastCrossFrame[0] = 5000 - 420;
    crossRuns();
    EXPECT_EQ(c.crossProposals[0].group[0], CMT_GROUP_NONE);
}

TEST_F(CmtCross, ACrossPlayedOnWithinItsWaitIsPassedOver)
{
    crossRuns();
    run(cmtCrossFollow, 3);
    touchers({9, CROSSER});
    cmtCrossFollow();
    EXPECT_FALSE(pending(cmtCrossFollow));
    EXPECT_TRUE(asked().empty());
}

TEST_F(CmtCross, TheCrossRulesProposals)
{
    CommentaryContext &c = ctx();
    c.groundPass = 1;
    crossRuns();
    EXPECT_EQ(c.crossProposals[1].group[0], 596);
    EXPECT_EQ(c.crossProposals[2].group[0], CMT_GROUP_NONE) << "a ground ball has no target remark";
    // Lofted to the far side and pulled back: 600 and the cut-back.
    c.groundPass = 0;
    c.passToZ = -6000;
    ballObject.direction = 0x5000;
    place(9, 10500, -5000);   // the nearest mate to the point stands in the box
    crossRuns();
    EXPECT_EQ(c.crossProposals[1].group[0], 597);
    EXPECT_EQ(c.crossProposals[2].group[0], 600);
    EXPECT_EQ(c.crossProposals[3].group[0], 601);
    EXPECT_EQ(c.subjectPlayerSlot, motPlayers[9].squadSlot);
    place(9, 8000, -5000);
    crossRuns();
    EXPECT_EQ(c.crossProposals[3].group[0], CMT_GROUP_NONE) << "his nearest mate is outside the box";
}

TEST_F(CmtCross, AnEarlyCrossSaidLeavesTheCrossTime)
{
    CommentaryContext &c = ctx();
    cmtPendingAdd(cmtEarlyCrossWatch);
    cmtEarlyCrossWatch();
    EXPECT_EQ(said(), std::vector<int32_t>({598}));
    EXPECT_EQ(c.lastCrossFrame[0], CMT_NEVER);
    EXPECT_FALSE(pending(cmtEarlyCrossWatch));
    // Refused, the wing rule speaks in its place and the time is kept.
    clearRequests();
    cmtGroupRecord(598)->available = 0;
    ballObject.direction = 0x1000;
    cmtEarlyCrossWatch();
    EXPECT_EQ(said(), std::vector<int32_t>({247}));
    EXPECT_EQ(c.lastCrossFrame[0], 5000);
}

TEST_F(CmtCross, CornerRules)
{
    CommentaryContext &c = ctx();
    auto corner = [&]() {
        clearRequests();
        c.ruleCursor = 0;
        c.remarkPair[0] = c.remarkPair[1] = CMT_GROUP_NONE;
        cmtPendingAdd(cmtCornerRunner);
        for (int32_t i = 0; i < 4 && pending(cmtCornerRunner); i++)
            cmtCornerRunner();
        EXPECT_FALSE(pending(cmtCornerRunner));
        return said();
    };
    kinds({1, 1});
    EXPECT_EQ(corner(), std::vector<int32_t>({569})) << "played short: rule 0";
    kinds({2, 1});
    matchState.clockStopped = 0;
    matchState.periodFramesLeft = 100;
    std::vector<int32_t> running = corner();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_TRUE(running[0] == 571 || running[0] == 573) << "the clock running: no late corner";
    matchState.clockStopped = 1;
    kinds({2, 1});
    EXPECT_EQ(corner(), std::vector<int32_t>({565})) << "clock stopped, flag 7 clear";
    kinds({1, 1});
    cmtGroupRecord(569)->available = 0;
    EXPECT_EQ(corner(), std::vector<int32_t>({565})) << "rule 0 refused: rule 1's";
    cmtFlagSet(7, 1);
    kinds({2, 1});
    std::vector<int32_t> s = corner();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0] == 571 || s[0] == 573) << s[0];
    // A curled ball is rule 2's.
    ballObject.curveCount = 48;
    clearRequests();
    c.ruleCursor = 2;
    cmtPendingAdd(cmtCornerRunner);
    cmtCornerRunner();
    EXPECT_EQ(said(), std::vector<int32_t>({567}));
    EXPECT_FALSE(pending(cmtCornerRunner));
}

TEST_F(CmtCross, TheCrossTimesClearOnceTheBallIsBackInMidfield)
{
    CommentaryContext &c = ctx();
    c.lastCrossFrame[0] = c.lastCrossFrame[1] = 100;
    cmtPendingAdd(cmtCrossReset);
    ballObject.posX = 6681;
    cmtCrossReset();
    EXPECT_TRUE(pending(cmtCrossReset));
    ballObject.posX = -6680;
    cmtCrossReset();
    EXPECT_FALSE(pending(cmtCrossReset));
    EXPECT_EQ(c.lastCrossFrame[0], CMT_NEVER);
    EXPECT_EQ(c.lastCrossFrame[1], CMT_NEVER);
}

// ---- after a clearance ----------------------------------------------------------

class CmtAfterPass : public CmtOpenPlay {
protected:
    static constexpr uint8_t CLEARER = 3;
    void SetUp() override
    {
        CmtOpenPlay::SetUp();
        place(CLEARER, -7000, 0);
        touchers({CLEARER, 14});
        kinds({1, 4});
        CommentaryContext &c = ctx();
        c.passerId = CLEARER;
        c.passLenSq = 5000.0f * 5000.0f;
        c.passToX = 0;
        c.passToZ = 0;
        c.passDir = 0x4000;
        c.playFrame = 3000;
        c.kickFollowUp = 1;
        c.remarkPair[0] = c.remarkPair[1] = CMT_GROUP_NONE;
        c.ruleCursor = 0;
    }
    static int32_t rulesOut()
    {
        int32_t runs = 0;
        cmtPendingAdd(cmtIpAfterPassRules);
        while (pending(cmtIpAfterPassRules) && runs < 10) {
            cmtIpAfterPassRules();
            runs++;
        }
        return runs;
    }
};

TEST_F(CmtAfterPass, TwoDangerousAttacksCloseTogetherGiveThePressureRemark)
{
    CommentaryContext &c = ctx();
    c.dangerTime[0][0] = 2800;
    c.dangerTime[0][1] = 1901;
    EXPECT_EQ(rulesOut(), 1);
    EXPECT_EQ(c.remarkPair[0], 370);
    EXPECT_EQ(c.remarkPair[1], 371) << "the other side has no goal";
    EXPECT_EQ(cmtSubjectSide(), 0);
    EXPECT_EQ(c.crossWait, 30);
    // The deferred pair waits its 30 frames (here one pending a run).
    cmtPendingRemove(cmtIpAfterPassRules);
    for (int32_t i = 0; i < 29; i++)
        cmtIpDeferredSay();
    EXPECT_TRUE(asked().empty());
    cmtIpDeferredSay();
    EXPECT_EQ(said(), std::vector<int32_t>({370, 371}));
    EXPECT_FALSE(pending(cmtIpDeferredSay));
    // 900 frames apart is no pressure; with a goal for the other side no 371.
    c.dangerTime[0][1] = 1900;
    c.ruleCursor = 0;
    rulesOut();
    EXPECT_NE(c.remarkPair[0], 370);
    c.dangerTime[0][1] = 2000;
    scoreSet(0, 1);
    c.ruleCursor = 0;
    rulesOut();
    EXPECT_EQ(c.remarkPair[0], 370);
    EXPECT_EQ(c.remarkPair[1], CMT_GROUP_NONE);
}

TEST_F(CmtAfterPass, TheDeferredPairIsCancelledWhenTheBallMovesOn)
{
    rulesOut();
    ASSERT_TRUE(pending(cmtIpDeferredSay));
    run(cmtIpDeferredSay, 5);
    touchers({15, CLEARER});
    cmtIpDeferredSay();
    EXPECT_FALSE(pending(cmtIpDeferredSay));
    EXPECT_TRUE(asked().empty());
}

// Out of his own box and into it again: 373, which waits for a busy voice
// longer than the other remarks do.
TEST_F(CmtAfterPass, OwnBoxToOwnBoxWithTheLongerBusyRule)
{
    CommentaryContext &c = ctx();
    place(CLEARER, -10000, 0);
    c.passToX = -9500;
    c.passToZ = 1000;
    EXPECT_EQ(rulesOut(), 4);
    EXPECT_EQ(c.remarkPair[0], 373);
    c.crossWait = 0;
    voice(1, 10001);
    cmtIpDeferredSay();
    EXPECT_TRUE(said().empty()) << "the plain word while the voice is busy";
    EXPECT_TRUE(pending(cmtIpDeferredSay)) << "asked again on the next run";
    voice(1, 10000);
    cmtIpDeferredSay();
    EXPECT_EQ(said(), std::vector<int32_t>({373}));
    // Another remark goes ahead over a busy voice up to 32000.
    c.remarkPair[0] = 375;
    clearRequests();
    cmtPendingAdd(cmtIpDeferredSay);
    voice(1, 32000);
    cmtIpDeferredSay();
    EXPECT_EQ(said(), std::vector<int32_t>({375}));
}

// In his own box with the pass out of it: 372 early in the match while
// the other side has not scored, else nothing (still a hit).
TEST_F(CmtAfterPass, OutOfHisOwnBoxEarlyInTheMatch)
{
    CommentaryContext &c = ctx();
    place(CLEARER, -10000, 0);
    const struct {
        int32_t minute, otherGoals, group;
    } rows[] = {{14, 0, 372}, {15, 0, CMT_GROUP_NONE}, {14, 1, CMT_GROUP_NONE}};
    for (const auto &r : rows) {
        minuteSet(r.minute);
        scoreSet(0, r.otherGoals);
        c.ruleCursor = 0;
        cmtPendingRemove(cmtIpDeferredSay);
        EXPECT_EQ(rulesOut(), 4) << r.minute;
        EXPECT_EQ(c.remarkPair[0], r.group) << r.minute << " " << r.otherGoals;
        EXPECT_TRUE(pending(cmtIpDeferredSay));
    }
}

// A header after a cross: 366 in a scoring draw after minute 80, else 365
// (half the time; the variants otherwise).
TEST_F(CmtAfterPass, TheLateDrawAfterAHeader)
{
    kinds({8, 1});
    const struct {
        int32_t minute, goals, group;
    } rows[] = {{81, 1, 366}, {80, 1, 365}, {81, 0, 365}};
    for (const auto &r : rows) {
        minuteSet(r.minute);
        scoreSet(r.goals, r.goals);
        bool seen = false;
        for (int32_t n = 0; n < 24; n++) {
            int32_t pair[2] = {CMT_GROUP_NONE, CMT_GROUP_NONE};
            uint8_t hit = 0;
            ASSERT_EQ(cmtIpRuleLateDraw(pair, &hit), 1);
            EXPECT_TRUE(pair[0] == r.group || pair[0] == 367 || pair[0] == 368) << pair[0];
            seen = seen || pair[0] == r.group;
        }
        EXPECT_TRUE(seen) << r.minute << " " << r.goals;
    }
}

TEST_F(CmtAfterPass, ShortPassesAndClearances)
{
    CommentaryContext &c = ctx();
    motPlayers[CLEARER].actState = ACT_ST_RUN_ON_CLEAR;
    c.passLenSq = 1638399.0f;
    EXPECT_EQ(rulesOut(), 2);
    EXPECT_EQ(c.remarkPair[0], 376);
    EXPECT_EQ(c.kickFollowUp, 0);
    EXPECT_EQ(c.crossWait, 10);
    c.passLenSq = 1638400.0f;
    c.ruleCursor = 0;
    EXPECT_EQ(rulesOut(), 5);
    EXPECT_EQ(c.remarkPair[0], 375) << "outside his box: the clearance";
    EXPECT_EQ(c.subjectPlayerSlot, motPlayers[CLEARER].squadSlot);
}

// After a cross the three cross rules: the losing side's, the late draw's
// and the variants; only language 0 names the passer's team for these.
TEST_F(CmtAfterPass, AfterACrossTheCrossRules)
{
    CommentaryContext &c = ctx();
    c.prevPassKind = RC_PASS_KIND_CENTERING;
    c.passDir = 0x1000;
    kinds({1, 2});
    scoreSet(1, 0);
    EXPECT_EQ(rulesOut(), 3);
    EXPECT_EQ(c.remarkPair[0], 363);
    EXPECT_EQ(c.remarkPair[1], 364);
    EXPECT_EQ(cmtSubjectSide(), 1);
    EXPECT_EQ(cmtIpTableOf(0)->cross[2], CmtPairRule(cmtIpRuleCrossVariantSide));
    EXPECT_EQ(cmtIpTableOf(5)->cross[2], CmtPairRule(cmtIpRuleCrossVariantSide));
    for (int32_t l = 1; l <= 4; l++)
        EXPECT_EQ(cmtIpTableOf(l)->cross[2], CmtPairRule(cmtIpRuleCrossVariant)) << l;
    int32_t pair[2];
    uint8_t hit = 0;
    c.subjectSide = 1;
    cmtIpRuleCrossVariantSide(pair, &hit);
    EXPECT_EQ(cmtSubjectSide(), 0);
    EXPECT_EQ(hit, 1);
    EXPECT_TRUE(pair[0] == 367 || pair[0] == 368);
}

}  // namespace
