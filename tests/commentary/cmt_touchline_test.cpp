// The throw-in and the offside: the opening remarks, the thrower, the note
// the throw leaves; the call, the close call and the disallowed goal.
#include "tests/commentary/cmt_play_fixture.h"

#include "prg/match/ball/ball.h"
#include "prg/match/core/act_states.h"
#include "prg/match/core/match.h"
#include "prg/match/people/squad.h"
#include "prg/match/record/replay_kind.h"
#include "prg/match/record/stats.h"
#include "prg/motion/actor.h"

#include <cstring>

namespace {

using Said = std::vector<int32_t>;

enum : uint8_t { OUT_PLAYER = 16, THROWER = 6, TOUCH_THROW = 6 };

class CmtThrowIn : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        std::memset(mtPlayerRecords, 0, sizeof mtPlayerRecords);
        cmtPendingClear();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_THROW_IN);
        matchState.restartRefId = OUT_PLAYER;
        matchState.kickerId = THROWER;
        ctx().playFrame = 5000;
    }
    // The ball went out at x (pitch units) and the touchline phase begins.
    static void out(float x)
    {
        matchState.stoppageX = x;
        ballObject.posX = x;
        cmtWatchClear();
        cmtTouchlineStart();
        cmtStateSet(0, CMT_PH_TOUCHLINE);
        frames(1);
    }
    // The thrower named and the throw made.
    static void thrown()
    {
        gameSettings.restartPrompt = 1;
        frames(32);
        ballObject.contactKind = TOUCH_THROW;
        matchState.lastTouchers[0] = THROWER;
        frames(1);
    }
};

TEST_F(CmtThrowIn, TheOpeningRemarks)
{
    const struct {
        const char *what;
        float       x;           // the out player attacks -x: positive x is his own half
        int32_t     sinceLast;   // frames of play since the last throw-in
        int32_t     group;
    } rows[] = {
        {"deep in his own half", 7200.0f, 10000, 335},
        {"again within eight seconds", 0.0f, 479, 334},
        {"eight seconds later", 0.0f, 480, 332},
    };
    for (const auto &r : rows) {
        ctx().throwInMark = ctx().playFrame - r.sinceLast;
        clearRequests();
        out(r.x);
        EXPECT_EQ(said(), Said{r.group}) << r.what;
        EXPECT_EQ(ctx().throwInMark, ctx().playFrame) << r.what;
        EXPECT_EQ(cmtFlagTest(20), 1) << r.what;
    }
}

TEST_F(CmtThrowIn, AThrowerWithTheAttributeFarUpThePitchIsNamed)
{
    mtPlayerRecords[0][motPlayers[THROWER].squadSlot].abilityWords[5] = 1u << 31;
    out(6700.0f);
    clearRequests();
    gameSettings.restartPrompt = 1;
    frames(31);
    EXPECT_TRUE(said().empty());   // the holds, then the thrower's thirty frames
    frames(1);
    EXPECT_EQ(said(), Said{336});
    ballObject.posX = 6681.0f;
    clearRequests();
    matchState.kickerId = 7;   // another thrower: the wait starts again
    frames(32);
    EXPECT_FALSE(wasSaid(336));
}

TEST_F(CmtThrowIn, TheThrowWaitsForTheHoldsAndALongThrowIsSaid)
{
    out(0.0f);
    matchState.stoppageHold = 1;
    gameSettings.restartPrompt = 1;
    mtPlayerRecords[0][motPlayers[THROWER].squadSlot].abilityWords[5] = 1u << 31;
    ballObject.posX = 7000.0f;
    frames(40);
    EXPECT_EQ(ctx().eventByte2, 0);   // the thrower not yet taken
    matchState.stoppageHold = 0;
    clearRequests();
    frames(32);
    EXPECT_EQ(ctx().eventByte2, THROWER);
    EXPECT_EQ(said(), Said{336});
    motPlayers[THROWER].act.kickKind = 2;
    ballObject.contactKind = TOUCH_THROW;
    clearRequests();
    frames(1);
    EXPECT_EQ(said(), Said{337});
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    motPlayers[THROWER].act.kickKind = 0;
}

TEST_F(CmtThrowIn, FrenchReadsTheThrowersBitFromTheDatabase)
{
    // The match record has the bit; the database's block (a player the
    // database does not know: its default block) has not.
    ctx().language = 1;
    cmtFlagSet(0, 0);   // that language's groups made ready
    cmtPhrasesResetAll();
    mtPlayerRecords[0][motPlayers[THROWER].squadSlot].abilityWords[5] = 1u << 31;
    mtPlayerRecords[0][motPlayers[THROWER].squadSlot].dbPlayerId = 0xfff0;
    out(6700.0f);
    clearRequests();
    gameSettings.restartPrompt = 1;
    frames(32);
    EXPECT_FALSE(wasSaid(336));
    EXPECT_EQ(ctx().eventByte2, THROWER);
    EXPECT_TRUE(cmtPhraseAvailable(336));
}

