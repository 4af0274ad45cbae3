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

// CODE_CORNER goes into the code of a logged match event, while CODE_DEFENDER and CODE_MIDFIELD go
// into a player's outfield field; the shared prefix does not make them one set of values.
enum : uint8_t {
    OUT_PLAYER = 16, RESTART_CORNER = 2, RESTART_GOAL_KICK = 5, CODE_CORNER = 26, CODE_DEFENDER = 5, CODE_MIDFIELD = 15,
};

// Starts each test with the ball just gone out off player 16 and the first-corner remark already
// spent. The static helpers write the match's globals directly, so a test that loops over rows has
// to put back whatever an earlier row left behind.
class CmtEndline : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        // Flag 3 stands for the match's first corner. While it is set a corner can draw 541 or 542
        // instead of the count and side remarks, so it is cleared here and only the tests about it
        // set it again.
        cmtFlagSet(3, 0);
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_CORNER);
        matchState.restartRefId = OUT_PLAYER;
        matchState.clockRunning = 0;
        motPlayers[OUT_PLAYER].outfield = CODE_MIDFIELD;   // no defender's remark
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
        // The phase is set last, so the first frame that runs it finds the restart, the touch
        // kinds and the toucher already in place.
        cmtStateSet(0, CMT_PH_ENDLINE);
    }
    static void corners(uint8_t team, int32_t n)
    {
        MatchStatsHeader &h = matchStats.hdr;
        for (int32_t i = 0; i < n; i++) {
            MatchEvent &e = matchStats.log[h.eventCount++];
            // Tests rewind eventCount without wiping the log, so a reused entry may still hold an
            // earlier row's event and is blanked before its two fields are set.
            e = MatchEvent{};
            e.team = team;
            e.code = CODE_CORNER;
        }
    }
};

// The newest touch is of kind 11 by player 12 and the one before it of kind 4. The subject still
// has to be player 16, taken from restartRefId and not from the last toucher. Flag 3 stays set:
// this remark replaces the first-corner remark without using it up.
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
    // The remark is drawn from two groups, so either will do; the size is asserted first because
    // s[0] is read here.
    EXPECT_TRUE(s[0] == 541 || s[0] == 542);
    EXPECT_EQ(cmtFlagTest(3), 0);
}

TEST_F(CmtEndline, TheCornerCountIsSaidFromOneToNine)
{
    // The out player is of side 1: side 0 takes the corner.
    const struct {
        // Both ends of the counted range fit 545 plus the count: 1 gives 546 and 9 gives 554. A
        // count of 10 or 0 has no remark of its own and falls through to 556, the remark chosen by
        // where the ball went out.
        int32_t count, group;
    } rows[] = {{1, 546}, {9, 554}, {10, 556}, {0, 556}};
    for (const auto &r : rows) {
        matchStats.hdr.eventCount = 0;
        corners(0, r.count);
        // A corner stores its minute, so without this reset the second row would count as another
        // corner within five minutes and get 543.
        ctx().cornerMinute[0] = CMT_NONE;
        clearRequests();
        out(RESTART_CORNER);
        frames(2);
        EXPECT_EQ(said(), Said{r.group}) << r.count;
    }
}

