// The ball over the goal line: the decision between corner and goal kick,
// the wide remark, the corner list and the goal kick's chooser; the
// corner kick's chain and both hand-backs to play.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <algorithm>

namespace {

using Said = std::vector<int32_t>;

enum : uint8_t { OUT_PLAYER = 16, RESTART_CORNER = 2, RESTART_GOAL_KICK = 5, CODE_CORNER = 26 };

class CmtEndline : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        cmtFlagSet(3, 0);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
        matchState.restartRefId = OUT_PLAYER;
        matchState.clockRunning = 0;
    }
    // The ball went out with touch kinds k0 (newest) and k1; the end-line
    // phase starts as the in-play watcher starts it.
    static void out(uint8_t restart, uint8_t k0 = 1, uint8_t k1 = 1, uint8_t toucher = OUT_PLAYER)
    {
        matchState.pendingRestart = restart;
        ctx().touchKindHistory[0] = k0;
        ctx().touchKindHistory[1] = k1;
        ctx().ownerHistory[0] = toucher;
        cmtWatchClear();
        cmtEventStamp();
        cmtStateSet(0, CMT_PH_ENDLINE);
    }
    static void corners(uint8_t team, int32_t n)
    {
        MatchStatsHeader &h = matchStats.hdr;
        for (int32_t i = 0; i < n; i++) {
            MatchEvent &e = matchStats.log[h.eventCount++];
            e = MatchEvent{};
            e.team = team;
            e.code = CODE_CORNER;
        }
    }
};

TEST_F(CmtEndline, AKeeperSaveTurnedOutIsSaidOfThePlayerWhoPutItOut)
{
    cmtFlagSet(3, 1);
    out(RESTART_CORNER, 11, 4, 12);
    frames(2);
    EXPECT_EQ(said(), Said{361});
    EXPECT_EQ(ctx().subjectPlayerSlot, motPlayers[OUT_PLAYER].squadSlot);
    EXPECT_EQ(cmtFlagTest(3), 1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_CORNER);
}

TEST_F(CmtEndline, TheFirstCornerIsSaidOnce)
{
    cmtFlagSet(3, 1);
    out(RESTART_CORNER);
    frames(2);
    Said s = said();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_TRUE(s[0] == 541 || s[0] == 542);
    EXPECT_EQ(cmtFlagTest(3), 0);
}

TEST_F(CmtEndline, TheCornerCountIsSaidFromOneToNine)
{
    // The out player is of side 1: side 0 takes the corner.
    const struct {
        int32_t count, group;
    } rows[] = {{1, 546}, {9, 554}, {10, 556}, {0, 556}};
    for (const auto &r : rows) {
        matchStats.hdr.eventCount = 0;
        corners(0, r.count);
        ctx().cornerMinute[0] = CMT_NONE;
        clearRequests();
        out(RESTART_CORNER);
        frames(2);
        EXPECT_EQ(said(), Said{r.group}) << r.count;
    }
}

TEST_F(CmtEndline, AThroughBallGoneOutSaysSoAndGoesToTheGoalKick)
{
    ctx().passerId = OUT_PLAYER;
    ctx().passKind = RC_PASS_KIND_THROUGH;
    ctx().throughPending = 1;
    out(RESTART_GOAL_KICK);
    frames(2);
    EXPECT_EQ(said(), (Said{273, 274}));
    EXPECT_EQ(ctx().throughPending, 0);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);
}

TEST_F(CmtEndline, AWideOneTwoSaysTheGoalKickAFrameLater)
{
    ctx().passerId = OUT_PLAYER;
    ctx().passKind = RC_PASS_KIND_12RETRUN;
    out(RESTART_GOAL_KICK);
    frames(2);
    EXPECT_TRUE(said().empty());
    frames(1);
    EXPECT_EQ(said(), Said{540});
    EXPECT_EQ(ctx().nextKickKind, 2);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);
}

TEST_F(CmtEndline, AShotGoneWideGoesToTheGoalKickChooser)
{
    ctx().shotSpeed = 40000;
    ctx().shotKind = 1;
    out(RESTART_GOAL_KICK, 4, 1);
    frames(2);
    Said s = said();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], 410);
    EXPECT_EQ(s[1], 409);
}

TEST_F(CmtEndline, TheGoalKickHandsBackOnceTheClockRunsAgain)
{
    out(RESTART_GOAL_KICK, 4, 1);
    frames(4);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    frames(2);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);   // the in-play byte still clear
    matchState.clockRunning = 1;
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    EXPECT_EQ(ctx().nextKickKind, 2);
}

class CmtCornerKick : public CmtEndline {
protected:
    // A corner for side 0 taken by player 7, in minute m with the score
    // and the lead given; the chain's remark, the first one said.
    static int32_t corner(int32_t m, int32_t goals0, int32_t goals1, bool timeUp = false, uint8_t lastCorner = CMT_NONE)
    {
        minuteSet(m);
        matchState.clockStopped = timeUp ? 1 : 0;   // the regular time over
        scoreSet(goals0, goals1);
        ctx().lead[0] = goals0 - goals1;
        ctx().lead[1] = goals1 - goals0;
        matchState.kickerId = 7;
        ctx().cornerMinute[0] = lastCorner;
        cmtWatchClear();
        cmtStateSet(0, CMT_PH_CORNER);
        clearRequests();
        frames(2);
        Said s = said();
        return s.empty() ? -1 : s[0];
    }
};

// Once the regular time is over the match minute reads 90, so the
// remarks of minute 89 with the time up stay silent.
TEST_F(CmtCornerKick, TheChainByMinuteCountAndScore)
{
    const struct {
        const char *what;
        int32_t     minute, goals0, goals1, corners;
        bool        timeUp;
        uint8_t     lastCorner;
        int32_t     group;
    } rows[] = {
        {"one down in minute 89, a corner just before", 89, 0, 1, 0, false, 86, 558},
        {"one down in minute 89, none since 83", 89, 0, 1, 0, false, 83, 564},
        {"one up in minute 89", 89, 1, 0, 0, false, 88, 564},
        {"one up, time up", 89, 1, 0, 0, true, CMT_NONE, 564},
        {"eight corners by minute 30", 30, 0, 0, 8, false, CMT_NONE, 560},
        {"seven corners by minute 30", 30, 0, 0, 7, false, CMT_NONE, 564},
        {"goalless after 75", 76, 0, 0, 0, false, CMT_NONE, 563},
        {"goalless by 75", 75, 0, 0, 0, false, CMT_NONE, 564},
    };
    for (const auto &r : rows) {
        matchStats.hdr.eventCount = 0;
        corners(0, r.corners);
        EXPECT_EQ(corner(r.minute, r.goals0, r.goals1, r.timeUp, r.lastCorner), r.group) << r.what;
    }
}

TEST_F(CmtCornerKick, TheKickTakenHandsBack)
{
    cmtFlagSet(3, 1);
    corner(10, 0, 0);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_CORNER);
    ctx().playFrame = 500;
    matchState.lastTouchers[0] = 7;
    ballObject.contactKind = 1;
    ballObject.speed = 80;
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    EXPECT_EQ(ctx().nextKickKind, 1);
    EXPECT_EQ(ctx().cornerTime[0], 500);
    EXPECT_EQ(cmtFlagTest(3), 0);
}

}  // namespace
