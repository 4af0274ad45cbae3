// An injured player's return, a substitution announced in play and one
// carried out: the watchers of a stoppage and their remarks.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/commentary/cmt_stoppage.h"
#include "prg/data/team_sheet.h"
#include "prg/match/ball/ball.h"
#include "prg/match/core/match.h"
#include "prg/match/people/people.h"
#include "prg/match/people/squad.h"
#include "prg/motion/actor.h"

#include <algorithm>
#include <cstring>

namespace {

using Said = std::vector<int32_t>;

// Drives the stoppage watchers by hand: a test sets global match, squad and substitution state,
// passes frames with run(), then reads the remark groups asked for with said(). substitution() and
// done() work as a pair, the first raising a change and collecting its remarks, the second ending
// it before the next. Because watchers keep state between frames, a test that loops over cases
// either clears and adds them again or closes each case with done(). The last test calls the
// in-play check directly and runs no watcher.
class CmtComeback : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        std::memset(&mtPeople.sub, 0, sizeof mtPeople.sub);
        cmtPendingClear();
        cmtWatchClear();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
        cmtStateSet(0, CMT_PH_IDLE);
        // Has to follow cmtWatchClear, which would otherwise drop the watchers just added.
        cmtComebackWatchersAdd();
    }
    static void run(int32_t n)
    {
        for (int32_t i = 0; i < n; i++)
            cmtWatchRunAll();
    }
    // A substitution of the sides asked (bit 0 side 0, bit 1 side 1) with
    // its scene; the remark once the frames have settled.
    static Said substitution(int32_t sides)
    {
        // One bit per side: 1 gives {1, 0}, 2 gives {0, 1} and 3 raises both.
        matchState.subsPending[0] = sides & 1;
        matchState.subsPending[1] = (sides >> 1) & 1;
        mtPeople.sub.requestState = 3;
        clearRequests();
        // One frame to take up the change and 30 of waiting; a run shorter by one would still find
        // said() empty.
        run(1 + 30);
        return said();
    }
    // The substitution over: play waits to restart.
    static void done()
    {
        matchState.subsPending[0] = matchState.subsPending[1] = 0;
        // The watchers get one frame with no change pending and the prompt up. The prompt must
        // drop again afterwards, since the remark is held back for as long as it is up.
        gameSettings.restartPrompt = 1;
        run(1);
        gameSettings.restartPrompt = 0;
    }
};

// An injury record of the class asked for (0 none, 1 light, 2 serious).
MtInjuryRecord injuryOfClass(int32_t cls)
{
    // Tries the combinations in order and returns the first that mtInjuryClass puts in the class.
    // If none fits, an all-zero record comes back, so a caller that depends on the class should
    // check it.
    MatchPlayerRecord r{};
    for (uint16_t kind = 0; kind < 18; kind++)
        for (uint8_t sev = 0; sev <= 5; sev++)
            for (uint8_t grade = 3; grade <= 5; grade++) {
                r.injury = MtInjuryRecord{kind, sev, grade};
                if (mtInjuryClass(&r) == cls)
                    return r.injury;
            }
    return MtInjuryRecord{};
}

TEST_F(CmtComeback, TheInjuredPlayersReturnByHisInjury)
{
    const struct {
        int32_t cls;
        bool    speaks;
    } rows[] = {{0, true}, {1, true}, {2, false}};
    for (const auto &r : rows) {
        cmtWatchClear();
        cmtComebackWatchersAdd();
        MatchPlayerRecord &rec = mtPlayerRecords[0][motPlayers[7].squadSlot];
        rec.injury = injuryOfClass(r.cls);
        ASSERT_EQ(mtInjuryClass(&rec), r.cls);
        // The flag alone marks him as off the pitch; the injury record stays the same when it
        // clears, and its class then decides whether his return is spoken of.
        rec.injured = 1;
        mtPeople.foul.injuredActor = 7;
        clearRequests();
        run(3);
        EXPECT_TRUE(said().empty()) << r.cls;   // still beside the pitch
        rec.injured = 0;
        run(2);
        EXPECT_EQ(!said().empty(), r.speaks) << r.cls;
    }
}

TEST_F(CmtComeback, TheSubstitutionRemarkWaitsThirtySettledFrames)
{
    matchState.subsPending[0] = 1;
    mtPeople.sub.requestState = 3;
    // Not while the restart waits or a replay is asked for.
    gameSettings.restartPrompt = 1;
    // 40 frames are more than the 31 a remark needs, so silence here shows that the wait does not
    // count down while it is blocked.
    run(40);
    gameSettings.restartPrompt = 0;
    matchState.replayPending = 1;
    run(40);
    EXPECT_TRUE(said().empty());
    matchState.replayPending = 0;
    run(1 + 29);
    EXPECT_TRUE(said().empty());
    run(1);
    EXPECT_FALSE(said().empty());
}

TEST_F(CmtComeback, ALightInjurysReturnIsSaidInTwoParts)
{
    MatchPlayerRecord &rec = mtPlayerRecords[0][motPlayers[7].squadSlot];
    rec.injury = injuryOfClass(1);
    mtPeople.foul.injuredActor = 7;
    std::vector<int32_t> seconds;
    // The second remark varies between rounds, so 20 rounds are played and both 491 and 489 must
    // turn up at least once.
    for (int32_t n = 0; n < 20; n++) {
        cmtWatchClear();
        cmtComebackWatchersAdd();
        clearRequests();
        gameSettings.restartPrompt = 1;
        run(2);
        EXPECT_TRUE(said().empty());   // not while the restart waits
        gameSettings.restartPrompt = 0;
        run(2);
        Said s = said();
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0], 490);
        EXPECT_EQ(ctx().subjectPlayerSlot, motPlayers[7].squadSlot);
        seconds.push_back(s[1]);
    }
    EXPECT_NE(std::find(seconds.begin(), seconds.end(), 491), seconds.end());
    EXPECT_NE(std::find(seconds.begin(), seconds.end(), 489), seconds.end());
}

