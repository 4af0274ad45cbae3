// The penalties: the shoot-out's taker and outcome remarks, the match end
// once decided; the penalty kick of play and its abandonment.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/record/stats.h"
#include "prg/match/rules/shootout.h"
#include "prg/motion/actor.h"

#include <cstring>

namespace {

using Said = std::vector<int32_t>;

class CmtShootout : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        std::memset(&mtShootout, 0, sizeof mtShootout);
        mtShootout.result = 255;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_SHOOTOUT);
        mtPhaseSet(MT_LEVEL_STEP, 4);
        cmtStateSet(0, CMT_PH_PK_MATCH);
        frames(3);   // the opening, the set-up, no announcement
    }
    static void goals(int32_t g0, int32_t g1)
    {
        matchStats.team[0].word[5] = int16_t(g0);
        matchStats.team[1].word[5] = int16_t(g1);
    }
    // Kick i comes up: the taker's remark is said.
    static Said kick(uint8_t i)
    {
        mtShootout.kickIndex = i;
        mtShootout.takerId = (i & 1) ? 20 : 9;
        mtShootout.keeperId = (i & 1) ? 1 : 12;
        clearRequests();
        frames(1);
        return said();
    }
    // The kick's outcome and the remark on the result class.
    static Said outcome(uint8_t result, uint8_t lastToucher)
    {
        mtShootout.result = result;
        matchState.lastTouchers[0] = lastToucher;
        clearRequests();
        frames(2);
        return said();
    }
};

TEST_F(CmtShootout, TheFirstKickGetsTheFirstTakerRemarkOnly)
{
    EXPECT_EQ(kick(0), Said{614});
    EXPECT_EQ(cmtStateGet(1), 4);
}

TEST_F(CmtShootout, AWinningKickIsCalledBeforeAndAfter)
{
    goals(3, 3);
    EXPECT_EQ(kick(9), Said{615});
    goals(3, 4);
    Said s = outcome(1, 20);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], 622);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
}

TEST_F(CmtShootout, ASaveAfterTheSidesEarlierSaveSaysSo)
{
    ctx().pkResults[0][0] = 3;
    kick(2);
    Said s = outcome(0, 12);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[0], 637);
    EXPECT_EQ(ctx().pkResults[0][0], 3);
    EXPECT_EQ(ctx().pkResults[0][1], 3);
    // The next kick set up: back to the announcement.
    mtShootout.result = 255;
    frames(1);
    EXPECT_EQ(cmtStateGet(1), 2);
}

TEST_F(CmtShootout, AMissWithoutTheKeeperIsClassTwo)
{
    ctx().pkResults[1][0] = 1;
    kick(3);
    outcome(0, 20);
    EXPECT_EQ(ctx().pkResults[1][0], 2);
    EXPECT_EQ(ctx().pkResults[1][1], 1);
}

class CmtPenaltyKick : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PENALTY);
        cmtStateSet(0, CMT_PH_PK);
        frames(1);
    }
};

TEST_F(CmtPenaltyKick, AnAbandonmentEndsTheMatchCommentary)
{
    matchState.resultForced = 1;
    frames(1);
    EXPECT_EQ(said(), Said{958});
    EXPECT_EQ(cmtStateGet(0), CMT_PH_MATCH_END);
}

TEST_F(CmtPenaltyKick, AGoalSaysWhatItMeansThenPlayResumes)
{
    const struct {
        int32_t lead, group;
    } rows[] = {{1, 607}, {-1, 604}};
    for (const auto &r : rows) {
        cmtWatchClear();
        cmtStateSet(0, CMT_PH_PK);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_PENALTY);
        frames(1);
        ctx().lead[0] = r.lead;
        matchState.kickerId = 9;
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_GOAL);
        clearRequests();
        frames(2);
        EXPECT_EQ(said(), Said{r.group}) << r.lead;
        EXPECT_EQ(cmtStateGet(0), CMT_PH_PK);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
        frames(1);
        EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    }
}

TEST_F(CmtPenaltyKick, AMissedKickGoesBackToPlaySilently)
{
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    frames(2);
    EXPECT_TRUE(said().empty());
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
}

}  // namespace