TEST_F(CmtEndline, TheCornerRemarksOfTheSideAndTheOutPlayersPosition)
{
    // The out player attacks -x; in the second half he plays for team 0 on
    // side 1, and the corner is team 1's.
    const struct {
        const char *what;
        float       outZ;
        uint8_t     team, code;
        // The first and third rows differ only in the out player's team and both expect 555, so
        // the post is not judged by team. The last row shares the first row's outZ and expects
        // 545, so the defender's remark comes before the post's.
        int32_t     group;
    } rows[] = {
        {"past one post", 3000.0f, 1, CODE_MIDFIELD, 555},
        {"past the other post", -3000.0f, 1, CODE_MIDFIELD, 556},
        {"the second half", 3000.0f, 0, CODE_MIDFIELD, 555},
        {"a defender put it out", 3000.0f, 1, CODE_DEFENDER, 545},
    };
    for (const auto &r : rows) {
        matchStats.hdr.eventCount = 0;
        ctx().attackSign = -1;
        ballObject.outZ = r.outZ;
        motPlayers[OUT_PLAYER].team = r.team;
        motPlayers[OUT_PLAYER].outfield = r.code;
        // The corner changes hands in the third row, so the stored minute is cleared for both
        // sides and not just for side 0.
        ctx().cornerMinute[0] = ctx().cornerMinute[1] = CMT_NONE;
        clearRequests();
        out(RESTART_CORNER);
        frames(2);
        EXPECT_EQ(said(), Said{r.group}) << r.what;
        // The corner belongs to the team that did not put the ball out: team 1 gives side 0, and
        // team 0 in the third row gives side 1.
        EXPECT_EQ(ctx().subjectSide, r.team ^ 1) << r.what;
    }
}

TEST_F(CmtEndline, AnotherCornerWithinFiveMinutesOrFromAKickOfKindThree)
{
    const struct {
        const char *what;
        uint8_t     lastCorner, k1;
        // With the minute at 10, a last corner at 5 is five minutes back and still counts, while
        // one at 4 is six back and gets the plain 556. The last row has no earlier corner at all,
        // so 544 comes from the older touch kind alone.
        int32_t     group;
    } rows[] = {
        {"five minutes after the last", 5, 1, 543},
        {"six minutes after", 4, 1, 556},
        {"after a kick of kind 3", CMT_NONE, 3, 544},
    };
    minuteSet(10);
    for (const auto &r : rows) {
        ctx().cornerMinute[0] = r.lastCorner;
        clearRequests();
        out(RESTART_CORNER, 1, r.k1);
        frames(2);
        EXPECT_EQ(said(), Said{r.group}) << r.what;
        // The new corner's minute is stored whichever remark was chosen, so the next row has to
        // write its own last minute.
        EXPECT_EQ(ctx().cornerMinute[0], 10) << r.what;
    }
}

TEST_F(CmtEndline, APassGoneWideIsSaidByItsKind)
{
    const struct {
        int32_t kind;
        uint8_t outPlayer;
        bool    wide;
    } rows[] = {
        {RC_PASS_KIND_NEAR, OUT_PLAYER, false},      {RC_PASS_KIND_SHORT, OUT_PLAYER, false},
        {RC_PASS_KIND_MIDDLE, OUT_PLAYER, true},     {RC_PASS_KIND_LONG, OUT_PLAYER, true},
        {RC_PASS_KIND_CENTERING, OUT_PLAYER, true},  {RC_PASS_KIND_EARLYCROSS, OUT_PLAYER, true},
        {RC_PASS_KIND_CLEAR, OUT_PLAYER, false},     {RC_PASS_KIND_LONG, CMT_NONE, true},   // none reads player 1
    };
    for (const auto &r : rows) {
        // The passer is made the same man the out reference leads to, which is player 1 when there
        // is none, so that the rows differ by the kind of pass.
        ctx().passerId = r.outPlayer == CMT_NONE ? 1 : r.outPlayer;
        ctx().passKind = uint8_t(r.kind);
        matchState.restartRefId = r.outPlayer;
        clearRequests();
        out(RESTART_GOAL_KICK);
        frames(2);
        Said s = said();
        bool wide = s.size() == 1 && (s[0] == 303 || s[0] == 304);
        EXPECT_EQ(wide, r.wide) << r.kind << " " << int(r.outPlayer);
        // A pass that is not called wide must leave the commentary silent, not merely say some
        // other remark.
        EXPECT_EQ(s.empty(), !r.wide) << r.kind;
    }
}