TEST_F(CmtThrowIn, TheThrowLeavesTheOwnHalfNote)
{
    out(7900.0f);
    thrown();
    EXPECT_EQ(ctx().passNote, 14);
    out(0.0f);
    thrown();
    EXPECT_EQ(cmtStateGet(0), CMT_PH_INPLAY);
    EXPECT_EQ(ctx().passNote, 14);
    ballObject.posX = 7961.0f;
    ballObject.contactKind = 0;
    out(7961.0f);
    thrown();
    EXPECT_EQ(ctx().passNote, 0);
}

class CmtOffside : public CmtPlayTest {
protected:
    void SetUp() override
    {
        CmtPlayTest::SetUp();
        cmtPendingClear();
        mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_OFFSIDE);
        matchState.offsidePlayerId = 9;
        matchState.kickerId = 14;
    }
    static void offside(uint8_t passNote)
    {
        ctx().passNote = passNote;
        cmtStateSet(0, CMT_PH_OFFSIDE);
        frames(1);
    }
};

TEST_F(CmtOffside, TheCallByThePass)
{
    const struct {
        uint8_t note;
        int32_t group;
    } rows[] = {{2, 416}, {7, 416}, {0, 415}, {1, 415}, {8, 415}};
    for (const auto &r : rows) {
        clearRequests();
        offside(r.note);
        EXPECT_EQ(said(), Said{r.group}) << int(r.note);
    }
    EXPECT_EQ(cmtFlagTest(11), 0);
    // The call waits for the step timer; then the remark while the replay
    // is awaited.
    matchState.stoppageFrames = 3;
    clearRequests();
    offside(0);
    frames(2);
    EXPECT_TRUE(said().empty());
    matchState.stoppageFrames = 0;
    frames(2);
    EXPECT_EQ(said(), (Said{415, 498}));
}

TEST_F(CmtOffside, TheCloseCallIsStrictlyWithin1024BeyondTheLine)
{
    const struct {
        float beyond;
        bool  close;
    } rows[] = {{1023.0f, true}, {1024.0f, false}};
    for (const auto &r : rows) {
        matchState.offsideLineX = 5000.0f;
        motPlayers[9].posX = 5000.0f + r.beyond;
        gameSettings.matchFrame = 1000;
        matchState.offsideFrame = 990;
        matchState.replayFrame = 50;
        rplKindSet(0);
        clearRequests();
        offside(0);
        frames(2);   // the remark, then the wait for the replay
        rplKindSet(1);
        matchState.replayFrame = 20;
        frames(2);
        EXPECT_EQ(cmtStateGet(0), CMT_PH_OFFSIDE);   // far from the pass
        matchState.replayFrame = 35;
        frames(1);
        EXPECT_EQ(cmtStateGet(0), CMT_PH_OFFSIDE);   // five frames from it
        matchState.replayFrame = 36;
        frames(1);
        bool close = wasSaid(417) || wasSaid(418);
        EXPECT_EQ(close, r.close) << r.beyond;
        EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK) << r.beyond;
    }
}

TEST_F(CmtOffside, TheBallInTheNetGoesToTheDisallowedGoalUnlessTheKickerWatches)
{
    const struct {
        uint8_t state, phase;
    } rows[] = {{0, CMT_PH_OFFSIDE_GOAL}, {ACT_ST_WATCH, CMT_PH_OFFSIDE}, {ACT_ST_SCENE_WALK, CMT_PH_OFFSIDE}};
    for (const auto &r : rows) {
        matchState.goalMouthLatch = 1;
        matchState.stoppageFrames = 10;
        motPlayers[14].actState = r.state;
        cmtStateSet(0, CMT_PH_OFFSIDE);
        frames(1);
        EXPECT_EQ(cmtStateGet(0), r.phase) << int(r.state);
    }
}

TEST_F(CmtOffside, PlayResumedWithoutAReplayGoesToTheFreeKick)
{
    offside(0);
    frames(5);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_OFFSIDE);
    mtPhaseSet(MT_LEVEL_PHASE, MT_PHASE_IN_PLAY);
    frames(1);
    EXPECT_EQ(cmtStateGet(0), CMT_PH_FREE_KICK);
}

}  // namespace