TEST_F(CmtComeback, AChangeWithoutASceneIsSaidOnlyAtAThrowIn)
{
    const struct {
        uint8_t restart;
        Said    groups;
    } rows[] = {{1, {900}}, {0, {}}, {2, {}}};
    for (const auto &r : rows) {
        cmtWatchClear();
        cmtComebackWatchersAdd();
        // Flag 8 starts set, and its value at the end shows the outcome: cleared when 900 was
        // said, still 1 when nothing was.
        cmtFlagSet(8, 1);
        matchState.pendingRestart = r.restart;
        matchState.subsPending[0] = 1;
        mtPeople.sub.requestState = 1;
        clearRequests();
        run(40);
        EXPECT_EQ(said(), r.groups) << int(r.restart);
        EXPECT_EQ(cmtFlagTest(8), r.groups.empty() ? 1 : 0) << int(r.restart);
    }
}

TEST_F(CmtComeback, TheFirstRemarkByMinuteSidesAndTheLastChange)
{
    minuteSet(24);
    EXPECT_EQ(substitution(1).front(), 902);
    done();
    // Moves past the 3600 frames in which an earlier change still counts as recent, leaving the
    // minute to decide: 902 at 24, 904 at 25.
    ctx().playFrame += 4000;
    minuteSet(25);
    EXPECT_EQ(substitution(1).front(), 904);
    done();
    ctx().playFrame += 4000;
    minuteSet(20);
    EXPECT_EQ(substitution(1).front(), 902);
    done();
    minuteSet(30);
    // No play frames have passed since the previous change, yet both sides changing gives 901 and
    // not the 903 of a recent change.
    EXPECT_EQ(substitution(3).front(), 901);
    done();
    ctx().playFrame += 3599;
    EXPECT_EQ(substitution(2).front(), 903);
    done();
    ctx().playFrame += 3600;
    EXPECT_EQ(substitution(2).front(), 904);
}

TEST_F(CmtComeback, FromMinuteSixtyTheSecondRemarkIsTheResult)
{
    minuteSet(60);
    scoreSet(1, 0);
    // The result is taken from the side making the change: at 1-0 side 0 gets 907 and side 1 gets
    // 906.
    Said s = substitution(1);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1], 907);
    done();
    s = substitution(2);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1], 906);
}

TEST_F(CmtComeback, BeforeMinuteSixtyTheSecondRemarkIsThePositionGoingOff)
{
    // Side 0's one queued change takes off player 8 (squad slot 7); the
    // remark goes by his formation position.
    const struct {
        // The rows test both ends of each code range, such as 10 and 14 for 911; 15 and 0 lie
        // outside the ranges and fall to 905.
        uint8_t code;
        int32_t group;
    } rows[] = {{1, 909}, {9, 909}, {10, 911}, {14, 911}, {22, 910}, {26, 910}, {27, 908}, {33, 908}, {15, 905},
                {0, 905}};
    minuteSet(30);
    for (const auto &r : rows) {
        std::memset(&g_teamSheet[0].subs, 255, sizeof g_teamSheet[0].subs);
        g_teamSheet[0].subs[0].off = motPlayers[8].squadSlot;
        // The sheet and the count of changes made are both set back each round, so entry 0 is
        // again the change waiting to be made.
        matchState.subsMade[0] = 0;
        motPlayers[8].outfield = r.code;
        Said s = substitution(1);
        ASSERT_EQ(s.size(), 2u) << int(r.code);
        EXPECT_EQ(s[1], r.group) << int(r.code);
        done();
        ctx().playFrame += 4000;
    }
}

TEST_F(CmtComeback, TheAnnouncementInPlayOnlyNearTheHalfwayLineAndOnce)
{
    // Both sides ask: side 1 is the subject.
    matchState.subsPending[0] = 1;
    matchState.subsPending[1] = 1;
    // Just inside the limit on the negative side; 4364.5 below is just outside it on the positive
    // side, so distance counts in both directions.
    ballObject.posX = -4364.4f;
    cmtIpSubstitutionCheck();
    EXPECT_EQ(said(), Said{899});
    EXPECT_EQ(ctx().subjectSide, 1);
    cmtFlagSet(8, 0);
    clearRequests();
    matchState.subsPending[0] = 0;
    ballObject.posX = 4364.5f;
    cmtIpSubstitutionCheck();
    EXPECT_TRUE(said().empty());
    // The check sets the flag even when the ball is too far away to speak, so the chance is used
    // up: at 0.0 it stays silent until the flag is cleared.
    EXPECT_EQ(cmtFlagTest(8), 1);
    ballObject.posX = 0.0f;
    cmtIpSubstitutionCheck();
    EXPECT_TRUE(said().empty());
    cmtFlagSet(8, 0);
    cmtIpSubstitutionCheck();
    EXPECT_EQ(said(), Said{899});
    EXPECT_EQ(ctx().subjectSide, 1);
}

}  // namespace