TEST_F(CmtEndline, TheGoalKickByWhereTheBallWentOut)
{
    // A shot gone out at the -x end, in the attack frame of a side
    // attacking -x: the across value decides first, then the height.
    const struct {
        const char *what;
        float       outY, outZ;
        // Height is negative upwards, so -1200 is further over than -700. The wide rows keep the
        // low -100 of the first row, which leaves the across value as the only cause of their
        // remarks. Where a and b differ the remark is drawn between groups.
        int32_t     a, b;
    } rows[] = {
        {"low and central", -100.0f, 0.0f, 540, 540},
        {"just over", -700.0f, 0.0f, 407, 408},
        {"well over", -1200.0f, 0.0f, 413, 414},
        {"just wide", -100.0f, -2000.0f, 405, 408},
        {"well wide", -100.0f, 4000.0f, 412, 414},
    };
    for (const auto &r : rows) {
        std::vector<int32_t> seen;
        for (int32_t n = 0; n < 30; n++) {
            ctx().attackSign = -1;
            ballObject.outX = -13465.0f;
            ballObject.outY = r.outY;
            ballObject.outZ = r.outZ;
            clearRequests();
            out(RESTART_GOAL_KICK, 4, 1);
            frames(2);
            Said s = said();
            ASSERT_EQ(s.size(), 1u) << r.what;
            EXPECT_TRUE(s[0] == r.a || s[0] == r.b) << r.what << " " << s[0];
            seen.push_back(s[0]);
        }
        // Thirty passes give the draw room: b is merely allowed, but a has to turn up at least
        // once.
        EXPECT_NE(std::find(seen.begin(), seen.end(), r.a), seen.end()) << r.what;
    }
}

TEST_F(CmtEndline, AThroughBallGoneOutSaysSoAndGoesToTheGoalKick)
{
    ctx().passerId = OUT_PLAYER;
    ctx().passKind = RC_PASS_KIND_THROUGH;
    ctx().throughPending = 1;
    out(RESTART_GOAL_KICK);
    frames(2);
    // The inner parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(said(), (Said{273, 274}));
    EXPECT_EQ(ctx().throughPending, 0);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);
}

TEST_F(CmtEndline, AWideOneTwoSaysTheGoalKickAFrameLater)
{
    ctx().passerId = OUT_PLAYER;
    ctx().passKind = RC_PASS_KIND_12RETRUN;
    out(RESTART_GOAL_KICK);
    // The same two frames that bring the goal kick's remark in the tests above must stay silent
    // here; 540 comes on the third. A nextKickKind of 2 is left for a goal kick, where the corner
    // leaves 1.
    frames(2);
    EXPECT_TRUE(said().empty());
    frames(1);
    EXPECT_EQ(said(), Said{540});
    EXPECT_EQ(ctx().nextKickKind, 2);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);
}

TEST_F(CmtEndline, AShotGoneWideGoesToTheGoalKickChooser)
{
    // Unlike the table of exits above, this test sets the shot's speed and kind, and two remarks
    // come instead of one. Their order is part of the check: 410 first, then 409.
    ctx().shotSpeed = 40000;
    ctx().shotKind = 1;
    out(RESTART_GOAL_KICK, 4, 1);
    frames(2);
    Said s = said();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], 410);
    EXPECT_EQ(s[1], 409);
}

// The match phase stays at the corner value throughout, so the hand-back has to come from the kick
// itself. A running clock does not bring it under the statistics hold, and a touch with the ball
// moving does not bring it until restartPrompt is set.
TEST_F(CmtEndline, TheGoalKickTakenHandsBack)
{
    out(RESTART_GOAL_KICK, 4, 1);
    frames(3);
    matchState.clockRunning = 1;
    matchStats.hdr.holdRestart = 1;
    frames(2);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);   // the play watch still held
    matchStats.hdr.holdRestart = 0;
    matchState.clockRunning = 0;
    frames(2);
    matchState.clockRunning = 1;
    matchState.lastTouchers[0] = 1;
    ballObject.contactKind = 1;
    ballObject.speed = 90;
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);   // not before the restart waits for its taker
    gameSettings.restartPrompt = 1;
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
}

TEST_F(CmtEndline, TheGoalKickHandsBackOnceTheClockRunsAgain)
{
    out(RESTART_GOAL_KICK, 4, 1);
    frames(4);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);
    // This is the other way back to play, with no touch or ball speed set: the in-play phase and
    // the running clock are both needed, and the phase alone changes nothing for two frames.
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    frames(2);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_END);   // the in-play byte still clear
    matchState.clockRunning = 1;
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    EXPECT_EQ(ctx().nextKickKind, 2);
}

// Enters the corner phase directly, without the end-line phase before it, so the first remark
// heard belongs to the corner's own chain.
class CmtCornerKick : public CmtEndline {
protected:
    // A corner for side 0 taken by player 7, in minute m with the score
    // and the lead given; the chain's remark, the first one said.
    static int32_t corner(int32_t m, int32_t goals0, int32_t goals1, bool timeUp = false, uint8_t lastCorner = CMT_NONE)
    {
        minuteSet(m);
        matchState.clockStopped = timeUp ? 1 : 0;   // the regular time over
        scoreSet(goals0, goals1);
        // The lead is kept apart from the score, so both sides' values are written to agree with
        // it: 0 to 1 gives -1 and 1.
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
        // 564 is the plain remark the chain ends in when nothing else fits. Rows come in pairs
        // around a limit: a corner 3 minutes back against 6, eight corners against seven, minute
        // 76 against 75. The one-up row has a corner a minute back and still gets 564, so being
        // behind matters too.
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

TEST_F(CmtCornerKick, TheCornerCountByLanguageAndTheHomeCrowd)
{
    // Minute 30: eight corners call for 560.  Language 0 counts both
    // sides' corners, the others the taker's side's.
    corners(0, 3);
    // Three and five make the eight that language 0 needs. Under language 2 only side 0's three
    // count, which gives 564 until five more bring that side to eight by itself.
    corners(1, 5);
    EXPECT_EQ(corner(30, 0, 0), 560);
    ctx().language = 2;
    cmtFlagSet(0, 0);   // that language's groups made ready
    cmtPhrasesResetAll();
    EXPECT_EQ(corner(30, 0, 0), 564);
    corners(0, 5);
    EXPECT_EQ(corner(30, 0, 0), 560);
    // Side 0 still without a goal, at the negative end, with the home
    // crowd's level set.
    ctx().language = 0;
    // The log is emptied so that the eight corners above can no longer call for 560 ahead of the
    // crowd's remark.
    matchStats.hdr.eventCount = 0;
    matchSetup.supporterLevel[0] = 1;
    ballObject.posX = -13000.0f;
    std::vector<int32_t> seen;
    for (int32_t n = 0; n < 20; n++)
        seen.push_back(corner(30, 0, 0));
    EXPECT_NE(std::find(seen.begin(), seen.end(), 559), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 564), seen.end());
    ballObject.posX = 13000.0f;
    EXPECT_EQ(corner(30, 0, 0), 564);
    // CmtTest::SetUp does not reset matchSetup, so the crowd's level is put back by hand.
    matchSetup.supporterLevel[0] = 0;
}

TEST_F(CmtCornerKick, TheRemarkWaitsForTheStatisticsHold)
{
    matchStats.hdr.holdRestart = 1;
    // -1 stands for silence. The hold delays the remark and does not drop it: one frame after the
    // release 564 is said.
    EXPECT_EQ(corner(10, 0, 0), -1);
    matchStats.hdr.holdRestart = 0;
    frames(1);
    EXPECT_EQ(said(), Said{564});
}

TEST_F(CmtCornerKick, TheKickTakenHandsBack)
{
    // Set so that the end of the test can show the kick itself clearing it. The first corner is
    // thus used up once taken, even if the end-line phase said something else.
    cmtFlagSet(3, 1);
    corner(10, 0, 0);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_CORNER);
    ctx().playFrame = 500;
    // The toucher has to match kickerId, which corner() sets to 7; with the contact and the ball's
    // speed this counts as the kick. The play frame of 500 is then stored as side 0's corner time.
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
